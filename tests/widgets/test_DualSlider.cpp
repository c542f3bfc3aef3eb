#include <algorithm>

#include <wx/time.h>

#include "WidgetFixture.h"
#include "widgets/clsDualSlider.h"

class DualSliderTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        mpPanel->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) { log.push_back("track " + std::to_string(e.GetId())); });
        mpPanel->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent& e) { log.push_back("changed " + std::to_string(e.GetId())); });
    }
    // A slider 210 pixels wide: range 0 to 100 units, 100 units per value.
    DualSlider_cls* Make(int v0, int v1)
    {
        auto* s = new DualSlider_cls(mpPanel, 7700, v0, v1, 0, 100, wxPoint(10, 10), wxSize(210, 24));
        s->SetRangeSliderWrapperDouble(0, 100, 100);
        EXPECT_TRUE(WaitFor([s] { return s->mWidth == 210; }, 10000));
        return s;
    }
    // Two presses within the toolkit's double-click time (400 ms on GTK)
    // arrive as a double click; keep every press a single one.
    void Press(wxWindow* w, int x)
    {
        static wxLongLong sLastPress = 0;
        wxLongLong since = wxGetLocalTimeMillis() - sLastPress;
        if (since < 600)
            PumpEvents(static_cast<int>(600 - since.ToLong()));
        EXPECT_TRUE(MovePointer(OnScreen(w, x, 12)));
        EXPECT_TRUE(PressButton());
        sLastPress = wxGetLocalTimeMillis();
    }
    void Move(wxWindow* w, int x) { EXPECT_TRUE(MovePointer(OnScreen(w, x, 12))); }
    // Holds or lets go of Shift, once the server has it so.
    void Shift(bool down)
    {
        if (down)
            mSim.KeyDown(WXK_SHIFT);
        else
            mSim.KeyUp(WXK_SHIFT);
        EXPECT_TRUE(WaitFor([down] { return wxGetKeyState(WXK_SHIFT) == down; }, 10000));
        EXPECT_TRUE(WaitForQueuedEvents(mpPanel));
    }
    std::vector<std::string> log;
};

