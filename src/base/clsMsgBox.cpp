/*
 * Turns the program's message calls into requests to ModalSeam_cls. The overloads bring caption
 * and text to wxString, by UTF-8 decoding in the plain boxes and byte by byte in the printf-style
 * ones, and put them in the order message, caption. A few local helpers then choose the buttons
 * and read the answer. The fatal variants end the process afterwards and do not return to their
 * caller.
 */
#include "base/clsMsgBox.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <wx/defs.h>
#include <wx/translation.h>

#include "base/clsModalSeam.h"

namespace {
constexpr size_t kFormatBufferSize = 1024;

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

// Each byte becomes the character with the same code (no UTF-8 decoding).
wxString FromBytes(const char* text)
{
    // The unsigned pointer matters: where char is signed, byte 0xE9 would read as a negative
    // number, while here it gives character 0xE9.
    wxString out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        out += wxUniChar(static_cast<unsigned int>(*p));
    return out;
}

wxString FormatBytes(const char* format, va_list args)
{
    char buffer[kFormatBufferSize];
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    // A negative result is a formatting error, after which the buffer's content cannot be relied
    // on. Overlong text is no error: for 1500 bytes n is 1500, and the buffer holds the first 1023
    // and a terminator.
    if (n < 0)
        buffer[0] = '\0';
    return FromBytes(buffer);
}

int ShowOk(wxWindow* parent, const wxString& message, const wxString& caption)
{
    return ModalSeam_cls::ShowMessage(parent, message, caption, wxOK);
}

// A fatal box asked for where none can be shown would be put off past the
// end of the process: the text goes to standard error as well.
void ShowFatal(wxWindow* parent, const wxString& message, const wxString& caption)
{
    if (ModalSeam_cls::CurrentPlace() != ModalSeam_cls::kPlaceNone)
        std::fprintf(stderr, "%s: %s\n", caption.utf8_str().data(), message.utf8_str().data());
    else
        ShowOk(parent, message, caption);
}

// Only wxID_YES counts as consent. No, Cancel and the answer given when the box cannot be shown
// all yield false, so false must stay the harmless choice for callers.
bool ShowYesNo(wxWindow* parent, const wxString& message, const wxString& caption)
{
    return ModalSeam_cls::ShowMessage(parent, message, caption, wxYES_NO | wxICON_QUESTION) == wxID_YES;
}
} // namespace

void MsgBox(wxWindow* parent, const std::string& caption, const std::string& message)
{
    ShowOk(parent, FromUtf8(message), FromUtf8(caption));
}

void MsgBox(wxWindow* parent, const char* caption, const char* message)
{
    // The explicit std::string selects the other overload; passing the pointers on would call this
    // one again. Null is replaced first because std::string must not be built from it.
    MsgBox(parent, std::string(caption ? caption : ""), std::string(message ? message : ""));
}

void MsgBox(wxWindow* parent, const wxString& message, const wxString& caption)
{
    ShowOk(parent, message, caption);
}

void MsgBoxf(wxWindow*, const std::string& caption, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    wxString text = FormatBytes(format, args);
    va_end(args);
    ShowOk(nullptr, text, FromBytes(caption.c_str()));
}

void MsgBoxf(wxWindow*, const char* caption, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    wxString text = FormatBytes(format, args);
    va_end(args);
    ShowOk(nullptr, text, FromBytes(caption ? caption : ""));
}

void MsgBoxf(wxWindow*, const wxString& caption, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    wxString text = FormatBytes(format, args);
    va_end(args);
    ShowOk(nullptr, text, caption);
}

void MsgBoxExit(wxWindow* parent, const std::string& caption, const std::string& message)
{
    ShowFatal(parent, FromUtf8(message), FromUtf8(caption));
    // Runs atexit handlers and static destructors, but does not unwind the stack: destructors of
    // the callers' locals do not run.
    std::exit(kMsgBoxExitStatus);
}

void MsgBoxfExit(wxWindow*, const std::string& caption, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    wxString text = FormatBytes(format, args);
    va_end(args);
    ShowFatal(nullptr, text, FromBytes(caption.c_str()));
    std::exit(kMsgBoxExitStatus);
}

bool MsgBoxYesno(wxWindow* parent, const std::string& caption, const std::string& message)
{
    return ShowYesNo(parent, FromUtf8(message), FromUtf8(caption));
}

bool MsgBoxYesno(wxWindow* parent, const char* caption, const char* message)
{
    return MsgBoxYesno(parent, std::string(caption ? caption : ""), std::string(message ? message : ""));
}

bool MsgBoxYesno(wxWindow* parent, const wchar_t* caption, const wchar_t* message)
{
    return ShowYesNo(parent, message ? wxString(message) : wxString(), caption ? wxString(caption) : wxString());
}

bool MsgBoxfYesno(wxWindow*, const std::string& caption, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    wxString text = FormatBytes(format, args);
    va_end(args);
    return ShowYesNo(nullptr, text, FromBytes(caption.c_str()));
}

wxString CatalogText(const wxString& key, const wxString& text)
{
    const wxString& translated = wxGetTranslation(key);
    // wxGetTranslation hands back the key itself when it finds no translation, so equality means
    // none was found. A catalogue entry identical to its key therefore also yields `text`.
    return translated == key ? text : translated;
}
