// The level-of-detail box tree without GL: file paths of the levels, the
// copy list, the split criterion and depth limits, hot spots, strict mode,
// visibility, counting and the block budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "animation/clsParameters.h"
#include "boxtree/BoxTreeTestSupport.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "harness/TestSupport.h"
#include "volume/clsCheckTreeFile.h"

namespace {

class BoxTree : public BoxTreeTest {
protected:
    void SetUp() override
    {
        BoxTreeTest::SetUp();
        // mRoot is the pattern handed to GainDrawingBlockCopies, which fills a list with blocks
        // made from it. Tests set switches on mRoot before that call and examine the list after
        // it.
        mRoot.SetRoot();
    }
    static std::vector<wxString> Paths(const wxString& first)
    {
        // A block carries eight file slots. The first four belong to the current files and the
        // second four to the next ones; only slot 0 is filled here.
        std::vector<wxString> p(8);
        p[0] = first;
        return p;
    }
    // The block at a tree path below a top-level block ("0" is the block).
    static const DrawingBlock_cls* Find(const DrawingBlock_cls& top, const std::string& path)
    {
        // The first digit stands for the top block itself, so the walk starts at the second;
        // \"015\" is child 5 of child 1. The result points into the list that holds the tree and
        // is good only as long as that list is not changed.
        const DrawingBlock_cls* b = &top;
        for (size_t i = 1; i < path.size(); ++i) {
            const size_t k = static_cast<size_t>(path[i] - '0');
            if (k >= b->mVCChild.size())
                return nullptr;
            b = &b->mVCChild[k];
        }
        return b;
    }
    static size_t CountLeaves(const DrawingBlock_cls& b)
    {
        // Only blocks without children count, so a tree that did not split has one leaf.
        if (b.mVCChild.empty())
            return 1;
        size_t n = 0;
        for (const DrawingBlock_cls& c : b.mVCChild)
            n += CountLeaves(c);
        return n;
    }
    static int MaxDepth(const DrawingBlock_cls& b)
    {
        // Uses the depth stored in each block, so it also checks that children were given the
        // right mDepth.
        int d = b.mDepth;
        for (const DrawingBlock_cls& c : b.mVCChild)
            d = std::max(d, MaxDepth(c));
        return d;
    }

    DrawingBlock_cls mRoot;
};

} // namespace

