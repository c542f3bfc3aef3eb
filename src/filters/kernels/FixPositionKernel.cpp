/*
 * Finds the drift between two frames by comparing a block of one with shifted copies of it in the
 * other. DriftBlockOf picks the block and the reach, which together keep the reads inside the
 * previous frame; DriftSum scores one displacement; DriftSearch walks downhill from zero, scoring
 * the candidates around its position in parallel. Scores are kept in a cache indexed by
 * displacement, so none is computed twice.
 */
#include "filters/kernels/FixPositionKernel.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Candidate steps: the centre, then -x, +x, -y, +y, -z, +z.
const int kStepX[7] = {0, -1, 1, 0, 0, 0, 0};
const int kStepY[7] = {0, 0, 0, -1, 1, 0, 0};
const int kStepZ[7] = {0, 0, 0, 0, 0, -1, 1};

constexpr int kSide = 2 * kDriftReach + 1;

// Shifts each component from -10..10 to 0..20, so (0, 0, 0) lands at 4630, the middle of the 9261
// entries. Anything beyond kDriftReach would hit a wrong entry.
int CacheIndex(int dx, int dy, int dz)
{
    return ((dz + kDriftReach) * kSide + (dy + kDriftReach)) * kSide + (dx + kDriftReach);
}

// A displacement every sum of which reads inside the previous frame.
bool Reachable(const DriftBlock& block, int dx, int dy, int dz)
{
    return std::abs(dx) <= block.reach[0] && std::abs(dy) <= block.reach[1] && std::abs(dz) <= block.reach[2];
}

} // namespace

DriftBlock DriftBlockOf(VoxelSize size, const double* min, const double* max)
{
    const int n[3] = {static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(size.z)};
    DriftBlock block;
    // Must come before the loop below, which takes its margins from reach.
    if (n[2] < 100)
        block.reach[2] = kDriftReachThinZ;
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        // For 200 voxels and a full clip range the block is 10..190, so a shift of 10 either way
        // reads 0..199. A frame too small for both margins gives an empty block; its sums are all
        // 0 and the search stays at zero.
        lo[a] = std::max(static_cast<int>(min[a] * n[a]), block.reach[a]);
        hi[a] = std::min(static_cast<int>(max[a] * n[a]), n[a] - block.reach[a]);
    }
    block.x0 = lo[0];
    block.x1 = hi[0];
    block.y0 = lo[1];
    block.y1 = hi[1];
    block.z0 = lo[2];
    block.z1 = hi[2];
    return block;
}

int64_t DriftSum(const unsigned char* current, const unsigned char* previous, VoxelSize size,
                 const DriftBlock& block, int dx, int dy, int dz)
{
    if (block.IsEmpty())
        return 0;
    const size_t layer = size.Layer();
    // Signed arithmetic, as a displacement may point back to earlier voxels.
    const ptrdiff_t shift = static_cast<ptrdiff_t>(dz) * static_cast<ptrdiff_t>(layer) +
                            static_cast<ptrdiff_t>(dy) * static_cast<ptrdiff_t>(size.x) + dx;
    int64_t sum = 0;
    for (int z = block.z0; z < block.z1; ++z) {
        for (int y = block.y0; y < block.y1; ++y) {
            const size_t row = static_cast<size_t>(z) * layer + static_cast<size_t>(y) * size.x;
            const unsigned char* c = current + row;
            const unsigned char* p = previous + static_cast<ptrdiff_t>(row) + shift;
            // A row's sum fits 32 bits; the block's may not.
            uint32_t rowSum = 0;
            for (int x = block.x0; x < block.x1; ++x)
                rowSum += static_cast<uint32_t>(std::abs(static_cast<int>(c[x]) - static_cast<int>(p[x])));
            sum += rowSum;
        }
    }
    return sum;
}

std::array<int, 3> DriftSearch(const unsigned char* current, const unsigned char* previous, VoxelSize size,
                               const DriftBlock& block, int threads, const DriftSumReport& report)
{
    // Sums are never negative, so -1 marks an entry not yet computed.
    std::vector<int64_t> cache(static_cast<size_t>(kSide) * kSide * kSide, -1);
    const int n = ClampThreadCount(threads);
    int d[3] = {0, 0, 0};
    while (true) {
        int64_t sums[7];
        // The first round needs up to 7 sums; after a move the new centre and the old one are
        // already cached, which leaves at most 5.
        std::vector<int> missing;
        for (int i = 0; i < 7; ++i) {
            if (!Reachable(block, d[0] + kStepX[i], d[1] + kStepY[i], d[2] + kStepZ[i]))
                continue;
            const int index = CacheIndex(d[0] + kStepX[i], d[1] + kStepY[i], d[2] + kStepZ[i]);
            if (cache[static_cast<size_t>(index)] < 0)
                missing.push_back(i);
        }
        // Groups of at most n sums, each on its own worker, in candidate
        // order.
        for (size_t g = 0; g < missing.size(); g += static_cast<size_t>(n)) {
            const unsigned int count = static_cast<unsigned int>(std::min(missing.size() - g, size_t(n)));
            RunSlabsJoinable(static_cast<int>(count), count, [&](unsigned int first, unsigned int end) {
                for (unsigned int k = first; k < end; ++k) {
                    const int i = missing[g + k];
                    const int cx = d[0] + kStepX[i], cy = d[1] + kStepY[i], cz = d[2] + kStepZ[i];
                    if (report)
                        report(cx, cy, cz);
                    // Each candidate has its own entry, so workers never write the same one. The
                    // selection below reads them, so the group must be finished by then.
                    cache[static_cast<size_t>(CacheIndex(cx, cy, cz))] =
                        DriftSum(current, previous, size, block, cx, cy, cz);
                }
            });
        }
        // The centre is always reachable, as d starts at zero and moves only to reachable
        // candidates, so sums[0] is set before it is compared.
        int best = 0;
        for (int i = 0; i < 7; ++i) {
            if (!Reachable(block, d[0] + kStepX[i], d[1] + kStepY[i], d[2] + kStepZ[i]))
                continue;
            sums[i] = cache[static_cast<size_t>(CacheIndex(d[0] + kStepX[i], d[1] + kStepY[i], d[2] + kStepZ[i]))];
            // The strict comparison means that every move lowers the sum, so the walk can't circle
            // and must end.
            if (sums[i] < sums[best])
                best = i;
        }
        d[0] += kStepX[best];
        d[1] += kStepY[best];
        d[2] += kStepZ[best];
        if (best == 0)
            break;
        // A component of 10 has reached the edge of the cache. In a thin stack z stops at 5
        // through Reachable instead, while x and y may go on.
        if (std::abs(d[0]) > 9 || std::abs(d[1]) > 9 || std::abs(d[2]) > 9)
            break;
    }
    return {d[0], d[1], d[2]};
}
