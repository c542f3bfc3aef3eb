// One view of 640 x 480 showing one resident 256^3 frame as 3D-texture
// slices along the camera normal ("PreviewType3D=" 1, "PreviewNormalQuality="
// 4: 128 layers): a full frame against the cached redraw of an unchanged
// frame, each timed to glFinish. The program runs as it does for a user
// (its controller and main window); the measured view sits in a window of
// its own that shares view 0's GL objects. Needs a display with GLX: run
// under Xvfb (or tests/with-display.sh).
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/image.h>
#include <wx/log.h>

#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "volume/clsDF3GL.h"
#include "preview/clsPreviewProperty.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {
constexpr int kEdge = 256;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}

// Every frame the views draw has its 3D texture bound, and one at least.
bool TextureUploaded()
{
    int drawable = 0;
    for (DF3GL_cls* gl : DF3GL_cls::msVpDF3GL) {
        if (gl == nullptr)
            continue;
        if (gl->IsTexObjectGenInProcess() || gl->IsTexObjectBindInProgress())
            return false;
        drawable += gl->IsTexDrawable() && gl->IsBuilt3D() ? 1 : 0;
    }
    return drawable > 0;
}

struct Fixture {
    Fixture()
    {
        static int argc = 1;
        static char name[] = "bench_views";
        static char* argv[] = {name, nullptr};
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            return;
        setenv("GDK_BACKEND", "x11", 0);
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
            return;
        // A logged error must not open a modal box that nobody answers.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxInitAllImageHandlers();
        loop = new wxGUIEventLoop;
        activator = new wxEventLoopActivator(loop);
        dir = std::filesystem::temp_directory_path() / ("bth-bench-views-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        old = std::filesystem::current_path();
        std::filesystem::copy(BRANTHOLM_RESOURCE_DIR, dir, std::filesystem::copy_options::recursive);
        std::filesystem::current_path(dir);
        const std::string data = (dir / "data.df3").string();
        {
            std::string bytes;
            for (int i = 0; i < 3; ++i) {
                bytes += static_cast<char>(kEdge >> 8);
                bytes += static_cast<char>(kEdge & 0xff);
            }
            std::string voxels(static_cast<size_t>(kEdge) * kEdge * kEdge, '\0');
            const double c = (kEdge - 1) / 2.0;
            size_t i = 0;
            for (int z = 0; z < kEdge; ++z)
                for (int y = 0; y < kEdge; ++y)
                    for (int x = 0; x < kEdge; ++x, ++i) {
                        const double r2 = (x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c);
                        voxels[i] = static_cast<char>(r2 < 100.0 * 100.0 ? 40 + (x + y + z) % 160 : 0);
                    }
            std::ofstream(data, std::ios::binary) << bytes << voxels;
        }
        main = new Main_cls(true);
        FrameMain_cls* frame = main->mpCFrameMain;
        frame->Show();
        Pump(300);
        MainGLCanvas_cls* first = frame->GetPCGLCanvas(0);
        window = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(kWidth, kHeight));
        auto* panel = new GLCanvasCtrl_cls(window, frame, 0, "bench", first->GetGLContext(), 3, 0);
        // The view takes the whole panel, without the control row.
        panel->HidePanel();
        window->SetClientSize(kWidth, kHeight);
        window->Show();
        view = panel->GetPGLCanvas();
        for (int i = 0; i < 100 && view->GetClientSize() != wxSize(kWidth, kHeight); ++i) {
            panel->SetSize(0, 0, kWidth, kHeight);
            Pump(20);
        }
        PreviewProperty_cls* preview = DF3_cls::mspCProperty;
        preview->mCPreviewType3D.mValue = 1;
        preview->mCNormalQuality.mValue = 4;
        main->AddFileSequence(wxString::FromUTF8(data), true);
        for (int i = 0; i < 2000 && !frame->mpCDF3SeqCtrl->CheckUpdate(); ++i)
            Pump(5);
        // The loaded frame reaches GL piece by piece on idle events; until
        // its texture is bound the views leave it out and show only its
        // outline. On a busy machine that takes longer than the loading.
        for (int i = 0; i < 6000 && !TextureUploaded(); ++i)
            Pump(5);
        // Only the volume is measured: no grid, box or items.
        view->mCShowGrid.mValue = false;
        view->mCShowItems.mValue = false;
        view->mCShowBox.mValue = false;
        view->mCShowWire.mValue = false;
        view->mWidth = kWidth;
        view->mHeight = kHeight;
        view->mLargerSide = kWidth;
        ok = view->GetClientSize() == wxSize(kWidth, kHeight) && frame->mpCDF3SeqCtrl->CheckUpdate() &&
             TextureUploaded() && view->SetGLContext();
    }
    ~Fixture()
    {
        if (window != nullptr)
            window->Destroy();
        if (main != nullptr && main->mpCFrameMain != nullptr)
            main->mpCFrameMain->Destroy();
        if (wxTheApp != nullptr)
            Pump(50);
        delete main;
        if (!old.empty())
            std::filesystem::current_path(old);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool ok = false;
    Main_cls* main = nullptr;
    wxFrame* window = nullptr;
    MainGLCanvas_cls* view = nullptr;
    wxGUIEventLoop* loop = nullptr;
    wxEventLoopActivator* activator = nullptr;
    std::filesystem::path dir, old;
};

// The benchmark ends with the process: tearing the windows down after the
// last run could spin in a repaint, so the output is flushed, the copied
// resources removed and the process ended at once.
std::filesystem::path gViewBenchDir;

void EndViewBench()
{
    std::cout.flush();
    std::fflush(nullptr);
    std::error_code ec;
    if (!gViewBenchDir.empty())
        std::filesystem::remove_all(gViewBenchDir, ec);
    std::_Exit(0);
}

Fixture& TheFixture()
{
    // Never destroyed: see EndViewBench.
    static Fixture* const fixture = [] {
        auto* f = new Fixture;
        gViewBenchDir = f->dir;
        std::atexit(EndViewBench);
        return f;
    }();
    return *fixture;
}

// Once, before any timing: a full frame must show the ball. Most of the
// pixels around the centre of the view differ from the background in the
// corner, which nothing but the volume covers.
bool DrawsTheVolume(Fixture& f, std::string* why)
{
    f.view->mbKeepPicture = true;
    f.view->ForceNewDraw();
    f.view->GLDrawMain();
    glFinish();
    f.view->mbKeepPicture = false;
    const std::vector<unsigned char>& p = f.view->mVPicture;
    if (p.size() != static_cast<size_t>(kWidth) * kHeight * 4) {
        *why = "no picture was read back";
        return false;
    }
    auto pixel = [&](int x, int y) { return p.data() + (static_cast<size_t>(y) * kWidth + x) * 4; };
    const unsigned char* background = pixel(1, 1);
    int covered = 0, total = 0;
    for (int y = kHeight / 2 - 40; y < kHeight / 2 + 40; ++y)
        for (int x = kWidth / 2 - 40; x < kWidth / 2 + 40; ++x, ++total) {
            const unsigned char* q = pixel(x, y);
            covered += std::abs(q[0] - background[0]) + std::abs(q[1] - background[1]) +
                               std::abs(q[2] - background[2]) > 6
                           ? 1
                           : 0;
        }
    std::fprintf(stderr, "full frame: %d of %d centre pixels show the volume\n", covered, total);
    if (covered * 2 < total) {
        *why = "the full frame does not show the volume";
        return false;
    }
    return true;
}

void BM_FullFrame(benchmark::State& state)
{
    Fixture& f = TheFixture();
    if (!f.ok) {
        state.SkipWithError("no display, GL context, data or uploaded texture");
        return;
    }
    static std::string why;
    static const bool draws = DrawsTheVolume(f, &why);
    if (!draws) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        f.view->ForceNewDraw();
        f.view->GLDrawMain();
        glFinish();
    }
    if (f.view->mbLastFrameCached)
        state.SkipWithError("the frame came from the cache");
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_CachedRedraw(benchmark::State& state)
{
    Fixture& f = TheFixture();
    if (!f.ok) {
        state.SkipWithError("no display, GL context or data");
        return;
    }
    f.view->ForceNewDraw();
    f.view->GLDrawMain();
    for (auto _ : state) {
        f.view->GLDrawMain();
        glFinish();
    }
    if (!f.view->mbLastFrameCached)
        state.SkipWithError("the frame was rendered");
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CachedRedraw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
