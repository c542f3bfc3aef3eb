// What the scene objects ask of the renderer above them. Each hook is set by
// the file named beside it; an unset hook answers as a missing renderer does.
#pragma once

#include <wx/string.h>

class PovRay_cls;

struct ObjectsSeam_cls {
    // The photon block of the renderer's settings for an object (set in povray/clsPovRay.cpp).
    static wxString (*mspFnPhotonText)(double a, double b, double c, bool noTarget);
    // The folder prefix of the files a scene names: the working directory
    // absolutely with force or with "PovFileAbsolute=" on, else "./" (set in
    // povray/clsPovRay.cpp).
    static wxString (*mspFnWorkingDirWithSep)(const PovRay_cls* pov, bool force);
};
