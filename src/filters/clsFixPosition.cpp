/*
 * Measures how far a slot's voxels moved between consecutive frames and turns that into a
 * translation. RefreshFilter leads to DoCalc, which compares the incoming frame with the one kept
 * from an earlier call and writes the result into a table indexed by frame. CopyResult turns the
 * table into keys of the active parameter, and GetTranslate sums that parameter, not the table, so
 * a measurement has no effect on the translation until it is copied. Frames have to arrive in
 * rising order, one by one, to be measured. Copied settings share one pool entry, while the table
 * and the kept frame belong to each filter.
 */
#include "filters/clsFixPosition.h"
#include "widgets/clsWidgetCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <wx/intl.h>

#include "animation/clsAnimationSeam.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "base/clsCLocale.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "filters/kernels/FixPositionKernel.h"
#include "filters/clsFiltersSeam.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

// ---------------------------------------------------------------------------
// settings

FilterFixPositionData_cls::FilterFixPositionData_cls(FilterCtrl_cls* chain, bool takeEntry)
    : FilterWithParameterData_cls(chain), mCTrackingAxis(wxT("TrackingAxisOnOff="), wxT("1 1 1"))
{
    ReDefineList();
    // Cleared after the first registration, so that a later ReDefineList keeps loaded or edited
    // values.
    mCConfItemList.mbSetDefault = false;
    // Without takeEntry, mParamIndex stays -1 until the caller assigns another block over this
    // one.
    if (takeEntry)
        mParamIndex = Pool().TakeEntry(GetSlotIndex());
}

FilterParameterPool_cls& FilterFixPositionData_cls::Pool()
{
    // Built on the first call and shared by all slots; GetPParamActive picks the entry by slot
    // index and mParamIndex.
    static FilterParameterPool_cls pool(3, L"FixPosition", {0.0, 0.0, 0.0});
    return pool;
}

void FilterFixPositionData_cls::ReDefineList()
{
    ReDefineListBase();
    mCConfItemList.Add(&mCTrackingAxis, wxT("TrackingAxisOnOff="), wxT(""));
}

int FilterFixPositionData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    // This block is the source, so the new filter refers to the same pool entry and an edit of the
    // parameter shows in both.
    return chain->AddToList(index, new FilterFixPosition_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

FilterFixPositionGUI_cls::FilterFixPositionGUI_cls(FilterFixPosition_cls* item)
    : FilterGUI_cls(item), mpCFixPosition(item)
{
}

void FilterFixPositionGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->CombinePointerSizer(2, wxString(), true);
    const int check = form->CombinePointer(4, &mpCFixPosition->mbDoCalc, _("Do Calc"));
    const int button = form->CombinePointerButton(6509, _("Copy Result"));
    // The three fields point straight into the interpolated values, so the row is left out when
    // there are none.
    if (double* v = mpCFixPosition->GetPCData()->GetPInterpolated()) {
        form->CombinePointerSizer(3, _("Pos"), true);
        for (int a = 0; a < 3; ++a)
            form->CombinePointer(3, &v[a], wxString());
    }
    form->FinishSetting(sizer, true, index);
    if (wxWindow* w = form->GetPCwxWindow(check))
        w->SetToolTip(_("calc on retexture"));
    mpCCustomA = form->GetPCwxWindow(button);
    if (mpCCustomA != nullptr)
        mpCCustomA->SetToolTip(_("copy to TimeLine"));
    form->SetFuncHook(FilterCtrl_cls::FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FilterCtrl_cls::FuncHookRefreshTop, 2, -1, nullptr);
    form->SetFuncHook(FilterCtrl_cls::FuncHookChanged, 8, -1, nullptr);
    // The header button still opens and closes the panel.
    form->SetFuncHook(FilterGUI_cls::FuncHookHideButton, 6, form->GetItemId(kHeaderButtonItem), nullptr);
}

void FilterFixPositionGUI_cls::HideAndShowItems()
{
    // There is no panel until SetMNumPanel has run.
    if (mpCMNumPanel == nullptr)
        return;
    mpCMNumPanel->Layout();
    UpdateColumnLayout(mpCFixPosition);
}

void FilterFixPositionGUI_cls::CustomA()
{
    CopyResult();
}

void FilterFixPositionGUI_cls::CopyResult()
{
    mpCFixPosition->CopyResult();
}

void FilterFixPositionGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the filter

