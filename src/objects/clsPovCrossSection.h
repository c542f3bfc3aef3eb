// The cross-section: a scene object of a slot's filter chain that shows one
// layer of the slot's voxels, perpendicular to x, y or z, as a relief. The
// voxel values lift the layer plane along its own axis; the material colours
// it by value through a colour curve or by one of its patterns. The layer
// position, the relief height (emboss), the opacity and a clip level are
// animated on the time line. The object draws its relief in the views, can
// cut the slot's volume at the layer, and writes a POV-Ray height field of
// the layer with a grey PNG image per frame and drawing block.
//
// Its settings are the project block "--CrossSection".
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "base/clsConfItem.h"
#include "base/clsPovSerialize.h"
#include "filters/clsFilterWithSelect.h"
#include "filters/clsFilterWithTexture.h"
#include "objects/clsPovCrossSectionCommon.h"
#include "surfaces/clsTextureMapping.h"

class DrawingBlock_cls;
class PovCrossSection_cls;
class PositionAndDirection_cls;

class PovCrossSectionData_cls : public FilterWithParameterData_cls, public FilterWithTextureData_cls {
public:
    // Values of the animated set: layer, emboss, opacity, clip level.
    static constexpr unsigned int kParamDimension = 4;
    static constexpr int kLayerValue = 0;
    static constexpr int kEmbossValue = 1;
    static constexpr int kAlphaValue = 2;
    static constexpr int kCritValue = 3;

    // With acquire the settings take a new entry of their slot's pool;
    // without it a copy gives them one.
    PovCrossSectionData_cls(FilterCtrl_cls* chain, bool acquire);
    PovCrossSectionData_cls(const PovCrossSectionData_cls&) = default;
    PovCrossSectionData_cls& operator=(const PovCrossSectionData_cls&) = default;

    void ReDefineList() override;
    // The material's lines, then the animated set's block.
    wxString SerializeConfPolymorph() override;
    void ReadStrLinePolymorph(std::wistream& in, const std::wstring& line) override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    Parameters_cls* GetPParamActive() override { return Pool().GetEntry(GetSlotIndex(), mParamIndex); }

    // The animated sets "CrossSection" of every slot.
    static FilterParameterPool_cls& Pool();
    static void InitializeStaticMember(int slot) { Pool().InitializeStaticMember(slot); }

    int mParamIndex = -1;
    // 0 x, 1 y, 2 z.
    ConfItemUINT_cls mCAxis;
    // 0 no cut, 1 the volume keeps what lies below the layer, 2 above.
    ConfItemUINT_cls mCClipping;
    ConfItemBOOL_cls mCShade;
    ConfItemBOOL_cls mCTransNull;
    ConfItemBOOL_cls mCSmooth;
    ConfItemBOOL_cls mCPostScene;
    ConfItemBOOL_cls mCDrawFrame;
};

