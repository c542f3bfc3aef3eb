/*
 * Turns a slot's voxels into a triangle surface at a critical value and ties that surface to its
 * settings, panel, mesh export and project text. The level and the opacity live in an entry of a
 * per-slot pool, which a copied item shares with its source. Processing enters through
 * RefreshFilter, which returns early when nothing relevant changed; Extract then fills the mesh
 * and records the values it used for the next such test. Exports write the mesh as the last
 * extraction left it. The program-wide switches are static and are stored apart from the items'
 * own blocks.
 */
#include "objects/clsPovIsosurface.h"

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "base/clsAtomicFile.h"
#include "base/clsCLocale.h"
#include "base/clsMsgBox.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterRegistry.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "primitives/clsPovObject.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "widgets/clsGraphPanel.h"
#include "widgets/clsWidgetEX.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

ConfItemINT_cls PovIsosurface_cls::msCMaxTrace(wxT("PovIsosurfaceMaxTrace="), wxT("1"));
ConfItemUINT_cls PovIsosurface_cls::msCTypeGradient(wxT("PovIsosurfaceTypeGradient="), wxT("1"));
ConfItemFLOAT_cls PovIsosurface_cls::msCMaxGradient(wxT("PovIsosurfaceMaxGradient="), wxT("200"));
ConfItemFLOAT_cls PovIsosurface_cls::msCAccuracy(wxT("PovIsosurfaceAccuracy="), wxT("0.001"));
ConfItemFLOATARRAY_cls PovIsosurface_cls::msCEvaluate(wxT("PovIsosurfaceEvaluateParm="), wxT("100 1.2 0.8"));
ConfItemBOOL_cls PovIsosurface_cls::msCbCullFace(wxT("PovIsosurfaceCullFace="), wxT("0"));
ConfItemBOOL_cls PovIsosurface_cls::msCbReTexOptimize(wxT("PovIsosurfaceReTexOptimize="), wxT("1"));
ConfItemBOOL_cls PovIsosurface_cls::msCbOffset05(wxT("PovIsosurfaceOffsetAtExport="), wxT("1"));
ConfItemBOOL_cls PovIsosurface_cls::msCbExportNormal(wxT("PovIsosurfaceExportNormal="), wxT("1"));
ConfItemBOOL_cls PovIsosurface_cls::msCbHighPrecNormal(wxT("PovIsosurfaceHighPrecNormal="), wxT("1"));
ConfItemBOOL_cls PovIsosurface_cls::msCbClipForPeriodic(wxT("PovIsosurfaceClipForPeriodic="), wxT("1"));
ConfItemUINT_cls PovIsosurface_cls::msCOutputType(wxT("PovIsosurfaceOutputType="), wxT("0"));
ConfItemBOOL_cls PovIsosurface_cls::msCbMesh2Sequential(wxT("PovIsosurfaceMesh2Sequential="), wxT("0"));
ConfItemSTR_cls PovIsosurface_cls::msCMesh2Path(wxT("PovIsosurfaceMesh2Path="), wxT("Isosurface.pov"));
ConfItemUINT_cls PovIsosurface_cls::msCShowMode(wxT("PovIsosurfaceShowMode="), wxT("0"));
namespace {
// A project may hold any number: the trace count is the Isosurface page's
// range, the others pick from its lists.
[[maybe_unused]] const bool kIsosurfaceDefaultsRanged = [] {
    // This runs during static initialisation, after the items defined above it in the same file,
    // so they are already constructed when their ranges are set. Moving it above them would break
    // that order.
    PovIsosurface_cls::msCMaxTrace.SetReadRange(0, 128);
    PovIsosurface_cls::msCTypeGradient.SetReadRange(0, 1);
    PovIsosurface_cls::msCOutputType.SetReadRange(0, 2);
    PovIsosurface_cls::msCShowMode.SetReadRange(0, 1);
    return true;
}();
} // namespace
wxString PovIsosurface_cls::msstrWorkingDir;
wxRect PovIsosurface_cls::msCRectMNumStaticMembers(wxDefaultPosition, wxDefaultSize);
PovIsosurface_cls* PovIsosurface_cls::mspCConnectedToDLG = nullptr;

