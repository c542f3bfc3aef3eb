// The scene clock: settings and project text, conversions, stepping with
// repeat and play modes, large steps against the data slots' readiness,
// marks, areas, frame count, time remap and the time-line refresh.
#include <climits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "animation/clsTimeCtrl.h"
#include "base/clsReadRefusals.h"
#include "app/clsFrameMain.h"
#include "base/clsUndoManager.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsTimeLinePanel.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

// Much of the clock's state is static and shared by the whole process, so both fixtures call this
// before and after a test. The round-trip test also calls it halfway, so that the second clock
// can't pass on values left by the first.
void ResetTimeGlobals()
{
    GCUndoList.Clear();
    GCUndoList.ResetBlockDepth();
    Parameters_cls::SetFrameNumber(1, 1);
    Parameters_cls::msCurrentDoubleIndex = 0.0;
    // The three static pointers are cleared so that none still holds the address of an object from
    // a finished test.
    Parameters_cls::mspVPInstancePrim = nullptr;
    MainGLCanvas_cls::mspCSelectedItem = nullptr;
    TimeCtrl_cls::mspCDF3SeqCtrlLink = nullptr;
    // An empty list is not what a constructed clock leaves: the constructor sizes it to one mark
    // per frame, which SettingsLinesInOrderWithDefaults checks after this reset.
    TimeLinePanel_cls::msVBSnippingTag.clear();
}

// Data slots whose readiness the test decides: frames in mNotReady are not
// ready; every readiness question is noted.
class SlotsStub : public DF3SeqCtrl_cls {
public:
    SlotsStub(wxWindow* parent, TimeCtrl_cls* time) : DF3SeqCtrl_cls(parent, time) {}
    bool IsPlayTexConditionSatisfied(unsigned int frame) override
    {
        // The question is noted before it is answered, so frames that turn out not ready are in
        // the list too.
        mAsked.push_back(static_cast<int>(frame));
        return mNotReady.count(static_cast<int>(frame)) == 0;
    }
    std::set<int> mNotReady;
    std::vector<int> mAsked;
};

// Sets the settings the way a project would.
void SetClock(TimeCtrl_cls& c, int max, int step, bool repeat, int cur, int waMin = 0, int waMax = -1)
{
    // Writing mValue directly goes round SetMaxFrame: the area ends are not adjusted and the mark
    // list keeps its size. A test that needs matching marks must bring them up to date itself, as
    // the marks test does with UpdateDF3SeqGUI.
    c.mCMaxFrame.mValue = max;
    // SetMaxFrame leaves the previous count equal to the new one, so the direct write does the
    // same.
    c.mPrevMaxFrame = max;
    c.mCStep.mValue = step;
    c.mCRepeat.mValue = repeat;
    c.mCWorkAreaMin.mValue = waMin;
    // A negative waMax means "up to the last frame". An explicit 0 is kept, which the tests with
    // max frame 0 rely on.
    c.mCWorkAreaMax.mValue = waMax < 0 ? max : waMax;
    // The active area covers the whole scene here; tests that need another one set it after this
    // call.
    c.mCActiveAreaMin.mValue = 0;
    c.mCActiveAreaMax.mValue = max;
    // The frame is stored as given, neither rounded to the step nor checked against the areas.
    c.mCurrentFrame = cur;
}

// A clock alone, with no time-line window.
class Clock : public ::testing::Test {
protected:
    void SetUp() override { ResetTimeGlobals(); }
    void TearDown() override { ResetTimeGlobals(); }

};

// A clock linked to data slots and a time-line window in a frame.
class ClockWithTimeLine : public GuiTest {
protected:
    void SetUp() override
    {
        ResetTimeGlobals();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "clock");
        // Refresh commands are counted where they arrive, at the frame, so mRefreshes tells how
        // often the clock asked for a redraw.
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++mRefreshes; }, DF3SeqGUI_cls::ID_MENU_REFRESH);
        mpGUI = new DF3SeqGUI_cls(mpFrame, &mClock);
        mpSlots = new SlotsStub(mpFrame, &mClock);
        mpSlots->mpCDF3SeqGUI = mpGUI;
        // The link is set after ResetTimeGlobals, which would clear it again.
        TimeCtrl_cls::mspCDF3SeqCtrlLink = mpSlots;
    }
    void TearDown() override
    {
        // The slots window is deleted while its parent frame and the clock still exist; wxWidgets
        // takes a deleted child off its parent's list. The reset that follows clears the static
        // link, which still holds the old address.
        delete mpSlots;
        ResetTimeGlobals();
        GuiTest::TearDown();
    }

    // As a member the clock is constructed before SetUp and destroyed after TearDown, so it
    // outlives the windows that were given its address. SetUp's reset also empties the mark list
    // its constructor had sized.
    TimeCtrl_cls mClock;
    wxFrame* mpFrame = nullptr;
    DF3SeqGUI_cls* mpGUI = nullptr;
    SlotsStub* mpSlots = nullptr;
    int mRefreshes = 0;
};

// ReadStrLine gets the stream as well as the line, so a block such as the time remap can read its
// further lines itself; the loop goes on with whatever line comes after it.
std::wstring ReadInto(TimeCtrl_cls& c, const wxString& text)
{
    std::wistringstream stream(text.ToStdWstring());
    std::wstring line;
    std::wstring ignored;
    while (std::getline(stream, line))
        c.ReadStrLine(stream, line);
    return ignored;
}

} // namespace

// ---------------------------------------------------------------------------
// settings and text

