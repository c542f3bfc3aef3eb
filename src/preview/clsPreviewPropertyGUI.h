// The "Preview Property" dialog: how the volume preview is built (3D or 2D
// textures, texture format, slot hiding, blending, texture filter, slice
// method and count) and its emboss shading, with a plot of the active
// slot's level mapping over the current level histogram.
#pragma once

#include <wx/event.h>

#include "widgets/clsDialogEXKey.h"

class GraphPanel_cls;
class MultiNumericalInputsPanel_cls;
class PreviewProperty_cls;

class PreviewPropertyGUI_cls : public wxDialogEXKey {
public:
    enum { ID_CLOSE = 5101, ID_SHADE_SETTINGS = 6535 };

    PreviewPropertyGUI_cls(PreviewProperty_cls* ctrl, wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~PreviewPropertyGUI_cls() override;

    // Applies the show and enable rules, lays the dialog out again and
    // repaints the level graph.
    void HideAndShowAll();
    void UpdateGraph();
    // Both forms reload their controls from the settings.
    void UpdateForms(bool force);

    void OnSize(wxSizeEvent& event);
    void OnButtonClose(wxCommandEvent& event);

    static PreviewPropertyGUI_cls* mspCThis;

    PreviewProperty_cls* mpCCtrl;
    MultiNumericalInputsPanel_cls* mpCMNumRender = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumShade = nullptr;
    GraphPanel_cls* mpCGraph = nullptr;

    // Form positions of the items the rules address.
    int mUse3DIndex = -1;
    int mTextureTypeIndex = -1;
    int mType3DIndex = -1;
    int mQualityIndex = -1;
    int mShadeButtonIndex = -1;
    int mShadingIndex = -1;
    int mLuminanceRow = -1;
    int mAbsorptionRow = -1;
    int mComplementRow = -1;
    int mShadeFactorRow = -1;
    int mShadingCoordIndex = -1;

private:
    void BuildRenderForm(wxBoxSizer* sizer);
    void BuildShadeForm(wxBoxSizer* sizer);
    // The 13 list entries of the layer counts.
    static void LayerChoices(wxString* out);

    static void FuncHookRefresh(void* form, void* dialog);
    static void FuncHookFormat(void* form, void* detail);
    static void FuncHookBaked(void* form, void* detail);
    static void FuncHookHideButton(void* form, void* dialog);

    bool mbWidthsMatched = false;

    wxDECLARE_EVENT_TABLE();
};
