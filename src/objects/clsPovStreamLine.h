// The stream-line object: an item of a slot's filter chain that integrates
// lines through a velocity field (three slots, one per component) from a
// grid of seeds, shows them in the views with points that travel along them
// from frame to frame, and writes them into scenes as tubes and spheres.
// Lines are built only when the user presses "Construct Streamlines"; the
// views and the scene writer read what the last construction left.
//
// All line coordinates are grid units: coordinate times n (voxels of the
// grid on that axis) is the voxel coordinate, so voxel centres lie at k/n.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "base/clsConfItem.h"
#include "base/clsMultiThreadCtrl.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/clsFilterWithSelect.h"
#include "filters/clsFilterWithTexture.h"
#include "objects/clsPovVelocityCommon.h"

class DrawingBlock_cls;
class PovStreamLine_cls;

class PovStreamLineData_cls : public PovVelocityDataCommon_cls,
                              public FilterWithParameterData_cls,
                              public FilterWithTextureData_cls {
public:
    // Values of the animated set "StreamLine".
    static constexpr unsigned int kParamDimension = 3;
    static constexpr int kLineAlpha = 0;
    static constexpr int kPointAlpha = 1;
    static constexpr int kPointSize = 2;
    // The longest lines and the most seeds per axis the lines are built
    // with; a project's values past them are held there and listed.
    static constexpr int kMaxLineLength = 100000;
    static constexpr int kMaxSeedsPerAxis = 400;

    // fresh: the block takes a new entry of its slot's pool; otherwise a
    // copy gives it its source's entry.
    PovStreamLineData_cls(FilterCtrl_cls* chain, bool fresh);
    PovStreamLineData_cls(const PovStreamLineData_cls&) = default;
    PovStreamLineData_cls& operator=(const PovStreamLineData_cls&) = default;

    void ReDefineList() override;
    wxString SerializeConfPolymorph() override;
    void ReadStrLinePolymorph(std::wistream& in, const std::wstring& line) override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    Parameters_cls* GetPParamActive() override { return Pool().GetEntry(GetSlotIndex(), mParamIndex); }

    static FilterParameterPool_cls& Pool();
    static void InitializeStaticMember(int slot) { Pool().InitializeStaticMember(slot); }

    int mParamIndex = -1;
    ConfItemFLOAT_cls mCLineWidth;
    ConfItemBOOL_cls mCShowPoints;
    ConfItemINT_cls mCPointNum;
    ConfItemFLOATARRAY_cls mCPointColor;
    ConfItemUINT_cls mCLineIntensity;
    ConfItemINT_cls mCLength;
    ConfItemINT_cls mCSkip;
    ConfItemFLOAT_cls mCStepFactor;
    ConfItemINT_cls mCClrStep;
    ConfItemUINT_cls mCAnimation;
    ConfItemUINT_cls mCPointType;
    ConfItemUINT_cls mCRandom;
    ConfItemINT_cls mCInitAnim;
    ConfItemINTARRAY_cls mCLineNumber;
};

