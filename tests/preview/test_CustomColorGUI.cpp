// The "Custom Color" dialog driven by real clicks and keys under the test
// display: curves, keys, templates, inversion, channel rotation, the index
// slider and the colour button, each edit undone again.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/colordlg.h>
#include <wx/uiaction.h>

#include "PreviewTestSupport.h"
#include "harness/TestSupport.h"
#include "harness/QueuedEvents.h"
#include "preview/clsCustomColorGUI.h"
#include "harness/InputWatch.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsSliderInt.h"
#include "widgets/clsWidgetEX.h"
#include "widgets/clswxColourDialogEX.h"

namespace {

// Operates the colour curve dialog with simulated clicks and with events sent to its controls,
// then reads the outcome from the controller's curves rather than from the screen alone. The
// fixture opens the dialog through the controller, and the two share one set of curves. A test
// usually loads curves, sets the index, acts on a control, checks keys and values, and undoes the
// step. Effects that travel through the event queue are waited for before they are checked.
std::vector<double> Times(const Parameters_cls& curve)
{
    std::vector<double> t;
    for (const KeyFrame_cls& k : curve.mVCKeyFrame)
        t.push_back(k.mTime);
    return t;
}

std::vector<double> Values(const Parameters_cls& curve)
{
    // Flattens the keys to four numbers each, so key n starts at element 4 * n. The tests give
    // three channels per key, and the fourth reads 1.
    std::vector<double> v;
    for (const KeyFrame_cls& k : curve.mVCKeyFrame)
        for (unsigned c = 0; c < 4; ++c)
            v.push_back(k.mpValue[c]);
    return v;
}

} // namespace

// Adds an open dialog and a shared colour dialog to the curve fixture. mpGUI is borrowed from the
// controller, while mpCCtrl belongs to the fixture and is deleted by it.
class CustomColorGUITest : public CustomColorFixture {
protected:
    void SetUp() override
    {
        CustomColorFixture::SetUp();
        mpCCtrl = new wxColourDialogEX(mpFrame, wxColour("BLACK"), true);
        // The global pointer is set before the window opens, so the colour button finds the test's
        // own dialog.
        GpCClrDialog = mpCCtrl;
        mpFrame->Show();
        mpCtrl->OpenWindow(mpFrame);
        mpGUI = mpCtrl->mpCGUI;
        ASSERT_NE(mpGUI, nullptr);
        // Real clicks land on whatever window is on top at that point, so the dialog is moved to a
        // fixed corner, raised and laid out before any test aims at it.
        mpGUI->Move(0, 0);
        mpGUI->Raise();
        ASSERT_TRUE(WaitFor([this] { return mpGUI->IsShownOnScreen(); }));
        EXPECT_TRUE(WaitLaidOut(mpGUI));
    }
    void TearDown() override
    {
        // The global is cleared before the object behind it is deleted. The deletion precedes the
        // base tear-down, because a wxWidgets parent also destroys its child windows and the
        // dialog is a child of the frame.
        GpCClrDialog = nullptr;
        delete mpCCtrl;
        CustomColorFixture::TearDown();
    }

    // A real left click in the middle of the window (or at x, y).
    void ClickOn(wxWindow* window, int x = -1, int y = -1)
    {
        const wxSize size = window->GetClientSize();
        // A negative coordinate stands for the middle in that direction, each direction on its
        // own. The simulator works in screen coordinates, hence the conversion.
        const wxPoint at = window->ClientToScreen(wxPoint(x < 0 ? size.x / 2 : x, y < 0 ? size.y / 2 : y));
        wxUIActionSimulator sim;
        InputWatch input;
        EXPECT_TRUE(input.MoveTo(sim, at));
        EXPECT_TRUE(input.Click(sim));
    }
    wxWindow* Button(int id) { return mpGUI->FindWindow(id); }
    wxWindow* AddCurveButton() { return mpGUI->mpCMNumMain->GetPCwxWindow(mpGUI->mAddButtonIndex); }
    Parameters_cls& Curve(unsigned i = 0) { return mpCtrl->mVCParameters[i]; }
    // Shows a curve set made by the test.
    void ShowCurves(const std::vector<std::vector<TestKey>>& curves)
    {
        SetCurves(curves);
        // SetCurves changes only the data, so the window has to be told. The queue is then
        // emptied, so that no late update falls into the test's own clicks.
        mpGUI->UpdateValues(false);
        EXPECT_TRUE(WaitForQueuedEvents());
    }

