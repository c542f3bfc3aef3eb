// The scene text of stream lines and velocity arrows, rendered by the real
// renderer: tubes along a uniform flow, spheres on them, arrows in a grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "objects/VelocityTestField.h"
#include "objects/clsPovStreamLine.h"
#include "objects/clsPovVelField.h"

namespace {

// A camera that looks along +z at the unit box centred on the origin, and
// one light; the objects follow, placed as the box tree places them.
std::string RenderSceneHead()
{
    return "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\nbackground { rgb 0 }\n"
           "camera { orthographic location <0, 0, -5> look_at <0, 0, 0> right x*1.4 up y*1.05 }\n"
           "light_source { <0, 0, -20> rgb 1 }\n";
}

// A stream-line item of three lines, one above the other, of 50 steps of
// 0.05, as the last item of `chain`.
PovStreamLine_cls* AddThreeStreamLines(FilterCtrl_cls& chain)
{
    chain.AddToList(-1, new PovStreamLine_cls(&chain, nullptr));
    auto* item = static_cast<PovStreamLine_cls*>(chain.GetPItem(chain.GetItemCount() - 1));
    PovStreamLineData_cls& data = *item->GetPCData();
    data.mCLineNumber.mAValue[0] = 1;
    data.mCLineNumber.mAValue[1] = 3;
    data.mCLineNumber.mAValue[2] = 1;
    data.mCLength.mValue = 50;
    data.mCStepFactor.mValue = 0.05f;
    return item;
}

int BrightPixels(const wxImage& image, int x0, int x1, int y0, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = PixelOf(image, x, y);
            if (p.r + p.g + p.b > 150)
                ++count;
        }
    return count;
}

} // namespace

TEST(VelocityObjectsRender, StreamLinesAlongAUniformFlowRenderAsHorizontalTubesWithSpheres)
{
    FilterRegistry_cls::RegisterBuiltIn();
    FilterCtrl_cls chain(nullptr);
    PovStreamLine_cls* item = AddThreeStreamLines(chain);
    PovStreamLineData_cls& data = *item->GetPCData();
    data.mCLineWidth.mValue = 25;  // radius 0.025
    data.mCLineIntensity.mValue = 0;
    data.mCShowPoints.mValue = true;
    data.mCPointNum.mValue = 1;
    data.mCTexProperty.mCColorArray.mAValue[0] = 1;
    data.mCTexProperty.mCColorArray.mAValue[1] = 1;
    data.mCTexProperty.mCColorArray.mAValue[2] = 1;
    // Flow along -x at 0.2: the lines start at x = 1/2 and leave the box.
    const VelocityTestField flow = UniformVelocityTestField(9, 128 - 51, 128, 128);
    ASSERT_TRUE(item->ConstructStreamLineFrom(flow.Field()));
    const double S[3] = {1, 1, 1}, camera[3] = {0, 0, -5};
    wxString text;
    item->AppendPovText(text, "10T", 0, S, camera);
    EXPECT_NE(text.Find("#declare STREAMLINETEXGLOBAL_10T=1;"), wxNOT_FOUND);
    EXPECT_NE(text.Find("\tTUBE("), wxNOT_FOUND);
    // The closing segment leaves the box: it is clipped to it.
    EXPECT_NE(text.Find("\tintersection {\n\t\tTUBEFIN("), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("#declare OBJECT_STREAM_POINTS_10T=union{"), wxNOT_FOUND);

    TempDir dir;
    const std::string scene = dir.file("lines.pov");
    WriteFileBytes(scene, RenderSceneHead() + std::string(text.utf8_str()) +
                              "object { OBJECT_STREAM_LINES_10T texture { STREAMLINE_TEX_10T } }\n"
                              "#ifdef (OBJECT_STREAM_POINTS_10T) object { OBJECT_STREAM_POINTS_10T } #end\n");
    const PovRenderResult r = RenderPovScene(scene, 64, 48);
    ASSERT_TRUE(r.ok) << r.log;
    // Three tubes in rows at y = 1/6, 1/2, 5/6 of the box, on its left
    // half only (x from -1/2 to about 0); the right half stays dark.
    EXPECT_GT(BrightPixels(r.image, 12, 30, 22, 27), 20);
    EXPECT_EQ(BrightPixels(r.image, 36, 52, 0, 48), 0);
    // Between the rows nothing.
    EXPECT_EQ(BrightPixels(r.image, 12, 30, 16, 19), 0);
}

