/*
 * Draws with fixed-function OpenGL the shapes and editing guides of a posed object, so a GL
 * context must be current. The guide path starts at DrawGLGuideOfPose, which tries a selected key
 * first and otherwise falls back to the pose's own wire frame and manipulator. The wire frame
 * applies the pose through SetGLMatrix and then draws a unit shape centred on the origin. Poses
 * are arrays of position 0-2, size 3-5 and angles 6-9 in degrees; a null pose draws nothing.
 */
#include "primitives/clsPovObjectCommon.h"

#include <cmath>

#include <GL/gl.h>

#include "animation/clsParameters.h"
#include "animation/clsPositionAndDirection.h"
#include "animation/clsGLGuides.h"
#include "gldraw/clsGLOBJ.h"

namespace {

constexpr double kDegree = 3.14159 / 180.0;

} // namespace

// GL applies the last call to a vertex first: it is sized, turned about z (value 9), y (8), x (7)
// and z again (6), then moved. Reordering the calls changes what every stored pose means. It
// multiplies the current matrix without saving it, so callers push and pop around it.
void PovObjectCommon_cls::SetGLMatrix(const double* values, const double* rotationOffsets)
{
    if (values == nullptr)
        return;
    const double zero[4] = {0.0, 0.0, 0.0, 0.0};
    const double* r = rotationOffsets != nullptr ? rotationOffsets : zero;
    glTranslated(values[0], values[1], values[2]);
    glRotated(values[6] + r[0], 0.0, 0.0, 1.0);
    glRotated(values[7] + r[1], 1.0, 0.0, 0.0);
    glRotated(values[8] + r[2], 0.0, 1.0, 0.0);
    glRotated(values[9] + r[3], 0.0, 0.0, 1.0);
    glScaled(values[3], values[4], values[5]);
}

void PovObjectCommon_cls::DrawBox()
{
    // Per face the four corners, counter-clockwise seen from outside.
    static const float kFaces[6][4][3] = {
        {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}},
        {{0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}},
        {{-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}},
        {{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}},
        {{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}},
        {{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}},
    };
    static const float kNormals[6][3] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    // Normals pass through the current matrix too, so a scaled pose would change their length and
    // with it the lighting; GL rescales them to unit length here.
    glEnable(GL_NORMALIZE);
    glBegin(GL_QUADS);
    for (int f = 0; f < 6; ++f) {
        glNormal3fv(kNormals[f]);
        for (int v = 0; v < 4; ++v)
            glVertex3fv(kFaces[f][v]);
    }
    glEnd();
    glDisable(GL_NORMALIZE);
}

void PovObjectCommon_cls::DrawWireframePlane()
{
    glBegin(GL_LINES);
    // The odd steps from -13 to 13 give 14 lines each way, two units apart, with none through the
    // origin.
    for (int c = -13; c <= 13; c += 2) {
        glVertex3d(-13.0, c, 0.0);
        glVertex3d(13.0, c, 0.0);
        glVertex3d(c, -13.0, 0.0);
        glVertex3d(c, 13.0, 0.0);
    }
    glEnd();
}

void PovObjectCommon_cls::DrawWireframeSphere()
{
    // Beyond 90 degrees the cosine is negative, so a ring falls on an earlier one: 100 gives the
    // height and radius of 80, started from the opposite side.
    for (int lat = -160; lat <= 160; lat += 20) {
        const double r = 0.5 * std::cos(lat * kDegree);
        const double z = 0.5 * std::sin(lat * kDegree);
        glBegin(GL_LINE_LOOP);
        for (int lon = 0; lon < 360; lon += 20)
            glVertex3d(r * std::cos(lon * kDegree), r * std::sin(lon * kDegree), z);
        glEnd();
    }
    for (int lon = 0; lon < 360; lon += 20) {
        glBegin(GL_LINE_STRIP);
        for (int lat = -180; lat <= 180; lat += 20) {
            const double r = 0.5 * std::cos(lat * kDegree);
            glVertex3d(r * std::cos(lon * kDegree), r * std::sin(lon * kDegree), 0.5 * std::sin(lat * kDegree));
        }
        glEnd();
    }
}

void PovObjectCommon_cls::DrawWireframeCone(float top)
{
    glPushMatrix();
    glScaled(0.5, 0.5, 0.5);
    glBegin(GL_LINE_LOOP);
    for (int a = 0; a < 360; a += 15)
        glVertex3d(std::cos(a * kDegree), std::sin(a * kDegree), -1.0);
    glEnd();
    if (top != 0.0f) {
        glBegin(GL_LINE_LOOP);
        for (int a = 0; a < 360; a += 15)
            glVertex3d(top * std::cos(a * kDegree), top * std::sin(a * kDegree), 1.0);
        glEnd();
    }
    glBegin(GL_LINES);
    for (int a = 0; a < 360; a += 30) {
        glVertex3d(std::cos(a * kDegree), std::sin(a * kDegree), -1.0);
        glVertex3d(top * std::cos(a * kDegree), top * std::sin(a * kDegree), 1.0);
    }
    glEnd();
    glPopMatrix();
}

