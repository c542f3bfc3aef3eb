// The fog object as a chain item: its block, its media text, the consumers'
// scan for fogs that target them, the preview values, and how the renderer
// takes its text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "objects/ChainText.h"
#include "objects/clsPovFog.h"
#include "objects/clsPovVolume.h"
#include "primitives/clsLightSRC.h"

namespace fog_test {

// An unchecked cast, so index must name a fog. The item stays in the chain's hands.
PovFog_cls* FogAt(FilterCtrl_cls& chain, int index)
{
    return static_cast<PovFog_cls*>(chain.GetPItem(index));
}

// The data is a local that ends with this function, so the new fog must take over its values and
// not keep the address. Relies on -1 adding at the end of the list, as the last item is returned.
PovFog_cls* AddFog(FilterCtrl_cls& chain, const wxString& target = wxT("Volume"))
{
    PovFogData_cls data;
    data.mCTargetStr.mStrValue = target;
    chain.AddToList(-1, new PovFog_cls(&chain, &data));
    return FogAt(chain, chain.GetItemCount() - 1);
}

// Compared as a whole, so the order of the keys and the number of decimals count as well as the
// values. The target is empty here because no data was handed to the constructor.
const wchar_t* const kDefaultBlock = L"--Fog\nFilterValid=1\nFogEmission=0.100000\nFogAbsorption=0.000000\n"
                                     L"FogScattering=0.000000\nFogScatterType=0\nFogScatterColor=1.000000 1.000000 "
                                     L"1.000000\nFogGlobalType=0\nFogDistance=10.000000\nFogGlobalContainer=0\n"
                                     L"FogLayerOffset=-1.000000\nFogLayerScaleHeight=0.100000\n"
                                     L"FogColor=1.000000 1.000000 1.000000\nFogTargetStr=\n"
                                     L"FogContainerSize=100.000000 100.000000 100.000000\n--END\n";

} // namespace fog_test

using namespace fog_test;

TEST(PovFog, TheDefaultBlockHoldsEveryKeyAndABlockReadsBackByteForByte)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovFog_cls(&chain, nullptr));
    PovFog_cls* fog = FogAt(chain, 0);
    EXPECT_EQ(fog->GetTag(), "Fog00");
    EXPECT_EQ(fog->GetFilterStatusStr(), "PovFog::");
    EXPECT_TRUE(fog->mbHasTarget);
    EXPECT_FALSE(fog->mbHasMaterial);
    EXPECT_EQ(fog->SerializeConf().ToStdWstring(), kDefaultBlock);
    // No stored target is the list's first entry.
    EXPECT_EQ(fog->GetFogTargetLabel(), "Volume");

    // A reference, so the changes below act on the fog itself and show in its next text.
    PovFogData_cls& d = fog->mCData;
    d.mCEmission.mValue = 0.25f;
    d.mCScatterType.mValue = 4;
    d.mCScatterColor.mAValue[1] = 0.5f;
    d.mCGlobalType.mValue = 1;
    d.mCGlobalContainer.mValue = 1;
    d.mCLayerOffset.mValue = 2.5f;
    d.mCTargetStr.mStrValue = "Global";
    d.mCContainerSize.mAValue[0] = 7.0f;
    d.mCValid.mValue = false;
    const std::wstring text = fog->SerializeConf().ToStdWstring();
    // The line breaks on both sides make this match a whole line, so a longer key or value cannot
    // pass for it.
    EXPECT_NE(text.find(L"\nFogTargetStr=Global\n"), std::wstring::npos);
    EXPECT_EQ(text.find(L"FilterName="), std::wstring::npos);
    FilterCtrl_cls read(nullptr);
    objects_test::ReadIntoChain(read, text);
    ASSERT_EQ(read.GetItemCount(), 1);
    // Equal texts show that each key was both written and read, including the single changed
    // channels of the colour and the container size.
    EXPECT_EQ(FogAt(read, 0)->SerializeConf().ToStdWstring(), text);
    EXPECT_EQ(FogAt(read, 0)->GetName(), "Fog00");
    EXPECT_FALSE(FogAt(read, 0)->IsValid());
}

