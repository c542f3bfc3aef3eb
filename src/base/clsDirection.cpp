/*
 * Keeps a viewing frame of three vectors and turns it, rebuilds it, or reads and writes it as
 * text. Setv and SetDirection pass through NormalizeAndOrthogonalize, which falls back to a fixed
 * frame when front and up cannot span one. The rotations instead mix two of the vectors in place
 * and do not normalise afterwards. Text input is checked by SpansSpace before any member changes,
 * so a refused line leaves the frame as it was.
 */
#include "base/clsDirection.h"

#include <cmath>

#include "base/clsCLocale.h"
#include "base/clsMyVector.h"
#include "base/clsPosition.h"
#include "base/clsReadRefusals.h"

namespace {
void Set3(double* v, double x, double y, double z)
{
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

bool Finite3(const double* v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// a' = a*c + b*s; b' = b*c - a*s, with the values from before the turn.
void TurnPair(double* a, double* b, double deg)
{
    // At 90 degrees a becomes the old b and b becomes minus the old a. Two orthogonal unit vectors
    // stay orthogonal and of unit length, apart from rounding.
    double rad = MyVector::DegToRad(deg);
    double c = std::cos(rad);
    double s = std::sin(rad);
    for (int i = 0; i < 3; ++i) {
        double ai = a[i], bi = b[i];
        a[i] = ai * c + bi * s;
        b[i] = bi * c - ai * s;
    }
}

// Whether front, up and side (nine numbers) make a frame a camera can look
// along: three vectors of some length, up not parallel to front. A view
// given no direction draws nothing, and a camera text without one stops
// the renderer.
bool SpansSpace(const double* v)
{
    const double front = std::hypot(v[0], v[1], v[2]);
    const double up = std::hypot(v[3], v[4], v[5]);
    const double side = std::hypot(v[6], v[7], v[8]);
    // The negated comparisons also catch NaN, for which "> 0.0" is false.
    if (!(front > 0.0) || !(up > 0.0) || !(side > 0.0) || !std::isfinite(front) || !std::isfinite(up) ||
        !std::isfinite(side))
        return false;
    double f[3], u[3], c[3];
    for (int i = 0; i < 3; ++i) {
        f[i] = v[i] / front;
        u[i] = v[3 + i] / up;
    }
    MyVector::GetCrossedVector(f, u, c);
    // Both inputs have unit length here, so the length of the cross product is the sine of the
    // angle between them. Opposite vectors are therefore rejected just like parallel ones.
    return std::hypot(c[0], c[1], c[2]) > 1e-6;
}
} // namespace

Direction_cls::Direction_cls()
{
    SetFallback();
}

Direction_cls::Direction_cls(double fx, double fy, double fz, double ux, double uy, double uz,
                             double sx, double sy, double sz)
    : mFront{fx, fy, fz}, mUp{ux, uy, uz}, mSide{sx, sy, sz}
{
}

void Direction_cls::SetFallback()
{
    Set3(mFront, 0, 0, -1);
    Set3(mUp, 0, 1, 0);
    Set3(mSide, 1, 0, 0);
}

void Direction_cls::Setv(const double* front, const double* up)
{
    // Local copies let the arguments point at this object's own members: Setv(mUp, mFront) swaps
    // the two properly, where direct writes would overwrite one before it was read.
    double f[3] = {front[0], front[1], front[2]};
    double u[3] = {up[0], up[1], up[2]};
    Set3(mFront, f[0], f[1], f[2]);
    Set3(mUp, u[0], u[1], u[2]);
    NormalizeAndOrthogonalize();
}

void Direction_cls::SetvUnitZ(int sign)
{
    if (sign > 0) {
        Set3(mFront, 0, 0, 1);
        Set3(mUp, 0, 1, 0);
        Set3(mSide, -1, 0, 0);
    } else {
        SetFallback();
    }
}

void Direction_cls::SetDirection(unsigned int code)
{
    switch (code) {
    case 1: Set3(mFront, 1, 0, 0); Set3(mUp, 0, 0, 1); break;
    case 2: Set3(mFront, -1, 0, 0); Set3(mUp, 0, 0, 1); break;
    case 3: Set3(mFront, 0, 1, 0); Set3(mUp, 0, 0, 1); break;
    case 4: Set3(mFront, 0, -1, 0); Set3(mUp, 0, 0, 1); break;
    case 5: Set3(mFront, 0, 0, 1); Set3(mUp, 0, 1, 0); break;
    case 6: Set3(mFront, 0, 0, -1); Set3(mUp, 0, 1, 0); break;
    default: break;
    }
    NormalizeAndOrthogonalize();
}

void Direction_cls::NormalizeAndOrthogonalize()
{
    if (!Finite3(mFront) || !Finite3(mUp)) {
        SetFallback();
        return;
    }
    double length = MyVector::Normalize(mFront, 1.0);
    if (!(length > 0.0) || !Finite3(mFront)) {
        SetFallback();
        return;
    }
    if (!MyVector::Orthogonalize(mFront, mUp)) {
        SetFallback();
        return;
    }
    MyVector::Normalize(mUp, 1.0);
    // Side comes last because it depends on the final front and up. For example (0,0,-1) x (0,1,0)
    // gives (1,0,0), the side of the fallback frame.
    MyVector::GetCrossedVector(mFront, mUp, mSide);
}

void Direction_cls::RejectInvalidDirection()
{
    if (MyVector::Orthogonalize(mFront, mUp))
        return;
    // The given up vector is tried first, then +y. When front itself runs along y, +x is already
    // at right angles to it and needs no further step.
    Set3(mUp, 0, 1, 0);
    if (MyVector::Orthogonalize(mFront, mUp))
        return;
    Set3(mUp, 1, 0, 0);
}

void Direction_cls::RotateYaw(double deg)
{
    // From the fallback frame, 90 degrees gives front (1,0,0) and side (0,0,1), which is still
    // front x up.
    TurnPair(mFront, mSide, deg);
}

void Direction_cls::RotatePitch(double deg)
{
    TurnPair(mFront, mUp, deg);
}

void Direction_cls::RotateRoll(double deg)
{
    TurnPair(mUp, mSide, deg);
}

void Direction_cls::RotateYPR(double yaw, double pitch, double roll)
{
    // The order matters, because each turn uses the axes as the previous turn left them.
    RotateYaw(yaw);
    RotatePitch(pitch);
    RotateRoll(roll);
}

void Direction_cls::RotateYPR3d(const double* a)
{
    RotateYPR(a[0], a[1], a[2]);
}

void Direction_cls::RotateYPR4d(const double* a, bool inverse)
{
    if (!inverse) {
        RotateYaw(a[0]);
        RotatePitch(a[1]);
        RotateRoll(a[2]);
        RotateYaw(a[3]);
    } else {
        // Turns do not commute, so undoing them takes the negated angles in reverse order.
        RotateYaw(-a[3]);
        RotateRoll(-a[2]);
        RotatePitch(-a[1]);
        RotateYaw(-a[0]);
    }
}

void Direction_cls::RotTransformToThisCoordinate(double* v) const
{
    // All three products are taken before v is overwritten. In the fallback frame v comes out
    // unchanged, since the minus sign cancels the front's -z.
    double x = MyVector::GetScalarProduct(v, mSide);
    double y = MyVector::GetScalarProduct(v, mUp);
    double z = -MyVector::GetScalarProduct(v, mFront);
    Set3(v, x, y, z);
}

bool Direction_cls::ReadStrLine(const std::wstring& line)
{
    static const std::wstring key = L"Direction=";
    size_t at = line.find(key);
    if (at == std::wstring::npos)
        return false;
    double v[9];
    if (!ReadFiniteNumbers(line.substr(at + key.size()), v, 9)) {
        // A refused line still returns true below: the key was found, so the line counts as
        // handled.
        ReadRefusals_cls::Refuse(line);
    } else if (!SpansSpace(v)) {
        ReadRefusals_cls::Refuse(line + L" (no direction to look along)");
    } else {
        Set3(mFront, v[0], v[1], v[2]);
        Set3(mUp, v[3], v[4], v[5]);
        Set3(mSide, v[6], v[7], v[8]);
    }
    return true;
}

wxString Direction_cls::Serialize() const
{
    return CLocale_cls::FormatWX("Direction=%g %g %g %g %g %g %g %g %g\n",
                                 mFront[0], mFront[1], mFront[2], mUp[0], mUp[1], mUp[2],
                                 mSide[0], mSide[1], mSide[2]);
}

bool Direction_cls::operator==(const Direction_cls& other) const
{
    for (int i = 0; i < 3; ++i) {
        // The comparison is exact, so frames that differ only by rounding, as after a full turn,
        // can compare unequal.
        if (mFront[i] != other.mFront[i] || mUp[i] != other.mUp[i] || mSide[i] != other.mSide[i])
            return false;
    }
    return true;
}
