// The POV-Ray files the render commands write: one scene and its .ini per
// picture. The scene writer asks every part of the program for its text in
// a fixed order: head, lights, fog, camera and its matrix, then (appended)
// the row mask, the colour maps, the density media of every drawing block
// and the objects placed in the blocks.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include <wx/app.h>
#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "base/clsAtomicFile.h"
#include "base/clsCLocale.h"
#include "base/clsMsgBox.h"
#include "base/clsPovSerialize.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovCrossSectionCommon.h"
#include "objects/clsPovIsosurface.h"
#include "povray/clsPovRay.h"
#include "animation/clsStereoGram.h"
#include "primitives/clsLightSRC.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsImageIO.h"
#include "widgets/clsWidgetCommon.h"

namespace {

wxString PovWorkingDir(const PovRay_cls* pov)
{
    return pov->mCWorkingDir.mStrValue.empty() ? wxString(".") : pov->mCWorkingDir.mStrValue;
}

void PovReportWriteFailure(FrameMain_cls* frame, const wxString& reason)
{
    frame->PushStatusTextMain("Disk I/O Error", 0);
    wxString text = _("File output failed. Please check the working directory and its permission.");
    if (!reason.empty())
        text += "\n" + reason;
    MsgBox(frame, text, _("Disk I/O Error"));
}

void PovSetStatus2(FrameMain_cls* frame, const wxString& text)
{
    if (wxStatusBar* bar = frame->GetStatusBar(); bar != nullptr && bar->GetFieldsCount() > 2)
        bar->SetStatusText(text, 2);
}

} // namespace

bool Main_cls::IsPovrayCondistionSatisfiled()
{
    FrameMain_cls* frame = mpCFrameMain;
    DF3SeqCtrl_cls* slots = frame != nullptr ? frame->mpCDF3SeqCtrl : nullptr;
    if (frame == nullptr || slots == nullptr || frame->mpCPovRay == nullptr)
        return false;
    // The names the files carry were checked by the output command
    // (PovRay_cls::CheckOutputPaths) before it came here.
    if (!slots->IsAllDataDF3()) {
        MsgBox(frame, _("Please Use DF3 File"), _("Can not Render"));
        return false;
    }
    // A material whose file no scene can name would leave the renderer an
    // empty name to fail on: nothing is written then.
    const wxString problem = slots->GetPovStrMaterialProblem();
    if (!problem.empty()) {
        MsgBox(frame, problem, wxString("Pov-Ray"));
        return false;
    }
    bool anything = false;
    for (int kind : {kFilterVolume, kFilterIsosurface, kFilterCrossSection, kFilterPovObject, kFilterThreeView,
                     kFilterStreamLine}) {
        if (slots->DoesFilterExistInAllDF3(kind)) {
            anything = true;
            break;
        }
    }
    const wxString caption = _("Output .pov file");
    if (!anything && !MsgBoxYesno(frame, caption.wc_str(), _("No Object").wc_str()))
        return false;
    const bool lit = slots->DoesFilterExistInAllDF3(kFilterIsosurface) ||
                     slots->DoesFilterExistInAllDF3(kFilterCrossSection) ||
                     slots->DoesFilterExistInAllDF3(kFilterPovObject);
    if (lit && !slots->DoesFilterExistInAllDF3(kFilterVolume) &&
        (mpCLightSRC == nullptr || mpCLightSRC->GetLightNum() == 0))
        return MsgBoxYesno(frame, caption.wc_str(), _("No Light").wc_str());
    return true;
}

