/*
 * Turns one layer of the slot's voxels into a byte grid with normals and draws it as a lit,
 * optionally clipped relief. RefreshFilter samples the voxels when the chain asks for it or the
 * grid does not fit the frame, and DrawBox later works from the stored grid without seeing voxels.
 * The normals are state shared by both paths: building writes them for a unit box, and drawing
 * rescales them in place, so a rebuild has to reset the remembered scale as well. Layer, emboss,
 * opacity and clip level live in a pool entry outside the settings object, which holds its index.
 */
#include "objects/clsPovCrossSection.h"

#include <GL/gl.h>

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
#include "volume/clsDF3Sequence.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

ConfItemBOOL_cls PovCrossSection_cls::msCbCullFace(wxT("PovCrossSectionCullFace="), wxT("0"));
ConfItemUINT_cls PovCrossSection_cls::msCShowMode(wxT("PovCrossSectionShowMode="), wxT("0"));

namespace {

// Grid rows and columns along which box axes, per layer axis.
struct SectionAxes {
    int columnAxis, rowAxis;
    bool invert;
};
// Indexed by the layer axis: a y layer has its columns along x and its rows along z. With the
// strips' vertex order, GL's default front face looks against the layer axis for x and z but along
// it for y. The inverted normals follow that, which matters because two-sided lighting negates the
// normal of a back face.
constexpr SectionAxes kSectionAxes[3] = {{1, 2, true}, {0, 2, false}, {0, 1, true}};

} // namespace

// ---------------------------------------------------------------------------
// settings

PovCrossSectionData_cls::PovCrossSectionData_cls(FilterCtrl_cls* chain, bool acquire)
    : FilterWithParameterData_cls(chain)
    , mCAxis(wxT("CrossSectionAxis="), wxT("2"))
    , mCClipping(wxT("CrossSectionClipping="), wxT("0"))
    , mCShade(wxT("CrossSectionShade="), wxT("1"))
    , mCTransNull(wxT("CrossSectionTransNull="), wxT("0"))
    , mCSmooth(wxT("CrossSectionSmooth="), wxT("1"))
    , mCPostScene(wxT("CrossSectionPostScene="), wxT("1"))
    , mCDrawFrame(wxT("CrossSectionDrawFrame="), wxT("1"))
{
    // Runs in the constructor body because the list is handed the addresses of members that must
    // already exist.
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    // A file's axis and clipping keep to the panel's lists of three.
    mCAxis.SetReadRange(0, 2);
    mCClipping.SetReadRange(0, 2);
    // Without acquire the index stays -1 until an assignment from other settings brings theirs
    // along.
    if (acquire)
        mParamIndex = Pool().TakeEntry(GetSlotIndex());
}

FilterParameterPool_cls& PovCrossSectionData_cls::Pool()
{
    // Built on the first call, so it is ready whichever caller comes first, including code that
    // runs during static initialization.
    static FilterParameterPool_cls pool(kParamDimension, L"CrossSection", {0, 1, 1, 0});
    return pool;
}

// Each key is spelled both here and in the constructor, so renaming one means changing it in both
// places.
void PovCrossSectionData_cls::ReDefineList()
{
    ReDefineListBase();
    ConfItemList_cls& list = mCConfItemList;
    list.Add(&mCAxis, wxT("CrossSectionAxis="), wxT(""));
    list.Add(&mCClipping, wxT("CrossSectionClipping="), wxT(""));
    list.Add(&mCShade, wxT("CrossSectionShade="), wxT(""));
    list.Add(&mCTransNull, wxT("CrossSectionTransNull="), wxT(""));
    list.Add(&mCSmooth, wxT("CrossSectionSmooth="), wxT(""));
    list.Add(&mCPostScene, wxT("CrossSectionPostScene="), wxT(""));
    list.Add(&mCDrawFrame, wxT("CrossSectionDrawFrame="), wxT(""));
    mCTexProperty.ReDefineList();
}

wxString PovCrossSectionData_cls::SerializeConfPolymorph()
{
    return mCTexProperty.Serialize() + ParameterBlockText();
}

// Both readers are offered the line and neither result is checked. The parameter block also gets
// the stream, which the material does not need for its single lines.
void PovCrossSectionData_cls::ReadStrLinePolymorph(std::wistream& in, const std::wstring& line)
{
    mCTexProperty.ReadStrLine(line);
    ReadParameterBlockLine(in, line);
}

