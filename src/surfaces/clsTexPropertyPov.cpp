// The material as POV-Ray text: texture body, finish, interior, object
// options, bump normals, patterns and the colour texts of its curve.
#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "animation/clsPositionAndDirection.h"
#include "base/clsFilename.h"
#include "preview/clsColoring.h"
#include "surfaces/clsSurfacesSeam.h"
#include "surfaces/clsTexProperty.h"

namespace {

// The volume object's interpolation; its default when the volume object is
// not part of the program.
unsigned int VolumeInterpolateForTex()
{
    return SurfacesSeam_cls::mspFnVolumeInterpolate != nullptr ? SurfacesSeam_cls::mspFnVolumeInterpolate() : 1u;
}

// Six decimals follow from "%f": 0.25 becomes 0.250000, and a value under half a millionth is
// written as zero.
wxString FixedText(double v)
{
    return CLocale_cls::FormatWX("%f", v);
}

wxString G3(float a, float b, float c)
{
    return PovSerialize_cls::PovOut3(wxString(), a, b, c);
}

// The image's file name as the literal of an image_map; empty when no
// literal can carry it.
wxString ImageLiteral(const wxString& path)
{
    // The escaped text counts only when EscapePovFileName returns true, so its result on a refusal
    // is dropped here and an empty name is handed back.
    wxString escaped;
    return PovSerialize_cls::EscapePovFileName(path, &escaped) ? escaped : wxString();
}

} // namespace

// An empty result means the material can be written; otherwise it is the message for the user. The
// density file matters only for mapping 0 and the image only for mapping 2, so at most one of the
// two checks can speak.
wxString TexProperty_cls::GetPovStrProblem() const
{
    wxString escaped;
    if (mCMappingType.mValue == 0 && !mstrDensityFile.empty() && !EscapePovFileName(mstrDensityFile, &escaped))
        return GetPovPathRefusal(mstrDensityFile);
    return GetPovStrImageProblem();
}

// The tests run from cheap to costly and each relies on the one before: an image is in use, it has
// a name, the name fits a literal, and only then is the file itself read.
wxString TexProperty_cls::GetPovStrImageProblem() const
{
    // A mono colour writes its plain colour: no scene names the image that
    // an earlier colour curve mapped, whatever the hidden mapping still says.
    if (mCMappingType.mValue != 2 || mCColorType.mValue == 0)
        return wxString();
    const wxString& path = mCImagePath.mStrValue;
    // The renderer stops at an image map of no name.
    if (path.empty())
        return _("A material maps its colours \"by imagefile\" but names no image file.");
    wxString escaped;
    if (!EscapePovFileName(path, &escaped))
        return GetPovPathRefusal(path);
    // The renderer stops at an image it cannot read, and says only that it
    // failed: the image is read here first as the scene will name it.
    wxString why;
    if (!CheckPovImage(path, &why))
        return wxString::Format(_("The file \"%s\" cannot be read: %s"), path, why);
    return wxString();
}

