/*
 * Checks InvDiffuseRun, which sharpens a frame along z by moving part of a voxel's value one layer
 * toward its brighter side. Small hand-made columns pin exact bytes and the cases that must stay
 * unchanged, while random frames cover step counts, thread counts and failed allocations. The last
 * test sets the kernel against InvDiffuseByColumn, a separate single-threaded calculation of the
 * same steps, so a change to the arithmetic has to be made in both places.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "filters/kernels/InvDiffuseKernel.h"
#include "KernelTestSupport.h"

using namespace kerneltest;

namespace {

std::vector<unsigned char> Apply(const std::vector<unsigned char>& src, VoxelSize s, int steps, int threads)
{
    // The fill of 7 lets bytes that the kernel leaves unwritten show up in the caller's
    // comparison.
    std::vector<unsigned char> dst(src.size(), 7);
    EXPECT_EQ(InvDiffuseRun(dst.data(), src.data(), s, steps, threads), InvDiffuseResult::Done);
    return dst;
}

std::vector<unsigned char> Column(std::initializer_list<unsigned char> values)
{
    return std::vector<unsigned char>(values);
}

} // namespace

TEST(InvDiffuseKernel, PeakNarrowsAndBrightens)
{
    std::vector<unsigned char> col(16, 0);
    col[7] = 100;
    col[8] = 200;
    col[9] = 100;
    const auto out = Apply(col, VoxelSize{1, 1, 16}, 1, 1);
    std::vector<unsigned char> expected(16, 0);
    expected[7] = 52;
    expected[8] = 255;
    expected[9] = 52;
    EXPECT_EQ(out, expected);
}

// The uniform column has no gradient. The lone 180 has equal sums on both sides, and its
// neighbours, which do have a gradient, hold 0 and so have nothing to move. With four layers or
// fewer no layer has two neighbours both above and below.
TEST(InvDiffuseKernel, FlatOrShortColumnsStay)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> column;
    };
    const Case cases[] = {
        {"uniform", std::vector<unsigned char>(12, 90)},
        {"single layer", Column({0, 0, 0, 0, 0, 180, 0, 0, 0, 0, 0})},
        {"Z = 4", Column({10, 200, 30, 250})},
        {"Z = 1", Column({123})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VoxelSize s{1, 1, static_cast<unsigned int>(c.column.size())};
        EXPECT_EQ(Apply(c.column, s, 3, 1), c.column);
    }
    // Z <= 4 leaves any frame as it is.
    const VoxelSize s{5, 4, 4};
    const auto src = RandomFrame(s, 2);
    EXPECT_EQ(Apply(src, s, 2, 2), src);
}

TEST(InvDiffuseKernel, StepsBelowOneCopyTheSource)
{
    const VoxelSize s{4, 3, 9};
    const auto src = RandomFrame(s, 6);
    EXPECT_EQ(Apply(src, s, 0, 1), src);
    EXPECT_EQ(Apply(src, s, -5, 1), src);
    // Shows that this frame does change with one step, so the two equalities before it are not
    // true by accident.
    EXPECT_NE(Apply(src, s, 1, 1), src);
}

TEST(InvDiffuseKernel, EveryThreadCountGivesTheSameBytes)
{
    // The extents are primes, so shares of rows or layers come out uneven for most thread counts.
    const VoxelSize s{11, 13, 17};
    const auto src = RandomFrame(s, 8);
    for (int steps : {1, 2, 6}) {
        const auto one = Apply(src, s, steps, 1);
        for (int n : ThreadCounts()) {
            SCOPED_TRACE(testing::Message() << steps << " steps, " << n << " threads");
            EXPECT_EQ(Apply(src, s, steps, n), one);
        }
    }
}

TEST(InvDiffuseKernel, FailedAllocationsPassTheFrameThrough)
{
    const VoxelSize s{5, 4, 8};
    const auto src = RandomFrame(s, 1);
    struct Case {
        int failAt;
        InvDiffuseResult expected;
    };
    for (const Case& c : {Case{1, InvDiffuseResult::NoFromBuffer}, Case{2, InvDiffuseResult::NoToBuffer}}) {
        std::vector<unsigned char> dst(src.size(), 0);
        // Created after dst, so that the test's own buffer is not the allocation that fails.
        FailAllocation fail(c.failAt);
        EXPECT_EQ(InvDiffuseRun(dst.data(), src.data(), s, 1, 1), c.expected);
        EXPECT_EQ(dst, src);
    }
    // Nothing beyond the two frames is allocated, whatever the step count.
    {
        std::vector<unsigned char> dst(src.size(), 0);
        FailAllocation fail(3);
        EXPECT_EQ(InvDiffuseRun(dst.data(), src.data(), s, 5, 4), InvDiffuseResult::Done);
    }
}

// The steps written out per column, as plainly as they read: the kernel
// must give these bytes for any step count, thread count and kept work.
std::vector<unsigned char> InvDiffuseByColumn(const std::vector<unsigned char>& src, VoxelSize s, int steps)
{
    std::vector<unsigned char> out(src.size());
    const size_t layer = static_cast<size_t>(s.x) * s.y;
    const int Z = static_cast<int>(s.z);
    for (size_t col = 0; col < layer; ++col) {
        std::vector<float> S(static_cast<size_t>(Z)), T(static_cast<size_t>(Z));
        for (int z = 0; z < Z; ++z)
            S[static_cast<size_t>(z)] = src[col + static_cast<size_t>(z) * layer];
        for (int k = 0; k < steps; ++k) {
            // The two layers at each end start from their old value and can only gain. The layers
            // between start at 0 and are built up from their kept part and what their neighbours
            // push in.
            for (int z = 0; z < Z; ++z)
                T[static_cast<size_t>(z)] = (z < 2 || z + 2 >= Z) ? S[static_cast<size_t>(z)] : 0.0f;
            auto at = [&](int z) { return S[static_cast<size_t>(z)]; };
            for (int z = 2; Z >= 5 && z <= Z - 3; ++z) {
                // The three-layer sums are used only from layer 4 to Z - 4, the two-layer sums
                // elsewhere. The divisors are 256 per layer summed, so 8-bit values keep g between
                // -1 and 1.
                const float g = (z >= 4 && z <= Z - 4)
                                    ? (at(z + 1) + at(z + 2) + at(z + 3) - at(z - 1) - at(z - 2) - at(z - 3)) / 768.0f
                                    : (at(z + 1) + at(z + 2) - at(z - 1) - at(z - 2)) * (1.0f / 512.0f);
                const float h = at(z);
                // The factor (256 - h) / 128 falls from 2 for a black voxel to 1/128 at 255, so
                // bright voxels pass on little. The cap at 1 stops an upward move from taking more
                // than the voxel holds.
                float t = std::min(1.0f, (256.0f - h) * 0.0078125f * g);
                if (z == 2)
                    t *= 0.5f;
                float kept;
                if (t > 0.0f) {
                    T[static_cast<size_t>(z + 1)] += h * t;
                    kept = 1.0f - t;
                } else {
                    T[static_cast<size_t>(z - 1)] += h * -t;
                    kept = 1.0f + t;
                }
                // Adds to T[z] instead of assigning, because layer z - 1 may already have pushed
                // value up into it. The product and sum are taken in double and rounded to float
                // once; rounding earlier could change the bytes compared.
                T[static_cast<size_t>(z)] =
                    static_cast<float>(static_cast<double>(T[static_cast<size_t>(z)]) + static_cast<double>(h) * kept);
            }
            // Clamping belongs to each step, since the next one computes its gradients from the
            // clamped values.
            for (float& v : T)
                v = std::clamp(v, 0.0f, 255.0f);
            S.swap(T);
        }
        for (int z = 0; z < Z; ++z)
            out[col + static_cast<size_t>(z) * layer] = static_cast<unsigned char>(S[static_cast<size_t>(z)]);
    }
    return out;
}

TEST(InvDiffuseKernel, EveryStepCountMatchesTheColumnByColumnSteps)
{
    // Shared by both frame sizes, so the smaller second frame starts with work left from the
    // larger one; the size check below must then follow the current frame.
    InvDiffuseWork work;
    for (const VoxelSize s : {VoxelSize{6, 5, 23}, VoxelSize{3, 7, 9}}) {
        const auto src = RandomFrame(s, 11);
        for (int steps = 1; steps <= 6; ++steps) {
            SCOPED_TRACE(testing::Message() << s.x << "x" << s.y << "x" << s.z << ", " << steps << " steps");
            const auto expected = InvDiffuseByColumn(src, s, steps);
            EXPECT_EQ(Apply(src, s, steps, 1), expected);
            // Frames kept from the run before, on three threads.
            std::vector<unsigned char> dst(src.size(), 7);
            EXPECT_EQ(InvDiffuseRun(dst.data(), src.data(), s, steps, 3, work), InvDiffuseResult::Done);
            EXPECT_EQ(dst, expected);
            EXPECT_EQ(work.size, s.Count());
        }
    }
}
