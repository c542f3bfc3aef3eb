/*
 * Exercises a pose made of a position, a front/up/side frame, an anchor and some move settings.
 * Most tests start from the pose Camera() returns, apply one operation and compare the vectors
 * with values worked out by hand. Mouse moves are passed as a start point and an end point, and
 * the pose reacts to their difference. The last test needs a live GL context and reads its result
 * back from the modelview matrix.
 */
#include <GL/gl.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "animation/clsPositionAndDirection.h"
#include "base/clsMyVector.h"
#include "harness/GLTest.h"

namespace {
// A tolerance of 0 demands exactly equal values, and many callers pass it where numbers are merely
// copied or must stay untouched. NaN fails at any tolerance.
void ExpectNear3(const double* v, double x, double y, double z, double tol = 1e-5)
{
    EXPECT_NEAR(v[0], x, tol);
    EXPECT_NEAR(v[1], y, tol);
    EXPECT_NEAR(v[2], z, tol);
}

// Looks at position, front, up and side; the second position triple and the anchor are not
// examined.
bool Finite(const PositionAndDirection_cls& p)
{
    const double* all[4] = {p.mCPos.mPos, p.mCDir.mFront, p.mCDir.mUp, p.mCDir.mSide};
    for (const double* v : all)
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(v[i]))
                return false;
    return true;
}

// Comparing side with front x up also fixes the handedness: (0, 0, -1) x (0, 1, 0) gives (1, 0,
// 0), so a mirrored side fails even though it is unit length and perpendicular.
void ExpectOrthonormal(const Direction_cls& d, double tol = 1e-9)
{
    EXPECT_NEAR(MyVector::GetNorm(d.mFront), 1, tol);
    EXPECT_NEAR(MyVector::GetNorm(d.mUp), 1, tol);
    EXPECT_NEAR(MyVector::GetScalarProduct(d.mFront, d.mUp), 0, tol);
    double side[3];
    MyVector::GetCrossedVector(d.mFront, d.mUp, side);
    ExpectNear3(d.mSide, side[0], side[1], side[2], tol);
}

// A camera at (0, 0, 10) looking at the anchor in the origin.
PositionAndDirection_cls Camera()
{
    // The arguments are five triples: position, second position, front, up, side. The anchor is
    // not among them and starts at the origin.
    return PositionAndDirection_cls(0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
}
} // namespace

