// A path field: a text field with a ".." button beside it that opens a file
// chooser. A chosen path is reported to the parent window as a button click
// carrying the field's id.
#pragma once

#include <wx/panel.h>

#include "widgets/clsAtoWXSTextCtrl.h"
#include "widgets/clsWidgetEX.h"

class AtoWXSTextPathCtrl_cls : public wxPanel {
public:
    // The validator is not used.
    AtoWXSTextPathCtrl_cls(wxWindow* parent, wxWindowID id, const wxString& text,
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = 0,
                           const wxValidator& validator = wxDefaultValidator);

    void SetValue(const wxString& text) { mpCText->SetValue(text); }
    void UpdateValueFromText() { mpCText->UpdateValueFromText(); }
    // Runs the file chooser, starting at the field's file when it names a
    // readable one, otherwise at the default directory and file.
    void OnButton(wxCommandEvent& event);
    // The text field tells this panel, its parent, when its text is taken
    // over (Return, Tab, Space, focus loss); the form knows the panel's id,
    // not the field's, so the notice goes on to the form under the panel's.
    void OnTextCommit(wxKeyEvent& event);

    AtoWXSTextCtrl_cls* mpCText = nullptr;
    wxButtonEX* mpCButton = nullptr;
    // The caller's string, or null.
    const wxString* mpDefaultDir = nullptr;
    wxString mDefaultFile;
    wxString mWildcard;
    int mFileDialogStyle = 0;
};
