// The mouse record of a view without a window: pixel to view units, the
// border roll, the step limit and the roles of the default preferences.
#include <gtest/gtest.h>

#include "widgets/clsPreference.h"
#include "views/clsMouseCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "views/clsMouseNormalized.h"

// Checks the arithmetic of mouse navigation with plain numbers, without opening a window. Pixel
// positions become view units from -1 to 1, a pair of such positions gives a step that can be
// limited or inverted, and a table of button and modifier states is turned into roles such as
// turning, zooming or the menu. Dragging and wheel steps depend on the order of SetState and
// SetPreviousPosition calls. The last test covers the steps by which a pointer movement scales or
// turns an item.
TEST(MouseNormalized, PixelsMapToViewUnitsWithYUp)
{
    struct Case {
        long px, py;
        int w, h;
        float x, y;
    } cases[] = {
        {0, 0, 200, 100, -1.0f, 1.0f},  {200, 100, 200, 100, 1.0f, -1.0f}, {100, 50, 200, 100, 0.0f, 0.0f},
        {150, 25, 200, 100, 0.5f, 0.5f}, {1, 0, 3, 3, -1.0f / 3.0f, 1.0f},  {5, 5, 0, 0, 0.0f, 0.0f},
    };
    // Pixel 150 of 200 gives 2 * 150 / 200 - 1 = 0.5, while y is flipped, so 25 of 100 gives 1 -
    // 0.5 = 0.5. A size of 0 yields 0 instead of a division by zero.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MouseNormalized_cls::NormalizeX(c.px, c.w), c.x) << c.px << " of " << c.w;
        EXPECT_FLOAT_EQ(MouseNormalized_cls::NormalizeY(c.py, c.h), c.y) << c.py << " of " << c.h;
    }
    // The start pixel comes first, then the end pixel, so this step runs from the bottom left to
    // the top right corner, 2 units on both axes.
    const MouseNormalized_cls m(0, 100, 200, 0, 200, 100, 1);
    EXPECT_FLOAT_EQ(m.mX0, -1.0f);
    EXPECT_FLOAT_EQ(m.mY0, -1.0f);
    EXPECT_DOUBLE_EQ(m.GetDX(), 2.0);
    EXPECT_DOUBLE_EQ(m.GetDY(), 2.0);
    EXPECT_EQ(m.mBorderRoll, 1);
}

TEST(MouseNormalized, OneStepMovesAtMostPointTwoPerAxis)
{
    MouseNormalized_cls flick(0, 0, 200, 100, 200, 100, 0);
    flick.LimitMove();
    // The end point stays at (1, -1) and the start is pulled up to it: 1 - 0.2 = 0.8 and -1 + 0.2
    // = -0.8. The sign of the movement is kept.
    EXPECT_FLOAT_EQ(flick.mX0, 0.8f);
    EXPECT_FLOAT_EQ(flick.mY0, -0.8f);
    EXPECT_NEAR(flick.GetDX(), 0.2, 1e-6);
    EXPECT_NEAR(flick.GetDY(), -0.2, 1e-6);
    MouseNormalized_cls slow(100, 50, 110, 45, 200, 100, 0);
    slow.LimitMove();
    // Ten pixels of 200 and five of 100 are both 0.1, below the limit, so the step passes
    // unchanged.
    EXPECT_NEAR(slow.GetDX(), 0.1, 1e-6);
    EXPECT_NEAR(slow.GetDY(), 0.1, 1e-6);
    slow.Invert();
    EXPECT_NEAR(slow.GetDX(), -0.1, 1e-6);
}

TEST(MouseCtrl, APressNearAnEdgeRollsTheCamera)
{
    struct Case {
        long x, y;
        int roll;
    } cases[] = {{100, 50, 0}, {185, 50, 0}, {186, 50, 1}, {14, 50, 1}, {15, 50, 0}, {100, 7, 1}, {100, 93, 1},
                 {100, 92, 0}};
    // The cases fit a band of 7.5 per cent along the edges: 15 pixels of 200, where 15 itself is
    // still inside, and 7.5 of 100, which puts 7 in the band and 92 outside it.
    for (const Case& c : cases)
        EXPECT_EQ(MouseCtrl_cls::BorderRoll(c.x, c.y, 200, 100), c.roll) << c.x << "," << c.y;
}