bool Main_cls::OutputPovRayIO(const wxString& name, int frameNumber)
{
    FrameMain_cls* frame = mpCFrameMain;
    PovRay_cls* pov = frame->mpCPovRay;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    const wxString dir = PovWorkingDir(pov);
    // What is removed after this scene's render (its cross-section images,
    // its files with "PovRemoveFile=") belongs to this scene alone. Until
    // the scene is claimed for its render, no other render's clean-up takes
    // a file it has just written.
    pov->BeginSceneFiles();
    bool whole = false;
    struct SceneFilesEnd {
        PovRay_cls* mpPov;
        const bool& mbWhole;
        ~SceneFilesEnd() { mpPov->EndSceneFiles(mpPov->mbRenderAfterWrite, mbWhole); }
    } end{pov, whole};
    PovCrossSectionCommon_cls::msVStrRemoveAfterRender.clear();
    PovCrossSectionCommon_cls::msVStrNamedByScene.clear();
    mStrPovWriteError.clear();
    mbPovRefused = false;
    // A scene is written anew for every render: it is not made to wait for
    // the disk; the rename alone keeps a reader from a half-written one. A
    // link planted under its name is replaced, never written through.
    AtomicFile_cls scene(dir + "/" + name + ".pov", false, AtomicFile_cls::kReplaceName);
    // The status line follows an animation's frames at a pace the eye can
    // read: redrawn for every frame it would cost more than the scene.
    static std::chrono::steady_clock::time_point shown;
    const auto now = std::chrono::steady_clock::now();
    if (now - shown >= std::chrono::milliseconds(100)) {
        shown = now;
        PovSetStatus2(frame,
                      wxString::Format("making .pov %d/%d", frameNumber, time != nullptr ? time->GetMaxFrame() : 0));
    }
    // Repaints and the dialog's stop button between two frames of an
    // animation.
    if (wxTheApp != nullptr)
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();

    frame->UpdateDrawingData();
    if (time != nullptr)
        time->UpdateDF3SeqGUI(false);
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    PositionAndDirection_cls kept;
    if (view != nullptr) {
        view->UpdateCameraPos();
        kept = view->mCCamPos;
        view->ModifyByStereogram(-1);
        if (pov->GetCameraGeometry() == 2)
            view->ModifyByDomeTilt(nullptr);
    }
    // The view the scene is seen through follows its camera path to this
    // frame's time as well, drawn since the clock moved or not, and the eye
    // being written is offset from its own camera.
    MainGLCanvas_cls* seen = frame->GetPCGLCanvas(pov->GetRenderViewIndex());
    if (seen == view)
        seen = nullptr;
    PositionAndDirection_cls seenKept;
    if (seen != nullptr) {
        seen->UpdateCameraPos();
        seenKept = seen->mCCamPos;
        // Without stereo its camera is written untouched.
        if (frame->mpCStereoGram != nullptr && frame->mpCStereoGram->mCStereogramType.mValue != 0)
            seen->ModifyByStereogram(-1);
    }
    // The same refresh the views make before they draw, whatever they show:
    // the objects are built from the filtered frames of this scene's time.
    if (slots != nullptr)
        slots->ProcessForOutput();
    // A linked isosurface mesh is looked for beside the scene too.
    PovIsosurface_cls::msstrWorkingDir = dir + "/";
    bool written = false;
    {
        // A failed write is told once, below, with its reason.
        wxLogNull quiet;
        wxFile file;
        if (scene.IsOpened())
            file.Attach(scene.Descriptor());
        written = scene.IsOpened() && OutputPovRayMain(file, dir + "/" + name + ".pov", frameNumber);
        if (scene.IsOpened() && !written)
            scene.SetFailed(mbPovRefused ? wxString(_("The scene was refused.")) : wxSysErrorMsgStr(wxSysErrorCode()));
        file.Detach();
    }
    // The scene names the height-field images its objects handed to the
    // image writer: they are on disk before anything can render it.
    GCImgIO.JoinAll();
    // Only a scene written whole replaces the one before it.
    written = written && scene.Commit();
    if (!written)
        mStrPovWriteError = scene.GetError();
    if (view != nullptr)
        view->mCCamPos = kept;
    if (seen != nullptr)
        seen->mCCamPos = seenKept;
    for (const wxString& path : PovCrossSectionCommon_cls::msVStrNamedByScene)
        pov->AddSceneFile(path);
    for (const wxString& path : PovCrossSectionCommon_cls::msVStrRemoveAfterRender)
        pov->AddPostSceneFile(path);
    PovCrossSectionCommon_cls::msVStrRemoveAfterRender.clear();
    PovCrossSectionCommon_cls::msVStrNamedByScene.clear();
    if (!written)
        return false;
    wxString ini;
    pov->GetPovStrIniFile(ini, name, 0);
    const wxScopedCharBuffer bytes = ini.utf8_str();
    whole = AtomicFile_cls::Replace(dir + "/" + name + ".ini", bytes.data(), bytes.length(), mStrPovWriteError, false,
                                    AtomicFile_cls::kReplaceName);
    return whole;
}

