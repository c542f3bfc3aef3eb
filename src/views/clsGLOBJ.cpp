#include "views/clsGLOBJ.h"

#include <GL/gl.h>

#include "base/clsMyVector.h"

namespace GLOBJ {

void SetMatrix3dv3(const double* pos, const double* front, const double* up)
{
    double side[3];
    MyVector::GetCrossedVector(front, up, side);
    const double m[16] = {
        side[0],   side[1],   side[2],   0.0,
        up[0],     up[1],     up[2],     0.0,
        -front[0], -front[1], -front[2], 0.0,
        0.0,       0.0,       0.0,       1.0,
    };
    glTranslated(pos[0], pos[1], pos[2]);
    glMultMatrixd(m);
}

} // namespace GLOBJ
