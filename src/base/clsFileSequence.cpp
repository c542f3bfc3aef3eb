/*
 * Turns the name of a numbered file into a format with a start number, builds the names of the
 * sequence from it and counts how many can be opened. Set decides between a name that already
 * holds a %0Nd field, a name whose stem ends in digits, and a single file, marked by mDigitNum -1;
 * the other methods of the class branch on that state. The functions at the end are separate from
 * the class: they parse one printf-like number field, format a number by it without calling
 * printf, and expand it inside a file pattern.
 */
#include "base/clsFileSequence.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "base/clsMsgBox.h"

namespace {

// Widths of the fields that make element names: a digit run of any length
// that a file name can hold (255 characters) is a field.
constexpr int kMinFieldWidth = 1;
constexpr int kMaxFieldWidth = 255;
// Widths of the fields recognised in a given name.
constexpr int kMaxGivenFieldWidth = 5;
// Counting stops before the count could leave the int range.
constexpr int kMaxCountOffset = INT_MAX - 1000;

// The field "%0Nd" starting at i: its width N (1 .. kMaxFieldWidth, written
// without leading zeros) and its length in the text; width 0 when there is
// none.
int FieldWidthAt(const wxString& text, size_t i, size_t* length = nullptr)
{
    // The shortest field, such as "%04d", has four characters, so fewer remaining ones cannot hold
    // it. "%0d" has no width digit and is no field.
    if (i + 3 >= text.length() || text[i] != '%' || text[i + 1] != '0')
        return 0;
    size_t j = i + 2;
    if (text[j] < '1' || text[j] > '9')
        return 0;
    int width = 0;
    while (j < text.length() && text[j] >= '0' && text[j] <= '9') {
        width = width * 10 + static_cast<int>(text[j].GetValue() - '0');
        // Stopping as soon as the limit is passed also keeps a long digit run from overflowing
        // width.
        if (width > kMaxFieldWidth)
            return 0;
        ++j;
    }
    if (j >= text.length() || text[j] != 'd')
        return 0;
    if (length != nullptr)
        *length = j + 1 - i;
    return width;
}

// The doubled percent sign yields a literal one, so width 4 gives "%04d".
wxString FieldText(int width) { return wxString::Format("%%0%dd", width); }

// n zero-padded to at least width characters, its sign included, as
// printf's "%0*lld" gives it; wider numbers are never cut.
wxString PaddedNumber(long long n, int width)
{
    // The negation is done in unsigned arithmetic, where even the lowest long long has a defined
    // magnitude.
    const unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llu", magnitude);
    const wxString digits(buf);
    const int sign = n < 0 ? 1 : 0;
    // The sign takes up one place of the width: -5 at width 4 gets two zeros and becomes "-005".
    const int pad = std::max(0, width - sign - static_cast<int>(digits.length()));
    return (sign ? wxString("-") : wxString()) + wxString(static_cast<size_t>(pad), '0') + digits;
}

struct Field {
    size_t pos;
    size_t length;
    int width;
};

std::vector<Field> FindFields(const wxString& format)
{
    std::vector<Field> fields;
    for (size_t i = 0; i < format.length(); ++i) {
        size_t length = 0;
        const int w = FieldWidthAt(format, i, &length);
        if (w) {
            fields.push_back({i, length, w});
            // Moves to the field's last character; the loop's own increment then steps past it.
            i += length - 1;
        }
    }
    return fields;
}

// Path without extension and extension of a name; a "." that lies in a
// directory name is no extension of the file.
void SplitName(const wxString& name, wxString& noExt, wxString& ext)
{
    SplitPathWX_cls split(name);
    if (split.mstrExt.Find('/') != wxNOT_FOUND) {
        noExt = name;
        ext.clear();
    } else {
        noExt = split.mstrPathNoExt;
        ext = split.mstrExt;
    }
}

// The value of a run of decimal digits, false when it passes INT_MAX.
bool DigitRunValue(const wxString& digits, int& value)
{
    long long v = 0;
    for (wxString::const_iterator it = digits.begin(); it != digits.end(); ++it) {
        // The check runs after each digit, so v never exceeds ten times INT_MAX plus 9 and cannot
        // overflow. Leading zeros do not count against the limit.
        v = v * 10 + static_cast<long long>((*it).GetValue() - '0');
        if (v > INT_MAX)
            return false;
    }
    value = static_cast<int>(v);
    return true;
}

} // namespace

