#include "filters/kernels/LevelGammaKernel.h"

#include <algorithm>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#include <cmath>

#include "base/clsMultiThreadCtrl.h"
#include "filters/kernels/VoxelWork.h"

LevelGammaValues LevelGammaValues::From(const double* values, bool smooth)
{
    LevelGammaValues v;
    if (values != nullptr) {
        v.inLow = values[0];
        v.inHigh = values[1];
        v.outLow = values[2];
        v.outHigh = values[3];
        v.gamma = values[4];
        v.offset = values[5];
    }
    v.smooth = smooth;
    return v;
}

double LevelGammaRampLinear(double x, double inLow, double inHigh)
{
    if (inHigh > inLow) {
        if (x < inLow)
            return 0.0;
        if (x >= inHigh)
            return 1.0;
        return (x - inLow) / (inHigh - inLow);
    }
    if (x < inHigh)
        return 1.0;
    if (x >= inLow)
        return 0.0;
    return 1.0 - (x - inHigh) / (inLow - inHigh);
}

double LevelGammaRamp(double x, const LevelGammaValues& v)
{
    if (!v.smooth || v.inHigh == v.inLow)
        return LevelGammaRampLinear(x, v.inLow, v.inHigh);
    const double width = v.inHigh - v.inLow;
    const double s = 2.0 * x / width - (v.inHigh + v.inLow) / width;
    const double e = std::sqrt(1.0 - std::exp(-4.0 * s * s / M_PI));
    const double erf = s > 0.0 ? e : (s < 0.0 ? -e : 0.0);
    return (1.0 + erf) / 2.0;
}

double LevelGammaMapping(double x, const LevelGammaValues& v)
{
    const double base = LevelGammaRamp(x, v);
    return (v.outHigh - v.outLow) * std::max(0.0, std::pow(base, v.gamma) + v.offset) + v.outLow;
}

void LevelGammaTable(unsigned char table[256], const LevelGammaValues& v)
{
    for (int i = 0; i < 256; ++i) {
        const double y = LevelGammaMapping(i / 255.0, v) * 255.0;
        // Offsets and typed out-levels reach past 0..1; a byte holds 0..255.
        if (std::isnan(y))
            table[i] = 0;
        else
            table[i] = static_cast<unsigned char>(static_cast<int>(std::clamp(y, 0.0, 255.0)));
    }
}

namespace {

// Eight voxels a step when the range allows it, as the table pass is bound
// by memory, not by arithmetic.
void LookUp(unsigned char* dst, const unsigned char* src, size_t first, size_t end, const unsigned char* table)
{
    size_t i = first;
    for (; i + 8 <= end; i += 8) {
        dst[i] = table[src[i]];
        dst[i + 1] = table[src[i + 1]];
        dst[i + 2] = table[src[i + 2]];
        dst[i + 3] = table[src[i + 3]];
        dst[i + 4] = table[src[i + 4]];
        dst[i + 5] = table[src[i + 5]];
        dst[i + 6] = table[src[i + 6]];
        dst[i + 7] = table[src[i + 7]];
    }
    for (; i < end; ++i)
        dst[i] = table[src[i]];
}

#if defined(__x86_64__) && defined(__GNUC__)
// 64 voxels a step where the processor permutes bytes across a whole
// register: the 256 table entries are four registers, two permutes look up
// the low and the high half and the voxel's top bit picks one.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void LookUpPermute(unsigned char* dst,
                                                                          const unsigned char* src, size_t first,
                                                                          size_t end, const unsigned char* table)
{
    const __m512i t0 = _mm512_loadu_si512(table);
    const __m512i t1 = _mm512_loadu_si512(table + 64);
    const __m512i t2 = _mm512_loadu_si512(table + 128);
    const __m512i t3 = _mm512_loadu_si512(table + 192);
    size_t i = first;
    for (; i + 64 <= end; i += 64) {
        const __m512i v = _mm512_loadu_si512(src + i);
        const __m512i low = _mm512_permutex2var_epi8(t0, v, t1);
        const __m512i high = _mm512_permutex2var_epi8(t2, v, t3);
        _mm512_storeu_si512(dst + i, _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high));
    }
    LookUp(dst, src, i, end, table);
}

bool CanPermuteBytes()
{
    static const bool can = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vbmi");
    return can;
}
#else
void LookUpPermute(unsigned char* dst, const unsigned char* src, size_t first, size_t end, const unsigned char* table)
{
    LookUp(dst, src, first, end, table);
}

bool CanPermuteBytes()
{
    return false;
}
#endif

// The fastest look-up this processor has; the bytes are the same.
void LookUpFast(unsigned char* dst, const unsigned char* src, size_t first, size_t end, const unsigned char* table)
{
    if (CanPermuteBytes())
        LookUpPermute(dst, src, first, end, table);
    else
        LookUp(dst, src, first, end, table);
}

} // namespace

void LevelGammaApply(unsigned char* dst, const unsigned char* src, size_t n, const unsigned char table[256],
                     int threads)
{
    // A permuted look-up does 64 voxels in a few instructions: a voxel then
    // costs a small part of a voxel operation, and a frame that fits the
    // cache is done before a woken thread would start.
    const double opsPerVoxel = CanPermuteBytes() ? 0.125 : 1.0;
    // A frame that one thread does best is looked up here directly: a
    // small frame takes a microsecond or two, and handing it to the pool
    // would add a tenth of that.
    if (threads < 2 || n < 2 ||
        MultiThreadCtrl_cls::WidthForWork(ClampThreadCount(threads), opsPerVoxel * static_cast<double>(n)) < 2) {
        LookUpFast(dst, src, 0, n, table);
        return;
    }
    // The byte-table gather, not the memory, bounds one thread where bytes
    // cannot be permuted in registers (a load and a dependent load per
    // voxel): every thread the work pays for takes part, over blocks of
    // 64 KiB taken by whichever thread is free.
    constexpr size_t kBlock = size_t(1) << 16;
    const size_t blocks = (n + kBlock - 1) / kBlock;
    if (blocks > 0xFFFFFFFFu) {
        LookUpFast(dst, src, 0, n, table);
        return;
    }
    RunPiecesOver(threads, static_cast<unsigned int>(blocks), 4, [&](unsigned int first, unsigned int end, int) {
        LookUpFast(dst, src, first * kBlock, std::min(n, end * kBlock), table);
    }, opsPerVoxel * static_cast<double>(kBlock));
}