TEST(PovFog, ValuesNoPanelCanMakeAreBroughtBackWhenABlockIsRead)
{
    FilterCtrl_cls chain(nullptr);
    // Mixes three kinds of bad input: numbers that are not finite, choices past the end of their
    // lists, and colour or size lines with one number where three belong.
    objects_test::ReadIntoChain(chain, L"--Fog\nFogEmission=nan\nFogAbsorption=1e30\nFogScattering=inf\nFogScatterType=99\n"
                         L"FogScatterColor=nan 0.5 -inf\nFogGlobalType=7\nFogGlobalContainer=4294967295\n"
                         L"FogLayerOffset=-nan\nFogColor=0.5\nFogContainerSize=nan\nFogTargetStr=Global\n--END\n");
    ASSERT_EQ(chain.GetItemCount(), 1);
    const PovFogData_cls& d = FogAt(chain, 0)->mCData;
    // A value that is not finite falls back to its default, here 0.1. The absorption of 1e30 is
    // huge but finite, so it is kept as it stands.
    EXPECT_FLOAT_EQ(d.mCEmission.mValue, 0.1f);
    EXPECT_FLOAT_EQ(d.mCAbsorption.mValue, 1e30f);
    EXPECT_FLOAT_EQ(d.mCScattering.mValue, 0.0f);
    // Choices past their lists are held at the nearest entry.
    EXPECT_EQ(d.mCScatterType.mValue, 4u);
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(std::isfinite(d.mCScatterColor.mAValue[c])) << c;
        EXPECT_TRUE(std::isfinite(d.mCContainerSize.mAValue[c])) << c;
    }
    // These two lists end at 1, so both 7 and 4294967295 come back as 1.
    EXPECT_EQ(d.mCGlobalType.mValue, 1u);
    EXPECT_EQ(d.mCGlobalContainer.mValue, 1u);
    EXPECT_FLOAT_EQ(d.mCLayerOffset.mValue, -1.0f);
    // The text names no number that is not one.
    const wxString text = FogAt(chain, 0)->GetPovStrFog(wxString());
    // The fog targets Global, so this text holds the container as well as the medium, and the
    // search covers the numbers of both. It looks for bare letters, so a new keyword containing
    // them would also fail here.
    EXPECT_EQ(text.Find("nan"), wxNOT_FOUND) << text;
    EXPECT_EQ(text.Find("inf"), wxNOT_FOUND) << text;
}

