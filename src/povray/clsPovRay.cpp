#include "povray/clsPovRay.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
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
#include "povray/clsPovraySeam.h"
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
    // The files its scene names (claimed until the run ends), and those of
    // them it removes when the renderer has ended, whatever its result.
    std::vector<std::string> mVStrNames;
    std::vector<std::string> mVStrRemovals;
    // Ends the renderer when the user stops the renders or quits.
    ProcessStop_cls mCStop;
    // The picture the run writes and the renderer's state file beside it
    // (empty for a file that is no scene's .ini).
    std::string mStrPicture;
    std::string mStrStateFile;
    // The film's hold on the folder it renders into (animation runs only).
    // Only the main window's thread touches it.
    std::shared_ptr<FilmHold_cls> mpCFolderHold;
};

struct PovRay_cls::FilmHold_cls {
    FilmHold_cls(int fd, const wxString& dir) : mFd(fd), mStrDir(dir) {}
    // Closing the file ends the lock; the file stays for the next film.
    ~FilmHold_cls() { ::close(mFd); }
    FilmHold_cls(const FilmHold_cls&) = delete;
    FilmHold_cls& operator=(const FilmHold_cls&) = delete;
    const int mFd;
    const wxString mStrDir;
};

namespace {

// The files that renders still to end (queued or running) name, each with
// the number of them and whether the newest scene that named it wants it
// removed after its render. Two snapshots of the same frame name the same
// height-field images, and an animation rendered again rewrites the names
// of the one before it: the render that ends first must not take a file
// from one that may not have read it yet. The last claim that ends removes
// the file.
struct PovFileClaims {
    struct File_cls {
        int mCount = 0;
        bool mbRemove = false;
    };
    std::mutex mMutex;
    std::map<std::string, File_cls> mFiles;
    // Scenes being written now: a file freed meanwhile may be one the scene
    // has just written and not yet claimed, so its removal waits.
    int mWriting = 0;
    std::vector<std::string> mDeferred;
};

PovFileClaims& FileClaims()
{
    // Runs outlive the controller (and may end while the program exits).
    static auto* claims = new PovFileClaims;
    return *claims;
}

std::string ClaimKey(const wxString& path)
{
    return std::string(path.utf8_str());
}

void RemoveFiles(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        std::error_code error;
        std::filesystem::remove(std::filesystem::u8path(path), error);
    }
}

// Gives one claim back (the claims' mutex held). A file no render names any
// more goes when its newest scene asked for that and the run ended
// (removable); a dropped claim removes nothing.
void ReleaseClaim(PovFileClaims& claims, const std::string& path, bool removable, std::vector<std::string>& gone)
{
    auto at = claims.mFiles.find(path);
    if (at == claims.mFiles.end())
        return;
    if (--at->second.mCount > 0)
        return;
    if (!removable || !at->second.mbRemove) {
        claims.mFiles.erase(at);
        return;
    }
    if (claims.mWriting > 0) {
        at->second.mCount = 0;
        claims.mDeferred.push_back(path);
        return;
    }
    claims.mFiles.erase(at);
    gone.push_back(path);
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
    // from the page's lists or place the mask's rows. The trace level is
    // taken within the renderer's own limits (the page offers 2 to 128).
    mCMaxTraceLevel.SetReadRange(1, 256);
    mCWorkThread.SetReadRange(0, 16);
    mCRenderBlockSize.SetReadAccepted(4, PovFormat_cls::kSizeMax);
    mCBoundingMethod.SetReadRange(0, 1);
    mCBufferSize.SetReadRange(0, 3);
    mCRemoveFile.SetReadRange(0, 1);
    mCShowTweaks.SetReadRange(0, 1);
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
    // Scenes that no run will render give their files back.
    DropClaims(mCSceneFiles);
    for (size_t i = mAnimQueuePos; i < mVAnimFiles.size(); ++i)
        DropClaims(mVAnimFiles[i]);
    while (mSceneWriteDepth > 0)
        EndSceneFiles(false, false);
    ReleaseFilmFolder();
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
    // Camera sources 5 and above name a camera path; one past the cameras
    // in use (the cameras went while it was set) reads as the active one,
    // as its list shows: a slot no camera uses is never rendered through.
    const int source = mCPovRender.mCPovRenderCamera.mValue;
    const int cameras = std::clamp(mpCPathCtrl->GetCameraNum(), 0, CameraPathCtrl_cls::kPathNum);
    if (source >= 5 && source - 5 < cameras) {
        if (CameraPath_cls* path = mpCPathCtrl->GetPath(source - 5))
            return path;
    }
    return mpCPathCtrl->GetActivePath();
}

