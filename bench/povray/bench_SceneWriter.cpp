// Writing the POV-Ray scenes of an animation without rendering: 2400 frames
// of a project with a 128^3 volume, two isosurfaces, three lights and a
// camera path, each frame's .pov and .ini written by the program's own
// writer at its own time. Reports the total and the mean of the first and
// the last 100 frames: writing must not slow down as the frames go on. The
// program runs as it does for a user (its controller and main window):
// run under Xvfb (or tests/with-display.sh).
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/image.h>
#include <wx/log.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "base/clsModalSeam.h"
#include "filters/clsFilterBase.h"
#include "povray/clsPovRay.h"
#include "primitives/clsLightSRC.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {
constexpr int kEdge = 128;
constexpr int kFrames = 2400;

// Handles events for at least ms milliseconds: it drains the waiting ones, then gives the program
// an idle round, and repeats without sleeping. The clock is checked only between rounds, so a long
// handler makes it overrun. It needs an active event loop, which the fixture sets up.
void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}

// Starts the real program once, gives it a generated volume and builds the scene through its own
// objects. Any early return leaves ok false, and the benchmark then skips itself with an error.
struct Fixture {
    Fixture()
    {
        // Static because wxEntryStart takes argc by reference and wx goes on using the arguments
        // after the constructor has returned.
        static int argc = 1;
        static char name[] = "bench_povray";
        static char* argv[] = {name, nullptr};
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            return;
        // The last argument 0 leaves a value already set in the environment alone. It must come
        // before wxEntryStart, where GTK chooses its backend.
        setenv("GDK_BACKEND", "x11", 0);
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
            return;
        // SetActiveTarget hands back the previous target, which the caller then owns. Logging to
        // stderr keeps messages from opening dialogs that nobody would close.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxInitAllImageHandlers();
        // The application's normal main loop is not run here, so a loop is made and activated by
        // hand; without an active one, Pending and Dispatch in Pump would have nothing to work on.
        loop = new wxGUIEventLoop;
        activator = new wxEventLoopActivator(loop);
        // Every question of the program is answered Yes.
        ModalSeam_cls::SetMessageHandler([](const MessageRequest_cls&) { return static_cast<int>(wxID_YES); });
        dir = std::filesystem::temp_directory_path() / ("bth-bench-pov-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "POV");
        // Kept before the folder is changed. The destructor also takes an empty path as the sign
        // that the constructor never got this far.
        old = std::filesystem::current_path();
        std::filesystem::copy(BRANTHOLM_RESOURCE_DIR, dir, std::filesystem::copy_options::recursive);
        std::filesystem::current_path(dir);
        const std::string data = (dir / "data.df3").string();
        {
            std::string bytes;
            // A DF3 file opens with its x, y and z sizes as 16-bit numbers, high byte first: 128
            // is written as 00 80, three times.
            for (int i = 0; i < 3; ++i) {
                bytes += static_cast<char>(kEdge >> 8);
                bytes += static_cast<char>(kEdge & 0xff);
            }
            std::string voxels(static_cast<size_t>(kEdge) * kEdge * kEdge, '\0');
            // 63.5, the middle of indices 0 to 127, so the ball is symmetric and no voxel lies
            // exactly on its centre.
            const double c = (kEdge - 1) / 2.0;
            size_t i = 0;
            for (int z = 0; z < kEdge; ++z)
                for (int y = 0; y < kEdge; ++y)
                    for (int x = 0; x < kEdge; ++x, ++i) {
                        const double r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c));
                        // The eight voxels next to the centre have r of about 0.87 and get 250 - 3
                        // = 247. The value falls to 51 just inside radius 50 and then jumps to 0.
                        voxels[i] = static_cast<char>(r < 50.0 ? 250 - static_cast<int>(4 * r) : 0);
                    }
            // The temporary stream is closed at the end of this statement, so the file is complete
            // on disk before the program is told to open it.
            std::ofstream(data, std::ios::binary) << bytes << voxels;
        }
        main = new Main_cls(true);
        FrameMain_cls* frame = main->mpCFrameMain;
        frame->Show();
        Pump(300);
        main->AddFileSequence(wxString::FromUTF8(data), true);
        // The loading is driven by the events and idle rounds in Pump. The wait ends after 4000
        // rounds of 5 ms, at least 20 s, and running out is not reported here; the check that sets
        // ok comes at the end.
        for (int i = 0; i < 4000 && !frame->mpCDF3SeqCtrl->CheckUpdate(); ++i)
            Pump(5);
        // Waits, for 400 rounds at most, until every frame has its volume filter before the
        // isosurfaces are added.
        for (int i = 0; i < 400 && !frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); ++i)
            Pump(5);
        // Two isosurfaces from the Filter menu.
        for (int i = 0; i < 2; ++i) {
            // ProcessWindowEvent runs the handler before it returns, so the first isosurface's
            // command has been handled when the second is sent.
            wxCommandEvent event(wxEVT_MENU, 6035);
            event.SetEventObject(frame);
            frame->ProcessWindowEvent(event);
        }
        // Three lights.
        LightSRC_cls* lights = main->mpCLightSRC;
        for (int i = 0; i < 3; ++i) {
            lights->InsertLightProc(static_cast<unsigned int>(lights->GetLightNum()));
            // x is -3, 0 and 3 for the three lights; y and z are the same for each.
            const double point[4] = {3.0 * i - 3.0, 4.0, -5.0, 1.0};
            lights->GetPPoint(static_cast<size_t>(i))->ExecCommandInitSet(point);
        }
        // A camera path over the whole scene.
        TimeCtrl_cls* time = frame->GetTimeCtrl();
        // Frames count from 0, so the last of 2400 is 2399.
        time->mCMaxFrame.mValue = kFrames - 1;
        CameraPathCtrl_cls* paths = frame->mpCCameraPathCtrl;
        paths->mCCameraNum.mValue = std::max(1, paths->GetCameraNum());
        CameraPath_cls* path = paths->GetActivePath();
        const double a[3] = {0.0, -1.0, -5.0};
        const double b[3] = {3.0, 1.0, -4.0};
        path->mCCamPos.InsertKey(0.0, a);
        path->mCCamPos.InsertKey(1.0, b);
        // The scenes go to the POV folder inside the temporary one, where the benchmark looks for
        // them when it deletes each frame's files.
        frame->mpCPovRay->mCWorkingDir.mStrValue = wxString::FromUTF8((dir / "POV").string());
        Pump(200);
        ok = frame->mpCDF3SeqCtrl->CheckUpdate();
    }
    // The order matters: Destroy only marks the window for deletion, which happens in a later idle
    // round, so Pump has to run before the controller is deleted. The old folder is restored
    // before the temporary one, until then the current folder, is removed.
    ~Fixture()
    {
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
    // These initial values are set before the constructor's body runs, so after an early return
    // the destructor finds null pointers and empty paths to test.
    bool ok = false;
    Main_cls* main = nullptr;
    wxGUIEventLoop* loop = nullptr;
    wxEventLoopActivator* activator = nullptr;
    std::filesystem::path dir, old;
};

