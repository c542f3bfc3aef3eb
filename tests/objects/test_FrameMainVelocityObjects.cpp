// The stream-line and velocity-arrow commands in the running program: each
// adds one object to the active slot as one undo step, and a project with
// both reads back and writes the same file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>

#include "app/ProgramFixture.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsFilterPanels.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "objects/clsPovStreamLine.h"
#include "objects/clsPovVelField.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

// Adds to the program fixture what the velocity-object tests share: a readout of a slot's chain as
// plain type numbers, and a quick way to put both objects into slot 1. The tests drive the program
// through its menu ids, panel buttons and dialogs, then check the object data, the undo position
// and the saved text.
class VelocityObjectCommands : public ProgramTest {
protected:
    std::vector<int> SlotTypes(FrameMain_cls* frame, int slot)
    {
        // The types come out in chain order, so a comparison with a vector literal checks content
        // and order together. The slot must exist, since the chain pointer is used without a test.
        std::vector<int> types;
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned>(slot))->GetList())
            types.push_back(item->mType);
        return types;
    }
    // A stream line and velocity arrows added to slot 1 by their commands;
    // the slot's chain.
    FilterCtrl_cls* BothObjectsInSlotOne(FrameMain_cls* frame)
    {
        // The slot has to be active before the commands run, because they take no slot argument
        // and add to whichever one is active.
        frame->mpCDF3SeqCtrl->SetActiveSlot(1);
        // Order matters to the callers: 6066 puts the stream line at index 0 and 6067 puts the
        // arrows at index 1, and the callers cast the items by those positions.
        Menu(frame, 6066);
        Menu(frame, 6067);
        return frame->mpCDF3SeqCtrl->GetPFilterCtrl(1);
    }
};

} // namespace

TEST_F(VelocityObjectCommands, EachCommandAddsOneObjectToTheActiveSlotAsOneUndoStep)
{
    FrameMain_cls* frame = Start();
    // Drops whatever startup recorded, so the undo positions below can be checked as plain 1 and
    // 2.
    GCUndoList.Clear();
    // Slot 2 rather than slot 0, so that a command which ignored the active slot would be caught
    // by the checks on both slots.
    frame->mpCDF3SeqCtrl->SetActiveSlot(2);
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(6066));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(6067));
    Menu(frame, 6066);
    EXPECT_EQ(SlotTypes(frame, 2), std::vector<int>{kFilterStreamLine});
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
    Menu(frame, 6067);
    EXPECT_EQ(SlotTypes(frame, 2), (std::vector<int>{kFilterStreamLine, kFilterVelocityField}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 2u);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(2);
    // Both tags end in 20 although the items sit at positions 0 and 1, so the suffix does not
    // count the place in the chain.
    EXPECT_EQ(chain->GetPItem(0)->GetTag(), "Streamline20");
    EXPECT_EQ(chain->GetPItem(1)->GetTag(), "VelocityField20");
    // Both panels stand in the slot's column.
    EXPECT_EQ(frame->mpCFilterPanelPain->mpCFilterPanels[2]->mVCItem.size(), 2u);
    // Slot 0 may hold objects of other kinds, so it is checked for these two types instead of
    // being expected empty.
    for (int type : SlotTypes(frame, 0))
        EXPECT_TRUE(type != kFilterStreamLine && type != kFilterVelocityField);
    // Undo takes them away newest first; redo brings the arrows back.
    Menu(frame, 6026);
    EXPECT_EQ(SlotTypes(frame, 2), std::vector<int>{kFilterStreamLine});
    Menu(frame, 6026);
    EXPECT_TRUE(SlotTypes(frame, 2).empty());
    // Two undos emptied the slot, so it takes two redos to have both objects back, and they must
    // return in their first order.
    Menu(frame, 6027);
    Menu(frame, 6027);
    EXPECT_EQ(SlotTypes(frame, 2), (std::vector<int>{kFilterStreamLine, kFilterVelocityField}));
}

