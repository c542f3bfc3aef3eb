// The cross-section as a chain item: its block, names, the relief it
// rebuilds from the running frame, the volume cut, and its POV-Ray text with
// the height-field image, read by the real renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <wx/image.h>

#include "animation/clsParameters.h"
#include "animation/clsPositionAndDirection.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "objects/ReliefTestSupport.h"
#include "objects/clsPovCrossSection.h"
#include "volume/clsImageIO.h"

namespace {

PovCrossSection_cls* SectionAt(FilterCtrl_cls& chain, int index)
{
    return static_cast<PovCrossSection_cls*>(chain.GetPItem(index));
}

void ReadSections(FilterCtrl_cls& chain, const std::wstring& text)
{
    std::wistringstream in(text);
    std::wstring line;
    while (std::getline(in, line))
        chain.ReadStrLine(in, line);
}


// Runs in a fresh folder (the height-field images land in the working
// directory) and puts the folder and the file mode back.
class SectionFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(mOldDir, sizeof mOldDir), nullptr);
        ASSERT_EQ(chdir(mDir.path().c_str()), 0);
        PovCrossSectionCommon_cls::msVStrRemoveAfterRender.clear();
    }
    void TearDown() override
    {
        GCImgIO.JoinAll();
        FilterCtrl_cls::msStereoTmpFileIOMode = 3;
        PovCrossSectionCommon_cls::msVStrRemoveAfterRender.clear();
        ASSERT_EQ(chdir(mOldDir), 0);
    }
    TempDir mDir;
    char mOldDir[4096] = {};
};

PositionAndDirection_cls SectionCamera(double fx, double fy, double fz)
{
    PositionAndDirection_cls camera;
    camera.mCDir.mFront[0] = fx;
    camera.mCDir.mFront[1] = fy;
    camera.mCDir.mFront[2] = fz;
    return camera;
}

} // namespace

TEST(PovCrossSection, ANewSectionHasItsDefaultsAndItsBlockReadsBackTheSame)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
    PovCrossSection_cls* section = SectionAt(chain, 0);
    EXPECT_EQ(section->GetTag(), "Cross-section00");
    EXPECT_EQ(section->GetIdString(), "00");
    const double* v = section->GetPCData()->GetPInterpolated();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{0, 1, 1, 0}));
    // The material's opacity follows value 2.
    EXPECT_EQ(section->GetPCTexProperty()->mpCLinkedFilter, section);
    EXPECT_EQ(section->GetPCTexProperty()->mLinkedParamIndex, 2);

    const std::wstring text = section->SerializeConf().ToStdWstring();
    EXPECT_EQ(text.rfind(L"--CrossSection\nFilterValid=1\nCrossSectionAxis=2\nCrossSectionClipping=0\n"
                         L"CrossSectionShade=1\nCrossSectionTransNull=0\nCrossSectionSmooth=1\n"
                         L"CrossSectionPostScene=1\nCrossSectionDrawFrame=1\nTexColorType=0\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find(L"FilterName="), std::wstring::npos);
    EXPECT_NE(text.find(L"\nParameter_CrossSection\n"), std::wstring::npos);
    EXPECT_EQ(text.substr(text.size() - 6), L"--END\n");

    // Changed values, material and keys survive a write and a read.
    PovCrossSectionData_cls& d = *section->GetPCData();
    d.mCAxis.mValue = 0;
    d.mCClipping.mValue = 2;
    d.mCTransNull.mValue = true;
    d.mCTexProperty.mCColorDiffuse.mValue = 0.25f;
    const double keys[4] = {3.5, -2, 0.5, 0.25};
    section->GetPParamActive()->ExecCommandInitSet(keys);
    const std::wstring changed = section->SerializeConf().ToStdWstring();
    FilterCtrl_cls read(nullptr);
    ReadSections(read, changed);
    ASSERT_EQ(read.GetItemCount(), 1);
    EXPECT_EQ(SectionAt(read, 0)->SerializeConf().ToStdWstring(), changed);
    EXPECT_EQ(SectionAt(read, 0)->GetPCData()->mCAxis.mValue, 0u);
    EXPECT_NE(SectionAt(read, 0)->GetPParamActive(), section->GetPParamActive());
    EXPECT_DOUBLE_EQ(SectionAt(read, 0)->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0)[0], 3.5);
}

