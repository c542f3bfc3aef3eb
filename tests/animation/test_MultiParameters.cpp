// Parameter-set lists: undoable adds and removals that keep the time-line
// rows, and the "--MultiParameter:" block.
#include <sstream>

#include <wx/frame.h>

#include "AnimTestSupport.h"
#include "animation/clsMultiParameters.h"
#include "base/clsReadRefusals.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"

namespace {

class TestList : public MultiParameters_cls {
public:
    TestList(const std::wstring& key, const std::wstring& name, unsigned int dim, bool rows)
        : MultiParameters_cls(key, name, dim, rows)
    {
    }
    void ReadStrLinePropagate() override { ++mReadLines; }
    void AddItemPropagate() override { ++mAdds; }
    void RemoveItemPropagate() override { ++mRemoves; }
    int mReadLines = 0, mAdds = 0, mRemoves = 0;
};

class MultiParametersTest : public GuiTest {
protected:
    void SetUp() override
    {
        ResetAnimationGlobals();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "lists");
        mpGUI = new DF3SeqGUI_cls(mpFrame, nullptr);
        MultiParameters_cls::InitializeStaticMembers(mpGUI);
    }
    void TearDown() override
    {
        ResetAnimationGlobals();
        MultiParameters_cls::InitializeStaticMembers(nullptr);
        GuiTest::TearDown();
    }
    ParametersPanelList_cls& Rows() { return *mpGUI->mpCParametersPanelList; }
    // Names of the rows in the window's order.
    std::vector<wxString> RowNames()
    {
        std::vector<wxString> names;
        for (const auto& p : Rows().mVpCPanel)
            names.push_back(p->GetStrName());
        return names;
    }
    // Three hot spots whose first key value is 10, 20, 30.
    void FillHotSpots(TestList& list)
    {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(list.AddItem());
            Parameters_cls& item = list.mVCParameters[static_cast<size_t>(i)];
            item.mVCKeyFrame[0].mpValue[0] = 10.0 * (i + 1);
            AddKey(item, 0.5, KeyFrame_cls::INTERP_LINEAR, {1.0 * i, 0, 0, 1, 1});
        }
        GCUndoList.Clear();
    }

    wxFrame* mpFrame = nullptr;
    DF3SeqGUI_cls* mpGUI = nullptr;
};

std::vector<double> FirstValues(const MultiParameters_cls& list)
{
    std::vector<double> v;
    for (const Parameters_cls& item : list.mVCParameters)
        v.push_back(item.mVCKeyFrame.empty() ? -1.0 : item.mVCKeyFrame[0].mpValue[0]);
    return v;
}

} // namespace

TEST_F(MultiParametersTest, AddGivesTheInitialKeyAndARow)
{
    TestList list(L"HOTSPOT_NUM=", L"HSpot", 5, true);
    const double init[5] = {1, 2, 3, 0.5, 2};
    list.SetInitParam(init);
    EXPECT_EQ(list.GetPActiveItem(), nullptr);
    EXPECT_EQ(list.GetActiveItemKeyNum(), 0);

    ASSERT_TRUE(list.AddItem());
    // One past the last item until the caller clamps it.
    EXPECT_EQ(list.mActiveItem, 1);
    MultiParameters_cls::FuncHookItemNumberChanged(nullptr, &list);
    EXPECT_EQ(list.mActiveItem, 0);
    ASSERT_EQ(list.GetItemNum(), 1u);
    EXPECT_EQ(list.mCItemNum.mValue, 1);
    const Parameters_cls& item = list.mVCParameters[0];
    EXPECT_EQ(item.mStrName, "HSpot");
    ASSERT_EQ(item.GetKeyNumber(), 1u);
    EXPECT_EQ(std::vector<double>(item.mVCKeyFrame[0].mpValue, item.mVCKeyFrame[0].mpValue + 5),
              (std::vector<double>{1, 2, 3, 0.5, 2}));
    ASSERT_EQ(RowNames(), (std::vector<wxString>{"[HSpot]0"}));
    EXPECT_EQ(Rows().GetPPanel("[HSpot]0")->mpCParam, &list.mVCParameters[0]);
    EXPECT_EQ(list.mAdds, 1);

    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(list.GetItemNum(), 0u);
    EXPECT_TRUE(RowNames().empty());
    EXPECT_EQ(list.mActiveItem, 0);
}

