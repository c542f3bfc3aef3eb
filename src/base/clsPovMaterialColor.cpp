/*
 * Builds POV-Ray material text from float colours, without keeping any state. Some functions
 * return a fragment, others append to the caller's string, so the order of calls is the order in
 * the scene text. Where a colour table is passed, row 0 feeds the emission, row 1 the diffuse part
 * and row 2 the highlight. Emission is divided by the pigment colour beforehand, because POV-Ray
 * multiplies it by the pigment again.
 */
#include "base/clsPovMaterialColor.h"

#include <cmath>

#include "base/clsCLocale.h"
#include "base/clsMyVector.h"
#include "base/clsPovSerialize.h"

namespace {
wxString F(double v)
{
    return CLocale_cls::FormatWX("%f", v);
}
} // namespace

void PovMaterialColor_cls::GetStrPovMaterialColor(wxString& out, const float* rgba, bool filter)
{
    out += "pigment { " + PovSerialize_cls::PovOut4fRGBTfromRGBA(rgba, 4, true, filter) + "}";
}

wxString PovMaterialColor_cls::GetStrPovTextureFinishAmbSp(float roughness, const float* ambient,
                                                           const float* specular,
                                                           wxString finishExtra,
                                                           wxString afterFinish, bool)
{
    float e[3];
    // The pigment paired with this finish is the specular colour, so dividing by it leaves roughly
    // the ambient colour after rendering. The factor 2 makes up for the averaging of two entries
    // in GetStrPovTextureGLColor, and 0.002 keeps a black channel from dividing by zero. Ambient
    // 0.2 with specular 0.998 gives 0.4.
    for (int i = 0; i < 3; ++i)
        e[i] = static_cast<float>(2.0 * ambient[i] / (specular[i] + 0.002));
    return "finish { emission " + PovSerialize_cls::PovOut3f("rgb ", e, 4) + " diffuse 0" +
           " specular 2 metallic roughness " + F(roughness) + " " + finishExtra + "}" +
           afterFinish;
}

// Returns only the body of a texture: two averaged entries, one for diffuse light and one for
// emission and highlight. The enclosing texture braces must come from the caller, and colours
// needs at least three rows.
wxString PovMaterialColor_cls::GetStrPovTextureGLColor(wxString tab, const float colours[][4],
                                                       float roughness, wxString finishExtra,
                                                       wxString afterFinish, bool filter,
                                                       bool unused)
{
    float ambient[4] = {colours[0][0], colours[0][1], colours[0][2], colours[0][3]};
    float specular[4] = {colours[2][0], colours[2][1], colours[2][2], colours[2][3]};
    wxString t = tab + "\t";
    wxString s = t + "average" + "\n";
    s += t + "texture_map {" + "\n";
    s += t + "\t[";
    GetStrPovMaterialColor(s, colours[1], filter);
    // Averaging two equally weighted entries halves each, so diffuse 2 comes out as 1. No space is
    // written before finishExtra here, so a non-empty one should begin with its own.
    s += " finish { emission 0 diffuse " + CLocale_cls::FormatWX("%d", 2) + " specular 0" +
         finishExtra + "}" + afterFinish + "]" + "\n";
    s += t + "\t[";
    GetStrPovMaterialColor(s, specular, filter);
    s += " " +
         GetStrPovTextureFinishAmbSp(roughness, ambient, specular, finishExtra, afterFinish,
                                     unused) +
         "]" + "\n";
    s += t + "}" + "\n";
    return s;
}

