// The texts of the radiosity, photons and focal-blur settings, and the real
// renderer showing what each of them does to a small scene.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "animation/clsPositionAndDirection.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "povray/clsPovRay.h"

namespace {

// Copies the bytes out of the temporary buffer that utf8_str() returns, so the result stays valid
// after that buffer is gone and can be compared with plain UTF-8 literals.
std::string SectionUtf8(const wxString& s)
{
    return std::string(s.utf8_str());
}

// Mean of the three channels with integer division, so the result is cut down: 10, 10 and 12 give
// 10. The weights are equal, which is enough for the mostly colourless scenes measured here.
int SectionGrey(const Rgb& c)
{
    return (c.r + c.g + c.b) / 3;
}

} // namespace

TEST(PovRadiosityText, TypesAndSwitchesGiveTheirLines)
{
    PovRay_cls pov(nullptr);
    PovRadiosity_cls& rad = pov.mCRadiosity;
    // Off: nothing in the scene and nothing in the .ini, whatever else.
    rad.mCRadiosityReuse.mValue = 1;
    // The reuse and media settings are changed while the type keeps its initial value, so the
    // empty texts expected below show that the type alone decides whether anything is written.
    rad.mCbRadiosityMedia.mValue = true;
    EXPECT_EQ(rad.GetPovStrGloabal(), "");
    EXPECT_EQ(rad.GetPovStrIni(), "");
    EXPECT_EQ(pov.GetPovStrRadiosityGlobal(), "");
    // Takes back the two changes above; otherwise the full text below would gain a media line.
    rad.SetToDefault();

    rad.mCRadiosityType.mValue = 2;
    const std::string full = "\tradiosity {\n"
                             "\t\talways_sample on\n"
                             "\t\tpretrace_start 0.080000\n"
                             "\t\tpretrace_end 0.040000\n"
                             "\t\tcount 35\n"
                             "\t\tnearest_count 5\n"
                             "\t\terror_bound 1.800000\n"
                             "\t\tminimum_reuse 0.015000\n"
                             "\t\trecursion_limit 3\n"
                             "\t\tnormal on\n"
                             "\t}\n"
                             "\tambient_light 0\n";
    EXPECT_EQ(SectionUtf8(rad.GetPovStrGloabal()), full);

    // One combination of settings with a text that must occur and one that must not. Several
    // needles span line ends on purpose: they fix the order of the lines and show that nothing
    // stands between them.
    struct Case {
        unsigned type;
        bool media, normal, ambient;
        std::string has, lacks;
    };
    // Types 1, 2 and 3 write always_sample off, write it on, or leave the line out. The needle
    // "xx" never occurs in the text, so the media row rests on its first string alone. In the
    // fourth row recursion_limit is followed directly by the closing brace, which rules out both
    // the media and the normal line.
    const Case cases[] = {
        {1, false, true, true, "\t\talways_sample off\n", "always_sample on"},
        {3, false, true, true, "\tradiosity {\n\t\tpretrace_start", "always_sample"},
        {2, true, true, true, "\t\trecursion_limit 3\n\t\tmedia on\n\t\tnormal on\n\t}\n", "xx"},
        {2, false, false, true, "\t\trecursion_limit 3\n\t}\n\tambient_light 0\n", "normal on"},
        {2, false, true, false, "\t\tnormal on\n\t}\n", "ambient_light"},
    };
    // The same section object serves all rows, so each round sets all four values; a value left
    // out would carry over from the row before.
    for (const Case& c : cases) {
        rad.mCRadiosityType.mValue = c.type;
        rad.mCbRadiosityMedia.mValue = c.media;
        rad.mCbRadiosityNormal.mValue = c.normal;
        rad.mCbRadiosityZeroAmbient.mValue = c.ambient;
        const std::string text = SectionUtf8(rad.GetPovStrGloabal());
        EXPECT_NE(text.find(c.has), std::string::npos) << c.type << "\n" << text;
        EXPECT_EQ(text.find(c.lacks), std::string::npos) << c.type << "\n" << text;
        // The controller must hand on the section's text unchanged, for every combination and not
        // just when it is off.
        EXPECT_EQ(text, SectionUtf8(pov.GetPovStrRadiosityGlobal()));
    }
}

