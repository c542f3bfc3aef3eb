// Box-tree drawing and block geometry: copies drawn at their offset, clip
// boxes in a child's own unit box, the camera taken into a block's frame,
// outline styles, and the volume of the main box drawn through the tree.
#include <GL/gl.h>

#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "harness/GLTest.h"
#include "preview/SliceDrawSupport.h"
#include "gldraw/clsGLOBJ.h"

namespace {

// Blocks find the tree rules through a static pointer. The fixture aims it at its own mRules, so a
// test changes the drawing rules just by writing to that member.
class BoxTreeDraw : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        ASSERT_TRUE(mbContextOk);
        GLOBJ::InitializeSharedLists();
        DrawingBlock_cls::mspCTreeBoxRuleLink = &mRules;
    }
    void TearDown() override
    {
        // The static pointer would otherwise outlive mRules, which is destroyed with the fixture.
        DrawingBlock_cls::mspCTreeBoxRuleLink = nullptr;
        GLTest::TearDown();
    }
    // Lit pixel columns of the block's outline in a view of x in [-2, 6],
    // y in [-4, 4] (8 world units over 64 pixels).
    std::pair<double, double> LitRangeX(DrawingBlock_cls& block)
    {
        // An empty range fails the callers' checks, as every expected outline is at least one unit
        // wide.
        if (!BeginOffscreen(64, 64))
            return {0, 0};
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-2, 6, -4, 4, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The camera stands at z = 5 and looks along -z, with up along y and side along x. World x
        // therefore runs left to right in the picture.
        const PositionAndDirection_cls camera(0, 0, 5, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
        block.DrawDataBlock(camera, false, true, nullptr);
        glFinish();
        const std::vector<uint8_t> px = ReadPixelsRGBA(0, 0, 64, 64);
        EndOffscreen();
        // The limits start crossed over. A blank picture leaves them so and gives the range 6 to
        // -2, which no caller expects.
        int lo = 64, hi = -1;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (px[(static_cast<size_t>(y) * 64 + x) * 4] > 64) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        // One pixel is 0.125 units wide. The right end uses hi + 1 to take the far edge of the
        // last lit column: columns 8 to 23 give -1 to 1.
        const double toWorld = 8.0 / 64.0;
        return {-2 + lo * toWorld, -2 + (hi + 1) * toWorld};
    }

    TreeBoxRule_cls mRules{nullptr};
};

} // namespace

TEST_F(BoxTreeDraw, RepeatCopyIsDrawnAtItsOffset)
{
    DrawingBlock_cls block;
    block.SetRoot();
    block.SetShowParam(true, false, false);
    // Visibility is set by hand because no visibility pass runs in this test.
    block.mbVisible = true;
    block.mbDataPresent = true;
    const auto home = LitRangeX(block);
    EXPECT_NEAR(home.first, -1.0, 0.2);
    EXPECT_NEAR(home.second, 1.0, 0.2);
    // An offset counts whole boxes. The root is 2 wide, so offset 2 moves the centre to 4 and the
    // edges to 3 and 5.
    block.SetOffset(0, 2);
    EXPECT_DOUBLE_EQ(block.GetBoxCenterWorldCoord(0), 4.0);
    const auto moved = LitRangeX(block);
    EXPECT_NEAR(moved.first, 3.0, 0.2);
    EXPECT_NEAR(moved.second, 5.0, 0.2);
}

TEST_F(BoxTreeDraw, OutlinesOfOctreeLeavesOnlyAndRoundedNestedCorners)
{
    DrawingBlock_cls root;
    root.SetRoot();
    root.SetShowParam(true, false, false);
    root.mbVisible = true;
    DrawingBlock_cls child;
    child.SetGeometryChild(0, 1, root);
    child.SetShowParam(true, false, false);
    child.mbVisible = true;
    // The vector takes a copy, so the child's geometry and flags have to be set before this line.
    root.mVCChild.assign(1, child);
    // Only the leaf (x from 0 to 1) shows its outline.
    const auto leaf = LitRangeX(root);
    EXPECT_NEAR(leaf.first, 0.0, 0.2);
    EXPECT_NEAR(leaf.second, 1.0, 0.2);

    mRules.mCTreeType.mValue = TreeBoxRule_cls::TREE_NESTED;
    // Rounding needs a curve above a limit that lies between 0.02 and 0.03, and a depth of at
    // least 1: the same 0.03 that rounds a nested block leaves the top box square.
    const struct {
        float curve;
        int depth;
        bool rounded;
    } cases[] = {{0.02f, 1, false}, {0.03f, 1, true}, {0.03f, 0, false}, {0.5f, 2, true}};
    for (const auto& c : cases) {
        mRules.mCNestRoundCurve.mValue = c.curve;
        DrawingBlock_cls b;
        b.mDepth = c.depth;
        EXPECT_EQ(b.IsRoundedCorner(), c.rounded) << c.curve << " depth " << c.depth;
    }
    mRules.mCTreeType.mValue = TreeBoxRule_cls::TREE_OCTREE;
    // The curve is still 0.5 from the last case, so only the octree type keeps this corner square.
    DrawingBlock_cls b;
    b.mDepth = 1;
    EXPECT_FALSE(b.IsRoundedCorner());
}