bool Main_cls::OutputPovRayMain(wxFile& file, const wxString&, int frameNumber)
{
    FrameMain_cls* frame = mpCFrameMain;
    PovRay_cls* pov = frame->mpCPovRay;
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    const double t = time != nullptr ? time->GetDoubleIndex(-1) : 0.0;
    if (slots != nullptr)
        slots->UpdateFilterParametersAll(t);
    std::vector<DrawingBlock_cls> blocks;
    frame->GainDrawingBlockCopies(blocks, true, true);
    if (TreeBoxRule_cls* rules = DrawingBlock_cls::mspCTreeBoxRuleLink)
        for (int i = 0; i < 5; ++i)
            pov->mATreeDepthParam[i] = static_cast<float>(rules->mCDepthParam[i].mValue);

    // Which blocks are seen is decided from the active camera path, whatever
    // camera renders.
    CameraPath_cls* active = frame->mpCCameraPathCtrl != nullptr ? frame->mpCCameraPathCtrl->GetActivePath() : nullptr;
    MainGLCanvas_cls* view0 = frame->GetPCGLCanvas(0);
    PositionAndDirection_cls visibility;
    if (active != nullptr)
        visibility = active->mCPosDir;
    if (view0 != nullptr && view0->IsFishEye())
        view0->ModifyByDomeTilt(&visibility);
    const unsigned geometry = static_cast<unsigned>(std::max(0, pov->GetCameraGeometry()));
    const float halfAngle = pov->GetRadianForVisCheck();
    for (DrawingBlock_cls& block : blocks)
        block.CheckVis(visibility, geometry, halfAngle);

    const int k = pov->GetRenderViewIndex();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(k);
    GLCanvasCtrl_cls* panel = frame->mpCGLCanvasCtrl[k];
    const PositionAndDirection_cls pose = view != nullptr ? view->mCCamPos : visibility;

    LightSRC_cls* lights = mpCLightSRC;
    if (lights != nullptr) {
        lights->SetParentObjPos(pov->mCPovRender.mCPovRenderCamera.mValue != 0 || active == nullptr
                                    ? pose
                                    : active->mCPosDir);
    }
    // The light text renews the light spheres that fog and volumes leave
    // out of their media: it comes first.
    const wxString lightText = lights != nullptr ? lights->GetPovStrLightSource(t) : wxString();
    if (lights == nullptr)
        LightSRC_cls::msstrLightSRCSphere.clear();
    const wxString fog = slots != nullptr ? slots->GetPovStrFog() : wxString();
    wxString text = pov->GetPovStrCommon() + lightText + fog;
    pov->GetPovStrCamInfo(text, pose, panel != nullptr ? panel->GetPovStrCamPos() : wxString(), t);
    if (panel != nullptr)
        text += panel->GetPovStrCamMatrix();
    bool written = PovSerialize_cls::WriteUtf8(file, text);

    if (pov->mCbSubsetRow.mValue && panel != nullptr)
        written = PovSerialize_cls::WriteUtf8(file, panel->GetPovStrMask(pov->mCStartRow.mValue, pov->mCEndRow.mValue,
                                                                         pov->mCHeight.mValue, pov->GetVAngle())) &&
                  written;
    if (slots != nullptr)
        written = PovSerialize_cls::WriteUtf8(file, slots->GetPovStrColorMapsAllDF3()) && written;
    DrawingBlock_cls::msCCamGlobalCoord = pose;
    // The data files and the files the objects name (meshes, their images)
    // are told in one box; a scene that names one it cannot is refused.
    const DrawingBlock_cls::DensityErrors_cls errors;
    written = OutputPovStrObjDensity(file, blocks, pose, frameNumber) && written;
    const wxString objects = frame->GetPovStrObjects(blocks);
    if (DrawingBlock_cls::DensityErrors_cls::Pending()) {
        mbPovRefused = true;
        return false;
    }
    written = PovSerialize_cls::WriteUtf8(file, objects) && written;
    return written;
}

