// The render controller: the POV-Ray settings, the render camera, the file
// names of the written scenes and the renderer runs. Snapshot renders run
// at once, up to sixteen side by side; an animation render is a queue of
// renderer runs taken one after the other by the idle loop.
//
// The renderer is started from an argument vector at lowered priority,
// never through a shell. A failed run is reported to the event sink as a
// thread event with the id kIdRenderFailed that carries the command; every
// run that ends posts the refresh command kIdRefresh.
//
// It also controls the dialog "Pov-Ray Rendering Configure", made once by
// InitGUI and then only shown and hidden.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "base/clsFileSequence.h"
#include "povray/clsPovBG.h"
#include "povray/clsPovFocalBlur.h"
#include "povray/clsPovFormat.h"
#include "povray/clsPovPanelVolume.h"
#include "povray/clsPovPhotons.h"
#include "povray/clsPovRadiosity.h"
#include "povray/clsPovRender.h"
#include "widgets/clsConfItemSTRWXGUI.h"
#include "widgets/clsDialogControl.h"

class AtoiSpinCtrl_cls;
class CameraPath_cls;
class CameraPathCtrl_cls;
class PovRayGUI_cls;
class StereoGram_cls;
class wxEvtHandler;

class PovRay_cls : public DialogControl_cls {
public:
    static constexpr int kIdRenderFailed = 6075;
    static constexpr int kIdRefresh = 6103;
    // The main window's command that draws the views anew.
    static constexpr int kIdRefreshGL = 6104;
    static constexpr int kSnapWorkerNum = 16;
    // The gammas the renderer takes for the screen and for the file.
    static constexpr double kGammaMin = 0.001;
    static constexpr double kGammaMax = 5000.0;
    static constexpr const char* kDefaultPovRayPath = "/usr/bin/povray";

    explicit PovRay_cls(CameraPathCtrl_cls* paths);
    // Deletes the dialog; renderer runs still going are left to finish.
    ~PovRay_cls() override;
    PovRay_cls(const PovRay_cls&) = delete;
    PovRay_cls& operator=(const PovRay_cls&) = delete;

    // The render camera's path: camera path i for the camera sources 5 + i,
    // the active camera path for the others; null without camera paths.
    CameraPath_cls* GetRenderPath() const;
    // The render camera's geometry (0 perspective, 1 orthographic, 2
    // fish-eye, 3 panoramic) and vertical view angle in degrees: those of
    // the view for the sources 1 to 4, else of the render path; 0 and 45
    // without either.
    int GetCameraGeometry() const;
    double GetVAngle() const;
    // For the camera sources 1 to 4 (a view of the main window): that
    // view's geometry and vertical angle; false for the other sources.
    bool GetViewCamera(int* geometry, double* angle) const;
    // Angle between the view axis and an image corner, in radians.
    float GetRadianForVisCheck() const;
    static float RadianForVisCheck(double vAngleDeg, int width, int height);

    // ---- scene text (clsPovRayScene.cpp) ----
    // The view (0 to 3) a scene is seen from: views 1 to 3 for the camera
    // sources 2 to 4, view 0 for every other source.
    int GetRenderViewIndex() const;
    // The head of a scene: includes, "WORKINGDIR", global_settings and the
    // background. Also keeps 10 to the power of the volumes' split-box
    // setting for the volumes of this scene.
    wxString GetPovStrCommon();
    // Appends the camera block: the type line, the view's position lines
    // (location, look_at, sky), the right and angle lines and the focal
    // blur. pose is the render pose, t the scene time.
    void GetPovStrCamInfo(wxString& out, const PositionAndDirection_cls& pose, const wxString& position,
                          double t);
    // The radiosity and photons texts of global_settings (empty when they
    // are off), the background or sky after them, and the camera's focal
    // blur with the focal point and aperture factor of its location type.
    wxString GetPovStrRadiosityGlobal() const;
    wxString GetPovStrPhotonsGlobal() const;
    // The background or sky after global_settings, with its clouds or star
    // field.
    wxString GetPovStrBackground() const;
    wxString GetPovStrFocalBlurCamera(const PositionAndDirection_cls& pose, double t) const;
    // "\tperspective", "\torthographic", "\tfisheye", "\tcylinder 1", or empty.
    wxString SerializeCameraGeometryType() const;
    // "\tright < -aspect, 0, 0>" and a line end.
    wxString SerializeRight() const;
    // The horizontal view angle ("\tangle 360" for the cylinder), no line end.
    wxString SerializeAngle() const;

