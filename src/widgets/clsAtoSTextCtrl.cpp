/*
 * Takes the field's first line when asked, notifies the parent only if requested and the line has
 * changed, then remembers it.
 */
#include "widgets/clsAtoSTextCtrl.h"

AtoSTextCtrl_cls::AtoSTextCtrl_cls(wxWindow* parent, wxWindowID id, const wxString& text,
                                   const wxPoint& pos, const wxSize& size)
    : TextCtrlEX_cls(parent, id, text, pos, size, 0)
{
}

void AtoSTextCtrl_cls::UpdateValueFromText(bool notify)
{
    wxString line = GetLineText(0);
    if (notify && line != mLastText)
        PostEnterToParent();
    mLastText = line;
    NoteTextTaken();
}
