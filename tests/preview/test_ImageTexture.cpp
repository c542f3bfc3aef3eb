// Image textures: drawing into a bitmap, image files, row alignment, and
// drawing a texture as a rectangle in window pixels.
#include <cstdint>
#include <vector>

#include <GL/gl.h>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "GLResourceSupport.h"
#include "harness/GLTest.h"
#include "harness/TestSupport.h"
#include "preview/clsGLTexture.h"
#include "preview/clsTextureBase.h"

namespace {

class ImageTextureTest : public GLTest {
protected:
    // Texels of the bound texture's level 0.
    std::vector<uint8_t> Texels(unsigned int name, GLenum format, int w, int h, int channels)
    {
        std::vector<uint8_t> out(static_cast<size_t>(w) * h * channels);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
    GLint TexSize(unsigned int name, GLenum what)
    {
        GLint v = 0;
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &v);
        return v;
    }
};

// A w x h image whose pixel (x, y) has red 7x, green 40y, blue 7.
wxImage Pattern(int w, int h)
{
    wxImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(7 * x), static_cast<unsigned char>(40 * y), 7);
    return image;
}

} // namespace

TEST(TextureFit, SquareFittedIntoTheWindow)
{
    struct Case {
        int W, H, mode;
        TextureBase_cls::Rect want;
    } cases[] = {
        {800, 600, 1, {100, 0, 600, 600}}, {800, 600, 0, {0, -100, 800, 800}}, {600, 800, 0, {0, 100, 600, 600}},
        {801, 600, 1, {100, 0, 600, 600}}, {800, 600, 2, {0, 0, 800, 600}},   {600, 801, 1, {-100, 0, 801, 801}},
    };
    for (const Case& c : cases) {
        const TextureBase_cls::Rect r = TextureBase_cls::FitRect(c.W, c.H, c.mode);
        EXPECT_EQ(r.x, c.want.x) << c.W << "x" << c.H << " mode " << c.mode;
        EXPECT_EQ(r.y, c.want.y) << c.W << "x" << c.H << " mode " << c.mode;
        EXPECT_EQ(r.w, c.want.w);
        EXPECT_EQ(r.h, c.want.h);
    }
}

TEST_F(ImageTextureTest, RowsOfAnyWidthUploadUnsheared)
{
    ASSERT_TRUE(mbContextOk);
    // 30 and 34 are repacked, 32 and 36 go straight; the alignment left
    // behind by earlier uploads (8 here) must not shear them.
    for (int w : {30, 32, 34, 36}) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
        GLTexture_cls texture;
        wxImage image = Pattern(w, 5);
        texture.CopyFromImage(image);
        ASSERT_NE(texture.GetName(), 0u);
        const std::vector<uint8_t> rgb = Texels(texture.GetName(), GL_RGB, w, 5, 3);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                ASSERT_EQ(p[0], 7 * x) << "width " << w << " at " << x << "," << y;
                ASSERT_EQ(p[1], 40 * y) << "width " << w << " at " << x << "," << y;
            }
        }
        texture.ClearImage();
    }

    // Equal pictures on screen for a repacked and a direct upload.
    ASSERT_TRUE(BeginOffscreen(64, 8));
    std::vector<uint8_t> drawn[2];
    int k = 0;
    for (int w : {30, 32}) {
        GLTexture_cls texture;
        wxImage image(w, 4);
        image.SetRGB(wxRect(0, 0, w, 4), 200, 40, 90);
        texture.CopyFromImage(image);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        texture.mCTexture.DrawOnScreen2D(64, 8, 64, 8, 0, 0, true);
        drawn[k++] = ReadPixelsRGBA(0, 0, 64, 8);
        texture.ClearImage();
    }
    // Equal but for the outermost pixels, where the drawing blends the
    // border in (GL_CLAMP) by how many texels the edge spans.
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 63; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(drawn[0][4 * (y * 64 + x) + c], drawn[1][4 * (y * 64 + x) + c]) << x << "," << y;
    EXPECT_TRUE(Near(&drawn[0][4 * (4 * 64 + 20)], 200, 40, 90, 255));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ImageTextureTest, ImageWithAlphaKeepsIt)
{
    ASSERT_TRUE(mbContextOk);
    wxImage image(3, 2);
    image.SetRGB(wxRect(0, 0, 3, 2), 10, 20, 30);
    image.InitAlpha();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            image.SetAlpha(x, y, static_cast<unsigned char>(50 * x + y));
    GLTexture_cls texture;
    texture.CopyFromImage(image);
    EXPECT_EQ(TexSize(texture.GetName(), GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
    const std::vector<uint8_t> rgba = Texels(texture.GetName(), GL_RGBA, 3, 2, 4);
    EXPECT_EQ(rgba[4 * 4 + 3], 51); // x 1, y 1
    EXPECT_EQ(rgba[4 * 2 + 2], 30);
}

TEST_F(ImageTextureTest, LoadImageOncePerPathAndLeavesFailuresAlone)
{
    ASSERT_TRUE(mbContextOk);
    TempDir dir;
    // Top row red, bottom row blue.
    wxImage image(4, 2);
    image.SetRGB(wxRect(0, 0, 4, 1), 255, 0, 0);
    image.SetRGB(wxRect(0, 1, 4, 1), 0, 0, 255);
    const wxString path = dir.file("two.png");
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));

    GLTexture_cls texture;
    EXPECT_FALSE(texture.LoadImage("NONE", false));
    EXPECT_EQ(texture.GetName(), 0u);
    EXPECT_FALSE(texture.LoadImage(dir.file("missing.png"), false));
    EXPECT_EQ(texture.GetName(), 0u);

    ASSERT_TRUE(texture.LoadImage(path, false));
    const unsigned int name = texture.GetName();
    ASSERT_NE(name, 0u);
    // GL's first row is the file's top row.
    std::vector<uint8_t> rgb = Texels(name, GL_RGB, 4, 2, 3);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[4 * 3 + 2], 255);

    // The same path again does no work; a missing file leaves the texture.
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, "\0\0\0");
    EXPECT_FALSE(texture.LoadImage(path, false));
    EXPECT_EQ(TexSize(name, GL_TEXTURE_WIDTH), 1);
    EXPECT_FALSE(texture.LoadImage(dir.file("missing.png"), false));
    EXPECT_EQ(texture.GetName(), name);
    EXPECT_EQ(texture.GetPath(), path);

    // Cleared, the path still counts as loaded.
    EXPECT_TRUE(texture.ClearImage());
    EXPECT_FALSE(texture.ClearImage());
    EXPECT_FALSE(texture.LoadImage(path, false));
    EXPECT_EQ(texture.GetName(), 0u);

    // Mirrored: the bottom row comes first.
    GLTexture_cls mirrored;
    ASSERT_TRUE(mirrored.LoadImage(path, true));
    rgb = Texels(mirrored.GetName(), GL_RGB, 4, 2, 3);
    EXPECT_EQ(rgb[2], 255);
    EXPECT_EQ(rgb[4 * 3], 255);
}

