// The isosurface extractor: surfaces of small volumes (closed, outward,
// vertices on the grid edges), empty and uniform volumes, the close
// switch, the periodic border, both welding stages, on one and on several
// worker threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "widgets/clsPreference.h"
#include "base/clsMultiThreadCtrl.h"
#include "filters/clsFilterBase.h"
#include "surfaces/clsMarchingCube.h"

namespace {

struct McVolume {
    int x, y, z;
    std::vector<unsigned char> v;
    unsigned char& at(int i, int j, int k) { return v[static_cast<size_t>((k * y + j) * x + i)]; }
};

// A dense ball: 255 at its centre falling to 0 outside, the 0.5 level at
// the given radius (in voxels).
McVolume McBall(int n, double radius, double cx, double cy, double cz)
{
    McVolume vol{n, n, n, std::vector<unsigned char>(static_cast<size_t>(n * n * n))};
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const double d = std::sqrt((i - cx) * (i - cx) + (j - cy) * (j - cy) + (k - cz) * (k - cz));
                const double value = 127.5 + 40.0 * (radius - d);
                vol.at(i, j, k) = static_cast<unsigned char>(std::lround(std::fmax(0.0, std::fmin(255.0, value))));
            }
    return vol;
}

// Bytes of a fixed pseudo-random sequence.
McVolume McNoise(int x, int y, int z, unsigned int seed)
{
    McVolume vol{x, y, z, std::vector<unsigned char>(static_cast<size_t>(x * y * z))};
    for (auto& b : vol.v) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>((seed >> 16) & 0xFF);
    }
    return vol;
}

struct McTriangle {
    std::array<std::array<float, 3>, 3> p;
    std::array<std::array<float, 3>, 3> n;
};

// Every triangle of the engine, at whatever stage each block is.
std::vector<McTriangle> McTriangles(const MarchingCube_cls& mc)
{
    std::vector<McTriangle> out;
    auto indexed = [&out](const std::vector<float>& v, const std::vector<float>& n,
                          const std::vector<unsigned int>& idx) {
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            McTriangle tri;
            for (int c = 0; c < 3; ++c)
                for (int a = 0; a < 3; ++a) {
                    tri.p[c][a] = v[3 * idx[t + c] + a];
                    tri.n[c][a] = n[3 * idx[t + c] + a];
                }
            out.push_back(tri);
        }
    };
    for (size_t b = 0; b < mc.mVRawCount.size(); ++b) {
        if (b < mc.mVFullIndex.size() && !mc.mVFullIndex[b].empty())
            indexed(mc.mVFullVertex[b], mc.mVFullNormal[b], mc.mVFullIndex[b]);
        else if (b < mc.mVLightIndex.size() && !mc.mVLightIndex[b].empty())
            indexed(mc.mVLightVertex[b], mc.mVLightNormal[b], mc.mVLightIndex[b]);
        else
            for (int f = 0; f + 8 < mc.mVRawCount[b]; f += 9) {
                McTriangle tri;
                for (int c = 0; c < 3; ++c)
                    for (int a = 0; a < 3; ++a) {
                        tri.p[c][a] = mc.mVpRawVertex[b][f + 3 * c + a];
                        tri.n[c][a] = mc.mVpRawNormal[b][f + 3 * c + a];
                    }
                out.push_back(tri);
            }
    }
    return out;
}

std::array<float, 3> McCross(const McTriangle& t)
{
    float u[3], w[3];
    for (int a = 0; a < 3; ++a) {
        u[a] = t.p[1][a] - t.p[0][a];
        w[a] = t.p[2][a] - t.p[0][a];
    }
    return {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
}

// Directed edges between positions over the whole surface: a closed,
// consistently wound surface holds each directed edge once and its
// reverse once. Returns the number of edges that break this.
int OpenOrFlippedEdges(const std::vector<McTriangle>& tris)
{
    std::map<std::array<float, 3>, int> ids;
    auto id = [&ids](const std::array<float, 3>& p) {
        const auto it = ids.emplace(p, static_cast<int>(ids.size())).first;
        return it->second;
    };
    std::map<std::pair<int, int>, int> edges;
    for (const McTriangle& t : tris) {
        const int v[3] = {id(t.p[0]), id(t.p[1]), id(t.p[2])};
        for (int c = 0; c < 3; ++c)
            ++edges[{v[c], v[(c + 1) % 3]}];
    }
    int bad = 0;
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1)
            ++bad;
    }
    return bad;
}

// What a surface of triangles must not hold: a triangle written twice (the
// same three positions in any order), a triangle flat in a cube face (its
// three corners on one grid plane of the X x Y x Z volume), and an edge
// between two positions that not exactly two triangles share (a hole, or
// a fold).
struct McSurfaceFaults {
    int twice = 0, inFace = 0, unshared = 0;
};

McSurfaceFaults McFaults(const std::vector<McTriangle>& tris, int X, int Y, int Z)
{
    const int dims[3] = {X, Y, Z};
    std::map<std::array<float, 3>, int> ids;
    auto id = [&ids](const std::array<float, 3>& p) { return ids.emplace(p, static_cast<int>(ids.size())).first->second; };
    std::map<std::array<int, 3>, int> seen;
    std::map<std::pair<int, int>, int> edges;
    McSurfaceFaults faults;
    for (const McTriangle& t : tris) {
        std::array<int, 3> v = {id(t.p[0]), id(t.p[1]), id(t.p[2])};
        for (int c = 0; c < 3; ++c)
            ++edges[std::minmax(v[static_cast<size_t>(c)], v[static_cast<size_t>((c + 1) % 3)])];
        std::sort(v.begin(), v.end());
        faults.twice += ++seen[v] == 2;
        for (int a = 0; a < 3; ++a) {
            const float x = t.p[0][a];
            const float grid = static_cast<float>(std::lround(x * dims[a])) / static_cast<float>(dims[a]);
            faults.inFace += x == t.p[1][a] && x == t.p[2][a] && x == grid;
        }
    }
    for (const auto& [edge, count] : edges)
        faults.unshared += count != 2;
    return faults;
}

// Links preferences with a filter thread count for the life of the guard.
struct McThreads {
    explicit McThreads(int n) : prefs(nullptr, nullptr, "wxART_PREFERENCE")
    {
        prefs.mCMultiThreadFilter.mValue = true;
        prefs.mCThreadNumFilter.mValue = static_cast<uint32_t>(n);
        before = MultiThreadCtrl_cls::mspCPreferenceLink;
        MultiThreadCtrl_cls::mspCPreferenceLink = &prefs;
    }
    ~McThreads() { MultiThreadCtrl_cls::mspCPreferenceLink = before; }
    Preference_cls prefs;
    Preference_cls* before;
};

