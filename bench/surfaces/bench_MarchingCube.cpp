// Isosurface extraction (with normals, raw triangles), both welding stages,
// and extraction with both weldings (the surface drawn and written) at level 128 over frames of 32^3 to 256^3 voxels and 1, 2, 4 and 8
// threads (the arguments: edge, threads). The frame is the volume the peer
// timing script builds, so that the one-thread and all-thread times can be
// set beside the flying-edges peer's from the same minute.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "widgets/clsPreference.h"
#include "base/clsMultiThreadCtrl.h"
#include "surfaces/clsMarchingCube.h"
#include "volume/clsDF3.h"

namespace {

// v = clip(255 (1 - r / (N/2)) + 40 sin(x/7) cos(y/5), 0, 255), truncated.
const std::vector<unsigned char>& MarchVolume(int n)
{
    static std::map<int, std::vector<unsigned char>> volumes;
    auto [it, made] = volumes.try_emplace(n);
    if (made) {
        std::vector<unsigned char>& v = it->second;
        v.resize(static_cast<size_t>(n) * n * n);
        const float c = static_cast<float>(n) / 2.0f;
        size_t i = 0;
        for (int z = 0; z < n; ++z)
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x, ++i) {
                    const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c,
                                dz = static_cast<float>(z) - c;
                    const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
                    const float f = 255.0f * (1.0f - r / c) + 40.0f * std::sin(static_cast<float>(x) / 7.0f) *
                                                                 std::cos(static_cast<float>(y) / 5.0f);
                    v[i] = static_cast<unsigned char>(std::clamp(f, 0.0f, 255.0f));
                }
    }
    return it->second;
}

// The thread count the extractor reads from the preferences.
struct MarchThreads {
    explicit MarchThreads(int n) : prefs(nullptr, nullptr, "wxART_PREFERENCE")
    {
        // The allocator settings the program starts with.
        DF3_cls::KeepFreedFrameMemory();
        prefs.mCMultiThreadFilter.mValue = true;
        prefs.mCThreadNumFilter.mValue = static_cast<uint32_t>(n);
        MultiThreadCtrl_cls::mspCPreferenceLink = &prefs;
    }
    ~MarchThreads() { MultiThreadCtrl_cls::mspCPreferenceLink = nullptr; }
    wxInitializer wx;
    Preference_cls prefs;
};

void Extract(MarchingCube_cls& mc, int n, bool weld)
{
    mc.mLevel = 128.0f / 255.0f;
    mc.ConstructVertices(MarchVolume(n).data(), n, n, n, 0.0, 1.0, false, true, weld, false, true);
}

void BM_Extract(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    MarchThreads threads(static_cast<int>(state.range(1)));
    MarchingCube_cls mc;
    Extract(mc, n, false);
    for (auto _ : state) {
        Extract(mc, n, false);
        benchmark::DoNotOptimize(mc.GetVertexNumber());
    }
    state.counters["triangles"] = mc.GetVertexNumber() / 3;
    state.counters["Mvoxel/s"] = benchmark::Counter(static_cast<double>(n) * n * n * static_cast<double>(state.iterations()) / 1e6,
                                                    benchmark::Counter::kIsRate);
}

void BM_WeldBoth(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    MarchThreads threads(static_cast<int>(state.range(1)));
    MarchingCube_cls mc;
    for (auto _ : state) {
        state.PauseTiming();
        Extract(mc, n, false);
        state.ResumeTiming();
        mc.OptimizeVertices();
        mc.OptimizeVerticesFull();
    }
    state.counters["vertices"] = mc.GetVertexNumberOptFull();
    state.counters["triangles"] = mc.GetFaceNumberOptFull();
}

// The surface the program draws and writes: extracted with the light
// welding in the workers, then fully welded (shared vertices with normals).
void BM_ExtractWelded(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    MarchThreads threads(static_cast<int>(state.range(1)));
    MarchingCube_cls mc;
    Extract(mc, n, true);
    MultiThreadCtrl_cls::TakeMostThreadsUsed();
    for (auto _ : state) {
        Extract(mc, n, true);
        mc.OptimizeVerticesFull();
        benchmark::DoNotOptimize(mc.GetFaceNumberOptFull());
    }
    state.counters["threads_used"] = MultiThreadCtrl_cls::TakeMostThreadsUsed();
    state.counters["vertices"] = mc.GetVertexNumberOptFull();
    state.counters["triangles"] = mc.GetFaceNumberOptFull();
    state.counters["Mvoxel/s"] = benchmark::Counter(static_cast<double>(n) * n * n * static_cast<double>(state.iterations()) / 1e6,
                                                    benchmark::Counter::kIsRate);
}

void MarchTable(benchmark::internal::Benchmark* b)
{
    for (int edge : {32, 64, 128, 256})
        for (int threads : {1, 2, 4, 8})
            b->Args({edge, threads});
    b->ArgNames({"edge", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_Extract)->Apply(MarchTable);
BENCHMARK(BM_WeldBoth)->Apply(MarchTable);
BENCHMARK(BM_ExtractWelded)->Apply(MarchTable);
