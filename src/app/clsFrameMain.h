// The main window of the program: menus, the view area above the time
// line, the status bar, and the idle loop that loads data and paces
// playback. Its definition is split by command group:
//   clsFrameMain.cpp            construction, destruction, close and quit
//   clsFrameMainInitializer.cpp the shared dialogs and the menu bar
//   clsFrameMainMenu.cpp        menu check marks, keys, view commands
//   clsFrameMainIdle.cpp        the idle loop and playback
//   clsFrameMainConfigure.cpp   the configuration file
#pragma once

#include <atomic>
#include <ctime>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/stopwatch.h>

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "base/clsDrawingGates.h"
#include "base/clsMultiThreadCtrl.h"
#include "preview/clsGLInfo.h"
#include "widgets/clsWidgetCommon.h"

class CameraPathCtrl_cls;
class ControlPanel_cls;
class GLExtraFrame_cls;
class PreviewPanel_cls;
class FilterPanelPain_cls;
class GLCanvasCtrl_cls;
class MainGLCanvas_cls;
class PovRay_cls;
class HelpLauncher_cls;
class wxThreadEvent;
class MultiNumericalInputsPanel_cls;
class wxBoxSizer;
class wxSizer;
class DF3SeqCtrl_cls;
class DrawingBlock_cls;
class DF3SeqGUI_cls;
class IdleLoop_cls;
class Main_cls;
class Preference_cls;
class Shortcut_cls;
class StereoGram_cls;
class TexPropertyCtrl_cls;
class TimeCtrl_cls;
class wxGauge;
class wxMenu;
class wxMenuBar;
class wxSplitterWindow;
class wxSplitterEvent;
class wxSingleChoiceDialog;

class FrameMain_cls : public wxFrame, public MultiThreadCtrl_cls, public WidgetCommon_cls {
public:
    // A bare window: the shared dialogs and the undo commands, nothing else.
    // Components under test use it as their main window.
    explicit FrameMain_cls(wxWindow* parent = nullptr);
    // The program's main window, built in full.
    FrameMain_cls(const wxString& title, Main_cls* main, int x, int y, int width, int height);
    ~FrameMain_cls() override;

    // The title the main window carries when no data is open.
    static wxString GetDefaultTitle();
    // The configuration file, in the working directory.
    static const char* const kConfigureFile;

    // ---- command ids (menu commands the window handles or sends itself) ----
    static constexpr int ID_MENU_QUIT = 5006;
    static constexpr int ID_MENU_PROJECT_OPEN = 6000;
    static constexpr int ID_MENU_PROJECT_SAVE = 6002;
    static constexpr int ID_MENU_PROJECT_SAVE_AS = 6003;
    static constexpr int ID_MENU_VIEW_PANEL_TYPE_FIRST = 6083;
    static constexpr int ID_MENU_VIEW_PANEL_TYPE_LAST = 6087;
    static constexpr int ID_MENU_ABOUT = 5014;
    static constexpr int ID_MENU_STOP_RENDERS = 6076;
    static constexpr int ID_MENU_PREFERENCE = 6032;
    static constexpr int ID_MENU_TIME_REMAP = 6034;
    static constexpr int ID_MENU_TOOLTIP = 6089;
    static constexpr int ID_MENU_PLAY = 6023;
    static constexpr int ID_MENU_SCENE = 6031;
    static constexpr int ID_MENU_REFRESH = WidgetCommon_cls::kIdRefresh;
    static constexpr int ID_MENU_REFRESH_GL = WidgetCommon_cls::kIdRefreshGL;
    static constexpr int ID_MENU_REFRESH_TIMELINE = WidgetCommon_cls::kIdRefreshTimeLine;
    static constexpr int ID_MENU_REFRESH_CAMERA_LIST = WidgetCommon_cls::kIdRefreshCameraList;
    static constexpr int ID_MENU_REFRESH_PANELS = WidgetCommon_cls::kIdRefreshPanels;
    static constexpr int ID_MENU_REFRESH_CAMERA_NUMERICAL = WidgetCommon_cls::kIdRefreshCameraNumerical;
    static constexpr int ID_MENU_REBUILD_TEXTURES = WidgetCommon_cls::kIdRebuildTextures;
    static constexpr int ID_MENU_SET_FOCUS = WidgetCommon_cls::kIdSetFocus;
    static constexpr int ID_MENU_REFRESH_STATUS = WidgetCommon_cls::kIdRefreshStatus;
    static constexpr int ID_MENU_REFRESH_CAMERA_COMBO = WidgetCommon_cls::kIdRefreshCameraCombo;
    static constexpr int ID_MENU_REFRESH_COLOR_LISTS = WidgetCommon_cls::kIdRefreshColorLists;
    static constexpr int ID_MENU_REFRESH_COLOR_BARS = WidgetCommon_cls::kIdRefreshColorBars;
    static constexpr int ID_MENU_SPLITTER_RESIZE = WidgetCommon_cls::kIdSplitterResize;

