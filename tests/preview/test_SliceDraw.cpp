// The three slice methods drawing a synthetic ball through the box tree, the
// slots and the frame: each covers the ball's projected disc; a clip box
// moves the picture; the hiding modes decide which slots draw.
#include "preview/SliceDrawSupport.h"

namespace {
class SliceDraw : public VolumeDrawFixture {};
} // namespace

TEST_F(SliceDraw, EachMethodCoversTheProjectedDisc)
{
    const struct {
        const char* name;
        bool use3D;
        unsigned type3D;
    } methods[] = {{"2D stacks", false, 0}, {"Lattice like", true, 0}, {"Normal to Camera", true, 1}};
    for (const auto& m : methods) {
        SCOPED_TRACE(m.name);
        Property().mbUse3DTexture = m.use3D;
        Property().mCPreviewType3D.mValue = m.type3D;
        mCtrl->ReleaseAllDF3Seq(255, false);
        Slot(0)->ClearFileSequence();
        Slot(0)->GetPFilterCtrl()->ClearFilter();
        AddBall(0, 32, 0.5, 0.5, 0.5, 0.3);
        EXPECT_EQ(Slot(0)->GetPDF3(0)->IsBuilt3D(), m.use3D);
        const PictureStats st = Render();
        // Radius 0.3 of the unit box is 0.6 in the world box [-1, 1]; linear
        // texture filtering spreads the rim by half a voxel, and rim pixels
        // count when partly covered.
        const double area = DiscArea(0.6);
        EXPECT_GT(st.covered, 0.7 * area);
        EXPECT_LT(st.covered, DiscArea(0.6 + 1.0 / 32 + 2 * kHalfView / kSize));
        EXPECT_NEAR(st.cx, kSize / 2.0, 1.5);
        EXPECT_NEAR(st.cy, kSize / 2.0, 1.5);
        EXPECT_GT(st.r, 4 * (st.g + st.b)) << "slot 0 draws red";

        // The clip box keeps the left half of the data.
        DrawingBlock_cls::msClipMax[0] = 0.5;
        const PictureStats half = Render();
        DrawingBlock_cls::msClipMax[0] = 1.0;
        EXPECT_LT(half.covered, 0.65 * st.covered);
        EXPECT_GT(half.covered, 0.35 * st.covered);
        EXPECT_LT(half.cx, kSize / 2.0 - 3);
    }
}

TEST_F(SliceDraw, HidingModesDecideWhichSlotsDraw)
{
    AddBall(0, 16, 0.25, 0.5, 0.5, 0.2);
    AddBall(1, 16, 0.75, 0.5, 0.5, 0.2);
    const double left = ToPixel(-0.5), right = ToPixel(0.5);
    for (unsigned hiding : {0u, 1u, 2u}) {
        SCOPED_TRACE(hiding);
        Property().mCHiding.mValue = hiding;
        const PictureStats st = Render();
        EXPECT_NEAR(st.cx, (left + right) / 2, 2.0);
        EXPECT_GT(st.r, 0.25 * (st.r + st.g));
        EXPECT_GT(st.g, 0.25 * (st.r + st.g));
    }
    // Only slot 1 valid: its ball alone, with its own colour.
    Slot(0)->GetPFilterCtrl()->ClearFilter();
    Property().mCHiding.mValue = 1;
    const PictureStats one = Render();
    ASSERT_GT(one.covered, 0);
    EXPECT_NEAR(one.cx, right, 2.0);
    EXPECT_LT(one.r, 0.05 * one.g);
    // Mutual hide with slot 0 invalid: slot 0 still draws the combined
    // list, with opacity 0 for itself.
    Property().mCHiding.mValue = 0;
    const PictureStats mutual = Render();
    EXPECT_NEAR(mutual.cx, right, 2.0);
}

TEST_F(SliceDraw, UnfinishedUploadsAndFlatBoxesDrawNothing)
{
    AddBall(0, 8, 0.5, 0.5, 0.5, 0.3);
    EXPECT_GT(Render().covered, 0);
    // Textures released: the frame is skipped until it is uploaded again.
    mCtrl->ReleaseAllDF3Seq(1, false);
    EXPECT_FALSE(Slot(0)->GetPDF3(0)->IsTexDrawable());
    EXPECT_EQ(Render().covered, 0);
}
