/*
 * Checks a string setting that can show itself in a dialog as a label or button with a text field.
 * SetItem stores key and value and builds the widgets, and SetLabels and UpdateValue copy the
 * stored value into the field. Typing takes the opposite way only through OnAssign, so until then
 * the field and mStrValue may differ. ReleaseWX removes the widgets, while the setting goes on
 * reading and writing its line.
 */
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "harness/GuiTest.h"
#include "widgets/clsAtoWXSTextCtrl.h"
#include "widgets/clsConfItemSTRWXGUI.h"

namespace {
class ConfItemSTRWXGUITest : public GuiTest {
protected:
    void SetUp() override { mpDialog = new wxDialog(nullptr, wxID_ANY, "Render settings"); }
    // Counts direct children, which shows both widgets left over from an earlier SetItem and
    // widgets that a release failed to remove.
    size_t Children() const { return mpDialog->GetChildren().size(); }
    wxDialog* mpDialog = nullptr;
};

// Calls the handler directly, so no button or shown dialog is needed.
void Assign(ConfItemSTRWXGUI_cls& item)
{
    wxCommandEvent event(wxEVT_BUTTON);
    item.OnAssign(event);
}
} // namespace

TEST_F(ConfItemSTRWXGUITest, StartsAsAStringSettingWithoutWidgets)
{
    ConfItemSTRWXGUI_cls item;
    EXPECT_EQ(item.mStrKey, "NONE");
    EXPECT_EQ(item.mStrValue, "NONE");
    EXPECT_EQ(item.mpLabel, nullptr);
    EXPECT_EQ(item.mpButton, nullptr);
    EXPECT_EQ(item.mpText, nullptr);
    // The string item's own SetItem is still there, with its meaning.
    item.SetItem("PovRayPath=", "/usr/bin/povray");
    // In this overload an empty value leaves the earlier one in place, unlike the overload that
    // builds widgets, which stores it.
    item.SetItem("PovRayPath=", "");
    EXPECT_EQ(item.Serialize(), "PovRayPath=/usr/bin/povray\n");
}

TEST_F(ConfItemSTRWXGUITest, SecondSetItemReplacesEveryWidget)
{
    ConfItemSTRWXGUI_cls item;
    // The 0 before the id asks for a static label; the second call passes 1 and gets a button
    // instead.
    item.SetItem(mpDialog, "Pov-Ray Path=", "PovRayPath=", "/usr/bin/povray", wxSize(110, -1), 0, wxID_ANY);
    ASSERT_NE(item.mpLabel, nullptr);
    ASSERT_NE(item.mpText, nullptr);
    EXPECT_EQ(item.mpButton, nullptr);
    EXPECT_EQ(item.mpLabel->GetLabel(), "Pov-Ray Path=");
    EXPECT_EQ(item.mpText->GetValue(), "/usr/bin/povray");
    EXPECT_EQ(item.mpText->GetSize().GetWidth(), 110);
    EXPECT_EQ(Children(), 2u);
    // The id is kept rather than the pointer, which would dangle once the second SetItem destroys
    // the field.
    wxWindowID firstText = item.mpText->GetId();

    item.SetItem(mpDialog, "Working directory", "WorkDir=", "", wxSize(125, -1), 1, 6400);
    EXPECT_EQ(Children(), 2u); // no widget of the first call survives
    EXPECT_EQ(item.mpLabel, nullptr);
    ASSERT_NE(item.mpButton, nullptr);
    EXPECT_EQ(item.mpButton->GetId(), 6400);
    EXPECT_EQ(item.mpButton->GetLabel(), "Working directory");
    EXPECT_EQ(item.mLabelIsButton, 1);
    EXPECT_EQ(mpDialog->FindWindow(firstText), nullptr);
    // An empty value is stored too.
    EXPECT_EQ(item.Serialize(), "WorkDir=\n");
    EXPECT_EQ(item.mpText->GetValue(), "");

    // The button's clicks reach the dialog under its id.
    int clicks = 0;
    mpDialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; }, 6400);
    wxCommandEvent click(wxEVT_BUTTON, 6400);
    // Command events climb from the button to its parent, and ProcessWindowEvent returns after
    // handling, so the count can be checked at once.
    click.SetEventObject(item.mpButton);
    item.mpButton->ProcessWindowEvent(click);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ConfItemSTRWXGUITest, TypingCountsOnlyAfterAssign)
{
    ConfItemSTRWXGUI_cls item;
    item.SetItem(mpDialog, "Snapshot=", "SnapshotFile=", "shot_%04d.png", wxSize(110, -1), 0, wxID_ANY);

    // Refreshing before Assign discards the typing.
    item.mpText->ChangeValue("typed.png");
    EXPECT_EQ(item.mStrValue, "shot_%04d.png");
    // Copies from the setting to the field: "typed.png" is overwritten by the stored
    // "shot_%04d.png".
    item.SetLabels();
    EXPECT_EQ(item.mpText->GetValue(), "shot_%04d.png");
    item.mpText->ChangeValue("typed.png");
    // Despite its name it does not read the field; it refreshes it from the stored value, as
    // SetLabels does.
    item.UpdateValue();
    EXPECT_EQ(item.mpText->GetValue(), "shot_%04d.png");

    item.mpText->ChangeValue("typed.png");
    Assign(item);
    EXPECT_EQ(item.mStrValue, "typed.png");
    EXPECT_EQ(item.Serialize(), "SnapshotFile=typed.png\n");

    // A value read from a line shows after a refresh; the label text too.
    item.ReadStrLine(L"SnapshotFile=other.png");
    // Changing the member alone does not touch the widget; the next SetLabels carries the text
    // over.
    item.mStrLabel = "Snapshot file=";
    item.SetLabels();
    EXPECT_EQ(item.mpText->GetValue(), "other.png");
    EXPECT_EQ(item.mpLabel->GetLabel(), "Snapshot file=");
}

