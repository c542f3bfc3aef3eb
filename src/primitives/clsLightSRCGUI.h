// The "Light Source Configure" dialog: one icon per light with "+" and "-",
// and one form that always shows the active light: its key-framed position
// and emission (edits become keys at the current time) and its settings
// (bound by address, not undoable). The dialog is at the same time the
// list of the lights' points.
#pragma once

#include <vector>

#include <wx/icon.h>

#include "animation/clsMultiPointInputGUI.h"
#include "primitives/clsLightSRC.h"

class LightSRCGUI_cls : public MultiPointInputGUI_cls {
public:
    enum { ID_CLOSE = 5101, ID_ADD = 6536, ID_REMOVE = 6537, ID_COLOR = 6538 };

    LightSRCGUI_cls(LightSRC_cls* lights, wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~LightSRCGUI_cls() override;

    void SetMNumParam(wxBoxSizer* sizer) override;
    // Binds the form to the active light (to placeholders without one).
    void ReconnectMNumParam() override;
    void UpdateActiveOnTL() override;
    void ReadStrLinePropagate() override;
    // Shows the items the active light's kind and switches use.
    void HideAndShowAll();
    // One icon per light: the spot-light icon for spots, else the light's.
    void RemakeIconList();

    // "+": one undo block adds a default record and a point at the end.
    void OnButtonAdd(wxCommandEvent& event);
    // "-": after the question, one undo block removes the active light.
    void OnButtonRemove(wxCommandEvent& event);
    // "Color": the shared colour dialog on the active light's colour.
    void OnButtonClr(wxCommandEvent& event);

    static void FuncHookApply(void* form, void* data);
    static void FuncHookType(void* form, void* data);

    // The record the active light's settings are bound to, null without.
    LightParam_cls* GetPActiveRecord();

    // Index 0 the light-source icon, 1 the spot-light icon.
    std::vector<wxIcon> mVCIconLight;

    int mIdxPos = -1;
    int mIdxEmission = -1;
    int mIdxColor = -1;
    int mIdxShadow = -1;
    int mIdxChild = -1;
    int mIdxFadeType = -1;
    int mIdxFadeRow = -1;
    int mIdxLightType = -1;
    int mIdxSpotTarget = -1;
    int mIdxTargetRow = -1;
    int mIdxSpotAngleRow = -1;
    int mIdxBeamRow = -1;
    int mIdxArea = -1;
    int mIdxJitter = -1;
    int mIdxAreaRow = -1;
    int mIdxObject = -1;
    int mIdxObjectRow = -1;

    static MultiPointInputGUI_cls* mspCThis;
    static LightSRC_cls* mspCParentLight;

private:
    void OnClose(wxCommandEvent& event);

    // What the form shows while there is no light.
    LightParam_cls mCUnbound;
    double mUnboundPos[4] = {0, 0, 0, 0};
    LightSRC_cls* mpCLights;
};
