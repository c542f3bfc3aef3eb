/*
 * Drives the text entry dialog with real widgets: the tests build dialogs on the stack under a
 * shown main frame, send them clicks, keys and idle events, and read back size, label, cursor,
 * editor text and files. File dialogs and message boxes are answered by helper objects that have
 * to exist before the click that opens the dialog. The path of the last script lives in the main
 * frame, so dialogs under the same frame share it.
 */
#include <filesystem>

#include <wx/bmpbuttn.h>
#include <wx/filedlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stattext.h>

#include "app/clsFrameMain.h"
#include "harness/GuiTest.h"
#include "harness/ScreenGrab.h"
#include "harness/TestSupport.h"
#include "widgets/clsFontProvider.h"
#include "widgets/clsTextEntryDialogEX.h"
#include "widgets/clswxFileDialogEX.h"

namespace {
class TextEntryDialogTest : public GuiTest {
protected:
    void SetUp() override
    {
        // Fixed before the frame and the dialogs exist, because the tab stop check is worked out
        // for 96 dots per inch.
        FontProvider_cls::SetResolution(96);
        mpMain = new FrameMain_cls();
        mpMain->Show();
    }
    void TearDown() override
    {
        FontProvider_cls::ResetStatic();
        GuiTest::TearDown();
    }

    // The user picks the path in the shared file dialog, or cancels.
    static ModalSeam_cls::DialogHandler Choose(const wxString& path)
    {
        // The path is captured by value, so the handler stays valid after Choose has returned. An
        // empty path stands for Cancel; otherwise the path is in the dialog before OK is reported.
        return [path](wxDialog& dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            EXPECT_NE(files, nullptr);
            if (path.empty())
                return static_cast<int>(wxID_CANCEL);
            files->SetPath(path);
            return static_cast<int>(wxID_OK);
        };
    }

    static void Click(TextEntryDialogEX_cls& dlg, int id)
    {
        // Handled before this returns, including any modal dialog the click opens, so callers can
        // check the result at once.
        wxCommandEvent click(wxEVT_BUTTON, id);
        dlg.ProcessWindowEvent(click);
    }

    static void Idle(TextEntryDialogEX_cls& dlg)
    {
        // Sent straight to the dialog, past the idle mode by which wxWidgets chooses the windows
        // that get idle events.
        wxIdleEvent idle;
        dlg.ProcessWindowEvent(idle);
    }

    static wxString LineLabel(TextEntryDialogEX_cls& dlg) { return dlg.mpLineLabel->GetLabel(); }

    wxString& LastScript() { return mpMain->mCLastOpenedFileTXT.mStrValue; }

    FrameMain_cls* mpMain = nullptr;
};

// The last line ends with a break too, so the text has exactly n breaks; n = 0 gives an empty
// text.
wxString Lines(int n)
{
    wxString text;
    for (int i = 0; i < n; ++i)
        text += wxString::Format("line %d\n", i);
    return text;
}
} // namespace

TEST_F(TextEntryDialogTest, HeightFollowsTheLineBreaks)
{
    struct Case {
        int textBreaks;
        int messageBreaks;
        int fileButtons;
        int height;
    };
    // Breaks in the text and in the message count together. Up to 6 fit the base height of 300,
    // each further group of up to 6 adds 60, and the file buttons add 120. So 13 breaks give 300 +
    // 2 * 60 = 420, and 24 with buttons give 300 + 3 * 60 + 120 = 600.
    const Case cases[] = {
        {0, 0, 0, 300}, {6, 0, 0, 300},  {7, 0, 0, 360},  {5, 2, 0, 360},
        {12, 0, 1, 480}, {13, 0, 0, 420}, {24, 0, 1, 600}, {25, 0, 0, 540},
        {30, 0, 1, 660}, {0, 0, 1, 420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.textBreaks << "+" << c.messageBreaks << " files " << c.fileButtons);
        wxString message;
        for (int i = 0; i < c.messageBreaks; ++i)
            message += "note\n";
        TextEntryDialogEX_cls dlg(mpMain, message, "Text Editor", Lines(c.textBreaks), 0, 1, c.fileButtons);
        EXPECT_EQ(dlg.GetSize(), wxSize(520, c.height));
        EXPECT_EQ(dlg.FindWindow(TextEntryDialogEX_cls::ID_OPEN) != nullptr, c.fileButtons == 1);
        EXPECT_EQ(dlg.FindWindow(TextEntryDialogEX_cls::ID_SAVE) != nullptr, c.fileButtons == 1);
    }
}