// Returns the inside of a texture block, without the enclosing "texture {": pigment, its
// placement, normal, finish. An empty pigment asks for the plain colour of mCColorArray; otherwise
// it is "MONOCOLOR" or a colour map text. The texts of GetVPovStrColors come in the order that
// pigment, colour0, colour1 and colourHalf need.
wxString TexProperty_cls::GetPovStrTex(float a, const wxString& finish, const wxString& pigment, float sx, float sy,
                                       float sz, bool ignored, bool uniformBump, int bumpLayout,
                                       const wxString& colour0, const wxString& colour1,
                                       const wxString& colourHalf) const
{
    wxString text;
    if (pigment.empty()) {
        // A transmit type no dialog offers reads as none: without a keyword
        // the colour vector alone stops the renderer.
        const unsigned transmit = mCTransmitType.mValue <= 2 ? mCTransmitType.mValue : 0;
        static const char* const keywords[3] = {"color rgb", "color rgbt", "color rgbf"};
        const wxString keyword = keywords[transmit];
        const float* c = mCColorArray.mAValue;
        wxString colour;
        // Above 1 the value a works as a brightness factor, not as opacity: a = 1.5 turns 0.4,
        // 0.2, 0.6 into 0.6, 0.3, 0.9.
        if (a > 1.0f) {
            const float v[3] = {c[0] * a, c[1] * a, c[2] * a};
            colour = PovOut3f(keyword, v, 8);
        } else if (a == 1.0f || transmit == 0) {
            // With transmit type 0 the plain "color rgb" has no place for a fourth component, so
            // an a below 1 changes nothing there.
            colour = PovOut3f(keyword, c, 8);
        } else {
            // POV-Ray counts transparency where a counts opacity, hence the reversal: a = 0.25
            // gives a fourth component of 0.75, as transmit for rgbt or as filter for rgbf.
            const float v[4] = {c[0], c[1], c[2], 1.0f - a};
            colour = PovOut4f(keyword, v, 8);
        }
        text += "\tpigment {" + colour + " }\n";
    } else {
        switch (mCMappingType.mValue) {
        default:
            // Plug-ins (3) and beyond bring their own textures, which the
            // object layers over this one: no pigment and no placement.
            break;
        case 0:
            // "MONOCOLOR" is a marker and must not reach the scene; colour0 is written in its
            // place.
            if (pigment == "MONOCOLOR") {
                text += "\tpigment {" + colour0 + "}\n";
            } else {
                text += "\tpigment {\n";
                wxString file;
                // A refused name (GetPovStrProblem) leaves the pigment to its
                // colour map rather than break the scene.
                if (!mstrDensityFile.empty() && EscapePovFileName(mstrDensityFile, &file))
                    text += "\tdensity_file df3 \"" + file + "\"\n" + "\tinterpolate " +
                            CLocale_cls::FormatWX("%u", VolumeInterpolateForTex()) + "\n" +
                            mstrDensityTranslation + "\n";
                // The colour map has to follow the density_file lines, since POV-Ray reads the
                // pattern first and then the map that colours it.
                text += pigment + "}\n";
            }
            break;
        case 1: {
            // The pattern text already carries its colour map or colour list, so only the
            // turbulence warp may follow before the pigment is closed.
            text += "\tpigment { " + GetPovStrPattern(pigment, colour0, colour1, colourHalf);
            if (mCMappingTurb.mValue != 0.0f)
                text += "\t\twarp { turbulence " + FixedText(mCMappingTurb.mValue) + "}\n";
            text += "\t}\n";
            // One number scales all three axes. POV-Ray applies transformations in the order
            // written, so the pattern is scaled first, then moved, and the rotation below turns
            // the moved pattern about the origin.
            const float s = mCMappingScale.mValue;
            text += "\tscale" + G3(s, s, s) + "\n";
            text += PovOut3f("\ttranslate", mCMappingPos.mAValue, 8) + "\n";
            // Brick (3) and hexagon (11) have no axis in their pattern text, so they are turned
            // instead: 90 degrees about z lays their y axis along x, 90 about x lays it along z.
            // Axis 1 is y and needs no turn. Gradient and the radial functions pick their axis in
            // GetPovStrPattern and must not be turned again.
            if (mCPatternType.mValue == 3 || mCPatternType.mValue == 11) {
                if (mCMappingAxis.mValue == 0)
                    text += "\trotate" + G3(0, 0, 90) + "\n";
                else if (mCMappingAxis.mValue == 2)
                    text += "\trotate" + G3(90, 0, 0) + "\n";
            }
            break;
        }
        case 2: {
            const wxString& path = mCImagePath.mStrValue;
            // The type word the image was checked by before the render.
            const wxString word = GetPovImageType(path);
            const wxString m = CLocale_cls::FormatWX("%u", mCImageMapping.mValue);
            const wxString name = ImageLiteral(path);
            text += "\tpigment {\n";
            // Colouring 0 shows the image's own colours. Any other value uses the image only as a
            // pattern whose values look up the colour map in pigment, which is why that text
            // follows the image block.
            if (mCImageColoring.mValue == 0)
                text += "\t\timage_map { " + word + " \"" + name + "\"\n" + "\t\tgamma 1\n" + "\t\tmap_type " + m +
                        "}\n" + "\t}\n";
            else
                text += "\t\timage_pattern { " + word + " \"" + name + "\"\n" + "\t\tgamma 1\n" +
                        "\t\tmap_type " + m + "}\n" + pigment + "\n" + "\t}\n";
            // POV-Ray lays a planar image (type 0) on the unit square from 0 to 1 in x and y;
            // moving it by -0.5 centres it on the origin. Map types without a case here stay where
            // POV-Ray puts them.
            switch (mCImageMapping.mValue) {
            case 0:
                text += "\ttranslate <-0.5, -0.5, 0>";
                break;
            case 1:
                text += "\trotate <90, 0, 0>\n";
                break;
            case 2:
                if (mCMappingAxis.mValue == 1)
                    text += "\trotate <0, 0, 90>\n";
                else if (mCMappingAxis.mValue == 2)
                    text += "\trotate <90, 0, 0>\n";
                text += "\ttranslate <0, 0, -0.5>";
                break;
            default:
                break;
            }
            break;
        }
        }
    }
    // Normal and finish are written for every mapping, also for plug-in materials that got no
    // pigment above.
    text += GetPovStrNormalAll(sx, sy, sz, ignored, uniformBump, bumpLayout);
    text += "\tfinish { " + finish + "}\n";
    return text;
}

