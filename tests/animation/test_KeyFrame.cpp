#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "AnimTestSupport.h"
#include "harness/TestSupport.h"
#include "animation/clsKeyFrame.h"

namespace {

using KeyFrameTest = AnimationTest;

size_t FieldCount(const std::string& line)
{
    size_t count = 0;
    bool inField = false;
    for (char c : line) {
        if (c == ' ' || c == '\n') {
            inField = false;
        } else if (!inField) {
            inField = true;
            ++count;
        }
    }
    return count;
}

TEST_F(KeyFrameTest, LineHasTimeDimensionTypeAndThreeArrays)
{
    KeyFrame_cls key(3);
    const double values[3] = {0.5, 0.0, -1.5};
    const double d[3] = {0.2, 0.0, 0.0};
    key.Set(0.25, KeyFrame_cls::INTERP_HERMITE_AUTO, values, d, d, false);
    const std::string line = KeyLine(key);
    EXPECT_EQ("0.25 3 1 0.5 0 -1.5 0.2 0 0 0.2 0 0\n", line);
    EXPECT_EQ(3u + 3u * 3u, FieldCount(line));

    KeyFrame_cls empty;
    empty.mTime = 0.5;
    EXPECT_EQ("0.5 0 1\n", KeyLine(empty));
    EXPECT_EQ(3u, FieldCount(KeyLine(empty)));
}

TEST_F(KeyFrameTest, NumbersReadBackExactlyWithNoMoreDigitsThanNeeded)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-2.0 / 3.0, "-0.6666666666666666"},
        {1e-12, "1e-12"},
        {123456789012.0, "123456789012"},
        {100.0, "100"},
        // A tangent that nine digits would turn into another number.
        {0.10124055549999999, "0.1012405555"},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const Case& c : cases) {
        KeyFrame_cls key(1);
        key.Set(c.value, 4, &c.value, &c.value, &c.value, false);
        const std::string expected = std::string(c.text) + " 1 4 " + c.text + " " + c.text + " " + c.text + "\n";
        EXPECT_EQ(expected, KeyLine(key)) << c.text;

        KeyFrame_cls back(1);
        ASSERT_TRUE(back.ReadStrLine(key.Serialize().ToStdWstring()));
        EXPECT_EQ(c.value, back.mTime);
        EXPECT_EQ(c.value, back.mpValue[0]);
        EXPECT_EQ(c.value, back.mpD1[0]);
        EXPECT_EQ(c.value, back.mpD2[0]);
        EXPECT_EQ(4u, back.mType);
        EXPECT_EQ(KeyLine(key), KeyLine(back));
    }
}

TEST_F(KeyFrameTest, LineUsesPointWhateverTheNumericLocale)
{
    std::string line;
    bool read = false;
    KeyFrame_cls back(1);
    {
        CommaLocale comma;
        if (!comma.ok())
            GTEST_SKIP() << "no German locale installed";
        KeyFrame_cls key(1);
        const double v = 2.5;
        key.Set(0.75, 0, &v, nullptr, nullptr, false);
        line = KeyLine(key);
        read = back.ReadStrLine(key.Serialize().ToStdWstring());
    }
    EXPECT_EQ("0.75 1 0 2.5 0 0\n", line);
    ASSERT_TRUE(read);
    EXPECT_EQ(0.75, back.mTime);
    EXPECT_EQ(2.5, back.mpValue[0]);
}

