/*
 * Implements a scene primitive that can be a simple solid, an arrow, a text, a wired box, an
 * imported mesh or a plug-in object, together with its stored settings and its panel. A block read
 * from a project becomes a settings object, is clamped, and is then copied into a new primitive,
 * which builds its own panel. The panel's inputs write straight into those settings, and its hooks
 * refresh the primitive and choose which rows are visible. The numeric values live in a parameter
 * pool common to all primitives of this type. RegisterType gives the filter registry the functions
 * that read and create the settings, and the last methods write an imported mesh as POV-Ray text.
 */
#include "primitives/clsPovObject.h"
#include "primitives/clsPovObjectCommon.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "base/clsCLocale.h"
#include "base/clsFileSequence.h"
#include "base/clsMsgBox.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "surfaces/clsSurfacesSeam.h"
#include "widgets/clsAtoWXSTextPathCtrl.h"
#include "widgets/clsGeneralPointer.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

// ---------------------------------------------------------------------------
// settings

PovObjectData_cls::PovObjectData_cls(FilterCtrl_cls* chain, bool claim, int kind)
    : FilterWithParameterData_cls(chain)
    , mCType(wxT("PovObjectType="), wxT("1"))
    , mCTextAdjustType(wxT("TextAdjustType="), wxT("0"))
    , mCTextFaceCamera(wxT("TextFaceCamera="), wxT("1"))
    , mCStr(wxT("PovObjectStr="), wxT("Text"))
    , mCTextFontDesc(wxT("PovObjectTextFontDesc="), wxT("Arial 24"))
    , mCPath(wxT("PovObjectPath="), wxT(""))
    , mCClipping(wxT("PovObjectClipping="), wxT("0"))
    , mCMeshOffset(wxT("PovObjectMeshOffset="), wxT("1"))
    , mCOpen(wxT("PovObjectOpen="), wxT("0"))
    , mCShapeParam(wxT("PovObjectShapeParam="), wxT("1"))
    , mCMaterialType(wxT("PovObjectMaterialType="), wxT("0"))
    , mCPluginType(wxT("PovObjectPluginType="), wxT("0"))
    , mCPluginTree(wxT("PovObjectPluginTree="), wxT("0"))
    , mCPluginQuality(wxT("PovObjectPluginQuality="), wxT("0"))
{
    // An empty text only re-binds a key: the path starts empty.
    mCPath.mStrValue = wxString();
    // A project may hold any number: the text and plug-in choices index
    // tables and file names.
    mCTextAdjustType.SetReadRange(0, 2);
    // Values past these are held at the nearest entry and listed when read;
    // ClampReadValues still guards what a paste or an older path may set.
    mCType.SetReadRange(0, kKindCount - 1);
    mCMaterialType.SetReadRange(0, 1);
    // The same 0 to 200 stands in ClampReadValues and in the panel's SetRange, so a change has to
    // be made in all three.
    mCShapeParam.SetReadRange(0, 200);
    // A range of one value, since there is a single plug-in family; ClampReadValues sets the same
    // 0.
    mCPluginType.SetReadRange(0, 0);
    mCPluginTree.SetReadRange(0, 2);
    mCPluginQuality.SetReadRange(0, 1);
    ReDefineList();
    // The kind argument is the default of "PovObjectType=": a block read
    // without that line keeps it.
    mCConfItemList.Add(&mCType, wxT("PovObjectType="), CLocale_cls::FormatWX("%d", kind));
    // Has to follow the registration above: while the flag is set, a registration applies its
    // default, and that is how the kind argument reaches mCType. Later calls of ReDefineList then
    // leave the values alone.
    mCConfItemList.mbSetDefault = false;
    if (claim)
        mParamIndex = Pool().TakeEntry(GetSlotIndex());
}

