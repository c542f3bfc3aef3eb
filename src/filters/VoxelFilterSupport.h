// What the voxel filter classes share around their kernels: worker counts
// from the preferences and the box that says a frame passed through because
// a work buffer could not be had.
#pragma once

class DF3SeqCtrl_cls;
class FilterBase_cls;
class FilterGUI_cls;
class FilterPanels_cls;
class TimeCtrl_cls;
class wxWindow;

// "ThreadNumFilter=" when multi-threaded filtering is on, else 1; with raw
// set, "ThreadNumFilter=" whatever the switch says. Always 1..16.
int FilterThreadCount(bool raw = false);

// The "SSEFilter=" preference the chain hands to the blur: on picks its
// float path, off (and no linked preferences) its byte path.
bool FilterUsesFloatPath();

// "Memory Allocation for temporal buffer <buffer> fails. Ingnore <what>" in an
// OK box over the item's panel, with the allocation error's text as caption.
void ShowAllocationFailure(FilterBase_cls* item, const char* buffer, const char* what);

// The slot controller: the link when one is set, else the program's own
// (null in a chain of its own, as in tests).
DF3SeqCtrl_cls* SlotsOrProgram(DF3SeqCtrl_cls* link);

// The clock the slots follow; null before the slots exist.
TimeCtrl_cls* SlotsClock();

// The panel object that owns an item form, searched over the four slots;
// null when no slot holds it.
FilterGUI_cls* FindPanelOfForm(void* form);

// The form hook every voxel filter panel installs for its choice lists and
// header: finds the panel object that owns the form and lets it show or hide
// its items.
void HideAndShowPanelOfForm(void* form);

// Lays the item's slot column out again after its form changed size.
void UpdateColumnLayout(FilterBase_cls* item);

// The window a panel form is made in: the slot's column.
wxWindow* PanelParent(FilterPanels_cls* panels);

// The form position AddFilterItemPolymorph is given (-1 as unsigned: append).
inline int FormPosition(unsigned int index)
{
    return index == static_cast<unsigned int>(-1) ? -1 : static_cast<int>(index);
}