void McExtract(MarchingCube_cls& mc, McVolume& vol, float level, bool close = false, bool optimise = false)
{
    mc.mLevel = level;
    mc.ConstructVertices(vol.v.data(), vol.x, vol.y, vol.z, 0.0, 1.0, false, true, optimise, close, true);
}

} // namespace

TEST(MarchingCube, EveryCaseIsAClosedWoundSurfaceOfAtMostTheRowSize)
{
    const auto& t = MarchingCubeTables_cls::Get();
    EXPECT_EQ(t.aiCubeEdgeFlags[0], 0);
    EXPECT_EQ(t.aiCubeEdgeFlags[255], 0);
    // Corner 0 alone: edges 0, 3 and 8, one triangle.
    EXPECT_EQ(t.aiCubeEdgeFlags[1], (1 << 0) | (1 << 3) | (1 << 8));
    EXPECT_EQ(t.a2iTriangleConnectionTable[1][3], -1);
    for (int c = 0; c < 256; ++c) {
        int used = 0, edges = 0;
        while (t.a2iTriangleConnectionTable[c][used] >= 0)
            ++used;
        for (int e = 0; e < 12; ++e)
            edges += (t.aiCubeEdgeFlags[c] >> e) & 1;
        EXPECT_EQ(used % 3, 0) << c;
        EXPECT_LE(used, 3 * MarchingCubeTables_cls::kMaxTriangles) << c;
        // Complementary cases cut the same edges.
        EXPECT_EQ(t.aiCubeEdgeFlags[c], t.aiCubeEdgeFlags[255 - c]) << c;
        EXPECT_EQ(edges == 0, used == 0) << c;
    }
}

// Every case's triangles use exactly the edges the case cuts, each
// triangle once, and none has its three edges in one cube face: such a
// triangle lies in the face, where the neighbouring cube writes it too.
TEST(MarchingCube, EveryCaseCutsItsEdgesAndLaysNoTriangleInAFace)
{
    const auto& t = MarchingCubeTables_cls::Get();
    auto inFace = [](int e, int axis, int side) {
        const int* c = MarchingCubeTables_cls::a2iEdgeConnection[e];
        return MarchingCubeTables_cls::VOffset[c[0]][axis] == side && MarchingCubeTables_cls::VOffset[c[1]][axis] == side;
    };
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const int* row = t.a2iTriangleConnectionTable[c];
        int used = 0;
        std::vector<std::array<int, 3>> seen;
        for (int i = 0; row[i] >= 0; i += 3) {
            std::array<int, 3> tri = {row[i], row[i + 1], row[i + 2]};
            for (int e : tri) {
                ASSERT_TRUE(e >= 0 && e < 12);
                used |= 1 << e;
            }
            for (int axis = 0; axis < 3; ++axis)
                for (int side = 0; side < 2; ++side)
                    EXPECT_FALSE(inFace(tri[0], axis, side) && inFace(tri[1], axis, side) && inFace(tri[2], axis, side))
                        << "triangle " << i / 3 << " in the face " << axis << "/" << side;
            std::sort(tri.begin(), tri.end());
            EXPECT_EQ(std::count(seen.begin(), seen.end(), tri), 0) << "triangle " << i / 3;
            seen.push_back(tri);
        }
        EXPECT_EQ(used, t.aiCubeEdgeFlags[c]);
    }
}

// On noise (every case, both ambiguous face splits side by side) and on a
// ball, with the outer faces closed: a closed surface, each edge shared by
// two triangles, no triangle written twice by two neighbouring cubes, none
// in a cube face, on one and on several threads, raw and welded alike.
TEST(MarchingCube, NoiseAndABallGiveClosedSurfacesWithEveryTriangleOnce)
{
    struct Case {
        const char* name;
        McVolume vol;
        float level;
    };
    const Case cases[] = {
        {"noise 16", McNoise(16, 16, 16, 31u), 0.5f},
        {"noise 23x17x19", McNoise(23, 17, 19, 2024u), 0.5f},
        {"noise 12 low level", McNoise(12, 12, 12, 7u), 0.3f},
        {"ball", McBall(20, 6.5, 9.7, 10.2, 10.4), 0.5f},
    };
    for (const Case& c : cases)
        for (int threads : {1, 4}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << threads << " threads");
            McThreads use(threads);
            McVolume vol = c.vol;
            MarchingCube_cls mc;
            McExtract(mc, vol, c.level, true);
            const std::vector<McTriangle> raw = McTriangles(mc);
            ASSERT_GT(raw.size(), 100u);
            const McSurfaceFaults faults = McFaults(raw, vol.x, vol.y, vol.z);
            EXPECT_EQ(faults.twice, 0);
            EXPECT_EQ(faults.inFace, 0);
            EXPECT_EQ(faults.unshared, 0);
            EXPECT_EQ(OpenOrFlippedEdges(raw), 0);
            // The counts the polygon information shows follow.
            mc.OptimizeVertices();
            mc.OptimizeVerticesFull();
            EXPECT_EQ(mc.GetVertexNumber(), static_cast<int>(3 * raw.size()));
            EXPECT_EQ(mc.GetFaceNumberOptFull(), static_cast<int>(raw.size()));
            EXPECT_EQ(McFaults(McTriangles(mc), vol.x, vol.y, vol.z).twice, 0);
        }
}

