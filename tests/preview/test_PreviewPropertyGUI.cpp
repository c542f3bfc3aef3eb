// The "Preview Property" dialog: its lists, the show and enable rules, the
// folding shade section and the texture release on a format change.
#include <vector>

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "harness/GuiTest.h"
#include "harness/QueuedEvents.h"
#include "harness/InputWatch.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsPreviewPropertyGUI.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

// Counts the releases the dialog asks the slots for.
class CountingSlots : public DF3SeqCtrl_cls {
public:
    CountingSlots() : DF3SeqCtrl_cls(nullptr, nullptr) {}
    // Takes the place of the real release and only notes the arguments, so a test can check how
    // often the dialog asked and with which mode and flag.
    void ReleaseAllDF3Seq(int mode, bool keepCurrent) override { mCalls.push_back({mode, keepCurrent}); }
    std::vector<std::pair<int, bool>> mCalls;
};

} // namespace

// Opens the real dialog over a small frame for each test. A choice travels from the control
// through the dialog into the property, and the outcome is read in four places: the property's
// getters, the state of the controls, the menu ids that reached the frame, and the calls noted by
// the slots.
class PreviewPropertyGUITest : public GuiTest {
protected:
    void SetUp() override
    {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(0, 0), wxSize(300, 200));
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mMenus.push_back(e.GetId()); });
        mpFrame->Show();
        mpSlots = new CountingSlots();
        mpProp = new PreviewProperty_cls(mpFrame, mpSlots);
        // Both switches are set before the window opens, so the dialog starts with emboss and the
        // 3D lists available whatever the GL driver offers.
        mpProp->mbBlendEquationEXT = true;
        mpProp->Set3DTextureCondition(2, 0);
        mpProp->OpenWindow(mpFrame);
        mpGUI = mpProp->mpCGUI;
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // dialog; TearDown still runs.
        ASSERT_NE(mpGUI, nullptr);
        mpGUI->Move(0, 0);
        mpGUI->HideAndShowAll();
        ASSERT_TRUE(WaitFor([this] { return mpGUI->IsShownOnScreen(); }));
        // The layout has to settle before a test compares heights or turns a control's position
        // into screen coordinates.
        EXPECT_TRUE(WaitLaidOut(mpGUI));
    }
    void TearDown() override
    {
        // The property was given the slots pointer, so it goes first and cannot outlive what it
        // points to.
        delete mpProp;
        delete mpSlots;
        GuiTest::TearDown();
    }

    // Picks a list entry the way the toolkit reports it.
    void Choose(MultiNumericalInputsPanel_cls* form, int index, int entry)
    {
        auto* combo = dynamic_cast<wxComboBox*>(form->GetPCwxWindow(index));
        ASSERT_NE(combo, nullptr);
        // SetSelection changes the list without sending an event, so the event a user's choice
        // would cause is built by hand below, with the combo's id and object for the handler to
        // tell the lists apart.
        combo->SetSelection(entry);
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(chosen);
        // Handling the choice may queue further events; they have to be done before the caller
        // looks at the result.
        EXPECT_TRUE(WaitForQueuedEvents());
    }
    // The row members sit one below the panel's own item numbers, so row 2 is looked up as
    // Item(3).
    bool RowShown(int row) { return mpGUI->mpCMNumShade->Item(row + 1).GetPCtrlWindow()->IsShown(); }
    int Count(int id) const
    {
        int n = 0;
        // A match adds 1 and a mismatch 0.
        for (int m : mMenus)
            n += m == id;
        return n;
    }

    wxFrame* mpFrame = nullptr;
    CountingSlots* mpSlots = nullptr;
    PreviewProperty_cls* mpProp = nullptr;
    PreviewPropertyGUI_cls* mpGUI = nullptr;
    std::vector<int> mMenus;
};

TEST_F(PreviewPropertyGUITest, TheLayerListKeepsItsOwnSpelling)
{
    auto* layers = dynamic_cast<wxComboBox*>(mpGUI->mpCMNumRender->GetPCwxWindow(mpGUI->mQualityIndex));
    ASSERT_NE(layers, nullptr);
    // One entry for each quality index from 0 to 12.
    ASSERT_EQ(layers->GetCount(), 13u);
    EXPECT_EQ(layers->GetString(0), "32 normal layers");
    // Compared letter for letter, so a change of spelling in the list fails here.
    EXPECT_EQ(layers->GetString(1), "48 noamal layers");
    EXPECT_EQ(layers->GetString(12), "2048 normal layers");
    // The box shows the entry of the default index 4.
    EXPECT_EQ(layers->GetValue(), "128 normal layers");
    EXPECT_EQ(mpGUI->GetTitle(), "Preview Property");
}

TEST_F(PreviewPropertyGUITest, EmbossRowsFollowShadingAndTextureType)
{
    // No emboss: none of the shade rows.
    EXPECT_FALSE(RowShown(mpGUI->mLuminanceRow));
    EXPECT_FALSE(RowShown(mpGUI->mAbsorptionRow));
    Choose(mpGUI->mpCMNumShade, mpGUI->mShadingIndex, 1);
    EXPECT_EQ(mpProp->GetShading(), 1u);
    EXPECT_FALSE(RowShown(mpGUI->mLuminanceRow)); // ALPHA textures
    EXPECT_TRUE(RowShown(mpGUI->mAbsorptionRow));
    EXPECT_TRUE(RowShown(mpGUI->mComplementRow));
    EXPECT_TRUE(RowShown(mpGUI->mShadeFactorRow));
    EXPECT_TRUE(mpGUI->mpCMNumShade->GetPCwxWindow(mpGUI->mShadingCoordIndex)->IsShown());
    Choose(mpGUI->mpCMNumRender, mpGUI->mTextureTypeIndex, 1); // LUMINANCE_ALPHA
    EXPECT_TRUE(RowShown(mpGUI->mLuminanceRow));
    // Two lists were changed and the frame has to hear of both; further events with this id do no
    // harm.
    EXPECT_GE(Count(6103), 2);
    // Without the blend-equation extension emboss cannot be chosen.
    mpProp->mbBlendEquationEXT = false;
    mpGUI->HideAndShowAll();
    EXPECT_FALSE(mpGUI->mpCMNumShade->GetPCwxWindow(mpGUI->mShadingIndex)->IsEnabled());
}

