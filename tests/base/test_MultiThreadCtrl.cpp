#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "widgets/clsPreference.h"
#include "base/clsModalSeam.h"
#include "base/clsMsgBox.h"
#include "base/clsMultiThreadCtrl.h"
#include "harness/TestSupport.h"

namespace {

using namespace std::chrono_literals;

// What the workers of one batch share with the test.
struct Batch {
    explicit Batch(int workers) : results(static_cast<size_t>(workers), -1),
                                  startOrder(static_cast<size_t>(workers), -1) {}
    std::atomic<int> running{0};
    std::atomic<int> highWater{0};
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    // A worker holds its slot until it can take a permit.
    std::atomic<int> permits{INT_MAX};
    std::chrono::milliseconds hold{3ms};
    // Plain memory, written by the workers, read after the pool's wait.
    std::vector<int> results;
    std::vector<int> startOrder;
};

class CountingWorker : public MultiThreadThread_cls {
public:
    CountingWorker(Batch& batch, int index, wxThreadKind kind)
        : MultiThreadThread_cls(kind), mBatch(batch), mIndex(index) {}

protected:
    ExitCode Entry() override
    {
        const int seq = mBatch.started.fetch_add(1);
        mBatch.startOrder[static_cast<size_t>(seq)] = mIndex;
        const int now = mBatch.running.fetch_add(1) + 1;
        int high = mBatch.highWater.load();
        while (now > high && !mBatch.highWater.compare_exchange_weak(high, now)) {
        }
        for (;;) {
            int p = mBatch.permits.load();
            if (p > 0 && mBatch.permits.compare_exchange_weak(p, p - 1))
                break;
            std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(mBatch.hold);
        mBatch.results[static_cast<size_t>(mIndex)] = mIndex * mIndex + 7;
        mBatch.running.fetch_sub(1);
        mBatch.finished.fetch_add(1);
        SignalReady();
        return static_cast<ExitCode>(nullptr);
    }

private:
    Batch& mBatch;
    int mIndex;
};

// Waits (up to a generous limit) until the condition holds.
bool Eventually(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return condition();
}

class MultiThreadCtrlTest : public testing::Test {
protected:
    void SetUp() override { MultiThreadCtrl_cls::mspCPreferenceLink = &mPrefs; }
    void TearDown() override { MultiThreadCtrl_cls::mspCPreferenceLink = nullptr; }

    void UseThreads(int num)
    {
        mPrefs.mCMultiThreadFilter.mValue = true;
        mPrefs.mCThreadNumFilter.mValue = num;
    }

    // Runs one batch as a component does; joinable workers are waited for
    // and deleted afterwards.
    void RunBatch(MultiThreadCtrl_cls& pool, Batch& batch, int workers, wxThreadKind kind)
    {
        pool.InitializeThreadCtrl();
        std::vector<CountingWorker*> joinable;
        for (int i = 0; i < workers; ++i) {
            auto* worker = new CountingWorker(batch, i, kind);
            worker->CreateOrExit();
            if (kind == wxTHREAD_JOINABLE)
                joinable.push_back(worker);
            pool.WaitForThreadsAndRun(worker);
        }
        pool.WaitAllThreadsEnd();
        for (auto* worker : joinable) {
            worker->Wait();
            delete worker;
        }
    }