    // Set while a POV-Ray animation is exported: the views do not draw.
    bool IsExportingAnim() const { return mbExportAnim; }
    bool mbExportAnim = false;

    // ---- file names ----
    // The pattern of snapshots (kind 0) or animation frames (kind 1) for
    // an eye: "L" (eye 1) or "R" (eye 2) goes before the number field (a
    // "%" that is no "%%"), or at the end of a pattern without one.
    wxString GetFileStr(int kind, int eye) const;
    // The file stem of an animation's frame for an eye: the frame printed
    // into GetFileStr(1, eye), or, when that has no number field, after it
    // in four digits ("%04d"), so that every frame keeps its own scene,
    // .ini and picture ("RenderAnim.sh" names them so as well).
    wxString GetAnimFrameStem(int eye, int frame) const;
    // The pattern holds a number field (a "%%" is none).
    static bool HasNumberField(const wxString& pattern);
    // The pattern as printf writes it with the number: its first number
    // field filled ("%04d", "%x", "%.4d", "%+d" ...) and "%%" a "%".
    // Nothing else of the pattern is interpreted: it comes from projects.
    static wxString ExpandFilePattern(const wxString& pattern, int number);
    // Splits a pattern with at most one number field (PovNumberField_cls:
    // one that pads with no blank) into the text before and after the field
    // ("%%" there written "%") and the field (of length 0 when there is
    // none). The rest is what the renderer reads in a file name
    // (GetPovNameCharRefusal). False, with the reason, for any other
    // pattern. unquoted: the name stands unquoted in the .ini (an export).
    static bool SplitFilePattern(const wxString& pattern, wxString& head, wxString& tail,
                                 PovNumberField_cls& number, wxString& reason, bool unquoted = false);
    // Why the renderer cannot read a file name holding the character; empty
    // when it can.
    static wxString GetPovNameCharRefusal(wxUniChar c, bool unquoted);

    // The folder prefix of the file names written into scenes and .ini
    // files: the working directory made absolute, with "/", when force is
    // set or files are named absolutely ("PovFileAbsolute="), else "./"
    // (the renderer runs in the working directory).
    wxString GetWorkingDirWithSep(bool force) const;
    bool IsFileAbsolute() const { return mCFormat.mCbFileAbsolute.mValue; }
    // Appends the .ini text of the scene file stem name to out. With
    // "PovRemoveFile=" 1 and a render to follow, the scene and its .ini
    // join the files removed when that render ends. The int is not used.
    void GetPovStrIniFile(wxString& out, wxString name, int unused);
    // The program's own include files (the folder "povray" beside its other
    // resources), absolute; every .ini names it. Empty when its name could
    // not stand in an .ini file.
    wxString GetIncludeDir() const;
    // Why the files of an output of the kind (0 snapshot, 1 animation)
    // cannot be written, naming the path; empty when they can. A name the
    // renderer must read from the .ini or the scene holds only printable
    // ASCII, and a quoted one no double quote.
    wxString GetOutputRefusal(int kind);
    // The same check before an output command: a refused path is shown in
    // a box and false returned; nothing may be written then. A working
    // folder that does not exist yet is made here (MakeWorkingDir).
    bool CheckOutputPaths(int kind);
    // The working folder as the user set it, "." when empty.
    wxString GetWorkingDir() const;
    // The default working folder: the current directory + "/POV"; fallback
    // when the current directory cannot be told.
    static wxString GetDefaultWorkingDir(const wxString& fallback);
    // Makes the working folder (and the folders above it) when it does not
    // exist. False, after one box that names the folder and the reason,
    // when it cannot be made or is no folder.
    bool MakeWorkingDir();
    // The same without the box: why it could not be made.
    bool MakeWorkingDir(wxString* why);
    // Field 0's text when a snapshot render starts: where the renderer
    // writes its picture.
    wxString GetRenderOutputStatus() const;
    // A rendered snapshot never replaces a picture already in the working
    // folder (of an earlier session, or of another program there): the
    // first number from the counter on for which no eye of the render has a
    // picture yet. -1 when every number names the same files (a pattern
    // without a number field) and a picture of them exists; taken, the
    // path of one such picture.
    int GetFreeSnapNumber(wxString* taken = nullptr) const;

