// Animated points in the 3D views: path colours, drag arithmetic, undoable
// drags of selected keys, and what the path drawing sends to GL.
#include <array>
#include <cmath>

#include "AnimGLSupport.h"
#include "AnimTestSupport.h"
#include "animation/clsPositionAndDirection.h"
#include "animation/clsGLGuides.h"

namespace {

using Box = std::array<double, 6>;

using ParametersGLTest = AnimGLTest;

// Compares four consecutive floats, so c must point at a full RGBA entry. The comparison is
// EXPECT_FLOAT_EQ, which forgives a few units in the last place but no visible difference in
// colour.
void ExpectColor(const float* c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c[0], r);
    EXPECT_FLOAT_EQ(c[1], g);
    EXPECT_FLOAT_EQ(c[2], b);
    EXPECT_FLOAT_EQ(c[3], a);
}

// The expected order is min x, y, z and then max x, y, z. The absolute tolerance of 1e-12 absorbs
// the rounding of sums such as 0.5 - 0.002 without hiding a wrong face.
void ExpectBox(const double* got, const Box& want)
{
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(got[k], want[k], 1e-12) << "value " << k;
}

} // namespace

TEST(ParamGLColor, IndexAndNamedSets)
{
    // A name without a colour set of its own gets greys. The first argument picks the active path
    // and the second the part inside the shown range, so brightness falls from 1 through 0.8 and
    // 0.5 to 0.3.
    Parameters_cls plain(3, L"Anything");
    ExpectColor(plain.GetPColor(true, true), 1, 1, 1, 1);
    ExpectColor(plain.GetPColor(true, false), 0.8f, 0.8f, 0.8f, 1);
    ExpectColor(plain.GetPColor(false, true), 0.5f, 0.5f, 0.5f, 1);
    ExpectColor(plain.GetPColor(false, false), 0.3f, 0.3f, 0.3f, 1);

    Parameters_cls hot(5, L"HSpot");
    ExpectColor(hot.GetPColor(false, true), 0.6f, 0.2f, 0.2f, 1);
    Parameters_cls anchor(3, L"AncPos");
    ExpectColor(anchor.GetPColor(true, false), 0.1f, 0.5f, 0.1f, 1);
    // The match is exact.
    Parameters_cls near(3, L"Lights");
    ExpectColor(near.GetPColor(true, true), 1, 1, 1, 1);

    Parameters_cls copy(3, L"Other");
    // Index 3 is the entry that GetPColor(false, false) returns. The copy has another name and
    // another dimension than its source, so the last check shows that CopyFromP carries colours
    // across both differences.
    hot.SetColor(3, 0.1f, 0.2f, 0.3f, 0.4f);
    copy.CopyFromP(&hot);
    ExpectColor(copy.GetPColor(false, false), 0.1f, 0.2f, 0.3f, 0.4f);
}

