// The lights in POV-Ray scenes: the text of each kind exactly, the sphere
// macro that media leave out, and a spot light the real renderer draws.
#include <gtest/gtest.h>

#include <string>

#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "primitives/clsLightSRC.h"

namespace {

// A list of one light at the point (x, y, z) with the emission e, its
// record made by edit.
template <typename Edit>
std::string LightPovText(double x, double y, double z, double e, Edit edit)
{
    // A fresh object for each call keeps the records apart, but the static msstrLightSRCSphere
    // outlives it and still reflects the last call when the tests look at it.
    LightSRC_cls lights;
    // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
    // returns void.
    EXPECT_TRUE(lights.InsertLightProc(0));
    edit(lights.mVCLightParam[0]);
    // The fourth component is the emission, which comes out as the grey colour of the light: 1.2
    // becomes rgb <1.200,1.200,1.200>.
    const double point[4] = {x, y, z, e};
    lights.GetPPoint(0)->ExecCommandInitSet(point);
    // The values are brought up to date for time 0.0, the same time the text is then asked for,
    // and after both the record and the point are set.
    lights.UpdateInterpolatedValues(0.0);
    return lights.GetPovStrLightSource(0.0).ToStdString();
}

// Being a plain pointer, it can only be joined to a literal when one side of the + is already a
// std::string.
const char* const kOrigin = "<0.00000000,0.00000000,0.00000000>";

} // namespace

