#include "GLResourceSupport.h"

#include <dlfcn.h>

// The GLX entry points are looked up in the process (wx has loaded them),
// so the tests need no GLX link of their own, and the X11 macros (None,
// Bool, Status) that clash with test headers stay out.
bool ReleaseCurrentGLXContext()
{
    using GetDisplay = void* (*)();
    using GetContext = void* (*)();
    using MakeCurrent = int (*)(void*, unsigned long, unsigned long, void*);
    auto getDisplay = reinterpret_cast<GetDisplay>(dlsym(RTLD_DEFAULT, "glXGetCurrentDisplay"));
    auto getContext = reinterpret_cast<GetContext>(dlsym(RTLD_DEFAULT, "glXGetCurrentContext"));
    auto makeCurrent = reinterpret_cast<MakeCurrent>(dlsym(RTLD_DEFAULT, "glXMakeContextCurrent"));
    if (getDisplay == nullptr || getContext == nullptr || makeCurrent == nullptr)
        return false;
    void* display = getDisplay();
    if (display == nullptr || getContext() == nullptr)
        return false;
    return makeCurrent(display, 0, 0, nullptr) != 0;
}
