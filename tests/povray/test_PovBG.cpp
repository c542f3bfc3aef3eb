// What surrounds a scene: the background, sky, cloud and star-field texts,
// their colours, their project lines, and the real renderer drawing them
// with the program's own star-field include files.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/image.h>

#include "base/clsProcess.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "povray/clsPovBG.h"
#include "povray/clsPovRay.h"

namespace {

// Reads the settings as they stand at the call, so one object can be changed and asked again
// within a test. The result is a std::string, which lets the tests compare, search and splice the
// text with the standard string functions.
std::string BgText(const PovBG_cls& bg, bool radiosity = false)
{
    // The bytes are copied within this statement, before the temporary wxString and its UTF-8
    // buffer are gone.
    return std::string(bg.GetPovStr(radiosity).utf8_str());
}

// Takes the address of the first of three floats and writes all three; the tests hand it the
// mAValue array of a colour item.
void SetRgb(float* rgb, float r, float g, float b)
{
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
}

// A camera at the origin with +z up, looking toward `look`.
std::string BgCamera(const char* look)
{
    // The width of 1.33333 to a height of 1 matches the 64x48 and 32x24 pictures rendered below,
    // so the pixels are square. The negative x turns POV-Ray's left-handed axes into right-handed
    // ones. look_at comes last because it turns the camera that the vectors before it have set up.
    return std::string("camera { perspective location <0,0,0> sky <0,0,1> up <0,0,1> right <-1.33333,0,0> "
                       "angle 60 look_at ") + look + " }\n";
}

// The text expected from the default cloud settings. The 0.01 in the function is 0.01 times the
// scale of 1, 0.76 is the turbulence and the 0.5 of the last line the cloudyness. Values below
// CloudCrit take the first map entry, which is fully transparent. The radiosity case searches for
// two pieces of this text and replaces them, so a change of spelling here has to be made there
// too.
const char* const kBgClouds =
    "#declare CloudFunction = function {f_bozo(x,y,z) / (0.01*sqrt(x*x + y*y)+1) }\n"
    "#macro CloudLayer(Height, CloudCrit)\n"
    "plane{<0,0,1>,0 hollow\n"
    "\ttexture{ pigment{ function { CloudFunction (x,y,z + 0.01*Height) } turbulence 0.760000 scale 1.000000\n"
    "\t\tcolor_map {\n"
    "\t\t\t[ CloudCrit rgbt<0.00000000,0.00000000,0.00000000,1.00000000>]\n"
    "\t\t\t[CloudCrit+0.1 rgbt <1,1,1,0.1>]\n"
    "\t\t\t[1.0 rgbt <0.5,0.5,0.5,0.1>]} }\n"
    "\t\tfinish {ambient 1 diffuse 0} }\n"
    "\tscale 100 + Height*0.6\n"
    "\ttranslate z*(100+Height) }\n"
    "#end\n"
    "\n"
    "CloudLayer(0, 0.500000)\n";

// The text expected for the default star count of 20: 20 * 100 = 2000 stars, then a quarter of
// that, 500, then a tenth, 200. A #declare stays in force after the include that used it, so the
// second and third passes redeclare the values that are to differ.
const char* const kBgStars = "#declare star_count = 2000;\n"
                             "#declare star_scale = .4;\n"
                             "#include \"galaxy/GALAXY.SF\"\n"
                             "#declare galaxy_seed = 2;\n"
                             "#declare star_count = 500;\n"
                             "#declare star_colour = <1, .6, .5>;\n"
                             "#declare star_scale = 0.5;\n"
                             "#include \"galaxy/GALAXY.SF\"\n"
                             "#declare galaxy_seed = 5;\n"
                             "#declare star_count = 200;\n"
                             "#declare star_type = 3;\n"
                             "#declare star_colour = <.7, .9, 1>;\n"
                             "#declare star_scale = 0.75;\n"
                             "#include \"galaxy/GALAXY.SF\"\n";

// A std::string, unlike the two texts above, so that kBgBlack + kBgClouds joins strings; two char
// pointers could not be added.
const std::string kBgBlack = "background { rgb<0.00000000,0.00000000,0.00000000>}\n\n";

} // namespace

