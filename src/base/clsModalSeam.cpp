#include "base/clsModalSeam.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <glib-object.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/thread.h>
#include <wx/window.h>
#include <wx/weakref.h>

namespace {
ModalSeam_cls::MessageHandler& MessageHandlerSlot()
{
    static ModalSeam_cls::MessageHandler handler;
    return handler;
}
ModalSeam_cls::DialogHandler& DialogHandlerSlot()
{
    static ModalSeam_cls::DialogHandler handler;
    return handler;
}
ModalSeam_cls::MisuseHandler& MisuseHandlerSlot()
{
    static ModalSeam_cls::MisuseHandler handler;
    return handler;
}

// The innermost Scope of the GUI thread.
ModalSeam_cls::Place gPlace = ModalSeam_cls::kPlaceNone;
std::atomic<int> gDeferredCount{0};

// Boxes and dialogs showing now (GUI thread), and what was put off while
// one showed, in order.
int gShowing = 0;
std::deque<std::function<void()>>& Waiting()
{
    static std::deque<std::function<void()>> waiting;
    return waiting;
}

// Runs `ask` now, or after the box that shows has gone.
void RunWhenFree(std::function<void()> ask)
{
    if (gShowing > 0) {
        Waiting().push_back(std::move(ask));
        return;
    }
    ask();
}

// Marks a box or dialog for as long as it shows; the last one gone lets
// the waiting ones have their turn, each after the handler that closed it.
class Showing_cls {
public:
    Showing_cls() { ++gShowing; }
    ~Showing_cls()
    {
        if (--gShowing > 0 || Waiting().empty() || wxTheApp == nullptr)
            return;
        std::deque<std::function<void()>> turn;
        turn.swap(Waiting());
        for (std::function<void()>& ask : turn)
            wxTheApp->CallAfter([ask = std::move(ask)]() mutable { RunWhenFree(std::move(ask)); });
    }
    Showing_cls(const Showing_cls&) = delete;
    Showing_cls& operator=(const Showing_cls&) = delete;
};

// Boxes put off and not shown yet: the same box asked for again meanwhile
// (a paint that meets the same fault every frame) is shown once.
std::mutex& DeferredMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::set<std::pair<wxString, wxString>>& DeferredBoxes()
{
    static std::set<std::pair<wxString, wxString>> boxes;
    return boxes;
}

// The modal loops open now, the innermost last: dialogs, and context menus
// (PopupMenu runs a loop of its own until the menu goes). A dialog whose
// loop runs inside another's own ShowModal (the file chooser's) is listed
// once for each. `ended`: asked to end, waiting for its loop to return.
struct OpenModal_cls {
    wxWeakRef<wxDialog> mpDialog;
    wxWeakRef<wxMenu> mpMenu;
    bool mbEnded = false;
    bool IsGone() const { return mpDialog.get() == nullptr && mpMenu.get() == nullptr; }
    bool Is(const void* what) const { return what != nullptr && (mpDialog.get() == what || mpMenu.get() == what); }
};
std::vector<OpenModal_cls>& OpenModals()
{
    static std::vector<OpenModal_cls> open;
    return open;
}

// The session is ending: nothing more is shown, and what is open is ended.
// Set on the GUI thread; a worker's box reads it.
std::atomic<bool> gSessionEnding{false};
// Set by the signal handler: only a lock-free atomic may be written there.
std::atomic<bool> gEndRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the end request is set from a signal handler");
// Nothing more is shown: the session ends, or its end has been asked for
// and is on its way.
bool ShowsNothing() { return gSessionEnding || gEndRequested; }
std::function<void()>& OnSessionEndedSlot()
{
    static std::function<void()> then;
    return then;
}

// What a box or dialog answers when it is not shown because the session
// ends: the text goes where it can still be read.
int AnswerUnshown(const wxString& caption, const wxString& message, long style)
{
    std::fprintf(stderr, "Brantholm: not shown, the session ends: %s: %s\n", caption.utf8_str().data(),
                 message.utf8_str().data());
    if (style & wxCANCEL)
        return wxID_CANCEL;
    if (style & wxYES_NO)
        return wxID_NO;
    return wxID_OK;
}

// GTK's response id of a dialog closed by the window manager.
constexpr int kGtkResponseDeleteEvent = -4;

// A context menu's loop ends when the menu goes away, as on Escape.
bool EndPopupLoop(wxMenu* menu)
{
    auto* widget = reinterpret_cast<GObject*>(static_cast<void*>(menu->m_menu));
    if (widget == nullptr || !G_IS_OBJECT(widget) || g_signal_lookup("cancel", G_OBJECT_TYPE(widget)) == 0)
        return false;
    g_signal_emit_by_name(widget, "cancel");
    return true;
}

// Ends one modal loop as if cancelled. The toolkit's own message box runs
// GTK's loop of its own (gtk_dialog_run), which only a response ends; the
// other dialogs run the toolkit's loop.
bool EndModalLoop(wxDialog* dialog)
{
    auto* widget = reinterpret_cast<GObject*>(static_cast<void*>(dialog->GetHandle()));
    const bool hasResponse = widget != nullptr && G_IS_OBJECT(widget) &&
                             g_signal_lookup("response", G_OBJECT_TYPE(widget)) != 0;
    if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr && hasResponse) {
        g_signal_emit_by_name(widget, "response", kGtkResponseDeleteEvent);
        return true;
    }
    if (dialog->IsModal()) {
        dialog->EndModal(wxID_CANCEL);
        return true;
    }
    if (hasResponse) {
        g_signal_emit_by_name(widget, "response", kGtkResponseDeleteEvent);
        return true;
    }
    return false;
}

