// The program's preferences.
#pragma once

class Preference_cls {
public:
    Preference_cls() = default;
    virtual ~Preference_cls() = default;

    // Number of worker threads the filters may run at once: the preference
    // "ThreadNumFilter=" when "MultiThreadFilter=" is on, else 1. The value is
    // returned as stored; the worker pool keeps it within its slot range.
    int GetThreadNumFilter() const;

    // "MultiThreadFilter=": run filters on several threads (default off).
    bool mbMultiThreadFilter = false;
    // "ThreadNumFilter=": how many threads when multithreading is on.
    int mThreadNumFilter = 1;
};