TEST(PovPhotonsText, GlobalBlockAndEachObjectsLine)
{
    PovRay_cls pov(nullptr);
    PovPhotons_cls& photons = pov.mCPhotons;
    // Off: empty, also for every object.
    EXPECT_EQ(photons.GetPovStrGlobal(), "");
    EXPECT_EQ(photons.GetPovStrIni(), "");
    // A static call without an object, yet its answer follows the photons type: empty here, a full
    // line once the type is set to 1 below. Text for objects must therefore be fetched while the
    // wanted type is set.
    EXPECT_EQ(PovRay_cls::GetPovStrPhotonSetting(0.5, 0.3, 0.3, false), "");
    EXPECT_EQ(PovRay_cls::GetPovStrPhotonSetting(1, 0, 0, true), "");

    photons.mCPhotonsType.mValue = 1;
    EXPECT_EQ(SectionUtf8(photons.GetPovStrGlobal()),
              "\tphotons {\n\t\tcount 20000\t\tautostop 0\t\tjitter 0.4\t\tmax_trace_level 5\t}\n");
    EXPECT_EQ(pov.GetPovStrPhotonsGlobal(), photons.GetPovStrGlobal());
    // The setting counts in thousands: 7 is written as 7000, and the block above shows 20000
    // before any change.
    photons.mCPhotonsCount.mValue = 7;
    photons.mCPhotonsMaxTrace.mValue = 9;
    EXPECT_EQ(SectionUtf8(photons.GetPovStrGlobal()),
              "\tphotons {\n\t\tcount 7000\t\tautostop 0\t\tjitter 0.4\t\tmax_trace_level 9\t}\n");
    // A project's count beyond what an int holds a thousand times over.
    photons.mCPhotonsCount.mValue = 3000000;
    // 3000000 times 1000 is 3000000000, above the 2147483647 a 32-bit int can hold. The tab in the
    // needle makes sure that the number ends there and has no further digits.
    EXPECT_NE(photons.GetPovStrGlobal().Find("count 3000000000\t"), wxNOT_FOUND);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a, b, c;
        bool noTarget;
        const char* words; // target, reflection, refraction, collect
    };
    // The rows sit on both sides of each limit. With the first value, target and refraction are on
    // at 0.8 and off at 0.81, and collect is on at 0.1 and off at 0.09. Reflection is off for 0.05
    // with 0.15 and on for 0.05 with 0.2. The last argument turns only target off. Comparisons
    // with NaN are false, so the NaN row, where all four are on, fixes which way round the
    // conditions are written.
    const Case cases[] = {
        {1.0, 0.0, 0.0, false, "off off off on"},
        {0.5, 0.3, 0.3, false, "on on on on"},
        {0.8, 0.0, 0.0, false, "on off on on"},
        {0.81, 0.0, 0.0, false, "off off off on"},
        {0.1, 0.0, 0.0, false, "on off on on"},
        {0.09, 0.0, 0.0, false, "on off on off"},
        {0.5, 0.3, 0.3, true, "off on on on"},
        {1.0, 0.05, 0.15, false, "off off off on"},
        {1.0, 0.05, 0.2, false, "on on off on"},
        {nan, nan, nan, false, "on on on on"},
    };
    for (const Case& c : cases) {
        // Each word has at most three letters plus the terminator, which fills the four bytes; the
        // width in %3s keeps sscanf inside them. The count of 4 stops the test on a row with a
        // missing word.
        char words[4][4] = {};
        ASSERT_EQ(std::sscanf(c.words, "%3s %3s %3s %3s", words[0], words[1], words[2], words[3]), 4);
        const std::string expected = std::string("\tphotons{ target ") + words[0] + " reflection " + words[1] +
                                     " refraction " + words[2] + " collect " + words[3] + " }\n";
        EXPECT_EQ(SectionUtf8(PovRay_cls::GetPovStrPhotonSetting(c.a, c.b, c.c, c.noTarget)), expected)
            << c.a << " " << c.b << " " << c.c << " " << c.noTarget;
    }
}

