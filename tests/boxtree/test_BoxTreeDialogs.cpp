// The "Tree Configure" and "Hot Spot Configure" dialogs on screen: the
// items each tree type and alias use show, refused nest scales, adding and
// removing hot spots with the buttons, the field labels, and the hot-spot
// block of projects.
#include <sstream>

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "animation/AnimTestSupport.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "base/clsUndoManager.h"
#include "boxtree/clsHotSpots.h"
#include "boxtree/clsTreeBoxRule.h"
#include "boxtree/clsTreeBoxRuleGUI.h"
#include "harness/GtkRoom.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "timeline/clsDF3SeqGUI.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

// Clicks the middle of a button with the real pointer and returns once the
// button has reported its click and what that queued has been handled.
void ClickOn(wxWindow* w)
{
    // A fatal assertion in this helper ends only the helper; the calling test goes on, so a failed
    // click shows up again in what the test checks next.
    ASSERT_NE(w, nullptr);
    // GTK has placed the button where the toolkit says it is.
    ASSERT_TRUE(WaitFor([w] {
        // The window must be mapped and have the same size in GTK as in wx before its middle is
        // worked out. With a stale layout the pointer would be sent to a place where the button is
        // not.
        GtkRoom room;
        return GtkRoomOf(w, &room) && room.mapped && room.width == w->GetSize().x && room.height == w->GetSize().y;
    }, 10000));
    int clicks = 0;
    auto count = [&clicks](wxCommandEvent& event) {
        // Counting alone would swallow the click. Skip passes it on, so the dialog's own handler
        // still does its work.
        ++clicks;
        event.Skip();
    };
    w->Bind(wxEVT_BUTTON, count);
    wxUIActionSimulator sim;
    const wxPoint middle = w->ClientToScreen(wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2));
    sim.MouseMove(middle);
    // The move reaches the display server on its own time. Clicking before the pointer has arrived
    // would press whatever lies under the old position.
    EXPECT_TRUE(WaitFor([middle] { return wxGetMousePosition() == middle; }, 10000));
    sim.MouseClick();
    EXPECT_TRUE(WaitFor([&clicks] { return clicks > 0; }, 10000)) << "the button never reported the click";
    // The handler holds a reference to the local counter, so it has to be taken off before this
    // function returns. Unbind finds it by the same functor object that was bound, which is why
    // the lambda has a name.
    w->Unbind(wxEVT_BUTTON, count);
    EXPECT_TRUE(WaitForQueuedEvents());
}

void Choose(MultiNumericalInputsPanel_cls* form, int index, int entry)
{
    auto* combo = dynamic_cast<wxComboBox*>(form->GetPCwxWindow(index));
    ASSERT_NE(combo, nullptr);
    // SetSelection changes the entry without sending an event. The combo event is therefore built
    // by hand and run through the control's handler, as if the user had picked the entry.
    combo->SetSelection(entry);
    wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
    chosen.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_TRUE(WaitForQueuedEvents());
}

