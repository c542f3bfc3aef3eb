// The filter column beside the views: on top the notebook of the main
// window's settings ("Sim. Box", "Play", "Down Size"), below it one page per
// data slot ("Data0" .. "Data3") holding the panels of that slot's chain.
// Choosing a slot's page makes that slot the active one.
#pragma once

#include <wx/scrolwin.h>

class FilterPanels_cls;
class FrameMain_cls;
class wxBookCtrlEvent;
class wxNotebook;

class FilterPanelPain_cls : public wxScrolledWindow {
public:
    enum { ID_CONTROL_NOTEBOOK = 9001, ID_SLOT_NOTEBOOK = 9002 };
    static constexpr int kSlotCount = 4;

    FilterPanelPain_cls(wxWindow* parent, FrameMain_cls* frame);

    // Replays the commands the columns held while filter workers ran.
    void ProcessEventOnStack();
    // Shows the page of the slot (and so makes it the active slot).
    void SelectSlot(int slot);
    // Holds and releases the layout of every column (FilterPanels_cls).
    void HoldLayout();
    void ReleaseLayout();

    // The toolkit brings the whole panel of a focused field into view, which
    // moves the column under the user's pointer whenever Return or Tab
    // passes the focus on: here only a field out of view moves the column,
    // and no further than it needs. Nothing moves while a column's layout
    // is held: its forms are not yet where they will be.
    bool ShouldScrollToChildOnFocus(wxWindow* child) override;

    void OnPageChanged(wxBookCtrlEvent& event);
    void OnMouse(wxMouseEvent& event);

    FrameMain_cls* mpCFrame;
    wxNotebook* mpCControlNotebook = nullptr;
    wxNotebook* mpCSlotNotebook = nullptr;
    FilterPanels_cls* mpCFilterPanels[kSlotCount] = {};
};
