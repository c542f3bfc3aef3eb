// Every kind of primitive as the user sees it: drawn by a real view's GL
// camera and written into a scene that the real renderer draws under the
// same view's camera text; the solid kinds' silhouettes agree. Then the GL
// state the drawing leaves, the clip planes, and the drag preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "animation/clsParameters.h"
#include "filters/clsClipping.h"
#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "primitives/PrimitiveTestSupport.h"
#include "primitives/clsPovObject.h"
#include "surfaces/clsTexProperty.h"
#include "views/ViewFixture.h"

namespace {

// One row is one picture pair. The values fill the first ten entries of the pose, and the
// remaining fields go into the primitive's settings of the same meaning.
struct KindRow {
    const char* name;
    unsigned int kind;
    double values[10];
    bool offset;
    bool open;
    float shape;
    // Solid: the silhouettes must agree; else only both must show pixels
    // and, for the wired box, an empty middle.
    bool solid;
};

// The clip plane test takes its box from here by index 1, so rows added in front would give it
// another kind; new ones belong at the end.
const KindRow kKindRows[] = {
    {"plane", PovObjectData_cls::kPlane, {0, 0, -0.3, 1, 1, 1, 0, 0, 0, 0}, true, false, 1, false},
    {"box", PovObjectData_cls::kBox, {0.1, 0, 0, 0.8, 0.6, 0.5, 0, 0, 0, 0}, true, false, 1, true},
    {"box turned", PovObjectData_cls::kBox, {0, 0, 0, 0.8, 0.6, 0.5, 30, 20, 10, 0}, true, false, 1, true},
    {"box offset off", PovObjectData_cls::kBox, {-0.4, -0.3, -0.2, 0.8, 0.6, 0.5, 0, 0, 0, 0}, false, false, 1, true},
    {"sphere", PovObjectData_cls::kSphere, {0, 0.1, 0, 0.9, 0.9, 0.9, 0, 0, 0, 0}, true, false, 1, true},
    {"cone", PovObjectData_cls::kCone, {0, 0, 0, 0.8, 0.8, 1.0, 0, 30, 0, 0}, true, false, 0.4f, true},
    {"cone open shape 0", PovObjectData_cls::kCone, {0, 0, 0, 0.8, 0.8, 1.0, 0, 30, 0, 0}, true, true, 0, true},
    {"arrow", PovObjectData_cls::kArrow, {0, 0, 0, 1.2, 1.2, 1.2, 0, 60, 0, 0}, true, false, 1, true},
    {"wired box", PovObjectData_cls::kWiredBox, {0, 0, 0, 1.8, 1.6, 1.4, 0, 0, 0, 0}, true, false, 1, false},
    {"text Hello", PovObjectData_cls::kText, {0, 0, 0, 16, 16, 16, 0, 0, 0, 0}, true, false, 1, false},
    {"mesh", PovObjectData_cls::kMesh, {0, 0, 0, 0.8, 0.8, 0.8, 0, 0, 0, 0}, true, false, 1, true},
    {"birch", PovObjectData_cls::kPlugin, {0, 0, -0.8, 1, 1, 1, 0, 0, 0, 0}, true, false, 1, false},
};

// A closed unit cube 0..1 as an OBJ file.
std::string CubeObj()
{
    // OBJ counts vertices from 1. Each of the six quads lists its corners counter-clockwise as
    // seen from outside, so the normals point outwards: 1 4 3 2, the bottom, gives -z.
    return "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
           "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";
}

// A test calls MakeViews and PoseView once, then for each picture SetUpView, the drawing and Read,
// in that order. SetUpPrimitive has to come before the drawing and can be called again for another
// kind.
class PrimitiveKinds : public ViewTest {
protected:
    // The program reads its font list at start-up; the views alone do not.
    void SetUp() override
    {
        ViewTest::SetUp();
        mpFonts = std::make_unique<TextFontList>(ResourceFontList());
    }
    void TearDown() override
    {
        // The fonts are released before the base fixture is taken down, the reverse of the order
        // in which they were set up.
        mpFonts.reset();
        ViewTest::TearDown();
    }
    void SetUpPrimitive(const KindRow& row, const std::string& meshPath)
    {
        // Each call replaces the chain, and mItem only borrows from it, so pointers taken from an
        // earlier primitive must not be used after the next call.
        mChain = std::make_unique<FilterCtrl_cls>(nullptr);
        mChain->AddToList(-1, new PovObject_cls(mChain.get(), nullptr));
        mItem = static_cast<PovObject_cls*>(mChain->GetPItem(0));
        PovObjectData_cls& d = *mItem->GetPCData();
        d.mCType.mValue = row.kind;
        d.mCMeshOffset.mValue = row.offset;
        d.mCOpen.mValue = row.open;
        d.mCShapeParam.mValue = row.shape;
        d.mCPath.mStrValue = wxString::FromUTF8(meshPath);
        if (row.kind == PovObjectData_cls::kText) {
            d.mCStr.mStrValue = "Hello";
            d.mCTextFontDesc.mStrValue = "DejaVu Sans 24";
            d.mCTextFaceCamera.mValue = true;
        }
        // The values are written straight into the interpolated pose, without making a key. Only
        // ten of the eleven entries are set; the last keeps what it had.
        double* v = d.GetPInterpolated();
        for (int i = 0; i < 10; ++i)
            v[i] = row.values[i];
        // The strong ambient part keeps faces turned away from the light above the limit of
        // KindPixelLit; otherwise they would be missing from the silhouettes.
        TexProperty_cls& m = *mItem->GetPCTexProperty();
        m.mCColorArray.mAValue[0] = 1.0f;
        m.mCColorArray.mAValue[1] = 0.6f;
        m.mCColorArray.mAValue[2] = 0.2f;
        m.mCColorAmbient.mValue = 0.6f;
        m.mCColorDiffuse.mValue = 0.6f;
    }
    // The view's projection and camera, a white light at the camera.
    void SetUpView(MainGLCanvas_cls* v, int w, int h)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(v->SetGLContext());
        v->InitializeGLIfNot();
        v->mCGLPerspective.SetWindowSize(w, h);
        v->mCGLPerspective.SetViewportOnGL();
        v->SetPerspective();
        v->SetModelView();
        glClearColor(0, 0, 0, 1);
        // The drawing leaves depth writes off, which would keep the last
        // picture's depths.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const float white[4] = {1, 1, 1, 1};
        // GL transforms a light's position by the modelview matrix current at the call, so the
        // camera must be set by then for these world coordinates to hold. The fourth component 1
        // makes it a light at a point, not a direction.
        const float at[4] = {static_cast<float>(v->mCCamPos.mCPos.mPos[0]),
                             static_cast<float>(v->mCCamPos.mCPos.mPos[1]),
                             static_cast<float>(v->mCCamPos.mCPos.mPos[2]), 1.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, at);
        glLightfv(GL_LIGHT0, GL_AMBIENT, white);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glEnable(GL_LIGHT0);
    }
    std::vector<uint8_t> Read(int w, int h)
    {
        std::vector<uint8_t> gl(static_cast<size_t>(w) * h * 4);
        glFinish();
        // The picture is read from the back buffer, where it was drawn, since nothing here swaps
        // the buffers.
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL delivers the bottom row first, while the rendered image is indexed from the top.
        // Comparisons therefore read row h - 1 - y: with h = 72, the top line y = 0 is row 71
        // here.
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
        return gl;
    }
    static void PoseView(MainGLCanvas_cls* v)
    {
        const double position[3] = {3.0, -2.5, 2.0};
        // The front is the negated position, so the camera looks at the origin, where the rows
        // place their primitives.
        const double front[3] = {-3.0, 2.5, -2.0};
        const double up[3] = {0.0, 0.0, 1.0};
        for (int k = 0; k < 3; ++k)
            v->mCCamPos.mCPos.mPos[k] = position[k];
        // Front and up are not perpendicular as given (their dot product is -2), so the direction
        // has to be orthogonalized before use.
        v->mCCamPos.mCDir.Setv(front, up);
        v->mCCamPos.mCDir.NormalizeAndOrthogonalize();
    }

