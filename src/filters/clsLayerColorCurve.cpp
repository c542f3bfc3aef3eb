/*
 * Blends a density ramp between two animated points into the voxels. The blend mode, dither flag
 * and densities sit in the settings block, while the points come from a pooled parameter that
 * copies of a filter share. CurvePoints fetches them for both the status string and
 * ProcessXYZData, so the two agree on the layout and on the fallback. ProcessXYZData gathers
 * everything into one settings struct and runs the kernel under the worker lock.
 */
#include "filters/clsLayerColorCurve.h"

#include <cstring>

#include <wx/intl.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsParameters.h"
#include "base/clsCLocale.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "filters/kernels/DensityCurveKernel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

// ---------------------------------------------------------------------------
// settings

LayerColorCurveData_cls::LayerColorCurveData_cls(FilterCtrl_cls* chain, bool takeEntry)
    : FilterWithParameterData_cls(chain)
    , mCType(wxT("LayerColorCurveType="), wxT("0"))
    , mCDither(wxT("LayerColorCurveDither="), wxT("1"))
    , mCDensityIn(wxT("LayerColorCurveDensityIn="), wxT("0"))
    , mCDensityOut(wxT("LayerColorCurveDensityOut="), wxT("0.1"))
{
    ReDefineList();
    // Switched off after the first registration, so that registering again keeps the current
    // values.
    mCConfItemList.mbSetDefault = false;
    // A file's operation keeps to what the panel offers.
    mCType.SetReadRange(0, 3);
    // A block made to be overwritten by a copy takes no entry; its mParamIndex is -1 until then.
    if (takeEntry)
        mParamIndex = Pool().TakeEntry(GetSlotIndex());
}

FilterParameterPool_cls& LayerColorCurveData_cls::Pool()
{
    // Six components: x, y, z of the start, then of the end. CurvePoints repeats these numbers as
    // its fallback, so change both together.
    static FilterParameterPool_cls pool(6, L"DensityCurvePoints", {0.0, 0.0, 0.0, 1.0, 1.0, 0.0});
    return pool;
}

void LayerColorCurveData_cls::ReDefineList()
{
    ReDefineListBase();
    mCConfItemList.Add(&mCType, wxT("LayerColorCurveType="), wxT(""));
    mCConfItemList.Add(&mCDither, wxT("LayerColorCurveDither="), wxT(""));
    mCConfItemList.Add(&mCDensityIn, wxT("LayerColorCurveDensityIn="), wxT(""));
    mCConfItemList.Add(&mCDensityOut, wxT("LayerColorCurveDensityOut="), wxT(""));
}

int LayerColorCurveData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    // The new filter copies mParamIndex from this block, so moving a point in one moves it in the
    // other.
    return chain->AddToList(index, new LayerColorCurve_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

LayerColorCurveGUI_cls::LayerColorCurveGUI_cls(LayerColorCurve_cls* item) : FilterGUI_cls(item), mpCCurve(item) {}

void LayerColorCurveGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    LayerColorCurveData_cls* data = mpCCurve->GetPCData();
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 80;
    form->mListWidth = 48;
    // Refilled on every call, so the labels follow the language in use when the panel is built.
    // Their order is that of the mCType values 0 to 3; reordering them would change what a stored
    // number means.
    static wxString operations[4];
    operations[0] = _("Add");
    operations[1] = _("Substract");
    operations[2] = _("Multiply");
    operations[3] = _("Overwrite");
    form->CombinePointerSizer(2, wxT("Composite"), true);
    form->CombinePointer(6, &data->mCType.mValue, wxString(), true, 4, operations, 0, 0);
    form->CombinePointer(4, &data->mCDither.mValue, wxT("Dither"));
    form->CombinePointerSizer(2, wxT("In/Out"), true);
    form->CombinePointer(2, &data->mCDensityIn.mValue, wxString());
    form->CombinePointer(2, &data->mCDensityOut.mValue, wxString());
    form->FinishSetting(sizer, true, index);
    form->SetFuncHook(FilterCtrl_cls::FuncHookRetexture, 5, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
}

void LayerColorCurveGUI_cls::HideAndShowItems()
{
    if (mpCMNumPanel == nullptr)
        return;
    mpCMNumPanel->Layout();
    UpdateColumnLayout(mpCCurve);
}

void LayerColorCurveGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the filter

LayerColorCurve_cls::LayerColorCurve_cls(FilterCtrl_cls* chain, const LayerColorCurveData_cls* data)
    : FilterWithParameter_cls(chain)
{
    // An entry is taken for a filter without a source. Taking one for a copy as well would strand
    // it as soon as the assignment replaced mParamIndex.
    auto* own = new LayerColorCurveData_cls(chain, data == nullptr);
    // A copy shares the source's pool entry.
    if (data != nullptr)
        *own = *data;
    // GetPCData casts this pointer back without a check, so it has to be a
    // LayerColorCurveData_cls.
    SetPData(own);
    mbDataFilter = true;
    ConstructorCommon(chain, _("Density Curve"), kFilterLayerColorCurve);
    mpCFilterGUI = new LayerColorCurveGUI_cls(this);
}

LayerColorCurve_cls::~LayerColorCurve_cls()
{
    // The views must not keep drawing the points of a filter that is gone.
    if (GetPParamActive() != nullptr && AnimationSeam_cls::mspFnParameterGone != nullptr)
        AnimationSeam_cls::mspFnParameterGone(GetPParamActive());
}

void LayerColorCurve_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<LayerColorCurveGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    ConnectParameterToTL();
}

