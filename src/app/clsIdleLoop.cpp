#include "app/clsIdleLoop.h"

#include "app/clsFrameMain.h"

IdleLoop_cls::Pass IdleLoop_cls::RunPass()
{
    mbDidWork = false;
    if (mbFirstPass) {
        // Cleared first: reading the configuration may run a nested event
        // loop (a message box), which must not start the reading again.
        mbFirstPass = false;
        InitializeOnIdle();
    }
    if (mbFocusRequest) {
        mbFocusRequest = false;
        TakeFocus();
    }
    if (mbRedrawAfterOpen) {
        RedrawAll();
        mbRedrawAfterOpen = false;
        return PASS_REDRAW_AFTER_OPEN;
    }
    if (GbGLLockForLoading && GbGLUnlockOK) {
        GbGLLockForLoading = false;
        RefreshWindow();
        return PASS_LOCK_RELEASE;
    }
    ProcessRenderQueue();
    mFrameIntervalTicks = static_cast<long>(mFrameInterval) * 1000;

    bool dragged = false;
    for (int view = 0; view < kViewCount; ++view) {
        if (IsDragging(view)) {
            DragStep(view);
            dragged = true;
        }
    }
    if (dragged) {
        if (IsPlaying()) {
            PlayStep();
            return PASS_PLAY;
        }
        SleepRestOfInterval();
        return PASS_DRAG;
    }
    if (IsPlaying()) {
        PlayStep();
        return PASS_PLAY;
    }
    bool worked = ReleaseAll();
    if (!worked)
        worked = Fetch();
    if (worked)
        RefreshTimeLine();
    mbDidWork = worked;
    ReplayHeldCommands();
    return PASS_LOAD;
}

void IdleLoop_cls::SleepRestOfInterval()
{
    const long now = Clock();
    const long elapsed = (now - mLastTimeStamp) / 1000;
    mLastTimeStamp = now;
    if (elapsed < mFrameInterval)
        Sleep(static_cast<int>(mFrameInterval - elapsed));
}

void IdleLoop_cls::PlayStep()
{
    if (IsImageSequenceOutput() && IsRepeat())
        SetRepeatOff();
    if (!StepTime()) {
        Sleep(mFrameInterval / 4);
        return;
    }
    const int next = NextFrame();
    // The rest of the interval loads the next frame ahead; once nothing is
    // left to load (or prefetching is off) the loop sleeps instead of
    // spinning on the clock.
    while (IsPrefetch() && Clock() - mLastTimeStamp < mFrameIntervalTicks) {
        bool stop = false;
        bool ready = true;
        for (int slot = 0; slot < 4; ++slot) {
            const int index = RemappedIndex(slot, next);
            if (!LoadStep(slot, index)) {
                ready = false;
                if (!ReleaseSlot(slot))
                    stop = true;
            }
        }
        if (stop || ready)
            break;
    }
    SleepRestOfInterval();
}
