#include <memory>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "harness/GuiTest.h"
#include "widgets/clsGraphPanel.h"

namespace {
// Functions take their value from the user data; a recorder keeps the x
// values each function was asked for.
struct Curve {
    double value = 0.5;
    std::vector<double> asked;
};

double Constant(double x, void* data)
{
    auto* curve = static_cast<Curve*>(data);
    curve->asked.push_back(x);
    return curve->value;
}

double Zero(double, void*) { return 0.0; }
double Ramp(double x, void*) { return x; }
double Full(double, void*) { return 1.0; }
double AlmostFull(double, void*) { return 0.999; }
double Over(double, void*) { return 1.01; }

class GraphPanelTest : public GuiTest {
protected:
    void SetUp() override { mpFrame = new wxFrame(nullptr, wxID_ANY, "graph"); }

    // Paints the panel into a white bitmap of the given size.
    wxImage Paint(GraphPanel_cls& panel, int width, int height)
    {
        wxBitmap bitmap(width, height, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            panel.UpdateDisplay(dc);
        }
        return bitmap.ConvertToImage();
    }

    static wxColour At(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    static int CountColour(const wxImage& image, const wxColour& colour)
    {
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                n += At(image, x, y) == colour;
        return n;
    }

    wxFrame* mpFrame = nullptr;
};
} // namespace

TEST_F(GraphPanelTest, DefaultMappingOfTheUnitSquare)
{
    GraphPanel_cls panel(mpFrame, wxID_ANY, wxDefaultPosition, wxSize(104, 54));
    panel.SetMemberSize(wxSize(104, 54));
    EXPECT_EQ(panel.GetCoordinate(0.5, 0), 52);
    EXPECT_EQ(panel.GetCoordinate(0.5, 1), 27);
    panel.CalcCoordinates(0.5, 0.5, 1.0, 0.0);
    EXPECT_EQ(panel.mCoordX1, 52);
    EXPECT_EQ(panel.mCoordY1, 27);
    EXPECT_EQ(panel.mCoordX2, 102);
    EXPECT_EQ(panel.mCoordY2, 2);
    // Truncated toward zero, margins taken into account.
    panel.mMarginX = 10;
    panel.CalcCoordinates(0.333, -0.01, 0, 0);
    EXPECT_EQ(panel.mCoordX1, 10 + 27); // 0.333 * 84 = 27.97
    EXPECT_EQ(panel.mCoordY1, 1);       // -0.5 + 2 = 1.5
}

TEST_F(GraphPanelTest, SamplesIncludeBothEndsAndNeedTwo)
{
    GraphPanel_cls panel(mpFrame, wxID_ANY, wxDefaultPosition, wxSize(104, 54));
    Curve curve;
    panel.mpUserData = &curve;
    for (unsigned n : {100u, 2u, 1u, 0u}) {
        SCOPED_TRACE(n);
        panel.mVFuncPointer.clear();
        panel.mVSampleNum.clear();
        panel.mVColour.clear();
        panel.SetFunction(&Constant, n);
        curve.asked.clear();
        Paint(panel, 104, 54);
        if (n < 2) {
            EXPECT_TRUE(curve.asked.empty());
            continue;
        }
        ASSERT_EQ(curve.asked.size(), n);
        EXPECT_EQ(curve.asked.front(), 0.0);
        EXPECT_EQ(curve.asked.back(), 1.0);
        EXPECT_DOUBLE_EQ(curve.asked[1], 1.0 / (n - 1));
    }
}

TEST_F(GraphPanelTest, CurvesFrameAndClamping)
{
    GraphPanel_cls panel(mpFrame, wxID_ANY, wxDefaultPosition, wxSize(104, 54));
    Curve mid, high, low;
    mid.value = 0.5;
    high.value = 2.0;
    low.value = -1.0;
    const wxColour red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);

