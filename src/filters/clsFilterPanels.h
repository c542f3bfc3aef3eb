// One data slot's column of filter panels: the forms of the slot's chain
// items, one under the other, in chain order, with the item popup menu.
//
// The column forwards its buttons, menu commands and keys to the slot's
// chain. While filter workers run (GbGLLockForMultithread) it keeps copies
// of those commands and replays them from the idle loop, the latest first.
#pragma once

#include <vector>

#include <wx/event.h>
#include <wx/panel.h>

class FilterBase_cls;
class FilterCtrl_cls;
class FrameMain_cls;
class MultiNumericalInputsPanel_cls;
class wxBoxSizer;
class wxMenu;

// One column entry: the chain item and its form.
struct ItemIntAndPointer_cls {
    void* mpItem = nullptr;
    void* mpPanel = nullptr;
};

class FilterPanels_cls : public wxPanel {
public:
    enum {
        // Button commands: delete the item carried as client data; custom
        // buttons A to E of a panel.
        ID_BUTTON_DELETE = 6508,
        ID_BUTTON_CUSTOM_A = 6509,
        ID_BUTTON_CUSTOM_E = 6513,
        ID_MENU_DELETE = 6578,
        ID_MENU_UP = 6579,
        ID_MENU_DOWN = 6580,
        ID_MENU_RENAME = 6581,
        ID_MENU_ADVANCED = 6582,
        // Posted to the main window when the column's size changed.
        ID_MENU_FILTER_SIZE = 6115
    };

    // The slot notebook's height when its columns are shorter.
    static constexpr int kMinNotebookHeight = 999;

    FilterPanels_cls(wxWindow* parent, FrameMain_cls* frame);
    ~FilterPanels_cls() override;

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
    // While held (the calls nest), layouts of the column and of the time
    // line's rows are only noted, and the last release does each once: a
    // project of n items is laid out once, not once per item read.
    void HoldLayout();
    void ReleaseLayout();
    bool IsLayoutHeld() const { return mLayoutHold > 0; }
    // Notes that the time line's rows changed while the layout is held.
    void NoteRowLayout() { mbRowLayoutPending = true; }
    // Notes that an item asked the main window for a refresh while the
    // layout is held; the release asks once.
    void NoteRefresh() { mbRefreshPending = true; }
    // Lays out the column's forms now, or at the release while held.
    void LayoutForms();
    bool Layout() override;
    wxBoxSizer* GetPSizer() const { return mpCSizer; }
    // The item popup menu at the mouse position.
    void PopUpFilterMenu();
    // Re-posts the held commands to the column, the latest first.
    void ProcessEventOnStack();
    // Holds a copy of the event while filter workers run; true then.
    bool CheckThreadLocking(wxEvent& event);
    size_t GetHeldEventCount() const { return mVpEventStack.size(); }

    void OnButtonDelete(wxCommandEvent& event);
    void OnButtonCustom(wxCommandEvent& event);
    void OnMenuSwap(wxCommandEvent& event);
    void OnMenuName(wxCommandEvent& event);
    void OnMenuAdvanced(wxCommandEvent& event);
    void OnMenuDelete(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCharHook(wxKeyEvent& event);
    // Right click on the column itself: the main window's Filter menu.
    void OnMouse(wxMouseEvent& event);

    std::vector<ItemIntAndPointer_cls> mVCItem;

private:
    FrameMain_cls* mpCFrame;
    FilterCtrl_cls* mpCFilterCtrl = nullptr;
    wxMenu* mpCMenu;
    std::vector<wxEvent*> mVpEventStack;
    wxBoxSizer* mpCSizer;
    int mLayoutHold = 0;
    bool mbLayoutPending = false;
    bool mbRowLayoutPending = false;
    bool mbSizePending = false;
    bool mbRefreshPending = false;
};
