/*
 * Checks the morphology kernel against a slow reference written straight from the definitions of
 * dilation and erosion. Apply runs the kernel on a pool, Brute replays the same operation pass by
 * pass, and the tests compare the two byte for byte. Fixed member counts pin the element shapes
 * separately, because Brute takes its members from the same element the kernel gets, so comparing
 * the two cannot show a wrong shape.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "filters/kernels/MorphologyKernel.h"
#include "KernelTestSupport.h"

using namespace kerneltest;

namespace {

MorphElement Sphere(int k)
{
    int sizes[3];
    const int asym[3] = {0, 0, 0};
    MorphElementSizes(0, k, asym, sizes);
    return MakeMorphElement(sizes[0], sizes[1], sizes[2]);
}

// Takes a half size for each axis. A half size of 0 leaves one cell on that axis, so (2, 2, 0) is
// a flat 5 x 5 disc.
MorphElement Ellipsoid(int ax, int ay, int az)
{
    int sizes[3];
    const int asym[3] = {ax, ay, az};
    MorphElementSizes(1, 0, asym, sizes);
    return MakeMorphElement(sizes[0], sizes[1], sizes[2]);
}

// Members that join the window when it moves one voxel along X.
int Entering(const MorphElement& e)
{
    // A member counts when its neighbour at x - 1 is not one, so a row 0 1 1 1 0 adds 1. Testing x
    // == 0 first keeps Member from being asked about x = -1.
    int n = 0;
    for (int z = 0; z < e.sz; ++z)
        for (int y = 0; y < e.sy; ++y)
            for (int x = 0; x < e.sx; ++x)
                n += e.Member(x, y, z) && (x == 0 || !e.Member(x - 1, y, z)) ? 1 : 0;
    return n;
}

// One pass by its definition: the extreme over every member whose source
// voxel lies inside the frame.
std::vector<unsigned char> BrutePass(const std::vector<unsigned char>& in, VoxelSize s, const MorphElement& e, bool dilation)
{
    const int hx = e.sx / 2, hy = e.sy / 2, hz = e.sz / 2;
    std::vector<unsigned char> out(in.size());
    for (int z = 0; z < static_cast<int>(s.z); ++z)
        for (int y = 0; y < static_cast<int>(s.y); ++y)
            for (int x = 0; x < static_cast<int>(s.x); ++x) {
                // The neutral values of max and min. Positions outside the frame are skipped, so
                // they act as 0 for dilation and 255 for erosion and cannot change the result.
                int best = dilation ? 0 : 255;
                for (int ez = 0; ez < e.sz; ++ez)
                    for (int ey = 0; ey < e.sy; ++ey)
                        for (int ex = 0; ex < e.sx; ++ex) {
                            if (!e.Member(ex, ey, ez))
                                continue;
                            // Dilation reads through the mirrored element, erosion through the
                            // element as it stands. With hx = 2, cell ex = 0 makes dilation read x
                            // + 2 and erosion x - 2.
                            const int sx = dilation ? x + hx - ex : x - hx + ex;
                            const int sy = dilation ? y + hy - ey : y - hy + ey;
                            const int sz = dilation ? z + hz - ez : z - hz + ez;
                            if (sx < 0 || sy < 0 || sz < 0 || sx >= static_cast<int>(s.x) || sy >= static_cast<int>(s.y) ||
                                sz >= static_cast<int>(s.z))
                                continue;
                            const int v = in[At(s, static_cast<unsigned>(sx), static_cast<unsigned>(sy), static_cast<unsigned>(sz))];
                            best = dilation ? std::max(best, v) : std::min(best, v);
                        }
                out[At(s, static_cast<unsigned>(x), static_cast<unsigned>(y), static_cast<unsigned>(z))] =
                    static_cast<unsigned char>(best);
            }
    return out;
}

std::vector<unsigned char> Brute(const std::vector<unsigned char>& src, VoxelSize s, const MorphElement& e, unsigned int op)
{
    // One letter a pass, run from left to right and indexed by op, which has to be 0 to 5.
    // Operation 2 erodes and then dilates, 3 does the reverse, and 4 and 5 do each step twice.
    static const char* const kPasses[] = {"D", "E", "ED", "DE", "EEDD", "DDEE"};
    std::vector<unsigned char> v = src;
    for (const char* p = kPasses[op]; *p; ++p)
        v = BrutePass(v, s, e, *p == 'D');
    return v;
}

std::vector<unsigned char> Apply(const std::vector<unsigned char>& src, VoxelSize s, const MorphElement& e, unsigned int op,
                               int threads)
{
    Pool pool(threads);
    // Filled with 7 so that a voxel the kernel leaves unwritten tends to show up in the
    // comparison.
    std::vector<unsigned char> dst(src.size(), 7);
    EXPECT_EQ(MorphologyRun(dst.data(), src.data(), s, op, e, pool), MorphResult::Done);
    return dst;
}

} // namespace

TEST(MorphologyKernel, ElementsHaveTheirMemberCounts)
{
    const MorphElement k1 = Sphere(1);
    EXPECT_EQ(k1.Members(), 19);
    // The 3x3x3 cube without its corners.
    EXPECT_FALSE(k1.Member(0, 0, 0));
    EXPECT_FALSE(k1.Member(2, 2, 2));
    EXPECT_TRUE(k1.Member(1, 0, 0));
    EXPECT_TRUE(k1.Member(0, 0, 1));

    const MorphElement k2 = Sphere(2);
    EXPECT_EQ(k2.Members(), 81);
    EXPECT_EQ(Entering(k2), 21);

    const MorphElement k12 = Sphere(12);
    EXPECT_EQ(k12.sx, 25);
    EXPECT_EQ(k12.Members(), 8217);

    const MorphElement line = Ellipsoid(0, 0, 2);
    EXPECT_EQ(line.sx, 1);
    EXPECT_EQ(line.sz, 5);
    EXPECT_EQ(line.Members(), 5);

    const MorphElement disc = Ellipsoid(2, 2, 0);
    EXPECT_EQ(disc.sz, 1);
    EXPECT_EQ(disc.Members(), 21);
}

TEST(MorphologyKernel, SizesFromFilesAreClamped)
{
    int sizes[3];
    const int asym[3] = {-4, 40, 3};
    // -4 is raised to 0 and 40 cut to 12 before each half size n becomes 2n + 1 cells: 1, 25 and
    // 7.
    MorphElementSizes(1, 0, asym, sizes);
    EXPECT_EQ(sizes[0], 1);
    EXPECT_EQ(sizes[1], 25);
    EXPECT_EQ(sizes[2], 7);
    // A kernel type that is neither sphere nor ellipsoid is the sphere.
    MorphElementSizes(9, 99, asym, sizes);
    EXPECT_EQ(sizes[0], 25);
    EXPECT_EQ(sizes[2], 25);
    EXPECT_EQ(MakeMorphElement(sizes[0], sizes[1], sizes[2]).Members(), 8217);
}

TEST(MorphologyKernel, DilatedImpulseTakesTheElementsShape)
{
    const VoxelSize s{9, 9, 9};
    std::vector<unsigned char> src(s.Count(), 0);
    src[At(s, 4, 4, 4)] = 77;
    const MorphElement e = Sphere(2);
    const auto out = Apply(src, s, e, 0, 1);
    int lit = 0;
    for (unsigned int z = 0; z < 9; ++z)
        for (unsigned int y = 0; y < 9; ++y)
            for (unsigned int x = 0; x < 9; ++x) {
                // The element is 5 cells wide and centred on voxel 4, so it covers voxels 2 to 6,
                // and voxel 2 maps to cell 0. The range tests come first so that Member sees only
                // indices 0 to 4.
                const bool inside = x >= 2 && x <= 6 && y >= 2 && y <= 6 && z >= 2 && z <= 6 &&
                                    e.Member(static_cast<int>(x) - 2, static_cast<int>(y) - 2, static_cast<int>(z) - 2);
                EXPECT_EQ(out[At(s, x, y, z)], inside ? 77 : 0);
                lit += out[At(s, x, y, z)] ? 1 : 0;
            }
    EXPECT_EQ(lit, 81);
}

TEST(MorphologyKernel, EveryOperationEqualsTheBruteForceExtreme)
{
    // Some frames are smaller than the elements: {1, 7, 5} is one voxel wide while Sphere(3) spans
    // 7, so much of the window falls outside.
    const VoxelSize sizes[] = {{13, 9, 11}, {3, 5, 3}, {1, 7, 5}, {17, 3, 9}};
    const MorphElement elements[] = {Sphere(1), Sphere(2), Sphere(3), Ellipsoid(0, 0, 2), Ellipsoid(2, 2, 0),
                                     Ellipsoid(3, 1, 2)};
    for (const VoxelSize& s : sizes) {
        const auto src = RandomFrame(s, s.x * 31 + s.y);
        for (const MorphElement& e : elements)
            for (unsigned int op = 0; op <= 5; ++op) {
                SCOPED_TRACE(testing::Message() << s.x << "x" << s.y << "x" << s.z << " element " << e.sx << "," << e.sy
                                                << "," << e.sz << " op " << op);
                EXPECT_EQ(Apply(src, s, e, op, 1), Brute(src, s, e, op));
            }
    }
}

TEST(MorphologyKernel, EveryThreadCountGivesTheSameBytes)
{
    const VoxelSize s{21, 15, 37};
    const auto src = RandomFrame(s, 4);
    for (const MorphElement& e : {Sphere(2), Ellipsoid(3, 1, 4)}) {
        const auto one = Apply(src, s, e, 4, 1);
        // The one-thread result is checked against the reference first, so that matching it below
        // means correct and not merely alike.
        EXPECT_EQ(one, Brute(src, s, e, 4));
        for (int n : ThreadCounts()) {
            SCOPED_TRACE(n);
            EXPECT_EQ(Apply(src, s, e, 4, n), one);
        }
    }
}

TEST(MorphologyKernel, UnknownOperationAndFailuresCopyTheSource)
{
    const VoxelSize s{7, 6, 5};
    const auto src = RandomFrame(s, 9);
    EXPECT_EQ(Apply(src, s, Sphere(2), 6, 2), src);
    struct Case {
        int failAt;
        MorphResult expected;
    };
    for (const Case& c : {Case{1, MorphResult::NoTables}, Case{2, MorphResult::NoScratch}}) {
        Pool pool(1);
        std::vector<unsigned char> dst(src.size(), 0);
        // Made after pool and dst, so that setting them up comes before the count starts. dst
        // holds zeros until the run, so equality with src shows that the source was copied in
        // spite of the failure.
        FailAllocation fail(c.failAt);
        EXPECT_EQ(MorphologyRun(dst.data(), src.data(), s, 2, Sphere(2), pool), c.expected);
        EXPECT_EQ(dst, src);
    }
}
