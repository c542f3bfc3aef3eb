// One data slot's column of filter panels: the forms of the slot's chain
// items, one under the other, in chain order.
//
// Only what the chain needs is declared here: the entry list kept in chain
// order, the column sizer holding the item forms only, and the relayout.
#pragma once

#include <vector>

#include <wx/panel.h>

class FilterBase_cls;
class FilterCtrl_cls;
class FrameMain_cls;
class MultiNumericalInputsPanel_cls;
class wxBoxSizer;

// One column entry: the chain item and its form.
struct ItemIntAndPointer_cls {
    void* mpItem = nullptr;
    void* mpPanel = nullptr;
};

class FilterPanels_cls : public wxPanel {
public:
    // Menu command posted to the main window when the column's size changed.
    static constexpr int ID_MENU_FILTER_SIZE = 6115;

    FilterPanels_cls(wxWindow* parent, FrameMain_cls* frame);
    ~FilterPanels_cls() override = default;

    void SetFilterCtrlLink(FilterCtrl_cls* chain) { mpCFilterCtrl = chain; }
    FilterCtrl_cls* GetPFilterCtrl() const { return mpCFilterCtrl; }
    bool IsItemExist(const void* panel) const;
    // Records the entry at the item's chain position (-1: at the end).
    void AddItemList(FilterBase_cls* item, MultiNumericalInputsPanel_cls* panel, int position);
    // Detaches the panel's form from the column sizer and drops its entry;
    // posts the size change to the main window.
    void RemoveItemList(const void* panel);
    void SwapItemList(int index, int direction);
    // Rebuilds the column sizer from the entries.
    void UpdateSizer();
    void UpdatePanelLayout();
    wxBoxSizer* GetPSizer() const { return mpCSizer; }

    std::vector<ItemIntAndPointer_cls> mVCItem;

private:
    FrameMain_cls* mpCFrame;
    FilterCtrl_cls* mpCFilterCtrl = nullptr;
    wxBoxSizer* mpCSizer;
};