TEST(PovCrossSection, NamesFollowThePlaceInTheChainAfterADeletion)
{
    GCUndoList.Clear();
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
    chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
    EXPECT_EQ(SectionAt(chain, 0)->GetTag(), "Cross-section00");
    EXPECT_EQ(SectionAt(chain, 1)->GetTag(), "Cross-section01");
    chain.DeleteFilter(SectionAt(chain, 0));
    chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
    EXPECT_EQ(SectionAt(chain, 1)->GetTag(), "Cross-section00");
    GCUndoList.Clear();
}

TEST(PovCrossSection, TheReliefIsRebuiltWhenItsStatusChangesOnly)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
    PovCrossSection_cls* s = SectionAt(chain, 0);
    double* v = s->GetPCData()->GetPInterpolated();
    const std::vector<unsigned char> voxels = ReliefLayers();
    v[0] = 2.5;
    s->RefreshFilter(voxels.data(), kReliefDims, 0);
    // A z layer: columns along x, rows along y, layers 2 and 3 half and half.
    EXPECT_EQ(s->mGridColumns, 4);
    EXPECT_EQ(s->mGridRows, 3);
    EXPECT_EQ(s->mHeight[1][1], 26);
    EXPECT_EQ(s->GetFilterStatusStr(), "CrossSection::1:2:2.5:1::");
    EXPECT_DOUBLE_EQ(s->GetLayerPlane(), 0.25);

    // Nothing of the status changed: the relief stays as it is.
    s->mHeight[1][1] = 7;
    s->RefreshFilter(voxels.data(), kReliefDims, 0);
    EXPECT_EQ(s->mHeight[1][1], 7);
    // The material and the clip level are no part of the relief.
    s->GetPCTexProperty()->mCColorType.mValue = 3;
    v[3] = 0.5;
    s->RefreshFilter(voxels.data(), kReliefDims, 0);
    EXPECT_EQ(s->mHeight[1][1], 7);
    EXPECT_EQ(s->mColorType, 3);

    // Another axis: an x layer has y columns and z rows.
    s->GetPCData()->mCAxis.mValue = 0;
    v[0] = 1;
    s->RefreshFilter(voxels.data(), kReliefDims, 0);
    EXPECT_EQ(s->mGridColumns, 3);
    EXPECT_EQ(s->mGridRows, 10);
    EXPECT_EQ(s->mHeight[4][2], 41);
    // An emboss of 0 is used as 0.004; the status shows what was keyed.
    v[1] = 0.0;
    EXPECT_DOUBLE_EQ(s->GetEmboss(), 0.004);
    EXPECT_EQ(s->GetFilterStatusStr(), "CrossSection::1:0:1:0::");
    v[1] = -0.004;
    EXPECT_DOUBLE_EQ(s->GetEmboss(), -0.004);
    // Clip level: 0 while the switch is off; 0 keyed becomes 0.004.
    v[3] = 0.0;
    EXPECT_DOUBLE_EQ(s->GetCritOffset(), 0.0);
    s->GetPCData()->mCTransNull.mValue = true;
    EXPECT_DOUBLE_EQ(s->GetCritOffset(), 0.004);
    // An invalid section says so and nothing more.
    s->GetPCData()->mCValid.mValue = false;
    EXPECT_EQ(s->GetFilterStatusStr(), "CrossSection::0::");
}

