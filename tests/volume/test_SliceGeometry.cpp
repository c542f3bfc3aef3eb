// Slice geometry without GL: slot colour complements, the weight of each
// slice stack, camera-normal planes and polygons, layer order.
#include <gtest/gtest.h>

#include <cmath>

#include "animation/clsPositionAndDirection.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDraw3DTexBox.h"

namespace {
PositionAndDirection_cls Looking(double fx, double fy, double fz, double ux, double uy, double uz)
{
    PositionAndDirection_cls p;
    const double f[3] = {fx, fy, fz}, u[3] = {ux, uy, uz};
    std::copy(f, f + 3, p.mCDir.mFront);
    std::copy(u, u + 3, p.mCDir.mUp);
    p.mCDir.NormalizeAndOrthogonalize();
    return p;
}
} // namespace

TEST(SliceGeometry, ComplementKeepsTheLengthAndTurnsTheHue)
{
    const struct {
        float c[3], expected[3];
    } cases[] = {
        {{1, 0, 0}, {0, 0.70710678f, 0.70710678f}},
        {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 2, 0}, {1.41421356f, 0, 1.41421356f}},
    };
    for (const auto& c : cases) {
        float out[3];
        DF3GL_cls::GetComplement(c.c, out);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], c.expected[i], 1e-5) << c.c[0] << " " << c.c[1] << " " << c.c[2] << " [" << i << "]";
    }
}

TEST(SliceGeometry, StackWeightsFollowTheViewDirection)
{
    const double unit[3] = {1, 1, 1};
    const double s45 = std::sqrt(0.5);
    const struct {
        double f[3];
        unsigned axis;
        bool mirror;
        double w;
        bool reverse;
    } cases[] = {
        {{1, 0, 0}, 0, false, 1.0, false},
        {{1, 0, 0}, 1, false, 0.0, true},
        {{1, 0, 0}, 2, false, 0.0, true},
        {{-1, 0, 0}, 0, false, 1.0, true},
        {{1, 0, 0}, 0, true, 1.0, true},
        {{s45, s45, 0}, 0, false, 1.2 * s45 - 0.2, false},
        {{s45, s45, 0}, 1, false, 1.2 * s45 - 0.2, false},
        {{1.0 / 6.0, 0, std::sqrt(35.0) / 6.0}, 0, false, 0.0, false},
    };
    for (const auto& c : cases) {
        bool reverse = false;
        const double w = DF3GL_cls::CalcAxisWeight(c.f, unit, c.axis, c.mirror, &reverse);
        EXPECT_NEAR(w, c.w, 1e-9) << c.f[0] << "," << c.f[1] << "," << c.f[2] << " axis " << c.axis;
        EXPECT_EQ(reverse, c.reverse) << c.f[0] << "," << c.f[1] << "," << c.f[2] << " axis " << c.axis;
    }
    EXPECT_NEAR(1.2 * s45 - 0.2, 0.6485, 1e-4);
    // A box twice as long along x turns the view in texture space toward y.
    const double longX[3] = {2, 1, 1};
    bool reverse = false;
    const double f[3] = {s45, s45, 0};
    EXPECT_LT(DF3GL_cls::CalcAxisWeight(f, longX, 0, false, &reverse),
              DF3GL_cls::CalcAxisWeight(f, longX, 1, false, &reverse));
    // A flat axis draws nothing there and takes no part in the direction.
    const double flatX[3] = {0, 1, 1};
    EXPECT_EQ(DF3GL_cls::CalcAxisWeight(f, flatX, 0, false, &reverse), 0.0);
    EXPECT_NEAR(DF3GL_cls::CalcAxisWeight(f, flatX, 1, false, &reverse), 1.0, 1e-12);
}

TEST(SliceGeometry, NormalPlanesSpanTheBoxDiagonal)
{
    int first = 0, last = 0;
    double h = 0;
    Draw3DTexBoxA_cls::GetPlaneRange(32, 1, &first, &last, &h);
    EXPECT_EQ(first, 27);
    EXPECT_EQ(last, -27);
    EXPECT_DOUBLE_EQ(h, 1.0 / 16.0);
    Draw3DTexBoxA_cls::GetPlaneRange(256, 1, &first, &last, &h);
    EXPECT_EQ(first - last + 1, 445);
    // No forward vector: nothing to cut.
    Draw3DTexBoxA_cls::GetPlaneRange(32, 0, &first, &last, &h);
    EXPECT_LT(first, last);
    // A huge box: the count is capped, the planes still reach +-1.74.
    Draw3DTexBoxA_cls::GetPlaneRange(2048, 1e6, &first, &last, &h);
    EXPECT_LE(first - last + 1, Draw3DTexBoxA_cls::kMaxPlanes);
    EXPECT_NEAR(first * h, 1.74, 0.01);
    EXPECT_NEAR(last * h, -1.74, 0.01);

    // The polygon list of the unit box seen along -z: 55 squares at N = 32
    // are cut only where planes meet the box (|z| < 0.5).
    PreviewProperty_cls* none = nullptr;
    Draw3DTexBoxA_cls method(nullptr, none);
    const double lower[3] = {0, 0, 0}, upper[3] = {1, 1, 1};
    method.CalcAllSlice(Looking(0, 0, -1, 0, 1, 0), lower, upper);
    ASSERT_EQ(Draw3DTexBoxA_cls::mVVCIntersect.size(), 15u);
    for (const auto& polygon : Draw3DTexBoxA_cls::mVVCIntersect)
        EXPECT_EQ(polygon.size(), 4u);
    // Far to near: the first plane is the one farthest along the view.
    EXPECT_LT(Draw3DTexBoxA_cls::mVVCIntersect.front()[0].mPos[2], Draw3DTexBoxA_cls::mVVCIntersect.back()[0].mPos[2]);
}