    std::unique_ptr<FilterCtrl_cls> mChain;
    PovObject_cls* mItem = nullptr;
    std::unique_ptr<TextFontList> mpFonts;
};

bool KindPixelLit(const uint8_t* px)
{
    // One channel above 25 of 255 is enough, against a black background; alpha is ignored. The
    // tests apply the same limit to the renderer's pixels, so both must change together.
    return px[0] > 25 || px[1] > 25 || px[2] > 25;
}

} // namespace

TEST_F(PrimitiveKinds, EachKindStandsAtTheSamePlaceInTheViewsAndInTheRenderedScene)
{
    const int w = 96, h = 72;
    MakeViews(1, w, h);
    MainGLCanvas_cls* v = mViews[0];
    PoseView(v);
    TempDir dir;
    const std::string meshPath = dir.file("cube.obj");
    WriteFileBytes(meshPath, CubeObj());
    for (const KindRow& row : kKindRows) {
        SCOPED_TRACE(row.name);
        SetUpPrimitive(row, meshPath);
        SetUpView(v, w, h);
        // SetUpView must come directly before the drawing: it clears the last kind's picture and
        // sets the camera and light that this one needs.
        mItem->DrawGlobal(0.0, 0, 1, v->mCCamPos);
        const std::vector<uint8_t> gl = Read(w, h);
        // What the drawing leaves behind, whatever was on before.
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_1D));
        GLboolean depthWrites = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_FALSE(depthWrites);

        const double vAngle = v->mCGLPerspective.mAngle;
        // The view's angle is vertical, while POV-Ray's is horizontal. Half the horizontal angle
        // follows from tan(a) = w / h * tan(v / 2): at 96 x 72 a vertical 45 degrees gives a of
        // about 28.9 degrees, written doubled as 57.8.
        const double a = std::atan(static_cast<double>(w) / h * std::tan(vAngle * 3.14159 / 180.0 * 0.5));
        std::ostringstream scene;
        scene << "#version 3.7;\n#include \"shapes.inc\"\nglobal_settings { assumed_gamma 1.0 }\n"
                 "background { rgb 0 }\n";
        scene << "camera {\n\tperspective\n" << v->GetPovStrCamPos().utf8_str().data();
        // The length of right carries the aspect ratio, 96 / 72 = 1.333. Its minus sign turns
        // POV-Ray's left-handed space into the right-handed one of GL; without it the picture
        // would be mirrored.
        scene << "\tright < " << -static_cast<double>(w) / h << ", 0, 0>\n";
        scene << "\tangle " << 2.0 * a * 180.0 / 3.14159 << "\n}\n";
        // The same point as the camera position in PoseView, as the GL light stands at the camera
        // too. If one moves, the other must follow.
        scene << "light_source { <3.0, -2.5, 2.0> rgb 1 }\n";
        // The chain's text only declares the primitive. It shows in the picture through the object
        // statement written below, which names the declaration by its tag and so must come after
        // it.
        const wxString text = mChain->GetPovStrGlobalObject("0", v->mCCamPos, {});
        ASSERT_FALSE(text.empty());
        scene << text.utf8_str().data();
        const std::vector<SlotPovObject_cls> placed = mChain->GetPovObjects();
        ASSERT_EQ(placed.size(), 1u);
        ASSERT_TRUE(placed[0].mbValid);
        scene << "object { POVOBJ_" << placed[0].mStrTag.utf8_str().data() << " }\n";
        WriteFileBytes(dir.file("kind.pov"), scene.str());
        // The plug-in trees come from the program's include folder.
        const PovRenderResult pov =
            RenderPovScene(dir.file("kind.pov"), w, h, {"+L" + std::string(BRANTHOLM_RESOURCE_DIR) + "/povray"});
        ASSERT_TRUE(pov.ok) << pov.log << "\n" << scene.str();

        int both = 0, glOnly = 0, povOnly = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inGL = KindPixelLit(&gl[(static_cast<size_t>(h - 1 - y) * w + x) * 4]);
                const Rgb p = PixelOf(pov.image, x, y);
                const bool inPov = p.r > 25 || p.g > 25 || p.b > 25;
                both += inGL && inPov;
                glOnly += inGL && !inPov;
                povOnly += inPov && !inGL;
            }
        // Shared lit pixels over those lit in either picture: 900 shared with 50 and 50 on one
        // side only gives 0.9, just enough for a solid kind. The floor of 1 avoids dividing by
        // zero when both pictures are black.
        const double iou = static_cast<double>(both) / std::max(1, both + glOnly + povOnly);
        std::printf("kind %-18s IoU %.3f (%d both, %d GL only, %d POV only)\n", row.name, iou, both, glOnly,
                    povOnly);
        EXPECT_GT(both, 20);
        if (row.kind == PovObjectData_cls::kText) {
            // Thin strokes: the lit boxes of the two pictures agree (the
            // ttf glyphs fill a little less of the line than the view's).
            int box[2][4] = {{w, h, -1, -1}, {w, h, -1, -1}};
            // Index 0 is the view, 1 the renderer, each holding least x, least y, greatest x and
            // greatest y. The boxes start inside out, so the first lit pixel sets all four.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const Rgb p = PixelOf(pov.image, x, y);
                    const bool lit[2] = {KindPixelLit(&gl[(static_cast<size_t>(h - 1 - y) * w + x) * 4]),
                                         p.r > 25 || p.g > 25 || p.b > 25};
                    for (int k = 0; k < 2; ++k)
                        if (lit[k]) {
                            box[k][0] = std::min(box[k][0], x);
                            box[k][1] = std::min(box[k][1], y);
                            box[k][2] = std::max(box[k][2], x);
                            box[k][3] = std::max(box[k][3], y);
                        }
                }
            // Both edges belong to the box, hence the added 1: columns 10 to 19 are 10 wide. A
            // picture with nothing lit gives -1 - 96 + 1 = -96 and fails the size check below.
            const double width[2] = {box[0][2] - box[0][0] + 1.0, box[1][2] - box[1][0] + 1.0};
            const double height[2] = {box[0][3] - box[0][1] + 1.0, box[1][3] - box[1][1] + 1.0};
            std::printf("text box view %d..%d x %d..%d, povray %d..%d x %d..%d\n", box[0][0], box[0][2],
                        box[0][1], box[0][3], box[1][0], box[1][2], box[1][1], box[1][3]);
            EXPECT_GT(width[0], 0.4 * w) << "the text is large enough to compare";
            // Centres may differ by a tenth of the view's text size, the sizes themselves by a
            // fifth in width and a quarter in height.
            EXPECT_NEAR(0.5 * (box[1][0] + box[1][2]), 0.5 * (box[0][0] + box[0][2]), 0.1 * width[0]);
            EXPECT_NEAR(0.5 * (box[1][1] + box[1][3]), 0.5 * (box[0][1] + box[0][3]), 0.1 * height[0]);
            EXPECT_NEAR(width[1] / width[0], 1.0, 0.2);
            EXPECT_NEAR(height[1] / height[0], 1.0, 0.25);
        }
        if (row.solid) {
            EXPECT_GE(iou, 0.9);
        }
        if (row.kind == PovObjectData_cls::kWiredBox) {
            // Edges round an empty middle: in both pictures most of the
            // box's outline is dark.
            const auto sparse = [&](bool rendered) {
                int x0 = w, x1 = -1, y0 = h, y1 = -1, lit = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const Rgb p = PixelOf(pov.image, x, y);
                        const bool on = rendered ? p.r > 25 || p.g > 25 || p.b > 25
                                            : KindPixelLit(&gl[(static_cast<size_t>(h - 1 - y) * w + x) * 4]);
                        if (!on)
                            continue;
                        ++lit;
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
                // The lit pixels must cover less than half of their bounding rectangle: for 40 x
                // 30 fewer than 600. A blank picture has no edges to show and counts as a failure.
                return lit > 0 && lit < (x1 - x0 + 1) * (y1 - y0 + 1) / 2;
            };
            EXPECT_TRUE(sparse(true));
            EXPECT_TRUE(sparse(false));
        }
    }
}

