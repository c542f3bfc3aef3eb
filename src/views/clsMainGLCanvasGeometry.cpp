// The camera geometries of a view (perspective, orthographic, fish-eye,
// panoramic), its stereo eyes and focal-blur samples: the passes of one
// frame, their off-screen buffers and how the pictures are composed.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

#include <wx/dcmemory.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "preview/clsFBO.h"
#include "preview/clsGLTexture.h"
#include "preview/clsShaderCtrl.h"
#include "povray/clsPovRay.h"
#include "animation/clsStereoGram.h"
#include "views/clsDistortion.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsImgSequence.h"

namespace {
// The geometry of the view's path: the linked path, else the active one.
int PathGeometry(const CameraPath_cls* path)
{
    // Without a path the answer is 0, the perspective value, so none of the comparisons with 1, 2
    // and 3 below can succeed in the modes that ask the path.
    return path != nullptr ? path->mCGeometry.mValue : 0;
}
} // namespace

bool MainGLCanvas_cls::IsOrtographic() const
{
    const int d = mCDisplayMode.mValue;
    // Display modes 8 to 23 take the geometry from the path; the view's own setting is not
    // consulted there, even when no path is found.
    if (d >= 8 && d <= 23)
        return PathGeometry(GetPLinkedPath()) == 1;
    return mCGLGeometry.mValue == 1;
}

bool MainGLCanvas_cls::IsFishEye() const
{
    const int d = mCDisplayMode.mValue;
    if (d >= 1 && d <= 7)
        return false;
    if (d >= 8 && d <= 23)
        return PathGeometry(GetPLinkedPath()) == 2;
    return mCGLGeometry.mValue == 2;
}

bool MainGLCanvas_cls::IsPanoramic() const
{
    const int d = mCDisplayMode.mValue;
    if (d >= 1 && d <= 7)
        return false;
    if (d >= 8)
        return PathGeometry(GetPLinkedPath()) == 3;
    return mCGLGeometry.mValue == 3;
}

bool MainGLCanvas_cls::IsFBOUse() const
{
    // Fish-eye and panoramic pictures are put together from four passes, so they ask for buffers
    // even when mCUseFBO is off.
    return mCUseFBO.mValue || IsFishEye() || IsPanoramic();
}

bool MainGLCanvas_cls::DrawsFishEye() const
{
    // The Draws... tests tell what can really be drawn, the Is... tests what is asked for. Drawing
    // code must use the former, or it would run four passes with no buffers to hold them.
    return IsFishEye() && FBO_cls::msbSupported;
}

bool MainGLCanvas_cls::DrawsPanorama() const
{
    return IsPanoramic() && FBO_cls::msbSupported;
}

bool MainGLCanvas_cls::DrawsOffscreen() const
{
    return IsFBOUse() && FBO_cls::msbSupported;
}

bool MainGLCanvas_cls::LacksBuffersForGeometry() const
{
    return (IsFishEye() || IsPanoramic()) && !FBO_cls::msbSupported;
}

bool MainGLCanvas_cls::IsStereo() const
{
    const StereoGram_cls* stereo = GetPStereoGram();
    const int d = mCDisplayMode.mValue;
    // Type and eye must both be nonzero; a true result makes RenderEyes draw two eyes instead of
    // one.
    return stereo != nullptr && stereo->mCStereogramType.mValue != 0 && stereo->mCStereogramEye.mValue != 0 &&
           (d == 0 || d > 7);
}

bool MainGLCanvas_cls::ClampPerspectiveAngle(double& angle)
{
    // The comparison is negated so that NaN also leaves here untouched. 119 stays as it is and
    // returns false; 150 becomes 120 and returns true, and exactly 120 already counts as limited.
    if (!(angle >= 120.0))
        return false;
    angle = 120.0;
    return true;
}

double MainGLCanvas_cls::UsableViewAngle(double angle)
{
    // NaN, infinity, zero, negative angles and anything above kFullTurnAngle fall back to 45
    // degrees.
    return std::isfinite(angle) && angle > 0.0 && angle <= kFullTurnAngle ? angle : 45.0;
}