TEST_F(Clock, SettingsLinesInOrderWithDefaults)
{
    TimeCtrl_cls c;
    // The whole text is compared, so the order of the lines counts, and with the remap off no
    // remap block may follow the last setting.
    EXPECT_EQ(c.SerializeParam(), wxString("DF3MaxFrame=99\n"
                                           "DF3WorkAreaMin=0\n"
                                           "DF3WorkAreaMax=99\n"
                                           "DF3ActiveAreaMin=0\n"
                                           "DF3ActiveAreaMax=99\n"
                                           "DF3SequenceUseTimeRemap=0\n"
                                           "DF3SequenceStep=1\n"
                                           "DF3SequenceRepeat=0\n"
                                           "DF3SequenceSceneLengthType=0\n"));
    EXPECT_FALSE(c.mbPlay);
    EXPECT_EQ(c.mPlayMode, 3);
    EXPECT_EQ(c.mPlayDirection, 1);
    EXPECT_EQ(c.mCurrentFrame, 0);
    // Frames run from 0 to 99 inclusive, so there is one mark more than the max frame.
    EXPECT_EQ(TimeLinePanel_cls::msVBSnippingTag.size(), 100u);
    // The remap curve starts as one key at 0 holding 0.
    ASSERT_EQ(c.mCTimeRemap.GetKeyNumber(), 1u);
    EXPECT_EQ(c.mCTimeRemap.mVCKeyFrame[0].mTime, 0.0);
    EXPECT_EQ(c.mCTimeRemap.mVCKeyFrame[0].mpValue[0], 0.0);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

TEST_F(Clock, ProjectBlockRoundTripWithTheTimeRemap)
{
    TimeCtrl_cls src;
    // Both area ends stand at the old max of 99 and follow it down to 49, which is why the text
    // below has 49 for them though the test never sets them.
    src.SetMaxFrame(49);
    src.mCWorkAreaMin.mValue = 5;
    src.mCActiveAreaMin.mValue = 2;
    src.mCStep.mValue = 3;
    src.mCRepeat.mValue = true;
    src.mCSceneLengthType.mValue = 1;
    // Switching the remap on replaces the curve with the identity, 0 at time 0 and 49 at time 1.
    // The key has to be added afterwards or it would be lost.
    src.SetBUseTimeRemap(true);
    src.mCTimeRemap.ExecCommandSetKey(0.5, std::vector<double>{10.0}.data(), 3, nullptr, nullptr);
    const wxString text = src.SerializeParam();
    EXPECT_TRUE(text.StartsWith("DF3MaxFrame=49\nDF3WorkAreaMin=5\nDF3WorkAreaMax=49\n"
                                "DF3ActiveAreaMin=2\nDF3ActiveAreaMax=49\nDF3SequenceUseTimeRemap=1\n"
                                "DF3SequenceStep=3\nDF3SequenceRepeat=1\nDF3SequenceSceneLengthType=1\n"
                                "--TimeRemap\nParameter_TimeRemap\ndimension 1\ntimeDepend 1\n"));
    // A key line holds time, dimension, type, value and two slopes. The end keys' slopes are those
    // of the straight line to the middle key: (10 - 0) / 0.5 = 20 and (49 - 10) / 0.5 = 78.
    EXPECT_TRUE(text.EndsWith("itemnum 3\n0 1 1 0 20 20\n0.5 1 3 10 0 0\n1 1 1 49 78 78\n"));

    ResetTimeGlobals();
    TimeCtrl_cls dst;
    // Foreign lines before and after the block check that the clock passes over what it doesn't
    // know and that the remap reader stops at the end of its own block.
    ReadInto(dst, "Header=1\n" + text + "PovOther=1\n");
    EXPECT_EQ(dst.SerializeParam(), text);
    // The reset had put this at 1, so 49 can only come from reading the text.
    EXPECT_EQ(Parameters_cls::msFrameNumber, 49);
    EXPECT_EQ(dst.GetRemappedIndex(49), 49);
    // Reading does not record anything.
    EXPECT_EQ(GCUndoList.GetSize(), 0u);

    // With the remap off the block has no remap lines.
    dst.mCUseTimeRemap.mValue = false;
    EXPECT_FALSE(dst.SerializeParam().Contains("TimeRemap\n"));
}

TEST_F(Clock, StepAndMaxFrameFromAFileStayUsable)
{
    // Each value taken into the clock's range is listed with the file's
    // refused lines, with the value it was read as.
    struct Case {
        const char* text;
        int max, step, waMin, aaMax;
        std::vector<std::string> listed;
    };
    // Extreme values come in pairs of result and report: a value outside its range is stored at
    // the nearest limit, and the list names the line together with the stored value.
    const Case cases[] = {
        {"DF3SequenceStep=0\n", 99, 1, 0, 99, {"line 1: DF3SequenceStep=0 (read as 1)"}},
        {"DF3SequenceStep=-4\n", 99, 1, 0, 99, {"line 1: DF3SequenceStep=-4 (read as 1)"}},
        {"DF3MaxFrame=-7\n", 0, 1, 0, 0, {"line 1: DF3MaxFrame=-7 (read as 0)"}},
        {"DF3MaxFrame=2000\nDF3SequenceStep=25\nDF3ActiveAreaMax=2000\n", 2000, 25, 0, 2000, {}},
        // An area end past a smaller count is narrowed by the area check,
        // as in a session.
        {"DF3MaxFrame=49\nDF3WorkAreaMax=80\n", 49, 1, 0, 49, {}},
        {"DF3MaxFrame=2147483647\nDF3SequenceStep=2147483647\nDF3WorkAreaMin=-2147483648\n"
         "DF3ActiveAreaMax=2147483647\n",
         TimeCtrl_cls::kMaxFrameLimit,
         30, // the play interval's field offers 1..30
         0,
         TimeCtrl_cls::kMaxFrameLimit,
         {"line 1: DF3MaxFrame=2147483647 (read as 1000000)", "line 2: DF3SequenceStep=2147483647 (read as 30)",
          "line 3: DF3WorkAreaMin=-2147483648 (read as 0)", "line 4: DF3ActiveAreaMax=2147483647 (read as 1000000)"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TimeCtrl_cls c;
        // Starting at frame 50 puts the current frame past the end in the cases with max 0 and 49,
        // so reading has to bring it back as well.
        c.mCurrentFrame = 50;
        std::wistringstream stream(wxString(k.text).ToStdWstring());
        // Collecting is started for this stream before the first line is read; End() further down
        // returns the entries gathered since.
        ReadRefusals_cls::Begin(stream);
        std::wstring line;
        while (std::getline(stream, line))
            c.ReadStrLine(stream, line);
        std::vector<std::string> listed;
        for (const wxString& entry : ReadRefusals_cls::End())
            listed.push_back(entry.utf8_string());
        EXPECT_EQ(listed, k.listed);
        EXPECT_EQ(c.mCMaxFrame.mValue, k.max);
        EXPECT_EQ(c.mCStep.mValue, k.step);
        EXPECT_EQ(c.mCWorkAreaMin.mValue, k.waMin);
        EXPECT_EQ(c.mCActiveAreaMax.mValue, k.aaMax);
        // The marks must be resized by the reading itself, because the stepping calls below index
        // them by frame.
        EXPECT_EQ(TimeLinePanel_cls::msVBSnippingTag.size(), size_t(k.max) + 1);
        EXPECT_LE(c.mCurrentFrame, k.max);
        // Nothing divides by zero, overflows or walks off the marks.
        c.FrameStep(1, true);
        c.SnipNext();
        c.SnipPrev();
        c.ZoomOut();
        c.ZoomIn();
        c.FrameMoveL(-1);
        EXPECT_GE(c.GetOffsetForImgSeq(), 0);
        EXPECT_LE(c.mCurrentFrame, k.max);
    }
}

TEST_F(Clock, PovRayIniFrameLines)
{
    TimeCtrl_cls c;
    SetClock(c, 240, 1, false, 0, 12, 200);
    // The first two lines span the whole scene and the subset lines the work area, so POV-Ray
    // renders frames 12 to 200 with the clock values they have in the full animation.
    EXPECT_EQ(c.GetPovStrLength(),
              wxString("Initial_Frame=0\nFinal_Frame=240\nSubset_Start_Frame=12\nSubset_End_Frame=200\n"));
}

// ---------------------------------------------------------------------------
// conversions

TEST_F(Clock, Conversions)
{
    TimeCtrl_cls c;
    SetClock(c, 99, 1, false, 33, 10, 60);
    // An index of -1 stands for the current frame, here 33.
    EXPECT_DOUBLE_EQ(c.GetDoubleIndex(-1), 33.0 / 99);
    EXPECT_DOUBLE_EQ(c.GetDoubleIndexWAMin(), 10.0 / 99);
    EXPECT_DOUBLE_EQ(c.GetDoubleIndexWAMax(), 60.0 / 99);
    // The result is rounded to the nearest frame: 0.335 * 99 = 33.165 gives 33, and 0.9999 * 99 =
    // 98.99 gives 99 on the next line.
    EXPECT_EQ(c.GetIndexFromDouble(0.335), 33);
    EXPECT_EQ(c.GetIndexFromDouble(0.9999), 99);
    // A product too large for an int is held at INT_MAX; converting it directly would be undefined
    // behaviour.
    EXPECT_EQ(c.GetIndexFromDouble(1e300), INT_MAX);
    // Progress is measured within the work area, not the scene: (33 - 10) / (60 - 10) is 46
    // percent.
    EXPECT_DOUBLE_EQ(c.GetPercentage(), 46.0);
    // The work area includes its last frame.
    EXPECT_TRUE(c.IsWorkingArea(60));
    EXPECT_FALSE(c.IsWorkingArea(61));
    c.mCStep.mValue = 5;
    c.mCurrentFrame = 35;
    // The offset counts steps from the work-area start: (35 - 10) / 5 = 5.
    EXPECT_EQ(c.GetOffsetForImgSeq(), 5);

    SCOPED_TRACE("max frame 0");
    // With a single frame, both the max frame and the width of the work area are 0. Each
    // conversion that would divide by one of them has to give 0 instead of infinity or NaN.
    SetClock(c, 0, 1, false, 0, 0, 0);
    EXPECT_EQ(c.GetDoubleIndex(5), 0.0);
    EXPECT_EQ(c.GetDoubleIndexAAMax(), 0.0);
    EXPECT_EQ(c.GetIndexFromDouble(0.7), 0);
    EXPECT_EQ(c.GetPercentage(), 0.0);
    c.DispatchTimeData();
    EXPECT_EQ(ParametersPanel_cls::msDobCurrent, 0.0);
    EXPECT_EQ(TimeLinePanel_cls::msDobWAMax, 0.0);
    EXPECT_EQ(Parameters_cls::msResolution, 1.0);
}

TEST_F(Clock, PathSampleInterval)
{
    // The pairs sit on both sides of each limit, which shows that 200, 500 and 1000 themselves
    // still belong to the finer interval.
    const std::pair<int, int> cases[] = {{200, 1}, {201, 2}, {500, 2}, {501, 5}, {1000, 5}, {1001, 10}};
    for (const auto& [frames, interval] : cases)
        EXPECT_EQ(TimeCtrl_cls::GetInterval(frames), interval) << frames;
}

TEST_F(Clock, RemappedIndex)
{
    TimeCtrl_cls c;
    SetClock(c, 10, 1, false, 4);
    // As in GetDoubleIndex, -1 means the current frame; another negative index, such as -5, is
    // taken as frame 0.
    EXPECT_EQ(c.GetRemappedIndex(-1), 4);
    EXPECT_EQ(c.GetRemappedIndex(-5), 0);
    EXPECT_EQ(c.GetRemappedIndexDouble(7), 7.0);

    c.mCUseTimeRemap.mValue = true;
    // Curve values are cut down to a whole frame, with a small allowance for rounding errors:
    // 4.999995 is close enough to count as 5, while 4.9999 stays 4. Negative values become 0 and
    // huge ones stop at INT_MAX.
    const std::pair<double, int> cases[] = {{4.999995, 5}, {4.9999, 4}, {-0.3, 0}, {1e300, INT_MAX}};
    for (const auto& [value, frame] : cases) {
        SCOPED_TRACE(value);
        // This leaves a curve with one constant value, so the frame asked for below has no
        // influence on the result.
        c.mCTimeRemap.ExecCommandInitSet(&value);
        EXPECT_EQ(c.GetRemappedIndex(3), frame);
        // The double form keeps the fraction and does not limit large values; it only raises
        // negative ones to 0.
        EXPECT_EQ(c.GetRemappedIndexDouble(3), value < 0 ? 0.0 : value);
    }
    SCOPED_TRACE("max frame 0 evaluates the curve at time 0");
    c.mCMaxFrame.mValue = 0;
    const double v0 = 2.0;
    const double v1 = 8.0;
    c.mCTimeRemap.ExecCommandInitSet(&v0);
    // The curve holds different values at its two ends, so the answer 2 shows that it was read at
    // time 0 and not at time 1.
    c.mCTimeRemap.ExecCommandSetKey(1.0, &v1, 0, nullptr, nullptr);
    EXPECT_EQ(c.GetRemappedIndex(6), 2);
}

// ---------------------------------------------------------------------------
// stepping

TEST_F(Clock, SetIndexRoundsToTheStepAndChecksTheAreas)
{
    TimeCtrl_cls c;
    SetClock(c, 99, 5, false, 0);
    // Rounding goes down to a multiple of the step: 7 becomes 5.
    c.SetIndex(7);
    EXPECT_EQ(c.mCurrentFrame, 5);
    // Without repeat, 150 is first held at 99 and then rounded down to 95. With repeat, the same
    // call below goes to frame 0.
    c.SetIndex(150);
    EXPECT_EQ(c.mCurrentFrame, 95);
    c.mCRepeat.mValue = true;
    c.SetIndex(150);
    EXPECT_EQ(c.mCurrentFrame, 0);
    c.mCActiveAreaMin.mValue = 20;
    // Frame 3 rounds down to 0, which lies before the active area, so the frame is moved up to its
    // start at 20.
    c.SetIndex(3);
    EXPECT_EQ(c.mCurrentFrame, 20);
}

TEST_F(Clock, FrameStepAndNextStep)
{
    struct Case {
        const char* what;
        int max, step;
        bool repeat;
        int cur, waMin, waMax, dir;
        bool clamp;
        int expected;
    };
    // The order of the checks decides these results. 95 + 5 = 100 is held at 99 and then rounded
    // to 95; a backward wrap goes to 99 and is rounded to 95 too; a forward wrap goes to 0 and
    // then up to the work-area start at 10.
    const Case cases[] = {
        {"past the end is clamped, then rounded", 99, 5, false, 95, 0, 99, 1, false, 95},
        {"forward at max wraps with repeat", 99, 1, true, 99, 0, 99, 1, false, 0},
        {"backward at 0 stays without repeat", 99, 1, false, 0, 0, 99, -1, false, 0},
        {"backward at 0 wraps to max rounded", 99, 5, true, 0, 0, 99, -1, false, 95},
        {"plain step", 99, 3, false, 30, 0, 99, 1, false, 33},
        {"work-area end holds", 99, 1, false, 50, 0, 50, 1, true, 50},
        {"work-area end holds with repeat", 99, 1, true, 50, 0, 50, 1, true, 50},
        {"wrap lands in the work area", 99, 1, true, 99, 10, 99, 1, true, 10},
        {"without clamp the work area is left", 99, 1, false, 50, 0, 50, 1, false, 51},
        {"dir 0 does not clamp", 99, 1, false, 70, 0, 50, 0, true, 70},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TimeCtrl_cls c;
        SetClock(c, k.max, k.step, k.repeat, k.cur, k.waMin, k.waMax);
        // CalcNextStep only computes the frame, which the check of mCurrentFrame after it
        // confirms; FrameStep must then arrive at the same one.
        EXPECT_EQ(c.CalcNextStep(k.dir, k.clamp, true), k.expected);
        EXPECT_EQ(c.mCurrentFrame, k.cur);
        c.FrameStep(k.dir, k.clamp);
        EXPECT_EQ(c.mCurrentFrame, k.expected);
    }
    SCOPED_TRACE("no wrap without the wrap flag");
    TimeCtrl_cls c;
    SetClock(c, 99, 1, true, 99);
    // Repeat is on here, yet the frame holds at the end: a wrap needs both the setting and the
    // flag in the third argument.
    EXPECT_EQ(c.CalcNextStep(1, false, false), 99);
    c.mCurrentFrame = 0;
    EXPECT_EQ(c.CalcNextStep(-1, false, false), 0);
}

TEST_F(ClockWithTimeLine, LargeStepFollowsTheSlotsReadiness)
{
    struct Case {
        const char* what;
        int cur, dir;
        std::set<int> notReady;
        int expected;
    };
    // max 30, step 2, work area [4, 24]
    const std::vector<Case> cases = {
        {"ready run ends before the first frame not ready", 6, 1, {14, 20}, 12},
        {"ready run reaches the work-area end", 6, 1, {}, 24},
        {"not ready: advance to the first ready frame", 6, 1, {8, 10, 12}, 14},
        {"not ready up to the edge ends at the edge", 16, 1, {18, 20, 22, 24}, 24},
        {"backward ready run", 20, -1, {10}, 12},
        {"backward from below the work area starts at its start", 2, -1, {}, 4},
        {"dir 0 stays", 10, 0, {10}, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetClock(mClock, 30, 2, false, k.cur, 4, 24);
        mpSlots->mNotReady = k.notReady;
        mpSlots->mAsked.clear();
        mpGUI->mVStrCallLog.clear();
        mClock.FrameMoveL(k.dir);
        EXPECT_EQ(mClock.mCurrentFrame, k.expected);
        // No refresh: the callers refresh.
        EXPECT_TRUE(mpGUI->mVStrCallLog.empty());
        // The slots must not be asked about frames outside the work area, even when the search
        // starts below it at frame 2.
        for (int f : mpSlots->mAsked) {
            EXPECT_GE(f, 4);
            EXPECT_LE(f, 24);
        }
    }
}

TEST_F(ClockWithTimeLine, PlaybackStepsUntilTheEndOrAFrameNotReady)
{
    SetClock(mClock, 20, 5, false, 0, 0, 15);
    mClock.mbPlay = true;
    int stops = 0;
    mpFrame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++stops; }, DF3SeqCtrl_cls::ID_MENU_STOP_PLAY);
    // The main-frame pointer is turned to the test's own frame, where the stop command is counted,
    // and has to be put back at the end because it is global.
    wxFrame* savedMain = GpCMainFrame;
    GpCMainFrame = mpFrame;

    mpSlots->PlayTex();
    EXPECT_EQ(mClock.mCurrentFrame, 5);
    EXPECT_TRUE(mClock.mbPlay);
    EXPECT_EQ(mRefreshes, 1);
    // The next frame would be 10. As it isn't ready, playback ends and the clock stays at 5
    // instead of moving on to a frame without data.
    mpSlots->mNotReady = {10};
    mpSlots->PlayTex();
    EXPECT_EQ(mClock.mCurrentFrame, 5);
    EXPECT_FALSE(mClock.mbPlay);
    // The stop command is queued, so the events have to be handled before it can be counted.
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_EQ(stops, 1);

    mpSlots->mNotReady.clear();
    mClock.mbPlay = true;
    // Frame 15 is the end of the work area, not of the scene. Without repeat, playback ends there
    // although every slot is ready.
    mClock.mCurrentFrame = 15;
    mpSlots->PlayTex();
    EXPECT_EQ(mClock.mCurrentFrame, 15);
    EXPECT_FALSE(mClock.mbPlay);
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_EQ(stops, 2);

    SCOPED_TRACE("repeat: from the end on to the work-area start");
    // From frame 20 the wrap leads to 0, which lies before the work area, so playback goes on at
    // its start, frame 5.
    SetClock(mClock, 20, 5, true, 20, 5, 20);
    mClock.mbPlay = true;
    mpSlots->PlayTex();
    EXPECT_EQ(mClock.mCurrentFrame, 5);
    EXPECT_TRUE(mClock.mbPlay);
    GpCMainFrame = savedMain;
}

// ---------------------------------------------------------------------------
// marks

TEST_F(ClockWithTimeLine, MarksOfKeysAndTheCurrentFrame)
{
    SetClock(mClock, 40, 1, false, 7);
    Parameters_cls glow(1, L"Glow");
    const double v = 1.0;
    glow.ExecCommandInitSet(&v);
    glow.ExecCommandSetKey(0.25, &v, 1, nullptr, nullptr);
    glow.ExecCommandSetKey(0.5, &v, 1, nullptr, nullptr);
    mpGUI->mpCParametersPanelList->Add(&glow, "Glow");

    mClock.UpdateDF3SeqGUI(false);
    std::vector<int> marked;
    for (size_t i = 0; i < TimeLinePanel_cls::msVBSnippingTag.size(); ++i)
        if (TimeLinePanel_cls::msVBSnippingTag[i])
            marked.push_back(int(i));
    // Keys at times 0, 0.25 and 0.5 of 40 frames mark frames 0, 10 and 20; frame 7 is marked
    // because it is the current one.
    EXPECT_EQ(marked, (std::vector<int>{0, 7, 10, 20}));
    EXPECT_EQ(TimeLinePanel_cls::msVBSnippingTag.size(), 41u);
    EXPECT_EQ(mpGUI->mpCTextCurrentFrame->GetValue(), "7");
    EXPECT_EQ(mpGUI->mpCTextMaxFrame->GetValue(), "40");
    // Called with false, the update fills the marks and the text fields but sends no refresh
    // command.
    EXPECT_EQ(mRefreshes, 0);

    mClock.SnipNext();
    EXPECT_EQ(mClock.mCurrentFrame, 10);
    EXPECT_EQ(mRefreshes, 1);
    mClock.SnipNext();
    EXPECT_EQ(mClock.mCurrentFrame, 20);
    mClock.SnipNext();
    EXPECT_EQ(mClock.mCurrentFrame, 40);  // none after: the last frame
    mClock.SnipPrev();
    EXPECT_EQ(mClock.mCurrentFrame, 20);
    mClock.SnipPrev();
    EXPECT_EQ(mClock.mCurrentFrame, 10);
    mClock.SnipPrev();
    EXPECT_EQ(mClock.mCurrentFrame, 0);  // mark 0 is never read
    EXPECT_EQ(mpGUI->mpCTextCurrentFrame->GetValue(), "0");
}

// ---------------------------------------------------------------------------
// areas and frame count

TEST_F(Clock, AreaCheck)
{
    TimeCtrl_cls c;
    SetClock(c, 50, 4, false, 45);
    c.mCWorkAreaMin.mValue = 70;
    c.mCWorkAreaMax.mValue = 90;
    c.mCActiveAreaMin.mValue = 30;
    c.mCActiveAreaMax.mValue = 20;
    // Each area is put in order by itself: the reversed active area 30..20 becomes 20..30. The
    // current frame 45 then comes down to 30 and is rounded to a multiple of the step 4, which
    // gives 28.
    c.CheckWorkingArea();
    // Both ends past the scene come down to its last frame.
    EXPECT_EQ(c.mCWorkAreaMin.mValue, 50);
    EXPECT_EQ(c.mCWorkAreaMax.mValue, 50);
    EXPECT_EQ(c.mCActiveAreaMin.mValue, 20);
    EXPECT_EQ(c.mCActiveAreaMax.mValue, 30);
    EXPECT_EQ(c.mCurrentFrame, 28);
}

TEST_F(Clock, Zoom)
{
    struct Case {
        const char* what;
        int cur, aaMin, aaMax;
        bool in;
        int expMin, expMax;
    };
    // Zooming scales the distance from the current frame to each end. Out from 30 in 20..40 gives
    // 30 - 20 = 10 and 30 + 20 = 50; in from 30 in 10..51 gives 30 - 10 = 20 and 30 + 10 = 40, as
    // 21 / 2 is cut to 10. An area of one frame has no distance to double, so it is widened by 2
    // on both sides.
    const Case cases[] = {
        {"out around a single frame", 10, 10, 10, false, 8, 12},
        {"out never below 0", 1, 1, 5, false, 0, 9},
        {"out doubles the distances", 30, 20, 40, false, 10, 50},
        {"in halves the distances", 30, 10, 51, true, 20, 40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TimeCtrl_cls c;
        SetClock(c, 99, 1, false, k.cur);
        c.mCActiveAreaMin.mValue = k.aaMin;
        c.mCActiveAreaMax.mValue = k.aaMax;
        k.in ? c.ZoomIn() : c.ZoomOut();
        EXPECT_EQ(c.mCActiveAreaMin.mValue, k.expMin);
        EXPECT_EQ(c.mCActiveAreaMax.mValue, k.expMax);
    }
}

TEST_F(ClockWithTimeLine, WorkAreaFromTheCurrentFrame)
{
    SetClock(mClock, 99, 1, false, 60, 10, 50);
    // The new start 60 lies behind the end 50, so the two change places and the area is 50..60,
    // not empty.
    mClock.SetWAInHere();
    EXPECT_EQ(mClock.mCWorkAreaMin.mValue, 50);
    EXPECT_EQ(mClock.mCWorkAreaMax.mValue, 60);
    EXPECT_EQ(mpGUI->mVStrCallLog,
              (std::vector<wxString>{"UpdateDisplay(0)", "UpdatePanelsBitmapState", "UpdateItemsVisivility"}));
    mClock.mCurrentFrame = 30;
    // The same happens the other way round: an end at 30 before the start at 50 gives the area
    // 30..50.
    mClock.SetWAOutHere();
    EXPECT_EQ(mClock.mCWorkAreaMin.mValue, 30);
    EXPECT_EQ(mClock.mCWorkAreaMax.mValue, 50);
    EXPECT_DOUBLE_EQ(ParametersPanel_cls::msDobWAMax, 50.0 / 99);
}

TEST_F(ClockWithTimeLine, TheCallNoteKeepsTheLatestCallsOnly)
{
    // Playback updates the time line every frame: the note must not grow
    // with the length of the film.
    mpGUI->mVStrCallLog.clear();
    const size_t calls = 3 * DF3SeqGUI_cls::kCallLogMax;
    for (size_t i = 0; i < calls; ++i)
        mpGUI->NoteCall(wxString::Format(wxT("call %zu"), i));
    EXPECT_LE(mpGUI->mVStrCallLog.size(), DF3SeqGUI_cls::kCallLogMax);
    // The lower bound leaves room for dropping old notes in batches, as long as at least half of
    // the limit is kept.
    EXPECT_GE(mpGUI->mVStrCallLog.size(), DF3SeqGUI_cls::kCallLogMax / 2);
    EXPECT_EQ(mpGUI->mVStrCallLog.back(), wxString::Format(wxT("call %zu"), calls - 1));
    const size_t n = mpGUI->mVStrCallLog.size();
    // Together with the check of the last note, this shows that the kept notes are the latest n:
    // the oldest of them must be number calls - n.
    EXPECT_EQ(mpGUI->mVStrCallLog.front(), wxString::Format(wxT("call %zu"), calls - n));
}

TEST_F(Clock, MaxFrameChange)
{
    {
        SCOPED_TRACE("area ends at the old max follow it");
        TimeCtrl_cls c;
        // A current frame past the new end goes back to 0, not to the new last frame.
        c.mCurrentFrame = 70;
        c.SetMaxFrame(49);
        EXPECT_EQ(c.mCActiveAreaMax.mValue, 49);
        EXPECT_EQ(c.mCWorkAreaMax.mValue, 49);
        EXPECT_EQ(c.mCurrentFrame, 0);
        EXPECT_EQ(c.mPrevMaxFrame, 49);
        EXPECT_EQ(TimeLinePanel_cls::msVBSnippingTag.size(), 50u);
    }
    {
        SCOPED_TRACE("other ends: active end clamped, work end left to the area check");
        TimeCtrl_cls c;
        // An end of 60 is not the old max of 99, so it is not carried along but cut down because
        // it exceeds 49.
        c.mCActiveAreaMax.mValue = 60;
        c.mCWorkAreaMax.mValue = 80;
        c.mCurrentFrame = 30;
        c.SetMaxFrame(49);
        EXPECT_EQ(c.mCActiveAreaMax.mValue, 49);
        EXPECT_EQ(c.mCWorkAreaMax.mValue, 80);
        EXPECT_EQ(c.mCurrentFrame, 30);
        // Until this check runs, the work area may end past the scene, so code that calls
        // SetMaxFrame alone can't count on its end being in range.
        c.CheckWorkingArea();
        EXPECT_EQ(c.mCWorkAreaMax.mValue, 49);
    }
    {
        SCOPED_TRACE("an end brought below its start takes the start with it");
        TimeCtrl_cls c;
        c.mCActiveAreaMin.mValue = 60;
        c.mCWorkAreaMin.mValue = 70;
        c.SetMaxFrame(49);
        EXPECT_EQ(c.mCActiveAreaMin.mValue, 49);
        EXPECT_EQ(c.mCActiveAreaMax.mValue, 49);
        EXPECT_EQ(c.mCWorkAreaMin.mValue, 49);
        EXPECT_EQ(c.mCWorkAreaMax.mValue, 49);
    }
    {
        SCOPED_TRACE("a negative frame count is 0 frames past the first");
        TimeCtrl_cls c;
        c.SetMaxFrame(-3);
        EXPECT_EQ(c.mCMaxFrame.mValue, 0);
        EXPECT_EQ(TimeLinePanel_cls::msVBSnippingTag.size(), 1u);
        // Emptying clears the marks but keeps one entry per frame, so the list can still be
        // indexed afterwards.
        c.EmptySnippingTag();
        EXPECT_EQ(TimeLinePanel_cls::msVBSnippingTag.size(), 1u);
    }
    {
        SCOPED_TRACE("opening a sequence sets both areas");
        TimeCtrl_cls c;
        c.SetMaxFrame(30);
        c.SetWorkingArea(30);
        EXPECT_EQ(c.mCWorkAreaMin.mValue, 0);
        EXPECT_EQ(c.mCActiveAreaMax.mValue, 30);
        EXPECT_EQ(Parameters_cls::msFrameNumber, 30);
    }
}

// ---------------------------------------------------------------------------
// time remap

TEST_F(ClockWithTimeLine, SwitchingTheRemapOnResetsTheCurveToIdentity)
{
    SetClock(mClock, 60, 1, false, 15);
    // The row starts hidden, so the check that it is shown further down proves that the switch did
    // it.
    mpGUI->mpCParametersPanelList->Add(&mClock.mCTimeRemap, "[Time Remap]")->Show(false);

    mClock.SetBUseTimeRemap(true);
    EXPECT_TRUE(mClock.mCUseTimeRemap.mValue);
    EXPECT_TRUE(mClock.mCTimeRemap.mCSelectable.mValue);
    EXPECT_TRUE(mpGUI->mpCParametersPanelList->GetPPanel("[Time Remap]")->IsShown());
    // The identity curve runs from 0 at time 0 to 60 at time 1, so a frame maps to itself.
    EXPECT_EQ(mClock.GetRemappedIndex(15), 15);
    EXPECT_EQ(mClock.GetRemappedIndex(60), 60);
    EXPECT_EQ(mRefreshes, 1);

    // Edit the curve, then switch on again: identity once more, one undo
    // step back to the edited curve.
    const double v = 3.0;
    mClock.mCTimeRemap.ExecCommandSetKey(0.5, &v, 4, nullptr, nullptr);
    const wxString edited = mClock.mCTimeRemap.Serialize();
    mClock.SetBUseTimeRemap(true);
    EXPECT_EQ(mClock.GetRemappedIndex(30), 30);
    // A single undo must bring back the edited curve. Frame 30 of 60 is time 0.5, where the edited
    // key holds 3.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(mClock.mCTimeRemap.Serialize(), edited);
    EXPECT_EQ(mClock.GetRemappedIndex(30), 3);

    mClock.SetBUseTimeRemap(false);
    EXPECT_FALSE(mpGUI->mpCParametersPanelList->GetPPanel("[Time Remap]")->IsShown());
    EXPECT_FALSE(mClock.mCTimeRemap.mCSelectable.mValue);
    // Switching off keeps the curve.
    const wxString now = mClock.mCTimeRemap.Serialize();
    // The comparison starts at "itemnum", so it covers the list of keys and leaves out the header
    // lines before it.
    EXPECT_EQ(now.Mid(now.Find("itemnum")), edited.Mid(edited.Find("itemnum")));
    // With the remap off the curve is not consulted: frame 30 stays 30 although the key there
    // holds 3.
    EXPECT_EQ(mClock.GetRemappedIndex(30), 30);
}

// Switching the remap off is a step of its own: undone, the remap is on
// again with the curve it had, its row shown; redone, off again.
TEST_F(ClockWithTimeLine, SwitchingTheRemapOffIsUndoneWithItsCurve)
{
    SetClock(mClock, 60, 1, false, 30);
    ParametersPanel_cls* row = mpGUI->mpCParametersPanelList->Add(&mClock.mCTimeRemap, "[Time Remap]");
    row->Show(false);
    mClock.SetBUseTimeRemap(true);
    const double v = 3.0;
    mClock.mCTimeRemap.ExecCommandSetKey(0.5, &v, 4, nullptr, nullptr);
    const wxString edited = mClock.mCTimeRemap.Serialize();
    mClock.SetBUseTimeRemap(false);
    ASSERT_FALSE(row->IsShown());
    ASSERT_EQ(mClock.GetRemappedIndex(30), 30);

    // One undo has to restore the switch, the row and the curve together; ExecCurrent below
    // carries the same step out again.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_TRUE(mClock.mCUseTimeRemap.mValue);
    EXPECT_TRUE(row->IsShown());
    EXPECT_EQ(mClock.mCTimeRemap.Serialize(), edited);
    EXPECT_EQ(mClock.GetRemappedIndex(30), 3);
    GCUndoList.ExecCurrent();
    EXPECT_FALSE(mClock.mCUseTimeRemap.mValue);
    EXPECT_FALSE(row->IsShown());
    EXPECT_EQ(mClock.GetRemappedIndex(30), 30);
}

TEST_F(ClockWithTimeLine, RemapOfTheKeysIsOneUndoStep)
{
    SetClock(mClock, 100, 1, false, 0);
    Parameters_cls a(1, L"A");
    Parameters_cls b(1, L"B");
    const double v = 1.0;
    for (Parameters_cls* p : {&a, &b}) {
        p->ExecCommandInitSet(&v);
        p->ExecCommandSetKey(0.4, &v, 1, nullptr, nullptr);
        mpGUI->mpCParametersPanelList->Add(p, p->mStrName);
    }
    mClock.RemapParameterKeys(0.5);
    // Key times are multiplied by the factor, 0.4 * 0.5 = 0.2. Index 1 is the added key, since
    // index 0 is the one at time 0.
    EXPECT_DOUBLE_EQ(a.mVCKeyFrame[1].mTime, 0.2);
    EXPECT_DOUBLE_EQ(b.mVCKeyFrame[1].mTime, 0.2);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_DOUBLE_EQ(a.mVCKeyFrame[1].mTime, 0.4);
    EXPECT_DOUBLE_EQ(b.mVCKeyFrame[1].mTime, 0.4);
    // Nothing is left to undo, so the change to both parameters was a single step and setting up
    // their keys recorded none.
    EXPECT_FALSE(GCUndoList.UndoCurrent());
}

TEST_F(ClockWithTimeLine, RefreshPushesTheTimeAndRedrawsOnRequest)
{
    SetClock(mClock, 80, 4, false, 20, 8, 60);
    mClock.mCActiveAreaMin.mValue = 4;
    mClock.mCActiveAreaMax.mValue = 40;
    mClock.UpdateDF3SeqGUI(true);
    // The panels receive times as fractions of the max frame: 20 / 80 = 0.25 for the current
    // frame, 4 / 80 and 40 / 80 for the active area, 8 / 80 and 60 / 80 for the work area.
    EXPECT_EQ(ParametersPanel_cls::msMaxFrame, 80);
    EXPECT_DOUBLE_EQ(ParametersPanel_cls::msDobCurrent, 0.25);
    EXPECT_DOUBLE_EQ(TimeLinePanel_cls::msDobAAMin, 0.05);
    EXPECT_DOUBLE_EQ(TimeLinePanel_cls::msDobAAMax, 0.5);
    EXPECT_DOUBLE_EQ(TimeLinePanel_cls::msDobWAMin, 0.1);
    EXPECT_DOUBLE_EQ(TimeLinePanel_cls::msDobWAMax, 0.75);
    EXPECT_EQ(Parameters_cls::msFrameNumber, 80);
    EXPECT_EQ(mRefreshes, 1);
    mClock.FrameStep(1, true);
    EXPECT_EQ(mRefreshes, 2);
    EXPECT_EQ(mpGUI->mpCTextCurrentFrame->GetValue(), "24");
    // Zooming changes the visible range but not the frame, so it sends no refresh command and the
    // count stays at 2.
    mClock.ZoomIn();
    EXPECT_EQ(mRefreshes, 2);
}

TEST_F(Clock, EmptyDataSlotsAcceptEveryFrameOfTheWorkArea)
{
    TimeCtrl_cls c;
    SetClock(c, 50, 1, false, 0, 10, 40);
    // The real class is used here, not the stub, and no data is loaded, so the work area alone
    // decides the answer.
    DF3SeqCtrl_cls slots(nullptr, &c);
    for (int mode : {TimeCtrl_cls::PLAY_ON_TEXTURE, TimeCtrl_cls::PLAY_FULL}) {
        SCOPED_TRACE(mode);
        c.mPlayMode = mode;
        EXPECT_FALSE(slots.IsPlayTexConditionSatisfied(9));
        EXPECT_TRUE(slots.IsPlayTexConditionSatisfied(10));
        EXPECT_TRUE(slots.IsPlayTexConditionSatisfied(40));
        EXPECT_FALSE(slots.IsPlayTexConditionSatisfied(41));
        // The largest unsigned value is what -1 turns into when passed as a frame; it must be
        // refused and not slip in below the work-area end.
        EXPECT_FALSE(slots.IsPlayTexConditionSatisfied(0xffffffffu));
    }
}