// While the session ends: the innermost open loop is asked to end; once
// none is open, what waits for that runs after the current handler.
void ContinueSessionEnd()
{
    if (!gSessionEnding)
        return;
    std::vector<OpenModal_cls>& open = OpenModals();
    // A dialog or menu gone without its loop's end being seen is no longer
    // open.
    while (!open.empty() && open.back().IsGone())
        open.pop_back();
    if (open.empty()) {
        std::function<void()> then = std::move(OnSessionEndedSlot());
        OnSessionEndedSlot() = nullptr;
        if (then && wxTheApp != nullptr)
            wxTheApp->CallAfter(std::move(then));
        return;
    }
    OpenModal_cls& innermost = open.back();
    // Its loop returns in time, and its end is seen then.
    if (innermost.mbEnded)
        return;
    wxDialog* dialog = innermost.mpDialog.get();
    wxMenu* menu = innermost.mpMenu.get();
    if (dialog != nullptr ? !EndModalLoop(dialog) : !EndPopupLoop(menu))
        return;
    const void* ended = dialog != nullptr ? static_cast<const void*>(dialog) : static_cast<const void*>(menu);
    for (OpenModal_cls& entry : open)
        if (entry.Is(ended))
            entry.mbEnded = true;
}

// Drops the innermost entry of a loop that has returned.
void LoopReturned(const void* what)
{
    std::vector<OpenModal_cls>& open = OpenModals();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (it->Is(what)) {
            open.erase(std::next(it).base());
            break;
        }
    }
    ContinueSessionEnd();
}

void ReportMisuse(ModalSeam_cls::Place place, const wxString& caption, const wxString& message)
{
    if (MisuseHandlerSlot()) {
        MisuseHandlerSlot()(place, caption, message);
        return;
    }
    std::fprintf(stderr, "Brantholm: a box that waits for the user was asked for inside %s: %s: %s\n",
                 ModalSeam_cls::PlaceName(place), caption.utf8_str().data(), message.utf8_str().data());
}

int ShowNow(wxWindow* parent, const wxString& message, const wxString& caption, long style)
{
    if (ShowsNothing())
        return AnswerUnshown(caption, message, style);
    const Showing_cls showing;
    if (MessageHandlerSlot()) {
        MessageRequest_cls request;
        request.mpParent = parent;
        request.mStrMessage = message;
        request.mStrCaption = caption;
        request.mStyle = style;
        return MessageHandlerSlot()(request);
    }
    wxMessageDialog dialog(parent, message, caption, style);
    return dialog.ShowModal();
}

// The last line of defence, for the toolkit's own modal dialogs and any
// that were opened past the seam: in a place where none can be shown it is
// not shown, and the fault is reported. Every modal loop passes here, so it
// also keeps the list of those open.
class GuardHook_cls : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        const ModalSeam_cls::Place place = ModalSeam_cls::CurrentPlace();
        if (place == ModalSeam_cls::kPlaceNone && !ShowsNothing()) {
            OpenModals().push_back({dialog, nullptr, false});
            return wxID_NONE;
        }
        wxString caption;
        wxString message;
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            caption = box->GetCaption();
            message = box->GetMessage();
        } else if (dialog != nullptr) {
            caption = dialog->GetTitle();
        }
        if (ShowsNothing())
            return AnswerUnshown(caption, message, wxCANCEL);
        ReportMisuse(place, caption, message);
        return wxID_CANCEL;
    }
    void Exit(wxDialog* dialog) override { LoopReturned(dialog); }
};

// Context menus open and close through the toolkit's menu events.
class PopupWatch_cls : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_MENU_OPEN && type != wxEVT_MENU_CLOSE)
            return Event_Skip;
        wxMenu* menu = static_cast<wxMenuEvent&>(event).GetMenu();
        if (menu == nullptr)
            return Event_Skip;
        if (type == wxEVT_MENU_CLOSE) {
            LoopReturned(menu);
        } else if (menu->m_popupShown && std::none_of(OpenModals().begin(), OpenModals().end(),
                                                      [menu](const OpenModal_cls& e) { return e.Is(menu); })) {
            OpenModals().push_back({nullptr, menu, false});
            // Opened while the session ends: it goes at once.
            ContinueSessionEnd();
        }
        return Event_Skip;
    }
};

