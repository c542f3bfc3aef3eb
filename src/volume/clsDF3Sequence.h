// One data slot: its frames and its filter chain.
//
// Only the part the volume frames use is declared here: the slot number, the
// slot's filter chain, the time-remap blend of its frames, the index offset
// of image-stack layer files and the slot-wide statics.
#pragma once

#include "base/clsConfItem.h"

class DF3SeqCtrl_cls;
class FilterCtrl_cls;
class TimeCtrl_cls;
class wxWindow;

class DF3Sequence_cls {
public:
    DF3Sequence_cls(int slotNumber, DF3SeqCtrl_cls* ctrl, TimeCtrl_cls* time);
    ~DF3Sequence_cls();
    DF3Sequence_cls(const DF3Sequence_cls&) = delete;
    DF3Sequence_cls& operator=(const DF3Sequence_cls&) = delete;

    int GetSlotNumber() const { return mSlotNumber; }
    FilterCtrl_cls* GetPFilterCtrl() const { return mpFilterCtrl; }
    // Whether the time remap blends frames, and the blend factor of the
    // current time; without a time control there is no remap.
    bool IsRemap() const;
    float GetRemapInterpolateFactor() const;
    // Value for the other number field of new sequences; also the index of
    // the first layer file of an image stack.
    int GetSecondNumberNew() const { return mSecondNumberNew; }
    void SetSecondNumberNew(int n) { mSecondNumberNew = n; }
    // Whether the slot accepts the frame for playback
    // (clsDF3SequencePlay.cpp).
    bool IsPlayTexConditionSatisfied(unsigned int frame) const;

    static DF3SeqCtrl_cls* mspCParentCtrlLink;
    static TimeCtrl_cls* mspCTimeLink;
    // The time-line window; its top-level window is the parent of reading
    // messages.
    static wxWindow* mspCGUILink;
    // Drawing step and reading step per axis ("1 1 1").
    static ConfItemUINTARRAY_cls msCDownSizeLayer;
    static ConfItemUINTARRAY_cls msCDownSizeSrc;

private:
    int mSlotNumber;
    FilterCtrl_cls* mpFilterCtrl;
    int mSecondNumberNew = 0;
};
