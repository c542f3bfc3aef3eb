// Display-only panels that plot caller functions y = f(x) over the unit
// square: GraphPanel_cls draws each function as a curve in its own colour,
// PanelColorBar_cls shows the first three as the red, green and blue of a
// horizontal colour band.
//
// The panels sample the functions at every paint; they own neither the
// functions nor the data behind mpUserData. Key characters and mouse events
// go on to the parent window.
#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/panel.h>

struct structFuncPointer {
    double (*mpFunc)(double x, void* data) = nullptr;
};

struct structKeyPoint {
    double x = 0.0;
    double y = 0.0;
};

class GraphPanel_cls : public wxPanel {
public:
    using FuncType = double (*)(double x, void* data);

    GraphPanel_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);
    ~GraphPanel_cls() override = default;

    // Appends a function drawn with the given number of samples, in black.
    void SetFunction(FuncType func, unsigned sampleNum);
    // Colour of the function registered last.
    void SetColorLastItem(const wxColour& colour);
    // Drops all key points; afterwards there is one empty list per function.
    void ClearKeyPoint();
    // Appends a key point to the list of function index (ignored when that
    // list does not exist).
    void SetKeyPoint(unsigned index, double x, double y);

    // Pixel coordinates of (x1, y1) and (x2, y2) into mCoordX1 ... mCoordY2.
    void CalcCoordinates(double x1, double y1, double x2, double y2);
    // margin + fraction * (size - 2 * margin) along axis 0 (horizontal) or
    // 1 (vertical), truncated.
    int GetCoordinate(double fraction, unsigned axis) const;
    void SetMemberSize(const wxSize& size);

    // Draws the whole panel on the device context.
    virtual void UpdateDisplay(wxDC& dc);
    void DrawCurrentIndex(wxDC& dc);
    void DrawKeyPoint(wxDC& dc);

    std::vector<structFuncPointer> mVFuncPointer;
    std::vector<unsigned> mVSampleNum;
    std::vector<wxColour> mVColour;
    std::vector<std::vector<structKeyPoint>> mVVKeyPoint;
    int mWidth = 0;
    int mHeight = 0;
    int mMarginX = 2;
    int mMarginY = 2;
    int mFrameExtraWidth = 0;
    int mFrameExtraHeight = 0;
    double mXMin = 0.0;
    double mYMin = 0.0;
    double mXMax = 1.0;
    double mYMax = 1.0;
    bool mbShowCurrentIndex = false;
    bool mbShowKeyPoint = false;
    bool mbDrawFrame = true;
    double mCurrentIndex = 0.0;
    void* mpUserData = nullptr;
    int mCoordX1 = 0;
    int mCoordY1 = 0;
    int mCoordX2 = 0;
    int mCoordY2 = 0;

protected:
    // Data point to pixel column / row (row grows downward).
    int MapX(double x) const;
    int MapY(double y) const;
    // Reads the size of the device context; false when there is nothing to
    // draw on.
    bool ReadSize(wxDC& dc);
    void DrawFrame(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);

    wxDECLARE_EVENT_TABLE();
};

class PanelColorBar_cls : public GraphPanel_cls {
public:
    PanelColorBar_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    void UpdateDisplay(wxDC& dc) override;
    // The text drawn over the band; the band asks to be wide enough for it
    // (and never asks for less afterwards, so a form does not jump as the
    // caption changes).
    void SetCaption(const wxString& caption);
    // The bar of an item panel's colour map: a one-pixel wider frame, four
    // pixels each side, no current-position line.
    void UseItemPanelLayout();

    wxString mstrCaption;
};
