#include "harness/GLTest.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <wx/frame.h>
#include <wx/glcanvas.h>

void GLTest::SetUp()
{
    GuiTest::SetUp();
    mpFrame = new wxFrame(nullptr, wxID_ANY, "GL test", wxPoint(0, 0), wxSize(160, 160));
    wxGLAttributes attrs;
    attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
    mpCanvas = new wxGLCanvas(mpFrame, attrs, wxID_ANY, wxDefaultPosition, wxSize(128, 128));
    // The canvas needs a native window before a context can be made current
    // on it: map the frame once, then hide it again.
    mpFrame->Show(true);
    ASSERT_TRUE(WaitFor([this] { return mpCanvas->IsShownOnScreen() && mpCanvas->GetXWindow() != 0; }, 10000))
        << "the canvas got no native window";
    // What showing queued (the first size and paint) is handled while the
    // frame is still up.
    ASSERT_TRUE(WaitForQueuedEvents());
    // The plain constructor asks for the default context, which Mesa makes a
    // compatibility-profile one. The constructor with context attributes
    // goes through a temporary context from the canvas's visual that fails
    // now and then under Xvfb (BadValue, after which GDK ends the process).
    mpContext = new wxGLContext(mpCanvas);
    mpFrame->Show(false);
    ASSERT_TRUE(WaitForQueuedEvents());
    mbContextOk = mpContext->IsOK() && MakeCurrent();
    ASSERT_TRUE(mbContextOk) << "no GL context could be made current";
}

void GLTest::TearDown()
{
    EndOffscreen();
    delete mpContext;
    mpContext = nullptr;
    GuiTest::TearDown();
}

bool GLTest::MakeCurrent() { return mpCanvas && mpContext && mpCanvas->SetCurrent(*mpContext); }

bool GLTest::BeginOffscreen(int width, int height)
{
    EndOffscreen();
    glGenFramebuffers(1, &mFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
    glGenRenderbuffers(1, &mColor);
    glBindRenderbuffer(GL_RENDERBUFFER, mColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glViewport(0, 0, width, height);
    return ok;
}

void GLTest::EndOffscreen()
{
    if (!mFbo)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &mColor);
    glDeleteRenderbuffers(1, &mDepth);
    glDeleteFramebuffers(1, &mFbo);
    mFbo = mColor = mDepth = 0;
}

std::vector<uint8_t> GLTest::ReadPixelsRGBA(int x, int y, int width, int height)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

uint32_t GLTest::PixelAt(int x, int y)
{
    std::vector<uint8_t> p = ReadPixelsRGBA(x, y, 1, 1);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
