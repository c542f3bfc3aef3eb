// The drawing gates: flags the views and the panels read before they draw or
// build anything from the data, set while a project loads or while filter
// workers run.
#pragma once

#include <atomic>

// Set while a filter's worker threads run (from before the first starts
// until all were joined): the views do not draw and the filter columns hold
// their commands back until it is clear again.
extern std::atomic<bool> GbGLLockForMultithread;

// Sets GbGLLockForMultithread for its lifetime; a filter holds one around
// starting and joining its workers.
class FilterWorkerLock_cls {
public:
    FilterWorkerLock_cls() { GbGLLockForMultithread = true; }
    ~FilterWorkerLock_cls() { GbGLLockForMultithread = false; }
    FilterWorkerLock_cls(const FilterWorkerLock_cls&) = delete;
    FilterWorkerLock_cls& operator=(const FilterWorkerLock_cls&) = delete;
};

// Drawing gates of a project load (see the idle loop): set while a project
// loads, so nothing is built or drawn; the idle loop clears the first once
// the second says the load is through.
extern bool GbGLLockForLoading;
extern bool GbGLUnlockOK;
