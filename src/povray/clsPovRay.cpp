#include "povray/clsPovRay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <thread>

#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/statusbr.h>
#include <wx/thread.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "base/clsCLocale.h"
#include "base/clsFileSequence.h"
#include "base/clsMsgBox.h"
#include "base/clsPovSerialize.h"
#include "base/clsProcess.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "objects/clsObjectsSeam.h"
#include "povray/clsPovRayGUI.h"
#include "primitives/clsPrimitivesSeam.h"
#include "surfaces/clsSurfacesSeam.h"
#include "animation/clsStereoGram.h"

// One renderer run. The worker thread owns a reference of its own, so a
// run outlives the controller when the window closes while it renders.
struct PovRay_cls::Run_cls {
    std::thread mThread;
    std::atomic<bool> mbDone{false};
    // The run ended badly; its report is on the way.
    std::atomic<bool> mbFailed{false};
    // Cleared when the controller goes: the run then posts nothing.
    std::mutex mMutex;
    wxEvtHandler* mpSink = nullptr;
    // Removed when the renderer has ended, whatever its result.
    std::vector<std::string> mVStrRemovals;
    // Ends the renderer when the user stops the renders or quits.
    ProcessStop_cls mCStop;
};

namespace {

// The files that renders remove when they end, each with the number of
// runs that still render a scene naming it: two snapshots of the same frame
// name the same height-field images, and the run that ends first must not
// take them from the one that may not have read them yet. The last run
// removes the file.
struct PovRemovalClaims {
    std::mutex mMutex;
    std::map<std::string, int> mCount;
};

PovRemovalClaims& RemovalClaims()
{
    // Runs outlive the controller (and may end while the program exits).
    static auto* claims = new PovRemovalClaims;
    return *claims;
}

} // namespace

PovRay_cls* PovRay_cls::mspCThis = nullptr;

PovRay_cls::PovRay_cls(CameraPathCtrl_cls* paths) : mpCPathCtrl(paths)
{
    mspCThis = this;
    mCPovRender.mpCPovRay = this;
    mCPovRayPath.SetItem("POVRAY_PATH=", kDefaultPovRayPath);
    mCWorkingDir.SetItem("WORKING_DIR=", GetDefaultWorkingDir("."));
    mCSnapFile.SetItem("POV_SNAP_FILE=", "povsnap%04d");
    mCAnimFile.SetItem("POV_ANIM_FILE=", "povanim%04d");
    mStrIncludeDir = wxGetCwd() + "/povray";
    RegisterAdvancedItems();
    mCRadiosity.SetToDefault();
    // A project may hold any number: these size the renderer's work, pick
    // from the page's lists or place the mask's rows.
    mCMaxTraceLevel.SetReadRange(2, 128);
    mCWorkThread.SetReadRange(0, 16);
    mCRenderBlockSize.SetReadAccepted(4, PovFormat_cls::kSizeMax);
    mCBoundingMethod.SetReadAccepted(0, 1);
    mCBufferSize.SetReadAccepted(0, 3);
    mCRemoveFile.SetReadAccepted(0, 1);
    mCShowTweaks.SetReadAccepted(0, 1);
    mCStartRow.SetReadAccepted(0, PovFormat_cls::kSizeMax);
    mCEndRow.SetReadAccepted(0, PovFormat_cls::kSizeMax);
}

void PovRay_cls::RegisterAdvancedItems()
{
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCMaxTraceLevel, "PovMaxTraceLevel=", "12");
    mCConfItemList.Add(&mCAssumedGamma, "PovAssumedGamma=", "2.2");
    mCConfItemList.Add(&mCWorkThread, "PovWorkThread=", "0");
    mCConfItemList.Add(&mCRenderBlockSize, "PovRenderBlockSize=", "32");
    mCConfItemList.Add(&mCBoundingMethod, "PovBoundingMethod=", "0");
    mCConfItemList.Add(&mCBufferSize, "PovBufferSize=", "1");
    mCConfItemList.Add(&mCSSSQuality1, "PovSSSQuality1=", "50");
    mCConfItemList.Add(&mCSSSQuality2, "PovSSSQuality2", "50");
    mCConfItemList.Add(&mCFileGamma, "PovFileGamma=", "1");
    mCConfItemList.Add(&mCDisplayGamma, "PovDisplayGamma=", "1");
    mCConfItemList.Add(&mCRemoveFile, "PovRemoveFile=", "0");
    mCConfItemList.Add(&mCShowTweaks, "PovShowTweaks=", "0");
    mCConfItemList.Add(&mCbSubsetRow, "PovSubsetRow=", "0");
    mCConfItemList.Add(&mCStartRow, "PovStartRow=", "1");
    mCConfItemList.Add(&mCEndRow, "PovEnRow=", "480");
}

