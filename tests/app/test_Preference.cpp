/*
 * Checks the preference settings at three levels: a bare Preference_cls fed with text lines, its
 * dialog opened over a frame, and the whole program opening a project file. The plain tests read
 * settings, then look at the matched mouse actions, the serialized block and the stored numbers.
 * The dialog tests drive controls through events or simulated keys and compare the settings behind
 * them with what the widgets show. The project tests save a file, rewrite values in its text and
 * open it by the menu. The global GCImgIO and the working folder are shared by the whole process,
 * so the code that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <unistd.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "ProgramFixture.h"
#include "widgets/clsPreference.h"
#include "app/clsPreferenceGUI.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsShortcut.h"
#include "harness/QueuedEvents.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsImageIO.h"
#include "widgets/clsWidgetEX.h"

namespace {

// The enumerators stand in the order in which Actions asks about them, so an expected list with
// several entries has to be written in this order too.
enum Action { GYRATION, ZOOM, CENTER, ITEM, MENU, HITTEST, INNERTIA, NONE };

// Which of the seven actions a press reports.
std::vector<Action> Actions(const Preference_cls& p, bool shift, bool ctrl, bool alt, int button)
{
    // The arrays are not const because ModulateBTN rewrites them in place. It has to run before
    // the queries: Alt + left goes in as {0,0,1} and {1,0,0}, and only after the emulation does it
    // match the middle button that zooms.
    bool mods[3] = {shift, ctrl, alt};
    bool buttons[3] = {button == 0, button == 1, button == 2};
    p.ModulateBTN(mods, buttons);
    std::vector<Action> out;
    // Each action is asked about, with no stop at the first match, so a press that wrongly
    // triggers two actions gives two entries and fails the comparison.
    if (p.IsMouse4Gyration(mods, buttons)) out.push_back(GYRATION);
    if (p.IsMouse4Zoom(mods, buttons)) out.push_back(ZOOM);
    if (p.IsMouse4MoveCenter(mods, buttons)) out.push_back(CENTER);
    if (p.IsMouse4MoveItem(mods, buttons)) out.push_back(ITEM);
    if (p.IsMouse4Menu(mods, buttons)) out.push_back(MENU);
    if (p.IsMouse4HitTest(mods, buttons)) out.push_back(HITTEST);
    if (p.IsMouse4Innertia(mods, buttons)) out.push_back(INNERTIA);
    return out;
}

void Read(Preference_cls& p, const char* line)
{
    // ReadStrLine takes a wide string, so the narrow literal goes through wxString. The line
    // carries no newline, just as std::getline delivers it further down.
    p.ReadStrLine(wxString(line).ToStdWstring());
}

TEST(Preference, MouseMatching)
{
    // A null setting leaves the defaults in force. The button is 0 for left, 1 for middle and 2
    // for right, and an empty expected list means that the press must trigger nothing.
    struct Case {
        const char* setting; // a line read first, or null
        bool shift, ctrl, alt;
        int button;
        std::vector<Action> expected;
    };
    const Case cases[] = {
        // The defaults.
        {nullptr, false, false, false, 0, {GYRATION}},
        {nullptr, false, false, false, 1, {ZOOM}},
        {nullptr, true, true, false, 0, {CENTER}},
        {nullptr, true, false, false, 0, {ITEM}},
        {nullptr, false, false, false, 2, {MENU}},
        {nullptr, true, false, false, 2, {HITTEST}},
        {nullptr, false, true, false, 0, {INNERTIA}},
        // Alt + left is the middle button: it zooms and never rotates.
        {nullptr, false, false, true, 0, {ZOOM}},
        // Zoom asking for Alt while Alt emulates can never match ...
        {"GUI_ZOOM_MOD=0 0 1", false, false, true, 1, {}},
        {"GUI_ZOOM_MOD=0 0 1", false, false, true, 0, {}},
        {"GUI_ZOOM_MOD=0 0 1", false, false, false, 1, {}},
        // ... while rotation asking for Alt still rotates with a plain left.
        {"GUI_GYRATION_MOD=0 0 1", false, false, false, 0, {GYRATION}},
        // Not assigned disables the action.
        {"GUI_GYRATION=3", false, false, false, 0, {}},
        // Without emulation all modifiers are compared and Alt + left is
        // just that.
        {"GUI_MBUTTON_EMULATE=3", false, false, true, 0, {}},
        {"GUI_MBUTTON_EMULATE=3", false, false, false, 0, {GYRATION}},
        // Emulation by Ctrl: Ctrl + left zooms.
        {"GUI_MBUTTON_EMULATE=1", false, true, false, 0, {ZOOM}},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps a setting read for one row from reaching the next.
        Preference_cls p;
        if (c.setting)
            Read(p, c.setting);
        EXPECT_EQ(Actions(p, c.shift, c.ctrl, c.alt, c.button), c.expected)
            << (c.setting ? c.setting : "defaults") << " shift " << c.shift << " ctrl " << c.ctrl << " alt "
            << c.alt << " button " << c.button;
    }
}

TEST(Preference, LinesInOrderAndTemplatesTouchOnlyTheMouseItems)
{
    Preference_cls p;
    const wxString defaults = p.Serialize();
    // The order of the lines is pinned as well as their values: the start, the passage from the
    // mouse block to the performance block and the end are each compared as connected text.
    EXPECT_TRUE(defaults.StartsWith("GUI_GYRATION=0\nGUI_GYRATION_MOD=0 0 0\nGUI_GYRATION_INVERT=0\n"));
    EXPECT_NE(defaults.Find("GUI_CENTER_MOD=1 1 0\n"), wxNOT_FOUND);
    EXPECT_NE(defaults.Find("GUI_MBUTTON_EMULATE=2\nMultiThreadImgRead=0\n"), wxNOT_FOUND);
    EXPECT_TRUE(defaults.EndsWith("ThreadNumFilter=1\nUseVertexArray=1\nCompressTexture=0\n"));
    // Counts line ends, so a setting added to or dropped from the block fails here even if the
    // fragments above still match.
    EXPECT_EQ(defaults.Freq('\n'), 24);

    // Both thread settings are moved off their defaults first. Otherwise a template that reset
    // them would go unnoticed.
    Read(p, "ThreadNumFilter=4");
    Read(p, "MultiThreadFilter=1");
    p.SetToDefaultGUI(1);
    const wxString blender = p.Serialize();
    EXPECT_NE(blender.Find("GUI_GYRATION=1\n"), wxNOT_FOUND);
    EXPECT_NE(blender.Find("GUI_ZOOM_MOD=0 1 0\nGUI_ZOOM_INVERT=1\n"), wxNOT_FOUND);
    EXPECT_NE(blender.Find("GUI_MENU_MOD=1 0 0\n"), wxNOT_FOUND);
    EXPECT_NE(blender.Find("MultiThreadFilter=1\nThreadNumFilter=4\n"), wxNOT_FOUND);
    p.SetToDefaultGUI(0);
    wxString restored = p.Serialize();
    EXPECT_NE(restored.Find("MultiThreadFilter=1\nThreadNumFilter=4\n"), wxNOT_FOUND);
    // Only the two thread lines should differ from the defaults by now. Putting their default text
    // back lets one comparison prove that template 0 restored all the other lines exactly.
    restored.Replace("MultiThreadFilter=1\nThreadNumFilter=4\n", "MultiThreadFilter=0\nThreadNumFilter=1\n");
    EXPECT_EQ(restored, defaults);

    // A written block reads back into a fresh object.
    p.SetToDefaultGUI(1);
    // The copy starts from the defaults while p holds template 1, so a template line that
    // ReadStrLine failed to take would leave a default behind and show up as a difference.
    Preference_cls copy;
    std::wistringstream in(p.Serialize().ToStdWstring());
    std::wstring line;
    while (std::getline(in, line))
        copy.ReadStrLine(line);
    EXPECT_EQ(copy.Serialize(), p.Serialize());
}

TEST(Preference, FilterThreadCountIsOneUnlessMultiThreadedAndKeptWithinTwelve)
{
    // The expected field is the count in effect and raw is the count stored. With multi-threading
    // off and 8 read, the first is 1 while the second stays 8, so the user's number survives until
    // threading is switched on.
    struct Case {
        const char* multi;
        const char* num;
        int expected;
        int raw;
    };
    const Case cases[] = {
        {"MultiThreadFilter=0", "ThreadNumFilter=8", 1, 8},
        {"MultiThreadFilter=1", "ThreadNumFilter=8", 8, 8},
        {"MultiThreadFilter=1", "ThreadNumFilter=40", 12, 12},
        {"MultiThreadFilter=1", "ThreadNumFilter=0", 1, 1},
        {"MultiThreadFilter=1", "ThreadNumFilter=-3", 1, 1}, // a negative count reads as the lowest
    };
    for (const Case& c : cases) {
        Preference_cls p;
        Read(p, c.multi);
        Read(p, c.num);
        EXPECT_EQ(p.GetThreadNumFilter(), c.expected) << c.multi << " " << c.num;
        EXPECT_EQ(p.GetThreadNumFilterRaw(), c.raw) << c.num;
        // Looks at the stored value itself and not at a getter: 40 must already be held as 12,
        // which shows that the limit is applied on reading.
        EXPECT_EQ(static_cast<int>(p.mCThreadNumFilter.mValue), c.raw) << "clamped where read";
    }
}

class PreferenceDialog : public GuiTest {
protected:
    // The shortcuts are made before the preferences because Preference_cls is given a plain
    // pointer to them. The waits at the end let the tests work on a dialog that is on the screen
    // and laid out. A failed ASSERT here makes googletest skip the test body, while TearDown still
    // runs.
    void SetUp() override
    {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "main");
        mpFrame->Show();
        mpShortcut = std::make_unique<Shortcut_cls>(mpFrame);
        mpPreference = std::make_unique<Preference_cls>(mpFrame, mpShortcut.get(), "wxART_PREFERENCE");
        mpPreference->OpenWindow(mpFrame);
        wxWindow* gui = mpPreference->mpCGUI;
        ASSERT_NE(gui, nullptr);
        ASSERT_TRUE(WaitFor([gui] { return gui->IsShownOnScreen(); }, 10000));
        EXPECT_TRUE(WaitLaidOut(gui));
    }
    // The preferences go before the shortcuts they were given a pointer to, and the base class
    // cleans up last.
    void TearDown() override
    {
        mpPreference.reset();
        mpShortcut.reset();
        GuiTest::TearDown();
    }
    // Picks an entry of a list item of a form as the user would.
    static void Choose(MultiNumericalInputsPanel_cls* form, int item, int selection)
    {
        // An ASSERT in a helper leaves only the helper. The failure is recorded, but the calling
        // test carries on with its next line.
        ASSERT_TRUE(ChooseInFormList(form, item, selection));
    }

    wxFrame* mpFrame = nullptr;
    std::unique_ptr<Shortcut_cls> mpShortcut;
    std::unique_ptr<Preference_cls> mpPreference;
};

TEST_F(PreferenceDialog, FivePagesAndTemplatesThatKeepToTheirOwnSettings)
{
    PreferenceGUI_cls* gui = mpPreference->mpCGUI;
    ASSERT_NE(gui, nullptr);
    EXPECT_TRUE(gui->IsShown());
    EXPECT_EQ(gui->GetTitle(), "Preference");
    // Fatal on purpose, since the loop below asks for the text of pages 0 to 4.
    ASSERT_EQ(gui->mpCNotebook->GetPageCount(), 5u);
    const char* titles[] = {"Mouse", "Shortcut", "Time Line", "Memory", "Performance"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(gui->mpCNotebook->GetPageText(i), titles[i]);
    EXPECT_EQ(gui->mpCNotebook->GetId(), 9000);
    EXPECT_EQ(gui->mpCListShortcut->GetItemCount(), 80);
    EXPECT_EQ(gui->mpCListShortcut->GetColumnCount(), 5);

    // Snapshots of the two groups that a mouse template must not touch, compared again after the
    // choice.
    const wxString shortcuts = mpShortcut->SerializeForConfigure();
    const wxString performanceBefore = mpPreference->mCConfPerformance.SerializeAll();
    // The choice goes through the form's list and not through SetToDefaultGUI, so the path from
    // the widget to the settings is tested as well.
    Choose(gui->mpCMNumMouse, gui->mMouseTemplateIndex, 1);
    EXPECT_EQ(mpPreference->mCGyration.mValue, 1u);
    EXPECT_TRUE(mpPreference->mCZoomInvert.mValue);
    EXPECT_EQ(mpShortcut->SerializeForConfigure(), shortcuts);
    EXPECT_EQ(mpPreference->mCConfPerformance.SerializeAll(), performanceBefore);
    // The widgets show the template's values.
    auto* zoomInvert = dynamic_cast<wxCheckBox*>(gui->mpCMNumMouse->GetPCwxWindow(gui->mEmulateIndex + 2));
    ASSERT_NE(zoomInvert, nullptr);
    EXPECT_TRUE(zoomInvert->GetValue());

    Choose(gui->mpCMNumMouse, gui->mMouseTemplateIndex, 0);
    EXPECT_EQ(mpPreference->mCGyration.mValue, 0u);

    // A shortcut template leaves the mouse settings alone. The template is
    // read from the working folder.
    const wxString mouse = mpPreference->mCConfMouse.SerializeAll();
    // The working folder belongs to the whole process, so it is saved here and restored straight
    // after the choice, before any check that could end the test. Choose cannot skip the
    // restoring, because its ASSERT returns only from Choose.
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(BRANTHOLM_RESOURCE_DIR), 0);
    MsgBoxRecorder boxes;
    Choose(gui->mpCMNumShortcut, gui->mShortcutTemplateIndex, 1);
    ASSERT_EQ(chdir(old), 0);
    // Counts the message boxes raised during the choice; a template that is found and read raises
    // none.
    EXPECT_EQ(boxes.count(), 0u);
    // What the choice put off has run, and left the mouse alone.
    ASSERT_TRUE(WaitQueuedHandled(gui));
    EXPECT_EQ(mpPreference->mCConfMouse.SerializeAll(), mouse);
    // Shows that the template was really applied. Without this, the unchanged mouse settings would
    // also pass if the choice had done nothing.
    EXPECT_NE(mpShortcut->SerializeForConfigure(), shortcuts);
}

TEST_F(PreferenceDialog, EmulationModifierIsColouredInEveryActionRow)
{
    PreferenceGUI_cls* gui = mpPreference->mpCGUI;
    ASSERT_NE(gui, nullptr);
    // The three modifier boxes of a row lie side by side from mModifierIndex[row]: k is 0 for
    // Shift, 1 for Ctrl and 2 for Alt, the same numbers that GUI_MBUTTON_EMULATE uses.
    auto colourOf = [&](int row, int k) {
        return gui->mpCMNumMouse->GetPCwxWindow(gui->mModifierIndex[row] + k)->GetBackgroundColour();
    };
    // The default emulation is 2, which is Alt, so the third box of each of the seven rows starts
    // out coloured.
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(colourOf(row, 2), PreferenceGUI_cls::kEmulationColour) << row;
    Choose(gui->mpCMNumMouse, gui->mEmulateIndex, 0);
    EXPECT_EQ(mpPreference->mCMButtonEmulate.mValue, 0u);
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(colourOf(row, 0), PreferenceGUI_cls::kEmulationColour) << row;
        // The old box must lose its colour too; checking only the new one would miss a mark that
        // is added but never removed.
        EXPECT_NE(colourOf(row, 2), PreferenceGUI_cls::kEmulationColour) << row;
    }
}

// With data slots the Time Line and Memory pages edit the slots' settings
// and show the memory in use; the jpeg row edits the image writer.
class PreferenceDialogWithSlots : public GuiTest {
protected:
    // The slots are created before the dialog is opened, so that its Time Line and Memory pages
    // find them. They are not passed to Preference_cls, so nothing in the calls below shows this
    // dependence.
    void SetUp() override
    {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "main");
        mpFrame->Show();
        mpSlots = std::make_unique<DF3SeqCtrl_cls>(mpFrame, &mClock);
        mpShortcut = std::make_unique<Shortcut_cls>(mpFrame);
        mpPreference = std::make_unique<Preference_cls>(mpFrame, mpShortcut.get(), "wxART_PREFERENCE");
        mpPreference->OpenWindow(mpFrame);
        mpGUI = mpPreference->mpCGUI;
        ASSERT_NE(mpGUI, nullptr);
        ASSERT_TRUE(WaitFor([this] { return mpGUI->IsShownOnScreen(); }, 10000));
        EXPECT_TRUE(WaitLaidOut(mpGUI));
    }
    // Takes the objects down in the reverse of the order in which SetUp made them. The jpeg
    // quality lives in the global GCImgIO and would otherwise carry a value such as 37 or 64 into
    // the next test.
    void TearDown() override
    {
        mpPreference.reset();
        mpShortcut.reset();
        mpSlots.reset();
        GCImgIO.mJpegQuality = ImageIO_cls::kDefaultJpegQuality;
        GuiTest::TearDown();
    }
    // Types text and Enter into a control of a page, as the user does.
    void TypeInto(int page, wxWindow* control, const char* text)
    {
        // The page number counts from 0 in the order of the tabs, so 3 is Memory. The page has to
        // be in front before SetFocus, as a control on a hidden page cannot take the keyboard.
        mpGUI->mpCNotebook->SetSelection(static_cast<size_t>(page));
        mpGUI->Raise();
        EXPECT_TRUE(WaitLaidOut(mpGUI));
        control->SetFocus();
        // Simulated keys go to whatever window has the focus, so nothing may be typed until the
        // focus has arrived.
        ASSERT_TRUE(WaitFor([&] { return HasFocusIn(control); }, 10000));
        // Selecting the old text makes the typed text replace it: 250 typed over 100 gives 250 and
        // not a mix of both. A control that is not a wxTextCtrl is typed into as it stands.
        if (auto* field = dynamic_cast<wxTextCtrl*>(control))
            field->SelectAll();
        // Set up before the first key is sent, so that the Return it waits for below cannot slip
        // past it.
        KeysSeen keys(mpGUI);
        wxUIActionSimulator sim;
        sim.Text(text);
        sim.Char(WXK_RETURN);
        // Return has come after the text, and what it set off has run.
        EXPECT_TRUE(keys.WaitKey(WXK_RETURN));
    }

    // The slots are given the address of this clock. Being declared before mpSlots, it is also
    // destroyed after it.
    TimeCtrl_cls mClock;
    wxFrame* mpFrame = nullptr;
    std::unique_ptr<DF3SeqCtrl_cls> mpSlots;
    std::unique_ptr<Shortcut_cls> mpShortcut;
    std::unique_ptr<Preference_cls> mpPreference;
    // Borrowed from mpPreference and not owned here. Tests keep using it after a second
    // OpenWindow, so they rely on the dialog being reused.
    PreferenceGUI_cls* mpGUI = nullptr;
};

TEST_F(PreferenceDialogWithSlots, AppendingChoiceEditsTheSlotsSetting)
{
    MultiNumericalInputsPanel_cls* form = mpGUI->mpCMNumTimeLine;
    auto* combo = dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(mpGUI->mAppendTypeIndex));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 2u);
    EXPECT_EQ(combo->GetString(0), "Do not Remap Key Frame");
    EXPECT_EQ(combo->GetString(1), "Remap Key Frame");
    EXPECT_TRUE(combo->GetToolTipText().StartsWith("When data are appended to a slot:")) << combo->GetToolTipText();
    EXPECT_EQ(combo->GetSelection(), 0);
    // Setting a selection from code sends no event in wx, so the event that a user's pick would
    // cause is built and processed by hand.
    auto choose = [&](int selection) {
        combo->SetSelection(selection);
        wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
        event.SetEventObject(combo);
        event.SetInt(selection);
        combo->GetEventHandler()->ProcessEvent(event);
    };
    choose(1);
    EXPECT_EQ(mpSlots->mCAppendType.mValue, 1);
    choose(0);
    EXPECT_EQ(mpSlots->mCAppendType.mValue, 0);
    // A value read from a file shows when the dialog opens again.
    mpSlots->mCAppendType.mValue = 1;
    // Writing the setting directly does not go through the list; opening the window again is what
    // refreshes it. The check uses the combo pointer fetched earlier, so the same control has to
    // survive the second opening.
    mpPreference->OpenWindow(mpFrame);
    EXPECT_EQ(combo->GetSelection(), 1);
}

TEST_F(PreferenceDialogWithSlots, MemoryPageEditsTheLimitsAndShowsTheUse)
{
    MultiNumericalInputsPanel_cls* form = mpGUI->mpCMNumMemory;
    const unsigned int defaults[3] = {100, 200, 400};
    // Pointers to the live settings, in the order texture, XY, XYZ that the index arrays of the
    // dialog follow too. Later reads through them see what the page wrote.
    uint32_t* limits[3] = {&mpSlots->mCCritTexMemoryMB.mValue, &mpSlots->mCCritXYMemoryMB.mValue,
                           &mpSlots->mCCritXYZMemoryMB.mValue};
    for (int i = 0; i < 3; ++i) {
        auto* limit = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(mpGUI->mMemoryLimitIndex[i]));
        auto* use = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(mpGUI->mMemoryUseIndex[i]));
        ASSERT_NE(limit, nullptr) << i;
        ASSERT_NE(use, nullptr) << i;
        EXPECT_EQ(limit->GetValue(), wxString::Format("%u", defaults[i])) << i;
        EXPECT_TRUE(limit->IsEnabled()) << i;
        // No data have been put into the slots, so each memory use reads 0.
        EXPECT_EQ(use->GetValue(), "0") << i;
        EXPECT_FALSE(use->IsEnabled()) << "the use is shown, not edited";
    }
    auto* tex = form->GetPCwxWindow(mpGUI->mMemoryLimitIndex[0]);
    TypeInto(3, tex, "250");
    // Waits for the typed limit to reach the setting; the two checks after it make sure that the
    // neighbouring limits kept their values.
    EXPECT_TRUE(WaitFor([&] { return *limits[0] == 250u; }, 2000));
    EXPECT_EQ(*limits[1], 200u);
    EXPECT_EQ(*limits[2], 400u);
}

TEST_F(PreferenceDialogWithSlots, JpegSliderAndFieldShareTheWritersQuality)
{
    MultiNumericalInputsPanel_cls* form = mpGUI->mpCMNumPerformance;
    auto* slider = dynamic_cast<wxSlider*>(form->GetPCwxWindow(mpGUI->mJpegSliderIndex));
    auto* spin = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(mpGUI->mJpegSpinIndex));
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(slider->GetMin(), 2);
    EXPECT_EQ(slider->GetMax(), 100);
    EXPECT_EQ(spin->GetMin(), 2);
    EXPECT_EQ(spin->GetMax(), 100);
    EXPECT_EQ(slider->GetValue(), 80);
    EXPECT_EQ(spin->GetValue(), 80);
    // A drag of the slider to 37 sets the quality; at its end the field
    // shows it too.
    slider->SetValue(37);
    // SetValue moves the slider without sending an event, so the drag is made by hand. The
    // tracking event alone must set the quality; the field is not checked until the release event
    // has been handled.
    wxScrollEvent drag(wxEVT_SCROLL_THUMBTRACK, slider->GetId(), 37);
    drag.SetEventObject(slider);
    form->GetEventHandler()->ProcessEvent(drag);
    EXPECT_EQ(GCImgIO.mJpegQuality, 37);
    wxScrollEvent release(wxEVT_SCROLL_CHANGED, slider->GetId(), 37);
    release.SetEventObject(slider);
    form->GetEventHandler()->ProcessEvent(release);
    EXPECT_EQ(spin->GetValue(), 37);
    // A quality set elsewhere shows in both when the dialog is opened again.
    GCImgIO.mJpegQuality = 64;
    // Both controls were last left at 37, so finding 64 in them proves that opening the dialog
    // reads the quality afresh.
    mpPreference->OpenWindow(mpFrame);
    EXPECT_EQ(slider->GetValue(), 64);
    EXPECT_EQ(spin->GetValue(), 64);
}

} // namespace

// A project whose mouse and texture choices lie past their lists: each is
// held at the nearest entry and listed in the open's box, the dialog shows
// it and the next save writes it; a choice within its list is taken quietly.
class PreferenceProject : public ProgramTest {};

TEST_F(PreferenceProject, ChoicesPastTheirListsAreHeldAndListed)
{
    FrameMain_cls* frame = Start();
    Preference_cls* p = frame->mpCPreference;
    // Each row gives a key, the text put into the file, the entry expected in the message and the
    // value held. The member pointer lets one loop check different settings. The value 4294967295
    // is the largest 32-bit unsigned number and must end at the upper limit 3, whereas -2 must end
    // at 0.
    const struct {
        const char* key;
        const char* written;
        const char* listed; // null: taken as written
        ConfItemUINT_cls Preference_cls::*item;
        unsigned held;
    } cases[] = {
        {"GUI_GYRATION=", "7", "GUI_GYRATION=7 (read as 3)", &Preference_cls::mCGyration, 3},
        {"GUI_ZOOM=", "-2", "GUI_ZOOM=-2 (read as 0)", &Preference_cls::mCZoom, 0},
        {"GUI_INNERTIA=", "4294967295", "GUI_INNERTIA=4294967295 (read as 3)", &Preference_cls::mCInnertia, 3},
        {"GUI_HITTEST=", "3", nullptr, &Preference_cls::mCHitTest, 3},
        {"GUI_MBUTTON_EMULATE=", "9", "GUI_MBUTTON_EMULATE=9 (read as 3)", &Preference_cls::mCMButtonEmulate, 3},
        {"CompressTexture=", "5", "CompressTexture=5 (read as 1)", &Preference_cls::mCCompressTexture, 1},
    };
    const std::string project = mDir.file("choices.qvr");
    // Saving first gives a complete, valid project, so the choices edited below are the only thing
    // unusual in it.
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    std::string text = ReadFileBytes(project);
    for (const auto& c : cases) {
        // The leading newline ties the match to the start of a line, so a longer key that merely
        // ends in this one is not taken.
        const size_t at = text.find(std::string("\n") + c.key);
        ASSERT_NE(at, std::string::npos) << c.key;
        // The match begins at the newline, so 1 skips that and the key's length skips the key. For
        // GUI_ZOOM= that is 1 + 9 characters, which lands on the first character of the value; the
        // replacement then runs up to the next newline.
        const size_t value = at + 1 + std::strlen(c.key);
        text.replace(value, text.find('\n', value) - value, c.written);
    }
    WriteFileBytes(project, text);

    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    ASSERT_TRUE(QueuedEventsHandled());
    wxString told;
    for (const MsgBoxRecorder::Shown& box : boxes.shown())
        told += box.message + "\n";
    // A single box has to carry all the held choices; one box for each would fail here.
    EXPECT_EQ(boxes.count(), 1u) << told;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ((p->*c.item).mValue, c.held);
        // GUI_HITTEST=3 is the last valid choice, so its key must not appear in the box at all.
        // This guards against a limit set one too low.
        if (c.listed != nullptr)
            EXPECT_NE(told.Find(c.listed), wxNOT_FOUND) << told;
        else
            EXPECT_EQ(told.Find(c.key), wxNOT_FOUND) << told;
    }

    // The dialog's lists show the held choices.
    Menu(frame, 6032);
    PreferenceGUI_cls* gui = p->mpCGUI;
    ASSERT_NE(gui, nullptr);
    ASSERT_TRUE(WaitFor([gui] { return gui->IsShownOnScreen(); }, 10000));
    // Choices and combo boxes share the base wxItemContainerImmutable, so one cast reads either
    // kind. A control that is no list gives a text that matches no expected entry.
    auto shows = [](MultiNumericalInputsPanel_cls* form, int index) {
        auto* list = dynamic_cast<wxItemContainerImmutable*>(form->GetPCwxWindow(index));
        return list != nullptr ? list->GetStringSelection() : wxString("(no list)");
    };
    // The mouse button list of a row stands directly before its first modifier box, hence the
    // index less 1.
    EXPECT_EQ(shows(gui->mpCMNumMouse, gui->mModifierIndex[0] - 1), "Not Assigned") << "Gyration";
    EXPECT_EQ(shows(gui->mpCMNumMouse, gui->mEmulateIndex), "Not Assigned") << "MButton Emulate";
    // The compression list is checked only if the OpenGL major version is above 1.
    if (frame->mCGLInfo.mMajor > 1)
        EXPECT_EQ(shows(gui->mpCMNumPerformance, gui->mCompressIndex), "Compress (Slow)");
    gui->Hide();

    const std::string saved = mDir.file("saved.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
    const std::string again = ReadFileBytes(saved);
    // The newlines on both sides make each a whole-line match, so GUI_GYRATION=3 would not be
    // found in a line reading GUI_GYRATION=30.
    for (const char* line : {"\nGUI_GYRATION=3\n", "\nGUI_ZOOM=0\n", "\nGUI_INNERTIA=3\n", "\nGUI_MBUTTON_EMULATE=3\n",
                             "\nCompressTexture=1\n"})
        EXPECT_NE(again.find(line), std::string::npos) << line;
}

// A project opened while the Preference dialog is on the screen: the
// Mouse, Time Line and Memory pages show the values the file brought, and
// the page's list can be set back to the entry it showed before.
TEST_F(PreferenceProject, APageOnTheScreenShowsWhatAProjectBrings)
{
    FrameMain_cls* frame = Start();
    Preference_cls* p = frame->mpCPreference;
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    const std::string project = mDir.file("pages.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    std::string text = ReadFileBytes(project);
    // One setting for each page under test: the mouse button, the append type and the XYZ memory
    // limit. All three values lie within their ranges, so the open must raise no box.
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"GUI_GYRATION=", "1"},
                                     {"DF3SequenceAppendType=", "1"},
                                     {"DF3CritXYZMemoryMB=", "123"}}) {
        const size_t at = text.find("\n" + key);
        ASSERT_NE(at, std::string::npos) << key;
        const size_t from = at + 1 + key.size();
        text.replace(from, text.find('\n', from) - from, value);
    }
    WriteFileBytes(project, text);

    Menu(frame, 6032);
    PreferenceGUI_cls* gui = p->mpCGUI;
    ASSERT_NE(gui, nullptr);
    ASSERT_TRUE(WaitFor([gui] { return gui->IsShownOnScreen(); }, 10000));
    // Reads a list or a text field alike, because the memory limit is typed while the other two
    // settings are picked from lists.
    auto shows = [](MultiNumericalInputsPanel_cls* form, int index) {
        wxWindow* control = form->GetPCwxWindow(index);
        if (auto* list = dynamic_cast<wxItemContainerImmutable*>(control))
            return list->GetStringSelection();
        if (auto* field = dynamic_cast<wxTextCtrl*>(control))
            return field->GetValue();
        return wxString("(none)");
    };
    // The user tries the Blender-like mouse template and goes back to the
    // default one.
    ChooseInFormList(gui->mpCMNumMouse, gui->mMouseTemplateIndex, 1);
    // Ends on template 0, so gyration is back on the left button and the value 1 from the project
    // is a real change for the page to show.
    ChooseInFormList(gui->mpCMNumMouse, gui->mMouseTemplateIndex, 0);
    ASSERT_TRUE(QueuedEventsHandled());
    const int gyration = gui->mModifierIndex[0] - 1;
    ASSERT_EQ(shows(gui->mpCMNumMouse, gyration), "Left Mouse BTN");
    // Kept so that the page can be shown to have changed, without tying this test to the wording
    // of the entries.
    const wxString appendBefore = shows(gui->mpCMNumTimeLine, gui->mAppendTypeIndex);

    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(boxes.count(), 0u);
    // The settings themselves are checked first and fatally. If one of the page checks below then
    // fails, the file was read correctly and only the display is behind.
    ASSERT_EQ(p->mCGyration.mValue, 1u);
    ASSERT_EQ(slots->mCAppendType.mValue, 1);
    ASSERT_EQ(slots->mCCritXYZMemoryMB.mValue, 123u);
    EXPECT_EQ(shows(gui->mpCMNumMouse, gyration), "Middle Mouse BTN");
    EXPECT_NE(shows(gui->mpCMNumTimeLine, gui->mAppendTypeIndex), appendBefore);
    EXPECT_EQ(shows(gui->mpCMNumMemory, gui->mMemoryLimitIndex[2]), "123");
    // The entry the page showed before the open is a change again.
    ASSERT_TRUE(ChooseInFormList(gui->mpCMNumMouse, gyration, 0));
    // Had the page still taken entry 0 as its current one, picking it would count as no change and
    // the setting would stay at the project's 1.
    EXPECT_EQ(p->mCGyration.mValue, 0u);
}
