// Playback readiness of one data slot.
#include <climits>

#include "animation/clsTimeCtrl.h"
#include "volume/clsDF3Sequence.h"

bool DF3Sequence_cls::IsPlayTexConditionSatisfied(unsigned int frame) const
{
    // The frame must lie in the work area. A slot that holds no data accepts
    // every such frame; slots hold no data yet.
    if (mspCTimeLink == nullptr)
        return true;
    return frame <= static_cast<unsigned int>(INT_MAX) &&
           mspCTimeLink->IsWorkingArea(static_cast<int>(frame));
}
