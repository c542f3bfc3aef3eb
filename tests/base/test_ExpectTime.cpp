/*
 * Checks how an elapsed time and a percentage done become text. FixedTime overrides the protected
 * time source, so the text methods of ExpectTime_cls run on chosen milliseconds and give the same
 * answer on each run. The last test uses the real stop watch and starts it first.
 */
#include <gtest/gtest.h>

#include <climits>

#include "base/clsExpectTime.h"

namespace {

// A stop watch that reads a set number of milliseconds.
class FixedTime : public ExpectTime_cls {
public:
    long mMs = 0;

protected:
    long GetElapsedMilliseconds() const override { return mMs; }
};

TEST(ExpectTime, ElapsedTimeText)
{
    struct Case { long ms; const char* text; };
    // Days, hours and minutes that are zero are left out, but the seconds stay: 3600000 ms reads
    // 1hour0sec.
    const Case cases[] = {
        {0, "0sec"},
        {900, "0sec"},
        {59999, "59sec"},
        {61500, "1min1sec"},
        {3600000, "1hour0sec"},
        {(86400 + 5) * 1000L, "1day5sec"},
        {(86400 + 3600 + 60 + 1) * 1000L, "1day1hour1min1sec"},
        {(2 * 86400 + 60) * 1000L, "2day1min0sec"},
    };
    FixedTime t;
    for (const Case& c : cases) {
        t.mMs = c.ms;
        EXPECT_EQ(t.GetStrCurrentLapseTime(), c.text) << c.ms << " ms";
    }
}

TEST(ExpectTime, ExpectedTotalTime)
{
    struct Case { long ms; double percent; const char* text; };
    // The total is elapsed * 100 / percent: 30000 ms at 25 gives 120000 ms, or 2min0sec. The last
    // row stops at 2147483647 seconds.
    const Case cases[] = {
        {30000, 25.0, "2min0sec"},
        {10000, 100.0, "10sec"},
        {10000, 0.0, "estimating..."},
        {0, 0.0, "estimating..."},
        {999999, 0.0, "estimating..."},
        {1999, 100.0, "1sec"},             // truncated, never rounded
        {1000, 3.0, "33sec"},              // 33333.33 ms
        {3600000, 1e-12, "24855day3hour14min7sec"}, // saturates instead of overflowing
    };
    FixedTime t;
    for (const Case& c : cases) {
        t.mMs = c.ms;
        EXPECT_EQ(t.GetStrExpectedFinishTime(c.percent), c.text) << c.ms << " ms at " << c.percent << "%";
    }
}

TEST(ExpectTime, RealStopWatchStartsNearZero)
{
    ExpectTime_cls t;
    t.mStopWatch.Start(0);
    EXPECT_EQ(t.GetStrCurrentLapseTime(), "0sec");
    EXPECT_EQ(t.GetStrExpectedFinishTime(50.0), "0sec");
}

} // namespace
