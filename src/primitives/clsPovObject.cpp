#include "primitives/clsPovObject.h"
#include "primitives/clsPovObjectCommon.h"

#include <GL/gl.h>

#include <wx/app.h>
#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "base/clsCLocale.h"
#include "base/clsFileSequence.h"
#include "base/clsMsgBox.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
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
    mCPluginType.SetReadRange(0, 0);
    mCPluginTree.SetReadRange(0, 2);
    mCPluginQuality.SetReadRange(0, 1);
    ReDefineList();
    // The kind argument is the default of "PovObjectType=": a block read
    // without that line keeps it.
    mCConfItemList.Add(&mCType, wxT("PovObjectType="), CLocale_cls::FormatWX("%d", kind));
    mCConfItemList.mbSetDefault = false;
    if (claim)
        mParamIndex = Pool().TakeEntry(GetSlotIndex());
}

FilterParameterPool_cls& PovObjectData_cls::Pool()
{
    static FilterParameterPool_cls pool(kParamDimension, L"PovObject", {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1});
    return pool;
}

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

wxString PovObjectData_cls::SerializeConfPolymorph()
{
    return mCTexProperty.Serialize() + ParameterBlockText();
}

void PovObjectData_cls::ReadStrLinePolymorph(std::wistream& in, const std::wstring& line)
{
    mCTexProperty.ReadStrLine(line);
    ReadParameterBlockLine(in, line);
}

int PovObjectData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new PovObject_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

PovObjectGUI_cls::PovObjectGUI_cls(PovObject_cls* item) : FilterWithTextureGUI_cls(item), mpCPovObject(item) {}

void PovObjectGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    PovObjectData_cls& data = *mpCPovObject->GetPCData();
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 65;
    form->mListWidth = 98;
    form->mControlWidth = -1;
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
    mIdxTextRow2 = form->CombinePointer(13, &data.mCStr.mStrValue, wxT("Text"));
    // A space belongs to the text, not to the form.
    form->DisableHookSpace();
    mIdxPath = form->CombinePointer(14, &data.mCPath.mStrValue, wxT("Path"));
    mIdxFontRow = form->CombinePointer(13, &data.mCTextFontDesc.mStrValue, wxString());
    mIdxMeshOffset = form->CombinePointer(4, &data.mCMeshOffset.mValue, wxT("offset 0.5"));
    static wxString colours[2];
    colours[0] = _("Material Color");
    colours[1] = _("Original Color");
    mIdxColorType = form->CombinePointer(6, &data.mCMaterialType.mValue, wxT("Color"), true, 2, colours, 0, 0);
    mIdxOpen = form->CombinePointer(4, &data.mCOpen.mValue, wxT("open"));
    form->FinishSetting(sizer, true, index);
    form->SetFuncHook(FilterCtrl_cls::FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FuncHookHideItem, 5, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
    HideAndShowItems();
}

void PovObjectGUI_cls::HideAndShowItems()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    if (form == nullptr || !form->mbOpen || mIdxObjectType < 0)
        return;
    const unsigned int k = mpCPovObject->GetPCData()->mCType.mValue;
    const bool text = k == PovObjectData_cls::kText;
    const bool mesh = k == PovObjectData_cls::kMesh;
    form->ShowItem(static_cast<unsigned>(mIdxTextRow1), text);
    form->ShowItem(static_cast<unsigned>(mIdxTextRow2), text);
    form->ShowItem(static_cast<unsigned>(mIdxFontRow), text);
    form->ShowItem(static_cast<unsigned>(mIdxPath), mesh);
    form->ShowItem(static_cast<unsigned>(mIdxMeshOffset), mesh);
    form->ShowItem(static_cast<unsigned>(mIdxColorType), mesh);
    form->ShowItem(static_cast<unsigned>(mIdxOpen), k == PovObjectData_cls::kCone);
    form->ShowItem(static_cast<unsigned>(mIdxShapeParam),
                   k == PovObjectData_cls::kCone || k == PovObjectData_cls::kArrow || k == PovObjectData_cls::kWiredBox);
    form->Layout();
    UpdateColumnLayout(mpCPovObject);
}

void PovObjectGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the primitive

PovObject_cls::PovObject_cls(FilterCtrl_cls* chain, const PovObjectData_cls* source) : FilterWithParameter_cls(chain)
{
    auto* own = new PovObjectData_cls(chain, source == nullptr, PovObjectData_cls::kBox);
    if (source != nullptr)
        *own = *source;
    SetPData(own);
    // The copied material followed the source's item; this one follows its
    // own opacity.
    own->mCTexProperty.LinkFilterParameter(this, PovObjectData_cls::kOpacityValue);
    ConstructorCommon(chain, _("Object"), kFilterPovObject);
    mpCFilterGUI = new PovObjectGUI_cls(this);
}

