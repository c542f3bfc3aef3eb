// Helpers of the GL resource tests: running with the resource folder as
// working directory (the program finds "GL/" and "Resource/" there) and
// counting pixels of a colour.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Switches the working directory for the life of the object.
class WorkingDir {
public:
    explicit WorkingDir(const std::string& dir) : mOld(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~WorkingDir() { std::filesystem::current_path(mOld); }
    WorkingDir(const WorkingDir&) = delete;
    WorkingDir& operator=(const WorkingDir&) = delete;

private:
    std::filesystem::path mOld;
};

// True when every channel is within tol of the wanted RGBA.
inline bool Near(const uint8_t* p, int r, int g, int b, int a, int tol = 3)
{
    return std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol &&
           std::abs(p[3] - a) <= tol;
}

// Leaves no GL context current on this thread; false when the canvas does
// not use GLX (the tests that need it then skip).
bool ReleaseCurrentGLXContext();
