// Drawing one 256^3 frame as 128 normal layers ("Normal to Camera") through
// the box tree, the slots and the frame into a 640 x 480 off-screen buffer,
// as a view does for every picture: frames per second on the display's GL
// (llvmpipe under Xvfb). The camera turns a little every frame so that the
// polygons are cut anew.
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include "animation/clsPositionAndDirection.h"
#include "animation/clsTimeCtrl.h"
#include "widgets/clsPreference.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterCtrl.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDraw3DTexBox.h"
#include "preview/clsPreviewProperty.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {
constexpr int kEdge = 256;
constexpr int kWidth = 640, kHeight = 480;

// Holds an off-screen GL context and one volume loaded through the program's own slot. The context
// is made current before the slot is touched, since uploading a texture needs one. wxOk, glOk and
// ready record how far the setup came, and the benchmark requires all three.
struct Fixture {
    Fixture()
    {
        static int argc = 1;
        static char name[] = "bench_preview";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        wxOk = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
        glOk = MakeContext();
        if (!glOk)
            return;
        dir = std::filesystem::temp_directory_path() / ("bth-bench-slices-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string data = (dir / "ball_0000.df3").string();
        {
            std::string bytes;
            for (int i = 0; i < 3; ++i) {
                // The same DF3 size header as in any such file, high byte first: 256 is written as
                // 01 00.
                bytes += static_cast<char>(kEdge >> 8);
                bytes += static_cast<char>(kEdge & 0xff);
            }
            for (int z = 0; z < kEdge; ++z)
                for (int y = 0; y < kEdge; ++y)
                    for (int x = 0; x < kEdge; ++x) {
                        const double dx = x - 128.0, dy = y - 128.0, dz = z - 128.0;
                        const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
                        // The value is 255 at the centre voxel (128, 128, 128) and 15 just inside
                        // radius 120, so the mask changes nothing in that range; it is 0 from 120
                        // outwards.
                        bytes += static_cast<char>(r < 120 ? static_cast<int>(255 - 2 * r) & 0xff : 0);
                    }
            std::ofstream(data, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        ctrl = std::make_unique<DF3SeqCtrl_cls>(nullptr, &clock);
        // The controller is reached through static pointers as well as through the slot, so these
        // are set before any loading or drawing. The fixture remains its owner.
        TimeCtrl_cls::mspCDF3SeqCtrlLink = ctrl.get();
        DF3GL_cls::InitializeStaticMembers(nullptr, ctrl.get(), &preference);
        DrawingBlock_cls::mspCDF3SeqCtrlLink = ctrl.get();
        PreviewProperty_cls& p = *DF3_cls::mspCProperty;
        p.mbUse3DTexture = true;
        p.mCPreviewType3D.mValue = 1;
        p.mCNormalQuality.mValue = 4; // 128 normal layers
        DF3Sequence_cls* slot = ctrl->GetPDF3Seq(0);
        slot->AppendFileSequence(wxString::FromUTF8(data), false, true);
        slot->SetIndividualFileNames();
        slot->GetPFilterCtrl()->AddVolume(-1, nullptr);
        // No event loop runs here, so the idle work that loads the slot is stepped by hand until
        // it returns 2. After 1000 steps the loop gives up silently, and the check of the texture
        // below decides.
        for (int i = 0; i < 1000 && slot->IdleProcessesMain(0, true, false) != 2; ++i) {
        }
        ready = slot->GetPDF3(0)->IsTexDrawable();
    }
    ~Fixture()
    {
        // Released first, while the clock and the preferences it was given still exist and the GL
        // context is still current.
        ctrl.reset();
        // With an error_code a failed removal is not thrown; an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Opens its own connection to the X server and makes a buffer of 640 x 480 that needs no
    // window. Returns false if there is no display, no fitting configuration or no context that
    // can be made current.
    bool MakeContext()
    {
        display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        // Name and value pairs closed by None. The depth size is a minimum, so a configuration
        // with more than 24 bits also fits.
        const int attributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                                  GLX_DEPTH_SIZE, 24, None};
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
        if (!configs || count == 0)
            return false;
        context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
        const int size[] = {GLX_PBUFFER_WIDTH, kWidth, GLX_PBUFFER_HEIGHT, kHeight, None};
        pbuffer = glXCreatePbuffer(display, configs[0], size);
        // Frees only the array that was returned. It has to wait until configs[0] has been used
        // for both the context and the buffer.
        XFree(configs);
        return context && glXMakeContextCurrent(display, pbuffer, pbuffer, context);
    }
    void DrawFrame(double angle)
    {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, double(kWidth) / kHeight, 0.1, 100.0);
        // The eye circles the y axis at radius 4.5 and height 1: angle 0 puts it at (0, 1, 4.5),
        // about 4.61 from the origin it looks at.
        const double eye[3] = {4.5 * std::sin(angle), 1.0, 4.5 * std::cos(angle)};
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(eye[0], eye[1], eye[2], 0, 0, 0, 0, 1, 0);
        // The same view a second time, for the block drawing, which takes a camera object. Eye and
        // target must agree with the gluLookAt call, or the layers would be cut for another
        // direction than the one they are seen from.
        PositionAndDirection_cls camera(eye[0], eye[1], eye[2], 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
        camera.PointAt(std::array<double, 3>{0, 0, 0}.data());
        ctrl->SetRGBAtoGLAllChannel(0);
        // A new root for every picture, so no blocks are carried over from the previous angle.
        DrawingBlock_cls root;
        root.SetRoot();
        DF3SeqCtrl_cls::DrawDataInitSetting();
        root.DrawDataBlock(camera, true, false, nullptr);
        DF3SeqCtrl_cls::DrawDataEndSetting();
        // Waits until GL has finished the picture. Without it the loop could time little more than
        // the queuing of commands, as an off-screen buffer has no swap to wait for.
        glFinish();
    }

    bool wxOk = false, glOk = false, ready = false;
    Display* display = nullptr;
    GLXContext context = nullptr;
    GLXPbuffer pbuffer = 0;
    std::filesystem::path dir;
    // The clock and the preferences are declared before ctrl, which is given their addresses, so
    // they are also destroyed after it.
    TimeCtrl_cls clock;
    Preference_cls preference;
    std::unique_ptr<DF3SeqCtrl_cls> ctrl;
};

// The library may call the benchmark several times while it looks for an iteration count that
// fills the minimum time; the static keeps the volume loaded across those calls.
Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_NormalToCamera256Cubed128Layers640x480(benchmark::State& state)
{
    Fixture& f = Shared();
    if (!f.wxOk || !f.glOk || !f.ready) {
        state.SkipWithError("no display, GL pbuffer or uploaded frame");
        return;
    }
    double angle = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        f.DrawFrame(angle);
        // About 0.57 degrees a picture, so 100 pictures turn the camera by some 57 degrees. Each
        // call of the benchmark starts again from 0.
        angle += 0.01;
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // Read after the loop, so it is the size left by the last picture drawn and not a mean.
    state.counters["planes"] = static_cast<double>(Draw3DTexBoxA_cls::mVVCIntersect.size());
}
// UseRealTime makes fps a rate per second of wall time. CPU time would miss work done in other
// threads or on the graphics device.
BENCHMARK(BM_NormalToCamera256Cubed128Layers640x480)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
