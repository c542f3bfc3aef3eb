// The frame-to-pixel mapping that every strip of the time line shares: a
// frame axis drawn across the strip's width with a margin kept free at each
// end, and the pixel columns of the last mapped span, the current frame and
// the frame the current-frame marker is dragged to.
//
// The arithmetic lives in static functions over plain values, so that the
// strips and the key-frame rows draw and hit-test with exactly the numbers a
// headless table checks.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

class TLPanelBase_cls {
public:
    // What a press on a region slider grabs.
    enum { DRAG_NONE = 0, DRAG_START = 1, DRAG_END = 2, DRAG_WHOLE = 3, DRAG_MARKER = 4 };
    // Tick, dark-tick and label spacing of the tick ruler, in frames.
    struct TickSpacing {
        int tick;
        int dark;
        int label;
    };

    static constexpr int kMargin = 10;

    void SetMemberSize(const wxSize& size)
    {
        mWidth = size.GetWidth();
        mHeight = size.GetHeight();
    }
    // Column of a ratio of the frame axis.
    int GetDeviceX(float ratio) const { return MapRatio(ratio, mWidth, mMargin); }
    // Maps the span [start, start + length] and the current and working
    // frames over [rangeStart, rangeEnd] into x0, x1 and the two marker
    // columns.
    void CalcCoordinateX0X1(unsigned int start, unsigned int length, unsigned int rangeStart,
                            unsigned int rangeEnd);

    // ---- the arithmetic ----
    // (int)(ratio x (width - 2 margin) + margin), truncated toward zero.
    static int MapRatio(float ratio, int width, int margin);
    // The columns of a span of frames over a range; a span is never
    // narrower than one pixel. With an empty range every fraction is 0
    // (the end's is 1).
    static void MapSpan(unsigned int start, unsigned int length, unsigned int rangeStart,
                        unsigned int rangeEnd, int width, int margin, int* x0, int* x1);
    // The column of one frame over a range.
    static int MapFrame(unsigned int frame, unsigned int rangeStart, unsigned int rangeEnd, int width,
                        int margin);
    // The frame under pointer column x, rounded to the nearest and limited to
    // [0, rangeEnd]; 0 with an empty range.
    static int FrameFromColumn(int x, int width, int margin, int rangeStart, int rangeEnd);
    // What a press at column x grabs: the current-frame marker within 4
    // pixels, the start handle in the 6 pixels before x0, the end handle in
    // the 6 after x1, the region strictly between them. A press exactly on
    // x0 or x1 grabs nothing.
    static int HitRegion(int x, int x0, int x1, int markerColumn);
    // Moves a region by d frames inside [rangeStart, rangeEnd]; each end is
    // clamped on its own, so a region pushed against a range end shrinks.
    static void MoveRegion(int d, int rangeStart, int rangeEnd, int startAtDrag, int endAtDrag, int* start,
                           int* end);
    // Tick table of the ruler for an active span (active end - start).
    static TickSpacing GetTickSpacing(int span);
    // Snap radius of a key drag: a hundredth of the active span, 0 below 100.
    static int SnapRadius(int activeStart, int activeEnd);
    // Snapping of a dragged frame f onto the marked frames: walking from
    // f - r, every marked frame within r of the last one reached becomes the
    // result, so the drag snaps to the last marked frame reachable in steps
    // of at most r frames. Marks past the table are not read.
    static int SnapFrame(int f, int r, const std::vector<bool>& marks);

    int mWorkingFrame = 0;
    int mCurrentFrame = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mMargin = kMargin;
    int mX0 = 0;
    int mX1 = 0;
    int mCurrentX = 0;
    int mWorkingX = 0;
};
