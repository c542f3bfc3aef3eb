// The main window's side of the one material dialog: the Texture command
// edits the volume box's material.
#include "app/clsFrameMain.h"

#include "app/clsMain.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsFilterPanels.h"
#include "surfaces/clsTexPropertyCtrl.h"

// Command 6093 refreshes the dialog's colour list, points the dialog at the volume box's texture
// and then opens it, so it appears already bound to that material.
void FrameMain_cls::BindTextureEvents()
{
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuTextureDLG, this, 6093);
}

TexPropertyCtrl_cls* FrameMain_cls::GetTexPropertyCtrl() const
{
    // Main_cls owns the dialog and clears this pointer when it deletes it, so callers check for
    // null.
    return mpCMain != nullptr ? mpCMain->mpCTexPropertyCtrl : nullptr;
}

void FrameMain_cls::ConnectVolumeBoxTexture()
{
    if (TexPropertyCtrl_cls* ctrl = GetTexPropertyCtrl())
        ctrl->ConnectProperty(DrawingBlock_cls::GetPTexture(), wxT("VolumeBox"), nullptr);
}

void FrameMain_cls::OnMenuTextureDLG(wxCommandEvent&)
{
    TexPropertyCtrl_cls* ctrl = GetTexPropertyCtrl();
    if (ctrl == nullptr)
        return;
    ctrl->UpdateColorList();
    ConnectVolumeBoxTexture();
    // The first filter column is preferred as the window to open at; without it the main window
    // serves.
    wxWindow* column = mpCFilterPanelPain != nullptr ? mpCFilterPanelPain->mpCFilterPanels[0] : nullptr;
    ctrl->OpenWindow(column != nullptr ? column : this);
}