TEST(MouseCtrl, DefaultRolesMatchTheButtonsAndModifiers)
{
    Preference_cls preference;
    struct Case {
        const char* name;
        bool shift, ctrl, alt, left, middle, right, down;
        bool gyration, zoom, center, item, hit, inertia, menu;
    } cases[] = {
        {"left", 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0},
        {"middle", 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0},
        {"alt+left", 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0},
        {"shift+ctrl+left", 1, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0},
        {"shift+left", 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
        {"ctrl+left", 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0},
        {"right press", 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1},
        {"right held", 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"shift+right", 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh record per case keeps the roles of one row from leaking into the next.
        MouseCtrl_cls mouse(&preference);
        const bool modifiers[3] = {c.shift, c.ctrl, c.alt};
        const bool buttons[3] = {c.left, c.middle, c.right};
        mouse.SetState(modifiers, buttons, 10, 10, c.down, false, false, false, 0, 0);
        EXPECT_EQ(mouse.IsGyration(), c.gyration) << c.name;
        EXPECT_EQ(mouse.IsZoom(), c.zoom) << c.name;
        EXPECT_EQ(mouse.IsMoveCenter(), c.center) << c.name;
        EXPECT_EQ(mouse.IsMoveItem(), c.item) << c.name;
        EXPECT_EQ(mouse.IsHitTest(), c.hit) << c.name;
        EXPECT_EQ(mouse.IsInnertia(), c.inertia) << c.name;
        // The two plain right button rows differ in the down flag alone: the menu belongs to the
        // press, not to holding the button.
        EXPECT_EQ(mouse.IsShowMenu(), c.menu) << c.name;
    }
}

TEST(MouseCtrl, DraggingNeedsAButtonAndANewPositionAndWheelStepsTruncate)
{
    Preference_cls preference;
    MouseCtrl_cls mouse(&preference);
    const bool none[3] = {false, false, false};
    const bool left[3] = {true, false, false};
    mouse.SetState(none, left, 10, 10, true, false, false, false, 0, 0);
    // Stores (10, 10) as the position later moves are compared with. It is not called again, so
    // the move to 12 counts as new.
    mouse.SetPreviousPosition();
    mouse.SetState(none, left, 10, 10, false, false, true, false, 0, 0);
    EXPECT_FALSE(mouse.IsMouseDragging());
    mouse.SetState(none, left, 12, 10, false, false, true, false, 0, 0);
    EXPECT_TRUE(mouse.IsMouseDragging());
    mouse.SetState(none, none, 14, 10, false, false, true, false, 0, 0);
    EXPECT_FALSE(mouse.IsMouseDragging());
    mouse.SetState(none, none, 14, 10, false, false, false, true, 240, 120);
    EXPECT_TRUE(mouse.IsWheel());
    // 240 / 120 makes two steps; the 60 / 120 below is half a step and truncates to 0.
    EXPECT_EQ(mouse.mWheelSteps, 2);
    mouse.SetState(none, none, 14, 10, false, false, false, true, 60, 120);
    EXPECT_EQ(mouse.mWheelSteps, 0);
    // A smooth-scrolling delta of 0 gives no step instead of a division by 0.
    mouse.SetState(none, none, 14, 10, false, false, false, true, 60, 0);
    EXPECT_EQ(mouse.mWheelSteps, 0);
    mouse.SetState(none, none, 14, 10, false, false, true, false, 0, 0);
    EXPECT_EQ(mouse.mWheelSteps, 0);
    // A plain move after a wheel event must clear the wheel state.
    EXPECT_FALSE(mouse.IsWheel());
}

TEST(MainGLCanvasSteps, ScaleAndTurnFollowThePointerAroundTheItem)
{
    double r = 0.0;
    // Moving straight away from the item's screen point scales up, toward
    // it scales down, around it not at all.
    ASSERT_TRUE(MainGLCanvas_cls::ScaleStep(1.0, 0.0, 0.1, 0.0, &r));
    EXPECT_NEAR(r, 0.1, 1e-12);
    ASSERT_TRUE(MainGLCanvas_cls::ScaleStep(1.0, 0.0, -0.1, 0.0, &r));
    EXPECT_NEAR(r, -0.1, 1e-12);
    ASSERT_TRUE(MainGLCanvas_cls::ScaleStep(1.0, 0.0, 0.0, 0.1, &r));
    EXPECT_NEAR(r, 0.0, 1e-12);
    ASSERT_TRUE(MainGLCanvas_cls::RotateStep(1.0, 0.0, 0.0, 0.1, &r));
    EXPECT_NEAR(r, -0.1, 1e-12);
    // The pointer is 2 units from the item, yet the result is 0.1 and not 0.05: the sideways
    // movement is not divided by the distance.
    ASSERT_TRUE(MainGLCanvas_cls::RotateStep(0.0, 2.0, 0.1, 0.0, &r));
    EXPECT_NEAR(r, 0.1, 1e-12);
    // The pointer on the item's point: the step is skipped, no NaN.
    r = 7.0;
    EXPECT_FALSE(MainGLCanvas_cls::ScaleStep(0.0, 0.0, 0.1, 0.1, &r));
    EXPECT_FALSE(MainGLCanvas_cls::RotateStep(1e-10, 0.0, 0.1, 0.1, &r));
    // A refused step leaves the output untouched, and a distance of 1e-10 already counts as zero.
    EXPECT_EQ(r, 7.0);
}