TEST_F(BoxTree, LevelFilesAreNamedFromTheMainFile)
{
    // The depth is the number after the last underscore, of one digit or more; a name without one
    // counts as depth 0.
    EXPECT_EQ(DrawingBlock_cls::GetDepthFromName("vol_0.df3"), 0);
    EXPECT_EQ(DrawingBlock_cls::GetDepthFromName("/d/data_2.df3"), 2);
    EXPECT_EQ(DrawingBlock_cls::GetDepthFromName("plain.df3"), 0);
    EXPECT_EQ(DrawingBlock_cls::GetDepthFromName("x_15.df3"), 15);

    // Deep enough that the block beside the focus splits twice.
    const double focus[3] = {0.9, -0.9, -0.9};
    // The arguments are the focus, the greatest depth, the least depth and the critical scale.
    // Here the tree may go two levels deep and is not forced to split.
    DrawingBlock_cls::SetTreeParam(focus, 2, 0, 1.0);
    mRoot.mbUse8Tree = true;
    std::vector<DrawingBlock_cls> list;
    DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("vol_0.df3"), nullptr, false, BoxCopyLayout_cls());
    ASSERT_EQ(list.size(), 1u);
    const DrawingBlock_cls* c3 = Find(list[0], "01");
    ASSERT_NE(c3, nullptr);
    // The first level turns the ending _0 into a folder that carries the level and the two-digit
    // child number, with the file named by the level alone. The next level nests its own folder
    // inside that one.
    EXPECT_EQ(c3->GetFilePaths()[0], "vol_1_01/1.df3");
    const DrawingBlock_cls* c35 = Find(list[0], "015");
    ASSERT_NE(c35, nullptr);
    EXPECT_EQ(c35->GetFilePaths()[0], "vol_1_01/2_05/2.df3");
    EXPECT_EQ(c35->GetTreePathStr(), "015");
    EXPECT_TRUE(c35->mbDataPresent) << "without a cache every file counts as present";

    // The rewriting itself, as the issue names it.
    std::vector<wxString> p = {"vol_0.df3", "", "", "", "vol_0.df3", "", "", ""};
    DrawingBlock_cls::RewritePaths(p, 1, 3, true);
    EXPECT_EQ(p[0], "vol_1_03/1.df3");
    EXPECT_EQ(p[4], "vol_0.df3") << "next files are left as they came";
    // The second call works on the result of the first: the folder vol_1_03 stays and only the
    // file name 1.df3 is replaced. Calls must therefore follow the levels downwards.
    DrawingBlock_cls::RewritePaths(p, 2, 5, true);
    EXPECT_EQ(p[0], "vol_1_03/2_05/2.df3");
    std::vector<wxString> q = {"data_2.df3", "", "", ""};
    // The level in the name is the start depth plus the tree level, here 2 + 1.
    DrawingBlock_cls::RewritePaths(q, 1 + 2, 3, true);
    EXPECT_EQ(q[0], "data_3_03/3.df3");
    std::vector<wxString> n = {"nest_0.df3", "", "", ""};
    // In a nested grid each level has one child, so the name needs neither a folder nor a child
    // number; only the level changes.
    DrawingBlock_cls::RewritePaths(n, 1, 0, false);
    EXPECT_EQ(n[0], "nest_1.df3");

    // The start depth comes from the first path, set on every call.
    list.clear();
    // The greatest depth is still 2 and the files start at 2, yet the root splits. Depth limits
    // count tree levels and not the numbers in the file names.
    DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("data_2.df3"), nullptr, false, BoxCopyLayout_cls());
    EXPECT_EQ(mRoot.mStartDepth, 2);
    const DrawingBlock_cls* d3 = Find(list[0], "03");
    ASSERT_NE(d3, nullptr);
    EXPECT_EQ(d3->GetFilePaths()[0], "data_3_03/3.df3");
}

TEST_F(BoxTree, MirrorsAndRepeatsMakeTheCopyList)
{
    struct Case {
        bool mx, my, rx;
        int from, to;
        size_t blocks;
    };
    // The unshifted box is there whatever the range says. That is why a reversed range of 2 to 1
    // gives one block, and three shifts that leave out 0 give four. Mirrors multiply the repeats:
    // two mirrored axes and shifts -1 to 1 make 4 x 3 = 12.
    const Case cases[] = {
        {false, false, false, 0, 0, 1}, {true, false, false, 0, 0, 2},  {true, true, false, 0, 0, 4},
        {true, true, true, -1, 1, 12},  {false, false, true, 0, 0, 1},  {false, false, true, 2, 1, 1},
        {false, false, true, -200, 200, 401},
        // Past the budget the list stops; at the ends of int it counts on.
        {false, false, true, -200000, 200000, DrawingBlock_cls::kBlockBudget},
        {false, false, true, INT_MAX - 2, INT_MAX, 4},
        {false, false, true, INT_MIN, INT_MIN + 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << c.my << c.rx << " " << c.from << ".." << c.to);
        BoxCopyLayout_cls copy;
        copy.mbMirror[0] = c.mx;
        copy.mbMirror[1] = c.my;
        copy.mbRepeat[0] = c.rx;
        copy.mFrom[0] = c.from;
        copy.mTo[0] = c.to;
        std::vector<DrawingBlock_cls> list;
        DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("a_0.df3"), nullptr, false, copy);
        // The size is asserted, because list[0] is read next.
        ASSERT_EQ(list.size(), c.blocks);
        EXPECT_TRUE(list[0].mbMainBox);
        // The main box comes first and is the only one so marked. The copies keep its path \"0\",
        // which is how a copy is known to show the same data.
        for (size_t i = 1; i < list.size(); ++i) {
            EXPECT_FALSE(list[i].mbMainBox);
            EXPECT_EQ(list[i].GetTreePathStr(), "0");
        }
    }
    // The repeat copies of the mirrored blocks are shifted too.
    BoxCopyLayout_cls copy;
    copy.mbMirror[0] = true;
    copy.mbRepeat[0] = true;
    copy.mFrom[0] = -1;
    copy.mTo[0] = 1;
    std::vector<DrawingBlock_cls> list;
    DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("a_0.df3"), nullptr, false, copy);
    ASSERT_EQ(list.size(), 6u);
    int mirroredShifted = 0;
    for (const DrawingBlock_cls& b : list) {
        // Two mirror states times three shifts make six blocks, and exactly one is both mirrored
        // and shifted by 1. Its x range of -1 to 1 moves by one edge of 2, to 1 to 3.
        if (b.mbMirror[0] && b.mCopyOffset[0] == 1) {
            ++mirroredShifted;
            EXPECT_DOUBLE_EQ(b.mGeom[0], 1.0);
            EXPECT_DOUBLE_EQ(b.mGeom[3], 3.0);
        }
    }
    EXPECT_EQ(mirroredShifted, 1);
}

