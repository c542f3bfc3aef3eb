// Idle-time loading of the four slots: how much texture memory one time
// step needs, the prefetch window that fits the texture limit, the memory
// in use, the release and fetch passes of the idle handler and the forced
// update before drawing.
#include <algorithm>
#include <cstdint>

#include "animation/clsTimeCtrl.h"
#include "filters/clsFilterCtrl.h"
#include "preview/clsPreviewProperty.h"
#include "volume/clsDF3GL.h"
#include "volume/clsTexture3DPool.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

PrefetchWindow_cls DF3SeqCtrl_cls::CalcPrefetchWindow(int64_t n)
{
    PrefetchWindow_cls w;
    if (n < 0)
        return w;
    if (n <= 2) {
        w.mAhead = static_cast<int>(n);
        return w;
    }
    // About a quarter of the frames behind the current one, the rest ahead.
    int a = static_cast<int>(std::min<int64_t>(n, 200));
    int b = 0;
    do {
        --a;
        ++b;
    } while (b < a / 3);
    w.mAhead = a;
    w.mBehind = b;
    return w;
}

uint64_t DF3SeqCtrl_cls::CalcStepBytes(uint64_t voxels, bool use3D, int textureType, bool compress)
{
    uint64_t bytes = use3D ? voxels : voxels * 3;
    if (textureType == 1)
        bytes *= 2;
    else if (textureType == 2)
        bytes *= compress ? 1 : 4;
    return bytes;
}

uint64_t DF3SeqCtrl_cls::CalcStepMB(uint64_t voxels, bool use3D, int textureType, bool compress)
{
    return CalcStepBytes(voxels, use3D, textureType, compress) / 1048576;
}

uint64_t DF3SeqCtrl_cls::CalcSpareRoom(uint64_t limitBytes, uint64_t stepBytes, uint64_t frameBytes)
{
    // A limit read from a project may be anything.
    const uint64_t allowed = limitBytes > UINT64_MAX - stepBytes ? UINT64_MAX : limitBytes + stepBytes;
    return frameBytes >= allowed ? 0 : std::min(stepBytes, allowed - frameBytes);
}

unsigned int DF3SeqCtrl_cls::AgeIncrement(bool marked, int playDirection, int index, int currentFrame)
{
    unsigned int inc = marked ? 1 : 6;
    if ((playDirection == 1 && index < currentFrame) || (playDirection == -1 && index > currentFrame))
        inc *= 3;
    return inc;
}

uint64_t DF3SeqCtrl_cls::GetTexMemoryFor1StepAllChannelMB() const
{
    const TextureSettings_cls s = DF3GL_cls::GetTextureSettings();
    return CalcStepMB(GetCurrentTotalSizeAllChannel(), s.mbUse3D, s.mType, s.mbCompress);
}

void DF3SeqCtrl_cls::CalcPrefetchRange(uint64_t stepMB)
{
    if (stepMB == 0)
        stepMB = 1;
    const int64_t n = static_cast<int64_t>(mCCritTexMemoryMB.mValue / stepMB) - 1;
    const PrefetchWindow_cls w = CalcPrefetchWindow(n);
    // Slot 0's frames set the centre for all slots.
    const int centre = mpSlots[0]->GetRemappedIndex(-1);
    // The step moves at least one frame, whatever the clock holds.
    const int step = mspCTimeLink ? std::max(1, mspCTimeLink->GetStep()) : 1;
    mWindowLower = centre - w.mBehind * step;
    mWindowUpper = centre + w.mAhead * step;
}

void DF3SeqCtrl_cls::CalcCurrentUsedMemory()
{
    uint64_t tex = 0, xy = 0, xyz = 0;
    for (DF3Sequence_cls* slot : mpSlots) {
        for (int i = 0; i <= slot->GetLastIndex(); ++i) {
            DF3GL_cls* frame = slot->GetPDF3(i);
            tex += frame->GetAllocatedTextureKB();
            xy += static_cast<uint64_t>(frame->GetAllocatedXYKB());
            xyz += static_cast<uint64_t>(frame->GetAllocatedXYZKB());
        }
    }
    mUsedTexKB = tex;
    mUsedTexMB = tex / 1024;
    mUsedXYMB = xy / 1024;
    mUsedXYZMB = xyz / 1024;
}

bool DF3SeqCtrl_cls::ReleaseOnTextureModeChange()
{
    const TextureSettings_cls s = DF3GL_cls::GetTextureSettings();
    // The factor is baked into luminance-alpha textures only.
    const bool baked = s.mType == PreviewProperty_cls::TEXTURE_LUMINANCE_ALPHA;
    if (s.mbUse3D == mbLoadedUse3D && s.mType == mLoadedTextureType &&
        (!baked || s.mLuminanceFactor == mLoadedLuminanceFactor))
        return false;
    mbLoadedUse3D = s.mbUse3D;
    ReleaseAllDF3Seq(1, true);
    CalcCurrentUsedMemory();
    UpdateTexturePool();
    return true;
}