// Meant to run after a block has been read, as GetNewPReadDataBlock does. An unknown kind such as
// 40 becomes a box, while the plug-in tree, quality, colour and text choices are cut to their
// highest entry, so a quality of 7 becomes 1.
void PovObjectData_cls::ClampReadValues()
{
    // A project may hold any number here; these values pick table rows and
    // write sizes the renderer must accept.
    if (mCType.mValue >= kKindCount)
        mCType.mValue = kBox;
    // The tree plug-in is the only family: another leaves its geometry
    // declaration without a body, which the renderer refuses.
    mCPluginType.mValue = 0;
    mCPluginTree.mValue = std::min(mCPluginTree.mValue, 2u);
    mCPluginQuality.mValue = std::min(mCPluginQuality.mValue, 1u);
    mCMaterialType.mValue = std::min(mCMaterialType.mValue, 1u);
    mCTextAdjustType.mValue = std::min(mCTextAdjustType.mValue, 2u);
    // A negative cone radius stops the renderer.
    float& shape = mCShapeParam.mValue;
    // The finite test comes first because a clamp compares, and every comparison with NaN is
    // false, so NaN would pass through it. Thus -3 gives 0, 250 gives 200, and NaN or infinity
    // gives 1.
    shape = std::isfinite(shape) ? std::clamp(shape, 0.0f, 200.0f) : 1.0f;
}

// The pool is built on first use and is the same object for every primitive of this type. Its
// first six numbers have the layout AutoResize writes, a centre and then an extent: here 0 0 0 and
// 1 1 1.
FilterParameterPool_cls& PovObjectData_cls::Pool()
{
    static FilterParameterPool_cls pool(kParamDimension, L"PovObject", {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1});
    return pool;
}

// Registers this object's own items under the keys project files use; a key changed here would no
// longer match stored lines. The texture property keeps a list of its own and is therefore renewed
// separately.
void PovObjectData_cls::ReDefineList()
{
    ReDefineListBase();
    ConfItemList_cls& list = mCConfItemList;
    // Empty defaults: a re-registration keeps every value.
    list.Add(&mCType, wxT("PovObjectType="), wxT(""));
    list.Add(&mCTextAdjustType, wxT("TextAdjustType="), wxT(""));
    list.Add(&mCTextFaceCamera, wxT("TextFaceCamera="), wxT(""));
    list.Add(&mCStr, wxT("PovObjectStr="), wxT(""));
    list.Add(&mCTextFontDesc, wxT("PovObjectTextFontDesc="), wxT(""));
    list.Add(&mCPath, wxT("PovObjectPath="), wxT(""));
    list.Add(&mCClipping, wxT("PovObjectClipping="), wxT(""));
    list.Add(&mCMeshOffset, wxT("PovObjectMeshOffset="), wxT(""));
    list.Add(&mCOpen, wxT("PovObjectOpen="), wxT(""));
    list.Add(&mCShapeParam, wxT("PovObjectShapeParam="), wxT(""));
    list.Add(&mCMaterialType, wxT("PovObjectMaterialType="), wxT(""));
    list.Add(&mCPluginType, wxT("PovObjectPluginType="), wxT(""));
    list.Add(&mCPluginTree, wxT("PovObjectPluginTree="), wxT(""));
    list.Add(&mCPluginQuality, wxT("PovObjectPluginQuality="), wxT(""));
    mCTexProperty.ReDefineList();
}

// Adds what the item list does not cover: the texture settings and then the parameter block.
// ReadStrLinePolymorph is the counterpart, and the two have to cover the same parts.
wxString PovObjectData_cls::SerializeConfPolymorph()
{
    return mCTexProperty.Serialize() + ParameterBlockText();
}

// Each line is offered to both readers, whether or not the first one used it, so the texture and
// the parameter block must not share a key.
void PovObjectData_cls::ReadStrLinePolymorph(std::wistream& in, const std::wstring& line)
{
    mCTexProperty.ReadStrLine(line);
    ReadParameterBlockLine(in, line);
}

