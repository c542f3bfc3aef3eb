// A pass timed against its reference in turn, iteration by iteration, so
// that both meet the same moments of a shared machine: its memory speed
// here drifts by a fifth over seconds, more than the gaps being measured.
// The iteration time is the pass's; the counters hold the reference's mean
// time and reference time / pass time over the whole run.
#pragma once

#include <chrono>

#include <benchmark/benchmark.h>

template <class Pass, class Reference, class Tidy>
void TimePaired(benchmark::State& state, const Pass& pass, const Reference& reference, const Tidy& tidy)
{
    using Clock = std::chrono::steady_clock;
    double passSeconds = 0.0, referenceSeconds = 0.0;
    bool passFirst = true;
    for (auto _ : state) {
        // Each goes first every other time: neither always finds the
        // caches as the other left them.
        double took[2];
        for (int k = 0; k < 2; ++k) {
            const bool isPass = (k == 0) == passFirst;
            const auto t0 = Clock::now();
            if (isPass)
                pass();
            else
                reference();
            took[isPass ? 0 : 1] = std::chrono::duration<double>(Clock::now() - t0).count();
        }
        passFirst = !passFirst;
        tidy();
        state.SetIterationTime(took[0]);
        passSeconds += took[0];
        referenceSeconds += took[1];
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["reference_ms"] = n > 0 ? referenceSeconds * 1e3 / n : 0.0;
    state.counters["ratio"] = passSeconds > 0 ? referenceSeconds / passSeconds : 0.0;
}