// Built at the first call, not at load time, so the program is started only if the benchmark is
// really run.
Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_Scenes2400Frames(benchmark::State& state)
{
    Fixture& f = TheFixture();
    if (!f.ok) {
        state.SkipWithError("no display or data");
        return;
    }
    FrameMain_cls* frame = f.main->mpCFrameMain;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    std::vector<double> seconds(kFrames);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            time->mCurrentFrame = i;
            const wxString name = PovRay_cls::ExpandFilePattern("povanim%04d", i);
            if (!f.main->OutputPovRayIO(name, i)) {
                state.SkipWithError("a scene could not be written");
                return;
            }
            // The clock is read before the files are removed, so seconds leaves the removal out.
            // The benchmark's own wall time still includes it and comes out larger than total_s.
            seconds[static_cast<size_t>(i)] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The files of earlier frames are not what is measured.
            std::filesystem::remove(f.dir / "POV" / (name.ToStdString() + ".pov"));
            std::filesystem::remove(f.dir / "POV" / (name.ToStdString() + ".ini"));
        }
    }
    double total = 0.0, first = 0.0, last = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        total += seconds[static_cast<size_t>(i)];
        if (i < 100)
            first += seconds[static_cast<size_t>(i)];
        if (i >= kFrames - 100)
            last += seconds[static_cast<size_t>(i)];
    }
    state.counters["total_s"] = total;
    // The sum over 100 frames in seconds, divided by 100 and times 1000 for milliseconds, is a
    // factor of 10: 0.25 s gives 2.5 ms.
    state.counters["first100_mean_ms"] = first * 10.0;
    state.counters["last100_mean_ms"] = last * 10.0;
    // Close to 1 when the cost per frame stays level; 2 would mean that the last 100 frames took
    // twice as long as the first.
    state.counters["last_over_first"] = first > 0.0 ? last / first : 0.0;
}
// One iteration is already 2400 timed frames. With more, each would overwrite the seconds of the
// one before, and the counters would describe the last alone.
BENCHMARK(BM_Scenes2400Frames)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
