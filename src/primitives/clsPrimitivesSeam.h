// What the primitives ask of the objects, the renderer and the views above
// them. Each hook is set by the file named beside it; an unset hook answers
// as a missing link does.
#pragma once

#include <wx/string.h>

class FilterCtrl_cls;
class ShaderCtrl_cls;

struct PrimitivesSeam_cls {
    // The views' shader, when the views have made one (set in views/clsMainGLCanvas.cpp).
    static ShaderCtrl_cls* (*mspFnViewShader)();
    // The interiors of the chain's fogs that target the named object (set in objects/clsPovFog.cpp).
    static wxString (*mspFnFogInteriors)(FilterCtrl_cls* chain, const wxString& name);
    // The photons line of one object (opacity a, least reflection b and c),
    // empty without photons (set in povray/clsPovRay.cpp).
    static wxString (*mspFnPhotonText)(double a, double b, double c, bool noTarget);
};