wxString PovMaterialColor_cls::GetStrPovTextureFastColor(wxString tab, const float colours[][4],
                                                         float roughness, wxString finishExtra,
                                                         bool filter, bool noDiffuse)
{
    const float* a = colours[0];
    const float* d = colours[1];
    const float* sp = colours[2];

    double diffuseLength = MyVector::GetNorm(d);
    // A metallic highlight takes the pigment's colour, so its strength is given relative to the
    // diffuse length: specular {0.5,0.5,0.5} over diffuse {1,1,1} gives 0.5. A black diffuse
    // colour gives 0 instead of a division by zero.
    float q = diffuseLength == 0.0
                  ? 0.0f
                  : static_cast<float>(MyVector::GetNorm(sp) / diffuseLength);

    wxString colour;
    // With filter the transparency stays an expression, which the scene can evaluate only if it
    // declares FilterAlpha: alpha 0.25 is written as 1-0.250000*FilterAlpha. Otherwise only an
    // alpha of exactly 1 gets the plain rgb form.
    if (filter)
        colour = "rgbt <" + F(d[0]) + "," + F(d[1]) + "," + F(d[2]) + ",1-" + F(d[3]) +
                 "*FilterAlpha>";
    else if (d[3] != 1.0f)
        colour = PovSerialize_cls::PovOut4fRGBTfromRGBA(d, 4, true, false);
    else
        colour = PovSerialize_cls::PovOut3f("rgb ", d, 4);

    float diffuse = noDiffuse ? 0.0f : 1.0f;
    float emission[3];
    // Ambient 0.1 over diffuse 0.5 gives 0.2, which the pigment scales back to 0.1. A zero diffuse
    // channel keeps the ambient value to avoid the division.
    for (int i = 0; i < 3; ++i)
        emission[i] = d[i] != 0.0f ? a[i] / d[i] : a[i];

    wxString s = tab + "\tpigment {" + colour + "}\n";
    // The highlight carries the same FilterAlpha factor, so it fades together with the pigment.
    s += tab + "\tfinish {" + " emission " + PovSerialize_cls::PovOut3f("", emission, 4) +
         " diffuse " + F(diffuse) + " specular " + F(q) + (filter ? "*FilterAlpha " : "") +
         " metallic roughness " + F(roughness) + finishExtra + "}\n";
    return s;
}

void PovMaterialColor_cls::GetStrPovTextureColorFilter(wxString& out, wxString tab, const float* rgba)
{
    // The fourth and fifth values share out the alpha and add up to 1: alpha 0.25 gives 0.25 and
    // 0.75.
    const float v[5] = {rgba[0], rgba[1], rgba[2], rgba[3], 1.0f - rgba[3]};
    out += tab + "texture { pigment { " + PovSerialize_cls::PovOut5rgbft(v, 3) + "}}" + "\n";
}

void PovMaterialColor_cls::GetStrPovFinishIndividual(wxString& out, wxString indent, const float* emission,
                                                     float diffuse, float specular, float roughness,
                                                     wxString finishExtra)
{
    // Three decimals are kept here, against six in F, so a roughness below 0.0005 is written as
    // 0.000.
    out += indent + "finish { emission " + PovSerialize_cls::PovOut3f("", emission, 3) + " diffuse " +
           CLocale_cls::FormatWX("%.3f", diffuse) + " specular " + CLocale_cls::FormatWX("%.3f", specular) +
           " metallic roughness " + CLocale_cls::FormatWX("%.3f", roughness) + finishExtra + "}";
}

wxString PovMaterialColor_cls::GetStrPovTextureBase(wxString tab, wxString pigment, wxString finish,
                                                    wxString extra)
{
    // The pigment argument is only what stands between the braces, while finish must be a complete
    // block with its own keyword and braces.
    wxString s = tab + "texture {" + "\n" + tab + "\tpigment {" + pigment + "}\n" + tab + finish + "\n";
    if (!extra.empty())
        s += tab + extra + "\n";
    s += tab + "}\n";
    return s;
}

void PovMaterialColor_cls::GetStrPovTextureFinish(wxString& out, wxString indent, int type, float roughness,
                                                  wxString finishExtra, wxString afterFinish, int value)
{
    out += indent + "finish { ";
    // The type picks which one of emission, diffuse and specular receives value; the other two are
    // written as 0. Type 2 with value 1 and roughness 0.05 gives "specular 1 metallic roughness
    // 0.050000". Any other type leaves the block empty and drops finishExtra, yet afterFinish
    // still follows.
    switch (type) {
    case 0:
        out += "emission " + CLocale_cls::FormatWX("%d", value) + " diffuse 0 specular 0" + finishExtra;
        break;
    case 1:
        out += "emission 0 diffuse " + CLocale_cls::FormatWX("%d", value) + " specular 0" + finishExtra;
        break;
    case 2:
        out += "emission 0 diffuse 0 specular " + CLocale_cls::FormatWX("%d", value) + " metallic roughness " +
               F(roughness) + finishExtra;
        break;
    default:
        break;
    }
    out += "}" + afterFinish;
}
