#include "volume/clsDF3Sequence.h"

#include "filters/clsFilterCtrl.h"

DF3SeqCtrl_cls* DF3Sequence_cls::mspCParentCtrlLink = nullptr;
TimeCtrl_cls* DF3Sequence_cls::mspCTimeLink = nullptr;
wxWindow* DF3Sequence_cls::mspCGUILink = nullptr;
ConfItemUINTARRAY_cls DF3Sequence_cls::msCDownSizeLayer("DownSizeLayer=", "1 1 1");
ConfItemUINTARRAY_cls DF3Sequence_cls::msCDownSizeSrc("DownSizeSRC=", "1 1 1");

DF3Sequence_cls::DF3Sequence_cls(int slotNumber, DF3SeqCtrl_cls* ctrl, TimeCtrl_cls* time)
    : mSlotNumber(slotNumber), mpFilterCtrl(new FilterCtrl_cls(this))
{
    mspCParentCtrlLink = ctrl;
    mspCTimeLink = time;
}

DF3Sequence_cls::~DF3Sequence_cls()
{
    delete mpFilterCtrl;
}

bool DF3Sequence_cls::IsRemap() const
{
    return false;
}

float DF3Sequence_cls::GetRemapInterpolateFactor() const
{
    return 0.0f;
}