// Gives only the contents of a finish block. GetPovStrTex and GetPovStrPluginsInObject put the
// braces around it, so none may be added here.
wxString TexProperty_cls::GetPovStrFinish(bool /*unused*/) const
{
    wxString text = "\tambient rgb " + FixedText(mCColorAmbient.mValue) + "*" + G3(1, 1, 1) + "\n";
    text += "\tspecular " + FixedText(mCColorSpecular.mValue) + "\n";
    text += "\troughness " + FixedText(mCColorRoughness.mValue) + "\n";
    text += "\tdiffuse " + FixedText(mCColorDiffuse.mValue) + "," + FixedText(mCColorDiffuseBack.mValue) + "\n";
    if (mCSubsurfaceFactor.mValue != 0.0f)
        text += "\tsubsurface { translucency " + PovOut3f(wxString(), mCSubsurfaceColorArray.mAValue, 8) + "*" +
                FixedText(mCSubsurfaceFactor.mValue) + "}\n";
    // Reflection needs a type other than 0 and at least one limit that is not zero. Type 2 with
    // limits 0 and 0.5 gives "reflection {0.000000,0.500000", then "metallic" and the closing
    // brace.
    if (mCReflectionType.mValue != 0 && (mCReflectionMin.mValue != 0.0f || mCReflectionMax.mValue != 0.0f))
        text += "\treflection {" + FixedText(mCReflectionMin.mValue) + "," + FixedText(mCReflectionMax.mValue) +
                (mCReflectionType.mValue == 2 ? "\tmetallic" : "") + " }\n";
    return text;
}

// The contents of an interior block, without the block itself. The result is empty when the index
// of refraction is 1 and the fade distance is 0.
wxString TexProperty_cls::GetPovStrInterior() const
{
    wxString text;
    if (mCIOR.mValue != 1.0f) {
        text += "ior " + FixedText(mCIOR.mValue);
        // Dispersion spreads the refraction by colour, so it is written only along with an ior; a
        // value of 1 means no spread and is left out.
        if (mCDispersion.mValue != 1.0f)
            text += " dispersion " + FixedText(mCDispersion.mValue);
    }
    // A fade distance of 0 stands for no fading, and then the fade colour is left out too. The
    // leading space keeps "fade_power" apart from an ior text before it.
    if (mCFadeDistance.mValue != 0.0f)
        text += " fade_power " + CLocale_cls::FormatWX("%d", 1) + " fade_distance " + FixedText(mCFadeDistance.mValue) +
                "\n" + PovOut3f("\t\t\tfade_color", mCFadeColorArray.mAValue, 8);
    return text;
}

// POV-Ray's defaults have all four effects on, so only a switched-off one yields a keyword. Each
// ends in a space so that they can be joined freely; with everything on the text is empty.
wxString TexProperty_cls::GetPovStrObjectOption() const
{
    wxString text;
    if (!mCImageOn.mValue)
        text += "no_image ";
    if (!mCShadowOn.mValue)
        text += "no_shadow ";
    if (!mCRadiosityOn.mValue)
        text += "no_radiosity ";
    if (!mCReflectionOn.mValue)
        text += "no_reflection ";
    return text;
}

