// Off-screen frame buffers: making, opening and closing (also nested), the
// support test, line widths, and the fish-eye and panoramic composition of
// four pass pictures, checked by pixel.
#include <cstdint>
#include <memory>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include "GLResourceSupport.h"
#include "harness/GLTest.h"
#include "preview/clsFBO.h"
#include "animation/clsGLPerspective.h"

namespace {

// Fixture for the buffer tests. FBO_cls keeps its support flags and its stack of open buffers in
// static members, so they outlive a single test; SetUp and TearDown put them back, which keeps the
// tests independent of their order.
class FBOTest : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        FBO_cls::msbSupported = true;
        // With this flag false, the next FBO_cls constructor runs the support test again, in the
        // context of the test at hand.
        FBO_cls::msbInitialized = false;
    }
    void TearDown() override
    {
        // A fatal assertion between Begin and End leaves the test early with entries still on the
        // stack; clearing them here keeps the next test's stack counts right.
        FBO_cls::msVpCStack.clear();
        GLTest::TearDown();
    }
    static void Clear(float r, float g, float b, float a = 1.0f)
    {
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // RGBA bytes of the buffer's colour texture.
    static std::vector<uint8_t> TextureOf(FBO_cls& fbo)
    {
        // Sized by the made size, not the requested one: after SetGeometryBuffer the two differ
        // until the next MakeFBO, and the texture still has the old size.
        std::vector<uint8_t> out(static_cast<size_t>(fbo.GetMadeWidth()) * fbo.GetMadeHeight() * 4);
        fbo.mCTexture.BindTexture();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL converts the half-float texels to bytes here, so 1.0 reads back as 255.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return out;
    }
    static GLint Integer(GLenum what)
    {
        GLint v = 0;
        glGetIntegerv(what, &v);
        return v;
    }
    // Four pass pictures in four plain colours.
    void MakeFourPasses()
    {
        // One colour per buffer index: 0 red, 1 green, 2 blue, 3 yellow. A pixel of the composed
        // picture thus tells which pass it came from.
        static const float kColor[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
        for (int i = 0; i < 4; ++i) {
            mPass[i] = std::make_unique<FBO_cls>(16, 16);
            mPass[i]->MakeFBO(true);
            mPass[i]->Begin(true);
            Clear(kColor[i][0], kColor[i][1], kColor[i][2]);
            mPass[i]->End();
            // DrawOnScreen takes plain pointers. They stay owned by mPass, so a second call of
            // this method would replace them along with their buffers.
            mpPass[i] = mPass[i].get();
        }
    }
    std::unique_ptr<FBO_cls> mPass[4];
    FBO_cls* mpPass[4] = {};
};

} // namespace