// Lines from projects and the clipboard: a key only ever takes a line of
// its own dimension, and never stores more than its own values.
TEST_F(KeyFrameTest, ReadingTakesOnlyLinesOfTheKeysOwnDimension)
{
    struct Case {
        const wchar_t* line;
        bool accepted;
        const char* after; // key line afterwards
    };
    // The key starts as time 0.5, LINEAR, values 1 2, D1 3 4, D2 5 6.
    const Case cases[] = {
        {L"0.25 2 1 7 8 9 10 11 12", true, "0.25 2 1 7 8 9 10 11 12\n"},
        {L"  0.25\t2 1 7 8 9 10 11 12 \r", true, "0.25 2 1 7 8 9 10 11 12\n"},
        // Fields beyond the key's own 3N are never stored.
        {L"0.25 2 1 7 8 9 10 11 12 13 14 15", true, "0.25 2 1 7 8 9 10 11 12\n"},
        // Numbers missing at the end keep their fields.
        {L"0.25 2 3 7 8", true, "0.25 2 3 7 8 3 4 5 6\n"},
        {L"0.25 2 3", true, "0.25 2 3 1 2 3 4 5 6\n"},
        // Reading stops at the first field that is no finite number.
        {L"0.25 2 1 7 nan 9 10 11 12", true, "0.25 2 1 7 2 3 4 5 6\n"},
        {L"0.25 2 1 7 inf 9 10 11 12", true, "0.25 2 1 7 2 3 4 5 6\n"},
        {L"0.25 2 1 7 8x 9 10 11 12", true, "0.25 2 1 7 2 3 4 5 6\n"},
        // A type above 4 is held at 4 (the file's reader lists the line);
        // a time outside [0, 1] is stored as read.
        {L"1.5 2 9 7 8 9 10 11 12", true, "1.5 2 4 7 8 9 10 11 12\n"},
        // One below 0 is held at 0 with its values, not refused.
        {L"0.25 2 -1 7 8 9 10 11 12", true, "0.25 2 0 7 8 9 10 11 12\n"},
        // Another dimension, in either direction, is refused as a whole.
        {L"0.25 1 1 7 8 9", false, "0.5 2 0 1 2 3 4 5 6\n"},
        {L"0.25 3 1 7 8 9 10 11 12 13 14 15 16 17 18", false, "0.5 2 0 1 2 3 4 5 6\n"},
        // A header that cannot be read is refused.
        {L"", false, "0.5 2 0 1 2 3 4 5 6\n"},
        {L"0.25 2", false, "0.5 2 0 1 2 3 4 5 6\n"},
        {L"abc 2 1 7 8 9 10 11 12", false, "0.5 2 0 1 2 3 4 5 6\n"},
        {L"nan 2 1 7 8 9 10 11 12", false, "0.5 2 0 1 2 3 4 5 6\n"},
        {L"0.25 2.0 1 7 8 9 10 11 12", false, "0.5 2 0 1 2 3 4 5 6\n"},
        {L"0.25 4294967298 1 7 8 9 10 11 12", false, "0.5 2 0 1 2 3 4 5 6\n"},
    };
    for (const Case& c : cases) {
        KeyFrame_cls key(2);
        const double v[2] = {1, 2}, d1[2] = {3, 4}, d2[2] = {5, 6};
        key.Set(0.5, 0, v, d1, d2, false);
        EXPECT_EQ(c.accepted, key.ReadStrLine(c.line)) << wxString(c.line);
        EXPECT_EQ(c.after, KeyLine(key)) << wxString(c.line);
        EXPECT_EQ(2u, key.GetDimension());
    }

    KeyFrame_cls empty;
    EXPECT_TRUE(empty.ReadStrLine(L"0.5 0 2"));
    EXPECT_EQ("0.5 0 2\n", KeyLine(empty));
    EXPECT_FALSE(empty.ReadStrLine(L"0.5 1 2 3 4 5"));
    EXPECT_EQ(0u, empty.GetDimension());
}

TEST_F(KeyFrameTest, SelectAndToggleUseOpenBounds)
{
    KeyFrame_cls key(1);
    const double v = 0;
    key.Set(0.5, 0, &v, nullptr, nullptr, false);

    // Exactly time +- tolerance misses (values exact in binary).
    EXPECT_FALSE(key.Select(0.625, 0.125, false));
    EXPECT_FALSE(key.Select(0.375, 0.125, false));
    EXPECT_FALSE(key.mbSelected);
    // A test-only hit changes nothing.
    EXPECT_TRUE(key.Select(0.55, 0.125, true));
    EXPECT_FALSE(key.mbSelected);
    EXPECT_TRUE(key.Select(0.45, 0.125, false));
    EXPECT_TRUE(key.mbSelected);
    // A second hit keeps it selected, a miss never deselects.
    EXPECT_TRUE(key.Select(0.5, 0.125, false));
    EXPECT_TRUE(key.mbSelected);
    EXPECT_FALSE(key.Select(0.9, 0.125, false));
    EXPECT_TRUE(key.mbSelected);

    EXPECT_TRUE(key.Toggle(0.5, 0.125));
    EXPECT_FALSE(key.mbSelected);
    EXPECT_TRUE(key.Toggle(0.5, 0.125));
    EXPECT_TRUE(key.mbSelected);
    EXPECT_FALSE(key.Toggle(0.625, 0.125));
    EXPECT_TRUE(key.mbSelected);
}

TEST_F(KeyFrameTest, CopiesAreDeepAndDimensionChecked)
{
    KeyFrame_cls a = MakeKey(0.25, 3, {1, 2, 3});
    a.mpD1[1] = 7;
    a.mbSelected = true;

    KeyFrame_cls copy(a);
    copy.mpValue[0] = 99;
    EXPECT_EQ(1.0, a.mpValue[0]);
    EXPECT_EQ(KeyLine(a).substr(0, 4), KeyLine(copy).substr(0, 4));
    EXPECT_TRUE(copy.mbSelected);

    KeyFrame_cls other(1);
    other.FullCopy(a);
    EXPECT_EQ(3u, other.GetDimension());
    EXPECT_EQ(KeyLine(a), KeyLine(other));
    EXPECT_TRUE(other.mbSelected);

    KeyFrame_cls small = MakeKey(0.75, 0, {5});
    KeyFrame_cls same = MakeKey(0.1, 4, {0, 0, 0});
    same.CopyWithoutConstruct(a);
    EXPECT_EQ(KeyLine(a), KeyLine(same));
    try {
        small.CopyWithoutConstruct(a);
        ADD_FAILURE() << "no exception";
    } catch (const char* text) {
        EXPECT_STREQ("dimension discrepancy", text);
    }
    EXPECT_EQ("0.75 1 0 5 0 0\n", KeyLine(small));

    EXPECT_TRUE(small > a);
    EXPECT_FALSE(a > small);
    EXPECT_FALSE(a > copy); // equal times
}

