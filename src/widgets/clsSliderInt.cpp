#include "widgets/clsSliderInt.h"

#include <algorithm>

#include "base/clsUndoManager.h"

SliderInt_cls::SliderInt_cls(wxWindow* parent, wxWindowID id, int value, int minValue,
                             int maxValue, const wxPoint& pos, const wxSize& size)
    : wxSliderEX(parent, id, value, minValue, maxValue, pos, size, 0, wxDefaultValidator, "slider")
    , mWrapMin(minValue)
    , mWrapMax(maxValue)
{
    SetPageSize(1);
    const int own = GetId();
    Bind(wxEVT_SCROLL_CHANGED, &SliderInt_cls::OnScrollChanged, this, own);
    Bind(wxEVT_SCROLL_THUMBTRACK, &SliderInt_cls::OnScrollThumbTrack, this, own);
    Bind(wxEVT_SCROLL_THUMBRELEASE, &SliderInt_cls::OnScrollThumbRelease, this, own);
    Bind(wxEVT_KEY_DOWN, &SliderInt_cls::OnKeyDown, this, own);
    // A fast drag also reports its jumps as line and page steps (each
    // followed by a scroll-changed event) while the button is still down:
    // the drag, and its undo block, last from the press to the release.
    Bind(wxEVT_LEFT_DOWN, &SliderInt_cls::OnLeftDown, this, own);
    Bind(wxEVT_LEFT_UP, &SliderInt_cls::OnLeftUp, this, own);
    Bind(wxEVT_SCROLL_TOP, &SliderInt_cls::OnScrollStep, this, own);
    Bind(wxEVT_SCROLL_BOTTOM, &SliderInt_cls::OnScrollStep, this, own);
    Bind(wxEVT_SCROLL_LINEUP, &SliderInt_cls::OnScrollStep, this, own);
    Bind(wxEVT_SCROLL_LINEDOWN, &SliderInt_cls::OnScrollStep, this, own);
    Bind(wxEVT_SCROLL_PAGEUP, &SliderInt_cls::OnScrollStep, this, own);
    Bind(wxEVT_SCROLL_PAGEDOWN, &SliderInt_cls::OnScrollStep, this, own);
    // A drag can also end without a release reaching us.
    Bind(wxEVT_KILL_FOCUS, &SliderInt_cls::OnFocusOrCaptureLost, this, own);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &SliderInt_cls::OnFocusOrCaptureLost, this, own);
}

SliderInt_cls::~SliderInt_cls() { EndThumbTracking(); }

void SliderInt_cls::SetRangeSliderWrapperInt(int min, int max)
{
    mWrapMin = min;
    mWrapMax = max;
}

int SliderInt_cls::SetRangeWithSteps(int min, int max, int steps)
{
    mWrapMin = min;
    mWrapMax = max;
    steps = std::max(steps, 1);
    SetRangeKeepingPage(min, max, steps > 10 ? 10 : GetPageSize());
    return steps;
}

int SliderInt_cls::ClampToWrap(int position) const
{
    if (mWrapMin == 0 && mWrapMax == 0)
        return position;
    return std::min(std::max(position, mWrapMin), mWrapMax);
}

void SliderInt_cls::UpdateValueFromSlider()
{
    const int position = GetValue();
    const int clamped = ClampToWrap(position);
    if (clamped != position)
        SetValue(clamped);
}

void SliderInt_cls::SetRangeKeepingPage(int min, int max, int pageSize)
{
    SetRange(min, max);
    SetPageSize(pageSize);
}

void SliderInt_cls::BeginThumbTracking()
{
    if (mbThumbTracking)
        return;
    GCUndoList.OpenBlock();
    mbThumbTracking = true;
}

void SliderInt_cls::EndThumbTracking()
{
    if (!mbThumbTracking)
        return;
    mbThumbTracking = false;
    GCUndoList.CloseBlock();
}

namespace {
void PostToParent(wxWindow* window, const wxScrollEvent& event)
{
    wxWindow* parent = window->GetParent();
    if (parent != nullptr)
        parent->GetEventHandler()->AddPendingEvent(event);
}
} // namespace

void SliderInt_cls::OnScrollThumbTrack(wxScrollEvent& event)
{
    BeginThumbTracking();
    // While the thumb is held the toolkit applies a clamped position only
    // after this event; the event carries the clamped one already.
    const int clamped = ClampToWrap(event.GetPosition());
    UpdateValueFromSlider();
    event.SetPosition(clamped);
    event.Skip();
    PostToParent(this, event);
}

void SliderInt_cls::OnScrollThumbRelease(wxScrollEvent&) { EndThumbTracking(); }

void SliderInt_cls::OnScrollChanged(wxScrollEvent& event)
{
    if (mbLeftDown)
        BeginThumbTracking();
    const int clamped = ClampToWrap(event.GetPosition());
    UpdateValueFromSlider();
    event.SetPosition(clamped);
    event.Skip();
    PostToParent(this, event);
    // The end of a scroll action with the button up also ends a drag whose
    // release was missed.
    if (!mbLeftDown)
        EndThumbTracking();
}

void SliderInt_cls::OnScrollStep(wxScrollEvent& event)
{
    if (mbLeftDown)
        BeginThumbTracking();
    event.Skip();
}

void SliderInt_cls::OnLeftDown(wxMouseEvent& event)
{
    mbLeftDown = true;
    event.Skip();
}

void SliderInt_cls::OnLeftUp(wxMouseEvent& event)
{
    mbLeftDown = false;
    event.Skip();
    // The toolkit reports the release's own scroll events right after this;
    // the block closes once they are handled.
    CallAfter([this] { EndThumbTracking(); });
}

void SliderInt_cls::OnFocusOrCaptureLost(wxEvent& event)
{
    mbLeftDown = false;
    EndThumbTracking();
    event.Skip();
}

void SliderInt_cls::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_TAB) {
        event.Skip();
        return;
    }
    wxWindow* parent = GetParent();
    if (parent != nullptr && parent->GetEventHandler() != nullptr)
        parent->GetEventHandler()->AddPendingEvent(event);
    if (!event.AltDown() && !event.ControlDown() && !event.ShiftDown() && !event.MetaDown())
        event.Skip();
}

void SliderFloat_cls::SetRangeSliderWrapperFloat(int min, int max, int steps)
{
    mSteps = SetRangeWithSteps(min, max, steps);
}

float SliderFloat_cls::GetValueNumber() const
{
    return static_cast<float>(GetValue()) / static_cast<float>(mSteps);
}

void SliderFloat_cls::SetValueFloat(float value)
{
    SetValue(static_cast<int>(static_cast<float>(mSteps) * value));
}

void SliderDouble_cls::SetRangeSliderWrapperDouble(int min, int max, int steps)
{
    mSteps = SetRangeWithSteps(min, max, steps);
}

double SliderDouble_cls::GetValueNumber() const
{
    return static_cast<double>(GetValue()) / static_cast<double>(mSteps);
}

void SliderDouble_cls::SetValueDouble(double value)
{
    SetValue(static_cast<int>(static_cast<double>(mSteps) * value));
}