namespace {

// These are the words as stored, independent of the language. The panel shows their translations,
// so a comparison with stored text must use these and not the translated ones.
const wxChar* const kSolid = wxT("Solid");
const wxChar* const kEmpty = wxT("Empty");

// The thirteen program-wide settings a project carries, in line order (the
// mesh file's name and numbering are settings of the scene page only).
std::vector<ConfItem_cls*> StaticItems()
{
    using P = PovIsosurface_cls;
    return {&P::msCMaxTrace,        &P::msCTypeGradient,   &P::msCMaxGradient,      &P::msCAccuracy,
            &P::msCEvaluate,        &P::msCbCullFace,      &P::msCbReTexOptimize,   &P::msCbOffset05,
            &P::msCbExportNormal,   &P::msCbHighPrecNormal, &P::msCbClipForPeriodic, &P::msCOutputType,
            &P::msCShowMode};
}

// The tool tip on an item's label, or on its control when it has none
// (check boxes carry their own text).
void SetItemToolTip(MultiNumericalInputsBase_cls* form, int item, const wxString& text)
{
    // The label is filled in only for rows that have one, so a null label is a normal case here
    // and not an error.
    GeneralPointer_cls& entry = form->Item(item);
    if (entry.mpLabel != nullptr)
        entry.mpLabel->SetToolTip(text);
    else if (wxWindow* control = form->GetPCwxWindow(item))
        control->SetToolTip(text);
}

} // namespace

// ---------------------------------------------------------------------------
// settings

PovIsosurfaceData_cls::PovIsosurfaceData_cls(FilterCtrl_cls* chain, bool acquire)
    : FilterWithParameterData_cls(chain)
    , mCInverse(wxT("IsosurfaceInverse="), wxT("0"))
    , mCInteriorStr(wxT("IsosurfInteriorStr="), wxT(""))
    , mCCloseSurface(wxT("IsosurfaceCloseSurface="), wxT("0"))
{
    // An empty text only re-binds a key: the label starts empty.
    mCInteriorStr.mStrValue = wxString();
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    // Without acquire the index stays -1 until the caller assigns a source over this object, which
    // brings the source's index with it. Taking an entry in that case too would leave it without a
    // user once the index is overwritten.
    if (acquire)
        mIndex = Pool().TakeEntry(GetSlotIndex());
}

// One pool of two values, starting at 0.5 and 1.0, serves all isosurface settings. Being a local
// static it is built at the first call, so its use does not depend on the order in which other
// files initialise their statics.
FilterParameterPool_cls& PovIsosurfaceData_cls::Pool()
{
    static FilterParameterPool_cls pool(2, L"Isosurface", {0.5, 1.0});
    return pool;
}

void PovIsosurfaceData_cls::ReDefineList()
{
    ReDefineListBase();
    mCConfItemList.Add(&mCInverse, wxT("IsosurfaceInverse="), wxT(""));
    mCConfItemList.Add(&mCInteriorStr, wxT("IsosurfInteriorStr="), wxT(""));
    // The deletion mark has a key of its own because an empty interior text alone is not enough:
    // the item's constructor turns an empty text into "Empty" unless this mark is set.
    mCConfItemList.Add(&mCTargetGone, wxT("IsosurfInteriorGone="), wxT(""));
    mCConfItemList.Add(&mCCloseSurface, wxT("IsosurfaceCloseSurface="), wxT(""));
    mCTexProperty.ReDefineList();
}

wxString PovIsosurfaceData_cls::SerializeConfPolymorph()
{
    return mCTexProperty.Serialize() + ParameterBlockText();
}

// Each line is offered to both readers, whether or not the material took it, so the keys of the
// two must stay distinct.
void PovIsosurfaceData_cls::ReadStrLinePolymorph(std::wistream& in, const std::wstring& line)
{
    mCTexProperty.ReadStrLine(line);
    ReadParameterBlockLine(in, line);
}

// The entry is looked up anew by slot and index at each call. Settings with the same slot and
// index therefore reach the same entry, and a level changed through one copy changes for the
// other.
Parameters_cls* PovIsosurfaceData_cls::GetPParamActive()
{
    return Pool().GetEntry(GetSlotIndex(), mIndex);
}

// The new item gets a settings object of its own, copied from this one and sharing its pool entry.
// This block itself is not handed over to the item.
int PovIsosurfaceData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new PovIsosurface_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