void DF3SeqCtrl_cls::UpdateTexturePool()
{
    const TextureSettings_cls s = DF3GL_cls::GetTextureSettings();
    std::vector<Storage3D_cls> wanted;
    uint64_t step = 0;
    if (s.mbUse3D) {
        for (DF3Sequence_cls* slot : mpSlots) {
            const Storage3D_cls w = slot->GetPDF3()->GetWanted3DStorage(s);
            if (w.IsValid()) {
                wanted.push_back(w);
                step += static_cast<uint64_t>(w.mBytes);
            }
        }
    }
    mpTexturePool->KeepOnly(wanted);
    mpTexturePool->Trim(CalcSpareRoom(mCCritTexMemoryMB.mValue * uint64_t(1048576), step, mUsedTexKB * 1024));
    mpTexturePool->SetCapacity(step);
}

int DF3SeqCtrl_cls::IdleProcessesFetch()
{
    if (!mbPrefetch)
        return 0;
    const uint64_t step = GetTexMemoryFor1StepAllChannelMB();
    if (step == 0)
        return 0;
    CalcPrefetchRange(step);
    CalcCurrentUsedMemory();
    int result = 0;
    for (DF3Sequence_cls* slot : mpSlots)
        result |= slot->IdleProcessesFetch();
    return result;
}

bool DF3SeqCtrl_cls::IdleProcessesRelease(int slot, bool forced)
{
    if (ReleaseOnTextureModeChange())
        return true;
    CalcCurrentUsedMemory();
    UpdateTexturePool();
    const uint64_t step = GetTexMemoryFor1StepAllChannelMB();
    if (step == 0)
        return false;
    CalcPrefetchRange(step);
    bool released = false;
    for (int i = 0; i < kSlotCount; ++i)
        if (slot < 0 || slot == i)
            released = mpSlots[i]->IdleProcessesRelease(forced) || released;
    return released;
}

bool DF3SeqCtrl_cls::IdleProcessesMainEach(int slot, unsigned int index, bool force, bool dataOnly)
{
    DF3Sequence_cls* seq = mpSlots[slot];
    const int r = seq->IdleProcessesMain(static_cast<int>(std::min<unsigned int>(index, 0x7fffffff)), force, dataOnly);
    return (r & 2) != 0 || !seq->GetPFilterCtrl()->GetVolumeValidity();
}

bool DF3SeqCtrl_cls::CheckUpdate()
{
    ReleaseOnTextureModeChange();
    bool ready = true;
    // The voxels come before any texture is made from them: the following
    // frames the remap blends into the current ones, and the current frames
    // whose voxels colour another slot's texture.
    if (mspCTimeLink && mspCTimeLink->mCUseTimeRemap.mValue) {
        for (int i = 0; i < kSlotCount; ++i) {
            DF3Sequence_cls* seq = mpSlots[i];
            if (seq->GetRemapInterpolateFactor() == 0.0f)
                continue;
            const int next = std::min(seq->GetRemappedIndex(-1) + 1, seq->GetLastIndex());
            ready = IdleProcessesMainEach(i, static_cast<unsigned int>(next), true, true) && ready;
        }
    }
    // A frame whose read fails here is told now and is not ready in this
    // update; from the next one on it counts as ready.
    for (int i = 0; i < kSlotCount; ++i)
        ready = IdleProcessesMainEach(i, static_cast<unsigned int>(mpSlots[i]->GetRemappedIndex(-1)), true, true) &&
                ready;
    for (int i = 0; i < kSlotCount; ++i)
        ready = IdleProcessesMainEach(i, static_cast<unsigned int>(mpSlots[i]->GetRemappedIndex(-1)), true, false) &&
                ready;
    CalcCurrentUsedMemory();
    UpdateTexturePool();
    const uint64_t step = GetTexMemoryFor1StepAllChannelMB();
    if (step != 0) {
        CalcPrefetchRange(step);
        for (DF3Sequence_cls* slot : mpSlots)
            slot->IdleProcessesRelease(true);
    }
    return ready;
}

void DF3SeqCtrl_cls::ReleaseStepDF3(int slot, int index, int mode, bool keepCurrent)
{
    for (int i = 0; i < kSlotCount; ++i)
        if (slot < 0 || slot == i)
            mpSlots[i]->ReleaseStep(static_cast<unsigned int>(std::max(0, index)), mode, keepCurrent);
}

void DF3SeqCtrl_cls::ReleaseAllDF3Seq(int mode, bool keepCurrent)
{
    for (DF3Sequence_cls* slot : mpSlots)
        slot->ReleaseAll(mode, keepCurrent);
    // The textures made from now on are of the settings in force.
    if (mode & 1) {
        const TextureSettings_cls s = DF3GL_cls::GetTextureSettings();
        mLoadedTextureType = s.mType;
        mLoadedLuminanceFactor = s.mLuminanceFactor;
    }
    for (int i = 0; i < DF3Sequence_cls::kFrameCount; ++i)
        mpCheckTree[i].ClearTree();
}

void DF3SeqCtrl_cls::SetFileChangedTagAllChannel()
{
    for (DF3Sequence_cls* slot : mpSlots)
        slot->SetFileChangedTagAll();
}

bool DF3SeqCtrl_cls::IdlePass()
{
    if (IdleProcessesRelease(-1, false))
        return true;
    return IdleProcessesFetch() != 0;
}

bool DF3SeqCtrl_cls::IsUploadInProgress() const
{
    for (DF3Sequence_cls* slot : mpSlots)
        for (int i = 0; i <= slot->GetLastIndex(); ++i)
            if (slot->GetPDF3(i)->IsTexObjectBindInProgress())
                return true;
    return false;
}
