// The main window's camera and time commands: keys of the active camera
// path taken from a view, the views' common anchor, the frame question and
// the camera-path dialog.
#include <wx/numdlg.h>
#include <wx/spinctrl.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsCameraPathGUI.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "boxtree/clsTreeBoxRule.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "preview/clsCustomColor.h"
#include "preview/clsCustomColorGUI.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsPreviewPropertyGUI.h"
#include "volume/clsDF3.h"
#include "base/clsModalSeam.h"
#include "base/clsUndoManager.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"

void FrameMain_cls::BindCameraEvents()
{
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuSetCamPos, this, 6101);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuSetAncPos, this, 6102);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuSetAnchorPath, this, 6080);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuSetAnchorZero, this, 6081);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuGoFrame, this, 6028);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuCameraPath, this, 6091);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuDialogPreview, this, 6090);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuCustomColor, this, 6094);
    Bind(wxEVT_MENU, &FrameMain_cls::OnMenuTree, this, 6096);
}

void FrameMain_cls::OnMenuSetCamPos(wxCommandEvent&)
{
    SetKeyPath(0);
}

void FrameMain_cls::OnMenuSetAncPos(wxCommandEvent&)
{
    SetKeyPath(1);
}

void FrameMain_cls::SetKeyPath(unsigned int what)
{
    MainGLCanvas_cls* view = GpGLPanelJustHandled;
    if (view == nullptr || mpCCameraPathCtrl == nullptr)
        return;
    CameraPath_cls* path = mpCCameraPathCtrl->GetActivePath();
    TimeCtrl_cls* time = GetTimeCtrl();
    const double t = time != nullptr ? time->GetDoubleIndex(-1) : 0.0;
    if (path != nullptr && what == 0) {
        // Only a view that moves freely or looks through a camera path
        // has a pose worth keying; axis and memo views have none.
        const int mode = view->mCDisplayMode.mValue;
        // A pose keyed already as it stands records nothing: a second press
        // would leave an undo step that takes back nothing to be seen (an
        // empty block at the start of the history stays in it).
        const PositionAndDirection_cls pose = view->mCCamPos;
        if ((mode == 0 || mode > 7) && !path->HoldsKeyPos(t, pose)) {
            GCUndoList.OpenBlock();
            path->SetKeyPos(t, pose);
            GCUndoList.CloseBlock();
        }
    } else if (path != nullptr && what == 1) {
        const Position_cls anchor = MainGLCanvas_cls::msCAnchorPos;
        path->SetKeyAnc(t, anchor);
    }
    mbUpdateCameraPos = true;
    PaintGLPanel(-1, true);
    if (time != nullptr)
        time->UpdateDF3SeqGUI(false);
    mpCCameraPathCtrl->UpdateItems(false);
}

void FrameMain_cls::NormalizeActiveCameraPath()
{
    if (mpCCameraPathCtrl != nullptr && mpCCameraPathCtrl->GetActivePath() != nullptr)
        mpCCameraPathCtrl->GetActivePath()->NormalizeTop();
}

namespace {

// The frame question; the answer is what the field shows when the dialog
// closes with OK.
class GoFrameDialog_cls : public wxNumberEntryDialog {
public:
    using wxNumberEntryDialog::wxNumberEntryDialog;
    long GetFieldValue() const { return m_spinctrl != nullptr ? m_spinctrl->GetValue() : GetValue(); }
};

void TakeNewAnchor(FrameMain_cls* frame)
{
    for (int i = 0; i < 5; ++i) {
        if (MainGLCanvas_cls* view = frame->GetPCGLCanvas(i))
            view->UpdateAnc();
    }
    // The camera dialog shows the anchor in every view's page.
    frame->RefreshCameraNumerical();
    frame->PaintGLPanel(-1, true);
}

} // namespace

void FrameMain_cls::OnMenuSetAnchorPath(wxCommandEvent&)
{
    // The anchor of the last evaluation: the copy comes before the scene
    // is evaluated again.
    CameraPath_cls* path = mpCCameraPathCtrl != nullptr ? mpCCameraPathCtrl->GetActivePath() : nullptr;
    if (path != nullptr) {
        for (int i = 0; i < 3; ++i)
            MainGLCanvas_cls::msCAnchorPos.mPos[i] = path->mCurrentAnc[i];
    }
    TakeNewAnchor(this);
}

void FrameMain_cls::OnMenuSetAnchorZero(wxCommandEvent&)
{
    for (int i = 0; i < 3; ++i)
        MainGLCanvas_cls::msCAnchorPos.mPos[i] = 0.0;
    TakeNewAnchor(this);
}

void FrameMain_cls::OnMenuGoFrame(wxCommandEvent&)
{
    TimeCtrl_cls* time = GetTimeCtrl();
    if (time == nullptr)
        return;
    // Any frame of the scene may be chosen, an odd one with a step of 2
    // too: the user asks for that frame.
    GoFrameDialog_cls dialog(nullptr, "Frame", wxString(), _("Input Frame"), time->mCurrentFrame, 0,
                               time->GetMaxFrame());
    if (ModalSeam_cls::ShowModal(dialog) != wxID_OK)
        return;
    const long frame = dialog.GetFieldValue();
    if (frame < 0 || frame > time->GetMaxFrame())
        return;
    time->mCurrentFrame = static_cast<int>(frame);
    time->UpdateDF3SeqGUI(true);
}

void FrameMain_cls::OnMenuCameraPath(wxCommandEvent&)
{
    if (mpCCameraPathCtrl == nullptr)
        return;
    mpCCameraPathCtrl->OpenWindow(this);
    CameraPathGUI_cls* dialog = mpCCameraPathCtrl->mpCPathDialog;
    if (dialog != nullptr) {
        dialog->ReconnectView();
        dialog->ReconnectViewAdv();
    }
    if (mpCPovRay != nullptr && mpCPovRay->mpCPovRayGUI != nullptr) {
        mpCPovRay->mpCPovRayGUI->UpdateComboboxList();
        mpCPovRay->HideAndShow();
    }
    if (dialog != nullptr)
        dialog->UpdateComboboxList();
}

void FrameMain_cls::ReconnectCameraPathGUI()
{
    if (mpCCameraPathCtrl != nullptr && mpCCameraPathCtrl->mpCPathDialog != nullptr)
        mpCCameraPathCtrl->mpCPathDialog->ReconnectView();
}

void FrameMain_cls::OnMenuDialogPreview(wxCommandEvent&)
{
    PreviewProperty_cls* property = DF3_cls::mspCProperty;
    if (property == nullptr)
        return;
    property->mbBlendEquationEXT = MainGLCanvas_cls::IsGLBlendEquationEXOK();
    property->OpenWindow(this);
    if (property->mpCGUI != nullptr)
        property->mpCGUI->HideAndShowAll();
}

void FrameMain_cls::OnMenuCustomColor(wxCommandEvent&)
{
    CustomColor_cls* colours = mpCMain != nullptr ? mpCMain->mpCCustomColor : nullptr;
    if (colours == nullptr)
        return;
    // A dialog on screen already is brought up showing the curve asked for
    // (a material's colour bar names one); a field being typed into keeps
    // its text through the refresh.
    colours->OpenWindow(this);
    if (colours->mpCGUI != nullptr)
        colours->mpCGUI->UpdateValues(false);
}

void FrameMain_cls::OnMenuTree(wxCommandEvent&)
{
    if (mpCMain != nullptr && mpCMain->mpCTreeBoxRule != nullptr)
        mpCMain->mpCTreeBoxRule->OpenWindow(this);
}
