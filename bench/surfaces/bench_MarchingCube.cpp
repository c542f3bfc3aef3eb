// Isosurface extraction of a 128^3 ball (raw triangles), then with light
// welding, and both welding stages alone, with one worker and with the
// machine's threads (the argument).
#include <cmath>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "app/clsPreference.h"
#include "base/clsMultiThreadCtrl.h"
#include "surfaces/clsMarchingCube.h"

namespace {

constexpr int kEdge = 128;

wxInitializer& Wx()
{
    static wxInitializer wx;
    return wx;
}

const std::vector<unsigned char>& Ball()
{
    static const std::vector<unsigned char> v = [] {
        std::vector<unsigned char> out(static_cast<size_t>(kEdge) * kEdge * kEdge);
        const double c = (kEdge - 1) / 2.0;
        size_t i = 0;
        for (int z = 0; z < kEdge; ++z)
            for (int y = 0; y < kEdge; ++y)
                for (int x = 0; x < kEdge; ++x, ++i) {
                    const double d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c));
                    out[i] = static_cast<unsigned char>(std::fmax(0.0, std::fmin(255.0, 127.5 + 20.0 * (48.0 - d))));
                }
        return out;
    }();
    return v;
}

struct Threads {
    explicit Threads(int n) : prefs(nullptr, nullptr, "wxART_PREFERENCE")
    {
        prefs.mCMultiThreadFilter.mValue = true;
        prefs.mCThreadNumFilter.mValue = static_cast<uint32_t>(n);
        MultiThreadCtrl_cls::mspCPreferenceLink = &prefs;
    }
    ~Threads() { MultiThreadCtrl_cls::mspCPreferenceLink = nullptr; }
    Preference_cls prefs;
};

int Workers(const benchmark::State& state)
{
    return state.range(0) == 0 ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))
                               : static_cast<int>(state.range(0));
}

void BM_Extract128Ball(benchmark::State& state)
{
    Wx();
    Threads threads(Workers(state));
    MarchingCube_cls mc;
    mc.mLevel = 0.5f;
    const bool weld = state.range(1) != 0;
    for (auto _ : state) {
        mc.ConstructVertices(Ball().data(), kEdge, kEdge, kEdge, 0.0, 1.0, false, true, weld, false, true);
        benchmark::DoNotOptimize(mc.GetVertexNumber());
    }
    state.counters["triangles"] = mc.GetVertexNumber() / 3;
    state.SetItemsProcessed(state.iterations() * kEdge * kEdge * kEdge);
}
BENCHMARK(BM_Extract128Ball)->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1})->Unit(benchmark::kMillisecond);

void BM_WeldBoth128Ball(benchmark::State& state)
{
    Wx();
    Threads threads(Workers(state));
    MarchingCube_cls mc;
    mc.mLevel = 0.5f;
    for (auto _ : state) {
        state.PauseTiming();
        mc.ConstructVertices(Ball().data(), kEdge, kEdge, kEdge, 0.0, 1.0, false, true, false, false, true);
        state.ResumeTiming();
        mc.OptimizeVertices();
        mc.OptimizeVerticesFull();
    }
    state.counters["vertices"] = mc.GetVertexNumberOptFull();
}
BENCHMARK(BM_WeldBoth128Ball)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
