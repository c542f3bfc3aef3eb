// When a view may paint, the fixed order of one frame, and the scene pass:
// grid, scene objects, volume blocks far to near, items and the anchor.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include <wx/dcclient.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsDrawingGates.h"
#include "base/clsModalSeam.h"
#include "base/clsStartupPhases.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "preview/clsFBO.h"
#include "preview/clsShaderCtrl.h"
#include "primitives/clsLightSRC.h"
#include "povray/clsPovRay.h"
#include "animation/clsStereoGram.h"
#include "gldraw/clsCamera.h"
#include "gldraw/clsDrawItem.h"
#include "views/clsGLButton.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsViewsSeam.h"
#include "gldraw/clsGLOBJ.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

// Starts at 0.0001 and multiplies by ten while ten times the step still falls short of the scene
// scale. For 25 it climbs to 1, goes on because 25 is above 10, and stops at 10 because 25 is not
// above 100. The 1e30 bound ends the climb for huge finite scales.
double MainGLCanvas_cls::GridScale(double sceneScale)
{
    double s = 0.0001;
    // A scene scale that is not a finite number leaves the finest grid.
    while (std::isfinite(sceneScale) && sceneScale > 10.0 * s && s < 1e30)
        s *= 10.0;
    return s;
}

// With an empty light table one GL light stays enabled, so SetLight does not leave the scene
// without any. The upper bound matches the eight entries of msGLLightIndex: 0 gives 1, 3 gives 3
// and 20 gives 8.
int MainGLCanvas_cls::EnabledLightCount(int lights)
{
    if (lights <= 0)
        return 1;
    return std::min(lights, 8);
}

// -1 is also what DrawDataMain passes on when there are no data slots, so a view without data
// draws without fog.
bool MainGLCanvas_cls::IsFogOn(double distance)
{
    return distance != -1.0 && distance < 9998.0;
}

// Decides between three outcomes: the last picture again while an animation is exported, a new
// frame through GLDrawMain, or nothing. A paint turned away by the gates draws nothing and queues
// no repaint here, so whoever holds a gate has to ask for one after letting go.
void MainGLCanvas_cls::OnPaint(wxPaintEvent& event)
{
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlacePaint);
    // A paint handler has to create its wxPaintDC even when it draws nothing. Without it some
    // platforms keep the window area marked as damaged and send paint events without end.
    wxPaintDC dc(this);
    PovRay_cls* pov = GetPPovRay();
    const bool exporting = pov != nullptr && pov->IsExportingAnim();
    // msbGLLockDrawing is shared by all views, so a paint that arrives while any view is inside
    // its frame, this one included, is turned away here and cannot disturb the shared GL state.
    const bool allowed = IsShownOnScreen() && !exporting && !GbGLLockForLoading && !msbGLLockDrawing &&
                         FilterCtrl_cls::msOmitUpdateList == 0;
    if (exporting && IsShownOnScreen() && !GbGLLockForLoading && !msbGLLockDrawing && !GbGLLockForMultithread) {
        // While an animation's scenes are written nothing is drawn anew, but
        // what a closed box uncovered shows the view's last picture again.
        msbGLLockDrawing = true;
        RedrawLastPicture();
        msbGLLockDrawing = false;
    } else if (allowed && !GbGLLockForMultithread) {
        const wxSize size = GetClientSize();
        // The size kept here is the one the frame is drawn in. RedrawLastPicture compares the
        // window with it to tell whether the last picture still fits.
        mWidth = size.GetWidth();
        mHeight = size.GetHeight();
        mLargerSide = std::max(mWidth, mHeight);
        msbGLLockDrawing = true;
        // Runs before CheckUpdate below, so that steps in need of processing are dealt with before
        // the data is asked whether it is complete.
        ProcessXYZDataIfRequired();
        DF3SeqCtrl_cls* slots = GetPDF3SeqCtrl();
        // CheckUpdate is asked only when the view shows data. A view with its data hidden draws
        // its grid and items at once, without waiting for the slots.
        if (mCShowData.mValue && slots != nullptr && !slots->CheckUpdate()) {
            // The data is not complete yet: the main window repaints later.
            ++mRefreshRequestCount;
            SendMenuEventToTop(this, ID_MENU_REFRESH_GL);
        } else {
            // The data of a current frame was read or filtered again since
            // the last frame (another reading step, a reload, new voxels of
            // the slot that colours it): the kept picture shows the voxels
            // before, whatever the snapshot holds.
            if (slots != nullptr) {
                // Each entry pairs a frame's data object with the version of its voxels, so both a
                // change to another object and new voxels in the same object count as a
                // difference. mShownVoxels belongs to this view, so one view noticing the change
                // does not hide it from the others.
                const DF3SeqCtrl_cls::CurrentVoxels voxels = slots->GetCurrentVoxels();
                if (voxels != mShownVoxels) {
                    mShownVoxels = voxels;
                    mCDrawInfo.ForceNewDraw();
                }
            }
            GLDrawMain();
            StartupPhases_cls::Mark("first_paint");
        }
        msbGLLockDrawing = false;
    }
    event.Skip();
}

