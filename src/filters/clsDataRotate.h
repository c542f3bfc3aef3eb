// The data rotation filter of a slot's chain: turns the frame's content
// about one box axis by an animated angle in degrees, in the box's physical
// proportions, sampling the nearest voxel or trilinearly.
#pragma once

#include <istream>

#include "base/clsConfItem.h"
#include "base/clsMultiThreadCtrl.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/kernels/DataRotateKernel.h"

class DataRotate_cls;

class DataRotateData_cls : public FilterWithParameterData_cls {
public:
    // With takeEntry a new entry of the slot's pool, holding the angle 0 at
    // time 0; without it the caller copies the entry index from a source.
    DataRotateData_cls(FilterCtrl_cls* chain, bool takeEntry);
    DataRotateData_cls(const DataRotateData_cls&) = default;
    DataRotateData_cls& operator=(const DataRotateData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    Parameters_cls* GetPParamActive() override { return Pool().GetEntry(GetSlotIndex(), mParamIndex); }

    // The animated angle "DataRotate" of every slot.
    static FilterParameterPool_cls& Pool();

    int mParamIndex = -1;
    // 0 X, 1 Y, 2 Z.
    ConfItemUINT_cls mCAxis;
    ConfItemBOOL_cls mCTrim;
    ConfItemBOOL_cls mCBilinear;
};

class DataRotateGUI_cls : public FilterGUI_cls {
public:
    explicit DataRotateGUI_cls(DataRotate_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;
    static void FuncHookHideItem(void* form, void* data);

    DataRotate_cls* mpCRotate;
};

class DataRotate_cls : public FilterWithParameter_cls, public MultiThreadCtrl_cls {
public:
    DataRotate_cls(FilterCtrl_cls* chain, const DataRotateData_cls* data);

    DataRotateData_cls* GetPCData() { return static_cast<DataRotateData_cls*>(GetPData()); }
    void SetMNumAdvanced(wxWindow* parent) override;
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    wxString GetFilterStatusStr() override;
    wxString GetAdvancedStatusStr() override;
    wxString SerializeConf() override { return GetPData()->SerializeConf(kFilterDataRotate); }
    void ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims) override;

    // The current angle in degrees (0 without a parameter).
    double GetAngle();

    static void InitializeStaticMember(int slot) { DataRotateData_cls::Pool().InitializeStaticMember(slot); }
    static DataRotateData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();

    DataRotateTables mCTables;
};
