/*
 * Keeps its entries in three parallel vectors, where one index stands for one entry, so they must
 * grow and shrink together.
 */
#include "widgets/clsPendEventList.h"

#include <algorithm>

#include <wx/event.h>
#include <wx/window.h>

void PendEventList_cls::AddPendEventListIfnotExist(void** ownerSlot, wxWindow* window, int kind)
{
    if (std::find(mVpCWindow.begin(), mVpCWindow.end(), window) != mVpCWindow.end())
        return;
    mVppOwnerSlot.push_back(ownerSlot);
    mVpCWindow.push_back(window);
    mVKind.push_back(kind);
}

void PendEventList_cls::PendEventLists()
{
    if (mVpCWindow.empty())
        return;
    bool foundStale = false;
    size_t stale = 0;
    for (size_t i = 0; i < mVpCWindow.size(); ++i) {
        const int kind = mVKind[i];
        // Entries of another kind are passed over before the slot check, so they are never dropped
        // as stale.
        if (kind != kKindChildFocus && kind != kKindSize)
            continue;
        wxWindow* window = mVpCWindow[i];
        void** slot = mVppOwnerSlot[i];
        // Only the pointer value is compared, so a destroyed window is not touched. The slot
        // itself is read, so it must outlive the entry.
        if (slot == nullptr || *slot != static_cast<void*>(window)) {
            foundStale = true;
            stale = i;
            continue;
        }
        if (kind == kKindSize) {
            wxSizeEvent event(wxSize(0, 0), 0);
            event.SetRect(wxRect());
            window->GetEventHandler()->AddPendingEvent(event);
        } else {
            wxChildFocusEvent event(nullptr);
            window->GetEventHandler()->AddPendingEvent(event);
        }
    }
    // With stale entries at 1 and 3, this call removes 3; entry 1 is skipped and goes in a later
    // call.
    if (foundStale) {
        mVppOwnerSlot.erase(mVppOwnerSlot.begin() + static_cast<std::ptrdiff_t>(stale));
        mVpCWindow.erase(mVpCWindow.begin() + static_cast<std::ptrdiff_t>(stale));
        mVKind.erase(mVKind.begin() + static_cast<std::ptrdiff_t>(stale));
    }
}
