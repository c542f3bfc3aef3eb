// The morphological filter of a slot's chain: grey-scale dilation, erosion,
// opening, closing and their doubled forms over a spherical or ellipsoidal
// structuring element of at most 25 voxels per axis.
#pragma once

#include <istream>

#include "base/clsConfItem.h"
#include "base/clsMultiThreadCtrl.h"
#include "filters/clsFilterBase.h"

class MorphOpenClose_cls;

class MorphOpenCloseData_cls : public FilterData_cls {
public:
    MorphOpenCloseData_cls();
    MorphOpenCloseData_cls(const MorphOpenCloseData_cls&) = default;
    MorphOpenCloseData_cls& operator=(const MorphOpenCloseData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;

    // 0 dilation, 1 erosion, 2 opening, 3 closing, 4 opening EEDD,
    // 5 closing DDEE.
    ConfItemUINT_cls mCType;
    // 0 sphere, 1 ellipsoid.
    ConfItemUINT_cls mCKernelType;
    // Half sizes: the element is 2k+1 voxels along an axis.
    ConfItemINT_cls mCKernelSize;
    ConfItemINTARRAY_cls mCAsymSize;
};

class MorphOpenCloseGUI_cls : public FilterGUI_cls {
public:
    explicit MorphOpenCloseGUI_cls(MorphOpenClose_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;
    static void FuncHookHideItem(void* form, void* data);

    MorphOpenClose_cls* mpCMorph;
    int mKernelSizeItem = -1;
    int mAsymRowItem = -1;
};

class MorphOpenClose_cls : public FilterBase_cls, public MultiThreadCtrl_cls {
public:
    MorphOpenClose_cls(FilterCtrl_cls* chain, const MorphOpenCloseData_cls* data);

    FilterData_cls* GetPData() override { return &mCData; }
    MorphOpenCloseData_cls* GetPCData() { return &mCData; }
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    wxString GetFilterStatusStr() override;
    wxString SerializeConf() override { return mCData.SerializeConf(kFilterMorphOpenClose); }

    void ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims) override;
    // True when it filtered; a disabled filter or a failed buffer copies.
    bool Process(unsigned char* out, const unsigned char* in, const unsigned int* dims);

    static MorphOpenCloseData_cls ReadDataBlock(std::wistream& in);
    static void RegisterType();

    MorphOpenCloseData_cls mCData;
    // The frame being processed and the element sizes of the last run.
    unsigned int mX = 0, mY = 0, mZ = 0;
    int mSizeX = 5, mSizeY = 5, mSizeZ = 5;
};
