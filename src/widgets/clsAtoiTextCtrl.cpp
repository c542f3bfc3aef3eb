#include "widgets/clsAtoiTextCtrl.h"

AtoiTextCtrl_cls::AtoiTextCtrl_cls(wxWindow* parent, wxWindowID id, int value, const wxPoint& pos,
                                   const wxSize& size)
    : TextCtrlEX_cls(parent, id, wxString::Format("%d", value), pos, size, 0)
    , mLastValue(value)
{
}

int AtoiTextCtrl_cls::GetValueNumber() { return wxAtoi(GetLineText(0)); }

void AtoiTextCtrl_cls::SetValueInt(int value) { SetValue(wxString::Format("%d", value)); }

void AtoiTextCtrl_cls::UpdateValueFromText()
{
    int v = wxAtoi(GetLineText(0));
    if (mMin != 0 || mMax != 0) {
        if (mMin > v)
            v = mMin;
        if (v > mMax)
            v = mMax;
        ChangeValue(wxString::Format("%d", v));
    }
    if (v != mLastValue)
        PostEnterToParent();
    mLastValue = v;
}