PovRay_cls::~PovRay_cls()
{
    // The dialog's widgets are bound to the settings: it goes first.
    delete mpCPovRayGUI;
    mpCPovRayGUI = nullptr;
    mpCDialog = nullptr;
    if (mspCThis == this)
        mspCThis = nullptr;
    // A render may take hours: the window does not wait for it. The runs
    // still going are told that nobody listens any more.
    auto release = [](std::shared_ptr<Run_cls>& run) {
        if (run == nullptr)
            return;
        {
            std::lock_guard<std::mutex> lock(run->mMutex);
            run->mpSink = nullptr;
        }
        if (run->mThread.joinable()) {
            if (run->mbDone)
                run->mThread.join();
            else
                run->mThread.detach();
        }
        run.reset();
    };
    for (auto& run : mVpCSnapRun)
        release(run);
    release(mpCAnimRun);
}

CameraPath_cls* PovRay_cls::GetRenderPath() const
{
    if (mpCPathCtrl == nullptr)
        return nullptr;
    // Camera sources 5 and above name a camera path; a project may name one
    // past the last, which reads as the active one.
    const int source = mCPovRender.mCPovRenderCamera.mValue;
    if (source >= 5) {
        if (CameraPath_cls* path = mpCPathCtrl->GetPath(source - 5))
            return path;
    }
    return mpCPathCtrl->GetActivePath();
}

int PovRay_cls::GetCameraGeometry() const
{
    CameraPath_cls* path = GetRenderPath();
    return path != nullptr ? path->mCGeometry.mValue : 0;
}

double PovRay_cls::GetVAngle() const
{
    CameraPath_cls* path = GetRenderPath();
    return path != nullptr ? path->mCVAngle.mValue : 45.0;
}

float PovRay_cls::RadianForVisCheck(double vAngleDeg, int width, int height)
{
    // A project may hold a zero height; the picture is then taken as square.
    const double aspect = height > 0 ? static_cast<double>(width) / height : 1.0;
    const double t = std::tan(vAngleDeg * 0.5 * M_PI / 180.0);
    return static_cast<float>(std::atan(std::sqrt((aspect * t) * (aspect * t) + t * t)));
}

float PovRay_cls::GetRadianForVisCheck() const
{
    return RadianForVisCheck(GetVAngle(), mCWidth.mValue, mCHeight.mValue);
}

// ---- file names ----

wxString PovRay_cls::GetFileStr(int kind, int eye) const
{
    wxString pattern = kind == 0 ? mCSnapFile.mStrValue : mCAnimFile.mStrValue;
    if (eye != 1 && eye != 2)
        return pattern;
    const wxString mark = eye == 1 ? "L" : "R";
    const int percent = pattern.Find('%');
    if (percent == wxNOT_FOUND)
        return pattern + mark;
    return pattern.Left(percent) + mark + pattern.Mid(percent);
}

wxString PovRay_cls::ExpandFilePattern(const wxString& pattern, int number)
{
    return ::ExpandFilePattern(pattern, number);
}

