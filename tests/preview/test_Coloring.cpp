// The colour maps: colours, layer colours and alpha factors, and the POV-Ray
// colour-map text, down to the byte and through the real renderer.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "preview/clsColoring.h"

namespace {

// Checks the colours of the built-in maps as numbers first, then as POV-Ray text, and at the end
// as rendered pixels. The calls go to GCColoring or to static functions of Coloring_cls, and
// returned text is turned into UTF-8 so that it is compared as bytes. Longer texts are split into
// lines or entries before they are checked. The render test takes GetColor as its reference, so it
// ties the written text and the numeric colours together.
std::string S(const wxString& s)
{
    return std::string(s.utf8_str());
}

std::vector<std::string> Lines(const wxString& text)
{
    // A newline ends a line and starts no extra one: text that closes with a newline gives no
    // empty last element, while blank lines in between are kept. The macro test relies on this
    // when it takes the last element as the closing line.
    std::vector<std::string> out;
    std::string all = S(text);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        // An unterminated tail still counts as a line; start then becomes size + 1, which ends the
        // loop.
        if (end == std::string::npos)
            end = all.size();
        out.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The entry lines ("\t[...") of a colour-map text.
std::vector<std::string> Entries(const wxString& text)
{
    std::vector<std::string> out;
    for (const std::string& line : Lines(text))
        if (!line.empty() && line[0] == '\t')
            out.push_back(line);
    return out;
}

} // namespace

TEST(Coloring, ColoursOfTheBuiltInMaps)
{
    struct Case {
        int map;
        float x;
        float r, g, b;
    };
    // White scaled to unit length, 1 / sqrt(3) per channel. The loop below expects it from maps 1
    // to 9 at x = 1.
    const float k = 0.57735f;
    // Colours between two keys are brought to length 1 as well. Map 1 at 0.5 has the proportions
    // 0.8 : 0.5 : 0.1, whose length is sqrt(0.9) = 0.94868, so red becomes 0.8 / 0.94868 =
    // 0.84327. Map 4 gives the same three numbers in other channels. Map 0 is the exception and
    // stays at plain white, of length sqrt(3).
    std::vector<Case> cases = {
        {1, 0.0f, 1, 0, 0},
        {1, 0.5f, 0.84327f, 0.52705f, 0.10541f},
        {0, 0.3f, 1, 1, 1},
        {0, 1.0f, 1, 1, 1},
        {-4, 0.7f, 1, 1, 1}, // below 0 reads as map 0
        {7, 0.0f, 0, 0, 1},
        {4, 0.5f, 0.10541f, 0.84327f, 0.52705f},
    };
    for (int m = 1; m <= 9; ++m)
        cases.push_back({m, 1.0f, k, k, k});
    for (const Case& c : cases) {
        // Starts outside the colour range, so a channel that GetColor left unwritten would fail
        // the comparison.
        float rgb[3] = {-1, -1, -1};
        GCColoring.GetColor(rgb, c.x, c.map, true);
        EXPECT_NEAR(rgb[0], c.r, 1e-4) << "map " << c.map << " at " << c.x;
        EXPECT_NEAR(rgb[1], c.g, 1e-4) << "map " << c.map << " at " << c.x;
        EXPECT_NEAR(rgb[2], c.b, 1e-4) << "map " << c.map << " at " << c.x;
    }
}

TEST(Coloring, EveryBuiltInColourHasUnitLengthOverTheTable)
{
    // Map 0 is left out because its white is not scaled to length 1. Dividing by 255 takes in both
    // ends, x = 0 and x = 1.
    for (int m = 1; m <= 9; ++m)
        for (int i = 0; i <= 255; ++i) {
            float rgb[3];
            GCColoring.GetColor(rgb, i / 255.0f, m, true);
            const float len = std::sqrt(rgb[0] * rgb[0] + rgb[1] * rgb[1] + rgb[2] * rgb[2]);
            ASSERT_NEAR(len, 1.0f, 1e-5) << m << " " << i;
            for (float c : rgb)
                ASSERT_TRUE(c >= 0.0f && c <= 1.0f);
        }
}

TEST(Coloring, LayersOfTheBuiltInMaps)
{
    EXPECT_EQ(GCColoring.GetPVVSize(0), 1);
    EXPECT_EQ(GCColoring.GetPVVSize(5), 3);
    EXPECT_EQ(GCColoring.GetPVVSize(12), 3);
    float rgb[3];
    GCColoring.CopyRGB(rgb, 1, 3); // red, cyan, white: the middle key
    EXPECT_EQ(rgb[0], 0.0f);
    EXPECT_EQ(rgb[1], 1.0f);
    EXPECT_EQ(rgb[2], 1.0f);
    GCColoring.CopyRGB(rgb, 2, 0); // map 0 has one key
    // Key 2 lies past the single key of map 0 and must still give white; the sum checks the three
    // channels at once.
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 3.0f);

