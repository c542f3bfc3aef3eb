// Reading the program's text files (configuration, projects, key
// templates): the whole file at once, decoded as the writer encoded it, and
// offered line by line from memory.
#pragma once

#include <functional>
#include <sstream>
#include <string>

#include <wx/string.h>

// Fills the stream with the decoded text of the file; false when the file
// cannot be opened or read, with the system's reason when one is asked for.
bool OpenConfigureText(const wxString& path, std::wistringstream& stream, wxString* reason = nullptr);

class wxWindow;
// The same, telling the user "Read Configure Fails" with the file and the
// system's reason when it cannot be read.
bool OpenConfigureTextOrTell(const wxString& path, std::wistringstream& stream, wxWindow* parent);

// Offers every line of the text to the reader, a trailing "\r" (files
// edited elsewhere) removed; block readers take further lines from the
// same stream. A termination request stops it before the next line: the
// session's end does not wait for the rest of a long file.
void ForEachConfigureLine(std::wistream& stream, const std::function<void(const std::wstring&)>& reader);

// True when writing a project or configuration to the path loses nothing
// but such a text: no file there, an empty file, or a text whose first line
// is a key line ("Name=...") or a block marker ("-..."). A data file,
// picture or scene in that place answers false.
bool MayHoldConfigureText(const wxString& path);

// True when the text holds a key line ("Name=..."), as every project and
// configuration the program writes does: a text without one (an empty
// file, a picture, a stray end marker) is no project.
bool HoldsKeyLine(const std::wstring& text);
