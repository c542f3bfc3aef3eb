// A GL texture name with its kind (1D or 2D): the colour texture of every
// off-screen buffer and the core of every image texture. It can draw itself
// as a rectangle in window pixels, for overlays and for showing a gathered
// picture on screen.
#pragma once

class TextureBase_cls {
public:
    enum { KIND_1D = 1, KIND_2D = 2 };

    // No GL name until the owner makes one.
    explicit TextureBase_cls(int kind) : mKind(kind) {}

    // GL_TEXTURE_1D for kind 1, GL_TEXTURE_2D for kind 2, 0 for any other.
    unsigned int GetTarget() const;
    // Binds the name to the kind's target; nothing for other kinds.
    void BindTexture() const;
    // Makes a GL name when there is none.
    void GenerateIfNone();
    // Deletes the GL name; true when there was one.
    bool Delete();

    // Draws the texture as a w x h rectangle with its lower left corner at
    // (x, y) in the pixels of a W x H window. Unless opaque it is blended
    // over what is there by its alpha. All GL state is restored.
    void DrawOnScreen2D(int W, int H, int w, int h, int x, int y, bool opaque) const;
    // Draws the texture as a square fitted into the window: mode 0 as wide
    // as the window, centred vertically; mode 1 as high as the window,
    // centred horizontally; any other mode the whole window.
    void DrawOnScreen2DFit(int W, int H, int mode, bool opaque) const;

    // The rectangle of DrawOnScreen2DFit (integer halving toward zero).
    struct Rect {
        int x, y, w, h;
    };
    static Rect FitRect(int W, int H, int mode);

    int mKind;
    unsigned int mName = 0;
};
