#include "filters/kernels/MorphologyKernel.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/clsMultiThreadCtrl.h"

// Each member row of the element (fixed Y and Z offset) is a run of X
// offsets -w..w, as the element is an ellipsoid. So the extreme over the
// element is the extreme, over its rows, of the source rows' running extremes
// of half width w, and every running extreme of width w comes from width
// w - 1 in one step: M_w[x] = ext(M_{w-1}[x-1], M_{w-1}[x+1]). This gives the
// exact extreme of the cut window while each voxel costs about one byte
// compare per member row, done many voxels at a time.

namespace {

struct ElementRow {
    int dy, dz, w;
};

struct Max {
    static constexpr unsigned char kIdentity = 0;
    static unsigned char Ext(unsigned char a, unsigned char b) { return a > b ? a : b; }
};
struct Min {
    static constexpr unsigned char kIdentity = 255;
    static unsigned char Ext(unsigned char a, unsigned char b) { return a < b ? a : b; }
};

template <typename Op>
inline void ExtInto(unsigned char* __restrict acc, const unsigned char* __restrict in, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
        acc[i] = Op::Ext(acc[i], in[i]);
}

// The running extremes of half widths 1..wmax of the rows of one layer,
// every row stored with wmax identity voxels before and after it.
class LayerExtremes {
public:
    LayerExtremes(unsigned int X, unsigned int Y, int wmax)
        : mX(X), mY(Y), mWmax(wmax), mStride(X + 2 * static_cast<size_t>(wmax)) {}

    size_t Bytes() const { return static_cast<size_t>(mWmax) * mY * mStride; }

    // Row y of half width w (1..wmax), pointing at x = 0.
    static const unsigned char* Row(const unsigned char* base, size_t stride, unsigned int Y, int wmax, int w,
                                    unsigned int y)
    {
        return base + (static_cast<size_t>(w - 1) * Y + y) * stride + wmax;
    }

    template <typename Op>
    void Build(unsigned char* base, const unsigned char* layer, unsigned char* padded) const
    {
        const int p = mWmax;
        for (unsigned int y = 0; y < mY; ++y) {
            // padded holds the source row over x = -p .. X + p - 1.
            std::memset(padded, Op::kIdentity, mStride);
            std::memcpy(padded + p, layer + static_cast<size_t>(y) * mX, mX);
            const unsigned char* prev = padded;
            for (int w = 1; w <= mWmax; ++w) {
                unsigned char* row = base + (static_cast<size_t>(w - 1) * mY + y) * mStride;
                // Width w is exact over x = -(p - w) .. X + p - w - 1; the
                // rest of the row keeps the identity.
                const size_t lo = static_cast<size_t>(w), hi = mStride - static_cast<size_t>(w);
                std::memset(row, Op::kIdentity, lo);
                std::memset(row + hi, Op::kIdentity, mStride - hi);
                if (w == 1) {
                    for (size_t i = lo; i < hi; ++i)
                        row[i] = Op::Ext(Op::Ext(prev[i - 1], prev[i]), prev[i + 1]);
                } else {
                    for (size_t i = lo; i < hi; ++i)
                        row[i] = Op::Ext(prev[i - 1], prev[i + 1]);
                }
                prev = row;
            }
        }
    }

