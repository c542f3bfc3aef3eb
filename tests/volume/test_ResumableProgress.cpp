/*
 * Checks a progress counter for a job that runs over several turns. Each turn calls Initialize,
 * which restarts the time slice but keeps the chunks already counted, and then raises mDone.
 * Finalize closes the job once the finish condition holds, and Clear empties the count for another
 * run.
 */
#include <ctime>

#include <gtest/gtest.h>

#include "volume/clsResumableProgress.h"

namespace {
// Burns processor time until at least the given clock() ticks have passed.
void BurnTicks(std::clock_t ticks)
{
    std::clock_t start = std::clock();
    // Volatile makes every increment a real memory access, so the loop keeps the processor busy
    // while clock() advances.
    volatile unsigned sink = 0;
    while (std::clock() - start < ticks)
        sink = sink + 1;
}
} // namespace

TEST(ResumableProgress, StatesAndPercentOverATurnByTurnJob)
{
    ResumableProgress_cls job;
    EXPECT_TRUE(job.IsCleared());
    EXPECT_EQ(job.GetPercent(), 0);

    // Percentages are truncated: 1 of 3 gives 33 and 2 of 3 gives 66. The third turn finishes the
    // job, so index 2 is not read.
    const int expected[] = {33, 66};
    for (int turn = 0; turn < 3; ++turn) {
        job.Initialize(3);
        EXPECT_TRUE(job.IsInProgress());
        EXPECT_FALSE(job.IsCleared());
        ++job.mDone;
        if (job.IsFinishConditionSatisfied()) {
            job.Finalize();
        } else {
            EXPECT_EQ(job.GetPercent(), expected[turn]);
        }
    }
    EXPECT_TRUE(job.IsFinished());
    EXPECT_FALSE(job.IsInProgress());
    EXPECT_EQ(job.GetPercent(), 100);

    job.Clear();
    EXPECT_TRUE(job.IsCleared());
    EXPECT_EQ(job.GetDone(), 0u);
    EXPECT_EQ(job.GetTotal(), 3u); // the total is kept
}

TEST(ResumableProgress, InitializeAgainKeepsCompletedChunks)
{
    ResumableProgress_cls job;
    job.Initialize(10);
    job.mDone = 4;
    job.Initialize(10);
    EXPECT_EQ(job.GetDone(), 4u);
    EXPECT_EQ(job.GetPercent(), 40);
    EXPECT_FALSE(job.IsFinishConditionSatisfied());
}

TEST(ResumableProgress, PercentAtAndBeyondTheTotal)
{
    struct Case {
        unsigned total, done;
        // 999 of 1000 stays at 99, so 100 appears only when the total is reached; a total of 0
        // counts as complete.
        int percent;
    } cases[] = {{3, 5, 100}, {3, 3, 100}, {0, 0, 100}, {7, 1, 14}, {1000, 999, 99}};
    for (const Case& c : cases) {
        ResumableProgress_cls job;
        job.Initialize(c.total);
        job.mDone = c.done;
        EXPECT_EQ(job.GetPercent(), c.percent) << c.total << " " << c.done;
    }
}

TEST(ResumableProgress, YieldsOnlyAfterTheSliceUnlessForced)
{
    ResumableProgress_cls job;
    job.Initialize(100);
    EXPECT_FALSE(job.IsResumeConditionSatisfied(false));
    BurnTicks(ResumableProgress_cls::kSliceBudget + 1000);
    EXPECT_TRUE(job.IsResumeConditionSatisfied(false));
    EXPECT_FALSE(job.IsResumeConditionSatisfied(true));
    // A new turn restarts the slice.
    job.Initialize(100);
    EXPECT_FALSE(job.IsResumeConditionSatisfied(false));
}
