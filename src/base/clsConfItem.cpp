#include "base/clsConfItem.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>

#include "base/clsCLocale.h"
#include "base/clsFatal.h"
#include "base/clsReadRefusals.h"

namespace {

// Lower 32 bits of a 64-bit conversion, so that 32- and 64-bit builds read
// the same numbers alike.
uint32_t ReadLow32(const std::wstring& text)
{
    const long long value = CLocale_cls::Wcstoll(text.c_str(), nullptr, 10);
    return static_cast<uint32_t>(static_cast<unsigned long long>(value));
}

// The elements actually used of a three-element array.
uint32_t UsedElements(uint32_t dimension)
{
    return std::min<uint32_t>(dimension, 3u);
}

// The kinds of number a value text holds.
enum class NumberKind { kInt, kUInt, kBool, kFloat, kDouble };

// Whether a number text reads whole as its kind: one number, nothing after
// it but blanks, and a value the kind holds (a boolean 0 or 1). A text that
// does not (letters after the digits, a fraction or hex for a whole number,
// a number past the type, nothing) is read as far as it goes, and its line
// is listed among the refused ones.
bool ReadsWhole(const std::wstring& text, NumberKind kind)
{
    const wchar_t* begin = text.c_str();
    wchar_t* end = nullptr;
    errno = 0;
    bool held = true;
    if (kind == NumberKind::kFloat || kind == NumberKind::kDouble) {
        // A finite decimal number, as the program writes them, that the
        // kind holds (an underflow to a tiny value or zero is the nearest
        // value there is).
        double v = 0.0;
        return CLocale_cls::ReadWholeFinite(begin, v) &&
               !(kind == NumberKind::kFloat && !std::isfinite(static_cast<float>(v)));
    } else {
        const long long v = CLocale_cls::Wcstoll(begin, &end, 10);
        if (errno == ERANGE)
            held = false;
        else if (kind == NumberKind::kInt)
            held = v >= INT32_MIN && v <= INT32_MAX;
        else if (kind == NumberKind::kUInt)
            held = v >= 0 && v <= static_cast<long long>(UINT32_MAX);
        else
            held = v == 0 || v == 1;
    }
    if (end == begin)
        return false;
    while (*end == L' ')
        ++end;
    return *end == L'\0' && held;
}

// Whether an array's value text holds exactly `count` fields, each whole.
bool ReadsWholeFields(const std::wstring& text, uint32_t count, NumberKind kind)
{
    std::wistringstream in(text);
    std::wstring field;
    uint32_t n = 0;
    while (in >> field) {
        if (++n > count || !ReadsWhole(field, kind))
            return false;
    }
    return n == count;
}

// Reads up to `dimension` whitespace-separated elements. Stops at the end of
// the text or at the first field that does not read as T; that element gets
// what the extraction produced and the later ones keep their values.
template <class T>
void ReadElements(const std::wstring& text, T* values, uint32_t dimension, const ConfItem_cls& item)
{
    std::wistringstream in(text);
    in.imbue(std::locale::classic());
    const uint32_t n = UsedElements(dimension);
    for (uint32_t i = 0; i < n; ++i) {
        in >> std::ws;
        if (in.eof())
            break;
        const bool negative = in.peek() == L'-';
        T value = values[i];
        in >> value;
        values[i] = item.InReadRange(value, values[i], negative);
        if (in.fail())
            break;
    }
}

// Whether a number text is negative (its first non-blank character a minus).
bool NegativeText(const std::wstring& text)
{
    const size_t at = text.find_first_not_of(L" \t");
    return at != std::wstring::npos && text[at] == L'-';
}

template <class T, class FormatFn>
wxString FormatElements(const T* values, uint32_t dimension, FormatFn format)
{
    wxString text = format(values[0]);
    const uint32_t n = UsedElements(dimension);
    for (uint32_t i = 1; i < n; ++i) {
        text += wxT(' ');
        text += format(values[i]);
    }
    return text;
}

wxString FormatInt(int32_t value) { return CLocale_cls::FormatWX("%d", value); }
wxString FormatUInt(uint32_t value) { return CLocale_cls::FormatWX("%u", value); }
wxString FormatFloat(float value) { return CLocale_cls::FormatWX("%f", static_cast<double>(value)); }
wxString FormatBool(bool value) { return CLocale_cls::FormatWX("%d", value ? 1 : 0); }

// Common part of the arrays' SetItem: key, element count, then the value is
// read through the item's own line reader.
void SetArrayItem(ConfItem_cls& item, ConfArray_cls& array, const wxString& key,
                  const wxString& text)
{
    item.mStrKey = key;
    if (text.empty())
        return;
    item.mStrValue = text;
    const uint32_t count = ConfArray_cls::CountDimension(text);
    BTH_ASSERT(count < 4, "dimension < 4");
    array.mDimension = count;
    item.ReadStrLine((key + text).ToStdWstring());
}

// A control character is nothing the program writes: the value is damaged
// (a NUL byte would end the number or the name early, and the rest would be
// written back by the next save). Such a line is listed and kept out.
// A number's line may still end in the "\r" of another system's line end
// where a reader hands it on as it stands: that ends the number, as a blank
// does, and damages nothing.
bool RefusedForControl(const std::wstring& line, const std::wstring& text, bool lineEndEnds = false)
{
    auto end = text.end();
    if (lineEndEnds)
        while (end != text.begin() && *(end - 1) == L'\r')
            --end;
    if (std::none_of(text.begin(), end, ConfItem_cls::IsUnwritable))
        return false;
    ReadRefusals_cls::Refuse(line + L" (a control character in the text)");
    return true;
}

// A line whose value left its range (or was no number) is listed among the
// file's refused lines with the value it was read as.
void ReportOutOfRange(ConfItem_cls& item, const std::wstring& line, bool outOfRange)
{
    if (outOfRange)
        ReadRefusals_cls::Refuse(line + L" (read as " + item.GetItemStr().ToStdWstring() + L")");
}

} // namespace

