// The render controller: the POV-Ray settings, the render camera, the file
// names of the written scenes and the renderer runs. Snapshot renders run
// at once, up to sixteen side by side; an animation render is a queue of
// renderer runs taken one after the other by the idle loop.
//
// The renderer is started from an argument vector at lowered priority,
// never through a shell. A failed run is reported to the event sink as a
// thread event with the id kIdRenderFailed that carries the command; every
// run that ends posts the refresh command kIdRefresh.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "povray/clsPovFocalBlur.h"
#include "povray/clsPovRender.h"

class CameraPathCtrl_cls;
class wxEvtHandler;

class PovRay_cls {
public:
    static constexpr int kIdRenderFailed = 6075;
    static constexpr int kIdRefresh = 6103;
    static constexpr int kSnapWorkerNum = 16;

    explicit PovRay_cls(CameraPathCtrl_cls* paths);
    // Waits for every renderer run that is still going.
    ~PovRay_cls();
    PovRay_cls(const PovRay_cls&) = delete;
    PovRay_cls& operator=(const PovRay_cls&) = delete;

    // The render camera is the active camera path: its geometry (0
    // perspective, 1 orthographic, 2 fish-eye, 3 panoramic) and vertical
    // view angle in degrees; 0 and 45 without camera paths.
    int GetCameraGeometry() const;
    double GetVAngle() const;
    // Angle between the view axis and an image corner, in radians.
    float GetRadianForVisCheck() const;
    static float RadianForVisCheck(double vAngleDeg, int width, int height);

    // Set while a POV-Ray animation is exported: the views do not draw.
    bool IsExportingAnim() const { return mbExportAnim; }
    bool mbExportAnim = false;

    // ---- file names ----
    // The pattern of snapshots (kind 0) or animation frames (kind 1) for
    // an eye: "L" (eye 1) or "R" (eye 2) goes before the first "%", or at
    // the end of a pattern without one.
    wxString GetFileStr(int kind, int eye) const;
    // The pattern with its number field filled: the first "%0Nd" or "%d"
    // becomes the number, zero-padded to N digits. Nothing else of the
    // pattern is interpreted: it comes from projects.
    static wxString ExpandFilePattern(const wxString& pattern, int number);
    // Splits a pattern of letters, digits and "._/-" with at most one
    // "%0Nd" field into the text before and after the field and the field's
    // width (0: no field). False, with the reason, for any other pattern.
    static bool SplitFilePattern(const wxString& pattern, wxString& head, wxString& tail, int& width,
                                 wxString& reason);

    // ---- stereo passes ----
    // The eye of render pass 0 or 1 by "PovStereoEye=": 0, 1, 2 one pass
    // of that eye, 3 the left then the right eye; -1: no such pass.
    int GetStereoId(int pass) const;
    // The per-frame image file mode of the pass: 3 alone, 1 and 2 for the
    // two passes of a pair.
    int GetStereoTmpFileIOMode(int pass) const;

    // ---- renderer runs ----
    // The renderer's argument vector for a scene's .ini file.
    std::vector<std::string> GetRenderCommand(const wxString& iniFile) const;
    // Starts the renderer on the snapshot .ini of the eye on a free worker;
    // false (after the box "thread max") when all sixteen are busy.
    bool RenderByPovSnap(int eye);
    // Starts the renderer on any .ini file of the working directory.
    bool RenderIni(const wxString& iniFile);
    // Queues a renderer run of the animation.
    void PushBackCommands(const wxString& iniFile);
    // Starts the queued animation render.
    void RenderByPovAnim();
    // Starts the next queued run when none runs; ends the animation render
    // after the last one.
    void ProcessRenderAnim();
    // No further queued run starts; a run in progress finishes.
    void StopRenderAnim();
    void StopExportAnim();
    void WaitingForExport(bool waiting);
    bool IsRenderAnimRunning() const { return mbAnimRunning; }
    // Runs still going (snapshot workers and the animation's run).
    int GetBusyRunCount();
    // Waits until no renderer run is going.
    void JoinAll();

    // ---- settings ----
    // With full (projects) every setting, else (the configuration file)
    // only the renderer path and the working directory.
    wxString SerializeConf(bool full);
    void ReadStrLine(const std::wstring& line);

    ConfItemINT_cls mCWidth{"PovCameraWidth=", "640"};
    ConfItemINT_cls mCHeight{"PovCameraHeight=", "480"};
    ConfItemSTR_cls mCPovRayPath{"POVRAY_PATH=", "povray"};
    ConfItemSTR_cls mCWorkingDir{"WORKING_DIR=", "."};
    ConfItemSTR_cls mCSnapFile{"POV_SNAP_FILE=", "povsnap%04d"};
    ConfItemSTR_cls mCAnimFile{"POV_ANIM_FILE=", "povanim%04d"};
    PovFocalBlur_cls mCFocalBlur;
    PovRender_cls mCPovRender;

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
    bool StartRun(std::shared_ptr<Run_cls>& slot, const wxString& iniFile);
    static void RunRenderer(Run_cls* run, std::vector<std::string> argv, std::string dir, wxEvtHandler* sink);

    CameraPathCtrl_cls* mpCPathCtrl;
    ConfItemList_cls mCConfItemList;
    std::shared_ptr<Run_cls> mVpCSnapRun[kSnapWorkerNum];
    std::shared_ptr<Run_cls> mpCAnimRun;
    std::vector<wxString> mVStrAnimQueue;
    size_t mAnimQueuePos = 0;
    bool mbAnimRunning = false;
};
