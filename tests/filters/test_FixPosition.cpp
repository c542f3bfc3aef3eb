// Drift tracking: the block search on smooth blobs, what is recorded for
// which frame, the step keys of Copy Result and the accumulated drift.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "animation/clsParameters.h"
#include "filters/clsClipping.h"
#include "filters/clsFixPosition.h"
#include "filters/kernels/FixPositionKernel.h"
#include "FilterTestSupport.h"

using namespace filtertest;

namespace {

const unsigned int kDriftDims[3] = {40, 36, 32};

// A smooth blob centred at (cx, cy, cz) in a frame of `dims`.
std::vector<unsigned char> Blob(double cx, double cy, double cz, const unsigned int* dims = kDriftDims)
{
    std::vector<unsigned char> v(size_t(dims[0]) * dims[1] * dims[2]);
    size_t i = 0;
    for (unsigned z = 0; z < dims[2]; ++z)
        for (unsigned y = 0; y < dims[1]; ++y)
            for (unsigned x = 0; x < dims[0]; ++x, ++i) {
                const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy) + (z - cz) * (z - cz);
                v[i] = static_cast<unsigned char>(250.0 * std::exp(-r2 / 32.0));
            }
    return v;
}

class FixPosition : public SlotsTest {
protected:
    FilterFixPosition_cls* Add()
    {
        FilterFixPositionData_cls data(Chain(0), true);
        auto* fix = static_cast<FilterFixPosition_cls*>(Chain(0)->GetPItem(data.MakeFilterInstanceAndAddToList(-1, Chain(0))));
        fix->mbDoCalc = true;
        return fix;
    }
};

} // namespace

TEST(FixPositionKernel, SearchFindsTheDriftWithAnyThreadCount)
{
    const VoxelSize s{kDriftDims[0], kDriftDims[1], kDriftDims[2]};
    const double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
    const DriftBlock block = DriftBlockOf(s, min, max);
    EXPECT_EQ(block.x0, 10);
    EXPECT_EQ(block.x1, 30);
    // Fewer than 100 layers: 5 layers from the first and the last.
    EXPECT_EQ(block.z0, 5);
    EXPECT_EQ(block.z1, 27);
    const auto previous = Blob(19, 18, 16);
    struct Case {
        double dx, dy, dz;
    } cases[] = {{0, 0, 0}, {2, 0, 0}, {-3, 1, 0}, {0, -2, 2}};
    for (const Case& c : cases) {
        const auto current = Blob(19 + c.dx, 18 + c.dy, 16 + c.dz);
        for (int threads : {1, 3, 7}) {
            SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy << " " << c.dz << " threads " << threads);
            std::atomic<int> sums{0};
            const auto d = DriftSearch(current.data(), previous.data(), s, block, threads,
                                       [&](int, int, int) { ++sums; });
            EXPECT_EQ(d[0], -c.dx);
            EXPECT_EQ(d[1], -c.dy);
            EXPECT_EQ(d[2], -c.dz);
            // Each step after the first reuses the sums it shares.
            const int steps = static_cast<int>(std::abs(c.dx) + std::abs(c.dy) + std::abs(c.dz));
            EXPECT_LE(sums.load(), 7 + 6 * steps);
        }
    }
}

// Stacks of 100 layers or more keep 10 layers from the first and the last;
// thinner ones 5, and their search goes no further than 5 along z, so a
// stack of 11 to 20 layers is still measured and every sum reads inside the
// previous frame (the sanitizer build checks the reads).
TEST(FixPositionKernel, ThinStacksAreSearchedWithinTheirLayers)
{
    const struct Case {
        unsigned int layers;
        double dx, dz;
        int z0, z1, expectZ;
    } cases[] = {
        {100, 2, 1, 10, 90, -1}, {99, 2, 1, 5, 94, -1}, {20, 2, 0, 5, 15, 0}, {16, 2, 1, 5, 11, -1},
        {12, 2, 0, 5, 7, 0},     {12, 0, 2, 5, 7, -2},  // a drift across the layers of a thin stack
        {30, 0, 7, 5, 25, -5},   // past the reach: the search stops at its end
    };
    const double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layers << " layers, drift " << c.dx << " " << c.dz);
        const unsigned int dims[3] = {40, 36, c.layers};
        const VoxelSize s{dims[0], dims[1], dims[2]};
        const DriftBlock block = DriftBlockOf(s, min, max);
        EXPECT_EQ(block.z0, c.z0);
        EXPECT_EQ(block.z1, c.z1);
        const double cz = (c.layers - 1) / 2.0 - c.dz / 2.0;
        const auto previous = Blob(19, 18, cz, dims);
        const auto current = Blob(19 + c.dx, 18, cz + c.dz, dims);
        const auto d = DriftSearch(current.data(), previous.data(), s, block, 3);
        EXPECT_EQ(d[0], -c.dx);
        EXPECT_EQ(d[1], 0);
        EXPECT_EQ(d[2], c.expectZ);
    }
}

