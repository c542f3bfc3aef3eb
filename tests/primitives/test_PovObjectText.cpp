// The kind "Text": its text read into blocks, drawn as textures in the
// views at the three size modes, written as ttf texts that the real
// renderer draws where the view shows them, and its two dialogs.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <limits>

#include <wx/fontdlg.h>
#include <wx/richtext/richtextctrl.h>

#include "harness/GLTest.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "primitives/PrimitiveTestSupport.h"
#include "widgets/clsFontProvider.h"
#include "widgets/clsTextEntryDialogEX.h"

namespace {

// A text item ready to draw. The strings go straight into the item's data without a dialog, and
// the font is one description string, face name first and point size last, as in "DejaVu Sans 24".
struct TextPrimitive : TestPrimitive {
    explicit TextPrimitive(const wxString& text, const wxString& font = "DejaVu Sans 24")
        : TestPrimitive(PovObjectData_cls::kText)
    {
        PovObjectData_cls& d = data();
        d.mCStr.mStrValue = text;
        d.mCTextFontDesc.mStrValue = font;
        // The glyphs must be white: Draw counts a pixel as lit only when its red exceeds 100 on a
        // black ground.
        float* rgb = item->GetPCTexProperty()->mCColorArray.mAValue;
        rgb[0] = rgb[1] = rgb[2] = 1.0f;
    }
};

// Rows and columns of a picture whose pixels pass the test.
struct LitBox {
    // The box starts inside out, with minima of 1048576 and maxima of -1, so the first add sets
    // all four sides. Test empty() before using the sizes: an untouched box has a width of
    // -1048576.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
    // Both end rows belong to the box, so rows 10..12 give a height of 3.
    int height() const { return y1 - y0 + 1; }
    int width() const { return x1 - x0 + 1; }
    double cx() const { return 0.5 * (x0 + x1); }
    double cy() const { return 0.5 * (y0 + y1); }
    void add(int x, int y)
    {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
};

constexpr int kTextW = 160, kTextH = 120;
constexpr double kTextFovY = 40.0;

class TextDrawTest : public GLTest {
protected:
    // A context and a picture to draw into, the program's font list.
    bool Begin()
    {
        mpFonts = std::make_unique<TextFontList>(ResourceFontList());
        // The context is tested first, so without one no offscreen picture is begun.
        return mbContextOk && BeginOffscreen(kTextW, kTextH);
    }
    void TearDown() override
    {
        mpFonts.reset();
        // Overriding replaces the base's TearDown, so it has to be called here or the context's
        // own cleanup would not run.
        GLTest::TearDown();
    }
    std::unique_ptr<TextFontList> mpFonts;
    // The primitive scaled by 4 seen from (0, 0, distance) along -z; rows
    // counted from the top.
    LitBox Draw(PovObject_cls* item, double distance)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // At distance 2 the view is 2 * 2 * tan(20°) = 1.46 units high, about 82 pixels per unit;
        // at distance 4 it is about 41. Plain perspective therefore halves a text between the two
        // distances the size test uses.
        gluPerspective(kTextFovY, double(kTextW) / kTextH, 0.1, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, 0, distance, 0, 0, 0, 0, 1, 0);
        // The same pose as gluLookAt above: eye, target, direction -z, up +y, right +x. The two
        // must agree, because the render test hands this mCCameraPos to GetStrPovText and compares
        // the result with the GL picture.
        item->mCCameraPos = PositionAndDirection_cls(0, 0, distance, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
        double* v = item->GetPCData()->GetPInterpolated();
        // Elements 3 to 5 are the scale that SetGLMatrix applies. The render test repeats it by
        // hand as "scale <4,4,4>", so change both together.
        v[3] = v[4] = v[5] = 4.0;
        glPushMatrix();
        PovObjectCommon_cls::SetGLMatrix(v);
        item->DrawText();
        // This leaves the bare view matrix behind, which the guide test goes on drawing with after
        // its call of Draw.
        glPopMatrix();
        const std::vector<uint8_t> rgba = ReadPixelsRGBA(0, 0, kTextW, kTextH);
        LitBox box;
        // GL hands back the bottom row first, so row 0 is added as 119 and row 119 as 0. Only then
        // can the box be compared with one from the renderer's picture.
        for (int y = 0; y < kTextH; ++y)
            for (int x = 0; x < kTextW; ++x)
                if (rgba[4 * (y * kTextW + x)] > 100)
                    box.add(x, kTextH - 1 - y);
        return box;
    }
};

} // namespace

TEST(TextItems, ReadStringTable)
{
    struct Case {
        const char* text;
        std::vector<std::string> items;
        std::vector<std::array<float, 3>> offsets;
        std::vector<std::array<float, 3>> scales;
    };
    // A bar ends a block, and lines without one gather into its text: "A\nB | ..." is one item, "A
    // | 1 0 0\nB" two. Missing numbers become 0 in the offset and 1 in the scale, and so do nan,
    // inf and 1e60, which no float holds. Blank lines are dropped around a block but kept inside
    // it.
    const std::vector<Case> cases = {
        {"Hello", {"Hello"}, {{0, 0, 0}}, {{1, 1, 1}}},
        {"Hello | 0 1 0", {"Hello"}, {{0, 1, 0}}, {{1, 1, 1}}},
        {"A\nB | 0 0 0 | 2, 2, 2", {"A\nB"}, {{0, 0, 0}}, {{2, 2, 2}}},
        {"A | 1 0 0\nB", {"A", "B"}, {{1, 0, 0}, {0, 0, 0}}, {{1, 1, 1}, {1, 1, 1}}},
        {"Hello |", {"Hello"}, {{0, 0, 0}}, {{1, 1, 1}}},
        {"\n\nA\n\nB | 0 0.5 0 | 2 2 1\n", {"A\n\nB"}, {{0, 0.5f, 0}}, {{2, 2, 1}}},
        {"X | 3", {"X"}, {{3, 0, 0}}, {{1, 1, 1}}},
        {"X | nan inf 2 | 1e60 -inf 3", {"X"}, {{0, 0, 2}}, {{1, 1, 3}}},
        {"", {}, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<TextItem> items;
        TextItem::ReadString(wxString::FromUTF8(c.text), items);
        // A wrong count must stop the test here, since the loop below indexes the expected lists
        // by item.
        ASSERT_EQ(items.size(), c.items.size()) << c.text;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].mstrText.utf8_string(), c.items[i]) << c.text;
            for (int a = 0; a < 3; ++a) {
                EXPECT_EQ(items[i].mOffset[a], c.offsets[i][a]) << c.text << " item " << i;
                EXPECT_EQ(items[i].mScale[a], c.scales[i][a]) << c.text << " item " << i;
            }
        }
    }
    // A project may hold any number of blocks: at most 1000 are made.
    wxString many;
    for (int i = 0; i < 1500; ++i)
        many += "x | 0 0 0\n";
    std::vector<TextItem> items;
    TextItem::ReadString(many, items);
    EXPECT_EQ(items.size(), TextItem::kMaxItems);
}

