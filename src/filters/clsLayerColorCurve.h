// The density curve filter of a slot's chain: a linear density ramp between
// two animated points, composited into the voxels by add, subtract,
// multiply or overwrite, optionally dithered.
#pragma once

#include <istream>

#include "base/clsConfItem.h"
#include "filters/clsFilterWithParameter.h"

class LayerColorCurve_cls;

class LayerColorCurveData_cls : public FilterWithParameterData_cls {
public:
    // With takeEntry a new entry of the slot's pool: start (0, 0, 0), end
    // (1, 1, 0) at time 0.
    LayerColorCurveData_cls(FilterCtrl_cls* chain, bool takeEntry);
    LayerColorCurveData_cls(const LayerColorCurveData_cls&) = default;
    LayerColorCurveData_cls& operator=(const LayerColorCurveData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    Parameters_cls* GetPParamActive() override { return Pool().GetEntry(GetSlotIndex(), mParamIndex); }

    // The animated points "DensityCurvePoints" of every slot.
    static FilterParameterPool_cls& Pool();

    int mParamIndex = -1;
    // 0 add, 1 subtract, 2 multiply, 3 overwrite.
    ConfItemUINT_cls mCType;
    ConfItemBOOL_cls mCDither;
    ConfItemFLOAT_cls mCDensityIn;
    ConfItemFLOAT_cls mCDensityOut;
};

class LayerColorCurveGUI_cls : public FilterGUI_cls {
public:
    explicit LayerColorCurveGUI_cls(LayerColorCurve_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;
    static void FuncHookHideItem(void* form, void* data);

    LayerColorCurve_cls* mpCCurve;
};

class LayerColorCurve_cls : public FilterWithParameter_cls {
public:
    LayerColorCurve_cls(FilterCtrl_cls* chain, const LayerColorCurveData_cls* data);
    ~LayerColorCurve_cls() override;

    LayerColorCurveData_cls* GetPCData() { return static_cast<LayerColorCurveData_cls*>(GetPData()); }
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    wxString GetFilterStatusStr() override;
    wxString SerializeConf() override { return GetPData()->SerializeConf(kFilterLayerColorCurve); }
    void ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims) override;

    static void InitializeStaticMember(int slot) { LayerColorCurveData_cls::Pool().InitializeStaticMember(slot); }
    static LayerColorCurveData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();
};
