// The Edit Key dialog of a strip, answered through the modal seam.
#include <wx/textctrl.h>

#include "TimeLineFixture.h"
#include "harness/TestSupport.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsWidgetEX.h"

namespace {
// AddRow gives each key its own frame number as its value, so the keys hold 20, 50 and 80. With
// linear keys the curve's value equals the frame between them too: at frame 35 it is 20 + 15/30 *
// 30 = 35. The expected texts below rest on this.
class EditKeyDialog : public TimeLineTest {
protected:
    void SetUp() override
    {
        TimeLineTest::SetUp();
        MakeTimeLine();
        mpRow = AddRow("Glow", {20, 50, 80}, KeyFrame_cls::INTERP_LINEAR);
        ShowAll();
        // Emptied last, so that the first UndoCurrent of a test can only meet a step made by the
        // test itself.
        GCUndoList.Clear();
    }
    // Selects the key at the frame as a click does.
    void SelectKey(int frame) { ClickAt(FramePoint(mpRow, frame)); }

    ParametersPanel_cls* mpRow = nullptr;
};

// A copy of what the dialog showed, taken while it is open, because the tests check it after
// CreateKeyDLG has returned. The defaults of the frame's two flags are the opposite of what the
// first test expects, so a dialog that was never looked at fails there.
struct Seen {
    bool frameShown = false;
    bool frameEnabled = true;
    bool kindShown = false;
    wxString title;
    wxString frameText;
    wxString valueText;
    std::vector<wxString> kinds;
    wxColour background;
};

// Reads the form by window index: 0 is the frame, 1 the value, 2 the kind. A window that is null
// or of another type leaves its fields at their defaults instead of crashing the test.
Seen Look(MultiNumericalInputs_cls* form)
{
    Seen seen;
    seen.title = form->GetTitle();
    wxWindow* frame = form->GetPCwxWindow(0);
    seen.frameShown = frame != nullptr && frame->IsShown();
    seen.frameEnabled = frame != nullptr && frame->IsEnabled();
    if (auto* text = dynamic_cast<wxTextCtrl*>(frame))
        seen.frameText = text->GetValue();
    if (auto* value = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(1))) {
        seen.valueText = value->GetValue();
        seen.background = value->GetBackgroundColour();
    }
    if (auto* kind = dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(2))) {
        seen.kindShown = kind->IsShown();
        for (unsigned int i = 0; i < kind->GetCount(); ++i)
            seen.kinds.push_back(kind->GetString(i));
    }
    return seen;
}

// Sends the button's event straight to its handlers, which run before this returns, so a caller
// can read the dialog's return code on the next line.
void PressOK(MultiNumericalInputs_cls* form)
{
    wxCommandEvent ok(wxEVT_BUTTON, form->mpCButtonOK->GetId());
    ok.SetEventObject(form->mpCButtonOK);
    form->mpCButtonOK->ProcessWindowEvent(ok);
}
} // namespace