// With a colour curve every tube carries its own finish and pigment through
// the macros, the closing segment clipped to the box as well, and the
// scene renders them without the texture declaration of the one-colour
// mode.
TEST(VelocityObjectsRender, StreamLinesInColourCurveModeRenderWithTheirOwnColours)
{
    FilterRegistry_cls::RegisterBuiltIn();
    FilterCtrl_cls chain(nullptr);
    PovStreamLine_cls* item = AddThreeStreamLines(chain);
    PovStreamLineData_cls& data = *item->GetPCData();
    data.mCLineWidth.mValue = 25;
    data.mCLineIntensity.mValue = 0;
    data.mCTexProperty.mCColorType.mValue = 1;
    const VelocityTestField flow = UniformVelocityTestField(9, 128 - 51, 128, 128);
    ASSERT_TRUE(item->ConstructStreamLineFrom(flow.Field()));
    const double S[3] = {1, 1, 1}, camera[3] = {0, 0, -5};
    wxString text;
    item->AppendPovText(text, "10T", 3, S, camera);
    EXPECT_EQ(text.Find("STREAMLINETEXGLOBAL_"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("\tTUBECLR("), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("\t\tTEXPIG("), wxNOT_FOUND) << text;

    TempDir dir;
    const std::string scene = dir.file("colour.pov");
    WriteFileBytes(scene, RenderSceneHead() + std::string(text.utf8_str()) + "object { OBJECT_STREAM_LINES_10T }\n");
    const PovRenderResult r = RenderPovScene(scene, 64, 48);
    ASSERT_TRUE(r.ok) << r.log;
    // The tubes stand where the one-colour ones do; the right half is dark.
    int lit = 0;
    for (int y = 22; y < 27; ++y)
        for (int x = 12; x < 30; ++x) {
            const Rgb p = PixelOf(r.image, x, y);
            lit += p.r + p.g + p.b > 30 ? 1 : 0;
        }
    EXPECT_GT(lit, 20);
    for (int y = 0; y < 48; ++y)
        for (int x = 36; x < 52; ++x) {
            const Rgb p = PixelOf(r.image, x, y);
            ASSERT_EQ(p.r + p.g + p.b, 0) << x << "," << y;
        }
}

TEST(VelocityObjectsRender, VelocityArrowsRenderAsShaftsAndHeadsAndTwoObjectsParseTogether)
{
    FilterRegistry_cls::RegisterBuiltIn();
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovVelField_cls(&chain, nullptr));
    chain.AddToList(-1, new PovVelField_cls(&chain, nullptr));
    auto* a = static_cast<PovVelField_cls*>(chain.GetPItem(0));
    auto* b = static_cast<PovVelField_cls*>(chain.GetPItem(1));
    for (PovVelField_cls* item : {a, b}) {
        PovVelFieldData_cls& data = *item->GetPCData();
        data.mCArrowNumber.mAValue[0] = 2;
        data.mCArrowNumber.mAValue[1] = 2;
        data.mCArrowNumber.mAValue[2] = 1;
        data.mCArrowLength.mValue = 1;
        data.mCArrowWidth.mValue = 3;
        for (float& c : data.mCTexProperty.mCColorArray.mAValue)
            c = 1;
    }
    // The second colours its arrows by speed through a colour curve (none
    // exist here: a middle grey).
    b->GetPCData()->mCTexProperty.mCColorType.mValue = 1;
    std::vector<VelocityArrow_str> up;
    const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    a->CollectArrows(UniformVelocityTestField(5, 128, 128 + 51, 128).Field(), lo, hi, &up);
    ASSERT_EQ(up.size(), 4u);
    const double S[3] = {1, 1, 1};
    wxString text;
    a->AppendPovText(text, "00T", up, S);
    b->AppendPovText(text, "01T", up, S);
    EXPECT_NE(text.Find(" VF_MACRO_TEX01T(<0.500,0.500,0.500>)}"), wxNOT_FOUND) << text;

    TempDir dir;
    const std::string scene = dir.file("arrows.pov");
    WriteFileBytes(scene, RenderSceneHead() + std::string(text.utf8_str()) +
                              "object { OBJECT_VELOCITYFIELD_00T texture { VELOCITYFIELD_TEX_00T } }\n"
                              "object { OBJECT_VELOCITYFIELD_01T texture { VELOCITYFIELD_TEX_01T } translate z*2 }\n");
    const PovRenderResult r = RenderPovScene(scene, 64, 48);
    ASSERT_TRUE(r.ok) << r.log;
    // Shafts go up from the tails at x = 1/4 and 3/4 of the box: a vertical
    // run of lit pixels in each column, dark between them.
    EXPECT_GT(BrightPixels(r.image, 14, 22, 6, 42), 10);
    EXPECT_GT(BrightPixels(r.image, 42, 50, 6, 42), 10);
    EXPECT_EQ(BrightPixels(r.image, 28, 36, 0, 48), 0);
}
