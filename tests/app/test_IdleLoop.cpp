#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/uiaction.h>

#include "ProgramFixture.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsControlPanel.h"
#include "app/clsIdleLoop.h"
#include "harness/InputWatch.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "views/clsMouseCtrl.h"
#include "views/clsMouseNormalized.h"
#include "volume/clsDF3.h"
#include "volume/clsDF3Sequence.h"
#include "views/clsViewsSeam.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

// An idle loop whose program is a log: every step it asks of the program is
// written down, the clock advances by a fixed amount per reading and sleeps
// are recorded instead of taken.
class FakeLoop : public IdleLoop_cls {
public:
    std::vector<std::string> log;
    std::vector<int> sleeps;
    long now = 1000000;
    long tick = 1000; // 1 ms of processor time per clock reading
    bool dragging[kViewCount] = {};
    bool playing = false;
    bool releaseWorks = false;
    bool fetchWorks = false;
    bool stepWorks = true;
    bool prefetch = true;
    bool imageOutput = false;
    // This many playback passes find the frame of the last step not drawn.
    int awaitingView = 0;
    bool repeat = true;
    int notReadyLoads = 0; // this many loading steps report "not ready"
    bool releaseSlotWorks = false;
    int clockReadings = 0;

    bool Logged(const std::string& what) const
    {
        for (const auto& l : log)
            if (l == what)
                return true;
        return false;
    }
    int Count(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& l : log)
            n += l.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

protected:
    long Clock() override
    {
        ++clockReadings;
        now += tick;
        return now;
    }
    void Sleep(int ms) override { sleeps.push_back(ms); }
    void InitializeOnIdle() override { log.push_back("init"); }
    void TakeFocus() override { log.push_back("focus"); }
    void RedrawAll() override { log.push_back("redraw"); }
    void RefreshWindow() override { log.push_back("refresh"); }
    void ProcessRenderQueue() override { log.push_back("render"); }
    bool IsDragging(int view) override { return dragging[view]; }
    void DragStep(int view) override { log.push_back("drag" + std::to_string(view)); }
    bool IsPlaying() override { return playing; }
    bool ReleaseAll() override
    {
        log.push_back("release");
        return releaseWorks;
    }
    bool Fetch() override
    {
        log.push_back("fetch");
        return fetchWorks;
    }
    void RefreshTimeLine() override { log.push_back("timeline"); }
    void ReplayHeldCommands() override { log.push_back("replay"); }
    bool IsAwaitingView() override
    {
        if (awaitingView == 0)
            return false;
        --awaitingView;
        return true;
    }
    bool IsImageSequenceOutput() override { return imageOutput; }
    bool IsRepeat() override { return repeat; }
    void SetRepeatOff() override
    {
        repeat = false;
        log.push_back("repeat-off");
    }
    bool StepTime() override
    {
        log.push_back("step");
        return stepWorks;
    }
    int NextFrame() override { return 7; }
    bool IsPrefetch() override { return prefetch; }
    int RemappedIndex(int, int frame) override { return frame * 2; }
    bool LoadStep(int slot, int index) override
    {
        log.push_back("load" + std::to_string(slot) + ":" + std::to_string(index));
        if (notReadyLoads > 0) {
            --notReadyLoads;
            return false;
        }
        return true;
    }
    bool ReleaseSlot(int slot) override
    {
        log.push_back("release-slot" + std::to_string(slot));
        return releaseSlotWorks;
    }
};

class IdleLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GbGLLockForLoading = false;
        GbGLUnlockOK = true;
    }
    void TearDown() override
    {
        GbGLLockForLoading = false;
        GbGLUnlockOK = true;
    }
    FakeLoop loop;
};

TEST_F(IdleLoopTest, ConfigurationIsReadOnceInTheFirstPassWhichThenGoesOn)
{
    loop.mbFocusRequest = true;
    EXPECT_EQ(loop.RunPass(), IdleLoop_cls::PASS_LOAD);
    EXPECT_EQ(loop.log, (std::vector<std::string>{"init", "focus", "render", "release", "fetch", "replay"}));
    loop.log.clear();
    for (int i = 0; i < 3; ++i)
        loop.RunPass();
    EXPECT_FALSE(loop.Logged("init"));
    EXPECT_FALSE(loop.Logged("focus"));
}