TEST(PovFog, TheMediaTextOfConstantLayeredAndScatteringFogs)
{
    // In force for the whole test, while the numbers below are still expected with a decimal
    // point.
    CommaLocale comma;
    FilterCtrl_cls chain(nullptr);
    PovFog_cls* fog = AddFog(chain);
    // A default fog targeting the volume: a medium, no container.
    EXPECT_EQ(fog->GetPovStrFog("\tMOD\n"), "\n#declare MediaFog00 = \n"
                                            "media {\n"
                                            "\tdensity { color rgb<1,1,1>}\n"
                                            "\tMOD\n"
                                            "\temission 0.100000\n"
                                            "\tabsorption 0.000000\n"
                                            "}\n\n");
    // Only names the medium, so the text that declares it has to come earlier in the scene.
    EXPECT_EQ(fog->GetPovStrFogForUse(), "\tmedia { MediaFog00 }\n");

    fog->mCData.mCScattering.mValue = 0.5f;
    fog->mCData.mCColor.mAValue[2] = 0.25f;
    EXPECT_NE(fog->GetPovStrFog("").Find("\tdensity { color rgb<1,1,0.25>}\n"), wxNOT_FOUND);
    // Scattering comes last and only once it is not 0. Its three equal parts show that it does not
    // take the blue of 0.25 set above, which goes into the density alone.
    EXPECT_NE(fog->GetPovStrFog("").Find("\tabsorption 0.000000\n\tscattering {1,rgb<0.50000000,0.50000000,0.50000000>}\n}\n"),
              wxNOT_FOUND)
        << fog->GetPovStrFog("");

    // Layered global fogs: the offset's sign, the function, the flat box.
    struct Case {
        float offset;
        const char* term;
    };
    // The term is z minus the offset, with the sign folded in: -1 gives z+1, 2 gives z-2, and 0 is
    // written with a plus.
    const Case cases[] = {{-1.0f, "(z+1.000000)"}, {2.0f, "(z-2.000000)"}, {0.0f, "(z+0.000000)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        FilterCtrl_cls global(nullptr);
        PovFog_cls* layered = AddFog(global, "Global");
        layered->mCData.mCGlobalType.mValue = 1;
        layered->mCData.mCLayerOffset.mValue = c.offset;
        const wxString text = layered->GetPovStrFog("");
        // The density is 1 at and below the offset and falls off above it. For an offset of -1, z
        // = -1 gives exp(0) = 1, z = 0 gives about 0.37, and z = -2 would give 2.7 but is held at
        // 1. The function is declared before the medium that calls it.
        EXPECT_TRUE(text.StartsWith("#declare FogFunction00=function{\nmax (0, min (1, exp(-" + wxString(c.term) +
                                    ")))\n}\n\n\n#declare MediaFog00 = \n"))
            << text;
        EXPECT_NE(text.Find("\tdensity { function { FogFunction00(x, y, z) }\n"
                            "\t\tcolor_map { [0.0 rgb <0,0,0> ] [1.0 rgb<1,1,1>] } }\n"),
                  wxNOT_FOUND);
        // The container closes the text because it uses the medium declared before it. It is fully
        // transparent, and hollow because POV-Ray shows media only inside hollow objects. The box
        // keeps 100 in x and y but only 10 in z.
        EXPECT_TRUE(text.EndsWith("}\n\nobject {\n\tdifference {\n"
                                  "\t\tbox{ <-100.00000000,-100.00000000,-10.00000000>,"
                                  "<100.00000000,100.00000000,10.00000000>}\n"
                                  "\t}\n\tpigment { color rgbt < 0, 0, 0, 1> }\n"
                                  "\thollow\tphotons{ pass_through on reflection off refraction on collect off}\n"
                                  "\tinterior{\n\tmedia { MediaFog00 } }\n}\n\n"))
            << text;
    }
}

TEST(PovFog, TheGlobalContainerAndTheLightSpheres)
{
    FilterCtrl_cls chain(nullptr);
    PovFog_cls* fog = AddFog(chain, "Global");
    // Only the first of the three sizes is changed, yet the box below is 20 on each axis: the
    // other two, still 100, have no part in it.
    fog->mCData.mCContainerSize.mAValue[0] = 20.0f;
    // A constant fog: the full box.
    EXPECT_NE(fog->GetPovStrFog("").Find("\t\tbox{ <-20.00000000,-20.00000000,-20.00000000>,"
                                         "<20.00000000,20.00000000,20.00000000>}\n"),
              wxNOT_FOUND);
    // The sphere ignores the layering.
    fog->mCData.mCGlobalContainer.mValue = 1;
    fog->mCData.mCGlobalType.mValue = 1;
    // This string is shared by the whole program, so it is put back at the end. The checks in
    // between are EXPECT and not ASSERT, so a failure does not leave the test before that.
    const wxString saved = LightSRC_cls::msstrLightSRCSphere;
    LightSRC_cls::msstrLightSRCSphere = wxString();
    EXPECT_EQ(fog->GetPovStrFogGlobal2("00"), "object {\n\tdifference {\n\t\tsphere { <0, 0, 0>,20.000000}\n\t}\n"
                                              "\tpigment { color rgbt < 0, 0, 0, 1> }\n"
                                              "\thollow\tphotons{ pass_through on reflection off refraction on "
                                              "collect off}\n\tinterior{\n\tmedia { MediaFog00 } }\n}\n\n");
    LightSRC_cls::msstrLightSRCSphere = "#macro LIGHTSRC_SPHERE()\n#end\n";
    // With a macro present, its object becomes a second member of the difference and is cut out of
    // the container sphere. With the empty string above, the sphere stood there alone.
    EXPECT_NE(fog->GetPovStrFogGlobal2("00").Find("}\n\t\tobject { LIGHTSRC_SPHERE() }\n\t}\n"), wxNOT_FOUND);
    LightSRC_cls::msstrLightSRCSphere = saved;
}

// The number in a fog's name is its place in the list. Inactive fogs keep their place, so the
// third fog is 02 even though 01 is never declared.
TEST(PovFog, InactiveFogsWriteNothingAndNamesFollowTheListPlace)
{
    FilterCtrl_cls chain(nullptr);
    PovFog_cls* first = AddFog(chain);
    PovFog_cls* off = AddFog(chain);
    PovFog_cls* third = AddFog(chain, "Global");
    off->mCData.mCValid.mValue = false;
    EXPECT_EQ(off->GetPovStrFog("x"), "");
    EXPECT_EQ(third->GetSuffix(), "02");
    const wxString all = chain.GetPovStrFog();
    EXPECT_NE(all.Find("#declare MediaFog00 = "), wxNOT_FOUND);
    EXPECT_EQ(all.Find("MediaFog01"), wxNOT_FOUND);
    EXPECT_NE(all.Find("#declare MediaFog02 = "), wxNOT_FOUND);
    // The sampling lines of the program-wide settings sit in every medium.
    EXPECT_NE(all.Find(PovVolume_cls::GetPovStrCommonDensityModifier("\t", 0)), wxNOT_FOUND);
    // Moving a fog changes its name; a reference made now follows it.
    chain.SwapFilterList(2, -1);
    EXPECT_EQ(third->GetSuffix(), "01");
    EXPECT_EQ(third->GetPovStrFogForUse(), "\tmedia { MediaFog01 }\n");
    EXPECT_NE(chain.GetPovStrFog().Find("#declare MediaFog01 = "), wxNOT_FOUND);
    EXPECT_EQ(first->GetSuffix(), "00");
}

// True starts a scan and false goes on from the last find, so the chain remembers a position
// between calls. For Volume the scan returns places 0 and 3, passing over a Global fog and an
// inactive one, and then stays at null until it is started again.
TEST(PovFog, TheScanFindsTheActiveFogsOfATargetInOrder)
{
    FilterCtrl_cls chain(nullptr);
    PovFog_cls* a = AddFog(chain);
    AddFog(chain, "Global");
    PovFog_cls* off = AddFog(chain);
    PovFog_cls* b = AddFog(chain);
    AddFog(chain, "Isosurface00");
    off->mCData.mCValid.mValue = false;
    EXPECT_EQ(chain.GetPFogTargettingMe("Volume", true), a);
    EXPECT_EQ(chain.GetPFogTargettingMe("Volume", false), b);
    EXPECT_EQ(chain.GetPFogTargettingMe("Volume", false), nullptr);
    EXPECT_EQ(chain.GetPFogTargettingMe("Volume", false), nullptr);
    EXPECT_EQ(chain.GetPFogTargettingMe("Isosurface00", true), FogAt(chain, 4));
    EXPECT_EQ(chain.GetPFogTargettingMe("Nothing", true), nullptr);
    // A scan continued on another chain finds nothing there.
    FilterCtrl_cls other(nullptr);
    AddFog(other);
    EXPECT_EQ(chain.GetPFogTargettingMe("Volume", true), a);
    EXPECT_EQ(other.GetPFogTargettingMe("Volume", false), nullptr);

    // The media box places every fog of the list in its interior.
    double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    // The null between the two fogs does not end the list, and the last one adds nothing. Fog b
    // stands at place 3, hence MediaFog03.
    const wxString box = PovVolume_cls::GetPovStrBox("BOX_0", lo, hi, false, {a, nullptr, b, nullptr}, {}, "", nullptr);
    EXPECT_NE(box.Find("collect off}\n\tinterior{\n\t\tmedia { MediaFog00 }\n\t}\n"
                       "\tinterior{\n\t\tmedia { MediaFog03 }\n\t}\n\ttranslate < -0.5, -0.5, -0.5 >\n}\n\n"),
              wxNOT_FOUND)
        << box;
}

TEST(PovFog, PreviewDistanceAndColourAtInfinity)
{
    struct Case {
        float emission, absorption;
        float colour[3];
        double distance;
        float atInf[3];
    };
    // The distances fit 2 divided by the larger of emission and absorption: 2 / 1 = 2, 2 / 0.1 =
    // 20 and 2 / 4 = 0.5. When both are 0 there is nothing to divide by, and 9999 stands for very
    // far. Without absorption the colour at infinity is the fog's own colour, and without emission
    // it is black.
    const Case cases[] = {
        {0.0f, 0.0f, {1, 1, 1}, 9999.0, {0, 0, 0}},
        // Every channel is at most emission / absorption.
        {1.0f, 0.5f, {1, 0.5f, 0}, 2.0, {2, 2, 0}},
        {0.1f, 0.0f, {1, 0.5f, 0.25f}, 20.0, {1, 0.5f, 0.25f}},
        {0.0f, 4.0f, {1, 1, 1}, 0.5, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        FilterCtrl_cls chain(nullptr);
        PovFog_cls* fog = AddFog(chain, "Global");
        fog->mCData.mCEmission.mValue = c.emission;
        fog->mCData.mCAbsorption.mValue = c.absorption;
        for (int i = 0; i < 3; ++i)
            fog->mCData.mCColor.mAValue[i] = c.colour[i];
        EXPECT_NEAR(fog->GetFogDistance(), c.distance, 1e-5);
        // No expected channel is negative, so a channel left unwritten would fail.
        float rgb[3] = {-1, -1, -1};
        fog->GetColorAtInf(rgb);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(rgb[i], c.atInf[i], 1e-5) << i;
    }
}

TEST(PovFog, TheRendererTakesVolumeAndLayeredGlobalFogs)
{
    // A medium placed in a hollow box (as the volume boxes place it) and a
    // layered global fog with its container, in one scene.
    FilterCtrl_cls chain(nullptr);
    PovFog_cls* volume = AddFog(chain);
    // Strong emission with the green taken out makes the box glow magenta, which neither the black
    // background nor the other fog could produce.
    volume->mCData.mCEmission.mValue = 2.0f;
    volume->mCData.mCColor.mAValue[1] = 0.0f;
    volume->mCData.mCScattering.mValue = 0.2f;
    volume->mCData.mCScatterType.mValue = 4;
    PovFog_cls* global = AddFog(chain, "Global");
    global->mCData.mCGlobalType.mValue = 1;
    // Without emission and with little absorption, the global fog is there to be parsed and
    // rendered but hardly changes the picture.
    global->mCData.mCEmission.mValue = 0.0f;
    global->mCData.mCAbsorption.mValue = 0.01f;
    global->mCData.mCContainerSize.mAValue[0] = 10.0f;
    double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    // The order matters to POV-Ray: the media are declared first, then the box that names one of
    // them, and last the object that places the box.
    const std::string scene =
        "#version 3.7;\n"
        "global_settings { assumed_gamma 1.0 }\n"
        "background { color rgb <0, 0, 0> }\n"
        "camera { location <0, 0, -3> look_at <0, 0, 0> }\n"
        "light_source { <0, 5, -5> color rgb <1, 1, 1> }\n" +
        chain.GetPovStrFog().ToStdString() +
        PovVolume_cls::GetPovStrBox("BOX_0", lo, hi, false, {volume, nullptr}, {}, "", nullptr).ToStdString() +
        "object { BOX_0 pigment { color rgbt <0, 0, 0, 1> } }\n";
    TempDir dir;
    WriteFileBytes(dir.file("scene.pov"), scene);
    const PovRenderResult render = RenderPovScene(dir.file("scene.pov"), 64, 48);
    // Prints the scene along with the log, so that a parse error can be matched to its line.
    ASSERT_TRUE(render.ok) << render.log << scene;
    // The box glows magenta in the middle; the corner shows the background.
    const Rgb centre = PixelOf(render.image, 32, 24);
    EXPECT_GT(centre.r, 60);
    EXPECT_GT(centre.b, 60);
    EXPECT_LT(centre.g, centre.r / 2);
    const Rgb corner = PixelOf(render.image, 1, 1);
    EXPECT_LT(corner.r + corner.g + corner.b, 30);
}

TEST(PovFog, ThePreviewTakesTheFirstConstantFogOfTheLabel)
{
    FilterCtrl_cls chain(nullptr);
    float rgb[3] = {-1, -1, -1};
    // With no matching fog the result is -1 and the colour is left untouched, so a caller has to
    // look at the distance before using the colour.
    EXPECT_EQ(chain.GetFogDistAndClr(rgb, "Global"), -1.0);
    EXPECT_EQ(chain.GetFogEmission(), 0.0);
    EXPECT_FLOAT_EQ(rgb[0], -1.0f);

    PovFog_cls* layered = AddFog(chain, "Global");
    layered->mCData.mCGlobalType.mValue = 1;
    PovFog_cls* off = AddFog(chain, "Global");
    off->mCData.mCValid.mValue = false;
    PovFog_cls* global = AddFog(chain, "Global");
    global->mCData.mCEmission.mValue = 1.0f;
    global->mCData.mCAbsorption.mValue = 0.5f;
    global->mCData.mCColor.mAValue[1] = 0.0f;
    PovFog_cls* volume = AddFog(chain);
    volume->mCData.mCEmission.mValue = 0.5f;
    volume->mCData.mCColor.mAValue[0] = 0.25f;
    PovFog_cls* lastVolume = AddFog(chain);
    lastVolume->mCData.mCGlobalType.mValue = 1;
    lastVolume->mCData.mCAbsorption.mValue = 3.0f;

    // Layered and inactive fogs give nothing; "Global" sees infinity.
    EXPECT_DOUBLE_EQ(chain.GetFogDistAndClr(rgb, "Global"), 2.0);
    EXPECT_FLOAT_EQ(rgb[0], 2.0f);
    EXPECT_FLOAT_EQ(rgb[1], 0.0f);
    // From the first volume fog: 2 / 0.5 = 4. The colour here is the fog's own, 0.25 in red and
    // the default 1 in green, with no emission or absorption worked into it.
    EXPECT_DOUBLE_EQ(chain.GetFogDistAndClr(rgb, "Volume"), 4.0);
    EXPECT_FLOAT_EQ(rgb[0], 0.25f);
    EXPECT_FLOAT_EQ(rgb[1], 1.0f);
    // Emission and absorption come from the last volume fog, of any type.
    EXPECT_DOUBLE_EQ(chain.GetFogEmission(), 0.1f);
    EXPECT_DOUBLE_EQ(chain.GetFogAbsorption(), 3.0);
}
