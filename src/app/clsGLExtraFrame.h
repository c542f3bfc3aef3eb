// The extra view window "Extra": the fifth view (panel 4) in a window of
// its own that can go full screen. Closing it only hides it; it lives as
// long as the main window.
#pragma once

#include <wx/frame.h>

class FrameMain_cls;
class GLCanvasCtrl_cls;
class wxGLContext;

class GLExtraFrame_cls : public wxFrame {
public:
    GLExtraFrame_cls(FrameMain_cls* frame, wxGLContext* shared);

    // Full screen without the control row; again: back. Nothing while hidden.
    void FullScreenMode();
    void FullScreenModeOff();
    void OnClose(wxCloseEvent& event);
    // Notes whether the program last asked for the window shown or hidden.
    bool Show(bool show = true) override;

    GLCanvasCtrl_cls* mpCGLCanvasCtrl = nullptr;

private:
    bool mbShowAsked = false;
};
