/*
 * Drives the wx event loop from inside a test and plays user input into menus and forms. The
 * waiting helpers repeat PumpOnce with short sleeps until a predicate holds or time runs out,
 * whereas RunLoopUntil runs a real loop watched by a GLib timeout. The pop-up helper builds on
 * these waits together with MenuEscaper, and the form helpers set a control and then send its
 * event by hand. All of it needs a running wxApp and belongs on the GUI thread.
 */
#include "harness/GuiTest.h"

#include <glib.h>

#include <memory>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsGeneralPointer.h"
#include "widgets/clsMultiNumericalInputsBase.h"

namespace {
void PumpOnce()
{
    // Without an active loop, only queued wx events and idle work are handled.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop) {
        while (loop->Pending())
            loop->Dispatch();
    }
    if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}
} // namespace

void PumpEvents(int milliseconds)
{
    wxStopWatch sw;
    do {
        PumpOnce();
        wxMilliSleep(2);
    } while (sw.Time() < milliseconds);
    // Handles what arrived during the last sleep.
    PumpOnce();
}

bool WaitFor(const std::function<bool()>& predicate, int timeoutMs)
{
    wxStopWatch sw;
    while (!predicate()) {
        // The predicate gets a last look, as it may have come true since the loop tested it.
        if (sw.Time() > timeoutMs)
            return predicate();
        PumpOnce();
        wxMilliSleep(2);
    }
    return true;
}

bool RunLoopUntil(const std::function<bool()>& predicate, int timeoutMs)
{
    if (predicate())
        return true;
    struct Watch {
        const std::function<bool()>* predicate;
        wxGUIEventLoop* loop;
        gint64 end;
        bool ended;
    };
    wxGUIEventLoop loop;
    // g_get_monotonic_time counts microseconds, so 5000 ms becomes 5,000,000.
    Watch watch{&predicate, &loop, g_get_monotonic_time() + static_cast<gint64>(timeoutMs) * 1000, false};
    const guint source = g_timeout_add(
        20,
        [](gpointer data) -> gboolean {
            auto* w = static_cast<Watch*>(data);
            // A nested loop (a box) is not ours to end.
            if (wxEventLoopBase::GetActive() != w->loop)
                return G_SOURCE_CONTINUE;
            if ((*w->predicate)() || g_get_monotonic_time() > w->end) {
                w->ended = true;
                w->loop->ScheduleExit();
                return G_SOURCE_REMOVE;
            }
            return G_SOURCE_CONTINUE;
        },
        &watch);
    loop.Run();
    // The loop ended by the watch, which removed its source; anything else
    // ending it leaves the source to be removed here.
    if (!watch.ended)
        g_source_remove(source);
    return predicate();
}

bool WaitForQueuedEvents(wxEvtHandler* handler, int timeoutMs)
{
    if (handler == nullptr)
        handler = wxTheApp;
    // The marker may still run after a timeout, when this function has returned. Shared ownership
    // keeps the flag alive for it.
    auto ran = std::make_shared<bool>(false);
    handler->CallAfter([ran] { *ran = true; });
    return WaitFor([ran] { return *ran; }, timeoutMs);
}

void CloseAllTopLevelWindows()
{
    // Destroying windows can change the global list, so the loop walks a copy. Afterwards the
    // copied pointers are only compared, never dereferenced, since their windows may be gone.
    wxWindowList copy = wxTopLevelWindows;
    for (wxWindow* w : copy)
        w->Destroy();
    // A top-level window goes at the next idle pass; one that destroys
    // others on its way may take more than one.
    const bool gone = WaitFor(
        [&copy] {
            for (wxWindow* w : copy)
                if (wxTopLevelWindows.Find(w) != nullptr)
                    return false;
            return true;
        },
        10000);
    EXPECT_TRUE(gone) << "a top-level window outlived its Destroy()";
}

struct MenuEscaper::Impl {
    wxUIActionSimulator sim;
    wxTimer timer;
};

MenuEscaper::MenuEscaper(std::function<bool()> pressWhile) : mpImpl(new Impl)
{
    mpImpl->timer.Bind(wxEVT_TIMER, [this, pressWhile](wxTimerEvent&) {
        if (pressWhile())
            mpImpl->sim.Char(WXK_ESCAPE);
    });
    mpImpl->timer.Start(200);
}

MenuEscaper::~MenuEscaper()
{
    mpImpl->timer.Stop();
    delete mpImpl;
}

bool ShowPopupAndEscape(const std::function<void()>& show, int timeoutMs)
{
    bool returned = false;
    MenuEscaper escape([&] { return !returned; });
    // show() blocks until the menu closes, so it is queued and runs inside the pumping of WaitFor.
    // The time limit is not tested during that call; the Escape presses are what end it.
    wxTheApp->CallAfter([&] {
        show();
        returned = true;
    });
    return WaitFor([&] { return returned; }, timeoutMs);
}

bool ChooseInFormList(MultiNumericalInputsBase_cls* form, int item, int selection)
{
    auto* combo = form != nullptr ? dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(item)) : nullptr;
    if (combo == nullptr)
        return false;
    combo->SetSelection(selection);
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    event.SetInt(selection);
    combo->GetEventHandler()->ProcessEvent(event);
    return true;
}

bool TickInForm(MultiNumericalInputsBase_cls* form, const void* variable, bool on)
{
    // A null form skips the loop and gives false. The last index is included.
    for (int i = 0; form != nullptr && i <= form->GetLastVCIndex(); ++i) {
        auto* box = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(i));
        // The box is matched by the address of the variable it edits, not by label or position.
        if (box == nullptr || form->Item(i).mpVariable != variable)
            continue;
        // SetValue sends no event of its own, so the form would not notice the change without the
        // one below.
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(on ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(event);
        return true;
    }
    return false;
}
