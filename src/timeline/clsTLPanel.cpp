/*
 * Implements the shared behaviour of the strips: buffered painting, a copy of the clock's frames,
 * and dragging of the region handles and the frame marker. For each mouse event SetInitRegion must
 * run before ProcMouseEventBase, because it stores the two region pointers, the frame under the
 * pointer and the columns used for hit testing. ProcMouseEventBase then writes through those
 * pointers or sets the clock's index, and repaints and notifies the top-level window when
 * something changed. Derived strips supply the picture through DrawStrip.
 */
#include "base/clsModalSeam.h"
#include "timeline/clsTLPanel.h"

#include <algorithm>

#include <wx/image.h>
#include <wx/dcbuffer.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include "animation/clsTimeCtrl.h"
#include "base/clsFilename.h"
#include "widgets/clsWidgetCommon.h"

TimeCtrl_cls* TLPanel_cls::mspCTimeLink = nullptr;

wxBitmap LoadTimeLineBitmap(const wxString& path)
{
    wxImage image;
    if (!FilenameWX_cls::LoadImage(image, path, wxBITMAP_TYPE_PNG))
        return wxBitmap();
    return wxBitmap(image);
}

wxIcon LoadTimeLineIcon(const wxString& path)
{
    wxIcon icon;
    const wxBitmap bitmap = LoadTimeLineBitmap(path);
    // Without a readable image the icon stays empty instead of being built from an invalid bitmap.
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}

TLPanel_cls::TLPanel_cls(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER)
{
    mMargin = kMargin;
    SetBackgroundColour(wxColour(216, 216, 216));
    // wxAutoBufferedPaintDC requires this style, which also stops the background from being erased
    // before each paint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &TLPanel_cls::OnPaint, this);
    Bind(wxEVT_CHAR, &TLPanel_cls::OnChar, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &TLPanel_cls::OnCaptureLost, this);
}

TLPanel_cls::~TLPanel_cls()
{
    // A window must not be destroyed while it holds the mouse capture, which is the case when the
    // strip goes away in mid-drag.
    if (HasCapture())
        ReleaseMouse();
}

void TLPanel_cls::UpdateDisplay()
{
    Refresh(false);
    Update();
}

void TLPanel_cls::OnPaint(wxPaintEvent& /*event*/)
{
    // Declared ahead of the DC and so destroyed after it: the scope still holds while the buffer
    // is copied to the screen.
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlacePaint);
    wxAutoBufferedPaintDC dc(this);
    DrawStrip(dc);
}

void TLPanel_cls::OnChar(wxKeyEvent& event)
{
    if (wxWindow* parent = GetParent())
        WidgetCommon_cls::SendKeyEvent(parent, event);
}

void TLPanel_cls::UpdateTLFrame()
{
    // Without a clock the strip keeps the frames it copied last.
    if (mspCTimeLink == nullptr)
        return;
    const TimeCtrl_cls& time = *mspCTimeLink;
    mCurrentFrame = time.mCurrentFrame;
    mMaxFrame = time.GetMaxFrame();
    mWorkAreaMin = time.mCWorkAreaMin.mValue;
    mWorkAreaMax = time.mCWorkAreaMax.mValue;
    mActiveAreaMin = time.mCActiveAreaMin.mValue;
    mActiveAreaMax = time.mCActiveAreaMax.mValue;
    mStep = time.GetStep();
}

// Both pointers must be non-null and outlive the drag, since later events and a lost capture write
// through them.
void TLPanel_cls::SetInitRegion(const wxMouseEvent& event, int* regionStart, int* regionEnd)
{
    mpRegionStart = regionStart;
    mpRegionEnd = regionEnd;
    mRegionStartAtEvent = *regionStart;
    mRegionEndAtEvent = *regionEnd;
    SetMemberSize(GetClientSize());
    mFrameUnderPointer = FrameFromColumn(event.GetX(), mWidth, mMargin, mRangeStart, mRangeEnd);
    // During a drag the frame copied earlier is kept, so the clock's changes do not disturb it.
    if (!mbDragging && mspCTimeLink != nullptr)
        mCurrentFrame = mspCTimeLink->mCurrentFrame;
    const int start = *regionStart;
    const int end = *regionEnd;
    // The second argument is a length, not an end: 20 to 50 passes 20 and 30. Negative values are
    // raised to 0 first, as the cast would turn them into huge frame numbers.
    CalcCoordinateX0X1(static_cast<unsigned int>(std::max(start, 0)),
                       static_cast<unsigned int>(std::max(end - start, 0)),
                       static_cast<unsigned int>(std::max(mRangeStart, 0)),
                       static_cast<unsigned int>(std::max(mRangeEnd, 0)));
    // An empty range has no scale to place frames by, so the region fills the strip between its
    // margins: 10 to 390 for width 400 and margin 10.
    if (mRangeStart == mRangeEnd) {
        mX0 = mMargin;
        mX1 = mWidth - mMargin;
    }
}

