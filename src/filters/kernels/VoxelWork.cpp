#include "filters/kernels/VoxelWork.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "base/clsMsgBox.h"
#include "base/clsMultiThreadCtrl.h"

namespace {

std::atomic<int> gFailAllocationAt{0};

// One slab or chunk of a kernel on its own thread.
class SlabWorker : public MultiThreadThread_cls {
public:
    SlabWorker(wxThreadKind kind, const std::function<void(unsigned int, unsigned int)>& work,
               unsigned int first, unsigned int end)
        : MultiThreadThread_cls(kind), mWork(work), mFirst(first), mEnd(end) {}

protected:
    ExitCode Entry() override
    {
        if (mFirst < mEnd)
            mWork(mFirst, mEnd);
        SignalReady();
        return nullptr;
    }

private:
    const std::function<void(unsigned int, unsigned int)>& mWork;
    unsigned int mFirst, mEnd;
};

} // namespace

unsigned int SlabBound(unsigned int i, unsigned int count, unsigned int n)
{
    return static_cast<unsigned int>(static_cast<unsigned long long>(i) * count / n);
}

int ClampThreadCount(int threads)
{
    return std::clamp(threads, 1, MultiThreadCtrl_cls::kMaxThreadNum);
}

void RunSlabsJoinable(int threads, unsigned int count,
                      const std::function<void(unsigned int, unsigned int)>& work)
{
    const unsigned int n = static_cast<unsigned int>(ClampThreadCount(threads));
    if (n == 1) {
        // One slab needs no thread of its own; the caller waits either way.
        if (count > 0)
            work(0, count);
        return;
    }
    std::vector<SlabWorker*> workers;
    workers.reserve(n);
    for (unsigned int i = 0; i < n; ++i) {
        auto* w = new SlabWorker(wxTHREAD_JOINABLE, work, SlabBound(i, count, n), SlabBound(i + 1, count, n));
        w->CreateOrExit();
        workers.push_back(w);
    }
    for (SlabWorker* w : workers)
        if (w->Run() != wxTHREAD_NO_ERROR)
            MsgBoxExit(nullptr, "Error!", "Can't create thread");
    for (SlabWorker* w : workers) {
        w->Wait();
        delete w;
    }
}

void RunChunksInPool(MultiThreadCtrl_cls& pool, unsigned int count, unsigned int chunk,
                     const std::function<void(unsigned int, unsigned int)>& work)
{
    if (pool.mThreadNum <= 1) {
        if (count > 0)
            work(0, count);
        return;
    }
    // Every chunk costs a thread start and, in the kernels that keep a ring
    // of layers, a warm-up of that ring: about two chunks per worker keep
    // the workers evenly busy without paying that more often than needed.
    const unsigned int pieces = 2u * static_cast<unsigned int>(std::clamp(pool.mThreadNum, 1, MultiThreadCtrl_cls::kMaxThreadNum));
    chunk = std::max({chunk, 1u, count / pieces + (count % pieces != 0 ? 1u : 0u)});
    for (unsigned int first = 0; first < count; first += chunk) {
        const unsigned int end = first + std::min(chunk, count - first);
        auto* w = new SlabWorker(wxTHREAD_DETACHED, work, first, end);
        w->CreateOrExit();
        pool.WaitForThreadsAndRun(w);
    }
    pool.WaitAllThreadsEnd();
}

void FailVoxelAllocationAt(int n)
{
    gFailAllocationAt.store(n);
}

bool VoxelAllocationShouldFail()
{
    int n = gFailAllocationAt.load();
    while (n > 0) {
        if (gFailAllocationAt.compare_exchange_weak(n, n - 1))
            return n == 1;
    }
    return false;
}
