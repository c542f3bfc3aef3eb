// The Gauss blur filter of a slot's chain: smooths the voxels with a
// separable Gaussian, one size for all axes (sphere) or one per axis
// (ellipsoid). The size acts as the variance. With the "SSE" preference the
// single-precision float path runs, otherwise the byte path.
#pragma once

#include <istream>

#include "base/clsConfItem.h"
#include "filters/clsFilterBase.h"
#include "filters/kernels/BlurGaussKernel.h"

class BlurGauss_cls;

class BlurGaussData_cls : public FilterData_cls {
public:
    BlurGaussData_cls();
    BlurGaussData_cls(const BlurGaussData_cls&) = default;
    BlurGaussData_cls& operator=(const BlurGaussData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;

    // 0 sphere (one size), 1 ellipsoid (a size per axis).
    ConfItemUINT_cls mCKernelType;
    ConfItemFLOAT_cls mCKernelSize;
    ConfItemFLOATARRAY_cls mCAsymSize;
};

class BlurGaussGUI_cls : public FilterGUI_cls {
public:
    explicit BlurGaussGUI_cls(BlurGauss_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;
    static void FuncHookHideItem(void* form, void* data);

    BlurGauss_cls* mpCBlur;
    int mKernelSizeItem = -1;
    int mAsymRowItem = -1;
};

class BlurGauss_cls : public FilterBase_cls {
public:
    BlurGauss_cls(FilterCtrl_cls* chain, const BlurGaussData_cls* data);

    FilterData_cls* GetPData() override { return &mCData; }
    BlurGaussData_cls* GetPCData() { return &mCData; }
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    wxString GetFilterStatusStr() override;
    // The path the chain blurs with ("SSEFilter=" of the preferences): the
    // two give slightly different voxels, so ticking it filters again.
    wxString GetAdvancedStatusStr() override;
    wxString SerializeConf() override { return mCData.SerializeConf(kFilterBlurGauss); }

    // The chain's call: the path follows the preferences.
    void ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims) override;
    // True when it blurred; a disabled filter or a failed buffer copies in
    // into out (the latter with a message box) and gives false.
    bool ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims, bool floatPath);

    static BlurGaussData_cls ReadDataBlock(std::wistream& in);
    static void RegisterType();

    BlurGaussData_cls mCData;
    // The byte path's work buffer, kept from frame to frame.
    BlurByteWork mCByteWork;
    // The float path's buffers, kept from frame to frame.
    BlurFloatWork mCFloatWork;
};
