/*
 * Holds one slot's frames, turns clock time into a frame index and works out the colour and
 * opacity the slot is drawn with. Indices from the clock are clamped to the slot's last index,
 * while direct frame access is bounded only by the fixed frame count. SetRGBAtoGL leaves an
 * opacity factor that PrepareDrawData multiplies into the opacity of each drawn entry, so it has
 * to run first to count in that draw. The controller and clock links are static and shared by all
 * slots.
 */
#include "volume/clsDF3Sequence.h"

#include <algorithm>

#include "animation/clsTimeCtrl.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFiltersSeam.h"
#include "preview/clsColoring.h"
#include "preview/clsPreviewProperty.h"
#include "volume/clsDF3SeqCtrl.h"

DF3SeqCtrl_cls* DF3Sequence_cls::mspCParentCtrlLink = nullptr;
TimeCtrl_cls* DF3Sequence_cls::mspCTimeLink = nullptr;
wxWindow* DF3Sequence_cls::mspCGUILink = nullptr;
ConfItemUINTARRAY_cls DF3Sequence_cls::msCDownSizeLayer("DownSizeLayer=", "1 1 1");
ConfItemUINTARRAY_cls DF3Sequence_cls::msCDownSizeSrc("DownSizeSRC=", "1 1 1");

DF3Sequence_cls::DF3Sequence_cls(int slotNumber, DF3SeqCtrl_cls* ctrl, TimeCtrl_cls* time)
    : mSlotNumber(slotNumber), mpFilterCtrl(new FilterCtrl_cls(this))
{
    mspCParentCtrlLink = ctrl;
    mspCTimeLink = time;
    // The frames are made once and never move: frames link to their
    // successor and their jobs to themselves.
    const DF3GL_cls prototype(this);
    // Reserving the full count keeps emplace_back from reallocating, which would copy or move
    // frames already made.
    mVFrames.reserve(kFrameCount);
    for (int i = 0; i < kFrameCount; ++i)
        mVFrames.emplace_back(prototype);
    for (int i = 0; i < kFrameCount; ++i) {
        mVFrames[i].SetSelfIndex(static_cast<unsigned int>(i));
        // The last frame is its own successor: for i = 2399 the index is min(2400, 2399) = 2399.
        mVFrames[i].SetNext(&mVFrames[std::min(i + 1, kFrameCount - 1)]);
    }
}

DF3Sequence_cls::~DF3Sequence_cls()
{
    // Members are destroyed only after this body, so without the clear the frames would outlive
    // the filter chain deleted next.
    mVFrames.clear();
    delete mpFilterCtrl;
}

int DF3Sequence_cls::ClampIndex(int index) const
{
    // With a last index of 9, an index of 12 gives 9 and -3 gives 0.
    return std::min(std::max(0, index), std::min(mLastIndex, kFrameCount - 1));
}

DF3GL_cls* DF3Sequence_cls::GetPDF3(int index)
{
    return &mVFrames[std::min(std::max(0, index), kFrameCount - 1)];
}

DF3GL_cls* DF3Sequence_cls::GetPDF3()
{
    return GetPDF3(CurrentDataIndex());
}

int DF3Sequence_cls::GetRemappedIndex(int t) const
{
    if (mspCTimeLink == nullptr)
        return 0;
    return ClampIndex(mspCTimeLink->GetRemappedIndex(t));
}

int DF3Sequence_cls::CurrentDataIndex() const
{
    return GetRemappedIndex(-1);
}

bool DF3Sequence_cls::IsRemap() const
{
    return mspCTimeLink != nullptr && mspCTimeLink->mCUseTimeRemap.mValue;
}

float DF3Sequence_cls::GetRemapInterpolateFactor() const
{
    if (mspCTimeLink == nullptr)
        return 0.0f;
    const int current = CurrentDataIndex();
    // The factor is the distance past the current frame: position 4.25 with current frame 4 gives
    // 0.25. If the index was clamped, say position 12.5 on frame 9, the difference of 3.5 is out
    // of range and the result is 0.
    const float f = static_cast<float>(mspCTimeLink->GetRemappedIndexDouble(-1)) - static_cast<float>(current);
    // From the last frame on there is nothing to blend with.
    return current < mLastIndex && f > 0.0f && f < 1.0f ? f : 0.0f;
}

