// The fixed cost of one job on the worker pool: pieces that do nothing,
// spread over 1, 2, 4 and 8 threads, posted back to back (as a filter's
// phases are) and after a pause long enough for the threads to fall asleep
// (as a single filter run after user input is). This is what a job must
// outweigh before more threads pay; see MultiThreadCtrl_cls::MinWorkPerThread.
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "base/clsMultiThreadCtrl.h"

namespace {

void BM_PoolEmptyJob(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const bool pause = state.range(1) != 0;
    const unsigned int pieces = 4u * static_cast<unsigned int>(width);
    MultiThreadCtrl_cls::RunPieces(width, pieces, [](unsigned int, int) {});
    for (auto _ : state) {
        if (pause)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto start = std::chrono::steady_clock::now();
        MultiThreadCtrl_cls::RunPieces(width, pieces, [](unsigned int piece, int) { benchmark::DoNotOptimize(piece); });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

} // namespace

BENCHMARK(BM_PoolEmptyJob)
    ->ArgsProduct({{1, 2, 4, 8}, {0, 1}})
    ->ArgNames({"threads", "asleep"})
    ->UseManualTime()
    ->Iterations(400)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
