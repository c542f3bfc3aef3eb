// The text forms of an animated parameter: the parameter block of project
// and configuration files, and the reduced form in which the time line
// copies and pastes selected keys.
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
#include "base/clsMsgBox.h"
#include "base/clsUndoManager.h"

namespace {

const wchar_t* const kHeaderPrefix = L"Parameter_";
const wchar_t* const kDimensionKey = L"dimension ";

// The key count of a count line: the number from its ninth character on
// (the first eight, "itemnum ", are passed over); no number gives 0.
long long ParseCount(const std::wstring& line)
{
    if (line.size() <= 8)
        return 0;
    return CLocale_cls::Wcstoll(line.c_str() + 8);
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

// The next line of the stream when it is a key line. Any other line is left
// in the stream for the reader of the next block.
bool NextKeyLine(std::wistream& stream, std::wstring& line)
{
    const std::wistream::pos_type at = stream.tellg();
    if (!std::getline(stream, line))
        return false;
    std::wstring bare = line;
    if (!bare.empty() && bare.back() == L'\r')
        bare.pop_back();
    if (KeyFrame_cls::IsKeyLine(bare))
        return true;
    stream.clear();
    stream.seekg(at);
    return false;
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
            if (end == field.c_str() || *end != L'\0' || !std::isfinite(v))
                return false;
        }
        ++count;
    }
    return count >= 3 + 3 * static_cast<size_t>(dimension);
}

void ReportShortBlock(const wxString& name, long long stated, long long read)
{
    MsgBox(nullptr,
           wxString::Format(wxT("The key frames of \"%s\" should have %lld keys, but only %lld key lines "
                                "follow. The keys after them were refused."),
                            name, stated, read),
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

void Parameters_cls::ReadStrLine(std::wistream& stream, const std::wstring& line)
{
    if (!BlockMarker_cls::IsLine(line, kHeaderPrefix + mStrName.ToStdWstring()))
        return;

    // The settings as they were, so that a refused block changes nothing.
    const int dimension = mCDimension.mValue;
    const bool timeDepend = mCTimeDepend.mValue;
    const bool visible = mCVisible.mValue;
    const bool show = mCShow.mValue;
    const bool selectable = mCSelectable.mValue;

    // Setting lines up to the first line that no setting takes: the count.
    std::wstring countLine;
    bool haveCount = false;
    std::wstring next;
    while (std::getline(stream, next)) {
        if (!mCConfItemList.ReadStrLineAll(next)) {
            countLine = next;
            haveCount = true;
            break;
        }
    }
    const long long count = haveCount ? ParseCount(countLine) : 0;

    if (mCDimension.mValue != static_cast<int>(mDimension)) {
        const long long stated = mCDimension.mValue;
        mCDimension.mValue = dimension;
        mCTimeDepend.mValue = timeDepend;
        mCVisible.mValue = visible;
        mCShow.mValue = show;
        mCSelectable.mValue = selectable;
        // Pass over the block's key lines; the keys stay as they were.
        for (long long i = 0; i < count && NextKeyLine(stream, next); ++i) {
        }
        ReportDimension(mStrName, stated, mDimension);
        return;
    }

    mVCKeyFrame.clear();
    // The count only says how many lines to try: the block ends where the
    // key lines end, and the line after them belongs to the next block.
    long long read = 0;
    for (; read < count && NextKeyLine(stream, next); ++read) {
        KeyFrame_cls key(mDimension);
        if (key.ReadStrLine(next))
            mVCKeyFrame.push_back(std::move(key));
        else
            ReadRefusals_cls::Refuse(next);
    }
    AdjustAutoControl();
    if (read < count)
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
    const long long count = ParseCount(line.ToStdWstring());
    if (count < 1)
        return;

    GCUndoList.OpenBlock();
    bool haveBase = false;
    double base = 0.0;
    long long refused = 0;
    for (long long i = 0; i < count && rest.GetLine(line); ++i) {
        KeyFrame_cls key(mDimension);
        if (!IsWholeKeyLine(line.ToStdWstring(), mDimension) || !key.ReadStrLine(line.ToStdWstring())) {
            ++refused;
            if (mpCSlave != nullptr)
                rest.GetLine(line);
            continue;
        }
        if (!haveBase) {
            base = key.mTime;
            haveBase = true;
        }
        const double shift = msCurrentDoubleIndex - base;
        key.mTime += shift;
        key.mbSelected = false;
        // Keys that would land outside the scene are dropped.
        if (key.mTime > 1.0 || key.mTime < 0.0) {
            if (mpCSlave != nullptr)
                rest.GetLine(line);
            continue;
        }
        if (mpCSlave != nullptr) {
            KeyFrame_cls slaveKey(mpCSlave->GetDimension());
            if (rest.GetLine(line) && slaveKey.ReadStrLine(line.ToStdWstring())) {
                slaveKey.mTime += shift;
                slaveKey.mbSelected = false;
                SetKey(key, slaveKey, 0.0);
            } else {
                SetKey(key, KeyFrame_cls(), 0.0);
            }
        } else {
            SetKey(key, key, 0.0);
        }
    }
    GCUndoList.CloseBlock();
    AdjustAutoControl();
    if (refused > 0)
        MsgBox(nullptr,
               wxString::Format(wxT("%lld pasted key lines of \"%s\" were refused: a key needs its time, "
                                    "dimension, type and %u finite numbers."),
                                refused, mStrName, 3 * mDimension),
               wxString(wxT("Warning")));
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
