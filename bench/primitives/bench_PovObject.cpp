// The colour coordinates by data value of a box primitive's preview mesh
// (60000 vertices) on a 256^3 frame, straight and turned: the views
// compute them at every drawing of a new frame (target: at most 5 ms per
// call). Building the box mesh itself is measured beside it.
#include <vector>

#include <benchmark/benchmark.h>

#include "filters/clsFilterCtrl.h"
#include "primitives/clsPovObject.h"
#include "surfaces/clsTexProperty.h"

namespace {

constexpr unsigned int kSide = 256;

std::vector<unsigned char>& Frame()
{
    static std::vector<unsigned char> voxels = [] {
        std::vector<unsigned char> v(static_cast<size_t>(kSide) * kSide * kSide);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
        return v;
    }();
    return voxels;
}

void BM_BoxCoordinatesByDataValue(benchmark::State& state)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovObject_cls(&chain, nullptr));
    auto* box = static_cast<PovObject_cls*>(chain.GetPItem(0));
    box->MakeMeshBox();
    const double boxMin[3] = {-1, -1, -1}, boxMax[3] = {1, 1, 1}, unturned[4] = {0, 0, 0, 0};
    TexProperty_cls::SetBoxGeom(boxMin, boxMax, unturned);
    const unsigned int dims[3] = {kSide, kSide, kSide};
    double values[10] = {0.1, 0.2, 0.0, 1.5, 1.2, 1.0, 0, 0, 0, 0};
    if (state.range(0) != 0) {
        values[6] = 30;
        values[7] = 20;
        values[8] = 10;
    }
    const double lower[3] = {values[0] - 0.75, values[1] - 0.6, values[2] - 0.5};
    const size_t n = box->mVMeshVertex.size() / 3;
    std::vector<float> uv(n);
    for (auto _ : state) {
        PovObject_cls::MakeUVByDataValue(box->mVMeshVertex.data(), n, values, lower, values + 3, Frame().data(), dims,
                                         uv.data());
        benchmark::DoNotOptimize(uv.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}
BENCHMARK(BM_BoxCoordinatesByDataValue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BoxMesh(benchmark::State& state)
{
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovObject_cls(&chain, nullptr));
    auto* box = static_cast<PovObject_cls*>(chain.GetPItem(0));
    for (auto _ : state) {
        box->MakeMeshBox();
        benchmark::DoNotOptimize(box->mVMeshVertex.data());
    }
}
BENCHMARK(BM_BoxMesh)->Unit(benchmark::kMillisecond);

} // namespace
