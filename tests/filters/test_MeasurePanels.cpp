// The panels of the clip box, box copy, level and gamma, fix position and
// centre of mass in a real filter column: what they show, their buttons,
// and that their edits are undo steps.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>

#include "FilterTestSupport.h"
#include "animation/clsParameters.h"
#include "filters/clsBoxCopy.h"
#include "filters/clsCenterOfMass.h"
#include "filters/clsClipping.h"
#include "filters/clsFixPosition.h"
#include "filters/clsLevelAndGamma.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"

using namespace filtertest;

namespace {

// Gives each test a visible filter column linked to chain 1, so that filters added through the
// menu path get real panels whose controls can be driven.
class MeasurePanels : public SlotsTest {
protected:
    void SetUp() override
    {
        SlotsTest::SetUp();
        mpFrame = new wxFrame(nullptr, wxID_ANY, wxT("column"), wxDefaultPosition, wxSize(400, 700));
        mpColumn = new FilterPanels_cls(mpFrame, nullptr);
        Chain(1)->SetFilterPanelsLinkMutual(mpColumn);
        mpFrame->Show();
    }
    void TearDown() override
    {
        // The base class is torn down first, while the column linked to its chain still exists;
        // the windows are closed after that.
        SlotsTest::TearDown();
        CloseAllTopLevelWindows();
    }
    template <class T>
    T* Add(int type)
    {
        // The new filter is expected at the end of the chain, which is why the last item is taken.
        // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
        MenuAdd(Chain(1), type);
        auto* item = dynamic_cast<T*>(Chain(1)->GetPItem(Chain(1)->GetItemCount() - 1));
        EXPECT_NE(item, nullptr);
        EXPECT_NE(item->GetPForm(), nullptr);
        return item;
    }
    // A click on a panel's custom button; the form passes it on to the
    // column, which answers it once the events are pumped.
    static void Click(wxWindow* button)
    {
        // A failed ASSERT returns from Click only; the calling test goes on.
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(WaitForQueuedEvents());
    }

    wxFrame* mpFrame = nullptr;
    FilterPanels_cls* mpColumn = nullptr;
};

} // namespace

TEST_F(MeasurePanels, ClipBoxPanelChoosesItsTargetAsOneUndoStep)
{
    auto* clip = Add<FilterClipping_cls>(kFilterClipBox);
    auto* gui = static_cast<FilterClippingGUI_cls*>(clip->GetPFilterGUI());
    EXPECT_EQ(clip->GetClipTargetLabel(), wxT("Volume"));
    EXPECT_FALSE(clip->mbHasMaterial);
    auto* combo = dynamic_cast<AtoiComboCtrl_cls*>(clip->GetPForm()->GetPCwxWindow(gui->mTargetItem));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(0), wxT("All"));

    const size_t before = GCUndoList.GetSize();
    combo->SetValueInt(0);
    // The combo was set from code, so the test itself calls AssignBase to carry the value to the
    // filter. That one call must add exactly one undo entry.
    clip->GetPForm()->AssignBase(gui->mTargetItem);
    EXPECT_EQ(clip->GetClipTargetLabel(), wxT("All"));
    EXPECT_EQ(GCUndoList.GetSize(), before + 1);
    // The label already reads All, but the stored target string is checked only after this
    // refresh.
    clip->UpdateTargetInfo();
    EXPECT_EQ(clip->GetPCData()->mCTargetStr.mStrValue, wxT("All"));
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(clip->GetClipTargetLabel(), wxT("Volume"));

    // The follow switch is shared and edited in the advanced dialog.
    ModalDialogAnswerer answer([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxT("Advanced Setting"));
        return wxID_CANCEL;
    });
    // AdvancedSetting takes no filter, so the clip box has to be selected first. The answerer must
    // already exist by then, because a modal dialog would otherwise wait for a user.
    Chain(1)->SelectFilter(clip->GetTag(), true, true);
    Chain(1)->AdvancedSetting();
    // The title check sits inside the callback and would pass unnoticed if no dialog opened; the
    // count rules that out.
    EXPECT_EQ(answer.count(), 1);
}

