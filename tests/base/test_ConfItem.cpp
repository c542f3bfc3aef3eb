#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/clsCLocale.h"
#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "base/clsReadRefusals.h"

namespace {

// Splits a text at line feeds only, as the project reader hands lines over.
std::vector<std::wstring> SplitLines(const wxString& text)
{
    std::vector<std::wstring> lines;
    std::wstring all = text.ToStdWstring();
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find(L'\n', start);
        if (end == std::wstring::npos)
            end = all.size();
        lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

// ---------------------------------------------------------------------------
// Single items

TEST(ConfItem, DefaultConstructedItemsAreNamedNone)
{
    ConfItemINT_cls i;
    ConfItemSTR_cls s;
    ConfItemFLOATARRAY_cls a;
    for (ConfItem_cls* item : std::vector<ConfItem_cls*>{&i, &s, &a}) {
        EXPECT_EQ(item->mStrKey, "NONE");
        EXPECT_EQ(item->mStrValue, "NONE");
    }
}

TEST(ConfItem, ItemsAreDeletedThroughTheBase)
{
    // Owners may keep items behind base pointers; deleting them that way must
    // run the derived destructor too, or the items' texts and anything a
    // derived kind owns would leak.
    static int destroyed = 0;
    struct CountedSTR : ConfItemSTR_cls {
        using ConfItemSTR_cls::ConfItemSTR_cls;
        ~CountedSTR() override { ++destroyed; }
    };
    struct CountedINTARRAY : ConfItemINTARRAY_cls {
        using ConfItemINTARRAY_cls::ConfItemINTARRAY_cls;
        ~CountedINTARRAY() override { ++destroyed; }
    };
    struct CountedDOUBLE : ConfItemDOUBLE_cls {
        using ConfItemDOUBLE_cls::ConfItemDOUBLE_cls;
        ~CountedDOUBLE() override { ++destroyed; }
    };
    destroyed = 0;
    std::vector<std::unique_ptr<ConfItem_cls>> items;
    items.emplace_back(new CountedSTR(wxT("Name="), wxT("a long enough text to be allocated")));
    items.emplace_back(new CountedINTARRAY(wxT("Size="), wxT("1 2 3")));
    items.emplace_back(new CountedDOUBLE(wxT("Scale="), wxT("2.5")));
    EXPECT_EQ(destroyed, 0);
    items.clear();
    EXPECT_EQ(destroyed, 3);
}

TEST(ConfItem, WrittenLinesHaveKeyValueAndLineFeed)
{
    struct Case {
        std::unique_ptr<ConfItem_cls> item;
        const char* line;
        const char* value;
    };
    Case cases[] = {
        {std::make_unique<ConfItemINT_cls>(wxT("GUI_ZOOM="), wxT("1")), "GUI_ZOOM=1\n", "1"},
        {std::make_unique<ConfItemINT_cls>(wxT("dimension "), wxT("-12")), "dimension -12\n", "-12"},
        {std::make_unique<ConfItemUINT_cls>(wxT("Count="), wxT("-1")), "Count=4294967295\n", "4294967295"},
        {std::make_unique<ConfItemBOOL_cls>(wxT("visible "), wxT("2")), "visible 1\n", "1"},
        {std::make_unique<ConfItemBOOL_cls>(wxT("show "), wxT("0")), "show 0\n", "0"},
        {std::make_unique<ConfItemFLOAT_cls>(wxT("Alpha="), wxT("0.5")), "Alpha=0.500000\n", "0.500000"},
        {std::make_unique<ConfItemFLOAT_cls>(wxT("Tiny="), wxT("1e-7")), "Tiny=0.000000\n", "0.000000"},
        {std::make_unique<ConfItemDOUBLE_cls>(wxT("Big="), wxT("1234567")), "Big=1.23457e+06\n", "1.23457e+06"},
        {std::make_unique<ConfItemDOUBLE_cls>(wxT("Small="), wxT("0.00001")), "Small=1e-05\n", "1e-05"},
        {std::make_unique<ConfItemDOUBLE_cls>(wxT("Half="), wxT("0.5")), "Half=0.5\n", "0.5"},
        {std::make_unique<ConfItemSTR_cls>(wxT("Name="), wxT(" two words ")), "Name= two words \n", " two words "},
        {std::make_unique<ConfItemINTARRAY_cls>(wxT("Size="), wxT("1 2 3")), "Size=1 2 3\n", "1 2 3"},
        {std::make_unique<ConfItemINTARRAY_cls>(wxT("Pair="), wxT("-4 5")), "Pair=-4 5\n", "-4 5"},
        {std::make_unique<ConfItemUINTARRAY_cls>(wxT("Dims="), wxT("7")), "Dims=7\n", "7"},
        {std::make_unique<ConfItemFLOATARRAY_cls>(wxT("Color="), wxT("1 0.5 0.25")), "Color=1.000000 0.500000 0.250000\n",
         "1.000000 0.500000 0.250000"},
        {std::make_unique<ConfItemBOOLARRAY_cls>(wxT("Axes="), wxT("1 0 1")), "Axes=1 0 1\n", "1 0 1"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.item->Serialize(), c.line);
        EXPECT_EQ(c.item->GetItemStr(), c.value);
    }
}

TEST(ConfItem, WritingUsesTheTypedValueNotTheText)
{
    ConfItemINT_cls zoom(wxT("GUI_ZOOM="), wxT("1"));
    zoom.mValue = 3;
    EXPECT_EQ(zoom.Serialize(), "GUI_ZOOM=3\n");
    EXPECT_EQ(zoom.mStrValue, "1"); // stale, and never written

    ConfItemFLOATARRAY_cls color(wxT("Color="), wxT("0 0 0"));
    color.mAValue[2] = 1.5f;
    EXPECT_EQ(color.Serialize(), "Color=0.000000 0.000000 1.500000\n");
    color.mDimension = 1;
    EXPECT_EQ(color.GetItemStr(), "0.000000");
}

TEST(ConfItem, ScalarsReadTheNumberAtTheStartOfTheValue)
{
    struct Case {
        const wchar_t* line;
        int32_t intValue;
        uint32_t uintValue;
        bool boolValue;
    };
    const Case cases[] = {
        {L"N=42", 42, 42u, true},
        {L"N=  42abc", 42, 42u, true},
        {L"N=-1", -1, 4294967295u, true},
        {L"N=+7 8", 7, 7u, true},
        {L"N=abc12", 0, 0u, false},
        {L"N=", 0, 0u, false},
        {L"N=2", 2, 2u, true},
        {L"N=0x10", 0, 0u, false},   // base 10: the "x" ends the number
        {L"N=3.9", 3, 3u, true},
        {L"N=4294967296", 0, 0u, false}, // low 32 bits
        {L"N=4294967297", 1, 1u, true},
        {L"N=2147483648", -2147483647 - 1, 2147483648u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(wxString(c.line).utf8_str()));
        ConfItemINT_cls i(wxT("N="), wxT("99"));
        ConfItemUINT_cls u(wxT("N="), wxT("99"));
        ConfItemBOOL_cls b(wxT("N="), wxT("1"));
        b.mValue = !c.boolValue;
        ASSERT_TRUE(i.ReadStrLine(c.line));
        ASSERT_TRUE(u.ReadStrLine(c.line));
        ASSERT_TRUE(b.ReadStrLine(c.line));
        EXPECT_EQ(i.mValue, c.intValue);
        EXPECT_EQ(u.mValue, c.uintValue);
        EXPECT_EQ(b.mValue, c.boolValue);
        EXPECT_EQ(i.mStrValue, wxString(c.line).Mid(2));
    }

    ConfItemUINT_cls u(wxT("N="), wxT("0"));
    u.ReadStrLine(L"N=-1");
    EXPECT_EQ(u.Serialize(), "N=4294967295\n");
    ConfItemBOOL_cls b(wxT("B="), wxT("0"));
    b.ReadStrLine(L"B=2");
    EXPECT_EQ(b.Serialize(), "B=1\n");
}

TEST(ConfItem, FloatingItemsReadTheLongestNumberPrefix)
{
    struct Case {
        const wchar_t* line;
        double value;
    };
    const Case cases[] = {
        {L"F=1.5", 1.5},    {L"F=  -2.25xyz", -2.25}, {L"F=1e3", 1000.0},
        {L"F=.5", 0.5},     {L"F=1,5", 1.0},          {L"F=abc", 0.0},
        {L"F=", 0.0},       {L"F=7", 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(wxString(c.line).utf8_str()));
        ConfItemDOUBLE_cls d(wxT("F="), wxT("9"));
        ConfItemFLOAT_cls f(wxT("F="), wxT("9"));
        ASSERT_TRUE(d.ReadStrLine(c.line));
        ASSERT_TRUE(f.ReadStrLine(c.line));
        EXPECT_DOUBLE_EQ(d.mValue, c.value);
        EXPECT_FLOAT_EQ(f.mValue, static_cast<float>(c.value));
    }
    ConfItemFLOAT_cls f(wxT("F="), wxT("0.1"));
    EXPECT_EQ(f.mValue, 0.1f); // narrowed from the double reading
}

TEST(ConfItem, KeyIsFoundAnywhereAndTheFirstOccurrenceCounts)
{
    // A key that is the tail of another key also takes that key's line.
    ConfItemINT_cls size(wxT("Size="), wxT("1"));
    EXPECT_TRUE(size.ReadStrLine(L"BoxSize=17"));
    EXPECT_EQ(size.mValue, 17);

    // Key in the middle of the line.
    ConfItemINT_cls zoom(wxT("GUI_ZOOM="), wxT("1"));
    EXPECT_TRUE(zoom.ReadStrLine(L"  xx GUI_ZOOM=4"));
    EXPECT_EQ(zoom.mValue, 4);

    // Key twice: the number after the first one, and for a string the rest
    // of the line with the second occurrence in it.
    EXPECT_TRUE(zoom.ReadStrLine(L"GUI_ZOOM=5 GUI_ZOOM=6"));
    EXPECT_EQ(zoom.mValue, 5);
    ConfItemSTR_cls name(wxT("Name="), wxT("x"));
    EXPECT_TRUE(name.ReadStrLine(L"Name=a Name=b"));
    EXPECT_EQ(name.mStrValue, "a Name=b");

    // Keys are case-sensitive and must occur whole.
    EXPECT_FALSE(zoom.ReadStrLine(L"gui_zoom=9"));
    EXPECT_FALSE(zoom.ReadStrLine(L"GUI_ZOOM 9"));
    EXPECT_FALSE(zoom.ReadStrLine(L""));
    EXPECT_EQ(zoom.mValue, 5);
    EXPECT_EQ(zoom.mStrValue, "5 GUI_ZOOM=6");

    // A key ending in a blank.
    ConfItemBOOL_cls visible(wxT("visible "), wxT("0"));
    EXPECT_FALSE(visible.ReadStrLine(L"visible=1"));
    EXPECT_TRUE(visible.ReadStrLine(L"visible 1"));
    EXPECT_TRUE(visible.mValue);
}

TEST(ConfItem, KeyWithNothingAfterIt)
{
    ConfItemSTR_cls name(wxT("Name="), wxT("old"));
    ConfItemINT_cls count(wxT("Name="), wxT("5"));
    ConfItemINTARRAY_cls size(wxT("Name="), wxT("1 2 3"));
    EXPECT_TRUE(name.ReadStrLine(L"Name="));
    EXPECT_TRUE(count.ReadStrLine(L"Name="));
    EXPECT_TRUE(size.ReadStrLine(L"Name="));
    EXPECT_EQ(name.mStrValue, "");
    EXPECT_EQ(name.Serialize(), "Name=\n");
    EXPECT_EQ(count.mValue, 0);
    EXPECT_EQ(size.GetItemStr(), "1 2 3"); // no field: the elements stay
}

TEST(ConfItem, StringLineFeedsTravelAsBackslashN)
{
    ConfItemSTR_cls text(wxT("Script="), wxT("x"));
    text.mStrValue = wxT("first\nsecond\n");
    EXPECT_EQ(text.Serialize(), "Script=first\\nsecond\\n\n");
    EXPECT_EQ(text.GetItemStr(), "first\nsecond\n");

    ConfItemSTR_cls back(wxT("Script="), wxT("y"));
    std::vector<std::wstring> lines = SplitLines(text.Serialize());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(back.ReadStrLine(lines[0]));
    EXPECT_EQ(back.mStrValue, "first\nsecond\n");

    // Lines of earlier versions: a single backslash before an "n" is a line
    // feed, as it always was, and every other backslash is itself; every
    // item kind turns the pair into a line feed before parsing.
    struct Case {
        const wchar_t* line;
        const char* value;
    };
    const Case cases[] = {
        {L"Path=C:\\new", "C:\new"},
        {L"Path=\\\\n", "\\n"}, // a doubled backslash before "n" is one backslash
        {L"Path=\\\\\\n", "\\\n"},
        {L"Path=a\\", "a\\"},
        {L"Path=\\n\\n", "\n\n"},
        {L"Path=C:\\dir\\file \\x", "C:\\dir\\file \\x"},
        {L"Path=\\\\server\\share", "\\\\server\\share"},
    };
    for (const Case& c : cases) {
        ConfItemSTR_cls path(wxT("Path="), wxT("x"));
        EXPECT_TRUE(path.ReadStrLine(c.line));
        EXPECT_EQ(path.mStrValue, wxString::FromUTF8(c.value));
    }
    ConfItemINT_cls n(wxT("N="), wxT("0"));
    n.ReadStrLine(L"N=4\\n5");
    EXPECT_EQ(n.mValue, 4);
    EXPECT_EQ(n.mStrValue, "4\n5");

    // SetItem takes its text as it stands.
    ConfItemSTR_cls given(wxT("Path="), wxT("C:\\new"));
    EXPECT_EQ(given.mStrValue, "C:\\new");
}

// Whatever a text value holds comes back as it was after a write and a
// read: a folder named with backslash-n ("...\\new/POV") read back with a
// line feed in its place was refused by the renderer.
TEST(ConfItem, TextValuesReadBackAsTheyWereWritten)
{
    const char* const values[] = {
        "/home/u/back\\new/POV", "a\\\\n", "\\", "end\\", "x\\\ny", "\\\\\\n\\", "tab\there",
        "Mémo --END\nline two", "n\\\\", "", " lead and trail ",
    };
    for (const char* value : values) {
        ConfItemSTR_cls text(wxT("WORKING_DIR="), wxT("x"));
        text.mStrValue = wxString::FromUTF8(value);
        const std::vector<std::wstring> lines = SplitLines(text.Serialize());
        ASSERT_EQ(lines.size(), 1u) << value;
        ConfItemSTR_cls back(wxT("WORKING_DIR="), wxT("y"));
        EXPECT_TRUE(back.ReadStrLine(lines[0]));
        EXPECT_EQ(back.mStrValue, text.mStrValue) << value << " written as " << text.Serialize();
    }
    // Only where it must: a plain path is written as it stands.
    ConfItemSTR_cls path(wxT("Path="), wxT("C:\\dir\\file"));
    EXPECT_EQ(path.Serialize(), "Path=C:\\dir\\file\n");
    // A line break of another system is a line feed in the value.
    path.mStrValue = "a\r\nb\rc";
    EXPECT_EQ(path.Serialize(), "Path=a\\nb\\nc\n");
}

// A control character is nothing the program writes: a value read with one
// (a NUL byte in a memo, which saved back made the file no project) is
// refused and listed, and the value held stays; one that reached the value
// otherwise is left out of the line.
TEST(ConfItem, AControlCharacterInATextValueIsRefusedOnReadAndNeverWritten)
{
    ConfItemSTR_cls memo(wxT("MemoString="), wxT("kept"));
    const std::wstring text = std::wstring(L"MemoString=a") + L'\0' + L"b\nMemoString=c\x01" L"d\nMemoString=e\tf\n";
    std::wistringstream in(text);
    ReadRefusals_cls::Begin(in);
    std::wstring line;
    std::vector<wxString> values;
    while (std::getline(in, line)) {
        EXPECT_TRUE(memo.ReadStrLine(line));
        values.push_back(memo.mStrValue);
    }
    const std::vector<wxString> refused = ReadRefusals_cls::End();
    EXPECT_EQ(values, (std::vector<wxString>{"kept", "kept", "e\tf"}));
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_TRUE(refused[0].StartsWith("line 1: MemoString=a")) << refused[0];
    EXPECT_TRUE(refused[0].EndsWith("(a control character in the text)")) << refused[0];
    EXPECT_TRUE(refused[1].StartsWith("line 2: ")) << refused[1];

    memo.mStrValue = wxString(L"a\0b\x01" L"c\\\x02" L"n", 8);
    const wxString written = memo.Serialize();
    EXPECT_EQ(written, "MemoString=abc\\\\n\n");
    ConfItemSTR_cls back(wxT("MemoString="), wxT("y"));
    EXPECT_TRUE(back.ReadStrLine(SplitLines(written)[0]));
    EXPECT_EQ(back.mStrValue, "abc\\n");
}

TEST(ConfItem, SkippedStringsAreNotWritten)
{
    ConfItemSTR_cls skip(wxT("Name="), wxT("!!SKIP!!"));
    EXPECT_EQ(skip.Serialize(), "");
    EXPECT_EQ(skip.GetItemStr(), "!!SKIP!!");
    ConfItemSTR_cls other(wxT("Name="), wxT("!!skip!!"));
    EXPECT_EQ(other.Serialize(), "Name=!!skip!!\n");
    ConfItemSTR_cls longer(wxT("Name="), wxT("!!SKIP!! "));
    EXPECT_EQ(longer.Serialize(), "Name=!!SKIP!! \n");
}

TEST(ConfItem, SetItemWithEmptyTextOnlyRebindsTheKey)
{
    ConfItemSTR_cls s(wxT("A="), wxT("text"));
    ConfItemINT_cls i(wxT("A="), wxT("5"));
    ConfItemUINT_cls u(wxT("A="), wxT("6"));
    ConfItemFLOAT_cls f(wxT("A="), wxT("1.5"));
    ConfItemDOUBLE_cls d(wxT("A="), wxT("2.5"));
    ConfItemBOOL_cls b(wxT("A="), wxT("1"));
    ConfItemINTARRAY_cls ia(wxT("A="), wxT("1 2"));
    ConfItemUINTARRAY_cls ua(wxT("A="), wxT("3 4 5"));
    ConfItemFLOATARRAY_cls fa(wxT("A="), wxT("0.5"));
    ConfItemBOOLARRAY_cls ba(wxT("A="), wxT("1 1 0"));
    std::vector<ConfItem_cls*> items{&s, &i, &u, &f, &d, &b, &ia, &ua, &fa, &ba};
    std::vector<wxString> before;
    for (ConfItem_cls* item : items)
        before.push_back(item->GetItemStr());
    for (ConfItem_cls* item : items)
        item->SetItem(wxT("B="), wxString());
    for (size_t k = 0; k < items.size(); ++k) {
        EXPECT_EQ(items[k]->mStrKey, "B=");
        EXPECT_EQ(items[k]->GetItemStr(), before[k]);
        EXPECT_EQ(items[k]->Serialize(), "B=" + before[k] + "\n");
    }
    EXPECT_EQ(ia.mDimension, 2u);
    EXPECT_EQ(fa.mDimension, 1u);
}

TEST(ConfItem, ReadStrLineBaseSetsOnlyTheText)
{
    ConfItemINT_cls i(wxT("N="), wxT("5"));
    EXPECT_TRUE(i.ReadStrLineBase(L"N=77\\nx"));
    EXPECT_EQ(i.mStrValue, "77\nx");
    EXPECT_EQ(i.mValue, 5);
    EXPECT_FALSE(i.ReadStrLineBase(L"M=1"));
    EXPECT_EQ(i.mStrValue, "77\nx");
}

TEST(ConfItem, ReplaceSeparator)
{
    ConfItemSTR_cls path(wxT("Path="), wxT("C:\\My Files\\scene one.pov"));
    path.ReplaceSeparator();
    EXPECT_EQ(path.mStrValue, "C:/My\\ Files/scene\\ one.pov");
}

TEST(ConfItem, CountDimension)
{
    struct Case {
        const char* text;
        uint32_t count;
    };
    const Case cases[] = {
        {"0 0 0", 3}, {"5", 1}, {"", 1}, {" 5", 1}, {"1  2", 3}, {"1 2 3 ", 4}, {"  ", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfArray_cls::CountDimension(c.text), c.count) << '"' << c.text << '"';
}

TEST(ConfItem, ArraysReadTheirElementsInUse)
{
    ConfItemINTARRAY_cls a(wxT("Size="), wxT("0 0 0"));
    EXPECT_EQ(a.mDimension, 3u);

    struct Case {
        const wchar_t* line;
        int32_t expected[3];
    };
    const Case cases[] = {
        {L"Size=9", {9, 2, 3}},              // one field: the rest keep their values
        {L"Size=4 5 6 7", {4, 5, 6}},        // fields beyond the dimension are ignored
        {L"Size=  -4\t5   6", {-4, 5, 6}},   // any white space separates
        {L"Size=5 x 7", {5, 0, 3}},          // a bad field reads 0 and ends the reading
        {L"Size=1.5 8 9", {1, 0, 3}},        // ".5" is no int
        {L"Size=", {1, 2, 3}},
        {L"Size=   ", {1, 2, 3}},
        {L"BoxSize=7 8 9", {7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(wxString(c.line).utf8_str()));
        a.mAValue[0] = 1;
        a.mAValue[1] = 2;
        a.mAValue[2] = 3;
        EXPECT_TRUE(a.ReadStrLine(c.line));
        EXPECT_EQ(a.mAValue[0], c.expected[0]);
        EXPECT_EQ(a.mAValue[1], c.expected[1]);
        EXPECT_EQ(a.mAValue[2], c.expected[2]);
        EXPECT_EQ(a.mDimension, 3u); // reading never recounts
        EXPECT_EQ(a.mStrValue, wxString(c.line).AfterFirst(wxT('=')));
    }
    EXPECT_FALSE(a.ReadStrLine(L"Width=1 1 1"));
    EXPECT_EQ(a.mAValue[0], 7);

    // Only the elements in use are read and written.
    ConfItemFLOATARRAY_cls pair(wxT("Range="), wxT("0.5 1.5"));
    EXPECT_EQ(pair.mDimension, 2u);
    pair.mAValue[2] = 42.0f;
    EXPECT_TRUE(pair.ReadStrLine(L"Range=2 3 4"));
    EXPECT_EQ(pair.mAValue[0], 2.0f);
    EXPECT_EQ(pair.mAValue[1], 3.0f);
    EXPECT_EQ(pair.mAValue[2], 42.0f);
    EXPECT_EQ(pair.Serialize(), "Range=2.000000 3.000000\n");

    // Re-registering with a new default recounts the elements.
    pair.SetItem(wxT("Range="), wxT("7"));
    EXPECT_EQ(pair.mDimension, 1u);
    EXPECT_EQ(pair.Serialize(), "Range=7.000000\n");

    ConfItemBOOLARRAY_cls flags(wxT("Flags="), wxT("0 0 0"));
    EXPECT_TRUE(flags.ReadStrLine(L"Flags=1 0 1"));
    EXPECT_TRUE(flags.mAValue[0]);
    EXPECT_FALSE(flags.mAValue[1]);
    EXPECT_TRUE(flags.mAValue[2]);
    EXPECT_EQ(flags.GetItemStr(), "1 0 1");

    ConfItemUINTARRAY_cls dims(wxT("Dims="), wxT("64 64 32"));
    EXPECT_EQ(dims.mAValue[0], 64u);
    EXPECT_EQ(dims.mAValue[2], 32u);
    EXPECT_TRUE(dims.ReadStrLine(L"Dims=4000000000 1 2"));
    EXPECT_EQ(dims.mAValue[0], 4000000000u);
    EXPECT_EQ(dims.GetItemStr(), "4000000000 1 2");
}

TEST(ConfItemDeathTest, MoreThanThreeArrayFieldsStopTheProgram)
{
    EXPECT_DEATH({ ConfItemINTARRAY_cls a(wxT("Size="), wxT("1 2 3 4")); }, "dimension < 4");
    EXPECT_DEATH(
        {
            ConfItemFLOATARRAY_cls a(wxT("Color="), wxT("0 0 0"));
            a.SetItem(wxT("Color="), wxT("1 2 3 "));
        },
        "dimension < 4");
}

TEST(ConfItem, AnArrayWithAnOversizedDimensionStaysInBounds)
{
    // mDimension is public; a wrong assignment must not reach past the
    // three elements.
    ConfItemINTARRAY_cls a(wxT("Size="), wxT("1 2 3"));
    a.mDimension = 7;
    EXPECT_TRUE(a.ReadStrLine(L"Size=4 5 6 7 8 9 10"));
    EXPECT_EQ(a.GetItemStr(), "4 5 6");
}

// Written numbers always use "." and read back the same whatever the
// process locale is.
TEST(ConfItem, NumbersIgnoreTheProcessLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    struct Restore {
        std::string locale;
        ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
    } restore{saved};

    ConfItemINT_cls i(wxT("I="), wxT("-123456"));
    ConfItemUINT_cls u(wxT("U="), wxT("4000000000"));
    ConfItemFLOAT_cls f(wxT("F="), wxT("1234.5"));
    ConfItemDOUBLE_cls d(wxT("D="), wxT("0.125"));
    ConfItemBOOL_cls b(wxT("B="), wxT("1"));
    ConfItemSTR_cls s(wxT("S="), wxT("3,5 und 3.5"));
    ConfItemINTARRAY_cls ia(wxT("IA="), wxT("1 -2 3"));
    ConfItemUINTARRAY_cls ua(wxT("UA="), wxT("4 5 6"));
    ConfItemFLOATARRAY_cls fa(wxT("FA="), wxT("0.25 1.5 -2.75"));
    ConfItemBOOLARRAY_cls ba(wxT("BA="), wxT("0 1 1"));
    d.mValue = 1234567.0 * 10.5; // exponent form

    EXPECT_EQ(f.mValue, 1234.5f);
    EXPECT_EQ(fa.mAValue[2], -2.75f);

    ConfItemList_cls list;
    list.mbSetDefault = false;
    for (ConfItem_cls* item :
         std::vector<ConfItem_cls*>{&i, &u, &f, &d, &b, &s, &ia, &ua, &fa, &ba})
        list.Add(item, item->mStrKey, wxString());
    const wxString text = list.SerializeAll();
    EXPECT_EQ(text, "I=-123456\n"
                    "U=4000000000\n"
                    "F=1234.500000\n"
                    "D=1.2963e+07\n"
                    "B=1\n"
                    "S=3,5 und 3.5\n"
                    "IA=1 -2 3\n"
                    "UA=4 5 6\n"
                    "FA=0.250000 1.500000 -2.750000\n"
                    "BA=0 1 1\n");

    ConfItemINT_cls i2(wxT("I="), wxT("0"));
    ConfItemUINT_cls u2(wxT("U="), wxT("0"));
    ConfItemFLOAT_cls f2(wxT("F="), wxT("0"));
    ConfItemDOUBLE_cls d2(wxT("D="), wxT("0"));
    ConfItemBOOL_cls b2(wxT("B="), wxT("0"));
    ConfItemSTR_cls s2(wxT("S="), wxT("0"));
    ConfItemINTARRAY_cls ia2(wxT("IA="), wxT("0 0 0"));
    ConfItemUINTARRAY_cls ua2(wxT("UA="), wxT("0 0 0"));
    ConfItemFLOATARRAY_cls fa2(wxT("FA="), wxT("0 0 0"));
    ConfItemBOOLARRAY_cls ba2(wxT("BA="), wxT("0 0 0"));
    ConfItemList_cls back;
    for (ConfItem_cls* item :
         std::vector<ConfItem_cls*>{&i2, &u2, &f2, &d2, &b2, &s2, &ia2, &ua2, &fa2, &ba2})
        back.Add(item, item->mStrKey, wxString());
    for (const std::wstring& line : SplitLines(text))
        EXPECT_TRUE(back.ReadStrLineAll(line));
    EXPECT_EQ(back.SerializeAll(), text);
    EXPECT_EQ(i2.mValue, -123456);
    EXPECT_EQ(u2.mValue, 4000000000u);
    EXPECT_EQ(f2.mValue, 1234.5f);
    EXPECT_DOUBLE_EQ(d2.mValue, 12963000.0);
    EXPECT_TRUE(b2.mValue);
    EXPECT_EQ(s2.mStrValue, "3,5 und 3.5");
    EXPECT_EQ(fa2.mAValue[0], 0.25f);
    EXPECT_EQ(fa2.mAValue[1], 1.5f);
    EXPECT_EQ(fa2.mAValue[2], -2.75f);

    // A German decimal comma is not a separator in these files.
    ConfItemDOUBLE_cls comma(wxT("D="), wxT("2,5"));
    EXPECT_EQ(comma.mValue, 2.0);
}

// ---------------------------------------------------------------------------
// Lists

TEST(ConfItemList, RegisteringGivesDefaultsOnlyWhileTheFlagIsSet)
{
    ConfItemINT_cls zoom;
    ConfItemSTR_cls name;
    ConfItemList_cls list;
    EXPECT_TRUE(list.mbSetDefault);
    list.Add(&zoom, wxT("GUI_ZOOM="), wxT("1"));
    list.Add(&name, wxT("Name="), wxT("scene"));
    EXPECT_EQ(zoom.mValue, 1);
    EXPECT_EQ(name.mStrValue, "scene");

    zoom.mValue = 4;
    name.mStrValue = wxT("mine");
    list.Clear();
    EXPECT_TRUE(list.mbSetDefault); // Clear leaves the flag alone
    list.mbSetDefault = false;
    list.Add(&zoom, wxT("ZOOM="), wxT("1"));
    list.Add(&name, wxT("Name="), wxT("scene"));
    EXPECT_EQ(zoom.mValue, 4);
    EXPECT_EQ(zoom.mStrKey, "ZOOM=");
    EXPECT_EQ(name.mStrValue, "mine");
    EXPECT_EQ(list.SerializeAll(), "ZOOM=4\nName=mine\n");

    // An empty default never changes a value, whatever the flag.
    list.Clear();
    list.mbSetDefault = true;
    list.Add(&zoom, wxT("GUI_ZOOM="), wxString());
    list.Add(&name, wxT("Name="), wxString());
    EXPECT_EQ(zoom.mValue, 4);
    EXPECT_EQ(name.mStrValue, "mine");

    // Restoring defaults is the same registration with the flag set.
    list.Clear();
    list.Add(&zoom, wxT("GUI_ZOOM="), wxT("1"));
    list.Add(&name, wxT("Name="), wxT("scene"));
    EXPECT_EQ(list.SerializeAll(), "GUI_ZOOM=1\nName=scene\n");
}

TEST(ConfItemList, WritesInRegistrationOrder)
{
    ConfItemList_cls list;
    EXPECT_EQ(list.SerializeAll(), "");
    EXPECT_FALSE(list.ReadStrLineAll(L"anything"));

    ConfItemBOOL_cls on;
    ConfItemSTR_cls skipped;
    ConfItemFLOATARRAY_cls color;
    ConfItemINT_cls count;
    list.Add(&on, wxT("On="), wxT("1"));
    list.Add(&skipped, wxT("Hidden="), wxT("!!SKIP!!"));
    list.Add(&color, wxT("Color="), wxT("1 0 0"));
    list.Add(&count, wxT("Count="), wxT("3"));
    list.Add(&on, wxT("On="), wxString()); // registered twice
    EXPECT_EQ(list.mVpItem.size(), 5u);
    EXPECT_EQ(list.SerializeAll(),
              "On=1\nColor=1.000000 0.000000 0.000000\nCount=3\nOn=1\n");
}

TEST(ConfItemList, EveryMatchingItemTakesTheLine)
{
    ConfItemINT_cls size;
    ConfItemINT_cls boxSize;
    ConfItemINT_cls other;
    ConfItemList_cls list;
    list.Add(&size, wxT("Size="), wxT("1"));
    list.Add(&boxSize, wxT("BoxSize="), wxT("2"));
    list.Add(&other, wxT("Other="), wxT("3"));

    EXPECT_TRUE(list.ReadStrLineAll(L"BoxSize=40"));
    EXPECT_EQ(size.mValue, 40);
    EXPECT_EQ(boxSize.mValue, 40);
    EXPECT_EQ(other.mValue, 3);

    EXPECT_TRUE(list.ReadStrLineAll(L"Size=5"));
    EXPECT_EQ(size.mValue, 5);
    EXPECT_EQ(boxSize.mValue, 40);

    EXPECT_FALSE(list.ReadStrLineAll(L"Unknown=9"));
    EXPECT_FALSE(list.ReadStrLineAll(L""));
    EXPECT_EQ(size.mValue, 5);

    // A whole file: unknown lines are ignored and order does not matter.
    const wxString file = wxT("--Block\nOther=8\nnoise\nSize=6\n");
    int matched = 0;
    for (const std::wstring& line : SplitLines(file))
        matched += list.ReadStrLineAll(line) ? 1 : 0;
    EXPECT_EQ(matched, 2);
    EXPECT_EQ(other.mValue, 8);
    EXPECT_EQ(size.mValue, 6);
}

TEST(ConfItemList, ClearedListWritesAndMatchesNothing)
{
    ConfItemINT_cls zoom;
    ConfItemList_cls list;
    list.Add(&zoom, wxT("GUI_ZOOM="), wxT("2"));
    list.Clear();
    EXPECT_TRUE(list.mVpItem.empty());
    EXPECT_EQ(list.SerializeAll(), "");
    EXPECT_FALSE(list.ReadStrLineAll(L"GUI_ZOOM=7"));
    EXPECT_EQ(zoom.mValue, 2);
    EXPECT_EQ(zoom.mStrKey, "GUI_ZOOM=");
}

TEST(ConfItem, ARangedItemClampsWhatItReadsAndKeepsItsValueForNoNumber)
{
    ConfItemINT_cls count("Count=", "3");
    count.SetReadRange(1, 6);
    ConfItemUINT_cls steps("Steps=", "2");
    steps.SetReadRange(1, 8);
    ConfItemFLOAT_cls level("Level=", "0.5");
    level.SetReadRange(0, 1);
    ConfItemUINTARRAY_cls layers("Layers=", "1 1 1");
    layers.SetReadRange(1, 8);
    const struct Case {
        const wchar_t* line;
        int count;
        unsigned steps;
        float level;
    } cases[] = {
        {L"4", 4, 4, 1.0f},
        {L"-1", 1, 1, 0.0f},
        {L"-2147483649", 1, 1, 0.0f},
        {L"2147483648", 6, 8, 1.0f},
        {L"99999999999999999999", 6, 8, 1.0f},
        {L"1e308", 1, 1, 1.0f},
        {L"nan", 1, 1, 1.0f}, // not a number: the value held stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.line));
        count.ReadStrLine(std::wstring(L"Count=") + c.line);
        steps.ReadStrLine(std::wstring(L"Steps=") + c.line);
        level.ReadStrLine(std::wstring(L"Level=") + c.line);
        EXPECT_EQ(count.mValue, c.count);
        EXPECT_EQ(steps.mValue, c.steps);
        EXPECT_EQ(level.mValue, c.level);
    }
    layers.ReadStrLine(L"Layers=-1 2147483648 3");
    EXPECT_EQ(layers.mAValue[0], 1u);
    EXPECT_EQ(layers.mAValue[1], 8u);
    EXPECT_EQ(layers.mAValue[2], 3u);
    EXPECT_EQ(layers.Serialize(), "Layers=1 8 3\n");

    // Without a range every value is taken as read, as before.
    ConfItemUINT_cls plain("Plain=", "0");
    plain.ReadStrLine(L"Plain=-1");
    EXPECT_EQ(plain.mValue, 4294967295u);
}

TEST(ConfItem, AFilesValuesLeftOutsideTheirRangeAreListedWithWhatTheyWereReadAs)
{
    ConfItemINT_cls count("Count=", "3");
    count.SetReadRange(1, 6);
    ConfItemUINTARRAY_cls layers("Layers=", "1 1 1");
    layers.SetReadRange(1, 8);
    ConfItemINT_cls free("Free=", "0");
    std::wistringstream in(L"Count=4\nCount=-1\nFree=-5\nLayers=1 9 2\nCount=nan\nLayers=2 2 2\n");
    ReadRefusals_cls::Begin(in);
    std::wstring line;
    while (std::getline(in, line)) {
        count.ReadStrLine(line);
        layers.ReadStrLine(line);
        free.ReadStrLine(line);
    }
    EXPECT_EQ(ReadRefusals_cls::End(), (std::vector<wxString>{"line 2: Count=-1 (read as 1)",
                                                              "line 4: Layers=1 9 2 (read as 1 8 2)",
                                                              "line 5: Count=nan (read as 1)"}));
    EXPECT_EQ(free.mValue, -5);
    // Outside a file's reading the value is still kept in range, and
    // nothing is collected.
    count.ReadStrLine(L"Count=99");
    EXPECT_EQ(count.mValue, 6);
    EXPECT_TRUE(ReadRefusals_cls::End().empty());
}

// A value judged again once the whole text was read is listed once, in
// place of what its line was listed for before, with the value it ended at;
// a line nobody listed before is added. Outside a reading nothing is kept.
TEST(ConfItem, ALineJudgedAgainAtTheEndIsListedOnceWithItsLastValue)
{
    ConfItemINT_cls choice("Choice=", "0");
    choice.SetReadRange(0, 20);
    ConfItemINT_cls other("Other=", "0");
    other.SetReadRange(0, 2);
    std::wistringstream in(L"Choice=40\nOther=7\nChoice=12\nEnd=1");
    ReadRefusals_cls::Begin(in);
    std::wstring line;
    std::vector<std::pair<std::wstring, std::wistream::pos_type>> read;
    while (std::getline(in, line)) {
        if (choice.ReadStrLine(line))
            read.emplace_back(line, ReadRefusals_cls::Position());
        other.ReadStrLine(line);
    }
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(choice.mValue, 12);
    EXPECT_TRUE(ReadRefusals_cls::Restate(read[0].first + L" (read as 5)", read[0].second));
    EXPECT_TRUE(ReadRefusals_cls::Restate(read[1].first + L" (read as 5)", read[1].second));
    EXPECT_EQ(ReadRefusals_cls::End(), (std::vector<wxString>{"line 2: Other=7 (read as 2)",
                                                              "line 1: Choice=40 (read as 5)",
                                                              "line 3: Choice=12 (read as 5)"}));
    EXPECT_EQ(ReadRefusals_cls::Position(), std::wistream::pos_type(-1));
    EXPECT_FALSE(ReadRefusals_cls::Restate(L"Choice=12 (read as 5)", 0));
    EXPECT_TRUE(ReadRefusals_cls::End().empty());
}

// A value text that does not read whole as its kind (letters after the
// digits, hex, NaN or infinity, a fraction for a whole number, a number past
// the type, a boolean other than 0 or 1, too few or too many elements)
// changed the value without a word: it is listed with what it was read as.
// What is no number at all (NaN, infinity, past a float) leaves the value
// held, and the line names that value, not the one it could not be.
TEST(ConfItem, AValueThatDoesNotReadWholeIsListedWithWhatItWasReadAs)
{
    ConfItemINT_cls i("I=", "0");
    ConfItemUINT_cls u("U=", "0");
    ConfItemFLOAT_cls f("F=", "0");
    ConfItemDOUBLE_cls d("D=", "0");
    ConfItemBOOL_cls b("B=", "0");
    ConfItemFLOATARRAY_cls a("A=", "0 0 0");
    const struct {
        const wchar_t* line;
        const char* listed; // null: read as it stands
    } cases[] = {
        {L"I=12", nullptr},         {L"I=-0", nullptr},           {L"I=+5", nullptr},
        {L"I= 12 ", nullptr},       {L"I=12abc", "(read as 12)"}, {L"I=0x10", "(read as 0)"},
        {L"I=0.5", "(read as 0)"},  {L"I=4294967295", "(read as -1)"},
        {L"I=", "(read as 0)"},     {L"U=4294967295", nullptr},   {L"U=4294967296", "(read as 0)"},
        {L"U=-1", "(read as 4294967295)"}, {L"F=1e-320", nullptr}, {L"F=0x10", "(read as 16.000000)"},
        {L"F=nan", "(read as 16.000000)"}, {L"D=inf", "(read as 0)"}, {L"A=0x10 0 0", "(read as 0.000000 0.000000 0.000000)"},
        {L"A=0 0 nan", "(read as 0.000000 0.000000 0.000000)"},        {L"F=1e308", "(read as 16.000000)"}, {L"F=1e", "(read as 1.000000)"},
        {L"D=1e308", nullptr},      {L"D=1e999", "(read as 1e+308)"}, {L"B=1", nullptr},
        {L"B=2", "(read as 1)"},    {L"A=1 2 3", nullptr},        {L"A=1 2", "(read as 1.000000 2.000000 3.000000)"},
        {L"A=1 2 3 4", "(read as 1.000000 2.000000 3.000000)"},   {L"A=1 2 3abc", "(read as 1.000000 2.000000 3.000000)"},
    };
    for (const auto& c : cases) {
        std::wistringstream in(std::wstring(c.line) + L"\n");
        ReadRefusals_cls::Begin(in);
        std::wstring line;
        std::getline(in, line);
        for (ConfItem_cls* item : std::initializer_list<ConfItem_cls*>{&i, &u, &f, &d, &b, &a})
            item->ReadStrLine(line);
        const std::vector<wxString> listed = ReadRefusals_cls::End();
        if (c.listed == nullptr) {
            EXPECT_TRUE(listed.empty()) << line;
            continue;
        }
        ASSERT_EQ(listed.size(), 1u) << line;
        EXPECT_EQ(listed[0], "line 1: " + wxString(c.line) + " " + c.listed);
    }
}

// A count that does not read whole is -1: the block readers take the count
// from the items that follow.
TEST(ConfItem, CountsReadOnlyAsWholeNumbers)
{
    const std::pair<const wchar_t*, long long> cases[] = {
        {L"0", 0},   {L"12", 12},   {L"+5", 5},   {L" 12 ", 12},  {L"2147483647", 2147483647LL},
        {L"2147483648", -1}, {L"4294967295", -1}, {L"-0", -1}, {L"-1", -1}, {L"0.5", -1}, {L"0x10", -1},
        {L"12abc", -1}, {L"1e", -1}, {L"", -1}, {L" ", -1}, {L"+", -1},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(ConfItem_cls::ParseCount(text), count) << text;
    ConfItemINT_cls item("N_NUM=", "0");
    long long count = 0;
    EXPECT_FALSE(item.FindCount(L"OTHER=3", count));
    EXPECT_TRUE(item.FindCount(L"N_NUM=3", count));
    EXPECT_EQ(count, 3);
}

TEST(ConfItem, AChoiceReadPastItsListIsRefusedAndTheValueHeldStays)
{
    ConfItemUINT_cls kind("Kind=", "1");
    kind.SetReadAccepted(0, 3);
    ConfItemINT_cls eye("Eye=", "2");
    eye.SetReadAccepted(0, 3);
    const struct Case {
        const wchar_t* text;
        bool refused;
    } cases[] = {
        {L"0", false}, {L"3", false}, {L"4", true}, {L"-1", true}, {L"2147483648", true},
        {L"-2147483649", true}, {L"99999999999999999999", true}, {L"1e308", false}, {L"nan", false},
    };
    std::wstring text;
    for (const Case& c : cases)
        text += std::wstring(L"Kind=") + c.text + L"\nEye=" + c.text + L"\n";
    std::wistringstream in(text);
    ReadRefusals_cls::Begin(in);
    std::wstring line;
    size_t n = 0;
    while (std::getline(in, line)) {
        const Case& c = cases[n++ / 2];
        SCOPED_TRACE(line);
        const unsigned kindBefore = kind.mValue;
        const int eyeBefore = eye.mValue;
        kind.ReadStrLine(line);
        eye.ReadStrLine(line);
        if (c.refused) {
            EXPECT_EQ(kind.mValue, kindBefore);
            EXPECT_EQ(eye.mValue, eyeBefore);
        } else {
            EXPECT_LE(kind.mValue, 3u);
            EXPECT_LE(eye.mValue, 3);
            EXPECT_GE(eye.mValue, 0);
        }
    }
    // "1e308" and "nan" read as 1 and 0 (whole numbers only): in the list
    // too, as values that do not read whole.
    const std::vector<wxString> refused = ReadRefusals_cls::End();
    ASSERT_EQ(refused.size(), 14u);
    EXPECT_EQ(refused[10], "line 15: Kind=1e308 (read as 1)");
    EXPECT_EQ(refused[13], "line 18: Eye=nan (read as 0)");
    EXPECT_EQ(refused[0], "line 5: Kind=4 (read as 3)");
    EXPECT_EQ(refused[1], "line 6: Eye=4 (read as 3)");
    EXPECT_EQ(kind.Serialize(), "Kind=0\n");
}

// A line longer than any the program writes is no setting, whatever key it
// holds: it is listed in its place among the refused lines and no reader
// sees it; the lines after it keep their numbers.
TEST(ReadRefusals, ALineLongerThanAnyTheProgramWritesIsListedAndNotRead)
{
    ConfItemSTR_cls memo(wxT("MemoString="), wxT("kept"));
    ConfItemINT_cls zoom(wxT("GUI_ZOOM="), wxT("1"));
    const std::wstring longLine = L"MemoString=" + std::wstring(ReadRefusals_cls::kLongestLine, L'x');
    std::wistringstream in(L"GUI_ZOOM=x\n" + longLine + L"\nGUI_ZOOM=2\nGUI_ZOOM=y");
    ReadRefusals_cls::Begin(in);
    std::wstring line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        EXPECT_LE(line.size(), ReadRefusals_cls::kLongestLine);
        memo.ReadStrLine(line);
        zoom.ReadStrLine(line);
    }
    const std::vector<wxString> refused = ReadRefusals_cls::End();
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(memo.mStrValue, "kept");
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_EQ(refused[0], "line 1: GUI_ZOOM=x (read as 0)");
    EXPECT_EQ(refused[1], "line 2: " + wxString(longLine.substr(0, 80)) +
                              "... (a line of 1048587 characters, longer than any this program writes)");
    EXPECT_EQ(refused[2], "line 4: GUI_ZOOM=y (read as 0)");
}

// A hundred thousand refused lines are all listed, each under its own line
// number (how the time grows with their number is measured by
// bench_base's BM_RefusedLinesNumbered).
TEST(ReadRefusals, ManyRefusedLinesAreEachNumbered)
{
    const int n = 100000;
    std::wstring text;
    for (int i = 0; i < n; ++i)
        text += L"GUI_ZOOM=x\n";
    std::wistringstream in(text);
    ConfItemINT_cls zoom(wxT("GUI_ZOOM="), wxT("1"));
    ReadRefusals_cls::Begin(in);
    std::wstring line;
    while (std::getline(in, line))
        zoom.ReadStrLine(line);
    const std::vector<wxString> refused = ReadRefusals_cls::End();
    ASSERT_EQ(refused.size(), static_cast<size_t>(n));
    EXPECT_EQ(refused.front(), "line 1: GUI_ZOOM=x (read as 0)");
    EXPECT_EQ(refused[n / 2], CLocale_cls::FormatWX("line %d: GUI_ZOOM=x (read as 0)", n / 2 + 1));
    EXPECT_EQ(refused.back(), CLocale_cls::FormatWX("line %d: GUI_ZOOM=x (read as 0)", n));
}
