// Fast text parsing.
//
// AsciiReader_cls reads a whole file into one byte buffer and parses it in
// place with a cursor (a char* into the buffer, passed by address so that the
// operations can move it). Where an operation takes an end pointer, it points
// at the last byte that may be examined (inclusive). A null cursor after an
// operation means that nothing was found. A blank is the space character
// only; tabs are ordinary characters.
//
// InputStream_cls and wxStringEX hand out a wide string line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

class AsciiReader_cls {
public:
    // The whole file in a new buffer of length + 1 bytes, the last one 0;
    // sets mFileLength. Null when the file cannot be read (mFileLength then
    // stays). The caller frees the buffer with delete[].
    char* GetMemoryBufferFromFile(const wxString& path);

    // Moves the cursor to the next c at or after it (up to end inclusive);
    // false with a null cursor when there is none.
    static bool SearchChar(char** cursor, char c, char* end);

    // Whether the word at the cursor (up to the next blank) is the tag. On a
    // match the cursor ends on the blank after the word when advance is set.
    static bool SearchTagStr(char** cursor, const char* tag, char* end, bool advance);

    // Copies the rest of the line (up to, not including, the next "\n") into
    // dest, cut to destCapacity - 1 bytes and always terminated; the cursor
    // ends on the "\n". Without a "\n" up to end the cursor becomes null and
    // dest is not touched.
    static void GetStrUptoLineEnd(char** cursor, char* dest, size_t destCapacity, char* end);
    template <size_t N>
    static void GetStrUptoLineEnd(char** cursor, char (&dest)[N], char* end)
    {
        GetStrUptoLineEnd(cursor, dest, N, end);
    }

    // True when c occurs in text before the first stop character (or the
    // terminating zero).
    static bool IsCharExist(const char* text, char stop, char c);

    // Read one value at the cursor and move the cursor to the end of the
    // token. ReadFloat always uses "." as the decimal separator.
    static int ReadInt(char** cursor, char separator);
    static float ReadFloat(char** cursor, char separator);
    static bool ReadBool(char** cursor, char separator);

    // Conversions without exponent and without locale; 32-bit arithmetic
    // that wraps on overflow.
    static int fast_atoi(const char* text);
    static float fast_atof32(const char* text);

    // Skips blanks; returns -1 after a "-" and 0 otherwise, with rest after
    // the sign (or at the first non-blank when there is none).
    static int _space_sign(const char* text, const char** rest);

    // Line ends as this program writes them: a "\r\n" pair and a "\r" alone
    // (files saved by other systems' editors) each become one "\n", in
    // place. Returns the new length; the byte after it is set to 0.
    static size_t UnifyLineEnds(char* text, size_t length);
    static void UnifyLineEnds(std::wstring& text);
    static void UnifyLineEnds(std::string& text);

    int64_t mFileLength = 0;
};

// Splits a wide string into lines.
class InputStream_cls {
public:
    InputStream_cls() = default;
    explicit InputStream_cls(const wxString& text) : mstrText(text) {}

    void SetString(const wxString& text) { mstrText = text; }
    // The text before the first line end ("\n", "\r\n" or "\r" alone; the
    // line end is dropped), or all the rest.
    wxString GetLine();
    bool Eof() const { return mstrText.empty(); }

    wxString mstrText;
};

// A string that hands out its own text line by line.
class wxStringEX : public wxString {
public:
    using wxString::wxString;
    wxStringEX() = default;
    wxStringEX(const wxString& text) : wxString(text) {}

    // Cuts the first line (without its line end: "\n", "\r\n" or "\r"
    // alone) off the string into line; false, line untouched, when the
    // string is empty.
    bool GetLine(wxString& line);

    static const wxString msstrENDL;
};
