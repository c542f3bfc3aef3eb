#include "widgets/clsAtofTextCtrl.h"

AtofTextCtrl_cls::AtofTextCtrl_cls(wxWindow* parent, wxWindowID id, float value, const wxPoint& pos,
                                   const wxSize& size)
    : TextCtrlEX_cls(parent, id, wxString::Format("%g", static_cast<double>(value)), pos, size, 0)
    , mLastValue(value)
{
}

float AtofTextCtrl_cls::GetValueNumber() { return static_cast<float>(wxAtof(GetLineText(0))); }

void AtofTextCtrl_cls::SetValueDouble(double value) { SetValue(wxString::Format("%g", value)); }

void AtofTextCtrl_cls::UpdateValueFromText()
{
    double v = static_cast<float>(wxAtof(GetLineText(0)));
    if (mMin != 0 || mMax != 0) {
        if (mMin > v)
            v = static_cast<float>(mMin);
        if (v > mMax)
            v = static_cast<float>(mMax);
        ChangeValue(wxString::Format("%g", v));
    }
    if (v != mLastValue)
        PostEnterToParent();
    mLastValue = v;
}