TEST_F(IdleLoopTest, PostLoadRedrawEndsItsPassAndTheLockWaitsForUnlockOK)
{
    loop.mbFirstPass = false;
    loop.mbRedrawAfterOpen = true;
    loop.playing = true;
    loop.dragging[0] = true;
    EXPECT_EQ(loop.RunPass(), IdleLoop_cls::PASS_REDRAW_AFTER_OPEN);
    EXPECT_EQ(loop.log, std::vector<std::string>{"redraw"});
    EXPECT_FALSE(loop.mbRedrawAfterOpen);

    // While the project's state is not applied, the lock stays however many
    // passes run.
    loop.playing = false;
    loop.dragging[0] = false;
    GbGLLockForLoading = true;
    GbGLUnlockOK = false;
    for (int i = 0; i < 5; ++i)
        loop.RunPass();
    EXPECT_TRUE(GbGLLockForLoading);
    EXPECT_FALSE(loop.Logged("refresh"));

    GbGLUnlockOK = true;
    loop.log.clear();
    EXPECT_EQ(loop.RunPass(), IdleLoop_cls::PASS_LOCK_RELEASE);
    EXPECT_FALSE(GbGLLockForLoading);
    EXPECT_EQ(loop.log, std::vector<std::string>{"refresh"});
}

TEST_F(IdleLoopTest, DragWithoutPlaybackLoadsNothingAndSleepsTheRestOfTheInterval)
{
    loop.mbFirstPass = false;
    loop.dragging[1] = true;
    loop.dragging[4] = true;
    loop.mLastTimeStamp = loop.now; // the next reading is 1 ms later
    EXPECT_EQ(loop.RunPass(), IdleLoop_cls::PASS_DRAG);
    EXPECT_EQ(loop.log, (std::vector<std::string>{"render", "drag1", "drag4"}));
    EXPECT_EQ(loop.sleeps, std::vector<int>{24});

    // With playback the drag pass plays instead of sleeping on its own.
    loop.log.clear();
    loop.playing = true;
    EXPECT_EQ(loop.RunPass(), IdleLoop_cls::PASS_PLAY);
    EXPECT_TRUE(loop.Logged("step"));
    EXPECT_FALSE(loop.Logged("release"));
}

TEST_F(IdleLoopTest, LoadingFetchesOnlyWhenNothingWasReleasedAndRefreshesOnWork)
{
    loop.mbFirstPass = false;
    struct Case {
        bool release, fetch;
        std::vector<std::string> log;
        bool didWork;
    };
    const Case cases[] = {
        {false, false, {"render", "release", "fetch", "replay"}, false},
        {true, false, {"render", "release", "timeline", "replay"}, true},
        {true, true, {"render", "release", "timeline", "replay"}, true},
        {false, true, {"render", "release", "fetch", "timeline", "replay"}, true},
    };
    for (const Case& c : cases) {
        loop.log.clear();
        loop.releaseWorks = c.release;
        loop.fetchWorks = c.fetch;
        EXPECT_EQ(loop.RunPass(), IdleLoop_cls::PASS_LOAD);
        EXPECT_EQ(loop.log, c.log);
        EXPECT_EQ(loop.mbDidWork, c.didWork);
    }
}

