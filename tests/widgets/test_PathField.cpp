/*
 * Drives a path field, a text box with a button that opens a file chooser, by sending the button a
 * click and answering the chooser from a lambda. The lambda copies the chooser's settings into a
 * Seen, then picks a file or cancels. The answerer must exist before the click, because the
 * chooser opens and closes inside ProcessEvent. The field's own report travels through the event
 * queue, so the tests drain the field and then the panel before they settle how many clicks
 * arrived.
 */
#include <wx/filedlg.h>

#include "WidgetFixture.h"
#include "harness/TestSupport.h"
#include "widgets/clsAtoWXSTextPathCtrl.h"

class PathField : public WidgetTest {
protected:
    // Keeps copies of the settings, because the chooser is at hand only inside the answering
    // lambda and the checks run after it.
    struct Seen {
        wxString message, dir, file, wildcard;
        long style = 0;
    };
};

TEST_F(PathField, ChooserStartsAtTheFieldsFileAndReportsTheChoice)
{
    TempDir tmp;
    WriteFileBytes(tmp.file("scene.txt"), "x");
    WriteFileBytes(tmp.file("other.txt"), "y");
    auto* path = new AtoWXSTextPathCtrl_cls(mpPanel, 7300, tmp.file("scene.txt"), wxPoint(10, 10));
    std::vector<int> clicks;
    // Command events climb to the parent, so a click that the field let through would show up here
    // with the button's id instead of 7300.
    mpPanel->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { clicks.push_back(e.GetId()); });

    Seen seen;
    ModalDialogAnswerer answer([&](wxDialog& d) {
        auto& chooser = dynamic_cast<wxFileDialog&>(d);
        seen = {chooser.GetMessage(), chooser.GetDirectory(), chooser.GetFilename(),
                chooser.GetWildcard(), chooser.GetWindowStyle()};
        // The native chooser answers with a path only once it is shown.
        chooser.Show();
        chooser.SetPath(tmp.file("other.txt"));
        WaitFor([&] { return chooser.GetPath() == tmp.file("other.txt"); }, 10000);
        chooser.Hide();
        return wxID_OK;
    });
    wxCommandEvent click(wxEVT_BUTTON, path->mpCButton->GetId());
    click.SetEventObject(path->mpCButton);
    path->mpCButton->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(answer.count(), 1);
    EXPECT_EQ(seen.message, "Choose File");
    EXPECT_EQ(seen.dir, tmp.path());
    EXPECT_EQ(seen.file, "scene.txt");
    EXPECT_EQ(path->mpCText->GetValue(), tmp.file("other.txt"));
    EXPECT_TRUE(clicks.empty()) << "the report is queued, and the button's own click stays put";
    WaitFor([&] { return !clicks.empty(); });
    // The first click alone does not prove there is just one. Draining both queues lets a
    // duplicate arrive, which would make the vector {7300, 7300}.
    ASSERT_TRUE(WaitForQueuedEvents(path));
    ASSERT_TRUE(WaitForQueuedEvents(mpPanel));
    EXPECT_EQ(clicks, std::vector<int>{7300});
}

TEST_F(PathField, WithoutAReadableFileTheDefaultsApplyAndCancelChangesNothing)
{
    TempDir tmp;
    const wxString defaultDir = tmp.path();
    auto* path = new AtoWXSTextPathCtrl_cls(mpPanel, 7310, tmp.file("missing.txt"), wxPoint(10, 10));
    // The field gets the address of the string, so defaultDir has to live until the click has been
    // handled.
    path->mpDefaultDir = &defaultDir;
    path->mDefaultFile = "radiosity.txt";
    path->mWildcard = "radiosity cache file(*.txt)|*.txt|all|*";
    path->mFileDialogStyle = wxFD_SAVE;
    int clicks = 0;
    mpPanel->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });

    Seen seen;
    ModalDialogAnswerer answer([&](wxDialog& d) {
        auto& chooser = dynamic_cast<wxFileDialog&>(d);
        seen = {chooser.GetMessage(), chooser.GetDirectory(), chooser.GetFilename(),
                chooser.GetWildcard(), chooser.GetWindowStyle()};
        return wxID_CANCEL;
    });
    wxCommandEvent click(wxEVT_BUTTON, path->mpCButton->GetId());
    path->mpCButton->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(seen.dir, tmp.path());
    EXPECT_EQ(seen.file, "radiosity.txt");
    EXPECT_EQ(seen.wildcard, "radiosity cache file(*.txt)|*.txt|all|*");
    EXPECT_TRUE(seen.style & wxFD_SAVE);
    // The queues are drained before zero is expected, or a report still waiting in them would go
    // unnoticed.
    ASSERT_TRUE(WaitForQueuedEvents(path));
    ASSERT_TRUE(WaitForQueuedEvents(mpPanel));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(path->mpCText->GetValue(), tmp.file("missing.txt"));
}

// A chooser answered OK before it resolved its choice into a path (GTK loads
// folders in the background) still gives its folder and name, as the shared
// file dialog takes them; the field never becomes empty.
TEST_F(PathField, AnUnresolvedChoiceGivesTheFolderAndNameShown)
{
    TempDir tmp;
    WriteFileBytes(tmp.file("scene.txt"), "x");
    auto* path = new AtoWXSTextPathCtrl_cls(mpPanel, 7320, tmp.file("scene.txt"), wxPoint(10, 10));
    int clicks = 0;
    mpPanel->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });
    wxString unresolved;
    ModalDialogAnswerer answer([&](wxDialog& d) {
        auto& chooser = dynamic_cast<wxFileDialog&>(d);
        chooser.SetPath(tmp.file("later.txt"));
        // Read straight after SetPath, without showing the chooser or waiting, so this may still
        // be empty. It is kept for the failure message and not checked, since it depends on the
        // toolkit.
        unresolved = chooser.GetPath();
        return wxID_OK;
    });
    wxCommandEvent click(wxEVT_BUTTON, path->mpCButton->GetId());
    path->mpCButton->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(answer.count(), 1);
    EXPECT_EQ(path->mpCText->GetValue(), tmp.file("later.txt")) << "the chooser's own path was \"" << unresolved << "\"";
    ASSERT_TRUE(WaitForQueuedEvents(path));
    ASSERT_TRUE(WaitForQueuedEvents(mpPanel));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PathField, TextAndButtonSitSideBySide)
{
    auto* path = new AtoWXSTextPathCtrl_cls(mpPanel, 7320, "a", wxPoint(10, 10));
    EXPECT_EQ(path->mpCButton->GetLabel(), "..");
    EXPECT_EQ(path->mpCButton->GetName(), "button");
    EXPECT_LT(path->mpCText->GetPosition().x, path->mpCButton->GetPosition().x);
    path->SetValue("b");
    EXPECT_EQ(path->mpCText->GetValue(), "b");
}
