/*
 * Gives the filter classes one way to reach the preferences, the slots, the clock and the item
 * panels, through static links and function pointers that are set elsewhere. Each of these lookups
 * tests its link for null and has a fallback. A form hook goes from the form to its panel object
 * and on to HideAndShowItems, which can end in UpdateColumnLayout.
 */
#include "filters/VoxelFilterSupport.h"

#include <new>
#include <string>

#include "widgets/clsPreference.h"
#include "base/clsMsgBox.h"
#include "base/clsMultiThreadCtrl.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanels.h"
#include "filters/kernels/VoxelWork.h"
#include "filters/clsFiltersSeam.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

int FilterThreadCount(bool raw)
{
    const Preference_cls* prefs = MultiThreadCtrl_cls::mspCPreferenceLink;
    if (prefs == nullptr)
        return 1;
    // Both readings pass through the clamp, so a stored count of 64 comes out as 16.
    return ClampThreadCount(raw ? prefs->GetThreadNumFilterRaw() : prefs->GetThreadNumFilter());
}

bool FilterUsesFloatPath()
{
    const Preference_cls* prefs = FilterCtrl_cls::mspCPreferenceLink;
    return prefs != nullptr && prefs->mCSSEFilter.mValue;
}

void ShowAllocationFailure(FilterBase_cls* item, const char* buffer, const char* what)
{
    // The bad_alloc is made for its text alone and nothing is thrown, so the caller goes on after
    // the box closes.
    const std::string message =
        std::string("Memory Allocation for temporal buffer ") + buffer + " fails. Ingnore " + what;
    MsgBox(item != nullptr ? item->GetPForm() : nullptr, std::string(std::bad_alloc().what()), message);
}

DF3SeqCtrl_cls* SlotsOrProgram(DF3SeqCtrl_cls* link)
{
    if (link != nullptr)
        return link;
    return FiltersSeam_cls::mspFnSlotsThis != nullptr ? FiltersSeam_cls::mspFnSlotsThis() : nullptr;
}

TimeCtrl_cls* SlotsClock()
{
    return FiltersSeam_cls::mspFnTimeLink != nullptr ? FiltersSeam_cls::mspFnTimeLink() : nullptr;
}

FilterGUI_cls* FindPanelOfForm(void* form)
{
    DF3SeqCtrl_cls* slots = SlotsOrProgram(FilterGUI_cls::mspCDF3SeqCtrlLink);
    return slots != nullptr && FiltersSeam_cls::mspFnPanelOfForm != nullptr ? FiltersSeam_cls::mspFnPanelOfForm(slots, form)
                                                                            : nullptr;
}

void HideAndShowPanelOfForm(void* form)
{
    if (FilterGUI_cls* panel = FindPanelOfForm(form))
        panel->HideAndShowItems();
}

void UpdateColumnLayout(FilterBase_cls* item)
{
    if (item == nullptr || item->GetPFilterCtrl() == nullptr)
        return;
    if (FilterPanels_cls* column = item->GetPFilterCtrl()->GetPFilterPanels())
        column->UpdatePanelLayout();
}

wxWindow* PanelParent(FilterPanels_cls* panels)
{
    // The conversion to wxWindow needs the full FilterPanels_cls class, which the header only
    // declares, so callers need not include it themselves.
    return panels;
}