    panel.mpUserData = &mid;
    panel.SetFunction(&Constant, 100);
    panel.SetColorLastItem(red);
    wxImage image = Paint(panel, 104, 54);
    // Frame from (1, 1) to (102, 52) in black.
    EXPECT_EQ(At(image, 1, 10), *wxBLACK);
    EXPECT_EQ(At(image, 102, 10), *wxBLACK);
    EXPECT_EQ(At(image, 40, 1), *wxBLACK);
    EXPECT_EQ(At(image, 40, 52), *wxBLACK);
    EXPECT_EQ(At(image, 0, 10), *wxWHITE);
    EXPECT_EQ(At(image, 103, 10), *wxWHITE);
    // y = 0.5 maps to row 27, flipped to 54 - 1 - 27 = 26.
    EXPECT_EQ(At(image, 52, 26), red);
    EXPECT_EQ(At(image, 52, 25), *wxWHITE);
    EXPECT_EQ(At(image, 52, 27), *wxWHITE);

    // Above the top: held at the top margin row; below the bottom: not held,
    // so it leaves the panel.
    panel.mpUserData = &high;
    panel.SetColorLastItem(green);
    image = Paint(panel, 104, 54);
    EXPECT_EQ(At(image, 52, 2), green);
    panel.mpUserData = &low;
    panel.SetColorLastItem(blue);
    image = Paint(panel, 104, 54);
    EXPECT_EQ(CountColour(image, blue), 0);
    EXPECT_EQ(At(image, 1, 10), *wxBLACK); // the frame is still there
}

TEST_F(GraphPanelTest, KeyPointsAndCurrentPosition)
{
    GraphPanel_cls panel(mpFrame, wxID_ANY, wxDefaultPosition, wxSize(104, 54));
    const wxColour green(0, 200, 0);
    panel.SetFunction(&Zero, 0); // registered, but draws no curve
    panel.SetColorLastItem(green);
    panel.mbShowKeyPoint = true;

    // No lists before ClearKeyPoint: the key point is dropped.
    panel.SetKeyPoint(0, 0.5, 0.5);
    EXPECT_TRUE(panel.mVVKeyPoint.empty());
    panel.ClearKeyPoint();
    ASSERT_EQ(panel.mVVKeyPoint.size(), 1u);
    panel.SetKeyPoint(0, 0.5, 0.5);
    panel.SetKeyPoint(1, 0.5, 0.5); // no such function
    EXPECT_EQ(panel.mVVKeyPoint[0].size(), 1u);

    wxImage image = Paint(panel, 104, 54);
    // A 5 x 5 outline at (52 - 2, 54 - 27 - 3) (corners are smoothed).
    EXPECT_EQ(At(image, 51, 24), green);
    EXPECT_EQ(At(image, 50, 26), green);
    EXPECT_EQ(At(image, 54, 27), green);
    EXPECT_EQ(At(image, 53, 28), green);
    EXPECT_EQ(At(image, 52, 26), *wxWHITE);
    EXPECT_EQ(At(image, 49, 24), *wxWHITE);

    // The current-position line inverts what lies under it.
    panel.mbShowKeyPoint = false;
    panel.mbShowCurrentIndex = true;
    panel.mCurrentIndex = 0.25; // column 27
    image = Paint(panel, 104, 54);
    EXPECT_EQ(At(image, 27, 20), *wxBLACK);
    EXPECT_EQ(At(image, 26, 20), *wxWHITE);
    EXPECT_EQ(At(image, 28, 20), *wxWHITE);
    EXPECT_EQ(At(image, 51, 24), *wxWHITE); // key points off
}

TEST_F(GraphPanelTest, NoSizeDrawsNothing)
{
    GraphPanel_cls panel(mpFrame, wxID_ANY, wxDefaultPosition, wxSize(104, 54));
    Curve curve;
    panel.mpUserData = &curve;
    panel.SetFunction(&Constant, 10);
    wxMemoryDC dc; // no bitmap selected: size 0 x 0
    panel.UpdateDisplay(dc);
    EXPECT_TRUE(curve.asked.empty());
}

