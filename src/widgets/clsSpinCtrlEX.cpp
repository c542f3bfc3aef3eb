/*
 * Turns focus, arrow and key events of a spin control into calls of UpdateValueFromText, which the
 * derived class implements. Tab, hooked Space, Return and focus loss pass true, an arrow step
 * passes false. Space and Return also queue the key event for the parent, after the conversion.
 */
#include "widgets/clsSpinCtrlEX.h"

SpinCtrlEX_cls::SpinCtrlEX_cls(wxWindow* parent, wxWindowID id, const wxString& value,
                               const wxPoint& pos, const wxSize& size, long style, int minValue,
                               int maxValue)
    : wxSpinCtrl(parent, id, value, pos, size, style | wxWANTS_CHARS | wxTE_PROCESS_ENTER,
                 minValue, maxValue, 0, "wxSpinCtrl")
{
    Bind(wxEVT_SET_FOCUS, &SpinCtrlEX_cls::OnSetFocus, this, GetId());
    Bind(wxEVT_KILL_FOCUS, &SpinCtrlEX_cls::OnKillFocus, this, GetId());
    Bind(wxEVT_SPINCTRL, &SpinCtrlEX_cls::OnSpin, this, GetId());
    Bind(wxEVT_KEY_DOWN, &SpinCtrlEX_cls::OnKeyDown, this, GetId());
    Bind(wxEVT_CHAR, &SpinCtrlEX_cls::OnChar, this, GetId());
    // Without this starting text, IsBeingEdited would take the initial value for typing as soon as
    // the control has the focus.
    mShownText = GetTextValue();
}

SpinCtrlEX_cls::~SpinCtrlEX_cls()
{
    // See TextCtrlEX_cls: the conversion is gone with the derived class.
    Unbind(wxEVT_KILL_FOCUS, &SpinCtrlEX_cls::OnKillFocus, this, GetId());
    Unbind(wxEVT_SPINCTRL, &SpinCtrlEX_cls::OnSpin, this, GetId());
}

void SpinCtrlEX_cls::OnSetFocus(wxFocusEvent& event)
{
    SetSelection(-1, -1);
    event.Skip();
}

void SpinCtrlEX_cls::OnKillFocus(wxFocusEvent& event)
{
    UpdateValueFromText(true);
    event.Skip();
}

void SpinCtrlEX_cls::OnSpin(wxSpinEvent& event)
{
    event.Skip();
    UpdateValueFromText(false);
}

void SpinCtrlEX_cls::OnChar(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_TAB:
        // Converted before the focus moves; the focus loss that follows calls
        // UpdateValueFromText(true) again, so implementations must tolerate a repeated commit.
        UpdateValueFromText(true);
        TabNavigate(this, event);
        return;
    case WXK_SPACE:
        // With the hook off, Space falls through to Skip and is handled like any other character.
        if (!mbHookSpace)
            break;
        UpdateValueFromText(true);
        SetSelection(-1, -1);
        if (GetParent() != nullptr)
            GetParent()->GetEventHandler()->AddPendingEvent(event);
        return;
    case WXK_RETURN:
        UpdateValueFromText(true);
        if (GetParent() != nullptr)
            GetParent()->GetEventHandler()->AddPendingEvent(event);
        // Return is consumed even when navigation is off, and the focus then stays here.
        if (mbNavigateOnEnter)
            Navigate(wxNavigationKeyEvent::IsForward);
        return;
    default:
        break;
    }
    event.Skip();
}
