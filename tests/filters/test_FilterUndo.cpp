/*
 * Makes edits to one filter chain and steps back and forth through GCUndoList, checking that
 * items, settings, key frames, panels and parameter rows return to their places. An edit is
 * recorded as a command together with its reverse, while items put in with AddTest leave no step,
 * so the tests can count just the edits under test. Tests of the panels call AddColumn before they
 * add items, so that the items get forms in the column. The last two send window events to the
 * column and wait for the work it puts off.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "FilterTestSupport.h"
#include "filters/FilterUndo.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "objects/clsPovVolume.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"

using namespace filtertest;

namespace {

class FilterUndo : public SlotsTest {
protected:
    void SetUp() override
    {
        SlotsTest::SetUp();
        mChain = Chain(1);
    }
    // The base class goes first, while the windows that hold the chain's panels still exist.
    void TearDown() override
    {
        SlotsTest::TearDown();
        CloseAllTopLevelWindows();
    }
    // A window with slot 1's panel column, as the filter pane holds it.
    void AddColumn()
    {
        // Created with plain new because wxWidgets deletes windows itself: the column goes with
        // its parent frame, and the frame when the top-level windows are closed.
        mpFrame = new wxFrame(nullptr, wxID_ANY, wxT("column"), wxDefaultPosition, wxSize(400, 600));
        mpColumn = new FilterPanels_cls(mpFrame, nullptr);
        mChain->SetFilterPanelsLinkMutual(mpColumn);
        mpFrame->Show();
    }
    // The menu's add: an add command and the remove of the new last item.
    void MenuAdd(int type) { filtertest::MenuAdd(mChain, type); }
    std::vector<wxString> Tags() const
    {
        std::vector<wxString> tags;
        for (FilterBase_cls* item : mChain->GetList())
            tags.push_back(item->GetTag());
        return tags;
    }
    // An unchecked cast: use it only for positions that hold a TestFilter_cls, not for a volume or
    // an item with key frames.
    TestFilter_cls* Item(int i) const { return static_cast<TestFilter_cls*>(mChain->GetPItem(i)); }

    ScopedType mBlur{kFilterBlurGauss};
    ScopedType mGamma{kFilterLevelAndGamma, true};
    ScopedType mIso{kFilterIsosurface};
    FilterCtrl_cls* mChain = nullptr;
    wxFrame* mpFrame = nullptr;
    FilterPanels_cls* mpColumn = nullptr;
};

} // namespace

TEST_F(FilterUndo, AddUndoRedoBringsDefaultSettingsBack)
{
    AddTest(mChain, kFilterIsosurface);
    MenuAdd(kFilterBlurGauss);
    ASSERT_EQ(mChain->GetItemCount(), 2);
    // Written straight into the settings, so the undo list knows nothing of 42. Redo runs the add
    // command again and yields the default 1.
    Item(1)->mCData.mCAdd.mValue = 42;
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(mChain->GetItemCount(), 1);
    EXPECT_EQ(mChain->GetPItem(0)->GetType(), kFilterIsosurface);
    GCUndoList.ExecCurrent();
    ASSERT_EQ(mChain->GetItemCount(), 2);
    EXPECT_EQ(Item(1)->GetType(), kFilterBlurGauss);
    EXPECT_EQ(Item(1)->mCData.mCAdd.mValue, 1);
    EXPECT_EQ(W(Item(1)->GetTag()), L"Gauss Blur10");
    // Each filter edit is one undo step.
    EXPECT_EQ(GCUndoList.GetSize(), 1u);
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
}

TEST_F(FilterUndo, DeletingTheMiddleItemAndUndoingRestoresItWithItsSettingsAndKeys)
{
    AddTest(mChain, kFilterBlurGauss, 1);
    TestParamData_cls fresh(mChain, true);
    // Switched off before the item is made, so that finding it off after the undo proves its
    // settings came back and not the defaults.
    fresh.mCValid.mValue = false;
    fresh.MakeFilterInstanceAndAddToList(-1, mChain);
    AddTest(mChain, kFilterIsosurface);
    auto* middle = static_cast<TestParamFilter_cls*>(mChain->GetPItem(1));
    mChain->RenameItem(middle, wxT("Curve"));
    Parameters_cls* param = middle->GetPParamActive();
    ASSERT_NE(param, nullptr);
    const double values[2] = {7.0, 8.0};
    param->ExecCommandSetKey(0.5, values, 0, nullptr, nullptr);
    ASSERT_EQ(param->GetKeyNumber(), 2u);
    const wxString tag = middle->GetTag();

    // From here middle must not be used. The tag was copied beforehand, and param points to a pool
    // entry that outlives the item.
    mChain->DeleteFilter(middle);
    ASSERT_EQ(mChain->GetItemCount(), 2);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    ASSERT_EQ(mChain->GetItemCount(), 3);
    // Looked up again by position, as the undo puts an item back into the chain and the old
    // pointer cannot be relied on.
    auto* back = static_cast<TestParamFilter_cls*>(mChain->GetPItem(1));
    EXPECT_EQ(back->GetType(), kFilterLevelAndGamma);
    EXPECT_FALSE(back->IsValid());
    EXPECT_EQ(W(back->GetName()), L"Curve");
    EXPECT_EQ(back->GetTag(), tag);
    // The same pool entry: the key frames are back.
    EXPECT_EQ(back->GetPParamActive(), param);
    EXPECT_EQ(param->GetKeyNumber(), 2u);
    // Redo removes it again.
    GCUndoList.ExecCurrent();
    EXPECT_EQ(mChain->GetItemCount(), 2);
}

TEST_F(FilterUndo, MoveAndUndoAndNothingRecordedAtTheEnds)
{
    AddTest(mChain, kFilterBlurGauss);
    AddTest(mChain, kFilterIsosurface);
    AddTest(mChain, kFilterBlurGauss);
    const std::vector<wxString> before = Tags();
    // SwapFilter moves the selected item, by -1 towards the front or 1 towards the end.
    mChain->SelectItem(Item(0)->GetPFilterGUI(), false);
    mChain->SwapFilter(-1); // first up
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    mChain->SwapFilter(1);
    EXPECT_EQ(Tags(), (std::vector<wxString>{before[1], before[0], before[2]}));
    EXPECT_EQ(GCUndoList.GetSize(), 1u);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(Tags(), before);
    mChain->SelectItem(Item(2)->GetPFilterGUI(), false);
    mChain->SwapFilter(1); // last down
    // A recorded move would have made this 1. The list's size would not tell, because the undone
    // move can still be in it.
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    EXPECT_EQ(Tags(), before);
}

TEST_F(FilterUndo, ValueCommandWithoutItsItemDoesNothingAndTheHistoryGoesOn)
{
    AddTest(mChain, kFilterBlurGauss, 2);
    // Setting a command pair does not run it, so ExecCurrent follows. The name matches no item,
    // and 9 and 1 are the values for redo and undo.
    GCUndoList.SetNewCommand(new ComFilterConfChangeINT(mChain, wxT("gone"), 3, 9),
                             new ComFilterConfChangeINT(mChain, wxT("gone"), 3, 1));
    GCUndoList.ExecCurrent();
    MenuAdd(kFilterIsosurface);
    // Still the value given to AddTest, neither the 9 nor the 1 of the command.
    EXPECT_EQ(Item(0)->mCData.mCAdd.mValue, 2);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    // The command that found no item still counts as a step, so this second undo succeeds as well.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(mChain->GetItemCount(), 1);
    GCUndoList.ExecCurrent();
    GCUndoList.ExecCurrent();
    EXPECT_EQ(mChain->GetItemCount(), 2);
}

TEST_F(FilterUndo, PanelValueEditsAreOneStepEachAndIntRerunsVisibility)
{
    AddColumn();
    TestFilter_cls* item = AddTest(mChain, kFilterBlurGauss, 2);
    MultiNumericalInputsPanel_cls* form = item->GetPForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(mpColumn->mVCItem.size(), 1u);
    EXPECT_EQ(item->mAddItem, 3) << "the item's own form items start after the common three";
    // Taken as a baseline because building the form may already have run the visibility code.
    const int calls = item->GetGUI()->mHideAndShowCalls;

    // The user types 5 into the Add field.
    auto* field = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(item->mAddItem));
    ASSERT_NE(field, nullptr);
    // ChangeValue sends no text event, so the setting stays as it is until AssignBase carries the
    // field's text over.
    field->ChangeValue(wxT("5"));
    form->AssignBase(item->mAddItem);
    EXPECT_EQ(item->mCData.mCAdd.mValue, 5);
    EXPECT_EQ(GCUndoList.GetSize(), 1u);
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);

    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(item->mCData.mCAdd.mValue, 2);
    EXPECT_EQ(field->GetValue(), wxT("2"));
    // Typing the value added no call. The undo makes the first one, and the redo below makes the
    // second.
    EXPECT_EQ(item->GetGUI()->mHideAndShowCalls, calls + 1);
    GCUndoList.ExecCurrent();
    EXPECT_EQ(item->mCData.mCAdd.mValue, 5);
    EXPECT_EQ(item->GetGUI()->mHideAndShowCalls, calls + 2);

    // A float edit does not rerun the visibility.
    auto* factor = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(item->mFactorItem));
    ASSERT_NE(factor, nullptr);
    factor->ChangeValue(wxT("2.5"));
    form->AssignBase(item->mFactorItem);
    EXPECT_FLOAT_EQ(item->mCData.mCFactor.mValue, 2.5f);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_FLOAT_EQ(item->mCData.mCFactor.mValue, 1.0f);
    EXPECT_EQ(item->GetGUI()->mHideAndShowCalls, calls + 2);
    // The next step back is the integer edit, so the add value goes from 5 to 2 again.
    EXPECT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(item->mCData.mCAdd.mValue, 2);
}

TEST_F(FilterUndo, UndoneDeletionPutsThePanelBackAtItsPlaceInTheColumn)
{
    AddColumn();
    AddTest(mChain, kFilterBlurGauss, 1);
    AddTest(mChain, kFilterIsosurface);

    mChain->AddVolume(-1, nullptr);
    // One panel each for the blur, the object and the volume.
    ASSERT_EQ(mpColumn->GetPSizer()->GetItemCount(), 3u);
    mChain->DeleteFilter(mChain->GetPItem(1));
    EXPECT_EQ(mpColumn->mVCItem.size(), 2u);
    EXPECT_EQ(mpColumn->GetPSizer()->GetItemCount(), 2u);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    ASSERT_EQ(mpColumn->mVCItem.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The column keeps the order twice, in mVCItem and in its sizer, and both must match the
        // chain. A panel merely appended on undo would fail at i = 1, where the volume's would
        // stand.
        EXPECT_EQ(mpColumn->mVCItem[static_cast<size_t>(i)].mpItem, mChain->GetPItem(i)) << i;
        EXPECT_EQ(mpColumn->GetPSizer()->GetItem(static_cast<size_t>(i))->GetWindow(), mChain->GetPItem(i)->GetPForm())
            << i;
    }
    // A later move carries the panel with it.
    mChain->SelectItem(mChain->GetPItem(1)->GetPFilterGUI(), false);
    // Moves the object from position 1 to 2, behind the volume.
    mChain->SwapFilter(1);
    EXPECT_EQ(mChain->GetPItem(2)->GetType(), kFilterIsosurface);
    EXPECT_EQ(mpColumn->GetPSizer()->GetItem(size_t(2))->GetWindow(), mChain->GetPItem(2)->GetPForm());
}

TEST_F(FilterUndo, RenameAsksThroughTheDialogSeam)
{
    AddColumn();
    TestFilter_cls* item = AddTest(mChain, kFilterBlurGauss);
    mChain->Rename(); // nothing selected: no question
    mChain->SelectItem(item->GetPFilterGUI(), false);
    {
        // Stands in for the user while the dialog is open: it fills in the text and returns the
        // code the dialog closes with. The cast to a reference throws if some other dialog
        // appears.
        ModalDialogAnswerer answer([&](wxDialog& dialog) {
            auto& entry = dynamic_cast<wxTextEntryDialog&>(dialog);
            EXPECT_EQ(entry.GetValue(), wxT("Gauss Blur10"));
            entry.SetValue(wxT("Sharp"));
            return static_cast<int>(wxID_OK);
        });
        mChain->Rename();
        EXPECT_EQ(answer.count(), 1);
    }
    EXPECT_EQ(W(item->GetName()), L"Sharp");
    // The header shows the name behind its fold mark, so a rename has to update the button as well
    // as the item.
    EXPECT_EQ(item->GetPForm()->GetPCwxWindow(FilterGUI_cls::kHeaderButtonItem)->GetLabel(), wxT("[+]Sharp"));
    {
        ModalDialogAnswerer cancel([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        mChain->Rename();
    }
    EXPECT_EQ(W(item->GetName()), L"Sharp");
}

TEST_F(FilterUndo, ParameterRowsFollowTheirItemThroughRenameDeleteAndUndo)
{
    AddColumn();
    auto* timeLine = new DF3SeqGUI_cls(mpFrame, nullptr);
    // Set before the item is made, because the item's row is created in this time line's list.
    FilterBase_cls::mspCDF3SeqGUI = timeLine;
    ParametersPanelList_cls* rows = timeLine->mpCParametersPanelList;
    // The list may have rows of its own, so the checks compare with this count.
    const size_t before = rows->mVpCPanel.size();

    TestParamData_cls fresh(mChain, true);
    fresh.MakeFilterInstanceAndAddToList(-1, mChain);
    auto* item = static_cast<TestParamFilter_cls*>(mChain->GetPItem(0));
    ASSERT_EQ(rows->mVpCPanel.size(), before + 1);
    ParametersPanel_cls* row = rows->mVpCPanel.back();
    EXPECT_EQ(item->GetPPanel(), row);
    EXPECT_EQ(W(row->GetStrName()), L"Level Gamma10");
    EXPECT_EQ(row->mpCParam, item->GetPParamActive());

    // A renamed item's row carries the new name and still goes with it.
    mChain->RenameItem(item, wxT("Ramp"));
    EXPECT_EQ(W(row->GetStrName()), L"Ramp");
    Parameters_cls* param = item->GetPParamActive();
    mChain->DeleteFilter(item);
    EXPECT_EQ(rows->mVpCPanel.size(), before);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    ASSERT_EQ(rows->mVpCPanel.size(), before + 1);
    // The row is fetched from the list again, since the earlier one left it with the item. It
    // shows the new name and is tied to the same pool entry as before.
    EXPECT_EQ(W(rows->mVpCPanel.back()->GetStrName()), L"Ramp");
    EXPECT_EQ(rows->mVpCPanel.back()->mpCParam, param);

    // Evaluating the chain's parameters refreshes the values they show.
    param->mCTimeDepend.mValue = true;
    // The temporary vector lives until the end of this statement, so its data is valid only during
    // the call.
    param->ExecCommandSetKey(1.0, std::vector<double>{2.0, 4.0}.data(), 0, nullptr, nullptr);
    mChain->UpdateParameters(1.0);
    // The time asked for is exactly that of the new key, so its second value, 4.0, comes out
    // unmixed with the 1.5 of the key at 0.
    EXPECT_DOUBLE_EQ(param->mpCurrentValue[1], 4.0);
    mChain->ClearFilter();
    EXPECT_EQ(rows->mVpCPanel.size(), before);
    // The pointer is static and would outlast the window, which is closed in TearDown.
    FilterBase_cls::mspCDF3SeqGUI = nullptr;
}

TEST_F(FilterUndo, ColumnHoldsCommandsWhileWorkersRunAndReplaysTheLatestFirst)
{
    AddColumn();
    TestFilter_cls* item = AddTest(mChain, kFilterBlurGauss);
    // Rename acts on the selected item. Without a selection it would open no dialog and leave
    // order empty.
    mChain->SelectItem(item->GetPFilterGUI(), false);
    auto* button = new wxWindow(mpColumn, wxID_ANY);
    item->GetPFilterGUI()->mpCCustomC = button;

    // While this flag is set the column holds the events it gets instead of acting on them.
    GbGLLockForMultithread = true;
    wxCommandEvent custom(wxEVT_BUTTON, FilterPanels_cls::ID_BUTTON_CUSTOM_A + 2);
    custom.SetEventObject(button);
    mpColumn->GetEventHandler()->ProcessEvent(custom);
    wxCommandEvent rename(wxEVT_MENU, FilterPanels_cls::ID_MENU_RENAME);
    mpColumn->GetEventHandler()->ProcessEvent(rename);
    EXPECT_EQ(mpColumn->GetHeldEventCount(), 2u);
    EXPECT_EQ(item->GetGUI()->mCustom, "");
    GbGLLockForMultithread = false;

    std::string order;
    ModalDialogAnswerer answer([&](wxDialog&) {
        // Notes what the button had done by the time the rename ran: "R" if nothing yet, "RC" if
        // the button came first.
        order += "R" + item->GetGUI()->mCustom;
        return static_cast<int>(wxID_CANCEL);
    });
    mpColumn->ProcessEventOnStack();
    EXPECT_EQ(mpColumn->GetHeldEventCount(), 0u);
    // The held list is empty at once, but the commands may run later from the event loop, so the
    // result is waited for.
    EXPECT_TRUE(WaitFor([&] { return item->GetGUI()->mCustom == "C"; }));
    EXPECT_EQ(order, "R") << "the rename, held last, runs before the custom button";
}

TEST_F(FilterUndo, ColumnDeletesThroughItsMenuAndKeys)
{
    AddColumn();
    AddTest(mChain, kFilterBlurGauss);
    AddTest(mChain, kFilterIsosurface);
    // Delete from the menu with nothing selected deletes nothing.
    wxCommandEvent menuDelete(wxEVT_MENU, FilterPanels_cls::ID_MENU_DELETE);
    mpColumn->GetEventHandler()->ProcessEvent(menuDelete);
    // The menu's deletion is carried out later, so the queue must be emptied before the count of 2
    // means anything.
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_EQ(mChain->GetItemCount(), 2);

    mChain->SelectItem(mChain->GetPItem(1)->GetPFilterGUI(), false);
    mpColumn->GetEventHandler()->ProcessEvent(menuDelete);
    EXPECT_TRUE(WaitFor([&] { return mChain->GetItemCount() == 1; }));

    mChain->SelectItem(mChain->GetPItem(0)->GetPFilterGUI(), false);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_DELETE;
    // Unlike the menu command, the key deletes before ProcessEvent returns, so the count is
    // checked without waiting.
    mpColumn->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(mChain->GetItemCount(), 0);
    EXPECT_EQ(GCUndoList.GetSize(), 2u) << "one undo step per deleted item";
    // The undo runs in reverse: the blur, deleted last, returns first, then the object goes back
    // to position 1.
    EXPECT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(mChain->GetItemCount(), 2);
    EXPECT_EQ(mChain->GetPItem(1)->GetType(), kFilterIsosurface);
}
