// The help viewer started by the Help command: the desktop's program for
// the help file's type, or, without one, the product's web page in the
// browser. One viewer runs at a time; it is ended when the main window
// closes.
#pragma once

#include <functional>
#include <vector>

#include <wx/process.h>
#include <wx/string.h>

class FrameMain_cls;

class HelpLauncher_cls : public wxProcess {
public:
    // The help file, relative to the working directory.
    static const char* const kHelpFile;
    static const char* const kWebPage;

    // How the viewer is found and started. The defaults ask the toolkit's
    // MIME types manager and start the program asynchronously; tests put
    // their own in.
    struct Hooks_cls {
        // The open command for a file of the extension with file as its
        // argument; empty when the desktop has no program for it.
        std::function<wxString(const wxString& extension, const wxString& file)> mFuncOpenCommand;
        // Starts argv without a shell and notifies process when it ends;
        // the process id, 0 when it could not start.
        std::function<long(const std::vector<wxString>& argv, wxProcess* process)> mFuncStart;
        std::function<void(const wxString& url)> mFuncBrowser;
    };
    static Hooks_cls msHooks;
    static void ResetHooks();

    HelpLauncher_cls(FrameMain_cls* frame, const wxString& file);

    // Starts the viewer, or opens the web page when there is none.
    void Execute();
    // The viewer ended: the main window forgets the launcher, which goes.
    void OnTerminate(int pid, int status) override;
    // Sends signal 15 to the started viewer (not to its children); the
    // launcher stays until the viewer has ended, the window does not wait.
    void Terminate();

    // The open command split into words, the file one word of its own.
    static std::vector<wxString> SplitCommand(const wxString& command, const wxString& marker,
                                              const wxString& file);

    FrameMain_cls* mpCFrameMain;
    long mProcessId = 0;
    wxString mStrFile;
};
