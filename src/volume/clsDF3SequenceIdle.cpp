// Idle-time loading of one slot: one step of work for a frame, prefetch of
// the frames playback will show next, ages of unused frames and eviction of
// the oldest when memory runs over its limits.
#include <algorithm>

#include "animation/clsTimeCtrl.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

int DF3Sequence_cls::IdleProcessesMain(int index, bool force, bool dataOnly)
{
    const int i = ClampIndex(index);
    DF3GL_cls& frame = mVFrames[i];
    DF3SeqCtrl_cls* ctrl = mspCParentCtrlLink;
    if (!frame.GetReadStatus() || frame.GetFilePathWXStr().empty())
        return 2;
    // QuickShow loads nothing while the slot has a frame to show; a slot
    // without one (a series just opened) loads the frame it will show, or
    // the views would draw an empty box for as long as QuickShow is on.
    if (ctrl && ctrl->mbQuickShow && (IsQuickReady(i) || GetQuickIndex() != i))
        return 2;
    if (frame.IsFileChanged())
        frame.Release();
    wxWindow* parent = DF3_cls::GetMessageParent();
    if (!frame.IsAllocated()) {
        frame.ReadHeader(parent);
        if (!frame.GetReadStatus())
            return 1;
        frame.Allocate();
        if (!frame.GetReadStatus())
            return 1;
        if (!force)
            return 1;
    }
    if (frame.ReadBodyIfNotFinished(force, parent)) {
        if (!frame.GetReadStatus() || !force)
            return 1;
    } else if (!frame.GetReadStatus()) {
        return 1;
    }
    const bool use3D = DF3GL_cls::GetTextureSettings().mbUse3D;
    if (!use3D && !frame.IsXYUnavailable()) {
        if (!frame.IsAllocatedXY()) {
            frame.AllocateXY();
            // Without memory for the stacks the frame goes on with its z
            // slices: waiting for memory here would only repaint the views
            // and run the idle passes without end.
            if (!frame.IsAllocatedXY())
                frame.GiveUpXY();
            else if (!force)
                return 1;
        }
        if (frame.IsAllocatedXY() && !frame.IsXYConstructFinished()) {
            frame.ConstructXYAxisData(force);
            if (!force)
                return 1;
        }
    }
    if (dataOnly)
        return 2;
    const bool current = i == CurrentDataIndex();
    const bool hasTextures = frame.IsTexObjectGenFinished() || frame.IsTexObjectGenInProcess();
    // Textures built in the other mode are rebuilt in the current one, and
    // the current frame's when the slot that colours it has moved on.
    if (frame.IsDirty() || frame.IsTexObjectDeleteInProgress() || (hasTextures && frame.IsBuilt3D() != use3D) ||
        (current && frame.IsTexObjectBindFinished() && frame.IsColouringBehind())) {
        frame.DeleteTexObjects(force, current);
        if (!force)
            return 1;
    }
    if (!frame.IsTexObjectGenFinished()) {
        frame.GenerateTexObjects(force, current);
        if (!force)
            return 1;
    }
    if (!frame.IsTexObjectBindFinished()) {
        if (frame.BindTexObjects(force))
            return force ? 2 : 3;
        return 0;
    }
    return 2;
}

void DF3Sequence_cls::UpdatePreFetchList()
{
    const size_t n = static_cast<size_t>(mLastIndex) + 1;
    if (mVPrefetch.size() != n)
        mVPrefetch.resize(n);
    std::fill(mVPrefetch.begin(), mVPrefetch.end(), 0);
    if (mspCTimeLink == nullptr)
        return;
    const int step = std::max(1, mspCTimeLink->GetStep());
    const int max = mspCTimeLink->GetMaxFrame();
    for (int t = 0; t <= max; t += step)
        mVPrefetch[static_cast<size_t>(GetRemappedIndex(t))] = 1;
}

void DF3Sequence_cls::MarkUsed(int index)
{
    mVFrames[index].SetTexAge(0);
    mVFrames[index].SetDataAge(0);
}

int DF3Sequence_cls::IdleProcessesFetch()
{
    UpdatePreFetchList();
    DF3SeqCtrl_cls* ctrl = mspCParentCtrlLink;
    if (ctrl == nullptr || mspCTimeLink == nullptr)
        return 0;
    const int c = CurrentDataIndex();
    const int waMin = mspCTimeLink->mCWorkAreaMin.mValue;
    const int waMax = mspCTimeLink->mCWorkAreaMax.mValue;
    auto visit = [&](int j) {
        if (j < waMin || j > waMax || !mVPrefetch[static_cast<size_t>(j)])
            return false;
        MarkUsed(j);
        return (IdleProcessesMain(j, false, false) & 1) != 0;
    };
    for (int j = c; j < ctrl->mWindowUpper && j <= mLastIndex; ++j)
        if (visit(j))
            return 1;
    for (int j = c; j > ctrl->mWindowLower && j >= 0; --j)
        if (visit(j))
            return 1;
    return 0;
}

