// Scenes assembled from the shared POV-Ray text functions are parsed and
// rendered by the real renderer.
#include <string>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "base/clsPovSerialize.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"

using P = PovSerialize_cls;

namespace {
// Gives the bytes written to the scene file; they must be UTF-8, since the header declares that
// charset.
std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str());
}

// Builds the part shared by the scenes: the eye at z = -6 looking at the origin, one white light
// from the upper left and the given background. FilterAlpha is declared before any object, because
// filtered textures refer to it and the renderer has to know a name before it is used. The callers
// pass four floats as background.
wxString SceneHeader(const float* background)
{
    const double camera[3] = {0, 0, -6};
    const double lookAt[3] = {0, 0, 0};
    const double light[3] = {-5, 5, -10};
    return "#version 3.7;\n"
           "global_settings { assumed_gamma 1.0 charset utf8 }\n"
           "#declare FilterAlpha = 1;\n"
           "camera { " + P::PovOut3d("location ", camera, 3) + P::PovOut3d(" look_at ", lookAt, 3) +
           " }\n"
           "light_source { " + P::PovOut3dS("", light, 3) + " rgb 1 }\n"
           "background { " + P::PovOut4fRGBTfromRGBA(background, 3, true, false) + " }\n";
}

// The channel must be bright and more than twice each of the others, which allows for shading:
// (130, 60, 60) passes, (130, 70, 0) does not.
bool Reddish(const Rgb& c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool Greenish(const Rgb& c) { return c.g > 120 && c.g > 2 * c.r && c.g > 2 * c.b; }
// Stricter than the two above, since the background is a flat colour without shading or
// highlights.
bool Bluish(const Rgb& c) { return c.b > 200 && c.r < 30 && c.g < 30; }
} // namespace

TEST(PovTextRender, TexturedSpheresOnABackground)
{
    TempDir dir;
    const float blue[4] = {0, 0, 1, 1};
    // Ambient, diffuse, specular rows.
    const float red[3][4] = {{0.3f, 0, 0, 1}, {0.6f, 0, 0, 1}, {0.5f, 0.1f, 0.1f, 1}};
    const float green[3][4] = {{0, 0.3f, 0, 1}, {0, 0.6f, 0, 1}, {0.1f, 0.5f, 0.1f, 1}};
    const double left[3] = {-1.6, 0, 0};
    const double right[3] = {1.6, 0, 0};
    const double turn[4] = {30, 0, 45, 0};

    wxString scene = SceneHeader(blue);
    scene += "sphere { <0,0,0>, " + P::PovOutf(1.2f, 2) + "\n";
    // Appends the texture to the scene in place, unlike the P::PovOut functions around it, which
    // return their text. It must therefore stand between the sphere's opening and its closing
    // brace.
    P::GetStrPovTextureColor(scene, P::GetTab(1), false, red, 0.05f, "", "", false, false);
    // The rotation goes before the translation, because the renderer applies them in order and
    // turns about the origin. The other way round, 45 degrees about z would swing the sphere from
    // (-1.6, 0) to about (-1.13, -1.13), away from the pixels tested.
    scene += P::PovOutRotation(P::GetTab(1), turn);
    scene += P::PovOut3dS("\ttranslate ", left, 3) + "\n}\n";
    scene += "sphere { <0,0,0>, " + P::PovOutf(1.2f, 2) + "\n";
    // The extra finish and normal texts have zero strength: they check that such additions parse
    // in their places, without changing the colour that is tested.
    P::GetStrPovTextureColor(scene, P::GetTab(1), true, green, 0.05f, " phong 0",
                             "normal { bumps 0 }\n", false, false);
    scene += P::PovOut3dS("\ttranslate ", right, 3) + "\n}\n";
    // A filtered texture needs the scene's FilterAlpha (1: opaque).
    scene += "sphere { <0,1.8,0>, 0.4\n";
    P::GetStrPovTextureColor(scene, "\t", false, red, 0.05f, "", "", true, false);
    scene += "}\n";

    WriteFileBytes(dir.file("spheres.pov"), Utf8(scene));
    PovRenderResult r = RenderPovScene(dir.file("spheres.pov"), 64, 48);
    ASSERT_TRUE(r.ok) << r.log << "\n" << scene;
    // At distance 6 the default camera shows x from -4 to 4, so column 16 is near x = -1.9 and
    // column 48 near 2.1, both well inside the spheres of radius 1.2 around -1.6 and 1.6. Row 10
    // is near y = 1.7, on the small sphere, and the corner shows only background.
    Rgb l = PixelOf(r.image, 16, 24);
    Rgb rt = PixelOf(r.image, 48, 24);
    Rgb top = PixelOf(r.image, 32, 10);
    Rgb corner = PixelOf(r.image, 1, 46);
    EXPECT_TRUE(Reddish(top)) << top.r << " " << top.g << " " << top.b;
    EXPECT_TRUE(Reddish(l)) << l.r << " " << l.g << " " << l.b;
    EXPECT_TRUE(Greenish(rt)) << rt.r << " " << rt.g << " " << rt.b;
    EXPECT_TRUE(Bluish(corner)) << corner.r << " " << corner.g << " " << corner.b;
}

