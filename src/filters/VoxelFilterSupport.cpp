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
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

int FilterThreadCount(bool raw)
{
    const Preference_cls* prefs = MultiThreadCtrl_cls::mspCPreferenceLink;
    if (prefs == nullptr)
        return 1;
    return ClampThreadCount(raw ? prefs->GetThreadNumFilterRaw() : prefs->GetThreadNumFilter());
}

bool FilterUsesFloatPath()
{
    const Preference_cls* prefs = FilterCtrl_cls::mspCPreferenceLink;
    return prefs != nullptr && prefs->mCSSEFilter.mValue;
}

void ShowAllocationFailure(FilterBase_cls* item, const char* buffer, const char* what)
{
    const std::string message =
        std::string("Memory Allocation for temporal buffer ") + buffer + " fails. Ingnore " + what;
    MsgBox(item != nullptr ? item->GetPForm() : nullptr, std::string(std::bad_alloc().what()), message);
}

FilterGUI_cls* FindPanelOfForm(void* form)
{
    DF3SeqCtrl_cls* slots = FilterGUI_cls::mspCDF3SeqCtrlLink != nullptr ? FilterGUI_cls::mspCDF3SeqCtrlLink
                                                                         : DF3SeqCtrl_cls::mspCThis;
    return slots != nullptr ? slots->GetPFilterGUI(form) : nullptr;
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
    return panels;
}
