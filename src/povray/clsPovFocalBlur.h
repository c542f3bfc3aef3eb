// The focal-blur settings of the render controller: whether POV-Ray renders
// with focal blur, its aperture, quality and where the focus lies. The views
// imitate the blur by averaging several pictures from cameras turned a
// little about the focal point; the turn of each picture comes from here.
// Its page "Focal Blur" of the POV-Ray dialog edits the settings.
#pragma once

#include "animation/clsPositionAndDirection.h"
#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "base/clsPosition.h"
#include "povray/clsPovOptions.h"

class wxWindow;

class PovFocalBlur_cls : public PovOptions_cls {
public:
    static constexpr int kJitterNum = 256;

    PovFocalBlur_cls();
    PovFocalBlur_cls(const PovFocalBlur_cls&) = delete;
    PovFocalBlur_cls& operator=(const PovFocalBlur_cls&) = delete;

    void SetToDefault();
    // The "Focal Blur" page on the notebook page parent.
    void SetMNumFocalBlur(wxWindow* parent);
    // With focal blur on: scale, quality and the focus location; the
    // distance row for a location at a distance, the location row for a
    // numeric one.
    void HideAndShow();
    // The focal-blur lines of the camera block; empty without focal blur.
    // point and factor are the caller's focal point and aperture factor,
    // used for the locations "Anchor Pos", "Stereo Focus" and "Distance".
    wxString GetPovStrFocalBlur(const double* point, double factor) const;
    // The camera of preview picture i: unchanged while focal blur is off;
    // otherwise turned about the focal point by jitter entry i. Only the
    // pose and i are used; an index past the tables takes entry i mod 256.
    PositionAndDirection_cls GetModifiedPos(PositionAndDirection_cls pose, Position_cls anchor, int i, int n,
                                            double focus) const;

    // Radical inverse of n in base b, in single precision, as the tables
    // hold it (before the shift by -0.5).
    static float RadicalInverse(unsigned int n, unsigned int b);

    float mAJitterX[kJitterNum];
    float mAJitterY[kJitterNum];
    ConfItemList_cls mCConfItemList;
    ConfItemUINT_cls mCFocalBlur;
    ConfItemFLOAT_cls mCFocalBlurScale;
    ConfItemINT_cls mCFocalBlurQuality;
    ConfItemUINT_cls mCFocusLocationType;
    ConfItemFLOAT_cls mCFocusDistance;
    ConfItemFLOATARRAY_cls mCFocusLocation;

    // Form items the rules and the hook refer to.
    int mIdxFocalBlur = -1;
    int mIdxScale = -1;
    int mIdxQuality = -1;
    int mIdxLocationType = -1;
    int mIdxDistance = -1;
    int mIdxLocation = -1;
    wxString mAStrFocalBlur[2];
    wxString mAStrLocation[5];
};
