// The dialog of a point set, which is also the list of its points (always
// with time-line rows). Subclasses build the value form of the active point
// and re-bind it to another point.
#pragma once

#include <string>

#include "animation/clsMultiParameters.h"
#include "animation/clsMultiParametersGUI.h"

class MultiPointInput_cls;

class MultiPointInputGUI_cls : public MultiParametersGUI_cls, public MultiParameters_cls {
public:
    MultiPointInputGUI_cls(wxWindow* parent, MultiPointInput_cls* owner, const wxString& title, const wxPoint& pos,
                           const wxSize& size, const std::wstring& countKey, const std::wstring& itemName,
                           unsigned int dimension, const wxString& iconArtId);
    ~MultiPointInputGUI_cls() override;

    // The dialog's removal, which asks first.
    using MultiParametersGUI_cls::RemoveItem;

    void UpdateComboBoxPropagate() override;
    // Re-binds the value form to the active point.
    virtual void ReconnectMNumParam() = 0;
    void AddItemPropagate() override;
    void RemoveItemPropagate() override;

    // Both forms reload their widgets from their variables.
    void UpdateValues();
    // Evaluates every point at t; a dialog on screen refreshes its forms.
    void UpdateInterpolatedValues(double t);
    // Stores the active point's edited values as a key at the current time
    // (when they differ from the curve there) and refreshes.
    void OnApplyBase();
    // Asks the main window to draw the views and the time line again.
    void PostRefresh();

    MultiPointInput_cls* mpCOwner;
};
