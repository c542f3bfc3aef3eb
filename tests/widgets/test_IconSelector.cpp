#include <algorithm>
#include <ostream>

#include <wx/dcmemory.h>

#include "WidgetFixture.h"
#include "widgets/clsIconSelector.h"

inline void PrintTo(const wxRect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

namespace {
const wxColour kBackground(216, 216, 216);
const wxColour kStrip(128, 128, 128);
const wxColour kMark(255, 255, 0);

wxIcon SolidIcon(const wxColour& colour)
{
    wxBitmap bitmap(16, 16, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(colour));
        dc.Clear();
    }
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    return icon;
}
// The box around the dark pixels right of a column.
wxRect DarkInk(const wxImage& image, int fromX)
{
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = fromX; x < image.GetWidth(); ++x) {
            const int lum = (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
            if (lum < 100) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    if (right < 0)
        return wxRect();
    return wxRect(left, top, right - left + 1, bottom - top + 1);
}
} // namespace

class IconSelectorTest : public WidgetTest {
protected:
    IconSelector_cls* Make(int selected, int count, const std::vector<wxIcon>* icons, wxSize size)
    {
        auto* s = new IconSelector_cls(mpPanel, 7500, selected, count, icons, wxPoint(10, 10), size);
        EXPECT_TRUE(WaitFor([s] { return s->mHeight != -1; }, 10000));
        return s;
    }
};

TEST_F(IconSelectorTest, StripMarkAndIconsAreDrawnInTheirCells)
{
    const std::vector<wxIcon> one{SolidIcon(*wxRED)};
    const std::vector<wxIcon> three{SolidIcon(*wxRED), SolidIcon(*wxGREEN), SolidIcon(*wxBLUE)};
    const std::vector<wxIcon> two{SolidIcon(*wxRED), SolidIcon(*wxGREEN)};
    struct Case {
        const char* name;
        const std::vector<wxIcon>* icons;
        wxColour cell[3]; // the middle of each cell's icon place
    } cases[] = {
        {"one icon for every cell", &one, {*wxRED, *wxRED, *wxRED}},
        {"one icon per cell", &three, {*wxRED, *wxGREEN, *wxBLUE}},
        {"neither: no icons", &two, {kStrip, kMark, kStrip}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IconSelector_cls* s = Make(1, 3, c.icons, wxSize(120, 24));
        const wxImage image = Grab(s);
        const int top = (24 - 20) / 2;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(PixelAt(image, 20 * i + 2 + 8, top + 2 + 8), c.cell[i]);
            // The cell's corner: the mark under the chosen cell, else the strip.
            EXPECT_EQ(PixelAt(image, 20 * i, top), i == 1 ? kMark : kStrip);
        }
        EXPECT_EQ(PixelAt(image, 61, top + 10), kBackground) << "the strip ends after the last cell";
        EXPECT_EQ(PixelAt(image, 5, 0), kBackground);
        s->Destroy();
        EXPECT_TRUE(WaitForQueuedEvents());
    }
}

// The counter is drawn exactly where the program puts it: compared with the
// same text drawn at the expected place.
TEST_F(IconSelectorTest, CounterTextIsDrawnAtItsPlace)
{
    struct Case {
        int width, selected, count;
        const char* text;
        int x;
    } cases[] = {{150, 2, 5, "2/5", 126}, {110, 2, 5, "2/5", 104}, {150, 0, 3, "0/3", 126}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        IconSelector_cls* s = Make(c.selected, c.count, nullptr, wxSize(c.width, 24));
        const wxImage shown = Grab(s);

        wxBitmap expectedBitmap(c.width, 24, 24);
        {
            wxMemoryDC dc(expectedBitmap);
            dc.SetBackground(wxBrush(kBackground));
            dc.Clear();
            dc.SetFont(*wxNORMAL_FONT);
            dc.DrawText(c.text, c.x, 1);
        }
        const wxImage expected = expectedBitmap.ConvertToImage();
        // Where the dark ink of the text lies; the two surfaces may smooth
        // the glyph edges differently, the strokes are the same.
        const wxRect shownInk = DarkInk(shown, c.count * 20 + 1);
        const wxRect expectedInk = DarkInk(expected, c.count * 20 + 1);
        EXPECT_GT(expectedInk.width, 3);
        // Same columns; the window's text may sit one row lower, as the
        // two surfaces round the baseline differently.
        EXPECT_EQ(shownInk.x, expectedInk.x);
        EXPECT_EQ(shownInk.width, expectedInk.width);
        EXPECT_NEAR(shownInk.y, expectedInk.y, 1);
        EXPECT_NEAR(shownInk.GetBottom(), expectedInk.GetBottom(), 1);
        EXPECT_GE(shownInk.x, c.x);
        EXPECT_LE(shownInk.x, c.x + 3);
        // The grab itself is exact: the strip starts at row 2, column 0.
        EXPECT_NE(PixelAt(shown, 0, 2), kBackground);
        EXPECT_EQ(PixelAt(shown, 0, 1), kBackground);
        EXPECT_EQ(PixelAt(shown, c.count * 20 - 1, 21), kStrip);
        EXPECT_EQ(PixelAt(shown, c.count * 20, 21), kBackground);
        s->Destroy();
        EXPECT_TRUE(WaitForQueuedEvents());
    }
}

TEST_F(IconSelectorTest, AClickChoosesACellAndTellsTheParent)
{
    IconSelector_cls* s = Make(0, 4, nullptr, wxSize(150, 24));
    std::vector<int> chosen;
    mpPanel->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent& e) { chosen.push_back(e.GetId()); });
    mSim.MouseMove(OnScreen(s, 3 * 20 + 5, 12));
    mSim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !chosen.empty(); }, 10000));
    EXPECT_EQ(s->mSelected, 3);
    EXPECT_EQ(chosen, std::vector<int>{7500});

    // Right of the last cell: nothing changes and nothing is reported, once
    // the click has reached the selector and what it queued has run.
    int releases = 0;
    s->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& e) {
        ++releases;
        e.Skip();
    });
    mSim.MouseMove(OnScreen(s, 4 * 20 + 2, 12));
    mSim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return releases > 0; }, 10000));
    ASSERT_TRUE(WaitForQueuedEvents(s));
    ASSERT_TRUE(WaitForQueuedEvents(mpPanel));
    EXPECT_EQ(s->mSelected, 3);
    EXPECT_EQ(chosen.size(), 1u);

    wxMouseEvent at(wxEVT_LEFT_DOWN);
    at.m_x = 79;
    EXPECT_EQ(s->GetSelected(at), 3);
    at.m_x = 80;
    EXPECT_EQ(s->GetSelected(at), -1);

    // The form's answer repaints with the new mark.
    s->SetValueInt(3);
    EXPECT_EQ(PixelAt(Grab(s), 60, 2), kMark);
}