bool PovRay_cls::SplitFilePattern(const wxString& pattern, wxString& head, wxString& tail, int& width,
                                  wxString& reason)
{
    head.clear();
    tail.clear();
    width = 0;
    bool field = false;
    for (size_t i = 0; i < pattern.length(); ++i) {
        const wxUniChar c = pattern[i];
        if (c == '%') {
            int w = 0;
            const size_t length = PovPatternFieldAt(pattern, i, w);
            if (length == 0 || pattern[i + 1] != '0' || w == 0) {
                reason = "The animation file name may hold only one number field of the form %0Nd.";
                return false;
            }
            if (field) {
                reason = "The animation file name holds more than one number field.";
                return false;
            }
            field = true;
            width = w;
            i += length - 1;
            continue;
        }
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '/' || c == '-';
        if (!plain) {
            reason = "The animation file name may hold only letters, digits and the characters . _ / -";
            return false;
        }
        (field ? tail : head) += c;
    }
    if (head.empty() && tail.empty() && !field) {
        reason = "The animation file name is empty.";
        return false;
    }
    return true;
}

wxString PovRay_cls::GetWorkingDirWithSep(bool force) const
{
    if (!force && !IsFileAbsolute())
        return "./";
    const wxString dir = mCWorkingDir.mStrValue.empty() ? wxString(".") : mCWorkingDir.mStrValue;
    wxFileName name = wxFileName::DirName(dir);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    wxString path = name.GetPath();
    if (!path.EndsWith("/"))
        path += "/";
    return path;
}

namespace {

// The .ini file holds its names in the renderer's own 8-bit reading: a
// name with anything but printable ASCII does not reach the file system
// as the user sees it, and a quoted value ends at its first quote.
bool PovIniValueOK(const wxString& path)
{
    return PovSerialize_cls::IsPlainPovName(path) && path.Find('"') == wxNOT_FOUND;
}

} // namespace

wxString PovRay_cls::GetIncludeDir() const
{
    return PovIniValueOK(mStrIncludeDir) ? mStrIncludeDir : wxString();
}

void PovRay_cls::GetPovStrIniFile(wxString& out, wxString name, int)
{
    out += "Version=3.7\n";
    out += CLocale_cls::FormatWX("Display_Gamma=%f\n", static_cast<double>(mCDisplayGamma.mValue));
    out += CLocale_cls::FormatWX("File_Gamma=%f\n", static_cast<double>(mCFileGamma.mValue));
    const unsigned threads = mCWorkThread.mValue;
    if (threads != 0) {
        const unsigned n = mbTwoRenders ? std::max(1u, threads / 2) : threads;
        out += CLocale_cls::FormatWX("Work_Threads=%u\n", n);
    } else if (mbTwoRenders) {
        out += CLocale_cls::FormatWX("Work_Threads=%d\n", std::max(1, wxThread::GetCPUCount() / 2));
    }
    out += CLocale_cls::FormatWX("Render_Block_Size=%u\n", mCRenderBlockSize.mValue);
    if (mCBoundingMethod.mValue == 1)
        out += "Bounding_Method=2\n";
    // A project may hold any number: beyond the table counts as the default.
    static const int buffers[4] = {32, 128, 512, 0};
    out += CLocale_cls::FormatWX("Max_Image_Buffer_Memory=%d\n", buffers[mCBufferSize.mValue < 4 ? mCBufferSize.mValue : 1]);
    mCFormat.GetStrPovFormat(out);
    // A render names its scene absolutely; an exported .ini stays relative,
    // so the folder can be moved and rendered elsewhere.
    if (mbRenderAfterWrite)
        out += "Input_File_Name=\"" + GetWorkingDirWithSep(true) + name + ".pov\"\n";
    else
        out += "Input_File_Name=" + name + ".pov\n";
    out += "Output_File_Name=\"" + GetWorkingDirWithSep(false) + name + "\"\n";
    out += mCRadiosity.GetPovStrIni();
    const wxString include = GetIncludeDir();
    if (!include.empty())
        out += "Library_Path=\"" + include + "\"\n";
    if (mCRemoveFile.mValue == 1 && mbRenderAfterWrite) {
        const wxString dir = GetWorkingDirWithSep(true);
        AddPostSceneFile(dir + name + ".pov");
        AddPostSceneFile(dir + name + ".ini");
    }
}

