// A thin strip above the time line's rows: a frame axis over the strip's
// width, a copy of the scene clock's frame numbers, and the region slider, a
// range of frames with a handle at each end and the current-frame marker,
// that the user drags with the mouse.
//
// Strips draw only inside their paint handler (GTK3 paints buffered);
// UpdateDisplay asks for that paint at once.
#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/icon.h>
#include <wx/panel.h>

#include "timeline/clsTLPanelBase.h"

class TimeCtrl_cls;

// The time line's icon files (under ICONS/, read from the working folder):
// a missing or unreadable file gives an empty bitmap or icon, and the
// control that shows it still works.
wxBitmap LoadTimeLineBitmap(const wxString& path);
wxIcon LoadTimeLineIcon(const wxString& path);

// Binds every mouse event type to one handler, as an event table's
// EVT_MOUSE_EVENTS does.
template <class T>
void BindMouseEvents(T* window, void (T::*handler)(wxMouseEvent&))
{
    // Each type keeps its typed tag: Bind checks the handler against it.
    window->Bind(wxEVT_LEFT_DOWN, handler, window);
    window->Bind(wxEVT_LEFT_UP, handler, window);
    window->Bind(wxEVT_LEFT_DCLICK, handler, window);
    window->Bind(wxEVT_MIDDLE_DOWN, handler, window);
    window->Bind(wxEVT_MIDDLE_UP, handler, window);
    window->Bind(wxEVT_MIDDLE_DCLICK, handler, window);
    window->Bind(wxEVT_RIGHT_DOWN, handler, window);
    window->Bind(wxEVT_RIGHT_UP, handler, window);
    window->Bind(wxEVT_RIGHT_DCLICK, handler, window);
    window->Bind(wxEVT_MOTION, handler, window);
    window->Bind(wxEVT_ENTER_WINDOW, handler, window);
    window->Bind(wxEVT_LEAVE_WINDOW, handler, window);
    window->Bind(wxEVT_MOUSEWHEEL, handler, window);
}

class TLPanel_cls : public TLPanelBase_cls, public wxPanel {
public:
    // Menu commands posted to the top-level window.
    static constexpr int ID_MENU_REFRESH = 6103;
    static constexpr int ID_MENU_SIDE_PANELS = 6109;

    TLPanel_cls(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);
    ~TLPanel_cls() override;

    // Repaints the strip now.
    void UpdateDisplay();
    // What the strip shows; called by the paint handler.
    virtual void DrawStrip(wxDC& dc) = 0;

    // Copies the current, max, work-area, active-area frames and the step
    // from the scene clock.
    void UpdateTLFrame();
    void SetRange(int start, int end)
    {
        mRangeStart = start;
        mRangeEnd = end;
    }
    // Start of every mouse event: the frame under the pointer and the
    // region's columns; regionStart and regionEnd are the two clock values
    // the slider edits.
    void SetInitRegion(const wxMouseEvent& event, int* regionStart, int* regionEnd);
    // The region slider's state machine for one mouse event.
    void ProcMouseEventBase(wxMouseEvent& event);
    // The two handles at x0 and x1.
    void DrawRegionSliderX0X1(wxDC& dc);

    // The drag that runs now, DRAG_NONE when none.
    int GetDragKind() const { return mDragKind; }
    bool IsDragging() const { return mbDragging; }

    // The scene clock every strip reads.
    static TimeCtrl_cls* mspCTimeLink;

    int mLastNotifiedFrame = -1;
    int mMaxFrame = 0;
    int mWorkAreaMin = 0;
    int mWorkAreaMax = 0;
    int mActiveAreaMin = 0;
    int mActiveAreaMax = 0;
    int mStep = 1;
    int* mpRegionStart = nullptr;
    int* mpRegionEnd = nullptr;
    int mRangeStart = 0;
    int mRangeEnd = 0;
    int mRegionStartAtEvent = 0;
    int mRegionEndAtEvent = 0;
    int mFrameAtDrag = 0;
    int mRegionStartAtDrag = 0;
    int mRegionEndAtDrag = 0;
    bool mbDragging = false;
    int mFrameUnderPointer = 0;
    int mDragKind = DRAG_NONE;
    int mLastPointerX = 0;
    int mLastFrameUnderPointer = 0;

protected:
    // The drag label: the frame under the pointer in red, beside it.
    void DrawDragLabel(wxDC& dc);
    // Posts a menu command to the top-level window.
    void PostToTop(int id);

private:
    void OnPaint(wxPaintEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void EndDrag();
};
