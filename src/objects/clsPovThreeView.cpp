/*
 * Turns a voxel volume into three flat views, one per axis, each stored as an 8-bit height grid
 * with matching normals. The settings class holds the stored options and the interpolated values,
 * the panel and the advanced dialog bind controls straight to those fields, and the filter object
 * reads them when it builds the grids. RefreshFilter drives the work: it compares the current
 * values with the mPrev fields, stores the volume size, rebuilds the shown axes through
 * ConstructVertices and then records the values it used. The size must be stored before an axis is
 * built, and the mPrev fields updated only afterwards.
 */
#include "objects/clsPovThreeView.h"

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "base/clsCLocale.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

// Per projected axis: the box axes of the grid's columns and rows, and
// whether the normals point against the rising height.
struct ViewAxes {
    int columnAxis, rowAxis;
    bool invert;
};
// Indexed by the projected axis: entry 0 looks along X, with columns along Y and rows along Z. The
// flag is true where the column axis crossed with the row axis gives the positive projected axis;
// X cross Z gives minus Y, so the middle entry is false.
constexpr ViewAxes kViewAxes[3] = {{1, 2, true}, {0, 2, false}, {0, 1, true}};

} // namespace

// ---------------------------------------------------------------------------
// settings

PovThreeViewData_cls::PovThreeViewData_cls(FilterCtrl_cls* chain, bool acquire)
    : FilterWithParameterData_cls(chain)
    , mCShade(wxT("ThreeViewShade="), wxT("1"))
    , mCTransNull(wxT("ThreeViewTransNull="), wxT("0"))
    , mCSmooth(wxT("ThreeViewSmooth="), wxT("1"))
    , mCShow0(wxT("ThreeViewShow0="), wxT("0 0 0"))
    , mCShow1(wxT("ThreeViewShow1="), wxT("1 1 1"))
    , mCMode(wxT("ThreeViewMode="), wxT("1"))
    , mCOffset(wxT("ThreeViewOffset="), wxT("0 0 0"))
    , mCMultiply(wxT("ThreeViewMultiply="), wxT("0"))
    , mCDrawFrame(wxT("ThreeViewDrawFrame="), wxT("0"))
    , mCAddFiller(wxT("ThreeViewAddFiller="), wxT("1"))
{
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    // A file's mode keeps to what the panel offers.
    mCMode.SetReadRange(0, 3);
    // A copy made from existing settings passes false, so no pool entry is taken for it here.
    if (acquire)
        mParamIndex = Pool().TakeEntry(GetSlotIndex());
}

FilterParameterPool_cls& PovThreeViewData_cls::Pool()
{
    // Built on the first call and shared by all settings objects of this type. The numbers are the
    // same as those SetMNumPanel writes into the interpolated values, so change both together; the
    // first three are the layer positions for X, Y and Z.
    static FilterParameterPool_cls pool(kParamDimension, L"ThreeView", {0, 0, 0, 0, 1, 0});
    return pool;
}

void PovThreeViewData_cls::ReDefineList()
{
    ReDefineListBase();
    ConfItemList_cls& list = mCConfItemList;
    // The keys repeat the ones given to the members in the constructor; a renamed key has to
    // change in both places.
    list.Add(&mCShade, wxT("ThreeViewShade="), wxT(""));
    list.Add(&mCTransNull, wxT("ThreeViewTransNull="), wxT(""));
    list.Add(&mCSmooth, wxT("ThreeViewSmooth="), wxT(""));
    list.Add(&mCShow0, wxT("ThreeViewShow0="), wxT(""));
    list.Add(&mCShow1, wxT("ThreeViewShow1="), wxT(""));
    list.Add(&mCMode, wxT("ThreeViewMode="), wxT(""));
    list.Add(&mCOffset, wxT("ThreeViewOffset="), wxT(""));
    list.Add(&mCMultiply, wxT("ThreeViewMultiply="), wxT(""));
    list.Add(&mCDrawFrame, wxT("ThreeViewDrawFrame="), wxT(""));
    list.Add(&mCAddFiller, wxT("ThreeViewAddFiller="), wxT(""));
    mCTexProperty.ReDefineList();
}

