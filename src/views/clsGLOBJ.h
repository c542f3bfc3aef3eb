// Fixed-function OpenGL helpers of the views. All of them need a current GL
// context.
#pragma once

namespace GLOBJ {

// Multiplies the current GL matrix by a translation to pos, then by the
// rotation whose columns are front x up, up and -front: local -z looks
// along front and local +y is up. The vectors are not checked.
void SetMatrix3dv3(const double* pos, const double* front, const double* up);

} // namespace GLOBJ