TEST_F(MeasurePanels, BoxCopyCheckBoxesAreUndoStepsAndCopyNumberOpensItsDialog)
{
    auto* copy = Add<BoxCopy_cls>(kFilterBoxCopy);
    auto* gui = static_cast<BoxCopyGUI_cls*>(copy->GetPFilterGUI());
    ASSERT_NE(gui->mpCCopyDialog, nullptr);
    EXPECT_EQ(gui->mpCCopyDialog->GetTitle(), wxT("Copy Setting"));

    // The first "X" of the "Copying" row.
    MultiNumericalInputsPanel_cls* form = copy->GetPForm();
    int copyX = -1;
    // The row is found by the address of the variable it edits, so the test does not depend on the
    // panel's layout. GetLastVCIndex is an index and not a count, hence the <=. If nothing
    // matches, copyX stays -1 and the next assertion stops the test.
    for (int i = 0; i <= form->GetLastVCIndex(); ++i)
        if (form->Item(i).mpVariable == &copy->mCData.mCCopy.mAValue[0])
            copyX = i;
    ASSERT_GE(copyX, 0);
    auto* box = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(copyX));
    ASSERT_NE(box, nullptr);
    const size_t before = GCUndoList.GetSize();
    box->SetValue(true);
    // SetValue changes the box without sending an event, so the tick is sent by hand, with 1 as
    // the checked state and the box as its source.
    wxCommandEvent tick(wxEVT_CHECKBOX, box->GetId());
    tick.SetInt(1);
    tick.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(tick);
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_TRUE(copy->mCData.mCCopy.mAValue[0]);
    EXPECT_EQ(GCUndoList.GetSize(), before + 1);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_FALSE(copy->mCData.mCCopy.mAValue[0]);

    ModalDialogAnswerer answer([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxT("Copy Setting"));
        return wxID_OK;
    });
    Click(gui->mpCCustomA);
    EXPECT_EQ(answer.count(), 1);
    // Nothing follows the name in the status text: the X tick was undone and the dialog was
    // accepted without edits.
    EXPECT_EQ(copy->GetFilterStatusStr(), wxT("BoxCopy::"));
}

TEST_F(MeasurePanels, LevelFixPositionAndCentrePanels)
{
    auto* level = Add<LevelAndGamma_cls>(kFilterLevelAndGamma);
    EXPECT_EQ(level->GetFilterStatusStr(), wxT("LevelAndGamma::1:0:1:0:1:1:0::"));
    ModalDialogAnswerer answer([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), wxT("Advanced Setting"));
        return wxID_CANCEL;
    });
    Chain(1)->SelectFilter(level->GetTag(), true, true);
    Chain(1)->AdvancedSetting();
    EXPECT_EQ(answer.count(), 1);

    auto* fix = Add<FilterFixPosition_cls>(kFilterFixPosition);
    EXPECT_EQ(fix->GetFilterStatusStr(), wxT("FixPosition::1"));
    Parameters_cls* param = fix->GetPParamActive();
    // The flag must start off, or finding it on after the click would prove nothing.
    ASSERT_FALSE(param->mCTimeDepend.mValue);
    // No drift has been calculated or set here, yet Copy Result still makes the parameter time
    // dependent.
    Click(fix->GetPFilterGUI()->mpCCustomA);
    // Copy Result is one undoable step on the parameter.
    EXPECT_TRUE(param->mCTimeDepend.mValue);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_FALSE(param->mCTimeDepend.mValue);

    auto* centre = Add<FilterCenterOfMass_cls>(kFilterCenterOfMass);
    // Before the button is used the text shows minus signs and None. After the click the zeros
    // have no sign and an amount with a percentage replaces None, which tells a finished
    // calculation from the initial state even though the coordinates are zero in both.
    EXPECT_EQ(centre->GetResultText(), wxT("<-0.00000, -0.00000, -0.00000>\nNone"));
    Click(centre->GetPFilterGUI()->mpCCustomA);
    EXPECT_EQ(centre->GetResultText(), wxT("<0.00000, 0.00000, 0.00000>\n0.00 (0.000%)"));
}
