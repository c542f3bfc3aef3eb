/*
 * Gives the hooks their null start value before any dynamic initialiser can set them.
 */
#include "preview/clsPreviewSeam.h"

double (*PreviewSeam_cls::mspFnTotalLevelMapping)(DF3SeqCtrl_cls*, int, double) = nullptr;
void (*PreviewSeam_cls::mspFnReleaseAllSlots)(DF3SeqCtrl_cls*, int, bool) = nullptr;
double (*PreviewSeam_cls::mspFnLevelMapCurve)(double, void*) = nullptr;
