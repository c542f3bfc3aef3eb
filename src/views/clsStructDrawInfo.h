// The drawing snapshot of a view: every input its picture depends on that is
// cheap to compare. A paint whose snapshot equals the previous one draws the
// cached picture back instead of rendering; inputs not held here (colour
// maps, preview settings, filter parameters) reach the view through the
// force flag.
#pragma once

#include <vector>

#include <wx/string.h>

#include "animation/clsPositionAndDirection.h"
#include "base/clsPosition.h"

struct StructDrawInfo {
    static constexpr int kFlagNum = 9;
    static constexpr int kLightMax = 64;

    // Everything cleared: no force, the camera at the origin looking down -z.
    StructDrawInfo();

    // The next comparison fails, so the view renders anew.
    void ForceNewDraw() { mbForce = true; }
    bool IsForced() const { return mbForce; }

    void SetBoolList(const bool* flags);
    void SetBoolPolygon(const bool* flags);
    void SetBoolMirror(const bool* flags);
    void SetBoolCopying(const bool* flags);
    void SetCopyFrom(const int* counts);
    void SetCopyTo(const int* counts);
    void SetBoxInfo(const double* min, const double* max, const double* rotation);
    // Only the first count entries are kept; a count outside 0..64 is
    // clamped, so a bad light table can never index past the arrays.
    void SetLightInfo(int count, const float (*positions)[4], const float (*colours)[4]);
    void SetClipInfo(const double* min, const double* max);
    void SetShadeInfo(const double* offset);
    void SetFilenames(const std::vector<wxString>& names);
    // The extra clip boxes: the first list takes part in the comparison.
    void SetClipInfoNew(const std::vector<std::vector<double>>& planes);

    bool mbForce = false;
    PositionAndDirection_cls mCCamera;
    Position_cls mCAnchor;
    int mDataFrame = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mViewMode = 0;
    // The manipulator and drag axis where the picture shows them (the mode
    // axis among the items, the selected item's guides), else -1.
    int mManipulator = -1;
    int mMoveMode = -1;
    // The selected item whose guides the picture shows.
    const void* mpSelected = nullptr;
    bool mbFlag[kFlagNum] = {};
    bool mbPolygon[3] = {};
    bool mbMirror[3] = {};
    bool mbCopying[3] = {};
    int mCopyFrom[3] = {};
    int mCopyTo[3] = {};
    double mBox[10] = {};
    int mLightNum = 0;
    float mLightPos[kLightMax][4] = {};
    float mLightColor[kLightMax][4] = {};
    double mClipMin[3] = {};
    double mClipMax[3] = {};
    std::vector<std::vector<double>> mVClipPlanes;
    double mShade[3] = {};
    std::vector<wxString> mVStrFilename;
};

// True when both snapshots may share one picture: no force flag and every
// field exactly equal (a NaN never is; +0 equals -0).
bool operator==(const StructDrawInfo& a, const StructDrawInfo& b);
inline bool operator!=(const StructDrawInfo& a, const StructDrawInfo& b) { return !(a == b); }
