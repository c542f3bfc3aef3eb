/*
 * Draws the scene from frame 0 to its last frame and lets the mouse change the active area.
 * OnMouse hands the base class pointers to the clock's own two active-area values, so a drag works
 * on the clock itself. DrawStrip calls UpdateTLFrame before it reads any frame field and maps
 * everything over 0 to mMaxFrame.
 */
#include "timeline/clsTLPanelAA.h"

#include <cstdlib>

#include "animation/clsTimeCtrl.h"

TLPanelAA_cls::TLPanelAA_cls(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : TLPanel_cls(parent, id, pos, size), mCIcon(LoadTimeLineIcon(wxT("ICONS/TimeSliderSmall.png")))
{
    BindMouseEvents(this, &TLPanelAA_cls::OnMouse);
}

void TLPanelAA_cls::OnMouse(wxMouseEvent& event)
{
    if (mspCTimeLink != nullptr) {
        UpdateTLFrame();
        SetRange(0, mMaxFrame);
        SetInitRegion(event, &mspCTimeLink->mCActiveAreaMin.mValue, &mspCTimeLink->mCActiveAreaMax.mValue);
        ProcMouseEventBase(event);
    }
    event.Skip();
}

void TLPanelAA_cls::DrawStrip(wxDC& dc)
{
    dc.SetBackground(wxBrush(wxColour(216, 216, 216)));
    dc.Clear();
    SetMemberSize(GetClientSize());
    UpdateTLFrame();
    const int max = mMaxFrame;
    int x0 = 0;
    int x1 = 0;

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    // The work area is mapped into locals; mX0 and mX1 are kept for the active area below.
    MapSpan(mWorkAreaMin, mWorkAreaMax - mWorkAreaMin, 0, max, mWidth, mMargin, &x0, &x1);
    dc.DrawRectangle(x0, 0, x1 - x0, mHeight);

    dc.SetBrush(wxBrush(wxColour(191, 216, 216, 100)));
    CalcCoordinateX0X1(mActiveAreaMin, mActiveAreaMax - mActiveAreaMin, 0, max);
    dc.DrawRectangle(mX0, 3, mX1 - mX0, mHeight - 6);
    DrawRegionSliderX0X1(dc);

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxRED_BRUSH);
    dc.DrawRectangle(mCurrentX, 0, 1, mHeight);

    if (mCIcon.IsOk()) {
        const bool marker = IsDragging() && GetDragKind() == DRAG_MARKER;
        dc.DrawIcon(mCIcon, (marker ? mWorkingX : mCurrentX) - 3, 2);
    }
    DrawDragLabel(dc);

    dc.SetFont(*wxSMALL_FONT);
    dc.SetTextForeground(wxColour(128, 128, 128));
    int tx = mWidth / 2 - 16;
    // In a 400 pixel strip tx is 184, and a pointer last at column 121 to 247 moves the counter to
    // column 24.
    if (std::abs(mLastPointerX - tx) <= 63)
        tx = 24;
    dc.DrawText(wxString::Format(wxT("%d / %d"), mCurrentFrame, max), tx, 0);
}
