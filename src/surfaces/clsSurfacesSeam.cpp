/*
 * Holds the storage for the hooks through which materials call the layers above them. The null
 * initialisers are constants, set before any start-up code runs, so a hook filled during start-up
 * is not cleared afterwards.
 */
#include "surfaces/clsSurfacesSeam.h"

Parameters_cls* (*SurfacesSeam_cls::mspFnLinkedParams)(FilterWithParameter_cls*) = nullptr;
void (*SurfacesSeam_cls::mspFnSetLinkedParam)(FilterWithParameter_cls*, int, double) = nullptr;
void (*SurfacesSeam_cls::mspFnUpdateLinkedPanel)(FilterWithParameter_cls*) = nullptr;
TexPropertyCtrl_cls* (*SurfacesSeam_cls::mspFnLinkedMaterialDialog)() = nullptr;
void (*SurfacesSeam_cls::mspFnUnlinkMaterialDialog)() = nullptr;
double (*SurfacesSeam_cls::mspFnSlotTime)() = nullptr;
unsigned int (*SurfacesSeam_cls::mspFnVolumeInterpolate)() = nullptr;
const wxString* (*SurfacesSeam_cls::mspFnWorkingDir)(PovRay_cls*) = nullptr;
