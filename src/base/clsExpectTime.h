// A stop watch that reports how long a long-running output has been running
// and how long it is expected to take in total, as short texts.
#pragma once

#include <wx/stopwatch.h>
#include <wx/string.h>

class ExpectTime_cls {
public:
    ExpectTime_cls() = default;
    virtual ~ExpectTime_cls() = default;

    // The elapsed time as a duration text ("1min1sec").
    wxString GetStrCurrentLapseTime() const;
    // "estimating..." at exactly 0 percent, else the expected total duration
    // of the run (from its start) for the given percentage done (0 to 100).
    wxString GetStrExpectedFinishTime(double percent) const;

    // Days, hours and minutes when not zero, the seconds always:
    // 90061 -> "1day1hour1min1sec", 86405 -> "1day5sec".
    static wxString FormatDuration(int seconds);

    // Runs from construction; the owner restarts it (Start(0)) at the start
    // of each run.
    wxStopWatch mStopWatch;

protected:
    // Milliseconds the stop watch has run.
    virtual long GetElapsedMilliseconds() const { return mStopWatch.Time(); }
};