PovIsosurfaceGUI_cls::PovIsosurfaceGUI_cls(PovIsosurface_cls* item) : FilterWithTargetGUI_cls(item), mpCIsosurface(item)
{
}

// The rows are declared first, FinishSetting closes the form, and tool tips, hooks and the
// interior list follow. Keep that order when adding a row, and keep the index a row returns if it
// needs a tool tip or hook later.
void PovIsosurfaceGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    PovIsosurfaceData_cls& data = *mpCIsosurface->GetPCData();
    TexProperty_cls& material = data.mCTexProperty;
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 65;

    AddColorRows(form, &material, _("Texture"));

    // The panel starts from the set's initial values; the keys stay.
    if (double* current = data.GetPInterpolated()) {
        current[PovIsosurfaceData_cls::kLevelValue] = 0.5;
        current[PovIsosurfaceData_cls::kOpacityValue] = 1.0;
    }
    if (double* current = data.GetPInterpolated()) {
        // The slider is bound to the address inside the current set, so moving it changes the
        // value that GetLevel reads without any copying step.
        form->SetInputAndSlider(3, &current[PovIsosurfaceData_cls::kLevelValue], _("Critical Value"), -2, -2);
        form->SetRange(0, 100, -2, 100);
    }

    static wxString interiors[2];
    // The texts are assigned at each call, not just once at the start, so a panel built after a
    // change of language shows the new words. Their order fixes the indices: 0 is "Solid" and 1 is
    // "Empty".
    interiors[0] = _("Solid");
    interiors[1] = _("Empty");
    form->mListWidth = 108;
    mIdxInterior = form->CombinePointer(6, &mTargetIndex, _("Interior"), true, 2, interiors, 0, 0);
    mTargetItem = mIdxInterior;
    const int close = form->CombinePointer(4, &data.mCCloseSurface.mValue, _("Force Close"));
    form->FinishSetting(sizer, true, index);
    SetItemToolTip(form, close, _("Force isosurface to be closed, setting edge vlume data to 0. "));
    form->SetFuncHook(FilterCtrl_cls::FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FuncHookUpdateTextureDLG, 5, -1, nullptr);
    form->SetFuncHook(FuncHookOpenTextureDLG, 9, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
    mpCIsosurface->UpdateColors();
    UpdateListMain();
    // The stored text is independent of the language, so it is translated before it is shown. This
    // comes after the list update, so the label is set on the refreshed list.
    SetTargetLabelStr(FilterBase_cls::GetLocaleStrLabel(data.mCInteriorStr.mStrValue));
    HideAndShowItems();
}

void PovIsosurfaceGUI_cls::HideAndShowItems()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    if (form == nullptr || !form->mbOpen)
        return;
    RefreshColorBar();
    form->Layout();
    UpdateColumnLayout(mpCIsosurface);
}

void PovIsosurfaceGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// The raw mesh holds three vertices for each triangle, hence raw / 3. The sizes round down: 100000
// vertices are 1200000 bytes and show as 1 MB, while 80000 show as 0 MB. The 64-bit factor keeps
// 200 million vertices, 2.4 billion bytes, from overflowing an int.
wxString PovIsosurfaceGUI_cls::PolygonInformation(int raw, int light, int full, float mean, float max)
{
    // Twelve bytes a vertex; every division is an integer one.
    auto mb = [](int n) { return static_cast<int>(12LL * n / (1 << 20)); };
    return CLocale_cls::FormatWX("%d triangles\n%d vertices (%d MB)\n%d vertices (%d MB) light optimize\n"
                                 "%d vertices (%d MB) middle optimize\nmean density=%f\nmax density=%f\n",
                                 raw / 3, raw, mb(raw), light, mb(light), full, mb(full), static_cast<double>(mean),
                                 static_cast<double>(max));
}

// The hook is static and ignores its arguments; the item comes from the pointer that
// AdvancedSetting sets and the destructor clears. A null pointer means that the item is gone, and
// the button does nothing.
void PovIsosurfaceGUI_cls::HookButton(void*, void*)
{
    PovIsosurface_cls* item = PovIsosurface_cls::mspCConnectedToDLG;
    if (item == nullptr)
        return;
    const MarchingCube_cls& mesh = item->mCMesh;
    MsgBox(nullptr,
           PolygonInformation(mesh.GetVertexNumber(), mesh.GetVertexNumberOpt(), mesh.GetVertexNumberOptFull(),
                              mesh.GetVertexDensity(), mesh.GetMaxVertexDensity()),
           wxString(wxT("Polygon Information")));
}

