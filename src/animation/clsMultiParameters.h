// A growable, ordered list of animated parameter sets of one dimension (the
// custom colour curves, the hot spots, the light sources), with an active
// item, the initial values of new items and, when wanted, one time-line row
// per item named "[" + item name + "]" + index. Adding and removing items
// is undoable; the list's text form is the "--MultiParameter:" block.
//
// Time-line rows and dialog forms keep pointers to the items, so the item
// storage never moves: it is reserved for kMaxItem items once, and a list
// never holds more.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include <wx/string.h>

#include "animation/clsParameters.h"
#include "base/clsConfItem.h"
#include "gldraw/clsDrawItem.h"

class DF3SeqGUI_cls;

class MultiParameters_cls : public DrawItem_cls {
public:
    static constexpr unsigned int kMaxItem = 64;

    MultiParameters_cls(const std::wstring& countKey, const std::wstring& itemName, unsigned int dimension,
                        bool showOnTimeLine);
    ~MultiParameters_cls() override;
    MultiParameters_cls(const MultiParameters_cls&) = delete;
    MultiParameters_cls& operator=(const MultiParameters_cls&) = delete;

    // Called after every line offered to ReadStrLine. The base reports an
    // internal error: every list that is read overrides it.
    virtual void ReadStrLinePropagate();
    // Called after every insertion and every removal.
    virtual void AddItemPropagate() = 0;
    virtual void RemoveItemPropagate() = 0;
    // The command type the undo list gives the adding and removing of items
    // (the main window reacts to its bits after undo and redo); 0 by default.
    virtual int ItemCommandType() const { return 0; }

    // The time-line window all rows live in; stored once at start-up.
    static void InitializeStaticMembers(DF3SeqGUI_cls* gui);

    // Copies mDimension values into the initial values of new items.
    void SetInitParam(const double* values);
    Parameters_cls* GetPActiveItem();
    int GetActiveItemKeyNum();
    unsigned int GetItemNum() const { return static_cast<unsigned int>(mVCParameters.size()); }
    // Recomputes the automatic tangents of every item.
    void AdjustAutoControl();

    // Undoable append of a new item holding one key of the initial values.
    // Leaves the active index at the new count (one past the last item);
    // the caller clamps it. A full list refuses (false).
    bool AddItem();
    // Undoable removal of the active item; nothing on an empty list.
    void RemoveItem();

    // Raw insertion at index (0..count): later items move up one place, their
    // rows follow them, and the item at index takes a copy of source when
    // there is one. Refused (false) for a full list or an index past the
    // end.
    bool AddItemProc(const Parameters_cls* source, unsigned int index);
    // Raw removal of item index; later items and their rows move down.
    void RemoveItemProc(unsigned int index);

    // Deactivates all rows, then hides the row of item i.
    void HideTLPanel(int i);
    // Name of the row of item k.
    wxString GetRowName(unsigned int k) const;

    wxString Serialize();
    void ReadStrLine(std::wistream& stream, const std::wstring& line);

    // Form hook: clamps the active item of the list (the data) into the
    // item range.
    static void FuncHookItemNumberChanged(void* form, void* list);
    void ClampActiveItem();

    bool mbShowOnTimeLine;
    std::wstring mStrItemName;
    wxString mWxStrItemName;
    unsigned int mDimension;
    double* mpInitParam;
    ConfItemINT_cls mCItemNum;
    int mActiveItem = 0;
    std::vector<Parameters_cls> mVCParameters;

    static DF3SeqGUI_cls* mspCDF3SeqGUI;

private:
    // The row list, or null when this list keeps no rows or there is no
    // time-line window.
    class ParametersPanelList_cls* RowList() const;
    // The row list of the window whatever the list keeps, or null.
    class ParametersPanelList_cls* WindowRowList() const;
};
