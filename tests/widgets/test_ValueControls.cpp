#include <climits>
#include <cmath>
#include <cstdlib>

#include "WidgetFixture.h"
#include "widgets/clsAtoWXSTextCtrl.h"
#include "widgets/clsAtofTextCtrl.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsAtoiSpinCtrl.h"
#include "widgets/clsAtoiTextCtrl.h"

class ValueControls : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        RecordKeys(mpPanel, keys);
    }
    // Once everything queued for the panel and the frame has been handled,
    // returns the Enter notifications seen for the id and forgets every
    // recorded key.
    int TakeEnters(int id)
    {
        EXPECT_TRUE(WaitForQueuedEvents(mpPanel));
        EXPECT_TRUE(WaitForQueuedEvents(mpFrame));
        int n = CountEnter(keys, id);
        keys.clear();
        return n;
    }
    std::vector<KeySeen> keys;
};

TEST_F(ValueControls, FloatFieldConversion)
{
    struct Case {
        const char* name;
        double min, max;
        float initial; // the value last reported
        const char* typed;
        const char* shown; // text after the conversion
        double value;
        int enters;
    } cases[] = {
        {"above range", 0, 1, 0.5f, "1.5", "1", 1.0, 1},
        {"below range", -2, 2, 0.5f, "-7", "-2", -2.0, 1},
        {"range rewrites even unchanged values", 0, 10, 2.0f, "2.000", "2", 2.0, 0},
        {"no range leaves the text as typed", 0, 0, 3.0f, "abc", "abc", 0.0, 1},
        {"leading number only", 0, 0, 3.0f, "4.5kg", "4.5kg", 4.5, 1},
        {"reversed range gives the max", 5, 3, 0.0f, "4", "3", 3.0, 1},
        {"narrowed through float", 0, 0, 0.0f, "0.1", "0.1", static_cast<float>(0.1), 1},
        {"a comma is a decimal point too", 0, 0, 3.0f, "0,25", "0,25", 0.25, 1},
        {"a comma, clamped", 0, 1, 0.5f, "2,5", "1", 1.0, 1},
        // No finite number: refused, the field shows its value again and
        // reports nothing.
        {"nan", 0, 0, 3.0f, "nan", "3", 3.0, 0},
        {"nan within a range", 0, 10, 3.0f, "-nan", "3", 3.0, 0},
        {"inf", 0, 0, 3.0f, "inf", "3", 3.0, 0},
        {"past a double", 0, 0, 3.0f, "1e999", "3", 3.0, 0},
        {"past a float without a range", 0, 0, 3.0f, "1e300", "3", 3.0, 0},
        {"past a float, clamped", 0, 1, 0.5f, "1e300", "1", 1.0, 1},
        // Past what a project keeps: a save would write it and the next
        // open refuse it.
        {"past what a project keeps", 0, 0, 3.0f, "2000000000000000", "3", 3.0, 0},
        {"past what a project keeps, negative", 0, 0, 3.0f, "-1e16", "3", 3.0, 0},
        {"at what a project keeps", 0, 0, 3.0f, "1e15", "1e15", static_cast<float>(1e15), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = new AtofTextCtrl_cls(mpPanel, 7200, c.initial, wxPoint(10, 10));
        field->SetRange(c.min, c.max);
        field->ChangeValue(c.typed);
        EXPECT_EQ(field->GetValue(), c.typed) << "the range is applied only when converting";
        // What a form reads from the field before the conversion is never
        // a number that is not finite.
        EXPECT_TRUE(std::isfinite(field->GetValueNumber()));
        field->UpdateValueFromText();
        EXPECT_EQ(field->GetValue(), c.shown);
        EXPECT_DOUBLE_EQ(field->mLastValue, c.value);
        EXPECT_EQ(TakeEnters(7200), c.enters);
        // Converting again reports nothing more.
        field->UpdateValueFromText();
        EXPECT_EQ(TakeEnters(7200), 0);
        field->Destroy();
    }
}

TEST_F(ValueControls, FloatFieldShowsSixSignificantDigits)
{
    auto* field = new AtofTextCtrl_cls(mpPanel, 7201, 0.0f, wxPoint(10, 10));
    field->SetValueDouble(1234567);
    EXPECT_EQ(field->GetValue(), "1.23457e+06");
    EXPECT_FLOAT_EQ(field->GetValueNumber(), 1234570.0f);
    field->UpdateValueFromText();
    EXPECT_DOUBLE_EQ(field->mLastValue, 1234570.0);
    EXPECT_EQ(TakeEnters(7201), 1);
}

TEST_F(ValueControls, IntFieldConversion)
{
    struct Case {
        int min, max, initial;
        const char* typed;
        const char* shown;
        int value, enters;
    } cases[] = {
        {5, 3, 0, "4", "3", 3, 1},
        {5, 3, 0, "-100", "3", 3, 1},
        {0, 100, 7, "250", "100", 100, 1},
        {0, 100, 7, "7", "7", 7, 0},
        {0, 0, 7, "12abc", "12abc", 12, 1},
        {0, 0, 7, "x", "x", 0, 1},
        // Past an int: clamped where a range is set, refused (the value
        // shown again, nothing reported) without one; never wrapped.
        {1, 1000, 7, "4294967297", "1000", 1000, 1},
        {1, 1000, 7, "-4294967297", "1", 1, 1},
        {0, 0, 7, "99999999999", "7", 7, 0},
        {0, 0, 7, "-99999999999", "7", 7, 0},
        {0, 0, 7, "99999999999999999999999", "7", 7, 0},
        {0, 0, 7, "2147483647", "2147483647", 2147483647, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* field = new AtoiTextCtrl_cls(mpPanel, 7210, c.initial, wxPoint(10, 10));
        EXPECT_EQ(field->GetValue(), wxString::Format("%d", c.initial));
        field->SetRange(c.min, c.max);
        field->ChangeValue(c.typed);
        // What a form reads before the conversion is never wrapped either.
        const int read = field->GetValueNumber();
        field->UpdateValueFromText();
        EXPECT_EQ(field->GetValue(), c.shown);
        EXPECT_EQ(field->mLastValue, c.value);
        if (std::fabs(std::strtod(c.typed, nullptr)) > INT_MAX)
            EXPECT_EQ(read, c.value);
        EXPECT_EQ(TakeEnters(7210), c.enters);
        field->Destroy();
    }
}

TEST_F(ValueControls, StringFieldReportsChangesOnly)
{
    auto* field = new AtoWXSTextCtrl_cls(mpPanel, 7220, "start", wxPoint(10, 10), wxSize(100, 60),
                                         wxTE_MULTILINE);
    field->UpdateValueFromText();
    EXPECT_EQ(TakeEnters(7220), 1) << "the first conversion of a non-empty field reports";
    field->UpdateValueFromText();
    EXPECT_EQ(TakeEnters(7220), 0);
    field->ChangeValue("two\nlines");
    field->UpdateValueFromText();
    EXPECT_EQ(TakeEnters(7220), 1);
    EXPECT_EQ(field->mLastText, "two\nlines");
}

// Every way of leaving a field by keyboard or focus takes the typed value
// over, clamps it and tells the parent window.
TEST_F(ValueControls, RealKeysAndFocusLossTakeTheValueOver)
{
    auto* field = new AtofTextCtrl_cls(mpPanel, 7230, 0.5f, wxPoint(10, 10), wxSize(100, -1));
    auto* other = new AtoiTextCtrl_cls(mpPanel, 7231, 0, wxPoint(10, 60), wxSize(100, -1));
    field->SetRange(0, 1);
    enum How { Tab, Enter, Space, FocusLoss };
    struct Case {
        const char* name;
        How how;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"Tab", Tab, "3", "1"},
        {"Enter", Enter, "0.25", "0.25"},
        {"Space", Space, "-4", "0"},
        {"focus loss", FocusLoss, "0.75", "0.75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Focus(field));
        field->SelectAll();
        mSim.Text(c.typed);
        WaitFor([&] { return field->GetValue() == c.typed; });
        ASSERT_EQ(field->GetValue(), c.typed);
        keys.clear();
        switch (c.how) {
        case Tab: ASSERT_TRUE(TypeKey(WXK_TAB, wxMOD_NONE, field)); break;
        case Enter: ASSERT_TRUE(TypeKey(WXK_RETURN, wxMOD_NONE, field)); break;
        case Space: ASSERT_TRUE(TypeKey(' ', wxMOD_NONE, field)); break;
        case FocusLoss: other->SetFocus(); break;
        }
        EXPECT_TRUE(WaitFor([&] { return field->GetValue() == c.shown; }, 10000))
            << field->GetValue();
        // Leaving the field reports once the focus has gone.
        if (c.how != Space)
            WaitFor([&] { return wxWindow::FindFocus() == other; });
        // Enter also posts the key itself: two Enter events then, one of
        // them the change report.
        EXPECT_EQ(TakeEnters(7230), c.how == Enter ? 2 : 1);
        if (c.how != Space) {
            EXPECT_EQ(wxWindow::FindFocus(), other);
        }
    }
}

TEST_F(ValueControls, SpinArrowsConvertQuietlyButEveryCommitReports)
{
    auto* spin = new AtoiSpinCtrl_cls(mpPanel, 7240, 4, wxPoint(10, 10));
    auto* other = new AtoiTextCtrl_cls(mpPanel, 7241, 0, wxPoint(10, 80), wxSize(100, -1));
    EXPECT_EQ(spin->GetValue(), 4);
    EXPECT_EQ(spin->GetMin(), -99999);
    EXPECT_EQ(spin->GetMax(), 99999);
    spin->SetRange(0, 10);
    EXPECT_EQ(spin->mMin, 0);
    EXPECT_EQ(spin->mMax, 10);

    ASSERT_TRUE(Focus(spin));
    keys.clear();
    mSim.Char(WXK_UP);
    EXPECT_TRUE(WaitFor([&] { return spin->GetValue() == 5; }, 10000));
    EXPECT_EQ(TakeEnters(7240), 0);

    // Unchanged values are reported on every commit.
    ASSERT_TRUE(TypeKey(' ', wxMOD_NONE, spin));
    EXPECT_EQ(TakeEnters(7240), 1);
    // Enter: the commit, the posted key, and the commit of the focus loss
    // as Enter moves on.
    ASSERT_TRUE(TypeKey(WXK_RETURN, wxMOD_NONE, spin));
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == other; }, 10000));
    EXPECT_EQ(TakeEnters(7240), 3);
    ASSERT_TRUE(Focus(spin));
    keys.clear();
    other->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == other; }, 10000));
    EXPECT_EQ(TakeEnters(7240), 1);
    EXPECT_EQ(spin->GetValue(), 5);
}

