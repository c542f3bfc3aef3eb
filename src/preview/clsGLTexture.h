// A 2D image texture, filled from an image file or by drawing into a bitmap
// with a wx drawing context: text labels of scene objects, the fish-eye grid
// and the dome mask, materials of imported meshes.
#pragma once

#include <wx/string.h>

#include "preview/clsTextureBase.h"

class wxBitmap;
class wxImage;
class wxMemoryDC;

class GLTexture_cls {
public:
    GLTexture_cls();
    ~GLTexture_cls();
    GLTexture_cls(const GLTexture_cls&) = delete;
    GLTexture_cls& operator=(const GLTexture_cls&) = delete;

    // Starts a w x h drawing (sizes below 1 are taken as 1) and returns the
    // context to draw on; EndDC turns the drawing into the texture.
    wxMemoryDC* BeginDC(int w, int h);
    // With alpha from red the texture is white whose opacity is the
    // drawing's red channel (text labels); otherwise grey from red, opaque.
    // False when no drawing was begun.
    bool EndDC(bool alphaFromRed);

    // Loads an image file (format found from the file), mirrored top to
    // bottom when asked. False without any work for "NONE" or for the path
    // already loaded; false when the file does not load, the texture then
    // stays as it was.
    bool LoadImage(const wxString& path, bool mirror);
    // Uploads an image (RGBA when it has alpha, else RGB).
    void CopyFromImage(wxImage& image);
    // Uploads the image as tightly packed RGB rows.
    void glTexImage2D_RGBSafe(wxImage& image);
    // Makes the texture one transparent texel.
    void SetEmptyImage();
    // Deletes the GL name; true when there was one. The path stays, so the
    // same file is not loaded again.
    bool ClearImage();

    void BindTexture() const { mCTexture.BindTexture(); }
    unsigned int GetName() const { return mCTexture.mName; }
    const wxString& GetPath() const { return mStrPath; }

    TextureBase_cls mCTexture;
    int mWidth = 0;
    int mHeight = 0;
    unsigned int mMinFilter;
    unsigned int mMagFilter;

private:
    void PrepareUpload(int wrap);

    wxBitmap* mpBitmap = nullptr;
    wxMemoryDC* mpDC = nullptr;
    wxString mStrPath;
};
