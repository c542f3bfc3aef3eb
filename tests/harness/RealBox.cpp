// Finds the toolkit's message box on the screen through GTK, reached with
// the libraries the toolkit has loaded already (as the screen grab reaches
// X), so the tests need no GTK headers.
#include "harness/RealBox.h"

#include <algorithm>
#include <utility>

#include <dlfcn.h>

#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "harness/GtkSymbols.h"
#include "harness/ScreenGrab.h"

namespace {
// The real pointer, moved and clicked through the X test extension on a
// connection of its own. Unlike the toolkit's simulator it processes no
// event while it waits, so it can act from inside a box's modal loop
// without opening the next box inside this one.
struct XPointer_t {
    // The Display pointer is passed as void*, so no X header is needed; the argument lists must
    // still match the libraries' functions, as no compiler checks them.
    void* (*open)(const char*) = nullptr;
    int (*close)(void*) = nullptr;
    int (*flush)(void*) = nullptr;
    int (*motion)(void*, int, int, int, unsigned long) = nullptr;
    int (*button)(void*, unsigned int, int, unsigned long) = nullptr;
    bool ok = false;

    XPointer_t()
    {
        // RTLD_NOLOAD only yields a handle when the toolkit has the library in memory already; the
        // test extension may have to be loaded here.
        void* x = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (x == nullptr || xtst == nullptr)
            return;
        open = reinterpret_cast<decltype(open)>(dlsym(x, "XOpenDisplay"));
        close = reinterpret_cast<decltype(close)>(dlsym(x, "XCloseDisplay"));
        flush = reinterpret_cast<decltype(flush)>(dlsym(x, "XFlush"));
        motion = reinterpret_cast<decltype(motion)>(dlsym(xtst, "XTestFakeMotionEvent"));
        button = reinterpret_cast<decltype(button)>(dlsym(xtst, "XTestFakeButtonEvent"));
        ok = open && close && flush && motion && button;
    }

    void Act(const wxPoint& at, bool click) const
    {
        // Each call opens and closes its own connection; a null name means the display named by
        // the environment.
        void* display = ok ? open(nullptr) : nullptr;
        if (display == nullptr) {
            ADD_FAILURE() << "the X test extension cannot be reached";
            return;
        }
        // Screen -1 is the one the pointer is on, and the last argument is a delay in
        // milliseconds.
        motion(display, -1, at.x, at.y, 0);
        if (click) {
            button(display, 1, 1, 0);
            button(display, 1, 0, 0);
        }
        // Xlib buffers requests, so they are pushed out before the connection goes.
        flush(display);
        close(display);
    }
};

const XPointer_t& GetPointer()
{
    static XPointer_t pointer;
    return pointer;
}
} // namespace

void RealPointerAct(const wxPoint& at, bool click) { GetPointer().Act(at, click); }

// Walks GTK's top-level windows and keeps the mapped message dialogs that have a button for this
// response. A box without that button is left out, so the same box may be found for one response
// and not for another.
std::vector<ShownBox> FindShownMessageBoxes(int response)
{
    std::vector<ShownBox> boxes;
    const GtkSymbols& g = Gtk();
    if (!g.allOk) {
        ADD_FAILURE() << "the GTK library cannot be reached";
        return boxes;
    }
    // The list itself is ours to free, the windows in it are not: leave the loop by continue or
    // break, so that the free below is reached.
    GList_t* list = g.listToplevels();
    for (GList_t* at = list; at != nullptr; at = at->next) {
        void* dialog = at->data;
        if (!g.isA(dialog, g.messageDialogType()) || !g.mapped(dialog))
            continue;
        void* native = g.window(dialog);
        void* button = g.forResponse(dialog, response);
        int bx = 0, by = 0;
        if (native == nullptr || button == nullptr || !g.translate(button, dialog, 0, 0, &bx, &by))
            continue;
        ShownBox box;
        int x = 0, y = 0;
        g.origin(native, &x, &y);
        box.mRect = wxRect(x, y, g.width(native), g.height(native));
        // Screen origin, plus the button's offset in the dialog, plus half its size: 100 + 20 + 80
        // / 2 gives 160.
        box.mButton = wxPoint(x + bx + g.allocWidth(button) / 2, y + by + g.allocHeight(button) / 2);
        char* text = nullptr;
        // GTK hands out a copy of the text, freed below once wxString has taken it; the closing
        // null ends the property list.
        g.objectGet(dialog, "text", &text, nullptr);
        box.mMessage = wxString::FromUTF8(text != nullptr ? text : "");
        g.gfree(text);
        box.mpDialog = dialog;
        boxes.push_back(box);
    }
    g.listFree(list);
    return boxes;
}

bool FindShownMessageBox(int response, ShownBox* box)
{
    const std::vector<ShownBox> boxes = FindShownMessageBoxes(response);
    if (boxes.empty())
        return false;
    *box = boxes.front();
    return true;
}

bool HasSeveralColours(const wxImage& image)
{
    if (!image.IsOk())
        return false;
    const unsigned char* p = image.GetData();
    const size_t n = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    // Pixels are three bytes each and are compared with the first one, so a picture of a single
    // pixel counts as one colour.
    for (size_t i = 1; i < n; ++i)
        if (p[3 * i] != p[0] || p[3 * i + 1] != p[1] || p[3 * i + 2] != p[2])
            return true;
    return false;
}

