/*
 * Keeps the measured centre and mean of the frames and turns them into a cross in the views and a
 * text on the panel. RefreshFilter hands a frame's voxels to DoCalc, which runs the kernel and
 * fills both the current result and the frame's table entry. DrawBox later takes a frame back from
 * the table and makes it current, together with the box it is drawn in. UpdateResult formats that
 * current state; neither measuring nor drawing rewrites the text by itself.
 */
#include "filters/clsCenterOfMass.h"

#include <algorithm>

#include <GL/gl.h>

#include <wx/intl.h>

#include "animation/clsTimeCtrl.h"
#include "base/clsCLocale.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "filters/clsFiltersSeam.h"
#include "filters/kernels/CenterOfMassKernel.h"
#include "gldraw/clsGLOBJ.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {
// Stands on the panel until the first UpdateResult. mResultType is still -1 then, so
// HideAndShowItems leaves this text alone.
const wchar_t* const kInitialResult = L"<-0.00000, -0.00000, -0.00000>\nNone";
} // namespace

// ---------------------------------------------------------------------------
// settings

FilterCenterOfMassData_cls::FilterCenterOfMassData_cls() : mCType(wxT("CenterOfMassType="), wxT("0"))
{
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    // A file's kind keeps to what the panel offers.
    mCType.SetReadRange(0, 1);
}

void FilterCenterOfMassData_cls::ReDefineList()
{
    ReDefineListBase();
    mCConfItemList.Add(&mCType, wxT("CenterOfMassType="), wxT(""));
}

// The new item copies these settings into its own mCData, so later changes to this object do not
// reach it.
int FilterCenterOfMassData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new FilterCenterOfMass_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

FilterCenterOfMassGUI_cls::FilterCenterOfMassGUI_cls(FilterCenterOfMass_cls* item)
    : FilterGUI_cls(item), mpCCenter(item)
{
}

void FilterCenterOfMassGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    static wxString kinds[2];
    // The position in the list is the value kept in mCType, so the order must match the cases in
    // UpdateResult and the read range set in the constructor. Filling the labels on each call lets
    // a rebuilt panel pick up the current language.
    kinds[0] = _("[0-1] Coord.");
    kinds[1] = _("Display Coord.");
    form->CombinePointerSizer(2, wxString(), true);
    form->CombinePointer(6, &mpCCenter->mCData.mCType.mValue, wxString(), true, 2, kinds, 0, 0);
    const int button = form->CombinePointerButton(6509, _("Update"));
    form->CombinePointer(10, &mpCCenter->mStrResult, wxString());
    form->FinishSetting(sizer, true, index);
    form->UpdateValuesAll(true);
    form->SetFuncHook(FuncHookCombo, 5, -1, nullptr);
    mpCCustomA = form->GetPCwxWindow(button);
    SetHookCommonSettings(form, FuncHookHideItem);
}

void FilterCenterOfMassGUI_cls::HideAndShowItems()
{
    if (mpCMNumPanel == nullptr)
        return;
    // A display type put back by Undo (or Redo) reads the result shown in
    // it, as choosing it in the list does.
    if (mpCCenter->mResultType >= 0 && mpCCenter->mResultType != static_cast<int>(mpCCenter->mCData.mCType.mValue))
        mpCCenter->UpdateResult();
    mpCMNumPanel->Layout();
    UpdateColumnLayout(mpCCenter);
}

void FilterCenterOfMassGUI_cls::CustomA()
{
    mpCCenter->UpdateResult();
}

void FilterCenterOfMassGUI_cls::UpdateResult()
{
    mpCCenter->UpdateResult();
}

void FilterCenterOfMassGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

void FilterCenterOfMassGUI_cls::FuncHookCombo(void* form, void*)
{
    // The choice changes only how the result reads.
    if (auto* panel = dynamic_cast<FilterCenterOfMassGUI_cls*>(FindPanelOfForm(form)))
        panel->UpdateResult();
}

// ---------------------------------------------------------------------------
// the filter

FilterCenterOfMass_cls::FilterCenterOfMass_cls(FilterCtrl_cls* chain, const FilterCenterOfMassData_cls* data)
    : FilterBase_cls(chain), mStrResult(kInitialResult),
      mVResult(kFrameCount, std::array<double, 4>{0.0, 0.0, 0.0, 0.0})
{
    // Without settings the item keeps the defaults of mCData, which means display type 0.
    if (data != nullptr)
        mCData = *data;
    ConstructorCommon(chain, _("CenterOfMass"), kFilterCenterOfMass);
    mpCFilterGUI = new FilterCenterOfMassGUI_cls(this);
}

FilterCenterOfMass_cls::~FilterCenterOfMass_cls()
{
    // The panel is bound to the result text and the settings.
    delete mpCFilterGUI;
    mpCFilterGUI = nullptr;
}

void FilterCenterOfMass_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<FilterCenterOfMassGUI_cls*>(mpCFilterGUI)
        ->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
}

std::array<double, 3> FilterCenterOfMass_cls::GetFrameCentre(int frame) const
{
    if (frame < 0 || frame >= kFrameCount)
        return {0.0, 0.0, 0.0};
    // Elements 0 to 2 hold the centre and element 3 the mean. A frame that was never measured
    // reads as zeros, the same as a frame outside the table.
    const std::array<double, 4>& r = mVResult[static_cast<size_t>(frame)];
    return {r[0], r[1], r[2]};
}

