/*
 * Keeps non-owning pointers to configuration items and runs each operation over them in
 * registration order, so every registered item must outlive its use here.
 */
#include "base/clsConfItemList.h"

#include "base/clsFatal.h"

void ConfItemList_cls::Clear() { mVpItem.clear(); }

void ConfItemList_cls::Add(ConfItem_cls* pItem, const wxString& key, const wxString& defaultText)
{
    BTH_ASSERT(pItem != nullptr, "configuration item is null");
    if (mbSetDefault)
        pItem->SetItem(key, defaultText);
    else
        pItem->SetItem(key, wxString());
    // No duplicate check: an item added twice is also written twice.
    mVpItem.push_back(pItem);
}

wxString ConfItemList_cls::SerializeAll()
{
    wxString text;
    for (ConfItem_cls* pItem : mVpItem)
        text += pItem->Serialize();
    return text;
}

bool ConfItemList_cls::ReadStrLineAll(const std::wstring& line)
{
    bool found = false;
    for (ConfItem_cls* pItem : mVpItem) {
        if (pItem->ReadStrLine(line))
            found = true;
    }
    return found;
}