    Preference_cls mPrefs;
};

TEST(Preference, ThreadNumFilterCountsOnlyWhenMultithreadingIsOn)
{
    struct Case {
        bool multi;
        int num;
        int expected;
    };
    const Case cases[] = {
        {false, 1, 1}, {false, 8, 1}, {false, 0, 1},
        // The filters' thread tables hold 12; a negative count in a file is
        // a huge unsigned one.
        {true, 1, 1}, {true, 12, 12}, {true, 40, 12}, {true, -3, 12},
    };
    Preference_cls defaults;
    EXPECT_FALSE(defaults.mCMultiThreadFilter.mValue);
    EXPECT_EQ(defaults.mCThreadNumFilter.mValue, 1);
    EXPECT_EQ(defaults.GetThreadNumFilter(), 1);
    for (const Case& c : cases) {
        Preference_cls prefs;
        prefs.mCMultiThreadFilter.mValue = c.multi;
        prefs.mCThreadNumFilter.mValue = c.num;
        EXPECT_EQ(prefs.GetThreadNumFilter(), c.expected) << c.multi << " " << c.num;
    }
}

TEST_F(MultiThreadCtrlTest, InitializeTakesTheCountFromThePreferencesWithinOneToTwelve)
{
    struct Case {
        bool multi;
        int num;
        int expected;
    };
    const Case cases[] = {
        {false, 8, 1}, {true, 1, 1}, {true, 4, 4}, {true, 12, 12}, {true, 16, 12},
        {true, 17, 12}, {true, 100000, 12}, {true, 0, 1}, {true, -5, 12}, {true, INT_MIN, 12},
    };
    MultiThreadCtrl_cls pool;
    for (const Case& c : cases) {
        mPrefs.mCMultiThreadFilter.mValue = c.multi;
        mPrefs.mCThreadNumFilter.mValue = c.num;
        for (auto& flag : pool.mbReady)
            flag = false;
        pool.InitializeThreadCtrl();
        EXPECT_EQ(pool.mThreadNum, c.expected) << c.multi << " " << c.num;
        for (const auto& flag : pool.mbReady)
            EXPECT_TRUE(flag.load());
    }

    // Without linked preferences the pool runs one worker at a time.
    MultiThreadCtrl_cls::mspCPreferenceLink = nullptr;
    pool.InitializeThreadCtrl();
    EXPECT_EQ(pool.mThreadNum, 1);
}

TEST_F(MultiThreadCtrlTest, WaitAllThreadsEndWithoutWorkersReturnsAtOnce)
{
    UseThreads(16);
    // Waited for on a thread of its own, so a wait that never returns fails
    // here within a bound instead of hanging the binary until the CTest
    // timeout. The pool and the flag outlive a stuck waiter on purpose.
    auto* pool = new MultiThreadCtrl_cls();
    pool->InitializeThreadCtrl();
    auto returned = std::make_shared<std::atomic<bool>>(false);
    std::thread waiter([pool, returned] {
        pool->WaitAllThreadsEnd();
        returned->store(true);
    });
    const auto start = std::chrono::steady_clock::now();
    while (!returned->load() && std::chrono::steady_clock::now() - start < 20s)
        std::this_thread::sleep_for(1ms);
    if (!returned->load()) {
        waiter.detach();
        FAIL() << "WaitAllThreadsEnd without workers did not return within 20 s";
    }
    waiter.join();
    delete pool;
}

// Never more workers at once than slots, every worker waited for, and all
// results visible once the pool has returned.
TEST_F(MultiThreadCtrlTest, BatchesKeepTheLimitAndWaitForEveryWorker)
{
    struct Case {
        int threads;
        int workers;
        wxThreadKind kind;
    };
    const Case cases[] = {
        {1, 6, wxTHREAD_DETACHED},
        {1, 4, wxTHREAD_JOINABLE},
        {4, 10, wxTHREAD_DETACHED},
        {3, 8, wxTHREAD_JOINABLE},
        {16, 40, wxTHREAD_DETACHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threads << " slots, " << c.workers << " workers, "
                                        << (c.kind == wxTHREAD_JOINABLE ? "joinable" : "detached"));
        UseThreads(c.threads);
        MultiThreadCtrl_cls pool;
        Batch batch(c.workers);
        RunBatch(pool, batch, c.workers, c.kind);

        EXPECT_EQ(batch.finished.load(), c.workers);
        EXPECT_EQ(batch.running.load(), 0);
        EXPECT_GE(batch.highWater.load(), 1);
        EXPECT_LE(batch.highWater.load(), c.threads);
        for (int i = 0; i < c.workers; ++i)
            EXPECT_EQ(batch.results[static_cast<size_t>(i)], i * i + 7) << "worker " << i;
        if (c.threads == 1) {
            // One slot: strictly one after another, in the order handed in.
            for (int i = 0; i < c.workers; ++i)
                EXPECT_EQ(batch.startOrder[static_cast<size_t>(i)], i);
        }
    }
}

// The pool runs on its own thread here, so that the test can hold the
// workers and look at what has started.
TEST_F(MultiThreadCtrlTest, FifthWorkerStartsOnlyAfterOneOfFourHasEnded)
{
    UseThreads(4);
    constexpr int kWorkers = 10;
    Batch batch(kWorkers);
    batch.permits = 0;
    batch.hold = 0ms;
    std::atomic<bool> allEnded{false};
    MultiThreadCtrl_cls pool;
    std::thread controller([&] {
        pool.InitializeThreadCtrl();
        for (int i = 0; i < kWorkers; ++i) {
            auto* worker = new CountingWorker(batch, i, wxTHREAD_DETACHED);
            worker->CreateOrExit();
            pool.WaitForThreadsAndRun(worker);
        }
        pool.WaitAllThreadsEnd();
        allEnded = true;
    });

    // A worker counts itself started, then running: wait for both, then
    // give a wrongly started fifth the time to show.
    ASSERT_TRUE(Eventually([&] { return batch.started.load() == 4 && batch.running.load() == 4; }));
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(batch.started.load(), 4);
    EXPECT_EQ(batch.running.load(), 4);

    // One worker ends: exactly one more starts.
    batch.permits = 1;
    ASSERT_TRUE(Eventually([&] { return batch.started.load() == 5; }));
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(batch.started.load(), 5);
    EXPECT_EQ(batch.finished.load(), 1);

    // Let all but the last one end: the pool still waits for it.
    batch.permits = kWorkers - 2;
    // The last worker starts in the slot the others left, when the pool's
    // thread gets to it.
    ASSERT_TRUE(
        Eventually([&] { return batch.finished.load() == kWorkers - 1 && batch.started.load() == kWorkers; }));
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(batch.started.load(), kWorkers);
    EXPECT_FALSE(allEnded.load());

    batch.permits = 1;
    controller.join();
    EXPECT_TRUE(allEnded.load());
    EXPECT_EQ(batch.finished.load(), kWorkers);
    EXPECT_LE(batch.highWater.load(), 4);
}

// A batch reads the preference anew: a second batch with fewer slots keeps
// the smaller limit.
TEST_F(MultiThreadCtrlTest, EachBatchReadsTheCurrentPreference)
{
    MultiThreadCtrl_cls pool;
    UseThreads(6);
    Batch first(12);
    RunBatch(pool, first, 12, wxTHREAD_DETACHED);
    EXPECT_EQ(pool.mThreadNum, 6);
    EXPECT_LE(first.highWater.load(), 6);

    mPrefs.mCMultiThreadFilter.mValue = false;
    Batch second(5);
    RunBatch(pool, second, 5, wxTHREAD_DETACHED);
    EXPECT_EQ(pool.mThreadNum, 1);
    EXPECT_EQ(second.highWater.load(), 1);
    EXPECT_EQ(second.finished.load(), 5);
}

// Every piece runs exactly once, on at most `width` threads at a time, with
// slots below the width.
TEST(MultiThreadPool, RunPiecesRunsEveryPieceOnceWithinTheWidth)
{
    struct Case {
        int width;
        unsigned int pieces;
    };
    for (const Case& c : {Case{1, 0}, Case{1, 5}, Case{2, 1}, Case{2, 7}, Case{8, 3}, Case{8, 100},
                          Case{16, 200}, Case{40, 50}, Case{-3, 4}}) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.pieces << " pieces");
        const int width = std::clamp(c.width, 1, MultiThreadCtrl_cls::kMaxThreadNum);
        std::vector<std::atomic<int>> runs(c.pieces);
        std::atomic<int> running{0}, high{0}, badSlot{0}, onCaller{0};
        const auto caller = std::this_thread::get_id();
        MultiThreadCtrl_cls::RunPieces(c.width, c.pieces, [&](unsigned int piece, int slot) {
            const int now = running.fetch_add(1) + 1;
            int h = high.load();
            while (now > h && !high.compare_exchange_weak(h, now)) {
            }
            if (slot < 0 || slot >= width)
                badSlot.fetch_add(1);
            if (std::this_thread::get_id() == caller)
                onCaller.fetch_add(1);
            std::this_thread::sleep_for(200us);
            runs[piece].fetch_add(1);
            running.fetch_sub(1);
        });
        for (unsigned int i = 0; i < c.pieces; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "piece " << i;
        EXPECT_LE(high.load(), width);
        EXPECT_EQ(badSlot.load(), 0);
        // One wide: everything on the calling thread.
        if (width == 1) {
            EXPECT_EQ(onCaller.load(), static_cast<int>(c.pieces));
        }
    }
}

// A piece that waits for all the others: with pieces handed to whichever
// thread is free, the others finish without it. A split fixed per thread
// would leave the waiting thread's own later pieces undone.
TEST(MultiThreadPool, ASlowPieceDoesNotHoldUpTheOthers)
{
    constexpr unsigned int kPieces = 40;
    std::atomic<unsigned int> done{0};
    std::atomic<bool> sawAll{false};
    MultiThreadCtrl_cls::RunPieces(4, kPieces, [&](unsigned int piece, int) {
        if (piece == 0) {
            const auto end = std::chrono::steady_clock::now() + 10s;
            while (done.load() < kPieces - 1 && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(1ms);
            sawAll = done.load() == kPieces - 1;
        }
        done.fetch_add(1);
    });
    EXPECT_TRUE(sawAll.load());
    EXPECT_EQ(done.load(), kPieces);
}

// Jobs started from within pieces finish even when every thread is busy
// with the outer job.
TEST(MultiThreadPool, NestedJobsFinish)
{
    std::atomic<int> inner{0};
    MultiThreadCtrl_cls::RunPieces(8, 16, [&](unsigned int, int) {
        MultiThreadCtrl_cls::RunPieces(8, 16, [&](unsigned int, int) { inner.fetch_add(1); });
    });
    EXPECT_EQ(inner.load(), 16 * 16);
}

// Threads are started once: many jobs, and batches of detached workers,
// run on the same threads; the preference grows and shrinks the pool.
TEST_F(MultiThreadCtrlTest, ThePoolKeepsItsThreadsAndFollowsThePreference)
{
    MultiThreadCtrl_cls pool;
    UseThreads(3);
    pool.InitializeThreadCtrl();
    UseThreads(6);
    pool.InitializeThreadCtrl();
    EXPECT_TRUE(Eventually([] { return MultiThreadCtrl_cls::PoolThreadCount() == 6; }));
    const long started = MultiThreadCtrl_cls::PoolThreadsStarted();
    std::atomic<int> sum{0};
    for (int job = 0; job < 50; ++job)
        MultiThreadCtrl_cls::RunPieces(6, 24, [&](unsigned int, int) { sum.fetch_add(1); });
    EXPECT_EQ(sum.load(), 50 * 24);
    Batch batch(30);
    batch.hold = 0ms;
    RunBatch(pool, batch, 30, wxTHREAD_DETACHED);
    EXPECT_EQ(batch.finished.load(), 30);
    EXPECT_EQ(MultiThreadCtrl_cls::PoolThreadsStarted(), started);

    UseThreads(2);
    pool.InitializeThreadCtrl();
    EXPECT_TRUE(Eventually([] { return MultiThreadCtrl_cls::PoolThreadCount() == 2; }));
    UseThreads(9);
    pool.InitializeThreadCtrl();
    EXPECT_TRUE(Eventually([] { return MultiThreadCtrl_cls::PoolThreadCount() == 9; }));
    MultiThreadCtrl_cls::SetPoolThreadCount(1);
    EXPECT_TRUE(Eventually([] { return MultiThreadCtrl_cls::PoolThreadCount() == 1; }));
}

TEST(MultiThreadPool, PieceCountFollowsTheFrameAndTheThreads)
{
    EXPECT_EQ(MultiThreadCtrl_cls::PieceCount(1, 256), 1u);
    EXPECT_EQ(MultiThreadCtrl_cls::PieceCount(8, 0), 0u);
    EXPECT_EQ(MultiThreadCtrl_cls::PieceCount(8, 5), 5u);
    EXPECT_EQ(MultiThreadCtrl_cls::PieceCount(8, 256), 32u);
    EXPECT_EQ(MultiThreadCtrl_cls::PieceCount(8, 256, 20), 12u);
    EXPECT_EQ(MultiThreadCtrl_cls::PieceCount(2, 256), 8u);
    // Work that only just pays for the threads: about two pieces a thread.
    const double old = MultiThreadCtrl_cls::MinWorkPerThread();
    MultiThreadCtrl_cls::SetMinWorkPerThread(1000);
    EXPECT_EQ(MultiThreadCtrl_cls::PieceCount(2, 256, 1, 2500), 5u);
    EXPECT_EQ(MultiThreadCtrl_cls::PieceCount(2, 256, 1, 2000), 4u);
    EXPECT_EQ(MultiThreadCtrl_cls::PieceCount(8, 256, 1, 1e6), 32u);
    EXPECT_EQ(MultiThreadCtrl_cls::PieceCount(8, 3, 1, 1000), 3u); // never more than the items
    // Switched off, the work plays no part.
    MultiThreadCtrl_cls::SetMinWorkPerThread(0);
    EXPECT_EQ(MultiThreadCtrl_cls::PieceCount(2, 256, 1, 2500), 8u);
    MultiThreadCtrl_cls::SetMinWorkPerThread(old);
}

// A job takes one thread per MinWorkPerThread() of its estimated work:
// small work runs on the calling thread alone, without waking any other;
// unknown work takes the full width.
TEST(MultiThreadPool, AJobTakesThreadsByItsWork)
{
    struct MinWorkGuard {
        explicit MinWorkGuard(double ops) : old(MultiThreadCtrl_cls::MinWorkPerThread())
        {
            MultiThreadCtrl_cls::SetMinWorkPerThread(ops);
        }
        ~MinWorkGuard() { MultiThreadCtrl_cls::SetMinWorkPerThread(old); }
        double old;
    } guard(1000);
    struct Case {
        int width;
        double ops;
        int threads;
    };
    for (const Case& c : {Case{8, 0, 8}, Case{8, -5, 8}, Case{8, 1, 1}, Case{8, 999, 1}, Case{8, 1000, 1},
                          Case{8, 2999, 2}, Case{8, 4000, 4}, Case{8, 1e12, 8}, Case{40, 1e12, 16},
                          Case{0, 1e12, 1}}) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.ops << " ops");
        EXPECT_EQ(MultiThreadCtrl_cls::WidthForWork(c.width, c.ops), c.threads);
        std::atomic<int> running{0}, high{0}, badSlot{0}, offCaller{0};
        const auto caller = std::this_thread::get_id();
        MultiThreadCtrl_cls::RunPieces(c.width, 64, [&](unsigned int, int slot) {
            const int now = running.fetch_add(1) + 1;
            int h = high.load();
            while (now > h && !high.compare_exchange_weak(h, now)) {
            }
            if (slot < 0 || slot >= c.threads)
                badSlot.fetch_add(1);
            if (std::this_thread::get_id() != caller)
                offCaller.fetch_add(1);
            std::this_thread::sleep_for(100us);
            running.fetch_sub(1);
        }, c.ops);
        EXPECT_LE(high.load(), c.threads);
        EXPECT_EQ(badSlot.load(), 0);
        if (c.threads == 1) {
            EXPECT_EQ(offCaller.load(), 0);
        }
    }
    // Off: every job takes its full width.
    MultiThreadCtrl_cls::SetMinWorkPerThread(0);
    EXPECT_EQ(MultiThreadCtrl_cls::WidthForWork(8, 1), 8);
    MultiThreadCtrl_cls::SetMinWorkPerThread(-4);
    EXPECT_EQ(MultiThreadCtrl_cls::MinWorkPerThread(), 0.0);
}

