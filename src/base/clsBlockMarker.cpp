/*
 * Matches marker lines and steps through a wide stream with one line of lookahead. The matchers
 * share one notion of blank, and the two stream readers use it to pass over empty lines. Both note
 * the position before each read, so a line that is not theirs can be handed back by seeking.
 */
#include "base/clsBlockMarker.h"

#include <istream>
#include <string>

namespace {

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r';
}

// Where the line's text begins after the blanks a hand edit left before it.
size_t TextStart(const std::wstring& line)
{
    size_t at = 0;
    while (at < line.size() && (line[at] == L' ' || line[at] == L'\t'))
        ++at;
    return at;
}

} // namespace

bool BlockMarker_cls::IsLine(const std::wstring& line, const std::wstring& marker)
{
    const size_t from = TextStart(line);
    // A line shorter than the marker compares unequal, and from is at most the line's size, so
    // compare cannot throw.
    if (line.compare(from, marker.size(), marker) != 0)
        return false;
    for (size_t i = from + marker.size(); i < line.size(); ++i)
        if (!IsBlank(line[i]))
            return false;
    return true;
}

bool BlockMarker_cls::OpensLine(const std::wstring& line, const std::wstring& marker)
{
    const size_t from = TextStart(line);
    if (line.compare(from, marker.size(), marker) != 0)
        return false;
    const size_t after = from + marker.size();
    // With marker "--END", "--END 5" passes but "--ENDX" does not.
    return after == line.size() || IsBlank(line[after]);
}

bool BlockMarker_cls::StartsLine(const std::wstring& line, const std::wstring& marker)
{
    return line.compare(0, marker.size(), marker) == 0;
}

bool BlockMarker_cls::IsBlankLine(const std::wstring& line)
{
    for (wchar_t c : line)
        if (!IsBlank(c))
            return false;
    return true;
}

bool BlockMarker_cls::TakeFixedLine(std::wistream& stream, const std::function<bool(const std::wstring&)>& take)
{
    std::wstring line;
    for (;;) {
        // Asking a finished stream where it stands would mark it failed.
        const std::wistream::pos_type at =
            stream.rdstate() == std::ios::goodbit ? stream.tellg() : std::wistream::pos_type(-1);
        if (!std::getline(stream, line))
            return false;
        if (IsBlankLine(line))
            continue;
        if (take(line))
            return true;
        // The position is taken anew each round, so only the refused line is given back, not the
        // blank lines before it.
        if (at != std::wistream::pos_type(-1)) {
            stream.clear();
            stream.seekg(at);
        }
        return false;
    }
}

void BlockMarker_cls::PassBlankLines(std::wistream& stream)
{
    std::wstring line;
    while (stream.rdstate() == std::ios::goodbit) {
        const std::wistream::pos_type at = stream.tellg();
        if (at == std::wistream::pos_type(-1))
            return;
        if (std::getline(stream, line) && IsBlankLine(line))
            continue;
        // At the very end getline sets failbit, which would make seekg do nothing; clearing first
        // leaves the stream usable.
        stream.clear();
        stream.seekg(at);
        return;
    }
}
