// The About box: the version line, what the program runs on and the
// product's web page.
#pragma once

#include <wx/dialog.h>

class AboutBox_cls : public wxDialog {
public:
    AboutBox_cls(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& text);

    static const char* const kWebPage;

private:
    // Return closes the box as OK wherever the focus is; the link is
    // followed by a click only.
    void OnCharHook(wxKeyEvent& event);
};
