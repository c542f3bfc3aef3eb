// An animated camera: position, up direction, anchor (the point looked at),
// a yaw/pitch/roll turn and a sky point, each a key-framed 3-vector, and
// three settings (use the sky point, camera geometry, vertical view angle).
// Evaluated at a scene time it gives the camera pose the views look through
// and the scene writer turns into a camera.
#pragma once

#include <istream>
#include <string>

#include <wx/string.h>

#include "animation/clsParameters.h"
#include "animation/clsPositionAndDirection.h"
#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "animation/clsDrawPath.h"

class StereoGram_cls;

class CameraPath_cls : public DrawPath_cls {
public:
    // Camera geometries (value of mCGeometry).
    enum { GEOMETRY_PERSPECTIVE = 0, GEOMETRY_ORTHOGRAPHIC = 1, GEOMETRY_FISHEYE = 2, GEOMETRY_PANORAMIC = 3 };
    // First line of a path's block in a project.
    static constexpr const wchar_t* kBlockStart = L"--CameraPath";

    CameraPath_cls();
    // Copies the parameters (the copy's up direction is the slave of its own
    // position), the stereo link, the evaluated pose, anchor and focus, and
    // the three settings.
    CameraPath_cls(const CameraPath_cls& other);
    CameraPath_cls& operator=(const CameraPath_cls&) = delete;
    ~CameraPath_cls() override = default;

    // Back to the defaults: one key each, position (0, 0, 1.5), up (0, 1, 0),
    // anchor 0, sky (0, 0, 100), no turn; default settings.
    void InitializeCamera();
    // Registers the three settings again with their current values.
    void ReDefineList();
    // Takes the five parameters and the three setting values of other.
    void CopyFromP(const CameraPath_cls* other);
    void LinkStereoGramCLS(StereoGram_cls* stereo) { mpCStereoGram = stereo; }

    // Evaluates the camera at scene time t into mCPosDir, mCurrentAnc,
    // mDistanceToFocus and mFocusPoint. A camera on its anchor looks along
    // the fallback frame.
    void GetSetCurrentPos(double t);
    // With stereo on: moves the pose sideways by half the chosen eye's offset.
    void ModifyStereogramPos(PositionAndDirection_cls& pose);
    double GetStereogramYawAngle();
    double GetDomePitchAngle();
    // True for the fish-eye geometry.
    bool GetCameraType();

    // Undoable key edits. Keys that are already there as they would be set
    // are left alone: setting them again records no undo step.
    void SetKeyPos(double t, const PositionAndDirection_cls& pose);
    void SetKeyAnc(double t, const Position_cls& p);
    // Whether SetKeyPos or SetKeyAnc at t would change no key.
    bool HoldsKeyPos(double t, const PositionAndDirection_cls& pose);
    bool HoldsKeyAnc(double t, const Position_cls& p);
    void DeleteKeyPos(double t);
    void InsertKeyPos(double t);
    // Rolls the up keys of the selected position keys by deg about the
    // line of sight, as one undo step.
    void RotateAroundSelectedKey(double deg);
    // Makes every up key orthogonal to its line of sight, as one undo step.
    void NormalizeTop();
    // With the sky used: the up value points from the position toward the
    // sky point.
    void ApplySky();
    void ApplySky(PositionAndDirection_cls* pose);
    void ApplySkyToSelectedKey();

    // "--CameraPath", the blocks of position, up, anchor and turn, the three
    // settings, "--END".
    wxString Serialize();
    // Reads the rest of a camera block; the line that ended the block is
    // left in line.
    void ReadStrLine(std::wistream& stream, std::wstring& line);

    Parameters_cls mCCamPos;
    Parameters_cls mCCamTop;
    Parameters_cls mCAncPos;
    Parameters_cls mCCamRotYPR;
    Parameters_cls mCCamSky;
    ConfItemList_cls mCConfItemList;
    ConfItemBOOL_cls mCUseSky;
    ConfItemINT_cls mCGeometry;
    ConfItemDOUBLE_cls mCVAngle;
    StereoGram_cls* mpCStereoGram = nullptr;
    double mCurrentDoubleIndex = 0.0;
    PositionAndDirection_cls mCPosDir;
    double mCurrentAnc[3] = {0.0, 0.0, 0.0};
    double mDistanceToFocus = 0.0;
    double mFocusPoint[3] = {0.0, 0.0, 0.0};

protected:
    // Value of param at t without disturbing its value buffer.
    static void ValueAt(Parameters_cls& param, double t, double* out);

private:
    // The up direction is the slave of the position, and no parameter links
    // anywhere else.
    void LinkOwnParameters();
    // The position and up keys, or the anchor key, that a key set at t
    // from pose or p gives.
    void MakeKeyPos(double t, const PositionAndDirection_cls& pose, KeyFrame_cls& pos, KeyFrame_cls& up);
    KeyFrame_cls MakeKeyAnc(double t, const Position_cls& p);
    void CopySettings(const CameraPath_cls& other);
    // The values a project line may give the settings.
    void LimitReads();
};
