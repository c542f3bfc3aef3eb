/*
 * Checks two dialog wrappers that keep state between uses: one holds a colour and sixteen custom
 * colours saved as project text, the other the settings and last result of a file chooser. In each
 * ShowModal a ModalDialogAnswerer plays the user: its lambda inspects the real wx dialog, edits it
 * and returns a button id. The answerer must be alive when ShowModal is called, and no test lets
 * two of them overlap. Custom colours leave through SerializeCustomColors and return through
 * ReadStrLine, which is given the marker line and takes the rest from a stream.
 */
#include <sstream>

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/frame.h>

#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "widgets/clswxColourDialogEX.h"
#include "widgets/clswxFileDialogEX.h"

namespace {
wxColourDialog& AsColourDialog(wxDialog& dialog)
{
    auto* colour = dynamic_cast<wxColourDialog*>(&dialog);
    // The ASSERT_ macros leave a function without a value, so a helper that returns a reference
    // has to use EXPECT_.
    EXPECT_NE(colour, nullptr);
    return *colour;
}

wxFileDialog& AsFileDialog(wxDialog& dialog)
{
    auto* file = dynamic_cast<wxFileDialog*>(&dialog);
    EXPECT_NE(file, nullptr);
    return *file;
}

std::string RGB(const wxColour& c)
{
    // An unset colour gets its own word, so that it cannot pass for black, "0 0 0".
    if (!c.IsOk())
        return "none";
    return std::to_string(c.Red()) + " " + std::to_string(c.Green()) + " " + std::to_string(c.Blue());
}

std::string SixteenBlackLines()
{
    std::string text;
    // One line for each custom colour slot of wxColourData, which has 16.
    for (int i = 0; i < 16; ++i)
        text += "0 0 0\n";
    return text;
}

class SharedDialogTest : public GuiTest {
protected:
    void SetUp() override
    {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "main");
        mpFrame->Show(); // the toolkit reports shown parents only
    }
    wxFrame* mpFrame = nullptr;
};
} // namespace

TEST_F(SharedDialogTest, CustomColoursWithoutAnySetAreBlack)
{
    wxColourDialogEX colours(mpFrame, *wxBLACK, true);
    EXPECT_TRUE(colours.mColourData.GetChooseFull());
    EXPECT_EQ(colours.SerializeCustomColors().utf8_string(),
              "---CustomColors\n" + SixteenBlackLines() + "---END\n");
}

