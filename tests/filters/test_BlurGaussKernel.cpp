/*
 * Checks the Gaussian blur's byte path and float path by running them on small frames and
 * comparing the result, byte for byte, with slow references that apply the same passes one voxel
 * at a time. The references take their weights from the kernel's own weight function, so a
 * separate test pins those weights by their ratios. Helpers run a path, expect it to report
 * success and hand back the output frame for the tests to compare. The other tests cover border
 * handling, equal output for different thread counts, work buffers kept between frames, and the
 * unblurred copy delivered when an allocation fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "filters/kernels/BlurGaussKernel.h"
#include "KernelTestSupport.h"

using namespace kerneltest;

namespace {

// The passes written out voxel by voxel, as the filter defines them.
std::vector<float> Weights(float s, int& r)
{
    const GaussKernel1D k = MakeGaussKernel(s);
    r = k.r;
    return k.w;
}

// Adds in single precision from the lowest index up. Float addition depends on its order, and the
// results are compared for exact equality, so summing in another order or in double could change a
// truncated byte.
float Sum(const std::vector<float>& w, const std::function<float(int)>& at)
{
    float acc = 0.0f;
    for (size_t t = 0; t < w.size(); ++t)
        acc = acc + w[t] * at(static_cast<int>(t));
    return acc;
}

// Runs X from src to a, Y from a to b and Z from b to c, cutting each result down to a whole byte
// before the next pass reads it. Voxels too close to an end are copied from the previous stage.
std::vector<unsigned char> ReferenceByte(const std::vector<unsigned char>& src, VoxelSize s, const float sizes[3])
{
    int rx, ry, rz;
    const auto wx = Weights(sizes[0], rx), wy = Weights(sizes[1], ry), wz = Weights(sizes[2], rz);
    // Signed extents let X - rx go below zero when the radius exceeds the axis. The range test
    // then fails for each voxel and the axis is copied, where unsigned arithmetic would wrap to a
    // huge limit.
    const int X = static_cast<int>(s.x), Y = static_cast<int>(s.y), Z = static_cast<int>(s.z);
    auto idx = [&](int x, int y, int z) { return At(s, static_cast<unsigned>(x), static_cast<unsigned>(y), static_cast<unsigned>(z)); };
    std::vector<unsigned char> a(src.size()), b(src.size()), c(src.size());
    // The lower bounds differ by axis: X includes the voxel at index r, while Y and Z start one
    // later. With 9 voxels and r = 2, X blurs 2 to 6 but Y and Z blur only 3 to 6.
    for (int z = 0; z < Z; ++z)
        for (int y = 0; y < Y; ++y)
            for (int x = 0; x < X; ++x)
                a[idx(x, y, z)] = (x >= rx && x < X - rx)
                    ? static_cast<unsigned char>(static_cast<int>(Sum(wx, [&](int t) { return static_cast<float>(src[idx(x - rx + t, y, z)]); })))
                    : src[idx(x, y, z)];
    for (int z = 0; z < Z; ++z)
        for (int y = 0; y < Y; ++y)
            for (int x = 0; x < X; ++x)
                b[idx(x, y, z)] = (y > ry && y < Y - ry)
                    ? static_cast<unsigned char>(static_cast<int>(Sum(wy, [&](int t) { return static_cast<float>(a[idx(x, y - ry + t, z)]); })))
                    : a[idx(x, y, z)];
    for (int z = 0; z < Z; ++z)
        for (int y = 0; y < Y; ++y)
            for (int x = 0; x < X; ++x)
                c[idx(x, y, z)] = (z > rz && z < Z - rz)
                    ? static_cast<unsigned char>(static_cast<int>(Sum(wz, [&](int t) { return static_cast<float>(b[idx(x, y, z - rz + t)]); })))
                    : b[idx(x, y, z)];
    return c;
}

// Keeps fractions through all three passes and truncates once at the end, so its bytes can differ
// from the byte reference even away from the borders. Two float frames suffice because the passes
// alternate between them.
std::vector<unsigned char> ReferenceFloat(const std::vector<unsigned char>& src, VoxelSize s, const float sizes[3])
{
    int rx, ry, rz;
    const auto wx = Weights(sizes[0], rx), wy = Weights(sizes[1], ry), wz = Weights(sizes[2], rz);
    const int X = static_cast<int>(s.x), Y = static_cast<int>(s.y), Z = static_cast<int>(s.z);
    auto idx = [&](int x, int y, int z) { return At(s, static_cast<unsigned>(x), static_cast<unsigned>(y), static_cast<unsigned>(z)); };
    std::vector<float> from(src.begin(), src.end()), to(src.size());
    // Each voxel of a row is blurred here, with indices outside the row clamped to its ends. For X
    // = 9, r = 2 and x = 0 the window reads voxels 0, 0, 0, 1, 2.
    for (int z = 0; z < Z; ++z)
        for (int y = 0; y < Y; ++y)
            for (int x = 0; x < X; ++x)
                to[idx(x, y, z)] = Sum(wx, [&](int t) { return from[idx(std::clamp(x - rx + t, 0, X - 1), y, z)]; });
    // Overwriting from is possible because this pass reads only to. Y and Z have no clamping:
    // their border voxels carry the previous stage's value.
    for (int z = 0; z < Z; ++z)
        for (int y = 0; y < Y; ++y)
            for (int x = 0; x < X; ++x)
                from[idx(x, y, z)] = (y > ry && y < Y - ry) ? Sum(wy, [&](int t) { return to[idx(x, y - ry + t, z)]; }) : to[idx(x, y, z)];
    std::vector<unsigned char> out(src.size());
    for (int z = 0; z < Z; ++z)
        for (int y = 0; y < Y; ++y)
            for (int x = 0; x < X; ++x) {
                const float v = (z > rz && z < Z - rz) ? Sum(wz, [&](int t) { return from[idx(x, y, z - rz + t)]; }) : from[idx(x, y, z)];
                // Truncates instead of rounding, so 254.9 becomes 254. Going through int first
                // keeps the low eight bits of a value above 255, where a direct conversion from
                // float would be undefined.
                out[idx(x, y, z)] = static_cast<unsigned char>(static_cast<int>(v));
            }
    return out;
}

// The fill value 7 makes voxels the kernel leaves unwritten show up as differences from the
// expected frame, unless 7 happens to be expected there. EXPECT is used because ASSERT cannot
// return from a function with a result.
std::vector<unsigned char> RunFloat(const std::vector<unsigned char>& src, VoxelSize s, const float sizes[3], int threads)
{
    std::vector<unsigned char> dst(src.size(), 7);
    EXPECT_EQ(BlurGaussFloat(dst.data(), src.data(), s, sizes, threads), BlurResult::Done);
    return dst;
}

std::vector<unsigned char> RunByte(const std::vector<unsigned char>& src, VoxelSize s, const float sizes[3], int threads)
{
    std::vector<unsigned char> dst(src.size(), 7);
    BlurByteWork work;
    EXPECT_EQ(BlurGaussByte(dst.data(), src.data(), s, sizes, threads, work), BlurResult::Done);
    return dst;
}

} // namespace

// Ratios to the centre weight cancel the normalisation and leave exp(-d*d / (2 * size)) at
// distance d. Size 0.5 gives exp(-1) at d = 1; size 1 gives exp(-0.5) at d = 1 and exp(-2) at d =
// 2.
TEST(BlurGaussKernel, KernelWeightsFollowTheSizeAsVariance)
{
    const GaussKernel1D half = MakeGaussKernel(0.5f);
    ASSERT_EQ(half.r, 1);
    ASSERT_EQ(half.w.size(), 3u);
    EXPECT_FLOAT_EQ(half.w[0] / half.w[1], std::exp(-1.0f));
    EXPECT_EQ(half.w[0], half.w[2]);
    EXPECT_NEAR(half.w[0] + half.w[1] + half.w[2], 1.0f, 1e-6f);

    const GaussKernel1D one = MakeGaussKernel(1.0f);
    ASSERT_EQ(one.r, 2);
    ASSERT_EQ(one.w.size(), 5u);
    EXPECT_FLOAT_EQ(one.w[1] / one.w[2], std::exp(-0.5f));
    EXPECT_FLOAT_EQ(one.w[0] / one.w[2], std::exp(-2.0f));

    // Zero, negative and not-a-number sizes leave the axis as it is.
    for (float s : {0.0f, -3.0f, std::nanf("")}) {
        const GaussKernel1D k = MakeGaussKernel(s);
        EXPECT_EQ(k.r, 0);
        EXPECT_EQ(k.w, std::vector<float>{1.0f});
    }
    // A huge size from a file keeps an int radius.
    EXPECT_EQ(MakeGaussKernel(1e30f).r, static_cast<int>(kBlurMaxSize) + 1);
}

// Type 0 spreads the single size over the axes and type 1 takes the three separate ones. An
// unknown type such as 7 falls back to the single size.
TEST(BlurGaussKernel, TypeChoosesOneSizeOrThree)
{
    const float asym[3] = {1, 2, 3};
    float out[3];
    BlurAxisSizes(0, 4.0f, asym, out);
    EXPECT_EQ(out[0], 4.0f);
    EXPECT_EQ(out[2], 4.0f);
    BlurAxisSizes(1, 4.0f, asym, out);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[2], 3.0f);
    BlurAxisSizes(7, 4.0f, asym, out);
    EXPECT_EQ(out[1], 4.0f);
}

TEST(BlurGaussKernel, SizesZeroGiveTheInputOnBothPaths)
{
    const VoxelSize s{9, 7, 5};
    const auto src = RandomFrame(s, 3);
    const float zero[3] = {0, 0, 0};
    EXPECT_EQ(RunFloat(src, s, zero, 1), src);
    EXPECT_EQ(RunByte(src, s, zero, 1), src);
}

TEST(BlurGaussKernel, BothPathsMatchTheVoxelByVoxelDefinition)
{
    struct Case {
        VoxelSize size;
        float sizes[3];
    };
    // The sizes mix equal, unequal, zero and negative values. In the last case Z has 4 layers and
    // size 1 gives r = 2, so z > 2 and z < 2 cannot both hold and the Z pass copies everything.
    const Case cases[] = {
        {{13, 11, 9}, {0.5f, 0.5f, 0.5f}},
        {{17, 9, 15}, {1.0f, 2.7f, 0.0f}},
        {{21, 13, 11}, {4.0f, -1.0f, 1.5f}},
        // Rows of at most 2r voxels and axes of at most 2r+1 stay unblurred.
        {{5, 7, 9}, {3.0f, 3.0f, 3.0f}},
        {{31, 3, 4}, {20.0f, 0.2f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << "x" << c.size.z);
        const auto src = RandomFrame(c.size, c.size.x);
        EXPECT_EQ(RunByte(src, c.size, c.sizes, 1), ReferenceByte(src, c.size, c.sizes));
        EXPECT_EQ(RunFloat(src, c.size, c.sizes, 1), ReferenceFloat(src, c.size, c.sizes));
    }
}

TEST(BlurGaussKernel, ImpulseShowsHowEachPathTreatsBorders)
{
    // r = 2. An impulse in an inner voxel near the X ends.
    const VoxelSize s{9, 9, 9};
    std::vector<unsigned char> src(s.Count(), 0);
    // x = 1 lies below r = 2, so the byte path's X pass copies it, while y = 4 and z = 4 lie
    // inside the blurred range 3 to 6.
    src[At(s, 1, 4, 4)] = 250;
    const float sizes[3] = {1.0f, 1.0f, 1.0f};
    const auto byte = RunByte(src, s, sizes, 1);
    // At (0, 4, 4) the clamped X window meets the impulse once, with weight about 0.244, giving
    // about 61. The centre weight of about 0.403 in Y and in Z brings that to about 9.9, stored as
    // 9.
    const auto flt = RunFloat(src, s, sizes, 1);
    const GaussKernel1D k = MakeGaussKernel(1.0f);
    // Byte path: x = 1 is copied along X, then blurred along Y and Z with a
    // truncation after each pass.
    const unsigned char yz = static_cast<unsigned char>(static_cast<int>(
        k.w[2] * static_cast<float>(static_cast<unsigned char>(static_cast<int>(k.w[2] * 250.0f)))));
    // The centre weight is about 0.4026: 250 becomes 100.65, cut to 100 after Y, then 40.26, cut
    // to 40 after Z.
    EXPECT_EQ(byte[At(s, 1, 4, 4)], yz);
    // Rows y <= r and layers z <= r are copied along Y and Z: the impulse's
    // X-pass spread reaches them only inside their own row.
    for (unsigned int x = 0; x < 9; ++x) {
        // A window centred on row 2 or layer 2 would reach index 4, where the impulse lies, so
        // zeros here show that index r itself is still copied in Y and Z.
        EXPECT_EQ(byte[At(s, x, 2, 2)], 0);
        EXPECT_EQ(flt[At(s, x, 2, 2)], 0);
    }
    // Float path: the row end x = 0 is blurred with repeated end values and
    // reaches the impulse at x = 1; the byte path copies it.
    EXPECT_GT(flt[At(s, 0, 4, 4)], 0);
    EXPECT_EQ(byte[At(s, 0, 4, 4)], 0);
}

TEST(BlurGaussKernel, FloatPathKeepsTheLowEightBits)
{
    // A uniform frame of 255 never exceeds 255 after normalisation.
    const VoxelSize s{7, 7, 7};
    // The weights sum to 1 only within rounding, so a result just under 255 may truncate to 254. A
    // sum reaching 256 would wrap to 0 and fail the check.
    std::vector<unsigned char> src(s.Count(), 255);
    const float sizes[3] = {2.0f, 2.0f, 2.0f};
    for (unsigned char v : RunFloat(src, s, sizes, 2))
        EXPECT_GE(v, 254);
}

TEST(BlurGaussKernel, EveryThreadCountGivesTheSameBytes)
{
    // None of the three extents divides evenly by 2, 8, 12 or 16, so whichever axis is shared out,
    // the workers get unequal parts.
    const VoxelSize s{19, 13, 23};
    const auto src = RandomFrame(s, 11);
    const float sizes[3] = {1.3f, 0.7f, 2.2f};
    const auto byte1 = RunByte(src, s, sizes, 1);
    const auto float1 = RunFloat(src, s, sizes, 1);
    for (int n : ThreadCounts()) {
        SCOPED_TRACE(n);
        EXPECT_EQ(RunByte(src, s, sizes, n), byte1);
        EXPECT_EQ(RunFloat(src, s, sizes, n), float1);
    }
}

TEST(BlurGaussKernel, ByteWorkBufferIsReusedUntilTheVoxelCountChanges)
{
    BlurByteWork work;
    const float sizes[3] = {1, 1, 1};
    VoxelSize s{5, 5, 5};
    auto src = RandomFrame(s, 1);
    std::vector<unsigned char> dst(src.size());
    ASSERT_EQ(BlurGaussByte(dst.data(), src.data(), s, sizes, 1, work), BlurResult::Done);
    const unsigned char* first = work.buffer.get();
    EXPECT_EQ(work.size, 125u);
    // Same count, other shape: the buffer stays.
    s = VoxelSize{25, 5, 1};
    ASSERT_EQ(BlurGaussByte(dst.data(), src.data(), s, sizes, 1, work), BlurResult::Done);
    EXPECT_EQ(work.buffer.get(), first);
    s = VoxelSize{4, 4, 4};
    src = RandomFrame(s, 2);
    dst.resize(src.size());
    ASSERT_EQ(BlurGaussByte(dst.data(), src.data(), s, sizes, 1, work), BlurResult::Done);
    // Only the recorded size is checked after the change, not the address, since an allocator may
    // hand out the same address again.
    EXPECT_EQ(work.size, 64u);
}

// The float path keeps its frame of floats and its layers across frames of
// one voxel count, gives the same bytes as with buffers of its own, and
// replaces them when the count changes.
TEST(BlurGaussKernel, FloatWorkBuffersAreReusedAcrossFrames)
{
    BlurFloatWork work;
    const float sizes[3] = {2, 1, 3};
    VoxelSize s{9, 7, 6};
    for (unsigned int seed : {3u, 4u}) {
        const auto src = RandomFrame(s, seed);
        std::vector<unsigned char> kept(src.size()), fresh(src.size());
        // The addresses are taken before the call. In the first round they precede the first blur
        // and are not compared; in the second they must survive it.
        const float* from = work.from.get();
        const float* layers = work.layers.get();
        ASSERT_EQ(BlurGaussFloat(kept.data(), src.data(), s, sizes, 4, work), BlurResult::Done);
        ASSERT_EQ(BlurGaussFloat(fresh.data(), src.data(), s, sizes, 4), BlurResult::Done);
        EXPECT_EQ(kept, fresh);
        if (seed == 4u) {
            EXPECT_EQ(work.from.get(), from);
            EXPECT_EQ(work.layers.get(), layers);
        }
    }
    EXPECT_EQ(work.size, s.Count());
    s = VoxelSize{4, 4, 4};
    const auto src = RandomFrame(s, 5);
    std::vector<unsigned char> dst(src.size());
    ASSERT_EQ(BlurGaussFloat(dst.data(), src.data(), s, sizes, 2, work), BlurResult::Done);
    EXPECT_EQ(work.size, 64u);
}

TEST(BlurGaussKernel, FailedAllocationsPassTheFrameThrough)
{
    const VoxelSize s{6, 5, 4};
    const auto src = RandomFrame(s, 5);
    const float sizes[3] = {1, 1, 1};
    struct Case {
        int failAt;
        bool bytePath;
        BlurResult expected;
    };
    for (const Case& c : {Case{1, false, BlurResult::NoFromBuffer}, Case{2, false, BlurResult::NoToBuffer},
                          Case{1, true, BlurResult::NoWorkBuffer}}) {
        std::vector<unsigned char> dst(src.size(), 0);
        // The guard lives for one round, so each case counts its allocations afresh and the
        // failure is switched off again before the next. In the float path the first allocation is
        // the from buffer and the second the to buffer.
        FailAllocation fail(c.failAt);
        BlurByteWork work;
        const BlurResult r = c.bytePath ? BlurGaussByte(dst.data(), src.data(), s, sizes, 2, work)
                                        : BlurGaussFloat(dst.data(), src.data(), s, sizes, 2);
        EXPECT_EQ(r, c.expected);
        // dst started as zeros, so equality shows that the failing call itself copied the source
        // frame.
        EXPECT_EQ(dst, src);
    }
}
