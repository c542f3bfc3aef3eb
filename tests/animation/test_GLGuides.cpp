// Manipulator guides: what each guide draws, and real selection passes
// through the guide's own round trip.
#include <array>
#include <cmath>

#include <GL/gl.h>
#include <GL/glu.h>

#include "animation/AnimGLSupport.h"
#include "animation/clsPositionAndDirection.h"
#include "animation/clsGLGuides.h"
#include "views/clsMainGLCanvas.h"

namespace {

// Checks guides in two ways: feedback capture counts and measures the primitives they draw, and
// selection passes show which item and part lie under a point. For a pass, WindowOf projects a
// world point to pixels, then Pick opens the guide's pass, narrows the projection to that spot,
// draws, and reads back an {item, part} pair. Both helpers go through SetView, so the projected
// point and the picked point agree. The static move mode decides whether a ring shows its axis, so
// the fixture sets it around each test.
class GLGuidesTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        MainGLCanvas_cls::msMoveMode = 4;
    }
    void TearDown() override
    {
        // Set here as well because a failed ASSERT leaves a test body early, and the static mode
        // would otherwise stay at 0 after the dragging test.
        MainGLCanvas_cls::msMoveMode = 4;
        GLTest::TearDown();
    }
    // The view of the selection tests: [-6, 6] on 100 x 100 pixels, turned
    // so that the x, y and z arrows point different ways on screen.
    static void SetView()
    {
        glViewport(0, 0, 100, 100);
        glMatrixMode(GL_PROJECTION);
        // glOrtho multiplies onto the current projection. There is no glLoadIdentity before it
        // because that would wipe out the pick matrix Pick has just applied; WindowOf loads the
        // identity itself.
        glOrtho(-6, 6, -6, 6, -20, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Vertices take the z turn first, then this one. On screen the x axis then runs towards
        // (0.87, -0.25), y towards (0.5, 0.43) and z towards (0, 0.87), so no arrow hides another.
        glRotated(-60, 1, 0, 0);
        glRotated(-30, 0, 0, 1);
    }
    // Window position of a world point in that view.
    static std::array<double, 2> WindowOf(double x, double y, double z)
    {
        glMatrixMode(GL_PROJECTION);
        // Saves the projection because SetView multiplies into it. The modelview matrix and
        // viewport are not saved and keep SetView's values after the return.
        glPushMatrix();
        glLoadIdentity();
        SetView();
        GLdouble model[16], proj[16], wx, wy, wz;
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, viewport);
        // gluProject measures y from the bottom of the window, as gluPickMatrix does, so the
        // result can be passed on without a flip.
        gluProject(x, y, z, model, proj, viewport, &wx, &wy, &wz);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        return {wx, wy};
    }
    // One selection pass round the window point.
    std::array<int, 2> Pick(GLGuides_cls& guides, std::array<double, 2> at, const std::function<void()>& draw)
    {
        guides.InitializeProjection();
        const GLint viewport[4] = {0, 0, 100, 100};
        // Must come before SetView so that it acts after the orthographic projection and clips to
        // 3 x 3 pixels round the point. At 100 pixels for 12 units that is about 0.36 units
        // across.
        gluPickMatrix(at[0], at[1], 3, 3, const_cast<GLint*>(viewport));
        SetView();
        draw();
        // Closes the pass that InitializeProjection opened, so the two calls have to stay paired,
        // with the drawing between them.
        return guides.GetSelection();
    }
    const PositionAndDirection_cls mIdentity;
    const double mOrigin[3] = {0, 0, 0};
};

} // namespace

