#include "base/clsModalSeam.h"
#include "base/clsUndoManager.h"
#include "widgets/clsDualSlider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <wx/dcclient.h>

namespace {
// The track runs from x = kMargin to x = width - kMargin.
const int kMargin = 5;
const int kHit = 3;

// Truncates toward zero, kept inside the int range.
int TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double lo = std::numeric_limits<int>::min();
    const double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::min(std::max(value, lo), hi));
}
} // namespace

wxBEGIN_EVENT_TABLE(DualSlider_cls, wxPanel)
    EVT_PAINT(DualSlider_cls::OnPaint)
    EVT_MOUSE_EVENTS(DualSlider_cls::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(DualSlider_cls::OnCaptureLost)
wxEND_EVENT_TABLE()

DualSlider_cls::DualSlider_cls(wxWindow* parent, wxWindowID id, int value0, int value1,
                               int minValue, int maxValue, const wxPoint& pos, const wxSize& size)
    : mValue{value0, value1}
    , mMin(minValue)
    , mMax(maxValue)
{
    // The paint handler clears the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, wxNO_BORDER);
    SetBackgroundColour(wxColour("WHEAT"));
    Bind(wxEVT_KEY_DOWN, &DualSlider_cls::OnKeyDown, this);
}

DualSlider_cls::~DualSlider_cls()
{
    // The toolkit must not be left with a captured mouse on a window that
    // is gone.
    if (HasCapture())
        ReleaseMouse();
    // Its drag's end will never be taken.
    SetThumbTracking(false);
}

void DualSlider_cls::SetThumbTracking(bool on)
{
    if (on == mbThumbTracking)
        return;
    mbThumbTracking = on;
    if (on)
        GCUndoList.OpenBlock();
    else
        GCUndoList.CloseBlock();
}

void DualSlider_cls::SetRangeSliderWrapperDouble(int minValue, int maxValue, int scale)
{
    mMin = minValue;
    mMax = maxValue;
    mScale = std::max(scale, 1);
}

void DualSlider_cls::SetValueDouble(double a, double b)
{
    mValue[0] = TruncToInt(a * mScale);
    mValue[1] = TruncToInt(b * mScale);
    Refresh(false);
}

double DualSlider_cls::GetValue(int index) const
{
    if (index != 0 && index != 1)
        return 0;
    return static_cast<double>(mValue[index]) / mScale;
}

int DualSlider_cls::GetSliderPositionFromValue(float units) const
{
    const int span = mMax - mMin;
    if (span == 0)
        return kMargin;
    const int track = mWidth - 2 * kMargin;
    const float pos = (units - static_cast<float>(mMin)) / static_cast<float>(span)
                          * static_cast<float>(track)
                      + static_cast<float>(kMargin);
    return TruncToInt(pos);
}

int DualSlider_cls::GetSliderPosition(int index) const
{
    if (index != 0 && index != 1)
        return kMargin;
    return GetSliderPositionFromValue(static_cast<float>(mValue[index]));
}

int DualSlider_cls::GetValueFromPos(int x) const
{
    const int track = mWidth - 2 * kMargin;
    int units = 0;
    if (track > 0)
        units = TruncToInt(static_cast<double>(x - kMargin) / static_cast<double>(track) * mScale);
    if (units < mMin)
        units = mMin;
    if (units > mMax)
        units = mMax;
    return units;
}

int DualSlider_cls::CalcSelected(wxMouseEvent& event) const
{
    const int x = event.GetX();
    int selected = -1;
    for (int i = 0; i < 2; ++i) {
        const int pos = GetSliderPosition(i);
        if (x >= pos - kHit && x <= pos + kHit)
            selected = i;
    }
    return selected;
}

void DualSlider_cls::PostScroll(wxEventType type)
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    // A scroll event is a command event; handlers written for either kind
    // can take it.
    wxScrollEvent event(type, GetId(), 0, wxHORIZONTAL);
    parent->GetEventHandler()->AddPendingEvent(event);
}