// Pattern 0 means that a layer is off. No layer gives no text, one layer a plain normal block, and
// two layers an averaged normal_map.
wxString TexProperty_cls::GetPovStrNormalAll(float sx, float sy, float sz, bool /*ignored*/, bool uniform,
                                             int layout) const
{
    const unsigned p0 = mCNormalPattern.mValue, p1 = mCNormalPattern1.mValue;
    if (p0 == 0 && p1 == 0)
        return wxString();
    float s0[3] = {1.0f, 1.0f, 1.0f}, s1[3] = {1.0f, 1.0f, 1.0f};
    CalcScale(s0, mCNormalScale.mValue, uniform, layout);
    CalcScale(s1, mCNormalScale1.mValue, uniform, layout);
    const float f[3] = {sx, sy, sz};
    // The caller's factors come on top of each layer's own scale: sx = 2 doubles the x scale of
    // both layers.
    for (int a = 0; a < 3; ++a) {
        s0[a] *= f[a];
        s1[a] *= f[a];
    }
    if (p1 == 0)
        return "\tnormal {" + GetPovStrNormal(0, s0) + " }\n";
    if (p0 == 0)
        return "\tnormal {" + GetPovStrNormal(1, s1) + " }\n";
    // The weights are equal, so both layers count for half each. Their strength is set by the
    // degree inside each entry, not by the weight.
    return "\tnormal {\n\t\taverage\n\t\t\tnormal_map {\n\t\t\t [ 1.00 " + GetPovStrNormal(0, s0) + " ]\n" +
           "\t\t\t [ 1.00 " + GetPovStrNormal(1, s1) + " ]\n\t\t}\n\t}\n";
}

// Row 0 reads the first layer's values, any other row the second's. The text has no braces because
// it serves both as a whole normal and as an entry of the normal_map.
wxString TexProperty_cls::GetPovStrNormal(int row, const float* scale) const
{
    // The stored pattern number is the index, so changing the order would give existing materials
    // another bump. Entry 0 is empty, and GetPovStrNormalAll does not ask for a layer whose
    // pattern is 0.
    static const char* const words[12] = {"",        "agate",   "bozo",    "bumps",
                                          "brick",   "cells",   "checker", "crackle",
                                          "dents",   "facets",  "marble",
                                          "function { f_ridged_mf(x, y, z, 0.07, 2.2,  7, 0.6, 0.9, 1) }"};
    const unsigned pattern = row == 0 ? mCNormalPattern.mValue : mCNormalPattern1.mValue;
    const float degree = row == 0 ? mCNormalDegree.mValue : mCNormalDegree1.mValue;
    const float turbulence = row == 0 ? mCNormalTurbulence.mValue : mCNormalTurbulence1.mValue;
    // A project may hold any number; bumps is the plainest pattern.
    const wxString word = pattern < 12 ? words[pattern] : words[3];
    return word + " " + FixedText(degree) + " scale" + PovOut3f(wxString(), scale, 8) + " turbulence " + FixedText(turbulence);
}

// Brick and checker take two colours and hexagon three, as lists; the other patterns take the
// colour map. The numbers are the stored pattern types, and GetPovStrTex tests 3 and 11 as well,
// so they must stay in step.
wxString TexProperty_cls::GetPovStrPattern(const wxString& map, const wxString& colour0, const wxString& colour1,
                                           const wxString& colourHalf) const
{
    // Keeps the index inside the three-entry tables below: a stored axis of 7 is read as 2, the z
    // axis.
    const unsigned axis = mCMappingAxis.mValue < 3 ? mCMappingAxis.mValue : 2;
    switch (mCPatternType.mValue) {
    case 0:
        return "agate " + map;
    case 1:
        return "aoi " + map;
    case 2:
        return "bozo " + map;
    case 3:
        return "brick " + colour0 + "," + colour1 + "\n";
    case 4:
        return "cells " + map + "\n";
    case 5:
        return "checker " + colour0 + "," + colour1 + "\n";
    case 6:
        return "crackle " + map;
    case 7: {
        // Distance from the chosen axis, which colours the object in cylinders around it. For axis
        // 0, a point with y = 3 and z = 4 gives 5, whatever its x.
        static const char* const radial[3] = {"function { pow(y*y + z*z, 0.5) }", "function { pow(z*z + x*x, 0.5) }",
                                              "function { pow(x*x + y*y, 0.5) }"};
        return wxString(radial[axis]) + "\n" + map + "\n";
    }
    case 8:
        return "dents " + map;
    case 9:
        return "gradient " + mAstrAxis[axis] + " " + map;
    case 10:
        return "granite " + map;
    case 11:
        return "hexagon " + colour0 + "," + colour1 + "," + colourHalf + "\n";
    case 12:
        // Distance from the origin in all three directions, so the colours form spherical shells.
        return "function { pow(x*x + y*y + z*z, 0.5) }\n" + map + "\n";
    default:
        return wxString();
    }
}