    struct Case {
        int key, map;
        float factor;
    };
    // Maps 1 to 9 halve the factor with each key: 1, 1/2, 1/4. From map 10 on, the factors are
    // 1/2, 1/3 and 1/6, which add up to 1. Map 0 and negative map numbers give 1.
    const Case cases[] = {{0, -1, 1},    {2, -1, 1},     {0, 0, 1},       {0, 1, 1},
                          {1, 5, 0.5f},  {2, 9, 0.25f},  {0, 10, 0.5f},   {1, 11, 1.0f / 3},
                          {2, 40, 1.0f / 6}};
    for (const Case& c : cases)
        EXPECT_NEAR(GCColoring.GetAlphaFactor(c.key, c.map), c.factor, 1e-6) << c.key << " " << c.map;
}

TEST(Coloring, DecimalsFollowTheLargestComponent)
{
    struct Case {
        float rgb[3];
        float transmit;
        const char* prefix;
        const char* line;
    };
    // The largest colour component sets the number of decimals: 1.0 gives three, 0.05 four, 0.005
    // five, and black falls back to three. A transmit value above 0 adds one more but is not
    // itself a candidate for the largest, so 0.05 with transmit 0.5 gives 4 + 1 = 5. The position
    // keeps three decimals throughout.
    const Case cases[] = {
        {{0.5f, 0.25f, 1.0f}, 0.0f, " rgb", "\t[0.500 rgb<0.500,0.250,1.000>]\n"},
        {{0.05f, 0.01f, 0.0f}, 0.0f, " rgb", "\t[0.500 rgb<0.0500,0.0100,0.0000>]\n"},
        {{0.05f, 0.01f, 0.0f}, 0.5f, " rgbt", "\t[0.500 rgbt<0.05000,0.01000,0.00000,0.50000>]\n"},
        {{0.005f, 0.0f, 0.0f}, 0.0f, " rgb", "\t[0.500 rgb<0.00500,0.00000,0.00000>]\n"},
        {{0.0f, 0.0f, 0.0f}, 0.0f, " rgb", "\t[0.500 rgb<0.000,0.000,0.000>]\n"},
        {{0.0f, 0.0f, 0.0f}, 0.25f, " rgbf", "\t[0.500 rgbf<0.0000,0.0000,0.0000,0.2500>]\n"},
        // A negative red does not count.
        {{-2.0f, 0.05f, 0.0f}, 0.0f, "", "\t[0.500<-2.0000,0.0500,0.0000>]\n"},
    };
    // The map number comes first here, but second in GetPovStrColorMap. The caller's colour
    // replaces that of map 4.
    for (const Case& c : cases)
        EXPECT_EQ(S(GCColoring.GetClrMapItem(4, 0, 0.5f, false, 0, false, c.transmit, c.prefix, false, false, false,
                                             c.rgb)),
                  c.line);
}

