// Stream lines and velocity arrows in the scene the slots write: the
// chain's density-box pass declares them once per scene for the root
// block, the placement pass names the same identifiers, and the renderer
// takes the whole.
#include <gtest/gtest.h>

#include <wx/file.h>

#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "objects/clsPovStreamLine.h"
#include "objects/clsPovVelField.h"
#include "volume/clsDF3GL.h"
#include "volume/SlotTestSupport.h"

namespace {

// Stream lines and arrows find their velocity components through a static link to the slot
// controller, not through their chain. The fixture points that link at its own mCtrl, fills slots
// with uniform fields and collects the scene text in the order the renderer needs.
class VelocitySlotScene : public BoxTreeSlotTest {
protected:
    void SetUp() override
    {
        // The base class has to be set up before mCtrl is used for the link below.
        BoxTreeSlotTest::SetUp();
        FilterRegistry_cls::RegisterBuiltIn();
        mOldLink = FilterBase_cls::mspCDF3SeqCtrlLink;
        FilterBase_cls::mspCDF3SeqCtrlLink = mCtrl.get();
    }
    void TearDown() override
    {
        // The link is put back before the base class tears down, so the static never points at
        // this test's slots once they are gone.
        FilterBase_cls::mspCDF3SeqCtrlLink = mOldLink;
        BoxTreeSlotTest::TearDown();
    }
    // One slot holds one velocity component as bytes: 128 is rest, and 51 steps away from it is a
    // speed of 0.2 (51 / 255).
    void FillVelocitySlot(int slot, int n, unsigned char value)
    {
        DF3GL_cls* frame = mCtrl->GetPDF3Seq(static_cast<unsigned>(slot))->GetPDF3();
        frame->SetTrueSize(static_cast<unsigned>(n), static_cast<unsigned>(n), static_cast<unsigned>(n));
        frame->Allocate();
        // Stops the helper before the fill writes through a missing buffer; the calling test
        // itself carries on.
        ASSERT_TRUE(frame->IsAllocated());
        std::fill(frame->GetPRaw(), frame->GetPRaw() + static_cast<size_t>(n) * n * n, value);
    }
    // The object part of a scene: the density pass, then the placements.
    wxString ObjectText(std::vector<DrawingBlock_cls>& blocks)
    {
        // Both passes append to one text, declarations first, because the renderer must know an
        // identifier before an object uses it. The first pass also marks what it has declared in
        // the controller, so the result depends on whether the tags were cleared since the last
        // call.
        wxString text;
        for (DrawingBlock_cls& block : blocks)
            mCtrl->GetPFilterCtrl(0)->GetPovStrDensityBox(text, 1.0, 0.0, block.GetTreePathStr(), wxString(),
                                                         wxString(), &block, nullptr, PositionAndDirection_cls(), 0);
        return text + mCtrl->GetPovStrPolygonObject(blocks);
    }

    DF3SeqCtrl_cls* mOldLink = nullptr;
};

} // namespace

