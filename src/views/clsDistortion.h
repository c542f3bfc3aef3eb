// The dome distortion mesh: a flat quad mesh whose texture coordinates
// carry the distortion for projecting onto a dome or a curved screen. A
// view with dome distortion renders its gathered fish-eye picture onto the
// screen through it. Read once at start-up from "Resource/distortion.obj".
#pragma once

#include <vector>

#include <wx/string.h>

class Distortion_cls {
public:
    Distortion_cls() = default;

    // Reads the mesh: three header lines, then "v" and "vt" records up to a
    // line "s", one more line, then "f" quads of four v/vt/vn corners.
    // Texture coordinates are clamped to [0, 1]; faces with an index outside
    // the arrays or without four complete corners are skipped. A missing
    // file leaves the mesh unloaded; so does a flat one (no x or z extent).
    bool ReadWavefrontObject(const wxString& path);
    // Recomputes the x and z extents; false when one of them is 0.
    bool CheckGeometry();

    // Viewport and matrices of the screen pass: x in [-5 aspect, 5 aspect],
    // z in [-5, 5], looking along +y.
    void SetGLSetting(int width, int height);
    // Draws the bound texture through the mesh (the transformed texture
    // coordinates when asked); flip -1 mirrors the texture vertically;
    // uScale above 1 narrows the texture's u range around its centre.
    void GLDrawDistortedTexture(double aspect, double uScale, bool transformed, int flip);
    void GLDrawDistortedTextureOrg(double aspect, double uScale, int flip);
    // Turns the texture coordinates for a dome of field of view fov (deg),
    // tilted by tilt about x, then turned by rotation about the centre.
    void UpdateTransformedTex(double rotation, double tilt, double fov);
    bool IsDefault() const { return mRotation == 0.0 && mTilt == 0.0 && mFov == 180.0; }

    bool IsLoaded() const { return mbLoaded; }
    int GetFaceNum() const { return static_cast<int>(mVVertexIndex.size() / 4); }

    bool mbLoaded = false;
    float mXExtent = 0.0f;
    float mZExtent = 0.0f;
    double mRotation = 0.0;
    double mTilt = 0.0;
    double mFov = 180.0;
    std::vector<float> mVX, mVY, mVZ;
    std::vector<float> mVU, mVV;
    std::vector<float> mVUT, mVVT;
    std::vector<int> mVVertexIndex, mVTexIndex;

private:
    void DrawMesh(double aspect, double uScale, int flip, const std::vector<float>& u, const std::vector<float>& v);
};
