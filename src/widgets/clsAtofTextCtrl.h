// A text field that holds a float: shown with "%g", clamped to its range
// when the text is taken over. "." and "," are both decimal points; text
// that reads as no finite number ("nan", "inf") is refused and the field
// shows its value again.
#pragma once

#include "widgets/clsTextCtrlEX.h"

class AtofTextCtrl_cls : public TextCtrlEX_cls {
public:
    AtofTextCtrl_cls(wxWindow* parent, wxWindowID id, float value,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // 0 to 0 means no range. The text is left alone until the next
    // conversion.
    void SetRange(double min, double max)
    {
        mMin = min;
        mMax = max;
    }
    // The number the first line of the text starts with (0 when none); not
    // clamped. Text that is no finite number gives the value last reported.
    // (Named apart from the toolkit's text GetValue.)
    float GetValueNumber();
    // Shows the value with "%g".
    void SetValueDouble(double value);

    void UpdateValueFromText() override;

    double mMin = 0;
    double mMax = 0;
    // What was last reported to the parent window.
    double mLastValue = 0;

private:
    // The first line's number narrowed to float; false when the text holds
    // no finite number. A number past a float comes back infinite.
    bool ReadText(double& value) const;
    // Whether a project keeps the number (finite, and no larger than its
    // reader takes).
    static bool Kept(double value);
};
