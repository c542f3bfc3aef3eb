// The fog and difference-object commands in the running program: each
// addition is one undo step on the active slot, their panels show the rows
// that apply, the colour and advanced dialogs edit the fog, and a project
// with both reads back and writes the same file again.
#include <gtest/gtest.h>

#include <string>

#include <wx/colordlg.h>

#include "app/ProgramFixture.h"
#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsFilterPanels.h"
#include "objects/clsPovDiffObject.h"
#include "objects/clsPovFog.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxColourDialogEX.h"

namespace fogdiff_test {

constexpr int kMenuFog = 6040;
constexpr int kMenuDiffObject = 6054;
constexpr int kMenuUndo = 6026;

class FogDiffCommands : public ProgramTest {
protected:
    FilterCtrl_cls* Chain(FrameMain_cls* frame, int slot)
    {
        return frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot));
    }
    // The chain's item that many places from its end (1: the last).
    static FilterBase_cls* FromEnd(FilterCtrl_cls* chain, int n) { return chain->GetPItem(chain->GetItemCount() - n); }
    // Whether the form item shows; for a row, its first member.
    static bool Shown(FilterGUI_cls* gui, int index)
    {
        MultiNumericalInputsPanel_cls* form = gui->mpCMNumPanel;
        // An entry of type 60 stands for a row, so the control to look at is that of the entry
        // right after it.
        if (form->Item(index).mType == 60)
            ++index;
        // An entry without a control counts as hidden, so a false result does not prove that the
        // control exists.
        return form->Item(index).mpCtrl != nullptr && form->Item(index).mpCtrl->IsShown();
    }
};

} // namespace fogdiff_test

using namespace fogdiff_test;

TEST_F(FogDiffCommands, EachCommandAddsOneItemToTheActiveSlotAsOneUndoStep)
{
    FrameMain_cls* frame = Start();
    // Steps left from the start are dropped, so that GetCurrent() below counts only the commands
    // of this test.
    GCUndoList.Clear();
    frame->mpCDF3SeqCtrl->SetActiveSlot(2);
    FilterCtrl_cls* chain = Chain(frame, 2);
    ASSERT_EQ(chain->GetItemCount(), 0);
    // Slot 0 is compared with its own earlier count, as it need not be empty.
    const int slot0 = Chain(frame, 0)->GetItemCount();

    Menu(frame, kMenuFog);
    ASSERT_EQ(chain->GetItemCount(), 1);
    EXPECT_EQ(chain->GetPItem(0)->GetType(), kFilterFog);
    // The name ends in the slot and a number counted from 0 within its own type: slot 2, first
    // fog. The difference objects below therefore start at 20 too, although the fog stands before
    // them.
    EXPECT_EQ(chain->GetPItem(0)->GetName(), "Fog20");
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
    Menu(frame, kMenuDiffObject);
    Menu(frame, kMenuDiffObject);
    ASSERT_EQ(chain->GetItemCount(), 3);
    EXPECT_EQ(chain->GetPItem(1)->GetName(), "DiffObject20");
    EXPECT_EQ(chain->GetPItem(2)->GetName(), "DiffObject21");
    // The newest difference object is selected, for its guides.
    EXPECT_EQ(chain->GetPSelectedItem(), chain->GetPItem(2));
    EXPECT_EQ(GCUndoList.GetCurrent(), 3u);
    EXPECT_EQ(frame->mpCFilterPanelPain->mpCFilterPanels[2]->mVCItem.size(), 3u);
    EXPECT_EQ(Chain(frame, 0)->GetItemCount(), slot0);

    // Deleting the first difference object frees its name for the next one.
    chain->DeleteFilter(chain->GetPItem(1));
    // The chain now holds Fog20 and DiffObject21. The new object goes to the end, index 2, but
    // takes the lowest free number, 0, not 2.
    Menu(frame, kMenuDiffObject);
    EXPECT_EQ(chain->GetPItem(2)->GetName(), "DiffObject20");
    // Each undo takes one step back: the new object, the deletion, ...
    Menu(frame, kMenuUndo);
    // Five steps were made: three additions, a deletion and an addition. The first undo leaves 2
    // items, the second brings the deleted one back for 3, and the loop below takes away the three
    // additions.
    EXPECT_EQ(chain->GetItemCount(), 2);
    Menu(frame, kMenuUndo);
    EXPECT_EQ(chain->GetItemCount(), 3);
    while (GCUndoList.UndoCurrent()) {
    }
    EXPECT_EQ(chain->GetItemCount(), 0);
    // The panel's list must follow the chain through undo as well, not only when items are added.
    EXPECT_EQ(frame->mpCFilterPanelPain->mpCFilterPanels[2]->mVCItem.size(), 0u);
}

