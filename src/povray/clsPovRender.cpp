/*
 * Keeps one set of render settings in step between the settings text, the form page and the camera
 * paths. The item list reads a line into the same items whose mValue the form edits through
 * pointers. SetMNumRender builds the page and records the item indices that the later methods use;
 * without a page they change the settings alone. The render camera is a single number covering the
 * active camera, the views and the paths, so it has to be renumbered whenever a path is inserted
 * or removed.
 */
#include "povray/clsPovRender.h"

#include <algorithm>

#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "base/clsReadRefusals.h"
#include "povray/clsPovRay.h"
#include "animation/clsStereoGram.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

PovRender_cls::PovRender_cls()
{
    SetToDefault();
    mCRenderRegion.SetReadRange(0, 2);
    // The upper bound is 20, the last of the 21 entries mAStrCamera has room for: the active
    // camera, 4 views and 16 paths.
    mCPovRenderCamera.SetReadRange(0, kCameraChoiceMax - 1);
    mCPovStereoEye.SetReadRange(0, 3);
}

void PovRender_cls::SetToDefault()
{
    // Emptied first, so that calling this again after the constructor does not register the same
    // five items twice.
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCRenderRegion, "PovRenderRegion=", "0");
    mCConfItemList.Add(&mCRegionCustomMin, "PovRegionCustomMin=", "0");
    mCConfItemList.Add(&mCRegionCustomMax, "PovRegionCustomMax=", "100");
    mCConfItemList.Add(&mCPovRenderCamera, "PovRenderCamera=", "0");
    mCConfItemList.Add(&mCPovStereoEye, "PovStereoEye=", "0");
}

void PovRender_cls::GetFrameRange(int workMin, int workMax, int maxFrame, int& first, int& last) const
{
    // A negative maxFrame counts as 0, so the whole scene is then the single frame 0.
    maxFrame = std::max(0, maxFrame);
    switch (mCRenderRegion.mValue) {
    case 1:
        first = 0;
        last = maxFrame;
        break;
    case 2:
        // The frames typed on the page that lie in the work area as well.
        first = std::max(mCRegionCustomMin.mValue, workMin);
        // With 10 to 50 typed, a work area of 20 to 100 and maxFrame 30, this gives 20 to 50, and
        // the final limits make it 20 to 30.
        last = std::min(mCRegionCustomMax.mValue, workMax);
        break;
    default:
        first = workMin;
        last = workMax;
        break;
    }
    // Only frames of the time line are written. A range that holds none
    // stays so (last before first): it writes nothing rather than one
    // frame nobody asked for.
    first = std::max(first, 0);
    // Callers must test for last < first: 0 to 5 typed against a work area of 10 to 20 comes out
    // as first 10, last 5.
    last = std::min(last, maxFrame);
}

void PovRender_cls::SetCameraChoices(int cameraNum)
{
    mAStrCamera[0] = _("Follow Active Camera");
    for (int v = 0; v < kPreviewNum; ++v)
        mAStrCamera[1 + v] = wxString::Format(_("Same view to Preview%d"), v);
    // At most 21 - 1 - 4 = 16 paths; a larger count would write past the end of mAStrCamera.
    const int paths = std::clamp(cameraNum, 0, kCameraChoiceMax - 1 - kPreviewNum);
    for (int i = 0; i < paths; ++i)
        mAStrCamera[1 + kPreviewNum + i] = wxString::Format("Cam%d", i);
    // SetMNumRender calls this before the camera list exists, and then only the names are filled
    // in.
    if (mpCMNumPanel == nullptr || mIdxCamera < 0)
        return;
    GeneralPointer_cls& list = mpCMNumPanel->Item(mIdxCamera);
    // A project may name a camera path that is not in use (yet): the list
    // shows the first entry then, the setting keeps its value.
    const int kept = mCPovRenderCamera.mValue;
    list.mChoiceCount = 1 + kPreviewNum + paths;
    list.mpChoice = mAStrCamera;
    list.RemakeList();
    // Restored between the rebuild and UpdateValue, so that the refresh works from the kept number
    // whatever the rebuild did to it.
    mCPovRenderCamera.mValue = kept;
    list.UpdateValue(true);
}

void PovRender_cls::ReadStrLine(const std::wstring& line)
{
    mCConfItemList.ReadStrLineAll(line);
    if (line.find(mCPovRenderCamera.mStrKey.ToStdWstring()) == std::wstring::npos)
        return;
    // A line with a control character (other than another system's line
    // end) is refused whole: its value was not taken.
    auto end = line.end();
    // Only the range being tested is shortened; the stored line keeps its line end.
    while (end != line.begin() && *(end - 1) == L'\r')
        --end;
    if (std::any_of(line.begin(), end, ConfItem_cls::IsUnwritable))
        return;
    // A later camera line replaces an earlier one, so just the last accepted line is judged at the
    // end.
    mCCameraLineRead = {true, line, ReadRefusals_cls::Position()};
}

