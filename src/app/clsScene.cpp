#include "app/clsScene.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/sizer.h>

#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "base/clsMsgBox.h"
#include "base/clsUndoManager.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {
constexpr int kMaxLength = 65535;
} // namespace

Scene_cls::Scene_cls(wxWindow* parent, TimeCtrl_cls* time) : mpCTimeCtrl(time)
{
    InitGUI(parent);
}

Scene_cls::~Scene_cls()
{
    // The dialog's form is bound to the temporaries: it goes first.
    delete mpCGUI;
    mpCGUI = nullptr;
    mpCDialog = nullptr;
}

void Scene_cls::InitGUI(wxWindow* parent)
{
    if (mpCGUI != nullptr)
        return;
    mpCGUI = new SceneGUI_cls(this, parent, mPosition, mSize);
    SetPDialog(mpCGUI);
}

void Scene_cls::UpdateItems(bool force)
{
    if (mpCGUI != nullptr && mpCGUI->mpCMNum != nullptr)
        mpCGUI->mpCMNum->UpdateValuesAll(force);
}

void Scene_cls::InitializeTmpValues()
{
    if (mpCTimeCtrl == nullptr)
        return;
    mSceneLength = mpCTimeCtrl->mCMaxFrame.mValue;
    mWorkAreaMin = mpCTimeCtrl->mCWorkAreaMin.mValue;
    mWorkAreaMax = mpCTimeCtrl->mCWorkAreaMax.mValue;
    mKeyFrameMode = static_cast<int>(mpCTimeCtrl->mCSceneLengthType.mValue);
}

void Scene_cls::AssignTmpValues()
{
    if (mpCTimeCtrl == nullptr)
        return;
    TimeCtrl_cls& time = *mpCTimeCtrl;
    // The form keeps its fields in range; these guard the values any caller
    // may have put here.
    const int length = std::clamp(mSceneLength, 0, kMaxLength);
    // A work area typed the wrong way round is the span between its ends.
    int from = std::clamp(mWorkAreaMin, 0, kMaxLength);
    int to = std::clamp(mWorkAreaMax, 0, kMaxLength);
    if (from > to)
        std::swap(from, to);
    // The new length and the keys that keep their frames with it are one
    // step: an undo gives back the length, the areas and the key times
    // together.
    GCUndoList.OpenBlock();
    const TimeCtrl_cls::SceneState_cls before = time.GetSceneState();
    time.mCWorkAreaMin.mValue = from;
    const int old = time.mCMaxFrame.mValue;
    time.mCWorkAreaMax.mValue = to;
    time.SetMaxFrame(length);
    // The work area typed, and the shown range, into the new length.
    time.CheckWorkingArea();
    const int mode = mKeyFrameMode == KEY_FIX ? KEY_FIX : KEY_FLEXIBLE;
    time.mCSceneLengthType.mValue = static_cast<unsigned int>(mode);
    // Recorded before the keys move: a redo sets the length first, an undo
    // gives it back after the keys.
    time.RecordSceneChange(before);
    // A scene of 0 frames has no frame numbers to keep: scaling by it would
    // put every key on frame 0.
    const bool remap = mode == KEY_FIX && old != length;
    const bool refused = remap && (old <= 0 || length <= 0);
    if (remap && !refused) {
        // Every camera keeps its keys' frames, the ones not active included
        // (the time line shows only the active camera's rows).
        FrameMain_cls* frame = FrameMain_cls::mspCThis;
        std::vector<Parameters_cls*> cameras;
        if (frame != nullptr && frame->mpCCameraPathCtrl != nullptr)
            cameras = frame->mpCCameraPathCtrl->GetAnimatedParameters();
        time.RemapParameterKeys(static_cast<double>(old) / length, cameras);
    }
    GCUndoList.CloseBlock();
    // Said once the step is complete, outside the open block.
    if (refused)
        MsgBox(mpCGUI,
               wxString::Format(_("The key frames keep their times: a scene of 0 frames has no frame "
                                  "numbers to keep (%d -> %d frames)."),
                                old, length),
               _("fix key"));
}

bool Scene_cls::RunModal(wxWindow* parent)
{
    InitializeTmpValues();
    if (!OpenWindowModal(parent))
        return false;
    AssignTmpValues();
    return true;
}

// ---------------------------------------------------------------------------
// the dialog

wxBEGIN_EVENT_TABLE(SceneGUI_cls, wxDialogEXKey)
    EVT_BUTTON(wxID_OK, SceneGUI_cls::OnButtonOK)
    EVT_BUTTON(wxID_CANCEL, SceneGUI_cls::OnButtonClose)
wxEND_EVENT_TABLE()

SceneGUI_cls::SceneGUI_cls(Scene_cls* ctrl, wxWindow* parent, const wxPoint& pos, const wxSize& size)
    : wxDialogEXKey(parent, -1, _("Scene"), pos, size, wxT("wxART_SCENE"), wxDEFAULT_DIALOG_STYLE,
                    wxT("dialogBox")),
      mpCCtrl(ctrl)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(&mpCMNum, this, 0);
    form->mLabelWidth = 80;
    wxString modes[2] = {_("flexible key"), _("fix key")};
    form->CombinePointer(1, &ctrl->mSceneLength, _("Scene Length"));
    form->SetRange(0, kMaxLength);
    form->CombinePointerSizer(2, _("Work Area"));
    form->CombinePointer(1, &ctrl->mWorkAreaMin, wxString());
    form->SetRange(0, kMaxLength);
    form->CombinePointer(1, &ctrl->mWorkAreaMax, wxString());
    form->SetRange(0, kMaxLength);
    form->CombinePointerList(&ctrl->mKeyFrameMode, 2, modes, _("key frame"));
    form->FinishSetting(sizer, true);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 2);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 2);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Fit();
}

SceneGUI_cls::~SceneGUI_cls()
{
    if (IsModal())
        EndModal(wxID_CANCEL);
    if (mpCCtrl != nullptr && mpCCtrl->mpCGUI == this) {
        mpCCtrl->mpCGUI = nullptr;
        mpCCtrl->SetPDialog(nullptr);
    }
}

void SceneGUI_cls::OnButtonOK(wxCommandEvent& /*event*/)
{
    if (mpCMNum != nullptr) {
        mpCMNum->UpdateFromText(MultiNumericalInputsBase_cls::kAll);
        mpCMNum->AssignBase(MultiNumericalInputsBase_cls::kAll);
    }
    CloseEXKey(wxID_OK);
}

void SceneGUI_cls::OnButtonClose(wxCommandEvent& /*event*/)
{
    if (mpCMNum != nullptr)
        mpCMNum->UpdateValuesAll(true);
    CloseEXKey(wxID_CANCEL);
}