void PovIsosurfaceGUI_cls::HookButton2(void*, void*)
{
    PovIsosurface_cls* item = PovIsosurface_cls::mspCConnectedToDLG;
    if (item == nullptr)
        return;
    // The same two stages, in the same order, run before an export. After them the "PolygonNumber"
    // button reports the welded counts.
    item->mCMesh.OptimizeVertices();
    item->mCMesh.OptimizeVerticesFull();
}

// ---------------------------------------------------------------------------
// the object

PovIsosurface_cls::PovIsosurface_cls(FilterCtrl_cls* chain, const PovIsosurfaceData_cls* source)
    : FilterWithParameter_cls(chain)
{
    // Only an item without a source takes a new pool entry; a copy receives the index through the
    // assignment that follows.
    auto* own = new PovIsosurfaceData_cls(chain, source == nullptr);
    // A copy shares the source's pool entry.
    if (source != nullptr)
        *own = *source;
    SetPData(own);
    // The link is made after the copy, so nothing taken over from the source can replace it. It
    // ties the material's opacity to the second value of this item's set.
    own->mCTexProperty.LinkFilterParameter(this, PovIsosurfaceData_cls::kOpacityValue);
    // A new surface is hollow: what the panel shows first, and what the
    // block then stores and the scene writes.
    // A surface whose interior volume was deleted keeps aiming at nothing.
    if (!own->IsTargetGone() &&
        (own->mCInteriorStr.mStrValue.empty() || own->mCInteriorStr.mStrValue == wxT("NONE")))
        own->mCInteriorStr.mStrValue = kEmpty;
    ConstructorCommon(chain, _("Isosurface"), kFilterIsosurface);
    auto* gui = new PovIsosurfaceGUI_cls(this);
    // Index 1 is "Empty" in the panel's interior list, in line with the text given to a new
    // surface above.
    gui->mTargetIndex = 1;
    mpCFilterGUI = gui;
}

// Static pointers and the texture dialog can outlive the item, so both are released here. The body
// runs before the base classes are destroyed, which is why the settings can still be reached.
PovIsosurface_cls::~PovIsosurface_cls()
{
    if (mspCConnectedToDLG == this)
        mspCConnectedToDLG = nullptr;
    TexPropertyCtrl_cls::DisconnectIfConnected(GetPCTexProperty());
}

void PovIsosurface_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<PovIsosurfaceGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    ConnectParameterToTL();
    RefreshTop();
}

wxString PovIsosurface_cls::SerializeConf()
{
    // The stored text must first be brought up to date with the panel and back to its
    // language-independent form, or the project would hold a stale or translated label.
    UpdateTargetInfo();
    // The interior list names the volumes by tag.
    return SerializeConfWithTarget(GetPCData()->mCInteriorStr, true);
}

wxString PovIsosurface_cls::GetInteriorLabel()
{
    if (GetPForm() != nullptr)
        return GetTargetLabelStr();
    return GetLocaleStrLabel(GetPCData()->mCInteriorStr.mStrValue);
}

// Puts the stored text into the current language and passes it to the panel. UpdateTargetInfo is
// the way back, and it runs before the settings are written.
void PovIsosurface_cls::UpdateTarget()
{
    const wxString label = GetLocaleStrLabel(GetPCData()->mCInteriorStr.mStrValue);
    GetPCData()->mCInteriorStr.mStrValue = label;
    if (auto* gui = dynamic_cast<FilterWithTargetGUI_cls*>(mpCFilterGUI))
        gui->SetTargetLabelStr(label);
}

void PovIsosurface_cls::UpdateTargetInfo()
{
    // A deleted interior volume is stored as none.
    if (GetPCData()->IsTargetGone()) {
        GetPCData()->mCInteriorStr.mStrValue.clear();
        return;
    }
    // While a form exists its list decides, since the user may have picked another interior since
    // the text was stored.
    wxString label = GetPForm() != nullptr ? GetTargetLabelStr() : GetPCData()->mCInteriorStr.mStrValue;
    // A list that shows nothing keeps what the settings hold.
    if (label.empty())
        label = GetPCData()->mCInteriorStr.mStrValue;
    GetPCData()->mCInteriorStr.mStrValue = GetLocaleIndependentStrLabel(label);
}

