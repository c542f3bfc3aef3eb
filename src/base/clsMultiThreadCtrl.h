// A small pool that runs worker threads, never more than the configured
// number at a time, and waits for them.
//
// All pool operations run on the GUI thread, which blocks in them. A worker
// reports its end through its slot's flag: it sets the flag as its last
// action on shared data (SignalReady), which also wakes a pool waiting for
// a free slot or for the end of the batch; the pool sleeps until then
// instead of polling. Setting uses release and reading uses acquire
// ordering, so whatever the worker wrote before is visible once the pool
// sees the flag.
//
// Use:
//   InitializeThreadCtrl();
//   for each piece of work:
//       worker = new MyWorker(...);   // detached or joinable
//       worker->CreateOrExit();
//       WaitForThreadsAndRun(worker);
//   WaitAllThreadsEnd();
// A detached worker deletes itself when Entry returns; a joinable one is
// waited for and deleted by its creator. The pool never deletes, joins or
// stops a worker.
#pragma once

#include <array>
#include <atomic>

#include <wx/thread.h>

class Preference_cls;

class MultiThreadThread_cls : public wxThread {
public:
    explicit MultiThreadThread_cls(wxThreadKind kind = wxTHREAD_DETACHED);
    ~MultiThreadThread_cls() override;

    // The pool slot flag this worker sets when it is done.
    void SetReadyFlag(std::atomic<bool>* pFlag) { mpReadyFlag = pFlag; }

    // Creates the system thread. A thread that cannot be created ends the
    // program with a message box.
    void CreateOrExit(unsigned int stackSize = 0);

protected:
    // The pool slot flag; null until the pool hands out a slot.
    std::atomic<bool>* mpReadyFlag = nullptr;
    // A flag of the creator for workers that run outside the pool; null
    // unless a derived class sets it.
    std::atomic<bool>* mpEndFlag = nullptr;

    // The work itself. Its last action on shared data is SignalReady (and, for
    // workers outside the pool, setting *mpEndFlag); after that it touches
    // nothing its creator owns.
    ExitCode Entry() override = 0;

    // Marks the pool slot free again (release ordering). Nothing when the
    // worker has no slot.
    void SignalReady();
};

class MultiThreadCtrl_cls {
public:
    static constexpr int kMaxThreadNum = 16;

    // Takes the slot count from the linked preferences (kept within 1 to 16;
    // 1 when no preferences are linked) and frees every slot. Called at the
    // start of each batch of work.
    void InitializeThreadCtrl();

    // Waits for a free slot among the first mThreadNum, hands it to the
    // worker and starts it. The worker's thread must have been created
    // (or is created by the start); a worker that cannot be started ends the
    // program with a message box.
    void WaitForThreadsAndRun(MultiThreadThread_cls* pWorker);

    // Returns when every one of the first mThreadNum slots is free again.
    void WaitAllThreadsEnd();

    // Number of slots in use, 1 to 16.
    int mThreadNum = 1;
    // One flag per slot; true = the slot is free.
    std::array<std::atomic<bool>, kMaxThreadNum> mbReady{
        true, true, true, true, true, true, true, true,
        true, true, true, true, true, true, true, true};

    // The program's preferences, linked by the main window at start-up.
    static Preference_cls* mspCPreferenceLink;

private:
    bool IsSlotFree(int slot) const;
};
