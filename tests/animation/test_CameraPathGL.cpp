// Camera paths in a real GL context: glyphs at the keys, sampled paths, the
// pickable camera and anchor, the manipulators, and the active-row colours.
#include "AnimGLSupport.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "animation/clsStereoGram.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "gldraw/clsDrawItem.h"
#include "animation/clsGLGuides.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

class CameraPathGLTest : public AnimGLTest {
protected:
    void SetUp() override
    {
        AnimGLTest::SetUp();
        Parameters_cls::SetFrameNumber(100, 1);
        DrawItem_cls::mStepNum = 20;
        DrawItem_cls::mInterval = 1;
        DrawItem_cls::mScale = 0.2f;
        DrawItem_cls::mDobWAMin = 0.0;
        DrawItem_cls::mDobWAMax = 1.0;
        mpMain = new FrameMain_cls();
        mpSlots = new DF3SeqCtrl_cls(mpMain, &mClock);
        mpSlots->mpCDF3SeqGUI = new DF3SeqGUI_cls(mpMain, &mClock);
        mpMain->mpCDF3SeqCtrl = mpSlots;
        mpCtrl = new CameraPathCtrl_cls(mpMain, &mStereo);
        mpCtrl->AddPath();
        GCUndoList.Clear();
        // Camera 1 runs from (-2, 0, 1) to (2, 0, 1), looking at the origin.
        CameraPathGLGUI_cls* cam = mpCtrl->GetPath(1);
        cam->mCCamPos.mVCKeyFrame.clear();
        cam->mCCamTop.mVCKeyFrame.clear();
        AddKey(cam->mCCamPos, 0.0, KeyFrame_cls::INTERP_LINEAR, {-2, 0, 1});
        AddKey(cam->mCCamPos, 1.0, KeyFrame_cls::INTERP_LINEAR, {2, 0, 1});
        AddKey(cam->mCCamTop, 0.0, KeyFrame_cls::INTERP_LINEAR, {0, 1, 0});
        AddKey(cam->mCCamTop, 1.0, KeyFrame_cls::INTERP_LINEAR, {0, 1, 0});
        cam->mCCamPos.mVCKeyFrame[1].mbSelected = true;
        for (int i = 0; i < 2; ++i)
            mpCtrl->GetPath(i)->GetSetCurrentPos(0.5);
        MakeCurrent();
        SetOrthoView(64, 4.0);
    }
    void TearDown() override
    {
        GCUndoList.Clear();
        delete mpCtrl;
        mpMain->mpCDF3SeqCtrl = nullptr;
        delete mpSlots;
        AnimGLTest::TearDown();
    }
    ParametersPanelList_cls& Rows() { return *mpSlots->mpCDF3SeqGUI->mpCParametersPanelList; }

    TimeCtrl_cls mClock;
    StereoGram_cls mStereo;
    FrameMain_cls* mpMain = nullptr;
    DF3SeqCtrl_cls* mpSlots = nullptr;
    CameraPathCtrl_cls* mpCtrl = nullptr;
};

size_t CountNames(const std::vector<std::vector<GLuint>>& hits, const std::vector<GLuint>& names)
{
    size_t n = 0;
    for (const auto& h : hits)
        n += h == names ? 1 : 0;
    return n;
}

bool HasColor(const std::vector<FeedbackPrimitive>& prims, float r, float g, float b)
{
    for (const FeedbackPrimitive& p : prims) {
        const float* c = p.vertices[0].rgba;
        if (std::fabs(c[0] - r) < 0.01f && std::fabs(c[1] - g) < 0.01f && std::fabs(c[2] - b) < 0.01f)
            return true;
    }
    return false;
}

} // namespace

TEST_F(CameraPathGLTest, CamerasAreDrawnAndPickable)
{
    ASSERT_TRUE(mbContextOk);
    const PositionAndDirection_cls elsewhere(9, 9, 9, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    const auto hits = CaptureSelection([&] { mpCtrl->DrawPath(elsewhere); });
    EXPECT_EQ(CountNames(hits, {2, 0}), 2u); // one camera glyph per camera
    EXPECT_EQ(CountNames(hits, {3, 0}), 2u); // one anchor glyph per camera
    ExpectNoGLError();

    // The camera the view looks through is not drawn.
    const auto fewer = CaptureSelection([&] { mpCtrl->DrawPath(mpCtrl->GetPath(0)->mCPosDir); });
    EXPECT_EQ(CountNames(fewer, {2, 0}), 1u);

    const auto prims = CaptureFeedback([&] { mpCtrl->GetPath(1)->DrawPath(); });
    // 20 samples of the position path and of the anchor path.
    EXPECT_EQ(CountKind(prims, GL_POINT_TOKEN), 40u);
    EXPECT_GT(CountKind(prims, GL_LINE_TOKEN), 20u);
    // Inactive rows: inactive camera colours, no yellow selected key.
    const float* inactive = mpCtrl->GetPath(1)->mCCamPos.GetPColor(false, true);
    EXPECT_TRUE(HasColor(prims, inactive[0], inactive[1], inactive[2]));
    EXPECT_FALSE(HasColor(prims, 1.0f, 1.0f, 0.2f));
    EXPECT_TRUE(HasColor(prims, 0.1f, 0.5f, 0.1f)); // the dotted line to the anchor
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));

    // Pixels really change.
    ASSERT_TRUE(BeginOffscreen(64, 64));
    SetOrthoView(64, 4.0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mpCtrl->DrawPath(elsewhere);
    glFinish();
    const std::vector<uint8_t> rgba = ReadPixelsRGBA(0, 0, 64, 64);
    size_t lit = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        lit += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0 ? 1 : 0;
    EXPECT_GT(lit, 50u);
    ExpectNoGLError();
}