TEST(MarchingCube, ABallGivesAClosedOutwardSurfaceOnTheGridEdges)
{
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        McThreads guard(threads);
        const int n = 20;
        McVolume vol = McBall(n, 6.0, 9.7, 10.2, 10.4);
        MarchingCube_cls mc;
        McExtract(mc, vol, 0.5f);
        const std::vector<McTriangle> tris = McTriangles(mc);
        ASSERT_GT(tris.size(), 200u);
        EXPECT_EQ(mc.GetVertexNumber(), static_cast<int>(3 * tris.size()));
        // The blocks meet exactly: no open or flipped edge anywhere.
        EXPECT_EQ(OpenOrFlippedEdges(tris), 0);
        int outward = 0, agreeing = 0, onEdges = 0, nearRadius = 0;
        for (const McTriangle& t : tris) {
            const auto g = McCross(t);
            float centre[3] = {0, 0, 0};
            for (int c = 0; c < 3; ++c)
                for (int a = 0; a < 3; ++a)
                    centre[a] += t.p[c][a] * n / 3.0f;
            const float out = g[0] * (centre[0] - 9.7f) + g[1] * (centre[1] - 10.2f) + g[2] * (centre[2] - 10.4f);
            outward += out > 0.0f;
            float dot = 0.0f;
            for (int a = 0; a < 3; ++a)
                dot += g[a] * (t.n[0][a] + t.n[1][a] + t.n[2][a]);
            agreeing += dot > 0.0f;
            for (int c = 0; c < 3; ++c) {
                // Voxel (i, j, k) lies at (i/X, j/Y, k/Z): a vertex on a grid
                // edge has two coordinates of that form.
                int exact = 0;
                double d2 = 0.0;
                for (int a = 0; a < 3; ++a) {
                    const float scaled = t.p[c][a] * n;
                    exact += static_cast<float>(std::lround(scaled)) / static_cast<float>(n) == t.p[c][a];
                    const double off = scaled - (a == 0 ? 9.7 : a == 1 ? 10.2 : 10.4);
                    d2 += off * off;
                }
                onEdges += exact >= 2;
                nearRadius += std::fabs(std::sqrt(d2) - 6.0) < 0.25;
            }
        }
        EXPECT_EQ(outward, static_cast<int>(tris.size()));
        EXPECT_EQ(agreeing, static_cast<int>(tris.size()));
        EXPECT_EQ(onEdges, static_cast<int>(3 * tris.size()));
        EXPECT_EQ(nearRadius, static_cast<int>(3 * tris.size()));
    }
}

TEST(MarchingCube, UniformVolumesAndOutOfRangeLevelsGiveNoTriangles)
{
    struct Case {
        unsigned char value;
        float level;
    };
    // 127 is the truncated level of 0.5: the blocks run and find nothing.
    const Case cases[] = {{0, 0.5f}, {255, 0.5f}, {127, 0.5f}, {128, 0.5f}, {200, 1.0f}, {200, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.value));
        McVolume vol{9, 7, 12, std::vector<unsigned char>(9 * 7 * 12, c.value)};
        MarchingCube_cls mc;
        McExtract(mc, vol, c.level);
        EXPECT_TRUE(McTriangles(mc).empty());
        EXPECT_EQ(mc.GetVertexNumber(), 0);
        EXPECT_EQ(mc.GetVertexDensity(), 0.0f);
    }
}

TEST(MarchingCube, CloseWrapsAFullVolumeAndThePeriodicBorderReachesOne)
{
    McVolume full{10, 10, 10, std::vector<unsigned char>(1000, 255)};
    MarchingCube_cls mc;
    McExtract(mc, full, 0.5f, true);
    const std::vector<McTriangle> closed = McTriangles(mc);
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(OpenOrFlippedEdges(closed), 0);

    // A slab over x = 5 .. 9: without closing, the cubes of the last layer
    // meet the empty first layer between 0.9 and 1.0.
    McVolume slab{10, 6, 6, std::vector<unsigned char>(360, 0)};
    for (int k = 0; k < 6; ++k)
        for (int j = 0; j < 6; ++j)
            for (int i = 5; i < 10; ++i)
                slab.at(i, j, k) = 255;
    McExtract(mc, slab, 0.5f);
    float largest = 0.0f;
    for (const McTriangle& t : McTriangles(mc))
        for (const auto& p : t.p)
            largest = std::max(largest, p[0]);
    EXPECT_GT(largest, 0.9f);
    EXPECT_LE(largest, 1.0f);
    // A size of 1 with closing: that single plane is zeroed, nothing is left.
    McVolume flat{8, 8, 1, std::vector<unsigned char>(64, 255)};
    McExtract(mc, flat, 0.5f, true);
    EXPECT_TRUE(McTriangles(mc).empty());
}

// Volumes one or two voxels thick on an axis: the extractor wraps past the
// last layer to the first, however far a normal's samples reach (the
// sanitizer build checks every read stays in the voxels). A disc one layer
// thick, open, is a surface on both sides of its one layer.
TEST(MarchingCube, VolumesOneOrTwoVoxelsThickAreReadInsideTheirVoxels)
{
    const struct Case {
        int x, y, z;
    } cases[] = {{16, 16, 1}, {3, 3, 1}, {1, 1, 1}, {16, 1, 16}, {1, 12, 12}, {16, 16, 2}, {2, 2, 2}, {5, 2, 1}};
    for (const Case& c : cases) {
        McVolume disc{c.x, c.y, c.z, std::vector<unsigned char>(static_cast<size_t>(c.x) * c.y * c.z, 10)};
        for (int k = 0; k < c.z; ++k)
            for (int j = 0; j < c.y; ++j)
                for (int i = 0; i < c.x; ++i)
                    if ((i - c.x / 2) * (i - c.x / 2) + (j - c.y / 2) * (j - c.y / 2) < 20)
                        disc.at(i, j, k) = 200;
        for (bool precise : {true, false})
            for (bool close : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.x << "x" << c.y << "x" << c.z << " precise " << precise
                                                << " close " << close);
                MarchingCube_cls mc;
                mc.mLevel = 0.5f;
                mc.ConstructVertices(disc.v.data(), disc.x, disc.y, disc.z, 0.0, 1.0, false, true, false, close,
                                     precise);
                const std::vector<McTriangle> tris = McTriangles(mc);
                for (const McTriangle& t : tris)
                    for (int v = 0; v < 3; ++v)
                        for (int a = 0; a < 3; ++a)
                            EXPECT_TRUE(std::isfinite(t.p[v][a]) && std::isfinite(t.n[v][a]));
                if (c.x == 16 && c.y == 16 && c.z == 1 && !close)
                    EXPECT_FALSE(tris.empty());
            }
    }
}

