/*
 * Loads an icon into a GL texture, draws it as a button in pixel coordinates and tests the mouse
 * against it. MakeTextureFromImage supplies the texture and the size that DrawButton uses.
 * IsMouseOnButton stores its answer in mbHover, and the next DrawButton reads it to paint a
 * background. Drawing measures y up from the bottom edge, while the mouse test measures it down
 * from the top.
 */
#include "views/clsGLButton.h"

#include <GL/gl.h>

#include <vector>

#include <wx/image.h>

#include "base/clsFilename.h"

GLButton_cls::GLButton_cls(int corner, int xOffset, int yOffset)
    : mCorner(corner), mXOffset(xOffset), mYOffset(yOffset)
{
}

bool GLButton_cls::MakeTextureFromImage(const wxString& path)
{
    wxImage image;
    if (!FilenameWX_cls::LoadImage(image, path, wxBITMAP_TYPE_ANY))
        return false;
    // An image starts with its top row, but GL takes the first row as the bottom one, at texture
    // coordinate 0.
    image = image.Mirror(false);
    mWidth = image.GetWidth();
    mHeight = image.GetHeight();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const size_t n = static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
    std::vector<unsigned char> rgba(n * 4);
    for (size_t i = 0; i < n; ++i) {
        rgba[i * 4] = rgb[i * 3];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        // An image without alpha becomes fully opaque.
        rgba[i * 4 + 3] = alpha != nullptr ? alpha[i] : 255;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    mTexture = name;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mWidth, mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopClientAttrib();
    return true;
}

void GLButton_cls::DrawButton(int width, bool selected) const
{
    if (mCorner != 3)
        return;
    // With a width of 800, an offset of 30 and an icon 24 wide, the button runs from x = 770 to
    // 794.
    const int x0 = width - mXOffset;
    const int y0 = mYOffset;
    const int x1 = x0 + mWidth;
    const int y1 = y0 + mHeight;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    if (mbHover) {
        glDisable(GL_TEXTURE_2D);
        glColor4f(0.2f, 0.2f, 0.3f, 1.0f);
        glRecti(x0, y0, x1, y1);
        glColor4f(0.3f, 0.3f, 0.5f, 1.0f);
        glBegin(GL_LINE_LOOP);
        glVertex2i(x0, y0);
        glVertex2i(x1, y0);
        glVertex2i(x1, y1);
        glVertex2i(x0, y1);
        glEnd();
    }
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    // The texture has a single level; GL's default minifying filter expects mipmaps and would
    // leave it unusable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The icon's colours are multiplied by the colour set below, so an unselected button looks
    // dimmed.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (selected)
        glColor4f(0.9f, 0.9f, 1.0f, 1.0f);
    else
        glColor4f(0.4f, 0.4f, 0.4f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(x0, y0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(x1, y0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(x1, y1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(x0, y1);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
}

bool GLButton_cls::IsMouseOnButton(int width, int height, int x, int y)
{
    // The hit area is 23 by 23 pixels. In an 800 by 600 view with offsets 30 and 10 it takes x
    // from 771 to 793 and y from 567 to 589.
    mbHover = mCorner == 3 && width - mXOffset < x && x <= width - mXOffset + 23 && height - mYOffset - 23 <= y &&
              y < height - mYOffset;
    return mbHover;
}