TEST_F(TextEntryDialogTest, EditorHoldsTheTextInFontZeroWithTabStops)
{
    const wxString text = "a\tb\nsecond line";
    TextEntryDialogEX_cls dlg(mpMain, "", "Text Editor", text, 0, 1, 1);
    EXPECT_EQ(dlg.GetTitle(), "Text Editor");
    EXPECT_EQ(dlg.GetValue(), text);
    EXPECT_EQ(dynamic_cast<wxRichTextCtrl*>(dlg.FindWindow(6591)), dlg.mpRichText);
    auto* search = dynamic_cast<wxBitmapButton*>(dlg.FindWindow(6592));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->GetSize().GetWidth(), 36);
    EXPECT_NE(dlg.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dlg.FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(LineLabel(dlg), "line: 1");
    EXPECT_EQ(dlg.mLastLine, 1);
    EXPECT_EQ(dlg.mstrWildcard, "Script (*.txt)|*.txt;*.TXT");

    EXPECT_EQ(dlg.mAttrDefault.GetFont().GetPointSize(), 9);
    EXPECT_EQ(dlg.mAttrDefault.GetTextColour(), wxColour(0, 0, 0));
    EXPECT_EQ(dlg.mAttrGreen.GetTextColour(), wxColour(64, 196, 64));
    EXPECT_EQ(dlg.mAttrRed.GetTextColour(), wxColour(196, 64, 64));
    EXPECT_EQ(dlg.mAttrGrey.GetTextColour(), wxColour(128, 128, 128));
    const wxArrayInt& tabs = dlg.mAttrDefault.GetTabs();
    ASSERT_EQ(tabs.size(), 10u);
    // Four blanks of font 0 in tenths of a millimetre at 96 dots per inch.
    const double step = FontProvider_cls::GetTextWidth(0, " ") * 25.4 / 96.0 * 40.0;
    EXPECT_GT(tabs[1], 0);
    // A blank 3 pixels wide, for example, gives 3 * 25.4 / 96 * 40 = 31.75. Stops are whole
    // numbers, hence the tolerance of 1.
    EXPECT_NEAR(tabs[1], step, 1.0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tabs[i], i * tabs[1]);
    // The initial text took the style.
    wxTextAttr style;
    // Position 1 is the tab character between a and b.
    ASSERT_TRUE(dlg.mpRichText->GetStyle(1, style));
    EXPECT_EQ(style.GetFontSize(), 9);
    EXPECT_EQ(style.GetTabs().size(), 10u);
}

TEST_F(TextEntryDialogTest, LineDisplayFollowsTheCursorOnIdle)
{
    TextEntryDialogEX_cls dlg(mpMain, "", "Text Editor", "first\nsecond\nthird\nfourth", 0, 1, 0);
    // A line break takes one position: first fills 0 to 4, second 6 to 11, third 13 to 17.
    dlg.mpRichText->SetInsertionPoint(15); // "th|ird"
    Idle(dlg);
    EXPECT_EQ(LineLabel(dlg), "line: 3");
    EXPECT_EQ(dlg.mLastLine, 3);
    // Another place on the same line does not touch the display.
    dlg.mpLineLabel->SetLabel("unchanged");
    dlg.mpRichText->SetInsertionPoint(18);
    Idle(dlg);
    EXPECT_EQ(LineLabel(dlg), "unchanged");
    dlg.mpRichText->SetInsertionPoint(0);
    Idle(dlg);
    EXPECT_EQ(LineLabel(dlg), "line: 1");
}

