/*
 * Checks the voxel filter classes around their kernels: status texts, the text blocks they write
 * and read back, and what processing gives when a filter is off, on or out of memory. Filters are
 * built with null pointers and set up through their data members. Frames are random bytes of
 * kVoxelDims size, and most results are compared with the source or with a direct kernel call. The
 * last two tests change static settings, the preference link and the least work per thread, and
 * put the old values back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <vector>

#include "animation/clsParameters.h"
#include "widgets/clsPreference.h"
#include "filters/clsBlurGauss.h"
#include "filters/clsDataRotate.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "filters/clsInvDiffuse.h"
#include "filters/clsLayerColorCurve.h"
#include "filters/clsMorphOpenClose.h"
#include "filters/kernels/BlurGaussKernel.h"
#include "filters/kernels/MorphologyKernel.h"
#include "harness/TestSupport.h"
#include "KernelTestSupport.h"

using namespace kerneltest;

namespace {

// The block's lines after its tag line, as the chain hands them to a reader.
std::wistringstream BlockBody(const wxString& block)
{
    // Cuts after the first newline. Without one, find gives npos, npos + 1 wraps to 0 and the
    // whole text is kept.
    std::wstring text = block.ToStdWstring();
    return std::wistringstream(text.substr(text.find(L'\n') + 1));
}

// Three different lengths, so that mixing up two axes would change the voxel addresses.
const unsigned int kVoxelDims[3] = {7, 6, 9};

} // namespace

TEST(VoxelFilters, StatusTextsAreByteExact)
{
    BlurGauss_cls blur(nullptr, nullptr);
    EXPECT_EQ(blur.GetFilterStatusStr(), wxT("BlurGauss::1:0:0.000000:0.000000:0.000000:0.000000:::"));
    blur.mCData.mCValid.mValue = false;
    EXPECT_EQ(blur.GetFilterStatusStr(), wxT("BlurGauss::0::"));

    MorphOpenClose_cls morph(nullptr, nullptr);
    EXPECT_EQ(morph.GetFilterStatusStr(), wxT("Morphology::1:0:0:2:2:2:2::"));

    InvDiffuse_cls diffuse(nullptr, nullptr);
    EXPECT_EQ(diffuse.GetFilterStatusStr(), wxT("InvDiffuse::1:1:"));
    diffuse.mCData.mCValid.mValue = false;
    EXPECT_EQ(diffuse.GetFilterStatusStr(), wxT("InvDiffuse::0::"));

    DataRotate_cls rotate(nullptr, nullptr);
    rotate.GetPCData()->mCAxis.mValue = 2;
    ASSERT_NE(rotate.GetPCData()->GetPInterpolated(), nullptr);
    // The 30 in the status text comes from this slot and is printed without decimals, unlike the
    // sizes of the blur.
    rotate.GetPCData()->GetPInterpolated()[0] = 30.0;
    EXPECT_EQ(rotate.GetFilterStatusStr(), wxT("DataRotate::1:2:30::"));

    LayerColorCurve_cls curve(nullptr, nullptr);
    EXPECT_EQ(curve.GetFilterStatusStr(), wxT("ColorCurve::1:0:1:0.000000:0.100000:0:0:0:1:1:0::"));
}

TEST(VoxelFilters, EveryClassIsRegisteredAndReadsItsBlockBack)
{
    FilterRegistry_cls::RegisterBuiltIn();
    for (int type : {kFilterBlurGauss, kFilterInvDiffuse, kFilterDataRotate, kFilterLayerColorCurve,
                     kFilterMorphOpenClose})
        EXPECT_TRUE(FilterRegistry_cls::IsRegistered(type)) << type;

    BlurGauss_cls blur(nullptr, nullptr);
    blur.mCData.mCKernelType.mValue = 1;
    // 2.5 here and 0.75 further down are exact in binary, so the trip through text can be checked
    // for equality and needs no tolerance.
    blur.mCData.mCAsymSize.mAValue[2] = 2.5f;
    auto in = BlockBody(blur.SerializeConf());
    const BlurGaussData_cls read = BlurGauss_cls::ReadDataBlock(in);
    EXPECT_EQ(read.mCKernelType.mValue, 1u);
    EXPECT_EQ(read.mCAsymSize.mAValue[2], 2.5f);

    InvDiffuse_cls diffuse(nullptr, nullptr);
    diffuse.mCData.mCIteration.mValue = 4;
    auto din = BlockBody(diffuse.SerializeConf());
    EXPECT_EQ(InvDiffuse_cls::ReadDataBlock(din).mCIteration.mValue, 4);

    LayerColorCurve_cls curve(nullptr, nullptr);
    curve.GetPCData()->mCType.mValue = 2;
    curve.GetPCData()->mCDensityOut.mValue = 0.75f;
    auto cin = BlockBody(curve.SerializeConf());
    std::unique_ptr<LayerColorCurveData_cls> cread(LayerColorCurve_cls::GetNewPReadDataBlock(nullptr, cin));
    EXPECT_EQ(cread->mCType.mValue, 2u);
    EXPECT_EQ(cread->mCDensityOut.mValue, 0.75f);
}

TEST(VoxelFilters, MorphologySizesFromAFileAreClamped)
{
    std::wistringstream in(L"FilterValid=1\nMorphOpenCloseKernelSize=40\nMorphOpenCloseAsymSize=-3 13 5\n--END\n");
    const MorphOpenCloseData_cls read = MorphOpenClose_cls::ReadDataBlock(in);
    // Reading holds the half sizes within 0 to 12: 40 and 13 become 12, -3 becomes 0, and 5 passes
    // unchanged.
    EXPECT_EQ(read.mCKernelSize.mValue, 12);
    EXPECT_EQ(read.mCAsymSize.mAValue[0], 0);
    EXPECT_EQ(read.mCAsymSize.mAValue[1], 12);
    EXPECT_EQ(read.mCAsymSize.mAValue[2], 5);
}

TEST(VoxelFilters, DisabledFiltersCopyTheFrame)
{
    const VoxelSize s{kVoxelDims[0], kVoxelDims[1], kVoxelDims[2]};
    const auto src = RandomFrame(s, 3);
    BlurGauss_cls blur(nullptr, nullptr);
    MorphOpenClose_cls morph(nullptr, nullptr);
    InvDiffuse_cls diffuse(nullptr, nullptr);
    DataRotate_cls rotate(nullptr, nullptr);
    LayerColorCurve_cls curve(nullptr, nullptr);
    FilterBase_cls* all[] = {&blur, &morph, &diffuse, &rotate, &curve};
    for (FilterBase_cls* f : all) {
        SCOPED_TRACE(f->GetTag());
        EXPECT_TRUE(f->mbDataFilter);
        f->GetPData()->mCValid.mValue = false;
        // Starts as zeros, so equality with src shows that a disabled filter still writes the
        // frame and does not merely return.
        std::vector<unsigned char> out(src.size(), 0);
        f->ProcessXYZData(out.data(), src.data(), kVoxelDims);
        EXPECT_EQ(out, src);
    }
}

TEST(VoxelFilters, EnabledFiltersRunTheirKernels)
{
    const VoxelSize s{kVoxelDims[0], kVoxelDims[1], kVoxelDims[2]};
    const auto src = RandomFrame(s, 4);
    MorphOpenClose_cls morph(nullptr, nullptr);
    std::vector<unsigned char> out(src.size());
    ASSERT_TRUE(morph.Process(out.data(), src.data(), kVoxelDims));
    Pool pool(1);
    std::vector<unsigned char> expected(src.size());
    // The reference repeats the filter's default settings: operation 0, a single dilation, and
    // half size 2 on each axis, which makes 2 x 2 + 1 = 5 cells.
    MorphologyRun(expected.data(), src.data(), s, 0, MakeMorphElement(5, 5, 5), pool);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(morph.mSizeX, 5);

    DataRotate_cls rotate(nullptr, nullptr);
    rotate.GetPCData()->GetPInterpolated()[0] = 90.0;
    rotate.ProcessXYZData(out.data(), src.data(), kVoxelDims);
    EXPECT_NE(out, src);
}

TEST(VoxelFilters, FailedAllocationShowsTheBoxAndPassesTheFrame)
{
    const VoxelSize s{kVoxelDims[0], kVoxelDims[1], kVoxelDims[2]};
    const auto src = RandomFrame(s, 5);
    struct Case {
        // Which allocation fails, counted from 1. The float path asks for pFrom and then pTo,
        // while the byte path asks for pWork first, so the path and the number together pick the
        // message.
        int failAt;
        bool floatPath;
        // Compared letter for letter, so the spelling here and in the filter must change together.
        const char* message;
    };
    const Case cases[] = {
        {1, true, "Memory Allocation for temporal buffer *pFrom fails. Ingnore Bluring"},
        {2, true, "Memory Allocation for temporal buffer *pTo fails. Ingnore Bluring"},
        {1, false, "Memory Allocation for temporal buffer *pWork fails. Ingnore Bluring"},
    };
    for (const Case& c : cases) {
        MsgBoxRecorder boxes;
        BlurGauss_cls blur(nullptr, nullptr);
        blur.mCData.mCKernelSize.mValue = 1.0f;
        std::vector<unsigned char> out(src.size(), 0);
        // Made after the filter and out, so that building them cannot use up the count.
        FailAllocation fail(c.failAt);
        EXPECT_FALSE(blur.ProcessXYZData(out.data(), src.data(), kVoxelDims, c.floatPath));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().message, wxString(c.message));
        EXPECT_EQ(boxes.last().caption, wxString("std::bad_alloc"));
        EXPECT_EQ(out, src);
    }
    for (int failAt : {1, 2}) {
        MsgBoxRecorder boxes;
        InvDiffuse_cls diffuse(nullptr, nullptr);
        std::vector<unsigned char> out(src.size(), 0);
        FailAllocation fail(failAt);
        EXPECT_FALSE(diffuse.Process(out.data(), src.data(), kVoxelDims));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().message,
                  wxString(failAt == 1 ? "Memory Allocation for temporal buffer *pFrom fails. Ingnore InvDiffuse"
                                       : "Memory Allocation for temporal buffer *pTo fails. Ingnore InvDiffuse"));
        EXPECT_EQ(out, src);
    }
}

// The chain's blur runs the float path with "SSEFilter=" on and the byte path
// with it off or without preferences; the two paths differ in their bytes.
TEST(VoxelFilters, TheSSEPreferencePicksTheBlurPath)
{
    const VoxelSize s{kVoxelDims[0], kVoxelDims[1], kVoxelDims[2]};
    const auto src = RandomFrame(s, 5);
    const float sizes[3] = {1.5f, 1.5f, 1.5f};
    std::vector<unsigned char> floatPath(src.size()), bytePath(src.size());
    ASSERT_EQ(BlurGaussFloat(floatPath.data(), src.data(), s, sizes, 1), BlurResult::Done);
    BlurByteWork work;
    ASSERT_EQ(BlurGaussByte(bytePath.data(), src.data(), s, sizes, 1, work), BlurResult::Done);
    // If the two results were equal, the cases below could not tell which path ran. The asserts
    // stand before the shared link is changed, so leaving the test here has nothing to restore.
    ASSERT_NE(floatPath, bytePath);

    BlurGauss_cls blur(nullptr, nullptr);
    blur.GetPCData()->mCValid.mValue = true;
    blur.GetPCData()->mCKernelType.mValue = 0;
    blur.GetPCData()->mCKernelSize.mValue = 1.5f;
    Preference_cls prefs(nullptr, nullptr, "wxART_PREFERENCE");
    // The link is static and outlives the local prefs. The old pointer is put back at the end,
    // since the link would otherwise point to a destroyed object.
    Preference_cls* const before = FilterCtrl_cls::mspCPreferenceLink;
    // The first case has sse on but no link and still expects the byte path, because the filter
    // sees the setting only through the link.
    struct Case {
        Preference_cls* link;
        bool sse;
        const std::vector<unsigned char>* expected;
    } cases[] = {{nullptr, true, &bytePath}, {&prefs, false, &bytePath}, {&prefs, true, &floatPath}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.link ? "linked" : "unlinked") << " sse " << c.sse);
        FilterCtrl_cls::mspCPreferenceLink = c.link;
        prefs.mCSSEFilter.mValue = c.sse;
        std::vector<unsigned char> out(src.size(), 0);
        blur.ProcessXYZData(out.data(), src.data(), kVoxelDims);
        EXPECT_EQ(out, *c.expected);
    }
    FilterCtrl_cls::mspCPreferenceLink = before;
}

// A job cut for the pool: a big one gets about four pieces a thread, so
// that a late thread is caught up; one that only just pays for its threads
// gets about two, so that its parts stay where the last run left them.
// Every item is worked once either way.
TEST(VoxelFilters, AJobIsCutByItsThreadsAndItsWork)
{
    const double least = MultiThreadCtrl_cls::MinWorkPerThread();
    // The destructor puts the old threshold back on every way out of the test, an exception
    // included.
    struct Restore {
        double ops;
        ~Restore() { MultiThreadCtrl_cls::SetMinWorkPerThread(ops); }
    } restore{least};
    // With 1000 ops as the least work for a thread, the total divided by 1000 is the number of
    // threads it pays for: 256 items of 2500 / 256 ops make 2500 ops, or 2.5 threads.
    MultiThreadCtrl_cls::SetMinWorkPerThread(1000);
    // The fifth case has 3 items of a million ops each. That is work enough for all 8 threads, but
    // 3 items make at most 3 pieces, and those keep at most 3 threads busy.
    struct Case {
        int threads;
        unsigned int count;
        double opsPerItem;
        unsigned int pieces;
        int used;
    };
    // 256 items: 2.5 threads' work is 2 threads in 5 pieces; 1 000 threads'
    // work is all 8 in 32; under 2 threads' work is one piece on the caller;
    // unknown work is all 8 threads in 32.
    for (const Case& c : {Case{8, 256, 2500.0 / 256, 5, 2}, Case{8, 256, 1e6 / 256, 32, 8},
                          Case{8, 256, 1999.0 / 256, 1, 1}, Case{8, 256, 0, 32, 8}, Case{8, 3, 1e6, 3, 3}}) {
        SCOPED_TRACE(testing::Message() << c.count << " items of " << c.opsPerItem << " ops");
        // Atomic, because pieces may run on several threads at once. Counting instead of marking
        // shows an item worked twice as well as one left out.
        std::vector<std::atomic<int>> seen(c.count);
        std::atomic<unsigned int> pieces{0};
        // The returned value is dropped on purpose: taking it clears what earlier runs left, so
        // that the take after the run reports this run alone.
        MultiThreadCtrl_cls::TakeMostThreadsUsed();
        RunPiecesOver(c.threads, c.count, 1, [&](unsigned int first, unsigned int end, int) {
            pieces.fetch_add(1);
            for (unsigned int i = first; i < end; ++i)
                seen[i].fetch_add(1);
        }, c.opsPerItem);
        EXPECT_EQ(pieces.load(), c.pieces);
        EXPECT_EQ(MultiThreadCtrl_cls::TakeMostThreadsUsed(), c.used);
        for (unsigned int i = 0; i < c.count; ++i)
            EXPECT_EQ(seen[i].load(), 1) << "item " << i;
    }
}
