/*
 * Reads the strings of the current GL context once and answers capability questions from the
 * stored copies, so the queries themselves make no GL call and need no current context.
 */
#include "preview/clsGLInfo.h"

#include <cstdio>
#include <cstring>

#include <GL/gl.h>

namespace {

std::string GLText(GLenum what)
{
    const GLubyte* text = glGetString(what);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

} // namespace

void GLInfo_cls::Initialize()
{
    mStrVersion = GLText(GL_VERSION);
    mStrExtensions = GLText(GL_EXTENSIONS);
    ParseVersion(mStrVersion.c_str(), mMajor, mMinor);
}

bool GLInfo_cls::ParseVersion(const char* text, int& major, int& minor)
{
    int a = 0, b = 0;
    if (text == nullptr || std::sscanf(text, "%d.%d", &a, &b) != 2)
        return false;
    major = a;
    minor = b;
    return true;
}

bool GLInfo_cls::IsVersionAbove(int major, int minor) const
{
    return mMajor > major || (mMajor == major && mMinor > minor);
}

bool GLInfo_cls::HasExtension(const char* name) const
{
    if (name == nullptr || *name == '\0')
        return false;
    const size_t n = std::strlen(name);
    // A hit may lie inside a longer name, so it counts only between spaces or the ends of the
    // list; otherwise the search goes on one character later. With only GL_EXT_texture3D listed,
    // asking for GL_EXT_texture finds a hit followed by "3" and ends in false.
    for (size_t at = mStrExtensions.find(name); at != std::string::npos; at = mStrExtensions.find(name, at + 1)) {
        const bool startOk = at == 0 || mStrExtensions[at - 1] == ' ';
        const bool endOk = at + n == mStrExtensions.size() || mStrExtensions[at + n] == ' ';
        if (startOk && endOk)
            return true;
    }
    return false;
}
