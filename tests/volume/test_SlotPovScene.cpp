// A whole volume scene as the program writes it, rendered by the real
// renderer: the slots' colour maps, the box tree's density output for a
// real 8-bit sphere, the block union and the box texture. Data files in
// folders whose names hold a quote or a backslash render too.
#include <gtest/gtest.h>

#include <initializer_list>

#include <sys/stat.h>

#include <wx/file.h>

#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "objects/clsPovVolume.h"
#include "volume/SlotTestSupport.h"

namespace {

// Tests write their data with WriteSphere, add finer levels with WriteLevels when the tree is
// nested, hand the path to Render and judge the picture with ExpectMediaInTheMiddle. The two
// refusal tests bypass Render and call the block's output directly, to see its return value and
// its message.
class SlotPovScene : public BoxTreeSlotTest {
protected:
    void SetUp() override
    {
        BoxTreeSlotTest::SetUp();
        const double focus[3] = {1000.0, 0.0, 0.0};
        // The tree parameters are static in DrawingBlock_cls and outlive a test, so they are set
        // afresh here. The nested tests set them again before they call Render.
        DrawingBlock_cls::SetTreeParam(focus, 3, 0, 1.0);
    }
    // A 16^3 sphere of full density inside radius 0.4, in the folder.
    std::string WriteSphere(const std::string& folder)
    {
        const std::string dir = mDir.file(folder);
        mkdir(dir.c_str(), 0700);
        const int n = 16;
        const std::string path = dir + "/sphere_0.df3";
        WriteFileBytes(path, Df3File8(n, n, n, [n](int x, int y, int z) {
                           // Measures from voxel centres, so the ball is symmetric: index 0 gives
                           // -0.46875 and index 15 gives 0.46875. Index 1 gives -0.40625, whose
                           // square 0.165 exceeds 0.16, so the two outermost layers on each side
                           // stay empty.
                           const double dx = (x + 0.5) / n - 0.5, dy = (y + 0.5) / n - 0.5, dz = (z + 0.5) / n - 0.5;
                           return dx * dx + dy * dy + dz * dz < 0.16 ? 255 : 0;
                       }));
        return path;
    }
    // Copies of the main file as the finer nested-grid levels beside it.
    static void WriteLevels(const std::string& data, std::initializer_list<const char*> levels)
    {
        for (const char* level : levels) {
            std::string child = data;
            // Swaps the six characters of the first "_0.df3", so sphere_0.df3 becomes
            // sphere_1.df3. The path must contain that text, since replace throws when find
            // returns npos.
            child.replace(child.find("_0.df3"), 6, level);
            WriteFileBytes(child, ReadFileBytes(data));
        }
    }
    // Writes the scene of the data in slot 0 and renders it.
    PovRenderResult Render(const std::string& data, bool split, std::string* sceneText)
    {
        // This function returns a value, so it cannot use ASSERT, which needs a void function. A
        // failed append is recorded and the rendering goes on.
        EXPECT_TRUE(Append(0, data));
        mCtrl->GetPFilterCtrl(0)->AddVolume(-1, nullptr);
        mCtrl->GetPFilterCtrl(0)->ClearPovWrittenTags();
        mCtrl->GetBaseAlpha(0.0);

        DrawingBlock_cls root;
        root.SetRoot();
        root.mbUse8Tree = split;
        std::vector<DrawingBlock_cls> blocks;
        std::vector<wxString> paths = mCtrl->GetCurrentFWXStrAllChannel();
        paths.resize(8);
        DrawingBlock_cls::GainDrawingBlockCopies(blocks, root, paths, nullptr, false, BoxCopyLayout_cls());
        for (DrawingBlock_cls& b : blocks)
            SetVisible(b);

        const std::string scenePath = mDir.file("scene.pov");
        {
            // The inner scope closes the file before it is read back and rendered.
            wxFile file(wxString::FromUTF8(scenePath), wxFile::write);
            // POV-Ray reads a scene from top to bottom, so declarations must precede their use:
            // first the colour maps, then the densities, the box texture and last the boxes.
            const wxString head = "#version 3.7;\n#include \"shapes.inc\"\n"
                                  "global_settings { assumed_gamma 1.0 }\n"
                                  "camera { location <0,0,-5.5> look_at <0,0,0> angle 40 }\n"
                                  "light_source { <-5,5,-10> rgb 1 }\n"
                                  "background { rgb <0,0,0.6> }\n" +
                                  mCtrl->GetPovStrColorMapsAllDF3();
            // The length comes from the UTF-8 buffer because Write counts bytes, which differ from
            // characters once a name is not ASCII.
            file.Write(head.utf8_str().data(), head.utf8_str().length());
            for (DrawingBlock_cls& b : blocks)
                EXPECT_TRUE(b.OutputPovDataBlockDensity(file, nullptr, DrawingBlock_cls::msCCamGlobalCoord, 0));
            wxString tail = DrawingBlock_cls::GetPovBoxTex();
            for (DrawingBlock_cls& b : blocks)
                tail += b.GetPovStrDataBlock("", DrawingBlock_cls::POV_BOX, "");
            file.Write(tail.utf8_str().data(), tail.utf8_str().length());
        }
        *sceneText = ReadFileBytes(scenePath);
        // The pixel positions in ExpectMediaInTheMiddle assume this 64 by 48 size, with 32, 24 as
        // the middle.
        return RenderPovScene(scenePath, 64, 48);
    }
    static void SetVisible(DrawingBlock_cls& b)
    {
        b.mbVisible = true;
        for (DrawingBlock_cls& c : b.mVCChild)
            SetVisible(c);
    }
    static void ExpectMediaInTheMiddle(const PovRenderResult& r, const std::string& scene)
    {
        // ASSERT leaves only this helper, and the calling test goes on to its text checks.
        ASSERT_TRUE(r.ok) << r.log << "\n" << scene;
        const Rgb centre = PixelOf(r.image, 32, 24);
        // The 40 degree camera at distance 5.5 sees about 2.0 to each side and 1.5 up and down at
        // the origin, so this pixel looks at roughly x -1.9, y 1.4, away from the ball.
        const Rgb corner = PixelOf(r.image, 1, 1);
        EXPECT_GT(centre.r, 120) << centre.r << " " << centre.g << " " << centre.b << "\n" << scene;
        EXPECT_GT(centre.r, centre.b) << "the media glows red over the background";
        EXPECT_LT(corner.r, 30) << corner.r;
        EXPECT_GT(corner.b, 120) << "background in the corner";
    }
};

} // namespace