    wxColourDialogEX* mpCCtrl = nullptr;
    CustomColorGUI_cls* mpGUI = nullptr;
};

TEST_F(CustomColorGUITest, PlusMakesARedToYellowCurve)
{
    ClickOn(AddCurveButton());
    ASSERT_TRUE(WaitFor([this] { return mpCtrl->GetItemNum() == 1; }));
    EXPECT_EQ(Times(Curve()), (std::vector<double>{0.0, 1.0}));
    // Red (1,0,0) at 0 and yellow (1,1,0) at 1, each followed by its fourth value 1.
    EXPECT_EQ(Values(Curve()), (std::vector<double>{1, 0, 0, 1, 1, 1, 0, 1}));
    EXPECT_TRUE(WaitFor([this] { return CountMenu(6112) == 1; }));
    EXPECT_GE(CountMenu(6103), 1);
    EXPECT_TRUE(Button(CustomColorGUI_cls::ID_ADD_KEY)->IsEnabled());
    // One step takes the whole new curve away again.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(mpCtrl->GetItemNum(), 0u);
}

TEST_F(CustomColorGUITest, InvertMirrorsTheKeysInPositionOrder)
{
    ShowCurves({{{0.0, {1, 0, 0}}, {0.25, {0, 1, 0}}}});
    ClickOn(Button(CustomColorGUI_cls::ID_INVERT));
    // Each position t becomes 1 - t: 0 goes to 1.0 and 0.25 to 0.75. The list is kept in rising
    // order, so the green key now comes first.
    ASSERT_EQ(Times(Curve()), (std::vector<double>{0.75, 1.0}));
    EXPECT_EQ(Values(Curve()), (std::vector<double>{0, 1, 0, 1, 1, 0, 0, 1}));
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(Times(Curve()), (std::vector<double>{0.0, 0.25}));

    // A curve with automatic tangents, as a project gives it, reads
    // backwards once inverted, and the same once saved and read again.
    ShowCurves({{{0.0, {0, 0, 0}}, {0.25, {1, 1, 1}}, {1.0, {0, 0, 0}}}});
    // Passes a curve through its saved text, handing over the heading line separately as the
    // reader requires. The result is a new object that leaves the original untouched.
    auto readBack = [](Parameters_cls& curve) {
        auto read = std::make_unique<Parameters_cls>(curve.GetDimension(), curve.mStrName.ToStdWstring());
        std::wistringstream text(curve.Serialize().ToStdWstring());
        std::wstring line;
        std::getline(text, line);
        read->ReadStrLine(text, line);
        return read;
    };
    Curve().mVCKeyFrame = readBack(Curve())->mVCKeyFrame;
    // Guards the point of this part: with another key type, the comparison would say nothing about
    // automatic tangents.
    ASSERT_EQ(Curve().mVCKeyFrame[1].mType, KeyFrame_cls::INTERP_HERMITE_AUTO);
    std::vector<double> forwards;
    for (double t : {0.1, 0.4, 0.6, 0.9})
        forwards.push_back(Curve().GetPInterpolatedValue(t, 1e-9)[0]);
    ClickOn(Button(CustomColorGUI_cls::ID_INVERT));
    const std::unique_ptr<Parameters_cls> read = readBack(Curve());
    size_t i = 0;
    // These are the mirrored positions of the first loop in the same order, 0.9 for 0.1 and 0.6
    // for 0.4, so forwards[i] is the value each must give.
    for (double t : {0.9, 0.6, 0.4, 0.1}) {
        EXPECT_NEAR(Curve().GetPInterpolatedValue(t, 1e-9)[0], forwards[i], 1e-9) << "at " << t;
        EXPECT_NEAR(read->GetPInterpolatedValue(t, 1e-9)[0], forwards[i], 1e-9) << "read back, at " << t;
        ++i;
    }
}

