/*
 * Exercises how a position (two triples, of which only the first is written and read) and a
 * viewing frame of front, up and side vectors are stored, compared and turned. The text tests
 * write "Position=" and "Direction=" lines and read them back under a decimal-comma locale, and
 * refused lines are collected between ReadRefusals_cls::Begin and End. The frame tests cover
 * presets, repair of degenerate input, and single and combined rotations. Throughout, side is
 * expected to equal front cross up, and the default frame looks along -z with +y up and +x to the
 * side.
 */
#include <clocale>
#include <sstream>
#include <vector>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "harness/TestSupport.h"

#include "base/clsDirection.h"
#include "base/clsMyVector.h"
#include "base/clsPosition.h"
#include "base/clsReadRefusals.h"

namespace {
// The default tolerance is wide enough to hide the error of about 1e-6 that the shortened pi
// leaves after a quarter turn. A tolerance of 0 demands equal values.
void ExpectPosNear3(const double* v, double x, double y, double z, double tol = 1e-5)
{
    EXPECT_NEAR(v[0], x, tol);
    EXPECT_NEAR(v[1], y, tol);
    EXPECT_NEAR(v[2], z, tol);
}

// Side needs no length or angle check of its own: once front and up are unit and perpendicular,
// matching their cross product fixes its length, direction and handedness.
void ExpectOrthonormal(const Direction_cls& d, double tol = 1e-9)
{
    EXPECT_NEAR(MyVector::GetNorm(d.mFront), 1, tol);
    EXPECT_NEAR(MyVector::GetNorm(d.mUp), 1, tol);
    EXPECT_NEAR(MyVector::GetScalarProduct(d.mFront, d.mUp), 0, tol);
    double side[3];
    MyVector::GetCrossedVector(d.mFront, d.mUp, side);
    ExpectPosNear3(d.mSide, side[0], side[1], side[2], tol);
}

void ExpectFrame(const Direction_cls& d, const double* f, const double* u, const double* s)
{
    ExpectPosNear3(d.mFront, f[0], f[1], f[2], 1e-12);
    ExpectPosNear3(d.mUp, u[0], u[1], u[2], 1e-12);
    ExpectPosNear3(d.mSide, s[0], s[1], s[2], 1e-12);
}

// Switches the process to a locale with a decimal comma for one test.
} // namespace

TEST(Position, SerializeWritesSixSignificantDigitsInTheCLocale)
{
    CommaLocale comma;
    // The second triple is set to 9 so that it would show up in the output if it were ever
    // written.
    Position_cls p(0.5, -2, 1e-7, 9, 9, 9);
    EXPECT_EQ(p.Serialize(), "Position=0.5 -2 1e-07\n");
    // Seven integer digits do not fit into six significant ones, so 1234567 switches to exponent
    // form as 1.23457e+06. The negative zero keeps its sign.
    Position_cls q(1.23456789, 1234567, -0.0);
    EXPECT_EQ(q.Serialize(), "Position=1.23457 1.23457e+06 -0\n");
    // A round trip keeps only six digits.
    Position_cls r;
    EXPECT_TRUE(r.ReadStrLine(q.Serialize().ToStdWstring()));
    EXPECT_EQ(r.mPos[0], 1.23457);
    EXPECT_EQ(r.mPos[1], 1234570);
}

