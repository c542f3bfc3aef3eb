/*
 * Gives the hook its storage, null until something assigns it.
 */
#include "base/clsBaseSeam.h"

int (*BaseSeam_cls::mspFnThreadNumFilter)(const Preference_cls*) = nullptr;
