#include <cmath>

#include <gtest/gtest.h>

#include "base/clsMyVector.h"

namespace {
void ExpectNear3(const double* v, double x, double y, double z, double tol = 1e-5)
{
    EXPECT_NEAR(v[0], x, tol);
    EXPECT_NEAR(v[1], y, tol);
    EXPECT_NEAR(v[2], z, tol);
}
} // namespace

TEST(MyVector, ProductsLengthsAndDistance)
{
    double a[3] = {1, 2, 3};
    double b[3] = {-4, 5, 0.5};
    EXPECT_DOUBLE_EQ(MyVector::GetScalarProduct(a, b), -4 + 10 + 1.5);
    double c[3];
    MyVector::GetCrossedVector(a, b, c);
    EXPECT_DOUBLE_EQ(c[0], 2 * 0.5 - 3 * 5);
    EXPECT_DOUBLE_EQ(c[1], 3 * -4 - 1 * 0.5);
    EXPECT_DOUBLE_EQ(c[2], 1 * 5 - 2 * -4);
    // The cross product is orthogonal to both factors.
    EXPECT_NEAR(MyVector::GetScalarProduct(a, c), 0, 1e-12);
    EXPECT_NEAR(MyVector::GetScalarProduct(b, c), 0, 1e-12);

    double v[3] = {3, 4, 12};
    EXPECT_DOUBLE_EQ(MyVector::GetNorm(v), 13);
    float vf[3] = {3, 4, 12};
    EXPECT_DOUBLE_EQ(MyVector::GetNorm(vf), 13);
    float af[3] = {0.5f, 0.25f, 2};
    float bf[3] = {2, 4, 0.125f};
    EXPECT_EQ(MyVector::GetScalarProduct(af, bf), 2.25f);
    double p[3] = {1, 1, 1};
    double q[3] = {4, 5, 1};
    EXPECT_DOUBLE_EQ(MyVector::GetNormRelative(p, q), 5);
}

TEST(MyVector, NormalizeScalesAndReturnsFormerLength)
{
    double v[3] = {0, 3, -4};
    EXPECT_DOUBLE_EQ(MyVector::Normalize(v, 10), 5);
    ExpectNear3(v, 0, 6, -8, 1e-12);

    // The float variant rounds the factor to float before multiplying.
    float f[3] = {1, 1, 1};
    MyVector::Normalize(f, 1.0f);
    float factor = static_cast<float>(1.0 / std::sqrt(3.0));
    EXPECT_EQ(f[0], factor);
    EXPECT_EQ(f[2], factor);

    // A zero vector has no direction: it stays zero, nothing is NaN.
    double z[3] = {0, 0, 0};
    EXPECT_EQ(MyVector::Normalize(z, 1), 0);
    ExpectNear3(z, 0, 0, 0, 0);
    float zf[3] = {0, 0, 0};
    MyVector::Normalize(zf, 1.0f);
    EXPECT_EQ(zf[0], 0.0f);
    EXPECT_FALSE(std::isnan(zf[1]));
}

TEST(MyVector, OrthogonalizeReportsAZeroRemainder)
{
    const double unit[3] = {1, 0, 0};
    struct Case {
        double v[3];
        bool nonZero;
        double rest[3];
    } cases[] = {
        {{5, 0, 0}, false, {0, 0, 0}},          // parallel: remainder zero, v is changed
        {{5, 1e-12, 0}, false, {0, 1e-12, 0}},  // exactly 1e-12 still counts as zero
        {{5, 0, -1e-12}, false, {0, 0, -1e-12}},
        {{5, 2e-12, 0}, true, {0, 2e-12, 0}},
        {{2, 3, -4}, true, {0, 3, -4}},
    };
    for (auto& c : cases) {
        EXPECT_EQ(MyVector::Orthogonalize(unit, c.v), c.nonZero) << c.v[1] << " " << c.v[2];
        EXPECT_EQ(c.v[0], c.rest[0]);
        EXPECT_EQ(c.v[1], c.rest[1]);
        EXPECT_EQ(c.v[2], c.rest[2]);
    }
}

