/*
 * Produces focal blur in two ways from one set of settings: as camera lines for POV-Ray, and as
 * slightly turned cameras for the averaged preview pictures. The constructor fills the jitter
 * tables once, and GetModifiedPos reads them for each picture. The page writes straight into the
 * settings, so both ways follow an edit at their next call.
 */
#include "povray/clsPovFocalBlur.h"

#include <algorithm>

#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "base/clsPovSerialize.h"
#include "povray/clsPovRay.h"
#include "widgets/clsDialogEXKey.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

PovFocalBlur_cls::PovFocalBlur_cls()
{
    SetToDefault();
    mCFocalBlur.SetReadRange(0, 1);
    mCFocusLocationType.SetReadRange(0, 4);
    // Starts at i + 1 because the inverse of 0 is 0, which would put the first entry in the
    // corner. Entry 0 is 0.2 - 0.5 = -0.3 in x and about -0.357 in y. Bases 5 and 7 share no
    // factor, so the pairs spread evenly over the square.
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

// Mirrors the base-b digits of n behind the point: 7 in base 5 is 12, giving 2 * 0.2 + 1 * 0.04 =
// 0.44. b must be at least 2, since with 1 the loop would not end.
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

wxString PovFocalBlur_cls::GetPovStrFocalBlur(const double* point, double factor) const
{
    if (mCFocalBlur.mValue == 0)
        return wxString();
    wxString text = CLocale_cls::FormatWX("\taperture %g\n", factor * static_cast<double>(mCFocalBlurScale.mValue));
    // Samples, confidence and variance grow with the quality. A project
    // may hold a quality beyond the panel's range: it is taken as it
    // stands, only kept where the numbers cannot overflow.
    const long long e = std::clamp(mCFocalBlurQuality.mValue, -1000, 1000);
    long long samples = 3;
    long long variance = 64;
    float confidence = 0.984375f;
    // Quality 0 keeps the fixed values above, as the formula would give no samples. Quality 1
    // gives 8 samples, variance 1/128 and confidence 0.9921875; quality 2 gives 32 and 1/640.
    if (e != 0) {
        samples = 8 * e * e;
        variance = 256 * e * (e - 1) + 128;
        confidence = 1.0f - 1.0f / static_cast<float>(variance);
    }
    text += CLocale_cls::FormatWX("\tblur_samples %lld\n", samples);
    text += CLocale_cls::FormatWX("\tconfidence %f\n", static_cast<double>(confidence));
    text += CLocale_cls::FormatWX("\tvariance 1/%lld\n", variance);
    double focus[3] = {0.0, 0.0, 0.0};
    const unsigned int type = mCFocusLocationType.mValue;
    // With a null point these types fall back to the origin, as do type 0 and numbers past 4.
    if (type >= 1 && type <= 3 && point != nullptr) {
        for (int k = 0; k < 3; ++k)
            focus[k] = point[k];
    } else if (type == 4) {
        for (int k = 0; k < 3; ++k)
            focus[k] = mCFocusLocation.mAValue[k];
    }
    text += PovSerialize_cls::PovOut3d("\tfocal_point ", focus, 12) + "\n";
    return text;
}

PositionAndDirection_cls PovFocalBlur_cls::GetModifiedPos(PositionAndDirection_cls pose, Position_cls, int i, int,
                                                         double) const
{
    if (mCFocalBlur.mValue == 0)
        return pose;
    double focus[3] = {0.0, 0.0, 0.0};
    const unsigned int type = mCFocusLocationType.mValue;
    if (type >= 1 && type <= 3) {
        // Types 1 to 3 all use mCFocusDistance along the front vector here; the focus argument
        // plays no part.
        for (int k = 0; k < 3; ++k)
            focus[k] = pose.mCPos.mPos[k] + mCFocusDistance.mValue * pose.mCDir.mFront[k];
    } else if (type == 4) {
        for (int k = 0; k < 3; ++k)
            focus[k] = mCFocusLocation.mAValue[k];
    }
    // Set before TrackBall, which turns the camera about this point. pose is a copy, so the
    // caller's camera stays as it was.
    pose.SetAncPos(focus);
    // The second modulo brings negative indices into the table: -1 becomes 255, and 300 becomes
    // 44.
    const int entry = ((i % kJitterNum) + kJitterNum) % kJitterNum;
    // A scale of 10 gives 0.2, so entry 0 turns by -0.06 in x; a scale of 0 gives no turn.
    const float k = 0.02f * mCFocalBlurScale.mValue;
    pose.TrackBall(mAJitterX[entry] * k, mAJitterY[entry] * k, 0.0f, 0.0f);
    return pose;
}

void PovFocalBlur_cls::SetMNumFocalBlur(wxWindow* parent)
{
    MultiNumericalInputsPanel_cls* form = wxDialogEXKey::InitializeMNumPanel(&mpCMNumPanel, parent, 0);
    form->mLabelWidth = -1;
    form->mListWidth = 108;
    mAStrFocalBlur[0] = _("No Focal Blur");
    mAStrFocalBlur[1] = _("Use Focal Blur");
    // Both choice settings are unsigned; the list writes them as int.
    mIdxFocalBlur = form->CombinePointerList(reinterpret_cast<int*>(&mCFocalBlur.mValue), 2, mAStrFocalBlur,
                                             _("Focal Blur"));
    mIdxScale = form->SetInputAndSlider(2, &mCFocalBlurScale.mValue, "scale", -2, -2);
    // The row's two controls sit at the indices after mIdxScale, and both get the same 0 to 500
    // limits.
    form->SetRange(0, 500, mIdxScale + 1, 1000);
    form->SetRange(0, 500, mIdxScale + 2);
    mIdxQuality = form->CombinePointerSizer(2, _("Quality"));
    form->CombinePointer(7, &mCFocalBlurQuality.mValue, wxString());
    form->SetRange(0, 5);
    form->CombinePointer(11, &mCFocalBlurQuality.mValue, wxString());
    form->SetRange(0, 5);
    mAStrLocation[0] = _("Origin");
    mAStrLocation[1] = _("Anchor Pos");
    mAStrLocation[2] = _("Stereo Focus");
    mAStrLocation[3] = _("Distance");
    mAStrLocation[4] = _("Numeric");
    // The list position is the stored type, so the order of these labels has to match the numbers
    // tested in the text, the preview and HideAndShow.
    mIdxLocationType = form->CombinePointerList(reinterpret_cast<int*>(&mCFocusLocationType.mValue), 5,
                                                mAStrLocation, _("Focus location"));
    mIdxDistance = form->SetInputAndSlider(2, &mCFocusDistance.mValue, "distance", -2, -2);
    form->SetRange(0, 1000, mIdxDistance + 1, 100);
    form->SetRange(0, 1000, mIdxDistance + 2);
    mIdxLocation = form->CombinePointerSizer(3, "location");
    // Must loop by reference: the form needs the address of the array element, not of a loop copy.
    for (float& value : mCFocusLocation.mAValue)
        form->CombinePointer(2, &value, wxString());
    form->mPaddingWidth = 340;
    form->FinishSetting(nullptr, true);
    form->SetFuncHook(PovRay_cls::HookFocalBlur, 0, -1, nullptr);
    form->SetFuncHook(PovRay_cls::HookFocalBlurAssigned, 2, -1, nullptr);
    HideAndShow();
}

void PovFocalBlur_cls::HideAndShow()
{
    if (mpCMNumPanel == nullptr)
        return;
    HideAndShowBegin();
    const bool on = mCFocalBlur.mValue != 0;
    const unsigned int location = mCFocusLocationType.mValue;
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxScale), on);
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxQuality), on);
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxLocationType), on);
    // Each of these rows needs its own location type as well as the blur switched on, so at most
    // one of them shows.
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxDistance), on && location == 3);
    mpCMNumPanel->ShowItem(static_cast<unsigned>(mIdxLocation), on && location == 4);
    HideAndShowEnd();
}
