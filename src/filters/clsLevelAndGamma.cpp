/*
 * Maps each voxel byte through a table of 256 entries built from input range, output range, gamma
 * and offset. These six values are animated and live in a pooled parameter, while the smooth flag
 * is an ordinary setting; GetValues joins them for the table, the status string and the
 * single-value queries. It reads them anew on each call, so the results follow the current
 * interpolated state. ProcessXYZData builds the table once per frame and then applies it on one or
 * several threads.
 */
#include "filters/clsLevelAndGamma.h"

#include <cstring>

#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "base/clsCLocale.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {
// In the order of the panel rows: the IN pair, the OUT pair, then the two numbers of the Gamma
// row. Used both for new pool entries and when a panel is built.
const double kInitial[6] = {0.0, 1.0, 0.0, 1.0, 1.0, 0.0};
} // namespace

// ---------------------------------------------------------------------------
// settings

LevelAndGammaData_cls::LevelAndGammaData_cls(FilterCtrl_cls* chain, bool takeEntry)
    : FilterWithParameterData_cls(chain), mCSmooth(wxT("FilterLevelSmooth"), wxT("0"))
{
    ReDefineList();
    // Off from here on, so that registering the items again leaves the current smooth flag alone.
    mCConfItemList.mbSetDefault = false;
    if (takeEntry)
        mParamIndex = Pool().TakeEntry(GetSlotIndex());
}

FilterParameterPool_cls& LevelAndGammaData_cls::Pool()
{
    // The two pointers mark the begin and end of the array, so the 6 here and the array length
    // have to change together.
    static FilterParameterPool_cls pool(6, L"LevelAndGamma", {kInitial, kInitial + 6});
    return pool;
}

void LevelAndGammaData_cls::ReDefineList()
{
    ReDefineListBase();
    mCConfItemList.Add(&mCSmooth, wxT("FilterLevelSmooth"), wxT(""));
}

int LevelAndGammaData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new LevelAndGamma_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

LevelAndGammaGUI_cls::LevelAndGammaGUI_cls(LevelAndGamma_cls* item) : FilterGUI_cls(item), mpCLevel(item) {}

void LevelAndGammaGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    double* v = mpCLevel->GetPCData()->GetPInterpolated();
    // The panel starts from the values of the key at time 0.
    if (v != nullptr)
        std::memcpy(v, kInitial, sizeof(kInitial));
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 60;
    if (v != nullptr) {
        // mControlWidth applies to the controls added after it is set. The row narrows it for the
        // number fields and puts it back for the slider and for later rows.
        const int keepWidth = form->mControlWidth;
        // Each row shows one pair twice, as a field on either side and as the two thumbs of a
        // slider between them. All three controls point at the same two doubles.
        auto rangeRow = [&](const wxString& label, double* pair) {
            form->CombinePointerSizer(3, label, true);
            form->mControlWidth = 25;
            form->CombinePointer(3, &pair[0], wxString());
            form->mControlWidth = keepWidth;
            form->CombinePointer(16, pair, wxString());
            // Thumb positions 0..100 over 100 steps: values 0..1.
            form->SetRange(0, 100, -1, 100);
            form->mControlWidth = 25;
            form->CombinePointer(3, &pair[1], wxString());
            form->mControlWidth = keepWidth;
        };
        rangeRow(wxT("IN"), &v[0]);
        rangeRow(_("OUT"), &v[2]);
        form->CombinePointerSizer(2, _("Gamma"), true);
        form->CombinePointer(3, &v[4], wxString());
        form->CombinePointer(3, &v[5], wxString());
    }
    form->FinishSetting(sizer, true, index);
    form->SetFuncHook(FilterCtrl_cls::FuncHookAssign, 2, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
}

void LevelAndGammaGUI_cls::HideAndShowItems()
{
    if (mpCMNumPanel == nullptr)
        return;
    mpCMNumPanel->Layout();
    UpdateColumnLayout(mpCLevel);
}

void LevelAndGammaGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the filter