TEST(TextItems, LinesBecomePovStringsAndTwoLineItemsAreCentred)
{
    // A tab becomes a space, the control character vanishes, and quote and backslash each gain a
    // backslash. The literal is split because "\x01c" would be read as one longer hex escape that
    // swallows the c.
    EXPECT_EQ(TextItem::GetPovStringBody("a\tb\x01"
                                         "c\"d\\e"),
              "a bc\\\"d\\\\e");
    EXPECT_EQ(TextItem::GetPovStringBody(wxString::FromUTF8("Grüße ✓")), wxString::FromUTF8("Grüße ✓"));

    TextFontList fonts(ResourceFontList());
    MsgBoxRecorder boxes;
    TextPrimitive text("A\nB | 0 0 0 | 2, 2, 2");
    const PositionAndDirection_cls camera;
    wxString out;
    ASSERT_TRUE(text.item->GetStrPovText(out, camera));
    EXPECT_EQ(boxes.count(), 0u);
    ASSERT_EQ(text.item->mVTextItem.size(), 1u);
    const TextItem& item = text.item->mVTextItem[0];
    EXPECT_GT(item.mDescentRatio, 0.1f);
    EXPECT_LT(item.mDescentRatio, 0.4f);
    // Each line is one unit high with its baseline the descent above its bottom. With a descent of
    // 0.24, "A" is scaled by 0.76 and raised by 0.24, and "B" is moved to 0.24 - 1 = -0.76, one
    // line lower.
    const wxString d = PovSerialize_cls::PovOutf(item.mDescentRatio, 4);
    const wxString d1 = PovSerialize_cls::PovOutf(item.mDescentRatio - 1.0f, 4);
    EXPECT_NE(out.Find("\"A\" 0.01, 0 scale " + PovSerialize_cls::PovOutf(1.0f - item.mDescentRatio, 4) +
                       " translate <0," + d + ",0>}\n"),
              wxNOT_FOUND)
        << out;
    EXPECT_NE(out.Find("\"B\" 0.01, 0 scale"), wxNOT_FOUND) << out;
    EXPECT_NE(out.Find("translate <0," + d1 + ",0>}\n"), wxNOT_FOUND) << out;
    // "A" fills 0..1 and "B" -1..0, so the pair is already centred on y = 0 and its shift there is
    // zero. The x part is left out of the match because it depends on the measured width.
    EXPECT_NE(out.Find(",0.0000,0.0000>\n\t\t}\n\tscale <0.2000,0.2000,0.2000>\n\tmatrix <\n"), wxNOT_FOUND) << out;
    EXPECT_TRUE(out.StartsWith("union {\n\tunion {\n\t\ttext { ttf \"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\""))
        << out;

    // Facing the camera: the default render pose looks along -z with +y up.
    EXPECT_NE(out.Find("\tmatrix <\n\t\t1.0000,0.0000,0.0000,\n\t\t0.0000,1.0000,0.0000,\n"
                       "\t\t0.0000,0.0000,1.0000,\n\t\t0.0000,0.0000,0.0000>\n\t}\n"),
              wxNOT_FOUND)
        << out;

    TextPrimitive empty("");
    wxString none;
    EXPECT_FALSE(empty.item->GetStrPovText(none, camera));
    EXPECT_TRUE(none.empty());
}

