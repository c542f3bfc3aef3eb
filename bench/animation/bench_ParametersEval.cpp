// Evaluation of an animated parameter: the hot path of every redraw and
// every exported frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "animation/clsParameters.h"

namespace {

// A three-valued time-dependent parameter with n keys spread over [0, 1],
// mixing the interpolation types.
void Fill(Parameters_cls& p, int n)
{
    p.mCTimeDepend.mValue = true;
    for (int i = 0; i < n; ++i) {
        KeyFrame_cls key(3);
        const double v[3] = {static_cast<double>(i), static_cast<double>(i % 7), static_cast<double>(-i)};
        key.Set(n > 1 ? static_cast<double>(i) / (n - 1) : 0.0, static_cast<unsigned int>(i % 5), v, nullptr,
                nullptr, false);
        p.mVCKeyFrame.push_back(std::move(key));
    }
    p.SortKey();
    p.AdjustAutoControl();
}

void BM_Evaluate(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    Parameters_cls::SetFrameNumber(1000000, 1);
    Parameters_cls p(3, L"CamPos");
    Fill(p, keys);
    // Times that walk the whole curve in an order the branch predictor
    // cannot learn.
    std::vector<double> times(4096);
    uint32_t x = 2463534242u;
    for (double& t : times) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        t = (x % 1000003u) / 1000003.0;
    }
    size_t i = 0;
    double sum = 0.0;
    for (auto _ : state) {
        const double* v = p.GetPInterpolatedValue(times[i], 0.0);
        sum += v[0];
        i = (i + 1) & 4095u;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
    state.counters["evals_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

} // namespace

// 100000 keys only to show how the cost grows with the key count.
BENCHMARK(BM_Evaluate)->Arg(2)->Arg(10)->Arg(1000)->Arg(100000);