// ---------------------------------------------------------------------------
// Base

ConfItem_cls::ConfItem_cls() : mStrKey(wxT("NONE")), mStrValue(wxT("NONE")) {}

bool ConfItem_cls::FindValueText(const std::wstring& line, std::wstring& valueText) const
{
    const std::wstring key = mStrKey.ToStdWstring();
    const size_t pos = line.find(key);
    if (pos == std::wstring::npos)
        return false;
    valueText = UnescapeValue(line, pos + key.size());
    return true;
}

std::wstring ConfItem_cls::UnescapeValue(const std::wstring& text, size_t from)
{
    std::wstring value;
    value.reserve(text.size() - std::min(from, text.size()));
    for (size_t i = from; i < text.size();) {
        if (text[i] != L'\\') {
            value += text[i++];
            continue;
        }
        // Only a run of backslashes before an "n" is an escape: each pair
        // stands for one backslash, and one left over makes "\n" a line
        // feed. Every other backslash is itself, as files have always
        // held it (paths written by earlier versions).
        size_t run = i;
        while (run < text.size() && text[run] == L'\\')
            ++run;
        const size_t count = run - i;
        if (run < text.size() && text[run] == L'n') {
            value.append(count / 2, L'\\');
            value += count % 2 != 0 ? L'\n' : L'n';
            i = run + 1;
        } else {
            value.append(count, L'\\');
            i = run;
        }
    }
    return value;
}

wxString ConfItem_cls::EscapeValue(const wxString& value)
{
    const std::wstring text = value.ToStdWstring();
    std::wstring out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        const wchar_t c = text[i];
        if (c == L'\\') {
            size_t run = i;
            while (run < text.size() && text[run] == L'\\')
                ++run;
            // Before what is written next as an "n" or a line break the run
            // is doubled, so that it comes back as it was.
            size_t next = run;
            while (next < text.size() && text[next] != L'\r' && IsUnwritable(text[next]))
                ++next;
            const bool beforeN =
                next < text.size() && (text[next] == L'n' || text[next] == L'\n' || text[next] == L'\r');
            out.append((run - i) * (beforeN ? 2 : 1), L'\\');
            i = run;
            continue;
        }
        if (c == L'\r' || c == L'\n') {
            // A line break of any system is one line feed in the value.
            out += L"\\n";
            i += c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n' ? 2 : 1;
            continue;
        }
        // Other control characters (a NUL byte above all) cannot stand in
        // a line of text; the reader refuses a value holding them.
        if (IsUnwritable(c)) {
            ++i;
            continue;
        }
        out += c;
        ++i;
    }
    return wxString(out);
}

