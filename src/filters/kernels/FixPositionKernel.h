// Drift tracking by 3D block matching: the displacement d that best maps a
// block of the current frame onto the previous frame (least sum of absolute
// differences), found by a greedy descent over integer steps of one voxel.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "filters/kernels/VoxelWork.h"

// How far the descent may go: a displacement component leaves -9..9 only by
// its last step, so the sums read at most this far beyond the block.
constexpr int kDriftReach = 10;

// Stacks of fewer than 100 layers keep the block this far from the first
// and last layer, and the search goes no further than this along z.
constexpr int kDriftReachThinZ = 5;

struct DriftBlock {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    // How far each component of a displacement may go: every sum then reads
    // inside the previous frame.
    int reach[3] = {kDriftReach, kDriftReach, kDriftReach};
    bool IsEmpty() const { return x1 <= x0 || y1 <= y0 || z1 <= z0; }
};

// The block of the clip region (fractions of the frame per axis, truncated
// to voxels), kept kDriftReach voxels away from every face (kDriftReachThinZ
// from the first and last layer of a stack of fewer than 100 layers) so that
// every evaluated displacement reads inside the previous frame.
DriftBlock DriftBlockOf(VoxelSize size, const double* min, const double* max);

// Sum over the block of |current(p) - previous(p + d)|.
int64_t DriftSum(const unsigned char* current, const unsigned char* previous, VoxelSize size,
                 const DriftBlock& block, int dx, int dy, int dz);

// Called once for every sum the search computes, from the worker that
// computes it (the filter reports the displacement it starts on).
using DriftSumReport = std::function<void(int dx, int dy, int dz)>;

// The greedy search from (0, 0, 0): each step evaluates the centre and its
// six neighbours (sums already computed are taken from the cache), at most
// `threads` sums at once, and moves to the least sum, the earlier candidate
// winning ties (so the centre wins every tie); a neighbour past the block's
// reach is not a candidate. It ends at a centre or when a component leaves
// -9..9.
std::array<int, 3> DriftSearch(const unsigned char* current, const unsigned char* previous, VoxelSize size,
                               const DriftBlock& block, int threads, const DriftSumReport& report = nullptr);
