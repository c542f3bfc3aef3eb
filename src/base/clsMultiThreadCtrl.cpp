#include "base/clsMultiThreadCtrl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "base/clsBaseSeam.h"
#include "base/clsMsgBox.h"

Preference_cls* MultiThreadCtrl_cls::mspCPreferenceLink = nullptr;

namespace {

// A worker's end wakes the waiting pool at once; the pool used to poll with
// 1 ms naps, which cost more than a whole chunk of filter work. Every pool
// and worker share this one lock and condition. They are never destroyed, so
// a detached worker that signals while the program ends touches live memory.
struct PoolSignal {
    std::mutex mutex;
    std::condition_variable wake;
};

PoolSignal& Signal()
{
    static PoolSignal* const signal = new PoolSignal;
    return *signal;
}

// A flag set by someone other than SignalReady still gets noticed.
constexpr std::chrono::milliseconds kSafetyWake{20};

// How long a thread that has just worked keeps looking for the next job
// before it sleeps, and how long a job's caller waits for its helpers'
// last pieces before it sleeps. A sleeping thread takes some tens of
// microseconds to wake (more on a virtual machine): filters run phase after
// phase and frame after frame, so the next job usually comes sooner.
constexpr std::chrono::microseconds kSpinTime{100};

// Only as many threads look for work awake as there are cores besides the
// caller's: on a machine with few cores a spinning thread would take the
// core a working one needs.
int SpinningThreadsAllowed()
{
    static const int allowed = static_cast<int>(std::thread::hardware_concurrency()) - 1;
    return allowed;
}

// A job's caller may wait for its helpers awake while the job has no more
// threads than the machine has cores: the caller's own core is then one
// that no helper of the job runs on. Sleeping instead costs a wake-up per
// job, which a job spread over every core notices most.
bool CallerMayWaitAwake(int width)
{
    return width <= SpinningThreadsAllowed() + 1;
}

// Work per thread below which a job takes fewer threads; see
// MinWorkPerThread.
std::atomic<double> gMinWorkPerThread{MultiThreadCtrl_cls::kDefaultMinWorkPerThread};

// See TakeMostThreadsUsed.
std::atomic<int> gMostThreadsUsed{0};

void NoteThreadsUsed(int threads)
{
    int seen = gMostThreadsUsed.load(std::memory_order_relaxed);
    while (threads > seen && !gMostThreadsUsed.compare_exchange_weak(seen, threads, std::memory_order_relaxed)) {
    }
}

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Spins until done() holds or `until` has passed; true when done() held.
// Between rounds it offers its core to any other thread waiting for it: on
// a busy machine that may be the very thread whose work is awaited.
template <typename Done>
bool SpinUntil(std::chrono::steady_clock::time_point until, const Done& done)
{
    for (;;) {
        for (int i = 0; i < 32; ++i) {
            if (done())
                return true;
            CpuRelax();
        }
        if (std::chrono::steady_clock::now() >= until)
            return done();
        std::this_thread::yield();
    }
}

[[noreturn]] void ExitCannotCreateThread()
{
    MsgBoxExit(nullptr, "Error!", "Can't create thread");
}

// One job for the persistent threads: either pieces of a RunPieces call or
// one detached worker.
struct PoolJob {
    const std::function<void(unsigned int, int)>* work = nullptr;
    unsigned int pieces = 0;
    std::atomic<unsigned int> next{0};
    // Helpers working on the job. Changed under the pool's lock; its caller
    // may read it without.
    std::atomic<int> active{0};
    // The rest is guarded by the pool's lock.
    int helpersLeft = 0;
    int nextSlot = 1;
    MultiThreadThread_cls* worker = nullptr;
};

thread_local bool tOnPoolThread = false;

void TakePieces(PoolJob& job, int slot)
{
    for (;;) {
        const unsigned int piece = job.next.fetch_add(1, std::memory_order_relaxed);
        if (piece >= job.pieces)
            return;
        (*job.work)(piece, slot);
    }
}

// The program's persistent threads. Never destroyed: a thread still asleep
// in it when the program ends touches live memory.
class WorkerPool {
public:
    static WorkerPool& Get()
    {
        static WorkerPool* const pool = new WorkerPool;
        return *pool;
    }

