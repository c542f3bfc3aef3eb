// Simulated mouse and keys reach the program through the X server, at a time
// of its choosing: a busy machine delivers them late. InputWatch sees every
// input event the program handles, so a test waits until its simulated input
// has been handled instead of pumping for a guessed time.
#pragma once

#include <map>
#include <string>

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/event.h>
#include <wx/tglbtn.h>
#include <wx/evtloop.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "harness/GuiTest.h"

class InputWatch : public wxEventFilter {
public:
    InputWatch() { wxEvtHandler::AddFilter(this); }
    ~InputWatch() override { wxEvtHandler::RemoveFilter(this); }
    InputWatch(const InputWatch&) = delete;
    InputWatch& operator=(const InputWatch&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MOTION) {
            ++mMotions;
            auto& mouse = static_cast<wxMouseEvent&>(event);
            if (auto* w = wxDynamicCast(event.GetEventObject(), wxWindow))
                mLastMotion = w->ClientToScreen(mouse.GetPosition());
        } else if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK || type == wxEVT_RIGHT_DOWN ||
                   type == wxEVT_RIGHT_DCLICK || type == wxEVT_MIDDLE_DOWN || type == wxEVT_MIDDLE_DCLICK) {
            ++mButtonDowns;
        } else if (type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_UP) {
            ++mButtonUps;
        } else if (type == wxEVT_BUTTON || type == wxEVT_TOGGLEBUTTON || type == wxEVT_CHECKBOX) {
            ++mControlClicks;
        } else if (type == wxEVT_COMBOBOX_DROPDOWN) {
            ++mListsOpened;
        } else if (type == wxEVT_COMBOBOX_CLOSEUP) {
            ++mListsClosed;
        } else if (type == wxEVT_KEY_UP) {
            ++mKeyUps[static_cast<wxKeyEvent&>(event).GetKeyCode()];
        }
        return Event_Skip;
    }

    // Moves the pointer and waits until a window has seen it move there. A
    // pointer that stands there already makes no event. Only motion counts:
    // the toolkit's crossing events can carry an older position.
    bool MoveTo(wxUIActionSimulator& sim, const wxPoint& at, int timeoutMs = 5000)
    {
        if (wxGetMousePosition() == at)
            return true;
        const int before = mMotions;
        sim.MouseMove(at);
        // A native control's own windows report the motion in their own
        // coordinates: there the display has the pointer, a motion was
        // handled and nothing is left to handle.
        return WaitFor(
            [&] {
                if (mLastMotion == at)
                    return true;
                wxEventLoopBase* loop = wxEventLoopBase::GetActive();
                return mMotions != before && wxGetMousePosition() == at && (loop == nullptr || !loop->Pending());
            },
            timeoutMs);
    }
    // Presses, releases or clicks a button and waits until a window has
    // handled it.
    bool ButtonDown(wxUIActionSimulator& sim, int button = wxMOUSE_BTN_LEFT, int timeoutMs = 5000)
    {
        const int before = mButtonDowns;
        sim.MouseDown(button);
        return WaitFor([&] { return mButtonDowns != before; }, timeoutMs);
    }
    bool ButtonUp(wxUIActionSimulator& sim, int button = wxMOUSE_BTN_LEFT, int timeoutMs = 5000)
    {
        const int before = mButtonUps;
        sim.MouseUp(button);
        return WaitFor([&] { return mButtonUps != before; }, timeoutMs);
    }
    bool Click(wxUIActionSimulator& sim, int button = wxMOUSE_BTN_LEFT, int timeoutMs = 5000)
    {
        const int before = mButtonUps;
        const int clicks = mControlClicks;
        // A native button tells its click, not the release.
        sim.MouseClick(button);
        return WaitFor([&] { return mButtonUps != before || mControlClicks != clicks; }, timeoutMs);
    }
    // Holds or lets go a modifier key; done once the display has it, so that
    // the next simulated press carries it.
    static bool Modifier(wxUIActionSimulator& sim, wxKeyCode key, bool down, int timeoutMs = 5000)
    {
        if (down)
            sim.KeyDown(key);
        else
            sim.KeyUp(key);
        return WaitFor([&] { return wxGetKeyState(key) == down; }, timeoutMs);
    }
    // Types a key (with modifiers) and waits until the focused window has
    // handled its release, and the display has let go of the modifiers.
    bool Char(wxUIActionSimulator& sim, int keycode, int modifiers = wxMOD_NONE, int timeoutMs = 5000)
    {
        const int code = CodeOf(keycode);
        const int before = KeyUps(code);
        sim.Char(keycode, modifiers);
        return WaitFor([&] { return KeyUps(code) != before && ModifiersReleased(modifiers); }, timeoutMs);
    }
    // Types text and waits until the release of its last key was handled.
    bool Text(wxUIActionSimulator& sim, const std::string& text, int timeoutMs = 5000)
    {
        if (text.empty())
            return true;
        const int code = CodeOf(static_cast<unsigned char>(text.back()));
        const int before = KeyUps(code);
        sim.Text(text.c_str());
        return WaitFor([&] { return KeyUps(code) != before && ModifiersReleased(wxMOD_SHIFT); }, timeoutMs);
    }
    int KeyUps(int code) const
    {
        const auto found = mKeyUps.find(code);
        return found == mKeyUps.end() ? 0 : found->second;
    }

    wxPoint mLastMotion = wxDefaultPosition;
    int mButtonDowns = 0;
    int mButtonUps = 0;
    int mMotions = 0;
    int mControlClicks = 0;
    std::map<int, int> mKeyUps;
    // A combo box's list opened and closed (the toolkit's own list: its keys
    // reach no window of ours).
    int mListsOpened = 0;
    int mListsClosed = 0;

private:
    // The key code a key event reports for a typed character.
    static int CodeOf(int keycode) { return keycode >= 'a' && keycode <= 'z' ? keycode - 'a' + 'A' : keycode; }
    static bool ModifiersReleased(int modifiers)
    {
        return ((modifiers & wxMOD_CONTROL) == 0 || !wxGetKeyState(WXK_CONTROL)) &&
               ((modifiers & wxMOD_SHIFT) == 0 || !wxGetKeyState(WXK_SHIFT)) &&
               ((modifiers & wxMOD_ALT) == 0 || !wxGetKeyState(WXK_ALT));
    }
};
