// The text forms of an animated parameter: the parameter block of project
// and configuration files, and the reduced form in which the time line
// copies and pastes selected keys.
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "animation/clsParameters.h"

#include <cmath>
#include <sstream>
#include "base/clsReadRefusals.h"
#include "base/clsAsciiReader.h"
#include "base/clsBlockMarker.h"
#include "base/clsCLocale.h"
#include "base/clsConfItem.h"
#include "base/clsMsgBox.h"
#include "base/clsUndoManager.h"

namespace {

const wchar_t* const kHeaderPrefix = L"Parameter_";
const wchar_t* const kDimensionKey = L"dimension ";

// Whether the line is a block's count line ("itemnum 5").
bool IsCountLine(const std::wstring& line) { return line.rfind(L"itemnum", 0) == 0; }

// The key count of a count line: the number after its first eight
// characters ("itemnum "); -1 when it does not read as a whole count.
long long ParseCount(const std::wstring& line)
{
    return ConfItem_cls::ParseCount(line.size() <= 8 ? std::wstring() : line.substr(8));
}

// Whether the count line of the block follows within a few lines, before
// the block's key lines, the next block or the end (the stream is left
// where it stood): the lines before it are then settings this program does
// not know (a newer version's, a blank line), which are passed over.
bool CountLineFollows(std::wistream& stream)
{
    const std::wistream::pos_type at = stream.tellg();
    std::wstring line;
    bool found = false;
    for (int i = 0; i < 64 && std::getline(stream, line); ++i) {
        if (IsCountLine(line)) {
            found = true;
            break;
        }
        if (KeyFrame_cls::IsKeyLine(line) || line.rfind(L"-", 0) == 0 || line.rfind(kHeaderPrefix, 0) == 0)
            break;
    }
    stream.clear();
    stream.seekg(at);
    return found;
}

// The dimension stated in a line holding the dimension key, or -1 when the
// line states none.
long long StatedDimension(const std::wstring& line)
{
    const size_t at = line.find(kDimensionKey);
    if (at == std::wstring::npos)
        return -1;
    const wchar_t* start = line.c_str() + at + wcslen(kDimensionKey);
    wchar_t* end = nullptr;
    const long long n = CLocale_cls::Wcstoll(start, &end);
    return end == start ? -1 : n;
}

void ReportDimension(const wxString& name, long long stated, unsigned int own)
{
    MsgBox(nullptr,
           wxString::Format(wxT("The key frames of \"%s\" have %lld values per key, but the parameter "
                                "has %u. They were not read."),
                            name, stated, own),
           wxString(wxT("Error")));
}

// The next line of the stream when it is a key line; blank lines before it
// carry nothing and are passed over. Any other line is left in the stream
// (with the blank lines before it) for the reader of the next block.
bool NextKeyLine(std::wistream& stream, std::wstring& line)
{
    const std::wistream::pos_type at = stream.tellg();
    BlockMarker_cls::PassBlankLines(stream);
    if (!std::getline(stream, line)) {
        stream.clear();
        stream.seekg(at);
        return false;
    }
    std::wstring bare = line;
    if (!bare.empty() && bare.back() == L'\r')
        bare.pop_back();
    if (KeyFrame_cls::IsKeyLine(bare))
        return true;
    stream.clear();
    stream.seekg(at);
    return false;
}

// Whether the next line of the stream is a key line (the stream is left
// where it stood).
bool KeyLineFollows(std::wistream& stream)
{
    const std::wistream::pos_type at = stream.tellg();
    if (at == std::wistream::pos_type(-1))
        return false;
    std::wstring line;
    const bool follows = NextKeyLine(stream, line);
    stream.clear();
    stream.seekg(at);
    return follows;
}

// A pasted key must be whole: its time, dimension and type, then values,
// D1 and D2 of every dimension, each a finite number (a project's key line
// may keep fields it does not state; a paste would put zeros in their place).
bool IsWholeKeyLine(const std::wstring& line, unsigned int dimension)
{
    std::wistringstream in(line);
    std::wstring field;
    size_t count = 0;
    while (in >> field) {
        if (count != 1 && count != 2) {
            wchar_t* end = nullptr;
            const double v = CLocale_cls::Wcstod(field.c_str(), &end);
            if (end == field.c_str() || end != field.c_str() + field.size() || !std::isfinite(v))
                return false;
        }
        ++count;
    }
    return count >= 3 + 3 * static_cast<size_t>(dimension);
}

// Whether the next line of the stream looks like a damaged key line: three
// fields or more, no key ("="), no block marker or count line (the stream
// is left where it stood).
bool DamagedKeyLineFollows(std::wistream& stream)
{
    const std::wistream::pos_type at = stream.tellg();
    std::wstring line;
    const bool got = static_cast<bool>(std::getline(stream, line));
    stream.clear();
    stream.seekg(at);
    if (!got || line.find(L'=') != std::wstring::npos || line.rfind(L"--", 0) == 0 || IsCountLine(line) ||
        line.rfind(kHeaderPrefix, 0) == 0)
        return false;
    std::wistringstream in(line);
    std::wstring field;
    int fields = 0;
    while (fields < 3 && in >> field)
        ++fields;
    return fields == 3;
}

void ReportShortBlock(const wxString& name, long long stated, long long read)
{
    MsgBox(nullptr,
           wxString::Format(wxT("The key frames of \"%s\" should have %lld keys, but only %lld key lines "
                                "follow. The keys after them were refused."),
                            name, stated, read),
           wxString(wxT("Warning")));
}

// A key line read into a key, and where the stream stood after it.
struct KeyLine {
    std::wstring line;
    std::wistream::pos_type end;
};

// Puts the keys read into ascending time order, as every evaluation and
// edit expects; keys of one time keep their order and the last one read
// stays (two keys at one time would make the curve jump there). Each key
// the order moved, and each one a later key of its time replaced, is
// listed with the file's refused lines.
void TakeInTimeOrder(std::vector<KeyFrame_cls>& keys, const std::vector<KeyLine>& lines)
{
    const size_t n = keys.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return keys[a].mTime < keys[b].mTime; });
    std::vector<bool> replaced(n, false);
    for (size_t k = 0; k + 1 < n; ++k)
        if (keys[order[k]].mTime == keys[order[k + 1]].mTime)
            replaced[order[k]] = true;
    bool changed = false;
    double latest = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double time = keys[i].mTime;
        std::wstring why;
        if (replaced[i])
            why = L" (replaced by a later key at the same time)";
        else if (i > 0 && time < latest)
            why = CLocale_cls::FormatWX(" (taken in time order: before the key at %g above it)", latest)
                      .ToStdWstring();
        if (i == 0 || time > latest)
            latest = time;
        if (why.empty())
            continue;
        changed = true;
        ReadRefusals_cls::Refuse(lines[i].line + why, lines[i].end);
    }
    if (!changed)
        return;
    std::vector<KeyFrame_cls> sorted;
    sorted.reserve(n);
    for (size_t i : order)
        if (!replaced[i])
            sorted.push_back(std::move(keys[i]));
    keys.swap(sorted);
}

