// A torus through the extractor on 1 to 16 threads (a closed surface of
// genus one, the same arrays whatever the thread count), and the pattern
// coordinates of the welded vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "widgets/clsPreference.h"
#include "base/clsMultiThreadCtrl.h"
#include "surfaces/clsMarchingCube.h"
#include "surfaces/clsNoise.h"
#include "surfaces/clsTexProperty.h"

namespace {

// Voxels per axis, all different, so a mix-up of axes changes the result. x runs fastest in the
// volume.
constexpr int kTorusX = 9, kTorusY = 17, kTorusZ = 33;
constexpr double kTorusCentre[3] = {4.3, 8.2, 12.6};
// Centre and radii keep the whole tube inside the grid, so the surface is never cut open at a
// border: x spans 2.3 to 6.3 of 0..8, y 1.2 to 15.2 of 0..16, z 5.6 to 19.6 of 0..32. The
// closed-surface test needs this when these numbers change.
constexpr double kTorusMajor = 5.0, kTorusMinor = 2.0;

// Distance of voxel position (x, y, z) from the torus' core circle (axis x).
double TorusCoreDistance(double x, double y, double z)
{
    const double dy = y - kTorusCentre[1], dz = z - kTorusCentre[2];
    // Signed distance from the circle within the y-z plane; squaring it with dx below gives the
    // distance to the circle in space.
    const double ring = std::sqrt(dy * dy + dz * dz) - kTorusMajor;
    const double dx = x - kTorusCentre[0];
    return std::sqrt(ring * ring + dx * dx);
}

std::vector<unsigned char> TorusVolume()
{
    std::vector<unsigned char> v(static_cast<size_t>(kTorusX * kTorusY * kTorusZ));
    size_t i = 0;
    for (int k = 0; k < kTorusZ; ++k)
        for (int j = 0; j < kTorusY; ++j)
            for (int x = 0; x < kTorusX; ++x, ++i) {
                // The grey value is 127.5 exactly on the surface, which is level 0.5 of 255, and
                // falls by 40 per voxel outwards. The core circle gets 207.5, and from a distance
                // of 5.1875 voxels on the value would be negative. The clamp below keeps such
                // values from wrapping round in the unsigned char.
                const double value = 127.5 + 40.0 * (kTorusMinor - TorusCoreDistance(x, j, k));
                v[i] = static_cast<unsigned char>(std::lround(std::fmax(0.0, std::fmin(255.0, value))));
            }
    return v;
}

// Scope guard that points the shared static preference link at its own preferences, with threading
// on and n threads. The destructor body puts the previous link back before the prefs member is
// destroyed, so the static never points at a dead object.
struct TorusThreads {
    explicit TorusThreads(int n) : prefs(nullptr, nullptr, "wxART_PREFERENCE")
    {
        prefs.mCMultiThreadFilter.mValue = true;
        prefs.mCThreadNumFilter.mValue = static_cast<uint32_t>(n);
        before = MultiThreadCtrl_cls::mspCPreferenceLink;
        MultiThreadCtrl_cls::mspCPreferenceLink = &prefs;
    }
    ~TorusThreads() { MultiThreadCtrl_cls::mspCPreferenceLink = before; }
    Preference_cls prefs;
    Preference_cls* before;
};

// Everything the extractor hands out, stage by stage.
struct TorusResult {
    std::vector<int> rawCounts;
    std::vector<std::vector<float>> raw, rawNormals;
    std::vector<std::vector<float>> light, lightNormals;
    std::vector<std::vector<unsigned int>> lightIndex;
    std::vector<std::vector<float>> full, fullNormals;
    std::vector<std::vector<unsigned int>> fullIndex;
    // Floats are compared exactly and block by block, so the split into blocks and the order
    // within them must match too, not just the geometry.
    bool operator==(const TorusResult& o) const
    {
        return rawCounts == o.rawCounts && raw == o.raw && rawNormals == o.rawNormals && light == o.light &&
               lightNormals == o.lightNormals && lightIndex == o.lightIndex && full == o.full &&
               fullNormals == o.fullNormals && fullIndex == o.fullIndex;
    }
};

TorusResult TorusExtract(int threads, std::vector<unsigned char>& volume)
{
    // Declared before mc, so the thread setting covers all three stages and is restored only after
    // the extractor has been destroyed.
    TorusThreads guard(threads);
    MarchingCube_cls mc;
    mc.mLevel = 0.5f;
    mc.ConstructVertices(volume.data(), kTorusX, kTorusY, kTorusZ, 0.0, 1.0, false, true, false, false, true);
    TorusResult r;
    r.rawCounts = mc.mVRawCountCopy;
    for (size_t b = 0; b < mc.mVRawCount.size(); ++b) {
        // The count is in floats, not vertices, since it serves directly as a pointer offset. A
        // negative count is taken as zero, and the block still gets an empty entry, which keeps
        // the block numbers aligned.
        const int n = mc.mVRawCount[b];
        r.raw.emplace_back(mc.mVpRawVertex[b], mc.mVpRawVertex[b] + (n > 0 ? n : 0));
        r.rawNormals.emplace_back(mc.mVpRawNormal[b], mc.mVpRawNormal[b] + (n > 0 ? n : 0));
    }
    // Each stage is copied before the next one runs, so the snapshot does not depend on what a
    // later weld does to earlier arrays.
    mc.OptimizeVertices();
    r.light = mc.mVLightVertex;
    r.lightNormals = mc.mVLightNormal;
    r.lightIndex = mc.mVLightIndex;
    mc.OptimizeVerticesFull();
    r.full = mc.mVFullVertex;
    r.fullNormals = mc.mVFullNormal;
    r.fullIndex = mc.mVFullIndex;
    return r;
}

} // namespace