void PovRender_cls::EndCameraLineCheck(int cameraCount)
{
    // Copied and cleared before any exit, so a second call without a new line read changes
    // nothing.
    const CameraLineRead_cls read = mCCameraLineRead;
    mCCameraLineRead = CameraLineRead_cls();
    // Two cameras give 4 + 2 = 6, the entry of path 1, so a read value of 9 becomes 6. A count of
    // 0 is treated as 1, which makes 5 the lowest limit.
    const int last = kPreviewNum + std::clamp(cameraCount, 1, kCameraChoiceMax - 1 - kPreviewNum);
    if (!read.mbRead || mCPovRenderCamera.mValue <= last)
        return;
    // A camera the text does not hold is past the list: the nearest entry
    // is its last camera.
    mCPovRenderCamera.mValue = last;
    ReadRefusals_cls::Restate(read.mLine + CLocale_cls::FormatWX(" (read as %d)", last).ToStdWstring(), read.mAfter);
    if (mpCMNumPanel != nullptr && mIdxCamera >= 0)
        mpCMNumPanel->Item(mIdxCamera).UpdateValue(true);
}

void PovRender_cls::SetMNumRender(wxWindow* parent)
{
    MultiNumericalInputsPanel_cls* form = wxDialogEXKey::InitializeMNumPanel(&mpCMNumPanel, parent, 0);
    form->mLabelWidth = 140;
    mAStrRegion[0] = _("Render Working Area");
    mAStrRegion[1] = _("Render All Scene");
    mAStrRegion[2] = _("Custum");
    // The list writes the unsigned setting as int.
    mIdxRegion = form->CombinePointerList(reinterpret_cast<int*>(&mCRenderRegion.mValue), 3, mAStrRegion,
                                          _("Region to render"));
    // The sizer and the three items after it take four consecutive indices, which HideAndShow
    // shows or hides as one group. Inserting another item among them breaks that.
    mIdxCustomRegion = form->CombinePointerSizer(3, "Custom Region");
    form->CombinePointer(1, &mCRegionCustomMin.mValue, wxString());
    form->CombinePointer(10, &mStrRegionSeparator, mStrRegionSeparator);
    form->CombinePointer(1, &mCRegionCustomMax.mValue, wxString());
    // Fills the names of the five fixed entries, which the list created next is given; path
    // entries come with a later SetCameraChoices call.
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
    // A controller that is not linked yet counts as stereo off, which hides the eye list.
    const StereoGram_cls* stereo = mpCPovRay != nullptr ? mpCPovRay->mpCStereoGram : nullptr;
    const bool stereoOn = stereo != nullptr && stereo->mCStereogramType.mValue != 0;
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxStereoEye), stereoOn);
    const bool custom = mCRenderRegion.mValue == 2;
    for (int i = 0; i < 4; ++i)
        mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxCustomRegion + i), custom);
    HideAndShowEnd();
}

// The count is the one after the deletion, so it equals the highest old path index. With slot 1
// deleted and 3 left, setting 8 (path 3) becomes 7, setting 6 (path 1) becomes 0, and a setting
// naming path 4, which did not exist, stays.
bool PovRender_cls::FollowCameraRemoved(int slot, int count)
{
    const int path = GetCameraIndex();
    if (path > slot && path <= count)
        mCPovRenderCamera.mValue -= 1;
    else if (path != slot)
        return false;
    else
        mCPovRenderCamera.mValue = 0;
    if (mpCMNumPanel != nullptr && mIdxCamera >= 0)
        mpCMNumPanel->Item(mIdxCamera).UpdateValue(true);
    // The index was taken before the setting changed, so it still tells whether the deleted path
    // was the render camera.
    return path == slot;
}

// Here the count includes the new path, so old paths end at count - 2. Inserting at slot 1 for a
// count of 4 turns setting 7 (path 2) into 8. With named set, a setting of 0 becomes 5 + slot,
// here 6; a camera chosen in the meantime is not overridden and just follows the shift.
void PovRender_cls::FollowCameraInserted(int slot, int count, bool named)
{
    const int path = GetCameraIndex();
    if (named && path == -1)
        mCPovRenderCamera.mValue = 1 + kPreviewNum + slot;
    else if (path >= slot && path < count - 1)
        mCPovRenderCamera.mValue += 1;
    else
        return;
    if (mpCMNumPanel != nullptr && mIdxCamera >= 0)
        mpCMNumPanel->Item(mIdxCamera).UpdateValue(true);
}

// Setting 0 gives -1, 3 gives -2 and 7 gives path 2. The literals 4 and 5 stand for kPreviewNum
// and 1 + kPreviewNum and must change with it.
int PovRender_cls::GetCameraIndex() const
{
    const int choice = mCPovRenderCamera.mValue;
    if (choice <= 0)
        return -1;
    if (choice <= 4)
        return -2;
    return choice - 5;
}
