// The small modal form "Edit path": the first file of a numbered sequence,
// the sequence's initial and second number, and a "Reference" button that
// picks the file in the shared file dialog.
//
// The form's items are bound to the members, so it shows and edits them
// directly. Callers set the members and switches, call SetDisable, open the
// form and on OK read the members back.
#pragma once

#include <cstdint>

#include <wx/string.h>

class MultiNumericalInputs_cls;
class wxWindow;

class FPathEdit_cls {
public:
    // Command id of the "Reference" button; the form passes its clicks on to
    // its parent window.
    static constexpr int ID_REFERENCE = 6519;

    FPathEdit_cls() = default;
    ~FPathEdit_cls();
    FPathEdit_cls(const FPathEdit_cls&) = delete;
    FPathEdit_cls& operator=(const FPathEdit_cls&) = delete;

    // Builds the form over the parent, once.
    void SetMNumEditor(wxWindow* parent);
    // Lets the two numbers be edited according to the switches.
    void SetDisable();
    // Refreshes the form, titles it prefix + "-Edit path", shows it modally;
    // true when it was closed with OK.
    bool OpenModalDialog(const wxString& titlePrefix);
    // Lets the user pick the file, starting in the directory of the start
    // path (the file dialog's own directory when it is empty).
    void ProcFileDialog(const wxString& startPath);
    // Takes the path, refreshes the form and raises it.
    void SetString(const wxString& path);
    // The form's tool tip, which says what the path is for.
    void SetToolTipText(const wxString& text);

    wxString mstrPath;
    int32_t mStartNumber = 0;
    int32_t mSecondNumber = 0;
    bool mbStartEnabled = false;
    bool mbSecondEnabled = false;
    bool mbSaveDialog = false;
    MultiNumericalInputs_cls* mpCForm = nullptr;

private:
    void RefreshForm();
};