wxString PovRay_cls::GetOutputRefusal(int kind)
{
    // A render names its scene by the working folder as well.
    if (IsFileAbsolute() || mbRenderAfterWrite) {
        const wxString dir = GetWorkingDirWithSep(true);
        if (!PovIniValueOK(dir))
            return PovSerialize_cls::GetPovPathRefusal(dir);
        // The renderer is handed the scene by its whole path, and the scene
        // names its own files in the folder so: they must stay readable.
        const wxString pattern = kind == 1 ? mCAnimFile.mStrValue : mCSnapFile.mStrValue;
        const wxString longest = dir + ExpandFilePattern(pattern, 0) + ".pov";
        if (longest.length() > PovSerialize_cls::kMaxPovStringLength)
            return PovSerialize_cls::GetPovPathRefusal(longest);
    }
    if (mCRadiosity.UsesCacheFile()) {
        const wxString cache = mCRadiosity.GetCachePathForIni();
        if (!PovIniValueOK(cache))
            return PovSerialize_cls::GetPovPathRefusal(cache);
    }
    // The star field's include files are found only through the .ini.
    if (mCBG.NeedsIncludeFiles() && GetIncludeDir().empty())
        return PovSerialize_cls::GetPovPathRefusal(mStrIncludeDir);
    const wxString pattern = kind == 1 ? mCAnimFile.mStrValue : mCSnapFile.mStrValue;
    if (!PovIniValueOK(pattern))
        return PovSerialize_cls::GetPovPathRefusal(pattern);
    return wxString();
}

bool PovRay_cls::CheckOutputPaths(int kind)
{
    // A pattern a project brought that no file can be named by is reset.
    CheckIllegalFileName();
    const wxString refusal = GetOutputRefusal(kind);
    if (refusal.empty())
        return MakeWorkingDir();
    MsgBox(mpCPovRayGUI, refusal, wxString("Pov-Ray"));
    return false;
}

wxString PovRay_cls::GetWorkingDir() const
{
    return mCWorkingDir.mStrValue.empty() ? wxString(".") : mCWorkingDir.mStrValue;
}

wxString PovRay_cls::GetDefaultWorkingDir(const wxString& fallback)
{
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    if (error)
        return fallback;
    return wxString::FromUTF8(cwd.u8string().c_str()) + "/POV";
}

bool PovRay_cls::MakeWorkingDir()
{
    const wxString dir = GetWorkingDir();
    const std::filesystem::path path = std::filesystem::u8path(dir.utf8_string());
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return true;
    wxString reason;
    if (std::filesystem::exists(path, error)) {
        reason = "It is not a folder.";
    } else {
        // A fresh configuration points at a folder nobody has made yet.
        error.clear();
        std::filesystem::create_directories(path, error);
        if (!error && std::filesystem::is_directory(path, error))
            return true;
        reason = wxString::FromUTF8(error ? error.message().c_str() : "It is not a folder.");
    }
    MsgBox(mpCPovRayGUI, "The working directory could not be made:\n" + dir + "\n" + reason, wxString("Pov-Ray"));
    return false;
}

wxString PovRay_cls::GetRenderOutputStatus() const
{
    // The renderer runs in the working directory, so a relative output name
    // lands there too: the status names that folder, not the program's.
    if (IsFileAbsolute())
        return _("Render by Pov-Ray. Output to ") + wxString("Working Directory");
    wxString dir = GetWorkingDirWithSep(true);
    if (dir.length() > 1 && dir.EndsWith("/"))
        dir.RemoveLast();
    return _("Render by Pov-Ray. Output to ") + dir;
}

void PovRay_cls::AddPostSceneFile(const wxString& path)
{
    if (std::find(mVStrPostSceneFiles.begin(), mVStrPostSceneFiles.end(), path) == mVStrPostSceneFiles.end())
        mVStrPostSceneFiles.push_back(path);
}

// ---- stereo passes ----

int PovRay_cls::GetStereoId(int pass) const
{
    const int eye = mCPovRender.mCPovStereoEye.mValue;
    if (eye == 3)
        return pass == 0 ? 1 : (pass == 1 ? 2 : -1);
    if (pass != 0)
        return -1;
    return eye >= 0 && eye <= 2 ? eye : 0;
}

int PovRay_cls::GetStereoTmpFileIOMode(int pass) const
{
    if (mCPovRender.mCPovStereoEye.mValue == 3)
        return pass == 0 ? 1 : 2;
    return 3;
}

