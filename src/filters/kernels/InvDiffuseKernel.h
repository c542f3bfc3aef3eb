// Inverse diffusion: sharpens a frame along Z by moving density, in every
// column of voxels (fixed X and Y), towards the side where the values along Z
// are larger. N transport steps, single-precision float.
#pragma once

#include <memory>

#include "filters/kernels/VoxelWork.h"

enum class InvDiffuseResult { Done, NoFromBuffer, NoToBuffer };

// The two frames of floats the steps alternate between, kept by the filter
// from frame to frame and replaced when the voxel count changes: fresh
// memory of a large frame costs more to touch than the steps themselves.
struct InvDiffuseWork {
    std::unique_ptr<float[]> from, to;
    size_t size = 0;
};

// src into dst (distinct buffers) with `steps` steps over `threads` slabs of
// Y rows. Fewer than 1 step copies the source; so does any failure, which
// the result names.
InvDiffuseResult InvDiffuseRun(unsigned char* dst, const unsigned char* src, VoxelSize size, int steps, int threads,
                               InvDiffuseWork& work);
// The same with buffers for this frame only.
InvDiffuseResult InvDiffuseRun(unsigned char* dst, const unsigned char* src, VoxelSize size, int steps, int threads);
