// The ordered settings of one component.
//
// A component registers each of its configuration items here, with its key
// and default text, in the order in which the lines are to be written. The
// list does not own the items; they are members of the same component, so a
// copied component must rebuild its own list before using it.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

#include "base/clsConfItem.h"

class ConfItemList_cls {
public:
    ConfItemList_cls() = default;

    // Forgets every registered item; the items themselves are untouched.
    void Clear();
    // Gives the item its key (and, while mbSetDefault is set, its default
    // text), then appends it.
    void Add(ConfItem_cls* pItem, const wxString& key, const wxString& defaultText);
    // The lines of all items, in registration order.
    wxString SerializeAll();
    // Offers the line to every item; true when at least one took it.
    bool ReadStrLineAll(const std::wstring& line);

    std::vector<ConfItem_cls*> mVpItem;
    // While set, Add gives items their defaults; while clear, Add only
    // re-binds keys.
    bool mbSetDefault = true;
};
