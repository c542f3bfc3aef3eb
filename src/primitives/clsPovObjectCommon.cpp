#include "primitives/clsPovObjectCommon.h"

#include <GL/gl.h>

void PovObjectCommon_cls::SetGLMatrix(const double* values, const double* offset)
{
    if (values == nullptr)
        return;
    const double dx = offset != nullptr ? offset[0] : 0.0;
    const double dy = offset != nullptr ? offset[1] : 0.0;
    const double dz = offset != nullptr ? offset[2] : 0.0;
    glTranslated(values[0] + dx, values[1] + dy, values[2] + dz);
    glRotated(values[6], 0.0, 0.0, 1.0);
    glRotated(values[7], 1.0, 0.0, 0.0);
    glRotated(values[8], 0.0, 1.0, 0.0);
    glRotated(values[9], 0.0, 0.0, 1.0);
    glScaled(values[3], values[4], values[5]);
}

void PovObjectCommon_cls::DrawBox()
{
    // Per face: the normal axis and sign, then the four corners counter-
    // clockwise seen from outside.
    static const float kFaces[6][4][3] = {
        {{0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}},
        {{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}},
        {{-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}},
        {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}},
        {{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}},
        {{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}},
    };
    static const float kNormals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    glBegin(GL_QUADS);
    for (int f = 0; f < 6; ++f) {
        glNormal3fv(kNormals[f]);
        for (int v = 0; v < 4; ++v)
            glVertex3fv(kFaces[f][v]);
    }
    glEnd();
}
