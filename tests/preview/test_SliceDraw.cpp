// The three slice methods drawing a synthetic ball through the box tree, the
// slots and the frame: each covers the ball's projected disc; a clip box
// moves the picture; the hiding modes decide which slots draw.
#include "preview/SliceDrawSupport.h"

#include "base/clsUndoManager.h"
#include "filters/FilterUndo.h"
#include "objects/clsPovFog.h"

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

TEST_F(SliceDraw, AFogAimedAtTheVolumeShowsInTheNormalToCameraPicture)
{
    AddBall(0, 16, 0.5, 0.5, 0.5, 0.3);
    const PictureStats plain = Render();
    ASSERT_GT(plain.covered, 0);
    FilterCtrl_cls* chain = Slot(0)->GetPFilterCtrl();
    GCUndoList.SetNewCommand(MakeFilterAddCommand(kFilterFog, chain, -1, nullptr),
                             new ComFilterParamRemove_cls(chain, chain->GetItemCount()));
    GCUndoList.ExecCurrent();
    auto* fog = dynamic_cast<PovFog_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(fog, nullptr);
    ASSERT_EQ(fog->GetFogTargetLabel(), _("Volume"));
    fog->GetPCData()->mCColor.mAValue[0] = 0.0f;
    fog->GetPCData()->mCColor.mAValue[1] = 1.0f;
    fog->GetPCData()->mCColor.mAValue[2] = 0.0f;
    fog->GetPCData()->mCEmission.mValue = 1.0f;
    fog->GetPCData()->mCAbsorption.mValue = 0.0f;
    // The fog glows green through the whole box, around the red ball too.
    const PictureStats glowing = Render();
    EXPECT_GT(glowing.g, plain.g + 1000.0);
    EXPECT_GT(glowing.covered, plain.covered);

    // An absorbing fog darkens the ball.
    fog->GetPCData()->mCEmission.mValue = 0.0f;
    fog->GetPCData()->mCAbsorption.mValue = 1.0f;
    fog->GetPCData()->mCColor.mAValue[0] = 1.0f;
    fog->GetPCData()->mCColor.mAValue[2] = 1.0f;
    const PictureStats dark = Render();
    EXPECT_LT(dark.r, 0.9 * plain.r);

    // Switched off, the fog leaves the picture as it was.
    fog->GetPCData()->mCValid.mValue = false;
    const PictureStats off = Render();
    EXPECT_NEAR(off.r, plain.r, 0.01 * plain.r + 1);
    GCUndoList.Clear();
}

TEST(SliceAlphas, EveryFrameIsDividedByTheDrawingFramesLayers)
{
    struct Case {
        const char* name;
        std::vector<double> alphas;
        std::vector<unsigned> sizes;
        double w, b;
        unsigned n;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"coarse drawing frame", {0.5, 0.5}, {8, 32}, 1.0, 2.0, 8, {0.125, 0.125}},
        {"fine drawing frame", {0.5, 0.5}, {8, 32}, 1.0, 2.0, 32, {0.03125, 0.03125}},
        {"clamped at 1", {10.0, 0.1}, {4, 4}, 1.0, 2.0, 4, {1.0, 0.05}},
        {"oblique view", {1.0, 0.0}, {16, 16}, 0.6485, 2.0, 16, {0.0810625, 0.0}},
        {"seen edge-on", {0.5, 0.5}, {8, 8}, 0.0, 2.0, 8, {0.0, 0.0}},
        {"a frame without data", {0.5, 0.5}, {8, 0}, 1.0, 2.0, 8, {0.125, 0.0}},
        {"a drawing frame without data", {0.5, 0.5}, {0, 8}, 1.0, 2.0, 0, {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> alphas = c.alphas;
        const double sum = DF3GL_cls::ScaleSliceAlphas(alphas.data(), c.sizes.data(), alphas.size(), c.w, c.b, c.n);
        double expectedSum = 0.0;
        for (size_t i = 0; i < alphas.size(); ++i) {
            EXPECT_DOUBLE_EQ(alphas[i], c.expected[i]) << "entry " << i;
            expectedSum += c.expected[i];
        }
        EXPECT_DOUBLE_EQ(sum, expectedSum);
    }
}

TEST_F(SliceDraw, LatticeSlotsOfOtherSizesKeepTheirOpacity)
{
    // Drawn together, slot 1's fine ball lies on the layers of slot 0's
    // coarse frame; drawn alone, on its own. Its opacity is the same.
    Property().mbUse3DTexture = true;
    Property().mCPreviewType3D.mValue = 0;
    AddBall(0, 8, 0.25, 0.5, 0.5, 0.2);
    AddBall(1, 32, 0.75, 0.5, 0.5, 0.2);
    // A faint base opacity: no slice alpha reaches 1, where any divisor
    // would give the same picture.
    ASSERT_EQ(mCtrl->mCBaseAlpha.GetKeyNumber(), 1u);
    mCtrl->mCBaseAlpha.mVCKeyFrame[0].mpValue[0] = 1.0;
    auto rightHalfGreen = [this] {
        double green = 0.0;
        for (int y = 0; y < kSize; ++y)
            for (int x = kSize / 2; x < kSize; ++x)
                green += mPixels[(static_cast<size_t>(y) * kSize + x) * 4 + 1];
        return green;
    };
    Property().mCHiding.mValue = 1;
    ASSERT_GT(Render().covered, 0);
    const double alone = rightHalfGreen();
    Property().mCHiding.mValue = 0;
    ASSERT_GT(Render().covered, 0);
    const double together = rightHalfGreen();
    ASSERT_GT(alone, 0.0);
    EXPECT_NEAR(together / alone, 1.0, 0.2);
}
