// A one-row strip of 20-pixel cells, one icon each, with a yellow mark
// under the chosen cell and a counter text ("chosen/count") to the right.
// A click on a cell chooses it and is reported to the parent window as a
// combo-box selection event with the selector's id.
#pragma once

#include <vector>

#include <wx/icon.h>
#include <wx/imaglist.h>
#include <wx/panel.h>

#include "widgets/clsTabCtrl.h"
#include "widgets/clsWidgetEX.h"

class IconSelector_cls : public wxPanel, public WidgetEX_cls, public TabCtrl_cls {
public:
    IconSelector_cls(wxWindow* parent, wxWindowID id, unsigned selected, unsigned count,
                     const std::vector<wxIcon>* icons, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);
    ~IconSelector_cls() override;
    IconSelector_cls(const IconSelector_cls&) = delete;
    IconSelector_cls& operator=(const IconSelector_cls&) = delete;

    wxWindow* GetPWindow() override { return this; }

    // Replaces the icons; nothing is redrawn until the next paint.
    void RemakeImageList(const std::vector<wxIcon>* icons);
    void SetValueInt(int value);
    // The cell under the event's x position, or -1 when there is none.
    int GetSelected(wxMouseEvent& event);

    // Draws the whole selector; does nothing until the selector has been
    // given its size.
    void UpdateDisplay(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event) { ProcessKeyEvent(event); }

    wxImageList* mpCImageList = nullptr;
    int mSelected = 0;
    int mCount = 0;
    int mTextHeight = 18;
    int mWidth = 0;
    int mHeight = -1;

private:
    void AddIcons(const std::vector<wxIcon>* icons);

    wxDECLARE_EVENT_TABLE();
};
