/*
 * Pins the exact text PovSerialize_cls produces for scene files, from single numbers and vectors
 * up to colours, image maps and whole texture blocks. Most tests fill a table with calls and
 * expected strings, then compare them in one loop, so a change in rounding, digits or spacing
 * fails at once. Functions that take an output string append to it, which is why tests start from
 * existing text or clear it between calls. The last test repeats some formatting under a comma
 * locale and in parallel threads.
 */
#include <clocale>
#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "harness/TestSupport.h"

#include "base/clsPosition.h"
#include "base/clsPovSerialize.h"

using P = PovSerialize_cls;

namespace {

// Rows are RGBA and are picked by index, so their order matters. Alpha is 1 throughout, which
// selects the short rgb form unless filtering is requested.
const float kColours[3][4] = {
    {0.1f, 0.2f, 0.3f, 1},   // ambient
    {0.5f, 0.25f, 1, 1},     // diffuse
    {0, 0.5f, 0, 1},         // specular
};
} // namespace

TEST(PovSerialize, AxisNames)
{
    // Checking both ends of the lower-case table catches a shifted or reversed order.
    EXPECT_EQ(P::mAstrAxis[0], "x");
    EXPECT_EQ(P::mAstrAxis[2], "z");
    EXPECT_EQ(P::mAstrAxisUC[1], "Y");
}