TEST_F(CameraPathGLTest, TheActiveRowBrightensTheCameraAndItsSelectedKey)
{
    ASSERT_TRUE(mbContextOk);
    CameraPathGLGUI_cls* cam = mpCtrl->GetPath(1);
    Rows().Add(&cam->mCCamPos, CameraPathGLGUI_cls::msStrCamRow);
    Rows().Add(&cam->mCAncPos, CameraPathGLGUI_cls::msStrAncRow);
    mpSlots->mpCDF3SeqGUI->ActivatePanel(CameraPathGLGUI_cls::msStrCamRow, true, true);
    ASSERT_TRUE(mpMain->IsPanelActive(CameraPathGLGUI_cls::msStrCamRow));
    // Activating a row alone clears its key selection: the key is selected
    // on the active row.
    cam->mCCamPos.mVCKeyFrame[1].mbSelected = true;
    const auto prims = CaptureFeedback([&] { cam->DrawPath(); });
    EXPECT_TRUE(HasColor(prims, 1.0f, 1.0f, 0.2f));
    const float* active = cam->mCCamPos.GetPColor(true, true);
    EXPECT_TRUE(HasColor(prims, active[0], active[1], active[2]));
    ExpectNoGLError();
}

TEST_F(CameraPathGLTest, ManipulatorsOfTheCurrentPoseAndOfSelectedKeys)
{
    ASSERT_TRUE(mbContextOk);
    GLGuides_cls guides;
    double offset[3] = {0, 0, 0};
    CameraPathGLGUI_cls* cam = mpCtrl->GetPath(1);
    // Key 1 is selected: the guides stand at it, under item name 1 like
    // the current pose's.
    auto hits = CaptureSelection([&] { cam->DrawCamPath(&guides, offset, 0, nullptr, nullptr); });
    EXPECT_TRUE(HasNames(hits, {1, 1}));
    EXPECT_TRUE(HasNames(hits, {1, 3}));
    // Nothing selected: the guides stand at the evaluated camera.
    cam->mCCamPos.mVCKeyFrame[1].mbSelected = false;
    hits = CaptureSelection([&] { cam->DrawCamPath(&guides, offset, 0, nullptr, nullptr); });
    EXPECT_TRUE(HasNames(hits, {1, 1}));
    hits = CaptureSelection([&] { cam->DrawAncPath(&guides, offset, 0); });
    EXPECT_TRUE(HasNames(hits, {1, 2}));
    GLint depth = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    ExpectNoGLError();
}

TEST_F(CameraPathGLTest, GlyphPlacementLooksAtTheAnchor)
{
    ASSERT_TRUE(mbContextOk);
    CameraPathGLGUI_cls* cam = mpCtrl->GetPath(1);
    DrawItem_cls::mScale = 1.0f;
    glLoadIdentity();
    double offset[3] = {0, 0, 0.5};
    cam->SetMatrix(&cam->mCCamPos, 0, offset, 0);
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Local -z (third column negated) points from (-2, 0, 1.5) to the origin.
    const double len = std::sqrt(4.0 + 2.25);
    EXPECT_NEAR(-m[8], 2.0 / len, 1e-6); // GL keeps floats
    EXPECT_NEAR(-m[10], -1.5 / len, 1e-6);
    EXPECT_NEAR(m[12], -2.0, 1e-6);
    EXPECT_NEAR(m[14], 1.5, 1e-6);
    // Flag 1: the axes of the world.
    glLoadIdentity();
    cam->SetMatrix(&cam->mCAncPos, 0, offset, 1);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    EXPECT_DOUBLE_EQ(m[0], 1.0);
    EXPECT_DOUBLE_EQ(m[14], 0.5);
    // A key that does not exist changes nothing.
    glLoadIdentity();
    cam->SetMatrix(&cam->mCCamPos, 7, offset, 0);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    EXPECT_DOUBLE_EQ(m[12], 0.0);
    ExpectNoGLError();
}
