// What the time line shows on screen: key glyphs at the columns the mapping
// gives, selected keys in their colour, the current time, the strips.
#include <map>
#include <ostream>

#include "TimeLineFixture.h"
#include "timeline/clsTLPanelAA.h"
#include "timeline/clsTLPanelMemory.h"
#include "timeline/clsTLPanelTics.h"

inline void PrintTo(const wxColour& c, std::ostream* os)
{
    *os << "(" << int(c.Red()) << ", " << int(c.Green()) << ", " << int(c.Blue()) << ")";
}

namespace {
wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

const wxColour kYellow(255, 255, 0);
const wxColour kGrey(128, 128, 128);
const wxColour kRed(255, 0, 0);

class TimeLineScreenshot : public TimeLineTest {};
} // namespace

TEST_F(TimeLineScreenshot, KeysWhereTheMappingPutsThem)
{
    MakeTimeLine();
    ParametersPanel_cls* a = AddRow("Glow", {20, 50});
    ParametersPanel_cls* b = AddRow("Fade", {30, 70}, KeyFrame_cls::INTERP_LINEAR);
    ParametersPanel_cls* c = AddRow("Still", {40}, KeyFrame_cls::INTERP_STEP);
    a->mpCParam->mVCKeyFrame[0].mbSelected = true;
    b->mpCParam->mVCKeyFrame[1].mbSelected = true;
    mClock.mCurrentFrame = 90;
    ShowAll();

    struct Expect {
        ParametersPanel_cls* row;
        int frame;
        wxColour colour;
    };
    const Expect expected[] = {
        {a, 20, kYellow}, {a, 50, kGrey}, {b, 30, kGrey}, {b, 70, kYellow}, {c, 40, kGrey},
    };
    std::map<ParametersPanel_cls*, wxImage> shots;
    for (ParametersPanel_cls* row : {a, b, c})
        shots[row] = GrabWindow(Strip(row));
    for (const Expect& e : expected) {
        TimeLinePanel_cls* strip = Strip(e.row);
        const wxImage& shot = shots[e.row];
        const int x = TimeLinePanel_cls::ColumnFromDoubleIndex(e.frame / 100.0, 0.0, 1.0,
                                                              strip->GetClientSize().GetWidth(), TLPanelBase_cls::kMargin);
        EXPECT_EQ(PixelAt(shot, x, 8), e.colour) << strip->mStrName << " frame " << e.frame;
        // Outside the glyph the strip's band shows.
        EXPECT_NE(PixelAt(shot, x + 7, 8), e.colour) << strip->mStrName << " frame " << e.frame;
    }
    // The current time is a red column over the whole height.
    TimeLinePanel_cls* strip = Strip(c);
    const int xc = TimeLinePanel_cls::ColumnFromDoubleIndex(0.9, 0.0, 1.0, strip->GetClientSize().GetWidth(),
                                                           TLPanelBase_cls::kMargin);
    EXPECT_EQ(PixelAt(shots[c], xc, 3), kRed);
    EXPECT_EQ(PixelAt(shots[c], xc, 14), kRed);
    EXPECT_NE(PixelAt(shots[c], xc + 2, 3), kRed);
}

TEST_F(TimeLineScreenshot, TheStripsShowTheCurrentFrameAndTicks)
{
    MakeTimeLine();
    AddRow("Glow", {20});
    mClock.mCMaxFrame.mValue = 200;
    mClock.mPrevMaxFrame = 200;
    mClock.mCWorkAreaMax.mValue = 200;
    mClock.mCurrentFrame = 50;
    mClock.mCActiveAreaMin.mValue = 0;
    mClock.mCActiveAreaMax.mValue = 101;
    ShowAll();
    // The ruler over an active span of 101 frames: labels every 10 frames,
    // dark ticks every 5; a tick's column is its frame's mapped column.
    TLPanelTics_cls* ruler = mpGUI->mpCTLPanelTics;
    const wxImage ticks = GrabWindow(ruler);
    const int w = ruler->GetClientSize().GetWidth();
    const int h = ruler->GetClientSize().GetHeight();
    const int x40 = TLPanelBase_cls::MapFrame(40, 0, 101, w, TLPanelBase_cls::kMargin);
    const int x45 = TLPanelBase_cls::MapFrame(45, 0, 101, w, TLPanelBase_cls::kMargin);
    const int x46 = TLPanelBase_cls::MapFrame(46, 0, 101, w, TLPanelBase_cls::kMargin);
    EXPECT_EQ(PixelAt(ticks, x40, h - 5), wxColour(32, 32, 32));   // labelled: long and dark
    EXPECT_EQ(PixelAt(ticks, x45, h - 2), wxColour(32, 32, 32));   // dark, short
    EXPECT_EQ(PixelAt(ticks, x45, h - 5), wxColour(216, 216, 216))
        << PixelAt(ticks, x45, h - 5).GetAsString(wxC2S_CSS_SYNTAX) << " x40 " << x40 << " x45 " << x45 << " h " << h;
    EXPECT_EQ(PixelAt(ticks, x46, h - 2), wxColour(128, 128, 128)); // plain tick
    EXPECT_EQ(PixelAt(ticks, x46, h - 5), wxColour(216, 216, 216));
    const int x50 = TLPanelBase_cls::MapFrame(50, 0, 101, w, TLPanelBase_cls::kMargin);
    EXPECT_EQ(PixelAt(ticks, x50, 1), kRed);

    // The active-area strip: the red current frame over [0, max frame].
    TLPanelAA_cls* aa = mpGUI->mpCTLPanelAA;
    const wxImage area = GrabWindow(aa);
    const int xa = TLPanelBase_cls::MapFrame(50, 0, 200, aa->GetClientSize().GetWidth(), TLPanelBase_cls::kMargin);
    EXPECT_EQ(PixelAt(area, xa, aa->GetClientSize().GetHeight() - 1), kRed);
}

