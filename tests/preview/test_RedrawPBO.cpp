// The redraw cache: a saved frame drawn back plain, row-interlaced and
// added; refusals when nothing (or something of another size) is cached.
#include <cstdint>
#include <vector>

#include <GL/gl.h>

#include "GLResourceSupport.h"
#include "harness/GLTest.h"
#include "preview/clsRedrawPBO.h"

namespace {

// Draws a known picture offscreen, saves it into the cache, paints over it and compares what a
// redraw brings back with the pixels read before. A save has to come before a redraw, and the
// redraw must name the saved size. The support flag is static and so shared by all caches; the
// fixture remembers it, turns it on for each test and puts it back afterwards.
class RedrawPBOTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        mbSupported = RedrawPBO_cls::msbSupported;
        RedrawPBO_cls::msbSupported = true;
    }
    void TearDown() override
    {
        RedrawPBO_cls::msbSupported = mbSupported;
        GLTest::TearDown();
    }
    // A picture that differs in every row and column.
    void DrawPicture(int w, int h)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit per pixel, so a point at (x + 0.5, y + 0.5) hits the centre of pixel (x, y) and
        // no neighbour.
        glOrtho(0, w, 0, h, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glBegin(GL_POINTS);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // No value wraps in a byte at the sizes used: for 37 x 21 the last column has red
                // 36 * 5 = 180 and the last row green 20 * 7 = 140, so each pixel has its own
                // colour.
                glColor3ub(static_cast<GLubyte>(x * 5), static_cast<GLubyte>(y * 7), 100);
                glVertex2f(x + 0.5f, y + 0.5f);
            }
        glEnd();
    }
    void Fill(int r, int g, int b)
    {
        glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    bool mbSupported = false;
};

} // namespace

