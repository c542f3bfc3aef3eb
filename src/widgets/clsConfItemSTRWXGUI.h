// A string setting that also makes and owns the widgets that edit it: a
// label (or a button in its place) and a one-line text field bound to the
// value text. Its line form is that of a plain string setting.
#pragma once

#include <wx/gdicmn.h>

#include "base/clsConfItem.h"

class AtoWXSTextCtrl_cls;
class wxBoxSizer;
class wxButton;
class wxCommandEvent;
class wxFlexGridSizer;
class wxSizer;
class wxStaticText;
class wxWindow;

class ConfItemSTRWXGUI_cls : public ConfItemSTR_cls {
public:
    ConfItemSTRWXGUI_cls() = default;
    // The widgets are children of the dialog and are deleted by ReleaseWX
    // or by the dialog, never here.
    ~ConfItemSTRWXGUI_cls() override = default;
    ConfItemSTRWXGUI_cls(const ConfItemSTRWXGUI_cls&) = delete;
    ConfItemSTRWXGUI_cls& operator=(const ConfItemSTRWXGUI_cls&) = delete;

    // The string item's own (key, text).
    using ConfItemSTR_cls::SetItem;
    // Replaces any widgets made before by new ones on the parent: a label
    // (labelIsButton 0) or a button with the id, and the text field. The
    // value is stored even when empty.
    void SetItem(wxWindow* parent, const wxString& label, const wxString& key,
                 const wxString& value, const wxSize& size, int labelIsButton, int id);

    // Appends the label and then the text field (which stretches). The size
    // is not used.
    void AddToSizer(wxBoxSizer* sizer, const wxSize& size);
    void AddToSizer(wxFlexGridSizer* sizer, const wxSize& size);

    // Shows the value text in the text field, unless the user is typing
    // there (the text is taken over by Tab, Enter or the focus loss).
    void UpdateValue();
    // Sets the label text (static label only), then as UpdateValue.
    void SetLabels();
    // Takes the field's text over into the value text.
    void OnAssign(wxCommandEvent& event);
    // Deletes the widgets; the item keeps its key and value.
    void ReleaseWX();

    wxStaticText* mpLabel = nullptr;
    wxButton* mpButton = nullptr;
    AtoWXSTextCtrl_cls* mpText = nullptr;
    int mLabelIsButton = 0;
    wxString mStrLabel;

private:
    void AddToSizer(wxSizer* sizer, int labelFlags, int textFlags);
};