    // ---- files removed after a render ----
    // The files of the scene being written that go once its render ends,
    // failed or not: its .pov and .ini with "PovRemoveFile=" 1, and what the
    // scene's objects wrote for it alone (height-field images). Emptied
    // when a scene begins; a render started or queued takes the list, an
    // export drops it and removes nothing.
    //
    // A file goes only when no render still to end (queued or running)
    // names it: every render holds a claim on the files its scene names, and
    // the last claim that ends removes the file when the newest scene that
    // named it asked for that. A scene rewritten under an older render's
    // names thus keeps its files, and an exported scene keeps them for good.
    void AddPostSceneFile(const wxString& path);
    // A file the scene being written names and keeps.
    void AddSceneFile(const wxString& path);
    void ClearPostSceneFiles();
    const std::vector<wxString>& GetPostSceneFiles() const { return mCSceneFiles.mVStrRemovals; }
    // Around the writing of one scene and its .ini: removals of renders that
    // end meanwhile wait, so that no file is taken between its writing and
    // the new scene's claim. End claims the scene's files for the render to
    // come (render), or keeps them from earlier renders' removal (an export
    // written whole); a scene not written claims nothing.
    void BeginSceneFiles();
    void EndSceneFiles(bool render, bool written);
    // How many renders still to end name the file (tests and diagnostics).
    static int GetFileClaimCount(const wxString& path);

    // ---- stereo passes ----
    // The eye of render pass 0 or 1 by "PovStereoEye=": 0, 1, 2 one pass
    // of that eye, 3 the left then the right eye; -1: no such pass.
    int GetStereoId(int pass) const;
    // The eyes of the passes made, in order: one, or the left and the right.
    std::vector<int> GetStereoIds() const;
    // The per-frame image file mode of the pass: 3 alone, 1 and 2 for the
    // two passes of a pair.
    int GetStereoTmpFileIOMode(int pass) const;
    // Makes render pass 0 or 1 current: the chains' image mode and the
    // stereo settings' eye. The pass's eye, or -1 when the pass is not made.
    int SetUpStereoPass(int pass, StereoGram_cls* stereo) const;

    // ---- renderer runs ----
    // What the report of a failed run (kIdRenderFailed, its payload)
    // carries beside the command and the exit status: the renderer it was
    // to run and, when the run could not start because its working folder
    // could not be entered, that folder and why.
    struct RunFailure_cls {
        wxString mStrRenderer;
        wxString mStrFolder;
        wxString mStrFolderWhy;
    };
    // The renderer's argument vector for a scene's .ini file.
    std::vector<std::string> GetRenderCommand(const wxString& iniFile) const;
    // Starts the renderer on the snapshot .ini of the eye on a free worker;
    // false (after the box "thread max") when all sixteen are busy.
    bool RenderByPovSnap(int eye);
    // Starts the renderer on any .ini file of the working directory.
    bool RenderIni(const wxString& iniFile);
    // Queues a renderer run of the animation.
    void PushBackCommands(const wxString& iniFile);
    // Every animation export starts from an empty queue: the runs not yet
    // started are dropped (a render going on ends after its current frame).
    void ClearAnimQueue();
    size_t GetAnimQueueSize() const { return mVStrAnimQueue.size(); }
    // Starts the queued animation render.
    void RenderByPovAnim();
    // Starts the next queued run when none runs; ends the animation render
    // after the last one.
    void ProcessRenderAnim();
    // Field 2 of the main window's status bar: "PovRendering k/n" as each
    // queued run starts, "not rendering" once the animation's runs ended.
    void SetRenderStatus(const wxString& text) const;
    // No further queued run starts; a run in progress finishes.
    void StopRenderAnim();
    // An animation's scenes are being written: the export button becomes
    // its stop button until StopExportAnim.
    void ExportPovAnim();
    void StopExportAnim();
    void WaitingForExport(bool waiting);
    bool IsRenderAnimRunning() const { return mbAnimRunning; }
    // Runs still going (snapshot workers and the animation's run).
    int GetBusyRunCount();
    // Waits until no renderer run is going.
    void JoinAll();
    // Ends every renderer run still going (and the animation's queue) and
    // waits until they have ended; a stopped run reports no failure. The
    // number of runs ended.
    int StopAllRenders();

