// What the materials and the isosurface builder need of the filters, the
// slots, the volume object and the renderer, which all sit above them: hooks
// those set when their files are linked in. An unset hook behaves as a
// missing link does.
#pragma once

class FilterWithParameter_cls;
class Parameters_cls;
class PovRay_cls;
class TexPropertyCtrl_cls;
class wxString;

struct SurfacesSeam_cls {
    // The key-framed values of the filter a material's opacity follows (set
    // in filters/clsFilterWithParameter.cpp).
    static Parameters_cls* (*mspFnLinkedParams)(FilterWithParameter_cls* filter);
    // Sets value index of that filter (set in filters/clsFilterWithParameter.cpp).
    static void (*mspFnSetLinkedParam)(FilterWithParameter_cls* filter, int index, double value);
    // Reloads that filter's own panel (set in filters/clsFilterWithParameter.cpp).
    static void (*mspFnUpdateLinkedPanel)(FilterWithParameter_cls* filter);
    // The material dialog the filters' material buttons open (set in
    // filters/clsFilterWithSelect.cpp).
    static TexPropertyCtrl_cls* (*mspFnLinkedMaterialDialog)();
    // The filters' material buttons forget that dialog (set in
    // filters/clsFilterWithSelect.cpp).
    static void (*mspFnUnlinkMaterialDialog)();
    // The time of slot 0's current frame, 0 without slots (set in
    // volume/clsDF3SeqCtrl.cpp).
    static double (*mspFnSlotTime)();
    // The volume object's "PovVolumeInterpolate=" (set in objects/clsPovVolume.cpp).
    static unsigned int (*mspFnVolumeInterpolate)();
    // The renderer's working folder (set in povray/clsPovRay.cpp).
    static const wxString* (*mspFnWorkingDir)(PovRay_cls* pov);
};
