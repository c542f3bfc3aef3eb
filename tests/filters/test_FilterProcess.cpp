/*
 * Runs a filter chain over a small frame and checks which memory each step reads and writes, what
 * voxels come out and when a rebuild is asked for. Data starts in mSrc, passes between the chain's
 * two buffers from filter to filter, and reaches mDst through a volume item, or straight from the
 * filter before it. The test filters note their input and output pointers in Log(), which the
 * tests compare with those buffers. The later tests turn to the signatures and voxel stamps behind
 * IsReprocessRequired.
 */
#include <cstring>
#include <numeric>

#include <gtest/gtest.h>

#include "FilterTestSupport.h"
#include "harness/TestSupport.h"
#include "objects/clsPovVolume.h"

using namespace filtertest;

namespace {

constexpr unsigned int kDims[3] = {4, 3, 2};
// Must equal the product of kDims, 4 * 3 * 2, because the voxel arrays are sized by it.
constexpr size_t kN = 24;

class FilterProcess : public ::testing::Test {
protected:
    // The source bytes run from 10 to 33, all different, so a misplaced voxel shows. The fill 0xEE
    // is 238, outside that range, so an untouched mDst can be told from a copied one. The log is
    // shared between tests and has to be emptied first.
    void SetUp() override
    {
        Log().clear();
        mSlots = std::make_unique<DF3SeqCtrl_cls>(nullptr, nullptr);
        mChain = mSlots->GetPFilterCtrl(1);
        std::iota(mSrc.begin(), mSrc.end(), static_cast<unsigned char>(10));
        mDst.fill(0xEE);
    }
    void Run(bool blend = false, float t = 0.0f, const unsigned char* src2 = nullptr)
    {
        mChain->ProcessXYZData(mDst.data(), mSrc.data(), kDims, blend, t, src2);
    }
    void AddVolume() { mChain->AddVolume(-1, nullptr); }
    const unsigned char* Buffer(int i) const { return mChain->GetPBuffer(i); }

    // Members are destroyed in reverse order, so these types, declared before mSlots, outlast the
    // chains that use them.
    ScopedType mBlur{kFilterBlurGauss};
    ScopedType mGamma{kFilterLevelAndGamma};
    ScopedType mIso{kFilterIsosurface};
    std::unique_ptr<DF3SeqCtrl_cls> mSlots;
    FilterCtrl_cls* mChain = nullptr;
    std::array<unsigned char, kN> mSrc{};
    std::array<unsigned char, kN> mDst{};
};

} // namespace

TEST_F(FilterProcess, VolumeCopiesTheInputIntoTheFilteredVoxels)
{
    AddVolume();
    Run();
    EXPECT_EQ(mDst, mSrc);
    // Objects alone never need the two processing buffers.
    EXPECT_EQ(mChain->GetBufferAllocationCount(), 0);
}

TEST_F(FilterProcess, FilterFollowedByVolumeWritesStraightIntoTheFilteredVoxels)
{
    AddTest(mChain, kFilterBlurGauss, 1);
    AddVolume();
    Run();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].in, mSrc.data());
    EXPECT_EQ(Log()[0].out, mDst.data());
    for (size_t i = 0; i < kN; ++i)
        EXPECT_EQ(mDst[i], mSrc[i] + 1);
}

TEST_F(FilterProcess, TwoFiltersPingPongThroughBufferZeroIntoTheFilteredVoxels)
{
    AddTest(mChain, kFilterBlurGauss, 1);
    AddTest(mChain, kFilterLevelAndGamma, 0, 2.0f);
    AddVolume();
    Run();
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].in, mSrc.data());
    EXPECT_EQ(Log()[0].out, Buffer(0));
    EXPECT_EQ(Log()[1].in, Buffer(0));
    EXPECT_EQ(Log()[1].out, mDst.data());
    // The order of the filters shows in the result: 10 becomes (10 + 1) * 2 = 22, where the other
    // order would give 21. The largest value, 33, gives 68 and still fits a byte.
    for (size_t i = 0; i < kN; ++i)
        EXPECT_EQ(mDst[i], (mSrc[i] + 1) * 2);
}

TEST_F(FilterProcess, DisabledFilterIsSkippedAndTheVolumeCopiesTheSource)
{
    AddTest(mChain, kFilterBlurGauss, 1, 1.0f, false);
    AddVolume();
    Run();
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(mDst, mSrc);
}

