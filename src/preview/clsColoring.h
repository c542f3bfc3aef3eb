// The colour maps: a data value x in [0, 1] (a voxel value / 255, or a
// density level) turned into a colour.
//
// Map numbers, the same in every map selector of the program:
//   -1  no colour map (only GetAlphaFactor takes it: factor 1)
//    0  white; in POV-Ray colour maps the caller's own colour
//    1..9  the built-in three-key maps (red / green / blue to white)
//   10 and above  the user's custom colour curve number map - 10
//
// There is one instance, GCColoring. The texture builder fills its colour
// table from it, the layered slice drawing takes one colour and alpha factor
// per layer, and the filters, materials, objects and the POV-Ray writer ask
// it for colours and for colour-map text ("color_map {", the "#macro CLRMAP"
// macros and their "// clrindex=" lines are written here and nowhere else).
#pragma once

#include <vector>

#include <wx/string.h>

class CustomColor_cls;

class Coloring_cls {
public:
    // Number of built-in maps (0 to 9); map numbers from here on are curves.
    static constexpr int kBuiltInNum = 10;

    Coloring_cls();
    // Frees the built-in keys only: the custom-curve controller owns a wx
    // dialog, so the application controller deletes it while wx still runs
    // and clears the link.
    ~Coloring_cls() = default;
    Coloring_cls(const Coloring_cls&) = delete;
    Coloring_cls& operator=(const Coloring_cls&) = delete;

    // Colour of the map at x; clamp applies to the custom maps only. A map
    // below 0 is map 0.
    void GetColor(float* rgb, float x, int map, bool clamp) const;
    // Colour of drawing layer key of the map.
    void CopyRGB(float* rgb, int key, int map) const;
    // Alpha factor of drawing layer key of the map.
    float GetAlphaFactor(int key, int map) const;
    // Number of drawing layers of the map.
    int GetPVVSize(int map) const;

    // One colour-map entry line: "\t[" position prefix vector "]\n".
    wxString GetClrMapItem(int map, int slot, float x, bool complementMix, float mixFactor, bool multiplyByLevel,
                           float transmit, const wxString& prefix, bool shift, bool useLevelMapping, bool darken,
                           const float* callerColour) const;
    // A whole "color_map { ... }" block.
    wxString GetPovStrColorMap(int slot, int map, bool complementMix, float mixFactor, const float* callerColour,
                               bool multiplyByLevel, unsigned darken, float transmit, int transmitType, bool shift,
                               bool useLevelMapping, bool allowShort) const;
    // The "#macro CLRMAP<slot><map>[SHADE][CLR]()" that yields the colour
    // map, with its "// clrindex=" line.
    wxString GetPovStrColorMapMacro(int slot, int map, bool complementMix, float mixFactor, const float* callerColour,
                                    bool multiplyByLevel, unsigned darken) const;
    // The name the volume object calls the macro by (without "()").
    static wxString GetColorMapMacroName(int slot, int map, bool complementMix, bool multiplyByLevel);
    // "color " + prefix + the colour of the map at x.
    wxString GetPovStrClr(int unused, int map, float x, float transmit, int transmitType) const;

    // The custom-curve controller; null until the application controller
    // links it. Maps 10 and above read the curves live through it.
    void SetCustomColorLink(CustomColor_cls* link) { mpCCustomColor = link; }
    CustomColor_cls* GetCustomColorLink() const { return mpCCustomColor; }

    // Appends four floats to v.
    static void PushBack4(std::vector<float>& v, float a, float b, float c, float d);

private:
    // The colour prefix of a transmit type; may force transmit to 0.
    static wxString TransmitPrefix(float& transmit, int transmitType);
    // Built-in map index for a map number below 10 (negative: map 0).
    static int BuiltIn(int map) { return map < 0 ? 0 : map; }
    // Channel of custom curve `curve` at x; 0.5 without a linked controller.
    double CustomChannel(double x, unsigned channel, bool clamp, int curve) const;

    CustomColor_cls* mpCCustomColor = nullptr;

    // Per built-in map its keys, 4 floats each: red, green, blue, alpha factor.
    std::vector<std::vector<float>> mVVKeys;
};

extern Coloring_cls GCColoring;
