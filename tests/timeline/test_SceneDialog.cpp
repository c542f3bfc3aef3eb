// The Scene dialog: scene length, work area and the key-frame mode.
#include <wx/textctrl.h>

#include "TimeLineFixture.h"
#include "app/clsScene.h"
#include "harness/TestSupport.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {
// Runs the Scene dialog against a scene of length 99 with keys at frames 40 and 80, then checks
// the clock, the keys and the undo list. Run opens the dialog through Scene_cls::RunModal while a
// callback fills in the form and presses a button. Key times are stored as fractions of the scene
// length, so a new length moves a key to another frame unless its time is rescaled. The last test
// skips the dialog and calls the steps for the temporary values directly.
class SceneDialog : public TimeLineTest {
protected:
    void SetUp() override
    {
        TimeLineTest::SetUp();
        // All the ends sit at 99, so the work area ends exactly at the scene's end, the case in
        // which it follows a new length.
        mClock.mCMaxFrame.mValue = 99;
        mClock.mPrevMaxFrame = 99;
        mClock.mCWorkAreaMax.mValue = 99;
        mClock.mCActiveAreaMax.mValue = 99;
        MakeTimeLine();
        mpKeys = AddRow("Glow", {})->mpCParam;
        const double v = 1.0;
        // Frame 40 of 99 is stored as the time 40/99, about 0.404.
        mpKeys->ExecCommandSetKey(40.0 / 99, &v, 1, nullptr, nullptr);
        mpKeys->ExecCommandSetKey(80.0 / 99, &v, 1, nullptr, nullptr);
        ShowAll();
        mpScene = std::make_unique<Scene_cls>(mpFrame, &mClock);
        // Drops whatever the setup recorded, so the tests can tell that no further step is left to
        // undo.
        GCUndoList.Clear();
    }
    void TearDown() override
    {
        CloseAllTopLevelWindows();
        // The scene was given mpFrame and the address of mClock, so it goes before the fixture is
        // torn down.
        mpScene.reset();
        TimeLineTest::TearDown();
    }
    // Gives the keys' frames as they would be in a scene of that length. Adding 0.5 rounds to the
    // nearest frame: 40/99 over 49 is 19.8, which gives 20, where truncation would give 19.
    std::vector<int> Frames(int length) const
    {
        std::vector<int> frames;
        for (const KeyFrame_cls& k : mpKeys->mVCKeyFrame)
            frames.push_back(static_cast<int>(k.mTime * length + 0.5));
        return frames;
    }
    // Runs the dialog; the user types the length and picks the mode.
    bool Run(int length, int mode, bool ok)
    {
        // Set up before RunModal, which does not return until the dialog ends; the callback does
        // its work in between.
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            MultiNumericalInputsPanel_cls* form = mpScene->mpCGUI->mpCMNum;
            auto* field = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(0));
            auto* list = dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(4));
            // Entry 0 must be the length field and entry 4 the mode list. A cast that fails gives
            // null, and the callback then cancels, so the test fails instead of hanging or
            // crashing.
            EXPECT_TRUE(field != nullptr && list != nullptr);
            if (field == nullptr || list == nullptr)
                return static_cast<int>(wxID_CANCEL);
            // The form must open with the clock's present length, also on a second run.
            EXPECT_EQ(field->GetValue(), wxString::Format("%d", mClock.mCMaxFrame.mValue));
            field->ChangeValue(wxString::Format("%d", length));
            list->SetValueInt(mode);
            // The button event is made by hand and handled at once, so the return code is ready to
            // be read below.
            wxCommandEvent press(wxEVT_BUTTON, ok ? wxID_OK : wxID_CANCEL);
            press.SetEventObject(&dialog);
            dialog.GetEventHandler()->ProcessEvent(press);
            return dialog.GetReturnCode();
        });
        return mpScene->RunModal(mpFrame);
    }

    Parameters_cls* mpKeys = nullptr;
    std::unique_ptr<Scene_cls> mpScene;
};
} // namespace

