/*
 * Draws arrow, ring and box manipulators and reads back which part of them was picked. Drawing
 * nests two names, the guide and its part, and GetObjectFromList returns them as a pair. A pick
 * starts with InitializeProjection, goes on with the caller's projection and drawing, and ends
 * with GetSelection, which undoes the projection push. Arrow directions set through SetArrowDir
 * persist between calls, so they have to be set before DrawGuide whenever another user may have
 * changed them.
 */
#include "animation/clsGLGuides.h"

#include <cmath>

#include <GL/gl.h>
#include <GL/glu.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsPositionAndDirection.h"
#include "gldraw/clsGLOBJ.h"

// Row i holds the two unit vectors that span ring i: row 0 gives y and z, a ring about x; row 1
// gives z and x, about y; row 2 gives x and y, about z.
const int GLGuides_cls::msTableU[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
const int GLGuides_cls::msTableV[3][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};

GLGuides_cls::GLGuides_cls(int handleCount) : mHandleNum(handleCount) {}

void GLGuides_cls::SetArrowDir(double x, double y, double z)
{
    mArrowDir[0] = x;
    mArrowDir[1] = y;
    mArrowDir[2] = z;
}

void GLGuides_cls::DrawArrow(double length, int style)
{
    // Zero length draws nothing, which is how a zero component of mArrowDir hides an arrow.
    if (length == 0.0)
        return;
    if (style == 0) {
        // The head reaches 0.6 back towards the origin on either side: length 2 puts its base at
        // 1.4, length -2 at -1.4.
        const double b = length < 0.0 ? length + 0.6 : length - 0.6;
        // The first rim point is repeated at the end to close the fan.
        static const double kRim[9][2] = {{0, -0.1},     {-0.0707, -0.0707}, {-0.1, 0}, {-0.0707, 0.0707}, {0, 0.1},
                                          {0.0707, 0.0707}, {0.1, 0},        {0.0707, -0.0707}, {0, -0.1}};
        glBegin(GL_TRIANGLE_FAN);
        glVertex3d(length, 0.0, 0.0);
        for (const auto& p : kRim)
            glVertex3d(b, p[0], p[1]);
        glEnd();
    } else if (style == 1) {
        const double x0 = length - 0.2, x1 = length + 0.2, h = 0.2;
        glBegin(GL_QUAD_STRIP);
        for (const auto& p : {std::array<double, 2>{-h, -h}, {h, -h}, {h, h}, {-h, h}, {-h, -h}}) {
            glVertex3d(x0, p[0], p[1]);
            glVertex3d(x1, p[0], p[1]);
        }
        glEnd();
        glBegin(GL_QUADS);
        for (double z : {h, -h}) {
            glVertex3d(x0, -h, z);
            glVertex3d(x1, -h, z);
            glVertex3d(x1, h, z);
            glVertex3d(x0, h, z);
        }
        glEnd();
    }
    glBegin(GL_LINES);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(length, 0.0, 0.0);
    glEnd();
}

void GLGuides_cls::DrawRing(double radius, int index)
{
    // Guards the table rows, which exist for 0 to 2.
    if (index < 0 || index > 2)
        return;
    const int* u = msTableU[index];
    const int* v = msTableV[index];
    glBegin(GL_LINE_LOOP);
    // 24 points 15 degrees apart; the last lies at 345 degrees and GL_LINE_LOOP joins it to the
    // first.
    for (int i = 0; i < 24; ++i) {
        const float t = static_cast<float>(i * 15.0 * 3.14159 / 180.0);
        const float c = static_cast<float>(radius) * std::cos(t);
        const float s = static_cast<float>(radius) * std::sin(t);
        glVertex3f(u[0] * c + v[0] * s, u[1] * c + v[1] * s, u[2] * c + v[2] * s);
    }
    glEnd();
}

void GLGuides_cls::DrawAxisAndCalcDirection(double x1, double y1, double z1, double x2, double y2, double z2)
{
    glBegin(GL_LINES);
    glVertex3d(x1, y1, z1);
    glVertex3d(x2, y2, z2);
    glEnd();
    GLdouble model[16], proj[16];
    GLint viewport[4];
    // The matrices are read at this point, so the caller must have the ring's rotation on the
    // modelview stack already.
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx, wy, wz1 = 0.0, wz2 = 0.0;
    gluProject(x1, y1, z1, model, proj, viewport, &wx, &wy, &wz1);
    gluProject(x2, y2, z2, model, proj, viewport, &wx, &wy, &wz2);
    // With the usual depth range a larger window z is farther away, so true means the second end
    // points towards the viewer. The depths start at 0, which gives false if both projections
    // fail.
    mbAxisFacing = wz1 > wz2;
}

namespace {

void ScaleGuide(double size, const double* scale)
{
    // Size 2 gives a factor of 0.1, so an arrow of length 2 comes out 0.2 long in the surrounding
    // coordinates.
    const double s = 0.05 * size;
    if (scale != nullptr)
        glScaled(s * scale[0], s * scale[1], s * scale[2]);
    else
        glScaled(s, s, s);
}

} // namespace

void GLGuides_cls::DrawGuide(const double* pos, double size, int name, const double* scale,
                             const PositionAndDirection_cls& pose, int style, const double* angles)
{
    if (style == 2) {
        DrawGuideRotation(pos, size, name, scale, pose, angles);
        return;
    }
    glPushMatrix();
    glTranslated(pos[0], pos[1], pos[2]);
    // The scale goes on before the frame's rotation, so its three factors act along the
    // surrounding axes and not along the turned arrows.
    ScaleGuide(size, scale);
    GLOBJ::SetMatrix3dv3Inv(pose.mCPos.mPos, pose.mCDir.mFront, pose.mCDir.mUp);
    glPushName(static_cast<GLuint>(name));
    // The second name is the part: 1 for x, replaced by 2 for y and 3 for z through glLoadName.
    glPushName(1);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    DrawArrow(2.0 * mArrowDir[0], style);
    glLoadName(2);
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    // DrawArrow works along x, so the frame is turned to bring x onto y and turned back
    // afterwards. The z arrow does the same with -90 degrees about y.
    glRotated(90.0, 0.0, 0.0, 1.0);
    DrawArrow(2.0 * mArrowDir[1], style);
    glRotated(-90.0, 0.0, 0.0, 1.0);
    glLoadName(3);
    glColor4f(0.2f, 0.2f, 1.0f, 1.0f);
    glRotated(-90.0, 0.0, 1.0, 0.0);
    DrawArrow(2.0 * mArrowDir[2], style);
    glRotated(90.0, 0.0, 1.0, 0.0);
    glPopName();
    glPopName();
    glPopMatrix();
}

void GLGuides_cls::DrawGuideRotation(const double* pos, double size, int name, const double* scale,
                                     const PositionAndDirection_cls& pose, const double* angles)
{
    static const double kNoAngles[3] = {0.0, 0.0, 0.0};
    if (angles == nullptr)
        angles = kNoAngles;
    // Without the views: their mode at start.
    const int moving = AnimationSeam_cls::mspFnMoveMode != nullptr ? AnimationSeam_cls::mspFnMoveMode() : 4;
    glPushMatrix();
    glTranslated(pos[0], pos[1], pos[2]);
    ScaleGuide(size, scale);
    GLOBJ::SetMatrix3dv3(pose.mCPos.mPos, pose.mCDir.mFront, pose.mCDir.mUp);
    glPushName(static_cast<GLuint>(name));
    glLineWidth(2.0f);

    // One ring: highlighted with its axis while it is being dragged.
    auto ring = [&](int number, const float* bright, const float* dim, const double* axisEnd, int plane,
                    double radius, const double* spoke) {
        if (moving == number - 1) {
            glColor4fv(bright);
            // Drawn before the ring's own name is pushed, so a hit on the axis carries the guide's
            // name alone and reads as part 0. It also needs this ring's rotation in place to find
            // the facing direction.
            DrawAxisAndCalcDirection(-axisEnd[0], -axisEnd[1], -axisEnd[2], axisEnd[0], axisEnd[1], axisEnd[2]);
            glLineWidth(3.0f);
        } else {
            glColor4fv(dim);
            glLineWidth(2.0f);
        }
        glPushName(static_cast<GLuint>(number));
        DrawRing(radius, plane);
        if (spoke != nullptr) {
            glBegin(GL_LINES);
            glVertex3d(0.0, 0.0, 0.0);
            // The spoke turns with the ring and so makes its current angle visible.
            glVertex3dv(spoke);
            glEnd();
        }
        glPopName();
    };
    static const float kRed[4] = {1.0f, 0.2f, 0.2f, 1.0f}, kRedDim[4] = {0.7f, 0.1f, 0.1f, 1.0f};
    static const float kGreen[4] = {0.2f, 1.0f, 0.2f, 1.0f}, kGreenDim[4] = {0.1f, 0.7f, 0.1f, 1.0f};
    static const float kBlue[4] = {0.3f, 0.3f, 1.0f, 1.0f}, kBlueDim[4] = {0.1f, 0.1f, 0.8f, 1.0f};
    static const double kZ[3] = {0, 0, 6}, kX[3] = {6, 0, 0}, kY[3] = {0, 6, 0};
    static const double kSpoke1[3] = {0, 1.8, 0}, kSpoke2[3] = {0, 0, 1.5}, kSpoke3[3] = {1.2, 0, 0};
    if (mHandleNum >= 1) {
        // The rotations accumulate: ring 2 is carried along by angles[0], and ring 3 by angles[0]
        // and angles[1]. Changing the order of these blocks changes the meaning of the angles.
        glRotated(angles[0], 0.0, 0.0, 1.0);
        ring(1, kRed, kRedDim, kZ, 2, 1.8, kSpoke1);
    }
    if (mHandleNum >= 2) {
        glRotated(angles[1], 1.0, 0.0, 0.0);
        ring(2, kGreen, kGreenDim, kX, 0, 1.5, kSpoke2);
    }
    if (mHandleNum >= 3) {
        glRotated(angles[2], 0.0, 1.0, 0.0);
        ring(3, kBlue, kBlueDim, kY, 1, 1.0, kSpoke3);
    }
    // The fourth ring adds no rotation; it sits in the frame left by the third, about its z axis,
    // and has no spoke.
    if (mHandleNum >= 4)
        ring(4, kRed, kRedDim, kZ, 2, 0.9, nullptr);
    glPopName();
    glLineWidth(1.0f);
    glPopMatrix();
}

void GLGuides_cls::DrawGuideArrowBox(double* box, double size, double* scale, bool clamp)
{
    double inverse[3];
    for (int k = 0; k < 3; ++k) {
        // A zero scale has no inverse, so 0.1 is written back into the caller's array and its
        // inverse 10 is used.
        if (scale[k] == 0.0) {
            scale[k] = 0.1;
            inverse[k] = 10.0;
        } else {
            // The inverse undoes a scale the caller has put on the matrix, keeping the arrows
            // evenly sized: a scale of 4 gives 0.25.
            inverse[k] = 1.0 / scale[k];
        }
    }
    if (clamp) {
        // Limits the corners to 0 to 1 in the caller's own array, so the change outlasts the
        // drawing. Elements 0 to 2 are the minimum corner, 3 to 5 the maximum.
        for (int k = 0; k < 6; ++k)
            box[k] = box[k] < 0.0 ? 0.0 : (box[k] > 1.0 ? 1.0 : box[k]);
    }
    GLOBJ::DrawWireBoxMinMax(box, box + 3);
    const double c[3] = {(box[0] + box[3]) / 2.0, (box[1] + box[4]) / 2.0, (box[2] + box[5]) / 2.0};
    const PositionAndDirection_cls identity;
    SetArrowDir(1.0, 1.0, 1.0);
    DrawGuide(c, 0.4 * size, 1, inverse, identity, 0, nullptr);
    struct Face {
        double pos[3];
        double dir[3];
    };
    const Face faces[6] = {
        {{box[0], c[1], c[2]}, {-1, 0, 0}}, {{box[3], c[1], c[2]}, {1, 0, 0}},
        {{c[0], box[1], c[2]}, {0, -1, 0}}, {{c[0], box[4], c[2]}, {0, 1, 0}},
        {{c[0], c[1], box[2]}, {0, 0, -1}}, {{c[0], c[1], box[5]}, {0, 0, 1}},
    };
    // The faces take names 2 to 7 after the centre's 1. A direction has one non-zero component, so
    // one arrow appears: face 3 (+y) draws the y arrow, and a hit on it reads {5, 2}.
    for (int i = 0; i < 6; ++i) {
        SetArrowDir(faces[i].dir[0], faces[i].dir[1], faces[i].dir[2]);
        DrawGuide(faces[i].pos, 0.25 * size, i + 2, inverse, identity, 0, nullptr);
    }
}

void GLGuides_cls::InitializeProjection()
{
    // The buffer has to be registered before GL_SELECT mode is entered, or OpenGL rejects the mode
    // change.
    glSelectBuffer(kSelectBufferSize, mSelectBuffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // Leaves the projection matrix current and at identity, ready for the caller to multiply in
    // its picking volume and projection.
    glLoadIdentity();
}

std::array<int, 2> GLGuides_cls::GetSelection()
{
    const std::array<int, 2> result = GetObjectFromList();
    // Matches the push in InitializeProjection; the modelview matrix is current afterwards.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return result;
}

std::array<int, 2> GLGuides_cls::GetObjectFromList()
{
    // Leaving selection mode returns the number of hit records, or a negative number when the
    // buffer overflowed; that case gives {0, 0} below.
    mHitNum = glRenderMode(GL_RENDER);
    std::array<int, 2> result = {0, 0};
    if (mHitNum <= 0)
        return result;
    int at = 0;
    for (int hit = 0; hit < mHitNum; ++hit) {
        if (at + 3 > kSelectBufferSize)
            break;
        // A record is the name count, two depth values and then the names. With names 1 and 3 it
        // takes five entries, so the next record starts at at + 5.
        const int count = static_cast<int>(mSelectBuffer[at]);
        const int names = at + 3;
        if (count < 0 || names + count > kSelectBufferSize)
            break;
        const int first = count >= 1 ? static_cast<int>(mSelectBuffer[names]) : 0;
        // Hits whose first name is outside 1 to 7 are skipped. A later match replaces an earlier
        // one without comparing depths, so the last matching record decides. The second name is
        // read just when there are exactly two, otherwise the part is 0.
        if (first >= 1 && first <= 7)
            result = {first, count == 2 ? static_cast<int>(mSelectBuffer[names + 1]) : 0};
        at = names + count;
    }
    return result;
}
