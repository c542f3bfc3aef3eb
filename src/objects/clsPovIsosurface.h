// The isosurface object of a slot's chain (type 0, "Isosurface"): the
// triangle surface of the slot's voxels, as the items in front of it left
// them, at a critical value. It is drawn in the views, exported as mesh
// files and written into scenes. The critical value and the opacity are an
// animated set ("Isosurface": 0.5 and 1), so both follow the time line; the
// material's opacity is linked to the second value.
//
// Fifteen settings are shared by every isosurface of the program (scene
// form, POV-Ray isosurface tuning, preview and export switches); each
// slot's chain writes thirteen of them after its item blocks.
#pragma once

#include <istream>
#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "base/clsConfItem.h"
#include "base/clsPovSerialize.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/clsFilterWithSelect.h"
#include "filters/clsFilterWithTexture.h"
#include "surfaces/clsMarchingCube.h"

class DrawingBlock_cls;
class PovIsosurface_cls;

class PovIsosurfaceData_cls : public FilterWithParameterData_cls, public FilterWithTextureData_cls {
public:
    // The values of the animated set.
    static constexpr int kLevelValue = 0;
    static constexpr int kOpacityValue = 1;

    // With acquire the settings take a new entry of the slot's pool;
    // without it the caller copies the entry of a source.
    PovIsosurfaceData_cls(FilterCtrl_cls* chain, bool acquire);
    PovIsosurfaceData_cls(const PovIsosurfaceData_cls&) = default;
    PovIsosurfaceData_cls& operator=(const PovIsosurfaceData_cls&) = default;

    void ReDefineList() override;
    // The material's lines, then the animated set's block.
    wxString SerializeConfPolymorph() override;
    void ReadStrLinePolymorph(std::wistream& in, const std::wstring& line) override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    Parameters_cls* GetPParamActive() override;

    static FilterParameterPool_cls& Pool();
    static void InitializeStaticMember(int slot) { Pool().InitializeStaticMember(slot); }

    int mIndex = -1;
    ConfItemBOOL_cls mCInverse;
    // "Solid", "Empty" or a volume's tag, locale-independent.
    ConfItemSTR_cls mCInteriorStr;
    ConfItemBOOL_cls mCCloseSurface;
};

class PovIsosurfaceGUI_cls : public FilterWithTargetGUI_cls {
public:
    explicit PovIsosurfaceGUI_cls(PovIsosurface_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;
    static void FuncHookHideItem(void* form, void* data);
    // "PolygonNumber" and "Do optimize now" of the advanced dialog.
    static void HookButton(void* form, void* data);
    static void HookButton2(void* form, void* data);
    // The "Polygon Information" text for the raw, light-welded and fully
    // welded vertex counts and the two densities.
    static wxString PolygonInformation(int raw, int light, int full, float mean, float max);

    PovIsosurface_cls* mpCIsosurface;
    int mIdxInterior = -1;
};

class PovIsosurface_cls : public PovSerialize_cls, public FilterWithParameter_cls, public FilterObject_cls {
public:
    // The settings are a copy of source (sharing its pool entry); without
    // one, fresh ones with a new entry.
    PovIsosurface_cls(FilterCtrl_cls* chain, const PovIsosurfaceData_cls* source);
    ~PovIsosurface_cls() override;

    PovIsosurfaceData_cls* GetPCData() { return static_cast<PovIsosurfaceData_cls*>(GetPData()); }
    TexProperty_cls* GetPCTexProperty() { return &GetPCData()->mCTexProperty; }
    void SetMNumAdvanced(wxWindow* parent) override;
    std::vector<ConfItem_cls*> GetSharedAdvancedItems() override;
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    // The isosurface never changes the voxels a later item sees.
    wxString GetFilterStatusStr() override { return wxT("PovIsosurface::"); }
    wxString SerializeConf() override;
    void UpdateTarget() override;
    void UpdateTargetInfo() override;
    ConfItemSTR_cls* GetPTargetStr(bool* byTag) override;
    void UpdateColors() override;
    void ClearData() override { ClearIsosurface(); }
    void AdvancedSetting() override;
    // Its texture takes the plain colour for a curve mapped "by imagefile".
    bool NamesMaterialImage() override { return false; }

    // The interior label shown by the panel (the stored one without panel),
    // translated.
    wxString GetInteriorLabel();
    // The current critical value and opacity of the animated set.
    double GetLevel();
    double GetOpacity();

    // --- surface
    // Whether the object's own state asks for a new extraction.
    bool IsReprocessRequired() override;
    void RefreshFilter(const unsigned char* data, const unsigned int* dims, int frame) override;
    // Extracts the surface of the X x Y x Z voxels now (no lock test); the
    // chain's processing goes through RefreshFilter.
    void Extract(const unsigned char* data, int x, int y, int z, bool changed);
    void ClearIsosurface();
    // Draws the surface in the unit box of the slot's box (centre, size).
    void DrawBox(const double* centre, const double* size);

