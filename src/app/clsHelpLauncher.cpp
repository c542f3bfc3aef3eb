#include "app/clsHelpLauncher.h"

#include <csignal>
#include <memory>

#include <wx/cmdline.h>
#include <wx/mimetype.h>
#include <wx/utils.h>

#include "app/clsFrameMain.h"

const char* const HelpLauncher_cls::kHelpFile = "Resource/HELP/Quorvane.chm";
const char* const HelpLauncher_cls::kWebPage = "https://brantholm.example.org/quorvane/#top";

namespace {

wxString HelpOpenCommandOfDesktop(const wxString& extension, const wxString& file)
{
    std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
    if (type == nullptr)
        return wxString();
    return type->GetOpenCommand(file);
}

long HelpStartProgram(const std::vector<wxString>& argv, wxProcess* process)
{
    if (argv.empty())
        return 0;
    std::vector<const wchar_t*> args;
    for (const wxString& a : argv)
        args.push_back(a.wc_str());
    args.push_back(nullptr);
    return wxExecute(args.data(), wxEXEC_ASYNC, process);
}

} // namespace

HelpLauncher_cls::Hooks_cls HelpLauncher_cls::msHooks;

void HelpLauncher_cls::ResetHooks()
{
    msHooks.mFuncOpenCommand = HelpOpenCommandOfDesktop;
    msHooks.mFuncStart = HelpStartProgram;
    msHooks.mFuncBrowser = [](const wxString& url) { wxLaunchDefaultBrowser(url); };
}

HelpLauncher_cls::HelpLauncher_cls(FrameMain_cls* frame, const wxString& file)
    : wxProcess(nullptr, wxID_ANY), mpCFrameMain(frame), mStrFile(file)
{
    if (!msHooks.mFuncOpenCommand)
        ResetHooks();
}

std::vector<wxString> HelpLauncher_cls::SplitCommand(const wxString& command, const wxString& marker,
                                                     const wxString& file)
{
    // The desktop's command is split into words as a shell would, but no
    // shell runs it: the file name, whatever it holds, stays one argument.
    std::vector<wxString> argv;
    for (const wxString& word : wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX)) {
        wxString arg = word;
        arg.Replace(marker, file);
        argv.push_back(arg);
    }
    return argv;
}

void HelpLauncher_cls::Execute()
{
    // The command is asked for with a marker in place of the file, so that
    // the file name never passes through the command's quoting.
    const wxString marker = "\x01HELPFILE\x01";
    const wxString command = msHooks.mFuncOpenCommand("chm", marker);
    if (command.empty()) {
        msHooks.mFuncBrowser(kWebPage);
        return;
    }
    std::vector<wxString> argv = SplitCommand(command, marker, mStrFile);
    mProcessId = msHooks.mFuncStart(argv, this);
}

void HelpLauncher_cls::OnTerminate(int, int)
{
    if (mpCFrameMain != nullptr && mpCFrameMain->mpCHelpLauncher == this)
        mpCFrameMain->mpCHelpLauncher = nullptr;
    delete this;
}

void HelpLauncher_cls::Terminate()
{
    mpCFrameMain = nullptr;
    if (mProcessId <= 0) {
        // The browser or nothing was started: nothing will report back.
        delete this;
        return;
    }
    wxProcess::Kill(static_cast<int>(mProcessId), wxSIGTERM, wxKILL_NOCHILDREN);
}
