/*
 * Fills one GL texture along two paths. BeginDC lends out a context over a bitmap and EndDC turns
 * what was drawn there into luminance-alpha texels; LoadImage reads a file and hands it to
 * CopyFromImage, which picks an upload by alpha and row width. Every upload replaces the content
 * of the same GL name, made on first need, and requires a current GL context. The bitmap and its
 * context exist only between BeginDC and EndDC and belong to this object.
 */
#include "preview/clsGLTexture.h"

#include <cstdint>
#include <vector>

#include <GL/gl.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/log.h>

#include "base/clsFilename.h"

GLTexture_cls::GLTexture_cls() : mCTexture(TextureBase_cls::KIND_2D), mMinFilter(GL_LINEAR), mMagFilter(GL_LINEAR) {}

GLTexture_cls::~GLTexture_cls()
{
    // Covers a drawing that was begun but not ended. The context goes first because the bitmap is
    // still selected into it.
    delete mpDC;
    delete mpBitmap;
}

wxMemoryDC* GLTexture_cls::BeginDC(int w, int h)
{
    // A drawing that was never ended is dropped here, which also makes the context returned for it
    // invalid. The caller must not delete the returned one.
    delete mpDC;
    delete mpBitmap;
    mWidth = w < 1 ? 1 : w;
    mHeight = h < 1 ? 1 : h;
    mpBitmap = new wxBitmap(mWidth, mHeight);
    mpDC = new wxMemoryDC(*mpBitmap);
    return mpDC;
}

bool GLTexture_cls::EndDC(bool alphaFromRed)
{
    if (mpDC == nullptr || mpBitmap == nullptr)
        return false;
    // The bitmap must leave the context before it can be read.
    mpDC->SelectObject(wxNullBitmap);
    const wxImage image = mpBitmap->ConvertToImage();
    delete mpDC;
    mpDC = nullptr;
    delete mpBitmap;
    mpBitmap = nullptr;

    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const unsigned char* rgb = image.GetData();
    // Two bytes per texel, luminance then alpha. A red value of 200 becomes (255, 200) with
    // alphaFromRed and (200, 255) without; green and blue are ignored.
    std::vector<uint8_t> texels(static_cast<size_t>(w) * h * 2);
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        const uint8_t r = rgb[i * 3];
        texels[i * 2] = alphaFromRed ? 255 : r;
        texels[i * 2 + 1] = alphaFromRed ? r : 255;
    }
    mCTexture.GenerateIfNone();
    glBindTexture(GL_TEXTURE_2D, mCTexture.mName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows are 2 * w bytes without padding. At w = 3 that is 6 bytes, and an alignment of 4 would
    // make GL step 8 and read past the buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, w, h, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 texels.data());
    return true;
}

bool GLTexture_cls::LoadImage(const wxString& path, bool mirror)
{
    if (path == "NONE" || path == mStrPath)
        return false;
    wxImage image;
    {
        // A missing file is an answer here, not an error to pop up.
        wxLogNull quiet;
        if (!FilenameWX_cls::LoadImage(image, path, wxBITMAP_TYPE_ANY))
            return false;
    }
    // wxImage stores the top row first and GL places the first row at t = 0, so an unmirrored
    // picture has its top at t = 0.
    if (mirror)
        image = image.Mirror(false);
    CopyFromImage(image);
    // Noted only after a successful load, so a file that failed is tried again on the next call.
    mStrPath = path;
    return true;
}

// Leaves the texture bound: the parameter and image calls that follow in the callers act on
// whatever is bound.
void GLTexture_cls::PrepareUpload(int wrap)
{
    mCTexture.GenerateIfNone();
    glBindTexture(GL_TEXTURE_2D, mCTexture.mName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GLTexture_cls::CopyFromImage(wxImage& image)
{
    if (!image.IsOk())
        return;
    PrepareUpload(GL_CLAMP_TO_EDGE);
    // Filters are applied at upload, so a change to the members shows with the next image. Only
    // level 0 is filled here; a minifying filter that uses mipmaps would need further levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(mMagFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(mMinFilter));
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (image.HasAlpha()) {
        const unsigned char* rgb = image.GetData();
        const unsigned char* alpha = image.GetAlpha();
        // wxImage keeps alpha in a plane of its own, while GL wants the four channels interleaved.
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
            rgba[i * 4] = rgb[i * 3];
            rgba[i * 4 + 1] = rgb[i * 3 + 1];
            rgba[i * 4 + 2] = rgb[i * 3 + 2];
            rgba[i * 4 + 3] = alpha[i];
        }
        // The alignment is set every time: the redraw cache leaves it at
        // whatever its last window width needed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else if (w % 4 != 0) {
        glTexImage2D_RGBSafe(image);
    } else {
        // With w a multiple of 4, a row of 3 * w bytes is one too (8 pixels, 24 bytes), so the
        // image's own buffer can go up directly. At w = 5 a row has 15 bytes and alignment 4 would
        // step 16, hence the branch above.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, image.GetData());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Binds nothing itself: the target texture must already be bound, as CopyFromImage does.
void GLTexture_cls::glTexImage2D_RGBSafe(wxImage& image)
{
    if (!image.IsOk())
        return;
    // wxImage keeps its RGB rows tightly packed already; the copy keeps the
    // upload independent of how the image stores them.
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = image.GetRed(x, y);
            p[1] = image.GetGreen(x, y);
            p[2] = image.GetBlue(x, y);
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
}

void GLTexture_cls::SetEmptyImage()
{
    // With GL_REPEAT and a single texel, every texture coordinate samples the same transparent
    // value.
    PrepareUpload(GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const uint8_t texel[4] = {0, 0, 0, 0};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
}

bool GLTexture_cls::ClearImage() { return mCTexture.Delete(); }