TEST_F(IdleLoopTest, PlaybackPacing)
{
    struct Case {
        const char* name;
        int interval;
        bool stepWorks;
        bool prefetch;
        std::vector<int> sleeps;
    };
    // 1 ms of processor time passes per clock reading.
    const Case cases[] = {
        // The frame shown keeps its interval (1 ms of it is over), then a
        // blocked step sleeps a quarter of the interval.
        {"blocked", 25, false, true, {24, 6}},
        {"blocked, interval 0", 0, false, true, {0}},
        // Prefetch off still waits out the whole interval, asleep: one
        // clock reading (1 ms) then 24 ms of sleep before the step.
        {"prefetch off", 25, true, false, {24}},
        // Interval 0: nothing to wait for, no sleep.
        {"interval 0", 0, true, true, {}},
    };
    for (const Case& c : cases) {
        FakeLoop l;
        l.mbFirstPass = false;
        l.playing = true;
        l.stepWorks = c.stepWorks;
        l.prefetch = c.prefetch;
        l.mFrameInterval = c.interval;
        l.mLastTimeStamp = l.now;
        EXPECT_EQ(l.RunPass(), IdleLoop_cls::PASS_PLAY) << c.name;
        EXPECT_EQ(l.sleeps, c.sleeps) << c.name;
        if (!c.stepWorks) {
            EXPECT_EQ(l.Count("load"), 0) << c.name;
        }
        if (c.name == std::string("prefetch off")) {
            EXPECT_EQ(l.Count("load"), 0);
            EXPECT_LE(l.clockReadings, 2) << "no spinning on the clock";
        }
    }
}

TEST_F(IdleLoopTest, PrefetchLoadsTheNextStepOfEverySlotUntilOneCannotProceed)
{
    loop.mbFirstPass = false;
    loop.playing = true;
    loop.mLastTimeStamp = loop.now;
    loop.tick = 100; // plenty of readings within the interval
    loop.notReadyLoads = 6;
    loop.releaseSlotWorks = false;
    loop.RunPass();
    // The first round: four loads of data index 14 (frame 7 remapped), each
    // not ready, each followed by a release that frees nothing: stop.
    EXPECT_EQ(loop.Count("load"), 4);
    EXPECT_EQ(loop.Count("release-slot"), 4);
    EXPECT_TRUE(loop.Logged("load0:14"));
    EXPECT_TRUE(loop.Logged("load3:14"));
    ASSERT_EQ(loop.sleeps.size(), 1u);

    // Releases that free memory keep the rounds going until time is up.
    FakeLoop busy;
    busy.mbFirstPass = false;
    busy.playing = true;
    busy.mLastTimeStamp = busy.now;
    busy.tick = 1000;
    busy.notReadyLoads = 1000000;
    busy.releaseSlotWorks = true;
    busy.RunPass();
    EXPECT_GT(busy.Count("load"), 4);

    // Everything loaded at the first round: the rest of the interval is
    // slept, not spent reading the clock.
    FakeLoop ready;
    ready.mbFirstPass = false;
    ready.playing = true;
    ready.mLastTimeStamp = ready.now;
    ready.tick = 100;
    ready.RunPass();
    EXPECT_EQ(ready.Count("load"), 4);
    EXPECT_LE(ready.clockReadings, 3);
    ASSERT_EQ(ready.sleeps.size(), 1u);
    EXPECT_EQ(ready.sleeps[0], 25);
}

TEST_F(IdleLoopTest, PlaybackStepsOnlyOnceTheViewHasDrawnTheFrameOfTheLastStep)
{
    loop.mbFirstPass = false;
    loop.playing = true;
    loop.mLastTimeStamp = loop.now;
    loop.awaitingView = 2;
    // Waiting for the drawing: no step, no loading, a short sleep that lets
    // the toolkit draw between the passes.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(loop.RunPass(), IdleLoop_cls::PASS_PLAY);
        EXPECT_FALSE(loop.Logged("step"));
        EXPECT_EQ(loop.Count("load"), 0);
    }
    EXPECT_EQ(loop.sleeps, (std::vector<int>{6, 6}));
    // Drawn: the step comes, and only the rest of the interval is slept
    // (the drawing took longer than the interval: no sleep at all).
    loop.sleeps.clear();
    loop.now += 40000;
    loop.RunPass();
    EXPECT_TRUE(loop.Logged("step"));
    EXPECT_TRUE(loop.sleeps.empty());

    // Interval 0 still lets the toolkit in.
    FakeLoop fast;
    fast.mbFirstPass = false;
    fast.playing = true;
    fast.mFrameInterval = 0;
    fast.awaitingView = 1;
    fast.RunPass();
    EXPECT_EQ(fast.sleeps, std::vector<int>{1});
    EXPECT_FALSE(fast.Logged("step"));
}

