// The three-view as a chain item: its block, the projections and when they
// are rebuilt, the filler layout, and its POV-Ray text read by the real
// renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "animation/clsParameters.h"
#include "animation/clsPositionAndDirection.h"
#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "objects/clsPovThreeView.h"
#include "volume/clsImageIO.h"

namespace {

PovThreeView_cls* ViewAt(FilterCtrl_cls& chain, int index)
{
    return static_cast<PovThreeView_cls*>(chain.GetPItem(index));
}

void ReadViews(FilterCtrl_cls& chain, const std::wstring& text)
{
    std::wistringstream in(text);
    std::wstring line;
    while (std::getline(in, line))
        chain.ReadStrLine(in, line);
}

// A 2 x 3 x 4 frame with voxel (x, y, z) = 1 + x + 2 y + 6 z, and one
// bright voxel at (1, 2, 3).
std::vector<unsigned char> ViewFrame()
{
    std::vector<unsigned char> v(2 * 3 * 4);
    for (int z = 0; z < 4; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x)
                v[static_cast<size_t>(x + 2 * (y + 3 * z))] = static_cast<unsigned char>(1 + x + 2 * y + 6 * z);
    v[1 + 2 * (2 + 3 * 3)] = 200;
    return v;
}
const unsigned int kViewDims[3] = {2, 3, 4};

class ViewFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(mOldDir, sizeof mOldDir), nullptr);
        ASSERT_EQ(chdir(mDir.path().c_str()), 0);
    }
    void TearDown() override
    {
        GCImgIO.JoinAll();
        FilterCtrl_cls::msStereoTmpFileIOMode = 3;
        ASSERT_EQ(chdir(mOldDir), 0);
    }
    TempDir mDir;
    char mOldDir[4096] = {};
};

} // namespace