double FilterCenterOfMass_cls::GetFrameMean(int frame) const
{
    if (frame < 0 || frame >= kFrameCount)
        return 0.0;
    return mVResult[static_cast<size_t>(frame)][3];
}

// Leaves the earlier results in place when the item is switched off or when voxels or dimensions
// are missing.
void FilterCenterOfMass_cls::DoCalc(int frame, const unsigned char* data, const unsigned int* dims)
{
    if (!mCData.mCValid.mValue || data == nullptr || dims == nullptr)
        return;
    // The limits start as the whole box, 0 to 1 on each axis, and the clipping query may then
    // change them.
    double min[3] = {0.0, 0.0, 0.0};
    double max[3] = {1.0, 1.0, 1.0};
    GetClippingInformation(min, max, wxString());
    CentreOfMassResult r;
    {
        // The lock covers the kernel run alone; the inner scope releases it before the results are
        // stored.
        FilterWorkerLock_cls lock;
        r = CentreOfMassRun(data, VoxelSize{dims[0], dims[1], dims[2]}, min, max, FilterThreadCount());
    }
    for (int a = 0; a < 3; ++a)
        mCentre[a] = r.centre[a];
    mMean = r.mean;
    // Measuring a frame again overwrites its entry. The range check also keeps negative frame
    // numbers out of the table.
    if (frame >= 0 && frame < kFrameCount)
        mVResult[static_cast<size_t>(frame)] = {r.centre[0], r.centre[1], r.centre[2], r.mean};
}

// Reads the table rather than mCentre, because the frame being drawn need not be the one measured
// last.
void FilterCenterOfMass_cls::DrawBox(int frame, const double* boxCentre, const double* boxSize)
{
    const std::array<double, 3> c = GetFrameCentre(frame);
    glPushMatrix();
    // Moves the origin to the box's lower corner, so a centre given as 0..1 lands in -0.5..0.5:
    // 0.75 ends up at 0.25, and 0.5 in the middle.
    glTranslated(-0.5, -0.5, -0.5);
    glTranslated(c[0], c[1], c[2]);
    glColor4d(0.5, 1.0, 1.0, 1.0);
    GLOBJ::DrawAxisCross(0.03);
    glPopMatrix();
    for (int a = 0; a < 3; ++a) {
        // From here on UpdateResult reports the drawn frame. The box is kept as well, as its
        // fallback when the box query gives nothing.
        mCentre[a] = c[a];
        mBoxCentre[a] = boxCentre[a];
        mBoxSize[a] = boxSize[a];
    }
    mMean = GetFrameMean(frame);
}

// Formats mCentre and mMean as they stand and measures nothing, so it is cheap enough for a mere
// change of display type.
void FilterCenterOfMass_cls::UpdateResult()
{
    MultiNumericalInputsPanel_cls* form = GetPForm();
    if (GbGLLockForMultithread) {
        mStrResult = wxT("now calculating...");
        if (form != nullptr)
            form->UpdateValuesAll(true);
    }
    double shown[3];
    switch (mCData.mCType.mValue) {
    case 0:
        for (int a = 0; a < 3; ++a)
            shown[a] = mCentre[a];
        break;
    case 1: {
        // The box at the current time, whether or not a view has drawn it
        // yet (hidden views draw nothing); a scene without one leaves the
        // box last drawn.
        double centre[3], size[3];
        TimeCtrl_cls* time = SlotsClock();
        const double t = time != nullptr ? time->GetDoubleIndex(-1) : 0.0;
        auto* boxAt = FiltersSeam_cls::mspFnBoxCentreAndSize;
        if (boxAt == nullptr || !boxAt(t, centre, size)) {
            std::copy(mBoxCentre, mBoxCentre + 3, centre);
            std::copy(mBoxSize, mBoxSize + 3, size);
        }
        // The centre is taken relative to the middle of the box, scaled by the box size and moved
        // to the box's place. With a centre of 0.75, a size of 2 and a box centre of 10 this gives
        // (0.75 - 0.5) * 2 + 10 = 10.5.
        for (int a = 0; a < 3; ++a)
            shown[a] = (mCentre[a] - 0.5) * size[a] + centre[a];
        break;
    }
    default:
        return;
    }
    // The mean is in voxel units, where 255 is the full scale of a byte. A mean of 127.5 reads
    // "127.50 (50.000%)".
    mStrResult = CLocale_cls::FormatWX("<%0.5f, %0.5f, %0.5f>\n", shown[0], shown[1], shown[2]) +
                 CLocale_cls::FormatWX("%0.2f (%0.3f%%)", mMean, mMean / 255.0 * 100.0);
    // HideAndShowItems compares this with the current setting to find out that the text was
    // written for the other display type.
    mResultType = static_cast<int>(mCData.mCType.mValue);
    if (form != nullptr)
        form->UpdateValuesAll(true);
}

FilterCenterOfMassData_cls FilterCenterOfMass_cls::ReadDataBlock(std::wistream& in)
{
    FilterCenterOfMassData_cls data;
    data.ReadDataBlockLines(in);
    return data;
}

// Ties the kind to its two makers, one that reads a saved block and one that copies settings, so
// the registry can build either without knowing the class.
void FilterCenterOfMass_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    entry.mpReadBlock = FilterRegistry_cls::ReadBlockByDefault<FilterCenterOfMassData_cls>;
    entry.mpMakeSettings = FilterRegistry_cls::MakeSettingsByCopy<FilterCenterOfMassData_cls>;
    FilterRegistry_cls::Register(kFilterCenterOfMass, entry);
}
