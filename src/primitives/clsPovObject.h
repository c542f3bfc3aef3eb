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
#include <memory>
#include <string>
#include <vector>

#include "animation/clsPositionAndDirection.h"
#include "base/clsConfItem.h"
#include "base/clsDrawingGates.h"
#include "base/clsPovSerialize.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/clsFilterWithSelect.h"
#include "filters/clsFilterWithTexture.h"
#include "primitives/clsPovObjectCommon.h"
#include "surfaces/clsPovObjectMesh.h"
#include "surfaces/clsTextureMapping.h"
#include "animation/clsPositionAndDirection.h"
#include "primitives/clsPovObjectPlugin.h"
#include "preview/clsGLTexture.h"
#include "primitives/clsTextItem.h"

class GLGuides_cls;
class MultiNumericalInputsPanel_cls;
class wxFont;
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
    // Brings values read from a project into the ranges the primitive can
    // use: kind, plug-in choices, colour and size modes, shape parameter.
    void ClampReadValues();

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
    // A changed value previews at once: the kind's mesh is rebuilt from the
    // voxels last handed over.
    static void FuncHookAssign(void* form, void* data);
    // The "Auto Resize" button (custom button 1); the plug-in and text
    // kinds answer their buttons ("Plugin Help" 0, "Font" 2, "Editor" 3).
    void CustomA() override;
    void CustomB() override;
    void CustomC() override;
    void CustomD() override;

    PovObject_cls* mpCPovObject;
    int mIdxObjectType = -1;
    int mIdxPluginRow1 = -1;
    int mIdxPluginRow2 = -1;
    int mIdxColorRow = -1;
    int mIdxShapeParam = -1;
    int mIdxTextRow1 = -1;
    int mIdxTextRow2 = -1;
    int mIdxPath = -1;
    int mIdxFontRow = -1;
    int mIdxMeshOffset = -1;
    int mIdxAutoResize = -1;
    int mIdxColorType = -1;
    int mIdxOpen = -1;
    int mIdxPluginHelp = -1;
    int mIdxFontButton = -1;
    int mIdxEditor = -1;
};

