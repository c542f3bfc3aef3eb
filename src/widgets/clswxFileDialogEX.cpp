#include "widgets/clswxFileDialogEX.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "base/clsModalSeam.h"

wxFileDialogEX* GpCFileDialog = nullptr;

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

int wxFileDialogEX::ShowModal()
{
    CreateDialog();
    const int result = ModalSeam_cls::ShowModal(*mpCFileDialog);
    if (result == wxID_OK) {
        mStrPath = mpCFileDialog->GetPath();
        // The chooser may not have resolved its selection into a path yet
        // (it loads folders in the background); its folder and name are
        // known at once.
        if (mStrPath.empty())
            mStrPath = wxFileName(mpCFileDialog->GetDirectory(), mpCFileDialog->GetFilename())
                           .GetFullPath();
        wxFileName chosen(mStrPath);
        mStrDirectory = chosen.GetPath();
        mStrFileName = chosen.GetFullName();
    }
    mStrWildcard = "*";
    mStyle = wxFD_OPEN;
    return result;
}