// The new object copies these settings instead of adopting them, so whoever owns this object still
// does afterwards. The copy carries the same pool index, so both share one animated set.
int PovCrossSectionData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new PovCrossSection_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

PovCrossSectionGUI_cls::PovCrossSectionGUI_cls(PovCrossSection_cls* item)
    : FilterWithTextureGUI_cls(item), mpCCrossSection(item)
{
    // Points into the item's settings, so the item must have its data set before it creates this
    // panel.
    mpCTexProperty = item->GetPCTexProperty();
}

// Builds the rows on the addresses of the settings and of the pool's interpolated values, then
// notes the item indices that the show, hide and range methods need later.
void PovCrossSectionGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    PovCrossSectionData_cls& data = *mpCCrossSection->GetPCData();
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 60;
    AddColorRows(form, &data.mCTexProperty, _("Texture"));
    mIdxColorBar = mColorBarItem;

    // Null when there are no interpolated values to edit. The layer, emboss and clip rows are then
    // left out, and on a new panel their indices stay -1, which the other methods test.
    double* v = data.GetPInterpolated();
    if (v != nullptr) {
        // The panel starts on the middle layer, opaque, without clipping;
        // the emboss stays as it is.
        v[PovCrossSectionData_cls::kLayerValue] = 0.5;
        v[PovCrossSectionData_cls::kAlphaValue] = 1.0;
        v[PovCrossSectionData_cls::kCritValue] = 0.0;
        // Static, so the strings outlive this call whatever the form keeps of the array.
        static wxString axes[3];
        axes[0] = wxT("x axis");
        axes[1] = wxT("y aixs");
        axes[2] = wxT("z axis");
        form->CombinePointerSizer(3, wxString());
        form->CombinePointer(6, &data.mCAxis.mValue, wxString(), true, 3, axes, 0, 0);
        // The slider and the number field after it edit the same value. They must stay next to
        // each other, because SetLayerIndexRange finds the field as the slider's index plus one.
        mIdxLayerSlider = form->CombinePointer(9, &v[PovCrossSectionData_cls::kLayerValue], wxString());
        form->CombinePointer(3, &v[PovCrossSectionData_cls::kLayerValue], wxString());
        form->SetRange(0, 100, -5, 1);
        form->SetInputAndSlider(3, &v[PovCrossSectionData_cls::kEmbossValue], _("Emboss"), -2, -2);
        form->SetRange(-400, 400, -5, 100);
        // Keeps the index of the row's first item; HideAndShowItems switches this one and the two
        // after it.
        mIdxClipRow = form->SetInputAndSlider(3, &v[PovCrossSectionData_cls::kCritValue], _("Clip low value"), -2, -2);
        form->SetRange(0, 100, -2, 100);
    }
    static wxString clipping[3];
    clipping[0] = wxT("No Clip");
    clipping[1] = wxT("Clipping +");
    clipping[2] = wxT("Clipping -");
    form->CombinePointer(6, &data.mCClipping.mValue, wxT("Clipping"), true, 3, clipping, 0, 0);
    form->FinishSetting(sizer, false, index);
    UpdateColorList();
    form->SetFuncHook(FilterCtrl_cls::FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FuncHookUpdateTextureDLG, 5, -1, nullptr);
    form->SetFuncHook(FuncHookOpenTextureDLG, 9, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
    // Applied once here so that a panel opened with clipping by value off starts without the clip
    // row.
    HideAndShowItems();
}

void PovCrossSectionGUI_cls::HideAndShowItems()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    if (form == nullptr || !form->mbOpen)
        return;
    // Despite its name, this flag is the "ClipBy Val." switch.
    const bool clip = mpCCrossSection->GetPCData()->mCTransNull.mValue;
    if (mIdxClipRow >= 0)
        for (int i = 0; i < 3; ++i)
            form->ShowItem(static_cast<unsigned>(mIdxClipRow + i), clip);
    form->Layout();
    UpdateColumnLayout(mpCCrossSection);
}

