/*
 * Holds an integer in a spin control and tracks whether the text shown is still the one the
 * program put there.
 */
#include "widgets/clsAtoiSpinCtrl.h"

#include "widgets/clsTextCtrlEX.h"

AtoiSpinCtrl_cls::AtoiSpinCtrl_cls(wxWindow* parent, wxWindowID id, int value, const wxPoint& pos,
                                   const wxSize& size)
    : SpinCtrlEX_cls(parent, id, wxString::Format("%d", value), pos, size, wxSP_ARROW_KEYS, -99999,
                     99999)
{
}

void AtoiSpinCtrl_cls::SetRange(int minVal, int maxVal)
{
    mMin = minVal;
    mMax = maxVal;
    SpinCtrlEX_cls::SetRange(minVal, maxVal);
    // The value the program gave, brought into the range, is still its.
    if (mbProgramValue)
        NoteTextTaken();
}

void AtoiSpinCtrl_cls::SetValueInt(int value)
{
    SetValue(wxString::Format("%d", value));
    NoteTextTaken();
    mbProgramValue = true;
}

void AtoiSpinCtrl_cls::UpdateValueFromText(bool committed)
{
    GetValue();
    // Without a commit the flag and the parent are left alone.
    if (!committed)
        return;
    // Compared before NoteTextTaken is called; committing the program's text unchanged keeps the
    // flag but is still reported below.
    if (GetTextValue() != mShownText)
        mbProgramValue = false;
    NoteTextTaken();
    PostCountedEnterNotification(this, &mReportsPending);
}