// Jobs posted one right after the other (phases of a filter, frames of a
// film) find the threads still awake; each still runs every piece once and
// returns only when all are done.
TEST(MultiThreadPool, BackToBackJobsEachFinishWhole)
{
    std::vector<int> counts(64);
    for (int job = 0; job < 2000; ++job) {
        const int width = 1 + job % 8;
        MultiThreadCtrl_cls::RunPieces(width, 64, [&](unsigned int piece, int) { ++counts[piece]; });
        // Read without the pool's help: the pieces' writes are visible here.
        for (int& c : counts)
            ASSERT_EQ(std::exchange(c, 0), 1) << "job " << job;
    }
}

// A detached worker runs on one of the pool's threads, not on a thread of
// its own; a joinable one keeps its own thread.
class WhereWorker : public MultiThreadThread_cls {
public:
    WhereWorker(wxThreadKind kind, std::atomic<int>& own) : MultiThreadThread_cls(kind), mOwn(own) {}

protected:
    ExitCode Entry() override
    {
        if (wxThread::This() == this)
            mOwn.fetch_add(1);
        SignalReady();
        return static_cast<ExitCode>(nullptr);
    }

private:
    std::atomic<int>& mOwn;
};

TEST_F(MultiThreadCtrlTest, DetachedWorkersRunOnThePool)
{
    UseThreads(4);
    MultiThreadCtrl_cls pool;
    std::atomic<int> own{0};
    pool.InitializeThreadCtrl();
    for (int i = 0; i < 12; ++i) {
        auto* worker = new WhereWorker(wxTHREAD_DETACHED, own);
        if (i % 2 == 0)
            worker->CreateOrExit();
        EXPECT_TRUE(worker->RunsOnPool());
        pool.WaitForThreadsAndRun(worker);
    }
    pool.WaitAllThreadsEnd();
    EXPECT_EQ(own.load(), 0);

    WhereWorker joinable(wxTHREAD_JOINABLE, own);
    joinable.CreateOrExit();
    EXPECT_FALSE(joinable.RunsOnPool());
    pool.WaitForThreadsAndRun(&joinable);
    pool.WaitAllThreadsEnd();
    joinable.Wait();
    EXPECT_EQ(own.load(), 1);
}