// In the program only the windows that ask have idle events: the shown
// editor still follows the cursor by itself, with nothing sent to it.
TEST_F(TextEntryDialogTest, LineDisplayFollowsTheCursorInTheProgramsIdleMode)
{
    // The idle mode is global to the process, so the destructor restores it even if the test ends
    // early. Declared before the dialog, it is destroyed after it.
    struct ProgramIdleMode {
        ProgramIdleMode() { wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED); }
        ~ProgramIdleMode() { wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL); }
    } idleMode;
    TextEntryDialogEX_cls dlg(mpMain, "", "Text Editor", "first\nsecond\nthird\nfourth", 0, 1, 0);
    dlg.Show();
    dlg.mpRichText->SetInsertionPoint(15); // "th|ird"
    // Nothing calls Idle here; the events have to come from the event loop while the test waits.
    EXPECT_TRUE(WaitFor([&] { return LineLabel(dlg) == "line: 3"; }, 5000)) << LineLabel(dlg);
    dlg.mpRichText->SetInsertionPoint(21); // "fo|urth"
    EXPECT_TRUE(WaitFor([&] { return LineLabel(dlg) == "line: 4"; }, 5000)) << LineLabel(dlg);
    dlg.Hide();
}

TEST_F(TextEntryDialogTest, SearchMovesTheCursorAndWrapsOnce)
{
    struct Case {
        const char* name;
        const char* text;
        long cursor;
        const char* wanted;
        bool found;
        long cursorAfter;
    };
    // A match has to start after the cursor; if there is none, the search goes round once. In "one
    // two three" the word two starts at 4: from cursor 3 it is found directly, from cursor 5 only
    // after wrapping. In "ab ab" the match under cursor 0 is passed over for the one at 3. A
    // failed search leaves the cursor where it was.
    const Case cases[] = {
        {"right after the cursor", "one two three", 3, "two", true, 4},
        {"only occurrence behind: wrap finds it", "one two three", 5, "two", true, 4},
        {"at the very first character: never found", "two one", 3, "two", false, 3},
        {"case matters", "One two", 4, "one", false, 4},
        {"not there", "one two", 2, "four", false, 2},
        {"the cursor on the match looks further", "ab ab", 0, "ab", true, 3},
        {"across lines", "x\ny\nfind", 0, "find", true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextEntryDialogEX_cls dlg(mpMain, "", "Text Editor", c.text, 0, 1, 0);
        dlg.mpSearchText->SetValue(c.wanted);
        dlg.mpRichText->SetInsertionPoint(c.cursor);
        // The argument says whether the search has wrapped already; false still allows one wrap.
        EXPECT_EQ(dlg.Search(false), c.found);
        EXPECT_EQ(dlg.mpRichText->GetInsertionPoint(), c.cursorAfter);
        // The match is not selected.
        EXPECT_FALSE(dlg.mpRichText->HasSelection());
    }

    // The word occurs once right after the cursor: the next search wraps and
    // lands on it again.
    TextEntryDialogEX_cls dlg(mpMain, "", "Text Editor", "one two three", 0, 1, 0);
    dlg.mpSearchText->SetValue("two");
    dlg.mpRichText->SetInsertionPoint(3);
    EXPECT_TRUE(dlg.Search(false));
    EXPECT_EQ(dlg.mpRichText->GetInsertionPoint(), 4);
    EXPECT_TRUE(dlg.Search(false));
    EXPECT_EQ(dlg.mpRichText->GetInsertionPoint(), 4);
    // Wrapped searches do not wrap again.
    EXPECT_FALSE(dlg.Search(true));
    EXPECT_EQ(dlg.mpRichText->GetInsertionPoint(), 4);
}

TEST_F(TextEntryDialogTest, SearchStartsFromKeysAndButton)
{
    // The x stands at 4, 10 and 16, so each way of starting a search has to move on by exactly one
    // match, and a missed or doubled start shows in the cursor.
    TextEntryDialogEX_cls dlg(mpMain, "", "Text Editor", "aaa x bbb x ccc x", 0, 1, 0);
    dlg.Show();
    ASSERT_TRUE(WaitUntilDrawn(&dlg));

    // An empty search field takes the focus and nothing else happens.
    dlg.mpRichText->SetInsertionPoint(2);
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    dlg.mpSearchText->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(dlg.mpRichText->GetInsertionPoint(), 2);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dlg.mpSearchText; }, 10000));

    dlg.mpSearchText->SetValue("x");
    dlg.mpSearchText->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(dlg.mpRichText->GetInsertionPoint(), 4);

    wxKeyEvent ctrlF(wxEVT_KEY_DOWN);
    ctrlF.m_keyCode = 'F';
    ctrlF.SetControlDown(true);
    dlg.mpRichText->GetEventHandler()->ProcessEvent(ctrlF);
    EXPECT_EQ(dlg.mpRichText->GetInsertionPoint(), 10);

    Click(dlg, TextEntryDialogEX_cls::ID_SEARCH);
    EXPECT_EQ(dlg.mpRichText->GetInsertionPoint(), 16);

    // F without Ctrl is an ordinary key.
    wxKeyEvent plainF(wxEVT_KEY_DOWN);
    plainF.m_keyCode = 'F';
    dlg.mpRichText->GetEventHandler()->ProcessEvent(plainF);
    // A search from 16 would wrap to the x at 4, so an unmoved cursor shows that none ran.
    EXPECT_EQ(dlg.mpRichText->GetInsertionPoint(), 16);
    dlg.Hide();
}