TEST(MarchingCubeTorus, AClosedSurfaceOfGenusOneTheSameOnAnyThreadCount)
{
    std::vector<unsigned char> volume = TorusVolume();
    const TorusResult one = TorusExtract(1, volume);

    // Topology over positions, from the raw triangles of every block.
    std::map<std::array<long, 3>, int> ids;
    // Raw triangles share no indices, so corners are matched by position, rounded to a millionth.
    // A known key returns its old number; a new one gets the current map size, giving 0, 1, 2 and
    // so on.
    auto id = [&ids](const float* p) {
        const std::array<long, 3> key = {std::lround(p[0] * 1e6), std::lround(p[1] * 1e6), std::lround(p[2] * 1e6)};
        return ids.emplace(key, static_cast<int>(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    long faces = 0;
    double worst = 0.0;
    // Nine floats make a triangle: three corners of three coordinates.
    for (const std::vector<float>& block : one.raw)
        for (size_t t = 0; t + 8 < block.size(); t += 9) {
            int v[3];
            for (int c = 0; c < 3; ++c) {
                const float* p = &block[t + 3 * static_cast<size_t>(c)];
                v[c] = id(p);
                // Raw coordinates are fractions of the volume, so multiplying by the grid size
                // returns them to voxels: 0.5 in x becomes 4.5.
                const double off = std::fabs(TorusCoreDistance(p[0] * kTorusX, p[1] * kTorusY, p[2] * kTorusZ) -
                                             kTorusMinor);
                worst = std::max(worst, off);
            }
            ASSERT_TRUE(v[0] != v[1] && v[1] != v[2] && v[0] != v[2]) << "a degenerate triangle";
            // minmax drops the direction, so 7-3 in one triangle and 3-7 in its neighbour count as
            // the same edge.
            for (int c = 0; c < 3; ++c)
                ++edges[std::minmax(v[c], v[(c + 1) % 3])];
            ++faces;
        }
    // An empty mesh would pass the edge and Euler checks below, as 0 - 0 + 0 is also 0.
    ASSERT_GT(faces, 100);
    // A count of one would be a hole, more than two a place where sheets meet.
    for (const auto& [edge, count] : edges)
        ASSERT_EQ(count, 2) << "edge " << edge.first << "-" << edge.second;
    // For a closed connected surface this sum is 2 - 2 * genus: 2 for a sphere, 0 for a torus.
    EXPECT_EQ(static_cast<long>(ids.size()) - static_cast<long>(edges.size()) + faces, 0) << "V - E + F of a torus";
    EXPECT_LE(worst, 1.0) << "vertices within one voxel of the surface";

    for (int threads = 2; threads <= 16; ++threads)
        EXPECT_TRUE(TorusExtract(threads, volume) == one) << threads << " threads";
}

namespace {

// A welded torus and a material that maps a pattern on it.
class MarchingCubeUVFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables have to exist before a pattern is evaluated; calling this again for each test
        // builds nothing anew.
        InitNoiseTables();
        mVolume = TorusVolume();
        mMesh.mLevel = 0.5f;
        // The third flag is true here and false in TorusExtract. The tests read the light vertices
        // straight after this call, without calling OptimizeVertices.
        mMesh.ConstructVertices(mVolume.data(), kTorusX, kTorusY, kTorusZ, 0.0, 1.0, false, true, true, false, true);
        mMaterial.mCColorType.mValue = 1;
        mMaterial.mCMappingType.mValue = 1;
        mMaterial.mCPatternType.mValue = 10;
        mMaterial.mCMappingScale.mValue = 0.3f;
    }
    // Every block's coordinates parallel to its vertices, and how many.
    size_t CheckParallel() const
    {
        // Vertices hold three floats and coordinates one, so 12 floats go with 4 values. The sum
        // spans the light and the full arrays; the callers compare it with the count of one weld
        // alone, so the other must contribute nothing.
        size_t n = 0;
        for (size_t b = 0; b < mMesh.mVLightVertex.size(); ++b) {
            EXPECT_EQ(mMesh.mVLightUV[b].size(), mMesh.mVLightVertex[b].size() / 3) << b;
            n += mMesh.mVLightUV[b].size();
        }
        for (size_t b = 0; b < mMesh.mVFullVertex.size(); ++b) {
            EXPECT_EQ(mMesh.mVFullUV[b].size(), mMesh.mVFullVertex[b].size() / 3) << b;
            n += mMesh.mVFullUV[b].size();
        }
        return n;
    }

    // Declared before mMesh and therefore destroyed after it, so the voxel pointer handed to
    // ConstructVertices stays valid for the life of the mesh.
    std::vector<unsigned char> mVolume;
    MarchingCube_cls mMesh;
    TexProperty_cls mMaterial;
    // The box is centred on the origin, with a different size on each axis.
    double mBoxMin[3] = {-1, -2, -3};
    double mBoxSize[3] = {2, 4, 6};
};

} // namespace

TEST_F(MarchingCubeUVFixture, OneCoordinatePerWeldedVertexMadeOnlyWhenDue)
{
    ASSERT_GT(mMesh.GetVertexNumberOpt(), 0);
    ASSERT_TRUE(mMesh.MakeUV1D(&mMaterial, mBoxMin, mBoxSize));
    const size_t light = CheckParallel();
    EXPECT_EQ(light, static_cast<size_t>(mMesh.GetVertexNumberOpt()));
    // The value of a vertex is the pattern at its world point.
    size_t b = 0;
    // A block may hold no vertices; the loop ends because the vertex count was asserted to be
    // positive. The same b serves the local check further down.
    while (mMesh.mVLightVertex[b].empty())
        ++b;
    float world[3];
    mMesh.GetGlobalPos(world, mMesh.mVLightVertex[b].data());
    EXPECT_FLOAT_EQ(mMesh.mVLightUV[b][0], mMesh.GetMappingValueGlobal(world));
    std::set<float> distinct;
    for (const auto& uv : mMesh.mVLightUV)
        distinct.insert(uv.begin(), uv.end());
    // Rules out a constant fill, which would satisfy the size checks.
    EXPECT_GT(distinct.size(), 100u) << "granite varies over the surface";

    // The return value tells whether anything was made again. Each change below is followed by a
    // true, and the repeated calls give false because the new parameters have been remembered.
    EXPECT_FALSE(mMesh.MakeUV1D(&mMaterial, mBoxMin, mBoxSize)) << "nothing changed";
    mMaterial.mCMappingTurb.mValue = 0.5f;
    EXPECT_TRUE(mMesh.MakeUV1D(&mMaterial, mBoxMin, mBoxSize)) << "the turbulence changed";
    EXPECT_FALSE(mMesh.MakeUV1D(&mMaterial, mBoxMin, mBoxSize));
    mBoxSize[1] = 5;
    EXPECT_TRUE(mMesh.MakeUV1D(&mMaterial, mBoxMin, mBoxSize)) << "the box changed";

    // Local coordinates: the same surface measured in the box, from its
    // centre.
    mMaterial.mCMappingCoord.mValue = 1;
    EXPECT_TRUE(mMesh.MakeUV1D(&mMaterial, mBoxMin, mBoxSize));
    EXPECT_FLOAT_EQ(mMesh.mVLightUV[b][0], mMesh.GetMappingValueLocal(mMesh.mVLightVertex[b].data(), true));

    // A new weld replaces the vertices: the coordinates follow.
    mMesh.OptimizeVerticesFull();
    // Material and box are as in the last call, so only the replaced vertices can make this true.
    EXPECT_TRUE(mMesh.MakeUV1D(&mMaterial, mBoxMin, mBoxSize));
    EXPECT_EQ(CheckParallel(), static_cast<size_t>(mMesh.GetVertexNumberOptFull()));
    EXPECT_FALSE(mMesh.MakeUV1D(&mMaterial, mBoxMin, mBoxSize));

    // Patterns without a vertex preview make none.
    mMaterial.mCPatternType.mValue = 3;
    // Dropping the old coordinates counts as a change, hence true although none are made; the next
    // call has nothing left to drop.
    EXPECT_TRUE(mMesh.MakeUV1D(&mMaterial, mBoxMin, mBoxSize));
    for (const auto& uv : mMesh.mVFullUV)
        EXPECT_TRUE(uv.empty());
    EXPECT_FALSE(mMesh.MakeUV1D(&mMaterial, mBoxMin, mBoxSize));
}

TEST_F(MarchingCubeUVFixture, MappingIsUsedOnlyForAPreviewablePattern)
{
    // Colour type and mapping type must both be on, and the pattern must not be 1, 3, 4 or 6.
    struct Case {
        unsigned colour, mapping, pattern;
        bool used;
    } cases[] = {
        {1, 1, 10, true}, {0, 1, 10, false}, {1, 0, 10, false}, {1, 1, 1, false}, {1, 1, 3, false},
        {1, 1, 4, false}, {1, 1, 6, false},  {1, 1, 0, true},   {1, 1, 11, true},
    };
    // Has to come before the loop, which links the material and leaves it linked.
    EXPECT_FALSE(mMesh.DoesUseMapping()) << "no material linked yet";
    for (const Case& c : cases) {
        mMaterial.mCColorType.mValue = c.colour;
        mMaterial.mCMappingType.mValue = c.mapping;
        mMaterial.mCPatternType.mValue = c.pattern;
        mMesh.mpCTexProperty = &mMaterial;
        EXPECT_EQ(mMesh.DoesUseMapping(), c.used) << c.colour << " " << c.mapping << " " << c.pattern;
    }
}
