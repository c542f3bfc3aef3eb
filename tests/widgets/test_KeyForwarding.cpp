/*
 * Sends simulated keys and clicks to live controls and checks where the events arrive, which
 * window ends up with the focus and when a field takes over its text. Recorders bound to the panel
 * and the frame collect what is passed up, while the text fields write into one log shared through
 * the fixture. A test builds its controls, attaches recorders, focuses the control or waits until
 * it is drawn, and only then sends input. Results that arrive through the event queue are waited
 * for before they are counted, so that late or doubled events show up.
 */
#include <algorithm>

#include <wx/valgen.h>

#include "WidgetFixture.h"
#include "widgets/clsTextCtrlEX.h"
#include "widgets/clsWidgetEX.h"

namespace {
// A text field that logs when it takes its text over.
class LoggingText : public TextCtrlEX_cls {
public:
    // The log is held by reference, so the vector must live longer than the field. The base
    // constructor runs before mLog is bound, but a virtual call made there would not reach the
    // override below.
    LoggingText(wxWindow* parent, int id, std::vector<std::string>& log, wxPoint pos)
        : TextCtrlEX_cls(parent, id, "x", pos, wxSize(80, -1))
        , mLog(log)
    {
    }
    // Stands in for the base conversion without calling it. The id in the entry lets several
    // fields share one log.
    void UpdateValueFromText() override { mLog.push_back("convert " + std::to_string(GetId())); }
    std::vector<std::string>& mLog;
};
} // namespace

class KeyForwarding : public WidgetTest {
protected:
    // Outlives the fields: they take their text over once more when they
    // lose the focus on the way out.
    std::vector<std::string> log;
};

// Space is typed once per target setting. The recorded ids are 7001 at the panel and 7000 at the
// frame, not the button's own 7100.
TEST_F(KeyForwarding, ButtonKeysGoToTheChosenTargetAndTheButtonIgnoresThem)
{
    wxButtonEX* button = new wxButtonEX(mpPanel, 7100, "press", wxPoint(10, 10));
    int clicks = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });
    std::vector<KeySeen> atPanel, atFrame;
    RecordKeys(mpPanel, atPanel);
    RecordKeys(mpFrame, atFrame);
    ASSERT_TRUE(Focus(button));

    // Target 1 brings one key to the panel, target 0 one key to the frame, and target 2 reaches
    // neither.
    struct Case {
        int target;
        size_t panelKeys, frameKeys;
    } cases[] = {{1, 1, 0}, {0, 0, 1}, {2, 0, 0}};
    for (const Case& c : cases) {
        atPanel.clear();
        atFrame.clear();
        button->SetKeyEventSkipTarget(c.target);
        SCOPED_TRACE(c.target);
        ASSERT_TRUE(TypeKey(' ', wxMOD_NONE, button));
        ASSERT_EQ(atPanel.size(), c.panelKeys);
        ASSERT_EQ(atFrame.size(), c.frameKeys);
        for (const KeySeen& k : atPanel)
            EXPECT_EQ(k.id, 7001);
        for (const KeySeen& k : atFrame)
            EXPECT_EQ(k.id, 7000);
    }
    // Clicks are never reset, so this covers the three settings together.
    EXPECT_EQ(clicks, 0) << "Space must not press a key-forwarding button";
}

// The slider starts at 5 in a range of 0 to 10, so Right has room to move it; an unchanged value
// means the key was passed on instead of being used. Unlike the button above, one key press
// reaches both windows.
TEST_F(KeyForwarding, SliderKeyReachesParentAndTopLevelAndDoesNotMoveIt)
{
    wxSliderEX* slider = new wxSliderEX(mpPanel, 7110, 5, 0, 10, wxPoint(10, 10), wxSize(150, -1));
    std::vector<KeySeen> atPanel, atFrame;
    RecordKeys(mpPanel, atPanel);
    RecordKeys(mpFrame, atFrame);
    ASSERT_TRUE(Focus(slider));
    ASSERT_TRUE(TypeKey(WXK_RIGHT, wxMOD_NONE, slider));
    EXPECT_EQ(slider->GetValue(), 5);
    ASSERT_EQ(atPanel.size(), 1u);
    EXPECT_EQ(atPanel[0].id, 7001);
    EXPECT_EQ(atPanel[0].keyCode, WXK_RIGHT);
    ASSERT_EQ(atFrame.size(), 1u);
    EXPECT_EQ(atFrame[0].id, 7000);
}