wxString PovThreeViewData_cls::SerializeConfPolymorph()
{
    return mCTexProperty.Serialize() + ParameterBlockText();
}

void PovThreeViewData_cls::ReadStrLinePolymorph(std::wistream& in, const std::wstring& line)
{
    // Both readers are offered the same line, which mirrors SerializeConfPolymorph, where the
    // texture text is followed by the parameter block.
    mCTexProperty.ReadStrLine(line);
    ReadParameterBlockLine(in, line);
}

int PovThreeViewData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    // Passing this as the source makes the new object copy these settings into a block of its own
    // rather than share them.
    return chain->AddToList(index, new PovThreeView_cls(chain, this));
}

bool PovThreeViewData_cls::IsWallShown(int axis, int side) const
{
    if (axis < 0 || axis > 2)
        return false;
    // A negative side picks the low wall; zero and positive sides both pick the high wall.
    return side < 0 ? mCShow0.mAValue[axis] : mCShow1.mAValue[axis];
}

float PovThreeViewData_cls::GetOffset(int axis) const
{
    if (axis < 0 || axis > 2)
        return 0.0f;
    // A project may hold anything here: the walls stay within a hundred box
    // lengths, which keeps the filler tiling finite.
    const float o = mCOffset.mAValue[axis];
    // The finite test has to come first: std::clamp would hand a NaN straight through. So NaN and
    // infinities give 0, while 250 gives 100.
    return std::isfinite(o) ? std::clamp(o, -100.0f, 100.0f) : 0.0f;
}

// ---------------------------------------------------------------------------
// panel

PovThreeViewGUI_cls::PovThreeViewGUI_cls(PovThreeView_cls* item) : FilterWithTextureGUI_cls(item), mpCThreeView(item)
{
    mpCTexProperty = item->GetPCTexProperty();
}

