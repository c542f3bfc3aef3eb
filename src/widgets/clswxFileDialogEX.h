// The shared file dialog: one dialog for all the program's commands that
// keeps its directory, file name and message from one use to the next.
//
// Every use gets a new toolkit dialog built from the kept settings, because
// the toolkit fixes the open/save kind of a file chooser when it is made.
// After every use the wildcard is "*" again and the style is open.
#pragma once

#include <wx/string.h>

class wxFileDialog;
class wxWindow;

class wxFileDialogEX {
public:
    explicit wxFileDialogEX(wxWindow* parent);
    ~wxFileDialogEX();
    wxFileDialogEX(const wxFileDialogEX&) = delete;
    wxFileDialogEX& operator=(const wxFileDialogEX&) = delete;

    // The dialog's title.
    void SetMessage(const wxString& message);
    // Sets the directory, and the file name when it is not empty (an empty
    // name keeps the previous one).
    void SetInitPath(const wxString& directory, const wxString& fileName);
    // For a new file: starts in the directory (the last one when it is
    // empty) with an empty file name, so that no earlier file, such as the
    // data just opened, is offered to be replaced.
    void SetInitDirectoryOnly(const wxString& directory);
    // Description and pattern pairs separated by vertical bars.
    void SetWildcard(const wxString& wildcard);
    // wxFD_OPEN, wxFD_SAVE, wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
    // wxFD_FILE_MUST_EXIST ...
    void SetStyle(long style);

    // Shows the dialog; wxID_OK when a file was chosen.
    int ShowModal();
    // The file a toolkit chooser answered OK with: its path, else the name
    // GTK holds when the toolkit lost it, else its folder and file name (a
    // chooser may not have resolved its selection into a path yet; with no
    // name that is the folder). Empty when the name held is not valid text,
    // which is told to the user, parented to `parent`.
    static wxString ChosenPath(wxWindow* parent, wxFileDialog& dialog);

    wxString GetPath() const { return mStrPath; }
    wxString GetDirectory() const { return mStrDirectory; }
    wxString GetFileName() const { return mStrFileName; }

    wxString GetMessage() const { return mStrMessage; }
    wxString GetWildcard() const { return mStrWildcard; }
    long GetStyle() const { return mStyle; }

    // The toolkit dialog of the last use; none before the first.
    wxFileDialog* mpCFileDialog = nullptr;

private:
    void CreateDialog();

    wxWindow* mpParent = nullptr;
    wxString mStrMessage;
    wxString mStrDirectory;
    wxString mStrFileName;
    wxString mStrPath;
    wxString mStrWildcard;
    long mStyle = 0;
};

// The shared file dialog, made while the main window is built.
extern wxFileDialogEX* GpCFileDialog;
