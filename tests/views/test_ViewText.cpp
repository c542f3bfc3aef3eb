// The view's text forms: its settings block and the anchor block round
// trip through the reader, and its camera as POV-Ray text, checked by the
// real renderer against the GL picture.
#include <cmath>
#include <fstream>
#include <sstream>

#include <GL/glu.h>

#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "views/ViewFixture.h"
#include "gldraw/clsGLOBJ.h"

namespace {
// Offers every line of the text to the view, as the main window's reader does.
void ReadInto(MainGLCanvas_cls* view, const wxString& text)
{
    std::wistringstream stream(text.ToStdWstring());
    std::wstring line;
    while (std::getline(stream, line))
        view->ReadStrLinePanel(stream, line);
}

void SetPose(MainGLCanvas_cls* view, const double* position, const double* front, const double* up)
{
    for (int k = 0; k < 3; ++k)
        view->mCCamPos.mCPos.mPos[k] = position[k];
    view->mCCamPos.mCDir.Setv(front, up);
    view->mCCamPos.mCDir.NormalizeAndOrthogonalize();
}

} // namespace

TEST_F(ViewTest, ViewBlockRoundTripsPoseItemsAndAngle)
{
    MakeViews(2, 64, 48);
    MainGLCanvas_cls* a = mViews[1];
    const double position[3] = {1.23456789, -2.5, 3.0000001};
    const double front[3] = {-0.3, 0.4, -0.5};
    const double up[3] = {0.0, 0.0, 1.0};
    SetPose(a, position, front, up);
    a->mCShowGrid.mValue = false;
    a->mCGridType.mValue = 2;
    a->mCBGColor1.mAValue[1] = 0.25f;
    a->mCFBOSize.mValue = 4;
    // The view's own angle, set as its dialog sets it: the save writes it
    // though the view was not drawn since.
    a->mCGLPersAngle.mValue = 33.5f;
    const wxString text = a->SerializePanel();
    EXPECT_TRUE(text.StartsWith("--GLCanvas1\nPosition=1.23457 -2.5 3\nDirection="));
    EXPECT_NE(text.Find("\nPanel1ShowGrid=0\n"), wxNOT_FOUND);
    EXPECT_NE(text.Find("\nPanel1GridType2\n"), wxNOT_FOUND);
    EXPECT_NE(text.Find("\nPanel1GLPersAngle=33.500000\n"), wxNOT_FOUND);

    // Panel 0 shares the first ten characters of the header but not the
    // number: it takes nothing of panel 1's block.
    MainGLCanvas_cls* other = mViews[0];
    const PositionAndDirection_cls before = other->mCCamPos;
    ReadInto(other, text);
    EXPECT_TRUE(other->mCCamPos == before);
    EXPECT_TRUE(other->mCShowGrid.mValue);

    a->mCCamPos.mCPos.SetZero();
    a->mCShowGrid.mValue = true;
    a->mCGridType.mValue = 0;
    a->mCBGColor1.mAValue[1] = 0.5f;
    a->mCFBOSize.mValue = 2;
    a->mCGLPersAngle.mValue = 45.0f;
    a->mCGLPerspective.mAngle = 45.0;
    ReadInto(a, "Unrelated=1\n" + text + "Panel1Distortion1\n");
    EXPECT_DOUBLE_EQ(a->mCCamPos.mCPos.mPos[0], 1.23457);
    EXPECT_DOUBLE_EQ(a->mCCamPos.mCPos.mPos[2], 3.0);
    EXPECT_NEAR(a->mCCamPos.mCDir.mFront[1], 0.4 / std::sqrt(0.5), 1e-5);
    EXPECT_FALSE(a->mCShowGrid.mValue);
    EXPECT_EQ(a->mCGridType.mValue, 2u);
    EXPECT_FLOAT_EQ(a->mCBGColor1.mAValue[1], 0.25f);
    EXPECT_EQ(a->mCFBOSize.mValue, 4u);
    EXPECT_DOUBLE_EQ(a->mCGLPerspective.mAngle, 33.5);
    EXPECT_TRUE(a->mCDistortion.mValue);
    // Written again, the block is the same text.
    a->mCDistortion.mValue = false;
    EXPECT_EQ(a->SerializePanel(), text);
}

TEST_F(ViewTest, ItemLinesAnywhereAndAHeaderWithoutPosition)
{
    MakeViews(4, 48, 36);
    MainGLCanvas_cls* v3 = mViews[3];
    ReadInto(v3, "Something=2\nPanel3GridType2\nPanel2GridType1\n");
    EXPECT_EQ(v3->mCGridType.mValue, 2u);
    EXPECT_EQ(mViews[2]->mCGridType.mValue, 0u);
    // The line after the header has no "Position=": the camera stays, and
    // that line is read as the block's first item line, not dropped.
    const PositionAndDirection_cls before = v3->mCCamPos;
    ReadInto(v3, "--GLCanvas3\nPanel3ShowBox=0\nPanel3ShowWire=0\n");
    EXPECT_TRUE(v3->mCCamPos == before);
    EXPECT_FALSE(v3->mCShowBox.mValue);
    EXPECT_FALSE(v3->mCShowWire.mValue);
    // An angle no geometry can draw with is not taken; a dome's is, even
    // before the geometry line is read.
    ReadInto(v3, "Panel3GLPersAngle=-5\n");
    EXPECT_DOUBLE_EQ(v3->mCGLPerspective.mAngle, 45.0);
    ReadInto(v3, "Panel3GLPersAngle=180\n");
    EXPECT_DOUBLE_EQ(v3->mCGLPerspective.mAngle, 180.0);
    ReadInto(v3, "Panel3GLPersAngle=400\n");
    EXPECT_DOUBLE_EQ(v3->mCGLPerspective.mAngle, 45.0);
}

