#include "preview/clsRedrawPBO.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

bool RedrawPBO_cls::msbSupported = false;

RedrawPBO_cls::~RedrawPBO_cls()
{
    if (mName != 0)
        glDeleteBuffers(1, &mName);
}

int RedrawPBO_cls::UnpackAlignment(int w)
{
    if (w % 8 == 0)
        return 8;
    if (w % 4 == 0)
        return 4;
    if (w % 2 == 0)
        return 2;
    return 1;
}

bool RedrawPBO_cls::SavePBO(int w, int h)
{
    if (!msbSupported || w <= 0 || h <= 0)
        return false;
    // The buffer of the last frame takes the next one of its size: a new
    // buffer each paint cost an allocation and clearing of the whole frame.
    const bool keep = mName != 0 && w == mSavedWidth && h == mSavedHeight;
    if (!keep) {
        if (mName != 0)
            glDeleteBuffers(1, &mName);
        mName = 0;
        glGenBuffers(1, &mName);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, mName);
    if (!keep)
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(w) * h * 4, nullptr, GL_STREAM_READ);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The later redraw goes through the pixel transfer: plain copy.
    glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    glPixelTransferf(GL_RED_SCALE, 1.0f);
    glPixelTransferf(GL_GREEN_SCALE, 1.0f);
    glPixelTransferf(GL_BLUE_SCALE, 1.0f);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    mSavedWidth = w;
    mSavedHeight = h;
    return true;
}

bool RedrawPBO_cls::RedrawPBO(int w, int h, int type, bool oddRows)
{
    if (!msbSupported || mName == 0)
        return false;
    // A resized window would read past the cached rows.
    if (w != mSavedWidth || h != mSavedHeight)
        return false;
    glClear(GL_DEPTH_BUFFER_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, UnpackAlignment(w));
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, w, 0.0, h);
    glRasterPos2i(0, 0);
    if (type == REDRAW_INTERLACED) {
        glEnable(GL_STENCIL_TEST);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_ALWAYS, 1, ~0u);
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        glLineWidth(1.0f);
        glBegin(GL_LINES);
        // Lines through the pixel centres, so that each marks one row.
        for (int i = oddRows ? 1 : 0; i < h; i += 2) {
            glVertex2f(0.0f, static_cast<float>(i) + 0.5f);
            glVertex2f(static_cast<float>(w), static_cast<float>(i) + 0.5f);
        }
        glEnd();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilFunc(GL_EQUAL, 1, ~0u);
    } else if (type == REDRAW_ADD) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
    }
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, mName);
    glDrawPixels(w, h, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // Callers go on drawing in model-view terms.
    glMatrixMode(GL_MODELVIEW);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    return true;
}
