// The material's POV-Ray text as the renderer reads it: the grass plug-in's
// declarations and textures, the pattern placements, and one scene with a
// small object per kind of material text, rendered by the real povray.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <wx/image.h>

#include "animation/clsPositionAndDirection.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "preview/PreviewTestSupport.h"
#include "surfaces/clsTexProperty.h"

namespace {

// Hands the text over as UTF-8 bytes, so the scene file written from it does not depend on the
// locale.
std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str());
}

} // namespace

// Compares whole strings, so the order of the lines, tabs, line ends and number formats are all
// part of what is pinned down.
TEST(TexPropertyPlugin, GrassDeclarationsAndTextures)
{
    TexProperty_cls tex;
    tex.mCMappingScale.mValue = 2.0f;
    // The position 1, 2, 3 comes out as <1, 3, -2>: the second and third coordinates swap and the
    // old second one changes sign.
    const PositionAndDirection_cls camera(1, 2, 3, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    // The colour arguments arrive as ground, flower, grass but are written as grass, flower,
    // ground. Three distinct words are passed so that a mix-up between them would show.
    EXPECT_EQ(tex.GetPovStrPluginsParameters(camera, "GROUND", "FLOWER", "GRASS"),
              "#include \"grasstex/grasstex.inc\"\n"
              "#declare camera_location=<1.00000000,3.00000000,-2.00000000>;\n"
              "#declare gt_height =0.15;\n"
              "#declare gt_scale =0.06;\n"
              "#declare gt_color =GRASS;\n"
              "#declare gt_flowercolor =FLOWER;\n"
              "#declare gt_groundcolors = color_map {\n\t[1.0 GROUND]\n}\n"
              "#declare gt_offset = 0.05;\n"
              "#declare gt_samples = 25;\n"
              "#declare gt_turb = 0.000000;\n"
              "#declare gt_heightmap=function {0.3 + 0.7 * f_bozo(x*5,y*5,z*5)}\n");
    const wxString twoLayers = "\ttexture { gt_ground() rotate x*90 normal {bumps 0.5 scale 0.01}\n\t\tfinish {F} }\n"
                               "\ttexture { gt_grass () rotate x*90 normal {bumps 0.5 scale 2 warp {turbulence 2} "
                               "scale 1}\n\t\tfinish {F} }\n";
    EXPECT_EQ(tex.GetPovStrPluginsInObject("F"), twoLayers);
    // The flag only appends the flower layer; the ground and grass layers before it must stay
    // exactly as they were.
    tex.mCMappingOptional.mValue = true;
    EXPECT_EQ(tex.GetPovStrPluginsInObject("F"),
              twoLayers + "\ttexture { gt_flowers () rotate x*90 scale 0.3\n\t\tfinish {F} }\n");
    // The optional flag is still on here, so the empty results show that plug-in type 1 suppresses
    // the flower layer as well.
    tex.mCPluginType.mValue = 1;
    EXPECT_EQ(tex.GetPovStrPluginsParameters(camera, "G", "F", "C"), "");
    EXPECT_EQ(tex.GetPovStrPluginsInObject("F"), "");
}

TEST(TexPropertyPlugin, PlacementsPluginPigmentAndOutOfTableValues)
{
    TexProperty_cls tex;
    tex.mCMappingType.mValue = 1;
    struct Case {
        unsigned pattern, axis;
        const char* rotate;  // the line after the translate line, or ""
    };
    // Patterns 3 and 11 turn with the axis: axis 0 gives 90 degrees about z, axis 1 gives no line,
    // and pattern 3 also shows axis 2 turning about x. Pattern 5 writes no rotation even for axis
    // 0.
    const Case cases[] = {{3, 0, "\trotate<0,0,90>\n"}, {3, 1, ""},  {3, 2, "\trotate<90,0,0>\n"},
                          {11, 0, "\trotate<0,0,90>\n"}, {11, 1, ""}, {5, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pattern) + "/" + std::to_string(c.axis));
        tex.mCPatternType.mValue = c.pattern;
        tex.mCMappingAxis.mValue = c.axis;
        const wxString text = tex.GetPovStrTex(1.0f, "F", "MAP", 1, 1, 1, true, true, -1, "A", "B", "H");
        const wxString translate = "\ttranslate<0.00000000,0.00000000,0.00000000>\n";
        // The three pieces are searched as one run. For an empty rotate the finish must follow the
        // translate line directly, so an unwanted rotate line fails the case too.
        EXPECT_NE(text.find(translate + c.rotate + "\tfinish { F}\n"), wxString::npos) << text;
    }

    // Planar image mapping: the translate runs into the next text.
    tex.mCMappingType.mValue = 2;
    tex.mCImagePath.mStrValue = "/pictures/a.png";
    const wxString planar = tex.GetPovStrTex(1.0f, "F", "MAP", 1, 1, 1, true, true, -1, "", "", "");
    EXPECT_NE(planar.find("\t\timage_map { png \"/pictures/a.png\"\n\t\tgamma 1\n\t\tmap_type 0}\n"), wxString::npos);
    // There is no line end after this translate, unlike the pattern case above; only the tab
    // separates it from the finish.
    EXPECT_NE(planar.find("\ttranslate <-0.5, -0.5, 0>\tfinish { F}\n"), wxString::npos) << planar;

    // The fade text of the interior.
    tex.mCFadeDistance.mValue = 2.0f;
    // The test sets just the distance; the colour is the one a fresh object carries.
    EXPECT_EQ(tex.GetPovStrInterior(), " fade_power 1 fade_distance 2.000000\n"
                                       "\t\t\tfade_color<0.50000000,1.00000000,1.00000000>");

    // Plug-ins and the types beyond write neither pigment nor placement,
    // whatever the colour text; a plain colour (no colour text) stays.
    tex.mCImageMapping.mValue = 0;
    // Pattern 3 with axis 0, left over from the last case above, would write a rotate line under
    // mapping type 1. Any placement written by mistake would therefore appear in the exact
    // comparisons below.
    tex.mCPatternType.mValue = 3;
    tex.mCNormalPattern.mValue = 3;
    const wxString bumps = tex.GetPovStrNormalAll(1, 1, 1, true, true, -1);
    // If the bump text were empty, the expected strings below would no longer show that the normal
    // survives when pigment and placement are dropped.
    ASSERT_FALSE(bumps.empty());
    // Type 3 is the plug-in, 4 and 200 lie beyond the known types. The last row has an empty
    // pigment text, which makes the object's own colour appear.
    const struct {
        unsigned mapping;
        const char* pigment;
        wxString text;
    } plugins[] = {
        {3, "MAP", bumps + "\tfinish { F}\n"},
        {3, "MONOCOLOR", bumps + "\tfinish { F}\n"},
        {4, "MAP", bumps + "\tfinish { F}\n"},
        {200, "MAP", bumps + "\tfinish { F}\n"},
        {3, "", "\tpigment {color rgb<1.00000000,1.00000000,0.50000000> }\n" + bumps + "\tfinish { F}\n"},
    };
    for (const auto& c : plugins) {
        SCOPED_TRACE(std::to_string(c.mapping) + " " + c.pigment);
        tex.mCMappingType.mValue = c.mapping;
        EXPECT_EQ(tex.GetPovStrTex(1.0f, "F", c.pigment, 1, 1, 1, true, true, -1, "A", "B", "H"), c.text);
    }
    tex.mCNormalPattern.mValue = 0;
    tex.mCMappingType.mValue = 3;
    // A transmit type beyond the table reads as none.
    tex.mCTransmitType.mValue = 7;
    // An opacity of 0.5 is passed on purpose: if type 7 were taken as a kind of transparency, the
    // colour would not stay a bare rgb.
    EXPECT_EQ(tex.GetPovStrTex(0.5f, "F", "", 1, 1, 1, true, true, -1, "", "", ""),
              "\tpigment {color rgb<1.00000000,1.00000000,0.50000000> }\n\tfinish { F}\n");
}

