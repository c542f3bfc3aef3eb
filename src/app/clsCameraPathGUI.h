// "View and Camera Configure": the settings of the five views (one page
// each), the advanced display settings of the selected view, the active
// camera path at the current scene time with add and delete, and the
// ensemble settings. The data belong to the views, the camera paths and
// the stereo settings; the dialog edits them through bound forms.
#pragma once

#include "widgets/clsDialogEXKey.h"

class CameraPathCtrl_cls;
class MainGLCanvas_cls;
class MultiNumericalInputsPanel_cls;
class wxBookCtrlEvent;
class wxNotebook;

class CameraPathGUI_cls : public wxDialogEXKey {
public:
    static constexpr int ID_NOTE_VIEW = 9006;
    static constexpr int ID_NOTE_SETTING = 9007;
    static constexpr int ID_BG_COLOR0 = 6552;
    static constexpr int ID_BG_COLOR1 = 6553;
    static constexpr int ID_APPLY_ALL = 6555;
    static constexpr int ID_ADD = 6557;
    static constexpr int ID_DELETE = 6558;
    // Forms: the five view pages, then Advanced, Camera Path, Ensemble.
    enum { FORM_VIEW0 = 0, FORM_EXTRA = 4, FORM_ADVANCED = 5, FORM_PATH = 6, FORM_ENSEMBLE = 7, FORM_NUM = 8 };

    CameraPathGUI_cls(CameraPathCtrl_cls* ctrl, wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~CameraPathGUI_cls() override;

    // The page of the view with the keyboard focus.
    void ReconnectView();
    // The Advanced page follows the view of the selected view page.
    void ReconnectViewAdv();
    // The Camera Path page follows the active camera at the current time.
    void ReconnectPath();
    // "Cam0", "Cam1", ... one per camera in use.
    void UpdateComboboxList();
    // Each notebook as tall as its tallest page plus 30 pixels.
    void RecalcSize();
    void HideAndShowView(int page);
    void HideAndShowPath();
    void HideAndShowAll();
    // HideAndShowAll when a page's rows no longer show as the rules ask for
    // the values bound now (a project opened, another camera made active);
    // nothing is laid out again while they do.
    void FollowShowRules();
    // Every form reloads its values from its variables.
    void UpdateValues();
    // The view of the selected view page; null when it does not exist.
    MainGLCanvas_cls* GetPCActiveGLCanvas() const;
    // The geometry choices: all four with frame-buffer objects, else
    // "Perspective" and "Orthographic".
    int GetGeometryChoiceCount() const;

    static void FuncHookRefresh(void* form, void* detail);
    static void FuncHookAssign(void* form, void* detail);
    static void FuncHookButton(void* form, void* detail);
    static void FuncHookParamChanged(void* form, void* detail);
    static void FuncHookViewSetting(void* form, void* detail);

    static CameraPathCtrl_cls* mspCCtrl;
    static CameraPathGUI_cls* mspCThis;

    CameraPathCtrl_cls* mpCCtrl;
    wxNotebook* mpCNoteView = nullptr;
    wxNotebook* mpCNoteSetting = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNum[FORM_NUM] = {};

    // Item indices: view pages (alike), Advanced and Camera Path page.
    int mIdxGeometry = 0;
    int mIdxPosition = 0;
    int mIdxAnchor = 0;
    int mIdxPitch = 0;
    int mIdxDistortion = 0;
    int mIdxBGColor0 = 0;
    int mIdxBGColor1 = 0;
    int mIdxGridType = 0;
    int mIdxFBOSize = 0;
    int mIdxCheck[4] = {};
    int mIdxLineWidth = 0;
    int mIdxActivePath = 0;
    int mIdxCameraGeom = 0;
    int mIdxVAngle = 0;
    int mIdxPathPos = 0;
    int mIdxPathAnc = 0;
    int mIdxPathYPR = 0;
    int mIdxPathSky = 0;
    int mIdxPointSky = 0;

private:
    void SetMNumView(int view);
    void SetMNumAdvanced();
    void SetMNumPath();
    void SetMNumEnsemble();
    void OnNoteViewChanged(wxBookCtrlEvent& event);
    void OnBGColor(wxCommandEvent& event);
    void OnApplyToAll(wxCommandEvent& event);
    // What the rules ask: the Pitch Angle and Distortion rows of a view
    // page, the Sky Vector row of the Camera Path page.
    bool WantsFishEyeRows(int page) const;
    bool WantsSkyRow() const;

    wxString mStrGeometry[4];
    wxString mStrCamera[16];
    wxString mStrGridType[3];
    wxString mStrFBOSize[5];
    // Stand-ins for a view that does not exist (the extra window before
    // it is opened): its page edits these.
    struct ViewStandIn_cls {
        int mGeometry = 0;
        double mPos[3] = {0, 0, 0};
        float mAngle = 45.0f;
        bool mDistortion = false;
        bool mFisheyeGrid = false;
        unsigned int mGridType = 0;
        unsigned int mFBOSize = 2;
        bool mCheck[4] = {};
        float mBG[2][3] = {};
    } mCStandIn[5];
    int mAdvancedView = -1;
    // How the rules last left each page's optional rows (-1: not yet).
    int mFishEyeRowsShown[5] = {-1, -1, -1, -1, -1};
    int mSkyRowShown = -1;
};