TEST_F(IdleLoopTest, ImageSequenceOutputSwitchesRepeatOffFirst)
{
    loop.mbFirstPass = false;
    loop.playing = true;
    loop.imageOutput = true;
    loop.RunPass();
    ASSERT_GE(loop.log.size(), 2u);
    EXPECT_EQ(loop.log[1], "repeat-off");
    EXPECT_EQ(loop.log[2], "step");
    EXPECT_FALSE(loop.repeat);
}

class IdleLoopInWindow : public ProgramTest {};

TEST_F(IdleLoopInWindow, RecordingFromViewZeroSwitchesRepeatOffAtTheFirstPlaybackStep)
{
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(time != nullptr && view != nullptr && frame->mpCIdleLoop != nullptr);
    time->mCRepeat.mValue = true;
    time->mbPlay = true;
    frame->mpCIdleLoop->mbFirstPass = false;
    // Playing without a recording keeps repeat.
    EXPECT_EQ(frame->mpCIdleLoop->RunPass(), IdleLoop_cls::PASS_PLAY);
    EXPECT_TRUE(time->mCRepeat.mValue);
    for (bool* recording : {&frame->mbImgSeqRecording, &view->mbRecording, &view->mbRecordingIso}) {
        time->mCRepeat.mValue = true;
        time->mbPlay = true;
        *recording = true;
        frame->mpCIdleLoop->RunPass();
        *recording = false;
        EXPECT_FALSE(time->mCRepeat.mValue);
    }
    time->mbPlay = false;
}

// Space starts playback; the toolkit's own event loop then runs for two
// seconds: the time moves, never faster than the frame rate, and the program
// waits asleep between steps instead of spinning through idle passes that
// read the clock. The idle passes are counted rather than the processor time:
// the drawing of a step (the GL driver's threads included) takes what it
// takes on a loaded machine, but a loop that spins shows in its pass count
// whatever the load.
TEST_F(IdleLoopInWindow, PlaybackKeepsItsFrameRateWithoutPinningACore)
{
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_TRUE(time != nullptr && frame->mpCIdleLoop != nullptr);
    EXPECT_EQ(frame->mpCIdleLoop->mFrameInterval, 25);
    // What "Wait(ms)" of the play options sets.
    const int interval = 250;
    frame->mpCIdleLoop->mFrameInterval = interval;
    time->mCRepeat.mValue = false;
    time->mCurrentFrame = 0;
    // A small window: the drawing of a step is quick on a loaded machine.
    frame->SetSize(640, 480);
    frame->Raise();
    frame->mpCViewArea->SetFocus();
    ASSERT_TRUE(FocusWithin(frame->mpCViewArea));
    wxUIActionSimulator sim;
    sim.Char(WXK_SPACE);
    ASSERT_TRUE(WaitFor([&] { return time->mbPlay; }, 3000));

    int idlePasses = 0;
    auto countPass = [&](wxIdleEvent& event) {
        if (event.GetEventObject() == frame)
            ++idlePasses;
        event.Skip();
    };
    frame->Bind(wxEVT_IDLE, countPass);
    const int firstFrame = time->mCurrentFrame;
    const auto wallStart = std::chrono::steady_clock::now();
    {
        wxGUIEventLoop loop;
        wxTimer end;
        end.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
        end.StartOnce(2000);
        loop.Run();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const int frames = time->mCurrentFrame - firstFrame;
    frame->Unbind(wxEVT_IDLE, countPass);
    EXPECT_TRUE(time->mbPlay) << "stopped at frame " << time->mCurrentFrame;
    sim.Char(WXK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return !time->mbPlay; }, 3000));

    const double expected = wall * 1000.0 / interval;
    std::printf("playback: %d frames in %.2f s (%.1f at the rate), %d idle passes\n", frames, wall, expected,
                idlePasses);
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, expected + 1.0);
    // A pass steps once or finishes loading ahead; a spinning loop would
    // make thousands in two seconds.
    EXPECT_LE(idlePasses, 3 * (frames + 1) + 10);
}

