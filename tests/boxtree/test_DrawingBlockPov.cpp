// The box tree's part of a POV-Ray scene: the unions that place each
// block's objects, the inverse transform into a block, the nested hollow,
// and a scene built from them rendered by the real renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "animation/clsParameters.h"
#include "base/clsPovSerialize.h"
#include "boxtree/BoxTreeTestSupport.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsBoxCopy.h"
#include "objects/clsPovVolume.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"

namespace {

// Checks the POV-Ray text that a drawing block writes about itself, mostly by exact comparison,
// and finally renders a scene built from it. A test either asks mLeaf, an unsplit root with path
// "0", directly, or passes it through Tree, which splits it by the current rules and marks the
// whole result shown or hidden. The text is worked out at the time of the call from the block and
// from shared state: the rules, the static translation, and the static pointers to the box size
// and rotation. That state must therefore be set before the text is asked for, and a block built
// earlier follows later changes to it.
class BoxTreePov : public BoxTreeTest {
protected:
    void SetUp() override
    {
        BoxTreeTest::SetUp();
        mLeaf.SetRoot();
        mLeaf.mTreePath = "0";
        mLeaf.mbVisible = true;
    }
    // The tree of the main box, split by the current rules.
    DrawingBlock_cls Tree(bool visible)
    {
        // One path entry per data slot; naming the first is enough for these tests, as no data
        // file is read for them.
        std::vector<DrawingBlock_cls> list;
        std::vector<wxString> paths(8);
        paths[0] = "t_0.df3";
        mLeaf.mbUse8Tree = true;
        DrawingBlock_cls::GainDrawingBlockCopies(list, mLeaf, paths, nullptr, false, BoxCopyLayout_cls());
        // This is EXPECT and not ASSERT because gtest's fatal assertions need a function that
        // returns void. One block is expected since the default layout neither mirrors nor
        // repeats.
        EXPECT_EQ(list.size(), 1u);
        SetVisible(list[0], visible);
        return list[0];
    }
    // Each block carries its own flag, so the call has to walk down the whole tree; setting the
    // root alone would leave the children as the split made them.
    static void SetVisible(DrawingBlock_cls& b, bool visible)
    {
        b.mbVisible = visible;
        for (DrawingBlock_cls& c : b.mVCChild)
            SetVisible(c, visible);
    }
    // A block without children counts as one and a split block adds nothing of its own: a root
    // with eight unsplit children gives 8.
    static size_t Leaves(const DrawingBlock_cls& b)
    {
        size_t n = b.mVCChild.empty() ? 1 : 0;
        for (const DrawingBlock_cls& c : b.mVCChild)
            n += Leaves(c);
        return n;
    }
    // Counts split blocks as well as leaves: a root with eight unsplit children gives 9.
    static size_t Blocks(const DrawingBlock_cls& b)
    {
        size_t n = 1;
        for (const DrawingBlock_cls& c : b.mVCChild)
            n += Blocks(c);
        return n;
    }
    // The search resumes one character after the start of the last match, so overlapping matches
    // count too.
    static int Count(const wxString& text, const wxString& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    // The path's digits end up in the declared names: path "0" gives BOX_0, and with the tag "ISO"
    // it gives ISOBOX_ISO0.
    DrawingBlock_cls mLeaf;
};

} // namespace

// The second argument picks the kind of object, the first is the indentation and the third is the
// tag that goes before the tree path in the names.
TEST_F(BoxTreePov, OneLeafUnionByKind)
{
    // The box is 2 wide on each axis and centred on the origin, hence scale <2,2,2> and no
    // translate line.
    EXPECT_EQ(mLeaf.GetPovStrDataBlock("", 0, ""),
              "union {\n\tobject { BOX_0}\n\tscale <2,2,2>\n\ttexture { BOX_TEX }\n}\n");
    // The texture sits between #ifdef and #end, so the scene still parses when that name was not
    // declared and the object then keeps its own texture.
    EXPECT_EQ(mLeaf.GetPovStrDataBlock("", 1, "ISO"),
              "union {\n\tobject { ISOBOX_ISO0 }\n\tscale <2,2,2>\n"
              "#ifdef (ISOTEXGLOBAL_ISO0)\n\ttexture { ISOTEX_ISO0 }\n#end\n}\n");
    // The given tab indents the union and its contents, but the #ifdef part keeps its fixed
    // indentation.
    EXPECT_EQ(mLeaf.GetPovStrDataBlock("\t", 2, "C"),
              "\tunion {\n\t\tobject { OBJECT_C_SECTION_C0 }\n\t\tscale <2,2,2>\n"
              "#ifdef (CROSSTEXGLOBAL_C0)\n\ttexture { C_SECTION_TEX_C0 }\n#end\n\t}\n");
    // For this kind the texture belongs to the object inside the union, so it is written before
    // the scale and not after it.
    EXPECT_EQ(mLeaf.GetPovStrDataBlock("", 6, "V"),
              "union {\n\tobject { OBJECT_VELOCITYFIELD_V0\n\t\ttexture { VELOCITYFIELD_TEX_V0 }\n\t}\n"
              "\tscale <2,2,2>\n}\n");
    // The lines are always referred to, the points only if the scene declared them, as there may
    // be none.
    const wxString stream = mLeaf.GetPovStrDataBlock("", 5, "S");
    EXPECT_EQ(stream, "union {\n\tobject { OBJECT_STREAM_LINES_S0\n#ifdef (STREAMLINETEXGLOBAL_S0)\n"
                      "\t\ttexture { STREAMLINE_TEX_S0 }\n#end\n \t} \n"
                      "#ifdef (OBJECT_STREAM_POINTS_S0)\tobject { OBJECT_STREAM_POINTS_S0}\n#end\n"
                      "\tscale <2,2,2>\n}\n");
    // Only chosen faces, minus before plus.
    const bool minus[3] = {false, true, false};
    // Index 0 to 2 stands for x to z, so the two arrays together ask for the minus face of y and
    // the plus face of x.
    const bool plus[3] = {true, false, false};
    EXPECT_EQ(mLeaf.GetPovStrDataBlock("", 4, "T", minus, plus),
              "union {\n\tobject { OBJECT_THREE_VIEW_Y_MINUS_T0}\n\tobject { OBJECT_THREE_VIEW_X_PLUS_T0}\n"
              "\tscale <2,2,2>\n#ifdef (THREEVIEWGLOBAL_T0)\n\ttexture { THREE_VIEW_TEX_T0 }\n#end\n}\n");
    EXPECT_EQ(mLeaf.GetPovStrDataBlock("", 4, "T"), "") << "no face chosen";
    EXPECT_EQ(mLeaf.GetPovStrDataBlock("", 9, ""), "") << "unknown kind";

    mLeaf.mbVisible = false;
    EXPECT_EQ(mLeaf.GetPovStrDataBlock("", 0, ""), "");
    // A scene object stands once, visible or not, unplaced.
    EXPECT_EQ(mLeaf.GetPovStrDataBlock("", 3, "OBJ"), "union {\n\tPOVOBJ_OBJ\n}\n");
}

TEST_F(BoxTreePov, PlacementMirrorTranslateCopyAndRotation)
{
    // Shifted by a quarter box along x: centre 0.5.
    DrawingBlock_cls::msTranslate[0] = 0.25;
    // The mirror has to act twice: the object is flipped in its own frame by scale <-1, 1, 1>, and
    // its centre moves from 0.5 to -0.5. Without the second part the box would be flipped in
    // place.
    mLeaf.mbMirror[0] = true;
    EXPECT_EQ(mLeaf.GetPovStrDataBlock("", 0, ""), "union {\n\tobject { BOX_0}\n\tscale <-1, 1, 1>\n"
                                                   "\tscale <2,2,2>\n\ttranslate <-0.5,0,0>\n"
                                                   "\ttexture { BOX_TEX }\n}\n");
    mLeaf.mbMirror[0] = false;
    // The offset counts in box sizes: -1 times the size 2 gives translate<0,0,-2>, on a line of
    // its own after the block's placement.
    mLeaf.mCopyOffset[2] = -1;
    Parameters_cls rotate(4, L"BoxRotate");
    // The first of the four values comes out as the angle about z. The rotation is written after
    // both translations, and POV-Ray applies transforms in the order written, so the shifted copy
    // swings about the scene's origin.
    const double angles[4] = {30.0, 0.0, 0.0, 0.0};
    rotate.InsertKey(0.0, angles);
    DrawingBlock_cls::mspCRotate = &rotate;
    EXPECT_EQ(mLeaf.GetPovStrDataBlock("", 0, ""), "union {\n\tobject { BOX_0}\n\tscale <2,2,2>\n"
                                                   "\ttranslate <0.5,0,0>\n\ttranslate<0,0,-2>\n"
                                                   "\trotate<0,0,30>\n\ttexture { BOX_TEX }\n}\n");
    // Undone in reverse: the inverse rotates back, shifts and scales.
    EXPECT_EQ(mLeaf.GetPovStrInverseCoordinate(),
              "\t\t\trotate<0,0,-30>\n\t\t\ttranslate <-0.5,0,0>\n\t\t\tscale <0.5,0.5,0.5>\n");
}

// The renderer keeps one medium where a ray meets two containers' surfaces
// at the same depths: a copy whose box lies on or against an earlier block's
// has its media boxes drawn in, by 0.002 of the scene's units a step, until
// they stand apart; copies apart from the others keep their boxes.
TEST_F(BoxTreePov, CopiesLyingOnAnotherBlockDrawTheirMediaBoxesIn)
{
    struct Case {
        const char* name;
        double shift; // of the data box along x, in box sizes
        bool mirror[3];
        bool repeatX;
        // The length is also the expected number of blocks: mirroring on x and y gives four, a
        // repeat from -1 to 1 gives three.
        std::vector<double> insets; // per block, in the scene's units
    } const cases[] = {
        {"mirror x of a centred box", 0.0, {true, false, false}, false, {0.0, 0.002}},
        {"mirror x and y: four boxes on each other", 0.0, {true, true, false}, false, {0.0, 0.002, 0.004, 0.006}},
        {"mirror x of a box overlapping its image", 0.25, {true, false, false}, false, {0.0, 0.002}},
        {"mirror x of a box apart from its image", 1.0, {true, false, false}, false, {0.0, 0.0}},
        {"repeats side by side", 0.0, {false, false, false}, true, {0.0, 0.0, 0.0}},
    };
    const int split = PovVolume_cls::msCSplitBox.mValue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box is 2 wide, so a shift of 0.25 puts it at -0.5 to 1.5 and its image at -1.5 to
        // 0.5, which overlap. A shift of 1.0 gives 1 to 3 against -3 to -1, which stay apart.
        DrawingBlock_cls::msTranslate[0] = c.shift;
        BoxCopyLayout_cls layout;
        std::copy(c.mirror, c.mirror + 3, layout.mbMirror);
        layout.mbRepeat[0] = c.repeatX;
        // The range is set for every case but counts only where mbRepeat is on, so the mirror
        // cases get no extra blocks from it.
        layout.mFrom[0] = -1;
        layout.mTo[0] = 1;
        std::vector<DrawingBlock_cls> list;
        std::vector<wxString> paths(8);
        paths[0] = "t_0.df3";
        DrawingBlock_cls::GainDrawingBlockCopies(list, mLeaf, paths, nullptr, false, layout);
        // Fatal, because the loop below indexes the expected insets by block.
        ASSERT_EQ(list.size(), c.insets.size());
        // Insets depend on the blocks that come earlier in the list, so this runs once the list is
        // complete.
        DrawingBlock_cls::SetPovInsets(list);
        for (size_t i = 0; i < list.size(); ++i)
            for (unsigned a = 0; a < 3; ++a)
                EXPECT_NEAR(list[i].mPovInset[a] * list[i].GetBoxScale(a, true), c.insets[i], 1e-12)
                    << "block " << i << ", axis " << a;
        // The copy's media box says so; the data box's stands as ever.
        const double e = list.back().mPovInset[0];
        const wxString box = PovVolume_cls::GetPovStrBox("BOX_T", nullptr, nullptr, false, {}, {}, wxString(),
                                                         &list.back());
        // The box text holds the usual margin 10^split plus the copy's own inset, the same on the
        // three axes since the box is a cube. The inset is a fraction of the box: 0.002 scene
        // units over a size of 2 gives e = 0.001.
        const double d = std::pow(10.0, split);
        EXPECT_NE(box.find(PovSerialize_cls::PovOut3d(wxString(), std::vector<double>(3, d + e).data(), 12)),
                  wxString::npos)
            << box;
    }
    DrawingBlock_cls::msTranslate[0] = 0.0;
}