TEST(PovCrossSection, TheLayerPlaneCutsTheVolumeOnItsAxisOnly)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
    PovCrossSection_cls* s = SectionAt(chain, 0);
    s->SetDataSizes(10, 20, 40);
    s->GetPCData()->GetPInterpolated()[0] = 10;
    struct Case {
        int axis;
        double d, expected;
    };
    const Case cases[] = {
        {2, 0.9999, 0.25 - 0.001}, {2, 0.0001, 0.25 + 0.001}, {2, 0.5, 0.251}, {0, 0.9999, 0.9999}, {1, 0.3, 0.3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(s->GetPos(c.axis, c.d), c.expected) << c.axis << " " << c.d;
}

TEST(PovCrossSection, BadValuesFromAProjectNeverCrashTheRebuildOrTheText)
{
    FilterCtrl_cls chain(nullptr);
    ReadSections(chain, L"--CrossSection\nCrossSectionAxis=7\nCrossSectionClipping=99\nCrossSectionShade=x\n"
                     L"TexColorType=4000000000\n--END\n");
    ASSERT_EQ(chain.GetItemCount(), 1);
    PovCrossSection_cls* s = SectionAt(chain, 0);
    // The axis and clipping are held at the last entries of their lists.
    EXPECT_EQ(s->GetPCData()->mCAxis.mValue, 2u);
    EXPECT_EQ(s->GetPCData()->mCClipping.mValue, 2u);
    const std::vector<unsigned char> voxels = ReliefLayers();
    // An axis that does not exist (one set past the list) builds nothing.
    s->GetPCData()->mCAxis.mValue = 7;
    s->RefreshFilter(voxels.data(), kReliefDims, 0);
    EXPECT_EQ(s->mGridRows, -1);
    EXPECT_DOUBLE_EQ(s->GetPos(2, 0.5), 0.5);
    // Key values that are no numbers or far too large.
    s->GetPCData()->mCAxis.mValue = 1;
    double* v = s->GetPCData()->GetPInterpolated();
    for (double layer : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300, -3.0}) {
        v[0] = layer;
        v[1] = std::numeric_limits<double>::infinity();
        s->RefreshFilter(voxels.data(), kReliefDims, 0);
        EXPECT_EQ(s->mGridColumns, 4);
        EXPECT_EQ(s->mGridRows, 10);
    }
    // Frames without data or of zero size are passed over.
    s->RefreshFilter(nullptr, kReliefDims, 0);
    const unsigned int empty[3] = {0, 3, 10};
    s->RefreshFilter(voxels.data(), empty, 0);
    EXPECT_EQ(s->mGridColumns, 4);
}

TEST_F(SectionFolder, TheSceneTextDeclaresEachBlockOnceWithItsImage)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
    PovCrossSection_cls* s = SectionAt(chain, 0);
    // Before a frame reached it the section declares an empty object.
    const PositionAndDirection_cls toPlusZ = SectionCamera(0, 0, 1);
    const wxString before = s->GetPovStrCrossSection("0", "", "", 0, 0, 0, nullptr, toPlusZ, 12, nullptr);
    EXPECT_EQ(before.Find("height_field"), wxNOT_FOUND);
    EXPECT_NE(before.Find("#declare OBJECT_C_SECTION_000=object{\n\tbox{ <0, 0, 0> <0, 0, 0>}\n}\n"), wxNOT_FOUND);
    s->mVStrListA.clear();

    const std::vector<unsigned char> voxels = ReliefLayers();
    double* v = s->GetPCData()->GetPInterpolated();
    v[0] = 5;
    v[1] = 0; // emboss 0 and a camera along +z: the step becomes -0.0003
    s->RefreshFilter(voxels.data(), kReliefDims, 0);
    const wxString text = s->GetPovStrCrossSection("0", "", "", 0, 0, 0, nullptr, toPlusZ, 12, nullptr);
    EXPECT_TRUE(text.StartsWith("#declare GEOM_C_SECTION_000=height_field{\n"
                                "\tpng \"./Frame_12_GEOM_C_SECTION_000.png\"\n\tsmooth\n}\n\n"
                                "#declare C_SECTION_FINISH_000=finish{\n"))
        << text;
    EXPECT_NE(text.Find("\n#declare C_SECTION_TEX_000=texture{\n"), wxNOT_FOUND);
    EXPECT_NE(text.Find("\n#declare OBJECT_C_SECTION_000=object{\n\tGEOM_C_SECTION_000\n"
                        "\ttexture { C_SECTION_TEX_000\n\t}\n\thollow\n"
                        "\ttranslate <0, -0, 0>\n\tscale <1, 0.0003, 1>\n\trotate <-90, 0, 0>\n"
                        "\ttranslate <0, 0, 0.5>\n\ttranslate < -0.5, -0.5, -0.5 > }\n\n"),
              wxNOT_FOUND)
        << text;
    // The same block again in this scene: nothing; another block: its own.
    EXPECT_TRUE(s->GetPovStrCrossSection("0", "", "", 0, 0, 0, nullptr, toPlusZ, 12, nullptr).empty());
    EXPECT_NE(s->GetPovStrCrossSection("01", "", "", 0, 0, 0, nullptr, toPlusZ, 12, nullptr)
                  .Find("Frame_12_GEOM_C_SECTION_0001.png"),
              wxNOT_FOUND);
    GCImgIO.JoinAll();
    wxImage image;
    ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(mDir.file("Frame_12_GEOM_C_SECTION_000.png"))));
    ASSERT_EQ(image.GetWidth(), 4);
    ASSERT_EQ(image.GetHeight(), 3);
    // Grid row 0 is the image's bottom row; column c is voxel x = c of layer 5.
    EXPECT_EQ(image.GetRed(3, 2), 53);
    EXPECT_EQ(image.GetGreen(0, 0), 50);
    EXPECT_TRUE(std::filesystem::exists(mDir.file("Frame_12_GEOM_C_SECTION_0001.png")));
}

