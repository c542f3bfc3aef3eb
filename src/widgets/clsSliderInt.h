// Sliders of the forms: an integer slider with a clamp range of its own,
// and two wrappers that show a float or a double as slider positions
// (value = position / steps).
//
// Every scroll event goes on to the parent window, and everything that
// happens during one drag of the thumb is one step of the undo history.
#pragma once

#include "widgets/clsTabCtrl.h"
#include "widgets/clsWidgetEX.h"

class SliderInt_cls : public wxSliderEX, public TabCtrl_cls {
public:
    SliderInt_cls(wxWindow* parent, wxWindowID id, int value, int minValue, int maxValue,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~SliderInt_cls() override;

    // Sets the clamp range only; the slider's own range stays.
    void SetRangeSliderWrapperInt(int min, int max);
    void SetValueInt(int value) { SetValue(value); }
    // Keeps the position inside the clamp range (0 to 0: no clamp).
    void UpdateValueFromSlider();

    void OnScrollChanged(wxScrollEvent& event);
    void OnScrollThumbTrack(wxScrollEvent& event);
    void OnScrollThumbRelease(wxScrollEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    // A drag is in progress and its undo block is open.
    bool mbThumbTracking = false;
    int mWrapMin = 0;
    int mWrapMax = 0;

protected:
    // Opens the drag's undo block, unless it is open already.
    void BeginThumbTracking();
    // Closes the drag's undo block, if one is open.
    void EndThumbTracking();
    // The position kept inside the clamp range.
    int ClampToWrap(int position) const;
    // Sets the slider's own range and then the page size (the toolkit
    // derives a page size of its own from a new range).
    void SetRangeKeepingPage(int min, int max, int pageSize);
    // Sets the clamp range and the slider's range for a slider of the given
    // steps per unit (below 1 counts as 1); returns the steps in use.
    int SetRangeWithSteps(int min, int max, int steps);

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnScrollStep(wxScrollEvent& event);
    void OnFocusOrCaptureLost(wxEvent& event);

    // The left button went down on the slider and has not come up yet.
    bool mbLeftDown = false;
};

class SliderFloat_cls : public SliderInt_cls {
public:
    using SliderInt_cls::SliderInt_cls;

    // Sets the clamp range and the slider's range (both in positions) and
    // the steps per unit (below 1 counts as 1).
    void SetRangeSliderWrapperFloat(int min, int max, int steps);
    // position / steps. (Named apart from the toolkit's int GetValue.)
    float GetValueNumber() const;
    void SetValueFloat(float value);

    int mSteps = 1;
};

class SliderDouble_cls : public SliderInt_cls {
public:
    using SliderInt_cls::SliderInt_cls;

    void SetRangeSliderWrapperDouble(int min, int max, int steps);
    double GetValueNumber() const;
    void SetValueDouble(double value);

    int mSteps = 1;
};
