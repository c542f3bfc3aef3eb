// What the scene objects ask of the renderer above them. Each hook is set by
// the file named beside it; an unset hook answers as a missing renderer does.
#pragma once

#include <wx/string.h>

struct ObjectsSeam_cls {
    // The photon block of the renderer's settings for an object (set in povray/clsPovRay.cpp).
    static wxString (*mspFnPhotonText)(double a, double b, double c, bool noTarget);
};
