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
    // The image kinds the program reads, added once.
    static void AddImageHandlers();
    // The main loop's status, or 1 when the configuration could not be
    // written at the end: a session manager or script learns that the
    // settings of the session were not kept.
    int OnRun() override;
    int OnExit() override;

    FrameMain_cls* GetMainFrame() const { return mpCMainFrame; }

    // The session ends (SIGTERM, SIGHUP or SIGINT): the open modal loops
    // end, then the main window closes as Quit closes it, without asking.
    void OnTerminateSignal(int signal);
    // The configuration could not be written as the program ends.
    void NoteConfigureUnwritten() { mbConfigureUnwritten = true; }

private:
    std::unique_ptr<wxLocale> mpCLocale;
    FrameMain_cls* mpCMainFrame = nullptr;
    Main_cls* mpCMain = nullptr;
    bool mbConfigureUnwritten = false;
};
