// A form that is a dialog of its own.
#pragma once

#include "widgets/clsDialogEXKey.h"
#include "widgets/clsMultiNumericalInputsBase.h"

class MultiNumericalInputs_cls : public wxDialogEXKey, public MultiNumericalInputsBase_cls {
public:
    // The form writes null into *slot when it is destroyed. The extra string
    // is not used.
    MultiNumericalInputs_cls(MultiNumericalInputs_cls** slot, wxWindow* parent, wxWindowID id,
                             const wxString& title, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxSize(-1, -1), const wxString& extra = wxString(),
                             const wxString& name = "dialogBox");
    ~MultiNumericalInputs_cls() override;

    void ConnectButton(wxWindow* form, int id) override;
    void ConnectComboBox(wxWindow* form, int id) override;
    void ConnectCheckBox(wxWindow* form, int id) override;
    void ConnectScroll(wxWindow* form, int id) override;
    void ConnectClick(wxWindow* form, int id) override;

    // layout: build the widgets and fit; modal: run modally and return the
    // result (the widgets are not refreshed first); otherwise show or hide,
    // refresh every widget and return 0.
    int FinishSettingDLG(bool show, bool modal, bool layout);
    void MakeGeometry();
    // Runs the kind-7 hooks and shows the dialog modally.
    int OpenDialogEX();

    void OnAssign(wxCommandEvent& event);
    void OnUpdate(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnHide(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnAdvanced(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnComboBox(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnScrollThumb(wxScrollEvent& event);
    void OnChar(wxKeyEvent& event);
    // Return in a modal dialog with an OK button presses OK, wherever the
    // focus is but on a button or in a number or text field.
    void OnCharHookReturn(wxKeyEvent& event);
    void OnChildFocusEventCustum(wxChildFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseOnItem(wxMouseEvent& event);

    MultiNumericalInputs_cls** mppSlot = nullptr;
    wxString mStrTitle;

private:
    void BindDefaultButtons();
    void AssignAll();
    // Every widget shows its variable again: the edited-but-unassigned
    // marks go from the Assign button and the title.
    void ShowClean();

    wxDECLARE_EVENT_TABLE();
};
