// Mesh import of a 1-million-triangle OBJ that the benchmark writes (a
// 708 x 708 grid of vertices, two triangles per cell): the whole read, and
// its two later stages alone, normals and runs. Bytes per second are those
// of the file.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "base/clsCLocale.h"
#include "surfaces/clsPovObjectMesh.h"
#include "volume/clsDF3.h"

namespace {

constexpr int kGrid = 708;

wxInitializer& WxForMesh()
{
    static wxInitializer wx;
    // The allocator settings the program starts with.
    static const bool keep = (DF3_cls::KeepFreedFrameMemory(), true);
    (void)keep;
    return wx;
}

// The file, written once per run.
const std::string& ObjPath()
{
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "brantholm_bench_mesh.obj").string();
        std::string text;
        text.reserve(40u * 1024u * 1024u);
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x)
                text += CLocale_cls::Format("v %.6f %.6f %.6f\n", x / double(kGrid), y / double(kGrid),
                                            0.1 * std::sin(x * 0.05) * std::cos(y * 0.05));
        for (int y = 0; y + 1 < kGrid; ++y)
            for (int x = 0; x + 1 < kGrid; ++x) {
                const int a = y * kGrid + x + 1, b = a + 1, c = a + kGrid, d = c + 1;
                text += CLocale_cls::Format("f %d %d %d\nf %d %d %d\n", a, b, d, a, d, c);
            }
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

void BM_ReadObj1MTriangles(benchmark::State& state)
{
    WxForMesh();
    const wxString path = wxString::FromUTF8(ObjPath());
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(ObjPath()));
    int triangles = 0;
    for (auto _ : state) {
        PovObjectMesh_cls mesh;
        mesh.ReadMeshFromFile(path);
        triangles = mesh.GetFaceNumTriangle();
        benchmark::DoNotOptimize(mesh.mCMesh.mVVertex.data());
    }
    state.counters["triangles"] = triangles;
    state.SetBytesProcessed(bytes * static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ReadObj1MTriangles)->Unit(benchmark::kMillisecond);

// The floor: loading the same bytes into memory, nothing parsed.
void BM_LoadObjBytesOnly(benchmark::State& state)
{
    WxForMesh();
    const wxString path = wxString::FromUTF8(ObjPath());
    AsciiReader_cls reader;
    for (auto _ : state) {
        char* text = reader.GetMemoryBufferFromFile(path);
        benchmark::DoNotOptimize(text);
        delete[] text;
    }
    state.SetBytesProcessed(reader.mFileLength * static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_LoadObjBytesOnly)->Unit(benchmark::kMillisecond);

void BM_NormalsAndRuns1MTriangles(benchmark::State& state)
{
    WxForMesh();
    PovObjectMesh_cls mesh;
    mesh.ReadMeshFromFile(wxString::FromUTF8(ObjPath()));
    // Back to single triangles, as the reader leaves them.
    const std::vector<int> singles(static_cast<size_t>(mesh.GetFaceNumTriangle()), 3);
    for (auto _ : state) {
        mesh.mCMesh.mVCommand = singles;
        mesh.ConstructNormalVectors();
        mesh.CheckGeometry();
        benchmark::DoNotOptimize(mesh.mCMesh.mVNormal.data());
    }
}
BENCHMARK(BM_NormalsAndRuns1MTriangles)->Unit(benchmark::kMillisecond);

} // namespace
