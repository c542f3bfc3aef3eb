// The mouse as one view sees it: modifiers, buttons, the pointer now and at
// the previous drag step, and what the last event did (press, release,
// drag, wheel). Each view keeps two: the live state and the sample its
// inertia spin repeats. Which combination does what is the preferences'.
#pragma once

class Preference_cls;
class wxMouseEvent;
class wxSize;

class MouseCtrl_cls {
public:
    explicit MouseCtrl_cls(Preference_cls* preference);

    // Fills the record from one event; the emulation modifier turns a left
    // press into a middle one and is cleared afterwards.
    void SetMouseInformation(wxMouseEvent& event);
    // The same from plain values, so the record can be checked without a
    // window. wheelRotation / wheelDelta give the wheel steps.
    void SetState(const bool modifiers[3], const bool buttons[3], long x, long y, bool down, bool up, bool motion,
                  bool wheel, int wheelRotation, int wheelDelta);
    void SetPreviousPosition();
    // Border roll: a press within 15 per cent of an edge turns the camera
    // about its own axis instead of about the anchor.
    void SetGyrationMode(const wxSize& client);
    static int BorderRoll(long x, long y, int width, int height);

    bool IsGyration() const;
    bool IsZoom() const;
    bool IsMoveCenter() const;
    bool IsMoveItem() const;
    bool IsHitTest() const;
    bool IsInnertia() const;
    bool IsShowMenu() const;
    bool IsButton(int i) const { return i >= 0 && i < 3 && mbButton[i]; }
    bool IsButtonDown() const { return mbButtonDown; }
    bool IsButtonUp() const { return mbButtonUp; }
    bool IsMouseDragging() const { return mbDragging; }
    bool IsWheel() const { return mbWheel; }
    bool IsAnyButton() const { return mbButton[0] || mbButton[1] || mbButton[2]; }

    Preference_cls* mpCPreference;
    bool mbModifier[4] = {false, false, false, false};
    bool mbButton[4] = {false, false, false, false};
    long mX = 0;
    long mY = 0;
    long mPrevX = 0;
    long mPrevY = 0;
    bool mbButtonDown = false;
    bool mbButtonUp = false;
    bool mbDragging = false;
    bool mbWheel = false;
    int mWheelSteps = 0;
    int mBorderRoll = 0;
};
