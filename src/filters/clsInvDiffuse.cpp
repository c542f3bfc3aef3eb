/*
 * Sharpens a voxel frame in a chosen number of passes, or hands it through unchanged when
 * disabled. The settings are a plain member of the filter, and the panel edits the pass count in
 * place, so the next call of Process picks it up. Process does the work for ProcessXYZData: it
 * takes the worker lock, sets up the thread count, runs the kernel on buffers that stay with the
 * filter, and reports a failed allocation after the lock is released.
 */
#include "filters/clsInvDiffuse.h"

#include <cstring>

#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "filters/kernels/InvDiffuseKernel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

// ---------------------------------------------------------------------------
// settings

InvDiffuseData_cls::InvDiffuseData_cls() : mCIteration(wxT("InvDiffuseIteration="), wxT("1"))
{
    mCConfItemList.Add(&mCIteration, wxT("InvDiffuseIteration="), wxT("1"));
    // A file's count keeps to what the panel offers: each pass is a full
    // filter run.
    mCIteration.SetReadRange(1, 6);
    // Registering again (with the default) must keep the current value.
    mCConfItemList.mbSetDefault = false;
}

// mbSetDefault is already off by now, so the "1" passed here does not replace a current count of,
// say, 4.
void InvDiffuseData_cls::ReDefineList()
{
    ReDefineListBase();
    mCConfItemList.Add(&mCIteration, wxT("InvDiffuseIteration="), wxT("1"));
}

int InvDiffuseData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    // The new filter copies this block by value; there is no shared pool entry behind these
    // settings.
    return chain->AddToList(index, new InvDiffuse_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

InvDiffuseGUI_cls::InvDiffuseGUI_cls(InvDiffuse_cls* item) : FilterGUI_cls(item), mpCInvDiffuse(item) {}

void InvDiffuseGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->CombinePointerSizer(1, _("Iteration"), true);
    form->CombinePointer(11, &mpCInvDiffuse->mCData.mCIteration.mValue, wxString());
    // The same limits as SetReadRange in the settings; change both together, or a file could hold
    // a count the panel does not offer.
    form->SetRange(1, 6);
    form->FinishSetting(sizer, true, index);
    SetHookCommonSettings(form, FuncHookHideItem);
}

void InvDiffuseGUI_cls::HideAndShowItems()
{
    if (mpCMNumPanel == nullptr)
        return;
    mpCMNumPanel->Layout();
    UpdateColumnLayout(mpCInvDiffuse);
}

void InvDiffuseGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the filter

InvDiffuse_cls::InvDiffuse_cls(FilterCtrl_cls* chain, const InvDiffuseData_cls* data) : FilterBase_cls(chain)
{
    // Without a source the constructed defaults stay, which means one pass.
    if (data != nullptr)
        mCData = *data;
    mbDataFilter = true;
    ConstructorCommon(chain, _("Inverse Diffuse"), kFilterInvDiffuse);
    mpCFilterGUI = new InvDiffuseGUI_cls(this);
}

void InvDiffuse_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<InvDiffuseGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
}

wxString InvDiffuse_cls::GetFilterStatusStr()
{
    // The count is left out while the filter is off, so changing it then does not alter the
    // string. Enabled with 3 passes it reads "InvDiffuse::1:3:".
    if (!mCData.mCValid.mValue)
        return wxT("InvDiffuse::0::");
    return CLocale_cls::FormatWX("InvDiffuse::1:%d:", mCData.mCIteration.mValue);
}

void InvDiffuse_cls::ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims)
{
    // The result is dropped because this interface returns nothing; call Process directly to learn
    // whether the frame was filtered.
    Process(out, in, dims);
}

bool InvDiffuse_cls::Process(unsigned char* out, const unsigned char* in, const unsigned int* dims)
{
    const VoxelSize size{dims[0], dims[1], dims[2]};
    // Fewer than one step (only from a file) leaves the frame as it is.
    if (!mCData.mCValid.mValue || mCData.mCIteration.mValue < 1) {
        // A disabled filter still has to fill out. The two buffers must not overlap, as memcpy
        // requires.
        std::memcpy(out, in, size.Count());
        return false;
    }
    InvDiffuseResult r;
    {
        // Covers the thread setup as well as the run, since mThreadNum and mCWork are members that
        // each call uses again. The inner block ends the lock before a failure is shown.
        FilterWorkerLock_cls lock;
        InitializeThreadCtrl();
        r = InvDiffuseRun(out, in, size, mCData.mCIteration.mValue, mThreadNum, mCWork);
    }
    switch (r) {
    case InvDiffuseResult::Done: return true;
    case InvDiffuseResult::NoFromBuffer: ShowAllocationFailure(this, "*pFrom", "InvDiffuse"); break;
    case InvDiffuseResult::NoToBuffer: ShowAllocationFailure(this, "*pTo", "InvDiffuse"); break;
    }
    return false;
}

InvDiffuseData_cls InvDiffuse_cls::ReadDataBlock(std::wistream& in)
{
    // Starts from a fresh block, so the count of 1 and the read range are in place before the
    // lines are read.
    InvDiffuseData_cls data;
    data.ReadDataBlockLines(in);
    return data;
}

void InvDiffuse_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    // The chain is ignored because this block needs no slot or pool entry. The new object goes to
    // the caller as a raw pointer.
    entry.mpReadBlock = [](FilterCtrl_cls*, std::wistream& in) -> FilterData_cls* {
        return new InvDiffuseData_cls(ReadDataBlock(in));
    };
    entry.mpMakeSettings = FilterRegistry_cls::MakeSettingsByCopy<InvDiffuseData_cls>;
    FilterRegistry_cls::Register(kFilterInvDiffuse, entry);
}