TEST_F(FogDiffCommands, ThePanelsShowTheRowsThatApply)
{
    FrameMain_cls* frame = Start();
    Menu(frame, kMenuFog);
    Menu(frame, kMenuDiffObject);
    FilterCtrl_cls* chain = Chain(frame, 0);
    // Counted from the end, since the slot may already hold items: the fog was added before the
    // difference object, so it is second to last. The cast relies on that order.
    auto* fog = static_cast<PovFog_cls*>(FromEnd(chain, 2));
    auto* fogGui = static_cast<PovFogGUI_cls*>(fog->GetPFilterGUI());
    // A new fog targets the volume: no type, offset or scale height.
    EXPECT_EQ(fogGui->GetTargetLabelStr(), "Volume");
    EXPECT_TRUE(Shown(fogGui, fogGui->mTargetItem));
    EXPECT_TRUE(Shown(fogGui, fogGui->mIdxColorButton));
    EXPECT_TRUE(Shown(fogGui, fogGui->mIdxEmission));
    EXPECT_TRUE(Shown(fogGui, fogGui->mIdxScattering));
    struct Case {
        const char* target;
        unsigned int type;
        bool typeRow, layerRows;
    };
    // The type row depends on the target alone, the layer rows on the target Global and type 1
    // together. The last case keeps type 1, so only the target can be what hides the rows.
    const Case cases[] = {
        {"Global", 1, true, true},
        {"Global", 0, true, false},
        {"Volume", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + std::to_string(c.type));
        // Type and target are set directly, not through the controls, so the rows are laid out
        // again by an explicit call before they are checked.
        fog->mCData.mCGlobalType.mValue = c.type;
        fogGui->SetTargetLabelStr(c.target);
        fogGui->HideAndShowItems();
        EXPECT_EQ(Shown(fogGui, fogGui->mIdxFogType), c.typeRow);
        EXPECT_EQ(Shown(fogGui, fogGui->mIdxOffset), c.layerRows);
        EXPECT_EQ(Shown(fogGui, fogGui->mIdxScaleHeight), c.layerRows);
        EXPECT_FALSE(Shown(fogGui, fogGui->mIdxDistance));
    }
    // The list holds the targets a fog can have.
    fogGui->SetTargetLabelStr("Global");
    // The last case left the target at Volume, so Global is set again first; refreshing the target
    // list must keep that choice.
    fog->UpdateTargetInfo();
    EXPECT_EQ(fog->GetPCData()->mCTargetStr.mStrValue, "Global");

    auto* diff = static_cast<PovDiffObject_cls*>(FromEnd(chain, 1));
    auto* diffGui = static_cast<PovDiffObjectGUI_cls*>(diff->GetPFilterGUI());
    const unsigned int shapes[] = {PovDiffObjectData_cls::kSphere, PovDiffObjectData_cls::kCylinder,
                                   PovDiffObjectData_cls::kBox, PovDiffObjectData_cls::kPlane};
    for (unsigned int shape : shapes) {
        SCOPED_TRACE(shape);
        diff->GetPCData()->mCType.mValue = shape;
        diffGui->HideAndShowItems();
        // Of the four shapes only the cylinder has the extra parameter; the type row must stay for
        // each, or the shape could not be changed back.
        EXPECT_EQ(Shown(diffGui, diffGui->mIdxShapeParam), shape == PovDiffObjectData_cls::kCylinder);
        EXPECT_TRUE(Shown(diffGui, diffGui->mIdxObjectType));
    }
}

