/*
 * Splits a range of items into contiguous slabs and runs them on the shared threads, and decides
 * when a voxel allocation is made to fail. The runners take their cuts from one bound function, so
 * neighbouring pieces meet without gap or overlap. Two process-wide atomics hold the failure
 * settings, which allocating threads consult before reserving memory.
 */
#include "filters/kernels/VoxelWork.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "base/clsMsgBox.h"
#include "base/clsMultiThreadCtrl.h"

namespace {

std::atomic<int> gFailAllocationAt{0};
std::atomic<size_t> gAllocationLimit{0};

} // namespace

unsigned int SlabBound(unsigned int i, unsigned int count, unsigned int n)
{
    // The product is widened to 64 bits so it cannot wrap before the division. Ten items in 4
    // slabs give bounds 0, 2, 5, 7, 10.
    return static_cast<unsigned int>(static_cast<unsigned long long>(i) * count / n);
}

int ClampThreadCount(int threads)
{
    return std::clamp(threads, 1, MultiThreadCtrl_cls::kMaxThreadNum);
}

void RunSlabsJoinable(int threads, unsigned int count,
                      const std::function<void(unsigned int, unsigned int)>& work, double opsPerItem)
{
    // The slabs follow the thread count; fewer threads may take part.
    const unsigned int n = static_cast<unsigned int>(ClampThreadCount(threads));
    MultiThreadCtrl_cls::RunPieces(
        static_cast<int>(n), n,
        [&](unsigned int i, int) {
            const unsigned int first = SlabBound(i, count, n), end = SlabBound(i + 1, count, n);
            // With fewer items than slabs some are empty: 2 items over 4 give bounds 0, 0, 1, 1,
            // 2.
            if (first < end)
                work(first, end);
        },
        opsPerItem * count);
}

void RunPiecesOver(int threads, unsigned int count, unsigned int minItems,
                   const std::function<void(unsigned int, unsigned int, int)>& work, double opsPerItem)
{
    // Pieces for the threads that take part: a small job on one thread is
    // one piece.
    const double ops = opsPerItem * count;
    const int n = MultiThreadCtrl_cls::WidthForWork(ClampThreadCount(threads), ops);
    const unsigned int pieces = MultiThreadCtrl_cls::PieceCount(n, count, minItems, ops);
    MultiThreadCtrl_cls::RunPieces(n, pieces, [&](unsigned int i, int slot) {
        const unsigned int first = SlabBound(i, count, pieces), end = SlabBound(i + 1, count, pieces);
        if (first < end)
            work(first, end, slot);
    });
}

void RunChunksInPool(MultiThreadCtrl_cls& pool, unsigned int count, unsigned int chunk,
                     const std::function<void(unsigned int, unsigned int)>& work, double opsPerItem)
{
    RunPiecesOver(
        pool.mThreadNum, count, std::max(chunk, 1u),
        [&](unsigned int first, unsigned int end, int) { work(first, end); }, opsPerItem);
}

void FailVoxelAllocationAt(int n)
{
    gFailAllocationAt.store(n);
}

void LimitVoxelAllocation(size_t bytes)
{
    gAllocationLimit.store(bytes);
}

bool VoxelAllocationShouldFail(size_t bytes)
{
    const size_t limit = gAllocationLimit.load();
    // A refusal by size returns before the countdown, so it uses up none of it.
    if (limit != 0 && bytes > limit)
        return true;
    int n = gFailAllocationAt.load();
    while (n > 0) {
        // A failed exchange reloads n and retries, so each call takes a distinct count. From 3,
        // two calls pass and the third fails, leaving 0, which disarms it.
        if (gFailAllocationAt.compare_exchange_weak(n, n - 1))
            return n == 1;
    }
    return false;
}
