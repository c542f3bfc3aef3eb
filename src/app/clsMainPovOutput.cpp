// The POV-Ray files the render commands write: one scene and its .ini per
// picture. The scene holds the render camera (with the eye's offset) and a
// light at the camera; the data objects join it with the scene writer.
#include <algorithm>
#include <cmath>

#include <wx/thread.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "base/clsAtomicFile.h"
#include "base/clsCLocale.h"
#include "base/clsMsgBox.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovIsosurface.h"
#include "povray/clsPovRay.h"
#include "povray/clsStereoGram.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsImageIO.h"

namespace {

wxString PovVector(const double* v)
{
    return CLocale_cls::FormatWX("<%.9g, %.9g, %.9g>", v[0], v[1], v[2]);
}

bool PovWriteText(const wxString& path, const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    wxString error;
    return AtomicFile_cls::Replace(path, bytes.data(), bytes.length(), error);
}

} // namespace

wxString Main_cls::GetPovSceneText(double t, int eye)
{
    FrameMain_cls* frame = mpCFrameMain;
    PovRay_cls* pov = frame->mpCPovRay;
    PositionAndDirection_cls pose;
    CameraPath_cls* path = frame->mpCCameraPathCtrl != nullptr ? frame->mpCCameraPathCtrl->GetActivePath() : nullptr;
    if (path != nullptr) {
        path->GetSetCurrentPos(t);
        pose = path->mCPosDir;
    }
    if (frame->mpCStereoGram != nullptr && eye != 0)
        frame->mpCStereoGram->ModifyByStereogram(&pose, eye);
    const double* at = pose.mCPos.mPos;
    const double lookAt[3] = {at[0] + pose.mCDir.mFront[0], at[1] + pose.mCDir.mFront[1],
                              at[2] + pose.mCDir.mFront[2]};
    const int width = std::max(1, pov->mCWidth.mValue);
    const int height = std::max(1, pov->mCHeight.mValue);
    const double aspect = static_cast<double>(width) / height;
    // The camera paths keep the vertical angle; POV-Ray takes the
    // horizontal one.
    const double vAngle = std::clamp(pov->GetVAngle(), 1.0, 179.0);
    const double hAngle = 2.0 * std::atan(std::tan(vAngle * M_PI / 360.0) * aspect) * 180.0 / M_PI;

    wxString text;
    text += "#version 3.7;\n";
    text += "global_settings { assumed_gamma 1.0 }\n";
    text += "background { color rgb <0, 0, 0> }\n";
    text += "camera {\n  perspective\n";
    text += "  location " + PovVector(at) + "\n";
    text += "  sky " + PovVector(pose.mCDir.mUp) + "\n";
    text += CLocale_cls::FormatWX("  right x * %.9g\n  up y\n", aspect);
    text += CLocale_cls::FormatWX("  angle %.9g\n", std::min(hAngle, 179.0));
    text += "  look_at " + PovVector(lookAt) + "\n}\n";
    text += "light_source { " + PovVector(at) + " color rgb <1, 1, 1> }\n";
    return text;
}

namespace {

// Writes base.pov and base.ini into the working directory.
bool PovWritePicture(Main_cls* main, const wxString& base, double t, int eye)
{
    PovRay_cls* pov = main->mpCFrameMain->mpCPovRay;
    const wxString dir = pov->mCWorkingDir.mStrValue.empty() ? wxString(".") : pov->mCWorkingDir.mStrValue;
    const wxString scene = base + ".pov";
    // A linked isosurface mesh is looked for beside the scene too.
    PovIsosurface_cls::msstrWorkingDir = dir + "/";
    // What the scene's objects leave for removal belongs to this scene.
    pov->ClearPostSceneFiles();
    const wxString text = main->GetPovSceneText(t, eye);
    // The scene names the height-field images its objects handed to the
    // image writer: they are on disk before anything can render the scene.
    GCImgIO.JoinAll();
    wxString ini;
    pov->GetPovStrIniFile(ini, base, 0);
    return PovWriteText(dir + "/" + scene, text) && PovWriteText(dir + "/" + base + ".ini", ini);
}

void PovReportWriteFailure(FrameMain_cls* frame)
{
    frame->PushStatusTextMain("Disk I/O Error", 0);
    MsgBox(frame, wxString("File output failed. Please check the working directory and its permission."),
           wxString("Pov-Ray"));
}

} // namespace

bool Main_cls::ProcOutputPovRay(int eye)
{
    FrameMain_cls* frame = mpCFrameMain;
    if (frame == nullptr || frame->mpCPovRay == nullptr)
        return false;
    PovRay_cls* pov = frame->mpCPovRay;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    const double t = time != nullptr ? time->GetDoubleIndex(-1) : 0.0;
    const wxString base = PovRay_cls::ExpandFilePattern(pov->GetFileStr(0, eye), pov->mSnapCounter);
    if (!PovWritePicture(this, base, t, eye)) {
        PovReportWriteFailure(frame);
        return false;
    }
    frame->PushStatusTextMain("Disk Output Suceed.", 0);
    return true;
}

bool Main_cls::OutputPovRayIOAnim(int& first, int& last, bool confirm)
{
    FrameMain_cls* frame = mpCFrameMain;
    mPovFilesWritten = 0;
    if (frame == nullptr || frame->mpCPovRay == nullptr)
        return false;
    PovRay_cls* pov = frame->mpCPovRay;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    if (time != nullptr)
        pov->mCPovRender.GetFrameRange(time->mCWorkAreaMin.mValue, time->mCWorkAreaMax.mValue, time->GetMaxFrame(),
                                       first, last);
    else
        first = last = 0;
    const int step = time != nullptr ? time->GetStep() : 1;
    if (confirm && last - first > 100 &&
        !MsgBoxYesno(frame, "Export Anim", "You are goint to export many files.\nExecute it now?"))
        return false;
    // Packed meshes make every scene file large.
    bool isosurface = false;
    for (unsigned int slot = 0; slot < 4 && frame->mpCDF3SeqCtrl != nullptr; ++slot) {
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(slot);
        FilterBase_cls* item = nullptr;
        isosurface = isosurface || (chain != nullptr && chain->DoesFilterExist(kFilterIsosurface, 0, &item, 0) != 0);
    }
    if (PovIsosurface_cls::msCOutputType.mValue == 2 && isosurface &&
        !MsgBoxYesno(frame, "Output .pov file",
                     "You are making .pov files with isosurface data.\nThese file may be very large ones.\nContinue?"))
        return false;
    pov->mbExportAnim = true;
    bool ok = true;
    for (int f = first; f <= last && ok; f += step) {
        const double t = time != nullptr ? time->GetDoubleIndex(f) : 0.0;
        for (int pass = 0; pass < 2 && ok; ++pass) {
            const int eye = pov->GetStereoId(pass);
            if (eye < 0)
                continue;
            FilterCtrl_cls::msStereoTmpFileIOMode = pov->GetStereoTmpFileIOMode(pass);
            const wxString base = PovRay_cls::ExpandFilePattern(pov->GetFileStr(1, eye), f);
            ok = PovWritePicture(this, base, t, eye);
            if (ok) {
                ++mPovFilesWritten;
                if (pov->mbRenderAfterWrite)
                    pov->PushBackCommands(base + ".ini");
            }
        }
    }
    FilterCtrl_cls::msStereoTmpFileIOMode = 3;
    if (!ok) {
        PovReportWriteFailure(frame);
        return false;
    }
    frame->PushStatusTextMain("Disk Output Suceed.", 0);
    return true;
}
