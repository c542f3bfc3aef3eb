#include "views/clsMainGLCanvas.h"

#include "animation/clsParameters.h"

Parameters_cls* MainGLCanvas_cls::mspCSelectedItem = nullptr;
double MainGLCanvas_cls::msSelectedItemPos[3] = {0.0, 0.0, 0.0};
double MainGLCanvas_cls::msSelectedItemPosOrg[3] = {0.0, 0.0, 0.0};
int MainGLCanvas_cls::msMoveMode = 4;

void MainGLCanvas_cls::SelectItem(Parameters_cls* item)
{
    mspCSelectedItem = item;
    if (item != nullptr) {
        // An item of fewer than three values drags as a point whose missing
        // coordinates are zero.
        const unsigned int n = item->GetDimension();
        for (unsigned int k = 0; k < 3; ++k)
            msSelectedItemPos[k] = k < n ? item->mpCurrentValue[k] : 0.0;
    }
    for (unsigned int k = 0; k < 3; ++k)
        msSelectedItemPosOrg[k] = msSelectedItemPos[k];
}
