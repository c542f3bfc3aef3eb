// A text field that holds an int: shown with "%d", clamped to its range
// when the text is taken over.
#pragma once

#include "widgets/clsTextCtrlEX.h"

class AtoiTextCtrl_cls : public TextCtrlEX_cls {
public:
    AtoiTextCtrl_cls(wxWindow* parent, wxWindowID id, int value,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // 0 to 0 means no range.
    void SetRange(int min, int max)
    {
        mMin = min;
        mMax = max;
    }
    // The number the first line starts with (0 when none); not clamped.
    // A number past an int is taken to the nearer end of the range, and
    // without a range stands for the value last reported.
    int GetValueNumber();
    void SetValueInt(int value);

    void UpdateValueFromText() override;

    int mMin = 0;
    int mMax = 0;
    int mLastValue = 0;

private:
    // The number the first line starts with; past an int, the nearer end
    // of the range, or false without a range.
    bool ReadText(int& value) const;
};
