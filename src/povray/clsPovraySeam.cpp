/*
 * Defines the two view hooks, both null until assigned elsewhere.
 */
#include "povray/clsPovraySeam.h"

const Position_cls* (*PovraySeam_cls::mspFnViewAnchor)() = nullptr;
bool (*PovraySeam_cls::mspFnViewCamera)(wxEvtHandler*, int, int*, double*) = nullptr;