FilterFixPosition_cls::FilterFixPosition_cls(FilterCtrl_cls* chain, const FilterFixPositionData_cls* data)
    : FilterWithParameter_cls(chain), mVDisplacement(kFrameCount, std::array<double, 3>{0.0, 0.0, 0.0})
{
    // An entry is taken just when there is no source. With a source, the assignment below replaces
    // mParamIndex, and an entry taken here would be left with no block pointing to it.
    auto* own = new FilterFixPositionData_cls(chain, data == nullptr);
    // A copy shares the source's pool entry; the tracking state starts anew.
    if (data != nullptr)
        *own = *data;
    // GetPCData casts this pointer back without a check, so the block set here has to be a
    // FilterFixPositionData_cls.
    SetPData(own);
    ConstructorCommon(chain, _("FixPosition"), kFilterFixPosition);
    mpCFilterGUI = new FilterFixPositionGUI_cls(this);
}

FilterFixPosition_cls::~FilterFixPosition_cls()
{
    if (GetPParamActive() != nullptr && AnimationSeam_cls::mspFnParameterGone != nullptr)
        AnimationSeam_cls::mspFnParameterGone(GetPParamActive());
}

void FilterFixPosition_cls::SetMNumAdvanced(wxWindow* parent)
{
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    dialog->mLabelWidth = 100;
    // The check boxes work on the array that DoCalc reads, so a change applies from the next
    // measured frame; entries already in the table stay as they are.
    bool* axis = GetPCData()->mCTrackingAxis.mAValue;
    dialog->CombinePointerSizer(3, wxT("Track On/Off"), true);
    dialog->CombinePointer(4, &axis[0], _("X axis"));
    dialog->CombinePointer(4, &axis[1], _("Y axis"));
    dialog->CombinePointer(4, &axis[2], _("Z axis"));
    dialog->FinishSettingDLG(false, false, true);
    dialog->SetMinSize(wxSize(300, -1));
    dialog->Fit();
    mpCAdvanced = dialog;
}

void FilterFixPosition_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<FilterFixPositionGUI_cls*>(mpCFilterGUI)
        ->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    ConnectParameterToTL();
}

wxString FilterFixPosition_cls::GetFilterStatusStr()
{
    return CLocale_cls::FormatWX("FixPosition::%d", GetPCData()->mCValid.mValue ? 1 : 0);
}

std::array<double, 3> FilterFixPosition_cls::GetDisplacement(int frame) const
{
    // The check comes before the cast to size_t, where a negative frame would become a huge index.
    if (frame < 0 || frame >= kFrameCount)
        return {0.0, 0.0, 0.0};
    return mVDisplacement[static_cast<size_t>(frame)];
}

void FilterFixPosition_cls::SetDisplacement(int frame, double x, double y, double z)
{
    if (frame >= 0 && frame < kFrameCount)
        mVDisplacement[static_cast<size_t>(frame)] = {x, y, z};
}

// Returning early on a disabled filter or null input leaves the kept frame alone. If frame 4 was
// kept and 5 and 6 came while disabled, frame 7 is not measured, as 5 would be the next in line.
void FilterFixPosition_cls::DoCalc(int frame, const unsigned char* data, const unsigned int* dims)
{
    if (!GetPCData()->mCValid.mValue || data == nullptr || dims == nullptr)
        return;
    const VoxelSize size{dims[0], dims[1], dims[2]};
    // Held to the end of the method, so it covers both the search in mVKept and its replacement.
    FilterWorkerLock_cls lock;
    const bool sameSize = mbKept && mKeptSize[0] == size.x && mKeptSize[1] == size.y && mKeptSize[2] == size.z;
    // With frame 4 kept, 5 is measured, but a repeated 4 or a jump to 7 is just kept and its table
    // entry stays unchanged. Equal sizes are required because both buffers are searched with the
    // one size.
    if (mbDoCalc && sameSize && frame == mKeptIndex + 1 && frame >= 0 && frame < kFrameCount) {
        double min[3] = {0.0, 0.0, 0.0};
        double max[3] = {1.0, 1.0, 1.0};
        GetClippingInformation(min, max, wxString());
        const DriftBlock block = DriftBlockOf(size, min, max);
        const std::array<int, 3> d = DriftSearch(data, mVKept.data(), size, block, FilterThreadCount(true),
                                                 [](int dx, int dy, int dz) {
                                                     std::printf("thread start %d %d %d\n", dx, dy, dz);
                                                 });
        const bool* on = GetPCData()->mCTrackingAxis.mAValue;
        // All three axes are searched whatever the switches say; a switched-off axis is merely
        // stored as 0. A drift of (2, -1, 3) with Y off is stored as (2, 0, 3), while the log line
        // still shows -1.
        SetDisplacement(frame, on[0] ? d[0] : 0, on[1] ? d[1] : 0, on[2] ? d[2] : 0);
        std::printf("offset= %d %d %d\n", d[0], d[1], d[2]);
        std::fflush(stdout);
    }
    // Has to follow the search, which still needs the old voxels. It also runs when nothing was
    // measured, so that after "Do Calc" is switched on the next frame already finds its
    // predecessor.
    mVKept.assign(data, data + size.Count());
    mKeptSize[0] = size.x;
    mKeptSize[1] = size.y;
    mKeptSize[2] = size.z;
    mbKept = true;
    mKeptIndex = frame;
}