TEST(RedrawPBOAlignment, FollowsTheRowWidth)
{
    // The expected value is the largest of 8, 4, 2 and 1 that divides the width: 1004 is 4 * 251
    // and gives 4, 642 is 2 * 321 and gives 2.
    const int cases[][2] = {{1024, 8}, {1001, 1}, {1002, 2}, {1004, 4}, {640, 8}, {642, 2}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(RedrawPBO_cls::UnpackAlignment(c[0]), c[1]) << c[0];
}

TEST_F(RedrawPBOTest, SavedFrameComesBackPlainInterlacedAndAdded)
{
    ASSERT_TRUE(mbContextOk);
    const int w = 37, h = 21; // odd sizes: alignment 1
    ASSERT_TRUE(BeginOffscreen(w, h));
    RedrawPBO_cls cache;
    EXPECT_FALSE(cache.RedrawPBO(w, h, 0, false)); // nothing saved yet
    DrawPicture(w, h);
    const std::vector<uint8_t> picture = ReadPixelsRGBA(0, 0, w, h);
    ASSERT_TRUE(cache.SavePBO(w, h));
    EXPECT_TRUE(cache.HasFrame());

    // Plain.
    Fill(0, 0, 0);
    ASSERT_TRUE(cache.RedrawPBO(w, h, RedrawPBO_cls::REDRAW_PLAIN, false));
    // Compared without tolerance, as a plain redraw has to return each byte unchanged.
    EXPECT_EQ(ReadPixelsRGBA(0, 0, w, h), picture);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // The alignment for width 37 stays set after the redraw, so later uploads have to set the one
    // they need.
    EXPECT_EQ(alignment, 1);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    // Interlaced: only even (or odd) rows replaced.
    for (bool odd : {false, true}) {
        Fill(0, 0, 255);
        ASSERT_TRUE(cache.RedrawPBO(w, h, RedrawPBO_cls::REDRAW_INTERLACED, odd));
        const std::vector<uint8_t> got = ReadPixelsRGBA(0, 0, w, h);
        for (int y = 0; y < h; ++y) {
            // Row 3 is replaced when odd is true and keeps the blue fill when it is false; row 4
            // does the reverse.
            const bool replaced = (y % 2 == 1) == odd;
            // Columns 0, 9, 18, 27 and 36 are sampled, which takes in both edges.
            for (int x = 0; x < w; x += 9) {
                const uint8_t* p = &got[4 * (y * w + x)];
                if (replaced)
                    EXPECT_TRUE(Near(p, 5 * x, 7 * y, 100, 255, 1)) << "odd " << odd << " row " << y;
                else
                    EXPECT_TRUE(Near(p, 0, 0, 255, 255, 0)) << "odd " << odd << " row " << y;
            }
        }
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    }

    // Added to what is there.
    Fill(10, 20, 30);
    ASSERT_TRUE(cache.RedrawPBO(w, h, RedrawPBO_cls::REDRAW_ADD, false));
    const std::vector<uint8_t> added = ReadPixelsRGBA(0, 0, w, h);
    // Column 4 of row 3 was saved as 20, 21, 100. The fill adds 10, 20, 30 and gives 30, 41, 130,
    // while alpha stops at 255.
    EXPECT_TRUE(Near(&added[4 * (3 * w + 4)], 20 + 10, 21 + 20, 130, 255, 1));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // Another size is refused, so the view renders anew.
    EXPECT_FALSE(cache.RedrawPBO(w - 1, h, 0, false));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RedrawPBOTest, WithoutSupportNothingIsCached)
{
    ASSERT_TRUE(mbContextOk);
    ASSERT_TRUE(BeginOffscreen(16, 16));
    RedrawPBO_cls::msbSupported = false;
    RedrawPBO_cls cache;
    EXPECT_FALSE(cache.SavePBO(16, 16));
    EXPECT_FALSE(cache.HasFrame());
    EXPECT_FALSE(cache.RedrawPBO(16, 16, 0, false));
    RedrawPBO_cls::msbSupported = true;
    // Support is back, so this refusal comes from the zero width alone.
    EXPECT_FALSE(cache.SavePBO(0, 16));
    ASSERT_TRUE(cache.SavePBO(16, 16));
    RedrawPBO_cls::msbSupported = false;
    // A frame is cached this time, which shows that the flag is looked at on each redraw and not
    // just when saving.
    EXPECT_FALSE(cache.RedrawPBO(16, 16, 0, false));
}

TEST_F(RedrawPBOTest, ASaveOfTheSameSizeTakesTheNewFrameAndAnotherSizeItsOwn)
{
    ASSERT_TRUE(mbContextOk);
    const int w = 24, h = 12;
    ASSERT_TRUE(BeginOffscreen(w, h));
    RedrawPBO_cls cache;
    DrawPicture(w, h);
    ASSERT_TRUE(cache.SavePBO(w, h));
    // The next frame, saved over the first: the redraw shows it, not the
    // first.
    Fill(40, 80, 120);
    // Read back and not computed, so the rounding of the clear colour plays no part in the
    // comparison.
    const std::vector<uint8_t> second = ReadPixelsRGBA(0, 0, w, h);
    ASSERT_TRUE(cache.SavePBO(w, h));
    // Wipes the frame first; otherwise a redraw that did nothing would pass.
    Fill(0, 0, 0);
    ASSERT_TRUE(cache.RedrawPBO(w, h, RedrawPBO_cls::REDRAW_PLAIN, false));
    EXPECT_EQ(ReadPixelsRGBA(0, 0, w, h), second);
    // A smaller frame is kept at its own size.
    DrawPicture(w, h);
    const std::vector<uint8_t> part = ReadPixelsRGBA(0, 0, w - 5, h - 3);
    // Now 19 x 9 from the lower left corner. The width goes from 24 to 19 and with it the row
    // alignment from 8 to 1, so a value kept from the earlier save would shear the rows.
    ASSERT_TRUE(cache.SavePBO(w - 5, h - 3));
    // The larger frame is gone: its size worked before and is refused now.
    EXPECT_FALSE(cache.RedrawPBO(w, h, 0, false));
    Fill(0, 0, 0);
    ASSERT_TRUE(cache.RedrawPBO(w - 5, h - 3, RedrawPBO_cls::REDRAW_PLAIN, false));
    EXPECT_EQ(ReadPixelsRGBA(0, 0, w - 5, h - 3), part);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
