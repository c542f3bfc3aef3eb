#include "base/clsModalSeam.h"

#include <atomic>
#include <deque>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

#include <wx/app.h>
#include <wx/dialog.h>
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
// not shown, and the fault is reported.
class GuardHook_cls : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        const ModalSeam_cls::Place place = ModalSeam_cls::CurrentPlace();
        if (place == ModalSeam_cls::kPlaceNone)
            return wxID_NONE;
        wxString caption;
        wxString message;
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            caption = box->GetCaption();
            message = box->GetMessage();
        } else if (dialog != nullptr) {
            caption = dialog->GetTitle();
        }
        ReportMisuse(place, caption, message);
        return wxID_CANCEL;
    }
};

void RegisterGuardHook()
{
    static GuardHook_cls* hook = [] {
        auto* made = new GuardHook_cls();
        made->Register();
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
    const Place place = CurrentPlace();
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
