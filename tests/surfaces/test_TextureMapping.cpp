// The material preview's bookkeeping and arithmetic: when the per-vertex
// coordinates are due again, the colour texels, the pattern values and the
// averaged data value.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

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
