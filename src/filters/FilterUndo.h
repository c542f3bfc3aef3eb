// The undo commands of the filter chains. Each edit of a chain is one step of
// GCUndoList: a do command and an undo command, recorded together.
//
//   edit                 do command                 undo command
//   add from a menu      add (chain, -1, none)      remove (chain, n before)
//   delete item i        remove (chain, i)          add (chain, i, its settings)
//   move item i by d     swap (chain, i, d)         swap (chain, i + d, -d)
//   change one setting   change (tag, item, new)    change (tag, item, old)
//   edit in a dialog     lines (tag, new lines)     lines (tag, old lines)
//
// An add command holds its own settings copy (which refers to the same
// animated-parameter pool entry as its source), so it can run any number of
// times; each run builds a new item from it. The remove command of the same
// step takes the item's settings as they are when it removes the item into
// that add command, so the add brings back the item that was taken away.
#pragma once

#include <utility>
#include <vector>

#include <wx/string.h>

#include "base/clsConfItem.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"

class FilterData_cls;

class ComFilterParamBase_cls : public CommandItem_cls {
public:
    ComFilterParamBase_cls(FilterCtrl_cls* chain, int index);
    ~ComFilterParamBase_cls() override;
    ComFilterParamBase_cls(const ComFilterParamBase_cls&) = delete;
    ComFilterParamBase_cls& operator=(const ComFilterParamBase_cls&) = delete;

    // Builds an item from the held settings at the index (-1: at the end).
    bool Execute(bool undo) override;

    FilterCtrl_cls* mpCFilterCtrl;
    FilterData_cls* mpCFilterData = nullptr;
    int mIndex;
    // The id of the item these settings were kept from (empty: a new item),
    // taken back when free.
    wxString mStrKeptId;
    int mKeptIdType = -1;
};

// The add command of one type id: the settings come from the class
// registered for the type (a copy of source, or fresh defaults). A type that
// has no class yet holds no settings, and running it does nothing.
class ComFilterParamAdd_cls : public ComFilterParamBase_cls {
public:
    ComFilterParamAdd_cls(int type, FilterCtrl_cls* chain, int index, const FilterData_cls* source);

    int mType;
};

#define BTH_FILTER_ADD_COMMAND(Name, type)                                                    \
    class Name : public ComFilterParamAdd_cls {                                               \
    public:                                                                                   \
        Name(FilterCtrl_cls* chain, int index, const FilterData_cls* source)                  \
            : ComFilterParamAdd_cls(type, chain, index, source) {}                            \
    }

BTH_FILTER_ADD_COMMAND(ComIsosurfaceParamAdd_cls, 0);
BTH_FILTER_ADD_COMMAND(ComFogParamAdd_cls, 1);
BTH_FILTER_ADD_COMMAND(ComBoxCopyParamAdd_cls, 2);
BTH_FILTER_ADD_COMMAND(ComClippingParamAdd_cls, 3);
BTH_FILTER_ADD_COMMAND(ComVolumeParamAdd_cls, 4);
BTH_FILTER_ADD_COMMAND(ComBlurGaussParamAdd_cls, 5);
BTH_FILTER_ADD_COMMAND(ComLevelAndGammaParamAdd_cls, 6);
BTH_FILTER_ADD_COMMAND(ComInvDiffuseParamAdd_cls, 7);
BTH_FILTER_ADD_COMMAND(ComFixPositionParamAdd_cls, 8);
BTH_FILTER_ADD_COMMAND(ComDataRotateParamAdd_cls, 9);
BTH_FILTER_ADD_COMMAND(ComLayerColorCurveParamAdd_cls, 10);
BTH_FILTER_ADD_COMMAND(ComCrossSectionParamAdd_cls, 11);
BTH_FILTER_ADD_COMMAND(ComPovObjectParamAdd_cls, 12);
BTH_FILTER_ADD_COMMAND(ComCenterOfMassParamAdd_cls, 13);
BTH_FILTER_ADD_COMMAND(ComPovDiffObjectParamAdd_cls, 14);
BTH_FILTER_ADD_COMMAND(ComMorphOpenCloseParamAdd_cls, 15);
BTH_FILTER_ADD_COMMAND(ComThreeViewParamAdd_cls, 16);
BTH_FILTER_ADD_COMMAND(ComPovStreamLineParamAdd_cls, 17);
BTH_FILTER_ADD_COMMAND(ComPovVelFieldParamAdd_cls, 18);