TEST_F(BoxTree, CriterionSplitsNearTheFocusAndDownToTheMinimumDepth)
{
    // A block of mean edge 2 at distance 4: c = 0.5, below 1.
    const double far[3] = {4.0, 0.0, 0.0};
    mRoot.mbUse8Tree = true;
    // c stays below 1 here, so each split comes from the least depth alone. The greatest depth of
    // 3 leaves room for more, and the tree still stops at 0, 1 and 2.
    for (unsigned depthMin : {0u, 1u, 2u}) {
        DrawingBlock_cls::SetTreeParam(far, 3, depthMin, 1.0);
        std::vector<DrawingBlock_cls> list;
        DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("a_0.df3"), nullptr, false, BoxCopyLayout_cls());
        // The distance runs from the centre of the block, not from its nearest face, which would
        // give 3.
        EXPECT_EQ(list[0].mDistance, 4.0);
        EXPECT_EQ(MaxDepth(list[0]), static_cast<int>(depthMin)) << "depth min " << depthMin;
    }
    // A critical scale of 2 lifts c to 1: the top block splits.
    DrawingBlock_cls::SetTreeParam(far, 1, 0, 2.0);
    std::vector<DrawingBlock_cls> list;
    DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("a_0.df3"), nullptr, false, BoxCopyLayout_cls());
    EXPECT_EQ(list[0].mVCChild.size(), 8u);

    // The main box switch off: a leaf with path "0".
    mRoot.mbUse8Tree = false;
    list.clear();
    DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("a_0.df3"), nullptr, false, BoxCopyLayout_cls());
    EXPECT_TRUE(list[0].mVCChild.empty());
    EXPECT_EQ(list[0].GetTreePathStr(), "0");
    EXPECT_FALSE(list[0].mbDataPresent);
}

TEST_F(BoxTree, HotSpotModifiersRaiseTheDepthLimitUnlessExactlyOne)
{
    // Focus inside the box: every block near it splits to the limit.
    const double focus[3] = {0.01, 0.01, 0.01};
    mRoot.mbUse8Tree = true;
    struct Case {
        std::vector<HotSpotValue_cls> spots;
        int depth;
    };
    // What counts is whether the product of the strengths differs from 1, not its direction: 2 and
    // 0.5 both allow one level more. Together they give 2 x 0.5 = 1 and the limit stays at 2.
    const Case cases[] = {
        {{}, 2},
        {{{0.01, 0.01, 0.01, 0.25, 2.0}}, 3},
        {{{0.01, 0.01, 0.01, 0.25, 0.5}}, 3},
        {{{0.01, 0.01, 0.01, 0.25, 1.0}}, 2},
        {{{0.01, 0.01, 0.01, 0.25, 2.0}, {0.01, 0.01, 0.01, 0.25, 0.5}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spots.size() << " spots");
        // The snapshot is static and is read while the tree is built, so it has to be set before
        // the blocks are gathered.
        DrawingBlock_cls::msCHotSpot.SetSnapshot(c.spots);
        // A criterion that always holds near the focus: only the depth
        // limit stops the split.
        DrawingBlock_cls::SetTreeParam(focus, 2, 0, 100.0);
        std::vector<DrawingBlock_cls> list;
        DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("a_0.df3"), nullptr, false, BoxCopyLayout_cls());
        EXPECT_EQ(MaxDepth(list[0]), c.depth);
    }
}