bool ConfItem_cls::IsUnwritable(wchar_t c) { return c < 0x20 && c != L'\t' && c != L'\n'; }

bool ConfItem_cls::ReadStrLineBase(const std::wstring& line)
{
    std::wstring text;
    if (!FindValueText(line, text))
        return false;
    mStrValue = text;
    return true;
}

bool ConfItem_cls::KeyOpensLine(const std::wstring& line) const
{
    const std::wstring key = mStrKey.ToStdWstring();
    if (key.empty())
        return false;
    size_t from = 0;
    while (from < line.size() && (line[from] == L' ' || line[from] == L'\t'))
        ++from;
    return line.compare(from, key.size(), key) == 0;
}

long long ConfItem_cls::ParseCount(const std::wstring& text)
{
    size_t i = text.find_first_not_of(L' ');
    if (i == std::wstring::npos)
        return -1;
    if (text[i] == L'+')
        ++i;
    long long count = 0;
    const size_t digits = i;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        count = count * 10 + (text[i] - L'0');
        if (count > 2147483647LL)
            return -1;
    }
    if (i == digits || text.find_first_not_of(L' ', i) != std::wstring::npos)
        return -1;
    return count;
}

bool ConfItem_cls::FindCount(const std::wstring& line, long long& count) const
{
    std::wstring text;
    if (!FindValueText(line, text))
        return false;
    count = ParseCount(text);
    return true;
}

void ConfItem_cls::ReplaceSeparator()
{
    mStrValue.Replace(wxT("\\"), wxT("/"));
    mStrValue.Replace(wxT(" "), wxT("\\ "));
}

uint32_t ConfArray_cls::CountDimension(const wxString& text)
{
    uint32_t count = 0;
    size_t pos = 0;
    do {
        pos = text.find(wxT(' '), pos + 1);
        ++count;
    } while (pos != wxString::npos);
    return count;
}

// ---------------------------------------------------------------------------
// String

ConfItemSTR_cls::ConfItemSTR_cls(const wxString& key, const wxString& text) { SetItem(key, text); }

void ConfItemSTR_cls::SetItem(const wxString& key, const wxString& text)
{
    mStrKey = key;
    if (!text.empty())
        mStrValue = text;
}

bool ConfItemSTR_cls::ReadStrLine(const std::wstring& line)
{
    std::wstring text;
    if (!FindValueText(line, text))
        return false;
    if (RefusedForControl(line, text))
        return true;
    mStrValue = text;
    return true;
}

wxString ConfItemSTR_cls::Serialize()
{
    if (mStrValue == wxT("!!SKIP!!"))
        return wxString();
    return mStrKey + EscapeValue(mStrValue) + wxT("\n");
}

wxString ConfItemSTR_cls::GetItemStr() { return mStrValue; }

// ---------------------------------------------------------------------------
// Scalars: the value text is kept as given, the typed value parsed from it.

#define BTH_CONF_SCALAR(CLS, KIND)                                         \
    CLS::CLS(const wxString& key, const wxString& text) { SetItem(key, text); } \
                                                                           \
    void CLS::SetItem(const wxString& key, const wxString& text)           \
    {                                                                      \
        mStrKey = key;                                                     \
        if (text.empty())                                                  \
            return;                                                        \
        mStrValue = text;                                                  \
        Parse(text.ToStdWstring());                                        \
    }                                                                      \
                                                                           \
    bool CLS::ReadStrLine(const std::wstring& line)                        \
    {                                                                      \
        std::wstring text;                                                 \
        if (!FindValueText(line, text))                                    \
            return false;                                                  \
        if (RefusedForControl(line, text, true))                           \
            return true;                                                   \
        mStrValue = text;                                                  \
        mbOutOfRange = false;                                              \
        Parse(text);                                                       \
        if (!ReadsWhole(text, KIND))                                       \
            mbOutOfRange = true;                                           \
        ReportOutOfRange(*this, line, mbOutOfRange);                       \
        return true;                                                       \
    }                                                                      \
                                                                           \
    wxString CLS::Serialize() { return mStrKey + GetItemStr() + wxT("\n"); }