TEST(TextItems, AMissingFontFileWritesNothingAndIsToldOncePerFile)
{
    TempDir dir;
    // The list knows the face "Gone", but the file it names is never created, so the lookup
    // succeeds and the font file is what fails.
    WriteFileBytes(dir.file("fonts.txt"), "Gone, " + dir.file("gone.ttf") + ", , , \n");
    TextFontList fonts(wxString::FromUTF8(dir.file("fonts.txt")));
    MsgBoxRecorder boxes;
    TextPrimitive text("Hello", "Gone 24");
    const PositionAndDirection_cls camera;
    wxString out;
    EXPECT_FALSE(text.item->GetStrPovText(out, camera));
    // The second call must fail as well, yet add no second message box.
    EXPECT_FALSE(text.item->GetStrPovText(out, camera));
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().message.Contains("gone.ttf")) << boxes.last().message;
}

TEST_F(TextDrawTest, ConstantKeepsTheScreenHeightSqrtShrinksByTheRootOfTheDistance)
{
    ASSERT_TRUE(Begin());
    TextPrimitive text("Hello");
    PovObjectData_cls& d = *text.item->GetPCData();
    std::map<int, std::pair<int, int>> heights;
    // Mode 0 is plain perspective, 1 shrinks by the square root of the distance, 2 keeps the
    // screen height.
    for (unsigned int mode = 0; mode < 3; ++mode) {
        d.mCTextAdjustType.mValue = mode;
        const LitBox near = Draw(text.item, 2.0), far = Draw(text.item, 4.0);
        ASSERT_FALSE(near.empty()) << mode;
        ASSERT_FALSE(far.empty()) << mode;
        EXPECT_NEAR(near.cx(), kTextW / 2.0, 2.0) << mode;
        EXPECT_NEAR(near.cy(), kTextH / 2.0, 3.0) << mode;
        heights[static_cast<int>(mode)] = {near.height(), far.height()};
    }
    // Near height over far height. The heights are whole pixels, so the ratio is coarse: 40 over
    // 21 instead of 20 already gives 1.90, hence the wide tolerances.
    const double perspective = double(heights[0].first) / heights[0].second;
    const double root = double(heights[1].first) / heights[1].second;
    const double constant = double(heights[2].first) / heights[2].second;
    EXPECT_NEAR(perspective, 2.0, 0.25) << heights[0].first << " " << heights[0].second;
    EXPECT_NEAR(root, std::sqrt(2.0), 0.15) << heights[1].first << " " << heights[1].second;
    EXPECT_NEAR(constant, 1.0, 0.08) << heights[2].first << " " << heights[2].second;
    EndOffscreen();
}

