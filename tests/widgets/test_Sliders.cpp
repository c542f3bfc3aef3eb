/*
 * Tests sliders whose integer positions stand for int, float or double values and which turn a
 * mouse drag into one undo step. The drag tests move the pointer with PressAt, GlideTo or MoveTo
 * and ReleaseButton, after waiting until the slider is drawn. During a drag an undo block is open,
 * and release, loss of focus or capture, or the slider's destruction closes it. Meanwhile scroll
 * events reach the parent, where BindLikeAForm records a command for each changed value inside
 * that block. GCUndoList outlives a single test, so the fixture empties it before and after each
 * one.
 */
#include "WidgetFixture.h"
#include "base/clsUndoManager.h"
#include "widgets/clsSliderInt.h"

namespace {
// Sets a variable; the undo command of a step sets the old value back.
class SetInt : public CommandItem_cls {
public:
    SetInt(int& target, int value) : mTarget(target), mValue(value) {}
    bool Execute(bool) override
    {
        mTarget = mValue;
        return false;
    }
    // A reference, so the target must outlive the commands in the undo list. For bound, a fixture
    // member, this holds because TearDown clears the list before the fixture ends.
    int& mTarget;
    int mValue;
};
} // namespace

class Sliders : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        GCUndoList.Clear();
        GCUndoList.ResetBlockDepth();
    }
    void TearDown() override
    {
        // The base goes first, so that whatever its teardown still records or closes in the undo
        // list is wiped by the lines after it.
        WidgetTest::TearDown();
        GCUndoList.Clear();
        GCUndoList.ResetBlockDepth();
    }

    // Plays the form: every scroll event that reaches the parent window
    // stores the slider's position in a bound variable, as one undoable
    // step whenever the value changes.
    void BindLikeAForm(wxSlider* slider)
    {
        wxWindow* parent = slider->GetParent();
        auto assign = [this, slider](wxScrollEvent& e) {
            ++scrollEvents;
            const int now = slider->GetValue();
            // The two event types can report the same position one after the other, and without
            // this test each repeat would add an undo step that changes nothing.
            if (now != bound) {
                // The second command copies the old value while bound is still unchanged. With
                // bound at 10 and the slider at 12, executing sets 12 and undoing sets 10.
                GCUndoList.SetNewCommand(new SetInt(bound, now), new SetInt(bound, bound));
                GCUndoList.ExecCurrent();
            }
            e.Skip();
        };
        // Bound on the parent, which scroll events reach by propagation. The handler keeps the
        // bare slider pointer, so it must not run once the slider is gone.
        parent->Bind(wxEVT_SCROLL_THUMBTRACK, assign);
        parent->Bind(wxEVT_SCROLL_CHANGED, assign);
    }

    // Presses the left button on the slider's track at a fraction of its
    // width.
    void PressAt(wxSlider* slider, double fraction)
    {
        const wxSize size = slider->GetClientSize();
        EXPECT_TRUE(MovePointer(OnScreen(slider, static_cast<int>(size.x * fraction), size.y / 2)));
        EXPECT_TRUE(PressButton());
    }
    // Moves the held pointer in small steps, as a hand does.
    void GlideTo(wxSlider* slider, double from, double to)
    {
        const int steps = 12;
        // Starts at 1 because the pointer is already at from. Going from 0.1 to 0.85 each step
        // adds 0.0625, so the first stop is 0.1625 and the twelfth is exactly 0.85.
        for (int i = 1; i <= steps; ++i)
            MoveTo(slider, from + (to - from) * i / steps);
    }
    void MoveTo(wxSlider* slider, double fraction)
    {
        const wxSize size = slider->GetClientSize();
        EXPECT_TRUE(MovePointer(OnScreen(slider, static_cast<int>(size.x * fraction), size.y / 2)));
    }

    // A fresh parent window for one case of a table.
    wxPanel* NewHost() { return new wxPanel(mpPanel, wxID_ANY, wxPoint(0, 0), wxSize(380, 120)); }

    int bound = 0;
    int scrollEvents = 0;
};

