// Manipulator guides of a 3D view: arrows that move a picked point, rings
// that turn it.
#pragma once

class PositionAndDirection_cls;

class GLGuides_cls {
public:
    virtual ~GLGuides_cls() = default;

    // Draws the manipulator at pos under the GL selection name `name`. Mode
    // 2 draws three rotation rings; any other mode three arrows (x red,
    // y green, z blue) with the sub-names 1, 2 and 3, oriented by the pose's
    // frame and scaled by 0.05 x size (times scale[k] per axis when scale is
    // given). extra is not read. Needs a current GL context.
    void DrawGuide(const double* pos, double size, int name, const double* scale,
                   const PositionAndDirection_cls& pose, int mode, const double* extra);
};