TEST(PovFocalBlurText, QualityTableAndTheFocalPointOfEachType)
{
    PovRay_cls pov(nullptr);
    PovFocalBlur_cls& blur = pov.mCFocalBlur;
    // All three coordinates are exact in binary, so the twelve printed decimals hold no rounding
    // noise and the texts can be compared literally.
    const double point[3] = {1.5, -2.0, 3.25};
    EXPECT_EQ(blur.GetPovStrFocalBlur(point, 1.0), "");

    blur.mCFocalBlur.mValue = 1;
    blur.mCFocalBlurScale.mValue = 0.25f;
    struct Row {
        int quality;
        const char* lines;
    };
    // In every row the confidence is one minus the variance, printed with six decimals: 1 - 1/64 =
    // 0.984375 for quality 0 and 1 - 1/1664 = 0.999399 for quality 3. A change to one column needs
    // the matching change in the other.
    const Row rows[] = {
        {0, "\tblur_samples 3\n\tconfidence 0.984375\n\tvariance 1/64\n"},
        {1, "\tblur_samples 8\n\tconfidence 0.992188\n\tvariance 1/128\n"},
        {2, "\tblur_samples 32\n\tconfidence 0.998438\n\tvariance 1/640\n"},
        {3, "\tblur_samples 72\n\tconfidence 0.999399\n\tvariance 1/1664\n"},
        {4, "\tblur_samples 128\n\tconfidence 0.999687\n\tvariance 1/3200\n"},
        {5, "\tblur_samples 200\n\tconfidence 0.999809\n\tvariance 1/5248\n"},
    };
    // The location type has not been touched yet, so the focus is the origin although another
    // point is handed in.
    const std::string origin = "\tfocal_point <0.000000000000,0.000000000000,0.000000000000>\n";
    for (const Row& row : rows) {
        blur.mCFocalBlurQuality.mValue = row.quality;
        // Compares the whole text, which also fixes the order: aperture, the three quality lines,
        // then the focal point.
        EXPECT_EQ(SectionUtf8(blur.GetPovStrFocalBlur(point, 1.0)),
                  std::string("\taperture 0.25\n") + row.lines + origin)
            << row.quality;
    }

    // The focal point by the location type; the aperture takes the factor.
    blur.mCFocalBlurQuality.mValue = 1;
    // Differs from the point handed in on every axis, so the table below can tell which of the two
    // sources a type uses.
    blur.mCFocusLocation.mAValue[0] = 4.0f;
    blur.mCFocusLocation.mAValue[1] = 5.0f;
    blur.mCFocusLocation.mAValue[2] = -6.0f;
    struct Type {
        unsigned type;
        double factor;
        const char* aperture;
        const char* focus;
    };
    // Types 1 to 3 take the point of the caller, type 4 the stored location, and type 0 as well as
    // the unknown 9 fall back to the origin. The factor multiplies the scale: 0.25 * 3.0 = 0.75 in
    // the row of type 2.
    const Type types[] = {
        {0, 1.0, "0.25", "<0.000000000000,0.000000000000,0.000000000000>"},
        {1, 1.0, "0.25", "<1.500000000000,-2.000000000000,3.250000000000>"},
        {2, 3.0, "0.75", "<1.500000000000,-2.000000000000,3.250000000000>"},
        {3, 1.0, "0.25", "<1.500000000000,-2.000000000000,3.250000000000>"},
        {4, 1.0, "0.25", "<4.000000000000,5.000000000000,-6.000000000000>"},
        {9, 1.0, "0.25", "<0.000000000000,0.000000000000,0.000000000000>"},
    };
    for (const Type& t : types) {
        blur.mCFocusLocationType.mValue = t.type;
        const std::string text = SectionUtf8(blur.GetPovStrFocalBlur(point, t.factor));
        // Cuts the text after its first line break, so the aperture has to be the very first line
        // and not merely occur somewhere.
        EXPECT_EQ(text.substr(0, text.find('\n') + 1), std::string("\taperture ") + t.aperture + "\n") << t.type;
        EXPECT_NE(text.find(std::string("\tfocal_point ") + t.focus + "\n"), std::string::npos) << t.type << text;
    }

    // The controller gives each type its point: a distance ahead of the
    // render pose; the stereo focus scales the aperture (no stereo
    // settings here: distance 0).
    PositionAndDirection_cls pose; // at the origin, looking along -z
    // Type 3 now gets its point from the controller: from the origin, 2 units along -z, which is
    // <0,0,-2>.
    blur.mCFocusLocationType.mValue = 3;
    blur.mCFocusDistance.mValue = 2.0f;
    wxString camera;
    pov.GetPovStrCamInfo(camera, pose, "\tlocation <0,0,0>\n", 0.0);
    // Matching the end of the text also shows that the focal point is the last entry before the
    // brace that closes the camera block.
    EXPECT_TRUE(camera.EndsWith("\tfocal_point <0.000000000000,0.000000000000,-2.000000000000>\n}\n")) << camera;
    EXPECT_NE(camera.Find("\n\taperture 0.25\n\tblur_samples 8\n"), wxNOT_FOUND) << camera;
    blur.mCFocusLocationType.mValue = 2;
    // The string is reused, so it is emptied before each call; text left from the previous camera
    // could satisfy the searches below.
    camera.clear();
    pov.GetPovStrCamInfo(camera, pose, "\tlocation <0,0,0>\n", 0.0);
    // The scale is still 0.25; the zero comes from the factor alone, and it is written as a plain
    // 0 instead of the line being dropped.
    EXPECT_NE(camera.Find("\taperture 0\n"), wxNOT_FOUND) << camera;
    // Off: the block closes right after the angle.
    blur.mCFocalBlur.mValue = 0;
    camera.clear();
    pov.GetPovStrCamInfo(camera, pose, "\tlocation <0,0,0>\n", 0.0);
    EXPECT_TRUE(camera.EndsWith(pov.SerializeAngle() + "\n}\n")) << camera;
    EXPECT_EQ(camera.Find("aperture"), wxNOT_FOUND);
}

