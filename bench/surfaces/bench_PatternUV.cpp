// Pattern coordinates of a surface of one million welded vertices on one
// thread: granite (the target: at most 200 ms), agate, and granite with
// turbulence 0.5. Every iteration moves the origin a little, so every
// vertex is evaluated again.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "surfaces/clsMarchingCube.h"
#include "surfaces/clsNoise.h"
#include "surfaces/clsTexProperty.h"

namespace {

constexpr size_t kVertices = 1000000;

// A ball's worth of points spread over 512 blocks.
void FillSurface(MarchingCube_cls& mc)
{
    const size_t blocks = MarchingCube_cls::kBlocks;
    mc.mVLightVertex.assign(blocks, {});
    mc.mVLightUV.assign(blocks, {});
    mc.mVFullVertex.assign(blocks, {});
    mc.mVFullUV.assign(blocks, {});
    for (size_t i = 0; i < kVertices; ++i) {
        const double t = 0.001 * static_cast<double>(i), u = 0.0007 * static_cast<double>(i);
        std::vector<float>& v = mc.mVLightVertex[i % blocks];
        v.push_back(static_cast<float>(0.5 + 0.4 * std::cos(t) * std::sin(u)));
        v.push_back(static_cast<float>(0.5 + 0.4 * std::sin(t) * std::sin(u)));
        v.push_back(static_cast<float>(0.5 + 0.4 * std::cos(u)));
    }
}

void BM_PatternUV(benchmark::State& state)
{
    InitNoiseTables();
    MarchingCube_cls mc;
    FillSurface(mc);
    TexProperty_cls material;
    material.mCColorType.mValue = 1;
    material.mCMappingType.mValue = 1;
    material.mCPatternType.mValue = static_cast<unsigned>(state.range(0));
    material.mCMappingScale.mValue = 0.3f;
    material.mCMappingTurb.mValue = static_cast<float>(state.range(1)) / 10.0f;
    double boxMin[3] = {-1, -1, -1}, boxSize[3] = {2, 2, 2};
    float shift = 0.0f;
    for (auto _ : state) {
        shift += 1e-4f;
        material.mCMappingPos.mAValue[0] = shift;
        benchmark::DoNotOptimize(mc.MakeUV1D(&material, boxMin, boxSize));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kVertices));
}
// Pattern type (10 granite, 0 agate) and turbulence in tenths.
BENCHMARK(BM_PatternUV)->Args({10, 0})->Args({0, 0})->Args({10, 5})->Unit(benchmark::kMillisecond);

} // namespace
