/*
 * Loads text files and picks lines, words and numbers out of character buffers. A file is read
 * whole into a NUL-terminated buffer in which every line end is "\n"; the search and read
 * functions then move a caller's cursor through such text. The cursor is the only state they
 * share: a successful read leaves it on the character that stopped it, not behind it. SearchChar
 * and GetStrUptoLineEnd set it to null when they run out of text, and the cursor functions accept
 * that null and do nothing, so a chain of calls needs no test in between. The two GetLine methods
 * instead cut lines off the front of a string.
 */
#include "base/clsAsciiReader.h"

#include <cstdio>
#include <cstring>
#include <new>

#include <sys/stat.h>

#include "base/clsCLocale.h"
#include "base/clsFilename.h"

namespace {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits accumulated as value * 10 + digit in 32 bits, wrapping.
inline uint32_t AccumulateDigits(const char*& p, uint32_t v)
{
    while (IsDigit(*p)) {
        v = v * 10u + static_cast<uint32_t>(*p - '0');
        ++p;
    }
    return v;
}

} // namespace

// Returns a new[] buffer that the caller must release with delete[], or null on failure.
// mFileLength changes only on success.
char* AsciiReader_cls::GetMemoryBufferFromFile(const wxString& path)
{
    // Only a regular file, found so without waiting: a mesh or material
    // library name may stand for a pipe.
    FILE* f = FilenameWX_cls::OpenForReading(path);
    if (!f)
        return nullptr;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || st.st_size < 0) {
        std::fclose(f);
        return nullptr;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    // One byte more than the file, for the terminating NUL; an empty file thus gives a valid empty
    // string.
    char* buffer = new (std::nothrow) char[size + 1];
    if (!buffer) {
        std::fclose(f);
        return nullptr;
    }
    const size_t got = std::fread(buffer, 1, size, f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        delete[] buffer;
        return nullptr;
    }
    // A file that shrank while being read gives what was there.
    buffer[got] = '\0';
    // The length after line ends are unified, not the size on disk: the four bytes "a\r\nb" give
    // 3.
    mFileLength = static_cast<int64_t>(UnifyLineEnds(buffer, got));
    return buffer;
}

namespace {

// Makes every "\r\n" pair and every "\r" alone in text[0..length) one
// "\n"; returns the new length.
template <class Char>
size_t UnifyLineEndsIn(Char* text, size_t length)
{
    // Works in place: the write position never passes the read position, so nothing unread is
    // overwritten. "a\r\nb\rc" shrinks from 6 characters to the 5 of "a\nb\nc".
    size_t to = 0;
    for (size_t from = 0; from < length; ++from) {
        if (text[from] == Char('\r')) {
            if (from + 1 < length && text[from + 1] == Char('\n'))
                ++from;
            text[to++] = Char('\n');
            continue;
        }
        text[to++] = text[from];
    }
    return to;
}

// Where the line that starts at `from` ends (at a "\r" or "\n", or the
// end), and where the next one starts.
void FindLineEnd(const wxString& text, size_t from, size_t& end, size_t& next)
{
    // For "ab\r\ncd" and from 0, end is 2 and next is 4. Without a line end both are the text's
    // size, so the last line uses up the whole rest.
    end = text.find_first_of(wxT("\r\n"), from);
    if (end == wxString::npos) {
        end = next = text.size();
        return;
    }
    next = end + 1;
    if (text[end] == wxT('\r') && next < text.size() && text[next] == wxT('\n'))
        ++next;
}

} // namespace

// The buffer needs room for length + 1 characters: when nothing shrinks, the NUL lands at
// text[length].
size_t AsciiReader_cls::UnifyLineEnds(char* text, size_t length)
{
    const size_t kept = UnifyLineEndsIn(text, length);
    text[kept] = '\0';
    return kept;
}

void AsciiReader_cls::UnifyLineEnds(std::wstring& text)
{
    text.resize(UnifyLineEndsIn(text.data(), text.size()));
}

void AsciiReader_cls::UnifyLineEnds(std::string& text)
{
    text.resize(UnifyLineEndsIn(text.data(), text.size()));
}

// Looks for c from the cursor up to and including end, so end must point at a readable character
// such as the terminating NUL. The cursor's own character counts as a match and leaves it in
// place.
bool AsciiReader_cls::SearchChar(char** cursor, char c, char* end)
{
    char* p = *cursor;
    if (!p)
        return false;
    if (*p == c)
        return true;
    if (p < end) {
        for (++p; p <= end; ++p) {
            if (*p == c) {
                *cursor = p;
                return true;
            }
        }
    }
    *cursor = nullptr;
    return false;
}

// Tests whether the word at the cursor, up to the next blank, is exactly tag. A word with no blank
// after it by end does not match. Unlike SearchChar, a failure leaves the cursor where it was, so
// several tags can be tried in turn.
bool AsciiReader_cls::SearchTagStr(char** cursor, const char* tag, char* end, bool advance)
{
    char* start = *cursor;
    if (!start)
        return false;
    char* blank = nullptr;
    if (*start == ' ') {
        blank = start;
    } else {
        if (!(start < end))
            return false;
        for (char* p = start + 1; p <= end; ++p) {
            if (*p == ' ') {
                blank = p;
                break;
            }
        }
        if (!blank)
            return false;
    }
    const size_t wordLen = static_cast<size_t>(blank - start);
    if (wordLen > 512)
        return false;
    // Lengths are compared first, so the tag "v" does not match the word "vt".
    if (std::strlen(tag) != wordLen || std::memcmp(start, tag, wordLen) != 0)
        return false;
    if (advance)
        *cursor = blank;
    return true;
}

