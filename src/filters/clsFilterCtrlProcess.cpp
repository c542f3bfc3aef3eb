// Running a slot's chain over one frame, and the signatures that tell when a
// result computed earlier is still valid.
#include <cstring>
#include <new>

#include <wx/intl.h>

#include "animation/clsTimeCtrl.h"
#include "base/clsCLocale.h"
#include "base/clsMsgBox.h"
#include "filters/VoxelFilterSupport.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"

namespace {

unsigned char* AllocateBuffer(size_t n)
{
    return new (std::nothrow) unsigned char[n];
}

// The scene clock's frame, which the measuring filters key their results by.
int CurrentFrame()
{
    TimeCtrl_cls* time = SlotsClock();
    return time != nullptr ? time->mCurrentFrame : 0;
}

bool IsObjectWithOwnState(int type)
{
    return type == kFilterIsosurface || type == kFilterCrossSection || type == kFilterPovObject ||
           type == kFilterThreeView;
}

bool TakesDataAtItsPlace(int type)
{
    return type == kFilterIsosurface || type == kFilterPovObject || type == kFilterCrossSection ||
           type == kFilterFixPosition || type == kFilterCenterOfMass || type == kFilterThreeView;
}

} // namespace

unsigned char* (*FilterCtrl_cls::mspAllocateBuffer)(size_t) = AllocateBuffer;

void FilterCtrl_cls::FreeBuffers()
{
    delete[] mpBuffer[0];
    delete[] mpBuffer[1];
    mpBuffer[0] = mpBuffer[1] = nullptr;
    mbBufferAllocated = false;
    mBufferSize = 0;
}

bool FilterCtrl_cls::PrepareBuffers(size_t n)
{
    if (mbBufferAllocated && mBufferSize == n)
        return true;
    FreeBuffers();
    mpBuffer[0] = mspAllocateBuffer(n);
    mpBuffer[1] = mspAllocateBuffer(n);
    if (mpBuffer[0] == nullptr || mpBuffer[1] == nullptr) {
        FreeBuffers();
        return false;
    }
    mbBufferAllocated = true;
    mBufferSize = n;
    ++mBufferAllocations;
    return true;
}

bool FilterCtrl_cls::IsNextFilterIsVolume(int position) const
{
    int index = 0;
    for (const FilterBase_cls* item : mLpCFilter) {
        if (index++ <= position)
            continue;
        if (item->mType == kFilterVolume)
            return true;
        if (item->mbDataFilter)
            return false;
    }
    return false;
}

int FilterCtrl_cls::CountDataFilterNumber() const
{
    int count = 0;
    for (FilterBase_cls* item : mLpCFilter)
        if (item->mbDataFilter && item->IsValid())
            ++count;
    TimeCtrl_cls* time = SlotsClock();
    if (time != nullptr && time->mCUseTimeRemap.mValue)
        ++count;
    return count;
}

void FilterCtrl_cls::ProcessXYZData(unsigned char* dst, const unsigned char* src, const unsigned int* dims,
                                    bool blend, float t, const unsigned char* src2, int frame,
                                    unsigned long long source)
{
    if (dst == nullptr || src == nullptr || dims == nullptr)
        return;
    const size_t n = size_t(dims[0]) * dims[1] * dims[2];
    if (n == 0)
        return;
    const bool blending = t != 0.0f && blend && src2 != nullptr;
    // The processing buffers are needed only for a blend or a data filter;
    // a chain of objects never holds two more copies of a frame.
    bool needBuffers = blending;
    for (FilterBase_cls* item : mLpCFilter)
        needBuffers = needBuffers || (item->mbDataFilter && item->IsValid());
    if (needBuffers && !PrepareBuffers(n)) {
        MsgBox(nullptr,
               wxString(_("Memory Allocation for the filter buffers fails. The frame is shown unfiltered.")),
               wxString(_("Error")));
        std::memmove(dst, src, n);
        return;
    }

    mPingPong = 0;
    const unsigned char* input = src;
    if (blending) {
        unsigned char* out = mpBuffer[0];
        const float keep = 1.0f - t;
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<unsigned char>(static_cast<int>(src[i] * keep + src2[i] * t));
        mPingPong = 1;
        input = out;
    }

    // The objects that keep the voxels they are handed (a primitive coloured
    // by the data, a surface) take the current frame's only: a frame read
    // ahead or exported may be released before they draw again. What the
    // measuring items find is kept per frame.
    const bool current = frame < 0;
    if (current)
        frame = CurrentFrame();
    int position = 0;
    for (FilterBase_cls* item : mLpCFilter) {
        const int type = item->mType;
        if (type == kFilterVolume) {
            if (dst != input)
                std::memcpy(dst, input, n);
        } else if (TakesDataAtItsPlace(type) && (current || !IsObjectWithOwnState(type))) {
            if (IsObjectWithOwnState(type))
                item->TakeVoxelsOf(source);
            item->RefreshFilter(input, dims, frame);
        }
        if (item->mbDataFilter && item->IsValid()) {
            unsigned char* out;
            if (IsNextFilterIsVolume(position)) {
                out = dst;
            } else {
                out = mpBuffer[mPingPong];
                mPingPong = 1 - mPingPong;
            }
            item->ProcessXYZData(out, input, dims);
            input = out;
        }
        ++position;
    }
}

bool FilterCtrl_cls::IsObjectHoldingOtherVoxels(unsigned long long source) const
{
    for (FilterBase_cls* item : mLpCFilter)
        if (IsObjectWithOwnState(item->mType) && item->IsBuiltFromVoxels() && !item->HoldsVoxelsOf(source))
            return true;
    return false;
}

wxString FilterCtrl_cls::MakeSignature(double time, FilterBase_cls* item, bool* objectsAsk) const
{
    wxString signature = CLocale_cls::FormatWX("%g", time) + wxT("::");
    bool ask = false;
    for (FilterBase_cls* other : mLpCFilter) {
        signature += other->GetFilterStatusStr();
        signature += other->GetAdvancedStatusStr();
        // A rotation's voxels follow the box's proportions too.
        if (other->mType == kFilterDataRotate && other->IsValid()) {
            const double* scale = FilterBase_cls::msABoxScale;
            signature += CLocale_cls::FormatWX("%g:%g:%g::", scale[0], scale[1], scale[2]);
        }
        if (other == item)
            break;
        if (IsObjectWithOwnState(other->mType))
            ask = other->IsReprocessRequired() || ask;
    }
    if (objectsAsk != nullptr)
        *objectsAsk = ask;
    return signature;
}

bool FilterCtrl_cls::IsReprocessRequired(int frame, double time, FilterBase_cls* item)
{
    // Frames past the table cannot be remembered: they are always processed.
    if (item == nullptr && (frame < 0 || frame >= kFrameCount))
        return true;
    bool result = false;
    const wxString signature = MakeSignature(time, item, &result);
    wxString& stored = item != nullptr ? item->mStrStatus : mVStrSignature[static_cast<size_t>(frame)];
    if (signature != stored)
        result = true;
    stored = signature;
    return result;
}
