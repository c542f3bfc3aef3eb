#include "povray/clsPovFocalBlur.h"

PovFocalBlur_cls::PovFocalBlur_cls()
{
    SetToDefault();
    for (int i = 0; i < kJitterNum; ++i) {
        mAJitterX[i] = RadicalInverse(static_cast<unsigned int>(i + 1), 5) - 0.5f;
        mAJitterY[i] = RadicalInverse(static_cast<unsigned int>(i + 1), 7) - 0.5f;
    }
}

void PovFocalBlur_cls::SetToDefault()
{
    mCConfItemList.Clear();
    mCConfItemList.Add(&mCFocalBlur, "PovFocalBlur=", "0");
    mCConfItemList.Add(&mCFocalBlurScale, "PovFocalBlurScale=", "0");
    mCConfItemList.Add(&mCFocalBlurQuality, "PovFocalBlurQuality=", "1");
    mCConfItemList.Add(&mCFocusLocationType, "PovFocusLocationType=", "0");
    mCConfItemList.Add(&mCFocusDistance, "PovFocusDistance=", "1");
    mCConfItemList.Add(&mCFocusLocation, "PovFocusLocation=", "0 0 0");
}

float PovFocalBlur_cls::RadicalInverse(unsigned int n, unsigned int b)
{
    // 1/7 is taken as the float the tables were made with.
    float weight = b == 7 ? 0.14285715f : 1.0f / static_cast<float>(b);
    float value = 0.0f;
    while (n > 0) {
        value += static_cast<float>(n % b) * weight;
        weight /= static_cast<float>(b);
        n /= b;
    }
    return value;
}

PositionAndDirection_cls PovFocalBlur_cls::GetModifiedPos(PositionAndDirection_cls pose, Position_cls, int i, int,
                                                         double) const
{
    if (mCFocalBlur.mValue == 0)
        return pose;
    double focus[3] = {0.0, 0.0, 0.0};
    const unsigned int type = mCFocusLocationType.mValue;
    if (type >= 1 && type <= 3) {
        for (int k = 0; k < 3; ++k)
            focus[k] = pose.mCPos.mPos[k] + mCFocusDistance.mValue * pose.mCDir.mFront[k];
    } else if (type == 4) {
        for (int k = 0; k < 3; ++k)
            focus[k] = mCFocusLocation.mAValue[k];
    }
    pose.SetAncPos(focus);
    const int entry = ((i % kJitterNum) + kJitterNum) % kJitterNum;
    const float k = 0.02f * mCFocalBlurScale.mValue;
    pose.TrackBall(mAJitterX[entry] * k, mAJitterY[entry] * k, 0.0f, 0.0f);
    return pose;
}
