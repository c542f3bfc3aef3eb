#include "app/clsMyApp.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include <glib-unix.h>
#include <wx/debug.h>
#include <wx/image.h>

#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "base/clsModalSeam.h"
#include "base/clsStartupPhases.h"
#include "volume/clsDF3.h"
#include "volume/clsImageIO.h"

namespace {
// A toolkit check that fails is written to the error stream. wx's own handler
// would open its debug dialog, a modal window outside the program's seam that
// stops the user's work for something the program cannot act on.
void PrintToolkitAssertion(const wxString& file, int line, const wxString& func,
                           const wxString& cond, const wxString& msg)
{
    std::fprintf(stderr, "toolkit check failed in %s (%s:%d): %s %s\n",
                 static_cast<const char*>(func.utf8_str()), static_cast<const char*>(file.utf8_str()), line,
                 static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(msg.utf8_str()));
}
// The signals that end the session: a logout or kill (SIGTERM), the
// terminal the program was started from going away (SIGHUP), Ctrl+C there
// (SIGINT). SIGQUIT keeps its default, a core dump for whoever asks for one.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler notes the request at once, so that a long read on the GUI
// thread stops at its next chunk, and wakes the main loop through a pipe;
// the loop then serves the request like any event.
int gSignalPipe[2] = {-1, -1};

void OnEndSignal(int signal)
{
    const int saved = errno;
    ModalSeam_cls::NoteEndRequested();
    const unsigned char code = static_cast<unsigned char>(signal);
    if (gSignalPipe[1] >= 0) {
        const ssize_t written = ::write(gSignalPipe[1], &code, 1);
        (void)written;
    }
    errno = saved;
}

gboolean OnSignalPipe(gint fd, GIOCondition, gpointer)
{
    unsigned char codes[64];
    ssize_t got = 0;
    while ((got = ::read(fd, codes, sizeof(codes))) > 0)
        for (ssize_t i = 0; i < got; ++i)
            if (wxTheApp != nullptr)
                static_cast<MyApp*>(wxTheApp)->OnTerminateSignal(codes[i]);
    return G_SOURCE_CONTINUE;
}

void InstallEndSignals()
{
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("Brantholm: no pipe for the termination signals");
        return;
    }
    g_unix_fd_add(gSignalPipe[0], G_IO_IN, OnSignalPipe, nullptr);
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kEndSignals)
        sigaction(signal, &action, nullptr);
}
} // namespace

MyApp::~MyApp()
{
    std::printf("delete Main\n");
    std::fflush(stdout);
}

void MyApp::AddImageHandlers()
{
    // Every kind the views and the renderer take: a material's GIF or TGA
    // image shows in the views as in the render.
    if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
        wxImage::AddHandler(new wxBMPHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
        wxImage::AddHandler(new wxJPEGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_TIFF) == nullptr)
        wxImage::AddHandler(new wxTIFFHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_GIF) == nullptr)
        wxImage::AddHandler(new wxGIFHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_TGA) == nullptr)
        wxImage::AddHandler(new wxTGAHandler);
}

bool MyApp::OnInit()
{
    // wx and GTK are up.
    StartupPhases_cls::Mark("toolkit");
    if (!wxApp::OnInit())
        return false;
    wxSetAssertHandler(PrintToolkitAssertion);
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
    AddImageHandlers();
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    SetExitOnFrameDelete(true);

    // A termination request (logout, shutdown, kill, a closed terminal,
    // Ctrl+C) ends the program as Quit does, without asking. The handler
    // stays: a second request while the program closes must find it still
    // there.
    InstallEndSignals();

    StartupPhases_cls::Mark("app_setup");
    mpCMain = new Main_cls(true);
    StartupPhases_cls::Mark("main_built");
    mpCMainFrame = mpCMain->mpCFrameMain;
    mpCMainFrame->Show(true);
    SetTopWindow(mpCMainFrame);
    StartupPhases_cls::Mark("shown");
    return true;
}

void MyApp::OnTerminateSignal(int)
{
    if (GpCMainFrameCLS == nullptr) {
        // The window is gone already; only the loop is left to end.
        ExitMainLoop();
        wxWakeUpIdle();
        return;
    }
    // Closed already (Quit, or an earlier request): it goes at the next idle
    // pass, and the loop ends with it.
    if (IsScheduledForDestruction(GpCMainFrameCLS)) {
        wxWakeUpIdle();
        return;
    }
    // A box or dialog open now stands on the main window, and the code that
    // opened it goes on when it returns: the window closes only once every
    // modal loop has returned (ended here as if cancelled), never under one.
    // A second request ends whatever opened since; the close itself is
    // asked for once.
    ModalSeam_cls::EndSession([this] {
        if (GpCMainFrameCLS != nullptr && !IsScheduledForDestruction(GpCMainFrameCLS))
            GpCMainFrameCLS->CloseAtSessionEnd();
    });
    wxWakeUpIdle();
}

int MyApp::OnRun()
{
    const int status = wxApp::OnRun();
    return status == 0 && mbConfigureUnwritten ? 1 : status;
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
