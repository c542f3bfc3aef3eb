#include "filters/kernels/BlurGaussKernel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

// Built with -ffp-contract=off: every sum is a multiply and a separate add in
// ascending tap order, so the bytes never depend on the compiler fusing them.

namespace {

// acc[i] = acc[i] + w * in[i], the step every pass repeats per tap.
template <typename In>
inline void AddTap(float* __restrict acc, const In* __restrict in, float w, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
        acc[i] = acc[i] + w * static_cast<float>(in[i]);
}

// Sum over the kernel's taps of w[t] * line(t)[0..n), from 0 in ascending t.
template <typename In, typename Line>
inline void KernelSum(float* __restrict acc, const GaussKernel1D& k, unsigned int n, Line line)
{
    std::fill(acc, acc + n, 0.0f);
    for (int t = k.first; t <= k.last; ++t)
        AddTap<In>(acc, line(t), k.w[static_cast<size_t>(t)], n);
}

inline void StoreBytes(unsigned char* __restrict out, const float* __restrict acc, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
        out[i] = TruncToByte(acc[i]);
}

inline void BytesToFloats(float* __restrict out, const unsigned char* __restrict in, unsigned int n)
{
    for (unsigned int i = 0; i < n; ++i)
        out[i] = static_cast<float>(in[i]);
}

// Whether index i of an axis of n voxels is blurred by a Y or Z pass of
// radius r: r < i < n - r.
inline bool Inner(unsigned int i, unsigned int n, int r)
{
    return static_cast<long long>(i) > r && static_cast<long long>(i) < static_cast<long long>(n) - r;
}

struct Kernels {
    explicit Kernels(const float axisSizes[3])
    {
        for (int a = 0; a < 3; ++a)
            k[a] = MakeGaussKernel(axisSizes[a]);
    }
    GaussKernel1D k[3];
};

// The multiply-adds a voxel costs in a pass with kernel k: the work the
// threads are sized by.
inline double Taps(const GaussKernel1D& k)
{
    return static_cast<double>(k.last - k.first + 1);
}

// A row that a pass leaves as it is, into the bytes of dst.
inline void CopyRow(unsigned char* out, const unsigned char* in, unsigned int n)
{
    std::memcpy(out, in, n);
}
inline void CopyRow(unsigned char* out, const float* in, unsigned int n)
{
    StoreBytes(out, in, n);
}

// The Z pass of either path: in (floats or bytes) into the bytes of dst.
// Rows are walked layer after layer so the kernel's rows stay in cache.
// Bytes are turned into floats once per row rather than once per tap (the
// sums are the same: every byte is exactly a float); without memory for
// that the taps convert as they read.
template <typename In>
void ZPass(unsigned char* dst, const In* src, VoxelSize size, const GaussKernel1D& kz, int threads)
{
    const unsigned int X = size.x, Y = size.y, Z = size.z;
    const size_t layer = size.Layer();
    // Every piece reads r layers beyond both of its ends: pieces of at
    // least 2r layers keep that below the work itself.
    RunPiecesOver(threads, Z, std::max(1u, 2u * static_cast<unsigned int>(kz.r)),
                  [&](unsigned int z0, unsigned int z1, int) {
        std::vector<float> acc(X);
        // Layers lo..hi-1 are read by this slab.
        const unsigned int lo = static_cast<unsigned int>(std::max<long long>(0, static_cast<long long>(z0) - kz.r));
        const unsigned int hi = static_cast<unsigned int>(std::min<long long>(Z, static_cast<long long>(z1) + kz.r));
        std::unique_ptr<float[]> rows;
        if constexpr (std::is_same_v<In, unsigned char>)
            rows = TryAllocateVoxels<float>(static_cast<size_t>(hi - lo) * X);
        for (unsigned int y = 0; y < Y; ++y) {
            const In* in = src + static_cast<size_t>(y) * X;
            if constexpr (std::is_same_v<In, unsigned char>) {
                if (rows) {
                    for (unsigned int l = lo; l < hi; ++l)
                        BytesToFloats(rows.get() + static_cast<size_t>(l - lo) * X, in + l * layer, X);
                }
            }
            for (unsigned int z = z0; z < z1; ++z) {
                unsigned char* out = dst + z * layer + static_cast<size_t>(y) * X;
                if (!Inner(z, Z, kz.r)) {
                    CopyRow(out, in + z * layer, X);
                    continue;
                }
                if (rows) {
                    KernelSum<float>(acc.data(), kz, X, [&](int t) {
                        return rows.get() + static_cast<size_t>(z - kz.r + t - lo) * X;
                    });
                } else {
                    KernelSum<In>(acc.data(), kz, X, [&](int t) { return in + (z - kz.r + t) * layer; });
                }
                StoreBytes(out, acc.data(), X);
            }
        }
    }, static_cast<double>(layer) * Taps(kz));
}

} // namespace

