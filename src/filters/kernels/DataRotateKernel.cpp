/*
 * Rotates a frame by looking up, for each output voxel, the source position it comes from.
 * DataRotateMakeTable works out these positions once for the middle layer of the rotation axis;
 * DataRotateRun then walks the layers in parallel, adds each layer's offset along the axis and
 * samples with Smoothed or Nearest. Both functions take U, V and A from DataRotateAxes and index
 * the tables by V row and U column, so the two must change together. The tables are filled before
 * the workers start and are only read by them.
 */
#include "filters/kernels/DataRotateKernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/clsMultiThreadCtrl.h"

// Built with -ffp-contract=off: table and blend are single precision,
// rounded step by step in the order written here.

namespace {

// Marks a trimmed table entry. Positions that pass the trim test are at least 0, so the exact
// comparison in DataRotateRun can't mistake one for it.
constexpr float kOutside = -1.0f;

unsigned int SizeOf(VoxelSize s, int axis)
{
    return axis == 0 ? s.x : axis == 1 ? s.y : s.z;
}

inline size_t Index(VoxelSize s, int ix, int iy, int iz)
{
    return static_cast<size_t>(ix) + s.x * (static_cast<size_t>(iy) + static_cast<size_t>(s.y) * iz);
}

// The trilinear sample at (x, y, z), truncated toward zero.
unsigned char Smoothed(const unsigned char* src, VoxelSize s, float x, float y, float z)
{
    // The cell stops at size - 2 because the blend also reads the voxel one further along each
    // axis. This needs at least 2 voxels per axis, which DataRotateRun checks before sampling.
    const int ix = std::clamp(static_cast<int>(x), 0, static_cast<int>(s.x) - 2);
    const int iy = std::clamp(static_cast<int>(y), 0, static_cast<int>(s.y) - 2);
    const int iz = std::clamp(static_cast<int>(z), 0, static_cast<int>(s.z) - 2);
    const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy), fz = z - static_cast<float>(iz);
    const size_t dx = 1, dy = s.x, dz = s.Layer();
    const unsigned char* p = src + Index(s, ix, iy, iz);
    auto alongX = [&](const unsigned char* q) { return static_cast<float>(q[0]) * (1.0f - fx) + static_cast<float>(q[dx]) * fx; };
    const float c00 = alongX(p), c10 = alongX(p + dy), c01 = alongX(p + dz), c11 = alongX(p + dy + dz);
    const float c0 = c00 * (1.0f - fy) + c10 * fy;
    const float c1 = c01 * (1.0f - fy) + c11 * fy;
    const float v = c0 * (1.0f - fz) + c1 * fz;
    // A clamped position can lie a hair outside its cell; keep the blend a voxel value.
    return TruncToByte(std::clamp(v, 0.0f, 255.0f));
}

// Takes the voxel whose cell holds the position, by truncation: 3.9 reads voxel 3. With no upper
// neighbour to read, the last voxel is allowed here.
unsigned char Nearest(const unsigned char* src, VoxelSize s, float x, float y, float z)
{
    const int ix = std::clamp(static_cast<int>(x), 0, static_cast<int>(s.x) - 1);
    const int iy = std::clamp(static_cast<int>(y), 0, static_cast<int>(s.y) - 1);
    const int iz = std::clamp(static_cast<int>(z), 0, static_cast<int>(s.z) - 1);
    return src[Index(s, ix, iy, iz)];
}

} // namespace

// The cyclic order keeps the sense of the turn, from U towards V, alike for the three axes.
void DataRotateAxes(unsigned int axis, int& u, int& v, int& a)
{
    switch (axis) {
    case 1: u = 2; v = 0; a = 1; break;
    case 2: u = 0; v = 1; a = 2; break;
    default: u = 1; v = 2; a = 0; break;
    }
}