TEST(PovTextRender, ImageMapFromAQuotedFileNameAndARotation)
{
    TempDir dir;
    // Upper half red, lower half green.
    wxImage map(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            map.SetRGB(x, y, y < 4 ? 255 : 0, y < 4 ? 0 : 255, 0);
    // Quotes and blanks in the name check the escaping: written raw, the first quote would end the
    // string in the scene too early.
    const std::string fileName = "map \"q\" 1.png";
    ASSERT_TRUE(map.SaveFile(wxString::FromUTF8(dir.file(fileName)), wxBITMAP_TYPE_PNG));

    const float black[4] = {0, 0, 0, 1};
    const double left[3] = {-1.6, 0, 0};
    const double right[3] = {1.6, 0, 0};
    const double upsideDown[4] = {180, 0, 0, 0};
    wxString pigment;
    // Takes the bare name without a folder; the map is saved beside map.pov, where the renderer
    // has to find it.
    ASSERT_TRUE(P::GetStrPovPigmentImageMap(pigment, wxString::FromUTF8(fileName), 1.0f, 1.0f));

    wxString scene = SceneHeader(black);
    // The surface only emits, so the pixels show the colours of the map without shading by the
    // light.
    const wxString finish = " finish { emission 1 diffuse 0 }\n";
    // The translation follows the pigment, so the pattern moves along with the sphere.
    scene += "sphere { 0, 1.2 pigment { " + pigment + " }" + finish +
             P::PovOut3d("\ttranslate ", left, 2) + "\n}\n";
    // Half a turn about x swaps top and bottom; only this rotation and the side distinguish the
    // two spheres.
    scene += "sphere { 0, 1.2 pigment { " + pigment + " }" + finish +
             P::PovOutRotation("\t", upsideDown) + P::PovOut3d("\ttranslate ", right, 2) +
             "\n}\n";

    WriteFileBytes(dir.file("map.pov"), Utf8(scene));
    PovRenderResult r = RenderPovScene(dir.file("map.pov"), 64, 48);
    ASSERT_TRUE(r.ok) << r.log << "\n" << scene;
    // Rows 17 and 31 lie seven rows above and below the middle, one in each half of the sphere.
    Rgb leftTop = PixelOf(r.image, 16, 17);
    Rgb leftBottom = PixelOf(r.image, 16, 31);
    Rgb rightTop = PixelOf(r.image, 48, 17);
    Rgb rightBottom = PixelOf(r.image, 48, 31);
    // The two halves differ, and the turned sphere shows them the other way.
    bool leftRedTop = Reddish(leftTop) && Greenish(leftBottom);
    bool leftGreenTop = Greenish(leftTop) && Reddish(leftBottom);
    // Either orientation is accepted, but the halves must differ; a map that was not applied or
    // shows one colour stops the test here.
    ASSERT_TRUE(leftRedTop || leftGreenTop)
        << leftTop.r << "," << leftTop.g << " / " << leftBottom.r << "," << leftBottom.g;
    // The turned sphere is judged against what the left one shows, so the check does not depend on
    // which way up the map is laid.
    if (leftRedTop) {
        EXPECT_TRUE(Greenish(rightTop) && Reddish(rightBottom));
    } else {
        EXPECT_TRUE(Reddish(rightTop) && Greenish(rightBottom));
    }
}