class PovObject_cls : public PovSerialize_cls,
                      public FilterWithParameter_cls,
                      public FilterObject_cls,
                      public TextureMapping_cls,
                      public virtual PovObjectCommon_cls,
                      public PovObjectPlugin_cls {
public:
    // Without a source the primitive is a box with a new pool entry; with
    // one it takes the source's values and shares its pool entry.
    PovObject_cls(FilterCtrl_cls* chain, const PovObjectData_cls* source);
    ~PovObject_cls() override;

    PovObjectData_cls* GetPCData() { return static_cast<PovObjectData_cls*>(GetPData()); }
    TexProperty_cls* GetPCTexProperty() { return &GetPCData()->mCTexProperty; }
    void SetMNumAdvanced(wxWindow* parent) override;
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    // Primitives never change the voxels a later item sees.
    wxString GetFilterStatusStr() override { return wxT("PovObject::"); }
    wxString SerializeConf() override { return GetPData()->SerializeConf(kFilterPovObject); }
    // Meshes and the tree plug-ins bring their own textures; a primitive the
    // scene leaves out (switched off, clipped away, nothing to show: a text
    // with no text) names no image either.
    bool NamesMaterialImage() override;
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
    // The absolute path of a mesh2 file as an include names it; false when
    // no scene can name it (the renderer opens plain ASCII names only).
    static bool GetMeshIncludeName(const wxString& path, wxString* name);

    // ---- item (clsPovObject.cpp)
    // Coloured by data value, the colours follow the frame shown.
    bool IsReprocessRequired() override;
    // Only a primitive coloured by the data keeps anything of the voxels.
    bool IsBuiltFromVoxels() override;
    void UpdateColors() override;
    // Fits the pose to the data box at the current time and keys it.
    void AutoResize();
    // Whether the preview passes per-vertex colour coordinates.
    bool DoesUseMapping() override;
    // The glyph of a key of the pose's path: at the key's position plus the
    // offset, unturned and unscaled.
    void SetMatrix(Parameters_cls* path, int key, double* offset, int flag) override;
    void SetPFieldData(const unsigned char* data, const unsigned int* dims);
    // The values of the pose at the current time (null without a pool
    // entry).
    const double* GetValues();
    // The kind, within 0-8.
    int GetKind();

    // ---- preview meshes (clsPovObjectPreview.cpp)
    void RefreshFilter(const unsigned char* data, const unsigned int* dims, int frame) override;
    bool MakeUV1D(TexProperty_cls* material, double* lowerCorner, double* size) override;
    void ClearMesh();
    void MakeMeshPlane();
    void MakeMeshBox();
    void MakeMeshSphere();
    void MakeMeshCone();
    void MakeMeshPlaneTile(double x0, double y0, double width, double height, int count);
    void MakeMeshBoxVertexX(double x, double normal, bool flip);
    void MakeMeshBoxVertexY(double y, double normal, bool flip);
    void MakeMeshBoxVertexZ(double z, double normal, bool flip);
    void MakeMeshBoxIndex(int first, int count);
    // 1 for a mesh2 file ("*.pov", "*.POV"), 0 for OBJ ("*.obj", "*.OBJ"),
    // -1 for any other name; of the file last loaded / of a name.
    int GetMeshType() const { return GetMeshTypeOf(mstrMeshFileLoaded); }
    static int GetMeshTypeOf(const wxString& name);
    // The coordinate by data value of every vertex: the voxel value v where
    // the vertex stands in the world (pose values, unit-box vertices placed
    // at lowerCorner + vertex x size) gives v / 257 + 0.004.
    void MakeUVByDataValue(const double* values, const double* lowerCorner, const double* size);
    static void MakeUVByDataValue(const float* vertices, size_t count, const double* values,
                                  const double* lowerCorner, const double* size, const unsigned char* voxels,
                                  const unsigned int* dims, float* uv);
    // The lower corner of the preview mesh's unit box in the world.
    void GetMeshLowerCorner(double* lowerCorner);

    // ---- GL drawing (clsPovObjectDraw.cpp)
    // The primitive in the views at the current pose (time: the fractional
    // frame index; frame: the scene frame; lights: the view's GL lights).
    void DrawGlobal(double time, int frame, int lights, PositionAndDirection_cls camera);
    // Loads the mesh file of the frame for the views and the scene; false
    // when it gives nothing to show (told once per path; from a paint, once
    // the paint is over). Asked for by the user (interactive), a read that
    // takes long shows its progress in a window whose Cancel leaves the
    // primitive without a mesh.
    bool PrepareMesh(int frame, bool interactive = false);
    // The mesh path was entered (again): its file is read anew at the next
    // PrepareMesh unless the mesh held is that file read whole. A read that
    // was cancelled, a file that was missing or refused, may be whole now,
    // and what it says is told again.
    void RequestMeshReread(int frame);
    // How long an interactive mesh read runs before its progress shows
    // (300 ms; tests set 0, so that the window shows at the first chunk).
    static long msMeshProgressDelayMs;
    // Whether the kind has anything to show at the frame.
    bool HasSomethingToShow(int frame);

    // ---- POV-Ray text (clsPovObjectPov.cpp)
    // The declarations of the primitive: the optional mesh include, the
    // geometry POVOBJ_GEOM_<id>, its finish and texture and the object
    // POVOBJ_<id>. Empty for an invalid primitive, one clipped away, the
    // density-box pass (1), and a kind with nothing to show.
    wxString GetPovStrObject(int pass, const wxString& prefix, const PositionAndDirection_cls& camera,
                             const wxString& slotText);
    void GetPovStrTexture(wxString& out, const wxString& slotText, const PositionAndDirection_cls& camera);
    bool IsTextureAvailable();
    // The scene clock's frame (0 without a clock): the frame a scene is
    // written for.
    static int GetSceneFrame();
    // Appends a pose as a POV-Ray matrix (front, side, up, position).
    static void GetStrPovModelViewMatrix(wxString& out, const PositionAndDirection_cls& pose);
    // Whether the views cut the primitive along an axis whose clip range is
    // min..max: every range but exactly 0..1 does.
    static bool IsClipAxisCut(double min, double max) { return !(min == 0.0 && max == 1.0); }
    // The clip box of the scene text in the frame the kind's geometry is
    // written in, cutting it where the views cut it. min and max are the
    // clip ranges in fractions of the data box, size the pose's size values.
    // The solid kinds (0-3) stand in the views in a 0..1 mesh frame that the
    // box cuts on every axis; their text is centred, so the box, narrowed to
    // 0.0005..0.9995, moves by -0.5. The other kinds are cut in their own
    // frame on the axes the views cut, and on no other (a wired box carries
    // its size in its corners, so its box is sized too).
    static void GetPovClipBoxOfKind(int kind, const double* min, const double* max, const double* size,
                                    double* lower, double* upper);
    // The primitive's clip box for its scene text (GetPovClipBoxOfKind).
    void GetPovClipBox(double* lower, double* upper);
    // With "Use Clipping" on: whether the clip boxes aimed at the
    // primitives leave nothing of the data box.
    bool IsClippedAway();
    // Whether the scene text leaves the primitive out whatever its kind:
    // no pose, switched off, or clipped away. The scene and the check of
    // the images it names ask the same.
    bool IsLeftOutOfScene();

    static void InitializeStaticMember(int slot) { PovObjectData_cls::InitializeStaticMember(slot); }
    // Reads one "--PovObject" block (the marker line was taken) into a new
    // box block with its own pool entry; the caller owns it.
    static PovObjectData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();

    // The imported mesh of the kind "Mesh".
    PovObjectMesh_cls mCMesh;

    int mMeshTypeBuilt = -1;
    float mMeshShapeParamBuilt = -9999.0f;
    bool mMeshOpenBuilt = false;
    PositionAndDirection_cls mCCameraPos;
    std::vector<unsigned int> mVMeshIndex;
    std::vector<unsigned int> mVMeshNormalIndex;
    std::vector<float> mVMeshVertex;
    std::vector<float> mVMeshUV;
    std::vector<float> mVMeshNormal;
    wxString mstrMeshFileLoaded;
    // Mesh files already told of as showing nothing.
    std::vector<wxString> mVStrMeshRefused;
    const unsigned char* mpFieldData = nullptr;
    unsigned int mFieldSize[3] = {0, 0, 0};

    // ---- the kind "Text" ----

    // Appends the blocks of the text to mVTextItem.
    void ReadString(const wxString& text);
    // The font of "PovObjectTextFontDesc=", its size kept within 4..256
    // points; a description the toolkit cannot read takes the first face
    // of the font list at 24 points.
    wxFont GetTextFont();
    // Parses the text into items and measures them in the font when the
    // text or the font changed since the last measure. Needs no GL.
    void MeasureTextItems();
    // Measures, then draws each item into its texture (a current GL context
    // is needed).
    void MakeTextTexture();
    // MakeTextTexture when the text or the font changed since the textures
    // were built.
    void CheckAndPrepareText();
    // Multiplies the GL matrix by the frame and size of item i; returns the
    // item's aspect ratio.
    float SetMatrixText(int item);
    // The items as textured quads in the primitive's frame, sized by
    // "TextAdjustType=". Nothing when the font file is missing.
    void DrawText();
    // One frame square per item while the primitive is selected.
    void DrawGLGuideText(const double* scale, const double* rotation);
    // The pose of item i: the pose moved by the item's offset and, with
    // "TextFaceCamera=", turned to face the camera.
    void GetCurrentObjForItem(PositionAndDirection_cls& pose, int item, const PositionAndDirection_cls& camera);
    // Appends the unions of ttf texts of all items, facing the camera
    // given (the render pose). False, and nothing appended, when there is
    // nothing to show: no items, or a font file that is missing or cannot
    // be named in a scene (told once per file).
    bool GetStrPovText(wxString& out, const PositionAndDirection_cls& camera);
    // The font file of the text, as a scene names it; empty (and the
    // reason told once per file) when there is none to use.
    wxString GetTextFontFileForPov();
    // The panel's "Editor" and "Font" buttons.
    void OpenTextDialog();
    void OpenFontDialog();
    // The panel's text row: the multi-line "Text" field (Space and Tab are
    // typed into it) and the "Editor" button (command 6512); and its font
    // row: the font description and the "Font" button (command 6511).
    // Each returns the row's form index and gives its button's.
    int AddTextPanelRow(MultiNumericalInputsPanel_cls* form, int* editorButton);
    int AddFontPanelRow(MultiNumericalInputsPanel_cls* form, int* fontButton);
    // A text or font set by its dialog is one undo step, as an edit typed
    // into its field is: before is the value the dialog replaced.
    enum TextField { kTextField, kFontField };
    void RecordTextStep(TextField field, const wxString& before);

    std::vector<TextItem> mVTextItem;
    // One texture per item, in the items' order.
    std::vector<std::unique_ptr<GLTexture_cls>> mVTextTexture;
    wxString mstrTextBuilt;
    wxString mstrFontBuilt;
    wxString mstrTextMeasured;
    wxString mstrFontMeasured;
    bool mbTextMeasured = false;
    // The font file last refused, told of once.
    wxString mstrFontRefusalNoticed;

    // ---- the kind "PlugIn" ----

    // The plug-in settings kept within what exists: family 0, tree 0-2,
    // quality 0-1.
    int GetPluginFamily();
    int GetPluginTree();
    int GetPluginQuality();
    // The simplified tree in the primitive's unit frame.
    void DrawPlugin();
    // The include lines to write before the geometry declaration, and the
    // body of the declaration.
    wxString GetPovStrPluginInclude();
    wxString GetPovStrPluginBody();
    // The panel's "Plugin Help" button.
    void ShowPluginHelp();
    // The panel's two plug-in rows: the family list ("TOMTREE.inc") with
    // "Plugin Help" (command 6509), then the tree and quality lists.
    // Returns the first row's form index and gives the second's and the
    // button's.
    int AddPluginPanelRows(MultiNumericalInputsPanel_cls* form, int* treeRow, int* helpButton);
};
