/*
 * Turns a window size, a projection kind and a camera pose into fixed-function GL state.
 * SetViewportOnGL resets the projection matrix that SetPerspectiveOnGL then multiplies, so it goes
 * first, with any pick matrix between them. SetModelOrProjectionViewOnGL instead loads its own
 * matrix from identity.
 */
#include "animation/clsGLPerspective.h"

#include <cmath>

#include <GL/gl.h>
#include <GL/glu.h>

#include "animation/clsPositionAndDirection.h"
#include "gldraw/clsGLOBJ.h"

const double GLPerspective_cls::sDefaultCameraPos[7][3] = {
    {-1.12, -0.8, 0.56}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
// The last two views look along z, so their up vector is y; z would be parallel to the line of
// sight.
const double GLPerspective_cls::sDefaultCameraTop[7][3] = {
    {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}};

GLPerspective_cls::GLPerspective_cls(int width, int height, double angle, double nearClip, double farClip)
    : mAngle(angle), mNear(nearClip), mFar(farClip), mWidth(width), mHeight(height)
{
}

double GLPerspective_cls::GetAspectRatio() const
{
    return static_cast<double>(mWidth) / static_cast<double>(mHeight > 0 ? mHeight : 1);
}

void GLPerspective_cls::SetWindowSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
}

void GLPerspective_cls::SetViewportOnGL()
{
    glViewport(0, 0, mWidth, mHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
}

double GLPerspective_cls::OrthoHalfHeight(const PositionAndDirection_cls& pose)
{
    const float h = static_cast<float>(pose.GetDistanceToAnc() / 2.0);
    // The negated comparison also catches NaN. A distance of 3 gives 1.5; a distance of 0 gives
    // kMinOrthoHalfHeight.
    if (!(h >= kMinOrthoHalfHeight) || !std::isfinite(h))
        return kMinOrthoHalfHeight;
    return h;
}

void GLPerspective_cls::SetPerspectiveOnGL(const PositionAndDirection_cls* pose)
{
    const double aspect = GetAspectRatio();
    // Without a pose there is no distance to size an orthographic view, so perspective is used
    // whatever the flag says.
    if (mbPerspective || pose == nullptr) {
        gluPerspective(mAngle, aspect, mNear, mFar);
        return;
    }
    const double h = OrthoHalfHeight(*pose);
    glOrtho(-h * aspect, h * aspect, -h, h, -100.0, 100.0);
}

void GLPerspective_cls::SetModelOrProjectionViewOnGL(const PositionAndDirection_cls* pose, unsigned int matrixMode)
{
    glMatrixMode(matrixMode);
    glLoadIdentity();
    if (pose == nullptr)
        return;
    const Direction_cls& d = pose->mCDir;
    // Column-major: the rows of the rotation are side, up and -front.
    const double m[16] = {d.mSide[0], d.mUp[0], -d.mFront[0], 0.0, d.mSide[1], d.mUp[1], -d.mFront[1], 0.0,
                          d.mSide[2], d.mUp[2], -d.mFront[2], 0.0, 0.0,        0.0,      0.0,          1.0};
    // GL applies the last multiplied matrix first: points are moved by -position, then rotated.
    glMultMatrixd(m);
    glTranslated(-pose->mCPos.mPos[0], -pose->mCPos.mPos[1], -pose->mCPos.mPos[2]);
}

void GLPerspective_cls::Push2DMatrix(int width, int height)
{
    glViewport(0, 0, width, height);
    GLOBJ::Raster2D::Push2DMatrix(width, height);
}

void GLPerspective_cls::Pop2DMatrix() { GLOBJ::Raster2D::Pop2DMatrix(); }
