// The rows of the time-line window: fixed rows, the show-item choice,
// scrolling, multi-row selection, the header's key buttons, the key menu.
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>

#include "TimeLineFixture.h"
#include "harness/QueuedEvents.h"
#include "widgets/clsBitmapPanel.h"

namespace {
// Exercises the rows of the time-line window by clicking at screen positions, sending hand-made
// wheel, menu and combo events, and calling the row list directly. A test builds the window with
// MakeTimeLine, adds rows with AddRow, which links a parameter holding keys at the given frames,
// and calls ShowAll before it clicks or scrolls. Results are read back from the panels, their
// parameters, the clock and the undo list. A test that sets the clock's frame itself calls
// UpdateDF3SeqGUI before clicking. Where one undo step matters, GCUndoList is cleared just before
// the action.
class Rows : public TimeLineTest {};

// Copies the entries in display order, so one comparison checks the texts, their order and that
// nothing else is listed.
std::vector<wxString> Choices(wxComboBox* box)
{
    std::vector<wxString> items;
    for (unsigned int i = 0; i < box->GetCount(); ++i)
        items.push_back(box->GetString(i));
    return items;
}
} // namespace

TEST_F(Rows, TheFixedRowsStartHiddenAndTheChoiceListsOnlySelectableOnes)
{
    // Set before the window is built, so the false found further down shows that building it
    // cleared the flag, not that it was off from the start.
    mClock.mCTimeRemap.mCShow.mValue = true;
    MakeTimeLine(true);
    ParametersPanelList_cls* list = mpGUI->mpCParametersPanelList;
    // An assertion that stops the test, since the loop below indexes eight panels.
    ASSERT_EQ(list->GetCount(), 8u);
    for (unsigned int i = 0; i < 8; ++i) {
        EXPECT_EQ(list->GetStrTag(i), DF3SeqGUI_cls::kFixedRows[i]);
        EXPECT_FALSE(list->GetPPanel(i)->IsShown()) << list->GetStrTag(i);
    }
    // Compares addresses: the row must work on the clock's own remap parameter, not on a copy.
    EXPECT_EQ(list->GetPPanel("[Time Remap]")->mpCParam, &mClock.mCTimeRemap);
    EXPECT_FALSE(mClock.mCTimeRemap.mCShow.mValue);
    EXPECT_EQ(list->GetPPanel("[Alpha]")->mpCParam, &mpSlots->mCBaseAlpha);
    ShowAll();

    // The remap is not selectable while it is off, rows without a parameter
    // are never offered: the slots' alpha is the one hidden row listed.
    mpGUI->UpdateItemsVisivility();
    EXPECT_EQ(Choices(mpGUI->mpCComboBoxVis), std::vector<wxString>{"[Alpha]"});
    mpGUI->ShowItem("[Alpha]", true);
    EXPECT_TRUE(list->GetPPanel("[Alpha]")->IsShown());
    // Showing the last row on offer leaves nothing to list, so the placeholder "Panel" stands in
    // its place. ShowItem refreshed the choice itself; no UpdateItemsVisivility was needed.
    EXPECT_EQ(Choices(mpGUI->mpCComboBoxVis), std::vector<wxString>{"Panel"});
    // A selectable hidden row is offered; choosing it shows it.
    mClock.mCTimeRemap.mCSelectable.mValue = true;
    ParametersPanel_cls* glow = AddRow("Glow", {10});
    // Hides the panel directly, so the choice is brought up to date by the explicit call that
    // follows.
    glow->Show(false);
    mpGUI->UpdateItemsVisivility();
    EXPECT_EQ(Choices(mpGUI->mpCComboBoxVis), (std::vector<wxString>{"[Time Remap]", "Glow"}));
    // SetSelection sends no event in wxWidgets, hence the hand-made wxEVT_COMBOBOX below. Index 1
    // is "Glow", after "[Time Remap]" at 0.
    mpGUI->mpCComboBoxVis->SetSelection(1);
    wxCommandEvent chosen(wxEVT_COMBOBOX, mpGUI->mpCComboBoxVis->GetId());
    chosen.SetEventObject(mpGUI->mpCComboBoxVis);
    mpGUI->mpCComboBoxVis->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_TRUE(glow->IsShown());
    // The choice must set the parameter's show flag as well as the panel's visibility.
    EXPECT_TRUE(glow->mpCParam->mCShow.mValue);
    EXPECT_EQ(Choices(mpGUI->mpCComboBoxVis), std::vector<wxString>{"[Time Remap]"});
    // The placeholder shows nothing.
    mpGUI->ShowItem("Panel", true);
    // This is the one row still on offer, so it would be the one to appear if the placeholder were
    // taken for a choice.
    EXPECT_FALSE(list->GetPPanel("[Time Remap]")->IsShown());
}

