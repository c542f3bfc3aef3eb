// The custom colour curves: evaluation, the colour cache and its write-back,
// templates, the project block, and the colour maps that read the curves.
#include <sstream>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "PreviewTestSupport.h"
#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "preview/clsPreviewProperty.h"

namespace {

// Drives the curve controller directly, without its dialog, and checks what it stores, what it
// hands to the colour maps and what it writes as text. SetCurves supplies the keys;
// UpdateCacheColor then fills the cached colour from the active curve at mCurrentIndex, and
// SyncFromCache carries an edited cache back into the curve. Tests that edit set the active curve
// and index before these calls. Maps from number 10 on read the curves through GCColoring, so map
// 10 stands for curve 0.
std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str());
}

// Entry lines of a colour map.
size_t CountEntries(const wxString& text)
{
    // Each entry opens with one square bracket and nothing else in a colour map uses one, so the
    // count holds for the long and the short form.
    size_t n = 0;
    for (wxChar c : text)
        if (c == '[')
            ++n;
    return n;
}

} // namespace

using CustomColorTest = CustomColorFixture;

TEST_F(CustomColorTest, WithoutCurvesEverythingIsMiddleGrey)
{
    for (int curve : {-1, 0, 3, 17})
        for (unsigned c = 0; c < 3; ++c)
            EXPECT_EQ(mpCtrl->GetCustomColor(0.3, c, true, curve), 0.5);
    // The grey 0.5 becomes 0.5 * 255 = 127.5 and is cut to 127, not rounded to 128.
    mpCtrl->UpdateCacheColor();
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(mpCtrl->mAEditColor[c], 127);
        EXPECT_EQ(mpCtrl->mADispColor[c], 127);
    }
    float rgb[3];
    GCColoring.GetColor(rgb, 0.7f, 10, true);
    EXPECT_EQ(rgb[0], 0.5f);
    // The grey 0.5 is multiplied by the factor 2.0, which gives 1 in each colour channel; the
    // fourth value is 1 by itself.
    EXPECT_EQ(mpCtrl->GetV4CustomColor(0.2, true, 0, 2.0f), (std::vector<float>{1, 1, 1, 1}));
    // Edits that need a curve change nothing.
    mpCtrl->SetColorTemplate(6);
    mpCtrl->mbDensity = false;
    // With no curve to write to, the changed density mark must not reach the stored flags either,
    // as the last check shows.
    mpCtrl->SyncFromCache();
    EXPECT_EQ(mpCtrl->GetItemNum(), 0u);
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    EXPECT_TRUE(mpCtrl->GetDensityFlag(0));
}

TEST_F(CustomColorTest, TheCacheTruncatesAndTheDisplayClamps)
{
    struct Case {
        double value;
        int edited, shown;
    };
    // The edited value keeps what lies outside 0 to 255, while the shown one is limited: 1.2 * 255
    // = 306 is shown as 255. Cutting goes toward zero, so -25.5 becomes -25. A huge value stops at
    // 255000000, which still fits an int.
    const Case cases[] = {{1.2, 306, 255}, {-0.1, -25, 0}, {0.5, 127, 127}, {1.0, 255, 255}, {0.0, 0, 0},
                          {1e300, 255000000, 255}};
    for (const Case& c : cases) {
        SetCurves({{{0.0, {c.value, c.value, c.value}}}});
        // A curve with a single key has the same value everywhere, so an index away from that key
        // must read it too.
        mpCtrl->mCurrentIndex = 40;
        mpCtrl->UpdateCacheColor();
        EXPECT_EQ(mpCtrl->mAEditColor[1], c.edited) << c.value;
        EXPECT_EQ(mpCtrl->mADispColor[1], c.shown) << c.value;
    }
}

