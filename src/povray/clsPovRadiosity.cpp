/*
 * Holds the radiosity settings and writes them in two places: GetPovStrGloabal gives the block for
 * the scene, GetPovStrIni the lines on the cache file and reproducibility. Type 0 switches
 * radiosity off, and both texts are then empty. The cache path is resolved in two ways:
 * GetCachePath gives the path used for checking the disk, GetCachePathForIni the spelling that the
 * renderer is given. IsRadiosityFormatOK decides whether the chosen file can be used, and the page
 * built by SetMNumRadiosity shows only the rows that the current type and reuse mode call for.
 */
#include "povray/clsPovRadiosity.h"

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <limits>

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "povray/clsPovRay.h"
#include "widgets/clsAtoWXSTextPathCtrl.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

PovRadiosity_cls::PovRadiosity_cls(PovRay_cls* owner) : mpCPovRay(owner)
{
    mCRadiosityType.SetReadRange(0, 2);
    mCRadiosityReuse.SetReadRange(0, 2);
    // A project's ray count is written as it stands: the renderer takes any
    // positive count (it refuses one below 1). The nearest count and the
    // recursion limit are held to the renderer's own limits, 1 to 20 (the
    // page offers 3 to 20).
    mCRadiosityCount.SetReadRange(1, std::numeric_limits<int32_t>::max());
    mCRadiosityNearestCount.SetReadRange(1, 20);
    mCRadiosityRecursionLimit.SetReadRange(1, 20);
    // The value is also a position in the two-entry on/off list of the page.
    mCRadHighReproduce.SetReadRange(0, 1);
}

void PovRadiosity_cls::SetToDefault()
{
    // Clearing first keeps a repeated call from listing the items twice.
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
    // A path that starts with "/" is complete; "radiosity.txt" gets the working folder in front.
    // Without an owner there is no folder to add and the path is returned as it stands.
    const wxString& path = mCRadiosityPathDir.mStrValue;
    if (path.StartsWith("/") || mpCPovRay == nullptr)
        return path;
    return mpCPovRay->GetWorkingDirWithSep(true) + path;
}

wxString PovRadiosity_cls::GetCachePathForIni() const
{
    const wxString& path = mCRadiosityPathDir.mStrValue;
    // Without an owner this is false, so the use of mpCPovRay in the next return is reached only
    // with an owner.
    const bool absolute = mpCPovRay != nullptr && mpCPovRay->IsFileAbsolute();
    if (!path.StartsWith("/"))
        return (absolute ? mpCPovRay->GetWorkingDirWithSep(true) : wxString("./")) + path;
    // Only a path inside the working folder is written relative to it; a
    // path elsewhere that merely holds the folder's name stays as it is.
    if (!absolute && mpCPovRay != nullptr) {
        // The folder is compared with its closing separator, so with "/w/" the path
        // "/w/cache/r.txt" becomes "./cache/r.txt", while "/work2/r.txt" does not match and is
        // kept whole.
        const wxString work = mpCPovRay->GetWorkingDirWithSep(true);
        if (path.StartsWith(work))
            return "./" + path.Mid(work.length());
    }
    return path;
}

bool PovRadiosity_cls::UsesCacheFile() const
{
    // The first two tests are needed because IsRadiosityFormatOK also returns true when radiosity
    // or reuse is off, where no file is used at all.
    return mCRadiosityType.mValue != 0 && mCRadiosityReuse.mValue != 0 && IsRadiosityFormatOK();
}

