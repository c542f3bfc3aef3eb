// Path colours of an animated parameter drawn in the 3D views.
#pragma once

#include <wx/string.h>

class ParamGL_cls {
public:
    // The default colours.
    ParamGL_cls();

    // One RGBA colour: 0 active and inside the highlighted time range,
    // 1 active outside it, 2 inactive inside, 3 inactive outside.
    float* GetPColor(bool active, bool inRange);
    const float* GetPColor(bool active, bool inRange) const;
    // Sets colour i (0 to 3); other indices are ignored.
    void SetColor(int i, float r, float g, float b, float a);
    // Applies the colour set of a parameter name ("Light", "CamPos",
    // "AncPos", "HSpot"); every other name gets the default colours.
    void SetColorByName(const wxString& name);

    float mColor[4][4];
};