TEST_F(ValueControls, ComboValuesFollowTheirChoices)
{
    const wxString choices[] = {"low", "mid", "high"};
    auto* combo = new AtoiComboCtrl_cls(mpPanel, 7250, "high", 3, choices, -1);
    EXPECT_EQ(combo->mValue, 1);
    EXPECT_EQ(combo->mChoiceCount, 3u);

    combo->SetSelection(1);
    int seenByParent = 0;
    mpPanel->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent&) { ++seenByParent; });
    wxCommandEvent chosen(wxEVT_COMBOBOX, 7250);
    chosen.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(combo->mValue, 0);
    EXPECT_EQ(seenByParent, 1) << "the form hears the selection too";

    combo->SetValueInt(5);
    EXPECT_EQ(combo->mValue, 5);
    EXPECT_EQ(combo->GetValue(), "mid");
    EXPECT_TRUE(combo->CheckRange());
    EXPECT_EQ(combo->mValue, -1);
    EXPECT_EQ(combo->GetValue(), "low");
    EXPECT_FALSE(combo->CheckRange());

    combo->SetValueInt(1);
    EXPECT_EQ(combo->GetValue(), "high");
    combo->Append("max");
    EXPECT_EQ(combo->mChoiceCount, 4u);
    combo->SetValueInt(2);
    EXPECT_EQ(combo->GetValue(), "max");
    combo->Clear();
    EXPECT_EQ(combo->mChoiceCount, 0u);
    EXPECT_TRUE(combo->mVChoice.empty());
    EXPECT_EQ(combo->GetCount(), 0u);
    EXPECT_TRUE(combo->CheckRange());
    EXPECT_EQ(combo->mValue, -1);
}

