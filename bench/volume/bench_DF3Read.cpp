// Forced reads of 256^3 density files from the page cache, 8-bit and 16-bit,
// with and without building the x and y layer stacks. Throughput is counted
// in file bytes. Set BTH_BENCH_FRESH_PAGES to give every read newly mapped
// memory instead of reused buffers, BTH_BENCH_THREADS to set the worker
// threads (else the machine's).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <wx/init.h>

#include "PairedTiming.h"
#include "base/clsMultiThreadCtrl.h"
#include "volume/clsDF3.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsPreference.h"

namespace {
constexpr int kReadEdge = 256;

struct ReadFixture {
    ReadFixture()
    {
        // Freed frame buffers stay with the allocator, as in a program that
        // reads frame after frame; otherwise every iteration would measure
        // the kernel's first-touch page faults of 64 MB of new memory.
        if (std::getenv("BTH_BENCH_FRESH_PAGES") == nullptr) {
            mallopt(M_MMAP_THRESHOLD, 256 << 20);
            mallopt(M_TRIM_THRESHOLD, 512 << 20);
        }
        dir = std::filesystem::temp_directory_path() / ("bth-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path8 = (dir / "v8.df3").string();
        path16 = (dir / "v16.df3").string();
        Write(path8, 1);
        Write(path16, 2);
        ctrl = std::make_unique<DF3SeqCtrl_cls>(nullptr, nullptr);
        // The worker threads the reads may take: BTH_BENCH_THREADS, else the
        // machine's.
        const char* threads = std::getenv("BTH_BENCH_THREADS");
        const long n = threads != nullptr ? std::strtol(threads, nullptr, 10)
                                          : static_cast<long>(std::thread::hardware_concurrency());
        prefs.mCMultiThreadFilter.mValue = true;
        prefs.mCThreadNumFilter.mValue = static_cast<uint32_t>(std::clamp(n, 1L, 16L));
        MultiThreadCtrl_cls::mspCPreferenceLink = &prefs;
    }
    ~ReadFixture()
    {
        MultiThreadCtrl_cls::mspCPreferenceLink = nullptr;
        ctrl.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static void Write(const std::string& path, int bytesPerVoxel)
    {
        std::string data;
        for (int i = 0; i < 3; ++i) {
            data += static_cast<char>(kReadEdge >> 8);
            data += static_cast<char>(kReadEdge & 0xff);
        }
        const size_t n = size_t(kReadEdge) * kReadEdge * kReadEdge;
        data.reserve(6 + n * bytesPerVoxel);
        for (size_t i = 0; i < n; ++i)
            for (int b = 0; b < bytesPerVoxel; ++b)
                data += static_cast<char>((i * 13 + b) & 0xff);
        std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    }

    wxInitializer wx;
    Preference_cls prefs{nullptr, nullptr, "wxART_PREFERENCE"};
    std::filesystem::path dir;
    std::string path8, path16;
    std::unique_ptr<DF3SeqCtrl_cls> ctrl;
};

ReadFixture& SharedReadFixture()
{
    static ReadFixture fixture;
    return fixture;
}

// Points the frame at the file and reads it once, untimed, which puts the
// file in the page cache; false (and the benchmark skipped) if it fails.
bool PrimeFrame(benchmark::State& state, DF3_cls& frame, const std::string& path)
{
    frame.SetFilePath(wxString::FromUTF8(path), "", 0);
    bool ok = frame.ReadHeader(nullptr);
    frame.Allocate();
    ok = ok && frame.ReadBodyIfNotFinished(true, nullptr);
    frame.Release();
    if (!ok)
        state.SkipWithError("read failed");
    return ok;
}

void ReadFrame(benchmark::State& state, bool sixteen, bool stacks)
{
    ReadFixture& fx = SharedReadFixture();
    DF3_cls frame(fx.ctrl->GetPDF3Seq(0));
    if (!PrimeFrame(state, frame, sixteen ? fx.path16 : fx.path8))
        return;
    for (auto _ : state) {
        frame.ReadHeader(nullptr);
        frame.Allocate();
        frame.ReadBodyIfNotFinished(true, nullptr);
        if (stacks) {
            frame.AllocateXY();
            frame.ConstructXYAxisData(true);
        }
        benchmark::DoNotOptimize(frame.GetPRaw()[12345]);
        state.PauseTiming();
        frame.Release();
        state.ResumeTiming();
    }
    const int64_t fileBytes = 6 + int64_t(kReadEdge) * kReadEdge * kReadEdge * (sixteen ? 2 : 1);
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

// The forced reads in turn with what they are held against, on the same
// bytes (see PairedTiming.h): one open and one read of the 8-bit file into a
// ready buffer, and one memcpy of the 16-bit file's bytes.
void ReadFramePaired(benchmark::State& state, bool sixteen)
{
    ReadFixture& fx = SharedReadFixture();
    DF3_cls frame(fx.ctrl->GetPDF3Seq(0));
    if (!PrimeFrame(state, frame, sixteen ? fx.path16 : fx.path8))
        return;
    const size_t fileBytes = 6 + size_t(kReadEdge) * kReadEdge * kReadEdge * (sixteen ? 2 : 1);
    std::vector<unsigned char> from(sixteen ? fileBytes : 0, 1), to(fileBytes);
    bool failed = false;
    const auto pass = [&] {
        frame.ReadHeader(nullptr);
        frame.Allocate();
        failed |= !frame.ReadBodyIfNotFinished(true, nullptr);
        benchmark::DoNotOptimize(frame.GetPRaw()[12345]);
    };
    const auto reference = [&] {
        if (sixteen) {
            std::memcpy(to.data(), from.data(), fileBytes);
            benchmark::ClobberMemory();
            return;
        }
        const int fd = ::open(fx.path8.c_str(), O_RDONLY);
        failed |= fd < 0 || ::read(fd, to.data(), fileBytes) != static_cast<ssize_t>(fileBytes);
        if (fd >= 0)
            ::close(fd);
        benchmark::DoNotOptimize(to[12345]);
    };
    TimePaired(state, pass, reference, [&] { frame.Release(); });
    if (failed)
        state.SkipWithError("read failed");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileBytes));
}

void BM_Read8(benchmark::State& s) { ReadFrame(s, false, false); }
void BM_Read8AgainstOneRead(benchmark::State& s) { ReadFramePaired(s, false); }
void BM_Read16AgainstMemcpy(benchmark::State& s) { ReadFramePaired(s, true); }
void BM_Read8WithStacks(benchmark::State& s) { ReadFrame(s, false, true); }
void BM_Read16(benchmark::State& s) { ReadFrame(s, true, false); }
void BM_Read16WithStacks(benchmark::State& s) { ReadFrame(s, true, true); }
} // namespace

BENCHMARK(BM_Read8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Read8WithStacks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Read16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Read16WithStacks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Read8AgainstOneRead)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Read16AgainstMemcpy)->Unit(benchmark::kMillisecond)->UseManualTime();
