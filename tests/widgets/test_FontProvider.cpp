/*
 * Checks fonts and font files that are kept in static state: four fonts and a scroll bar width
 * derived from the screen resolution, and a list of font files read from text. That state is
 * shared by the whole process, so the fixture clears it before and after each test, and the test
 * outside the fixture does the same by hand. The list tests load lines from a file and then ask
 * for a file by font name and style.
 */
#include <filesystem>
#include <fstream>

#include <wx/filename.h>

#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "widgets/clsFontProvider.h"

namespace {
class FontProviderTest : public GuiTest {
protected:
    void SetUp() override { FontProvider_cls::ResetStatic(); }
    void TearDown() override
    {
        // Clears the fonts before the base class tears down, so none made by a test is left for
        // the next one.
        FontProvider_cls::ResetStatic();
        GuiTest::TearDown();
    }

    void UseList(const std::string& text)
    {
        WriteFileBytes(mDir.file("FontList.txt"), text);
        FontProvider_cls::ReadFontList(wxString::FromUTF8(mDir.file("FontList.txt")));
    }

    TempDir mDir;
};

// Changes the working directory for the lifetime of the object.
class ScopedCwd {
public:
    // The old directory is stored before the body switches to the new one. The working directory
    // belongs to the whole process, so it has to be put back.
    explicit ScopedCwd(const std::string& dir) : mOld(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~ScopedCwd() { std::filesystem::current_path(mOld); }

private:
    std::filesystem::path mOld;
};
} // namespace

TEST_F(FontProviderTest, FontSizesAndScrollBarFollowTheResolution)
{
    struct Case {
        int dpi;
        int small;
        int large;
        int scrollBar;
    };
    // In these rows the sizes are 9 * 96 / dpi and 12 * 96 / dpi with the fraction dropped: 120
    // gives 7.2 and 9.6, hence 7 and 9. The scroll bar is 17 up to 96 and 21 above, so 97 catches
    // both the truncation and the step.
    const Case cases[] = {
        {96, 9, 12, 17}, {97, 8, 11, 21}, {120, 7, 9, 21}, {144, 6, 8, 21},
        {72, 12, 16, 17}, {48, 18, 24, 17},
        {0, 9, 12, 17}, // no screen resolution counts as 96
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        FontProvider_cls::SetResolution(c.dpi);
        EXPECT_EQ(FontProvider_cls::GetScrollBarWidth(), c.scrollBar);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(FontProvider_cls::GetFont(i)->IsOk());
            // Fonts 0 and 2 have the small size, 1 and 3 the large one.
            EXPECT_EQ(FontProvider_cls::GetFont(i)->GetPointSize(), i % 2 == 0 ? c.small : c.large);
        }
    }
}

TEST_F(FontProviderTest, StartUpReadsTheScreenAndTheListBesideTheProgram)
{
    // Confirms the cleared state, so the values found later must come from InitializeStatic.
    EXPECT_FALSE(FontProvider_cls::GetFont(0)->IsOk());
    EXPECT_EQ(FontProvider_cls::msDDIX, 0);

    std::filesystem::create_directory(mDir.file("Resource"));
    WriteFileBytes(mDir.file("Resource/FontList.txt"), "Sans, s.ttf\n\nMono, m.ttf, mb.ttf\n");
    {
        // The list is looked up as Resource/FontList.txt under the working directory, which is why
        // the test moves there first.
        ScopedCwd cwd(mDir.path());
        FontProvider_cls::InitializeStatic();
    }
    // The test display runs at 96 dots per inch.
    EXPECT_EQ(FontProvider_cls::msDDIX, 96);
    EXPECT_EQ(FontProvider_cls::GetFont(0)->GetPointSize(), 9);
    EXPECT_EQ(FontProvider_cls::GetFont(1)->GetPointSize(), 12);
    EXPECT_NEAR(FontProvider_cls::GetPixelWidthInMM(), 25.4f / 96.0f, 1e-6f);
    // Every line counts, the empty one too.
    ASSERT_EQ(FontProvider_cls::msVCFontFile.size(), 3u);
    EXPECT_EQ(FontProvider_cls::msVCFontFile[1].mStrName, "");
    EXPECT_EQ(FontProvider_cls::GetFontFileFromList("Mono", true, false), "mb.ttf");

    // Without the file the list is empty, and so is every answer.
    {
        TempDir empty;
        // Declared after the TempDir and therefore destroyed before it, so the process has left
        // the folder by the time that object ends.
        ScopedCwd cwd(empty.path());
        FontProvider_cls::InitializeStatic();
    }
    // The second start-up replaces the three entries read earlier instead of keeping them.
    EXPECT_TRUE(FontProvider_cls::msVCFontFile.empty());
    EXPECT_EQ(FontProvider_cls::GetFontFileFromList("Mono", false, false), "");
}