TEST_F(TextEntryDialogTest, SaveDropsTrailingBlanksAndOpenReadsItBack)
{
    TempDir dir;
    const wxString path = wxString::FromUTF8(dir.file("scene.txt"));
    const wxString text = wxString::FromUTF8("first\n\tsecond \xC3\xA4\n\n   \n");
    // Supplies the folder and the name that the save dialog starts with. Only the path matters;
    // the test creates no such file.
    LastScript() = wxString::FromUTF8(dir.file("old.txt"));

    TextEntryDialogEX_cls dlg(mpMain, "", "Text Editor", text, 0, 1, 1);
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            auto& files = dynamic_cast<wxFileDialog&>(dialog);
            EXPECT_EQ(files.GetMessage(), "Select Text Script");
            EXPECT_EQ(files.GetWildcard(), "Script (*.txt)|*.txt;*.TXT");
            EXPECT_TRUE(files.HasFlag(wxFD_SAVE));
            EXPECT_TRUE(files.HasFlag(wxFD_OVERWRITE_PROMPT));
            EXPECT_EQ(files.GetDirectory(), wxString::FromUTF8(dir.path()));
            EXPECT_EQ(files.GetFilename(), "old.txt");
            // Answered last, because setting the path would replace the directory and file name
            // checked above.
            return Choose(path)(dialog);
        });
        Click(dlg, TextEntryDialogEX_cls::ID_SAVE);
        EXPECT_EQ(user.count(), 1);
    }
    // Everything after the last visible character is cut, three breaks and three blanks, so the
    // file does not end with a line break. The tab that starts the second line stays, and the text
    // is written as UTF-8, with two bytes for the umlaut.
    EXPECT_EQ(ReadFileBytes(dir.file("scene.txt")), "first\n\tsecond \xC3\xA4");
    EXPECT_EQ(LastScript(), path);
    EXPECT_FALSE(TempFileLeftBeside(dir.file("scene.txt")));

    TextEntryDialogEX_cls reader(mpMain, "", "Text Editor", "", 0, 1, 1);
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            auto& files = dynamic_cast<wxFileDialog&>(dialog);
            EXPECT_FALSE(files.HasFlag(wxFD_SAVE));
            // The save stored its path in the frame, so a second dialog under that frame proposes
            // the same file.
            EXPECT_EQ(files.GetFilename(), "scene.txt");
            return Choose(path)(dialog);
        });
        Click(reader, TextEntryDialogEX_cls::ID_OPEN);
    }
    // The line break after the last line ends the editor's last paragraph.
    EXPECT_EQ(reader.GetValue(), wxString::FromUTF8("first\n\tsecond \xC3\xA4"));
    EXPECT_EQ(reader.mpRichText->GetNumberOfLines(), 2);
}

TEST_F(TextEntryDialogTest, OpenDetectsTheEncodingAndIgnoresWhatItCannotRead)
{
    TempDir dir;
    // The byte E9 followed by a carriage return is not valid UTF-8, so the text has to be read in
    // a single-byte encoding, where E9 is an accented e. The CR LF pair reaches the editor as one
    // line break.
    WriteFileBytes(dir.file("latin1.txt"), "caf\xE9\r\nline");
    TextEntryDialogEX_cls dlg(mpMain, "", "Text Editor", "keep", 0, 1, 1);
    {
        ModalDialogAnswerer user(Choose(wxString::FromUTF8(dir.file("latin1.txt"))));
        Click(dlg, TextEntryDialogEX_cls::ID_OPEN);
    }
    EXPECT_EQ(dlg.GetValue(), wxString::FromUTF8("caf\xC3\xA9\nline"));

    // A missing file, a folder and a cancelled dialog change nothing.
    LastScript() = "unchanged";
    dlg.mpRichText->SetValue("keep");
    for (const wxString& chosen : {wxString::FromUTF8(dir.file("missing.txt")),
                                   wxString::FromUTF8(dir.path()), wxString()}) {
        SCOPED_TRACE(chosen.utf8_string());
        MsgBoxRecorder boxes;
        ModalDialogAnswerer user(Choose(chosen));
        Click(dlg, TextEntryDialogEX_cls::ID_OPEN);
        EXPECT_EQ(dlg.GetValue(), "keep");
        // A path that could not be read must not become the next proposal of the file dialog.
        EXPECT_EQ(LastScript(), "unchanged");
        EXPECT_EQ(boxes.count(), 0u);
    }
}