// Takes one object from the plain background through the sky spheres and compares whole texts, so
// that a changed blank or line break fails as well.
TEST(PovBGText, BackgroundAndSky)
{
    PovBG_cls bg;
    EXPECT_EQ(BgText(bg), kBgBlack);
    // Without clouds the radiosity flag makes no difference to the text.
    EXPECT_EQ(BgText(bg, true), kBgBlack);

    // The two colours differ in all three channels, so entries written in the wrong order cannot
    // pass.
    SetRgb(bg.mCBGColor0.mAValue, 0, 0, 1);
    SetRgb(bg.mCBGColor1.mAValue, 1, 0.5f, 0);
    bg.mCSkySphereType.mValue = 1;
    // The scale of 2 and the shift of -1 map z from -1..1 onto 0..1. The horizon, z = 0, lands at
    // (0 + 1) / 2 = 0.5 and the zenith, z = 1, at 1.0. Colour 0 is therefore the horizon and
    // colour 1 the zenith.
    const std::string hemi = "sky_sphere {\n"
                             "\tpigment {\n"
                             "\t\tgradient z\n"
                             "\t\tcolor_map {\n"
                             "\t\t\t[ 0.5 color rgb<0.00000000,0.00000000,1.00000000>]\n"
                             "\t\t\t[ 1.0 color rgb<1.00000000,0.50000000,0.00000000>]\n"
                             "\t\t}\n"
                             "\t\tscale 2\n"
                             "\t\ttranslate -1\n"
                             "\t}\n"
                             "}\n\n";
    EXPECT_EQ(BgText(bg), hemi);
    bg.mCSkySphereType.mValue = 2;
    std::string full = hemi;
    // The full sphere differs by one entry: 0.0, the nadir, gets the zenith's colour. It goes in
    // front of the 0.5 entry because a colour map has to be in rising order.
    full.insert(full.find("\t\t\t[ 0.5"), "\t\t\t[ 0.0 color rgb<1.00000000,0.50000000,0.00000000>]\n");
    EXPECT_EQ(BgText(bg), full);
    // A project may hold a sky past the list: a sphere without the nadir.
    bg.mCSkySphereType.mValue = 7;
    EXPECT_EQ(BgText(bg), hemi);
}

