// Fitting a rectangle into the visible desktop area (pure arithmetic).
#include <gtest/gtest.h>

#include "widgets/clsSizeAdjuster.h"

namespace {
// One rectangle, the area it has to fit and the expected result; what names the case on failure.
struct FitCase {
    const char* what;
    wxRect rect;
    wxRect area;
    wxRect expected;
};

const wxRect kArea(0, 0, 1000, 800);

// Overflow first shifts the rectangle back, but not past 0; the rest is taken off both sides. With
// x 50 and width 1100 the overflow is 150: the shift uses 50, the remaining 100 comes off each
// side, giving x 100 and width 900. A width of 3000 would turn negative, so it becomes 0 at the
// middle, 1500.
const FitCase kCases[] = {
    {"inside stays", {100, 100, 300, 200}, kArea, {100, 100, 300, 200}},
    {"too wide at 0 is deflated symmetrically", {0, 0, 1200, 100}, kArea, {200, 0, 800, 100}},
    {"overflow moves left", {900, 0, 300, 100}, kArea, {700, 0, 300, 100}},
    {"overflow cannot move past 0, then deflates", {50, 0, 1100, 100}, kArea, {100, 0, 900, 100}},
    {"starting left of 0 is moved to 0", {-50, 0, 1100, 100}, kArea, {100, 0, 900, 100}},
    {"more than twice too wide collapses to its middle", {0, 0, 3000, 100}, kArea, {1500, 0, 0, 100}},
    {"overflow moves up", {0, 700, 100, 300}, kArea, {0, 500, 100, 300}},
    {"too high at 0 is deflated", {0, 0, 100, 1000}, kArea, {0, 200, 100, 600}},
    {"both directions at once", {950, 750, 200, 100}, kArea, {800, 700, 200, 100}},
    {"area with an offset: right edge is x + width", {500, 0, 800, 100}, {100, 0, 1000, 800},
     {300, 0, 800, 100}},
    {"left of 0 without overflow is left alone", {-50, 0, 100, 100}, kArea, {-50, 0, 100, 100}},
};
} // namespace

TEST(SizeAdjuster, FitsRectanglesIntoTheArea)
{
    for (const FitCase& c : kCases) {
        wxRect got = SizeAdjuster_cls::GetCRectWindowFitting(c.rect, c.area);
        EXPECT_EQ(got, c.expected) << c.what << ": got " << got.x << "," << got.y << " "
                                   << got.width << "x" << got.height;
    }
}