TEST_F(SectionFolder, TheFileModeDecidesWritingAndRemoval)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
    PovCrossSection_cls* s = SectionAt(chain, 0);
    const std::vector<unsigned char> voxels = ReliefLayers();
    s->RefreshFilter(voxels.data(), kReliefDims, 0);
    struct Case {
        int mode;
        bool postScene, written;
        size_t listed;
    };
    const Case cases[] = {{1, true, true, 0}, {2, true, false, 1}, {3, true, true, 1}, {3, false, true, 0}};
    int frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FilterCtrl_cls::msStereoTmpFileIOMode = c.mode;
        s->GetPCData()->mCPostScene.mValue = c.postScene;
        PovCrossSectionCommon_cls::msVStrRemoveAfterRender.clear();
        s->GetPovStrHeightGeom("GEOM_C_SECTION_000", nullptr, ++frame);
        GCImgIO.JoinAll();
        const std::string name = "Frame_" + std::to_string(frame) + "_GEOM_C_SECTION_000.png";
        EXPECT_EQ(std::filesystem::exists(mDir.file(name)), c.written);
        EXPECT_EQ(PovCrossSectionCommon_cls::msVStrRemoveAfterRender.size(), c.listed);
        if (c.listed == 1 && c.written) {
            PovCrossSectionCommon_cls::RemoveImagesAfterRender();
            EXPECT_FALSE(std::filesystem::exists(mDir.file(name)));
        }
    }
}

TEST(PovCrossSection, PlacementsTurnTheHeightFieldOntoEachAxis)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
    PovCrossSection_cls* s = SectionAt(chain, 0);
    s->SetDataSizes(10, 20, 40);
    s->GetPCData()->GetPInterpolated()[0] = 5;
    const wxString tail = "\ttranslate < -0.5, -0.5, -0.5 > ";
    struct Case {
        unsigned axis;
        const char* text;
    };
    const Case cases[] = {
        {0, "\ttranslate <0, -0.25, 0>\n\tscale <1, -2, 1>\n\trotate <0, 0, 90>\n\ttranslate <0.5, 0, 0>\n"},
        {1, "\ttranslate <0, -0.25, 0>\n\tscale <1, 2, 1>\n\trotate <0, 0, 0>\n\ttranslate <0, 0.25, 0>\n"},
        {2, "\ttranslate <0, -0.25, 0>\n\tscale <1, -2, 1>\n\trotate <-90, 0, 0>\n\ttranslate <0, 0, 0.125>\n"},
    };
    for (const Case& c : cases) {
        s->GetPCData()->mCAxis.mValue = c.axis;
        EXPECT_EQ(s->GetPovStrCrossSecObjTranslate(0.25, 2.0), wxString(c.text) + tail);
    }
    // The relief step keeps off 0 toward the camera.
    s->GetPCData()->GetPInterpolated()[1] = 0.001;
    EXPECT_DOUBLE_EQ(s->GetReliefStep(true), -0.0003);
    EXPECT_DOUBLE_EQ(s->GetReliefStep(false), 0.0003);
    s->GetPCData()->GetPInterpolated()[1] = 16;
    EXPECT_DOUBLE_EQ(s->GetReliefStep(true), 1.0);
}

