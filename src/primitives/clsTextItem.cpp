/*
 * Splits a primitive's text into positioned and scaled blocks, and hands out their lines for
 * drawing or for scene text. ReadString cuts the text at line breaks and bars, lets ReadVector
 * fill the offset and scale, and collects lines without an offset until one closes the block. A
 * block keeps its lines joined by line breaks in mstrText, which GetLineCount and GetLine take
 * apart again on each call.
 */
#include "primitives/clsTextItem.h"

#include <cfloat>
#include <cmath>

#include "base/clsCLocale.h"
#include "base/clsPovSerialize.h"

TextItem::TextItem(const wxString& text) : mstrText(text) {}

namespace {

// The text without its last character (empty stays empty).
wxString WithoutLast(const wxString& text)
{
    return text.empty() ? text : text.Left(text.length() - 1);
}

} // namespace

int TextItem::ReadVector(const wxString& text, float* v)
{
    const std::wstring s = text.ToStdWstring();
    const wchar_t* p = s.c_str();
    int read = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            // At least one blank or comma between two numbers.
            const wchar_t* q = p;
            while (*q == L' ' || *q == L',')
                ++q;
            // Without a separator reading stops, so "1-2" gives one number, not two.
            if (q == p)
                break;
            p = q;
        }
        wchar_t* end = nullptr;
        const double d = CLocale_cls::Wcstod(p, &end);
        if (end == p)
            break;
        p = end;
        ++read;
        // The range is tested before the cast, since a double beyond float range has no defined
        // conversion. Such a number still counts as read: "1 1e50 3" returns 3 and leaves v[1]
        // alone.
        if (std::isfinite(d) && std::fabs(d) <= FLT_MAX)
            v[k] = static_cast<float>(d);
    }
    return read;
}

void TextItem::ReadString(const wxString& text, std::vector<TextItem>& items)
{
    wxString pending;
    size_t start = 0;
    const size_t length = text.length();
    // A line break at the very end opens no further line.
    while (start < length && items.size() < kMaxItems) {
        size_t stop = text.find('\n', start);
        if (stop == wxString::npos)
            stop = length;
        wxString line = text.substr(start, stop - start);
        start = stop + 1;

        wxString offset, scale;
        const size_t bar = line.find('|');
        if (bar != wxString::npos) {
            offset = line.substr(bar + 1);
            const size_t second = offset.find('|');
            if (second != wxString::npos) {
                scale = offset.substr(second + 1);
                offset = WithoutLast(offset.Left(second));
            }
            line = WithoutLast(line.Left(bar));
            line.Trim(true);
        }
        if (!pending.empty()) {
            line = pending + "\n" + line;
            pending.clear();
        }
        // A missing offset, even after a bar, keeps the block open. An empty first line leaves
        // pending empty, so it adds no line to the block.
        if (offset.empty()) {
            pending = line;
            continue;
        }
        TextItem item(line);
        // Components not given keep the defaults: offset "1 2" ends as (1, 2, 0), scale "2" as (2,
        // 1, 1).
        ReadVector(offset, item.mOffset);
        if (!scale.empty())
            ReadVector(scale, item.mScale);
        items.push_back(item);
    }
    if (!pending.empty() && items.size() < kMaxItems)
        items.push_back(TextItem(pending));
}

int TextItem::GetLineCount() const
{
    // Breaks are counted, so an empty text still has one line.
    return static_cast<int>(mstrText.Freq('\n')) + 1;
}

wxString TextItem::GetLine(int k) const
{
    size_t start = 0;
    for (int i = 0; i < k; ++i) {
        start = mstrText.find('\n', start);
        if (start == wxString::npos)
            return wxString();
        ++start;
    }
    size_t stop = mstrText.find('\n', start);
    wxString line = mstrText.substr(start, stop == wxString::npos ? wxString::npos : stop - start);
    line.Trim(true);
    return line;
}

wxString TextItem::GetPovStringBody(const wxString& line)
{
    wxString clean;
    clean.reserve(line.length());
    for (wxString::const_iterator it = line.begin(); it != line.end(); ++it) {
        const unsigned long code = (*it).GetValue();
        if (code == '\t')
            clean += ' ';
        else if (!(code < 0x20 || (code >= 0x7f && code <= 0x9f)))
            clean += *it;
    }
    // Escaping comes last, so the cleaning loop never sees the added backslashes.
    wxString escaped;
    PovSerialize_cls::EscapePovString(clean, &escaped);
    return escaped;
}