TEST_F(BoxTreePov, SubdividedTreesNestUnionsAndSkipHiddenBlocks)
{
    const DrawingBlock_cls tree = Tree(true);
    // Fatal, since the counts below mean nothing for an unsplit tree.
    ASSERT_EQ(tree.mVCChild.size(), 8u);
    const wxString text = tree.GetPovStrDataBlock("", 0, "");
    // An octree refers to its leaves only, one union per block, each
    // child union one tab further in.
    EXPECT_EQ(Count(text, "object { BOX_"), static_cast<int>(Leaves(tree))) << text;
    // Split blocks write a union too, to hold their children, so this counts all blocks while the
    // line above counts leaves.
    EXPECT_EQ(Count(text, "union {"), static_cast<int>(Blocks(tree)));
    // The closing brace matters: children extend the path, as in BOX_00, and without the brace
    // they would match as well.
    EXPECT_EQ(Count(text, "object { BOX_0}"), 0) << "the split block itself is not referred to";
    EXPECT_NE(text.find("\n\tunion {\n"), wxString::npos);
    EXPECT_EQ(Count(text, "texture { BOX_TEX }"), 1) << "the top-level union only";
    EXPECT_EQ(Count(text, "{"), Count(text, "}")) << "balanced";

    // Three views: every leaf writes the faces of the top-level block.
    const bool minus[3] = {true, false, false};
    const bool plus[3] = {false, false, true};
    const wxString faces = tree.GetPovStrDataBlock("", 4, "F", minus, plus);
    EXPECT_EQ(Count(faces, "OBJECT_THREE_VIEW_X_MINUS_F0"), Count(faces, "OBJECT_THREE_VIEW_Z_PLUS_F0"));
    // At least 8 and not exactly 8, because the rules may split some of the children further.
    EXPECT_GE(Count(faces, "OBJECT_THREE_VIEW_X_MINUS_F0"), 8);
    EXPECT_EQ(Count(faces, "_MINUS_"), Count(faces, "_PLUS_"));

    // A scene object on a split tree: the top block only, unplaced.
    EXPECT_EQ(tree.GetPovStrDataBlock("", 3, "P"), "union {\n\tPOVOBJ_P\n}\n");

    // With the root and all children hidden the result is an empty string, not a union without
    // contents.
    const DrawingBlock_cls hidden = Tree(false);
    EXPECT_EQ(hidden.GetPovStrDataBlock("", 0, ""), "");
}

