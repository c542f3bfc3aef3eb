// The first light in the views and in the scene: the shading offset points
// from it towards the origin where it stands at the scene time, and its
// star is drawn in the guide colours, bright while its row is active.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>

#include "ProgramFixture.h"
#include "animation/clsTimeCtrl.h"
#include "harness/PovRender.h"
#include "preview/clsPreviewProperty.h"
#include "primitives/clsLightSRC.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

class SceneLights : public ProgramTest {
protected:
    static bool Paint(MainGLCanvas_cls* view)
    {
        const int before = view->mRenderCount;
        view->ForceNewDraw();
        view->Refresh(false);
        return WaitFor([&] { return view->mRenderCount != before; }, 10000);
    }
    // Pixels of the picture (RGBA rows) within tolerance of the colour.
    static int CountColour(const std::vector<unsigned char>& p, int r, int g, int b)
    {
        int n = 0;
        for (size_t i = 0; i + 3 < p.size(); i += 4)
            n += std::abs(p[i] - r) <= 12 && std::abs(p[i + 1] - g) <= 12 && std::abs(p[i + 2] - b) <= 12;
        return n;
    }
};

TEST_F(SceneLights, TheShadeOffsetPointsFromTheFirstLightTowardsTheOriginAtTheSceneTime)
{
    FrameMain_cls* frame = Start();
    frame->mpCPovRay->mCWorkingDir.mStrValue = mDir.path();
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_GE(lights->GetLightNum(), 1u);
    Parameters_cls* point = lights->GetPPoint(0);
    ASSERT_NE(point, nullptr);
    // Above the origin at the first frame, on +x at the last.
    const double above[4] = {0.0, 0.0, 10.0, 1.0};
    const double side[4] = {10.0, 0.0, 0.0, 1.0};
    point->mCTimeDepend.mValue = true;
    point->InsertKey(0.0, above);
    point->InsertKey(1.0, side);
    const double length = static_cast<double>(PreviewProperty_cls::mspCThis->GetShadeOffset());
    EXPECT_FLOAT_EQ(static_cast<float>(length), 0.001f);
    struct Case {
        double t;
        double x, y, z;
    };
    for (const Case& c : {Case{0.0, 0.0, 0.0, -1.0}, Case{1.0, -1.0, 0.0, 0.0}}) {
        double out[3] = {0.003, 0.003, -0.003};
        lights->GetShadeOffset(out, c.t);
        EXPECT_NEAR(out[0], c.x * length, 1e-15) << c.t;
        EXPECT_NEAR(out[1], c.y * length, 1e-15) << c.t;
        EXPECT_NEAR(out[2], c.z * length, 1e-15) << c.t;
    }

    // A volume shaded in the preview: its scene's offset is the same.
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 8)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    PreviewProperty_cls::mspCThis->mCShading.mValue = 1;
    frame->GetTimeCtrl()->mCurrentFrame = 0;
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    EXPECT_EQ(boxes.count(), 0u);
    const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    const size_t at = scene.find("#declare ShadeOffset_");
    ASSERT_NE(at, std::string::npos) << scene.substr(0, 2000);
    const std::string line = scene.substr(at, scene.find('\n', at) - at);
    // Into the data box's own frame: half the length, still away from the
    // light above.
    EXPECT_EQ(line, "#declare ShadeOffset_000=<0,0,-0.000500000024>;");
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 32, 24);
    EXPECT_TRUE(r.ok) << r.log;
}

TEST_F(SceneLights, TheLightsStarTakesTheGuideColoursNotTheLightsOwn)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    view->mbKeepPicture = true;
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_GE(lights->GetLightNum(), 1u);
    // A blue light in the middle of the view.
    lights->SetColour(0, 0.0f, 0.0f, 1.0f);
    const double middle[4] = {0.0, 0.0, 0.0, 1.0};
    lights->GetPPoint(0)->ExecCommandInitSet(middle);
    lights->UpdateInterpolatedValues(0.0);
    struct Case {
        bool active;
        int r, g, b;
    };
    for (const Case& c : {Case{false, 178, 178, 25}, Case{true, 255, 255, 51}}) {
        if (c.active)
            ASSERT_TRUE(lights->SelectLight(0));
        ASSERT_TRUE(Paint(view));
        EXPECT_GT(CountColour(view->mVPicture, c.r, c.g, c.b), 10) << (c.active ? "active" : "not active");
        EXPECT_EQ(CountColour(view->mVPicture, 0, 0, 255), 0) << (c.active ? "active" : "not active");
    }
}

// GL light 7, the fill light a spot light places at itself, fades as that
// spot light, not as the lights set up after it; the other lights keep their
// own fading.
TEST_F(SceneLights, TheFillLightOfASpotFadesAsTheSpot)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_EQ(lights->GetLightNum(), 1u);
    Menu(frame, 6079);
    ASSERT_TRUE(WaitFor([&] { return lights->GetLightNum() == 2u; }, 3000));
    for (int spot : {0, 1}) {
        SCOPED_TRACE(spot);
        const int point = 1 - spot;
        // The spot fades with power 1 over 0.5, the point light with power 2
        // over 0.25.
        LightParam_cls& s = lights->mVCLightParam[static_cast<size_t>(spot)];
        s.mCType.mValue = 1;
        s.mCFadeType.mValue = 1;
        s.mCFadeDistance.mValue = 0.5f;
        LightParam_cls& p = lights->mVCLightParam[static_cast<size_t>(point)];
        p.mCType.mValue = 0;
        p.mCFadeType.mValue = 2;
        p.mCFadeDistance.mValue = 0.25f;
        // The view's drawing reads the lights' table; its pass keeps the GL
        // lights inside a saved attribute state, so the set-up is run again
        // on the view's context to be read.
        ASSERT_TRUE(Paint(view));
        ASSERT_EQ(view->mLightNum, 2);
        ASSERT_TRUE(view->SetGLContext());
        view->SetLight();
        auto fading = [](GLenum light) {
            GLfloat linear = -1.0f, quadratic = -1.0f;
            glGetLightfv(light, GL_LINEAR_ATTENUATION, &linear);
            glGetLightfv(light, GL_QUADRATIC_ATTENUATION, &quadratic);
            return std::make_pair(linear, quadratic);
        };
        EXPECT_TRUE(glIsEnabled(GL_LIGHT7));
        EXPECT_EQ(fading(GL_LIGHT7), std::make_pair(2.0f, 0.0f));
        EXPECT_EQ(fading(GL_LIGHT0 + spot), std::make_pair(2.0f, 0.0f));
        EXPECT_EQ(fading(GL_LIGHT0 + point), std::make_pair(0.0f, 4.0f));
    }
}

} // namespace