TEST(PovBGText, CloudLayers)
{
    PovBG_cls bg;
    bg.mCBGType.mValue = 1;
    // The clouds follow the background text and do not replace it.
    EXPECT_EQ(BgText(bg), kBgBlack + kBgClouds);

    // Under radiosity the clouds are white and lit from behind.
    std::string lit = kBgClouds;
    const std::string black = "rgbt<0.00000000,0.00000000,0.00000000,1.00000000>";
    // Each replace changes the one place where the default text has that piece. If the piece were
    // not found, replace would throw for a position past the end, so the test cannot go on with an
    // unchanged text.
    lit.replace(lit.find(black), black.size(), "rgbt<1.00000000,1.00000000,1.00000000,1.00000000>");
    const std::string selfLit = "finish {ambient 1 diffuse 0}";
    lit.replace(lit.find(selfLit), selfLit.size(), "finish {ambient 0 diffuse 0,1}");
    EXPECT_EQ(BgText(bg, true), kBgBlack + lit);

    // The fade of the clouds away from the scene's axis.
    struct Fade {
        unsigned fade;
        float scale;
        const char* line;
    };
    // Fade 1 divides the noise by a term that grows with the distance from the axis, and its
    // factor is 0.01 times the cloud scale: a scale of 3 gives 0.03. Fade 2 fades the complement,
    // 1 - noise, with 0.02 times the scale. The last row is above the range of a signed int, where
    // a signed index would turn negative.
    const Fade fades[] = {
        {0, 1, "#declare CloudFunction = function {f_bozo(x,y,z) }\n"},
        {1, 3, "#declare CloudFunction = function {f_bozo(x,y,z) / (0.03*sqrt(x*x + y*y)+1) }\n"},
        {2, 1, "#declare CloudFunction = function {1 - (1 - f_bozo(x,y,z)) / (0.02*sqrt(x*x + y*y)+1) }\n"},
        // A fade past the list (from a project): the empty body.
        {3, 1, "#declare CloudFunction = function {\n#macro"},
        {4000000000u, 1, "#declare CloudFunction = function {\n#macro"},
    };
    for (const Fade& f : fades) {
        bg.mCCloudFade.mValue = f.fade;
        bg.mCCloudScale.mValue = f.scale;
        EXPECT_NE(BgText(bg).find(f.line), std::string::npos) << f.fade << "\n" << BgText(bg);
    }
    // Back to the defaults, so that the layer texts below differ from the first one by the cloud
    // type alone.
    bg.mCCloudFade.mValue = 1;
    bg.mCCloudScale.mValue = 1;

    // Stacked layers, each a little thicker than the one below.
    bg.mCCloudType.mValue = 1;
    // Type 1 makes the cloud colour more transparent than the single layer does, 0.8 against 0.1,
    // and replaces its own glow by light passing through from behind.
    std::string multi = BgText(bg);
    EXPECT_NE(multi.find("\t\t\t[CloudCrit+0.1 rgbt <1,1,1,0.8>]} }\n\t\tfinish {ambient 0 diffuse 0,2.000000} }\n"),
              std::string::npos)
        << multi;
    std::string layers;
    // Heights rise by 4 and the threshold by 0.04: i = 7 gives CloudLayer(28,0.78). The thresholds
    // are spelled out because std::to_string would print 0.54 as 0.540000.
    for (int i = 0; i < 8; ++i)
        layers += "\tCloudLayer(" + std::to_string(4 * i) + "," + std::vector<std::string>{
                      "0.5", "0.54", "0.58", "0.62", "0.66", "0.7", "0.74", "0.78"}[i] + ")\n";
    // The search text begins at the macro's #end, which proves that the light group follows it
    // directly. The light stands 288675 * sqrt(3), about 500000 units, from the origin along the
    // diagonal. With global_lights off, lights outside the group do not reach the layers.
    const std::string group = "#end\n\nlight_group{\n\tlight_source{\n\t\t< 288675, 288675, 288675 >\n"
                              "\t\tcolor rgb < 1.2, 1.2, 1.2 >\n\t\tparallel\n\t}\n";
    EXPECT_NE(multi.find(group + layers + "\tglobal_lights off\n}\n"), std::string::npos) << multi;
    // The blank after the comma marks the call of the single layer; the stacked calls are written
    // without it. The single layer must not be drawn on top of the stack.
    EXPECT_EQ(multi.find("CloudLayer(0, "), std::string::npos);
    // Radiosity lowers the light let through from 2.0 to 0.6 and doubles the group's lamp from 1.2
    // to 2.4.
    EXPECT_NE(BgText(bg, true).find("diffuse 0,0.600000} }"), std::string::npos);
    EXPECT_NE(BgText(bg, true).find("color rgb < 2.4, 2.4, 2.4 >"), std::string::npos);

    // Type 2 uses finer steps, 3 in height and 0.03 in threshold: twelve layers from (0,0.5) to
    // (33,0.83). A thirteenth would stand at 36, which the last check rules out.
    bg.mCCloudType.mValue = 2;
    const std::string hq = BgText(bg);
    EXPECT_NE(hq.find("[CloudCrit+0.1 rgbt <1,1,1,0.85>]} }"), std::string::npos);
    EXPECT_NE(hq.find("\tCloudLayer(0,0.5)\n\tCloudLayer(3,0.53)\n"), std::string::npos) << hq;
    EXPECT_NE(hq.find("\tCloudLayer(30,0.8)\n\tCloudLayer(33,0.83)\n\tglobal_lights off\n}\n"), std::string::npos)
        << hq;
    EXPECT_EQ(hq.find("CloudLayer(36"), std::string::npos);
}

