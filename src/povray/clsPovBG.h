// What surrounds every scene: a plain background colour or a sky sphere
// whose colour runs from the horizon (colour 0) to the zenith (colour 1),
// and optionally layers of clouds or a star field with a nebula, galaxy,
// comet or meteor. Its page "BG" of the POV-Ray dialog edits the settings;
// the dialog handles the page's colour buttons and "Plugin Help".
//
// The star field names the include files "galaxy/GALAXY.SF" and
// "galaxy/GALAXY.OBJ", found by the renderer through the program's include
// folder (the .ini's library path).
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "povray/clsPovOptions.h"

class wxWindow;

class PovBG_cls : public PovOptions_cls {
public:
    // Command ids of the page's buttons; the dialog's table handles them.
    static constexpr int kIdBGColor0 = 6529;
    static constexpr int kIdBGColor1 = 6530;
    static constexpr int kIdNebulaColor1 = 6531;
    static constexpr int kIdNebulaColor2 = 6532;
    static constexpr int kIdNebulaColor3 = 6533;
    static constexpr int kIdPluginHelp = 6534;
    // Nebula choices after "No Nebula".
    static constexpr unsigned kNebulaCount = 16;

    PovBG_cls();
    PovBG_cls(const PovBG_cls&) = delete;
    PovBG_cls& operator=(const PovBG_cls&) = delete;

    // Registers the eighteen settings with their defaults, in their project
    // order.
    void SetToDefault();
    // The "BG" page on the notebook parent.
    void SetMNumBG(wxWindow* parent);
    // "BG Color 1" only for a sky sphere; the cloud rows for clouds; the
    // star rows and "Plugin Help" for a star field, its nebula colours and
    // shape only with a nebula.
    void HideAndShow();

    // Background colour 1 for n not 0, else colour 0; nebula colour 1, 2,
    // or 3 for any other n. Each channel is the value times 255 truncated,
    // of which the low 8 bits count (a project may hold values above 1).
    wxColour GetColourBG(int n) const;
    wxColour GetColourBGN(int n) const;
    // Stores three floats 0..1 as the colour chosen as above.
    void ChangeBGColor(const float* rgb, int n);
    void ChangeBGNColor(const float* rgb, int n);
    // The float array behind a colour button (n as above).
    float* GetBGColorArray(int n);
    float* GetBGNColorArray(int n);

    // The text after global_settings: the background or sky, then the
    // clouds or the star field. radiosity: radiosity is on.
    wxString GetPovStr(bool radiosity) const;
    wxString GetPovStrCloud(bool radiosity) const;
    wxString GetPovStrGalaxy() const;
    // The scene names the star-field include files.
    bool NeedsIncludeFiles() const { return mCBGType.mValue == 2; }
    // Channel of a colour button: v times 255 truncated, its low 8 bits.
    static unsigned char ColourChannel(float v);
    // A channel as the colour buttons show it: ColourChannel's 8 bits as a
    // value of 0..1.
    static float ChannelAsShown(float v);

    ConfItemList_cls mCConfItemList;
    ConfItemUINT_cls mCSkySphereType;
    ConfItemFLOATARRAY_cls mCBGColor0;
    ConfItemFLOATARRAY_cls mCBGColor1;
    ConfItemUINT_cls mCBGType;
    ConfItemFLOAT_cls mCCloudyness;
    ConfItemFLOAT_cls mCCloudScale;
    ConfItemFLOAT_cls mCCloudTurbulence;
    ConfItemUINT_cls mCCloudType;
    ConfItemUINT_cls mCCloudFade;
    ConfItemUINT_cls mCNebulaDirection;
    ConfItemUINT_cls mCNebulaType;
    ConfItemFLOAT_cls mCNebulaScale;
    ConfItemFLOAT_cls mCNebulaFlat;
    ConfItemFLOAT_cls mCNebulaRotate;
    ConfItemFLOATARRAY_cls mCNebulaColor1;
    ConfItemFLOATARRAY_cls mCNebulaColor2;
    ConfItemFLOATARRAY_cls mCNebulaColor3;
    ConfItemINT_cls mCStarCount;

    // Form items the rules and the hook refer to.
    int mIdxSky = -1;
    int mIdxSkyType = -1;
    int mIdxBGType = -1;
    int mIdxColorRow = -1;
    int mIdxColor0 = -1;
    int mIdxColor1 = -1;
    int mIdxPluginHelp = -1;
    int mIdxStarCount = -1;
    int mIdxNebula = -1;
    int mIdxNebulaType = -1;
    int mIdxNebulaColors = -1;
    int mIdxNebulaShape = -1;
    int mIdxCloudStyle = -1;
    int mIdxCloudShape = -1;

private:
    wxString mAStrSky[3];
    wxString mAStrBGType[3];
    wxString mAStrNebula[kNebulaCount + 1];
    wxString mAStrDirection[6];
    wxString mAStrCloudType[3];
    wxString mAStrCloudFade[3];
};
