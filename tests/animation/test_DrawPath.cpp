// Key-framed path manipulators: which keys draw, the pose at a key, and the
// matrix the current-pose drawer leaves for the glyph drawn next.
#include <cmath>

#include <GL/gl.h>

#include "animation/AnimGLSupport.h"
#include "animation/clsParameters.h"
#include "animation/clsPositionAndDirection.h"
#include "gldraw/clsDrawItem.h"
#include "animation/clsDrawPath.h"
#include "animation/clsGLGuides.h"

namespace {

// Runs the path manipulators in a live GL context and judges them by pixels, return values and
// matrices. The fixture gives a path of three values two keys and counts the pixels a drawing
// lights offscreen. One test selects a key and draws it in modes 0, 1 and 2, another checks the
// key pose and ring frame as plain values, and a third reads back the modelview matrix that
// DrawCurrent leaves behind. The last test stores static drawing parameters and then sets them
// again, because they outlive it.
class Path : public DrawPath_cls {
public:
    void SetMatrix(Parameters_cls*, int, double*, int) override {}
};

class DrawPathTest : public AnimGLTest {
protected:
    void SetUp() override
    {
        AnimGLTest::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so no GL call there
        // runs without a context.
        ASSERT_TRUE(mbContextOk);
        const double a[3] = {1, 0, 0}, b[3] = {0, 2, 0};
        mPath.ExecCommandSetKey(0.0, a, KeyFrame_cls::INTERP_HERMITE_AUTO, nullptr, nullptr);
        mPath.ExecCommandSetKey(1.0, b, KeyFrame_cls::INTERP_HERMITE_AUTO, nullptr, nullptr);
    }
    // Lit pixels after a drawing into a 64 x 64 view of [-4, 4].
    int LitPixels(const std::function<void()>& draw)
    {
        // The -1 fails both kinds of check used below, equal to 0 and greater than 0, so a missing
        // render target cannot pass for an empty picture. The drawing is not run in that case.
        if (!BeginOffscreen(64, 64))
            return -1;
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Eight units across 64 pixels make 8 pixels per unit, so a point at (0, 2, 0) lies 16
        // pixels above the centre.
        glOrtho(-4, 4, -4, 4, -20, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        draw();
        glFinish();
        // The pixels must be copied out before EndOffscreen gives up the target.
        const std::vector<uint8_t> px = ReadPixelsRGBA(0, 0, 64, 64);
        EndOffscreen();
        int lit = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            lit += (px[i] | px[i + 1] | px[i + 2]) != 0;
        return lit;
    }

    Parameters_cls mPath{3, L"Path"};
    Path mDrawer;
    GLGuides_cls mGuides{1};
};

} // namespace

TEST_F(DrawPathTest, SelectedKeysDecideWhatIsDrawnAndTheResult)
{
    const double zero[4] = {0, 0, 0, 0};
    // Starts as true so that the false expected below has to come from the call.
    bool result = true;
    EXPECT_EQ(LitPixels([&] { result = mDrawer.DrawSelectedKey(&mGuides, &mPath, nullptr, nullptr, nullptr, 1, 0, 0, zero); }),
              0);
    EXPECT_FALSE(result);

    mPath.mVCKeyFrame[1].mbSelected = true;
    EXPECT_EQ(LitPixels([&] { result = mDrawer.DrawSelectedKey(&mGuides, &mPath, nullptr, nullptr, nullptr, 1, 0, 1, zero); }),
              0);
    EXPECT_TRUE(result) << "mode 1 finds the key but draws nothing";
    EXPECT_GT(LitPixels([&] { result = mDrawer.DrawSelectedKey(&mGuides, &mPath, nullptr, nullptr, nullptr, 1, 0, 0, zero); }),
              0);
    EXPECT_TRUE(result);
    EXPECT_GT(LitPixels([&] { mDrawer.DrawSelectedKey(&mGuides, &mPath, nullptr, nullptr, nullptr, 1, 0, 2, zero); }), 0);
    // The path's current value is left as the frame evaluated it.
    mPath.mpCurrentValue[0] = 7;
    Parameters_cls lookAt(3, L"LookAt");
    const double target[3] = {0, 0, 5};
    lookAt.ExecCommandSetKey(0.0, target, KeyFrame_cls::INTERP_HERMITE_AUTO, nullptr, nullptr);
    // Differs from the key's z of 5, so evaluating the look-at path at the key's time without
    // putting the value back would show.
    lookAt.mpCurrentValue[2] = -3;
    mDrawer.DrawSelectedKey(&mGuides, &mPath, &lookAt, nullptr, nullptr, 1, 0, 0, zero);
    EXPECT_EQ(lookAt.mpCurrentValue[2], -3);
}

TEST_F(DrawPathTest, KeysFaceTheOriginWithoutALookAtPath)
{
    const double p[3] = {0, 3, 0}, up[3] = {0, 0, 1}, origin[3] = {0, 0, 0};
    const PositionAndDirection_cls pose = DrawPath_cls::MakeKeyPose(p, up, origin);
    // From (0, 3, 0) to the origin is (0, -3, 0), which normalises to (0, -1, 0). The up vector is
    // already perpendicular to it and stays as given.
    EXPECT_NEAR(pose.mCDir.mFront[1], -1.0, 1e-12);
    EXPECT_NEAR(pose.mCDir.mUp[2], 1.0, 1e-12);
    EXPECT_EQ(pose.mCPos.mPos[1], 3.0);
    // Three handles: the rings take the up vector as front.
    const PositionAndDirection_cls rings = DrawPath_cls::RingFrame(pose, 3);
    // Front and up change places: the pose's up (0, 0, 1) becomes front and its front (0, -1, 0)
    // becomes up. The position is expected at zero, so the frame carries orientation alone.
    EXPECT_NEAR(rings.mCDir.mFront[2], 1.0, 1e-12);
    EXPECT_NEAR(rings.mCDir.mUp[1], -1.0, 1e-12);
    EXPECT_EQ(rings.mCPos.mPos[1], 0.0);
    const PositionAndDirection_cls own = DrawPath_cls::RingFrame(pose, 1);
    EXPECT_NEAR(own.mCDir.mFront[1], -1.0, 1e-12);
}

TEST_F(DrawPathTest, CurrentPoseInModeTwoTurnsTheMatrixByTheFirstAngle)
{
    const double angles[4] = {30, 0, 0, 0};
    const double offset[3] = {1, 2, 3};
    const PositionAndDirection_cls pose;
    for (int handles : {1, 3}) {
        GLGuides_cls guides(handles);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        mDrawer.DrawCurrent(&guides, pose, offset, nullptr, pose, 2, nullptr, angles);
        double m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        // With one handle the 30 degrees appear as m[0] = 0.866 and m[1] = 0.5, the first column
        // of a turn about z. With three handles the same angle must leave the axes unturned, while
        // the offset arrives in m[12] to m[14] either way.
        const double c = handles == 1 ? std::cos(30 * M_PI / 180) : 1.0;
        const double s = handles == 1 ? std::sin(30 * M_PI / 180) : 0.0;
        // GL keeps the matrix in single precision.
        EXPECT_NEAR(m[0], c, 1e-6) << handles;
        EXPECT_NEAR(m[1], s, 1e-6) << handles;
        EXPECT_NEAR(m[12], 1, 1e-6);
        EXPECT_NEAR(m[13], 2, 1e-6);
        EXPECT_NEAR(m[14], 3, 1e-6);
    }
    // Mode 0 only places the pose.
    glLoadIdentity();
    // mGuides has one handle, the case that turned by 30 degrees in mode 2, so an unturned matrix
    // here is due to the mode.
    mDrawer.DrawCurrent(&mGuides, pose, offset, nullptr, pose, 0, nullptr, angles);
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    EXPECT_NEAR(m[0], 1, 1e-6);
    EXPECT_NEAR(m[1], 0, 1e-6);
}

TEST(DrawItem, SetParamsStoresAllFive)
{
    DrawItem_cls::SetParams(250, 0.1, 0.9, 0.5f, 5);
    EXPECT_EQ(DrawItem_cls::mStepNum, 250u);
    EXPECT_EQ(DrawItem_cls::mDobWAMin, 0.1);
    EXPECT_EQ(DrawItem_cls::mDobWAMax, 0.9);
    EXPECT_EQ(DrawItem_cls::mScale, 0.5f);
    EXPECT_EQ(DrawItem_cls::mInterval, 5);
    // The fields are static, so without this call the 250 steps and the other test values would
    // reach later tests in the same process.
    DrawItem_cls::SetParams(100, 0, 1, 1, 1);
}
