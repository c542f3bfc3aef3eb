/*
 * Holds a viewing or object pose and changes it in response to mouse moves, aiming requests and
 * rotations about the world axes. The trackball and zoom moves work relative to the anchor: they
 * take the offset from anchor to position, alter it, and add the anchor back. Those two edit a
 * copy and store it only when the result is finite, while translation and aiming check their
 * values before writing. The frame vectors are expected to stay orthonormal, so edits that bend
 * them end in a re-orthogonalisation, and pure rotations turn all of them together.
 */
#include "animation/clsPositionAndDirection.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <string>

#include "base/clsBlockMarker.h"
#include "base/clsMyVector.h"
#include "gldraw/clsGLOBJ.h"

// The row is the move mode and the column the world axis. Rows 0 to 2 free one axis each; rows 3
// and 4 free all three.
const bool PositionAndDirection_cls::msbMatrixMove[5][3] = {
    {true, false, false}, {false, true, false}, {false, false, true},
    {true, true, true},   {true, true, true},
};

namespace {
bool Finite3(const double* v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// Both old values are saved first because each result needs both of them. With c = 0 and s = 1,
// (1, 0) becomes (0, 1), so axis a turns toward axis b.
void TurnPlane(double* v, int a, int b, double c, double s)
{
    // a' = a*c - b*s; b' = a*s + b*c
    double va = v[a], vb = v[b];
    v[a] = va * c - vb * s;
    v[b] = va * s + vb * c;
}
} // namespace

// These members have no initialisers of their own, so each constructor that builds a pose from
// parts must call this or they hold indeterminate values.
void PositionAndDirection_cls::SetDefaults()
{
    mAnc[0] = mAnc[1] = mAnc[2] = 0.0;
    mSensitivity = 1.0;
    mMoveScale[0] = mMoveScale[1] = mMoveScale[2] = 1.0;
    mAspectRatio = 1.0;
}

PositionAndDirection_cls::PositionAndDirection_cls()
{
    SetDefaults();
}

PositionAndDirection_cls::PositionAndDirection_cls(double x, double y, double z, double x2,
                                                   double y2, double z2, double fx, double fy,
                                                   double fz, double ux, double uy, double uz,
                                                   double sx, double sy, double sz)
    : mCPos(x, y, z, x2, y2, z2), mCDir(fx, fy, fz, ux, uy, uz, sx, sy, sz)
{
    SetDefaults();
}

PositionAndDirection_cls::PositionAndDirection_cls(const Position_cls& pos,
                                                   const Direction_cls& dir)
    : mCPos(pos), mCDir(dir)
{
    SetDefaults();
}

void PositionAndDirection_cls::SetAncPos(const double* point)
{
    SetAncPos(point[0], point[1], point[2]);
}

void PositionAndDirection_cls::SetAncPos(double x, double y, double z)
{
    mAnc[0] = x;
    mAnc[1] = y;
    mAnc[2] = z;
}

double PositionAndDirection_cls::GetDistanceToAnc() const
{
    return MyVector::GetNormRelative(mCPos.mPos, mAnc);
}

// Measures depth along the view, not the straight distance. From the origin with front (0, 0, -1)
// and anchor (3, 0, -4) it gives 4, where GetDistanceToAnc gives 5. An anchor behind gives the
// same value as one in front.
double PositionAndDirection_cls::GetProjectedDistanceToAnc() const
{
    double d[3] = {mAnc[0] - mCPos.mPos[0], mAnc[1] - mCPos.mPos[1], mAnc[2] - mCPos.mPos[2]};
    return std::fabs(MyVector::GetScalarProduct(mCDir.mFront, d));
}

// Covers only the position and the frame; anchor and settings are not checked.
bool PositionAndDirection_cls::IsFinite() const
{
    return Finite3(mCPos.mPos) && Finite3(mCDir.mFront) && Finite3(mCDir.mUp) &&
           Finite3(mCDir.mSide);
}

void PositionAndDirection_cls::TrackBall(float x0, float y0, float x1, float y1)
{
    PositionAndDirection_cls t(*this);
    float dx = static_cast<float>((x1 - x0) * mSensitivity);
    float dy = static_cast<float>((y1 - y0) * mSensitivity);
    // Limits one call to a small step, because the turn below adds a tangent vector instead of
    // using a true rotation, which only approximates well for small values.
    dx = std::min(0.2f, std::max(-0.2f, dx));
    dy = std::min(0.2f, std::max(-0.2f, dy));

    double p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = t.mCPos.mPos[i] - t.mAnc[i];
    float r = static_cast<float>(MyVector::GetNorm(p));
    // Written as a negated test so that a NaN distance is rejected along with zero.
    if (!(r > 0.0f))
        return;

    // Turning fades as the cursor nears the edge across the drag: y1 = 0.5 leaves 0.75 of the
    // horizontal part, and beyond 1 it is held at zero instead of reversing.
    float wx = std::max(0.0f, 1.0f - y1 * y1);
    float wy = std::max(0.0f, 1.0f - x1 * x1);
    // Cross product of cursor position and step, so only motion around the view centre rolls. At
    // (0.5, 0), a step of 0.1 in y gives 0.05 and a step in x gives 0.
    float roll = x1 * dy - y1 * dx;
    Direction_cls& dir = t.mCDir;
    for (int i = 0; i < 3; ++i) {
        double d = dir.mSide[i] * (dx * wx) + dir.mUp[i] * (dy * wy);
        dir.mFront[i] += d;
        // When front aims at the anchor, p equals -r times front, so subtracting d * r moves the
        // position in step with the front and keeps the anchor in the line of sight.
        p[i] -= d * r;
    }
    for (int i = 0; i < 3; ++i)
        dir.mUp[i] += dir.mSide[i] * roll;
    // The step above changed the length of p; bringing it back to r keeps the distance to the
    // anchor constant.
    if (!(MyVector::Normalize(p, r) > 0.0))
        return;
    for (int i = 0; i < 3; ++i)
        t.mCPos.mPos[i] = t.mAnc[i] + p[i];
    dir.NormalizeAndOrthogonalize();
    if (t.IsFinite())
        *this = t;
}

void PositionAndDirection_cls::Zoom(float x0, float y0, float x1, float y1)
{
    PositionAndDirection_cls t(*this);
    double p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = t.mCPos.mPos[i] - t.mAnc[i];
    float r = static_cast<float>(MyVector::GetNorm(p));
    if (!(r > 0.0f))
        return;
    // Scales the distance to the anchor. A vertical move of 0.1 gives 1.1, so 10 becomes 11; a
    // horizontal move counts a fifth as much and with the opposite sign.
    float f = (y1 - y0) + 1.0f - 0.2f * (x1 - x0);
    MyVector::Normalize(p, static_cast<float>(r * f));
    for (int i = 0; i < 3; ++i)
        t.mCPos.mPos[i] = t.mAnc[i] + p[i];
    t.mCDir.NormalizeAndOrthogonalize();
    if (t.IsFinite())
        *this = t;
}

void PositionAndDirection_cls::Translate(float x0, float y0, float x1, float y1, int mode,
                                         const PositionAndDirection_cls* reference)
{
    // The mode indexes a table of five rows, so it must be checked before use.
    if (mode < 0 || mode > 4)
        return;
    double dx = x1 - x0;
    double dy = y1 - y0;
    double m[3];
    if (reference == nullptr || mode >= 3) {
        for (int i = 0; i < 3; ++i)
            m[i] = msbMatrixMove[mode][i] ? 1.0 : 0.0;
    } else {
        const double* axis = mode == 0   ? reference->mCDir.mSide
                             : mode == 1 ? reference->mCDir.mUp
                                         : reference->mCDir.mFront;
        // The reference axis becomes a weight per world axis. The sign is dropped so that an axis
        // pointing the negative way does not reverse the drag.
        for (int i = 0; i < 3; ++i)
            m[i] = std::fabs(static_cast<float>(axis[i]));
    }
    double pos[3];
    // The offset is subtracted, so the pose moves against the drag and the scene appears to follow
    // the cursor. Only the sideways part is multiplied by the aspect ratio.
    for (int i = 0; i < 3; ++i)
        pos[i] = mCPos.mPos[i] - (mCDir.mSide[i] * dx * mSensitivity * mAspectRatio +
                                  mCDir.mUp[i] * dy * mSensitivity) *
                                     m[i] * mMoveScale[i];
    if (!Finite3(pos))
        return;
    for (int i = 0; i < 3; ++i)
        mCPos.mPos[i] = pos[i];
}

void PositionAndDirection_cls::PointAt(const double* point)
{
    // Only the front is replaced here; the old up and side go into the re-orthogonalisation.
    // Working on a copy lets the early return leave the pose untouched.
    Direction_cls dir(mCDir);
    for (int i = 0; i < 3; ++i)
        dir.mFront[i] = point[i] - mCPos.mPos[i];
    double f[3] = {dir.mFront[0], dir.mFront[1], dir.mFront[2]};
    if (!Finite3(f) || !(MyVector::GetNorm(f) > 0.0))
        return;
    dir.NormalizeAndOrthogonalize();
    mCDir = dir;
}

void PositionAndDirection_cls::PointAtAnc()
{
    double anc[3] = {mAnc[0], mAnc[1], mAnc[2]};
    PointAt(anc);
}

void PositionAndDirection_cls::RotateVectorX(double* v, double c, double s)
{
    TurnPlane(v, 1, 2, c, s);
}

// The plane is given as (2, 0), not (0, 2), to keep the turn right-handed: 90 degrees takes z to
// x.
void PositionAndDirection_cls::RotateVectorY(double* v, double c, double s)
{
    // x' = x*c + z*s; z' = z*c - x*s
    TurnPlane(v, 2, 0, c, s);
}

void PositionAndDirection_cls::RotateVectorZ(double* v, double c, double s)
{
    TurnPlane(v, 0, 1, c, s);
}

namespace {
// One rotation applied to all three frame vectors keeps their lengths and mutual angles, so no
// re-orthogonalisation follows.
void TurnPose(PositionAndDirection_cls& pose, double deg,
              void (*turn)(double*, double, double))
{
    double rad = MyVector::DegToRad(deg);
    double c = std::cos(rad);
    double s = std::sin(rad);
    turn(pose.mCPos.mPos, c, s);
    turn(pose.mCDir.mFront, c, s);
    turn(pose.mCDir.mUp, c, s);
    turn(pose.mCDir.mSide, c, s);
}
} // namespace

void PositionAndDirection_cls::RotateAroundOriginYaw(double deg)
{
    TurnPose(*this, deg, &RotateVectorZ);
}

void PositionAndDirection_cls::RotateAroundOriginPitch(double deg)
{
    TurnPose(*this, deg, &RotateVectorY);
}

void PositionAndDirection_cls::RotateAroundOriginRoll(double deg)
{
    TurnPose(*this, deg, &RotateVectorX);
}

// The order matters, as each turn is about a fixed world axis. With yaw 90 and pitch 90, a front
// along x goes to y and stays there; pitch first would send it to -z.
void PositionAndDirection_cls::RotateAroundOriginYPR(double yaw, double pitch, double roll)
{
    RotateAroundOriginYaw(yaw);
    RotateAroundOriginPitch(pitch);
    RotateAroundOriginRoll(roll);
}

void PositionAndDirection_cls::GLSetMatrixToThisCoordinate() const
{
    GLOBJ::SetMatrix3dv3(mCPos.mPos, mCDir.mFront, mCDir.mUp);
}

// The array must have room for 16 values. The second column is computed because up x front is the
// opposite of the stored side in the default frame; using the side there would mirror the object.
void PositionAndDirection_cls::GetGLMatrix(double* m) const
{
    double side[3];
    MyVector::GetCrossedVector(mCDir.mUp, mCDir.mFront, side);
    for (int i = 0; i < 3; ++i) {
        m[i] = mCDir.mFront[i];
        m[4 + i] = side[i];
        m[8 + i] = mCDir.mUp[i];
        m[12 + i] = mCPos.mPos[i];
    }
    m[3] = m[7] = m[11] = 0.0;
    m[15] = 1.0;
}

PositionAndDirection_cls PositionAndDirection_cls::GetPosAndDirectionInThisCoordinate(
    const PositionAndDirection_cls& other) const
{
    // Vectors are copied one by one instead of copying the whole pose, so the result keeps the
    // default anchor and settings and not those of the other pose.
    PositionAndDirection_cls r;
    for (int i = 0; i < 3; ++i) {
        r.mCPos.mPos[i] = other.mCPos.mPos[i];
        r.mCDir.mFront[i] = other.mCDir.mFront[i];
        r.mCDir.mUp[i] = other.mCDir.mUp[i];
        r.mCDir.mSide[i] = other.mCDir.mSide[i];
    }
    mCDir.RotTransformToThisCoordinate(r.mCPos.mPos);
    mCDir.RotTransformToThisCoordinate(r.mCDir.mFront);
    mCDir.RotTransformToThisCoordinate(r.mCDir.mUp);
    mCDir.RotTransformToThisCoordinate(r.mCDir.mSide);
    return r;
}

bool PositionAndDirection_cls::operator==(const PositionAndDirection_cls& other) const
{
    return mCPos == other.mCPos && mCDir == other.mCDir;
}

// The direction is tried only after the position succeeded, which matches the order Serialize
// writes.
bool PositionAndDirection_cls::ReadStrLine(std::wistream& in)
{
    // A line that is not the one looked for is left in the stream for the
    // reader it belongs to; blank lines carry nothing and are passed over.
    return BlockMarker_cls::TakeFixedLine(in, [this](const std::wstring& line) { return mCPos.ReadStrLine(line); }) &&
           BlockMarker_cls::TakeFixedLine(in, [this](const std::wstring& line) { return mCDir.ReadStrLine(line); });
}

wxString PositionAndDirection_cls::Serialize() const
{
    return mCPos.Serialize() + mCDir.Serialize();
}
