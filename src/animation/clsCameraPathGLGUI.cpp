/*
 * Draws a camera path in the 3D views, either as a plain display or with manipulators. DrawPath
 * shows the position keys, the sampled curves and the evaluated camera and anchor, the last two
 * under picking names. DrawCamPath and DrawAncPath first hand the selected keys to DrawSelectedKey
 * and fall back to the evaluated pose when no key is selected. SetMatrix places a key's glyph and
 * already includes mScale, while the evaluated glyphs get mScale through their size.
 */
#include "animation/clsCameraPathGLGUI.h"

#include <algorithm>

#include <GL/gl.h>

#include "animation/clsAnimationSeam.h"
#include "gldraw/clsCamera.h"
#include "gldraw/clsGLOBJ.h"

const wxString CameraPathGLGUI_cls::msStrCamRow = wxT("[Cam XYZ]");
const wxString CameraPathGLGUI_cls::msStrAncRow = wxT("[Anc XYZ]");

namespace {

const float kAncLineColor[4] = {0.1f, 0.5f, 0.1f, 0.5f};
const float kSelectedColor[4] = {1.0f, 1.0f, 0.2f, 1.0f};
const float kManipulatedColor[4] = {1.0f, 1.0f, 0.0f, 1.0f};
const float kActiveColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const float kInactiveColor[4] = {0.8f, 0.8f, 0.8f, 1.0f};
const double kCameraGlyphScale = 5.0;
const double kCrosshairAngle = 35.0;
const double kCameraRangeSlack = 1e-5;

} // namespace

bool CameraPathGLGUI_cls::IsRowActive(const wxString& row)
{
    // Without the panel hook no row counts as active, so DrawPath then uses the inactive colours
    // and does not highlight selected keys.
    return AnimationSeam_cls::mspFnIsPanelActive != nullptr && AnimationSeam_cls::mspFnIsPanelActive(nullptr, row);
}

int CameraPathGLGUI_cls::GlyphType() const
{
    return mCGeometry.mValue == GEOMETRY_FISHEYE ? Camera_cls::GLYPH_FISHEYE : Camera_cls::GLYPH_FRUSTUM;
}

void CameraPathGLGUI_cls::SetMatrix(Parameters_cls* path, int key, double* offset, int flag)
{
    // An invalid path or key leaves the GL matrix as it was. Three dimensions are required because
    // the position is read from mpValue[0] to mpValue[2].
    if (path == nullptr || key < 0 || static_cast<unsigned int>(key) >= path->GetKeyNumber() ||
        path->GetDimension() < 3)
        return;
    const KeyFrame_cls& k = path->mVCKeyFrame[static_cast<size_t>(key)];
    double pos[3];
    for (int i = 0; i < 3; ++i)
        pos[i] = k.mpValue[i] + (offset != nullptr ? offset[i] : 0.0);
    Direction_cls dir;
    // A non-zero flag skips this block, so the glyph keeps the default orientation of
    // Direction_cls.
    if (flag == 0) {
        const double t = k.mTime;
        double anchor[3], turn[3];
        ValueAt(mCAncPos, t, anchor);
        // The direction is measured from the offset position, so a shifted glyph still faces the
        // anchor.
        for (int i = 0; i < 3; ++i)
            dir.mFront[i] = anchor[i] - pos[i];
        // The up vector is matched by key index, not by time: position key 3 takes up key 3. When
        // the up path has fewer keys, the default up stays.
        if (static_cast<size_t>(key) < mCCamTop.mVCKeyFrame.size())
            std::copy_n(mCCamTop.mVCKeyFrame[static_cast<size_t>(key)].mpValue, 3, dir.mUp);
        // The difference to the anchor has arbitrary length and need not be perpendicular to up,
        // so the frame is made orthonormal before the turn is applied to it.
        dir.NormalizeAndOrthogonalize();
        ValueAt(mCCamRotYPR, t, turn);
        dir.RotateYPR3d(turn);
    }
    GLOBJ::SetMatrix3dv3(pos, dir.mFront, dir.mUp);
    glScaled(mScale, mScale, mScale);
}