// Timer-driven state of the clicker. Nothing here may wait, since the ticks run inside the box's
// own modal loop.
struct RealBoxClicker::Impl {
    std::vector<int> mResponses;
    int mClicks = 0;
    int mUnanswered = 0;
    // The response that matched in the latest successful Find.
    int mResponse = 0;
    // 0 waiting for a box, 1 box seen, 2 pointer on its button, 3 clicked:
    // waiting for it to go.
    int mState = 0;
    wxStopWatch mSeen;
    std::vector<wxImage> mPictures;
    std::vector<wxString> mMessages;
    wxPoint mButton;
    void* mpCurrent = nullptr;
    int mCurrentResponse = 0;
    wxTimer mTimer;

    // Boxes in the order they came up: a box opened while another waits is
    // the one that takes the clicks.
    std::vector<void*> mOrder;

    // Picks the shown box that was first seen last. With A noted before B and both shown, the
    // ranks are 0 and 1 and B wins.
    bool Find(ShownBox* box)
    {
        std::vector<std::pair<ShownBox, int>> shown;
        for (int response : mResponses)
            for (const ShownBox& b : FindShownMessageBoxes(response))
                shown.emplace_back(b, response);
        int best = -1;
        size_t bestRank = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            void* dialog = shown[i].first.mpDialog;
            auto at = std::find(mOrder.begin(), mOrder.end(), dialog);
            if (at == mOrder.end()) {
                mOrder.push_back(dialog);
                at = mOrder.end() - 1;
            }
            const size_t rank = static_cast<size_t>(at - mOrder.begin());
            // A box with several of the buttons is listed once for each, at equal rank. The strict
            // comparison keeps the earliest, so the order of mResponses decides which button is
            // pressed.
            if (best < 0 || rank > bestRank) {
                best = static_cast<int>(i);
                bestRank = rank;
            }
        }
        if (best < 0)
            return false;
        *box = shown[static_cast<size_t>(best)].first;
        mResponse = shown[static_cast<size_t>(best)].second;
        return true;
    }

    bool StillShown(void* dialog) const
    {
        for (int response : mResponses)
            for (const ShownBox& b : FindShownMessageBoxes(response))
                if (b.mpDialog == dialog)
                    return true;
        return false;
    }

    // Takes at most one step per tick: notice a box, let it draw, point, click, then see it go.
    void Tick()
    {
        ShownBox box;
        switch (mState) {
        case 0:
            if (Find(&box)) {
                mpCurrent = box.mpDialog;
                mSeen.Start();
                mState = 1;
            }
            break;
        case 1:
            // The box went away before its picture was taken, so nothing is recorded for it.
            if (!Find(&box)) {
                mState = 0;
            } else if (box.mpDialog != mpCurrent) {
                // Another box now takes the clicks; its drawing time starts afresh.
                mpCurrent = box.mpDialog;
                mSeen.Start();
            } else if (mSeen.Time() > 400) {
                // A box that is drawn at all is drawn within a few frames.
                mPictures.push_back(GrabScreenRect(box.mRect));
                mMessages.push_back(box.mMessage);
                mButton = box.mButton;
                // Kept for the fallback below, because a later Find overwrites mResponse.
                mCurrentResponse = mResponse;
                // Only moves; the press follows on the next tick, which gives the box's loop time
                // to handle the motion.
                GetPointer().Act(mButton, false);
                mState = 2;
            }
            break;
        case 2:
            GetPointer().Act(mButton, true);
            ++mClicks;
            mState = 3;
            mSeen.Start();
            break;
        default:
            if (!StillShown(mpCurrent)) {
                mState = 0;
            } else if (mSeen.Time() > 3000) {
                // Such a box has been counted in mClicks too. Its text is still the last in
                // mMessages, because no other box is recorded before this state ends.
                ++mUnanswered;
                mMessages.back() += " (unanswered)";
                Gtk().respond(mpCurrent, mCurrentResponse);
                mState = 0;
            }
            break;
        }
    }
};

RealBoxClicker::RealBoxClicker(std::vector<int> responses) : mpImpl(new Impl)
{
    mpImpl->mResponses = std::move(responses);
    // The handler holds a bare pointer to this object, which is why the destructor stops the timer
    // before it deletes the Impl.
    mpImpl->mTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { mpImpl->Tick(); });
    mpImpl->mTimer.Start(100);
}

RealBoxClicker::~RealBoxClicker()
{
    mpImpl->mTimer.Stop();
    delete mpImpl;
}

int RealBoxClicker::clicked() const { return mpImpl->mClicks; }
int RealBoxClicker::unanswered() const { return mpImpl->mUnanswered; }
// Refers to the live list, which later ticks extend; it ends with the clicker.
const std::vector<wxImage>& RealBoxClicker::pictures() const { return mpImpl->mPictures; }
const std::vector<wxString>& RealBoxClicker::messages() const { return mpImpl->mMessages; }