TEST_F(DualSliderTest, PixelAndValueMappings)
{
    auto* s = new DualSlider_cls(mpPanel, 7701, 50, 100, 0, 100, wxPoint(10, 10), wxSize(1, 1));
    s->SetRangeSliderWrapperDouble(0, 100, 100);
    s->SetMemberSize(wxSize(210, 24));
    EXPECT_EQ(s->GetSliderPosition(0), 105);
    EXPECT_EQ(s->GetSliderPosition(1), 205);
    EXPECT_EQ(s->GetSliderPositionFromValue(0), 5);
    struct Case {
        int x, units;
    } cases[] = {{106, 50}, {300, 100}, {0, 0}, {5, 0}, {205, 100}, {7, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(s->GetValueFromPos(c.x), c.units) << c.x;

    s->SetValueDouble(0.257, 0.999);
    EXPECT_EQ(s->mValue[0], 25);
    EXPECT_EQ(s->mValue[1], 99);
    EXPECT_DOUBLE_EQ(s->GetValue(0), 0.25);
    EXPECT_DOUBLE_EQ(s->GetValue(1), 0.99);

    // Degenerate settings do not divide by zero.
    s->SetRangeSliderWrapperDouble(10, 10, 0);
    EXPECT_EQ(s->mScale, 1);
    EXPECT_EQ(s->GetSliderPosition(0), 5);
    s->SetMemberSize(wxSize(4, 24));
    EXPECT_EQ(s->GetValueFromPos(100), 10);
}

TEST_F(DualSliderTest, PressPicksTheThumbWithinThreePixelsAndTheSecondWhenBoth)
{
    DualSlider_cls* s = Make(50, 52); // at x 105 and 109
    struct Case {
        int x, thumb;
    } cases[] = {{102, 0}, {105, 0}, {106, 1}, {107, 1}, {112, 1}, {113, -1}, {101, -1}};
    for (const Case& c : cases) {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.m_x = c.x;
        EXPECT_EQ(s->CalcSelected(press), c.thumb) << c.x;
    }
}

TEST_F(DualSliderTest, DragWithoutShiftReportsOnlyAtTheRelease)
{
    DualSlider_cls* s = Make(20, 80); // thumbs at x 45 and 165
    Press(s, 46);
    EXPECT_TRUE(s->mbDragging);
    EXPECT_EQ(s->mSelectedThumb, 0);
    EXPECT_TRUE(s->HasCapture());
    for (int x = 50; x <= 106; x += 8)
        Move(s, x);
    Move(s, 106);
    EXPECT_EQ(s->mValue[0], 50);
    // The pointer may leave the window: the capture keeps the drag going.
    Move(s, 300);
    EXPECT_EQ(s->mValue[0], 100);
    EXPECT_GT(s->mValue[0], s->mValue[1]) << "thumb 0 may pass thumb 1";
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ReleaseButton());
    EXPECT_FALSE(s->mbDragging);
    EXPECT_EQ(s->mSelectedThumb, -1);
    EXPECT_FALSE(s->HasCapture());
    EXPECT_EQ(log, std::vector<std::string>{"changed 7700"});
    EXPECT_DOUBLE_EQ(s->GetValue(0), 1.0);
}

TEST_F(DualSliderTest, ShiftHeldPartOfTheWayReportsThoseMovesOnly)
{
    DualSlider_cls* s = Make(20, 80);
    Press(s, 165);
    EXPECT_EQ(s->mSelectedThumb, 1);
    Move(s, 150); // 72 units, no Shift
    Shift(true);
    Move(s, 140); // 67
    Move(s, 130); // 62
    Move(s, 130); // no change: no report
    Shift(false);
    Move(s, 120); // 57
    EXPECT_TRUE(ReleaseButton());
    EXPECT_EQ(s->mValue[1], 57);
    EXPECT_EQ(log, (std::vector<std::string>{"track 7700", "track 7700", "changed 7700"}));
}

TEST_F(DualSliderTest, ADragThatEndsWhereItStartedStillReports)
{
    DualSlider_cls* s = Make(20, 80);
    Press(s, 45);
    Move(s, 60);
    Move(s, 45);
    EXPECT_TRUE(ReleaseButton());
    EXPECT_EQ(s->mValue[0], 20);
    EXPECT_EQ(log, std::vector<std::string>{"changed 7700"});
    // A press away from both thumbs does nothing.
    log.clear();
    Press(s, 100);
    Move(s, 120);
    EXPECT_TRUE(ReleaseButton());
    EXPECT_FALSE(s->HasCapture());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(s->mValue[0], 20);
    EXPECT_EQ(s->mValue[1], 80);
}

// The toolkit merges motions: a quick release can come without the motion
// that brought the pointer there. The thumb takes the release's place; a
// press and release with no motion between leave it where it was.
TEST_F(DualSliderTest, TheThumbStaysWhereTheButtonIsLetGo)
{
    DualSlider_cls* s = Make(20, 80);
    const auto send = [s](wxEventType type, int x, bool down) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = 12;
        event.m_leftDown = down;
        event.SetEventObject(s);
        event.SetId(s->GetId());
        s->GetEventHandler()->ProcessEvent(event);
    };
    send(wxEVT_LEFT_DOWN, 45, true);
    send(wxEVT_MOTION, 60, true);
    send(wxEVT_LEFT_UP, 45, false);
    EXPECT_EQ(s->mValue[0], 20);
    EXPECT_FALSE(s->HasCapture());

    send(wxEVT_LEFT_DOWN, 46, true);
    send(wxEVT_LEFT_UP, 47, false);
    EXPECT_EQ(s->mValue[0], 20);
    EXPECT_FALSE(s->HasCapture());
}

