// A spin control for an int; every commit is reported to the parent window.
#pragma once

#include "widgets/clsSpinCtrlEX.h"

class AtoiSpinCtrl_cls : public SpinCtrlEX_cls {
public:
    AtoiSpinCtrl_cls(wxWindow* parent, wxWindowID id, int value,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Stores the range and sets the control's own.
    void SetRange(int minVal, int maxVal);
    void SetValueInt(int value);
    // On a commit, tells the parent window, whatever the value.
    void UpdateValueFromText(bool committed) override;
    // The control shows the value the program last put there, untouched
    // by the user. (A value past the range shows as its nearer end; the
    // form does not take that end for the value.)
    bool ShowsProgramValue() const { return mbProgramValue && GetTextValue() == mShownText; }

    int mMin = 0;
    int mMax = 0;

private:
    // Made with the program's value; false once the user commits a text.
    bool mbProgramValue = true;
};
