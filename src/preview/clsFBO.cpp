#include "preview/clsFBO.h"

#include <algorithm>

// The core entry points of framebuffer objects: they take the same values
// as the EXT extension's, and a driver without them fails the support test
// instead of the link.
#include <GL/gl.h>
#include <GL/glext.h>

bool FBO_cls::msbSupported = true;
bool FBO_cls::msbInitialized = false;
std::vector<FBO_cls*> FBO_cls::msVpCStack;
unsigned int FBO_cls::msDList[4] = {0, 0, 0, 0};
unsigned int FBO_cls::msDListBorder[4] = {0, 0, 0, 0};
int FBO_cls::msDeg = 0;

namespace {

// GL hands out no strings without a current context.
bool HasCurrentContext() { return glGetString(GL_VERSION) != nullptr; }

void AllocateColor(unsigned int texture, int width, int height, bool alpha)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA16F_ARB : GL_RGB16F_ARB, width, height, 0,
                 alpha ? GL_RGBA : GL_RGB, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void AllocateDepthStencil(unsigned int renderbuffer, int width, int height)
{
    glBindRenderbuffer(GL_RENDERBUFFER_EXT, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER_EXT, GL_DEPTH24_STENCIL8_EXT, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
}

void Attach(unsigned int texture, unsigned int renderbuffer)
{
    glFramebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, renderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
}

} // namespace

bool FBO_cls::TestSupport()
{
    if (msbInitialized || !HasCurrentContext())
        return msbSupported;
    // A small buffer of the very formats the views use: a driver that
    // cannot complete it cannot serve the fish-eye passes either.
    GLint oldFramebuffer = 0, oldTexture = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &oldFramebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint texture = 0, renderbuffer = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    AllocateColor(texture, 16, 16, true);
    glGenRenderbuffers(1, &renderbuffer);
    AllocateDepthStencil(renderbuffer, 16, 16);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER_EXT, framebuffer);
    Attach(texture, renderbuffer);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    glBindFramebuffer(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(oldFramebuffer));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
    glDeleteTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldTexture));
    // A driver without the entry points reports errors instead.
    const bool clean = glGetError() == GL_NO_ERROR;
    msbSupported = complete && clean;
    msbInitialized = true;
    return msbSupported;
}

FBO_cls::FBO_cls(int width, int height) : mCTexture(TextureBase_cls::KIND_2D), mWidth(width), mHeight(height)
{
    TestSupport();
}

FBO_cls::~FBO_cls()
{
    // A buffer that goes while open must not stay on the stack.
    msVpCStack.erase(std::remove(msVpCStack.begin(), msVpCStack.end(), this), msVpCStack.end());
    Release();
}

void FBO_cls::ForgetGL()
{
    mbMade = false;
    mCTexture.mName = 0;
    mRenderbuffer = 0;
    mFramebuffer = 0;
}

void FBO_cls::Release()
{
    if (!mbMade)
        return;
    mCTexture.Delete();
    glDeleteRenderbuffers(1, &mRenderbuffer);
    glDeleteFramebuffers(1, &mFramebuffer);
    mRenderbuffer = 0;
    mFramebuffer = 0;
    mbMade = false;
}

void FBO_cls::SetGeometryBuffer(int width, int height)
{
    mWidth = width;
    mHeight = height;
}

void FBO_cls::MakeFBO(bool alpha)
{
    TestSupport();
    if (!msbSupported)
        return;
    if (mbMade && mWidth == mMadeWidth && mHeight == mMadeHeight)
        return;
    Release();
    const int w = std::max(mWidth, 1);
    const int h = std::max(mHeight, 1);
    GLint oldTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
    mCTexture.GenerateIfNone();
    AllocateColor(mCTexture.mName, w, h, alpha);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldTexture));
    glGenRenderbuffers(1, &mRenderbuffer);
    AllocateDepthStencil(mRenderbuffer, w, h);
    glGenFramebuffers(1, &mFramebuffer);
    mbMade = true;
    mMadeWidth = mWidth;
    mMadeHeight = mHeight;
}

void FBO_cls::Bind() const
{
    if (!mbMade)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER_EXT, mFramebuffer);
    Attach(mCTexture.mName, mRenderbuffer);
}

void FBO_cls::Begin(bool clearAll)
{
    mbClearAll = clearAll;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    mPreviousFramebuffer = static_cast<unsigned int>(previous);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    msVpCStack.push_back(this);
    // An unmade buffer must not attach anything to the window's frame
    // buffer, nor clear it.
    if (!mbMade)
        return;
    Bind();
    glViewport(0, 0, mMadeWidth, mMadeHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    if (clearAll)
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT);
    else
        glClear(GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT);
}

void FBO_cls::End()
{
    if (msVpCStack.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
        return;
    }
    FBO_cls* closing = msVpCStack.back();
    msVpCStack.pop_back();
    // The closing buffer's Begin saved the state the outer one had set up
    // (viewport, clear colour); popping it brings that back, and rebinding
    // what was bound then reopens the outer buffer without clearing it.
    glPopAttrib();
    glBindFramebuffer(GL_FRAMEBUFFER_EXT, closing->mPreviousFramebuffer);
}

float FBO_cls::GetBestLineWidth(int side) const
{
    if (side <= 0)
        return 1.0f;
    float base;
    switch (mWidth) {
    case 256:
        base = 768.0f;
        break;
    case 512:
        base = 960.0f;
        break;
    case 1024:
        base = 1600.0f;
        break;
    case 2048:
        base = 2560.0f;
        break;
    case 4096:
        base = 5120.0f;
        break;
    default:
        return 1.0f;
    }
    return base / static_cast<float>(side);
}