void PovCrossSectionGUI_cls::SetLayerIndexRange(int n)
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    if (form == nullptr || mIdxLayerSlider < 0)
        return;
    // With 64 layers the range ends at 63. A size of 0 gives the range 0 to 0 instead of a
    // negative end.
    const double top = std::max(0, n - 1);
    for (int item : {mIdxLayerSlider, mIdxLayerSlider + 1}) {
        GeneralPointer_cls& p = form->Item(item);
        p.SetRange(0.0, top, 1);
        p.ApplyRange();
    }
}

void PovCrossSectionGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the object

PovCrossSection_cls::PovCrossSection_cls(FilterCtrl_cls* chain, const PovCrossSectionData_cls* source)
    : PovCrossSectionCommon_cls(chain)
{
    // A pool entry is taken only when there is no source. Otherwise the assignment below would
    // overwrite the index of the entry just taken, and nothing here would refer to it any more.
    auto* own = new PovCrossSectionData_cls(chain, source == nullptr);
    if (source != nullptr)
        *own = *source;
    SetPData(own);
    // A section created from the menu starts with colour type 1 if there is at least one custom
    // curve; otherwise the type it already has stays.
    if (msbConstructedFromMenu) {
        CustomColor_cls* curves = GCColoring.GetCustomColorLink();
        if (curves != nullptr && curves->GetItemNum() > 0)
            own->mCTexProperty.mCColorType.mValue = 1;
    }
    // Has to follow the assignment from the source, since that assigns the material too. The
    // material's opacity is tied to the animated value of this object.
    own->mCTexProperty.LinkFilterParameter(this, PovCrossSectionData_cls::kAlphaValue);
    ConstructorCommon(chain, _("Cross-section"), kFilterCrossSection);
    // Created after SetPData, because the panel's constructor asks this object for its material.
    mpCFilterGUI = new PovCrossSectionGUI_cls(this);
}

PovCrossSection_cls::~PovCrossSection_cls()
{
    // The material goes with the settings (its destructor lets the material
    // dialog go); the grids and arrays are members.
    ClearCrossSection();
}

// A valid section on axis 2 at layer 31.5 with emboss 1 gives "CrossSection::1:2:31.5:1::", an
// invalid one "CrossSection::0::". Clip level and colours are left out because they are applied
// while drawing and do not change the grid or its normals.
wxString PovCrossSection_cls::GetFilterStatusStr()
{
    const PovCrossSectionData_cls* d = GetPCData();
    wxString text = wxT("CrossSection::") + CLocale_cls::FormatWX("%d", d->mCValid.mValue ? 1 : 0);
    if (d->mCValid.mValue)
        text += wxT(":") + CLocale_cls::FormatWX("%u", d->mCAxis.mValue) + wxT(":") +
                CLocale_cls::FormatWX("%g", GetValue(PovCrossSectionData_cls::kLayerValue)) + wxT(":") +
                CLocale_cls::FormatWX("%g", GetValue(PovCrossSectionData_cls::kEmbossValue));
    return text + wxT("::");
}

bool PovCrossSection_cls::MakeUV1D(TexProperty_cls* material, double* boxMin, double* boxSize)
{
    const double time = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetRemappedDoubleIndex() : 0.0;
    return TakeMaterialInputs(material, time, boxMin, boxSize);
}

void PovCrossSection_cls::SetMNumAdvanced(wxWindow* parent)
{
    PovCrossSectionData_cls& d = *GetPCData();
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    dialog->CombinePointer(4, &d.mCShade.mValue, _("shade in clrmap"));
    dialog->CombinePointer(4, &d.mCTransNull.mValue, _("ClipBy Val."));
    dialog->CombinePointer(4, &d.mCSmooth.mValue, wxT("smooth"));
    dialog->CombinePointer(4, &d.mCDrawFrame.mValue, _("Draw Frame"));
    const int removal = dialog->CombinePointer(4, &d.mCPostScene.mValue, wxT("Auto remove tmpfile"));
    dialog->FinishSettingDLG(false, false, true);
    if (wxWindow* box = dialog->GetPCwxWindow(removal))
        box->SetToolTip(wxT("Removes this object's height-field images once the scene's render has ended."));
    mpCAdvanced = dialog;
}

