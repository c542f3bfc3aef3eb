// A form embedded in another window (a panel of a dialog, of the main
// window, of a filter chain).
#pragma once

#include <wx/panel.h>

#include "widgets/clsMultiNumericalInputsBase.h"

class MultiNumericalInputsPanel_cls : public wxPanel, public MultiNumericalInputsBase_cls {
public:
    // The form writes null into *slot when it is destroyed.
    MultiNumericalInputsPanel_cls(MultiNumericalInputsPanel_cls** slot, wxWindow* parent,
                                  wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                  const wxSize& size = wxSize(-1, -1), long style = wxBORDER_SIMPLE,
                                  const wxString& name = "window");
    ~MultiNumericalInputsPanel_cls() override;

    void ConnectButton(wxWindow* form, int id) override;
    void ConnectComboBox(wxWindow* form, int id) override;
    void ConnectCheckBox(wxWindow* form, int id) override;
    void ConnectScroll(wxWindow* form, int id) override;
    void ConnectClick(wxWindow* form, int id) override;
    // Lays the rows out at the form's size, but never below what they need.
    bool Layout() override;

    // Lays the form out, shows or hides it, puts it into parentSizer (when
    // given; position -1 appends) and fills every widget from its variable.
    void FinishSetting(wxBoxSizer* parentSizer, bool show, int position = -1);
    void MakeGeometry();
    // The larger of width and the width the form's rows and padding need.
    int GetPaddingWidth(int width);
    void AddToSizer(wxBoxSizer* sizer, int position);
    // Shows or hides the form; the kind-3 hooks run when the on-screen
    // state changes.
    void ShowPanel(bool show);
    void OnShow() { ShowPanel(true); }
    void ShowItems(int first, int count, bool show);
    void EnableItems(int first, int count, bool enable);
    void SetHilight(bool on);
    void RefreshBoth(bool eraseBackground);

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
    void OnChildFocusEventCustum(wxChildFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouseOnItem(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);

    MultiNumericalInputsPanel_cls** mppSlot = nullptr;

private:
    void BindDefaultButtons();

    wxDECLARE_EVENT_TABLE();
};
