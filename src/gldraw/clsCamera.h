// The camera glyph of the 3D views: drawn along -z of the current matrix,
// as a perspective frustum, a fish-eye outline or a crosshair.
#pragma once

class Camera_cls {
public:
    enum { GLYPH_FRUSTUM = 0, GLYPH_FISHEYE = 1, GLYPH_CROSSHAIR = 2 };

    // Compiles the cube and crosshair lists unless the context has them.
    static void InitializeIfNot();
    // Draws the glyph of the type (0 perspective, 1 fish-eye, 2 crosshair;
    // others nothing) scaled by scale, for the view angle in degrees.
    static void Draw(int type, double scale, double angle);
    // The parts as a list: type 0 the small cube, 2 the crosshair, 3 two
    // unit circles (xy and xz planes).
    static unsigned int DListDraw(int type, int mode);

    static unsigned int mDListBasic;
    static unsigned int mDListCrosshair;
    static bool mbInitialized;
};