// The hidden window comes first in the forward ring, so Tab has to step over it to reach c. Ctrl
// picks the backward ring just as Shift does, while Alt leaves the direction forward.
TEST_F(KeyForwarding, TabRingPicksTheFirstShownWindowInEitherDirection)
{
    LoggingText* a = new LoggingText(mpPanel, 7121, log, wxPoint(10, 10));
    LoggingText* b = new LoggingText(mpPanel, 7122, log, wxPoint(10, 50));
    LoggingText* c = new LoggingText(mpPanel, 7123, log, wxPoint(10, 90));
    LoggingText* hidden = new LoggingText(mpPanel, 7124, log, wxPoint(10, 130));
    hidden->Hide();
    // The ring runs against the natural order: forward from a goes to c.
    a->PushBackNextWindow(hidden);
    a->PushBackNextWindow(c);
    a->PushBackPrevWindow(b);

    struct Case {
        const char* name;
        int modifiers;
        wxWindow* expected;
    } cases[] = {
        {"Tab", wxMOD_NONE, c},
        {"Shift+Tab", wxMOD_SHIFT, b},
        {"Ctrl+Tab", wxMOD_CONTROL, b},
        {"Alt+Tab", wxMOD_ALT, c},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The previous round left the focus on b or c. The log is cleared after the focus is back,
        // because the field that lost it may have logged its own conversion, and log[0] must
        // belong to a.
        ASSERT_TRUE(Focus(a));
        log.clear();
        mSim.Char(WXK_TAB, k.modifiers);
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == k.expected; }, 10000));
        // The text is taken over on Tab, and again when the focus leaves.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0], "convert 7121");
    }
}

// The only entry in both of b's rings is hidden, so Shift+Tab goes to a, the field created before
// b. The second half starts from there and depends on a having the focus.
TEST_F(KeyForwarding, RingOfHiddenWindowsFallsBackToNormalNavigation)
{
    LoggingText* a = new LoggingText(mpPanel, 7131, log, wxPoint(10, 10));
    LoggingText* b = new LoggingText(mpPanel, 7132, log, wxPoint(10, 50));
    LoggingText* c = new LoggingText(mpPanel, 7133, log, wxPoint(10, 90));
    c->Hide();
    b->PushBackNextWindow(c);
    b->PushBackPrevWindow(c);
    ASSERT_TRUE(Focus(b));
    mSim.Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == a; }, 10000));
    // An empty ring: forward from a is b.
    mSim.Char(WXK_TAB);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == b; }, 10000));
}

TEST_F(KeyForwarding, EnterAndSpaceInATextField)
{
    LoggingText* a = new LoggingText(mpPanel, 7141, log, wxPoint(10, 10));
    LoggingText* b = new LoggingText(mpPanel, 7142, log, wxPoint(10, 50));
    std::vector<KeySeen> atPanel;
    RecordKeys(mpPanel, atPanel);
    int textEnter = 0, tabCommands = 0;
    a->Bind(wxEVT_TEXT_ENTER, [&](wxCommandEvent&) { ++textEnter; });
    // Command events climb from child windows to the frame, so the id check keeps other button
    // events out of the count.
    mpFrame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
        if (e.GetId() == 7149)
            ++tabCommands;
    });
    a->SetEventOnTab(mpFrame, static_cast<short>(wxEVT_BUTTON), 7149);

    // Enter: reaches the parent, moves on and posts the Tab command.
    ASSERT_TRUE(Focus(a));
    ASSERT_TRUE(TypeKey(WXK_RETURN, wxMOD_NONE, a));
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == b; }, 10000));
    // The result is not checked here because the count below does that. Emptying the queue
    // afterwards lets a second command arrive, so the test for exactly 1 also catches duplicates.
    WaitFor([&] { return tabCommands >= 1; });
    ASSERT_TRUE(WaitForQueuedEvents(mpFrame));
    EXPECT_EQ(CountEnter(atPanel, 7141), 1);
    EXPECT_EQ(tabCommands, 1);
    EXPECT_EQ(textEnter, 0);

    // Enter kept in the field: parent and field see it, nothing else.
    a->mbNavigateOnEnter = false;
    atPanel.clear();
    tabCommands = 0;
    ASSERT_TRUE(Focus(a));
    ASSERT_TRUE(TypeKey(WXK_RETURN, wxMOD_NONE, a));
    EXPECT_EQ(wxWindow::FindFocus(), a);
    EXPECT_EQ(CountEnter(atPanel, 7141), 1);
    EXPECT_EQ(textEnter, 1);
    EXPECT_EQ(tabCommands, 0);

    // Space is taken as a command, not typed, while the hook is on.
    a->ChangeValue("ab");
    // Cleared so that the one-entry comparison below sees only what the space causes.
    log.clear();
    atPanel.clear();
    ASSERT_TRUE(TypeKey(' ', wxMOD_NONE, a));
    EXPECT_EQ(a->GetValue(), "ab");
    EXPECT_EQ(log, std::vector<std::string>{"convert 7141"});
    ASSERT_FALSE(atPanel.empty());
    EXPECT_EQ(atPanel.back().keyCode, ' ');
    a->EnableHookSpace(false);
    // Puts the caret behind "ab", so that the typed space gives "ab " and does not land elsewhere.
    a->SetInsertionPointEnd();
    ASSERT_TRUE(TypeKey(' ', wxMOD_NONE, a));
    EXPECT_EQ(a->GetValue(), "ab ");
}