// The owner tells the data is unchanged when only the close switch moved:
// the block ranges of the open data must not skip the blocks the zeroed
// faces now cut, nor those of the closed data the open surface crosses.
TEST(MarchingCube, TheCloseSwitchAloneMeasuresTheBlocksAgain)
{
    McVolume full{20, 20, 20, std::vector<unsigned char>(8000, 200)};
    McVolume slab{20, 20, 20, std::vector<unsigned char>(8000, 0)};
    for (int k = 0; k < 20; ++k)
        for (int j = 0; j < 20; ++j)
            for (int i = 0; i < 13; ++i)
                slab.at(i, j, k) = 200;
    for (McVolume* vol : {&full, &slab}) {
        SCOPED_TRACE(vol == &full ? "full" : "slab");
        MarchingCube_cls fresh;
        McExtract(fresh, *vol, 0.5f, true);
        const std::vector<McTriangle> closed = McTriangles(fresh);
        McExtract(fresh, *vol, 0.5f, false);
        const std::vector<McTriangle> open = McTriangles(fresh);
        ASSERT_FALSE(closed.empty());

        MarchingCube_cls mc;
        McExtract(mc, *vol, 0.5f, false);
        mc.ConstructVertices(vol->v.data(), vol->x, vol->y, vol->z, 0.0, 1.0, false, false, false, true, true);
        EXPECT_EQ(McTriangles(mc).size(), closed.size());
        mc.ConstructVertices(vol->v.data(), vol->x, vol->y, vol->z, 0.0, 1.0, false, false, false, false, true);
        EXPECT_EQ(McTriangles(mc).size(), open.size());
    }
}

