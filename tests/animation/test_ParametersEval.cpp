/*
 * The tests here put keys on a Parameters_cls curve and compare its interpolated values, tangents,
 * key lookups, labels, colours and links with numbers worked out by hand. Keys go in through
 * AddKey, or straight into mVCKeyFrame when the unsorted or shared times of text input matter.
 * After a test edits mpD1 or mpD2 by hand it mostly calls AdjustAutoControl, then evaluates. The
 * frame number, the resolution, the registry pointer and the selected item are static, so one
 * test's setting can reach another. Tests that aim the registry at a local vector therefore set it
 * back to null before that vector ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "animation/clsParameters.h"

namespace {

using Eval = AnimationTest;


// A one-dimensional time-dependent parameter with keys (time, value, type).
struct K {
    double t;
    double v;
    unsigned int type;
};
// Sets the time dependence first, because without it evaluation ignores the curve and keeps to the
// first key's value. Tangents are already computed when this returns: the tests read mpD1 straight
// afterwards, and call AdjustAutoControl again only once they have changed a key.
void Fill(Parameters_cls& p, std::initializer_list<K> keys)
{
    p.mCTimeDepend.mValue = true;
    for (const K& k : keys)
        AddKey(p, k.t, k.type, {k.v});
}

// The tolerance 0.0 does not mean an exact match: evaluation then falls back to half a frame, so
// the result near a key depends on the last SetFrameNumber. Only component 0 is returned, which
// suits the one-value parameters used here.
double At(Parameters_cls& p, double t)
{
    return p.GetPInterpolatedValue(t, 0.0)[0];
}

TEST_F(Eval, EveryInterpolationKind)
{
    struct Case {
        const char* what;
        std::vector<K> keys;
        double t;
        double expected;
    };
    // Times are chosen so that a wrong branch gives a different number. At 0.9 the step case would
    // read 9.3 if it were linear, and at 0.75 the last case would read 15 if the right key's type
    // ruled instead of the left key's.
    const Case cases[] = {
        {"linear", {{0, 0, LIN}, {1, 10, LIN}}, 0.25, 2.5},
        {"linear before the first key", {{0, 0, LIN}, {1, 10, LIN}}, -0.1, 0},
        {"linear after the last key", {{0, 0, LIN}, {1, 10, LIN}}, 1.5, 10},
        // One-sided tangents 10 at both ends: the straight line.
        {"auto, two keys", {{0, 0, AUTO}, {1, 10, AUTO}}, 0.5, 5},
        {"auto, two keys, quarter", {{0, 0, AUTO}, {1, 10, AUTO}}, 0.25, 2.5},
        // Tangents 20, 0, -20; x = 0.5 of the first interval, M0 = 10, M1 = 0:
        // 5 + (-20 + 30) / 4 + (10 - 20) / 8.
        {"auto, three keys", {{0, 0, AUTO}, {0.5, 10, AUTO}, {1, 0, AUTO}}, 0.25, 6.25},
        {"step holds the key's value", {{0, 3, STEP}, {1, 10, LIN}}, 0.9, 3},
        {"type above 4 is linear", {{0, 0, 7}, {1, 10, LIN}}, 0.25, 2.5},
        {"interval type is the left key's", {{0, 0, LIN}, {0.5, 10, STEP}, {1, 20, LIN}}, 0.75, 10},
    };
    // A frame becomes 0.01 long and half a frame 0.005, so no time in the table counts as lying on
    // a key. With a resolution of 1.0 the half frame would be 0.5, and 0.75 would already take the
    // last key's values.
    Parameters_cls::SetFrameNumber(100, 1);
    for (const Case& c : cases) {
        Parameters_cls p(1, L"Test");
        p.mCTimeDepend.mValue = true;
        for (const K& k : c.keys)
            AddKey(p, k.t, k.type, {k.v});
        EXPECT_NEAR(c.expected, At(p, c.t), 1e-12) << c.what;
    }
}

// Each block leaves the interval 1 long, so a tangent M equals the stored slope times its scale
// and can be put into the cubic directly. The semi-automatic type keeps a computed slope in mpD1
// and the user's factor in mpD2, while the plain Hermite type takes mpD1 as given.
TEST_F(Eval, HermiteTangentsByType)
{
    Parameters_cls::SetFrameNumber(100, 1);
    // HERMITE (SEMIAUTO) with scale 0 on both keys: zero tangents, the
    // smooth step 10 (3x^2 - 2x^3).
    {
        Parameters_cls p(1, L"Test");
        Fill(p, {{0, 0, SEMI}, {1, 10, SEMI}});
        EXPECT_EQ(0.0, p.mVCKeyFrame[0].mpD2[0]);
        EXPECT_EQ(10.0, p.mVCKeyFrame[0].mpD1[0]); // computed, but scaled by 0
        EXPECT_NEAR(1.5625, At(p, 0.25), 1e-12);
    }
    // Scale 2 on the left key: M0 = 20, M1 = 10 (right key HERMITE (AUTO)).
    // v(0.5) = 10 + (-40 + 30 - 10) / 4 + (20 - 20 + 10) / 8 = 6.25.
    {
        Parameters_cls p(1, L"Test");
        Fill(p, {{0, 0, SEMI}, {1, 10, AUTO}});
        p.mVCKeyFrame[0].mpD2[0] = 2.0;
        // Recomputes the tangents after the edit. It has to refresh the computed slopes without
        // resetting the factor 2 just written, or M0 would fall back to another value and the
        // curve with it.
        p.AdjustAutoControl();
        EXPECT_EQ(2.0, p.mVCKeyFrame[0].mpD2[0]); // the user's scale is kept
        EXPECT_EQ(10.0, p.mVCKeyFrame[1].mpD2[0]); // AUTO mirrors D1
        EXPECT_NEAR(6.25, At(p, 0.5), 1e-12);
    }
    // HERMITE keeps the user's tangents; the right key lends its D1 even
    // when it is LINEAR.
    {
        Parameters_cls p(1, L"Test");
        Fill(p, {{0, 0, HERM}, {1, 10, LIN}});
        p.mVCKeyFrame[0].mpD1[0] = 0.0;
        p.mVCKeyFrame[1].mpD1[0] = 0.0;
        // This call would spoil the test if it recomputed slopes for these two types: a left slope
        // of 10 in place of the 0 set above would lift the value at 0.25 above the smooth step.
        p.AdjustAutoControl();
        EXPECT_EQ(0.0, p.mVCKeyFrame[0].mpD1[0]);
        EXPECT_NEAR(1.5625, At(p, 0.25), 1e-12);
        // No AdjustAutoControl follows, so the next evaluation must read mpD1 from the key itself
        // and not from a stored set of coefficients.
        p.mVCKeyFrame[1].mpD1[0] = 10.0; // M1 = 10: v(0.5) = (30 - 10)/4 + (-20 + 10)/8
        EXPECT_NEAR(3.75, At(p, 0.5), 1e-12);
    }
    // The right key's scale applies whatever the interval's type.
    {
        Parameters_cls p(1, L"Test");
        Fill(p, {{0, 0, HERM}, {1, 10, SEMI}});
        p.mVCKeyFrame[0].mpD1[0] = 0.0;
        // With the factor 0 the right tangent vanishes and the smooth step remains. If the factor
        // were ignored for a Hermite interval, M1 would be 10 and the value at 0.25 would be 20/16
        // - 10/64 = 1.09375.
        p.mVCKeyFrame[1].mpD2[0] = 0.0;
        EXPECT_NEAR(1.5625, At(p, 0.25), 1e-12);
    }
}

TEST_F(Eval, SingleKeyNoKeysAndTimeIndependence)
{
    Parameters_cls none(3, L"Test");
    // A leftover value shows that evaluation without keys really writes zeros. The returned
    // pointer is the parameter's own mpCurrentValue, so a caller who needs the numbers later has
    // to copy them.
    none.mpCurrentValue[1] = 5;
    const double* v = none.GetPInterpolatedValue(0.5, 0);
    EXPECT_EQ(none.mpCurrentValue, v);
    EXPECT_EQ(0.0, v[0]);
    EXPECT_EQ(0.0, v[1]);
    EXPECT_EQ(0.0, v[2]);

    Parameters_cls one(1, L"Test");
    Fill(one, {{0.5, 4, AUTO}});
    // An automatic key normally gets its slope from its neighbours. A lone key has none, so
    // AdjustAutoControl must leave 7 and 8 as they are, and evaluation must give 4 at every tested
    // time whatever the tangents say.
    one.mVCKeyFrame[0].mpD1[0] = 7;
    one.mVCKeyFrame[0].mpD2[0] = 8;
    one.AdjustAutoControl();
    EXPECT_EQ(7.0, one.mVCKeyFrame[0].mpD1[0]);
    EXPECT_EQ(8.0, one.mVCKeyFrame[0].mpD2[0]);
    for (double t : {-1.0, 0.0, 0.25, 0.5, 0.75, 1.0, 2.0})
        EXPECT_EQ(4.0, At(one, t)) << t;

    Parameters_cls still(1, L"Test");
    Fill(still, {{0, 1, LIN}, {1, 10, LIN}});
    // The keys stay in place but the curve is switched off: the first key's value 1 is returned,
    // where the line between the keys would give 5.5 at 0.5.
    still.mCTimeDepend.mValue = false;
    for (double t : {0.0, 0.5, 1.0})
        EXPECT_EQ(1.0, At(still, t)) << t;
}

TEST_F(Eval, KeyWithinHalfAFrameTakesItsOwnInterval)
{
    Parameters_cls::SetFrameNumber(100, 1);
    Parameters_cls p(1, L"Test");
    Fill(p, {{0, 0, STEP}, {0.5, 1, STEP}, {1, 2, STEP}});
    EXPECT_EQ(1.0, At(p, 0.496));
    EXPECT_EQ(0.0, At(p, 0.49));
    EXPECT_EQ(1.0, At(p, 0.5));
    // Within half a frame of the last key: its values.
    EXPECT_EQ(2.0, At(p, 0.996));
    // A wider tolerance reaches further.
    EXPECT_EQ(1.0, p.GetPInterpolatedValue(0.45, 0.2)[0]);
}

// The first two checks rely on the statics standing at 1 and 1.0 on entry, although other tests
// set 100 or 10. A frame count of zero or below gives a resolution of 1.0, which avoids a division
// by zero or a negative frame length.
TEST_F(Eval, FrameStaticsAndQuantize)
{
    EXPECT_EQ(1, Parameters_cls::msFrameNumber);
    EXPECT_EQ(1.0, Parameters_cls::msResolution);
    Parameters_cls::SetFrameNumber(100, 7);
    EXPECT_EQ(100, Parameters_cls::msFrameNumber);
    EXPECT_DOUBLE_EQ(0.01, Parameters_cls::msResolution);
    Parameters_cls::SetFrameNumber(0, 1);
    EXPECT_EQ(1.0, Parameters_cls::msResolution);
    Parameters_cls::SetFrameNumber(-5, 1);
    EXPECT_EQ(1.0, Parameters_cls::msResolution);

    struct Case {
        double t;
        unsigned int n;
        int frames; // msFrameNumber
        double expected;
    };
    // The expected values follow trunc(t * n + 0.5) / n. For 0.126 and 4 steps that is
    // trunc(1.004) / 4 = 0.25, and for -0.4 it is trunc(-1.1) / 4 = -0.25, where rounding down
    // would give -0.5.
    const Case cases[] = {
        {0.124, 4, 1, 0.0},
        {0.126, 4, 1, 0.25},
        {0.375, 4, 1, 0.5}, // exactly half way rounds up
        {1.0, 4, 1, 1.0},
        {0.126, 0, 4, 0.25}, // n = 0: the frame number
        {0.7, 0, 0, 0.0},    // no frames at all
        {-0.1, 4, 1, 0.0},   // truncation towards zero
        {-0.4, 4, 1, -0.25},
        {1e300, 4, 1, 1e300}, // no integer overflow
    };
    for (const Case& c : cases) {
        // Written directly, so msResolution does not follow. Quantize falls back on this count
        // only when n is 0, and when both are 0 it returns 0.0 and does not divide.
        Parameters_cls::msFrameNumber = c.frames;
        EXPECT_DOUBLE_EQ(c.expected, Parameters_cls::Quantize(c.t, c.n)) << c.t << " " << c.n;
    }
}

// Keys read from text may share a time: nothing divides by a zero interval
// and no value is ever NaN.
TEST_F(Eval, SharedTimesAndExtremeValuesNeverGiveNaN)
{
    struct Case {
        const char* what;
        std::vector<K> keys;
    };
    // The huge values differ by 2e308, which is beyond the range of a double, and 1e308 over an
    // interval of 1e-310 overflows as well. A plain difference or slope would become infinite, and
    // later sums such as infinity minus infinity would become NaN.
    const Case cases[] = {
        {"two keys at one time inside", {{0, 0, AUTO}, {0.5, 1, AUTO}, {0.5, 5, AUTO}, {1, 2, AUTO}}},
        {"all keys at one time", {{0.5, 1, AUTO}, {0.5, 2, SEMI}, {0.5, 3, LIN}}},
        {"shared first time", {{0, 1, AUTO}, {0, 2, AUTO}, {1, 3, HERM}}},
        {"huge values", {{0, -1e308, AUTO}, {0.5, 1e308, AUTO}, {1, -1e308, LIN}}},
        {"tiny interval", {{0, 0, AUTO}, {1e-310, 1e308, AUTO}, {1, 0, AUTO}}},
        {"unsorted", {{0.8, 1, AUTO}, {0.2, 2, AUTO}, {0.5, 3, LIN}, {0.1, 4, AUTO}}},
    };
    for (const Case& c : cases) {
        Parameters_cls p(1, L"Test");
        p.mCTimeDepend.mValue = true;
        // Straight into the vector, as a reader of text would leave them.
        for (const K& k : c.keys)
            p.mVCKeyFrame.push_back(MakeKey(k.t, k.type, {k.v}));
        // Keys pushed into the vector by hand have had no tangents worked out from their
        // neighbours, so this must run before the curve is evaluated.
        p.AdjustAutoControl();
        for (const KeyFrame_cls& key : p.mVCKeyFrame) {
            EXPECT_TRUE(std::isfinite(key.mpD1[0])) << c.what;
            EXPECT_TRUE(std::isfinite(key.mpD2[0])) << c.what;
        }
        for (double tol : {0.0, 1e-9, 0.3}) {
            // Runs from -0.1 to 1.1 in steps of 0.005, so it covers both sides outside the keys
            // and also meets the shared times 0 and 0.5 exactly.
            for (int s = -20; s <= 220; ++s) {
                const double t = s / 200.0;
                EXPECT_TRUE(std::isfinite(p.GetPInterpolatedValue(t, tol)[0])) << c.what << " t=" << t;
            }
        }
        // Every ordered comparison with NaN is false, so an interval search built on comparisons
        // gets no match. The result must still come from a finite key value.
        EXPECT_TRUE(std::isfinite(At(p, std::numeric_limits<double>::quiet_NaN()))) << c.what;
        // Deriving a key and measuring a velocity also divide by time differences, so they get the
        // same check as plain evaluation.
        KeyFrame_cls derived(1);
        p.SetKeyToValueAt(&derived, 0.5);
        EXPECT_TRUE(std::isfinite(derived.mpValue[0])) << c.what;
        EXPECT_TRUE(std::isfinite(derived.mpD1[0])) << c.what;
        double velocity = 0;
        p.CalcVelocity(0, 1, &velocity);
        EXPECT_TRUE(std::isfinite(velocity)) << c.what;
    }
}

// Both label lists are spelled out because no single rule links them: Energy becomes dEnergy, but
// size stays size, and BoxRotate repeats its labels unchanged. The value count decides the length
// of both lists, so unused labels are dropped and extra values get empty strings.
TEST_F(Eval, LabelsByName)
{
    struct Case {
        const wchar_t* name;
        unsigned int n;
        std::vector<const char*> labels;
        std::vector<const char*> derivs;
    };
    const Case cases[] = {
        {L"CamRotYPR", 3, {"Yaw", "Pitch", "Row"}, {"", "", ""}},
        {L"Light", 4, {"x", "y", "z", "Energy"}, {"vx", "vy", "vz", "dEnergy"}},
        {L"CamPos", 3, {"x", "y", "z"}, {"vx", "vy", "vz"}},
        {L"HSpot", 5, {"x", "y", "z", "size", "pow"}, {"vx", "vy", "vz", "size", "pow"}},
        {L"ClippingBox", 6, {"minX", "minY", "minZ", "maxX", "maxY", "maxZ"},
         {"dminX", "dminY", "dminZ", "dmaxX", "dmaxY", "dmaxZ"}},
        {L"BoxRotate", 4, {"z", "x", "y", "z"}, {"z", "x", "y", "z"}},
        {L"CrossSection", 4, {"Z layer", "Emboss", "Alpha", "Crit"}, {"", "", "", ""}},
        {L"PovObject", 11, {"X", "Y", "Z", "scaleX", "scaleY", "scaleZ", "rotY", "rotP", "rotR", "rotY2", "Alpha"},
         {"", "", "", "", "", "", "", "", "", "", ""}},
        {L"BaseAlpha", 1, {"Alpha"}, {"dAlpha"}},
        {L"DensityCurvePoints", 6, {"x(in)", "y", "z", "x(out)", "y", "z"}, {"", "", "", "", "", ""}},
        {L"StreamLine", 3, {"L Alpha", "P Alpha", "P Size"}, {"", "", ""}},
        // More values than labels: the rest stay empty.
        {L"VelField", 3, {"alpha", "length", ""}, {"", "", ""}},
        // Fewer values than labels: only the values that exist get one.
        {L"Light", 2, {"x", "y"}, {"vx", "vy"}},
        // Names are compared exactly.
        {L"light", 2, {"", ""}, {"", ""}},
        {L"Other", 2, {"", ""}, {"", ""}},
    };
    for (const Case& c : cases) {
        Parameters_cls p(c.n, c.name);
        // These stop the test on a mismatch, since the loop below indexes the parameter's lists by
        // the expected length and would run past a shorter one.
        ASSERT_EQ(c.labels.size(), p.mVStrLabel.size()) << wxString(c.name);
        ASSERT_EQ(c.derivs.size(), p.mVStrDerivLabel.size()) << wxString(c.name);
        for (size_t k = 0; k < c.labels.size(); ++k) {
            EXPECT_EQ(wxString(c.labels[k]), p.mVStrLabel[k]) << wxString(c.name) << k;
            EXPECT_EQ(wxString(c.derivs[k]), p.mVStrDerivLabel[k]) << wxString(c.name) << k;
        }
    }
}

TEST_F(Eval, SettingsByName)
{
    Parameters_cls plain(3, L"CamPos");
    EXPECT_EQ(3, plain.mCDimension.mValue);
    EXPECT_FALSE(plain.mCTimeDepend.mValue);
    EXPECT_TRUE(plain.mCVisible.mValue);
    EXPECT_TRUE(plain.mCShow.mValue);
    EXPECT_TRUE(plain.mCSelectable.mValue);
    // The whole text is compared, so the order of the settings, their spelling and the closing
    // line break are all fixed by this check. A new setting changes the string.
    EXPECT_EQ(wxString("dimension 3\ntimeDepend 0\nvisible 1\nshow 1\nselectable 1\n"),
              plain.mCConfItemList.SerializeAll());
    EXPECT_FALSE(plain.mbCameraParam);
    EXPECT_EQ(nullptr, plain.mpCMaster);
    EXPECT_EQ(nullptr, plain.mpCSlave);

    EXPECT_FALSE(Parameters_cls(1, L"TimeRemap").mCSelectable.mValue);
    EXPECT_TRUE(Parameters_cls(3, L"Color").mCTimeDepend.mValue);
    EXPECT_FALSE(Parameters_cls(3, L"color").mCTimeDepend.mValue);
}

// The rows of c follow the order of mColor: (true, true), (true, false), (false, true), (false,
// false). Alpha is not in the table because it is 1 for each of them until SetColor changes it.
TEST_F(Eval, PathColoursByName)
{
    struct Case {
        const wchar_t* name;
        float c[4][3];
    };
    const Case cases[] = {
        {L"Other", {{1, 1, 1}, {0.8f, 0.8f, 0.8f}, {0.5f, 0.5f, 0.5f}, {0.3f, 0.3f, 0.3f}}},
        {L"Light", {{0.7f, 1, 0}, {0.4f, 0.6f, 0}, {0.3f, 0.5f, 0}, {0.2f, 0.3f, 0}}},
        {L"CamPos", {{0.2f, 1, 0.2f}, {0.1f, 0.5f, 0.1f}, {0.1f, 0.8f, 0.1f}, {0, 0.3f, 0}}},
        {L"AncPos", {{0.2f, 1, 0.2f}, {0.1f, 0.5f, 0.1f}, {0.1f, 0.8f, 0.1f}, {0, 0.3f, 0}}},
        {L"HSpot", {{1, 0.5f, 0.5f}, {0.5f, 0.1f, 0.1f}, {0.6f, 0.2f, 0.2f}, {0.3f, 0, 0}}},
    };
    for (const Case& c : cases) {
        Parameters_cls p(3, c.name);
        const float* colours[4] = {p.GetPColor(true, true), p.GetPColor(true, false), p.GetPColor(false, true),
                                   p.GetPColor(false, false)};
        for (int i = 0; i < 4; ++i) {
            // Compares addresses, not numbers: the getter hands out a pointer into the parameter's
            // own array, which is valid only as long as the parameter lives.
            EXPECT_EQ(p.mColor[i], colours[i]) << wxString(c.name) << i;
            for (int k = 0; k < 3; ++k)
                EXPECT_FLOAT_EQ(c.c[i][k], colours[i][k]) << wxString(c.name) << i << k;
            EXPECT_FLOAT_EQ(1.0f, colours[i][3]);
        }
    }
    Parameters_cls p(3, L"Light");
    // Index 2 is the (false, true) colour. The two calls after it use indexes just outside 0 to 3,
    // and the checks on the copy show that the first and last colours kept their values.
    p.SetColor(2, 0.1f, 0.2f, 0.3f, 0.4f);
    p.SetColor(4, 9, 9, 9, 9); // ignored
    p.SetColor(-1, 9, 9, 9, 9);
    Parameters_cls copy(p);
    EXPECT_FLOAT_EQ(0.4f, copy.GetPColor(false, true)[3]);
    EXPECT_FLOAT_EQ(0.7f, copy.GetPColor(true, true)[0]);
    EXPECT_FLOAT_EQ(0.2f, copy.GetPColor(false, false)[0]);
}

// Most lookups take a time and a tolerance, where 0 stands for half a frame, here 0.05.
// CheckOverWrite is the exception and uses 0 literally. Lookups that find no key return -1, a null
// pointer or a fallback time, so callers must test the result before using it as an index.
TEST_F(Eval, KeyQueries)
{
    Parameters_cls::SetFrameNumber(10, 1); // resolution 0.1, h = 0.05
    Parameters_cls p(1, L"Test");
    Fill(p, {{0.2, 1, LIN}, {0.5, 2, STEP}, {0.8, 3, HERM}});
    p.mVCKeyFrame[1].mbSelected = true;
    p.mVCKeyFrame[2].mbSelected = true;

    EXPECT_EQ(3u, p.GetKeyNumber());
    EXPECT_TRUE(p.IsKeyFrame(0.46, 0));
    EXPECT_FALSE(p.IsKeyFrame(0.44, 0));
    EXPECT_FALSE(p.IsKeyFrame(0.56, 0));
    EXPECT_TRUE(p.IsKeyFrame(0.44, 0.2));

    struct IndexCase {
        double t;
        bool nearest;
        int expected;
    };
    // With nearest set, distance no longer limits the search: 0.95 finds the key at 0.8. The time
    // 0.35 lies midway between 0.2 and 0.5 and goes to the earlier key.
    for (const IndexCase& c : std::vector<IndexCase>{
             {0.5, false, 1}, {0.53, false, 1}, {0.35, false, -1}, {0.35, true, 0},
             {0.1, true, 0}, {0.95, true, 2}, {0.62, true, 1}}) {
        EXPECT_EQ(c.expected, p.GetKeyFrameIndexFromDouble(c.t, 0, c.nearest)) << c.t << c.nearest;
    }
    EXPECT_EQ(0, p.GetKeyFrameIndexToInsert(0.1, 0));
    // 0.47 is less than half a frame before the key at 0.5, so it counts as being on that key and
    // the insert position comes after it. A bare comparison of times would give 1.
    EXPECT_EQ(2, p.GetKeyFrameIndexToInsert(0.47, 0));
    EXPECT_EQ(3, p.GetKeyFrameIndexToInsert(0.9, 0));

    // Tolerance taken as passed: 0 finds nothing.
    EXPECT_EQ(-1, p.CheckOverWrite(0.5, 0));
    EXPECT_EQ(1, p.CheckOverWrite(0.52, 0.1));
    EXPECT_EQ(2, p.CheckOverWrite(0.65, 0.4)); // the last of several

    EXPECT_DOUBLE_EQ(0.5, p.GetNextKeyPosDoubleIndex(0.2, 0));
    // The two ends differ: past the last key the next position stays at that key, 0.8, while
    // before the first key the previous position is 0.0, where no key exists.
    EXPECT_DOUBLE_EQ(0.8, p.GetNextKeyPosDoubleIndex(0.9, 0));
    EXPECT_DOUBLE_EQ(0.5, p.GetPrevKeyPosDoubleIndex(0.8, 0));
    EXPECT_DOUBLE_EQ(0.0, p.GetPrevKeyPosDoubleIndex(0.2, 0));

    // The sign of the second argument gives the direction. At either end the answer stays on the
    // end key and does not become -1, and a direction of 0 gives index 0.
    EXPECT_EQ(2, p.GetAdjacentKey(0.5, 1));
    EXPECT_EQ(0, p.GetAdjacentKey(0.5, -1));
    EXPECT_EQ(0, p.GetAdjacentKey(0.2, -1));
    EXPECT_EQ(2, p.GetAdjacentKey(0.8, 1));
    EXPECT_EQ(1, p.GetAdjacentKey(0.6, -1));
    EXPECT_EQ(2, p.GetAdjacentKey(0.6, 1));
    EXPECT_EQ(0, p.GetAdjacentKey(0.1, -1));
    EXPECT_EQ(2, p.GetAdjacentKey(0.95, 1));
    EXPECT_EQ(0, p.GetAdjacentKey(0.6, 0));

    EXPECT_EQ(STEP, p.GetInterpTypeFromDouble(0.5));
    EXPECT_EQ(STEP, p.GetInterpTypeFromDouble(0.7));
    // Outside the keys the nearest end key supplies the type, so 0.0 reads the type of the key at
    // 0.2 and 1.0 that of the key at 0.8.
    EXPECT_EQ(LIN, p.GetInterpTypeFromDouble(0.0));
    EXPECT_EQ(HERM, p.GetInterpTypeFromDouble(1.0));

    EXPECT_EQ(1, p.OnWhichKeyFrame(0.55, 0));
    EXPECT_EQ(-1, p.OnWhichKeyFrame(0.65, 0));
    EXPECT_EQ(2, p.OnWhichKeyFrame(0.65, 0.4));

    EXPECT_EQ(2, p.GetSelectedKeyNum());
    EXPECT_EQ(1, p.GetSelectedKeyIndex());
    EXPECT_DOUBLE_EQ(0.8, p.GetKeyFrameDoubleIndex(2));
    EXPECT_EQ(-1.0, p.GetKeyFrameDoubleIndex(3));
    EXPECT_EQ(3.0, p.GetPKeyFrameValue(2)[0]);
    EXPECT_EQ(p.mVCKeyFrame[2].mpD1, p.GetPKeyFrameValueD1(2));
    EXPECT_EQ(p.mVCKeyFrame[2].mpD2, p.GetPKeyFrameValueD2(2));
    EXPECT_EQ(nullptr, p.GetPKeyFrameValue(3));

    // Snip marks, also for a key outside the scene read from text.
    p.mVCKeyFrame.push_back(MakeKey(1.7, LIN, {0}));
    p.mVCKeyFrame.push_back(MakeKey(-0.5, LIN, {0}));
    // Frames 0 to 10 need 11 entries. The keys at 1.7 and -0.5 would map to frames 17 and -5, so
    // they have to be skipped before the vector is indexed.
    std::vector<bool> tags(11, false);
    p.SetSnippingTag(tags, 10);
    EXPECT_EQ((std::vector<bool>{false, false, true, false, false, true, false, false, true, false, false}), tags);

    Parameters_cls empty(1, L"Test");
    EXPECT_EQ(-1, empty.GetKeyFrameIndexFromDouble(0.5, 0, true));
    EXPECT_EQ(-1, empty.GetAdjacentKey(0.5, 1));
    EXPECT_EQ(0u, empty.GetInterpTypeFromDouble(0.5));
    EXPECT_EQ(0.0, empty.GetPrevKeyPosDoubleIndex(0.5, 0));
}

// KeyLine prints time, dimension, type, the values, then the D1 and D2 entries. At 0.25 the slopes
// are (5 - 0) / 0.5 = 10 and (20 - 10) / 0.5 = 20. At 0.52 they span both neighbours of key 1,
// giving 0 / 1 = 0 and -10 / 1 = -10, and the key keeps the requested time 0.52.
TEST_F(Eval, KeyDerivedFromTheCurve)
{
    Parameters_cls::SetFrameNumber(10, 1);
    Parameters_cls p(2, L"Test");
    p.mCTimeDepend.mValue = true;
    AddKey(p, 0.0, LIN, {0, 10});
    AddKey(p, 0.5, STEP, {5, 20});
    AddKey(p, 1.0, AUTO, {0, 0});

    KeyFrame_cls k(2);
    p.SetKeyToValueAt(&k, 0.25); // between keys: secant of the neighbours
    EXPECT_EQ("0.25 2 0 2.5 15 10 20 0 0\n", KeyLine(k));
    p.SetKeyToValueAt(&k, 0.52); // at key 1: neighbours 0 and 2, its type
    EXPECT_EQ("0.52 2 4 5 20 0 -10 0 0\n", KeyLine(k));
    p.SetKeyToValueAt(&k, 0.0); // at the first key: prev = 0, next = 1
    EXPECT_EQ("0 2 0 0 10 10 20 0 0\n", KeyLine(k));

    // The target's dimension gives way to the parameter's, so its five values are replaced by two.
    // A caller must not hold on to the key's old value pointers across this call.
    KeyFrame_cls wrong(5);
    p.SetKeyToValueAt(&wrong, 0.75);
    EXPECT_EQ(2u, wrong.GetDimension());
    EXPECT_EQ("0.75 2 4 5 20 -10 -40 0 0\n", KeyLine(wrong));

    Parameters_cls none(2, L"Test");
    // k still holds slopes from the previous call, so the zeros show that a parameter without keys
    // clears the target and does not just set its time.
    none.SetKeyToValueAt(&k, 0.3);
    EXPECT_EQ("0.3 2 0 0 0 0 0 0 0\n", KeyLine(k));
}

// Copy construction acts as a hand-over: the partner's back pointer and every registry entry for
// the source move to the copy. Assignment through CopyFromP takes the keys, name and master
// pointer but leaves the others pointing where they did.
TEST_F(Eval, CopyTakesOverLinksAndRegistry)
{
    Parameters_cls master(3, L"CamPos");
    Parameters_cls* slave = new Parameters_cls(3, L"CamTop");
    master.SetSlaveParam(slave);
    AddKey(*slave, 0.0, AUTO, {0, 1, 0});
    slave->mbCameraParam = true;
    // The slave is listed twice on purpose, so that replacing only the first match would fail the
    // comparison below.
    std::vector<Parameters_cls*> registry{slave, &master, slave};
    Parameters_cls::mspVPInstancePrim = &registry;

    Parameters_cls copy(*slave);
    EXPECT_EQ(&copy, master.mpCSlave);
    EXPECT_EQ(&master, copy.mpCMaster);
    EXPECT_EQ((std::vector<Parameters_cls*>{&copy, &master, &copy}), registry);
    EXPECT_EQ(KeyLines(*slave), KeyLines(copy));
    EXPECT_TRUE(copy.mbCameraParam);
    // The copy's settings list holds its own items.
    copy.mCTimeDepend.mValue = true;
    EXPECT_NE(wxNOT_FOUND, copy.mCConfItemList.SerializeAll().Find("timeDepend 1"));
    EXPECT_NE(wxNOT_FOUND, slave->mCConfItemList.SerializeAll().Find("timeDepend 0"));

    Parameters_cls masterCopy(master);
    EXPECT_EQ(&masterCopy, copy.mpCMaster);
    EXPECT_EQ((std::vector<Parameters_cls*>{&copy, &masterCopy, &copy}), registry);

    // Assignment touches neither the partners nor the registry.
    Parameters_cls assigned(1, L"Other");
    // The link made here runs one way: assigned points at masterCopy, while masterCopy still names
    // copy as its slave. The single label remains although the dimension grows from 1 to 3.
    assigned.CopyFromP(&copy);
    EXPECT_EQ(3u, assigned.GetDimension());
    EXPECT_EQ(wxString("CamTop"), assigned.mStrName);
    EXPECT_EQ(&masterCopy, assigned.mpCMaster);
    EXPECT_EQ(&copy, masterCopy.mpCSlave);
    EXPECT_EQ(KeyLines(copy), KeyLines(assigned));
    EXPECT_EQ(1u, assigned.mVStrLabel.size()); // labels are not copied

    // The source's death leaves the partners with the copy.
    delete slave;
    EXPECT_EQ(&copy, masterCopy.mpCSlave);
    EXPECT_EQ(&masterCopy, copy.mpCMaster);
    Parameters_cls::mspVPInstancePrim = nullptr;
}

TEST_F(Eval, RemapKeyFrameAllScalesRegisteredKeys)
{
    Parameters_cls a(1, L"A"), b(1, L"B"), unregistered(1, L"C");
    for (Parameters_cls* p : {&a, &b, &unregistered}) {
        AddKey(*p, 0.0, LIN, {0});
        AddKey(*p, 0.5, LIN, {1});
    }
    // The null entry checks that the walk over the registry skips gaps, and that the parameter
    // after the gap is still scaled.
    std::vector<Parameters_cls*> registry{&a, nullptr, &b};
    Parameters_cls::mspVPInstancePrim = &registry;
    // Times are multiplied by the first count over the second: 0.5 * 50 / 100 = 0.25. The key thus
    // stays on frame 25 while the scene's length in frames changes.
    Parameters_cls::RemapKeyFrameAll(50, 100); // 100 frames become 50... frame numbers stay
    EXPECT_EQ((std::vector<double>{0.0, 0.25}), KeyTimes(a));
    EXPECT_EQ((std::vector<double>{0.0, 0.25}), KeyTimes(b));
    EXPECT_EQ((std::vector<double>{0.0, 0.5}), KeyTimes(unregistered));
    Parameters_cls::RemapKeyFrameAll(10, 0); // no frames: nothing to follow
    EXPECT_EQ((std::vector<double>{0.0, 0.25}), KeyTimes(a));
    // Data opened after a scene of 0 frames keeps the keys where they are.
    Parameters_cls::RemapKeyFrameAll(0, 40);
    EXPECT_EQ((std::vector<double>{0.0, 0.25}), KeyTimes(a));
    EXPECT_EQ((std::vector<double>{0.0, 0.25}), KeyTimes(b));
    Parameters_cls::mspVPInstancePrim = nullptr;
}

// Keys with automatic tangents keep the curve's values over the frames
// when their times are scaled for a new frame count: the same as keys set
// at the scaled times.
TEST_F(Eval, RemappedAutomaticKeysKeepTheCurveOverTheFrames)
{
    Parameters_cls remapped(1, L"A"), fresh(1, L"B");
    AddKey(remapped, 0.0, AUTO, {0});
    AddKey(remapped, 0.5, SEMI, {1});
    AddKey(remapped, 1.0, AUTO, {0});
    remapped.mVCKeyFrame[1].mpD2[0] = 0.5;
    // The factor was written after the keys went in, so the tangents are brought up to date before
    // the reference values are sampled.
    remapped.AdjustAutoControl();
    std::vector<double> before;
    for (int n = 0; n <= 8; ++n)
        before.push_back(remapped.GetPInterpolatedValue(n / 8.0)[0]);
    std::vector<Parameters_cls*> registry{&remapped};
    Parameters_cls::mspVPInstancePrim = &registry;
    // Scaling the times alone would not be enough. The first key's slope is 2 over an interval of
    // 0.5, so M0 = 1; with the interval cut to 8/34 the slope must be recomputed to 4.25 to keep
    // M0 at 1.
    Parameters_cls::RemapKeyFrameAll(8, 17);
    Parameters_cls::mspVPInstancePrim = nullptr;
    AddKey(fresh, 0.0, AUTO, {0});
    AddKey(fresh, 8.0 / 34, SEMI, {1});
    AddKey(fresh, 8.0 / 17, AUTO, {0});
    fresh.mVCKeyFrame[1].mpD2[0] = 0.5;
    fresh.AdjustAutoControl();
    for (int n = 0; n <= 8; ++n) {
        // Frame n moves from n / 8 to n / 17, so the same index in before is the value it must
        // keep. The small tolerance is needed because these fractions are not exact in binary.
        EXPECT_NEAR(remapped.GetPInterpolatedValue(n / 17.0)[0], before[static_cast<size_t>(n)], 1e-12) << n;
        EXPECT_NEAR(remapped.GetPInterpolatedValue(n / 17.0)[0], fresh.GetPInterpolatedValue(n / 17.0)[0], 1e-12) << n;
    }
}

// SelectItem records the item and copies its first three values into both the working and the
// original position. When the selected item is destroyed, the pointer becomes null and the working
// position, 9 after the drag, is taken over as the original one.
TEST_F(Eval, DestroyingTheSelectedItemClearsTheViewSelection)
{
    auto* p = new Parameters_cls(3, L"HSpot");
    p->mpCurrentValue[0] = 1;
    p->mpCurrentValue[1] = 2;
    p->mpCurrentValue[2] = 3;
    MainGLCanvas_cls::SelectItem(p);
    EXPECT_EQ(p, MainGLCanvas_cls::mspCSelectedItem);
    EXPECT_EQ(2.0, MainGLCanvas_cls::msSelectedItemPos[1]);
    EXPECT_EQ(3.0, MainGLCanvas_cls::msSelectedItemPosOrg[2]);
    MainGLCanvas_cls::msSelectedItemPos[0] = 9; // a drag runs

    Parameters_cls other(1, L"X");
    delete p;
    EXPECT_EQ(nullptr, MainGLCanvas_cls::mspCSelectedItem);
    EXPECT_EQ(9.0, MainGLCanvas_cls::msSelectedItemPosOrg[0]);

    // A parameter of fewer values selects with zeros for the missing ones.
    other.mpCurrentValue[0] = 4;
    // Position 1 held 2 from the earlier selection, so reading 0 shows that a short parameter
    // overwrites the old coordinates.
    MainGLCanvas_cls::SelectItem(&other);
    EXPECT_EQ(4.0, MainGLCanvas_cls::msSelectedItemPos[0]);
    EXPECT_EQ(0.0, MainGLCanvas_cls::msSelectedItemPos[1]);
    // Drops the selection while other is still alive, so the static pointer does not keep the
    // address of a local object after the test ends.
    MainGLCanvas_cls::SelectItem(nullptr);
}

} // namespace