TEST(PovSerialize, FixedPointNumbersAndVectors)
{
    // These values are exact in binary, so -0.25 at one digit is a true tie and gives -0.2, not
    // -0.3.
    const double v[3] = {1, 2.5, -0.25};
    const float vf[3] = {1, 2.5f, -0.25f};
    // The last component vanishes at three digits and appears as 0.0001 at four.
    const float v4[4] = {0.125f, -1, 3.75f, 1e-4f};
    // The variants ending in S print fixed digits and then cut trailing zeros, so 1.000 becomes 1.
    // PovOut3 and PovOut4 take no digit count and keep six significant digits, which turns
    // 123456789 into 1.23457e+08. Since got holds finished text, the temporary vector given to
    // PovOut5rgbft only has to outlive the call.
    struct Case {
        wxString got;
        const char* expected;
    } cases[] = {
        {P::PovOut3d("", v, 2), "<1.00,2.50,-0.25>"},
        {P::PovOut3d("", v, 0), "<1,2,-0>"},  // printf rounds half to even, keeps the sign
        {P::PovOut3d("location ", v, 1), "location <1.0,2.5,-0.2>"},
        {P::PovOut3f("scale ", vf, 3), "scale <1.000,2.500,-0.250>"},
        {P::PovOut4f("", v4, 3), "<0.125,-1.000,3.750,0.000>"},
        {P::PovOut4f("", v4, 4), "<0.1250,-1.0000,3.7500,0.0001>"},
        {P::PovOut3dS("", v, 3), "<1,2.5,-0.25>"},
        {P::PovOut3dS("translate ", v, 0), "translate <1,2,-0>"},
        {P::PovOut3fS("", vf, 6), "<1,2.5,-0.25>"},
        {P::PovOutf(0.125f, 2), "0.12"},
        {P::PovOutf(2.5f, 0), "2"},
        {P::PovOutf(-1.0f / 3.0f, 4), "-0.3333"},
        {P::PovOutf("radius ", 1.5f, 3), "radius 1.500"},
        {P::GetCutoffString(0.6666667f, 2), "0.67"},
        {P::PovOut3("", 1.5f, 0.1f, 1e7f), "<1.5,0.1,1e+07>"},
        {P::PovOut3("color ", 1.0f / 3.0f, -2, 0), "color <0.333333,-2,0>"},
        {P::PovOut4("", 1, 2, 3.25f, 123456789.0f), "<1,2,3.25,1.23457e+08>"},
        {P::PovOut5rgbft(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}.data(), 3),
         "rgbft <0.100,0.200,0.300,0.400,0.500>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);

    // The text already in the string must survive, with prefix and vector added behind it.
    wxString out = "a ";
    P::PushBackPovOut3f(&out, "b ", vf, 1);
    EXPECT_EQ(out, "a b <1.0,2.5,-0.2>");
}

TEST(PovSerialize, GetShortStringCutsTrailingZeros)
{
    // Zeros are cut only behind a decimal point, and a point left bare goes too: 120.0300 gives
    // 120.03, while 100 stays whole. A comma does not count as a point, so 1,500 is untouched.
    struct Case {
        const char* in;
        const char* out;
    } texts[] = {
        {"1.500000", "1.5"}, {"2.000", "2"},   {"-0.000", "-0"}, {"10", "10"},
        {"100", "100"},      {"0.0", "0"},     {"1,500", "1,500"}, {"120.0300", "120.03"},
        {"", ""},            {".", ""},        {"5.", "5"},
    };
    for (const auto& c : texts)
        EXPECT_EQ(P::GetShortString(wxString(c.in)), c.out) << c.in;

    // The float overload writes fixed notation before cutting, so 1e-7 ends as 0 rather than
    // 1e-07, and a tiny negative value keeps its sign.
    struct FloatCase {
        float v;
        const char* out;
    } floats[] = {
        {0, "0"}, {1e-7f, "0"}, {2.5f, "2.5"}, {-3, "-3"}, {100, "100"}, {0.1f, "0.1"},
        {-1e-7f, "-0"},
    };
    for (const auto& c : floats)
        EXPECT_EQ(P::GetShortString(c.v), c.out) << c.v;
}

TEST(PovSerialize, PovOutRotationSkipsZeroAngles)
{
    // Output runs backwards through the array: index 3 about z, 2 about y, 1 about x, then 0 about
    // z again. Rotations do not commute, so this order is part of the result.
    const double a[4] = {10, 0, 0, 5};
    EXPECT_EQ(P::PovOutRotation("\t", a), "\trotate<0,0,5>\n\trotate<0,0,10>\n");
    const double all[4] = {1, 2, 3, 4};
    EXPECT_EQ(P::PovOutRotation("", all),
              "rotate<0,0,4>\nrotate<0,3,0>\nrotate<2,0,0>\nrotate<0,0,1>\n");
    // Negative zero compares equal to zero, so it is skipped as well and no line is written.
    const double zero[4] = {0, -0.0, 0, -0.0};
    EXPECT_EQ(P::PovOutRotation("\t", zero), "");
    // Angles are rounded to float and printed with six significant digits.
    const double fine[4] = {0, 1.0000000001, -0.1, 0};
    EXPECT_EQ(P::PovOutRotation("  ", fine), "  rotate<0,-0.1,0>\n  rotate<1,0,0>\n");
}

TEST(PovSerialize, ColourFromRgba)
{
    const float opaque[4] = {0.5f, 0.25f, 1, 1};
    // Only an alpha of exactly 1 drops the fourth component. This one still yields rgbt, even
    // where three digits show its transmit as 0.000.
    const float almost[4] = {0.5f, 0.25f, 1, 0.9999f};
    const float half[4] = {1, 0, 0, 0.75f};
    // The fourth component is transmit, one minus alpha: 0.75 becomes 0.25. The first flag adds
    // the keyword; the second writes an expression with FilterAlpha instead of a number, and then
    // even an opaque colour gets four components.
    struct Case {
        wxString got;
        const char* expected;
    } cases[] = {
        {P::PovOut4fRGBTfromRGBA(opaque, 3, true, false), "rgb <0.500,0.250,1.000>"},
        {P::PovOut4fRGBTfromRGBA(opaque, 1, false, false), "<0.5,0.2,1.0>"},
        {P::PovOut4fRGBTfromRGBA(almost, 3, true, false), "rgbt <0.500,0.250,1.000,0.000>"},
        {P::PovOut4fRGBTfromRGBA(almost, 4, false, false), "<0.5000,0.2500,1.0000,0.0001>"},
        {P::PovOut4fRGBTfromRGBA(half, 2, true, false), "rgbt <1.00,0.00,0.00,0.25>"},
        {P::PovOut4fRGBTfromRGBA(half, 3, true, true),
         "rgbt <1.000,0.000,0.000,1-0.750*FilterAlpha>"},
        {P::PovOut4fRGBTfromRGBA(opaque, 2, false, true), "<0.50,0.25,1.00,1-1.00*FilterAlpha>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(PovSerialize, GetTab)
{
    EXPECT_EQ(P::GetTab(-1), "");
    EXPECT_EQ(P::GetTab(0), "");
    EXPECT_EQ(P::GetTab(1), "\t");
    EXPECT_EQ(P::GetTab(3), "\t\t\t");
    EXPECT_EQ(P::GetTab(7), "\t\t\t\t\t\t\t");
    // Seven tabs is the deepest level; beyond it the result is empty, not clamped to seven.
    EXPECT_EQ(P::GetTab(8), "");
}

TEST(PovSerialize, ImageMapPigment)
{
    wxString out = "pigment { ";
    // Alpha 0.75 is written as transmit 0.250; the next call, with alpha 1, omits the transmit
    // clause.
    EXPECT_TRUE(P::GetStrPovPigmentImageMap(out, "a.png", 0.75f, 1.0f));
    EXPECT_EQ(out, "pigment { uv_mapping image_map { png \"a.png\" gamma 1.00 interpolate 2"
                   " transmit all 0.250}");

    out.clear();
    EXPECT_TRUE(P::GetStrPovPigmentImageMap(out, "/tmp/maps/b.png", 1.0f, 2.2f));
    EXPECT_EQ(out, "uv_mapping image_map { png \"/tmp/maps/b.png\" gamma 2.20 interpolate 2}");

    // The type word follows the extension: the renderer stops at a JPEG
    // named png. An extension of no known type stays png.
    for (const auto& c : {std::make_pair("c.JPG", "jpeg"), std::make_pair("c.tif", "tiff"),
                          std::make_pair("c.map", "png")}) {
        // Without clearing, the previous map would stay in front and the prefix check below would
        // look at old text.
        out.clear();
        EXPECT_TRUE(P::GetStrPovPigmentImageMap(out, c.first, 1.0f, 1.0f));
        EXPECT_TRUE(out.StartsWith(wxString("uv_mapping image_map { ") + c.second + " \"")) << out;
    }
    EXPECT_TRUE(P::IsPlainPovName("/tmp/a b~.png"));
    EXPECT_FALSE(P::IsPlainPovName(wxString::FromUTF8("/tmp/\xC3\xA4.png")));

    // An empty file name returns false and must leave the caller's text as it was.
    out = "x";
    EXPECT_FALSE(P::GetStrPovPigmentImageMap(out, "", 0.5f, 1.0f));
    EXPECT_EQ(out, "x");
}

TEST(PovSerialize, FileNamesCannotLeaveTheirString)
{
    wxString out;
    // A file-name literal: the quote is escaped, a backslash stays single.
    EXPECT_TRUE(P::GetStrPovPigmentImageMap(out, "my \"pic\" \\ x.png", 1.0f, 1.0f));
    EXPECT_EQ(out, "uv_mapping image_map { png \"my \\\"pic\\\" \\ x.png\" gamma 1.00 interpolate 2}");
    // Control characters are refused: nothing is appended. So are
    // non-ASCII letters: the renderer would open another name.
    // So are a backslash at the end (it would escape the closing quote) and
    // one before a quote (the pair would lose the backslash).
    const wxString refused[] = {"dir\\", "a\\\"b.png", "a\nb.png", "a\rb.png", "tab\there.png", "bell\a.png",
                                wxString("del\x7f.png"), wxString(L"c1\u0085.png"),
                                wxString::FromUTF8("Bild-\xC3\xA4.png")};
    for (const wxString& name : refused) {
        // Starting with text shows that a refusal happens before anything is written, not halfway
        // through.
        wxString text = "keep";
        EXPECT_FALSE(P::GetStrPovPigmentImageMap(text, name, 0.5f, 1.0f)) << name;
        EXPECT_EQ(text, "keep");
    }
}

TEST(PovSerialize, TextureBlockFromMaterialColours)
{
    wxString out;
    P::GetStrPovTextureColor(out, "\t", false, kColours, 0.05f, " phong 0",
                             " normal { bumps 0.1 }", false, false);
    // Averaging two entries halves each, and the factors 2 for diffuse and specular make up for
    // it. The emission agrees with 2 * ambient / (specular + 0.002): 0.4 / 0.502 is 0.7968, and a
    // specular of 0 gives 0.2 / 0.002 = 100 instead of a division by zero.
    EXPECT_EQ(out,
              "\ttexture {\n"
              "\t\taverage\n"
              "\t\ttexture_map {\n"
              "\t\t\t[pigment { rgb <0.5000,0.2500,1.0000>} finish { emission 0 diffuse 2"
              " specular 0 phong 0} normal { bumps 0.1 }]\n"
              "\t\t\t[pigment { rgb <0.0000,0.5000,0.0000>} finish { emission rgb"
              " <100.0000,0.7968,300.0000> diffuse 0 specular 2 metallic roughness 0.050000"
              "  phong 0} normal { bumps 0.1 }]\n"
              "\t\t}\n"
              "\t}\n");

    // The colour set is only read.
    EXPECT_EQ(kColours[2][0], 0.0f);

    // Filtered colours leave the transmit to the scene's FilterAlpha.
    out = "#declare T=\n";
    P::GetStrPovTextureColor(out, "", false, kColours, 0.5f, "", "", true, false);
    EXPECT_EQ(out,
              "#declare T=\n"
              "texture {\n"
              "\taverage\n"
              "\ttexture_map {\n"
              "\t\t[pigment { rgbt <0.5000,0.2500,1.0000,1-1.0000*FilterAlpha>} finish {"
              " emission 0 diffuse 2 specular 0}]\n"
              "\t\t[pigment { rgbt <0.0000,0.5000,0.0000,1-1.0000*FilterAlpha>} finish {"
              " emission rgb <100.0000,0.7968,300.0000> diffuse 0 specular 2 metallic"
              " roughness 0.500000 }]\n"
              "\t}\n"
              "}\n");
}

TEST(PovSerialize, FastTextureBlock)
{
    const float black[3][4] = {{0.1f, 0.2f, 0.3f, 1}, {0, 0, 0, 0.5f}, {1, 1, 1, 1}};
    // Emission here is ambient divided by diffuse, 0.2 / 0.25 = 0.8 for green. Specular is the
    // length ratio of the specular and diffuse colours, 0.5 / 1.1456 = 0.436436. Both would divide
    // by zero for a black diffuse, hence the third case.
    struct Case {
        const float (*colours)[4];
        bool filter, noDiffuse;
        const char* extra2;
        const char* expected;
    } cases[] = {
        {kColours, false, false, "normal { bumps 0.1 }\n",
         "\ttexture {\n"
         "\t\tpigment {rgb <0.5000,0.2500,1.0000>}\n"
         "\t\tfinish { emission <0.2000,0.8000,0.3000> diffuse 1.000000 specular 0.436436"
         " metallic roughness 0.050000 phong 0}\n"
         "\tnormal { bumps 0.1 }\n"
         "\t}\n"},
        {kColours, true, true, "",
         "\ttexture {\n"
         "\t\tpigment {rgbt <0.500000,0.250000,1.000000,1-1.000000*FilterAlpha>}\n"
         "\t\tfinish { emission <0.2000,0.8000,0.3000> diffuse 0.000000 specular"
         " 0.436436*FilterAlpha  metallic roughness 0.050000 phong 0}\n"
         "\t}\n"},
        // Black diffuse: no specular ratio, the ambient colour is the emission.
        {black, false, false, "",
         "\ttexture {\n"
         "\t\tpigment {rgbt <0.0000,0.0000,0.0000,0.5000>}\n"
         "\t\tfinish { emission <0.1000,0.2000,0.3000> diffuse 1.000000 specular 0.000000"
         " metallic roughness 0.050000 phong 0}\n"
         "\t}\n"},
    };
    for (const auto& c : cases) {
        wxString out;
        P::GetStrPovTextureColor(out, "\t", true, c.colours, 0.05f, " phong 0", c.extra2,
                                 c.filter, c.noDiffuse);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(PovSerialize, NumbersUseAPointUnderAnyLocaleAndInWorkerThreads)
{
    CommaLocale comma;
    if (!comma.ok())
        GTEST_SKIP() << "no German locale installed";
    ASSERT_EQ(wxString::Format("%.1f", 1.5), "1,5");  // the process really uses a comma

    const double v[3] = {1.25, -0.5, 3};
    const wxString expected = "<1.250,-0.500,3.000>";
    EXPECT_EQ(P::PovOut3d("", v, 3), expected);
    EXPECT_EQ(P::GetShortString(2.5f), "2.5");
    Position_cls p;
    // Reading and writing must both use the point, or a saved position would not load again under
    // this locale.
    EXPECT_TRUE(p.ReadStrLine(L"Position=1.5 2.25 -3.125"));
    EXPECT_EQ(p.mPos[1], 2.25);
    EXPECT_EQ(p.Serialize(), "Position=1.5 2.25 -3.125\n");

    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        // The index is captured by value because the loop changes it while threads run. Each
        // thread writes only its own slot of failures, which is sized beforehand, so no lock is
        // needed.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                wxString s = P::PovOut3d("", v, 3);
                wxString r = P::PovOutRotation("", std::vector<double>{0, 0, 0, 1.5}.data());
                if (s != expected || r != "rotate<0,0,1.5>\n")
                    ++failures[t];
            }
        });
    }
    // Joining comes before the counters are read, and destroying a thread that is still joinable
    // would terminate the program.
    for (auto& th : threads)
        th.join();
    for (int f : failures)
        EXPECT_EQ(f, 0);
}
