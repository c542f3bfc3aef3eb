// What the views ask of the slots' scene objects: the preview fog and the
// drawing of the primitives and cut-out objects of every chain.
#include "volume/clsDF3SeqCtrl.h"

#include "filters/clsFilterCtrl.h"

double DF3SeqCtrl_cls::GetFogInfoAll(float* rgb, const wxString& label) const
{
    for (unsigned int slot = 0; slot < static_cast<unsigned int>(kSlotCount); ++slot) {
        FilterCtrl_cls* chain = GetPFilterCtrl(slot);
        if (chain == nullptr)
            continue;
        const double distance = chain->GetFogDistAndClr(rgb, label);
        if (distance != -1.0)
            return distance;
    }
    return -1.0;
}

void DF3SeqCtrl_cls::DrawObject(double sceneScale, bool primitives, bool difference, int frame, int lights)
{
    for (unsigned int slot = 0; slot < static_cast<unsigned int>(kSlotCount); ++slot)
        if (FilterCtrl_cls* chain = GetPFilterCtrl(slot))
            chain->DrawObject(sceneScale, primitives, difference, frame, lights);
}