// The advanced switches reach beyond their dialog: shading enters the colour texture, and "ClipBy
// Val." decides whether the panel shows its clip row. Both are therefore brought up to date here.
void PovCrossSection_cls::AdvancedSetting()
{
    AdvancedSettingCommon(false);
    MakeTexture1D(GetPCTexProperty()->ColorTypeIndex(), false);
    FilterCtrl_cls::FuncHookRefreshTop(GetPForm(), nullptr);
    if (mpCFilterGUI != nullptr)
        mpCFilterGUI->HideAndShowItems();
}

void PovCrossSection_cls::UpdateColors()
{
    // The plain cast holds because this class's constructor installs a PovCrossSectionGUI_cls.
    if (auto* panel = static_cast<PovCrossSectionGUI_cls*>(mpCFilterGUI))
        panel->UpdateColorList();
}

void PovCrossSection_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<PovCrossSectionGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels),
                                                                     FormPosition(index));
    ConnectParameterToTL();
    RefreshTop();
}

PovCrossSectionData_cls* PovCrossSection_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    auto* data = new PovCrossSectionData_cls(chain, true);
    data->ReadDataBlockLines(in);
    return data;
}

void PovCrossSection_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    // The lambda exists to return the settings as the base pointer that the registry entry works
    // with.
    entry.mpReadBlock = [](FilterCtrl_cls* chain, std::wistream& in) -> FilterData_cls* {
        return GetNewPReadDataBlock(chain, in);
    };
    entry.mpMakeSettings = FilterRegistry_cls::MakeParameterSettings<PovCrossSectionData_cls>;
    FilterRegistry_cls::Register(kFilterCrossSection, entry);
    // Prepares the pool of each slot at registration, before any section exists in it.
    for (int slot = 0; slot < FilterParameterPool_cls::kSlotCount; ++slot)
        InitializeStaticMember(slot);
}

wxString PovCrossSection_cls::SerializeStaticConf()
{
    return msCbCullFace.Serialize() + msCShowMode.Serialize();
}

void PovCrossSection_cls::ReadStrLineStaticConf(const std::wstring& line)
{
    msCbCullFace.ReadStrLine(line);
    msCShowMode.ReadStrLine(line);
}

// ---------------------------------------------------------------------------
// values

double PovCrossSection_cls::GetEmboss() const
{
    return GetClampedEmboss(PovCrossSectionData_cls::kEmbossValue);
}

double PovCrossSection_cls::GetCritOffset() const
{
    if (!GetPCData()->mCTransNull.mValue)
        return 0.0;
    const double c = GetValue(PovCrossSectionData_cls::kCritValue);
    // A level of 0 becomes 0.004, which is 1.024 steps on the 256-step voxel scale. Voxels of
    // value 0 and 1 therefore still sink below the layer plane and are cut, where an exact 0 would
    // leave the empty ground lying in the plane.
    return c == 0.0 ? 0.004 : c;
}

double PovCrossSection_cls::GetLayerPlane() const
{
    const unsigned axis = GetPCData()->mCAxis.mValue;
    if (axis > 2)
        return 0.0;
    int n = mDataSize[axis];
    // Before the first frame reached the object, the slot's own size.
    if (n <= 0 && mpCFilterCtrl != nullptr && mpCFilterCtrl->GetPOwner() != nullptr)
        n = static_cast<int>(mpCFilterCtrl->GetPOwner()->GetDataSize(static_cast<int>(axis)));
    // The animated value counts layers and is not a fraction: layer 32 of 128 gives 0.25. An
    // unknown size gives 0 instead of a division by zero.
    return n > 0 ? GetValue(PovCrossSectionData_cls::kLayerValue) / n : 0.0;
}

double PovCrossSection_cls::GetPos(int axis, double d) const
{
    if (axis < 0 || static_cast<unsigned>(axis) != GetPCData()->mCAxis.mValue)
        return d;
    const double plane = GetLayerPlane();
    // 0.9999 is compared exactly and serves as a marker for the upper end, so a caller passing 1.0
    // gets the other side. For a plane at 0.25 the results are 0.249 and 0.251.
    return d == 0.9999 ? plane - 0.001 : plane + 0.001;
}

bool PovCrossSection_cls::IsFrameVisible() const
{
    const Parameters_cls* param = GetPParamActive();
    return param != nullptr && param->mCVisible.mValue;
}

// ---------------------------------------------------------------------------
// the relief