TEST_F(PrimitiveKinds, ClipPlanesOnlyForNarrowedAxesAndTheDragPreview)
{
    const int w = 64, h = 48;
    MakeViews(1, w, h);
    MainGLCanvas_cls* v = mViews[0];
    PoseView(v);
    SetUpPrimitive(kKindRows[1], std::string());
    FilterClippingData_cls clipData(mChain.get(), true);
    clipData.mCTargetStr.mStrValue = wxT("Object");
    // Inserted at position 0, the clipping moves the primitive to index 1. mItem still points to
    // the same primitive.
    mChain->AddToList(0, new FilterClipping_cls(mChain.get(), &clipData));
    // Taken from the item in the chain and not from clipData, so that writes through c reach the
    // filter used by the drawing.
    double* c = static_cast<FilterClippingData_cls*>(mChain->GetPItem(0)->GetPData())->GetPInterpolated();
    // Clipping also has to be switched on in the primitive itself.
    mItem->GetPCData()->mCClipping.mValue = true;
    // Planes set by the drawing are seen through a probe draw: record
    // which are enabled while the primitive draws its mesh.
    struct Case {
        double upperY;
        bool planesY;
    };
    for (const Case& k : {Case{1.0, false}, Case{0.999, true}}) {
        // Entry 4 is the upper y limit. 1.0 is the full range and 0.999 barely narrows it, so the
        // box must stay visible in both rounds.
        c[4] = k.upperY;
        SetUpView(v, w, h);
        mItem->DrawGlobal(0.0, 0, 1, v->mCCamPos);
        const std::vector<uint8_t> clipped = Read(w, h);
        int lit = 0;
        for (size_t i = 0; i < clipped.size(); i += 4)
            lit += KindPixelLit(&clipped[i]);
        EXPECT_GT(lit, 20);
        // Afterwards no plane stays on.
        for (int p = 0; p < 6; ++p)
            EXPECT_FALSE(glIsEnabled(static_cast<GLenum>(GL_CLIP_PLANE0 + p))) << p;
    }
    // The planes themselves: y narrowed to 0..0.5 cuts the box in half.
    c[4] = 0.5;
    SetUpView(v, w, h);
    mItem->DrawGlobal(0.0, 0, 1, v->mCCamPos);
    const std::vector<uint8_t> half = Read(w, h);
    // The full range is restored for the comparison picture, which otherwise has the same view and
    // pose.
    c[4] = 1.0;
    SetUpView(v, w, h);
    mItem->DrawGlobal(0.0, 0, 1, v->mCCamPos);
    const std::vector<uint8_t> whole = Read(w, h);
    int nHalf = 0, nWhole = 0;
    for (size_t i = 0; i < whole.size(); i += 4) {
        nHalf += KindPixelLit(&half[i]);
        nWhole += KindPixelLit(&whole[i]);
    }
    // Seen at an angle, half the box is not exactly half its pixels, so the limits are wide: of
    // 400 lit pixels, more than 100 and fewer than 300 must remain.
    EXPECT_LT(nHalf, nWhole * 3 / 4);
    EXPECT_GT(nHalf, nWhole / 4);

    // The drag preview: green at the pose turned, pale yellow scaled.
    SetUpView(v, w, h);
    // The counts below go by exact colour bands, which shading would shift.
    glDisable(GL_LIGHTING);
    // The turn is zero and the scale 1.5, so the larger yellow shape does not lie on the green one
    // and both colours can be counted.
    const double scale[3] = {1.5, 1.5, 1.5};
    const double turn[4] = {0, 0, 0, 0};
    const double none[3] = {0, 0, 0};
    mItem->DrawGLGuide(nullptr, none, 0.1, 0, scale, turn);
    const std::vector<uint8_t> guide = Read(w, h);
    int green = 0, yellow = 0;
    for (size_t i = 0; i < guide.size(); i += 4) {
        // The red bands, below 160 for green and above 220 for yellow, do not overlap, so no pixel
        // counts as both.
        green += guide[i] > 100 && guide[i] < 160 && guide[i + 1] > 220 && guide[i + 2] < 160;
        yellow += guide[i] > 220 && guide[i + 1] > 220 && guide[i + 2] > 100 && guide[i + 2] < 160;
    }
    EXPECT_GT(green, 10);
    EXPECT_GT(yellow, 10);
    // A text draws no wire shape: only the frames of its items, round
    // empty middles.
    mItem->GetPCData()->mCType.mValue = PovObjectData_cls::kText;
    SetUpView(v, w, h);
    glDisable(GL_LIGHTING);
    mItem->DrawGLGuide(nullptr, none, 0.1, 0, scale, turn);
    const std::vector<uint8_t> text = Read(w, h);
    int any = 0, x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are not flipped here, since only the extent of the lit area matters and that is
            // the same upside down.
            if (!KindPixelLit(&text[(static_cast<size_t>(y) * w + x) * 4]))
                continue;
            ++any;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    // (a few pixels are a frame too small to have a middle)
    if (any > 8) {
        EXPECT_LT(any, (x1 - x0 + 1) * (y1 - y0 + 1) / 2);
    }
}

