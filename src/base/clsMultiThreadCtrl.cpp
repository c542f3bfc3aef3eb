#include "base/clsMultiThreadCtrl.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "app/clsPreference.h"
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

[[noreturn]] void ExitCannotCreateThread()
{
    MsgBoxExit(nullptr, "Error!", "Can't create thread");
}

} // namespace

MultiThreadThread_cls::MultiThreadThread_cls(wxThreadKind kind)
    : wxThread(kind)
{
}

MultiThreadThread_cls::~MultiThreadThread_cls() = default;

void MultiThreadThread_cls::CreateOrExit(unsigned int stackSize)
{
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
    if (mspCPreferenceLink)
        num = mspCPreferenceLink->GetThreadNumFilter();
    // The configuration file may hold any number.
    mThreadNum = std::clamp(num, 1, kMaxThreadNum);
    for (auto& flag : mbReady)
        flag.store(true, std::memory_order_relaxed);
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
            // Run creates the thread when the caller has not. If it cannot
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
