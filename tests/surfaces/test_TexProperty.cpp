// The surface material: its 45 project lines, its opacity link, the box
// geometry every material maps through, and its POV-Ray texture text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "surfaces/clsTexProperty.h"

namespace {

// Splits at newlines, which getline drops. A newline at the very end of the text adds no empty
// entry, so the number of entries equals the number of lines written.
std::vector<wxString> Lines(const wxString& text)
{
    std::vector<wxString> lines;
    std::wistringstream in(text.ToStdWstring());
    std::wstring line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The default colour 1, 1, 0.5 as the POV-Ray text writes it, with eight decimals; the project
// lines write the same numbers with six.
const wxString kYellow = "color rgb<1.00000000,1.00000000,0.50000000>";

} // namespace

TEST(TexProperty, ProjectLinesInKeyOrderAndRoundTrip)
{
    TexProperty_cls tex;
    const std::vector<wxString> lines = Lines(tex.Serialize());
    ASSERT_EQ(lines.size(), 45u);
    // The fixed indices pin the key order as well as the values, so a key inserted or moved in the
    // middle breaks these checks.
    EXPECT_EQ(lines[0], "TexColorType=0");
    EXPECT_EQ(lines[1], "TexColorArray=1.000000 1.000000 0.500000");
    EXPECT_EQ(lines[12], "TexColorSpecular=0.100000");
    EXPECT_EQ(lines[38], "TexImagePath=NONE");
    EXPECT_EQ(lines[44], "TexReflectionOn=1");

    // Every value written is read back; a line of no Tex key changes
    // nothing.
    tex.mCColorType.mValue = 3;
    tex.mCColorArray.mAValue[2] = 0.25f;
    tex.mCNormalPattern1.mValue = 7;
    tex.mCImagePath.mStrValue = "/maps/a b.png";
    tex.mCShadowOn.mValue = false;
    const wxString text = tex.Serialize();
    TexProperty_cls read;
    // Lines go in one at a time, without their newline. Comparing the whole text afterwards covers
    // every key at once, and the values changed above show that reading really took place, since a
    // fresh object would otherwise match by its defaults alone. The space in the image path checks
    // that a value is not cut at a blank.
    for (const wxString& line : Lines(text))
        read.ReadStrLine(line.ToStdWstring());
    read.ReadStrLine(L"SomethingElse=4");
    EXPECT_EQ(read.Serialize(), text);

    // Defaults come back, the image path stays.
    read.SetToDefault();
    EXPECT_EQ(read.mCColorType.mValue, 0u);
    EXPECT_EQ(read.mCImagePath.mStrValue, "/maps/a b.png");

    // A copy writes its own values after its source is gone.
    TexProperty_cls* source = new TexProperty_cls(tex);
    TexProperty_cls copy;
    copy = *source;
    delete source;
    EXPECT_EQ(copy.Serialize(), text);
}

TEST(TexProperty, AlphaFollowsItsLinkedValue)
{
    TexProperty_cls tex;
    // With nothing linked the value reads as 0.
    EXPECT_EQ(tex.GetLinkedParam(), 0.0);
    double alpha = 0.25;
    tex.LinkAlphaParameter(&alpha);
    EXPECT_NE(tex.Serialize().find("TexAlpha=0.250000\n"), wxString::npos);
    tex.ReadStrLine(L"TexAlpha=0.5");
    EXPECT_EQ(alpha, 0.5);
    // Any line writes the material's alpha back to the linked value.
    alpha = 0.9;
    // The 0.9 set directly is lost: the material still holds the 0.5 read before, and reading a
    // line pushes that over the linked value even when the key is unknown.
    tex.ReadStrLine(L"Unrelated=1");
    EXPECT_EQ(alpha, 0.5);
    EXPECT_EQ(tex.GetLinkedParam(), 0.5);
}

TEST(TexProperty, BoxGeometryMapsWorldIntoTheUnitBox)
{
    const double min[3] = {-1.0, -2.0, 0.0}, max[3] = {1.0, 2.0, 4.0}, none[4] = {0, 0, 0, 0};
    // The box is static and shared by every material, so it stays in force until the next
    // SetBoxGeom call. Here min maps to 0 and max to 1 on each axis.
    TexProperty_cls::SetBoxGeom(min, max, none);
    EXPECT_FALSE(TexProperty_cls::IsRotationRequired());
    double local[3];
    TexProperty_cls::ConvertGlobal2Local(min, local);
    EXPECT_NEAR(local[0], 0.0, 1e-12);
    EXPECT_NEAR(local[2], 0.0, 1e-12);
    TexProperty_cls::ConvertGlobal2LocalNoRot(max, local);
    EXPECT_NEAR(local[1], 1.0, 1e-12);

    // A quarter turn about z still maps the centre to the centre.
    const double quarter[4] = {90, 0, 0, 0};
    TexProperty_cls::SetBoxGeom(min, max, quarter);
    EXPECT_TRUE(TexProperty_cls::IsRotationRequired());
    // The middle of the box: (-1+1)/2, (-2+2)/2, (0+4)/2. A turn about the centre leaves it in
    // place, so it must land on 0.5 on each axis whatever the angle.
    const double centre[3] = {0.0, 0.0, 2.0};
    TexProperty_cls::ConvertGlobal2Local(centre, local);
    EXPECT_NEAR(local[0], 0.5, 1e-9);
    EXPECT_NEAR(local[1], 0.5, 1e-9);
    EXPECT_NEAR(local[2], 0.5, 1e-9);

    float scale[3] = {-1, -1, -1};
    TexProperty_cls::CalcScale(scale, 1.0, false, 0);
    EXPECT_FLOAT_EQ(scale[0], 0.25f);
    EXPECT_FLOAT_EQ(scale[1], 0.5f);
    // The array still holds the result of the call before, so an unchanged 0.25 shows that layout
    // 3 wrote nothing.
    TexProperty_cls::CalcScale(scale, 2.0, false, 3);
    EXPECT_FLOAT_EQ(scale[0], 0.25f) << "an unknown layout leaves the scale";
}

TEST(TexProperty, TextureFinishAndInteriorText)
{
    TexProperty_cls tex;
    EXPECT_EQ(tex.GetPovStrTex(1.0f, "F", "", 1, 1, 1, true, true, -1, "", "", ""),
              "\tpigment {" + kYellow + " }\n\tfinish { F}\n");
    // Transmit: opacity becomes the fourth value; above 1 it brightens.
    tex.mCTransmitType.mValue = 1;
    // The fourth value is 1 - 0.25 = 0.75, transparency rather than opacity.
    EXPECT_EQ(tex.GetPovStrTex(0.25f, "F", "", 1, 1, 1, true, true, -1, "", "", ""),
              "\tpigment {color rgbt<1.00000000,1.00000000,0.50000000,0.75000000> }\n\tfinish { F}\n");
    // The colour is multiplied by 2, so 1, 1, 0.5 becomes 2, 2, 1, and no fourth value is written.
    EXPECT_EQ(tex.GetPovStrTex(2.0f, "F", "", 1, 1, 1, true, true, -1, "", "", ""),
              "\tpigment {color rgbt<2.00000000,2.00000000,1.00000000> }\n\tfinish { F}\n");
    tex.mCTransmitType.mValue = 0;
    // With transmit type 0 the opacity of 0.25 is ignored.
    EXPECT_EQ(tex.GetPovStrTex(0.25f, "F", "", 1, 1, 1, true, true, -1, "", "", ""),
              "\tpigment {" + kYellow + " }\n\tfinish { F}\n");
    // MONOCOLOR takes the pigment from the colour text passed in, not from the material's own
    // colour.
    EXPECT_EQ(tex.GetPovStrTex(1.0f, "F", "MONOCOLOR", 1, 1, 1, true, true, -1, "rgb 1", "", ""),
              "\tpigment {rgb 1}\n\tfinish { F}\n");

    EXPECT_EQ(tex.GetPovStrFinish(true), "\tambient rgb 0.200000*<1,1,1>\n\tspecular 0.100000\n"
                                         "\troughness 0.020000\n\tdiffuse 0.800000,0.000000\n");
    tex.mCReflectionType.mValue = 2;
    // Four newlines are the ambient, specular, roughness and diffuse lines, so no reflection line
    // was added.
    EXPECT_EQ(tex.GetPovStrFinish(true).Freq('\n'), 4u) << "a mirror of strength 0 writes nothing";
    tex.mCReflectionMax.mValue = 0.5f;
    EXPECT_NE(tex.GetPovStrFinish(true).find("\treflection {0.000000,0.500000\tmetallic }\n"), wxString::npos);

    EXPECT_EQ(tex.GetPovStrInterior(), "");
    tex.mCDispersion.mValue = 1.2f;
    EXPECT_EQ(tex.GetPovStrInterior(), "") << "dispersion needs a refraction index";
    tex.mCIOR.mValue = 1.5f;
    EXPECT_EQ(tex.GetPovStrInterior(), "ior 1.500000 dispersion 1.200000");

    EXPECT_EQ(tex.GetPovStrObjectOption(), "");
    // Each flag is on by default and writes nothing; switching one off adds its "no_" word with a
    // trailing space.
    tex.mCImageOn.mValue = tex.mCShadowOn.mValue = tex.mCRadiosityOn.mValue = tex.mCReflectionOn.mValue = false;
    EXPECT_EQ(tex.GetPovStrObjectOption(), "no_image no_shadow no_radiosity no_reflection ");

    // Bump patterns: one alone, or both averaged.
    tex.mCNormalPattern1.mValue = 3;
    const wxString one = tex.GetPovStrNormalAll(1, 1, 1, true, true, -1);
    EXPECT_EQ(one, "\tnormal {bumps 0.200000 scale<0.10000000,0.10000000,0.10000000> turbulence 0.000000 }\n");
    tex.mCNormalPattern.mValue = 1;
    EXPECT_NE(tex.GetPovStrNormalAll(1, 1, 1, true, true, -1).find("\t\taverage\n"), wxString::npos);
}

TEST(TexProperty, FileNamesAreLiteralsOrRefused)
{
    TexProperty_cls tex;
    tex.SetDensityFile("/data/a\"b/f.df3");
    tex.SetTranslationForDensityFile("\ttranslate 1");
    const wxString text = tex.GetPovStrTex(1.0f, "F", "color_map{}", 1, 1, 1, true, true, 0, "", "", "");
    // The quote inside the path is written with a backslash before it, so it does not end the
    // POV-Ray string early. The translation text follows the interpolate line as it was given.
    EXPECT_NE(text.find("\tdensity_file df3 \"/data/a\\\"b/f.df3\"\n\tinterpolate 1\n\ttranslate 1\n"),
              wxString::npos)
        << text;
    EXPECT_EQ(tex.GetPovStrProblem(), "");

    // The path ends in a single backslash, which would escape the closing quote of the POV-Ray
    // string. Such a name is refused: the texture text just leaves out density_file, and the
    // reason is reported only through GetPovStrProblem.
    tex.SetDensityFile("/data/ends\\");
    EXPECT_NE(tex.GetPovStrProblem().find("/data/ends\\"), wxString::npos) << "the message names the file";
    EXPECT_EQ(tex.GetPovStrTex(1.0f, "F", "color_map{}", 1, 1, 1, true, true, 0, "", "", "").find("density_file"),
              wxString::npos);
}
