/*
 * Turns a material into OpenGL preview state: a 1D colour texture, GL material values and pattern
 * values that serve as texture coordinates. Configure1DMapping drives a draw: it links the
 * material, resets the texture state, lets Bind1DTexture rebuild the texels when their inputs
 * changed, then calls the derived MakeUV1D. Pattern evaluation reads a stored current set of
 * inputs, which IsParameterIsNewOne fills, so that call comes before GetGlobalPos and the
 * GetMappingValue methods. Those bring a point into pattern space, pass it through PatternPoint
 * and end in PatternValue. CopyCurrToPrev makes the current set the one that the next comparison
 * runs against.
 */
#include "surfaces/clsTextureMapping.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "surfaces/clsNoise.h"
#include "surfaces/clsTexProperty.h"

#ifndef GL_CLAMP_TO_EDGE
// Some platforms ship a gl.h that stops at OpenGL 1.1, which does not define this token.
#define GL_CLAMP_TO_EDGE 0x812F
#endif

TextureMapping_cls::~TextureMapping_cls()
{
    // The value -1 means that no texture was ever generated; such an object makes no GL call here
    // and needs no context to be destroyed.
    if (mTexName != static_cast<unsigned int>(-1)) {
        const GLuint name = mTexName;
        glDeleteTextures(1, &name);
    }
}