// What view 0 drew, paint by paint (the view tells the main window each
// frame it puts on the screen), with each paint made slower on request.
std::vector<int> gDrawnByViewZero;
int gSlowPaintMs = 0;
void (*gProgramFrameDrawn)(FrameMain_cls*, MainGLCanvas_cls*, int) = nullptr;

void RecordFrameDrawn(FrameMain_cls* frame, MainGLCanvas_cls* view, int sceneFrame)
{
    if (view == frame->GetPCGLCanvas(0)) {
        gDrawnByViewZero.push_back(sceneFrame);
        if (gSlowPaintMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(gSlowPaintMs));
    }
    gProgramFrameDrawn(frame, view, sceneFrame);
}

// Playback of a 20-frame series at interval 1 shows each frame in view 0,
// in order, none skipped: the toolkit draws a view only between idle
// passes, so a pass that stepped again before then left the frame unseen.
// With a paint slower than the frame interval the frames come later, still
// all of them. Nothing is posted while it plays.
TEST_F(IdleLoopInWindow, PlaybackShowsEveryFrameInViewZeroLateRatherThanNever)
{
    for (int f = 0; f < 20; ++f)
        BallDf3(wxString::Format("series%04d.df3", f).ToStdString(), 8);
    FrameMain_cls* frame = Start();
    frame->SetSize(640, 480);
    mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("series0000.df3")), true);
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_EQ(slots->GetMaxFrame(), 19);
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 19;
    time->mCStep.mValue = 1;
    time->mCRepeat.mValue = false;
    frame->mpCIdleLoop->mFrameInterval = 25;
    // Every frame loaded: playback never has to wait for data here.
    ASSERT_TRUE(WaitFor(
        [&] {
            for (unsigned f = 0; f < 20; ++f)
                if (!slots->IsPlayTexConditionSatisfied(f))
                    return false;
            return true;
        },
        30000));

    gProgramFrameDrawn = ViewsSeam_cls::mspFnFrameDrawn;
    ViewsSeam_cls::mspFnFrameDrawn = RecordFrameDrawn;
    struct Restore {
        ~Restore()
        {
            ViewsSeam_cls::mspFnFrameDrawn = gProgramFrameDrawn;
            gSlowPaintMs = 0;
        }
    } restore;
    std::vector<int> expected;
    for (int f = 0; f < 20; ++f)
        expected.push_back(f);
    for (int slowMs : {0, 60}) {
        gSlowPaintMs = 0;
        time->mCurrentFrame = 0;
        time->UpdateDF3SeqGUI(true);
        gDrawnByViewZero.clear();
        frame->GetPCGLCanvas(0)->Refresh(false);
        ASSERT_TRUE(WaitFor([] { return !gDrawnByViewZero.empty() && gDrawnByViewZero.back() == 0; }, 5000));
        gSlowPaintMs = slowMs;
        Press(frame->mpCControlPanel, ControlPanel_cls::ID_BUTTON_PLAY_FWD1);
        ASSERT_TRUE(time->mbPlay);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(RunLoopUntil([&] { return !time->mbPlay; }, 30000)) << "stopped at " << time->mCurrentFrame;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gSlowPaintMs = 0;
        // A frame may be painted more than once; each comes in its turn.
        std::vector<int> shown;
        for (int f : gDrawnByViewZero)
            if (shown.empty() || shown.back() != f)
                shown.push_back(f);
        std::string text;
        for (int f : shown)
            text += std::to_string(f) + " ";
        EXPECT_EQ(shown, expected) << "slow paint " << slowMs << " ms: " << text;
        if (slowMs > 0) {
            EXPECT_GE(seconds, 19 * slowMs / 1000.0);
        }
        if (time->mbPlay)
            Press(frame->mpCControlPanel, ControlPanel_cls::ID_BUTTON_PLAY_FWD1);
    }
}

} // namespace

