// The order of work in the main window's idle handler, and the paced
// playback step, apart from the window: what each step does to the program
// is a virtual operation, so the main window plugs in its views, slots and
// clock, and a test plugs in recorders and a clock of its own.
//
// Time is a monotonic wall clock in microseconds; milliseconds are
// ticks / 1000. A step that does w ms of work (drawing included) sleeps the
// rest of the frame interval, so steps follow each other at the frame rate
// while the work fits; the program waits asleep, never on the clock.
//
// Playback shows every frame: a step waits until view 0 has drawn the
// frame of the step before, so a view that draws slower than the interval
// makes the frames come later, never skips one.
#pragma once

class IdleLoop_cls {
public:
    // What a pass ended with.
    enum Pass { PASS_REDRAW_AFTER_OPEN, PASS_LOCK_RELEASE, PASS_DRAG, PASS_PLAY, PASS_LOAD };
    static constexpr int kViewCount = 5;

    IdleLoop_cls() = default;
    virtual ~IdleLoop_cls() = default;
    IdleLoop_cls(const IdleLoop_cls&) = delete;
    IdleLoop_cls& operator=(const IdleLoop_cls&) = delete;

    // One pass. mbDidWork tells afterwards whether loading released or
    // fetched anything.
    Pass RunPass();
    // One playback step, paced to the frame interval: it waits until the
    // interval of the frame shown is over, steps, and prefetches the step
    // after it.
    void PlayStep();
    // The frame interval starts now (a view begins to draw).
    void StampNow() { mLastTimeStamp = Clock(); }

    bool mbFirstPass = true;
    bool mbFocusRequest = false;
    bool mbRedrawAfterOpen = false;
    bool mbDidWork = false;
    // The scene frame view 0 drew last (-1: none yet).
    int mDrawnFrame = -1;
    long mLastTimeStamp = 0;
    int mFrameInterval = 25;
    long mFrameIntervalTicks = 25000;

protected:
    virtual long Clock() = 0;
    virtual void Sleep(int milliseconds) = 0;

    virtual void InitializeOnIdle() = 0;
    virtual void TakeFocus() = 0;
    // Camera poses from their paths, scene evaluation, all views repainted,
    // time line refreshed.
    virtual void RedrawAll() = 0;
    virtual void RefreshWindow() = 0;
    virtual void ProcessRenderQueue() = 0;
    virtual bool IsDragging(int view) = 0;
    // One drag step of the view and its repaint.
    virtual void DragStep(int view) = 0;
    virtual bool IsPlaying() = 0;
    // Background loading: release old data of every slot; fetch.
    virtual bool ReleaseAll() = 0;
    virtual bool Fetch() = 0;
    virtual void RefreshTimeLine() = 0;
    virtual void ReplayHeldCommands() = 0;

    // Playback.
    // The frame of the last step is not on the screen yet (view 0 has not
    // drawn it, or, while recording, not saved it).
    virtual bool IsAwaitingView() = 0;
    virtual bool IsImageSequenceOutput() = 0;
    virtual bool IsRepeat() = 0;
    virtual void SetRepeatOff() = 0;
    // Moves the time one step; false when it could not.
    virtual bool StepTime() = 0;
    // The frame after the one just shown.
    virtual int NextFrame() = 0;
    virtual bool IsPrefetch() = 0;
    virtual int RemappedIndex(int slot, int frame) = 0;
    // One loading step of the slot for that data index; true when the
    // frame is ready.
    virtual bool LoadStep(int slot, int index) = 0;
    virtual bool ReleaseSlot(int slot) = 0;

private:
    // Sleeps what is left of the frame interval since the last stamp.
    void SleepRestOfInterval();
};
