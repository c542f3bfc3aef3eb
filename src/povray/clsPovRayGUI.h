// "Pov-Ray Rendering Configure": the renderer path, the working directory,
// the two file-name patterns and the snapshot counter, the pages of the
// render settings sections, and the buttons that export or render a
// snapshot or the animation. The dialog writes no scene itself: it takes
// the edits over, checks them and posts the output command to the main
// window.
#pragma once

#include <initializer_list>

#include "widgets/clsDialogEXKey.h"
#include "widgets/clsWidgetCommon.h"

class AtoiSpinCtrl_cls;
class MultiNumericalInputs_cls;
class PovOptions_cls;
class PovRay_cls;
class wxButtonEX;
class wxNotebook;
class wxPanel;

class PovRayGUI_cls : public wxDialogEXKey, public WidgetCommon_cls {
public:
    enum {
        ID_PATH_POVRAY = 6520,
        ID_WORKING_DIR = 6521,
        ID_EXPORT_SNAP = 6522,
        ID_EXPORT_ANIM = 6523,
        ID_RENDER_SNAP = 6524,
        ID_RENDER_ANIM = 6525,
        ID_DEFAULT = 6526,
        ID_APPLY = 6527,
        ID_ADVANCED = 6528,
        ID_CLOSE = 5101,
        ID_NOTE_LOWER = 9003,
        ID_NOTE_UPPER = 9004,
    };

    PovRayGUI_cls(PovRay_cls* owner, wxWindow* parent, const wxPoint& pos, const wxSize& size);
    ~PovRayGUI_cls() override;

    // Green squares for a renderer path that names an executable (a bare
    // name is looked up on PATH) and for an existing working directory,
    // red ones otherwise. True when the directory exists and, with mode 1
    // (a render), the renderer is there as well.
    bool CheckFileExistence(int mode);
    // Takes the typed paths, patterns and counter into the settings.
    void Assign();
    // Collects what is wrong before an output command; with anything
    // wrong the user decides whether to go on.
    bool CheckConsistency(int mode);
    // The camera choice: "Follow Active Camera", the four preview views,
    // then one entry per camera path in use; the render eye follows the
    // stereo settings.
    void UpdateComboboxList();
    // The camera choice alone, for a change of the cameras in use.
    void UpdateCameraList();
    // Each notebook as tall as its tallest page plus 30 pixels; all pages
    // of both as wide as the widest.
    void RecalcSize();
    // Every page at least width wide and all equally wide.
    void EqualizePageWidths(int width);

    void OnButtonPathPovray(wxCommandEvent& event);
    void OnButtonWorkingDir(wxCommandEvent& event);
    void OnButtonExportSnap(wxCommandEvent& event);
    void OnButtonExportAnim(wxCommandEvent& event);
    void OnButtonRenderSnap(wxCommandEvent& event);
    void OnButtonRenderAnim(wxCommandEvent& event);
    void OnButtonApply(wxCommandEvent& event);
    // Return in a path or file-name field.
    void OnPathEnter(wxCommandEvent& event);
    // A path, name or counter field that lost the focus with a new text
    // tells the dialog so: the text is taken over, as Tab would.
    void OnFieldTextTaken(wxKeyEvent& event);
    void OnButtonDefault(wxCommandEvent& event);
    void OnButtonAdvanced(wxCommandEvent& event);
    void OnButtonClose(wxCommandEvent& event);
    // The BG page's buttons: the two background colours through the shared
    // colour dialog, the three nebula colours each through a dialog of its
    // own, and the star-field include files' description.
    void OnButtonBGColor0(wxCommandEvent& event);
    void OnButtonBGColor1(wxCommandEvent& event);
    void OnButtonBGNColor1(wxCommandEvent& event);
    void OnButtonBGNColor2(wxCommandEvent& event);
    void OnButtonBGNColor3(wxCommandEvent& event);
    void OnButtonPluginHelp(wxCommandEvent& event);

    PovRay_cls* mpCPovRay;
    wxPanel* mpCPanelPovrayOK = nullptr;
    wxPanel* mpCPanelWorkDirOK = nullptr;
    wxButtonEX* mpCButtonExportAnim = nullptr;
    wxButtonEX* mpCButtonRenderAnim = nullptr;
    wxNotebook* mpCNotebookLower = nullptr;
    wxNotebook* mpCNotebookUpper = nullptr;
    // The advanced settings, a form dialog shown modally by the main
    // window; the form clears this when it is destroyed.
    MultiNumericalInputs_cls* mpCMNumAdvanced = nullptr;
    // Rows and lists of the advanced settings that carry tooltips.
    int mIdxAdvGamma = -1;
    int mIdxAdvThread = -1;
    int mIdxAdvBounding = -1;
    int mIdxAdvBuffer = -1;
    int mIdxAdvSSS = -1;
    int mIdxAdvJitter = -1;

    static PovRayGUI_cls* mspCThis;

private:
    struct Page_cls {
        PovOptions_cls* section;
        wxString label;
    };
    // The sections' forms as the book's pages, in the order given.
    static void AddPages(wxNotebook* book, std::initializer_list<Page_cls> pages);
    void SetMNumAdvanced();
    wxString mAStrBounding[2];
    wxString mAStrBuffer[4];
    wxString mAStrRemove[2];
    wxString mAStrTweaks[2];
    // The steps every output button shares; menuId goes to the main window.
    void OutputCommand(int mode, int menuId);
    void AfterPathChoice();
    void EditBGColor(int n);
    void EditBGNColor(int n);

    wxDECLARE_EVENT_TABLE();
};
