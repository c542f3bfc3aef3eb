// The radiosity section of the render controller: the radiosity settings,
// the radiosity lines of every .ini file and the check whether the
// radiosity cache file can be written or read.
#pragma once

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "povray/clsPovOptions.h"

class PovRay_cls;
class wxWindow;

class PovRadiosity_cls : public PovOptions_cls {
public:
    explicit PovRadiosity_cls(PovRay_cls* owner);

    // The cache path keeps its value: no file chosen is "NONE".
    void SetToDefault();
    // Whether the cache file can be used in the chosen reuse mode: its
    // folder writable for saving, the file readable for loading.
    bool IsRadiosityFormatOK() const;
    // The radiosity block of global_settings (and "ambient_light 0" after
    // it when asked); empty without radiosity.
    wxString GetPovStrGloabal() const;
    // The "Radiosity" page on the notebook page parent; the cache file
    // chooser starts in the working directory.
    void SetMNumRadiosity(wxWindow* parent, const wxString* workingDir);
    // The rows of the chosen radiosity type: the tweaks only with
    // "PovShowTweaks=" 1, the cache file only when the pretrace is reused.
    void HideAndShow();
    // The radiosity lines of the .ini file; empty without radiosity.
    wxString GetPovStrIni() const;
    // The cache file as the .ini names it: a path inside the working
    // directory relative to it unless files are named absolutely, a bare
    // file name inside the working directory.
    wxString GetCachePathForIni() const;
    // The cache file as the program reaches it; a bare name lies in the
    // working directory.
    wxString GetCachePath() const;
    // True when the .ini names the cache file.
    bool UsesCacheFile() const;

    PovRay_cls* mpCPovRay;
    wxString mAstrOnOff[2]{"off", "on"};

    ConfItemUINT_cls mCRadiosityType{"PovRadiosityType=", "0"};
    ConfItemUINT_cls mCRadiosityReuse{"PovRadiosityReuse=", "0"};
    ConfItemSTR_cls mCRadiosityPathDir{"PovRadiosityPathDir=", "NONE"};
    ConfItemINT_cls mCRadiosityCount{"PovRadiosityCount=", "35"};
    ConfItemINT_cls mCRadiosityNearestCount{"PovRadiosityNearestCount=", "5"};
    ConfItemINT_cls mCRadiosityRecursionLimit{"PovRadiosityRecursionLimit=", "3"};
    ConfItemFLOAT_cls mCRadiosityError{"PovRadiosityError=", "1.8"};
    ConfItemFLOAT_cls mCRadiosityTraceStrat{"PovRadiosityTraceStrat=", "0.08"};
    ConfItemFLOAT_cls mCRadiosityTraceEnd{"PovRadiosityTraceEnd=", "0.04"};
    ConfItemFLOAT_cls mCRadiosityMinimumReuse{"PovRadiosityMinimumReuse=", "0.015"};
    ConfItemBOOL_cls mCbRadiosityZeroAmbient{"PovRadiosityZeroAmbient=", "1"};
    ConfItemBOOL_cls mCbRadiosityMedia{"PovRadiosityMedia=", "0"};
    ConfItemBOOL_cls mCbRadiosityNormal{"PovRadiosityNormal=", "1"};
    ConfItemUINT_cls mCRadHighReproduce{"PovRadHighReproduce=", "0"};
    ConfItemList_cls mCConfItemList;

    // Form items the rules and the hook refer to.
    int mIdxType = -1;
    int mIdxRecursion = -1;
    int mIdxCount = -1;
    int mIdxError = -1;
    int mIdxMinimumReuse = -1;
    int mIdxNearestCount = -1;
    int mIdxHighReproduce = -1;
    int mIdxTrace = -1;
    int mIdxChecks = -1;
    int mIdxReuse = -1;
    int mIdxCacheFile = -1;
    wxString mAStrType[3];
    wxString mAStrReuse[3];
};