ConfItemSTR_cls* PovIsosurface_cls::GetPTargetStr(bool* byTag)
{
    // The interior list names the volumes by tag.
    *byTag = true;
    return &GetPCData()->mCInteriorStr;
}

void PovIsosurface_cls::UpdateColors()
{
    if (auto* gui = static_cast<PovIsosurfaceGUI_cls*>(mpCFilterGUI))
        gui->UpdateColorList();
}

// The finite test also matters to SameAsLastExtraction: a level that is not a number never equals
// itself, so the surface would count as changed at each processing.
double PovIsosurface_cls::GetLevel()
{
    const double* v = GetPCData()->GetPInterpolated();
    // A damaged project may hold anything here; the initial value stands in.
    return v != nullptr && std::isfinite(v[PovIsosurfaceData_cls::kLevelValue]) ? v[PovIsosurfaceData_cls::kLevelValue]
                                                                                : 0.5;
}

double PovIsosurface_cls::GetOpacity()
{
    const double* v = GetPCData()->GetPInterpolated();
    return v != nullptr ? v[PovIsosurfaceData_cls::kOpacityValue] : 1.0;
}

void PovIsosurface_cls::SetMNumAdvanced(wxWindow* parent)
{
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    // The rectangle is static, so the advanced dialogs of all isosurfaces share one position
    // instead of keeping one for each item.
    dialog->SetScreenRectPos(&msCRectMNumStaticMembers);
    dialog->mLabelWidth = 100;
    static wxString modes[2] = {wxT("GL_TRIANGLES"), wxT("GL_LINES")};
    dialog->CombinePointer(6, &msCShowMode.mValue, wxT("polygon type"), true, 2, modes, 0, 0);
    dialog->CombinePointerSizer(1, wxString());
    const int cull = dialog->CombinePointer(4, &msCbCullFace.mValue, wxT("Cull Backside Polygon"));
    dialog->CombinePointerSizer(2, wxString());
    const int retex = dialog->CombinePointer(4, &msCbReTexOptimize.mValue, wxT("Optimize at ReTex"));
    const int offset = dialog->CombinePointer(4, &msCbOffset05.mValue, wxT("Offset at Export"));
    dialog->CombinePointerSizer(2, wxString());
    dialog->CombinePointer(4, &msCbExportNormal.mValue, wxT("Smooth/Flat"));
    dialog->CombinePointer(4, &msCbHighPrecNormal.mValue, wxT("HQ Normal"));
    dialog->CombinePointerSizer(2, wxString());
    // Unlike the other controls here, this one is bound to the item's own settings, so it affects
    // this surface alone.
    dialog->CombinePointer(4, &GetPCData()->mCInverse.mValue, wxT("Inverse"));
    dialog->CombinePointer(4, &msCbClipForPeriodic.mValue, wxT("Clip for Periodic"));
    const int polygons = dialog->CombinePointerButton(-1, wxT("PolygonNumber"));
    const int optimise = dialog->CombinePointerButton(-1, wxT("Do optimize now"));
    dialog->FinishSettingDLG(false, false, true);
    SetItemToolTip(dialog, cull, wxT("Hide polygons facing inside for better performance."));
    SetItemToolTip(dialog, retex, wxT("Do Optimize at Retexuring.\nSaving memory and fast at drawing but slow at calculation."));
    SetItemToolTip(dialog, offset, wxT("Offset vertices in exporting .obj file.\nSetting the origin to the center of the box."));
    // Both hooks are registered for the same kind of event, and the item id tells the two buttons
    // apart.
    dialog->SetFuncHook(PovIsosurfaceGUI_cls::HookButton, 6, dialog->GetItemId(polygons), nullptr);
    dialog->SetFuncHook(PovIsosurfaceGUI_cls::HookButton2, 6, dialog->GetItemId(optimise), nullptr);
    mpCAdvanced = dialog;
}