// Works on one object from bare stars to a nebula, then through the object and direction lists,
// and ends with the star counts.
TEST(PovBGText, StarFieldAndItsObjects)
{
    PovBG_cls bg;
    bg.mCBGType.mValue = 2;
    EXPECT_EQ(BgText(bg), kBgBlack + kBgStars);

    bg.mCNebulaType.mValue = 1;
    // The nebula text follows the stars and ends with the object block that places _GX_object. The
    // object is first moved along z, then turned by the user's angle about z, and last by the
    // direction: rotate <0,90,0> carries +z to +x. Turning by the direction first would make the
    // angle swing the object across the sky.
    const std::string nebula = std::string(kBgStars) +
                               "#declare galaxy_declare_only = true;\n"
                               // The colours are floats, written with 8 decimals.
                               "#declare galaxy_colour1 = 1.2 * <1.00000000,0.82999998,0.91000003>;\n"
                               "#declare galaxy_colour2 = <1.00000000,0.30000001,0.60000002>;\n"
                               "#declare galaxy_pattern_origin = x * 1;\n"
                               "#declare galaxy_turb_origin = x * -4;\n"
                               "#declare galaxy_object_name = \"Nebula1\"\n"
                               "#declare galaxy_object_scale = 1.000000;\n"
                               "#declare galaxy_object_flatten = 0.200000;\n"
                               "#declare galaxy_object_position = <0, 0, 0>;\n"
                               "#declare galaxy_cluster_name = \"\"\n"
                               "#include \"galaxy/GALAXY.OBJ\"\n"
                               "object {\n"
                               "\t_GX_object scale galaxy_object_scale * <1, 1-galaxy_object_flatten, 0>\n"
                               "translate z rotate <-1, 1, 0> * galaxy_object_position\n"
                               "scale galaxy_distance rotate <0,0,0> rotate <0,90,0> }\n";
    // Asked directly, the galaxy part comes without the background line that GetPovStr puts before
    // it.
    EXPECT_EQ(std::string(bg.GetPovStrGalaxy().utf8_str()), nebula);

    // Black nebula colours are not given; colour 3 when it is not black.
    SetRgb(bg.mCNebulaColor2.mAValue, 0, 0, 0);
    // Colour 3 is black by default, so after this change colour 1 is the one colour still
    // declared.
    EXPECT_EQ(BgText(bg).find("galaxy_colour2"), std::string::npos);
    EXPECT_EQ(BgText(bg).find("galaxy_colour3"), std::string::npos);
    SetRgb(bg.mCNebulaColor3.mAValue, 0, 0, 0.25f);
    EXPECT_NE(BgText(bg).find("#declare galaxy_colour3 = <0.00000000,0.00000000,0.25000000>;\n"), std::string::npos);

    struct Choice {
        unsigned type;
        unsigned direction;
        float rotate;
        const char* name;
        const char* last;
    };
    // The types run through the names in groups: 1 is Nebula1, 7 to 11 are Galaxy1 to Galaxy5, 12
    // is Comet1, 15 and 16 are Meteor1 and Meteor2. Direction 4 is +z, where the object already
    // stands, so its row ends after the turn by the user's angle.
    const Choice choices[] = {
        {7, 1, 0, "Galaxy1", "rotate <0,0,0> rotate <0,-90,0> }\n"},
        {11, 2, 12.5f, "Galaxy5", "rotate <0,0,12.5> rotate <-90,0,0> }\n"},
        {12, 3, 0, "Comet1", "rotate <90,0,0> }\n"},
        {15, 4, 0, "Meteor1", "rotate <0,0,0> }\n"},
        {16, 5, -30, "Meteor2", "rotate <0,0,-30> rotate <180,0,0> }\n"},
        // Past the lists (from a project): no object named, no last turn.
        {17, 6, 0, "", "rotate <0,0,0> rotate  }\n"},
        {4000000000u, 4000000000u, 0, "", "rotate <0,0,0> rotate  }\n"},
    };
    for (const Choice& c : choices) {
        bg.mCNebulaType.mValue = c.type;
        bg.mCNebulaDirection.mValue = c.direction;
        bg.mCNebulaRotate.mValue = c.rotate;
        const std::string text = BgText(bg);
        EXPECT_NE(text.find(std::string("#declare galaxy_object_name = \"") + c.name + "\"\n"), std::string::npos)
            << c.type << "\n" << text;
        // The blank in front ties the match to the start of a rotate, and the closing brace in the
        // row ties it to the end of the object.
        EXPECT_NE(text.find(std::string(" ") + c.last), std::string::npos) << c.type << "\n" << text;
    }

    // The star counts follow the count in hundreds; a project's count
    // is held to what the scene's int can hold.
    struct Count {
        int hundreds;
        const char* counts[3];
    };
    // 10 hundreds give 1000 stars, then 1000 / 4 = 250 and 1000 / 10 = 100. A negative count gives
    // none. The largest int is held at 21474836 hundreds, because 2147483600 still fits an int and
    // one hundred more would not; the quarter and the tenth are taken from the held value.
    const Count counts[] = {{10, {"1000", "250", "100"}},
                            {100, {"10000", "2500", "1000"}},
                            {-5, {"0", "0", "0"}},
                            {3000, {"300000", "75000", "30000"}},
                            {2147483647, {"2147483600", "536870900", "214748360"}}};
    bg.mCNebulaType.mValue = 0;
    for (const Count& c : counts) {
        bg.mCStarCount.mValue = c.hundreds;
        const std::string text = BgText(bg);
        size_t at = 0;
        for (const char* n : c.counts) {
            // The search goes on from the last hit, so a later pass cannot be matched by a line
            // that stands before it. After a miss, at is npos and the remaining counts fail too.
            at = text.find(std::string("#declare star_count = ") + n + ";\n", at);
            EXPECT_NE(at, std::string::npos) << c.hundreds << " " << n << "\n" << text;
        }
    }
}

