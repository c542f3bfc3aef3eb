// The volume object: the chain item that shows a slot's voxels in the
// POV-Ray scene as emitting, absorbing and scattering media. It changes no
// voxels; the chain copies its input into the slot's filtered voxels at the
// volume's place, and the preview reads its colour and strength through the
// chain's volume answers.
//
// Only the settings, the block, the program-wide volume settings and a
// panel with the strength rows are here so far; the colour list, the
// advanced dialog and the POV-Ray text come with the scene objects.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "base/clsConfItem.h"
#include "base/clsPovSerialize.h"
#include "filters/clsFilterBase.h"
#include "widgets/clsWidgetCommon.h"

class DrawingBlock_cls;
class LightSRC_cls;
class PovFog_cls;
class PovRay_cls;
class PovVolume_cls;

class PovVolumeData_cls : public FilterData_cls {
public:
    PovVolumeData_cls();
    PovVolumeData_cls(const PovVolumeData_cls&) = default;
    PovVolumeData_cls& operator=(const PovVolumeData_cls&) = default;

    void ReDefineList() override;
    int MakeFilterInstanceAndAddToList(int index, FilterCtrl_cls* chain) override;
    // The mono colour a new volume of the slot starts with: red, green, blue,
    // white for slots 0 to 3.
    void SetDefaultColour(int slot);

    ConfItemINT_cls mCColor;
    ConfItemFLOAT_cls mCEmission;
    ConfItemFLOAT_cls mCAbsorption;
    ConfItemFLOAT_cls mCScattering;
    ConfItemUINT_cls mCScatterType;
    ConfItemUINT_cls mCNoise;
    ConfItemFLOAT_cls mCNoiseScale;
    ConfItemFLOAT_cls mCComplementaryAbsorption;
    ConfItemFLOATARRAY_cls mCMonoColor;
    ConfItemFLOATARRAY_cls mCScatterColor;
    ConfItemBOOL_cls mCUseLocalSet;
    ConfItemINT_cls mCSampleMin;
    ConfItemINT_cls mCSampleMax;
    ConfItemINT_cls mCMultiValue;
    ConfItemINT_cls mCDataForColoring;
};

class PovVolumeGUI_cls : public FilterGUI_cls, public WidgetCommon_cls {
public:
    explicit PovVolumeGUI_cls(PovVolume_cls* item);

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;

    PovVolume_cls* mpCPovVolume;
    int mColoringMethodItem = -1;
};

class PovVolume_cls : public PovSerialize_cls, public FilterBase_cls {
public:
    PovVolume_cls(FilterCtrl_cls* chain, const PovVolumeData_cls* data);
    ~PovVolume_cls() override;

    FilterData_cls* GetPData() override { return &mCData; }
    PovVolumeData_cls* GetPCData() { return &mCData; }
    void AddFilterItemPolymorph(wxBoxSizer* column, FilterPanels_cls* panels, unsigned int index) override;
    wxString GetFilterStatusStr() override { return wxT("PovVolume::"); }
    wxString SerializeConf() override { return mCData.SerializeConf(kFilterVolume); }

    // Reads one "--Volume" block (its lines through "--END") into settings.
    static PovVolumeData_cls ReadDataBlock(std::wistream& in);
    static void InitializeStaticMember(PovRay_cls* pov, LightSRC_cls* lights);
    // The program-wide volume settings, written once per chain.
    static wxString SerializeStaticConf();
    static bool ReadStrLineStaticConf(const std::wstring& line);
    // Registers the class under its type id (FilterRegistry_cls).
    static void RegisterType();

    // ---- POV-Ray text for one drawing block (clsPovVolumePov.cpp). The
    // suffix is the block's name; each declaration is made once per scene
    // (the written-tag lists), which the scene writer clears.
    // The density functions "DF3A_" (and "DF3B_" for the next frame) of the
    // slot's files.
    wxString GetPovStrDensityFile(wxString suffix, std::vector<wxString> files, bool blend, float b);
    // The "DensityProfile_" macro(s).
    wxString GetPovStrDProfile(wxString suffix, std::vector<wxString> files, DrawingBlock_cls* block, bool blend,
                               float b);
    wxString GetPovStrDensity(const wxString& profileTag, const wxString& densityTag, const wxString& file,
                              DrawingBlock_cls* block, bool blend, float b);
    // "ShadeOffset_" and the "INTERIOR_" macro.
    wxString GetPovStrVolumeBox(wxString suffix, wxString vScale, float q, unsigned int depth, double s,
                                double time, DrawingBlock_cls* block);
    wxString GetPovStrInterior(const wxString& tag, wxString vScale, float q, unsigned int depth, double s);
    wxString GetPovStrMedia(const float* e, const float* a, const float* sc, const wxString& profile, float q,
                            const wxString& vScale, const wxString& vTranslate, unsigned int depth, bool shade);
    wxString GetPovStrDProfileArgument(const wxString& vTranslate, const wxString& vScale, bool shade,
                                       bool colour) const;
    wxString GetPovStrDensityModifier(const wxString& prefix, float q, unsigned int depth) const;
    static wxString GetPovStrCommonDensityModifier(const wxString& prefix, float q);
    // The media box object of a block: the interiors of all slots in one
    // hollow unit box, cut by the clip box and the difference text.
    static wxString GetPovStrBox(const wxString& name, const double* clipMin, const double* clipMax, bool clip,
                                 const std::vector<PovFog_cls*>& fogs, const std::vector<wxString>& interiors,
                                 const wxString& difference, DrawingBlock_cls* block);
    // Whether the volume writes profiles and interiors: on, or shown through
    // an isosurface.
    bool IsWrittenInScene();

    PovVolumeData_cls mCData;
    int mColorButtonItem = -1;

    static ConfItemUINT_cls msCInterpolate;
    static ConfItemUINT_cls msCMethod;
    static ConfItemINT_cls msCInterval;
    static ConfItemINT_cls msCSampleMin;
    static ConfItemINT_cls msCSampleMax;
    static ConfItemINT_cls msCAALevel;
    static ConfItemFLOAT_cls msCAAThreshould;
    static ConfItemBOOL_cls msCbPeriodic;
    static ConfItemFLOAT_cls msCSplitBox;
    static PovRay_cls* mspCPov;
    static LightSRC_cls* mspCLightSRC;
    static PovVolume_cls* mspCConnectedToDLG;
};