TEST_F(VelocityObjectCommands, AProjectWithBothObjectsReadsBackAndWritesTheSameFile)
{
    FrameMain_cls* frame = Start();
    FilterCtrl_cls* chain = BothObjectsInSlotOne(frame);
    ASSERT_EQ(chain->GetItemCount(), 2);
    // The casts rest on the order in which the helper adds the objects. The count check above
    // guards the indexes, not the types.
    auto* lines = static_cast<PovStreamLine_cls*>(chain->GetPItem(0));
    // The values go straight into the data, with no dialog involved. Those checked later must
    // differ from a new object's, or a load that merely left the defaults would pass; the x
    // component, for one, starts at 0 and becomes 3 here.
    lines->GetPCData()->mCLineNumber.mAValue[0] = 7;
    lines->GetPCData()->mCShowPoints.mValue = true;
    lines->GetPCData()->mCCompX.mValue = 3;
    // The third number is the one read back after loading: index 2 of the value interpolated at
    // 0.0, 0.0 must again be 2.
    const double keys[3] = {0.5, 0.25, 2};
    lines->GetPParamActive()->ExecCommandInitSet(keys);
    auto* arrows = static_cast<PovVelField_cls*>(chain->GetPItem(1));
    arrows->GetPCData()->mCArrowLength.mValue = 1.5f;
    arrows->GetPCData()->mCValid.mValue = false;

    const std::string first = mDir.file("velocity.qvr");
    // Lives across the restart, so the zero count checked after loading covers the save as well as
    // the load.
    MsgBoxRecorder boxes;
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(first), true));
    const std::string written = ReadFileBytes(first);
    // One search string spans three lines, so it also fixes their order: the section name, then
    // the valid flag, then CompX with the 3 set above.
    EXPECT_NE(written.find("--PovStreamLine\nFilterValid=1\nPovStreamLineCompX=3\n"), std::string::npos);
    EXPECT_NE(written.find("--PovVelocityField\nFilterValid=0\n"), std::string::npos);
    // The frame, chain and object pointers belong to the run that ends here. Each one used
    // afterwards is fetched again from the new frame.
    Stop();
    frame = Start();
    ASSERT_TRUE(frame->OpenProjectMain(wxString::FromUTF8(first)));
    EXPECT_EQ(boxes.count(), 0u);
    chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(1);
    ASSERT_EQ(chain->GetItemCount(), 2);
    lines = static_cast<PovStreamLine_cls*>(chain->GetPItem(0));
    EXPECT_EQ(lines->GetPCData()->mCLineNumber.mAValue[0], 7);
    EXPECT_DOUBLE_EQ(lines->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0)[2], 2.0);
    EXPECT_FALSE(static_cast<PovVelField_cls*>(chain->GetPItem(1))->IsValid());

    // The second save follows directly on the load, so a value lost or altered in reading shows up
    // as a difference between the two files.
    const std::string second = mDir.file("again.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(second), true));
    std::string again = ReadFileBytes(second);
    // The project text records its own path, which is the one expected difference. That line is
    // rewritten to name velocity.qvr instead of again.qvr before the whole texts are compared.
    const std::string path = "MainLastOpenedFileQVR=" + second + "\n";
    const size_t at = again.find(path);
    // Has to stop the test on failure, because replacing at npos would throw.
    ASSERT_NE(at, std::string::npos);
    again.replace(at, path.size(), "MainLastOpenedFileQVR=" + first + "\n");
    EXPECT_EQ(again, written);
}

