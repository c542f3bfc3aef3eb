// The main window's Help and About commands.
#include <wx/thread.h>
#include <wx/utils.h>

#include "app/clsAboutBox.h"
#include "app/clsFrameMain.h"
#include "app/clsHelpLauncher.h"
#include "app/clsMain.h"
#include "base/clsModalSeam.h"
#include "preview/clsFBO.h"
#include "preview/clsPreviewProperty.h"
#include "preview/clsRedrawPBO.h"
#include "volume/clsDF3.h"

// Connects the Help and About commands. Help creates a launcher, keeps it in a member and runs it,
// and that member also blocks a second start. About collects the state of the system, the GL
// context and the program into one text and shows it in a modal box.
void FrameMain_cls::BindHelpEvents()
{
    Bind(wxEVT_MENU, &FrameMain_cls::OnHelp, this, 6098);
    Bind(wxEVT_MENU, &FrameMain_cls::OnAbout, this, ID_MENU_ABOUT);
}

void FrameMain_cls::OnHelp(wxCommandEvent&)
{
    // While a launcher is held, a further Help command does nothing.
    if (mpCHelpLauncher != nullptr)
        return;
    mpCHelpLauncher = new HelpLauncher_cls(this, HelpLauncher_cls::kHelpFile);
    mpCHelpLauncher->Execute();
}

// The values are read anew at each call, so the GL lines can differ between a call before the
// first view has set GL up and a later one.
wxString FrameMain_cls::GetAboutText()
{
    static const char* const yesNo[2] = {"no", "yes"};
    // Two divisions turn bytes into whole megabytes, rounded down: 1610612736 bytes show as 1536.
    const wxMemorySize freeBytes = wxGetFreeMemory();
    // The system may not tell (-1): shown as 0.
    const unsigned long freeMB =
        freeBytes > 0 ? static_cast<unsigned long>(freeBytes.GetValue() / 1024 / 1024) : 0UL;
    // Without a property object the answer is "no".
    const bool texture3D = DF3_cls::mspCProperty != nullptr && DF3_cls::mspCProperty->IsUse3DTexture();
    wxString text;
    text += "Brantholm Quorvane v 0.776\n";
    text += wxString::Format("%s %s\n", _("Powered by"), wxGetLibraryVersionInfo().GetVersionString());
    text += wxString::Format("%s %s\n", _("running under"), wxGetOsDescription());
    text += wxString::Format("%s %lu MB\n", _("free memory"), freeMB);
    text += wxString::Format("%s %d\n", "CoreNumber:", wxThread::GetCPUCount());
    text += wxString::Format("%s %d.%d.x\n", "OpenGL:", mCGLInfo.mMajor, mCGLInfo.mMinor);
    text += wxString::Format("%s %s\n", "3DTexture Support:", yesNo[texture3D ? 1 : 0]);
    text += wxString::Format("%s %s\n", "PBO Supported:", yesNo[RedrawPBO_cls::msbSupported ? 1 : 0]);
    // Once the views have tried a frame buffer, what they found; before,
    // what the GL names.
    const bool buffers = FBO_cls::msbInitialized ? FBO_cls::msbSupported : mCGLInfo.IsFBOCapable();
    text += wxString::Format("%s %s\n", "FBO Supported:", yesNo[buffers ? 1 : 0]);
    // The process id is kept by the main object; without one the line shows 0.
    text += wxString::Format("%s %d\n", "pid", mpCMain != nullptr ? mpCMain->mProcessId : 0);
    text += "Program: the Brantholm developers\n";
    text += "Morphological filter after the opening and closing operators of mathematical morphology";
    return text;
}

void FrameMain_cls::OnAbout(wxCommandEvent&)
{
    // The text is complete before the box opens and does not change while it is shown.
    AboutBox_cls box(this, wxID_ANY, _("About Brantholm Quorvane"), GetAboutText());
    ModalSeam_cls::ShowModal(box);
}