TEST(Position, ReadStrLineFindsTheKeyAnywhereAndKeepsTheValueOnBadNumbers)
{
    CommaLocale comma;
    // The found flag only says that the key stands on the line, not that its numbers were
    // accepted. Rows with found true and 10 20 30 are refused values, where the starting position
    // survives as a whole, even if the first number alone was readable.
    struct Case {
        const wchar_t* line;
        bool found;
        double x, y, z;
    } cases[] = {
        {L"Position=1 2 3", true, 1, 2, 3},
        {L"camera 0 Position=  4.5\t-6 7e2 trailing\r", true, 4.5, -6, 700},
        {L"Position=1,5 2 3", true, 10, 20, 30},   // decimal comma: not a number list
        {L"Position=1 x 3", true, 10, 20, 30},
        {L"Position=1 2", true, 10, 20, 30},
        {L"Position=", true, 10, 20, 30},
        {L"Position=1 2 nan", true, 10, 20, 30},
        {L"Position=inf 2 3", true, 10, 20, 30},
        {L"Position=1e999 2 3", true, 10, 20, 30},
        {L"Position=0x10 2 3", true, 10, 20, 30},   // each number read whole
        {L"Position=1 12abc 3", true, 10, 20, 30},
        {L"Position=+5 -0 1e-320", true, 5, 0, 1e-320},
        {L"Direction=1 2 3", false, 10, 20, 30},
        {L"position=1 2 3", false, 10, 20, 30},
        {L"", false, 10, 20, 30},
    };
    for (const auto& c : cases) {
        Position_cls p(10, 20, 30, 7, 8, 9);
        EXPECT_EQ(p.ReadStrLine(c.line), c.found) << std::wstring(c.line).c_str();
        EXPECT_EQ(p.mPos[0], c.x);
        EXPECT_EQ(p.mPos[1], c.y);
        EXPECT_EQ(p.mPos[2], c.z);
        // The second triple is never read.
        EXPECT_EQ(p.mPos2[0], 7);
        EXPECT_EQ(p.mPos2[2], 9);
    }
}

// A line whose numbers do not read is listed among the file's refused
// lines, so that the user learns the value was kept.
TEST(Position, ALineThatDoesNotReadIsListedAmongTheRefusedOnes)
{
    std::wistringstream in(L"Position=1 2 3\nPosition=0  3.5\nDirection=0 0 -1 0 1 0 12abc 0 0\n"
                           L"Direction=0 0 -1 0 1 0 1 0 0\nPosition=nan 0 0\n");
    ReadRefusals_cls::Begin(in);
    Position_cls p;
    Direction_cls d;
    std::wstring line;
    // Both objects see every line. A line that lacks an object's key is no refusal, so the good
    // Position line is not listed on behalf of the direction, nor the good Direction line on
    // behalf of the position.
    while (std::getline(in, line)) {
        p.ReadStrLine(line);
        d.ReadStrLine(line);
    }
    EXPECT_EQ(ReadRefusals_cls::End(),
              (std::vector<wxString>{"line 2: Position=0  3.5", "line 3: Direction=0 0 -1 0 1 0 12abc 0 0",
                                     "line 5: Position=nan 0 0"}));
    EXPECT_EQ(p.mPos[0], 1);
    EXPECT_EQ(p.mPos[2], 3);
}

TEST(Position, CopyZeroAndCompareCoverBothTriples)
{
    Position_cls a(1, 2, 3, 4, 5, 6);
    // Differs from the first object only in the last number of the second triple, so a comparison
    // limited to the first triple would wrongly call them equal.
    Position_cls b(1, 2, 3, 4, 5, 7);
    EXPECT_FALSE(a == b);
    b.Set(a);
    EXPECT_TRUE(a == b);
    Position_cls c(a);
    EXPECT_EQ(c.mPos2[2], 6);
    c.SetZero();
    EXPECT_TRUE(c == Position_cls());
}