TEST_F(GraphPanelTest, ColourBarBandsChannelsAndCaption)
{
    PanelColorBar_cls bar(mpFrame, wxID_ANY, wxDefaultPosition, wxSize(104, 24));
    bar.mbDrawFrame = false;
    bar.SetFunction(&Ramp, 100);
    bar.SetFunction(&Full, 100);
    bar.SetFunction(&Zero, 100);
    wxImage image = Paint(bar, 104, 24);
    // 100 bands, one pixel each, coloured by the value at their left edge.
    for (int j : {0, 1, 50, 99}) {
        SCOPED_TRACE(j);
        EXPECT_EQ(At(image, 2 + j, 12), wxColour(static_cast<unsigned char>(j * 255 / 100), 255, 0));
    }
    EXPECT_EQ(At(image, 1, 12), *wxWHITE);   // no frame
    EXPECT_EQ(At(image, 102, 12), *wxWHITE); // past the last band
    EXPECT_EQ(At(image, 50, 1), *wxWHITE);   // above the band

    // Channel values: 1.0 gives 255, 0.999 gives 254, 1.01 the low 8 bits of 257.
    PanelColorBar_cls channels(mpFrame, wxID_ANY, wxDefaultPosition, wxSize(104, 24));
    channels.SetFunction(&Full, 4);
    channels.SetFunction(&AlmostFull, 4);
    channels.SetFunction(&Over, 4);
    image = Paint(channels, 104, 24);
    EXPECT_EQ(At(image, 30, 12), wxColour(255, 254, 1));
    EXPECT_EQ(At(image, 1, 12), *wxBLACK); // frame drawn by default

    // The caption: light text with a dark shadow over the band.
    channels.mstrCaption = "color * density";
    image = Paint(channels, 104, 24);
    EXPECT_GT(CountColour(image, wxColour(216, 216, 216)), 0);
    EXPECT_GT(CountColour(image, wxColour(64, 64, 64)), 0);

    // The current-position line inverts the band.
    channels.mstrCaption.clear();
    channels.mbShowCurrentIndex = true;
    channels.mCurrentIndex = 0.5;
    image = Paint(channels, 104, 24);
    EXPECT_EQ(At(image, 52, 12), wxColour(0, 1, 254));
}

TEST_F(GraphPanelTest, ColourBarNeedsThreeFunctions)
{
    PanelColorBar_cls bar(mpFrame, wxID_ANY, wxDefaultPosition, wxSize(104, 24));
    bar.SetFunction(&Full, 100);
    bar.SetFunction(&Full, 100);
    bar.mbShowCurrentIndex = true;
    bar.mCurrentIndex = 0.5;
    bar.mstrCaption = "caption";
    const wxImage image = Paint(bar, 104, 24);
    // Only the frame from (1, 1) to (102, 22): no band, line or caption.
    EXPECT_EQ(At(image, 1, 12), *wxBLACK);
    EXPECT_EQ(At(image, 102, 12), *wxBLACK);
    EXPECT_EQ(At(image, 52, 1), *wxBLACK);
    EXPECT_EQ(At(image, 52, 22), *wxBLACK);
    int marked = 0;
    for (int y = 2; y <= 21; ++y)
        for (int x = 2; x <= 101; ++x)
            marked += At(image, x, y) != *wxWHITE;
    EXPECT_EQ(marked, 0);
}

TEST_F(GraphPanelTest, KeysAndMouseGoToTheParent)
{
    GraphPanel_cls panel(mpFrame, wxID_ANY, wxDefaultPosition, wxSize(104, 54));
    int keys = 0, clicks = 0;
    mpFrame->Bind(wxEVT_CHAR, [&](wxKeyEvent&) { ++keys; });
    mpFrame->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++clicks; });
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 'a';
    panel.GetEventHandler()->ProcessEvent(key);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    panel.GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(keys + clicks, 0); // queued, not sent
    WaitFor([&] { return keys + clicks >= 2; });
    ASSERT_TRUE(WaitForQueuedEvents(mpFrame));
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(clicks, 1);
}
