// The velocity-arrow object: an item of a slot's filter chain that shows a
// velocity field (three slots, one per component) as a regular grid of
// arrows: line arrows in the views, cylinders with cones in scenes. It reads
// the field anew at every draw and every scene, and keeps no arrays.
//
// Arrow positions are unit-box coordinates of the data box, in which the
// centre of voxel k of an axis of n voxels lies at k/n.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "base/clsConfItem.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/clsFilterWithSelect.h"
#include "filters/clsFilterWithTexture.h"
#include "objects/clsPovVelocityCommon.h"

class DrawingBlock_cls;
class PovVelField_cls;

class PovVelFieldData_cls : public PovVelocityDataCommon_cls,
                            public FilterWithParameterData_cls,
                            public FilterWithTextureData_cls {
public:
    // Values of the animated set "VelField": the opacity, and a length no
    // output reads.
    static constexpr unsigned int kParamDimension = 2;
    static constexpr int kAlpha = 0;

    PovVelFieldData_cls(FilterCtrl_cls* chain, bool fresh);
    PovVelFieldData_cls(const PovVelFieldData_cls&) = default;
    PovVelFieldData_cls& operator=(const PovVelFieldData_cls&) = default;

    void ReDefineList() override;
    wxString SerializeConfPolymorph() override;
    void ReadStrLinePolymorph(std::wistream& in, const std::wstring& line) override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    Parameters_cls* GetPParamActive() override { return Pool().GetEntry(GetSlotIndex(), mParamIndex); }

    static FilterParameterPool_cls& Pool();
    static void InitializeStaticMember(int slot) { Pool().InitializeStaticMember(slot); }

    int mParamIndex = -1;
    ConfItemFLOAT_cls mCArrowWidth;
    ConfItemFLOAT_cls mCArrowHeadSize;
    ConfItemFLOAT_cls mCArrowLength;
    ConfItemINTARRAY_cls mCArrowNumber;
};

class PovVelFieldGUI_cls : public PovVelocityGUICommon_cls, public FilterWithTextureGUI_cls {
public:
    explicit PovVelFieldGUI_cls(PovVelField_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;
    static void FuncHookHideItem(void* form, void* data);
    // "Set VxVyVz".
    void CustomA() override;

    PovVelField_cls* mpCVelField;
};

// One arrow of the grid: its tail P, the velocity v there and its speed.
struct VelocityArrow_str {
    float mP[3];
    float mV[3];
    float mSpeed;
};

class PovVelField_cls : public FilterWithParameter_cls,
                        public FilterObject_cls,
                        public PovVelocityCommon_cls,
                        public PovVelocityCommonInterp_cls {
public:
    PovVelField_cls(FilterCtrl_cls* chain, const PovVelFieldData_cls* source);

    PovVelFieldData_cls* GetPCData() { return static_cast<PovVelFieldData_cls*>(GetPData()); }
    TexProperty_cls* GetPCTexProperty() { return &GetPCData()->mCTexProperty; }
    void SetMNumAdvanced(wxWindow* parent) override;
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    wxString GetFilterStatusStr() override { return wxT("PovvelocityField::"); }
    wxString SerializeConf() override { return GetPData()->SerializeConf(kFilterVelocityField); }
    void UpdateColors() override;
    // Its texture is the material's plain colour, whatever the mapping.
    bool NamesMaterialImage() override { return false; }

    static void InitializeStaticMember(int slot) { PovVelFieldData_cls::InitializeStaticMember(slot); }
    static PovVelFieldData_cls* GetNewPReadDataBlock(FilterCtrl_cls* chain, std::wistream& in);
    static void RegisterType();

    // The arrows of the grid over the field, in walk order (x fastest); a
    // position whose velocity is zero is left out. Sets the grid size and
    // strides. The region is lo..hi in box fractions.
    void CollectArrows(const VelocityField_str& field, const double lo[3], const double hi[3],
                       std::vector<VelocityArrow_str>* out);
    // The same over the component slots' current frames and the clip region;
    // false (no arrows) when the field cannot be read.
    bool CollectArrowsFromSlots(std::vector<VelocityArrow_str>* out);

    // ---- GL preview (clsPovVelFieldGL.cpp)
    // Reads the field, then draws the arrows within its own GL state.
    void DrawBox();

    // ---- POV-Ray text (clsPovVelFieldPov.cpp)
    void GetPovStrVelocityField(wxString& out, const wxString& suffix, const wxString& unused, int frame,
                                DrawingBlock_cls* block);
    wxString GetPovStrVelFieldTex(const wxString& N);
    // The declarations and the union of the given arrows with the block
    // scale S.
    void AppendPovText(wxString& out, const wxString& N, const std::vector<VelocityArrow_str>& arrows,
                       const double S[3]);
};
