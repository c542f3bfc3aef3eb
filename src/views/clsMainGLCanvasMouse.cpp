// Mouse navigation of a view: the roles of the preferences turn drags into
// trackball turns about the anchor, zoom, panning of the centre and the
// inertia spin; the wheel zooms the view under the pointer.
#include <cmath>

#include <wx/utils.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "widgets/clsPreference.h"
#include "views/clsGLButton.h"
#include "views/clsMainGLCanvas.h"
#include "views/clsMouseCtrl.h"
#include "views/clsMouseNormalized.h"
#include "views/clsViewsSeam.h"

namespace {
// A press that hit a manipulator button: no drag until its release.
bool sbLockDragging = false;
// The last inertia step saw no motion.
bool bMotionStop = false;
} // namespace

// The result is never null: without a hook, a main window or a preference from the hook, views
// fall back on one static default object that they share.
Preference_cls* MainGLCanvas_cls::GetPPreference() const
{
    if (ViewsSeam_cls::mspFnPreference != nullptr && mpCFrameMain != nullptr)
        if (Preference_cls* preference = ViewsSeam_cls::mspFnPreference(mpCFrameMain))
            return preference;
    // A view without a main window navigates by the default roles.
    static Preference_cls defaults;
    return &defaults;
}

// Straight-line distance from the camera to the anchor: a camera at (3, 4, 0) with the anchor at
// the origin gives 5.
double MainGLCanvas_cls::CalcAutoScale() const
{
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double d = mCCamPos.mCPos.mPos[k] - msCAnchorPos.mPos[k];
        sum += d * d;
    }
    return std::sqrt(sum);
}

// The order of the steps matters. A menu request or a hit on a manipulator button returns early,
// before any capture or drag. Then come the release of the capture, the drag step, the press that
// starts a new drag, and the wheel. The closing block after a release or wheel step runs last, so
// it sees the camera and anchor already moved.
void MainGLCanvas_cls::OnMouse(wxMouseEvent& event)
{
    MouseCtrl_cls& mouse = *mpCMouse;
    // Fetched anew for each event, so the main mouse state and the spin sample are read by the
    // same, current preferences.
    mouse.mpCPreference = GetPPreference();
    mpCMouseSpin->mpCPreference = mouse.mpCPreference;
    mouse.SetMouseInformation(event);
    const wxSize client = GetClientSize();

    if (mouse.IsShowMenu()) {
        // A pop-up menu under a held capture would never see its clicks.
        if (HasCapture())
            ReleaseMouse();
        ShowMenu(static_cast<int>(mouse.mX), static_cast<int>(mouse.mY));
        event.Skip();
        return;
    }
    if (mouse.IsButton(0) && CheckGLButton(client.GetWidth(), client.GetHeight(), static_cast<int>(mouse.mX),
                                           static_cast<int>(mouse.mY))) {
        RefreshEX();
        // Stays set across events, since the drag test below reads it on every later motion; a
        // button release or a lost capture clears it.
        sbLockDragging = true;
        event.Skip();
        return;
    }
    if (mouse.IsButtonUp()) {
        sbLockDragging = false;
        if (HasCapture())
            ReleaseMouse();
    }
    bool changed = false;
    if (mouse.IsMouseDragging() && !sbLockDragging) {
        // The event may claim a button the pointer no longer holds (a
        // release seen by another window).
        const wxMouseState state = wxGetMouseState();
        if (state.LeftIsDown() || state.MiddleIsDown() || state.RightIsDown())
            changed = ProcViewOrItemDragging(msbTrigAnchor, false);
    } else if (!HasCapture()) {
        // Ends the run of drag steps. While the flag is set, the centre-item command takes the
        // stored item position instead of working it out for the current time.
        mbDragContinue = false;
    }
    if (mouse.IsButtonDown()) {
        SetFocus();
        // A second button pressed during a drag finds the capture held, so it starts no new hit
        // test and does not reset the drag's starting point.
        if (!HasCapture()) {
            ProcCaptureMouse();
            StartHitTest();
            mouse.SetPreviousPosition();
            mouse.SetGyrationMode(client);
            changed = true;
        }
    }
    const bool wheel = mouse.IsWheel();
    if (wheel) {
        if (IsMouseOnClient()) {
            const int delta = event.GetWheelDelta();
            // Guards the division below. A rotation of 120 with a delta of 120 zooms by 0.1, a
            // rotation of -60 by -0.05.
            if (delta != 0)
                changed |= ZoomWheel(0.1f * static_cast<float>(event.GetWheelRotation()) / delta);
            SetFocus();
            if (GpCurrentGLPanel != this) {
                if (GpCurrentGLPanel != nullptr)
                    GpCurrentGLPanel->Refresh(true);
                GpCurrentGLPanel = this;
            }
        } else if (ProcWheelOnOtherCanvas()) {
            // The wheel step that hands the focus to another view zooms neither view and skips the
            // closing block below.
            event.Skip();
            return;
        }
    }
    const wxEventType type = event.GetEventType();
    // A wheel step counts as a complete gesture, so it passes through the same closing work as a
    // button release.
    if (type == wxEVT_LEFT_UP || type == wxEVT_MIDDLE_UP || wheel) {
        changed |= CommitItemDrag();
        PendEventLists();
        if (mpCFrameMain != nullptr)
            SendMenuEventToTop(this, ID_MENU_REFRESH_CAMERA);
        if (HasCapture())
            ReleaseMouse();
        // Must run before the anchor flag is cleared: the flag is what makes views that don't show
        // other cameras redraw after the anchor moved.
        RefreshOtherCameraViews(changed);
        msbTrigAnchor = false;
    }
    if (changed) {
        const int mode = mCDisplayMode.mValue;
        CameraPathCtrl_cls* paths = GetPCPathCtrl();
        if ((mode == 0 || mode > 7) && paths != nullptr)
            paths->GetActivePath()->ApplySky();
        RefreshEX();
    }
    // During a drag the event is not skipped, so it goes no further, and the hover state of the
    // buttons is left alone.
    if (wheel || HasCapture())
        return;
    if (type == wxEVT_MOTION)
        OnMouseMotion(event);
    event.Skip();
}

