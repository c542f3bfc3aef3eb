// The Edit Key dialog of a key-frame strip: frame, values, interpolation
// kind and tangents of one key (or of the curve at the current time), set on
// the parameter as one undoable key on OK.
#include <wx/menu.h>

#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "timeline/clsParametersPanelList.h"
#include "timeline/clsTimeLinePanel.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsSizeAdjuster.h"
#include "widgets/clsWidgetCommon.h"

namespace {
// Item indices of the form, for a parameter of dimension n.
struct KeyFormItems {
    explicit KeyFormItems(unsigned int n) : values(n) {}
    unsigned int values;
    int Frame() const { return 0; }
    int Kind() const { return static_cast<int>(values) + 1; }
    int ScaleRow() const { return static_cast<int>(values) + 2; }
    int ScaleSlider() const { return static_cast<int>(values) + 3; }
    int ScaleField() const { return static_cast<int>(values) + 4; }
    int Tangent(unsigned int i) const { return static_cast<int>(values + 5 + i); }
};

// The time the dialog edits: the remembered key's, else the current time.
double EditTime(const TimeLinePanel_cls& strip)
{
    const Parameters_cls* param = strip.mpCParam;
    if (!param->IsTimeDependent())
        return 0.0;
    const int k = strip.mSelectedKeyIndex;
    if (k >= 0 && static_cast<size_t>(k) < param->mVCKeyFrame.size())
        return param->mVCKeyFrame[static_cast<size_t>(k)].mTime;
    return TimeLinePanel_cls::msDobCurrent;
}
} // namespace

void TimeLinePanel_cls::CreateKeyDLG(int dx, int dy, wxPoint origin)
{
    if (mpCParam == nullptr)
        return;
    wxPoint position;
    if (origin == wxDefaultPosition) {
        position = GetScreenPosition() + wxPoint(dx, dy);
    } else {
        position = origin + wxPoint(dx, dy);
        mSelectedKeyIndex = -1;
    }
    if (mSelectedKeyIndex >= static_cast<int>(mpCParam->mVCKeyFrame.size()))
        mSelectedKeyIndex = -1;

    MultiNumericalInputs_cls* form =
        new MultiNumericalInputs_cls(&form, this, wxID_ANY, mpCParam->mStrName, position);
    if (msCIcon.IsOk())
        form->SetIcon(msCIcon);
    mspCurrentThis = this;

    const unsigned int n = mpCParam->GetDimension();
    mVValue.assign(n, 0.0);
    mVD1.assign(n, 0.0);
    mVD2.assign(n, 0.0);
    const double t = EditTime(*this);
    const double* source = nullptr;
    if (mSelectedKeyIndex >= 0)
        source = mpCParam->GetPKeyFrameValue(static_cast<unsigned int>(mSelectedKeyIndex));
    else
        source = mpCParam->GetPInterpolatedValue(msDobCurrent);
    for (unsigned int i = 0; i < n && source != nullptr; ++i)
        mVValue[i] = source[i];
    // The kind of the key being edited (the curve's at the current time when
    // there is no key): showing another key's kind would change this key's
    // kind on OK.
    mEditKind = static_cast<int>(mpCParam->GetInterpTypeFromDouble(t));
    mEditFrame = static_cast<int>(msMaxFrame * t + 1e-5);

    const KeyFormItems items(n);
    form->mLabelWidth = 60;
    form->mControlWidth = 170;
    form->SetDefaultButtonType(2);
    form->CombinePointer(1, &mEditFrame, _("Frame"), false);
    for (unsigned int i = 0; i < n; ++i) {
        const wxString label = i < mpCParam->mVStrLabel.size() ? mpCParam->mVStrLabel[i] : wxString::Format("%u", i);
        form->CombinePointer(3, &mVValue[i], label);
    }
    form->CombinePointerList(&mEditKind, KeyFrame_cls::INTERP_COUNT, KeyFrame_cls::msAstrInterp, _("Interpolation"));
    form->SetInputAndSlider(3, n > 0 ? &mVD2[0] : nullptr, _("Tangent Scale"), -2, -2);
    form->SetRange(0.0, 30.0, items.ScaleSlider(), 10);
    for (unsigned int i = 0; i < n; ++i) {
        const wxString label =
            i < mpCParam->mVStrDerivLabel.size() ? mpCParam->mVStrDerivLabel[i] : wxString::Format("d%u", i);
        form->CombinePointer(3, &mVD1[i], label);
    }
    form->SetFuncHook(&TimeLinePanel_cls::HideAndShowParameters, 5, -1, nullptr);
    form->FinishSettingDLG(false, false, true);
    form->UpdateValuesAll(true);
    HideAndShowParameters(form, nullptr);
    const bool onKey = mpCParam->IsTimeDependent() && mpCParam->IsKeyFrame(t, 0.0);
    if (onKey)
        form->ColoringItem(-1, kKeyColour);

    const int answer = form->OpenDialogEX();
    if (answer == wxID_OK) {
        const double time = msMaxFrame > 0 ? static_cast<double>(mEditFrame) / msMaxFrame : 0.0;
        const unsigned int kind =
            static_cast<unsigned int>(std::clamp(mEditKind, 0, static_cast<int>(KeyFrame_cls::INTERP_COUNT) - 1));
        KeyFrame_cls key(n);
        key.Set(time, kind, mVValue.data(), mVD1.data(), mVD2.data(), false);
        // A camera key and the straightened up vectors are one step.
        GCUndoList.OpenBlock();
        mpCParam->SetKey(key, KeyFrame_cls());
        ParametersPanelList_cls::CamPosKeyed(mpCParam);
        GCUndoList.CloseBlock();
        mpCParam->GetPInterpolatedValue(msDobCurrent);
        if (mSelectedKeyIndex >= 0) {
            mSelectedKeyIndex = mpCParam->GetKeyFrameIndexFromDouble(time, 0.0, false);
            if (mSelectedKeyIndex >= 0)
                mpCParam->mVCKeyFrame[static_cast<size_t>(mSelectedKeyIndex)].mbSelected = true;
        }
        PostKeysChanged();
        // The camera dialog shows a camera's numbers but does not follow the
        // time line: it is told that one of them changed.
        if (mpCParam->mbCameraParam)
            WidgetCommon_cls::SendMenuEventToTop(this, WidgetCommon_cls::kIdRefreshCameraNumerical);
        Refresh(false);
    }
    mspCurrentThis = nullptr;
    mVValue.clear();
    mVD1.clear();
    mVD2.clear();
    // The form is deleted at the next idle pass, after this frame is gone:
    // it must not write its slot then.
    if (form != nullptr) {
        form->mppSlot = nullptr;
        form->Destroy();
    }
}