// The new primitive copies these settings instead of adopting them, so this object stays separate
// from the one in the chain.
int PovObjectData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new PovObject_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

PovObjectGUI_cls::PovObjectGUI_cls(PovObject_cls* item) : FilterWithTextureGUI_cls(item), mpCPovObject(item)
{
    mpCTexProperty = item->GetPCTexProperty();
}

// Builds the form with its inputs bound to the addresses of the primitive's settings, so an edit
// needs no copying back. The row indices returned on the way are kept in members, because
// HideAndShowItems finds the rows of each kind through them.
void PovObjectGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    PovObjectData_cls& data = *mpCPovObject->GetPCData();
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 65;
    form->mListWidth = 98;
    form->mControlWidth = -1;
    // The position in this list is the stored kind, so the order has to match the kinds in
    // PovObjectData_cls. The entries are set on each call, which lets the translated one follow
    // the language in force.
    static wxString kinds[PovObjectData_cls::kKindCount];
    kinds[0] = wxT("Plane");
    kinds[1] = wxT("Box");
    kinds[2] = wxT("Sphere");
    kinds[3] = wxT("Cylinder/Cone");
    kinds[4] = wxT("Arrow");
    kinds[5] = wxT("Text");
    kinds[6] = _("Wired Box");
    kinds[7] = wxT("Mesh");
    kinds[8] = wxT("PlugIn");
    mIdxObjectType = form->CombinePointer(6, &data.mCType.mValue, wxT("Object Type"), true,
                                          PovObjectData_cls::kKindCount, kinds, 0, 0);
    mIdxPluginRow1 = mpCPovObject->AddPluginPanelRows(form, &mIdxPluginRow2, &mIdxPluginHelp);
    // The row that holds the colour list and the colour bar.
    mIdxColorRow = AddColorRows(form, &data.mCTexProperty, _("Texture")) - 1;
    mIdxShapeParam = form->SetInputAndSlider(2, &data.mCShapeParam.mValue, wxT("Shape Param"), -2, -2);
    form->SetRange(0, 200, -5, 100);
    form->mLabelWidth = 45;
    static wxString sizeModes[3];
    sizeModes[0] = _("Perspective");
    sizeModes[1] = _("Sqrt");
    sizeModes[2] = _("Constant");
    mIdxTextRow1 = form->CombinePointerSizer(2, wxString());
    form->CombinePointer(4, &data.mCTextFaceCamera.mValue, _("Face Camera"));
    form->CombinePointer(6, &data.mCTextAdjustType.mValue, wxString(), true, 3, sizeModes, 0, 0);
    mIdxTextRow2 = mpCPovObject->AddTextPanelRow(form, &mIdxEditor);
    mIdxPath = form->CombinePointer(14, &data.mCPath.mStrValue, wxT("Path"));
    mIdxFontRow = mpCPovObject->AddFontPanelRow(form, &mIdxFontButton);
    form->mLabelWidth = -1;
    form->mControlWidth = -1;
    form->CombinePointerSizer(2, wxString());
    mIdxMeshOffset = form->CombinePointer(4, &data.mCMeshOffset.mValue, wxT("offset 0.5"));
    mIdxAutoResize = form->CombinePointerButton(6510, _("Auto Resize"));
    static wxString colours[2];
    colours[0] = _("Material Color");
    colours[1] = _("Original Color");
    mIdxColorType = form->CombinePointer(6, &data.mCMaterialType.mValue, wxT("Color"), true, 2, colours, 0, 0);
    mIdxOpen = form->CombinePointer(4, &data.mCOpen.mValue, wxT("open"));
    form->FinishSetting(sizer, true, index);
    if (auto* path = dynamic_cast<AtoWXSTextPathCtrl_cls*>(form->GetPCwxWindow(mIdxPath))) {
        path->mWildcard = wxT("all|*|WaveFront OBJ (*.obj)|*.obj|Povray Mesh2 (*.pov)|*.pov");
        if (SurfacesSeam_cls::mspFnWorkingDir != nullptr && FilterBase_cls::mspCPovRayLink != nullptr)
            path->mpDefaultDir = SurfacesSeam_cls::mspFnWorkingDir(FilterBase_cls::mspCPovRayLink);
    }
    // These four slots pair with CustomA to CustomD below: plug-in help, auto resize, font and
    // text editor. A window put in another slot would no longer match its action.
    mpCCustomA = form->GetPCwxWindow(mIdxPluginHelp);
    mpCCustomB = form->GetPCwxWindow(mIdxAutoResize);
    mpCCustomC = form->GetPCwxWindow(mIdxFontButton);
    mpCCustomD = form->GetPCwxWindow(mIdxEditor);
    UpdateColorList();
    form->SetFuncHook(FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FilterCtrl_cls::FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FuncHookHideItem, 5, -1, nullptr);
    form->SetFuncHook(FuncHookUpdateTextureDLG, 5, -1, nullptr);
    form->SetFuncHook(FuncHookOpenTextureDLG, 9, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
    // Until this call the rows of every kind are in the form; it leaves those of the current kind.
    HideAndShowItems();
}

