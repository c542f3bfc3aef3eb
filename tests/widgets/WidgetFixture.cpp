/*
 * Sends simulated input through the display and returns once its effects have been handled, so a
 * test can check results straight away. Each input helper acts, polls with WaitFor for a visible
 * sign (a key release, the pointer position or a button state) and then drains the queues of the
 * panel and the frame. A sign that never comes makes it return false without draining.
 */
#include "WidgetFixture.h"

#include <cctype>

#include <wx/eventfilter.h>
#include <wx/utils.h>

#include "harness/ScreenGrab.h"

namespace {
// Counts the releases of one key, whichever window they reach and
// whatever its handlers do with them.
class KeyReleaseCounter : public wxEventFilter {
public:
    explicit KeyReleaseCounter(int key) : mKey(key) { wxEvtHandler::AddFilter(this); }
    ~KeyReleaseCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_KEY_UP) {
            const int code = static_cast<wxKeyEvent&>(event).GetKeyCode();
            // Key events report letters in upper case, so 'a' (97) must also match 65. The limit
            // of 128 keeps special key codes away from toupper.
            if (code == mKey || (mKey < 128 && code == std::toupper(mKey)))
                ++mReleases;
        }
        return Event_Skip;
    }
    int mReleases = 0;

private:
    int mKey;
};
} // namespace

bool WidgetTest::TypeKey(int key, int modifiers, wxEvtHandler* alsoQueued)
{
    // Must exist before the key is sent, or an early release would go uncounted.
    KeyReleaseCounter released(key);
    mSim.Char(key, modifiers);
    if (!WaitFor([&] { return released.mReleases > 0; }, 10000))
        return false;
    bool drained = WaitForQueuedEvents(mpPanel) && WaitForQueuedEvents(mpFrame);
    // The wait stands first so that it runs even when an earlier drain failed.
    if (alsoQueued != nullptr)
        drained = WaitForQueuedEvents(alsoQueued) && drained;
    return drained;
}

wxImage WidgetTest::Grab(wxWindow* window)
{
    return GrabWindow(window);
}

namespace {
bool ButtonIsDown(int button)
{
    const wxMouseState state = wxGetMouseState();
    switch (button) {
    case wxMOUSE_BTN_RIGHT:
        return state.RightIsDown();
    case wxMOUSE_BTN_MIDDLE:
        return state.MiddleIsDown();
    default:
        return state.LeftIsDown();
    }
}
} // namespace

// The server's answer about the pointer comes after every event it sent
// before; the queue markers then run only once those have been dispatched.
bool WidgetTest::MovePointer(const wxPoint& screen)
{
    mSim.MouseMove(screen);
    return WaitFor([&] { return wxGetMousePosition() == screen; }, 10000) && WaitForQueuedEvents(mpPanel) &&
           WaitForQueuedEvents(mpFrame);
}

bool WidgetTest::PressButton(int button)
{
    mSim.MouseDown(button);
    return WaitFor([&] { return ButtonIsDown(button); }, 10000) && WaitForQueuedEvents(mpPanel) &&
           WaitForQueuedEvents(mpFrame);
}

bool WidgetTest::ReleaseButton(int button)
{
    mSim.MouseUp(button);
    return WaitFor([&] { return !ButtonIsDown(button); }, 10000) && WaitForQueuedEvents(mpPanel) &&
           WaitForQueuedEvents(mpFrame);
}