double MainGLCanvas_cls::GetCurrentVAngle(bool* clamped) const
{
    const int d = mCDisplayMode.mValue;
    CameraPath_cls* path = GetPLinkedPath();
    if (d >= 8 && d <= 23 && path != nullptr) {
        double angle = path->mCVAngle.mValue;
        // The geometry is tested first, so the clamp changes the angle only for a perspective
        // path: 180 becomes 120 there but stays 180 for a fish-eye path.
        const bool limited = path->mCGeometry.mValue == 0 && ClampPerspectiveAngle(angle);
        if (clamped != nullptr)
            *clamped = limited;
        return angle;
    }
    return GetOwnVAngle(clamped);
}

double MainGLCanvas_cls::GetOwnVAngle(bool* clamped) const
{
    // The view's own angle under the rule its reading follows; only the
    // perspective geometry limits it further.
    double angle = UsableViewAngle(mCGLPersAngle.mValue);
    const bool limited = mCGLGeometry.mValue == 0 && ClampPerspectiveAngle(angle);
    if (clamped != nullptr)
        *clamped = limited;
    return angle;
}

void MainGLCanvas_cls::SetAngleIfLinked()
{
    bool clamped = false;
    double angle = GetCurrentVAngle(&clamped);
    // GetCurrentVAngle went by the requested geometry and left a fish-eye or panoramic angle
    // unlimited. With the fallback to perspective it has to be clamped here: 180 becomes 120 and
    // both notes are added.
    if (LacksBuffersForGeometry()) {
        // Drawn in perspective, so under its limit too.
        AddNote(_("Fish-eye and panoramic views need off-screen buffers, which this GL lacks: drawn in "
                  "perspective."));
        clamped = ClampPerspectiveAngle(angle);
    }
    if (clamped) {
        AddNote(_("View angle is limited to 120 deg in perspective view."));
    }
    mCGLPerspective.mAngle = angle;
}

void MainGLCanvas_cls::SetPerspective()
{
    // While an image sequence records, the configured angle spans the
    // preview frame drawn inside the view, not the whole view.
    const double angle = mCGLPerspective.mAngle;
    // The tangent of the half angle grows in proportion to the height. With 60 degrees, a view 800
    // high and a preview 400 high, tan 30 = 0.577 doubles to 1.155, whose arc tangent is 49.1, so
    // the whole view gets 98.2 degrees and the preview still spans 60. Four-pass pictures are left
    // out, as their passes need exactly 90.
    if (mbSaveRequest && mbRecording && mpCImgSequence != nullptr && !DrawsFishEye() && !DrawsPanorama() &&
        mpCImgSequence->mPreviewHeight > 0 && mHeight > 0) {
        const double half = 0.5 * angle * M_PI / 180.0;
        const double widened = 2.0 * std::atan(std::tan(half) * mHeight / mpCImgSequence->mPreviewHeight);
        // A result outside 0 to pi cannot serve as a perspective angle; the configured one is then
        // used unchanged.
        if (std::isfinite(widened) && widened > 0.0 && widened < M_PI)
            mCGLPerspective.mAngle = widened * 180.0 / M_PI;
    }
    mCGLPerspective.SetPerspectiveOnGL(&mCCamPos);
    // The widened angle is only for this one call. If it stayed in mAngle, the next call would
    // widen it again.
    mCGLPerspective.mAngle = angle;
}

void MainGLCanvas_cls::SetViewport()
{
    mCGLPerspective.SetViewportOnGL();
}

void MainGLCanvas_cls::ModifyByDomeTilt(PositionAndDirection_cls* pose)
{
    // A null pose means the view's current camera, which is then changed in place.
    if (pose == nullptr)
        pose = &mCCamPos;
    StereoGram_cls* stereo = GetPStereoGram();
    const double pitch = stereo != nullptr ? stereo->GetDomePitchAngle() : 0.0;
    pose->mCDir.RotateYPR(0.0, pitch, 0.0);
}

void MainGLCanvas_cls::ModifyByDome(PositionAndDirection_cls* pose, int pass)
{
    // Yaw and pitch of each pass. Every pass sees 90 degrees, so passes 0 and 1, centred on -45
    // and 45, cover the yaws -90 to 0 and 0 to 90; passes 2 and 3 add a quarter turn of pitch to
    // the same yaws.
    static const double turn[4][2] = {{-45.0, 0.0}, {45.0, 0.0}, {-45.0, 90.0}, {45.0, -90.0}};
    if (pose == nullptr || pass < 0 || pass > 3)
        return;
    pose->mCDir.RotateYPR(turn[pass][0], turn[pass][1], 0.0);
}