TEST_F(SharedDialogTest, CustomColoursRoundTripThroughTheProjectText)
{
    wxString saved;
    {
        wxColourDialogEX colours(mpFrame, *wxBLACK, true);
        // The temporary vector ends with this statement, so the pointer is good for the call alone
        // and the wrapper has to take the values during it.
        colours.SetColourInt(std::vector<int>{10, 20, 300}.data()); // held to 255
        ModalDialogAnswerer user([](wxDialog& dialog) {
            wxColourData& data = AsColourDialog(dialog).GetColourData();
            EXPECT_EQ(RGB(data.GetColour()), "10 20 255");
            // The user picks a colour and edits three custom colours.
            data.SetColour(wxColour(51, 102, 204));
            // Slots 0, 7 and 15 are the first, a middle and the last one, so a shift by one at
            // either end of the saved text would show.
            data.SetCustomColour(0, wxColour(1, 2, 3));
            data.SetCustomColour(7, wxColour(255, 128, 0));
            data.SetCustomColour(15, wxColour(9, 9, 9));
            return wxID_OK;
        });
        ASSERT_EQ(colours.ShowModal(), wxID_OK);
        EXPECT_EQ(user.count(), 1);
        EXPECT_EQ(colours.GetR(), 51);
        EXPECT_EQ(colours.GetG(), 102);
        EXPECT_EQ(colours.GetB(), 204);
        const float* rgb = colours.GetPColorFloat();
        EXPECT_FLOAT_EQ(rgb[0], 51.0f / 255.0f);
        EXPECT_FLOAT_EQ(rgb[2], 204.0f / 255.0f);
        // A second call gives the same pointer, so the floats sit in storage that the wrapper
        // keeps and not in a new array for each call.
        EXPECT_EQ(rgb, colours.GetPColorFloat());
        // The text outlives this wrapper, so the one restored below can know the colours from the
        // text alone.
        saved = colours.SerializeCustomColors();
    }
    const std::string text = saved.utf8_string();
    // 18 line breaks: the marker, 16 colours and the end marker.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 18);
    EXPECT_NE(text.find("---CustomColors\n1 2 3\n0 0 0\n"), std::string::npos);
    EXPECT_NE(text.find("\n255 128 0\n"), std::string::npos);
    EXPECT_NE(text.find("\n9 9 9\n---END\n"), std::string::npos);

    // Read back inside a project: the marker counts only as a whole line,
    // and the lines after the section stay for the other readers.
    std::wistringstream project(saved.ToStdWstring().substr(16) + L"NextItem=4\n");
    // The stream starts behind the marker line: the 16 characters cut off are the 15 of
    // ---CustomColors and its line break. This matches a reader that has already taken the line
    // and now hands it over.
    wxColourDialogEX restored(mpFrame, *wxBLACK, true);
    restored.ReadStrLine(project, L"x ---CustomColors y");
    // Position 0 shows that the refused line took nothing from the stream.
    EXPECT_EQ(project.tellg(), 0);
    // The trailing \r is what std::getline leaves on a line that ends in \r\n, and the marker must
    // still be recognised.
    restored.ReadStrLine(project, L"---CustomColors\r");
    std::wstring next;
    std::getline(project, next);
    EXPECT_EQ(next, L"NextItem=4");
    // The dialog exists as soon as a section has been read, before any ShowModal. The tests below
    // rely on this when they look into its colour data directly.
    EXPECT_NE(restored.mpCDialog, nullptr);
    EXPECT_EQ(restored.mpCDialog->GetParent(), mpFrame);

    // The rebuilt dialog offers the custom colours to the user.
    ModalDialogAnswerer user([](wxDialog& dialog) {
        const wxColourData& data = AsColourDialog(dialog).GetColourData();
        EXPECT_EQ(RGB(data.GetCustomColour(0)), "1 2 3");
        EXPECT_EQ(RGB(data.GetCustomColour(7)), "255 128 0");
        EXPECT_EQ(RGB(data.GetCustomColour(15)), "9 9 9");
        return wxID_CANCEL;
    });
    EXPECT_EQ(restored.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(restored.SerializeCustomColors(), saved);
}

TEST_F(SharedDialogTest, CustomColourLinesAreCheckedBeforeUse)
{
    struct Case {
        const wchar_t* line;
        const char* colour;
    };
    // Numbers read from text wrap to their low 8 bits, unlike SetColourInt, which holds them to
    // 255: 300 becomes 300 - 256 = 44, -1 becomes 255 and 511 becomes 255. The last row has a
    // number too large for an integer type, which gives 255, and a \r that must not spoil the
    // line.
    const Case cases[] = {
        {L"300 0 0", "44 0 0"},        // the low 8 bits
        {L"-1 256 511", "255 0 255"},
        {L"  7\t8   9  ", "7 8 9"},
        {L"12", "12 0 0"},             // short line
        {L"", "0 0 0"},                // empty line
        {L"red green blue", "0 0 0"},  // no numbers
        {L"99999999999999999999 5 5\r", "255 5 5"},
    };
    std::wstring section;
    for (const Case& c : cases)
        section += std::wstring(c.line) + L"\n";
    // The stream ends early: the missing lines count as black.
    std::wistringstream in(section);
    wxColourDialogEX colours(mpFrame, *wxBLACK, true);
    colours.ReadStrLine(in, L"---CustomColors");
    const wxColourData& data = colours.mpCDialog->GetColourData();
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RGB(data.GetCustomColour(i++)), c.colour);
    }
    // The seven cases fill slots 0 to 6, so i goes on from 7 and slots 7 to 15 must be black.
    for (; i < 16; ++i)
        EXPECT_EQ(RGB(data.GetCustomColour(i)), "0 0 0");
}

TEST_F(SharedDialogTest, CustomColourSectionEndsAtItsMarker)
{
    wxColourDialogEX colours(mpFrame, *wxBLACK, true);
    // A line without the marker takes nothing from the stream.
    std::wistringstream unrelated(L"1 2 3\n");
    // One letter short of the marker, so a mere beginning of it does not count either.
    colours.ReadStrLine(unrelated, L"---CustomColor");
    std::wstring line;
    std::getline(unrelated, line);
    EXPECT_EQ(line, L"1 2 3");

    // A section cut short by its end marker keeps what follows for the
    // other readers instead of reading it as colours.
    std::wistringstream shortSection(L"4 5 6\n---END\nPreviewSize=3\n");
    colours.ReadStrLine(shortSection, L"---CustomColors");
    // The next line is already PreviewSize=3, so the end marker itself was taken from the stream
    // along with the section.
    std::getline(shortSection, line);
    EXPECT_EQ(line, L"PreviewSize=3");
    const wxColourData& data = colours.mpCDialog->GetColourData();
    EXPECT_EQ(RGB(data.GetCustomColour(0)), "4 5 6");
    EXPECT_EQ(RGB(data.GetCustomColour(1)), "0 0 0");
}

