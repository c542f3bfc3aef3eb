#include "widgets/clsTextCtrlEX.h"

#include <algorithm>

#include <wx/toplevel.h>
#include <wx/weakref.h>

void PostEnterNotification(wxWindow* control)
{
    wxWindow* parent = control->GetParent();
    if (parent == nullptr)
        return;
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = WXK_RETURN;
    event.SetId(control->GetId());
    parent->GetEventHandler()->AddPendingEvent(event);
}

void PostCountedEnterNotification(wxWindow* control, int* pending)
{
    PostEnterNotification(control);
    wxWindow* parent = control->GetParent();
    if (parent == nullptr)
        return;
    // Queued behind the notification on the same handler: once it runs,
    // the parent has had the value, whether or not it read it.
    ++*pending;
    wxWeakRef<wxWindow> self(control);
    parent->CallAfter([self, pending] {
        if (self && *pending > 0)
            --*pending;
    });
}

TextCtrlEX_cls::TextCtrlEX_cls(wxWindow* parent, wxWindowID id, const wxString& value,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxValidator& validator)
    : wxTextCtrl(parent, id, value, pos, size,
                 style | wxWANTS_CHARS | wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER, validator)
{
    Bind(wxEVT_SET_FOCUS, &TextCtrlEX_cls::OnSetFocus, this, GetId());
    Bind(wxEVT_KILL_FOCUS, &TextCtrlEX_cls::OnKillFocus, this, GetId());
    Bind(wxEVT_KEY_DOWN, &TextCtrlEX_cls::OnKeyDown, this, GetId());
    Bind(wxEVT_CHAR, &TextCtrlEX_cls::OnChar, this, GetId());
    Bind(wxEVT_LEFT_DOWN, &TextCtrlEX_cls::OnLeftDown, this, GetId());
    mShownText = GetValue();
}

void TextCtrlEX_cls::DoSetValue(const wxString& value, int flags)
{
    wxTextCtrl::DoSetValue(value, flags);
    mShownText = GetValue();
}

bool TextCtrlEX_cls::IsBeingEdited() const
{
    return mReportsPending > 0 || (HasFocus() && GetValue() != mShownText);
}

wxSize TextCtrlEX_cls::DoGetBestSize() const
{
    wxSize best = wxTextCtrl::DoGetBestSize();
    if (!IsSingleLine())
        return best;
    // GTK3 reports a one-line field a little higher each time it has been
    // laid out higher than it asked, and a dialog fitted on that grew at
    // every open. Before its window is shown the field's measure is short
    // of the theme's (the style is not applied yet); once it is, the
    // lowest measure is the theme's own, on whichever page it stands.
    const wxWindow* top = wxGetTopLevelParent(const_cast<TextCtrlEX_cls*>(this));
    const bool styled = top != nullptr && top->IsShown();
    if (styled)
        mShownHeight = mShownHeight == 0 ? best.y : std::min(mShownHeight, best.y);
    if (mShownHeight > 0)
        best.y = mShownHeight;
    return best;
}

TextCtrlEX_cls::~TextCtrlEX_cls()
{
    // The conversion belongs to a derived class that is already gone: a
    // focus loss during the toolkit's part of the destruction must not
    // reach it.
    Unbind(wxEVT_KILL_FOCUS, &TextCtrlEX_cls::OnKillFocus, this, GetId());
}

void TextCtrlEX_cls::DropTyping()
{
    mbReplaceOnNextChar = false;
    mbTypedOverTaken = false;
    if (GetValue() != mShownText)
        ChangeValue(mShownText);
}

void TextCtrlEX_cls::SetEventOnTab(wxWindow* target, short eventType, int id)
{
    mpCEventOnTabTarget = target;
    mEventOnTabType = eventType;
    mEventOnTabId = id;
    mbEventOnTab = true;
}

void TextCtrlEX_cls::PostEnterToParent()
{
    PostCountedEnterNotification(this, &mReportsPending);
}