TEST(SliceGeometry, PolygonsRunAroundThePlaneAndCornersGiveNone)
{
    const double lower[3] = {0, 0, 0}, upper[3] = {1, 1, 1};
    Draw3DTexBoxA_cls::mVVCIntersect.clear();
    // Through a corner of the box along the diagonal: no vertex (strict).
    const PositionAndDirection_cls diag = Looking(1, 1, 1, 0, 0, 1);
    const double corner[3] = {0.5, 0.5, 0.5};
    Draw3DTexBoxA_cls::CalcSingleSlice(diag, corner, lower, upper);
    EXPECT_TRUE(Draw3DTexBoxA_cls::mVVCIntersect.empty());

    // Through the centre: a hexagon whose vertices go round in one sense.
    const double centre[3] = {0, 0, 0};
    Draw3DTexBoxA_cls::CalcSingleSlice(diag, centre, lower, upper);
    ASSERT_EQ(Draw3DTexBoxA_cls::mVVCIntersect.size(), 1u);
    const auto& hex = Draw3DTexBoxA_cls::mVVCIntersect[0];
    ASSERT_EQ(hex.size(), 6u);
    // Every edge turns the same way about the plane normal.
    double first = 0;
    for (size_t i = 0; i < hex.size(); ++i) {
        const double* a = hex[i].mPos;
        const double* b = hex[(i + 1) % hex.size()].mPos;
        const double cx = a[1] * b[2] - a[2] * b[1], cy = a[2] * b[0] - a[0] * b[2], cz = a[0] * b[1] - a[1] * b[0];
        const double turn = cx + cy + cz;
        if (i == 0)
            first = turn;
        EXPECT_GT(turn * first, 0) << "edge " << i;
    }

    // Seen along -z with up -y, one vertex lies straight below the pivot:
    // the fan starts there and ends with the pivot.
    Draw3DTexBoxA_cls::mVVCIntersect.clear();
    Draw3DTexBoxA_cls::CalcSingleSlice(Looking(0, 0, -1, 0, -1, 0), centre, lower, upper);
    ASSERT_EQ(Draw3DTexBoxA_cls::mVVCIntersect.size(), 1u);
    const auto& square = Draw3DTexBoxA_cls::mVVCIntersect[0];
    ASSERT_EQ(square.size(), 4u);
    EXPECT_EQ(square.front().mPos[0], 0.5);
    EXPECT_EQ(square.front().mPos[1], 0.5);
    EXPECT_EQ(square.back().mPos[0], 0.5);
    EXPECT_EQ(square.back().mPos[1], -0.5);
}

TEST(SliceGeometry, LayersRunFarToNearWithTheStep)
{
    EXPECT_EQ(GetSliceLayers(4, 1, 0, 1, false), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(GetSliceLayers(4, 1, 0, 1, true), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(GetSliceLayers(8, 3, 0, 1, false), (std::vector<int>{5, 2}));
    EXPECT_EQ(GetSliceLayers(8, 3, 0, 1, true), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(GetSliceLayers(10, 1, 0.25, 0.5, true), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(GetSliceLayers(10, 1, 0.5, 0.5, true).empty());
    // Any step or range a project may hold stays within the layers: a
    // step of 2^32-1 (a "-1" read as unsigned) or 2^31 is one layer, a range
    // beyond 0..1 or not a number is cut to it.
    EXPECT_EQ(GetSliceLayers(8, 4294967295u, 0, 1, false), (std::vector<int>{0}));
    EXPECT_EQ(GetSliceLayers(8, 2147483648u, 0, 1, true), (std::vector<int>{0}));
    EXPECT_EQ(GetSliceLayers(4, 1, -1e308, 1e308, true), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(GetSliceLayers(4, 1, std::nan(""), 1, true), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(GetSliceLayers(0, 0, 0, 1, true).empty());
    double s0, s1, t0, t1;
    const double lo[3] = {0.1, 0.2, 0.3}, hi[3] = {0.7, 0.8, 0.9};
    GetSliceExtent(0, lo, hi, &s0, &s1, &t0, &t1);
    EXPECT_EQ((std::vector<double>{s0, s1, t0, t1}), (std::vector<double>{0.2, 0.8, 0.3, 0.9}));
    GetSliceExtent(1, lo, hi, &s0, &s1, &t0, &t1);
    EXPECT_EQ((std::vector<double>{s0, s1, t0, t1}), (std::vector<double>{0.1, 0.7, 0.3, 0.9}));
    GetSliceExtent(2, lo, hi, &s0, &s1, &t0, &t1);
    EXPECT_EQ((std::vector<double>{s0, s1, t0, t1}), (std::vector<double>{0.1, 0.7, 0.2, 0.8}));
    GetSliceExtent(7, lo, hi, &s0, &s1, &t0, &t1);
    EXPECT_EQ((std::vector<double>{s0, s1, t0, t1}), (std::vector<double>{0, 1, 0, 1}));
}
