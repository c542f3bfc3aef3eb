// The inverse diffusion filter of a slot's chain: sharpens the voxels along
// Z by moving density towards the larger neighbours, N steps.
#pragma once

#include <istream>

#include "base/clsConfItem.h"
#include "base/clsMultiThreadCtrl.h"
#include "filters/clsFilterBase.h"
#include "filters/kernels/InvDiffuseKernel.h"

class InvDiffuse_cls;

class InvDiffuseData_cls : public FilterData_cls {
public:
    InvDiffuseData_cls();
    InvDiffuseData_cls(const InvDiffuseData_cls&) = default;
    InvDiffuseData_cls& operator=(const InvDiffuseData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;

    // Number of transport steps.
    ConfItemINT_cls mCIteration;
};

class InvDiffuseGUI_cls : public FilterGUI_cls {
public:
    explicit InvDiffuseGUI_cls(InvDiffuse_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;
    static void FuncHookHideItem(void* form, void* data);

    InvDiffuse_cls* mpCInvDiffuse;
};

class InvDiffuse_cls : public FilterBase_cls, public MultiThreadCtrl_cls {
public:
    InvDiffuse_cls(FilterCtrl_cls* chain, const InvDiffuseData_cls* data);

    FilterData_cls* GetPData() override { return &mCData; }
    InvDiffuseData_cls* GetPCData() { return &mCData; }
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    wxString GetFilterStatusStr() override;
    wxString SerializeConf() override { return mCData.SerializeConf(kFilterInvDiffuse); }

    void ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims) override;
    // True when it filtered; a disabled filter, fewer than one step or a
    // failed buffer copies in into out.
    bool Process(unsigned char* out, const unsigned char* in, const unsigned int* dims);

    static InvDiffuseData_cls ReadDataBlock(std::wistream& in);
    static void RegisterType();

    InvDiffuseData_cls mCData;
    // The float frames, kept between frames of one size.
    InvDiffuseWork mCWork;
};
