// Camera glyphs of the 3D views.
#pragma once

class Camera_cls {
public:
    enum { GLYPH_FRUSTUM = 0, GLYPH_FISHEYE = 1, GLYPH_CROSSHAIR = 2 };

    // Draws a camera glyph as lines at the current GL matrix, looking along
    // local -z, scaled by scale: type 0 a perspective frustum outline for
    // the vertical view angle (degrees), type 1 a fish-eye outline, type 2 a
    // crosshair. Any other type draws nothing. Needs a current GL context.
    static void Draw(int type, double scale, double vAngle);
};