// ---- the renderer ----

namespace {

// Each test takes scene text from mPov, renders it once with and once without the setting, and
// compares pixels of the two pictures. GoogleTest builds a new fixture for every test, so the
// sections of mPov start fresh each time.
class PovSectionRender : public ::testing::Test {
protected:
    void SetUp() override { mPov.mCWorkingDir.mStrValue = mDir.path(); }
    // The head the program writes, then the scene's own text.
    PovRenderResult Render(const std::string& name, const wxString& body, const wxString& head)
    {
        // The name must differ between the renders of one test, since all of them are written to
        // the same folder. The head comes first, ahead of the objects in the body.
        const std::string path = mDir.file(name + ".pov");
        WriteFileBytes(path, SectionUtf8(head + body));
        return RenderPovScene(path, 64, 48);
    }
    // Declared before mPov and so destroyed after it, because mPov's working directory names this
    // folder.
    TempDir mDir;
    PovRay_cls mPov{nullptr};
};

} // namespace

TEST_F(PovSectionRender, FullyTracedRadiosityLightsAFloorUnderARoof)
{
    // The only light is above a roof; the floor beneath it sees only what
    // the lit floor around throws back.
    const wxString body = "camera { location <0, 0.5, -3> look_at <0, 0, 0> }\n"
                          "light_source { <0, 20, 0> color rgb 1 }\n"
                          "plane { y, 0 pigment { rgb 1 } finish { diffuse 0.8 } }\n"
                          "box { <-1.2, 1, -1.2>, <1.2, 1.1, 1.2> pigment { rgb 1 } }\n";
    // The roof's shadow reaches about 1.2 * 20 / 18.9 = 1.27 units from the centre, so the origin
    // gets no direct light. The camera, at height 0.5, looks in below the roof, whose underside is
    // at 1.
    mPov.mCRadiosity.mCRadiosityType.mValue = 2;
    const wxString withRadiosity = mPov.GetPovStrCommon();
    ASSERT_NE(withRadiosity.Find("\t\talways_sample on\n"), wxNOT_FOUND);
    const PovRenderResult lit = Render("radiosity", body, withRadiosity);
    ASSERT_TRUE(lit.ok) << lit.log;
    mPov.mCRadiosity.mCRadiosityType.mValue = 0;
    wxString ambientOnly = mPov.GetPovStrCommon();
    ASSERT_EQ(ambientOnly.Find("radiosity"), wxNOT_FOUND);
    // The radiosity text brings its own "ambient_light 0". The comparison scene needs the same
    // line, or ambient light could brighten the shadow and hide the difference that is measured.
    ambientOnly.Replace("global_settings {\n", "global_settings {\n\tambient_light 0\n");
    const PovRenderResult dark = Render("noradiosity", body, ambientOnly);
    ASSERT_TRUE(dark.ok) << dark.log;
    // Pixel (32, 24) is the middle of the 64 by 48 picture and shows the look_at point, the floor
    // at the origin. Both pictures are read at the same spot.
    const int withGrey = SectionGrey(PixelOf(lit.image, 32, 24));
    const int withoutGrey = SectionGrey(PixelOf(dark.image, 32, 24));
    std::printf("radiosity floor under the roof: %d with, %d without\n", withGrey, withoutGrey);
    // The gap between the two limits leaves room for noise in the radiosity samples, while the
    // unlit floor must be practically black.
    EXPECT_GE(withGrey, 20);
    EXPECT_LE(withoutGrey, 2);
}

