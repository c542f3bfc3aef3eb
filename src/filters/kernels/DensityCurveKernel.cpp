#include "filters/kernels/DensityCurveKernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Built with -ffp-contract=off: the ramp's position and fixed-point values
// are rounded step by step, in the order written here.

namespace {

float ClampDensity(float d)
{
    // A file may hold anything; NaN becomes 0.
    return d >= 0.0f ? std::min(d, 1.0f) : 0.0f;
}

// The ramp of layer z into out (one layer long).
void MakeLayer(unsigned short* out, VoxelSize s, unsigned int z, const double start[3], const double seg[3],
               double len2, int low, int high, bool dither)
{
    const double zn = static_cast<double>(z) / s.z - start[2];
    for (unsigned int y = 0; y < s.y; ++y) {
        const double yn = static_cast<double>(y) / s.y - start[1];
        for (unsigned int x = 0; x < s.x; ++x) {
            const double xn = static_cast<double>(x) / s.x - start[0];
            double t = (seg[0] * xn + seg[1] * yn + seg[2] * zn) / len2;
            t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
            out[static_cast<size_t>(y) * s.x + x] =
                static_cast<unsigned short>(static_cast<int>(low + t * static_cast<double>(high - low)));
        }
    }
    if (!dither)
        return;
    // The sub-level remainder (bits 0-4) moves on to the next voxel, across
    // row ends too.
    unsigned short acc = 0;
    for (size_t i = 0; i < s.Layer(); ++i) {
        acc = static_cast<unsigned short>(acc + out[i]);
        out[i] = acc;
        acc &= 0xE01F;
    }
}

unsigned char Composite(unsigned int op, unsigned char v, unsigned short r)
{
    switch (op) {
    case 0: return static_cast<unsigned char>(std::min(255, v + (r >> 5)));
    case 1: return static_cast<unsigned char>(std::max(0, v - r / 32));
    case 2: return static_cast<unsigned char>(std::min(255, static_cast<int>(static_cast<float>(v) * (static_cast<float>(r) / 255.0f * 0.03125f))));
    default: return static_cast<unsigned char>(r > 8191 ? 255 : r >> 5);
    }
}

// One layer through Composite, the operation fixed for the whole loop.
template <unsigned int Op>
void CompositeLayer(unsigned char* dst, const unsigned char* src, const unsigned short* ramp, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        dst[i] = Composite(Op, src[i], ramp[i]);
}

} // namespace

void DensityCurveEnds(float densityIn, float densityOut, int& low, int& high)
{
    low = static_cast<int>(ClampDensity(densityIn) * 255.0f * 32.0f);
    high = static_cast<int>(255.0f * ClampDensity(densityOut) * 32.0f);
}

DensityCurveResult DensityCurveRun(unsigned char* dst, const unsigned char* src, VoxelSize size,
                                   const DensityCurveSettings& settings, int batch)
{
    const size_t count = size.Count();
    if (settings.operation > 3 || count == 0) {
        std::memcpy(dst, src, count);
        return DensityCurveResult::Done;
    }
    // Each layer's ramp is made and used at once, in a layer buffer kept
    // by the thread: the ramp of the whole frame would be read back from
    // memory and, being frame sized, freshly mapped on every call.
    const size_t layer = size.Layer();
    const int threads = ClampThreadCount(batch);
    auto ramp = TryAllocateVoxels<unsigned short>(layer * static_cast<size_t>(threads));
    if (!ramp) {
        std::memcpy(dst, src, count);
        return DensityCurveResult::NoRamp;
    }
    int low, high;
    DensityCurveEnds(settings.densityIn, settings.densityOut, low, high);
    double seg[3];
    double len2 = 0.0;
    bool finite = true;
    for (int a = 0; a < 3; ++a) {
        seg[a] = settings.end[a] - settings.start[a];
        len2 += seg[a] * seg[a];
        finite = finite && std::isfinite(settings.start[a]);
    }
    // Start and end coincide (or a point is not a number): no direction,
    // the ramp is 0 everywhere.
    const bool directed = len2 > 0.0 && std::isfinite(len2) && finite;
    // Layers are independent: any cut gives the same bytes. A voxel costs
    // the ramp's position, clamp and dither, then the blend.
    RunPiecesOver(threads, size.z, 1, [&](unsigned int l0, unsigned int l1, int slot) {
        unsigned short* r = ramp.get() + layer * static_cast<size_t>(slot);
        if (!directed)
            std::fill(r, r + layer, 0);
        for (unsigned int l = l0; l < l1; ++l) {
            if (directed)
                MakeLayer(r, size, l, settings.start, seg, len2, low, high, settings.dither);
            unsigned char* d = dst + l * layer;
            const unsigned char* v = src + l * layer;
            switch (settings.operation) {
            case 0: CompositeLayer<0>(d, v, r, layer); break;
            case 1: CompositeLayer<1>(d, v, r, layer); break;
            case 2: CompositeLayer<2>(d, v, r, layer); break;
            default: CompositeLayer<3>(d, v, r, layer); break;
            }
        }
    }, 8.0 * static_cast<double>(layer));
    return DensityCurveResult::Done;
}