void PovCrossSection_cls::RefreshFilter(const unsigned char* data, const unsigned int* dims, int)
{
    if (data == nullptr || dims == nullptr)
        return;
    const int size[3] = {static_cast<int>(dims[0]), static_cast<int>(dims[1]), static_cast<int>(dims[2])};
    if (size[0] <= 0 || size[1] <= 0 || size[2] <= 0)
        return;
    const double emboss = GetEmboss();
    // Without a chain there is nobody to say whether the frame is still current, so the relief is
    // rebuilt each time.
    bool again = mpCFilterCtrl == nullptr ||
                 mpCFilterCtrl->IsReprocessRequired(GetRemappedIndex(), GetRemappedIndexDouble(), this);
    // A frame of another size never keeps a relief of the old one.
    if (size[0] != mDataSize[0] || size[1] != mDataSize[1] || size[2] != mDataSize[2] || mGridRows < 0)
        again = true;
    // Must come after the comparison above, which needs the old sizes, and before the
    // construction, which reads the new ones from mDataSize.
    SetDataSizes(size[0], size[1], size[2]);
    if (again) {
        switch (GetPCData()->mCAxis.mValue) {
        case 0:
            ConstructVerticesX(data, emboss);
            break;
        case 1:
            ConstructVerticesY(data, emboss);
            break;
        case 2:
            ConstructVerticesZ(data, emboss);
            break;
        default:
            break;
        }
    }
    mColorType = GetPCTexProperty()->ColorTypeIndex();
}

// Shared body of the three axis variants. The grid is sized first because the sampling takes its
// row and column counts from the grid itself, and the normals come last because they are
// differences of the sampled heights.
void PovCrossSection_cls::ConstructVertices(int axis, const unsigned char* voxels, double emboss)
{
    const SectionAxes& a = kSectionAxes[axis];
    // For voxels of 64 x 32 x 16 and a y layer this gives 64 columns and 16 rows.
    const int columns = mDataSize[a.columnAxis], rows = mDataSize[a.rowAxis];
    AllocCrossSection(columns, rows);
    if (auto* panel = static_cast<PovCrossSectionGUI_cls*>(mpCFilterGUI))
        panel->SetLayerIndexRange(mDataSize[axis]);
    const double layer = GetValue(PovCrossSectionData_cls::kLayerValue);
    if (axis == 0)
        ConstructVerticesCoreX(voxels, layer, &mHeight);
    else if (axis == 1)
        ConstructVerticesCoreY(voxels, layer, &mHeight);
    else
        ConstructVerticesCoreZ(voxels, layer, &mHeight);
    // The emboss enters only the normals here; the stored heights stay raw voxel bytes, and
    // FillArrays applies the lift.
    CalcNormal(&mHeight, &mNX, &mNY, &mNZ, columns, rows, emboss, a.invert);
}

void PovCrossSection_cls::ConstructVerticesX(const unsigned char* voxels, double emboss)
{
    ConstructVertices(0, voxels, emboss);
}

void PovCrossSection_cls::ConstructVerticesY(const unsigned char* voxels, double emboss)
{
    ConstructVertices(1, voxels, emboss);
}

void PovCrossSection_cls::ConstructVerticesZ(const unsigned char* voxels, double emboss)
{
    ConstructVertices(2, voxels, emboss);
}

void PovCrossSection_cls::AllocCrossSection(int columns, int rows)
{
    // Done even when the grid keeps its size. The caller is about to write fresh normals for a
    // unit box, and with the old scale remembered RecalcNorm would take them for already scaled
    // and skip them.
    ResetScaleMemory(0);
    if (columns == mGridColumns && rows == mGridRows)
        return;
    mGridColumns = columns;
    mGridRows = rows;
    ClearCrossSection();
    const size_t c = static_cast<size_t>(std::max(0, columns)), r = static_cast<size_t>(std::max(0, rows));
    mHeight.assign(r, std::vector<unsigned char>(c, 0));
    mNX.assign(r, std::vector<double>(c, 0.0));
    mNY.assign(r, std::vector<double>(c, 0.0));
    mNZ.assign(r, std::vector<double>(c, 0.0));
}

// Swapping with empty temporaries gives the memory back, which clear() need not do. The grid
// counts are left as they are, so the grids must be filled again before the next drawing.
void PovCrossSection_cls::ClearCrossSection()
{
    HeightGrid_t().swap(mHeight);
    NormalGrid_t().swap(mNX);
    NormalGrid_t().swap(mNY);
    NormalGrid_t().swap(mNZ);
}