// Evaluates no scene data and leaves mWidth and mHeight as the last frame set them, so a resize
// stays detectable until a real paint. The caller holds msbGLLockDrawing around the call.
void MainGLCanvas_cls::RedrawLastPicture()
{
    if (!SetGLContext())
        return;
    const wxSize size = GetClientSize();
    glViewport(0, 0, size.GetWidth(), size.GetHeight());
    // A view resized since, or never drawn, shows its background.
    if (size.GetWidth() != mWidth || size.GetHeight() != mHeight || !RedrawCached(mWidth, mHeight)) {
        glClearColor(mCBGColor0.mAValue[0], mCBGColor0.mAValue[1], mCBGColor0.mAValue[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    SwapBuffers();
}

// Releases the present step of every slot that asks for reprocessing and clears the tree
// information built from it, then lets all channels process their data once. The release has to
// come first, so that the processing does not find the outdated step still in place.
void MainGLCanvas_cls::ProcessXYZDataIfRequired()
{
    DF3SeqCtrl_cls* slots = GetPDF3SeqCtrl();
    if (slots == nullptr)
        return;
    for (int slot = 0; slot < DF3SeqCtrl_cls::kSlotCount; ++slot) {
        if (!slots->IsReprocessRequired(slot, 1))
            continue;
        slots->ReleaseStepDF3(slot, slots->GetRemappedIndex(slot, -1), 1, true);
        slots->ClearTreeInfo(-1);
    }
    // Drops the kept picture of this view alone. The other views have their own mShownVoxels in
    // OnPaint to notice new voxels by.
    if (slots->ProcessXYZDataAllChannel())
        mCDrawInfo.ForceNewDraw();
}

// Brings the scene and camera up to date, takes a snapshot of what the picture depends on, and
// then either draws the cached picture back or renders the eyes. Navigator, overlay texts and
// buttons are drawn after both branches, so they stay current on a cached frame as well. OnPaint
// calls this with msbGLLockDrawing set.
void MainGLCanvas_cls::GLDrawMain()
{
    if (!SetGLContext())
        return;
    // Needs the context made current just above, because GL calls act on the current context.
    InitializeGLIfNot();
    // Whether this GL has frame buffers decides the geometry this frame is
    // drawn in; a panel that still offers the buffer box learns it.
    if (!FBO_cls::TestSupport() && mpCGLCanvasCtrl != nullptr && mpCGLCanvasCtrl->OffersFrameBuffers())
        CallAfter([this] {
            if (mpCGLCanvasCtrl != nullptr)
                mpCGLCanvasCtrl->UpdateWindow();
        });
    if (mspCShaderCtrl != nullptr) {
        mspCShaderCtrl->ClearStatus();
        mspCShaderCtrl->SetCommonShaderSetting();
    }
    // The scene is evaluated for this frame before anything is built from
    // it: the block list reads the hot spots, the tree's focus and depth
    // limits and the cameras, and a list built from the values the last
    // evaluation left would show (and cache) the frame before an undo or
    // an edit that no evaluation followed.
    if (mpCFrameMain != nullptr) {
        if (ViewsSeam_cls::mspFnUpdateDrawingData != nullptr)
            ViewsSeam_cls::mspFnUpdateDrawingData(mpCFrameMain);
        if (ViewsSeam_cls::mspFnTakeCameraChange != nullptr)
            ViewsSeam_cls::mspFnTakeCameraChange(mpCFrameMain);
    }
    // A view in copy mode takes the camera of view 0 anew on each frame, before the block
    // distances and the scene scale are worked out from it. The test against this view spares view
    // 0 a copy onto itself.
    if (mCDisplayMode.mValue == kViewModeCopy0 && ViewsSeam_cls::mspFnView != nullptr && mpCFrameMain != nullptr) {
        if (MainGLCanvas_cls* first = ViewsSeam_cls::mspFnView(mpCFrameMain, 0))
            if (first != this)
                mCCamPos = first->mCCamPos;
    }
    CameraPathCtrl_cls* paths = GetPCPathCtrl();
    CameraPath_cls* active = paths != nullptr ? paths->GetActivePath() : nullptr;
    // Blocks are judged against the active camera path, not against this view's own camera, so a
    // free view shows which blocks that camera sees. Without a path the view's camera stands in.
    // The dome tilt is applied to this copy and leaves mCCamPos alone.
    PositionAndDirection_cls visibility = active != nullptr ? active->mCPosDir : mCCamPos;
    if (IsFishEye())
        ModifyByDomeTilt(&visibility);
    std::vector<DrawingBlock_cls> blocks;
    ConstructDrawingBoxes(blocks, visibility);

    // The scene scale is the distance from the camera to the anchor. A camera at (3, 4, 0) with
    // the anchor at the origin gives 5, and with it a grid scale of 1. Glyphs sized as a fraction
    // of it keep about the same size on screen in perspective as the user zooms.
    double sceneScale = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double d = mCCamPos.mCPos.mPos[k] - msCAnchorPos.mPos[k];
        sceneScale += d * d;
    }
    sceneScale = std::sqrt(sceneScale);
    const double gridScale = GridScale(sceneScale);
    GLOBJ::Strings2D::SetWindowGeometry(mWidth, mHeight);
    mCGLPerspective.SetPerspective(!IsOrtographic());
    SetAngleIfLinked();
    LightSRC_cls* lights = GetPLightSRC();
    mLightNum = lights != nullptr ? lights->GetLightInfo(mLightPos, mLightColor, mLightLinear, mLightQuadratic) : 0;
    TimeCtrl_cls* time = GetPTimeCtrl();
    const int frame = time != nullptr ? time->mCurrentFrame : 0;
    // A view looking through a camera follows it to a new frame, and on
    // the same frame to wherever an edit of its keys took it (undo, redo,
    // the time line's keys, a paste): the view shows what is rendered.
    // Where the camera stayed, the view keeps what the user turned it to.
    if (mpCLinkedPath != nullptr && (frame != mLastFrameIndex || IsLinkedPathMoved()))
        UpdateCameraPos();

    // Taken after the linked path has been followed and put back after the drawing, so that poses
    // set for single eyes or passes do not stay behind as the user's camera.
    mCSavedCamPos = mCCamPos;
    DrawingBlock_cls::SetDefaultClipping();
    // The snapshot has to follow the camera update above. Taken earlier, it would compare the old
    // pose and could bring back the picture of the frame before.
    UpdateDrawInfo(mWidth, mHeight);
    mLastFrameIndex = frame;

    // The cache is tried only when the two snapshots agree. If they do but no picture of this size
    // is kept, RedrawCached returns false and the frame is rendered after all.
    if (mCDrawInfo == mCDrawInfoPrev && RedrawCached(mWidth, mHeight)) {
        mbLastFrameCached = true;
        ++mCachedCount;
    } else {
        RenderEyes(mWidth, mHeight, sceneScale, gridScale, blocks);
        mbLastFrameCached = false;
        ++mRenderCount;
    }
    mCCamPos = mCSavedCamPos;
    mVStrOverlay.clear();
    if (mCShowItems.mValue)
        ShowNavigator(mCCamPos, mWidth, mHeight);
    // Stands after the navigator and before the overlay, so a saved frame holds the navigator but
    // neither the texts nor the buttons.
    ProcessSaveImage();

    // The overlay's projection: in the multi-pass geometries a little
    // narrower, as the composed picture shows less than the view angle.
    const double angle = mCGLPerspective.mAngle;
    // An angle of 90 degrees becomes 90 - 0.5 * 8100 / 180 = 67.5 for the overlay. The real angle
    // is put back once the matrices are set, so the next frame does not start from the narrowed
    // one.
    if (DrawsFishEye() || DrawsPanorama())
        mCGLPerspective.mAngle = angle - 0.5 * angle * angle / 180.0;
    mCGLPerspective.SetViewportOnGL();
    SetPerspective();
    SetModelView();
    mCGLPerspective.mAngle = angle;
    glLineWidth(1.0f);
    // The depth left by the scene is wiped so that it cannot hide overlay parts drawn in space.
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // The overlay shows the notes and lets them go; while it is hidden they
    // wait for its next drawing, each once.
    ShowInformation(mWidth, mHeight, mbLastFrameCached, 0, &blocks);

    // The manipulator buttons appear only in the view that has the keyboard focus, with the one
    // for the shared manipulator mode marked: 0 translate, 1 scale, 2 rotate.
    if (GpCurrentGLPanel == this) {
        mCGLPerspective.Push2DMatrix(mWidth, mHeight);
        msCGLBTNScale.DrawButton(mWidth, msManipulatorMode == 1);
        msCGLBTNRot.DrawButton(mWidth, msManipulatorMode == 2);
        msCGLBTNTrans.DrawButton(mWidth, msManipulatorMode == 0);
        mCGLPerspective.Pop2DMatrix();
    }
    if (mbKeepPicture) {
        // Four bytes per pixel, so 640 by 480 needs 1228800 bytes; a negative size counts as 0.
        // The picture has to be read before SwapBuffers, as the back buffer's content is undefined
        // afterwards. It includes the overlay and the buttons.
        mVPicture.resize(static_cast<size_t>(std::max(mWidth, 0)) * static_cast<size_t>(std::max(mHeight, 0)) * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, mVPicture.data());
    }
    SwapBuffers();
    mLastFrameIndex = frame;
    if (ViewsSeam_cls::mspFnFrameDrawn != nullptr && mpCFrameMain != nullptr)
        ViewsSeam_cls::mspFnFrameDrawn(mpCFrameMain, this, frame);
}

// Fills the list with the blocks to draw, ordered for this view and marked for visibility from
// another pose. The order uses mCCamPos, since blending needs the far blocks first as this view
// sees them, while pose is the camera whose field of view the blocks are checked against.
void MainGLCanvas_cls::ConstructDrawingBoxes(std::vector<DrawingBlock_cls>& list, const PositionAndDirection_cls& pose)
{
    const bool highlight = AnimationSeam_cls::mspFnIsPanelActive != nullptr && mpCFrameMain != nullptr &&
                           AnimationSeam_cls::mspFnIsPanelActive(mpCFrameMain, "[Box Size]");
    DrawingBlock_cls::msCRootBlock.SetShowParam(mCShowWire.mValue, mCShowBox.mValue, highlight);
    if (ViewsSeam_cls::mspFnGainDrawingBlockCopies != nullptr && mpCFrameMain != nullptr)
        ViewsSeam_cls::mspFnGainDrawingBlockCopies(mpCFrameMain, list, false, false);
    else
        DrawingBlock_cls::GainDrawingBlockCopies(list, DrawingBlock_cls::msCRootBlock,
                                                 std::vector<wxString>(2 * DF3SeqCtrl_cls::kSlotCount), nullptr,
                                                 false);
    // The distances have to be set before the sort, which orders the blocks by them.
    for (DrawingBlock_cls& block : list)
        block.CalcDistance(mCCamPos.mCPos.mPos);
    DrawingBlock_cls::SortFarToNear(list);
    PovRay_cls* pov = GetPPovRay();
    // Without a POV-Ray object the check falls back to geometry 0 and the half angle of a 45
    // degree camera at 640 by 480.
    const unsigned geometry = pov != nullptr ? static_cast<unsigned>(pov->GetCameraGeometry()) : 0u;
    const float halfAngle = pov != nullptr ? pov->GetRadianForVisCheck() : PovRay_cls::RadianForVisCheck(45.0, 640, 480);
    // The check removes nothing from the list. Its outcome is read from mbVisible when the blocks
    // are drawn.
    for (DrawingBlock_cls& block : list)
        block.CheckVis(pose, geometry, halfAngle);
}

// Loads the camera's model-view and reads both matrices and the viewport back for the gluProject
// calls that place the labels. Projection and viewport therefore have to be set before this call,
// or the labels are placed by those of an earlier pass.
void MainGLCanvas_cls::SetModelView()
{
    mCGLPerspective.SetModelOrProjectionViewOnGL(&mCCamPos, GL_MODELVIEW);
    // A pointer shared by all filters, not a copy: it follows later changes of this view's camera
    // and names whichever view came here last.
    FilterBase_cls::mspCCamPos = &mCCamPos;
    glGetDoublev(GL_MODELVIEW_MATRIX, mModelView);
    glGetDoublev(GL_PROJECTION_MATRIX, mProjection);
    glGetIntegerv(GL_VIEWPORT, mViewport);
}

// Clears to the fog colour when the slots report a fog distance, so that empty space matches fully
// fogged objects, and to the view's background otherwise. Depth is left out because DrawDataMain
// clears it to a value that depends on its pass.
void MainGLCanvas_cls::ClearBuffer()
{
    float fog[3] = {0.0f, 0.0f, 0.0f};
    DF3SeqCtrl_cls* slots = GetPDF3SeqCtrl();
    const double distance = slots != nullptr ? slots->GetFogInfoAll(fog, _("Global")) : -1.0;
    if (distance == -1.0)
        glClearColor(mCBGColor0.mAValue[0], mCBGColor0.mAValue[1], mCBGColor0.mAValue[2], 1.0f);
    else
        glClearColor(fog[0], fog[1], fog[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT);
}

// GL transforms a light position by the model-view matrix in force when it is set, so the camera's
// matrix has to be loaded before this runs. Only the first seven lights of the table are handed
// over, as GL light 7 serves as a fill light.
void MainGLCanvas_cls::SetLight()
{
    const int m = EnabledLightCount(mLightNum);
    // Lights past the count are switched off explicitly, because GL keeps one enabled by an
    // earlier frame that had more lights.
    for (int i = 0; i < 8; ++i) {
        if (i < m)
            glEnable(static_cast<GLenum>(msGLLightIndex[i]));
        else
            glDisable(static_cast<GLenum>(msGLLightIndex[i]));
    }
    LightSRC_cls* lights = GetPLightSRC();
    for (int i = 0; i < 7; ++i) {
        const GLenum light = static_cast<GLenum>(msGLLightIndex[i]);
        glLightfv(light, GL_POSITION, mLightPos[i]);
        glLightfv(light, GL_DIFFUSE, mLightColor[i]);
        glLightfv(light, GL_AMBIENT, mLightColor[i]);
        glLightfv(light, GL_SPECULAR, mLightColor[i]);
        glLightf(light, GL_LINEAR_ATTENUATION, mLightLinear[i]);
        glLightf(light, GL_QUADRATIC_ATTENUATION, mLightQuadratic[i]);
        // GL light 7 is the fill light of a spot or cylinder light: it fades
        // as the light it stands at, not as whichever light came last.
        if (lights != nullptr && lights->SetGLLightOptional(light, i, mLightPos[i], mLightColor[i])) {
            glLightf(GL_LIGHT7, GL_LINEAR_ATTENUATION, mLightLinear[i]);
            glLightf(GL_LIGHT7, GL_QUADRATIC_ATTENUATION, mLightQuadratic[i]);
        }
    }
}

// Clears the target, draws the data under the eye's colour mask, then draws the items over it. The
// colour mask is ended before returning, so that it does not reach into the next pass.
void MainGLCanvas_cls::DrawScenePass(float lineWidth, int eye, double sceneScale, double gridScale,
                                     std::vector<DrawingBlock_cls>& list)
{
    glLineWidth(lineWidth);
    glPointSize(lineWidth);
    // glClear obeys the colour mask, so all channels are opened before ClearBuffer and the eye's
    // mask is set only after it. A mask left closed would keep old colours in the target.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ClearBuffer();
    StereoGram_cls* stereo = GetPStereoGram();
    if (stereo != nullptr)
        stereo->SetColorMaskBegin(eye);
    DrawDataMain(sceneScale, gridScale, list);
    // With the depth of the data wiped, items, anchor and selected item show even where they lie
    // inside or behind the volume; among themselves they are still depth tested.
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthFunc(GL_LEQUAL);
    if (mCShowItems.mValue) {
        DrawItems(sceneScale);
        DrawAnchor(sceneScale);
    }
    // Called outside the test above, so hiding the items does not by itself keep the selected one
    // from being drawn.
    DrawSelectedItem(sceneScale);
    StereoGram_cls::SetColorMaskEnd();
}

// The anchor glyph is scaled to 2 percent of the camera distance: at a distance of 50 its scale is
// 1. In perspective it so keeps its size on screen while zooming.
void MainGLCanvas_cls::DrawAnchor(double sceneScale)
{
    glPushMatrix();
    glColor4f(0.2f, 1.0f, 1.0f, 1.0f);
    glTranslated(msCAnchorPos.mPos[0], msCAnchorPos.mPos[1], msCAnchorPos.mPos[2]);
    const double s = 0.02 * sceneScale;
    glScaled(s, s, s);
    GLOBJ::Object::Draw(2);
    glPopMatrix();
}

// Draws the scene once, or twice when the slots report filter 14. The first of two passes runs
// with the depth test reversed and keeps the farthest surfaces, the second runs the usual way
// round, and the stencil splits the volume between them.
void MainGLCanvas_cls::DrawDataMain(double sceneScale, double gridScale, std::vector<DrawingBlock_cls>& list)
{
    float fogColor[3] = {0.0f, 0.0f, 0.0f};
    DF3SeqCtrl_cls* slots = GetPDF3SeqCtrl();
    const double fogDistance = slots != nullptr ? slots->GetFogInfoAll(fogColor, _("Global")) : -1.0;
    int mode = 0;
    if (slots != nullptr && slots->DoesFilterExistInAllDF3(14)) {
        // Depth cleared to 0 together with GL_GREATER lets the farthest fragment win. The clear
        // value and the comparison have to change as a pair, since nothing would pass against a
        // depth of 1.
        glClearDepth(0.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDepthFunc(GL_GREATER);
        DrawDataDrawObject(sceneScale, gridScale, fogDistance, fogColor, list, 1);
        glClearDepth(1.0);
        glDepthFunc(GL_LESS);
        // The stencil is cleared along with the depth, because marks left by the first pass would
        // shut the volume out of those pixels in the second.
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        mode = 2;
    } else {
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDepthFunc(GL_LESS);
    }
    DrawDataDrawObject(sceneScale, gridScale, fogDistance, fogColor, list, mode);
    glClearDepth(1.0);
    glDepthFunc(GL_LESS);
}

// Draws grid, objects and volume blocks in that order for one pass. Mode 0 is the single pass
// without stencil; mode 1 is the pass with reversed depth and mode 2 the ordinary one after it.
// The depth function is the caller's to set.
void MainGLCanvas_cls::DrawDataDrawObject(double sceneScale, double gridScale, double fogDistance,
                                          const float* fogColor, std::vector<DrawingBlock_cls>& list, int mode)
{
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    DF3SeqCtrl_cls::DrawDataInitSetting();
    if (mCGridAntialias.mValue) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LINE_SMOOTH);
    }
    DrawGrid(sceneScale, gridScale);

    double shade[3] = {0.003, 0.003, -0.003};
    TimeCtrl_cls* time = GetPTimeCtrl();
    const double t = time != nullptr ? time->GetDoubleIndex(-1) : 0.0;
    const int frame = time != nullptr ? time->mCurrentFrame : 0;
    LightSRC_cls* lights = GetPLightSRC();
    CameraPathCtrl_cls* paths = GetPCPathCtrl();
    if (lights != nullptr) {
        // The active camera's pose goes in before the shade offset is asked for, so that an offset
        // depending on it uses the present pose.
        if (paths != nullptr && paths->GetActivePath() != nullptr)
            lights->SetParentObjPos(paths->GetActivePath()->mCPosDir);
        lights->GetShadeOffset(shade, t);
    }
    SetLight();
    if (IsFogOn(fogDistance)) {
        glEnable(GL_FOG);
        glFogi(GL_FOG_MODE, GL_EXP);
        // In GL_EXP mode an object keeps e to the power of -density * depth of its colour. A fog
        // distance of 50 gives a density of 0.02, and at that depth about 37 percent of the colour
        // is left.
        glFogf(GL_FOG_DENSITY, static_cast<float>(1.0 / fogDistance));
        const float colour[4] = {fogColor[0], fogColor[1], fogColor[2], 1.0f};
        glFogfv(GL_FOG_COLOR, colour);
    } else {
        glDisable(GL_FOG);
    }

    DF3SeqCtrl_cls* slots = GetPDF3SeqCtrl();
    auto drawObjects = [&](bool primitives, bool difference) {
        if (slots != nullptr)
            slots->DrawObject(sceneScale, primitives, difference, frame, mLightNum);
    };
    glEnable(GL_CULL_FACE);
    if (mode == 0) {
        DrawGrid(sceneScale, gridScale);
        // Culling front faces leaves the far walls of the first group of objects; the second group
        // is then drawn by its near faces. Culling is off again before the blocks.
        glCullFace(GL_FRONT);
        drawObjects(false, true);
        glCullFace(GL_BACK);
        drawObjects(true, false);
        glDisable(GL_CULL_FACE);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
        glEnable(GL_STENCIL_TEST);
        // Each fragment that passes the depth test writes 1 into the stencil, which marks the
        // pixels covered by the back faces drawn next.
        glStencilFunc(GL_ALWAYS, 1, ~0u);
        glCullFace(GL_FRONT);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        drawObjects(false, true);
        if (mode == 1) {
            DrawGrid(sceneScale, gridScale);
            glDisable(GL_CULL_FACE);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            // The blocks pass only where the stencil holds at least 1, and the reversed depth test
            // still in force lets through only what lies beyond the depth stored there.
            glStencilFunc(GL_LEQUAL, 1, ~0u);
        } else {
            // The stencil is frozen before the grid is drawn in this mode. Grid lines that left a
            // mark would cut thin gaps into the volume, which is drawn only on unmarked pixels.
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            DrawGrid(sceneScale, gridScale);
            glCullFace(GL_BACK);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            drawObjects(true, true);
            glDisable(GL_CULL_FACE);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            // The front faces above raised the stencil where they passed, so 0 is left only on
            // pixels that neither group of objects marked, and the blocks are confined to those.
            glStencilFunc(GL_EQUAL, 0, ~0u);
        }
    }

    // The data box turned by the box rotation.
    const double* rotation = DrawingBlock_cls::mspCRotate != nullptr ? DrawingBlock_cls::mspCRotate->mpCurrentValue
                                                                     : nullptr;
    // Without a rotation item all four angles are 0 and the box keeps its unturned pose.
    const double r[4] = {rotation ? rotation[0] : 0.0, rotation ? rotation[1] : 0.0, rotation ? rotation[2] : 0.0,
                         rotation ? rotation[3] : 0.0};
    // The pose is rebuilt from its default in every pass, so the turns do not add up from frame to
    // frame. Roll, pitch, yaw and roll do not commute, so their order is part of what the four
    // values mean.
    mCBoxPos = PositionAndDirection_cls();
    mCBoxPos.mCDir.SetvUnitZ(-1);
    mCBoxPos.mCDir.RotateRoll(-r[0]);
    mCBoxPos.mCDir.RotatePitch(r[1]);
    mCBoxPos.mCDir.RotateYaw(-r[2]);
    mCBoxPos.mCDir.RotateRoll(-r[3]);
    mCBoxPos.mCDir.NormalizeAndOrthogonalize();
    glPushMatrix();
    mCBoxPos.GLSetMatrixToThisCoordinate();
    // Without slots one layer remains, so the block loop still runs and can draw the boxes
    // themselves.
    const int layers = slots != nullptr ? slots->GetMaxColorLayerNum() : 1;
    TreeBoxRule_cls* rules = GetPTreeBoxRule();
    const bool nested = rules != nullptr && rules->GetTreeType() == 1;
    // The whole far-to-near list is drawn once per colour layer, with that layer's colours loaded
    // first. The flag c == 0 tells a block that this is the first layer, for whatever is to be
    // drawn only once.
    for (int c = 0; c < layers; ++c) {
        if (slots != nullptr)
            slots->SetRGBAtoGLAllChannel(static_cast<unsigned int>(c));
        // Blocks outside the checked camera's view are skipped, except that with tree type 1 the
        // block of depth 0 is drawn regardless.
        for (DrawingBlock_cls& block : list)
            if (block.mbVisible || (nested && block.mDepth == 0))
                block.DrawDataBlock(mCCamPos, mCShowData.mValue, c == 0, shade);
    }
    glPopMatrix();
    DF3SeqCtrl_cls::DrawDataEndSetting();
    // With anti-aliasing on, blending is deliberately not switched off here: DrawItems then sets
    // only the blend function and relies on blending being enabled.
    if (!mCGridAntialias.mValue) {
        glDisable(GL_BLEND);
        glDisable(GL_LINE_SMOOTH);
    }
    glDisable(GL_FOG);
    // Depth writes were turned off at the start. They have to be on again before returning,
    // because glClear obeys the depth mask and the callers' next depth clear would otherwise do
    // nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
}

// Besides drawing the grid this works out where the axis labels go, using the matrices
// SetModelView read back. With the grid hidden it returns first, and the label values stay as they
// were.
void MainGLCanvas_cls::DrawGrid(double sceneScale, double gridScale)
{
    glDisable(GL_TEXTURE_2D);
    if (!mCShowGrid.mValue)
        return;
    glColor4f(0.3f, 0.3f, 0.3f, 1.0f);
    if (mCGridType.mValue == 2) {
        GLOBJ::GridPolar::Draw(gridScale);
    } else if (mCGridType.mValue == 1) {
        GLOBJ::GridFlat::Draw(gridScale);
        GLOBJ::GridCircularFlat::Draw(gridScale);
    } else {
        GLOBJ::GridFlat::Draw(gridScale);
    }
    // Labels sit at 0.35 of the camera distance on both sides of the origin: at a distance of 20,
    // at 7 and -7 on each axis.
    const double reach = 0.35 * sceneScale;
    for (int axis = 0; axis < 3; ++axis) {
        // The point (reach on the axis) dotted with the forward vector, over
        // reach: the forward vector's component on the axis.
        const double cosine = mCCamPos.mCDir.mFront[axis];
        // Within about 26 degrees of the line of sight an axis is so foreshortened that its labels
        // would crowd together, so it gets none.
        mbAxisLabel[axis] = cosine > -0.9 && cosine < 0.9;
        if (!mbAxisLabel[axis])
            continue;
        for (int end = 0; end < 2; ++end) {
            double p[3] = {0.0, 0.0, 0.0};
            p[axis] = end == 0 ? reach : -reach;
            // Two entries per axis, the positive end first: the negative end of the y axis is
            // entry 1 * 2 + 1 = 3.
            double* out = mAxisLabelPos[axis * 2 + end];
            gluProject(p[0], p[1], p[2], mModelView, mProjection, mViewport, &out[0], &out[1], &out[2]);
        }
    }
}

void MainGLCanvas_cls::DrawItems(double sceneScale)
{
    if (!mCShowItems.mValue)
        return;
    if (mCGridAntialias.mValue) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LINE_SMOOTH);
    }
    if (mCDrawItemByXOR.mValue) {
        glEnable(GL_BLEND);
        // The result is s * (1 - d) + d * (1 - s) per channel. A white item turns a background of
        // 0.3 into 0.7, so it stands out on dark and light ground, while black leaves the
        // background unchanged.
        glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR);
    }
    DrawModeAxis(sceneScale);
    TimeCtrl_cls* time = GetPTimeCtrl();
    if (time != nullptr) {
        // Frames count from 0, so a last frame of 99 makes 100 frames.
        const int n = time->mCMaxFrame.mValue + 1;
        DrawItem_cls::SetParams(static_cast<unsigned int>(n), time->GetDoubleIndexWAMin(),
                                time->GetDoubleIndexWAMax(), static_cast<float>(0.01 * sceneScale),
                                TimeCtrl_cls::GetInterval(n));
    }
    const double t = time != nullptr ? time->GetDoubleIndex(-1) : 0.0;
    CameraPathCtrl_cls* paths = GetPCPathCtrl();
    if (paths != nullptr)
        paths->DrawPath(mCCamPos);
    StereoGram_cls* stereo = GetPStereoGram();
    if (stereo != nullptr && paths != nullptr && paths->GetActivePath() != nullptr)
        stereo->DrawFocus(paths->GetActivePath()->mCPosDir, t, sceneScale);
    if (LightSRC_cls* lights = GetPLightSRC())
        lights->DrawGLPath(3, 0.015 * sceneScale, mCCamPos);
    DrawingBlock_cls::msCHotSpot.DrawGLPath(4, 1.0, -1);
    if (mCShowOtherCam.mValue) {
        int label = 0;
        for (MainGLCanvas_cls* other : mVpCOtherCanvas) {
            if (other == nullptr)
                continue;
            DrawCameraPos(0.01 * sceneScale, other->mCCamPos);
            // mOtherCamLabelPos has room for four labels. A camera beyond that would still get its
            // glyph, but no label position.
            if (label < 4) {
                const double* p = other->mCCamPos.mCPos.mPos;
                double* out = mOtherCamLabelPos[label++];
                gluProject(p[0], p[1], p[2], mModelView, mProjection, mViewport, &out[0], &out[1], &out[2]);
            }
        }
    }
    glDisable(GL_LINE_SMOOTH);
}