void MainGLCanvas_cls::ModifyByPanorama(PositionAndDirection_cls* pose, int pass)
{
    // The centres lie 90 degrees apart, so four 90-degree passes close the full turn: pass 1
    // covers -180 to -90, pass 0 -90 to 0, pass 2 0 to 90 and pass 3 90 to 180. The pass number
    // also selects the buffer, so this order must agree with the one used in composing.
    static const double yaw[4] = {-45.0, -135.0, 45.0, 135.0};
    if (pose == nullptr || pass < 0 || pass > 3)
        return;
    pose->mCDir.RotateYPR(yaw[pass], 0.0, 0.0);
}

void MainGLCanvas_cls::ModifyByStereogram(int eye)
{
    StereoGram_cls* stereo = GetPStereoGram();
    CameraPath_cls* path = GetPLinkedPath();
    if (stereo == nullptr || path == nullptr)
        return;
    const unsigned int saved = stereo->mCStereogramEye.mValue;
    // The eye is switched in the shared stereogram settings just for the path calls below and put
    // back afterwards; -1 keeps the eye already set.
    if (eye != -1)
        stereo->mCStereogramEye.mValue = static_cast<unsigned int>(eye);
    path->ModifyStereogramPos(mCCamPos);
    mCCamPos.mCDir.RotateYPR(path->GetStereogramYawAngle(), 0.0, 0.0);
    stereo->mCStereogramEye.mValue = saved;
}

int MainGLCanvas_cls::GetBufferEdge() const
{
    // An index beyond the table takes its last used entry, 4, instead of reading past it.
    const unsigned int index = mCFBOSize.mValue < 5 ? mCFBOSize.mValue : 4;
    return msAFBOSize[index];
}

void MainGLCanvas_cls::RenderEyes(int width, int height, double sceneScale, double gridScale,
                                  std::vector<DrawingBlock_cls>& list)
{
    const bool stereo = IsStereo();
    const bool offscreen = DrawsOffscreen();
    StereoGram_cls* stereoGram = GetPStereoGram();
    const int eyes = stereo ? 2 : 1;
    for (int e = 0; e < eyes; ++e) {
        // Set before any buffer is sized; AddEnsenbleBuffer and DrawFishEye rely on this same edge
        // later in the frame.
        mBufferEdge = GetBufferEdge();
        if (offscreen) {
            // Buffers belong to this view's context, which is current here.
            for (int i = 0; i < kPassBufferNum; ++i) {
                for (FBO_cls** slot : {&mpCFBO[i], &mpCFBOEnsemble[i]}) {
                    if (*slot == nullptr)
                        *slot = new FBO_cls(mBufferEdge, mBufferEdge);
                    else
                        (*slot)->SetGeometryBuffer(mBufferEdge, mBufferEdge);
                    (*slot)->MakeFBO(false);
                }
            }
        }
        // Each eye starts again from the saved pose, because RenderFBOImages leaves mCCamPos at
        // its last pass or sample, and the second eye would otherwise be offset from there.
        mCCamPos = mCSavedCamPos;
        if (stereo && stereoGram != nullptr)
            stereoGram->ModifyByStereogram(&mCCamPos, e + 1);
        const int passes = DrawsFishEye() || DrawsPanorama() ? 4 : 1;
        // Four-pass pictures set the angle to 90 while drawing. It is restored before composing,
        // since GatherFBOImages copies the projection, angle included.
        const double angle = mCGLPerspective.mAngle;
        float lineWidth = msLineWidth;
        if (offscreen && mpCFBO[e] != nullptr)
            lineWidth *= mpCFBO[e]->GetBestLineWidth(mLargerSide);
        FilterBase_cls::msBestLineWidth = lineWidth;
        RenderFBOImages(e, passes, lineWidth, sceneScale, gridScale, mCSavedCamPos, list);
        mCGLPerspective.mAngle = angle;
        if (DrawsFishEye())
            DrawFishEye(width, height);
        else
            GatherFBOImages(width, height);
        // The finished picture is stored before the next eye is drawn; the merge below works from
        // these stored pictures.
        mCRedrawPBO[e].SavePBO(width, height);
    }
    mCGLPerspective.SetViewportOnGL();
    SetPerspective();
    SetModelView();
    if (!stereo || stereoGram == nullptr)
        return;
    switch (stereoGram->mCStereogramEye.mValue) {
    case 1:
        mCRedrawPBO[0].RedrawPBO(width, height, RedrawPBO_cls::REDRAW_PLAIN, false);
        break;
    case 3:
        mCRedrawPBO[0].RedrawPBO(width, height, RedrawPBO_cls::REDRAW_INTERLACED, stereoGram->mbFlip);
        break;
    case 4:
    case 5:
        // The second eye is laid down plainly and the first is added to it, each under its own
        // colour mask. The GL colour mask persists, so the masking has to be ended before anything
        // else is drawn.
        stereoGram->SetColorMaskBegin(1);
        mCRedrawPBO[1].RedrawPBO(width, height, RedrawPBO_cls::REDRAW_PLAIN, false);
        stereoGram->SetColorMaskBegin(0);
        mCRedrawPBO[0].RedrawPBO(width, height, RedrawPBO_cls::REDRAW_ADD, false);
        StereoGram_cls::SetColorMaskEnd();
        break;
    default:
        break;
    }
}

