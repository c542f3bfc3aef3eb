// The render controller: the POV-Ray settings, the render camera and the
// render queue. So far it holds what the views ask of it: the geometry and
// the corner angle of the render camera (the level-of-detail tree picks its
// blocks for the camera that will be rendered), the focal-blur settings the
// preview imitates, and whether an animation is being exported.
#pragma once

#include "base/clsConfItem.h"
#include "povray/clsPovFocalBlur.h"

class CameraPathCtrl_cls;

class PovRay_cls {
public:
    explicit PovRay_cls(CameraPathCtrl_cls* paths);
    PovRay_cls(const PovRay_cls&) = delete;
    PovRay_cls& operator=(const PovRay_cls&) = delete;

    // The render camera is the active camera path: its geometry (0
    // perspective, 1 orthographic, 2 fish-eye, 3 panoramic) and vertical
    // view angle in degrees; 0 and 45 without camera paths.
    int GetCameraGeometry() const;
    double GetVAngle() const;
    // Angle between the view axis and an image corner, in radians.
    float GetRadianForVisCheck() const;
    static float RadianForVisCheck(double vAngleDeg, int width, int height);

    // Set while a POV-Ray animation is exported: the views do not draw.
    bool IsExportingAnim() const { return mbExportAnim; }
    bool mbExportAnim = false;

    ConfItemINT_cls mCWidth{"PovCameraWidth=", "640"};
    ConfItemINT_cls mCHeight{"PovCameraHeight=", "480"};
    PovFocalBlur_cls mCFocalBlur;

private:
    CameraPathCtrl_cls* mpCPathCtrl;
};