// MovePosForBox works in place on plain arrays. Part 0 moves and scales, 1 shifts the whole box, 3
// and 6 drag one face along its own axis, and 8 matches no handle and changes nothing.
TEST(ParametersDrag, BoxMovesAndScales)
{
    struct Case {
        const char* what;
        Box box;
        std::array<double, 3> move, scale;
        int part;
        Box want;
    };
    // In the flat case x starts with no width, so scaling alone would leave it at zero. It is
    // first opened to a width of 0.002 about 0.5, and the factor 2 makes that 0.004: 0.498 to
    // 0.502. In the last case the centre 1 stays and the half width 1 becomes 0.5, giving 0.5 to
    // 1.5.
    const Case cases[] = {
        {"max x face", {0, 0, 0, 1, 1, 1}, {0.2, 0, 0}, {1, 1, 1}, 3, {0, 0, 0, 1.2, 1, 1}},
        {"min z face", {0, 0, 0, 1, 1, 1}, {5, 5, -0.5}, {1, 1, 1}, 6, {0, 0, -0.5, 1, 1, 1}},
        {"whole box", {0, 0, 0, 1, 1, 1}, {1, 2, 3}, {1, 1, 1}, 1, {1, 2, 3, 2, 3, 4}},
        {"no handle", {0, 0, 0, 1, 1, 1}, {1, 2, 3}, {1, 1, 1}, 8, {0, 0, 0, 1, 1, 1}},
        {"flat box opens, then grows", {0.5, 0, 0, 0.5, 1, 1}, {0, 0, 0}, {2, 1, 1}, 0,
         {0.498, 0, 0, 0.502, 1, 1}},
        {"shrinks about the centre", {0, 0, 0, 2, 2, 2}, {0, 0, 0}, {0.5, 1, 1}, 0, {0.5, 0, 0, 1.5, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The function takes plain pointers and writes to the box, so it gets copies and the const
        // table stays as written.
        Box box = c.box;
        std::array<double, 3> move = c.move, scale = c.scale;
        Parameters_cls::MovePosForBox(box.data(), move.data(), scale.data(), c.part);
        ExpectBox(box.data(), c.want);
    }
}

// The same move, scale and rotation go to parameters of different names; the name decides which
// values they reach and whether they are added or multiplied.
TEST(ParametersDrag, CurrentValueByName)
{
    double move[3] = {0.5, -0.5, 2};
    double scale[3] = {2, 3, 4};
    double rot[4] = {10, 20, 30, 40};

    Parameters_cls point(4, L"Light");
    // The temporary array lives until the end of this statement, which is long enough for the call
    // but not for keeping the pointer.
    point.ExecCommandInitSet(std::array<double, 4>{1, 1, 1, 7}.data());
    point.MoveInterpolatedPos(move, scale, rot, 0);
    EXPECT_EQ(std::vector<double>(point.mpCurrentValue, point.mpCurrentValue + 4),
              (std::vector<double>{1.5, 0.5, 3, 7}));

    Parameters_cls ypr(3, L"CamRotYPR");
    // For this name the rotation and the move both add to the angles: 10 + 0.5, 20 - 0.5, 30 + 2.
    // The fourth rotation value has no place in three dimensions.
    ypr.MoveInterpolatedPos(move, scale, rot, 0);
    EXPECT_EQ(std::vector<double>(ypr.mpCurrentValue, ypr.mpCurrentValue + 3),
              (std::vector<double>{10.5, 19.5, 32}));

    Parameters_cls object(11, L"PovObject");
    object.ExecCommandInitSet(std::array<double, 11>{0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0.5}.data());
    // Values 0 to 2 take the move, 3 to 5 are multiplied by the scale, 6 to 9 take the rotation,
    // and the last one, 0.5, is left alone.
    object.MoveInterpolatedPos(move, scale, rot, 0);
    EXPECT_EQ(std::vector<double>(object.mpCurrentValue, object.mpCurrentValue + 11),
              (std::vector<double>{0.5, -0.5, 2, 2, 3, 4, 10, 20, 30, 40, 0.5}));

    Parameters_cls two(6, L"DensityCurvePoints");
    // Part 2 addresses the second point, values 3 to 5. Part 3 below belongs to neither point, so
    // the first value has to stay 0.
    two.MoveInterpolatedPos(move, scale, rot, 2);
    EXPECT_EQ(std::vector<double>(two.mpCurrentValue, two.mpCurrentValue + 6),
              (std::vector<double>{0, 0, 0, 0.5, -0.5, 2}));
    two.MoveInterpolatedPos(move, scale, rot, 3);
    EXPECT_EQ(two.mpCurrentValue[0], 0.0);

    // Fewer values than the name's layout: only what exists changes.
    Parameters_cls shortObject(2, L"PovObject");
    // The layout of this name reaches well past index 1, so the loop over values has to stop at
    // the parameter's own dimension of 2.
    shortObject.MoveInterpolatedPos(move, scale, rot, 0);
    EXPECT_EQ(shortObject.mpCurrentValue[1], -0.5);
}

TEST(ParametersDrag, ClippingBoxNeverLeavesTheUnitCube)
{
    Parameters_cls clip(6, L"ClippingBox");
    clip.ExecCommandInitSet(std::array<double, 6>{0.1, 0.2, 0.3, 0.9, 0.8, 0.7}.data());
    // Chosen to overshoot: a move of 5 would put the max x face at 5.9, and a scale of 10 alone
    // would stretch z from 0.3..0.7 to -1.5..2.5. The third move is small, so ordinary drags are
    // covered as well.
    const std::array<double, 3> moves[] = {{5, -5, 0.3}, {-0.4, 0.7, -2}, {0.05, 0.05, 0.05}};
    const std::array<double, 3> scales[] = {{1, 1, 1}, {3, 0.2, 10}};
    double rot[4] = {0, 0, 0, 0};
    // Runs through the handles 1 to 7, the free drag 0 and the value 8 that matches no handle, so
    // the limit is checked on the paths that change nothing too.
    for (int part = 0; part <= 8; ++part) {
        for (auto move : moves) {
            for (auto scale : scales) {
                clip.MoveInterpolatedPos(move.data(), scale.data(), rot, part);
                for (int k = 0; k < 6; ++k) {
                    ASSERT_GE(clip.mpCurrentValue[k], 0.0) << "part " << part;
                    ASSERT_LE(clip.mpCurrentValue[k], 1.0) << "part " << part;
                }
            }
        }
    }
}

TEST(ParametersDrag, GetPosGivesTheBoxCentre)
{
    Parameters_cls box(6, L"BoxSize");
    box.ExecCommandInitSet(std::array<double, 6>{0, -2, 1, 4, 2, 1}.data());
    // The second argument is the axis and the result is the middle of min and max: (0 + 4) / 2 =
    // 2, (-2 + 2) / 2 = 0, (1 + 1) / 2 = 1. An axis that does not exist, 7 here, gives 0.
    EXPECT_DOUBLE_EQ(box.GetPos(0.3, 0), 2.0);
    EXPECT_DOUBLE_EQ(box.GetPos(0.3, 1), 0.0);
    EXPECT_DOUBLE_EQ(box.GetPos(0.3, 2), 1.0);
    EXPECT_DOUBLE_EQ(box.GetPos(0.3, 7), 0.0);

    Parameters_cls::SetFrameNumber(100, 1);
    Parameters_cls point(3, L"CamPos");
    point.ExecCommandSetKey(MakeKey(0.0, KeyFrame_cls::INTERP_LINEAR, {0, 0, 0}));
    point.ExecCommandSetKey(MakeKey(1.0, KeyFrame_cls::INTERP_LINEAR, {2, 4, 6}));
    point.ExecCommandTimeDependent(true);
    // A parameter that is no box returns the interpolated component itself: halfway between 0 and
    // 4 on y.
    EXPECT_DOUBLE_EQ(point.GetPos(0.5, 1), 2.0);
}

class ParametersSelectedDrag : public AnimationTest {};

TEST_F(ParametersSelectedDrag, OneUndoStepMovesEverySelectedKeyAndItsSlave)
{
    Parameters_cls pos(3, L"CamPos");
    Parameters_cls top(3, L"CamTop");
    // The link makes a drag of pos write keys to top as well. top starts with a single key at 0,
    // so the drag has to create its key at 1.0 rather than edit one.
    pos.SetSlaveParam(&top);
    pos.ExecCommandTimeDependent(true);
    top.ExecCommandTimeDependent(true);
    AddKey(pos, 0.0, KeyFrame_cls::INTERP_LINEAR, {0, 0, 0});
    AddKey(pos, 0.5, KeyFrame_cls::INTERP_LINEAR, {1, 1, 1});
    AddKey(pos, 1.0, KeyFrame_cls::INTERP_LINEAR, {2, 2, 2});
    AddKey(top, 0.0, KeyFrame_cls::INTERP_LINEAR, {0, 1, 0});
    pos.mVCKeyFrame[0].mbSelected = true;
    pos.mVCKeyFrame[2].mbSelected = true;
    const std::vector<std::string> before = KeyLines(pos);
    const std::vector<std::string> topBefore = KeyLines(top);

    double move[3] = {0.5, 0, -1};
    double scale[3] = {1, 1, 1};
    pos.MovePosSelectedKey(move, scale, 0);

    // The selected first and third keys gain 0.5 in x, while the unselected middle key keeps 1.
    EXPECT_EQ(KeyValues0(pos), (std::vector<double>{0.5, 1, 2.5}));
    EXPECT_EQ(pos.mVCKeyFrame[2].mpValue[2], 1.0);
    EXPECT_TRUE(pos.mVCKeyFrame[0].mbSelected);
    EXPECT_TRUE(pos.mVCKeyFrame[2].mbSelected);
    EXPECT_FALSE(pos.mVCKeyFrame[1].mbSelected);
    // The slave got a key at the time of the second moved key.
    EXPECT_EQ(KeyTimes(top), (std::vector<double>{0.0, 1.0}));

    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(KeyLines(pos), before);
    EXPECT_EQ(KeyLines(top), topBefore);
    // No second step is left, which shows that the two moved keys and their slave keys were
    // recorded as one, and that the AddKey calls of the setup recorded nothing.
    EXPECT_FALSE(GCUndoList.UndoCurrent());
    RedoAll();
    EXPECT_EQ(KeyValues0(pos), (std::vector<double>{0.5, 1, 2.5}));
}

TEST_F(ParametersSelectedDrag, KeysFollowTheNameRules)
{
    Parameters_cls clip(6, L"ClippingBox");
    AddKey(clip, 0.0, KeyFrame_cls::INTERP_LINEAR, {0.2, 0.2, 0.2, 0.8, 0.8, 0.8});
    clip.mVCKeyFrame[0].mbSelected = true;
    double move[3] = {0.5, 0, 0};
    double scale[3] = {1, 1, 1};
    // 0.8 + 0.5 would be 1.3; the clipping box limit applies to stored keys as it does to the
    // current value, so the face stops at 1.0.
    clip.MovePosSelectedKey(move, scale, 3); // max x face
    ExpectBox(clip.mVCKeyFrame[0].mpValue, {0.2, 0.2, 0.2, 1.0, 0.8, 0.8});

    // Two points: the keys move the point of the dragged handle; a drag
    // off both handles moves neither.
    Parameters_cls two(6, L"DensityCurvePoints");
    AddKey(two, 0.0, KeyFrame_cls::INTERP_LINEAR, {0, 0, 0, 1, 1, 1});
    two.mVCKeyFrame[0].mbSelected = true;
    // These three drags act on the same key in turn, so each expected box starts from the result
    // of the one before.
    two.MovePosSelectedKey(move, scale, 2);
    ExpectBox(two.mVCKeyFrame[0].mpValue, {0, 0, 0, 1.5, 1, 1});
    two.MovePosSelectedKey(move, scale, 1);
    ExpectBox(two.mVCKeyFrame[0].mpValue, {0.5, 0, 0, 1.5, 1, 1});
    two.MovePosSelectedKey(move, scale, 0);
    ExpectBox(two.mVCKeyFrame[0].mpValue, {0.5, 0, 0, 1.5, 1, 1});

    // Objects scale but do not turn.
    Parameters_cls object(10, L"PovDiffObject");
    AddKey(object, 0.0, KeyFrame_cls::INTERP_LINEAR, {0, 0, 0, 1, 1, 1, 5, 5, 5, 5});
    object.mVCKeyFrame[0].mbSelected = true;
    double grow[3] = {2, 2, 2};
    // The drag of keys has no rotation argument. The position gains the move, the sizes double,
    // and the four values after them stay 5.
    object.MovePosSelectedKey(move, grow, 0);
    const double* v = object.mVCKeyFrame[0].mpValue;
    EXPECT_EQ(std::vector<double>(v, v + 10), (std::vector<double>{0.5, 0, 0, 2, 2, 2, 5, 5, 5, 5}));

    // Nothing selected: nothing to undo.
    GCUndoList.Clear();
    object.mVCKeyFrame[0].mbSelected = false;
    object.MovePosSelectedKey(move, grow, 0);
    // The list was cleared after the drags above had filled it, so a position of 0 means that this
    // drag added no step, not even an empty one.
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    EXPECT_FALSE(GCUndoList.UndoCurrent());
}

TEST_F(ParametersGLTest, CurrentScaleAndPositionMatrices)
{
    // The GL calls below need a current context, so the test ends here without one.
    ASSERT_TRUE(mbContextOk);
    Parameters_cls light(4, L"Light");
    light.ExecCommandInitSet(std::array<double, 4>{1, 2, 3, 9}.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The position must come before the scale. GL multiplies from the right, so the translation
    // stays 1, 2, 3; in the other order the factor 4 would turn it into 4, 8, 12.
    light.SetMatrixCurrentPos();
    light.SetMatrixCurrentScale(3);
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // GL matrices are stored by column: 0, 5 and 10 are the scale of the three axes, 12 to 14 the
    // translation. The value 9 at index 3 gives the factor 4.
    EXPECT_NEAR(m[0], 4.0, 1e-12);
    EXPECT_NEAR(m[5], 4.0, 1e-12);
    EXPECT_NEAR(m[10], 4.0, 1e-12);
    EXPECT_DOUBLE_EQ(m[12], 1.0);
    EXPECT_DOUBLE_EQ(m[13], 2.0);
    EXPECT_DOUBLE_EQ(m[14], 3.0);

    // A value without a logarithm, or an index past the end, keeps the size.
    glLoadIdentity();
    // Written straight into the current buffer. Both calls below must leave the identity matrix
    // alone, so one reading afterwards covers them together.
    light.mpCurrentValue[3] = -3.0;
    light.SetMatrixCurrentScale(3);
    light.SetMatrixCurrentScale(17);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    EXPECT_DOUBLE_EQ(m[0], 1.0);
    ExpectNoGLError();
}

TEST_F(ParametersGLTest, PathSamplesAndKeyMarkersInTheirColours)
{
    ASSERT_TRUE(mbContextOk);
    ASSERT_TRUE(BeginOffscreen(64, 64));
    // The view spans -4 to 4 on 64 pixels, 8 pixels per world unit; the window positions further
    // down rest on this.
    SetOrthoView(64, 4.0);
    Parameters_cls::SetFrameNumber(10, 1);
    Parameters_cls path(3, L"HSpot3");
    path.ExecCommandTimeDependent(true);
    AddKey(path, 0.0, KeyFrame_cls::INTERP_LINEAR, {-2, 0, 0});
    AddKey(path, 1.0, KeyFrame_cls::INTERP_LINEAR, {2, 0, 0});
    path.mVCKeyFrame[1].mbSelected = true;
    path.mpCurrentValue[0] = 42.0; // the buffer a drag is showing

    // 10 frames, every second one: samples at 0, 0.2, 0.4, 0.6, 0.8.
    auto prims = CaptureFeedback([&] { path.DrawGLPath3dv(10, 0.3, 0.6, 0.1f, 2, true, false); });
    ASSERT_EQ(CountKind(prims, GL_POINT_TOKEN), 5u);
    EXPECT_EQ(CountKind(prims, GL_LINE_TOKEN), 0u);
    const float* inRange = path.GetPColor(true, true);
    const float* outRange = path.GetPColor(true, false);
    // The range is 0.3 to 0.6 and the samples are 0.2 apart, so 0.4 and 0.6 are inside: the upper
    // end counts as part of the range.
    const bool expectIn[5] = {false, false, true, true, false};
    for (size_t i = 0; i < 5; ++i) {
        const float* want = expectIn[i] ? inRange : outRange;
        EXPECT_NEAR(prims[i].vertices[0].rgba[0], want[0], 1e-3) << "sample " << i;
        // Window x of world x -2 + 0.8 i on 64 pixels over [-4, 4].
        EXPECT_NEAR(prims[i].vertices[0].x, 32.0 + (-2.0 + 0.8 * i) * 8.0, 1e-3) << "sample " << i;
    }
    // Drawing evaluates the path at other times, yet the value of a drag in progress must survive
    // it, or the dragged point would jump on redraw.
    EXPECT_EQ(path.mpCurrentValue[0], 42.0);

    // With key markers: axis lines at both keys, the selected one yellow.
    prims = CaptureFeedback([&] { path.DrawGLPath3dv(10, 0.0, 1.0, 0.1f, 2, true, true); });
    // Two keys with one line per axis make six lines; the selected key accounts for three of them.
    ASSERT_EQ(CountKind(prims, GL_LINE_TOKEN), 6u);
    size_t yellow = 0;
    for (const FeedbackPrimitive& p : prims) {
        // Yellow is recognised by strong red with little blue. The token check leaves out the path
        // samples, which are points.
        if (p.kind == GL_LINE_TOKEN && p.vertices[0].rgba[2] < 0.3f && p.vertices[0].rgba[0] > 0.9f)
            ++yellow;
    }
    EXPECT_EQ(yellow, 3u);
    // Inactive paths never show a selected key as yellow.
    prims = CaptureFeedback([&] { path.DrawGLPath3dv(10, 0.0, 1.0, 0.1f, 2, false, true); });
    // Samples and marker lines are both checked here. The range covers the whole path, so the
    // inactive colour for inside the range applies to them all.
    for (const FeedbackPrimitive& p : prims)
        EXPECT_NEAR(p.vertices[0].rgba[0], path.GetPColor(false, true)[0], 1e-3);

    // A parameter of two values has no path.
    Parameters_cls flat(2, L"Flat");
    AddKey(flat, 0.0, KeyFrame_cls::INTERP_LINEAR, {1, 1});
    EXPECT_TRUE(CaptureFeedback([&] { flat.DrawGLPath3dv(10, 0.0, 1.0, 0.1f, 1, true, true); }).empty());
    // No spacing to sample with: the start only, and no endless loop.
    EXPECT_EQ(CountKind(CaptureFeedback([&] { path.DrawGLPath3dv(0, 0.0, 1.0, 0.1f, 1, true, false); }),
                        GL_POINT_TOKEN),
              1u);
    EXPECT_EQ(CountKind(CaptureFeedback([&] { path.DrawGLPath3dv(10, 0.0, 1.0, 0.1f, -3, true, false); }),
                        GL_POINT_TOKEN),
              1u);

    // Really drawn: the marker at the origin of a fresh path lights pixels.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Parameters_cls still(3, L"Still");
    AddKey(still, 0.0, KeyFrame_cls::INTERP_LINEAR, {0, 0, 0});
    still.DrawGLPath3dv(10, 0.0, 1.0, 1.0f, 1, true, true);
    glFinish();
    // The marker (the axis cross) spans world [-0.5, 0.5] on each axis:
    // pixels 28 to 36.
    const std::vector<uint8_t> rgba = ReadPixelsRGBA(0, 0, 64, 64);
    int lit = 0, outside = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Four bytes per pixel, of which the first is red. This path draws in full white, so
            // the threshold of 250 separates it from the black background.
            if (rgba[(static_cast<size_t>(y) * 64 + x) * 4] < 250)
                continue;
            ++lit;
            // One pixel of slack on each side of 28 to 36 allows for differences in how lines are
            // rasterised.
            if (x < 27 || x > 37 || y < 27 || y > 37)
                ++outside;
        }
    }
    // The x and y arms are 8 pixels long each and share the crossing: 8 + 8 - 1 = 15.
    EXPECT_GE(lit, 15);
    EXPECT_EQ(outside, 0);
    ExpectNoGLError();
}

TEST_F(ParametersGLTest, TwoPointGuidesCarryTheirNames)
{
    ASSERT_TRUE(mbContextOk);
    // Selection mode reports hits without writing pixels, so the view is set up but no offscreen
    // target is needed.
    SetOrthoView(64, 4.0);
    Parameters_cls two(6, L"DensityCurvePoints");
    two.ExecCommandInitSet(std::array<double, 6>{-1, 0, 0, 1, 1, 0}.data());
    GLGuides_cls guides;
    double scale[3] = {2, 0, 1};
    PositionAndDirection_cls pose;
    const auto hits = CaptureSelection([&] { two.DrawGLTwoGuides(&guides, 10.0, scale, pose); });
    // The outer name is the point and the inner one the axis, so a pick tells both. 1 and 2 are
    // also the part numbers that the drags of this parameter accept.
    for (GLuint name : {1u, 2u}) {
        for (GLuint axis : {1u, 2u, 3u})
            EXPECT_TRUE(HasNames(hits, {name, axis})) << name << "/" << axis;
    }
    // Stippling is state of the whole context; left on, it would dash the lines of whatever is
    // drawn next.
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    ExpectNoGLError();
}
