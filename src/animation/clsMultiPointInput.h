// The controller of a point set (hot spots, light sources): a list of
// key-framed points with one time-line row each, placed in the views and
// edited in the set's dialog, which is at the same time the list. It keeps
// the active point and the active time-line row in step.
#pragma once

#include <wx/string.h>

#include "gldraw/clsDrawItem.h"
#include "widgets/clsDialogControl.h"

class FrameMain_cls;
class MultiPointInputGUI_cls;

class MultiPointInput_cls : public DialogControl_cls, public DrawItem_cls {
public:
    MultiPointInput_cls() = default;
    ~MultiPointInput_cls() override = default;

    // Refreshes both forms of the dialog.
    void UpdateItems(bool force) override;

    void SetTag(const wxString& tag) { mTag = tag; }
    // Keeps the dialog and registers it as the controller's dialog.
    void SetPGUI(MultiPointInputGUI_cls* gui);
    // The first call stores the main window and creates the dialog over it.
    void SetParent(FrameMain_cls* frame);
    // The first point whose row is the active time-line row, -1 if none.
    int GetSelectedIndex();
    // Draws the path of point index (every point for -1), then evaluates
    // every point at the current time.
    void DrawGLPath(int glyph, double scale, int index);
    // Makes the active point's row the active time-line row.
    void UpdateActiveOnTL();
    // Makes the point of that row the active point.
    void UpdateActiveFromTag(const wxString& rowName);
    // Evaluates every point at the current time; always true.
    bool UpdateInterpolatedValues();
    // The current scene time, from the main window's clock when there is one.
    double GetCurrentTime() const;
    wxString GetRowName(int i) const;

    MultiPointInputGUI_cls* mpCGUI = nullptr;
    wxString mTag;
    FrameMain_cls* mpCFrameMain = nullptr;

private:
    void EvaluateAll();
};