void MainGLCanvas_cls::RenderFBOImages(int eye, int passes, float lineWidth, double sceneScale, double gridScale,
                                       const PositionAndDirection_cls& eyePose, std::vector<DrawingBlock_cls>& list)
{
    // The filters get the pose without eye offset, pass turn or blur shift.
    FilterCtrl_cls::msCCameraPosBase = eyePose;
    const bool offscreen = DrawsOffscreen();
    CameraPathCtrl_cls* paths = GetPCPathCtrl();
    int samples = 1;
    // Several samples need a buffer to be summed in, so direct drawing keeps one. The lower bound
    // of 1 stops a zero or negative setting from skipping the scene altogether.
    if (offscreen && paths != nullptr && paths->mCUseEnsemble.mValue && paths->mCEnsembleSampleNum.mValue != 1)
        samples = std::max(1, paths->mCEnsembleSampleNum.mValue);
    const bool ensemble = samples > 1;
    // With several samples each one is drawn into the ensemble buffer and summed into mpCFBO; a
    // single sample goes straight to mpCFBO. Either way the composing step finds its picture in
    // mpCFBO.
    FBO_cls** targets = ensemble ? mpCFBOEnsemble : mpCFBO;
    const bool multi = DrawsFishEye() || DrawsPanorama();
    StereoGram_cls* stereo = GetPStereoGram();
    PovRay_cls* pov = GetPPovRay();
    for (int i = 0; i < passes; ++i) {
        // For a single pass mCCamPos already holds the eye offset. Four-pass pictures rebuild the
        // pose from eyePose: eye offset, dome tilt, then the turn of the pass, so that turns do
        // not pile up from pass to pass.
        PositionAndDirection_cls passPose = mCCamPos;
        if (multi) {
            passPose = eyePose;
            if (stereo != nullptr)
                stereo->ModifyByStereogram(&passPose, eye + 1);
            ModifyByDomeTilt(&passPose);
            if (DrawsPanorama())
                ModifyByPanorama(&passPose, i);
            else
                ModifyByDome(&passPose, i);
        }
        for (int j = 0; j < samples; ++j) {
            if (multi) {
                // A square 90-degree view lets neighbouring passes meet at their edges. It is set
                // for every sample because the real window size is put back once the projection is
                // loaded.
                mCGLPerspective.mAngle = 90.0;
                mCGLPerspective.SetWindowSize(256, 256);
            }
            if (mspCShaderCtrl != nullptr)
                mspCShaderCtrl->SetEnsembleShaderSetting(j);
            mCCamPos = passPose;
            // Sample 0 keeps the exact pose. Later samples are shifted from passPose, not from the
            // previous sample, so the shifts do not accumulate.
            if (j > 0 && pov != nullptr) {
                const float focus = stereo != nullptr ? stereo->GetStereoFocus() : 0.0f;
                mCCamPos = pov->mCFocalBlur.GetModifiedPos(mCCamPos, msCAnchorPos, j, samples, focus);
            }
            mCGLPerspective.SetViewportOnGL();
            SetPerspective();
            mCGLPerspective.SetWindowSize(mWidth, mHeight);
            SetModelView();
            FBO_cls* target = offscreen ? targets[i] : nullptr;
            if (target != nullptr)
                target->Begin(true);
            DrawScenePass(lineWidth, eye, sceneScale, gridScale, list);
            if (target != nullptr) {
                target->End();
                // The sample must be added now, as the next one is drawn into the same ensemble
                // buffer.
                if (ensemble)
                    AddEnsenbleBuffer(i, j, samples);
            }
        }
    }
}

