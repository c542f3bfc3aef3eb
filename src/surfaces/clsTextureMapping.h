// How a drawable object previews its surface material in the GL views: a
// 256-texel 1D colour texture of the material's colour curve, the GL
// material colours, and a 1D texture coordinate per vertex from the
// material's pattern. The inputs of the last evaluation are kept so that an
// object recomputes its coordinates only when something that moves them
// changed.
//
// A derived object brings its per-vertex coordinates up to date in MakeUV1D
// (called by Configure1DMapping before it draws) and says in DoesUseMapping
// whether its drawing passes them.
#pragma once

class TexProperty_cls;

class TextureMapping_cls {
public:
    // Texels of the colour texture.
    static constexpr int kTexels = 256;

    TextureMapping_cls() = default;
    // Deletes the GL texture (the caller's context is current).
    ~TextureMapping_cls();
    TextureMapping_cls(const TextureMapping_cls&) = delete;
    TextureMapping_cls& operator=(const TextureMapping_cls&) = delete;

    virtual bool MakeUV1D(TexProperty_cls* material, double* boxMin, double* boxSize) = 0;
    virtual bool DoesUseMapping() = 0;

    // GL state and coordinates before a draw: links the material; with a
    // colour curve and a previewable mapping binds the texture and calls
    // MakeUV1D.
    void Configure1DMapping(TexProperty_cls* material, double* boxMin, double* boxSize, bool setMaterial,
                            bool enabled, bool darken);
    void Bind1DTexture(int patternType, int colorType, bool setMaterial, unsigned wrap, bool darken);
    // Builds and uploads the texels of colour type k (curve k - 1).
    void MakeTexture1D(int colorType, bool darken);
    // The 256 RGBA texels of colour type k, as MakeTexture1D uploads them.
    static void FillTexels(unsigned char* rgba, int colorType, double alpha, bool darken);
    // GL ambient, diffuse, specular and shininess of both faces.
    void SetGLColoring(TexProperty_cls* material, float x);
    void SetMaterial1D(double ambient, double diffuse);

    // Stores the inputs as the current set; true when they differ from the
    // previous set (for mapping by value a new frame index counts too).
    bool IsParameterIsNewOne(double time, int mappingType, int patternType, int axis, int coord,
                             const float* origin, float scale, float turb, const double* boxMin,
                             const double* boxSize, const double* angle);
    void CopyCurrToPrev(TexProperty_cls* material);
    // The material's mapping inputs at time, with the data box's angles, as
    // the current set; they are taken over unless a pattern mapping found
    // nothing new. True when they changed (the MakeUV1D of the objects that
    // compute their coordinates while they draw).
    bool TakeMaterialInputs(TexProperty_cls* material, double time, double* boxMin, double* boxSize);

    // A box-normalised point as a world point (rotated with the data box).
    void GetGlobalPos(float* out, const float* in) const;
    // The current pattern's value at a world point / a box-normalised point.
    float GetMappingValueGlobal(const float* point) const;
    // With aroundCentre the pattern is measured from the box's centre, as
    // the scene measures a texture that moves with an object placed there.
    float GetMappingValueLocal(const float* point, bool aroundCentre = false) const;
    // The pattern value of type at d, the point in the pattern's own space
    // (relative to the origin, over the scale, warped; see PatternPoint).
    // Types without a preview, and far or undefined points, give 0.5.
    static float PatternValue(int patternType, const float* d, int axis);
    // Turns d = (point - origin) / scale into the pattern's own space: the
    // hexagon's turn to its axis and the turbulence warp.
    static void PatternPoint(float* d, int patternType, int axis, const float* origin, float scale, float turb);
    // Axis 0..2; anything else is z, as in the scene text.
    static int ClampAxis(int axis);
    // Trilinear data value at a box-normalised position.
    static double GetAveragedValue(const unsigned* dims, const double* pos, const unsigned char* data);

    int mColorRefreshCount = -1;
    unsigned int mTexName = static_cast<unsigned int>(-1);
    double mPrevTime = 0.0;
    int mPrevMappingType = 0;
    int mTexColorIndex = -1;
    // The texture's colours are darkened by their position, and the alpha
    // its texels were made with.
    bool mbTexDarkened = false;
    double mTexLinkedParam = -1.0;
    int mPrevCoord = 0;
    int mPrevPatternType = -1;
    int mPrevAxis = 0;
    double mPrevLinkedParam = -1.0;
    float mPrevOrigin[3] = {9999.0f, 9999.0f, 9999.0f};
    float mPrevScale = -9999.0f;
    float mPrevTurb = -9999.0f;
    float mPrevBoxMin[3] = {0, 0, 0};
    float mPrevBoxSize[3] = {0, 0, 0};
    double mPrevAngle[4] = {0, 0, 0, 0};
    double mTime = 0.0;
    int mMappingType = 0;
    int mCoord = 0;
    int mPatternType = 0;
    int mAxis = 0;
    float mOrigin[3] = {0, 0, 0};
    float mScale = 1.0f;
    float mTurb = 0.0f;
    float mBoxMin[3] = {0, 0, 0};
    float mBoxSize[3] = {1, 1, 1};
    double mAngle[4] = {0, 0, 0, 0};
    double mCosSin[4][2] = {{1, 0}, {1, 0}, {1, 0}, {1, 0}};
    TexProperty_cls* mpCTexProperty = nullptr;
    int mColorType = 0;

private:
    // Undoes the hexagon's turn for axis 0 or 2.
    static void UnturnHexagon(float* p, int axis);
};
