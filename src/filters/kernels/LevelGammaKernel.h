// Level and gamma: every voxel level passes through one 256-entry table
// built from an input range, an output range, a gamma exponent and an
// offset. The input ramp is linear, or error-function shaped when smoothed.
// The single-level mapping is also what the preview and the isosurface
// levels follow, so it lives apart from the voxel pass.
#pragma once

#include <cstddef>

struct LevelGammaValues {
    // Levels on the scale 0..1 (voxel 0..255), except gamma (an exponent)
    // and offset (added after the gamma step).
    double inLow = 0.0, inHigh = 1.0, outLow = 0.0, outHigh = 1.0, gamma = 1.0, offset = 0.0;
    bool smooth = false;

    // From the six animated values in their order (in-low, in-high, out-low,
    // out-high, gamma, offset); the defaults when values is null.
    static LevelGammaValues From(const double* values, bool smooth);
};

// The linear input ramp: rising from in-low to in-high, or falling when
// in-high does not exceed in-low (a step down at the level when they meet).
double LevelGammaRampLinear(double x, double inLow, double inHigh);

// The input ramp in force: the smooth ramp is not clamped to the input range
// and, with in-low equal to in-high, is the linear step (it would divide by
// zero).
double LevelGammaRamp(double x, const LevelGammaValues& v);

// y = (out-high - out-low) * max(0, ramp^gamma + offset) + out-low,
// unclamped.
double LevelGammaMapping(double x, const LevelGammaValues& v);

// Entry i = trunc(255 * y(i / 255)), kept within 0..255 (a value that is not
// a number gives 0).
void LevelGammaTable(unsigned char table[256], const LevelGammaValues& v);

// dst[i] = table[src[i]] for n voxels (distinct buffers). Below two threads
// one loop on the calling thread; otherwise blocks of the buffer on as many
// of the threads as the work pays for.
void LevelGammaApply(unsigned char* dst, const unsigned char* src, size_t n, const unsigned char table[256],
                     int threads);
