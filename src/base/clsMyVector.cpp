/*
 * Does the arithmetic on three-component arrays and keeps a weighted sum of six coordinates. The
 * vector functions hold no state and write only to the arrays passed in; scaling builds on the
 * length functions. The accumulator has two phases: samples are first added as weighted sums, then
 * one closing call divides them into means.
 */
#include "base/clsMyVector.h"

#include <cmath>

double MyVector::GetScalarProduct(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float MyVector::GetScalarProduct(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void MyVector::GetCrossedVector(const double* a, const double* b, double* out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

double MyVector::GetNorm(const double* v)
{
    return std::sqrt(GetScalarProduct(v, v));
}

double MyVector::GetNorm(const float* v)
{
    // The squares are added in float and widened only for the root, so components beyond about
    // 1.8e19 give infinity, which Normalize then leaves unscaled.
    float sum = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    return std::sqrt(static_cast<double>(sum));
}

double MyVector::GetNormRelative(const double* a, const double* b)
{
    double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return GetNorm(d);
}

double MyVector::Normalize(double* v, double length)
{
    double former = GetNorm(v);
    // The negated test also catches NaN, for which former > 0.0 is false.
    if (!(former > 0.0) || !std::isfinite(former))
        return former;
    double factor = length / former;
    v[0] *= factor;
    v[1] *= factor;
    v[2] *= factor;
    return former;
}

void MyVector::Normalize(float* v, float length)
{
    double former = GetNorm(v);
    if (!(former > 0.0) || !std::isfinite(former))
        return;
    float factor = static_cast<float>(static_cast<double>(length) / former);
    v[0] *= factor;
    v[1] *= factor;
    v[2] *= factor;
}

bool MyVector::Orthogonalize(const double* unit, double* v)
{
    // Taken once before the loop, because v changes inside it. The projection holds only for a
    // unit of length 1: unit {1,0,0} and v {2,3,0} give d = 2 and leave {0,3,0}.
    double d = GetScalarProduct(unit, v);
    bool nonZero = false;
    for (int i = 0; i < 3; ++i) {
        v[i] -= d * unit[i];
        if (v[i] > 1e-12 || v[i] < -1e-12)
            nonZero = true;
    }
    return nonZero;
}

void MyVector::Rotate(double* v, double deg, int axis)
{
    double rad = DegToRad(deg);
    double c = std::cos(rad);
    double s = std::sin(rad);
    // Both results of a turn need the old components. A quarter turn takes x to y, y to z or z to
    // x, depending on the axis.
    double x = v[0], y = v[1], z = v[2];
    switch (axis) {
    case 0:
        v[1] = y * c - z * s;
        v[2] = y * s + z * c;
        break;
    case 1:
        v[2] = z * c - x * s;
        v[0] = x * c + z * s;
        break;
    case 2:
        v[0] = x * c - y * s;
        v[1] = x * s + y * c;
        break;
    default:
        break;
    }
}

void MyVector::RotateAround(double* v, const double* axis, double deg)
{
    double rad = DegToRad(deg);
    double c = std::cos(rad);
    double s = std::sin(rad);
    double t = 1.0 - c;
    double ax = axis[0], ay = axis[1], az = axis[2];
    double x = v[0], y = v[1], z = v[2];
    // The axis is used as given, so its length must already be 1. About {0,0,1} by 90 degrees,
    // {1,0,0} becomes about {0,-1,0}, where Rotate gives {0,1,0}.
    v[0] = (t * ax * ax + c) * x + (t * ax * ay + az * s) * y + (t * ax * az - ay * s) * z;
    v[1] = (t * ax * ay - az * s) * x + (t * ay * ay + c) * y + (t * ay * az + ax * s) * z;
    v[2] = (t * ax * az + ay * s) * x + (t * ay * az - ax * s) * y + (t * az * az + c) * z;
}

XVM_cls::XVM_cls() : mV{0, 0, 0, 0, 0, 0}, mWeight(0) {}

XVM_cls XVM_cls::operator-() const
{
    XVM_cls r;
    for (int i = 0; i < 6; ++i)
        r.mV[i] = -mV[i];
    return r;
}

XVM_cls XVM_cls::operator+(const XVM_cls& b) const
{
    XVM_cls r;
    r.mWeight = mWeight + b.mWeight;
    // Both operands must hold means, not running sums: 2 with weight 1 and 6 with weight 3 give (2
    // + 18) / 4 = 5.
    for (int i = 0; i < 6; ++i)
        r.mV[i] = (mV[i] * mWeight + b.mV[i] * b.mWeight) / r.mWeight;
    return r;
}

XVM_cls XVM_cls::operator-(const XVM_cls& b) const
{
    XVM_cls r;
    for (int i = 0; i < 6; ++i)
        r.mV[i] = mV[i] - b.mV[i];
    return r;
}

void XVM_cls::CenterOfMassStream(const XVM_cls& sample)
{
    for (int i = 0; i < 6; ++i)
        mV[i] += sample.mV[i] * sample.mWeight;
    mWeight += sample.mWeight;
}

void XVM_cls::CenterOfMassStreamEnd()
{
    // An empty accumulator keeps its zeros instead of becoming NaN. The weight stays after the
    // division, so the means can go into operator+, but a second call would divide them again.
    if (mWeight == 0.0)
        return;
    for (int i = 0; i < 6; ++i)
        mV[i] /= mWeight;
}
