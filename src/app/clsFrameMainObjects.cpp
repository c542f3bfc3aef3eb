// The Filter menu's primitives, and the light and hot-spot commands of the
// menus and of the views' pop-up menu.
#include <wx/event.h>

#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "base/clsUndoManager.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/FilterUndo.h"
#include "filters/clsFilterCtrl.h"
#include "primitives/clsLightSRC.h"
#include "primitives/clsLightSRCGUI.h"
#include "primitives/clsPovObject.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

// Queues a click of the dialog's button: it is handled after the command
// that opened the dialog has returned, as a real click would be.
void QueueButton(wxWindow* dialog, int id)
{
    if (dialog == nullptr)
        return;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog);
    dialog->GetEventHandler()->AddPendingEvent(click);
}

} // namespace

void FrameMain_cls::BindObjectEvents()
{
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPovObjPlane, this, 6055);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPovObjBox, this, 6056);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPovObjWiredBox, this, 6057);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPovObjSphere, this, 6058);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPovObjCone, this, 6059);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPovObjArrow, this, 6060);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPovObjText, this, 6061);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPovObjMesh, this, 6062);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuPovObjPlugin, this, 6063);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuAddLight, this, 6079);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuLightSource, this, 6095);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuAddHotSpot, this, 6077);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuHotSpot, this, 6097);
}

// ---- primitives ----

void FrameMain_cls::AddPovObject(int kind)
{
    if (mpCDF3SeqCtrl == nullptr)
        return;
    FilterCtrl_cls* chain = mpCDF3SeqCtrl->GetPFilterCtrlActive();
    // The record takes the pool entry that the new primitive, a copy of it,
    // shares; the add command keeps its own copy for redo.
    PovObjectData_cls record(chain, true, kind);
    if (kind == PovObjectData_cls::kWiredBox) {
        // Thin wires read better lit mostly by the ambient light.
        record.mCTexProperty.mCColorDiffuse.mValue = 0.2f;
        record.mCTexProperty.mCColorAmbient.mValue = 0.8f;
    }
    const int count = chain->GetItemCount();
    auto* add = new ComPovObjectParamAdd_cls(chain, -1, &record);
    GCUndoList.SetNewCommand(add, new ComFilterParamRemove_cls(chain, count, add));
    GCUndoList.ExecCurrent();
    chain->SelectLastItem();
}

void FrameMain_cls::OnMenuPovObjPlane(wxCommandEvent&)
{
    AddPovObject(PovObjectData_cls::kPlane);
}

void FrameMain_cls::OnMenuPovObjBox(wxCommandEvent&)
{
    AddPovObject(PovObjectData_cls::kBox);
}

void FrameMain_cls::OnMenuPovObjSphere(wxCommandEvent&)
{
    AddPovObject(PovObjectData_cls::kSphere);
}

void FrameMain_cls::OnMenuPovObjCone(wxCommandEvent&)
{
    AddPovObject(PovObjectData_cls::kCone);
}

void FrameMain_cls::OnMenuPovObjArrow(wxCommandEvent&)
{
    AddPovObject(PovObjectData_cls::kArrow);
}

void FrameMain_cls::OnMenuPovObjText(wxCommandEvent&)
{
    AddPovObject(PovObjectData_cls::kText);
}

void FrameMain_cls::OnMenuPovObjWiredBox(wxCommandEvent&)
{
    AddPovObject(PovObjectData_cls::kWiredBox);
}

void FrameMain_cls::OnMenuPovObjMesh(wxCommandEvent&)
{
    AddPovObject(PovObjectData_cls::kMesh);
}

void FrameMain_cls::OnMenuPovObjPlugin(wxCommandEvent&)
{
    AddPovObject(PovObjectData_cls::kPlugin);
}

// ---- lights ----

void FrameMain_cls::OnMenuLightSource(wxCommandEvent&)
{
    LightSRC_cls* lights = mpCMain != nullptr ? mpCMain->mpCLightSRC : nullptr;
    if (lights == nullptr)
        return;
    // A dialog on screen already is only brought up: what is being typed
    // into it stays.
    const bool shown = lights->IsGUIShownOnScreen();
    lights->OpenWindow(this);
    if (shown)
        return;
    lights->UpdateInterpolatedValues();
    if (lights->mpCLightSRCGUI != nullptr)
        lights->mpCLightSRCGUI->RemakeIconList();
}

void FrameMain_cls::OnMenuAddLight(wxCommandEvent&)
{
    LightSRC_cls* lights = mpCMain != nullptr ? mpCMain->mpCLightSRC : nullptr;
    if (lights == nullptr)
        return;
    lights->OpenWindow(this);
    QueueButton(lights->mpCLightSRCGUI, LightSRCGUI_cls::ID_ADD);
    lights->UpdateInterpolatedValues();
}

// ---- hot spots ----

void FrameMain_cls::OnMenuHotSpot(wxCommandEvent&)
{
    // The hot spots belong to the tree rules: their dialog stands over the
    // rules' dialog when that exists (a dialog once made keeps its parent).
    wxWindow* parent = this;
    if (mpCMain != nullptr && mpCMain->mpCTreeBoxRule != nullptr && mpCMain->mpCTreeBoxRule->mpCDialog != nullptr)
        parent = mpCMain->mpCTreeBoxRule->mpCDialog;
    HotSpots_cls& spots = DrawingBlock_cls::msCHotSpot;
    const bool shown = spots.IsGUIShownOnScreen();
    spots.OpenWindow(parent);
    if (!shown)
        spots.UpdateInterpolatedValues();
}

void FrameMain_cls::OnMenuAddHotSpot(wxCommandEvent&)
{
    HotSpots_cls& spots = DrawingBlock_cls::msCHotSpot;
    spots.OpenWindow(this);
    QueueButton(spots.mpCDialog, HotSpotGUI_cls::ID_ADD);
    spots.UpdateInterpolatedValues();
}