void TLPanel_cls::ProcMouseEventBase(wxMouseEvent& event)
{
    TimeCtrl_cls* time = mspCTimeLink;
    if (time == nullptr || mpRegionStart == nullptr)
        return;
    const int x = event.GetX();
    if (event.LeftDown()) {
        mDragKind = DRAG_NONE;
        mWorkingFrame = mCurrentFrame;
        mDragKind = HitRegion(x, mX0, mX1, mCurrentX);
        if (mDragKind == DRAG_START || mDragKind == DRAG_END) {
            SetCursor(wxCursor(wxCURSOR_SIZEWE));
        } else if (mDragKind == DRAG_WHOLE) {
            SetCursor(wxCursor(wxCURSOR_HAND));
        }
        // The pointer's frame and both region ends are remembered as the base for moving the whole
        // region and for undoing a cancelled drag.
        mFrameAtDrag = mFrameUnderPointer;
        mRegionStartAtDrag = *mpRegionStart;
        mRegionEndAtDrag = *mpRegionEnd;
        if (mDragKind != DRAG_NONE) {
            if (!HasCapture())
                CaptureMouse();
            mbDragging = true;
            if (mDragKind == DRAG_MARKER)
                time->SetIndex(static_cast<unsigned int>(std::max(mWorkingFrame, 0)));
        }
    } else if (event.LeftUp()) {
        if (mbDragging)
            EndDrag();
        // EndDrag leaves mDragKind alone, so the marker's final frame can still be set here before
        // the kind is reset.
        if (mDragKind == DRAG_MARKER)
            time->SetIndex(static_cast<unsigned int>(std::max(mWorkingFrame, 0)));
        mDragKind = DRAG_NONE;
    } else if (event.Dragging() && mbDragging) {
        switch (mDragKind) {
        case DRAG_START:
            *mpRegionStart = mFrameUnderPointer;
            break;
        case DRAG_END:
            *mpRegionEnd = mFrameUnderPointer;
            break;
        case DRAG_WHOLE:
            // The offset counts from the press, not from the previous event, so nothing adds up
            // over many moves. Pressed at frame 30 with the pointer now at 37, it is 7.
            MoveRegion(mFrameUnderPointer - mFrameAtDrag, mRangeStart, mRangeEnd, mRegionStartAtDrag,
                       mRegionEndAtDrag, mpRegionStart, mpRegionEnd);
            break;
        case DRAG_MARKER:
            mWorkingFrame = mFrameUnderPointer;
            time->SetIndex(static_cast<unsigned int>(std::max(mWorkingFrame, 0)));
            break;
        default:
            break;
        }
    }

    // Compared with the values SetInitRegion saved for this same event, so a motion that stays
    // within one frame causes no update.
    if (*mpRegionStart != mRegionStartAtEvent || *mpRegionEnd != mRegionEndAtEvent) {
        time->CheckWorkingArea();
        time->UpdateDF3SeqGUI(false);
        UpdateDisplay();
        PostToTop(ID_MENU_SIDE_PANELS);
    }
    // Stored before the repaint below, because the drag label is drawn from these two values.
    mLastPointerX = x;
    mLastFrameUnderPointer = mFrameUnderPointer;
    if (mWorkingFrame != mLastNotifiedFrame) {
        UpdateDisplay();
        PostToTop(ID_MENU_REFRESH);
        PostToTop(ID_MENU_SIDE_PANELS);
        mLastNotifiedFrame = mWorkingFrame;
    }
}

void TLPanel_cls::EndDrag()
{
    if (HasCapture())
        ReleaseMouse();
    mbDragging = false;
    SetCursor(wxNullCursor);
}

// The capture is already gone, so nothing is released here. A marker drag is not taken back: the
// clock keeps the last frame set.
void TLPanel_cls::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/)
{
    // A lost capture cancels the drag: the region goes back to where the
    // drag started.
    if (mbDragging && mpRegionStart != nullptr &&
        (mDragKind == DRAG_START || mDragKind == DRAG_END || mDragKind == DRAG_WHOLE)) {
        *mpRegionStart = mRegionStartAtDrag;
        *mpRegionEnd = mRegionEndAtDrag;
        if (mspCTimeLink != nullptr) {
            mspCTimeLink->CheckWorkingArea();
            mspCTimeLink->UpdateDF3SeqGUI(false);
        }
    }
    mbDragging = false;
    mDragKind = DRAG_NONE;
    SetCursor(wxNullCursor);
    Refresh(false);
}

void TLPanel_cls::DrawRegionSliderX0X1(wxDC& dc)
{
    dc.SetBrush(wxBrush(wxColour(wxT("AQUAMARINE")), wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxBLACK_PEN);
    const int h = mHeight;
    // The handles lie outside the region's columns: with mX0 100 and mX1 200 they span 93 to 99
    // and 200 to 206. Their outer edges start 3 pixels lower, which slants the tops.
    const wxPoint start[4] = {wxPoint(mX0 - 1, 0), wxPoint(mX0 - 1, h - 1), wxPoint(mX0 - 7, h - 1),
                              wxPoint(mX0 - 7, 3)};
    const wxPoint end[4] = {wxPoint(mX1, 0), wxPoint(mX1, h - 1), wxPoint(mX1 + 6, h - 1), wxPoint(mX1 + 6, 3)};
    dc.DrawPolygon(4, start, 0, 0, wxODDEVEN_RULE);
    dc.DrawPolygon(4, end, 0, 0, wxODDEVEN_RULE);
}

void TLPanel_cls::DrawDragLabel(wxDC& dc)
{
    if (!mbDragging || !(mDragKind == DRAG_START || mDragKind == DRAG_END || mDragKind == DRAG_MARKER))
        return;
    dc.SetFont(*wxSMALL_FONT);
    dc.SetTextForeground(*wxRED);
    // The label stands 15 pixels right of the pointer, or 25 left of it past 70 percent of the
    // width, so it is not cut off. At width 400, pointer 100 gives 115 and pointer 300 gives 275.
    int x = mLastPointerX + 15;
    if (mLastPointerX > 0.7 * mWidth)
        x -= 40;
    dc.DrawText(wxString::Format(wxT("%d"), mLastFrameUnderPointer), x, 0);
}

void TLPanel_cls::PostToTop(int id)
{
    WidgetCommon_cls::SendMenuEventToTop(this, id);
}