// Applies one drag step. The roles are tested one by one and may act together, each adding to the
// result. With spinFirst the stored spin sample is applied before the current motion. anchorMoved
// is handed on to the centre and item moves; it is never cleared here, so the caller resets it.
bool MainGLCanvas_cls::ProcViewOrItemDragging(bool& anchorMoved, bool spinFirst)
{
    const wxSize client = GetClientSize();
    MouseNormalized_cls cur(mpCMouse, client);
    cur.LimitMove();
    UpdateAnc();
    const int mode = mCDisplayMode.mValue;
    // Modes 1 to 7 pan in GyrationMain instead of turning, and do so at half the sensitivity.
    const double s = mode >= 1 && mode <= 7 ? 0.5 : 1.0;
    if (spinFirst) {
        const MouseNormalized_cls spin(mpCMouseSpin, client);
        GyrationMain(s, spin);
        // A spin whose last sample was taken at rest, the button let go,
        // has ended: the view stands, and the idle passes are no longer a
        // drag's (which hold the background loading back).
        if (!mpCMouse->IsInnertia() && spin.GetDX() == 0.0 && spin.GetDY() == 0.0)
            mbSpinning = false;
    }
    bool result = false;
    if (mpCMouse->IsInnertia()) {
        result = GyrationMain(s, cur);
        mbSpinning = true;
        // Read afresh, without the limit put on cur, so the test for rest looks at the pointer's
        // own motion.
        const MouseNormalized_cls raw(mpCMouse, client);
        if (raw.GetDX() != 0.0 || raw.GetDY() != 0.0) {
            bMotionStop = false;
            *mpCMouseSpin = *mpCMouse;
        } else {
            // One still step may be just a gap between motion events, so the last moving sample is
            // kept for the spin. A second still step in a row replaces it with the resting one,
            // and the view stops turning.
            if (bMotionStop)
                *mpCMouseSpin = *mpCMouse;
            bMotionStop = true;
        }
    }
    if (mpCMouse->IsGyration()) {
        result |= GyrationMain(s, cur);
        mbSpinning = false;
    }
    if (mpCMouse->IsZoom())
        result |= ZoomMain(1.0, cur);
    if (mpCMouse->IsMoveCenter())
        result |= MoveCenter(0.5, cur, &anchorMoved);
    if (mspCSelectedItem != nullptr && mpCMouse->IsMoveItem())
        result |= MoveItem(-0.5, cur, &anchorMoved);
    GpGLPanelJustHandled = this;
    // Has to follow every use of the pointer's step above: it makes the present position the start
    // of the next step.
    mpCMouse->SetPreviousPosition();
    mbDragContinue = true;
    return result;
}