TEST_F(FogDiffCommands, TheColourButtonAndTheAdvancedDialogEditTheFog)
{
    FrameMain_cls* frame = Start();
    Menu(frame, kMenuFog);
    FilterCtrl_cls* chain = Chain(frame, 0);
    auto* fog = static_cast<PovFog_cls*>(FromEnd(chain, 1));
    auto* gui = static_cast<PovFogGUI_cls*>(fog->GetPFilterGUI());

    // The colour button, as the column reports its click.
    {
        ModalDialogAnswerer answer([](wxDialog& dialog) {
            auto* colours = dynamic_cast<wxColourDialog*>(&dialog);
            // Any other dialog is cancelled, which leaves the colour as it was and makes the
            // checks below fail.
            if (colours == nullptr)
                return static_cast<int>(wxID_CANCEL);
            colours->GetColourData().SetColour(wxColour(255, 0, 51));
            return static_cast<int>(wxID_OK);
        });
        // This goes through the chain with the button's control, so finding the right item is
        // tested too; the cancelled case below calls CustomA() directly.
        chain->FilterCustom(gui->mpCCustomA, 0);
        EXPECT_EQ(answer.count(), 1);
    }
    // The bytes 0 to 255 become 0 to 1: 255 gives 1, 0 gives 0 and 51 gives 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(fog->mCData.mCColor.mAValue[0], 1.0f);
    EXPECT_FLOAT_EQ(fog->mCData.mCColor.mAValue[1], 0.0f);
    EXPECT_FLOAT_EQ(fog->mCData.mCColor.mAValue[2], 0.2f);
    // A cancelled dialog keeps the colour.
    {
        // Each answerer has a block of its own, because the end of one clears the single dialog
        // handler they share.
        ModalDialogAnswerer answer([](wxDialog& dialog) {
            if (auto* colours = dynamic_cast<wxColourDialog*>(&dialog))
                colours->GetColourData().SetColour(wxColour(0, 0, 0));
            return static_cast<int>(wxID_CANCEL);
        });
        gui->CustomA();
    }
    // The handler put black into the dialog before cancelling, so a red of 0 would mean that the
    // cancelled colour was taken over.
    EXPECT_FLOAT_EQ(fog->mCData.mCColor.mAValue[0], 1.0f);

    // The advanced dialog: connected to the fog while it is open; its
    // colour button edits the scattering colour through a second dialog.
    chain->SelectItem(gui, false);
    bool connected = false;
    bool sawContainerList = false;
    // The scattering colour has a dialog of its own over the slot's column,
    // starting from the colour it edits; the shared one is not touched.
    wxWindow* scatterParent = nullptr;
    wxColour scatterStart;
    // Read before any dialog opens, to compare with the shared dialog's colour at the end.
    const wxColour shared = GpCClrDialog->mpCDialog->GetColourData().GetColour();
    bool sharedDialog = false;
    wxColour buttonAfter;
    {
        // One handler serves both dialogs. The first call gets the advanced dialog and clicks its
        // colour button; that opens the colour dialog, which calls the handler again before the
        // first call has returned.
        ModalDialogAnswerer answer([&](wxDialog& dialog) {
            if (auto* colours = dynamic_cast<wxColourDialog*>(&dialog)) {
                sharedDialog = colours == GpCClrDialog->mpCDialog;
                scatterParent = colours->GetParent();
                scatterStart = colours->GetColourData().GetColour();
                colours->GetColourData().SetColour(wxColour(0, 255, 0));
                return static_cast<int>(wxID_OK);
            }
            // The link and the form exist only while the dialog is open and are null afterwards,
            // so what is seen here is kept in locals and checked later.
            connected = PovFog_cls::mspCConnectedToDLG == fog;
            MultiNumericalInputs_cls* form = fog->mpCAdvanced;
            if (form == nullptr)
                return static_cast<int>(wxID_CANCEL);
            // The form holds a pointer to the fog's own value, so this shows that its first entry
            // edits this fog and not a copy.
            sawContainerList = form->Item(0).mpVariable == &fog->mCData.mCGlobalContainer.mValue;
            wxWindow* button = form->GetPCwxWindow(fog->mIdxScatterColorButton);
            if (button != nullptr) {
                // A made-up click needs the button's id and the button as event object to look
                // like a real one. ProcessWindowEvent() returns only after the handlers have run,
                // so the button's colour can be read straight after it.
                wxCommandEvent click(wxEVT_BUTTON, button->GetId());
                click.SetEventObject(button);
                button->ProcessWindowEvent(click);
                buttonAfter = button->GetBackgroundColour();
            }
            return static_cast<int>(wxID_OK);
        });
        // The call names no item: the fog selected above is the one it works on. The count of 2 is
        // the advanced dialog plus the colour dialog opened from it.
        chain->AdvancedSetting();
        EXPECT_EQ(answer.count(), 2);
    }
    EXPECT_TRUE(connected);
    EXPECT_TRUE(sawContainerList);
    EXPECT_EQ(PovFog_cls::mspCConnectedToDLG, nullptr);
    EXPECT_EQ(fog->mpCAdvanced, nullptr);
    EXPECT_FLOAT_EQ(fog->mCData.mCScatterColor.mAValue[0], 0.0f);
    EXPECT_FLOAT_EQ(fog->mCData.mCScatterColor.mAValue[1], 1.0f);
    EXPECT_FALSE(sharedDialog);
    EXPECT_EQ(scatterParent, wxGetTopLevelParent(chain->GetPFilterPanels()));
    // White is the scattering colour of a new fog; the colour dialog must open with it, not with
    // the red picked for the fog's main colour.
    EXPECT_EQ(scatterStart, wxColour(255, 255, 255));
    EXPECT_EQ(GpCClrDialog->mpCDialog->GetColourData().GetColour(), shared);
    EXPECT_EQ(buttonAfter, wxColour(0, 255, 0));
}