unsigned int DF3Sequence_cls::GetDataSize(int axis) const
{
    // The first frame with a non-zero size speaks for the slot; the result stays 0 while no frame
    // has one.
    for (int i = 0; i <= mLastIndex && i < kFrameCount; ++i) {
        const unsigned int n = mVFrames[i].GetCurrSize(axis);
        if (n != 0)
            return n;
    }
    return 0;
}

wxString DF3Sequence_cls::GetCurrentFWXStr()
{
    return GetPDF3()->GetFilePathWXStr();
}

bool DF3Sequence_cls::PrepareDrawData()
{
    DF3SeqCtrl_cls* ctrl = mspCParentCtrlLink;
    if (ctrl == nullptr)
        return false;
    const int d = ctrl->mbQuickShow ? GetQuickIndex() : CurrentDataIndex();
    // This comes before msVpDF3GL is read, since the entry count and opacities below must belong
    // to frame d.
    ctrl->SetDF3GLVector(d, mSlotNumber);
    const size_t n = DF3GL_cls::msVpDF3GL.size();
    if (n == 0)
        return false;
    // Entries start at 0, so one whose slot names no file for its current frame stays fully
    // transparent.
    mVDrawAlpha.assign(n, 0.0);
    const double base = ctrl->GetBaseAlpha(mspCTimeLink ? mspCTimeLink->GetDoubleIndex(-1) : 0.0);
    const PreviewProperty_cls* property = DF3_cls::mspCProperty;
    const bool together = property == nullptr || property->GetHiding() == 0;
    for (size_t i = 0; i < n; ++i) {
        // With all slots drawn together, entry i stands for slot i.
        DF3Sequence_cls* owner = together ? ctrl->GetPDF3Seq(static_cast<unsigned int>(i)) : this;
        if (owner->GetCurrentFWXStr().empty())
            continue;
        // For example, a factor of 0.5, a base of 0.8 and an entry alpha of 0.5 give 0.2. The
        // factor is this slot's own, even for entries of other slots.
        mVDrawAlpha[i] = mAlphaFactor * base * DF3GL_cls::msVAlpha[i];
    }
    DF3GL_cls::SetBoxScale(DF3GL_cls::msBoxScaleX, DF3GL_cls::msBoxScaleY, DF3GL_cls::msBoxScaleZ);
    return GetPDF3(d)->IsAllocated();
}

int DF3Sequence_cls::GetColorLayerNum() const
{
    const PreviewProperty_cls* property = DF3_cls::mspCProperty;
    if (property && property->GetTextureType() == PreviewProperty_cls::TEXTURE_RGBA)
        return 1;
    const int type = mpFilterCtrl->GetVolumeColorType();
    if (type < 0)
        return 0;
    if (type == 0)
        return 1;
    return GCColoring.GetPVVSize(type);
}

// A negative colour type gives plain white at full factor, type 0 takes the colour from the filter
// chain, and other types look it up in GCColoring by layer.
void DF3Sequence_cls::SetRGBAtoGL(unsigned int layer)
{
    const int type = mpFilterCtrl->GetVolumeColorType();
    const int key = static_cast<int>(layer);
    if (type < 0) {
        mColor[0] = mColor[1] = mColor[2] = 1.0f;
        mAlphaFactor = 1.0f;
    } else if (type == 0) {
        for (int c = 0; c < 3; ++c)
            mColor[c] = mpFilterCtrl->GetVolumeColor(c);
        mAlphaFactor = GCColoring.GetAlphaFactor(key, 0);
    } else {
        GCColoring.CopyRGB(mColor, key, type);
        mAlphaFactor = GCColoring.GetAlphaFactor(key, type);
        const PreviewProperty_cls* property = DF3_cls::mspCProperty;
        if (property && property->GetTextureType() == PreviewProperty_cls::TEXTURE_RGBA)
            mAlphaFactor *= 2.0f;
    }
}

namespace {
// The lambda runs during static initialisation and fills the hooks through which a slot's number
// and last index can be asked; the constant exists only to trigger it.
const bool gFiltersSeamInstalledByDF3Sequence = [] {
    FiltersSeam_cls::mspFnSlotNumber = [](DF3Sequence_cls* owner) { return owner->GetSlotNumber(); };
    FiltersSeam_cls::mspFnLastIndex = [](DF3Sequence_cls* owner) { return owner->GetLastIndex(); };
    return true;
}();
} // namespace
