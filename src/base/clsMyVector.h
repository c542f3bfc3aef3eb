// Small helpers on 3-vectors kept as plain arrays, and a weighted accumulator.
#pragma once

// Static helpers on 3-vectors (arrays of three doubles or three floats).
// Angles are degrees; the conversion uses 3.14159 / 180 everywhere in the
// program so that frames turned here and elsewhere agree exactly.
class MyVector {
public:
    static constexpr double kPi = 3.14159;
    // deg * 3.14159 / 180, evaluated in this order.
    static double DegToRad(double deg) { return deg * kPi / 180.0; }

    static double GetScalarProduct(const double* a, const double* b);
    static float GetScalarProduct(const float* a, const float* b);
    // out = a x b; out may not alias a or b.
    static void GetCrossedVector(const double* a, const double* b, double* out);
    static double GetNorm(const double* v);
    static double GetNorm(const float* v);
    // Distance between the points a and b.
    static double GetNormRelative(const double* a, const double* b);
    // Scales v in place to the given length and returns its former length.
    // A zero (or non-finite) vector cannot be scaled: it is left unchanged.
    static double Normalize(double* v, double length);
    static void Normalize(float* v, float length);
    // v -= (unit . v) * unit. Returns false when the remainder is zero
    // (every component within 1e-12 of 0); v is changed in either case.
    static bool Orthogonalize(const double* unit, double* v);
    // Turns v by deg about coordinate axis 0 (x), 1 (y) or 2 (z); any other
    // axis leaves v unchanged.
    static void Rotate(double* v, double deg, int axis);
    // Turns v by deg about a unit axis through the origin, in the opposite
    // sense to Rotate.
    static void RotateAround(double* v, const double* axis, double deg);
};

// Six coordinates with a weight: a running weighted sum and its mean.
class XVM_cls {
public:
    double mV[6];
    double mWeight;

    XVM_cls();

    XVM_cls operator-() const;
    // Weighted mean of the two accumulators.
    XVM_cls operator+(const XVM_cls& b) const;
    // Coordinate-wise difference, weight 0.
    XVM_cls operator-(const XVM_cls& b) const;

    // Adds a sample: coordinates += sample * weight, weight += sample weight.
    void CenterOfMassStream(const XVM_cls& sample);
    // Turns the sums into means (nothing when the weight is 0).
    void CenterOfMassStreamEnd();
};