GaussKernel1D MakeGaussKernel(float s)
{
    GaussKernel1D k;
    if (!(s > 0.0f))
        return k;
    s = std::min(s, kBlurMaxSize);
    k.r = static_cast<int>(s) + 1;
    const size_t n = static_cast<size_t>(2 * k.r + 1);
    k.w.assign(n, 0.0f);
    float sum = 0.0f;
    for (int j = -k.r; j <= k.r; ++j) {
        const float wj = static_cast<float>(std::exp(-static_cast<double>(j * static_cast<long long>(j)) / (2.0 * s)));
        k.w[static_cast<size_t>(j + k.r)] = wj;
        sum += wj;
    }
    for (float& wj : k.w)
        wj /= sum;
    k.first = 0;
    while (k.w[static_cast<size_t>(k.first)] == 0.0f)
        ++k.first;
    k.last = static_cast<int>(n) - 1 - k.first;
    return k;
}

void BlurAxisSizes(unsigned int kernelType, float size, const float asym[3], float out[3])
{
    for (int a = 0; a < 3; ++a)
        out[a] = kernelType == 1 ? asym[a] : size;
}

BlurResult BlurGaussFloat(unsigned char* dst, const unsigned char* src, VoxelSize size,
                          const float axisSizes[3], int threads)
{
    BlurFloatWork work;
    return BlurGaussFloat(dst, src, size, axisSizes, threads, work);
}

BlurResult BlurGaussFloat(unsigned char* dst, const unsigned char* src, VoxelSize size,
                          const float axisSizes[3], int threads, BlurFloatWork& work)
{
    const size_t count = size.Count();
    if (!work.from || work.size != count) {
        work.from.reset();
        work.size = 0;
        work.from = TryAllocateVoxels<float>(count);
        if (!work.from) {
            std::memcpy(dst, src, count);
            return BlurResult::NoFromBuffer;
        }
        work.size = count;
    }
    // The X pass of a layer is read back at once by the Y pass of the same
    // layer: one layer per thread is enough, and the result never travels
    // through main memory.
    const unsigned int slabs = static_cast<unsigned int>(ClampThreadCount(threads));
    if (!work.layers || work.layerCount < size.Layer() * slabs) {
        work.layers.reset();
        work.layerCount = 0;
        work.layers = TryAllocateVoxels<float>(size.Layer() * slabs);
        if (!work.layers) {
            work.from.reset();
            work.size = 0;
            std::memcpy(dst, src, count);
            return BlurResult::NoToBuffer;
        }
        work.layerCount = size.Layer() * slabs;
    }
    if (count == 0)
        return BlurResult::Done;

    const Kernels ks(axisSizes);
    const unsigned int X = size.x, Y = size.y, Z = size.z;
    const size_t layer = size.Layer();
    float* pFrom = work.from.get();

    // X pass (bytes of src, read as floats, into the slab's layer of pTo)
    // and Y pass (that layer into pFrom), layer by layer. The Z pass waits
    // for every slab of this phase, as its sums reach into other slabs.
    const double xyOps = static_cast<double>(layer) * (Taps(ks.k[0]) + Taps(ks.k[1]));
    RunPiecesOver(threads, Z, 1, [&](unsigned int z0, unsigned int z1, int slot) {
        const GaussKernel1D& kx = ks.k[0];
        const GaussKernel1D& ky = ks.k[1];
        float* pTo = work.layers.get() + layer * static_cast<size_t>(slot);
        // The row with its end values repeated beyond both ends.
        const int reach = kx.r - kx.first;
        std::vector<float> padded(X + 2 * static_cast<size_t>(reach));
        for (unsigned int z = z0; z < z1; ++z) {
            for (unsigned int y = 0; y < Y; ++y) {
                const unsigned char* row = src + z * layer + static_cast<size_t>(y) * X;
                for (int i = 0; i < reach; ++i) {
                    padded[static_cast<size_t>(i)] = row[0];
                    padded[static_cast<size_t>(reach) + X + static_cast<size_t>(i)] = row[X - 1];
                }
                BytesToFloats(padded.data() + reach, row, X);
                float* out = pTo + static_cast<size_t>(y) * X;
                KernelSum<float>(out, kx, X, [&](int t) { return padded.data() + (t - kx.first); });
            }
            for (unsigned int y = 0; y < Y; ++y) {
                float* out = pFrom + z * layer + static_cast<size_t>(y) * X;
                const float* in = pTo;
                if (!Inner(y, Y, ky.r)) {
                    std::memcpy(out, in + static_cast<size_t>(y) * X, X * sizeof(float));
                    continue;
                }
                KernelSum<float>(out, ky, X, [&](int t) { return in + static_cast<size_t>(y - ky.r + t) * X; });
            }
        }
    }, xyOps);
    // Z pass, pFrom into dst: the last float result becomes bytes at once.
    ZPass(dst, static_cast<const float*>(pFrom), size, ks.k[2], threads);
    return BlurResult::Done;
}