TEST_F(FontProviderTest, LinesSplitIntoFiveTrimmedFields)
{
    struct Case {
        const char* line;
        const char* fields[5];
    };
    // A field that is absent repeats the last one given, so "A, a1" yields a1 for all four styles,
    // while a field left blank between commas stays empty. Only the first four commas split, which
    // leaves "e,f" whole.
    const Case cases[] = {
        {"A, a1, a2, a3, a4", {"A", "a1", "a2", "a3", "a4"}},
        {"  A  ,a1,,  ,a4 \r", {"A", "a1", "", "", "a4"}},
        {"Only Name", {"Only Name", "Only Name", "Only Name", "Only Name", "Only Name"}},
        {"A, a1", {"A", "a1", "a1", "a1", "a1"}},
        {"A, a1, a2", {"A", "a1", "a2", "a2", "a2"}},
        {"A,b,c,d,e,f", {"A", "b", "c", "d", "e,f"}},
        {"", {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const FontFile_cls f = FontFile_cls::FromLine(c.line);
        EXPECT_EQ(f.mStrName, c.fields[0]);
        EXPECT_EQ(f.mStrRegular, c.fields[1]);
        EXPECT_EQ(f.mStrBold, c.fields[2]);
        EXPECT_EQ(f.mStrItalic, c.fields[3]);
        EXPECT_EQ(f.mStrBoldItalic, c.fields[4]);
    }
}

TEST_F(FontProviderTest, StyleChoiceAndFallbackToTheFirstLine)
{
    EXPECT_EQ(FontProvider_cls::GetFontFileFromList("A", false, false), "");
    // The trailing commas matter: they make the fields blank rather than absent, so the parser
    // does not fill them and the fallback is left to the lookup.
    UseList("A, a1, a2, , \nB, b1, , , \nC, , c2, c3, c4\nC, cc1, , , \n");
    struct Case {
        const char* name;
        bool bold;
        bool italic;
        const char* file;
    };
    // Bold italic falls back to bold and then to regular, as B shows with b1 for both; italic
    // alone falls back to regular.
    const Case cases[] = {
        {"A", true, true, "a2"},    // no bold-italic file: the bold one
        {"A", false, true, "a1"},   // no italic file: the regular one
        {"A", true, false, "a2"},
        {"B", true, false, "b1"},
        {"B", true, true, "b1"},
        {"C", true, true, "c4"},
        {"C", false, true, "c3"},
        // The first C line has no regular file: the next C line counts.
        {"C", false, false, "cc1"},
        {"Missing", true, false, "a1"}, // unknown name: regular file of line 1
        {"a", false, false, "a1"},      // names match exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        EXPECT_EQ(FontProvider_cls::GetFontFileFromList(c.name, c.bold, c.italic), c.file);
    }
    EXPECT_EQ(FontProvider_cls::msVCFontFile[0].GetStrFile("A", true, false), "a2");
    // A single entry answers a foreign name with an empty string; falling back to the first line
    // is done by the list lookup alone.
    EXPECT_EQ(FontProvider_cls::msVCFontFile[0].GetStrFile("B", true, false), "");
}

TEST_F(FontProviderTest, TextWidthGrowsWithTheTextAndTheFont)
{
    // The reset left no usable fonts, so they must be created before any text is measured.
    FontProvider_cls::SetResolution(96);
    const int one = FontProvider_cls::GetTextWidth(0, "M");
    const int four = FontProvider_cls::GetTextWidth(0, "MMMM");
    EXPECT_GT(one, 0);
    // Allows two pixels for rounding, since any error in the single width is multiplied by four.
    EXPECT_NEAR(four, 4 * one, 2);
    EXPECT_GT(FontProvider_cls::GetTextWidth(1, "MMMM"), four);
    EXPECT_EQ(FontProvider_cls::GetTextWidth(0, ""), 0);
}

// Depends on the machine: each file named in the shipped list must be installed, and a blank style
// field fails too because an empty path does not exist.
TEST(FontList, ShippedListNamesInstalledFiles)
{
    FontProvider_cls::ResetStatic();
    FontProvider_cls::ReadFontList(BRANTHOLM_RESOURCE_DIR "/Resource/FontList.txt");
    ASSERT_FALSE(FontProvider_cls::msVCFontFile.empty());
    for (const FontFile_cls& f : FontProvider_cls::msVCFontFile) {
        SCOPED_TRACE(f.mStrName.utf8_string());
        EXPECT_FALSE(f.mStrName.empty());
        for (const wxString* file : {&f.mStrRegular, &f.mStrBold, &f.mStrItalic, &f.mStrBoldItalic})
            EXPECT_TRUE(wxFileName::FileExists(*file)) << file->utf8_string();
    }
    // Compares only the end of the path, so the font folder may differ between systems.
    EXPECT_TRUE(FontProvider_cls::GetFontFileFromList("DejaVu Sans", true, true).EndsWith("DejaVuSans-BoldOblique.ttf"));
    FontProvider_cls::ResetStatic();
}
