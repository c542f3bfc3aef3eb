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
    // Closes the drag's undo block, if one is open.
    void EndThumbTracking();

private:
    void OnFocusOrCaptureLost(wxEvent& event);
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