    // ---- the film's hold on the working folder ----
    // Two programs rendering films into one folder would overwrite each
    // other's frames: a film holds its working folder from its first frame
    // written to the end of its last render, by an advisory lock on the
    // file kFilmLockName there, which every program takes the same way
    // (the system drops it with the program, however it ends). Snapshots
    // take no hold; their numbers never replace a picture.
    static constexpr const char* kFilmLockName = ".brantholm-film.lock";
    // Takes the hold on the working folder; true when this program holds
    // it now (also when it held it already) or the folder takes no lock.
    // False, with the box that names the folder, when another program
    // holds it.
    bool HoldFilmFolder();
    // The same without the box: why not.
    bool HoldFilmFolder(wxString* why);
    // Lets the folder go (nothing when it is not held).
    void ReleaseFilmFolder();
    // Some folder is held: the film's, or that of a film whose last frame
    // still renders.
    bool IsFilmFolderHeld() const;
    // Lets it go once the film is over: no queued run left and the last
    // run ended, and no film command is still asking or writing.
    void ReleaseFilmFolderWhenDone();
    // A film command between taking the hold and starting its queue: its
    // questions run the event loop, whose idle passes see no film running
    // yet and must not let the folder go meanwhile. The hold stays taken
    // while the scope lives; at its end it goes unless the film renders.
    class FilmCommandScope_cls {
    public:
        explicit FilmCommandScope_cls(PovRay_cls* pov) : mpPov(pov) { ++mpPov->mFilmCommandDepth; }
        ~FilmCommandScope_cls()
        {
            --mpPov->mFilmCommandDepth;
            mpPov->ReleaseFilmFolderWhenDone();
        }
        FilmCommandScope_cls(const FilmCommandScope_cls&) = delete;
        FilmCommandScope_cls& operator=(const FilmCommandScope_cls&) = delete;

    private:
        PovRay_cls* mpPov;
    };

    // ---- dialog ----
    // Makes the dialog on parent (hidden) and registers it.
    void InitGUI(wxWindow* parent) override;
    // The dialog's widgets from the settings; nothing without a dialog.
    void UpdateItems(bool force) override;
    // Every settings section that has a page in the dialog.
    std::vector<PovOptions_cls*> GetSections();
    // The rows of every page that apply to the current choices, then the
    // dialog fits again.
    void HideAndShow();
    // "Set to Defalt": the renderer path, the working directory and the
    // sections' settings; the file patterns stay.
    void SetToDefault();
    // A file pattern that makes a stem longer than 62 characters (the eye
    // letter must still fit), or that the renderer cannot read, is reset
    // after a warning. unquotedKind: the pattern of that kind (0 snapshot,
    // 1 animation) is about to be exported, its scene named unquoted.
    void CheckIllegalFileName(int unquotedKind = -1);
    // The render eye becomes the stereo settings' eye.
    void CoupleToStereogram();
    // The absolute path of an executable renderer: a name with a "/" is
    // taken as it stands (relative to the current directory), a bare name
    // is looked up on PATH. Empty when there is none.
    static wxString FindExecutable(const wxString& path);
    // Posts a menu command to the main window.
    void PostMenuCommand(int id) const;
    // The photons line of one object (opacity a, least reflection b and c);
    // empty without photons or without a controller.
    static wxString GetPovStrPhotonSetting(double a, double b, double c, bool noTarget);
    // Visibility hooks of the pages: a switch choice changed.
    static void HookVolume(void* form, void* event);
    static void HookIsosurf(void* form, void* event);
    static void HookRadiocity(void* form, void* event);
    static void HookPhotons(void* form, void* event);
    static void HookRender(void* form, void* event);
    static void HookFormat(void* form, void* event);
    static void HookFocalBlur(void* form, void* event);
    // A value of the "Focal Blur" page was assigned (typed, slid, or the
    // page's Assign): the views draw their blurred preview again.
    static void HookFocalBlurAssigned(void* form, void* item);
    static void HookBG(void* form, void* event);

    PovRayGUI_cls* mpCPovRayGUI = nullptr;
    // The stereo settings, whose type and eye the render eye follows.
    StereoGram_cls* mpCStereoGram = nullptr;
    // The dialog's field of the snapshot counter; set by the dialog.
    AtoiSpinCtrl_cls* mpCSnapCounterCtrl = nullptr;
    // Where the dialog was when it was closed.
    wxRect mCRect{wxDefaultPosition, wxDefaultSize};
    static PovRay_cls* mspCThis;
    CameraPathCtrl_cls* GetPathCtrl() const { return mpCPathCtrl; }

