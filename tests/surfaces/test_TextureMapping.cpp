// The material preview's bookkeeping and arithmetic: when the per-vertex
// coordinates are due again, the colour texels, the pattern values and the
// averaged data value; the material's GL colours.
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include <GL/gl.h>

#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "harness/GLTest.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTextureMapping.h"

namespace {

class PreviewMapping_cls : public TextureMapping_cls {
public:
    bool MakeUV1D(TexProperty_cls*, double*, double*) override { return false; }
    bool DoesUseMapping() override { return false; }
};

} // namespace

TEST(TextureMapping, NewInputsAreReportedUntilTheyWereTakenOver)
{
    PreviewMapping_cls m;
    const float origin[3] = {0, 0, 0};
    const double boxMin[3] = {0, 0, 0}, boxSize[3] = {1, 1, 1}, angles[4] = {0, 0, 0, 0};
    TexProperty_cls material;
    auto ask = [&](double time, int mapping, float scale) {
        return m.IsParameterIsNewOne(time, mapping, 9, 1, 0, origin, scale, 0.0f, boxMin, boxSize, angles);
    };
    EXPECT_TRUE(ask(0, 0, 1)) << "the first question after construction";
    m.CopyCurrToPrev(&material);
    EXPECT_FALSE(ask(0, 0, 1));
    // By value: a new frame counts; by pattern it does not.
    EXPECT_TRUE(ask(1, 0, 1));
    m.CopyCurrToPrev(&material);
    EXPECT_TRUE(ask(1, 1, 1)) << "the mapping type changed";
    m.CopyCurrToPrev(&material);
    EXPECT_FALSE(ask(2, 1, 1));
    EXPECT_TRUE(ask(2, 1, std::numeric_limits<float>::quiet_NaN()));
}

TEST(TextureMapping, TexelsCarryTheCurveTheOpacityAndTheDarkening)
{
    std::vector<unsigned char> rgba(4 * TextureMapping_cls::kTexels);
    // Without custom curves every channel is 0.5.
    TextureMapping_cls::FillTexels(rgba.data(), 1, 0.5, false);
    EXPECT_EQ(rgba[0], 127);
    EXPECT_EQ(rgba[3], 127);
    TextureMapping_cls::FillTexels(rgba.data(), 1, 1.0, true);
    EXPECT_EQ(rgba[0], 0) << "texel 0 of a darkened texture is black";
    EXPECT_EQ(rgba[4 * 255], static_cast<int>(127 * 0.99609375f));
    EXPECT_EQ(rgba[4 * 255 + 3], 255);
}

TEST(TextureMapping, PatternValuesAndAveragedData)
{
    const float d[3] = {0.0f, -0.25f, 0.0f};
    EXPECT_FLOAT_EQ(TextureMapping_cls::PatternValue(9, d, 1), 0.75f) << "gradient along y";
    const float r[3] = {3.0f, 4.0f, 0.25f};
    EXPECT_FLOAT_EQ(TextureMapping_cls::PatternValue(7, r, 2), 0.0f) << "cylindrical about z: radius 5";
    const float c0[3] = {0.5f, 0.5f, 0.5f}, c1[3] = {1.5f, 0.5f, 0.5f};
    // The cell's code flips once per axis in single precision.
    EXPECT_NEAR(TextureMapping_cls::PatternValue(5, c0, 0), 0.01f, 1e-6);
    EXPECT_NEAR(TextureMapping_cls::PatternValue(5, c1, 0), 0.99f, 1e-6);
    EXPECT_FLOAT_EQ(TextureMapping_cls::PatternValue(1, c0, 0), 0.5f) << "no preview for aoi";

    const unsigned dims[3] = {2, 2, 2};
    const unsigned char data[8] = {0, 100, 0, 100, 0, 100, 0, 100};
    const double inside[3] = {0.25, 0.0, 0.0};
    EXPECT_DOUBLE_EQ(TextureMapping_cls::GetAveragedValue(dims, inside, data), 50.0);
    const double last[3] = {0.75, 0.0, 0.0};
    EXPECT_DOUBLE_EQ(TextureMapping_cls::GetAveragedValue(dims, last, data), 100.0);
    const double past[3] = {1.0, 1.0, 1.0};
    EXPECT_DOUBLE_EQ(TextureMapping_cls::GetAveragedValue(dims, past, data), 0.0);
    const double nan[3] = {std::numeric_limits<double>::quiet_NaN(), 0, 0};
    EXPECT_DOUBLE_EQ(TextureMapping_cls::GetAveragedValue(dims, nan, data), 0.0);

    PreviewMapping_cls m;
    const float origin[3] = {0, 0, 0};
    const double boxMin[3] = {-1, 2, 3}, boxSize[3] = {2, 2, 2}, angles[4] = {0, 0, 0, 0};
    m.IsParameterIsNewOne(0, 1, 9, 0, 0, origin, 1, 0, boxMin, boxSize, angles);
    const float zero[3] = {0, 0, 0};
    float world[3];
    m.GetGlobalPos(world, zero);
    EXPECT_FLOAT_EQ(world[0], -1.0f);
    EXPECT_FLOAT_EQ(world[1], 2.0f);
    EXPECT_FLOAT_EQ(world[2], 3.0f);
}