TEST_F(VelocitySlotScene, DeclaredOncePerSceneAndPlacedUnderTheSameNamesAndRendered)
{
    // A flow along +x at 0.2. The three slots share the size 9 because lines are not built from
    // slots whose sizes differ.
    FillVelocitySlot(0, 9, 128 + 51);
    FillVelocitySlot(1, 9, 128);
    FillVelocitySlot(2, 9, 128);
    FilterCtrl_cls* chain = mCtrl->GetPFilterCtrl(0);
    chain->AddToList(-1, new PovStreamLine_cls(chain, nullptr));
    chain->AddToList(-1, new PovVelField_cls(chain, nullptr));
    auto* lines = static_cast<PovStreamLine_cls*>(chain->GetPItem(0));
    PovStreamLineData_cls& data = *lines->GetPCData();
    // 1 * 2 * 1 start points give the two lines asserted below.
    data.mCLineNumber.mAValue[0] = 1;
    data.mCLineNumber.mAValue[1] = 2;
    data.mCLineNumber.mAValue[2] = 1;
    data.mCLength.mValue = 30;
    data.mCLineWidth.mValue = 20;
    data.mCLineIntensity.mValue = 0;
    // Lines are built on request from the slots and the settings, so this comes after both are in
    // place. The arrows need no such call here.
    lines->ConstructStreamLine();
    ASSERT_EQ(lines->mLineCount, 2);
    auto* arrows = static_cast<PovVelField_cls*>(chain->GetPItem(1));
    arrows->GetPCData()->mCArrowNumber.mAValue[2] = 1;

    DrawingBlock_cls root;
    root.SetRoot();
    root.mbVisible = true;
    std::vector<DrawingBlock_cls> blocks{root};
    // Starts a new scene: with tags left from an earlier one the declarations would be skipped.
    mCtrl->ClearPovWrittenTagsAll();
    const wxString text = ObjectText(blocks);
    // Declarations and placements meet on the id string and the block path
    // (the root's is empty).
    for (const char* name : {"#declare OBJECT_STREAM_LINES_00=union{", "object { OBJECT_STREAM_LINES_00\n",
                             "#declare OBJECT_VELOCITYFIELD_00=union{", "object { OBJECT_VELOCITYFIELD_00\n",
                             "texture { VELOCITYFIELD_TEX_00 }"})
        EXPECT_NE(text.Find(name), wxNOT_FOUND) << name << "\n" << text;
    // Asked again in the same scene: nothing is declared twice.
    EXPECT_EQ(ObjectText(blocks).Find("#declare"), wxNOT_FOUND);
    // A new scene declares them again.
    mCtrl->ClearPovWrittenTagsAll();
    // The tags are set again from here on, but the render below uses the text of the first call,
    // which holds both declarations and placements.
    EXPECT_NE(ObjectText(blocks).Find("#declare OBJECT_STREAM_LINES_00"), wxNOT_FOUND);

    const std::string scene = mDir.file("velocity.pov");
    WriteFileBytes(scene, "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\nbackground { rgb 0 }\n"
                          "camera { location <0,0,-5.5> look_at <0,0,0> angle 40 }\n"
                          "light_source { <-5,5,-10> rgb 1 }\n" +
                              std::string(text.utf8_str()));
    const PovRenderResult r = RenderPovScene(scene, 64, 48);
    ASSERT_TRUE(r.ok) << r.log << "\n" << text;
    int lit = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgb p = PixelOf(r.image, x, y);
            // The background is black, so a channel sum above 60 of 765 can only come from an
            // object. The count asked for is low because tubes and arrows are thin at 64 by 48.
            lit += p.r + p.g + p.b > 60 ? 1 : 0;
        }
    EXPECT_GT(lit, 5) << "lines and arrows show";
}

// No slot is filled and no line is built, yet both items go through the same two passes. Whatever
// they write for an empty field must still be valid scene text with no undeclared identifier.
TEST_F(VelocitySlotScene, WithoutAFieldTheSceneStillParses)
{
    FilterCtrl_cls* chain = mCtrl->GetPFilterCtrl(0);
    chain->AddToList(-1, new PovStreamLine_cls(chain, nullptr));
    chain->AddToList(-1, new PovVelField_cls(chain, nullptr));
    DrawingBlock_cls root;
    root.SetRoot();
    root.mbVisible = true;
    std::vector<DrawingBlock_cls> blocks{root};
    mCtrl->ClearPovWrittenTagsAll();
    const wxString text = ObjectText(blocks);
    const std::string scene = mDir.file("empty.pov");
    WriteFileBytes(scene, "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n"
                          "camera { location <0,0,-5.5> look_at <0,0,0> }\n" +
                              std::string(text.utf8_str()));
    // Only the renderer's success counts, so the scene has no light and the image is small.
    const PovRenderResult r = RenderPovScene(scene, 32, 24);
    EXPECT_TRUE(r.ok) << r.log << "\n" << text;
}