// These are the dialog's switches that act on all isosurfaces; "Inverse" is left out because it
// belongs to one item. A new static switch in the dialog needs an entry here too.
std::vector<ConfItem_cls*> PovIsosurface_cls::GetSharedAdvancedItems()
{
    return {&msCShowMode,      &msCbCullFace,       &msCbReTexOptimize,  &msCbOffset05,
            &msCbExportNormal, &msCbHighPrecNormal, &msCbClipForPeriodic};
}

void PovIsosurface_cls::AdvancedSetting()
{
    // This has to be set before the dialog opens, because its two button hooks find their item
    // only through this pointer.
    mspCConnectedToDLG = this;
    AdvancedSettingCommon(false);
    if (GetPForm() != nullptr)
        FilterCtrl_cls::FuncHookRefreshTop(GetPForm(), nullptr);
}

// ---------------------------------------------------------------------------
// surface

bool PovIsosurface_cls::PreciseNormals()
{
    // On the float path the finer gradient is used in any case, so toggling "HQ Normal" there
    // changes nothing and asks for no new extraction.
    return FilterUsesFloatPath() || msCbHighPrecNormal.mValue;
}

// The voxels are not part of this test; RefreshFilter learns from the chain whether they changed.
// A new setting that shapes the mesh must be recorded in Extract and compared here, or changing it
// would leave the old surface standing.
bool PovIsosurface_cls::SameAsLastExtraction()
{
    return mbExtracted && GetLevel() == mLastLevel && GetPCData()->mCCloseSurface.mValue == mbLastClose &&
           PreciseNormals() == mbLastPreciseNormals && msCbReTexOptimize.mValue == mbLastReTexOptimize;
}

bool PovIsosurface_cls::IsReprocessRequired()
{
    return IsValid() && !SameAsLastExtraction();
}

void PovIsosurface_cls::RefreshFilter(const unsigned char* data, const unsigned int* dims, int frame)
{
    (void)frame;
    if (data == nullptr || dims == nullptr || dims[0] == 0 || dims[1] == 0 || dims[2] == 0)
        return;
    // Without a chain there is nobody to ask, so the voxels count as changed and the surface is
    // extracted.
    bool changed = true;
    if (mpCFilterCtrl != nullptr)
        changed = mpCFilterCtrl->IsReprocessRequired(GetRemappedIndex(), GetRemappedIndexDouble(), this);
    // Moving the level from 0.5 to 0.6 over unchanged voxels still gets through, because the
    // second test fails for a valid item. An invalid item is skipped as long as the chain reports
    // no change, and a retexture run passes regardless.
    if (!msbRetex && !changed && (!IsValid() || SameAsLastExtraction()))
        return;
    // Another routine's workers run: the next processing hands the voxels
    // again.
    if (GbGLLockForMultithread) {
        ForgetVoxels();
        return;
    }
    // The lock object lives until the function returns and so covers the whole extraction.
    FilterWorkerLock_cls lock;
    Extract(data, static_cast<int>(dims[0]), static_cast<int>(dims[1]), static_cast<int>(dims[2]), changed);
}

void PovIsosurface_cls::Extract(const unsigned char* data, int x, int y, int z, bool changed)
{
    const double level = GetLevel();
    const bool close = GetPCData()->mCCloseSurface.mValue;
    const bool optimise = msCbReTexOptimize.mValue;
    // The level is not an argument of ConstructVertices, so it must be in the mesh before that
    // call.
    mCMesh.mLevel = static_cast<float>(level);
    // The first extraction measures the block ranges whatever the chain says.
    mCMesh.ConstructVertices(data, x, y, z, 0.0, 1.0, FilterUsesFloatPath(), changed || !mbExtracted, optimise,
                             close, msCbHighPrecNormal.mValue);
    mbExtracted = true;
    // The double is kept, not the float given to the mesh. A level of 0.1 changes when rounded to
    // float, so comparing with the rounded value would report a difference at each processing.
    mLastLevel = level;
    mbLastClose = close;
    mbLastPreciseNormals = PreciseNormals();
    mbLastReTexOptimize = optimise;
}

void PovIsosurface_cls::ClearIsosurface()
{
    mCMesh.Clear(0);
}

// ---------------------------------------------------------------------------
// mesh files