void PovObjectCommon_cls::DrawWireframeArrow(float s)
{
    glPushMatrix();
    glTranslated(0.0, 0.0, (2.0 - s) * 0.3 - 0.6);
    glScaled(0.1, 0.1, (2.0 - s) * 0.3);
    glScaled(2.0, 2.0, 2.0);
    DrawWireframeCone(1.0f);
    glPopMatrix();
    // The head: the base loop and the lines to the apex.
    glPushMatrix();
    glTranslated(0.0, 0.0, 0.6 - 0.3 * s);
    glScaled(0.25, 0.25, 0.3 * s);
    glScaled(2.0, 2.0, 2.0);
    DrawWireframeCone(0.0f);
    glPopMatrix();
}

void PovObjectCommon_cls::DrawWireframeBox()
{
    for (double z : {-0.5, 0.5}) {
        glBegin(GL_LINE_STRIP);
        glVertex3d(-0.5, -0.5, z);
        glVertex3d(0.5, -0.5, z);
        glVertex3d(0.5, 0.5, z);
        glVertex3d(-0.5, 0.5, z);
        glVertex3d(-0.5, -0.5, z);
        glEnd();
    }
    glBegin(GL_LINES);
    for (double x : {-0.5, 0.5})
        for (double y : {-0.5, 0.5}) {
            glVertex3d(x, y, -0.5);
            glVertex3d(x, y, 0.5);
        }
    glEnd();
}

void PovObjectCommon_cls::DrawWireframe(const double* scale, const double* rotation, const double* values, int shape,
                                        float shapeParam)
{
    if (values == nullptr)
        return;
    // Shapes without a case of their own, box and mesh among them, fall to the wired box.
    const auto wire = [shape, shapeParam]() {
        switch (shape) {
        case 0: DrawWireframePlane(); break;
        case 2: DrawWireframeSphere(); break;
        case 3: DrawWireframeCone(shapeParam); break;
        case 4: DrawWireframeArrow(shapeParam); break;
        // A text shows the frames of its items instead.
        case 5: break;
        default: DrawWireframeBox(); break;
        }
    };
    glPushMatrix();
    SetGLMatrix(values, rotation);
    glColor4d(0.5, 1.0, 0.5, 1.0);
    wire();
    glColor4d(1.0, 1.0, 0.5, 1.0);
    // Only the second, yellow pass takes the scale, so the green one keeps showing the pose's
    // stored size; the rotation offsets turn both.
    if (scale != nullptr)
        glScaled(scale[0], scale[1], scale[2]);
    wire();
    glPopMatrix();
}

void PovObjectCommon_cls::DrawGLGuideCommon(GLGuides_cls* guides, const double* offset, double size, int mode,
                                            const double* scale, const double* rotation, const double* values,
                                            int shape, float shapeParam, bool hideWire)
{
    if (values == nullptr)
        return;
    if (!hideWire)
        DrawWireframe(scale, rotation, values, shape, shapeParam);
    if (guides == nullptr)
        return;
    guides->SetArrowDir(1.0, 1.0, 1.0);
    double pos[3];
    for (int a = 0; a < 3; ++a)
        pos[a] = values[a] + (offset != nullptr ? offset[a] : 0.0);
    double angles[4];
    for (int i = 0; i < 4; ++i)
        angles[i] = values[6 + i] + (rotation != nullptr ? rotation[i] : 0.0);
    // The manipulator gets summed position and angles as arguments, because the wire frame's
    // matrix has already been popped.
    guides->DrawGuide(pos, 2.0 * size, 1, nullptr, PositionAndDirection_cls(), mode, angles);
}

// Returns true only when a selected key was drawn in place of the pose's guide; false covers both
// the fallback and a null pose. The push and pop keep matrix changes of either branch from the
// caller.
bool PovObjectCommon_cls::DrawGLGuideOfPose(GLGuides_cls* guides, Parameters_cls* pose, const double* offset,
                                            double size, int mode, const double* scale, const double* rotation,
                                            const double* values, int shape, float shapeParam, bool hideWire)
{
    if (pose == nullptr || values == nullptr)
        return false;
    glPushMatrix();
    const bool keyDrawn =
        guides != nullptr && DrawSelectedKey(guides, pose, nullptr, nullptr, offset, size, 0, mode, rotation);
    if (!keyDrawn)
        DrawGLGuideCommon(guides, offset, size, mode, scale, rotation, values, shape, shapeParam, hideWire);
    glPopMatrix();
    return keyDrawn;
}

void PovObjectCommon_cls::SetGLKeyMatrix(Parameters_cls* path, int key, const double* offset)
{
    if (path == nullptr || key < 0 || static_cast<unsigned int>(key) >= path->GetKeyNumber())
        return;
    const double* k = path->GetPKeyFrameValue(static_cast<unsigned int>(key));
    if (k == nullptr)
        return;
    double pos[3];
    for (int a = 0; a < 3; ++a)
        pos[a] = k[a] + (offset != nullptr ? offset[a] : 0.0);
    // Fixed directions are used, so the key's angles and size have no effect on the matrix.
    const double front[3] = {0.0, 0.0, -1.0};
    const double up[3] = {0.0, 1.0, 0.0};
    GLOBJ::SetMatrix3dv3(pos, front, up);
}

// Leaves depth writes off, so opaque drawing or a depth clear that follows must first turn the
// mask on again. GL_BLEND here is the texture environment mode and does not enable blending.
void PovObjectCommon_cls::EndGLDrawing()
{
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    glBindTexture(GL_TEXTURE_1D, 0);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
}
