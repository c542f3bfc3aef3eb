/*
 * Converts between frame numbers and pixel columns, and does the arithmetic of region drags, ruler
 * ticks and key snapping. MapSpan and MapFrame turn frames into a fraction of a range, which
 * MapRatio scales to the width inside the margins; FrameFromColumn goes the other way.
 * CalcCoordinateX0X1 alone works on the object: size, margin and both frames must be set before
 * it, and it stores the four columns.
 */
#include "timeline/clsTLPanelBase.h"

#include <algorithm>

int TLPanelBase_cls::MapRatio(float ratio, int width, int margin)
{
    return static_cast<int>(ratio * static_cast<float>(width - 2 * margin) + static_cast<float>(margin));
}

void TLPanelBase_cls::MapSpan(unsigned int start, unsigned int length, unsigned int rangeStart,
                              unsigned int rangeEnd, int width, int margin, int* x0, int* x1)
{
    // The frame numbers may lie before the range: the differences are taken
    // signed so that a span left of the range maps left of the margin.
    const float n = static_cast<float>(static_cast<long long>(rangeEnd) - rangeStart);
    float r0 = 0.0f;
    float r1 = 1.0f;
    if (n != 0.0f) {
        r0 = static_cast<float>(static_cast<long long>(start) - rangeStart) / n;
        r1 = static_cast<float>(static_cast<long long>(start) + length - rangeStart) / n;
    }
    *x0 = MapRatio(r0, width, margin);
    *x1 = MapRatio(r1, width, margin);
    // With width 120, margin 10 and range 0 to 1000, frame 500 spans 60.0 to 60.1; both truncate
    // to 60, so x1 becomes 61.
    if (*x0 == *x1)
        *x1 = *x0 + 1;
}

int TLPanelBase_cls::MapFrame(unsigned int frame, unsigned int rangeStart, unsigned int rangeEnd, int width,
                              int margin)
{
    const float n = static_cast<float>(static_cast<long long>(rangeEnd) - rangeStart);
    const float r = n != 0.0f ? static_cast<float>(static_cast<long long>(frame) - rangeStart) / n : 0.0f;
    return MapRatio(r, width, margin);
}

void TLPanelBase_cls::CalcCoordinateX0X1(unsigned int start, unsigned int length, unsigned int rangeStart,
                                         unsigned int rangeEnd)
{
    MapSpan(start, length, rangeStart, rangeEnd, mWidth, mMargin, &mX0, &mX1);
    mCurrentX = MapFrame(static_cast<unsigned int>(mCurrentFrame), rangeStart, rangeEnd, mWidth, mMargin);
    mWorkingX = MapFrame(static_cast<unsigned int>(mWorkingFrame), rangeStart, rangeEnd, mWidth, mMargin);
}

int TLPanelBase_cls::FrameFromColumn(int x, int width, int margin, int rangeStart, int rangeEnd)
{
    const int axis = width - 2 * margin;
    if (rangeStart == rangeEnd || axis <= 0)
        return rangeStart == rangeEnd ? 0 : std::clamp(rangeStart, 0, std::max(rangeEnd, 0));
    // The added half turns truncation into rounding: with width 120, margin 10 and range 0 to 50,
    // column 35 lies at 12.5 and gives frame 13.
    const double f = static_cast<double>(x - margin) / axis * (rangeEnd - rangeStart) + rangeStart + 0.5;
    // Far outside the strip (a captured drag) the double may not fit an int.
    const double limited = std::clamp(f, -1.0, static_cast<double>(rangeEnd) + 1.0);
    return std::clamp(static_cast<int>(limited), 0, std::max(rangeEnd, 0));
}

int TLPanelBase_cls::HitRegion(int x, int x0, int x1, int markerColumn)
{
    // Tested first, so the marker wins where it overlaps a handle: with x0 at 20 and the marker at
    // 22, column 19 grabs the marker.
    if (markerColumn - 4 <= x && x <= markerColumn + 4)
        return DRAG_MARKER;
    int kind = DRAG_NONE;
    if (x0 - 6 <= x && x < x0)
        kind = DRAG_START;
    if (x1 < x && x <= x1 + 6)
        kind = DRAG_END;
    if (x0 < x && x < x1)
        kind = DRAG_WHOLE;
    return kind;
}

void TLPanelBase_cls::MoveRegion(int d, int rangeStart, int rangeEnd, int startAtDrag, int endAtDrag, int* start,
                                 int* end)
{
    *start = std::max(rangeStart, startAtDrag + d);
    *end = std::min(rangeEnd, endAtDrag + d);
}

TLPanelBase_cls::TickSpacing TLPanelBase_cls::GetTickSpacing(int span)
{
    struct Row {
        int upTo;
        TickSpacing spacing;
    };
    // Rows must stay in ascending order because the first match wins; a span of 100 labels each 5
    // frames, 101 each 10.
    static const Row rows[] = {
        {20, {1, 1, 1}},      {50, {1, 1, 2}},       {100, {1, 5, 5}},        {200, {1, 5, 10}},
        {500, {2, 10, 20}},   {1000, {5, 25, 50}},   {2000, {10, 50, 100}},   {5000, {20, 100, 200}},
    };
    for (const Row& row : rows) {
        if (span <= row.upTo)
            return row.spacing;
    }
    return {50, 250, 500};
}

int TLPanelBase_cls::SnapRadius(int activeStart, int activeEnd)
{
    return (activeEnd - activeStart) / 100;
}

int TLPanelBase_cls::SnapFrame(int f, int r, const std::vector<bool>& marks)
{
    const long long count = static_cast<long long>(marks.size());
    long long result = f;
    long long limit = static_cast<long long>(f) + r;
    for (long long i = static_cast<long long>(f) - r; i <= limit; ++i) {
        if (i >= 0 && i < count && marks[static_cast<size_t>(i)]) {
            result = i;
            // Moving the limit lets the walk chain: f 10, r 3 and marks 9, 12 and 15 end at 15.
            // With r 0 only f itself is tested.
            limit = i + r;
        }
    }
    return static_cast<int>(result);
}
