// The redraw cache of a view: the last rendered frame, read back into a GL
// pixel-pack buffer, drawn again when nothing in the view changed, so that a
// repaint without changes costs one pixel copy instead of a full render. It
// also merges stereo eyes: row-interlaced or added.
#pragma once

class RedrawPBO_cls {
public:
    enum { REDRAW_PLAIN = 0, REDRAW_INTERLACED = 1, REDRAW_ADD = 2 };

    RedrawPBO_cls() = default;
    ~RedrawPBO_cls();
    RedrawPBO_cls(const RedrawPBO_cls&) = delete;
    RedrawPBO_cls& operator=(const RedrawPBO_cls&) = delete;

    // Reads the w x h frame at the window's lower left into the cache; false
    // when pixel buffers are not supported or the size is empty.
    bool SavePBO(int w, int h);
    // Draws the cached frame at the lower left: type 0 plain, 1 only every
    // other row (odd or even rows), 2 added to what is there. False when
    // nothing is cached or the size differs from the cached one, so that
    // the view renders anew.
    bool RedrawPBO(int w, int h, int type, bool oddRows);

    // Row alignment for unpacking w pixels of 4 bytes: 8, 4, 2 or 1.
    static int UnpackAlignment(int w);

    bool HasFrame() const { return mName != 0; }

    // Set by the views' GL set-up when the GL version is above 1.4.
    static bool msbSupported;

private:
    unsigned int mName = 0;
    int mSavedWidth = 0;
    int mSavedHeight = 0;
};
