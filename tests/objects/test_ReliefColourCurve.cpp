// A cross-section's relief and a three-view wall coloured by value through a
// custom colour curve, rendered by the real renderer: voxels at the top of
// the range take the curve's end, as the views show them, and the flat
// ground its start.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "animation/clsPositionAndDirection.h"
#include "filters/clsFilterCtrl.h"
#include "harness/GLTest.h"
#include "objects/CurveTestSupport.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "objects/clsPovCrossSection.h"
#include "objects/clsPovThreeView.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "volume/clsImageIO.h"

namespace {

// In a fresh folder (the height-field images land in the working
// directory), with two custom curves: grey, and red to blue (colour type 2).
class ReliefCurve : public GLTest {
protected:
    // The base class goes first because the curves are made with its mpFrame. The old folder is
    // stored before the change so that TearDown can return to it. A failed getcwd or chdir ends
    // SetUp at that line, with mpCurves still null.
    void SetUp() override
    {
        GLTest::SetUp();
        ASSERT_NE(getcwd(mOldDir, sizeof mOldDir), nullptr);
        ASSERT_EQ(chdir(mDir.path().c_str()), 0);
        mpCurves = NewGreyAndRedBlueCurves(mpFrame);
    }
    void TearDown() override
    {
        // Pending image work has to end while the test's folder is still the current one, since
        // the images are written relative to it.
        GCImgIO.JoinAll();
        // GCColoring is global and outlives the fixture, so its link is cleared before the curves
        // are deleted; otherwise it would keep a pointer to freed memory.
        GCColoring.SetCustomColorLink(nullptr);
        delete mpCurves;
        FilterCtrl_cls::msStereoTmpFileIOMode = 3;
        // mDir is destroyed after TearDown returns, so the process has to be out of that folder by
        // then.
        ASSERT_EQ(chdir(mOldDir), 0);
        GLTest::TearDown();
    }
    // Renders the object seen from -z and reads the raised middle and the
    // flat rim.
    void RenderAndCheck(const wxString& text, const std::string& object, const std::string& width, int rimY)
    {
        // The camera is square and orthographic, so a pixel covers width / 48 units at every
        // depth. With width 1.2, row 8 lies 16 * 0.025 = 0.4 above the middle; with 1.6, row 12
        // lies 12 / 30 = 0.4 above it. The background is pure green: a ray that misses the object
        // has neither blue nor red and fails both colour checks.
        const std::string scene = "#version 3.7;\n"
                                  "global_settings { assumed_gamma 1.0 ambient_light 1 }\n"
                                  "background { color rgb <0, 1, 0> }\n"
                                  "camera { orthographic location <0, 0, -3> look_at <0, 0, 0> right x*" + width + " up y*" +
                                  width + " }\n"
                                  "light_source { <0, 0, -10> color rgb <1, 1, 1> }\n" +
                                  std::string(text.utf8_str()) + "object { " + object + " }\n";
        WriteFileBytes(mDir.file("scene.pov"), scene);
        const PovRenderResult render = RenderPovScene(mDir.file("scene.pov"), 48, 48);
        // A fatal failure leaves only this helper; the caller's loop still goes on to its next
        // value.
        ASSERT_TRUE(render.ok) << render.log;
        const Rgb middle = PixelOf(render.image, 24, 24);
        const Rgb rim = PixelOf(render.image, 24, rimY);
        // The margin of 80 rejects the purple of the curve's middle, where red and blue are about
        // equal.
        EXPECT_GT(middle.b, middle.r + 80) << "the top is not the curve's end: " << middle.r << " " << middle.g << " "
                                           << middle.b;
        EXPECT_GT(rim.r, rim.b + 80) << "the ground is not the curve's start: " << rim.r << " " << rim.g << " "
                                     << rim.b;
    }
    CustomColor_cls* mpCurves = nullptr;
    TempDir mDir;
    char mOldDir[4096] = {};
};

} // namespace

TEST_F(ReliefCurve, TheHighestVoxelsOfACrossSectionTakeTheCurvesEnd)
{
    // 255 is the largest byte; 250 is 0.98 of it and must still come out clearly blue.
    for (int top : {255, 250}) {
        SCOPED_TRACE(top);
        FilterCtrl_cls chain(nullptr);
        chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
        auto* section = static_cast<PovCrossSection_cls*>(chain.GetPItem(0));
        // A square column, 4 to 11 in x and y, runs through the whole depth, so each z layer has
        // the same raised middle and empty rim. x varies fastest: voxel (4, 4, 0) is at 4 + 16 * 4
        // = 68.
        std::vector<unsigned char> voxels(16 * 16 * 16, 0);
        for (int z = 0; z < 16; ++z)
            for (int y = 4; y < 12; ++y)
                for (int x = 4; x < 12; ++x)
                    voxels[static_cast<size_t>(x + 16 * (y + 16 * z))] = static_cast<unsigned char>(top);
        const unsigned int dims[3] = {16, 16, 16};
        double* v = section->GetPCData()->GetPInterpolated();
        v[0] = 8;
        v[1] = 4;
        section->GetPCTexProperty()->mCColorType.mValue = 2;
        section->RefreshFilter(voxels.data(), dims, 0);
        PositionAndDirection_cls camera;
        // Faces +z, the way the scene's camera looks from z = -3.
        camera.mCDir.mFront[0] = 0;
        camera.mCDir.mFront[1] = 0;
        camera.mCDir.mFront[2] = 1;
        const wxString text = section->GetPovStrCrossSection("0", "", "", 0, 0, 0, nullptr, camera, 1, nullptr);
        // The scene text refers to height-field images, which must be complete on disk before the
        // renderer opens them.
        GCImgIO.JoinAll();
        RenderAndCheck(text, "OBJECT_C_SECTION_000", "1.2", 8);
    }
}

TEST_F(ReliefCurve, TheHighestVoxelsOfAThreeViewWallTakeTheCurvesEnd)
{
    for (int top : {255, 250}) {
        SCOPED_TRACE(top);
        FilterCtrl_cls chain(nullptr);
        chain.AddToList(-1, new PovThreeView_cls(&chain, nullptr));
        auto* view = static_cast<PovThreeView_cls*>(chain.GetPItem(0));
        PovThreeViewData_cls& d = *view->GetPCData();
        // Here the raised part is a cube, 2 to 5 on each axis, with empty voxels on all its sides.
        std::vector<unsigned char> frame(8 * 8 * 8, 0);
        for (int z = 2; z < 6; ++z)
            for (int y = 2; y < 6; ++y)
                for (int x = 2; x < 6; ++x)
                    frame[static_cast<size_t>(x + 8 * (y + 8 * z))] = static_cast<unsigned char>(top);
        const unsigned int dims[3] = {8, 8, 8};
        d.GetPInterpolated()[3] = 4;
        for (int a = 0; a < 3; ++a)
            d.mCShow1.mAValue[a] = false;
        d.mCShow0.mAValue[2] = true;
        d.mCTexProperty.mCColorType.mValue = 2;
        view->RefreshFilter(frame.data(), dims, 0);
        // The colour map goes ahead of the walls because the renderer reads declarations in order.
        wxString text = view->GetPovStrThreeViewColorMap("0");
        double extents[3] = {0.875, 0.875, 0.875};
        for (int a = 0; a < 3; ++a)
            text += view->GetPovStrThreeView(a, "0", "", "", 0, 0, 0, extents, PositionAndDirection_cls(), 3, nullptr);
        GCImgIO.JoinAll();
        RenderAndCheck(text, "OBJECT_THREE_VIEW_Z_MINUS_000", "1.6", 12);
    }
}