TEST_F(EditKeyDialog, ShowsTheKeyAndOKSetsIt)
{
    SelectKey(50);
    Seen seen;
    ModalDialogAnswerer user([&](wxDialog& dialog) {
        auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
        if (form == nullptr)
            return static_cast<int>(wxID_CANCEL);
        seen = Look(form);
        auto* value = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(1));
        auto* kind = dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(2));
        if (value == nullptr || kind == nullptr)
            return static_cast<int>(wxID_CANCEL);
        // ChangeValue sends no text event, so the new value reaches the key only if OK reads the
        // field.
        value->ChangeValue("7.5");
        kind->SetValueInt(KeyFrame_cls::INTERP_STEP);
        PressOK(form);
        return dialog.GetReturnCode();
    });
    // The click chose the key: the dialog is expected to show frame 50, whatever the 0, 0 passed
    // here.
    Strip(mpRow)->CreateKeyDLG(0, 0);
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(seen.title, "Glow");
    EXPECT_TRUE(seen.frameShown);
    EXPECT_FALSE(seen.frameEnabled);
    EXPECT_EQ(seen.frameText, "50");
    // Only the leading digits are compared, which leaves the number of decimals open.
    EXPECT_EQ(seen.valueText.ToStdString().substr(0, 2), "50");
    EXPECT_EQ(seen.kinds, (std::vector<wxString>{"LINEAR", "HERMITE (AUTO)", "HERMITE (SEMIAUTO)", "HERMITE", "STEP"}));
    // This background marks a value that belongs to an existing key; the tests without such a key
    // expect another colour.
    EXPECT_EQ(seen.background, wxColour(255, 255, 192));

    EXPECT_EQ(KeyFrames(mpRow->mpCParam), (std::vector<int>{20, 50, 80}));
    const KeyFrame_cls& key = mpRow->mpCParam->mVCKeyFrame[1];
    EXPECT_DOUBLE_EQ(key.mpValue[0], 7.5);
    EXPECT_EQ(key.mType, KeyFrame_cls::INTERP_STEP);
    EXPECT_TRUE(key.mbSelected);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    // Looked up again instead of through the reference above, which an undo that rebuilds the
    // vector would leave dangling. One undo has to bring back both value and kind.
    EXPECT_DOUBLE_EQ(mpRow->mpCParam->mVCKeyFrame[1].mpValue[0], 50.0);
    EXPECT_EQ(mpRow->mpCParam->mVCKeyFrame[1].mType, KeyFrame_cls::INTERP_LINEAR);
}

TEST_F(EditKeyDialog, CancelChangesNothing)
{
    SelectKey(80);
    // The serialised text covers more than the key frames that KeyFrames would compare.
    const std::vector<std::string> before = {mpRow->mpCParam->Serialize().ToStdString()};
    ModalDialogAnswerer user([&](wxDialog& dialog) {
        auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
        if (auto* value = form != nullptr ? dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(1)) : nullptr)
            value->ChangeValue("3");
        return static_cast<int>(wxID_CANCEL);
    });
    Strip(mpRow)->CreateKeyDLG(0, 0);
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(mpRow->mpCParam->Serialize().ToStdString(), before[0]);
    EXPECT_FALSE(GCUndoList.UndoCurrent());
}

TEST_F(EditKeyDialog, BetweenKeysItEditsTheCurveAtTheCurrentTime)
{
    mClock.mCurrentFrame = 35;
    mClock.UpdateDF3SeqGUI(false);
    Seen seen;
    ModalDialogAnswerer user([&](wxDialog& dialog) {
        auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
        if (form == nullptr)
            return static_cast<int>(wxID_CANCEL);
        seen = Look(form);
        // OK is pressed with the value untouched: that alone has to add a key at 35.
        PressOK(form);
        return dialog.GetReturnCode();
    });
    // The filter chain's way: an explicit origin edits at the current time.
    Strip(mpRow)->CreateKeyDLG(5, 5, wxPoint(10, 10));
    EXPECT_EQ(seen.frameText, "35");
    EXPECT_EQ(seen.valueText.ToStdString().substr(0, 2), "35"); // linear between 20 and 50
    EXPECT_NE(seen.background, wxColour(255, 255, 192));
    EXPECT_EQ(KeyFrames(mpRow->mpCParam), (std::vector<int>{20, 35, 50, 80}));
}

TEST_F(EditKeyDialog, AConstantParameterGetsEditValueWithoutFrameAndKind)
{
    Parameters_cls* p = mpRow->mpCParam;
    // The keys stay in the vector; only the flag makes the parameter constant.
    p->mCTimeDepend.mValue = false;
    Seen seen;
    ModalDialogAnswerer user([&](wxDialog& dialog) {
        auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&dialog);
        if (form == nullptr)
            return static_cast<int>(wxID_CANCEL);
        seen = Look(form);
        return static_cast<int>(wxID_CANCEL);
    });
    Strip(mpRow)->CreateKeyDLG(0, 0);
    // Needed because hidden fields look the same as the defaults of Seen: the count shows that a
    // dialog did open.
    EXPECT_EQ(user.count(), 1);
    EXPECT_FALSE(seen.frameShown);
    EXPECT_FALSE(seen.kindShown);
    EXPECT_NE(seen.background, wxColour(255, 255, 192));
}
