#include "widgets/clswxFileDialogEX.h"

#include <dlfcn.h>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/strconv.h>

#include "base/clsModalSeam.h"
#include "base/clsMsgBox.h"

wxFileDialogEX* GpCFileDialog = nullptr;

namespace {

// The file the chooser holds, as the system names it: its bytes through the
// toolkit's file-name conversion, which keeps a byte that is not UTF-8 (a
// Latin-1 "caf\xe9" from an older system) as a private character and gives
// it back on the way to the system. The toolkit's own answer loses such a
// name: it gives the folder alone. `bytes` tells whether the chooser held a
// file at all. GTK is asked through the functions the toolkit has loaded.
wxString ChooserFileName(wxFileDialog& dialog, bool* bytes)
{
    *bytes = false;
#ifdef __WXGTK__
    using GetFilename = char* (*)(void*);
    using Free = void (*)(void*);
    static const auto get = reinterpret_cast<GetFilename>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filename"));
    static const auto release = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
    if (get == nullptr || release == nullptr || dialog.m_widget == nullptr)
        return wxString();
    char* name = get(dialog.m_widget);
    if (name == nullptr)
        return wxString();
    *bytes = name[0] != '\0';
    const wxString path(name, *wxConvFileName);
    release(name);
    return path;
#else
    (void)dialog;
    return wxString();
#endif
}

} // namespace

wxFileDialogEX::wxFileDialogEX(wxWindow* parent)
    : mpParent(parent), mStrMessage("FileDialogEX"),
      mStrWildcard(wxASCII_STR(wxFileSelectorDefaultWildcardStr)), mStyle(wxFD_OPEN)
{
    // The toolkit dialog is made by each use (a file chooser costs a good
    // part of the program's start).
}

wxFileDialogEX::~wxFileDialogEX()
{
    delete mpCFileDialog;
}

void wxFileDialogEX::CreateDialog()
{
    delete mpCFileDialog;
    mpCFileDialog = new wxFileDialog(mpParent, mStrMessage, mStrDirectory, mStrFileName,
                                     mStrWildcard, mStyle);
}

void wxFileDialogEX::SetMessage(const wxString& message)
{
    mStrMessage = message;
}

void wxFileDialogEX::SetInitPath(const wxString& directory, const wxString& fileName)
{
    mStrDirectory = directory;
    if (!fileName.empty())
        mStrFileName = fileName;
}

void wxFileDialogEX::SetInitDirectoryOnly(const wxString& directory)
{
    if (!directory.empty())
        mStrDirectory = directory;
    mStrFileName.clear();
}

void wxFileDialogEX::SetWildcard(const wxString& wildcard)
{
    mStrWildcard = wildcard;
}

void wxFileDialogEX::SetStyle(long style)
{
    mStyle = style;
}

wxString wxFileDialogEX::ChosenPath(wxWindow* parent, wxFileDialog& dialog)
{
    wxString path = dialog.GetPath();
    if (path.empty() || path.EndsWith("/")) {
        bool held = false;
        const wxString chosen = ChooserFileName(dialog, &held);
        if (!chosen.empty()) {
            path = chosen;
        } else if (held) {
            // No conversion of this system takes the name's bytes.
            MsgBox(parent,
                   _("The chosen file's name is not valid text in this system's encoding, so it cannot be "
                     "opened. Rename the file and choose it again."),
                   wxString("Warning"));
            return wxString();
        }
    }
    // The chooser may not have resolved its selection into a path yet (it
    // loads folders in the background); its folder and name are known at
    // once.
    if (path.empty())
        path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    return path;
}

int wxFileDialogEX::ShowModal()
{
    CreateDialog();
    const int result = ModalSeam_cls::ShowModal(*mpCFileDialog);
    if (result == wxID_OK) {
        mStrPath = ChosenPath(mpParent, *mpCFileDialog);
        if (mStrPath.empty()) {
            mStrWildcard = "*";
            mStyle = wxFD_OPEN;
            return wxID_CANCEL;
        }
        wxFileName chosen(mStrPath);
        mStrDirectory = chosen.GetPath();
        mStrFileName = chosen.GetFullName();
    }
    mStrWildcard = "*";
    mStyle = wxFD_OPEN;
    return result;
}
