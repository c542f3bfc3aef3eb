// The density curve: a linear density ramp along the segment between two
// points, composited into every voxel by add, subtract, multiply or
// overwrite. The ramp is fixed point with 5 fraction bits (32 units per voxel
// level) and may carry its fractions from voxel to voxel (dithering).
#pragma once

#include "filters/kernels/VoxelWork.h"

struct DensityCurveSettings {
    // 0 add, 1 subtract, 2 multiply, 3 overwrite; anything else copies.
    unsigned int operation = 0;
    bool dither = true;
    // Layer density at the start and end point, 0..1 (voxel level 0..255).
    float densityIn = 0.0f;
    float densityOut = 0.1f;
    // Start and end point in box coordinates: voxel (x, y, z) lies at
    // (x/X, y/Y, z/Z).
    double start[3] = {0, 0, 0};
    double end[3] = {1, 1, 0};
};

enum class DensityCurveResult { Done, NoRamp };

// Fixed-point ends of the ramp, densities clamped to 0..1 first.
void DensityCurveEnds(float densityIn, float densityOut, int& low, int& high);

// src into dst (distinct buffers). The layers are spread over at most
// `batch` threads. Failure (no ramp buffer) copies the source.
DensityCurveResult DensityCurveRun(unsigned char* dst, const unsigned char* src, VoxelSize size,
                                   const DensityCurveSettings& settings, int batch);