void TimeLinePanel_cls::HideAndShowParameters(void* formPointer, void* /*detail*/)
{
    TimeLinePanel_cls* strip = mspCurrentThis;
    auto* form = static_cast<MultiNumericalInputs_cls*>(formPointer);
    if (strip == nullptr || form == nullptr || strip->mpCParam == nullptr)
        return;
    Parameters_cls* param = strip->mpCParam;
    const unsigned int n = param->GetDimension();
    if (strip->mVD1.size() < n || strip->mVD2.size() < n)
        return;
    const KeyFormItems items(n);
    // The choice list has written its new entry into the kind already.
    form->ShowItem(static_cast<unsigned int>(items.ScaleRow()), false);
    for (unsigned int i = 0; i < n; ++i)
        form->ShowItem(static_cast<unsigned int>(items.Tangent(i)), false);

    const double t = EditTime(*strip);
    const int k = param->GetKeyFrameIndexFromDouble(t, 0.0, false);
    const bool atKey = k >= 0 && param->IsKeyFrame(t, 0.0);
    if (atKey) {
        const double* d1 = param->GetPKeyFrameValueD1(static_cast<unsigned int>(k));
        for (unsigned int i = 0; i < n && d1 != nullptr; ++i)
            strip->mVD1[i] = d1[i];
    } else {
        param->CalcVelocity(param->GetAdjacentKey(t, -1), param->GetAdjacentKey(t, 1), strip->mVD1.data());
    }
    if (strip->mEditKind == KeyFrame_cls::INTERP_HERMITE_SEMIAUTO) {
        double scale = 0.0;
        if (atKey && param->mVCKeyFrame[static_cast<size_t>(k)].mType == KeyFrame_cls::INTERP_HERMITE_SEMIAUTO) {
            if (const double* d2 = param->GetPKeyFrameValueD2(static_cast<unsigned int>(k)))
                scale = d2[0];
        }
        if (n > 0)
            strip->mVD2[0] = scale;
        form->ShowItem(static_cast<unsigned int>(items.ScaleRow()), true);
    } else if (strip->mEditKind == KeyFrame_cls::INTERP_HERMITE) {
        for (unsigned int i = 0; i < n; ++i)
            form->ShowItem(static_cast<unsigned int>(items.Tangent(i)), true);
    }
    if (!param->IsTimeDependent()) {
        form->ShowItem(static_cast<unsigned int>(items.Frame()), false);
        form->ShowItem(static_cast<unsigned int>(items.Kind()), false);
    }
    form->ResizeDialog();
    form->UpdateValuesAll(true);
    SizeAdjuster_cls::AdjustWindowFitting(form);
}