TEST_F(ConfItemSTRWXGUITest, AfterReleaseTheSettingStillWorks)
{
    ConfItemSTRWXGUI_cls item;
    item.SetItem(mpDialog, "Animation=", "AnimationFile=", "anim", wxSize(110, -1), 0, wxID_ANY);
    item.ReleaseWX();
    EXPECT_EQ(Children(), 0u);
    EXPECT_EQ(item.mpLabel, nullptr);
    EXPECT_EQ(item.mpText, nullptr);
    EXPECT_TRUE(item.ReadStrLine(L"AnimationFile=movie"));
    EXPECT_EQ(item.Serialize(), "AnimationFile=movie\n");
    // Without widgets the refreshes do nothing.
    item.UpdateValue();
    item.SetLabels();
    // With no field to read, assigning keeps "movie".
    Assign(item);
    EXPECT_EQ(item.mStrValue, "movie");
    // A second release, with the pointers already null, must be harmless.
    item.ReleaseWX();
}

TEST_F(ConfItemSTRWXGUITest, PlacesLabelAndStretchingField)
{
    ConfItemSTRWXGUI_cls row, grid, column;
    row.SetItem(mpDialog, "Pov-Ray Path=", "PovRayPath=", "a", wxSize(110, -1), 0, wxID_ANY);
    grid.SetItem(mpDialog, "Working directory=", "WorkDir=", "b", wxSize(110, -1), 0, wxID_ANY);
    column.SetItem(mpDialog, "Snapshot=", "SnapshotFile=", "c", wxSize(110, -1), 0, wxID_ANY);

    auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
    row.AddToSizer(rowSizer, wxSize(110, -1));
    // Two columns, so label and field share one grid row.
    auto* gridSizer = new wxFlexGridSizer(2);
    grid.AddToSizer(gridSizer, wxSize(110, -1));
    auto* columnSizer = new wxBoxSizer(wxVERTICAL);
    column.AddToSizer(columnSizer, wxSize(110, -1));

    for (wxSizer* sizer : {static_cast<wxSizer*>(rowSizer), static_cast<wxSizer*>(gridSizer),
                           static_cast<wxSizer*>(columnSizer)}) {
        ASSERT_EQ(sizer->GetItemCount(), 2u);
        EXPECT_EQ(sizer->GetItem(size_t(0))->GetProportion(), 0);
        // Item 0, the label, keeps its width; proportion 1 gives the field the spare space of a
        // box sizer.
        EXPECT_EQ(sizer->GetItem(size_t(1))->GetProportion(), 1);
        EXPECT_TRUE(sizer->GetItem(size_t(1))->GetFlag() & wxEXPAND);
        EXPECT_EQ(sizer->GetItem(size_t(0))->GetBorder(), 0);
    }
    EXPECT_EQ(rowSizer->GetItem(size_t(0))->GetWindow(), row.mpLabel);
    EXPECT_EQ(rowSizer->GetItem(size_t(1))->GetWindow(), row.mpText);
    EXPECT_TRUE(rowSizer->GetItem(size_t(0))->GetFlag() & wxALIGN_CENTER_VERTICAL);
    EXPECT_TRUE(gridSizer->GetItem(size_t(1))->GetFlag() & wxALIGN_CENTER_VERTICAL);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(rowSizer, 0, wxEXPAND);
    top->Add(gridSizer, 0, wxEXPAND);
    top->Add(columnSizer, 0, wxEXPAND);
    // The dialog takes over the top sizer, which already owns the three nested ones, so none is
    // deleted here.
    mpDialog->SetSizer(top);
    // The fields were created 110 wide. In a dialog of 400 the label leaves well over 200, so a
    // field wider than that must have been stretched.
    mpDialog->SetSize(400, 300);
    mpDialog->Layout();
    // The field takes the row's spare width.
    EXPECT_GT(row.mpText->GetSize().GetWidth(), 200);
    // Released while the dialog that parents the widgets still exists.
    row.ReleaseWX();
    grid.ReleaseWX();
    column.ReleaseWX();
}