TEST_F(SlotPovScene, VolumeMediaOfARealDensityFileRenders)
{
    // A quote would end a POV-Ray string early and a backslash can start an escape, so both need
    // care when the path is written. The plain name is the control.
    struct Case {
        const char* folder;
    } cases[] = {{"plain"}, {"a\"b"}, {"b\\c"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // The framework has already run SetUp once and will run TearDown after the body, so
        // tearing down first keeps the calls paired while each folder gets a fresh fixture.
        TearDown();
        SetUp();
        std::string scene;
        const PovRenderResult r = Render(WriteSphere(c.folder), false, &scene);
        ExpectMediaInTheMiddle(r, scene);
        EXPECT_NE(scene.find("#declare BOX_0=\nobject {"), std::string::npos);
        EXPECT_NE(scene.find("\ttexture { BOX_TEX }\n"), std::string::npos);
    }
}

TEST_F(SlotPovScene, NestedGridMergesItsLastLevelAndCutsRoundedHollows)
{
    mRules.mCTreeType.mValue = TreeBoxRule_cls::TREE_NESTED;
    // Depth 2 goes with three files, _0 to _2, and with the 2 passed to SetTreeParam below. Change
    // them together.
    mRules.mCDepthMax.mValue = 2;
    mRules.mCNestRoundCurve.mValue = 0.1f;
    const double focus[3] = {1000.0, 0.0, 0.0};
    DrawingBlock_cls::SetTreeParam(focus, 2, 0, 1.0);
    // The child files are the finer levels beside the main file.
    const std::string data = WriteSphere("nest");
    WriteLevels(data, {"_1.df3", "_2.df3"});
    std::string scene;
    const PovRenderResult r = Render(data, true, &scene);
    ExpectMediaInTheMiddle(r, scene);
    // Round_Box_Merge is a macro of shapes.inc, which is why the head written by Render includes
    // that file.
    EXPECT_NE(scene.find("Round_Box_Merge ( "), std::string::npos) << "the top level's hollow";
    // Volume "00" at level "00" reads the level below, "000", in its own
    // media.
    EXPECT_NE(scene.find(") * DF3A_00000("), std::string::npos) << "the merged level reads its child's density";
    EXPECT_EQ(scene.find("#declare BOX_000="), std::string::npos) << "the merged level has no box of its own";
}

TEST_F(SlotPovScene, ANameNoSceneCanCarryIsRefusedWithAMessage)
{
    MsgBoxRecorder boxes;
    const std::string data = WriteSphere("ends");
    // A trailing backslash can only come from a folder name.
    DrawingBlock_cls root;
    root.SetRoot();
    std::vector<DrawingBlock_cls> blocks;
    std::vector<wxString> paths(8);
    // Before the closing quote this backslash would escape the quote, leaving the string in the
    // scene without an end.
    paths[1] = wxString::FromUTF8(data) + "\\";
    DrawingBlock_cls::GainDrawingBlockCopies(blocks, root, paths, nullptr, false, BoxCopyLayout_cls());
    blocks[0].mbVisible = true;
    const std::string scenePath = mDir.file("refused.pov");
    {
        wxFile file(wxString::FromUTF8(scenePath), wxFile::write);
        EXPECT_FALSE(blocks[0].OutputPovDataBlockDensity(file, nullptr, DrawingBlock_cls::msCCamGlobalCoord, 0));
    }
    // An empty file shows that the refusal came before the first write, so no half-written
    // declaration is left behind.
    EXPECT_EQ(ReadFileBytes(scenePath), "");
    // Stops here when nothing was recorded, because last() below needs a message.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.find(paths[1]), wxString::npos) << boxes.last().message;
}

TEST_F(SlotPovScene, AFlatBoxIsRefusedBeforeAnyNumberIsWritten)
{
    MsgBoxRecorder boxes;
    Parameters_cls box(6, L"BoxSize");
    // The values are the lower corner followed by the upper one. Entries 1 and 4 are both 0.5, so
    // the box has no extent along y.
    const double flat[6] = {-1.0, 0.5, -1.0, 1.0, 0.5, 1.0};
    box.InsertKey(0.0, flat);
    DrawingBlock_cls::mspCBoxSize = &box;
    DrawingBlock_cls root;
    root.SetRoot();
    std::vector<DrawingBlock_cls> blocks;
    DrawingBlock_cls::GainDrawingBlockCopies(blocks, root, std::vector<wxString>(8), nullptr, false, BoxCopyLayout_cls());
    blocks[0].mbVisible = true;
    const std::string scenePath = mDir.file("flat.pov");
    {
        wxFile file(wxString::FromUTF8(scenePath), wxFile::write);
        EXPECT_FALSE(blocks[0].OutputPovDataBlockDensity(file, nullptr, DrawingBlock_cls::msCCamGlobalCoord, 0));
    }
    // The static pointer refers to a local object and must be cleared before the test returns.
    // Only EXPECT checks stand between setting and clearing it, since a failing ASSERT would
    // return early and leave it dangling.
    DrawingBlock_cls::mspCBoxSize = nullptr;
    EXPECT_EQ(ReadFileBytes(scenePath), "");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.find("along y"), wxString::npos) << boxes.last().message;
}