FileSequenceWX_cls::FileSequenceWX_cls(const wchar_t* name)
{
    Set(wxString(name ? name : L""));
}

FileSequenceWX_cls::FileSequenceWX_cls(const wxString& name) { Set(name); }

int FileSequenceWX_cls::SequenceFormatPos()
{
    // A match also sets mDigitNum and makes the sequence start at 0, as a format carries no number
    // of its own. Without a match both members stay untouched and Set goes on to look for digits.
    for (int n = kMinFieldWidth; n <= kMaxGivenFieldWidth; ++n) {
        const size_t pos = mstrPath.find(FieldText(n));
        if (pos != wxString::npos) {
            mDigitNum = n;
            mStartNumber = 0;
            return static_cast<int>(pos);
        }
    }
    return -1;
}

void FileSequenceWX_cls::Set(const wxString& name)
{
    mstrPath = name;
    mstrRefusal.clear();
    wxString noExt;
    SplitName(name, noExt, mstrExt);

    const int pos = SequenceFormatPos();
    if (pos >= 0) {
        mstrFormat = name;
        mstrPrefix = name.substr(0, static_cast<size_t>(pos) + 1);
        return;
    }

    // Counts the digits at the end of the stem. For the stem "img0012" k becomes 4, the start
    // number 12, the prefix "img" and the field "%04d", so leading zeros survive in the width.
    size_t k = 0;
    while (k < noExt.length()) {
        const wxUniChar c = noExt[noExt.length() - 1 - k];
        if (c < '0' || c > '9')
            break;
        ++k;
    }
    mStartNumber = 0;
    int value = 0;
    // The limit on k matches the widest field FieldWidthAt accepts; a wider one would be written
    // into mstrFormat but not found again by FindFields.
    const bool counted = k > 0 && k <= static_cast<size_t>(kMaxFieldWidth) &&
                         DigitRunValue(noExt.substr(noExt.length() - k), value);
    if (!counted) {
        mDigitNum = -1;
        mstrPrefix = noExt;
        mstrFormat = name;
        // Taken as a single file, such a name would open one frame of a
        // series the user chose by its first file.
        if (k > 0)
            mstrRefusal = wxString::Format("The number in this file name is larger than the frame counter holds "
                                           "(%d):\n",
                                           INT_MAX) +
                          name;
        return;
    }
    mstrPrefix = noExt.substr(0, noExt.length() - k);
    mStartNumber = value;
    mDigitNum = static_cast<int>(k);
    mstrFormat = mstrPrefix + FieldText(mDigitNum) + mstrExt;
}

int FileSequenceWX_cls::CountNumericalExpression(const wxString& format, std::vector<int>& widths)
{
    const std::vector<Field> fields = FindFields(format);
    // Widths are appended, so whatever the caller's vector already holds stays in front of them.
    for (const Field& f : fields)
        widths.push_back(f.width);
    return static_cast<int>(fields.size());
}

wxString FileSequenceWX_cls::GetModifiedWXStr(int offset, int eye, bool fillSecond) const
{
    if (mDigitNum == -1)
        return mstrFormat;

    // Widened before adding, because a start number near INT_MAX plus an offset would overflow an
    // int.
    const long long n = static_cast<long long>(mStartNumber) + offset;
    const wxString tag = eye == 1 ? "L" : eye == 2 ? "R" : "";
    const std::vector<Field> fields = FindFields(mstrFormat);

    wxString out;
    size_t from = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        // Copies the text between fields unchanged. With the format "a%04d_%02d.png", start 0,
        // offset 10 and eye 1 the result is "aL0010_%02d.png"; with fillSecond set and
        // mSecondNumber 2 it is "aL0010_02.png".
        out += mstrFormat.substr(from, f.pos - from);
        if (i == 0)
            out += tag + PaddedNumber(n, f.width);
        else if (i == 1 && fillSecond)
            out += PaddedNumber(mSecondNumber, f.width);
        else
            out += FieldText(f.width); // stays a field
        from = f.pos + f.length;
    }
    out += mstrFormat.substr(from);
    return out;
}

