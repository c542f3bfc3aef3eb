/*
 * Keeps the animated parameters of chain items in pools and ties each item to its parameter, its
 * time line row and its form. A pool has, for each slot, a row of entries and a matching row of
 * used flags; TakeEntry hands out an index that GetEntry turns back into a pointer. Settings and
 * items both reach their entry through GetPParamActive and do nothing, or answer null or empty
 * text, when there is none. UpdateParameters carries values from the entry to the form, while
 * SetParam writes a value into the entry and then asks for a key.
 */
#include "filters/clsFilterWithParameter.h"

#include <utility>

#include "animation/clsAnimationSeam.h"
#include "animation/clsParameters.h"
#include "filters/clsFilterCtrl.h"
#include "surfaces/clsSurfacesSeam.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

// ---------------------------------------------------------------------------
// FilterParameterPool_cls

FilterParameterPool_cls::FilterParameterPool_cls(unsigned int dimension, std::wstring name,
                                                 std::vector<double> defaults)
    : mDimension(dimension), mStrName(std::move(name)), mVDefault(std::move(defaults))
{
    // Makes the defaults exactly as long as the dimension: with dimension 3, {1} becomes {1, 0,
    // 0}, and a fourth value would be dropped.
    mVDefault.resize(dimension, 0.0);
}

void FilterParameterPool_cls::InitializeStaticMember(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    // Reserves room for the flags only. The slot still counts no entries until TakeEntry adds
    // them.
    msVbParamUsed[slot].reserve(kReserved);
}

// Reuses the first free entry of the slot or appends one. With flags {used, free, used} it returns
// 1 and the pool does not grow; with three used entries it returns 3. A slot out of range counts
// as slot 0, so the index then belongs to slot 0.
int FilterParameterPool_cls::TakeEntry(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        slot = 0;
    Parameters_cls proto(mDimension, mStrName);
    proto.ExecCommandInitSet(mVDefault.data());
    // Flags and entries run in parallel: both grow by one at the end of this method, so an index
    // into one is valid in the other.
    std::vector<bool>& used = msVbParamUsed[slot];
    for (size_t i = 0; i < used.size(); ++i) {
        if (!used[i]) {
            // Copying the prototype over a freed entry brings in the pool's defaults in place of
            // what its last user left.
            msVCParam[slot][i].CopyFromP(&proto);
            used[i] = true;
            return static_cast<int>(i);
        }
    }
    // Built in place: a deque never moves the entries already there.
    msVCParam[slot].emplace_back(mDimension, mStrName);
    msVCParam[slot].back().CopyFromP(&proto);
    used.push_back(true);
    return static_cast<int>(used.size()) - 1;
}

// The pointer stays owned by the pool and remains valid while entries are appended. The used flag
// is not looked at, so a free entry is returned too; IsUsed tells the two apart.
Parameters_cls* FilterParameterPool_cls::GetEntry(int slot, int index)
{
    if (slot < 0 || slot >= kSlotCount || index < 0 || static_cast<size_t>(index) >= msVCParam[slot].size())
        return nullptr;
    return &msVCParam[slot][static_cast<size_t>(index)];
}

size_t FilterParameterPool_cls::GetEntryCount(int slot) const
{
    return (slot < 0 || slot >= kSlotCount) ? 0 : msVCParam[slot].size();
}

bool FilterParameterPool_cls::IsUsed(int slot, int index) const
{
    if (slot < 0 || slot >= kSlotCount || index < 0 || static_cast<size_t>(index) >= msVbParamUsed[slot].size())
        return false;
    return msVbParamUsed[slot][static_cast<size_t>(index)];
}

// ---------------------------------------------------------------------------
// FilterWithParameterData_cls

FilterWithParameterData_cls::FilterWithParameterData_cls(FilterCtrl_cls* chain) : mpCFilterCtrl(chain) {}

// Hands out the entry's own array of current values, not a copy: writing through it changes the
// parameter.
double* FilterWithParameterData_cls::GetPInterpolated()
{
    Parameters_cls* param = GetPParamActive();
    return param != nullptr ? param->mpCurrentValue : nullptr;
}

int FilterWithParameterData_cls::GetSlotIndex() const
{
    return mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetSlotIndex() : 0;
}

wxString FilterWithParameterData_cls::ParameterBlockText()
{
    Parameters_cls* param = GetPParamActive();
    return param != nullptr ? param->Serialize() : wxString();
}

void FilterWithParameterData_cls::ReadParameterBlockLine(std::wistream& in, const std::wstring& line)
{
    if (Parameters_cls* param = GetPParamActive())
        param->ReadStrLine(in, line);
}

// ---------------------------------------------------------------------------
// FilterWithParameter_cls