TEST_F(PovSectionRender, PhotonsFocusLightThroughAGlassSphere)
{
    // Has to be set before the sphere's text is built, because GetPovStrPhotonSetting returns an
    // empty string while photons are off.
    mPov.mCPhotons.mCPhotonsType.mValue = 1;
    // A clear sphere: opaque 0, no reflection.
    const wxString sphere = "sphere { <0, 1.2, 0>, 0.6\n"
                            "\tpigment { rgbf <1, 1, 1, 1> } finish { diffuse 0 ambient 0 }\n"
                            "\tinterior { ior 1.5 }\n" +
                            PovRay_cls::GetPovStrPhotonSetting(0.0, 0.0, 0.0, false) + "}\n";
    // Follows the limits of the text test: the first value 0 is below 0.1, so collect is off, and
    // with nothing reflecting, reflection is off too.
    ASSERT_NE(sphere.Find("\tphotons{ target on reflection off refraction on collect off }\n"), wxNOT_FOUND);
    // Seen from above and aside, past the sphere to the floor beneath it.
    const wxString body = "camera { location <0, 2.5, -2.5> look_at <0, 0, 0> }\n"
                          "light_source { <0, 20, 0> color rgb 1 }\n"
                          "plane { y, 0 pigment { rgb 1 } finish { diffuse 0.25 ambient 0 } }\n" +
                          sphere;
    // The line of sight to the origin passes the sphere's centre at 1.2 / sqrt(2) = 0.85, more
    // than its radius of 0.6, so the middle pixel shows the floor itself and not a view through
    // the glass.
    const PovRenderResult with = Render("photons", body, mPov.GetPovStrCommon());
    ASSERT_TRUE(with.ok) << with.log;
    // Only the head changes. The body keeps the sphere's photons block, but without the global
    // block the renderer shoots no photons.
    mPov.mCPhotons.mCPhotonsType.mValue = 0;
    const wxString head = mPov.GetPovStrCommon();
    ASSERT_EQ(head.Find("photons"), wxNOT_FOUND);
    const PovRenderResult without = Render("nophotons", body, head);
    ASSERT_TRUE(without.ok) << without.log;
    const int withGrey = SectionGrey(PixelOf(with.image, 32, 24));
    const int withoutGrey = SectionGrey(PixelOf(without.image, 32, 24));
    std::printf("floor beneath the glass sphere: %d with photons, %d without\n", withGrey, withoutGrey);
    // The light the sphere gathers falls on the floor beneath it.
    EXPECT_GE(withGrey, 240);
    // The floor's diffuse of 0.25 keeps it well below white under plain light, which leaves
    // headroom for the focused spot to stand out.
    EXPECT_LE(withoutGrey, 160);
}

