// Composition of the four pass pictures into one fish-eye or panoramic
// image. The constants 1.5708, 3.1415, 3.14159, 3.1416 and 45.1 stand as
// they are: the composed pictures of existing projects and films were made
// with them.
#include "preview/clsFBO.h"

#include <cmath>

#include <GL/gl.h>

#include "animation/clsPositionAndDirection.h"
#include "animation/clsGLPerspective.h"

namespace {

const double kSqrt2 = std::sqrt(2.0);

// Name 0 is never a list, and glIsList answers for the current context, so names made in another
// context that shares nothing with this one count as dead.
bool ListsAlive(const unsigned int* lists)
{
    for (int i = 0; i < 4; ++i) {
        if (lists[i] == 0 || glIsList(lists[i]) == GL_FALSE)
            return false;
    }
    return true;
}

// The first entry stands for all four, as the names are made together. The new names hold empty
// lists until the caller compiles them.
void RenewLists(unsigned int* lists)
{
    if (lists[0] != 0) {
        for (int i = 0; i < 4; ++i)
            glDeleteLists(lists[i], 1);
    }
    for (int i = 0; i < 4; ++i)
        lists[i] = glGenLists(1);
}

// Filters belong to the texture object bound at the time of the call, and either filter can be
// passed, not just the linear one.
void SetLinearFilter(GLint filter)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Writes 1 into the stencil where the shape drawn by `shape` lies, then
// lets only those pixels through.
template <typename Shape>
void StencilMask(Shape shape)
{
    // The stencil test must already be enabled, or nothing is written, and the stencil must start
    // at 0. All three operations replace, so the shape is marked even where the depth test fails.
    // The caller sets the GL_EQUAL test afterwards.
    glStencilFunc(GL_ALWAYS, 1, ~0u);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    shape();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // From here on drawing leaves the mask as it is, so every picture is tested against the same
    // shape.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

} // namespace

// The pictures are four faces of a cube with half edge 1, turned 45 degrees about the y axis; z is
// the viewing axis. Faces 0 and 1 meet at x = 0, z = sqrt 2, and 2 and 3 are the top and bottom.
// Neighbours give equal directions on a shared edge: face 0 at v = 1 equals face 2 at v = 0. The
// result is not normalised.
void FBO_cls::FishEyeDirection(int buffer, double u, double v, double* dir)
{
    switch (buffer) {
    case 0:
        dir[0] = (u - 1.0) * kSqrt2;
        dir[1] = 2.0 * v - 1.0;
        dir[2] = u * kSqrt2;
        break;
    case 1:
        dir[0] = u * kSqrt2;
        dir[1] = 2.0 * v - 1.0;
        dir[2] = (1.0 - u) * kSqrt2;
        break;
    case 2:
        dir[0] = (u + v - 1.0) * kSqrt2;
        dir[1] = 1.0;
        dir[2] = (u - v) * kSqrt2;
        break;
    default:
        dir[0] = (u + v - 1.0) * kSqrt2;
        dir[1] = -1.0;
        dir[2] = (v - u) * kSqrt2;
        break;
    }
}

void FBO_cls::FishEyeProject(const double* dir, double angle, double* xy)
{
    const double len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    const double phi = std::atan2(dir[1], dir[0]);
    const double e = len > 0.0 ? std::asin(dir[2] / len) : 0.0;
    // Distance from the centre grows evenly with the angle off the z axis, as a share of the view
    // angle. At 180 degrees, direction (1, 0, 0) has e = 0 and lands at about 0.5, the rim of the
    // circle mask.
    const double rho = (1.5708 - e) / 3.1415 * 180.0 / angle;
    xy[0] = rho * std::cos(phi);
    xy[1] = rho * std::sin(phi);
}

// Adds one pair of vertices to a strip the caller has opened, so it must run between glBegin and
// glEnd. The vb point goes first, and each strip has to keep that order.
void FBO_cls::DrawDomeTexSegment(float u, float va, float vb, const double* pb, const double* pa, double angle)
{
    double xy[2];
    FishEyeProject(pb, angle, xy);
    glTexCoord2f(u, vb);
    glVertex3d(xy[0], xy[1], 0.0);
    FishEyeProject(pa, angle, xy);
    glTexCoord2f(u, va);
    glVertex3d(xy[0], xy[1], 0.0);
}

void FBO_cls::MakeCirclePatternOnStencil()
{
    StencilMask([] {
        glBegin(GL_TRIANGLE_FAN);
        glVertex3d(0.0, 0.0, 0.0);
        // Runs to 72 inclusive to repeat the first rim point and close the fan.
        for (int i = 0; i <= 72; ++i) {
            const double t = i / 72.0 * 2.0 * 3.1416;
            glVertex3d(0.5 * std::cos(t), 0.5 * std::sin(t), 0.0);
        }
        glEnd();
    });
}

void FBO_cls::MakePanoramaMaskPatternOnStencil(double angle)
{
    StencilMask([angle] {
        const double x = 180.0 / angle;
        // 0.196 * 180 is 35.28 degrees. A picture's side edges reach only atan(cos 45), about
        // 35.26 degrees, while its middle reaches 45, so the mask cuts the bulging top and bottom
        // to a nearly straight band.
        const double y = 0.196 * 180.0 / angle;
        glBegin(GL_QUADS);
        glVertex3d(-x, -y, 0.0);
        glVertex3d(x, -y, 0.0);
        glVertex3d(x, y, 0.0);
        glVertex3d(-x, y, 0.0);
        glEnd();
    });
}

void FBO_cls::MakeLists(FBO_cls** buffers, double angle)
{
    RenewLists(msDList);
    for (int i = 0; i < 4; ++i) {
        buffers[i]->mCTexture.BindTexture();
        // Compiling also draws, so the caller must not call the list again for this image. The
        // texture is bound outside the list: only geometry is stored, and a replay has to bind the
        // picture first.
        glNewList(msDList[i], GL_COMPILE_AND_EXECUTE);
        // GL interpolates linearly inside a quad while the projection is curved, hence the fine 80
        // by 80 grid.
        for (int r = 0; r < 80; ++r) {
            const double va = r / 80.0;
            const double vb = (r + 1) / 80.0;
            glBegin(GL_QUAD_STRIP);
            for (int k = 0; k <= 80; ++k) {
                const double u = k / 80.0;
                double pb[3], pa[3];
                FishEyeDirection(i, u, vb, pb);
                FishEyeDirection(i, u, va, pa);
                DrawDomeTexSegment(static_cast<float>(u), static_cast<float>(va), static_cast<float>(vb), pb, pa,
                                   angle);
            }
            glEnd();
        }
        glEndList();
    }
}

void FBO_cls::MakeListsBoarder(FBO_cls** buffers, double angle)
{
    RenewLists(msDListBorder);
    // Each seam strip lies just beyond one edge of its picture, with the
    // texture coordinates just outside it, to close the hairline gaps
    // between neighbouring pictures.
    for (int i = 0; i < 4; ++i) {
        buffers[i]->mCTexture.BindTexture();
        glNewList(msDListBorder[i], GL_COMPILE_AND_EXECUTE);
        // The strips straddle v = 0 on faces 0 and 2 and v = 1 on faces 1 and 3. They cover the
        // seams 0 to 3, 2 to 0, 1 to 2 and 3 to 1.
        const bool lowEdge = i == 0 || i == 2;
        const float vb = lowEdge ? 0.0009f : 1.0009f;
        const float va = lowEdge ? -0.0003f : 0.9997f;
        glBegin(GL_QUAD_STRIP);
        for (int k = 0; k <= 80; ++k) {
            const double u = k / 80.0;
            double pb[3], pa[3];
            if (i == 0) {
                pb[0] = pa[0] = (u - 1.0) * kSqrt2;
                pb[2] = pa[2] = u * kSqrt2;
                // These heights are 2 * v - 1 for the texture coordinates above: v = 0.0009 gives
                // -0.9982 and v = -0.0003 gives -1.0006.
                pb[1] = -0.9982;
                pa[1] = -1.0006;
            } else if (i == 1) {
                pb[0] = pa[0] = u * kSqrt2;
                pb[2] = pa[2] = (1.0 - u) * kSqrt2;
                pb[1] = 1.0018;
                pa[1] = 0.9994;
            } else {
                FishEyeDirection(i, u, vb, pb);
                FishEyeDirection(i, u, va, pa);
            }
            DrawDomeTexSegment(static_cast<float>(u), va, vb, pb, pa, angle);
        }
        glEnd();
        glEndList();
    }
}

void FBO_cls::GatherFishEye(FBO_cls** buffers, double angle, bool withoutSeams)
{
    glEnable(GL_STENCIL_TEST);
    MakeCirclePatternOnStencil();
    glStencilFunc(GL_EQUAL, 1, ~0u);
    SetLinearFilter(GL_LINEAR);
    // Lists belong to a context: a context that lacks them compiles anew.
    const bool alive = ListsAlive(msDList) && (withoutSeams || ListsAlive(msDListBorder));
    // msDeg keeps whole degrees, so 180.5 is stored as 180, never matches and is compiled on each
    // call.
    if (angle != static_cast<double>(msDeg) || !alive) {
        MakeLists(buffers, angle);
        if (!withoutSeams)
            MakeListsBoarder(buffers, angle);
        msDeg = static_cast<int>(angle);
    } else {
        for (int i = 0; i < 4; ++i) {
            buffers[i]->mCTexture.BindTexture();
            glCallList(msDList[i]);
        }
        if (!withoutSeams) {
            SetLinearFilter(GL_NEAREST);
            for (int i = 0; i < 4; ++i) {
                buffers[i]->mCTexture.BindTexture();
                glCallList(msDListBorder[i]);
            }
        }
    }
    glDisable(GL_STENCIL_TEST);
}

void FBO_cls::GatherPanorama(FBO_cls** buffers, double angle)
{
    glEnable(GL_STENCIL_TEST);
    MakePanoramaMaskPatternOnStencil(angle);
    glStencilFunc(GL_EQUAL, 1, ~0u);
    // Each picture spans 90 degrees around its yaw: picture 1 covers -180 to -90, then 0, 2 and 3
    // follow from left to right.
    static const double kYaw[4] = {-45.0, -135.0, 45.0, 135.0};
    const double kCos1 = 0.7249994335944138;
    for (int i = 0; i < 4; ++i) {
        buffers[i]->mCTexture.BindTexture();
        const double yaw = kYaw[i];
        for (int j = 0; j < 40; ++j) {
            // Equal texture steps are unequal angles: the column at the side spans about 1.5
            // degrees, one at the middle about 2.9. c is the cosine by which the picture plane
            // recedes at that angle, used below for the height.
            auto edge = [&](int n, double& alpha, double& c) {
                const double s = n / 40.0 - 0.5;
                alpha = std::atan2(s, 0.5);
                c = std::cos(alpha);
            };
            double aL, cL, aR, cR;
            edge(j, aL, cL);
            edge(j + 1, aR, cR);
            double xL = (yaw + aL * 180.0 / 3.14159) / angle;
            // The outer columns reach 45.1 degrees instead of 45, so neighbouring pictures overlap
            // slightly and leave no gap.
            const double xR = j == 39 ? (yaw + 45.1) / angle : (yaw + aR * 180.0 / 3.14159) / angle;
            if (j == 0) {
                xL = (yaw - 45.1) / angle;
                // Column 0's outer edge takes the slant of its inner edge.
                cL = kCos1;
            }
            glBegin(GL_QUAD_STRIP);
            for (int k = 0; k <= 40; ++k) {
                const double h = k / 40.0;
                glTexCoord2f(static_cast<float>(j / 40.0), static_cast<float>(h));
                glVertex3d(xL, 180.0 * std::atan2(h - 0.5, 0.5 / cL) / 3.14159 / angle, 0.0);
                glTexCoord2f(static_cast<float>((j + 1) / 40.0), static_cast<float>(h));
                glVertex3d(xR, 180.0 * std::atan2(h - 0.5, 0.5 / cR) / 3.14159 / angle, 0.0);
            }
            glEnd();
        }
    }
    glDisable(GL_STENCIL_TEST);
}

void FBO_cls::DrawOnScreen(FBO_cls** buffers, int type, GLPerspective_cls projection, int, int, bool panoramic)
{
    // Clearing the stencil here gives the masks the zeros they rely on outside their shape.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    projection.SetPerspective(false);
    projection.SetViewportOnGL();
    PositionAndDirection_cls pose(0, 0, -1, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    pose.SetAncPos(0.0, 0.0, 0.0);
    projection.SetPerspectiveOnGL(&pose);
    projection.SetModelOrProjectionViewOnGL(&pose, GL_MODELVIEW);
    const double a = projection.GetAspectRatio();
    glEnable(GL_TEXTURE_2D);
    // Modulating with the white set above leaves the picture's colours unchanged.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    SetLinearFilter(GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    if (type == 1) {
        buffers[0]->mCTexture.BindTexture();
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        // The picture is 1 high and as wide as the aspect ratio: 16:9 gives x from about -0.889 to
        // 0.889. In the same units the fish-eye circle of radius 0.5 fills the full height.
        glVertex3d(-0.5 * a, -0.5, 0.0);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3d(0.5 * a, -0.5, 0.0);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3d(0.5 * a, 0.5, 0.0);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3d(-0.5 * a, 0.5, 0.0);
        glEnd();
    } else if (type == 4) {
        if (panoramic)
            GatherPanorama(buffers, projection.mAngle);
        else
            GatherFishEye(buffers, projection.mAngle, false);
    }
    // The matrix goes before the attributes, because glPopAttrib also restores the caller's matrix
    // mode and the pop could then hit another stack.
    glPopMatrix();
    glPopAttrib();
}
