/*
 * Turns the stored lights into GL light values, into the offset for volume shading, and into the
 * guides drawn in the views. Lights that are children of the camera are stored in the camera's
 * frame and converted through the shared msCParentObjPos, which must hold the current camera
 * before any of these methods run. GetLightInfo fills the arrays, and SetGLLightOptional adds the
 * spot settings of a single light. The drawing methods instead load the camera's matrix and use
 * the stored position as it is.
 */
#include "primitives/clsLightSRC.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "animation/clsAnimationSeam.h"
#include "preview/clsPreviewProperty.h"
#include "primitives/clsLightSRCGUI.h"
#include "gldraw/clsGLOBJ.h"
#include "volume/clsDF3.h"

// Shared by all LightSRC_cls objects, so changing it moves the camera's child lights in each of
// them.
PositionAndDirection_cls LightSRC_cls::msCParentObjPos;

// Rotates v in place for a child of the camera, without applying the camera's position, so it
// suits offsets and directions. For other lights and for an index out of range v stays as it is.
void LightSRC_cls::TransformCoordinate(int index, double* v) const
{
    if (index < 0 || static_cast<size_t>(index) >= mVCLight.size() || !mVCLight[static_cast<size_t>(index)].mbChildOfCamera)
        return;
    msCParentObjPos.mCDir.RotTransformToThisCoordinate(v);
}

namespace {

// The light's GL position: a child of the camera is placed in the camera's
// frame (side, up and back); a parallel light has w = 0.
void LightPosition(const LightSRC_cls::Light& light, float* out)
{
    // Worked on as a copy because each output component needs all three inputs.
    double p[3] = {light.mPos[0], light.mPos[1], light.mPos[2]};
    if (light.mbChildOfCamera) {
        const PositionAndDirection_cls& cam = LightSRC_cls::msCParentObjPos;
        double w[3];
        // The front axis is subtracted, so positive z lies behind the camera: (0, 0, 5) ends up 5
        // units behind it. A parallel light is a direction only, so the camera's position is left
        // out.
        for (int k = 0; k < 3; ++k)
            w[k] = cam.mCDir.mSide[k] * p[0] + cam.mCDir.mUp[k] * p[1] - cam.mCDir.mFront[k] * p[2] +
                   (light.mbParallel ? 0.0 : cam.mCPos.mPos[k]);
        std::copy(w, w + 3, p);
    }
    for (int k = 0; k < 3; ++k)
        out[k] = static_cast<float>(p[k]);
    out[3] = light.mbParallel ? 0.0f : 1.0f;
}

} // namespace

// Fills one entry per light, at most kMaxLights, and returns the number of stored lights used. The
// arrays need room for at least one entry, since the default light is written to entry 0 although
// the result is then 0.
int LightSRC_cls::GetLightInfo(float (*positions)[4], float (*colours)[4], float* linear, float* quadratic) const
{
    const int n = static_cast<int>(std::min<size_t>(mVCLight.size(), kMaxLights));
    if (n == 0) {
        // Without lights the scene is lit by one white light from (1, 1, 1).
        const float from[4] = {1.0f, 1.0f, 1.0f, 0.0f};
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        std::copy(from, from + 4, positions[0]);
        std::copy(white, white + 4, colours[0]);
        linear[0] = 0.0f;
        quadratic[0] = 0.0f;
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        const Light& light = mVCLight[static_cast<size_t>(i)];
        LightPosition(light, positions[i]);
        // A cylinder light shines from far away along its direction.
        if (static_cast<size_t>(i) < mVCLightParam.size() && mVCLightParam[static_cast<size_t>(i)].mCType.mValue == 2) {
            float* p = positions[i];
            // Scales the position to a distance of 25 from the origin: (3, 0, 4) has length 5 and
            // becomes (15, 0, 20). A light with x and y both 0 is put at (0, 0, 25), which also
            // keeps a light at the origin from dividing by zero.
            if (p[0] != 0.0f || p[1] != 0.0f) {
                const double length = std::sqrt(static_cast<double>(p[0]) * p[0] + static_cast<double>(p[1]) * p[1] +
                                                static_cast<double>(p[2]) * p[2]);
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<float>(p[k] * (25.0 / length));
            } else {
                p[2] = 25.0f;
            }
            // GL applies a spot cut-off only to lights with a position, so w must be 1 here.
            p[3] = 1.0f;
        }
        std::copy(light.mColor, light.mColor + 4, colours[i]);
        linear[i] = light.mLinear;
        quadratic[i] = light.mQuadratic;
    }
    return n;
}