// Shows the rows the current kind uses and then lays the form out again. It does nothing while the
// form is missing, closed or not yet filled. A wired box, for example, keeps the auto resize
// button, the shape parameter and the colour row, while the text, mesh and plug-in rows go.
void PovObjectGUI_cls::HideAndShowItems()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    if (form == nullptr || !form->mbOpen || mIdxObjectType < 0)
        return;
    const PovObjectData_cls& data = *mpCPovObject->GetPCData();
    const unsigned int k = data.mCType.mValue;
    const bool text = k == PovObjectData_cls::kText;
    const bool mesh = k == PovObjectData_cls::kMesh;
    const bool plugin = k == PovObjectData_cls::kPlugin;
    // An index below zero marks a row that was not created; without the test the cast would turn
    // -1 into a huge row number.
    const auto show = [form](int index, bool on) {
        if (index >= 0)
            form->ShowItem(static_cast<unsigned>(index), on);
    };
    show(mIdxTextRow1, text);
    show(mIdxTextRow2, text);
    show(mIdxFontRow, text);
    show(mIdxPath, mesh);
    show(mIdxMeshOffset, mesh);
    show(mIdxColorType, mesh);
    show(mIdxAutoResize, k == PovObjectData_cls::kWiredBox || mesh);
    show(mIdxOpen, k == PovObjectData_cls::kCone);
    show(mIdxShapeParam,
         k == PovObjectData_cls::kCone || k == PovObjectData_cls::kArrow || k == PovObjectData_cls::kWiredBox);
    show(mIdxPluginRow1, plugin);
    show(mIdxPluginRow2, plugin && data.mCPluginType.mValue == 0);
    show(mIdxColorRow, !plugin);
    RefreshColorBar();
    form->Layout();
    UpdateColumnLayout(mpCPovObject);
}

void PovObjectGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// Runs after an input of the form has changed. It finds the panel from the form, since a static
// hook has no object, and does nothing for a form without such a panel or while loading holds the
// lock. Otherwise it refreshes the primitive with the field last given to SetPFieldData.
void PovObjectGUI_cls::FuncHookAssign(void* form, void* assigned)
{
    auto* panel = dynamic_cast<PovObjectGUI_cls*>(FindPanelOfForm(form));
    if (panel == nullptr || GbGLLockForLoading)
        return;
    PovObject_cls* item = panel->mpCPovObject;
    item->RefreshFilter(item->mpFieldData, item->mFieldSize, 0);
    // A mesh path is read when it is taken over, so that a file that
    // cannot be read is told now, by this handler, and not by a paint.
    if (item->GetKind() == PovObjectData_cls::kMesh) {
        // The mesh path is looked up by frame, so the file read here is the one for the frame the
        // scene shows now.
        const int frame = PovObject_cls::GetSceneFrame();
        // The path itself entered, though unchanged: the user asks for its
        // file, which a cancel or a missing file kept from being read.
        MultiNumericalInputsPanel_cls* fields = panel->mpCMNumPanel;
        // The changed input is recognised by its address, and the index is checked before Item is
        // called with it. Edits of other rows skip the forced reread and go on to PrepareMesh.
        if (assigned != nullptr && fields != nullptr && panel->mIdxPath >= 0 &&
            panel->mIdxPath <= fields->GetLastVCIndex() && assigned == &fields->Item(panel->mIdxPath))
            item->RequestMeshReread(frame);
        // Comes after the reread request, so that the request already counts in this call.
        item->PrepareMesh(frame, true);
    }
}

void PovObjectGUI_cls::CustomA()
{
    mpCPovObject->ShowPluginHelp();
}

void PovObjectGUI_cls::CustomC()
{
    mpCPovObject->OpenFontDialog();
}

void PovObjectGUI_cls::CustomD()
{
    mpCPovObject->OpenTextDialog();
}

void PovObjectGUI_cls::CustomB()
{
    mpCPovObject->AutoResize();
}

// ---------------------------------------------------------------------------
// the primitive

PovObject_cls::PovObject_cls(FilterCtrl_cls* chain, const PovObjectData_cls* source) : FilterWithParameter_cls(chain)
{
    // Without a source the settings claim a pool entry and start as a box. With one they claim
    // none, since everything is taken over by the assignment below.
    auto* own = new PovObjectData_cls(chain, source == nullptr, PovObjectData_cls::kBox);
    if (source != nullptr)
        *own = *source;
    SetPData(own);
    // The copied material followed the source's item; this one follows its
    // own opacity.
    own->mCTexProperty.LinkFilterParameter(this, PovObjectData_cls::kOpacityValue);
    ConstructorCommon(chain, _("Object"), kFilterPovObject);
    // The panel's constructor asks the primitive for its texture property, so the settings have to
    // be in place before this.
    mpCFilterGUI = new PovObjectGUI_cls(this);
}

PovObject_cls::~PovObject_cls() = default;

// Returns the interpolated values, or null when there are no settings or no active parameter, so
// callers have to test the result.
const double* PovObject_cls::GetValues()
{
    PovObjectData_cls* data = GetPCData();
    return data != nullptr && data->GetPParamActive() != nullptr ? data->GetPInterpolated() : nullptr;
}

// Gives a kind that is valid as an index even if the stored value is not: anything from kKindCount
// up counts as a box. The stored value itself is not changed.
int PovObject_cls::GetKind()
{
    const unsigned int k = GetPCData()->mCType.mValue;
    return k < PovObjectData_cls::kKindCount ? static_cast<int>(k) : static_cast<int>(PovObjectData_cls::kBox);
}

// An object last built with mapping type 0 is out of date as soon as the chain's time differs from
// the time of that build. The times are compared exactly, so the smallest step counts. An object
// that is not valid, or was built with another mapping, asks for nothing.
bool PovObject_cls::IsReprocessRequired()
{
    if (!IsValid() || mPrevMappingType != 0)
        return false;
    const double now = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetRemappedDoubleIndex() : 0.0;
    return mPrevTime != now;
}

bool PovObject_cls::IsBuiltFromVoxels()
{
    return IsValid() && mPrevMappingType == 0;
}

void PovObject_cls::UpdateColors()
{
    if (auto* panel = static_cast<PovObjectGUI_cls*>(mpCFilterGUI))
        panel->UpdateColorList();
}

