// The isosurface in a real GL context: a ball drawn in its box, nothing for
// a switched-off item or a flat box, and a clip box that hides one side.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <GL/gl.h>

#include "filters/clsClipping.h"
#include "filters/clsFilterCtrl.h"
#include "harness/GLTest.h"
#include "objects/clsPovIsosurface.h"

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