TEST_F(TextDrawTest, HelloInDejaVuSansRendersWhereTheViewShowsIt)
{
    ASSERT_TRUE(Begin());
    TextPrimitive text("Hello");
    const LitBox view = Draw(text.item, 2.0);
    EndOffscreen();
    ASSERT_FALSE(view.empty());

    TempDir dir;
    wxString items;
    // Draw has to run before this, as it sets the mCCameraPos used here.
    ASSERT_TRUE(text.item->GetStrPovText(items, text.item->mCCameraPos));
    const double aspect = double(kTextW) / kTextH;
    // POV-Ray's angle is the horizontal one, while gluPerspective takes the vertical. Half of 40°
    // has a tangent of 0.364; times 4/3 that is 0.485, which gives an angle of about 51.8°.
    const double angle = 2.0 * std::atan(aspect * std::tan(kTextFovY * M_PI / 360.0)) * 180.0 / M_PI;
    // The negative right vector turns POV-Ray's left-handed space into GL's right-handed one;
    // otherwise the text would come out mirrored. Ambient 1 with diffuse 0 shows the glyphs
    // without any light.
    const std::string scene = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 charset utf8 }\n"
                              "background { rgb 0 }\n"
                              "camera { perspective location <0,0,2> look_at <0,0,0> sky <0,1,0> right <" +
                              std::to_string(-aspect) + ",0,0> angle " + std::to_string(angle) + " }\n" +
                              "union {\n" + items.utf8_string() +
                              "\tpigment { rgb 1 } finish { ambient 1 diffuse 0 }\n\tscale <4,4,4>\n}\n";
    WriteFileBytes(dir.file("hello.pov"), scene);
    const PovRenderResult render = RenderPovScene(dir.file("hello.pov"), kTextW, kTextH);
    ASSERT_TRUE(render.ok) << render.log << scene;
    LitBox pov;
    for (int y = 0; y < kTextH; ++y)
        for (int x = 0; x < kTextW; ++x)
            if (PixelOf(render.image, x, y).r > 100)
                pov.add(x, y);
    ASSERT_FALSE(pov.empty()) << scene;
    std::printf("text box view %d..%d x %d..%d, povray %d..%d x %d..%d\n", view.x0, view.x1, view.y0, view.y1,
                pov.x0, pov.x1, pov.y0, pov.y1);
    // The ttf glyphs fill a little less of the line than the view's label
    // (the renderer's em against the toolkit's line height).
    EXPECT_NEAR(pov.cx(), view.cx(), 0.1 * view.width());
    EXPECT_NEAR(pov.cy(), view.cy(), 3.0);
    EXPECT_NEAR(double(pov.width()) / view.width(), 1.0, 0.2);
    EXPECT_NEAR(double(pov.height()) / view.height(), 1.0, 0.25);
}

namespace {

// The program's GUI fonts, as the dialogs take them.
struct TextGuiFonts {
    // Declare this guard first in a test, so that it is destroyed last and the fonts outlive the
    // item and its dialogs.
    TextGuiFonts() { FontProvider_cls::SetResolution(96); }
    ~TextGuiFonts() { FontProvider_cls::ResetStatic(); }
};

} // namespace

TEST(TextDialogs, EditorTrimsTrailingWhiteSpaceAndCancelKeepsTheText)
{
    TextGuiFonts guiFonts;
    TextPrimitive text("Hello");
    wxString title;
    {
        // The lambda stands in for the user while the dialog is modal. The braces end this
        // answerer before the next one is set up.
        ModalDialogAnswerer answer([&title](wxDialog& dialog) {
            title = dialog.GetTitle();
            auto& editor = static_cast<TextEntryDialogEX_cls&>(dialog);
            // The inner tab has to survive; only the white space after the last visible character
            // goes.
            editor.mpRichText->SetValue("Hi\tthere | 0 1 0  \n \t\n");
            return wxID_OK;
        });
        text.item->OpenTextDialog();
        EXPECT_EQ(answer.count(), 1);
    }
    EXPECT_EQ(title, "Text Editor");
    EXPECT_EQ(text.item->GetPCData()->mCStr.mStrValue, "Hi\tthere | 0 1 0");
    {
        ModalDialogAnswerer answer([](wxDialog& dialog) {
            static_cast<TextEntryDialogEX_cls&>(dialog).mpRichText->SetValue("Other");
            return wxID_CANCEL;
        });
        text.item->OpenTextDialog();
    }
    EXPECT_EQ(text.item->GetPCData()->mCStr.mStrValue, "Hi\tthere | 0 1 0");
}