TEST_F(SharedDialogTest, CancelledColourChoiceKeepsTheColour)
{
    wxColourDialogEX colours(mpFrame, wxColour(5, 6, 7), true);
    EXPECT_EQ(colours.GetR(), 5);
    // wxID_CLOSE comes back as wxID_CANCEL too, so a caller sees the wrapper's own result and not
    // the raw answer of the dialog.
    for (int answer : {wxID_CANCEL, wxID_CLOSE}) {
        ModalDialogAnswerer user([answer](wxDialog&) { return answer; });
        EXPECT_EQ(colours.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(colours.GetR(), 5);
        EXPECT_EQ(colours.GetG(), 6);
        EXPECT_EQ(colours.GetB(), 7);
    }
}

TEST_F(SharedDialogTest, FileDialogCarriesItsSettingsAndResetsAfterUse)
{
    TempDir dir;
    WriteFileBytes(dir.file("scene.txt"), "x");
    const wxString folder = wxString::FromUTF8(dir.path());
    wxFileDialogEX files(mpFrame);
    EXPECT_EQ(files.GetStyle(), wxFD_OPEN);
    // The toolkit's chooser is made by the first use, not at start.
    EXPECT_EQ(files.mpCFileDialog, nullptr);

    // First use: everything as the caller set it, in a save dialog.
    files.SetMessage("Select Text Script");
    files.SetInitPath(folder, "old.txt");
    files.SetWildcard("Script (*.txt)|*.txt;*.TXT");
    files.SetStyle(wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    const wxString chosen = folder + "/new.txt";
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            wxFileDialog& file = AsFileDialog(dialog);
            EXPECT_EQ(file.GetParent(), mpFrame);
            EXPECT_EQ(file.GetMessage(), "Select Text Script");
            EXPECT_EQ(file.GetWildcard(), "Script (*.txt)|*.txt;*.TXT");
            EXPECT_EQ(file.GetDirectory(), folder);
            EXPECT_EQ(file.GetFilename(), "old.txt");
            EXPECT_TRUE(file.HasFlag(wxFD_SAVE));
            EXPECT_TRUE(file.HasFlag(wxFD_OVERWRITE_PROMPT));
            file.SetPath(chosen);
            return wxID_OK;
        });
        ASSERT_EQ(files.ShowModal(), wxID_OK);
    }
    EXPECT_EQ(files.GetPath(), chosen);
    EXPECT_EQ(files.GetDirectory(), folder);
    EXPECT_EQ(files.GetFileName(), "new.txt");
    // Wildcard and style fall back after the call, so the settings of a save dialog do not carry
    // over to the next caller. The message, folder and file name stay, as the second use shows.
    EXPECT_EQ(files.GetWildcard(), "*");
    EXPECT_EQ(files.GetStyle(), wxFD_OPEN);

    // A caller that sets neither wildcard nor style gets an open dialog for
    // all files, in the directory of the last use; an empty file name keeps
    // the last one.
    files.SetInitPath(folder, "");
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            wxFileDialog& file = AsFileDialog(dialog);
            EXPECT_FALSE(file.HasFlag(wxFD_SAVE));
            EXPECT_EQ(file.GetWildcard(), "*");
            EXPECT_EQ(file.GetMessage(), "Select Text Script");
            EXPECT_EQ(file.GetDirectory(), folder);
            EXPECT_EQ(file.GetFilename(), "new.txt");
            // The path is changed before the cancel on purpose: a wrapper that read it back
            // regardless of the answer would then report scene.txt below.
            file.SetPath(folder + "/scene.txt");
            return wxID_CANCEL;
        });
        EXPECT_EQ(files.ShowModal(), wxID_CANCEL);
    }
    // Cancel changes no result, but the reset happens all the same.
    EXPECT_EQ(files.GetPath(), chosen);
    EXPECT_EQ(files.GetFileName(), "new.txt");
    EXPECT_EQ(files.GetStyle(), wxFD_OPEN);
}

TEST_F(SharedDialogTest, FileDialogStartsAsOpenForAllFiles)
{
    wxFileDialogEX files(mpFrame);
    ModalDialogAnswerer user([&](wxDialog& dialog) {
        wxFileDialog& file = AsFileDialog(dialog);
        EXPECT_EQ(file.GetMessage(), "FileDialogEX");
        EXPECT_EQ(file.GetWildcard(), wxFileSelectorDefaultWildcardStr);
        EXPECT_FALSE(file.HasFlag(wxFD_SAVE));
        EXPECT_EQ(file.GetDirectory(), "");
        return wxID_CANCEL;
    });
    EXPECT_EQ(files.ShowModal(), wxID_CANCEL);
    // No choice has been confirmed yet, so a cancel leaves the path empty.
    EXPECT_EQ(files.GetPath(), "");
}
