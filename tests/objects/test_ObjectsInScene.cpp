// A cross-section and a three-view in the scene the slots and the box tree
// write: the declarations per drawing block and the block union name the
// same identifiers, the height-field images lie beside the scene, and the
// real renderer draws both objects.
#include <gtest/gtest.h>

#include <unistd.h>

#include <wx/file.h>

#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "objects/clsPovCrossSection.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovThreeView.h"
#include "volume/SlotTestSupport.h"
#include "volume/clsImageIO.h"

namespace {

// Builds a slot from a small generated volume, hangs render objects on its filter chain and
// follows them into POV-Ray text. The first test takes the whole path, from refreshed voxels
// through declarations and placements to rendered pixels; the second only compares the order of
// the texts before and after a move. Both need RefreshFilter before any text is asked for and the
// background image writes joined afterwards. The fixture changes the process's working directory
// for each test and restores it.
class ObjectsInScene : public BoxTreeSlotTest {
protected:
    void SetUp() override
    {
        BoxTreeSlotTest::SetUp();
        ASSERT_NE(getcwd(mOldDir, sizeof mOldDir), nullptr);
        // Height-field images are named relative to the working directory, so moving into the
        // test's folder puts them beside scene.pov.
        ASSERT_EQ(chdir(mDir.path().c_str()), 0);
        const double focus[3] = {1000.0, 0.0, 0.0};
        DrawingBlock_cls::SetTreeParam(focus, 3, 0, 1.0);
    }
    void TearDown() override
    {
        // Image writes still running use relative names, so they must end before the directory
        // changes back.
        GCImgIO.JoinAll();
        ASSERT_EQ(chdir(mOldDir), 0);
        BoxTreeSlotTest::TearDown();
    }
    char mOldDir[4096] = {};
};

// 16^3: a bright slab x 4..11, y 4..11 through all z.
int SceneSlab(int x, int y, int)
{
    return x >= 4 && x < 12 && y >= 4 && y < 12 ? 255 : 0;
}

} // namespace

TEST_F(ObjectsInScene, TheBlockTreePlacesWhatTheObjectsDeclared)
{
    const int n = 16;
    WriteFileBytes(mDir.file("slab_0.df3"), Df3File8(n, n, n, SceneSlab));
    ASSERT_TRUE(Append(0, mDir.file("slab_0.df3")));
    FilterCtrl_cls* chain = mCtrl->GetPFilterCtrl(0);
    PovCrossSectionData_cls sectionData(chain, true);
    chain->AddToList(-1, new PovCrossSection_cls(chain, &sectionData));
    PovThreeViewData_cls viewData(chain, true);
    chain->AddToList(-1, new PovThreeView_cls(chain, &viewData));
    auto* section = static_cast<PovCrossSection_cls*>(chain->GetPItem(0));
    auto* view = static_cast<PovThreeView_cls*>(chain->GetPItem(1));
    // Value 0 is the layer: 8 of 16 puts the plane at 0.5, the middle of the block. Value 1 is the
    // emboss: 16 raises a voxel of 255 by about a box length, so 4 raises the slab by about a
    // quarter.
    section->GetPCData()->GetPInterpolated()[0] = 8;
    section->GetPCData()->GetPInterpolated()[1] = 4;
    // With green and blue at 0 the section can only look red, which the centre pixel is tested
    // for.
    section->GetPCTexProperty()->mCColorArray.mAValue[1] = 0.0f;
    section->GetPCTexProperty()->mCColorArray.mAValue[2] = 0.0f;
    // The three-view shows only its plus-z wall, behind the section as the
    // camera sees it.
    PovThreeViewData_cls& v = *view->GetPCData();
    v.mCShow1.mAValue[0] = v.mCShow1.mAValue[1] = false;
    v.GetPInterpolated()[3] = 4;
    // The wall keeps only its green part, so it cannot pass for the red section.
    v.mCTexProperty.mCColorArray.mAValue[0] = 0.0f;
    v.mCTexProperty.mCColorArray.mAValue[2] = 0.0f;
    // x runs fastest, then y, then z: the first bright voxel (4, 4, 0) is at 4 + 16 * 4 = 68.
    std::vector<unsigned char> voxels(static_cast<size_t>(n * n * n));
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                voxels[static_cast<size_t>(x + n * (y + n * z))] = static_cast<unsigned char>(SceneSlab(x, y, z));
    const unsigned int dims[3] = {16, 16, 16};
    // The relief has to exist before the text is written; a section that has seen no frame
    // declares only an empty box.
    section->RefreshFilter(voxels.data(), dims, 0);
    view->RefreshFilter(voxels.data(), dims, 0);
    // An object writes its declaration once per block and scene, so the written tags are cleared
    // before a new scene starts.
    mCtrl->ClearPovWrittenTagsAll();

    DrawingBlock_cls root;
    root.SetRoot();
    std::vector<DrawingBlock_cls> blocks;
    std::vector<wxString> paths = mCtrl->GetCurrentFWXStrAllChannel();
    paths.resize(8);
    DrawingBlock_cls::GainDrawingBlockCopies(blocks, root, paths, nullptr, false, BoxCopyLayout_cls());
    const std::string scenePath = mDir.file("scene.pov");
    {
        // The inner scope closes the file before it is read back and rendered.
        wxFile file(wxString::FromUTF8(scenePath), wxFile::write);
        // POV-Ray needs an identifier declared before it is used: colour maps come first, then the
        // declarations of each block, then the union that places them.
        const wxString head = "#version 3.7;\n#include \"shapes.inc\"\n"
                              "global_settings { assumed_gamma 1.0 }\n"
                              "camera { location <0,0,-5.5> look_at <0,0,0> angle 40 }\n"
                              "light_source { <-5,5,-10> rgb 1 }\n"
                              "background { rgb <0,0,0.6> }\n" +
                              mCtrl->GetPovStrColorMapsAllDF3();
        file.Write(head.utf8_str().data(), head.utf8_str().length());
        for (DrawingBlock_cls& b : blocks) {
            b.mbVisible = true;
            EXPECT_TRUE(b.OutputPovDataBlockDensity(file, nullptr, DrawingBlock_cls::msCCamGlobalCoord, 0));
        }
        const wxString tail = mCtrl->GetPovStrPolygonObject(blocks);
        file.Write(tail.utf8_str().data(), tail.utf8_str().length());
    }
    // The renderer reads the height-field images, so their background writes must be complete by
    // now.
    GCImgIO.JoinAll();
    const std::string scene = ReadFileBytes(scenePath);
    // The suffix joins the section's id "00" and the block's name "0". Declaration and placement
    // come from separate calls and must agree on it.
    EXPECT_NE(scene.find("#declare OBJECT_C_SECTION_000=object{"), std::string::npos) << scene;
    EXPECT_NE(scene.find("\tobject { OBJECT_C_SECTION_000 }\n"), std::string::npos) << scene;
    EXPECT_NE(scene.find("#declare OBJECT_THREE_VIEW_Z_PLUS_000=object{"), std::string::npos);
    EXPECT_NE(scene.find("\tobject { OBJECT_THREE_VIEW_Z_PLUS_000}\n"), std::string::npos);
    EXPECT_EQ(scene.find("\tobject { OBJECT_THREE_VIEW_X_PLUS_000}"), std::string::npos) << "hidden walls stay out";
    const PovRenderResult r = RenderPovScene(scenePath, 64, 48);
    ASSERT_TRUE(r.ok) << r.log << "\n" << scene;
    // The section's raised slab (red) covers the middle; the corner shows
    // the background.
    const Rgb centre = PixelOf(r.image, 32, 24);
    EXPECT_GT(centre.r, centre.b + 60) << centre.r << " " << centre.g << " " << centre.b;
    const Rgb corner = PixelOf(r.image, 1, 1);
    // The background's blue of 0.6 is 153 of 255 even without gamma encoding, so 120 leaves room.
    EXPECT_GT(corner.b, 120);
    EXPECT_LT(corner.r, 30);
}

