// An off-screen frame buffer of a view: a half-float colour texture with a
// combined depth and stencil buffer. Views render into these when one frame
// needs several pictures (the four passes of the fish-eye and panoramic
// geometries, focal-blur samples, the navigator image); the static
// composition draws four pass pictures as one fish-eye or panoramic image.
// Open buffers are kept on a stack so that closing one knows what was open
// before it.
#pragma once

#include <vector>

#include "preview/clsTextureBase.h"

class GLPerspective_cls;

class FBO_cls {
public:
    // Runs the support test at the first construction that finds a current
    // GL context.
    FBO_cls(int width, int height);
    ~FBO_cls();
    FBO_cls(const FBO_cls&) = delete;
    FBO_cls& operator=(const FBO_cls&) = delete;

    // The wanted size; takes effect at the next MakeFBO.
    void SetGeometryBuffer(int width, int height);
    // Makes the GL objects for the wanted size (RGBA or RGB colour); nothing
    // when they exist at that size or when buffers are not supported.
    void MakeFBO(bool alpha);
    // Forgets the GL names without deleting them: for a buffer whose
    // context is going away with its window (the objects go with it).
    void ForgetGL();
    // Opens the buffer for drawing. With clearAll false only stencil and
    // accumulation are cleared, so colour and depth keep what earlier
    // drawing left (focal-blur samples add up this way).
    void Begin(bool clearAll);
    // Closes the innermost open buffer: the frame buffer that was bound
    // when it opened is bound again (an outer buffer as it was, without
    // clearing).
    void End();
    // Factor for line widths drawn into this buffer, for a window whose
    // larger side is `side` pixels.
    float GetBestLineWidth(int side) const;

    bool IsMade() const { return mbMade; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetMadeWidth() const { return mMadeWidth; }
    int GetMadeHeight() const { return mMadeHeight; }
    unsigned int GetFramebuffer() const { return mFramebuffer; }
    unsigned int GetRenderbuffer() const { return mRenderbuffer; }

    // Composition onto the current target (the projection carries its
    // size): type 1 shows buffer 0 as it is; type 4 the fish-eye (or, when
    // panoramic, the panoramic) picture of the four buffers; other types
    // nothing. The two ints are not used.
    static void DrawOnScreen(FBO_cls** buffers, int type, GLPerspective_cls projection, int, int, bool panoramic);
    static void GatherPanorama(FBO_cls** buffers, double angle);
    static void GatherFishEye(FBO_cls** buffers, double angle, bool withoutSeams);
    static void MakeLists(FBO_cls** buffers, double angle);
    static void MakeListsBoarder(FBO_cls** buffers, double angle);
    static void MakeCirclePatternOnStencil();
    static void MakePanoramaMaskPatternOnStencil(double angle);
    static void DrawDomeTexSegment(float u, float va, float vb, const double* pb, const double* pa, double angle);

    // Fish-eye geometry: the direction of texel (u, v) of pass picture i,
    // and where a direction lands on the composed picture for view angle d.
    static void FishEyeDirection(int buffer, double u, double v, double* dir);
    static void FishEyeProject(const double* dir, double angle, double* xy);

    // Runs the support test now when it has not run and a context is
    // current; returns whether buffers are usable.
    static bool TestSupport();

    TextureBase_cls mCTexture;

    static bool msbSupported;
    static bool msbInitialized;
    static std::vector<FBO_cls*> msVpCStack;
    static unsigned int msDList[4];
    static unsigned int msDListBorder[4];
    static int msDeg;

private:
    void Bind() const;
    void Release();

    bool mbClearAll = true;
    bool mbMade = false;
    int mWidth;
    int mHeight;
    int mMadeWidth = 0;
    int mMadeHeight = 0;
    int mColorPrecision = 16;
    unsigned int mRenderbuffer = 0;
    unsigned int mFramebuffer = 0;
    unsigned int mPreviousFramebuffer = 0;
};