    // Keeps at least n threads (0 to kMaxThreadNum).
    void Reserve(int n)
    {
        if (n <= mTargetSeen.load(std::memory_order_relaxed))
            return;
        std::lock_guard<std::mutex> lock(mMutex);
        if (n > mTarget)
            ResizeLocked(n);
    }

    void Resize(int n)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ResizeLocked(n);
    }

    int Alive()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        int alive = 0;
        for (const Slot& s : mSlots)
            alive += s.thread.joinable() && !s.ended ? 1 : 0;
        return alive;
    }

    long Started() const { return mStarted.load(); }

    void Submit(PoolJob* job)
    {
        // Read before the job is handed over: a worker's job is deleted by
        // the thread that runs it, possibly before this returns.
        const bool worker = job->worker != nullptr;
        const int want = worker ? 1 : job->helpersLeft;
        int wake = 0;
        bool all = false;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mQueue.push_back(job);
            mPosted.fetch_add(1, std::memory_order_release);
            // Threads still looking for work see the job without a wake-up.
            // A worker has no caller to run it: it always wakes a sleeper.
            const unsigned int live = mTarget >= 32 ? ~0u : (1u << mTarget) - 1u;
            const int spinning = worker ? 0 : __builtin_popcount(mSpinning & live);
            wake = std::min(want - spinning, mSleepers);
            all = wake > 0 && wake >= mSleepers;
        }
        if (all)
            mWork.notify_all();
        else
            for (int i = 0; i < wake; ++i)
                mWork.notify_one();
    }

    // Takes the job off the queue (no more helpers join it) and waits for
    // the helpers that did. They are most often busy with their last piece:
    // the caller waits for that awake, and sleeps only when it takes long
    // (or when the job's `width` threads leave no core to wait on).
    void Finish(PoolJob* job, int width)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            const auto it = std::find(mQueue.begin(), mQueue.end(), job);
            if (it != mQueue.end())
                mQueue.erase(it);
            if (job->active.load(std::memory_order_acquire) == 0)
                return;
        }
        // A helper touches the job no more once it has counted itself out.
        if (CallerMayWaitAwake(width) &&
            SpinUntil(std::chrono::steady_clock::now() + kSpinTime,
                      [job] { return job->active.load(std::memory_order_acquire) == 0; }))
            return;
        std::unique_lock<std::mutex> lock(mMutex);
        mDone.wait(lock, [job] { return job->active.load(std::memory_order_acquire) == 0; });
    }

private:
    struct Slot {
        std::thread thread;
        bool ended = false;
    };

    void ResizeLocked(int n)
    {
        n = std::clamp(n, 0, MultiThreadCtrl_cls::kMaxThreadNum);
        mTarget = n;
        mTargetSeen.store(n, std::memory_order_relaxed);
        for (int id = 0; id < n; ++id) {
            Slot& s = mSlots[static_cast<size_t>(id)];
            if (s.thread.joinable() && !s.ended)
                continue; // alive, or still ending and now kept
            if (s.thread.joinable())
                s.thread.join(); // has left its loop; returns at once
            s.ended = false;
            try {
                s.thread = std::thread([this, id] { Loop(id); });
            } catch (const std::system_error&) {
                ExitCannotCreateThread();
            }
            mStarted.fetch_add(1);
        }
        // Threads beyond n leave their loop when they next look for work.
        mPosted.fetch_add(1, std::memory_order_release);
        mWork.notify_all();
    }

    void Loop(int id)
    {
        tOnPoolThread = true;
        const unsigned int bit = 1u << id;
        const bool maySpin = id < SpinningThreadsAllowed();
        // Until then this thread looks for the next job awake.
        std::chrono::steady_clock::time_point awake{};
        std::unique_lock<std::mutex> lock(mMutex);
        for (;;) {
            if (id >= mTarget)
                break;
            if (mQueue.empty()) {
                if (maySpin && std::chrono::steady_clock::now() < awake) {
                    const unsigned int seen = mPosted.load(std::memory_order_relaxed);
                    mSpinning |= bit;
                    lock.unlock();
                    SpinUntil(awake, [&] { return mPosted.load(std::memory_order_acquire) != seen; });
                    lock.lock();
                    mSpinning &= ~bit;
                    continue;
                }
                ++mSleepers;
                mWork.wait(lock);
                --mSleepers;
                continue;
            }
            PoolJob* job = mQueue.front();
            if (job->worker) {
                mQueue.pop_front();
                lock.unlock();
                job->worker->RunEntryHere();
                delete job->worker;
                delete job;
                lock.lock();
                awake = std::chrono::steady_clock::now() + kSpinTime;
                continue;
            }
            const int slot = job->nextSlot++;
            if (--job->helpersLeft <= 0 || job->next.load(std::memory_order_relaxed) >= job->pieces)
                mQueue.pop_front();
            job->active.fetch_add(1, std::memory_order_relaxed);
            lock.unlock();
            TakePieces(*job, slot);
            lock.lock();
            awake = std::chrono::steady_clock::now() + kSpinTime;
            // The last access to the job: its caller may return at once.
            if (job->active.fetch_sub(1, std::memory_order_acq_rel) == 1)
                mDone.notify_all();
        }
        mSlots[static_cast<size_t>(id)].ended = true;
    }

    std::mutex mMutex;
    std::condition_variable mWork;
    std::condition_variable mDone;
    std::deque<PoolJob*> mQueue;
    std::array<Slot, MultiThreadCtrl_cls::kMaxThreadNum> mSlots;
    int mTarget = 0;
    // Threads asleep in mWork, and those looking for work awake (a bit per
    // thread); both guarded by the lock.
    int mSleepers = 0;
    unsigned int mSpinning = 0;
    // Counts jobs posted (and resizes), so that a thread looking for work
    // awake sees a new one without taking the lock.
    std::atomic<unsigned int> mPosted{0};
    // mTarget, readable without the lock.
    std::atomic<int> mTargetSeen{0};
    std::atomic<long> mStarted{0};
};

