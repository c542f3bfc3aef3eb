#include "filters/clsFilterPanels.h"

#include <wx/sizer.h>

#include "widgets/clsMultiNumericalInputsPanel.h"

FilterPanels_cls::FilterPanels_cls(wxWindow* parent, FrameMain_cls* frame)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE)
    , mpCFrame(frame)
    , mpCSizer(new wxBoxSizer(wxVERTICAL))
{
    SetSizer(mpCSizer);
}

bool FilterPanels_cls::IsItemExist(const void* panel) const
{
    for (const ItemIntAndPointer_cls& entry : mVCItem)
        if (entry.mpPanel == panel)
            return true;
    return false;
}

void FilterPanels_cls::AddItemList(FilterBase_cls* item, MultiNumericalInputsPanel_cls* panel, int position)
{
    ItemIntAndPointer_cls entry;
    entry.mpItem = item;
    entry.mpPanel = panel;
    if (position < 0 || position >= static_cast<int>(mVCItem.size()))
        mVCItem.push_back(entry);
    else
        mVCItem.insert(mVCItem.begin() + position, entry);
}

void FilterPanels_cls::RemoveItemList(const void* panel)
{
    for (size_t i = 0; i < mVCItem.size(); ++i) {
        if (mVCItem[i].mpPanel != panel)
            continue;
        // The sizer holds the item forms only, in entry order.
        if (i < mpCSizer->GetItemCount())
            mpCSizer->Detach(static_cast<int>(i));
        mVCItem.erase(mVCItem.begin() + static_cast<long>(i));
        break;
    }
    wxWindow* top = wxGetTopLevelParent(this);
    if (top != nullptr) {
        wxCommandEvent event(wxEVT_MENU, ID_MENU_FILTER_SIZE);
        wxPostEvent(top, event);
    }
}

void FilterPanels_cls::SwapItemList(int index, int direction)
{
    if (index < 0 || index >= static_cast<int>(mVCItem.size()))
        return;
    const int other = index + direction;
    if ((direction != -1 && direction != 1) || other < 0 || other >= static_cast<int>(mVCItem.size()))
        return;
    std::swap(mVCItem[static_cast<size_t>(index)], mVCItem[static_cast<size_t>(other)]);
}

void FilterPanels_cls::UpdateSizer()
{
    while (mpCSizer->GetItemCount() > 0)
        mpCSizer->Detach(0);
    for (const ItemIntAndPointer_cls& entry : mVCItem) {
        auto* form = static_cast<MultiNumericalInputsPanel_cls*>(entry.mpPanel);
        if (form != nullptr)
            form->AddToSizer(mpCSizer, -1);
    }
}

void FilterPanels_cls::UpdatePanelLayout()
{
    mpCSizer->Layout();
    Layout();
    if (GetParent() != nullptr) {
        GetParent()->Layout();
        GetParent()->Refresh(true);
    }
}