TEST_F(ValueControls, ComboKeysGoToTheParentAndOnlyPlainOnesToTheCombo)
{
    const wxString choices[] = {"a", "b"};
    auto* combo = new AtoiComboCtrl_cls(mpPanel, 7260, "a", 2, choices, 0);
    struct Case {
        int key;
        bool ctrl, shift;
        bool toParent, skipped;
    } cases[] = {
        {'A', false, false, true, true},
        {'A', true, false, true, false},
        {WXK_DOWN, false, true, true, false},
        {WXK_TAB, false, false, false, true},
        {WXK_TAB, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = c.key;
        key.SetControlDown(c.ctrl);
        key.SetShiftDown(c.shift);
        key.SetId(7260);
        combo->OnKeyDown(key);
        EXPECT_EQ(key.GetSkipped(), c.skipped);
        ASSERT_TRUE(WaitForQueuedEvents(combo));
        ASSERT_TRUE(WaitForQueuedEvents(mpPanel));
        EXPECT_EQ(keys.size(), c.toParent ? 1u : 0u);
        keys.clear();
    }
}

// Tab typed in a list moves on to the neighbouring control of the form, as
// from a text field, and keeps the focus on a window of the program (GTK3
// would step onto the list's own drop-down button); the button still opens
// the list when clicked.
TEST_F(ValueControls, ComboTabMovesToTheNeighbouringControl)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* before = new AtoiTextCtrl_cls(mpPanel, 7270, 0, wxDefaultPosition, wxSize(100, -1));
    const wxString choices[] = {"x", "y", "z"};
    auto* combo = new AtoiComboCtrl_cls(mpPanel, 7271, "y", 3, choices, 0, wxSize(100, -1));
    auto* after = new AtoiTextCtrl_cls(mpPanel, 7272, 0, wxDefaultPosition, wxSize(100, -1));
    // The last control of the panel: Tab goes round to the first one.
    auto* closing = new AtoiComboCtrl_cls(mpPanel, 7273, "x", 3, choices, 0, wxSize(100, -1));
    for (wxWindow* w : {static_cast<wxWindow*>(before), static_cast<wxWindow*>(combo),
                        static_cast<wxWindow*>(after), static_cast<wxWindow*>(closing)})
        sizer->Add(w);
    mpPanel->SetSizer(sizer);
    mpPanel->Layout();
    ASSERT_TRUE(WaitUntilDrawn(mpFrame));

    struct Case {
        const char* name;
        AtoiComboCtrl_cls* from;
        int modifiers;
        wxWindow* expected;
    } cases[] = {
        {"Tab", combo, wxMOD_NONE, after},
        {"Shift+Tab", combo, wxMOD_SHIFT, before},
        {"Ctrl+Tab", combo, wxMOD_CONTROL, before},
        {"Tab from the last list", closing, wxMOD_NONE, before},
        {"Shift+Tab from the last list", closing, wxMOD_SHIFT, after},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Focus(c.from));
        ASSERT_TRUE(TypeKey(WXK_TAB, c.modifiers));
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == c.expected; }, 10000))
            << "the focus is on " << (wxWindow::FindFocus() == nullptr ? "no window" : "another window");
        EXPECT_EQ(c.from->GetValue(), c.from == combo ? "y" : "x") << "Tab does not change the choice";
    }

    // The drop-down button opens the list under the mouse.
    int dropped = 0;
    combo->Bind(wxEVT_COMBOBOX_DROPDOWN, [&](wxCommandEvent&) { ++dropped; });
    const wxSize size = combo->GetSize();
    ASSERT_TRUE(MovePointer(OnScreen(combo, size.x - 8, size.y / 2)));
    ASSERT_TRUE(ClickButton());
    EXPECT_TRUE(WaitFor([&] { return dropped > 0; }, 10000)) << "a click on the button no longer opens the list";
    combo->Dismiss();
}