TEST_F(BoxTree, HotSpotModifierIsTheProductOfNearStrengths)
{
    const double centre[3] = {0.5, 0.0, 0.0};
    struct Case {
        std::vector<HotSpotValue_cls> spots;
        double edge, modifier;
    };
    // A spot counts when its distance is below 0.7 x edge + its scale. For edge 1 that is 0.95, so
    // the spot 0.5 away multiplies the result. In the last case the spot 4.5 away is left out, and
    // one of scale 0 at the centre still counts, giving 3.
    const Case cases[] = {
        {{}, 1.0, 1.0},
        {{{0, 0, 0, 0.25, 2}}, 1.0, 2.0},
        {{{0, 0, 0, 0.25, 2}, {0, 0, 0, 0.25, 0.5}}, 1.0, 1.0},
        {{{0, 0, 0, 0.25, 2}}, 0.3, 1.0},       // 0.5 is not below 0.21 + 0.25
        {{{5, 0, 0, 0.25, 3}, {0.5, 0, 0, 0, 3}}, 1.0, 3.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(HotSpots_cls::CalcModifierOf(c.spots, centre, c.edge), c.modifier)
            << c.spots.size() << " spots, edge " << c.edge;
}

TEST_F(BoxTree, NestedGridChainsToTheDepthLimitWhateverTheDistance)
{
    mRules.mCTreeType.mValue = TreeBoxRule_cls::TREE_NESTED;
    mRoot.mbUse8Tree = true;
    // By the octree criterion c would be 2 / 1000, far too small for a split. The chain of three
    // levels shows that the nested type does not ask for it.
    const double far[3] = {1000.0, 0.0, 0.0};
    DrawingBlock_cls::SetTreeParam(far, 3, 0, 1.0);
    std::vector<DrawingBlock_cls> list;
    DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("n_0.df3"), nullptr, false, BoxCopyLayout_cls());
    const DrawingBlock_cls* b = &list[0];
    for (int depth = 1; depth <= 3; ++depth) {
        // Asserted before the step down, as the next line reads the first child.
        ASSERT_EQ(b->mVCChild.size(), 1u) << depth;
        b = &b->mVCChild[0];
        EXPECT_EQ(b->mDepth, depth);
    }
    EXPECT_TRUE(b->mVCChild.empty());
    EXPECT_EQ(b->GetFilePaths()[0], "n_3.df3");
    // Scale 0.5: each level halves the box about the centre.
    EXPECT_DOUBLE_EQ(list[0].mVCChild[0].mGeom[0], -0.5);
    EXPECT_DOUBLE_EQ(list[0].mVCChild[0].mGeom[3], 0.5);
    // Three halvings of the top half-width: 1, 0.5, 0.25, 0.125.
    EXPECT_DOUBLE_EQ(b->mGeom[3], 0.125);
}

TEST_F(BoxTree, StrictModeDropsTheSplitOfABlockWithAMissingChildFile)
{
    TempDir dir;
    const std::string base = dir.file("v_0.df3");
    WriteFileBytes(base, "x");
    // Seven of the eight child files are written, in the folder layout that the path rewriting
    // asks for. Child 5 is left out, and the content does not matter because only presence is
    // looked at.
    for (int i = 0; i < 8; ++i) {
        if (i == 5)
            continue;
        char sub[32];
        std::snprintf(sub, sizeof sub, "v_1_%02d", i);
        std::filesystem::create_directories(dir.file(sub));
        WriteFileBytes(dir.file(std::string(sub) + "/1.df3"), "x");
    }
    const double focus[3] = {0.0, 0.0, 0.0};
    // The focus is at the centre of the box, so its distance is 0 and the top block asks for a
    // split; the greatest depth of 1 ends it there.
    DrawingBlock_cls::SetTreeParam(focus, 1, 0, 1.0);
    mRoot.mbUse8Tree = true;
    for (bool strict : {false, true}) {
        // Each pass gets its own cache, so nothing found in the first pass is carried over to the
        // second.
        CheckTreeFile_cls cache;
        std::vector<DrawingBlock_cls> list;
        DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths(wxString::FromUTF8(base)), &cache, strict,
                                                 BoxCopyLayout_cls());
        ASSERT_EQ(list.size(), 1u);
        EXPECT_TRUE(list[0].mbDataPresent);
        // Strict mode is all or nothing: one absent file turns the block back into a leaf, which
        // keeps its own data. Without it all eight children stay and child 5 is only marked as
        // having no data.
        if (strict) {
            EXPECT_TRUE(list[0].mVCChild.empty()) << "children 0 to 4 are removed again";
        } else {
            ASSERT_EQ(list[0].mVCChild.size(), 8u);
            EXPECT_TRUE(list[0].mVCChild[4].mbDataPresent);
            EXPECT_FALSE(list[0].mVCChild[5].mbDataPresent);
        }
    }
}

