// The render controller's part of every scene: the head with its includes
// and global settings, and the camera block with the render camera's type,
// picture shape and view angle.
#include <cmath>

#include <wx/filename.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "base/clsCLocale.h"
#include "base/clsMyVector.h"
#include "base/clsPosition.h"
#include "base/clsPovSerialize.h"
#include "objects/clsPovVolume.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovraySeam.h"
#include "animation/clsStereoGram.h"

int PovRay_cls::GetRenderViewIndex() const
{
    const int source = mCPovRender.mCPovRenderCamera.mValue;
    return source >= 2 && source <= 4 ? source - 1 : 0;
}

wxString PovRay_cls::GetPovStrCommon()
{
    // The renderer runs in the working directory; scenes name the folder
    // absolutely all the same, for objects that build paths from it.
    wxFileName dir = wxFileName::DirName(mCWorkingDir.mStrValue.empty() ? wxString(".") : mCWorkingDir.mStrValue);
    dir.MakeAbsolute();
    wxString folder = dir.GetPath(wxPATH_GET_VOLUME);
    if (folder.EndsWith("/") && folder.length() > 1)
        folder.RemoveLast();
    wxString escaped;
    // A folder no string can carry was refused before the scene was begun.
    if (!PovSerialize_cls::EscapePovString(folder + "/", &escaped))
        escaped.clear();
    wxString text = "\n";
    text += "#include \"functions.inc\"\n";
    text += "#include \"shapes.inc\"\n";
    text += "#declare WORKINGDIR=\"" + escaped + "\"\n";
    text += "global_settings {\n";
    text += "\tcharset utf8\n";
    // Without it every render warns and guesses the gamma of the colours.
    text += "\tassumed_gamma 1.0\n";
    text += CLocale_cls::FormatWX("\tmax_trace_level %d\n", mCMaxTraceLevel.mValue);
    text += CLocale_cls::FormatWX("\tsubsurface { samples %d,%d}\n", mCSSSQuality1.mValue, mCSSSQuality2.mValue);
    // Radiosity and photons add their global settings here, when they are
    // on.
    text += GetPovStrRadiosityGlobal();
    text += GetPovStrPhotonsGlobal();
    text += "}\n";
    text += GetPovStrBackground();
    mSplitBoxScale = std::pow(10.0, static_cast<double>(PovVolume_cls::msCSplitBox.mValue));
    return text;
}

wxString PovRay_cls::GetPovStrRadiosityGlobal() const
{
    return mCRadiosity.GetPovStrGloabal();
}

wxString PovRay_cls::GetPovStrPhotonsGlobal() const
{
    return mCPhotons.GetPovStrGlobal();
}

wxString PovRay_cls::GetPovStrBackground() const
{
    // Clouds are lit differently under radiosity.
    return mCBG.GetPovStr(mCRadiosity.mCRadiosityType.mValue != 0);
}

wxString PovRay_cls::GetPovStrFocalBlurCamera(const PositionAndDirection_cls& pose, double t) const
{
    if (mCFocalBlur.mCFocalBlur.mValue == 0)
        return wxString();
    // The focal point and the aperture factor by the location type; the
    // other types need neither.
    double point[3] = {0.0, 0.0, 0.0};
    double factor = 1.0;
    auto ahead = [&](double d) {
        for (int k = 0; k < 3; ++k)
            point[k] = pose.mCPos.mPos[k] + d * pose.mCDir.mFront[k];
    };
    // The anchor of the camera that renders: the active camera path's when
    // it renders, the views' common one otherwise.
    auto atAnchor = [&] {
        CameraPath_cls* active = mpCPathCtrl != nullptr ? mpCPathCtrl->GetActivePath() : nullptr;
        // Without the views the anchor is the origin, where theirs starts.
        static const Position_cls noViews;
        const Position_cls* views =
            PovraySeam_cls::mspFnViewAnchor != nullptr ? PovraySeam_cls::mspFnViewAnchor() : &noViews;
        // The path's anchor as evaluated at the scene time.
        const double* anchor = mCPovRender.mCPovRenderCamera.mValue == 0 && active != nullptr
                                   ? active->mCurrentAnc
                                   : views->mPos;
        for (int k = 0; k < 3; ++k)
            point[k] = anchor[k];
    };
    switch (mCFocalBlur.mCFocusLocationType.mValue) {
    case 1:
        atAnchor();
        break;
    case 2: {
        // The stereo focus: the aperture grows with its distance. Parallel
        // eyes meet nowhere: the camera's anchor stands in for their focus,
        // as it does for the camera paths' focus point.
        const double d = mpCStereoGram != nullptr ? mpCStereoGram->GetDistanceToFocus(t) : 0.0;
        if (std::isfinite(d)) {
            ahead(d);
            factor = d;
        } else {
            atAnchor();
            double sight[3];
            for (int k = 0; k < 3; ++k)
                sight[k] = point[k] - pose.mCPos.mPos[k];
            factor = MyVector::GetNorm(sight);
        }
        break;
    }
    case 3:
        ahead(static_cast<double>(mCFocalBlur.mCFocusDistance.mValue));
        break;
    default:
        break;
    }
    return mCFocalBlur.GetPovStrFocalBlur(point, factor);
}

wxString PovRay_cls::GetPovStrPhotonSetting(double a, double b, double c, bool noTarget)
{
    return mspCThis != nullptr ? mspCThis->mCPhotons.GetPovStrPhotonSetting(a, b, c, noTarget) : wxString();
}

wxString PovRay_cls::SerializeCameraGeometryType() const
{
    switch (GetCameraGeometry()) {
    case 0:
        return "\tperspective";
    case 1:
        return "\torthographic";
    case 2:
        return "\tfisheye";
    case 3:
        return "\tcylinder 1";
    default:
        return wxString();
    }
}

namespace {

// Width over height of the picture; a project may hold a zero size.
double PovAspect(int width, int height)
{
    return static_cast<double>(width > 0 ? width : 1) / static_cast<double>(height > 0 ? height : 1);
}

} // namespace

wxString PovRay_cls::SerializeRight() const
{
    return CLocale_cls::FormatWX("\tright < %g, 0, 0>\n", -PovAspect(mCWidth.mValue, mCHeight.mValue));
}

wxString PovRay_cls::SerializeAngle() const
{
    if (GetCameraGeometry() == 3)
        return "\tangle 360";
    const double v = GetVAngle();
    const double a = std::atan(PovAspect(mCWidth.mValue, mCHeight.mValue) * std::tan(v * 3.14159 / 180.0 * 0.5));
    return CLocale_cls::FormatWX("\tangle %g", 2.0 * a * 180.0 / 3.14159);
}

void PovRay_cls::GetPovStrCamInfo(wxString& out, const PositionAndDirection_cls& pose, const wxString& position,
                                  double t)
{
    const wxString angle = SerializeAngle();
    const wxString right = SerializeRight();
    const wxString type = SerializeCameraGeometryType();
    out += "camera {\n";
    out += type + "\n";
    out += position;
    out += right;
    out += angle + "\n";
    out += GetPovStrFocalBlurCamera(pose, t);
    out += "}\n";
}