class IdleWorker : public MultiThreadThread_cls {
public:
    using MultiThreadThread_cls::MultiThreadThread_cls;

protected:
    ExitCode Entry() override
    {
        SignalReady();
        return static_cast<ExitCode>(nullptr);
    }
};

// Shows the message box on standard error, where the death test reads it.
void PrintMessageBoxes()
{
    ModalSeam_cls::SetMessageHandler([](const MessageRequest_cls& r) {
        fprintf(stderr, "[%s] %s\n", static_cast<const char*>(r.mStrCaption.utf8_str()),
                static_cast<const char*>(r.mStrMessage.utf8_str()));
        return wxID_OK;
    });
}

// Lets the process map at most `spare` bytes more than it has mapped now.
void LimitAddressSpace(unsigned long spare)
{
    unsigned long pages = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fscanf(f, "%lu", &pages), 1);
    fclose(f);
    const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    rlimit limit{now + spare, now + spare};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
}

TEST(MultiThreadCtrlDeathTest, AThreadThatCannotBeCreatedEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The address space is limited to a little more than is in use, so that
    // a thread with a 1 GB stack cannot be made.
    EXPECT_EXIT(
        {
            PrintMessageBoxes();
            LimitAddressSpace(256u << 20);
            IdleWorker worker(wxTHREAD_JOINABLE);
            worker.CreateOrExit(1u << 30);
            MultiThreadCtrl_cls pool;
            pool.InitializeThreadCtrl();
            pool.WaitForThreadsAndRun(&worker);
            fprintf(stderr, "worker was started\n");
            std::exit(0);
        },
        testing::ExitedWithCode(kMsgBoxExitStatus), "\\[Error!\\] Can't create thread");

    // A worker whose thread has already run cannot be started again.
    EXPECT_EXIT(
        {
            PrintMessageBoxes();
            IdleWorker worker(wxTHREAD_JOINABLE);
            worker.CreateOrExit();
            worker.Run();
            worker.Wait();
            MultiThreadCtrl_cls pool;
            pool.InitializeThreadCtrl();
            pool.WaitForThreadsAndRun(&worker);
            fprintf(stderr, "worker was started\n");
            std::exit(0);
        },
        testing::ExitedWithCode(kMsgBoxExitStatus), "\\[Error!\\] Can't create thread");
}

} // namespace