TEST_F(SectionFolder, TheRendererDrawsTheRelief)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovCrossSection_cls(&chain, nullptr));
    PovCrossSection_cls* s = SectionAt(chain, 0);
    // A white square of voxels 255 in the middle of a layer of zeros.
    std::vector<unsigned char> voxels(16 * 16 * 4, 0);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            voxels[static_cast<size_t>(x + 16 * (y + 16 * 2))] = 255;
    const unsigned int dims[3] = {16, 16, 4};
    double* v = s->GetPCData()->GetPInterpolated();
    v[0] = 2;
    v[1] = 8; // the relief rises half a box
    s->GetPCData()->mCTransNull.mValue = true;
    v[3] = 0.5; // and only its upper half is kept
    s->RefreshFilter(voxels.data(), dims, 0);
    s->GetPCTexProperty()->mCColorArray.mAValue[0] = 1.0f;
    s->GetPCTexProperty()->mCColorArray.mAValue[1] = 0.0f;
    s->GetPCTexProperty()->mCColorArray.mAValue[2] = 0.0f;
    const wxString text = s->GetPovStrCrossSection("0", "", "", 0, 0, 0, nullptr, SectionCamera(0, 0, 1), 1, nullptr);
    GCImgIO.JoinAll();
    const std::string scene = "#version 3.7;\n"
                              "global_settings { assumed_gamma 1.0 }\n"
                              "background { color rgb <0, 0, 0> }\n"
                              "camera { orthographic location <0, 0, -3> look_at <0, 0, 0> right x*1.2 up y*1.2 }\n"
                              "light_source { <0, 0, -10> color rgb <1, 1, 1> }\n" +
                              std::string(text.utf8_str()) + "object { OBJECT_C_SECTION_000 }\n";
    WriteFileBytes(mDir.file("scene.pov"), scene);
    const PovRenderResult render = RenderPovScene(mDir.file("scene.pov"), 48, 48);
    ASSERT_TRUE(render.ok) << render.log;
    // The kept part is the raised square in the middle; the flat border was
    // clipped away.
    const Rgb middle = PixelOf(render.image, 24, 24);
    EXPECT_GT(middle.r, middle.g + 100) << middle.r << " " << middle.g << " " << middle.b;
    const Rgb flat = PixelOf(render.image, 8, 24);
    EXPECT_LT(flat.r + flat.g + flat.b, 10);
    const Rgb corner = PixelOf(render.image, 3, 3);
    EXPECT_LT(corner.r + corner.g + corner.b, 10);
}

// The renderer finds no normals to smooth on a grid of one row or one
// column and refuses the whole scene; two of each is enough. Every grid
// declared here renders, smoothed exactly where it has neighbours both ways.
TEST_F(SectionFolder, OnlyGridsWithNeighboursBothWaysAreSmoothedAndEveryOneRenders)
{
    struct Case {
        int columns, rows;
        bool smoothed;
    };
    const Case cases[] = {{1, 1, false}, {2, 1, false}, {1, 2, false}, {6, 1, false},
                          {2, 2, true},  {3, 2, true},  {10, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        HeightGrid_t grid(static_cast<size_t>(c.rows), std::vector<unsigned char>(static_cast<size_t>(c.columns)));
        for (int r = 0; r < c.rows; ++r)
            for (int k = 0; k < c.columns; ++k)
                grid[static_cast<size_t>(r)][static_cast<size_t>(k)] = static_cast<unsigned char>(40 * k + 20 * r);
        const std::string image = mDir.file("grid.png");
        ASSERT_TRUE(PovCrossSectionCommon_cls::SaveHeightFieldImage(grid, c.columns, c.rows, image));
        GCImgIO.JoinAll();
        const wxString text = PovCrossSectionCommon_cls::GetPovStrHeightField("GRID", "grid.png", true, c.columns,
                                                                              c.rows);
        EXPECT_EQ(text.Contains("\tsmooth\n"), c.smoothed) << text;
        EXPECT_FALSE(PovCrossSectionCommon_cls::GetPovStrHeightField("GRID", "grid.png", false, c.columns, c.rows)
                         .Contains("smooth"));
        const std::string scene = "#version 3.7;\n"
                                  "global_settings { assumed_gamma 1.0 }\n"
                                  "camera { location <0.5, 2, -1.5> look_at <0.5, 0, 0.5> }\n"
                                  "light_source { <2, 4, -3> color rgb <1, 1, 1> }\n" +
                                  std::string(text.utf8_str()) + "object { GRID pigment { color rgb <1, 1, 1> } }\n";
        WriteFileBytes(mDir.file("grid.pov"), scene);
        const PovRenderResult render = RenderPovScene(mDir.file("grid.pov"), 32, 24);
        EXPECT_TRUE(render.ok) << render.log;
    }
}
