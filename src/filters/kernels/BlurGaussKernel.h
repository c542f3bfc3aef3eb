// The Gauss blur of a frame: one separable pass along X, one along Y and one
// along Z. Two paths give slightly different bytes: the byte path truncates
// after every pass and leaves the r voxels at each end of a row unblurred
// along X; the float path truncates once and repeats a row's end values
// beyond its ends.
#pragma once

#include <memory>
#include <vector>

#include "filters/kernels/VoxelWork.h"

// A one-dimensional kernel of 2r+1 normalised weights.
struct GaussKernel1D {
    int r = 0;
    std::vector<float> w{1.0f};
    // The weights outside first..last are exactly 0: skipping them leaves
    // every sum unchanged and keeps a huge size from costing a tap each.
    int first = 0, last = 0;
};

// Sizes from a file may be anything. Larger sizes than this make kernels
// wider than any frame; clamping them keeps the radius an int.
constexpr float kBlurMaxSize = 100000.0f;

// The kernel of size s, which acts as the variance: weights
// exp(-(j*j) / (2s)) for j = -r..r with r = trunc(s) + 1, summed and
// normalised in single precision. A size that is 0, negative or not a number
// gives the single weight 1 (the axis stays as it is).
GaussKernel1D MakeGaussKernel(float s);

// Kernel type 0 uses one size on every axis, type 1 one size per axis; any
// other type from a file is taken as 0.
void BlurAxisSizes(unsigned int kernelType, float size, const float asym[3], float out[3]);

enum class BlurResult { Done, NoFromBuffer, NoToBuffer, NoWorkBuffer };

// The byte path's work buffer, kept by the filter between frames and
// replaced when the voxel count changes.
struct BlurByteWork {
    std::unique_ptr<unsigned char[]> buffer;
    size_t size = 0;
    // One float layer per thread for the Y pass; grown when needed.
    std::unique_ptr<float[]> layers;
    size_t layerCount = 0;
};

// The float path's buffers, kept by the filter between frames: the frame
// of floats is replaced when the voxel count changes, the layers (one per
// thread) grow when needed.
struct BlurFloatWork {
    std::unique_ptr<float[]> from;
    size_t size = 0;
    std::unique_ptr<float[]> layers;
    size_t layerCount = 0;
};

// Both blur src into dst (distinct buffers of size.Count() bytes) with the
// per-axis sizes over `threads` slabs of Z layers. Anything but Done copies
// src into dst (the frame passes through).
BlurResult BlurGaussFloat(unsigned char* dst, const unsigned char* src, VoxelSize size,
                          const float axisSizes[3], int threads, BlurFloatWork& work);
// The same with buffers for this frame only.
BlurResult BlurGaussFloat(unsigned char* dst, const unsigned char* src, VoxelSize size,
                          const float axisSizes[3], int threads);
BlurResult BlurGaussByte(unsigned char* dst, const unsigned char* src, VoxelSize size,
                         const float axisSizes[3], int threads, BlurByteWork& work);