// Tab and Shift+Tab from the show-item choice move the focus on to another
// window of ours; GTK3 would step onto the choice's own drop-down button,
// no window of ours, and the focus would seem lost.
TEST_F(Rows, TabFromTheShowItemChoiceKeepsTheFocusOnAWindow)
{
    MakeTimeLine(true);
    wxComboBox* box = mpGUI->mpCComboBoxVis;
    // The simulator types into whatever window has the keyboard focus, so our frame has to be in
    // front.
    mpFrame->Raise();
    wxUIActionSimulator sim;
    for (int modifiers : {int(wxMOD_NONE), int(wxMOD_SHIFT)}) {
        SCOPED_TRACE(modifiers);
        box->SetFocus();
        // The focus may arrive late; a Tab sent before that would start from another window and
        // prove nothing about the choice.
        ASSERT_TRUE(WaitFor([&] { return HasFocusIn(box); }));
        int tabs = 0;
        // Counts the Tab presses that reach the frame. Skip lets the key go on to normal
        // navigation; without it the hook would swallow the Tab and the focus would stay put.
        auto seen = [&](wxKeyEvent& e) {
            if (e.GetKeyCode() == WXK_TAB)
                ++tabs;
            e.Skip();
        };
        mpFrame->Bind(wxEVT_CHAR_HOOK, seen);
        sim.Char(WXK_TAB, modifiers);
        // Requiring tabs > 0 ties the change of focus to the key press. The check does not stop
        // the test on failure, so the Unbind below still runs.
        EXPECT_TRUE(WaitFor([&] { return tabs > 0 && !HasFocusIn(box); }, 5000)) << "the focus stayed on the choice";
        // Unbind needs the same functor object that was bound, which is why the lambda has a name.
        // It must go before the next pass, because it refers to this pass's tabs.
        mpFrame->Unbind(wxEVT_CHAR_HOOK, seen);
        EXPECT_NE(wxWindow::FindFocus(), nullptr) << "the focus went to no window";
    }
}

TEST_F(Rows, OneWheelNotchScrollsEightPixels)
{
    MakeTimeLine();
    for (int i = 0; i < 30; ++i)
        AddRow(wxString::Format("Row%d", i), {10});
    ShowAll();
    wxScrolledWindow* scroll = mpGUI->mpCScrollWindow;
    // With nothing to scroll the view would stay at 0 whatever the wheel did.
    ASSERT_GT(scroll->GetVirtualSize().GetHeight(), scroll->GetClientSize().GetHeight());
    // Rotation divided by the delta of 120 gives the notches; negative scrolls down. The event
    // goes to mpGUI, not to the scrolled window, so it is mpGUI that has to pass the movement on.
    auto wheel = [&](int rotation) {
        wxMouseEvent e(wxEVT_MOUSEWHEEL);
        e.m_wheelRotation = rotation;
        e.m_wheelDelta = 120;
        e.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        e.SetId(mpGUI->GetId());
        e.SetEventObject(mpGUI);
        mpGUI->GetEventHandler()->ProcessEvent(e);
    };
    // GetViewStart answers in scroll units, so the figures below are pixels only with a unit of
    // one pixel.
    auto top = [&] {
        int x = 0;
        int y = 0;
        scroll->GetViewStart(&x, &y);
        return y;
    };
    ASSERT_EQ(top(), 0);
    wheel(-120);
    EXPECT_EQ(top(), 8);
    // Two notches at once: 8 + 2 * 8 = 24. The notch back then gives 24 - 8 = 16.
    wheel(-240);
    EXPECT_EQ(top(), 24);
    wheel(120);
    EXPECT_EQ(top(), 16);
}

