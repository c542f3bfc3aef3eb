#include "povray/clsPovRender.h"

#include <algorithm>

#include <wx/intl.h>

#include "povray/clsPovRay.h"
#include "povray/clsStereoGram.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

PovRender_cls::PovRender_cls()
{
    SetToDefault();
}

void PovRender_cls::SetToDefault()
{
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCPovStereoEye, "PovStereoEye=", "0");
    mCConfItemList.Add(&mCPovRenderCamera, "PovRenderCamera=", "0");
}

void PovRender_cls::SetCameraChoices(int cameraNum)
{
    mAStrCamera[0] = _("Follow Active Camera");
    for (int v = 0; v < kPreviewNum; ++v)
        mAStrCamera[1 + v] = wxString::Format(_("Same view to Preview%d"), v);
    const int paths = std::clamp(cameraNum, 0, kCameraChoiceMax - 1 - kPreviewNum);
    for (int i = 0; i < paths; ++i)
        mAStrCamera[1 + kPreviewNum + i] = wxString::Format("Cam%d", i);
    if (mpCMNumPanel == nullptr || mIdxCamera < 0)
        return;
    GeneralPointer_cls& list = mpCMNumPanel->Item(mIdxCamera);
    // A project may name a camera path that is not in use (yet): the list
    // shows the first entry then, the setting keeps its value.
    const int kept = mCPovRenderCamera.mValue;
    list.mChoiceCount = 1 + kPreviewNum + paths;
    list.mpChoice = mAStrCamera;
    list.RemakeList();
    mCPovRenderCamera.mValue = kept;
    list.UpdateValue(true);
}

void PovRender_cls::SetMNumRender(wxWindow* parent)
{
    MultiNumericalInputsPanel_cls* form = wxDialogEXKey::InitializeMNumPanel(&mpCMNumPanel, parent, 0);
    form->mLabelWidth = 140;
    SetCameraChoices(0);
    mIdxCamera = form->CombinePointerList(&mCPovRenderCamera.mValue, 1 + kPreviewNum, mAStrCamera, _("Camera View"));
    mAStrStereoEye[0] = _("No Stereo");
    mAStrStereoEye[1] = _("LEFT");
    mAStrStereoEye[2] = _("RIGHT");
    mAStrStereoEye[3] = _("Render/Export Both");
    mIdxStereoEye = form->CombinePointerList(&mCPovStereoEye.mValue, 4, mAStrStereoEye, _("Stereogram"));
    form->mPaddingWidth = 340;
    form->FinishSetting(nullptr, true);
    form->SetFuncHook(PovRay_cls::HookRender, 0, -1, nullptr);
    HideAndShowBegin();
    HideAndShow();
    HideAndShowEnd();
}

void PovRender_cls::HideAndShow()
{
    if (mpCMNumPanel == nullptr)
        return;
    HideAndShowBegin();
    const StereoGram_cls* stereo = mpCPovRay != nullptr ? mpCPovRay->mpCStereoGram : nullptr;
    const bool stereoOn = stereo != nullptr && stereo->mCStereogramType.mValue != 0;
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxStereoEye), stereoOn);
    HideAndShowEnd();
}

int PovRender_cls::GetCameraIndex() const
{
    const int choice = mCPovRenderCamera.mValue;
    if (choice <= 0)
        return -1;
    if (choice <= 4)
        return -2;
    return choice - 5;
}