TEST(Coloring, EntryRules)
{
    // Map 0 without a caller colour is white.
    EXPECT_EQ(S(GCColoring.GetClrMapItem(0, 0, 0.2f, false, 0, false, 0, " rgb", false, false, false, nullptr)),
              "\t[0.200 rgb<1.000,1.000,1.000>]\n");
    // Multiply by level, and the shifted position.
    EXPECT_EQ(S(GCColoring.GetClrMapItem(0, 0, 0.5f, false, 0, true, 0, " rgb", true, true, false, nullptr)),
              "\t[0.750 rgb<0.500,0.500,0.500>]\n");
    // At x = 1 the level is 0: the colour of the map's start.
    EXPECT_EQ(S(GCColoring.GetClrMapItem(1, 0, 1.0f, false, 0, false, 0, " rgb", false, true, false, nullptr)),
              "\t[1.000 rgb<1.000,0.000,0.000>]\n");
    // Full complement mix of red gives cyan of the same length; darken then
    // takes (1 - 0.5 level) of it.
    const float red[3] = {1, 0, 0};
    // The complement of (1,0,0) is (0,1,1) with length sqrt(2); scaled back to the length of red,
    // each channel is 1 / 1.41421 = 0.707.
    EXPECT_EQ(S(GCColoring.GetClrMapItem(1, 0, 0.5f, true, 1.0f, false, 0, " rgb", false, false, false, red)),
              "\t[0.500 rgb<0.000,0.707,0.707>]\n");
    // At level 0.5 the factor is 1 - 0.5 * 0.5 = 0.75, and 0.7071 * 0.75 = 0.530.
    EXPECT_EQ(S(GCColoring.GetClrMapItem(1, 0, 0.5f, true, 1.0f, false, 0, " rgb", false, false, true, red)),
              "\t[0.500 rgb<0.000,0.530,0.530>]\n");
    // Darken needs complement mix.
    EXPECT_EQ(S(GCColoring.GetClrMapItem(1, 0, 0.5f, false, 1.0f, false, 0, " rgb", false, false, true, red)),
              "\t[0.500 rgb<1.000,0.000,0.000>]\n");
}

TEST(Coloring, EntryCountsAndPositions)
{
    // Fifty entries 0.02 apart run from 0.000 to 0.980, followed by 0.999 and 1.000, which makes
    // 52. The last argument permits the two-entry short form, which map 3 does not take.
    const wxString plain = GCColoring.GetPovStrColorMap(0, 3, false, 0, nullptr, false, 0, 0, 2, false, true, true);
    std::vector<std::string> e = Entries(plain);
    ASSERT_EQ(e.size(), 52u);
    for (size_t i = 0; i < 50; ++i) {
        char pos[16];
        // Tab, bracket, five characters of position and a space make the eight characters compared
        // below.
        snprintf(pos, sizeof pos, "\t[%.3f ", i * 0.02);
        EXPECT_EQ(e[i].substr(0, 8), pos) << i;
    }
    EXPECT_EQ(e[50].substr(0, 8), "\t[0.999 ");
    EXPECT_EQ(e[51], "\t[1.000 rgb<1.000,0.000,0.000>]");
    EXPECT_EQ(S(plain).substr(0, 12), "color_map {\n");
    EXPECT_EQ(S(plain).substr(S(plain).size() - 2), "}\n");

    // With multiply by level the entry at 1.000 is dropped, so the list ends at 0.999 with 51
    // entries.
    const wxString level = GCColoring.GetPovStrColorMap(1, 3, false, 0, nullptr, true, 0, 0, 2, false, true, true);
    e = Entries(level);
    ASSERT_EQ(e.size(), 51u);
    EXPECT_EQ(e.back().substr(0, 8), "\t[0.999 ");
}

