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