void TextureMapping_cls::Configure1DMapping(TexProperty_cls* material, double* boxMin, double* boxSize,
                                            bool setMaterial, bool enabled, bool darken)
{
    // The link is stored even when the material is null or drawing is disabled. Bind1DTexture and
    // MakeTexture1D read the alpha through it, so it has to be set before they run.
    mpCTexProperty = material;
    if (material == nullptr)
        return;
    mColorType = material->ColorTypeIndex();
    if (!enabled)
        return;
    // Colour tracking goes off first, because while it is on glColor overwrites the values set
    // with glMaterialfv. Bind1DTexture turns it on again when the caller does not want the
    // material set here.
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_3D);
    glDisable(GL_TEXTURE_2D);
    // A 1D texture left on by an earlier item would tint a material that
    // binds none of its own.
    glDisable(GL_TEXTURE_1D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindTexture(GL_TEXTURE_3D, 0);
    // Colour type 0 has no curve. The return comes after the disables above, so such a material
    // draws untextured.
    if (mColorType == 0)
        return;
    // Mapping 0 goes straight on, mapping 1 needs its pattern to be ready, and higher values have
    // no 1D preview and leave texturing off.
    const unsigned mapping = material->mCMappingType.mValue;
    if ((mapping == 1 && !material->IsUVPatternReady()) || mapping > 1)
        return;
    Bind1DTexture(static_cast<int>(material->mCPatternType.mValue), mColorType, setMaterial, GL_CLAMP_TO_EDGE,
                  darken);
    MakeUV1D(material, boxMin, boxSize);
    // The material is a plain grey, since the texture is modulated with the lit colour: a diffuse
    // value of 0.8 gives (0.8, 0.8, 0.8, 1) and the hue comes from the texels alone.
    if (setMaterial) {
        const float a = material->mCColorAmbient.mValue, d = material->mCColorDiffuse.mValue;
        const float ambient[4] = {a, a, a, 1.0f};
        const float diffuse[4] = {d, d, d, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    }
}

void TextureMapping_cls::Bind1DTexture(int patternType, int colorType, bool setMaterial, unsigned wrap, bool darken)
{
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_1D);
    const CustomColor_cls* curves = GCColoring.GetCustomColorLink();
    const double alpha = mpCTexProperty != nullptr ? mpCTexProperty->GetLinkedParam() : 1.0;
    // The texels are cached. They are rebuilt when the colour type, darkening, pattern type or
    // alpha differs, when the curves report a refresh since the stored counter, or when there is
    // no texture yet.
    if (mTexColorIndex != colorType || mbTexDarkened != darken || mPrevPatternType != patternType ||
        mTexLinkedParam != alpha ||
        (curves != nullptr && curves->IsRefreshed(mColorRefreshCount)) || mTexName == static_cast<unsigned>(-1))
        MakeTexture1D(colorType, darken);
    if (mTexName != static_cast<unsigned>(-1))
        glBindTexture(GL_TEXTURE_1D, mTexName);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Only level 0 is ever uploaded. The default minifying filter expects mipmaps and would leave
    // the texture incomplete, so a filter without them has to be set.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    if (!setMaterial)
        glEnable(GL_COLOR_MATERIAL);
    // White leaves the texel colours unchanged under GL_MODULATE, and with colour tracking on it
    // also becomes the material colour.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void TextureMapping_cls::FillTexels(unsigned char* rgba, int colorType, double alpha, bool darken)
{
    CustomColor_cls* curves = GCColoring.GetCustomColorLink();
    // The alpha is clamped before it is scaled to a byte, so a value such as 1.2 gives 255 instead
    // of wrapping around.
    const double a = std::clamp(alpha, 0.0, 1.0);
    for (int i = 0; i < kTexels; ++i) {
        // The factor is 1/256, so t runs from 0 to 255/256 and never reaches 1: texel 128 samples
        // the curve at 0.5.
        const float t = static_cast<float>(i) * 0.00390625f;
        for (unsigned ch = 0; ch < 3; ++ch) {
            // Colour types count from 1 and curves from 0, hence the minus 1. Without curves each
            // channel is 0.5, which becomes byte 127.
            const double v = curves != nullptr ? curves->GetCustomColor(t, ch, true, colorType - 1) : 0.5;
            int byte = static_cast<int>(255.0 * std::clamp(v, 0.0, 1.0));
            // Darkening scales the colour by its position and leaves alpha alone: byte 200 at
            // texel 128 becomes 100, and texel 0 is black.
            if (darken)
                byte = static_cast<int>(byte * t);
            rgba[4 * i + static_cast<int>(ch)] = static_cast<unsigned char>(byte);
        }
        rgba[4 * i + 3] = static_cast<unsigned char>(static_cast<int>(255.0 * a));
    }
}

void TextureMapping_cls::MakeTexture1D(int colorType, bool darken)
{
    if (colorType == 0 || mpCTexProperty == nullptr)
        return;
    // The GL name is generated once and then reused, so a later rebuild replaces the image under
    // the same name.
    if (mTexName == static_cast<unsigned>(-1)) {
        GLuint name = 0;
        glGenTextures(1, &name);
        mTexName = name;
    }
    // The values stored from here on are the keys that Bind1DTexture compares. An input that gains
    // influence on the texels needs a key here and a test there, or the preview keeps old colours.
    mTexColorIndex = colorType;
    mbTexDarkened = darken;
    const CustomColor_cls* curves = GCColoring.GetCustomColorLink();
    mColorRefreshCount = curves != nullptr ? curves->mRefreshCounter : -1;
    unsigned char texels[4 * kTexels];
    mTexLinkedParam = mpCTexProperty->GetLinkedParam();
    FillTexels(texels, colorType, mTexLinkedParam, darken);
    glBindTexture(GL_TEXTURE_1D, mTexName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, kTexels, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

void TextureMapping_cls::SetGLColoring(TexProperty_cls* material, float x)
{
    if (material == nullptr)
        return;
    const float roughness = material->mCColorRoughness.mValue;
    // A smaller roughness gives a tighter highlight: 0.05 gives 25.4 and 0.01 gives 127. The cap
    // of 128 is the largest exponent fixed-function GL accepts; zero, negative and NaN roughness
    // take it too.
    const float shininess = roughness > 0.0f ? std::min(128.0f, 0.005f / roughness * 254.0f) : 128.0f;
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material->GetV4AmbientColor(x).data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material->GetV4DiffuseColor(x).data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material->GetV4SpecularColor(x).data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
}

void TextureMapping_cls::SetMaterial1D(double ambient, double diffuse)
{
    const float a[4] = {static_cast<float>(ambient), static_cast<float>(ambient), static_cast<float>(ambient), 1.0f};
    const float d[4] = {static_cast<float>(diffuse), static_cast<float>(diffuse), static_cast<float>(diffuse), 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, a);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, d);
}

bool TextureMapping_cls::IsParameterIsNewOne(double time, int mappingType, int patternType, int axis, int coord,
                                             const float* origin, float scale, float turb, const double* boxMin,
                                             const double* boxSize, const double* angle)
{
    // All inputs are stored before the comparison, so the current set is replaced even when the
    // result is false. Null pointers stand for origin 0, box minimum 0, box size 1 and angle 0.
    mTime = time;
    mMappingType = mappingType;
    mPatternType = patternType;
    mAxis = axis;
    mCoord = coord;
    mScale = scale;
    mTurb = turb;
    for (int i = 0; i < 3; ++i) {
        mOrigin[i] = origin != nullptr ? origin[i] : 0.0f;
        mBoxMin[i] = boxMin != nullptr ? static_cast<float>(boxMin[i]) : 0.0f;
        mBoxSize[i] = boxSize != nullptr ? static_cast<float>(boxSize[i]) : 1.0f;
    }
    for (int i = 0; i < 4; ++i) {
        mAngle[i] = angle != nullptr ? angle[i] : 0.0;
        // The sines and cosines are computed once per input set, from angles in degrees, because
        // GetGlobalPos uses them for each point.
        mCosSin[i][0] = std::cos(mAngle[i] * 3.14159 / 180.0);
        mCosSin[i][1] = std::sin(mAngle[i] * 3.14159 / 180.0);
    }
    // "!=" on purpose: a NaN counts as a change.
    bool changed = (mMappingType == 0 && !(mTime == mPrevTime)) || !(mScale == mPrevScale) ||
                   !(mTurb == mPrevTurb) || mMappingType != mPrevMappingType || mPatternType != mPrevPatternType ||
                   mAxis != mPrevAxis || mCoord != mPrevCoord;
    for (int i = 0; i < 3; ++i)
        changed = changed || !(mOrigin[i] == mPrevOrigin[i]) || !(mBoxMin[i] == mPrevBoxMin[i]) ||
                  !(mBoxSize[i] == mPrevBoxSize[i]);
    for (int i = 0; i < 4; ++i)
        changed = changed || !(mAngle[i] == mPrevAngle[i]);
    return changed;
}

void TextureMapping_cls::CopyCurrToPrev(TexProperty_cls* material)
{
    // Only what is copied here counts as already seen. If a caller leaves this out after a change,
    // the next comparison reports the same change again.
    mPrevTime = mTime;
    mPrevMappingType = mMappingType;
    mPrevPatternType = mPatternType;
    mPrevAxis = mAxis;
    mPrevCoord = mCoord;
    mPrevScale = mScale;
    mPrevTurb = mTurb;
    for (int i = 0; i < 3; ++i) {
        mPrevOrigin[i] = mOrigin[i];
        mPrevBoxMin[i] = mBoxMin[i];
        mPrevBoxSize[i] = mBoxSize[i];
    }
    for (int i = 0; i < 4; ++i)
        mPrevAngle[i] = mAngle[i];
    mPrevLinkedParam = material != nullptr ? material->GetLinkedParam() : -1.0;
}

bool TextureMapping_cls::TakeMaterialInputs(TexProperty_cls* material, double time, double* boxMin, double* boxSize)
{
    if (material == nullptr)
        return false;
    // The order fixes what each index means to GetGlobalPos: entries 0 and 3 turn about z, 1 about
    // x and 2 about y.
    const double angles[4] = {TexProperty_cls::msRotZ0, TexProperty_cls::msRotX0, TexProperty_cls::msRotY0,
                              TexProperty_cls::msRotZ1};
    const bool changed =
        IsParameterIsNewOne(time, static_cast<int>(material->mCMappingType.mValue),
                            static_cast<int>(material->mCPatternType.mValue),
                            static_cast<int>(material->mCMappingAxis.mValue),
                            static_cast<int>(material->mCMappingCoord.mValue), material->mCMappingPos.mAValue,
                            material->mCMappingScale.mValue, material->mCMappingTurb.mValue, boxMin, boxSize, angles);
    // For an unchanged pattern mapping the previous set stays as it is, including its older time
    // and linked parameter, which the comparison does not count for that type.
    if (changed || material->mCMappingType.mValue != 1)
        CopyCurrToPrev(material);
    return changed;
}

void TextureMapping_cls::GetGlobalPos(float* out, const float* in) const
{
    // The input is read completely before anything is written, so in and out may be the same
    // array.
    const float x = in[0] * mBoxSize[0] + mBoxMin[0];
    const float y = in[1] * mBoxSize[1] + mBoxMin[1];
    const float z = in[2] * mBoxSize[2] + mBoxMin[2];
    auto c = [this](int n) { return static_cast<float>(mCosSin[n][0]); };
    auto s = [this](int n) { return static_cast<float>(mCosSin[n][1]); };
    // The turns run from index 3 down to 0: about z, y, x and z again. With only angle 3 at 90
    // degrees, the box point (2, 0, 0) ends at about (0, 2, 0).
    const float x1 = x * c(3) - y * s(3), y1 = x * s(3) + y * c(3);
    const float x2 = x1 * c(2) + z * s(2), z2 = z * c(2) - x1 * s(2);
    const float y3 = y1 * c(1) - z2 * s(1), z3 = y1 * s(1) + z2 * c(1);
    out[0] = x2 * c(0) - y3 * s(0);
    out[1] = x2 * s(0) + y3 * c(0);
    out[2] = z3;
    // No turbulence here: the material's warp acts on the pattern point,
    // after origin and scale (PatternPoint).
}

float TextureMapping_cls::PatternValue(int patternType, const float* d, int axis)
{
    // Far or undefined points have no cell and no lattice index.
    for (int k = 0; k < 3; ++k)
        if (!(std::abs(d[k]) <= 2e9f))
            return 0.5f;
    // The clamped axis also indexes d in the gradient case, so it has to lie in 0 to 2.
    axis = ClampAxis(axis);
    // This fraction is never negative, so a pattern repeats without a mirror at zero: 2.25 gives
    // 0.25 and -0.25 gives 0.75.
    auto frac = [](float v) { return v - std::floor(v); };
    const double p[3] = {d[0], d[1], d[2]};
    switch (patternType) {
    case 0: { // agate
        const Turb_Struct turb;
        return static_cast<float>(agate_pattern_MOD(p, &turb, 2));
    }
    case 2: // bozo
        return static_cast<float>(Noise(p, 2));
    case 5: { // checker
        // Far points would overflow the integer cells.
        for (int k = 0; k < 3; ++k)
            if (!(std::abs(d[k]) < 1e9f))
                return 0.5f;
        float v;
        const int ix = static_cast<int>(d[0]);
        // The cast cuts towards zero, so 0.5 and -0.5 both land in cell 0 and the sign has to tell
        // them apart. With y and z at 0.5, x = 0.5 ends at 0.01, while x = 1.5 and x = -0.5 both
        // end at 0.99.
        v = ((ix % 2 == 0) == (d[0] >= 0.0f)) ? 0.01f : 0.99f;
        for (int k = 1; k < 3; ++k) {
            const int i = static_cast<int>(d[k]);
            if (i % 2 == 0)
                v = 1.0f - v;
            if (d[k] < 0.0f)
                v = 1.0f - v;
        }
        return v;
    }
    case 7: { // cylindrical
        float r;
        if (axis == 0)
            r = std::sqrt(d[1] * d[1] + d[2] * d[2]);
        else if (axis == 1)
            r = std::sqrt(d[2] * d[2] + d[0] * d[0]);
        else
            r = std::sqrt(d[0] * d[0] + d[1] * d[1]);
        return frac(r);
    }
    case 8: { // dents
        const double n = Noise(p, 2);
        return static_cast<float>(n * n * n);
    }
    case 9: // gradient
        return frac(d[axis]);
    case 10: // granite
        return static_cast<float>(granite_pattern(p, 2));
    case 11: { // hexagon, d already turned into the tiling's x-z plane
        // The renderer's tiling is the mirror image in z of this one.
        const double q[3] = {p[0], p[1], -p[2]};
        return static_cast<float>(Hexagon_cls::GetPattern(q));
    }
    case 12: // radial
        return frac(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
    default:
        return 0.5f;
    }
}

int TextureMapping_cls::ClampAxis(int axis)
{
    // A project may hold any number here; the scene text takes z then.
    return axis >= 0 && axis <= 2 ? axis : 2;
}

void TextureMapping_cls::PatternPoint(float* d, int patternType, int axis, const float* origin, float scale,
                                      float turb)
{
    // A zero scale counts as 1, as in the two callers that divided d by it.
    const float s = scale != 0.0f ? scale : 1.0f;
    if (patternType == 11) {
        // The scene text turns the hexagon tiling (x-z plane) after moving
        // it to the origin: the point goes back through the turn, and so
        // does the origin it is measured from.
        axis = ClampAxis(axis);
        float q[3] = {d[0], d[1], d[2]};
        float o[3] = {origin[0], origin[1], origin[2]};
        if (axis != 1) {
            UnturnHexagon(q, axis);
            UnturnHexagon(o, axis);
        }
        // With U as the reverse turn, d becomes (U(point) - origin) / scale. For axis 0, point (3,
        // 4, 0), origin (1, 0, 0) and scale 2, d comes in as (1, 2, 0) and leaves as (1.5, -1.5,
        // 0). For axis 1 the added term is zero.
        for (int k = 0; k < 3; ++k)
            d[k] = q[k] + (o[k] - origin[k]) / s;
    }
    if (turb != 0.0f) {
        // The pigment's warp: turbulence on the pattern point, after origin
        // and scale.
        const Turb_Struct record;
        const double p[3] = {d[0], d[1], d[2]};
        double r[3];
        DTurbulence(r, p, &record);
        for (int k = 0; k < 3; ++k)
            d[k] = static_cast<float>(p[k] + turb * r[k]);
    }
}

void TextureMapping_cls::UnturnHexagon(float* p, int axis)
{
    // The coordinates are copied first because the assignments overwrite entries that are still
    // needed. For axis 0 the point (0, 1, 0) becomes (1, 0, 0).
    const float x = p[0], y = p[1], z = p[2];
    if (axis == 0) { // the text turns by 90 degrees about z
        p[0] = y;
        p[1] = -x;
    } else if (axis == 2) { // by 90 degrees about x
        p[1] = z;
        p[2] = -y;
    }
}

float TextureMapping_cls::GetMappingValueGlobal(const float* point) const
{
    const float s = mScale != 0.0f ? mScale : 1.0f;
    float d[3] = {(point[0] - mOrigin[0]) / s, (point[1] - mOrigin[1]) / s, (point[2] - mOrigin[2]) / s};
    PatternPoint(d, mPatternType, mAxis, mOrigin, mScale, mTurb);
    return PatternValue(mPatternType, d, mAxis);
}

float TextureMapping_cls::GetMappingValueLocal(const float* point, bool aroundCentre) const
{
    const float s = mScale != 0.0f ? mScale : 1.0f;
    float d[3];
    for (int i = 0; i < 3; ++i) {
        if (aroundCentre) {
            // The box minimum plays no part here: with size 4, origin 1 and scale 2, the point
            // 0.75 gives (1 - 1) / 2 = 0.
            d[i] = ((point[i] - 0.5f) * mBoxSize[i] - mOrigin[i]) / s;
            continue;
        }
        const float size = mBoxSize[i] != 0.0f ? mBoxSize[i] : 1.0f;
        const float o = (mOrigin[i] - mBoxMin[i]) / size;
        // This equals (minimum + point * size - origin) / scale, the world distance without the
        // box's rotation. With minimum 10, size 4, origin 11, scale 2 and point 0.5, o is 0.25 and
        // d is 0.5. A box of size 0 gives d = 0.
        d[i] = (point[i] - o) * mBoxSize[i] / s;
    }
    PatternPoint(d, mPatternType, mAxis, mOrigin, mScale, mTurb);
    return PatternValue(mPatternType, d, mAxis);
}

double TextureMapping_cls::GetAveragedValue(const unsigned* dims, const double* pos, const unsigned char* data)
{
    if (dims == nullptr || pos == nullptr || data == nullptr)
        return 0.0;
    int i[3];
    double f[3];
    for (int a = 0; a < 3; ++a) {
        // The negated test also turns away NaN. Any position outside the grid yields 0, and so
        // does exactly 1.0, because its index equals the dimension.
        if (!(pos[a] >= 0.0) || dims[a] == 0)
            return 0.0;
        const double p = dims[a] * pos[a];
        if (p > 2147483647.0)
            return 0.0;
        i[a] = static_cast<int>(p);
        if (i[a] > static_cast<int>(dims[a]) - 1)
            return 0.0;
        f[a] = p - i[a];
    }
    const size_t X = dims[0], Y = dims[1];
    auto at = [&](int x, int y, int z) {
        // The samples are stored with x running fastest, then y, then z.
        return static_cast<double>(data[static_cast<size_t>(x) + X * (static_cast<size_t>(y) + Y * z)]);
    };
    // In the last layer of any axis there is no neighbour to blend with, so the raw sample is
    // returned without interpolation along the other axes either.
    for (int a = 0; a < 3; ++a)
        if (i[a] == static_cast<int>(dims[a]) - 1)
            return at(i[0], i[1], i[2]);
    double v = 0.0;
    for (int k = 0; k < 8; ++k) {
        const int dx = k & 1, dy = (k >> 1) & 1, dz = (k >> 2) & 1;
        // The three low bits of k pick one of the eight corners. Sample n sits at n / dims: with 4
        // samples, position 0.3 gives p = 1.2, so sample 1 weighs 0.8 and sample 2 weighs 0.2
        // along that axis.
        const double w = (dx ? f[0] : 1 - f[0]) * (dy ? f[1] : 1 - f[1]) * (dz ? f[2] : 1 - f[2]);
        v += w * at(i[0] + dx, i[1] + dy, i[2] + dz);
    }
    return v;
}
