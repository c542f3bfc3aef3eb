/*
 * Checks the rotation kernel on small byte frames filled by RandomFrame. Most tests build
 * settings, run the kernel through Apply and compare the output with voxels picked from the source
 * by index, with the source itself or with a one-thread run. The nearest-voxel tests use a 5 x 5 x
 * 5 frame, where an output index times 0.8 is the source position. The last test looks at the
 * tables kept between calls and at the result when they cannot be made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "filters/kernels/DataRotateKernel.h"
#include "KernelTestSupport.h"

using namespace kerneltest;

namespace {

std::vector<unsigned char> Apply(const std::vector<unsigned char>& src, VoxelSize s, const DataRotateSettings& st,
                               int threads)
{
    Pool pool(threads);
    DataRotateTables tables;
    // The fill of 7 stands for old content: a voxel the kernel skips keeps it and shows up in the
    // comparison, also where a trimmed voxel must be 0.
    std::vector<unsigned char> dst(src.size(), 7);
    EXPECT_EQ(DataRotateRun(dst.data(), src.data(), s, st, tables, pool), DataRotateResult::Done);
    return dst;
}

DataRotateSettings NearestZ(double angle, bool trim)
{
    DataRotateSettings st;
    st.axis = 2;
    st.trim = trim;
    st.trilinear = false;
    st.angleDegrees = angle;
    return st;
}

unsigned int F(double v)
{
    return static_cast<unsigned int>(std::floor(v));
}

} // namespace

TEST(DataRotateKernel, AngleZeroScalesTheFrameAndTrimsBeyondIt)
{
    const VoxelSize s{5, 5, 5};
    const auto src = RandomFrame(s, 1);
    const auto out = Apply(src, s, NearestZ(0, true), 1);
    for (unsigned int z = 0; z < 5; ++z)
        for (unsigned int y = 0; y < 5; ++y)
            for (unsigned int x = 0; x < 5; ++x) {
                SCOPED_TRACE(testing::Message() << x << "," << y << "," << z);
                // Index 4 maps to 3.2, which counts as outside and gives 0 under trim; index 3
                // maps to 2.4 and reads voxel 2. z is the axis of the turn and is not trimmed, so
                // layer 4 reads layer 3.
                const unsigned char expected = (x == 4 || y == 4) ? 0 : src[At(s, F(0.8 * x), F(0.8 * y), F(0.8 * z))];
                EXPECT_EQ(out[At(s, x, y, z)], expected);
            }
}

TEST(DataRotateKernel, TrimOffClampsToTheEdge)
{
    const VoxelSize s{5, 5, 5};
    const auto src = RandomFrame(s, 2);
    const auto out = Apply(src, s, NearestZ(0, false), 1);
    for (unsigned int z = 0; z < 5; ++z)
        for (unsigned int y = 0; y < 4; ++y) {
            // Without trim, column 4 (position 3.2) is held at the edge and reads source column 2,
            // the same one column 3 (position 2.4) reaches by itself. y stops at 3 so that only
            // the clamp in x is at work.
            EXPECT_EQ(out[At(s, 4, y, z)], src[At(s, 2, F(0.8 * y), F(0.8 * z))]);
            EXPECT_EQ(out[At(s, 3, y, z)], src[At(s, 2, F(0.8 * y), F(0.8 * z))]);
        }
}

TEST(DataRotateKernel, QuarterTurnAboutZ)
{
    const VoxelSize s{5, 5, 5};
    const auto src = RandomFrame(s, 3);
    const auto out = Apply(src, s, NearestZ(90, true), 1);
    for (unsigned int z = 0; z < 5; ++z)
        for (unsigned int y = 0; y < 5; ++y)
            for (unsigned int x = 0; x < 5; ++x) {
                SCOPED_TRACE(testing::Message() << x << "," << y << "," << z);
                // The source position is (4 - 0.8 * y, 0.8 * x). Output (3, 2) gives (2.4, 2.4)
                // and reads voxel (2, 2), while y = 1 gives 3.2 and is trimmed just like x = 4.
                const unsigned char expected =
                    (y >= 2 && x <= 3) ? src[At(s, F(4 - 0.8 * y), F(0.8 * x), F(0.8 * z))] : 0;
                EXPECT_EQ(out[At(s, x, y, z)], expected);
            }
}

TEST(DataRotateKernel, AxesAndTinyFrames)
{
    int u, v, a;
    DataRotateAxes(0, u, v, a);
    // The three axes are packed as decimal digits u, v, a: 120 means u = 1, v = 2 and rotation
    // axis 0.
    EXPECT_EQ(u * 100 + v * 10 + a, 120);
    DataRotateAxes(1, u, v, a);
    EXPECT_EQ(u * 100 + v * 10 + a, 201);
    // An axis a file made up is X.
    DataRotateAxes(7, u, v, a);
    EXPECT_EQ(a, 0);

    // Under 2 voxels on an axis there is nothing to turn: the frame is copied.
    const VoxelSize flat{6, 1, 5};
    const auto src = RandomFrame(flat, 4);
    DataRotateSettings st;
    st.angleDegrees = 30;
    EXPECT_EQ(Apply(src, flat, st, 1), src);
}

TEST(DataRotateKernel, EveryThreadCountGivesTheSameBytes)
{
    const VoxelSize s{23, 19, 41};
    const auto src = RandomFrame(s, 5);
    for (unsigned int axis : {0u, 1u, 2u})
        for (bool trim : {true, false}) {
            DataRotateSettings st;
            st.axis = axis;
            st.trim = trim;
            st.angleDegrees = 30;
            st.boxScale[0] = 1.0;
            st.boxScale[1] = 0.7;
            st.boxScale[2] = 1.6;
            const auto one = Apply(src, s, st, 1);
            for (int n : ThreadCounts()) {
                SCOPED_TRACE(testing::Message() << "axis " << axis << " trim " << trim << " threads " << n);
                EXPECT_EQ(Apply(src, s, st, n), one);
            }
        }
}

TEST(DataRotateKernel, TablesAreKeptUntilTheCrossSectionChanges)
{
    DataRotateSettings st;
    st.axis = 2;
    DataRotateTables tables;
    ASSERT_TRUE(DataRotateMakeTable(tables, VoxelSize{8, 6, 5}, st));
    const float* first = tables.x.get();
    ASSERT_TRUE(DataRotateMakeTable(tables, VoxelSize{8, 6, 9}, st));
    // The turn is about z, so the tables depend on the 8 x 6 cross-section only. Going from 5 to 9
    // layers must keep the same memory; 7 rows instead of 6 must make new tables.
    EXPECT_EQ(tables.x.get(), first);
    ASSERT_TRUE(DataRotateMakeTable(tables, VoxelSize{8, 7, 9}, st));
    EXPECT_EQ(tables.nV, 7);

    const VoxelSize s{6, 6, 6};
    const auto src = RandomFrame(s, 6);
    std::vector<unsigned char> dst(src.size(), 0);
    DataRotateTables fresh;
    Pool pool(1);
    // Declared last, so that the vectors and the pool are already allocated when the failure is
    // armed. The kernel must still fill dst, which starts as zeros, with the source.
    FailAllocation fail(2);
    EXPECT_EQ(DataRotateRun(dst.data(), src.data(), s, st, fresh, pool), DataRotateResult::NoTables);
    EXPECT_EQ(dst, src);
}