void FilterFixPosition_cls::CopyResult()
{
    DF3SeqCtrl_cls* slots = FilterCtrl_cls::Slots();
    // With no slots or no hook the count is 0, and the copy then consists of the zero key at time
    // 0 alone.
    CopyResult(slots != nullptr && FiltersSeam_cls::mspFnMaxFrame != nullptr ? FiltersSeam_cls::mspFnMaxFrame(slots) : 0);
    if (MultiNumericalInputsPanel_cls* form = GetPForm())
        WidgetCommon_cls::SendMenuEventToTop(form, WidgetCommon_cls::kIdRefresh);
}

void FilterFixPosition_cls::CopyResult(int maxFrame)
{
    Parameters_cls* param = GetPParamActive();
    if (param == nullptr)
        return;
    // The keys are collected in a local parameter and handed over in one call at the end.
    Parameters_cls steps(3, L"FixPosition");
    const double zero[3] = {0.0, 0.0, 0.0};
    steps.mCTimeDepend.mValue = true;
    steps.ExecCommandSetKey(0.0, zero, 4, zero, zero);
    // Frames past the table have no entry to copy.
    const int last = std::min(maxFrame, kFrameCount - 1);
    for (int t = 1; t <= last; ++t) {
        const std::array<double, 3>& now = mVDisplacement[static_cast<size_t>(t)];
        // A step key holds its value until the next one, so a run of equal entries needs one key.
        // With maxFrame 10 and x entries 0, 2, 2, 0, keys are set at 0, 0.1 and 0.3.
        if (now == mVDisplacement[static_cast<size_t>(t - 1)])
            continue;
        // Key times are fractions of maxFrame: frame 5 of 20 lies at 0.25. GetTranslate divides
        // the same way, so both need the same maxFrame. It cannot be 0 here, as the loop would not
        // have been entered.
        steps.ExecCommandSetKey(static_cast<double>(t) / maxFrame, now.data(), 4, zero, zero);
    }
    param->CopyParameterFromP(&steps, false);
}

void FilterFixPosition_cls::GetTranslate(double* out, int frame, int maxFrame, const unsigned int* size)
{
    // Cleared first, so each early return means no translation.
    out[0] = out[1] = out[2] = 0.0;
    Parameters_cls* param = GetPParamActive();
    if (size == nullptr || size[0] == 0 || size[1] == 0 || size[2] == 0 || param == nullptr)
        return;
    TimeCtrl_cls* time = SlotsClock();
    for (int i = 0; i <= frame; ++i) {
        const double remapped = time != nullptr ? time->GetRemappedIndexDouble(i) : static_cast<double>(i);
        // Only time-line frames that land on a data frame moved the data.
        if (std::fmod(remapped + 0.00001, 1.0) >= 0.00002)
            continue;
        const double t = maxFrame > 0 ? static_cast<double>(i) / maxFrame : 0.0;
        const double* v = param->GetPInterpolatedValue(t, 0.0);
        // Each value is relative to the frame before, hence the running sum: 1, 1 and -2 bring the
        // content back to where it started.
        for (int a = 0; a < 3; ++a)
            out[a] += v[a];
    }
    // Turns voxels into a fraction of the extent: a sum of 8 over 256 voxels gives 0.03125.
    for (int a = 0; a < 3; ++a)
        out[a] /= size[a];
}

FilterFixPositionData_cls* FilterFixPosition_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    return FilterRegistry_cls::ReadParameterBlock<FilterFixPositionData_cls>(chain, in);
}

void FilterFixPosition_cls::RegisterType()
{
    FilterRegistry_cls::RegisterParameterType<FilterFixPositionData_cls>(kFilterFixPosition);
}