// The extra window showing "Copy of View 0" turns with view 0 while its
// inertia spin goes on after a Control + left flick, not only while a button
// is held.
TEST_F(IdleLoopInWindow, ACopyOfViewZeroTurnsWithItsInertiaSpin)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    for (int i = 0; i < 5; ++i)
        frame->GetPCGLCanvas(i)->mCShowData.mValue = false;
    Menu(frame, 6088);
    MainGLCanvas_cls* extra = frame->GetPCGLCanvas(4);
    ASSERT_TRUE(WaitFor([&] { return extra->IsShownOnScreen() && view->IsShownOnScreen(); }, 5000));
    wxComboBox* box = extra->mpCGLCanvasCtrl->mpCComboBox;
    ASSERT_TRUE(WaitFor([box] { return box->FindString("Copy of View 0", true) != wxNOT_FOUND; }, 5000));
    const int entry = box->FindString("Copy of View 0", true);
    box->SetSelection(entry);
    wxCommandEvent pick(wxEVT_COMBOBOX, box->GetId());
    pick.SetInt(entry);
    pick.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(pick);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(extra->mCDisplayMode.mValue, 24);
    frame->Raise();

    // A flick: the button is let go while the mouse still moves. The spin
    // goes on only when the last sample before the release was taken in
    // motion; on a busy machine the idle passes may sample at rest in
    // between, so the flick is made again until it spins.
    wxUIActionSimulator sim;
    InputWatch input;
    const wxSize size = view->GetClientSize();
    const wxPoint centre = view->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
    struct ReleaseOnMotion : wxEventFilter {
        wxUIActionSimulator* sim = nullptr;
        int x = 0;
        bool sent = false;
        int FilterEvent(wxEvent& e) override
        {
            if (!sent && e.GetEventType() == wxEVT_MOTION && wxGetMousePosition().x >= x) {
                sent = true;
                sim->MouseUp(wxMOUSE_BTN_LEFT);
            }
            return Event_Skip;
        }
    };
    for (int attempt = 0; attempt < 5 && !view->mbSpinning; ++attempt) {
        const wxPoint from = centre + wxPoint(-60 + 10 * attempt, 0);
        ASSERT_TRUE(InputWatch::Modifier(sim, WXK_CONTROL, true));
        ASSERT_TRUE(input.MoveTo(sim, from));
        ASSERT_TRUE(input.ButtonDown(sim, wxMOUSE_BTN_LEFT));
        ReleaseOnMotion releaser;
        releaser.sim = &sim;
        releaser.x = from.x + 48;
        wxEvtHandler::AddFilter(&releaser);
        {
            InputSeen up(wxEVT_LEFT_UP);
            for (int dx = 8; dx <= 48; dx += 8)
                sim.MouseMove(from + wxPoint(dx, 0));
            EXPECT_TRUE(up.Wait());
        }
        wxEvtHandler::RemoveFilter(&releaser);
        ASSERT_TRUE(InputWatch::Modifier(sim, WXK_CONTROL, false));
        ASSERT_TRUE(QueuedEventsHandled());
    }
    ASSERT_TRUE(view->mbSpinning);

    // The idle passes turn view 0 and paint the copy each time.
    const int drawn = extra->mRenderCount + extra->mCachedCount;
    const Direction_cls start = view->mCCamPos.mCDir;
    auto along = [&](const Direction_cls& a, const Direction_cls& b) {
        double d = 0.0;
        for (int k = 0; k < 3; ++k)
            d += a.mFront[k] * b.mFront[k];
        return d;
    };
    EXPECT_TRUE(WaitFor(
        [&] { return along(start, view->mCCamPos.mCDir) < 0.99 && extra->mRenderCount + extra->mCachedCount > drawn + 2; },
        10000))
        << "view 0 turned to " << along(start, view->mCCamPos.mCDir) << "; the copy was painted "
        << extra->mRenderCount + extra->mCachedCount - drawn << " times";
    // The copy shows the camera view 0 turned to, about.
    EXPECT_TRUE(WaitFor([&] { return along(extra->mCCamPos.mCDir, view->mCCamPos.mCDir) > 0.995; }, 5000));

    // A plain drag stops the spin.
    const wxPoint p = centre + wxPoint(-40, 20);
    ASSERT_TRUE(input.MoveTo(sim, p));
    ASSERT_TRUE(input.ButtonDown(sim, wxMOUSE_BTN_LEFT));
    ASSERT_TRUE(input.MoveTo(sim, p + wxPoint(5, 0)));
    ASSERT_TRUE(input.ButtonUp(sim, wxMOUSE_BTN_LEFT));
    EXPECT_TRUE(WaitFor([&] { return !view->mbSpinning; }, 5000));
}

