// What every voxel filter shares: the frame size, slab bounds, buffers that
// may fail to allocate, and the two ways work is spread over threads.
//
// A frame is a box of 8-bit voxels, X fastest, then Y, then Z. The kernels
// are plain functions over such buffers; the filter classes own settings,
// panels and the messages a failed kernel needs.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>

class MultiThreadCtrl_cls;

struct VoxelSize {
    unsigned int x = 0, y = 0, z = 0;
    size_t Count() const { return static_cast<size_t>(x) * y * z; }
    size_t Layer() const { return static_cast<size_t>(x) * y; }
};

// Slab i of n over count items: trunc(i*count/n) .. trunc((i+1)*count/n),
// computed in 32-bit unsigned arithmetic as the filters always have.
unsigned int SlabBound(unsigned int i, unsigned int count, unsigned int n);

// Worker counts come from a preference that a file may set to anything.
int ClampThreadCount(int threads);

// The work of one item estimated in voxel operations (a look-up or a
// multiply-add on one voxel), for the functions below: a job too small to
// pay for waking threads runs on fewer of them, down to the calling thread
// alone. 0 means unknown: every thread takes part.
//
// Runs work(first, end) for every non-empty slab of the n-way split of
// count items, on the program's persistent threads (the caller runs one);
// returns when all are done. For work whose split must follow the thread
// count; other work goes through RunPiecesOver.
void RunSlabsJoinable(int threads, unsigned int count,
                      const std::function<void(unsigned int first, unsigned int end)>& work,
                      double opsPerItem = 0);

// Runs work(first, end, slot) over count items cut into pieces sized from
// count and the thread count (several per thread, each of at least minItems
// items; about two per thread for a job that only just pays for its
// threads), taken by whichever of at most `threads` threads is free. slot
// (0..threads-1) names the thread, for scratch kept per thread. With one
// thread the whole range is one piece.
void RunPiecesOver(int threads, unsigned int count, unsigned int minItems,
                   const std::function<void(unsigned int first, unsigned int end, int slot)>& work,
                   double opsPerItem = 0);

// Runs work(first, end) over chunks of count items on the pool's thread
// count, each chunk at least `chunk` items. With one thread the whole range
// is one chunk. Returns when every chunk is done.
void RunChunksInPool(MultiThreadCtrl_cls& pool, unsigned int count, unsigned int chunk,
                     const std::function<void(unsigned int first, unsigned int end)>& work,
                     double opsPerItem = 0);

// Buffers of the filters come from here so that a failed allocation can be
// reported and the frame passed through, never thrown through the chain.
template <typename T>
std::unique_ptr<T[]> TryAllocateVoxels(size_t count);

// Test seam: the n-th following voxel allocation (1 = the next one) fails.
// 0 switches it off. Counts every TryAllocateVoxels call of any thread.
void FailVoxelAllocationAt(int n);
// Test seam: while set, every voxel allocation of more than `bytes` bytes
// fails, as a machine short of memory would refuse it. 0 lifts the limit.
void LimitVoxelAllocation(size_t bytes);
bool VoxelAllocationShouldFail(size_t bytes);

template <typename T>
std::unique_ptr<T[]> TryAllocateVoxels(size_t count)
{
    if (VoxelAllocationShouldFail(count * sizeof(T)))
        return nullptr;
    return std::unique_ptr<T[]>(new (std::nothrow) T[count == 0 ? 1 : count]);
}

// The byte a float voxel becomes: truncation toward zero. Callers keep the
// value within the int range; the float blur keeps only the low 8 bits.
inline unsigned char TruncToByte(float v)
{
    return static_cast<unsigned char>(static_cast<int>(v));
}
