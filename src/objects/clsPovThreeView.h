// The three-view: a scene object of a slot's filter chain that projects the
// slot's current frame onto the walls of the data box. Along each axis the
// voxels become one image (their average, maximum or minimum, or one layer),
// shown as a relief on the box's wall on the minus side, the plus side or
// both. A wall may stand off the box by an offset; filler strips then close
// the gaps between neighbouring walls. The material colours the reliefs by
// value through a colour curve or by one of its patterns. The three layers,
// the emboss, the opacity and a clip level are animated on the time line.
//
// Its settings are the project block "--PovThreeView".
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
class PovThreeView_cls;
class PositionAndDirection_cls;

class PovThreeViewData_cls : public FilterWithParameterData_cls, public FilterWithTextureData_cls {
public:
    // Values of the animated set: three layers, emboss, opacity, clip value.
    static constexpr unsigned int kParamDimension = 6;
    static constexpr int kEmbossValue = 3;
    static constexpr int kAlphaValue = 4;
    static constexpr int kClipValue = 5;
    // "ThreeViewMode=": the projections.
    enum Mode_enm : unsigned int { kAverage = 0, kMaximum = 1, kMinimum = 2, kLayer = 3 };

    PovThreeViewData_cls(FilterCtrl_cls* chain, bool acquire);
    PovThreeViewData_cls(const PovThreeViewData_cls&) = default;
    PovThreeViewData_cls& operator=(const PovThreeViewData_cls&) = default;

    void ReDefineList() override;
    wxString SerializeConfPolymorph() override;
    void ReadStrLinePolymorph(std::wistream& in, const std::wstring& line) override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    Parameters_cls* GetPParamActive() override { return Pool().GetEntry(GetSlotIndex(), mParamIndex); }

    static FilterParameterPool_cls& Pool();
    static void InitializeStaticMember(int slot) { Pool().InitializeStaticMember(slot); }

    // Whether wall side (-1 minus, +1 plus) of axis is shown.
    bool IsWallShown(int axis, int side) const;
    bool IsAxisShown(int axis) const { return IsWallShown(axis, -1) || IsWallShown(axis, 1); }
    // Offset of axis's walls from the box (in box units).
    float GetOffset(int axis) const;

    int mParamIndex = -1;
    ConfItemBOOL_cls mCShade;
    ConfItemBOOL_cls mCTransNull;
    ConfItemBOOL_cls mCSmooth;
    ConfItemBOOLARRAY_cls mCShow0;
    ConfItemBOOLARRAY_cls mCShow1;
    ConfItemUINT_cls mCMode;
    ConfItemFLOATARRAY_cls mCOffset;
    ConfItemBOOL_cls mCMultiply;
    ConfItemBOOL_cls mCDrawFrame;
    ConfItemBOOL_cls mCAddFiller;
};

