#include "base/clsReadRefusals.h"

#include <algorithm>

#include "base/clsCLocale.h"

namespace {
// Reading runs on the GUI thread; one file is read at a time.
const std::wistringstream* gpStream = nullptr;
std::wstring gText;
std::vector<wxString> gEntries;
std::vector<wxString> gLost;

// "line N: " for the line that ends before `pos` (-1: the end of the text).
wxString LineLabel(std::wistream::pos_type pos)
{
    const size_t upto = pos == std::wistream::pos_type(-1) ? gText.size()
                                                            : std::min(gText.size(), static_cast<size_t>(pos));
    size_t number = static_cast<size_t>(std::count(gText.begin(), gText.begin() + static_cast<std::ptrdiff_t>(upto), L'\n'));
    if (upto == gText.size() && (gText.empty() || gText.back() != L'\n'))
        ++number; // the last line has no line feed
    return CLocale_cls::FormatWX("line %llu: ", static_cast<unsigned long long>(number));
}

// A long line is cut: the box lists many.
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

void ReadRefusals_cls::Begin(const std::wistringstream& stream)
{
    gpStream = &stream;
    gText = stream.str();
    gEntries.clear();
    gLost.clear();
}

bool ReadRefusals_cls::Refuse(const std::wstring& line)
{
    if (gpStream == nullptr)
        return false;
    // The stream stands just past the line it read last (or at the end).
    std::wistringstream& stream = const_cast<std::wistringstream&>(*gpStream);
    return Refuse(line, stream.rdstate() == std::ios::goodbit ? stream.tellg() : std::wistream::pos_type(-1));
}

bool ReadRefusals_cls::Refuse(const std::wstring& line, std::wistream::pos_type pos)
{
    if (gpStream == nullptr)
        return false;
    const wxString entry = LineLabel(pos) + Shown(line);
    // A setting known to two readers of the same line is listed once.
    if (gEntries.empty() || gEntries.back() != entry)
        gEntries.push_back(entry);
    return true;
}

bool ReadRefusals_cls::Lose(const std::wstring& what, std::wistream::pos_type after)
{
    if (gpStream == nullptr)
        return false;
    gLost.push_back(LineLabel(after) + wxString(what));
    return true;
}

std::vector<wxString> ReadRefusals_cls::End(std::vector<wxString>* lost)
{
    gpStream = nullptr;
    gText.clear();
    std::vector<wxString> entries;
    entries.swap(gEntries);
    if (lost != nullptr)
        lost->swap(gLost);
    gLost.clear();
    return entries;
}

wxString ReadRefusals_cls::Entry(size_t lineNumber, const std::wstring& line, const std::wstring& why)
{
    return CLocale_cls::FormatWX("line %llu: ", static_cast<unsigned long long>(lineNumber)) +
           wxString(Shown(line) + why);
}

wxString ReadRefusals_cls::Describe(const std::vector<wxString>& entries, size_t shown)
{
    return ListEntries("These lines were refused; their settings keep the values they had:", entries, shown);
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
