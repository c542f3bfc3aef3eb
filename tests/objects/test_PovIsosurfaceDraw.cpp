// The isosurface in a real GL context: a ball drawn in its box, nothing for
// a switched-off item or a flat box, a clip box that hides one side, a
// patterned material through the Phong program, image-file and plug-in
// materials in their curve's colour, and immediate mode drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <GL/gl.h>

#include "filters/clsClipping.h"
#include "filters/clsFilterCtrl.h"
#include "harness/GLTest.h"
#include "objects/CurveTestSupport.h"
#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "base/clsMultiThreadCtrl.h"
#include "objects/clsPovIsosurface.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "preview/clsShaderCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsPreference.h"

namespace {

constexpr int kPixels = 64;

class IsoDraw : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        mChain.AddToList(-1, new PovIsosurface_cls(&mChain, nullptr));
        mpIso = dynamic_cast<PovIsosurface_cls*>(mChain.GetPItem(0));
        const int n = 20;
        std::vector<unsigned char> v(static_cast<size_t>(n) * n * n);
        const double c = (n - 1) / 2.0;
        size_t i = 0;
        for (int z = 0; z < n; ++z)
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x, ++i) {
                    const double d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c));
                    v[i] = static_cast<unsigned char>(std::fmax(0.0, std::fmin(255.0, 127.5 + 40.0 * (7.0 - d))));
                }
        const unsigned int dims[3] = {n, n, n};
        mpIso->RefreshFilter(v.data(), dims, 0);
    }
    // Draws the item in a box at the origin seen from +z, white light.
    void Draw(const double* size)
    {
        ASSERT_TRUE(BeginOffscreen(kPixels, kPixels));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.5, 0.5, -0.5, 0.5, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_LIGHT0);
        const double centre[3] = {0, 0, 0};
        mpIso->DrawBox(centre, size);
        glDisable(GL_LIGHT0);
    }
    // Red of the pixel at unit-box (x, y).
    int Red(double x, double y)
    {
        const auto px = static_cast<int>(x * kPixels), py = static_cast<int>(y * kPixels);
        return static_cast<int>(PixelAt(px, py) >> 24);
    }

    FilterCtrl_cls mChain{nullptr};
    PovIsosurface_cls* mpIso = nullptr;
};

} // namespace

TEST_F(IsoDraw, TheBallShowsInItsBoxAndNothingWhenOffOrFlat)
{
    if (!mbContextOk)
        GTEST_SKIP() << "no GL context";
    mpIso->GetPCTexProperty()->mCColorArray.mAValue[0] = 1.0f;
    const double unit[3] = {1, 1, 1};
    Draw(unit);
    EXPECT_GT(Red(0.5, 0.5), 100);
    EXPECT_EQ(Red(0.05, 0.05), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The drawing leaves the caller's state as it found it.
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));

    const double flat[3] = {1, 0, 1};
    Draw(flat);
    EXPECT_EQ(Red(0.5, 0.5), 0);
    mpIso->GetPCData()->mCValid.mValue = false;
    Draw(unit);
    EXPECT_EQ(Red(0.5, 0.5), 0);
}

TEST_F(IsoDraw, AClipBoxHidesThePartOutsideItsRange)
{
    if (!mbContextOk)
        GTEST_SKIP() << "no GL context";
    FilterClippingData_cls data(&mChain, true);
    data.mCTargetStr.mStrValue = mpIso->GetName();
    auto* clip = static_cast<FilterClipping_cls*>(mChain.GetPItem(data.MakeFilterInstanceAndAddToList(-1, &mChain)));
    clip->GetPCData()->GetPInterpolated()[0] = 0.5;
    double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
    mpIso->GetClippingInformation(min, max, wxString());
    ASSERT_GT(min[0], 0.3);
    ASSERT_LT(min[0], 0.7);
    mpIso->GetPCTexProperty()->mCColorArray.mAValue[0] = 1.0f;
    const double unit[3] = {1, 1, 1};
    Draw(unit);
    // The ball spans 0.15 .. 0.85 in x: the part left of the range is gone.
    EXPECT_EQ(Red(min[0] - 0.1, 0.5), 0);
    EXPECT_GT(Red(min[0] + 0.1, 0.5), 50);
}

namespace {

// The Phong program of the views and two colour curves: black to white and
// red to blue.
class IsoDrawPatterned : public IsoDraw {
protected:
    void SetUp() override
    {
        IsoDraw::SetUp();
        if (!mbContextOk)
            return;
        const std::filesystem::path cwd = std::filesystem::current_path();
        std::filesystem::current_path(BRANTHOLM_RESOURCE_DIR);
        mShader.InitializeShader(nullptr, true);
        std::filesystem::current_path(cwd);
        mpBeforeShader = MainGLCanvas_cls::mspCShaderCtrl;
        MainGLCanvas_cls::mspCShaderCtrl = &mShader;
        mpCurves = NewGreyAndRedBlueCurves(mpFrame);
    }
    void TearDown() override
    {
        if (mpCurves != nullptr) {
            GCColoring.SetCustomColorLink(nullptr);
            delete mpCurves;
            MainGLCanvas_cls::mspCShaderCtrl = mpBeforeShader;
        }
        IsoDraw::TearDown();
    }
    // The material maps pattern type on curve colourType - 1, in world
    // coordinates from the box's corner.
    void Map(unsigned pattern, unsigned colourType)
    {
        TexProperty_cls* m = mpIso->GetPCTexProperty();
        m->mCColorType.mValue = colourType;
        m->mCMappingType.mValue = 1;
        m->mCMappingCoord.mValue = 0;
        m->mCPatternType.mValue = pattern;
        m->mCMappingAxis.mValue = 0;
        m->mCMappingScale.mValue = pattern == 9 ? 1.0f : 0.3f;
        for (float& c : m->mCMappingPos.mAValue)
            c = -0.5f;
    }
    uint32_t Pixel(double x, double y)
    {
        return PixelAt(static_cast<int>(x * kPixels), static_cast<int>(y * kPixels));
    }
    GLint TextureModeSet()
    {
        const unsigned int program = mShader.GetItem(ShaderCtrl_cls::SHADER_PHONG).GetProgram();
        GLint mode = -1;
        glGetUniformiv(program, glGetUniformLocation(program, "textureMode"), &mode);
        return mode;
    }