TEST_F(BoxTree, VisibilityConeAndCounting)
{
    const double focus[3] = {0.0, 0.0, 0.0};
    DrawingBlock_cls::SetTreeParam(focus, 1, 0, 1.0);
    mRoot.mbUse8Tree = true;
    BoxCopyLayout_cls copy;
    copy.mbMirror[0] = true;
    std::vector<DrawingBlock_cls> list;
    DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("a_0.df3"), nullptr, false, copy);
    ASSERT_EQ(list.size(), 2u);

    // Camera at z = 10 looking down -z with a narrow cone.
    PositionAndDirection_cls cam(0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    // The cone has a half angle of 0.3 about the view axis. At distance 10 it is about 3.1 wide to
    // each side, so the whole box lies inside it.
    for (DrawingBlock_cls& b : list)
        b.CheckVis(cam, 0, 0.3f);
    // The tags of paths already counted are static. They must be cleared before a new count, or
    // blocks counted earlier would be passed over.
    DrawingBlock_cls::msVSAlreadyCountedTag.clear();
    unsigned total = 0;
    for (DrawingBlock_cls& b : list)
        total += b.GetBoxNumber(false);
    // Both trees have eight leaves with the same paths, so the total is 8 and not 16. The split
    // parents add nothing to it.
    EXPECT_EQ(total, 8u) << "a path shared by the mirror copy counts once";

    // Behind the camera: not visible, unless the half angle exceeds 1.57.
    PositionAndDirection_cls away(0, 0, 10, 0, 0, 0, 0, 0, 1, 0, 1, 0, -1, 0, 0);
    list[0].CheckVis(away, 0, 0.3f);
    EXPECT_FALSE(list[0].mbVisible);
    // At 1.6 the half angle is past a quarter turn and the cone test no longer rejects blocks. The
    // flag was false a moment ago, so this also shows that each call sets it anew, down to the
    // children.
    list[0].CheckVis(away, 0, 1.6f);
    EXPECT_TRUE(list[0].mbVisible);
    for (const DrawingBlock_cls& c : list[0].mVCChild)
        EXPECT_TRUE(c.mbVisible);
    // Orthographic views skip the cone test.
    PositionAndDirection_cls aside(50, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    list[0].CheckVis(aside, 0, 0.3f);
    EXPECT_FALSE(list[0].mbVisible);
    list[0].CheckVis(aside, 1, 0.3f);
    EXPECT_TRUE(list[0].mbVisible);
}

TEST_F(BoxTree, SortRunsFarToNear)
{
    BoxCopyLayout_cls copy;
    copy.mbRepeat[0] = true;
    copy.mFrom[0] = -3;
    copy.mTo[0] = 3;
    // The shifts put the centres at x = -6 to 6 in steps of 2. From x = -10 their distances run
    // from 4 for shift -3 to 16 for shift 3, so shift 3 must come first.
    const double focus[3] = {-10.0, 0.0, 0.0};
    // A greatest depth of 0 keeps each copy a single block.
    DrawingBlock_cls::SetTreeParam(focus, 0, 0, 1.0);
    mRoot.mbUse8Tree = true;
    std::vector<DrawingBlock_cls> list;
    DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("a_0.df3"), nullptr, false, copy);
    DrawingBlock_cls::SortFarToNear(list);
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list.front().mCopyOffset[0], 3);
    EXPECT_EQ(list.back().mCopyOffset[0], -3);
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_GE(list[i - 1].mDistance, list[i].mDistance);
}

