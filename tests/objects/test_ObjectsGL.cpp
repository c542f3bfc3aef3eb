// The cross-section and the three-view drawn in a real GL context: the
// relief lands where the layer or wall lies, nothing is drawn for an empty
// box or an invalid object, and the GL state is as it was afterwards.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "filters/clsFilterCtrl.h"
#include "harness/GLTest.h"
#include "objects/clsPovCrossSection.h"
#include "objects/clsPovThreeView.h"

namespace {

constexpr int kGLSize = 32;

class ObjectsGL : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        ASSERT_TRUE(mbContextOk);
        ASSERT_TRUE(BeginOffscreen(kGLSize, kGLSize));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Looking down -z at the block, which spans -0.5 .. 0.5.
        glOrtho(-1, 1, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const float ambient[4] = {1, 1, 1, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
        glEnable(GL_LIGHT0);
        glDisable(GL_LIGHTING);
    }
    void TearDown() override
    {
        EndOffscreen();
        GLTest::TearDown();
    }
    static int Red(uint32_t rgba) { return static_cast<int>(rgba >> 24); }
    static int Sum(uint32_t rgba) { return static_cast<int>((rgba >> 24) + ((rgba >> 16) & 255) + ((rgba >> 8) & 255)); }
    // Lighting off and an identity model-view, as the test left them.
    static void ExpectStateKept()
    {
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
        double m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        EXPECT_DOUBLE_EQ(m[12], 0.0);
        EXPECT_DOUBLE_EQ(m[0], 1.0);
    }
};

// A frame of 8^3 with voxels 255 in x 2..5, y 2..5 and 0 elsewhere.
std::vector<unsigned char> GLSquare()
{
    std::vector<unsigned char> v(8 * 8 * 8, 0);
    for (int z = 0; z < 8; ++z)
        for (int y = 2; y < 6; ++y)
            for (int x = 2; x < 6; ++x)
                v[static_cast<size_t>(x + 8 * (y + 8 * z))] = 255;
    return v;
}
const unsigned int kGLSquareDims[3] = {8, 8, 8};
const double kGLCentre[3] = {0, 0, 0};
const double kGLUnit[3] = {1, 1, 1};

} // namespace

TEST_F(ObjectsGL, TheCrossSectionDrawsItsLayerInsideTheBlock)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
    auto* s = static_cast<PovCrossSection_cls*>(chain.GetPItem(0));
    s->GetPCData()->GetPInterpolated()[0] = 4;
    s->GetPCData()->mCDrawFrame.mValue = false;
    float* mono = s->GetPCTexProperty()->mCColorArray.mAValue;
    mono[0] = 1.0f;
    mono[1] = mono[2] = 0.0f;
    const std::vector<unsigned char> voxels = GLSquare();
    s->RefreshFilter(voxels.data(), kGLSquareDims, 0);
    s->DrawBox(kGLCentre, kGLUnit);
    ExpectStateKept();
    // The layer fills the block's square (pixels 8..24 of 32), up to the
    // last drawn column; outside it nothing.
    EXPECT_GT(Red(PixelAt(16, 16)), 20);
    EXPECT_GT(Red(PixelAt(10, 10)), 20);
    EXPECT_EQ(Sum(PixelAt(3, 3)), 0);
    EXPECT_EQ(Sum(PixelAt(28, 16)), 0);

    // Nothing for a block of size 0 along an axis or an invalid object.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const double flat[3] = {1, 0, 1};
    s->DrawBox(kGLCentre, flat);
    s->GetPCData()->mCValid.mValue = false;
    s->DrawBox(kGLCentre, kGLUnit);
    EXPECT_EQ(Sum(PixelAt(16, 16)), 0);
    ExpectStateKept();
}

TEST_F(ObjectsGL, TheCrossSectionClipsTheReliefBelowTheClipLevel)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
    auto* s = static_cast<PovCrossSection_cls*>(chain.GetPItem(0));
    double* v = s->GetPCData()->GetPInterpolated();
    v[0] = 4;
    v[1] = 16; // a voxel of 255 rises almost a box length
    v[3] = 0.5;
    s->GetPCData()->mCTransNull.mValue = true;
    s->GetPCData()->mCDrawFrame.mValue = false;
    s->GetPCTexProperty()->mCColorArray.mAValue[0] = 1.0f;
    const std::vector<unsigned char> voxels = GLSquare();
    s->RefreshFilter(voxels.data(), kGLSquareDims, 0);
    s->DrawBox(kGLCentre, kGLUnit);
    ExpectStateKept();
    // The raised square stays; the flat rim below the clip level is gone.
    EXPECT_GT(Red(PixelAt(16, 16)), 20);
    EXPECT_EQ(Sum(PixelAt(10, 10)), 0);
}

TEST_F(ObjectsGL, TheThreeViewDrawsItsWallsAndFillers)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovThreeView_cls(&chain, nullptr));
    auto* view = static_cast<PovThreeView_cls*>(chain.GetPItem(0));
    PovThreeViewData_cls& d = *view->GetPCData();
    // Only the z walls, as seen along z: the wall covers the block's face.
    d.mCShow1.mAValue[0] = d.mCShow1.mAValue[1] = false;
    float* mono = d.mCTexProperty.mCColorArray.mAValue;
    mono[0] = 0.0f;
    mono[1] = 1.0f;
    mono[2] = 0.0f;
    const std::vector<unsigned char> voxels = GLSquare();
    view->RefreshFilter(voxels.data(), kGLSquareDims, 0);
    // The walls draw in white (the colour curve's texture modulates it).
    view->DrawBox(kGLCentre, kGLUnit);
    ExpectStateKept();
    EXPECT_GT(Sum(PixelAt(16, 16)), 60);
    EXPECT_EQ(Sum(PixelAt(3, 3)), 0);
    // With the x walls shown and offset, the z wall's fillers reach out to
    // them: beyond the block's face along x.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    d.mCShow1.mAValue[0] = true;
    d.mCShow0.mAValue[0] = true;
    d.mCOffset.mAValue[0] = 0.5f;
    view->RefreshFilter(voxels.data(), kGLSquareDims, 0);
    view->DrawBox(kGLCentre, kGLUnit);
    EXPECT_GT(Sum(PixelAt(26, 16)), 60); // x about 0.66: on the filler
    EXPECT_EQ(Sum(PixelAt(16, 28)), 0);  // beyond the face along y: no y wall, no filler
    ExpectStateKept();
}
