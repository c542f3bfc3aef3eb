/*
 * Drives the path editor through real windows. The fixture creates a main window, links it with
 * the control object and lets the editor build its form; the fixture tests then set the editor's
 * members or call it directly. Dialogs are answered from a callback that runs while they are open,
 * so fields are inspected and buttons pressed there, and the editor's members are checked after
 * the call returns. The last test uses a bare editor that has no form.
 */
#include <algorithm>

#include <wx/filedlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "widgets/clsFPathEdit.h"
#include "widgets/clsWidgetEX.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clswxFileDialogEX.h"

namespace {
class FPathEditTest : public GuiTest {
protected:
    void SetUp() override
    {
        mpMain = new FrameMain_cls();
        mpMain->Show();
        // The frame keeps the address of mControl, a fixture member that is still alive during
        // TearDown. The link is made before the editor is given the frame to build its form.
        mpMain->mpCMain = &mControl;
        mControl.mCFPathEdit.SetMNumEditor(mpMain);
    }

    FPathEdit_cls& Editor() { return mControl.mCFPathEdit; }
    MultiNumericalInputs_cls* Form() { return Editor().mpCForm; }
    // Items are reached by their position in the form. An item of another kind gives null through
    // the cast, so a changed item order shows up here first.
    wxTextCtrl* PathField() { return dynamic_cast<wxTextCtrl*>(Form()->GetPCwxWindow(0)); }
    wxSpinCtrl* Spin(int index) { return dynamic_cast<wxSpinCtrl*>(Form()->GetPCwxWindow(index)); }

    // Delivers the click directly to the button, so its handlers have run when this returns and
    // neither mouse nor focus is needed. Work that a handler queues still has to be waited for.
    static void Click(wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }

    Main_cls mControl;
    FrameMain_cls* mpMain = nullptr;
};
} // namespace

TEST_F(FPathEditTest, FormHoldsPathRowNumbersAndReference)
{
    MultiNumericalInputs_cls* form = Form();
    ASSERT_NE(form, nullptr);
    Editor().SetMNumEditor(mpMain); // built once only
    EXPECT_EQ(Form(), form);

    EXPECT_EQ(form->GetTitle(), "Edit path");
    EXPECT_EQ(form->GetName(), "dialogBox");
    // 480 pixels wide, unless the fitted content needs more.
    EXPECT_EQ(form->GetSize().GetWidth(), std::max(480, form->GetMinSize().GetWidth()));
    ASSERT_EQ(form->mVCPointer.size(), 5u);
    // The order matters because the helpers use fixed indices: 0 is the path text, 1 the row, 2
    // and 3 the spin boxes and 4 the Reference button.
    const int types[] = {13, 60, 11, 11, 20};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form->mVCPointer[i].mType, types[i]) << i;
    EXPECT_EQ(form->mVCPointer[1].mLabel, "Initial sequence");
    EXPECT_FALSE(form->mVCPointer[0].mbHookSpace);
    EXPECT_NE(form->mpCButtonOK, nullptr);
    EXPECT_NE(form->mpCButtonCancel, nullptr);
    EXPECT_NE(form->mpCButtonHelp, nullptr);

    for (int index : {2, 3}) {
        wxSpinCtrl* spin = Spin(index);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->GetMin(), 0);
        EXPECT_EQ(spin->GetMax(), 65535);
        // Built 120 wide, wider where GTK needs more for the digits and
        // the two buttons.
        spin->InvalidateBestSize();
        // With a best size of 134 the least width is 134; with 100 it is 120.
        EXPECT_GE(spin->GetSize().GetWidth(), std::max(120, spin->GetBestSize().GetWidth()));
    }
}

TEST_F(FPathEditTest, OpenShowsTheMembersAndTakesTheEditsOnOK)
{
    Editor().mstrPath = "/data/run_0001.df3";
    Editor().mStartNumber = 1;
    Editor().mSecondNumber = 7;
    Editor().mbStartEnabled = true;
    Editor().mbSecondEnabled = false;
    // Called once both switches hold their new values; the dialog must then open with item 2
    // enabled and item 3 locked.
    Editor().SetDisable();

    ModalDialogAnswerer user([&](wxDialog& dialog) {
        EXPECT_EQ(&dialog, Form());
        // The caller's text, a hyphen and the form's own title are joined, and the spelling is
        // compared literally.
        EXPECT_EQ(dialog.GetTitle(), "Exoprt DF3-Edit path");
        EXPECT_EQ(PathField()->GetValue(), "/data/run_0001.df3");
        EXPECT_EQ(Spin(2)->GetValue(), 1);
        EXPECT_EQ(Spin(3)->GetValue(), 7);
        EXPECT_TRUE(Spin(2)->IsEnabled());
        EXPECT_FALSE(Spin(3)->IsEnabled());
        // ChangeValue sends no text event, so the new path sits in the control alone until OK
        // takes it over.
        PathField()->ChangeValue("/data/run_0005.df3");
        Spin(2)->SetValue(70000); // held to the range
        Click(Form()->mpCButtonOK);
        return dialog.GetReturnCode();
    });
    EXPECT_TRUE(Editor().OpenModalDialog("Exoprt DF3"));
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(Editor().mstrPath, "/data/run_0005.df3");
    // 70000 was entered, and the spin box's upper limit of 65535 is what arrives.
    EXPECT_EQ(Editor().mStartNumber, 65535);
    EXPECT_EQ(Editor().mSecondNumber, 7);
}

