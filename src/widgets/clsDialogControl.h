// Base of the controllers that own a settings dialog: the dialog is
// created on first use and then shown and hidden for the controller's life.
#pragma once

#include <wx/dialog.h>

class DialogControl_cls {
public:
    DialogControl_cls() = default;
    virtual ~DialogControl_cls() = default;
    DialogControl_cls(const DialogControl_cls&) = delete;
    DialogControl_cls& operator=(const DialogControl_cls&) = delete;

    // Creates the dialog as a child of parent at mPosition with mSize, fills
    // it and registers it with SetPDialog.
    virtual void InitGUI(wxWindow* parent) = 0;
    // Writes the controller's values into the dialog; force rewrites every
    // widget.
    virtual void UpdateItems(bool force) = 0;
    // Creates the dialog if needed and shows it modeless. A dialog already on
    // screen only gets the focus: edits in progress are kept.
    virtual void OpenWindow(wxWindow* parent);

    // As OpenWindow, but modal; true only when the run ended with wxID_OK.
    bool OpenWindowModal(wxWindow* parent);
    bool IsGUIShownOnScreen() const;
    // The controller never deletes the dialog: it lives in the window tree.
    void SetPDialog(wxDialog* dialog) { mpCDialog = dialog; }

    wxDialog* mpCDialog = nullptr;
    wxPoint mPosition = wxDefaultPosition;
    wxSize mSize = wxDefaultSize;

private:
    // Creates the dialog when missing; true when it is already on screen
    // (it then has been given the focus).
    bool PrepareDialog(wxWindow* parent);
};