TEST_F(VelocityObjectCommands, ThePanelsShowPointRowsOnlyWithPointsAndOpenTheirDialogs)
{
    FrameMain_cls* frame = Start();
    frame->mpCDF3SeqCtrl->SetActiveSlot(3);
    Menu(frame, 6066);
    Menu(frame, 6067);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(3);
    auto* lines = static_cast<PovStreamLine_cls*>(chain->GetPItem(0));
    auto* gui = static_cast<PovStreamLineGUI_cls*>(lines->GetPFilterGUI());
    MultiNumericalInputsPanel_cls* form = lines->GetPForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->mbOpen);
    ASSERT_NE(gui->mpCCustomA, nullptr);
    ASSERT_NE(gui->mpCCustomB, nullptr);
    ASSERT_NE(gui->mpCCustomC, nullptr);
    // The row numbers kept by the panel lie one below the form's item indexes, so row 4 would be
    // item 5. IsShown reads the control's own flag, whatever the state of its parent windows.
    auto shown = [form](int row) { return form->Item(row + 1).mpCtrl->IsShown(); };
    EXPECT_FALSE(shown(gui->mRowPointDens));
    EXPECT_FALSE(shown(gui->mRowPointColor));
    // Writing the variable sends no checkbox event, so the rows have to be refreshed by an
    // explicit call. The test after this one goes through the checkbox itself.
    lines->GetPCData()->mCShowPoints.mValue = true;
    gui->HideAndShowItems();
    EXPECT_TRUE(shown(gui->mRowPointDens));
    EXPECT_TRUE(shown(gui->mRowPointColor));

    // "Color" then "Cancel" keeps the point colour.
    {
        // The answerer must exist before the dialog opens, as a modal dialog would otherwise wait
        // for a user. The block ends its life before the next one is made.
        ModalDialogAnswerer cancel([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        gui->CustomB();
        EXPECT_EQ(cancel.count(), 1);
    }
    EXPECT_FLOAT_EQ(lines->GetPCData()->mCPointColor.mAValue[1], 0.5f);
    // "Set VxVyVz" opens the slot dialog, made once and then reused.
    wxString title;
    {
        ModalDialogAnswerer ok([&title](wxDialog& dialog) {
            title = dialog.GetTitle();
            return static_cast<int>(wxID_OK);
        });
        gui->CustomC();
        // Read after the first call, which is the one that creates the dialog. The second call
        // must leave the same pointer, and the count of 2 shows that the dialog really opened both
        // times.
        MultiNumericalInputs_cls* made = gui->mpCDlgVxVyVz;
        gui->CustomC();
        EXPECT_EQ(gui->mpCDlgVxVyVz, made);
        EXPECT_EQ(ok.count(), 2);
    }
    EXPECT_EQ(title, "VxVyVz Setting");
    // The advanced dialogs of both kinds.
    for (int index : {0, 1}) {
        // AdvancedSetting takes no item, so the panel must be selected first to decide whose
        // dialog opens.
        chain->GetPItem(index)->SelectPanel(true, true, true);
        ModalDialogAnswerer answer([&title](wxDialog& dialog) {
            title = dialog.GetTitle();
            return static_cast<int>(wxID_CANCEL);
        });
        chain->AdvancedSetting();
        // The title alone proves little on the second round, since it still holds the same text
        // from the first; the count shows that this object's dialog opened too.
        EXPECT_EQ(answer.count(), 1) << index;
        EXPECT_EQ(title, "Advanced Setting");
    }
}

// The stream-line panel as the user works it: ticking "Show Points" shows
// the point rows at once and unticking hides them; "Color" takes the colour
// chosen in its dialog, and Cancel there keeps it.
TEST_F(VelocityObjectCommands, ThePointBoxAndTheColourButtonWorkInTheWindow)
{
    FrameMain_cls* frame = Start();
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    Menu(frame, 6066);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(1);
    ASSERT_EQ(chain->GetItemCount(), 1);
    auto* lines = static_cast<PovStreamLine_cls*>(chain->GetPItem(0));
    auto* gui = static_cast<PovStreamLineGUI_cls*>(lines->GetPFilterGUI());
    MultiNumericalInputsPanel_cls* form = lines->GetPForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->mbOpen);
    PovStreamLineData_cls& data = *lines->GetPCData();
    // The checkbox is found by the address of the variable it is bound to, so the search does not
    // depend on where its row stands in the form. GetLastVCIndex is an index, not a count, hence
    // the inclusive loop.
    int showPoints = -1;
    for (int i = 0; i <= form->GetLastVCIndex(); ++i)
        if (form->Item(i).mpVariable == &data.mCShowPoints.mValue)
            showPoints = i;
    auto* box = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(showPoints));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel(), "Show Points");
    // SetValue on a wxCheckBox sends no event, so the click is completed by hand: the event
    // carries the new state, the id and the sender, and the box's own handler chain processes it.
    auto tick = [box](bool on) {
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(on ? 1 : 0);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    };
    EXPECT_FALSE(Shown(form, gui->mRowPointColor));
    EXPECT_FALSE(Shown(form, gui->mRowPointDens));
    tick(true);
    // Lets queued events run before the rows are read, in case the form puts off part of its
    // update.
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(data.mCShowPoints.mValue);
    EXPECT_TRUE(Shown(form, gui->mRowPointColor));
    EXPECT_TRUE(Shown(form, gui->mRowPointDens));

    wxWindow* colour = gui->mpCCustomB;
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->GetLabel(), "Color");
    // The button shows the point colour, 1 0.5 0.5 at first.
    EXPECT_EQ(colour->GetBackgroundColour(), wxColour(255, 127, 127));
    wxColour preset;
    // Builds a dialog handler for one colour and one return code. Both are captured by value
    // because the handler outlives this call; the preset goes by reference so that the test can
    // read it afterwards.
    auto answer = [&preset](const wxColour& chosen, int id) {
        return [chosen, id, &preset](wxDialog& dialog) {
            auto* colours = dynamic_cast<wxColourDialog*>(&dialog);
            EXPECT_NE(colours, nullptr);
            if (colours == nullptr)
                return static_cast<int>(wxID_CANCEL);
            // The dialog's starting colour has to be read before the next line overwrites it. Both
            // returns of this lambda must be int, or its return type could not be deduced.
            preset = colours->GetColourData().GetColour();
            colours->GetColourData().SetColour(chosen);
            return id;
        };
    };
    // The button pressed, and its dialog answered with the colour and code.
    auto choose = [&](const wxColour& chosen, int id) {
        ModalDialogAnswerer user(answer(chosen, id));
        Press(colour, colour->GetId());
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(user.count(), 1);
    };
    choose(wxColour(0, 255, 51), wxID_OK);
    // The dialog starts from the colour on the button: 0.5 x 255 is 127.5, which is cut to 127.
    EXPECT_EQ(preset, wxColour(255, 127, 127));
    EXPECT_FLOAT_EQ(data.mCPointColor.mAValue[0], 0.0f);
    EXPECT_FLOAT_EQ(data.mCPointColor.mAValue[1], 1.0f);
    // The way back divides by 255: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(data.mCPointColor.mAValue[2], 0.2f);
    EXPECT_EQ(colour->GetBackgroundColour(), wxColour(0, 255, 51));
    // Cancel keeps the colour. Channels past 1, as a project may hold them,
    // start the dialog held at 255, not wrapped round.
    data.mCPointColor.mAValue[0] = 1.5f;
    data.mCPointColor.mAValue[2] = 2.0f;
    // The handler puts red into the dialog's data even for Cancel, so the unchanged values below
    // show that the return code decides, not the data.
    choose(wxColour(255, 0, 0), wxID_CANCEL);
    // The channels 1.5, 1 and 2 are all held at 255. Wrapped into a byte, 1.5 x 255 = 382 would
    // have become 126.
    EXPECT_EQ(preset, wxColour(255, 255, 255));
    // The limit applies to the dialog's preset alone; the stored 1.5 stays as it was.
    EXPECT_FLOAT_EQ(data.mCPointColor.mAValue[0], 1.5f);
    EXPECT_FLOAT_EQ(data.mCPointColor.mAValue[1], 1.0f);

    tick(false);
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_FALSE(data.mCShowPoints.mValue);
    EXPECT_FALSE(Shown(form, gui->mRowPointColor));
    EXPECT_FALSE(Shown(form, gui->mRowPointDens));
}

