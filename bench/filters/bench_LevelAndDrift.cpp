// Level and gamma on a 256^3 frame (one table lookup per voxel, counted in
// bytes read and written) and one drift search between two 256^3 frames
// that differ by a 2-voxel shift, with one worker and with all of the
// machine's threads (the argument).
#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "filters/kernels/FixPositionKernel.h"
#include "filters/kernels/LevelGammaKernel.h"

namespace {

constexpr unsigned int kEdge = 256;
const VoxelSize kSize{kEdge, kEdge, kEdge};

wxInitializer& Wx()
{
    static wxInitializer wx;
    return wx;
}

// Smooth blobs, so the block sums have one clear minimum.
std::vector<unsigned char> Blobs(int shift)
{
    std::vector<unsigned char> v(kSize.Count());
    size_t i = 0;
    for (unsigned int z = 0; z < kEdge; ++z)
        for (unsigned int y = 0; y < kEdge; ++y)
            for (unsigned int x = 0; x < kEdge; ++x, ++i) {
                const double fx = (static_cast<double>(x) - shift) / 19.0;
                const double s = std::sin(fx) * std::sin(y / 23.0) * std::sin(z / 17.0);
                v[i] = static_cast<unsigned char>(127.5 + 127.0 * s);
            }
    return v;
}

int AllThreads()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void BM_LevelAndGamma(benchmark::State& state)
{
    Wx();
    std::vector<unsigned char> src = Blobs(0), dst(kSize.Count());
    LevelGammaValues v;
    v.inLow = 0.1;
    v.inHigh = 0.9;
    v.gamma = 1.7;
    unsigned char table[256];
    for (auto _ : state) {
        LevelGammaTable(table, v);
        LevelGammaApply(dst.data(), src.data(), src.size(), table, static_cast<int>(state.range(0)));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(2 * kSize.Count()));
}

void BM_DriftSearch2Voxels(benchmark::State& state)
{
    Wx();
    const std::vector<unsigned char> previous = Blobs(0), current = Blobs(2);
    const double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
    const DriftBlock block = DriftBlockOf(kSize, min, max);
    for (auto _ : state) {
        const auto d = DriftSearch(current.data(), previous.data(), kSize, block, static_cast<int>(state.range(0)));
        if (d[0] != -2 || d[1] != 0 || d[2] != 0)
            state.SkipWithError("the search missed the drift");
    }
}

void Threads(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(AllThreads())->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_LevelAndGamma)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DriftSearch2Voxels)->Apply(Threads);
