// Idle loading of slot 0 holding 32 frames of 256^3 voxels, with a 100 MB
// texture limit and Prefetch on, in 3D and in 2D texture mode: the time from
// a cold start until the current frame can be drawn (beside one bare forced
// read and upload of a frame), the frames per second of stepping with
// prefetch, and the longest single idle call. The GL context is an
// off-screen pbuffer of the display the program runs on. Needs a display
// with GLX: run under Xvfb (or tests/with-display.sh).
//
// A cold start goes as in the program: the first repaint after the data
// arrived forces the current frame through (CheckUpdate); until one frame
// is known the idle passes cannot size a time step and load nothing. Idle
// calls then prefetch around it.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include "animation/clsTimeCtrl.h"
#include "widgets/clsPreference.h"
#include "volume/clsDF3GL.h"
#include "preview/clsPreviewProperty.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {
constexpr int kEdge = 256;
constexpr int kFrames = 32;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// Processor time of this thread in ms: on a shared machine the wall time of
// an idle call also holds the time other processes had the core.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// wx and GTK are started before anything of the program is made: the
// preview settings build their dialog, which needs the display.
struct WxSession {
    WxSession()
    {
        static int argc = 1;
        static char name[] = "bench_volume";
        static char* argv[] = {name, nullptr};
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            return;
        wxApp::SetInstance(new wxApp);
        wxOk = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }
    bool wxOk = false;
};