TEST_F(FilterProcess, ObjectSeesTheFilteredDataAndNoVolumeLeavesTheFilteredVoxelsAlone)
{
    AddTest(mChain, kFilterBlurGauss, 5);
    AddTest(mChain, kFilterIsosurface);
    AddTest(mChain, kFilterLevelAndGamma, 1);
    Run();
    ASSERT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log()[0].out, Buffer(0));
    EXPECT_EQ(W(Log()[1].tag), std::wstring(L"Isosurface10"));
    // An object only reads the current data. It writes no buffer, so the filter after it gets the
    // same Buffer(0) as input.
    EXPECT_EQ(Log()[1].in, Buffer(0));
    EXPECT_EQ(Log()[1].firstIn, mSrc[0] + 5);
    EXPECT_EQ(Log()[2].in, Buffer(0));
    // With no volume in the chain the last result stays in a processing buffer, and mDst keeps its
    // fill.
    EXPECT_EQ(Log()[2].out, Buffer(1));
    for (unsigned char v : mDst)
        EXPECT_EQ(v, 0xEE);
}

TEST_F(FilterProcess, FiltersAfterTheVolumeReadTheFilteredVoxelsAndNeverWriteTheirInput)
{
    AddTest(mChain, kFilterBlurGauss, 1);
    AddVolume();
    AddTest(mChain, kFilterLevelAndGamma, 1);
    AddTest(mChain, kFilterBlurGauss, 1);
    AddVolume();
    Run();
    ASSERT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log()[0].out, mDst.data());
    // The first volume made mDst the current data. The next filter must not write over its own
    // input, so it goes to Buffer(0), which leaves mDst free as the target of the last one.
    EXPECT_EQ(Log()[1].in, mDst.data());
    EXPECT_EQ(Log()[1].out, Buffer(0));
    EXPECT_EQ(Log()[2].in, Buffer(0));
    EXPECT_EQ(Log()[2].out, mDst.data());
    for (size_t i = 0; i < kN; ++i)
        EXPECT_EQ(mDst[i], mSrc[i] + 3);
}

TEST_F(FilterProcess, BlendIsTruncatedFloatAndOnlyWithAWeightBlendAndSecondFrame)
{
    AddVolume();
    std::array<unsigned char, kN> second{};
    second.fill(255);
    const float t = 0.3f;
    Run(true, t, second.data());
    for (size_t i = 0; i < kN; ++i) {
        // Uses float like the chain, since the truncated byte depends on the precision of the sum.
        const float v = mSrc[i] * (1.0f - t) + second[i] * t;
        EXPECT_EQ(mDst[i], static_cast<unsigned char>(static_cast<int>(v))) << i;
    }
    // 10 * 0.7 + 255 * 0.3 = 83.5 truncates to 83, not 84.
    EXPECT_EQ(mDst[0], 83);

    struct Case {
        bool blend;
        float t;
        bool withSecond;
    };
    // Each case lacks one of the three conditions: the weight, the blend flag or the second frame.
    // The result must then be the plain source.
    for (const Case& c : {Case{true, 0.0f, true}, Case{false, 0.5f, true}, Case{true, 0.5f, false}}) {
        mDst.fill(0);
        Run(c.blend, c.t, c.withSecond ? second.data() : nullptr);
        EXPECT_EQ(mDst, mSrc) << c.blend << " " << c.t << " " << c.withSecond;
    }
}

TEST_F(FilterProcess, BlendFeedsTheFirstFilterFromBufferZero)
{
    AddTest(mChain, kFilterBlurGauss, 0);
    AddTest(mChain, kFilterLevelAndGamma, 0);
    std::array<unsigned char, kN> second{};
    Run(true, 0.5f, second.data());
    ASSERT_EQ(Log().size(), 2u);
    // The blended frame is put in Buffer(0) before any filter runs, so the alternation shifts by
    // one step: the first filter writes Buffer(1) and the second returns to Buffer(0). Without
    // blending the first filter would read mSrc and write Buffer(0).
    EXPECT_EQ(Log()[0].in, Buffer(0));
    EXPECT_EQ(Log()[0].out, Buffer(1));
    EXPECT_EQ(Log()[1].out, Buffer(0));
}

