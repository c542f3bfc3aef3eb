// The fog object: a chain item that changes no voxels and draws nothing of
// its own but adds participating media to the scene. Its medium is placed
// in the interior of its target: the slot's volume boxes ("Volume"), one
// isosurface or scene primitive of the slot (by name), or, for "Global", a
// container object around the origin, optionally layered in height. A
// constant fog also gives the GL views their fog distance and colour.
#pragma once

#include <istream>

#include "base/clsConfItem.h"
#include "base/clsPovSerialize.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterWithSelect.h"

class PovFog_cls;

class PovFogData_cls : public FilterData_cls {
public:
    PovFogData_cls();
    PovFogData_cls(const PovFogData_cls&) = default;
    PovFogData_cls& operator=(const PovFogData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    // Brings values a project may hold that no panel can make back to what
    // the text and the lists can use: choices into their range, numbers that
    // are not finite to their defaults.
    void Sanitize();

    ConfItemFLOAT_cls mCEmission;
    ConfItemFLOAT_cls mCAbsorption;
    ConfItemFLOAT_cls mCScattering;
    // 0 isotropic .. 4 Henyey-Greenstein; POV-Ray's type is this + 1.
    ConfItemUINT_cls mCScatterType;
    ConfItemFLOATARRAY_cls mCScatterColor;
    // 0 constant, 1 layered (with the target "Global" only).
    ConfItemUINT_cls mCGlobalType;
    ConfItemFLOAT_cls mCDistance;
    // 0 box, 1 sphere.
    ConfItemUINT_cls mCGlobalContainer;
    ConfItemFLOAT_cls mCLayerOffset;
    ConfItemFLOAT_cls mCLayerScaleHeight;
    ConfItemFLOATARRAY_cls mCColor;
    // The target's label; locale-independent in a saved block.
    ConfItemSTR_cls mCTargetStr;
    // Half edge of the box or radius of the sphere: the first value only.
    ConfItemFLOATARRAY_cls mCContainerSize;
};

class PovFogGUI_cls : public FilterWithTargetGUI_cls {
public:
    explicit PovFogGUI_cls(PovFog_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    // "Fog type" for a global fog, offset and scale height for a layered
    // global fog; the distance row never.
    void HideAndShowItems() override;
    // The "Color" button.
    void CustomA() override;
    void ChooseColor();
    static void FuncHookHideItem(void* form, void* data);
    // Paints the colour button with the fog colour.
    void ShowColor();

    PovFog_cls* mpCPovFog;
    int mIdxColorButton = -1;
    int mIdxEmission = -1;
    int mIdxAbsorption = -1;
    int mIdxScattering = -1;
    int mIdxFogType = -1;
    int mIdxDistance = -1;
    int mIdxOffset = -1;
    int mIdxScaleHeight = -1;
};

class PovFog_cls : public PovSerialize_cls, public FilterBase_cls {
public:
    PovFog_cls(FilterCtrl_cls* chain, const PovFogData_cls* data);
    ~PovFog_cls() override;

    FilterData_cls* GetPData() override { return &mCData; }
    PovFogData_cls* GetPCData() { return &mCData; }
    void SetMNumAdvanced(wxWindow* parent) override;
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    // A fog never changes the voxels a later item sees.
    wxString GetFilterStatusStr() override { return wxT("PovFog::"); }
    wxString SerializeConf() override;
    void UpdateTarget() override;
    void UpdateTargetInfo() override;
    ConfItemSTR_cls* GetPTargetStr(bool* byTag) override;
    // Opens the advanced dialog connected to this fog and redraws after it.
    void AdvancedSetting() override;

    // The target as the panel shows it (translated); without a panel the
    // stored target in the current language.
    wxString GetFogTargetLabel();

    // ---- POV-Ray text (clsPovFogPov.cpp). The media and function names end
    // in the slot and the fog's place in the chain ("02"), computed at every
    // writing, so a declaration and its references agree within one scene.
    wxString GetSuffix();
    // The medium's declaration, for a global fog followed by its container;
    // empty for an inactive fog. The modifier (the sampling lines) goes into
    // the medium unchanged.
    wxString GetPovStrFog(const wxString& modifier);
    // The layered density "FogFunction" + suffix.
    wxString GetPovStrFogGlobalFunc(const wxString& suffix);
    // The global container that holds the medium.
    wxString GetPovStrFogGlobal2(const wxString& suffix);
    // The reference an interior makes to the medium.
    wxString GetPovStrFogForUse();

    // Preview: the fog distance (9999 for a fog that neither emits nor
    // absorbs) and the colour seen at infinite distance.
    double GetFogDistance();
    void GetColorAtInf(float* rgb);
    bool IsLayeredGlobal();

    // Edits "FogColor=" with the shared colour dialog; true on OK.
    bool ChooseColor();
    // Button hook of the advanced dialog: edits "FogScatterColor=" of the
    // fog the dialog is connected to.
    static void FuncHookScatterColor(void* form, void* data);
    // The names of the media scattering types, in the order of their values
    // (the volume's advanced dialog offers the same list).
    static constexpr unsigned int kScatterTypeCount = 5;
    static wxString* ScatterTypeNames();
    static void RegisterType();
    // Reads one "--Fog" block (its lines through "--END") into settings.
    static PovFogData_cls ReadDataBlock(std::wistream& in);

    PovFogData_cls mCData;
    int mIdxScatterColorButton = -1;

    static PovFog_cls* mspCConnectedToDLG;
};
