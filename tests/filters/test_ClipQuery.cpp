// The clip box and the chain's clip query: narrowing in chain order, the
// targets, clipping cross-sections, the drift shift and the exclusion.
#include <gtest/gtest.h>

#include <sstream>

#include "animation/clsParameters.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsClipping.h"
#include "objects/clsPovCrossSection.h"
#include "FilterTestSupport.h"

using namespace filtertest;

namespace {

class ClipQuery : public SlotsTest {
protected:
    void TearDown() override
    {
        for (double& t : DrawingBlock_cls::msTranslate)
            t = 0.0;
        FilterClipping_cls::msCConfClippingFollowTracking.mValue = true;
        SlotsTest::TearDown();
    }
    FilterClipping_cls* AddClip(double x0, double x1, const wxString& target = wxT("Volume"), bool valid = true)
    {
        FilterCtrl_cls* chain = Chain(0);
        FilterClippingData_cls data(chain, true);
        data.mCValid.mValue = valid;
        data.mCTargetStr.mStrValue = target;
        auto* item = static_cast<FilterClipping_cls*>(chain->GetPItem(data.MakeFilterInstanceAndAddToList(-1, chain)));
        double* v = item->GetPCData()->GetPInterpolated();
        v[0] = x0;
        v[3] = x1;
        return item;
    }
    PovCrossSection_cls* AddSection(unsigned axis, int mode, double plane)
    {
        FilterCtrl_cls* chain = Chain(0);
        PovCrossSectionData_cls data(chain, true);
        data.mCAxis.mValue = axis;
        data.mCClipping.mValue = static_cast<unsigned>(mode);
        auto* item = static_cast<PovCrossSection_cls*>(chain->GetPItem(data.MakeFilterInstanceAndAddToList(-1, chain)));
        // The plane is the layer over the data size along the axis.
        item->SetDataSizes(100, 100, 100);
        item->GetPCData()->GetPInterpolated()[PovCrossSectionData_cls::kLayerValue] = plane * 100.0;
        return item;
    }
    // The query from the whole box.
    bool Ask(const wxString& target, bool follow = false, const wxString& exclusion = wxString(),
             bool* stopped = nullptr)
    {
        for (int a = 0; a < 3; ++a) {
            min[a] = 0.0;
            max[a] = 1.0;
        }
        minList.clear();
        maxList.clear();
        sel.clear();
        frame.clear();
        return Chain(0)->GetClippingInformation(target, min, max, &minList, &maxList, &sel, &frame, follow, exclusion,
                                                stopped);
    }
    double min[3], max[3];
    FilterCtrl_cls::ClipList minList, maxList;
    std::vector<bool> sel, frame;
};

} // namespace

TEST_F(ClipQuery, NewClipBoxClipsNothingAndStatusTextsAreExact)
{
    FilterClipping_cls* clip = AddClip(0.0, 1.0);
    EXPECT_EQ(clip->GetFilterStatusStr(), wxT("Clipping::10:0:0:1:1:1::"));
    EXPECT_EQ(clip->GetClipTargetLabel(), wxT("Volume"));
    EXPECT_TRUE(Ask(wxT("Volume")));
    EXPECT_EQ(min[0], 0.0);
    EXPECT_EQ(max[2], 1.0);
    clip->GetPCData()->mCValid.mValue = false;
    EXPECT_EQ(clip->GetFilterStatusStr(), wxT("Clipping::0::"));
    EXPECT_FALSE(Ask(wxT("Volume")));
}

TEST_F(ClipQuery, TableOfCases)
{
    // Two boxes act one after the other; both steps are listed.
    AddClip(0.2, 0.8);
    AddClip(0.2, 0.8);
    ASSERT_TRUE(Ask(wxT("Volume")));
    ASSERT_EQ(minList.size(), 2u);
    EXPECT_DOUBLE_EQ(minList[0][0], 0.2);
    EXPECT_DOUBLE_EQ(maxList[0][0], 0.8);
    EXPECT_DOUBLE_EQ(minList[1][0], 0.32);
    EXPECT_DOUBLE_EQ(min[0], 0.32);
    EXPECT_DOUBLE_EQ(max[0], 0.68);
    EXPECT_EQ(sel, (std::vector<bool>{false, false}));
    EXPECT_EQ(frame, (std::vector<bool>{true, true}));
    Chain(0)->ClearFilter();

    // A clipping cross-section on z at 0.5 keeps what lies below it.
    AddSection(2, 1, 0.5);
    ASSERT_TRUE(Ask(wxT("anything")));
    EXPECT_DOUBLE_EQ(max[2], 0.499);
    EXPECT_DOUBLE_EQ(max[0], 0.9999);
    EXPECT_DOUBLE_EQ(max[1], 0.9999);
    for (double m : min)
        EXPECT_GE(m, 1e-4);
    Chain(0)->ClearFilter();
    AddSection(0, 2, 0.25);
    ASSERT_TRUE(Ask(wxT("Volume")));
    EXPECT_DOUBLE_EQ(min[0], 0.251);
    EXPECT_DOUBLE_EQ(min[1], 1e-4);
    EXPECT_DOUBLE_EQ(max[1], 0.9999);
    Chain(0)->ClearFilter();

    // Follow on with the switch off: limits off the full range move
    // against the drift, then all six are clamped.
    FilterClipping_cls::msCConfClippingFollowTracking.mValue = false;
    DrawingBlock_cls::msTranslate[0] = 0.1;
    FilterClipping_cls* clip = AddClip(0.2, 0.8);
    ASSERT_TRUE(Ask(wxT("Volume"), true));
    EXPECT_DOUBLE_EQ(min[0], 0.1);
    EXPECT_DOUBLE_EQ(max[0], 0.7);
    EXPECT_DOUBLE_EQ(minList[0][0], 0.1);
    EXPECT_DOUBLE_EQ(maxList[0][0], 0.7);
    DrawingBlock_cls::msTranslate[0] = 0.3;
    clip->GetPCData()->GetPInterpolated()[3] = 1.0;
    ASSERT_TRUE(Ask(wxT("Volume"), true));
    EXPECT_DOUBLE_EQ(min[0], 0.0);
    EXPECT_DOUBLE_EQ(max[0], 1.0);
    // The same without follow, or with the switch on: no shift.
    ASSERT_TRUE(Ask(wxT("Volume"), false));
    EXPECT_DOUBLE_EQ(min[0], 0.2);
    FilterClipping_cls::msCConfClippingFollowTracking.mValue = true;
    ASSERT_TRUE(Ask(wxT("Volume"), true));
    EXPECT_DOUBLE_EQ(min[0], 0.2);
    Chain(0)->ClearFilter();

    // No clip item: false, and 0 and 1 stay even when shifted.
    FilterClipping_cls::msCConfClippingFollowTracking.mValue = false;
    EXPECT_FALSE(Ask(wxT("Volume"), true));
    EXPECT_EQ(min[0], 0.0);
    EXPECT_EQ(max[0], 1.0);
    EXPECT_TRUE(minList.empty());
}