void MainGLCanvas_cls::DrawCameraPos(double sceneScale, const PositionAndDirection_cls& pose)
{
    glPushMatrix();
    glColor4f(0.8f, 0.2f, 0.2f, 0.5f);
    GLOBJ::SetMatrix3dv3(pose.mCPos.mPos, pose.mCDir.mFront, pose.mCDir.mUp);
    glScaled(sceneScale, sceneScale, sceneScale);
    // GL applies the last transform first: the glyph is turned so that its z axis falls on the x
    // axis, then scaled, and only then carried to the camera's pose.
    glRotated(90.0, 0.0, 1.0, 0.0);
    Camera_cls::Draw(0, 5.0, 35.0);
    glPopMatrix();
}

// Shows which axis a drag is bound to as a coloured line through the origin, ten scene scales to
// each side. Only move modes 0 to 2 name an axis; others draw nothing, as does the rotation
// manipulator.
void MainGLCanvas_cls::DrawModeAxis(double sceneScale)
{
    if (msMoveMode == 4 || msManipulatorMode == 2 || msMoveMode == 3)
        return;
    static const float colours[3][4] = {{0.8f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.8f, 0.2f, 1.0f}, {0.4f, 0.4f, 1.0f, 1.0f}};
    // Keeps the mode within the three entries of the colour table and the coordinates indexed
    // below.
    if (msMoveMode < 0 || msMoveMode > 2)
        return;
    double a[3] = {0.0, 0.0, 0.0};
    double b[3] = {0.0, 0.0, 0.0};
    a[msMoveMode] = -10.0 * sceneScale;
    b[msMoveMode] = 10.0 * sceneScale;
    glColor4fv(colours[msMoveMode]);
    glBegin(GL_LINES);
    glVertex3dv(a);
    glVertex3dv(b);
    glEnd();
}