TEST(MyVector, RotateTurnsRightHandedAboutEachAxis)
{
    struct Case {
        int axis;
        double in[3];
        double out[3];
    } cases[] = {
        {0, {0, 1, 0}, {0, 0, 1}},
        {1, {0, 0, 1}, {1, 0, 0}},
        {2, {1, 0, 0}, {0, 1, 0}},
    };
    for (auto& c : cases) {
        MyVector::Rotate(c.in, 90, c.axis);
        ExpectNear3(c.in, c.out[0], c.out[1], c.out[2]);
    }
    // Any other axis changes nothing.
    for (int axis : {-1, 3, 17}) {
        double v[3] = {1, 2, 3};
        MyVector::Rotate(v, 45, axis);
        EXPECT_EQ(v[0], 1);
        EXPECT_EQ(v[1], 2);
        EXPECT_EQ(v[2], 3);
    }
    // Angles use 3.14159 for pi: half a turn leaves a trace of the
    // difference, not the 1e-16 of the full value.
    double v[3] = {1, 0, 0};
    MyVector::Rotate(v, 180, 2);
    EXPECT_DOUBLE_EQ(v[1], std::sin(180.0 * 3.14159 / 180.0));
    EXPECT_GT(v[1], 2e-6);
}

TEST(MyVector, RotateAroundTurnsTheOtherWay)
{
    double axisZ[3] = {0, 0, 1};
    double v[3] = {1, 0, 0};
    MyVector::RotateAround(v, axisZ, 90);
    ExpectNear3(v, 0, -1, 0);

    // About a slanted unit axis: a vector on the axis stays, and turning by
    // +a and then -a restores the vector.
    double s = 1.0 / std::sqrt(3.0);
    double axis[3] = {s, s, s};
    double onAxis[3] = {2 * s, 2 * s, 2 * s};
    MyVector::RotateAround(onAxis, axis, 73);
    ExpectNear3(onAxis, 2 * s, 2 * s, 2 * s, 1e-12);
    double w[3] = {0.3, -1.2, 2.5};
    MyVector::RotateAround(w, axis, 120);
    // 120 degrees about (1,1,1) permutes the coordinates (up to 3.14159).
    ExpectNear3(w, -1.2, 2.5, 0.3, 1e-4);
    MyVector::RotateAround(w, axis, -120);
    ExpectNear3(w, 0.3, -1.2, 2.5, 1e-12);
}

TEST(XVM, WeightedMeans)
{
    XVM_cls sum;
    for (double x : sum.mV)
        EXPECT_EQ(x, 0);
    EXPECT_EQ(sum.mWeight, 0);

    // Weight 0: the end step keeps the sums.
    sum.CenterOfMassStreamEnd();
    EXPECT_EQ(sum.mV[0], 0);

    XVM_cls a, b;
    for (int i = 0; i < 6; ++i) {
        a.mV[i] = i;
        b.mV[i] = 10 + i;
    }
    a.mWeight = 1;
    b.mWeight = 3;
    sum.CenterOfMassStream(a);
    sum.CenterOfMassStream(b);
    EXPECT_DOUBLE_EQ(sum.mWeight, 4);
    EXPECT_DOUBLE_EQ(sum.mV[2], 2 * 1 + 12 * 3);
    sum.CenterOfMassStreamEnd();
    EXPECT_DOUBLE_EQ(sum.mV[2], (2.0 + 36.0) / 4);
    EXPECT_DOUBLE_EQ(sum.mWeight, 4);

    XVM_cls mean = a + b;
    EXPECT_DOUBLE_EQ(mean.mWeight, 4);
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(mean.mV[i], sum.mV[i]);

    XVM_cls neg = -b;
    XVM_cls diff = a - b;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(neg.mV[i], -(10.0 + i));
        EXPECT_EQ(diff.mV[i], -10.0);
    }
    EXPECT_EQ(neg.mWeight, 0);
    EXPECT_EQ(diff.mWeight, 0);

    // Two accumulators without weight have no mean.
    XVM_cls none = diff + neg;
    EXPECT_TRUE(std::isnan(none.mV[0]));
}