namespace {

// The start and end point from the parameter's current values.
void CurvePoints(LayerColorCurveData_cls* d, double start[3], double end[3])
{
    static const double kDefault[6] = {0, 0, 0, 1, 1, 0};
    const double* v = d->GetPInterpolated();
    // Without interpolated values the ramp runs from (0, 0, 0) to (1, 1, 0), the same points a new
    // entry starts with.
    if (v == nullptr)
        v = kDefault;
    for (int a = 0; a < 3; ++a) {
        start[a] = v[a];
        end[a] = v[3 + a];
    }
}

} // namespace

// Carries the points as interpolated now, so the string changes while they are animated. Type 0
// with dither, densities 0 and 0.1 and the default points gives
// "ColorCurve::1:0:1:0.000000:0.100000:0:0:0:1:1:0::". The coordinates have six significant
// digits, so a smaller change does not show. When disabled, no setting appears at all.
wxString LayerColorCurve_cls::GetFilterStatusStr()
{
    LayerColorCurveData_cls* d = GetPCData();
    if (!d->mCValid.mValue)
        return wxT("ColorCurve::0::");
    double s[3], e[3];
    CurvePoints(d, s, e);
    return CLocale_cls::FormatWX("ColorCurve::1:%u:%d:%f:%f:%g:%g:%g:%g:%g:%g::", d->mCType.mValue,
                                 d->mCDither.mValue ? 1 : 0, static_cast<double>(d->mCDensityIn.mValue),
                                 static_cast<double>(d->mCDensityOut.mValue), s[0], s[1], s[2], e[0], e[1], e[2]);
}

void LayerColorCurve_cls::ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims)
{
    const VoxelSize size{dims[0], dims[1], dims[2]};
    LayerColorCurveData_cls* d = GetPCData();
    if (!d->mCValid.mValue) {
        // The output has to be filled even when the filter is off. memcpy needs in and out to be
        // separate buffers.
        std::memcpy(out, in, size.Count());
        return;
    }
    // The settings are copied out before the lock is taken, and the kernel works from this struct
    // rather than from the block the panel edits.
    DensityCurveSettings settings;
    settings.operation = d->mCType.mValue;
    settings.dither = d->mCDither.mValue;
    settings.densityIn = d->mCDensityIn.mValue;
    settings.densityOut = d->mCDensityOut.mValue;
    CurvePoints(d, settings.start, settings.end);
    DensityCurveResult r;
    {
        // The inner block releases the lock before a failed allocation is shown.
        FilterWorkerLock_cls lock;
        // The batch size is "ThreadNumFilter=" itself, whatever the
        // multi-thread switch says.
        r = DensityCurveRun(out, in, size, settings, FilterThreadCount(true));
    }
    if (r == DensityCurveResult::NoRamp)
        ShowAllocationFailure(this, "*pRamp", "ColorCurve");
}

LayerColorCurveData_cls* LayerColorCurve_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    return FilterRegistry_cls::ReadParameterBlock<LayerColorCurveData_cls>(chain, in);
}

void LayerColorCurve_cls::RegisterType()
{
    // The id is the one the constructor and SerializeConf use; all three have to stay the same for
    // saved blocks to be matched to this type.
    FilterRegistry_cls::RegisterParameterType<LayerColorCurveData_cls>(kFilterLayerColorCurve);
}
