// Block markers of the program's text files (configuration, projects):
// the lines that open and close a multi-line block.
//
// A marker counts only as a whole line (blanks and tabs around it and a
// "\r" after it, left by a hand edit or a file edited elsewhere, ignored),
// and a marker followed by a name or an index (such as
// "--GLCanvas" and its panel number) only at the start of a line. So a path
// or a memo that holds "--END" or "--Fog" can neither end nor open a block.
// Keys of settings are another matter: they are found anywhere in a line.
#pragma once

#include <functional>
#include <istream>
#include <string>

class BlockMarker_cls {
public:
    // The line is the marker itself.
    static bool IsLine(const std::wstring& line, const std::wstring& marker);
    // The line begins with the marker as a word of its own: the marker,
    // then nothing or a blank and more text (an end marker with a key after
    // it, whose key the block's reader has taken from the line).
    static bool OpensLine(const std::wstring& line, const std::wstring& marker);
    // The line starts with the marker (the rest is its name or index).
    static bool StartsLine(const std::wstring& line, const std::wstring& marker);
    // The line holds nothing but blanks, tabs and a "\r".
    static bool IsBlankLine(const std::wstring& line);
    // Reads the line a block holds at a fixed place (the one after its
    // header), passing over blank lines, which carry nothing, and hands it
    // to `take`. A line `take` does not own is left in the stream for the
    // reader it belongs to (the stream stands before it again) and false is
    // returned; so is false at the stream's end.
    static bool TakeFixedLine(std::wistream& stream, const std::function<bool(const std::wstring&)>& take);
    // Passes over the blank lines that stand next in the stream: the stream
    // then stands before the first line that holds text (or at its end).
    static void PassBlankLines(std::wistream& stream);
};