// Copies the rest of the line into dest and leaves the cursor on the "\n"; the caller must step
// over it, or the next call gives an empty string. If no "\n" follows up to end, dest is left
// untouched and the cursor becomes null.
void AsciiReader_cls::GetStrUptoLineEnd(char** cursor, char* dest, size_t destCapacity, char* end)
{
    char* start = *cursor;
    if (!start)
        return;
    if (*start == '\n') {
        if (destCapacity > 0)
            dest[0] = '\0';
        return;
    }
    if (!(start < end)) {
        *cursor = nullptr;
        return;
    }
    for (char* p = start + 1; p <= end; ++p) {
        if (*p == '\n') {
            if (destCapacity > 0) {
                size_t n = static_cast<size_t>(p - start);
                // A long line is cut to fit with its NUL, yet the cursor still goes to the real
                // line end. Capacity 0 is excluded above because destCapacity - 1 would wrap.
                if (n > destCapacity - 1)
                    n = destCapacity - 1;
                std::memcpy(dest, start, n);
                dest[n] = '\0';
            }
            *cursor = p;
            return;
        }
    }
    *cursor = nullptr;
}

// stop is tested before c, so a c behind the first stop is not found, nor is a c equal to stop.
bool AsciiReader_cls::IsCharExist(const char* text, char stop, char c)
{
    for (const char* p = text; *p; ++p) {
        if (*p == stop)
            return false;
        if (*p == c)
            return true;
    }
    return false;
}

// With separator '/', "12/7" gives 12 and leaves the cursor on the '/'. A blank or line end stops
// it as well.
int AsciiReader_cls::ReadInt(char** cursor, char separator)
{
    char* p = *cursor;
    if (!p)
        return 0;
    const int value = fast_atoi(p);
    while (*p && *p != separator && *p != '\n' && *p != ' ')
        ++p;
    *cursor = p;
    return value;
}

// Only the separator or the terminating NUL stops the cursor here; unlike in ReadInt, blanks and
// line ends are passed over.
float AsciiReader_cls::ReadFloat(char** cursor, char separator)
{
    char* p = *cursor;
    if (!p)
        return 0.0f;
    const float value = static_cast<float>(CLocale_cls::Strtod(p));
    while (*p && *p != separator)
        ++p;
    *cursor = p;
    return value;
}

// True for exactly "1" or "on" before the separator; "On" or "10" is false. An empty field leaves
// the cursor on its separator.
bool AsciiReader_cls::ReadBool(char** cursor, char separator)
{
    char* start = *cursor;
    if (!start || *start == separator)
        return false;
    char* p = start;
    while (*p && *p != separator)
        ++p;
    *cursor = p;
    const size_t len = static_cast<size_t>(p - start);
    return (len == 1 && start[0] == '1') || (len == 2 && start[0] == 'o' && start[1] == 'n');
}

// Skips blanks, but not tabs, and one sign. Returns -1 for a minus and 0 otherwise, with rest on
// the first character after them.
int AsciiReader_cls::_space_sign(const char* text, const char** rest)
{
    while (*text == ' ')
        ++text;
    if (*text == '+') {
        *rest = text + 1;
        return 0;
    }
    if (*text == '-') {
        *rest = text + 1;
        return -1;
    }
    *rest = text;
    return 0;
}

// Stops at the first non-digit, and text without digits gives 0.
int AsciiReader_cls::fast_atoi(const char* text)
{
    const char* p = nullptr;
    const bool negative = _space_sign(text, &p) != 0;
    uint32_t v = AccumulateDigits(p, 0);
    // Negated while unsigned, where wrapping is defined; "-2147483648" thus comes out right
    // although its positive value does not fit an int32_t.
    if (negative)
        v = 0u - v;
    return static_cast<int32_t>(v);
}

// Gathers all digits into one integer v and counts the fraction in d: "-1.25" gives v = 125 and d
// = 100, hence -125 / 100. Exponents are not read.
float AsciiReader_cls::fast_atof32(const char* text)
{
    const char* p = nullptr;
    const bool negative = _space_sign(text, &p) != 0;
    uint32_t v = 0;
    if (*p != '.') {
        if (!IsDigit(*p))
            return 0.0f;
        v = AccumulateDigits(p, 0);
    }
    uint32_t d = 1;
    // A point without a digit behind it is ignored, so "3." is 3 / 1.
    if (*p == '.' && IsDigit(p[1])) {
        ++p;
        while (IsDigit(*p)) {
            v = v * 10u + static_cast<uint32_t>(*p - '0');
            d *= 10u;
            ++p;
        }
    }
    if (negative)
        v = 0u - v;
    if (d == 0) // more than 31 fraction digits
        d = 1;
    // The signed cast turns the wrapped value of a negative number back: 4294967171 becomes -125.
    return static_cast<float>(static_cast<int32_t>(v)) / static_cast<float>(static_cast<int32_t>(d));
}

// ---------------------------------------------------------------------------
wxString InputStream_cls::GetLine()
{
    // An exhausted text gives an empty line, just as a blank line does; the result alone does not
    // tell the end.
    size_t end = 0, next = 0;
    FindLineEnd(mstrText, 0, end, next);
    wxString line = mstrText.substr(0, end);
    mstrText.erase(0, next);
    return line;
}

// ---------------------------------------------------------------------------
const wxString wxStringEX::msstrENDL = "\n";

// False means the string is used up, so a blank line still returns true. "a\n" gives the single
// line "a", with no empty line after it.
bool wxStringEX::GetLine(wxString& line)
{
    if (empty())
        return false;
    // A line end written by another system's editor ends the line too.
    size_t end = 0, next = 0;
    FindLineEnd(*this, 0, end, next);
    // Copied out before the erase, which removes the line from the string together with its line
    // end.
    line = substr(0, end);
    erase(0, next);
    return true;
}