TEST_F(FBOTest, HalfFloatBufferIsCompleteAndMadeOnce)
{
    ASSERT_TRUE(mbContextOk);
    FBO_cls fbo(32, 16);
    EXPECT_TRUE(FBO_cls::msbInitialized);
    EXPECT_TRUE(FBO_cls::msbSupported);
    // The constructor runs the support test but creates no buffer; that is left to MakeFBO.
    EXPECT_FALSE(fbo.IsMade());
    fbo.MakeFBO(true);
    ASSERT_TRUE(fbo.IsMade());
    // Both names are kept to show further down that a repeated MakeFBO reuses the same GL objects.
    const unsigned int framebuffer = fbo.GetFramebuffer();
    const unsigned int texture = fbo.mCTexture.mName;
    fbo.mCTexture.BindTexture();
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    // The argument of MakeFBO chooses the format: true gives a texture with alpha, false the RGB
    // one checked at the end.
    EXPECT_EQ(format, GL_RGBA16F_ARB);
    glBindRenderbuffer(GL_RENDERBUFFER_EXT, fbo.GetRenderbuffer());
    glGetRenderbufferParameteriv(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_INTERNAL_FORMAT_EXT, &format);
    EXPECT_EQ(format, GL_DEPTH24_STENCIL8_EXT);
    glBindRenderbuffer(GL_RENDERBUFFER_EXT, 0);

    fbo.Begin(true);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER_EXT), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_EXT));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 32);
    EXPECT_EQ(viewport[3], 16);
    fbo.End();
    // No outer buffer was open, so End goes back to framebuffer 0.
    EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING_EXT), 0);

    // Unchanged size: nothing new.
    fbo.MakeFBO(true);
    EXPECT_EQ(fbo.GetFramebuffer(), framebuffer);
    EXPECT_EQ(fbo.mCTexture.mName, texture);
    // A new size takes effect at the next make.
    fbo.SetGeometryBuffer(8, 8);
    EXPECT_EQ(fbo.GetMadeWidth(), 32);
    fbo.MakeFBO(false);
    EXPECT_EQ(fbo.GetMadeWidth(), 8);
    fbo.mCTexture.BindTexture();
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 8);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_RGB16F_ARB);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FBOTest, SupportTestWaitsForAContext)
{
    ASSERT_TRUE(mbContextOk);
    if (!ReleaseCurrentGLXContext())
        GTEST_SKIP() << "the canvas does not use GLX";
    { FBO_cls early(8, 8); }
    // Without a current context the constructor leaves the question open instead of recording
    // "unsupported", so a later constructor can still decide it.
    EXPECT_FALSE(FBO_cls::msbInitialized);
    EXPECT_TRUE(FBO_cls::msbSupported);
    ASSERT_TRUE(MakeCurrent());
    FBO_cls later(8, 8);
    EXPECT_TRUE(FBO_cls::msbInitialized);
    EXPECT_TRUE(FBO_cls::msbSupported);

    // Unsupported: nothing is made, and opening one touches no buffer.
    FBO_cls::msbSupported = false;
    later.MakeFBO(true);
    EXPECT_FALSE(later.IsMade());
    ASSERT_TRUE(BeginOffscreen(8, 8));
    Clear(0, 1, 0);
    // Begin(true) clears a made buffer to transparent black. The green pixel below survives only
    // if this call neither clears nor draws on the current target.
    later.Begin(true);
    later.End();
    EXPECT_EQ(PixelAt(4, 4), 0x00ff00ffu);
}

TEST_F(FBOTest, ClearAllFalseKeepsColourAndNestingKeepsTheOuterBuffer)
{
    ASSERT_TRUE(mbContextOk);
    FBO_cls outer(8, 8), inner(4, 4);
    outer.MakeFBO(true);
    inner.MakeFBO(true);
    // Taken before the first Begin: after all pairs are closed the depth must be the same again,
    // or nested use would slowly fill GL's attribute stack.
    const GLint depth0 = Integer(GL_ATTRIB_STACK_DEPTH);

    outer.Begin(true);
    Clear(1, 0, 0);
    outer.End();
    outer.Begin(false); // colour stays
    outer.End();
    EXPECT_TRUE(Near(&TextureOf(outer)[0], 255, 0, 0, 255));
    outer.Begin(true); // cleared to transparent black
    outer.End();
    EXPECT_TRUE(Near(&TextureOf(outer)[0], 0, 0, 0, 0));

    outer.Begin(true);
    Clear(0, 0, 1);
    // Opened while outer is still open. The stack then holds both, and End uses it to return to
    // the buffer below.
    inner.Begin(true);
    Clear(0, 1, 0);
    EXPECT_EQ(FBO_cls::msVpCStack.size(), 2u);
    inner.End();
    // Back in the outer buffer, not cleared, with its own viewport.
    EXPECT_EQ(FBO_cls::msVpCStack.size(), 1u);
    EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING_EXT), static_cast<GLint>(outer.GetFramebuffer()));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 8);
    outer.End();
    EXPECT_TRUE(FBO_cls::msVpCStack.empty());
    EXPECT_EQ(Integer(GL_ATTRIB_STACK_DEPTH), depth0);
    const std::vector<uint8_t> o = TextureOf(outer);
    EXPECT_TRUE(Near(&o[0], 0, 0, 255, 255));
    EXPECT_TRUE(Near(&TextureOf(inner)[0], 0, 255, 0, 255));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FBOTest, BestLineWidthFollowsTheBufferWidth)
{
    ASSERT_TRUE(mbContextOk);
    // The width is not the plain ratio of buffer width to side: 1024 on 1200 is below 1 yet gives
    // 1.3333, and 2048 on 1280 is 1.6 yet gives 2. The lowest value expected is 1, even for 256 on
    // 768.
    struct Case {
        int width, side;
        float want;
    } cases[] = {{1024, 1200, 1.3333f}, {256, 768, 1.0f},  {512, 480, 2.0f},
                 {2048, 1280, 2.0f},    {4096, 1024, 5.0f}, {300, 300, 1.0f}};
    for (const Case& c : cases) {
        // The buffer is never made, so the constructor's size alone has to be enough.
        FBO_cls fbo(c.width, c.width);
        EXPECT_NEAR(fbo.GetBestLineWidth(c.side), c.want, 1e-4) << c.width << " " << c.side;
    }
}