void MainGLCanvas_cls::AddEnsenbleBuffer(int pass, int sample, int samples)
{
    FBO_cls* sum = mpCFBO[pass];
    FBO_cls* one = mpCFBOEnsemble[pass];
    if (sum == nullptr || one == nullptr)
        return;
    // Switched off ahead of the push, so the stencil test is still off after the pop.
    glDisable(GL_STENCIL_TEST);
    sum->Begin(sample == 0);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    // Colour is weighted by source alpha, alpha is added unweighted. With four samples an opaque
    // texel of 0.8 adds 0.2 each time and ends at 0.8 again, while its alpha of 0.25 adds up to 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f / static_cast<float>(samples));
    if (mspCShaderCtrl != nullptr)
        mspCShaderCtrl->BeginBaseColorShader();
    one->mCTexture.DrawOnScreen2DFit(mBufferEdge, mBufferEdge, 1, true);
    if (mspCShaderCtrl != nullptr)
        mspCShaderCtrl->EndShader();
    glPopAttrib();
    sum->End();
}

void MainGLCanvas_cls::GatherFBOImages(int width, int height)
{
    const bool multi = DrawsFishEye() || DrawsPanorama();
    if (!DrawsOffscreen())
        return;
    glClearColor(mCBGColor1.mAValue[0], mCBGColor1.mAValue[1], mCBGColor1.mAValue[2], 1.0f);
    // A copy, so that the target size given here does not alter the view's own projection.
    GLPerspective_cls projection = mCGLPerspective;
    projection.SetWindowSize(width, height);
    // A recorded frame is composed at the size it is saved at.
    int w = width, h = height;
    if (multi && mbSaveRequest && mbRecording && mpCImgSequence != nullptr && mpCImgSequence->mPreviewWidth > 0 &&
        mpCImgSequence->mPreviewHeight > 0) {
        w = mpCImgSequence->mPreviewWidth;
        h = mpCImgSequence->mPreviewHeight;
    }
    if (multi)
        FBO_cls::DrawOnScreen(mpCFBO, 4, projection, w, h, DrawsPanorama());
    else
        FBO_cls::DrawOnScreen(mpCFBO, 1, projection, width, height, false);
}

