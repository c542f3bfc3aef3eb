#include "volume/clsDF3SeqCtrl.h"

#include "filters/clsFilterCtrl.h"
#include "volume/clsDF3Sequence.h"

DF3SeqCtrl_cls* DF3SeqCtrl_cls::mspCThis = nullptr;
TimeCtrl_cls* DF3SeqCtrl_cls::mspCTimeLink = nullptr;

DF3SeqCtrl_cls::DF3SeqCtrl_cls(wxWindow* parent, TimeCtrl_cls* time) : mpParent(parent)
{
    mspCThis = this;
    mspCTimeLink = time;
    for (int i = 0; i < kSlotCount; ++i)
        mpSlots[i] = new DF3Sequence_cls(i, this, time);
}

DF3SeqCtrl_cls::~DF3SeqCtrl_cls()
{
    for (DF3Sequence_cls* slot : mpSlots)
        delete slot;
    if (mspCThis == this)
        mspCThis = nullptr;
    if (DF3Sequence_cls::mspCParentCtrlLink == this)
        DF3Sequence_cls::mspCParentCtrlLink = nullptr;
}

FilterCtrl_cls* DF3SeqCtrl_cls::GetPFilterCtrl(unsigned int slot) const
{
    return mpSlots[slot]->GetPFilterCtrl();
}

void DF3SeqCtrl_cls::ReleaseAllDF3Seq(int /*mode*/, bool /*keepCurrent*/)
{
    // The frames hold no GL textures yet: there is nothing to release.
}

bool DF3SeqCtrl_cls::IsReprocessRequired(int slot, int withVolume) const
{
    if (slot < 0 || slot >= kSlotCount)
        return false;
    FilterCtrl_cls* chain = mpSlots[slot]->GetPFilterCtrl();
    (void)withVolume;
    return chain->IsReprocessRequired(0, 0.0, nullptr);
}
