// The view canvas in real windows: shared GL set-up, settings lines, the
// frame pipeline, the camera geometries and the redraw cache.
#include <cmath>
#include <memory>
#include <set>

#include "animation/clsParameters.h"
#include "app/clsMain.h"
#include "boxtree/clsDrawingBlock.h"
#include "preview/clsGLInfo.h"
#include "primitives/clsLightSRC.h"
#include "animation/clsStereoGram.h"
#include "views/ViewFixture.h"
#include "views/clsDistortion.h"
#include "views/clsGLButton.h"
#include "gldraw/clsGLOBJ.h"

namespace {

// Pixels that differ from the colour by more than a rounding step.
int CountUnlike(const std::vector<uint8_t>& p, int r, int g, int b)
{
    // Alpha is ignored, and a pixel counts once however many channels differ: against (0, 0, 0)
    // the colour (2, 2, 2) is still alike, (3, 0, 0) is not. An empty picture gives 0.
    int n = 0;
    // Adding 3 to i, instead of taking 3 from the unsigned size, keeps the test right for an empty
    // picture and leaves out a trailing partial pixel.
    for (size_t i = 0; i + 3 < p.size(); i += 4)
        if (std::abs(p[i] - r) > 2 || std::abs(p[i + 1] - g) > 2 || std::abs(p[i + 2] - b) > 2)
            ++n;
    return n;
}

// A view that shows only the wire box: no grid, no items.
void BoxOnly(MainGLCanvas_cls* view)
{
    // mCShowWire is not touched, so the wire box shows because that flag starts as true. The flags
    // draw nothing by themselves; callers follow with ForceNewDraw and Paint.
    view->mCShowGrid.mValue = false;
    view->mCShowItems.mValue = false;
    view->mCShowBox.mValue = false;
}

} // namespace