TEST_F(GLGuidesTest, TranslationGuideReportsEachArrow)
{
    ASSERT_TRUE(mbContextOk);
    GLGuides_cls guides(4);
    auto draw = [&] { guides.DrawGuide(mOrigin, 20.0, 5, nullptr, mIdentity, 0, nullptr); };
    // size 20: scale 1, arrows of length 2.
    EXPECT_EQ(Pick(guides, WindowOf(1.2, 0, 0), draw), (std::array<int, 2>{5, 1}));
    // A point 1.2 along an arrow of length 2 is on the shaft, as the head begins at 1.4.
    EXPECT_EQ(Pick(guides, WindowOf(0, 1.2, 0), draw), (std::array<int, 2>{5, 2}));
    EXPECT_EQ(Pick(guides, WindowOf(0, 0, 1.2), draw), (std::array<int, 2>{5, 3}));
    EXPECT_EQ(guides.GetHitNum(), 1);
    EXPECT_EQ(Pick(guides, WindowOf(4, 4, 0), draw), (std::array<int, 2>{0, 0}));
    // The projection pushed for the pass is popped again.
    GLint depth = 0, mode = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    // A GL matrix stack starts at depth 1, so this holds only if each push in the passes and in
    // WindowOf was matched by a pop.
    EXPECT_EQ(depth, 1);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLGuidesTest, OnlyItemNamesOneToSevenCountAndTheLastWins)
{
    ASSERT_TRUE(mbContextOk);
    GLGuides_cls guides(4);
    const auto at = WindowOf(1.2, 0, 0);
    auto guideNamed = [&](int name) { guides.DrawGuide(mOrigin, 20.0, name, nullptr, mIdentity, 0, nullptr); };
    EXPECT_EQ(Pick(guides, at, [&] { guideNamed(0); }), (std::array<int, 2>{0, 0}));
    EXPECT_EQ(Pick(guides, at, [&] { guideNamed(8); }), (std::array<int, 2>{0, 0}));
    // The guide named 8 was hit and left a record, so the {0, 0} above comes from the name's range
    // and not from a miss.
    EXPECT_EQ(guides.GetHitNum(), 1);
    EXPECT_EQ(Pick(guides, at, [&] { guideNamed(7); }), (std::array<int, 2>{7, 1}));
    // All three guides lie under the point. Name 9 is out of range and is passed over, and 6
    // replaces 2 because its record comes later.
    EXPECT_EQ(Pick(guides, at, [&] {
                  guideNamed(2);
                  guideNamed(6);
                  guideNamed(9);
              }),
              (std::array<int, 2>{6, 1}));
    // A record with three names reports part 0.
    EXPECT_EQ(Pick(guides, at, [&] {
                  glPushName(3);
                  glPushName(1);
                  glPushName(1);
                  guides.DrawArrow(2.0, 0);
                  glPopName();
                  glPopName();
                  glPopName();
              }),
              (std::array<int, 2>{3, 0}));
    // Too many records for the 100 entries: nothing.
    EXPECT_EQ(Pick(guides, at, [&] {
                  // A hit record takes three entries plus its names, here 3 + 2 = 5. Twenty
                  // records would just fill 100 entries; 25 need 125 and overflow.
                  for (int i = 0; i < 25; ++i)
                      guideNamed(1 + i % 7);
              }),
              (std::array<int, 2>{0, 0}));
    // GL reports an overflowed selection buffer as a negative hit count, and the guide passes that
    // sign on.
    EXPECT_LT(guides.GetHitNum(), 0);
}

TEST_F(GLGuidesTest, RotationGuideRingsSpokesAndHighlightedAxis)
{
    ASSERT_TRUE(mbContextOk);
    auto lines = [](const std::function<void()>& f) { return CountKind(CaptureFeedback(f), GL_LINE_TOKEN); };
    SetOrthoView(64, 8.0);
    const double angles[3] = {0, 0, 0};
    for (int count : {1, 2, 3, 4}) {
        GLGuides_cls guides(count);
        // Each ring is 24 line segments, and the first three rings have a spoke each. Four handles
        // therefore give 96 + 3 = 99 lines.
        const size_t spokes = count >= 3 ? 3 : count;
        EXPECT_EQ(lines([&] { guides.DrawGuide(mOrigin, 20.0, 1, nullptr, mIdentity, 2, angles); }),
                  24u * count + spokes)
            << count;
    }
    GLGuides_cls guides(4);
    // Ring 1 being dragged: its axis shows, bright, and can be picked under
    // the item name alone.
    MainGLCanvas_cls::msMoveMode = 0;
    const auto prims = CaptureFeedback([&] { guides.DrawGuideRotation(mOrigin, 20.0, 2, nullptr, mIdentity, angles); });
    // 96 ring segments, 3 spokes and the axis of the dragged ring make 100 lines.
    EXPECT_EQ(CountKind(prims, GL_LINE_TOKEN), 24u * 4 + 3 + 1);
    EXPECT_NEAR(prims[0].vertices[0].rgba[1], 0.2f, 1e-3);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    // Line width is GL state shared with later drawing, so the guide has to leave it at 1.
    EXPECT_EQ(width, 1.0f);
    EXPECT_EQ(Pick(guides, WindowOf(0, 0, 5), [&] {
                  guides.DrawGuideRotation(mOrigin, 20.0, 2, nullptr, mIdentity, angles);
              }),
              (std::array<int, 2>{2, 0}));
    // Ring 2 picked on its rim (radius 1.5 in the yz plane).
    MainGLCanvas_cls::msMoveMode = 4;
    // With the mode back at 4 there is no axis line to hit, and the ring's record carries both
    // names, item 2 and part 2.
    EXPECT_EQ(Pick(guides, WindowOf(0, 0, -1.5), [&] {
                  guides.DrawGuideRotation(mOrigin, 20.0, 2, nullptr, mIdentity, angles);
              }),
              (std::array<int, 2>{2, 2}));
}

