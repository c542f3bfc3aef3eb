/*
 * Weighs each voxel of a clip region by its level and averages the positions. CentreOfMassRun
 * turns the clip fractions into voxel bounds and cuts the Z range into chunks; SumChunk fills one
 * Sums entry per chunk, and these are then added up and divided by the total. Each chunk writes
 * only its own entry, so the workers need no lock.
 */
#include "filters/kernels/CenterOfMassKernel.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Sums {
    double total = 0.0, x = 0.0, y = 0.0, z = 0.0;
};

int Bound(double fraction, unsigned int n)
{
    // A clip value outside 0..1 (typed or read from a file) stays inside
    // the frame.
    const int v = static_cast<int>(fraction * n);
    return std::clamp(v, 0, static_cast<int>(n));
}

void SumChunk(const unsigned char* v, VoxelSize size, int x0, int x1, int y0, int y1, int z0, int z1, Sums& out)
{
    for (int z = z0; z < z1; ++z) {
        double layerTotal = 0.0, layerX = 0.0, layerY = 0.0;
        for (int y = y0; y < y1; ++y) {
            const unsigned char* row = v + static_cast<size_t>(z) * size.Layer() + static_cast<size_t>(y) * size.x;
            // Integer row sums are exact, and the half-voxel offset is added once per row: levels
            // 10 and 20 at x = 0 and 1 give rowSum 30 and rowX 20, so layerX grows by 15 + 20 =
            // 35, the same as 0.5 * 10 + 1.5 * 20.
            uint64_t rowSum = 0, rowX = 0;
            for (int x = x0; x < x1; ++x) {
                rowSum += row[x];
                rowX += static_cast<uint64_t>(x) * row[x];
            }
            const double sum = static_cast<double>(rowSum);
            layerTotal += sum;
            layerY += (y + 0.5) * sum;
            layerX += 0.5 * sum + static_cast<double>(rowX);
        }
        out.total += layerTotal;
        out.x += layerX;
        out.y += layerY;
        out.z += (z + 0.5) * layerTotal;
    }
}

} // namespace

CentreOfMassResult CentreOfMassRun(const unsigned char* voxels, VoxelSize size, const double* min,
                                   const double* max, int threads)
{
    CentreOfMassResult result;
    const int x0 = Bound(min[0], size.x), x1 = Bound(max[0], size.x);
    const int y0 = Bound(min[1], size.y), y1 = Bound(max[1], size.y);
    const int z0 = Bound(min[2], size.z), z1 = Bound(max[2], size.z);
    if (voxels == nullptr || x1 <= x0 || y1 <= y0 || z1 <= z0)
        return result;

    const unsigned int layers = static_cast<unsigned int>(z1 - z0);
    // Rounds up so that a short last chunk is kept: 17 layers give 3 chunks of 8, 8 and 1.
    const unsigned int chunks = std::max(1u, (layers + kCentreChunkLayers - 1) / kCentreChunkLayers);
    std::vector<Sums> partial(chunks);
    // Every chunk keeps its own sums, added in chunk order below: the
    // result does not depend on which thread summed which chunk.
    // A sum and a weighted sum per voxel; the rest is per row.
    const double chunkOps = 2.0 * kCentreChunkLayers * (x1 - x0) * static_cast<double>(y1 - y0);
    RunPiecesOver(threads, chunks, 1, [&](unsigned int b0, unsigned int b1, int) {
        for (unsigned int c = b0; c < b1; ++c) {
            const int from = z0 + static_cast<int>(c * kCentreChunkLayers);
            const int to = std::min(z1, from + static_cast<int>(kCentreChunkLayers));
            SumChunk(voxels, size, x0, x1, y0, y1, from, to, partial[c]);
        }
    }, chunkOps);
    Sums all;
    for (const Sums& s : partial) {
        all.total += s.total;
        all.x += s.x;
        all.y += s.y;
        all.z += s.z;
    }
    if (all.total != 0.0) {
        // Divides by the frame's size, not the region's: a lone non-zero voxel at x = 3 of 10
        // gives 3.5 / 10 = 0.35.
        result.centre[0] = all.x / all.total / size.x;
        result.centre[1] = all.y / all.total / size.y;
        result.centre[2] = all.z / all.total / size.z;
    }
    // Widened before multiplying, as the product can pass the int range. It is at least 1, since
    // an empty region has returned above.
    const int64_t count = int64_t(x1 - x0) * int64_t(z1 - z0) * int64_t(y1 - y0);
    result.mean = all.total / static_cast<double>(count);
    return result;
}