TEST_F(CustomColorTest, CurveNumbersPastTheLastServeTheActiveCurve)
{
    SetCurves({{{0.0, {0.1, 0.1, 0.1}}}, {{0.0, {0.2, 0.2, 0.2}}}, {{0.0, {0.3, 0.3, 0.3}}}});
    mpCtrl->mActiveItem = 1;
    EXPECT_DOUBLE_EQ(mpCtrl->GetCustomColor(0.5, 0, true, 7), 0.2);
    EXPECT_DOUBLE_EQ(mpCtrl->GetCustomColor(0.5, 0, true, -1), 0.2);
    EXPECT_DOUBLE_EQ(mpCtrl->GetCustomColor(0.5, 0, true, 2), 0.3);
    float rgb[3];
    // Map 17 asks for curve 17 - 10 = 7. Only three exist, so the active curve 1 answers with 0.2,
    // while map 10 below finds its own curve 0.
    GCColoring.GetColor(rgb, 0.5f, 17, true);
    EXPECT_FLOAT_EQ(rgb[0], 0.2f);
    GCColoring.GetColor(rgb, 0.5f, 10, true);
    EXPECT_FLOAT_EQ(rgb[0], 0.1f);
}

TEST_F(CustomColorTest, ClampingAndTheFourFloatForm)
{
    SetCurves({{{0.0, {1.5, -0.5, 0.25}}}});
    EXPECT_DOUBLE_EQ(mpCtrl->GetCustomColor(0.5, 0, false, 0), 1.5);
    EXPECT_DOUBLE_EQ(mpCtrl->GetCustomColor(0.5, 0, true, 0), 1.0);
    EXPECT_DOUBLE_EQ(mpCtrl->GetCustomColor(0.5, 1, true, 0), 0.0);
    // Limiting comes before the factor: 1.5 is cut to 1.0 and then doubled to 2.0, so the result
    // may exceed 1. The fourth value is not multiplied.
    EXPECT_EQ(mpCtrl->GetV4CustomColor(0.5, true, 0, 2.0f), (std::vector<float>{2.0f, 0.0f, 0.5f, 1.0f}));
    float rgb[3];
    // With the last argument false, the value above 1 passes through the map unchanged.
    GCColoring.GetColor(rgb, 0.5f, 10, false);
    EXPECT_FLOAT_EQ(rgb[0], 1.5f);
}

TEST_F(CustomColorTest, LayerColoursAddUpOnHalfOfThePreviousLayer)
{
    SetCurves({{{0.0, {0.4, 0.2, 0.1}}}});
    struct Case {
        int layer;
        float factor;
    };
    // Each layer adds the curve colour to half of the layer before: 1, then 1 + 0.5 = 1.5, then 1
    // + 0.75 = 1.75. A layer below 0 gives black.
    for (const Case& c : {Case{-1, 0.0f}, Case{0, 1.0f}, Case{1, 1.5f}, Case{2, 1.75f}}) {
        float rgb[3] = {9, 9, 9};
        GCColoring.CopyRGB(rgb, c.layer, 10);
        EXPECT_NEAR(rgb[0], 0.4f * c.factor, 1e-6) << c.layer;
        EXPECT_NEAR(rgb[2], 0.1f * c.factor, 1e-6) << c.layer;
    }
}

TEST_F(CustomColorTest, PickingTheColourAKeyHoldsAddsNoStep)
{
    PreviewProperty_cls settings(nullptr, nullptr);
    settings.ReadStrLine(L"PreviewTextureType=2");
    SetCurves({{{0.0, {1.0, 0.0, 0.0}}, {1.0, {0.0, 0.0, 1.0}}}});
    // Index 255 is position 1.0, the second key. Equal current and previous indexes mean that the
    // key is not being moved.
    mpCtrl->mCurrentIndex = mpCtrl->mPrevIndex = 255;
    mpCtrl->UpdateCacheColor();
    const size_t steps = GCUndoList.GetSize();
    mpCtrl->SyncFromCache();
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_EQ(GCUndoList.GetSize(), steps);
    EXPECT_EQ(CountMenu(6108), 0);

    // Green 51 is stored as 51 / 255 = 0.2.
    mpCtrl->mAEditColor[1] = 51;
    mpCtrl->SyncFromCache();
    // The menu event arrives through the event loop, so step and event are awaited together before
    // they are counted.
    WaitFor([&] { return GCUndoList.GetSize() > steps && CountMenu(6108) > 0; });
    EXPECT_GT(GCUndoList.GetSize(), steps);
    EXPECT_EQ(CountMenu(6108), 1);
    const double* v = mpCtrl->mVCParameters[0].GetPKeyFrameValue(1);
    EXPECT_DOUBLE_EQ(v[1], 0.2);
    EXPECT_EQ(mpCtrl->mVCParameters[0].GetKeyNumber(), 2u);
    GCUndoList.UndoCurrent();
    EXPECT_DOUBLE_EQ(mpCtrl->mVCParameters[0].GetPKeyFrameValue(1)[1], 0.0);

    // Off a key the write-back changes nothing.
    mpCtrl->mCurrentIndex = mpCtrl->mPrevIndex = 100;
    mpCtrl->SyncFromCache();
    EXPECT_EQ(mpCtrl->mVCParameters[0].GetKeyNumber(), 2u);
}