void ReportHugeKeys(const wxString& name, long long refused)
{
    MsgBox(nullptr,
           CLocale_cls::FormatWX("%lld key lines of \"", refused) + name +
               CLocale_cls::FormatWX("\" hold a number larger than %g; each such number was read as 0.",
                                     KeyFrame_cls::kNumberLimit),
           wxString(wxT("Warning")));
}

} // namespace

wxString Parameters_cls::Serialize()
{
    wxString text = kHeaderPrefix + mStrName + wxT("\n");
    text += mCConfItemList.SerializeAll();
    text += CLocale_cls::FormatWX("itemnum %u\n", GetKeyNumber());
    for (const KeyFrame_cls& key : mVCKeyFrame)
        text += key.Serialize();
    return text;
}

bool Parameters_cls::OpensBlock(const std::wstring& line) const
{
    return BlockMarker_cls::IsLine(line, kHeaderPrefix + mStrName.ToStdWstring());
}

bool Parameters_cls::ReadOwnBlock(std::wistream& stream)
{
    return BlockMarker_cls::TakeFixedLine(stream, [&](const std::wstring& line) {
        if (!OpensBlock(line))
            return false;
        ReadStrLine(stream, line);
        return true;
    });
}

void Parameters_cls::ReadStrLine(std::wistream& stream, const std::wstring& line)
{
    if (!OpensBlock(line))
        return;

    // The settings as they were, so that a refused block changes nothing.
    const int dimension = mCDimension.mValue;
    const bool timeDepend = mCTimeDepend.mValue;
    const bool visible = mCVisible.mValue;
    const bool show = mCShow.mValue;
    const bool selectable = mCSelectable.mValue;

    // Setting lines up to the count line. A count that does not read, or a
    // 0 followed by key lines, is listed, and the keys are the key lines
    // that follow (-1); none following, the parameter keeps the keys it
    // had. The keys are the key lines that follow also when they follow the
    // settings directly.
    long long count = 0;
    bool countRefused = false;
    std::wstring next, countLine, dimensionLine;
    std::wistream::pos_type countEnd = -1, dimensionEnd = -1;
    for (;;) {
        const std::wistream::pos_type at = stream.tellg();
        if (!std::getline(stream, next))
            break;
        // Blank lines between the settings carry nothing.
        if (BlockMarker_cls::IsBlankLine(next))
            continue;
        if (mCConfItemList.ReadStrLineAll(next)) {
            if (next.find(kDimensionKey) != std::wstring::npos) {
                dimensionLine = next;
                dimensionEnd = stream.tellg();
            }
            continue;
        }
        if (IsCountLine(next)) {
            countLine = next;
            countEnd = stream.tellg();
            count = ParseCount(next);
            // A count of 0 with no key line after it is a parameter without
            // keys. Key lines after a count of 0 (a hand edit) or after one
            // that does not read are taken as the keys, and the count line
            // is listed.
            if (count == 0 && !KeyLineFollows(stream))
                break;
            if (count <= 0) {
                count = -1;
                countRefused = true;
                ReadRefusals_cls::Refuse(next + L" (count taken from the key lines that follow)");
            }
            break;
        }
        if (KeyFrame_cls::IsKeyLine(next)) {
            stream.clear();
            stream.seekg(at);
            count = -1;
            break;
        }
        if (CountLineFollows(stream)) {
            ReadRefusals_cls::Refuse(next);
            continue;
        }
        // No count line follows: the foreign line stands in its place, as
        // the number after its eighth character (none: no keys).
        count = next.size() <= 8 ? 0 : std::max(0LL, CLocale_cls::Wcstoll(next.c_str() + 8));
        break;
    }
    auto more = [&count](long long read) { return count < 0 || read < count; };

    if (mCDimension.mValue != static_cast<int>(mDimension)) {
        const long long stated = mCDimension.mValue;
        mCDimension.mValue = dimension;
        mCTimeDepend.mValue = timeDepend;
        mCVisible.mValue = visible;
        mCShow.mValue = show;
        mCSelectable.mValue = selectable;
        // Pass over the block's key lines; the keys stay as they were.
        for (long long i = 0; more(i) && NextKeyLine(stream, next); ++i) {
        }
        // Listed with the file's other refused lines where a file is read.
        const std::wstring why = CLocale_cls::FormatWX(" (the parameter has %u values per key: its key frames "
                                                       "were not read)",
                                                       mDimension)
                                     .ToStdWstring();
        if (dimensionLine.empty() || !ReadRefusals_cls::Refuse(dimensionLine + why, dimensionEnd))
            ReportDimension(mStrName, stated, mDimension);
        return;
    }

    // The keys as they were: a block whose every key line is refused keeps
    // them, as a refused setting keeps its value.
    std::vector<KeyFrame_cls> previous;
    previous.swap(mVCKeyFrame);
    std::vector<KeyLine> lines;
    bool refusedKey = false;
    long long huge = 0;
    // The count only says how many lines to try: the block ends where the
    // key lines end, and the line after them belongs to the next block.
    long long read = 0;
    for (; more(read); ++read) {
        // A blank line between key lines (a hand edit) carries nothing.
        BlockMarker_cls::PassBlankLines(stream);
        if (!NextKeyLine(stream, next)) {
            // A key line whose time, dimension or type does not read is
            // listed and passed over while the count says more follow.
            if (count < 0 || !DamagedKeyLineFollows(stream) || !std::getline(stream, next))
                break;
            ReadRefusals_cls::Refuse(next);
            refusedKey = true;
            continue;
        }
        KeyFrame_cls key(mDimension);
        bool typeHeld = false;
        if (!key.ReadStrLine(next, &typeHeld)) {
            ReadRefusals_cls::Refuse(next);
            refusedKey = true;
            continue;
        }
        // A number past the limit costs that number, not the key: it keeps
        // its default as a number that does not read does, and the line's
        // other values are read (a box's other ranges typed with it stay).
        // Either way the line is listed with what it was read as.
        if (key.DropHugeNumbers() > 0) {
            if (!ReadRefusals_cls::Refuse(next + CLocale_cls::FormatWX(" (a number larger than %g: read as ",
                                                                       KeyFrame_cls::kNumberLimit)
                                                     .ToStdWstring() +
                                          key.Serialize().Trim().ToStdWstring() + L")"))
                ++huge;
        } else if (typeHeld || !IsWholeKeyLine(next, mDimension)) {
            ReadRefusals_cls::Refuse(next + L" (read as " + key.Serialize().Trim().ToStdWstring() + L")");
        }
        mVCKeyFrame.push_back(std::move(key));
        lines.push_back({next, stream.tellg()});
    }
    if (mVCKeyFrame.empty() && (refusedKey || countRefused))
        mVCKeyFrame.swap(previous);
    else
        TakeInTimeOrder(mVCKeyFrame, lines);
    AdjustAutoControl();
    if (huge > 0)
        ReportHugeKeys(mStrName, huge);
    // A count past the key lines is listed with the file's refused lines;
    // outside a file's reading it gets its own box.
    if (more(read) && count >= 0 &&
        !ReadRefusals_cls::Refuse(countLine + CLocale_cls::FormatWX(" (%lld key lines follow)", read).ToStdWstring(),
                                  countEnd))
        ReportShortBlock(mStrName, count, read);
}