TEST_F(KeyForwarding, TabCommandIsHandledAfterTheValueIsTakenOver)
{
    LoggingText* a = new LoggingText(mpPanel, 7151, log, wxPoint(10, 10));
    // Gives Tab a place to move the focus to. The panel owns the window, so no pointer is kept.
    new LoggingText(mpPanel, 7152, log, wxPoint(10, 50));
    mpFrame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { log.push_back("command " + std::to_string(e.GetId())); });
    a->SetEventOnTab(mpFrame, static_cast<short>(wxEVT_MENU), 7159);
    ASSERT_TRUE(Focus(a));
    ASSERT_TRUE(TypeKey(WXK_TAB, wxMOD_NONE, a));
    // The second take-over follows the focus, which leaves on its own time.
    WaitFor([&] {
        // A log of one conversion and the command already satisfies this; the second conversion
        // may come before or after the command.
        return log.size() >= 2 && std::find(log.begin(), log.end(), "command 7159") != log.end();
    });
    ASSERT_TRUE(WaitForQueuedEvents(mpFrame));
    // Taken over on Tab (and once more when the focus has gone); the
    // command comes after the first.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "convert 7151");
    // log[0] is known to be the conversion, so a command found anywhere in the log comes after it.
    auto command = std::find(log.begin(), log.end(), "command 7159");
    ASSERT_NE(command, log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "command 7159"), 1);
}

// The test never transfers data itself, so flag can only change through the box and its validator.
// The handler copies flag at the moment the panel hears the event, which shows the order of the
// two.
TEST_F(KeyForwarding, CheckBoxClickUpdatesItsBoundVariableAtOnce)
{
    bool flag = false;
    wxCheckBoxEX* box = new wxCheckBoxEX(mpPanel, 7160, "flag", wxGenericValidator(&flag), wxPoint(10, 10));
    bool seenInHandler = false;
    mpPanel->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { seenInHandler = flag; });
    ASSERT_TRUE(WaitUntilDrawn(box));
    mSim.MouseMove(OnScreen(box, 6, box->GetClientSize().y / 2));
    mSim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return box->GetValue(); }, 10000));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(seenInHandler) << "the variable follows before the parent hears the click";
}

// Mouse events do not climb to the parent by themselves in wxWidgets, so the panel hears this
// click only if the label passes it on.
TEST_F(KeyForwarding, LabelClicksReachTheParentWithTheLabelsId)
{
    wxStaticTextEX* label = new wxStaticTextEX(mpPanel, 7170, "Label text", wxPoint(20, 20));
    std::vector<std::pair<int, wxEventType>> got;
    auto record = [&](wxMouseEvent& e) { got.push_back({e.GetId(), e.GetEventType()}); };
    mpPanel->Bind(wxEVT_RIGHT_DOWN, record);
    mpPanel->Bind(wxEVT_LEFT_DOWN, record);
    ASSERT_TRUE(WaitUntilDrawn(label));
    mSim.MouseMove(OnScreen(label, 5, 5));
    mSim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return !got.empty(); }, 10000));
    EXPECT_EQ(got[0].first, 7170);
    EXPECT_EQ(got[0].second, wxEVT_RIGHT_DOWN);
}

// With nothing selected, F1 and F2 are appended. Selecting row 1 makes F3 go in there and pushes
// F2 to row 2; SetListItem then rewrites row 0 in place, so the count stays at 3.
TEST_F(KeyForwarding, ListRowsInsertBeforeTheSelectionOrAppend)
{
    wxListCtrlEX* list = new wxListCtrlEX(mpPanel, 7180, wxPoint(0, 0), wxSize(300, 200));
    list->AppendColumn("key");
    list->AppendColumn("action");
    list->AddListItem(-1, {"F1", "help"});
    list->AddListItem(-1, {"F2", "rename"});
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->AddListItem(-1, {"F3", "search"});
    list->SetListItem(0, {"Ctrl+H", "help!"});
    ASSERT_EQ(list->GetItemCount(), 3);
    const char* expected[3][2] = {{"Ctrl+H", "help!"}, {"F3", "search"}, {"F2", "rename"}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(list->GetItemText(row, col), expected[row][col]) << row << "," << col;

    std::vector<int> rightUps;
    mpPanel->Bind(wxEVT_RIGHT_UP, [&](wxMouseEvent&) { rightUps.push_back(1); });
    ASSERT_TRUE(WaitUntilDrawn(list));
    wxRect rect;
    // The row's position depends on header and font height, so it is asked for instead of assumed.
    ASSERT_TRUE(list->GetItemRect(0, rect));
    mSim.MouseMove(OnScreen(list, rect.x + 10, rect.y + rect.height / 2));
    mSim.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(WaitFor([&] { return !rightUps.empty(); }, 10000));
}