TEST_F(CustomColorTest, EditingTheIndexOfASelectedKeyMovesIt)
{
    SetCurves({{{0.0, {1.0, 0.0, 0.0}}, {0.5, {0.0, 1.0, 0.0}}, {1.0, {0.0, 0.0, 1.0}}}});
    // The previous index names the key and the current one its new place. Position 0.5 is 127.5 on
    // the index scale and is found under 128. The key count must stay at 3, since the key moves
    // and no copy is added.
    mpCtrl->mPrevIndex = 128;
    mpCtrl->mCurrentIndex = 64;
    mpCtrl->UpdateCacheColor();
    mpCtrl->SyncFromCache();
    const Parameters_cls& curve = mpCtrl->mVCParameters[0];
    ASSERT_EQ(curve.GetKeyNumber(), 3u);
    EXPECT_NEAR(curve.mVCKeyFrame[1].mTime, 64 / 255.0, 1e-9);
}

TEST_F(CustomColorTest, DensityFlagsGrowWithTheCurves)
{
    // Seventeen curves give the indexes 0 to 16, so the last flag lies well past the first few.
    std::vector<std::vector<TestKey>> curves(17, {{0.0, {0.5, 0.5, 0.5}}});
    SetCurves(curves);
    mpCtrl->mActiveItem = 16;
    mpCtrl->mbDensity = false;
    // Stores the density mark under the active curve alone. UpdateCacheColor goes the other way
    // and loads the mark of whichever curve is active, which the switch to curve 3 and back shows.
    mpCtrl->SyncFromCache();
    EXPECT_FALSE(mpCtrl->GetDensityFlag(16));
    EXPECT_TRUE(mpCtrl->GetDensityFlag(15));
    mpCtrl->mActiveItem = 3;
    mpCtrl->UpdateCacheColor();
    EXPECT_TRUE(mpCtrl->mbDensity);
    mpCtrl->mActiveItem = 16;
    mpCtrl->UpdateCacheColor();
    EXPECT_FALSE(mpCtrl->mbDensity);
}

TEST_F(CustomColorTest, TemplatesReplaceTheActiveCurveAsOneStep)
{
    SetCurves({{{0.0, {0.1, 0.2, 0.3}}}, {{0.0, {0.3, 0.3, 0.3}}, {0.5, {0.3, 0.3, 0.3}}}});
    // Set to a known count so that the check after the template can tell whether the template
    // changed this static value.
    Parameters_cls::SetFrameNumber(100, 0);
    mpCtrl->mActiveItem = 0;
    mpCtrl->SetColorTemplate(6); // "Optical"
    // The reference is used again after the undo and after the next template, so it relies on the
    // curve object staying in place while its keys are replaced.
    const Parameters_cls& curve = mpCtrl->mVCParameters[0];
    ASSERT_EQ(curve.GetKeyNumber(), 7u);
    EXPECT_DOUBLE_EQ(curve.mVCKeyFrame[0].mpValue[2], 0.07);
    EXPECT_EQ(curve.mVCKeyFrame[0].mType, 1u);
    EXPECT_NEAR(curve.mVCKeyFrame[4].mTime, 0.666, 1e-12);
    EXPECT_DOUBLE_EQ(curve.mVCKeyFrame[6].mpValue[0], 0.26);
    // The scene keeps its frame count.
    EXPECT_EQ(Parameters_cls::msFrameNumber, 100);
    // More than two keys: the long form.
    EXPECT_EQ(CountEntries(GCColoring.GetPovStrColorMap(0, 10, false, 0, nullptr, false, 0, 0, 2, false, false, true)),
              52u);
    // A single undo must bring back the one original key, not just remove some of the seven.
    GCUndoList.UndoCurrent();
    ASSERT_EQ(curve.GetKeyNumber(), 1u);
    EXPECT_DOUBLE_EQ(curve.mVCKeyFrame[0].mpValue[1], 0.2);

    // Template 0 and numbers out of range do nothing.
    const size_t steps = GCUndoList.GetSize();
    mpCtrl->SetColorTemplate(0);
    mpCtrl->SetColorTemplate(11);
    mpCtrl->SetColorTemplate(-3);
    EXPECT_EQ(GCUndoList.GetSize(), steps);
    mpCtrl->SetColorTemplate(9); // "Incandescent"
    EXPECT_EQ(curve.GetKeyNumber(), 5u);
    EXPECT_NEAR(curve.mVCKeyFrame[2].mTime, 0.8097, 1e-12);
}

