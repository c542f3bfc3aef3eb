/*
 * Draws a camera as a wire glyph in whatever matrix is current. The parts that do not depend on
 * the view angle, a small cube and an axis cross, are kept in display lists, while the outline
 * that does is sent vertex by vertex on each draw. Draw makes sure the lists exist, turns and
 * scales the matrix, then picks the outline by type and restores the matrix.
 */
#include "gldraw/clsCamera.h"

#include <cmath>

#include <GL/gl.h>

#include "gldraw/clsGLOBJ.h"

unsigned int Camera_cls::mDListBasic = 0;
unsigned int Camera_cls::mDListCrosshair = 0;
bool Camera_cls::mbInitialized = false;

namespace {

constexpr double kCamPi = 3.14159;

void BasicCube()
{
    const double lo[3] = {-0.1, -0.1, -0.1}, hi[3] = {0.1, 0.1, 0.1};
    GLOBJ::DrawWireBoxMinMax(lo, hi);
}

} // namespace

void Camera_cls::InitializeIfNot()
{
    // The flag alone is not enough, since list names die with their GL context. Both are tested,
    // and both are compiled again when either is gone.
    if (mbInitialized && GLOBJ::IsListAlive(mDListBasic) && GLOBJ::IsListAlive(mDListCrosshair))
        return;
    mDListBasic = DListDraw(GLYPH_FRUSTUM, GL_COMPILE);
    mDListCrosshair = DListDraw(GLYPH_CROSSHAIR, GL_COMPILE);
    mbInitialized = true;
}

unsigned int Camera_cls::DListDraw(int type, int mode)
{
    return GLOBJ::ListOrDraw(mode, [type] {
        switch (type) {
        case GLYPH_FRUSTUM:
            BasicCube();
            break;
        case GLYPH_CROSSHAIR:
            GLOBJ::DrawAxisCross(0.5);
            break;
        case 3:
            GLOBJ::DrawCircle(0, 36);
            GLOBJ::DrawCircle(1, 36);
            break;
        default:
            break;
        }
    });
}

void Camera_cls::Draw(int type, double scale, double angle)
{
    InitializeIfNot();
    glPushMatrix();
    // The glyph is built along +x with +z up; turn it to look along -z
    // with +y up.
    glRotated(90.0, 0.0, 0.0, 1.0);
    // GL applies the last rotation first: this one takes +x to -z and +z to +x, then the one above
    // takes that +x to +y.
    glRotated(90.0, 0.0, 1.0, 0.0);
    glScaled(scale, scale, scale);
    // Half the view angle in radians: 60 degrees gives c = 0.866 and d = 0.5. As c² + d² = 1, the
    // fish-eye rim at x = c with radius d lies on the unit sphere.
    const double h = angle / 2.0 * kCamPi / 180.0;
    const double c = std::cos(h), d = std::sin(h);
    switch (type) {
    case GLYPH_FRUSTUM: {
        glCallList(mDListBasic);
        const double corner[4][3] = {{c, -d, -d}, {c, d, -d}, {c, d, d}, {c, -d, d}};
        glBegin(GL_LINE_LOOP);
        for (const auto& p : corner)
            glVertex3dv(p);
        glEnd();
        glBegin(GL_LINES);
        for (const auto& p : corner) {
            glVertex3d(0.0, 0.0, 0.0);
            glVertex3dv(p);
        }
        glEnd();
        glBegin(GL_LINE_STRIP);
        // An open roof over the end face marks the up side, as glyph +z ends up as +y.
        glVertex3d(c, -0.4 * d, d);
        glVertex3d(c, 0.0, 1.6 * d);
        glVertex3d(c, 0.4 * d, d);
        glEnd();
        break;
    }
    case GLYPH_FISHEYE: {
        glCallList(mDListBasic);
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < 36; ++i) {
            const double t = i * 10.0 * kCamPi / 180.0;
            glVertex3d(c, d * std::cos(t), d * std::sin(t));
        }
        glEnd();
        for (int plane = 0; plane < 2; ++plane) {
            glBegin(GL_LINE_STRIP);
            for (int i = 0; i < 19; ++i) {
                // Eighteen equal steps from -angle/2 to +angle/2, so both arcs end on the rim; 90
                // degrees gives steps of 5.
                const double t = (-angle / 2.0 + angle * i / 18.0) * kCamPi / 180.0;
                if (plane == 0)
                    glVertex3d(std::cos(t), std::sin(t), 0.0);
                else
                    glVertex3d(std::cos(t), 0.0, std::sin(t));
            }
            glEnd();
        }
        glBegin(GL_LINES);
        if (angle < 90.0) {
            const double edge[4][3] = {{c, -d, 0.0}, {c, d, 0.0}, {c, 0.0, d}, {c, 0.0, -d}};
            for (const auto& p : edge) {
                glVertex3d(0.0, 0.0, 0.0);
                glVertex3dv(p);
            }
        } else {
            glVertex3d(0.0, 0.0, 0.0);
            glVertex3d(1.0, 0.0, 0.0);
        }
        glEnd();
        break;
    }
    case GLYPH_CROSSHAIR:
        glCallList(mDListCrosshair);
        break;
    default:
        break;
    }
    glPopMatrix();
}
