// The voxel filters on a 256^3 frame of random bytes, with one thread and
// with all of the machine's threads (the argument). Throughput is counted in
// voxels of the frame. Set BTH_BENCH_FRESH_PAGES to give every run newly
// mapped buffers instead of memory the allocator kept from the run before.
#include <algorithm>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <wx/init.h>

#include "base/clsMultiThreadCtrl.h"
#include "filters/kernels/BlurGaussKernel.h"
#include "filters/kernels/DataRotateKernel.h"
#include "filters/kernels/InvDiffuseKernel.h"
#include "filters/kernels/MorphologyKernel.h"

namespace {

constexpr unsigned int kEdge = 256;
const VoxelSize kSize{kEdge, kEdge, kEdge};

struct Frame {
    Frame() : src(kSize.Count()), dst(kSize.Count())
    {
        // Smooth structure plus noise, as scanned volumes look.
        std::mt19937 rng(1);
        for (unsigned int z = 0; z < kEdge; ++z)
            for (unsigned int y = 0; y < kEdge; ++y)
                for (unsigned int x = 0; x < kEdge; ++x) {
                    const int base = static_cast<int>(((x ^ y) + z) & 0xFF) / 2;
                    src[x + kEdge * (y + static_cast<size_t>(kEdge) * z)] =
                        static_cast<unsigned char>(std::min(255, base + static_cast<int>(rng() % 64)));
                }
    }
    std::vector<unsigned char> src, dst;
};

Frame& TheFrame()
{
    static Frame frame;
    return frame;
}

struct Setup {
    Setup()
    {
        // Freed work buffers stay with the allocator, as in a program that
        // filters frame after frame; otherwise every run would mostly measure
        // the first-touch page faults of its 64 MB float buffers.
        if (std::getenv("BTH_BENCH_FRESH_PAGES") == nullptr) {
            mallopt(M_MMAP_THRESHOLD, 512 << 20);
            mallopt(M_TRIM_THRESHOLD, 1024 << 20);
        }
    }
    wxInitializer wx;
};

void Wx()
{
    static Setup setup;
}

int AllThreads()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 12u));
}

void Count(benchmark::State& state)
{
    state.counters["Mvoxel/s"] = benchmark::Counter(static_cast<double>(kSize.Count()) * static_cast<double>(state.iterations()) / 1e6,
                                                    benchmark::Counter::kIsRate);
}

void BM_BlurFloat(benchmark::State& state)
{
    Wx();
    Frame& f = TheFrame();
    // s is the variance: s = 4 is sigma 2, radius 5.
    const float sizes[3] = {4, 4, 4};
    auto run = [&] { BlurGaussFloat(f.dst.data(), f.src.data(), kSize, sizes, static_cast<int>(state.range(0))); };
    run();
    for (auto _ : state)
        run();
    Count(state);
}

void BM_BlurByte(benchmark::State& state)
{
    Wx();
    Frame& f = TheFrame();
    const float sizes[3] = {4, 4, 4};
    BlurByteWork work;
    auto run = [&] { BlurGaussByte(f.dst.data(), f.src.data(), kSize, sizes, static_cast<int>(state.range(0)), work); };
    run();
    for (auto _ : state)
        run();
    Count(state);
}

void BM_OpeningDefaultSphere(benchmark::State& state)
{
    Wx();
    Frame& f = TheFrame();
    const MorphElement e = MakeMorphElement(5, 5, 5);
    MultiThreadCtrl_cls pool;
    auto run = [&] {
        pool.InitializeThreadCtrl();
        pool.mThreadNum = static_cast<int>(state.range(0));
        MorphologyRun(f.dst.data(), f.src.data(), kSize, 2, e, pool);
    };
    run();
    for (auto _ : state)
        run();
    Count(state);
}

void BM_InvDiffuseOneStep(benchmark::State& state)
{
    Wx();
    Frame& f = TheFrame();
    auto run = [&] { InvDiffuseRun(f.dst.data(), f.src.data(), kSize, 1, static_cast<int>(state.range(0))); };
    run();
    for (auto _ : state)
        run();
    Count(state);
}

void BM_Rotate30Trilinear(benchmark::State& state)
{
    Wx();
    Frame& f = TheFrame();
    DataRotateSettings st;
    st.axis = 2;
    st.angleDegrees = 30;
    DataRotateTables tables;
    MultiThreadCtrl_cls pool;
    auto run = [&] {
        pool.InitializeThreadCtrl();
        pool.mThreadNum = static_cast<int>(state.range(0));
        DataRotateRun(f.dst.data(), f.src.data(), kSize, st, tables, pool);
    };
    run();
    for (auto _ : state)
        run();
    Count(state);
}

void Threads(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(AllThreads())->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_BlurFloat)->Apply(Threads);
BENCHMARK(BM_BlurByte)->Apply(Threads);
BENCHMARK(BM_OpeningDefaultSphere)->Apply(Threads);
BENCHMARK(BM_InvDiffuseOneStep)->Apply(Threads);
BENCHMARK(BM_Rotate30Trilinear)->Apply(Threads);
