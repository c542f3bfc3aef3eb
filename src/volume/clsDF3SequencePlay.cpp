// Playback readiness of one data slot.
#include <climits>

#include "animation/clsTimeCtrl.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

bool DF3Sequence_cls::IsPlayTexConditionSatisfied(unsigned int frame)
{
    if (mspCTimeLink == nullptr)
        return true;
    if (frame > static_cast<unsigned int>(INT_MAX) || !mspCTimeLink->IsWorkingArea(static_cast<int>(frame)))
        return false;
    if ((mspCParentCtrlLink && mspCParentCtrlLink->mbQuickShow) || mVSequences.empty())
        return true;
    const DF3GL_cls& f = mVFrames[GetRemappedIndex(static_cast<int>(frame))];
    // A frame that cannot be read will not get any readier.
    if (!f.GetReadStatus())
        return true;
    switch (mspCTimeLink->mPlayMode) {
    case TimeCtrl_cls::PLAY_ON_TEXTURE:
        return f.IsTexObjectBindFinished();
    case TimeCtrl_cls::PLAY_ON_MEMORY_XYZ:
        // 3D textures are made without layer stacks: the voxels are all a
        // frame ever holds in memory then.
        if (DF3GL_cls::GetTextureSettings().mbUse3D)
            return f.IsDrawable();
        return f.IsAllocatedXY() || f.IsXYUnavailable();
    case TimeCtrl_cls::PLAY_ON_MEMORY_Z:
        return f.IsAllocated();
    default:
        return true;
    }
}