// Builds the controls in display order and keeps the indices of those that are later hidden or
// given a new range. The controls point directly at the settings fields, so the settings must
// outlive the form.
void PovThreeViewGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    PovThreeViewData_cls& data = *mpCThreeView->GetPCData();
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 60;
    form->mListWidth = 98;
    mVStrColorChoices.assign(1, wxT("Use Texture"));
    form->CombinePointerSizer(2, wxString());
    mColorItem = form->CombinePointer(6, &data.mCTexProperty.mCColorType.mValue, wxString(), true, 1,
                                      mVStrColorChoices.data(), 0, 0);
    InitializeColorPanel(form, this, GetColorR, GetColorG, GetColorB, _("Texture"));
    // The width of -1 is meant for the colour bar alone; the saved width is put back for the
    // controls that follow.
    const int keepWidth = form->mControlWidth;
    form->mControlWidth = -1;
    mIdxColorBar = form->CombinePointer(15, static_cast<wxWindow*>(mpCColorBar), wxString());
    form->mControlWidth = keepWidth;
    // The order must match the mode constants that ConstructVertices tests. The texts are assigned
    // on each call, so they follow the current translation.
    static wxString modes[4];
    modes[0] = _("Average");
    modes[1] = _("Maximum");
    modes[2] = _("Minimum");
    modes[3] = _("Cross-section");
    form->CombinePointer(6, &data.mCMode.mValue, wxT("Mode"), true, 4, modes, 0, 0);
    double* v = data.GetPInterpolated();
    // Without interpolated values the layer, emboss and clip controls are left out. Otherwise the
    // values are set before any control is bound to them.
    if (v != nullptr) {
        const double initial[PovThreeViewData_cls::kParamDimension] = {0, 0, 0, 0, 1, 0};
        std::copy(initial, initial + PovThreeViewData_cls::kParamDimension, v);
    }
    static const wxChar* const minus[3] = {wxT("-X"), wxT("-Y"), wxT("-Z")};
    static const wxChar* const plus[3] = {wxT("+X"), wxT("+Y"), wxT("+Z")};
    form->CombinePointerSizer(3, _("Show"));
    for (int a = 0; a < 3; ++a)
        form->CombinePointer(4, &data.mCShow0.mAValue[a], minus[a]);
    form->CombinePointerSizer(3, wxT(" "));
    for (int a = 0; a < 3; ++a)
        form->CombinePointer(4, &data.mCShow1.mAValue[a], plus[a]);
    static const wxChar* const layers[3] = {wxT("layer X"), wxT("layer Y"), wxT("layer Z")};
    static const wxChar* const offsets[3] = {wxT("offset X"), wxT("offset Y"), wxT("offset Z")};
    if (v != nullptr) {
        for (int a = 0; a < 3; ++a) {
            // Each call yields three consecutive form items, and the stored index is the first.
            // The range up to 100 is provisional: SetLayerIndexRange replaces it when a projection
            // is built and the number of samples is known.
            mIdxLayer[a] = form->SetInputAndSlider(3, &v[a], layers[a], -2, -2);
            form->SetRange(0, 100, -5, 1);
        }
    }
    for (int a = 0; a < 3; ++a) {
        mIdxOffset[a] = form->SetInputAndSlider(2, &data.mCOffset.mAValue[a], offsets[a], -2, -2);
        form->SetRange(0, 100, -5, 100);
    }
    if (v != nullptr) {
        form->SetInputAndSlider(3, &v[PovThreeViewData_cls::kEmbossValue], _("Emboss"), -2, -2);
        form->SetRange(-400, 400, -5, 100);
        mIdxClip = form->SetInputAndSlider(3, &v[PovThreeViewData_cls::kClipValue], _("ClipBy Val."), -2, -2);
        form->SetRange(0, 100, -2, 100);
    }
    form->FinishSetting(sizer, false, index);
    UpdateColorList();
    form->SetFuncHook(FilterCtrl_cls::FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FuncHookUpdateTextureDLG, 5, -1, nullptr);
    form->SetFuncHook(FuncHookOpenTextureDLG, 9, -1, nullptr);
    form->SetFuncHook(FuncHookHideItem, 5, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
    // Sets the first visibility of the items; later changes arrive through FuncHookHideItem.
    HideAndShowItems();
}

void PovThreeViewGUI_cls::HideAndShowItems()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    if (form == nullptr || !form->mbOpen)
        return;
    const PovThreeViewData_cls& d = *mpCThreeView->GetPCData();
    // The layer sliders matter only in cross-section mode, as the other modes run over the full
    // depth of the volume.
    const bool layer = d.mCMode.mValue == PovThreeViewData_cls::kLayer;
    for (int a = 0; a < 3; ++a)
        if (mIdxLayer[a] >= 0)
            for (int i = 0; i < 3; ++i)
                form->ShowItem(static_cast<unsigned>(mIdxLayer[a] + i), layer);
    // The clip value has an effect only while clipping is on, see ClipValue, so its three items
    // follow that switch. A negative index means the control was not built.
    if (mIdxClip >= 0)
        for (int i = 0; i < 3; ++i)
            form->ShowItem(static_cast<unsigned>(mIdxClip + i), d.mCTransNull.mValue);
    form->Layout();
    UpdateColumnLayout(mpCThreeView);
}

void PovThreeViewGUI_cls::SetLayerIndexRange(int axis, int n)
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    if (form == nullptr || axis < 0 || axis > 2 || mIdxLayer[axis] < 0)
        return;
    // Layers count from zero, so 64 samples give 0 to 63; an empty axis gives 0 to 0 instead of a
    // negative top.
    const double top = std::max(0, n - 1);
    // The first item of the group is skipped; the range goes to the two after it. ApplyRange
    // follows SetRange so that it works with the new limits.
    for (int item : {mIdxLayer[axis] + 1, mIdxLayer[axis] + 2}) {
        GeneralPointer_cls& p = form->Item(item);
        p.SetRange(0.0, top, 1);
        p.ApplyRange();
    }
}

void PovThreeViewGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the object

PovThreeView_cls::PovThreeView_cls(FilterCtrl_cls* chain, const PovThreeViewData_cls* source)
    : PovCrossSectionCommon_cls(chain)
{
    // Without a source the block takes its own pool entry; with one, the assignment below
    // overwrites the defaults set by the constructor.
    auto* own = new PovThreeViewData_cls(chain, source == nullptr);
    if (source != nullptr)
        *own = *source;
    SetPData(own);
    // These starting values are for objects created from the menu. Colour type 1 is chosen only
    // when at least one custom curve exists; otherwise the type stays as it was.
    if (msbConstructedFromMenu) {
        own->mCTexProperty.mCColorDiffuse.mValue = 0.2f;
        own->mCTexProperty.mCColorAmbient.mValue = 0.8f;
        CustomColor_cls* curves = GCColoring.GetCustomColorLink();
        if (curves != nullptr && curves->GetItemNum() > 0)
            own->mCTexProperty.mCColorType.mValue = 1;
    }
    own->mCTexProperty.LinkFilterParameter(this, PovThreeViewData_cls::kAlphaValue);
    ConstructorCommon(chain, _("Three-view"), kFilterThreeView);
    // Created after SetPData, because the panel's constructor asks this object for its texture
    // settings.
    mpCFilterGUI = new PovThreeViewGUI_cls(this);
}

PovThreeView_cls::~PovThreeView_cls()
{
    for (int a = 0; a < 3; ++a)
        ClearFieldData(a);
}

wxString PovThreeView_cls::GetFilterStatusStr()
{
    const bool valid = GetPCData()->mCValid.mValue;
    // A valid filter reports "ThreeView::1", an invalid one "ThreeView::0::" with the extra
    // separator at the end.
    wxString text = wxT("ThreeView::") + CLocale_cls::FormatWX("%d", valid ? 1 : 0);
    if (!valid)
        text += wxT("::");
    return text;
}

bool PovThreeView_cls::MakeUV1D(TexProperty_cls* material, double* boxMin, double* boxSize)
{
    // Without a filter chain there is no timeline position, so the material is evaluated at time
    // 0.
    const double time = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetRemappedDoubleIndex() : 0.0;
    return TakeMaterialInputs(material, time, boxMin, boxSize);
}

void PovThreeView_cls::SetMNumAdvanced(wxWindow* parent)
{
    PovThreeViewData_cls& d = *GetPCData();
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    dialog->mLabelWidth = 160;
    dialog->CombinePointer(4, &d.mCShade.mValue, _("shade in clrmap"));
    dialog->CombinePointer(4, &d.mCTransNull.mValue, _("ClipBy Val."));
    dialog->CombinePointer(4, &d.mCSmooth.mValue, wxT("smooth"));
    dialog->CombinePointer(4, &d.mCMultiply.mValue, wxT("multiply density"));
    dialog->CombinePointer(4, &d.mCAddFiller.mValue, wxT("Add Filler"));
    dialog->CombinePointer(4, &d.mCDrawFrame.mValue, _("Draw Frame"));
    dialog->FinishSettingDLG(false, false, true);
    mpCAdvanced = dialog;
}

void PovThreeView_cls::AdvancedSetting()
{
    AdvancedSettingCommon(false);
    // The dialog can change the multiply switch, so the texture is remade before the view is
    // refreshed. The panel is updated last because the clip switch in the dialog decides whether
    // the clip slider is visible.
    MakeTexture1D(GetPCTexProperty()->ColorTypeIndex(), GetPCData()->mCMultiply.mValue);
    FilterCtrl_cls::FuncHookRefreshTop(GetPForm(), nullptr);
    if (mpCFilterGUI != nullptr)
        mpCFilterGUI->HideAndShowItems();
}