TEST_F(MultiParametersTest, RemovingTheMiddleItemRepointsRowsAndUndoRestoresIt)
{
    TestList list(L"HOTSPOT_NUM=", L"HSpot", 5, true);
    FillHotSpots(list);
    const Parameters_cls* storage = list.mVCParameters.data();
    ParametersPanel_cls* row0 = Rows().GetPPanel("[HSpot]0");
    ASSERT_TRUE(Rows().GetPPanel("[HSpot]1")->IsShown());
    ParametersPanel_cls* row2 = Rows().GetPPanel("[HSpot]2");
    row2->Show(false); // state of the row of item 2
    const std::vector<std::string> keys1 = KeyLines(list.mVCParameters[1]);

    MsgBoxRecorder boxes;
    list.mActiveItem = 1;
    list.RemoveItem();
    EXPECT_EQ(boxes.count(), 0u); // the list itself never asks
    EXPECT_EQ(FirstValues(list), (std::vector<double>{10, 30}));
    EXPECT_EQ(list.mCItemNum.mValue, 2);
    EXPECT_EQ(RowNames().size(), 2u);
    // The rows are the same objects: [HSpot]1 is the former row of item 2.
    EXPECT_EQ(Rows().GetPPanel("[HSpot]0"), row0);
    EXPECT_EQ(Rows().GetPPanel("[HSpot]1"), row2);
    EXPECT_FALSE(row2->IsShown());
    EXPECT_EQ(row2->mpCParam, &list.mVCParameters[1]);
    EXPECT_EQ(Rows().GetPPanel("[HSpot]2"), nullptr);
    EXPECT_EQ(list.mRemoves, 1);

    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(FirstValues(list), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(KeyLines(list.mVCParameters[1]), keys1);
    EXPECT_EQ(Rows().GetPPanel("[HSpot]0"), row0);
    EXPECT_EQ(Rows().GetPPanel("[HSpot]2"), row2);
    EXPECT_FALSE(row2->IsShown());
    // The removed row comes back: one row a name, each on its own item,
    // shown as the item's row was before.
    ASSERT_NE(Rows().GetPPanel("[HSpot]1"), nullptr);
    EXPECT_TRUE(Rows().GetPPanel("[HSpot]1")->IsShown());
    EXPECT_EQ(RowNames().size(), 3u);
    for (unsigned int k = 0; k < 3; ++k)
        EXPECT_EQ(Rows().GetPPanel(list.GetRowName(k))->mpCParam, &list.mVCParameters[k]) << k;
    for (ParametersPanel_cls* row : Rows().mVpCPanel) {
        unsigned int k = 0;
        while (k < list.GetItemNum() && row->mpCParam != &list.mVCParameters[k])
            ++k;
        ASSERT_LT(k, list.GetItemNum()) << row->GetStrName() << " points at no item";
        EXPECT_EQ(row->GetStrName(), list.GetRowName(k));
    }

    RedoAll();
    EXPECT_EQ(FirstValues(list), (std::vector<double>{10, 30}));
    EXPECT_EQ(Rows().GetPPanel("[HSpot]1"), row2);
    EXPECT_EQ(list.mVCParameters.data(), storage);
}

TEST_F(MultiParametersTest, RemovingTheLastItemClampsTheActiveIndex)
{
    TestList list(L"HOTSPOT_NUM=", L"HSpot", 5, true);
    FillHotSpots(list);
    list.mActiveItem = 2;
    list.RemoveItem();
    EXPECT_EQ(list.mActiveItem, 1);
    list.RemoveItem();
    list.RemoveItem();
    EXPECT_EQ(list.GetItemNum(), 0u);
    EXPECT_EQ(list.mActiveItem, 0);
    const size_t steps = GCUndoList.GetCurrent();
    list.RemoveItem(); // empty: nothing recorded
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    UndoAll();
    EXPECT_EQ(FirstValues(list), (std::vector<double>{10, 20, 30}));
}

TEST_F(MultiParametersTest, InsertionInTheMiddleMovesLaterItemsAndRows)
{
    TestList list(L"HOTSPOT_NUM=", L"HSpot", 5, true);
    FillHotSpots(list);
    ParametersPanel_cls* row1 = Rows().GetPPanel("[HSpot]1");
    Parameters_cls extra(5, L"HSpot");
    AddKey(extra, 0.0, KeyFrame_cls::INTERP_LINEAR, {99, 0, 0, 0, 0});
    ASSERT_TRUE(list.AddItemProc(&extra, 1));
    EXPECT_EQ(FirstValues(list), (std::vector<double>{10, 99, 20, 30}));
    EXPECT_EQ(Rows().GetPPanel("[HSpot]2"), row1);
    EXPECT_EQ(row1->mpCParam, &list.mVCParameters[2]);
    EXPECT_EQ(Rows().GetPPanel("[HSpot]1")->mpCParam, &list.mVCParameters[1]);
    EXPECT_FALSE(list.AddItemProc(&extra, 9)); // past the end
    EXPECT_EQ(list.GetItemNum(), 4u);
}

TEST_F(MultiParametersTest, TheStorageNeverMovesAndA65thItemIsRefused)
{
    TestList list(L"HOTSPOT_NUM=", L"HSpot", 5, true);
    ASSERT_TRUE(list.AddItem());
    const Parameters_cls* first = &list.mVCParameters[0];
    for (unsigned int i = 1; i < MultiParameters_cls::kMaxItem; ++i)
        ASSERT_TRUE(list.AddItem());
    EXPECT_EQ(&list.mVCParameters[0], first);
    const size_t steps = GCUndoList.GetCurrent();
    EXPECT_FALSE(list.AddItem());
    EXPECT_FALSE(list.AddItemProc(nullptr, 0));
    EXPECT_EQ(list.GetItemNum(), MultiParameters_cls::kMaxItem);
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    EXPECT_EQ(RowNames().size(), 64u);
    EXPECT_EQ(&list.mVCParameters[0], first);
}

TEST_F(MultiParametersTest, BlockRoundTrip)
{
    TestList list(L"HOTSPOT_NUM=", L"HSpot", 5, true);
    FillHotSpots(list);
    list.mVCParameters[2].mCShow.mValue = false;
    const wxString text = list.Serialize();
    EXPECT_TRUE(text.StartsWith("--MultiParameter:HSpot\nHOTSPOT_NUM=3\nParameter_HSpot\n")) << text;

    // Read into the same list (which clears first) and into another one.
    for (TestList* target : {&list, new TestList(L"HOTSPOT_NUM=", L"HSpot", 5, false)}) {
        std::wistringstream in(text.ToStdWstring() + L"AFTER=1\n");
        std::wstring line;
        std::getline(in, line);
        target->mReadLines = 0;
        target->ReadStrLine(in, line);
        EXPECT_EQ(target->mReadLines, 1);
        EXPECT_EQ(target->Serialize(), text);
        std::getline(in, line);
        EXPECT_EQ(line, L"AFTER=1"); // the block ends after its last item
        if (target != &list)
            delete target;
    }
    // The rows follow the items; the hidden item's row is hidden, and no row
    // is left active.
    EXPECT_EQ(RowNames(), (std::vector<wxString>{"[HSpot]0", "[HSpot]1", "[HSpot]2"}));
    EXPECT_FALSE(Rows().GetPPanel("[HSpot]2")->IsShown());
    EXPECT_TRUE(Rows().GetPPanel("[HSpot]1")->IsShown());
    for (const auto& row : Rows().mVpCPanel)
        EXPECT_FALSE(row->IsActive());
}

TEST_F(MultiParametersTest, ReadingChecksTheNameAndTheCount)
{
    TestList hot(L"HOTSPOT_NUM=", L"HSpot", 5, true);
    TestList colors(L"CUSTOMCOLOR_NUM=", L"Color", 4, false);
    FillHotSpots(hot);
    auto read = [](MultiParameters_cls& list, const std::wstring& text) {
        std::wistringstream in(text);
        std::wstring line;
        std::getline(in, line);
        list.ReadStrLine(in, line);
        line.clear();
        std::getline(in, line);
        return line; // the line after the block
    };

    // Another list's block, and a count line without the key: no change.
    Rows().Activate("[HSpot]1");
    EXPECT_EQ(read(hot, L"--MultiParameter:Color\nCUSTOMCOLOR_NUM=0\nNEXT\n"), L"CUSTOMCOLOR_NUM=0");
    EXPECT_EQ(hot.GetItemNum(), 3u);
    EXPECT_TRUE(Rows().IsActive("[HSpot]1"));
    // The line that is not the count is no longer taken for it: it is left
    // for the reader it belongs to (the header is listed in an open's box).
    EXPECT_EQ(read(hot, L"--MultiParameter:HSpot\nSOMETHING=0\nNEXT\n"), L"SOMETHING=0");
    EXPECT_EQ(hot.GetItemNum(), 3u);
    EXPECT_EQ(hot.mCItemNum.mValue, 3);
    EXPECT_FALSE(Rows().IsActive("[HSpot]1")); // rows are deactivated all the same

    // A list without rows never touches a row, but reading its block
    // deactivates them.
    colors.AddItemProc(nullptr, 0);
    EXPECT_EQ(RowNames().size(), 3u);
    Rows().Activate("[HSpot]0");
    read(colors, L"--MultiParameter:Color\nCUSTOMCOLOR_NUM=1\nParameter_Color\ndimension 4\nitemnum 0\n");
    EXPECT_EQ(colors.GetItemNum(), 1u);
    EXPECT_EQ(RowNames().size(), 3u);
    EXPECT_FALSE(Rows().IsActive("[HSpot]0"));
    EXPECT_EQ(hot.GetItemNum(), 3u);

    // Count 0 and negative counts empty the list.
    EXPECT_EQ(read(hot, L"--MultiParameter:HSpot\nHOTSPOT_NUM=0\nNEXT\n"), L"NEXT");
    EXPECT_EQ(hot.GetItemNum(), 0u);
    EXPECT_TRUE(RowNames().empty());
    FillHotSpots(hot);
    EXPECT_EQ(read(hot, L"--MultiParameter:HSpot\nHOTSPOT_NUM=-5\nNEXT\n"), L"NEXT");
    EXPECT_EQ(hot.GetItemNum(), 0u);
    EXPECT_EQ(hot.mCItemNum.mValue, 0);

    // A count past the end of the text reads what is there.
    EXPECT_EQ(read(hot, L"--MultiParameter:HSpot\nHOTSPOT_NUM=5\nParameter_HSpot\nitemnum 0\n"),
              L"");
    EXPECT_EQ(hot.GetItemNum(), 1u);
}

TEST_F(MultiParametersTest, MoreThan64ItemsInABlockAreReadAndDropped)
{
    TestList source(L"HOTSPOT_NUM=", L"HSpot", 5, false);
    for (unsigned int i = 0; i < MultiParameters_cls::kMaxItem; ++i)
        source.AddItemProc(nullptr, i);
    wxString body;
    for (Parameters_cls& item : source.mVCParameters)
        body += item.Serialize();
    // Six more blocks than there is room for.
    for (int i = 0; i < 6; ++i)
        body += source.mVCParameters[0].Serialize();
    const std::wstring text = L"--MultiParameter:HSpot\nHOTSPOT_NUM=70\n" + body.ToStdWstring() + L"NEXT\n";

    TestList list(L"HOTSPOT_NUM=", L"HSpot", 5, true);
    std::wistringstream in(text);
    ReadRefusals_cls::Begin(in);
    std::wstring line;
    std::getline(in, line);
    list.ReadStrLine(in, line);
    EXPECT_EQ(list.GetItemNum(), 64u);
    EXPECT_EQ(list.mCItemNum.mValue, 64);
    EXPECT_EQ(RowNames().size(), 64u);
    std::getline(in, line);
    EXPECT_EQ(line, L"NEXT");
    // The six dropped are not dropped without a word: the count line is
    // listed in the open's box.
    const std::vector<wxString> listed = ReadRefusals_cls::End();
    std::vector<wxString> counts;
    for (const wxString& entry : listed)
        if (entry.Contains("HOTSPOT_NUM"))
            counts.push_back(entry);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0], "line 2: HOTSPOT_NUM=70 (only the first 64 items are read)");
}

TEST(MultiParametersBase, UnreadListReportsAnInternalError)
{
    class Plain : public MultiParameters_cls {
    public:
        Plain() : MultiParameters_cls(L"N=", L"X", 3, false) {}
        void AddItemPropagate() override {}
        void RemoveItemPropagate() override {}
    } plain;
    MsgBoxRecorder boxes;
    std::wistringstream in(L"");
    plain.ReadStrLine(in, L"unrelated");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "!!");
    EXPECT_EQ(boxes.last().message, "!!");
}