void CameraPathGLGUI_cls::DrawPath()
{
    const bool camActive = IsRowActive(msStrCamRow);
    const bool ancActive = IsRowActive(msStrAncRow);
    const double from = mDobWAMin;
    const double to = mDobWAMax;
    const double vAngle = mCVAngle.mValue;

    if (mCCamPos.mCVisible.mValue) {
        double zero[3] = {0.0, 0.0, 0.0};
        for (size_t j = 0; j < mCCamPos.mVCKeyFrame.size(); ++j) {
            const KeyFrame_cls& key = mCCamPos.mVCKeyFrame[j];
            // The slack keeps a key at the end of the range inside despite rounding: with to =
            // 1.0, a key at 1.000005 still counts.
            const bool inRange = from <= key.mTime && key.mTime <= to + kCameraRangeSlack;
            if (camActive && key.mbSelected)
                glColor4fv(kSelectedColor);
            else
                glColor4fv(mCCamPos.GetPColor(camActive, inRange));
            glPushMatrix();
            SetMatrix(&mCCamPos, static_cast<int>(j), zero, 0);
            // No mScale here, since SetMatrix has already scaled the matrix by it; a second factor
            // would square it.
            Camera_cls::Draw(GlyphType(), kCameraGlyphScale, vAngle);
            glPopMatrix();
            if (mCAncPos.mCVisible.mValue && inRange) {
                double anchor[3];
                ValueAt(mCAncPos, key.mTime, anchor);
                glEnable(GL_LINE_STIPPLE);
                // The pattern alternates four pixels on and four off. The line is drawn after
                // glPopMatrix because both end points are in path coordinates.
                glLineStipple(1, 0x0F0F);
                glColor4fv(kAncLineColor);
                glBegin(GL_LINES);
                glVertex3dv(key.mpValue);
                glVertex3dv(anchor);
                glEnd();
                glDisable(GL_LINE_STIPPLE);
            }
        }
        mCCamPos.DrawGLPath3dv(mStepNum, from, to, mScale, mInterval, camActive, false);

        glColor4fv(camActive ? kActiveColor : kInactiveColor);
        // The pair of names lets a hit on the evaluated camera read as {2, 0} in
        // GLGuides_cls::GetObjectFromList; the key glyphs above are drawn before these names are
        // pushed.
        glPushName(kPickCamera);
        glPushName(0);
        glPushMatrix();
        GLOBJ::SetMatrix3dv3(mCPosDir.mCPos.mPos, mCPosDir.mCDir.mFront, mCPosDir.mCDir.mUp);
        Camera_cls::Draw(GlyphType(), kCameraGlyphScale * mScale, vAngle);
        glPopMatrix();
        // Empties the whole name stack instead of popping twice, so names pushed by a caller are
        // gone as well.
        glInitNames();
    }

    if (mCAncPos.mCVisible.mValue) {
        mCAncPos.DrawGLPath3dv(mStepNum, from, to, mScale, mInterval, ancActive, true);
        glColor4fv(ancActive ? kActiveColor : kInactiveColor);
        glPushName(kPickAnchor);
        glPushName(0);
        glPushMatrix();
        glTranslated(mCurrentAnc[0], mCurrentAnc[1], mCurrentAnc[2]);
        Camera_cls::Draw(Camera_cls::GLYPH_CROSSHAIR, mScale, kCrosshairAngle);
        glPopMatrix();
        glInitNames();
    }
}

void CameraPathGLGUI_cls::DrawCamPath(GLGuides_cls* guides, double* offset, int mode, double* /*unused*/,
                                      double* extra)
{
    // A selected key takes over the manipulation, and the evaluated camera is then not drawn here.
    if (DrawSelectedKey(guides, &mCCamPos, &mCAncPos, &mCCamTop, offset, mScale, 0, mode, extra))
        return;
    // DrawCurrent leaves its placement on the matrix for the glyph that follows, hence the push
    // and pop around both.
    glPushMatrix();
    DrawCurrent(guides, mCPosDir, offset, mCurrentAnc, mCPosDir, mode, nullptr, extra);
    glColor4fv(kManipulatedColor);
    Camera_cls::Draw(GlyphType(), kCameraGlyphScale * mScale, mCVAngle.mValue);
    glPopMatrix();
}

void CameraPathGLGUI_cls::DrawAncPath(GLGuides_cls* guides, double* offset, int mode)
{
    double zero[3] = {0.0, 0.0, 0.0};
    if (DrawSelectedKey(guides, &mCAncPos, nullptr, nullptr, offset, mScale, 1, mode, zero))
        return;
    PositionAndDirection_cls anchor;
    std::copy_n(mCurrentAnc, 3, anchor.mCPos.mPos);
    glPushMatrix();
    // The mode is fixed at 0, so the evaluated anchor shows arrows even when the selected keys
    // above would get rings.
    DrawCurrent(guides, anchor, offset, nullptr, anchor, 0, nullptr, zero);
    glColor4fv(kManipulatedColor);
    Camera_cls::Draw(Camera_cls::GLYPH_CROSSHAIR, kCameraGlyphScale * mScale, kCrosshairAngle);
    glPopMatrix();
}