// Takes rows before columns, the reverse of AllocCrossSection. The columns counted here are the
// drawn ones, one fewer than the grid has.
void PovCrossSection_cls::AllocArray(int rows, int columns)
{
    if (rows == mArrayRows && columns == mArrayColumns)
        return;
    const size_t n = static_cast<size_t>(std::max(0, rows)) * static_cast<size_t>(std::max(0, columns));
    mVTexCoord.assign(n, 0.0f);
    mVNormal.assign(3 * n, 0.0f);
    mVVertex.assign(3 * n, 0.0f);
    // Room for one strip, two indices per column; DrawVertexArray refills it for each strip.
    mVIndex.assign(2 * static_cast<size_t>(std::max(0, columns)), 0u);
    mArrayRows = rows;
    mArrayColumns = columns;
}

// ---------------------------------------------------------------------------
// drawing

void PovCrossSection_cls::FillArrays(const double* size, double emboss, int colorType, int mappingType,
                                     int mappingCoord)
{
    const unsigned axis = GetPCData()->mCAxis.mValue;
    // The last grid column is not drawn, so a grid of one column leaves nothing to fill.
    if (axis > 2 || mGridRows <= 0 || mGridColumns <= 1)
        return;
    const SectionAxes& a = kSectionAxes[axis];
    const int C = mGridColumns, R = mGridRows;
    // Brings the normals to the current box size before they are copied below. Grid 0 is the scale
    // memory that AllocCrossSection resets.
    RecalcNorm(&mNX, &mNY, &mNZ, size, C, R, 0, a.columnAxis, a.rowAxis, static_cast<int>(axis));
    const double L = GetLayerPlane();
    // 0.0625 is 256 / 4096, the lift of a full voxel range at emboss 1. A clip level of 0.5 thus
    // sinks the relief by 0.03125, which is the lift of value 128, and puts that value exactly on
    // the layer plane.
    const double d = GetPCData()->mCTransNull.mValue ? GetCritOffset() * emboss * 0.0625 : 0.0;
    AllocArray(R, C - 1);
    for (int r = 0; r < R; ++r) {
        for (int c = 0; c < C - 1; ++c) {
            const size_t i = static_cast<size_t>(r) * static_cast<size_t>(C - 1) + static_cast<size_t>(c);
            const int h = mHeight[static_cast<size_t>(r)][static_cast<size_t>(c)];
            double p[3];
            // The lift is a fraction of the box: value 255 at emboss 1 rises by about 0.062. A
            // negative emboss lifts to the other side.
            p[axis] = L - d + h * emboss / 4096.0;
            p[a.columnAxis] = static_cast<double>(c) / C;
            p[a.rowAxis] = static_cast<double>(r) / R;
            const double nx = mNX[static_cast<size_t>(r)][static_cast<size_t>(c)];
            const double ny = mNY[static_cast<size_t>(r)][static_cast<size_t>(c)];
            const double nz = mNZ[static_cast<size_t>(r)][static_cast<size_t>(c)];
            double n[3];
            // The grids store normals as column, row and height parts; here they are sorted onto
            // the box axes.
            n[axis] = nz;
            n[a.columnAxis] = nx;
            n[a.rowAxis] = ny;
            for (int k = 0; k < 3; ++k) {
                mVVertex[3 * i + static_cast<size_t>(k)] = static_cast<float>(p[k]);
                mVNormal[3 * i + static_cast<size_t>(k)] = static_cast<float>(n[k]);
            }
            // With colour type 0 the coordinates keep their old contents, which does no harm
            // because DrawVertexArray then does not use them.
            if (colorType != 0) {
                if (mappingType == 0) {
                    // Dividing by 256 keeps the coordinate below 1 (255 gives about 0.996), so the
                    // top value does not wrap to the start of the colour curve.
                    mVTexCoord[i] = static_cast<float>(h / 256.0);
                } else {
                    const float point[3] = {static_cast<float>(p[0]), static_cast<float>(p[1]),
                                            static_cast<float>(p[2])};
                    if (mappingCoord != 0) {
                        mVTexCoord[i] = GetMappingValueGlobal(point);
                    } else {
                        // With mappingCoord 0 the pattern is looked up at the point's global
                        // position; otherwise the box fractions are used directly.
                        float world[3];
                        GetGlobalPos(world, point);
                        mVTexCoord[i] = GetMappingValueGlobal(world);
                    }
                }
            }
        }
    }
}

