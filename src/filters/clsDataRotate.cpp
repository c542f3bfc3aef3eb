/*
 * Turns the voxels of a frame about one axis by an animated angle. The angle lives in a pool
 * shared by the slots and is read at the current time through GetAngle; axis, trimming and
 * interpolation are plain settings. ProcessXYZData gathers them all and hands them to the kernel,
 * which writes the output block. Two status texts describe the same inputs, one for axis and angle
 * and one for the advanced options, so a new setting that affects the voxels belongs in one of
 * them.
 */
#include "filters/clsDataRotate.h"

#include <cstring>

#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "base/clsCLocale.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

// ---------------------------------------------------------------------------
// settings

DataRotateData_cls::DataRotateData_cls(FilterCtrl_cls* chain, bool takeEntry)
    : FilterWithParameterData_cls(chain)
    , mCAxis(wxT("DataRotateAxis="), wxT("0"))
    , mCTrim(wxT("DataRotateTrim="), wxT("1"))
    , mCBilinear(wxT("DataRotateBilinear="), wxT("1"))
{
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    // A file's axis keeps to the three there are.
    mCAxis.SetReadRange(0, 2);
    // Skipped for an object that is about to receive a copy, since the copied index names the
    // entry to use.
    if (takeEntry)
        mParamIndex = Pool().TakeEntry(GetSlotIndex());
}

FilterParameterPool_cls& DataRotateData_cls::Pool()
{
    // One value per entry, the angle in degrees, starting at 0. The pool is created at the first
    // call and serves every slot.
    static FilterParameterPool_cls pool(1, L"DataRotate", {0.0});
    return pool;
}

void DataRotateData_cls::ReDefineList()
{
    ReDefineListBase();
    mCConfItemList.Add(&mCAxis, wxT("DataRotateAxis="), wxT(""));
    mCConfItemList.Add(&mCTrim, wxT("DataRotateTrim="), wxT(""));
    mCConfItemList.Add(&mCBilinear, wxT("DataRotateBilinear="), wxT(""));
}

int DataRotateData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new DataRotate_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

DataRotateGUI_cls::DataRotateGUI_cls(DataRotate_cls* item) : FilterGUI_cls(item), mpCRotate(item) {}

void DataRotateGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    DataRotateData_cls* data = mpCRotate->GetPCData();
    // Null when there is no parameter entry; the panel then offers the axis alone.
    double* angle = data->GetPInterpolated();
    // The panel starts from the angle 0, as the key at time 0 does.
    if (angle != nullptr)
        angle[0] = 0.0;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 80;
    form->mListWidth = 48;
    static wxString axes[3] = {wxT("X"), wxT("Y"), wxT("Z")};
    // The count has to match the controls added next: the axis list, plus the angle field if there
    // is an angle to bind.
    form->CombinePointerSizer(angle != nullptr ? 2 : 1, _("Axis/Degree"), true);
    // The list position is the axis number itself, 0 for X, 1 for Y and 2 for Z, the same range
    // the constructor allows for a file.
    form->CombinePointer(6, &data->mCAxis.mValue, wxString(), true, 3, axes, 0, 0);
    if (angle != nullptr)
        form->CombinePointer(3, angle, wxString());
    form->FinishSetting(sizer, true, index);
    form->SetFuncHook(FilterCtrl_cls::FuncHookAssign, 2, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
}

void DataRotateGUI_cls::HideAndShowItems()
{
    if (mpCMNumPanel == nullptr)
        return;
    mpCMNumPanel->Layout();
    UpdateColumnLayout(mpCRotate);
}

void DataRotateGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the filter

DataRotate_cls::DataRotate_cls(FilterCtrl_cls* chain, const DataRotateData_cls* data) : FilterWithParameter_cls(chain)
{
    // Only an item without source settings takes a new pool entry; otherwise the assignment below
    // would overwrite its index and strand it.
    auto* own = new DataRotateData_cls(chain, data == nullptr);
    // A copy shares the source's pool entry.
    if (data != nullptr)
        *own = *data;
    SetPData(own);
    // This item rewrites voxels through ProcessXYZData, whereas a clip box leaves them alone and
    // does not set the flag.
    mbDataFilter = true;
    ConstructorCommon(chain, _("Data Rotate"), kFilterDataRotate);
    mpCFilterGUI = new DataRotateGUI_cls(this);
}