// "Set VxVyVz" of both objects opens "VxVyVz Setting" with "Cancel" and
// "OK": a slot chosen in its lists holds after OK, and Cancel takes the
// choice back.
TEST_F(VelocityObjectCommands, TheSlotDialogKeepsAChoiceOnOkAndTakesItBackOnCancel)
{
    FrameMain_cls* frame = Start();
    // Picks the slot through the filter pane this time, and the commands below must follow that
    // choice too.
    frame->mpCFilterPanelPain->SelectSlot(3);
    Menu(frame, 6066);
    Menu(frame, 6067);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(3);
    ASSERT_EQ(chain->GetItemCount(), 2);
    auto* lines = static_cast<PovStreamLine_cls*>(chain->GetPItem(0));
    auto* arrows = static_cast<PovVelField_cls*>(chain->GetPItem(1));
    // Both data classes share the base that holds the three component slots, so one loop can test
    // both objects. The buttons differ: the third custom button for the stream lines, the first
    // for the arrows.
    struct Object {
        const char* name;
        PovVelocityDataCommon_cls* slots;
        wxWindow* button;
    };
    const Object objects[] = {
        {"stream lines", lines->GetPCData(), static_cast<PovStreamLineGUI_cls*>(lines->GetPFilterGUI())->mpCCustomC},
        {"velocity arrows", arrows->GetPCData(), static_cast<PovVelFieldGUI_cls*>(arrows->GetPFilterGUI())->mpCCustomA},
    };
    for (const Object& object : objects) {
        SCOPED_TRACE(object.name);
        ASSERT_NE(object.button, nullptr);
        EXPECT_EQ(object.button->GetLabel(), "Set VxVyVz");
        // The user picks DataSlot3 for x and DataSlot0 for z, then leaves
        // by the button.
        auto use = [&](int leave) {
            std::vector<wxString> buttons;
            uint32_t chosen[2] = {0, 0};
            ModalDialogAnswerer user([&](wxDialog& dialog) {
                auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
                EXPECT_NE(form, nullptr);
                if (form == nullptr)
                    return static_cast<int>(wxID_CANCEL);
                EXPECT_EQ(dialog.GetTitle(), "VxVyVz Setting");
                // The labels are gathered in child order, so the later comparison checks which
                // buttons exist and also that Cancel comes before OK.
                for (wxWindow* child : dialog.GetChildren())
                    if (dynamic_cast<wxButton*>(child) != nullptr)
                        buttons.push_back(child->GetLabel());
                // Items 0 and 2 of the form are the x and z lists. Item 1 is left alone, so y must
                // keep its slot 1 throughout.
                Choose(form, 0, 3);
                Choose(form, 2, 0);
                // Read while the dialog is still open: the lists write straight into the object's
                // data, which is why Cancel has something to take back.
                chosen[0] = object.slots->mCCompX.mValue;
                chosen[1] = object.slots->mCCompZ.mValue;
                wxWindow* button = dialog.FindWindow(leave);
                EXPECT_NE(button, nullptr);
                if (button != nullptr)
                    Press(button, leave);
                // Returns the code that the pressed button left in the dialog, not the id asked
                // for, so the button's own handling decides the outcome.
                return dialog.GetReturnCode();
            });
            Press(object.button, object.button->GetId());
            EXPECT_TRUE(WaitFor([&] { return user.count() == 1; }, 5000));
            EXPECT_TRUE(QueuedEventsHandled());
            // The lists take the choice at once.
            EXPECT_EQ(chosen[0], 3u);
            EXPECT_EQ(chosen[1], 0u);
            return buttons;
        };
        // Cancel goes first, while the slots are still 0, 1, 2, and must restore exactly those.
        // The OK pass then starts from the same state and ends at 3, 1, 0.
        EXPECT_EQ(use(wxID_CANCEL), (std::vector<wxString>{"Cancel", "OK"}));
        EXPECT_EQ(object.slots->mCCompX.mValue, 0u);
        EXPECT_EQ(object.slots->mCCompY.mValue, 1u);
        EXPECT_EQ(object.slots->mCCompZ.mValue, 2u);
        use(wxID_OK);
        EXPECT_EQ(object.slots->mCCompX.mValue, 3u);
        EXPECT_EQ(object.slots->mCCompY.mValue, 1u);
        EXPECT_EQ(object.slots->mCCompZ.mValue, 0u);
    }
}