    // ---- settings ----
    // With full (projects) every setting, else (the configuration file)
    // only the renderer path and the working directory.
    wxString SerializeConf(bool full);
    void ReadStrLine(const std::wstring& line);
    // The line is one of a path setting (renderer, working folder, file
    // patterns): its key opens it. Such a line belongs to that setting
    // only; the keys of other settings a name may hold are part of it.
    bool IsPathLine(const std::wstring& line) const;
    // Around the reading of a project (or an import from one): the
    // renderer path and working folder it names are held back as proposals
    // instead of being taken. End: true when the project names a renderer
    // or folder other than those in use.
    void BeginProjectRead();
    bool EndProjectRead();
    bool HasProjectPaths() const { return !mStrProjectPovRayPath.empty() || !mStrProjectWorkingDir.empty(); }
    // The user agreed: the proposals are used in this session; the
    // configuration keeps the user's own values.
    void AcceptProjectPaths();
    void DropProjectPaths();
    // The renderer path and working folder the configuration keeps: the
    // user's own, not a project's accepted ones.
    wxString GetOwnPovRayPath() const;
    wxString GetOwnWorkingDir() const;
    // What the project read last proposes (empty: nothing new).
    wxString mStrProjectPovRayPath;
    wxString mStrProjectWorkingDir;

    // The fifteen advanced settings, in their project order.
    ConfItemINT_cls mCMaxTraceLevel{"PovMaxTraceLevel=", "12"};
    // Kept in projects only: scenes say assumed_gamma 1.0.
    ConfItemFLOAT_cls mCAssumedGamma{"PovAssumedGamma=", "2.2"};
    ConfItemUINT_cls mCWorkThread{"PovWorkThread=", "0"};
    ConfItemUINT_cls mCRenderBlockSize{"PovRenderBlockSize=", "32"};
    ConfItemUINT_cls mCBoundingMethod{"PovBoundingMethod=", "0"};
    ConfItemUINT_cls mCBufferSize{"PovBufferSize=", "1"};
    ConfItemINT_cls mCSSSQuality1{"PovSSSQuality1=", "50"};
    // The key has no "=": the project line is the key and the number.
    ConfItemINT_cls mCSSSQuality2{"PovSSSQuality2", "50"};
    ConfItemFLOAT_cls mCFileGamma{"PovFileGamma=", "1"};
    ConfItemFLOAT_cls mCDisplayGamma{"PovDisplayGamma=", "1"};
    ConfItemUINT_cls mCRemoveFile{"PovRemoveFile=", "0"};
    ConfItemUINT_cls mCShowTweaks{"PovShowTweaks=", "0"};
    ConfItemBOOL_cls mCbSubsetRow{"PovSubsetRow=", "0"};
    ConfItemINT_cls mCStartRow{"PovStartRow=", "1"};
    ConfItemINT_cls mCEndRow{"PovEnRow=", "480"};