void FileSequenceWX_cls::CalcMaxOffset()
{
    // A refused name also has mDigitNum -1, so this test must come before the single file case,
    // which would report one file.
    if (!mstrRefusal.empty()) {
        mFileNum = 0;
        MsgBox(nullptr, mstrRefusal, wxString("Error"));
        return;
    }
    if (mDigitNum == -1) {
        mFileNum = 1;
        return;
    }
    // Stays 0 if the first file cannot be opened.
    mFileNum = 0;
    const wxString first = GetModifiedWXStr(0, 0, true);
    wxString reason;
    if (!CanOpenForReading(first, &reason)) {
        MsgBox(nullptr, "FileSequence_cls::CalcMaxOffset\n" + first + "\nFile open fails\n" + reason,
               wxString::FromUTF8("\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB\xE3\x81\x8C"
                                  "\xE8\xAA\xAD\xE3\x82\x81\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93"));
        return;
    }
    // Probe in steps of 100, 10 and 1 for the last file.
    int base = 0;
    // With offsets 0 to 234 present, base goes to 200, 300 fails, steps of 10 reach 230, and steps
    // of 1 reach 234, which gives 235 files. Only the probed names are opened, so the count relies
    // on numbering without gaps.
    int step = 100;
    for (;;) {
        // Checked before adding, so that base + step stays within int and the loop ends even if
        // every probe succeeds.
        if (base > kMaxCountOffset - step)
            break;
        if (CanOpenForReading(GetModifiedWXStr(base + step, 0, true))) {
            base += step;
        } else if (step == 1) {
            break;
        } else {
            step /= 10;
        }
    }
    mFileNum = base + 1;
}

void FileSequenceWX_cls::AppendDefaultSequenceTag()
{
    if (mDigitNum != -1)
        return;
    // Going through Set again makes the new field known: mDigitNum becomes 4, the start number 0,
    // and an earlier refusal is cleared.
    Set(mstrPrefix + "%04d" + mstrExt);
}

wxString FileSequenceWX_cls::GetInfoStr() const
{
    if (mDigitNum == -1)
        return mstrFormat;
    // long long keeps the sum from overflowing when the start number is near INT_MAX.
    const long long first = mStartNumber;
    const long long end = first + mFileNum;
    return mstrFormat + wxString::Format(" (%lld-%lld)", first, end);
}

wxString FileSequenceWX_cls::GetChannelStr() const
{
    switch (mChannel) {
    case 0:
        return "Red";
    case 1:
        return "Green";
    case 2:
        return "Blue";
    case 3:
        return "Alpha (not implemented)";
    default:
        return wxString();
    }
}

// Reads flags, width, an optional precision and a conversion letter, in that order. mLength is set
// only when the letter is reached, and ExpandFilePattern takes a length of 0 to mean that no field
// starts here. The caller must pass an i inside the text.
PovNumberField_cls PovPatternFieldAt(const wxString& text, size_t i)
{
    PovNumberField_cls field;
    if (text[i] != '%')
        return field;
    size_t j = i + 1;
    for (; j < text.length() && (text[j] == '0' || text[j] == '+'); ++j)
        (text[j] == '0' ? field.mbZero : field.mbPlus) = true;
    // Without digits the value is 0 and the read still succeeds, so "%d" has width 0 and "%.d"
    // precision 0. A value above 16 makes the whole field invalid, which also bounds the padding
    // in Format.
    auto number = [&](int& value) {
        value = 0;
        while (j < text.length() && text[j] >= '0' && text[j] <= '9') {
            value = value * 10 + static_cast<int>(text[j].GetValue() - '0');
            if (value > 16)
                return false;
            ++j;
        }
        return true;
    };
    if (!number(field.mWidth))
        return field;
    if (j < text.length() && text[j] == '.') {
        ++j;
        if (!number(field.mPrecision))
            return field;
    }
    if (j < text.length() && wxString("diuxXo").Find(text[j]) != wxNOT_FOUND) {
        field.mConversion = static_cast<char>(text[j].GetValue());
        field.mLength = j + 1 - i;
    }
    return field;
}

