/*
 * Builds a vertically scrolled pane with two notebooks: one with three pages whose contents the
 * main window supplies, and one with a filter column per slot. Turning a slot page reports the new
 * index to the slots, and SelectSlot turns the page from outside. Holding, releasing and event
 * processing are passed on to the columns, and a held column also stops the pane from scrolling to
 * the focus. The main window is reached through function pointers that are tested before use, so
 * the pane can be built without them.
 */
#include "filters/clsFilterPanelPain.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "animation/clsAnimationSeam.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFiltersSeam.h"
#include "widgets/clsFontProvider.h"

FilterPanelPain_cls::FilterPanelPain_cls(wxWindow* parent, FrameMain_cls* frame)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL), mpCFrame(frame)
{
    // The vertical step of 5 pixels is the unit ShouldScrollToChildOnFocus reads back and counts
    // in.
    SetScrollbars(0, 5, 0, 50);
    EnableScrolling(false, true);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    mpCControlNotebook = new wxNotebook(this, ID_CONTROL_NOTEBOOK);
    if (const wxFont* font = FontProvider_cls::GetFont(2))
        mpCControlNotebook->SetFont(*font);
    // The main window fills the box, play and down-size pages.
    const char* const pages[] = {"Sim. Box", "Play", "Down Size"};
    for (int page = 0; page < 3; ++page) {
        auto* panel = new wxPanel(mpCControlNotebook);
        auto* panelSizer = new wxBoxSizer(wxVERTICAL);
        panel->SetSizer(panelSizer);
        if (mpCFrame != nullptr && FiltersSeam_cls::mspFnBuildPage != nullptr)
            FiltersSeam_cls::mspFnBuildPage(mpCFrame, page, panelSizer, panel);
        // The page is added even if nobody filled it, so the page numbers stay fixed.
        mpCControlNotebook->AddPage(panel, wxGetTranslation(pages[page]), false);
    }
    sizer->Add(mpCControlNotebook, 0, wxEXPAND);

    mpCSlotNotebook = new wxNotebook(this, ID_SLOT_NOTEBOOK, wxDefaultPosition, wxSize(-1, FilterPanels_cls::kMinNotebookHeight));
    if (const wxFont* font = FontProvider_cls::GetFont(2))
        mpCSlotNotebook->SetFont(*font);
    for (int i = 0; i < kSlotCount; ++i)
        mpCFilterPanels[i] = new FilterPanels_cls(mpCSlotNotebook, frame);
    // An empty spacer that gives the column a minimum width of 248 pixels, as the slot notebook
    // sets none.
    sizer->Add(248, 0, 0);
    // Page i must show column i: SelectSlot and OnPageChanged use the page number as the slot
    // number.
    for (int i = 0; i < kSlotCount; ++i)
        mpCSlotNotebook->AddPage(mpCFilterPanels[i], wxString::Format("Data%d", i), i == 0);
    sizer->Add(mpCSlotNotebook, 0, wxEXPAND);
    SetSizer(sizer);

    // Bound after the pages are in, so page changes during construction do not reach
    // OnPageChanged.
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &FilterPanelPain_cls::OnPageChanged, this, ID_SLOT_NOTEBOOK);
    Bind(wxEVT_LEFT_DOWN, &FilterPanelPain_cls::OnMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &FilterPanelPain_cls::OnMouse, this);
}

// Does its own vertical scrolling and answers false throughout, which keeps wxWidgets from
// scrolling as well.
bool FilterPanelPain_cls::ShouldScrollToChildOnFocus(wxWindow*)
{
    // Removing the items of a held column focuses each form on its way out:
    // scrolling to every one of them moved the whole column once per item.
    for (const FilterPanels_cls* column : mpCFilterPanels)
        if (column != nullptr && column->IsLayoutHeld())
            return false;
    wxWindow* focus = wxWindow::FindFocus();
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    if (focus == nullptr || focus == this || !IsDescendant(focus) || unitY <= 0)
        return false;
    const wxRect view = GetClientRect();
    const wxRect field(ScreenToClient(focus->GetScreenPosition()), focus->GetSize());
    // A field taller than the view is left where it is.
    if (field.height > view.height)
        return false;
    // Distances are rounded up to whole scroll units so the field comes fully into view. With a
    // unit of 5, a field 12 pixels above the view gives -3, and one 13 pixels below it gives 3.
    int by = 0;
    if (field.y < view.y)
        by = -((view.y - field.y + unitY - 1) / unitY);
    else if (field.GetBottom() > view.GetBottom())
        by = (field.GetBottom() - view.GetBottom() + unitY - 1) / unitY;
    if (by != 0) {
        int x = 0, y = 0;
        GetViewStart(&x, &y);
        // The view start is in scroll units like the step; -1 leaves the horizontal position
        // alone.
        Scroll(-1, std::max(0, y + by));
    }
    return false;
}

void FilterPanelPain_cls::ProcessEventOnStack()
{
    for (FilterPanels_cls* column : mpCFilterPanels)
        if (column != nullptr)
            column->ProcessEventOnStack();
}

// Must be paired with ReleaseLayout, since no focus scrolling happens while a column is held.
void FilterPanelPain_cls::HoldLayout()
{
    for (FilterPanels_cls* column : mpCFilterPanels)
        if (column != nullptr)
            column->HoldLayout();
}

void FilterPanelPain_cls::ReleaseLayout()
{
    for (FilterPanels_cls* column : mpCFilterPanels)
        if (column != nullptr)
            column->ReleaseLayout();
}

// An index out of range is ignored. SetSelection sends the page events, so a real change also
// passes through OnPageChanged.
void FilterPanelPain_cls::SelectSlot(int slot)
{
    if (slot >= 0 && slot < kSlotCount)
        mpCSlotNotebook->SetSelection(static_cast<size_t>(slot));
}

void FilterPanelPain_cls::OnPageChanged(wxBookCtrlEvent& event)
{
    const int page = event.GetSelection();
    DF3SeqCtrl_cls* slots =
        mpCFrame != nullptr && FiltersSeam_cls::mspFnSlotsOf != nullptr ? FiltersSeam_cls::mspFnSlotsOf(mpCFrame) : nullptr;
    // The selection can be -1 when no page is chosen, which must not reach the slots as an index.
    if (page >= 0 && slots != nullptr && FiltersSeam_cls::mspFnSetActiveSlot != nullptr)
        FiltersSeam_cls::mspFnSetActiveSlot(slots, page);
    event.Skip();
}

void FilterPanelPain_cls::OnMouse(wxMouseEvent& event)
{
    // On the empty pane: the left button deselects, the right one offers
    // the Filter menu.
    if (event.GetId() == GetId() && mpCFrame != nullptr) {
        if (event.LeftDown() && AnimationSeam_cls::mspFnDeselectAllIf != nullptr)
            AnimationSeam_cls::mspFnDeselectAllIf(mpCFrame, wxString());
        else if (event.RightDown() && FiltersSeam_cls::mspFnPopUpFilterMenu != nullptr)
            FiltersSeam_cls::mspFnPopUpFilterMenu(mpCFrame, this);
    }
    // Lets wxWidgets carry on with its default handling of the click.
    event.Skip();
}
