// Sampling settings shared by everything that draws key-framed paths in the
// 3D views. The views set them before they draw; the path drawers only read
// them.
#pragma once

class DrawItem_cls {
public:
    virtual ~DrawItem_cls() = default;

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