bool Main_cls::OutputPovStrObjDensity(wxFile& file, std::vector<DrawingBlock_cls>& blocks,
                                      const PositionAndDirection_cls& pose, int frameNumber)
{
    FrameMain_cls* frame = mpCFrameMain;
    if (frame->mpCDF3SeqCtrl != nullptr)
        frame->mpCDF3SeqCtrl->ClearPovWrittenTagsAll();
    if (mpCLightSRC != nullptr)
        mpCLightSRC->SetParentObjPos(pose);
    wxString problem;
    bool written = PovSerialize_cls::WriteUtf8(file, DrawingBlock_cls::GetPovBoxTex(&problem));
    // The main box and its copies tell their errors in one box.
    const DrawingBlock_cls::DensityErrors_cls errors;
    DrawingBlock_cls::SetPovInsets(blocks);
    for (DrawingBlock_cls& block : blocks)
        written = block.OutputPovDataBlockDensity(file, frame->mpCPovRay, pose, frameNumber) && written;
    // A data file the scene cannot name is told by its own box; the scene
    // is refused, not failed on the disk.
    if (DrawingBlock_cls::DensityErrors_cls::Pending())
        mbPovRefused = true;
    return written;
}

bool Main_cls::ProcOutputPovRay(int eye)
{
    FrameMain_cls* frame = mpCFrameMain;
    if (frame == nullptr || frame->mpCPovRay == nullptr)
        return false;
    PovRay_cls* pov = frame->mpCPovRay;
    PovIsosurface_cls::msstrWorkingDir = PovWorkingDir(pov) + "/";
    if (!IsPovrayCondistionSatisfiled())
        return false;
    // A view named as the render camera shows its own free camera. One
    // that shows it already stays as it is: switching again would turn a
    // free orthographic view into a perspective one.
    const int source = pov->mCPovRender.mCPovRenderCamera.mValue;
    MainGLCanvas_cls* view = source >= 1 && source <= 4 ? frame->GetPCGLCanvas(source - 1) : nullptr;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    if (view != nullptr && view->mCDisplayMode.mValue != 0) {
        // A view following a camera path holds the pose of its last
        // drawing, which may be of another time (hidden, or not repainted
        // since the clock moved): the free camera it turns to starts from
        // the path's pose at the clock's time.
        if (view->mCDisplayMode.mValue >= 8) {
            if (CameraPath_cls* path = view->GetPLinkedPath()) {
                path->GetSetCurrentPos(time != nullptr ? time->GetDoubleIndex(-1) : 0.0);
                view->UpdateCameraPos();
            }
        }
        view->SetDisplayMode(0, false);
    }
    const wxString base = PovRay_cls::ExpandFilePattern(pov->GetFileStr(0, eye), pov->mSnapCounter);
    if (!OutputPovRayIO(base, time != nullptr ? time->mCurrentFrame : 0)) {
        if (!mbPovRefused)
            PovReportWriteFailure(frame, mStrPovWriteError);
        return false;
    }
    frame->PushStatusTextMain("Disk Output Suceed. " + base + ".ini " + base + ".pov", 0);
    return true;
}