// Returns four texts: the colour map, then the colours at the curve's start, end and middle.
// GetVPovStrColors passes them on unchanged.
std::vector<wxString> TexProperty_cls::GetVPovStrColorMap(int slot, float a) const
{
    // The colouring's map numbers for materials start 9 above the colour type index: index 2 asks
    // for map 11.
    const int map = ColorTypeIndex() + 9;
    std::vector<wxString> v(4);
    v[0] = GCColoring.GetPovStrColorMap(slot, map, false, 0.0f, nullptr, false, static_cast<unsigned>(a),
                                        static_cast<float>(mCTransmitType.mValue), IsHalfMapping() ? 1 : 0, false,
                                        true, true);
    // The middle comes last, so that v[1] and v[2] are the pair for brick and checker and v[3] is
    // the extra colour for hexagon.
    const float x[3] = {0.0f, 1.0f, 0.5f};
    for (int i = 0; i < 3; ++i)
        v[i + 1] = GCColoring.GetPovStrClr(slot, map, x[i], a, static_cast<int>(mCTransmitType.mValue));
    return v;
}

// The result has four entries for every mapping, so a caller may index it without a check. Mapping
// 0 fills only the map, and an unknown mapping leaves all four empty.
std::vector<wxString> TexProperty_cls::GetVPovStrColors(int slot, float a) const
{
    switch (mCMappingType.mValue) {
    case 0: {
        std::vector<wxString> v(4);
        const int map = ColorTypeIndex() + 9;
        v[0] = GCColoring.GetPovStrColorMap(slot, map, false, 0.0f, nullptr, false, static_cast<unsigned>(a),
                                            static_cast<float>(mCTransmitType.mValue), 0, true, true, true);
        return v;
    }
    case 1:
    case 2:
    case 3:
        return GetVPovStrColorMap(slot, a);
    default:
        return std::vector<wxString>(4);
    }
}

// Only plug-in type 0, the grass texture, has parameters; other types give empty text. This text
// must stand in the scene before that of GetPovStrPluginsInObject, which uses the gt_ textures set
// up here.
wxString TexProperty_cls::GetPovStrPluginsParameters(const PositionAndDirection_cls& camera,
                                                     const wxString& groundColour, const wxString& flowerColour,
                                                     const wxString& grassColour) const
{
    if (mCPluginType.mValue != 0)
        return wxString();
    const double* p = camera.mCPos.mPos;
    // POV-Ray's y is the scene's z; its z the scene's -y.
    const float eye[3] = {static_cast<float>(p[0]), static_cast<float>(p[2]), static_cast<float>(-p[1])};
    const float s = mCMappingScale.mValue;
    wxString text = "#include \"grasstex/grasstex.inc\"\n";
    text += "#declare camera_location=" + PovOut3f(wxString(), eye, 8) + ";\n";
    // Height and scale grow together with the mapping scale, so the blades keep their proportions:
    // a scale of 2 gives 0.15 and 0.06.
    text += "#declare gt_height =" + CLocale_cls::FormatWX("%g", 0.075 * s) + ";\n";
    text += "#declare gt_scale =" + CLocale_cls::FormatWX("%g", 0.03 * s) + ";\n";
    text += "#declare gt_color =" + grassColour + ";\n";
    text += "#declare gt_flowercolor =" + flowerColour + ";\n";
    text += "#declare gt_groundcolors = color_map {\n\t[1.0 " + groundColour + "]\n}\n";
    text += "#declare gt_offset = 0.05;\n";
    text += "#declare gt_samples = 25;\n";
    text += "#declare gt_turb = " + FixedText(mCMappingTurb.mValue) + ";\n";
    // The noise is squeezed so that the height never falls to zero: a bozo value of 0 gives 0.3,
    // 0.5 gives 0.65 and 1 gives 1.
    text += "#declare gt_heightmap=function {0.3 + 0.7 * f_bozo(x*5,y*5,z*5)}\n";
    return text;
}

// POV-Ray lays each further texture over the one before, so the order is fixed: ground, then
// grass, then flowers if the optional switch is on. All of them share the same finish.
wxString TexProperty_cls::GetPovStrPluginsInObject(const wxString& finish) const
{
    if (mCPluginType.mValue != 0)
        return wxString();
    wxString text = "\ttexture { gt_ground() rotate x*90 normal {bumps 0.5 scale 0.01}\n\t\tfinish {" + finish +
                    "} }\n";
    text += "\ttexture { gt_grass () rotate x*90 normal {bumps 0.5 scale 2 warp {turbulence 2} scale 1}\n"
            "\t\tfinish {" +
            finish + "} }\n";
    if (mCMappingOptional.mValue)
        text += "\ttexture { gt_flowers () rotate x*90 scale 0.3\n\t\tfinish {" + finish + "} }\n";
    return text;
}
