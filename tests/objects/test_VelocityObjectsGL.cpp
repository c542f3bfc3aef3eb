// Stream lines and velocity arrows read from real data slots and drawn in
// a real GL context: the lines follow the flow, the line density and the
// clip box thin them, the arrows point along the flow.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

#include "animation/clsPositionAndDirection.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "harness/GLTest.h"
#include "objects/clsPovStreamLine.h"
#include "objects/clsPovVelField.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {

constexpr int kVelocityViewSize = 64;

class VelocityObjectsGL : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        FilterRegistry_cls::RegisterBuiltIn();
        mSlots = std::make_unique<DF3SeqCtrl_cls>(nullptr, nullptr);
        mOldLink = FilterBase_cls::mspCDF3SeqCtrlLink;
        mOldCam = FilterBase_cls::mspCCamPos;
        FilterBase_cls::mspCDF3SeqCtrlLink = mSlots.get();
        FilterBase_cls::mspCCamPos = &mCamera;
    }
    void TearDown() override
    {
        FilterBase_cls::mspCDF3SeqCtrlLink = mOldLink;
        FilterBase_cls::mspCCamPos = mOldCam;
        mSlots.reset();
        GLTest::TearDown();
    }
    // Gives the slot's current frame n^3 voxels of one value.
    void FillSlot(int slot, int n, unsigned char value)
    {
        DF3GL_cls* frame = mSlots->GetPDF3Seq(static_cast<unsigned>(slot))->GetPDF3();
        frame->SetTrueSize(static_cast<unsigned>(n), static_cast<unsigned>(n), static_cast<unsigned>(n));
        frame->Allocate();
        ASSERT_TRUE(frame->IsAllocated());
        std::fill(frame->GetPRaw(), frame->GetPRaw() + static_cast<size_t>(n) * n * n, value);
    }
    // Draws through the chain as the views do, looking down -z at the box
    // centred on the origin; returns how many pixels are lit per column
    // range and row range.
    std::vector<uint8_t> Draw(FilterCtrl_cls* chain, int frame)
    {
        (void)frame;
        EXPECT_TRUE(BeginOffscreen(kVelocityViewSize, kVelocityViewSize));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.7, 0.7, -0.7, 0.7, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const double centre[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
        chain->DrawItems(centre, scale);
        std::vector<uint8_t> pixels = ReadPixelsRGBA(0, 0, kVelocityViewSize, kVelocityViewSize);
        EndOffscreen();
        return pixels;
    }
    static int Lit(const std::vector<uint8_t>& px, int x0, int x1, int y0, int y1)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &px[static_cast<size_t>(4 * (x + kVelocityViewSize * y))];
                if (p[0] + p[1] + p[2] > 100)
                    ++count;
            }
        return count;
    }

    std::unique_ptr<DF3SeqCtrl_cls> mSlots;
    DF3SeqCtrl_cls* mOldLink = nullptr;
    PositionAndDirection_cls* mOldCam = nullptr;
    PositionAndDirection_cls mCamera;
};

PovStreamLine_cls* NewRowsOfLines(FilterCtrl_cls* chain)
{
    chain->AddToList(-1, new PovStreamLine_cls(chain, nullptr));
    auto* item = static_cast<PovStreamLine_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    PovStreamLineData_cls& data = *item->GetPCData();
    data.mCLineNumber.mAValue[0] = 1;
    data.mCLineNumber.mAValue[1] = 3;
    data.mCLineNumber.mAValue[2] = 1;
    data.mCLength.mValue = 50;
    data.mCStepFactor.mValue = 0.05f;
    data.mCLineIntensity.mValue = 0;
    for (float& c : data.mCTexProperty.mCColorArray.mAValue)
        c = 1;
    return item;
}

} // namespace

