#include "base/clsReadRefusals.h"

#include <algorithm>
#include <iterator>

#include "base/clsCLocale.h"
#include "base/clsConfItem.h"

namespace {
// Reading runs on the GUI thread; one file is read at a time.
const std::wistringstream* gpStream = nullptr;
std::wstring gText;
// Where each "\n" of gText stands: a line's number is found by a binary
// search, so that a file of many refused lines is listed in linear time.
std::vector<size_t> gLineFeeds;
// Entries with the number of their line, so that lines refused before any
// reader saw them fall in place among the readers' own.
struct Listed {
    size_t line;
    wxString text;
};
std::vector<Listed> gEntries;
std::vector<Listed> gCut;
// Lines holding a control character, found before any reader saw them: the
// entry stands for a line no reader of it refused by itself.
std::vector<Listed> gControl;
std::vector<wxString> gLost;

// The number of the line that ends before `pos` (-1: the end of the text).
size_t LineNumber(std::wistream::pos_type pos)
{
    const size_t upto = pos == std::wistream::pos_type(-1) ? gText.size()
                                                            : std::min(gText.size(), static_cast<size_t>(pos));
    size_t number = static_cast<size_t>(std::lower_bound(gLineFeeds.begin(), gLineFeeds.end(), upto) -
                                        gLineFeeds.begin());
    if (upto == gText.size() && (gText.empty() || gText.back() != L'\n'))
        ++number; // the last line has no line feed
    return number;
}

wxString LineLabel(size_t number)
{
    return CLocale_cls::FormatWX("line %llu: ", static_cast<unsigned long long>(number));
}

// A refused line as the box shows it: its first 80 characters.
wxString Shown(const std::wstring& line)
{
    return wxString(line.size() > 80 ? line.substr(0, 80) + L"..." : line);
}

// Lists at most `shown` of the entries, which stand first of `total`.
wxString ListEntries(const wxString& head, const std::vector<wxString>& entries, size_t shown, size_t total)
{
    wxString text = head;
    size_t listed = 0;
    for (; listed < entries.size() && listed < shown; ++listed)
        text += "\n" + entries[listed];
    if (total > listed)
        text += CLocale_cls::FormatWX("\n... and %llu more", static_cast<unsigned long long>(total - listed));
    return text;
}

wxString ListEntries(const wxString& head, const std::vector<wxString>& entries, size_t shown)
{
    return ListEntries(head, entries, shown, entries.size());
}
} // namespace

void ReadRefusals_cls::Begin(std::wistringstream& stream)
{
    gpStream = &stream;
    gText = stream.str();
    gEntries.clear();
    gCut.clear();
    gControl.clear();
    gLost.clear();
    // Lines too long to be any setting are emptied; the others stay where
    // they are, so the lines keep their numbers.
    std::wstring kept;
    size_t from = 0, number = 1;
    while (from < gText.size()) {
        size_t end = gText.find(L'\n', from);
        if (end == std::wstring::npos)
            end = gText.size();
        if (end - from > kLongestLine) {
            if (gCut.empty())
                kept.assign(gText, 0, from);
            gCut.push_back({number, LineLabel(number) + Shown(gText.substr(from, 81)) +
                                        CLocale_cls::FormatWX(" (a line of %llu characters, longer than any "
                                                              "this program writes)",
                                                              static_cast<unsigned long long>(end - from))});
        } else if (!gCut.empty()) {
            kept.append(gText, from, end - from);
        }
        if (end < gText.size() && !gCut.empty())
            kept += L'\n';
        from = end + 1;
        ++number;
    }
    if (!gCut.empty()) {
        gText.swap(kept);
        stream.str(gText);
        stream.clear();
    }
    gLineFeeds.clear();
    for (size_t at = gText.find(L'\n'); at != std::wstring::npos; at = gText.find(L'\n', at + 1))
        gLineFeeds.push_back(at);
    // A control character is nothing the program writes (a NUL byte ends a
    // number or a name early, unseen). Each line holding one is listed once
    // here, whichever reader takes it and whether that reader takes it
    // from the line loop or from within its block; the line stays in the
    // stream as it is, so that blocks keep their shape and their readers
    // keep the value such a line would change. A "\r" before the line end
    // is another system's line end, no damage.
    for (size_t from = 0, number = 1; from < gText.size(); ++number) {
        size_t end = gText.find(L'\n', from);
        if (end == std::wstring::npos)
            end = gText.size();
        size_t last = end;
        while (last > from && gText[last - 1] == L'\r')
            --last;
        if (std::any_of(gText.begin() + static_cast<std::ptrdiff_t>(from),
                        gText.begin() + static_cast<std::ptrdiff_t>(last), ConfItem_cls::IsUnwritable))
            gControl.push_back({number, Entry(number, gText.substr(from, last - from),
                                               L" (a control character in the text)")});
        from = end + 1;
    }
}