wxString Parameters_cls::SerializeSelectedKeys()
{
    const int selected = GetSelectedKeyNum();
    if (selected <= 0)
        return wxString();
    wxString text = kHeaderPrefix + mStrName + wxT("\n");
    text += CLocale_cls::FormatWX("dimension %u\n", mDimension);
    text += CLocale_cls::FormatWX("itemnum %d\n", selected);
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i) {
        const KeyFrame_cls& key = mVCKeyFrame[i];
        if (!key.mbSelected)
            continue;
        text += key.Serialize();
        if (mpCSlave == nullptr)
            continue;
        if (i < mpCSlave->mVCKeyFrame.size()) {
            text += mpCSlave->mVCKeyFrame[i].Serialize();
        } else {
            // The slave lacks a key of that index: its curve at the key's time
            // keeps the lines paired.
            KeyFrame_cls slaveKey(mpCSlave->GetDimension());
            mpCSlave->SetKeyToValueAt(&slaveKey, key.mTime);
            text += slaveKey.Serialize();
        }
    }
    return text;
}

namespace {

// Why a pasted key line cannot be taken as a key of `dimension` values (it
// is read into `key` when it can); empty when it can. A paste is checked as
// a file's key lines are: whole, finite, within the reader's limit.
std::wstring PastedKeyFault(const std::wstring& line, KeyFrame_cls& key, unsigned int dimension)
{
    if (!IsWholeKeyLine(line, dimension) || !key.ReadStrLine(line))
        return CLocale_cls::FormatWX(" (a key needs its time, dimension %u, type and %u finite numbers)", dimension,
                                     3 * dimension)
            .ToStdWstring();
    if (key.HoldsHugeNumber())
        return CLocale_cls::FormatWX(" (a number larger than %g)", KeyFrame_cls::kNumberLimit).ToStdWstring();
    return std::wstring();
}

} // namespace