TEST(PovThreeView, ANewViewShowsThePlusWallsAndItsBlockReadsBackTheSame)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovThreeView_cls(&chain, nullptr));
    PovThreeView_cls* view = ViewAt(chain, 0);
    EXPECT_EQ(view->GetTag(), "Three-view00");
    const double* v = view->GetPCData()->GetPInterpolated();
    EXPECT_EQ(std::vector<double>(v, v + 6), (std::vector<double>{0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(view->GetPCTexProperty()->mLinkedParamIndex, 4);
    const std::wstring text = view->SerializeConf().ToStdWstring();
    EXPECT_EQ(text.rfind(L"--PovThreeView\nFilterValid=1\nThreeViewShade=1\nThreeViewTransNull=0\n"
                         L"ThreeViewSmooth=1\nThreeViewShow0=0 0 0\nThreeViewShow1=1 1 1\nThreeViewMode=1\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(L"\nThreeViewMultiply=0\nThreeViewDrawFrame=0\nThreeViewAddFiller=1\nTexColorType=0\n"),
              std::wstring::npos);
    EXPECT_NE(text.find(L"\nParameter_ThreeView\n"), std::wstring::npos);
    EXPECT_EQ(text.find(L"FilterName="), std::wstring::npos);
    EXPECT_EQ(view->GetFilterStatusStr(), "ThreeView::1");

    PovThreeViewData_cls& d = *view->GetPCData();
    d.mCShow0.mAValue[1] = true;
    d.mCOffset.mAValue[2] = 0.125f;
    d.mCMode.mValue = 3;
    const std::wstring changed = view->SerializeConf().ToStdWstring();
    FilterCtrl_cls read(nullptr);
    ReadViews(read, changed);
    ASSERT_EQ(read.GetItemCount(), 1);
    EXPECT_EQ(ViewAt(read, 0)->SerializeConf().ToStdWstring(), changed);
    EXPECT_TRUE(ViewAt(read, 0)->GetPCData()->IsWallShown(1, -1));
    EXPECT_FLOAT_EQ(ViewAt(read, 0)->GetPCData()->GetOffset(2), 0.125f);

    d.mCValid.mValue = false;
    EXPECT_EQ(view->GetFilterStatusStr(), "ThreeView::0::");
    EXPECT_FALSE(view->IsReprocessRequired());
}

TEST(PovThreeView, EachModeProjectsTheWholeDepthOntoEveryShownAxis)
{
    const std::vector<unsigned char> frame = ViewFrame();
    struct Case {
        unsigned mode;
        int x, y, z; // projections at (row 0, column 0) of the x, y and z grids
        int zLast;    // z grid at (row 2, column 1): the column holding the bright voxel
    };
    const Case cases[] = {
        // x: samples (0..1, 0, 0) = 1, 2; y: (0, 0..2, 0) = 1, 3, 5; z: (0, 0, 0..3) = 1, 7, 13, 19.
        {0, 1, 3, 10, (6 + 12 + 18 + 200) / 4},
        {1, 2, 5, 19, 200},
        {2, 1, 1, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FilterCtrl_cls chain(nullptr);
        chain.AddToList(-1, new PovThreeView_cls(&chain, nullptr));
        PovThreeView_cls* view = ViewAt(chain, 0);
        view->GetPCData()->mCMode.mValue = c.mode;
        view->RefreshFilter(frame.data(), kViewDims, 0);
        // x: columns y (3), rows z (4); y: columns x, rows z; z: columns x, rows y.
        EXPECT_EQ(view->mGridColumns[0], 3);
        EXPECT_EQ(view->mGridRows[0], 4);
        EXPECT_EQ(view->mGridColumns[2], 2);
        EXPECT_EQ(view->mGridRows[2], 3);
        EXPECT_EQ(view->mHeight[0][0][0], c.x);
        EXPECT_EQ(view->mHeight[1][0][0], c.y);
        EXPECT_EQ(view->mHeight[2][0][0], c.z);
        EXPECT_EQ(view->mHeight[2][2][1], c.zLast);
        EXPECT_DOUBLE_EQ(view->mPrevEmboss, 0.004);
    }
}

TEST(PovThreeView, OnlySettingChangesAndNewlyShownAxesRebuild)
{
    const std::vector<unsigned char> frame = ViewFrame();
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovThreeView_cls(&chain, nullptr));
    PovThreeView_cls* view = ViewAt(chain, 0);
    PovThreeViewData_cls& d = *view->GetPCData();
    // The x walls hidden from the start: no x grid.
    d.mCShow1.mAValue[0] = false;
    view->RefreshFilter(frame.data(), kViewDims, 0);
    EXPECT_EQ(view->mGridRows[0], -1);
    EXPECT_GT(view->mGridRows[1], 0);
    EXPECT_FALSE(view->IsReprocessRequired());
    // Nothing changed: nothing is rebuilt.
    view->mHeight[2][0][0] = 99;
    view->RefreshFilter(frame.data(), kViewDims, 0);
    EXPECT_EQ(view->mHeight[2][0][0], 99);
    // Hiding a wall is no change; showing the x wall is.
    d.mCShow1.mAValue[2] = false;
    EXPECT_FALSE(view->IsReprocessRequired());
    d.mCShow0.mAValue[0] = true;
    EXPECT_TRUE(view->IsReprocessRequired());
    view->RefreshFilter(frame.data(), kViewDims, 0);
    EXPECT_EQ(view->mGridRows[0], 4);
    // The hidden z axis kept its stale grid.
    EXPECT_EQ(view->mHeight[2][0][0], 99);
    // A layer change rebuilds every shown axis; a NaN counts as a change.
    view->mHeight[1][0][0] = 98;
    d.GetPInterpolated()[1] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(view->IsReprocessRequired());
    view->RefreshFilter(frame.data(), kViewDims, 0);
    EXPECT_EQ(view->mHeight[1][0][0], 5);
    // A frame of another size rebuilds whatever the change test says.
    d.GetPInterpolated()[1] = 0;
    view->RefreshFilter(frame.data(), kViewDims, 0);
    view->mHeight[1][0][0] = 97;
    const unsigned int smaller[3] = {2, 3, 2};
    view->RefreshFilter(frame.data(), smaller, 0);
    EXPECT_EQ(view->mGridRows[1], 2);
    EXPECT_NE(view->mHeight[1][0][0], 97);
    // The mode "Cross-section" takes the layer of each axis.
    d.mCMode.mValue = 3;
    d.GetPInterpolated()[1] = 2;
    view->RefreshFilter(frame.data(), kViewDims, 0);
    EXPECT_EQ(view->mHeight[1][0][0], 5);
    EXPECT_EQ(view->mHeight[1][3][1], 200);
}

TEST(PovThreeView, FillersCloseTheWallPlaneUpToTheOtherWalls)
{
    // All four neighbours shown, offsets 0.1, 10 voxels along U and 20 along V.
    const auto all = PovThreeView_cls::FillerRectangles(true, true, 0.1, true, true, 0.1, 10, 20);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0], (std::vector<double>{-0.1, 0, 0, 1}));
    EXPECT_EQ(all[1], (std::vector<double>{0.8, 1.1, 0, 1}));
    EXPECT_EQ(all[3], (std::vector<double>{0, 1, 0.95, 1.1}));
    EXPECT_EQ(all[7], (std::vector<double>{0.9, 1.1, 0.95, 1.1}));
    // Only the U minus wall: one strip.
    EXPECT_EQ(PovThreeView_cls::FillerRectangles(true, false, 0.5, false, false, 0.5, 10, 10).size(), 1u);
    EXPECT_TRUE(PovThreeView_cls::FillerRectangles(false, false, 0.5, false, false, 0.5, 10, 10).empty());
}

TEST(PovThreeView, WallTextPlacesFillsAndClipsEachWall)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovThreeView_cls(&chain, nullptr));
    PovThreeView_cls* view = ViewAt(chain, 0);
    PovThreeViewData_cls& d = *view->GetPCData();
    double* v = d.GetPInterpolated();
    // Emboss 0: e' is 0.0003 on the minus walls and -0.0003 on the plus walls.
    struct Case {
        int axis, side;
        double e;
        const char* scale;
    };
    const Case cases[] = {
        {1, -1, 0.0003, "\tscale <1, 0.0003, 1>\n"}, {1, 1, -0.0003, "\tscale <1, 0.0003, 1>\n"},
        {0, -1, 0.0003, "\tscale <1, -0.0003, 1>\n"}, {2, 1, -0.0003, "\tscale <1, -0.0003, 1>\n"},
    };
    for (const Case& c : cases) {
        const wxString t = view->GetPovStrThreeViewTranslate(c.axis, c.side, 0.0, c.e);
        EXPECT_TRUE(t.StartsWith(wxString("\ttranslate <0, -0, 0>\n") + c.scale)) << t;
        EXPECT_TRUE(t.EndsWith("\ttranslate < -0.5, -0.5, -0.5 > "));
    }
    d.mCOffset.mAValue[0] = 0.25f;
    EXPECT_NE(view->GetPovStrThreeViewTranslate(0, 1, 0, 1).Find("\trotate <0, 0, 90>\n\ttranslate <1.25, 0, 0>\n"),
              wxNOT_FOUND);
    EXPECT_NE(view->GetPovStrThreeViewTranslate(0, -1, 0, 1).Find("\ttranslate <-0.25, 0, 0>\n"), wxNOT_FOUND);
    // Offsets 0: no filler even with all walls shown.
    d.mCOffset.mAValue[0] = 0;
    for (int a = 0; a < 3; ++a)
        d.mCShow0.mAValue[a] = true;
    EXPECT_TRUE(view->GetPovStrThreeViewFiller(2, 1).empty());
    // The z wall's fillers lie along x (U) and y (V).
    d.mCOffset.mAValue[0] = 0.5f;
    d.mCOffset.mAValue[1] = 0.25f;
    const wxString filler = view->GetPovStrThreeViewFiller(2, 1);
    EXPECT_TRUE(filler.StartsWith("\t\tpolygon { 5,<0,0,0>,<-0.5,0,0>,<-0.5,0,1>,<0,0,1>,<0,0,0>}\n")) << filler;
    EXPECT_NE(filler.Find("\t\tpolygon { 5,<1,0,1>,<1.5,0,1>,<1.5,0,1.25>,<1,0,1.25>,<1,0,1>}\n"), wxNOT_FOUND);
    EXPECT_EQ(filler.Freq('p'), 8u);
    // An axis never built: both walls hold the empty box.
    const wxString base = view->GetPovStrThreeViewObjBase(0, -1, "000", 0, false);
    EXPECT_EQ(base, "#declare OBJECT_THREE_VIEW_X_MINUS_000=object{\n\tbox{ <0, 0, 0> <0, 0, 0>}\n");
    // Clipped by value: an invisible box from the clip value, no fillers.
    const std::vector<unsigned char> frame = ViewFrame();
    view->RefreshFilter(frame.data(), kViewDims, 0);
    d.mCTransNull.mValue = true;
    v[5] = 0.25;
    const wxString clipped = view->GetPovStrThreeViewObj(2, 1, "000", "0", true, nullptr);
    EXPECT_NE(clipped.Find("\tintersection {\n\t\tbox { <0, 0.25, 0> <1, 2, 1>\n"), wxNOT_FOUND) << clipped;
    EXPECT_EQ(clipped.Find("polygon"), wxNOT_FOUND);
    EXPECT_NE(clipped.Find("\ttranslate <0, -0.25, 0>\n"), wxNOT_FOUND);
}