// Replaces offset with a vector from the first light towards the origin. Its length comes from the
// volume property when there is one, else from the offset passed in: a light at (0, 0, 4) and a
// length of 2 give (0, 0, -2). Without lights the offset is left untouched.
void LightSRC_cls::GetShadeOffset(double* offset, double t) const
{
    if (mVCLight.empty())
        return;
    // Only the first light matters, where it stands at the scene time.
    Light light = mVCLight.front();
    // The interpolated position goes into the local copy, so the stored light does not change.
    // Without a point or a value the stored position is used.
    if (Parameters_cls* point = GetPPoint(0)) {
        if (const double* v = point->GetPInterpolatedValue(t, 0.0))
            std::copy(v, v + 3, light.mPos);
    }
    float pos[4];
    LightPosition(light, pos);
    // From the light towards the origin: the side that faces the light is
    // the lit one.
    const double d[3] = {-static_cast<double>(pos[0]), -static_cast<double>(pos[1]), -static_cast<double>(pos[2])};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    double scale = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
    if (DF3_cls::mspCProperty != nullptr)
        scale = DF3_cls::mspCProperty->GetShadeOffset();
    // A light at the origin has no direction, so the offset becomes zero instead of a division by
    // zero.
    for (int k = 0; k < 3; ++k)
        offset[k] = len > 0.0 ? d[k] / len * scale : 0.0;
}

// Sets up the spot of one GL light and returns true for a spot (type 1) or cylinder (type 2). GL
// transforms the spot direction and light 7's position by the model-view matrix current at this
// call, so it must be the one the positions are given in.
bool LightSRC_cls::SetGLLightOptional(unsigned int glLight, int index, const float* position, const float* colour) const
{
    (void)colour;
    const GLenum light = static_cast<GLenum>(glLight);
    GLfloat direction[4] = {0.0f, 0.0f, -1.0f, 0.0f};
    const GLfloat zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const LightParam_cls* record =
        index >= 0 && static_cast<size_t>(index) < mVCLightParam.size() ? &mVCLightParam[static_cast<size_t>(index)]
                                                                          : nullptr;
    const unsigned int type = record != nullptr ? record->mCType.mValue : 0;
    // A cut-off of 180 degrees makes GL shine in all directions, which undoes a spot set earlier
    // on the same light.
    if (record == nullptr || (type != 1 && type != 2) || position == nullptr) {
        glLightf(light, GL_SPOT_CUTOFF, 180.0f);
        glLightfv(light, GL_SPOT_DIRECTION, direction);
        glLightf(light, GL_SPOT_EXPONENT, 0.0f);
        return false;
    }
    const float* target = record->mCSpotPos.mAValue;
    // Target 0 aims at the origin, 2 at the stored point, and 3 takes the stored values as the
    // direction itself. Any other value keeps the start direction along negative z.
    switch (record->mCSpotTarget.mValue) {
    case 0:
        for (int k = 0; k < 4; ++k)
            direction[k] = -position[k];
        break;
    case 2:
        for (int k = 0; k < 3; ++k)
            direction[k] = target[k] - position[k];
        break;
    case 3:
        for (int k = 0; k < 3; ++k)
            direction[k] = target[k];
        break;
    default:
        break;
    }
    // GL takes cut-offs up to 90 degrees and exponents up to 128: a value
    // outside is refused by GL and leaves the light as it was.
    double cutoff = 0.0;
    float exponent = 0.0f;
    if (type == 1) {
        const float a = record->mCSpotAngle.mValue;
        // The angle goes to GL unchanged, and GL measures the cut-off from the axis, so it is half
        // the cone's opening. An angle of 30 gives the exponent 10500 / 900, about 11.7; a
        // narrower spot gets a larger one.
        cutoff = a;
        exponent = a != 0.0f ? 10500.0f / a / a : 0.0f;
    } else {
        const float r = record->mCBeamRadius.mValue;
        // The angle under which the radius appears from 25 units away, the distance GetLightInfo
        // gives cylinder lights, with 57.3 turning radians into degrees. A radius of 5 gives about
        // 11.5 degrees and the exponent 75. Change both distances together.
        cutoff = static_cast<double>(r) * 57.3 / 25.0;
        exponent = r != 0.0f ? 1875.0f / r / r : 0.0f;
    }
    if (cutoff >= 0.0 && cutoff <= 90.0)
        glLightf(light, GL_SPOT_CUTOFF, static_cast<GLfloat>(cutoff));
    glLightfv(light, GL_SPOT_DIRECTION, direction);
    glLightfv(light, GL_AMBIENT, zero);
    if (exponent >= 0.0f && exponent <= 128.0f)
        glLightf(light, GL_SPOT_EXPONENT, exponent);
    // Light 7 adds white ambient light at the spot's position.
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glEnable(GL_LIGHT7);
    glLightfv(GL_LIGHT7, GL_POSITION, position);
    glLightfv(GL_LIGHT7, GL_DIFFUSE, zero);
    glLightfv(GL_LIGHT7, GL_AMBIENT, white);
    glLightfv(GL_LIGHT7, GL_SPECULAR, zero);
    return true;
}

