// A one-line text field whose conversion reports only when asked to.
#pragma once

#include "widgets/clsTextCtrlEX.h"

class AtoSTextCtrl_cls : public TextCtrlEX_cls {
public:
    AtoSTextCtrl_cls(wxWindow* parent, wxWindowID id, const wxString& text,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Takes the first line; with notify set, tells the parent window when it
    // differs from the last one.
    void UpdateValueFromText(bool notify);
    // The base's conversion slot stays without effect.
    void UpdateValueFromText() override {}

    wxString mLastText;
};