TEST_F(ViewFolder, TheRendererDrawsTheWallsFromTheirImages)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovThreeView_cls(&chain, nullptr));
    PovThreeView_cls* view = ViewAt(chain, 0);
    PovThreeViewData_cls& d = *view->GetPCData();
    // A bright cube in the middle of a dark 8^3 frame.
    std::vector<unsigned char> frame(8 * 8 * 8, 0);
    for (int z = 2; z < 6; ++z)
        for (int y = 2; y < 6; ++y)
            for (int x = 2; x < 6; ++x)
                frame[static_cast<size_t>(x + 8 * (y + 8 * z))] = 255;
    const unsigned int dims[3] = {8, 8, 8};
    d.GetPInterpolated()[3] = 4; // the relief rises a quarter box
    d.mCOffset.mAValue[0] = d.mCOffset.mAValue[1] = d.mCOffset.mAValue[2] = 0.1f;
    d.mCShow0.mAValue[2] = true;
    view->RefreshFilter(frame.data(), dims, 0);
    d.mCTexProperty.mCColorArray.mAValue[0] = 0.0f;
    d.mCTexProperty.mCColorArray.mAValue[1] = 1.0f;
    d.mCTexProperty.mCColorArray.mAValue[2] = 0.0f;
    wxString text = view->GetPovStrThreeViewColorMap("0");
    double extents[3] = {0.875, 0.875, 0.875};
    for (int a = 0; a < 3; ++a)
        text += view->GetPovStrThreeView(a, "0", "", "", 0, 0, 0, extents, PositionAndDirection_cls(), 3, nullptr);
    GCImgIO.JoinAll();
    for (const char* axis : {"X", "Y", "Z"})
        EXPECT_TRUE(std::filesystem::exists(mDir.file(std::string("Frame_3_GEOM_THREE_VIEW_") + axis + "_000.png")));
    // The scene places the shown walls as the block tree does.
    const std::string scene = "#version 3.7;\n"
                              "global_settings { assumed_gamma 1.0 }\n"
                              "background { color rgb <0, 0, 0> }\n"
                              "camera { orthographic location <0, 0, -3> look_at <0, 0, 0> right x*1.6 up y*1.6 }\n"
                              "light_source { <0, 0, -10> color rgb <1, 1, 1> }\n" +
                              std::string(text.utf8_str()) +
                              "union {\n\tobject { OBJECT_THREE_VIEW_Z_MINUS_000}\n"
                              "\tobject { OBJECT_THREE_VIEW_X_PLUS_000}\n\tobject { OBJECT_THREE_VIEW_Y_PLUS_000}\n"
                              "\tobject { OBJECT_THREE_VIEW_Z_PLUS_000}\n}\n";
    WriteFileBytes(mDir.file("scene.pov"), scene);
    const PovRenderResult render = RenderPovScene(mDir.file("scene.pov"), 48, 48);
    ASSERT_TRUE(render.ok) << render.log;
    // The minus-z wall faces the camera: green over the middle of the picture,
    // its filler reaching past the box's edge, black far outside.
    const Rgb middle = PixelOf(render.image, 24, 24);
    EXPECT_GT(middle.g, middle.r + 100) << middle.r << " " << middle.g << " " << middle.b;
    const Rgb edge = PixelOf(render.image, 24, 7); // y about 0.53 box units up: on the filler
    EXPECT_GT(edge.g, edge.r + 50) << edge.r << " " << edge.g << " " << edge.b;
    const Rgb outside = PixelOf(render.image, 1, 1);
    EXPECT_LT(outside.r + outside.g + outside.b, 10);
}