class TreeDialog : public GuiTest {
protected:
    void SetUp() override
    {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(300, 200));
        mpFrame->Show();
        mpRules = new TreeBoxRule_cls(mpFrame);
        // The window is opened before its pointer is taken, and the test goes no further without
        // it: the helpers below reach the rows through mpGUI.
        mpRules->OpenWindow(mpFrame);
        mpGUI = mpRules->mpCGUI;
        ASSERT_NE(mpGUI, nullptr);
        mpGUI->Move(0, 0);
        ASSERT_TRUE(WaitFor([this] { return mpGUI->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        delete mpRules;
        GuiTest::TearDown();
    }
    // IsShown is the control's own flag, so the answer does not depend on whether the windows
    // around it are visible.
    bool ShownA(int index) { return mpGUI->mpCMNumRuleA->Item(index).GetPCtrlWindow()->IsShown(); }
    bool ShownB(int index)
    {
        // An item of type 60 is judged by the control of the item after it, so index + 1 has to be
        // a valid item for such a row.
        GeneralPointer_cls& item = mpGUI->mpCMNumRuleB->Item(index);
        // A row is shown with its first member.
        if (item.mType == 60)
            return mpGUI->mpCMNumRuleB->Item(index + 1).GetPCtrlWindow()->IsShown();
        return item.GetPCtrlWindow()->IsShown();
    }

    wxFrame* mpFrame = nullptr;
    TreeBoxRule_cls* mpRules = nullptr;
    TreeBoxRuleGUI_cls* mpGUI = nullptr;
};

} // namespace

TEST_F(TreeDialog, TreeTypeSwapsTheOctreeAndNestedItems)
{
    EXPECT_EQ(mpGUI->GetTitle(), "Tree Configure");
    // Nothing has been chosen yet, so these five checks fix the starting state: octree items
    // shown, nested ones hidden.
    EXPECT_TRUE(ShownB(mpGUI->mFocusIndex));
    EXPECT_TRUE(ShownB(mpGUI->mCritRow));
    EXPECT_FALSE(ShownB(mpGUI->mNestScaleIndex));
    EXPECT_FALSE(ShownB(mpGUI->mNestOffsetRow));
    EXPECT_FALSE(ShownB(mpGUI->mRoundRow));

    // Entry 1 of the type list is the nested grid. The choice has to reach both the rule, which
    // then reports type 1, and the rows, where the two groups change places.
    Choose(TreeBoxRuleGUI_cls::mpCMNumRuleB, mpGUI->mTypeIndex, 1);
    EXPECT_EQ(mpRules->GetTreeType(), 1u);
    EXPECT_FALSE(ShownB(mpGUI->mFocusIndex));
    EXPECT_FALSE(ShownB(mpGUI->mCritRow));
    EXPECT_TRUE(ShownB(mpGUI->mNestScaleIndex));
    EXPECT_TRUE(ShownB(mpGUI->mNestOffsetRow));
    EXPECT_TRUE(ShownB(mpGUI->mRoundRow));

    // Going back to entry 0 shows that the swap works in both directions and not just on the first
    // change.
    Choose(TreeBoxRuleGUI_cls::mpCMNumRuleB, mpGUI->mTypeIndex, 0);
    EXPECT_TRUE(ShownB(mpGUI->mFocusIndex));
    EXPECT_FALSE(ShownB(mpGUI->mNestScaleIndex));
}

TEST_F(TreeDialog, AliasRowsOnlyForTheAliasFile)
{
    wxWindow* alias = mpGUI->mpCMNumRuleA->GetPCwxWindow(mpGUI->mAliasIndex);
    ASSERT_NE(alias, nullptr);
    ASSERT_NE(alias->GetToolTip(), nullptr);
    EXPECT_EQ(alias->GetToolTip()->GetTip(), "Use other files in rendering then previewing,\nusing following rule.");
    // The four rows are checked hidden first, so that seeing them after the choice proves the
    // choice showed them.
    for (int i : {mpGUI->mFromIndex, mpGUI->mToIndex, mpGUI->mPathIndex, mpGUI->mConvertedIndex})
        EXPECT_FALSE(ShownA(i));
    Choose(mpGUI->mpCMNumRuleA, mpGUI->mAliasIndex, 1);
    EXPECT_TRUE(mpRules->IsUseAlias());
    for (int i : {mpGUI->mFromIndex, mpGUI->mToIndex, mpGUI->mPathIndex, mpGUI->mConvertedIndex})
        EXPECT_TRUE(ShownA(i));
    auto* path = dynamic_cast<wxTextCtrl*>(mpGUI->mpCMNumRuleA->GetPCwxWindow(mpGUI->mPathIndex));
    ASSERT_NE(path, nullptr);
    // The path row is a text control that can be read but not typed into.
    EXPECT_FALSE(path->IsEditable());
}

TEST_F(TreeDialog, ANestScaleOfZeroIsRefused)
{
    // The nest scale row is hidden for an octree, so the nested type is chosen before the field is
    // used.
    Choose(TreeBoxRuleGUI_cls::mpCMNumRuleB, mpGUI->mTypeIndex, 1);
    auto* field = dynamic_cast<wxTextCtrl*>(mpGUI->mpCMNumRuleB->GetPCwxWindow(mpGUI->mNestScaleIndex));
    ASSERT_NE(field, nullptr);
    // Sets the text and then presses the assign button for real. ClickOn returns after the queued
    // events are handled, so the rule can be read straight away.
    auto assign = [&](const char* text) {
        field->SetValue(text);
        ClickOn(reinterpret_cast<wxWindow*>(mpGUI->mpCMNumRuleB->mpCButtonAssign));
    };
    // A valid value goes in first and gives the refusals something to be measured against. After 0
    // and after -2 the rule still holds 0.25, so a refused entry neither reaches the rule nor
    // resets it.
    assign("0.25");
    EXPECT_FLOAT_EQ(mpRules->mCNestScale.mValue, 0.25f);
    assign("0");
    EXPECT_FLOAT_EQ(mpRules->mCNestScale.mValue, 0.25f);
    assign("-2");
    EXPECT_FLOAT_EQ(mpRules->mCNestScale.mValue, 0.25f);
}

namespace {

class HotSpotDialog : public GuiTest {
protected:
    void SetUp() override
    {
        // The animation state is global, so it is reset before each test and again in TearDown;
        // otherwise keys or frames of one test could leak into the next.
        ResetAnimationGlobals();
        Parameters_cls::SetFrameNumber(100, 1);
        mpMain = new FrameMain_cls();
        mpSlots = new DF3SeqCtrl_cls(mpMain, &mClock);
        // The sequence window is built before the static members of the parameters are pointed at
        // it, and both are in place before the hot spots are created.
        mpSlots->mpCDF3SeqGUI = new DF3SeqGUI_cls(mpMain, &mClock);
        mpMain->mpCDF3SeqCtrl = mpSlots;
        MultiParameters_cls::InitializeStaticMembers(mpSlots->mpCDF3SeqGUI);
        mpSpots = new HotSpots_cls();
        // SetParent is enough for GetPGUI to give a window; OpenWindow is needed only to bring it
        // on screen. The button test relies on this for a second set that it does not open.
        mpSpots->SetParent(mpMain);
        ASSERT_NE(mpSpots->GetPGUI(), nullptr);
        mpSpots->OpenWindow(mpMain);
        mpSpots->GetPGUI()->Move(0, 0);
        ASSERT_TRUE(WaitFor([this] { return mpSpots->GetPGUI()->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        // The undo list is emptied while the hot spots still exist, so no entry outlives them.
        GCUndoList.Clear();
        delete mpSpots;
        // The static pointer to the sequence window and the main frame's pointer to the slots are
        // cleared before the slots are deleted, so neither is left dangling.
        MultiParameters_cls::InitializeStaticMembers(nullptr);
        mpMain->mpCDF3SeqCtrl = nullptr;
        delete mpSlots;
        ResetAnimationGlobals();
        GuiTest::TearDown();
    }
    HotSpotGUI_cls& Dlg() { return *mpSpots->GetPGUI(); }
    wxWindow* Button(int index) { return Dlg().mpCMNumMain->Item(index).mpCtrl; }
    // Gathers the labels of the five value fields from the items themselves, in field order.
    std::vector<wxString> Labels()
    {
        std::vector<wxString> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(Dlg().mpCMNumParam->Item(i).mLabel);
        return out;
    }

    TimeCtrl_cls mClock;
    FrameMain_cls* mpMain = nullptr;
    DF3SeqCtrl_cls* mpSlots = nullptr;
    HotSpots_cls* mpSpots = nullptr;
};

} // namespace

TEST_F(HotSpotDialog, AddAndRemoveAPointWithTheButtons)
{
    EXPECT_EQ(Dlg().GetTitle(), "Hot Spot Configure");
    // With no point to edit, every field is labelled with a dash.
    const std::vector<wxString> none(5, "-");
    EXPECT_EQ(Labels(), none);

    ClickOn(Button(Dlg().mAddButtonIndex));
    ASSERT_TRUE(WaitFor([&] { return Dlg().GetItemNum() == 1; }, 10000));
    EXPECT_EQ(Labels(), (std::vector<wxString>{"x", "y", "z", "scale", "strength"}));
    // GetSnapshot gives what Snapshot last stored, so a new snapshot is taken after each change
    // before it is read. A new point sits at the origin with scale 0.25 and strength 2.
    mpSpots->Snapshot();
    ASSERT_EQ(mpSpots->GetSnapshot().size(), 1u);
    EXPECT_EQ(mpSpots->GetSnapshot()[0], (HotSpotValue_cls{0, 0, 0, 0.25, 2}));
    // The field shows the point's value.
    auto* scale = dynamic_cast<wxTextCtrl*>(Dlg().mpCMNumParam->GetPCwxWindow(3));
    ASSERT_NE(scale, nullptr);
    // The text is compared as a number, so 0.25 and 0.250 would both pass.
    EXPECT_DOUBLE_EQ(std::stod(scale->GetValue().ToStdString()), 0.25);

    // The block of projects, read into another set.
    const wxString block = Dlg().Serialize();
    EXPECT_NE(block.Find("HOTSPOT_NUM=1"), wxNOT_FOUND);
    HotSpots_cls other;
    other.SetParent(mpMain);
    std::wistringstream in(block.ToStdWstring());
    std::wstring line;
    // The reader gets the stream along with the current line, and it is offered every line of the
    // block in turn.
    while (std::getline(in, line))
        other.GetPGUI()->ReadStrLine(in, line);
    EXPECT_EQ(other.GetPGUI()->GetItemNum(), 1u);
    // The values at time 0 are brought up to date before the snapshot is taken of the points just
    // read.
    other.GetPGUI()->UpdateInterpolatedValues(0.0);
    other.Snapshot();
    ASSERT_EQ(other.GetSnapshot().size(), 1u);
    EXPECT_EQ(other.GetSnapshot()[0], (HotSpotValue_cls{0, 0, 0, 0.25, 2}));

    // The recorder stands ready with a yes before the click, since removing a point asks first.
    // The count of 1 shows that the question was asked exactly once.
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    ClickOn(Button(Dlg().mRemoveButtonIndex));
    ASSERT_TRUE(WaitFor([&] { return Dlg().GetItemNum() == 0; }, 10000));
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(Labels(), none);
    mpSpots->Snapshot();
    EXPECT_TRUE(mpSpots->GetSnapshot().empty());
}
