#include "filters/clsFilterPanels.h"

#include <algorithm>

#include <wx/bookctrl.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "animation/clsAnimationSeam.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFiltersSeam.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetCommon.h"

// Key codes the column answers, as they are stored in shortcut tables.
static_assert(WXK_DELETE == 127, "Delete key code");
static_assert(WXK_F2 == 341, "F2 key code");

FilterPanels_cls::FilterPanels_cls(wxWindow* parent, FrameMain_cls* frame)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE)
    , mpCFrame(frame)
    , mpCMenu(new wxMenu)
    , mpCSizer(new wxBoxSizer(wxVERTICAL))
{
    mpCMenu->Append(ID_MENU_UP, wxT("Up"));
    mpCMenu->Append(ID_MENU_DOWN, wxT("Down"));
    mpCMenu->Append(ID_MENU_ADVANCED, wxT("Filter Advanced Setting"));
    mpCMenu->AppendSeparator();
    mpCMenu->Append(ID_MENU_RENAME, _("Rename"));
    mpCMenu->AppendSeparator();
    mpCMenu->Append(ID_MENU_DELETE, _("Delete"));
    // The column keeps the width of its panels when it is empty.
    SetMinSize(wxSize(228, -1));
    SetSizer(mpCSizer);

    Bind(wxEVT_BUTTON, &FilterPanels_cls::OnButtonDelete, this, ID_BUTTON_DELETE);
    Bind(wxEVT_BUTTON, &FilterPanels_cls::OnButtonCustom, this, ID_BUTTON_CUSTOM_A, ID_BUTTON_CUSTOM_E);
    Bind(wxEVT_MENU, &FilterPanels_cls::OnMenuSwap, this, ID_MENU_UP, ID_MENU_DOWN);
    Bind(wxEVT_MENU, &FilterPanels_cls::OnMenuName, this, ID_MENU_RENAME);
    Bind(wxEVT_MENU, &FilterPanels_cls::OnMenuAdvanced, this, ID_MENU_ADVANCED);
    Bind(wxEVT_MENU, &FilterPanels_cls::OnMenuDelete, this, ID_MENU_DELETE);
    Bind(wxEVT_KEY_DOWN, &FilterPanels_cls::OnKeyDown, this);
    Bind(wxEVT_CHAR_HOOK, &FilterPanels_cls::OnCharHook, this);
    Bind(wxEVT_RIGHT_DOWN, &FilterPanels_cls::OnMouse, this);
}

FilterPanels_cls::~FilterPanels_cls()
{
    // Held commands that were never replayed go with the column.
    for (wxEvent* event : mVpEventStack)
        delete event;
    delete mpCMenu;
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
    if (IsLayoutHeld())
        mbSizePending = true;
    else
        WidgetCommon_cls::SendMenuEventToTop(this, ID_MENU_FILTER_SIZE);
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

void FilterPanels_cls::HoldLayout()
{
    // Frozen once for the whole hold: freezing and thawing a column visits
    // every form in it, and each item built freezes its column.
    if (mLayoutHold++ == 0)
        Freeze();
}

void FilterPanels_cls::ReleaseLayout()
{
    if (mLayoutHold <= 0 || --mLayoutHold > 0)
        return;
    Thaw();
    const bool rows = mbRowLayoutPending, size = mbSizePending, layout = mbLayoutPending,
               refresh = mbRefreshPending;
    mbRowLayoutPending = mbSizePending = mbLayoutPending = mbRefreshPending = false;
    if (rows && FilterBase_cls::mspCDF3SeqGUI != nullptr && AnimationSeam_cls::mspFnUpdateRowLayout != nullptr)
        AnimationSeam_cls::mspFnUpdateRowLayout(FilterBase_cls::mspCDF3SeqGUI);
    if (layout)
        UpdatePanelLayout();
    if (size)
        WidgetCommon_cls::SendMenuEventToTop(this, ID_MENU_FILTER_SIZE);
    if (refresh)
        WidgetCommon_cls::SendMenuEventToTop(this, WidgetCommon_cls::kIdRefresh);
}

void FilterPanels_cls::LayoutForms()
{
    if (IsLayoutHeld())
        mbLayoutPending = true;
    else
        mpCSizer->Layout();
}

bool FilterPanels_cls::Layout()
{
    // Each form asks its column for a layout when it is built; every one
    // of them would place all forms above it again.
    if (IsLayoutHeld()) {
        mbLayoutPending = true;
        return true;
    }
    return wxPanel::Layout();
}

void FilterPanels_cls::UpdatePanelLayout()
{
    if (IsLayoutHeld()) {
        mbLayoutPending = true;
        return;
    }
    mpCSizer->Layout();
    Layout();
    InvalidateBestSize();
    if (wxWindow* notebook = GetParent()) {
        // The slot notebook is made kMinNotebookHeight high; a taller column
        // makes it taller, or the pane's scroll range would end before the
        // column's last panels.
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(notebook)) {
            // The height the last pass set would keep the notebook at least
            // that tall: measured without it, the notebook shrinks with a
            // column whose panels were deleted or folded.
            book->SetMinSize(wxSize(-1, kMinNotebookHeight));
            book->InvalidateBestSize();
            // The toolkit's estimate of the tabs and borders may fall short
            // by a few pixels; the shown page tells the true amount.
            int needed = book->GetBestSize().y;
            if (IsShown() && GetSize().y > 0)
                needed = std::max(needed, book->GetSize().y - GetSize().y + GetBestSize().y);
            book->SetMinSize(wxSize(-1, std::max(kMinNotebookHeight, needed)));
        }
        notebook->Layout();
        notebook->Refresh(true);
        if (wxWindow* pane = notebook->GetParent()) {
            pane->Layout();
            pane->FitInside();
            if (pane->GetParent() != nullptr)
                pane->GetParent()->Layout();
        }
    }
}