TEST_F(ViewTest, FiveViewsShareOneSetUpAndHaveAStencil)
{
    // The counter is static and may have been raised by earlier tests in the same process, so only
    // its rise counts.
    const int before = MainGLCanvas_cls::msSharedSetupCount;
    MakeViews(5, 96, 72);
    for (MainGLCanvas_cls* view : mViews)
        ASSERT_TRUE(Paint(view));
    // Five views raise the counter by 1, not by 5: MakeViews hands the first view's context to the
    // other four as the one to share with.
    EXPECT_EQ(MainGLCanvas_cls::msSharedSetupCount, before + 1);
    EXPECT_NE(MainGLCanvas_cls::mspCShaderCtrl, nullptr);
    EXPECT_NE(MainGLCanvas_cls::mspCMask, nullptr);
    EXPECT_NE(MainGLCanvas_cls::msCGLBTNRot.mTexture, 0u);
    for (MainGLCanvas_cls* view : mViews) {
        EXPECT_TRUE(view->mbGLReady);
        // GL queries answer for the current context, so it has to be switched before asking.
        // Stencil bits belong to a window's own buffers and are not shared with the lists and
        // textures, hence the question to every view.
        ASSERT_TRUE(view->SetGLContext());
        GLint stencil = 0;
        glGetIntegerv(GL_STENCIL_BITS, &stencil);
        EXPECT_GE(stencil, 1) << "view " << view->mPanelNumber;
    }
    // A list compiled by whichever view painted first draws in view 3.
    MainGLCanvas_cls* view3 = mViews[3];
    // Sharing covers display lists but not state. Matrices, viewport and enables are view 3's own,
    // left by its last paint, so the lines below set what the drawing depends on.
    ASSERT_TRUE(view3->SetGLContext());
    EXPECT_TRUE(glIsList(displayListSphere));
    glViewport(0, 0, 96, 72);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // 4 x 3 units on 96 x 72 pixels make 24 pixels a unit both ways, so the origin falls on pixel
    // (48, 36), the one read below.
    glOrtho(-2, 2, -1.5, 1.5, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Lighting, blending and texturing could change the white, culling and the depth test could
    // drop the surface. With all of them off, a red of 255 at the centre means that the list drew
    // there.
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    glCallList(displayListSphere);
    uint8_t centre[4] = {};
    // Nothing has been swapped since the drawing, so it is still in the back buffer. One RGBA
    // pixel is 4 bytes and fits the array under any pack alignment up to 4.
    glReadBuffer(GL_BACK);
    glReadPixels(48, 36, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
    EXPECT_EQ(centre[0], 255);
}

TEST_F(ViewTest, SettingsLinesInRegistrationOrderWithDefaults)
{
    // The last panel is inspected because its index is not 0: a prefix that ignored the index
    // would not read "Panel4".
    MakeViews(5, 32, 32);
    const wxString text = mViews[4]->mCConfItemList.SerializeAll();
    // The order of this table is itself under test. The last five keys have no "=", as in the line
    // "Panel4Distortion1" read further down, where the value follows the key directly.
    const char* keys[] = {"BGColor0=",    "BGColor1=",     "ShowBox=",      "ShowWire=",    "ShowData=",
                          "ShowGrid=",    "ShowItems=",    "GLPersAngle=",  "ShowOtherCam=", "DrawItemByXOR=",
                          "GLGeometry=",  "UseFBO=",       "FBOSize=",      "DisplayMode=", "GLPathIndex=",
                          "GridType",     "GridAntialias", "GridShowTag",   "Distortion",   "FisheyeGrid"};
    // The final newline is cut off first; otherwise the split would add an empty 21st entry.
    const wxArrayString lines = wxSplit(text.BeforeLast('\n'), '\n');
    // An assertion, not an expectation: the loop and the lines after it index up to 19.
    ASSERT_EQ(lines.size(), 20u) << text;
    for (size_t i = 0; i < 20; ++i)
        EXPECT_TRUE(lines[i].StartsWith(wxString("Panel4") + keys[i])) << lines[i];
    EXPECT_TRUE(lines[0].StartsWith("Panel4BGColor0="));
    EXPECT_TRUE(lines[19].StartsWith("Panel4FisheyeGrid"));
    MainGLCanvas_cls* v = mViews[4];
    EXPECT_EQ(v->mCBGColor0.mAValue[0], 0.0f);
    EXPECT_EQ(v->mCBGColor1.mAValue[2], 0.5f);
    EXPECT_TRUE(v->mCShowBox.mValue && v->mCShowWire.mValue && v->mCShowData.mValue && v->mCShowGrid.mValue &&
                v->mCShowItems.mValue);
    EXPECT_EQ(v->mCGLPersAngle.mValue, 45.0f);
    EXPECT_FALSE(v->mCShowOtherCam.mValue || v->mCDrawItemByXOR.mValue || v->mCUseFBO.mValue);
    EXPECT_EQ(v->mCGLGeometry.mValue, 0);
    EXPECT_EQ(v->mCFBOSize.mValue, 2u);
    EXPECT_EQ(v->mCDisplayMode.mValue, 0);
    EXPECT_EQ(v->mCGridType.mValue, 0u);
    EXPECT_FALSE(v->mCGridAntialias.mValue || v->mCGridShowTag.mValue || v->mCDistortion.mValue ||
                 v->mCFisheyeGrid.mValue);
    // A line of the file finds its item by the key, "=" or not.
    mViews[4]->mCConfItemList.ReadStrLineAll(L"Panel4Distortion1");
    EXPECT_TRUE(mViews[4]->mCDistortion.mValue);
    // View 2 has the same item under the prefix "Panel2", so a line for panel 4 must leave it
    // alone.
    EXPECT_FALSE(mViews[2]->mCDistortion.mValue);
}

TEST_F(ViewTest, APaintWithoutChangeRedrawsTheCachedPicture)
{
    MakeViews(1, 120, 90);
    MainGLCanvas_cls* view = mViews[0];
    // Without items: the overlay's frame times change from paint to paint.
    view->mCShowItems.mValue = false;
    // MakeViews has already painted, so without this the next paint could come from the cache and
    // the check for a rendered frame would fail.
    view->ForceNewDraw();
    ASSERT_TRUE(Paint(view));
    // The cache expectations below rest on pixel buffer support, so the test stops here when it is
    // absent.
    ASSERT_TRUE(RedrawPBO_cls::msbSupported);
    EXPECT_FALSE(view->mbLastFrameCached);
    const std::vector<uint8_t> rendered = ReadBack(view);
    ASSERT_TRUE(Paint(view));
    EXPECT_TRUE(view->mbLastFrameCached);
    EXPECT_EQ(ReadBack(view), rendered);
    // More than 50 pixels must be other than black, or the equality above could be that of two
    // empty pictures.
    EXPECT_GT(CountUnlike(rendered, 0, 0, 0), 50);

    // The static box pointer and the frame's mpCMain will refer to locals of this test. The frame
    // lives on until TearDown, after they are gone, which is why the closing lines set both
    // pointers to null.
    Parameters_cls box(6, L"BoxSize");
    const double unit[6] = {-1, -1, -1, 1, 1, 1};
    box.ExecCommandInitSet(unit);
    box.GetPInterpolatedValue(0.0);
    DrawingBlock_cls::mspCBoxSize = &box;
    auto main = std::make_unique<Main_cls>();
    LightSRC_cls lights;
    main->mpCLightSRC = &lights;
    mpFrame->mpCMain = main.get();
    // The first paint takes in the newly linked box and lights, the second must come from the
    // cache. From this settled state a later miss can be put down to the one change just applied.
    ASSERT_TRUE(Paint(view));
    ASSERT_TRUE(Paint(view));
    ASSERT_TRUE(view->mbLastFrameCached);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up and are not undone, and their order matters: "light colour" writes to
    // element 0, which "light" has just added. The camera moves by 1e-9 only, so a comparison with
    // a tolerance would miss it.
    const std::vector<Change> changes = {
        {"camera", [&] { view->mCCamPos.mCPos.mPos[0] += 1e-9; }},
        {"display flag", [&] { view->mCShowGrid.mValue = !view->mCShowGrid.mValue; }},
        {"box size", [&] {
             // The upper x bound goes from 1 to 1.5; the other five values stay.
             const double wider[6] = {-1, -1, -1, 1.5, 1, 1};
             box.ExecCommandInitSet(wider);
         }},
        {"light", [&] { lights.mVCLight.push_back(LightSRC_cls::Light()); }},
        {"light colour", [&] { lights.mVCLight[0].mColor[1] = 0.5f; }},
        {"anchor", [&] { MainGLCanvas_cls::msCAnchorPos.mPos[2] = 0.25; }},
        {"forced", [&] { view->ForceNewDraw(); }},
    };
    // Two paints for each change: the first must render, the second must be cached again. Without
    // the second check a view that rendered every time would pass too.
    for (const Change& change : changes) {
        change.apply();
        ASSERT_TRUE(Paint(view));
        EXPECT_FALSE(view->mbLastFrameCached) << change.what;
        ASSERT_TRUE(Paint(view));
        EXPECT_TRUE(view->mbLastFrameCached) << change.what;
    }
    // A new size renders, and never redraws a picture of the old size.
    const int renders = view->mRenderCount;
    // Resizing may cause paints of its own, and one of them may do the rendering before Paint is
    // called. So the render count is taken before the resize and compared after it, instead of
    // asking whether the last frame was cached.
    mpFrame->mpCGLCanvasCtrl[0]->SetSize(0, 0, 100, 80);
    mpFrame->mpCGLCanvasCtrl[0]->Layout();
    WaitFor([&] { return view->GetClientSize() == wxSize(100, 80); });
    ASSERT_TRUE(Paint(view));
    EXPECT_GT(view->mRenderCount, renders);
    EXPECT_EQ(ReadBack(view).size(), 100u * 80u * 4u);

    // The anchor is static and still holds the 0.25 of the "anchor" change; later tests would
    // start with it.
    MainGLCanvas_cls::msCAnchorPos.SetZero();
    mpFrame->mpCMain = nullptr;
    DrawingBlock_cls::mspCBoxSize = nullptr;
}

TEST_F(ViewTest, OrthographicAxisViewShowsTheBoxAsOneSquare)
{
    MakeViews(1, 120, 120, 1);
    MainGLCanvas_cls* view = mViews[0];
    BoxOnly(view);
    view->ForceNewDraw();
    // The geometry comes from the mode given to MakeViews and is not set here, so it is checked
    // before the picture is judged.
    ASSERT_EQ(view->mCGLGeometry.mValue, 1);
    ASSERT_TRUE(Paint(view));
    const std::vector<uint8_t> ortho = ReadBack(view);
    // From that pose in perspective the back face lies inside the front one.
    view->mCGLGeometry.mValue = 0;
    view->ForceNewDraw();
    ASSERT_TRUE(Paint(view));
    const std::vector<uint8_t> persp = ReadBack(view);

    auto interiorLit = [](const std::vector<uint8_t>& p, int w, int h) {
        // The box starts inside out. With no pixel lit the width is -1 - 120 = -121 and the inner
        // loops do not run, so an empty picture fails the width check below instead of passing as
        // a clean square.
        int x0 = w, x1 = -1, y0 = h, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (At(p, w, x, y)[0] > 20 || At(p, w, x, y)[1] > 20 || At(p, w, x, y)[2] > 20) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        // Four pixels are left off at each side so that the outline's own thickness is not
        // counted: a box from 20 to 100 is searched from 24 to 96.
        int inside = 0;
        for (int y = y0 + 4; y <= y1 - 4; ++y)
            for (int x = x0 + 4; x <= x1 - 4; ++x)
                if (At(p, w, x, y)[0] > 20 || At(p, w, x, y)[1] > 20 || At(p, w, x, y)[2] > 20)
                    ++inside;
        return std::make_pair(x1 - x0, inside);
    };
    const auto o = interiorLit(ortho, 120, 120);
    const auto p = interiorLit(persp, 120, 120);
    // Along an axis without perspective the front and back faces coincide and the edges between
    // them shrink to points, so nothing is lit inside. In perspective the smaller back face and
    // the joining edges must show there.
    EXPECT_GT(o.first, 20);
    EXPECT_EQ(o.second, 0);
    EXPECT_GT(p.second, 20);
}

TEST_F(ViewTest, FishEyeIsACentredSquareBesideTheSecondBackground)
{
    // The square's side is the height, 120, which leaves (160 - 120) / 2 = 20 columns on either
    // side: 0 to 19 and 140 to 159. The sampled columns lie in these bands.
    MakeViews(1, 160, 120);
    MainGLCanvas_cls* view = mViews[0];
    view->mCGLGeometry.mValue = 2;
    view->mCFBOSize.mValue = 0;
    // The geometry is no field of the snapshot: the panel asks for a new
    // picture when it changes.
    view->ForceNewDraw();
    ASSERT_TRUE(Paint(view));
    const std::vector<uint8_t> p = ReadBack(view);
    // BGColor1 (0.5 grey) left and right of the 120 x 120 square.
    for (int x : {5, 15, 145, 155})
        EXPECT_NEAR(At(p, 160, x, 60)[0], 128, 2) << x;
    // Inside: the scene on BGColor0 (black), not the grey.
    EXPECT_LT(At(p, 160, 80, 60)[0] + 0, 100);
}

TEST_F(ViewTest, StereoEyesAndAnaglyph)
{
    MakeViews(1, 120, 90);
    MainGLCanvas_cls* view = mViews[0];
    BoxOnly(view);
    StereoGram_cls stereo;
    // The destructor clears the static link on every way out, a failed assertion included.
    // Declared after stereo, it runs before stereo is destroyed.
    struct Unlink {
        ~Unlink() { MainGLCanvas_cls::mspCStereogramLink = nullptr; }
    } unlink;
    stereo.mCStereogramType.mValue = 1;
    // Eyes 1.0 apart stand 0.5 to either side of the camera, which is where the shifts of -0.5 and
    // 0.5 below come from.
    stereo.mCDistanceOfEyes.mpCurrentValue[0] = 1.0;
    MainGLCanvas_cls::mspCStereogramLink = &stereo;

    // Mono pictures from the two eye positions.
    auto shifted = [&](double s) {
        // Eye 0 gives the plain picture, so the camera itself is moved along its side vector: with
        // a side of (0, -1, 0), s = -0.5 raises y by 0.5.
        stereo.mCStereogramEye.mValue = 0;
        // The pose is put back before returning, so that the second shift and the stereo pictures
        // start from the same centre.
        const PositionAndDirection_cls saved = view->mCCamPos;
        for (int k = 0; k < 3; ++k)
            view->mCCamPos.mCPos.mPos[k] += s * view->mCCamPos.mCDir.mSide[k];
        view->ForceNewDraw();
        Paint(view);
        const std::vector<uint8_t> picture = ReadBack(view);
        view->mCCamPos = saved;
        return picture;
    };
    const std::vector<uint8_t> left = shifted(-0.5);
    const std::vector<uint8_t> right = shifted(0.5);
    // If both pictures were equal, the comparisons below could not tell one eye from the other.
    ASSERT_NE(left, right);

    auto eye = [&](unsigned int e) {
        stereo.mCStereogramEye.mValue = e;
        view->ForceNewDraw();
        Paint(view);
        return ReadBack(view);
    };
    // The stereo pictures must match the moved-camera ones byte for byte, which fixes both the
    // side and the distance of each eye.
    EXPECT_EQ(eye(1), left);
    EXPECT_EQ(eye(2), right);
    const std::vector<uint8_t> rows = eye(3);
    // A pixel speaks for an eye only where its red equals that eye's picture and differs from the
    // other's; where both agree, as on plain background, it tells nothing. Which rows belong to
    // which eye is left open.
    int fromLeft = 0, fromRight = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const uint8_t* px = At(rows, 120, x, y);
            if (px[0] != At(left, 120, x, y)[0] && px[0] == At(right, 120, x, y)[0])
                ++fromRight;
            if (px[0] != At(right, 120, x, y)[0] && px[0] == At(left, 120, x, y)[0])
                ++fromLeft;
        }
    EXPECT_GT(fromLeft, 0);
    EXPECT_GT(fromRight, 0);
    const std::vector<uint8_t> anaglyph = eye(4);
    int redOnly = 0, cyanOnly = 0;
    for (size_t i = 0; i < anaglyph.size(); i += 4) {
        // Red from the left eye, green and blue from the right.
        EXPECT_EQ(anaglyph[i], left[i]);
        EXPECT_EQ(anaglyph[i + 1], right[i + 1]);
        // The comparison adds 0 or 1. Red 200 with green 0 is a spot drawn for the left eye alone;
        // the reverse counts as cyan.
        redOnly += anaglyph[i] > 20 && anaglyph[i + 1] < 5;
        cyanOnly += anaglyph[i] < 5 && anaglyph[i + 1] > 20;
        // Leaves at the first mismatch, since a wrong picture could otherwise report failures for
        // up to 120 x 90 = 10800 pixels.
        if (HasFailure())
            break;
    }
    EXPECT_GT(redOnly, 0);
    EXPECT_GT(cyanOnly, 0);
    // The cached redraw shows both colours like the rendered frame.
    Paint(view);
    EXPECT_TRUE(view->mbLastFrameCached);
    EXPECT_EQ(ReadBack(view), anaglyph);
    MainGLCanvas_cls::mspCStereogramLink = nullptr;
}

TEST_F(ViewTest, PerspectiveAngleClampNotesOncePerFrame)
{
    MakeViews(1, 64, 48);
    MainGLCanvas_cls* view = mViews[0];
    // The limit itself already gives the note: 120.0 keeps its value but is reported, 119.9 is
    // not.
    const struct {
        double angle;
        double result;
        bool note;
    } cases[] = {{119.9, 119.9, false}, {120.0, 120.0, true}, {150.0, 120.0, true}};
    for (const auto& c : cases) {
        view->mCGLPersAngle.mValue = static_cast<float>(c.angle);
        // Text and count are cleared for each case, so that they show what a single
        // SetAngleIfLinked call adds.
        view->mStrMessage.clear();
        view->mMessageCount = 0;
        view->SetAngleIfLinked();
        EXPECT_NEAR(view->mCGLPerspective.mAngle, c.result, 1e-4) << c.angle;
        EXPECT_EQ(view->mMessageCount, c.note ? 1 : 0) << c.angle;
        EXPECT_EQ(view->mStrMessage,
                  c.note ? wxString("View angle is limited to 120 deg in perspective view.\n") : wxString());
    }
    // Orthographic views never clamp.
    view->mCGLGeometry.mValue = 1;
    view->mCGLPersAngle.mValue = 150.0f;
    view->mMessageCount = 0;
    view->SetAngleIfLinked();
    EXPECT_EQ(view->mMessageCount, 0);
}

// The view's own angle is taken as every geometry that can draw it takes
// it: fish-eye and panoramic views as they are (a dome at 180), a
// perspective view held at 120 with its note; what no geometry draws gives
// the start angle.
TEST_F(ViewTest, OwnAngleIsTakenAsTheGeometryDrawsIt)
{
    MakeViews(1, 64, 48);
    MainGLCanvas_cls* view = mViews[0];
    // Geometries 1 to 3 keep angles up to 360, geometry 0 is held at 120. Values of 0 or less,
    // above 360 or not finite give 45 without a note. Infinity in geometry 0 gives 45, not 120, so
    // the range is judged before the limit is applied.
    const struct {
        int geometry;
        double angle;
        double result;
        bool note;
    } cases[] = {
        {2, 180.0, 180.0, false}, {2, 360.0, 360.0, false}, {3, 300.0, 300.0, false}, {1, 200.0, 200.0, false},
        {0, 180.0, 120.0, true},  {0, 360.0, 120.0, true},  {2, 361.0, 45.0, false},  {3, 0.0, 45.0, false},
        {2, -10.0, 45.0, false},  {2, std::nan(""), 45.0, false}, {0, HUGE_VAL, 45.0, false},
    };
    for (const auto& c : cases) {
        view->mCGLGeometry.mValue = c.geometry;
        view->mCGLPersAngle.mValue = static_cast<float>(c.angle);
        view->mStrMessage.clear();
        view->mMessageCount = 0;
        view->SetAngleIfLinked();
        // The expected results are whole numbers that a float holds exactly, so the detour through
        // float needs no wider tolerance.
        EXPECT_DOUBLE_EQ(view->mCGLPerspective.mAngle, c.result) << c.geometry << " " << c.angle;
        EXPECT_EQ(view->mMessageCount, c.note ? 1 : 0) << c.geometry << " " << c.angle;
    }
    view->mCGLGeometry.mValue = 0;
}

TEST_F(ViewTest, LightsEnabledByTheTableSize)
{
    MakeViews(1, 64, 48);
    MainGLCanvas_cls* view = mViews[0];
    ASSERT_TRUE(Paint(view));
    // SetLight and glIsEnabled both act on the current context, so the view's own must be current
    // first.
    ASSERT_TRUE(view->SetGLContext());
    // Pairs of lights in the table and GL lights expected on: an empty table still lights one, and
    // 20 are cut to the 8 that this loop looks at.
    for (const auto& c : {std::make_pair(0, 1), std::make_pair(3, 3), std::make_pair(8, 8), std::make_pair(20, 8)}) {
        view->mLightNum = c.first;
        view->SetLight();
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(glIsEnabled(GL_LIGHT0 + i) == GL_TRUE, i < c.second) << c.first << " lights, GL light " << i;
    }
}

TEST(ViewArithmetic, GridScaleFogAndAxisAnchor)
{
    // The grid step is the largest power of ten strictly below the scene size, but at least
    // 0.0001: 1.0 gives 0.1, 1.01 gives 1.0, and 0.001 stays at 0.0001.
    const struct {
        double scene, grid;
    } grids[] = {{0.0005, 0.0001}, {0.001, 0.0001}, {0.5, 0.1}, {1.0, 0.1}, {1.01, 1.0}, {10.0, 1.0}, {10.5, 10.0}};
    for (const auto& g : grids)
        EXPECT_NEAR(MainGLCanvas_cls::GridScale(g.scene), g.grid, g.grid * 1e-9) << g.scene;
    // A size that is no number gives the smallest step instead of spreading into the grid.
    EXPECT_EQ(MainGLCanvas_cls::GridScale(std::nan("")), 0.0001);

    // Fog needs a distance that is not negative and lies strictly below 9998.
    EXPECT_FALSE(MainGLCanvas_cls::IsFogOn(-1.0));
    EXPECT_FALSE(MainGLCanvas_cls::IsFogOn(9998.0));
    EXPECT_TRUE(MainGLCanvas_cls::IsFogOn(9997.9));

    GLInfo_cls info;
    info.mMajor = 1, info.mMinor = 4;
    EXPECT_FALSE(info.IsPBOCapable());
    info.mMinor = 5;
    EXPECT_TRUE(info.IsPBOCapable());
    // 2.0 has a smaller minor number than 1.5, so a test of the minor number alone would refuse
    // it.
    info.mMajor = 2, info.mMinor = 0;
    EXPECT_TRUE(info.IsPBOCapable());

    // View 1 looks towards +x. An anchor at -5 lies behind the camera at -3.5 and is replaced by a
    // point one unit ahead, -2.5, with y taken from the camera; an anchor at 0 is ahead and keeps
    // its x. View 2 looks the other way, so 0 is behind it and the result is -3.5 - 1 = -4.5.
    const double camera[3] = {-3.5, 0.2, 0.1};
    double anchor[3];
    const double behind[3] = {-5.0, 0.0, 0.0};
    MainGLCanvas_cls::AxisViewAnchor(1, camera, behind, anchor);
    EXPECT_DOUBLE_EQ(anchor[0], -2.5);
    EXPECT_DOUBLE_EQ(anchor[1], 0.2);
    const double ahead[3] = {0.0, 0.0, 0.0};
    MainGLCanvas_cls::AxisViewAnchor(1, camera, ahead, anchor);
    EXPECT_DOUBLE_EQ(anchor[0], 0.0);
    MainGLCanvas_cls::AxisViewAnchor(2, camera, ahead, anchor);
    EXPECT_DOUBLE_EQ(anchor[0], -4.5);
}

TEST(StructDrawInfo, ComparesFieldByField)
{
    StructDrawInfo a, b;
    EXPECT_TRUE(a == b);
    b.ForceNewDraw();
    EXPECT_FALSE(a == b);
    b.mbForce = false;
    // Zero and minus zero differ in their bytes but compare equal, so a bytewise comparison would
    // fail here. NaN is unequal even to itself, so such a box never matches a stored snapshot.
    a.mBox[3] = 0.0;
    b.mBox[3] = -0.0;
    EXPECT_TRUE(a == b);
    a.mBox[3] = std::nan("");
    b.mBox[3] = std::nan("");
    EXPECT_FALSE(a == b);
    a.mBox[3] = b.mBox[3] = 1.0;
    float pos[64][4] = {{1, 2, 3, 1}, {4, 5, 6, 1}};
    float col[64][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}};
    a.SetLightInfo(1, pos, col);
    // Changes the second light while the count is 1, so the difference lies outside the part in
    // use.
    pos[1][0] = 99.0f;
    b.SetLightInfo(1, pos, col);
    EXPECT_TRUE(a == b) << "only lights in use count";
    b.SetLightInfo(500, pos, col);
    EXPECT_EQ(b.mLightNum, StructDrawInfo::kLightMax);
    a.SetFilenames({"a.df3"});
    b.SetFilenames({"a.df3 "});
    // The light count goes back to 1 after the 500 above, leaving the trailing space in the file
    // name as the one difference.
    b.SetLightInfo(1, pos, col);
    EXPECT_FALSE(a == b);
}

