/*
 * Holds the settings, the panel and the processing step of a grey-scale morphology filter. The
 * settings object binds its values to text keys; the panel edits those same values in place
 * through pointers, and Process reads them when a volume is filtered. Process turns the half sizes
 * into a structuring element, runs the kernel under the worker lock and reports a buffer failure
 * to the user. RegisterType supplies the callbacks that build settings from a stream or from
 * existing ones, and a settings object can then create its own filter.
 */
#include "filters/clsMorphOpenClose.h"

#include <algorithm>
#include <cstring>

#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "filters/kernels/MorphologyKernel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

// ---------------------------------------------------------------------------
// settings

MorphOpenCloseData_cls::MorphOpenCloseData_cls()
    : mCType(wxT("MorphOpenCloseType="), wxT("0"))
    , mCKernelType(wxT("MorphOpenCloseKernelType="), wxT("0"))
    , mCKernelSize(wxT("MorphOpenCloseKernelSize="), wxT("2"))
    , mCAsymSize(wxT("MorphOpenCloseAsymSize="), wxT("2 2 2"))
{
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    // A file's choices and sizes keep to what the panel offers.
    mCType.SetReadRange(0, 5);
    mCKernelType.SetReadRange(0, 1);
    mCKernelSize.SetReadRange(1, 12);
    // An axis may have half size 0, which is 2*0+1 = 1 voxel, so the element does not extend along
    // it. The single size starts at 1, or 3 voxels; 12 gives 25 for both.
    mCAsymSize.SetReadRange(0, 12);
}

void MorphOpenCloseData_cls::ReDefineList()
{
    ReDefineListBase();
    mCConfItemList.Add(&mCType, wxT("MorphOpenCloseType="), wxT(""));
    mCConfItemList.Add(&mCKernelType, wxT("MorphOpenCloseKernelType="), wxT(""));
    mCConfItemList.Add(&mCKernelSize, wxT("MorphOpenCloseKernelSize="), wxT(""));
    mCConfItemList.Add(&mCAsymSize, wxT("MorphOpenCloseAsymSize="), wxT(""));
}

// The new filter copies these settings into its own mCData, so later edits in its panel do not
// reach this object.
int MorphOpenCloseData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new MorphOpenClose_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

MorphOpenCloseGUI_cls::MorphOpenCloseGUI_cls(MorphOpenClose_cls* item) : FilterGUI_cls(item), mpCMorph(item) {}

void MorphOpenCloseGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    MorphOpenCloseData_cls& data = mpCMorph->mCData;
    // Static, so the strings outlive this call; they are assigned again on every call, so the
    // translated ones follow the language then in force.
    static wxString operations[6];
    operations[0] = _("Dilation(Expand)");
    operations[1] = _("Erosion(Shirink)");
    operations[2] = _("Opening(Remove Noise)");
    operations[3] = _("Closing(Fill Gaps)");
    operations[4] = wxT("Opening(EEDD)");
    operations[5] = wxT("Closing(DDEE)");
    static wxString kernels[2];
    kernels[0] = _("Sphere");
    kernels[1] = _("Ellipsoid");
    // The order of the labels must match the operation numbers 0 to 5 held in mCType, which
    // Process hands to the kernel unchanged.
    form->CombinePointer(6, &data.mCType.mValue, wxString(), true, 6, operations, 0, 0);
    form->CombinePointerSizer(2, _("Kernel"), true);
    form->CombinePointer(6, &data.mCKernelType.mValue, wxString(), true, 2, kernels, 0, 0);
    mKernelSizeItem = form->CombinePointer(11, &data.mCKernelSize.mValue, wxString());
    form->SetRange(1, 12);
    mAsymRowItem = form->CombinePointerSizer(3, wxString(), true);
    for (int a = 0; a < 3; ++a) {
        form->CombinePointer(11, &data.mCAsymSize.mAValue[a], wxString());
        form->SetRange(0, 12);
    }
    form->FinishSetting(sizer, true, index);
    form->SetFuncHook(FuncHookHideItem, 5, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
    // Must come after both item indices are stored, because HideAndShowItems returns early while
    // mAsymRowItem is still -1.
    HideAndShowItems();
}

void MorphOpenCloseGUI_cls::HideAndShowItems()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    if (form == nullptr || !form->mbOpen || mAsymRowItem < 0)
        return;
    // The ellipsoid shows the row of three sizes and disables the single size; the sphere does the
    // reverse.
    const bool perAxis = mpCMorph->mCData.mCKernelType.mValue == 1;
    form->ShowItem(static_cast<unsigned>(mAsymRowItem), perAxis);
    form->EnableItems(mKernelSizeItem, 1, !perAxis);
    form->Layout();
    UpdateColumnLayout(mpCMorph);
}

void MorphOpenCloseGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the filter

MorphOpenClose_cls::MorphOpenClose_cls(FilterCtrl_cls* chain, const MorphOpenCloseData_cls* data)
    : FilterBase_cls(chain)
{
    // Without data the constructor defaults stay: dilation, sphere, half size 2.
    if (data != nullptr)
        mCData = *data;
    mbDataFilter = true;
    ConstructorCommon(chain, _("Morph Filter"), kFilterMorphOpenClose);
    mpCFilterGUI = new MorphOpenCloseGUI_cls(this);
}

void MorphOpenClose_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<MorphOpenCloseGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
}

// Puts every setting that affects the result into one text. An opening with a sphere and default
// sizes gives "Morphology::1:2:0:2:2:2:2::". A disabled filter gives a fixed text, so changing its
// sizes leaves the text as it was.
wxString MorphOpenClose_cls::GetFilterStatusStr()
{
    const MorphOpenCloseData_cls& d = mCData;
    if (!d.mCValid.mValue)
        return wxT("Morphology::0::");
    return CLocale_cls::FormatWX("Morphology::1:%u:%u:%d:%d:%d:%d::", d.mCType.mValue, d.mCKernelType.mValue,
                                 d.mCKernelSize.mValue, d.mCAsymSize.mAValue[0], d.mCAsymSize.mAValue[1],
                                 d.mCAsymSize.mAValue[2]);
}

void MorphOpenClose_cls::ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims)
{
    Process(out, in, dims);
}

bool MorphOpenClose_cls::Process(unsigned char* out, const unsigned char* in, const unsigned int* dims)
{
    mX = dims[0];
    mY = dims[1];
    mZ = dims[2];
    const VoxelSize size{mX, mY, mZ};
    // The copy needs in and out not to overlap, and out must hold size.Count() bytes.
    if (!mCData.mCValid.mValue) {
        std::memcpy(out, in, size.Count());
        return false;
    }
    // Sizes from a file are clamped (0..12) here as when read: the element
    // has room for 25 voxels per axis only.
    int sizes[3];
    MorphElementSizes(mCData.mCKernelType.mValue, mCData.mCKernelSize.mValue, mCData.mCAsymSize.mAValue, sizes);
    mSizeX = sizes[0];
    mSizeY = sizes[1];
    mSizeZ = sizes[2];
    const MorphElement element = MakeMorphElement(mSizeX, mSizeY, mSizeZ);
    MorphResult r;
    {
        // The inner braces end the lock's life before the switch, so a failure message is not
        // shown while it is held.
        FilterWorkerLock_cls lock;
        InitializeThreadCtrl();
        r = MorphologyRun(out, in, size, mCData.mCType.mValue, element, *this);
    }
    switch (r) {
    case MorphResult::Done: return true;
    case MorphResult::NoTables: ShowAllocationFailure(this, "*pPlane", "Morphology"); break;
    case MorphResult::NoScratch: ShowAllocationFailure(this, "*pScratch", "Morphology"); break;
    }
    return false;
}

// Limits the half sizes after reading: -3 becomes 0, and anything above kMorphMaxHalf becomes
// kMorphMaxHalf.
MorphOpenCloseData_cls MorphOpenClose_cls::ReadDataBlock(std::wistream& in)
{
    MorphOpenCloseData_cls data;
    data.ReadDataBlockLines(in);
    // A project may hold any number; the panel offers 1..12 and 0..12.
    data.mCKernelSize.mValue = std::clamp(data.mCKernelSize.mValue, 0, kMorphMaxHalf);
    for (int& half : data.mCAsymSize.mAValue)
        half = std::clamp(half, 0, kMorphMaxHalf);
    return data;
}

void MorphOpenClose_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    // The chain argument is ignored, as these settings need nothing from it. The caller receives a
    // newly allocated object.
    entry.mpReadBlock = [](FilterCtrl_cls*, std::wistream& in) -> FilterData_cls* {
        return new MorphOpenCloseData_cls(ReadDataBlock(in));
    };
    entry.mpMakeSettings = FilterRegistry_cls::MakeSettingsByCopy<MorphOpenCloseData_cls>;
    FilterRegistry_cls::Register(kFilterMorphOpenClose, entry);
}