class PovStreamLineGUI_cls : public PovVelocityGUICommon_cls, public FilterWithTextureGUI_cls {
public:
    explicit PovStreamLineGUI_cls(PovStreamLine_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    // The point rows are shown only while points are on.
    void HideAndShowItems() override;
    static void FuncHookHideItem(void* form, void* data);
    // The "Color" button: the point colour in a colour dialog.
    void SelectColor();
    void CustomA() override;
    void CustomB() override { SelectColor(); }
    void CustomC() override;

    PovStreamLine_cls* mpCStreamLine;
    int mRowPointDens = -1;
    int mRowPointColor = -1;
};

// Plain arithmetic of the lines, kept apart from the object so it can be
// checked on small fields.
namespace StreamLineMath {
// The line step of a line-density choice 0..8; -1 for any other value.
int DrawStepOfChoice(unsigned int choice);
// The indices of the lines drawn at line step d over a seed grid.
void MakeDrawIndex(int d, const int seeds[3], std::vector<unsigned int>* out);
// Seed placement: seeds[3] per axis over the region min..max (box
// fractions) on a grid of n voxels, optionally jittered. Fills seedX/Y/Z
// and phase (N each) from the C library generator seeded with 0.
void PlaceSeeds(const double* min, const double* max, const int seeds[3], const int n[3], bool random,
                float* seedX, float* seedY, float* seedZ, float* phase);
// One line of L points from the seed by Heun's method; step[3] is the step
// factor per axis (factor / half box edge).
void FollowField(const VelocityField_str& field, const float seed[3], const float step[3], int L, float* line);
} // namespace StreamLineMath

class PovStreamLine_cls : public PovVelocityCommon_cls,
                          public FilterWithParameter_cls,
                          public FilterObject_cls,
                          public MultiThreadCtrl_cls {
public:
    PovStreamLine_cls(FilterCtrl_cls* chain, const PovStreamLineData_cls* source);
    ~PovStreamLine_cls() override;

    PovStreamLineData_cls* GetPCData() { return static_cast<PovStreamLineData_cls*>(GetPData()); }
    TexProperty_cls* GetPCTexProperty() { return &GetPCData()->mCTexProperty; }
    void SetMNumAdvanced(wxWindow* parent) override;
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    wxString GetFilterStatusStr() override { return wxT("PovStreamLine::"); }
    wxString SerializeConf() override { return GetPData()->SerializeConf(kFilterStreamLine); }
    void UpdateColors() override;
    // Its texture is the material's plain colour, whatever the mapping.
    bool NamesMaterialImage() override { return false; }

    static void InitializeStaticMember(int slot) { PovStreamLineData_cls::InitializeStaticMember(slot); }
    static PovStreamLineData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();

    // ---- construction (clsPovStreamLineBuild.cpp)
    // Reads the current frames of the three component slots and builds the
    // lines; nothing changes when they cannot be read.
    void ConstructStreamLine();
    // The same on a field the caller holds. False when the field has no
    // cell to sample in or the lines would be too large (nothing changes
    // then).
    bool ConstructStreamLineFrom(const VelocityField_str& field);
    // Why the settings' seed grid and length cannot be built (more points
    // than the line storage takes), for the user; empty when they can.
    wxString WhyTooLargeToBuild();
    void Allocate(int L, const int seeds[3], int colourStep);
    void ConstructInitPosition();
    void MakeIndexForDraw();
    // The draw list for the current line step when it is stale.
    void RefreshDrawIndex();
    // The raw current frame of the object's own slot, which spaces the
    // moving points; null when it has no voxels or another size than the
    // velocity grid.
    const unsigned char* GetOwnSlotDensity();

    // ---- GL preview (clsPovStreamLineGL.cpp)
    void DrawBox(int frame);
    // The points drawn for line i at the frame (indices along the line);
    // density is the owner slot's raw frame or null.
    void GetPointIndices(int i, int frame, const unsigned char* density, std::vector<int>* out) const;
    void DrawLinesMonoColorA(int m);
    void DrawLinesColorCurveA(int frame, int m);

    // ---- POV-Ray text (clsPovStreamLinePov.cpp)
    void GetPovStrStreamLines(wxString& out, const wxString& suffix, const wxString& unused, int frame,
                              DrawingBlock_cls* block);
    wxString GetPovStrStreamLineTex(const wxString& N);
    void MakeColorCurvePov(int curve, int frame);
    // The same text from a scale and a camera position the caller gives
    // (the box tree gives them in a scene).
    void AppendPovText(wxString& out, const wxString& N, int frame, const double S[3], const double camPos[3]);

    int mLayerStride = 0;
    int mStreamLength = 0;
    int mANumSeed[3] = {0, 0, 0};
    int mLineCount = 0;
    int mClrStep = 0;
    std::vector<float*> mVpLinePoint;
    float* mpSeedX = nullptr;
    float* mpSeedY = nullptr;
    float* mpSeedZ = nullptr;
    float* mpRandomPhase = nullptr;
    float* mpClrCoord = nullptr;
    float* mpPointColor = nullptr;
    bool mbAllocated = false;
    std::vector<unsigned int> mVDrawIndex;
    int mDrawStep = 0;
    int mDrawStepBuilt = 0;
    bool mbDrawIndexDirty = false;

    // 0, 1, .. 2399: the element list of every line strip.
    static unsigned int msAIndexList[2400];
    static void FillIndexList();

private:
    void FreeArrays();
};