TEST(MarchingCube, WeldingKeepsEveryTriangleAndCountsEachStage)
{
    McThreads guard(3);
    McVolume vol = McBall(24, 7.0, 11.3, 12.1, 11.8);
    MarchingCube_cls mc;
    McExtract(mc, vol, 0.5f);
    const std::vector<McTriangle> raw = McTriangles(mc);
    const int rawVertices = mc.GetVertexNumber();
    EXPECT_GT(mc.GetMaxVertexDensity(), 0.0f);

    // While another routine's workers run, welding does nothing.
    GbGLLockForMultithread = true;
    mc.OptimizeVertices();
    GbGLLockForMultithread = false;
    EXPECT_EQ(mc.GetVertexNumberOpt(), 0);

    mc.OptimizeVertices();
    const int light = mc.GetVertexNumberOpt();
    EXPECT_LT(light, rawVertices);
    EXPECT_EQ(mc.GetMaxVertexDensity(), 0.0f);
    // Welding reorders nothing: the same triangles, block by block.
    std::vector<McTriangle> welded = McTriangles(mc);
    ASSERT_EQ(welded.size(), raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        ASSERT_EQ(welded[i].p, raw[i].p) << i;

    mc.OptimizeVerticesFull();
    const int full = mc.GetVertexNumberOptFull();
    EXPECT_LT(full, light);
    EXPECT_EQ(mc.GetVertexNumberOpt(), light);
    EXPECT_EQ(mc.GetVertexNumber(), rawVertices);
    EXPECT_EQ(mc.GetFaceNumberOptFull(), static_cast<int>(raw.size()));
    welded = McTriangles(mc);
    ASSERT_EQ(welded.size(), raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        ASSERT_EQ(welded[i].p, raw[i].p) << i;
    // Within a block every shared position is one vertex now.
    for (size_t b = 0; b < mc.mVFullVertex.size(); ++b) {
        std::map<std::array<float, 3>, int> seen;
        const auto& v = mc.mVFullVertex[b];
        for (size_t i = 0; i + 2 < v.size(); i += 3)
            ++seen[{v[i], v[i + 1], v[i + 2]}];
        for (const auto& [p, count] : seen)
            ASSERT_EQ(count, 1) << b;
    }
    // A second full welding finds nothing left to do.
    mc.OptimizeVerticesFull();
    EXPECT_EQ(mc.GetVertexNumberOptFull(), full);
}

TEST(MarchingCube, LightWeldingLooksNineBackAndFullWeldingThreeLayers)
{
    // Vertex 0 and 1 differ in the last bit only; vertex 12 repeats vertex
    // 0, ten vertices back.
    std::vector<float> v, n;
    auto add = [&](float x, float y, float z) {
        v.insert(v.end(), {x, y, z});
        n.insert(n.end(), {0.0f, 0.0f, 1.0f});
    };
    const float a = 0.25f;
    add(a, 0.5f, 0.1f);
    add(std::nextafter(a, 1.0f), 0.5f, 0.1f);
    for (int i = 0; i < 10; ++i)
        add(0.01f * static_cast<float>(i + 2), 0.3f, 0.1f);
    add(a, 0.5f, 0.1f);
    add(0.9f, 0.9f, 0.1f);
    add(0.8f, 0.9f, 0.1f);
    std::vector<float> lv, ln, fv, fn;
    std::vector<unsigned int> li, fi;
    WeldLight(v.data(), n.data(), static_cast<int>(v.size()), lv, ln, li);
    EXPECT_EQ(lv.size() / 3, 15u);
    WeldFull(lv, ln, li, 10.0, fv, fn, fi);
    EXPECT_EQ(fv.size() / 3, 14u);
    EXPECT_EQ(fi[12], fi[0]);
    EXPECT_NE(fi[1], fi[0]);
    // With the vertices between more than three layers below, the search
    // stops before it reaches the first.
    std::vector<float> deep = lv;
    for (size_t k = 0; k < deep.size() / 3; ++k)
        deep[3 * k + 2] = (k == 0 || k == 1 || k == 12) ? 0.9f : 0.1f;
    fv.clear();
    fn.clear();
    fi.clear();
    WeldFull(deep, ln, li, 10.0, fv, fn, fi);
    EXPECT_EQ(fv.size() / 3, 15u);
}

namespace {

// The raw triangles of one cube, marched as a block of its own.
void McOneCube(const MarchBlockJob_cls& block, int x, int y, int z, std::vector<float>& v, std::vector<float>& n)
{
    MarchBlockJob_cls one = block;
    one.mX0 = x;
    one.mX1 = x + 1;
    one.mY0 = y;
    one.mY1 = y + 1;
    one.mZ0 = z;
    one.mZ1 = z + 1;
    MarchBlock(one, v, n);
}

// Lines of cubes are marched in swapped pairs, the odd last cube alone.
std::vector<int> McPairOrder(int first, int end)
{
    std::vector<int> order;
    for (int i = first + 1; i < end; i += 2) {
        order.push_back(i);
        order.push_back(i - 1);
    }
    if ((end - first) % 2 != 0)
        order.push_back(end - 1);
    return order;
}

} // namespace

// A block shares each cut edge's vertex and normal between the cubes around
// it and passes over uncut cubes: its raw triangles are still exactly those
// of its cubes marched one by one, in the block's order, on noisy volumes,
// at several levels, with both normal kinds and blocks on the periodic
// border.
TEST(MarchingCube, ABlockGivesTheTrianglesOfItsCubesOneByOne)
{
    McVolume vol{9, 8, 7, {}};
    vol.v.resize(static_cast<size_t>(vol.x * vol.y * vol.z));
    unsigned int seed = 12345;
    for (auto& b : vol.v) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>((seed >> 16) & 0xFF);
    }
    vol.at(2, 3, 4) = 128;
    struct Range {
        int x0, x1, y0, y1, z0, z1;
    };
    for (float level : {0.2f, 128.0f / 255.0f, 0.9f})
        for (bool precise : {false, true})
            for (const Range& r : {Range{0, 9, 0, 8, 0, 7}, Range{3, 9, 5, 8, 4, 7}, Range{1, 4, 2, 3, 0, 2}}) {
                SCOPED_TRACE(testing::Message() << "level " << level << (precise ? " precise" : "") << " x " << r.x0
                                                << ".." << r.x1);
                MarchBlockJob_cls job;
                job.mpData = vol.v.data();
                job.mX = vol.x;
                job.mY = vol.y;
                job.mZ = vol.z;
                job.mX0 = r.x0;
                job.mX1 = r.x1;
                job.mY0 = r.y0;
                job.mY1 = r.y1;
                job.mZ0 = r.z0;
                job.mZ1 = r.z1;
                job.mLevel = level;
                job.mbHighPrecision = precise;
                std::vector<float> v, n, ev, en;
                MarchBlock(job, v, n);
                for (int z = r.z0; z < r.z1; ++z)
                    for (int y : McPairOrder(r.y0, r.y1))
                        for (int x : McPairOrder(r.x0, r.x1))
                            McOneCube(job, x, y, z, ev, en);
                EXPECT_FALSE(ev.empty());
                EXPECT_EQ(v, ev);
                EXPECT_EQ(n, en);
            }
}

// Extraction and both welding stages run on the program's persistent
// threads: once the pool has its threads, further surfaces start none, and
// every thread count gives the same welded mesh.
TEST(MarchingCube, ExtractionAndWeldingReuseThePoolsThreads)
{
    McVolume vol = McBall(20, 7.0, 9.5, 10.0, 10.5);
    std::vector<float> reference;
    long started = -1;
    for (int threads : {1, 8, 8, 3}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        McThreads use(threads);
        MarchingCube_cls mc;
        McExtract(mc, vol, 0.5f, false, true);
        mc.OptimizeVerticesFull();
        std::vector<float> welded;
        for (const auto& block : mc.mVFullVertex)
            welded.insert(welded.end(), block.begin(), block.end());
        ASSERT_FALSE(welded.empty());
        if (reference.empty())
            reference = welded;
        EXPECT_EQ(welded, reference);
        if (started >= 0)
            EXPECT_EQ(MultiThreadCtrl_cls::PoolThreadsStarted(), started);
        if (threads == 8)
            started = MultiThreadCtrl_cls::PoolThreadsStarted();
    }
}

namespace {

// Full welding as a plain backward search over the kept vertices, giving up
// at a kept vertex more than three layers below: the rule the welding must
// keep, however it finds its matches.
void McWeldFullBySearch(const std::vector<float>& vertices, const std::vector<float>& normals,
                        const std::vector<unsigned int>& index, double z, std::vector<float>& outVertices,
                        std::vector<float>& outNormals, std::vector<unsigned int>& outIndex)
{
    const size_t n = vertices.size() / 3;
    const double window = z > 0.0 ? 3.0 / z : 0.0;
    std::vector<unsigned int> remap(n);
    for (size_t k = 0; k < n; ++k) {
        const float* p = vertices.data() + 3 * k;
        const long m = static_cast<long>(outVertices.size() / 3);
        long found = -1;
        for (long j = m - 1; j >= 0; --j) {
            const float* q = outVertices.data() + 3 * j;
            if (q[0] == p[0] && q[1] == p[1] && q[2] == p[2]) {
                found = j;
                break;
            }
            if (static_cast<double>(p[2]) > static_cast<double>(q[2]) + window)
                break;
        }
        if (found >= 0) {
            remap[k] = static_cast<unsigned int>(found);
        } else {
            remap[k] = static_cast<unsigned int>(m);
            outVertices.insert(outVertices.end(), p, p + 3);
            outNormals.insert(outNormals.end(), normals.begin() + static_cast<long>(3 * k),
                              normals.begin() + static_cast<long>(3 * k + 3));
        }
    }
    for (unsigned int i : index)
        outIndex.push_back(i < n ? remap[i] : 0u);
}

struct McWelded {
    std::vector<float> v, n;
    std::vector<unsigned int> i;
};

} // namespace

// Full welding finds its matches by position, not by walking back, but
// keeps the search's rule: on the welded surfaces of a ball, of noise (with
// voxels exactly at the level, so that several edges meet in one corner
// vertex) and of the peer timing volume, on 1 and 16 threads, every block's
// fully welded mesh is the search's, float for float; and on made-up lists
// whose duplicates lie beyond the window, or whose z fall and rise, too.
TEST(MarchingCube, FullWeldingKeepsTheBackwardSearchsResult)
{
    std::vector<std::pair<McVolume, float>> cases;
    cases.emplace_back(McBall(20, 6.0, 9.5, 10.0, 10.5), 0.5f);
    cases.emplace_back(McNoise(17, 12, 19, 777u), 128.0f / 255.0f);
    cases.emplace_back(McNoise(9, 30, 11, 4242u), 0.3f);
    McVolume peer{32, 32, 32, std::vector<unsigned char>(32 * 32 * 32)};
    for (int k = 0; k < 32; ++k)
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 32; ++i) {
                const float r = std::sqrt(static_cast<float>((i - 16) * (i - 16) + (j - 16) * (j - 16) + (k - 16) * (k - 16)));
                const float f = 255.0f * (1.0f - r / 16.0f) + 40.0f * std::sin(static_cast<float>(i) / 7.0f) *
                                                               std::cos(static_cast<float>(j) / 5.0f);
                peer.at(i, j, k) = static_cast<unsigned char>(std::fmin(std::fmax(f, 0.0f), 255.0f));
            }
    cases.emplace_back(peer, 128.0f / 255.0f);
    for (auto& [vol, level] : cases)
        for (int threads : {1, 16}) {
            SCOPED_TRACE(testing::Message() << vol.x << "x" << vol.y << "x" << vol.z << ", " << threads << " threads");
            McThreads use(threads);
            MarchingCube_cls mc;
            McExtract(mc, vol, level, false, true);
            std::vector<McWelded> expected(mc.mVLightVertex.size());
            for (size_t b = 0; b < expected.size(); ++b)
                McWeldFullBySearch(mc.mVLightVertex[b], mc.mVLightNormal[b], mc.mVLightIndex[b], vol.z, expected[b].v,
                                   expected[b].n, expected[b].i);
            mc.OptimizeVerticesFull();
            ASSERT_GT(mc.GetFaceNumberOptFull(), 0);
            for (size_t b = 0; b < expected.size(); ++b) {
                EXPECT_EQ(mc.mVFullVertex[b], expected[b].v) << b;
                EXPECT_EQ(mc.mVFullNormal[b], expected[b].n) << b;
                EXPECT_EQ(mc.mVFullIndex[b], expected[b].i) << b;
            }
        }

    // Made-up lists: positions from a few values (many repeats), z that
    // jump up and down by more than the window, a -0 beside a 0 and a NaN.
    unsigned int seed = 99u;
    auto next = [&seed](unsigned int m) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % m;
    };
    for (int round = 0; round < 20; ++round) {
        std::vector<float> v, n;
        std::vector<unsigned int> idx;
        for (int k = 0; k < 300; ++k) {
            const float z = 0.1f * static_cast<float>(next(10));
            v.insert(v.end(), {0.25f * static_cast<float>(next(3)), next(7) == 0 ? -0.0f : 0.5f * static_cast<float>(next(2)), z});
            n.insert(n.end(), {static_cast<float>(k), 0.0f, 1.0f});
            idx.push_back(next(310));
        }
        v[3 * 17] = std::nanf("");
        v[3 * 40 + 2] = std::nanf("");
        McWelded got, want;
        WeldFull(v, n, idx, 10.0 + round, got.v, got.n, got.i);
        McWeldFullBySearch(v, n, idx, 10.0 + round, want.v, want.n, want.i);
        ASSERT_EQ(got.v.size(), want.v.size()) << round;
        for (size_t k = 0; k < got.v.size(); ++k)
            ASSERT_TRUE(got.v[k] == want.v[k] || (std::isnan(got.v[k]) && std::isnan(want.v[k]))) << round << " " << k;
        EXPECT_EQ(got.n, want.n) << round;
        EXPECT_EQ(got.i, want.i) << round;
    }
}