TEST(PovBGText, ColoursOfTheButtonsAndTheirEdits)
{
    PovBG_cls bg;
    SetRgb(bg.mCBGColor0.mAValue, 1.0f, 0.5f, 0.0f);
    SetRgb(bg.mCBGColor1.mAValue, 2.0f, -0.5f, 1e30f);
    // Channels are multiplied by 255 and cut, not rounded: 0.5 * 255 = 127.5 shows as 127.
    EXPECT_EQ(bg.GetColourBG(0), wxColour(255, 127, 0, 255));
    // Values from a project show modulo 256; what no integer holds is 0.
    EXPECT_EQ(bg.GetColourBG(1), wxColour(254, 129, 0, 255));
    // An index other than 0 means the second colour, negative ones included.
    EXPECT_EQ(bg.GetColourBG(-3), bg.GetColourBG(1));
    // 0.83 * 255 = 211.65 and 0.91 * 255 = 232.05, both cut down.
    EXPECT_EQ(bg.GetColourBGN(1), wxColour(255, 211, 232));
    EXPECT_EQ(bg.GetColourBGN(2), wxColour(255, 76, 153));
    EXPECT_EQ(bg.GetColourBGN(3), wxColour(0, 0, 0));
    // For the nebula, an index past 2 falls to the third colour.
    EXPECT_EQ(bg.GetColourBGN(9), bg.GetColourBGN(3));

    const float a[3] = {0.1f, 0.2f, 0.3f};
    bg.ChangeBGColor(a, 0);
    EXPECT_EQ(bg.mCBGColor0.mAValue[2], 0.3f);
    // Writing follows the same index rule as reading: 5 changes colour 1 of the background, and
    // for the nebula 0 changes colour 3. The last check makes sure that index 0 did not reach the
    // first nebula colour.
    bg.ChangeBGColor(a, 5);
    EXPECT_EQ(bg.mCBGColor1.mAValue[0], 0.1f);
    bg.ChangeBGNColor(a, 2);
    EXPECT_EQ(bg.mCNebulaColor2.mAValue[1], 0.2f);
    bg.ChangeBGNColor(a, 0);
    EXPECT_EQ(bg.mCNebulaColor3.mAValue[1], 0.2f);
    EXPECT_EQ(bg.mCNebulaColor1.mAValue[1], 0.83f);
}

TEST(PovBGText, ProjectLinesInTheirOrderAndBackAgain)
{
    PovRay_cls pov(nullptr);
    const wxString text = pov.mCBG.mCConfItemList.SerializeAll();
    // Order and number format are both part of what is checked: floats have six decimals, and the
    // three channels of a colour stand on one line separated by blanks.
    EXPECT_EQ(text, "PovSkySphereType=0\nPovBGColor0=0.000000 0.000000 0.000000\n"
                    "PovBGColor1=0.000000 0.000000 0.000000\nPovBGType=0\nPovBGCloudyness=0.500000\n"
                    "PovBGCloudScale=1.000000\nPovBGCloudTurbulence=0.760000\nPovBGCloudType=0\n"
                    "PovBGCloudFade=1\nPovBGNebulaType=0\nPovBGNebulaDirection=0\nPovBGNebulaScale=1.000000\n"
                    "PovBGNebulaFlat=0.200000\nPovBGNebulaRotate=0.000000\n"
                    "PovBGNebulaColor1=1.000000 0.830000 0.910000\nPovBGNebulaColor2=1.000000 0.300000 0.600000\n"
                    "PovBGNebulaColor3=0.000000 0.000000 0.000000\nPovBGStarCount=20\n");
    // The section stands first among the sections of the project.
    const wxString all = pov.SerializeConf(true);
    // PovEnRow is the last line of the controller's own settings and PovFocalBlur the first of the
    // section after this one, so the two checks fence the section in from both sides.
    EXPECT_LT(all.find("PovEnRow="), all.find("PovSkySphereType="));
    EXPECT_LT(all.find("PovBGStarCount="), all.find("PovFocalBlur="));

    // Written, read and written again in the controller's own test; a
    // reset brings the defaults back.
    PovRay_cls read(nullptr);
    // The lines go to the controller, which has to pass them on to the background's items.
    read.ReadStrLine(L"PovBGNebulaType=7");
    read.ReadStrLine(L"PovBGColor1=0.5 0.25 1");
    EXPECT_EQ(read.mCBG.mCNebulaType.mValue, 7u);
    EXPECT_FLOAT_EQ(read.mCBG.mCBGColor1.mAValue[1], 0.25f);
    read.SetToDefault();
    EXPECT_EQ(read.mCBG.mCConfItemList.SerializeAll(), text);
}

