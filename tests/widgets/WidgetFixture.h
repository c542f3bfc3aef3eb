// A shown frame with a panel in it, for the widget tests, and helpers to
// drive real input through the display.
#pragma once

#include <ostream>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include "harness/GuiTest.h"
#include "harness/ScreenGrab.h"

// Colours print as (r, g, b) in failure messages.
inline void PrintTo(const wxColour& c, std::ostream* os)
{
    *os << "(" << int(c.Red()) << ", " << int(c.Green()) << ", " << int(c.Blue()) << ")";
}

struct KeySeen {
    int id;
    int keyCode;
    wxEventType type;
};

class WidgetTest : public GuiTest {
protected:
    void SetUp() override
    {
        mpFrame = new wxFrame(nullptr, 7000, "widgets", wxPoint(0, 0), wxSize(400, 300));
        mpPanel = new wxPanel(mpFrame, 7001);
        mpFrame->Show();
        mpFrame->Raise();
        // Input simulated through the display reaches the frame only once
        // it is on the screen and laid out.
        ASSERT_TRUE(WaitUntilDrawn(mpFrame));
        ASSERT_TRUE(WaitFor([this] { return mpPanel->GetSize() == mpFrame->GetClientSize(); }, 10000))
            << "the panel never filled the frame";
    }

    // Records the key events that reach a window (posted or sent).
    void RecordKeys(wxWindow* window, std::vector<KeySeen>& into)
    {
        auto record = [&into](wxKeyEvent& e) {
            into.push_back({e.GetId(), e.GetKeyCode(), e.GetEventType()});
        };
        window->Bind(wxEVT_CHAR, record);
        window->Bind(wxEVT_KEY_DOWN, record);
    }

    // Gives a control the focus and waits until the toolkit agrees.
    bool Focus(wxWindow* window)
    {
        window->SetFocus();
        return WaitFor([window] { return wxWindow::FindFocus() == window; }, 10000);
    }

    // Types a key through the display, as mSim.Char does, and waits until
    // some window has had its release and everything queued for the frame,
    // the panel and the extra handler meanwhile has run: whatever the key
    // was going to do has then been done. False when that never happens.
    bool TypeKey(int key, int modifiers = wxMOD_NONE, wxEvtHandler* alsoQueued = nullptr);

    // Pointer actions through the display, as mSim does them, that wait
    // until the X server has done them and the toolkit has handled what
    // they caused (and what that queued for the frame and the panel).
    // False when that never happens.
    bool MovePointer(const wxPoint& screen);
    bool PressButton(int button = wxMOUSE_BTN_LEFT);
    bool ReleaseButton(int button = wxMOUSE_BTN_LEFT);
    bool ClickButton(int button = wxMOUSE_BTN_LEFT) { return PressButton(button) && ReleaseButton(button); }

    // Screen position of a point in a window's client area.
    static wxPoint OnScreen(wxWindow* window, int x, int y)
    {
        return window->ClientToScreen(wxPoint(x, y));
    }

    // What the window shows on the X screen now, after its pending
    // repaints (read back from the server's framebuffer).
    static wxImage Grab(wxWindow* window);

    static wxColour PixelAt(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    wxFrame* mpFrame = nullptr;
    wxPanel* mpPanel = nullptr;
    wxUIActionSimulator mSim;
};

// Counts the Enter notifications (character events with key code 13) with
// a given id among recorded keys.
inline int CountEnter(const std::vector<KeySeen>& keys, int id)
{
    int n = 0;
    for (const KeySeen& k : keys)
        if (k.id == id && k.keyCode == WXK_RETURN && k.type == wxEVT_CHAR)
            ++n;
    return n;
}