void PovThreeView_cls::UpdateColors()
{
    if (auto* panel = static_cast<PovThreeViewGUI_cls*>(mpCFilterGUI))
        panel->UpdateColorList();
}

void PovThreeView_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<PovThreeViewGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    ConnectParameterToTL();
    RefreshTop();
}

PovThreeViewData_cls* PovThreeView_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    // The block takes its pool entry before its lines are read.
    auto* data = new PovThreeViewData_cls(chain, true);
    data->ReadDataBlockLines(in);
    return data;
}

void PovThreeView_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    entry.mpReadBlock = [](FilterCtrl_cls* chain, std::wistream& in) -> FilterData_cls* {
        return GetNewPReadDataBlock(chain, in);
    };
    entry.mpMakeSettings = FilterRegistry_cls::MakeParameterSettings<PovThreeViewData_cls>;
    FilterRegistry_cls::Register(kFilterThreeView, entry);
    // The static members are kept per slot, so each slot is initialised once here at registration.
    for (int slot = 0; slot < FilterParameterPool_cls::kSlotCount; ++slot)
        InitializeStaticMember(slot);
}

// ---------------------------------------------------------------------------
// values

double PovThreeView_cls::GetEmboss() const
{
    return GetClampedEmboss(PovThreeViewData_cls::kEmbossValue);
}

double PovThreeView_cls::GetCritOffset() const
{
    const double c = GetValue(PovThreeViewData_cls::kClipValue);
    // An exact 0 becomes 0.004, so ClipValue can use 0 to mean that clipping is off. Other values
    // pass unchanged, even smaller ones such as 0.001.
    return c == 0.0 ? 0.004 : c;
}

double PovThreeView_cls::ClipValue() const
{
    return GetPCData()->mCTransNull.mValue ? GetCritOffset() : 0.0;
}

// ---------------------------------------------------------------------------
// projections

bool PovThreeView_cls::IsReprocessRequired()
{
    // Compares the settings with the state RefreshFilter recorded at its last run; an invalid
    // filter never asks for work on its own account.
    const PovThreeViewData_cls& d = *GetPCData();
    if (!d.mCValid.mValue)
        return false;
    // "!(a == b)": a NaN counts as a change.
    if (!(GetEmboss() == mPrevEmboss) || static_cast<int>(d.mCMode.mValue) != mPrevMode)
        return true;
    for (int a = 0; a < 3; ++a) {
        if (!(GetValue(a) == mPrevLayer[a]))
            return true;
        // An axis that was hidden at the last run has no up-to-date grid, so showing it counts as
        // a change. Hiding one needs no new data.
        if (!mbPrevShown[a] && d.IsAxisShown(a))
            return true;
    }
    return false;
}

void PovThreeView_cls::RefreshFilter(const unsigned char* data, const unsigned int* dims, int)
{
    if (data == nullptr || dims == nullptr)
        return;
    // An empty volume returns before anything is changed, so the old grids and the recorded state
    // stay as they were.
    const int size[3] = {static_cast<int>(dims[0]), static_cast<int>(dims[1]), static_cast<int>(dims[2])};
    if (size[0] <= 0 || size[1] <= 0 || size[2] <= 0)
        return;
    const PovThreeViewData_cls& d = *GetPCData();
    const double emboss = GetEmboss();
    // Must be evaluated before the mPrev fields are overwritten at the end, or no change would be
    // seen.
    const bool own = IsReprocessRequired();
    const bool chain = mpCFilterCtrl == nullptr ||
                       mpCFilterCtrl->IsReprocessRequired(GetRemappedIndex(), GetRemappedIndexDouble(), this);
    bool all = own || chain;
    // Compared before SetDataSizes replaces the old size. A new size invalidates all three grids,
    // whichever settings stayed the same.
    if (size[0] != mDataSize[0] || size[1] != mDataSize[1] || size[2] != mDataSize[2])
        all = true;
    SetDataSizes(size[0], size[1], size[2]);
    // Hidden axes are skipped to save the pass over the volume; mbPrevShown lets
    // IsReprocessRequired notice when they are shown again.
    for (int a = 0; a < 3; ++a)
        if ((all || !(GetValue(a) == mPrevLayer[a])) && d.IsAxisShown(a))
            ConstructVertices(a, data, emboss);
    mPrevEmboss = emboss;
    mColorType = d.mCTexProperty.ColorTypeIndex();
    mPrevMode = static_cast<int>(d.mCMode.mValue);
    for (int a = 0; a < 3; ++a) {
        // Recorded for hidden axes too, although their grids were not built, so an equal layer
        // value alone does not prove that a grid is current.
        mPrevLayer[a] = GetValue(a);
        mbPrevShown[a] = d.IsAxisShown(a);
    }
}

