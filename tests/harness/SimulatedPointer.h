// Real pointer clicks, drags and keys through the display, each waited for
// until the program has handled it: a mix-in for fixtures that press on
// windows by their screen points (the time line's key strips, say).
#pragma once

#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "harness/GuiTest.h"
#include "harness/InputWatch.h"

class SimulatedPointer {
protected:
    SimulatedPointer() { mClickWatch.Start(-1000); }

    void MoveTo(const wxPoint& at)
    {
        EXPECT_TRUE(mInput.MoveTo(mSim, at)) << "the pointer never reached " << at.x << "," << at.y << ", last seen at "
                                             << mInput.mLastMotion.x << "," << mInput.mLastMotion.y << ", now at "
                                             << wxGetMousePosition().x << "," << wxGetMousePosition().y;
    }
    // Two presses closer in time than the toolkit's double-click time make a
    // double-click; the helpers press only after it has passed. This wait is
    // a span of time the toolkit asks for, not a guess at a condition.
    // The gap is measured from the end of the last click: under load the
    // X server stamps a simulated press late, so a gap measured from its
    // start can shrink below the double-click time there.
    void WaitForSingleClick()
    {
        const long wait = 500 - mClickWatch.Time();
        if (wait > 0)
            PumpEvents(static_cast<int>(wait));
        mClickWatch.Start();
    }
    void ClickAt(const wxPoint& at, int modifiers = 0)
    {
        MoveTo(at);
        WaitForSingleClick();
        HoldModifiers(modifiers, true);
        EXPECT_TRUE(mInput.Click(mSim)) << "the click was never handled";
        HoldModifiers(modifiers, false);
        mClickWatch.Start();
    }
    // Presses or releases the modifier keys.
    void HoldModifiers(int modifiers, bool down)
    {
        const wxKeyCode keys[] = {WXK_CONTROL, WXK_ALT, WXK_SHIFT};
        const int mods[] = {wxMOD_CONTROL, wxMOD_ALT, wxMOD_SHIFT};
        for (int i = 0; i < 3; ++i) {
            if ((modifiers & mods[i]) != 0) {
                EXPECT_TRUE(InputWatch::Modifier(mSim, keys[i], down)) << "modifier " << mods[i];
            }
        }
    }
    // Types a key and waits until its release was handled.
    void Type(int keycode, int modifiers = wxMOD_NONE)
    {
        EXPECT_TRUE(mInput.Char(mSim, keycode, modifiers)) << "key " << keycode << " never handled";
    }
    // A drag (left button unless told) in steps from one screen point to
    // another.
    void DragFromTo(const wxPoint& from, const wxPoint& to, int modifiers = 0, int button = wxMOUSE_BTN_LEFT)
    {
        MoveTo(from);
        HoldModifiers(modifiers, true);
        WaitForSingleClick();
        EXPECT_TRUE(mInput.ButtonDown(mSim, button)) << "the press was never handled";
        for (int i = 1; i <= 6; ++i)
            MoveTo(from + (to - from) * i / 6);
        EXPECT_TRUE(mInput.ButtonUp(mSim, button)) << "the release was never handled";
        HoldModifiers(modifiers, false);
        mClickWatch.Start();
    }

    wxUIActionSimulator mSim;
    InputWatch mInput;
    wxStopWatch mClickWatch;
};
