/*
 * Gives the hooks their storage; calling one requires it be set.
 */
#include "volume/clsVolumeSeam.h"

// Constant initialization runs first, so a setter at start-up is not overwritten.
const Parameters_cls* (*VolumeSeam_cls::mspFnBoxSize)() = nullptr;
void (*VolumeSeam_cls::mspFnSamplePlacement)(unsigned int, double*, double*) = nullptr;