TEST_F(BoxTree, OneBudgetBoundsCopiesAndSplits)
{
    BoxCopyLayout_cls copy;
    for (int a = 0; a < 3; ++a) {
        copy.mbMirror[a] = copy.mbRepeat[a] = true;
        copy.mFrom[a] = -1000;
        copy.mTo[a] = 1000;
    }
    const double focus[3] = {0.0, 0.0, 0.0};
    // The request is far beyond what can be built: 8 mirror states times 2001 shifts on each of
    // three axes is about 6.4 x 10^10 copies, each allowed to split 1000 levels deep. The test
    // ends only because the budget stops both kinds of growth.
    DrawingBlock_cls::SetTreeParam(focus, 1000, 1000, 1e9);
    mRoot.mbUse8Tree = true;
    mRoot.mbUse8TreeForCopy = true;
    std::vector<DrawingBlock_cls> list;
    DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("a_0.df3"), nullptr, false, copy);
    size_t blocks = 0;
    // Counts split blocks as well as leaves, since each of them uses up the budget.
    std::function<void(const DrawingBlock_cls&)> count = [&](const DrawingBlock_cls& b) {
        ++blocks;
        for (const DrawingBlock_cls& c : b.mVCChild)
            count(c);
    };
    for (const DrawingBlock_cls& b : list)
        count(b);
    EXPECT_LE(blocks, DrawingBlock_cls::kBlockBudget);
    // The copies must get a fair part of the budget; splitting the first few boxes may not use it
    // all up.
    EXPECT_GT(list.size(), 1000u);
}

// A tree deeper than the budget holds is cut evenly, one depth shallower at
// a time, never where the budget happened to run out: with the focus at the
// box centre and depth 6 the rule asks for 8^6 leaves; the tree built is the
// whole tree of depth 5, every first-level octant split alike.
TEST_F(BoxTree, ATreeTheBudgetCannotHoldIsCutEvenly)
{
    const double focus[3] = {0.0, 0.0, 0.0};
    mRoot.mbUse8Tree = true;
    auto build = [&](unsigned depthMax) {
        // A scale of 60 makes the criterion hold everywhere. Even at depth 5 the edge is 2/32, and
        // 60 x 0.0625 = 3.75 divided by a distance below 1.74 is more than 2. Only the depth limit
        // or the budget can stop a split.
        DrawingBlock_cls::SetTreeParam(focus, depthMax, 0, 60.0);
        std::vector<DrawingBlock_cls> list;
        DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, Paths("a_0.df3"), nullptr, false, BoxCopyLayout_cls());
        return list;
    };
    std::function<void(const DrawingBlock_cls&, int, int*, int*, size_t*)> depths =
        [&](const DrawingBlock_cls& b, int depth, int* shallowest, int* deepest, size_t* blocks) {
            // The depth is counted along the way down and not read from mDepth. The least and the
            // greatest depth of a leaf together tell whether the tree was cut evenly.
            ++*blocks;
            if (b.mVCChild.empty()) {
                *shallowest = std::min(*shallowest, depth);
                *deepest = std::max(*deepest, depth);
            }
            for (const DrawingBlock_cls& c : b.mVCChild)
                depths(c, depth + 1, shallowest, deepest, blocks);
        };
    const std::vector<DrawingBlock_cls> five = build(5);
    const std::vector<DrawingBlock_cls> six = build(6);
    ASSERT_EQ(five.size(), 1u);
    ASSERT_EQ(six.size(), 1u);
    // The shallowest value starts above any depth that can be reached, so the first leaf replaces
    // it.
    int shallowest = 99, deepest = 0;
    size_t blocks = 0;
    depths(six[0], 0, &shallowest, &deepest, &blocks);
    // A whole tree of depth 5 has 1 + 8 + 64 + 512 + 4096 + 32768 = 37449 blocks and fits. One
    // more level would add 262144 leaves, which does not.
    EXPECT_LE(blocks, DrawingBlock_cls::kBlockBudget);
    EXPECT_EQ(shallowest, 5) << "an octant left whole";
    EXPECT_EQ(deepest, 5);
    EXPECT_EQ(CountLeaves(six[0]), CountLeaves(five[0]));
    EXPECT_EQ(CountLeaves(five[0]), 32768u);
    // A tree the budget holds is built whole.
    const std::vector<DrawingBlock_cls> four = build(4);
    // 8^4 leaves: the limit of 4 is met in full, with no level taken away.
    EXPECT_EQ(CountLeaves(four[0]), 4096u);
}

