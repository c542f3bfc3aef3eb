// The volume object: the chain item that shows a slot's voxels in the
// POV-Ray scene as emitting, absorbing and scattering media. It changes no
// voxels; the chain copies its input into the slot's filtered voxels at the
// volume's place, and the preview reads its colour and strength through the
// chain's volume answers.
//
// The panel chooses the colouring (a mono colour, one of the built-in
// colour maps or a custom colour curve, shown on a colour bar) and the
// strengths; the "Advanced Setting" dialog holds the sampling, scattering
// type and noise of this volume's media.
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
class PanelColorBar_cls;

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

    // The number of built-in colourings ("Monochrome" and nine colour maps);
    // custom colour curve k is colouring kBuiltInColors + k.
    static constexpr int kBuiltInColors = 10;

    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int index);
    void HideAndShowItems() override;
    // After the header button: an unfolded panel shows its rows by their rules.
    static void FuncHookHideItem(void* form, void* data);
    // RGBA textures are coloured by the colouring and by the slot that
    // chooses the colours.
    bool TexturesShowItem(int item) const override;
    // The colour list: the built-in names, then "Color 0", "Color 1" ... one
    // per custom colour curve. The volume's choice is kept as it is, also
    // when the list no longer shows it.
    void UpdateColorList();
    void RefreshColorBar();

    // The colour of the volume's colouring at t (0..1) on channel 0..2.
    double GetColor(double t, int channel) const;
    static double GetColorR(double t, void* panel);
    static double GetColorG(double t, void* panel);
    static double GetColorB(double t, void* panel);

    // Form hooks: a list changed; a click on the colour bar.
    static void FuncHookComboBox(void* form, void* detail);
    static void FuncHookPanelClick(void* form, void* detail);

    PovVolume_cls* mpCPovVolume;
    int mColoringMethodItem = -1;
    int mColorItem = -1;
    PanelColorBar_cls* mpCColorBar = nullptr;
    std::vector<wxString> mVStrColorChoices;

    // Set once the user was asked to switch the preview to RGBA for a colour
    // curve: the question is asked at most once per run.
    static bool msbWarningForRGBA;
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
    void UpdateColors() override;
    // The "Advanced Setting" dialog; AdvancedSetting opens it for this volume.
    void SetMNumAdvanced(wxWindow* parent) override;
    void AdvancedSetting() override;
    // Edits the mono colour in the shared colour dialog placed at (x, y); a
    // cancelled dialog changes nothing. True when a colour was chosen.
    bool ChooseColor(int x, int y);
    // The advanced dialog's "Color" button: the scattering colour.
    static void FuncHookScatterColor(void* form, void* data);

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
    // The "DensityProfile_" macro(s); a box copy whose profile differs from
    // the data box's (a block that does not nest as the data box's does)
    // declares its own under its copy tag.
    wxString GetPovStrDProfile(wxString suffix, std::vector<wxString> files, DrawingBlock_cls* block, bool blend,
                               float b);
    // The tag of the density functions the colouring by another slot reads
    // for this volume's tag (id + block): the other slot's own, when its
    // volume of the same counter declares them as this profile needs, else
    // "CLR" + tag, which this volume declares from that slot's files. Empty
    // without colouring by a slot.
    wxString GetColourDensityTag(const wxString& tag, bool blend, float b);
    wxString GetPovStrDensity(const wxString& profileTag, const wxString& densityTag, const wxString& file,
                              DrawingBlock_cls* block, bool blend, float b);
    // "ShadeOffset_" and the "INTERIOR_" macro. A box copy of a block
    // whose text differs from the data box's (its shade offset, its
    // sampling) declares its own under its copy tag; interiorTag (may be
    // null) receives the tag of the macro the block's box is to use.
    wxString GetPovStrVolumeBox(wxString suffix, wxString vScale, float q, unsigned int depth, double s,
                                double time, DrawingBlock_cls* block, wxString* interiorTag = nullptr);
    // profileTag names the density profile the media read; empty: the tag.
    wxString GetPovStrInterior(const wxString& tag, wxString vScale, float q, unsigned int depth, double s,
                               const wxString& profileTag = wxString());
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
    // The scale the scenes give a density file's pattern: none for periodic
    // data, else the layer size that stretches the last layer onto the box.
    static wxString GetDensityScale(const wxString& layerSize);
    // Where the renders put the samples of an axis of n voxels in the unit
    // box: sample i at first + i * step. The renderer's own interpolating
    // read puts sample i at i / n (the layer size stretches that); without
    // interpolation each voxel fills its cell, centred at (i + 0.5) / n. The
    // views place their textures and meshes by the same rule.
    static void GetSamplePlacement(unsigned int n, bool interpolated, double* first, double* step);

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