TEST_F(KeyFrameTest, InterpolationNamesAreEmptyUntilInitialised)
{
    for (const wxString& name : KeyFrame_cls::msAstrInterp)
        EXPECT_TRUE(name.empty());
    KeyFrame_cls::InitializeStaticMembers();
    EXPECT_EQ(wxString("LINEAR"), KeyFrame_cls::msAstrInterp[0]);
    EXPECT_EQ(wxString("HERMITE (AUTO)"), KeyFrame_cls::msAstrInterp[1]);
    EXPECT_EQ(wxString("HERMITE (SEMIAUTO)"), KeyFrame_cls::msAstrInterp[2]);
    EXPECT_EQ(wxString("HERMITE"), KeyFrame_cls::msAstrInterp[3]);
    EXPECT_EQ(wxString("STEP"), KeyFrame_cls::msAstrInterp[4]);
}

// ---------------------------------------------------------------------------
// glyphs

class KeyGlyph : public AnimationTest {
protected:
    // Draws the key at column 20 on white with a black pen; returns the image.
    wxImage Draw(unsigned int type, bool selected, int mode, bool highlight)
    {
        wxBitmap bitmap(40, 20, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLUE_BRUSH);
        KeyFrame_cls key = MakeKey(0.5, type, {1});
        key.mbSelected = selected;
        key.DrawKey(dc, 20, mode, highlight);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    static wxColour At(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    static int Painted(const wxImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (At(image, x, y) != *wxWHITE)
                    ++count;
        return count;
    }
};

TEST_F(KeyGlyph, SelectedKeyIsYellowOnlyInModeZero)
{
    const wxColour yellow(255, 255, 0);
    const wxColour grey = wxGREY_BRUSH->GetColour();
    // Centre of each shape: (20, 8) lies inside all of them.
    for (unsigned int type = 0; type <= 4; ++type) {
        EXPECT_EQ(yellow, At(Draw(type, true, 0, false), 20, 8)) << type;
        EXPECT_EQ(grey, At(Draw(type, false, 0, false), 20, 8)) << type;
        // The ghost of a dragged selected key: grey with highlight, hollow
        // (transparent brush) without.
        EXPECT_EQ(grey, At(Draw(type, true, 1, true), 20, 8)) << type;
        EXPECT_NE(yellow, At(Draw(type, true, 1, false), 20, 8)) << type;
    }
    // The hollow ghost of a square leaves its inside unpainted.
    EXPECT_EQ(*wxWHITE, At(Draw(4, true, 1, false), 20, 9));
    // Any other mode keeps the caller's brush.
    EXPECT_EQ(*wxBLUE, At(Draw(4, true, 2, false), 20, 9));
}

TEST_F(KeyGlyph, ShapesFollowTheType)
{
    // STEP: the square (16, 5, 8, 8) is filled at its corners, the diamond
    // of LINEAR is not.
    EXPECT_NE(*wxWHITE, At(Draw(4, false, 0, false), 17, 6));
    EXPECT_EQ(*wxWHITE, At(Draw(0, false, 0, false), 17, 5));
    // HERMITE draws an inner ring: its outline differs from the plain circle
    // of HERMITE (SEMIAUTO) inside.
    const wxImage ring = Draw(3, false, 0, false);
    const wxImage disc = Draw(2, false, 0, false);
    int differing = 0;
    for (int y = 4; y < 12; ++y)
        for (int x = 16; x < 24; ++x)
            if (At(ring, x, y) != At(disc, x, y))
                ++differing;
    EXPECT_GT(differing, 0);
    // Every shape stays in its column band; types above 4 draw nothing.
    for (unsigned int type = 0; type <= 4; ++type) {
        const wxImage image = Draw(type, false, 0, false);
        EXPECT_GT(Painted(image), 0) << type;
        int outside = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                if ((x < 15 || x > 25) && At(image, x, y) != *wxWHITE)
                    ++outside;
            }
        }
        EXPECT_EQ(0, outside) << type;
    }
    EXPECT_EQ(0, Painted(Draw(5, true, 0, false)));
}

} // namespace