wxString PovIsosurface_cls::GetExportPath(const wxString& path, bool addId) const
{
    if (!addId)
        return path;
    // A dot before the last slash belongs to a directory, not to an extension: with id "00",
    // "dir.v1/mesh" becomes "dir.v1/mesh00" and not "dir00.v1/mesh".
    const size_t slash = path.find_last_of(wxT("/"));
    const size_t dot = path.find_last_of(wxT("."));
    if (dot == wxString::npos || (slash != wxString::npos && dot < slash))
        return path + mStrIdString;
    return path.substr(0, dot) + mStrIdString + path.substr(dot);
}

bool PovIsosurface_cls::ExportIsosurface(const wxString& path, bool addId, wxString* failure)
{
    // The kinds the mesh primitive reads back.
    switch (PovObject_cls::GetMeshTypeOf(path)) {
    case 1:
        return ExportMesh2Pov(path, addId, failure);
    case 0:
        return ExportWavefrontOBJ(path, addId, failure);
    default:
        // Nothing is written to failure here, so a false result with an untouched text means an
        // unsupported extension and not a failed write.
        return false;
    }
}

bool PovIsosurface_cls::ExportMesh2Pov(const wxString& path, bool addId, wxString* failure)
{
    mCMesh.OptimizeVertices();
    mCMesh.OptimizeVerticesFull();
    wxString text;
    mCMesh.GetStrPovMesh2(&text, mStrIdString, wxT("0"), msCbExportNormal.mValue);
    return WriteText(GetExportPath(path, addId), text, failure);
}

bool PovIsosurface_cls::ExportWavefrontOBJ(const wxString& path, bool addId, wxString* failure)
{
    mCMesh.OptimizeVertices();
    mCMesh.OptimizeVerticesFull();
    wxString text;
    // The offset switch applies to this format only; the mesh2 export is not given it.
    mCMesh.GetStrWaveFrontObj(&text, msCbOffset05.mValue, msCbExportNormal.mValue);
    return WriteText(GetExportPath(path, addId), text, failure);
}

bool PovIsosurface_cls::WriteText(const wxString& path, const wxString& text, wxString* failure)
{
    // The buffer needs a name because the pointer passed on is valid only while it lives. Its
    // length counts bytes, which exceeds the number of characters once the text leaves ASCII.
    const wxScopedCharBuffer bytes = text.utf8_str();
    wxString error;
    if (AtomicFile_cls::Replace(path, bytes.data(), bytes.length(), error))
        return true;
    // A mesh that silently never arrived would look like a finished export.
    if (failure != nullptr)
        *failure = error;
    else
        MsgBox(nullptr, error, wxString(_("Write Error")));
    return false;
}

// ---------------------------------------------------------------------------
// program-wide settings and registration

wxString PovIsosurface_cls::SerializeStaticConf()
{
    wxString text;
    for (ConfItem_cls* item : StaticItems())
        text += item->Serialize();
    return text;
}

bool PovIsosurface_cls::ReadStrLineStaticConf(const std::wstring& line)
{
    bool taken = false;
    // The call stands before the "|| taken" on purpose: the other way round, the first item to
    // accept a line would keep the later ones from being offered it.
    for (ConfItem_cls* item : StaticItems())
        taken = item->ReadStrLine(line) || taken;
    return taken;
}

PovIsosurfaceData_cls* PovIsosurface_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    return FilterRegistry_cls::ReadParameterBlock<PovIsosurfaceData_cls>(chain, in);
}

void PovIsosurface_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    // GetNewPReadDataBlock returns the derived type, and a function pointer with that result does
    // not convert to one returning the base. The lambda converts the returned pointer instead.
    entry.mpReadBlock = [](FilterCtrl_cls* chain, std::wistream& in) -> FilterData_cls* {
        return GetNewPReadDataBlock(chain, in);
    };
    entry.mpMakeSettings = FilterRegistry_cls::MakeParameterSettings<PovIsosurfaceData_cls>;
    entry.mpSerializeStaticConf = SerializeStaticConf;
    entry.mpReadStaticConfLine = ReadStrLineStaticConf;
    FilterRegistry_cls::Register(kFilterIsosurface, entry);
    // The pool is prepared for each slot here, at registration, before any settings take an entry
    // from it through this type.
    for (int slot = 0; slot < FilterParameterPool_cls::kSlotCount; ++slot)
        InitializeStaticMember(slot);
}
