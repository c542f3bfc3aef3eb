// A real message box, shown by the toolkit while no handler of the modal
// seam answers it: the test finds it on the screen, looks at it and clicks
// its button as a user would.
//
// Without a message handler installed (no MsgBoxRecorder alive) the seam
// shows the real box, which runs its own modal loop: the test acts from a
// timer that fires inside that loop.
#pragma once

#include <vector>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

struct ShownBox {
    wxRect mRect;       // the box on the screen
    wxPoint mButton;    // screen centre of its answering button
    wxString mMessage;  // its text, as the toolkit holds it
    void* mpDialog = nullptr; // the toolkit's own dialog
};

// The message box mapped on the screen now, with the centre of the button
// that gives the response (one of the toolkit's own response ids: -5 OK,
// -8 Yes, -9 No). False when none is shown.
bool FindShownMessageBox(int response, ShownBox* box);

// While it lives, watches for real message boxes: once one is on the
// screen and has had time to draw, takes its picture, then clicks with the
// real mouse the button of the first of the responses that the box has.
// Works from inside the box's own modal loop.
class RealBoxClicker {
public:
    static constexpr int kResponseOk = -5;
    static constexpr int kResponseYes = -8;
    static constexpr int kResponseNo = -9;

    explicit RealBoxClicker(std::vector<int> responses = {kResponseOk, kResponseNo});
    ~RealBoxClicker();
    RealBoxClicker(const RealBoxClicker&) = delete;
    RealBoxClicker& operator=(const RealBoxClicker&) = delete;

    // The boxes clicked so far: their pictures and texts, in order.
    int clicked() const;
    // Boxes that stayed after the click (a box that gets no clicks): each
    // is closed after a few seconds through the toolkit, so that the test
    // goes on.
    int unanswered() const;
    const std::vector<wxImage>& pictures() const;
    const std::vector<wxString>& messages() const;

private:
    struct Impl;
    Impl* mpImpl;
};

// Moves the real pointer to a point of the screen and, with click, presses
// and releases its left button there, through the X server and without
// handling any event: usable from inside a loop the program runs (a
// progress window's updates) where the test cannot wait.
void RealPointerAct(const wxPoint& at, bool click);

// Whether a picture holds more than one colour (a box drawn black, or not
// drawn at all, is one colour).
bool HasSeveralColours(const wxImage& image);