TEST(Direction, SerializeAndReadStrLine)
{
    CommaLocale comma;
    // The nine numbers are written in the order front, up, side.
    Direction_cls d;
    EXPECT_EQ(d.Serialize(), "Direction=0 0 -1 0 1 0 1 0 0\n");
    Direction_cls e(0.5, 0.25, -0.125, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(e.Serialize(), "Direction=0.5 0.25 -0.125 1 2 3 4 5 6\n");

    Direction_cls r;
    EXPECT_TRUE(r.ReadStrLine(L"view Direction=0.5 0.25 -0.125 1 2 3 4 5 6"));
    EXPECT_TRUE(r == e);  // stored as given, not normalised

    // Reading is all or nothing: eight good numbers, or eight followed by a nan, leave all three
    // vectors as they were. The result is still true because the key was found.
    Direction_cls kept(e);
    EXPECT_TRUE(kept.ReadStrLine(L"Direction=1 0 0 0 1 0 0 0"));  // eight numbers
    EXPECT_TRUE(kept == e);
    EXPECT_TRUE(kept.ReadStrLine(L"Direction=1 0 0 0 1 0 0 0 nan"));
    EXPECT_TRUE(kept == e);
    EXPECT_FALSE(kept.ReadStrLine(L"Position=1 0 0"));
    EXPECT_TRUE(kept == e);
}

// Nine numbers that give no frame to look along are refused like numbers
// that do not read: the frame keeps its value and the line is listed.
TEST(Direction, AFrameWithoutADirectionIsRefusedAndListed)
{
    struct Case {
        const wchar_t* line;
        bool taken;
    } cases[] = {
        {L"Direction=0 0 0 0 0 0 0 0 0", false},
        {L"Direction=0 0 0 0 1 0 1 0 0", false},    // no front
        {L"Direction=0 0 -1 0 0 0 1 0 0", false},   // no up
        {L"Direction=0 0 -1 0 1 0 0 0 0", false},   // no side
        {L"Direction=0 0 -1 0 0 2 1 0 0", false},   // up along front
        {L"Direction=0 0 -1 0 1 0 1 0 0", true},
        {L"Direction=1 0 0 0 0 1 0 -1 0", true},
        {L"Direction=0.5 0.25 -0.125 1 2 3 4 5 6", true},  // not orthonormal: taken as written
        {L"Direction=0 0 -1 0 1 0 2147483648 -0 0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.line).c_str());
        // The leading Position line pushes the tested line to number 2, which the expected refusal
        // text must show.
        std::wistringstream in(std::wstring(L"Position=1 2 3\n") + c.line + L"\n");
        ReadRefusals_cls::Begin(in);
        // This start frame differs from every accepted row, so an unchanged frame proves a refusal
        // and a changed one proves that the row was stored.
        const Direction_cls before(0, 1, 0, 0, 0, 1, 1, 0, 0);
        Direction_cls d(before);
        std::wstring line;
        while (std::getline(in, line))
            EXPECT_EQ(d.ReadStrLine(line), line.rfind(L"Direction=", 0) == 0);
        const std::vector<wxString> listed = ReadRefusals_cls::End();
        if (c.taken) {
            EXPECT_TRUE(listed.empty());
            EXPECT_FALSE(d == before);
        } else {
            EXPECT_TRUE(d == before);
            EXPECT_EQ(listed, std::vector<wxString>{"line 2: " + wxString(c.line) + " (no direction to look along)"});
        }
    }
}

TEST(Direction, PresetFrames)
{
    // Each side is front cross up. For code 1, (1,0,0) x (0,0,1) gives (0,-1,0).
    struct Case {
        unsigned code;
        double f[3], u[3], s[3];
    } cases[] = {
        {1, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {2, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {3, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {4, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
        {5, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {6, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        // Starting from nines in all places shows that a preset replaces all three vectors and
        // keeps nothing of the former frame.
        Direction_cls d(9, 9, 9, 9, 9, 9, 9, 9, 9);
        d.SetDirection(c.code);
        SCOPED_TRACE(c.code);
        ExpectFrame(d, c.f, c.u, c.s);
    }
    // Any other code keeps the frame but still re-normalises it.
    for (unsigned code : {0u, 7u}) {
        // Front (0,0,2) shortens to (0,0,1). Up (0,3,1) loses its part along front, leaving
        // (0,3,0), and becomes (0,1,0). The nines in side are dropped, as side is recomputed as
        // (-1,0,0).
        Direction_cls d(0, 0, 2, 0, 3, 1, 9, 9, 9);
        d.SetDirection(code);
        const double f[3] = {0, 0, 1}, u[3] = {0, 1, 0}, s[3] = {-1, 0, 0};
        ExpectFrame(d, f, u, s);
    }
    Direction_cls z(9, 9, 9, 9, 9, 9, 9, 9, 9);
    z.SetvUnitZ(1);
    const double f1[3] = {0, 0, 1}, u1[3] = {0, 1, 0}, s1[3] = {-1, 0, 0};
    ExpectFrame(z, f1, u1, s1);
    // Zero counts as negative here, and the size of the argument does not matter: both values look
    // along -z.
    for (int sign : {0, -3}) {
        z.SetvUnitZ(sign);
        const double f2[3] = {0, 0, -1}, u2[3] = {0, 1, 0}, s2[3] = {1, 0, 0};
        ExpectFrame(z, f2, u2, s2);
    }
}

TEST(Direction, NormalizeAndOrthogonalizeFallsBackOnDegenerateFrames)
{
    // Expected fallback, equal to the default frame. It replaces the whole frame, including a
    // front or up that was usable on its own.
    const double ff[3] = {0, 0, -1}, fu[3] = {0, 1, 0}, fs[3] = {1, 0, 0};
    struct Case {
        const char* what;
        Direction_cls d;
    } degenerate[] = {
        {"up equals front", Direction_cls(1, 0, 0, 1, 0, 0, 0, 0, 0)},
        {"up parallel to front", Direction_cls(0, 2, 0, 0, -5, 0, 0, 0, 0)},
        {"zero front", Direction_cls(0, 0, 0, 0, 1, 0, 0, 0, 0)},
        {"zero up", Direction_cls(1, 0, 0, 0, 0, 0, 0, 0, 0)},
        {"not finite", Direction_cls(NAN, 0, 0, 0, 1, 0, 0, 0, 0)},
        {"infinite up", Direction_cls(1, 0, 0, 0, INFINITY, 0, 0, 0, 0)},
    };
    for (auto& c : degenerate) {
        SCOPED_TRACE(c.what);
        c.d.NormalizeAndOrthogonalize();
        ExpectFrame(c.d, ff, fu, fs);
    }

    // A regular case: front is scaled to unit length, and up (0,1,1) loses its z part to become
    // (0,1,0).
    Direction_cls d(0, 0, -2, 0, 1, 1, 0, 0, 0);
    d.NormalizeAndOrthogonalize();
    ExpectFrame(d, ff, fu, fs);

    // Up is not perpendicular to front, so one of them has to give way. Front keeps its direction
    // and is only divided by its length, the square root of 1 + 4 + 9, while up is adjusted.
    double front[3] = {1, 2, 3};
    double up[3] = {0, 0, 1};
    Direction_cls s;
    s.Setv(front, up);
    ExpectOrthonormal(s, 1e-12);
    double n = std::sqrt(14.0);
    ExpectPosNear3(s.mFront, 1 / n, 2 / n, 3 / n, 1e-12);
}

TEST(Direction, RejectInvalidDirectionRepairsUpOnly)
{
    Direction_cls a(0, 1, 0, 0, 2, 0, 0, 0, 0);
    a.RejectInvalidDirection();
    ExpectPosNear3(a.mFront, 0, 1, 0, 0);
    ExpectPosNear3(a.mUp, 1, 0, 0, 0);  // both repair steps were needed

    // Here the replacement up (0,1,0) is already perpendicular to front. In the case above it
    // would lie along front, which is why (1,0,0) was needed there.
    Direction_cls b(0, 0, 1, 0, 0, 1, 0, 0, 0);
    b.RejectInvalidDirection();
    ExpectPosNear3(b.mFront, 0, 0, 1, 0);
    ExpectPosNear3(b.mUp, 0, 1, 0, 0);

    // A valid up is orthogonalised, not normalised.
    Direction_cls c(1, 0, 0, 3, 2, 0, 0, 0, 0);
    c.RejectInvalidDirection();
    ExpectPosNear3(c.mUp, 0, 2, 0, 0);
}

TEST(Direction, ElementaryTurnsUseThePiOf3_14159)
{
    // Quarter turns of the fallback frame; the 3.14159 constant leaves a
    // residue of about 1.3e-6 where an exact turn gives 0.
    const double residue = std::cos(90.0 * 3.14159 / 180.0);
    ASSERT_NEAR(residue, 1.3267949e-6, 1e-12);

    // A positive yaw swings front from -z towards side. The turning axis, up, is compared with
    // tolerance 0 because the turn must not disturb it; pitch and roll below do the same with side
    // and front.
    Direction_cls yaw;
    yaw.RotateYaw(90);
    ExpectPosNear3(yaw.mFront, 1, 0, 0);
    ExpectPosNear3(yaw.mSide, 0, 0, 1);
    ExpectPosNear3(yaw.mUp, 0, 1, 0, 0);
    EXPECT_NEAR(yaw.mFront[2], -residue, 1e-15);

    // A positive pitch raises front towards up.
    Direction_cls pitch;
    pitch.RotatePitch(90);
    ExpectPosNear3(pitch.mFront, 0, 1, 0);
    ExpectPosNear3(pitch.mUp, 0, 0, 1);
    ExpectPosNear3(pitch.mSide, 1, 0, 0, 0);

    // A positive roll tips up towards side, which is clockwise when looking along front.
    Direction_cls roll;
    roll.RotateRoll(90);
    ExpectPosNear3(roll.mUp, 1, 0, 0);
    ExpectPosNear3(roll.mSide, 0, -1, 0);
    ExpectPosNear3(roll.mFront, 0, 0, -1, 0);
}

TEST(Direction, CombinedTurnsAndTheirInverse)
{
    Direction_cls start;
    start.RotateYPR(20, -35, 10);  // a frame without zero components
    ExpectOrthonormal(start);

    // Turns about different axes do not commute, so the combined calls must apply yaw, pitch and
    // roll in exactly this order to give the same frame.
    Direction_cls steps(start);
    steps.RotateYaw(12);
    steps.RotatePitch(-40);
    steps.RotateRoll(75);
    Direction_cls ypr(start);
    ypr.RotateYPR(12, -40, 75);
    EXPECT_TRUE(ypr == steps);
    Direction_cls ypr3(start);
    const double a3[3] = {12, -40, 75};
    ypr3.RotateYPR3d(a3);
    EXPECT_TRUE(ypr3 == steps);

    // The fourth angle is a second yaw, applied after the roll about the up vector as it then
    // stands.
    const double a4[4] = {33, -71, 128, 15};
    Direction_cls turned(start);
    turned.RotateYPR4d(a4, false);
    Direction_cls expected(start);
    expected.RotateYPR(33, -71, 128);
    expected.RotateYaw(15);
    EXPECT_TRUE(turned == expected);
    ExpectOrthonormal(turned);
    // With true the same angles are undone. This only works in reverse order: the last yaw first,
    // then roll, pitch and the first yaw. The shortened pi cancels out because both directions use
    // it, so a tight tolerance holds.
    turned.RotateYPR4d(a4, true);
    ExpectPosNear3(turned.mFront, start.mFront[0], start.mFront[1], start.mFront[2], 1e-12);
    ExpectPosNear3(turned.mUp, start.mUp[0], start.mUp[1], start.mUp[2], 1e-12);
    ExpectPosNear3(turned.mSide, start.mSide[0], start.mSide[1], start.mSide[2], 1e-12);
}

TEST(Direction, RotTransformToThisCoordinateMapsTheFrameToEyeAxes)
{
    Direction_cls d;
    d.RotateYPR(25, 40, -60);
    // Copies are needed because the transform overwrites its argument; passing the frame's own
    // vectors would change the frame between calls.
    double f[3] = {d.mFront[0], d.mFront[1], d.mFront[2]};
    double u[3] = {d.mUp[0], d.mUp[1], d.mUp[2]};
    double s[3] = {d.mSide[0], d.mSide[1], d.mSide[2]};
    d.RotTransformToThisCoordinate(f);
    d.RotTransformToThisCoordinate(u);
    d.RotTransformToThisCoordinate(s);
    // In eye axes side is +x, up is +y and front is -z, so the third coordinate is the negated
    // share along front.
    ExpectPosNear3(f, 0, 0, -1, 1e-9);
    ExpectPosNear3(u, 0, 1, 0, 1e-9);
    ExpectPosNear3(s, 1, 0, 0, 1e-9);
    // Lengths are kept.
    double v[3] = {3, -4, 12};
    d.RotTransformToThisCoordinate(v);
    EXPECT_NEAR(MyVector::GetNorm(v), 13, 1e-9);
}