TEST_F(FogDiffCommands, AProjectWithFogsAndDifferenceObjectsReadsBackAndWritesTheSameFile)
{
    FrameMain_cls* frame = Start();
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    Menu(frame, kMenuFog);
    Menu(frame, kMenuFog);
    Menu(frame, kMenuDiffObject);
    FilterCtrl_cls* chain = Chain(frame, 1);
    ASSERT_EQ(chain->GetItemCount(), 3);
    // Only the second fog becomes global. The first keeps its target, so the file must hold both
    // kinds.
    auto* global = static_cast<PovFog_cls*>(chain->GetPItem(1));
    static_cast<PovFogGUI_cls*>(global->GetPFilterGUI())->SetTargetLabelStr("Global");
    global->mCData.mCGlobalType.mValue = 1;
    global->mCData.mCLayerOffset.mValue = 0.35f;
    global->mCData.mCColor.mAValue[0] = 0.5f;
    auto* diff = static_cast<PovDiffObject_cls*>(chain->GetPItem(2));
    diff->GetPCData()->mCType.mValue = PovDiffObjectData_cls::kSphere;
    // Entry 7, the 90, is the one read back after loading.
    const double pose[10] = {0.25, 0.5, -1, 2, 2, 2, 0, 90, 0, 15};
    diff->GetPParamActive()->ExecCommandInitSet(pose);

    const std::string first = mDir.file("fogdiff.qvr");
    // Lives across the restart, so a box shown while saving or loading is recorded instead of
    // waiting for the user, and the count of 0 below covers both.
    MsgBoxRecorder boxes;
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(first), true));
    const std::string written = ReadFileBytes(first);
    // Searching for several lines as one text checks their order and that nothing stands between
    // them, not only that each is there.
    EXPECT_NE(written.find("--Fog\nFilterValid=1\nFogEmission=0.100000\n"), std::string::npos) << written;
    EXPECT_NE(written.find("FogTargetStr=Volume\n"), std::string::npos);
    EXPECT_NE(written.find("FogTargetStr=Global\n"), std::string::npos);
    EXPECT_NE(written.find("--PovDiffObject\nFilterValid=1\nPovDiffObjectType=2\n"), std::string::npos);
    EXPECT_NE(written.find("Parameter_PovDiffObject\n"), std::string::npos);

    Stop();
    // The restart gives a new frame. The pointers to the old chain and its items are no longer
    // valid, so each is fetched again before use.
    frame = Start();
    ASSERT_TRUE(frame->OpenProjectMain(wxString::FromUTF8(first)));
    EXPECT_EQ(boxes.count(), 0u);
    chain = Chain(frame, 1);
    ASSERT_EQ(chain->GetItemCount(), 3);
    global = static_cast<PovFog_cls*>(chain->GetPItem(1));
    EXPECT_EQ(global->GetFogTargetLabel(), "Global");
    // The second fog of slot 1 must get the number it had before saving, which holds only if the
    // items are read back in their order.
    EXPECT_EQ(global->GetName(), "Fog11");
    diff = static_cast<PovDiffObject_cls*>(chain->GetPItem(2));
    EXPECT_EQ(diff->GetName(), "DiffObject10");
    EXPECT_DOUBLE_EQ(diff->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0)[7], 90.0);

    const std::string second = mDir.file("again.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(second), true));
    // The two saves use different paths, so RememberedAs() is given both to even out that
    // difference. All other text must be equal, which also covers the values not checked one by
    // one above.
    EXPECT_EQ(RememberedAs(ReadFileBytes(second), second, first), written);
}