// The ruler, the load-state strip and the rows' strips start at one column
// and end at one column, however wide the controls left of them are (the
// main window widens the show-item list to its text): a frame's mark sits at
// the same x on each of them.
TEST_F(TimeLineScreenshot, RulerLoadStateStripAndRowsPutAFrameAtOneColumn)
{
    MakeTimeLine(true);
    ParametersPanel_cls* row = AddRow("Glow", {20});
    mClock.mCActiveAreaMin.mValue = 0;
    mClock.mCActiveAreaMax.mValue = kMaxFrame;
    // The work area's end handle would cover the last frame's mark.
    mClock.mCWorkAreaMax.mValue = kMaxFrame / 2;
    ShowAll();
    WidgetCommon_cls::FitToBestWidth(mpFrame);
    mpFrame->Layout();
    mpGUI->UpdatePanelLayout();

    TLPanelTics_cls* ruler = mpGUI->mpCTLPanelTics;
    TLPanelMemory_cls* strip = mpGUI->mpCTLPanelMemory;
    TimeLinePanel_cls* keys = Strip(row);
    // Where a window's left edge lies in the time line's coordinates.
    auto left = [this](wxWindow* w) { return mpGUI->ScreenToClient(w->GetScreenPosition()).x; };
    // The toolkit may show, narrow or hide the rows' scroll bar after the
    // first layout; the columns must agree once it has settled.
    WaitFor([&] {
        const int width = ruler->GetClientSize().GetWidth();
        return left(strip) == left(ruler) && left(keys) == left(ruler) &&
               strip->GetClientSize().GetWidth() == width && keys->GetClientSize().GetWidth() == width;
    });
    ASSERT_EQ(left(strip), left(ruler));
    ASSERT_EQ(strip->GetClientSize().GetWidth(), ruler->GetClientSize().GetWidth());
    EXPECT_EQ(left(keys), left(ruler));
    EXPECT_EQ(keys->GetClientSize().GetWidth(), ruler->GetClientSize().GetWidth());

    // The red current-frame column of a strip, in the time line's
    // coordinates; -1 when there is none at that height.
    auto redColumn = [&](wxWindow* w, int y) {
        const wxImage shot = GrabWindow(w);
        for (int x = 0; x < shot.GetWidth(); ++x)
            if (PixelAt(shot, x, y) == kRed)
                return left(w) + x;
        return -1;
    };
    for (int frame : {0, 1, kMaxFrame}) {
        SCOPED_TRACE(frame);
        mClock.mCurrentFrame = frame;
        mClock.UpdateDF3SeqGUI(false);
        ruler->Refresh(false);
        strip->Refresh(false);
        const int mapped =
            left(ruler) + TLPanelBase_cls::MapFrame(frame, 0, kMaxFrame, ruler->GetClientSize().GetWidth(),
                                                    TLPanelBase_cls::kMargin);
        // Drawn: the ruler and the strip show the frame where it maps.
        WaitFor([&] {
            return redColumn(ruler, 1) == mapped &&
                   redColumn(strip, strip->GetClientSize().GetHeight() - 1) == mapped;
        });
        EXPECT_EQ(redColumn(ruler, 1), mapped);
        EXPECT_EQ(redColumn(strip, strip->GetClientSize().GetHeight() - 1), mapped);
        EXPECT_EQ(left(keys) + TimeLinePanel_cls::ColumnFromDoubleIndex(static_cast<double>(frame) / kMaxFrame, 0.0,
                                                                         1.0, keys->GetClientSize().GetWidth(),
                                                                         TLPanelBase_cls::kMargin),
                  mapped);
    }
}
