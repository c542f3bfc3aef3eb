#include "app/clsGLExtraFrame.h"

#include "app/clsFrameMain.h"
#include "views/clsGLCanvasCtrl.h"

GLExtraFrame_cls::GLExtraFrame_cls(FrameMain_cls* frame, wxGLContext* shared)
    : wxFrame(frame, wxID_ANY, "Extra", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT)
{
    mpCGLCanvasCtrl = new GLCanvasCtrl_cls(this, frame, wxWANTS_CHARS, "Extra", shared, 4, 0);
    Bind(wxEVT_CLOSE_WINDOW, &GLExtraFrame_cls::OnClose, this);
    // A close that comes before the toolkit heard that the window was
    // mapped (a key handled right after the menu command) hides it at once;
    // that word, coming later, has the window taken for shown again though
    // it is off the screen, and the menu's next Show would do nothing. The
    // window is hidden again here.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown() && !mbShowAsked) {
            Hide();
            return;
        }
        event.Skip();
    });
}

bool GLExtraFrame_cls::Show(bool show)
{
    mbShowAsked = show;
    return wxFrame::Show(show);
}

void GLExtraFrame_cls::FullScreenMode()
{
    if (!IsShown())
        return;
    if (IsFullScreen()) {
        FullScreenModeOff();
        return;
    }
    ShowFullScreen(true, wxFULLSCREEN_ALL);
    mpCGLCanvasCtrl->HidePanel();
    mpCGLCanvasCtrl->Layout();
    Layout();
    Refresh(false);
}

void GLExtraFrame_cls::FullScreenModeOff()
{
    if (!IsShown())
        return;
    ShowFullScreen(false);
    mpCGLCanvasCtrl->ShowPanel();
    mpCGLCanvasCtrl->Layout();
    Layout();
    Refresh(false);
}

void GLExtraFrame_cls::OnClose(wxCloseEvent&)
{
    // Not skipped: the window stays, with its view and camera, for the
    // next time it is opened.
    Hide();
}
