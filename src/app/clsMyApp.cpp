#include "app/clsMyApp.h"

#include <csignal>
#include <cstdio>

#include <glib-unix.h>
#include <wx/image.h>

#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "volume/clsDF3.h"
#include "volume/clsImageIO.h"

MyApp::~MyApp()
{
    std::printf("delete Main\n");
    std::fflush(stdout);
}

bool MyApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    DF3_cls::KeepFreedFrameMemory();
    mpCLocale = std::make_unique<wxLocale>();
    {
        // A missing catalog or locale is no error: the texts stay as written.
        wxLogNull quiet;
        mpCLocale->Init(wxLANGUAGE_DEFAULT, wxLOCALE_LOAD_DEFAULT);
        wxLocale::AddCatalogLookupPathPrefix(".");
        wxLocale::AddCatalogLookupPathPrefix("./locale");
        mpCLocale->AddCatalog("Quorvane");
    }
    if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
        wxImage::AddHandler(new wxBMPHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
        wxImage::AddHandler(new wxJPEGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_TIFF) == nullptr)
        wxImage::AddHandler(new wxTIFFHandler);
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    SetExitOnFrameDelete(true);

    // A termination request (logout, kill) closes the main window the same
    // way as its close button: the program ends normally, saving nothing.
    g_unix_signal_add(SIGTERM, [](gpointer) -> gboolean {
        if (wxTheApp)
            static_cast<MyApp*>(wxTheApp)->OnTerminateSignal(SIGTERM);
        return G_SOURCE_REMOVE;
    }, nullptr);

    mpCMain = new Main_cls(true);
    mpCMainFrame = mpCMain->mpCFrameMain;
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
    // Save threads still writing finish and report before wx goes.
    GCImgIO.JoinAll();
    mpCMainFrame = nullptr;
    delete mpCMain;
    mpCMain = nullptr;
    return wxApp::OnExit();
}
