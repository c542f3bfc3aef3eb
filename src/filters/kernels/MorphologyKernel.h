// Grey-scale dilation (local maximum), erosion (local minimum) and their four
// compositions over a spherical or ellipsoidal structuring element of at most
// 25 voxels per axis. The window is cut at the frame's borders: voxels
// outside the frame take no part, the centre always does.
#pragma once

#include <array>
#include <vector>

#include "filters/kernels/VoxelWork.h"

class MultiThreadCtrl_cls;

constexpr int kMorphMaxHalf = 12;
constexpr int kMorphMaxSize = 2 * kMorphMaxHalf + 1;

// The element: a 25^3 mask indexed [z][y][x], of which sz x sy x sx is used.
struct MorphElement {
    int sx = 5, sy = 5, sz = 5;
    std::array<unsigned char, kMorphMaxSize * kMorphMaxSize * kMorphMaxSize> mask{};
    bool Member(int x, int y, int z) const
    {
        return mask[static_cast<size_t>((z * kMorphMaxSize + y) * kMorphMaxSize + x)] != 0;
    }
    int Members() const;
};

// Element sizes of the settings: kernel type 1 takes 2a+1 from each half size,
// every other type (0, or anything a file holds) the sphere 2k+1. Half sizes
// are clamped to 0..12, so the mask can never overflow.
void MorphElementSizes(unsigned int kernelType, int k, const int asym[3], int out[3]);

// Voxel (xi, yi, zi) is a member when (hx + 0.5)^2 > dx^2 + dy^2 + dz^2, with
// the Y and Z offsets scaled to the X size in integer arithmetic: an
// ellipsoid, point-symmetric about its centre. Sizes are odd, 1..25.
MorphElement MakeMorphElement(int sx, int sy, int sz);

// Operations: 0 dilation, 1 erosion, 2 opening (E D), 3 closing (D E),
// 4 double opening (E E D D), 5 double closing (D D E E).
enum class MorphResult { Done, NoTables, NoScratch };

// One operation of src into dst (distinct buffers). Each dilation or erosion
// is spread over the pool in chunks of 8 layers (all layers with one
// thread). An operation above 5 copies the source; so does any failure,
// which the result names.
MorphResult MorphologyRun(unsigned char* dst, const unsigned char* src, VoxelSize size, unsigned int operation,
                          const MorphElement& element, MultiThreadCtrl_cls& pool);