namespace {

// The four volumes the welding comparisons run on, with their levels.
std::vector<std::pair<McVolume, float>> McWeldCases()
{
    std::vector<std::pair<McVolume, float>> cases;
    cases.emplace_back(McBall(20, 6.0, 9.5, 10.0, 10.5), 0.5f);
    cases.emplace_back(McNoise(17, 12, 19, 777u), 128.0f / 255.0f);
    cases.emplace_back(McNoise(9, 30, 11, 4242u), 0.3f);
    McVolume peer{32, 32, 32, std::vector<unsigned char>(32 * 32 * 32)};
    for (int k = 0; k < 32; ++k)
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 32; ++i) {
                const float r = std::sqrt(static_cast<float>((i - 16) * (i - 16) + (j - 16) * (j - 16) + (k - 16) * (k - 16)));
                const float f = 255.0f * (1.0f - r / 16.0f) + 40.0f * std::sin(static_cast<float>(i) / 7.0f) *
                                                               std::cos(static_cast<float>(j) / 5.0f);
                peer.at(i, j, k) = static_cast<unsigned char>(std::fmin(std::fmax(f, 0.0f), 255.0f));
            }
    cases.emplace_back(peer, 128.0f / 255.0f);
    return cases;
}

// FNV-1a over the bytes of every block's vectors, block by block.
struct McHash {
    uint64_t h = 1469598103934665603ull;
    void Add(const void* data, size_t bytes)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const std::vector<std::vector<T>>& blocks)
    {
        for (const auto& b : blocks) {
            const uint64_t size = b.size();
            Add(&size, sizeof size);
            Add(b.data(), b.size() * sizeof(T));
        }
    }
};

} // namespace

