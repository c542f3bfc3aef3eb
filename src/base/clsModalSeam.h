// The one way the program shows a message box or runs a modal dialog.
//
// Everything that would block on the user goes through here, so that the
// tests can answer in place of a person: a test installs a handler that
// records what would have been shown and returns the button it chooses.
//
// It also knows where the program is. Under GTK3 a box opened inside a
// paint is never drawn (black) and gets no clicks, one opened inside an
// idle pass can leave the next box in that state, and a worker thread may
// not touch a window at all. The paint and idle handlers mark their
// duration with a Scope; off the GUI thread counts as such a place too.
// There an information box (OK only) waits until the current handler has
// returned (CallAfter) and is shown then; a box that asks, or a modal
// dialog, cannot wait for its answer: it is reported as a fault of the
// program (the misuse handler) and answered No / Cancel without being
// shown.
//
// And it knows which modal loops are open, whether or not they came through
// here, so that the end of a session (a termination request) can end them
// before the window they stand on goes.
//
// Boxes put off wait, too, for the box or dialog that shows when their
// turn comes: they show one after the other, in the order they were asked
// for, never one over the other.
#pragma once

#include <functional>

#include <wx/string.h>

class wxWindow;
class wxDialog;

struct MessageRequest_cls {
    wxWindow* mpParent = nullptr;
    wxString mStrMessage;
    wxString mStrCaption;
    long mStyle = 0; // wxOK, wxYES_NO, wxICON_* ...
};

class ModalSeam_cls {
public:
    // Returns the button chosen, as a dialog id: wxID_OK, wxID_YES, wxID_NO
    // or wxID_CANCEL.
    using MessageHandler = std::function<int(const MessageRequest_cls&)>;
    // Runs a modal dialog in place of the user and returns its result code.
    using DialogHandler = std::function<int(wxDialog&)>;

    // Places where no box can be shown.
    enum Place { kPlaceNone = 0, kPlacePaint, kPlaceIdle, kPlaceWorker };
    // A box or dialog asked for where it cannot be shown: where, and its
    // caption (or the dialog's title) and message.
    using MisuseHandler = std::function<void(Place, const wxString& caption, const wxString& message)>;

    // Marks a paint or idle handler for as long as it lives (GUI thread).
    class Scope {
    public:
        explicit Scope(Place place);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Place mPrevious;
    };

    static int ShowMessage(wxWindow* parent, const wxString& message,
                           const wxString& caption, long style);
    static int ShowModal(wxDialog& dialog);
    // Runs `ask` (which may show a box and wait for its answer) once the
    // current handler has returned and no box or dialog of the seam shows.
    // GUI thread only.
    static void AskLater(std::function<void()> ask);
    // A box or modal dialog of the seam is showing now.
    static bool IsShowing();

    // An empty handler restores the real dialogs.
    static void SetMessageHandler(MessageHandler handler);
    static void SetDialogHandler(DialogHandler handler);
    static bool HasMessageHandler();
    static bool HasDialogHandler();

    // The place the calling code runs in: a worker thread, the innermost
    // Scope of the GUI thread, or none.
    static Place CurrentPlace();
    static const char* PlaceName(Place place);
    // An empty handler restores the default report (a line on stderr).
    static void SetMisuseHandler(MisuseHandler handler);
    // Information boxes put off to after the current handler so far.
    static int DeferredCount();
    // Information boxes put off and not shown yet.
    static int PendingCount();

    // Modal loops open now (a box or dialog shown and not answered yet, a
    // context menu open).
    static int OpenModalCount();
    // The session ends: every open modal loop is ended, the innermost first,
    // as if cancelled (a question is answered No, a context menu closed as
    // by Escape). From now on none is shown: a question is answered No, a
    // dialog Cancel, and an information box goes to stderr. `then` runs
    // once no modal loop is open any more, after the handler that ran the
    // last one has returned. Asked again, it ends whatever is still open; a
    // `then` given while an earlier one waits is dropped. GUI thread only.
    static void EndSession(std::function<void()> then);
    static bool IsSessionEnding();

    // A termination request has arrived, before the main loop could serve
    // it with EndSession: long reads stop at their next chunk, and no box
    // or dialog is shown any more (answered as at the session's end). Safe
    // to call from a signal handler; any thread may ask.
    static void NoteEndRequested() noexcept;
    static bool IsEndRequested();
};
