// GL capabilities: version parsing, the capabilities the views decide by,
// and a context that gives no strings.
#include <GL/gl.h>

#include "GLResourceSupport.h"
#include "harness/GLTest.h"
#include "preview/clsGLInfo.h"

// No extension string is set, so the version alone decides here. Pixel buffers start at 1.5, as
// 1.4 fails; 3D textures are off at 1.1 and on at 1.4. The number must open the text: "OpenGL ES
// 3.2" is refused.
TEST(GLInfoVersion, ParsesMajorMinorAndDecidesCapabilities)
{
    struct Case {
        const char* text;
        bool parsed;
        int major, minor;
        bool pbo, tex3d;
    } cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", true, 4, 5, true, true},
        {"1.5", true, 1, 5, true, true},
        {"1.4", true, 1, 4, false, true},
        {"1.1.0", true, 1, 1, false, false},
        {"2.0 build", true, 2, 0, true, true},
        {"OpenGL ES 3.2", false, 0, 0, false, false},
        {"", false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        GLInfo_cls info;
        EXPECT_EQ(GLInfo_cls::ParseVersion(c.text, info.mMajor, info.mMinor), c.parsed) << c.text;
        // A refused text leaves the zeros of the new object.
        EXPECT_EQ(info.mMajor, c.major) << c.text;
        EXPECT_EQ(info.mMinor, c.minor) << c.text;
        EXPECT_EQ(info.IsPBOCapable(), c.pbo) << c.text;
        EXPECT_EQ(info.Is3DTextureCapable(), c.tex3d) << c.text;
    }
    // Start values other than 0 reveal any write on failure.
    int major = 7, minor = 7;
    EXPECT_FALSE(GLInfo_cls::ParseVersion(nullptr, major, minor));
    EXPECT_EQ(major, 7); // untouched
}

TEST(GLInfoVersion, ExtensionsMatchWholeNames)
{
    GLInfo_cls info;
    info.mStrExtensions = "GL_ARB_texture_float GL_EXT_framebuffer_object GL_ARB_pixel_buffer_object";
    EXPECT_TRUE(info.HasExtension("GL_EXT_framebuffer_object"));
    EXPECT_TRUE(info.HasExtension("GL_ARB_pixel_buffer_object"));
    // This is the beginning of a listed name, so a plain substring search would wrongly find it.
    EXPECT_FALSE(info.HasExtension("GL_EXT_framebuffer"));
    EXPECT_FALSE(info.HasExtension("GL_ARB_texture"));
    EXPECT_FALSE(info.HasExtension(""));
}

// Adds nothing to GLTest; GoogleTest does not allow TEST and TEST_F to share one suite name.
class GLInfoTest : public GLTest {};

TEST_F(GLInfoTest, ReadsTheCurrentContext)
{
    ASSERT_TRUE(mbContextOk);
    GLInfo_cls info;
    info.Initialize();
    EXPECT_FALSE(info.mStrVersion.empty());
    EXPECT_GE(info.mMajor, 2);
    EXPECT_TRUE(info.IsPBOCapable());
    EXPECT_TRUE(info.HasExtension("GL_EXT_framebuffer_object"));
}

TEST_F(GLInfoTest, WithoutCurrentContextEverythingStaysOff)
{
    ASSERT_TRUE(mbContextOk);
    if (!ReleaseCurrentGLXContext())
        GTEST_SKIP() << "the canvas does not use GLX";
    GLInfo_cls info;
    // Runs with no context current, so GL has no strings to give.
    info.Initialize();
    // Initialize has already stored its results, so the context can return before they are
    // checked.
    EXPECT_TRUE(MakeCurrent());
    EXPECT_TRUE(info.mStrVersion.empty());
    EXPECT_TRUE(info.mStrExtensions.empty());
    EXPECT_EQ(info.mMajor, 0);
    EXPECT_EQ(info.mMinor, 0);
    // Version 0.0 lies below both limits.
    EXPECT_FALSE(info.IsPBOCapable());
    EXPECT_FALSE(info.Is3DTextureCapable());
    EXPECT_FALSE(info.HasExtension("GL_EXT_framebuffer_object"));
}