BTH_CONF_SCALAR(ConfItemINT_cls, NumberKind::kInt)
BTH_CONF_SCALAR(ConfItemUINT_cls, NumberKind::kUInt)
BTH_CONF_SCALAR(ConfItemFLOAT_cls, NumberKind::kFloat)
BTH_CONF_SCALAR(ConfItemDOUBLE_cls, NumberKind::kDouble)
BTH_CONF_SCALAR(ConfItemBOOL_cls, NumberKind::kBool)
#undef BTH_CONF_SCALAR

void ConfItemINT_cls::Parse(const std::wstring& text)
{
    mValue = InReadRange(static_cast<int32_t>(ReadLow32(text)), mValue, NegativeText(text));
}
wxString ConfItemINT_cls::GetItemStr() { return FormatInt(mValue); }

void ConfItemUINT_cls::Parse(const std::wstring& text) { mValue = InReadRange(ReadLow32(text), mValue, NegativeText(text)); }
wxString ConfItemUINT_cls::GetItemStr() { return FormatUInt(mValue); }

void ConfItemFLOAT_cls::Parse(const std::wstring& text)
{
    mValue = InReadRange(static_cast<float>(CLocale_cls::Wcstod(text.c_str())), mValue, NegativeText(text));
}
wxString ConfItemFLOAT_cls::GetItemStr() { return FormatFloat(mValue); }

void ConfItemDOUBLE_cls::Parse(const std::wstring& text)
{
    mValue = InReadRange(CLocale_cls::Wcstod(text.c_str()), mValue, NegativeText(text));
}
wxString ConfItemDOUBLE_cls::GetItemStr() { return CLocale_cls::FormatWX("%g", mValue); }

void ConfItemBOOL_cls::Parse(const std::wstring& text) { mValue = ReadLow32(text) != 0; }
wxString ConfItemBOOL_cls::GetItemStr() { return FormatBool(mValue); }

// ---------------------------------------------------------------------------
// Arrays: up to three elements, mDimension of them in use.

#define BTH_CONF_ARRAY(CLS, FORMAT, KIND)                                  \
    CLS::CLS(const wxString& key, const wxString& text) { SetItem(key, text); } \
                                                                           \
    void CLS::SetItem(const wxString& key, const wxString& text)           \
    {                                                                      \
        SetArrayItem(*this, *this, key, text);                             \
    }                                                                      \
                                                                           \
    bool CLS::ReadStrLine(const std::wstring& line)                        \
    {                                                                      \
        std::wstring text;                                                 \
        if (!FindValueText(line, text))                                    \
            return false;                                                  \
        if (RefusedForControl(line, text, true))                           \
            return true;                                                   \
        mStrValue = text;                                                  \
        mbOutOfRange = false;                                              \
        ReadElements(text, mAValue, mDimension, *this);                    \
        if (!ReadsWholeFields(text, UsedElements(mDimension), KIND))       \
            mbOutOfRange = true;                                           \
        ReportOutOfRange(*this, line, mbOutOfRange);                       \
        return true;                                                       \
    }                                                                      \
                                                                           \
    wxString CLS::Serialize() { return mStrKey + GetItemStr() + wxT("\n"); } \
                                                                           \
    wxString CLS::GetItemStr() { return FormatElements(mAValue, mDimension, FORMAT); }

BTH_CONF_ARRAY(ConfItemINTARRAY_cls, FormatInt, NumberKind::kInt)
BTH_CONF_ARRAY(ConfItemUINTARRAY_cls, FormatUInt, NumberKind::kUInt)
BTH_CONF_ARRAY(ConfItemFLOATARRAY_cls, FormatFloat, NumberKind::kFloat)
BTH_CONF_ARRAY(ConfItemBOOLARRAY_cls, FormatBool, NumberKind::kBool)
#undef BTH_CONF_ARRAY
