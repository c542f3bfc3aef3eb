/*
 * Turns a mouse event into a plain record and answers which action its modifiers and buttons stand
 * for. SetMouseInformation unpacks the event into SetState, which stores it and lets the
 * preferences rewrite the modifier and button arrays; the queries then pass those arrays back to
 * the preferences. The previous position moves only through SetPreviousPosition, so a caller
 * handles a drag step first and calls that afterwards. Without preferences the action queries
 * return false.
 */
#include "views/clsMouseCtrl.h"

#include <wx/event.h>
#include <wx/gdicmn.h>

#include "widgets/clsPreference.h"
#include "views/clsMouseNormalized.h"

MouseCtrl_cls::MouseCtrl_cls(Preference_cls* preference) : mpCPreference(preference) {}

void MouseCtrl_cls::SetState(const bool modifiers[3], const bool buttons[3], long x, long y, bool down, bool up,
                             bool motion, bool wheel, int wheelRotation, int wheelDelta)
{
    for (int i = 0; i < 3; ++i) {
        mbModifier[i] = modifiers[i];
        mbButton[i] = buttons[i];
    }
    // The events fill three entries, and the fourth is cleared each time so that nothing from an
    // earlier event reaches ModulateBTN.
    mbModifier[3] = false;
    mbButton[3] = false;
    mX = x;
    mY = y;
    mbButtonDown = down;
    mbButtonUp = up;
    // mWheelSteps is written for wheel events only and otherwise keeps its last value, so check
    // IsWheel before using it. The division drops fractions: a rotation of -240 with a delta of
    // 120 gives -2 steps, while 60 with 120 gives 0.
    mbWheel = wheel;
    // GTK3 smooth scrolling may report a delta of 0: no step then.
    if (wheel)
        mWheelSteps = wheelDelta != 0 ? static_cast<int>(static_cast<float>(wheelRotation) / wheelDelta) : 0;
    // The test uses the buttons as passed in, before the preferences rewrite them, and a motion
    // event that leaves the pointer at the previous position is no drag.
    mbDragging = motion && (buttons[0] || buttons[1] || buttons[2]) && (x != mPrevX || y != mPrevY);
    if (mpCPreference != nullptr)
        mpCPreference->ModulateBTN(mbModifier, mbButton);
}

void MouseCtrl_cls::SetMouseInformation(wxMouseEvent& event)
{
    // The array positions carry the meaning from here on: Shift, Control, Alt and left, middle,
    // right.
    const bool modifiers[3] = {event.ShiftDown(), event.ControlDown(), event.AltDown()};
    const bool buttons[3] = {event.LeftIsDown(), event.MiddleIsDown(), event.RightIsDown()};
    SetState(modifiers, buttons, event.GetX(), event.GetY(), event.ButtonDown(), event.ButtonUp(), event.Moving() || event.Dragging(),
             event.GetEventType() == wxEVT_MOUSEWHEEL, event.GetWheelRotation(), event.GetWheelDelta());
}

void MouseCtrl_cls::SetPreviousPosition()
{
    mPrevX = mX;
    mPrevY = mY;
}

int MouseCtrl_cls::BorderRoll(long x, long y, int width, int height)
{
    const float nx = MouseNormalized_cls::NormalizeX(x, width);
    const float ny = MouseNormalized_cls::NormalizeY(y, height);
    // The limits are in units of half the view, and the comparison is strict. At a width of 200, x
    // = 185 gives 0.85 and no roll, while x = 186 gives 0.86 and rolls. A view without size
    // normalizes to 0 and never rolls.
    return nx > 0.85f || nx < -0.85f || ny > 0.85f || ny < -0.85f ? 1 : 0;
}

void MouseCtrl_cls::SetGyrationMode(const wxSize& client)
{
    // Uses the position stored by SetState, so that has to run first. The result holds until the
    // next call here, as SetState leaves it alone.
    mBorderRoll = BorderRoll(mX, mY, client.GetWidth(), client.GetHeight());
}

bool MouseCtrl_cls::IsGyration() const
{
    return mpCPreference != nullptr && mpCPreference->IsMouse4Gyration(mbModifier, mbButton);
}

bool MouseCtrl_cls::IsZoom() const
{
    return mpCPreference != nullptr && mpCPreference->IsMouse4Zoom(mbModifier, mbButton);
}

bool MouseCtrl_cls::IsMoveCenter() const
{
    return mpCPreference != nullptr && mpCPreference->IsMouse4MoveCenter(mbModifier, mbButton);
}

bool MouseCtrl_cls::IsMoveItem() const
{
    return mpCPreference != nullptr && mpCPreference->IsMouse4MoveItem(mbModifier, mbButton);
}

bool MouseCtrl_cls::IsHitTest() const
{
    return mpCPreference != nullptr && mpCPreference->IsMouse4HitTest(mbModifier, mbButton);
}

bool MouseCtrl_cls::IsInnertia() const
{
    return mpCPreference != nullptr && mpCPreference->IsMouse4Innertia(mbModifier, mbButton);
}

bool MouseCtrl_cls::IsShowMenu() const
{
    // Only the press event itself can open the menu; later events with the button still held do
    // not.
    if (!mbButtonDown)
        return false;
    return mpCPreference != nullptr && mpCPreference->IsMouse4Menu(mbModifier, mbButton);
}
