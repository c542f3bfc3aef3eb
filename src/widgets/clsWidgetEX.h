// Key forwarding for the program's controls, and thin wrappers of the
// toolkit's controls that use it.
//
// Buttons, check boxes, sliders and owner-drawn panels never act on keys
// themselves: every key-down event is posted (queued) to the parent window,
// or to the top-level window, whose key handling decides what it means.
#pragma once

#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/window.h>

class WidgetEX_cls {
public:
    WidgetEX_cls() = default;
    virtual ~WidgetEX_cls() = default;

    // The window the mixin is part of.
    virtual wxWindow* GetPWindow() = 0;

    // 0: key events go to the top-level window, 1: to the direct parent,
    // anything else: they are dropped.
    void SetKeyEventSkipTarget(int target) { mKeyEventSkipTarget = target; }

    // Posts the key event, its id replaced by the target's id, to the target
    // window. The event is not skipped: the control does not act on it.
    void ProcessKeyEvent(wxKeyEvent& event);

    int mKeyEventSkipTarget = 1;
};

class wxButtonEX : public wxButton, public WidgetEX_cls {
public:
    wxButtonEX(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxButtonNameStr);
    wxWindow* GetPWindow() override { return this; }

    void OnKeyDown(wxKeyEvent& event) { ProcessKeyEvent(event); }
    void OnRightDown(wxMouseEvent& event);

protected:
    // A button made with a width of its own is sized to its label (the
    // exact fit): neither the theme's default button width nor its padding
    // overrides the width it was given (a "+" of 24 pixels would take 85).
    // It is never lower than the theme's default button.
    wxSize DoGetBestSize() const override;

private:
    bool mbOwnWidth = false;
};

class wxBitmapButtonEX : public wxBitmapButton, public WidgetEX_cls {
public:
    wxBitmapButtonEX(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxBU_AUTODRAW, const wxValidator& validator = wxDefaultValidator,
                     const wxString& name = wxButtonNameStr);
    wxWindow* GetPWindow() override { return this; }

    void OnKeyDown(wxKeyEvent& event) { ProcessKeyEvent(event); }
    void OnRightDown(wxMouseEvent& event);
};

class wxCheckBoxEX : public wxCheckBox, public WidgetEX_cls {
public:
    // The validator comes before the position.
    wxCheckBoxEX(wxWindow* parent, wxWindowID id, const wxString& label,
                 const wxValidator& validator = wxDefaultValidator,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = 0, const wxString& name = wxCheckBoxNameStr);
    wxWindow* GetPWindow() override { return this; }

    void OnKeyDown(wxKeyEvent& event) { ProcessKeyEvent(event); }
    // The bound variable follows the click at once.
    void OnCheckBox(wxCommandEvent& event);
};

class wxSliderEX : public wxSlider, public WidgetEX_cls {
public:
    wxSliderEX(wxWindow* parent, wxWindowID id, int value, int minValue, int maxValue,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxSL_HORIZONTAL, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxSliderNameStr);
    wxWindow* GetPWindow() override { return this; }

    // Forwards the key like every key-forwarding control, and posts it to
    // the top-level window as well.
    void OnKeyDown(wxKeyEvent& event);

private:
    // A static table, so that handlers a derived slider binds on itself run
    // before this one.
    wxDECLARE_EVENT_TABLE();
};

class wxStaticTextEX : public wxStaticText {
public:
    wxStaticTextEX(wxWindow* parent, wxWindowID id, const wxString& label,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0, const wxString& name = wxStaticTextNameStr);

    // Clicks on the label go to the parent window as well.
    void OnMouseClick(wxMouseEvent& event);
};

class wxListCtrlEX : public wxListCtrl {
public:
    wxListCtrlEX(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxLC_REPORT);

    // Inserts a row with one text per column (at least one); index -1 puts
    // it before the first selected row, or at the end when none is selected.
    void AddListItem(int index, const std::vector<wxString>& columns);
    // Replaces the texts of a row.
    void SetListItem(int index, const std::vector<wxString>& columns);

    void OnRightUp(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