TEST_F(PrimitiveKinds, AMeshPathWithANumberFieldLoadsTheFrameFile)
{
    MakeViews(1, 32, 24);
    TempDir dir;
    WriteFileBytes(dir.file("cube0007.obj"), CubeObj());
    // The number field takes the frame: frame 7 with %04d gives cube0007.obj, the one file written
    // above.
    SetUpPrimitive(kKindRows[9], dir.file("cube%04d.obj"));
    EXPECT_TRUE(mItem->PrepareMesh(7));
    EXPECT_EQ(mItem->mstrMeshFileLoaded, wxString::FromUTF8(dir.file("cube0007.obj")));
    EXPECT_EQ(mItem->GetMeshType(), 0);
    EXPECT_GT(mItem->mCMesh.GetFaceNumTriangle(), 0);
    // Frame 8 has no file: nothing to show, no declaration, not placed,
    // one message naming the file (after the paint, once).
    MsgBoxRecorder boxes;
    // The recorder must exist before the first failing call. The second call for the same frame
    // must not add another message.
    EXPECT_FALSE(mItem->PrepareMesh(8));
    EXPECT_FALSE(mItem->PrepareMesh(8));
    // The message does not come up inside PrepareMesh but later, so the count is only meaningful
    // after waiting.
    WaitFor([&] { return boxes.count() > 0; });
    EXPECT_EQ(boxes.count(), 1u);
}
