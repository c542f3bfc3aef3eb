/*
 * Checks the text readers by running short inputs through them and comparing both the value and
 * where the cursor ends up. Most static AsciiReader_cls calls take the address of a char pointer
 * and move it through a zero-terminated buffer. They leave it on the character that ended the
 * item, so the caller steps over that character before the next read. The searching calls also
 * take an end pointer that is itself part of the text, and some of them set the cursor to null on
 * failure. Later tests cover loading files from disk, the line splitters InputStream_cls and
 * wxStringEX, and the rewriting of line ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/clsAsciiReader.h"
#include "harness/TestSupport.h"

namespace {

// A zero-terminated copy of a text, with the inclusive end pointer.
struct Buf {
    // The extra zero matters to the readers that take no end pointer, since it is what stops them
    // in cases such as "77" or "on". Cursors point into this vector, so the Buf must outlive them
    // and must not grow.
    explicit Buf(const std::string& text) : bytes(text.begin(), text.end()) { bytes.push_back('\0'); }
    char* at(size_t i) { return bytes.data() + i; }
    // Steps back over both the past-the-end position and the zero byte, so the text must have at
    // least one character.
    char* last() { return bytes.data() + bytes.size() - 2; } // last byte of the text
    std::vector<char> bytes;
};

} // namespace

TEST(AsciiReader, FastAtof32)
{
    // At most one sign is taken and only blanks are skipped, so "+-3", "- 3" and "\t5" give 0.
    // Reading stops at the first character that does not fit: "1e3" is 1 because exponents are not
    // read, and "12,5" is 12.
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"  -12.50", -12.5f}, {"-.5", -0.5f}, {"7.", 7.0f}, {".", 0.0f}, {"abc", 0.0f},
        {"1e3", 1.0f}, {"+-3", 0.0f}, {"+3.25x", 3.25f}, {"- 3", 0.0f}, {"", 0.0f},
        {"0.125", 0.125f}, {"\t5", 0.0f}, {"12,5", 12.0f}, {"123456.789", 123456.789f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(AsciiReader_cls::fast_atof32(c.text), c.value) << '"' << c.text << '"';

    // Ten fraction digits overflow the 32-bit divisor: the value is wrong,
    // but the conversion neither traps nor crashes.
    EXPECT_NE(AsciiReader_cls::fast_atof32("0.1234567891"), 0.1234567891f);
    // Far too many fraction digits do not divide by zero.
    const float v = AsciiReader_cls::fast_atof32("1.00000000000000000000000000000000000000001");
    // 10^32 is a multiple of 2^32, so a 32-bit divisor multiplied by ten for each digit has
    // reached 0 by the 32nd, and this text has more digits than that. The check rules out NaN only
    // and says nothing about the exact value.
    EXPECT_FALSE(std::isnan(v));
}

TEST(AsciiReader, FastAtoi)
{
    // There is no range check to rely on: 2147483648, one above INT_MAX, comes back as INT_MIN,
    // the same result as for the valid "-2147483648".
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {" +42a", 42}, {"-", 0}, {"", 0}, {"x1", 0}, {"  -17 3", -17}, {"007", 7},
        {"2147483647", INT_MAX}, {"2147483648", INT_MIN}, {"-2147483648", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsciiReader_cls::fast_atoi(c.text), c.value) << '"' << c.text << '"';
}

TEST(AsciiReader, SpaceSign)
{
    const char* rest = nullptr;
    const char* t1 = "  -5";
    // The result is -1 for a minus and 0 otherwise, with a plus or with no sign at all, so it
    // cannot be used as a factor. The rest pointer lands after the blanks and the sign: two blanks
    // and "-" put it at offset 3.
    EXPECT_EQ(AsciiReader_cls::_space_sign(t1, &rest), -1);
    EXPECT_EQ(rest, t1 + 3);
    const char* t2 = " +5";
    EXPECT_EQ(AsciiReader_cls::_space_sign(t2, &rest), 0);
    EXPECT_EQ(rest, t2 + 2);
    const char* t3 = "  x";
    EXPECT_EQ(AsciiReader_cls::_space_sign(t3, &rest), 0);
    EXPECT_EQ(rest, t3 + 2);
}

TEST(AsciiReader, ReadBool)
{
    // The word runs to the separator or the zero byte and must match as a whole: "10" and "onx"
    // are false although they begin with a true word. In " on" the cursor already stands on the
    // separator, so the word is empty and nothing moves.
    const struct {
        const char* text;
        bool value;
        size_t cursorAfter;
    } cases[] = {
        {"on rest", true, 2}, {"off rest", false, 3}, {"1 x", true, 1}, {" on", false, 0},
        {"10 x", false, 2},   {"on", true, 2},        {"o", false, 1},   {"onx y", false, 3},
    };
    for (const auto& c : cases) {
        Buf b(c.text);
        char* cur = b.at(0);
        EXPECT_EQ(AsciiReader_cls::ReadBool(&cur, ' '), c.value) << c.text;
        EXPECT_EQ(cur, b.at(c.cursorAfter)) << c.text;
    }
}

TEST(AsciiReader, ReadInt)
{
    // Value and cursor are found separately. The cursor stops at the separator, a blank, a line
    // feed or the zero byte, while the number is converted from the starting point. So "  5,7"
    // gives 5 with the cursor still at 0, and "3x4,1" gives 3 with the cursor on the comma at 3.
    const struct {
        const char* text;
        int value;
        size_t cursorAfter;
    } cases[] = {
        {"12,7", 12, 2},  {"  5,7", 5, 0}, {",5", 0, 0},     {"-8\n9", -8, 2},
        {"34 5,", 34, 2}, {"77", 77, 2},   {"3x4,1", 3, 3},  {"\n1", 0, 0},
    };
    for (const auto& c : cases) {
        Buf b(c.text);
        char* cur = b.at(0);
        EXPECT_EQ(AsciiReader_cls::ReadInt(&cur, ','), c.value) << c.text;
        EXPECT_EQ(cur, b.at(c.cursorAfter)) << c.text;
    }
}

TEST(AsciiReader, ReadFloat)
{
    // Unlike ReadInt, a blank that is not the separator does not stop the cursor: in " -2.25e1 ,x"
    // it passes the blanks at 0 and 8 and stops on the comma at 9. The exponent counts here,
    // giving -22.5, whereas fast_atof32 ignores it.
    const struct {
        const char* text;
        float value;
        size_t cursorAfter;
    } cases[] = {
        {"1.5,2", 1.5f, 3}, {" -2.25e1 ,x", -22.5f, 9}, {",3", 0.0f, 0}, {"4.75", 4.75f, 4},
    };
    for (const auto& c : cases) {
        Buf b(c.text);
        char* cur = b.at(0);
        EXPECT_FLOAT_EQ(AsciiReader_cls::ReadFloat(&cur, ','), c.value) << c.text;
        EXPECT_EQ(cur, b.at(c.cursorAfter)) << c.text;
    }
}

TEST(AsciiReader, ReadFloatIgnoresTheUserLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale changes nothing, so the skip has no locale to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.utf8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    Buf b("0.5 1,5");
    char* cur = b.at(0);
    const float first = AsciiReader_cls::ReadFloat(&cur, ' ');
    // The locale belongs to the whole process, so it is put back before anything is checked and
    // later tests do not run with a decimal comma.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_FLOAT_EQ(first, 0.5f);
    EXPECT_EQ(cur, b.at(3));
}

TEST(AsciiReader, IsCharExist)
{
    EXPECT_TRUE(AsciiReader_cls::IsCharExist("1/2/3 4", ' ', '/'));
    // The second argument ends the search and the third is the character looked for. The slash
    // here comes after the first blank and so does not count.
    EXPECT_FALSE(AsciiReader_cls::IsCharExist("1 2/3", ' ', '/'));
    EXPECT_FALSE(AsciiReader_cls::IsCharExist(" /", ' ', '/'));
    EXPECT_FALSE(AsciiReader_cls::IsCharExist("123", ' ', '/')); // ends at the zero byte
    EXPECT_TRUE(AsciiReader_cls::IsCharExist("/", ' ', '/'));
}

TEST(AsciiReader, SearchChar)
{
    Buf b("ab;cd;");
    char* cur = b.at(0);
    EXPECT_TRUE(AsciiReader_cls::SearchChar(&cur, ';', b.last()));
    EXPECT_EQ(cur, b.at(2));
    // On the character already: stays.
    EXPECT_TRUE(AsciiReader_cls::SearchChar(&cur, ';', b.last()));
    EXPECT_EQ(cur, b.at(2));
    // The end is inclusive.
    ++cur;
    EXPECT_TRUE(AsciiReader_cls::SearchChar(&cur, ';', b.last()));
    EXPECT_EQ(cur, b.at(5));
    // Not found before the end: null.
    cur = b.at(0);
    // The end is the "b" at offset 1, just before the first ";" at 2. A failed search overwrites
    // the cursor, so a caller that wants to go on must have kept its own copy, as the reset below
    // does.
    EXPECT_FALSE(AsciiReader_cls::SearchChar(&cur, ';', b.at(1)));
    EXPECT_EQ(cur, nullptr);
    // Cursor at the end and not on c: null.
    cur = b.last();
    EXPECT_FALSE(AsciiReader_cls::SearchChar(&cur, 'x', b.last()));
    EXPECT_EQ(cur, nullptr);
}

TEST(AsciiReader, SearchTagStr)
{
    {
        Buf b("newmtl red\n");
        char* cur = b.at(0);
        // The last argument decides whether a match moves the cursor past the word. With false the
        // same tag can be tested again from the same place.
        EXPECT_TRUE(AsciiReader_cls::SearchTagStr(&cur, "newmtl", b.last(), false));
        EXPECT_EQ(cur, b.at(0));
        EXPECT_TRUE(AsciiReader_cls::SearchTagStr(&cur, "newmtl", b.last(), true));
        EXPECT_EQ(cur, b.at(6));
        // The cursor on the blank: the word is empty.
        EXPECT_FALSE(AsciiReader_cls::SearchTagStr(&cur, "newmtl", b.last(), true));
        EXPECT_EQ(cur, b.at(6));
        // The empty word at the blank equals an empty tag, so this succeeds where "newmtl" just
        // failed.
        EXPECT_TRUE(AsciiReader_cls::SearchTagStr(&cur, "", b.last(), true));
    }
    const struct {
        const char* text;
        bool match;
    } cases[] = {
        {"newmtl2 x", false},   // longer word
        {"newmt x", false},     // shorter word
        {"newmtl\nKd 1", false}, // the word runs on to the next blank
        {"newmtl", false},      // end of the buffer without a blank
        {"Newmtl x", false},    // case-sensitive
    };
    for (const auto& c : cases) {
        Buf b(c.text);
        char* cur = b.at(0);
        EXPECT_EQ(AsciiReader_cls::SearchTagStr(&cur, "newmtl", b.last(), true), c.match) << c.text;
        // Unlike SearchChar, a mismatch leaves the cursor where it was, so several tags can be
        // tried in turn at one position.
        EXPECT_EQ(cur, b.at(0)) << c.text;
    }
    // A word longer than 512 characters never matches, even its own text.
    const std::string longWord(513, 'w');
    Buf b(longWord + " ");
    char* cur = b.at(0);
    EXPECT_FALSE(AsciiReader_cls::SearchTagStr(&cur, longWord.c_str(), b.last(), true));
    const std::string word512(512, 'w');
    Buf b2(word512 + " ");
    cur = b2.at(0);
    EXPECT_TRUE(AsciiReader_cls::SearchTagStr(&cur, word512.c_str(), b2.last(), true));
}

TEST(AsciiReader, GetStrUptoLineEnd)
{
    Buf b("first line\r\n\nlast");
    char dest[64];
    std::strcpy(dest, "untouched");
    char* cur = b.at(0);
    AsciiReader_cls::GetStrUptoLineEnd(&cur, dest, b.last());
    EXPECT_STREQ(dest, "first line\r"); // the carriage return is kept
    // "first line" takes offsets 0 to 9 and the carriage return 10, so the cursor rests on the
    // line feed at 11. It is not stepped over, and a loop that forgets to do so reads empty lines
    // forever, as the next call shows.
    EXPECT_EQ(cur, b.at(11));
    // On a "\n": empty line, the cursor stays.
    AsciiReader_cls::GetStrUptoLineEnd(&cur, dest, b.last());
    EXPECT_STREQ(dest, "");
    EXPECT_EQ(cur, b.at(11));
    // The last line without a final "\n": null, nothing copied.
    std::strcpy(dest, "untouched");
    cur = b.at(13);
    AsciiReader_cls::GetStrUptoLineEnd(&cur, dest, b.last());
    EXPECT_EQ(cur, nullptr);
    EXPECT_STREQ(dest, "untouched");
    // Cursor at the end: null.
    cur = b.last();
    AsciiReader_cls::GetStrUptoLineEnd(&cur, dest, b.last());
    EXPECT_EQ(cur, nullptr);
}

TEST(AsciiReader, GetStrUptoLineEndCutsOverlongLines)
{
    const std::string longLine(5000, 'v');
    Buf b(longLine + "\nnext\n");
    // A small heap buffer, so that ASan reports any write past it.
    std::unique_ptr<char[]> dest(new char[16]);
    char* cur = b.at(0);
    AsciiReader_cls::GetStrUptoLineEnd(&cur, dest.get(), 16, b.last());
    // A capacity of 16 leaves room for 15 characters and the terminator. The cursor still travels
    // the whole line, so the cut-off rest is not taken for the next line.
    EXPECT_EQ(std::string(dest.get()), std::string(15, 'v'));
    EXPECT_EQ(cur, b.at(5000)); // still on the line's "\n"

    ++cur;
    AsciiReader_cls::GetStrUptoLineEnd(&cur, dest.get(), 16, b.last());
    EXPECT_STREQ(dest.get(), "next");

    // Capacity 1 holds only the terminator; capacity 0 writes nothing.
    char one[1] = {'x'};
    cur = b.at(0);
    AsciiReader_cls::GetStrUptoLineEnd(&cur, one, b.last());
    EXPECT_EQ(one[0], '\0');
    char none = 'x';
    cur = b.at(0);
    // Even with no room to write, the cursor moves on to the line feed at 5000, so the call can
    // serve to skip a line.
    AsciiReader_cls::GetStrUptoLineEnd(&cur, &none, 0, b.last());
    EXPECT_EQ(none, 'x');
    EXPECT_EQ(cur, b.at(5000));
}

TEST(AsciiReader, ReadsWholeFiles)
{
    TempDir dir;
    // The explicit length is needed because the text has a zero byte inside. The 17 bytes are 16
    // written ones plus the literal's own final zero, so the buffer's added terminator is checked
    // at index 17.
    const std::string bytes = std::string("v 1 2 3\n\0binary\xff", 17);
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xB6 escape.
    const std::string name = "m\xC3\xB6" "bius.obj";
    WriteFileBytes(dir.file(name), bytes);
    // If the name lost its non-ASCII letter to an underscore, this file would be opened instead
    // and the byte comparison would fail.
    WriteFileBytes(dir.file("m_bius.obj"), "wrong file");

    AsciiReader_cls reader;
    char* buf = reader.GetMemoryBufferFromFile(wxString::FromUTF8(dir.file(name).c_str()));
    ASSERT_NE(buf, nullptr);
    EXPECT_EQ(reader.mFileLength, 17);
    EXPECT_EQ(std::string(buf, 17), bytes);
    EXPECT_EQ(buf[17], '\0');
    // The buffer belongs to the caller and not to the reader, and it must be released with
    // delete[].
    delete[] buf;

    // Missing file or a folder: null, the length stays.
    EXPECT_EQ(reader.GetMemoryBufferFromFile(wxString::FromUTF8(dir.file("missing.obj").c_str())), nullptr);
    EXPECT_EQ(reader.GetMemoryBufferFromFile(wxString::FromUTF8(dir.path().c_str())), nullptr);
    EXPECT_EQ(reader.mFileLength, 17);

    WriteFileBytes(dir.file("empty.obj"), "");
    buf = reader.GetMemoryBufferFromFile(wxString::FromUTF8(dir.file("empty.obj").c_str()));
    // An empty file gives a buffer holding only the terminator, which tells it apart from a file
    // that could not be read.
    ASSERT_NE(buf, nullptr);
    EXPECT_EQ(reader.mFileLength, 0);
    EXPECT_EQ(buf[0], '\0');
    delete[] buf;
}

TEST(AsciiReader, ParsesAFileInPlace)
{
    Buf b("v 1.5 -2 3\nf 1/2 3 4\n");
    char* cur = b.at(0);
    char* end = b.last();
    ASSERT_TRUE(AsciiReader_cls::SearchTagStr(&cur, "v", end, true));
    float xyz[3];
    for (float& f : xyz) {
        ++cur; // past the blank
        f = AsciiReader_cls::ReadFloat(&cur, ' ');
    }
    EXPECT_FLOAT_EQ(xyz[0], 1.5f);
    EXPECT_FLOAT_EQ(xyz[1], -2.0f);
    // ReadFloat stops only at its separator, even past the line end.
    EXPECT_FLOAT_EQ(xyz[2], 3.0f);
    // The third number starts at 9 and the next blank is at 12, so the cursor has passed the line
    // feed at 10 and the "f" at 11. That is why it is set back to 11 before the next tag is looked
    // for.
    EXPECT_EQ(cur, b.at(12));

    cur = b.at(11);
    ASSERT_TRUE(AsciiReader_cls::SearchTagStr(&cur, "f", end, true));
    ++cur;
    EXPECT_TRUE(AsciiReader_cls::IsCharExist(cur, ' ', '/'));
    EXPECT_EQ(AsciiReader_cls::ReadInt(&cur, '/'), 1);
    EXPECT_EQ(*cur, '/');
}

TEST(InputStream, SplitsLines)
{
    InputStream_cls s(wxString("a\n\nb"));
    EXPECT_FALSE(s.Eof());
    EXPECT_EQ(s.GetLine(), "a");
    EXPECT_EQ(s.GetLine(), "");
    EXPECT_FALSE(s.Eof());
    EXPECT_EQ(s.GetLine(), "b");
    EXPECT_TRUE(s.Eof());
    // Reading past the end gives the same empty string as an empty line, so only Eof can tell the
    // two apart.
    EXPECT_EQ(s.GetLine(), "");

    s.SetString("a\n");
    EXPECT_EQ(s.GetLine(), "a");
    // A line end closes its line and does not open another: "a\n" is one line, not two.
    EXPECT_TRUE(s.Eof());

    // "\r\n" and a "\r" alone end a line as "\n" does.
    s.SetString(wxString::FromUTF8("\xC3\xA4 \r\nz\r"));
    EXPECT_EQ(s.GetLine(), wxString::FromUTF8("\xC3\xA4 "));
    EXPECT_EQ(s.GetLine(), "z");
    EXPECT_TRUE(s.Eof());
    s.SetString("a\rb\r\rc");
    for (const char* line : {"a", "b", "", "c"})
        EXPECT_EQ(s.GetLine(), line);
    EXPECT_TRUE(s.Eof());
}

TEST(wxStringEX, GetLineCutsLinesOff)
{
    // In "a\r\r\nb\r" the first "\r" ends "a" and the following "\r\n" counts as one end, which
    // gives one empty line and then "b". An empty text has no lines, while "\n" has one empty
    // line.
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\n\nb", {"a", "", "b"}},
        {"a\n", {"a"}},
        {"whole text", {"whole text"}},
        {"", {}},
        {"\n", {""}},
        {" x \r\n y", {" x ", " y"}},
        {"a\r\r\nb\r", {"a", "", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        wxStringEX s(wxString(c.text));
        std::vector<std::string> got;
        wxString line = "before";
        // Each call cuts the line and its end off the front of s, so the loop finishes with s
        // empty. The final call returns false and does not touch its argument.
        while (s.GetLine(line))
            got.push_back(line.ToStdString());
        EXPECT_EQ(got, c.lines) << c.text;
        EXPECT_TRUE(s.empty());
        if (c.lines.empty()) {
            EXPECT_EQ(line, "before"); // untouched
        }
    }
    EXPECT_EQ(wxStringEX::msstrENDL, "\n");
}

// Line ends from another system's editor become this program's own, in
// the buffer every text reader parses and in the text of the line readers.
TEST(AsciiReader, CrLfAndLoneCrBecomeLineFeeds)
{
    const struct {
        std::string text, kept;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\r\n\r\n", "a\n\n"},
        {"end\r", "end\n"},
        {"a\rb\n", "a\nb\n"},
        {"a\r\r\n", "a\n\n"},
        {"a\rb\rc", "a\nb\nc"},
        {"\n\r", "\n\n"},
        {"\r", "\n"},
        {"", ""},
        {"no line ends", "no line ends"},
    };
    for (const auto& c : cases) {
        // The added "!" stands where the terminator goes when nothing gets shorter. Finding a zero
        // at bytes[kept] proves that it was written, and also that the buffer must have one byte
        // more than the length passed in.
        std::string bytes = c.text + "!";
        const size_t kept = AsciiReader_cls::UnifyLineEnds(bytes.data(), c.text.size());
        EXPECT_EQ(std::string(bytes.data(), kept), c.kept) << c.text;
        EXPECT_EQ(bytes[kept], '\0');
        std::wstring wide(c.text.begin(), c.text.end());
        // The wide form changes the string itself, its length included, so no count is returned.
        AsciiReader_cls::UnifyLineEnds(wide);
        EXPECT_EQ(wide, std::wstring(c.kept.begin(), c.kept.end())) << c.text;
    }
    TempDir dir;
    for (const char* text : {"v 1 2 3\r\nf 1 2 3\r\n", "v 1 2 3\rf 1 2 3\r"}) {
        WriteFileBytes(dir.file("lines.obj"), text);
        AsciiReader_cls reader;
        char* buffer = reader.GetMemoryBufferFromFile(wxString::FromUTF8(dir.file("lines.obj")));
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(std::string(buffer), "v 1 2 3\nf 1 2 3\n");
        // The length is counted after the rewriting: the first text has 18 bytes on disk and loses
        // two carriage returns, while the second has 16 from the start.
        EXPECT_EQ(reader.mFileLength, 16);
        delete[] buffer;
    }
}
