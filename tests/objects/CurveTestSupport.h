// Two custom colour curves for the tests that colour by a curve: curve 0
// runs from black to white, curve 1 (colour type 2) from red to blue, each
// with two linear keys. The curves' object is linked to the shared colour
// maps; the caller unlinks and deletes it.
#pragma once

#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"

class wxWindow;

inline CustomColor_cls* NewGreyAndRedBlueCurves(wxWindow* parent)
{
    auto* curves = new CustomColor_cls(parent, &GCColoring);
    GCColoring.SetCustomColorLink(curves);
    while (curves->GetItemNum() > 0)
        curves->RemoveItemProc(curves->GetItemNum() - 1);
    const double ends[2][2][3] = {{{0, 0, 0}, {1, 1, 1}}, {{1, 0, 0}, {0, 0, 1}}};
    for (const auto& curve : ends) {
        curves->AddItemProc(nullptr, curves->GetItemNum());
        Parameters_cls& keys = curves->mVCParameters.back();
        keys.mVCKeyFrame.clear();
        for (int k = 0; k < 2; ++k) {
            const double v[4] = {curve[k][0], curve[k][1], curve[k][2], 1.0};
            keys.ExecCommandSetKey(k, v, KeyFrame_cls::INTERP_LINEAR, nullptr, nullptr);
        }
    }
    return curves;
}