void DualSlider_cls::EndDrag()
{
    mbDragging = false;
    mSelectedThumb = -1;
    PostScroll(wxEVT_SCROLL_CHANGED);
}

void DualSlider_cls::OnMouse(wxMouseEvent& event)
{
    if (event.LeftDown()) {
        mSelectedThumb = CalcSelected(event);
        if (mSelectedThumb != -1) {
            // The value text shows the value under the pointer from the
            // press on.
            mMouseX = event.GetX();
            if (!HasCapture())
                CaptureMouse();
            mbDragging = true;
            mbDragMoved = false;
        }
    }
    if (event.Dragging()) {
        mMouseX = event.GetX();
        if (mSelectedThumb != -1) {
            mbDragMoved = true;
            const int units = GetValueFromPos(event.GetX());
            if (units != mValue[mSelectedThumb]) {
                mValue[mSelectedThumb] = units;
                if (event.ShiftDown())
                    PostScroll(wxEVT_SCROLL_THUMBTRACK);
            }
        }
    }
    if (event.LeftUp() && mbDragging) {
        if (HasCapture())
            ReleaseMouse();
        // The thumb stays where the button was let go: the toolkit merges
        // motions, and the last one before a quick release may never come.
        if (mbDragMoved && mSelectedThumb != -1) {
            mMouseX = event.GetX();
            mValue[mSelectedThumb] = GetValueFromPos(event.GetX());
        }
        EndDrag();
    }
    event.Skip();
    Refresh(false);
}

void DualSlider_cls::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The drag ends as with a release; the capture is already gone.
    if (mbDragging)
        EndDrag();
    Refresh(false);
}

void DualSlider_cls::OnPaint(wxPaintEvent& event)
{
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlacePaint);
    event.Skip();
    wxPaintDC dc(this);
    UpdateDisplay(dc);
}

void DualSlider_cls::UpdateDisplay(wxDC& dc)
{
    dc.SetBackground(wxBrush(wxColour("WHEAT"), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    const wxSize size = GetClientSize();
    // Before layout the toolkit reports a size of 0 or 1 pixel: keep the
    // last real size and draw nothing yet.
    if (size.x <= 2 * kMargin || size.y <= 1)
        return;
    mWidth = size.x;
    mHeight = size.y;

    dc.SetPen(*wxGREY_PEN);
    dc.SetBrush(*wxGREY_BRUSH);
    dc.DrawRectangle(5, 7, mWidth - 10, 3);
    dc.SetPen(*wxLIGHT_GREY_PEN);
    dc.DrawRectangle(6, 8, mWidth - 11, 2);

    dc.SetPen(*wxGREY_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    for (int i = 0; i < 3; ++i) {
        const int t = GetSliderPositionFromValue(static_cast<float>(i) * 0.5f
                                                 * static_cast<float>(mScale));
        dc.DrawRectangle(t - 1, 7, 3, 3);
    }

    const wxPoint thumb[3] = {wxPoint(0, 0), wxPoint(-5, 10), wxPoint(5, 10)};
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(mSelectedThumb == 0 ? *wxRED_PEN : *wxBLACK_PEN);
    dc.DrawPolygon(3, thumb, GetSliderPosition(0), 8, wxODDEVEN_RULE);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(mSelectedThumb == 1 ? *wxRED_PEN : *wxBLACK_PEN);
    dc.DrawPolygon(3, thumb, GetSliderPosition(1), 8, wxODDEVEN_RULE);

    if (mSelectedThumb == 0 || mSelectedThumb == 1) {
        const int p = GetSliderPosition(mSelectedThumb);
        const wxString text = wxString::Format(
            "%g", static_cast<double>(GetValueFromPos(mMouseX)) / static_cast<double>(mScale));
        dc.SetFont(*wxSMALL_FONT);
        dc.SetTextForeground(*wxRED);
        dc.DrawText(text, p > mWidth / 2 ? p - 24 : p + 8, 8);
    }
}
