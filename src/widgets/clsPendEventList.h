// Windows that want to hear, later and through the event queue, that what
// they show may have changed: a size event (lay out again) or a child-focus
// event (a form re-reads its values).
//
// Each entry remembers where the window's owner keeps its pointer to the
// window. When that slot no longer points at the window, the window is gone
// or replaced: the entry is not served and is dropped.
#pragma once

#include <vector>

class wxWindow;

class PendEventList_cls {
public:
    enum { kKindChildFocus = 0, kKindSize = 1 };

    // Appends the entry unless the window is listed already (the first
    // registration keeps its slot and kind).
    void AddPendEventListIfnotExist(void** ownerSlot, wxWindow* window, int kind);
    // Queues the events of the live entries; removes the last stale entry.
    void PendEventLists();

    std::vector<void**> mVppOwnerSlot;
    std::vector<wxWindow*> mVpCWindow;
    std::vector<int> mVKind;
};