// Fills the height grid of one axis, either from a single layer or by reducing every line of
// samples along the axis to one byte, then derives the normals from it. Relies on mDataSize
// matching the voxel buffer.
void PovThreeView_cls::ConstructVertices(int axis, const unsigned char* voxels, double emboss)
{
    const ViewAxes& va = kViewAxes[axis];
    const int C = mDataSize[va.columnAxis], R = mDataSize[va.rowAxis], N = mDataSize[axis];
    // Gives the grid its R rows of C columns first; the loops below index into it without further
    // checks.
    AllocFieldData(axis, C, R);
    if (auto* panel = static_cast<PovThreeViewGUI_cls*>(mpCFilterGUI))
        panel->SetLayerIndexRange(axis, N);
    HeightGrid_t& grid = mHeight[axis];
    const unsigned mode = GetPCData()->mCMode.mValue;
    // A layer position is a double and may lie between samples, so it is passed on unrounded.
    if (mode == PovThreeViewData_cls::kLayer) {
        if (axis == 0)
            ConstructVerticesCoreX(voxels, GetValue(0), &grid);
        else if (axis == 1)
            ConstructVerticesCoreY(voxels, GetValue(1), &grid);
        else
            ConstructVerticesCoreZ(voxels, GetValue(2), &grid);
    } else if (mode <= PovThreeViewData_cls::kMinimum && N > 0) {
        // Widened before multiplying: a volume of 2048 voxels a side has more than eight billion,
        // beyond the range of int.
        const size_t X = static_cast<size_t>(mDataSize[0]), Y = static_cast<size_t>(mDataSize[1]);
        // Strides of the samples, the columns and the rows in the frame.
        const size_t strideOf[3] = {1, X, X * Y};
        // For a 4 x 5 x 6 volume seen along X, ds is 1, dc is 4 and dr is 20. Row 2, column 3 then
        // starts at 2 * 20 + 3 * 4 = 52, and its four samples are 52 to 55.
        const size_t ds = strideOf[axis], dc = strideOf[va.columnAxis], dr = strideOf[va.rowAxis];
        for (int r = 0; r < R; ++r) {
            std::vector<unsigned char>& row = grid[static_cast<size_t>(r)];
            for (int c = 0; c < C; ++c) {
                const unsigned char* p = voxels + static_cast<size_t>(r) * dr + static_cast<size_t>(c) * dc;
                unsigned v;
                if (mode == PovThreeViewData_cls::kAverage) {
                    unsigned long long sum = 0;
                    for (int s = 0; s < N; ++s)
                        sum += p[static_cast<size_t>(s) * ds];
                    // Integer division drops the fraction: samples 10, 11 and 11 sum to 32 and
                    // give 10. The branch condition keeps N above zero.
                    v = static_cast<unsigned>(sum / static_cast<unsigned long long>(N));
                } else if (mode == PovThreeViewData_cls::kMaximum) {
                    // Starts at the lowest byte value so that the first sample can replace it; the
                    // minimum starts at 255 for the same reason.
                    v = 0;
                    for (int s = 0; s < N; ++s)
                        v = std::max<unsigned>(v, p[static_cast<size_t>(s) * ds]);
                } else {
                    v = 255;
                    for (int s = 0; s < N; ++s)
                        v = std::min<unsigned>(v, p[static_cast<size_t>(s) * ds]);
                }
                row[static_cast<size_t>(c)] = static_cast<unsigned char>(v);
            }
        }
    }
    // Runs after the heights are complete, in every mode. Emboss goes into the normals only, yet a
    // change of it still rebuilds the heights, since RefreshFilter treats both as one step.
    CalcNormal(&grid, &mNX[axis], &mNY[axis], &mNZ[axis], C, R, emboss, va.invert);
}