TEST_F(BoxTreeDraw, ClipBoxesInAChildsUnitBox)
{
    DrawingBlock_cls root;
    root.SetRoot();
    DrawingBlock_cls child;
    child.SetGeometryChild(0, 1, root);
    // The clip box is given in fractions of the root. Child 1 covers x from 0.5 to 1, so 0.25
    // becomes (0.25 - 0.5) / 0.5 = -0.5 and is held at 0, while 0.75 becomes 0.5. In y it covers 0
    // to 0.5, where the upper 1 becomes 2 and is held at 1.
    const double lo[3] = {0.25, 0.0, 0.0}, hi[3] = {0.75, 1.0, 1.0};
    double outLo[3], outHi[3];
    child.ConvertMinAndMaxToChild(outLo, outHi, lo, hi);
    EXPECT_DOUBLE_EQ(outLo[0], 0.0);
    EXPECT_DOUBLE_EQ(outHi[0], 0.5);
    EXPECT_DOUBLE_EQ(outLo[1], 0.0);
    EXPECT_DOUBLE_EQ(outHi[1], 1.0);
    root.ConvertMinAndMaxToChild(outLo, outHi, lo, hi);
    EXPECT_DOUBLE_EQ(outLo[0], 0.25);
    EXPECT_DOUBLE_EQ(outHi[0], 0.75);
    // A flat block keeps the whole range.
    DrawingBlock_cls flat = child;
    // Equal edges give a width of zero, which cannot be divided by.
    flat.mGeom[3] = flat.mGeom[0];
    flat.ConvertMinAndMaxToChild(outLo, outHi, lo, hi);
    EXPECT_DOUBLE_EQ(outLo[0], 0.0);
    EXPECT_DOUBLE_EQ(outHi[0], 1.0);
}

TEST_F(BoxTreeDraw, CameraTakenIntoTheBlockFrame)
{
    DrawingBlock_cls root;
    root.SetRoot();
    const PositionAndDirection_cls cam(1, 2, 3, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    const bool none[3] = {false, false, false};
    const bool mirrorX[3] = {true, false, false};
    // With the third argument true the camera is multiplied by the box edge of 2: x goes from 1 to
    // 2, and the front vector grows to length 2 with it.
    PositionAndDirection_cls m = root.GetInvertedPosDir(cam, none, true, false);
    EXPECT_DOUBLE_EQ(m.mCPos.mPos[0], 2.0);
    EXPECT_DOUBLE_EQ(m.mCDir.mFront[2], -2.0);
    // With it false the camera is divided by the edge, and a mirrored axis changes sign: x is
    // -1/2, y is 2/2. Directions are scaled and mirrored like positions, so they do not stay unit
    // vectors.
    PositionAndDirection_cls d = root.GetInvertedPosDir(cam, mirrorX, false, false);
    EXPECT_DOUBLE_EQ(d.mCPos.mPos[0], -0.5);
    EXPECT_DOUBLE_EQ(d.mCPos.mPos[1], 1.0);
    EXPECT_DOUBLE_EQ(d.mCDir.mSide[0], -0.5);
    // A zero extent leaves that axis undivided.
    DrawingBlock_cls flat;
    flat.mDepth = 1;
    // The y extent is zero, so y stays at 2 while x is still halved to 0.5.
    flat.mFracMin[1] = flat.mFracMax[1] = 0.0;
    PositionAndDirection_cls f = flat.GetInvertedPosDir(cam, none, false, false);
    EXPECT_DOUBLE_EQ(f.mCPos.mPos[1], 2.0);
    EXPECT_DOUBLE_EQ(f.mCPos.mPos[0], 0.5);
}