FilterWithParameter_cls::FilterWithParameter_cls(FilterCtrl_cls* chain) : FilterBase_cls(chain)
{
    mbHasParameter = true;
}

FilterWithParameter_cls::~FilterWithParameter_cls()
{
    // The item removes the row it keeps: after a rename neither the tag nor
    // the name it was added under finds it any more.
    ParametersPanelList_cls* rows = mspCDF3SeqGUI != nullptr && AnimationSeam_cls::mspFnRowList != nullptr
                                        ? AnimationSeam_cls::mspFnRowList(mspCDF3SeqGUI)
                                        : nullptr;
    // The kept pointer is cleared before the rows are laid out again, so the item no longer refers
    // to the removed row.
    if (mpCParametersPanel != nullptr && rows != nullptr) {
        AnimationSeam_cls::mspFnRemoveRowPanel(rows, mpCParametersPanel);
        mpCParametersPanel = nullptr;
        UpdateRowLayout(mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetPFilterPanels() : nullptr);
    }
    // The panel object goes before the settings it is bound to.
    delete mpCFilterGUI;
    mpCFilterGUI = nullptr;
    delete mpCData;
    mpCData = nullptr;
}

// Adds a row for the active parameter under the item's present name and keeps the returned panel,
// which the destructor needs to remove it. Without a time line or a parameter the item simply has
// no row.
void FilterWithParameter_cls::ConnectParameterToTL()
{
    ParametersPanelList_cls* rows = mspCDF3SeqGUI != nullptr && AnimationSeam_cls::mspFnRowList != nullptr
                                        ? AnimationSeam_cls::mspFnRowList(mspCDF3SeqGUI)
                                        : nullptr;
    if (rows == nullptr)
        return;
    Parameters_cls* param = GetPParamActive();
    if (param == nullptr)
        return;
    mpCParametersPanel = AnimationSeam_cls::mspFnAddRow(rows, param, GetName());
    AnimationSeam_cls::mspFnConnectMouse(mspCDF3SeqGUI);
}

void FilterWithParameter_cls::SetParam(int i, double value)
{
    Parameters_cls* param = GetPParamActive();
    if (param == nullptr || i < 0 || static_cast<unsigned int>(i) >= param->GetDimension())
        return;
    // The value must be in place before the key call, which is not given it. Indexes run from 0 to
    // the dimension less one; others are ignored above.
    param->mpCurrentValue[i] = value;
    param->SetKeyIfChanged(-1.0, false);
}

void FilterWithParameter_cls::SetKeyIfChanged(double t)
{
    if (Parameters_cls* param = GetPParamActive())
        param->SetKeyIfChanged(t, false);
}

void FilterWithParameter_cls::UpdateParameters(double t)
{
    Parameters_cls* param = GetPParamActive();
    if (param == nullptr)
        return;
    // Interpolation comes before the form is looked up, so an item without a form still follows
    // the time, and the fields below are refreshed after it.
    param->GetPInterpolatedValue(t, 0.0);
    MultiNumericalInputsPanel_cls* form = GetPForm();
    if (form == nullptr)
        return;
    // Every drawing shows the pose of the time. A text typed into a field
    // and not yet handed over (the field hands it over after it lost the
    // focus) stays: the drawing that the click elsewhere brings would
    // otherwise put the old text back before the field hands it over.
    for (int i = 0; i <= form->GetLastVCIndex(); ++i) {
        GeneralPointer_cls& item = form->Item(i);
        // Only items of these two types keep a pending text; all others are updated even when
        // dirty.
        if ((item.mType == 13 || item.mType == 14) && item.IsDirty())
            continue;
        form->UpdateValues(i, MultiNumericalInputsBase_cls::kSkipNone, true);
    }
}

// A material's opacity may follow one value of a filter.
namespace {
// The constant exists for its initializer, which fills the seam's pointers during static
// initialization. The surfaces code can then reach a filter without knowing this class. The
// functions use the filter unchecked, so callers must pass one that exists.
const bool gSurfacesSeamInstalledByFilterWithParameter = [] {
    SurfacesSeam_cls::mspFnLinkedParams = [](FilterWithParameter_cls* filter) { return filter->GetPParamActive(); };
    // Going through SetParam keeps its index check and its key request for linked values too.
    SurfacesSeam_cls::mspFnSetLinkedParam = [](FilterWithParameter_cls* filter, int index, double value) {
        filter->SetParam(index, value);
    };
    SurfacesSeam_cls::mspFnUpdateLinkedPanel = [](FilterWithParameter_cls* filter) {
        if (FilterGUI_cls* gui = filter->GetPFilterGUI())
            if (gui->mpCMNumPanel != nullptr)
                gui->mpCMNumPanel->UpdateValuesAll(false);
    };
    return true;
}();
} // namespace
