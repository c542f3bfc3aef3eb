// Sampling settings shared by everything that draws key-framed paths in the
// 3D views. The view sets them before it draws its items; the path drawers
// only read them, so they always describe the view being drawn.
#pragma once

class DrawItem_cls {
public:
    virtual ~DrawItem_cls() = default;

    // All five at once: frame count, work area, glyph scale (0.01 x the
    // view scale) and the clock's tick interval for that frame count.
    static void SetParams(unsigned int stepNum, double waMin, double waMax, float scale, int interval);

    // Number of samples of a drawn path.
    static unsigned int mStepNum;
    // Frames between two samples.
    static int mInterval;
    // Size of the glyphs drawn at keys and at current positions.
    static float mScale;
    // Work-area start and end as normalised times.
    static double mDobWAMin;
    static double mDobWAMax;
};