TEST(PovBGText, TheHeadCarriesTheBackgroundAfterGlobalSettings)
{
    PovRay_cls pov(nullptr);
    pov.mCBG.mCSkySphereType.mValue = 1;
    pov.mCBG.mCBGType.mValue = 1;
    std::string head(pov.GetPovStrCommon().utf8_str());
    const size_t global = head.find("global_settings {");
    // The closing brace in the search text belongs to the block before the sky, so the sky has to
    // start a line of its own right after a finished block.
    const size_t sky = head.find("\n}\nsky_sphere {\n");
    ASSERT_NE(global, std::string::npos);
    ASSERT_NE(sky, std::string::npos) << head;
    EXPECT_LT(global, sky);
    // The clouds' f_bozo comes from the head's include.
    EXPECT_LT(head.find("#include \"functions.inc\"\n"), global);
    EXPECT_NE(head.find("finish {ambient 1 diffuse 0}"), std::string::npos);
    // With radiosity on, the clouds are written for it.
    pov.mCRadiosity.mCRadiosityType.mValue = 2;
    head = std::string(pov.GetPovStrCommon().utf8_str());
    EXPECT_NE(head.find("finish {ambient 0 diffuse 0,1}"), std::string::npos);
}

TEST(PovBGText, AStarFieldWithoutItsIncludeFolderIsRefused)
{
    PovRay_cls pov(nullptr);
    // The folder name holds the two UTF-8 bytes of a letter outside ASCII. The plain background
    // and the clouds do not read from the include folder, so they pass with it; the star field
    // needs GALAXY.SF from there and cannot.
    pov.mStrIncludeDir = wxString::FromUTF8("/tmp/f\xC3\xBCr/povray");
    EXPECT_TRUE(pov.GetOutputRefusal(0).empty());
    pov.mCBG.mCBGType.mValue = 1;
    EXPECT_TRUE(pov.GetOutputRefusal(0).empty());
    pov.mCBG.mCBGType.mValue = 2;
    const wxString refusal = pov.GetOutputRefusal(1);
    EXPECT_NE(refusal.find(pov.mStrIncludeDir), wxString::npos) << refusal;
    // The recorder has to exist before the check, so that it catches the message box the check
    // puts up.
    MsgBoxRecorder boxes;
    EXPECT_FALSE(pov.CheckOutputPaths(0));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.find(pov.mStrIncludeDir), wxString::npos);
}

// ---- the real renderer ----

namespace {

// Lit: any channel above 60. Whitish: all three above 150, close together.
int BgCountPixels(const wxImage& image, const std::function<bool(const Rgb&)>& test)
{
    // The test comes in as a std::function, so both a named function such as BgWhitish and a
    // lambda fit.
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += test(PixelOf(image, x, y)) ? 1 : 0;
    return n;
}

bool BgWhitish(const Rgb& c)
{
    // Comparing blue with red is enough for the skies here, which are pure blue: thin cloud lets
    // blue through, and a surplus of 60 or more counts as sky.
    return c.r > 150 && c.g > 150 && c.b > 150 && c.b - c.r < 60;
}

// Row average of one channel.
double BgRow(const wxImage& image, int y, int channel)
{
    // Channel 0 is red, 1 green and anything else blue. The image needs at least one column, since
    // the sum is divided by its width.
    double sum = 0;
    for (int x = 0; x < image.GetWidth(); ++x) {
        const Rgb c = PixelOf(image, x, y);
        sum += channel == 0 ? c.r : (channel == 1 ? c.g : c.b);
    }
    return sum / image.GetWidth();
}

} // namespace

