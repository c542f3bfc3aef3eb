// The drawing snapshot of a view and the redraw of its cached picture.
#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include <wx/clipbrd.h>
#include <wx/filedlg.h>

#include "animation/clsTimeCtrl.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterCtrl.h"
#include "primitives/clsLightSRC.h"
#include "animation/clsStereoGram.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clswxFileDialogEX.h"

// Shifts the current snapshot into mCDrawInfoPrev and refills mCDrawInfo in place, so comparing
// the two afterwards tells whether an input changed since the last call. A field added to
// StructDrawInfo must be set here as well: left out, it would hold the same old value in both
// snapshots and its change would go unnoticed.
void MainGLCanvas_cls::UpdateDrawInfo(int width, int height)
{
    // The copy comes before the flag is cleared below. A force request made on mCDrawInfo since
    // the last call thus survives in the previous snapshot, and operator== fails when either side
    // is forced.
    mCDrawInfoPrev = mCDrawInfo;
    StructDrawInfo& info = mCDrawInfo;
    info.mbForce = false;
    info.mCCamera = mCCamPos;
    info.mCAnchor = msCAnchorPos;
    DF3SeqCtrl_cls* slots = GetPDF3SeqCtrl();
    info.mDataFrame = slots != nullptr ? slots->GetRemappedIndex(0, -1) : 0;
    info.mWidth = width;
    info.mHeight = height;
    info.mViewMode = mCDisplayMode.mValue;
    // With the items hidden and nothing selected, both modes are stored as -1, so switching the
    // manipulator or drag axis then leaves the snapshots equal.
    const bool guided = mCShowItems.mValue || mspCSelectedItem != nullptr;
    info.mManipulator = guided ? msManipulatorMode : -1;
    info.mMoveMode = guided ? msMoveMode : -1;
    info.mpSelected = mspCSelectedItem;
    // operator== compares the flags index by index, so the order only has to stay the same from
    // call to call. A tenth flag needs kFlagNum raised, or the initialiser no longer fits.
    const bool flags[StructDrawInfo::kFlagNum] = {
        mCShowData.mValue,      mCShowGrid.mValue,      mCShowBox.mValue, mCShowWire.mValue,
        mCShowItems.mValue,     mCShowOtherCam.mValue,  mCGridAntialias.mValue,
        mCUseFBO.mValue,        mCGLPerspective.IsPerspective()};
    info.SetBoolList(flags);
    const bool noSlices[3] = {true, true, true};
    info.SetBoolPolygon(slots != nullptr ? slots->mbDrawAxis : noSlices);

    const BoxCopyLayout_cls copy = DrawingBlock_cls::GetBoxCopySettings();
    info.SetBoolMirror(copy.mbMirror);
    info.SetBoolCopying(copy.mbRepeat);
    info.SetCopyFrom(copy.mFrom);
    info.SetCopyTo(copy.mTo);

    info.SetClipInfo(DrawingBlock_cls::msClipMin, DrawingBlock_cls::msClipMax);
    std::vector<std::vector<double>> planes;
    // Bounds are paired by index and the loop ends with the shorter list, so a minimum without its
    // maximum is dropped. Each entry holds six numbers, the lower corner and then the upper.
    for (size_t i = 0; i < DrawingBlock_cls::msVClipMin.size() && i < DrawingBlock_cls::msVClipMax.size(); ++i) {
        const auto& lo = DrawingBlock_cls::msVClipMin[i];
        const auto& hi = DrawingBlock_cls::msVClipMax[i];
        planes.push_back({lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]});
    }
    info.SetClipInfoNew(planes);

    static const double unitMin[3] = {-1.0, -1.0, -1.0};
    static const double unitMax[3] = {1.0, 1.0, 1.0};
    static const double noTurn[4] = {0.0, 0.0, 0.0, 0.0};
    // The box setting is one run of six values, the minimum at 0 to 2 and the maximum at 3 to 5,
    // hence box + 3 below. Without it the box runs from -1 to 1 on each axis, and without a
    // rotation setting four zeros are stored.
    const double* box = DrawingBlock_cls::mspCBoxSize != nullptr ? DrawingBlock_cls::mspCBoxSize->mpCurrentValue
                                                                  : nullptr;
    const double* turn = DrawingBlock_cls::mspCRotate != nullptr ? DrawingBlock_cls::mspCRotate->mpCurrentValue
                                                                  : noTurn;
    info.SetBoxInfo(box != nullptr ? box : unitMin, box != nullptr ? box + 3 : unitMax, turn);
    info.SetLightInfo(mLightNum, mLightPos, mLightColor);

    // These values stand when the view has no light source object. The lights are asked at the
    // current time index, or at 0 when there is no time control.
    double shade[3] = {0.001, 0.001, -0.001};
    TimeCtrl_cls* time = GetPTimeCtrl();
    if (LightSRC_cls* lights = GetPLightSRC())
        lights->GetShadeOffset(shade, time != nullptr ? time->GetDoubleIndex(-1) : 0.0);
    info.SetShadeInfo(shade);
    info.SetFilenames(slots != nullptr ? slots->GetCurrentFWXStrAllChannel() : std::vector<wxString>());
}

