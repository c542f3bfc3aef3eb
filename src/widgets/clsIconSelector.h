// A strip of 20-pixel cells, one icon each, with a yellow mark under the
// chosen cell and a counter text ("chosen/count") to the right. A list that
// does not fit the selector's width is shown in rows, with room kept for the
// counter. A click on a cell chooses it and is reported to the parent window
// as a combo-box selection event with the selector's id.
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
    // A new number of items: the selector asks for the rows they need and
    // has its dialog laid out again once the caller's handler has returned.
    void SetCount(int count);
    // Cells in a row: every cell when the list fits the width, else as many
    // as leave room for the counter.
    int CellsPerRow() const;
    int Rows() const;
    // The cell's place in client coordinates.
    wxRect GetCellRect(int cell) const;
    // The cell under the event's position, or -1 when there is none.
    int GetSelected(wxMouseEvent& event);

    // Draws the whole selector; does nothing until the selector has been
    // given its size.
    void UpdateDisplay(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnKeyDown(wxKeyEvent& event) { ProcessKeyEvent(event); }

    wxImageList* mpCImageList = nullptr;
    int mSelected = 0;
    int mCount = 0;
    int mTextHeight = 18;
    int mWidth = 0;
    int mHeight = -1;

private:
    void AddIcons(const std::vector<wxIcon>* icons);
    // The top of the first row.
    int Top() const;
    // Asks for the height of the rows; true when the request changed.
    bool FitRows();
    void LayOutDialogLater();

    wxDECLARE_EVENT_TABLE();
};
