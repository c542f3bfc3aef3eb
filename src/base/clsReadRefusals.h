// The lines of one file that its readers refused (a key line that does not
// read whole, a number that is none), collected while the file is read so
// that the user gets one box listing them, never one box per line.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <wx/string.h>

class ReadRefusals_cls {
public:
    // Longer than any line the program writes: such a line is no setting,
    // whatever its key, and is refused whole.
    static constexpr size_t kLongestLine = size_t(1) << 20;

    // Starts collecting for the text the stream reads (from its start);
    // lines are numbered from the stream's position when refused. Lines
    // longer than kLongestLine are listed here and emptied in the stream's
    // text, so that no reader takes them as a value.
    static void Begin(std::wistringstream& stream);
    // Records the line the stream read last. Outside Begin..End it records
    // nothing and returns false, so a caller can report by itself.
    static bool Refuse(const std::wstring& line);
    // The same for a line read earlier, the stream then standing at
    // `after` (a count line found to say more items than followed it).
    static bool Refuse(const std::wstring& line, std::wistream::pos_type after);
    // Lists the line as Refuse does, in place of what was listed for that
    // line before: a value judged again once the whole text was read (a
    // choice whose list is known only at the end) is listed once, with
    // the value it was held at in the end.
    static bool Restate(const std::wstring& line, std::wistream::pos_type after);
    // Where the stream being read stands (past the line read last), for a
    // later Refuse or Restate; -1 outside Begin..End.
    static std::wistream::pos_type Position();
    // Where a stream that read a line stands, for a later Refuse: -1 at
    // its end (asking a finished stream would mark it failed).
    static std::wistream::pos_type PositionOf(std::wistream& stream)
    {
        return stream.rdstate() == std::ios::goodbit ? stream.tellg() : std::wistream::pos_type(-1);
    }
    // Records what a line named that could not be had (a data file that is
    // gone), the stream then standing at `after`: listed apart from the
    // refused lines, as its setting does not keep a value. False outside
    // Begin..End.
    static bool Lose(const std::wstring& what, std::wistream::pos_type after);
    // "line N: text" for each refused line, in order; stops collecting.
    // `lost`, when given, takes the entries of Lose the same way.
    static std::vector<wxString> End(std::vector<wxString>* lost = nullptr);
    // One entry as End gives them, for a text read apart from a stream (a
    // paste, a material library): "line N: text", the text cut as a refused
    // line is, then why it was refused, whole.
    static wxString Entry(size_t lineNumber, const std::wstring& line, const std::wstring& why = std::wstring());
    // The box text for the entries: at most `shown` of them listed.
    static wxString Describe(const std::vector<wxString>& entries, size_t shown = 20);
    // The same for the entries of Lose.
    static wxString DescribeLost(const std::vector<wxString>& entries, size_t shown = 20);

    // The box text for the lines of a file read apart from a project (a
    // material library) that were left out while the rest of it was read:
    // `entries` are the first of them, of `total`.
    static wxString DescribeLeftOut(const wxString& file, const std::vector<wxString>& entries, size_t total);
};