TEST_F(VelocityObjectsGL, LinesAreBuiltFromTheSlotsAndDrawnAlongTheFlowInsideTheBox)
{
    // Flow along -x at 0.2 in slots 0, 1, 2; the lines live in slot 3.
    FillSlot(0, 9, 128 - 51);
    FillSlot(1, 9, 128);
    FillSlot(2, 9, 128);
    FilterCtrl_cls* chain = mSlots->GetPFilterCtrl(3);
    PovStreamLine_cls* item = NewRowsOfLines(chain);
    item->ConstructStreamLine();
    ASSERT_EQ(item->mLineCount, 3);
    EXPECT_EQ(item->mANumGrid[0], 9);

    std::vector<uint8_t> px = Draw(chain, 0);
    // Rows at about y = -0.38, 0 and 0.37 of the box, from x = -0.5 (the
    // box face clips them) to about 0; nothing right of the centre.
    EXPECT_GT(Lit(px, 10, 28, 30, 34), 10);
    EXPECT_GT(Lit(px, 10, 28, 13, 17), 10);
    EXPECT_EQ(Lit(px, 36, 64, 0, 64), 0);
    EXPECT_EQ(Lit(px, 0, 3, 0, 64), 0) << "clipped at the box face";
    EXPECT_EQ(Lit(px, 10, 28, 20, 27), 0) << "nothing between the rows";

    // "No Line" draws no lines; points are off by default.
    item->GetPCData()->mCLineIntensity.mValue = 8;
    px = Draw(chain, 0);
    EXPECT_EQ(Lit(px, 0, 64, 0, 64), 0);
    // An invalid object draws nothing whatever its settings.
    item->GetPCData()->mCLineIntensity.mValue = 0;
    item->GetPCData()->mCValid.mValue = false;
    EXPECT_EQ(Lit(Draw(chain, 0), 0, 64, 0, 64), 0);
}

TEST_F(VelocityObjectsGL, SlotsThatDisagreeOrHoldNoVoxelsLeaveTheLinesAsTheyWere)
{
    FillSlot(0, 9, 128 - 51);
    FillSlot(1, 9, 128);
    FilterCtrl_cls* chain = mSlots->GetPFilterCtrl(3);
    PovStreamLine_cls* item = NewRowsOfLines(chain);
    // Slot 2 has no voxels: the grid size is taken, no line is made.
    item->ConstructStreamLine();
    EXPECT_EQ(item->mLineCount, 0);
    // Slot 2 of another size: nothing at all changes.
    FillSlot(2, 5, 128);
    item->ConstructStreamLine();
    EXPECT_EQ(item->mLineCount, 0);
    // The same slot for two components is allowed.
    item->GetPCData()->mCCompZ.mValue = 1;
    item->ConstructStreamLine();
    EXPECT_EQ(item->mLineCount, 3);
    EXPECT_EQ(Lit(Draw(chain, 0), 0, 64, 0, 64) > 0, true);
}

TEST_F(VelocityObjectsGL, ArrowsPointAlongTheFlowAndNoneAtRest)
{
    FillSlot(0, 5, 128);
    FillSlot(1, 5, 128 + 51);
    FillSlot(2, 5, 128);
    FilterCtrl_cls* chain = mSlots->GetPFilterCtrl(3);
    chain->AddToList(-1, new PovVelField_cls(chain, nullptr));
    auto* arrows = static_cast<PovVelField_cls*>(chain->GetPItem(0));
    PovVelFieldData_cls& data = *arrows->GetPCData();
    data.mCArrowNumber.mAValue[0] = 2;
    data.mCArrowNumber.mAValue[1] = 2;
    data.mCArrowNumber.mAValue[2] = 1;
    data.mCArrowLength.mValue = 1;
    for (float& c : data.mCTexProperty.mCColorArray.mAValue)
        c = 1;
    std::vector<uint8_t> px = Draw(chain, 0);
    // Two columns of arrows near x = -0.21 and 0.41 going up.
    EXPECT_GT(Lit(px, 20, 25, 10, 50), 8);
    EXPECT_GT(Lit(px, 48, 53, 10, 50), 8);
    EXPECT_EQ(Lit(px, 30, 44, 0, 64), 0);
    // Seen along the flow an arrow would be a dot: none is drawn.
    mCamera.mCDir.mFront[0] = 0;
    mCamera.mCDir.mFront[1] = 1;
    mCamera.mCDir.mFront[2] = 0;
    EXPECT_EQ(Lit(Draw(chain, 0), 0, 64, 0, 64), 0);
    mCamera.mCDir.mFront[1] = 0;
    mCamera.mCDir.mFront[2] = -1;
    // At rest: nothing.
    std::fill(mSlots->GetPDF3Seq(1)->GetPDF3()->GetPRaw(), mSlots->GetPDF3Seq(1)->GetPDF3()->GetPRaw() + 125, 128);
    EXPECT_EQ(Lit(Draw(chain, 0), 0, 64, 0, 64), 0);
}