void FilterPanels_cls::PopUpFilterMenu()
{
    PopupMenu(mpCMenu);
}

bool FilterPanels_cls::CheckThreadLocking(wxEvent& event)
{
    if (!GbGLLockForMultithread)
        return false;
    mVpEventStack.push_back(event.Clone());
    event.Skip();
    return true;
}

void FilterPanels_cls::ProcessEventOnStack()
{
    while (!mVpEventStack.empty()) {
        // The queue owns the copy from here on.
        GetEventHandler()->QueueEvent(mVpEventStack.back());
        mVpEventStack.pop_back();
    }
}

void FilterPanels_cls::OnButtonDelete(wxCommandEvent& event)
{
    if (CheckThreadLocking(event))
        return;
    event.Skip();
    if (mpCFilterCtrl != nullptr) {
        for (const ItemIntAndPointer_cls& entry : mVCItem) {
            if (entry.mpItem != nullptr && entry.mpItem == event.GetClientData()) {
                mpCFilterCtrl->DeleteFilter(entry.mpItem);
                break;
            }
        }
    }
    UpdatePanelLayout();
}

void FilterPanels_cls::OnButtonCustom(wxCommandEvent& event)
{
    if (CheckThreadLocking(event))
        return;
    if (mpCFilterCtrl != nullptr)
        mpCFilterCtrl->FilterCustom(wxDynamicCast(event.GetEventObject(), wxWindow), event.GetId() - ID_BUTTON_CUSTOM_A);
}

void FilterPanels_cls::OnMenuSwap(wxCommandEvent& event)
{
    if (CheckThreadLocking(event))
        return;
    // The main window moves the selected item of the active slot.
    WidgetCommon_cls::SendMenuEventToTop(this, event.GetId() == ID_MENU_DOWN ? ID_MENU_DOWN : ID_MENU_UP);
}

void FilterPanels_cls::OnMenuName(wxCommandEvent& event)
{
    if (CheckThreadLocking(event))
        return;
    if (mpCFilterCtrl != nullptr)
        mpCFilterCtrl->Rename();
}

void FilterPanels_cls::OnMenuAdvanced(wxCommandEvent& event)
{
    if (CheckThreadLocking(event))
        return;
    if (mpCFilterCtrl != nullptr)
        mpCFilterCtrl->AdvancedSetting();
}

void FilterPanels_cls::OnMenuDelete(wxCommandEvent&)
{
    wxCommandEvent remove(wxEVT_BUTTON, ID_BUTTON_DELETE);
    remove.SetClientData(mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetPSelectedItemDeleteObject() : nullptr);
    wxPostEvent(this, remove);
}

void FilterPanels_cls::OnKeyDown(wxKeyEvent& event)
{
    if (mpCFilterCtrl == nullptr)
        return;
    if (event.GetKeyCode() == WXK_DELETE)
        mpCFilterCtrl->DeleteSelectedItem();
    else if (event.GetKeyCode() == WXK_F2)
        mpCFilterCtrl->Rename();
}

void FilterPanels_cls::OnCharHook(wxKeyEvent& event)
{
    // GTK never gives the column itself the focus: a click on an item's
    // panel or on the empty part below leaves it on a control inside some
    // panel, whose key-down never reaches the column. The key hook climbs
    // from that control through the column, so F2 renames from wherever the
    // focus sits in it; F2 types nothing into a text field. Delete stays
    // with the focused control, where it edits a field's text.
    if (event.GetKeyCode() == WXK_F2 && !event.HasAnyModifiers() && mpCFilterCtrl != nullptr) {
        mpCFilterCtrl->Rename();
        return;
    }
    event.Skip();
}

void FilterPanels_cls::OnMouse(wxMouseEvent& event)
{
    // The column's empty part offers the Filter menu; a click on an item's
    // panel reaches the chain's hook, which shows the item menu instead.
    if (event.RightDown() && event.GetId() == GetId() && mpCFrame != nullptr &&
        FiltersSeam_cls::mspFnPopUpFilterMenu != nullptr)
        FiltersSeam_cls::mspFnPopUpFilterMenu(mpCFrame, this);
    event.Skip();
}
