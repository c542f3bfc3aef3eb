#include "povray/clsStereoGram.h"

#include <cmath>

#include "base/clsMyVector.h"

StereoGram_cls::StereoGram_cls() : mCDistanceOfEyes(1, L"DistanceOfEyes")
{
    mCStereogramType.SetItem(wxT("StereogramType="), wxT("0"));
    mCStereogramEye.SetItem(wxT("StereogramEye="), wxT("0"));
    mCToeInAngle.SetItem(wxT("StereoGramToeInAngle="), wxT("0.5"));
    mCPitchAngle.SetItem(wxT("StereoGramPitchAngle="), wxT("0"));
    const double distance = 0.1;
    mCDistanceOfEyes.ExecCommandInitSet(&distance);
}

unsigned int StereoGram_cls::ChosenEye(int eye) const
{
    return eye == -1 ? mCStereogramEye.mValue : static_cast<unsigned int>(eye);
}

double StereoGram_cls::GetDistanceToFocus(double t)
{
    const double distance = mCDistanceOfEyes.GetPInterpolatedValue(t, 0.0)[0];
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
    return e == 1 ? -distance : distance;
}

double StereoGram_cls::GetStereogramYawAngle(int eye) const
{
    const unsigned int e = ChosenEye(eye);
    if (e == 0 || mCStereogramType.mValue == 1)
        return 0.0;
    return e == 2 ? -mCToeInAngle.mValue : mCToeInAngle.mValue;
}
