#include <wx/string.h>

#include "filters/clsFilterCtrl.h"
#include "volume/clsDF3SeqCtrl.h"

void DF3SeqCtrl_cls::DeselectAllFilter()
{
    for (int i = 0; i < kSlotCount; ++i)
        GetPFilterCtrl(static_cast<unsigned int>(i))->DeselectFilter(wxT("all"));
}

FilterGUI_cls* DF3SeqCtrl_cls::GetPFilterGUI(const void* form) const
{
    for (int i = 0; i < kSlotCount; ++i) {
        if (FilterGUI_cls* gui = GetPFilterCtrl(static_cast<unsigned int>(i))->GetPFilterGUI(form))
            return gui;
    }
    return nullptr;
}

int DF3SeqCtrl_cls::DoesSameFilterNameExistInAllDF3(const wxString& text, const FilterBase_cls* except) const
{
    for (int i = 0; i < kSlotCount; ++i)
        if (GetPFilterCtrl(static_cast<unsigned int>(i))->DoesSameFilterNameExist(text, except) != 0)
            return 1;
    return 0;
}

bool DF3SeqCtrl_cls::DoesFilterExistInAllDF3(int type) const
{
    for (int i = 0; i < kSlotCount; ++i)
        if (GetPFilterCtrl(static_cast<unsigned int>(i))->DoesFilterExist(type, 1, nullptr, 0) != 0)
            return true;
    return false;
}

FilterData_cls* DF3SeqCtrl_cls::GetFirstPFilterDataInAllDF3(int type) const
{
    for (int i = 0; i < kSlotCount; ++i)
        if (FilterData_cls* data = GetPFilterCtrl(static_cast<unsigned int>(i))->GetPFilterData(type))
            return data;
    return nullptr;
}

void DF3SeqCtrl_cls::ClearFilterAll()
{
    for (int i = 0; i < kSlotCount; ++i)
        GetPFilterCtrl(static_cast<unsigned int>(i))->ClearFilter();
}

void DF3SeqCtrl_cls::UpdateFilterColorsAll()
{
    for (int i = 0; i < kSlotCount; ++i)
        GetPFilterCtrl(static_cast<unsigned int>(i))->UpdateColors();
}

void DF3SeqCtrl_cls::UpdateFilterColorBarAll()
{
    for (int i = 0; i < kSlotCount; ++i)
        GetPFilterCtrl(static_cast<unsigned int>(i))->UpdateColorBar();
}

void DF3SeqCtrl_cls::UpdateFilterParametersAll(double t)
{
    for (int i = 0; i < kSlotCount; ++i)
        GetPFilterCtrl(static_cast<unsigned int>(i))->UpdateParameters(t);
}

void DF3SeqCtrl_cls::UpdateFilterTargetsAll()
{
    for (int i = 0; i < kSlotCount; ++i)
        GetPFilterCtrl(static_cast<unsigned int>(i))->UpdateTarget();
}

void DF3SeqCtrl_cls::UpdateFilterPanelListAll()
{
    for (int i = 0; i < kSlotCount; ++i)
        GetPFilterCtrl(static_cast<unsigned int>(i))->UpdateList();
}
