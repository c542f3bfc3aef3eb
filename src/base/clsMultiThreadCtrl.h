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
// waited for and deleted by its creator. The pool never joins or stops a
// worker.
//
// Behind every controller stands one set of persistent threads shared by
// the whole program: they are started once, sized by "ThreadNumFilter="
// (grown or shrunk when it changes), and sleep while there is no work. A
// detached worker whose thread has not been created (none, or CreateOrExit
// with the default stack) runs its Entry on one of them and is deleted there, so a
// batch of workers starts no threads. RunPieces spreads a job of many small
// pieces over them: the pieces are taken one after another by whichever
// thread is free, so one slow thread does not hold up the others. A job
// that says how much work it holds gets no more threads than that work
// pays for: waking a thread and waiting for its part costs some tens of
// microseconds, so a small frame runs on the calling thread alone. A
// thread that has just worked looks for the next job awake for a moment
// before it sleeps, as the phases of a filter and the frames of a film
// follow each other closely.
#pragma once

#include <array>
#include <atomic>
#include <functional>

#include <wx/thread.h>

class Preference_cls;

class MultiThreadThread_cls : public wxThread {
public:
    explicit MultiThreadThread_cls(wxThreadKind kind = wxTHREAD_DETACHED);
    ~MultiThreadThread_cls() override;

    // The pool slot flag this worker sets when it is done.
    void SetReadyFlag(std::atomic<bool>* pFlag) { mpReadyFlag = pFlag; }

    // Creates the system thread. A thread that cannot be created ends the
    // program with a message box. A detached worker with the default stack
    // gets no thread of its own: the pool runs it on a persistent one (a
    // direct Run still creates its thread).
    void CreateOrExit(unsigned int stackSize = 0);

    // Runs the work on the calling thread, as the pool does for a detached
    // worker without a thread of its own.
    void RunEntryHere() { Entry(); }

    // True for a detached worker without a system thread of its own: the
    // pool runs it on one of its threads and deletes it.
    bool RunsOnPool() const { return IsDetached() && GetId() == 0; }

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
    // MinWorkPerThread at start: 50 to 100 microseconds of a voxel kernel
    // on one core.
    static constexpr double kDefaultMinWorkPerThread = 256.0 * 1024.0;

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

    // Runs work(piece, slot) for every piece 0..pieces-1 on the persistent
    // threads, at most `width` pieces at once (1 to 16); the calling thread
    // takes pieces too. Pieces are handed out in order to whichever thread
    // is free; slot (0..width-1) names the thread running a piece, so that
    // scratch memory can be kept per slot. Returns when every piece is done.
    // May be called from within a piece: the nested job never waits for a
    // thread that is busy elsewhere.
    // `ops` estimates the whole job in voxel operations (a look-up or a
    // multiply-add on one voxel); a job too small to pay for waking threads
    // runs on fewer of them, down to the calling thread alone (WidthForWork).
    // 0 means unknown: all `width` threads take part.
    static void RunPieces(int width, unsigned int pieces,
                          const std::function<void(unsigned int piece, int slot)>& work, double ops = 0);

    // How many of `width` threads (1 to 16) a job of `ops` voxel operations
    // is worth: one per MinWorkPerThread() operations, at least one. Unknown
    // work (ops <= 0) keeps `width`.
    static int WidthForWork(int width, double ops);

    // The work below which one more thread costs more than it saves: waking
    // a thread and handing its part back takes some tens of microseconds,
    // and each thread's share must be several times that.
    static double MinWorkPerThread();
    // Tests set 0, so that their small frames still run on every thread.
    static void SetMinWorkPerThread(double ops);

    // How many pieces a job over `count` items should be cut into for
    // `width` threads: about four per thread so that a late thread is
    // caught up by the others, never more than there are items, and none
    // smaller than `minItems` items. A job whose estimated work `ops` only
    // just pays for its threads gets about two per thread (0: unknown work).
    static unsigned int PieceCount(int width, unsigned int count, unsigned int minItems = 1, double ops = 0);

    // Starts or ends persistent threads until there are `threads` (0 to 16).
    // Threads that are busy end after their current work.
    static void SetPoolThreadCount(int threads);
    // Persistent threads alive now (including those still ending).
    static int PoolThreadCount();
    // Threads started by the pool since the program began; a test sees
    // from it that work reuses the threads.
    static long PoolThreadsStarted();
    // The most threads (the caller included) any job took since the last
    // call; benchmarks show with it what the sizing by work chose.
    static int TakeMostThreadsUsed();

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
