/*
 * Drives a bitmap panel with simulated pointer and key input and checks the index it steps to, the
 * pixels it shows and the events its parent receives. SetUp binds the parent once, so a click goes
 * through the panel under test and ends as an id in the shared `reported` list. Make comes first
 * in each test, because clicking and grabbing pixels need a drawn window.
 */
#include <wx/dcmemory.h>
#include <wx/utils.h>

#include "WidgetFixture.h"
#include "widgets/clsBitmapPanel.h"

namespace {
wxBitmap Solid(const wxColour& colour)
{
    // Smaller than the 20x20 panel: at the offset (1, 2) it covers x 1 to 16 and y 2 to 17.
    wxBitmap bitmap(16, 16, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    return bitmap;
}
} // namespace

class BitmapPanelTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Mouse events do not propagate to parents by themselves, so an entry here means that the
        // child passed the release on.
        mpPanel->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { reported.push_back(e.GetId()); });
    }
    BitmapPanel_cls* Make(std::vector<wxBitmap*> bitmaps)
    {
        auto* p = new BitmapPanel_cls(mpPanel, 7600, wxPoint(20, 20), wxSize(20, 20));
        for (wxBitmap* b : bitmaps)
            p->AddBitmapP(b);
        EXPECT_TRUE(WaitUntilDrawn(p));
        return p;
    }
    void ClickOn(wxWindow* w)
    {
        EXPECT_TRUE(MovePointer(OnScreen(w, 10, 10)));
        EXPECT_TRUE(ClickButton());
    }
    wxBitmap red = Solid(*wxRED), green = Solid(*wxGREEN), blue = Solid(*wxBLUE), grey = Solid(wxColour(90, 90, 90));
    std::vector<int> reported;
};

TEST_F(BitmapPanelTest, EachClickStepsToTheNextBitmapAndIsReported)
{
    BitmapPanel_cls* p = Make({&red, &green, &blue});
    // Three bitmaps starting at index 0: the third click wraps from 2 to 0.
    const int expected[] = {1, 2, 0, 1};
    for (int index : expected) {
        ClickOn(p);
        EXPECT_EQ(p->mIndex, index);
    }
    EXPECT_EQ(reported, std::vector<int>(4, 7600));
    EXPECT_FALSE(p->mbPressed);
    // What is drawn follows: bitmap 1 at the offset (1, 2).
    const wxImage shown = Grab(p);
    EXPECT_EQ(PixelAt(shown, 1 + 8, 2 + 8), *wxGREEN);
    EXPECT_EQ(PixelAt(shown, 1, 2), *wxGREEN);
}

TEST_F(BitmapPanelTest, OneBitmapStaysAndEveryClickIsStillReported)
{
    BitmapPanel_cls* p = Make({&red});
    ClickOn(p);
    ClickOn(p);
    EXPECT_EQ(p->mIndex, 0);
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(BitmapPanelTest, ADoubleClickCountsAsTwoClicks)
{
    BitmapPanel_cls* p = Make({&red, &green, &blue});
    ASSERT_TRUE(MovePointer(OnScreen(p, 10, 10)));
    // Both presses in one go, as a hand makes them, so that the toolkit
    // sees a double click.
    mSim.MouseDblClick();
    WaitFor([&] { return reported.size() >= 2; });
    ASSERT_TRUE(WaitFor([] { return !wxGetMouseState().LeftIsDown(); }));
    // Drained before counting, so that a surplus third report would be seen.
    ASSERT_TRUE(WaitForQueuedEvents(mpPanel));
    ASSERT_TRUE(WaitForQueuedEvents(mpFrame));
    EXPECT_EQ(p->mIndex, 2);
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(BitmapPanelTest, ReleasingOutsideReportsNothingAndRestoresTheBackground)
{
    BitmapPanel_cls* p = Make({&red, &green});
    const wxColour normal = p->GetBackgroundColour();
    ASSERT_TRUE(MovePointer(OnScreen(p, 10, 10)));
    ASSERT_TRUE(PressButton());
    EXPECT_TRUE(p->mbPressed);
    EXPECT_EQ(p->GetBackgroundColour(), wxColour("GREY"));
    // (80, 80) lies outside the 20x20 panel, and the button is still down.
    ASSERT_TRUE(MovePointer(OnScreen(p, 80, 80)));
    ASSERT_TRUE(ReleaseButton());
    EXPECT_FALSE(p->mbPressed);
    EXPECT_EQ(p->GetBackgroundColour(), normal);
    EXPECT_EQ(p->mIndex, 0);
    EXPECT_TRUE(reported.empty());
}

TEST_F(BitmapPanelTest, DisabledPanelShowsItsDisabledBitmapWhenItHasOne)
{
    BitmapPanel_cls* p = Make({&red, &green});
    // Set directly, without a click, so green is the current bitmap and nothing is reported.
    p->mIndex = 1;
    p->Disable();
    EXPECT_EQ(PixelAt(Grab(p), 9, 10), *wxGREEN) << "no disabled bitmap: the current one";
    p->SetBitmapPDisable(&grey);
    EXPECT_EQ(PixelAt(Grab(p), 9, 10), wxColour(90, 90, 90));
    p->Enable();
    EXPECT_EQ(PixelAt(Grab(p), 9, 10), *wxGREEN);
    // An index the owner set out of range shows nothing and does not crash.
    p->mIndex = 7;
    Grab(p);
    // With the offset gone, pixel (0, 0) belongs to the bitmap; at (1, 2) it was background.
    p->SetOffset(0, 0);
    p->mIndex = 0;
    EXPECT_EQ(PixelAt(Grab(p), 0, 0), *wxRED);
}

TEST_F(BitmapPanelTest, KeysGoToTheParent)
{
    BitmapPanel_cls* p = Make({&red});
    std::vector<KeySeen> keys;
    RecordKeys(mpPanel, keys);
    ASSERT_TRUE(Focus(p));
    ASSERT_TRUE(TypeKey('k', wxMOD_NONE, p));
    ASSERT_FALSE(keys.empty());
    // The key arrives under id 7001, not under the 7600 of the bitmap panel.
    EXPECT_EQ(keys[0].id, 7001);
    EXPECT_EQ(keys[0].type, wxEVT_KEY_DOWN);
}
