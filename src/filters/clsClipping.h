// The clip box of a slot's chain: an animated box of six limits (lower x,
// y, z, upper x, y, z as fractions of the target's box) that narrows what
// its target draws and writes: the slot's volume, one item of the chain, or
// every target. It changes no voxels; the chain's clipping query reads it.
#pragma once

#include <istream>
#include <vector>

#include "base/clsConfItem.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/clsFilterWithSelect.h"

class FilterClipping_cls;

class FilterClippingData_cls : public FilterWithParameterData_cls {
public:
    // With takeEntry a new entry of the slot's pool holding the whole box
    // (0, 0, 0, 1, 1, 1) at time 0; without it the caller copies the index.
    FilterClippingData_cls(FilterCtrl_cls* chain, bool takeEntry);
    FilterClippingData_cls(const FilterClippingData_cls&) = default;
    FilterClippingData_cls& operator=(const FilterClippingData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    Parameters_cls* GetPParamActive() override { return Pool().GetEntry(GetSlotIndex(), mParamIndex); }

    // The animated boxes "ClippingBox" of every slot.
    static FilterParameterPool_cls& Pool();

    int mParamIndex = -1;
    // The target's label; locale-independent in a saved block.
    ConfItemSTR_cls mCTargetStr;
};

class FilterClippingGUI_cls : public FilterWithTargetGUI_cls {
public:
    explicit FilterClippingGUI_cls(FilterClipping_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;
    static void FuncHookHideItem(void* form, void* data);

    FilterClipping_cls* mpCClipping;
};

class FilterClipping_cls : public FilterWithParameter_cls {
public:
    FilterClipping_cls(FilterCtrl_cls* chain, const FilterClippingData_cls* data);
    ~FilterClipping_cls() override;

    FilterClippingData_cls* GetPCData() { return static_cast<FilterClippingData_cls*>(GetPData()); }
    void SetMNumAdvanced(wxWindow* parent) override;
    std::vector<ConfItem_cls*> GetSharedAdvancedItems() override { return {&msCConfClippingFollowTracking}; }
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    wxString GetFilterStatusStr() override;
    wxString SerializeConf() override;
    void UpdateTarget() override;
    void UpdateTargetInfo() override;
    ConfItemSTR_cls* GetPTargetStr(bool* byTag) override;

    // The target as the panel shows it; without a panel the stored target in
    // the current language.
    wxString GetClipTargetLabel();
    // The six limits at the current time (the whole box without a
    // parameter): lower x, y, z, then upper x, y, z.
    void GetBox(double lower[3], double upper[3]);

    static void InitializeStaticMember(int slot) { FilterClippingData_cls::Pool().InitializeStaticMember(slot); }
    static FilterClippingData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();

    // Whether clip limits move with the drift the fix-position filter
    // measured (on) or stay where they are (off). Shared by every clip box;
    // never saved, so on at every start.
    static ConfItemBOOL_cls msCConfClippingFollowTracking;
};