int PovRay_cls::SetUpStereoPass(int pass, StereoGram_cls* stereo) const
{
    const int eye = GetStereoId(pass);
    if (eye < 0)
        return -1;
    FilterCtrl_cls::msStereoTmpFileIOMode = GetStereoTmpFileIOMode(pass);
    if (stereo != nullptr)
        stereo->mCStereogramEye.mValue = static_cast<unsigned int>(eye);
    return eye;
}

// ---- renderer runs ----

std::vector<std::string> PovRay_cls::GetRenderCommand(const wxString& iniFile) const
{
    // Rendering takes every processor: at lowered priority the program
    // and the desktop stay usable meanwhile.
    // "--" ends the wrapper's options: a renderer path that begins with "-"
    // is still the program to run. A relative path that begins with "-" is
    // given from ".", so that a script's interpreter, which is handed the
    // path, does not read it as its options either (a bare name is looked
    // up on PATH and handed on whole). The renderer reads a word that
    // begins with "-" or "+" as a switch: a scene name is given so too.
    auto fromHere = [](std::string path) {
        return !path.empty() && (path[0] == '-' || path[0] == '+') && path.find('/') != std::string::npos
                   ? "./" + path
                   : path;
    };
    std::string ini(iniFile.utf8_str());
    if (!ini.empty() && (ini[0] == '-' || ini[0] == '+'))
        ini = "./" + ini;
    return {"nice", "-n", "10", "--", fromHere(std::string(mCPovRayPath.mStrValue.utf8_str())), ini};
}

void PovRay_cls::RunRenderer(Run_cls* run, std::vector<std::string> argv, std::string dir, wxEvtHandler*)
{
    const Process_cls::Result_cls result = Process_cls::Run(argv, dir, false, &run->mCStop);
    std::vector<std::string> released;
    {
        PovRemovalClaims& claims = RemovalClaims();
        std::lock_guard<std::mutex> lock(claims.mMutex);
        for (const std::string& path : run->mVStrRemovals) {
            auto at = claims.mCount.find(path);
            if (at != claims.mCount.end() && --at->second > 0)
                continue;
            if (at != claims.mCount.end())
                claims.mCount.erase(at);
            released.push_back(path);
        }
    }
    for (const std::string& path : released) {
        std::error_code error;
        std::filesystem::remove(std::filesystem::u8path(path), error);
    }
    ReportRun(argv, run->mVStrRemovals, result.mbStarted ? result.mExitStatus : -1);
    // The result and the done flag first, then the events that report them:
    // the main window may handle the refresh before this thread runs again,
    // and the queue starts its next run only from one it sees done. A
    // report that came first would find the run busy, and nothing would ask
    // again until the next input reached the window.
    // A render the user stopped ended as asked: no failure to report.
    const bool failed = !run->mCStop.IsStopped() && (!result.mbStarted || result.mExitStatus != 0);
    run->mbFailed = failed;
    run->mbDone = true;
    std::lock_guard<std::mutex> lock(run->mMutex);
    if (run->mpSink == nullptr)
        return;
    if (failed) {
        // The command shown to the user is the renderer and its scene; the
        // priority wrapper is ours.
        std::string command;
        for (size_t i = 4; i < argv.size(); ++i)
            command += (i > 4 ? " " : "") + argv[i];
        auto* report = new wxThreadEvent(wxEVT_THREAD, kIdRenderFailed);
        report->SetString(wxString::FromUTF8(command.c_str()));
        // What the report needs to tell the cause: the status, whether the
        // wrapper started at all, and the renderer it was asked to run.
        report->SetInt(result.mbStarted ? result.mExitStatus : -1);
        report->SetPayload(wxString::FromUTF8(argv.size() > 4 ? argv[4].c_str() : ""));
        wxQueueEvent(run->mpSink, report);
    }
    // Queuing wakes the main window's idle loop, input or not.
    wxQueueEvent(run->mpSink, new wxCommandEvent(wxEVT_MENU, kIdRefresh));
}