TEST_F(BoxTree, ChildGeometryFromTheTables)
{
    DrawingBlock_cls child;
    // The first argument picks the tree type, 0 for the octree and 1 for the nested grid; the
    // second is the child number. mGeom holds the three lower edges and then the three upper ones,
    // so index 3 is the upper x edge.
    child.SetGeometryChild(0, 1, mRoot);
    EXPECT_EQ(child.mDepth, 1);
    EXPECT_DOUBLE_EQ(child.mGeom[0], 0.0);
    EXPECT_DOUBLE_EQ(child.mGeom[3], 1.0);
    EXPECT_DOUBLE_EQ(child.mGeom[1], -1.0);
    EXPECT_DOUBLE_EQ(child.mGeom[4], 0.0);
    // The same object is used again, so every edge has to be written anew. Child 6 lies on the
    // lower side in x and on the upper side in y and z.
    child.SetGeometryChild(0, 6, mRoot);
    EXPECT_DOUBLE_EQ(child.mGeom[0], -1.0);
    EXPECT_DOUBLE_EQ(child.mGeom[4], 1.0);
    EXPECT_DOUBLE_EQ(child.mGeom[5], 1.0);

    // Fractions are measured from the parent's centre. Scale 0.5 gives 0.25 to each side and the
    // offset moves both ends by 0.1, to -0.15 and 0.35; times the parent's edge of 2 that is -0.3
    // and 0.7. The tolerance is there because 0.1 is stored as a float.
    mRules.mCNestOffset.mAValue[0] = 0.1f;
    child.SetGeometryChild(1, 0, mRoot);
    EXPECT_NEAR(child.mFracMin[0], -0.15, 1e-6);
    EXPECT_NEAR(child.mFracMax[0], 0.35, 1e-6);
    EXPECT_NEAR(child.mGeom[0], -0.3, 1e-6);
    EXPECT_NEAR(child.mGeom[3], 0.7, 1e-6);

    DrawingBlock_cls b;
    b.mFracMin[0] = 0.4;
    b.mFracMax[0] = -0.2;
    // Limits given the wrong way round are swapped, so later code can rely on min not being above
    // max.
    b.CheckMinAndMax();
    EXPECT_EQ(b.mFracMin[0], -0.2);
    EXPECT_EQ(b.mFracMax[0], 0.4);
}