// Puts the stored picture or pair of pictures back without rendering the scene. In stereo, false
// means that a needed picture is missing and is returned before any of them is drawn.
bool MainGLCanvas_cls::RedrawCached(int width, int height)
{
    glViewport(0, 0, width, height);
    StereoGram_cls* stereo = GetPStereoGram();
    if (!IsStereo() || stereo == nullptr)
        return mCRedrawPBO[0].RedrawPBO(width, height, RedrawPBO_cls::REDRAW_PLAIN, false);
    // Eye setting 1 needs buffer 0 and the others start from buffer 1. Settings above 2 combine
    // both eyes, so the test below asks for buffer 0 too: setting 3 with only buffer 1 filled
    // returns false.
    const int used = stereo->mCStereogramEye.mValue == 1 ? 0 : 1;
    if (!mCRedrawPBO[used].HasFrame() || (used == 1 && stereo->mCStereogramEye.mValue > 2 && !mCRedrawPBO[0].HasFrame()))
        return false;
    switch (stereo->mCStereogramEye.mValue) {
    case 1:
        mCRedrawPBO[0].RedrawPBO(width, height, RedrawPBO_cls::REDRAW_PLAIN, false);
        break;
    case 2:
        mCRedrawPBO[1].RedrawPBO(width, height, RedrawPBO_cls::REDRAW_PLAIN, false);
        break;
    case 3:
        mCRedrawPBO[1].RedrawPBO(width, height, RedrawPBO_cls::REDRAW_PLAIN, false);
        // Buffer 1 has to be laid down in full first, as the interlaced pass then puts buffer 0
        // over it.
        mCRedrawPBO[0].RedrawPBO(width, height, RedrawPBO_cls::REDRAW_INTERLACED, stereo->mbFlip);
        break;
    default:
        // The rendered frame added eye 0 onto eye 1's cleared picture.
        glClearColor(mCBGColor0.mAValue[0], mCBGColor0.mAValue[1], mCBGColor0.mAValue[2], 1.0f);
        // glClear obeys the GL colour mask, so the clear comes before the first eye's mask is set.
        glClear(GL_COLOR_BUFFER_BIT);
        stereo->SetColorMaskBegin(1);
        mCRedrawPBO[1].RedrawPBO(width, height, RedrawPBO_cls::REDRAW_PLAIN, false);
        stereo->SetColorMaskBegin(0);
        mCRedrawPBO[0].RedrawPBO(width, height, RedrawPBO_cls::REDRAW_ADD, false);
        // Ends the per-eye mask, which would otherwise stay in force for whatever is drawn next.
        StereoGram_cls::SetColorMaskEnd();
        break;
    }
    return true;
}
