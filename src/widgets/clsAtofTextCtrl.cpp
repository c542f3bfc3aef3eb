#include "widgets/clsAtofTextCtrl.h"

#include <cmath>

#include "base/clsCLocale.h"

AtofTextCtrl_cls::AtofTextCtrl_cls(wxWindow* parent, wxWindowID id, float value, const wxPoint& pos,
                                   const wxSize& size)
    : TextCtrlEX_cls(parent, id, wxString::Format("%g", static_cast<double>(value)), pos, size, 0)
    , mLastValue(value)
{
}

bool AtofTextCtrl_cls::ReadText(double& value) const
{
    double typed = 0.0;
    if (!CLocale_cls::ReadTypedNumber(GetLineText(0), typed))
        return false;
    value = static_cast<float>(typed);
    return true;
}

bool AtofTextCtrl_cls::Kept(double value)
{
    return std::fabs(value) <= CLocale_cls::kLargestKeptNumber;
}

float AtofTextCtrl_cls::GetValueNumber()
{
    double v = 0.0;
    // Text that is no finite number, or one past what a project keeps,
    // stands for the value the field holds: the form never takes "nan" or
    // "inf" from it, nor a number a save would write and an open refuse.
    // Nor the text typed over a value Space took, until it is taken itself.
    if (TypedOverTaken() || !ReadText(v) || !Kept(v))
        return static_cast<float>(mLastValue);
    return static_cast<float>(v);
}

void AtofTextCtrl_cls::SetValueDouble(double value)
{
    mbTypedOverTaken = false;
    SetValue(wxString::Format("%g", value));
}

void AtofTextCtrl_cls::UpdateValueFromText()
{
    mbTypedOverTaken = false;
    double v = 0.0;
    const bool read = ReadText(v);
    // The field writes its value to six digits: a value it holds in more
    // (a dragged point, a key-framed value between two keys) reads back as
    // another. The text it wrote for it stands for it: leaving the field
    // untouched takes nothing.
    if (read && GetLineText(0) == wxString::Format("%g", static_cast<double>(mLastValue))) {
        NoteTextTaken();
        return;
    }
    // The value the field holds (one from a project past the range, say)
    // is not brought into the range: only a new value is.
    const bool held = read && static_cast<float>(v) == mLastValue;
    if (read && !held && (mMin != 0 || mMax != 0)) {
        if (mMin > v)
            v = static_cast<float>(mMin);
        if (v > mMax)
            v = static_cast<float>(mMax);
    }
    // A number past a float, or past what a project keeps, without a range
    // to bring it back is refused like "nan": the field shows the value it
    // holds again, and nothing is reported.
    if (!read || !Kept(v)) {
        ChangeValue(wxString::Format("%g", mLastValue));
        return;
    }
    if (mMin != 0 || mMax != 0)
        ChangeValue(wxString::Format("%g", v));
    if (v != mLastValue)
        PostEnterToParent();
    mLastValue = v;
    NoteTextTaken();
}