// Rebuilds the field in a fixed flag order, so "%0+5d" comes back as "%+05d". Width 0 and a
// negative precision stand for "not given" and are left out.
wxString PovNumberField_cls::GetFormat() const
{
    wxString format = "%";
    if (mbPlus)
        format += "+";
    if (mbZero)
        format += "0";
    if (mWidth > 0)
        format << mWidth;
    if (mPrecision >= 0)
        format << "." << mPrecision;
    return format + wxUniChar(mConversion);
}

wxString PovNumberField_cls::Format(int number) const
{
    // Signed for d and i; u, x, X and o read the number's bits unsigned
    // and take no sign.
    const bool isSigned = mConversion == 'd' || mConversion == 'i';
    unsigned int magnitude = static_cast<unsigned int>(number);
    wxString sign;
    if (isSigned && number < 0) {
        sign = "-";
        // Unsigned negation is defined for INT_MIN too, where negating the int would overflow.
        magnitude = 0u - magnitude;
    } else if (isSigned && mbPlus) {
        sign = "+";
    }
    const unsigned int base = mConversion == 'o' ? 8u : (mConversion == 'x' || mConversion == 'X') ? 16u : 10u;
    const char* digitsOf = mConversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    wxString digits;
    // Digits come out lowest first, hence the prepending. Zero produces none here and is dealt
    // with next.
    for (unsigned int v = magnitude; v != 0; v /= base)
        digits.Prepend(wxUniChar(digitsOf[v % base]));
    // A zero is written as "0", except with a precision of 0.
    if (magnitude == 0 && mPrecision != 0)
        digits = "0";
    if (mPrecision > static_cast<int>(digits.length()))
        digits.Prepend(wxString(mPrecision - static_cast<int>(digits.length()), '0'));
    // Zeros go between sign and digits, blanks before the sign: -42 in "%05d" becomes "-0042",
    // while 42 in "%+6.3d" gets the digits "042" and then two blanks in front of "+042".
    const int used = static_cast<int>(sign.length() + digits.length());
    if (mWidth > used) {
        // A precision turns the "0" flag off.
        if (mbZero && mPrecision < 0)
            digits.Prepend(wxString(mWidth - used, '0'));
        else
            sign.Prepend(wxString(mWidth - used, ' '));
    }
    return sign + digits;
}

bool PovNumberField_cls::PadsWithBlanks() const
{
    if (mbZero && mPrecision < 0)
        return false;
    // The shortest number the field writes: its precision's digits (one
    // at least), with its sign.
    const bool isSigned = mConversion == 'd' || mConversion == 'i';
    // A missing precision is negative, so the maximum makes it one digit. "%4d" can pad, as 4
    // exceeds 1, but "%+4.3d" cannot, as three digits and the sign already fill the width.
    const int shortest = std::max(mPrecision, 1) + (isSigned && mbPlus ? 1 : 0);
    return mWidth > shortest;
}

// Only the first number field is filled; later ones are copied as text. "f%03d_%d%%" with 7 gives
// "f007_%d%".
wxString ExpandFilePattern(const wxString& pattern, int number)
{
    wxString out;
    bool filled = false;
    for (size_t i = 0; i < pattern.length(); ++i) {
        // Tested before the field parser so that the second percent sign of a pair cannot start a
        // field: "%%d" yields "%d" as text.
        if (pattern[i] == '%' && i + 1 < pattern.length() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        const PovNumberField_cls field = filled ? PovNumberField_cls() : PovPatternFieldAt(pattern, i);
        if (field.mLength == 0) {
            out += pattern[i];
            continue;
        }
        out += field.Format(number);
        filled = true;
        i += field.mLength - 1;
    }
    return out;
}
