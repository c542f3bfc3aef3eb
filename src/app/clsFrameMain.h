// The main window of the program.
#pragma once

#include <wx/frame.h>

class FrameMain_cls : public wxFrame {
public:
    explicit FrameMain_cls(wxWindow* parent = nullptr);
    ~FrameMain_cls() override;

    // The title the main window carries when no data is open.
    static wxString GetDefaultTitle();
};

// The one main window, set while it exists.
extern FrameMain_cls* GpCMainFrameCLS;
extern wxFrame* GpCMainFrame;
