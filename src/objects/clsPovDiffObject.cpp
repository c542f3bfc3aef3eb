/*
 * Provides a plane, box, sphere or cylinder posed by ten animated values, shown in the views and
 * written into a POV-Ray scene as a cutting shape. The settings object holds the shape choice and
 * reaches the pose through a pool shared by all settings of this kind; the item owns one settings
 * object, and its panel edits those fields through their addresses. Drawing and scene output both
 * start from the interpolated pose and stop when the item is invalid or has no pose. RegisterType
 * connects the kind to the filter registry, so that project blocks can be read and settings
 * created or copied.
 */
#include "objects/clsPovDiffObject.h"

#include <cmath>

#include <GL/gl.h>
#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "base/clsCLocale.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "gldraw/clsGLOBJ.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

// ---------------------------------------------------------------------------
// settings

PovDiffObjectData_cls::PovDiffObjectData_cls(FilterCtrl_cls* chain, bool acquire, int shape)
    : FilterWithParameterData_cls(chain)
    , mDefaultShape(shape)
    , mCType(wxT("PovDiffObjectType="), CLocale_cls::FormatWX("%d", shape))
    , mCShapeParam(wxT("PovDiffObjectShapeParam="), wxT("1"))
    , mCHideWire(wxT("PovDiffObjectHideWire="), wxT("0"))
{
    ReDefineList();
    mCConfItemList.mbSetDefault = false;
    // A file's shape keeps to the panel's list: plane, box, sphere, cone.
    mCType.SetReadRange(0, 3);
    // Only settings that start afresh or are read from a file take a pool entry. Both places that
    // copy a source pass false and assign the source straight afterwards.
    if (acquire)
        mParamIndex = Pool().TakeEntry(GetSlotIndex());
}

// One pool serves every settings object and is built on the first call. The defaults follow the
// pose layout: 0 to 2 translation, 3 to 5 scale (hence the ones), 6 to 9 rotation angles in
// degrees.
FilterParameterPool_cls& PovDiffObjectData_cls::Pool()
{
    static FilterParameterPool_cls pool(kParamDimension, L"PovDiffObject", {0, 0, 0, 1, 1, 1, 0, 0, 0, 0});
    return pool;
}

void PovDiffObjectData_cls::ReDefineList()
{
    ReDefineListBase();
    ConfItemList_cls& list = mCConfItemList;
    // Empty defaults: a re-registration keeps every value.
    list.Add(&mCType, wxT("PovDiffObjectType="), wxT(""));
    list.Add(&mCShapeParam, wxT("PovDiffObjectShapeParam="), wxT(""));
    list.Add(&mCHideWire, wxT("PovDiffObjectHideWire="), wxT(""));
}

// The new item builds its own settings object from this one instead of keeping a pointer to it.
int PovDiffObjectData_cls::MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain)
{
    return chain->AddToList(index, new PovDiffObject_cls(chain, this));
}

// ---------------------------------------------------------------------------
// panel

PovDiffObjectGUI_cls::PovDiffObjectGUI_cls(PovDiffObject_cls* item) : FilterGUI_cls(item), mpCDiffObject(item) {}

// The form gets the addresses of the settings fields, not copies. Item indices are kept because
// the hiding code needs them, so HideAndShowItems runs last, once they are set.
void PovDiffObjectGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index)
{
    PovDiffObjectData_cls& data = *mpCDiffObject->GetPCData();
    MultiNumericalInputsPanel_cls* form = InitializeMNumPanel(parent);
    form->mLabelWidth = 65;
    form->mListWidth = 108;
    // The labels must stay in the order of the shape numbers 0 to 3 that a project file stores.
    static wxString shapes[PovDiffObjectData_cls::kShapeCount];
    shapes[0] = wxT("Plane");
    shapes[1] = wxT("Box");
    shapes[2] = wxT("Sphere");
    shapes[3] = wxT("Cylinder/Cone");
    mIdxObjectType = form->CombinePointer(6, &data.mCType.mValue, wxT("Object Type"), true,
                                          PovDiffObjectData_cls::kShapeCount, shapes, 0, 0);
    mIdxShapeParam = form->SetInputAndSlider(2, &data.mCShapeParam.mValue, wxT("Shape Param"), -2, -2);
    form->SetRange(0, 200, -5, 100);
    form->CombinePointer(4, &data.mCHideWire.mValue, _("Hide Wire"));
    form->FinishSetting(sizer, true, index);
    form->SetFuncHook(FilterCtrl_cls::FuncHookAssign, 2, -1, nullptr);
    form->SetFuncHook(FuncHookHideItem, 5, -1, nullptr);
    SetHookCommonSettings(form, FuncHookHideItem);
    HideAndShowItems();
}

