// What the GL context of the views can do: its version and extension strings
// as GL reports them, with the version numbers parsed. Read once when the
// first view sets up GL; the 3D-texture preview and the redraw cache decide
// by it.
#pragma once

#include <string>

class GLInfo_cls {
public:
    // Reads the strings of the current context. Without a current context GL
    // returns no strings: the version stays 0.0, the strings empty, and every
    // capability below answers no.
    void Initialize();

    // Parses "major.minor" from the start of a version text; false (and the
    // numbers untouched) when the text does not start that way.
    static bool ParseVersion(const char* text, int& major, int& minor);

    // True when the version is above major.minor.
    bool IsVersionAbove(int major, int minor) const;
    // Pixel buffer objects came with GL 1.5.
    bool IsPBOCapable() const { return IsVersionAbove(1, 4); }
    // 3D textures came with GL 1.2.
    bool Is3DTextureCapable() const { return IsVersionAbove(1, 1); }
    // Frame-buffer objects are core since GL 3.0, an extension before.
    bool IsFBOCapable() const
    {
        return IsVersionAbove(2, 9) || HasExtension("GL_ARB_framebuffer_object") ||
               HasExtension("GL_EXT_framebuffer_object");
    }
    // True when the extension is listed (a whole word of the list).
    bool HasExtension(const char* name) const;

    std::string mStrVersion;
    std::string mStrExtensions;
    int mMajor = 0;
    int mMinor = 0;
};
