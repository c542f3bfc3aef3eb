/*
 * Draws camera symbols as GL lines at the current matrix: a view pyramid, a fish-eye rim with
 * spokes, or axis lines. Draw turns away unknown types before it touches GL, then scales the
 * matrix, runs one drawing routine and restores the matrix. The pyramid and the fish-eye are built
 * in unit size with the eye at the origin, so the scale alone sets their size.
 */
#include "views/clsCamera.h"
#include "views/clsGLOBJ.h"

#include <cmath>

#include <GL/gl.h>

#include "base/clsMyVector.h"

namespace {

void DrawFrustum(double vAngle)
{
    // The angle is kept inside (0, 170) so that the outline stays finite.
    double angle = std::isfinite(vAngle) ? vAngle : 45.0;
    angle = std::fmin(std::fmax(angle, 1.0), 170.0);
    // Half the height of the image plane at distance 1: 90 degrees gives tan(45) = 1, and w =
    // 1.333 at 4:3.
    const double h = std::tan(MyVector::DegToRad(angle) / 2.0);
    const double w = h * 4.0 / 3.0;
    const double c[4][3] = {{-w, -h, -1.0}, {w, -h, -1.0}, {w, h, -1.0}, {-w, h, -1.0}};
    glBegin(GL_LINES);
    for (const auto& corner : c) {
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3dv(corner);
    }
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (const auto& corner : c)
        glVertex3dv(corner);
    glEnd();
    // The up marker: a small triangle above the image plane.
    glBegin(GL_LINE_LOOP);
    glVertex3d(-w * 0.5, h * 1.1, -1.0);
    glVertex3d(w * 0.5, h * 1.1, -1.0);
    glVertex3d(0.0, h * 1.5, -1.0);
    glEnd();
}

void DrawFishEye()
{
    const int n = 24;
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * MyVector::kPi * i / n;
        glVertex3d(0.5 * std::cos(a), 0.5 * std::sin(a), -0.5);
    }
    glEnd();
    glBegin(GL_LINES);
    for (int i = 0; i < 4; ++i) {
        // Spokes at 0, 90, 180 and 270 degrees; they meet the rim at its points 0, 6, 12 and 18.
        const double a = MyVector::kPi * i / 2.0;
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3d(0.5 * std::cos(a), 0.5 * std::sin(a), -0.5);
    }
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, 0.0, -1.0);
    glEnd();
}

} // namespace

void Camera_cls::Draw(int type, double scale, double vAngle)
{
    if (type < GLYPH_FRUSTUM || type > GLYPH_CROSSHAIR)
        return;
    glPushMatrix();
    glScaled(scale, scale, scale);
    switch (type) {
    case GLYPH_FRUSTUM:
        DrawFrustum(vAngle);
        break;
    case GLYPH_FISHEYE:
        DrawFishEye();
        break;
    default:
        GLOBJ::DrawAxisLines();
        break;
    }
    glPopMatrix();
}