bool ReadRefusals_cls::Refuse(const std::wstring& line)
{
    if (gpStream == nullptr)
        return false;
    // The stream stands just past the line it read last (or at the end).
    return Refuse(line, PositionOf(const_cast<std::wistringstream&>(*gpStream)));
}

bool ReadRefusals_cls::Refuse(const std::wstring& line, std::wistream::pos_type pos)
{
    if (gpStream == nullptr)
        return false;
    const size_t number = LineNumber(pos);
    const wxString entry = LineLabel(number) + Shown(line);
    // A setting known to two readers of the same line is listed once.
    if (gEntries.empty() || gEntries.back().text != entry)
        gEntries.push_back({number, entry});
    return true;
}

bool ReadRefusals_cls::Restate(const std::wstring& line, std::wistream::pos_type after)
{
    if (gpStream == nullptr)
        return false;
    const size_t number = LineNumber(after);
    gEntries.erase(std::remove_if(gEntries.begin(), gEntries.end(),
                                  [number](const Listed& entry) { return entry.line == number; }),
                   gEntries.end());
    gEntries.push_back({number, LineLabel(number) + Shown(line)});
    return true;
}

std::wistream::pos_type ReadRefusals_cls::Position()
{
    if (gpStream == nullptr)
        return std::wistream::pos_type(-1);
    return PositionOf(const_cast<std::wistringstream&>(*gpStream));
}

bool ReadRefusals_cls::Lose(const std::wstring& what, std::wistream::pos_type after)
{
    if (gpStream == nullptr)
        return false;
    gLost.push_back(LineLabel(LineNumber(after)) + wxString(what));
    return true;
}

std::vector<wxString> ReadRefusals_cls::End(std::vector<wxString>* lost)
{
    gpStream = nullptr;
    gText.clear();
    gLineFeeds.clear();
    // A line with a control character that its reader listed by itself
    // (with the value it keeps) is listed once, as that reader said.
    std::vector<size_t> listedLines;
    listedLines.reserve(gEntries.size());
    for (const Listed& entry : gEntries)
        listedLines.push_back(entry.line);
    std::sort(listedLines.begin(), listedLines.end());
    for (Listed& entry : gControl)
        if (!std::binary_search(listedLines.begin(), listedLines.end(), entry.line))
            gCut.push_back(std::move(entry));
    gControl.clear();
    std::stable_sort(gCut.begin(), gCut.end(), [](const Listed& a, const Listed& b) { return a.line < b.line; });
    // The readers' entries keep their order; the lines emptied before
    // them go in front of the first entry of a later line.
    std::vector<Listed> all;
    all.reserve(gEntries.size() + gCut.size());
    std::merge(gCut.begin(), gCut.end(), gEntries.begin(), gEntries.end(), std::back_inserter(all),
               [](const Listed& a, const Listed& b) { return a.line < b.line; });
    gEntries.clear();
    gCut.clear();
    std::vector<wxString> entries;
    entries.reserve(all.size());
    for (Listed& entry : all)
        entries.push_back(std::move(entry.text));
    if (lost != nullptr)
        lost->swap(gLost);
    gLost.clear();
    return entries;
}

wxString ReadRefusals_cls::Entry(size_t lineNumber, const std::wstring& line, const std::wstring& why)
{
    return LineLabel(lineNumber) + Shown(line) + wxString(why);
}

wxString ReadRefusals_cls::Describe(const std::vector<wxString>& entries, size_t shown)
{
    // A line past its range is listed with the value it was read as: its
    // setting did change, to that value.
    return ListEntries("These lines were refused; their settings keep the values they had, or take the value "
                       "named after \"read as\":",
                       entries, shown);
}

wxString ReadRefusals_cls::DescribeLost(const std::vector<wxString>& entries, size_t shown)
{
    return ListEntries("These data files could not be opened; what names them was left out:", entries, shown);
}

wxString ReadRefusals_cls::DescribeLeftOut(const wxString& file, const std::vector<wxString>& entries, size_t total)
{
    return ListEntries("These lines of \"" + file + "\" were left out; the rest of it was read:", entries,
                       entries.size(), total);
}
