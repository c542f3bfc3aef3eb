// Playback of the data slots: readiness of a frame, one playback step, stop.
#include <wx/event.h>
#include <wx/frame.h>

#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

bool DF3SeqCtrl_cls::IsPlayTexConditionSatisfied(unsigned int frame)
{
    for (DF3Sequence_cls* slot : mpSlots) {
        if (!slot->IsPlayTexConditionSatisfied(frame))
            return false;
    }
    return true;
}

void DF3SeqCtrl_cls::PlayTex()
{
    TimeCtrl_cls* time = mspCTimeLink;
    if (time == nullptr)
        return;
    const int next = time->CalcNextStep(time->mPlayDirection, true, true);
    if (next == time->mCurrentFrame || next < 0 ||
        !IsPlayTexConditionSatisfied(static_cast<unsigned int>(next))) {
        StopPlayTex();
        return;
    }
    time->FrameStep(time->mPlayDirection, true);
}

void DF3SeqCtrl_cls::StopPlayTex()
{
    if (GpCMainFrame != nullptr) {
        wxCommandEvent stop(wxEVT_MENU, ID_MENU_STOP_PLAY);
        stop.SetEventObject(GpCMainFrame);
        GpCMainFrame->GetEventHandler()->AddPendingEvent(stop);
    }
    if (mspCTimeLink != nullptr) {
        mspCTimeLink->mbPlay = false;
        mspCTimeLink->UpdateDF3SeqGUI(true);
    }
}