TEST(PovBGRender, SkySpheresRunFromTheHorizonToTheZenith)
{
    TempDir dir;
    PovBG_cls bg;
    // Neither colour has any green, so the middle row must show exactly 0 green whatever the
    // mixture of the two.
    SetRgb(bg.mCBGColor0.mAValue, 0, 0, 1);
    SetRgb(bg.mCBGColor1.mAValue, 1, 0, 0);
    struct Case {
        unsigned sky;
        const char* look;
        bool redTop;
    };
    // Looking up, the zenith is red; the full sphere is red at the nadir too.
    const Case cases[] = {{1, "<1,0,0.6>", true}, {2, "<1,0,-0.6>", false}, {1, "<1,0,-0.6>", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sky);
        bg.mCSkySphereType.mValue = c.sky;
        const std::string scene = "global_settings { assumed_gamma 1.0 }\n" + BgCamera(c.look) + BgText(bg);
        WriteFileBytes(dir.file("sky.pov"), scene);
        const PovRenderResult r = RenderPovScene(dir.file("sky.pov"), 64, 48);
        ASSERT_TRUE(r.ok) << r.log;
        // Row 0 is the top of the picture and row 47 the bottom. Looking up along <1,0,0.6>, the
        // rows run from about 8 to 54 degrees above the horizon, so the share of red grows from
        // about 0.13 to 0.81.
        const double topR = BgRow(r.image, 0, 0), topB = BgRow(r.image, 0, 2);
        const double botR = BgRow(r.image, 47, 0), botB = BgRow(r.image, 47, 2);
        EXPECT_EQ(BgRow(r.image, 24, 1), 0.0);
        if (c.sky == 1 && !c.redTop) {
            // Below the horizon the hemisphere keeps the horizon colour.
            EXPECT_EQ(botR, 0.0);
            EXPECT_GT(botB, 250.0);
            continue;
        }
        // Far is the edge towards the zenith or the nadir, near the edge towards the horizon.
        // Naming them this way lets both directions share the two comparisons: red wins far out,
        // blue near the horizon.
        const double farR = c.redTop ? topR : botR, farB = c.redTop ? topB : botB;
        const double nearR = c.redTop ? botR : topR, nearB = c.redTop ? botB : topB;
        EXPECT_GT(farR, farB + 60) << farR << " " << farB;
        EXPECT_GT(nearB, nearR + 60) << nearR << " " << nearB;
    }
}

TEST(PovBGRender, CloudsOverABlueSky)
{
    TempDir dir;
    PovBG_cls bg;
    SetRgb(bg.mCBGColor0.mAValue, 0, 0, 1);
    bg.mCSkySphereType.mValue = 0;
    struct Case {
        unsigned type;
        unsigned cloudType;
        bool clouds;
    };
    // The first row is the control: the same blue background without clouds must give no whitish
    // pixel, or the counts of the other rows would prove nothing.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cloudType);
        bg.mCBGType.mValue = c.type;
        bg.mCCloudType.mValue = c.cloudType;
        // The scene is put together here without the controller's head, so it has to include
        // functions.inc itself; f_bozo is declared there.
        const std::string scene = "#include \"functions.inc\"\nglobal_settings { assumed_gamma 1.0 }\n" +
                                  BgCamera("<1,0,0.5>") + BgText(bg);
        WriteFileBytes(dir.file("clouds.pov"), scene);
        const PovRenderResult r = RenderPovScene(dir.file("clouds.pov"), 64, 48);
        ASSERT_TRUE(r.ok) << r.log;
        // Out of 64 * 48 = 3072 pixels, the single layer has to whiten more than 200 and the stack
        // more than 20.
        const int whitish = BgCountPixels(r.image, BgWhitish);
        std::printf("clouds type %u: %d whitish pixels\n", c.cloudType, whitish);
        // The stacked layers are thinner each.
        if (c.clouds)
            EXPECT_GT(whitish, c.cloudType == 0 ? 200 : 20);
        else
            EXPECT_EQ(whitish, 0);
    }
}

