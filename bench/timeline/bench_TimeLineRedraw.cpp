// A full redraw of a time line of 50 rows with 200 keys each, on the display
// the program runs on: the refresh the scene clock asks for at every time
// change, then every strip and row painted. Target: under 16 ms, so that
// dragging stays smooth.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsTimeLinePanel.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {
constexpr int kRows = 50;
constexpr int kKeys = 200;
// Keys sit 10 frames apart, so the last key of a row (k = 199) falls on frame 1990 and all 200 fit
// below this limit.
constexpr int kMaxFrame = 2000;

struct Fixture {
    Fixture()
    {
        // Static storage, because wxEntryStart takes argc by reference and wxWidgets keeps using
        // these arguments after the constructor has returned.
        static int argc = 1;
        static char name[] = "bench_timeline";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        ok = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
        if (!ok)
            return;
        KeyFrame_cls::InitializeStaticMembers();
        clock.mCMaxFrame.mValue = kMaxFrame;
        clock.mPrevMaxFrame = kMaxFrame;
        clock.mCWorkAreaMax.mValue = kMaxFrame;
        clock.mCActiveAreaMax.mValue = kMaxFrame;
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1000, 1000));
        slots = std::make_unique<DF3SeqCtrl_cls>(frame, &clock);
        TimeCtrl_cls::mspCDF3SeqCtrlLink = slots.get();
        gui = new DF3SeqGUI_cls(frame, &clock);
        slots->mpCDF3SeqGUI = gui;
        for (int r = 0; r < kRows; ++r) {
            auto p = std::make_unique<Parameters_cls>(3, wxString::Format("Row%d", r).ToStdWstring());
            p->mCTimeDepend.mValue = true;
            p->mVCKeyFrame.clear();
            for (int k = 0; k < kKeys; ++k) {
                const double v[3] = {double(k), double(r), 1.0};
                // Key times are fractions of the whole range: k = 50 gives 500 / 2000 = 0.25, the
                // last key 0.995. The fourth-from-last argument cycles through 0 to 4.
                p->ExecCommandSetKey(double(k * 10) / kMaxFrame, v, static_cast<unsigned int>(k % 5), nullptr,
                                     nullptr);
                // Every seventh key is selected (k = 0, 7, ... 196, so 29 of 200), which puts both
                // states in each row.
                p->mVCKeyFrame.back().mbSelected = k % 7 == 0;
            }
            // The list receives a bare pointer while params keeps ownership. Moving the unique_ptr
            // afterwards leaves the object at the same address.
            gui->mpCParametersPanelList->Add(p.get(), p->mStrName);
            params.push_back(std::move(p));
        }
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(gui, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        gui->UpdatePanelLayout();
        clock.UpdateDF3SeqGUI(false);
        Pump();
    }
    ~Fixture()
    {
        // Destroy() on a top-level window only schedules its deletion, so events are pumped before
        // slots and params, which the windows were given pointers to, are released.
        if (frame != nullptr)
            frame->Destroy();
        Pump();
        slots.reset();
        params.clear();
        if (ok)
            wxEntryCleanup();
    }
    static void Pump()
    {
        // The bound of 20 keeps a steady stream of events from holding the loop forever.
        for (int i = 0; i < 20 && wxTheApp->Pending(); ++i)
            wxTheApp->Dispatch();
        wxTheApp->ProcessPendingEvents();
    }

    bool ok = false;
    TimeCtrl_cls clock;
    // Not owned here: wxWidgets deletes the frame after Destroy(), and gui goes with it as its
    // child.
    wxFrame* frame = nullptr;
    std::unique_ptr<DF3SeqCtrl_cls> slots;
    DF3SeqGUI_cls* gui = nullptr;
    std::vector<std::unique_ptr<Parameters_cls>> params;
};

Fixture& Get()
{
    static Fixture fixture;
    return fixture;
}

void BM_TimeLineFullRedraw(benchmark::State& state)
{
    Fixture& f = Get();
    if (!f.ok) {
        state.SkipWithError("no display");
        return;
    }
    // Reported with the result, since the time depends on how many of the 50 rows are really
    // visible.
    int shown = 0;
    for (auto* row : f.gui->mpCParametersPanelList->mVpCPanel)
        shown += row->IsShownOnScreen() ? 1 : 0;
    int frame = 0;
    for (auto _ : state) {
        // A time step: the clock's refresh, then every row painted now.
        f.clock.mCurrentFrame = frame;
        // 7 and 2000 share no factor, so all 2000 frames come up before one repeats; 1995 wraps to
        // 2.
        frame = (frame + 7) % kMaxFrame;
        f.clock.UpdateDF3SeqGUI(false);
        // Refresh() only marks the area as dirty; the Update() calls make the painting happen
        // inside the timed loop.
        f.gui->Refresh(false);
        f.gui->Update();
        for (auto* row : f.gui->mpCParametersPanelList->mVpCPanel)
            row->mpCTimeLinePanel->Update();
    }
    state.counters["rows_on_screen"] = shown;
    state.counters["keys"] = kRows * kKeys;
}
BENCHMARK(BM_TimeLineFullRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Builds the window before any benchmark runs, which keeps its cost out of the timings.
    Get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
