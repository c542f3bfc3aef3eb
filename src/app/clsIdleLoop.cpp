#include "app/clsIdleLoop.h"

#include <algorithm>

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
    if (elapsed >= 0 && elapsed < mFrameInterval) {
        Sleep(static_cast<int>(mFrameInterval - elapsed));
        // The next interval starts where this one ends, not where the
        // sleep started: otherwise the time spent drawing after the pass
        // would be taken off the next sleep and the steps would come in
        // uneven pairs, faster than the rate.
        mLastTimeStamp += static_cast<long>(mFrameInterval) * 1000;
    } else {
        mLastTimeStamp = now;
    }
}

void IdleLoop_cls::PlayStep()
{
    if (IsImageSequenceOutput() && IsRepeat())
        SetRepeatOff();
    // The toolkit draws a view only between passes: a pass that stepped
    // again before then would leave the frame unseen. The pass ends, the
    // drawing comes, and the next pass steps (later than the interval when
    // the drawing is slow, but every frame shown).
    if (IsAwaitingView()) {
        Sleep(std::max(1, mFrameInterval / 4));
        return;
    }
    // The frame shown last keeps the screen for its whole interval, its
    // drawing included: the wait comes before the step, so a frame that
    // took long to draw is not followed at once by the next one unseen.
    const long elapsed = (Clock() - mLastTimeStamp) / 1000;
    if (elapsed >= 0 && elapsed < mFrameInterval)
        Sleep(static_cast<int>(mFrameInterval - elapsed));
    if (!StepTime()) {
        Sleep(mFrameInterval / 4);
        return;
    }
    mLastTimeStamp = Clock();
    const int next = NextFrame();
    // What is left of the interval after the step loads the next frame
    // ahead; once nothing is left to load (or prefetching is off) the pass
    // ends, and the next one waits out the rest asleep.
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
}