void PovObject_cls::SetMNumAdvanced(wxWindow* parent)
{
    auto* dialog = new MultiNumericalInputs_cls(&mpCAdvanced, parent, wxID_ANY, wxT("Advanced Setting"));
    dialog->SetDefaultButtonType(3);
    dialog->mLabelWidth = 160;
    dialog->CombinePointer(4, &GetPCData()->mCClipping.mValue, _("Use Clipping"));
    dialog->FinishSettingDLG(false, false, true);
    mpCAdvanced = dialog;
}

void PovObject_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    static_cast<PovObjectGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    ConnectParameterToTL();
    RefreshTop();
}

PovObjectData_cls* PovObject_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    auto* data = new PovObjectData_cls(chain, true, PovObjectData_cls::kBox);
    data->ReadDataBlockLines(in);
    return data;
}

void PovObject_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    entry.mpReadBlock = [](FilterCtrl_cls* chain, std::wistream& in) -> FilterData_cls* {
        return GetNewPReadDataBlock(chain, in);
    };
    entry.mpMakeSettings = [](FilterCtrl_cls* chain, const FilterData_cls* source) -> FilterData_cls* {
        auto* data = new PovObjectData_cls(chain, source == nullptr, PovObjectData_cls::kBox);
        if (source != nullptr)
            *data = static_cast<const PovObjectData_cls&>(*source);
        return data;
    };
    FilterRegistry_cls::Register(kFilterPovObject, entry);
    for (int slot = 0; slot < FilterParameterPool_cls::kSlotCount; ++slot)
        InitializeStaticMember(slot);
}

// ---------------------------------------------------------------------------
// the imported mesh

wxString PovObject_cls::GetMeshPath(int frame)
{
    const wxString& path = GetPCData()->mCPath.mStrValue;
    FileSequenceWX_cls sequence(path);
    // Only a number field is filled: the path is never a format.
    if (sequence.SequenceFormatPos() < 0)
        return path;
    return sequence.GetModifiedWXStr(frame, 0, false);
}

void PovObject_cls::GetMeshColourTable(float (*table)[4])
{
    const TexProperty_cls& tex = *GetPCTexProperty();
    const float* rgb = tex.mCColorArray.mAValue;
    const float ambient = tex.mCColorAmbient.mValue, diffuse = tex.mCColorDiffuse.mValue;
    const float specular = tex.mCColorSpecular.mValue;
    for (int c = 0; c < 3; ++c) {
        table[0][c] = rgb[c] * ambient;
        table[1][c] = rgb[c] * diffuse;
        table[2][c] = specular;
    }
    table[0][3] = table[1][3] = table[2][3] = 1.0f;
}

void PovObject_cls::DrawMesh(int frame)
{
    mCMesh.ReadMeshFromFile(GetMeshPath(frame));
    const wxString messages = mCMesh.TakeMessages();
    // A box inside a paint would paint again beneath it.
    if (!messages.empty() && wxTheApp != nullptr)
        wxTheApp->CallAfter([messages] { MsgBox(nullptr, messages, wxString(_("Mesh"))); });
    const bool own = GetPCData()->mCMaterialType.mValue == 1;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (!own) {
        float table[3][4];
        GetMeshColourTable(table);
        glColor4fv(table[1]);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, table[0]);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, table[1]);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, table[2]);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
    }
    mCMesh.GLDraw(own);
    glPopAttrib();
}

wxString PovObject_cls::GetPovStrMesh(int frame)
{
    const wxString path = GetMeshPath(frame);
    mCMesh.ReadMeshFromFile(path);
    wxString text;
    if (mCMesh.IsMesh2Path() && !mCMesh.mStrDeclaredName.empty()) {
        wxString name;
        if (!PovSerialize_cls::EscapePovFileName(path, &name)) {
            MsgBox(nullptr, PovSerialize_cls::GetPovPathRefusal(path), wxString(_("Mesh")));
            text += "#declare MESH_" + GetIdString() + "=union{};\n";
            return text;
        }
        text += "#include \"" + name + "\"\n";
    }
    const TexProperty_cls& tex = *GetPCTexProperty();
    float table[3][4];
    GetMeshColourTable(table);
    mCMesh.GetStrPovInclude(text, GetIdString(), GetPCData()->mCMaterialType.mValue == 1, table,
                            tex.GetPovStrFinish(true), tex.GetPovStrNormalAll(1, 1, 1, true, false, -1));
    return text;
}

void PovObject_cls::DrawGLGuide(GLGuides_cls* guides, const double* offset, double size, int mode,
                                const double* scale, const double* rotation)
{
    PovObjectData_cls* data = GetPCData();
    const double* v = data != nullptr ? data->GetPInterpolated() : nullptr;
    if (v == nullptr || guides == nullptr)
        return;
    // Kinds past the cone show the box.
    int shape = static_cast<int>(data->mCType.mValue);
    if (shape > static_cast<int>(PovObjectData_cls::kCone))
        shape = static_cast<int>(PovObjectData_cls::kBox);
    PovObjectCommon_cls::DrawGLGuideCommon(guides, offset, size, mode, scale, rotation, v, shape,
                                           data->mCShapeParam.mValue, false);
}