// "Construct Streamlines" with the largest seed grid the advanced dialog
// offers: more points than a construction holds, which a box tells the user
// (the lines shown stay those of the last construction, as the box says);
// a grid that fits builds at once after it.
TEST_F(VelocityObjectCommands, ConstructWithTheDialogsLargestSeedGridBuildsOrSaysWhy)
{
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball0000.df3", 16)), true);
    // The volume loads in the background of the test, so wait until the slot control reports the
    // update before adding the object.
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    Menu(frame, 6066);
    ASSERT_TRUE(QueuedEventsHandled());
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    PovStreamLine_cls* line = nullptr;
    // Searched by type, since the chain may hold more than the new object.
    for (FilterBase_cls* item : chain->GetList())
        if (item->GetType() == kFilterStreamLine)
            line = static_cast<PovStreamLine_cls*>(item);
    ASSERT_NE(line, nullptr);
    PovStreamLineData_cls& data = *line->GetPCData();
    // The ball's slot gives all three components: one grid, one size.
    data.mCCompX.mValue = data.mCCompY.mValue = data.mCCompZ.mValue = 0;
    // Sets the same seed count on all three axes and presses the build button, so n seeds ask for
    // n x n x n lines. The ASSERT inside leaves just this lambda, not the whole test.
    auto construct = [&](int seeds, int length) {
        data.mCLength.mValue = length;
        for (int a = 0; a < 3; ++a)
            data.mCLineNumber.mAValue[a] = seeds;
        wxWindow* build = static_cast<PovStreamLineGUI_cls*>(line->GetPFilterGUI())->mpCCustomA;
        ASSERT_NE(build, nullptr);
        Press(build, build->GetId());
        EXPECT_TRUE(QueuedEventsHandled());
    };
    MsgBoxRecorder boxes;
    construct(2, 20);
    // 2 x 2 x 2 seeds give 8 lines. This is the construction that must survive the refused one.
    ASSERT_EQ(line->mLineCount, 8);
    EXPECT_EQ(boxes.count(), 0u);
    // 80 x 80 x 80 is 512,000 lines, and at length 200 that asks for 102,400,000 points.
    construct(80, 200);
    ASSERT_EQ(boxes.count(), 1u) << "nothing built and nothing said";
    const wxString said = boxes.last().message;
    EXPECT_NE(said.Find(wxT("80 x 80 x 80")), wxNOT_FOUND) << said;
    EXPECT_NE(said.Find(wxT("\"Stream Number\"")), wxNOT_FOUND) << said;
    EXPECT_NE(said.Find(wxT("last construction")), wxNOT_FOUND) << said;
    // The data now asks for 80 and 200, while the object still reports the 8 lines of length 20 it
    // last built.
    EXPECT_EQ(line->mLineCount, 8);
    EXPECT_EQ(line->mStreamLength, 20);
    // 4 x 4 x 4 gives 64 lines. The box count stays at 1, so the refusal leaves nothing behind
    // that blocks or reports again.
    construct(4, 30);
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(line->mLineCount, 64);
    EXPECT_EQ(line->mStreamLength, 30);
}