    // Writes the surface as mesh2 text for ".pov"/".POV" and as OBJ for
    // ".obj"/".OBJ", both welding stages first; with addId the item's id
    // string goes before the extension. Any other extension writes nothing.
    // False when nothing was written; a file that cannot be written is
    // reported with its path and the reason, in a box, or, when failure is
    // given, in *failure for the caller to report (a caller inside a paint
    // cannot show a box).
    bool ExportIsosurface(const wxString& path, bool addId, wxString* failure = nullptr);
    bool ExportMesh2Pov(const wxString& path, bool addId, wxString* failure = nullptr);
    bool ExportWavefrontOBJ(const wxString& path, bool addId, wxString* failure = nullptr);
    // The file an export with addId writes: the id string before the
    // extension (Isosurface.pov of item 00: Isosurface00.pov).
    wxString GetExportPath(const wxString& path, bool addId) const;
    // The mesh file that the "Link to *.pov" scene form includes.
    wxString GetMesh2PovFilePath(const wxString& suffix);

    // --- scene text
    // The declarations of the surface for one drawing block (tree path).
    void GetPovStrIsosurfBox(wxString* out, const wxString& path, const wxString& densityFile,
                             const wxString& layerSize, float sampleBoost, unsigned int depth, double time,
                             const double* periodic, DrawingBlock_cls* block);
    wxString GetPovStrIsoFunction(const wxString& name, const wxString& quotedFile, const wxString& layerSize);
    wxString GetPovStrIsoSurf(const wxString& surface, const wxString& function, const double* periodic);
    // The include of the linked mesh file (GetMesh2PovFilePath). A name the
    // renderer cannot open, or a file that is not there, is told (the
    // block's errors) and left out.
    wxString GetPovStrIsoLink(const wxString& file);
    wxString GetPovStrIsoTex(const wxString& name, const wxString& densityFile);
    // meshScale, when not empty, stretches a mesh surface as the density is.
    // surface: the declared surface the box cuts, when it is not the block's
    // own "ISOSURF_" + name.
    wxString GetPovStrIsoBox(const wxString& name, const wxString& inner, const double* periodic,
                             DrawingBlock_cls* block, const wxString& meshScale = wxString(),
                             const wxString& surface = wxString());
    // The density level whose mapped level reaches the critical value.
    double GetThreshold();

    // --- program-wide settings
    static wxString SerializeStaticConf();
    static bool ReadStrLineStaticConf(const std::wstring& line);
    static void InitializeStaticMember(int slot) { PovIsosurfaceData_cls::InitializeStaticMember(slot); }
    // Reads one "--Isosurface" block (the marker line was taken) into new
    // settings with their own pool entry; the caller owns them.
    static PovIsosurfaceData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();

    // The surface.
    MarchingCube_cls mCMesh;
    // The values of the last extraction; none before the first. The
    // program-wide switches that shape the surface are among them: a change
    // of either, from the advanced dialog, its undo, a project or an
    // import, extracts again at the next processing.
    bool mbExtracted = false;
    double mLastLevel = 0.0;
    bool mbLastClose = false;
    bool mbLastPreciseNormals = false;
    bool mbLastReTexOptimize = false;

    static ConfItemINT_cls msCMaxTrace;
    static ConfItemUINT_cls msCTypeGradient;
    static ConfItemFLOAT_cls msCMaxGradient;
    static ConfItemFLOAT_cls msCAccuracy;
    static ConfItemFLOATARRAY_cls msCEvaluate;
    static ConfItemBOOL_cls msCbCullFace;
    static ConfItemBOOL_cls msCbReTexOptimize;
    static ConfItemBOOL_cls msCbOffset05;
    static ConfItemBOOL_cls msCbExportNormal;
    static ConfItemBOOL_cls msCbHighPrecNormal;
    static ConfItemBOOL_cls msCbClipForPeriodic;
    static ConfItemUINT_cls msCOutputType;
    static ConfItemBOOL_cls msCbMesh2Sequential;
    static ConfItemSTR_cls msCMesh2Path;
    static ConfItemUINT_cls msCShowMode;
    // The directory of the scene being written, with a trailing separator.
    static wxString msstrWorkingDir;
    static wxRect msCRectMNumStaticMembers;
    static PovIsosurface_cls* mspCConnectedToDLG;

private:
    // Whether the normals are made with the finer gradient: "HQ Normal", or
    // the float path the preference picks for every filter.
    static bool PreciseNormals();
    // The surface is what the present settings make of the same voxels.
    bool SameAsLastExtraction();
    bool WriteText(const wxString& path, const wxString& text, wxString* failure);
};