// An axis never built (its walls hidden from the start) still declares the
// objects of both its walls: the empty box with the texture, "hollow" and
// placement of a built wall, for every mapping. The renderer reads them
// beside the built axes.
TEST_F(ViewFolder, AnAxisNeverBuiltDeclaresItsWallsAsThePlacedEmptyBox)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovThreeView_cls(&chain, nullptr));
    PovThreeView_cls* view = ViewAt(chain, 0);
    PovThreeViewData_cls& d = *view->GetPCData();
    d.mCShow0.mAValue[0] = d.mCShow1.mAValue[0] = false;
    d.GetPInterpolated()[3] = 0.0;
    const std::vector<unsigned char> frame = ViewFrame();
    view->RefreshFilter(frame.data(), kViewDims, 0);
    ASSERT_EQ(view->mGridRows[0], -1);
    ASSERT_GT(view->mGridRows[1], 0);
    // Emboss 0: 0.0003 on the minus wall, -0.0003 on the plus wall.
    const wxString placed = view->GetPovStrThreeViewTranslate(0, -1, 0.0, 0.0003);
    const wxString head = "#declare OBJECT_THREE_VIEW_X_MINUS_000=object{\n";
    const wxString empty = "\tbox{ <0, 0, 0> <0, 0, 0>}\n";
    struct Case {
        const char* what;
        unsigned mapping, coord;
        wxString text;
    };
    const Case cases[] = {
        {"by value", 0, 0, "\n" + head + empty + "\ttexture { THREE_VIEW_TEX_X_000\n\t}\n\thollow\n" + placed + "}\n\n"},
        {"pattern, local", 1, 1,
         head + "\tobject {\n" + empty + placed + "}\n\ttexture { THREE_VIEW_TEX_000\n\t\tscale<1,1,1>}\n\thollow\n}\n"},
        {"pattern, global", 1, 0,
         head + "\tobject {\n" + empty + placed + "}\n\thollow\n}\n#declare THREEVIEWGLOBAL_000=1;\n\n"},
    };
    TexProperty_cls& material = d.mCTexProperty;
    material.mCPatternType.mValue = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        material.mCMappingType.mValue = c.mapping;
        material.mCMappingCoord.mValue = c.coord;
        const wxString wall = c.mapping == 0 ? view->GetPovStrThreeViewObj(0, -1, "000", "0", false, nullptr)
                                             : view->GetPovStrThreeViewObjIndependentTex(0, -1, "000", "0", false,
                                                                                         nullptr);
        EXPECT_EQ(wall, c.text);
        // The whole text, every wall placed as the block tree places them.
        wxString text = view->GetPovStrThreeViewColorMap("0");
        double extents[3] = {0.5, 0.67, 0.75};
        for (int a = 0; a < 3; ++a)
            text += view->GetPovStrThreeView(a, "0", "", "", 0, 0, 0, extents, PositionAndDirection_cls(), 1, nullptr);
        GCImgIO.JoinAll();
        std::string scene = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\nbackground { rgb 0 }\n"
                            "camera { orthographic location <0, 0, -3> look_at <0, 0, 0> right x*1.6 up y*1.6 }\n"
                            "light_source { <0, 0, -10> rgb 1 }\n" +
                            std::string(text.utf8_str()) + "union {\n";
        for (const char* wallName : {"X_MINUS", "X_PLUS", "Y_MINUS", "Y_PLUS", "Z_MINUS", "Z_PLUS"})
            scene += std::string("\tobject { OBJECT_THREE_VIEW_") + wallName + "_000 }\n";
        scene += c.coord == 0 && c.mapping != 0 ? "\ttexture { THREE_VIEW_TEX_000 }\n}\n" : "}\n";
        WriteFileBytes(mDir.file("never.pov"), scene);
        const PovRenderResult render = RenderPovScene(mDir.file("never.pov"), 32, 32);
        ASSERT_TRUE(render.ok) << render.log << scene;
    }
}