// The step is taken by value, so inverting it here does not affect the zoom or centre moves made
// from the same sample.
bool MainGLCanvas_cls::GyrationMain(double sensitivity, MouseNormalized_cls step)
{
    const Position_cls saved = mCCamPos.mCPos;
    Preference_cls* preference = GetPPreference();
    if (preference != nullptr && preference->mCGyrationInvert.mValue)
        step.Invert();
    mCCamPos.SetSensitivity(sensitivity);
    const int mode = mCDisplayMode.mValue;
    // Scaling by the projected distance keeps the pan in proportion to the zoom: a sensitivity of
    // 0.5 at distance 10 becomes 5.
    if (mode >= 1 && mode <= 7) {
        // Axis views and the memo pan instead of turning.
        mCCamPos.SetSensitivity(mCCamPos.GetProjectedDistanceToAnc() * sensitivity);
        mCCamPos.SetAspectRatio(GetAspect());
        mCCamPos.Translate(step.mX0, step.mY0, step.mX1, step.mY1, 4, nullptr);
    } else {
        mCCamPos.TrackBall(step.mX0, step.mY0, step.mX1, step.mY1);
    }
    // A border roll keeps the new orientation but puts the camera back where it stood. In modes 0
    // and 8 it is then aimed at its target again, the anchor or the linked path's current one.
    if (step.mBorderRoll == 1) {
        mCCamPos.mCPos = saved;
        if (mode == 0) {
            mCCamPos.PointAt(msCAnchorPos.mPos);
        } else if (mode == 8) {
            CameraPath_cls* path = GetPLinkedPath();
            if (path != nullptr)
                mCCamPos.PointAt(path->mCurrentAnc);
        }
    }
    return true;
}

bool MainGLCanvas_cls::ZoomMain(double sensitivity, MouseNormalized_cls step)
{
    Preference_cls* preference = GetPPreference();
    // Negating both ends reverses the step: 0.1 to 0.3, a step of 0.2, becomes -0.1 to -0.3, a
    // step of -0.2.
    if (preference != nullptr && preference->mCZoomInvert.mValue) {
        step.mY0 = -step.mY0;
        step.mY1 = -step.mY1;
    }
    mCCamPos.SetSensitivity(sensitivity);
    mCCamPos.Zoom(step.mX0, step.mY0, step.mX1, step.mY1);
    return true;
}

// Feeds the wheel amount to the camera as a vertical drag from 0 to that amount. The anchor is
// updated first, as the drag path does before its own zoom.
bool MainGLCanvas_cls::ZoomWheel(float amount)
{
    UpdateAnc();
    mCCamPos.SetSensitivity(1.0);
    Preference_cls* preference = GetPPreference();
    if (preference != nullptr && preference->mCZoomInvert.mValue)
        amount = -amount;
    mCCamPos.Zoom(0.0f, 0.0f, 0.0f, amount);
    return true;
}

// Moves the anchor by treating it as a temporary camera that looks along the view's direction and
// translating that. An unlinked view's camera makes the same translation, so both shift together.
bool MainGLCanvas_cls::MoveCenter(double sensitivity, MouseNormalized_cls step, bool* anchorMoved)
{
    PositionAndDirection_cls p(msCAnchorPos, mCCamPos.mCDir);
    double scaled = sensitivity * mCCamPos.GetProjectedDistanceToAnc();
    mCCamPos.SetSensitivity(scaled);
    mCCamPos.SetAspectRatio(GetAspect());
    // A linked camera stays in place and the anchor alone moves, with the sign reversed. The scale
    // was computed before the camera's translation, so both moves use the same value.
    if (mpCLinkedPath != nullptr)
        scaled = -scaled;
    else
        mCCamPos.Translate(step.mX0, step.mY0, step.mX1, step.mY1, 4, nullptr);
    p.SetAncPos(mCCamPos.mCPos.mPos);
    p.SetSensitivity(scaled);
    p.SetAspectRatio(GetAspect());
    p.Translate(step.mX0, step.mY0, step.mX1, step.mY1, 4, nullptr);
    for (int k = 0; k < 3; ++k)
        msCAnchorPos.mPos[k] = p.mCPos.mPos[k];
    if (anchorMoved != nullptr)
        *anchorMoved = true;
    return true;
}

