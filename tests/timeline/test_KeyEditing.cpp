// Key editing on the strips with real mouse and keys: dragging, kind
// switching by modifier clicks, rubber bands, cancelled drags and the
// clipboard keys.
#include "TimeLineFixture.h"

namespace {
class KeyEditing : public TimeLineTest {
protected:
    void SetUp() override
    {
        TimeLineTest::SetUp();
        MakeTimeLine();
        mpA = AddRow("Glow", {20, 50, 80});
        mpB = AddRow("Fade", {20, 60});
        ShowAll();
        GCUndoList.Clear();
    }
    Parameters_cls* A() { return mpA->mpCParam; }
    Parameters_cls* B() { return mpB->mpCParam; }

    ParametersPanel_cls* mpA = nullptr;
    ParametersPanel_cls* mpB = nullptr;
};
} // namespace

TEST_F(KeyEditing, DraggingAKeyByFiveFramesIsOneUndoStep)
{
    DragFromTo(FramePoint(mpA, 20), FramePoint(mpA, 25));
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{25, 50, 80}));
    EXPECT_TRUE(Strip(mpA)->IsActive());

    // Ctrl+Z goes from the strip up to the main window's undo.
    Type('z', wxMOD_CONTROL);
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 50, 80}));
    EXPECT_FALSE(GCUndoList.UndoCurrent()); // the drag was the only step
}

TEST_F(KeyEditing, SelectedKeysOfSeveralRowsMoveTogether)
{
    ClickAt(FramePoint(mpA, 50));
    ClickAt(FramePoint(mpB, 60), wxMOD_SHIFT);
    ASSERT_TRUE(Strip(mpA)->IsSelected());
    ASSERT_TRUE(Strip(mpB)->IsActive());
    ASSERT_EQ(SelectedFrames(A()), std::vector<int>{50});
    ASSERT_EQ(SelectedFrames(B()), std::vector<int>{60});

    DragFromTo(FramePoint(mpB, 60), FramePoint(mpB, 70));
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 60, 80}));
    EXPECT_EQ(KeyFrames(B()), (std::vector<int>{20, 70}));
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 50, 80}));
    EXPECT_EQ(KeyFrames(B()), (std::vector<int>{20, 60}));
}

TEST_F(KeyEditing, ReleasingFarBelowTheStripMovesNothing)
{
    const wxPoint from = FramePoint(mpA, 50);
    const int h = Strip(mpA)->GetClientSize().GetHeight();
    DragFromTo(from, FramePoint(mpA, 60, 8 + 3 * h + 2));
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 50, 80}));
    EXPECT_FALSE(GCUndoList.UndoCurrent());
    // Just inside the allowed band the same drag moves the key.
    DragFromTo(FramePoint(mpA, 50), FramePoint(mpA, 60, 8 + 2 * h));
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 60, 80}));
}

// The toolkit merges motions: a quick release can come without the motion
// that brought the pointer there. The key lands where the button was let
// go; a press and release with no motion between moves nothing.
TEST_F(KeyEditing, TheKeyLandsWhereTheButtonIsLetGo)
{
    TimeLinePanel_cls* strip = Strip(mpA);
    const auto send = [strip](wxEventType type, const wxPoint& screen, bool down) {
        wxMouseEvent event(type);
        const wxPoint at = strip->ScreenToClient(screen);
        event.m_x = at.x;
        event.m_y = at.y;
        event.m_leftDown = down;
        event.SetEventObject(strip);
        event.SetId(strip->GetId());
        strip->GetEventHandler()->ProcessEvent(event);
    };
    send(wxEVT_LEFT_DOWN, FramePoint(mpA, 50), true);
    send(wxEVT_MOTION, FramePoint(mpA, 55), true);
    send(wxEVT_LEFT_UP, FramePoint(mpA, 60), false);
    EXPECT_FALSE(strip->HasCapture());
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 60, 80}));
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 50, 80}));

    // Pressed beside the key and let go further on, without a motion.
    const wxPoint beside = FramePoint(mpA, 50) + wxPoint(2, 0);
    send(wxEVT_LEFT_DOWN, beside, true);
    send(wxEVT_LEFT_UP, beside + wxPoint(1, 0), false);
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 50, 80}));
    EXPECT_FALSE(GCUndoList.UndoCurrent());
}

TEST_F(KeyEditing, ALostCaptureCancelsTheDrag)
{
    MoveTo(FramePoint(mpA, 50));
    ASSERT_TRUE(mInput.ButtonDown(mSim));
    MoveTo(FramePoint(mpA, 55));
    MoveTo(FramePoint(mpA, 60));
    ASSERT_TRUE(Strip(mpA)->HasCapture());
    wxMouseCaptureLostEvent lost(Strip(mpA)->GetId());
    Strip(mpA)->ReleaseMouse();
    Strip(mpA)->GetEventHandler()->ProcessEvent(lost);
    ASSERT_TRUE(mInput.ButtonUp(mSim));
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 50, 80}));
    EXPECT_FALSE(GCUndoList.UndoCurrent());
}