TEST_F(BoxTreePov, NestedGridInverseHollowAndMergedLevel)
{
    // A nested tree has one child per level instead of eight, so the tree here is a chain: paths
    // "0", "00", "000" and "0000" at depths 0 to 3.
    mRules.mCTreeType.mValue = TreeBoxRule_cls::TREE_NESTED;
    mRules.mCDepthMax.mValue = 3;
    const double focus[3] = {1000.0, 0.0, 0.0};
    DrawingBlock_cls::SetTreeParam(focus, 3, 0, 1.0);
    const DrawingBlock_cls tree = Tree(true);
    ASSERT_EQ(tree.mVCChild.size(), 1u);
    const DrawingBlock_cls& d1 = tree.mVCChild[0];
    ASSERT_EQ(d1.mVCChild.size(), 1u);
    const DrawingBlock_cls& d2 = d1.mVCChild[0];
    EXPECT_EQ(d2.mDepth, 2);

    EXPECT_EQ(tree.GetPovStrInverseCoordinate(), "\t\t\tscale <0.5,0.5,0.5>\n");
    // After the box's own scale comes one "scale 2" per level of nesting, as 1 / 0.5 is 2; d2 lies
    // two levels down and gets two.
    EXPECT_EQ(d2.GetPovStrInverseCoordinate(), "\t\t\tscale <0.5,0.5,0.5>\n\t\t\tscale 2\n\t\t\tscale 2\n");
    // Changed after the tree was built, and still seen by the next call, because the rules are
    // read when the text is written. It goes back to 0 below so that the hollow is centred again.
    mRules.mCNestOffset.mAValue[0] = 0.125f;
    EXPECT_EQ(d1.GetPovStrInverseCoordinate(),
              "\t\t\tscale <0.5,0.5,0.5>\n\t\t\ttranslate -1 *<0.12500000,0.00000000,0.00000000>scale 2\n");
    mRules.mCNestOffset.mAValue[0] = 0.0f;

    // The child's box, a hair wider; rounded when asked; none at the last
    // level, which the density merges.
    EXPECT_EQ(tree.GetPovStrDifference(), "\t\tbox { <0.24980000,0.24980000,0.24980000>,"
                                          "<0.75019997,0.75019997,0.75019997> }\n");
    // A curve above 0 switches from a plain box to Round_Box_Merge, a macro of POV-Ray's
    // shapes.inc, so a scene using this text has to include that file.
    mRules.mCNestRoundCurve.mValue = 0.1f;
    EXPECT_EQ(tree.GetPovStrDifference(), "\t\tRound_Box_Merge ( <0.24980000,0.24980000,0.24980000>,"
                                          "<0.75019997,0.75019997,0.75019997>, 0.050000 )\n");
    EXPECT_EQ(d2.GetPovStrDifference(), "") << "depth TreeDepthMax - 1";
    // With a maximum depth of 3 the merging level is 3 - 1 = 2, and the block must have a child.
    // d1 at depth 1 is too shallow.
    EXPECT_TRUE(d2.IsNestOnDensity());
    EXPECT_FALSE(d1.IsNestOnDensity());
    EXPECT_FALSE(d2.mVCChild.front().IsNestOnDensity()) << "a leaf merges nothing";

    // Every level is referred to in a nested grid, but the merged level's
    // child is not.
    const wxString text = tree.GetPovStrDataBlock("", 0, "");
    EXPECT_NE(text.find("object { BOX_0}"), wxString::npos);
    EXPECT_NE(text.find("object { BOX_000}"), wxString::npos);
    EXPECT_EQ(text.find("object { BOX_0000}"), wxString::npos) << text;
}