TEST(Coloring, TransmitPrefixes)
{
    struct Case {
        float transmit;
        int type;
        const char* text;
    };
    // The keyword depends on value and type together. Transmit 0 or type 0 gives three components
    // and rgb; type 1 gives rgbt, type 2 rgbf, and type 7 keeps the fourth component without a
    // keyword. The keyword brings its own leading space, hence the two spaces after color.
    const Case cases[] = {
        {0.0f, 1, "color  rgb<1.000,0.000,0.000>"},
        {0.5f, 0, "color  rgb<1.000,0.000,0.000>"},
        {0.5f, 1, "color  rgbt<1.0000,0.0000,0.0000,0.5000>"},
        {0.5f, 2, "color  rgbf<1.0000,0.0000,0.0000,0.5000>"},
        {0.5f, 7, "color <1.0000,0.0000,0.0000,0.5000>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S(GCColoring.GetPovStrClr(0, 1, 0.0f, c.transmit, c.type)), c.text) << c.type;

    const wxString map = GCColoring.GetPovStrColorMap(0, 2, false, 0, nullptr, false, 0, 0.3f, 1, false, false, false);
    EXPECT_EQ(Entries(map)[0], "\t[0.000 rgbt<1.0000,0.0000,0.0000,0.3000>]");
}

TEST(Coloring, MacrosAndTheirNames)
{
    // Without multiply by level the macro name ends in CLR; with it, the suffix is absent. Both
    // forms can therefore stand in one scene without clashing.
    const wxString macro = GCColoring.GetPovStrColorMapMacro(0, 3, false, 0, nullptr, false, 0);
    const std::vector<std::string> lines = Lines(macro);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "// clrindex=03");
    EXPECT_EQ(lines[1], "#macro CLRMAP03CLR()");
    EXPECT_EQ(lines[2], "color_map {");
    EXPECT_EQ(lines.back(), "#end");
    // Finding the text exactly one line length in proves that the macro line comes directly after
    // the index line; a missing macro line would give npos and fail.
    EXPECT_EQ(S(GCColoring.GetPovStrColorMapMacro(0, 3, false, 0, nullptr, true, 0)).find("#macro CLRMAP03()\n"),
              std::string("// clrindex=03\n").size());
    EXPECT_EQ(S(Coloring_cls::GetColorMapMacroName(1, 12, true, false)), "CLRMAP112SHADECLR");
    EXPECT_EQ(S(Coloring_cls::GetColorMapMacroName(0, 3, false, true)), "CLRMAP03");
}

// A plane pigmented "gradient x" by a written colour map, seen straight on
// with an orthographic camera over x from 0 to 1: each picture column shows
// the map's colour at its x.
TEST(Coloring, TheRendererShowsTheColoursOfTheWrittenMap)
{
    const int map = 3;
    const wxString colourMap =
        GCColoring.GetPovStrColorMap(0, map, false, 0, nullptr, false, 0, 0, 2, false, false, false);
    // The view is 1 wide and 0.75 high, matching 64 by 48 pixels. Gamma 1.0 here and in the render
    // options keeps the pixel values linear, and the finish with emission alone shows the pigment
    // without any lighting.
    const wxString header = "#version 3.7;\n"
                            "global_settings { assumed_gamma 1.0 }\n"
                            "camera { orthographic location <0.5,0.5,-1> look_at <0.5,0.5,0>"
                            " right <1,0,0> up <0,0.75,0> }\n";
    // Once with the map pasted, once through the macro.
    const wxString pasted = header + "plane { z, 0 pigment { gradient x " + colourMap +
                            " } finish { ambient 0 diffuse 0 emission 1 } }\n";
    // The macro text precedes the plane because POV-Ray must have read a macro before it is
    // called.
    const wxString macro = header + GCColoring.GetPovStrColorMapMacro(0, map, false, 0, nullptr, true, 0) +
                           "plane { z, 0 pigment { gradient x CLRMAP03() }"
                           " finish { ambient 0 diffuse 0 emission 1 } }\n";
    const struct {
        const char* name;
        wxString scene;
        bool level;
    } scenes[] = {{"pasted.pov", pasted, false}, {"macro.pov", macro, true}};
    for (const auto& s : scenes) {
        TempDir dir;
        WriteFileBytes(dir.file(s.name), S(s.scene));
        PovRenderResult r = RenderPovScene(dir.file(s.name), 64, 48, {"File_Gamma=1.0"});
        ASSERT_TRUE(r.ok) << r.log << "\n" << S(s.scene);
        for (int col : {3, 10, 20, 32, 45, 58}) {
            // Takes the middle of the pixel: column 3 lies at 3.5 / 64 = 0.0547.
            const float x = (col + 0.5f) / 64.0f;
            float rgb[3];
            GCColoring.GetColor(rgb, x, map, true);
            // The macro was written with multiply by level, so its reference colour is scaled by
            // the position.
            if (s.level)
                for (float& c : rgb)
                    c *= x;
            // The gradient runs along x only, so one row in the middle of the picture is enough.
            const Rgb p = PixelOf(r.image, col, 24);
            EXPECT_NEAR(p.r, rgb[0] * 255, 8) << s.name << " column " << col;
            EXPECT_NEAR(p.g, rgb[1] * 255, 8) << s.name << " column " << col;
            EXPECT_NEAR(p.b, rgb[2] * 255, 8) << s.name << " column " << col;
        }
    }
}