TEST_F(DualSliderTest, LosingTheCaptureEndsTheDrag)
{
    DualSlider_cls* s = Make(20, 80);
    Press(s, 45);
    Move(s, 70);
    ASSERT_TRUE(s->HasCapture());
    // What the toolkit does when the system takes the pointer away: the
    // capture is gone, then the window hears of it.
    s->ReleaseMouse();
    wxMouseCaptureLostEvent lost(s->GetId());
    lost.SetEventObject(s);
    s->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(s->mbDragging);
    EXPECT_EQ(s->mSelectedThumb, -1);
    WaitFor([&] { return !log.empty(); });
    ASSERT_TRUE(WaitForQueuedEvents(s));
    ASSERT_TRUE(WaitForQueuedEvents(mpPanel));
    EXPECT_EQ(log, std::vector<std::string>{"changed 7700"});
    EXPECT_TRUE(ReleaseButton());
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(DualSliderTest, DestroyedMidDragLeavesNoCaptureBehind)
{
    DualSlider_cls* s = Make(20, 80);
    Press(s, 45);
    Move(s, 70);
    ASSERT_TRUE(s->HasCapture());
    delete s;
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_TRUE(ReleaseButton());
}

TEST_F(DualSliderTest, ThumbsTrackAndValueTextAreDrawn)
{
    DualSlider_cls* s = Make(20, 80);
    wxImage shown = Grab(s);
    const wxColour wheat("WHEAT");
    EXPECT_EQ(PixelAt(shown, 2, 2), wheat);
    EXPECT_EQ(PixelAt(shown, 100, 7), wxGREY_PEN->GetColour()) << "the track's top edge";
    EXPECT_EQ(PixelAt(shown, 100, 5), wheat);
    // Inside the thumbs, a little above their base: black, then white.
    EXPECT_EQ(PixelAt(shown, 45, 16), *wxBLACK);
    EXPECT_EQ(PixelAt(shown, 165, 16), *wxWHITE);
    EXPECT_EQ(PixelAt(shown, 165, 18), *wxBLACK) << "thumb 1 has a black outline";
    // No value text while idle.
    auto redPixels = [](const wxImage& image) {
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                n += image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
        return n;
    };
    EXPECT_EQ(redPixels(shown), 0);

    // While dragging: a red outline and the value in red to the right of
    // the thumb (left half of the track).
    Press(s, 45);
    Move(s, 60);
    shown = Grab(s);
    EXPECT_GT(redPixels(shown), 10);
    int leftmostRed = shown.GetWidth();
    for (int y = 0; y < shown.GetHeight(); ++y)
        for (int x = 70; x < shown.GetWidth(); ++x)
            if (shown.GetRed(x, y) > 200 && shown.GetGreen(x, y) < 80 && shown.GetBlue(x, y) < 80)
                leftmostRed = std::min(leftmostRed, x);
    const int p = s->GetSliderPosition(0);
    EXPECT_GE(leftmostRed, p + 8);
    EXPECT_LE(leftmostRed, p + 12);
    EXPECT_TRUE(ReleaseButton());
}

TEST_F(DualSliderTest, NothingIsDrawnBeforeTheSliderHasItsSize)
{
    auto* s = new DualSlider_cls(mpPanel, 7710, 20, 80, 0, 100, wxPoint(10, 10), wxSize(1, 1));
    s->SetRangeSliderWrapperDouble(0, 100, 100);
    ASSERT_TRUE(WaitUntilDrawn(s));
    EXPECT_EQ(s->mWidth, 0);
    s->SetSize(210, 24);
    EXPECT_TRUE(WaitFor([s] { return s->mWidth == 210; }, 10000));
}

TEST_F(DualSliderTest, KeysGoToTheParent)
{
    DualSlider_cls* s = Make(20, 80);
    std::vector<KeySeen> keys;
    RecordKeys(mpPanel, keys);
    ASSERT_TRUE(Focus(s));
    ASSERT_TRUE(TypeKey(WXK_LEFT, wxMOD_NONE, s));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].id, 7001);
    EXPECT_EQ(s->mValue[0], 20);
}