// The three named variants only fix the axis number; like ConstructVertices they need SetDataSizes
// to have run for this volume.
void PovThreeView_cls::ConstructVerticesX(const unsigned char* voxels, double emboss)
{
    ConstructVertices(0, voxels, emboss);
}

void PovThreeView_cls::ConstructVerticesY(const unsigned char* voxels, double emboss)
{
    ConstructVertices(1, voxels, emboss);
}

void PovThreeView_cls::ConstructVerticesZ(const unsigned char* voxels, double emboss)
{
    ConstructVertices(2, voxels, emboss);
}

void PovThreeView_cls::AllocFieldData(int axis, int columns, int rows)
{
    if (axis < 0 || axis > 2)
        return;
    // Stands before the size test so that it also runs when the grid keeps its size but is about
    // to get new contents.
    ResetScaleMemory(axis);
    // With an unchanged size the old heights and normals stay in place, ready to be overwritten.
    if (columns == mGridColumns[axis] && rows == mGridRows[axis])
        return;
    mGridColumns[axis] = columns;
    mGridRows[axis] = rows;
    ClearFieldData(axis);
    const size_t c = static_cast<size_t>(std::max(0, columns)), r = static_cast<size_t>(std::max(0, rows));
    mHeight[axis].assign(r, std::vector<unsigned char>(c, 0));
    mNX[axis].assign(r, std::vector<double>(c, 0.0));
    mNY[axis].assign(r, std::vector<double>(c, 0.0));
    mNZ[axis].assign(r, std::vector<double>(c, 0.0));
}

void PovThreeView_cls::ClearFieldData(int axis)
{
    if (axis < 0 || axis > 2)
        return;
    // Swapping with an empty temporary gives the memory back, which clear() need not do. The
    // recorded grid size is not touched here; AllocFieldData sets it and refills the grids right
    // after.
    HeightGrid_t().swap(mHeight[axis]);
    NormalGrid_t().swap(mNX[axis]);
    NormalGrid_t().swap(mNY[axis]);
    NormalGrid_t().swap(mNZ[axis]);
}

// Takes rows before columns, the reverse of AllocFieldData. An unchanged shape returns early and
// keeps the old contents.
void PovThreeView_cls::AllocArray(int axis, int rows, int columns)
{
    if (axis < 0 || axis > 2 || (rows == mArrayRows[axis] && columns == mArrayColumns[axis]))
        return;
    // One entry per grid point: 3 rows of 4 columns give 12 texture coordinates, and 36 floats
    // each for normals and positions.
    const size_t n = static_cast<size_t>(std::max(0, rows)) * static_cast<size_t>(std::max(0, columns));
    mVTexCoord[axis].assign(n, 0.0f);
    mVNormal[axis].assign(3 * n, 0.0f);
    mVVertex[axis].assign(3 * n, 0.0f);
    // Two indices per column, 8 for 4 columns: room for one strip between two neighbouring rows,
    // not for the whole grid.
    mVIndex[axis].assign(2 * static_cast<size_t>(std::max(0, columns)), 0u);
    mArrayRows[axis] = rows;
    mArrayColumns[axis] = columns;
}
