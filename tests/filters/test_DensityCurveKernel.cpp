/*
 * Checks the density ramp kernel, which combines a frame with a density that runs from a start
 * point to an end point. The expected bytes follow from its fixed-point scale, where full density
 * is 8160, that is 255 * 32. Operation 0 adds, 1 subtracts, 2 keeps the source at full density and
 * 3 writes the density itself. Further tests cover input out of range, batch sizes and a failed
 * allocation.
 */
#include <gtest/gtest.h>

#include "filters/kernels/DensityCurveKernel.h"
#include "KernelTestSupport.h"

using namespace kerneltest;

namespace {

std::vector<unsigned char> Apply(const std::vector<unsigned char>& src, VoxelSize s, const DensityCurveSettings& st,
                               int batch = 1)
{
    std::vector<unsigned char> dst(src.size(), 7);
    EXPECT_EQ(DensityCurveRun(dst.data(), src.data(), s, st, batch), DensityCurveResult::Done);
    return dst;
}

DensityCurveSettings AlongZ(unsigned int op, bool dither, float in, float out)
{
    DensityCurveSettings st;
    st.operation = op;
    st.dither = dither;
    st.densityIn = in;
    st.densityOut = out;
    // The ramp runs from z = -1 to z = 0, so it has already ended at the first layer and each
    // voxel gets densityOut. The expected bytes then need no position.
    st.start[0] = 0; st.start[1] = 0; st.start[2] = -1;
    st.end[0] = 0; st.end[1] = 0; st.end[2] = 0;
    return st;
}

} // namespace

TEST(DensityCurveKernel, AddingTheFullRamp)
{
    // A layer has 7 * 5 = 35 voxels, an odd number, so a dither fraction carried over into the
    // next layer would swap 25 and 26 there and fail the test.
    const VoxelSize s{7, 5, 3};
    const auto src = RandomFrame(s, 1);
    const auto plain = Apply(src, s, AlongZ(0, false, 0.0f, 0.1f));
    // 0.1 is 816 in fixed point, and 816 / 32 = 25.5. Undithered, 25 is added. Dithered, the first
    // voxel adds 25 and leaves 16 over, the second has 816 + 16 = 832 and adds 26, then it
    // repeats.
    const auto dithered = Apply(src, s, AlongZ(0, true, 0.0f, 0.1f));
    for (size_t i = 0; i < src.size(); ++i) {
        EXPECT_EQ(plain[i], std::min(255, src[i] + 25));
        // The fractions carry from voxel to voxel within a layer: 816, 832, ...
        const int add = (i % s.Layer()) % 2 == 0 ? 25 : 26;
        EXPECT_EQ(dithered[i], std::min(255, src[i] + add)) << i;
    }
}

TEST(DensityCurveKernel, OperationsAtFullDensityAndWithoutDirection)
{
    const VoxelSize s{6, 4, 5};
    const auto src = RandomFrame(s, 2);
    EXPECT_EQ(Apply(src, s, AlongZ(3, true, 1.0f, 1.0f)), std::vector<unsigned char>(src.size(), 255));
    EXPECT_EQ(Apply(src, s, AlongZ(2, false, 1.0f, 1.0f)), src);

    // Start equal to end: ramp 0.
    for (unsigned int op : {0u, 1u, 2u, 3u}) {
        DensityCurveSettings st = AlongZ(op, true, 0.5f, 1.0f);
        // With no direction the ramp counts as 0, and densityIn = 0.5 does not come in either.
        // Adding or subtracting 0 keeps the source; operations 2 and 3 give 0.
        st.end[2] = st.start[2];
        const auto out = Apply(src, s, st);
        EXPECT_EQ(out, op < 2 ? src : std::vector<unsigned char>(src.size(), 0)) << op;
    }
    // An operation a file made up copies the source.
    EXPECT_EQ(Apply(src, s, AlongZ(4, true, 1.0f, 1.0f)), src);
}

TEST(DensityCurveKernel, SubtractAndAddStayInRange)
{
    const VoxelSize s{9, 3, 2};
    std::vector<unsigned char> src(s.Count());
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<unsigned char>(i * 17);
    // 0.5 is 4080, and 4080 / 32 = 127.5, cut to 127 without dither. The source steps by 17 and
    // wraps past 255, so both ends of the byte range get clamped.
    const auto sub = Apply(src, s, AlongZ(1, false, 0.5f, 0.5f));
    const auto add = Apply(src, s, AlongZ(0, false, 0.5f, 0.5f));
    for (size_t i = 0; i < src.size(); ++i) {
        EXPECT_EQ(sub[i], std::max(0, src[i] - 127));
        EXPECT_EQ(add[i], std::min(255, src[i] + 127));
    }
}

TEST(DensityCurveKernel, DensitiesFromFilesAreClamped)
{
    int low, high;
    DensityCurveEnds(0.0f, 0.1f, low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 816);
    DensityCurveEnds(-2.0f, 7.0f, low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 8160);
    // NaN has to end up as 0. Plain less-than and greater-than clamps are both false for it and
    // would let it through to the integer conversion.
    DensityCurveEnds(std::nanf(""), 1.0f, low, high);
    EXPECT_EQ(low, 0);
}

TEST(DensityCurveKernel, DefaultRampStartsAtNothing)
{
    // Start (0,0,0), end (1,1,0): t = (x/X + y/Y) / 2, so the first voxel of
    // every layer gains nothing and no voxel gets the full density.
    const VoxelSize s{8, 8, 3};
    std::vector<unsigned char> src(s.Count(), 100);
    DensityCurveSettings st;
    st.dither = false;
    const auto out = Apply(src, s, st);
    for (unsigned int z = 0; z < 3; ++z)
        EXPECT_EQ(out[At(s, 0, 0, z)], 100);
    EXPECT_LT(*std::max_element(out.begin(), out.end()), 125);
    // The far corner of a layer reaches t = (7/8 + 7/8) / 2 = 0.875, so it gains something but
    // stays short of the full density.
    EXPECT_GT(out[At(s, 7, 7, 1)], 100);
}

TEST(DensityCurveKernel, EveryBatchSizeGivesTheSameBytes)
{
    const VoxelSize s{13, 11, 29};
    const auto src = RandomFrame(s, 3);
    DensityCurveSettings st;
    // The direction rises in x and z and falls in y, so the ramp changes along all three axes and
    // a batch that starts at a wrong layer would give other bytes.
    st.start[0] = 0.2; st.start[1] = 0.9; st.start[2] = 0.1;
    st.end[0] = 0.7; st.end[1] = 0.1; st.end[2] = 0.8;
    st.densityIn = 0.3f;
    st.densityOut = 0.75f;
    for (unsigned int op : {0u, 2u}) {
        st.operation = op;
        const auto one = Apply(src, s, st, 1);
        for (int n : ThreadCounts()) {
            SCOPED_TRACE(n);
            EXPECT_EQ(Apply(src, s, st, n), one);
        }
    }
}

TEST(DensityCurveKernel, FailedRampPassesTheFrameThrough)
{
    const VoxelSize s{4, 4, 4};
    const auto src = RandomFrame(s, 4);
    std::vector<unsigned char> dst(src.size(), 0);
    // Armed after the vectors exist, so that it hits the kernel's own allocation. Operation 3 at
    // full density would give 255 everywhere, so dst equal to src can only come from the copy.
    FailAllocation fail(1);
    EXPECT_EQ(DensityCurveRun(dst.data(), src.data(), s, AlongZ(3, true, 1, 1), 2), DensityCurveResult::NoRamp);
    EXPECT_EQ(dst, src);
}
