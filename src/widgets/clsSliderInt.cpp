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
    Bind(wxEVT_SCROLL_CHANGED, &SliderInt_cls::OnScrollChanged, this, GetId());
    Bind(wxEVT_SCROLL_THUMBTRACK, &SliderInt_cls::OnScrollThumbTrack, this, GetId());
    Bind(wxEVT_SCROLL_THUMBRELEASE, &SliderInt_cls::OnScrollThumbRelease, this, GetId());
    Bind(wxEVT_KEY_DOWN, &SliderInt_cls::OnKeyDown, this, GetId());
    // A drag can also end without a release reaching us.
    Bind(wxEVT_KILL_FOCUS, &SliderInt_cls::OnFocusOrCaptureLost, this, GetId());
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &SliderInt_cls::OnFocusOrCaptureLost, this, GetId());
}

SliderInt_cls::~SliderInt_cls() { EndThumbTracking(); }

void SliderInt_cls::SetRangeSliderWrapperInt(int min, int max)
{
    mWrapMin = min;
    mWrapMax = max;
}

void SliderInt_cls::UpdateValueFromSlider()
{
    if (mWrapMin == 0 && mWrapMax == 0)
        return;
    int position = GetValue();
    int clamped = std::min(std::max(position, mWrapMin), mWrapMax);
    if (clamped != position)
        SetValue(clamped);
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
    if (!mbThumbTracking) {
        GCUndoList.OpenBlock();
        mbThumbTracking = true;
    }
    UpdateValueFromSlider();
    event.SetPosition(GetValue());
    event.Skip();
    PostToParent(this, event);
}

void SliderInt_cls::OnScrollThumbRelease(wxScrollEvent&) { EndThumbTracking(); }

void SliderInt_cls::OnScrollChanged(wxScrollEvent& event)
{
    UpdateValueFromSlider();
    event.SetPosition(GetValue());
    event.Skip();
    PostToParent(this, event);
    // The end of a scroll action also ends a drag whose release was missed.
    EndThumbTracking();
}

void SliderInt_cls::OnFocusOrCaptureLost(wxEvent& event)
{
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
    mWrapMin = min;
    mWrapMax = max;
    mSteps = std::max(steps, 1);
    if (mSteps > 10)
        SetPageSize(10);
    SetRange(min, max);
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
    mWrapMin = min;
    mWrapMax = max;
    mSteps = std::max(steps, 1);
    if (mSteps > 10)
        SetPageSize(10);
    SetRange(min, max);
}

double SliderDouble_cls::GetValueNumber() const
{
    return static_cast<double>(GetValue()) / static_cast<double>(mSteps);
}

void SliderDouble_cls::SetValueDouble(double value)
{
    SetValue(static_cast<int>(static_cast<double>(mSteps) * value));
}