// The shape parameter matters only for the cylinder, so its row is hidden for the other shapes. A
// negative index means the row does not exist yet, and casting it to unsigned would address a
// bogus item. The column is laid out again because the form's height may change.
void PovDiffObjectGUI_cls::HideAndShowItems()
{
    MultiNumericalInputsPanel_cls* form = mpCMNumPanel;
    if (form == nullptr || !form->mbOpen || mIdxShapeParam < 0)
        return;
    const bool cylinder = mpCDiffObject->GetPCData()->mCType.mValue == PovDiffObjectData_cls::kCylinder;
    form->ShowItem(static_cast<unsigned>(mIdxShapeParam), cylinder);
    form->Layout();
    UpdateColumnLayout(mpCDiffObject);
}

void PovDiffObjectGUI_cls::FuncHookHideItem(void* form, void*)
{
    HideAndShowPanelOfForm(form);
}

// ---------------------------------------------------------------------------
// the object

PovDiffObject_cls::PovDiffObject_cls(FilterCtrl_cls* chain, const PovDiffObjectData_cls* source)
    : FilterWithParameter_cls(chain)
{
    // The box is the start shape of a new item only; with a source, the assignment below replaces
    // it.
    auto* own = new PovDiffObjectData_cls(chain, source == nullptr, PovDiffObjectData_cls::kBox);
    if (source != nullptr)
        *own = *source;
    SetPData(own);
    ConstructorCommon(chain, _("DiffObject"), kFilterPovDiffObject);
    mpCFilterGUI = new PovDiffObjectGUI_cls(this);
}

void PovDiffObject_cls::AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index)
{
    // The cast relies on the constructor having installed a PovDiffObjectGUI_cls as the panel
    // object.
    static_cast<PovDiffObjectGUI_cls*>(mpCFilterGUI)->SetMNumPanel(column, PanelParent(panels), FormPosition(index));
    ConnectParameterToTL();
    RefreshTop();
}

// Builds one shape with its transforms inside its braces. POV-Ray applies them in written order:
// scale, rotations, translation, the caller's placement, then the shift from an origin-centred box
// to the 0..1 box. With x translation 0.1, x scale 0.5, no rotation and empty placement, the box
// spans 0.35 to 0.85 in x. Placement must hold only transform statements, since it lands before
// the closing brace.
wxString PovDiffObject_cls::GetPovStrDiffObj(const wxString& placement)
{
    PovDiffObjectData_cls* data = GetPCData();
    const double* v = data->GetPInterpolated();
    if (!data->mCValid.mValue || v == nullptr)
        return wxString();
    // A pose read from a damaged project must not break the whole scene.
    for (unsigned int i = 0; i < PovDiffObjectData_cls::kParamDimension; ++i)
        if (!std::isfinite(v[i]))
            return wxString();
    wxString text;
    switch (data->mCType.mValue) {
    case PovDiffObjectData_cls::kPlane:
        text = "\t\tplane{ z, 0";
        break;
    case PovDiffObjectData_cls::kBox:
        text = "\t\tbox{ <-0.5, -0.5, -0.5> <0.5, 0.5, 0.5>";
        break;
    case PovDiffObjectData_cls::kSphere:
        text = "\t\tsphere{ <0, 0, 0>, 0.5";
        break;
    case PovDiffObjectData_cls::kCylinder:
        // The views may draw a cone; the cut is always the cylinder.
        text = "\t\tcone{ <0, 0, -0.5>, 0.5, <0, 0, 0.5> 0.5";
        break;
    default:
        // A shape no panel offers (from a project) cuts nothing.
        return wxString();
    }
    text += "\n";
    text += "\t\t\tscale" + PovOut3d(wxString(), v + 3, 6) + "\n";
    const auto rotate = [&text](float x, float y, float z) {
        text += "\t\t\trotate" + PovOut3(wxString(), x, y, z) + "\n";
    };
    // The angles are written from last to first, about z, y, x and z again. Changing this order
    // changes the pose; a zero angle is left out because it turns nothing.
    if (v[9] != 0.0)
        rotate(0.0f, 0.0f, static_cast<float>(v[9]));
    if (v[8] != 0.0)
        rotate(0.0f, static_cast<float>(v[8]), 0.0f);
    if (v[7] != 0.0)
        rotate(static_cast<float>(v[7]), 0.0f, 0.0f);
    if (v[6] != 0.0)
        rotate(0.0f, 0.0f, static_cast<float>(v[6]));
    text += "\t\t\ttranslate" + PovOut3d(wxString(), v, 6) + "\n";
    text += placement;
    text += "\t\t\ttranslate < 0.5, 0.5, 0.5>\t\t}\n";
    return text;
}

