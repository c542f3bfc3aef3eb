// The one material editor of the program: the controller of the
// "Texture Property Configure" dialog. Whoever wants a surface material
// edited (an object's texture panel, the main window's command for the
// volume box) connects it here and opens the dialog; from then on every edit
// in the dialog is written back into that material at once, so its POV-Ray
// text and its preview follow. The dialog edits the controller's copies of
// the material's values; exactly one material is connected at a time.
//
// An owner that goes away while its material is connected must let go of it
// (DisconnectIfConnected): the dialog then edits nothing and says "No Item is
// Linked".
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "widgets/clsDialogControl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetCommon.h"

class TexProperty_cls;
class TexPropertyGUI_cls;
class wxWindow;

class TexPropertyCtrl_cls : public DialogControl_cls, public WidgetCommon_cls {
public:
    // Name of what is connected when nothing is.
    static const wxChar* const kNoItem;
    // Menu commands the dialog asks of the main window.
    static constexpr int kMenuRefresh = 6103;
    static constexpr int kMenuRefreshTimeLine = 6105;
    static constexpr int kMenuRefreshColorBars = 6113;
    static constexpr int kMenuCustomColor = 6094;
    // The colour-type list: "Mono Color" and at most 24 curves.
    static constexpr int kColorListMax = 25;

    // Builds the dialog at once (hidden) as a child of parent, the main
    // window, to which the dialog's requests go.
    explicit TexPropertyCtrl_cls(wxWindow* parent);
    ~TexPropertyCtrl_cls() override;

    // A new dialog at the saved position and size.
    void InitGUI(wxWindow* parent) override;
    // With a dialog and a connected material: every form reloads.
    void UpdateItems(bool force) override;

    // Makes the dialog edit material (null: nothing) under the name; panel is
    // the owner's settings form, refreshed after colour edits (may be null).
    void ConnectProperty(TexProperty_cls* material, const wxString& name, MultiNumericalInputsPanel_cls* panel);
    // The controller's values into the connected material (nothing without
    // one).
    void Apply();
    // The connected material was read anew behind the dialog (a project
    // opened or imported into the volume box's material): the copies and the
    // forms take its values, or the next edit would write the ones from
    // before back over it. Nothing without a connected material.
    void FollowConnectedMaterial();
    void UpdateColorType();
    void UpdateColorBar();
    // The dialog's colour-type list follows the number of colour curves.
    void UpdateColorList();
    // The linked alpha of the connected material, at the current time.
    void UpdateLinkedProperty();
    // Edits the mono colour in the shared colour dialog placed at (x, y).
    void OpenColorDLG(int x, int y);
    void OpenFadeColorDLG();
    // Refreshes the connected owner's settings form, when there is one.
    void RefreshLinkedPanel();
    // Posts a menu command to the main window.
    void PostToMain(int id);

    // When the one controller edits material, it connects nothing instead.
    // Every owner of a material calls this as it goes.
    static void DisconnectIfConnected(const TexProperty_cls* material);

    wxWindow* GetPParent() const { return mpParent; }

    // ---- what the dialog edits (copies of the connected material)
    TexPropertyGUI_cls* mpCGUI = nullptr;
    // The owner's form may be rebuilt while its material stays connected:
    // held weakly, so a form that went is simply not refreshed.
    wxWeakRef<MultiNumericalInputsPanel_cls> mpCLinkedPanel;
    wxRect mRectScreen{wxDefaultPosition, wxDefaultSize};
    TexProperty_cls* mpCConnectedTex = nullptr;
    wxString mStrTitle;
    int mTexColorType = 0;
    float mTexColorSpecular = 0.0f;
    float mTexColorDiffuse = 0.0f;
    float mTexColorDiffuseBack = 0.0f;
    float mTexColorAmbient = 0.0f;
    float mTexColorRoughness = 0.0f;
    int mTexTransmitType = 0;
    float mTexColorArray[3] = {0.5f, 0.5f, 0.5f};
    int mTexMappingType = 0;
    int mTexMappingCoord = 0;
    int mTexPatternType = 0;
    int mTexPluginType = 0;
    float mTexMappingPos[3] = {0.0f, 0.0f, 0.0f};
    float mTexMappingScale = 0.0f;
    float mTexMappingTurb = 0.0f;
    int mTexMappingAxis = 0;
    bool mTexMappingRepeat = false;
    bool mTexMappingOptional = false;
    float mLinkedAlpha = 1.0f;
    float mTexSubsurfaceFactor = 0.0f;
    int mTexRenderType = 0;
    int mTexDissolve = 0;
    float mTexFadeDistance = 0.0f;
    float mTexFadeColorArray[3] = {0.5f, 0.5f, 0.5f};
    float mTexIOR = 1.0f;
    float mTexDispersion = 1.0f;
    int mTexColorReflectionType = 0;
    float mTexColorReflectionMin = 0.0f;
    float mTexColorReflectionMax = 0.0f;
    int mTexNormalPattern[2] = {0, 0};
    float mTexNormalDegree[2] = {0.0f, 0.0f};
    float mTexNormalScale[2] = {0.0f, 0.0f};
    float mTexNormalTurbulence[2] = {0.0f, 0.0f};
    wxString mTexImagePath;
    int mTexImageMapping = 0;
    int mTexImageColoring = 0;
    bool mTexImageOn = true;
    bool mTexShadowOn = true;
    bool mTexRadiosityOn = true;
    bool mTexReflectionOn = true;

private:
    // Copies every edited value of the material into the controller.
    void CopyFromMaterial(const TexProperty_cls& material);

    wxWindow* mpParent;
};