void TextCtrlEX_cls::PostEventOnTab()
{
    if (mpCEventOnTabTarget == nullptr)
        return;
    wxCommandEvent event(mEventOnTabType, mEventOnTabId);
    mpCEventOnTabTarget->GetEventHandler()->AddPendingEvent(event);
}

void TextCtrlEX_cls::OnSetFocus(wxFocusEvent& event)
{
    mbReplaceOnNextChar = false;
    SetSelection(-1, -1);
    event.Skip();
}

void TextCtrlEX_cls::SelectAllAfterKey()
{
    // GTK's own handling of the key press, which runs after this handler,
    // drops a selection made inside it and leaves the cursor at the start:
    // the next character typed would go before the value instead of
    // replacing it. Selected once the key is through (and after the form
    // has taken the value), the whole text stays selected. A call pending
    // on a field that is destroyed is dropped with it. When a character
    // came first (typed before the toolkit was idle), it has replaced the
    // text already and what follows it is added, not selected over.
    CallAfter([this] {
        if (mbReplaceOnNextChar)
            SetSelection(-1, -1);
    });
}

void TextCtrlEX_cls::OnLeftDown(wxMouseEvent& event)
{
    // A click puts the cursor where the user wants it.
    mbReplaceOnNextChar = false;
    event.Skip();
}

void TextCtrlEX_cls::OnKillFocus(wxFocusEvent& event)
{
    mbReplaceOnNextChar = false;
    UpdateValueFromText();
    event.Skip();
}

void TextCtrlEX_cls::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
    // A key that moves the cursor or deletes (no character, no modifier
    // held for one) is an edit of its own: the text is no longer replaced.
    const int key = event.GetKeyCode();
    const bool modifier = key == WXK_SHIFT || key == WXK_CONTROL || key == WXK_ALT || key == WXK_RAW_CONTROL ||
                          key == WXK_WINDOWS_LEFT || key == WXK_WINDOWS_RIGHT || key == WXK_MENU;
    if (event.GetUnicodeKey() == WXK_NONE && !modifier)
        mbReplaceOnNextChar = false;
    if (event.GetKeyCode() == WXK_TAB && mbEventOnTab)
        PostEventOnTab();
}

void TextCtrlEX_cls::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (mbReplaceOnNextChar && !(key == WXK_SPACE && mbHookSpace)) {
        mbReplaceOnNextChar = false;
        // The character replaces the value Space took over, whether or not
        // the selection made for it has come yet: GTK may handle several
        // key presses before the program is idle. A selection made here
        // does not reach GTK's own handling of this key; an empty text
        // does.
        const wxChar typedChar = event.GetUnicodeKey();
        const bool typed = typedChar != WXK_NONE && typedChar >= WXK_SPACE && typedChar != WXK_DELETE &&
                           !event.ControlDown() && !event.AltDown();
        if (typed) {
            ChangeValue(wxEmptyString);
            mbTypedOverTaken = true;
        }
    }
    switch (key) {
    case WXK_TAB:
        // A field made to take tabs (a multi-line text) types them.
        if (mbTypeTab)
            break;
        UpdateValueFromText();
        TabNavigate(this, event);
        return;
    case WXK_SPACE:
        if (!mbHookSpace)
            break;
        UpdateValueFromText();
        if (GetParent() != nullptr)
            GetParent()->GetEventHandler()->AddPendingEvent(event);
        mbReplaceOnNextChar = true;
        SelectAllAfterKey();
        return;
    case WXK_RETURN:
        NoteTextReported();
        NoteTextTaken();
        if (GetParent() != nullptr)
            GetParent()->GetEventHandler()->AddPendingEvent(event);
        if (mbNavigateOnEnter) {
            Navigate(wxNavigationKeyEvent::IsForward);
            if (mbEventOnTab)
                PostEventOnTab();
            return;
        }
        break;
    default:
        break;
    }
    event.Skip();
}