// A Control + left drag (the inertia spin) held still before the button is
// let go leaves the view standing, and the program's background work goes on:
// the frames of a sequence opened then are prefetched, as without a spin.
TEST_F(IdleLoopInWindow, AnInertiaSpinHeldStillBeforeTheReleaseEndsAndLoadingGoesOn)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady && view->IsShownOnScreen(); }, 10000));
    // Frames large enough to be prefetched (a megabyte of texture a step).
    for (int i = 0; i < 4; ++i)
        BallDf3("seq" + std::to_string(1000 + i) + ".df3", 128);
    // The play bar's "Prefetch" box, clicked.
    wxCheckBox* prefetch = frame->mpCControlPanel->mpCCheckBoxPrefetch;
    prefetch->SetValue(true);
    wxCommandEvent click(wxEVT_CHECKBOX, prefetch->GetId());
    click.SetInt(1);
    click.SetEventObject(prefetch);
    prefetch->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(frame->mpCDF3SeqCtrl->mbPrefetch);

    wxUIActionSimulator sim;
    InputWatch input;
    const wxSize size = view->GetClientSize();
    const wxPoint centre = view->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
    ASSERT_TRUE(InputWatch::Modifier(sim, WXK_CONTROL, true));
    ASSERT_TRUE(input.MoveTo(sim, centre));
    ASSERT_TRUE(input.ButtonDown(sim, wxMOUSE_BTN_LEFT));
    ASSERT_TRUE(input.MoveTo(sim, centre + wxPoint(6, 0)));
    ASSERT_TRUE(input.MoveTo(sim, centre + wxPoint(12, 0)));
    // Held still until the idle passes have taken a sample at rest.
    ASSERT_TRUE(WaitFor(
        [&] {
            const MouseNormalized_cls spin(view->mpCMouseSpin, view->GetClientSize());
            return spin.GetDX() == 0.0 && spin.GetDY() == 0.0;
        },
        10000));
    ASSERT_TRUE(input.ButtonUp(sim, wxMOUSE_BTN_LEFT));
    ASSERT_TRUE(InputWatch::Modifier(sim, WXK_CONTROL, false));
    ASSERT_TRUE(QueuedEventsHandled());
    const Direction_cls before = view->mCCamPos.mCDir;

    int shown = 0;
    {
        ModalDialogAnswerer user(Choose(mDir.file("seq1000.df3"), &shown));
        Menu(frame, 6001);
    }
    ASSERT_EQ(shown, 1);
    DF3Sequence_cls* sequence = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    ASSERT_EQ(sequence->GetLastIndex(), 3);
    EXPECT_TRUE(WaitFor(
        [&] {
            for (int i = 0; i <= 3; ++i)
                if (!sequence->IsQuickReady(i) && !sequence->GetPDF3(i)->IsReadFinished())
                    return false;
            return true;
        },
        30000))
        << "the frames after the first were not prefetched";
    // The view stood all the while.
    double along = 0.0;
    for (int k = 0; k < 3; ++k)
        along += before.mFront[k] * view->mCCamPos.mCDir.mFront[k];
    EXPECT_NEAR(along, 1.0, 1e-9);
}
