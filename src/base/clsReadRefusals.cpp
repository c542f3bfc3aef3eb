#include "base/clsReadRefusals.h"

#include <algorithm>

#include "base/clsCLocale.h"

namespace {
// Reading runs on the GUI thread; one file is read at a time.
const std::wistringstream* gpStream = nullptr;
std::wstring gText;
std::vector<wxString> gEntries;
} // namespace

void ReadRefusals_cls::Begin(const std::wistringstream& stream)
{
    gpStream = &stream;
    gText = stream.str();
    gEntries.clear();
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
    const size_t upto = pos == std::wistream::pos_type(-1) ? gText.size()
                                                            : std::min(gText.size(), static_cast<size_t>(pos));
    size_t number = static_cast<size_t>(std::count(gText.begin(), gText.begin() + static_cast<std::ptrdiff_t>(upto), L'\n'));
    if (upto == gText.size() && (gText.empty() || gText.back() != L'\n'))
        ++number; // the last line has no line feed
    std::wstring shown = line.size() > 80 ? line.substr(0, 80) + L"..." : line;
    const wxString entry =
        CLocale_cls::FormatWX("line %llu: ", static_cast<unsigned long long>(number)) + wxString(shown);
    // A setting known to two readers of the same line is listed once.
    if (gEntries.empty() || gEntries.back() != entry)
        gEntries.push_back(entry);
    return true;
}

std::vector<wxString> ReadRefusals_cls::End()
{
    gpStream = nullptr;
    gText.clear();
    std::vector<wxString> entries;
    entries.swap(gEntries);
    return entries;
}

wxString ReadRefusals_cls::Describe(const std::vector<wxString>& entries, size_t shown)
{
    wxString text = wxString("These lines were refused; their settings keep the values they had:");
    for (size_t i = 0; i < entries.size() && i < shown; ++i)
        text += "\n" + entries[i];
    if (entries.size() > shown)
        text += CLocale_cls::FormatWX("\n... and %llu more", static_cast<unsigned long long>(entries.size() - shown));
    return text;
}
