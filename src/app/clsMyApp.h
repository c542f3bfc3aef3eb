// The application object.
#pragma once

#include <wx/app.h>

class FrameMain_cls;
class Main_cls;

class MyApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    FrameMain_cls* GetMainFrame() const { return mpCMainFrame; }

    // Ends the program as the main window's close button does.
    void OnTerminateSignal(int signal);

private:

    FrameMain_cls* mpCMainFrame = nullptr;
    Main_cls* mpCMain = nullptr;
};
