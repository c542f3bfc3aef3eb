// Waiting for work a handler put off: a button of a dialog posts its menu
// command to the main window, a finished render posts its result, a box may
// come after the handler that asked for it returned.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <wx/bookctrl.h>
#include <wx/event.h>
#include <wx/window.h>

#include "harness/GtkRoom.h"
#include "harness/GuiTest.h"

// Pumps until every event queued on the handler before the call has been
// handled, and then what those events queued in their turn (a second
// round). True when both rounds came through in time. A check that
// something did not happen is sound only after this: a fixed wait passes
// wrongly when the machine is slower than the wait.
inline bool WaitQueuedHandled(wxEvtHandler* handler, int timeoutMs = 10000)
{
    return WaitForQueuedEvents(handler, timeoutMs) && WaitForQueuedEvents(handler, timeoutMs);
}

// The first control under root (root included) that GTK has not yet given
// the size the program set, empty when there is none: a resize, a page or
// a row shown reaches GTK's allocation only at its next layout pass, and
// what GTK gave is what the user sees.
inline std::string GtkUnsized(wxWindow* root)
{
    // A window of no width or height is kept out of sight by the toolkit,
    // not sized: nothing of it or in it shows.
    const wxSize set = root->GetSize();
    if (set.x <= 0 || set.y <= 0)
        return std::string();
    // A book's pages are sized by GTK's book itself, in the pass that sizes
    // the book; their own size is the toolkit's guess.
    const bool page = dynamic_cast<wxBookCtrlBase*>(root->GetParent()) != nullptr;
    GtkRoom room;
    if (!page && GtkRoomOf(root, &room) && room.mapped) {
        const wxSize size = root->GetSize();
        if (room.width != size.x || room.height != size.y) {
            const wxClassInfo* info = root->GetClassInfo();
            return (info != nullptr ? wxString(info->GetClassName()).utf8_string() : std::string("?")) + " \"" +
                   root->GetLabel().utf8_string() + "\" set " + std::to_string(size.x) + "x" +
                   std::to_string(size.y) + ", given " + std::to_string(room.width) + "x" +
                   std::to_string(room.height);
        }
    }
    for (wxWindow* child : root->GetChildren())
        if (child->IsShown() && !child->IsTopLevel()) {
            const std::string unsized = GtkUnsized(child);
            if (!unsized.empty())
                return unsized;
        }
    return std::string();
}

// The window is laid out: GTK has sized it and its controls, and what the
// resize queued has been handled (and sized in its turn).
inline bool WaitLaidOut(wxWindow* root, int timeoutMs = 10000)
{
    const auto sized = [root] { return GtkUnsized(root).empty(); };
    if (WaitFor(sized, timeoutMs) && WaitQueuedHandled(root, timeoutMs) && WaitFor(sized, timeoutMs))
        return true;
    std::printf("not laid out: %s\n", GtkUnsized(root).c_str());
    return false;
}

// The keys pressed in a top-level window, noted before the program's own
// handlers see them: a simulated key goes through the display server, and
// only its arrival tells that it, and every key sent before it, has come.
class KeysSeen {
public:
    explicit KeysSeen(wxWindow* top) : mpTop(top) { mpTop->Bind(wxEVT_CHAR_HOOK, &KeysSeen::OnKey, this); }
    ~KeysSeen() { mpTop->Unbind(wxEVT_CHAR_HOOK, &KeysSeen::OnKey, this); }
    KeysSeen(const KeysSeen&) = delete;
    KeysSeen& operator=(const KeysSeen&) = delete;

    // Pumps until the key has come and what it queued has been handled.
    bool WaitKey(int key, int timeoutMs = 10000)
    {
        return WaitFor([this, key] { return mSeen.count(key) != 0; }, timeoutMs) &&
               WaitQueuedHandled(mpTop, timeoutMs);
    }

private:
    void OnKey(wxKeyEvent& event)
    {
        mSeen.insert(event.GetKeyCode());
        event.Skip();
    }

    wxWindow* mpTop;
    std::set<int> mSeen;
};

// The focus is in the control (or in a part of it, such as a spin
// control's field).
inline bool HasFocusIn(wxWindow* control)
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus != nullptr && (focus == control || control->IsDescendant(focus));
}
