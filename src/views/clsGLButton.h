// One of the three manipulator buttons (translate, rotate, scale) drawn in
// the bottom right corner of the current view.
#pragma once

#include <wx/string.h>

class GLButton_cls {
public:
    // corner 3 is the bottom right, the only corner drawn and hit-tested;
    // the offsets run from the right and from the bottom edge.
    GLButton_cls(int corner, int xOffset, int yOffset);
    GLButton_cls(const GLButton_cls&) = delete;
    GLButton_cls& operator=(const GLButton_cls&) = delete;

    // Loads the icon into a new texture (flipped so that its top is up);
    // false when the file does not load. Needs a current GL context.
    bool MakeTextureFromImage(const wxString& path);
    // Forgets the texture name; the GL objects went with the last context.
    void ForgetTexture() { mTexture = 0; }
    // In a 2D pixel projection of a view W pixels wide.
    void DrawButton(int width, bool selected) const;
    // Mouse position in window pixels with y down; the answer is also kept
    // as the hover flag.
    bool IsMouseOnButton(int width, int height, int x, int y);

    unsigned int mTexture = 0;
    bool mbHover = false;
    int mWidth = 0;
    int mHeight = 0;
    int mCorner;
    int mXOffset;
    int mYOffset;
};