// Draws the shape at its pose in the current view. The early return comes before the matrix push,
// so push and pop stay balanced.
void PovDiffObject_cls::DrawGlobal(double scale)
{
    PovDiffObjectData_cls* data = GetPCData();
    Parameters_cls* param = GetPParamActive();
    const double* v = data->GetPInterpolated();
    if (!data->mCValid.mValue || param == nullptr || v == nullptr || !param->mCVisible.mValue)
        return;
    glPushMatrix();
    SetGLMatrix(v);
    glEnable(GL_DEPTH_TEST);
    // Depth is written even though the colour below is black at one percent opacity: the shape is
    // barely seen, yet it still hides what is drawn behind it afterwards.
    glDepthMask(GL_TRUE);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, 0.01f);
    // The pose and the scalings below change the length of normals, so GL has to bring them back
    // to unit length.
    glEnable(GL_NORMALIZE);
    switch (data->mCType.mValue) {
    case PovDiffObjectData_cls::kPlane: {
        // The scene's plane is infinite, but the view needs an edge: corners at 20 * 0.1 * scale
        // reach 2 * scale each way, before the pose's own scale.
        const double s = 0.1 * scale;
        glScaled(s, s, s);
        glBegin(GL_QUADS);
        glNormal3d(0.0, 0.0, 1.0);
        glVertex3d(-20.0, -20.0, 0.0);
        glVertex3d(20.0, -20.0, 0.0);
        glVertex3d(20.0, 20.0, 0.0);
        glVertex3d(-20.0, 20.0, 0.0);
        glEnd();
        break;
    }
    case PovDiffObjectData_cls::kBox:
        DrawBox();
        break;
    case PovDiffObjectData_cls::kSphere:
        // The 0.5 matches the sphere's radius in the scene text. The shared lists must be
        // initialised before one is called.
        glScaled(0.5, 0.5, 0.5);
        GLOBJ::InitializeSharedLists();
        glCallList(displayListSphere);
        break;
    case PovDiffObjectData_cls::kCylinder: {
        glScaled(0.5, 0.5, 0.5);
        GLOBJ::InitializeSharedLists();
        const float shape = data->mCShapeParam.mValue;
        // The exact comparisons are intended: 1 and 0 have ready display lists, and 1 is the
        // default. Any other value, such as 0.5, is drawn by the cone routine with that shape.
        if (shape == 1.0f)
            glCallList(displayListCylinder);
        else if (shape == 0.0f)
            glCallList(displayListCone);
        else
            GLOBJ::Cone::DListDraw(90, 4, shape, false, 0);
        break;
    }
    default:
        break;
    }
    // Every shape, including an unknown one that drew nothing, reaches this clean-up, so the
    // matrix stack and normalisation do not leak into later drawing.
    glDisable(GL_NORMALIZE);
    glPopMatrix();
    EndGLDrawing();
}

void PovDiffObject_cls::DrawGLGuide(GLGuides_cls* guides, const double* offset, double size, int mode,
                                    const double* scale, const double* rotation)
{
    PovDiffObjectData_cls* data = GetPCData();
    DrawGLGuideOfPose(guides, GetPParamActive(), offset, size, mode, scale, rotation, data->GetPInterpolated(),
                      static_cast<int>(data->mCType.mValue), data->mCShapeParam.mValue, data->mCHideWire.mValue);
}

void PovDiffObject_cls::SetMatrix(Parameters_cls* path, int key, double* offset, int)
{
    SetGLKeyMatrix(path, key, offset);
}

// Returns a new settings object that the caller takes over. It starts as a box, so a block without
// a shape line stays one.
PovDiffObjectData_cls* PovDiffObject_cls::GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in)
{
    auto* data = new PovDiffObjectData_cls(chain, true, PovDiffObjectData_cls::kBox);
    data->ReadDataBlockLines(in);
    return data;
}

// Must run before the registry is asked for this kind. The entry's functions capture nothing and
// so depend on no existing item.
void PovDiffObject_cls::RegisterType()
{
    FilterTypeEntry_cls entry;
    entry.mpReadBlock = [](FilterCtrl_cls* chain, std::wistream& in) -> FilterData_cls* {
        return GetNewPReadDataBlock(chain, in);
    };
    // The cast is unchecked, so a source passed here must be settings of this same kind. Without a
    // source the result is a box with its own pool entry.
    entry.mpMakeSettings = [](FilterCtrl_cls* chain, const FilterData_cls* source) -> FilterData_cls* {
        auto* data = new PovDiffObjectData_cls(chain, source == nullptr, PovDiffObjectData_cls::kBox);
        if (source != nullptr)
            *data = static_cast<const PovDiffObjectData_cls&>(*source);
        return data;
    };
    FilterRegistry_cls::Register(kFilterPovDiffObject, entry);
    // Static per-slot state is prepared for every slot up front, not when an item first appears in
    // one.
    for (int slot = 0; slot < FilterParameterPool_cls::kSlotCount; ++slot)
        InitializeStaticMember(slot);
}