TEST(TextDialogs, FontDialogKeepsArialTakesTheChoiceAndPresetsUnknownFaces)
{
    TextFontList fonts(ResourceFontList());
    TextPrimitive text("Hello", "Arial 24");
    {
        // OK without a new choice must leave the description as written.
        ModalDialogAnswerer answer([](wxDialog&) { return wxID_OK; });
        text.item->OpenFontDialog();
    }
    EXPECT_EQ(text.item->GetPCData()->mCTextFontDesc.mStrValue, "Arial 24");

    wxString preset;
    {
        ModalDialogAnswerer answer([&preset](wxDialog& dialog) {
            auto& fonts = static_cast<wxFontDialog&>(dialog);
            // The initial font is read before the choice is set, so it shows what the dialog was
            // opened with.
            preset = fonts.GetFontData().GetInitialFont().GetFaceName();
            fonts.GetFontData().SetChosenFont(wxFont(wxFontInfo(30).FaceName("DejaVu Serif").Bold()));
            return wxID_OK;
        });
        text.item->GetPCData()->mCTextFontDesc.mStrValue = "No Such Face 12";
        text.item->OpenFontDialog();
    }
    EXPECT_EQ(preset, "DejaVu Sans") << "the first line of the font list, the file the renderer uses";
    EXPECT_EQ(text.item->GetPCData()->mCTextFontDesc.mStrValue, "DejaVu Serif Bold 30");
    {
        ModalDialogAnswerer answer([](wxDialog&) { return wxID_CANCEL; });
        text.item->OpenFontDialog();
    }
    EXPECT_EQ(text.item->GetPCData()->mCTextFontDesc.mStrValue, "DejaVu Serif Bold 30");

    // Sizes beyond what a texture can hold come back within 4..256 points.
    text.item->GetPCData()->mCTextFontDesc.mStrValue = "DejaVu Sans 4000";
    EXPECT_EQ(text.item->GetTextFont().GetPointSize(), 256);
    text.item->GetPCData()->mCTextFontDesc.mStrValue = "DejaVu Sans 1";
    EXPECT_EQ(text.item->GetTextFont().GetPointSize(), 4);
}

TEST_F(TextDrawTest, GuideFramesOnlyAndTexturesWithinTheLargestSide)
{
    ASSERT_TRUE(Begin());
    TextPrimitive text("Hi | -0.1 0 0\nHo | 0.1 0 0");
    const LitBox shown = Draw(text.item, 2.0);
    ASSERT_FALSE(shown.empty());
    // The drag preview of a text: the items' frames in pale yellow, the
    // scale drag not applied.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const double scale[3] = {3, 3, 3}, rotation[4] = {0, 0, 0, 0};
    text.item->DrawGLGuideText(scale, rotation);
    const std::vector<uint8_t> rgba = ReadPixelsRGBA(0, 0, kTextW, kTextH);
    LitBox frames;
    for (int y = 0; y < kTextH; ++y)
        for (int x = 0; x < kTextW; ++x) {
            const uint8_t* p = &rgba[4 * (y * kTextW + x)];
            // Blue between 101 and 159 tells the pale yellow frames from white glyphs, whose blue
            // is as high as their red.
            if (p[0] > 200 && p[1] > 200 && p[2] > 100 && p[2] < 160) {
                frames.add(x, kTextH - 1 - y);
            }
        }
    ASSERT_FALSE(frames.empty());
    EXPECT_LE(frames.x0, shown.x0 + 1);
    EXPECT_GE(frames.x1, shown.x1 - 1);
    // An applied drag would make the frames about three times as wide, far beyond this limit.
    EXPECT_LT(frames.width(), shown.width() * 1.3) << "the scale drag is not applied";

    // A line far wider than any texture: the picture is cut to the GL's
    // largest side, the quad keeps the measured size.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // 256 points is the largest size GetTextFont gives. A W is then well over 100 pixels wide, so
    // 400 of them pass 40000 pixels.
    TextPrimitive wide(wxString('W', 400), "DejaVu Sans 256");
    wide.item->MakeTextTexture();
    ASSERT_EQ(wide.item->mVTextTexture.size(), 1u);
    EXPECT_GT(wide.item->mVTextItem[0].mTexWidth, largest);
    EXPECT_LE(wide.item->mVTextTexture[0]->mWidth, largest);
    // GL never hands out the name 0 for a texture, so a nonzero name shows that one was made
    // despite the cut.
    EXPECT_NE(wide.item->mVTextTexture[0]->GetName(), 0u);
    EXPECT_EQ(wide.item->mstrTextBuilt, wide.item->GetPCData()->mCStr.mStrValue);
    EndOffscreen();
}