void PovRay_cls::ReportRun(const std::vector<std::string>& argv, const std::vector<std::string>& removals,
                           int status)
{
    // The run's diagnostics on standard output: there is no shell line, so
    // the command is its argument vector and what follows the render is the
    // list of files removed.
    std::printf("Return Value=%d\n", status);
    if (removals.empty())
        return;
    std::string command;
    for (const std::string& word : argv)
        command += (command.empty() ? "" : " ") + word;
    std::string post;
    for (const std::string& path : removals)
        post += (post.empty() ? "" : " ") + path;
    std::printf("Commands=%s\nPostSceneCommands=%s\n", command.c_str(), post.c_str());
}

bool PovRay_cls::StartRun(std::shared_ptr<Run_cls>& slot, const wxString& iniFile, std::vector<wxString> removals)
{
    if (slot != nullptr) {
        if (!slot->mbDone)
            return false;
        if (slot->mThread.joinable())
            slot->mThread.join();
    }
    slot = std::make_shared<Run_cls>();
    slot->mpSink = mpCEventSink;
    for (const wxString& path : removals)
        slot->mVStrRemovals.emplace_back(path.utf8_str().data());
    {
        PovRemovalClaims& claims = RemovalClaims();
        std::lock_guard<std::mutex> lock(claims.mMutex);
        for (const std::string& path : slot->mVStrRemovals)
            ++claims.mCount[path];
    }
    std::shared_ptr<Run_cls> run = slot;
    slot->mThread = std::thread([run, argv = GetRenderCommand(iniFile),
                                 dir = std::string(mCWorkingDir.mStrValue.utf8_str())]() mutable {
        RunRenderer(run.get(), std::move(argv), std::move(dir), nullptr);
    });
    return true;
}

bool PovRay_cls::RenderIni(const wxString& iniFile)
{
    // The files of the scene just written go with its run.
    std::vector<wxString> removals;
    removals.swap(mVStrPostSceneFiles);
    for (auto& slot : mVpCSnapRun) {
        if (StartRun(slot, iniFile, removals))
            return true;
    }
    MsgBox(mpCPovRayGUI, wxString("thread max"), wxString("thread max"));
    return false;
}

bool PovRay_cls::RenderByPovSnap(int eye)
{
    return RenderIni(ExpandFilePattern(GetFileStr(0, eye), mSnapCounter) + ".ini");
}

void PovRay_cls::PushBackCommands(const wxString& iniFile)
{
    mVStrAnimQueue.push_back(iniFile);
    mVAnimRemovals.emplace_back();
    mVAnimRemovals.back().swap(mVStrPostSceneFiles);
}

void PovRay_cls::RenderByPovAnim()
{
    // A finished run of an earlier animation, failed or not, is done with.
    if (mpCAnimRun != nullptr && mpCAnimRun->mbDone) {
        if (mpCAnimRun->mThread.joinable())
            mpCAnimRun->mThread.join();
        mpCAnimRun.reset();
    }
    mbAnimRunning = true;
    mAnimQueuePos = 0;
    ShowAnimButton(true, "StopAnim", 1);
    ProcessRenderAnim();
}

void PovRay_cls::SetRenderStatus(const wxString& text) const
{
    auto* frame = dynamic_cast<wxFrame*>(mpCEventSink);
    wxStatusBar* bar = frame != nullptr ? frame->GetStatusBar() : nullptr;
    if (bar != nullptr && bar->GetFieldsCount() > 2)
        bar->SetStatusText(text, 2);
}

void PovRay_cls::ProcessRenderAnim()
{
    if (!mbAnimRunning) {
        if (mpCAnimRun != nullptr && mpCAnimRun->mbDone)
            SetRenderStatus("not rendering");
        return;
    }
    // After a failed run the report stops the queue: no further run
    // starts before it arrives.
    if (mpCAnimRun != nullptr && (!mpCAnimRun->mbDone || mpCAnimRun->mbFailed))
        return;
    if (mAnimQueuePos >= mVStrAnimQueue.size()) {
        StopRenderAnim();
        return;
    }
    std::vector<wxString> removals;
    if (mAnimQueuePos < mVAnimRemovals.size())
        removals = mVAnimRemovals[mAnimQueuePos];
    if (!StartRun(mpCAnimRun, mVStrAnimQueue[mAnimQueuePos], removals))
        return;
    ++mAnimQueuePos;
    const size_t count = mVStrAnimQueue.size();
    SetRenderStatus(wxString::Format("PovRendering %d/%d", static_cast<int>(mAnimQueuePos), static_cast<int>(count)));
    // The last frame renders on while the queue is already done.
    if (mAnimQueuePos == count)
        StopRenderAnim();
}