TEST_F(TextEntryDialogTest, FailedOrCancelledSaveLeavesFilesAlone)
{
    TempDir dir;
    LastScript() = "unchanged";
    TextEntryDialogEX_cls dlg(mpMain, "", "Text Editor", "new text", 0, 1, 1);

    // Cancel: nothing written, nothing remembered.
    {
        MsgBoxRecorder boxes;
        ModalDialogAnswerer user(Choose(wxString()));
        Click(dlg, TextEntryDialogEX_cls::ID_SAVE);
        EXPECT_EQ(boxes.count(), 0u);
    }
    EXPECT_EQ(LastScript(), "unchanged");

    // A folder that does not exist, and a name taken by a folder: an error,
    // the old content intact, no temporary file left behind.
    std::filesystem::create_directory(dir.file("taken"));
    // The folder gets content so that the check after the loop can show that the failed save
    // neither emptied nor replaced it.
    WriteFileBytes(dir.file("taken/inside.txt"), "old");
    for (const std::string& target : {dir.file("missing/scene.txt"), dir.file("taken")}) {
        SCOPED_TRACE(target);
        MsgBoxRecorder boxes;
        ModalDialogAnswerer user(Choose(wxString::FromUTF8(target)));
        Click(dlg, TextEntryDialogEX_cls::ID_SAVE);
        // Stops the test here on failure, because last() needs a recorded box.
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().message.Contains(wxString::FromUTF8(target)));
        EXPECT_EQ(LastScript(), "unchanged");
    }
    EXPECT_EQ(ReadFileBytes(dir.file("taken/inside.txt")), "old");
    EXPECT_FALSE(TempFileLeftBeside(dir.file("taken")));

    // Replacing a file keeps its permissions.
    WriteFileBytes(dir.file("kept.txt"), "old");
    // Access for the owner alone is narrower than the usual default for new files, so a
    // replacement written with default permissions would show.
    std::filesystem::permissions(dir.file("kept.txt"), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_write);
    {
        ModalDialogAnswerer user(Choose(wxString::FromUTF8(dir.file("kept.txt"))));
        Click(dlg, TextEntryDialogEX_cls::ID_SAVE);
    }
    EXPECT_EQ(ReadFileBytes(dir.file("kept.txt")), "new text");
    EXPECT_EQ(std::filesystem::status(dir.file("kept.txt")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(TextEntryDialogTest, ModalRunAndClosingByTheFrame)
{
    TextEntryDialogEX_cls dlg(mpMain, "", "Text Editor", "text", 0, 1, 0);
    ModalDialogAnswerer user([](wxDialog& dialog) {
        auto& editor = dynamic_cast<TextEntryDialogEX_cls&>(dialog);
        editor.mpRichText->SetValue("edited\nlast");
        return static_cast<int>(wxID_OK);
    });
    ASSERT_EQ(ModalSeam_cls::ShowModal(dlg), wxID_OK);
    EXPECT_EQ(dlg.GetValue(), "edited\nlast");

    // Closed by its frame: the text of that moment stays readable and the
    // idle handler no longer touches the editor.
    dlg.Show();
    dlg.Close();
    // The text has to be taken out of the editor before this pointer is cleared, as GetValue
    // answers from the kept text afterwards. Code that can still run after closing, such as the
    // idle handler and Search, has to check the pointer first.
    EXPECT_EQ(dlg.mpRichText, nullptr);
    EXPECT_EQ(dlg.GetValue(), "edited\nlast");
    Idle(dlg);
    EXPECT_FALSE(dlg.Search(false));
}