bool PovRadiosity_cls::IsRadiosityFormatOK() const
{
    const unsigned reuse = mCRadiosityReuse.mValue;
    // Nothing is read or saved in these cases, so a missing path is no error.
    if (mCRadiosityType.mValue == 0 || reuse == 0)
        return true;
    // Has to come before the path is completed: an empty name would become the working folder
    // "/w/", whose folder part "/w" may well be writable, and saving would pass the check with no
    // file named.
    if (mCRadiosityPathDir.mStrValue == "NONE" || mCRadiosityPathDir.mStrValue.empty())
        return false;
    const wxString path = GetCachePath();
    // For saving, only the folder must be writable, since the file may not exist yet. "/w/r.txt"
    // is cut at its last slash to "/w".
    if (reuse == 1) {
        const int slash = path.Find('/', true);
        const wxString folder = slash == wxNOT_FOUND ? wxString() : path.Left(slash);
        // As UTF-8: a wide text with a non-ASCII letter would not print.
        std::printf("PathCheck= %s\n", folder.utf8_str().data());
        std::fflush(stdout);
        // A file directly under the root, such as "/r.txt", leaves an empty folder and is refused.
        return !folder.empty() && wxIsWritable(folder);
    }
    // For loading, the file itself must already be there and readable.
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
        // The file name is written only when the check passes, so a path that cannot be used does
        // not reach the renderer.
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

wxString PovRadiosity_cls::GetPovStrGloabal() const
{
    const unsigned type = mCRadiosityType.mValue;
    // Leaves before the ambient_light line too, so the scene keeps its ambient light while
    // radiosity is off.
    if (type == 0)
        return wxString();
    wxString text = "\tradiosity {\n";
    if (type == 1)
        text += "\t\talways_sample off\n";
    else if (type == 2)
        text += "\t\talways_sample on\n";
    // The renderer stops on a pretrace start or end that is not above 0 or
    // is above 1, an end above the start, an error bound that is not above 0
    // and a negative minimum reuse; the fields and a project take any
    // number, which is written as the nearest one it takes. The least is the
    // least the six decimals carry.
    const double least = 0.000001;
    // A value that is no number fails the comparison and gives lo, and an infinite one is cut to
    // hi, so neither can reach the text.
    const auto within = [](double value, double lo, double hi) { return value >= lo ? std::min(value, hi) : lo; };
    const double start = within(mCRadiosityTraceStrat.mValue, least, 1.0);
    // Uses the corrected start as its upper limit, so start has to be worked out first: a start of
    // 0.08 with an end of 0.5 writes 0.080000 for both. As start is at least least, the limits
    // cannot cross.
    const double end = within(mCRadiosityTraceEnd.mValue, least, start);
    const double error = within(mCRadiosityError.mValue, least, std::numeric_limits<float>::max());
    const double reuse = within(mCRadiosityMinimumReuse.mValue, 0.0, std::numeric_limits<float>::max());
    text += CLocale_cls::FormatWX("\t\tpretrace_start %f\n", start);
    text += CLocale_cls::FormatWX("\t\tpretrace_end %f\n", end);
    text += CLocale_cls::FormatWX("\t\tcount %d\n", mCRadiosityCount.mValue);
    // This and minimum_reuse are written even while their rows are hidden, so hiding the tweaks
    // does not put them back to their defaults.
    text += CLocale_cls::FormatWX("\t\tnearest_count %d\n", mCRadiosityNearestCount.mValue);
    text += CLocale_cls::FormatWX("\t\terror_bound %f\n", error);
    text += CLocale_cls::FormatWX("\t\tminimum_reuse %f\n", reuse);
    text += CLocale_cls::FormatWX("\t\trecursion_limit %d\n", mCRadiosityRecursionLimit.mValue);
    if (mCbRadiosityMedia.mValue)
        text += "\t\tmedia on\n";
    if (mCbRadiosityNormal.mValue)
        text += "\t\tnormal on\n";
    text += "\t}\n";
    // Stands after the closing brace because ambient_light belongs to the enclosing block and not
    // to radiosity.
    if (mCbRadiosityZeroAmbient.mValue)
        text += "\tambient_light 0\n";
    return text;
}

void PovRadiosity_cls::SetMNumRadiosity(wxWindow* parent, const wxString* workingDir)
{
    MultiNumericalInputsPanel_cls* form = wxDialogEXKey::InitializeMNumPanel(&mpCMNumPanel, parent, 0);
    form->mLabelWidth = -1;
    form->mListWidth = 108;
    mAStrType[0] = _("No Radiosity (fast)");
    mAStrType[1] = _("Pretrace Only");
    mAStrType[2] = _("Fully Trace");
    mAStrReuse[0] = _("Not reuse pretrace");
    mAStrReuse[1] = _("Save Pretrace");
    mAStrReuse[2] = _("Load Pretrace");
    // The lists write their unsigned settings as int.
    auto asInt = [](ConfItemUINT_cls& item) { return reinterpret_cast<int*>(&item.mValue); };
    mIdxType = form->CombinePointerList(asInt(mCRadiosityType), 3, mAStrType, _("radiosity"));
    mIdxRecursion = form->CombinePointerSizer(2, "recursion_limit");
    // Both controls of the row are bound to the same number and therefore get the same range; the
    // ray count and nearest count rows follow this pattern.
    form->CombinePointer(7, &mCRadiosityRecursionLimit.mValue, wxString());
    form->SetRange(1, 20);
    form->CombinePointer(11, &mCRadiosityRecursionLimit.mValue, wxString());
    form->SetRange(1, 20);
    // The page offers 35 to 3200, though a project may hold any count from 1.
    mIdxCount = form->CombinePointerSizer(2, _("ray count"));
    form->CombinePointer(7, &mCRadiosityCount.mValue, wxString());
    form->SetRange(35, 3200);
    form->CombinePointer(11, &mCRadiosityCount.mValue, wxString());
    form->SetRange(35, 3200);
    mIdxError = form->SetInputAndSlider(2, &mCRadiosityError.mValue, _("error bound"), -2, -2);
    form->SetRange(1, 200, mIdxError + 1, 100);
    mIdxMinimumReuse = form->SetInputAndSlider(2, &mCRadiosityMinimumReuse.mValue, "minimum_reuse", -2, -2);
    form->SetRange(1, 30, mIdxMinimumReuse + 1, 1000);
    mIdxNearestCount = form->CombinePointerSizer(2, "nearest_count");
    form->CombinePointer(7, &mCRadiosityNearestCount.mValue, wxString());
    form->SetRange(3, 20);
    form->CombinePointer(11, &mCRadiosityNearestCount.mValue, wxString());
    form->SetRange(3, 20);
    mIdxHighReproduce = form->CombinePointerList(asInt(mCRadHighReproduce), 2, mAstrOnOff, "High Reproducibility");
    mIdxTrace = form->CombinePointerSizer(2, _("Trace Start/End"));
    form->CombinePointer(2, &mCRadiosityTraceStrat.mValue, wxString());
    form->CombinePointer(2, &mCRadiosityTraceEnd.mValue, wxString());
    mIdxChecks = form->CombinePointerSizer(3, wxString());
    form->CombinePointer(4, &mCbRadiosityZeroAmbient.mValue, "ambient off");
    form->CombinePointer(4, &mCbRadiosityMedia.mValue, "media on");
    form->CombinePointer(4, &mCbRadiosityNormal.mValue, "normal on");
    mIdxReuse = form->CombinePointerList(asInt(mCRadiosityReuse), 3, mAStrReuse, _("reuse pretrace"));
    mIdxCacheFile = form->CombinePointer(14, &mCRadiosityPathDir.mStrValue, _("Cache File"));
    form->mPaddingWidth = 340;
    form->FinishSetting(nullptr, true);
    form->SetFuncHook(PovRay_cls::HookRadiocity, 0, -1, nullptr);
    // The file dialog is set up only if the control really is a path control; otherwise the cast
    // gives null and the block is skipped. The control keeps the pointer workingDir and no copy,
    // so that string must live as long as the page.
    if (auto* path = dynamic_cast<AtoWXSTextPathCtrl_cls*>(form->GetPCwxWindow(mIdxCacheFile))) {
        path->mpDefaultDir = workingDir;
        path->mDefaultFile = "radiosity.txt";
        path->mWildcard = "radiosity cache file(*.txt)|*.txt|all|*";
        // A cache to be saved need not exist yet.
        path->mFileDialogStyle = wxFD_SAVE;
    }
    HideAndShow();
}

void PovRadiosity_cls::HideAndShow()
{
    if (mpCMNumPanel == nullptr)
        return;
    HideAndShowBegin();
    const bool on = mCRadiosityType.mValue != 0;
    // Without an owner the tweaks count as off.
    const bool tweaks = mpCPovRay != nullptr && mpCPovRay->mCShowTweaks.mValue == 1;
    // With type 0 all of these go and only the radiosity list itself stays, so the user can switch
    // it on again.
    for (int row : {mIdxRecursion, mIdxCount, mIdxError, mIdxTrace, mIdxChecks, mIdxReuse})
        mpCMNumPanel->ShowItem(static_cast<unsigned>(row), on);
    for (int row : {mIdxMinimumReuse, mIdxNearestCount, mIdxHighReproduce})
        mpCMNumPanel->ShowItem(static_cast<unsigned>(row), on && tweaks);
    // Tested against the type as well, since the reuse mode keeps its value while radiosity is
    // off.
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxCacheFile), on && mCRadiosityReuse.mValue != 0);
    HideAndShowEnd();
}
