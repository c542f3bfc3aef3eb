#include "filters/kernels/LevelGammaKernel.h"

#include <algorithm>
#include <cmath>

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

} // namespace

void LevelGammaApply(unsigned char* dst, const unsigned char* src, size_t n, const unsigned char table[256],
                     int threads)
{
    if (threads < 2 || n < 2) {
        LookUp(dst, src, 0, n, table);
        return;
    }
    // Whatever count is preferred, the pass takes two workers: more add
    // nothing to a pass bound by memory.
    const size_t half = n / 2;
    const unsigned int halves = 2;
    // One look-up per voxel.
    RunSlabsJoinable(static_cast<int>(halves), halves, [&](unsigned int first, unsigned int end) {
        for (unsigned int h = first; h < end; ++h)
            LookUp(dst, src, h == 0 ? 0 : half, h == 0 ? half : n, table);
    }, static_cast<double>(half));
}