void MainGLCanvas_cls::DrawFishEye(int width, int height)
{
    // The four passes are first composed into this square buffer; the result is then shown in the
    // window as a texture, distorted or plain, with the grid over it.
    if (mpCFBOGather == nullptr)
        mpCFBOGather = new FBO_cls(mBufferEdge, mBufferEdge);
    else
        mpCFBOGather->SetGeometryBuffer(mBufferEdge, mBufferEdge);
    mpCFBOGather->MakeFBO(false);
    mpCFBOGather->Begin(true);
    GatherFBOImages(mBufferEdge, mBufferEdge);
    mpCFBOGather->End();

    glViewport(0, 0, width, height);
    glClearColor(mCBGColor1.mAValue[0], mCBGColor1.mAValue[1], mCBGColor1.mAValue[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The window's depth and faces play no part in showing the picture.
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_1D);
    glEnable(GL_TEXTURE_2D);
    // The picture, grid and mask are taken as their texels say, whatever
    // texture environment the scene left behind (the slices blend theirs).
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (mCDistortion.mValue && mspCDistortion != nullptr && mspCDistortion->IsLoaded()) {
        // A zero height would divide by zero, so the aspect falls back to 1.
        const double aspect = height != 0 ? static_cast<double>(width) / height : 1.0;
        mpCFBOGather->mCTexture.BindTexture();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        mspCDistortion->SetGLSetting(width, height);
        mspCDistortion->GLDrawDistortedTexture(aspect, 1.0, false, 1);
        glEnable(GL_BLEND);
        if (mCFisheyeGrid.mValue && mspCFisheyeGrid != nullptr) {
            glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
            glBlendColor(1.0f, 0.5f, 0.5f, 1.0f);
            // The result is source times constant plus picture times (1 - source). A white line
            // gives (1, 0.5, 0.5), a light red; a half-bright texel over 0.4 grey gives 0.7 red
            // and 0.45 green and blue.
            glBlendFunc(GL_CONSTANT_COLOR, GL_ONE_MINUS_SRC_COLOR);
            mspCFisheyeGrid->BindTexture();
            glDisable(GL_DEPTH_TEST);
            mspCDistortion->GLDrawDistortedTexture(aspect, 1.0, false, -1);
            glBlendColor(1.0f, 1.0f, 1.0f, 1.0f);
        }
        if (mspCMask != nullptr) {
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            // Multiplies the picture by the mask: white keeps it, mid grey halves it, black blanks
            // it.
            glBlendFunc(GL_ZERO, GL_SRC_COLOR);
            mspCMask->BindTexture();
            mspCDistortion->GLDrawDistortedTexture(aspect, 1.0, false, -1);
        }
    } else {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        // Centres a square as high as the window: 1600 by 900 gives x = 350. In a 600 by 800
        // window x is -100, so both sides are cut off.
        const int x = (width - height) / 2;
        mpCFBOGather->mCTexture.DrawOnScreen2D(width, height, height, height, x, 0, false);
        if (mCFisheyeGrid.mValue && mspCFisheyeGrid != nullptr) {
            glEnable(GL_BLEND);
            glDisable(GL_LIGHTING);
            glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
            glBlendColor(1.0f, 0.5f, 0.5f, 1.0f);
            glBlendFunc(GL_CONSTANT_COLOR, GL_ONE_MINUS_SRC_COLOR);
            mspCFisheyeGrid->mCTexture.DrawOnScreen2D(width, height, height, height, x, 0, true);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            glBlendColor(1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    glPopAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
    // The pop restores enables and texture state, but the blend function belongs to neither group
    // and is reset by hand.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void MainGLCanvas_cls::MakeFisheyeGridTexture()
{
    if (mspCFisheyeGrid == nullptr)
        return;
    wxMemoryDC* dc = mspCFisheyeGrid->BeginDC(1024, 1024);
    if (dc == nullptr)
        return;
    dc->SetBackground(wxBrush(wxColour(0, 0, 0, 255), wxBRUSHSTYLE_SOLID));
    dc->Clear();
    dc->SetPen(wxPen(wxColour(255, 255, 255, 255), 2, wxPENSTYLE_SOLID));
    auto radians = [](double a) { return a / 180.0 * 3.14159; };
    for (int c = 0; c < 9; ++c) {
        // The outer circle stops short of 1, which would map to pixel 1024, just outside the
        // texture; 0.997 maps to 1022. The others shrink in ninths, from 8/9 to 1/9.
        const double r = c == 0 ? 0.997 : (9 - c) / 9.0;
        // 72 steps of 5 degrees need 73 points: the last one returns to the start, since DrawLines
        // does not close the figure.
        wxPoint points[73];
        for (int i = 0; i <= 72; ++i) {
            const double a = radians(i * 5.0);
            points[i] = wxPoint(static_cast<int>((std::cos(a) * r + 1.0) * 512.0),
                                static_cast<int>((std::sin(a) * r + 1.0) * 512.0));
        }
        dc->DrawLines(73, points);
    }
    // Spokes every 15 degrees from the centre to the outer circle; the last, at 360, falls on the
    // first.
    for (int i = 0; i <= 24; ++i) {
        const double a = radians(i * 15.0);
        dc->DrawLine(512, 512, static_cast<int>((std::cos(a) * 0.997 + 1.0) * 512.0),
                     static_cast<int>((std::sin(a) * 0.997 + 1.0) * 512.0));
    }
    // The lines are carried in the colour: the grid is blended over the
    // picture by colour, so black texels leave the picture as it is and
    // only the lines tint it.
    mspCFisheyeGrid->EndDC(false);
}