// A nested grid deeper than one merged level: the levels above the merge
// read their own files, and the renderer finds every function they read.
TEST_F(SlotPovScene, ADeeperNestedGridDeclaresTheDensityOfEveryLevel)
{
    mRules.mCTreeType.mValue = TreeBoxRule_cls::TREE_NESTED;
    mRules.mCDepthMax.mValue = 3;
    const double focus[3] = {1000.0, 0.0, 0.0};
    DrawingBlock_cls::SetTreeParam(focus, 3, 0, 1.0);
    const std::string data = WriteSphere("deep");
    WriteLevels(data, {"_1.df3", "_2.df3", "_3.df3"});
    std::string scene;
    const PovRenderResult r = Render(data, true, &scene);
    ExpectMediaInTheMiddle(r, scene);
    // Each name is volume "00" followed by a level tag of one to four zeros, one for each of the
    // files _0 to _3. The closing "=" keeps a short name from matching a longer one.
    for (const char* declared : {"#declare DF3A_000=", "#declare DF3A_0000=", "#declare DF3A_00000=",
                                 "#declare DF3A_000000="})
        EXPECT_NE(scene.find(declared), std::string::npos) << declared;
    // With depth 3 the merge happens one level lower than in the depth 2 test, at "000", so "00"
    // keeps its own box.
    EXPECT_NE(scene.find("#declare BOX_00="), std::string::npos) << "the level above the merge has its box";
}