// The extracted and welded meshes of the four volumes, with both kinds of
// normals, on 1 and 16 threads, with the light welding done during the
// extraction or after it, are the very bytes the extractor gave when these
// sums were taken (raw triangles, light and full welding, the counts and the
// OBJ text): a faster extraction or welding may not move a single bit.
TEST(MarchingCube, TheMeshesAreTheBytesTheyWereBefore)
{
    const auto cases = McWeldCases();
    // Per volume and normal kind: raw, light, full, OBJ text.
    const uint64_t expected[4][2][4] = {
        {{0x8b4a467adb0cb6a7ull, 0x5f672cf9ea4eef1aull, 0x7170d717b8051b48ull, 0xb67c57888e5b23c1ull},
         {0xea32c8dea5e05b07ull, 0xd00148e799361655ull, 0xed585137c0438ff4ull, 0x2122a41aa67c8f09ull}},
        {{0x1924d50ecf80f816ull, 0x81316da490834691ull, 0x0c107e56e55c2ab8ull, 0x355413d381589ad6ull},
         {0x2d25cb7046cff252ull, 0x032b83fcd29e7002ull, 0xfff84257219fc657ull, 0x3ec4fbd52c1ab654ull}},
        {{0x1e4e9a6994e681a5ull, 0x1449effc8fafe01bull, 0x568b2faa2c514c2bull, 0x91e48f2e036087deull},
         {0x61787958c5ce610bull, 0xbdccf378109be666ull, 0x44aad2ea2423e73bull, 0xbd45bdcba5f4f8e6ull}},
        {{0xdee08b8a0c17339full, 0x202c46e6dd88e1c3ull, 0x4e900b5bad224742ull, 0xd77c5296f8aba100ull},
         {0x073826399101757eull, 0xd2685ad3a4abfd8aull, 0x36811274bdd70deaull, 0x4644d00b78d60fe7ull}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        McVolume vol = cases[c].first;
        const float level = cases[c].second;
        for (int precise = 0; precise < 2; ++precise)
            for (int threads : {1, 16}) {
                SCOPED_TRACE(testing::Message() << "volume " << c << (precise ? " precise" : " coarse") << ", " << threads
                                                << " threads");
                McThreads use(threads);
                uint64_t got[4] = {};
                // Raw first, welded afterwards.
                MarchingCube_cls mc;
                mc.mLevel = level;
                mc.ConstructVertices(vol.v.data(), vol.x, vol.y, vol.z, 0.0, 1.0, false, true, false, false, precise != 0);
                McHash raw;
                for (size_t b = 0; b < mc.mVRawCount.size(); ++b) {
                    raw.Add(&mc.mVRawCount[b], sizeof(int));
                    if (mc.mVRawCount[b] > 0) {
                        raw.Add(mc.mVpRawVertex[b], sizeof(float) * static_cast<size_t>(mc.mVRawCount[b]));
                        raw.Add(mc.mVpRawNormal[b], sizeof(float) * static_cast<size_t>(mc.mVRawCount[b]));
                    }
                }
                got[0] = raw.h;
                // The plain nine-back search over the raw triangles.
                std::vector<McWelded> reference(mc.mVRawCount.size());
                for (size_t b = 0; b < reference.size(); ++b)
                    WeldLight(mc.mVpRawVertex[b], mc.mVpRawNormal[b], mc.mVRawCount[b], reference[b].v, reference[b].n,
                              reference[b].i);
                mc.OptimizeVertices();
                for (size_t b = 0; b < reference.size(); ++b) {
                    ASSERT_EQ(mc.mVLightVertex[b], reference[b].v) << b;
                    ASSERT_EQ(mc.mVLightNormal[b], reference[b].n) << b;
                    ASSERT_EQ(mc.mVLightIndex[b], reference[b].i) << b;
                }
                McHash light;
                light.Add(mc.mVLightVertex);
                light.Add(mc.mVLightNormal);
                light.Add(mc.mVLightIndex);
                const int counts[2] = {mc.GetVertexNumber(), mc.GetVertexNumberOpt()};
                light.Add(counts, sizeof counts);
                got[1] = light.h;
                mc.OptimizeVerticesFull();
                McHash full;
                full.Add(mc.mVFullVertex);
                full.Add(mc.mVFullNormal);
                full.Add(mc.mVFullIndex);
                const int fullCounts[2] = {mc.GetVertexNumberOptFull(), mc.GetFaceNumberOptFull()};
                full.Add(fullCounts, sizeof fullCounts);
                got[2] = full.h;
                wxString obj;
                mc.GetStrWaveFrontObj(&obj, true, true);
                const wxScopedCharBuffer utf8 = obj.utf8_str();
                McHash text;
                text.Add(utf8.data(), utf8.length());
                got[3] = text.h;
                for (int s = 0; s < 4; ++s)
                    EXPECT_EQ(got[s], expected[c][precise][s]) << "stage " << s << " 0x" << std::hex << got[s];

                // Welded lightly while extracting: the same light counts and
                // the same fully welded mesh.
                MarchingCube_cls direct;
                direct.mLevel = level;
                direct.ConstructVertices(vol.v.data(), vol.x, vol.y, vol.z, 0.0, 1.0, false, true, true, false,
                                         precise != 0);
                EXPECT_EQ(direct.GetVertexNumber(), counts[0]);
                EXPECT_EQ(direct.GetVertexNumberOpt(), counts[1]);
                direct.OptimizeVerticesFull();
                EXPECT_EQ(direct.mVFullVertex, mc.mVFullVertex);
                EXPECT_EQ(direct.mVFullNormal, mc.mVFullNormal);
                EXPECT_EQ(direct.mVFullIndex, mc.mVFullIndex);
            }
    }
}

namespace {

// The benchmark's volume (a ball with a ripple) on any box, centred in it.
McVolume McRippleBall(int x, int y, int z)
{
    McVolume vol{x, y, z, std::vector<unsigned char>(static_cast<size_t>(x) * y * z)};
    const float cx = static_cast<float>(x) / 2.0f, cy = static_cast<float>(y) / 2.0f, cz = static_cast<float>(z) / 2.0f;
    const float c = std::fmin(cx, std::fmin(cy, cz));
    for (int k = 0; k < z; ++k)
        for (int j = 0; j < y; ++j)
            for (int i = 0; i < x; ++i) {
                const float dx = static_cast<float>(i) - cx, dy = static_cast<float>(j) - cy,
                            dz = static_cast<float>(k) - cz;
                const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
                const float f = 255.0f * (1.0f - r / c) + 40.0f * std::sin(static_cast<float>(i) / 7.0f) *
                                                               std::cos(static_cast<float>(j) / 5.0f);
                vol.at(i, j, k) = static_cast<unsigned char>(std::fmin(std::fmax(f, 0.0f), 255.0f));
            }
    return vol;
}

// Full (255) below the tilted plane, empty (0) above it, with a band of
// values between: many cuts fall on corners and many cubes repeat one case.
McVolume McSlab(int x, int y, int z)
{
    McVolume vol{x, y, z, std::vector<unsigned char>(static_cast<size_t>(x) * y * z)};
    for (int k = 0; k < z; ++k)
        for (int j = 0; j < y; ++j)
            for (int i = 0; i < x; ++i) {
                const int d = 4 * (2 * k + j / 3 - z) + i % 3;
                vol.at(i, j, k) = static_cast<unsigned char>(std::clamp(128 - 32 * d, 0, 255));
            }
    return vol;
}

} // namespace

// The surface the program draws and writes (welded lightly by the workers
// that march, then fully), on volumes whose sizes do not divide into the
// eight blocks, a slab whose cuts fall on voxels, the two extreme levels
// and with the outer faces closed, on 1, 3 and 8 threads: every block's
// fully welded vertices, normals and triangles are the bytes the extractor
// gave when these sums were taken.
TEST(MarchingCube, TheDrawnSurfaceIsTheBytesItWasBefore)
{
    struct Case {
        const char* name;
        McVolume vol;
        float level;
        bool close;
        uint64_t expected[2];  // coarse and precise normals
    };
    McVolume noise = McNoise(13, 21, 10, 99u);
    for (auto& b : noise.v)
        b = static_cast<unsigned char>(b < 40 ? 0 : b);
    Case cases[] = {
        {"ripple 64", McRippleBall(64, 64, 64), 128.0f / 255.0f, false, {0xf83dcc59fbcc9856ull, 0x735379e58937bfa5ull}},
        {"ripple 41x27x35", McRippleBall(41, 27, 35), 128.0f / 255.0f, false, {0xe27802059850893bull, 0xea2111bf92a9c12bull}},
        {"ripple 7x9x5", McRippleBall(7, 9, 5), 0.4f, false, {0x6da8c1ade9f6ee28ull, 0x0a2b43748d9dd764ull}},
        {"slab 23x17x15", McSlab(23, 17, 15), 0.5f, false, {0xbe7007d30ec7b087ull, 0x3784e48a24681cceull}},
        {"slab closed", McSlab(16, 16, 16), 128.0f / 255.0f, true, {0xacd78efe1a3af1c2ull, 0x3878eef38a7a20c3ull}},
        {"noise level 0", noise, 0.0f, false, {0x82b5ef2fe1cc2db9ull, 0x41dda90b85b03bfcull}},
        {"noise level 1", noise, 1.0f, false, {0xd2dfe0413775ac43ull, 0xd2dfe0413775ac43ull}},
        {"ripple level 0 closed", McRippleBall(24, 24, 24), 0.0f, true, {0x38fb627e4c850e73ull, 0x7860b7cb4d2f9955ull}},
        {"flat", McVolume{12, 9, 10, std::vector<unsigned char>(12 * 9 * 10, 128)}, 128.0f / 255.0f, false, {0xd2dfe0413775ac43ull, 0xd2dfe0413775ac43ull}},
    };
    for (Case& c : cases)
        for (int precise = 0; precise < 2; ++precise) {
            uint64_t first = 0;
            for (int threads : {1, 3, 8}) {
                SCOPED_TRACE(testing::Message() << c.name << (precise ? " precise, " : " coarse, ") << threads
                                                << " threads");
                McThreads use(threads);
                MarchingCube_cls mc;
                mc.mLevel = c.level;
                mc.ConstructVertices(c.vol.v.data(), c.vol.x, c.vol.y, c.vol.z, 0.0, 1.0, false, true, true, c.close,
                                     precise != 0);
                mc.OptimizeVerticesFull();
                McHash full;
                full.Add(mc.mVFullVertex);
                full.Add(mc.mVFullNormal);
                full.Add(mc.mVFullIndex);
                const int counts[4] = {mc.GetVertexNumber(), mc.GetVertexNumberOpt(), mc.GetVertexNumberOptFull(),
                                       mc.GetFaceNumberOptFull()};
                full.Add(counts, sizeof counts);
                if (threads == 1)
                    first = full.h;
                EXPECT_EQ(full.h, first);
                EXPECT_EQ(full.h, c.expected[precise]) << "0x" << std::hex << full.h << " (" << std::dec
                                                       << counts[2] << " vertices, " << counts[3] << " faces)";
            }
        }
}

// The classes the welding matches are exactly the equal positions: on
// volumes of small odd sizes (whose quotients round), with voxels at the
// level (cuts on corners) and at levels near a voxel value (cuts a hair
// from a corner), every two raw vertices of a block share a class exactly
// when their positions are equal.
TEST(MarchingCube, RawVertexClassesAreTheEqualPositions)
{
    struct Case {
        McVolume vol;
        float level;
    };
    std::vector<Case> cases;
    for (unsigned int seed : {5u, 6u})
        cases.push_back({McNoise(7, 3, 9, seed), 128.0f / 255.0f});
    cases.push_back({McNoise(27, 11, 5, 31u), 0.5f});
    // 0.2 * 255 = 51.000004: a voxel of 51 is cut a hair from its corner.
    cases.push_back({McNoise(13, 13, 3, 77u), 0.2f});
    cases.push_back({McSlab(23, 17, 15), 128.0f / 255.0f});
    cases.push_back({McRippleBall(41, 27, 35), 0.7f});
    McThreads use(1);
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        MarchingCube_cls mc;
        mc.mLevel = cases[c].level;
        mc.ConstructVertices(cases[c].vol.v.data(), cases[c].vol.x, cases[c].vol.y, cases[c].vol.z, 0.0, 1.0, false,
                             true, false, false, true);
        int checked = 0;
        for (size_t b = 0; b < mc.mVRawCount.size(); ++b) {
            const size_t n = static_cast<size_t>(mc.mVRawCount[b] / 3);
            if (n == 0)
                continue;
            ASSERT_EQ(mc.mVRawClass[b].size(), n) << b;
            std::map<std::array<float, 3>, unsigned int> classOf;
            std::map<unsigned int, std::array<float, 3>> positionOf;
            for (size_t k = 0; k < n; ++k) {
                const float* p = mc.mVpRawVertex[b] + 3 * k;
                const std::array<float, 3> key{p[0], p[1], p[2]};
                const unsigned int cls = mc.mVRawClass[b][k];
                const auto byPosition = classOf.emplace(key, cls).first;
                const auto byClass = positionOf.emplace(cls, key).first;
                ASSERT_EQ(byPosition->second, cls) << "block " << b << " vertex " << k;
                ASSERT_EQ(byClass->second, key) << "block " << b << " vertex " << k;
                ++checked;
            }
        }
        EXPECT_GT(checked, 0);
    }
}

