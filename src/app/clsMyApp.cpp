#include "app/clsMyApp.h"

#include <csignal>

#include <glib-unix.h>
#include <wx/image.h>

#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "widgets/clsFontProvider.h"

bool MyApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    wxInitAllImageHandlers();
    SetExitOnFrameDelete(true);

    // A termination request (logout, kill) closes the main window the same
    // way as its close button: the program ends normally, saving nothing.
    g_unix_signal_add(SIGTERM, [](gpointer) -> gboolean {
        if (wxTheApp)
            static_cast<MyApp*>(wxTheApp)->OnTerminateSignal(SIGTERM);
        return G_SOURCE_REMOVE;
    }, nullptr);

    mpCMain = new Main_cls();
    FontProvider_cls::InitializeStatic();
    mpCMainFrame = new FrameMain_cls(nullptr);
    mpCMainFrame->mpCMain = mpCMain;
    mpCMain->CreateCustomColor(mpCMainFrame);
    mpCMain->mCFPathEdit.SetMNumEditor(mpCMainFrame);
    mpCMainFrame->Show(true);
    SetTopWindow(mpCMainFrame);
    return true;
}

void MyApp::OnTerminateSignal(int)
{
    if (GpCMainFrameCLS)
        GpCMainFrameCLS->Close(true);
    else
        ExitMainLoop();
    // The close finishes in idle time; make sure idle processing runs.
    wxWakeUpIdle();
}

int MyApp::OnExit()
{
    mpCMainFrame = nullptr;
    delete mpCMain;
    mpCMain = nullptr;
    return wxApp::OnExit();
}