TEST_F(Rows, ShiftKeepsTheOtherRowsSelected)
{
    MakeTimeLine();
    ParametersPanel_cls* a = AddRow("A", {10});
    ParametersPanel_cls* b = AddRow("B", {10});
    ParametersPanel_cls* c = AddRow("C", {10});
    ShowAll();
    // Frame 40 is well away from the key at 10, so the click meets the bare strip and not a key.
    ClickAt(FramePoint(a, 40));
    EXPECT_TRUE(a->IsActive());
    ClickAt(FramePoint(b, 40), wxMOD_SHIFT);
    EXPECT_TRUE(b->IsActive());
    // Only one row is active at a time: Shift moves that to b, while a merely stays selected.
    EXPECT_FALSE(a->IsActive());
    EXPECT_TRUE(a->IsSelected());
    ClickAt(FramePoint(c, 40));
    EXPECT_TRUE(c->IsActive());
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(mpGUI->mpCParametersPanelList->GetTagActivated(), "C");
    // Two selected rows switch time dependence together, in one step.
    ClickAt(FramePoint(a, 40), wxMOD_SHIFT);
    GCUndoList.Clear();
    // Rows a and c are selected here and b is not. A plain click on a's button must act on both
    // without dropping c from the selection first.
    ClickAt(a->mpCTimeDependent->GetScreenPosition() + wxPoint(5, 5));
    EXPECT_FALSE(a->mpCParam->IsTimeDependent());
    EXPECT_FALSE(c->mpCParam->IsTimeDependent());
    // The unselected row is the control: the switch must not reach it.
    EXPECT_TRUE(b->mpCParam->IsTimeDependent());
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_TRUE(a->mpCParam->IsTimeDependent());
    EXPECT_TRUE(c->mpCParam->IsTimeDependent());
}

TEST_F(Rows, PreviousAndNextKeyButtons)
{
    MakeTimeLine();
    ParametersPanel_cls* row = AddRow("Glow", {30, 60});
    ShowAll();
    // Clicks inside the button, then returns the clock's frame, so each expectation reads as the
    // frame the press led to.
    auto press = [&](BitmapPanel_cls* button) {
        ClickAt(button->GetScreenPosition() + wxPoint(6, 6));
        return mClock.mCurrentFrame;
    };
    // Between the two keys, so a press to the left must find 30 and not 60.
    mClock.mCurrentFrame = 45;
    mClock.UpdateDF3SeqGUI(false);
    EXPECT_EQ(press(row->mpCKeyLeft), 30);
    EXPECT_EQ(press(row->mpCKeyLeft), 0); // none before: frame 0
    EXPECT_EQ(press(row->mpCKeyRight), 30);
    EXPECT_EQ(press(row->mpCKeyRight), 60);
    EXPECT_EQ(press(row->mpCKeyRight), 60); // none after: the last key's frame
    mClock.mCurrentFrame = 90;
    mClock.UpdateDF3SeqGUI(false);
    // From beyond the last key the "next" button goes backwards, from 90 to 60.
    EXPECT_EQ(press(row->mpCKeyRight), 60);
}

TEST_F(Rows, TheKeyBoxInsertsInSelectedRowsOnly)
{
    MakeTimeLine();
    ParametersPanel_cls* a = AddRow("A", {10});
    ParametersPanel_cls* b = AddRow("B", {10});
    ShowAll();
    mClock.mCurrentFrame = 40;
    mClock.UpdateDF3SeqGUI(false);
    ASSERT_TRUE(WaitFor([this] { return Settled(); }));
    // Not selected: no key, but the row becomes active.
    ClickAt(b->mpCCheckBoxKey->GetScreenPosition() + wxPoint(6, 6));
    EXPECT_EQ(KeyFrames(b->mpCParam), std::vector<int>{10});
    EXPECT_TRUE(b->IsActive());
    // Selected rows get a key at the current time, in one step.
    ClickAt(FramePoint(a, 70), wxMOD_SHIFT);
    // Row b is selected by the click on its key box above, although that click inserted nothing;
    // Shift then adds a.
    ASSERT_TRUE(a->IsSelected() && b->IsSelected());
    GCUndoList.Clear();
    // The box of one row acts for both selected rows. Frame 40 holds no key yet, so this inserts
    // one.
    ClickAt(b->mpCCheckBoxKey->GetScreenPosition() + wxPoint(6, 6));
    EXPECT_EQ(KeyFrames(a->mpCParam), (std::vector<int>{10, 40}));
    EXPECT_EQ(KeyFrames(b->mpCParam), (std::vector<int>{10, 40}));
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(KeyFrames(a->mpCParam), std::vector<int>{10});
    EXPECT_EQ(KeyFrames(b->mpCParam), std::vector<int>{10});
}