// Fits the primitive to the drawing box, whose six values are its lower corner followed by its
// upper corner. A box from (0, 0, 0) to (10, 20, 30) gives the centre (5, 10, 15) and the extent
// (10, 20, 30). Without a usable box or values nothing changes.
void PovObject_cls::AutoResize()
{
    Parameters_cls* box = DrawingBlock_cls::mspCBoxSize;
    double* v = GetPCData()->GetPInterpolated();
    if (box == nullptr || box->GetDimension() < 6 || box->mpCurrentValue == nullptr || v == nullptr)
        return;
    const double* b = box->mpCurrentValue;
    for (int a = 0; a < 3; ++a) {
        v[a] = (b[a] + b[a + 3]) * 0.5;
        v[a + 3] = b[a + 3] - b[a];
    }
    // Follows the writes because they only touched the interpolated values; a key is what makes
    // them last beyond the next interpolation.
    SetKeyIfChanged(-1.0);
    FilterCtrl_cls::FuncHookRefreshTop(GetPForm(), nullptr);
}

// Colour type 0 needs no mapping. With another colour type, mapping type 0 always counts, and the
// other mapping types count once their UV pattern is ready.
bool PovObject_cls::DoesUseMapping()
{
    const TexProperty_cls* m = mpCTexProperty;
    if (m == nullptr || m->mCColorType.mValue == 0)
        return false;
    return m->mCMappingType.mValue == 0 || m->IsUVPatternReady();
}

void PovObject_cls::SetMatrix(Parameters_cls* path, int key, double* offset, int)
{
    SetGLKeyMatrix(path, key, offset);
}

// Keeps the pointer, not a copy, so the field has to stay alive until another one is set:
// FuncHookAssign hands it to RefreshFilter later. Null dimensions are stored as a size of zero.
void PovObject_cls::SetPFieldData(const unsigned char* data, const unsigned int* dims)
{
    mpFieldData = data;
    for (int a = 0; a < 3; ++a)
        mFieldSize[a] = dims != nullptr ? dims[a] : 0u;
}

void PovObject_cls::SetMNumAdvanced(wxWindow* parent)
{
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    dialog->mLabelWidth = 160;
    // The check box writes directly into the settings of this primitive, so the dialog must not be
    // used after they are gone.
    dialog->CombinePointer(4, &GetPCData()->mCClipping.mValue, _("Use Clipping"));
    dialog->FinishSettingDLG(false, false, true);
    mpCAdvanced = dialog;
}

void PovObject_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    // The cast relies on the constructor, which puts a PovObjectGUI_cls into mpCFilterGUI. The
    // panel is built first, so the steps after it find its form.
    static_cast<PovObjectGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    ConnectParameterToTL();
    RefreshTop();
}

// Reads one block into fresh settings that hold their own pool entry, and passes them to the
// caller. The clamp comes last, because the lines just read may have set any value.
PovObjectData_cls* PovObject_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    auto* data = new PovObjectData_cls(chain, true, PovObjectData_cls::kBox);
    data->ReadDataBlockLines(in);
    data->ClampReadValues();
    return data;
}

void PovObject_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    entry.mpReadBlock = [](FilterCtrl_cls* chain, std::wistream& in) -> FilterData_cls* {
        return GetNewPReadDataBlock(chain, in);
    };
    // Follows the same rule as the constructor of PovObject_cls: a pool entry is claimed only when
    // there is no source to copy. The cast expects a source of this very type, which holds as long
    // as the entry is used under its own type key.
    entry.mpMakeSettings = [](FilterCtrl_cls* chain, const FilterData_cls* source) -> FilterData_cls* {
        auto* data = new PovObjectData_cls(chain, source == nullptr, PovObjectData_cls::kBox);
        if (source != nullptr)
            *data = static_cast<const PovObjectData_cls&>(*source);
        return data;
    };
    FilterRegistry_cls::Register(kFilterPovObject, entry);
    // The pool has kSlotCount slots and an object may sit in any of them, so each slot is prepared
    // here, before any object exists.
    for (int slot = 0; slot < FilterParameterPool_cls::kSlotCount; ++slot)
        InitializeStaticMember(slot);
}

