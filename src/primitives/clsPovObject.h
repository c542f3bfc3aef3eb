// The scene primitive: an item of a slot's filter chain that touches no
// voxel but adds one object to the views and the scene: a plane, box,
// sphere, cylinder or cone, arrow, text, wired box, imported mesh or
// plug-in tree. Its settings are the kind and the kind's options, a surface
// material and an animated pose (position, size, four angles, opacity);
// they are stored as the project block "--PovObject".
//
// The poses live in a per-slot pool of the class, never in the items: undo
// and redo re-create a primitive from a held copy of its settings, which
// refers to the same pool entry and so finds its key frames unchanged.
#pragma once

#include <istream>
#include <string>

#include "base/clsConfItem.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/clsFilterWithSelect.h"
#include "filters/clsFilterWithTexture.h"
#include "surfaces/clsPovObjectMesh.h"

class GLGuides_cls;
class PovObject_cls;

class PovObjectData_cls : public FilterWithParameterData_cls, public FilterWithTextureData_cls {
public:
    // The kinds, as "PovObjectType=" holds them.
    enum Kind_enm : unsigned int {
        kPlane = 0,
        kBox = 1,
        kSphere = 2,
        kCone = 3,
        kArrow = 4,
        kText = 5,
        kWiredBox = 6,
        kMesh = 7,
        kPlugin = 8,
        kKindCount = 9
    };
    // Values of the pose: position 0-2, size 3-5, angles 6-9, opacity 10.
    static constexpr unsigned int kParamDimension = 11;
    static constexpr int kOpacityValue = 10;

    // With claim the block takes a new entry of its slot's pool (the pose's
    // initial key); without it the block has no entry until a copy gives it
    // one.
    PovObjectData_cls(FilterCtrl_cls* chain, bool claim, int kind);
    // A copy takes every value, the material and the pool entry.
    PovObjectData_cls(const PovObjectData_cls&) = default;
    PovObjectData_cls& operator=(const PovObjectData_cls&) = default;

    void ReDefineList() override;
    // The material's lines, then the pose's block.
    wxString SerializeConfPolymorph() override;
    void ReadStrLinePolymorph(std::wistream& in, const std::wstring& line) override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    Parameters_cls* GetPParamActive() override { return Pool().GetEntry(GetSlotIndex(), mParamIndex); }

    // The animated poses "PovObject" of every slot.
    static FilterParameterPool_cls& Pool();
    static void InitializeStaticMember(int slot) { Pool().InitializeStaticMember(slot); }

    int mParamIndex = -1;
    ConfItemUINT_cls mCType;
    // 0 perspective, 1 square root, 2 constant size of texts.
    ConfItemUINT_cls mCTextAdjustType;
    ConfItemBOOL_cls mCTextFaceCamera;
    ConfItemSTR_cls mCStr;
    ConfItemSTR_cls mCTextFontDesc;
    ConfItemSTR_cls mCPath;
    ConfItemBOOL_cls mCClipping;
    ConfItemBOOL_cls mCMeshOffset;
    ConfItemBOOL_cls mCOpen;
    ConfItemFLOAT_cls mCShapeParam;
    // 0 the primitive's material, 1 the imported mesh's own colours.
    ConfItemUINT_cls mCMaterialType;
    ConfItemUINT_cls mCPluginType;
    // 0 birch, 1 olive, 2 palm.
    ConfItemUINT_cls mCPluginTree;
    ConfItemUINT_cls mCPluginQuality;
};

class PovObjectGUI_cls : public FilterWithTextureGUI_cls {
public:
    explicit PovObjectGUI_cls(PovObject_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    // Shows the items of the chosen kind only.
    void HideAndShowItems() override;
    static void FuncHookHideItem(void* form, void* data);

    PovObject_cls* mpCPovObject;
    int mIdxObjectType = -1;
    int mIdxShapeParam = -1;
    int mIdxTextRow1 = -1;
    int mIdxTextRow2 = -1;
    int mIdxPath = -1;
    int mIdxFontRow = -1;
    int mIdxMeshOffset = -1;
    int mIdxColorType = -1;
    int mIdxOpen = -1;
};

class PovObject_cls : public FilterWithParameter_cls, public FilterObject_cls {
public:
    // Without a source the primitive is a box with a new pool entry; with
    // one it takes the source's values and shares its pool entry.
    PovObject_cls(FilterCtrl_cls* chain, const PovObjectData_cls* source);

    PovObjectData_cls* GetPCData() { return static_cast<PovObjectData_cls*>(GetPData()); }
    TexProperty_cls* GetPCTexProperty() { return &GetPCData()->mCTexProperty; }
    void SetMNumAdvanced(wxWindow* parent) override;
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    // Primitives never change the voxels a later item sees.
    wxString GetFilterStatusStr() override { return wxT("PovObject::"); }
    wxString SerializeConf() override { return GetPData()->SerializeConf(kFilterPovObject); }
    // While the pose is selected in the views: the wire frame of the kind
    // and the manipulator of the mode, moved by the drag in progress.
    void DrawGLGuide(GLGuides_cls* guides, const double* offset, double size, int mode, const double* scale,
                     const double* rotation);

    // The mesh file of a frame: "PovObjectPath=" with its number field
    // (as "%04d") filled; a path without one is the file of every frame.
    wxString GetMeshPath(int frame);
    // The material colours of the primitive as a mesh takes them: ambient,
    // diffuse and specular RGBA.
    void GetMeshColourTable(float (*table)[4]);
    // Reads the frame's mesh file when it changed and draws the mesh in the
    // current GL matrix: in its own colours ("Original Color") or in the
    // primitive's ("Material Color"). What the read refused or left out is
    // shown once, after the paint.
    void DrawMesh(int frame);
    // The "#include" of a mesh2 file, then the declaration MESH_<id>.
    wxString GetPovStrMesh(int frame);

    static void InitializeStaticMember(int slot) { PovObjectData_cls::InitializeStaticMember(slot); }
    // Reads one "--PovObject" block (the marker line was taken) into a new
    // box block with its own pool entry; the caller owns it.
    static PovObjectData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();

    // The imported mesh of the kind "Mesh".
    PovObjectMesh_cls mCMesh;
};
