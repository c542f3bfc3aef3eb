/*
 * Keeps the scene's clock: current frame, frame count, step, work and active areas, and an
 * optional curve that maps scene time to data frames. Times are fractions of the frame count, from
 * 0 at the first frame to 1 at the last. After a move the areas are checked, the times are handed
 * to the time line's rows, the remap is evaluated and the time line is redrawn, in that order. The
 * time line is reached only through function pointers tested for null, so the clock also works
 * without one. Scene length and remap switch go into the undo history as steps.
 */
#include "animation/clsTimeCtrl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "animation/clsAnimationSeam.h"
#include "animation/clsKeyFrame.h"
#include "base/clsBlockMarker.h"
#include "base/clsCLocale.h"
#include "base/clsReadRefusals.h"
#include "base/clsUndoManager.h"

// Null means that no time line is attached: GetGUI then gives null, and the refresh calls that
// need it do nothing.
DF3SeqCtrl_cls* TimeCtrl_cls::mspCDF3SeqCtrlLink = nullptr;

namespace {

const wchar_t* const kTimeRemapRow = L"[Time Remap]";
// Written by SerializeParam and compared by ReadStrLine. With another text, projects saved earlier
// would lose their remap curve on reading.
const wchar_t* const kTimeRemapMarker = L"--TimeRemap";

// Integer part of a double, held inside the int range; not a number gives 0.
int TruncToInt(double v)
{
    // Only a NaN differs from itself. The tests that follow are needed because casting a double
    // outside the int range is undefined in C++. In between, the cast cuts toward zero: 2.9 gives
    // 2 and -0.5 gives 0.
    if (!(v == v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// The frames the time line marks for snapping; none without a time line.
std::vector<bool>* ClockSnippingTags()
{
    return AnimationSeam_cls::mspFnSnippingTags != nullptr ? AnimationSeam_cls::mspFnSnippingTags() : nullptr;
}

// Redraws the time line (timeChanged: the current time moved).
void ClockUpdateTimeLine(DF3SeqGUI_cls* gui, bool timeChanged)
{
    if (AnimationSeam_cls::mspFnUpdateTimeLine != nullptr)
        AnimationSeam_cls::mspFnUpdateTimeLine(gui, timeChanged);
}

// Without a time line there is no mark to snap to.
const std::vector<bool>& ClockSnippingTagsOrNone()
{
    // Static, so that the returned reference stays valid after the call.
    static const std::vector<bool> none;
    const std::vector<bool>* tags = ClockSnippingTags();
    return tags != nullptr ? *tags : none;
}

// The time-remap switch as a step of the history: the remap on or off,
// its row shown or hidden with it.
class ComTimeRemapSwitch_cls : public CommandItem_cls {
public:
    // One object holds one state of the switch, so a step of the history needs two, one to do and
    // one to undo. The clock is held by plain pointer and has to outlive the history's steps.
    ComTimeRemapSwitch_cls(TimeCtrl_cls* time, bool on) : mpCTime(time), mbOn(on) {}
    bool Execute(bool) override
    {
        mpCTime->mCUseTimeRemap.mValue = mbOn;
        mpCTime->ShowRemapRow();
        return false;
    }

private:
    TimeCtrl_cls* mpCTime;
    bool mbOn;
};

// A new scene length (with its areas and current frame) as a step of the
// history.
class ComSceneState_cls : public CommandItem_cls {
public:
    // Keeps a full copy of the scene state instead of a difference, so running it gives the same
    // result whatever the clock holds at that moment.
    ComSceneState_cls(TimeCtrl_cls* time, const TimeCtrl_cls::SceneState_cls& state) : mpCTime(time), mState(state)
    {
    }
    bool Execute(bool) override
    {
        mpCTime->SetSceneState(mState);
        return false;
    }

private:
    TimeCtrl_cls* mpCTime;
    TimeCtrl_cls::SceneState_cls mState;
};

} // namespace

TimeCtrl_cls::TimeCtrl_cls() : mCTimeRemap(1, L"TimeRemap")
{
    // The remap maps scene time to a data frame, so it changes over time.
    mCTimeRemap.mCTimeDepend.mValue = true;
    const double zero = 0.0;
    // Starts the curve at data frame 0. SetBUseTimeRemap replaces it with a fresh curve whenever
    // the remap is switched on.
    mCTimeRemap.ExecCommandInitSet(&zero);
    DefineConfList(true);
    // Needs the frame count that DefineConfList has just set, so it comes last.
    ResizeMarks();
}

void TimeCtrl_cls::DefineConfList(bool setDefault)
{
    mCConfItemList.Clear();
    // The flag holds while the items are added and is raised again below, whichever way this was
    // called.
    mCConfItemList.mbSetDefault = setDefault;
    // The count is the number of the last frame: 99 means frames 0 to 99, a hundred pictures.
    mCConfItemList.Add(&mCMaxFrame, wxT("DF3MaxFrame="), setDefault ? wxT("99") : wxT(""));
    mCConfItemList.Add(&mCWorkAreaMin, wxT("DF3WorkAreaMin="), setDefault ? wxT("0") : wxT(""));
    mCConfItemList.Add(&mCWorkAreaMax, wxT("DF3WorkAreaMax="), setDefault ? wxT("99") : wxT(""));
    mCConfItemList.Add(&mCActiveAreaMin, wxT("DF3ActiveAreaMin="), setDefault ? wxT("0") : wxT(""));
    mCConfItemList.Add(&mCActiveAreaMax, wxT("DF3ActiveAreaMax="), setDefault ? wxT("99") : wxT(""));
    mCConfItemList.Add(&mCUseTimeRemap, wxT("DF3SequenceUseTimeRemap="), setDefault ? wxT("0") : wxT(""));
    mCConfItemList.Add(&mCStep, wxT("DF3SequenceStep="), setDefault ? wxT("1") : wxT(""));
    mCConfItemList.Add(&mCRepeat, wxT("DF3SequenceRepeat="), setDefault ? wxT("0") : wxT(""));
    mCConfItemList.Add(&mCSceneLengthType, wxT("DF3SequenceSceneLengthType="),
                       setDefault ? wxT("0") : wxT(""));
    mCConfItemList.mbSetDefault = true;
    // The scene length is one of two choices; a line past them is held at
    // the nearer one.
    mCSceneLengthType.SetReadRange(0, 1);
    // The play interval, as its slider and field offer it.
    mCStep.SetReadRange(1, 30);
}

// ---------------------------------------------------------------------------
// helpers

int TimeCtrl_cls::GetStep() const
{
    // The step is a divisor in RoundToStep and GetOffsetForImgSeq, so it never leaves here below
    // 1.
    return std::clamp(mCStep.mValue, 1, kMaxFrameLimit);
}

int TimeCtrl_cls::GetMaxFrame() const
{
    // Holds the count in range for callers even while the stored value is not, as can happen
    // between reading a line and Sanitize.
    return std::clamp(mCMaxFrame.mValue, 0, kMaxFrameLimit);
}

DF3SeqGUI_cls* TimeCtrl_cls::GetGUI() const
{
    return mspCDF3SeqCtrlLink != nullptr && AnimationSeam_cls::mspFnTimeLineOf != nullptr
               ? AnimationSeam_cls::mspFnTimeLineOf(mspCDF3SeqCtrlLink)
               : nullptr;
}

int TimeCtrl_cls::RoundToStep(int n) const
{
    const int step = GetStep();
    // Integer division cuts toward zero: step 5 turns 13 into 10. A last frame that is no multiple
    // is therefore not reached: with 99 frames and step 5 the highest result is 95.
    return step * (n / step);
}

void TimeCtrl_cls::ResizeMarks()
{
    // One mark for each frame from 0 to the last, hence the + 1. Marks that still fit are kept,
    // and those past a shorter end are lost.
    if (std::vector<bool>* tags = ClockSnippingTags())
        tags->resize(static_cast<size_t>(GetMaxFrame()) + 1, false);
}

// Runs after every line that is read, when one end of an area may still be the old one. So the
// ends are only clamped and never swapped; CheckAreas does that later. They are clamped to the
// count held at that moment: an end of 150 read while the count is still 99 becomes 99, so the
// count's line has to come before the area lines.
void TimeCtrl_cls::Sanitize()
{
    mCStep.mValue = GetStep();
    const int max = mCMaxFrame.mValue = GetMaxFrame();
    for (ConfItemINT_cls* end : {&mCWorkAreaMin, &mCWorkAreaMax, &mCActiveAreaMin, &mCActiveAreaMax})
        end->mValue = std::clamp(end->mValue, 0, max);
    // A current frame outside the scene goes back to the start, not to the nearest end.
    if (mCurrentFrame > max || mCurrentFrame < 0)
        mCurrentFrame = 0;
    ResizeMarks();
}

void TimeCtrl_cls::EvaluateRemap()
{
    // Called for its effect on the curve's value buffer, which then holds the data frame of the
    // current time.
    mCTimeRemap.GetPInterpolatedValue(GetDoubleIndex(mCurrentFrame));
}

// ---------------------------------------------------------------------------
// conversions

double TimeCtrl_cls::GetDoubleIndex(int n) const
{
    // As in the other conversions that take a frame, -1 stands for the current one. Frame 33 of 99
    // gives 0.333; a frame past the end gives more than 1, since nothing is clamped. A scene of
    // length 0 has only time 0.
    if (n == -1)
        n = mCurrentFrame;
    const int max = mCMaxFrame.mValue;
    if (max <= 0)
        return 0.0;
    return static_cast<double>(n) / max;
}

double TimeCtrl_cls::GetDoubleIndexWAMin() const
{
    const int max = mCMaxFrame.mValue;
    return max <= 0 ? 0.0 : static_cast<double>(mCWorkAreaMin.mValue) / max;
}

double TimeCtrl_cls::GetDoubleIndexWAMax() const
{
    const int max = mCMaxFrame.mValue;
    return max <= 0 ? 0.0 : static_cast<double>(mCWorkAreaMax.mValue) / max;
}

double TimeCtrl_cls::GetDoubleIndexAAMin() const
{
    const int max = mCMaxFrame.mValue;
    return max <= 0 ? 0.0 : static_cast<double>(mCActiveAreaMin.mValue) / max;
}

double TimeCtrl_cls::GetDoubleIndexAAMax() const
{
    const int max = mCMaxFrame.mValue;
    return max <= 0 ? 0.0 : static_cast<double>(mCActiveAreaMax.mValue) / max;
}

int TimeCtrl_cls::GetIndexFromDouble(double t) const
{
    const int max = mCMaxFrame.mValue;
    if (max <= 0)
        return 0;
    // The 0.1 makes up for a product that falls just short of a whole frame: 56.9999 becomes
    // 57.0999 and gives 57, while 56.5 still gives 56. The result is not held inside the scene.
    return TruncToInt(max * t + 0.1);
}

double TimeCtrl_cls::GetRemappedIndexDouble(int n)
{
    if (n == -1)
        n = mCurrentFrame;
    // With the remap off the data frame is the scene frame itself, only kept from being negative.
    if (!mCUseTimeRemap.mValue)
        return std::max(0, n);
    const double v = mCTimeRemap.GetPInterpolatedValue(GetDoubleIndex(n))[0];
    // Written so that a NaN from the curve fails the test and also gives 0. There is no upper
    // limit: the curve may name a data frame past those that exist.
    return v >= 0.0 ? v : 0.0;
}

int TimeCtrl_cls::GetRemappedIndex(int n)
{
    if (n == -1)
        n = mCurrentFrame;
    if (!mCUseTimeRemap.mValue)
        return std::max(0, n);
    const double v = mCTimeRemap.GetPInterpolatedValue(GetDoubleIndex(n))[0];
    // The small addition keeps 11.999995 from being cut to 11, while 11.9 stays 11. TruncToInt
    // holds huge curve values inside the int range.
    return std::max(0, TruncToInt(v + 0.00001));
}

double TimeCtrl_cls::GetPercentage() const
{
    // Equal ends would divide by zero below. With a work area of 20 to 80, frame 50 gives 50
    // percent; a frame outside the area gives less than 0 or more than 100.
    if (mCMaxFrame.mValue <= 0 || mCWorkAreaMin.mValue == mCWorkAreaMax.mValue)
        return 0.0;
    const double cur = GetDoubleIndex(mCurrentFrame);
    const double waMin = GetDoubleIndexWAMin();
    const double waMax = GetDoubleIndexWAMax();
    return ((cur - waMin) / (waMax - waMin)) * 100.0;
}

int TimeCtrl_cls::GetOffsetForImgSeq() const
{
    // Counts steps since the start of the work area: with start 20 and step 2, frame 26 is picture
    // 3.
    return (mCurrentFrame - mCWorkAreaMin.mValue) / GetStep();
}

int TimeCtrl_cls::GetInterval(int frames)
{
    // The limits themselves belong to the smaller interval: 1000 frames give 5, 500 give 2 and 200
    // give 1.
    if (frames > 1000)
        return 10;
    if (frames > 500)
        return 5;
    if (frames > 200)
        return 2;
    return 1;
}

bool TimeCtrl_cls::IsWorkingArea(int n) const
{
    // Both ends belong to the area. The last test covers an area end that still lies past a
    // shortened scene.
    return mCWorkAreaMin.mValue <= n && n <= mCWorkAreaMax.mValue && n <= mCMaxFrame.mValue;
}

// ---------------------------------------------------------------------------
// moving the current frame

void TimeCtrl_cls::SetIndex(unsigned int frame)
{
    int n = static_cast<int>(frame);
    const int max = GetMaxFrame();
    // Past the end the frame starts over with repeat on and stops at the last frame otherwise. The
    // checks that follow then move it into the active area and update the slider, but neither the
    // rows' times nor the remap; that is left to the caller.
    if (n > max)
        n = mCRepeat.mValue ? 0 : max;
    mCurrentFrame = RoundToStep(n);
    CheckWorkingArea();
}

void TimeCtrl_cls::SetIndexFromDouble(double t)
{
    // Sets the frame only: no clamping, no rounding to the step and no refresh, which the caller
    // has to see to.
    mCurrentFrame = GetIndexFromDouble(t);
}

void TimeCtrl_cls::SetIndexWithinWA()
{
    // The start is applied last, so it wins should the ends be crossed.
    mCurrentFrame = std::min(mCurrentFrame, mCWorkAreaMax.mValue);
    mCurrentFrame = std::max(mCurrentFrame, mCWorkAreaMin.mValue);
}

int TimeCtrl_cls::CalcNextStep(int dir, bool clampToWorkArea, bool wrap) const
{
    const int max = GetMaxFrame();
    // Wrapping takes both the caller's wish and the repeat setting.
    const bool wrapping = wrap && mCRepeat.mValue;
    // In 64 bits, so that no step leaves the int range.
    long long next = static_cast<long long>(mCurrentFrame) + static_cast<long long>(dir) * GetStep();
    // With 99 frames and step 1, going on from 99 gives 100, which becomes 0 when wrapping and 99
    // otherwise. Going back from 0 gives 99 or 0.
    if (next > max)
        next = wrapping ? 0 : max;
    else if (next < 0)
        next = wrapping ? max : 0;
    // Applied after the wrap, so in an area of 20 to 99 a wrap to 0 lands on 20. An area that ends
    // before the scene holds the frame at its end instead: from 80 in an area of 20 to 80 the step
    // to 81 comes back to 80.
    if (clampToWorkArea && dir != 0) {
        next = std::min<long long>(next, mCWorkAreaMax.mValue);
        next = std::max<long long>(next, mCWorkAreaMin.mValue);
    }
    return RoundToStep(static_cast<int>(next));
}

void TimeCtrl_cls::FrameStep(int dir, bool clampToWorkArea)
{
    mCurrentFrame = CalcNextStep(dir, clampToWorkArea, true);
    // Dispatching first passes on the new frame and the frame grid before the remap is evaluated
    // and the time line redrawn. The areas are not checked here, as stepping does not change them.
    DispatchTimeData();
    EvaluateRemap();
    if (DF3SeqGUI_cls* gui = GetGUI())
        ClockUpdateTimeLine(gui, true);
}

// Jumps to the next border between frames that are ready and frames that are not, inside the work
// area. From ready frames it stops on the last ready one, from others on the first ready one. With
// 10 to 20 ready and step 1, a move forward from 12 ends at 20; the next one passes the gap and
// stops at the next ready frame. It sets the frame without any refresh.
void TimeCtrl_cls::FrameMoveL(int dir)
{
    const int max = GetMaxFrame();
    const int step = GetStep();
    const int waMin = mCWorkAreaMin.mValue;
    const int waMax = mCWorkAreaMax.mValue;
    const auto clampWA = [&](long long v) {
        v = std::min<long long>(v, waMax);
        return std::max<long long>(v, waMin);
    };
    const auto ready = [](int frame) {
        // Without a link or a test function every frame counts as ready, so the move runs to the
        // edge of the work area.
        return mspCDF3SeqCtrlLink == nullptr || AnimationSeam_cls::mspFnPlayTexReady == nullptr ||
               AnimationSeam_cls::mspFnPlayTexReady(mspCDF3SeqCtrlLink, static_cast<unsigned int>(frame));
    };

    long long first = static_cast<long long>(mCurrentFrame) + static_cast<long long>(dir) * step;
    if (first > max)
        first = dir < 0 ? 0 : max;
    if (dir != 0)
        first = clampWA(first);
    int f = RoundToStep(static_cast<int>(first));

    if (dir != 0) {
        // The state is taken one step on, not at the current frame. A move that starts on the last
        // ready frame therefore looks for the next ready stretch instead of staying where it is.
        const bool wasReady = ready(f);
        for (;;) {
            long long g = static_cast<long long>(f) + static_cast<long long>(dir) * step;
            if (g > max)
                g = dir < 0 ? 0 : max;
            g = clampWA(g);
            const int next = RoundToStep(static_cast<int>(g));
            // An edge is reached when the step no longer moves on.
            if (next == f || (static_cast<long long>(next) - f) * dir < 0)
                break;
            const bool nextReady = ready(next);
            // Tested before f moves on, so the last ready frame is kept. The opposite change is
            // tested after the move, so the first ready frame is taken.
            if (wasReady && !nextReady)
                break;
            f = next;
            if (!wasReady && nextReady)
                break;
        }
    }
    mCurrentFrame = f;
    // Rounding to the step may have put the frame just before the work area: with start 22 and
    // step 5, frame 22 was rounded to 20. This brings it back to 22.
    SetIndexWithinWA();
}

void TimeCtrl_cls::SettleAfterMove(bool redrawViews)
{
    // Goes first because it may change the areas and the current frame, which the calls after it
    // pass on and evaluate.
    CheckWorkingArea();
    DispatchTimeData();
    EvaluateRemap();
    if (DF3SeqGUI_cls* gui = GetGUI())
        ClockUpdateTimeLine(gui, redrawViews);
}

void TimeCtrl_cls::SnipNext()
{
    const std::vector<bool>& tags = ClockSnippingTagsOrNone();
    const int max = GetMaxFrame();
    const long long i = static_cast<long long>(mCurrentFrame) + GetStep();
    // The last frame is the answer when no mark is found, so the loop need not look at it. The
    // search begins one step on, so that a mark at the current frame is not found again, but it
    // then looks at every single frame. SettleAfterMove afterwards rounds the result to the step
    // and holds it in the active area.
    mCurrentFrame = max;
    for (long long j = std::max(i, 0LL); j < max && static_cast<size_t>(j) < tags.size(); ++j) {
        if (tags[static_cast<size_t>(j)]) {
            mCurrentFrame = static_cast<int>(j);
            break;
        }
    }
    SettleAfterMove(true);
}

void TimeCtrl_cls::SnipPrev()
{
    const std::vector<bool>& tags = ClockSnippingTagsOrNone();
    const long long i = static_cast<long long>(mCurrentFrame) - GetStep();
    mCurrentFrame = 0;
    // Mirrors SnipNext with frame 0 as the fallback. The start is held at the last mark there is,
    // and with an empty mark list or a negative start the loop does not run at all.
    for (long long j = std::min<long long>(i, static_cast<long long>(tags.size()) - 1); j > 0; --j) {
        if (static_cast<size_t>(j) < tags.size() && tags[static_cast<size_t>(j)]) {
            mCurrentFrame = static_cast<int>(j);
            break;
        }
    }
    SettleAfterMove(true);
}

// ---------------------------------------------------------------------------
// areas and frame count

void TimeCtrl_cls::SetWorkingArea(int n)
{
    // Sets both areas to run from 0 to n. n is taken as given; CheckAreas is what narrows it to
    // the scene.
    mCActiveAreaMax.mValue = mCWorkAreaMax.mValue = n;
    mCActiveAreaMin.mValue = mCWorkAreaMin.mValue = 0;
    Parameters_cls::SetFrameNumber(GetMaxFrame(), static_cast<unsigned int>(GetStep()));
}

void TimeCtrl_cls::CheckAreas()
{
    const int max = GetMaxFrame();
    // A start past the scene comes down to its end as well: swapped after
    // only the end was clamped, it would become an end past the scene.
    for (auto area : {std::make_pair(&mCWorkAreaMin.mValue, &mCWorkAreaMax.mValue),
                      std::make_pair(&mCActiveAreaMin.mValue, &mCActiveAreaMax.mValue)}) {
        *area.second = std::min(*area.second, max);
        *area.first = std::min(*area.first, max);
        // Both ends are inside the scene by now, so swapping keeps them there: with 50 frames, 80
        // to 60 has become 50 to 50.
        if (*area.first > *area.second)
            std::swap(*area.first, *area.second);
    }
    if (mCurrentFrame < mCActiveAreaMin.mValue)
        mCurrentFrame = mCActiveAreaMin.mValue;
    // Rounding comes last, so the frame is always a multiple of the step: an active end of 97 with
    // step 5 gives 95.
    mCurrentFrame = RoundToStep(std::min(mCurrentFrame, mCActiveAreaMax.mValue));
}

void TimeCtrl_cls::CheckWorkingArea()
{
    CheckAreas();
    UpdateDF3SeqGUISlider();
}

void TimeCtrl_cls::SetWAInHere()
{
    // A start set behind the old end is swapped by the check: with an area of 20 to 50 and the
    // current frame at 70, the result is 50 to 70. SetWAOutHere works the same way, and frame 10
    // there gives 10 to 20.
    mCWorkAreaMin.mValue = mCurrentFrame;
    CheckWorkingArea();
    DispatchTimeData();
    if (DF3SeqGUI_cls* gui = GetGUI()) {
        ClockUpdateTimeLine(gui, false);
        if (AnimationSeam_cls::mspFnUpdateRowsBitmapState != nullptr)
            AnimationSeam_cls::mspFnUpdateRowsBitmapState(gui);
    }
}

void TimeCtrl_cls::SetWAOutHere()
{
    mCWorkAreaMax.mValue = mCurrentFrame;
    CheckWorkingArea();
    DispatchTimeData();
    if (DF3SeqGUI_cls* gui = GetGUI()) {
        ClockUpdateTimeLine(gui, false);
        if (AnimationSeam_cls::mspFnUpdateRowsBitmapState != nullptr)
            AnimationSeam_cls::mspFnUpdateRowsBitmapState(gui);
    }
}

void TimeCtrl_cls::ZoomIn()
{
    const int cur = mCurrentFrame;
    // Halves the distance to the current frame on each side: 0 to 99 around frame 50 becomes 25 to
    // 74. A distance of 1 becomes 0, so an end can meet the current frame.
    mCActiveAreaMax.mValue = cur + (mCActiveAreaMax.mValue - cur) / 2;
    mCActiveAreaMin.mValue = cur - (cur - mCActiveAreaMin.mValue) / 2;
    SettleAfterMove(false);
}

void TimeCtrl_cls::ZoomOut()
{
    const int cur = mCurrentFrame;
    const int aaMax = mCActiveAreaMax.mValue;
    const int aaMin = mCActiveAreaMin.mValue;
    // Doubles the distances again. An end that has met the current frame would stay there, since
    // twice 0 is 0, so it is moved 2 frames away. An end past the scene is cut back by the check
    // in SettleAfterMove.
    mCActiveAreaMax.mValue = aaMax == cur ? cur + 2 : cur + 2 * (aaMax - cur);
    mCActiveAreaMin.mValue = std::max(0, aaMin == cur ? cur - 2 : cur - 2 * (cur - aaMin));
    SettleAfterMove(false);
}

void TimeCtrl_cls::SetMaxFrame(int n)
{
    n = std::clamp(n, 0, kMaxFrameLimit);
    mCMaxFrame.mValue = n;
    // A current frame past the new end returns to 0. No refresh happens here beyond the marks, so
    // the caller has to update the time line.
    if (mCurrentFrame > n)
        mCurrentFrame = 0;
    CheckAfterMaxFrameChange();
}

void TimeCtrl_cls::CheckAfterMaxFrameChange()
{
    const int n = GetMaxFrame();
    // An end that lay on the old last frame moves with the scene: going from 99 to 199 frames, an
    // end at 99 becomes 199 while one at 60 stays. This needs the old count, so mPrevMaxFrame is
    // replaced only after the comparisons. A work area end elsewhere is not cut here; CheckAreas
    // narrows it.
    if (n != mPrevMaxFrame) {
        if (mCActiveAreaMax.mValue == mPrevMaxFrame)
            mCActiveAreaMax.mValue = n;
        if (mCWorkAreaMax.mValue == mPrevMaxFrame)
            mCWorkAreaMax.mValue = n;
        mCActiveAreaMax.mValue = std::min(mCActiveAreaMax.mValue, n);
        mPrevMaxFrame = n;
    }
    // An end brought down to the new length never lies before its start:
    // the time line draws the spans between them.
    mCActiveAreaMin.mValue = std::min(mCActiveAreaMin.mValue, mCActiveAreaMax.mValue);
    mCWorkAreaMin.mValue = std::min(mCWorkAreaMin.mValue, mCWorkAreaMax.mValue);
    ResizeMarks();
}

void TimeCtrl_cls::EmptySnippingTag()
{
    // Unlike ResizeMarks, assign overwrites every entry, so all marks are cleared.
    if (std::vector<bool>* tags = ClockSnippingTags())
        tags->assign(static_cast<size_t>(GetMaxFrame()) + 1, false);
}

bool TimeCtrl_cls::SceneState_cls::operator==(const SceneState_cls& other) const
{
    // RecordSceneChange relies on this to notice a change. A field added to the state has to be
    // added here, in GetSceneState and in SetSceneState, or an edit of it alone would leave no
    // step in the history.
    return mMaxFrame == other.mMaxFrame && mPrevMaxFrame == other.mPrevMaxFrame &&
           mWorkAreaMin == other.mWorkAreaMin && mWorkAreaMax == other.mWorkAreaMax &&
           mActiveAreaMin == other.mActiveAreaMin && mActiveAreaMax == other.mActiveAreaMax &&
           mCurrentFrame == other.mCurrentFrame && mSceneLengthType == other.mSceneLengthType;
}

TimeCtrl_cls::SceneState_cls TimeCtrl_cls::GetSceneState() const
{
    SceneState_cls state;
    state.mMaxFrame = mCMaxFrame.mValue;
    // Part of the state because CheckAfterMaxFrameChange compares the area ends with it. After an
    // undo without it, the next change of length would move the wrong ends.
    state.mPrevMaxFrame = mPrevMaxFrame;
    state.mWorkAreaMin = mCWorkAreaMin.mValue;
    state.mWorkAreaMax = mCWorkAreaMax.mValue;
    state.mActiveAreaMin = mCActiveAreaMin.mValue;
    state.mActiveAreaMax = mCActiveAreaMax.mValue;
    state.mCurrentFrame = mCurrentFrame;
    state.mSceneLengthType = mCSceneLengthType.mValue;
    return state;
}

void TimeCtrl_cls::SetSceneState(const SceneState_cls& state)
{
    // The values are stored as they are, without the area checks, because a recorded state has to
    // come back exactly.
    mCMaxFrame.mValue = state.mMaxFrame;
    mPrevMaxFrame = state.mPrevMaxFrame;
    mCWorkAreaMin.mValue = state.mWorkAreaMin;
    mCWorkAreaMax.mValue = state.mWorkAreaMax;
    mCActiveAreaMin.mValue = state.mActiveAreaMin;
    mCActiveAreaMax.mValue = state.mActiveAreaMax;
    mCurrentFrame = state.mCurrentFrame;
    mCSceneLengthType.mValue = state.mSceneLengthType;
    // The frame marks and the key times' frame grid follow the length.
    ResizeMarks();
    DispatchTimeData();
    UpdateDF3SeqGUISlider();
}

void TimeCtrl_cls::RecordSceneChange(const SceneState_cls& before)
{
    // The caller takes GetSceneState before it edits the clock and passes that in here afterwards.
    // The first command repeats the edit, the second brings the earlier state back, and an edit
    // that changed nothing leaves no step.
    const SceneState_cls now = GetSceneState();
    if (now == before)
        return;
    GCUndoList.SetNewCommand(new ComSceneState_cls(this, now), new ComSceneState_cls(this, before));
    // The clock holds the new state already.
    GCUndoList.SkipCurrent();
}

// ---------------------------------------------------------------------------
// time remap

void TimeCtrl_cls::ShowRemapRow()
{
    const bool on = mCUseTimeRemap.mValue;
    // Follows the switch even without a time line; only the calls below need one.
    mCTimeRemap.mCSelectable.mValue = on;
    DF3SeqGUI_cls* gui = GetGUI();
    if (gui == nullptr)
        return;
    if (AnimationSeam_cls::mspFnShowTimeLineItem != nullptr)
        AnimationSeam_cls::mspFnShowTimeLineItem(gui, kTimeRemapRow, on);
    if (AnimationSeam_cls::mspFnUpdateItemsVisibility != nullptr)
        AnimationSeam_cls::mspFnUpdateItemsVisibility(gui);
}

void TimeCtrl_cls::SetBUseTimeRemap(bool on)
{
    DF3SeqGUI_cls* gui = GetGUI();
    // The switch and the fresh curve are one step: an undo takes the remap
    // back to what it was together with the curve it had.
    GCUndoList.OpenBlock();
    // The second command holds the switch as it is now, so this has to be built before ExecCurrent
    // runs the first one and changes it.
    GCUndoList.SetNewCommand(new ComTimeRemapSwitch_cls(this, on),
                             new ComTimeRemapSwitch_cls(this, mCUseTimeRemap.mValue));
    GCUndoList.ExecCurrent();
    if (on) {
        const int max = GetMaxFrame();
        const double zero = 0.0;
        // The fresh curve has data frame 0 at time 0 and the last frame at time 1, so both ends of
        // the scene map to themselves. In a scene of length 0 the second key goes to time 0 as
        // well. Switching the remap off leaves the curve untouched.
        mCTimeRemap.InitSet(&zero);
        KeyFrame_cls key(1);
        const double last = static_cast<double>(max);
        key.Set(max == 0 ? 0.0 : 1.0, KeyFrame_cls::INTERP_HERMITE_AUTO, &last, nullptr, nullptr, false);
        mCTimeRemap.SetKey(key, KeyFrame_cls(), 0.0);
    }
    GCUndoList.CloseBlock();
    DispatchTimeData();
    EvaluateRemap();
    if (gui != nullptr)
        ClockUpdateTimeLine(gui, true);
}

void TimeCtrl_cls::RemapParameterKeys(double factor, const std::vector<Parameters_cls*>& others)
{
    // Key times are fractions of the scene, so a new length would move each key to another frame:
    // time 0.5 is frame 50 of 100 but frame 100 of 200. The new frame grid has to be set before
    // the keys are moved.
    Parameters_cls::SetFrameNumber(GetMaxFrame(), static_cast<unsigned int>(GetStep()));
    DF3SeqGUI_cls* gui = GetGUI();
    ParametersPanelList_cls* rows =
        gui != nullptr && AnimationSeam_cls::mspFnRowList != nullptr ? AnimationSeam_cls::mspFnRowList(gui) : nullptr;
    // Collects the parameters already handled. It is passed to both ways below, so that one found
    // in a row and in the list as well is not scaled twice.
    std::vector<const Parameters_cls*> moved;
    GCUndoList.OpenBlock();
    if (rows != nullptr && AnimationSeam_cls::mspFnRemapKeys != nullptr)
        AnimationSeam_cls::mspFnRemapKeys(rows, factor, moved);
    // The parameters without a row (or whose row shows another one at the
    // moment) keep their frames as well.
    for (Parameters_cls* p : others)
        if (p != nullptr)
            p->RemapKeysOnce(factor, moved);
    GCUndoList.CloseBlock();
}

// ---------------------------------------------------------------------------
// refresh

void TimeCtrl_cls::DispatchTimeData()
{
    const int max = GetMaxFrame();
    // The frame grid is set even without a time line, as parameters use it on their own.
    Parameters_cls::SetFrameNumber(max, static_cast<unsigned int>(GetStep()));
    auto setIndex = AnimationSeam_cls::mspFnSetRowsTimeIndex;
    if (setIndex == nullptr)
        return;
    // A scene of length 0 would divide by zero below, so all its times are 0.
    if (max == 0) {
        setIndex(max, mCActiveAreaMin.mValue, mCActiveAreaMax.mValue, 0.0, 0.0, 0.0, 0.0, 0.0);
        return;
    }
    // A double, so that the divisions are not whole-number ones: frame 50 of 200 gives 0.25.
    const double m = max;
    setIndex(max, mCActiveAreaMin.mValue, mCActiveAreaMax.mValue, mCurrentFrame / m,
             mCActiveAreaMin.mValue / m, mCActiveAreaMax.mValue / m, mCWorkAreaMin.mValue / m,
             mCWorkAreaMax.mValue / m);
}

void TimeCtrl_cls::UpdateDF3SeqGUI(bool redrawViews)
{
    // The same refresh as SettleAfterMove but without the area check, so neither the areas nor the
    // current frame are changed.
    DispatchTimeData();
    EvaluateRemap();
    if (DF3SeqGUI_cls* gui = GetGUI())
        ClockUpdateTimeLine(gui, redrawViews);
}

void TimeCtrl_cls::UpdateDF3SeqGUISlider()
{
    DF3SeqGUI_cls* gui = GetGUI();
    if (gui != nullptr && AnimationSeam_cls::mspFnShowCurrentFrame != nullptr)
        AnimationSeam_cls::mspFnShowCurrentFrame(gui, mCurrentFrame);
}

// ---------------------------------------------------------------------------
// text

wxString TimeCtrl_cls::SerializeParam()
{
    wxString text = mCConfItemList.SerializeAll();
    // The curve is stored only while the remap is on. Its block has to follow the marker directly,
    // as ReadStrLine looks for it there.
    if (mCUseTimeRemap.mValue) {
        text += kTimeRemapMarker;
        text += wxT("\n");
        text += mCTimeRemap.Serialize();
    }
    return text;
}

void TimeCtrl_cls::ReadStrLine(std::wistream& stream, const std::wstring& line)
{
    const bool setting = mCConfItemList.ReadStrLineAll(line);
    // A frame count, step or area end that no scene can have (a negative
    // count, two billion frames) is taken into the clock's range; the line
    // is listed, so that the user learns the scene is not the length it
    // says. An area end inside the range but past a smaller count is the
    // area check's to narrow, as in every session.
    // The remap's row on the time line follows the project's switch.
    if (setting && line.find(mCUseTimeRemap.mStrKey.ToStdWstring()) != std::wstring::npos)
        ShowRemapRow();
    // Has to run before Sanitize, which would bring the value into range without listing the line.
    if (setting) {
        const struct {
            ConfItemINT_cls* item;
            int lowest;
        } ranged[] = {{&mCMaxFrame, 0}, {&mCStep, 1},           {&mCWorkAreaMin, 0},
                      {&mCWorkAreaMax, 0}, {&mCActiveAreaMin, 0}, {&mCActiveAreaMax, 0}};
        for (const auto& r : ranged) {
            const int value = r.item->mValue;
            // Only the item whose key stands in this line is looked at; another one out of range
            // is not blamed on it.
            if ((value >= r.lowest && value <= kMaxFrameLimit) ||
                line.find(r.item->mStrKey.ToStdWstring()) == std::wstring::npos)
                continue;
            r.item->mValue = std::clamp(value, r.lowest, kMaxFrameLimit);
            // An area end is also held at the frame count, so a work area end of two billion with
            // 99 frames is listed as read as 99. The cut comes before the message, which names the
            // value really kept.
            if (r.item != &mCMaxFrame && r.item != &mCStep)
                r.item->mValue = std::min(r.item->mValue, GetMaxFrame());
            ReadRefusals_cls::Refuse(line + CLocale_cls::FormatWX(" (read as %d)", r.item->mValue).ToStdWstring());
        }
    }
    if (BlockMarker_cls::IsLine(line, kTimeRemapMarker)) {
        // A block that lost its curve takes no other line for it: that line
        // is read as what it is, and the header is listed.
        const std::wistream::pos_type after = ReadRefusals_cls::PositionOf(stream);
        if (!mCTimeRemap.ReadOwnBlock(stream))
            ReadRefusals_cls::Refuse(line + L" (no \"Parameter_" + mCTimeRemap.mStrName.ToStdWstring() +
                                         L"\" block after it)",
                                     after);
        // The remap only means something over time; a block that says
        // otherwise (files from elsewhere) would map every frame to data
        // frame 0.
        mCTimeRemap.mCTimeDepend.mValue = true;
    }
    // Step and frame count come from the file: keep them usable.
    Sanitize();
    // The file's frame count is the one the areas were saved against: a
    // later change of the count moves the ends that reached it.
    if (setting && line.find(mCMaxFrame.mStrKey.ToStdWstring()) != std::wstring::npos)
        mPrevMaxFrame = GetMaxFrame();
    // Repeated after every line, since the step or the count may have changed and the parameters
    // read next use this grid.
    Parameters_cls::SetFrameNumber(GetMaxFrame(), static_cast<unsigned int>(GetStep()));
}

wxString TimeCtrl_cls::GetPovStrLength() const
{
    // Frame options in the form of a POV-Ray INI file. The whole scene gives the range of the
    // animation clock and the work area only the part to render, so a frame keeps its clock value
    // whichever part is rendered. The step is not passed on.
    wxString text = wxT("Initial_Frame=0\n");
    text += CLocale_cls::FormatWX("Final_Frame=%d\n", mCMaxFrame.mValue);
    text += CLocale_cls::FormatWX("Subset_Start_Frame=%d\n", mCWorkAreaMin.mValue);
    text += CLocale_cls::FormatWX("Subset_End_Frame=%d\n", mCWorkAreaMax.mValue);
    return text;
}
