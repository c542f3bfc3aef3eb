// The voxel filters over frames of 32^3 to 256^3 voxels and 1, 2, 4 and 8
// threads (the arguments: edge, threads), run with the program's own
// allocator settings. The frame is the volume the peer timing script builds
// (a ball with a wave on it), so that ratios against the peers come from
// the same bytes. Throughput is counted in voxels of the frame.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "PairedTiming.h"
#include "base/clsMultiThreadCtrl.h"
#include "filters/kernels/BlurGaussKernel.h"
#include "filters/kernels/CenterOfMassKernel.h"
#include "filters/kernels/DataRotateKernel.h"
#include "filters/kernels/DensityCurveKernel.h"
#include "filters/kernels/InvDiffuseKernel.h"
#include "filters/kernels/LevelGammaKernel.h"
#include "filters/kernels/MorphologyKernel.h"
#include "volume/clsDF3.h"

namespace {

// v = clip(255 (1 - r / (N/2)) + 40 sin(x/7) cos(y/5), 0, 255), truncated;
// r is the distance of the voxel from (N/2, N/2, N/2).
std::vector<unsigned char> FilterBenchVolume(unsigned int n)
{
    // The cast comes first so that the product is taken in size_t. In unsigned int an edge of 2048
    // would give 2^33, which wraps to 0.
    std::vector<unsigned char> v(static_cast<size_t>(n) * n * n);
    const float c = static_cast<float>(n) / 2.0f;
    size_t i = 0;
    // x runs fastest, then y, then z, so the running i equals (z * n + y) * n + x without being
    // computed.
    for (unsigned int z = 0; z < n; ++z)
        for (unsigned int y = 0; y < n; ++y)
            for (unsigned int x = 0; x < n; ++x, ++i) {
                const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c,
                            dz = static_cast<float>(z) - c;
                const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
                // For n = 32, c is 16. The voxel (16, 16, 16) has r = 0, so the ball gives 255 and
                // the wave about -30.2, and 224 is stored. At (0, 0, 0) r is about 27.7, the ball
                // term about -187 and the wave 0, so the clamp gives 0.
                const float f = 255.0f * (1.0f - r / c) +
                                40.0f * std::sin(static_cast<float>(x) / 7.0f) * std::cos(static_cast<float>(y) / 5.0f);
                // The clamp must come before the cast: the wave can lift f over 255 and the ball
                // term falls below 0 outside its radius, and converting a float that does not fit
                // an unsigned char is undefined.
                v[i] = static_cast<unsigned char>(std::clamp(f, 0.0f, 255.0f));
            }
    return v;
}

// One cube of input with an output buffer of the same size. The members are initialised in the
// order they are declared, so src must stay ahead of dst, whose length is taken from src.size().
struct FilterBenchFrame {
    explicit FilterBenchFrame(unsigned int n) : size{n, n, n}, src(FilterBenchVolume(n)), dst(src.size()) {}
    VoxelSize size;
    std::vector<unsigned char> src, dst;
};

// Gives the frame for the benchmark's edge, built at the first request and then shared by every
// later benchmark of that edge. The filters must therefore leave src as it is; dst holds whatever
// the last run wrote.
FilterBenchFrame& FilterFrame(const benchmark::State& state)
{
    static wxInitializer wx;
    // The allocator settings the program starts with.
    static const bool keep = (DF3_cls::KeepFreedFrameMemory(), true);
    (void)keep;
    // Statics are destroyed in reverse order of construction, so the frames go before the wx
    // initializer. References to map elements stay valid when other edges are added, which lets
    // callers keep the returned reference.
    static std::map<unsigned int, FilterBenchFrame> frames;
    const auto n = static_cast<unsigned int>(state.range(0));
    // try_emplace constructs a frame only if the edge is not in the map yet, so the volume is
    // computed once per edge. The second n is the argument of the frame's explicit constructor.
    return frames.try_emplace(n, n).first->second;
}

// Argument 1 is the thread count and argument 0 the edge, so each benchmark that uses this must be
// registered with both, in that order.
int FilterThreads(const benchmark::State& state)
{
    return static_cast<int>(state.range(1));
}

// Runs once untimed (buffers kept by the filter are made there, as on the
// first frame of a film), then timed.
template <class Run>
void FilterLoop(benchmark::State& state, const FilterBenchFrame& f, const Run& run)
{
    run();
    // Taken and dropped between the untimed run and the timed ones; the same call after the loop
    // supplies the threads_used counter.
    MultiThreadCtrl_cls::TakeMostThreadsUsed();
    for (auto _ : state)
        run();
    state.counters["threads_used"] = MultiThreadCtrl_cls::TakeMostThreadsUsed();
    // A rate counter is divided by the run's time, which is wall time here because FilterTable
    // sets UseRealTime. At edge 256 an iteration counts 16.78 Mvoxel, so 10 ms per iteration shows
    // as about 1678 Mvoxel/s.
    state.counters["Mvoxel/s"] = benchmark::Counter(
        static_cast<double>(f.size.Count()) * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_BlurFloat(benchmark::State& state)
{
    FilterBenchFrame& f = FilterFrame(state);
    // s is the variance: s = 4 is sigma 2, radius 5.
    const float sizes[3] = {4, 4, 4};
    // The work object lives outside the lambda so that the timed runs get the same one the untimed
    // run has used. Declared inside, it would be built anew in every iteration.
    BlurFloatWork work;
    FilterLoop(state, f, [&] { BlurGaussFloat(f.dst.data(), f.src.data(), f.size, sizes, FilterThreads(state), work); });
}

void BM_BlurByte(benchmark::State& state)
{
    FilterBenchFrame& f = FilterFrame(state);
    const float sizes[3] = {4, 4, 4};
    BlurByteWork work;
    FilterLoop(state, f, [&] { BlurGaussByte(f.dst.data(), f.src.data(), f.size, sizes, FilterThreads(state), work); });
}

void BM_OpeningDefaultSphere(benchmark::State& state)
{
    FilterBenchFrame& f = FilterFrame(state);
    // Made once, outside the lambda, so that building the element is not part of the time.
    const MorphElement e = MakeMorphElement(5, 5, 5);
    MultiThreadCtrl_cls pool;
    FilterLoop(state, f, [&] {
        pool.InitializeThreadCtrl();
        // Set after InitializeThreadCtrl in every run, so that the filter starts with the
        // benchmark's thread count whatever the initialisation puts there.
        pool.mThreadNum = FilterThreads(state);
        MorphologyRun(f.dst.data(), f.src.data(), f.size, 2, e, pool);
    });
}

void BM_InvDiffuseOneStep(benchmark::State& state)
{
    FilterBenchFrame& f = FilterFrame(state);
    InvDiffuseWork work;
    FilterLoop(state, f, [&] { InvDiffuseRun(f.dst.data(), f.src.data(), f.size, 1, FilterThreads(state), work); });
}

void BM_Rotate30Trilinear(benchmark::State& state)
{
    FilterBenchFrame& f = FilterFrame(state);
    DataRotateSettings st;
    st.axis = 2;
    st.angleDegrees = 30;
    // The axis and angle stay the same from run to run, and the tables object is kept with them,
    // so the timed runs start with tables that have already been through one rotation.
    DataRotateTables tables;
    MultiThreadCtrl_cls pool;
    FilterLoop(state, f, [&] {
        pool.InitializeThreadCtrl();
        pool.mThreadNum = FilterThreads(state);
        DataRotateRun(f.dst.data(), f.src.data(), f.size, st, tables, pool);
    });
}

void BM_DensityCurve(benchmark::State& state)
{
    FilterBenchFrame& f = FilterFrame(state);
    DensityCurveSettings st;
    st.end[2] = 1.0;
    FilterLoop(state, f, [&] { DensityCurveRun(f.dst.data(), f.src.data(), f.size, st, FilterThreads(state)); });
}

void BM_LevelAndGammaTable(benchmark::State& state)
{
    FilterBenchFrame& f = FilterFrame(state);
    unsigned char table[256];
    // A square-root curve: 0 stays 0, 64 becomes 127 (127.7 truncated) and 255 stays 255. It is
    // filled before the loop, so only the lookups are timed.
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(255.0 * std::sqrt(i / 255.0));
    FilterLoop(state, f,
               [&] { LevelGammaApply(f.dst.data(), f.src.data(), f.size.Count(), table, FilterThreads(state)); });
}

// The table pass in turn with a memcpy of the same bytes, the memory's
// speed (see PairedTiming.h).
void BM_LevelAndGammaAgainstMemcpy(benchmark::State& state)
{
    FilterBenchFrame& f = FilterFrame(state);
    unsigned char table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(255.0 * std::sqrt(i / 255.0));
    // A buffer of its own, so the memcpy does not write into the pass's dst. The vector fills it
    // with zeros, so its memory has been written once before timing starts.
    std::vector<unsigned char> copy(f.src.size());
    const auto pass = [&] { LevelGammaApply(f.dst.data(), f.src.data(), f.size.Count(), table, FilterThreads(state)); };
    pass();
    // The ratio counter is memcpy time over pass time: 1.0 means the lookup runs as fast as the
    // copy, 0.5 that it takes twice as long.
    TimePaired(
        state, pass,
        [&] {
            std::memcpy(copy.data(), f.src.data(), f.src.size());
            benchmark::ClobberMemory();
        },
        [] {});
}

void BM_CentreOfMass(benchmark::State& state)
{
    FilterBenchFrame& f = FilterFrame(state);
    const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    FilterLoop(state, f, [&] {
        // This filter writes no frame and its result is used nowhere else, so DoNotOptimize keeps
        // the compiler from treating the call as dead.
        benchmark::DoNotOptimize(CentreOfMassRun(f.src.data(), f.size, lo, hi, FilterThreads(state)));
    });
}

void FilterTable(benchmark::internal::Benchmark* b)
{
    // Registers 4 edges times 4 thread counts, 16 runs for each benchmark it is applied to.
    for (int edge : {32, 64, 128, 256})
        for (int threads : {1, 2, 4, 8})
            b->Args({edge, threads});
    // Wall time is needed: the default CPU time covers only the benchmark's own thread and would
    // leave out what the pool's threads do.
    b->ArgNames({"edge", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_BlurFloat)->Apply(FilterTable);
BENCHMARK(BM_BlurByte)->Apply(FilterTable);
BENCHMARK(BM_OpeningDefaultSphere)->Apply(FilterTable);
BENCHMARK(BM_InvDiffuseOneStep)->Apply(FilterTable);
BENCHMARK(BM_Rotate30Trilinear)->Apply(FilterTable);
BENCHMARK(BM_DensityCurve)->Apply(FilterTable);
BENCHMARK(BM_LevelAndGammaTable)->Apply(FilterTable);
BENCHMARK(BM_CentreOfMass)->Apply(FilterTable);
// UseManualTime belongs with TimePaired, which reports the pass alone through SetIterationTime.
// With wall time the memcpy would be counted too.
BENCHMARK(BM_LevelAndGammaAgainstMemcpy)
    ->Args({256, 1})
    ->Args({256, 2})
    ->Args({256, 4})
    ->Args({256, 8})
    ->ArgNames({"edge", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