// Leaves the form in two ways: 0 presses Cancel, 1 returns wxID_CANCEL without a button event.
// Neither may carry the typed path into the member, so the second round starts from the same
// values as the first.
TEST_F(FPathEditTest, CancelOrClosingReturnsFalse)
{
    Editor().mstrPath = "/data/a.df3";
    Editor().mStartNumber = 3;
    for (int how : {0, 1}) {
        SCOPED_TRACE(how);
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            // Both numbers stay locked with both switches off.
            EXPECT_FALSE(Spin(2)->IsEnabled());
            EXPECT_FALSE(Spin(3)->IsEnabled());
            PathField()->ChangeValue("/elsewhere.df3");
            if (how == 0) {
                Click(Form()->mpCButtonCancel);
                return dialog.GetReturnCode();
            }
            return static_cast<int>(wxID_CANCEL); // closed by its frame
        });
        EXPECT_FALSE(Editor().OpenModalDialog("Open DF3"));
        EXPECT_EQ(Editor().mstrPath, "/data/a.df3");
        EXPECT_EQ(Editor().mStartNumber, 3);
    }
}

TEST_F(FPathEditTest, ReferencePicksTheFileFromTheLastDataFolder)
{
    TempDir dir;
    const wxString folder = wxString::FromUTF8(dir.path());
    // The file dialog must start in this file's folder, not in "/old" from the editor's own path.
    mpMain->mCLastOpenedFileDF3.mStrValue = folder + "/last_0001.df3";
    Editor().mstrPath = "/old/path.df3";
    Editor().mbSaveDialog = true;

    // Counts file dialogs only, since the answerer is called for the form as well.
    int uses = 0;
    ModalDialogAnswerer user([&](wxDialog& dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(&dialog);
        // One callback serves two nested dialogs: the form comes first, and the file dialog opens
        // while the form's call is still waiting. The failed cast identifies the form.
        if (files == nullptr) {
            // The form itself: press Reference, then let the queued click
            // reach the main window while the form is open.
            Click(Form()->GetPCwxWindow(4));
            const wxString chosen = folder + "/chosen_0001.df3";
            EXPECT_TRUE(WaitFor([&] { return PathField()->GetValue() == chosen; }))
                << PathField()->GetValue();
            return static_cast<int>(wxID_CANCEL);
        }
        ++uses;
        EXPECT_EQ(files->GetMessage(), "Coose first file");
        EXPECT_EQ(files->GetDirectory(), folder);
        EXPECT_TRUE(files->HasFlag(wxFD_SAVE));
        EXPECT_EQ(files->GetWildcard(), "*"); // not set: all files
        // Stands in for the user's pick, which wxID_OK then confirms.
        files->SetPath(folder + "/chosen_0001.df3");
        return static_cast<int>(wxID_OK);
    });
    Editor().OpenModalDialog("Exoprt DF3");
    EXPECT_EQ(uses, 1);
    // The form itself was cancelled, yet the chosen path stays: picking a file writes the member
    // at once, and Cancel does not undo it.
    EXPECT_EQ(Editor().mstrPath, folder + "/chosen_0001.df3");
}

TEST_F(FPathEditTest, FileDialogCancelAndEmptyStartPath)
{
    TempDir dir;
    const wxString folder = wxString::FromUTF8(dir.path());
    Editor().mstrPath = "/keep.df3";
    // Primes the shared file dialog with a folder and name, so the empty start path below has
    // something to fall back on.
    GpCFileDialog->SetInitPath(folder, "x.df3");

    // An empty start path keeps the dialog in its last folder; the open
    // style stays; Cancel changes nothing.
    ModalDialogAnswerer user([&](wxDialog& dialog) {
        // The reference cast throws if any other kind of dialog opens, so no null check is needed.
        auto& files = dynamic_cast<wxFileDialog&>(dialog);
        EXPECT_EQ(files.GetDirectory(), folder);
        EXPECT_EQ(files.GetFilename(), "x.df3");
        EXPECT_FALSE(files.HasFlag(wxFD_SAVE));
        return static_cast<int>(wxID_CANCEL);
    });
    Editor().ProcFileDialog("");
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(Editor().mstrPath, "/keep.df3");

    // SetString takes a path and shows it.
    Editor().SetString("/given_0001.df3");
    EXPECT_EQ(Editor().mstrPath, "/given_0001.df3");
    EXPECT_EQ(PathField()->GetValue(), "/given_0001.df3");
}

// SetMNumEditor is not called here, so there is no form. Opening must report false, just as after
// Cancel, while SetDisable and SetString must cope without controls and the path is still stored.
TEST(FPathEditAlone, WithoutAFormNothingOpens)
{
    FPathEdit_cls editor;
    EXPECT_FALSE(editor.OpenModalDialog("Exoprt DF3"));
    editor.SetDisable();
    editor.SetString("/p.df3");
    EXPECT_EQ(editor.mstrPath, "/p.df3");
}