// Returns false and changes nothing without a GUI or for an index out of range. The active item is
// set before UpdateActiveOnTL is called.
bool LightSRC_cls::SelectLight(int index)
{
    if (mpCGUI == nullptr || index < 0 || index >= static_cast<int>(mpCGUI->GetItemNum()))
        return false;
    mpCGUI->mActiveItem = index;
    UpdateActiveOnTL();
    return true;
}

// The index is unsigned, so a negative number passed in turns into a huge one and is rejected by
// the range test.
void LightSRC_cls::DrawSelectedPath(GLGuides_cls* guides, double* offset, double size, unsigned int index)
{
    if (mpCGUI == nullptr || guides == nullptr || index >= mpCGUI->GetItemNum())
        return;
    glPushMatrix();
    PositionAndDirection_cls reference;
    // A copy, because the rotation below works in place and the caller's offset must stay as it
    // was.
    double moved[3] = {offset[0], offset[1], offset[2]};
    // For a child of the camera the matrix, the offset and the reference must all change to the
    // camera's frame together; otherwise the path and the offset would be in different
    // coordinates.
    if (index < mVCLightParam.size() && mVCLightParam[index].mCChildOfCamera.mValue) {
        msCParentObjPos.GLSetMatrixToThisCoordinate();
        msCParentObjPos.mCDir.RotTransformToThisCoordinate(moved);
        reference = msCParentObjPos;
    }
    mpCGUI->DrawSelectedPath(guides, moved, size, index, reference);
    glPopMatrix();
}

