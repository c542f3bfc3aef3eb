/*
 * Draws small line figures in immediate mode and keeps six of them as display lists. Object::Draw
 * is the way in: it checks the number, has Build compile the lists when the current context lacks
 * them, and calls the one asked for. One static list base serves all contexts, so it holds the
 * result of the latest Build.
 */
#include "views/clsGLOBJ.h"

#include <cmath>

#include <GL/gl.h>

#include "base/clsMyVector.h"

namespace GLOBJ {

void SetMatrix3dv3(const double* pos, const double* front, const double* up)
{
    double side[3];
    MyVector::GetCrossedVector(front, up, side);
    // glMultMatrixd reads column by column, so each row written here is a column. Front (0, 0, -1)
    // with up (0, 1, 0) gives side (1, 0, 0) and thus the identity.
    const double m[16] = {
        side[0],   side[1],   side[2],   0.0,
        up[0],     up[1],     up[2],     0.0,
        -front[0], -front[1], -front[2], 0.0,
        0.0,       0.0,       0.0,       1.0,
    };
    glTranslated(pos[0], pos[1], pos[2]);
    glMultMatrixd(m);
}

unsigned int Object::msListBase = 0;

void DrawCircle(int axis, int segments)
{
    glBegin(GL_LINE_LOOP);
    // The line loop closes itself, so the angle stops one step short of the full turn: 24 segments
    // end at 345 degrees.
    for (int i = 0; i < segments; ++i) {
        const double a = 2.0 * MyVector::kPi * i / segments;
        double v[3] = {0.0, 0.0, 0.0};
        v[(axis + 1) % 3] = std::cos(a);
        v[(axis + 2) % 3] = std::sin(a);
        glVertex3dv(v);
    }
    glEnd();
}

void DrawAxisLines()
{
    glBegin(GL_LINES);
    glVertex3d(-1.0, 0.0, 0.0);
    glVertex3d(1.0, 0.0, 0.0);
    glVertex3d(0.0, -1.0, 0.0);
    glVertex3d(0.0, 1.0, 0.0);
    glVertex3d(0.0, 0.0, -1.0);
    glVertex3d(0.0, 0.0, 1.0);
    glEnd();
}

namespace {

void Circle(int axis) { DrawCircle(axis, 24); }

void GlyphCube()
{
    static const double c[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                   {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    // Four edges at z = -1, four at z = 1, then the four that join them.
    static const int e[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                 {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    glBegin(GL_LINES);
    for (const auto& edge : e) {
        glVertex3dv(c[edge[0]]);
        glVertex3dv(c[edge[1]]);
    }
    glEnd();
}

void GlyphOctahedron()
{
    static const double c[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    glBegin(GL_LINES);
    // Of the 15 corner pairs the three opposite ones, (0, 1), (2, 3) and (4, 5), are skipped,
    // which leaves the 12 edges.
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) {
            if (j == i + 1 && i % 2 == 0)
                continue; // opposite corners
            glVertex3dv(c[i]);
            glVertex3dv(c[j]);
        }
    }
    glEnd();
}


void GlyphArrow()
{
    glBegin(GL_LINES);
    glVertex3d(0.0, 0.0, 1.0);
    glVertex3d(0.0, 0.0, -1.0);
    glVertex3d(0.0, 0.0, -1.0);
    glVertex3d(0.3, 0.0, -0.6);
    glVertex3d(0.0, 0.0, -1.0);
    glVertex3d(-0.3, 0.0, -0.6);
    glEnd();
}

void GlyphSquare()
{
    glBegin(GL_LINE_LOOP);
    glVertex3d(-1.0, -1.0, 0.0);
    glVertex3d(1.0, -1.0, 0.0);
    glVertex3d(1.0, 1.0, 0.0);
    glVertex3d(-1.0, 1.0, 0.0);
    glEnd();
}

} // namespace

void Object::Build()
{
    msListBase = glGenLists(kGlyphNum);
    if (msListBase == 0)
        return;
    // The order of this table is the number that Draw takes.
    void (*const glyphs[kGlyphNum])() = {GlyphCube, GlyphOctahedron, [] {
                                             Circle(0);
                                             Circle(1);
                                             Circle(2);
                                         },
                                         DrawAxisLines, GlyphArrow, GlyphSquare};
    for (int i = 0; i < kGlyphNum; ++i) {
        glNewList(msListBase + i, GL_COMPILE);
        glyphs[i]();
        glEndList();
    }
}

void Object::Draw(int n)
{
    if (n < 0 || n >= kGlyphNum)
        return;
    // Display lists belong to a context: a context that does not know the
    // lists (a new view, a test's own context) gets the set built anew.
    if (msListBase == 0 || glIsList(msListBase + kGlyphNum - 1) == GL_FALSE)
        Build();
    // The base is still 0 when Build got no list names: nothing is drawn then, and the next call
    // tries again.
    if (msListBase != 0)
        glCallList(msListBase + static_cast<unsigned int>(n));
}

} // namespace GLOBJ