class PovThreeViewGUI_cls : public FilterWithTextureGUI_cls {
public:
    explicit PovThreeViewGUI_cls(PovThreeView_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    // Layer rows only for "Cross-section", the clip row only while
    // "ClipBy Val." is on.
    void HideAndShowItems() override;
    void SetLayerIndexRange(int axis, int n);
    static void FuncHookHideItem(void* form, void* data);

    PovThreeView_cls* mpCThreeView;
    int mIdxColorBar = -1;
    int mIdxLayer[3] = {-1, -1, -1};
    int mIdxOffset[3] = {-1, -1, -1};
    int mIdxClip = -1;
};

class PovThreeView_cls : public PovSerialize_cls,
                         public PovCrossSectionCommon_cls,
                         public TextureMapping_cls,
                         public FilterObject_cls {
public:
    PovThreeView_cls(FilterCtrl_cls* chain, const PovThreeViewData_cls* source);
    ~PovThreeView_cls() override;

    PovThreeViewData_cls* GetPCData() { return static_cast<PovThreeViewData_cls*>(GetPData()); }
    const PovThreeViewData_cls* GetPCData() const
    {
        return static_cast<const PovThreeViewData_cls*>(GetPParamData());
    }
    TexProperty_cls* GetPCTexProperty() { return &GetPCData()->mCTexProperty; }
    void SetMNumAdvanced(wxWindow* parent) override;
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    // Validity only: the projections follow their settings through
    // IsReprocessRequired.
    wxString GetFilterStatusStr() override;
    wxString SerializeConf() override { return GetPData()->SerializeConf(kFilterThreeView); }
    // Clipped away, the scene writes nothing of it, nor its material.
    bool NamesMaterialImage() override { return !IsClippingEmpty(); }
    bool DoesUseMapping() override { return false; }
    bool MakeUV1D(TexProperty_cls* material, double* boxMin, double* boxSize) override;

    static void InitializeStaticMember(int slot) { PovThreeViewData_cls::InitializeStaticMember(slot); }
    static PovThreeViewData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();

    // --- What the chain asks.
    void RefreshFilter(const unsigned char* data, const unsigned int* dims, int frame) override;
    // True while valid when emboss, mode or a layer changed since the last
    // rebuild, or an axis got a shown wall again.
    bool IsReprocessRequired() override;
    void DrawBox(const double* centre, const double* size);
    void AdvancedSetting() override;
    void UpdateColors() override;

    // --- Projections.
    void ConstructVerticesX(const unsigned char* voxels, double emboss);
    void ConstructVerticesY(const unsigned char* voxels, double emboss);
    void ConstructVerticesZ(const unsigned char* voxels, double emboss);
    void AllocFieldData(int axis, int columns, int rows);
    void ClearFieldData(int axis);
    void AllocArray(int axis, int rows, int columns);
    double GetEmboss() const;
    double GetCritOffset() const;

    // --- GL preview (clsPovThreeViewGL.cpp).
    void DrawField(int axis, const double* size, int mappingType, int patternType, int colorType, int mappingCoord,
                   double emboss, int side);
    void AddFiller(int axis, int side, bool uMinus, bool uPlus, float uOffset, bool vMinus, bool vPlus,
                   float vOffset);
    // One filler rectangle (U from e to f, V from g to h) in the plane w.
    void DrawFillerQuadStrip(int axis, int side, double w, double e, double f, double g, double h);
    // The corners of the filler rectangles a wall draws, in drawing order:
    // {U from, U to, V from, V to} (the rule of the GL preview).
    static std::vector<std::vector<double>> FillerRectangles(bool uMinus, bool uPlus, double oU, bool vMinus,
                                                             bool vPlus, double oV, int nU, int nV);
    // The drawing arrays of wall (axis, side), as DrawField hands them to GL.
    void FillArrays(int axis, const double* size, double emboss, int colorType, int mappingType, int mappingCoord,
                    int side);
    // The plane of wall (axis, side): -offset or 1 + offset.
    double GetWallPlane(int axis, int side) const;
    void SettingForDrawFrame();

    // --- POV-Ray text (clsPovThreeViewPov.cpp).
    wxString GetPovStrThreeViewColorMap(const wxString& suffix);
    wxString GetPovStrThreeView(int axis, const wxString& suffix, const wxString& unused1, const wxString& unused2,
                                float unusedF, unsigned int unusedU, double unusedD, double* extents,
                                const PositionAndDirection_cls& camera, int frame, DrawingBlock_cls* block);
    wxString GetPovStrThreeViewGeom(int axis, const wxString& identifier, double* extents, int frame);
    wxString GetPovStrThreeViewTex(int axis, const wxString& name, bool sign);
    wxString GetPovStrThreeViewObj(int axis, int side, const wxString& name, const wxString& unused, bool sign,
                                   DrawingBlock_cls* block);
    wxString GetPovStrThreeViewObjIndependentTex(int axis, int side, const wxString& name, const wxString& unused,
                                                 bool sign, DrawingBlock_cls* block);
    wxString GetPovStrThreeViewObjBase(int axis, int side, const wxString& name, double clip, bool wrap);
    wxString GetPovStrThreeViewTranslate(int axis, int side, double clip, double scale);
    wxString GetPovStrThreeViewFiller(int axis, int side);
    static wxString GetImagePath(int axis, const wxString& name, int frame);

    // Remembered at the last rebuild.
    int mPrevMode = -1;
    double mPrevEmboss = 0.0;
    double mPrevLayer[3] = {-1.0, -1.0, -1.0};
    bool mbPrevShown[3] = {false, false, false};
    // Per axis grid, normals and drawing arrays.
    int mGridColumns[3] = {-1, -1, -1};
    int mGridRows[3] = {-1, -1, -1};
    HeightGrid_t mHeight[3];
    NormalGrid_t mNX[3], mNY[3], mNZ[3];
    int mArrayRows[3] = {-1, -1, -1};
    int mArrayColumns[3] = {-1, -1, -1};
    std::vector<float> mVTexCoord[3];
    std::vector<float> mVNormal[3];
    std::vector<float> mVVertex[3];
    std::vector<unsigned int> mVIndex[3];

private:
    void ConstructVertices(int axis, const unsigned char* voxels, double emboss);
    double ClipValue() const;
    double EmbossScale(bool sign) const;
};