// The filter on frames of 12 to 32 layers records the drift of a blob that
// moved +2 along x.
TEST_F(FixPosition, RecordsTheDriftInThinStacks)
{
    FilterFixPosition_cls* fix = Add();
    int frame = 0;
    for (unsigned int layers : {32u, 24u, 20u, 16u, 12u}) {
        SCOPED_TRACE(testing::Message() << "layers " << layers);
        const unsigned int dims[3] = {40, 36, layers};
        const double cz = (layers - 1) / 2.0;
        const auto a = Blob(19, 18, cz, dims), b = Blob(21, 18, cz, dims);
        testing::internal::CaptureStdout();
        fix->DoCalc(frame, a.data(), dims);
        fix->DoCalc(frame + 1, b.data(), dims);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(fix->GetDisplacement(frame + 1), (std::array<double, 3>{-2, 0, 0}));
        frame += 3;
    }
}

TEST_F(FixPosition, RecordsTheDriftOfConsecutiveFramesOnly)
{
    FilterFixPosition_cls* fix = Add();
    EXPECT_EQ(fix->GetFilterStatusStr(), wxT("FixPosition::1"));
    const auto a = Blob(19, 18, 16);
    const auto b = Blob(21, 18, 16);

    testing::internal::CaptureStdout();
    fix->DoCalc(0, a.data(), kDriftDims);
    fix->DoCalc(1, a.data(), kDriftDims);
    fix->DoCalc(2, b.data(), kDriftDims);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(fix->GetDisplacement(1), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(fix->GetDisplacement(2), (std::array<double, 3>{-2, 0, 0}));
    ASSERT_GE(out.size(), 16u);
    EXPECT_EQ(out.substr(out.size() - 16), "\noffset= -2 0 0\n");
    EXPECT_NE(out.find("thread start 0 0 0\n"), std::string::npos);

    // The x flag off records 0 for x; the line still tells the search.
    fix->GetPCData()->mCTrackingAxis.mAValue[0] = false;
    testing::internal::CaptureStdout();
    fix->DoCalc(3, a.data(), kDriftDims);
    const std::string off = testing::internal::GetCapturedStdout();
    EXPECT_EQ(fix->GetDisplacement(3), (std::array<double, 3>{0, 0, 0}));
    ASSERT_GE(off.size(), 15u);
    EXPECT_EQ(off.substr(off.size() - 15), "\noffset= 2 0 0\n");
    fix->GetPCData()->mCTrackingAxis.mAValue[0] = true;

    // A jump records nothing; the next frame is measured against it.
    fix->DoCalc(5, a.data(), kDriftDims);
    fix->DoCalc(9, b.data(), kDriftDims);
    EXPECT_EQ(fix->GetDisplacement(9), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(fix->GetKeptFrameIndex(), 9);
    testing::internal::CaptureStdout();
    fix->DoCalc(10, a.data(), kDriftDims);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fix->GetDisplacement(10), (std::array<double, 3>{2, 0, 0}));

    // "Do Calc" off: nothing printed, the frame still kept.
    fix->mbDoCalc = false;
    testing::internal::CaptureStdout();
    fix->DoCalc(11, b.data(), kDriftDims);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(fix->GetKeptFrameIndex(), 11);

    // A frame of another size is kept without a search; frames past the
    // table are kept but not recorded.
    fix->mbDoCalc = true;
    const unsigned int other[3] = {kDriftDims[0], kDriftDims[1], kDriftDims[2] - 1};
    testing::internal::CaptureStdout();
    fix->DoCalc(12, a.data(), other);
    fix->DoCalc(9999, a.data(), other);
    fix->DoCalc(10000, b.data(), other);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(fix->GetDisplacement(12), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(fix->GetKeptFrameIndex(), 10000);

    // Disabled: nothing changes.
    fix->GetPCData()->mCValid.mValue = false;
    EXPECT_EQ(fix->GetFilterStatusStr(), wxT("FixPosition::0"));
    fix->DoCalc(10001, a.data(), kDriftDims);
    EXPECT_EQ(fix->GetKeptFrameIndex(), 10000);
}

TEST_F(FixPosition, CopyResultKeysOnlyChangesAndTranslateSumsThem)
{
    FilterFixPosition_cls* fix = Add();
    fix->SetDisplacement(1, 1, 0, 0);
    fix->SetDisplacement(2, 1, 0, 0);
    fix->CopyResult(3);
    Parameters_cls* param = fix->GetPParamActive();
    ASSERT_EQ(param->GetKeyNumber(), 3u);
    EXPECT_DOUBLE_EQ(param->mVCKeyFrame[0].mTime, 0.0);
    EXPECT_DOUBLE_EQ(param->mVCKeyFrame[1].mTime, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(param->mVCKeyFrame[2].mTime, 1.0);
    EXPECT_TRUE(param->mCTimeDepend.mValue);
    // One undo step brings the old keys back.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(param->GetKeyNumber(), 1u);

    FilterFixPosition_cls* second = Add();
    second->SetDisplacement(1, 1, 0, 0);
    second->SetDisplacement(2, 1, 0, 0);
    second->CopyResult(2);
    const unsigned int size[3] = {100, 50, 10};
    double out[3] = {9, 9, 9};
    second->GetTranslate(out, 2, 2, size);
    EXPECT_DOUBLE_EQ(out[0], 0.02);
    EXPECT_DOUBLE_EQ(out[1], 0.0);

    // The chain asks its first enabled fix-position filter.
    fix->GetPCData()->mCValid.mValue = false;
    double chainOut[3] = {9, 9, 9};
    Chain(0)->GetTranslate(chainOut, 2, 2, size);
    EXPECT_DOUBLE_EQ(chainOut[0], 0.02);
    second->GetPCData()->mCValid.mValue = false;
    Chain(0)->GetTranslate(chainOut, 1, 2, size);
    EXPECT_DOUBLE_EQ(chainOut[0], 0.02);
    const unsigned int empty[3] = {100, 0, 10};
    second->GetTranslate(out, 2, 2, empty);
    EXPECT_EQ(out[0], 0.0);
}

TEST_F(FixPosition, BlockKeepsTheAxisFlagsAndNotTheTable)
{
    FilterFixPosition_cls* fix = Add();
    fix->GetPCData()->mCTrackingAxis.mAValue[1] = false;
    fix->SetDisplacement(4, 3, 0, 0);
    const wxString block = fix->SerializeConf();
    EXPECT_TRUE(block.StartsWith(wxT("--FixPosition\nFilterValid=1\nTrackingAxisOnOff=1 0 1\n")));
    EXPECT_NE(block.Find(wxT("Parameter_FixPosition")), wxNOT_FOUND);
    std::wstring text = block.ToStdWstring();
    std::wistringstream in(text.substr(text.find(L'\n') + 1));
    std::unique_ptr<FilterFixPositionData_cls> read(FilterFixPosition_cls::GetNewPReadDataBlock(Chain(0), in));
    EXPECT_FALSE(read->mCTrackingAxis.mAValue[1]);
    FilterFixPosition_cls copy(Chain(0), read.get());
    EXPECT_EQ(copy.GetDisplacement(4), (std::array<double, 3>{0, 0, 0}));
    EXPECT_FALSE(copy.mbDoCalc);
    EXPECT_FALSE(copy.HasKeptFrame());
}
