/*
 * Holds the shared sampling settings; the defaults apply until SetParams first runs, and it stores
 * all five values as given, without range checks.
 */
#include "gldraw/clsDrawItem.h"

unsigned int DrawItem_cls::mStepNum = 100;
int DrawItem_cls::mInterval = 1;
float DrawItem_cls::mScale = 1.0f;
double DrawItem_cls::mDobWAMin = 0.0;
double DrawItem_cls::mDobWAMax = 1.0;

void DrawItem_cls::SetParams(unsigned int stepNum, double waMin, double waMax, float scale, int interval)
{
    mStepNum = stepNum;
    mDobWAMin = waMin;
    mDobWAMax = waMax;
    mScale = scale;
    mInterval = interval;
}