void Parameters_cls::PasteKeyFrameFromText(const wxString& text)
{
    wxStringEX rest(text);
    wxString line;
    if (!rest.GetLine(line) || !line.Contains(kHeaderPrefix + mStrName))
        return;
    if (!rest.GetLine(line))
        return;
    const long long stated = StatedDimension(line.ToStdWstring());
    if (stated >= 0 && stated != static_cast<long long>(mDimension)) {
        ReportDimension(mStrName, stated, mDimension);
        return;
    }
    if (!rest.GetLine(line))
        return;
    // The refused lines, numbered in the pasted text (header, dimension
    // and count are its lines 1 to 3), listed as a file's are.
    size_t lineNumber = 3;
    std::vector<wxString> refused;
    auto refuse = [&refused](size_t number, const wxString& text, const std::wstring& why) {
        refused.push_back(ReadRefusals_cls::Entry(number, text.ToStdWstring(), why));
    };
    // A count line that is no plain count is read for the number after its
    // first eight characters, none giving 0, and listed: a paste never
    // takes more keys than its count line says.
    long long count = ParseCount(line.ToStdWstring());
    wxString countEntry;
    if (count < 0) {
        const std::wstring text = line.ToStdWstring();
        count = text.size() <= 8 ? 0 : CLocale_cls::Wcstoll(text.c_str() + 8);
        const std::wstring why = count < 1 ? L" (no count of 1 or more: no keys were pasted)"
                                           : CLocale_cls::FormatWX(" (read as %lld)", count).ToStdWstring();
        countEntry = ReadRefusals_cls::Entry(3, text, why);
    }
    if (count < 1) {
        if (!countEntry.empty())
            MsgBox(nullptr,
                   wxString::Format(wxT("The keys pasted on \"%s\" have no count: none were pasted."), mStrName) +
                       "\n" + ReadRefusals_cls::Describe({countEntry}),
                   wxString(wxT("Warning")));
        return;
    }
    GCUndoList.OpenBlock();
    bool haveBase = false;
    double base = 0.0;
    for (long long i = 0; (count < 0 || i < count) && rest.GetLine(line); ++i) {
        const size_t keyNumber = ++lineNumber;
        KeyFrame_cls key(mDimension);
        const std::wstring fault = PastedKeyFault(line.ToStdWstring(), key, mDimension);
        // With a slave, every key is a pair of lines at one time: the
        // second line is checked as the first, and a pair is taken or
        // refused whole.
        wxString slaveLine;
        const bool haveSlaveLine = mpCSlave != nullptr && rest.GetLine(slaveLine);
        const size_t slaveNumber = haveSlaveLine ? ++lineNumber : 0;
        if (!fault.empty()) {
            refuse(keyNumber, line, fault);
            if (haveSlaveLine)
                refuse(slaveNumber, slaveLine, L" (the first line of its pair was refused)");
            continue;
        }
        KeyFrame_cls slaveKey(mpCSlave != nullptr ? mpCSlave->GetDimension() : 0u);
        if (haveSlaveLine) {
            std::wstring slaveFault = PastedKeyFault(slaveLine.ToStdWstring(), slaveKey, mpCSlave->GetDimension());
            if (slaveFault.empty() && slaveKey.mTime != key.mTime)
                slaveFault = CLocale_cls::FormatWX(" (its time is not the time of the line before it, %g)", key.mTime)
                                 .ToStdWstring();
            if (!slaveFault.empty()) {
                refuse(keyNumber, line, L" (the second line of its pair was refused)");
                refuse(slaveNumber, slaveLine, slaveFault);
                continue;
            }
        }
        if (!haveBase) {
            base = key.mTime;
            haveBase = true;
        }
        const double shift = msCurrentDoubleIndex - base;
        key.mTime += shift;
        key.mbSelected = false;
        // Keys that would land outside the scene are dropped.
        if (key.mTime > 1.0 || key.mTime < 0.0)
            continue;
        if (haveSlaveLine) {
            // One time for both, the shifted one, whatever rounding the
            // shift gave.
            slaveKey.mTime = key.mTime;
            slaveKey.mbSelected = false;
            SetKey(key, slaveKey, 0.0);
        } else if (mpCSlave != nullptr) {
            // The text ended before the pair's second line: the slave
            // takes a key of its own curve there.
            SetKey(key, KeyFrame_cls(), 0.0);
        } else {
            SetKey(key, key, 0.0);
        }
    }
    GCUndoList.CloseBlock();
    AdjustAutoControl();
    if (refused.empty() && countEntry.empty())
        return;
    wxString message;
    if (!countEntry.empty())
        message = wxString::Format(wxT("The count line of the keys pasted on \"%s\" is no plain count."), mStrName);
    if (!refused.empty()) {
        if (!message.empty())
            message += "\n";
        message += wxString::Format(wxT("%llu pasted key lines of \"%s\" were refused: a key needs its time, "
                                        "dimension, type and %u finite numbers, none larger than %s."),
                                    static_cast<unsigned long long>(refused.size()), mStrName, 3 * mDimension,
                                    CLocale_cls::FormatWX("%g", KeyFrame_cls::kNumberLimit));
    }
    if (!countEntry.empty())
        refused.insert(refused.begin(), countEntry);
    MsgBox(nullptr, message + "\n" + ReadRefusals_cls::Describe(refused), wxString(wxT("Warning")));
}

void Parameters_cls::CopyKeyFrameToClipBoard()
{
    const wxString text = SerializeSelectedKeys();
    if (text.empty())
        return;
    wxClipboardLocker lock;
    if (!lock)
        return;
    wxTheClipboard->SetData(new wxTextDataObject(text));
}

void Parameters_cls::PasteKeyFrameFromClipBoard()
{
    wxString text;
    {
        wxClipboardLocker lock;
        if (!lock)
            return;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                text = data.GetText();
        }
    }
    PasteKeyFrameFromText(text);
}
