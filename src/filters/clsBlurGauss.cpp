/*
 * Blurs a frame of voxels with a Gaussian and supplies the settings, panel and chain item around
 * it. The registry gets one function that reads the settings from text and one that copies them; a
 * settings object then builds a BlurGauss_cls, which keeps its own copy. The panel edits that copy
 * through pointers, and ProcessXYZData reads it to work out three axis sizes and run the byte or
 * the float kernel. Both kernels run under the shared worker lock.
 */
#include "filters/clsBlurGauss.h"

#include <cstring>

#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

// ---------------------------------------------------------------------------
// settings

BlurGaussData_cls::BlurGaussData_cls()
    : mCKernelType(wxT("GaussBlurKernelType="), wxT("0"))
    , mCKernelSize(wxT("GaussBlurKernelSize="), wxT("0"))
    , mCAsymSize(wxT("GaussBlurAssymSize="), wxT("0 0 0"))
{
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    // A file's kernel keeps to what the panel offers.
    mCKernelType.SetReadRange(0, 1);
}

// The common entries come first, then the blur's own. The keys must stay spelled as in the
// constructor, since saved settings are matched by them.
void BlurGaussData_cls::ReDefineList()
{
    ReDefineListBase();
    mCConfItemList.Add(&mCKernelType, wxT("GaussBlurKernelType="), wxT(""));
    mCConfItemList.Add(&mCKernelSize, wxT("GaussBlurKernelSize="), wxT(""));
    mCConfItemList.Add(&mCAsymSize, wxT("GaussBlurAssymSize="), wxT(""));
}

int BlurGaussData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    // The new item copies these settings, so their holder, such as an undo command, stays
    // independent of it and can build another item later.
    return chain->AddToList(index, new BlurGauss_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

BlurGaussGUI_cls::BlurGaussGUI_cls(BlurGauss_cls* item) : FilterGUI_cls(item), mpCBlur(item) {}

void BlurGaussGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    BlurGaussData_cls& data = mpCBlur->mCData;
    // The labels are static so that they outlast this call, and they are filled on each call so
    // that they follow the language then in use.
    static wxString kernels[2];
    kernels[0] = _("Sphere");
    kernels[1] = _("Ellipsoid");
    form->CombinePointerSizer(2, _("Kernel"), true);
    // The inputs are bound to the addresses of the item's own settings, so the form must not be
    // used once the item is gone.
    form->CombinePointer(6, &data.mCKernelType.mValue, wxString(), true, 2, kernels, 0, 0);
    mKernelSizeItem = form->CombinePointer(2, &data.mCKernelSize.mValue, wxString());
    mAsymRowItem = form->CombinePointerSizer(3, wxString(), true);
    form->CombinePointer(2, &data.mCAsymSize.mAValue[0], wxT("X"));
    form->CombinePointer(2, &data.mCAsymSize.mAValue[1], wxT("Y"));
    form->CombinePointer(2, &data.mCAsymSize.mAValue[2], wxT("Z"));
    form->FinishSetting(sizer, true, index);
    form->SetFuncHook(FuncHookHideItem, 5, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
    // Applies the show rules once at the start, because the settings may already hold the
    // ellipsoid kernel.
    HideAndShowItems();
}

void BlurGaussGUI_cls::HideAndShowItems()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    // A negative row number means that the form has not been filled yet. A closed form is left
    // alone, as showing a row in it would disturb its folded state.
    if (form == nullptr || !form->mbOpen || mAsymRowItem < 0)
        return;
    // With type 1 the X, Y, Z row appears and the single size is greyed out; with type 0 the row
    // is hidden and the single size can be edited.
    const bool perAxis = mpCBlur->mCData.mCKernelType.mValue == 1;
    form->ShowItem(static_cast<unsigned>(mAsymRowItem), perAxis);
    form->EnableItems(mKernelSizeItem, 1, !perAxis);
    // The form is laid out before the column, because the column arranges its forms by their new
    // sizes.
    form->Layout();
    UpdateColumnLayout(mpCBlur);
}

void BlurGaussGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the filter

BlurGauss_cls::BlurGauss_cls(FilterCtrl_cls* chain, const BlurGaussData_cls* data) : FilterBase_cls(chain)
{
    if (data != nullptr)
        mCData = *data;
    mbDataFilter = true;
    ConstructorCommon(chain, _("Gauss Blur"), kFilterBlurGauss);
    mpCFilterGUI = new BlurGaussGUI_cls(this);
}

void BlurGauss_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<BlurGaussGUI_cls*>(mpCFilterGUI)
        ->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
}

// A disabled filter gives one fixed string, so editing its sizes changes nothing here. An enabled
// one lists the single size and the axis sizes whatever the kernel type: a sphere of size 2 with
// zero axis sizes gives "BlurGauss::1:0:2.000000:0.000000:0.000000:0.000000:::".
wxString BlurGauss_cls::GetFilterStatusStr()
{
    const BlurGaussData_cls& d = mCData;
    if (!d.mCValid.mValue)
        return wxT("BlurGauss::0::");
    return CLocale_cls::FormatWX("BlurGauss::1:%u:%f:%f:%f:%f:::", d.mCKernelType.mValue,
                                 static_cast<double>(d.mCKernelSize.mValue), static_cast<double>(d.mCAsymSize.mAValue[0]),
                                 static_cast<double>(d.mCAsymSize.mAValue[1]), static_cast<double>(d.mCAsymSize.mAValue[2]));
}

wxString BlurGauss_cls::GetAdvancedStatusStr()
{
    return mCData.mCValid.mValue && FilterUsesFloatPath() ? wxT("SSE::") : wxT("");
}

void BlurGauss_cls::ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims)
{
    ProcessXYZData(out, in, dims, FilterUsesFloatPath());
}

bool BlurGauss_cls::ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims, bool floatPath)
{
    const VoxelSize size{dims[0], dims[1], dims[2]};
    if (!mCData.mCValid.mValue) {
        // One byte is copied per voxel, so both buffers must hold the whole frame, and memcpy
        // requires that they do not overlap.
        std::memcpy(out, in, size.Count());
        return false;
    }
    float sizes[3];
    // Reduces both kernel types to one size per axis, so the kernels below need not know which
    // type was chosen.
    BlurAxisSizes(mCData.mCKernelType.mValue, mCData.mCKernelSize.mValue, mCData.mCAsymSize.mAValue, sizes);
    const int threads = FilterThreadCount();
    BlurResult r;
    {
        // The lock covers the kernel run and its kept work buffers, and ends with this block. The
        // message boxes below wait for the user, and holding the lock there would stall other
        // filter work.
        FilterWorkerLock_cls lock;
        r = floatPath ? BlurGaussFloat(out, in, size, sizes, threads, mCFloatWork)
                       : BlurGaussByte(out, in, size, sizes, threads, mCByteWork);
    }
    switch (r) {
    case BlurResult::Done: return true;
    case BlurResult::NoFromBuffer: ShowAllocationFailure(this, "*pFrom", "Bluring"); break;
    case BlurResult::NoToBuffer: ShowAllocationFailure(this, "*pTo", "Bluring"); break;
    case BlurResult::NoWorkBuffer: ShowAllocationFailure(this, "*pWork", "Bluring"); break;
    }
    return false;
}

BlurGaussData_cls BlurGauss_cls::ReadDataBlock(std::wistream& in)
{
    BlurGaussData_cls data;
    data.ReadDataBlockLines(in);
    return data;
}

void BlurGauss_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    entry.mpReadBlock = [](FilterCtrl_cls*, std::wistream& in) -> FilterData_cls* {
        // The block is read into a local value, but the registry hands out settings by base
        // pointer, so a copy goes on the heap and belongs to the caller.
        return new BlurGaussData_cls(ReadDataBlock(in));
    };
    entry.mpMakeSettings = FilterRegistry_cls::MakeSettingsByCopy<BlurGaussData_cls>;
    FilterRegistry_cls::Register(kFilterBlurGauss, entry);
}