// ---------------------------------------------------------------------------
// the imported mesh

void PovObject_cls::GetMeshColourTable(float (*table)[4])
{
    // The material's colours at value 0 with its opacity as alpha: a
    // translucent primitive makes a translucent mesh, and its highlight
    // takes the colour as the other kinds' highlights do. An opacity over 1
    // brightens the other kinds; a mesh has no more than opaque.
    const TexProperty_cls& tex = *GetPCTexProperty();
    // The row order is ambient, diffuse, specular, and GetPovStrMesh passes the table on in this
    // order. Each row needs at least four numbers, as the loop reads that many.
    const std::vector<float> rows[3] = {tex.GetV4AmbientColor(0.0f), tex.GetV4DiffuseColor(0.0f),
                                        tex.GetV4SpecularColor(0.0f)};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            table[r][c] = rows[r][static_cast<size_t>(c)];
        // Only the alpha is limited: an opacity of 1.5 becomes 1, while the three colour channels
        // keep their values.
        table[r][3] = std::clamp(table[r][3], 0.0f, 1.0f);
    }
}

// Returns false when the full path cannot be written as a POV-Ray file name, and the caller then
// has to report it. A relative path is completed from this program's current directory.
bool PovObject_cls::GetMeshIncludeName(const wxString& path, wxString* name)
{
    // The renderer runs in the working directory, not in ours.
    wxFileName absolute(path);
    absolute.MakeAbsolute();
    return PovSerialize_cls::EscapePovFileName(absolute.GetFullPath(), name);
}

// Returns the scene text for the mesh of one frame. Problems do not stop it: they are added to the
// density errors, and some text is still returned so that the rest of the scene can be written.
wxString PovObject_cls::GetPovStrMesh(int frame)
{
    const wxString path = GetMeshPath(frame);
    // Comes first, since the material images, the mesh2 test and the declared name used below are
    // those of the mesh read here.
    mCMesh.ReadMeshFromFile(path);
    wxString text;
    // The images of its materials stand in the scene as well: one that
    // cannot would leave the mesh without its texture and no word said.
    std::vector<wxString> images;
    for (const WavefrontMaterialItem_cls& item : mCMesh.mCMaterial.mVItems)
        images.push_back(item.mStrTexturePath);
    wxString why;
    // An image that cannot be used is reported, but the mesh is written all the same.
    if (!DrawingBlock_cls::CheckPovPaths(images, &why))
        DrawingBlock_cls::DensityErrors_cls::Add(why);
    // A mesh2 file that declares a name is brought in with an include line, which has to precede
    // the text that GetStrPovInclude adds.
    if (mCMesh.IsMesh2Path() && !mCMesh.mStrDeclaredName.empty()) {
        wxString name;
        if (!GetMeshIncludeName(path, &name)) {
            wxFileName absolute(path);
            absolute.MakeAbsolute();
            DrawingBlock_cls::DensityErrors_cls::Add(PovSerialize_cls::GetPovPathRefusal(absolute.GetFullPath()));
            // Declares an empty object under the mesh's name, so that a later use of that name in
            // the scene still resolves.
            text += "#declare MESH_" + GetIdString() + "=union{};\n";
            return text;
        }
        text += "#include \"" + name + "\"\n";
    }
    const TexProperty_cls& tex = *GetPCTexProperty();
    float table[3][4];
    GetMeshColourTable(table);
    // The third argument is true for entry 1 of the panel's colour list, "Original Color"; the
    // table carries the material's colours for the other choice.
    mCMesh.GetStrPovInclude(text, GetIdString(), GetPCData()->mCMaterialType.mValue == 1, table,
                            tex.GetPovStrFinish(true), tex.GetPovStrNormalAll(1, 1, 1, true, false, -1));
    return text;
}
