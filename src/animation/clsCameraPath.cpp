/*
 * Holds a camera as five keyed parameters (position, up, anchor, turn and sky point) and works out
 * from them the pose at a given time. GetSetCurrentPos interpolates them, builds the view frame
 * and the focus point, and leaves the result in mCPosDir, mCurrentAnc and mFocusPoint. Position
 * and up are linked as master and slave, so that their keys stay paired by index; the editing
 * methods rely on this, and copying and reading restore the link when done. Key edits go through
 * the parameters' own key methods, some grouped into one undo block. Serialize and ReadStrLine
 * must keep the same order of blocks.
 */
#include "animation/clsCameraPath.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/clsBlockMarker.h"
#include "base/clsReadRefusals.h"
#include "base/clsMyVector.h"
#include "base/clsUndoManager.h"
#include "animation/clsStereoGram.h"

namespace {

// Written last by Serialize and looked for by ReadStrLine; with a different text, reading an
// existing file would run on past the camera's block.
const wchar_t kBlockEnd[] = L"--END";
// An older end marker of the settings part.
const wchar_t kLegacyEnd[] = L"--AnchorPos";

// Works one component at a time, so out may be the same array as a or b.
void Sub(const double* a, const double* b, double* out)
{
    for (int k = 0; k < 3; ++k)
        out[k] = a[k] - b[k];
}

// Needed beside the length tests because an infinite or NaN component can come out of a division
// or an overflow.
bool Finite3(const double* v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Groups the key changes made during its lifetime into one undo step. The destructor closes the
// block on any way out of the scope, and copying is barred because a copy would close it a second
// time.
class ScopedUndoBlock {
public:
    ScopedUndoBlock() { GCUndoList.OpenBlock(); }
    ~ScopedUndoBlock() { GCUndoList.CloseBlock(); }
    ScopedUndoBlock(const ScopedUndoBlock&) = delete;
    ScopedUndoBlock& operator=(const ScopedUndoBlock&) = delete;
};

} // namespace

CameraPath_cls::CameraPath_cls()
    : mCCamPos(3, L"CamPos"), mCCamTop(3, L"CamTop"), mCAncPos(3, L"AncPos"), mCCamRotYPR(3, L"CamRotYPR"),
      mCCamSky(3, L"CamSky")
{
    InitializeCamera();
}

// The stereogram is shared with the source, not duplicated. The settings list is built anew by
// ReDefineList, because its entries point at members and must point at those of this object.
CameraPath_cls::CameraPath_cls(const CameraPath_cls& other)
    : DrawPath_cls(other), mCCamPos(3, L"CamPos"), mCCamTop(3, L"CamTop"), mCAncPos(3, L"AncPos"),
      mCCamRotYPR(3, L"CamRotYPR"), mCCamSky(3, L"CamSky"), mpCStereoGram(other.mpCStereoGram),
      mCurrentDoubleIndex(other.mCurrentDoubleIndex), mCPosDir(other.mCPosDir),
      mDistanceToFocus(other.mDistanceToFocus)
{
    // The parameters are copied by value; copy-constructing them would hand
    // the source's partner links to the copy.
    mCCamPos.CopyFromP(&other.mCCamPos);
    mCCamTop.CopyFromP(&other.mCCamTop);
    mCAncPos.CopyFromP(&other.mCAncPos);
    mCCamRotYPR.CopyFromP(&other.mCCamRotYPR);
    mCCamSky.CopyFromP(&other.mCCamSky);
    LinkOwnParameters();
    std::copy(other.mCurrentAnc, other.mCurrentAnc + 3, mCurrentAnc);
    std::copy(other.mFocusPoint, other.mFocusPoint + 3, mFocusPoint);
    CopySettings(other);
    ReDefineList();
}

// Clears the links of all five parameters first, so that none still points into another camera,
// then makes the up direction the slave of the position. Must run after anything that may have
// changed the links.
void CameraPath_cls::LinkOwnParameters()
{
    for (Parameters_cls* p : {&mCCamPos, &mCCamTop, &mCAncPos, &mCCamRotYPR, &mCCamSky}) {
        p->mpCMaster = nullptr;
        p->mpCSlave = nullptr;
    }
    mCCamPos.SetSlaveParam(&mCCamTop);
}

// Copies the key texts along with the values, for a camera whose list has not been built yet;
// CopyFromP needs the values alone.
void CameraPath_cls::CopySettings(const CameraPath_cls& other)
{
    mCUseSky.mStrKey = other.mCUseSky.mStrKey;
    mCGeometry.mStrKey = other.mCGeometry.mStrKey;
    mCVAngle.mStrKey = other.mCVAngle.mStrKey;
    mCUseSky.mValue = other.mCUseSky.mValue;
    mCGeometry.mValue = other.mCGeometry.mValue;
    mCVAngle.mValue = other.mCVAngle.mValue;
}

void CameraPath_cls::InitializeCamera()
{
    for (Parameters_cls* p : {&mCCamPos, &mCCamTop, &mCAncPos})
        p->mbCameraParam = true;
    mCCamPos.ExecCommandTimeDependent(true);
    mCCamTop.ExecCommandTimeDependent(true);

    // The start pose stands 1.5 in front of the anchor at the origin and looks along negative z,
    // with y up.
    const double pos[3] = {0.0, 0.0, 1.5};
    const double up[3] = {0.0, 1.0, 0.0};
    const double zero[3] = {0.0, 0.0, 0.0};
    // With CameraUseSky on, this sky and the start position give the up (0, 0, 98.5), which lies
    // along the line of sight, so the start pose would then get the fallback frame.
    const double sky[3] = {0.0, 0.0, 100.0};
    mCCamPos.ExecCommandInitSet(pos);
    mCCamTop.ExecCommandInitSet(up);
    mCAncPos.ExecCommandInitSet(zero);
    mCCamSky.ExecCommandInitSet(sky);
    mCCamRotYPR.ExecCommandInitSet(zero);
    LinkOwnParameters();
    std::fill(mCurrentAnc, mCurrentAnc + 3, 0.0);

    mCConfItemList.Clear();
    mCConfItemList.mbSetDefault = true;
    mCConfItemList.Add(&mCUseSky, wxT("CameraUseSky="), wxT("0"));
    mCConfItemList.Add(&mCGeometry, wxT("CameraGeometry="), wxT("0"));
    mCConfItemList.Add(&mCVAngle, wxT("CameraVAngle="), wxT("45"));
    LimitReads();
}

void CameraPath_cls::LimitReads()
{
    // A geometry past the list is held at its nearest entry (a camera type
    // the scene can write); the angle is taken into the range the dialog
    // offers.
    mCGeometry.SetReadRange(GEOMETRY_PERSPECTIVE, GEOMETRY_PANORAMIC);
    mCVAngle.SetReadRange(1, 180);
}

// Rebuilds the list around the present values: the default flag is lowered while the entries go in
// with empty defaults, then put back as it was.
void CameraPath_cls::ReDefineList()
{
    const bool setDefault = mCConfItemList.mbSetDefault;
    mCConfItemList.Clear();
    mCConfItemList.mbSetDefault = false;
    mCConfItemList.Add(&mCUseSky, wxT("CameraUseSky="), wxString());
    mCConfItemList.Add(&mCGeometry, wxT("CameraGeometry="), wxString());
    mCConfItemList.Add(&mCVAngle, wxT("CameraVAngle="), wxString());
    mCConfItemList.mbSetDefault = setDefault;
    LimitReads();
}

// Takes over keys and settings but leaves the stereogram link and the last computed pose alone, so
// the pose is out of date until GetSetCurrentPos runs again. Null and self are ignored.
void CameraPath_cls::CopyFromP(const CameraPath_cls* other)
{
    if (other == nullptr || other == this)
        return;
    mCCamPos.CopyFromP(&other->mCCamPos);
    mCCamTop.CopyFromP(&other->mCCamTop);
    mCAncPos.CopyFromP(&other->mCAncPos);
    mCCamRotYPR.CopyFromP(&other->mCCamRotYPR);
    mCCamSky.CopyFromP(&other->mCCamSky);
    LinkOwnParameters();
    mCUseSky.mValue = other->mCUseSky.mValue;
    mCGeometry.mValue = other->mCGeometry.mValue;
    mCVAngle.mValue = other->mCVAngle.mValue;
}

// Looks up a value at t without disturbing the parameter. Interpolating overwrites mpCurrentValue,
// so that is saved first and put back after out is filled; out needs room for three numbers, and
// dimensions the parameter lacks become 0.
void CameraPath_cls::ValueAt(Parameters_cls& param, double t, double* out)
{
    const unsigned int n = param.GetDimension();
    std::vector<double> saved(param.mpCurrentValue, param.mpCurrentValue + n);
    const double* v = param.GetPInterpolatedValue(t, 0.0);
    for (unsigned int k = 0; k < 3; ++k)
        out[k] = k < n ? v[k] : 0.0;
    std::copy(saved.begin(), saved.end(), param.mpCurrentValue);
}

// Unlike ValueAt, this leaves the parameters' current values at t, which both ApplySky methods
// then read.
void CameraPath_cls::GetSetCurrentPos(double t)
{
    mCurrentDoubleIndex = t;
    double P[3], T[3], S[3], A[3], R[3];
    std::copy_n(mCCamPos.GetPInterpolatedValue(t, 0.0), 3, P);
    std::copy_n(mCCamTop.GetPInterpolatedValue(t, 0.0), 3, T);
    std::copy_n(mCCamSky.GetPInterpolatedValue(t, 0.0), 3, S);
    std::copy_n(mCAncPos.GetPInterpolatedValue(t, 0.0), 3, A);
    std::copy_n(mCCamRotYPR.GetPInterpolatedValue(t, 0.0), 3, R);

    mDistanceToFocus = mpCStereoGram != nullptr ? mpCStereoGram->GetDistanceToFocus(t) : 0.0;

    std::copy_n(P, 3, mCPosDir.mCPos.mPos);
    Direction_cls& dir = mCPosDir.mCDir;
    if (mCUseSky.mValue)
        Sub(S, P, dir.mUp);
    else
        std::copy_n(T, 3, dir.mUp);
    std::copy_n(A, 3, mCurrentAnc);
    // Pointed at the anchor; a camera on its anchor (no line of sight) or an
    // up along the line of sight gets the fallback frame.
    Sub(A, P, dir.mFront);
    dir.NormalizeAndOrthogonalize();

    double sight[3];
    Sub(A, P, sight);
    // The focus point lies mDistanceToFocus along the line of sight: from (0, 0, 1.5) towards the
    // origin, a focus distance of 3 gives z = 1.5 - 1.5 * 3 / 1.5 = -1.5. A distance of zero gives
    // NaN here, which the test below catches.
    const double distance = MyVector::GetNorm(sight);
    for (int k = 0; k < 3; ++k)
        mFocusPoint[k] = P[k] + sight[k] * mDistanceToFocus / distance;
    // No direction to the anchor, or a focus at infinity (no toe-in): the
    // focus point is the anchor.
    if (!(distance > 0.0) || !Finite3(mFocusPoint))
        std::copy_n(A, 3, mFocusPoint);

    // The turn comes last, so it rotates the finished frame while the focus point stays on the
    // line to the anchor.
    dir.RotateYPR3d(R);
}

// Shifts the pose sideways by half the stereogram's offset: 0.06 with a side of (1, 0, 0) moves x
// by 0.03. The pose's side direction must already be set.
void CameraPath_cls::ModifyStereogramPos(PositionAndDirection_cls& pose)
{
    if (mpCStereoGram == nullptr || mpCStereoGram->mCStereogramType.mValue == 0)
        return;
    const double half = 0.5 * mpCStereoGram->GetOffsetRight(-1);
    for (int k = 0; k < 3; ++k)
        pose.mCPos.mPos[k] += half * pose.mCDir.mSide[k];
}

double CameraPath_cls::GetStereogramYawAngle()
{
    return mpCStereoGram != nullptr ? mpCStereoGram->GetStereogramYawAngle(-1) : 0.0;
}

double CameraPath_cls::GetDomePitchAngle()
{
    return mpCStereoGram != nullptr ? mpCStereoGram->GetDomePitchAngle() : 0.0;
}

// True for the fisheye geometry alone; every other geometry, panoramic included, gives false.
bool CameraPath_cls::GetCameraType()
{
    return mCGeometry.mValue == GEOMETRY_FISHEYE;
}

// Builds the two keys without storing them, so that HoldsKeyPos and SetKeyPos compare exactly the
// same keys. The pose's values go in after SetKeyToValueAt, which fills the key from the curve.
void CameraPath_cls::MakeKeyPos(double t, const PositionAndDirection_cls& pose, KeyFrame_cls& pos, KeyFrame_cls& up)
{
    mCCamPos.SetKeyToValueAt(&pos, t);
    pos.SetValue(pose.mCPos.mPos);
    mCCamPos.KeepOverwrittenKeyData(&pos, t);
    mCCamTop.SetKeyToValueAt(&up, t);
    up.SetValue(pose.mCDir.mUp);
    mCCamTop.KeepOverwrittenKeyData(&up, t);
}

KeyFrame_cls CameraPath_cls::MakeKeyAnc(double t, const Position_cls& p)
{
    KeyFrame_cls anc(3);
    mCAncPos.SetKeyToValueAt(&anc, t);
    anc.SetValue(p.mPos);
    mCAncPos.KeepOverwrittenKeyData(&anc, t);
    return anc;
}

// True exactly when SetKeyPos with the same arguments would store nothing.
bool CameraPath_cls::HoldsKeyPos(double t, const PositionAndDirection_cls& pose)
{
    KeyFrame_cls pos(3);
    KeyFrame_cls up(3);
    MakeKeyPos(t, pose, pos, up);
    return mCCamPos.HoldsKey(pos) && mCCamTop.HoldsKey(up);
}

bool CameraPath_cls::HoldsKeyAnc(double t, const Position_cls& p)
{
    return mCAncPos.HoldsKey(MakeKeyAnc(t, p));
}

void CameraPath_cls::SetKeyPos(double t, const PositionAndDirection_cls& pose)
{
    KeyFrame_cls pos(3);
    KeyFrame_cls up(3);
    MakeKeyPos(t, pose, pos, up);
    // The up direction is keyed with the position, as one step.
    if (!mCCamPos.HoldsKey(pos) || !mCCamTop.HoldsKey(up))
        mCCamPos.SetKey(pos, up, 0.0);
}

// The second key is empty because the anchor has no slave parameter.
void CameraPath_cls::SetKeyAnc(double t, const Position_cls& p)
{
    const KeyFrame_cls anc = MakeKeyAnc(t, p);
    if (!mCAncPos.HoldsKey(anc))
        mCAncPos.SetKey(anc, KeyFrame_cls(), 0.0);
}

void CameraPath_cls::DeleteKeyPos(double t)
{
    // The up direction follows its master.
    mCCamPos.DeleteKey(t, 0.0);
}

void CameraPath_cls::InsertKeyPos(double t)
{
    mCCamPos.InsertKey(t, nullptr);
}

// Rolls the up direction of the selected position keys by deg about the line to the anchor at each
// key's time. Returning before the block opens keeps an empty selection from leaving an undo step.
void CameraPath_cls::RotateAroundSelectedKey(double deg)
{
    if (mCCamPos.GetSelectedKeyNum() == 0)
        return;
    ScopedUndoBlock block;
    for (size_t j = 0; j < mCCamPos.mVCKeyFrame.size(); ++j) {
        if (!mCCamPos.mVCKeyFrame[j].mbSelected || j >= mCCamTop.mVCKeyFrame.size())
            continue;
        const double t = mCCamPos.mVCKeyFrame[j].mTime;
        double anchor[3], position[3], axis[3];
        ValueAt(mCAncPos, t, anchor);
        ValueAt(mCCamPos, t, position);
        Sub(anchor, position, axis);
        // Without a line of sight there is no axis to roll about.
        if (!(MyVector::Normalize(axis, 1.0) > 0.0) || !Finite3(axis))
            continue;
        // The change is made on a copy and stored through SetKey; the key is then selected again
        // at the same index, since its time has not changed.
        KeyFrame_cls up(mCCamTop.mVCKeyFrame[j]);
        MyVector::RotateAround(up.mpValue, axis, deg);
        mCCamTop.SetKey(up, KeyFrame_cls(), 0.0);
        if (j < mCCamTop.mVCKeyFrame.size())
            mCCamTop.mVCKeyFrame[j].mbSelected = true;
    }
}

// Makes the stored up directions unit length and square to the line of sight: at (0, 0, 1.5)
// facing the origin, an up of (0, 1, 1) becomes (0, 1, 0).
void CameraPath_cls::NormalizeTop()
{
    ScopedUndoBlock block;
    for (size_t i = 0; i < mCCamPos.mVCKeyFrame.size() && i < mCCamTop.mVCKeyFrame.size(); ++i) {
        const KeyFrame_cls& key = mCCamPos.mVCKeyFrame[i];
        const double t = key.mTime;
        double anchor[3];
        ValueAt(mCAncPos, t, anchor);
        Direction_cls dir;
        Sub(anchor, key.mpValue, dir.mFront);
        std::copy_n(mCCamTop.mVCKeyFrame[i].mpValue, 3, dir.mUp);
        dir.NormalizeAndOrthogonalize();
        const double* stored = mCCamTop.mVCKeyFrame[i].mpValue;
        // An exact comparison, so keys that already hold the result are not written again.
        if (dir.mUp[0] != stored[0] || dir.mUp[1] != stored[1] || dir.mUp[2] != stored[2])
            mCCamTop.InsertKey(t, dir.mUp);
    }
}

// Changes the current up value and no key. If the camera sits on the sky point there is no
// direction to take, and the old up stays.
void CameraPath_cls::ApplySky()
{
    if (!mCUseSky.mValue)
        return;
    double up[3];
    Sub(mCCamSky.mpCurrentValue, mCCamPos.mpCurrentValue, up);
    if (!(MyVector::Normalize(up, 1.0) > 0.0) || !Finite3(up))
        return;
    std::copy_n(up, 3, mCCamTop.mpCurrentValue);
}

// Uses the position in pose but the sky's current value, so the sky must have been evaluated for
// the wanted time beforehand.
void CameraPath_cls::ApplySky(PositionAndDirection_cls* pose)
{
    if (!mCUseSky.mValue || pose == nullptr)
        return;
    Sub(mCCamSky.mpCurrentValue, pose->mCPos.mPos, pose->mCDir.mUp);
    pose->mCDir.NormalizeAndOrthogonalize();
}

void CameraPath_cls::ApplySkyToSelectedKey()
{
    if (!mCUseSky.mValue)
        return;
    for (size_t j = 0; j < mCCamPos.mVCKeyFrame.size() && j < mCCamTop.mVCKeyFrame.size(); ++j) {
        if (!mCCamPos.mVCKeyFrame[j].mbSelected)
            continue;
        const double t = mCCamPos.mVCKeyFrame[j].mTime;
        double sky[3], position[3];
        ValueAt(mCCamSky, t, sky);
        ValueAt(mCCamPos, t, position);
        KeyFrame_cls up(mCCamTop.mVCKeyFrame[j]);
        // The plain difference is stored, not a unit vector: sky (0, 0, 100) and position (10, 0,
        // 20) give (-10, 0, 80). GetSetCurrentPos normalizes when it builds the frame.
        Sub(sky, position, up.mpValue);
        mCCamTop.SetKey(up, KeyFrame_cls(), 0.0);
    }
}

wxString CameraPath_cls::Serialize()
{
    wxString text = wxString(kBlockStart) + wxT("\n");
    text += mCCamPos.Serialize();
    text += mCCamTop.Serialize();
    text += mCAncPos.Serialize();
    text += mCCamRotYPR.Serialize();
    text += mCCamSky.Serialize();
    text += mCConfItemList.SerializeAll();
    text += wxString(kBlockEnd) + wxT("\n");
    return text;
}

// Expects the camera's header in line, already taken from the stream. On return line holds the end
// marker that stopped the reading, unless the stream ran out first.
void CameraPath_cls::ReadStrLine(std::wistream& stream, std::wstring& line)
{
    // The four parameter blocks follow the header in this order, then the
    // sky point's block (optional, below). A block
    // that is missing takes no other line for it: the next block's header
    // is read by its own parameter, and the missing ones are listed with
    // the header.
    const std::wstring header = line;
    // Taken before the blocks are read, so that a refusal is tied to the place right after the
    // header.
    const std::wistream::pos_type after = ReadRefusals_cls::PositionOf(stream);
    std::wstring missing;
    for (Parameters_cls* p : {&mCCamPos, &mCCamTop, &mCAncPos, &mCCamRotYPR}) {
        if (p->ReadOwnBlock(stream))
            continue;
        // With the up and anchor blocks absent the list reads "Parameter_CamTop",
        // "Parameter_AncPos", and one refusal covers both.
        missing += (missing.empty() ? L"\"Parameter_" : L", \"Parameter_") + p->mStrName.ToStdWstring() + L"\"";
    }
    if (!missing.empty())
        ReadRefusals_cls::Refuse(header + L" (no " + missing + L" block after it)", after);
    // The sky point follows the turn. Files written before it was kept
    // lack the block: the camera keeps the sky it was given, and the line
    // after the turn is left to the settings below.
    mCCamSky.ReadOwnBlock(stream);
    // A block read from text keeps its own up direction linked.
    LinkOwnParameters();
    if (!std::getline(stream, line))
        return;
    while (!BlockMarker_cls::IsLine(line, kBlockEnd)) {
        mCConfItemList.ReadStrLineAll(line);
        if (!std::getline(stream, line))
            return;
        if (BlockMarker_cls::IsLine(line, kLegacyEnd))
            return;
    }
}
