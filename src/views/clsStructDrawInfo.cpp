/*
 * Stores copies of a view's drawing inputs and decides whether two such sets are equal. The
 * setters copy fixed numbers of elements out of the caller's arrays, so a snapshot stays valid
 * when the settings behind it change. The comparison goes through the stored fields and stops at
 * the first difference, and a force flag on either side decides it at once.
 */
#include "views/clsStructDrawInfo.h"

#include <algorithm>

StructDrawInfo::StructDrawInfo()
    : mCCamera(0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0)
{
    mCCamera.SetAncPos(0.0, 0.0, 0.0);
}

// The setters from here to SetCopyTo do not check their pointers: the caller must pass at least
// kFlagNum flags here and three elements to the others.
void StructDrawInfo::SetBoolList(const bool* flags) { std::copy(flags, flags + kFlagNum, mbFlag); }
void StructDrawInfo::SetBoolPolygon(const bool* flags) { std::copy(flags, flags + 3, mbPolygon); }
void StructDrawInfo::SetBoolMirror(const bool* flags) { std::copy(flags, flags + 3, mbMirror); }
void StructDrawInfo::SetBoolCopying(const bool* flags) { std::copy(flags, flags + 3, mbCopying); }
void StructDrawInfo::SetCopyFrom(const int* counts) { std::copy(counts, counts + 3, mCopyFrom); }
void StructDrawInfo::SetCopyTo(const int* counts) { std::copy(counts, counts + 3, mCopyTo); }

void StructDrawInfo::SetBoxInfo(const double* min, const double* max, const double* rotation)
{
    // mBox is one run of ten values: minimum at 0 to 2, maximum at 3 to 5, rotation at 6 to 9.
    // operator== compares it as a whole, so the layout matters only to code that reads single
    // entries.
    std::copy(min, min + 3, mBox);
    std::copy(max, max + 3, mBox + 3);
    std::copy(rotation, rotation + 4, mBox + 6);
}

void StructDrawInfo::SetLightInfo(int count, const float (*positions)[4], const float (*colours)[4])
{
    // A count of 70 becomes 64 and -1 becomes 0. Entries past the count keep values from an
    // earlier call, which does no harm because operator== looks only at the first mLightNum.
    mLightNum = std::clamp(count, 0, kLightMax);
    for (int i = 0; i < mLightNum; ++i) {
        std::copy(positions[i], positions[i] + 4, mLightPos[i]);
        std::copy(colours[i], colours[i] + 4, mLightColor[i]);
    }
}

void StructDrawInfo::SetClipInfo(const double* min, const double* max)
{
    std::copy(min, min + 3, mClipMin);
    std::copy(max, max + 3, mClipMax);
}

void StructDrawInfo::SetShadeInfo(const double* offset) { std::copy(offset, offset + 3, mShade); }
void StructDrawInfo::SetFilenames(const std::vector<wxString>& names) { mVStrFilename = names; }

void StructDrawInfo::SetClipInfoNew(const std::vector<std::vector<double>>& planes)
{
    // The old list goes first, so an empty argument leaves no extra clip box from an earlier call.
    mVClipPlanes.clear();
    if (!planes.empty())
        mVClipPlanes.push_back(planes.front());
}

namespace {
// Element by element with ==: a NaN differs from everything, signed zeros
// are equal, which a byte comparison would get the other way round.
template <class T>
bool SameArray(const T* a, const T* b, int n)
{
    for (int i = 0; i < n; ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}
} // namespace

bool operator==(const StructDrawInfo& a, const StructDrawInfo& b)
{
    // A forced snapshot is not even equal to itself.
    if (a.mbForce || b.mbForce)
        return false;
    if (!(a.mCCamera == b.mCCamera) || !(a.mCAnchor == b.mCAnchor))
        return false;
    // The selected item is compared by address and never dereferenced, so a change inside the same
    // item does not show here.
    if (a.mDataFrame != b.mDataFrame || a.mWidth != b.mWidth || a.mHeight != b.mHeight ||
        a.mViewMode != b.mViewMode || a.mManipulator != b.mManipulator || a.mMoveMode != b.mMoveMode ||
        a.mpSelected != b.mpSelected)
        return false;
    if (!SameArray(a.mbFlag, b.mbFlag, StructDrawInfo::kFlagNum))
        return false;
    // The order of the names counts too: the same files in other channels compare as different.
    if (a.mVStrFilename != b.mVStrFilename)
        return false;
    if (!SameArray(a.mbPolygon, b.mbPolygon, 3) || !SameArray(a.mbMirror, b.mbMirror, 3) ||
        !SameArray(a.mbCopying, b.mbCopying, 3) || !SameArray(a.mCopyFrom, b.mCopyFrom, 3) ||
        !SameArray(a.mCopyTo, b.mCopyTo, 3))
        return false;
    // The light counts must match before the loop below, which uses a's count to index both
    // snapshots.
    if (!SameArray(a.mBox, b.mBox, 10) || a.mLightNum != b.mLightNum)
        return false;
    for (int i = 0; i < a.mLightNum; ++i)
        if (!SameArray(a.mLightPos[i], b.mLightPos[i], 4) || !SameArray(a.mLightColor[i], b.mLightColor[i], 4))
            return false;
    if (!SameArray(a.mClipMin, b.mClipMin, 3) || !SameArray(a.mClipMax, b.mClipMax, 3))
        return false;
    // With equal list counts settled here, the loop can index both sides with one i.
    if (a.mVClipPlanes.size() != b.mVClipPlanes.size())
        return false;
    for (size_t i = 0; i < a.mVClipPlanes.size(); ++i) {
        const auto& p = a.mVClipPlanes[i];
        const auto& q = b.mVClipPlanes[i];
        // The lengths are compared first, since SameArray reads p.size() elements from both and
        // would run past a shorter q.
        if (p.size() != q.size() || !SameArray(p.data(), q.data(), static_cast<int>(p.size())))
            return false;
    }
    return SameArray(a.mShade, b.mShade, 3);
}