namespace {

// One cell of the rendered table: a small object with one material.
struct MaterialCell {
    // Written into the scene behind "//" and shown in failure messages, so it must stay on one
    // line; anything after a line break would be parsed as scene text.
    std::string what;
    TexProperty_cls tex;
    // Opacity, passed as the first argument of GetPovStrTex.
    float a = 1.0f;
    bool box = false;
};

class MaterialTable : public CustomColorFixture {
protected:
    // The grid has 48 places. The camera spans 8 by 6 units and the image is 256 by 192 pixels, so
    // one unit is 32 pixels both ways and a sphere of radius 0.4 covers about 12.8 pixels from its
    // centre.
    static constexpr int kColumns = 8;
    static constexpr int kRows = 6;
    static constexpr int kCell = 32;  // pixels per cell

    // The scene: an orthographic view of kColumns x kRows unit cells, each
    // holding one object at its centre, over a blue background.
    wxString Scene(const std::vector<MaterialCell>& cells) const
    {
        // functions.inc supplies f_bozo, which the grass height map calls. The pure blue
        // background is what Background() recognises.
        wxString text = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n#include \"functions.inc\"\n"
                        "background { rgb <0,0,1> }\n";
        text += wxString::Format("camera { orthographic location <%d,%d,-10> look_at <%d,%d,0> right x*%d up y*%d }\n",
                                 kColumns / 2, kRows / 2, kColumns / 2, kRows / 2, kColumns, kRows);
        text += wxString::Format("light_source { <%d,%d,-20> rgb 1 }\n", kColumns / 2, kRows / 2);
        for (size_t i = 0; i < cells.size(); ++i) {
            const MaterialCell& cell = cells[i];
            const TexProperty_cls& tex = cell.tex;
            const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
            // Each cell declares its finish under its own number, so one cell's finish cannot
            // replace another's.
            const wxString finish = wxString::Format("FIN%d", static_cast<int>(i));
            text += "// " + wxString::FromUTF8(cell.what) + "\n";
            text += "#declare " + finish + " = finish {\n" + tex.GetPovStrFinish(true) + "}\n";
            // Entry 0 becomes the pigment and entries 1 to 3 are handed on to GetPovStrTex, so at
            // least four entries are needed.
            std::vector<wxString> colours = tex.GetVPovStrColors(0, 0.0f);
            wxString pigment = colours[0];
            // Clearing the text makes GetPovStrTex write the material's own colour instead of one
            // from the curve.
            if (tex.mCMappingType.mValue == 0 && tex.mCColorType.mValue == 0)
                pigment = wxString();
            // These declarations have to be parsed before the object whose layers call gt_ground
            // and gt_grass.
            if (tex.mCMappingType.mValue == 3)
                text += tex.GetPovStrPluginsParameters(PositionAndDirection_cls(0, -10, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1,
                                                                                1, 0, 0),
                                                       "rgb <0.4,0.25,0.1>", "rgb <1,0.2,0.8>", "rgb <0.1,0.8,0.1>");
            text += cell.box ? "box { -0.4, 0.4\n" : "sphere { 0, 0.4\n";
            text += "texture {\n" + tex.GetPovStrTex(cell.a, finish, pigment, 1, 1, 1, true, true, -1, colours[1],
                                                     colours[2], colours[3]) +
                    "}\n";
            // Further texture statements in the same object are layered over the first one, so the
            // grass lies on top of it.
            if (tex.mCMappingType.mValue == 3)
                text += tex.GetPovStrPluginsInObject(finish);
            text += "interior { " + tex.GetPovStrInterior() + " }\n";
            text += tex.GetPovStrObjectOption() + "\n";
            // The move comes last, so the texture travels with the object from the origin. Rows
            // are flipped because y points up in the scene but down in the image: cell 9 is column
            // 1, row 1, moves to <1.5,4.5,0> and has its centre at pixel 48, 48.
            text += wxString::Format("translate <%d.5,%d.5,0> }\n", column, kRows - 1 - row);
        }
        return text;
    }
    // The pixels of the middle of cell i.
    static std::vector<Rgb> Middle(const wxImage& image, size_t i, int half = 6)
    {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const int cx = column * kCell + kCell / 2, cy = row * kCell + kCell / 2;
        std::vector<Rgb> out;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x)
                out.push_back(PixelOf(image, x, y));
        return out;
    }
    // An empty list gives false, so a check that nothing matches would pass on no pixels at all.
    static bool Any(const std::vector<Rgb>& pixels, const std::function<bool(const Rgb&)>& test)
    {
        for (const Rgb& p : pixels)
            if (test(p))
                return true;
        return false;
    }
    // Red must lead both other channels by more than 40, which rules out grey, white and the blue
    // background.
    static bool Reddish(const Rgb& p) { return p.r > p.g + 40 && p.r > p.b + 40; }
    static bool Greenish(const Rgb& p) { return p.g > p.r + 40 && p.g > p.b + 40; }
    static bool Background(const Rgb& p) { return p.r < 10 && p.g < 10 && p.b > 245; }
};

} // namespace

