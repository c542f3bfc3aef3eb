// Frames and thread settings the voxel kernel tests share.
#pragma once

#include <random>
#include <vector>

#include "base/clsMultiThreadCtrl.h"
#include "filters/kernels/VoxelWork.h"

namespace kerneltest {

inline std::vector<unsigned char> RandomFrame(VoxelSize s, unsigned int seed)
{
    std::mt19937 rng(seed);
    std::vector<unsigned char> v(s.Count());
    for (auto& b : v)
        b = static_cast<unsigned char>(rng() & 0xFF);
    return v;
}

inline size_t At(VoxelSize s, unsigned int x, unsigned int y, unsigned int z)
{
    return x + s.x * (static_cast<size_t>(y) + static_cast<size_t>(s.y) * z);
}

// A pool running exactly n workers at a time, whatever the preferences say.
struct Pool : MultiThreadCtrl_cls {
    explicit Pool(int n)
    {
        InitializeThreadCtrl();
        mThreadNum = n;
    }
};

// The thread counts every kernel must give identical bytes for.
inline const std::vector<int>& ThreadCounts()
{
    static const std::vector<int> counts{1, 2, 8, 12, 16};
    return counts;
}

// Makes the n-th following voxel allocation fail for the life of the guard.
struct FailAllocation {
    explicit FailAllocation(int n) { FailVoxelAllocationAt(n); }
    ~FailAllocation() { FailVoxelAllocationAt(0); }
};

} // namespace kerneltest
