// Message boxes through which the program reports errors and asks yes/no
// questions. All of them go through ModalSeam_cls.
//
// Argument order differs between the overloads, as everywhere in the
// program: the std::string, const char* and wchar_t overloads take the
// caption first and the message second; the wxString overload of MsgBox
// takes the message first and the caption second.
//
// The formatted boxes take their format from the program's own code only
// (a string literal, checked by the compiler); texts from files or the user
// are passed as "%s" arguments.
#pragma once

#include <string>

#include <wx/string.h>

class wxWindow;

// OK box; texts are UTF-8.
void MsgBox(wxWindow* parent, const std::string& caption, const std::string& message);
void MsgBox(wxWindow* parent, const char* caption, const char* message);
// OK box with (message, caption).
void MsgBox(wxWindow* parent, const wxString& message, const wxString& caption);

// printf-style OK box. The text is cut to 1023 bytes, and each byte is shown
// as the character of the same code. The parent is not used.
void MsgBoxf(wxWindow* parent, const std::string& caption, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void MsgBoxf(wxWindow* parent, const char* caption, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void MsgBoxf(wxWindow* parent, const wxString& caption, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// As MsgBox / MsgBoxf, then the process ends with a non-zero status: these
// report internal errors the program cannot continue from.
[[noreturn]] void MsgBoxExit(wxWindow* parent, const std::string& caption, const std::string& message);
[[noreturn]] void MsgBoxfExit(wxWindow* parent, const std::string& caption, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Yes/No question with the question icon; true only when Yes was chosen.
bool MsgBoxYesno(wxWindow* parent, const std::string& caption, const std::string& message);
bool MsgBoxYesno(wxWindow* parent, const char* caption, const char* message);
// Null pointers stand for empty texts.
bool MsgBoxYesno(wxWindow* parent, const wchar_t* caption, const wchar_t* message);
bool MsgBoxfYesno(wxWindow* parent, const std::string& caption, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The text a catalogue key stands for, where the key names a text rather
// than being it (a plug-in's description, a tool tip): the catalogue's
// translation, or `text` where no catalogue translates the key. Without this
// a user with no catalogue read the key itself.
wxString CatalogText(const wxString& key, const wxString& text);

// The exit status of MsgBoxExit and MsgBoxfExit.
constexpr int kMsgBoxExitStatus = 1;
