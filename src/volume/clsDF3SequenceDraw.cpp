// The volume drawing of the data slots: which slots draw, and with which
// frames and opacities.
#include "animation/clsPositionAndDirection.h"
#include "filters/clsFilterCtrl.h"
#include "volume/clsDF3GL.h"
#include "preview/clsPreviewProperty.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

void DF3SeqCtrl_cls::DrawDataInitSetting()
{
    DF3GL_cls::DrawDataInitSetting();
}

void DF3SeqCtrl_cls::DrawDataEndSetting()
{
    DF3GL_cls::DrawDataEndSetting();
}

void DF3SeqCtrl_cls::DrawDataSlot(const PositionAndDirection_cls& pose, double scaleX, double scaleY, double scaleZ,
                                  unsigned axis, const bool* mirror, const double* lower, const double* upper,
                                  const double* shade)
{
    const PreviewProperty_cls* property = DF3_cls::mspCProperty;
    const unsigned hiding = property != nullptr ? property->GetHiding() : 0u;
    // One successful DrawData covers all slots here, because entry i of the shared frame list
    // stands for slot i; going on would draw them again. A slot that draws nothing passes the turn
    // to the next.
    if (hiding == 0) {
        for (DF3Sequence_cls* slot : mpSlots) {
            if (slot->DrawData(pose, scaleX, scaleY, scaleZ, axis, mirror, lower, upper, shade))
                return;
        }
        return;
    }
    for (int k = 0; k < kSlotCount; ++k) {
        // With hiding 2 the slots run from last to first, so k = 0 picks kSlotCount - 1.
        DF3Sequence_cls* slot = mpSlots[hiding == 2 ? kSlotCount - 1 - k : k];
        if (slot->GetPFilterCtrl()->GetVolumeValidity() != 0)
            slot->DrawData(pose, scaleX, scaleY, scaleZ, axis, mirror, lower, upper, shade);
    }
}

bool DF3Sequence_cls::DrawData(const PositionAndDirection_cls& pose, double scaleX, double scaleY, double scaleZ,
                               unsigned axis, const bool* mirror, const double* lower, const double* upper,
                               const double* shade)
{
    DF3SeqCtrl_cls* ctrl = mspCParentCtrlLink;
    if (ctrl == nullptr)
        return false;
    // Fills the shared frame list and mVDrawAlpha used below. Its result is tested only after the
    // box scale is set, so the scale is applied even when the frame is not allocated.
    const bool allocated = PrepareDrawData();
    if (DF3GL_cls::msVpDF3GL.empty())
        return false;
    // PrepareDrawData sets the box scale too, so the caller's scale must come after it to hold.
    DF3GL_cls::SetBoxScale(scaleX, scaleY, scaleZ);
    if (!allocated)
        return false;
    // The index is chosen as in PrepareDrawData; a different choice would pair this frame with
    // opacities worked out for another.
    const int d = ctrl->mbQuickShow ? GetQuickIndex() : CurrentDataIndex();
    DF3GL_cls* frame = GetPDF3(d);
    // A frame whose upload is unfinished is skipped until it is done.
    if (!frame->IsTexDrawable())
        return false;
    frame->DrawData(pose, mVDrawAlpha.data(), axis, mirror, lower, upper, shade);
    return true;
}
