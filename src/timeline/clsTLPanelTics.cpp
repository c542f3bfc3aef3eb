/*
 * Draws the frame ruler of the active area. A paint takes its spacings from the length of that
 * area, walks the frames from five before it to five after it, and puts the current frame's line
 * on top.
 */
#include "timeline/clsTLPanelTics.h"

#include <algorithm>

TLPanelTics_cls::TLPanelTics_cls(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : TLPanel_cls(parent, id, pos, size)
{
}

void TLPanelTics_cls::DrawStrip(wxDC& dc)
{
    dc.SetBackground(wxBrush(wxColour(216, 216, 216)));
    dc.Clear();
    SetMemberSize(GetClientSize());
    UpdateTLFrame();
    // An active area of 0 to 300 gives ticks each 2 frames, dark ones each 10 and labels each 20.
    const TickSpacing spacing = GetTickSpacing(mActiveAreaMax - mActiveAreaMin);
    const int step = std::max(mStep, 1);
    const int first = std::max(mActiveAreaMin - 5, 0) / step * step;
    const int last = std::min(mActiveAreaMax + 5, mMaxFrame) / step * step;
    const unsigned int aMin = static_cast<unsigned int>(std::max(mActiveAreaMin, 0));
    const unsigned int aMax = static_cast<unsigned int>(std::max(mActiveAreaMax, 0));

    dc.SetFont(*wxSMALL_FONT);
    dc.SetTextForeground(wxColour(128, 128, 128));
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxBrush dark(wxColour(32, 32, 32));
    const wxBrush light(wxColour(128, 128, 128));
    int x0 = 0;
    int x1 = 0;
    for (int i = first; i <= last; ++i) {
        // The walk goes frame by frame because the tick spacing need not be a multiple of mStep.
        if (i % spacing.tick != 0)
            continue;
        // Ticks are placed by x0 alone; x1 only helps to tell whether the cell is visible.
        MapSpan(static_cast<unsigned int>(i), static_cast<unsigned int>(step), aMin, aMax, mWidth, mMargin, &x0, &x1);
        if (x1 < 0 || x0 > mWidth)
            continue;
        dc.SetBrush(i % spacing.dark == 0 ? dark : light);
        if (i % spacing.label == 0) {
            dc.DrawText(wxString::Format(wxT("%u"), static_cast<unsigned int>(i)), x0 + 2, 7);
            dc.DrawRectangle(x0, mHeight - 6, 1, 6);
        } else {
            dc.DrawRectangle(x0, mHeight - 3, 1, 3);
        }
    }

    dc.SetBrush(*wxRED_BRUSH);
    const int xc = MapFrame(static_cast<unsigned int>(std::max(mCurrentFrame, 0)), aMin, aMax, mWidth, mMargin);
    dc.DrawRectangle(xc, 0, 1, mHeight);
}