TEST_F(ViewTest, FishEyeThroughTheDistortionMeshIsMasked)
{
    // Called directly so that the mesh can be checked before there is a window; the masked picture
    // below needs it loaded.
    MainGLCanvas_cls::InitializeStaticMembers(nullptr, nullptr, nullptr);
    ASSERT_NE(MainGLCanvas_cls::mspCDistortion, nullptr);
    ASSERT_TRUE(MainGLCanvas_cls::mspCDistortion->IsLoaded());
    MakeViews(1, 160, 120);
    MainGLCanvas_cls* view = mViews[0];
    view->mCGLGeometry.mValue = 2;
    view->mCFBOSize.mValue = 0;
    view->mCDistortion.mValue = true;
    view->ForceNewDraw();
    ASSERT_TRUE(Paint(view));
    const std::vector<uint8_t> p = ReadBack(view);
    // The mask is black outside its disc: no grey band beside the picture.
    for (int x : {1, 158})
        EXPECT_LT(At(p, 160, x, 2)[0], 10) << x;
    // More than half of the 19200 pixels must differ from the mid grey that fills the side bands
    // when no mesh is used.
    EXPECT_GT(CountUnlike(p, 128, 128, 128), 160 * 120 / 2);
}

TEST_F(ViewTest, PanoramicShowsFourMarkersAroundTheCameraInTheirQuarters)
{
    MakeViews(1, 800, 200);
    MainGLCanvas_cls* view = mViews[0];
    // Grid, box and wire go, but the items stay on, so the light stars remain to be counted.
    view->mCShowGrid.mValue = false;
    view->mCShowBox.mValue = false;
    view->mCShowWire.mValue = false;
    view->mCGLGeometry.mValue = 3;
    view->mCFBOSize.mValue = 0;
    // 90 degrees a unit of the picture's height: 360 degrees fill a 4:1 view.
    view->mCGLPersAngle.mValue = 90.0f;
    // Level camera at the origin, anchor ahead.
    view->mCCamPos = PositionAndDirection_cls(0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0);
    view->mCCamPos.SetAncPos(3.0, 0.0, 0.0);
    // A far anchor makes the scene scale, and so the light stars, large.
    MainGLCanvas_cls::msCAnchorPos = Position_cls(30.0, 0.0, 0.0);
    auto main = std::make_unique<Main_cls>();
    LightSRC_cls lights;
    // One marker in the middle of each 90-degree pass.
    const double where[4][3] = {{0.7, 0.7, 0}, {-0.7, 0.7, 0}, {-0.7, -0.7, 0}, {0.7, -0.7, 0}};
    const float colour[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        LightSRC_cls::Light light;
        std::copy(where[i], where[i] + 3, light.mPos);
        std::copy(colour[i], colour[i] + 3, light.mColor);
        lights.mVCLight.push_back(light);
    }
    main->mpCLightSRC = &lights;
    mpFrame->mpCMain = main.get();
    view->ForceNewDraw();
    ASSERT_TRUE(Paint(view));
    const std::vector<uint8_t> p = ReadBack(view);
    // Unlinked as soon as the picture is copied, ahead of the assertions below that may leave the
    // test early.
    mpFrame->mpCMain = nullptr;
    MainGLCanvas_cls::msCAnchorPos.SetZero();

    // Every light's star takes the guide colour: each quarter of the
    // picture holds one star, near the middle of its quarter.
    double sumX[4] = {}, count[4] = {};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 800; ++x) {
            // The navigator's axes in the lower left corner are no markers.
            if (x < 80 && y < 80)
                continue;
            const uint8_t* px = At(p, 800, x, y);
            // Looks for strong red and green with little blue. Integer division then finds the
            // quarter: x = 450 belongs to quarter 2.
            if (px[0] > 150 && px[1] > 150 && px[2] < 90)
                sumX[x / 200] += x, count[x / 200] += 1;
        }
    for (int k = 0; k < 4; ++k) {
        // Stops before the division below when a quarter holds no marker.
        ASSERT_GT(count[k], 0) << "no marker in quarter " << k;
        // The mean column counted from the quarter's left edge: a star centred on x = 500 in
        // quarter 2 gives 500 - 400 = 100, the exact middle.
        const double middle = sumX[k] / count[k] - 200.0 * k;
        EXPECT_GT(middle, 50.0) << "quarter " << k;
        EXPECT_LT(middle, 150.0) << "quarter " << k;
    }
}