void DataRotate_cls::SetMNumAdvanced(wxWindow* parent)
{
    DataRotateData_cls* data = GetPCData();
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    dialog->mLabelWidth = 180;
    // Both options are bound to this item's own settings, unlike the clip box's advanced option,
    // which is shared.
    dialog->CombinePointer(4, &data->mCTrim.mValue, wxT("trim outside"));
    dialog->CombinePointer(4, &data->mCBilinear.mValue, wxT("Bilinear / NearestNeibour"));
    dialog->FinishSettingDLG(false, false, true);
    mpCAdvanced = dialog;
}

void DataRotate_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<DataRotateGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    ConnectParameterToTL();
}

// Gives the angle in degrees, or 0 when there is no parameter, so callers need no null check.
double DataRotate_cls::GetAngle()
{
    const double* values = GetPCData()->GetPInterpolated();
    return values != nullptr ? values[0] : 0.0;
}

// Describes the rotation at the current time, so the text changes as the angle is animated. Axis 2
// at 45 degrees gives "DataRotate::1:2:45::".
wxString DataRotate_cls::GetFilterStatusStr()
{
    DataRotateData_cls* d = GetPCData();
    if (!d->mCValid.mValue)
        return wxT("DataRotate::0::");
    return CLocale_cls::FormatWX("DataRotate::1:%u:%g::", d->mCAxis.mValue, GetAngle());
}

// Trimming on and interpolation off gives "1:0::". A disabled item gives no text, so changing its
// options makes no difference.
wxString DataRotate_cls::GetAdvancedStatusStr()
{
    DataRotateData_cls* d = GetPCData();
    if (!d->mCValid.mValue)
        return wxString();
    return CLocale_cls::FormatWX("%d:%d::", d->mCTrim.mValue ? 1 : 0, d->mCBilinear.mValue ? 1 : 0);
}

// The caller provides both blocks, each with one byte per voxel for the product of the three
// dimensions. They must not overlap, as the disabled path uses memcpy.
void DataRotate_cls::ProcessXYZData(unsigned char* out, const unsigned char* in, const unsigned int* dims)
{
    const VoxelSize size{dims[0], dims[1], dims[2]};
    DataRotateData_cls* d = GetPCData();
    if (!d->mCValid.mValue) {
        // The output is filled even when the item is off, so whatever reads it next gets the
        // unchanged voxels.
        std::memcpy(out, in, size.Count());
        return;
    }
    DataRotateSettings settings;
    settings.axis = d->mCAxis.mValue;
    settings.trim = d->mCTrim.mValue;
    settings.trilinear = d->mCBilinear.mValue;
    settings.angleDegrees = GetAngle();
    for (int a = 0; a < 3; ++a)
        settings.boxScale[a] = msABoxScale[a];
    DataRotateResult r;
    {
        // Thread control is set up under the lock and before the run, because the kernel is given
        // this item along with its tables.
        FilterWorkerLock_cls lock;
        InitializeThreadCtrl();
        r = DataRotateRun(out, in, size, settings, mCTables, *this);
    }
    // Reported after the inner scope has released the worker lock, so the message does not hold up
    // other work waiting for it.
    if (r == DataRotateResult::NoTables)
        ShowAllocationFailure(this, "*pTable", "DataRotate");
}

// The chain is passed on because the settings use its slot to reach their pool entry.
DataRotateData_cls* DataRotate_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    return FilterRegistry_cls::ReadParameterBlock<DataRotateData_cls>(chain, in);
}

void DataRotate_cls::RegisterType()
{
    FilterRegistry_cls::RegisterParameterType<DataRotateData_cls>(kFilterDataRotate);
}