TEST_F(BoxTreePov, DegenerateBoxOrNestScaleIsRefused)
{
    wxString why;
    EXPECT_TRUE(DrawingBlock_cls::CheckPovGeometry(&why));
    Parameters_cls box(6, L"BoxSize");
    // Three minima, then three maxima: z runs from 0.5 to 0.5, so its size is 0 and the inverse
    // scale would divide by it.
    const double flat[6] = {-1.0, -1.0, 0.5, 1.0, 1.0, 0.5};
    box.InsertKey(0.0, flat);
    // The static pointer refers to a local object. It is cleared further down, which also leaves
    // the nest scale as the one thing wrong in the second half.
    DrawingBlock_cls::mspCBoxSize = &box;
    EXPECT_FALSE(DrawingBlock_cls::CheckPovGeometry(&why));
    EXPECT_NE(why.find("along z"), wxString::npos) << why;
    EXPECT_EQ(mLeaf.GetPovStrInverseCoordinate(), "");
    EXPECT_EQ(mLeaf.GetPovStrDataBlock("", 0, ""), "");
    DrawingBlock_cls::mspCBoxSize = nullptr;

    mRules.mCTreeType.mValue = TreeBoxRule_cls::TREE_NESTED;
    // Not above 0, or so small that its inverse, which the scene writes, is
    // no number.
    for (float scale : {0.0f, -0.5f, 1e-40f}) {
        SCOPED_TRACE(scale);
        mRules.mCNestScale.mValue = scale;
        EXPECT_FALSE(DrawingBlock_cls::CheckPovGeometry(&why));
        EXPECT_NE(why.find("TreeNestScale="), wxString::npos) << why;
        // mLeaf is a root and has no nest scale in its own transform, yet its text is refused too:
        // the check covers the rules as a whole.
        EXPECT_EQ(mLeaf.GetPovStrInverseCoordinate(), "");
    }
    // The inverse 1e20 fits in a float, whose largest value is about 3.4e38, while the inverse of
    // 1e-40 would be 1e40 and overflow to infinity.
    mRules.mCNestScale.mValue = 1e-20f;
    EXPECT_TRUE(DrawingBlock_cls::CheckPovGeometry(&why));
    // A project's scale whose inverse is no number is refused on read.
    TreeBoxRule_cls read(nullptr);
    read.mCNestScale.mValue = 0.5f;
    read.mCNestScale.ReadStrLine(L"TreeNestScale=1e-40");
    EXPECT_EQ(read.mCNestScale.mValue, 0.5f);
}

