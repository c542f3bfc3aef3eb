// The level-and-gamma filter of a slot's chain: remaps every voxel level
// through a table built from an animated input range, output range, gamma
// and offset, with an optional smooth input ramp. The preview's and the
// isosurface's levels follow the same mapping through the chain
// (FilterCtrl_cls::GetTotalLevelMapping).
#pragma once

#include <istream>

#include "base/clsConfItem.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/kernels/LevelGammaKernel.h"

class LevelAndGamma_cls;

class LevelAndGammaData_cls : public FilterWithParameterData_cls {
public:
    // With takeEntry a new entry of the slot's pool holding (0, 1, 0, 1, 1,
    // 0) at time 0; without it the caller copies the entry index.
    LevelAndGammaData_cls(FilterCtrl_cls* chain, bool takeEntry);
    LevelAndGammaData_cls(const LevelAndGammaData_cls&) = default;
    LevelAndGammaData_cls& operator=(const LevelAndGammaData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    Parameters_cls* GetPParamActive() override { return Pool().GetEntry(GetSlotIndex(), mParamIndex); }

    // The animated values "LevelAndGamma" of every slot.
    static FilterParameterPool_cls& Pool();

    int mParamIndex = -1;
    // The key is written without "=", as files have always had it.
    ConfItemBOOL_cls mCSmooth;
};

class LevelAndGammaGUI_cls : public FilterGUI_cls {
public:
    explicit LevelAndGammaGUI_cls(LevelAndGamma_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;
    static void FuncHookHideItem(void* form, void* data);

    LevelAndGamma_cls* mpCLevel;
};

class LevelAndGamma_cls : public FilterWithParameter_cls {
public:
    LevelAndGamma_cls(FilterCtrl_cls* chain, const LevelAndGammaData_cls* data);

    LevelAndGammaData_cls* GetPCData() { return static_cast<LevelAndGammaData_cls*>(GetPData()); }
    void SetMNumAdvanced(wxWindow* parent) override;
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    wxString GetFilterStatusStr() override;
    wxString GetAdvancedStatusStr() override;
    wxString SerializeConf() override { return GetPData()->SerializeConf(kFilterLevelAndGamma); }
    void ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims) override;

    // The values in force: the parameter's current values and the smoothing
    // switch.
    LevelGammaValues GetValues();
    double GetLevelIn(double x);
    // x itself when the filter is disabled; unclamped otherwise.
    double GetLevelMapping(double x);

    static void InitializeStaticMember(int slot) { LevelAndGammaData_cls::Pool().InitializeStaticMember(slot); }
    static LevelAndGammaData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();
};