// Each dialog of the two objects kept with OK is one undo step of its own:
// Undo takes back the dialog's change and leaves the object, Redo puts the
// change back. A dialog left with Cancel records nothing.
TEST_F(VelocityObjectCommands, EachDialogKeptWithOkIsOneUndoStepOfItsOwn)
{
    FrameMain_cls* frame = Start();
    FilterCtrl_cls* chain = BothObjectsInSlotOne(frame);
    ASSERT_EQ(chain->GetItemCount(), 2);
    // The objects are looked up anew at each call, so a value read after Undo or Redo comes from
    // the item then in the chain.
    auto lines = [chain] { return static_cast<PovStreamLine_cls*>(chain->GetPItem(0)); };
    auto arrows = [chain] { return static_cast<PovVelField_cls*>(chain->GetPItem(1)); };
    // The user types into the form item bound to the variable, then leaves
    // by the button.
    auto typeInto = [](const void* variable, const wxString& text, int leave) {
        return [variable, text, leave](wxDialog& dialog) {
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            EXPECT_NE(form, nullptr);
            if (form == nullptr)
                return static_cast<int>(wxID_CANCEL);
            bool found = false;
            for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
                if (form->Item(i).mpVariable != variable)
                    continue;
                // Only a spin control or a text field can be typed into. Another kind of control
                // bound to the same variable is passed over, and found stays false if nothing else
                // matches.
                if (auto* spin = dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(i)))
                    spin->SetValue(text);
                else if (auto* field = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(i)))
                    field->ChangeValue(text);
                else
                    continue;
                found = true;
            }
            EXPECT_TRUE(found);
            Press(dialog.FindWindow(leave), leave);
            return leave;
        };
    };
    auto chooseSlot = [](int leave) {
        return [leave](wxDialog& dialog) {
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
            EXPECT_NE(form, nullptr);
            if (form == nullptr)
                return static_cast<int>(wxID_CANCEL);
            Choose(form, 0, 3);
            Press(dialog.FindWindow(leave), leave);
            return leave;
        };
    };
    // No button is pressed here; the returned code alone stands for the user's answer. The colour
    // is set for Cancel too, so a caller that ignored the code would be noticed.
    auto green = [](int leave) {
        return [leave](wxDialog& dialog) {
            auto* colours = dynamic_cast<wxColourDialog*>(&dialog);
            EXPECT_NE(colours, nullptr);
            if (colours != nullptr)
                colours->GetColourData().SetColour(wxColour(0, 255, 0));
            return leave;
        };
    };
    auto pressButton = [](wxWindow* button) {
        return [button] { Press(button, button->GetId()); };
    };
    // One dialog to try: how the user answers it for a given button, how it is opened, and the
    // value it edits. Values are float vectors so that a single number and a three-channel colour
    // compare alike.
    struct Case {
        const char* name;
        std::function<ModalSeam_cls::DialogHandler(int leave)> user;
        std::function<void()> open;
        std::function<std::vector<float>()> value;
    };
    auto* lineGui = static_cast<PovStreamLineGUI_cls*>(lines()->GetPFilterGUI());
    auto* arrowGui = static_cast<PovVelFieldGUI_cls*>(arrows()->GetPFilterGUI());
    // The entries capture locals by reference and hold the button pointers, so the table is usable
    // only inside this test. The typed and chosen values (77, 5, slot 3, green) must differ from
    // the starting ones.
    const Case cases[] = {
        {"stream lines, Advanced Setting",
         [&](int leave) { return typeInto(&lines()->GetPCData()->mCLength.mValue, "77", leave); },
         [&] {
             // The advanced dialog belongs to the selected item, so the selection must be set
             // before each opening.
             chain->SelectItem(lineGui, false);
             chain->AdvancedSetting();
         },
         [&] { return std::vector<float>{static_cast<float>(lines()->GetPCData()->mCLength.mValue)}; }},
        {"stream lines, VxVyVz Setting", chooseSlot, pressButton(lineGui->mpCCustomC),
         [&] { return std::vector<float>{static_cast<float>(lines()->GetPCData()->mCCompX.mValue)}; }},
        {"stream lines, Color", green, pressButton(lineGui->mpCCustomB),
         [&] {
             const float* c = lines()->GetPCData()->mCPointColor.mAValue;
             return std::vector<float>{c[0], c[1], c[2]};
         }},
        {"velocity arrows, Advanced Setting",
         [&](int leave) { return typeInto(&arrows()->GetPCData()->mCArrowNumber.mAValue[0], "5", leave); },
         [&] {
             chain->SelectItem(arrowGui, false);
             chain->AdvancedSetting();
         },
         [&] { return std::vector<float>{static_cast<float>(arrows()->GetPCData()->mCArrowNumber.mAValue[0])}; }},
        {"velocity arrows, VxVyVz Setting", chooseSlot, pressButton(arrowGui->mpCCustomA),
         [&] { return std::vector<float>{static_cast<float>(arrows()->GetPCData()->mCCompX.mValue)}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> before = c.value();
        // Counted relative to the present position, because every earlier case leaves its own step
        // in the list.
        const size_t steps = GCUndoList.GetCurrent();
        {
            // The Cancel pass comes first so that the value taken above still serves as the
            // starting point of the OK pass.
            ModalDialogAnswerer user(c.user(wxID_CANCEL));
            c.open();
            EXPECT_TRUE(WaitFor([&] { return user.count() == 1; }, 5000));
            EXPECT_TRUE(QueuedEventsHandled());
        }
        EXPECT_EQ(c.value(), before);
        EXPECT_EQ(GCUndoList.GetCurrent(), steps);
        {
            ModalDialogAnswerer user(c.user(wxID_OK));
            c.open();
            EXPECT_TRUE(WaitFor([&] { return user.count() == 1; }, 5000));
            EXPECT_TRUE(QueuedEventsHandled());
        }
        const std::vector<float> after = c.value();
        // Stops here if nothing changed, since the Undo and Redo comparisons would then pass
        // without showing anything.
        ASSERT_NE(after, before);
        EXPECT_EQ(GCUndoList.GetCurrent(), steps + 1);
        Menu(frame, 6026);
        EXPECT_TRUE(QueuedEventsHandled());
        // If the dialog had recorded no step, this Undo would have removed the arrows instead,
        // leaving one item.
        ASSERT_EQ(chain->GetItemCount(), 2);
        EXPECT_EQ(c.value(), before);
        // Redo puts the change back and the undo position with it, so each of the five cases ends
        // one step further on.
        Menu(frame, 6027);
        EXPECT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(chain->GetItemCount(), 2);
        EXPECT_EQ(c.value(), after);
    }
    // The object itself is still one step of its own behind the dialogs'.
    for (int step = 0; step < 5; ++step)
        Menu(frame, 6026);
    // Five undos use up exactly the five dialog steps. A sixth then takes away the arrows, the
    // object added last, and leaves the stream line.
    EXPECT_EQ(chain->GetItemCount(), 2);
    Menu(frame, 6026);
    EXPECT_EQ(chain->GetItemCount(), 1);
}