LevelAndGamma_cls::LevelAndGamma_cls(FilterCtrl_cls* chain, const LevelAndGammaData_cls* data)
    : FilterWithParameter_cls(chain)
{
    // Just a filter without a source takes a pool entry; a copy gets its index by the assignment
    // below.
    auto* own = new LevelAndGammaData_cls(chain, data == nullptr);
    // A copy shares the source's pool entry.
    if (data != nullptr)
        *own = *data;
    SetPData(own);
    mbDataFilter = true;
    ConstructorCommon(chain, _("Level Gamma"), kFilterLevelAndGamma);
    mpCFilterGUI = new LevelAndGammaGUI_cls(this);
}

void LevelAndGamma_cls::SetMNumAdvanced(wxWindow* parent)
{
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    dialog->mLabelWidth = 100;
    // The flag is not part of the animated values, so it is one setting for the whole time line.
    dialog->CombinePointer(4, &GetPCData()->mCSmooth.mValue, _("Smooth"));
    dialog->FinishSettingDLG(false, false, true);
    mpCAdvanced = dialog;
}

void LevelAndGamma_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<LevelAndGammaGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    ConnectParameterToTL();
    // Comes last, after SetMNumPanel has written the initial values and the parameter is
    // connected.
    RefreshTop();
}

LevelGammaValues LevelAndGamma_cls::GetValues()
{
    LevelAndGammaData_cls* d = GetPCData();
    return LevelGammaValues::From(d->GetPInterpolated(), d->mCSmooth.mValue);
}

// Uses the input range alone and ignores the enabled flag, unlike GetLevelMapping, which applies
// all the values and returns x unchanged when the filter is off.
double LevelAndGamma_cls::GetLevelIn(double x)
{
    const LevelGammaValues v = GetValues();
    return LevelGammaRampLinear(x, v.inLow, v.inHigh);
}

double LevelAndGamma_cls::GetLevelMapping(double x)
{
    if (!GetPCData()->mCValid.mValue)
        return x;
    return LevelGammaMapping(x, GetValues());
}

// The smooth flag is not in this string; GetAdvancedStatusStr adds it. A caller that detects
// changed settings by their status needs both.
wxString LevelAndGamma_cls::GetFilterStatusStr()
{
    LevelAndGammaData_cls* d = GetPCData();
    if (!d->mCValid.mValue)
        return wxT("LevelAndGamma::0::");
    const LevelGammaValues v = GetValues();
    return CLocale_cls::FormatWX("LevelAndGamma::1:%g:%g:%g:%g:%g:%g::", v.inLow, v.inHigh, v.outLow, v.outHigh,
                                 v.gamma, v.offset);
}

wxString LevelAndGamma_cls::GetAdvancedStatusStr()
{
    LevelAndGammaData_cls* d = GetPCData();
    return d->mCValid.mValue && d->mCSmooth.mValue ? wxT("smooth::") : wxT("");
}

void LevelAndGamma_cls::ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims)
{
    // The cast makes the whole product size_t. In 32 bits, 2048 * 2048 * 1024 would wrap to 0.
    const size_t n = size_t(dims[0]) * dims[1] * dims[2];
    if (!GetPCData()->mCValid.mValue) {
        std::memcpy(out, in, n);
        return;
    }
    // A byte has 256 possible values, so the curve is worked out 256 times instead of once per
    // voxel; a 64 * 64 * 64 frame has 262144 of them.
    unsigned char table[256];
    LevelGammaTable(table, GetValues());
    const int threads = FilterThreadCount();
    // A single thread works without the worker lock; the lock is taken just for the threaded run
    // and held until the method returns.
    if (threads < 2) {
        LevelGammaApply(out, in, n, table, 1);
        return;
    }
    FilterWorkerLock_cls lock;
    LevelGammaApply(out, in, n, table, threads);
}

LevelAndGammaData_cls* LevelAndGamma_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    return FilterRegistry_cls::ReadParameterBlock<LevelAndGammaData_cls>(chain, in);
}

void LevelAndGamma_cls::RegisterType()
{
    FilterRegistry_cls::RegisterParameterType<LevelAndGammaData_cls>(kFilterLevelAndGamma);
}