TEST_F(PreviewPropertyGUITest, TheShadeButtonFoldsTheShadeRows)
{
    // Shading comes first, because without it the absorption row is hidden anyway and folding
    // would show no difference there.
    Choose(mpGUI->mpCMNumShade, mpGUI->mShadingIndex, 1);
    wxWindow* button = mpGUI->mpCMNumShade->GetPCwxWindow(mpGUI->mShadeButtonIndex);
    wxWindow* shading = mpGUI->mpCMNumShade->GetPCwxWindow(mpGUI->mShadingIndex);
    const int openHeight = mpGUI->GetSize().y;
    auto click = [&] {
        wxUIActionSimulator sim;
        InputWatch input;
        // The simulator moves the real pointer, so the middle of the button is converted to screen
        // coordinates. This is worked out anew at each click, as folding may have changed the
        // layout.
        EXPECT_TRUE(input.MoveTo(
            sim, button->ClientToScreen(wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2))));
        EXPECT_TRUE(input.Click(sim));
    };
    click();
    EXPECT_FALSE(mpGUI->mpCMNumShade->mbOpen);
    EXPECT_FALSE(shading->IsShown());
    EXPECT_FALSE(RowShown(mpGUI->mAbsorptionRow));
    // Hiding the rows is not enough: the window has to give up their height too.
    EXPECT_LT(mpGUI->GetSize().y, openHeight);
    click();
    EXPECT_TRUE(mpGUI->mpCMNumShade->mbOpen);
    EXPECT_TRUE(shading->IsShown());
    EXPECT_TRUE(RowShown(mpGUI->mAbsorptionRow));
}

TEST_F(PreviewPropertyGUITest, WithoutThreeDTexturesTheSliceListsAreOff)
{
    EXPECT_TRUE(mpGUI->mpCMNumRender->GetPCwxWindow(mpGUI->mType3DIndex)->IsEnabled());
    EXPECT_TRUE(mpGUI->mpCMNumRender->GetPCwxWindow(mpGUI->mQualityIndex)->IsEnabled());
    // Written directly, since Set3DTextureCondition does not turn the switch off again.
    // HideAndShowAll then carries it to the controls.
    mpProp->mbUse3DTexture = false;
    mpGUI->HideAndShowAll();
    // The default type is 1, so the 0 comes from the switch being off.
    EXPECT_EQ(mpProp->GetPreviewType3D(), 0u);
    EXPECT_FALSE(mpGUI->mpCMNumRender->GetPCwxWindow(mpGUI->mType3DIndex)->IsEnabled());
    EXPECT_FALSE(mpGUI->mpCMNumRender->GetPCwxWindow(mpGUI->mQualityIndex)->IsEnabled());
}

TEST_F(PreviewPropertyGUITest, ANewTextureFormatReleasesTheTexturesOfAllSlots)
{
    Choose(mpGUI->mpCMNumRender, mpGUI->mTextureTypeIndex, 2);
    EXPECT_EQ(mpProp->GetTextureType(), 2u);
    ASSERT_EQ(mpSlots->mCalls.size(), 1u);
    // One choice leads to one release, with mode 1 and keepCurrent true.
    EXPECT_EQ(mpSlots->mCalls[0], std::make_pair(1, true));
    // Other lists release nothing.
    Choose(mpGUI->mpCMNumRender, mpGUI->mQualityIndex, 7);
    // Entry 7 stands for 384 layers, which proves that the choice arrived although nothing was
    // released.
    EXPECT_EQ(mpProp->GetNQuality(), 384);
    EXPECT_EQ(mpSlots->mCalls.size(), 1u);
    // Nor does the same entry again.
    Choose(mpGUI->mpCMNumRender, mpGUI->mTextureTypeIndex, 2);
    EXPECT_EQ(mpSlots->mCalls.size(), 1u);
}

TEST_F(PreviewPropertyGUITest, TheThreeDBoxReleasesTooAndCloseHides)
{
    wxWindow* box = mpGUI->mpCMNumRender->GetPCwxWindow(mpGUI->mUse3DIndex);
    wxUIActionSimulator sim;
    InputWatch input;
    ASSERT_TRUE(input.MoveTo(sim, box->ClientToScreen(wxPoint(8, box->GetClientSize().y / 2))));
    sim.MouseClick();
    // The click passes through the window system and arrives some time later, so the switch is
    // polled with a time limit.
    ASSERT_TRUE(WaitFor([this] { return !mpProp->IsUse3DTexture(); }, 2000));
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_EQ(mpSlots->mCalls.size(), 1u);
    EXPECT_FALSE(mpGUI->mpCMNumRender->GetPCwxWindow(mpGUI->mType3DIndex)->IsEnabled());

    // The button's event goes straight to the dialog. Closing hides the window and does not
    // destroy it, so mpGUI can still be asked afterwards.
    wxCommandEvent close(wxEVT_BUTTON, PreviewPropertyGUI_cls::ID_CLOSE);
    mpGUI->GetEventHandler()->ProcessEvent(close);
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_FALSE(mpGUI->IsShown());
}
