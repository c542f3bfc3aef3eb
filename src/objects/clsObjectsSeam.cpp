/*
 * Defines the two renderer hooks, both null until something assigns them.
 */
#include "objects/clsObjectsSeam.h"

wxString (*ObjectsSeam_cls::mspFnPhotonText)(double, double, double, bool) = nullptr;
wxString (*ObjectsSeam_cls::mspFnWorkingDirWithSep)(const PovRay_cls*, bool) = nullptr;
