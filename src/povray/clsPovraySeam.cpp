#include "povray/clsPovraySeam.h"

const Position_cls* (*PovraySeam_cls::mspFnViewAnchor)() = nullptr;