TEST_F(PovSectionRender, FocalBlurSpreadsAnEdgeBeforeTheFocus)
{
    // A white board two units before the camera covers half the picture;
    // the focus is the origin, four units away.
    const wxString body = "background { rgb 0 }\n"
                          "box { <0, -5, -2>, <5, 5, -1.9> pigment { rgb 1 } finish { ambient 1 diffuse 0 } }\n";
    // The pose and the location text must describe the same view, as GetPovStrCamInfo takes them
    // separately: the eye at z = -4, looking along +z, with y up.
    PositionAndDirection_cls pose(0, 0, -4, 0, 0, 0, 0, 0, 1, 0, 1, 0, -1, 0, 0);
    const wxString position = "\tlocation <0,0,-4>\n\tlook_at <0,0,0>\n\tsky <0,1,0>\n";
    // Counts the pixels of the middle row that are neither nearly black nor nearly white; 25 and
    // 230 themselves do not count. The board's edge at x = 0 falls between columns 31 and 32, so a
    // sharp picture has no mixed pixel there.
    auto countGrey = [](const wxImage& image) {
        int grey = 0;
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int v = SectionGrey(PixelOf(image, x, 24));
            grey += v > 25 && v < 230 ? 1 : 0;
        }
        return grey;
    };
    wxString sharp;
    mPov.GetPovStrCamInfo(sharp, pose, position, 0.0);
    ASSERT_EQ(sharp.Find("aperture"), wxNOT_FOUND);
    // This body has no camera of its own, so the generated camera block is put before it.
    const PovRenderResult plain = Render("sharp", sharp + body, mPov.GetPovStrCommon());
    ASSERT_TRUE(plain.ok) << plain.log;

    mPov.mCFocalBlur.mCFocalBlur.mValue = 1;
    mPov.mCFocalBlur.mCFocalBlurScale.mValue = 0.5f;
    // Quality 2 takes 32 samples per pixel, enough for steps between black and white to appear
    // along the edge.
    mPov.mCFocalBlur.mCFocalBlurQuality.mValue = 2;
    wxString blurred;
    mPov.GetPovStrCamInfo(blurred, pose, position, 0.0);
    // The location type is unchanged, so the focus is the origin, and the board at z = -2 lies
    // well in front of it.
    ASSERT_TRUE(blurred.EndsWith("\tfocal_point <0.000000000000,0.000000000000,0.000000000000>\n}\n")) << blurred;
    const PovRenderResult blur = Render("blurred", blurred + body, mPov.GetPovStrCommon());
    ASSERT_TRUE(blur.ok) << blur.log;
    const int sharpGrey = countGrey(plain.image);
    const int blurGrey = countGrey(blur.image);
    std::printf("grey pixels across the edge: %d blurred, %d sharp\n", blurGrey, sharpGrey);
    // Zero for the sharp picture proves that the grey pixels of the other one come from the blur
    // alone.
    EXPECT_EQ(sharpGrey, 0);
    EXPECT_GE(blurGrey, 2);
}