// Sizes the pool to the preference whenever that has changed.
void FollowPreference()
{
    static std::atomic<int> seen{0};
    const Preference_cls* prefs = MultiThreadCtrl_cls::mspCPreferenceLink;
    if (!prefs || BaseSeam_cls::mspFnThreadNumFilter == nullptr)
        return;
    const int want = std::clamp(BaseSeam_cls::mspFnThreadNumFilter(prefs), 1, MultiThreadCtrl_cls::kMaxThreadNum);
    if (seen.exchange(want) != want)
        WorkerPool::Get().Resize(want);
}

} // namespace

MultiThreadThread_cls::MultiThreadThread_cls(wxThreadKind kind)
    : wxThread(kind)
{
}

MultiThreadThread_cls::~MultiThreadThread_cls() = default;

void MultiThreadThread_cls::CreateOrExit(unsigned int stackSize)
{
    if (IsDetached() && stackSize == 0)
        return;
    if (Create(stackSize) != wxTHREAD_NO_ERROR)
        ExitCannotCreateThread();
}

void MultiThreadThread_cls::SignalReady()
{
    if (!mpReadyFlag)
        return;
    PoolSignal& signal = Signal();
    {
        // Set under the lock: the pool reads the flags only while holding
        // it, so it cannot return and free them before this store is done.
        std::lock_guard<std::mutex> lock(signal.mutex);
        mpReadyFlag->store(true, std::memory_order_release);
    }
    signal.wake.notify_all();
}

void MultiThreadCtrl_cls::InitializeThreadCtrl()
{
    int num = 1;
    if (mspCPreferenceLink && BaseSeam_cls::mspFnThreadNumFilter != nullptr)
        num = BaseSeam_cls::mspFnThreadNumFilter(mspCPreferenceLink);
    // The configuration file may hold any number.
    mThreadNum = std::clamp(num, 1, kMaxThreadNum);
    for (auto& flag : mbReady)
        flag.store(true, std::memory_order_relaxed);
    FollowPreference();
}

void MultiThreadCtrl_cls::RunPieces(int width, unsigned int pieces,
                                    const std::function<void(unsigned int, int)>& work, double ops)
{
    if (pieces == 0)
        return;
    width = WidthForWork(width, ops);
    const int helpers = static_cast<int>(std::min<unsigned int>(static_cast<unsigned int>(width) - 1, pieces - 1));
    NoteThreadsUsed(helpers + 1);
    if (helpers == 0) {
        for (unsigned int p = 0; p < pieces; ++p)
            work(p, 0);
        return;
    }
    FollowPreference();
    WorkerPool& pool = WorkerPool::Get();
    pool.Reserve(helpers);
    PoolJob job;
    job.work = &work;
    job.pieces = pieces;
    job.helpersLeft = helpers;
    pool.Submit(&job);
    TakePieces(job, 0);
    pool.Finish(&job, width);
}