TEST_F(IconSelectorTest, SizeIsTakenAtTheFirstRealPaintAndKept)
{
    auto* s = new IconSelector_cls(mpPanel, 7510, 0, 2, nullptr, wxPoint(10, 10), wxSize(1, 1));
    ASSERT_TRUE(WaitUntilDrawn(s));
    EXPECT_EQ(s->mHeight, -1) << "no arithmetic on the size before layout";
    s->SetSize(150, 24);
    ASSERT_TRUE(WaitFor([s] { return s->mHeight != -1; }, 10000));
    EXPECT_EQ(s->mWidth, 150);
    EXPECT_EQ(s->mHeight, 24);
    s->SetSize(300, 40);
    Grab(s);
    EXPECT_EQ(s->mWidth, 150);
    EXPECT_EQ(s->mHeight, 24);
}

TEST_F(IconSelectorTest, RemakingTheIconsChangesWhatIsDrawn)
{
    const std::vector<wxIcon> red{SolidIcon(*wxRED)};
    const std::vector<wxIcon> blue{SolidIcon(*wxBLUE), SolidIcon(*wxBLUE)};
    IconSelector_cls* s = Make(0, 2, &red, wxSize(120, 24));
    EXPECT_EQ(PixelAt(Grab(s), 30, 12), *wxRED);
    s->RemakeImageList(&blue);
    EXPECT_EQ(s->mpCImageList->GetImageCount(), 2);
    EXPECT_EQ(PixelAt(Grab(s), 30, 12), *wxBLUE);
}

// A list longer than the width is drawn in rows with room for the counter;
// the selector asks for the rows' height, and a click is read by row and
// column. A list that fits again goes back to one row.
TEST_F(IconSelectorTest, ALongListIsDrawnAndChosenInRows)
{
    IconSelector_cls* s = Make(0, 4, nullptr, wxSize(150, 24));
    EXPECT_EQ(s->Rows(), 1);
    s->SetCount(12);
    EXPECT_EQ(s->CellsPerRow(), (150 - 44) / 20);
    EXPECT_EQ(s->Rows(), 3);
    EXPECT_EQ(s->GetMinSize().y, 60);
    EXPECT_EQ(s->GetCellRect(7), wxRect(40, 20, 20, 20));
    s->SetSize(150, 60);
    s->SetValueInt(7);
    const wxImage image = Grab(s);
    EXPECT_EQ(PixelAt(image, 40, 20), kMark) << "the eighth cell is the third of the second row";
    EXPECT_EQ(PixelAt(image, 0, 40), kStrip);
    EXPECT_EQ(PixelAt(image, 10 + 20 * 1, 50), kStrip) << "the last row holds cells 10 and 11";
    EXPECT_EQ(PixelAt(image, 10 + 20 * 2, 50), kBackground);
    EXPECT_EQ(PixelAt(image, 10 + 20 * 5, 30), kBackground) << "right of the cells is the counter's room";

    wxMouseEvent at(wxEVT_LEFT_DOWN);
    const struct {
        int x, y, cell;
    } clicks[] = {{45, 25, 7}, {5, 5, 0}, {99, 59, -1}, {25, 45, 11}, {105, 5, -1}, {5, 61, -1}};
    for (const auto& c : clicks) {
        at.m_x = c.x;
        at.m_y = c.y;
        EXPECT_EQ(s->GetSelected(at), c.cell) << c.x << "," << c.y;
    }

    s->SetCount(5);
    EXPECT_EQ(s->Rows(), 1);
    EXPECT_EQ(s->GetMinSize().y, wxDefaultCoord);
}
