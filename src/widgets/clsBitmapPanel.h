// A button-like panel that shows one of several bitmaps and steps to the
// next one on every click; a click is reported to the parent window as a
// left-button-up mouse event carrying the panel's id.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "widgets/clsWidgetEX.h"

class BitmapPanel_cls : public wxPanel, public WidgetEX_cls {
public:
    BitmapPanel_cls(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
    wxWindow* GetPWindow() override { return this; }

    // The bitmaps are not owned; the caller keeps them alive.
    void AddBitmapP(wxBitmap* bitmap) { mVpCBitmap.push_back(bitmap); }
    void SetBitmapPDisable(wxBitmap* bitmap) { mpCBitmapDisable = bitmap; }
    void SetOffset(int x, int y)
    {
        mOffsetX = x;
        mOffsetY = y;
    }

    // The bitmap shown now: the disabled one while disabled (when set),
    // otherwise the one at mIndex; null when there is none.
    wxBitmap* GetShownBitmap();

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event) { ProcessKeyEvent(event); }

    int mOffsetX = 1;
    int mOffsetY = 2;
    bool mbPressed = false;
    int mIndex = 0;
    std::vector<wxBitmap*> mVpCBitmap;
    wxBitmap* mpCBitmapDisable = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