namespace {

// The frame of a glyph at q that faces the eye: front from the eye to q,
// up the eye's up made square to it (the eye's own axes where q is on the
// eye or straight above it).
void FacingEye(const double* q, const PositionAndDirection_cls& eye, double* front, double* up)
{
    double length = 0.0;
    for (int k = 0; k < 3; ++k) {
        // With the eye at the origin, up (0, 1, 0) and q = (0, 3, 4), front becomes (0, 0.6, 0.8).
        // Taking 0.6 of it from up leaves (0, 0.64, -0.48), which is scaled to (0, 0.8, -0.6).
        front[k] = q[k] - eye.mCPos.mPos[k];
        length += front[k] * front[k];
    }
    length = std::sqrt(length);
    double along = 0.0;
    if (length > 1e-12)
        for (int k = 0; k < 3; ++k) {
            front[k] /= length;
            along += eye.mCDir.mUp[k] * front[k];
        }
    double upLength = 0.0;
    for (int k = 0; k < 3; ++k) {
        up[k] = eye.mCDir.mUp[k] - along * front[k];
        upLength += up[k] * up[k];
    }
    upLength = std::sqrt(upLength);
    // The negated comparisons are also true for NaN, which a plain "less than" test would let
    // through.
    if (!(length > 1e-12) || !(upLength > 1e-9) || !std::isfinite(length)) {
        std::copy(eye.mCDir.mFront, eye.mCDir.mFront + 3, front);
        std::copy(eye.mCDir.mUp, eye.mCDir.mUp + 3, up);
        return;
    }
    for (int k = 0; k < 3; ++k)
        up[k] /= upLength;
}

} // namespace

// Draws the guides of each visible light in its own frame. A light without a GUI point is still
// drawn, as it has no visibility flag to hide it.
void LightSRC_cls::DrawGLPath(int kind, double size, const PositionAndDirection_cls& view)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    const size_t points = mpCGUI != nullptr ? mpCGUI->GetItemNum() : 0;
    for (size_t i = 0; i < mVCLight.size(); ++i) {
        Parameters_cls* point = i < points ? &mpCGUI->mVCParameters[i] : nullptr;
        if (point != nullptr && !point->mCVisible.mValue)
            continue;
        const Light& light = mVCLight[i];
        const LightParam_cls* record = i < mVCLightParam.size() ? &mVCLightParam[i] : nullptr;
        glPushMatrix();
        PositionAndDirection_cls eye = view;
        if (light.mbChildOfCamera) {
            // From here on the coordinates are those of the camera's frame, so the eye is
            // converted too: FacingEye compares it directly with the stored light position.
            msCParentObjPos.GLSetMatrixToThisCoordinate();
            eye = msCParentObjPos.GetPosAndDirectionInThisCoordinate(view);
        }
        if (point != nullptr)
            MultiPointInput_cls::DrawGLPath(kind, size, static_cast<int>(i));
        const double* q = light.mPos;

        // Drop lines to the ground plane (and, in the camera's frame, to
        // its origin).
        glLineStipple(1, 0xC0C0);
        glColor4f(0.5f, 0.5f, 0.1f, 1.0f);
        glEnable(GL_LINE_STIPPLE);
        glBegin(GL_LINES);
        glVertex3d(q[0], q[1], q[2]);
        glVertex3d(q[0], q[1], 0.0);
        glEnd();
        if (light.mbChildOfCamera) {
            glBegin(GL_LINE_STRIP);
            glVertex3d(q[0], q[1], 0.0);
            glVertex3d(q[0], 0.0, 0.0);
            glVertex3d(0.0, 0.0, 0.0);
            glEnd();
        }
        glDisable(GL_LINE_STIPPLE);

        // The hook may be unset, so it is tested before the call; without it the row counts as
        // inactive.
        const bool active = mpCFrameMain != nullptr && AnimationSeam_cls::mspFnIsPanelActive != nullptr &&
                            AnimationSeam_cls::mspFnIsPanelActive(mpCFrameMain, GetRowName(static_cast<int>(i)));
        if (active)
            glColor4f(1.0f, 1.0f, 0.2f, 1.0f);
        else
            glColor4f(0.7f, 0.7f, 0.1f, 1.0f);
        glEnable(GL_LINE_STIPPLE);
        // Without a record the type comes from the parallel flag: 3 gets the line to the origin
        // below, 0 gets no extra guide.
        const unsigned int type = record != nullptr ? record->mCType.mValue : (light.mbParallel ? 3u : 0u);
        if (record != nullptr && (type == 1 || type == 2))
            DrawSpotGuide(*record, q, size);
        if (type == 3) {
            glBegin(GL_LINES);
            glVertex3d(q[0], q[1], q[2]);
            glVertex3d(0.0, 0.0, 0.0);
            glEnd();
        }
        glDisable(GL_LINE_STIPPLE);

        // The light's rings face the eye (in every pass of a panoramic or
        // fish-eye view too) and carry the pick names.
        double front[3], up[3];
        FacingEye(q, eye, front, up);
        GLOBJ::SetMatrix3dv3(q, front, up);
        // Two names go on the stack, 1 and then the light's index, so a pick hit identifies the
        // light. Both must be popped before the next light, or its names would pile up on these.
        glPushName(1);
        glPushName(static_cast<GLuint>(i));
        // The star keeps the guide colour: bright while its row is active.
        glScaled(size, size, size);
        // Drawn directly: a few lines, and no list of another context can
        // stand in for it.
        GLOBJ::Object::DListDraw(5, 0);
        glPopName();
        glPopName();
        glPopMatrix();
    }
    glPopAttrib();
}

