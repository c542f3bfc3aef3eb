/*
 * Defines the tree's one hook, null until another file sets it.
 */
#include "boxtree/clsBoxtreeSeam.h"

float* (*BoxtreeSeam_cls::mspFnSplitBoxValue)() = nullptr;