    // What a view shortcut asks of the current view.
    enum { VIEW_COMMAND_DISPLAY_MODE, VIEW_COMMAND_MANIPULATOR, VIEW_COMMAND_DRAG_AXIS };

    // ---- undo and redo (clsFrameMain.cpp) ----
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    // The path editor's "Reference" button (command 6519): the editor picks
    // its file, starting at the last data file opened.
    void OnButtonRefEditor(wxCommandEvent& event);
    // 6108: every slot drops its textures and processed state; 6030: its
    // data too. Both are refused while filter workers run.
    void OnMenuReTexture(wxCommandEvent& event);
    void OnMenuReLoad(wxCommandEvent& event);
    // 6103: the views and the time line show the current state again.
    void OnMenuRefresh(wxCommandEvent& event);
    // Releases the slots' data of the mode and has everything reloaded.
    void ReleaseAndReload(int mode, bool keepCurrent);
    // Type word of the last real command of the step last undone or redone.
    int mLastUndoRedoType = 0;

    // ---- close and quit (clsFrameMain.cpp) ----
    void OnClose(wxCloseEvent& event);
    void OnQuit(wxCommandEvent& event);
    // The end of the session (a termination request), once no modal loop is
    // open: Quit without its questions. Renders still running are ended, the
    // configuration is saved when the start read it (or found none), and the
    // window closes.
    void CloseAtSessionEnd();
    // The configuration could not be written as the program ends: the
    // program's exit status says so (its box or its line on the error stream
    // has told why).
    void NoteConfigureUnwritten();

