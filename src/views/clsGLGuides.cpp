/*
 * Draws a three-part line manipulator at a point, with each axis in its own colour and under its
 * own selection sub-name, so that a pick tells which axis was hit. The matrix and name stacks are
 * left as they were found.
 */
#include "views/clsGLGuides.h"
#include "views/clsGLOBJ.h"

#include <cmath>

#include <GL/gl.h>

#include "animation/clsPositionAndDirection.h"
#include "base/clsMyVector.h"

namespace {

void Arrow(int axis)
{
    double tip[3] = {0.0, 0.0, 0.0};
    tip[axis] = 1.0;
    double wing[3] = {0.0, 0.0, 0.0};
    // A single barb, turned towards the next axis: for axis 0 the tip is (1, 0, 0) and the barb
    // ends at (0.8, 0.1, 0).
    wing[axis] = 0.8;
    wing[(axis + 1) % 3] = 0.1;
    glBegin(GL_LINES);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3dv(tip);
    glVertex3dv(tip);
    glVertex3dv(wing);
    glEnd();
}

void Ring(int axis) { GLOBJ::DrawCircle(axis, 32); }

} // namespace

void GLGuides_cls::DrawGuide(const double* pos, double size, int name, const double* scale,
                             const PositionAndDirection_cls& pose, int mode, const double* /*extra*/)
{
    static const float kAxisColor[3][4] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f},
                                           {0.2f, 0.2f, 1.0f, 1.0f}};
    const double s = 0.05 * size;
    glPushMatrix();
    glTranslated(pos[0], pos[1], pos[2]);
    // The pose's frame: local x along side, y along up, z against front.
    const Direction_cls& d = pose.mCDir;
    const double m[16] = {d.mSide[0],   d.mSide[1],   d.mSide[2],   0.0, d.mUp[0], d.mUp[1], d.mUp[2], 0.0,
                          -d.mFront[0], -d.mFront[1], -d.mFront[2], 0.0, 0.0,      0.0,      0.0,      1.0};
    glMultMatrixd(m);
    glScaled(s, s, s);
    // GL applies the last transform first, so this stretches along the pose's own axes, before the
    // turn and the move to pos.
    if (scale != nullptr)
        glScaled(scale[0], scale[1], scale[2]);
    glPushName(static_cast<GLuint>(name));
    for (int axis = 0; axis < 3; ++axis) {
        glColor4fv(kAxisColor[axis]);
        glPushName(static_cast<GLuint>(axis + 1));
        if (mode == 2)
            Ring(axis);
        else
            Arrow(axis);
        glPopName();
    }
    glPopName();
    glPopMatrix();
}