void PovRay_cls::StopRenderAnim()
{
    mbAnimRunning = false;
    mVStrAnimQueue.clear();
    mVAnimRemovals.clear();
    mAnimQueuePos = 0;
    ShowAnimButton(true, "RenderAnim", 2);
}

void PovRay_cls::ExportPovAnim()
{
    mbExportAnim = true;
    ShowAnimButton(false, "StopExport", 1);
}

void PovRay_cls::StopExportAnim()
{
    mbExportAnim = false;
    ShowAnimButton(false, "ExportAnim", 2);
}

void PovRay_cls::WaitingForExport(bool waiting)
{
    ShowAnimButton(true, waiting ? "Waiting..." : "RenderAnim", 0);
}

int PovRay_cls::GetBusyRunCount()
{
    int count = 0;
    for (auto& run : mVpCSnapRun)
        count += run != nullptr && !run->mbDone ? 1 : 0;
    count += mpCAnimRun != nullptr && !mpCAnimRun->mbDone ? 1 : 0;
    return count;
}

int PovRay_cls::StopAllRenders()
{
    StopRenderAnim();
    std::vector<std::shared_ptr<Run_cls>> busy;
    for (auto& run : mVpCSnapRun)
        if (run != nullptr && !run->mbDone)
            busy.push_back(run);
    if (mpCAnimRun != nullptr && !mpCAnimRun->mbDone)
        busy.push_back(mpCAnimRun);
    for (auto& run : busy)
        run->mCStop.Stop(SIGTERM);
    // A renderer gets a few seconds to end on the request; one that does
    // not is killed.
    auto allDone = [&busy] {
        return std::all_of(busy.begin(), busy.end(), [](const std::shared_ptr<Run_cls>& run) { return run->mbDone.load(); });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!allDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (auto& run : busy)
        if (!run->mbDone)
            run->mCStop.Stop(SIGKILL);
    for (auto& run : busy)
        if (run->mThread.joinable())
            run->mThread.join();
    if (!busy.empty())
        SetRenderStatus("not rendering");
    return static_cast<int>(busy.size());
}

void PovRay_cls::JoinAll()
{
    for (auto& run : mVpCSnapRun) {
        if (run != nullptr && run->mThread.joinable())
            run->mThread.join();
    }
    if (mpCAnimRun != nullptr && mpCAnimRun->mThread.joinable())
        mpCAnimRun->mThread.join();
}

// ---- settings ----

wxString PovRay_cls::SerializeConf(bool full)
{
    if (!full) {
        // The configuration keeps the user's own renderer and folder, also
        // while a project's are in use.
        ConfItemSTR_cls dir;
        dir.SetItem("WORKING_DIR=", GetOwnWorkingDir());
        ConfItemSTR_cls path;
        path.SetItem("POVRAY_PATH=", GetOwnPovRayPath());
        return dir.Serialize() + path.Serialize();
    }
    wxString text = mCSnapFile.Serialize() + mCAnimFile.Serialize() + mCWorkingDir.Serialize() +
                    mCPovRayPath.Serialize();
    text += mCConfItemList.SerializeAll();
    // The sections in their fixed order.
    text += mCBG.mCConfItemList.SerializeAll();
    text += mCFocalBlur.mCConfItemList.SerializeAll();
    text += mCFormat.mCConfItemList.SerializeAll();
    text += mCPhotons.mCConfItemList.SerializeAll();
    text += mCRadiosity.mCConfItemList.SerializeAll();
    text += mCPovRender.mCConfItemList.SerializeAll();
    return text;
}

wxString PovRay_cls::GetOwnPovRayPath() const
{
    return !mStrAcceptedPovRayPath.empty() && mCPovRayPath.mStrValue == mStrAcceptedPovRayPath ? mStrOwnPovRayPath
                                                                                                : mCPovRayPath.mStrValue;
}

wxString PovRay_cls::GetOwnWorkingDir() const
{
    return !mStrAcceptedWorkingDir.empty() && mCWorkingDir.mStrValue == mStrAcceptedWorkingDir ? mStrOwnWorkingDir
                                                                                                : mCWorkingDir.mStrValue;
}

void PovRay_cls::BeginProjectRead()
{
    mbReadingProject = true;
    mStrProjectPovRayPath.clear();
    mStrProjectWorkingDir.clear();
}

bool PovRay_cls::EndProjectRead()
{
    mbReadingProject = false;
    // A project that names what is in use already changes nothing.
    if (mStrProjectPovRayPath == mCPovRayPath.mStrValue)
        mStrProjectPovRayPath.clear();
    if (mStrProjectWorkingDir == mCWorkingDir.mStrValue)
        mStrProjectWorkingDir.clear();
    return HasProjectPaths();
}

void PovRay_cls::AcceptProjectPaths()
{
    if (!mStrProjectPovRayPath.empty()) {
        if (mStrAcceptedPovRayPath.empty() || mCPovRayPath.mStrValue != mStrAcceptedPovRayPath)
            mStrOwnPovRayPath = mCPovRayPath.mStrValue;
        mStrAcceptedPovRayPath = mStrProjectPovRayPath;
        mCPovRayPath.mStrValue = mStrProjectPovRayPath;
    }
    if (!mStrProjectWorkingDir.empty()) {
        if (mStrAcceptedWorkingDir.empty() || mCWorkingDir.mStrValue != mStrAcceptedWorkingDir)
            mStrOwnWorkingDir = mCWorkingDir.mStrValue;
        mStrAcceptedWorkingDir = mStrProjectWorkingDir;
        mCWorkingDir.mStrValue = mStrProjectWorkingDir;
    }
    mStrProjectPovRayPath.clear();
    mStrProjectWorkingDir.clear();
    UpdateItems(true);
}

void PovRay_cls::DropProjectPaths()
{
    mStrProjectPovRayPath.clear();
    mStrProjectWorkingDir.clear();
}

void PovRay_cls::ReadStrLine(const std::wstring& line)
{
    if (mbReadingProject) {
        // A project's renderer and folder are only proposed: the renderer
        // is a program this user runs, which a file from elsewhere must not
        // choose unasked.
        for (auto [item, proposal] : {std::pair{&mCPovRayPath, &mStrProjectPovRayPath},
                                      std::pair{&mCWorkingDir, &mStrProjectWorkingDir}}) {
            const wxString before = item->mStrValue;
            if (item->ReadStrLine(line))
                *proposal = item->mStrValue;
            item->mStrValue = before;
        }
    } else {
        mCPovRayPath.ReadStrLine(line);
        mCWorkingDir.ReadStrLine(line);
    }
    mCSnapFile.ReadStrLine(line);
    mCAnimFile.ReadStrLine(line);
    mCConfItemList.ReadStrLineAll(line);
    // The object kinds' program-wide settings travel with the scene ones.
    FilterRegistry_cls::ReadStaticConfLine(line);
    mCBG.mCConfItemList.ReadStrLineAll(line);
    mCFocalBlur.mCConfItemList.ReadStrLineAll(line);
    mCFormat.mCConfItemList.ReadStrLineAll(line);
    mCPhotons.mCConfItemList.ReadStrLineAll(line);
    mCRadiosity.mCConfItemList.ReadStrLineAll(line);
    mCPovRender.mCConfItemList.ReadStrLineAll(line);
    // The size a project holds survives the preset applied later.
    mCFormat.AfterProjectLine();
}

namespace {
const bool gSurfacesSeamInstalledByPovRay = [] {
    SurfacesSeam_cls::mspFnWorkingDir = [](PovRay_cls* pov) -> const wxString* { return &pov->mCWorkingDir.mStrValue; };
    return true;
}();
const bool gObjectsSeamInstalledByPovRay = [] {
    ObjectsSeam_cls::mspFnPhotonText = PovRay_cls::GetPovStrPhotonSetting;
    PrimitivesSeam_cls::mspFnPhotonText = PovRay_cls::GetPovStrPhotonSetting;
    return true;
}();
} // namespace