// Pure arithmetic on static methods, hence a plain TEST without a GL context.
TEST(FishEyeGeometry, DirectionsOfTexels)
{
    double dir[3], xy[2];
    // The middle of buffer 0 looks 45 degrees above the horizon towards negative x; z points up.
    FBO_cls::FishEyeDirection(0, 0.5, 0.5, dir);
    EXPECT_NEAR(dir[0], -0.7071, 1e-4);
    EXPECT_NEAR(dir[1], 0.0, 1e-12);
    EXPECT_NEAR(dir[2], 0.7071, 1e-4);
    for (double d : {180.0, 90.0, 200.0}) {
        FBO_cls::FishEyeProject(dir, d, xy);
        // The distance from the centre is the angle from the zenith divided by d: 45 / 180 = 0.25,
        // 45 / 90 = 0.5, 45 / 200 = 0.225.
        EXPECT_NEAR(xy[0], -45.0 / d, 1e-3) << d;
        EXPECT_NEAR(xy[1], 0.0, 1e-9) << d;
    }
    // The zenith lands on the centre, the horizon on 90 / d.
    const double up[3] = {0, 0, 1}, side[3] = {0, 1, 0};
    FBO_cls::FishEyeProject(up, 180.0, xy);
    EXPECT_NEAR(xy[0], 0.0, 1e-4);
    FBO_cls::FishEyeProject(side, 180.0, xy);
    EXPECT_NEAR(xy[1], 0.5, 1e-4);
}

