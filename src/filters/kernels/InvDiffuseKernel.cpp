#include "filters/kernels/InvDiffuseKernel.h"

#include <algorithm>
#include <cstring>

// Built with -ffp-contract=off: the transport's products and sums are
// rounded one by one, in the order written here.

namespace {

// A float volume seen through the rows of one slab (every buffer holds
// every row; firstRow is the row at base).
struct SlabView {
    float* base;
    size_t layerStride;
    unsigned int firstRow;
    unsigned int X;
    float* Row(unsigned int z, unsigned int y) const
    {
        return base + z * layerStride + static_cast<size_t>(y - firstRow) * X;
    }
};

// One step on rows y0..y1 of S into T.
void Step(const SlabView& S, const SlabView& T, unsigned int X, unsigned int Z, unsigned int y0, unsigned int y1)
{
    for (unsigned int y = y0; y < y1; ++y) {
        // The outer two layers at each end keep their values; the inner ones
        // start empty and collect what moves.
        for (unsigned int z = 0; z < Z; ++z) {
            float* t = T.Row(z, y);
            if (z < 2 || z + 2 >= Z)
                std::memcpy(t, S.Row(z, y), X * sizeof(float));
            else
                std::fill(t, t + X, 0.0f);
        }
        if (Z < 5)
            continue;
        for (unsigned int z = 2; z + 3 <= Z; ++z) {
            const float* s0 = S.Row(z, y);
            const float* sp1 = S.Row(z + 1, y);
            const float* sp2 = S.Row(z + 2, y);
            const float* sm1 = S.Row(z - 1, y);
            const float* sm2 = S.Row(z - 2, y);
            const bool wide = z >= 4 && z + 4 <= Z;
            const float* sp3 = wide ? S.Row(z + 3, y) : nullptr;
            const float* sm3 = wide ? S.Row(z - 3, y) : nullptr;
            float* tm1 = T.Row(z - 1, y);
            float* t0 = T.Row(z, y);
            float* tp1 = T.Row(z + 1, y);
            for (unsigned int x = 0; x < X; ++x) {
                float g;
                if (wide)
                    g = (sp1[x] + sp2[x] + sp3[x] - sm1[x] - sm2[x] - sm3[x]) / 768.0f;
                else
                    g = (sp1[x] + sp2[x] - sm1[x] - sm2[x]) * (1.0f / 512.0f);
                const float h = s0[x];
                float t = std::min(1.0f, (256.0f - h) * 0.0078125f * g);
                if (z == 2)
                    t *= 0.5f;
                // Both moves are formed and the unused one adds 0, so the loop
                // runs many columns at a time; x + 0 is x.
                const bool up = t > 0.0f;
                tp1[x] += up ? h * t : 0.0f;
                tm1[x] += up ? 0.0f : h * -t;
                const float kept = up ? 1.0f - t : 1.0f + t;
                t0[x] = static_cast<float>(static_cast<double>(t0[x]) + static_cast<double>(h) * kept);
            }
        }
        for (unsigned int z = 0; z < Z; ++z) {
            float* t = T.Row(z, y);
            for (unsigned int x = 0; x < X; ++x)
                t[x] = std::clamp(t[x], 0.0f, 255.0f);
        }
    }
}

} // namespace

InvDiffuseResult InvDiffuseRun(unsigned char* dst, const unsigned char* src, VoxelSize size, int steps, int threads)
{
    InvDiffuseWork work;
    return InvDiffuseRun(dst, src, size, steps, threads, work);
}

InvDiffuseResult InvDiffuseRun(unsigned char* dst, const unsigned char* src, VoxelSize size, int steps, int threads,
                               InvDiffuseWork& work)
{
    const size_t count = size.Count();
    if (steps < 1 || count == 0) {
        std::memcpy(dst, src, count);
        return InvDiffuseResult::Done;
    }
    if (!work.from || !work.to || work.size != count) {
        work = InvDiffuseWork{};
        work.from = TryAllocateVoxels<float>(count);
        if (!work.from) {
            std::memcpy(dst, src, count);
            return InvDiffuseResult::NoFromBuffer;
        }
        work.to = TryAllocateVoxels<float>(count);
        if (!work.to) {
            work.from.reset();
            std::memcpy(dst, src, count);
            return InvDiffuseResult::NoToBuffer;
        }
        work.size = count;
    }
    const unsigned int X = size.x, Z = size.z;
    const size_t layer = size.Layer();
    float* from = work.from.get();
    float* to = work.to.get();
    // A voxel costs its two conversions and a stencil of about sixteen
    // operations per step.
    RunPiecesOver(threads, size.y, 1, [&](unsigned int y0, unsigned int y1, int) {
        // Every slab converts, steps and writes back only its own rows.
        for (unsigned int z = 0; z < Z; ++z)
            for (unsigned int y = y0; y < y1; ++y) {
                const size_t row = z * layer + static_cast<size_t>(y) * X;
                for (unsigned int x = 0; x < X; ++x)
                    from[row + x] = static_cast<float>(src[row + x]);
            }
        // The steps alternate between the two frames; the bytes are taken
        // from whichever holds the last one.
        const SlabView views[2] = {SlabView{from, layer, 0, X}, SlabView{to, layer, 0, X}};
        int s = 0;
        for (int k = 1; k <= steps; ++k) {
            Step(views[s], views[1 - s], X, Z, y0, y1);
            s = 1 - s;
        }
        const float* last = s == 0 ? from : to;
        for (unsigned int z = 0; z < Z; ++z)
            for (unsigned int y = y0; y < y1; ++y) {
                const size_t row = z * layer + static_cast<size_t>(y) * X;
                for (unsigned int x = 0; x < X; ++x)
                    dst[row + x] = TruncToByte(last[row + x]);
            }
    }, static_cast<double>(X) * Z * (16.0 * steps + 2.0));
    return InvDiffuseResult::Done;
}