TEST_F(Sliders, FloatAndDoubleWrappersMapValuesToPositions)
{
    auto* f = new SliderFloat_cls(mpPanel, 7400, 0, 0, 10, wxPoint(10, 10), wxSize(200, -1));
    f->SetRangeSliderWrapperFloat(0, 200, 100);
    EXPECT_EQ(f->GetMin(), 0);
    EXPECT_EQ(f->GetMax(), 200);
    // With 100 steps per unit the position is the value times 100, cut to a whole number and held
    // to the range: 0.019 gives 1.9, so position 1, which reads back as 0.01, while 2.5 gives 250,
    // held to 200, which reads back as 2.0.
    struct Case {
        double value;
        int position;
        double back;
    } cases[] = {{0.5, 50, 0.5}, {0.019, 1, 0.01}, {1.999, 199, 1.99}, {2.5, 200, 2.0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        f->SetValueFloat(static_cast<float>(c.value));
        EXPECT_EQ(f->GetValue(), c.position);
        EXPECT_FLOAT_EQ(f->GetValueNumber(), static_cast<float>(c.back));
    }
    auto* d = new SliderDouble_cls(mpPanel, 7401, 0, 0, 10, wxPoint(10, 50), wxSize(200, -1));
    d->SetRangeSliderWrapperDouble(-100, 100, 100);
    d->SetValueDouble(-0.257);
    // -25.7 is cut towards zero to -25 and not rounded down to -26.
    EXPECT_EQ(d->GetValue(), -25);
    EXPECT_DOUBLE_EQ(d->GetValueNumber(), -0.25);
}

TEST_F(Sliders, StepsSetThePageSizeAndAreAtLeastOne)
{
    auto* s = new SliderDouble_cls(mpPanel, 7410, 0, 0, 10, wxPoint(10, 10), wxSize(200, -1));
    EXPECT_EQ(s->GetPageSize(), 1);
    // These two cases enclose the change of page size: 0 to 100 with 10 steps still gets 1, 0 to
    // 110 with 11 steps gets 10.
    s->SetRangeSliderWrapperDouble(0, 100, 10);
    EXPECT_EQ(s->GetPageSize(), 1);
    s->SetRangeSliderWrapperDouble(0, 110, 11);
    EXPECT_EQ(s->GetPageSize(), 10);
    // The steps divide the position when a value is read back, so zero must not be kept. With 1
    // stored instead, value 3 is position 3 and reads back as 3.0.
    s->SetRangeSliderWrapperDouble(0, 10, 0);
    EXPECT_EQ(s->mSteps, 1);
    s->SetValueDouble(3);
    EXPECT_DOUBLE_EQ(s->GetValueNumber(), 3.0);
    auto* f = new SliderFloat_cls(mpPanel, 7411, 0, 0, 10, wxPoint(10, 60), wxSize(200, -1));
    f->SetRangeSliderWrapperFloat(0, 10, -5);
    EXPECT_EQ(f->mSteps, 1);
}

TEST_F(Sliders, WrapRangeClampsADraggedThumb)
{
    // A wrap range of 0 to 0 sets no limit, so the thumb reaches both ends, 0 and 10. A range of 2
    // to 8 stops it at 2 and 8, although the slider itself still runs from 0 to 10.
    struct Case {
        int wrapMin, wrapMax;
        int atLeft, atRight;
    } cases[] = {{2, 8, 2, 8}, {0, 0, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrapMax);
        wxPanel* host = NewHost();
        auto* s = new SliderInt_cls(host, 7420, 5, 0, 10, wxPoint(10, 10), wxSize(300, -1));
        s->SetRangeSliderWrapperInt(c.wrapMin, c.wrapMax);
        std::vector<int> positions;
        auto record = [&](wxScrollEvent& e) { positions.push_back(e.GetPosition()); };
        host->Bind(wxEVT_SCROLL_THUMBTRACK, record);
        host->Bind(wxEVT_SCROLL_CHANGED, record);
        ASSERT_TRUE(WaitUntilDrawn(s));
        // Value 5 of 0 to 10 puts the thumb near the middle, so the press lands on it and the
        // glide drags it along.
        PressAt(s, 0.5);
        GlideTo(s, 0.5, 0.99);
        EXPECT_EQ(s->GetValue(), c.atRight);
        GlideTo(s, 0.99, 0.01);
        EXPECT_EQ(s->GetValue(), c.atLeft);
        EXPECT_TRUE(ReleaseButton());
        ASSERT_FALSE(positions.empty());
        // Looks at each reported position and not just the last, because the parent must not see a
        // value outside the wrap range even for a moment.
        for (int p : positions) {
            EXPECT_GE(p, c.atLeft);
            EXPECT_LE(p, c.atRight);
        }
        // Each host takes the same spot on the panel, so the old one has to go before the next
        // round moves the pointer there. Its handlers also refer to a vector that ends with this
        // round.
        host->Destroy();
        EXPECT_TRUE(WaitForQueuedEvents());
    }
}

TEST_F(Sliders, ADragIsOneUndoStep)
{
    bound = 10;
    auto* s = new SliderInt_cls(mpPanel, 7430, 10, 0, 100, wxPoint(10, 10), wxSize(300, -1));
    BindLikeAForm(s);
    ASSERT_TRUE(WaitUntilDrawn(s));
    PressAt(s, 0.1);
    GlideTo(s, 0.1, 0.85);
    EXPECT_TRUE(s->mbThumbTracking);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    EXPECT_TRUE(ReleaseButton());
    EXPECT_FALSE(s->mbThumbTracking);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    // The limits are loose because the exact positions depend on how the toolkit draws the thumb
    // and groups pointer moves.
    EXPECT_GT(scrollEvents, 5);
    EXPECT_GT(bound, 70);
    EXPECT_EQ(bound, s->GetValue());
    // Many steps were recorded, but one undo takes the whole drag back.
    EXPECT_GT(GCUndoList.GetSize(), 4u);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(bound, 10);
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    // With the list back at 0, this redoes the whole block, so bound returns to the value the drag
    // ended on.
    GCUndoList.ExecCurrent();
    EXPECT_EQ(bound, s->GetValue());
}

TEST_F(Sliders, AFastDragWithJumpsIsOneUndoStepToo)
{
    bound = 50;
    auto* s = new SliderInt_cls(mpPanel, 7435, 50, 0, 100, wxPoint(10, 10), wxSize(300, -1));
    BindLikeAForm(s);
    ASSERT_TRUE(WaitUntilDrawn(s));
    // Big jumps are reported as page steps and scroll-changed events while
    // the button is still down.
    PressAt(s, 0.5);
    MoveTo(s, 0.98);
    MoveTo(s, 0.02);
    MoveTo(s, 0.7);
    // A depth of exactly 1 shows that the scroll-changed events in mid-drag neither closed the
    // block nor opened another one inside it.
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    EXPECT_TRUE(ReleaseButton());
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_NE(bound, 50);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(bound, 50);
    EXPECT_FALSE(GCUndoList.UndoCurrent());
}

TEST_F(Sliders, AClickWithoutMovingLeavesNoEmptyStep)
{
    bound = 50;
    auto* s = new SliderInt_cls(mpPanel, 7436, 50, 0, 100, wxPoint(10, 10), wxSize(300, -1));
    BindLikeAForm(s);
    ASSERT_TRUE(WaitUntilDrawn(s));
    // Something to redo, which a mere click must not cut off.
    GCUndoList.SetNewCommand(new SetInt(bound, 50), new SetInt(bound, 50));
    GCUndoList.ExecCurrent();
    // Leaves one command in the list with the current position at 0, so there is a step to redo.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    const int x = s->GetClientSize().x / 2;
    ASSERT_TRUE(MovePointer(OnScreen(s, x, s->GetClientSize().y / 2)));
    EXPECT_TRUE(ClickButton());
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    // Whether the click moves the thumb depends on where the toolkit draws it, so both outcomes
    // are accepted.
    if (s->GetValue() == 50) {
        EXPECT_EQ(GCUndoList.GetSize(), 1u) << "nothing recorded, the redo step stays";
        EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    } else {
        // The click moved the thumb: one undoable step.
        ASSERT_TRUE(GCUndoList.UndoCurrent());
        EXPECT_EQ(bound, 50);
    }
}

TEST_F(Sliders, ADragEndsItsUndoStepWhenTheSliderGoesAway)
{
    bound = 10;
    auto* s = new SliderInt_cls(mpPanel, 7440, 10, 0, 100, wxPoint(10, 10), wxSize(300, -1));
    BindLikeAForm(s);
    ASSERT_TRUE(WaitUntilDrawn(s));
    PressAt(s, 0.1);
    GlideTo(s, 0.1, 0.6);
    ASSERT_TRUE(s->mbThumbTracking);
    const int dragged = bound;
    EXPECT_GT(dragged, 30);
    // Deleted at once, with the button still down, so the slider sees no release and has to close
    // its undo block while it is being destroyed.
    delete s;
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    // The pointer's button is still held although the slider is gone, and it must not stay down
    // for the next test.
    EXPECT_TRUE(ReleaseButton());
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(bound, 10);
    EXPECT_FALSE(GCUndoList.UndoCurrent());
}

TEST_F(Sliders, ADragEndsItsUndoStepWhenFocusOrCaptureIsLost)
{
    for (wxEventType lost : std::vector<wxEventType>{wxEVT_KILL_FOCUS, wxEVT_MOUSE_CAPTURE_LOST}) {
        SCOPED_TRACE(lost);
        // Each round starts from an empty list, so the undo below can only take back this round's
        // drag.
        GCUndoList.Clear();
        bound = 10;
        wxPanel* host = NewHost();
        auto* s = new SliderInt_cls(host, 7450, 10, 0, 100, wxPoint(10, 10), wxSize(300, -1));
        BindLikeAForm(s);
        ASSERT_TRUE(WaitUntilDrawn(s));
        PressAt(s, 0.1);
        GlideTo(s, 0.1, 0.5);
        ASSERT_TRUE(s->mbThumbTracking);
        if (lost == wxEVT_KILL_FOCUS) {
            // The event is made by hand and given to the slider directly, so the loss comes while
            // the button is still down.
            wxFocusEvent event(wxEVT_KILL_FOCUS, s->GetId());
            event.SetEventObject(s);
            s->GetEventHandler()->ProcessEvent(event);
        } else {
            wxMouseCaptureLostEvent event(s->GetId());
            event.SetEventObject(s);
            s->GetEventHandler()->ProcessEvent(event);
        }
        EXPECT_FALSE(s->mbThumbTracking);
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
        EXPECT_TRUE(ReleaseButton());
        // The release comes after the block was closed and must not close it a second time, so the
        // depth stays at 0.
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
        ASSERT_TRUE(GCUndoList.UndoCurrent());
        EXPECT_EQ(bound, 10);
        host->Destroy();
        EXPECT_TRUE(WaitForQueuedEvents());
    }
}

TEST_F(Sliders, KeysGoToTheParentAndTabIsLeftAlone)
{
    auto* s = new SliderInt_cls(mpPanel, 7460, 5, 0, 10, wxPoint(10, 10), wxSize(200, -1));
    std::vector<KeySeen> atPanel, atFrame;
    RecordKeys(mpPanel, atPanel);
    RecordKeys(mpFrame, atFrame);
    struct Case {
        int key;
        int modifiers;
        size_t panelKeys, frameKeys;
    } cases[] = {
        // Plain keys: once from the slider, once more through the
        // key forwarding of its base (to the parent and to the top).
        {WXK_RIGHT, wxMOD_NONE, 2, 1},
        // With a modifier only the slider's own post.
        {WXK_RIGHT, wxMOD_CONTROL, 1, 0},
        // Tab is handed to the base's forwarding only.
        {WXK_TAB, wxMOD_NONE, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key * 10 + c.modifiers);
        ASSERT_TRUE(Focus(s));
        // Cleared after the focus change, so that only what the typed key causes is counted.
        atPanel.clear();
        atFrame.clear();
        ASSERT_TRUE(TypeKey(c.key, c.modifiers, s));
        // The records are filtered by key and event type, since typing with a modifier can also
        // bring in events of the modifier key and of keys going up.
        size_t panelKeyDowns = 0, frameKeyDowns = 0;
        for (const KeySeen& k : atPanel)
            panelKeyDowns += k.keyCode == c.key && k.type == wxEVT_KEY_DOWN;
        for (const KeySeen& k : atFrame)
            frameKeyDowns += k.keyCode == c.key && k.type == wxEVT_KEY_DOWN;
        EXPECT_EQ(panelKeyDowns, c.panelKeys);
        EXPECT_EQ(frameKeyDowns, c.frameKeys);
        // The arrow key must reach the parent without moving the slider itself.
        EXPECT_EQ(s->GetValue(), 5);
    }
}