TEST_F(CustomColorTest, TwoKeyCurvesWriteTheShortForm)
{
    SetCurves({{{0.0, {1.0, 0.0, 0.0}}, {1.0, {0.0, 0.0, 1.0}}}});
    // The short form ends without a newline after its brace, unlike the long form. That is why the
    // macro further down closes with the brace and #end on the same line.
    const wxString text = GCColoring.GetPovStrColorMap(0, 10, false, 0, nullptr, false, 0, 0, 2, false, false, true);
    // The last key is written at 0.998, in the colour the curve has there.
    EXPECT_EQ(Utf8(text), "color_map {\n"
                       "\t[0.000 rgb<1.000,0.000,0.000>]\n"
                       "\t[0.998 rgb<0.002,0.000,0.998>]\n"
                       "}");
    // Not with multiply by level, and not when the caller refuses it.
    EXPECT_EQ(CountEntries(GCColoring.GetPovStrColorMap(0, 10, false, 0, nullptr, true, 0, 0, 2, false, false, true)),
              51u);
    // Refusing the short form gives the full list even for two keys: 50 regular entries plus those
    // at 0.999 and 1.000.
    EXPECT_EQ(CountEntries(GCColoring.GetPovStrColorMap(0, 10, false, 0, nullptr, false, 0, 0, 2, false, false, false)),
              52u);
    // The macro of a short map.
    EXPECT_EQ(Utf8(GCColoring.GetPovStrColorMapMacro(1, 10, false, 0, nullptr, false, 0)),
              "// clrindex=110\n#macro CLRMAP110CLR()\ncolor_map {\n"
              "\t[0.000 rgb<1.000,0.000,0.000>]\n"
              "\t[0.998 rgb<0.002,0.000,0.998>]\n"
              "}#end\n");
}

TEST_F(CustomColorTest, TheProjectBlockReadsBackByteForByte)
{
    SetCurves({{{0.0, {1.0, 0.0, 0.0}}, {1.0, {1.0, 1.0, 0.0}}},
               {{0.0, {0.2, 0.4, 0.6}}},
               {{0.0, {0.0, 0.0, 0.0}}, {0.25, {0.5, 0.25, 0.125}}, {1.0, {1.0, 1.0, 1.0}}}});
    mpCtrl->mActiveItem = 1;
    // Puts seven template keys into the middle curve, so the reader must find where a longer curve
    // ends and the third begins.
    mpCtrl->SetColorTemplate(6);
    const wxString text = mpCtrl->Serialize();
    ASSERT_TRUE(text.StartsWith("--MultiParameter:Color\nCUSTOMCOLOR_NUM=3\n")) << Utf8(text);

    CustomColor_cls other(mpFrame, &GCColoring);
    std::wistringstream in(text.ToStdWstring());
    // The reader expects its heading line as an argument and takes the rest from the stream, so
    // the first line is consumed here.
    std::wstring first;
    std::getline(in, first);
    other.ReadStrLine(in, first);
    ASSERT_EQ(other.GetItemNum(), 3u);
    EXPECT_EQ(other.mVCParameters[1].GetKeyNumber(), 7u);
    // Writing the copy out again compares every written value of all three curves at once, with no
    // list of fields to maintain.
    EXPECT_EQ(Utf8(other.Serialize()), Utf8(text));
}