TEST_F(BoxTree, RotatedBoxDistancesFollowTheAxesOfEachAngle)
{
    // Blocks of edge 2; a hot spot at (0, 0, 2) reaches centres nearer than
    // 0.7 x 2 + 0.25. Centres and distances worked out by hand: a0 and a3
    // turn about z, a1 about x, a2 about y, the last angle first (to the
    // program's degree conversion, good to some 1e-6).
    DrawingBlock_cls::msCHotSpot.SetSnapshot({{0.0, 0.0, 2.0, 0.25, 2.0}});
    const double r8 = std::sqrt(8.0);
    struct Case {
        double centre[3];
        bool mirrorX;
        double angles[4];
        double point[3];
        double placed[3];
        double distance;
        double modifier;
    };
    // The hot spot stays at (0, 0, 2) and reaches 1.65, whatever the focus is. A block placed at
    // (0, 2, 0) can therefore be at distance 0 from the focus and still have modifier 1, as it is
    // 2.83 from the spot. In the row with a2 and a3 at 90, a3 goes first and takes (2, 0, 0) to
    // (0, 2, 0), which the turn about y leaves alone; the other order would end at (0, 0, -2).
    const Case cases[] = {
        {{0, 2, 0}, false, {0, 0, 0, 0}, {0, 0, 2}, {0, 2, 0}, r8, 1.0},
        {{0, 2, 0}, false, {0, 90, 0, 0}, {0, 0, 2}, {0, 0, 2}, 0.0, 2.0},
        {{0, 2, 0}, false, {0, 0, 90, 0}, {0, 0, 2}, {0, 2, 0}, r8, 1.0},
        {{2, 0, 0}, false, {0, 0, 90, 0}, {0, 0, 2}, {0, 0, -2}, 4.0, 1.0},
        {{2, 0, 0}, false, {0, 90, 0, 0}, {0, 0, 2}, {2, 0, 0}, r8, 1.0},
        // a2 before a1: (2, 0, 0) goes to (0, 0, -2), then to (0, 2, 0).
        {{2, 0, 0}, false, {0, 90, 90, 0}, {0, 2, 0}, {0, 2, 0}, 0.0, 1.0},
        {{2, 0, 0}, false, {90, 0, 0, 0}, {0, 2, 0}, {0, 2, 0}, 0.0, 1.0},
        {{2, 0, 0}, false, {0, 0, 90, 90}, {0, 2, 0}, {0, 2, 0}, 0.0, 1.0},
        // Mirrored through x first: (-2, 0, 0), then about y to (0, 0, 2).
        {{2, 0, 0}, true, {0, 0, 90, 0}, {0, 0, 2}, {0, 0, 2}, 0.0, 2.0},
        {{1, 2, 3}, false, {0, 90, 0, 0}, {0, 0, 0}, {1, -3, 2}, std::sqrt(14.0), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.centre[0] << "," << c.centre[1] << "," << c.centre[2]
                                        << (c.mirrorX ? " mirrored" : "") << " angles " << c.angles[0] << ","
                                        << c.angles[1] << "," << c.angles[2] << "," << c.angles[3]);
        // PlaceInWorld only turns the point, so the mirroring is done by hand here, before the
        // turn.
        double v[3] = {c.mirrorX ? -c.centre[0] : c.centre[0], c.centre[1], c.centre[2]};
        DrawingBlock_cls::PlaceInWorld(v, c.angles);
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(v[a], c.placed[a], 1e-5) << "axis " << a;

        Parameters_cls rotate(4, L"BoxRotate");
        // One key at time 0 holds the four angles, and the blocks read them through the static
        // pointer set next.
        rotate.InsertKey(0.0, c.angles);
        DrawingBlock_cls::mspCRotate = &rotate;
        DrawingBlock_cls block;
        for (int a = 0; a < 3; ++a) {
            // The box keeps its unmirrored place and mbMirror carries the mirroring, which
            // CalcDistance has to apply itself before it turns the centre.
            block.mGeom[a] = c.centre[a] - 1.0;
            block.mGeom[a + 3] = c.centre[a] + 1.0;
        }
        block.mbMirror[0] = c.mirrorX;
        block.CalcDistance(c.point);
        EXPECT_NEAR(block.mDistance, c.distance, 1e-5);
        EXPECT_EQ(block.mHotSpotModifier, c.modifier);
        // The pointer refers to a local of this loop pass, so it is cleared before that object
        // goes away. The checks above do not end the test when they fail, so this line is still
        // reached.
        DrawingBlock_cls::mspCRotate = nullptr;
    }
}