TEST_F(ImageTextureTest, DrawingBecomesLuminanceAlpha)
{
    ASSERT_TRUE(mbContextOk);
    GLTexture_cls texture;
    EXPECT_FALSE(texture.EndDC(true)); // nothing begun
    for (bool alphaFromRed : {true, false}) {
        wxMemoryDC* dc = texture.BeginDC(16, 8);
        ASSERT_NE(dc, nullptr);
        dc->SetBackground(*wxBLACK_BRUSH);
        dc->Clear();
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->SetBrush(*wxRED_BRUSH);
        dc->DrawRectangle(0, 0, 8, 8);
        ASSERT_TRUE(texture.EndDC(alphaFromRed));
        EXPECT_EQ(TexSize(texture.GetName(), GL_TEXTURE_WIDTH), 16);
        const std::vector<uint8_t> la = Texels(texture.GetName(), GL_LUMINANCE_ALPHA, 16, 8, 2);
        const uint8_t* inside = &la[(3 * 16 + 2) * 2];
        const uint8_t* outside = &la[(3 * 16 + 12) * 2];
        if (alphaFromRed) {
            EXPECT_EQ(inside[0], 255);
            EXPECT_EQ(inside[1], 255);
            EXPECT_EQ(outside[0], 255); // white everywhere, opaque only where drawn
            EXPECT_EQ(outside[1], 0);
        } else {
            EXPECT_EQ(inside[0], 255);
            EXPECT_EQ(outside[0], 0);
            EXPECT_EQ(outside[1], 255);
        }
    }

    // Red text on black: white texels, opaque where the text is (cairo
    // smooths the edges, so some are in between).
    wxMemoryDC* dc = texture.BeginDC(64, 24);
    dc->SetBackground(*wxBLACK_BRUSH);
    dc->Clear();
    dc->SetTextForeground(*wxRED);
    dc->DrawText("Mark", 2, 2);
    ASSERT_TRUE(texture.EndDC(true));
    const std::vector<uint8_t> la = Texels(texture.GetName(), GL_LUMINANCE_ALPHA, 64, 24, 2);
    size_t opaque = 0, clear = 0;
    for (size_t i = 0; i < la.size(); i += 2) {
        EXPECT_EQ(la[i], 255);
        opaque += la[i + 1] > 200 ? 1 : 0;
        clear += la[i + 1] == 0 ? 1 : 0;
    }
    EXPECT_GT(opaque, 20u);
    EXPECT_GT(clear, la.size() / 4);
}

TEST_F(ImageTextureTest, EmptyImageIsOneClearTexel)
{
    ASSERT_TRUE(mbContextOk);
    GLTexture_cls texture;
    texture.SetEmptyImage();
    EXPECT_EQ(TexSize(texture.GetName(), GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(Texels(texture.GetName(), GL_RGBA, 1, 1, 4), std::vector<uint8_t>({0, 0, 0, 0}));
}

TEST_F(ImageTextureTest, FittedSquareLandsWhereTheWindowLeavesRoom)
{
    ASSERT_TRUE(mbContextOk);
    ASSERT_TRUE(BeginOffscreen(80, 60));
    GLTexture_cls texture;
    wxImage image(4, 4);
    image.SetRGB(wxRect(0, 0, 4, 4), 0, 255, 0);
    texture.CopyFromImage(image);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    texture.mCTexture.DrawOnScreen2DFit(80, 60, 1, true);
    // A 60 x 60 square from x 10 to 69 (its outer pixels blend with the
    // border, GL_CLAMP).
    const std::vector<uint8_t> rgba = ReadPixelsRGBA(0, 30, 80, 1);
    EXPECT_TRUE(Near(&rgba[4 * 9], 0, 0, 0, 255));
    EXPECT_GT(rgba[4 * 10 + 1], 100);
    EXPECT_TRUE(Near(&rgba[4 * 20], 0, 255, 0, 255));
    EXPECT_TRUE(Near(&rgba[4 * 59], 0, 255, 0, 255));
    EXPECT_GT(rgba[4 * 69 + 1], 100);
    EXPECT_TRUE(Near(&rgba[4 * 70], 0, 0, 0, 255));
    // State comes back as it was.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