TEST_F(FilterProcess, FrameSizeChangeReallocatesBothBuffersOnce)
{
    AddTest(mChain, kFilterBlurGauss, 1);
    AddVolume();
    Run();
    Run();
    // The count goes up once for the pair of buffers, and a second frame of the same size adds
    // nothing.
    EXPECT_EQ(mChain->GetBufferAllocationCount(), 1);
    // 12 voxels instead of 24: a smaller frame reallocates too, although the old buffers could
    // hold it.
    const unsigned int smaller[3] = {2, 3, 2};
    mChain->ProcessXYZData(mDst.data(), mSrc.data(), smaller, false, 0.0f, nullptr);
    EXPECT_EQ(mChain->GetBufferAllocationCount(), 2);
    mChain->ProcessXYZData(mDst.data(), mSrc.data(), smaller, false, 0.0f, nullptr);
    EXPECT_EQ(mChain->GetBufferAllocationCount(), 2);
}

TEST_F(FilterProcess, SignatureIsTimeThenStatusTexts)
{
    TestFilter_cls* blur = AddTest(mChain, kFilterBlurGauss, 2);
    AddVolume();
    TestFilter_cls* gamma = AddTest(mChain, kFilterLevelAndGamma, 3, 0.5f);
    // The blur's text carries its add 2 and factor 1, the gamma's its add 3 and factor 0.5, while
    // the volume adds only its name. A change to any of these numbers therefore changes the
    // signature.
    EXPECT_EQ(W(mChain->MakeSignature(0.25, nullptr, nullptr)),
              std::wstring(L"0.25::Test::1:2:1:PovVolume::Test::1:3:0.5:"));
    // The signature ends with the item passed in, which is itself included. Later items do not
    // affect it.
    EXPECT_EQ(W(mChain->MakeSignature(12, blur, nullptr)), std::wstring(L"12::Test::1:2:1:"));
    (void)gamma;
}

TEST_F(FilterProcess, ChangedSettingAsksOncePerFrameIndexAndPerObject)
{
    TestFilter_cls* blur = AddTest(mChain, kFilterBlurGauss, 2);
    TestFilter_cls* iso = AddTest(mChain, kFilterIsosurface);
    AddVolume();
    // Nothing stored yet: the first question answers true.
    for (int frame : {0, 5, 2399})
        EXPECT_TRUE(mChain->IsReprocessRequired(frame, 0.5, nullptr)) << frame;
    // The object keeps a state of its own, so the questions asked per frame above have not settled
    // this one. Asking also stores the current signature, which is why the same question then
    // answers false.
    EXPECT_TRUE(mChain->IsReprocessRequired(0, 0.5, iso));
    for (int frame : {0, 5, 2399})
        EXPECT_FALSE(mChain->IsReprocessRequired(frame, 0.5, nullptr)) << frame;
    EXPECT_FALSE(mChain->IsReprocessRequired(0, 0.5, iso));

    // One edit makes every stored signature stale, and each frame index and the object find that
    // out separately.
    blur->mCData.mCAdd.mValue = 3;
    for (int frame : {0, 5, 2399}) {
        EXPECT_TRUE(mChain->IsReprocessRequired(frame, 0.5, nullptr)) << frame;
        EXPECT_FALSE(mChain->IsReprocessRequired(frame, 0.5, nullptr)) << frame;
    }
    EXPECT_TRUE(mChain->IsReprocessRequired(0, 0.5, iso));
    EXPECT_FALSE(mChain->IsReprocessRequired(0, 0.5, iso));
    // Another time is another signature.
    EXPECT_TRUE(mChain->IsReprocessRequired(0, 0.75, nullptr));

    // An object before the asked item that wants new geometry makes it true.
    iso->mbAskOwn = true;
    // The signature for 0.75 was stored by the question before, so only the object's own wish can
    // make this true.
    EXPECT_TRUE(mChain->IsReprocessRequired(0, 0.75, nullptr));
    EXPECT_TRUE(mChain->IsReprocessRequired(0, 0.75, iso)); // new time
    EXPECT_FALSE(mChain->IsReprocessRequired(0, 0.75, iso)) << "the object's own state is not asked for itself";
}

