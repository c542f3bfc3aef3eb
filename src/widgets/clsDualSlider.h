// An owner-drawn horizontal slider with two thumbs, a lower and an upper
// value. Both are kept as integers in slider units; value = units / scale.
//
// A drag with Shift held reports every change (thumb-track events); the
// release reports the end (scroll-changed). Both are posted to the parent
// window with the slider's id. The form that takes the reports opens an
// undo block at the first report of a drag and closes it once it has taken
// the end, so a whole drag is undone at once.
#pragma once

#include <wx/panel.h>

#include "widgets/clsTabCtrl.h"
#include "widgets/clsWidgetEX.h"

class DualSlider_cls : public wxPanel, public WidgetEX_cls, public TabCtrl_cls {
public:
    DualSlider_cls(wxWindow* parent, wxWindowID id, int value0, int value1, int minValue,
                   int maxValue, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);
    ~DualSlider_cls() override;

    wxWindow* GetPWindow() override { return this; }

    // Range in slider units and units per value (a scale below 1 counts
    // as 1). Nothing is redrawn.
    void SetRangeSliderWrapperDouble(int minValue, int maxValue, int scale);
    // Units = value x scale, truncated toward zero.
    void SetValueDouble(double a, double b);
    // Thumb 0 or 1: units / scale.
    double GetValue(int index) const;
    void UpdateValueFromSlider() {}

    // Opens the drag's undo block (true) unless it is open, or closes it
    // (false) when it is.
    void SetThumbTracking(bool on);
    void SetMemberSize(const wxSize& size)
    {
        mWidth = size.x;
        mHeight = size.y;
    }

    // Pixel position of a thumb, and of a value in slider units.
    int GetSliderPosition(int index) const;
    int GetSliderPositionFromValue(float units) const;
    // Slider units at a pixel position, kept inside the range.
    int GetValueFromPos(int x) const;
    // Picks the thumb within 3 pixels of the press (the second one when
    // both are); -1 when none.
    int CalcSelected(wxMouseEvent& event) const;

    // Draws the slider; nothing while the slider has no real size yet.
    void UpdateDisplay(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event) { ProcessKeyEvent(event); }

    int mWidth = 0;
    int mHeight = 0;
    int mSelectedThumb = -1;
    int mMouseX = 0;
    bool mbDragging = false;
    // The pointer moved while the thumb was held.
    bool mbDragMoved = false;
    int mValue[2] = {0, 0};
    int mMin = 0;
    int mMax = 0;
    int mScale = 1;
    // A drag's reports are being taken and its undo block is open.
    bool mbThumbTracking = false;

private:
    void EndDrag();
    void PostScroll(wxEventType type);

    wxDECLARE_EVENT_TABLE();
};
