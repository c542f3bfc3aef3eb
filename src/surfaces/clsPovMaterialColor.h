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
};
