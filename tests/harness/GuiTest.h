// Base fixture for tests that use windows: pumps the running event loop.
#pragma once

#include <functional>

#include <gtest/gtest.h>

// Processes pending events and idle handlers for about the given time.
void PumpEvents(int milliseconds = 50);
// Pumps until the predicate holds or the time is up; returns the predicate.
bool WaitFor(const std::function<bool()>& predicate, int timeoutMs = 5000);
// Runs the toolkit's own event loop until the predicate holds or the time is
// up, and posts nothing meanwhile: no idle pass is pumped and no wx timer
// runs (a wx timer wakes the idle loop each time it fires, which would carry
// on work that must go on by itself). The predicate is read from a plain
// GLib timeout, which wakes nothing of wx. Returns the predicate.
bool RunLoopUntil(const std::function<bool()>& predicate, int timeoutMs);
class wxEvtHandler;
// Queues a marker behind the events already queued for the handler (the
// application's own queue when none is given) and pumps until it has run:
// every event queued there before has then been handled. False when the
// marker never ran (the handler went away first, or the time is up).
bool WaitForQueuedEvents(wxEvtHandler* handler = nullptr, int timeoutMs = 10000);
// Destroys every top-level window that is left and pumps until it is gone.
void CloseAllTopLevelWindows();

class MultiNumericalInputsBase_cls;
// Picks an entry of a list item of a form as the user would: the list
// shows it and reports the choice to the form. False when the item is no
// list.
bool ChooseInFormList(MultiNumericalInputsBase_cls* form, int item, int selection);
// Ticks or clears the check box of the form that edits `variable`, as the
// user would. False when the form has no check box for it.
bool TickInForm(MultiNumericalInputsBase_cls* form, const void* variable, bool on);

// Presses Escape every 200 ms while pressWhile() holds, as long as it
// lives: closes a pop-up menu however late it takes the pointer grab (a key
// that arrives before the grab is lost, and the menu would stay open for
// ever).
class MenuEscaper {
public:
    explicit MenuEscaper(std::function<bool()> pressWhile);
    ~MenuEscaper();
    MenuEscaper(const MenuEscaper&) = delete;
    MenuEscaper& operator=(const MenuEscaper&) = delete;

private:
    struct Impl;
    Impl* mpImpl;
};

// Runs show(), which opens a pop-up menu and returns when it closes, and
// closes that menu with Escape (a MenuEscaper) as a user would. True once
// show() has returned.
bool ShowPopupAndEscape(const std::function<void()>& show, int timeoutMs = 10000);

class GuiTest : public ::testing::Test {
protected:
    void TearDown() override { CloseAllTopLevelWindows(); }
};
