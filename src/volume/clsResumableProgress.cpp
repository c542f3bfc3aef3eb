/*
 * Keeps the count, state flags and slice clock of a job that is done in pieces. Since Initialize
 * runs at every turn and leaves mDone alone, Clear has to be called before a new job starts
 * counting.
 */
#include "volume/clsResumableProgress.h"

ResumableProgress_cls::ResumableProgress_cls() = default;

ResumableProgress_cls::~ResumableProgress_cls() = default;

void ResumableProgress_cls::Initialize(unsigned int total)
{
    mTotal = total;
    mbInProgress = true;
    mSliceStart = std::clock();
}

bool ResumableProgress_cls::IsFinishConditionSatisfied()
{
    return mDone >= mTotal;
}

bool ResumableProgress_cls::IsResumeConditionSatisfied(bool force)
{
    if (force)
        return false;
    // clock() counts processor time, so time spent waiting does not use up the slice.
    int64_t spent = static_cast<int64_t>(std::clock()) - static_cast<int64_t>(mSliceStart);
    return spent >= mSliceBudget;
}

void ResumableProgress_cls::Finalize()
{
    mbInProgress = false;
    mbFinished = true;
}

void ResumableProgress_cls::Clear()
{
    mbFinished = false;
    mbInProgress = false;
    mDone = 0;
}

bool ResumableProgress_cls::IsCleared() const
{
    return !mbFinished && !mbInProgress && mDone == 0;
}

int ResumableProgress_cls::GetPercent() const
{
    if (mbFinished)
        return 100;
    if (!mbInProgress)
        return 0;
    // A running job with nothing to do (total 0) has done all of it.
    if (mDone > mTotal || mTotal == 0)
        return 100;
    // Integer division rounds down: 1 of 3 gives 33.
    return static_cast<int>(mDone * 100u / mTotal);
}
