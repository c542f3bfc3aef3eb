/*
 * Derives each eye's camera shift, yaw, focus point and colour mask from the stereo type, the
 * chosen eye and the eye distance, and saves and reads these settings as text. The distance is
 * key-framed: GetDistanceToFocus evaluates it for a time, whereas the offset and pose methods read
 * the current value buffer. That buffer must therefore hold the wanted time's distance before they
 * are called.
 */
#include "povray/clsStereoGram.h"

#include <GL/gl.h>

#include <cmath>

#include "animation/clsPositionAndDirection.h"
#include "base/clsBlockMarker.h"
#include "base/clsMyVector.h"
#include "views/clsGLOBJ.h"

StereoGram_cls::StereoGram_cls() : mCDistanceOfEyes(1, L"DistanceOfEyes")
{
    mCStereogramType.SetItem(wxT("StereogramType="), wxT("0"));
    mCStereogramEye.SetItem(wxT("StereogramEye="), wxT("0"));
    mCToeInAngle.SetItem(wxT("StereoGramToeInAngle="), wxT("0.5"));
    mCPitchAngle.SetItem(wxT("StereoGramPitchAngle="), wxT("0"));
    const double distance = 0.1;
    mCDistanceOfEyes.ExecCommandInitSet(&distance);
}

namespace {

const wchar_t* const kStereoMarker = L"--StereoGram";

} // namespace

wxString StereoGram_cls::Serialize()
{
    wxString text = wxString(kStereoMarker) + wxT("\n");
    // Has to follow the marker line directly, because ReadStrLine hands the line after the marker
    // to the eye distance.
    text += mCDistanceOfEyes.Serialize();
    text += mCStereogramType.Serialize();
    text += mCStereogramEye.Serialize();
    text += mCToeInAngle.Serialize();
    text += mCPitchAngle.Serialize();
    return text;
}

void StereoGram_cls::ReadStrLine(std::wistream& stream, const std::wstring& line)
{
    if (BlockMarker_cls::IsLine(line, kStereoMarker)) {
        std::wstring next;
        // Takes the next line out of the stream itself, so the caller's loop will not see that
        // line.
        if (std::getline(stream, next)) {
            // std::getline leaves the carriage return of a CR LF line end in place.
            if (!next.empty() && next.back() == L'\r')
                next.pop_back();
            mCDistanceOfEyes.ReadStrLine(stream, next);
        }
    }
    mCStereogramType.ReadStrLine(line);
    mCStereogramEye.ReadStrLine(line);
    mCToeInAngle.ReadStrLine(line);
    mCPitchAngle.ReadStrLine(line);
}

unsigned int StereoGram_cls::ChosenEye(int eye) const
{
    return eye == -1 ? mCStereogramEye.mValue : static_cast<unsigned int>(eye);
}

double StereoGram_cls::GetDistanceToFocus(double t)
{
    const double distance = mCDistanceOfEyes.GetPInterpolatedValue(t, 0.0)[0];
    // Half the eye distance is the short side of a right triangle whose angle is the toe-in: 0.1
    // and 0.5 degrees give 0.05 / tan(0.5) = about 5.73. A smaller angle moves the point further
    // away.
    return 0.5 * distance / std::tan(MyVector::DegToRad(mCToeInAngle.mValue));
}

double StereoGram_cls::GetDomePitchAngle() const
{
    return mCPitchAngle.mValue;
}

double StereoGram_cls::GetOffsetRight(int eye) const
{
    const unsigned int e = ChosenEye(eye);
    const double distance = mCDistanceOfEyes.mpCurrentValue[0];
    if (e == 0)
        return 0.0;
    // The full distance, twice the shift ModifyByStereogram applies, so a caller has to halve it.
    return e == 1 ? -distance : distance;
}

double StereoGram_cls::GetStereogramYawAngle(int eye) const
{
    const unsigned int e = ChosenEye(eye);
    if (e == 0 || mCStereogramType.mValue == 1)
        return 0.0;
    return e == 2 ? -mCToeInAngle.mValue : mCToeInAngle.mValue;
}

void StereoGram_cls::ModifyByStereogram(PositionAndDirection_cls* pose, int eye) const
{
    if (pose == nullptr || mCStereogramType.mValue == 0)
        return;
    const unsigned int e = ChosenEye(eye);
    const double distance = mCDistanceOfEyes.mpCurrentValue[0];
    // Half the distance to either side: 0.1 moves eye 1 by -0.05 and eye 2 by 0.05 along mSide.
    const double shift = e == 1 ? -0.5 * distance : (e == 2 ? 0.5 * distance : 0.0);
    // The shift comes before the rotation, since the yaw turns the directions and the eye would
    // otherwise move along the turned side vector.
    for (int k = 0; k < 3; ++k)
        pose->mCPos.mPos[k] += shift * pose->mCDir.mSide[k];
    double yaw = 0.0;
    if (mCStereogramType.mValue != 1 && e != 0)
        yaw = e == 2 ? -mCToeInAngle.mValue : mCToeInAngle.mValue;
    pose->mCDir.RotateYPR(yaw, 0.0, 0.0);
}

void StereoGram_cls::GetColorMask(int pass, bool* rgba) const
{
    // Exchanges passes 0 and 1, and with them the channels each one writes.
    if (mbFlip)
        pass = 1 - pass;
    for (int k = 0; k < 4; ++k)
        rgba[k] = true;
    if (mCStereogramType.mValue == 0)
        return;
    // Eye 4 writes red in pass 0 and green with blue in pass 1; eye 5 writes red with green, then
    // blue. Alpha stays on, and other eyes write all channels in both passes.
    if (mCStereogramEye.mValue == 4) {
        rgba[0] = pass == 0;
        rgba[1] = rgba[2] = pass != 0;
    } else if (mCStereogramEye.mValue == 5) {
        rgba[0] = rgba[1] = pass == 0;
        rgba[2] = pass != 0;
    }
}

void StereoGram_cls::SetColorMaskBegin(int pass) const
{
    bool m[4];
    GetColorMask(pass, m);
    // The mask is OpenGL state that also limits glClear, so SetColorMaskEnd must follow the pass.
    glColorMask(m[0], m[1], m[2], m[3]);
}

void StereoGram_cls::SetColorMaskEnd()
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void StereoGram_cls::DrawFocus(PositionAndDirection_cls pose, double t, double size)
{
    // Type 2 is the one whose eyes converge, so the marker is drawn for it alone.
    if (mCStereogramType.mValue != 2 || mCStereogramEye.mValue == 0 || !mCDistanceOfEyes.mCVisible.mValue)
        return;
    const double d = GetDistanceToFocus(t);
    glPushMatrix();
    glTranslated(pose.mCPos.mPos[0] + d * pose.mCDir.mFront[0], pose.mCPos.mPos[1] + d * pose.mCDir.mFront[1],
                 pose.mCPos.mPos[2] + d * pose.mCDir.mFront[2]);
    // Scaling after the translation shrinks the object but not its offset; in the other order the
    // marker would land near the origin.
    glScaled(0.03 * size, 0.03 * size, 0.03 * size);
    GLOBJ::Object::Draw(3);
    glPopMatrix();
}
