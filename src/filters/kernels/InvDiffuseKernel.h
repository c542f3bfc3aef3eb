// Inverse diffusion: sharpens a frame along Z by moving density, in every
// column of voxels (fixed X and Y), towards the side where the values along Z
// are larger. N transport steps, single-precision float.
#pragma once

#include "filters/kernels/VoxelWork.h"

enum class InvDiffuseResult { Done, NoFromBuffer, NoToBuffer, NoScratch };

// src into dst (distinct buffers) with `steps` steps over `threads` slabs of
// Y rows. Fewer than 1 step copies the source; so does any failure, which
// the result names.
InvDiffuseResult InvDiffuseRun(unsigned char* dst, const unsigned char* src, VoxelSize size, int steps, int threads);