TEST_F(SceneDialog, FixKeyKeepsFrameNumbersInOneUndoStep)
{
    EXPECT_TRUE(Run(49, Scene_cls::KEY_FIX, true));
    EXPECT_EQ(mClock.mCMaxFrame.mValue, 49);
    EXPECT_EQ(mClock.mCSceneLengthType.mValue, 1u);
    // Frame 40 stays frame 40; frame 80 lies past the end and is clamped.
    EXPECT_EQ(Frames(49), (std::vector<int>{40, 49}));
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(mClock.mCMaxFrame.mValue, 99);
    EXPECT_EQ(mClock.mCWorkAreaMax.mValue, 99);
    EXPECT_EQ(mClock.mCSceneLengthType.mValue, 0u);
    EXPECT_EQ(Frames(99), (std::vector<int>{40, 80}));
    // One undo brought back the length, the work area, the mode and the keys; an empty list now
    // proves they were a single step.
    EXPECT_FALSE(GCUndoList.UndoCurrent());
    // The redo sets the length and moves the keys again.
    GCUndoList.ExecCurrent();
    EXPECT_EQ(mClock.mCMaxFrame.mValue, 49);
    EXPECT_EQ(mClock.mCWorkAreaMax.mValue, 49);
    EXPECT_EQ(Frames(49), (std::vector<int>{40, 49}));
}

TEST_F(SceneDialog, FlexibleKeyKeepsTheTimes)
{
    EXPECT_TRUE(Run(49, Scene_cls::KEY_FLEXIBLE, true));
    EXPECT_EQ(mClock.mCMaxFrame.mValue, 49);
    // The same time now falls on another frame: 40/99 of 49 is 19.8, so the key moves from frame
    // 40 to about 20.
    EXPECT_DOUBLE_EQ(mpKeys->mVCKeyFrame[0].mTime, 40.0 / 99);
    EXPECT_DOUBLE_EQ(mpKeys->mVCKeyFrame[1].mTime, 80.0 / 99);
    // The work area's end was at the old end: it follows.
    EXPECT_EQ(mClock.mCWorkAreaMax.mValue, 49);
}

TEST_F(SceneDialog, FixKeyToOrFromZeroFramesKeepsTheKeysAndSaysWhy)
{
    MsgBoxRecorder boxes;
    EXPECT_TRUE(Run(0, Scene_cls::KEY_FIX, true));
    EXPECT_EQ(mClock.mCMaxFrame.mValue, 0);
    // With 0 frames a frame number cannot be turned into a fraction of the length, so the times
    // stay and the length still changes.
    EXPECT_DOUBLE_EQ(mpKeys->mVCKeyFrame[0].mTime, 40.0 / 99);
    EXPECT_DOUBLE_EQ(mpKeys->mVCKeyFrame[1].mTime, 80.0 / 99);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().message.Contains("0 frames")) << boxes.last().message;

    // Back from 0 frames: scaling by 0 would put every key on frame 0.
    EXPECT_TRUE(Run(49, Scene_cls::KEY_FIX, true));
    EXPECT_EQ(mClock.mCMaxFrame.mValue, 49);
    EXPECT_DOUBLE_EQ(mpKeys->mVCKeyFrame[0].mTime, 40.0 / 99);
    EXPECT_DOUBLE_EQ(mpKeys->mVCKeyFrame[1].mTime, 80.0 / 99);
    // The second run explains itself too, one message for each length change.
    EXPECT_EQ(boxes.count(), 2u);
    // Each change of length is a step of its own; the keys never moved.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(mClock.mCMaxFrame.mValue, 0);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(mClock.mCMaxFrame.mValue, 99);
    EXPECT_DOUBLE_EQ(mpKeys->mVCKeyFrame[0].mTime, 40.0 / 99);
    EXPECT_DOUBLE_EQ(mpKeys->mVCKeyFrame[1].mTime, 80.0 / 99);
    EXPECT_FALSE(GCUndoList.UndoCurrent());
    // Every undo block that was opened has been closed again, also where the keys were left alone.
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
}

TEST_F(SceneDialog, CancelChangesNothing)
{
    // Length and mode are both changed in the form before Cancel, so there is something to
    // discard.
    EXPECT_FALSE(Run(10, Scene_cls::KEY_FIX, false));
    EXPECT_EQ(mClock.mCMaxFrame.mValue, 99);
    EXPECT_EQ(mClock.mCSceneLengthType.mValue, 0u);
    EXPECT_EQ(Frames(99), (std::vector<int>{40, 80}));
    EXPECT_FALSE(GCUndoList.UndoCurrent());
}

TEST_F(SceneDialog, LengthsOutsideTheRangeAreClamped)
{
    // Fills the temporary values first, so that only the two set below are out of range.
    mpScene->InitializeTmpValues();
    mpScene->mSceneLength = 70000;
    mpScene->mWorkAreaMin = -5;
    mpScene->AssignTmpValues();
    EXPECT_EQ(mClock.mCMaxFrame.mValue, 65535);
    EXPECT_EQ(mClock.mCWorkAreaMin.mValue, 0);
}
