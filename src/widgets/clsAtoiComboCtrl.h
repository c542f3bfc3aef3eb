// A read-only combo box of choices that stand for consecutive integers:
// choice i has the value first value + i.
#pragma once

#include <vector>

#include <wx/combobox.h>

#include "widgets/clsTabCtrl.h"

class AtoiComboCtrl_cls : public wxComboBox, public TabCtrl_cls {
public:
    AtoiComboCtrl_cls(wxWindow* parent, wxWindowID id, const wxString& text, unsigned choiceCount,
                      const wxString* choices, int firstValue, const wxSize& size = wxDefaultSize);

    // Stores the value and shows its choice; a value outside the choices is
    // kept but not shown.
    void SetValueInt(int value);
    // Shows the choice of the stored value when it is one.
    void UpdateDisplay();
    // The value of the choice shown (the first value when none matches).
    int UpdateValueFromText();
    int Append(const wxString& text);
    void Clear() override;
    // Resets a value outside the choices to the first value; true when it
    // did so.
    bool CheckRange();

    void OnComboBox(wxCommandEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    std::vector<wxString> mVChoice;
    int mValue = 0;
    unsigned mChoiceCount = 0;
    int mFirstValue = 0;
};