TEST_F(KeyEditing, CtrlClicksCycleTheKindOfTheSelectedKeys)
{
    ASSERT_EQ(A()->mVCKeyFrame[1].mType, KeyFrame_cls::INTERP_HERMITE_AUTO);
    ClickAt(FramePoint(mpA, 50), wxMOD_CONTROL);
    EXPECT_EQ(A()->mVCKeyFrame[1].mType, KeyFrame_cls::INTERP_LINEAR);
    ClickAt(FramePoint(mpA, 50), wxMOD_CONTROL);
    EXPECT_EQ(A()->mVCKeyFrame[1].mType, KeyFrame_cls::INTERP_HERMITE_AUTO);
    ClickAt(FramePoint(mpA, 50), wxMOD_CONTROL | wxMOD_ALT);
    EXPECT_EQ(A()->mVCKeyFrame[1].mType, KeyFrame_cls::INTERP_STEP);
    // Only the clicked (selected) key changed.
    EXPECT_EQ(A()->mVCKeyFrame[0].mType, KeyFrame_cls::INTERP_HERMITE_AUTO);
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 50, 80}));
    // Each switch is undoable.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(A()->mVCKeyFrame[1].mType, KeyFrame_cls::INTERP_HERMITE_AUTO);
}

TEST_F(KeyEditing, RubberBandsSelectTheSameKeysInBothDirections)
{
    ClickAt(FramePoint(mpA, 35)); // activates the row, selects nothing
    ASSERT_TRUE(Strip(mpA)->IsActive());
    ASSERT_TRUE(SelectedFrames(A()).empty());

    DragFromTo(FramePoint(mpA, 45), FramePoint(mpA, 85));
    const std::vector<int> leftToRight = SelectedFrames(A());
    ClickAt(FramePoint(mpA, 35)); // a press on nothing clears the selection
    ASSERT_TRUE(SelectedFrames(A()).empty());
    DragFromTo(FramePoint(mpA, 85), FramePoint(mpA, 45));
    const std::vector<int> rightToLeft = SelectedFrames(A());
    EXPECT_EQ(leftToRight, (std::vector<int>{50, 80}));
    EXPECT_EQ(rightToLeft, leftToRight);
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 50, 80}));
}

TEST_F(KeyEditing, DeleteCopyCutAndPaste)
{
    // Delete removes the selected key, as one step.
    ClickAt(FramePoint(mpA, 80));
    Type(WXK_DELETE);
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 50}));
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 50, 80}));

    // Ctrl+C keeps the key; Ctrl+V puts the first pasted key on the current
    // time.
    ClickAt(FramePoint(mpA, 20));
    ASSERT_EQ(SelectedFrames(A()), std::vector<int>{20});
    Type('c', wxMOD_CONTROL);
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 50, 80}));
    mClock.mCurrentFrame = 35;
    mClock.UpdateDF3SeqGUI(false);
    Type('v', wxMOD_CONTROL);
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 35, 50, 80}));
    EXPECT_DOUBLE_EQ(A()->mVCKeyFrame[1].mpValue[0], 20.0);

    // Ctrl+X removes the key and pastes it elsewhere.
    ClickAt(FramePoint(mpA, 50));
    Type('x', wxMOD_CONTROL);
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 35, 80}));
    mClock.mCurrentFrame = 65;
    mClock.UpdateDF3SeqGUI(false);
    Type('v', wxMOD_CONTROL);
    EXPECT_EQ(KeyFrames(A()), (std::vector<int>{20, 35, 65, 80}));
    EXPECT_DOUBLE_EQ(A()->mVCKeyFrame[2].mpValue[0], 50.0);

    // Other keys go on to the main window.
    const int before = mTopKeys;
    Type('q');
    EXPECT_GT(mTopKeys, before);
}

TEST_F(KeyEditing, ShiftSnapsADragOntoAMarkedFrame)
{
    // 200 frames: the active span gives a snap radius of 2. Row A's keys
    // lie at frames 40, 100, 160, row B's at 40 and 120.
    mClock.mCMaxFrame.mValue = 200;
    mClock.mPrevMaxFrame = 200;
    mClock.mCActiveAreaMax.mValue = 200;
    mClock.mCWorkAreaMax.mValue = 200;
    mClock.UpdateDF3SeqGUI(false);
    ASSERT_TRUE(WaitFor([this] { return Settled(); }));
    auto point = [this](ParametersPanel_cls* row, double frame) {
        TimeLinePanel_cls* strip = Strip(row);
        const int w = strip->GetClientSize().GetWidth();
        return strip->ClientToScreen(
            wxPoint(TimeLinePanel_cls::ColumnFromDoubleIndex(frame / 200, 0.0, 1.0, w, TLPanelBase_cls::kMargin), 8));
    };
    auto frames = [this] {
        std::vector<int> f;
        for (const KeyFrame_cls& k : A()->mVCKeyFrame)
            f.push_back(static_cast<int>(k.mTime * 200 + 0.5));
        return f;
    };
    // Released near frame 122 with Shift: the mark of B's key at 120 wins.
    DragFromTo(point(mpA, 100), point(mpA, 121.6), wxMOD_SHIFT);
    EXPECT_EQ(frames(), (std::vector<int>{40, 120, 160}));
    // Without Shift the key stays where it is released.
    DragFromTo(point(mpA, 120), point(mpA, 134));
    EXPECT_EQ(frames(), (std::vector<int>{40, 134, 160}));
}