class PovCrossSectionGUI_cls : public FilterWithTextureGUI_cls {
public:
    explicit PovCrossSectionGUI_cls(PovCrossSection_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    // The "Clip low value" row only while "ClipBy Val." is on.
    void HideAndShowItems() override;
    // The layer slider and field range 0 .. n - 1.
    void SetLayerIndexRange(int n);
    static void FuncHookHideItem(void* form, void* data);

    PovCrossSection_cls* mpCCrossSection;
    int mIdxColorBar = -1;
    int mIdxClipRow = -1;
    int mIdxLayerSlider = -1;
};

class PovCrossSection_cls : public PovSerialize_cls,
                            public PovCrossSectionCommon_cls,
                            public TextureMapping_cls,
                            public FilterObject_cls {
public:
    // Without a source the section has defaults and a new pool entry; with
    // one it takes the source's values and shares its entry.
    PovCrossSection_cls(FilterCtrl_cls* chain, const PovCrossSectionData_cls* source);
    ~PovCrossSection_cls() override;

    PovCrossSectionData_cls* GetPCData() { return static_cast<PovCrossSectionData_cls*>(GetPData()); }
    const PovCrossSectionData_cls* GetPCData() const
    {
        return static_cast<const PovCrossSectionData_cls*>(GetPParamData());
    }
    TexProperty_cls* GetPCTexProperty() { return &GetPCData()->mCTexProperty; }
    void SetMNumAdvanced(wxWindow* parent) override;
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    // Validity, axis, layer and emboss: what the relief is built from.
    wxString GetFilterStatusStr() override;
    wxString SerializeConf() override { return GetPData()->SerializeConf(kFilterCrossSection); }
    // Clipped away, the scene writes nothing of it, nor its material.
    bool NamesMaterialImage() override { return !IsClippingEmpty(); }
    bool DoesUseMapping() override { return false; }
    bool MakeUV1D(TexProperty_cls* material, double* boxMin, double* boxSize) override;

    static void InitializeStaticMember(int slot) { PovCrossSectionData_cls::InitializeStaticMember(slot); }
    // Reads one "--CrossSection" block (the marker line was taken) into new
    // settings with their own pool entry; the caller owns them.
    static PovCrossSectionData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();

    // --- What the chain asks.
    void RefreshFilter(const unsigned char* data, const unsigned int* dims, int frame) override;
    void DrawBox(const double* centre, const double* size);
    void AdvancedSetting() override;
    void UpdateColors() override;
    // On the layer's axis the layer plane as a fraction of the box, just
    // inside the kept side (minus 0.001 when d is 0.9999, plus 0.001
    // otherwise); on the other axes d itself.
    double GetPos(int axis, double d) const;
    // Whether the layer's outline is shown (the animated set's visible flag).
    bool IsFrameVisible() const;

    // --- The relief.
    void ConstructVerticesX(const unsigned char* voxels, double emboss);
    void ConstructVerticesY(const unsigned char* voxels, double emboss);
    void ConstructVerticesZ(const unsigned char* voxels, double emboss);
    void AllocCrossSection(int columns, int rows);
    void ClearCrossSection();
    void AllocArray(int rows, int columns);
    // The emboss (value 1) with |e| < 0.004 used as 0.004.
    double GetEmboss() const;
    // The clip level (value 3, 0 used as 0.004) while "ClipBy Val." is on,
    // else 0.
    double GetCritOffset() const;
    // The layer plane as a fraction of the box (layer / data size).
    double GetLayerPlane() const;
    // The drawing arrays of the relief for the given box size and emboss
    // (what DrawField hands to GL); public so that the geometry can be
    // checked without a view.
    void FillArrays(const double* size, double emboss, int colorType, int mappingType, int mappingCoord);

    // --- POV-Ray text.
    wxString GetPovStrCrossSection(const wxString& suffix, const wxString& unused1, const wxString& unused2,
                                   float unusedF, unsigned int unusedU, double unusedD, double* unusedP,
                                   const PositionAndDirection_cls& camera, int frame, DrawingBlock_cls* block);
    wxString GetPovStrHeightGeom(const wxString& identifier, double* unused, int frame);
    wxString GetPovStrCrossSecTex(const wxString& tag, bool positive);
    wxString GetPovStrCrossSecObjBase(const wxString& tag, double clip, bool wrap);
    wxString GetPovStrCrossSecObjTranslate(double clip, double step);
    wxString GetPovStrCrossSecObj(const wxString& tag, const wxString& suffix, bool positive,
                                  DrawingBlock_cls* block);
    wxString GetPovStrCrossSecObjIndependentTex(const wxString& tag, const wxString& suffix, bool positive,
                                                DrawingBlock_cls* block);
    // The relief step 0.0625 * emboss, kept off 0 toward the camera.
    double GetReliefStep(bool positive) const;
    // The height-field image path of the tag for the frame.
    static wxString GetImagePath(const wxString& tag, int frame);

    // Class-wide switches nothing else uses.
    static wxString SerializeStaticConf();
    static void ReadStrLineStaticConf(const std::wstring& line);
    static ConfItemBOOL_cls msCbCullFace;
    static ConfItemUINT_cls msCShowMode;

    int mGridColumns = -1;
    int mGridRows = -1;
    HeightGrid_t mHeight;
    NormalGrid_t mNX, mNY, mNZ;
    int mArrayRows = -1;
    int mArrayColumns = -1;
    std::vector<float> mVTexCoord;
    std::vector<float> mVNormal;
    std::vector<float> mVVertex;
    std::vector<unsigned int> mVIndex;

private:
    void ConstructVertices(int axis, const unsigned char* voxels, double emboss);
    void DrawField(int axis, const double* size, int mappingType, int patternType, int colorType, int mappingCoord,
                   double emboss);
    void SettingForDrawFrame();
};