bool Main_cls::OutputPovRayIOAnim(int& first, int& last, bool confirm)
{
    FrameMain_cls* frame = mpCFrameMain;
    mPovFilesWritten = 0;
    if (frame == nullptr || frame->mpCPovRay == nullptr)
        return false;
    if (!IsPovrayCondistionSatisfiled())
        return false;
    PovRay_cls* pov = frame->mpCPovRay;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    // The frames of the render region: the work area, or the frames typed
    // on the page, kept within the time line.
    if (time != nullptr)
        pov->mCPovRender.GetFrameRange(time->mCWorkAreaMin.mValue, time->mCWorkAreaMax.mValue, time->GetMaxFrame(),
                                       first, last);
    else
        first = last = 0;
    // The check above saw the current frame; a slot whose later frames are
    // image stacks stops the export before its first scene is written.
    if (DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl)
        for (int f = first; f <= last; ++f)
            if (!slots->IsAllDataDF3(f)) {
                MsgBox(frame, _("Please Use DF3 File"), _("Can not Render"));
                return false;
            }
    const wxString caption = _("Output .pov file");
    // Counted as the frame numbers' unsigned difference: a range that holds
    // no frame (last before first) is asked about as well, and then writes
    // nothing and queues nothing.
    if (confirm && static_cast<unsigned>(last) - static_cast<unsigned>(first) > 100u &&
        !MsgBoxYesno(frame, _("Exporting many files.").wc_str(),
                     _("You are goint to export many files.\nExecute it now?").wc_str()))
        return false;
    // Each frame is seen from view 0: unless it follows a camera path, every
    // frame would show the same picture.
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    if (view != nullptr && frame->mpCGLCanvasCtrl[0] != nullptr && frame->mpCGLCanvasCtrl[0]->GetDisplayMode() < 8 &&
        MsgBoxYesno(frame, caption.wc_str(), _("Panel 0 is not linked to camera").wc_str())) {
        const int camera = pov->mCPovRender.GetCameraIndex();
        if (camera != -2)
            view->LinkageConnect(camera == -1 && frame->mpCCameraPathCtrl != nullptr
                                     ? frame->mpCCameraPathCtrl->GetActiveIndex()
                                     : camera);
    }
    // Packed meshes make every scene file large.
    if (PovIsosurface_cls::msCOutputType.mValue == 2 && frame->mpCDF3SeqCtrl != nullptr &&
        frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterIsosurface) &&
        !MsgBoxYesno(frame, caption.wc_str(),
                     _("You are making .pov files with isosurface data.\nThese file may be very large ones.\nContinue?")
                         .wc_str()))
        return false;

    wxBusyCursor busy;
    // View 0 follows its camera frame by frame: the camera dialog is
    // reloaded once, with the pose the export leaves, not for every frame.
    struct CameraNumbersHold {
        FrameMain_cls* mpFrame;
        explicit CameraNumbersHold(FrameMain_cls* frame) : mpFrame(frame)
        {
            MainGLCanvas_cls::msbHoldCameraNumbers = true;
            MainGLCanvas_cls::msbCameraNumbersHeldBack = false;
        }
        ~CameraNumbersHold()
        {
            MainGLCanvas_cls::msbHoldCameraNumbers = false;
            if (!MainGLCanvas_cls::msbCameraNumbersHeldBack)
                return;
            MainGLCanvas_cls::msbCameraNumbersHeldBack = false;
            WidgetCommon_cls::SendMenuEvent(mpFrame, FrameMain_cls::ID_MENU_REFRESH_CAMERA_NUMERICAL);
        }
    } cameraNumbers(frame);
    pov->ExportPovAnim();
    // The queue holds this export's frames only: entries an earlier,
    // stopped or failed export left would render (and clean up) first.
    pov->ClearAnimQueue();
    // The render dialog stays usable: its button stops the export.
    frame->Enable(false);
    StereoGram_cls* stereo = frame->mpCStereoGram;
    const unsigned int eyeBefore = stereo != nullptr ? stereo->mCStereogramEye.mValue : 0;
    bool ok = true;
    bool stopped = false;
    for (int pass = 0; pass < 2 && !stopped; ++pass) {
        const int eye = pov->SetUpStereoPass(pass, stereo);
        if (eye < 0)
            continue;
        for (int f = first; f <= last; ++f) {
            if (!pov->mbExportAnim) {
                stopped = true;
                break;
            }
            if (time != nullptr)
                time->mCurrentFrame = f;
            const wxString base = pov->GetAnimFrameStem(eye, f);
            if (!OutputPovRayIO(base, f)) {
                if (!mbPovRefused)
                    PovReportWriteFailure(frame, mStrPovWriteError);
                ok = false;
                break;
            }
            ++mPovFilesWritten;
            if (pov->mbRenderAfterWrite)
                pov->PushBackCommands(base + ".ini");
        }
    }
    FilterCtrl_cls::msStereoTmpFileIOMode = 3;
    if (stereo != nullptr)
        stereo->mCStereogramEye.mValue = eyeBefore;
    frame->Enable(true);
    frame->Refresh(false);
    if (stopped)
        return false;
    if (ok) {
        // The pattern the frames were named by.
        wxString pattern = pov->GetFileStr(1, 0);
        if (!PovRay_cls::HasNumberField(pattern))
            pattern += "%04d";
        frame->PushStatusTextMain("Disk Output Suceed. " + pattern + ".ini " + pattern + ".pov", 0);
    }
    PovSetStatus2(frame, "field_2");
    return ok;
}
