// Base of the value-bound spin controls: the value is committed on Tab,
// Enter, Space and focus loss; a step of the arrows converts without
// committing.
#pragma once

#include <wx/spinctrl.h>

#include "widgets/clsTabCtrl.h"

class SpinCtrlEX_cls : public wxSpinCtrl, public TabCtrl_cls {
public:
    SpinCtrlEX_cls(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxSP_ARROW_KEYS, int minValue = 0, int maxValue = 100);
    ~SpinCtrlEX_cls() override;

    // Reads the control's value; committed is true when the user committed
    // it (focus loss, Tab, Space, Enter), false for a step of the arrows.
    virtual void UpdateValueFromText(bool committed) = 0;

    void EnableHookSpace(bool enable) { mbHookSpace = enable; }
    // The user is typing in the control or stepped it with the arrows: it
    // has the keyboard focus and its text is not the one the program last
    // put there or took over. A refresh leaves it alone until the commit,
    // and until the parent has read a value the control told it of.
    bool IsBeingEdited() const
    {
        return mReportsPending > 0 || (HasFocus() && GetTextValue() != mShownText);
    }
    // The text as it stands counts as taken over.
    void NoteTextTaken() { mShownText = GetTextValue(); }
    // The parent has read the value a take-over told it of.
    void NoteTextRead() { mReportsPending = 0; }
    // What is typed or stepped and not taken over is thrown away.
    void DropTyping()
    {
        if (GetTextValue() != mShownText)
            SetValue(mShownText);
    }

    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnKeyDown(wxKeyEvent& event) { event.Skip(); }
    void OnChar(wxKeyEvent& event);

    bool mbUpdateOnTab = true;
    bool mbNavigateOnEnter = true;
    bool mbHookSpace = true;

protected:
    // The text the program last put into the control or took over.
    wxString mShownText;
    // Take-overs told to the parent that it has not read yet.
    int mReportsPending = 0;
};