namespace {

// One custom colour curve, red at 0 to blue at 1, and a material linked to
// a plain opacity value.
class MaterialColours : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        mpCurves = new CustomColor_cls(mpFrame, &GCColoring);
        GCColoring.SetCustomColorLink(mpCurves);
        while (mpCurves->GetItemNum() > 0)
            mpCurves->RemoveItemProc(mpCurves->GetItemNum() - 1);
        mpCurves->AddItemProc(nullptr, 0);
        Parameters_cls& keys = mpCurves->mVCParameters.back();
        keys.mVCKeyFrame.clear();
        const double ends[2][4] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
        for (int k = 0; k < 2; ++k)
            keys.ExecCommandSetKey(k, ends[k], KeyFrame_cls::INTERP_LINEAR, nullptr, nullptr);
        mMaterial.mCColorArray.mAValue[0] = 1.0f;
        mMaterial.mCColorArray.mAValue[1] = 0.5f;
        mMaterial.mCColorArray.mAValue[2] = 0.25f;
        mMaterial.mCColorSpecular.mValue = 0.4f;
        mMaterial.mCColorDiffuse.mValue = 0.8f;
        mMaterial.mCColorAmbient.mValue = 0.2f;
        mMaterial.LinkAlphaParameter(&mOpacity);
    }
    void TearDown() override
    {
        GCColoring.SetCustomColorLink(nullptr);
        delete mpCurves;
        GLTest::TearDown();
    }

    CustomColor_cls* mpCurves = nullptr;
    TexProperty_cls mMaterial;
    double mOpacity = 0.6;
};

void ExpectColour(const std::vector<float>& got, const float* want, const char* what)
{
    ASSERT_EQ(got.size(), 4u) << what;
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(got[static_cast<size_t>(c)], want[c], 1e-5) << what << " channel " << c;
}

} // namespace

TEST_F(MaterialColours, TheThreeGettersScaleTheColourByTheirFactor)
{
    struct Row {
        unsigned colourType;
        float x;
        float specular[4], diffuse[4], ambient[4];
    };
    const Row rows[] = {
        // Mono colour: rgb times the factor, the linked opacity as alpha;
        // the position is not read.
        {0, 0.0f, {0.4f, 0.2f, 0.1f, 0.6f}, {0.8f, 0.4f, 0.2f, 0.6f}, {0.2f, 0.1f, 0.05f, 0.6f}},
        {0, 0.9f, {0.4f, 0.2f, 0.1f, 0.6f}, {0.8f, 0.4f, 0.2f, 0.6f}, {0.2f, 0.1f, 0.05f, 0.6f}},
        // The curve's colour at x times the factor; its own alpha, 1.
        {1, 0.0f, {0.4f, 0.0f, 0.0f, 1.0f}, {0.8f, 0.0f, 0.0f, 1.0f}, {0.2f, 0.0f, 0.0f, 1.0f}},
        {1, 0.5f, {0.2f, 0.0f, 0.2f, 1.0f}, {0.4f, 0.0f, 0.4f, 1.0f}, {0.1f, 0.0f, 0.1f, 1.0f}},
        {1, 1.0f, {0.0f, 0.0f, 0.4f, 1.0f}, {0.0f, 0.0f, 0.8f, 1.0f}, {0.0f, 0.0f, 0.2f, 1.0f}},
        // A position past the curve's end is clamped to it.
        {1, 1.5f, {0.0f, 0.0f, 0.4f, 1.0f}, {0.0f, 0.0f, 0.8f, 1.0f}, {0.0f, 0.0f, 0.2f, 1.0f}},
    };
    for (const Row& row : rows) {
        mMaterial.mCColorType.mValue = row.colourType;
        ExpectColour(mMaterial.GetV4SpecularColor(row.x), row.specular, "specular");
        ExpectColour(mMaterial.GetV4DiffuseColor(row.x), row.diffuse, "diffuse");
        ExpectColour(mMaterial.GetV4AmbientColor(row.x), row.ambient, "ambient");
    }
    // Without a link a mono colour is transparent.
    TexProperty_cls unlinked;
    EXPECT_FLOAT_EQ(unlinked.GetV4DiffuseColor(0.5f)[3], 0.0f);
}

