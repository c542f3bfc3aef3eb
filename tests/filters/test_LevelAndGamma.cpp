// Level and gamma: the exact tables, the single-level mapping the preview
// follows through the chain, the voxel pass with one and two workers, and
// the block.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <sstream>
#include <thread>

#include "animation/clsParameters.h"
#include "widgets/clsPreference.h"
#include "base/clsMultiThreadCtrl.h"
#include "filters/clsLevelAndGamma.h"
#include "filters/kernels/LevelGammaKernel.h"
#include "FilterTestSupport.h"
#include "KernelTestSupport.h"

using namespace filtertest;

namespace {

std::vector<int> Table(const LevelGammaValues& v)
{
    unsigned char t[256];
    LevelGammaTable(t, v);
    return std::vector<int>(t, t + 256);
}

LevelGammaValues Values(double inLow, double inHigh, bool smooth = false)
{
    LevelGammaValues v;
    v.inLow = inLow;
    v.inHigh = inHigh;
    v.smooth = smooth;
    return v;
}

// Links preferences with a filter thread count for the life of the guard.
struct FilterThreads {
    explicit FilterThreads(int n) : prefs(nullptr, nullptr, "wxART_PREFERENCE")
    {
        prefs.mCMultiThreadFilter.mValue = true;
        prefs.mCThreadNumFilter.mValue = static_cast<uint32_t>(n);
        before = MultiThreadCtrl_cls::mspCPreferenceLink;
        MultiThreadCtrl_cls::mspCPreferenceLink = &prefs;
    }
    ~FilterThreads() { MultiThreadCtrl_cls::mspCPreferenceLink = before; }
    Preference_cls prefs;
    Preference_cls* before;
};

} // namespace

TEST(LevelAndGamma, TablesAreExactOverAllEntries)
{
    std::vector<int> identity(256);
    for (int i = 0; i < 256; ++i)
        identity[i] = i;
    EXPECT_EQ(Table(LevelGammaValues()), identity);

    const std::vector<int> smooth = Table(Values(0.0, 1.0, true));
    EXPECT_EQ(smooth[0], 19);
    EXPECT_EQ(smooth[127], 126);
    EXPECT_EQ(smooth[128], 128);
    EXPECT_EQ(smooth[255], 235);
    for (int i = 1; i < 256; ++i)
        EXPECT_GE(smooth[i], smooth[i - 1]) << i;

    // Falling ramp: trunc(255 (1 - i/255)) in double arithmetic.
    const std::vector<int> falling = Table(Values(1.0, 0.0));
    EXPECT_EQ(falling[0], 255);
    EXPECT_EQ(falling[255], 0);
    EXPECT_EQ(falling[43], 211);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(falling[i], static_cast<int>(255.0 * (1.0 - i / 255.0))) << i;

    // A step at 0.5, with and without smoothing (which would divide by 0).
    for (bool s : {false, true}) {
        const std::vector<int> step = Table(Values(0.5, 0.5, s));
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(step[i], i <= 127 ? 255 : 0) << i << " smooth " << s;
    }
}

TEST(LevelAndGamma, TableBytesStayInRangeAndMappingIsUnclamped)
{
    LevelGammaValues v;
    v.offset = 0.5;
    const std::vector<int> high = Table(v);
    EXPECT_EQ(high[0], 127);
    EXPECT_EQ(high[255], 255);
    EXPECT_DOUBLE_EQ(LevelGammaMapping(1.0, v), 1.5);

    v = LevelGammaValues();
    v.outLow = -0.5;
    v.outHigh = 0.2;
    EXPECT_EQ(Table(v)[0], 0);
    EXPECT_DOUBLE_EQ(LevelGammaMapping(0.0, v), -0.5);

    const LevelGammaValues step = Values(0.5, 0.5, true);
    EXPECT_EQ(LevelGammaMapping(0.2, step), 1.0);
    EXPECT_EQ(LevelGammaMapping(0.5, step), 0.0);
    EXPECT_FALSE(std::isnan(LevelGammaMapping(0.5, step)));
}

TEST(LevelAndGamma, StatusTextAndDisabledFilter)
{
    LevelAndGamma_cls level(nullptr, nullptr);
    EXPECT_EQ(level.GetFilterStatusStr(), wxT("LevelAndGamma::1:0:1:0:1:1:0::"));
    level.GetPCData()->GetPInterpolated()[4] = 0.5;
    EXPECT_EQ(level.GetFilterStatusStr(), wxT("LevelAndGamma::1:0:1:0:1:0.5:0::"));
    EXPECT_NE(level.GetLevelMapping(0.25), 0.25);

    level.GetPCData()->mCValid.mValue = false;
    EXPECT_EQ(level.GetFilterStatusStr(), wxT("LevelAndGamma::0::"));
    EXPECT_EQ(level.GetLevelMapping(0.25), 0.25);
    const unsigned int dims[3] = {5, 4, 3};
    const auto src = kerneltest::RandomFrame(VoxelSize{5, 4, 3}, 8);
    std::vector<unsigned char> out(src.size(), 0);
    level.ProcessXYZData(out.data(), src.data(), dims);
    EXPECT_EQ(out, src);
}