// The objects of a chain write their block texts in the chain's order,
// whatever their kinds: moving an item in the chain moves its text.
TEST_F(ObjectsInScene, ABlocksObjectTextsFollowTheChainsOrder)
{
    const int n = 16;
    WriteFileBytes(mDir.file("slab_0.df3"), Df3File8(n, n, n, SceneSlab));
    ASSERT_TRUE(Append(0, mDir.file("slab_0.df3")));
    FilterCtrl_cls* chain = mCtrl->GetPFilterCtrl(0);
    PovThreeViewData_cls viewData(chain, true);
    PovIsosurfaceData_cls isoData(chain, true);
    PovCrossSectionData_cls sectionData(chain, true);
    chain->AddToList(-1, new PovThreeView_cls(chain, &viewData));
    chain->AddToList(-1, new PovIsosurface_cls(chain, &isoData));
    chain->AddToList(-1, new PovCrossSection_cls(chain, &sectionData));
    std::vector<unsigned char> voxels(static_cast<size_t>(n * n * n));
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                voxels[static_cast<size_t>(x + n * (y + n * z))] = static_cast<unsigned char>(SceneSlab(x, y, z));
    const unsigned int dims[3] = {16, 16, 16};
    for (FilterBase_cls* item : chain->GetList())
        item->RefreshFilter(voxels.data(), dims, 0);
    DrawingBlock_cls root;
    root.SetRoot();
    // Without clearing the tags, the second call would find the block already written and leave
    // the objects' texts out. Joining here keeps image writes of one call from overlapping the
    // next.
    auto blockText = [&] {
        mCtrl->ClearPovWrittenTagsAll();
        wxString text;
        chain->GetPovStrDensityBox(text, 1.0, 0.0, "0", wxString::FromUTF8(mDir.file("slab_0.df3")), "<1,1,1>", &root,
                                   nullptr, PositionAndDirection_cls(), 0);
        GCImgIO.JoinAll();
        return text;
    };
    // A missing text gives npos, the largest size_t, which would pass as the right side of a
    // less-than check; hence the check of its own.
    auto at = [](const wxString& text, const char* what) {
        const size_t pos = text.find(what);
        EXPECT_NE(pos, wxString::npos) << what;
        return pos;
    };
    const wxString first = blockText();
    // The searched names stop before the number, so they match whatever id the object carries.
    const size_t view = at(first, "#declare OBJECT_THREE_VIEW_Z_PLUS_"), iso = at(first, "#declare ISOFUNC_"),
                 section = at(first, "#declare OBJECT_C_SECTION_");
    EXPECT_LT(view, iso);
    EXPECT_LT(iso, section);
    // The cross-section moved to the front: its text moves with it, and
    // the others' texts stay as they were.
    chain->SwapFilterExecute(2, -1);
    // The first swap turns view, iso, section into view, section, iso; this one gives section,
    // view, iso.
    chain->SwapFilterExecute(1, -1);
    const wxString second = blockText();
    EXPECT_LT(at(second, "#declare OBJECT_C_SECTION_"), at(second, "#declare OBJECT_THREE_VIEW_Z_PLUS_"));
    EXPECT_LT(at(second, "#declare OBJECT_THREE_VIEW_Z_PLUS_"), at(second, "#declare ISOFUNC_"));
    // Equal length shows that the texts were only reordered: one lost or written twice would
    // change it.
    EXPECT_EQ(second.length(), first.length());
}