TEST_F(MaterialColours, TheGLMaterialTakesTheGettersColours)
{
    ASSERT_TRUE(mbContextOk);
    ASSERT_TRUE(BeginOffscreen(4, 4));
    PreviewMapping_cls mapping;
    for (unsigned type : {0u, 1u}) {
        mMaterial.mCColorType.mValue = type;
        mapping.SetGLColoring(&mMaterial, 0.5f);
        const std::pair<GLenum, std::vector<float>> expected[] = {
            {GL_AMBIENT, mMaterial.GetV4AmbientColor(0.5f)},
            {GL_DIFFUSE, mMaterial.GetV4DiffuseColor(0.5f)},
            {GL_SPECULAR, mMaterial.GetV4SpecularColor(0.5f)},
        };
        for (const auto& [name, want] : expected)
            for (GLenum face : {GL_FRONT, GL_BACK}) {
                float got[4] = {-1, -1, -1, -1};
                glGetMaterialfv(face, name, got);
                ExpectColour(std::vector<float>(got, got + 4), want.data(), "material");
            }
        float shininess = 0.0f;
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
        EXPECT_NEAR(shininess, 63.5f, 1e-3);
    }
    // The specular colour is the material's, not a grey of its factor.
    mMaterial.mCColorType.mValue = 0;
    mapping.SetGLColoring(&mMaterial, 0.0f);
    float specular[4] = {};
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    EXPECT_NEAR(specular[1], 0.2f, 1e-5);
    EXPECT_NEAR(specular[3], 0.6f, 1e-5);
    EndOffscreen();
}

namespace {

// The colour texture as the views bind it, for a material of the test.
class BoundTexture : public GLTest {
protected:
    struct Mapping : public TextureMapping_cls {
        bool MakeUV1D(TexProperty_cls*, double*, double*) override { return false; }
        bool DoesUseMapping() override { return false; }
        using TextureMapping_cls::mpCTexProperty;
        using TextureMapping_cls::mPatternType;
    };
    // Texel i (red, alpha) of the texture bound now.
    static std::pair<int, int> Texel(int i)
    {
        std::vector<unsigned char> texels(4 * TextureMapping_cls::kTexels);
        glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return {texels[4 * i], texels[4 * i + 3]};
    }
};

} // namespace

// The texture is made again whenever what its texels carry changes, back
// to an earlier value included: the opacity 1, 0.5, 1 again (the last is
// opaque again), and the darkening on and off.
TEST_F(BoundTexture, EveryChangeOfOpacityOrDarkeningMakesItAgain)
{
    ASSERT_TRUE(mbContextOk);
    Mapping m;
    TexProperty_cls material;
    double opacity = 1.0;
    material.LinkAlphaParameter(&opacity);
    m.mpCTexProperty = &material;
    // The coordinates were made once, at opacity 1, and are not due again.
    m.CopyCurrToPrev(&material);
    const struct {
        double opacity;
        bool darken;
        int red, alpha;
    } steps[] = {{1.0, false, 127, 255}, {0.5, false, 127, 127}, {1.0, false, 127, 255},
                 {1.0, true, 63, 255},   {1.0, false, 127, 255}};
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "opacity " << s.opacity << (s.darken ? ", darkened" : ""));
        opacity = s.opacity;
        m.Bind1DTexture(m.mPatternType, 1, false, GL_CLAMP_TO_EDGE, s.darken);
        const std::pair<int, int> texel = Texel(128);
        EXPECT_NEAR(texel.first, s.red, 1);
        EXPECT_NEAR(texel.second, s.alpha, 1);
    }
    glDisable(GL_TEXTURE_1D);
}
