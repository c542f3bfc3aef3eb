#include "widgets/clsAtoiTextCtrl.h"

#include <climits>
#include <string>

#include "base/clsCLocale.h"

AtoiTextCtrl_cls::AtoiTextCtrl_cls(wxWindow* parent, wxWindowID id, int value, const wxPoint& pos,
                                   const wxSize& size)
    : TextCtrlEX_cls(parent, id, wxString::Format("%d", value), pos, size, 0)
    , mLastValue(value)
{
}

bool AtoiTextCtrl_cls::ReadText(int& value) const
{
    // Read wide: a number past an int must not come back wrapped
    // ("4294967297" as 1).
    const std::wstring text = GetLineText(0).ToStdWstring();
    const long long typed = CLocale_cls::Wcstoll(text.c_str());
    if (typed >= INT_MIN && typed <= INT_MAX) {
        value = static_cast<int>(typed);
        return true;
    }
    // Past an int, a range takes it to its nearer end.
    if (mMin == 0 && mMax == 0)
        return false;
    value = typed < mMin ? mMin : mMax;
    return true;
}

int AtoiTextCtrl_cls::GetValueNumber()
{
    int v = 0;
    // A number no int holds stands for the value the field holds, as does
    // the text typed over a value Space took, until it is taken itself.
    return !TypedOverTaken() && ReadText(v) ? v : mLastValue;
}

void AtoiTextCtrl_cls::SetValueInt(int value)
{
    mbTypedOverTaken = false;
    SetValue(wxString::Format("%d", value));
}

void AtoiTextCtrl_cls::UpdateValueFromText()
{
    mbTypedOverTaken = false;
    int v = 0;
    // Refused like a float field's "nan": the field shows the value it
    // holds again, and nothing is reported.
    if (!ReadText(v)) {
        ChangeValue(wxString::Format("%d", mLastValue));
        return;
    }
    if (mMin != 0 || mMax != 0) {
        // The value the field holds (one from a project past the range,
        // say) is not brought into the range: only a new value is.
        if (v != mLastValue) {
            if (mMin > v)
                v = mMin;
            if (v > mMax)
                v = mMax;
        }
        ChangeValue(wxString::Format("%d", v));
    }
    if (v != mLastValue)
        PostEnterToParent();
    mLastValue = v;
    NoteTextTaken();
}
