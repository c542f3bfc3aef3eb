#include "app/clsCameraPathGUI.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "animation/clsCameraPathCtrl.h"
#include "base/clsCLocale.h"

CameraPathGUI_cls::CameraPathGUI_cls(CameraPathCtrl_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                                     const wxSize& size)
    : wxDialogEXKey(parent, wxID_ANY, wxT("Camera"), pos, size, wxT("wxART_CAMERA"), wxDEFAULT_DIALOG_STYLE,
                    wxT("dialogBox")),
      mpCCtrl(ctrl), mpCChoiceCamera(new wxChoice(this, wxID_ANY))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(mpCChoiceCamera, 0, wxEXPAND | wxALL, 4);
    SetSizer(sizer);
    UpdateComboboxList();
}

void CameraPathGUI_cls::UpdateComboboxList()
{
    mpCChoiceCamera->Clear();
    const int count = mpCCtrl->GetCameraNum();
    for (int i = 0; i < count; ++i)
        mpCChoiceCamera->Append(CLocale_cls::FormatWX("%d", i));
    const int active = mpCCtrl->GetActiveIndex();
    if (active < count)
        mpCChoiceCamera->SetSelection(active);
}

void CameraPathGUI_cls::ReconnectPath()
{
    mpCCtrl->GetActivePathGLGUI()->GetSetCurrentPos(mpCCtrl->GetCurrentTime());
    UpdateValues();
}

void CameraPathGUI_cls::UpdateValues()
{
    Refresh(false);
}