bool PovRay_cls::GetViewCamera(int* geometry, double* angle) const
{
    // "Same view to Preview0" to "3": the view's own camera, as it draws.
    const int source = mCPovRender.mCPovRenderCamera.mValue;
    if (source < 1 || source > 4 || PovraySeam_cls::mspFnViewCamera == nullptr)
        return false;
    int g = 0;
    double a = 45.0;
    if (!PovraySeam_cls::mspFnViewCamera(mpCEventSink, source - 1, &g, &a))
        return false;
    if (geometry != nullptr)
        *geometry = g;
    if (angle != nullptr)
        *angle = a;
    return true;
}

int PovRay_cls::GetCameraGeometry() const
{
    int geometry = 0;
    if (GetViewCamera(&geometry, nullptr))
        return geometry;
    CameraPath_cls* path = GetRenderPath();
    return path != nullptr ? path->mCGeometry.mValue : 0;
}

double PovRay_cls::GetVAngle() const
{
    double angle = 45.0;
    if (GetViewCamera(nullptr, &angle))
        return angle;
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
    // Before the number field; a "%%" is a "%" of the name.
    for (size_t i = 0; i < pattern.length(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.length() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        if (pattern[i] == '%')
            return pattern.Left(i) + mark + pattern.Mid(i);
    }
    return pattern + mark;
}

bool PovRay_cls::HasNumberField(const wxString& pattern)
{
    for (size_t i = 0; i < pattern.length(); ++i) {
        if (pattern[i] != '%')
            continue;
        if (i + 1 < pattern.length() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        if (PovPatternFieldAt(pattern, i).mLength != 0)
            return true;
    }
    return false;
}

wxString PovRay_cls::GetAnimFrameStem(int eye, int frame) const
{
    const wxString pattern = GetFileStr(1, eye);
    if (HasNumberField(pattern))
        return ExpandFilePattern(pattern, frame);
    // A name alone would hold the last frame only.
    PovNumberField_cls digits;
    digits.mbZero = true;
    digits.mWidth = 4;
    return ExpandFilePattern(pattern, frame) + digits.Format(frame);
}

wxString PovRay_cls::ExpandFilePattern(const wxString& pattern, int number)
{
    return ::ExpandFilePattern(pattern, number);
}

bool PovRay_cls::SplitFilePattern(const wxString& pattern, wxString& head, wxString& tail,
                                  PovNumberField_cls& number, wxString& reason, bool unquoted)
{
    head.clear();
    tail.clear();
    number = PovNumberField_cls();
    bool field = false;
    for (size_t i = 0; i < pattern.length(); ++i) {
        wxUniChar c = pattern[i];
        if (c == '%' && i + 1 < pattern.length() && pattern[i + 1] == '%') {
            // printf writes "%%" as "%", a character the renderer reads.
            ++i;
        } else if (c == '%') {
            const PovNumberField_cls found = PovPatternFieldAt(pattern, i);
            // printf pads a width with blanks unless it has its "0" (and no
            // precision), and blanks end the name where the renderer reads
            // it; "%0d", "%1d" and "%+2d" pad nothing.
            if (found.mLength == 0 || found.PadsWithBlanks()) {
                reason = "The file name may hold only one number field, of the form %d, %i, %u, %x, %X or %o, "
                         "with a \"0\" before its width, a \".\" precision or a \"+\"; a \"%\" of the name is "
                         "written \"%%\".";
                return false;
            }
            if (field) {
                reason = "The file name holds more than one number field.";
                return false;
            }
            field = true;
            number = found;
            i += found.mLength - 1;
            continue;
        }
        const wxString refused = GetPovNameCharRefusal(c, unquoted);
        if (!refused.empty()) {
            reason = refused;
            return false;
        }
        (field ? tail : head) += c;
    }
    if (head.empty() && tail.empty() && !field) {
        reason = "The file name is empty.";
        return false;
    }
    return true;
}

wxString PovRay_cls::GetPovNameCharRefusal(wxUniChar c, bool unquoted)
{
    // Found by rendering: the renderer takes the .ini named on its command
    // line as one more option line, which ends at a blank or ";", splits at
    // "=", "#" and "'", and takes "[" for a section; in a quoted .ini value
    // a backslash starts an escape and a double quote ends it. An exported
    // .ini names its scene unquoted, where a comma ends the name. Every
    // other printable ASCII character ("+", "@", "~", ":", "(", ")" ...)
    // reaches the file system as it stands.
    const unsigned long code = c.GetValue();
    if (code < 0x20 || code >= 0x7f)
        return "The renderer cannot read a file name with a character outside plain ASCII.";
    if (c == ' ')
        return "The renderer cannot read a file name with a blank.";
    if (wxString("=#;['\"\\").Find(c) != wxNOT_FOUND)
        return wxString::Format("The renderer cannot read a file name with the character %s.", wxString(c));
    if (unquoted && c == ',')
        return "The renderer cannot read an exported scene's file name with a comma: its .ini names the scene "
               "unquoted.";
    return wxString();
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
    // The renderer stops on a gamma it does not take (0, a negative one, one
    // below 0.001 or far above any screen's): such a gamma is written as the
    // nearest one it takes.
    const auto gamma = [](float value) {
        return value >= kGammaMax ? kGammaMax : (value >= kGammaMin ? static_cast<double>(value) : kGammaMin);
    };
    out += CLocale_cls::FormatWX("Display_Gamma=%f\n", gamma(mCDisplayGamma.mValue));
    out += CLocale_cls::FormatWX("File_Gamma=%f\n", gamma(mCFileGamma.mValue));
    const unsigned threads = mCWorkThread.mValue;
    if (threads != 0) {
        const unsigned n = mbTwoRenders ? std::max(1u, threads / 2) : threads;
        out += CLocale_cls::FormatWX("Work_Threads=%u\n", n);
    } else if (mbTwoRenders) {
        out += CLocale_cls::FormatWX("Work_Threads=%d\n", std::max(1, wxThread::GetCPUCount() / 2));
    }
    // The renderer stops on a block size below 4, which a project refuses and
    // the advanced dialog's field does not go below.
    out += CLocale_cls::FormatWX("Render_Block_Size=%u\n", std::max(4u, mCRenderBlockSize.mValue));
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
    // The picture this .ini asks for: the run that renders it keeps the
    // earlier one by this name, whatever the format is by then.
    mCSceneFiles.mStrPicture = GetWorkingDir() + "/" + name + mCFormat.GetPictureExtension();
    mCSceneFiles.mStrStateFile = GetWorkingDir() + "/" + name + ".pov-state";
    mCSceneFiles.mStrDir = mCWorkingDir.mStrValue;
    out += mCRadiosity.GetPovStrIni();
    const wxString include = GetIncludeDir();
    if (!include.empty())
        out += "Library_Path=\"" + include + "\"\n";
    if (mbRenderAfterWrite) {
        // The render reads both; no older render's clean-up may take them.
        const wxString dir = GetWorkingDirWithSep(true);
        for (const char* ext : {".pov", ".ini"}) {
            if (mCRemoveFile.mValue == 1)
                AddPostSceneFile(dir + name + ext);
            else
                AddSceneFile(dir + name + ext);
        }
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
        const wxString stem = kind == 1 ? GetAnimFrameStem(0, 0) : ExpandFilePattern(mCSnapFile.mStrValue, 0);
        const wxString longest = dir + stem + ".pov";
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
    // A pattern a project brought that no file can be named by is reset;
    // an export names its scene unquoted.
    CheckIllegalFileName(mbRenderAfterWrite ? -1 : kind);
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
    wxString reason;
    if (MakeWorkingDir(&reason))
        return true;
    MsgBox(mpCPovRayGUI, "The working directory could not be made:\n" + GetWorkingDir() + "\n" + reason,
           wxString("Pov-Ray"));
    return false;
}

bool PovRay_cls::MakeWorkingDir(wxString* why)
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
    if (why != nullptr)
        *why = reason;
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

int PovRay_cls::GetFreeSnapNumber(wxString* taken) const
{
    // The renderer writes the picture beside the scene, under the scene's
    // stem with the extension of its format; the scene and its .ini are
    // the program's own and are written anew for every snapshot.
    const std::filesystem::path dir = std::filesystem::u8path(GetWorkingDir().utf8_string());
    std::map<std::filesystem::path, std::set<std::string>> pictures;
    auto picturesIn = [&pictures](const std::filesystem::path& folder) -> const std::set<std::string>& {
        auto at = pictures.find(folder);
        if (at != pictures.end())
            return at->second;
        std::set<std::string>& stems = pictures[folder];
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::filesystem::path name = it->path().filename();
            const std::string ext = name.extension().u8string();
            if (ext.empty() || ext == ".pov" || ext == ".ini")
                continue;
            stems.insert(name.stem().u8string());
        }
        return stems;
    };
    const std::vector<int> eyes = GetStereoIds();
    auto pictureOf = [&](int number, wxString* path) {
        for (int eye : eyes) {
            const std::filesystem::path stem =
                dir / std::filesystem::u8path(ExpandFilePattern(GetFileStr(0, eye), number).utf8_string());
            if (picturesIn(stem.parent_path()).count(stem.filename().u8string()) != 0) {
                if (path != nullptr)
                    *path = wxString::FromUTF8(stem.u8string().c_str());
                return true;
            }
        }
        return false;
    };
    const int first = std::max(0, mSnapCounter);
    // A number field of any width runs out of numbers somewhere; a folder
    // holds far fewer pictures than that.
    const long long last = std::min<long long>(static_cast<long long>(first) + 1000000, INT_MAX);
    for (long long n = first; n < last; ++n) {
        const int number = static_cast<int>(n);
        if (!pictureOf(number, taken))
            return number;
        bool numbered = false;
        for (int eye : eyes)
            numbered = numbered || ExpandFilePattern(GetFileStr(0, eye), number) !=
                                       ExpandFilePattern(GetFileStr(0, eye), number + 1);
        if (!numbered)
            return -1;
    }
    return -1;
}

void PovRay_cls::AddPostSceneFile(const wxString& path)
{
    std::vector<wxString>& removals = mCSceneFiles.mVStrRemovals;
    if (std::find(removals.begin(), removals.end(), path) == removals.end())
        removals.push_back(path);
    AddSceneFile(path);
}

void PovRay_cls::AddSceneFile(const wxString& path)
{
    std::vector<wxString>& names = mCSceneFiles.mVStrNames;
    if (std::find(names.begin(), names.end(), path) == names.end())
        names.push_back(path);
}

void PovRay_cls::ClearPostSceneFiles()
{
    // A scene written for a render that never took it: nothing of it goes.
    DropClaims(mCSceneFiles);
    mCSceneFiles = SceneFiles_cls();
}

void PovRay_cls::BeginSceneFiles()
{
    ClearPostSceneFiles();
    // A scene may be written while another waits for its pending events
    // (an output command served between two frames of an animation).
    ++mSceneWriteDepth;
    PovFileClaims& claims = FileClaims();
    std::lock_guard<std::mutex> lock(claims.mMutex);
    ++claims.mWriting;
}

void PovRay_cls::EndSceneFiles(bool render, bool written)
{
    if (written && render) {
        ClaimFiles(mCSceneFiles);
    } else if (written) {
        // An exported scene is the newest to name its files: a render of an
        // older scene under the same names leaves them when it ends.
        PovFileClaims& claims = FileClaims();
        std::lock_guard<std::mutex> lock(claims.mMutex);
        for (const wxString& path : mCSceneFiles.mVStrNames) {
            auto at = claims.mFiles.find(ClaimKey(path));
            if (at != claims.mFiles.end())
                at->second.mbRemove = false;
        }
    }
    if (mSceneWriteDepth == 0)
        return;
    --mSceneWriteDepth;
    std::vector<std::string> gone;
    {
        PovFileClaims& claims = FileClaims();
        std::lock_guard<std::mutex> lock(claims.mMutex);
        if (--claims.mWriting > 0)
            return;
        for (const std::string& path : claims.mDeferred) {
            auto at = claims.mFiles.find(path);
            if (at == claims.mFiles.end() || at->second.mCount > 0)
                continue;
            if (at->second.mbRemove)
                gone.push_back(path);
            claims.mFiles.erase(at);
        }
        claims.mDeferred.clear();
    }
    RemoveFiles(gone);
}

int PovRay_cls::GetFileClaimCount(const wxString& path)
{
    PovFileClaims& claims = FileClaims();
    std::lock_guard<std::mutex> lock(claims.mMutex);
    auto at = claims.mFiles.find(ClaimKey(path));
    return at != claims.mFiles.end() ? at->second.mCount : 0;
}

void PovRay_cls::ClaimFiles(SceneFiles_cls& files)
{
    if (files.mbClaimed)
        return;
    files.mbClaimed = true;
    PovFileClaims& claims = FileClaims();
    std::lock_guard<std::mutex> lock(claims.mMutex);
    for (const wxString& path : files.mVStrNames) {
        PovFileClaims::File_cls& file = claims.mFiles[ClaimKey(path)];
        ++file.mCount;
        // The newest scene to name a file decides whether it goes.
        file.mbRemove =
            std::find(files.mVStrRemovals.begin(), files.mVStrRemovals.end(), path) != files.mVStrRemovals.end();
    }
}

void PovRay_cls::DropClaims(SceneFiles_cls& files)
{
    if (!files.mbClaimed)
        return;
    files.mbClaimed = false;
    std::vector<std::string> none;
    PovFileClaims& claims = FileClaims();
    std::lock_guard<std::mutex> lock(claims.mMutex);
    for (const wxString& path : files.mVStrNames)
        ReleaseClaim(claims, ClaimKey(path), false, none);
}

PovRay_cls::SceneFiles_cls PovRay_cls::TakeSceneFiles()
{
    SceneFiles_cls files;
    std::swap(files, mCSceneFiles);
    ClaimFiles(files);
    return files;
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

std::vector<int> PovRay_cls::GetStereoIds() const
{
    std::vector<int> eyes;
    for (int pass = 0; pass < 2; ++pass)
        if (GetStereoId(pass) >= 0)
            eyes.push_back(GetStereoId(pass));
    return eyes;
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

std::string PovRay_cls::KeepPictureAside(const Run_cls* run)
{
    if (run->mStrPicture.empty())
        return std::string();
    const std::filesystem::path picture = std::filesystem::u8path(run->mStrPicture);
    std::error_code error;
    if (!std::filesystem::is_regular_file(picture, error))
        return std::string();
    // Beside it, hidden: a rename keeps it whole and costs nothing.
    const std::filesystem::path kept =
        picture.parent_path() / std::filesystem::u8path("." + picture.filename().u8string() + ".brantholm-kept");
    std::filesystem::rename(picture, kept, error);
    return error ? std::string() : kept.u8string();
}

void PovRay_cls::AfterRun(const Run_cls* run, const std::string& kept, bool whole, bool stopped)
{
    if (run->mStrPicture.empty())
        return;
    const std::filesystem::path picture = std::filesystem::u8path(run->mStrPicture);
    std::error_code error;
    if (whole) {
        if (!kept.empty())
            std::filesystem::remove(std::filesystem::u8path(kept), error);
        return;
    }
    // The program never continues a render from the state file.
    std::filesystem::remove(std::filesystem::u8path(run->mStrStateFile), error);
    if (!kept.empty())
        std::filesystem::rename(std::filesystem::u8path(kept), picture, error);
    else if (stopped)
        std::filesystem::remove(picture, error);
}

void PovRay_cls::RunRenderer(Run_cls* run, std::vector<std::string> argv, std::string dir, wxEvtHandler*)
{
    const std::string kept = KeepPictureAside(run);
    const Process_cls::Result_cls result = Process_cls::Run(argv, dir, false, &run->mCStop);
    const bool stopped = run->mCStop.IsStopped();
    AfterRun(run, kept, result.mbStarted && result.mExitStatus == 0 && !stopped, stopped);
    // A run that could not start in its working folder (removed or made
    // unreadable meanwhile) names the folder, not the priority wrapper.
    RunFailure_cls failure;
    failure.mStrRenderer = wxString::FromUTF8(argv.size() > 4 ? argv[4].c_str() : "");
    if (!result.mbStarted && !dir.empty()) {
        struct stat info;
        int error = 0;
        if (::stat(dir.c_str(), &info) != 0)
            error = errno;
        else if (!S_ISDIR(info.st_mode))
            error = ENOTDIR;
        else if (::access(dir.c_str(), X_OK) != 0)
            error = errno;
        if (error != 0) {
            failure.mStrFolder = wxString::FromUTF8(dir.c_str());
            failure.mStrFolderWhy = wxString::FromUTF8(std::generic_category().message(error).c_str());
        }
    }
    std::vector<std::string> gone;
    {
        PovFileClaims& claims = FileClaims();
        std::lock_guard<std::mutex> lock(claims.mMutex);
        for (const std::string& path : run->mVStrNames)
            ReleaseClaim(claims, path, true, gone);
    }
    RemoveFiles(gone);
    ReportRun(argv, run->mVStrRemovals, result.mbStarted ? result.mExitStatus : -1);
    // The result and the done flag first, then the events that report them:
    // the main window may handle the refresh before this thread runs again,
    // and the queue starts its next run only from one it sees done. A
    // report that came first would find the run busy, and nothing would ask
    // again until the next input reached the window.
    // A render the user stopped ended as asked: no failure to report.
    const bool failed = !stopped && (!result.mbStarted || result.mExitStatus != 0);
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
        // wrapper started at all, the renderer it was asked to run, and the
        // working folder when that is what kept it from starting.
        report->SetInt(result.mbStarted ? result.mExitStatus : -1);
        report->SetPayload(failure);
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

bool PovRay_cls::StartRun(std::shared_ptr<Run_cls>& slot, const wxString& iniFile, const SceneFiles_cls& files)
{
    if (slot != nullptr) {
        if (!slot->mbDone)
            return false;
        if (slot->mThread.joinable())
            slot->mThread.join();
    }
    slot = std::make_shared<Run_cls>();
    slot->mpSink = mpCEventSink;
    // The picture lands in the working folder under the scene's stem (the
    // .ini names it so, relative or absolute), in the format the .ini was
    // written with.
    if (!files.mStrPicture.empty()) {
        slot->mStrPicture = std::string(files.mStrPicture.utf8_str());
        slot->mStrStateFile = std::string(files.mStrStateFile.utf8_str());
    } else if (iniFile.EndsWith(".ini")) {
        const wxString stem = GetWorkingDir() + "/" + iniFile.Left(iniFile.length() - 4);
        slot->mStrPicture = std::string((stem + mCFormat.GetPictureExtension()).utf8_str());
        slot->mStrStateFile = std::string((stem + ".pov-state").utf8_str());
    }
    // The claims on the names were taken with the scene; the run gives
    // them back when it ends.
    for (const wxString& path : files.mVStrNames)
        slot->mVStrNames.push_back(ClaimKey(path));
    for (const wxString& path : files.mVStrRemovals)
        slot->mVStrRemovals.push_back(ClaimKey(path));
    // It renders in the folder its .ini was written into.
    const wxString& folder = files.mStrPicture.empty() ? mCWorkingDir.mStrValue : files.mStrDir;
    std::shared_ptr<Run_cls> run = slot;
    slot->mThread = std::thread([run, argv = GetRenderCommand(iniFile), dir = std::string(folder.utf8_str())]() mutable {
        RunRenderer(run.get(), std::move(argv), std::move(dir), nullptr);
    });
    return true;
}

bool PovRay_cls::RenderIni(const wxString& iniFile)
{
    // The files of the scene just written go with its run.
    SceneFiles_cls files = TakeSceneFiles();
    for (auto& slot : mVpCSnapRun) {
        if (StartRun(slot, iniFile, files))
            return true;
    }
    DropClaims(files);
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
    mVAnimFiles.push_back(TakeSceneFiles());
}

void PovRay_cls::ClearAnimQueue()
{
    if (mbAnimRunning)
        StopRenderAnim();
    // The runs started already hold their own claims.
    for (size_t i = mAnimQueuePos; i < mVAnimFiles.size(); ++i)
        DropClaims(mVAnimFiles[i]);
    mVStrAnimQueue.clear();
    mVAnimFiles.clear();
    mAnimQueuePos = 0;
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
    ReleaseDoneRunHold();
    if (!mbAnimRunning) {
        if (mpCAnimRun != nullptr && mpCAnimRun->mbDone)
            SetRenderStatus("not rendering");
        ReleaseFilmFolderWhenDone();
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
    SceneFiles_cls files;
    if (mAnimQueuePos < mVAnimFiles.size())
        files = mVAnimFiles[mAnimQueuePos];
    if (!StartRun(mpCAnimRun, mVStrAnimQueue[mAnimQueuePos], files))
        return;
    mpCAnimRun->mpCFolderHold = mpCFilmHold;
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
    ClearAnimQueue();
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
    ReleaseDoneRunHold();
    ReleaseFilmFolderWhenDone();
    return static_cast<int>(busy.size());
}

bool PovRay_cls::HoldFilmFolder(wxString* why)
{
    const wxString dir = GetWorkingDir();
    ReleaseDoneRunHold();
    if (mpCFilmHold != nullptr && mpCFilmHold->mStrDir == dir)
        return true;
    // Another folder's last frame may still render: that folder stays held
    // by its run.
    ReleaseFilmFolder();
    // This folder's own last frame still renders: its hold is the film's
    // again (a second lock of this program's own would be refused).
    if (mpCAnimRun != nullptr && mpCAnimRun->mpCFolderHold != nullptr && mpCAnimRun->mpCFolderHold->mStrDir == dir) {
        mpCFilmHold = mpCAnimRun->mpCFolderHold;
        return true;
    }
    const wxString path = dir + "/" + kFilmLockName;
    // The lock file is opened as it is, never followed through a link
    // someone put in its place; its content is never read or written.
    const int fd = ::open(static_cast<const char*>(path.fn_str()), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        mpCFilmHold = std::make_shared<FilmHold_cls>(fd, dir);
        return true;
    }
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (fd >= 0 && error == EWOULDBLOCK) {
        if (why != nullptr)
            *why = wxString::Format(_("Another program renders a film into the working folder\n%s\nIts frames would "
                                      "be overwritten: this film is not rendered. Render it when that film is done, "
                                      "or choose another working folder."),
                                    dir);
        return false;
    }
    // A folder that takes no lock (a file system without them, a folder
    // without write permission) is no reason to refuse the film: the frames
    // are written, or their writing fails and says why, as before.
    std::fprintf(stderr, "Brantholm: the working folder %s is not held for the film: %s\n",
                 static_cast<const char*>(dir.utf8_str()), static_cast<const char*>(wxSysErrorMsgStr(error).utf8_str()));
    return true;
}

bool PovRay_cls::HoldFilmFolder()
{
    wxString why;
    if (HoldFilmFolder(&why))
        return true;
    wxWindow* parent = mpCPovRayGUI != nullptr && mpCPovRayGUI->IsShown() ? static_cast<wxWindow*>(mpCPovRayGUI)
                       : wxTheApp != nullptr                                ? wxTheApp->GetTopWindow()
                                                                            : nullptr;
    MsgBox(parent, why, wxString(_("Render Anim by Pov-Ray")));
    return false;
}

void PovRay_cls::ReleaseFilmFolder()
{
    mpCFilmHold.reset();
}

bool PovRay_cls::IsFilmFolderHeld() const
{
    return mpCFilmHold != nullptr || (mpCAnimRun != nullptr && mpCAnimRun->mpCFolderHold != nullptr);
}

void PovRay_cls::ReleaseDoneRunHold()
{
    if (mpCAnimRun != nullptr && mpCAnimRun->mbDone)
        mpCAnimRun->mpCFolderHold.reset();
}

void PovRay_cls::ReleaseFilmFolderWhenDone()
{
    if (mpCFilmHold == nullptr || mbAnimRunning || mbExportAnim || mFilmCommandDepth > 0)
        return;
    if (mpCAnimRun != nullptr && !mpCAnimRun->mbDone)
        return;
    ReleaseFilmFolder();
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
    mCPovRender.BeginCameraLineCheck();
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

bool PovRay_cls::IsPathLine(const std::wstring& line) const
{
    for (const ConfItemSTRWXGUI_cls* item : {&mCPovRayPath, &mCWorkingDir, &mCSnapFile, &mCAnimFile})
        if (item->KeyOpensLine(line))
            return true;
    return false;
}

void PovRay_cls::ReadStrLine(const std::wstring& line)
{
    // A folder or file name may hold any text, the keys of other settings
    // too: a path's line is read by that path alone.
    const bool pathLine = IsPathLine(line);
    auto offered = [&](const ConfItemSTRWXGUI_cls& item) { return !pathLine || item.KeyOpensLine(line); };
    if (mbReadingProject) {
        // A project's renderer and folder are only proposed: the renderer
        // is a program this user runs, which a file from elsewhere must not
        // choose unasked.
        for (auto [item, proposal] : {std::pair{&mCPovRayPath, &mStrProjectPovRayPath},
                                      std::pair{&mCWorkingDir, &mStrProjectWorkingDir}}) {
            if (!offered(*item))
                continue;
            const wxString before = item->mStrValue;
            if (item->ReadStrLine(line))
                *proposal = item->mStrValue;
            item->mStrValue = before;
        }
    } else {
        if (offered(mCPovRayPath))
            mCPovRayPath.ReadStrLine(line);
        if (offered(mCWorkingDir))
            mCWorkingDir.ReadStrLine(line);
    }
    if (offered(mCSnapFile))
        mCSnapFile.ReadStrLine(line);
    if (offered(mCAnimFile))
        mCAnimFile.ReadStrLine(line);
    if (pathLine)
        return;
    mCConfItemList.ReadStrLineAll(line);
    // The object kinds' program-wide settings travel with the scene ones.
    FilterRegistry_cls::ReadStaticConfLine(line);
    mCBG.mCConfItemList.ReadStrLineAll(line);
    mCFocalBlur.mCConfItemList.ReadStrLineAll(line);
    mCFormat.mCConfItemList.ReadStrLineAll(line);
    mCPhotons.mCConfItemList.ReadStrLineAll(line);
    mCRadiosity.mCConfItemList.ReadStrLineAll(line);
    mCPovRender.ReadStrLine(line);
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
    ObjectsSeam_cls::mspFnWorkingDirWithSep = [](const PovRay_cls* pov, bool force) {
        return pov->GetWorkingDirWithSep(force);
    };
    PrimitivesSeam_cls::mspFnPhotonText = PovRay_cls::GetPovStrPhotonSetting;
    return true;
}();
} // namespace
