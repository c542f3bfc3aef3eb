#include "surfaces/clsMarchingCube.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/clsDrawingGates.h"

// ---------------------------------------------------------------------------
// case tables

const int MarchingCubeTables_cls::a2iEdgeConnection[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                                               {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
const float MarchingCubeTables_cls::a2fEdgeDirection[12][3] = {
    {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0},
    {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
const int MarchingCubeTables_cls::VOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                                  {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

const int MarchingCubeTables_cls::a2iTriangleConnectionTable[256][kRowSize] = {
#include "surfaces/MarchingCubeTriangles.inc"
};

MarchingCubeTables_cls::MarchingCubeTables_cls()
{
    for (int c = 0; c < 256; ++c) {
        auto low = [c](int v) { return ((c >> v) & 1) != 0; };
        int flags = 0;
        for (int e = 0; e < 12; ++e)
            if (low(a2iEdgeConnection[e][0]) != low(a2iEdgeConnection[e][1]))
                flags |= 1 << e;
        aiCubeEdgeFlags[c] = flags;
    }
}

const MarchingCubeTables_cls& MarchingCubeTables_cls::Get()
{
    static const MarchingCubeTables_cls tables;
    return tables;
}

// ---------------------------------------------------------------------------
// marching one block

namespace {

// Lists a thread keeps from block to block are freed after a block that
// made them longer than this (64 MB).
constexpr size_t kKeptListFloats = size_t(16) << 20;

// The cut edges of every case in rising edge order, each with its lower
// corner (the one it is measured from), its upper corner, its axis and the
// lower corner's offset in the cube.
struct CutEdge {
    int edge, lowerCorner, upperCorner, axis;
    int offset[3];
};
struct CaseEdges {
    int count;
    CutEdge edges[12];
};

const std::array<CaseEdges, 256>& CaseEdgeTable()
{
    static const std::array<CaseEdges, 256> table = [] {
        std::array<CaseEdges, 256> t{};
        const MarchingCubeTables_cls& tables = MarchingCubeTables_cls::Get();
        for (int c = 0; c < 256; ++c) {
            CaseEdges& list = t[static_cast<size_t>(c)];
            list.count = 0;
            for (int e = 0; e < 12; ++e) {
                if ((tables.aiCubeEdgeFlags[c] & (1 << e)) == 0)
                    continue;
                int a = MarchingCubeTables_cls::a2iEdgeConnection[e][0];
                int b = MarchingCubeTables_cls::a2iEdgeConnection[e][1];
                const float* dir = MarchingCubeTables_cls::a2fEdgeDirection[e];
                if (dir[0] + dir[1] + dir[2] < 0.0f)
                    std::swap(a, b);
                CutEdge& cut = list.edges[list.count++];
                cut.edge = e;
                cut.lowerCorner = a;
                cut.upperCorner = b;
                cut.axis = dir[0] != 0.0f ? 0 : (dir[1] != 0.0f ? 1 : 2);
                for (int k = 0; k < 3; ++k)
                    cut.offset[k] = MarchingCubeTables_cls::VOffset[a][k];
            }
        }
        return t;
    }();
    return table;
}

// The case of a cube from the classes of its two corner columns (bit k of
// a column set when its corner row k, of (y, z), (y + 1, z), (y, z + 1),
// (y + 1, z + 1), lies at or below the level): index lo | hi << 4.
const std::array<unsigned char, 256>& ColumnCaseTable()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int lo = 0; lo < 16; ++lo)
            for (int hi = 0; hi < 16; ++hi) {
                int c = 0;
                for (int v = 0; v < 8; ++v) {
                    const int* o = MarchingCubeTables_cls::VOffset[v];
                    const int column = o[0] != 0 ? hi : lo;
                    if ((column >> (o[1] + 2 * o[2])) & 1)
                        c |= 1 << v;
                }
                t[static_cast<size_t>(lo | hi << 4)] = static_cast<unsigned char>(c);
            }
        return t;
    }();
    return table;
}

struct Marcher {
    const MarchBlockJob_cls& mJob;
    const MarchingCubeTables_cls& mT;
    const std::array<CaseEdges, 256>& mCutEdges;
    std::vector<unsigned int>& mIndex;
    float mL255;
    int mPlane;
    // Every cut edge's vertex and normal is computed once and kept for the
    // other cubes around that edge. The block is marched layer after layer,
    // so the edges of two corner layers are enough: mFlat[z & 1] holds the
    // X and Y edges whose lower corner lies in layer z, mUp the Z edges
    // from the cubes' own layer. An entry counts only while its stamp is
    // the layer of its lower corner, so moving on needs no clearing.
    struct EdgeSlot {
        int stamp;
        int vertex;
    };
    // The lists are kept by each thread from block to block (see Scratch).
    struct Lists {
        std::vector<EdgeSlot> flat[2], up;
        // Position and normal (six floats) per computed vertex.
        std::vector<float> cache;
        // Per computed vertex: 1 when no other vertex can lie at its
        // position (see Cube).
        std::vector<unsigned char> unique;
        // The cut cubes of a row of cubes, a bit each.
        std::vector<uint64_t> cut;
        // i / n of every grid line i = 0 .. n of each axis, for the volume
        // size `sizes`: the unit-box place of a vertex off its edge's axis.
        int sizes[3] = {0, 0, 0};
        std::vector<float> grid[3];
    };
    int mCornersX, mCornersY;
    size_t mCacheFloats = 0, mIndexCount = 0;
    Lists& mLists;
    std::vector<EdgeSlot>* mFlat;
    std::vector<EdgeSlot>& mUp;
    std::vector<float>& mCache;
    std::vector<unsigned char>& mUnique;
    int mDims[3];
    size_t mStride[3];

    static Lists& Scratch()
    {
        thread_local Lists lists;
        return lists;
    }

    // The block's triangles go to index, three entries each, as vertices of
    // the block's vertex list (mCache).
    Marcher(const MarchBlockJob_cls& job, std::vector<unsigned int>& index)
        : mJob(job), mT(MarchingCubeTables_cls::Get()), mCutEdges(CaseEdgeTable()), mIndex(index),
          mL255(job.mLevel * 255.0f),
          mPlane(job.mX * job.mY), mCornersX(std::max(0, job.mX1 - job.mX0) + 1),
          mCornersY(std::max(0, job.mY1 - job.mY0) + 1), mLists(Scratch()), mFlat(mLists.flat), mUp(mLists.up),
          mCache(mLists.cache), mUnique(mLists.unique), mDims{job.mX, job.mY, job.mZ},
          mStride{1, static_cast<size_t>(job.mX), static_cast<size_t>(job.mX) * static_cast<size_t>(job.mY)}
    {
        const size_t layer = static_cast<size_t>(mCornersX) * static_cast<size_t>(mCornersY);
        const EdgeSlot none{INT_MIN, -1};
        mFlat[0].assign(2 * layer, none);
        mFlat[1].assign(2 * layer, none);
        mUp.assign(layer, none);
        // Both lists are written through their size, grown by doubling
        // within the capacity kept from block to block, and cut to what was
        // used at the end (Finish).
        mCache.clear();
        mUnique.clear();
        mIndex.clear();
        for (int a = 0; a < 3; ++a)
            if (mLists.sizes[a] != mDims[a] || mLists.grid[a].size() != static_cast<size_t>(mDims[a]) + 1) {
                mLists.sizes[a] = mDims[a];
                mLists.grid[a].resize(static_cast<size_t>(mDims[a]) + 1);
                for (int i = 0; i <= mDims[a]; ++i)
                    mLists.grid[a][static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(mDims[a]);
            }
    }

    void Finish()
    {
        mCache.resize(mCacheFloats);
        mUnique.resize(mCacheFloats / 6);
        mIndex.resize(mIndexCount);
    }

    // A huge block's lists are not kept for good.
    ~Marcher()
    {
        if (mCache.capacity() > kKeptListFloats) {
            std::vector<float>().swap(mCache);
            std::vector<unsigned char>().swap(mUnique);
        }
    }

    // The cache entry of the edge along `axis` whose lower corner is p; its
    // vertex is -1 until computed.
    int& EdgeEntry(const int* p, int axis)
    {
        const size_t at = static_cast<size_t>(p[1] - mJob.mY0) * static_cast<size_t>(mCornersX) +
                          static_cast<size_t>(p[0] - mJob.mX0);
        EdgeSlot* slot;
        if (axis == 2) {
            slot = &mUp[at];
        } else {
            const size_t layer = static_cast<size_t>(mCornersX) * static_cast<size_t>(mCornersY);
            slot = &mFlat[p[2] & 1][static_cast<size_t>(axis) * layer + at];
        }
        if (slot->stamp != p[2]) {
            slot->stamp = p[2];
            slot->vertex = -1;
        }
        return slot->vertex;
    }

    // Coordinates reach two past either end; an axis of one or two voxels
    // wraps more than once.
    static int Wrap(int c, int n)
    {
        while (c >= n)
            c -= n;
        while (c < 0)
            c += n;
        return c;
    }

    static float Lerp(float a, float b, float f) { return a * (1.0f - f) + b * f; }

    // The offset of grid coordinate c on axis a, wrapped into the volume.
    size_t At(int a, int c) const { return static_cast<size_t>(Wrap(c, mDims[a])) * mStride[a]; }
    float Voxel(size_t at) const { return mJob.mpData[at]; }

    // The normal of the vertex at fraction t of the edge along axis A whose
    // lower corner is p: the gradient of the trilinear field, sampled half a
    // voxel to either side of the vertex (precise) or one voxel ahead of it
    // (coarse). A sample lerps x first, then y, then z; it lies on grid
    // lines except along A and, when precise, along the axis differentiated,
    // so only those two lerps are made (a lerp at 0 or 1 gives its end bit
    // for bit: the values are finite and not negative).
    void Normal(const int* p, int A, float t, bool precise, float* out) const
    {
        float g[3];
        const size_t along0 = At(A, p[A]), along1 = At(A, p[A] + 1);
        if (precise) {
            for (int a = 0; a < 3; ++a) {
                if (a == A) {
                    const int b = (A + 1) % 3, c = (A + 2) % 3;
                    const size_t rest = At(b, p[b]) + At(c, p[c]);
                    int lo = p[A], hi = p[A];
                    float flo = t - 0.5f, fhi = t + 0.5f;
                    if (flo < 0.0f) {
                        lo -= 1;
                        flo += 1.0f;
                    } else if (flo > 1.0f) {
                        lo += 1;
                        flo -= 1.0f;
                    }
                    if (fhi < 0.0f) {
                        hi -= 1;
                        fhi += 1.0f;
                    } else if (fhi > 1.0f) {
                        hi += 1;
                        fhi -= 1.0f;
                    }
                    g[a] = Lerp(Voxel(rest + At(A, lo)), Voxel(rest + At(A, lo + 1)), flo) -
                           Lerp(Voxel(rest + At(A, hi)), Voxel(rest + At(A, hi + 1)), fhi);
                    continue;
                }
                const int b = 3 - a - A;
                const size_t rest = At(b, p[b]);
                const size_t d0 = At(a, p[a] - 1), d1 = At(a, p[a]), d2 = At(a, p[a] + 1);
                const size_t e0 = rest + along0, e1 = rest + along1;
                float lo, hi;
                if (A < a) {
                    const float m0 = Lerp(Voxel(e0 + d0), Voxel(e1 + d0), t);
                    const float m1 = Lerp(Voxel(e0 + d1), Voxel(e1 + d1), t);
                    const float m2 = Lerp(Voxel(e0 + d2), Voxel(e1 + d2), t);
                    lo = Lerp(m0, m1, 0.5f);
                    hi = Lerp(m1, m2, 0.5f);
                } else {
                    lo = Lerp(Lerp(Voxel(e0 + d0), Voxel(e0 + d1), 0.5f),
                              Lerp(Voxel(e1 + d0), Voxel(e1 + d1), 0.5f), t);
                    hi = Lerp(Lerp(Voxel(e0 + d1), Voxel(e0 + d2), 0.5f),
                              Lerp(Voxel(e1 + d1), Voxel(e1 + d2), 0.5f), t);
                }
                g[a] = lo - hi;
            }
        } else {
            const int b = (A + 1) % 3, c = (A + 2) % 3;
            const size_t rest = At(b, p[b]) + At(c, p[c]);
            const float centre = Lerp(Voxel(rest + along0), Voxel(rest + along1), t);
            g[A] = centre - Lerp(Voxel(rest + along1), Voxel(rest + At(A, p[A] + 2)), t);
            const size_t b1 = At(b, p[b] + 1) + At(c, p[c]), c1 = At(b, p[b]) + At(c, p[c] + 1);
            g[b] = centre - Lerp(Voxel(b1 + along0), Voxel(b1 + along1), t);
            g[c] = centre - Lerp(Voxel(c1 + along0), Voxel(c1 + along1), t);
        }
        const float n[3] = {g[0] * mJob.mX, g[1] * mJob.mY, g[2] * mJob.mZ};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (len == 0.0f) {
            out[0] = out[1] = 0.0f;
            out[2] = 1.0f;
            return;
        }
        for (int a = 0; a < 3; ++a)
            out[a] = n[a] / len;
    }

    // Marches the cube at (x, y, z) of case index (bit v set when corner v
    // lies at or below the level); rows are the four corner rows (y, z),
    // (y + 1, z), (y, z + 1), (y + 1, z + 1) and xs the cube's two corner
    // columns, wrapped.
    void Cube(int x, int y, int z, int index, const unsigned char* const* rows, const int* xs)
    {
        const int origin[3] = {x, y, z};
        const bool precise = mJob.mbSSE || mJob.mbHighPrecision;
        const CaseEdges& cut = mCutEdges[static_cast<size_t>(index)];
        auto corner = [&](int v) {
            const int* o = MarchingCubeTables_cls::VOffset[v];
            return static_cast<float>(rows[o[1] + 2 * o[2]][xs[o[0]]]);
        };
        int vertex[12];
        for (int k = 0; k < cut.count; ++k) {
            const CutEdge& edge = cut.edges[k];
            // Every edge is measured from its lower corner, so that the
            // cubes sharing it compute the very same floats and welding can
            // merge their vertices.
            const int lower[3] = {x + edge.offset[0], y + edge.offset[1], z + edge.offset[2]};
            int& entry = EdgeEntry(lower, edge.axis);
            if (entry < 0) {
                const float ca = corner(edge.lowerCorner), cb = corner(edge.upperCorner);
                const double delta = static_cast<double>(cb) - ca;
                const float t =
                    delta == 0.0 ? 0.5f : static_cast<float>((static_cast<double>(mL255) - ca) / delta);
                if (mCacheFloats + 6 > mCache.size()) {
                    mCache.resize(std::max<size_t>(2 * mCache.size(), 6 * 1024));
                    mUnique.resize(mCache.size() / 6);
                }
                entry = static_cast<int>(mCacheFloats / 6);
                float* out = mCache.data() + mCacheFloats;
                mCacheFloats += 6;
                const int A = edge.axis;
                const float along = static_cast<float>(origin[A]) + t;
                for (int a = 0; a < 3; ++a)
                    out[a] = a == A ? along / static_cast<float>(mDims[a])
                                    : mLists.grid[a][static_cast<size_t>(lower[a])];
                // Off the edge's axis a vertex lies on grid lines, whose
                // quotients by the size are far apart. A vertex whose place
                // along the edge is more than 16 of its float steps from a
                // whole number keeps a quotient apart from every grid line's
                // (each quotient is off by at most two steps of the place's
                // own, over the size), and so from every vertex of another
                // axis or another edge: it alone lies where it lies.
                // Not negative: truncation is the floor, without a call.
                const float frac = along - static_cast<float>(static_cast<int>(along));
                const float tolerance = (along + 1.0f) * 0x1p-19f;
                mUnique[static_cast<size_t>(entry)] = frac > tolerance && 1.0f - frac > tolerance ? 1 : 0;
                Normal(lower, edge.axis, t, precise, out + 3);
            }
            vertex[edge.edge] = entry;
        }
        const int* row = mT.a2iTriangleConnectionTable[index];
        if (mIndexCount + MarchingCubeTables_cls::kRowSize > mIndex.size())
            mIndex.resize(std::max<size_t>(2 * mIndex.size(), 4096));
        unsigned int* to = mIndex.data() + mIndexCount;
        int i = 0;
        for (; row[i] >= 0; ++i)
            to[i] = static_cast<unsigned int>(vertex[row[i]]);
        mIndexCount += static_cast<size_t>(i);
    }

    // The order cubes of a line are marched in: pairs swapped (first+1,
    // first, first+3, first+2, ...), and the last one alone when the count
    // is odd. Raw triangles come out in this order.
    static void PairOrder(int first, int end, std::vector<int>& order)
    {
        order.clear();
        for (int i = first + 1; i < end; i += 2) {
            order.push_back(i);
            order.push_back(i - 1);
        }
        if (end > first && (end - first) % 2 != 0)
            order.push_back(end - 1);
    }

    // Marches the cut cubes of the block. For each row of cubes the four
    // corner rows are classified first (bit k set when corner row k lies at
    // or below the level): a cube whose two corner columns agree and lie
    // wholly on one side is not cut and is passed over without a look at
    // its corners, and a row without any cut cube costs one pass.
    void Run()
    {
        const int X = mJob.mX, Y = mJob.mY, Z = mJob.mZ;
        const int x0 = mJob.mX0, x1 = mJob.mX1;
        const std::array<unsigned char, 256>& cases = ColumnCaseTable();
        if (x1 <= x0 || mJob.mY1 <= mJob.mY0)
            return;
        std::vector<int> ys;
        PairOrder(mJob.mY0, mJob.mY1, ys);
        // Corner columns x0 .. x1 (the last reaches one past the block and
        // may wrap to the first).
        const size_t columns = static_cast<size_t>(x1 - x0 + 1);
        const int last = Wrap(x1, X);
        std::vector<unsigned char> code(columns);
        const size_t cubes = columns - 1;
        std::vector<uint64_t>& cut = mLists.cut;
        cut.assign((cubes + 63) / 64, 0);
        // A whole voxel value lies at or below the level exactly when it lies
        // at or below the level's whole part: the rows are classified on
        // bytes, many at a time.
        const int below = static_cast<int>(std::floor(mL255));
        const unsigned char limit = static_cast<unsigned char>(std::clamp(below, 0, 255));
        const bool none = below < 0;
        const size_t plane = static_cast<size_t>(mPlane);
        for (int z = mJob.mZ0; z < mJob.mZ1; ++z) {
            const unsigned char* layer0 = mJob.mpData + static_cast<size_t>(z) * plane;
            const unsigned char* layer1 = mJob.mpData + static_cast<size_t>(Wrap(z + 1, Z)) * plane;
            for (int y : ys) {
                const size_t row0 = static_cast<size_t>(y) * X, row1 = static_cast<size_t>(Wrap(y + 1, Y)) * X;
                const unsigned char* r0 = layer0 + row0;
                const unsigned char* r1 = layer0 + row1;
                const unsigned char* r2 = layer1 + row0;
                const unsigned char* r3 = layer1 + row1;
                unsigned char all = 0xFF, any = 0;
                if (none) {
                    std::fill(code.begin(), code.end(), 0);
                    all = any = 0;
                } else {
                    const unsigned char* q0 = r0 + x0;
                    const unsigned char* q1 = r1 + x0;
                    const unsigned char* q2 = r2 + x0;
                    const unsigned char* q3 = r3 + x0;
                    unsigned char* to = code.data();
                    for (size_t i = 0; i + 1 < columns; ++i) {
                        const unsigned char c = static_cast<unsigned char>(
                            (q0[i] <= limit ? 1 : 0) | (q1[i] <= limit ? 2 : 0) | (q2[i] <= limit ? 4 : 0) |
                            (q3[i] <= limit ? 8 : 0));
                        to[i] = c;
                        all &= c;
                        any |= c;
                    }
                    const unsigned char c = static_cast<unsigned char>(
                        (r0[last] <= limit ? 1 : 0) | (r1[last] <= limit ? 2 : 0) | (r2[last] <= limit ? 4 : 0) |
                        (r3[last] <= limit ? 8 : 0));
                    to[columns - 1] = c;
                    all &= c;
                    any |= c;
                }
                // Every corner of the row on one side: nothing is cut.
                if (all == any && (any == 0 || any == 15))
                    continue;
                // A cube whose two corner columns agree and lie wholly on
                // one side is not cut: the cut ones are marked a bit each.
                std::fill(cut.begin(), cut.end(), 0);
                size_t i = 0;
#if defined(__SSE2__)
                const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi8(15);
                for (; i + 16 <= cubes; i += 16) {
                    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(code.data() + i));
                    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(code.data() + i + 1));
                    const __m128i flat = _mm_or_si128(_mm_cmpeq_epi8(a, zero), _mm_cmpeq_epi8(a, full));
                    const __m128i passed = _mm_and_si128(_mm_cmpeq_epi8(a, b), flat);
                    const uint64_t bits = static_cast<uint64_t>(~_mm_movemask_epi8(passed) & 0xFFFF);
                    cut[i >> 6] |= bits << (i & 63);
                }
#endif
                for (; i < cubes; ++i)
                    if (!(code[i] == code[i + 1] && (code[i] == 0 || code[i] == 15)))
                        cut[i >> 6] |= uint64_t(1) << (i & 63);
                const unsigned char* const rows[4] = {r0, r1, r2, r3};
                for (size_t w = 0; w < cut.size(); ++w) {
                    // In the pair order: bit 2k + 1 before 2k.
                    uint64_t m = cut[w];
                    m = ((m >> 1) & 0x5555555555555555ull) | ((m & 0x5555555555555555ull) << 1);
                    while (m != 0) {
                        const size_t at = 64 * w + (static_cast<size_t>(__builtin_ctzll(m)) ^ 1u);
                        m &= m - 1;
                        const int x = x0 + static_cast<int>(at);
                        const int corners[2] = {x, x + 1 < X ? x + 1 : x + 1 - X};
                        Cube(x, y, z, cases[static_cast<size_t>(code[at] | code[at + 1] << 4)], rows, corners);
                    }
                }
            }
        }
    }
};

// Runs every job on the program's worker threads, as many at once as the
// pool's thread count (fewer for little work: ops estimates it in voxel
// operations); a thread takes the next job as soon as it is free.
// Every block writes only its own output.
template <typename Task, typename Run>
void RunBlocks(MultiThreadCtrl_cls& pool, const std::vector<Task>& tasks, Run&& run, double ops)
{
    pool.InitializeThreadCtrl();
    MultiThreadCtrl_cls::RunPieces(pool.mThreadNum, static_cast<unsigned int>(tasks.size()),
                                   [&](unsigned int i, int) { run(tasks[i]); }, ops);
}

void RunBlocks(MultiThreadCtrl_cls& pool, std::vector<std::function<void()>>& jobs, double ops)
{
    RunBlocks(pool, jobs, [](const std::function<void()>& job) { job(); }, ops);
}

// Estimated work per cube marched and per vertex welded, in voxel
// operations: a cube reads eight corners and looks up its case; a vertex is
// hashed, compared and copied.
constexpr double kOpsPerCube = 32.0;
// The blocks' ranges are scanned sixteen voxels at a time, and overlap.
constexpr double kOpsPerScannedVoxel = 4.0;
constexpr double kOpsPerWeldedVertex = 64.0;

// Marches the block and hands take its vertex list (position and normal,
// six floats per vertex) and its triangles as indices into that list.
template <typename Take>
void MarchIndexed(const MarchBlockJob_cls& job, Take&& take)
{
    if (job.mpData == nullptr || job.mX <= 0 || job.mY <= 0 || job.mZ <= 0)
        return;
    // Cubes outside the volume have no voxels: the range is cut to it.
    if (job.mX0 < 0 || job.mY0 < 0 || job.mZ0 < 0 || job.mX1 > job.mX || job.mY1 > job.mY || job.mZ1 > job.mZ) {
        MarchBlockJob_cls inside = job;
        inside.mX0 = std::clamp(job.mX0, 0, job.mX);
        inside.mY0 = std::clamp(job.mY0, 0, job.mY);
        inside.mZ0 = std::clamp(job.mZ0, 0, job.mZ);
        inside.mX1 = std::clamp(job.mX1, inside.mX0, job.mX);
        inside.mY1 = std::clamp(job.mY1, inside.mY0, job.mY);
        inside.mZ1 = std::clamp(job.mZ1, inside.mZ0, job.mZ);
        MarchIndexed(inside, std::forward<Take>(take));
        return;
    }
    // Kept by each thread from block to block, like the marcher's lists.
    thread_local std::vector<unsigned int> index;
    index.clear();
    Marcher marcher(job, index);
    marcher.Run();
    marcher.Finish();
    take(marcher.mCache, index, marcher.mUnique);
    if (index.capacity() > kKeptListFloats / 3)
        std::vector<unsigned int>().swap(index);
}

// The raw triangles of an indexed block: each corner's position and normal.
void Unindex(const std::vector<float>& list, const std::vector<unsigned int>& index, float* vertices, float* normals)
{
    for (unsigned int i : index) {
        const float* from = list.data() + 6 * static_cast<size_t>(i);
        std::memcpy(vertices, from, 3 * sizeof(float));
        std::memcpy(normals, from + 3, 3 * sizeof(float));
        vertices += 3;
        normals += 3;
    }
}

// Exact-size malloc'd raw arrays of an indexed block; false when memory
// runs out, with nothing kept.
bool CopyResults(const std::vector<float>& list, const std::vector<unsigned int>& index, float** outV, float** outN)
{
    *outV = *outN = nullptr;
    if (index.empty())
        return true;
    const size_t floats = 3 * index.size();
    auto* a = static_cast<float*>(std::malloc(floats * sizeof(float)));
    auto* b = static_cast<float*>(std::malloc(floats * sizeof(float)));
    if (a == nullptr || b == nullptr) {
        std::free(a);
        std::free(b);
        return false;
    }
    Unindex(list, index, a, b);
    *outV = a;
    *outN = b;
    return true;
}

// A position's hash: 0 and -0 compare equal, so they hash alike.
uint32_t FloatBits(float f)
{
    f += 0.0f;
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

uint64_t PositionHash(const float* p)
{
    uint64_t h = FloatBits(p[0]) * 0x9E3779B97F4A7C15ull;
    h ^= FloatBits(p[1]) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= FloatBits(p[2]) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    return h ^ (h >> 29);
}

bool PositionHasNaN(const float* p)
{
    return std::isnan(p[0]) || std::isnan(p[1]) || std::isnan(p[2]);
}

// The class of a vertex whose position equals no other (it holds a NaN).
constexpr unsigned int kNoPositionClass = UINT_MAX;
constexpr unsigned int kNotKept = UINT_MAX;

// Numbers the distinct positions of a block's vertex list (six floats per
// vertex): equal positions get one class, whichever edges they came from
// (a cut at a corner, or a fraction rounded away, puts the vertices of
// several edges at one point). Both welding stages compare positions only,
// so they can match classes instead: one look-up where they searched.
// A vertex marked unique (the marcher knows it alone lies where it lies)
// takes a class of its own without a look-up. Returns the number of classes.
unsigned int PositionClasses(const std::vector<float>& list, const std::vector<unsigned char>& unique,
                             std::vector<unsigned int>& classes)
{
    const size_t n = list.size() / 6;
    classes.resize(n);
    thread_local std::vector<unsigned int> table;
    size_t shared = 0;
    for (size_t v = 0; v < n; ++v)
        shared += unique[v] == 0 ? 1 : 0;
    size_t size = 16;
    while (size < 2 * shared)
        size *= 2;
    table.assign(size, kNotKept);
    const size_t mask = size - 1;
    unsigned int count = 0;
    for (size_t v = 0; v < n; ++v) {
        if (unique[v] != 0) {
            classes[v] = count++;
            continue;
        }
        const float* p = list.data() + 6 * v;
        if (PositionHasNaN(p)) {
            classes[v] = kNoPositionClass;
            continue;
        }
        for (size_t h = PositionHash(p) & mask;; h = (h + 1) & mask) {
            const unsigned int first = table[h];
            if (first == kNotKept) {
                table[h] = static_cast<unsigned int>(v);
                classes[v] = count++;
                break;
            }
            const float* q = list.data() + 6 * static_cast<size_t>(first);
            if (q[0] == p[0] && q[1] == p[1] && q[2] == p[2]) {
                classes[v] = classes[first];
                break;
            }
        }
    }
    if (table.capacity() > kKeptListFloats / 4)
        std::vector<unsigned int>().swap(table);
    return count;
}

// Light welding with the positions' classes: the same result as WeldLight
// into empty lists. Searching the last nine kept vertices for the first
// equal one is "the latest kept vertex of the class, if it is one of the last
// nine": once the first triangle is in, a vertex is kept only when no equal
// one is among the last nine, so those nine are all different; only the
// first triangle, which enters unsearched, may hold two of one class.
// at(k) gives the position, the normal and the class of raw vertex k.
template <typename At>
void WeldLightByClass(size_t count, unsigned int classes, At&& at, std::vector<float>& outVertices,
                      std::vector<float>& outNormals, std::vector<unsigned int>& outIndex,
                      std::vector<unsigned int>& outClasses)
{
    // Kept vertices go to the thread's lists first (at most one per raw
    // vertex), written through pointers, and are copied out once.
    thread_local std::vector<unsigned int> latest, keptClasses;
    thread_local std::vector<float> kept;
    latest.assign(classes, kNotKept);
    if (kept.size() < 6 * count)
        kept.resize(6 * count);
    if (keptClasses.size() < count)
        keptClasses.resize(count);
    outIndex.resize(count);
    unsigned int* index = outIndex.data();
    float* keptVertex = kept.data();
    float* keptNormal = kept.data() + 3 * count;
    unsigned int* keptClass = keptClasses.data();
    unsigned int m = 0;
    for (size_t k = 0; k < count; ++k) {
        const float* p;
        const float* normal;
        unsigned int c;
        at(k, p, normal, c);
        if (k >= 3 && c != kNoPositionClass) {
            unsigned int j = latest[c];
            const unsigned int lo = m > 9 ? m - 9 : 0;
            if (j != kNotKept && j >= lo) {
                for (unsigned int i = lo; i < j && i < 3; ++i)
                    if (keptClass[i] == c) {
                        j = i;
                        break;
                    }
                index[k] = j;
                continue;
            }
        }
        index[k] = m;
        std::memcpy(keptVertex + 3 * static_cast<size_t>(m), p, 3 * sizeof(float));
        std::memcpy(keptNormal + 3 * static_cast<size_t>(m), normal, 3 * sizeof(float));
        keptClass[m] = c;
        if (c != kNoPositionClass)
            latest[c] = m;
        ++m;
    }
    outVertices.assign(keptVertex, keptVertex + 3 * static_cast<size_t>(m));
    outNormals.assign(keptNormal, keptNormal + 3 * static_cast<size_t>(m));
    outClasses.assign(keptClass, keptClass + m);
    if (kept.capacity() > kKeptListFloats) {
        std::vector<float>().swap(kept);
        std::vector<unsigned int>().swap(keptClasses);
    }
    if (latest.capacity() > kKeptListFloats / 4)
        std::vector<unsigned int>().swap(latest);
}

// Full welding with the positions' classes: the same result as WeldFull
// into empty lists, the latest kept vertex of a class taken from a table
// instead of a search by position.
void WeldFullByClass(const std::vector<float>& vertices, const std::vector<float>& normals,
                     const std::vector<unsigned int>& index, const std::vector<unsigned int>& vertexClasses,
                     unsigned int classes, double z, std::vector<float>& outVertices, std::vector<float>& outNormals,
                     std::vector<unsigned int>& outIndex)
{
    const size_t n = vertices.size() / 3;
    const double window = z > 0.0 ? 3.0 / z : 0.0;
    thread_local std::vector<unsigned int> latest, rising, remap;
    thread_local std::vector<float> kept;
    latest.assign(classes, kNotKept);
    rising.clear();
    if (remap.size() < n)
        remap.resize(n);
    if (kept.size() < 6 * n)
        kept.resize(6 * n);
    float* keptVertex = kept.data();
    float* keptNormal = kept.data() + 3 * n;
    unsigned int m = 0;
    for (size_t k = 0; k < n; ++k) {
        const float* p = vertices.data() + 3 * k;
        const unsigned int c = vertexClasses[k];
        if (c != kNoPositionClass) {
            const unsigned int j = latest[c];
            if (j != kNotKept) {
                // The lowest kept vertex after j. A match is mostly a
                // vertex kept lately: the search gallops back from the end.
                size_t span = 1;
                const size_t size = rising.size();
                while (span <= size && rising[size - span] > j)
                    span *= 2;
                const auto from = rising.begin() + static_cast<long>(span > size ? 0 : size - span + 1);
                const auto to = rising.end() - static_cast<long>(span / 2);
                const auto after = std::upper_bound(from, to, j);
                if (after == rising.end() ||
                    !(static_cast<double>(p[2]) >
                      static_cast<double>(keptVertex[3 * static_cast<size_t>(*after) + 2]) + window)) {
                    remap[k] = j;
                    continue;
                }
            }
        }
        remap[k] = m;
        std::memcpy(keptVertex + 3 * static_cast<size_t>(m), p, 3 * sizeof(float));
        std::memcpy(keptNormal + 3 * static_cast<size_t>(m), normals.data() + 3 * k, 3 * sizeof(float));
        if (c != kNoPositionClass)
            latest[c] = m;
        if (!std::isnan(p[2])) {
            while (!rising.empty() && !(keptVertex[3 * static_cast<size_t>(rising.back()) + 2] < p[2]))
                rising.pop_back();
            rising.push_back(m);
        }
        ++m;
    }
    outVertices.assign(keptVertex, keptVertex + 3 * static_cast<size_t>(m));
    outNormals.assign(keptNormal, keptNormal + 3 * static_cast<size_t>(m));
    const size_t at = outIndex.size();
    outIndex.resize(at + index.size());
    unsigned int* to = outIndex.data() + at;
    for (size_t i = 0; i < index.size(); ++i)
        to[i] = index[i] < n ? remap[index[i]] : 0u;
    if (kept.capacity() > kKeptListFloats)
        std::vector<float>().swap(kept);
    for (auto* list : {&latest, &remap})
        if (list->capacity() > kKeptListFloats / 4)
            std::vector<unsigned int>().swap(*list);
}

// Block b of 8 on an axis of n: cubes [b*n/8, min((b+1)*n/8, n)).
int BlockStart(int b, int n)
{
    return b * n / 8;
}
int BlockEnd(int b, int n)
{
    return std::min((b + 1) * n / 8, n);
}

// {min, max} of the voxels block (bx, by, bz) of an X x Y x Z volume
// reaches: its cubes' corners, one layer beyond its cubes on each axis. The
// last block's far corners are the first layer (periodic border), so it
// takes that layer too; without it a surface that runs through the border
// would lose its last cubes. A block without cubes gives {255, 0}.
std::array<unsigned char, 2> MeasureBlock(const unsigned char* data, int X, int Y, int Z, int bx, int by, int bz)
{
    struct Span {
        int lo, hi;
    };
    // At most two spans, kept on the stack.
    struct Spans {
        std::array<Span, 2> list;
        int count;
        const Span* begin() const { return list.data(); }
        const Span* end() const { return list.data() + count; }
    };
    auto spans = [](int b, int n) {
        const int lo = b * n / 8;
        const int hi = b < 7 ? std::min((b + 1) * n / 8 + 1, n) : n;
        return Spans{{Span{lo, hi}, Span{0, 1}}, b == 7 && lo > 0 ? 2 : 1};
    };
    std::array<unsigned char, 2> mm{255, 0};
    const Spans xs = spans(bx, X), ys = spans(by, Y), zs = spans(bz, Z);
    if (!(xs.list[0].lo < xs.list[0].hi && ys.list[0].lo < ys.list[0].hi && zs.list[0].lo < zs.list[0].hi))
        return mm;
    for (const Span& sz : zs)
        for (const Span& sy : ys)
            for (const Span& sx : xs) {
                const auto part =
                    MarchingCube_cls::GetMinMaxValue(data, X, Y, sz.lo, sz.hi, sy.lo, sy.hi, sx.lo, sx.hi);
                mm[0] = std::min(mm[0], part[0]);
                mm[1] = std::max(mm[1], part[1]);
            }
    return mm;
}

} // namespace

void MarchBlock(const MarchBlockJob_cls& job, std::vector<float>& vertices, std::vector<float>& normals)
{
    MarchIndexed(job, [&](const std::vector<float>& list, const std::vector<unsigned int>& index,
                          const std::vector<unsigned char>&) {
        const size_t at = vertices.size();
        vertices.resize(at + 3 * index.size());
        normals.resize(normals.size() + 3 * index.size());
        Unindex(list, index, vertices.data() + at, normals.data() + normals.size() - 3 * index.size());
    });
}

// ---------------------------------------------------------------------------
// extraction

MarchingCube_cls::~MarchingCube_cls()
{
    FreeRaw();
}

void MarchingCube_cls::FreeRaw()
{
    for (size_t b = 0; b < mVRawCount.size(); ++b) {
        if (mVRawCount[b] != 0) {
            std::free(mVpRawVertex[b]);
            std::free(mVpRawNormal[b]);
        }
        mVpRawVertex[b] = mVpRawNormal[b] = nullptr;
        mVRawCount[b] = 0;
    }
}

void MarchingCube_cls::Clear(int)
{
    FreeRaw();
    const size_t n = kSlots;
    mVpRawVertex.assign(n, nullptr);
    mVpRawNormal.assign(n, nullptr);
    mVRawCount.assign(n, 0);
    mVRawCountCopy.assign(n, 0);
    mVbLightDone.assign(n, 0);
    mVbFullDone.assign(n, 0);
    mVLightCount.assign(n, 0);
    mVRawClass.assign(n, {});
    mVClassCount.assign(n, 0);
    mVLightVertex.clear();
    mVLightNormal.clear();
    mVLightUV.clear();
    mVLightIndex.clear();
    mVFullVertex.clear();
    mVFullNormal.clear();
    mVFullUV.clear();
    mVFullIndex.clear();
    mbLightPrepared = false;
    mbFullPrepared = false;
}

std::array<unsigned char, 2> MarchingCube_cls::GetMinMaxValue(const unsigned char* data, int X, int Y, int z0,
                                                             int z1, int y0, int y1, int x0, int x1)
{
    // The ranges are short rows (an eighth of the volume's width and one
    // more): sixteen voxels at a time go into running minima and maxima
    // that are folded once at the end, not per row.
    unsigned char lo = 255, hi = 0;
    const size_t plane = static_cast<size_t>(X) * static_cast<size_t>(Y);
#if defined(__SSE2__)
    __m128i lo16 = _mm_set1_epi8(static_cast<char>(0xFF)), hi16 = _mm_setzero_si128();
#endif
    for (int z = z0; z < z1; ++z)
        for (int y = y0; y < y1; ++y) {
            const unsigned char* row = data + static_cast<size_t>(z) * plane + static_cast<size_t>(y) * X;
            int x = x0;
            // The same row of the next layer lies a plane further on, too
            // far for the memory's own look-ahead: asked for now, it comes
            // while this layer is measured.
            if (z + 1 < z1) {
                __builtin_prefetch(row + plane + x0);
                if (x1 - x0 > 32)
                    __builtin_prefetch(row + plane + x0 + 32);
            }
#if defined(__SSE2__)
            for (; x + 16 <= x1; x += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
                lo16 = _mm_min_epu8(lo16, v);
                hi16 = _mm_max_epu8(hi16, v);
            }
#endif
            for (; x < x1; ++x) {
                lo = std::min(lo, row[x]);
                hi = std::max(hi, row[x]);
            }
        }
#if defined(__SSE2__)
    alignas(16) unsigned char los[16], his[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(los), lo16);
    _mm_store_si128(reinterpret_cast<__m128i*>(his), hi16);
    for (int k = 0; k < 16; ++k) {
        lo = std::min(lo, los[k]);
        hi = std::max(hi, his[k]);
    }
#endif
    return {lo, hi};
}

void MarchingCube_cls::ConstructVertices(const unsigned char* data, int x, int y, int z, double, double, bool sse,
                                         bool changed, bool optimise, bool close, bool highPrecision)
{
    Clear(0);
    ClearOpt();
    ClearOptFull();
    if (data == nullptr || x <= 0 || y <= 0 || z <= 0)
        return;
    // A different size makes the old block ranges meaningless; so does a
    // change of the close switch (the zeroed faces are other data).
    const bool sameSize = x == mX && y == mY && z == mZ;
    changed = changed || !sameSize || close != mbRangesClosed;
    mbRangesGuess = sameSize;
    mbRangesClosed = close;
    mX = x;
    mY = y;
    mZ = z;
    // The level sizes integer block tests: keep it a number in [0, 1].
    mLevel = std::isfinite(mLevel) ? std::clamp(mLevel, 0.0f, 1.0f) : 0.5f;
    mLevel255 = mLevel * 255.0f;

    std::unique_ptr<unsigned char[]> closed;
    if (close) {
        const size_t plane = static_cast<size_t>(x) * static_cast<size_t>(y);
        closed.reset(new unsigned char[plane * static_cast<size_t>(z)]);
        std::memcpy(closed.get(), data, plane * static_cast<size_t>(z));
        unsigned char* v = closed.get();
        for (int k = 0; k < z; ++k)
            for (int j = 0; j < y; ++j)
                for (int i = 0; i < x; ++i)
                    if (i == 0 || i == x - 1 || j == 0 || j == y - 1 || k == 0 || k == z - 1)
                        v[static_cast<size_t>(k) * plane + static_cast<size_t>(j) * x + static_cast<size_t>(i)] = 0;
        data = closed.get();
    }

    ThreadControlMain(data, sse, highPrecision, optimise, changed);
    if (optimise)
        OptimizeVerticesMainBlock();
}

bool MarchingCube_cls::ThreadControlMain(const unsigned char* data, bool sse, bool highPrecision, bool weld,
                                         bool measure)
{
    // Light welding in the workers writes the light lists of empty blocks.
    if (weld && !mbLightPrepared)
        ClearOpt();
    const int level = static_cast<int>(255.0f * mLevel);
    // Plain records, one lambda for all: a frame of small blocks spends
    // little on each.
    struct Task {
        MarchBlockJob_cls job;
        size_t b;
        int bx, by, bz;
    };
    thread_local std::vector<Task> tasks;
    tasks.clear();
    double ops = 0;
    for (int bz = 0; bz < 8; ++bz)
        for (int by = 0; by < 8; ++by)
            for (int bx = 0; bx < 8; ++bx) {
                const size_t b = static_cast<size_t>(64 * bz + 8 * by + bx);
                const bool crossed = mBlockMin[b] <= level && level <= mBlockMax[b];
                if (!measure && !crossed)
                    continue;
                MarchBlockJob_cls job;
                job.mpData = data;
                job.mX = mX;
                job.mY = mY;
                job.mZ = mZ;
                job.mX0 = BlockStart(bx, mX);
                job.mX1 = BlockEnd(bx, mX);
                job.mY0 = BlockStart(by, mY);
                job.mY1 = BlockEnd(by, mY);
                job.mZ0 = BlockStart(bz, mZ);
                job.mZ1 = BlockEnd(bz, mZ);
                const double cubes = (job.mX1 - job.mX0) * (job.mY1 - job.mY0) * static_cast<double>(job.mZ1 - job.mZ0);
                if (measure) {
                    // Ranges are measured by the worker that marches the
                    // block, which then finds its voxels in its cache; the
                    // old ranges tell which blocks will likely be marched.
                    ops += kOpsPerScannedVoxel * cubes;
                    if (!mbRangesGuess || crossed)
                        ops += kOpsPerCube * cubes;
                    if (cubes == 0) {
                        mBlockMin[b] = 255;
                        mBlockMax[b] = 0;
                        continue;
                    }
                } else {
                    ops += kOpsPerCube * cubes;
                }
                job.mLevel = mLevel;
                job.mbSSE = sse;
                job.mbHighPrecision = highPrecision;
                tasks.push_back(Task{job, b, bx, by, bz});
            }
    // Each worker writes only its own block's slots.
    RunBlocks(*this, tasks, [&](const Task& task) {
                    const MarchBlockJob_cls& job = task.job;
                    const size_t b = task.b;
                    if (measure) {
                        const auto mm = MeasureBlock(job.mpData, job.mX, job.mY, job.mZ, task.bx, task.by, task.bz);
                        mBlockMin[b] = mm[0];
                        mBlockMax[b] = mm[1];
                        if (!(mm[0] <= level && level <= mm[1]))
                            return;
                    }
                    MarchIndexed(job, [&](const std::vector<float>& list, const std::vector<unsigned int>& index,
                                          const std::vector<unsigned char>& unique) {
                        thread_local std::vector<unsigned int> classes;
                        const unsigned int count = PositionClasses(list, unique, classes);
                        mVClassCount[b] = count;
                        mVRawCountCopy[b] = static_cast<int>(3 * index.size());
                        if (weld) {
                            WeldLightByClass(
                                index.size(), count,
                                [&](size_t k, const float*& p, const float*& normal, unsigned int& c) {
                                    const unsigned int v = index[k];
                                    p = list.data() + 6 * static_cast<size_t>(v);
                                    normal = p + 3;
                                    c = classes[v];
                                },
                                mVLightVertex[b], mVLightNormal[b], mVLightIndex[b], mVLightClass[b]);
                            if (!index.empty())
                                mVbLightDone[b] = 1;
                            return;
                        }
                        if (!CopyResults(list, index, &mVpRawVertex[b], &mVpRawNormal[b])) {
                            mVRawCountCopy[b] = 0;
                            return;
                        }
                        mVRawCount[b] = static_cast<int>(3 * index.size());
                        std::vector<unsigned int>& raw = mVRawClass[b];
                        raw.resize(index.size());
                        for (size_t k = 0; k < index.size(); ++k)
                            raw[k] = classes[index[k]];
                    });
    }, ops);
    return true;
}

// ---------------------------------------------------------------------------
// welding

void WeldLight(const float* vertices, const float* normals, int count, std::vector<float>& outVertices,
               std::vector<float>& outNormals, std::vector<unsigned int>& outIndex)
{
    if (count <= 0)
        return;
    outIndex.reserve(outIndex.size() + static_cast<size_t>(count / 3));
    auto append = [&](int k) {
        outIndex.push_back(static_cast<unsigned int>(outVertices.size() / 3));
        outVertices.insert(outVertices.end(), vertices + 3 * k, vertices + 3 * k + 3);
        outNormals.insert(outNormals.end(), normals + 3 * k, normals + 3 * k + 3);
    };
    const int n = count / 3;
    for (int k = 0; k < n; ++k) {
        // The first triangle enters without search.
        if (k < 3) {
            append(k);
            continue;
        }
        const float* p = vertices + 3 * k;
        const int m = static_cast<int>(outVertices.size() / 3);
        int found = -1;
        for (int j = std::max(0, m - 9); j < m; ++j) {
            const float* q = outVertices.data() + 3 * j;
            if (q[0] == p[0] && q[1] == p[1] && q[2] == p[2]) {
                found = j;
                break;
            }
        }
        if (found < 0)
            append(k);
        else
            outIndex.push_back(static_cast<unsigned int>(found));
    }
}

namespace {

// The full welding's search, answered without walking back: a table from
// position to the latest kept vertex at it, and the lowest z of every run
// of kept vertices up to the last (a stack of indices whose z rise), so that
// "would the backward search have stopped before reaching j" is one look-up.
// Thread-local: kept from block to block.
struct WeldFullScratch {
    std::vector<int> table;
    std::vector<unsigned int> rising;
    unsigned int mask = 0;

    static WeldFullScratch& Get()
    {
        thread_local WeldFullScratch scratch;
        return scratch;
    }

    void Reset(size_t vertices)
    {
        size_t size = 16;
        while (size < 2 * vertices)
            size *= 2;
        table.assign(size, -1);
        mask = static_cast<unsigned int>(size - 1);
        rising.clear();
    }

    unsigned int Home(const float* p) const { return static_cast<unsigned int>(PositionHash(p)) & mask; }
};

} // namespace

void WeldFull(const std::vector<float>& vertices, const std::vector<float>& normals,
              const std::vector<unsigned int>& index, double z, std::vector<float>& outVertices,
              std::vector<float>& outNormals, std::vector<unsigned int>& outIndex)
{
    // Each vertex is looked for among the kept ones from the last back, and
    // the search gives up at a kept vertex more than the window below it:
    // it finds the latest equal vertex j exactly when no kept vertex after j
    // lies that far below.
    const size_t n = vertices.size() / 3;
    const double window = z > 0.0 ? 3.0 / z : 0.0;
    std::vector<unsigned int> remap(n);
    WeldFullScratch& s = WeldFullScratch::Get();
    const size_t before = outVertices.size() / 3;
    s.Reset(before + n);
    const float* kept = nullptr;
    auto slotOf = [&](const float* p) -> int& {
        for (unsigned int h = s.Home(p);; h = (h + 1) & s.mask) {
            int& slot = s.table[h];
            if (slot < 0)
                return slot;
            const float* q = kept + 3 * static_cast<size_t>(slot);
            if (q[0] == p[0] && q[1] == p[1] && q[2] == p[2])
                return slot;
        }
    };
    auto keep = [&](const float* p, unsigned int at) {
        kept = outVertices.data();
        if (!std::isnan(p[0]) && !std::isnan(p[1]) && !std::isnan(p[2]))
            slotOf(p) = static_cast<int>(at);
        if (std::isnan(p[2]))
            return;
        while (!s.rising.empty() && !(kept[3 * static_cast<size_t>(s.rising.back()) + 2] < p[2]))
            s.rising.pop_back();
        s.rising.push_back(at);
    };
    outVertices.reserve(3 * (before + n));
    outNormals.reserve(3 * (before + n));
    for (size_t k = 0; k < before; ++k)
        keep(outVertices.data() + 3 * k, static_cast<unsigned int>(k));
    for (size_t k = 0; k < n; ++k) {
        const float* p = vertices.data() + 3 * k;
        const unsigned int m = static_cast<unsigned int>(outVertices.size() / 3);
        kept = outVertices.data();
        long found = -1;
        if (!std::isnan(p[0]) && !std::isnan(p[1]) && !std::isnan(p[2])) {
            const int j = slotOf(p);
            if (j >= 0) {
                // The lowest kept vertex after j.
                const auto after = std::upper_bound(s.rising.begin(), s.rising.end(), static_cast<unsigned int>(j));
                if (after == s.rising.end() ||
                    !(static_cast<double>(p[2]) > static_cast<double>(kept[3 * static_cast<size_t>(*after) + 2]) + window))
                    found = j;
            }
        }
        if (found >= 0) {
            remap[k] = static_cast<unsigned int>(found);
        } else {
            remap[k] = m;
            outVertices.insert(outVertices.end(), p, p + 3);
            outNormals.insert(outNormals.end(), normals.begin() + static_cast<long>(3 * k),
                              normals.begin() + static_cast<long>(3 * k + 3));
            keep(outVertices.data() + 3 * static_cast<size_t>(m), m);
        }
    }
    outIndex.reserve(outIndex.size() + index.size());
    for (unsigned int i : index)
        outIndex.push_back(i < n ? remap[i] : 0u);
}

void MarchingCube_cls::ClearOpt()
{
    const size_t n = mVpRawVertex.size();
    for (auto* v : {&mVLightVertex, &mVLightNormal, &mVLightUV}) {
        v->clear();
        v->shrink_to_fit();
        v->resize(n);
    }
    mVLightIndex.clear();
    mVLightIndex.shrink_to_fit();
    mVLightIndex.resize(n);
    mVLightClass.clear();
    mVLightClass.shrink_to_fit();
    mVLightClass.resize(n);
    mbLightPrepared = true;
}

void MarchingCube_cls::ClearOptFull()
{
    const size_t n = mVpRawVertex.size();
    for (auto* v : {&mVFullVertex, &mVFullNormal, &mVFullUV}) {
        v->clear();
        v->shrink_to_fit();
        v->resize(n);
    }
    mVFullIndex.clear();
    mVFullIndex.shrink_to_fit();
    mVFullIndex.resize(n);
    mbFullPrepared = true;
}

void MarchingCube_cls::OptimizeVertices()
{
    if (GbGLLockForMultithread)
        return;
    FilterWorkerLock_cls lock;
    OptimizeVerticesMainBlock();
}

void MarchingCube_cls::OptimizeVerticesFull()
{
    if (GbGLLockForMultithread)
        return;
    FilterWorkerLock_cls lock;
    OptimizeVerticesMainBlockFull();
}

void MarchingCube_cls::OptimizeVerticesMainBlock()
{
    // Nothing was ever extracted: nothing to weld.
    if (mVpRawVertex.empty())
        return;
    if (!mbLightPrepared)
        ClearOpt();
    std::vector<std::function<void()>> jobs;
    double ops = 0;
    for (size_t b = 0; b < mVRawCount.size() && b < mVLightVertex.size(); ++b) {
        if (mVbLightDone[b] == 1 || mVRawCount[b] == 0)
            continue;
        ops += kOpsPerWeldedVertex * mVRawCount[b] / 3.0;
        jobs.emplace_back([this, b]() {
            // Welded into lists on this thread's stack: the lists' headers
            // lie side by side, and neighbouring blocks run at once.
            std::vector<float> vertex, normal;
            std::vector<unsigned int> index;
            vertex.swap(mVLightVertex[b]);
            normal.swap(mVLightNormal[b]);
            index.swap(mVLightIndex[b]);
            const float* rawVertex = mVpRawVertex[b];
            const float* rawNormal = mVpRawNormal[b];
            const std::vector<unsigned int>& rawClass = mVRawClass[b];
            const size_t count = static_cast<size_t>(mVRawCount[b] / 3);
            if (vertex.empty() && index.empty() && rawClass.size() == count) {
                std::vector<unsigned int> classes;
                WeldLightByClass(
                    count, mVClassCount[b],
                    [&](size_t k, const float*& p, const float*& n, unsigned int& c) {
                        p = rawVertex + 3 * k;
                        n = rawNormal + 3 * k;
                        c = rawClass[k];
                    },
                    vertex, normal, index, classes);
                mVLightClass[b].swap(classes);
            } else {
                // Reserved here, not before the job: one thread reserving for
                // every block was a serial part as long as the welding itself.
                // The matching by classes sizes its lists once, exactly.
                vertex.reserve(static_cast<size_t>(mVRawCount[b] / 3));
                normal.reserve(static_cast<size_t>(mVRawCount[b] / 3));
                WeldLight(rawVertex, rawNormal, mVRawCount[b], vertex, normal, index);
                mVLightClass[b] = {};
            }
            mVRawClass[b] = {};
            mVLightVertex[b].swap(vertex);
            mVLightNormal[b].swap(normal);
            mVLightIndex[b].swap(index);
            std::free(mVpRawVertex[b]);
            std::free(mVpRawNormal[b]);
            mVpRawVertex[b] = mVpRawNormal[b] = nullptr;
            mVRawCount[b] = 0;
            mVbLightDone[b] = 1;
        });
    }
    RunBlocks(*this, jobs, ops);
    for (size_t b = 0; b < mVLightVertex.size() && b < mVLightCount.size(); ++b)
        mVLightCount[b] = static_cast<unsigned int>(mVLightVertex[b].size());
}

void MarchingCube_cls::OptimizeVerticesMainBlockFull()
{
    if (mVpRawVertex.empty())
        return;
    if (!mbFullPrepared)
        ClearOptFull();
    std::vector<std::function<void()>> jobs;
    double ops = 0;
    const double depth = mZ;
    for (size_t b = 0; b < mVLightVertex.size() && b < mVFullVertex.size(); ++b) {
        if (mVbFullDone[b] == 1 || mVLightVertex[b].empty())
            continue;
        ops += kOpsPerWeldedVertex * (mVLightVertex[b].size() / 3.0 + mVLightIndex[b].size());
        jobs.emplace_back([this, b, depth]() {
            std::vector<float> vertex, normal;
            std::vector<unsigned int> index;
            vertex.swap(mVFullVertex[b]);
            normal.swap(mVFullNormal[b]);
            index.swap(mVFullIndex[b]);
            if (vertex.empty() && mVLightClass[b].size() == mVLightVertex[b].size() / 3)
                WeldFullByClass(mVLightVertex[b], mVLightNormal[b], mVLightIndex[b], mVLightClass[b], mVClassCount[b],
                                depth, vertex, normal, index);
            else
                WeldFull(mVLightVertex[b], mVLightNormal[b], mVLightIndex[b], depth, vertex, normal, index);
            mVFullVertex[b].swap(vertex);
            mVFullNormal[b].swap(normal);
            mVFullIndex[b].swap(index);
            if (!mVLightIndex[b].empty()) {
                mVLightVertex[b] = {};
                mVLightNormal[b] = {};
                mVLightIndex[b] = {};
                mVLightClass[b] = {};
                mVbFullDone[b] = 1;
            }
        });
    }
    RunBlocks(*this, jobs, ops);
    // The light-welded vectors were consumed; their counts stay.
    for (size_t b = 0; b < mVLightUV.size(); ++b)
        mVLightUV[b] = {};
    ClearOpt();
}

// ---------------------------------------------------------------------------
// counts

int MarchingCube_cls::GetVertexNumber() const
{
    unsigned int sum = 0;
    for (int c : mVRawCountCopy)
        sum += static_cast<unsigned int>(c);
    return static_cast<int>(sum / 3u);
}

int MarchingCube_cls::GetVertexNumberOpt() const
{
    unsigned int sum = 0;
    for (unsigned int c : mVLightCount)
        sum += c;
    return static_cast<int>(sum / 3u);
}

int MarchingCube_cls::GetVertexNumberOptFull() const
{
    return static_cast<int>(GetVertexCount());
}

int MarchingCube_cls::GetFaceNumberOptFull() const
{
    return static_cast<int>(GetFaceCount());
}

float MarchingCube_cls::GetVertexDensity() const
{
    if (mVRawCountCopy.empty() || mX <= 0 || mY <= 0 || mZ <= 0)
        return 0.0f;
    double sum = 0.0;
    for (int c : mVRawCountCopy)
        sum += c;
    return static_cast<float>(sum) / static_cast<float>(static_cast<double>(mX) * mY * mZ);
}

float MarchingCube_cls::GetMaxVertexDensity() const
{
    if (mVRawCount.empty() || mX <= 0 || mY <= 0)
        return 0.0f;
    const int most = *std::max_element(mVRawCount.begin(), mVRawCount.end());
    return static_cast<float>(most) / static_cast<float>(static_cast<double>(mX) * mY);
}

// ---------------------------------------------------------------------------
// mesh text

void MarchingCube_cls::GetStrPovMesh2(wxString* out, const wxString& prefix, const wxString& name,
                                      bool normals) const
{
    IsoMeshText_cls::AppendPovMesh2(out, *this, prefix, name, normals);
}

void MarchingCube_cls::GetStrWaveFrontObj(wxString* out, bool centre, bool normals) const
{
    IsoMeshText_cls::AppendWavefrontObj(out, *this, centre, normals);
}