// Expects q and the target in the frame of the current matrix, which the caller has already set
// up. Targets other than 2 are drawn towards the origin.
void LightSRC_cls::DrawSpotGuide(const LightParam_cls& record, const double* q, double size)
{
    // The line to the target, then the cone (spot) or the beam (cylinder)
    // along it.
    double target[3] = {0.0, 0.0, 0.0};
    if (record.mCSpotTarget.mValue == 2)
        for (int k = 0; k < 3; ++k)
            target[k] = record.mCSpotPos.mAValue[k];
    glBegin(GL_LINES);
    glVertex3dv(q);
    glVertex3dv(target);
    glEnd();
    Direction_cls frame;
    const double front[3] = {target[0] - q[0], target[1] - q[1], target[2] - q[2]};
    // Copied out first, because Setv writes to the same frame this vector is taken from.
    const double up[3] = {frame.mUp[0], frame.mUp[1], frame.mUp[2]};
    frame.Setv(front, up);
    // A target equal to q gives a front of length zero, so the frame is checked before it is
    // normalized.
    frame.RejectInvalidDirection();
    frame.NormalizeAndOrthogonalize();
    glPushMatrix();
    GLOBJ::SetMatrix3dv3(q, frame.mFront, frame.mUp);
    if (record.mCType.mValue == 1) {
        glScaled(10.0 * size, 10.0 * size, 10.0 * size);
        // Degrees to radians: 6.283 * 0.5 / 180 is pi / 180, so 30 becomes about 0.524 with sine
        // 0.5 and cosine 0.866. The angle is measured from the axis, like the GL cut-off.
        const double a = record.mCSpotAngle.mValue / 180.0 * 6.283 * 0.5;
        const double sa = std::sin(a), ca = std::cos(a);
        float t = 0.0f;
        // Each strip runs along the cone's side from a tenth of its length to the rim, then along
        // the rim to the next step. Twenty steps of 0.31415 make a full turn; the last one
        // overlaps the first and closes the circle.
        for (int n = 0; n < 21; ++n) {
            const float next = t + 0.31415f;
            glBegin(GL_LINE_STRIP);
            glVertex3d(0.1 * sa * std::cos(t), 0.1 * sa * std::sin(t), -0.1 * ca);
            glVertex3d(sa * std::cos(t), sa * std::sin(t), -ca);
            glVertex3d(sa * std::cos(next), sa * std::sin(next), -ca);
            glEnd();
            t = next;
        }
    } else {
        // The radius is in scene units and not scaled by size, so the beam is drawn at its real
        // width, with lines one unit long.
        const double r = record.mCBeamRadius.mValue;
        float t = 0.0f;
        glBegin(GL_LINES);
        for (int n = 0; n < 21; ++n) {
            glVertex3d(r * std::cos(t), r * std::sin(t), 0.0);
            glVertex3d(r * std::cos(t), r * std::sin(t), -1.0);
            t += 0.31415f;
        }
        glEnd();
    }
    glPopMatrix();
}