    ShaderCtrl_cls mShader;
    ShaderCtrl_cls* mpBeforeShader = nullptr;
    CustomColor_cls* mpCurves = nullptr;
};

} // namespace

TEST_F(IsoDrawPatterned, APatternedMaterialColoursTheBallThroughThePhongProgram)
{
    if (!mbContextOk)
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(mShader.GetItem(ShaderCtrl_cls::SHADER_PHONG).IsUsable());
    const double unit[3] = {1, 1, 1};

    // A gradient along x from black to white: the left rim is darker, by
    // the texels a quarter and three quarters along, at half the brightness
    // or less.
    Map(9, 1);
    Draw(unit);
    EXPECT_EQ(TextureModeSet(), 1) << "the 1D texture was bound before the program began";
    EXPECT_TRUE(mpIso->mCMesh.DoesUseMapping());
    const int left = static_cast<int>(Pixel(0.25, 0.5) >> 24), right = static_cast<int>(Pixel(0.75, 0.5) >> 24);
    EXPECT_GT(right, 60) << left << " " << right;
    EXPECT_LT(2 * left, right) << left << " " << right;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Granite from red to blue: the lit pixels are of many hues, not one
    // colour shaded by the light.
    Map(10, 2);
    Draw(unit);
    double least = 1.0, most = 0.0;
    for (int j = 0; j < kPixels; ++j)
        for (int i = 0; i < kPixels; ++i) {
            const uint32_t p = PixelAt(i, j);
            const int r = static_cast<int>(p >> 24), b = static_cast<int>((p >> 8) & 0xFF);
            if (r + b < 60)
                continue;
            const double redShare = static_cast<double>(r) / (r + b);
            least = std::min(least, redShare);
            most = std::max(most, redShare);
        }
    EXPECT_GT(most - least, 0.3) << least << " " << most;
}

TEST_F(IsoDrawPatterned, ImageFileAndPluginMaterialsShowTheCurvesColourNotWhite)
{
    if (!mbContextOk)
        GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(mShader.GetItem(ShaderCtrl_cls::SHADER_PHONG).IsUsable());
    const double unit[3] = {1, 1, 1};
    // Red to blue: purple at the middle of the curve, where a mapped
    // material takes its colour.
    for (unsigned mapping : {2u, 3u}) {
        Map(0, 2);
        mpIso->GetPCTexProperty()->mCMappingType.mValue = mapping;
        Draw(unit);
        EXPECT_FALSE(mpIso->mCMesh.DoesUseMapping()) << mapping << ": no texture carries the pattern";
        EXPECT_EQ(TextureModeSet(), 0) << mapping;
        const uint32_t p = Pixel(0.5, 0.5);
        const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF),
                  b = static_cast<int>((p >> 8) & 0xFF);
        EXPECT_GT(r, 60) << mapping;
        EXPECT_GT(b, 60) << mapping;
        EXPECT_LT(g, 20) << mapping << ": " << r << " " << g << " " << b;
    }
}

TEST_F(IsoDrawPatterned, WithoutVertexArraysTheSamePixelsAreDrawnWithoutPattern)
{
    if (!mbContextOk)
        GTEST_SKIP() << "no GL context";
    Preference_cls prefs;
    Preference_cls* before = MultiThreadCtrl_cls::mspCPreferenceLink;
    MultiThreadCtrl_cls::mspCPreferenceLink = &prefs;
    const double unit[3] = {1, 1, 1};
    auto picture = [&]() {
        Draw(unit);
        return ReadPixelsRGBA(0, 0, kPixels, kPixels);
    };
    // A plain colour: the same picture by either path.
    mpIso->GetPCTexProperty()->mCColorArray.mAValue[0] = 1.0f;
    prefs.mCUseVertexArray.mValue = true;
    const std::vector<uint8_t> arrays = picture();
    prefs.mCUseVertexArray.mValue = false;
    const std::vector<uint8_t> immediate = picture();
    int lit = 0, differ = 0;
    for (size_t i = 0; i < arrays.size(); i += 4) {
        lit += arrays[i] > 30;
        for (size_t c = 0; c < 3; ++c)
            differ += std::abs(static_cast<int>(arrays[i + c]) - static_cast<int>(immediate[i + c])) > 2;
    }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(differ, 0);
    // A gradient needs the coordinates that only the arrays carry.
    Map(9, 1);
    prefs.mCUseVertexArray.mValue = true;
    Draw(unit);
    const int left = static_cast<int>(Pixel(0.25, 0.5) >> 24), right = static_cast<int>(Pixel(0.75, 0.5) >> 24);
    EXPECT_LT(2 * left, right) << left << " " << right;
    prefs.mCUseVertexArray.mValue = false;
    Draw(unit);
    const int leftFlat = static_cast<int>(Pixel(0.25, 0.5) >> 24), rightFlat = static_cast<int>(Pixel(0.75, 0.5) >> 24);
    EXPECT_LT(std::abs(leftFlat - rightFlat), 20) << leftFlat << " " << rightFlat;
    MultiThreadCtrl_cls::mspCPreferenceLink = before;
}
