// POV-Ray pigment, finish and texture text from a material colour set: rows
// of RGBA colours, 0 ambient, 1 diffuse, 2 specular (alpha is the opacity).
// Stateless; the colour arrays are only read.
#pragma once

#include <wx/string.h>

class PovMaterialColor_cls {
public:
    // Appends "pigment { " + colour + "}" (the colour with 4 decimals and its
    // "rgb "/"rgbt " keyword; with filter the transmit is 1-a*FilterAlpha).
    static void GetStrPovMaterialColor(wxString& out, const float* rgba, bool filter);
    // The finish of the specular layer: emission 2*ambient/(specular+0.002).
    static wxString GetStrPovTextureFinishAmbSp(float roughness, const float* ambient,
                                                const float* specular, wxString finishExtra,
                                                wxString afterFinish, bool unused);
    // Texture body averaging a diffuse layer and a specular layer.
    static wxString GetStrPovTextureGLColor(wxString tab, const float colours[][4], float roughness,
                                            wxString finishExtra, wxString afterFinish,
                                            bool filter, bool unused);
    // Single-layer texture body: one pigment line and one finish line.
    static wxString GetStrPovTextureFastColor(wxString tab, const float colours[][4],
                                              float roughness, wxString finishExtra, bool filter,
                                              bool noDiffuse);

    // Appends tab + "texture { pigment { rgbft <r,g,b,a,1-a>}}\n" (3
    // decimals): a layer that lets the colour through by its alpha.
    static void GetStrPovTextureColorFilter(wxString& out, wxString tab, const float* rgba);
    // Appends indent + "finish { emission <e> diffuse d specular s metallic
    // roughness r" + finishExtra + "}", every number with 3 decimals.
    static void GetStrPovFinishIndividual(wxString& out, wxString indent, const float* emission,
                                          float diffuse, float specular, float roughness,
                                          wxString finishExtra);
    // A texture block of four lines (five with extra): the pigment given
    // by its text, the finish line and the extra line.
    static wxString GetStrPovTextureBase(wxString tab, wxString pigment, wxString finish, wxString extra);
    // Appends indent + "finish { " + one of three fixed finishes (type 0
    // emission value, 1 diffuse value, 2 specular value with roughness; any
    // other type an empty finish) + "}" + afterFinish.
    static void GetStrPovTextureFinish(wxString& out, wxString indent, int type, float roughness,
                                       wxString finishExtra, wxString afterFinish, int value);
};