BlurResult BlurGaussByte(unsigned char* dst, const unsigned char* src, VoxelSize size,
                         const float axisSizes[3], int threads, BlurByteWork& work)
{
    const size_t count = size.Count();
    if (!work.buffer || work.size != count) {
        work.buffer.reset();
        work.size = 0;
        work.buffer = TryAllocateVoxels<unsigned char>(count);
        if (!work.buffer) {
            std::memcpy(dst, src, count);
            return BlurResult::NoWorkBuffer;
        }
        work.size = count;
    }
    if (count == 0)
        return BlurResult::Done;

    const Kernels ks(axisSizes);
    const unsigned int X = size.x, Y = size.y, Z = size.z;
    const size_t layer = size.Layer();
    unsigned char* pWork = work.buffer.get();

    // Each thread keeps one layer of the X pass as floats for its Y pass, so
    // that every byte is converted once, not once per tap.
    const unsigned int slabs = static_cast<unsigned int>(ClampThreadCount(threads));
    if (work.layers == nullptr || work.layerCount < layer * slabs) {
        work.layers.reset();
        work.layerCount = 0;
        work.layers = TryAllocateVoxels<float>(layer * slabs);
        if (!work.layers) {
            std::memcpy(dst, src, count);
            return BlurResult::NoWorkBuffer;
        }
        work.layerCount = layer * slabs;
    }

    // X pass (src into dst) and Y pass (dst into the work buffer).
    const double xyOps = static_cast<double>(layer) * (Taps(ks.k[0]) + Taps(ks.k[1]));
    RunPiecesOver(threads, Z, 1, [&](unsigned int z0, unsigned int z1, int slot) {
        const GaussKernel1D& kx = ks.k[0];
        const GaussKernel1D& ky = ks.k[1];
        std::vector<float> acc(X);
        std::vector<float> row(X);
        float* layerF = work.layers.get() + layer * static_cast<size_t>(slot);
        // Voxels kx.r <= x < X - kx.r are blurred, the others copied.
        const unsigned int rx = static_cast<unsigned int>(kx.r);
        const unsigned int inner = X > 2 * rx ? X - 2 * rx : 0;
        for (unsigned int z = z0; z < z1; ++z) {
            for (unsigned int y = 0; y < Y; ++y) {
                const unsigned char* in = src + z * layer + static_cast<size_t>(y) * X;
                unsigned char* out = dst + z * layer + static_cast<size_t>(y) * X;
                float* rowF = layerF + static_cast<size_t>(y) * X;
                if (inner == 0) {
                    std::memcpy(out, in, X);
                    BytesToFloats(rowF, out, X);
                    continue;
                }
                std::memcpy(out, in, rx);
                std::memcpy(out + X - rx, in + X - rx, rx);
                // Output x = rx + i reads in[i + t] for tap t.
                BytesToFloats(row.data(), in, X);
                KernelSum<float>(acc.data(), kx, inner, [&](int t) { return row.data() + t; });
                StoreBytes(out + rx, acc.data(), inner);
                // The Y pass reads the truncated bytes, as floats.
                BytesToFloats(rowF, out, X);
            }
            for (unsigned int y = 0; y < Y; ++y) {
                const unsigned char* in = dst + z * layer;
                unsigned char* out = pWork + z * layer + static_cast<size_t>(y) * X;
                if (!Inner(y, Y, ky.r)) {
                    std::memcpy(out, in + static_cast<size_t>(y) * X, X);
                    continue;
                }
                KernelSum<float>(acc.data(), ky, X,
                                 [&](int t) { return layerF + static_cast<size_t>(y - ky.r + t) * X; });
                StoreBytes(out, acc.data(), X);
            }
        }
    }, xyOps);
    // Z pass, the work buffer into dst.
    ZPass(dst, static_cast<const unsigned char*>(pWork), size, ks.k[2], threads);
    return BlurResult::Done;
}