void DF3Sequence_cls::EvaluateOldPoint()
{
    TimeCtrl_cls* time = mspCTimeLink;
    DF3SeqCtrl_cls* ctrl = mspCParentCtrlLink;
    if (time == nullptr || ctrl == nullptr)
        return;
    if (!time->mbPlay)
        time->mPlayDirection = 0;
    MarkUsed(CurrentDataIndex());
    for (int i = 0; i <= mLastIndex; ++i) {
        const bool marked = static_cast<size_t>(i) < mVPrefetch.size() && mVPrefetch[i] != 0;
        const unsigned int inc = DF3SeqCtrl_cls::AgeIncrement(marked, time->mPlayDirection, i, time->mCurrentFrame);
        DF3GL_cls& frame = mVFrames[i];
        if (frame.IsTexObjectGenFinished() || frame.IsTexObjectGenInProcess())
            frame.SetTexAge(frame.GetTexAge() + inc);
        if (frame.IsAllocated())
            frame.SetDataAge(frame.GetDataAge() + inc);
        if (marked && ctrl->mWindowLower < i && i < ctrl->mWindowUpper)
            MarkUsed(i);
    }
}

int DF3Sequence_cls::PickOldest(const std::vector<unsigned int>& ages, const std::vector<bool>& eligible, int current)
{
    int best = -1;
    unsigned int oldest = 0;
    for (size_t i = 0; i < ages.size() && i < eligible.size(); ++i) {
        // The strict comparison leaves ties with the lowest index.
        if (static_cast<int>(i) != current && eligible[i] && ages[i] > oldest) {
            oldest = ages[i];
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool DF3Sequence_cls::IdleProcessesRelease(bool forced)
{
    DF3SeqCtrl_cls* ctrl = mspCParentCtrlLink;
    if (ctrl == nullptr)
        return false;
    const int current = CurrentDataIndex();
    if (current != mEvaluatedIndex)
        EvaluateOldPoint();
    mEvaluatedIndex = current;

    const size_t n = static_cast<size_t>(mLastIndex) + 1;
    std::vector<unsigned int> texAges(n), dataAges(n);
    std::vector<bool> hasTex(n), hasXY(n), hasXYZ(n);
    for (size_t i = 0; i < n; ++i) {
        const DF3GL_cls& f = mVFrames[i];
        texAges[i] = f.GetTexAge();
        dataAges[i] = f.GetDataAge();
        hasTex[i] = f.IsTexObjectGenFinished() || f.IsTexObjectGenInProcess();
        hasXY[i] = f.IsAllocatedXY();
        hasXYZ[i] = f.IsAllocated();
    }
    const int texCandidate = PickOldest(texAges, hasTex, current);
    const int xyCandidate = PickOldest(dataAges, hasXY, current);
    const int xyzCandidate = PickOldest(dataAges, hasXYZ, current);

    const uint64_t margin[3] = {forced ? 8u : 0u, forced ? 16u : 0u, forced ? 24u : 0u};
    bool released = false;
    if (ctrl->mUsedTexMB > ctrl->mCCritTexMemoryMB.mValue + margin[0] && texCandidate >= 0) {
        mVFrames[texCandidate].DeleteTexObjects(true, false);
        released = true;
    }
    if (!DF3GL_cls::GetTextureSettings().mbUse3D &&
        ctrl->mUsedXYMB > ctrl->mCCritXYMemoryMB.mValue + margin[1] && xyCandidate >= 0) {
        mVFrames[xyCandidate].ReleaseXY();
        released = true;
    }
    if (ctrl->mUsedXYZMB > ctrl->mCCritXYZMemoryMB.mValue + margin[2] && xyzCandidate >= 0) {
        mVFrames[xyzCandidate].Release();
        return true;
    }
    return released;
}

bool DF3Sequence_cls::IsQuickReady(int index) const
{
    // Textures of a file the frame no longer names (data opened over it)
    // are not this slot's data.
    const DF3GL_cls& frame = mVFrames[ClampIndex(index)];
    return frame.IsTexObjectBindFinished() && !frame.IsFileChanged();
}

int DF3Sequence_cls::GetQuickIndex()
{
    if (mspCTimeLink == nullptr)
        return 0;
    const int now = mspCTimeLink->mCurrentFrame;
    for (int t = now; t >= 0; --t) {
        const int d = GetRemappedIndex(t);
        if (IsQuickReady(d))
            return d;
    }
    const int max = mspCTimeLink->GetMaxFrame();
    for (int t = now; t <= max; ++t) {
        const int d = GetRemappedIndex(t);
        if (IsQuickReady(d))
            return d;
    }
    return CurrentDataIndex();
}

void DF3Sequence_cls::ReleaseStep(unsigned int index, int mode, bool keepCurrent)
{
    const int i = std::min(static_cast<int>(std::min<unsigned int>(index, kFrameCount - 1)), kFrameCount - 1);
    DF3GL_cls& frame = mVFrames[i];
    const bool current = i == CurrentDataIndex();
    if (frame.IsTexObjectGenFinished() || frame.IsTexObjectGenInProcess())
        frame.DeleteTexObjects(true, current);
    frame.ClearProcessed();
    if (mode & 2) {
        if (frame.IsAllocatedXY())
            frame.ReleaseXY();
        if (frame.IsAllocated()) {
            if (current && keepCurrent)
                frame.FakeRelease();
            else
                frame.Release();
        }
        frame.SetReadStatus(true);
    }
}

void DF3Sequence_cls::ReleaseAll(int mode, bool keepCurrent)
{
    for (int i = 0; i <= mLastIndex && i < kFrameCount; ++i)
        ReleaseStep(static_cast<unsigned int>(i), mode, keepCurrent);
}

void DF3Sequence_cls::SetFileChangedTagAll()
{
    // Every frame that holds voxels, also past the last index: a project
    // being read has cleared the list its frames will name again.
    for (DF3GL_cls& frame : mVFrames)
        frame.SetFileChangedTag();
}
