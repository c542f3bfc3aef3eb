// Fixture with a real OpenGL compatibility-profile context, made current on
// a hidden wxGLCanvas, and an off-screen frame buffer to draw into and read
// back from.
#pragma once

#include <cstdint>
#include <vector>

#include "harness/GuiTest.h"

class wxFrame;
class wxGLCanvas;
class wxGLContext;

class GLTest : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the test context current again (after code that switched it).
    bool MakeCurrent();
    // Binds an off-screen RGBA8 + depth frame buffer of the given size and
    // sets the viewport to it.
    bool BeginOffscreen(int width, int height);
    void EndOffscreen();
    // RGBA bytes of the given rectangle of the bound frame buffer, rows from
    // the bottom.
    std::vector<uint8_t> ReadPixelsRGBA(int x, int y, int width, int height);
    // One pixel as 0xRRGGBBAA.
    uint32_t PixelAt(int x, int y);

    wxFrame* mpFrame = nullptr;
    wxGLCanvas* mpCanvas = nullptr;
    wxGLContext* mpContext = nullptr;
    bool mbContextOk = false;

private:
    unsigned int mFbo = 0, mColor = 0, mDepth = 0;
};