TEST_F(GLGuidesTest, ArrowDirectionsAndTheAxisFacingTest)
{
    ASSERT_TRUE(mbContextOk);
    SetOrthoView(64, 4.0);
    GLGuides_cls guides(1);
    guides.SetArrowDir(0, 0, 1);
    const auto prims = CaptureFeedback([&] { guides.DrawGuide(mOrigin, 20.0, 1, nullptr, mIdentity, 0, nullptr); });
    ASSERT_FALSE(prims.empty());
    // One handle pointing along z is drawn in blue from end to end, so each primitive's first
    // vertex is checked.
    for (const auto& p : prims) {
        EXPECT_NEAR(p.vertices[0].rgba[0], 0.2f, 1e-3);
        EXPECT_NEAR(p.vertices[0].rgba[2], 1.0f, 1e-3);
    }
    // Heads: a cone fan, a cube, or none; nothing for length 0.
    auto polys = [](const std::function<void()>& f) { return CountKind(CaptureFeedback(f), GL_POLYGON_TOKEN); };
    EXPECT_EQ(polys([&] { guides.DrawArrow(2.0, 0); }), 8u);
    // The sum is 12, two polygons for each of a cube's six faces.
    EXPECT_EQ(polys([&] { guides.DrawArrow(2.0, 1); }), 2u * 4 + 2 * 2);
    EXPECT_EQ(polys([&] { guides.DrawArrow(2.0, 5); }), 0u);
    EXPECT_TRUE(CaptureFeedback([&] { guides.DrawArrow(0.0, 0); }).empty());
    // A negative arrow's head points back.
    const auto back = CaptureFeedback([&] { guides.DrawArrow(-2.0, 0); });
    // The view spans 8 units on 64 pixels with x = 0 at pixel 32, so -2 lands 16 pixels to the
    // left and -1.4 lands 11.2. This relies on the first captured primitive being a triangle of
    // the head, with its tip as first vertex.
    EXPECT_NEAR(back[0].vertices[0].x, 32.0f - 16.0f, 1e-3); // tip at -2
    EXPECT_NEAR(back[0].vertices[1].x, 32.0f - 11.2f, 1e-3); // base at -1.4

    // The two calls differ in the order of the end points. The axis faces the viewer when it runs
    // from the first point to the second towards +z.
    guides.DrawAxisAndCalcDirection(0, 0, -1, 0, 0, 1);
    EXPECT_TRUE(guides.IsAxisFacing());
    guides.DrawAxisAndCalcDirection(0, 0, 1, 0, 0, -1);
    EXPECT_FALSE(guides.IsAxisFacing());
}

TEST_F(GLGuidesTest, ArrowBoxClampsFixesZeroScaleAndNamesItsFaces)
{
    ASSERT_TRUE(mbContextOk);
    GLGuides_cls guides(4);
    double box[6] = {-0.5, 0.2, 0.1, 0.9, 1.4, 0.8};
    double scale[3] = {1.0, 0.0, 2.0};
    SetOrthoView(64, 2.0);
    // The box holds its minimum corner, then its maximum. With the last argument true both are
    // clamped to [0, 1], so -0.5 becomes 0 and 1.4 becomes 1. The box and scale are changed in the
    // caller's arrays, with a scale of 0 raised to 0.1.
    CaptureFeedback([&] { guides.DrawGuideArrowBox(box, 4.0, scale, true); });
    EXPECT_EQ(scale[1], 0.1);
    EXPECT_EQ(scale[0], 1.0);
    EXPECT_EQ(box[0], 0.0);
    EXPECT_EQ(box[4], 1.0);
    EXPECT_EQ(box[1], 0.2);
    // Drawing the box changes the guide's arrow direction and leaves it at +z, which a later
    // caller of the same guide will find.
    const double* dir = guides.GetArrowDir();
    EXPECT_EQ(dir[0], 0.0);
    EXPECT_EQ(dir[1], 0.0);
    EXPECT_EQ(dir[2], 1.0);
    double unclamped[6] = {-1, -1, -1, 1, 1, 1};
    double one[3] = {1, 1, 1};
    CaptureFeedback([&] { guides.DrawGuideArrowBox(unclamped, 4.0, one, false); });
    EXPECT_EQ(unclamped[0], -1.0);

    // Size 20 inside the box: face arrows 0.25 x 20 x 0.05 x 2 = 0.5 long.
    double big[6] = {-3, -3, -3, 3, 3, 3};
    auto draw = [&] { guides.DrawGuideArrowBox(big, 20.0, one, false); };
    // The face arrow spans 3 to 3.5, so 3.3 is on it. The item tells the face, 2 for -x, 3 for +x
    // and 7 for +z, and the part tells the axis.
    EXPECT_EQ(Pick(guides, WindowOf(3.3, 0, 0), draw), (std::array<int, 2>{3, 1}));
    EXPECT_EQ(Pick(guides, WindowOf(-3.3, 0, 0), draw), (std::array<int, 2>{2, 1}));
    EXPECT_EQ(Pick(guides, WindowOf(0, 0, 3.3), draw), (std::array<int, 2>{7, 3}));
    // Item 1 is the guide at the centre of the box, picked here on its x arrow.
    EXPECT_EQ(Pick(guides, WindowOf(0.6, 0, 0), draw), (std::array<int, 2>{1, 1}));
}
