/*
 * Compares the field's whole text with the one last reported, notifies the parent if they differ,
 * and stores it so the same text is not reported twice.
 */
#include "widgets/clsAtoWXSTextCtrl.h"

AtoWXSTextCtrl_cls::AtoWXSTextCtrl_cls(wxWindow* parent, wxWindowID id, const wxString& text,
                                       const wxPoint& pos, const wxSize& size, long style,
                                       const wxValidator& validator)
    : TextCtrlEX_cls(parent, id, text, pos, size, style, validator)
{
}

void AtoWXSTextCtrl_cls::UpdateValueFromText()
{
    mbTypedOverTaken = false;
    wxString text = GetValue();
    if (text != mLastText)
        PostEnterToParent();
    mLastText = text;
    NoteTextTaken();
}