void PovCrossSection_cls::SettingForDrawFrame()
{
    // The outline lies exactly in the clip plane, where rounding could cut parts of it. Texture
    // and lighting would alter its fixed colour. DrawBox's attribute stack brings the earlier
    // state back.
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_LIGHTING);
    glColor4f(0.3f, 0.7f, 0.3f, 1.0f);
}

void PovCrossSection_cls::DrawField(int axis, const double* size, int mappingType, int, int colorType,
                                    int mappingCoord, double emboss)
{
    if (mGridRows <= 0 || mGridColumns <= 1)
        return;
    const double L = GetLayerPlane();
    if (GetPCData()->mCTransNull.mValue) {
        // GL keeps points where the plane equation is not negative. With L = 0.25 and a positive
        // emboss that is p - 0.25 >= 0, and a negative emboss keeps the opposite side. The plane
        // is transformed by the matrix current at this call, so it must be given after DrawBox has
        // shifted the box.
        double plane[4] = {0, 0, 0, 0};
        plane[axis] = emboss > 0 ? 1.0 : -1.0;
        plane[3] = emboss > 0 ? -L : L;
        glClipPlane(GL_CLIP_PLANE0, plane);
        glEnable(GL_CLIP_PLANE0);
    }
    FillArrays(size, emboss, colorType, mappingType, mappingCoord);
    DrawVertexArray(colorType, mGridColumns - 1, mGridRows - 1, mVTexCoord.data(), mVNormal.data(),
                    mVVertex.data(), mVIndex.data(), false);
    if (GetPCData()->mCDrawFrame.mValue) {
        SettingForDrawFrame();
        // The first corner is repeated because a line strip does not close itself.
        const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        glBegin(GL_LINE_STRIP);
        for (const auto& k : corners) {
            double p[3];
            p[axis] = L;
            // The square's two other axes in increasing order.
            const int u = axis == 0 ? 1 : 0, w = axis == 2 ? 1 : 2;
            p[u] = k[0];
            p[w] = k[1];
            glVertex3d(p[0], p[1], p[2]);
        }
        glEnd();
    }
}

// Expects a current matrix that already places and scales the box: centre and size serve the
// colour mapping and the normals here, not the position of the relief.
void PovCrossSection_cls::DrawBox(const double* centre, const double* size)
{
    if (!IsDrawable(centre, size))
        return;
    const PovCrossSectionData_cls& d = *GetPCData();
    TexProperty_cls* material = GetPCTexProperty();
    // Saves all the state changed below. Nothing may return between here and the matching pops, or
    // both GL stacks would grow with each drawing.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    const float* mono = material->mCColorArray.mAValue;
    glColor4f(mono[0], mono[1], mono[2], 1.0f);
    glPushMatrix();
    // The relief's coordinates run from 0 to 1, so the shift centres the box on the origin.
    glTranslated(-0.5, -0.5, -0.5);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    const int colorType = material->ColorTypeIndex();
    const int mappingType = static_cast<int>(material->mCMappingType.mValue);
    const int mappingCoord = static_cast<int>(material->mCMappingCoord.mValue);
    const int patternType = static_cast<int>(material->mCPatternType.mValue);
    const double emboss = GetEmboss();
    // The relief can be looked at from either side, so back faces are lit with reversed normals.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    double boxMin[3] = {centre[0] - size[0] / 2, centre[1] - size[1] / 2, centre[2] - size[2] / 2};
    double boxSize[3] = {size[0], size[1], size[2]};
    SetGLColoring(material, 0.0f);
    Configure1DMapping(material, boxMin, boxSize, d.mCShade.mValue, true, false);
    mPatternType = patternType;
    if (d.mCAxis.mValue <= 2)
        DrawField(static_cast<int>(d.mCAxis.mValue), size, mappingType, patternType, colorType, mappingCoord,
                  emboss);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    glDisable(GL_CLIP_PLANE0);
    glPopMatrix();
    glPopAttrib();
}