void RegisterGuardHook()
{
    static GuardHook_cls* hook = [] {
        auto* made = new GuardHook_cls();
        made->Register();
        wxEvtHandler::AddFilter(new PopupWatch_cls());
        return made;
    }();
    (void)hook;
}
} // namespace

ModalSeam_cls::Scope::Scope(Place place) : mPrevious(gPlace)
{
    RegisterGuardHook();
    gPlace = place;
}

ModalSeam_cls::Scope::~Scope() { gPlace = mPrevious; }

ModalSeam_cls::Place ModalSeam_cls::CurrentPlace()
{
    if (!wxThread::IsMain())
        return kPlaceWorker;
    return gPlace;
}

const char* ModalSeam_cls::PlaceName(Place place)
{
    switch (place) {
    case kPlacePaint:
        return "a paint";
    case kPlaceIdle:
        return "an idle pass";
    case kPlaceWorker:
        return "a worker thread";
    case kPlaceNone:
        break;
    }
    return "a plain event handler";
}

int ModalSeam_cls::ShowMessage(wxWindow* parent, const wxString& message,
                               const wxString& caption, long style)
{
    if (ShowsNothing())
        return AnswerUnshown(caption, message, style);
    const Place place = CurrentPlace();
    // The hook is the GUI thread's to register.
    if (place != kPlaceWorker)
        RegisterGuardHook();
    if (place == kPlaceNone || wxTheApp == nullptr)
        return ShowNow(parent, message, caption, style);
    if (style & (wxYES_NO | wxCANCEL)) {
        // The caller waits for an answer that no one can give here.
        ReportMisuse(place, caption, message);
        return (style & wxYES_NO) ? wxID_NO : wxID_CANCEL;
    }
    {
        std::lock_guard<std::mutex> lock(DeferredMutex());
        if (!DeferredBoxes().insert({caption, message}).second)
            return wxID_OK;
    }
    ++gDeferredCount;
    // A window of the GUI thread may be gone by the time the box shows.
    wxWeakRef<wxWindow> owner;
    if (place != kPlaceWorker)
        owner = parent;
    AskLater([owner, message, caption, style] {
        {
            std::lock_guard<std::mutex> lock(DeferredMutex());
            DeferredBoxes().erase({caption, message});
        }
        ShowMessage(owner.get(), message, caption, style);
    });
    return wxID_OK;
}

void ModalSeam_cls::AskLater(std::function<void()> ask)
{
    if (wxTheApp == nullptr)
        return;
    wxTheApp->CallAfter([ask = std::move(ask)]() mutable { RunWhenFree(std::move(ask)); });
}

bool ModalSeam_cls::IsShowing() { return gShowing > 0; }

int ModalSeam_cls::ShowModal(wxDialog& dialog)
{
    RegisterGuardHook();
    if (ShowsNothing())
        return AnswerUnshown(dialog.GetTitle(), wxString(), wxCANCEL);
    const Place place = CurrentPlace();
    if (place != kPlaceNone) {
        ReportMisuse(place, dialog.GetTitle(), wxString());
        return wxID_CANCEL;
    }
    const Showing_cls showing;
    if (DialogHandlerSlot())
        return DialogHandlerSlot()(dialog);
    return dialog.ShowModal();
}

void ModalSeam_cls::SetMessageHandler(MessageHandler handler)
{
    MessageHandlerSlot() = std::move(handler);
}

void ModalSeam_cls::SetDialogHandler(DialogHandler handler)
{
    DialogHandlerSlot() = std::move(handler);
}

void ModalSeam_cls::SetMisuseHandler(MisuseHandler handler)
{
    MisuseHandlerSlot() = std::move(handler);
}

bool ModalSeam_cls::HasMessageHandler() { return static_cast<bool>(MessageHandlerSlot()); }
bool ModalSeam_cls::HasDialogHandler() { return static_cast<bool>(DialogHandlerSlot()); }
int ModalSeam_cls::DeferredCount() { return gDeferredCount.load(); }

int ModalSeam_cls::PendingCount()
{
    std::lock_guard<std::mutex> lock(DeferredMutex());
    return static_cast<int>(DeferredBoxes().size());
}

int ModalSeam_cls::OpenModalCount()
{
    int count = 0;
    const void* last = nullptr;
    for (const OpenModal_cls& entry : OpenModals()) {
        const void* what = entry.mpDialog.get() != nullptr ? static_cast<const void*>(entry.mpDialog.get())
                                                           : static_cast<const void*>(entry.mpMenu.get());
        if (what != nullptr && what != last)
            ++count;
        last = what;
    }
    return count;
}

void ModalSeam_cls::EndSession(std::function<void()> then)
{
    RegisterGuardHook();
    if (then && !OnSessionEndedSlot())
        OnSessionEndedSlot() = std::move(then);
    gSessionEnding = true;
    ContinueSessionEnd();
}

bool ModalSeam_cls::IsSessionEnding() { return gSessionEnding; }

void ModalSeam_cls::NoteEndRequested() noexcept { gEndRequested.store(true); }

bool ModalSeam_cls::IsEndRequested() { return gEndRequested.load(); }