// The block ranges' minima and maxima, on rows long and short, with the
// extreme values anywhere in a range, are those of a plain look at every
// voxel.
TEST(MarchingCube, MinMaxOfARangeIsThatOfEveryVoxel)
{
    McVolume vol = McNoise(70, 9, 6, 2024u);
    for (auto& b : vol.v)
        b = static_cast<unsigned char>(60 + b % 100);
    vol.at(47, 4, 3) = 3;
    vol.at(16, 2, 1) = 250;
    vol.at(69, 8, 5) = 0;
    vol.at(0, 0, 0) = 255;
    struct Range {
        int z0, z1, y0, y1, x0, x1;
    };
    const Range ranges[] = {{0, 6, 0, 9, 0, 70}, {3, 4, 4, 5, 31, 48}, {3, 4, 4, 5, 32, 47}, {1, 2, 2, 3, 16, 17},
                            {0, 6, 0, 9, 17, 69}, {5, 6, 8, 9, 53, 70}, {0, 1, 0, 1, 0, 1},   {2, 2, 0, 9, 0, 70},
                            {0, 6, 0, 9, 40, 40}, {0, 6, 1, 9, 1, 70}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(testing::Message() << r.z0 << " " << r.y0 << " " << r.x0 << " .. " << r.x1);
        unsigned char lo = 255, hi = 0;
        for (int k = r.z0; k < r.z1; ++k)
            for (int j = r.y0; j < r.y1; ++j)
                for (int i = r.x0; i < r.x1; ++i) {
                    lo = std::min(lo, vol.at(i, j, k));
                    hi = std::max(hi, vol.at(i, j, k));
                }
        const auto got = MarchingCube_cls::GetMinMaxValue(vol.v.data(), vol.x, vol.y, r.z0, r.z1, r.y0, r.y1, r.x0, r.x1);
        EXPECT_EQ(got[0], lo);
        EXPECT_EQ(got[1], hi);
    }
}
