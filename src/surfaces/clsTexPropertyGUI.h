// The "Texture Property Configure" dialog: colour source and colour bar,
// mapping, pattern or image, finish, transparency above a notebook of
// "Bump Map", "Mirror", "Interior" and "Options". Every widget is bound to a
// value of the controller; every edit is written into the connected
// material at once. Only the items that matter for the current settings are
// shown.
#pragma once

#include <vector>

#include <wx/event.h>

#include "widgets/clsDialogEXKey.h"
#include "widgets/clsWidgetCommon.h"

class MultiNumericalInputsPanel_cls;
class PanelColorBar_cls;
class TexPropertyCtrl_cls;
class wxNotebook;

class TexPropertyGUI_cls : public wxDialogEXKey, public WidgetCommon_cls {
public:
    static constexpr int kNotebookId = 9005;

    TexPropertyGUI_cls(TexPropertyCtrl_cls* ctrl, wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~TexPropertyGUI_cls() override;

    // Shows the items that apply to the connected material's settings.
    void HideAndShow();
    // The notebook as tall as its tallest page.
    void RecalcSize();
    // Rebuilds the colour-type list when the number of curves changed; the
    // colour bar's caption and the fade button follow the material.
    void UpdateColorList();
    // Every form reloads its widgets from the controller.
    void UpdateForms(bool force);
    // Enables or disables the forms that edit a material (the interior page
    // keeps its state).
    void EnableMaterialForms(bool enable);

    void OnButtonHelp(wxCommandEvent& event);
    void OnButtonFadeColor(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    // Colour of the colour bar at x: the curve's, or the mono colour.
    static double GetColorR(double x, void* unused);
    static double GetColorG(double x, void* unused);
    static double GetColorB(double x, void* unused);

    // Form hooks; they reach the controller and the dialog through the
    // statics below.
    static void HookAssign(void* form, void* detail);
    static void HookCombo(void* form, void* detail);
    static void HookPanelClick(void* form, void* detail);

    static TexPropertyCtrl_cls* mspCParent;
    static TexPropertyGUI_cls* mspCThis;

    MultiNumericalInputsPanel_cls* mpCMNumMain = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumInterior = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumBump = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumMirror = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumOptions = nullptr;
    wxNotebook* mpCNotebook = nullptr;
    PanelColorBar_cls* mpCColorBar = nullptr;

    // ---- form items the dialog addresses after building
    // main form
    int mColorTypeItem = -1;
    int mColorBarItem = -1;
    int mMappingRow = -1;
    int mImagePathItem = -1;
    int mImageRow = -1;
    int mPatternItem = -1;
    int mPluginItem = -1;
    int mOriginRow = -1;
    int mScaleTurbRow = -1;
    int mAxisRepeatRow = -1;
    int mOptionalRow = -1;
    int mPluginHelpItem = -1;
    int mAlphaRow = -1;
    int mRenderTypeItem = -1;
    int mDissolveItem = -1;
    // bump page, per normal layer
    int mNormalDegreeRow[2] = {-1, -1};
    int mNormalScaleRow[2] = {-1, -1};
    int mNormalTurbulenceRow[2] = {-1, -1};
    // mirror page
    int mReflexTypeItem = -1;
    int mReflexMinRow = -1;
    int mReflexMaxRow = -1;
    // interior page
    int mBackDiffuseRow = -1;
    int mFadeColorItem = -1;
    int mFadeDistanceRow = -1;
    int mIORRow = -1;
    int mDispersionRow = -1;

    TexPropertyCtrl_cls* mpCCtrl;

private:
    void BuildMainForm(wxBoxSizer* sizer);
    MultiNumericalInputsPanel_cls* BuildBumpForm();
    MultiNumericalInputsPanel_cls* BuildMirrorForm();
    MultiNumericalInputsPanel_cls* BuildInteriorForm();
    MultiNumericalInputsPanel_cls* BuildOptionsForm();
    // A row of a slider and a number field on value; range in slider steps.
    static int AddSlider(MultiNumericalInputsPanel_cls* form, float* value, const wxString& label, double min,
                         double max, int steps);
    // The tool tip on the label of the item.
    static void SetLabelToolTip(MultiNumericalInputsPanel_cls* form, int item, const wxString& text);
    // Each form in turn; the dialog built them all, in this order.
    std::vector<MultiNumericalInputsPanel_cls*> Forms() const;

    // The colour-type list's entries: "Mono Color", "Color 0", ...
    std::vector<wxString> mVColorChoices;

    wxDECLARE_EVENT_TABLE();
};