    // The four path items edit themselves in the dialog's rows.
    ConfItemSTRWXGUI_cls mCPovRayPath;
    ConfItemSTRWXGUI_cls mCWorkingDir;
    ConfItemSTRWXGUI_cls mCSnapFile;
    ConfItemSTRWXGUI_cls mCAnimFile;
    // The pages of the volume and isosurface defaults, and the photons.
    PovPanelVolume_cls mCPanelVolume{this};
    PovPanelIsosurf_cls mCPanelIsosurf{this};
    PovPhotons_cls mCPhotons;
    PovFocalBlur_cls mCFocalBlur;
    PovRender_cls mCPovRender;
    PovFormat_cls mCFormat{this};
    PovRadiosity_cls mCRadiosity{this};
    PovBG_cls mCBG;
    // The picture's size lives in the format section.
    ConfItemINT_cls& mCWidth = mCFormat.mCWidth;
    ConfItemINT_cls& mCHeight = mCFormat.mCHeight;
    // The program's include folder; set from the current directory when
    // the controller is made (the program runs among its resources).
    wxString mStrIncludeDir;
    // Per scene: 10 to the power of "PovVolumeSplitBox=", and the tree
    // rules' five depth factors.
    double mSplitBoxScale = 1.0e-5;
    float mATreeDepthParam[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

    // Scenes written are rendered at once (snapshot) or queued (animation).
    bool mbRenderAfterWrite = false;
    // Two renders run at once: the .ini gives each half the processors.
    bool mbTwoRenders = false;
    // The number in the snapshot file names.
    int mSnapCounter = 0;
    // Label of the render-animation button: "RenderAnim", "StopAnim" or
    // "Waiting...".
    wxString mStrRenderAnimLabel{"RenderAnim"};
    wxString mStrExportAnimLabel{"ExportAnim"};
    // Where finished and failed runs are posted (the main window).
    wxEvtHandler* mpCEventSink = nullptr;

private:
    struct Run_cls;
    // The lock on one folder's kFilmLockName, open while the object lives.
    struct FilmHold_cls;
    // The files one scene names, and those of them its render removes.
    struct SceneFiles_cls {
        std::vector<wxString> mVStrNames;
        std::vector<wxString> mVStrRemovals;
        // The picture its .ini names, in the format and folder it was
        // written with (the user may change both while a film renders), and the renderer's state file beside it (empty
        // when no .ini was written with the scene).
        wxString mStrPicture;
        wxString mStrStateFile;
        // The folder the .ini was written into, where its run starts.
        wxString mStrDir;
        // The claims on the names are taken (they are given back when the
        // render ends or is dropped).
        bool mbClaimed = false;
    };
    // The scene just written, claimed for a render to come.
    SceneFiles_cls TakeSceneFiles();
    static void ClaimFiles(SceneFiles_cls& files);
    // Gives the claims back without removing anything: the render never ran.
    static void DropClaims(SceneFiles_cls& files);
    bool StartRun(std::shared_ptr<Run_cls>& slot, const wxString& iniFile, const SceneFiles_cls& files);
    // The renderer removes the picture it is about to write as it starts,
    // and leaves its own state file when it is ended early. A run keeps
    // the picture aside until it has rendered the new one whole; a run
    // stopped or failed puts it back (or, stopped, removes the partial
    // one) and removes the state file.
    static std::string KeepPictureAside(const Run_cls* run);
    static void AfterRun(const Run_cls* run, const std::string& kept, bool whole, bool stopped);
    static void RunRenderer(Run_cls* run, std::vector<std::string> argv, std::string dir, wxEvtHandler* sink);
    // Prints "Return Value=", and for a run that removes files afterwards
    // "Commands=" and "PostSceneCommands=", on standard output.
    static void ReportRun(const std::vector<std::string>& argv, const std::vector<std::string>& removals,
                          int status);
    // The fifteen advanced settings with their defaults.
    void RegisterAdvancedItems();
    // The dialog's "ExportAnim" (render false) or "RenderAnim" button shows
    // the label; colours 1 red with white text, 2 the theme's own, 0 as
    // they are.
    void ShowAnimButton(bool render, const wxString& label, int colours);

    CameraPathCtrl_cls* mpCPathCtrl;
    ConfItemList_cls mCConfItemList;
    std::shared_ptr<Run_cls> mVpCSnapRun[kSnapWorkerNum];
    std::shared_ptr<Run_cls> mpCAnimRun;
    std::vector<wxString> mVStrAnimQueue;
    // The files each queued run names and removes, same index.
    std::vector<SceneFiles_cls> mVAnimFiles;
    SceneFiles_cls mCSceneFiles;
    // Scenes being written (between BeginSceneFiles and EndSceneFiles).
    int mSceneWriteDepth = 0;
    size_t mAnimQueuePos = 0;
    bool mbAnimRunning = false;
    // The folder the film holds. The animation run holds the folder of
    // its own film too, so that a film started in another folder while
    // the last frame renders lets that frame's folder go only when the
    // frame has ended.
    std::shared_ptr<FilmHold_cls> mpCFilmHold;
    // Lets the finished animation run's folder go.
    void ReleaseDoneRunHold();
    // Film commands under way (FilmCommandScope_cls).
    int mFilmCommandDepth = 0;
    bool mbReadingProject = false;
    // A project's values in use, and the user's own they stand in for.
    wxString mStrAcceptedPovRayPath;
    wxString mStrAcceptedWorkingDir;
    wxString mStrOwnPovRayPath;
    wxString mStrOwnWorkingDir;
};