TEST_F(ClipQuery, TargetsAndExclusion)
{
    FilterClipping_cls* onVolume = AddClip(0.5, 1.0);
    AddClip(0.0, 0.5, wxT("Isosurface00"));
    AddClip(0.5, 1.0, wxT("All"));
    FilterClipping_cls* off = AddClip(0.0, 0.1, wxT("All"), false);

    ASSERT_TRUE(Ask(wxT("Volume")));
    EXPECT_EQ(minList.size(), 2u);
    EXPECT_DOUBLE_EQ(min[0], 0.75);
    ASSERT_TRUE(Ask(wxT("Isosurface00")));
    EXPECT_DOUBLE_EQ(min[0], 0.25);
    EXPECT_DOUBLE_EQ(max[0], 0.5);
    ASSERT_TRUE(Ask(wxT("_FILTER_ALLINFO")));
    EXPECT_EQ(minList.size(), 3u);

    // A disabled item stops the walk by its tag; what came before stays.
    bool stopped = false;
    EXPECT_FALSE(Ask(wxT("Volume"), false, off->GetTag(), &stopped));
    EXPECT_TRUE(stopped);
    EXPECT_DOUBLE_EQ(min[0], 0.75);
    stopped = false;
    EXPECT_FALSE(Ask(wxT("Volume"), false, onVolume->GetTag(), &stopped));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(min[0], 0.0);
}

TEST_F(ClipQuery, ItemsAskWithTheirNameAndTheBlockKeepsTheTarget)
{
    FilterBase_cls* probe = AddTest(Chain(0), kFilterCenterOfMass);
    AddClip(0.0, 0.5, probe->GetName());
    double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
    probe->GetClippingInformation(min, max, wxString());
    EXPECT_DOUBLE_EQ(max[0], 0.5);
    EXPECT_FALSE(probe->IsClippingEmpty());

    FilterClipping_cls* clip = AddClip(0.3, 0.2, wxT("All"));
    EXPECT_TRUE(probe->IsClippingEmpty());
    clip->GetPParamActive()->SetKeyIfChanged(0.0, true);
    const wxString block = clip->SerializeConf();
    EXPECT_TRUE(block.StartsWith(wxT("--ClipBox\nFilterValid=1\nClippingTargetStr=All\n")));
    EXPECT_NE(block.Find(wxT("Parameter_ClippingBox")), wxNOT_FOUND);
    EXPECT_EQ(block.Find(wxT("FilterName=")), wxNOT_FOUND);

    std::wstring text = block.ToStdWstring();
    std::wistringstream in(text.substr(text.find(L'\n') + 1));
    std::unique_ptr<FilterClippingData_cls> read(FilterClipping_cls::GetNewPReadDataBlock(Chain(1), in));
    EXPECT_EQ(read->mCTargetStr.mStrValue, wxT("All"));
    ASSERT_NE(read->GetPParamActive(), nullptr);
    EXPECT_DOUBLE_EQ(read->GetPParamActive()->GetPInterpolatedValue(0.0)[0], 0.3);
}

// The density box's clip rows come from one pass of the query: a box
// 0.2 .. 0.8 gives 0.2 .. 0.8, not a region narrowed four times.
TEST_F(ClipQuery, DensityBoxTableClipsOnce)
{
    AddClip(0.2, 0.8);
    FilterClipping_cls::msCConfClippingFollowTracking.mValue = false;
    DrawingBlock_cls::msTranslate[0] = 0.05;
    double table[3][4];
    Chain(0)->GetDensityBoxTable(table);
    EXPECT_DOUBLE_EQ(table[1][0], 0.15);
    EXPECT_DOUBLE_EQ(table[2][0], 0.75);
    EXPECT_DOUBLE_EQ(table[1][1], 0.0);
    EXPECT_DOUBLE_EQ(table[2][2], 1.0);
    // No data loaded: every axis is empty.
    EXPECT_DOUBLE_EQ(table[0][0], 1.0);
}