TEST_F(CustomColorGUITest, ThreeChannelShiftsRestoreTheCurve)
{
    ShowCurves({{{0.0, {0.1, 0.2, 0.3}}, {0.5, {0.4, 0.5, 0.6}}, {1.0, {0.7, 0.8, 0.9}}}});
    const std::vector<double> before = Values(Curve());
    ClickOn(Button(CustomColorGUI_cls::ID_CHANNEL_SHIFT));
    const std::vector<double> once = Values(Curve());
    // Each channel takes the value of the next one and the last takes the first: (0.1, 0.2, 0.3)
    // becomes (0.2, 0.3, 0.1).
    EXPECT_EQ(once[0], 0.2);
    EXPECT_EQ(once[1], 0.3);
    EXPECT_EQ(once[2], 0.1);
    ClickOn(Button(CustomColorGUI_cls::ID_CHANNEL_SHIFT));
    ClickOn(Button(CustomColorGUI_cls::ID_CHANNEL_SHIFT));
    // Exact equality is fair here because the values only change places and are never
    // recalculated.
    EXPECT_EQ(Values(Curve()), before);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    // Undoing one of three shifts leaves two, which puts the original blue 0.3 into red.
    EXPECT_EQ(Values(Curve())[0], 0.3);
}

TEST_F(CustomColorGUITest, ATemplateChoiceAppliesAndTheListReadsSelectAgain)
{
    ShowCurves({{{0.0, {0.5, 0.5, 0.5}}}});
    auto* combo = dynamic_cast<wxComboBox*>(mpGUI->mpCMNumParam->GetPCwxWindow(mpGUI->mTemplateIndex));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetValue(), "-- select --");
    combo->SetSelection(2); // "Cold Color"
    // In wxWidgets, SetSelection changes the list without sending an event, so the choice is
    // announced by hand.
    wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
    chosen.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_TRUE(WaitForQueuedEvents());
    ASSERT_EQ(Times(Curve()), (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(Values(Curve()), (std::vector<double>{0, 0, 1, 1, 0, 1, 1, 1}));
    // The choice falls back to 0 after it has been applied, so the same template can be picked
    // again.
    EXPECT_EQ(mpGUI->mTemplateChoice, 0);
    EXPECT_EQ(combo->GetValue(), "-- select --");
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(Values(Curve()), (std::vector<double>{0.5, 0.5, 0.5, 1}));
}

TEST_F(CustomColorGUITest, PageKeysJumpFromKeyToKey)
{
    ShowCurves({{{0.0, {1, 0, 0}}, {0.5, {0, 1, 0}}}});
    mpGUI->SetSliderIndex(10);
    mpGUI->UpdateCurrentIndex(false);
    // A page step as the slider reports it.
    auto page = [this](wxEventType type) {
        wxScrollEvent step(type, mpGUI->mpCSlider->GetId(), mpGUI->mpCSlider->GetValue(), wxHORIZONTAL);
        step.SetEventObject(mpGUI->mpCSlider);
        mpGUI->mpCSlider->GetEventHandler()->ProcessEvent(step);
        EXPECT_TRUE(WaitForQueuedEvents());
    };
    page(wxEVT_SCROLL_PAGEDOWN);
    // The key at 0.5 lies at 127.5 on the index scale and is reached as 128. The jump from 10
    // depends on the keys, not on a fixed page size.
    ASSERT_TRUE(WaitFor([this] { return mpCtrl->mCurrentIndex == 128; }, 2000)) << mpCtrl->mCurrentIndex;
    EXPECT_EQ(mpGUI->mpCSlider->GetValue(), 128);
    // On a key: the key's rows are enabled.
    EXPECT_TRUE(mpGUI->mpCMNumParam->Item(mpGUI->mIndexRow + 1).GetPCtrlWindow()->IsEnabled());
    // Past the last key the index stays on it.
    mpGUI->SetSliderIndex(200);
    mpGUI->UpdateCurrentIndex(false);
    page(wxEVT_SCROLL_PAGEDOWN);
    ASSERT_TRUE(WaitFor([this] { return mpCtrl->mCurrentIndex == 128; }, 2000)) << mpCtrl->mCurrentIndex;
    page(wxEVT_SCROLL_PAGEUP);
    // From the last key, paging up goes to the key before it at 0.
    ASSERT_TRUE(WaitFor([this] { return mpCtrl->mCurrentIndex == 0; }, 2000)) << mpCtrl->mCurrentIndex;
}

TEST_F(CustomColorGUITest, WithoutACurveTheColourButtonIsGreyAndOff)
{
    EXPECT_TRUE(WaitForQueuedEvents());
    wxWindow* colour = Button(CustomColorGUI_cls::ID_COLOR);
    EXPECT_FALSE(colour->IsEnabled());
    EXPECT_EQ(colour->GetBackgroundColour(), wxColour("GRAY"));
    EXPECT_FALSE(Button(CustomColorGUI_cls::ID_ADD_KEY)->IsEnabled());
    EXPECT_FALSE(mpGUI->mpCMNumMain->GetPCwxWindow(mpGUI->mRemoveButtonIndex)->IsEnabled());
    ClickOn(AddCurveButton());
    ASSERT_TRUE(WaitFor([&] { return colour->IsEnabled(); }));
    // The new curve begins in red and the index is at its start, so the button changes from grey
    // to that colour.
    EXPECT_EQ(colour->GetBackgroundColour(), wxColour(255, 0, 0));
}

TEST_F(CustomColorGUITest, AddAndRemoveKeysAtTheIndex)
{
    ShowCurves({{{0.0, {1, 0, 0}}, {1.0, {0, 0, 1}}}});
    // Index 51 is position 51 / 255 = 0.2, between the two keys; removing is therefore disabled
    // until a key is added there.
    mpGUI->SetSliderIndex(51);
    mpGUI->UpdateCurrentIndex(false);
    EXPECT_FALSE(Button(CustomColorGUI_cls::ID_REMOVE_KEY)->IsEnabled());
    ClickOn(Button(CustomColorGUI_cls::ID_ADD_KEY));
    ASSERT_EQ(Curve().GetKeyNumber(), 3u);
    EXPECT_NEAR(Curve().mVCKeyFrame[1].mTime, 0.2, 1e-12);
    EXPECT_TRUE(Button(CustomColorGUI_cls::ID_REMOVE_KEY)->IsEnabled());
    ClickOn(Button(CustomColorGUI_cls::ID_REMOVE_KEY));
    EXPECT_EQ(Curve().GetKeyNumber(), 2u);
    // Adding and removing are separate steps: the first undo restores the removed key, the second
    // takes away the added one.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(Curve().GetKeyNumber(), 3u);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(Curve().GetKeyNumber(), 2u);
}

TEST_F(CustomColorGUITest, TheColourButtonSetsTheKeyThroughTheSharedDialog)
{
    ShowCurves({{{0.0, {1, 0, 0}}, {1.0, {0, 0, 1}}}});
    mpGUI->SetSliderIndex(255);
    mpGUI->UpdateCurrentIndex(false);
    int shown = 0;
    wxColour offered;
    // The answerer must exist before the click, since the modal dialog would otherwise hold up the
    // test. It records the offered colour before replacing it.
    ModalDialogAnswerer answer([&](wxDialog& d) {
        auto& dialog = dynamic_cast<wxColourDialog&>(d);
        offered = dialog.GetColourData().GetColour();
        dialog.GetColourData().SetColour(wxColour(0, 51, 255));
        ++shown;
        return wxID_OK;
    });
    ClickOn(Button(CustomColorGUI_cls::ID_COLOR));
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(offered, wxColour(0, 0, 255));
    // Green 51 reaches the key as 51 / 255 = 0.2.
    EXPECT_DOUBLE_EQ(Curve().mVCKeyFrame[1].mpValue[1], 0.2);
    // The same colour again adds no step.
    const size_t steps = GCUndoList.GetSize();
    ModalDialogAnswerer same([&](wxDialog& d) {
        dynamic_cast<wxColourDialog&>(d).GetColourData().SetColour(wxColour(0, 51, 255));
        return wxID_OK;
    });
    ClickOn(Button(CustomColorGUI_cls::ID_COLOR));
    EXPECT_EQ(GCUndoList.GetSize(), steps);
    // The undo lands on the first colour edit, because choosing the same colour again left nothing
    // on the list.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_DOUBLE_EQ(Curve().mVCKeyFrame[1].mpValue[1], 0.0);
}

TEST_F(CustomColorGUITest, ClickingAnotherCurveInTheSelectorMakesItActive)
{
    ShowCurves({{{0.0, {1, 0, 0}}}, {{0.0, {0, 1, 0}}}});
    wxWindow* selector = mpGUI->mpCMNumMain->GetPCwxWindow(mpGUI->mSelectorIndex);
    // Clicks 30 pixels from the left edge, at middle height, which must hit the entry of the
    // second curve.
    ClickOn(selector, 30, -1);
    ASSERT_TRUE(WaitFor([this] { return mpCtrl->mActiveItem == 1; }, 2000));
    // The displayed colour must follow the switch: green 1.0 of curve 1 is shown as 255.
    EXPECT_EQ(mpCtrl->mADispColor[1], 255);
    EXPECT_GE(CountMenu(6103), 1);
}
