#include "povray/clsPovRadiosity.h"

#include <cstdio>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "povray/clsPovRay.h"

PovRadiosity_cls::PovRadiosity_cls(PovRay_cls* owner) : mpCPovRay(owner) {}

void PovRadiosity_cls::SetToDefault()
{
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCRadiosityType, "PovRadiosityType=", "0");
    mCConfItemList.Add(&mCRadiosityReuse, "PovRadiosityReuse=", "0");
    // An empty default keeps the chosen cache file.
    mCConfItemList.Add(&mCRadiosityPathDir, "PovRadiosityPathDir=", wxString());
    mCConfItemList.Add(&mCRadiosityCount, "PovRadiosityCount=", "35");
    mCConfItemList.Add(&mCRadiosityError, "PovRadiosityError=", "1.8");
    mCConfItemList.Add(&mCRadiosityMinimumReuse, "PovRadiosityMinimumReuse=", "0.015");
    mCConfItemList.Add(&mCRadiosityRecursionLimit, "PovRadiosityRecursionLimit=", "3");
    mCConfItemList.Add(&mCRadiosityNearestCount, "PovRadiosityNearestCount=", "5");
    mCConfItemList.Add(&mCRadiosityTraceStrat, "PovRadiosityTraceStrat=", "0.08");
    mCConfItemList.Add(&mCRadiosityTraceEnd, "PovRadiosityTraceEnd=", "0.04");
    mCConfItemList.Add(&mCbRadiosityZeroAmbient, "PovRadiosityZeroAmbient=", "1");
    mCConfItemList.Add(&mCbRadiosityMedia, "PovRadiosityMedia=", "0");
    mCConfItemList.Add(&mCbRadiosityNormal, "PovRadiosityNormal=", "1");
    mCConfItemList.Add(&mCRadHighReproduce, "PovRadHighReproduce=", "0");
}

wxString PovRadiosity_cls::GetCachePath() const
{
    const wxString& path = mCRadiosityPathDir.mStrValue;
    if (path.StartsWith("/") || mpCPovRay == nullptr)
        return path;
    return mpCPovRay->GetWorkingDirWithSep(true) + path;
}

wxString PovRadiosity_cls::GetCachePathForIni() const
{
    const wxString& path = mCRadiosityPathDir.mStrValue;
    const bool absolute = mpCPovRay != nullptr && mpCPovRay->IsFileAbsolute();
    if (!path.StartsWith("/"))
        return (absolute ? mpCPovRay->GetWorkingDirWithSep(true) : wxString("./")) + path;
    wxString out = path;
    if (!absolute && mpCPovRay != nullptr)
        out.Replace(mpCPovRay->GetWorkingDirWithSep(true), "./");
    return out;
}

bool PovRadiosity_cls::UsesCacheFile() const
{
    return mCRadiosityType.mValue != 0 && mCRadiosityReuse.mValue != 0 && IsRadiosityFormatOK();
}

bool PovRadiosity_cls::IsRadiosityFormatOK() const
{
    const unsigned reuse = mCRadiosityReuse.mValue;
    if (mCRadiosityType.mValue == 0 || reuse == 0)
        return true;
    if (mCRadiosityPathDir.mStrValue == "NONE" || mCRadiosityPathDir.mStrValue.empty())
        return false;
    const wxString path = GetCachePath();
    if (reuse == 1) {
        const int slash = path.Find('/', true);
        const wxString folder = slash == wxNOT_FOUND ? wxString() : path.Left(slash);
        // As UTF-8: a wide text with a non-ASCII letter would not print.
        std::printf("PathCheck= %s\n", folder.utf8_str().data());
        std::fflush(stdout);
        return !folder.empty() && wxIsWritable(folder);
    }
    if (reuse == 2)
        return wxFileName(path).IsFileReadable();
    return true;
}

wxString PovRadiosity_cls::GetPovStrIni() const
{
    if (mCRadiosityType.mValue == 0)
        return wxString();
    wxString out;
    const unsigned reuse = mCRadiosityReuse.mValue;
    if (reuse != 0) {
        if (IsRadiosityFormatOK())
            out += "Radiosity_File_Name=\"" + GetCachePathForIni() + "\"\n";
        if (reuse == 1)
            out += "Radiosity_To_File=on\n";
        else if (reuse == 2)
            out += "Radiosity_From_File=on\n";
    }
    out += "Radiosity_Vain_Pretrace=off\n";
    // A project may hold any number: only 1 asks for it.
    out += "High_Reproducibility=" + mAstrOnOff[mCRadHighReproduce.mValue == 1 ? 1 : 0] + "\n";
    return out;
}
