// A text field that holds a wxString (all its lines).
#pragma once

#include "widgets/clsTextCtrlEX.h"

class AtoWXSTextCtrl_cls : public TextCtrlEX_cls {
public:
    AtoWXSTextCtrl_cls(wxWindow* parent, wxWindowID id, const wxString& text,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = 0, const wxValidator& validator = wxDefaultValidator);

    // Tells the parent window when the text differs from what it last
    // reported (the first conversion of a non-empty field always does).
    void UpdateValueFromText() override;
    void NoteTextReported() override { mLastText = GetValue(); }
    // The text the form takes: the one last reported while a character
    // typed over a text Space took is not taken over yet.
    wxString GetValueText() const { return TypedOverTaken() ? mLastText : GetValue(); }

    wxString mLastText;
};
