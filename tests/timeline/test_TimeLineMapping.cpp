// The time line's arithmetic, as tables: pixel columns of frames and times,
// the frame under the pointer, what a press grabs, region moves, the tick
// ruler's spacings and the snapping of key drags.
#include <gtest/gtest.h>

#include "timeline/clsTLPanelBase.h"
#include "timeline/clsTimeLinePanel.h"

namespace {
using Base = TLPanelBase_cls;
constexpr int kMargin = Base::kMargin;
} // namespace

TEST(TimeLineMapping, ColumnOfARatio)
{
    struct Case {
        float ratio;
        int width;
        int column;
    };
    const Case cases[] = {
        {0.0f, 220, 10}, {1.0f, 220, 210}, {0.5f, 220, 110}, {0.25f, 121, 35},
        // truncated toward zero, also left of the axis
        {0.999f, 220, 209}, {-0.1f, 220, -10}, {-0.01f, 220, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base::MapRatio(c.ratio, c.width, kMargin), c.column) << c.ratio << " " << c.width;
}

TEST(TimeLineMapping, SpansAreNeverNarrowerThanOnePixel)
{
    struct Case {
        unsigned start, length, rangeStart, rangeEnd;
        int width;
        int x0, x1;
    };
    const Case cases[] = {
        {0, 100, 0, 100, 220, 10, 210},
        {20, 10, 0, 100, 220, 50, 70},
        {5, 0, 0, 100, 220, 20, 21},       // zero length: one pixel
        {50, 1, 0, 1000, 220, 20, 21},     // a frame thinner than a pixel
        {40, 10, 20, 60, 220, 110, 160},   // over a range not starting at 0
        {3, 2, 7, 7, 220, 10, 210},        // empty range: fractions 0 and 1
    };
    for (const Case& c : cases) {
        int x0 = 0;
        int x1 = 0;
        Base::MapSpan(c.start, c.length, c.rangeStart, c.rangeEnd, c.width, kMargin, &x0, &x1);
        EXPECT_EQ(x0, c.x0) << c.start << "+" << c.length << " over " << c.rangeStart << ".." << c.rangeEnd;
        EXPECT_EQ(x1, c.x1) << c.start << "+" << c.length << " over " << c.rangeStart << ".." << c.rangeEnd;
    }
}

TEST(TimeLineMapping, FrameUnderThePointer)
{
    struct Case {
        int x, width, start, end, frame;
    };
    const Case cases[] = {
        {10, 220, 0, 100, 0},   {210, 220, 0, 100, 100}, {110, 220, 0, 100, 50},
        {11, 220, 0, 100, 1},   // 0.5 frames rounds up
        {0, 220, 0, 100, 0},    // left of the margin: limited to 0
        {400, 220, 0, 100, 100}, // right of the strip: limited to the end
        {10, 220, 20, 60, 20},  {-100, 220, 20, 60, 0}, // limited to [0, end], not to the range start
        {150, 220, 0, 0, 0},    {5, 220, 0, 0, 0},     // max frame 0: always 0
        {2000000000, 220, 0, 65535, 65535},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base::FrameFromColumn(c.x, c.width, kMargin, c.start, c.end), c.frame)
            << "x " << c.x << " over " << c.start << ".." << c.end;
}

TEST(TimeLineMapping, WhatAPressGrabs)
{
    struct Case {
        int x;
        int kind;
    };
    // Region from column 50 to 100, current-frame marker at 200.
    const Case cases[] = {
        {43, Base::DRAG_NONE}, {44, Base::DRAG_START}, {49, Base::DRAG_START},
        {50, Base::DRAG_NONE}, // exactly on x0: nothing
        {51, Base::DRAG_WHOLE}, {99, Base::DRAG_WHOLE},
        {100, Base::DRAG_NONE}, // exactly on x1: nothing
        {101, Base::DRAG_END},  {106, Base::DRAG_END}, {107, Base::DRAG_NONE},
        {196, Base::DRAG_MARKER}, {204, Base::DRAG_MARKER}, {205, Base::DRAG_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base::HitRegion(c.x, 50, 100, 200), c.kind) << "x " << c.x;
    // The marker zone wins over the region it lies in.
    EXPECT_EQ(Base::HitRegion(72, 50, 100, 75), Base::DRAG_MARKER);
    EXPECT_EQ(Base::HitRegion(70, 50, 100, 75), Base::DRAG_WHOLE);
}

TEST(TimeLineMapping, MovingTheRegionAgainstAnEndShrinksIt)
{
    struct Case {
        int d, start, end;
    };
    const Case cases[] = {
        {5, 15, 45},    // inside the range: moves whole
        {70, 80, 100},  // against the right end: the end stops, the start goes on
        {-20, 0, 20},   // against the left end
        {0, 10, 40},
    };
    for (const Case& c : cases) {
        int start = 0;
        int end = 0;
        Base::MoveRegion(c.d, 0, 100, 10, 40, &start, &end);
        EXPECT_EQ(start, c.start) << c.d;
        EXPECT_EQ(end, c.end) << c.d;
    }
}

TEST(TimeLineMapping, TickTableByActiveSpan)
{
    struct Case {
        int span, tick, dark, label;
    };
    const Case cases[] = {
        {0, 1, 1, 1},       {20, 1, 1, 1},       {21, 1, 1, 2},       {50, 1, 1, 2},
        {100, 1, 5, 5},     {101, 1, 5, 10},     {200, 1, 5, 10},     {201, 2, 10, 20},
        {1000, 5, 25, 50},  {1001, 10, 50, 100}, {2001, 20, 100, 200}, {5000, 20, 100, 200},
        {5001, 50, 250, 500}, {65535, 50, 250, 500},
    };
    for (const Case& c : cases) {
        const Base::TickSpacing s = Base::GetTickSpacing(c.span);
        EXPECT_EQ(s.tick, c.tick) << c.span;
        EXPECT_EQ(s.dark, c.dark) << c.span;
        EXPECT_EQ(s.label, c.label) << c.span;
    }
}

TEST(TimeLineMapping, SnapRadiusIsAHundredthOfTheActiveSpan)
{
    EXPECT_EQ(Base::SnapRadius(0, 99), 0);
    EXPECT_EQ(Base::SnapRadius(0, 100), 1);
    EXPECT_EQ(Base::SnapRadius(50, 149), 0);
    EXPECT_EQ(Base::SnapRadius(0, 1001), 10);
    EXPECT_EQ(Base::SnapRadius(100, 2100), 20);
}

TEST(TimeLineMapping, SnappingReachesTheLastMarkInStepsOfTheRadius)
{
    std::vector<bool> marks(30, false);
    for (int f : {10, 11, 12, 20})
        marks[static_cast<size_t>(f)] = true;
    struct Case {
        int f, r, snapped;
    };
    const Case cases[] = {
        {9, 1, 12},  // 10, then 11, then 12 are each within one frame of the last
        {14, 2, 12}, // back to 12, nothing further within 2 frames of it
        {16, 2, 16}, // no mark within 2 frames
        {11, 0, 11}, // radius 0: only a mark at the frame itself
        {15, 0, 15},
        {18, 3, 20},
        {28, 5, 28}, // marks past the table are not read
        {100, 5, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base::SnapFrame(c.f, c.r, marks), c.snapped) << c.f << " r " << c.r;
}

TEST(TimeLineMapping, StripTimeAndHitTolerance)
{
    // Active area 0.2 .. 0.6 over a strip of 220 pixels.
    EXPECT_DOUBLE_EQ(TimeLinePanel_cls::DoubleIndexFromColumn(10, 0.2, 0.6, 220, kMargin), 0.2);
    EXPECT_DOUBLE_EQ(TimeLinePanel_cls::DoubleIndexFromColumn(210, 0.2, 0.6, 220, kMargin), 0.6);
    EXPECT_DOUBLE_EQ(TimeLinePanel_cls::DoubleIndexFromColumn(110, 0.2, 0.6, 220, kMargin), 0.4);
    EXPECT_EQ(TimeLinePanel_cls::ColumnFromDoubleIndex(0.4, 0.2, 0.6, 220, kMargin), 110);
    EXPECT_EQ(TimeLinePanel_cls::ColumnFromDoubleIndex(0.6, 0.2, 0.6, 220, kMargin), 210);
    // An empty active area maps every time to the margin.
    EXPECT_EQ(TimeLinePanel_cls::ColumnFromDoubleIndex(0.7, 0.0, 0.0, 220, kMargin), 10);
    // Three pixels of time on either side.
    EXPECT_DOUBLE_EQ(TimeLinePanel_cls::HitTolerance(0.0, 1.0, 220, kMargin), 3.0 / 200);
    EXPECT_DOUBLE_EQ(TimeLinePanel_cls::HitTolerance(0.2, 0.6, 220, kMargin), 3.0 * 0.4 / 200);
    // A release moves keys only from two heights above to three below.
    EXPECT_TRUE(TimeLinePanel_cls::IsMoveAllowed(-31, 16));
    EXPECT_FALSE(TimeLinePanel_cls::IsMoveAllowed(-32, 16));
    EXPECT_TRUE(TimeLinePanel_cls::IsMoveAllowed(47, 16));
    EXPECT_FALSE(TimeLinePanel_cls::IsMoveAllowed(48, 16));
}
