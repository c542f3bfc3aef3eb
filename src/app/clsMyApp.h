// The application object.
#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/intl.h>

class FrameMain_cls;
class Main_cls;

class MyApp : public wxApp {
public:
    ~MyApp() override;
    bool OnInit() override;
    int OnExit() override;

    FrameMain_cls* GetMainFrame() const { return mpCMainFrame; }

    // The session ends (SIGTERM, SIGHUP or SIGINT): the open modal loops
    // end, then the main window closes as Quit closes it, without asking.
    void OnTerminateSignal(int signal);

private:
    std::unique_ptr<wxLocale> mpCLocale;
    FrameMain_cls* mpCMainFrame = nullptr;
    Main_cls* mpCMain = nullptr;
};
