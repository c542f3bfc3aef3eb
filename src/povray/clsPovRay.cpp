#include "povray/clsPovRay.h"

#include <cmath>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"

PovRay_cls::PovRay_cls(CameraPathCtrl_cls* paths) : mpCPathCtrl(paths) {}

int PovRay_cls::GetCameraGeometry() const
{
    CameraPath_cls* path = mpCPathCtrl != nullptr ? mpCPathCtrl->GetActivePath() : nullptr;
    return path != nullptr ? path->mCGeometry.mValue : 0;
}

double PovRay_cls::GetVAngle() const
{
    CameraPath_cls* path = mpCPathCtrl != nullptr ? mpCPathCtrl->GetActivePath() : nullptr;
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