    // ---- menus and keys (clsFrameMainMenu.cpp) ----
    // Check mark of 6034 from the clock's "DF3SequenceUseTimeRemap=", and
    // the menu bar's labels from the shortcut table.
    void UpdateMenu();
    void RelabelShortcutItems();
    void OnMenuPreference(wxCommandEvent& event);
    void OnMenuTimeRemap(wxCommandEvent& event);
    // Scene config: the Scene dialog, then every view and the time line
    // redrawn, whatever the answer.
    void OnMenuScene(wxCommandEvent& event);
    void OnMenuToolTip(wxCommandEvent& event);
    void OnMenuSetFocus(wxCommandEvent& event);
    void OnMenuRefreshGL(wxCommandEvent& event);
    void OnMenuSplitterResize(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnSash(wxSplitterEvent& event);
    // Modifier bits of a key event as the shortcut table takes them.
    static int GetShortcutModifiers(const wxKeyEvent& event);
    // A view shortcut for the current view.
    void ProcViewCommand(int kind, int value);
    // Repaints view 0..3, 4 (the extra window) or -1 (all); with force the
    // views render anew instead of drawing their cached pictures.
    void PaintGLPanel(int view, bool force);
    // The next paint of view i (-1: all) renders anew.
    void ForceNewDrawGLPanel(int view);
    // View canvas i: 0..3 the view area's, 4 the extra window's; null when
    // it does not exist.
    MainGLCanvas_cls* GetPCGLCanvas(int i) const;

    // ---- view panels, layouts, the extra window and the play bar (clsFrameMainViews.cpp) ----
    // Fresh copies of the Filter menu's "Object Filter" and "Add Primitive"
    // menus, for pop-ups (the caller owns them).
    static wxMenu* NewObjectFilterMenu();
    static wxMenu* NewPrimitiveMenu();
    // 6088 shows the extra window; 6099 switches it to full screen and
    // back, 6100 leaves full screen.
    void OnMenuViewExtra(wxCommandEvent& event);
    void OnMenuFullScreen(wxCommandEvent& event);
    void OnMenuEscape(wxCommandEvent& event);
    // The view commands 6567..6577 (shortcuts and menus) go to the current view.
    void OnMenuPassToCurrentView(wxCommandEvent& event);
    // 6023 and 6024: a click on the play bar's play or play-back button.
    void OnPlayTex(wxCommandEvent& event);
    void OnPlayTexInv(wxCommandEvent& event);
    PreviewPanel_cls* mpCPreviewPanel = nullptr;
    ControlPanel_cls* mpCControlPanel = nullptr;
    GLExtraFrame_cls* mpCGLExtraFrame = nullptr;

    // ---- scene evaluation and refresh requests (clsFrameMainRefresh.cpp) ----
    // Brings the animated scene to the current time before anything is drawn
    // or written: parameters, cameras, slot filters, the box tree's focus and
    // root box, hot spots; refreshes open dialogs after an undo or a time-line
    // change.
    void UpdateDrawingData();
    // When a camera or its keys changed (the camera-changed flag): the
    // paths are evaluated at the current time, every linked view takes its
    // path's pose, and the flag is cleared. Run by every view's paint.
    void TakeCameraChange();
    // After the configuration or a project was read: the view panels'
    // toggle buttons and boxes show the read settings.
    void UpdateViewPanels();
    // 6109: the controllers' forms and the filter column's layout.
    void RefreshPanels();
    // 6110: the scene, then the active camera's numbers in its dialog.
    void RefreshCameraNumerical();
    // 6105: the time line's camera rows follow the active camera.
    void OnMenuRefreshTL(wxCommandEvent& event);
    void OnMenuRefreshPanels(wxCommandEvent& event);
    void OnMenuRefreshCameraNumerical(wxCommandEvent& event);
    // Gives the time line its pane: the sash moves when the pane is lower
    // than the time line's height or when forced, and stays where the user
    // put it otherwise.
    void FitSplitterWindow(bool force);
    // The time line's pane: its sizer's minimum height, at most this.
    static constexpr int kSplitterPaneMax = 120;
    // 6106: the tree-rule dialog's texts, the active file in status field 1
    // and the output gauge.
    void UpdateStatusText();
    // Field 3 of the status bar: the number of threads the filters use now.
    void UpdateStatusThreads();
    static wxString StatusThreadsText(int threads);
    // The width of status field 2 or 3: the widest text the field shows.
    static int StatusFieldWidth(wxStatusBar* bar, int field);
    void OnMenuRefreshSB(wxCommandEvent& event);
    // 6107: every view's choice of cameras follows the number in use.
    void OnMenuRefreshViewList(wxCommandEvent& event);
    // 6111: the camera choices of the dialogs that show one.
    void RefreshCameraCombobox();
    void OnMenuRefreshCameraCombobox(wxCommandEvent& event);
    // 6112: the colour maps changed, their lists follow; 6113: the colour
    // bars are painted again.
    void OnMenuRefreshCombo(wxCommandEvent& event);
    // Every colour list (chains' panels, material dialog) offers the colour
    // maps there are now.
    void RefreshColorLists();
    void OnMenuRefreshColorBar(wxCommandEvent& event);
    // Keeps the gauge over the last status field.
    void OnSize(wxSizeEvent& event);
    void OnStatusBarSize(wxSizeEvent& event);
    // Places the progress gauge over status field 2.
    void PlaceGauge();
    // The views and the control strip are painted with the window.
    void OnPaint(wxPaintEvent& event);
    // Left button on the window's own area.
    void OnMouseMotion(wxMouseEvent& event);
    // 6025: the time line's rows were re-laid out; 6033: the view panels'
    // controls show their views again.
    void OnMenuDF3GUIChanged(wxCommandEvent& event);
    void OnMenuSyncGLCtrl(wxCommandEvent& event);

    // ---- idle loop (clsFrameMainIdle.cpp) ----
    void OnIdle(wxIdleEvent& event);
    void InitializeOnIdle();
    // The first idle pass has run: the configuration is read and the
    // window laid out for it.
    bool HasRunFirstIdle() const { return mbStartupReportWritten; }
    void ProcPlayTex();
    void UpdateAfterProjectOpen();

    // ---- projects, status bar, view layout (clsFrameMainProject.cpp) ----
    // Replaces the scene by a project file; false (and reported, nothing
    // changed) when the file cannot be read.
    bool OpenProjectMain(const wxString& path);
    void OnProjectOpen(wxCommandEvent& event);
    void OnProjectSave(wxCommandEvent& event);
    void OnProjectSaveAs(wxCommandEvent& event);
    // Title of a project: its path and, when slot 0 holds data, the data.
    void SetProjectTitle(const wxString& path);
    // Title after a slot gave up its data: the open project's, else the
    // data of the active slot or of the first slot that holds any, else the
    // program's own.
    void SetDataTitle();
    // Shows the text on the status field (field 0 with the local time in
    // front); the same text again changes nothing.
    void PushStatusTextMain(const wxString& text, int field);
    void PopStatusTextMain(int field);
    // Stores the view layout (0 "1 panel" .. 4 "4 panelsB") and lays the
    // view area out again.
    void FlexGridSizerAdjust(unsigned int layout);
    void OnMenuViewPanelType(wxCommandEvent& event);
    // The clock of the status texts' time; null: the system's.
    static std::time_t (*mspStatusClock)();
    // How long Save keeps "Saving..." on the status bar.
    int mSaveMessageMs = 500;

    // ---- data files (clsFrameMainData.cpp) ----
    void OnOpenData(wxCommandEvent& event);
    void OnAppendData(wxCommandEvent& event);
    void OnOpenDataByName(wxCommandEvent& event);
    void OnAppendDataByName(wxCommandEvent& event);
    void OnCloseData(wxCommandEvent& event);
    // Whether a volume object should join the active slot after data was
    // opened: no slot has stream lines and the slot has neither a volume
    // nor an isosurface.
    bool NeedsVolumeObject() const;

    // ---- import (clsFrameMainData.cpp) ----
    // 6008 "Import camera path" (scene parts preset) and 6009 "Import
    // render parameter" (data parts preset).
    void OnImportPath(wxCommandEvent& event);
    void OnImportRenderParam(wxCommandEvent& event);

    // ---- filter and object commands (clsFrameMainData.cpp) ----
    // A Filter-menu command: appends an item of the type to the active
    // slot's chain as one undo step.
    void AddFilterFromMenu(int type);
    void OnMenuAddFilter(wxCommandEvent& event);
    void OnMenuFilterSwapUp(wxCommandEvent& event);
    void OnMenuFilterSwapDown(wxCommandEvent& event);
    void OnMenuFilterAdvanced(wxCommandEvent& event);
    // The item type a Filter-menu id adds; -1 for other ids.
    static int FilterTypeOfMenu(int id);
    // Greys out the menu's add commands of item classes the program lacks.
    static void EnableFilterMenuItems(wxMenu* menu);
    // A copy of the Filter menu popped up over the window at the mouse (a
    // right click on the filter column); its commands reach this window.
    void PopUpFilterMenu(wxWindow* window);
    // Shows a popup menu in place of the toolkit (tests); null: the real one.
    static void (*mspPopupMenuHook)(wxWindow* window, wxMenu* menu);

    // ---- scene primitives, lights and hot spots (clsFrameMainObjects.cpp) ----
    // Appends a primitive of the kind (0 plane .. 8 plug-in) to the active
    // slot's chain as one undo step and selects it.
    void AddPovObject(int kind);
    void OnMenuPovObjPlane(wxCommandEvent& event);
    void OnMenuPovObjBox(wxCommandEvent& event);
    void OnMenuPovObjSphere(wxCommandEvent& event);
    void OnMenuPovObjCone(wxCommandEvent& event);
    void OnMenuPovObjArrow(wxCommandEvent& event);
    void OnMenuPovObjText(wxCommandEvent& event);
    void OnMenuPovObjWiredBox(wxCommandEvent& event);
    void OnMenuPovObjMesh(wxCommandEvent& event);
    void OnMenuPovObjPlugin(wxCommandEvent& event);
    // 6095: the light dialog; 6079 (views' pop-up): the dialog and one new
    // light.
    void OnMenuLightSource(wxCommandEvent& event);
    void OnMenuAddLight(wxCommandEvent& event);
    // 6097: the hot-spot dialog; 6077 (views' pop-up): the dialog and one
    // new hot spot.
    void OnMenuHotSpot(wxCommandEvent& event);
    void OnMenuAddHotSpot(wxCommandEvent& event);
    void BindObjectEvents();

    // ---- settings forms of the filter column (clsFrameMainProject.cpp) ----
    // "Sim. Box": box size, rotation and base alpha at the current time;
    // "Play": play range, interval and frame wait; "Down Size": the layer
    // and source reduction of the slots. Each form goes into the sizer.
    void SetMNumBoxInformation(wxBoxSizer* sizer, wxWindow* parent);
    void SetMNumPlayOption(wxBoxSizer* sizer, wxWindow* parent);
    void SetMNumDownSizing(wxBoxSizer* sizer, wxWindow* parent);
    MultiNumericalInputsPanel_cls* mpCMNumBoxInformation = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumPlayOption = nullptr;
    MultiNumericalInputsPanel_cls* mpCMNumDownSizing = nullptr;
    // The filter column beside the views.
    FilterPanelPain_cls* mpCFilterPanelPain = nullptr;

    // ---- box tree (clsFrameMainTree.cpp) ----
    // Data file of the current frame of the active slot, of slot i, and of
    // the frame after it (empty when none).
    wxString GetCurrentActiveFileWXStr() const;
    wxString GetFilePathWXStr(int slot) const;
    wxString GetFilePathNextWXStr(int slot) const;
    // The blocks to draw or write: the root block with the tree rules'
    // converted paths and, when force is set or "TreeScanFile=" is on, the
    // file cache of the current data index.
    bool GainDrawingBlockCopies(std::vector<DrawingBlock_cls>& list, bool force, bool strict);
    // The objects of a scene placed in the blocks: the volume box of every
    // block when a slot needs it, then the surface objects of all slots.
    wxString GetPovStrObjects(const std::vector<DrawingBlock_cls>& list);

    // ---- configuration file (clsFrameMainConfigure.cpp) ----
    // Writes the settings (and, for a project, the scene) to the file; a
    // file that cannot be written is reported, and nothing is lost.
    bool SaveConfigure(const wxString& path, bool project);
    // Reads a configuration or project file into the running program;
    // false when the file cannot be read (nothing is changed then).
    bool ReadConfigure(const wxString& path, wxString* reason = nullptr);
    // The configuration at the first idle pass; one that is there but
    // cannot be read is reported (after the pass) and remembered.
    void ReadConfigureAtStart();
    // A project read names another renderer or working folder: the user is
    // asked, once the command has returned, whether to use them.
    void AskProjectRenderer(const wxString& project);
    // Quit's save of the configuration: a file that could not be read at
    // start is replaced only when the user agrees. True when written.
    bool SaveConfigureAtQuit();
    // Why the configuration file could not be read at start; empty when it
    // was read, or was not there.
    wxString mStrConfigureUnread;
    // The start has looked for the configuration file (first idle pass):
    // before that, a save would put the defaults over the user's settings.
    bool mbConfigureLookedFor = false;
    // What reading a text could not take: the box text (empty when all was
    // read) and whether data files it names were not found.
    struct ReadReport_cls {
        wxString mStrText;
        bool mbDataLost = false;
    };
    // The same, from text already read. With `report` the box is left to
    // the caller, who shows it once the scene is on the screen.
    void ReadConfigureText(std::wistream& stream, const wxString& path, ReadReport_cls* report = nullptr);
    // Every line of the configuration text, in the written order.
    wxString SerializeConfigure(bool project);
    void ReadStrLineConfigure(std::wistream& stream, const std::wstring& line);
    // The memo's line: the user's free text, which names no setting and
    // opens no block whatever keys or markers it holds.
    static bool IsMemoLine(const std::wstring& line);
    // A line of a path (the remembered files, the renderer, the working
    // folder, the file patterns): the path's key opens it. It belongs to
    // that path alone, whatever keys of other settings the name holds.
    bool IsPathLine(const std::wstring& line) const;
    // The five view blocks and the common anchor block.
    wxString SerializeViews();
    void ReadStrLineViews(std::wistream& stream, const std::wstring& line);
    // Start-up report, written at the first idle event when the
    // environment variable BRANTHOLM_STARTUP_REPORT names a file.
    void WriteStartupReport();

    // Whether the time-line row of that name is the active row (false while
    // there is no time-line window).
    bool IsPanelActive(const wxString& name) const;
    // With an empty tag, or when the item selected in the views bears the
    // tag (its parameter name): deselects it and deactivates every
    // time-line row. Otherwise nothing.
    void DeselectAllIf(const wxString& tag);
    // The scene clock, null while there is no application controller or no
    // clock.
    TimeCtrl_cls* GetTimeCtrl() const;

    // The last script file opened or saved in the script editor, and the
    // last data file opened (saved in the configuration file).
    ConfItemSTR_cls mCLastOpenedFileDF3{"MainLastOpenedFileDF3=", ""};
    ConfItemSTR_cls mCLastOpenedFileQVR{"MainLastOpenedFileQVR=", ""};
    // The last image saved from view 0: the pattern of the last recorded
    // image sequence (offered by the next one), or the last snapshot.
    ConfItemSTR_cls mCLastOpenedFileIMG{"MainLastOpenedFileIMG=", ""};
    ConfItemSTR_cls mCLastOpenedFileTXT{"MainLastOpenedFileTXT=", ""};
    ConfItemSTR_cls mCLastExportFileDF3{"MainLastExportFileDF3=", ""};
    // The last image-stack export path.
    ConfItemSTR_cls mCLastExportFileIMG{"MainLastExportFileIMG=", ""};
    ConfItemSTR_cls mCLastExportFileISO{"MainLastExportFileISO=", ""};
    ConfItemSTR_cls mCMemoString{"MemoString=", "Memo"};
    ConfItemUINT_cls mCPreviewPanelType{"MainPreviewPanelType=", "0"};
    ConfItemList_cls mCConfItemList;

    // The data-slot controller, null until it is made; owned by the full
    // window.
    DF3SeqCtrl_cls* mpCDF3SeqCtrl = nullptr;
    // Request to evaluate the camera paths again at the next repaint.
    bool mbUpdateCameraPos = false;
    // The application controller (not owned).
    Main_cls* mpCMain = nullptr;

    wxString mStrPovRayError;
    int mRefreshLevel = 0;
    bool mbProjectOpened = false;
    // The open project lacks what its file holds (the file was cut short,
    // a data file it names is gone): Save asks for a name, so that the file
    // is only replaced when the user chooses it.
    bool mbSaveAsksName = false;
    // Slots a project left without files give up the data they held.
    void ReleaseEmptySlots();
    wxStopWatch mCStopWatch;

    // The four views of the view area and the extra window's view (none
    // yet); made by the full window.
    GLCanvasCtrl_cls* mpCGLCanvasCtrl[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    // What GL of the views' context can do, read by the first view's set-up.
    GLInfo_cls mCGLInfo;
    // Settings the GL context cannot serve are reduced (compressed
    // textures on GL 1.x) and the preferences dialog offers no more than
    // it can; run whenever the GL version became known or a file was read.
    void ApplyGLLimits();
    // The GL major version the limits were last applied for.
    int mGLLimitsMajor = 0;
    PovRay_cls* mpCPovRay = nullptr;

    Shortcut_cls* mpCShortcut = nullptr;
    Preference_cls* mpCPreference = nullptr;
    StereoGram_cls* mpCStereoGram = nullptr;
    CameraPathCtrl_cls* mpCCameraPathCtrl = nullptr;
    wxSplitterWindow* mpCSplitter = nullptr;
    // The area above the time line that holds the views.
    wxWindow* mpCViewArea = nullptr;
    wxGauge* mpCGauge = nullptr;

    wxMenuBar* mpCMenuBar = nullptr;
    wxMenu* mpCMenuEdit = nullptr;
    wxMenu* mpCMenuFilter = nullptr;
    wxMenu* mpCMenuPovRay = nullptr;
    wxMenu* mpCMenuPanel = nullptr;
    wxMenu* mpCMenuDialog = nullptr;
    wxMenu* mpCMenuHelp = nullptr;
    wxMenu* mpCMenuPrimitive = nullptr;

    // Status-bar bookkeeping: the last text and push count of each field.
    wxString mStrStatus[3];
    int mStatusPushCount[3] = {0, 0, 0};

    // The idle loop's order of work and pacing (focus request, redraw after
    // a project load, frame interval); made by the full window.
    IdleLoop_cls* mpCIdleLoop = nullptr;

    static FrameMain_cls* mspCThis;

    // ---- POV-Ray render commands (clsFrameMainRender.cpp) ----
    // 6069: the render settings dialog, raised or refreshed and shown.
    void OnMenuPovRay(wxCommandEvent& event);
    // 6070: the advanced render settings, modal.
    void OnMenuPovRayAdvanced(wxCommandEvent& event);
    // 6092: the stereo settings dialog.
    void OnMenuStereogram(wxCommandEvent& event);
    // 6071 and 6073: the current frame's scene, written or written and
    // rendered (6073 then advances the snapshot counter).
    void OnMenuExportPovRaySnap(wxCommandEvent& event);
    void OnMenuRenderPovRaySnap(wxCommandEvent& event);
    // 6072: the scenes of the work area and "RenderAnim.sh" that renders
    // them later from a terminal.
    void OnMenuExportPovRayAnim(wxCommandEvent& event);
    // 6074: writes and renders the animation, or stops its render.
    void OnMenuRenderPovRayAnim(wxCommandEvent& event);
    // 6075: a renderer run failed; the event carries its command.
    void OnMenuPovRayError(wxThreadEvent& event);
    // Ends every render still running (and the animation's queue).
    void OnMenuStopRenders(wxCommandEvent& event);
    void OnUpdateStopRenders(wxUpdateUIEvent& event);
    // Before Quit: renders still running are ended when the user agrees;
    // false when the user keeps them (and the program) running.
    bool EndRendersForQuit();
    // Writes the current frame's scene, once or as a stereo pair, and with
    // render starts the renderer on each written scene.
    void PovRaySnapMain(bool render);
    // Before a snapshot render: the counter moves on to the first number
    // whose pictures are free; false when the user keeps a picture that
    // every number would replace.
    bool TakeFreeSnapNumber();
    // The stereo snapshot question shows all its choices, none cut.
    static void ShowAllChoices(wxSingleChoiceDialog& dialog);
    // The text of "RenderAnim.sh": one loop per animation file pattern (one
    // per eye exported), in order; false, with the reason, for a pattern the
    // script cannot name safely.
    static bool GetRenderAnimScript(const std::vector<wxString>& patterns, wxString& script, wxString& reason);
    // Writes "RenderAnim.sh" into dir; false after a box that says why.
    bool WriteRenderAnimScript(const wxString& dir, const std::vector<wxString>& patterns);
    void BindRenderEvents();

    // ---- camera and time commands (clsFrameMainCamera.cpp) ----
    // 6101 and 6102: key the camera pose of the last dragged view, or the
    // anchor, on the active camera path at the current time.
    void OnMenuSetCamPos(wxCommandEvent& event);
    void OnMenuSetAncPos(wxCommandEvent& event);
    // 6080 and 6081: the views' anchor becomes the active camera's anchor
    // or the origin.
    void OnMenuSetAnchorPath(wxCommandEvent& event);
    void OnMenuSetAnchorZero(wxCommandEvent& event);
    // 6028: asks for a frame and makes it the current frame.
    void OnMenuGoFrame(wxCommandEvent& event);
    // 6091: "View and Camera Configure".
    void OnMenuCameraPath(wxCommandEvent& event);
    // 0 keys the camera pose, 1 the anchor; anything else only refreshes.
    void SetKeyPath(unsigned int what);
    // Every up key of the active camera at right angles to its line of
    // sight (after the time line set a position key).
    void NormalizeActiveCameraPath();
    // A view captured the mouse: the camera-path dialog shows its page.
    void ReconnectCameraPathGUI();
    // 6090, 6094, 6096: the preview settings, the custom colours and the
    // tree rules.
    void OnMenuDialogPreview(wxCommandEvent& event);
    void OnMenuCustomColor(wxCommandEvent& event);
    void OnMenuTree(wxCommandEvent& event);
    void BindCameraEvents();

    // ---- snapshots and exports (clsFrameMainExport.cpp) ----
    void OnSaveImageSnap(wxCommandEvent& event);
    void OnCopyImageSnap(wxCommandEvent& event);
    // 6011: the active slot's current frame as one .df3 file, mirrored as
    // the first box copy mirrors.
    void OnExportDF3(wxCommandEvent& event);
    // 6029: the box takes the proportions of slot 0's data.
    void OnMenuAutoRescale(wxCommandEvent& event);
    // 6012 and 6013: the active slot's work area as .df3 files, its current
    // frame as an image stack.
    void OnExportDF3Seq(wxCommandEvent& event);
    void OnExportImgSeq(wxCommandEvent& event);
    // The mirror flags of the first box copy of any slot (all false when
    // there is none or it is off).
    void GetExportMirror(bool mirror[3]) const;
    // The box of data of size x, y, z: the longest axis spans -1..1, a
    // mirrored axis starts at 0 and reaches twice as far. False for no data.
    static bool AutoRescaleBox(const unsigned int size[3], const bool mirror[3], double box[6]);
    void BindExportEvents();

    // ---- the material dialog (clsFrameMainTexture.cpp) ----
    // 6093: the material dialog on the volume box's material.
    void OnMenuTextureDLG(wxCommandEvent& event);
    // The material dialog edits the volume box's material, "VolumeBox".
    void ConnectVolumeBoxTexture();
    // The material dialog's controller, null when there is none.
    TexPropertyCtrl_cls* GetTexPropertyCtrl() const;
    void BindTextureEvents();

    // ---- recordings and isosurface exports (clsFrameMainRecord.cpp) ----
    // 6019: the image-sequence dialog, prepared for view 0.
    void OnSaveImgSeq(wxCommandEvent& event);
    // 6020 (from that dialog): view 0 saves every frame while the work area
    // plays from its start.
    void OnSaveImgSeqBegin(wxCommandEvent& event);
    // 6022: playback stopped or a dialog aborted: a running recording ends
    // with its message; the play buttons show the state.
    void OnPlayTexStop(wxCommandEvent& event);
    // 6014: every isosurface of the active slot to its own mesh file.
    void OnExportIsosurfaceSnap(wxCommandEvent& event);
    // 6015: the isosurface-sequence dialog; 6016 (from it) starts recording.
    void OnExportIsosurfaceSeq(wxCommandEvent& event);
    void OnExportIsosurfaceSeqBegin(wxCommandEvent& event);
    // Called by view 0 for each frame it draws while recording isosurfaces:
    // the active slot's first valid isosurface to the series' current file;
    // the series advances whether or not there was one.
    void ExportIsosurface();
    // View 0 takes snapshots and records when it paints, which a view whose
    // panel shows the memo never does: then a box over parent says that
    // `missing` ("there is no picture to take") and the result is false.
    bool IsViewZeroShownOrSay(wxWindow* parent, const wxString& missing, const wxString& caption);
    // Asks (over parent) to set a frame step other than 1 to 1 before a
    // recording; the step stays on No.
    void AskStepOneForRecording(wxWindow* parent);
    // Plays the work area forward from its start for a recording of view 0.
    void StartRecordingPlayback(MainGLCanvas_cls* view);
    // An image sequence was started and 6022 has not ended it yet.
    bool mbImgSeqRecording = false;
    void BindRecordEvents();

    // ---- help and about (clsFrameMainHelp.cpp) ----
    // 6098: the help file in the desktop's viewer, one at a time.
    void OnHelp(wxCommandEvent& event);
    // 5014: the About box.
    void OnAbout(wxCommandEvent& event);
    // The About box's text, line by line.
    wxString GetAboutText();
    // The running help viewer, null when none runs.
    HelpLauncher_cls* mpCHelpLauncher = nullptr;
    void BindHelpEvents();

    // Reads the keys of the configuration file, as a start does before the
    // menu bar takes its labels; its refused key lines are kept for the box
    // of the file's main read at the first idle pass.
    void ReadShortcutsFromConfigure();

private:
    void InitBare();
    // Set the hooks through which the key frames, the filters and the views
    // ask the main window what they cannot include (each in its own file,
    // clsFrameMainSeams<Folder>.cpp).
    static void InstallAnimationSeams();
    static void InstallFiltersSeams();
    static void InstallViewsSeams();
    static void InstallPovraySeams();
    void BuildFull(Main_cls* main);
    // The configuration's refused key lines, for its main read's box.
    std::vector<wxString> mVStrKeyLinesRefused;
    void RegisterOwnItems();
    void CreateStatusBarFields();
    void RefreshAfterUndoRedo();
    void ReactToCommandType(int type);
    // Bound to the idle, close, key and command events of the full window.
    void BindEvents();

    bool mbOwnsSharedDialogs = false;
    bool mbOwnsPreviewProperty = false;
    bool mbFull = false;
    bool mbStartupReportWritten = false;
    bool mbStartupPaintReported = false;

    friend class FrameMainInitializer01_cls;
    friend class FrameMainInitializer02_cls;
};

// The one main window, set while it exists.
extern FrameMain_cls* GpCMainFrameCLS;
extern wxFrame* GpCMainFrame;
// Progress of the running image-sequence output in percent, shown by the
// status bar's gauge; -1 leaves the gauge as it is.
extern std::atomic<int> GOutputPercentage;