    size_t Stride() const { return mStride; }

private:
    unsigned int mX, mY;
    int mWmax;
    size_t mStride;
};

struct PassPlan {
    std::vector<ElementRow> rows;
    int hx = 0, hy = 0, hz = 0, wmax = 0;
};

PassPlan PlanPass(const MorphElement& e)
{
    PassPlan plan;
    plan.hx = e.sx / 2;
    plan.hy = e.sy / 2;
    plan.hz = e.sz / 2;
    for (int zi = 0; zi < e.sz; ++zi)
        for (int yi = 0; yi < e.sy; ++yi) {
            int w = -1;
            for (int xi = 0; xi < e.sx; ++xi)
                if (e.Member(xi, yi, zi))
                    w = std::max(w, std::abs(xi - plan.hx));
            if (w < 0)
                continue;
            plan.rows.push_back({yi - plan.hy, zi - plan.hz, w});
            plan.wmax = std::max(plan.wmax, w);
        }
    return plan;
}

// One dilation (Op = Max) or erosion (Op = Min) of in into out. False when a
// worker could not get its scratch.
template <typename Op>
bool Pass(unsigned char* out, const unsigned char* in, VoxelSize size, const PassPlan& plan, MultiThreadCtrl_cls& pool)
{
    const unsigned int X = size.x, Y = size.y, Z = size.z;
    const size_t layer = size.Layer();
    std::atomic<bool> failed{false};
    // A voxel costs a byte maximum per row of the element and per step of
    // the layer's extremes, many voxels to an instruction.
    RunChunksInPool(pool, Z, 8, [&](unsigned int z0, unsigned int z1) {
        const LayerExtremes ext(X, Y, plan.wmax);
        const int hz = plan.hz;
        // A ring of the 2hz+1 layers around the current one.
        const unsigned int ring = static_cast<unsigned int>(2 * hz + 1);
        auto scratch = TryAllocateVoxels<unsigned char>(ext.Bytes() * ring + ext.Stride() + X);
        if (!scratch) {
            failed.store(true);
            return;
        }
        unsigned char* padded = scratch.get() + ext.Bytes() * ring;
        unsigned char* acc = padded + ext.Stride();
        // Layer l lives in ring slot l % ring once built; built tells which.
        std::vector<long long> built(ring, -1);
        auto slot = [&](unsigned int l) -> unsigned char* {
            unsigned char* base = scratch.get() + ext.Bytes() * (l % ring);
            if (built[l % ring] != l) {
                ext.Build<Op>(base, in + l * layer, padded);
                built[l % ring] = l;
            }
            return base;
        };
        for (unsigned int z = z0; z < z1; ++z) {
            for (unsigned int y = 0; y < Y; ++y) {
                std::memset(acc, Op::kIdentity, X);
                for (const ElementRow& r : plan.rows) {
                    const long long sy = static_cast<long long>(y) + r.dy;
                    const long long sz = static_cast<long long>(z) + r.dz;
                    if (sy < 0 || sy >= Y || sz < 0 || sz >= Z)
                        continue;
                    const unsigned int ly = static_cast<unsigned int>(sy), lz = static_cast<unsigned int>(sz);
                    const unsigned char* src =
                        r.w == 0 ? in + lz * layer + static_cast<size_t>(ly) * X
                                 : LayerExtremes::Row(slot(lz), ext.Stride(), Y, plan.wmax, r.w, ly);
                    ExtInto<Op>(acc, src, X);
                }
                std::memcpy(out + z * layer + static_cast<size_t>(y) * X, acc, X);
            }
        }
    }, static_cast<double>(layer) * (plan.rows.size() + 2.0 * plan.wmax + 1.0) / 4.0);
    return !failed.load();
}

} // namespace

int MorphElement::Members() const
{
    int n = 0;
    for (int z = 0; z < sz; ++z)
        for (int y = 0; y < sy; ++y)
            for (int x = 0; x < sx; ++x)
                n += Member(x, y, z) ? 1 : 0;
    return n;
}

void MorphElementSizes(unsigned int kernelType, int k, const int asym[3], int out[3])
{
    for (int a = 0; a < 3; ++a) {
        const int half = std::clamp(kernelType == 1 ? asym[a] : k, 0, kMorphMaxHalf);
        out[a] = 2 * half + 1;
    }
}

MorphElement MakeMorphElement(int sx, int sy, int sz)
{
    MorphElement e;
    e.sx = std::clamp(sx | 1, 1, kMorphMaxSize);
    e.sy = std::clamp(sy | 1, 1, kMorphMaxSize);
    e.sz = std::clamp(sz | 1, 1, kMorphMaxSize);
    const int hx = e.sx / 2, hy = e.sy / 2, hz = e.sz / 2;
    const double r2 = (hx + 0.5) * (hx + 0.5);
    for (int zi = 0; zi < e.sz; ++zi)
        for (int yi = 0; yi < e.sy; ++yi)
            for (int xi = 0; xi < e.sx; ++xi) {
                const int dx = xi - hx;
                const int dy = ((yi - hy) * e.sx) / e.sy;
                const int dz = ((zi - hz) * e.sx) / e.sz;
                const bool member = r2 > static_cast<double>(dx * dx + dy * dy + dz * dz);
                e.mask[static_cast<size_t>((zi * kMorphMaxSize + yi) * kMorphMaxSize + xi)] = member ? 1 : 0;
            }
    return e;
}

MorphResult MorphologyRun(unsigned char* dst, const unsigned char* src, VoxelSize size, unsigned int operation,
                          const MorphElement& element, MultiThreadCtrl_cls& pool)
{
    const size_t count = size.Count();
    static const char* const kPasses[] = {"D", "E", "ED", "DE", "EEDD", "DDEE"};
    if (operation > 5 || count == 0) {
        std::memcpy(dst, src, count);
        return MorphResult::Done;
    }
    const std::string passes = kPasses[operation];
    // Every pass reads one buffer and writes another; the last writes dst.
    std::unique_ptr<unsigned char[]> tables[2];
    const size_t needed = std::min<size_t>(passes.size() - 1, 2);
    for (size_t i = 0; i < needed; ++i) {
        tables[i] = TryAllocateVoxels<unsigned char>(count);
        if (!tables[i]) {
            std::memcpy(dst, src, count);
            return MorphResult::NoTables;
        }
    }
    const PassPlan plan = PlanPass(element);
    const unsigned char* in = src;
    for (size_t p = 0; p < passes.size(); ++p) {
        unsigned char* out = p + 1 == passes.size() ? dst : tables[p % 2].get();
        const bool ok = passes[p] == 'D' ? Pass<Max>(out, in, size, plan, pool) : Pass<Min>(out, in, size, plan, pool);
        if (!ok) {
            std::memcpy(dst, src, count);
            return MorphResult::NoScratch;
        }
        in = out;
    }
    return MorphResult::Done;
}