TEST_F(ViewTest, AnchorBlockRoundTrips)
{
    MainGLCanvas_cls::msCAnchorPos = Position_cls(0.5, -1.25, 2.0);
    const wxString text = MainGLCanvas_cls::SerializeAnchor();
    EXPECT_EQ(text, "--AnchorPos\nPosition=0.5 -1.25 2\n");
    MainGLCanvas_cls::msCAnchorPos.SetZero();
    std::wistringstream stream(("Other=1\n" + text).ToStdWstring());
    std::wstring line;
    while (std::getline(stream, line))
        MainGLCanvas_cls::ReadStrLineAnchor(stream, line);
    EXPECT_DOUBLE_EQ(MainGLCanvas_cls::msCAnchorPos.mPos[1], -1.25);
    EXPECT_DOUBLE_EQ(MainGLCanvas_cls::msCAnchorPos.mPos[2], 2.0);
    MainGLCanvas_cls::msCAnchorPos.SetZero();
}

TEST_F(ViewTest, CameraTextMatrixAndMask)
{
    MakeViews(1, 64, 48);
    MainGLCanvas_cls* v = mViews[0];
    const double position[3] = {-2.0, 0.5, 0.25};
    const double front[3] = {1.0, 0.0, 0.0};
    const double up[3] = {0.0, 0.0, 1.0};
    SetPose(v, position, front, up);
    MainGLCanvas_cls::msCAnchorPos = Position_cls(1.0, 0.5, 4.25);
    EXPECT_EQ(v->GetPovStrCamPos(), "\tlocation<-2.000000000000,0.500000000000,0.250000000000>\n"
                                    "\tlook_at<-1.000000000000,0.500000000000,0.250000000000>\n"
                                    "\tsky<0.000000000000,0.000000000000,1.000000000000>\n");
    EXPECT_EQ(v->GetPovStrCamMatrix(), "#macro MatrixYZ2Cam()\nmatrix < 1,0,0,\n\t0,-1,0,\n\t0,0,1,\n0, 0, 0>\n#end\n"
                                       "#declare SCALE=5;\n");
    const wxString mask = v->GetPovStrMask(0, 0, 640, 90.0);
    EXPECT_TRUE(mask.StartsWith("//0,0,640,90\n/*\npolygon {\n")) << mask;
    // u = 642 / 640 and v = 1 (tan 45 degrees).
    EXPECT_NE(mask.Find("\t<0,-2,1>,<0,2,1>,<0,2,1.0031"), wxNOT_FOUND) << mask;
    EXPECT_TRUE(mask.EndsWith("}\n\n*/\n"));
    MainGLCanvas_cls::msCAnchorPos.SetZero();
}

// An off-axis sphere: where the GL view draws it, the renderer draws it
// from the view's camera text inside the scene writer's camera block
// (negative right, horizontal angle).
TEST_F(ViewTest, PovRayCameraShowsWhatTheViewShows)
{
    const int w = 160;
    const int h = 120;
    MakeViews(1, w, h);
    MainGLCanvas_cls* v = mViews[0];
    const double position[3] = {3.0, 1.0, 2.0};
    const double front[3] = {-3.0, -1.0, -2.0};
    const double up[3] = {0.0, 0.0, 1.0};
    SetPose(v, position, front, up);
    const double centre[3] = {0.6, -0.4, 0.3};
    const double radius = 0.35;

    ASSERT_TRUE(v->SetGLContext());
    v->InitializeGLIfNot();
    v->mCGLPerspective.SetWindowSize(w, h);
    v->mCGLPerspective.SetViewportOnGL();
    v->SetPerspective();
    v->SetModelView();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColor3f(1, 1, 1);
    // A fine sphere: the shared list is coarse for a silhouette check.
    GLUquadric* quadric = gluNewQuadric();
    glTranslated(centre[0], centre[1], centre[2]);
    gluSphere(quadric, radius, 64, 64);
    gluDeleteQuadric(quadric);
    std::vector<uint8_t> gl(static_cast<size_t>(w) * h * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());

    TempDir dir;
    const double vAngle = v->mCGLPerspective.mAngle;
    const double a = std::atan(static_cast<double>(w) / h * std::tan(vAngle * 3.14159 / 180.0 * 0.5));
    std::ofstream scene(dir.file("camera.pov"));
    scene << "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\nbackground { rgb 0 }\n";
    scene << "camera {\n\tperspective\n" << v->GetPovStrCamPos().utf8_str().data();
    scene << "\tright < " << -static_cast<double>(w) / h << ", 0, 0>\n";
    scene << "\tangle " << 2.0 * a * 180.0 / 3.14159 << "\n}\n";
    scene << v->GetPovStrCamMatrix().utf8_str().data();
    scene << "sphere { <" << centre[0] << "," << centre[1] << "," << centre[2] << ">, " << radius
          << " pigment { rgb 1 } finish { ambient 1 diffuse 0 } }\n";
    scene.close();
    const PovRenderResult pov = RenderPovScene(dir.file("camera.pov"), w, h);
    ASSERT_TRUE(pov.ok) << pov.log;

    int both = 0, glOnly = 0, povOnly = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // GL rows run from the bottom, the picture's from the top.
            const bool inGL = gl[(static_cast<size_t>(h - 1 - y) * w + x) * 4] > 127;
            const bool inPov = PixelOf(pov.image, x, y).r > 127;
            both += inGL && inPov;
            glOnly += inGL && !inPov;
            povOnly += inPov && !inGL;
        }
    }
    ASSERT_GT(both, 200);
    const double overlap = static_cast<double>(both) / (both + glOnly + povOnly);
    EXPECT_GE(overlap, 0.95) << both << " " << glOnly << " " << povOnly;
}