TEST_F(MaterialTable, EveryKindOfMaterialTextRendersAsExpected)
{
    // A two-key curve from red to green: "Color 0".
    SetCurves({{{0.0, {1, 0, 0}}, {1.0, {0, 1, 0}}}});
    // Holds both the picture and the scene, so it must live until the render has finished.
    TempDir dir;
    // A picture half black, half white.
    {
        wxImage picture(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const unsigned char v = x < 4 ? 0 : 255;
                picture.SetRGB(x, y, v, v, v);
            }
        // SaveFile needs a PNG handler. It is added only when none is registered, and wxImage then
        // owns it.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8(dir.file("halves.png")), wxBITMAP_TYPE_PNG));
    }

    std::vector<MaterialCell> cells;
    // Applies the settings to a fresh material and returns its index. Cells are only appended, so
    // an index stays valid as more are added.
    auto add = [&](const std::string& what, const std::function<void(TexProperty_cls&)>& set, float a = 1.0f) {
        MaterialCell cell;
        cell.what = what;
        cell.a = a;
        set(cell.tex);
        cells.push_back(cell);
        return cells.size() - 1;
    };
    // Pattern p is found later at pattern0 + p, so nothing may be added between these thirteen
    // cells.
    size_t pattern0 = cells.size();
    for (unsigned p = 0; p < 13; ++p)
        add("pattern " + std::to_string(p), [p](TexProperty_cls& t) {
            t.mCColorType.mValue = 1;
            t.mCMappingType.mValue = 1;
            t.mCPatternType.mValue = p;
            t.mCMappingScale.mValue = 0.15f;
        });
    size_t transmit[3][3];
    // The second index of transmit follows this order: 0 is see-through, 1 is opaque, 2 is beyond
    // opaque.
    const float alphas[3] = {0.25f, 1.0f, 2.0f};
    for (unsigned type = 0; type < 3; ++type)
        for (int k = 0; k < 3; ++k)
            transmit[type][k] = add("transmit " + std::to_string(type),
                                    [type](TexProperty_cls& t) {
                                        t.mCTransmitType.mValue = type;
                                        // A mid grey leaves room to get brighter at opacity 2, and
                                        // its equal channels make any blue from the background
                                        // stand out.
                                        for (float& c : t.mCColorArray.mAValue)
                                            c = 0.7f;
                                    },
                                    alphas[k]);
    const size_t bump0 = cells.size();
    for (unsigned n = 1; n <= 11; ++n)
        add("bump " + std::to_string(n), [n](TexProperty_cls& t) { t.mCNormalPattern.mValue = n; });
    add("both bumps", [](TexProperty_cls& t) {
        t.mCNormalPattern.mValue = 3;
        t.mCNormalPattern1.mValue = 11;
    });
    size_t image[2][3];
    for (unsigned colouring = 0; colouring < 2; ++colouring)
        for (unsigned m = 0; m < 3; ++m)
            image[colouring][m] = add("image " + std::to_string(colouring) + "/" + std::to_string(m),
                                      [&, colouring, m](TexProperty_cls& t) {
                                          t.mCColorType.mValue = 1;
                                          t.mCMappingType.mValue = 2;
                                          t.mCImagePath.mStrValue = wxString::FromUTF8(dir.file("halves.png"));
                                          t.mCImageMapping.mValue = m;
                                          t.mCImageColoring.mValue = colouring;
                                      });
    add("ior", [](TexProperty_cls& t) { t.mCIOR.mValue = 1.5f; });
    add("dispersion", [](TexProperty_cls& t) {
        t.mCIOR.mValue = 1.5f;
        t.mCDispersion.mValue = 1.2f;
    });
    add("fade", [](TexProperty_cls& t) {
        t.mCTransmitType.mValue = 1;
        t.mCFadeDistance.mValue = 0.5f;
    }, 0.5f);
    const size_t hidden = add("options off", [](TexProperty_cls& t) {
        t.mCImageOn.mValue = t.mCShadowOn.mValue = t.mCRadiosityOn.mValue = t.mCReflectionOn.mValue = false;
    });
    const size_t grass = add("grass", [](TexProperty_cls& t) {
        t.mCColorType.mValue = 1;
        t.mCMappingType.mValue = 3;
    });
    // The flat front is 25.6 pixels wide, so the 21 pixel square sampled at the end lies wholly on
    // the grass.
    cells[grass].box = true;
    // A 49th cell would fall below the camera's view and its pixels outside the image. The list
    // holds 45.
    ASSERT_LE(cells.size(), static_cast<size_t>(kColumns * kRows));

    const std::string scene = dir.file("table.pov");
    WriteFileBytes(scene, Utf8(Scene(cells)));
    // A file gamma of 1.0, with the scene's assumed gamma of 1.0, keeps pixel values linear. The
    // library path lets the renderer find the include files named by the materials.
    PovRenderResult r = RenderPovScene(scene, kColumns * kCell, kRows * kCell,
                                       {"File_Gamma=1.0", "+L" + std::string(BRANTHOLM_RESOURCE_DIR) + "/povray"});
    ASSERT_TRUE(r.ok) << r.log << ReadFileBytes(scene);
    // A warning does not stop the render, so it is checked apart from the result.
    EXPECT_EQ(r.log.find("Parse Warning"), std::string::npos) << r.log;

    for (size_t i = 0; i < cells.size(); ++i) {
        if (i == hidden)
            continue;
        // The centre pixel is enough, as each object covers it. See-through cells pass too, since
        // their own colour keeps them from being pure background blue.
        EXPECT_FALSE(Background(PixelOf(r.image, (static_cast<int>(i) % kColumns) * kCell + kCell / 2,
                                        (static_cast<int>(i) / kColumns) * kCell + kCell / 2)))
            << cells[i].what << " is drawn";
    }
    EXPECT_TRUE(Background(Middle(r.image, hidden, 0)[0])) << "hidden from the camera";

    // Two-colour patterns show both ends of the curve.
    for (unsigned p : {3u, 5u, 11u}) {
        // Only these three patterns are asked to show both ends; the others just have to be drawn.
        const std::vector<Rgb> pixels = Middle(r.image, pattern0 + p, 10);
        ASSERT_FALSE(pixels.empty());
        EXPECT_TRUE(Any(pixels, Reddish)) << "pattern " << p;
        EXPECT_TRUE(Any(pixels, Greenish)) << "pattern " << p;
    }

    // Transparency: transmit and filter below 1 let the background through;
    // at 1 and without transmit the colour is opaque and the same; at 2 it
    // is brighter.
    const Rgb opaque = Middle(r.image, transmit[0][1], 0)[0];
    // Blue and red must nearly agree here, or the comparisons of blue against red below would
    // prove nothing.
    EXPECT_LT(std::abs(opaque.b - opaque.r), 8) << "grey";
    for (unsigned type = 0; type < 3; ++type) {
        const Rgb one = Middle(r.image, transmit[type][1], 0)[0];
        EXPECT_NEAR(one.r, opaque.r, 8) << type;
        EXPECT_NEAR(one.b, opaque.b, 8) << type;
        const Rgb twice = Middle(r.image, transmit[type][2], 0)[0];
        EXPECT_GT(twice.r, opaque.r + 30) << type;
    }
    const Rgb quarter0 = Middle(r.image, transmit[0][0], 0)[0];
    EXPECT_NEAR(quarter0.b, opaque.b, 3) << "no transmit: the opacity changes nothing";
    for (unsigned type = 1; type < 3; ++type) {
        const Rgb quarter = Middle(r.image, transmit[type][0], 0)[0];
        // The background adds blue but no red, so a clear lead of blue means it shines through.
        EXPECT_GT(quarter.b, quarter.r + 30) << "type " << type << " lets the background through";
    }

    // Image maps show the picture's black and white, image patterns the
    // curve's red and green.
    for (unsigned m = 0; m < 3; ++m) {
        const std::vector<Rgb> map = Middle(r.image, image[0][m], 10);
        EXPECT_FALSE(Any(map, Reddish)) << m;
        EXPECT_FALSE(Any(map, Greenish)) << m;
        // Red and green must both be high, which background pixels at the corners cannot satisfy.
        EXPECT_TRUE(Any(map, [](const Rgb& p) { return p.r > 120 && p.g > 120; })) << "white, map " << m;
        const std::vector<Rgb> pattern = Middle(r.image, image[1][m], 10);
        EXPECT_TRUE(Any(pattern, Reddish)) << "pattern " << m;
        EXPECT_TRUE(Any(pattern, Greenish)) << "pattern " << m;
    }

    // The box wears the grass.
    int greenish = 0;
    const std::vector<Rgb> box = Middle(r.image, grass, 10);
    for (const Rgb& p : box)
        greenish += Greenish(p) ? 1 : 0;
    // With 441 pixels sampled, at least 221 must be green; the rest may be ground showing between
    // the blades.
    EXPECT_GT(greenish, static_cast<int>(box.size()) / 2);
    (void)bump0;
}