TEST(LightPovText, EachKindWritesItsBlockExactly)
{
    struct Case {
        const char* what;
        double x, y, z, e;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*edit)(LightParam_cls&);
        std::string text;
    };
    // The radius is two thirds of the falloff, 35 * 2 / 3 = 23.333334, where the last digit shows
    // single precision.
    const std::string spotBlock = std::string("\nlight_source{\n\t<1.00000000,2.00000000,3.00000000>\n") +
                                  "\tcolor rgb <1.200,1.200,1.200>\n\tspotlight\n\tpoint_at " + kOrigin +
                                  "\n\tfalloff 35.000000\n\tradius 23.333334\n}\n";
    // Order matters: the dark case must stay last for the check after the loop. A parallel light
    // is moved far out along its own direction, so z = 2 becomes 500000, while one at the origin
    // has no direction and stays there.
    const Case cases[] = {
        {"spot", 1, 2, 3, 1.2, [](LightParam_cls& r) { r.mCType.mValue = 1; },
         "#macro LIGHTSRC_SPHERE()\nunion{\n\tsphere { <1.00000000,2.00000000,3.00000000>,0.0075}\n}\n#end\n" +
             spotBlock},
        {"parallel far away, no macro", 0, 0, 2, 1, [](LightParam_cls& r) { r.mCType.mValue = 3; },
         std::string("\nlight_source{\n\t<0.00000000,0.00000000,500000.00000000>\n\tcolor rgb <1.000,1.000,1.000>\n"
                     "\tparallel\n\tpoint_at <0, 0, 0>\n}\n")},
        {"parallel at the origin", 0, 0, 0, 1, [](LightParam_cls& r) { r.mCType.mValue = 3; },
         std::string("\nlight_source{\n\t") + kOrigin + "\n\tcolor rgb <1.000,1.000,1.000>\n\tparallel\n"
                                                          "\tpoint_at <0, 0, 0>\n}\n"},
        {"dark", 1, 2, 3, 0, [](LightParam_cls&) {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LightPovText(c.x, c.y, c.z, c.e, c.edit), c.text) << c.what;
    EXPECT_TRUE(LightSRC_cls::msstrLightSRCSphere.empty()) << "the last scene had no light";

    const std::string cylinder = LightPovText(0, 0, 1, 1, [](LightParam_cls& r) {
        r.mCType.mValue = 2;
        r.mCShadow.mValue = false;
        r.mCFadeType.mValue = 2;
        r.mCFadeDistance.mValue = 3.0f;
    });
    // The match runs on to the closing brace, so it also fixes the order of the lines and that
    // shadowless is the last of them.
    EXPECT_NE(cylinder.find(std::string("\tcylinder\n\tpoint_at ") + kOrigin +
                            "\n\tfalloff 1.000000\n\tradius 0.75\n\tfade_power 2\n\tfade_distance 3.000000\n"
                            "\tshadowless\n}\n"),
              std::string::npos)
        << cylinder;

    const std::string area = LightPovText(0, 0, 1, 1, [](LightParam_cls& r) { r.mCArea.mValue = true; });
    EXPECT_NE(area.find("\tarea_light \tx * 0.2, y * 0.2,5,5\n\tcircular orient\n\tadaptive 1\n}\n"), std::string::npos)
        << area;
    const std::string fine = LightPovText(0, 0, 1, 1, [](LightParam_cls& r) {
        r.mCArea.mValue = true;
        r.mCAreaQuality.mValue = 6;
        r.mCAreaJitter.mValue = true;
    });
    EXPECT_NE(fine.find(",6,6\n\tcircular orient\n\tadaptive 2\n\tjitter\n"), std::string::npos) << fine;
    // A parallel area light takes axes of 100000 instead of 0.2, while the 5,5 grid stays as for
    // the other kinds.
    const std::string sun = LightPovText(0, 1, 0, 1, [](LightParam_cls& r) {
        r.mCArea.mValue = true;
        r.mCType.mValue = 3;
    });
    EXPECT_NE(sun.find("\tx * 100000, y * 100000,5,5\n"), std::string::npos) << sun;

    // With target 3 the spot position is an offset from the light: <1,0,0> + <0,2,0> gives
    // <1,2,0>.
    const std::string relative = LightPovText(1, 0, 0, 1, [](LightParam_cls& r) {
        r.mCType.mValue = 1;
        r.mCSpotTarget.mValue = 3;
        r.mCSpotPos.mAValue[1] = 2.0f;
    });
    EXPECT_NE(relative.find("\tpoint_at <1.00000000,2.00000000,0.00000000>\n"), std::string::npos) << relative;

    const std::string looks = LightPovText(0, 0, 1, 2, [](LightParam_cls& r) { r.mCObject.mValue = true; });
    EXPECT_NE(looks.find("\tlooks_like {\n\t\tsphere { <0, 0, 0>,0.01}\n"
                         "\t\tfinish { ambient 0 diffuse 0 emission 1}\n"
                         "\t\tpigment { aoi pigment_map {\n\t\t\t[0.5 rgb 0.5 * <2.000,2.000,2.000>] "
                         "[0.6 rgb 1 * <2.000,2.000,2.000>] [1.0 rgb 2 * <2.000,2.000,2.000>] } }\n\n\t}\n}\n"),
              std::string::npos)
        << looks;
    EXPECT_FALSE(LightSRC_cls::msstrLightSRCSphere.empty());
}

TEST(LightPovText, TheRendererLightsASphereWithASpotLight)
{
    TempDir dir;
    const std::string lights = LightPovText(0, 0, -5, 1, [](LightParam_cls& r) {
        r.mCType.mValue = 1;
        r.mCSpotAngle.mValue = 10.0f;
        r.mCObject.mValue = true;
    });
    // The light text must come before the last object, since it defines the LIGHTSRC_SPHERE macro
    // called there.
    const std::string scene = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n" + lights +
                              "camera { location <0,0,-6> look_at <0,0,0> angle 40 }\n"
                              "sphere { <0,0,0>, 1.5 pigment { rgb 1 } finish { ambient 0 diffuse 1 } }\n"
                              "object { LIGHTSRC_SPHERE() pigment { rgb 1 } }\n";
    WriteFileBytes(dir.file("spot.pov"), scene);
    const PovRenderResult r = RenderPovScene(dir.file("spot.pov"), 64, 48);
    ASSERT_TRUE(r.ok) << r.log << "\n" << scene;
    // Inside the cone the sphere is lit, outside it is dark.
    const Rgb centre = PixelOf(r.image, 32, 24);
    // Thirteen pixels from the middle the view still hits the sphere, at a point about 11 degrees
    // off the axis as seen from the light, just past the spot angle of 10. The darkness is thus
    // unlit surface, not background.
    const Rgb edge = PixelOf(r.image, 32 + 13, 24);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(edge.r, 40) << edge.r;
}
