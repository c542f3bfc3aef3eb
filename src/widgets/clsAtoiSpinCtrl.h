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

    int mMin = 0;
    int mMax = 0;
};
