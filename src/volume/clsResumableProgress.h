// Progress of a job that runs in idle-time slices on the GUI thread.
//
// The job code that derives from this class does the work: at the start of
// every turn it calls Initialize (which restarts the slice clock but keeps the
// chunks already done), does one chunk, increments mDone, and then either
// finishes (Finalize) or asks IsResumeConditionSatisfied whether its slice of
// processor time is spent and it should give the idle handler back.
#pragma once

#include <cstdint>
#include <ctime>

class ResumableProgress_cls {
public:
    // Length of one slice in clock() ticks (25 ms of processor time).
    static constexpr int32_t kSliceBudget = 25000;

    ResumableProgress_cls();
    virtual ~ResumableProgress_cls();

    // Stores the total, marks the job as running and restarts the slice
    // clock. The done count and the finished flag are left as they are.
    virtual void Initialize(unsigned int total);
    // True when at least the total has been done.
    virtual bool IsFinishConditionSatisfied();

    // The yield test after a chunk: never for a forced job, otherwise when
    // the slice budget of processor time has been spent.
    bool IsResumeConditionSatisfied(bool force);
    void Finalize();
    // Back to the cleared state; total and slice start are kept.
    void Clear();

    bool IsCleared() const;
    bool IsFinished() const { return mbFinished; }
    bool IsInProgress() const { return mbInProgress; }
    // 100 when finished, 0 when not running, else done * 100 / total.
    int GetPercent() const;

    unsigned int GetDone() const { return mDone; }
    unsigned int GetTotal() const { return mTotal; }

    // Chunks completed; owned by the job code, which increments it.
    unsigned int mDone = 0;

protected:
    int32_t mSliceBudget = kSliceBudget;
    bool mbFinished = false;
    bool mbInProgress = false;
    std::clock_t mSliceStart = 0;
    unsigned int mTotal = 0;
};
