#include <gtest/gtest.h>

#include "filters/kernels/InvDiffuseKernel.h"
#include "KernelTestSupport.h"

using namespace kerneltest;

namespace {

std::vector<unsigned char> Apply(const std::vector<unsigned char>& src, VoxelSize s, int steps, int threads)
{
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
    EXPECT_NE(Apply(src, s, 1, 1), src);
}

TEST(InvDiffuseKernel, EveryThreadCountGivesTheSameBytes)
{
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
    for (const Case& c : {Case{1, InvDiffuseResult::NoFromBuffer}, Case{2, InvDiffuseResult::NoToBuffer},
                          Case{3, InvDiffuseResult::NoScratch}}) {
        std::vector<unsigned char> dst(src.size(), 0);
        FailAllocation fail(c.failAt);
        EXPECT_EQ(InvDiffuseRun(dst.data(), src.data(), s, 1, 1), c.expected);
        EXPECT_EQ(dst, src);
    }
}