#undef BTH_FILTER_ADD_COMMAND

// The add command of the type's class (one of the 19 above).
ComFilterParamAdd_cls* MakeFilterAddCommand(int type, FilterCtrl_cls* chain, int index,
                                            const FilterData_cls* source);

class ComFilterParamRemove_cls : public ComFilterParamBase_cls {
public:
    // keepInto: the add command of the same step (the history owns and
    // deletes both together), or null.
    ComFilterParamRemove_cls(FilterCtrl_cls* chain, int index, ComFilterParamAdd_cls* keepInto = nullptr)
        : ComFilterParamBase_cls(chain, index), mpCKeepInto(keepInto)
    {
    }
    bool Execute(bool undo) override;

    ComFilterParamAdd_cls* mpCKeepInto;
};

// The values a dialog changed in one item's settings, each as its line at
// its place in the settings' line order, applied to the item that bears the
// tag (nothing when no item bears it).
class ComFilterSettingLines_cls : public CommandItem_cls {
public:
    ComFilterSettingLines_cls(FilterCtrl_cls* chain, const wxString& tag,
                              std::vector<std::pair<size_t, wxString>> lines, int commandType,
                              std::vector<std::pair<ConfItem_cls*, wxString>> shared = {})
        : mpCFilterCtrl(chain), mStrTag(tag), mLines(std::move(lines)), mShared(std::move(shared))
    {
        mCommandType = commandType;
    }
    bool Execute(bool undo) override;
    // Reads each class-wide setting's line back into it.
    static void ReadSharedLines(const std::vector<std::pair<ConfItem_cls*, wxString>>& lines);

    FilterCtrl_cls* mpCFilterCtrl;
    wxString mStrTag;
    std::vector<std::pair<size_t, wxString>> mLines;
    // Settings shared by the whole class (they live as long as the program),
    // with the line each one gets.
    std::vector<std::pair<ConfItem_cls*, wxString>> mShared;
};

class ComFilterParamSwap_cls : public ComFilterParamBase_cls {
public:
    ComFilterParamSwap_cls(FilterCtrl_cls* chain, int index, int direction)
        : ComFilterParamBase_cls(chain, index), mDirection(direction) {}
    bool Execute(bool undo) override;

    int mDirection;
};

// Value changes, applied to the form item of that number of the item that
// bears the tag (nothing when no item bears it). Apply is the chain's action
// for the value's kind.
template <class Value, void (FilterCtrl_cls::*Apply)(const wxString&, int, Value)>
class ComFilterConfChange_cls : public CommandItem_cls {
public:
    ComFilterConfChange_cls(FilterCtrl_cls* chain, const wxString& tag, int item, Value value)
        : mpCFilterCtrl(chain), mStrTag(tag), mItem(item), mValue(value) {}
    bool Execute(bool) override
    {
        if (mpCFilterCtrl != nullptr)
            (mpCFilterCtrl->*Apply)(mStrTag, mItem, mValue);
        return false;
    }

    FilterCtrl_cls* mpCFilterCtrl;
    wxString mStrTag;
    int mItem;
    Value mValue;
};

using ComFilterConfChangeFLOAT = ComFilterConfChange_cls<float, &FilterCtrl_cls::ChangeConfFLOATExecute>;
using ComFilterConfChangeINT = ComFilterConfChange_cls<int, &FilterCtrl_cls::ChangeConfINTExecute>;
using ComFilterConfChangeBOOL = ComFilterConfChange_cls<bool, &FilterCtrl_cls::ChangeConfBOOLExecute>;
using ComFilterConfChangeSTR = ComFilterConfChange_cls<wxString, &FilterCtrl_cls::ChangeConfSTRExecute>;
