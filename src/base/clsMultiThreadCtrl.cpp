#include "base/clsMultiThreadCtrl.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/clsPreference.h"
#include "base/clsMsgBox.h"

Preference_cls* MultiThreadCtrl_cls::mspCPreferenceLink = nullptr;

namespace {

void SleepOneMillisecond()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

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
    if (mpReadyFlag)
        mpReadyFlag->store(true, std::memory_order_release);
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
    for (;;) {
        const int num = std::clamp(mThreadNum, 1, kMaxThreadNum);
        for (int slot = 0; slot < num; ++slot) {
            if (!IsSlotFree(slot))
                continue;
            std::atomic<bool>& flag = mbReady[static_cast<size_t>(slot)];
            flag.store(false, std::memory_order_relaxed);
            pWorker->SetReadyFlag(&flag);
            // Run creates the thread when the caller has not. If it cannot
            // start, the work would silently go undone and the slot would
            // never come free: end the program.
            if (pWorker->Run() != wxTHREAD_NO_ERROR) {
                flag.store(true, std::memory_order_relaxed);
                ExitCannotCreateThread();
            }
            SleepOneMillisecond();
            return;
        }
        SleepOneMillisecond();
    }
}

void MultiThreadCtrl_cls::WaitAllThreadsEnd()
{
    int slot = 0;
    while (slot < std::clamp(mThreadNum, 1, kMaxThreadNum)) {
        if (IsSlotFree(slot))
            ++slot;
        else
            SleepOneMillisecond();
    }
}
