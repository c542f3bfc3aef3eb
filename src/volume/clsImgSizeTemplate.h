// The standard image sizes offered wherever an output size is chosen (the
// image-sequence output and the POV-Ray output format): "Custom" and 13
// presets.
#pragma once

#include <wx/string.h>

class ImgSizeTemplate_cls {
public:
    static constexpr int kPresetNum = 14;

    ImgSizeTemplate_cls();

    wxString GetStrGeom(int i) const;
    // For a preset (i above 0) writes its size and returns 0; "Custom" and
    // an index outside the table leave the size and return 1.
    int SetGeometry(int i, int* w, int* h) const;
    // The preset of exactly this size, 0 ("Custom") when none.
    void SetIndexFromGeometry(int w, int h);
    static int IndexFromGeometry(int w, int h);

    // The owner's form item of the preset choice.
    int mGeomItemIndex = -1;
    int mGeomIndex = 0;
    wxString mAStrGeom[kPresetNum];

    static const int msSize[kPresetNum][2];
};