// The scene and its .ini from the render controller; the renderer finds
// the star-field include files through the .ini's library path alone.
TEST(PovBGRender, StarsAndANebulaThroughTheIniLibraryPath)
{
    TempDir dir;
    PovRay_cls pov(nullptr);
    // The macro is a string literal, joined with the subfolder at compile time.
    pov.mStrIncludeDir = BRANTHOLM_RESOURCE_DIR "/povray";
    pov.mCWorkingDir.mStrValue = wxString::FromUTF8(dir.path().c_str());
    // Without this the .ini would say DISPLAY=on and the renderer would try to open a preview
    // window.
    pov.mCFormat.mCbDisplay.mValue = false;
    pov.mCFormat.mCWidth.mValue = 64;
    pov.mCFormat.mCHeight.mValue = 48;
    pov.mCBG.mCBGType.mValue = 2;
    struct Case {
        unsigned nebula;
        const char* look;
    };
    // Stars alone, the nebula in view, and the nebula behind the camera. The third case shows that
    // the light of the second comes from the nebula and its place.
    const Case cases[] = {{0, "<1,0,0>"}, {1, "<1,0,0>"}, {1, "<-1,0,0>"}};
    int lit[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        pov.mCBG.mCNebulaType.mValue = c.nebula;
        const std::string name = "stars" + std::to_string(i);
        wxString ini;
        pov.GetPovStrIniFile(ini, wxString(name), 0);
        ASSERT_NE(ini.find("Library_Path=\"" BRANTHOLM_RESOURCE_DIR "/povray\""), wxString::npos);
        WriteFileBytes(dir.file(name + ".ini"), std::string(ini.utf8_str()));
        // The .ini names its input after the same stem, so both files have to share the name. The
        // head ends before the camera, which is added here.
        WriteFileBytes(dir.file(name + ".pov"), std::string(pov.GetPovStrCommon().utf8_str()) + BgCamera(c.look));
        // The .ini is given by its bare name and writes to "./", so the run has to start in the
        // temporary folder.
        const Process_cls::Result_cls run = Process_cls::Run(pov.GetRenderCommand(name + ".ini"), dir.path(), true);
        ASSERT_EQ(run.mExitStatus, 0) << run.mStrOutput;
        wxImage image;
        // The renderer adds the .png itself; the name in the .ini has no extension.
        ASSERT_TRUE(image.LoadFile(dir.file(name + ".png"), wxBITMAP_TYPE_PNG));
        lit[i] = BgCountPixels(image, [](const Rgb& p) { return p.r > 60 || p.g > 60 || p.b > 60; });
        const Rgb centre = PixelOf(image, 32, 24);
        if (i == 1) {
            // Nebula1 toward +x fills the middle of the picture in its colours.
            EXPECT_GT(centre.r, 60) << centre.r << " " << centre.g << " " << centre.b;
            EXPECT_GT(centre.r, centre.g);
        }
    }
    std::printf("lit pixels: stars %d, nebula seen %d, nebula behind %d\n", lit[0], lit[1], lit[2]);
    // Stars on black: some pixels lit, most not.
    EXPECT_GT(lit[0], 20);
    // Half of the picture is 64 * 48 / 2 = 1536 pixels. The nebula in view must light more than
    // that, the two other pictures less.
    EXPECT_LT(lit[0], 64 * 48 / 2);
    EXPECT_GT(lit[1], 64 * 48 / 2);
    EXPECT_LT(lit[2], 64 * 48 / 2);
}

// Every kind of object of the include file is drawn where it is turned.
TEST(PovBGRender, EachKindOfNebulaObjectShinesWhereItIsTurned)
{
    TempDir dir;
    PovBG_cls bg;
    bg.mCBGType.mValue = 2;
    // No stars: only the object lights pixels.
    bg.mCStarCount.mValue = 0;
    struct Case {
        unsigned type;
        unsigned direction;
        const char* look;
    };
    // Galaxy1 toward -x, Comet2 toward +y, Meteor2 toward -z, and a choice
    // past the list (a nebula without a name) toward +z.
    const Case cases[] = {{7, 1, "<-1,0,0>"}, {13, 2, "<0,1,0>"}, {16, 5, "<0,0.01,-1>"}, {17, 4, "<0,0.01,1>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        bg.mCNebulaType.mValue = c.type;
        bg.mCNebulaDirection.mValue = c.direction;
        const std::string scene = "global_settings { assumed_gamma 1.0 }\n" + BgCamera(c.look) + BgText(bg);
        WriteFileBytes(dir.file("kind.pov"), scene);
        // There is no .ini here, so the include folder is handed over as a +L option. The tilt of
        // 0.01 in the views along z keeps the look direction from being parallel to the camera's
        // sky vector.
        const PovRenderResult seen = RenderPovScene(dir.file("kind.pov"), 32, 24, {"+L" BRANTHOLM_RESOURCE_DIR "/povray"});
        ASSERT_TRUE(seen.ok) << seen.log;
        const Rgb centre = PixelOf(seen.image, 16, 12);
        // The three channels add up to 765 at most, so 300 asks for a clearly lit pixel without
        // fixing its colour.
        EXPECT_GT(centre.r + centre.g + centre.b, 300) << centre.r << " " << centre.g << " " << centre.b;
        // Seen from the other side of the sky the picture stays black.
        std::string away = scene;
        // A minus sign in front of the whole vector is valid scene text: -<-1,0,0> looks towards
        // <1,0,0>.
        away.replace(away.find(c.look), std::string(c.look).size(), std::string("-") + c.look);
        WriteFileBytes(dir.file("away.pov"), away);
        const PovRenderResult behind = RenderPovScene(dir.file("away.pov"), 32, 24, {"+L" BRANTHOLM_RESOURCE_DIR "/povray"});
        ASSERT_TRUE(behind.ok) << behind.log;
        EXPECT_EQ(BgCountPixels(behind.image, [](const Rgb& p) { return p.r + p.g + p.b > 0; }), 0);
    }
}
