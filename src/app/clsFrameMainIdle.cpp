// The main window's idle loop: the program has no timer; loading, playback
// and drag pacing run here, one pass per idle event.
#include <algorithm>
#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/menu.h>

#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "widgets/clsPreference.h"
#include "app/clsPreferenceGUI.h"
#include "base/clsModalSeam.h"
#include "povray/clsPovRay.h"
#include "animation/clsStereoGram.h"
#include "app/clsIdleLoop.h"
#include "app/clsMain.h"
#include "preview/clsCustomColor.h"
#include "base/clsStartupPhases.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanels.h"
#include "objects/clsPovVolume.h"
#include "surfaces/clsExportIsosurfSeq.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "boxtree/clsTreeBoxRule.h"
#include "boxtree/clsTreeBoxRuleGUI.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanelList.h"
#include "timeline/clsTLPanelMemory.h"
#include "timeline/clsParametersPanel.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsImgSequence.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

// The idle loop of the real window: its views, slots and clock.
class FrameMainIdleLoop_cls : public IdleLoop_cls {
public:
    explicit FrameMainIdleLoop_cls(FrameMain_cls* frame) : mpCFrame(frame) {}

protected:
    // Wall time: the processor time of the process would count the drawing
    // threads of the GL driver several times over and the sleep not at all.
    long Clock() override
    {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
    }
    void Sleep(int milliseconds) override
    {
        if (milliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    void InitializeOnIdle() override { mpCFrame->InitializeOnIdle(); }
    void TakeFocus() override { mpCFrame->SetFocus(); }
    void RedrawAll() override
    {
        mpCFrame->UpdateDrawingData();
        for (int i = 0; i < 5; ++i)
            if (MainGLCanvas_cls* canvas = mpCFrame->GetPCGLCanvas(i))
                canvas->UpdateCameraPos();
        mpCFrame->PaintGLPanel(-1, true);
        if (TimeCtrl_cls* time = mpCFrame->GetTimeCtrl())
            time->UpdateDF3SeqGUI(true);
    }
    void RefreshWindow() override { mpCFrame->Refresh(true); }
    void ProcessRenderQueue() override
    {
        if (mpCFrame->mpCPovRay != nullptr)
            mpCFrame->mpCPovRay->ProcessRenderAnim();
    }
    // A view whose inertia spin runs turns by its last sample every pass.
    bool IsDragging(int view) override
    {
        MainGLCanvas_cls* canvas = mpCFrame->GetPCGLCanvas(view);
        return canvas != nullptr && canvas->mbSpinning && canvas->IsShownOnScreen();
    }
    void DragStep(int view) override
    {
        MainGLCanvas_cls* canvas = mpCFrame->GetPCGLCanvas(view);
        bool anchorMoved = false;
        canvas->ProcViewOrItemDragging(anchorMoved, true);
        // The extra window's copy of view 0 turns with it.
        canvas->RefreshEX();
    }
    bool IsPlaying() override
    {
        TimeCtrl_cls* time = mpCFrame->GetTimeCtrl();
        return time != nullptr && time->mbPlay;
    }
    bool ReleaseAll() override
    {
        DF3SeqCtrl_cls* slots = mpCFrame->mpCDF3SeqCtrl;
        return slots != nullptr && slots->IdleProcessesRelease(-1, false);
    }
    bool Fetch() override
    {
        DF3SeqCtrl_cls* slots = mpCFrame->mpCDF3SeqCtrl;
        return slots != nullptr && slots->IdleProcessesFetch() != 0;
    }
    void RefreshTimeLine() override
    {
        if (DF3SeqCtrl_cls* slots = mpCFrame->mpCDF3SeqCtrl; slots && slots->mpCDF3SeqGUI)
            slots->mpCDF3SeqGUI->UpdateDisplay(false);
    }
    void ReplayHeldCommands() override
    {
        DF3SeqCtrl_cls* slots = mpCFrame->mpCDF3SeqCtrl;
        if (slots == nullptr)
            return;
        for (int slot = 0; slot < DF3SeqCtrl_cls::kSlotCount; ++slot) {
            FilterCtrl_cls* chain = slots->GetPFilterCtrl(static_cast<unsigned>(slot));
            if (chain != nullptr && chain->GetPFilterPanels() != nullptr)
                chain->GetPFilterPanels()->ProcessEventOnStack();
        }
    }
    // View 0 shows every frame of the playback, and an image sequence saves
    // the frame view 0 shows when the view paints: the clock waits for that
    // paint (and that save). Plain playback does not wait for a hidden view,
    // and waits for one on the screen that does not paint (its drawing
    // held, or slower than a few seconds per frame) no longer than that. A
    // recording waits as long as it takes, hidden view or minimised window
    // included: a frame stepped over would be missing from its files, so
    // it pauses until view 0 paints again (or the user stops it).
    bool IsAwaitingView() override
    {
        TimeCtrl_cls* time = mpCFrame->GetTimeCtrl();
        MainGLCanvas_cls* view = mpCFrame->GetPCGLCanvas(0);
        const bool recording = IsImageSequenceOutput();
        const bool onScreen = view != nullptr && view->IsShownOnScreen() && !mpCFrame->IsIconized();
        bool waiting = false;
        if (time != nullptr && view != nullptr && (onScreen || recording)) {
            const ImgSequence_cls* sequence = view->mpCImgSequence;
            const bool saving = sequence != nullptr && view->mbRecording && view->mbSaveRequest &&
                                sequence->mbRecording && time->GetOffsetForImgSeq() == sequence->mOutputCount;
            // The first frame of an isosurface export may be on the screen
            // already: it is still painted (and written) before the step.
            const ExportIsosurfSeq_cls* series =
                mpCFrame->mpCMain != nullptr ? mpCFrame->mpCMain->mpCExportIsosurfSeq : nullptr;
            const bool exporting =
                view->mbRecordingIso && series != nullptr && !series->IsFrameTaken(time->mCurrentFrame);
            waiting = saving || exporting || mDrawnFrame != time->mCurrentFrame;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!waiting) {
            mbWaitingForView = false;
            return false;
        }
        if (!mbWaitingForView) {
            mbWaitingForView = true;
            mWaitStart = now;
        }
        if (!recording && now - mWaitStart > std::chrono::seconds(5)) {
            mbWaitingForView = false;
            return false;
        }
        if (onScreen)
            view->Refresh(false);
        return true;
    }
    // An image or isosurface sequence recorded from view 0.
    bool IsImageSequenceOutput() override
    {
        MainGLCanvas_cls* view = mpCFrame->GetPCGLCanvas(0);
        return mpCFrame->mbImgSeqRecording || (view != nullptr && (view->mbRecording || view->mbRecordingIso));
    }
    bool IsRepeat() override
    {
        TimeCtrl_cls* time = mpCFrame->GetTimeCtrl();
        return time != nullptr && time->mCRepeat.mValue;
    }
    void SetRepeatOff() override
    {
        if (TimeCtrl_cls* time = mpCFrame->GetTimeCtrl())
            time->mCRepeat.mValue = false;
    }
    bool StepTime() override
    {
        TimeCtrl_cls* time = mpCFrame->GetTimeCtrl();
        DF3SeqCtrl_cls* slots = mpCFrame->mpCDF3SeqCtrl;
        if (time == nullptr || slots == nullptr)
            return false;
        const int before = time->mCurrentFrame;
        slots->PlayTex();
        return time->mbPlay && time->mCurrentFrame != before;
    }
    int NextFrame() override
    {
        TimeCtrl_cls* time = mpCFrame->GetTimeCtrl();
        return time != nullptr ? time->CalcNextStep(time->mPlayDirection, true, true) : 0;
    }
    bool IsPrefetch() override
    {
        DF3SeqCtrl_cls* slots = mpCFrame->mpCDF3SeqCtrl;
        return slots != nullptr && slots->mbPrefetch;
    }
    int RemappedIndex(int slot, int frame) override
    {
        DF3SeqCtrl_cls* slots = mpCFrame->mpCDF3SeqCtrl;
        return slots != nullptr ? slots->GetRemappedIndex(slot, frame) : frame;
    }
    // One unforced loading step of that frame: a slot with nothing to load,
    // or without a valid volume, reports ready at once.
    bool LoadStep(int slot, int index) override
    {
        DF3SeqCtrl_cls* slots = mpCFrame->mpCDF3SeqCtrl;
        return slots == nullptr || slots->IdleProcessesMainEach(slot, static_cast<unsigned int>(std::max(0, index)), false, false);
    }
    bool ReleaseSlot(int slot) override
    {
        DF3SeqCtrl_cls* slots = mpCFrame->mpCDF3SeqCtrl;
        return slots != nullptr && slots->IdleProcessesRelease(slot, false);
    }

private:
    FrameMain_cls* mpCFrame;
    bool mbWaitingForView = false;
    std::chrono::steady_clock::time_point mWaitStart;
};

} // namespace

IdleLoop_cls* NewFrameMainIdleLoop(FrameMain_cls* frame)
{
    return new FrameMainIdleLoop_cls(frame);
}

void FrameMain_cls::OnIdle(wxIdleEvent& event)
{
    const ModalSeam_cls::Scope noBoxes(ModalSeam_cls::kPlaceIdle);
    event.Skip();
    if (mpCIdleLoop == nullptr)
        return;
    const IdleLoop_cls::Pass pass = mpCIdleLoop->RunPass();
    // A view's paint loads the frame it shows without the loading passes
    // that refresh the time line: its load-state strip follows here.
    if (pass == IdleLoop_cls::PASS_LOAD && !mpCIdleLoop->mbDidWork && mpCDF3SeqCtrl != nullptr &&
        mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCTLPanelMemory != nullptr)
        mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCTLPanelMemory->RefreshIfLoadChanged();
    // The toolkit stops sending idle events once its queue is empty: ask for
    // more while there is playback or loading work. The redraw after a
    // project was opened is followed by the pass that lets the views draw
    // again: the repaints it asks for bring no idle event, and without one
    // the views would stay black until the next input. A box put off until
    // a handler returned is shown by the passes that follow, so they go on
    // until it is (one that waits for the box on the screen is sent when
    // that box goes).
    const bool uploading = mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->IsUploadInProgress();
    if (pass == IdleLoop_cls::PASS_PLAY || pass == IdleLoop_cls::PASS_DRAG || uploading ||
        pass == IdleLoop_cls::PASS_REDRAW_AFTER_OPEN || pass == IdleLoop_cls::PASS_LOCK_RELEASE ||
        (ModalSeam_cls::PendingCount() > 0 && !ModalSeam_cls::IsShowing()) ||
        (pass == IdleLoop_cls::PASS_LOAD && mpCIdleLoop->mbDidWork))
        event.RequestMore();
    // What the GL context offers is known once the first view set GL up.
    if (mGLLimitsMajor != mCGLInfo.mMajor)
        ApplyGLLimits();
    if (!mbStartupReportWritten) {
        mbStartupReportWritten = true;
        StartupPhases_cls::Mark("first_idle");
        WriteStartupReport();
        // The views most often paint after the first idle: the report then
        // gets their first paint once it is done.
        mbStartupPaintReported = StartupPhases_cls::Has("first_paint");
    } else if (!mbStartupPaintReported && StartupPhases_cls::Has("first_paint")) {
        mbStartupPaintReported = true;
        WriteStartupReport();
    }
}

void FrameMain_cls::ApplyGLLimits()
{
    mGLLimitsMajor = mCGLInfo.mMajor;
    if (mpCPreference == nullptr || mCGLInfo.mMajor <= 0)
        return;
    // Texture compression needs more than GL 1.x.
    if (mCGLInfo.mMajor == 1)
        mpCPreference->mCCompressTexture.mValue = 0;
    if (mpCPreference->mpCGUI != nullptr)
        mpCPreference->mpCGUI->TakeGLVersion(mCGLInfo.mMajor);
}

void FrameMain_cls::ProcPlayTex()
{
    if (mpCIdleLoop != nullptr)
        mpCIdleLoop->PlayStep();
}

void FrameMain_cls::InitializeOnIdle()
{
    StartupPhases_cls::Mark("idle_start");
    ReadConfigureAtStart();
    StartupPhases_cls::Mark("configuration_read");
    if (mpCDF3SeqCtrl != nullptr && mpCDF3SeqCtrl->mpCDF3SeqGUI != nullptr) {
        DF3SeqGUI_cls* timeLine = mpCDF3SeqCtrl->mpCDF3SeqGUI;
        timeLine->UpdateItemsVisivility();
        // The rows read from the configuration show their key marks.
        if (timeLine->mpCParametersPanelList != nullptr)
            timeLine->mpCParametersPanelList->UpdateBitmapPanels();
        timeLine->UpdateDisplay(false);
        timeLine->Refresh();
        timeLine->ActivatePanel("[Cam XYZ]", true, false);
    }
    if (mpCMenuHelp != nullptr && mpCMain != nullptr)
        mpCMenuHelp->Check(ID_MENU_TOOLTIP, mpCMain->mCToolTip.mValue);
    PovVolume_cls::InitializeStaticMember(mpCPovRay, mpCMain != nullptr ? mpCMain->mpCLightSRC : nullptr);
    // The material dialog's image chooser starts in the renderer's working
    // folder.
    TexProperty_cls::mspCPovRayLink = mpCPovRay;
    SendMenuEvent(this, ID_MENU_REFRESH_CAMERA_LIST);
    // The lists filled from the configuration need their width.
    if (WidgetCommon_cls::FitToBestWidth(this))
        Layout();
    FitSplitterWindow(true);
    StartupPhases_cls::Mark("idle_setup");
}

void FrameMain_cls::UpdateAfterProjectOpen()
{
    if (TimeCtrl_cls* time = GetTimeCtrl())
        time->UpdateDF3SeqGUI(false);
    if (mpCPovRay != nullptr)
        mpCPovRay->HideAndShow();
    // The tree-rule dialog shows the fields of the loaded tree type.
    if (TreeBoxRule_cls::mspCThis != nullptr && TreeBoxRule_cls::mspCThis->mpCGUI != nullptr)
        TreeBoxRule_cls::mspCThis->mpCGUI->HideAndShowAll();
    if (mpCStereoGram != nullptr)
        mpCStereoGram->UpdateItems(false);
    // The targets' lists were filled while the chains were read: each item
    // shows its stored target again, or the next save writes the list's
    // first entry instead.
    if (mpCDF3SeqCtrl != nullptr)
        mpCDF3SeqCtrl->UpdateFilterTargetsAll();
    // The down-sizing values are read with the data section; the form
    // still shows the ones from before.
    if (mpCMNumDownSizing != nullptr)
        mpCMNumDownSizing->UpdateValuesAll(false);
    // The curves read are offered by every colour list.
    RefreshColorLists();
    // The colour dialog shows the curves read; left alone, its rows would
    // write the old curve's colour into a key at the next edit. The views
    // draw anew below.
    if (mpCMain != nullptr && mpCMain->mpCCustomColor != nullptr)
        mpCMain->mpCCustomColor->ShowNewCurves(false);
    // The volume box's material was read into the record the material
    // dialog may be editing; its copies follow, or its next edit writes the
    // material from before the open back.
    if (TexPropertyCtrl_cls* ctrl = GetTexPropertyCtrl())
        ctrl->FollowConnectedMaterial();
    RefreshPanels();
    // Views saved looking through a camera path look through it again.
    for (int i = 0; i < 5; ++i)
        if (MainGLCanvas_cls* canvas = GetPCGLCanvas(i))
            if (canvas->mCDisplayMode.mValue > 7 && canvas->mCDisplayMode.mValue < 24)
                canvas->LinkageConnect(-1);
    if (mpCIdleLoop != nullptr)
        mpCIdleLoop->mbRedrawAfterOpen = true;
    GbGLUnlockOK = true;
    // The redraw and the release of the drawing lock are idle passes: they
    // must come without waiting for the user's next input (the boxes of the
    // open may have ended the toolkit's idle time).
    wxWakeUpIdle();
}