TEST(PositionAndDirection, ConstructionAndCopy)
{
    PositionAndDirection_cls p(1, 2, 3, 4, 5, 6, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    ExpectNear3(p.mCPos.mPos, 1, 2, 3, 0);
    ExpectNear3(p.mCPos.mPos2, 4, 5, 6, 0);
    ExpectNear3(p.mCDir.mSide, 1, 0, 0, 0);
    ExpectNear3(p.mAnc, 0, 0, 0, 0);
    EXPECT_EQ(p.mSensitivity, 1);
    ExpectNear3(p.mMoveScale, 1, 1, 1, 0);
    EXPECT_EQ(p.mAspectRatio, 1);

    // The temporary vector dies at the end of this statement, so the anchor check on the copy
    // below relies on the three numbers having been copied.
    p.SetAncPos(std::vector<double>{7, 8, 9}.data());
    p.SetSensitivity(0.5);
    p.SetAspectRatio(1.25);
    p.mMoveScale[1] = 3;
    PositionAndDirection_cls copy(p);
    ExpectNear3(copy.mAnc, 7, 8, 9, 0);
    EXPECT_EQ(copy.mSensitivity, 0.5);
    EXPECT_EQ(copy.mAspectRatio, 1.25);
    EXPECT_EQ(copy.mMoveScale[1], 3);

    PositionAndDirection_cls fromParts(Position_cls(1, 2, 3), Direction_cls());
    ExpectNear3(fromParts.mCDir.mFront, 0, 0, -1, 0);
    ExpectNear3(fromParts.mAnc, 0, 0, 0, 0);
}

TEST(PositionAndDirection, EqualityIgnoresAnchorAndSettings)
{
    PositionAndDirection_cls a = Camera();
    PositionAndDirection_cls b = Camera();
    b.SetAncPos(5, 5, 5);
    b.SetSensitivity(3);
    b.SetAspectRatio(2);
    EXPECT_TRUE(a == b);
    b.mCPos.mPos2[1] = 1;  // the second triple counts
    EXPECT_FALSE(a == b);
    b = Camera();
    // Equality has no tolerance, so 1e-12 in one component is enough to differ. Later tests lean
    // on this when they use == to show that a pose did not change.
    b.mCDir.mSide[2] = 1e-12;
    EXPECT_FALSE(a == b);
}

TEST(PositionAndDirection, DistancesToTheAnchor)
{
    PositionAndDirection_cls p = Camera();
    p.SetAncPos(3, 0, 0);
    // The offset to the anchor is (3, 0, -10), so the distance is sqrt(9 + 100). The projected
    // distance takes just the part along front, which is 10.
    EXPECT_DOUBLE_EQ(p.GetDistanceToAnc(), std::sqrt(109.0));
    EXPECT_DOUBLE_EQ(p.GetProjectedDistanceToAnc(), 10);
    p.SetAncPos(0, 0, 20);  // behind the camera: still a positive distance
    EXPECT_DOUBLE_EQ(p.GetProjectedDistanceToAnc(), 10);
}

TEST(PositionAndDirection, TrackBallOrbitsTheAnchorWithAClampedStep)
{
    PositionAndDirection_cls far = Camera();
    // The arguments are x0, y0, x1, y1, so this is a horizontal move of 0.5. Its limited step is
    // the same float as the 0.2f move below, which is why exact equality can be expected.
    far.TrackBall(0, 0, 0.5f, 0);
    PositionAndDirection_cls clamped = Camera();
    clamped.TrackBall(0, 0, 0.2f, 0);
    EXPECT_TRUE(far == clamped);  // 0.5 turns by the clamped 0.2
    PositionAndDirection_cls small = Camera();
    small.TrackBall(0, 0, 0.1f, 0);
    EXPECT_FALSE(small == far);

    // front + 0.2 side (0.2 as a float), renormalised; the camera keeps
    // looking at the anchor from the same distance.
    double n = std::sqrt(1.04);
    ExpectNear3(far.mCDir.mFront, 0.2 / n, 0, -1 / n, 1e-7);
    ExpectNear3(far.mCDir.mUp, 0, 1, 0, 1e-12);
    EXPECT_NEAR(far.GetDistanceToAnc(), 10, 1e-5);
    // The position is rebuilt as anchor minus distance times the new front, here about (-1.96, 0,
    // 9.81).
    ExpectNear3(far.mCPos.mPos, -10 * 0.2 / n, 0, 10 / n, 1e-5);
    ExpectOrthonormal(far.mCDir);

    // A vertical move with the anchor elsewhere.
    PositionAndDirection_cls up = Camera();
    up.SetAncPos(1, 2, 3);
    up.mCPos.mPos[0] = 1;
    up.mCPos.mPos[1] = 2;
    up.mCPos.mPos[2] = 8;
    // Sensitivity scales the move before it becomes a turn: 0.2 * 0.5 gives front + 0.1 up, with
    // length sqrt(1.01) before renormalising.
    up.SetSensitivity(0.5);
    up.TrackBall(0, 0, 0, 0.2f);  // dy = 0.1
    EXPECT_NEAR(up.GetDistanceToAnc(), 5, 1e-5);
    n = std::sqrt(1.01);
    ExpectNear3(up.mCDir.mFront, 0, 0.1 / n, -1 / n, 1e-7);
    ExpectOrthonormal(up.mCDir);
}

// The vertical turn fades as |x| nears 1 and the horizontal turn as |y| nears 1. Past the edge the
// weight must stay at 0: at x = 1.5 a plain 1 - |x| would be -0.5 and turn the camera backwards.
TEST(PositionAndDirection, TrackBallFadesOutAtTheEdges)
{
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
    } cases[] = {
        {"right edge: no vertical turn", 1, 0, 1, 0.1f},
        {"beyond the edge", 1.5f, 0.2f, 1.5f, 0.3f},
        {"top edge: no horizontal turn", 0, 1, 0.1f, 1},
        {"bottom edge", 0, -1, 0.1f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PositionAndDirection_cls p = Camera();
        p.TrackBall(c.x0, c.y0, c.x1, c.y1);
        // Only a roll about the viewing direction remains.
        ExpectNear3(p.mCDir.mFront, 0, 0, -1, 1e-12);
        ExpectNear3(p.mCPos.mPos, 0, 0, 10, 1e-5);
        // The moves are 0.1 long, so the roll has to tilt up noticeably. The absolute value leaves
        // the direction of the roll unchecked.
        EXPECT_GT(std::fabs(p.mCDir.mUp[0]), 0.05);
        ExpectOrthonormal(p.mCDir);
    }
}

// The distance is multiplied by 1 + dy - dx / 5, so the result is z = 3 + 10 * factor. With dx =
// 0.5 the factor is 0.9 and z is 12; with dy = -1.5 it is -0.5 and z is -2.
TEST(PositionAndDirection, ZoomScalesTheDistanceToTheAnchor)
{
    struct Case {
        float x0, y0, x1, y1;
        double z;  // resulting z of a camera at z = 13 with its anchor at z = 3
    } cases[] = {
        {0, 0, 0, 0.5f, 18},     // factor 1.5
        {0, 0, 0, -1, 3},        // factor 0: on the anchor
        {0, 0, 0.5f, 0, 12},     // horizontal moves zoom at a fifth of the rate
        {0, 0, 0, -1.5f, -2},    // negative factor: the other side
        {0.3f, 0.3f, 0.3f, 0.3f, 13},
    };
    for (const auto& c : cases) {
        PositionAndDirection_cls p = Camera();
        p.SetAncPos(1, 2, 3);
        p.mCPos.mPos[0] = 1;
        p.mCPos.mPos[1] = 2;
        p.mCPos.mPos[2] = 13;
        p.Zoom(c.x0, c.y0, c.x1, c.y1);
        ExpectNear3(p.mCPos.mPos, 1, 2, c.z, 1e-5);
        // Zooming moves the position and leaves the frame alone, so after a negative factor the
        // anchor lies behind the camera.
        ExpectNear3(p.mCDir.mFront, 0, 0, -1, 0);
    }
}

// With zero distance there is no direction to normalise, so each of these calls has to leave the
// pose exactly as it was instead of dividing by zero.
TEST(PositionAndDirection, MovesWithThePositionOnTheAnchorChangeNothing)
{
    PositionAndDirection_cls p = Camera();
    p.SetAncPos(0, 0, 10);
    const PositionAndDirection_cls before = p;
    p.TrackBall(0, 0, 0.2f, 0.1f);
    EXPECT_TRUE(p == before);
    p.Zoom(0, 0, 0, 0.5f);
    EXPECT_TRUE(p == before);
    p.PointAtAnc();
    EXPECT_TRUE(p == before);
    // The target is the pose's own position array, so the argument aliases the object being
    // changed as well as giving a zero-length direction.
    p.PointAt(p.mCPos.mPos);
    EXPECT_TRUE(p == before);

    // Zooming onto the anchor, then trying to zoom or turn back out.
    PositionAndDirection_cls q = Camera();
    q.Zoom(0, 0, 0, -1);
    ExpectNear3(q.mCPos.mPos, 0, 0, 0, 0);
    const PositionAndDirection_cls onAnchor = q;
    // Doubling a distance of 0 still gives 0, so a zoom onto the anchor cannot be undone by
    // zooming; the position has to be set another way.
    q.Zoom(0, 0, 0, 1);
    q.TrackBall(0, 0, 0.1f, 0.1f);
    EXPECT_TRUE(q == onAnchor);
    EXPECT_TRUE(Finite(q));
}

// The move is -(dx * side + dy * up), so the pose travels against the drag. The mode then masks
// the result: 0 and 2 keep the world x and z parts, 3 keeps all three. With a reference pose, the
// absolute values of its own axes serve as the mask.
TEST(PositionAndDirection, TranslateMovesAlongTheAllowedAxes)
{
    // Frame looking along +x with up +z: side is -y.
    PositionAndDirection_cls p(1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0);
    PositionAndDirection_cls z = p;
    // The horizontal part would shift y by +0.3, because side is -y, but mode 2 masks it out.
    z.Translate(0, 0, 0.3f, 0.4f, 2, nullptr);
    EXPECT_EQ(z.mCPos.mPos[0], 1);
    EXPECT_EQ(z.mCPos.mPos[1], 2);
    EXPECT_DOUBLE_EQ(z.mCPos.mPos[2], 3 - static_cast<double>(0.4f));

    PositionAndDirection_cls all = p;
    all.SetSensitivity(0.5);
    all.SetAspectRatio(2);
    all.mMoveScale[2] = 3;
    all.Translate(0.25f, 0.25f, 0.75f, 0.5f, 3, nullptr);  // dx 0.5, dy 0.25
    // The aspect ratio stretches just the horizontal part, and mMoveScale works per world axis: y
    // becomes 2 + 0.5 * 0.5 * 2 = 2.5 and z becomes 3 - 0.25 * 0.5 * 3 = 2.625.
    ExpectNear3(all.mCPos.mPos, 1, 2 + 0.5 * 0.5 * 2, 3 - 0.25 * 0.5 * 3, 1e-12);
    ExpectNear3(all.mCDir.mFront, 1, 0, 0, 0);  // the frame stays
    ExpectNear3(all.mAnc, 0, 0, 0, 0);

    PositionAndDirection_cls x = p;
    x.Translate(0, 0, 0.5f, 0.5f, 0, nullptr);  // side has no x component
    ExpectNear3(x.mCPos.mPos, 1, 2, 3, 0);

    // With a reference pose the mask follows the reference's axes.
    PositionAndDirection_cls cam = Camera();  // side +x, up +y
    PositionAndDirection_cls r = Camera();
    r.Translate(0, 0, 0.5f, 0.25f, 0, &p);  // mode 0: |p.side| = (0, 1, 0)
    // The unmasked move is (-0.5, -0.25, 0). The mask (0, 1, 0) keeps -0.25 in y, and the mask (1,
    // 0, 0) in the next case keeps -0.5 in x.
    ExpectNear3(r.mCPos.mPos, 0, -0.25, 10, 1e-12);
    r = cam;
    r.Translate(0, 0, 0.5f, 0.25f, 2, &p);  // mode 2: |p.front| = (1, 0, 0)
    ExpectNear3(r.mCPos.mPos, -0.5, 0, 10, 1e-12);

    // Unknown modes move nothing.
    for (int mode : {-1, 5, 100}) {
        PositionAndDirection_cls u = p;
        u.Translate(0, 0, 1, 1, mode, nullptr);
        u.Translate(0, 0, 1, 1, mode, &cam);
        EXPECT_TRUE(u == p);
    }
}

TEST(PositionAndDirection, PointAt)
{
    PositionAndDirection_cls p = Camera();
    const double target[3] = {10, 0, 10};
    p.PointAt(target);
    ExpectNear3(p.mCDir.mFront, 1, 0, 0, 1e-12);
    ExpectNear3(p.mCDir.mUp, 0, 1, 0, 1e-12);
    // Side follows from front x up: (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
    ExpectNear3(p.mCDir.mSide, 0, 0, 1, 1e-12);
    ExpectNear3(p.mCPos.mPos, 0, 0, 10, 0);

    p.SetAncPos(0, 0, 0);
    p.PointAtAnc();
    ExpectNear3(p.mCDir.mFront, 0, 0, -1, 1e-12);

    // Straight up along the up vector: the fallback frame.
    const double above[3] = {0, 20, 10};
    // The wanted front (0, 1, 0) coincides with up, so their cross product is zero and yields no
    // side. The pose then takes the default axes and does not face the target.
    p.PointAt(above);
    ExpectNear3(p.mCDir.mFront, 0, 0, -1, 0);
    ExpectNear3(p.mCDir.mUp, 0, 1, 0, 0);
    ExpectNear3(p.mCDir.mSide, 1, 0, 0, 0);
}

TEST(PositionAndDirection, TurnsAboutTheWorldAxesAndBack)
{
    struct Case {
        void (*turn)(double*, double, double);
        double in[3], out[3];
    } quarter[] = {
        {&PositionAndDirection_cls::RotateVectorX, {0, 1, 0}, {0, 0, 1}},
        {&PositionAndDirection_cls::RotateVectorY, {0, 0, 1}, {1, 0, 0}},
        {&PositionAndDirection_cls::RotateVectorZ, {1, 0, 0}, {0, 1, 0}},
    };
    for (auto& c : quarter) {
        // The two numbers are the cosine and sine of the angle, so 0 and 1 make an exact quarter
        // turn and a tolerance of 0 is possible.
        c.turn(c.in, 0, 1);
        ExpectNear3(c.in, c.out[0], c.out[1], c.out[2], 0);
    }

    PositionAndDirection_cls yaw = Camera();
    yaw.mCPos.mPos[0] = 1;
    yaw.SetAncPos(4, 5, 6);
    yaw.RotateAroundOriginYaw(90);  // about z
    ExpectNear3(yaw.mCPos.mPos, 0, 1, 10);
    ExpectNear3(yaw.mCDir.mSide, 0, 1, 0);
    // The anchor does not take part in turns about the origin, so the distance to it can change.
    ExpectNear3(yaw.mAnc, 4, 5, 6, 0);
    PositionAndDirection_cls pitch = Camera();
    pitch.RotateAroundOriginPitch(90);  // about y: z goes to x
    ExpectNear3(pitch.mCPos.mPos, 10, 0, 0, 1e-4);
    ExpectNear3(pitch.mCDir.mFront, -1, 0, 0);
    PositionAndDirection_cls roll = Camera();
    roll.RotateAroundOriginRoll(90);  // about x: y goes to z
    // With y going to z, z goes to -y, which carries the position from (0, 0, 10) to (0, -10, 0).
    ExpectNear3(roll.mCPos.mPos, 0, -10, 0, 1e-4);
    ExpectNear3(roll.mCDir.mUp, 0, 0, 1);

    PositionAndDirection_cls p = Camera();
    p.mCPos.mPos[0] = 2;
    p.mCDir.RotateYPR(10, 20, 30);
    const PositionAndDirection_cls start = p;
    p.RotateAroundOriginYPR(35, -50, 120);
    EXPECT_FALSE(p == start);
    ExpectOrthonormal(p.mCDir);
    // The combined call applies yaw, then pitch, then roll, so undoing it takes the negated angles
    // in the reverse order. Turns about different axes do not commute, and another order would not
    // return to the start.
    p.RotateAroundOriginRoll(-120);
    p.RotateAroundOriginPitch(50);
    p.RotateAroundOriginYaw(-35);
    ExpectNear3(p.mCPos.mPos, start.mCPos.mPos[0], start.mCPos.mPos[1], start.mCPos.mPos[2],
                1e-12);
    ExpectNear3(p.mCDir.mFront, start.mCDir.mFront[0], start.mCDir.mFront[1],
                start.mCDir.mFront[2], 1e-12);
    ExpectNear3(p.mCDir.mUp, start.mCDir.mUp[0], start.mCDir.mUp[1], start.mCDir.mUp[2], 1e-12);
}

TEST(PositionAndDirection, GLMatrixOfAnObjectAtThePose)
{
    PositionAndDirection_cls p(1, 2, 3, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
    const PositionAndDirection_cls before = p;
    double m[16];
    p.GetGLMatrix(m);
    // The matrix is stored by columns: front, up x front, up, position. The second column is (0,
    // 0, 1) x (0, 1, 0) = (-1, 0, 0), the opposite of the pose's side, so an object's local x axis
    // points along front.
    const double expected[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], expected[i]) << i;
    EXPECT_TRUE(p == before);  // the pose keeps its own side vector
}

TEST(PositionAndDirection, AnotherPoseInThisFrame)
{
    PositionAndDirection_cls cam = Camera();
    cam.mCDir.RotateYPR(30, -20, 10);
    cam.mCPos.mPos[0] = 5;
    cam.SetAncPos(1, 1, 1);

    PositionAndDirection_cls other = cam;
    // These values are set away from their defaults to show that the result starts with fresh ones
    // and takes nothing over from the other pose.
    other.mCPos.mPos2[0] = 9;
    other.SetSensitivity(4);
    other.SetAspectRatio(3);
    other.mMoveScale[0] = 2;
    PositionAndDirection_cls local = cam.GetPosAndDirectionInThisCoordinate(other);
    // Both poses share one frame, so seen from within it the directions become the default axes.
    ExpectNear3(local.mCDir.mFront, 0, 0, -1, 1e-9);
    ExpectNear3(local.mCDir.mUp, 0, 1, 0, 1e-9);
    ExpectNear3(local.mCDir.mSide, 1, 0, 0, 1e-9);
    // Only turned: the length of the position is kept, not shifted to 0.
    EXPECT_NEAR(MyVector::GetNorm(local.mCPos.mPos), std::sqrt(125.0), 1e-9);
    ExpectNear3(local.mCPos.mPos2, 0, 0, 0, 0);
    ExpectNear3(local.mAnc, 0, 0, 0, 0);
    EXPECT_EQ(local.mSensitivity, 1);
    EXPECT_EQ(local.mAspectRatio, 1);
    ExpectNear3(local.mMoveScale, 1, 1, 1, 0);
}

TEST(PositionAndDirection, TextLines)
{
    PositionAndDirection_cls p(1, 2.5, -3, 7, 7, 7, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    // The second position triple (7, 7, 7) is not written, so it does not survive a round trip
    // through text.
    EXPECT_EQ(p.Serialize(), "Position=1 2.5 -3\nDirection=0 0 -1 0 1 0 1 0 0\n");

    std::wistringstream in(L"Position=4 5 6\nDirection=1 0 0 0 0 1 0 -1 0\nnext line\n");
    PositionAndDirection_cls r;
    EXPECT_TRUE(r.ReadStrLine(in));
    ExpectNear3(r.mCPos.mPos, 4, 5, 6, 0);
    ExpectNear3(r.mCDir.mSide, 0, -1, 0, 0);
    std::wstring rest;
    // The reader must consume exactly its two lines, newline included, so that whoever reads the
    // stream next starts on a fresh line.
    std::getline(in, rest);
    EXPECT_EQ(rest, L"next line");

    // Without "Position=" no line is taken: it is left to its own reader.
    std::wistringstream other(L"Anchor=1 2 3\nPosition=4 5 6\n");
    PositionAndDirection_cls s;
    EXPECT_FALSE(s.ReadStrLine(other));
    std::getline(other, rest);
    EXPECT_EQ(rest, L"Anchor=1 2 3");
    // Nor is the line where "Direction=" should stand.
    std::wistringstream noDirection(L"Position=4 5 6\nPanel0ShowBox=0\n");
    EXPECT_FALSE(s.ReadStrLine(noDirection));
    // The position has been stored although the call returned false, so a failed read does not
    // mean an unchanged pose.
    ExpectNear3(s.mCPos.mPos, 4, 5, 6, 0);
    std::getline(noDirection, rest);
    EXPECT_EQ(rest, L"Panel0ShowBox=0");

    // A position without its direction line.
    std::wistringstream cut(L"Position=4 5 6");
    PositionAndDirection_cls t;
    EXPECT_FALSE(t.ReadStrLine(cut));
    ExpectNear3(t.mCPos.mPos, 4, 5, 6, 0);
    ExpectNear3(t.mCDir.mFront, 0, 0, -1, 0);

    // A round trip through text.
    PositionAndDirection_cls u;
    std::wistringstream back(p.Serialize().ToStdWstring());
    EXPECT_TRUE(u.ReadStrLine(back));
    // 2.5 has an exact binary form and a short decimal one, so the comparison after the round trip
    // can be exact.
    EXPECT_TRUE(u.mCPos.mPos[1] == 2.5 && u.mCDir == p.mCDir);
}

TEST(PositionAndDirection, ManyMovesNeverProduceNaN)
{
    // The fixed seed makes a failing step repeatable with the same standard library. Coordinates
    // reach 1.5 so that moves beyond the edges occur too.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> coord(-1.5f, 1.5f);
    std::uniform_int_distribution<int> op(0, 5);
    PositionAndDirection_cls p = Camera();
    p.SetAncPos(1, -2, 0.5);
    for (int i = 0; i < 3000; ++i) {
        // Separate declarators draw the numbers in a fixed order; drawing them inside a call's
        // argument list would leave that order to the compiler.
        float a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
        switch (op(rng)) {
        case 0: p.TrackBall(a, b, c, d); break;
        case 1: p.Zoom(a, b, c, d); break;  // may land on the anchor
        // On odd steps the pose is its own reference, so the call reads axes from the object it is
        // moving.
        case 2: p.Translate(a, b, c, d, i % 5, (i % 2) ? &p : nullptr); break;
        case 3: p.PointAtAnc(); break;
        case 4: p.RotateAroundOriginYPR(a * 90, b * 90, c * 90); break;
        default:
            // Zooms can carry the pose far away or park it on the anchor, where orbiting and
            // zooming do nothing. The reset puts it 10 units from the anchor so that later steps
            // have an effect again.
            if (p.GetDistanceToAnc() > 100 || p.GetDistanceToAnc() < 1e-3)
                p.mCPos = Position_cls(1, -2, 10.5);
            break;
        }
        ASSERT_TRUE(Finite(p)) << "step " << i;
    }
    // The tolerance is wider than the default 1e-9 because rounding errors build up over 3000
    // steps.
    ExpectOrthonormal(p.mCDir, 1e-6);
}

class PositionAndDirectionGL : public GLTest {};

TEST_F(PositionAndDirectionGL, PlacementMatrixPutsLocalMinusZAlongFront)
{
    // GL calls without a current context are undefined, so the test stops here if there is none.
    ASSERT_TRUE(mbContextOk);
    PositionAndDirection_cls p(1, 2, 3, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The identity loaded just before makes the matrix read back purely that of the pose. Unlike
    // GetGLMatrix, this one maps local -z, not local x, onto front.
    p.GLSetMatrixToThisCoordinate();
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    // The error flag is read after the pop, so a failure in the matrix stack calls shows up here
    // as well.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Columns: front x up = side, up, -front, position.
    const double expected[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 1, 2, 3, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[i], 1e-12) << i;
}