// An object that keeps what it built learns which voxels it is handed: the
// same ones again build nothing, other ones void the chain's state it
// recorded; a frame read ahead is not handed to it, and voxels without a
// stamp leave the decision to the chain's state.
TEST_F(FilterProcess, AnObjectBuildsAgainForOtherVoxelsOnly)
{
    TestFilter_cls* iso = AddTest(mChain, kFilterIsosurface);
    AddVolume();
    const auto run = [&](int frame, unsigned long long source) {
        mChain->ProcessXYZData(mDst.data(), mSrc.data(), kDims, false, 0.0f, nullptr, frame, source);
    };
    EXPECT_TRUE(mChain->IsObjectHoldingOtherVoxels(7)) << "handed nothing yet";
    run(-1, 7);
    // Settles the chain's state, so that a later true can come only from the voxels' stamp.
    EXPECT_TRUE(mChain->IsReprocessRequired(0, 0.5, iso));
    EXPECT_FALSE(mChain->IsObjectHoldingOtherVoxels(7));
    EXPECT_TRUE(mChain->IsObjectHoldingOtherVoxels(8));
    const struct {
        int frame;
        unsigned long long source;
        bool builds;
        unsigned long long held;
    } cases[] = {
        {-1, 7, false, 7}, // the same voxels again
        {-1, 8, true, 8},  // another frame's
        {3, 9, false, 8},  // a frame read ahead: not handed
        {-1, 0, false, 0}, // no stamp: the chain's state decides
        {-1, 0, false, 0},
        {-1, 9, true, 9},
    };
    // The rows depend on their order, since each starts from the stamp the one before left. After
    // the frame read ahead with 9 the object still holds 8, so the last row, handing over 9, must
    // build.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        run(c.frame, c.source);
        EXPECT_EQ(mChain->IsReprocessRequired(0, 0.5, iso), c.builds);
        // Stamp 0 does not count as the same voxels, so rows that hold 0 expect true and the
        // others false.
        EXPECT_EQ(mChain->IsObjectHoldingOtherVoxels(c.held), c.held == 0);
    }
    // An object not shown keeps nothing to build again.
    iso->mCData.mCValid.mValue = false;
    EXPECT_FALSE(mChain->IsObjectHoldingOtherVoxels(10));
}

TEST_F(FilterProcess, FrameIndexOutsideTheTableAlwaysAsks)
{
    AddVolume();
    // Indices 0 to 2399 keep a signature. Outside them nothing is remembered, so a repeated
    // question is true again.
    for (int frame : {-1, 2400, 100000}) {
        EXPECT_TRUE(mChain->IsReprocessRequired(frame, 0.0, nullptr));
        EXPECT_TRUE(mChain->IsReprocessRequired(frame, 0.0, nullptr));
    }
}

TEST_F(FilterProcess, DataFilterCountAndVolumeLookAhead)
{
    EXPECT_EQ(mChain->CountDataFilterNumber(), 0);
    AddTest(mChain, kFilterBlurGauss);
    AddTest(mChain, kFilterIsosurface);
    AddVolume();
    AddTest(mChain, kFilterLevelAndGamma, 1, 1.0f, false);
    AddTest(mChain, kFilterBlurGauss);
    // Only the two enabled blurs count. The object, the volume and the disabled gamma do not.
    EXPECT_EQ(mChain->CountDataFilterNumber(), 2);
    // The search starts after the given index and passes over the object at 1 to find the volume
    // at 2. From 2 on there is none, as the item asked about is not counted itself.
    EXPECT_TRUE(mChain->IsNextFilterIsVolume(0));
    EXPECT_TRUE(mChain->IsNextFilterIsVolume(1));
    EXPECT_FALSE(mChain->IsNextFilterIsVolume(2));
    EXPECT_FALSE(mChain->IsNextFilterIsVolume(3));
    EXPECT_FALSE(mChain->IsNextFilterIsVolume(4));
}

TEST_F(FilterProcess, BufferAllocationFailurePassesTheFrameThroughAndTriesAgainNextFrame)
{
    MsgBoxRecorder boxes;
    AddTest(mChain, kFilterBlurGauss, 1);
    AddVolume();
    // Static so that the lambda needs no capture, without which it could not become a plain
    // function pointer. The separate assignment sets it again if the test is repeated in one
    // process.
    static int failures = 0;
    failures = 1;
    auto* keep = FilterCtrl_cls::mspAllocateBuffer;
    FilterCtrl_cls::mspAllocateBuffer = [](size_t n) -> unsigned char* {
        if (failures > 0) {
            --failures;
            return nullptr;
        }
        return new unsigned char[n];
    };
    Run();
    EXPECT_EQ(mDst, mSrc);
    EXPECT_TRUE(Log().empty());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(mChain->GetPBuffer(0), nullptr);
    // The allocation now succeeds, so the filter runs and 10 becomes 11, with no second message.
    Run();
    EXPECT_EQ(mDst[0], mSrc[0] + 1);
    EXPECT_EQ(boxes.count(), 1u);
    FilterCtrl_cls::mspAllocateBuffer = keep;
}
