/*
 * Maps a texture's kind to its GL target, manages the lifetime of its name, and draws it as a
 * rectangle in window pixels. The class has no destructor, so the owner must call Delete while the
 * GL context is current. DrawOnScreen2DFit works out a rectangle with FitRect and leaves the
 * drawing to DrawOnScreen2D.
 */
#include "preview/clsTextureBase.h"

#include <GL/gl.h>
#include <GL/glu.h>

unsigned int TextureBase_cls::GetTarget() const
{
    switch (mKind) {
    case KIND_1D:
        return GL_TEXTURE_1D;
    case KIND_2D:
        return GL_TEXTURE_2D;
    default:
        return 0;
    }
}

void TextureBase_cls::BindTexture() const
{
    const unsigned int target = GetTarget();
    if (target != 0)
        glBindTexture(target, mName);
}

void TextureBase_cls::GenerateIfNone()
{
    if (mName == 0)
        glGenTextures(1, &mName);
}

bool TextureBase_cls::Delete()
{
    if (mName == 0)
        return false;
    glDeleteTextures(1, &mName);
    // Back to 0, so that a second Delete does nothing and GenerateIfNone makes a new name.
    mName = 0;
    return true;
}

void TextureBase_cls::DrawOnScreen2D(int W, int H, int w, int h, int x, int y, bool opaque) const
{
    // Saves the viewport, enables and blend mode, but not the matrices, which are pushed
    // separately below.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    if (!opaque) {
        // The texture is multiplied by the current colour, so white keeps its colours and alpha
        // unchanged.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    BindTexture();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glViewport(0, 0, W, H);
    glLoadIdentity();
    gluOrtho2D(0.0, W, 0.0, H);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(x, y);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(x + w, y);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(x + w, y + h);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(x, y + h);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

// For an 800 x 600 window mode 0 gives (0, -100, 800, 800), whose top and bottom fall outside the
// window, and mode 1 gives (100, 0, 600, 600).
TextureBase_cls::Rect TextureBase_cls::FitRect(int W, int H, int mode)
{
    switch (mode) {
    case 0:
        return {0, (H - W) / 2, W, W};
    case 1:
        return {(W - H) / 2, 0, H, H};
    default:
        return {0, 0, W, H};
    }
}

void TextureBase_cls::DrawOnScreen2DFit(int W, int H, int mode, bool opaque) const
{
    const Rect r = FitRect(W, H, mode);
    DrawOnScreen2D(W, H, r.w, r.h, r.x, r.y, opaque);
}