TEST_F(FBOTest, FishEyeShowsEachPassWhereItsDirectionsLand)
{
    ASSERT_TRUE(mbContextOk);
    MakeFourPasses();
    ASSERT_TRUE(BeginOffscreen(100, 100));
    GLPerspective_cls projection(100, 100, 180.0, 0.003, 500.0);
    // Set after MakeFourPasses, which changes the clear colour. The test itself never clears the
    // target, so the grey found outside the circle comes from DrawOnScreen.
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    // The first frame compiles the display lists, the second replays them; both must look the
    // same.
    for (int frame = 0; frame < 2; ++frame) {
        FBO_cls::DrawOnScreen(mpPass, 4, projection, 0, 0, false);
        const std::vector<uint8_t> p = ReadPixelsRGBA(0, 0, 100, 100);
        auto at = [&](int x, int y) { return &p[4 * (y * 100 + x)]; };
        EXPECT_TRUE(Near(at(25, 50), 255, 0, 0, 255, 8)) << "frame " << frame; // buffer 0, 45 / d left
        // Offset 0.25 of 100 pixels from the centre: 50 + 25 = 75.
        EXPECT_TRUE(Near(at(75, 50), 0, 255, 0, 255, 8)) << "frame " << frame;
        EXPECT_TRUE(Near(at(50, 80), 0, 0, 255, 255, 8)) << "frame " << frame;
        EXPECT_TRUE(Near(at(50, 20), 255, 255, 0, 255, 8)) << "frame " << frame;
        // Outside the circle: the background.
        EXPECT_TRUE(Near(at(3, 3), 128, 128, 128, 255, 2)) << "frame " << frame;
        // 46 pixels from the centre both ways is about 65 in all, beyond the circle's radius of 90
        // / 180 x 100 = 50.
        EXPECT_TRUE(Near(at(96, 96), 128, 128, 128, 255, 2)) << "frame " << frame;
    }
    EXPECT_EQ(FBO_cls::msDeg, 180);
    const unsigned int list0 = FBO_cls::msDList[0];
    FBO_cls::DrawOnScreen(mpPass, 4, projection, 0, 0, false);
    EXPECT_EQ(FBO_cls::msDList[0], list0); // same angle: lists replayed

    // A fractional angle never equals the stored whole degrees: compiled
    // anew each frame, and still right.
    projection.mAngle = 180.5;
    for (int frame = 0; frame < 2; ++frame) {
        FBO_cls::DrawOnScreen(mpPass, 4, projection, 0, 0, false);
        // 180.5 is stored as 180, which is why the comparison with the angle fails in each frame.
        EXPECT_EQ(FBO_cls::msDeg, 180);
        EXPECT_TRUE(Near(&ReadPixelsRGBA(25, 50, 1, 1)[0], 255, 0, 0, 255, 8));
    }
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FBOTest, PanoramaPlacesPassesByYawWithinTheBand)
{
    ASSERT_TRUE(mbContextOk);
    MakeFourPasses();
    ASSERT_TRUE(BeginOffscreen(200, 100));
    GLPerspective_cls projection(200, 100, 180.0, 0.003, 500.0);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    // The last argument selects the panorama instead of the fish-eye.
    FBO_cls::DrawOnScreen(mpPass, 4, projection, 0, 0, true);
    const std::vector<uint8_t> p = ReadPixelsRGBA(0, 0, 200, 100);
    auto at = [&](int x, int y) { return &p[4 * (y * 200 + x)]; };
    // x = yaw / d over [-1, 1] (aspect 2).
    EXPECT_TRUE(Near(at(75, 50), 255, 0, 0, 255, 8));   // yaw -45
    // Column = 100 + 100 x yaw / 180, so -135 gives 25.
    EXPECT_TRUE(Near(at(25, 50), 0, 255, 0, 255, 8));   // yaw -135
    EXPECT_TRUE(Near(at(125, 50), 0, 0, 255, 255, 8));  // yaw 45
    EXPECT_TRUE(Near(at(175, 50), 255, 255, 0, 255, 8)); // yaw 135
    // The band is 0.196 x 180 / d high on each side: rows 31 to 69.
    EXPECT_TRUE(Near(at(75, 66), 255, 0, 0, 255, 8));
    // Row 75 lies 25 rows from the middle, outside the band's 19.6.
    EXPECT_TRUE(Near(at(75, 75), 128, 128, 128, 255, 2));
    EXPECT_TRUE(Near(at(75, 24), 128, 128, 128, 255, 2));

    // Type 1 shows buffer 0 over the whole target; other types nothing.
    FBO_cls::DrawOnScreen(mpPass, 1, projection, 0, 0, false);
    EXPECT_TRUE(Near(&ReadPixelsRGBA(3, 3, 1, 1)[0], 255, 0, 0, 255, 8));
    // The call before left the target red, so grey here shows that the target is cleared even when
    // no pass is drawn.
    FBO_cls::DrawOnScreen(mpPass, 2, projection, 0, 0, false);
    EXPECT_TRUE(Near(&ReadPixelsRGBA(100, 50, 1, 1)[0], 128, 128, 128, 255, 2));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