int MultiThreadCtrl_cls::WidthForWork(int width, double ops)
{
    width = std::clamp(width, 1, kMaxThreadNum);
    const double least = gMinWorkPerThread.load(std::memory_order_relaxed);
    if (!(ops > 0.0) || !(least > 0.0))
        return width;
    const double fit = std::floor(ops / least);
    return fit >= width ? width : std::max(1, static_cast<int>(fit));
}

int MultiThreadCtrl_cls::TakeMostThreadsUsed()
{
    return gMostThreadsUsed.exchange(0, std::memory_order_relaxed);
}

double MultiThreadCtrl_cls::MinWorkPerThread()
{
    return gMinWorkPerThread.load(std::memory_order_relaxed);
}

void MultiThreadCtrl_cls::SetMinWorkPerThread(double ops)
{
    gMinWorkPerThread.store(std::max(0.0, ops), std::memory_order_relaxed);
}

unsigned int MultiThreadCtrl_cls::PieceCount(int width, unsigned int count, unsigned int minItems, double ops)
{
    width = std::clamp(width, 1, kMaxThreadNum);
    if (width == 1 || count == 0)
        return count == 0 ? 0 : 1;
    const unsigned int bySize = std::max(1u, count / std::max(1u, minItems));
    unsigned int pieces = std::min({count, bySize, 4u * static_cast<unsigned int>(width)});
    // A job that barely pays for its threads has its data in their caches
    // from the run before (a film's next frame, a filter's next pass): cut
    // finer, its parts would land on other cores each time, and the time
    // gained by sharing would go to moving them there.
    const double least = gMinWorkPerThread.load(std::memory_order_relaxed);
    if (ops > 0.0 && least > 0.0) {
        const double byWork = std::floor(2.0 * ops / least);
        if (byWork < static_cast<double>(pieces))
            pieces = std::max(static_cast<unsigned int>(width), static_cast<unsigned int>(byWork));
    }
    return std::min(pieces, count);
}

void MultiThreadCtrl_cls::SetPoolThreadCount(int threads)
{
    WorkerPool::Get().Resize(threads);
}

int MultiThreadCtrl_cls::PoolThreadCount()
{
    return WorkerPool::Get().Alive();
}

long MultiThreadCtrl_cls::PoolThreadsStarted()
{
    return WorkerPool::Get().Started();
}

bool MultiThreadCtrl_cls::IsSlotFree(int slot) const
{
    return mbReady[static_cast<size_t>(slot)].load(std::memory_order_acquire);
}

void MultiThreadCtrl_cls::WaitForThreadsAndRun(MultiThreadThread_cls* pWorker)
{
    PoolSignal& signal = Signal();
    std::unique_lock<std::mutex> lock(signal.mutex);
    for (;;) {
        const int num = std::clamp(mThreadNum, 1, kMaxThreadNum);
        for (int slot = 0; slot < num; ++slot) {
            if (!IsSlotFree(slot))
                continue;
            std::atomic<bool>& flag = mbReady[static_cast<size_t>(slot)];
            flag.store(false, std::memory_order_relaxed);
            lock.unlock();
            pWorker->SetReadyFlag(&flag);
            if (pWorker->RunsOnPool() && !tOnPoolThread) {
                // Every slot of the batch needs a thread free to run it.
                WorkerPool& pool = WorkerPool::Get();
                pool.Reserve(num);
                auto* job = new PoolJob;
                job->worker = pWorker;
                pool.Submit(job);
                return;
            }
            // A worker of a worker gets a thread of its own: the pool's
            // threads may all be waiting for it. Run creates the thread when the caller has not. If it cannot
            // start, the work would silently go undone and the slot would
            // never come free: end the program.
            if (pWorker->Run() != wxTHREAD_NO_ERROR) {
                flag.store(true, std::memory_order_relaxed);
                ExitCannotCreateThread();
            }
            return;
        }
        signal.wake.wait_for(lock, kSafetyWake);
    }
}

void MultiThreadCtrl_cls::WaitAllThreadsEnd()
{
    PoolSignal& signal = Signal();
    std::unique_lock<std::mutex> lock(signal.mutex);
    int slot = 0;
    while (slot < std::clamp(mThreadNum, 1, kMaxThreadNum)) {
        if (IsSlotFree(slot))
            ++slot;
        else
            signal.wake.wait_for(lock, kSafetyWake);
    }
}