// Returns whether the current view changed, not whether the capture succeeded.
bool MainGLCanvas_cls::ProcCaptureMouse()
{
    // Another view's capture goes first: only the window on top of the
    // capture stack may release it.
    for (MainGLCanvas_cls* other : mVpCOtherCanvas)
        if (other != nullptr && other->HasCapture())
            other->ReleaseMouse();
    if (!HasCapture())
        CaptureMouse();
    bool changed = false;
    if (GpCurrentGLPanel != this) {
        if (GpCurrentGLPanel != nullptr)
            GpCurrentGLPanel->Refresh(false);
        GpCurrentGLPanel = this;
        changed = true;
    }
    // The camera-path dialog's view page follows the view just clicked.
    if (ViewsSeam_cls::mspFnReconnectCameraPathGUI != nullptr && mpCFrameMain != nullptr)
        ViewsSeam_cls::mspFnReconnectCameraPathGUI(mpCFrameMain);
    return changed;
}

bool MainGLCanvas_cls::ProcWheelOnOtherCanvas()
{
    const wxPoint pointer = wxGetMousePosition();
    for (MainGLCanvas_cls* other : mVpCOtherCanvas) {
        if (other == nullptr || !other->IsShownOnScreen())
            continue;
        // Both the rectangle and the pointer are in screen coordinates, so views in different
        // windows can be compared.
        if (!wxRect(other->GetScreenPosition(), other->GetSize()).Contains(pointer))
            continue;
        GpCurrentGLPanel = other;
        Refresh(false);
        other->SetFocus();
        other->Refresh(false);
        return true;
    }
    return false;
}

// Makes this view current without taking the capture or the focus; false means it already was.
bool MainGLCanvas_cls::SetThisToBeActiveGL()
{
    if (GpCurrentGLPanel == this)
        return false;
    if (GpCurrentGLPanel != nullptr)
        GpCurrentGLPanel->Refresh(false);
    GpCurrentGLPanel = this;
    return true;
}

void MainGLCanvas_cls::RefreshOtherCameraViews(bool changed)
{
    for (MainGLCanvas_cls* other : mVpCOtherCanvas) {
        // With the anchor flag set every other view is refreshed, otherwise just those that show
        // the other cameras.
        if (other == nullptr || !(msbTrigAnchor || other->mCShowOtherCam.mValue))
            continue;
        other->UpdateCameraPos();
        // A view that shows the other cameras draws anew whether or not
        // this one saw a change.
        if (changed || other->mCShowOtherCam.mValue)
            other->ForceNewDraw();
        other->Refresh(false);
    }
}

void MainGLCanvas_cls::RefreshEX()
{
    Refresh(false);
    // The extra view is redrawn only while its mode makes it a copy of view 0; in another mode it
    // does not depend on this view.
    if (mPanelNumber == 0 && ViewsSeam_cls::mspFnView != nullptr && mpCFrameMain != nullptr) {
        MainGLCanvas_cls* extra = ViewsSeam_cls::mspFnView(mpCFrameMain, 4);
        if (extra != nullptr && extra != this && extra->mCDisplayMode.mValue == kViewModeCopy0)
            extra->Refresh(false);
    }
}

void MainGLCanvas_cls::OnMouseMotion(wxMouseEvent& event)
{
    if (GpCurrentGLPanel != this)
        return;
    const wxSize client = GetClientSize();
    const int x = event.GetX();
    const int y = event.GetY();
    for (GLButton_cls* button : {&msCGLBTNScale, &msCGLBTNRot, &msCGLBTNTrans}) {
        // The old state is read before the test so that a redraw is asked for when the pointer
        // enters or leaves a button, not on every motion.
        const bool before = button->mbHover;
        if (button->IsMouseOnButton(client.GetWidth(), client.GetHeight(), x, y) != before)
            RefreshEX();
    }
}

void MainGLCanvas_cls::OnMouseRelease(wxMouseCaptureLostEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    // A lost capture may mean that the button's release never arrives here; a lock left set would
    // block the following drags.
    sbLockDragging = false;
    event.Skip();
}