struct Fixture : WxSession {
    Fixture()
    {
        if (!wxOk)
            return;
        // As the program does at start.
        DF3_cls::KeepFreedFrameMemory();
        glOk = MakeContext();
        if (!glOk)
            return;
        dir = std::filesystem::temp_directory_path() / ("bth-bench-slots-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // One file under 32 names: the frames are read as 32 files without
        // 512 MB of disk.
        const std::string data = (dir / "data.df3").string();
        {
            std::string bytes;
            for (int i = 0; i < 3; ++i) {
                bytes += static_cast<char>(kEdge >> 8);
                bytes += static_cast<char>(kEdge & 0xff);
            }
            const size_t n = size_t(kEdge) * kEdge * kEdge;
            bytes.reserve(6 + n);
            for (size_t i = 0; i < n; ++i)
                bytes += static_cast<char>((i * 13) & 0xff);
            std::ofstream(data, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        for (int i = 0; i < kFrames; ++i) {
            char frame[32];
            std::snprintf(frame, sizeof frame, "f_%04d.df3", i);
            std::filesystem::create_symlink(data, dir / frame);
        }
        ctrl = std::make_unique<DF3SeqCtrl_cls>(nullptr, &clock);
        TimeCtrl_cls::mspCDF3SeqCtrlLink = ctrl.get();
        DF3GL_cls::InitializeStaticMembers(nullptr, ctrl.get(), &preference);
        ctrl->GetPDF3Seq(0)->AppendFileSequence(wxString::FromUTF8((dir / "f_0000.df3").string()), false, true);
        ctrl->GetPDF3Seq(0)->SetIndividualFileNames();
        ctrl->mCCritTexMemoryMB.mValue = 100;
        ctrl->mbPrefetch = true;
    }
    ~Fixture()
    {
        ctrl.reset();
        if (dir.empty())
            return;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool MakeContext()
    {
        display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, None};
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
        if (!configs || count == 0)
            return false;
        context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
        const int size[] = {GLX_PBUFFER_WIDTH, 16, GLX_PBUFFER_HEIGHT, 16, None};
        pbuffer = glXCreatePbuffer(display, configs[0], size);
        XFree(configs);
        return context && glXMakeContextCurrent(display, pbuffer, pbuffer, context);
    }
    void ColdStart(bool use3D)
    {
        DF3_cls::mspCProperty->mbUse3DTexture = use3D;
        ctrl->ReleaseAllDF3Seq(255, false);
        clock.mCurrentFrame = 0;
        clock.mbPlay = false;
    }
    DF3GL_cls* Current() { return ctrl->GetPDF3Seq(0)->GetPDF3(); }
    // One call of the idle handler's loading passes, timed. True while the
    // handler would ask for another idle event.
    bool IdleCall(double* longest)
    {
        const Clock::time_point t0 = Clock::now();
        const double c0 = CpuMs();
        const bool more = ctrl->IdlePass();
        *longest = std::max(*longest, Ms(Clock::now() - t0));
        longestCpu = std::max(longestCpu, CpuMs() - c0);
        return more || ctrl->IsUploadInProgress();
    }
    // The longest idle call in processor time, since the counter was reset.
    double longestCpu = 0.0;

    bool glOk = false;
    Display* display = nullptr;
    GLXContext context = nullptr;
    GLXPbuffer pbuffer = 0;
    std::filesystem::path dir;
    TimeCtrl_cls clock;
    Preference_cls preference;
    std::unique_ptr<DF3SeqCtrl_cls> ctrl;
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

bool Ready(benchmark::State& state, Fixture& fx)
{
    if (!fx.wxOk || !fx.glOk) {
        state.SkipWithError("no display or GL context");
        return false;
    }
    return true;
}

// Cold start until the current frame is drawable: the first repaint's
// forced update, as the program does it.
//
// The first cold start of the process is timed apart (first_cold_ms): it
// also pays for memory the process never touched before (on a virtual
// machine each fresh page faults at great cost), which the bare read below
// no longer does. The timed cold starts then compare like with like.
void BM_ReadyTime(benchmark::State& state)
{
    Fixture& fx = Shared();
    if (!Ready(state, fx))
        return;
    fx.ColdStart(state.range(0) == 1);
    const Clock::time_point t0 = Clock::now();
    fx.ctrl->CheckUpdate();
    state.counters["first_cold_ms"] = Ms(Clock::now() - t0);
    for (auto _ : state) {
        state.PauseTiming();
        fx.ColdStart(state.range(0) == 1);
        state.ResumeTiming();
        fx.ctrl->CheckUpdate();
        if (!fx.Current()->IsTexDrawable()) {
            state.SkipWithError("the forced update left the current frame undrawable");
            return;
        }
    }
}

// After the cold start: the idle calls that prefetch the frames around the
// current one until the window is full, each timed.
void BM_PrefetchAfterColdStart(benchmark::State& state)
{
    Fixture& fx = Shared();
    if (!Ready(state, fx))
        return;
    double longest = 0.0, calls = 0.0;
    fx.longestCpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        fx.ColdStart(state.range(0) == 1);
        fx.ctrl->CheckUpdate();
        state.ResumeTiming();
        while (fx.IdleCall(&longest))
            ++calls;
    }
    state.counters["longest_idle_ms"] = longest;
    state.counters["longest_idle_cpu_ms"] = fx.longestCpu;
    state.counters["idle_calls"] = benchmark::Counter(calls, benchmark::Counter::kAvgIterations);
}

// One frame read and uploaded in a single forced step: the floor of the
// ready time.
void BM_BareForcedReadUpload(benchmark::State& state)
{
    Fixture& fx = Shared();
    if (!Ready(state, fx))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        fx.ColdStart(state.range(0) == 1);
        state.ResumeTiming();
        fx.ctrl->GetPDF3Seq(0)->IdleProcessesMain(0, true, false);
    }
}

// Stepping through the frames as playback does: the clock moves on as soon
// as the next frame is drawable, idle calls load it and prefetch the ones
// after it.
void BM_SteppingWithPrefetch(benchmark::State& state)
{
    Fixture& fx = Shared();
    if (!Ready(state, fx))
        return;
    double longest = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fx.ColdStart(state.range(0) == 1);
        fx.ctrl->CheckUpdate();
        while (fx.IdleCall(&longest)) {
        }
        longest = 0.0;
        fx.longestCpu = 0.0;
        state.ResumeTiming();
        for (int f = 1; f < kFrames; ++f) {
            fx.clock.mCurrentFrame = f;
            while (!fx.Current()->IsTexDrawable())
                fx.IdleCall(&longest);
            // The rest of the frame interval goes to prefetching.
            const Clock::time_point end = Clock::now() + std::chrono::milliseconds(5);
            while (Clock::now() < end && fx.IdleCall(&longest)) {
            }
            ++frames;
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["longest_idle_ms"] = longest;
    state.counters["longest_idle_cpu_ms"] = fx.longestCpu;
}
} // namespace

BENCHMARK(BM_ReadyTime)->Arg(1)->Arg(0)->ArgName("use3D")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PrefetchAfterColdStart)->Arg(1)->Arg(0)->ArgName("use3D")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_BareForcedReadUpload)->Arg(1)->Arg(0)->ArgName("use3D")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SteppingWithPrefetch)->Arg(1)->Arg(0)->ArgName("use3D")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