// Only the buffers are reused between calls; the positions are computed again each time, so a new
// angle, trim or box takes effect without a size change.
bool DataRotateMakeTable(DataRotateTables& tables, VoxelSize size, const DataRotateSettings& settings)
{
    int U, V, A;
    DataRotateAxes(settings.axis, U, V, A);
    const int nU = static_cast<int>(SizeOf(size, U)), nV = static_cast<int>(SizeOf(size, V)),
              nA = static_cast<int>(SizeOf(size, A));
    // Testing x alone is enough: a failed allocation below resets x and y, so a non-null x means
    // that all three tables exist.
    if (!tables.x || tables.nU != nU || tables.nV != nV) {
        const size_t n = static_cast<size_t>(nU) * static_cast<size_t>(nV);
        // The old tables go first, so old and new are not held at once, and the zeroed sizes keep
        // a failed call from passing for a valid table.
        tables.x.reset();
        tables.y.reset();
        tables.z.reset();
        tables.nU = tables.nV = 0;
        tables.x = TryAllocateVoxels<float>(n);
        tables.y = tables.x ? TryAllocateVoxels<float>(n) : nullptr;
        tables.z = tables.y ? TryAllocateVoxels<float>(n) : nullptr;
        if (!tables.z) {
            tables.x.reset();
            tables.y.reset();
            return false;
        }
        tables.nU = nU;
        tables.nV = nV;
    }
    // The division is done in integers: 10 voxels give 4, so normalised positions -1..1 map to
    // 0..8.
    const float hU = static_cast<float>((nU - 1) / 2), hV = static_cast<float>((nV - 1) / 2),
                hA = static_cast<float>((nA - 1) / 2);
    const double theta = settings.angleDegrees * M_PI / 180.0;
    const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));
    const double sU = settings.boxScale[U], sV = settings.boxScale[V];
    // A box without extent on an axis has no proportions; turn it as a cube.
    const float a = (sU > 0.0 && sV > 0.0 && std::isfinite(sU) && std::isfinite(sV))
                        ? static_cast<float>(sV) / static_cast<float>(sU) : 1.0f;
    const float invA = 1.0f / a;
    const float invU = 1.0f / static_cast<float>(nU);
    const unsigned int sizes[3] = {size.x, size.y, size.z};
    for (int j = 0; j < nV; ++j) {
        // Normalised coordinates start at -1 and stop one step short of 1: nV = 4 gives -1, -0.5,
        // 0 and 0.5.
        const float v = static_cast<float>(2 * j - nV) / static_cast<float>(nV);
        for (int k = 0; k < nU; ++k) {
            const float u = static_cast<float>(2 * k - nU) * invU;
            // The ratio a turns V into units of U before the rotation, and invA turns it back.
            // With V half as long as U (a = 0.5) and 90 degrees, v = 1 gives ur = -0.5 and u = 1
            // gives vr = 2, the same physical lengths.
            const float ur = u * c - (a * v) * s;
            const float vr = (u * s) * invA + v * c;
            float pos[3];
            pos[U] = (ur + 1.0f) * hU;
            pos[V] = (vr + 1.0f) * hV;
            // The middle layer stands in for all layers; DataRotateRun adds the offset of each
            // one.
            pos[A] = hA;
            if (settings.trim) {
                bool outside = false;
                // The negated test also counts a position that is not a number as outside.
                for (int ax = 0; ax < 3 && !outside; ++ax)
                    outside = !(pos[ax] >= 0.0f && pos[ax] <= static_cast<float>(sizes[ax]) - 2.0f);
                if (outside)
                    pos[0] = pos[1] = pos[2] = kOutside;
            } else {
                for (int ax = 0; ax < 3; ++ax) {
                    // For 10 voxels the limit is 7.99, so the cell is 7 and its upper neighbour 8.
                    // The negated test below turns a position that is not a number into 0.
                    const double top = static_cast<double>(sizes[ax]) - 2.01;
                    if (!(static_cast<double>(pos[ax]) >= 0.0))
                        pos[ax] = 0.0f;
                    else if (static_cast<double>(pos[ax]) > top)
                        pos[ax] = static_cast<float>(top);
                }
            }
            const size_t e = static_cast<size_t>(j) * nU + k;
            tables.x[e] = pos[0];
            tables.y[e] = pos[1];
            tables.z[e] = pos[2];
        }
    }
    return true;
}

DataRotateResult DataRotateRun(unsigned char* dst, const unsigned char* src, VoxelSize size,
                               const DataRotateSettings& settings, DataRotateTables& tables,
                               MultiThreadCtrl_cls& pool)
{
    const size_t count = size.Count();
    if (size.x < 2 || size.y < 2 || size.z < 2) {
        std::memcpy(dst, src, count);
        return DataRotateResult::Done;
    }
    if (!DataRotateMakeTable(tables, size, settings)) {
        std::memcpy(dst, src, count);
        return DataRotateResult::NoTables;
    }
    int U, V, A;
    DataRotateAxes(settings.axis, U, V, A);
    const int nU = tables.nU, nV = tables.nV, nA = static_cast<int>(SizeOf(size, A));
    const float hA = static_cast<float>((nA - 1) / 2);
    const float* tab[3] = {tables.x.get(), tables.y.get(), tables.z.get()};
    // A voxel's work is mostly scattered reads: eight of them and seven
    // blends, or one read.
    RunChunksInPool(pool, static_cast<unsigned int>(nA), 16, [&](unsigned int first, unsigned int end) {
        for (unsigned int i = first; i < end; ++i) {
            // Same scale as u and v in the table. With nA = 10, hA is 4: layer 0 shifts by -4 to
            // source position 0, layer 5 by 0 to position 4.
            const float w = static_cast<float>(2 * static_cast<int>(i) - nA) / static_cast<float>(nA);
            const float shift = w * hA;
            int pos[3];
            pos[A] = static_cast<int>(i);
            for (int j = 0; j < nV; ++j) {
                pos[V] = j;
                for (int k = 0; k < nU; ++k) {
                    pos[U] = k;
                    const size_t e = static_cast<size_t>(j) * nU + k;
                    unsigned char& out = dst[Index(size, pos[0], pos[1], pos[2])];
                    // One table is enough to test, since a trimmed entry holds kOutside in all
                    // three.
                    if (settings.trim && tab[0][e] == kOutside) {
                        out = 0;
                        continue;
                    }
                    // A local copy takes the shift, because the table entry is shared by every
                    // layer and thread.
                    float p[3] = {tab[0][e], tab[1][e], tab[2][e]};
                    p[A] = p[A] + shift;
                    out = settings.trilinear ? Smoothed(src, size, p[0], p[1], p[2]) : Nearest(src, size, p[0], p[1], p[2]);
                }
            }
        }
    }, static_cast<double>(nU) * nV * (settings.trilinear ? 64.0 : 16.0));
    return DataRotateResult::Done;
}