TEST_F(BoxTreePov, RendersTheUnionOfADensityBox)
{
    TempDir dir;
    // An 8-bit sphere: dense inside radius 0.4 of the unit box.
    const int n = 16;
    // A DF3 file opens with three 16-bit sizes, high byte first, so 0 and 16 make 16. The brace
    // list keeps the zero bytes, where a string literal would end at the first one.
    std::string df3 = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Measured at voxel centres with x running fastest, as DF3 stores it: x = 0 gives
                // 0.5 / 16 - 0.5 = -0.46875. The limit 0.16 is 0.4 squared.
                const double dx = (x + 0.5) / n - 0.5, dy = (y + 0.5) / n - 0.5, dz = (z + 0.5) / n - 0.5;
                df3 += static_cast<char>(dx * dx + dy * dy + dz * dz < 0.16 ? 255 : 0);
            }
    WriteFileBytes(dir.file("sphere.df3"), df3);

    mRules.mCTreeType.mValue = TreeBoxRule_cls::TREE_NESTED;
    mRules.mCNestRoundCurve.mValue = 0.1f;
    // The child is copied while mLeaf still has no children, which makes it a leaf; depth and path
    // are then set by hand, as no split runs here.
    mLeaf.mVCChild.push_back(mLeaf);
    mLeaf.mVCChild[0].mDepth = 1;
    mLeaf.mVCChild[0].mTreePath = "00";
    // The scene declares BOX_0 but no BOX_00, so a visible child would refer to an undeclared name
    // and stop the parser.
    mLeaf.mVCChild[0].mbVisible = false;
    const wxString hollow = mLeaf.GetPovStrDifference();
    ASSERT_NE(hollow.find("Round_Box_Merge"), wxString::npos);

    wxString scene = "#version 3.7;\n#include \"shapes.inc\"\n"
                     "global_settings { assumed_gamma 1.0 }\n"
                     "camera { location <0,0,-4> look_at <0,0,0> angle 40 }\n"
                     "light_source { <-5,5,-10> rgb 1 }\n"
                     "background { rgb <0,0,0.6> }\n"
                     "#declare BOX_0 = box { <-0.5,-0.5,-0.5>, <0.5,0.5,0.5> hollow\n"
                     "\ttexture { pigment { rgbt 1 } }\n"
                     "\tinterior { media { emission <1,0.05,0>\n"
                     "\t\tdensity { density_file df3 \"sphere.df3\" interpolate 1\n"
                     "\t\t\tcolor_map { [0 rgb 0] [1 rgb 1] } translate <-0.5,-0.5,-0.5> } } } }\n"
                     "#declare BOX_TEX = texture { pigment { rgbt 1 } }\n"
                     "// the nested child's hollow, kept out of sight\n"
                     "#declare HOLLOW = difference { box { 0, 1 }\n" +
                     hollow + "\t}\n";
    // Comes after the declarations, because POV-Ray has to know BOX_0 and BOX_TEX before the union
    // uses them.
    scene += mLeaf.GetPovStrDataBlock("", 0, "");
    WriteFileBytes(dir.file("box.pov"), std::string(scene.utf8_str()));
    PovRenderResult r = RenderPovScene(dir.file("box.pov"), 64, 48);
    ASSERT_TRUE(r.ok) << r.log << "\n" << scene;
    // The middle pixel looks through the dense sphere, whose emission is nearly pure red, and the
    // corner pixel sees the blue background. The limits are loose, so small differences in
    // rendering do not matter.
    const Rgb centre = PixelOf(r.image, 32, 24);
    const Rgb corner = PixelOf(r.image, 1, 1);
    EXPECT_GT(centre.r, 150) << centre.r << " " << centre.g << " " << centre.b;
    EXPECT_GT(centre.r, centre.b) << "the media glows over the background";
    EXPECT_LT(corner.r, 30);
    EXPECT_GT(corner.b, 120) << "background in the corner";
}