// The pass gives the table's bytes with one thread and with several workers;
// only the two-worker pass raises the worker lock.
TEST(LevelAndGamma, PassUsesTheTableAndTakesTheLockOnlyForWorkers)
{
    const VoxelSize s{64, 64, 65};
    const unsigned int dims[3] = {s.x, s.y, s.z};
    const auto src = kerneltest::RandomFrame(s, 21);
    LevelAndGamma_cls level(nullptr, nullptr);
    double* v = level.GetPCData()->GetPInterpolated();
    v[0] = 0.1;
    v[1] = 0.8;
    v[4] = 2.0;
    unsigned char table[256];
    LevelGammaTable(table, level.GetValues());
    std::vector<unsigned char> expected(src.size());
    for (size_t i = 0; i < src.size(); ++i)
        expected[i] = table[src[i]];

    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        FilterThreads guard(threads);
        std::atomic<bool> stop{false}, seen{false};
        std::thread watch([&] {
            while (!stop)
                seen = seen || GbGLLockForMultithread;
        });
        std::vector<unsigned char> out(src.size(), 0);
        // A pass over the pool is short: the watcher may need many of them
        // to be scheduled while one runs.
        for (int k = 0; k < 20 || (threads > 1 && !seen && k < 20000); ++k)
            level.ProcessXYZData(out.data(), src.data(), dims);
        stop = true;
        watch.join();
        EXPECT_EQ(out, expected);
        EXPECT_EQ(seen.load(), threads > 1);
        EXPECT_FALSE(GbGLLockForMultithread);
    }
}

TEST(LevelAndGamma, BlockKeepsSmoothingAndValues)
{
    LevelAndGamma_cls level(nullptr, nullptr);
    level.GetPCData()->mCSmooth.mValue = true;
    const wxString block = level.SerializeConf();
    EXPECT_TRUE(block.StartsWith(wxT("--LevelAndGamma\n")));
    EXPECT_NE(block.Find(wxT("FilterLevelSmooth1")), wxNOT_FOUND);
    std::wstring text = block.ToStdWstring();
    std::wistringstream in(text.substr(text.find(L'\n') + 1));
    std::unique_ptr<LevelAndGammaData_cls> read(LevelAndGamma_cls::GetNewPReadDataBlock(nullptr, in));
    EXPECT_TRUE(read->mCSmooth.mValue);

    std::wistringstream without(L"FilterValid=1\n--END\n");
    std::unique_ptr<LevelAndGammaData_cls> plain(LevelAndGamma_cls::GetNewPReadDataBlock(nullptr, without));
    EXPECT_FALSE(plain->mCSmooth.mValue);
    // A stream that ends before its end line is read to its end, no further.
    std::wistringstream cut(L"FilterValid=0\nFilterLevelSmooth1\n");
    std::unique_ptr<LevelAndGammaData_cls> truncated(LevelAndGamma_cls::GetNewPReadDataBlock(nullptr, cut));
    EXPECT_FALSE(truncated->mCValid.mValue);
    EXPECT_TRUE(truncated->mCSmooth.mValue);
}

class LevelChain : public SlotsTest {};

// [L&G A, volume standing in for the isosurface, L&G B]: the mapping up to
// the middle item applies A only; without an item A then B.
TEST_F(LevelChain, TotalMappingStopsAtTheItem)
{
    FilterCtrl_cls* chain = Chain(0);
    LevelAndGammaData_cls a(chain, true);
    chain->AddToList(-1, new LevelAndGamma_cls(chain, &a));
    FilterBase_cls* middle = AddTest(chain, kFilterCrossSection);
    LevelAndGammaData_cls b(chain, true);
    chain->AddToList(-1, new LevelAndGamma_cls(chain, &b));
    auto* first = static_cast<LevelAndGamma_cls*>(chain->GetPItem(0));
    auto* last = static_cast<LevelAndGamma_cls*>(chain->GetPItem(2));
    first->GetPCData()->GetPInterpolated()[3] = 0.5; // out-high: halves
    last->GetPCData()->GetPInterpolated()[5] = 0.25; // offset: adds a quarter

    EXPECT_DOUBLE_EQ(chain->GetTotalLevelMapping(0.5, middle), 0.25);
    EXPECT_DOUBLE_EQ(chain->GetTotalLevelMapping(0.5, nullptr), 0.5);
    EXPECT_DOUBLE_EQ(chain->GetTotalLevelMapping(0.5, first), 0.5);
    last->GetPCData()->mCValid.mValue = false;
    EXPECT_DOUBLE_EQ(chain->GetTotalLevelMapping(0.5, nullptr), 0.25);
}
