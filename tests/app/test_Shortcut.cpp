/*
 * Checks the shortcut table by itself, with a bare frame in place of the main window. A key press
 * goes into ProcShortcutKey, which finds the matching entry and either queues a menu command to
 * the frame or acts at once, as the clock commands do. The fixture runs the queue before it reads
 * the recorded ids, since commands arrive only then. The other tests change entries through the
 * text section, a template, a direct assignment or the key editor, and read the result back as
 * menu text or as the serialized section. Each test starts from a new table with the default keys.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <unistd.h>

#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "animation/clsTimeCtrl.h"
#include "app/clsShortcut.h"
#include "base/clsReadRefusals.h"
#include "ProgramFixture.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsWidgetEX.h"

namespace {

// Single bits that are joined with |, so S | C stands for Shift and Ctrl held together.
constexpr int C = Shortcut_cls::kModCtrl;
constexpr int S = Shortcut_cls::kModShift;
constexpr int A = Shortcut_cls::kModAlt;
constexpr int M = Shortcut_cls::kModMeta;

// A table whose menu commands go to a frame that records them.
class ShortcutTest : public GuiTest {
protected:
    void SetUp() override
    {
        mpOwner = new wxFrame(nullptr, wxID_ANY, "owner");
        mpOwner->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mMenus.push_back(e.GetId()); });
        mpTable = std::make_unique<Shortcut_cls>(mpOwner);
    }
    void TearDown() override
    {
        // The table was given the frame's pointer, so it goes before the base class clears up.
        mpTable.reset();
        GuiTest::TearDown();
    }
    // The menu ids a key press queued, once the queue has run.
    std::vector<int> Press(int modifiers, int key)
    {
        // Emptied first, so that the result holds the ids of this press alone.
        mMenus.clear();
        // The returned flag is dropped here; the repaint test below reads it.
        mpTable->ProcShortcutKey(modifiers, key);
        EXPECT_TRUE(QueuedEventsHandled());
        return mMenus;
    }
    const ShortcutItem_cls& Entry(const char* name)
    {
        // An unknown name gives -1. EXPECT_GE notes that but does not stop, and the cast then
        // makes -1 a huge index, so at() throws instead of reading outside the vector.
        const int index = mpTable->GetIndexFromBase(name);
        EXPECT_GE(index, 0) << name;
        return mpTable->mVCItem.at(static_cast<size_t>(index));
    }
    std::wstring Text(const wxString& s) { return s.ToStdWstring(); }
    // The stream goes along with each line, so that the table can take further lines from it
    // itself; the loop carries on with whatever is left.
    void ReadSection(const wxString& text)
    {
        std::wistringstream in(text.ToStdWstring());
        std::wstring line;
        while (std::getline(in, line))
            mpTable->ReadStrLine(in, line);
    }

    wxFrame* mpOwner = nullptr;
    std::unique_ptr<Shortcut_cls> mpTable;
    std::vector<int> mMenus;
};

TEST_F(ShortcutTest, DefaultTableHas80EntriesOf72CommandsAnd50MenuPairs)
{
    // 80 entries for 72 commands: eight entries are additional keys for a command that already has
    // one, such as the number pad's 5 beside the plain 5.
    EXPECT_EQ(mpTable->mVCItem.size(), 80u);
    std::set<int> ids;
    for (const auto& item : mpTable->mVCItem)
        ids.insert(item.mCommandId);
    EXPECT_EQ(ids.size(), 72u);
    // With 72 different ids, a lowest of 1 and a highest of 72 mean that no number in between is
    // left out.
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 72);
    EXPECT_EQ(mpTable->mVCMenuCommand.size(), 50u);
    // Table order is part of the file format.
    EXPECT_EQ(mpTable->mVCItem.front().mStrName, "Open project");
    EXPECT_EQ(mpTable->mVCItem[43].mStrName, "Help");
    EXPECT_EQ(mpTable->mVCItem[44].mStrName, "About");
    EXPECT_EQ(mpTable->mVCItem.back().mStrName, "Full Screen Off");
    // An entry is found by its name, while menus show its label. The two may differ: "Toggle
    // Perspective 2" drops its number in the label, "Free 1" keeps it.
    EXPECT_EQ(Entry("Free 1").mStrLabel, "Free 1");
    EXPECT_EQ(Entry("Toggle Perspective 2").mStrLabel, "Toggle Perspective");
}

TEST_F(ShortcutTest, KeysDispatchThroughTheFirstMatchingEntry)
{
    struct Case {
        int modifiers;
        int key;
        std::vector<int> menus;
    };
    // Shift, Ctrl and Alt must match exactly, so O alone or with Shift fires nothing. Key 0 must
    // fire nothing either, although entries without a key store 0 as their key code.
    const Case cases[] = {
        {C, 'O', {6000}},         {C, 'S', {6002}},      {S | C, 'S', {6003}},
        {A | C, 'O', {6001}},     {A | S | C, 'O', {6004}},
        {C | M, 'O', {6000}},     // Meta is ignored
        {0, WXK_SPACE, {6023}},   // Play acts directly by posting the play command
        {A, WXK_RETURN, {6099}},  {0, WXK_ESCAPE, {6100}}, {C, WXK_F1, {5014}},
        {0, WXK_F1, {6098}},      {0, '5', {6575}},        {0, WXK_NUMPAD5, {6575}},
        {C, '.', {6577}},         {0, '.', {6576}},        {C, 'Q', {5006}},
        {S, 'O', {}},             {0, 'O', {}},            {0, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Press(c.modifiers, c.key), c.menus) << "modifiers " << c.modifiers << " key " << c.key;

    // Two entries with one key: only the first in table order fires.
    ShortcutItem_cls& saveAs = mpTable->mVCItem[2];
    // Set on the entry directly, because AssignKey would ask about the conflict and take the key
    // away from "Save project".
    saveAs.mbShift = false; // now Ctrl-S like "Save project", but later in the table
    EXPECT_EQ(Press(C, 'S'), std::vector<int>{6002});
}

TEST_F(ShortcutTest, RepaintIsAskedOnlyByManipulatorAndDragCommands)
{
    // What counts here is the returned flag, so the keys go straight to ProcShortcutKey and not
    // through Press.
    for (int key : {'R', 'S', 'T', 'X', 'Y', 'Z'})
        EXPECT_TRUE(mpTable->ProcShortcutKey(0, key)) << char(key);
    for (int key : std::vector<int>{'1', WXK_NUMPAD1, '3', '7', '0', 'K', WXK_SPACE})
        EXPECT_FALSE(mpTable->ProcShortcutKey(0, key)) << key;
    EXPECT_FALSE(mpTable->ProcShortcutKey(C, '1'));
}

TEST_F(ShortcutTest, TimeCommandsMoveTheSceneClock)
{
    TimeCtrl_cls time;
    time.SetMaxFrame(10);
    // Frame 5 leaves room on both sides within 0 to 10: one step right gives 6, two steps left
    // give 4, and B then takes 4 as the start of the work area.
    time.SetIndex(5);
    mpTable->SetTimeCtrl(&time);
    // The clock is moved directly, so no menu id may reach the frame.
    EXPECT_TRUE(Press(0, WXK_RIGHT).empty());
    EXPECT_EQ(time.mCurrentFrame, 6);
    Press(0, WXK_LEFT);
    Press(0, WXK_LEFT);
    EXPECT_EQ(time.mCurrentFrame, 4);
    Press(0, 'B'); // work area starts here
    EXPECT_EQ(time.mCWorkAreaMin.mValue, 4);
}

TEST_F(ShortcutTest, LabelsAndAcceleratorTexts)
{
    Shortcut_cls& t = *mpTable;
    // A tab parts the label from the key, as wxWidgets menus expect. Modifiers are written in the
    // fixed order Alt, Shift, Ctrl.
    EXPECT_EQ(t.GetMenuString(6000), "Open project\tCtrl-O");
    EXPECT_EQ(t.GetMenuString(6003), "Save project as\tShift-Ctrl-S");
    EXPECT_EQ(t.GetMenuString(6004), "Apend data file\tAlt-Shift-Ctrl-O");
    EXPECT_EQ(t.GetMenuString(6017), "Save snapshot\tF7");
    EXPECT_EQ(t.GetMenuString(6099), "Full Screen\tAlt-ENTER");
    EXPECT_EQ(t.GetMenuString(6575), "Toggle Perspective\t5");
    EXPECT_EQ(t.GetMenuString(6008), "Import camera path"); // no key, no tab
    EXPECT_EQ(t.GetMenuHelpString(6000), "Open project");
    EXPECT_EQ(t.GetMenuString(1234), "!!");
    EXPECT_EQ(t.GetMenuHelpString(1234), "!!");
    EXPECT_EQ(t.GetStrShortcut(t.GetIndexFromBase("-X to +X 2")), "Ctrl-NUM1");
    EXPECT_EQ(t.GetStrShortcut(t.GetIndexFromBase("Timeline zoom in")), "'");
    EXPECT_EQ(t.GetIndexFromBase("no such command"), -1);
    EXPECT_EQ(t.GetStrFullString(999, true), "");
    // Positions of the special keys count from 1 and must map to a key code and back without loss.
    // 0 and 30 lie outside the range and give 0, the code for no key.
    for (int i = 1; i <= Shortcut_cls::kSpecialKeyCount; ++i)
        EXPECT_EQ(Shortcut_cls::GetSpecialKeyIndex(Shortcut_cls::GetSpecialKeyFromIndex(i)), i);
    EXPECT_EQ(Shortcut_cls::GetSpecialKeyFromIndex(0), 0);
    EXPECT_EQ(Shortcut_cls::GetSpecialKeyFromIndex(30), 0);
    EXPECT_EQ(Shortcut_cls::GetStrSpecialKey(WXK_NUMPAD9), "NUM9");
    EXPECT_EQ(Shortcut_cls::GetStrSpecialKey('A'), "");
}

TEST_F(ShortcutTest, SectionRoundTripKeepsEveryEntryAndSkipsUnknownNames)
{
    const wxString text = mpTable->SerializeForConfigure();
    // Each entry takes two lines: its name, then Shift, Ctrl, Alt and the key code. "0 1 0 79" is
    // therefore Ctrl-O, as 79 is the code of O.
    EXPECT_TRUE(text.StartsWith("-ShortcutBegin\nOpen project\n0 1 0 79\nSave project\n0 1 0 83\n"));
    EXPECT_TRUE(text.EndsWith("Full Screen Off\n0 0 0 27\n-ShortcutEnd\n"));
    // Two lines for each of the 80 entries and the two markers make 162 lines.
    EXPECT_EQ(text.Freq('\n'), 2 * 80 + 2);

    // Edited keys come back in a fresh table; an unknown name and its value
    // line are skipped.
    mpTable->AssignKey(mpTable->GetIndexFromBase("Quit"), WXK_F5, true, false, true);
    wxString edited = mpTable->SerializeForConfigure();
    edited.Replace("-ShortcutBegin\n", "-ShortcutBegin\nNo such command\n1 1 1 65\n");
    // Reading, writing and labelling need no owner window, so none is given.
    Shortcut_cls fresh(nullptr);
    std::wistringstream in(edited.ToStdWstring());
    ReadRefusals_cls::Begin(in);
    std::wstring line;
    while (std::getline(in, line))
        fresh.ReadStrLine(in, line);
    // The unknown name is listed among the file's refused lines.
    EXPECT_EQ(ReadRefusals_cls::End(), std::vector<wxString>{"line 2: No such command (unknown command)"});
    // Equal texts show that all 80 entries came through and that the unknown name was not added to
    // the table.
    EXPECT_EQ(fresh.SerializeForConfigure(), mpTable->SerializeForConfigure());
    EXPECT_EQ(fresh.GetMenuString(5006), "Quit\tAlt-Shift-F5");

    // An unknown name left without its key line does not take the next
    // entry's name for its key line: that entry is read.
    Shortcut_cls other(nullptr);
    std::wistringstream cut(L"-ShortcutBegin\nNo Such Command\nQuit\n0 1 0 88\n-ShortcutEnd\n");
    ReadRefusals_cls::Begin(cut);
    while (std::getline(cut, line))
        other.ReadStrLine(cut, line);
    EXPECT_EQ(ReadRefusals_cls::End(), std::vector<wxString>{"line 2: No Such Command (unknown command)"});
    EXPECT_EQ(other.GetMenuString(5006), "Quit\tCtrl-X");
}

TEST_F(ShortcutTest, MalformedValueLinesLeaveTheEntryUnchanged)
{
    // In turn: a value missing, a letter, a flag other than 0 or 1, a negative key, a value too
    // many, an empty line, a fraction, a plus sign, a key one past 65535, a number one below the
    // 32-bit range, and a word for infinity.
    const char* bad[] = {"0 1 0", "x 1 0 79", "0 2 0 79", "0 1 0 -5", "0 1 0 79 1", "", "0 1 0 7.5",
                         "0 0 +5 79", "0 0 0 65536", "1 1 1 -2147483649", "inf 0 0 79"};
    for (const char* values : bad) {
        // The round before left "Save project" on Alt-Shift-A. Without the reset, the check of the
        // next entry would pass even if that entry were no longer read.
        mpTable->SetDefault(0);
        const wxString text =
            wxString("-ShortcutBegin\nOpen project\n") + values + "\nSave project\n1 0 1 65\n-ShortcutEnd\n";
        std::wistringstream in(text.ToStdWstring());
        ReadRefusals_cls::Begin(in);
        std::wstring line;
        while (std::getline(in, line))
            mpTable->ReadStrLine(in, line);
        // The line is listed among the file's refused ones.
        EXPECT_EQ(ReadRefusals_cls::End(), std::vector<wxString>{"line 3: " + wxString(values)}) << values;
        EXPECT_EQ(mpTable->GetMenuString(6000), "Open project\tCtrl-O") << values;
        // The next entry is still read.
        EXPECT_EQ(mpTable->GetMenuString(6002), "Save project\tAlt-Shift-A") << values;
    }
    // Only a line that is exactly the marker opens the section.
    mpTable->SetDefault(0);
    ReadSection("x-ShortcutBegin\nOpen project\n0 0 0 65\n");
    EXPECT_EQ(mpTable->GetMenuString(6000), "Open project\tCtrl-O");
    // A section without its end marker is read to the end.
    ReadSection("-ShortcutBegin\nOpen project\n0 0 1 65\n");
    EXPECT_EQ(mpTable->GetMenuString(6000), "Open project\tAlt-A");
}

TEST_F(ShortcutTest, TemplatesChangeOnlyNamedEntriesAndDefaultsRestoreAll)
{
    TempDir dir;
    WriteFileBytes(dir.file("t.txt"), "-ShortcutBegin\nRedo\n1 1 0 90\nPlay\n0 0 1 65\n-ShortcutEnd\n");
    const wxString before = mpTable->SerializeForConfigure();
    // Stands before the read, so that a warning would be counted.
    MsgBoxRecorder boxes;
    mpTable->ReadTemplate(dir.file("t.txt"));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(mpTable->GetMenuString(6027), "Redo\tShift-Ctrl-Z");
    EXPECT_EQ(Entry("Play").mKeyCode, 'A');
    int changed = 0;
    // An untouched table to compare with; just Redo and Play may differ from it, hence the count
    // of 2.
    Shortcut_cls defaults(nullptr);
    for (size_t i = 0; i < 80; ++i) {
        const auto& a = mpTable->mVCItem[i];
        const auto& b = defaults.mVCItem[i];
        if (a.mKeyCode != b.mKeyCode || a.mbShift != b.mbShift || a.mbCtrl != b.mbCtrl || a.mbAlt != b.mbAlt)
            ++changed;
    }
    EXPECT_EQ(changed, 2);
    mpTable->SetDefault(0);
    EXPECT_EQ(mpTable->SerializeForConfigure(), before);
    // Restoring must replace the entries, not append a second set of 80.
    EXPECT_EQ(mpTable->mVCItem.size(), 80u);
    mpTable->SetDefault(7); // any other value does nothing
    EXPECT_EQ(mpTable->SerializeForConfigure(), before);
}

TEST_F(ShortcutTest, ShippedBlenderTemplateReadsAndAMissingTemplateIsReported)
{
    MsgBoxRecorder boxes;
    mpTable->ReadTemplate(BRANTHOLM_RESOURCE_DIR "/Resource/SCTemplateBlender.txt");
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(mpTable->GetMenuString(6027), "Redo\tShift-Ctrl-Z");

    // Template 1 is read relative to the working directory.
    TempDir empty;
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(empty.path().c_str()), 0);
    const wxString before = mpTable->SerializeForConfigure();
    mpTable->SetDefault(1);
    // The working directory belongs to the whole process. It is put back before the results are
    // checked, because a failed ASSERT leaves the test at once and later tests would run in the
    // wrong place.
    ASSERT_EQ(chdir(old), 0);
    ASSERT_EQ(boxes.count(), 1u);
    // The known words, the file, then why it could not be read.
    EXPECT_EQ(boxes.last().message, "Read Configure Fails\nResource/SCTemplateBlender.txt\nNo such file or directory");
    EXPECT_EQ(boxes.last().caption, "Warning");
    EXPECT_EQ(boxes.last().parent, nullptr);
    EXPECT_EQ(mpTable->SerializeForConfigure(), before);
}

TEST_F(ShortcutTest, TakingAnotherEntrysKeyAsksFirst)
{
    const int quit = mpTable->GetIndexFromBase("Quit");
    const int undo = mpTable->GetIndexFromBase("Undo");
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_NO);
    // The flags follow the key as Shift, Ctrl, Alt. A refusal returns false and leaves both
    // entries as they were.
    EXPECT_FALSE(mpTable->AssignKey(quit, 'Z', false, true, false));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message, "Ctrl-Z\nis already used in\nUndo\nOverwrite it ?\n");
    EXPECT_EQ(boxes.last().caption, "Conflict");
    EXPECT_EQ(mpTable->GetMenuString(5006), "Quit\tCtrl-Q");

    boxes.Answer(wxID_YES);
    EXPECT_TRUE(mpTable->AssignKey(quit, 'Z', false, true, false));
    // Holds the index of the entry that lost its key in the last assignment, or -1 when none did.
    EXPECT_EQ(mpTable->mTakenIndex, undo);
    EXPECT_EQ(mpTable->GetMenuString(6026), "Undo");
    EXPECT_EQ(mpTable->GetMenuString(5006), "Quit\tCtrl-Z");
    EXPECT_EQ(Press(C, 'Z'), std::vector<int>{5006});

    // The same key again changes nothing and asks nothing.
    EXPECT_FALSE(mpTable->AssignKey(quit, 'Z', false, true, false));
    EXPECT_EQ(boxes.count(), 2u);
    // A free key: no question, nothing taken.
    EXPECT_TRUE(mpTable->AssignKey(quit, WXK_F9, false, false, false));
    EXPECT_EQ(mpTable->mTakenIndex, -1);
    EXPECT_EQ(boxes.count(), 2u);
}

TEST_F(ShortcutTest, KeyEditorTakesTheTypedKeyAndAnEmptyTextClearsIt)
{
    const int open = mpTable->GetIndexFromBase("Open project");
    struct Step {
        int choice;
        const char* text;
        bool shift;
        const char* label;
    };
    // The steps build on one another, as the entry is not reset between them. Ctrl is never
    // touched in the form, so it stays from the default Ctrl-O through Shift-Ctrl-Q to Ctrl-F5,
    // until the empty key clears it.
    const Step steps[] = {
        {0, "q", true, "Open project\tShift-Ctrl-Q"}, // typed in lower case
        {5, "", false, "Open project\tCtrl-F5"},       // a special key
        {0, "", true, "Open project"},                 // no key: flags cleared too
    };
    for (const Step& step : steps) {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            // EXPECT with a return of its own, because ASSERT returns without a value and this
            // lambda must give the dialog's result.
            EXPECT_NE(form, nullptr);
            if (form == nullptr)
                return static_cast<int>(wxID_CANCEL);
            auto* choice = dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(1));
            auto* text = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(2));
            auto* shift = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(4));
            EXPECT_TRUE(choice && text && shift);
            if (!(choice && text && shift))
                return static_cast<int>(wxID_CANCEL);
            // Choice 0 means no special key, and 1 to 29 are the special keys.
            EXPECT_EQ(choice->GetCount(), 30u);
            choice->SetValueInt(step.choice);
            text->ChangeValue(step.text);
            shift->SetValue(step.shift);
            // The OK button gets a real button event, so the form's own handler takes over the
            // fields and sets the return code.
            wxCommandEvent ok(wxEVT_BUTTON, form->mpCButtonOK->GetId());
            ok.SetEventObject(form->mpCButtonOK);
            form->mpCButtonOK->ProcessWindowEvent(ok);
            return dialog.GetReturnCode();
        });
        EXPECT_TRUE(mpTable->PopupEditor(open, mpOwner)) << step.label;
        EXPECT_EQ(mpTable->GetMenuString(6000), step.label);
    }
    // Cancel changes nothing.
    ModalDialogAnswerer cancel([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    EXPECT_FALSE(mpTable->PopupEditor(open, mpOwner));
    EXPECT_EQ(mpTable->GetMenuString(6000), "Open project");
}

// Under Turkish case rules a typed "i" is still the I key: the locale
// would raise it to a dotted capital no keyboard sends.
TEST_F(ShortcutTest, KeyEditorRaisesALetterInAscii)
{
    LanguageLocale turkish("tr_TR");
    ASSERT_TRUE(turkish.ok()) << "tr_TR.UTF-8 is made by scripts/install-deps.sh";
    // Proves that the Turkish rules are in force; otherwise the test could pass without testing
    // anything.
    ASSERT_NE(wxString("i").Upper(), "I") << "the locale's own raising differs from ASCII's";
    const int open = mpTable->GetIndexFromBase("Open project");
    ModalDialogAnswerer user([&](wxDialog& dialog) {
        auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
        auto* text = form != nullptr ? dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(2)) : nullptr;
        EXPECT_NE(text, nullptr);
        if (text == nullptr)
            return static_cast<int>(wxID_CANCEL);
        text->ChangeValue("i");
        wxCommandEvent ok(wxEVT_BUTTON, form->mpCButtonOK->GetId());
        ok.SetEventObject(form->mpCButtonOK);
        form->mpCButtonOK->ProcessWindowEvent(ok);
        return dialog.GetReturnCode();
    });
    ASSERT_TRUE(mpTable->PopupEditor(open, mpOwner));
    // Ctrl stays set from the default key, so the text ends in "Ctrl-I" and the part after the
    // last dash is the key alone.
    EXPECT_EQ(mpTable->GetMenuString(6000).AfterLast('-'), "I");
}

} // namespace
