/*
 * Draws one bitmap of a list and turns a finished left click into a step to the next one. The
 * mouse handler changes mIndex and the background and asks for a repaint, and the paint handler
 * picks the bitmap through GetShownBitmap. The parent is told last, through a queued event, when
 * mIndex already holds the new position.
 */
#include "base/clsModalSeam.h"
#include "widgets/clsBitmapPanel.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(BitmapPanel_cls, wxPanel)
    EVT_PAINT(BitmapPanel_cls::OnPaint)
    EVT_MOUSE_EVENTS(BitmapPanel_cls::OnMouse)
wxEND_EVENT_TABLE()

BitmapPanel_cls::BitmapPanel_cls(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size)
    : wxPanel(parent, id, pos, size, wxNO_BORDER)
{
    Bind(wxEVT_KEY_DOWN, &BitmapPanel_cls::OnKeyDown, this);
}

wxBitmap* BitmapPanel_cls::GetShownBitmap()
{
    // An empty list shows nothing, even when a disabled bitmap is set.
    if (mVpCBitmap.empty())
        return nullptr;
    if (!IsEnabled() && mpCBitmapDisable != nullptr)
        return mpCBitmapDisable;
    // Owners set the index directly; one outside the list shows nothing.
    if (mIndex < 0 || mIndex >= static_cast<int>(mVpCBitmap.size()))
        return nullptr;
    return mVpCBitmap[mIndex];
}

void BitmapPanel_cls::OnPaint(wxPaintEvent& event)
{
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlacePaint);
    event.Skip();
    wxPaintDC dc(this);
    wxBitmap* bitmap = GetShownBitmap();
    if (bitmap != nullptr && bitmap->IsOk())
        dc.DrawBitmap(*bitmap, mOffsetX, mOffsetY, true);
}

void BitmapPanel_cls::OnMouse(wxMouseEvent& event)
{
    // Leaving the panel cancels the press, so a release after coming back is no click.
    if (event.Leaving()) {
        mbPressed = false;
        SetBackgroundColour(wxNullColour);
        Refresh();
    }
    if (event.LeftDown()) {
        mbPressed = true;
        SetBackgroundColour(wxColour("GREY"));
        Refresh();
    }
    if ((event.LeftUp() && mbPressed) || event.LeftDClick()) {
        ++mIndex;
        // With three bitmaps, index 2 becomes 3 and wraps to 0; with none the index ends at 0 and
        // the click is still reported.
        if (mIndex >= static_cast<int>(mVpCBitmap.size()) || mIndex < 0)
            mIndex = 0;
        mbPressed = false;
        SetBackgroundColour(wxNullColour);
        Refresh();
        wxWindow* parent = GetParent();
        if (parent != nullptr) {
            wxMouseEvent click(wxEVT_LEFT_UP);
            click.SetId(GetId());
            parent->GetEventHandler()->AddPendingEvent(click);
        }
    }
    event.Skip();
}