TEST_F(Rows, TheKeyMenuFollowsTheStrip)
{
    MakeTimeLine();
    ParametersPanel_cls* row = AddRow("Glow", {30, 60});
    ShowAll();
    TimeLinePanel_cls* strip = Strip(row);
    wxMenu* menu = strip->GetPMenu();
    // The menu's state is worked out in UpdateMenu, so it is called again after every change
    // below. No key is selected yet, hence nothing to edit.
    strip->UpdateMenu();
    EXPECT_TRUE(menu->IsEnabled(TimeLinePanel_cls::ID_MENU_INSERT_REMOVE_KEY));
    EXPECT_FALSE(menu->IsEnabled(TimeLinePanel_cls::ID_MENU_EDIT_KEY));
    ClickAt(FramePoint(row, 30));
    strip->UpdateMenu();
    EXPECT_TRUE(menu->IsEnabled(TimeLinePanel_cls::ID_MENU_EDIT_KEY));
    EXPECT_EQ(menu->GetLabel(TimeLinePanel_cls::ID_MENU_EDIT_KEY), "Edit Key");
    // Without time dependence there are no keys to insert, but the single value can still be
    // edited, and the label says so.
    row->mpCParam->mCTimeDepend.mValue = false;
    strip->UpdateMenu();
    EXPECT_FALSE(menu->IsEnabled(TimeLinePanel_cls::ID_MENU_INSERT_REMOVE_KEY));
    EXPECT_TRUE(menu->IsEnabled(TimeLinePanel_cls::ID_MENU_EDIT_KEY));
    EXPECT_EQ(menu->GetLabel(TimeLinePanel_cls::ID_MENU_EDIT_KEY), "Edit Value");
    // A strip without a parameter must survive UpdateMenu and offer neither command.
    strip->LinkParameter(nullptr);
    strip->UpdateMenu();
    EXPECT_FALSE(menu->IsEnabled(TimeLinePanel_cls::ID_MENU_INSERT_REMOVE_KEY));
    EXPECT_FALSE(menu->IsEnabled(TimeLinePanel_cls::ID_MENU_EDIT_KEY));

    // "Hide this panel" hides the selected rows.
    strip->LinkParameter(row->mpCParam);
    wxCommandEvent hide(wxEVT_MENU, TimeLinePanel_cls::ID_MENU_HIDE_PANEL);
    // The row is still selected from the click at frame 30, so it is among those hidden.
    strip->GetEventHandler()->ProcessEvent(hide);
    EXPECT_FALSE(row->IsShown());
    EXPECT_FALSE(row->IsSelected());
}

TEST_F(Rows, RenameRemoveAndRelinkKeepTagAndNameInStep)
{
    MakeTimeLine();
    ParametersPanel_cls* a = AddRow("A", {10});
    AddRow("B", {10});
    ParametersPanelList_cls* list = mpGUI->mpCParametersPanelList;
    list->Rename("A", "A2");
    EXPECT_EQ(list->GetPPanel("A2"), a);
    // Renaming keeps the row's panel and its place; only the tag changes.
    EXPECT_EQ(list->GetIndexFromTag("A2"), 0u);
    EXPECT_EQ(list->GetPPanel("A"), nullptr);
    Parameters_cls other(1, L"Other");
    mpGUI->LinkParameter("A2", &other);
    EXPECT_EQ(a->mpCParam, &other);
    // Links a fixture parameter again, since other is a local and the row holds its address.
    mpGUI->LinkParameter("A2", mVpParams[0]);
    // A name shared by two rows removes both.
    AddRow("B", {20});
    list->Remove("B");
    EXPECT_EQ(list->GetCount(), 1u);
    // A missing tag gives kNotFound from the index lookup, and a null pointer from the panel
    // lookup above.
    EXPECT_EQ(list->GetIndexFromTag("B"), ParametersPanelList_cls::kNotFound);
    // A row whose owner renamed it goes by the pointer its owner keeps.
    list->GetPPanel(0u)->SetStrName("Renamed");
    list->RemovePanel(a);
    EXPECT_EQ(list->GetCount(), 0u);
}
