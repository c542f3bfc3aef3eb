// Playback of the data slots: readiness of a frame, one playback step, stop.
#include <wx/event.h>
#include <wx/window.h>

#include "animation/clsTimeCtrl.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

// Each slot's call stands left of `&&`, so a slot is still asked after an earlier one has answered
// no.
bool DF3SeqCtrl_cls::IsPlayTexConditionSatisfied(unsigned int frame)
{
    bool ready = true;
    for (DF3Sequence_cls* slot : mpSlots)
        ready = slot->IsPlayTexConditionSatisfied(frame) && ready;
    return ready;
}

bool DF3SeqCtrl_cls::PlayTex()
{
    TimeCtrl_cls* time = mspCTimeLink;
    if (time == nullptr)
        return false;
    const int next = time->CalcNextStep(time->mPlayDirection, true, true);
    // Playback ends here when the clock offers no other frame or a slot is not ready for the next
    // one; the clock has not been stepped yet.
    if (next == time->mCurrentFrame || next < 0 || !IsPlayTexConditionSatisfied(static_cast<unsigned int>(next))) {
        StopPlayTex();
        return false;
    }
    time->FrameStep(time->mPlayDirection == 1 ? 1 : -1, true);
    // The result tells whether the frame after the one just stepped to is ready as well. False
    // here, unlike above, leaves mbPlay set.
    const int following = time->CalcNextStep(time->mPlayDirection, true, true);
    if (following < 0)
        return false;
    for (DF3Sequence_cls* slot : mpSlots)
        if (!slot->IsPlayTexConditionSatisfied(static_cast<unsigned int>(following)))
            return false;
    return true;
}

void DF3SeqCtrl_cls::StopPlayTex()
{
    if (mpParent != nullptr) {
        // The event is queued, so its handler runs later from the event loop, not inside this
        // call.
        wxCommandEvent stop(wxEVT_MENU, ID_MENU_STOP_PLAY);
        stop.SetEventObject(mpParent);
        mpParent->GetEventHandler()->AddPendingEvent(stop);
    }
    if (mspCTimeLink != nullptr) {
        mspCTimeLink->mbPlay = false;
        mspCTimeLink->UpdateDF3SeqGUI(true);
    }
}
