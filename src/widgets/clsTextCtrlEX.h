// Base of the value-bound text fields: the field takes its text over (and
// tells its form) on Tab, Enter, Space and when it loses the focus.
#pragma once

#include <wx/textctrl.h>

#include "widgets/clsTabCtrl.h"

class TextCtrlEX_cls : public wxTextCtrl, public TabCtrl_cls {
public:
    // The key styles (every key, Tab and Enter) are added at construction:
    // the toolkit ignores them when they are added afterwards.
    TextCtrlEX_cls(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0, const wxValidator& validator = wxDefaultValidator);
    ~TextCtrlEX_cls() override;

    // Converts the text into the control's own value and tells the parent
    // window when that changed.
    virtual void UpdateValueFromText() = 0;
    // Return reports the text as it stands, whether it changed or not: the
    // control notes it as reported, so that the focus loss that follows
    // (Return moves the focus on) does not report it a second time.
    virtual void NoteTextReported() {}

    // Switching the hook ends a replacing that Space began.
    void EnableHookSpace(bool enable)
    {
        mbHookSpace = enable;
        mbReplaceOnNextChar = false;
    }
    // Tab and Enter post a command event of this type and id to the target.
    void SetEventOnTab(wxWindow* target, short eventType, int id);

    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    // A character typed over the value Space took over, whose text is not
    // taken over yet: what Space posted may still be waiting for the form,
    // which is to read the value taken at Space, not this newer text.
    bool TypedOverTaken() const { return mbTypedOverTaken; }

    // The user is typing in the field: it has the keyboard focus and its
    // text is not the one the program last put there or took over. A
    // refresh leaves such a text alone; Tab, Enter, Space or the focus
    // loss take it over as ever.
    bool IsBeingEdited() const;
    // The text as it stands counts as taken over: the next refresh may
    // write over it (Cancel throws an edit away so).
    void NoteTextTaken() { mShownText = GetValue(); }
    // The parent has read the text a take-over told it of.
    void NoteTextRead() { mReportsPending = 0; }
    // What is typed and not taken over is thrown away: the field shows
    // the text it showed before the typing.
    void DropTyping();

    bool mbUpdateOnTab = true;
    bool mbNavigateOnEnter = true;
    bool mbHookSpace = true;
    bool mbEventOnTab = false;
    // Tab is typed into the text instead of moving the focus.
    bool mbTypeTab = false;
    wxWindow* mpCEventOnTabTarget = nullptr;
    int mEventOnTabType = 0;
    int mEventOnTabId = 0;

protected:
    // A one-line field is as high as the theme asks, however tall it was
    // laid out before.
    wxSize DoGetBestSize() const override;
    // Every text the program puts into the field (SetValue, ChangeValue)
    // is noted as shown.
    void DoSetValue(const wxString& value, int flags) override;

    // Posts the change notification the form listens to: a character event
    // with the Enter key code and this control's id, to the parent window.
    void PostEnterToParent();
    // Selects the whole text once the key being handled has been through
    // the toolkit, so the next key typed replaces it.
    void SelectAllAfterKey();

    // Space took the value over: the next character typed replaces the
    // whole text, whenever the selection shown for it is made.
    bool mbReplaceOnNextChar = false;
    // See TypedOverTaken; the conversion of the text clears it.
    bool mbTypedOverTaken = false;

private:
    void PostEventOnTab();

    // The lowest height the toolkit reported for the field once it was
    // realized; 0 until then.
    mutable int mShownHeight = 0;
    // The text the program last put into the field or took over from it.
    wxString mShownText;
    // Take-overs told to the parent that it has not read yet: a refresh
    // before it reads would put the old value back under the text.
    int mReportsPending = 0;
};

// The change notification shared by the value-bound controls.
void PostEnterNotification(wxWindow* control);
// The same, counted in `pending` (a member of the control) until the parent
// has handled it: a refresh that comes first would put the old value back
// under the text the control told of.
void PostCountedEnterNotification(wxWindow* control, int* pending);
