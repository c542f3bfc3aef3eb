// The glyph library: sphere and cone meshes and lists, grids, marker
// glyphs, cubes, overlay text and the camera glyph, checked through GL
// feedback and read-back.
#include <cmath>
#include <set>
#include <vector>

#include <GL/freeglut.h>
#include <GL/gl.h>

#include "animation/AnimGLSupport.h"
#include "gldraw/clsCamera.h"
#include "gldraw/clsGLOBJ.h"

namespace {

class GLOBJTest : public GLTest {};

} // namespace

TEST(SphereMesh, DepthZeroIsTheIcosahedron)
{
    std::vector<float> v, n;
    std::vector<unsigned int> vi, ni;
    GLOBJ::Sphere::MakeMeshSphere(0, v, n, vi, ni);
    ASSERT_EQ(v.size(), 60u * 3);
    ASSERT_EQ(vi.size(), 20u * 3);
    EXPECT_EQ(vi, ni);
    EXPECT_EQ(v, n);
    // Face order and corners as the constants say: face 0 is (1, 2, 0).
    const float first[9] = {0.0f, 0.8944271802902222f, 0.4472135901451111f,
                            -0.8506507873535156f, 0.27639320492744446f, 0.4472135901451111f,
                            0.0f, 0.0f, 1.0f};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(v[k], first[k]) << k;
    // Face 19 is (10, 9, 11).
    EXPECT_EQ(v[57 * 3 + 0], 0.525731086730957f);
    EXPECT_EQ(v[57 * 3 + 1], 0.7236068248748779f);
    EXPECT_EQ(v[59 * 3 + 2], -1.0f);
    for (unsigned int i = 0; i < 60; ++i)
        EXPECT_EQ(vi[i], i);
    // Every face turns counter-clockwise seen from outside.
    for (int f = 0; f < 20; ++f) {
        const float* a = &v[9 * f];
        const float* b = a + 3;
        const float* c = a + 6;
        const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float nrm[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                              e1[0] * e2[1] - e1[1] * e2[0]};
        EXPECT_GT(nrm[0] * (a[0] + b[0] + c[0]) + nrm[1] * (a[1] + b[1] + c[1]) + nrm[2] * (a[2] + b[2] + c[2]), 0.0f)
            << "face " << f;
    }
}

TEST(SphereMesh, DeeperSpheresStayOnTheUnitSphere)
{
    for (int depth : {1, 3, 5}) {
        std::vector<float> v, n;
        std::vector<unsigned int> vi, ni;
        GLOBJ::Sphere::MakeMeshSphere(depth, v, n, vi, ni);
        const size_t faces = static_cast<size_t>(std::pow(4, depth));
        EXPECT_EQ(v.size(), 20 * (faces + 2) * 3) << depth;
        EXPECT_EQ(vi.size(), 20 * faces * 3) << depth;
        unsigned int maxIndex = 0;
        for (unsigned int i : vi)
            maxIndex = std::max(maxIndex, i);
        EXPECT_EQ(maxIndex, v.size() / 3 - 1);
        for (size_t i = 0; i < v.size(); i += 3)
            ASSERT_NEAR(std::sqrt(v[i] * v[i] + v[i + 1] * v[i + 1] + v[i + 2] * v[i + 2]), 1.0, 1e-6);
    }
    std::vector<float> v, n;
    std::vector<unsigned int> vi, ni;
    GLOBJ::Sphere::MakeMeshSphere(5, v, n, vi, ni);
    EXPECT_EQ(v.size(), 61560u);
}

TEST(ConeMesh, RingsBandsAndCaps)
{
    std::vector<float> v, n;
    std::vector<unsigned int> vi, ni;
    GLOBJ::Cone::MakeMeshCone(v, n, vi, ni, 8, 2, 0.0f, true);
    EXPECT_EQ(v.size(), 3u * 3 * 9);          // 3 rings of 9
    EXPECT_EQ(vi.size(), 3u * 2 * 8 * 2);      // 2 bands x 8 slices x 2 triangles
    EXPECT_EQ(vi[0], 0u);
    EXPECT_EQ(vi[2], 9u);
    EXPECT_EQ(vi[5], 10u);
    // Radius 1 at z -1, apex at z 1.
    EXPECT_NEAR(v[0], 1.0f, 1e-6);
    EXPECT_NEAR(v[2], -1.0f, 1e-6);
    EXPECT_NEAR(v[3 * 18 + 0], 0.0f, 1e-6);
    EXPECT_NEAR(v[3 * 18 + 2], 1.0f, 1e-6);
    const float alpha = std::atan2(1.0f, 2.0f);
    EXPECT_NEAR(n[2], std::sin(alpha), 1e-6);

    // Closed with top 0: only the bottom disk is added; with a top both.
    std::vector<float> v2, n2;
    std::vector<unsigned int> vi2, ni2;
    GLOBJ::Cone::MakeMeshCone(v2, n2, vi2, ni2, 8, 2, 0.0f, false);
    EXPECT_EQ(v2.size(), v.size() + 3u * (1 + 2 * 9));
    std::vector<float> v3, n3;
    std::vector<unsigned int> vi3, ni3;
    GLOBJ::Cone::MakeMeshCone(v3, n3, vi3, ni3, 8, 2, 0.5f, false);
    EXPECT_EQ(v3.size(), v.size() + 2 * 3u * (1 + 2 * 9));
    EXPECT_EQ(vi3, ni3);
}

TEST(ConeMesh, DiskTrianglesFaceTheirNormal)
{
    for (float nz : {1.0f, -1.0f}) {
        std::vector<float> v = {9, 9, 9}, n = {0, 0, 0}; // one vertex there already
        std::vector<unsigned int> vi, ni;
        GLOBJ::Cone::MakeMeshDisk(v, n, vi, ni, 6, 3, 2.0f, 0.5f, nz);
        EXPECT_EQ(v.size(), 3u * (1 + 1 + 3 * 7));
        EXPECT_EQ(vi.size(), 3u * (6 + 2 * 6 * 2));
        EXPECT_EQ(*std::min_element(vi.begin(), vi.end()), 1u); // after the vertex that was there
        for (size_t t = 0; t < vi.size(); t += 3) {
            const float* a = &v[3 * vi[t]];
            const float* b = &v[3 * vi[t + 1]];
            const float* c = &v[3 * vi[t + 2]];
            const float z = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
            EXPECT_GT(z * nz, 0.0f) << "triangle " << t / 3 << " normal " << nz;
        }
        EXPECT_NEAR(v[3 * (1 + 1 + 2 * 7)], 2.0f, 1e-6); // outer ring at the radius
        EXPECT_EQ(n[5], nz);
    }
}

TEST_F(GLOBJTest, SphereAndConeListsDrawTheirTriangles)
{
    ASSERT_TRUE(mbContextOk);
    SetOrthoView(64, 2.0);
    // Immediate drawing returns 0.
    unsigned int name = 1;
    auto prims = CaptureFeedback([&] { name = GLOBJ::Sphere::DListDraw(0, 0); });
    EXPECT_EQ(name, 0u);
    EXPECT_EQ(CountKind(prims, GL_POLYGON_TOKEN), 20u);
    name = GLOBJ::Sphere::DListDraw(3, GL_COMPILE);
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(glIsList(name));
    prims = CaptureFeedback([&] { glCallList(name); });
    EXPECT_EQ(CountKind(prims, GL_POLYGON_TOKEN), 1280u);
    // Texture coordinates stay near each other across the seam.
    GLOBJ::InitializeSharedLists();
    prims = CaptureFeedback([&] { glCallList(displayListSphere); });
    EXPECT_EQ(CountKind(prims, GL_POLYGON_TOKEN), 1280u);

    // Cone without caps: side quads only; with caps and top 0 no top cap.
    const size_t open = CountKind(CaptureFeedback([] { GLOBJ::Cone::DListDraw(12, 1, 0.0f, true, 0); }),
                                  GL_POLYGON_TOKEN);
    const size_t closed = CountKind(CaptureFeedback([] { GLOBJ::Cone::DListDraw(12, 1, 0.0f, false, 0); }),
                                    GL_POLYGON_TOKEN);
    const size_t capped = CountKind(CaptureFeedback([] { GLOBJ::Cone::DListDraw(12, 1, 0.5f, false, 0); }),
                                    GL_POLYGON_TOKEN);
    EXPECT_EQ(open, 2u * 12);         // 12 quads, two triangles each
    EXPECT_EQ(closed, open + 12);     // bottom fan
    EXPECT_EQ(capped, open + 2 * 12); // and the top fan
    // 7 slices: 51-degree steps stop at 357, leaving the seam open.
    std::vector<FeedbackPrimitive> seven = CaptureFeedback([] { GLOBJ::Cone::DListDraw(7, 1, 1.0f, true, 0); });
    EXPECT_EQ(CountKind(seven, GL_POLYGON_TOKEN), 2u * 7);
    // Shared lists exist.
    for (unsigned int l : {displayListCylinder, displayListCylinderOpen, displayListCone, displayListConeSimple,
                           displayListTransCube[3], displayListWireBox[4]})
        EXPECT_TRUE(glIsList(l)) << l;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLOBJTest, GridsDrawTheirLines)
{
    ASSERT_TRUE(mbContextOk);
    SetOrthoView(64, 2.0);
    auto lines = [](const std::function<void()>& f) { return CountKind(CaptureFeedback(f), GL_LINE_TOKEN); };
    // Fineness below 3 draws as 3: 2 x 4 inner lines plus 4 arrow strokes.
    const size_t three = lines([] { GLOBJ::GridFlat::DListDraw(3, 0, 0); });
    EXPECT_EQ(three, 2u * 4 + 4);
    EXPECT_EQ(lines([] { GLOBJ::GridFlat::DListDraw(1, 0, 0); }), three);
    EXPECT_EQ(lines([] { GLOBJ::GridFlat::DListDraw(2, 0, 0); }), three);
    // Outer: borders included and the three axes.
    EXPECT_EQ(lines([] { GLOBJ::GridFlat::DListDraw(3, 0, 1); }), 2u * 6 + 4 + 3);
    // Coloured axes.
    GLOBJ::GridFlat::mbColor = true;
    const auto prims = CaptureFeedback([] { GLOBJ::GridFlat::DListDraw(3, 0, 1); });
    GLOBJ::GridFlat::mbColor = false;
    EXPECT_NEAR(prims.back().vertices[0].rgba[2], 0.6f, 1e-3);
    // Draw shows three decades; at scale 0.01 the outer grid reaches 1.
    const size_t drawn = lines([] { GLOBJ::GridFlat::Draw(0.01); });
    EXPECT_GT(drawn, 2u * 18);
    EXPECT_EQ(lines([] { GLOBJ::GridPolar::DListDraw(2, 0); }), 17u * 36 + 37u * 16);
    glLineStipple(1, 0xFFFF);
    EXPECT_GT(lines([] { GLOBJ::GridCircularFlat::Draw(0.1); }), 120u * 9);
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
}

TEST_F(GLOBJTest, MarkerGlyphsCubesAndLight)
{
    ASSERT_TRUE(mbContextOk);
    SetOrthoView(64, 2.0);
    auto lines = [](const std::function<void()>& f) { return CountKind(CaptureFeedback(f), GL_LINE_TOKEN); };
    EXPECT_EQ(lines([] { GLOBJ::Object::Draw(3); }), 3u);
    EXPECT_EQ(lines([] { GLOBJ::Object::Draw(4); }), 12u);
    EXPECT_EQ(lines([] { GLOBJ::Object::Draw(5); }), 18u + 36u);
    EXPECT_EQ(lines([] { GLOBJ::Object::Draw(2); }), 3u * 24); // the anchor shows
    EXPECT_EQ(lines([] { GLOBJ::Object::Draw(6); }), 0u);
    EXPECT_EQ(lines([] { GLOBJ::Object::Draw(-1); }), 0u);
    EXPECT_TRUE(glIsList(GLOBJ::Object::GetList(5)));
    EXPECT_EQ(GLOBJ::Object::GetList(9), 0u);
    // The axis cross spans -0.5 to 0.5: 16 pixels on 64 over [-2, 2].
    const auto cross = CaptureFeedback([] { GLOBJ::Object::Draw(3); });
    EXPECT_NEAR(cross[0].vertices[0].x, 24.0f, 1e-3);
    EXPECT_NEAR(cross[0].vertices[1].x, 40.0f, 1e-3);

    EXPECT_EQ(lines([] { GLOBJ::LightSource::DListDraw(0); }), 7u);
    const auto cube = CaptureFeedback([] { GLOBJ::TransCube::DListDraw(0, 2); });
    ASSERT_EQ(CountKind(cube, GL_POLYGON_TOKEN), 12u);
    EXPECT_NEAR(cube[0].vertices[0].rgba[1], 0.6f, 1e-6); // 2c, c = 0.3
    EXPECT_NEAR(cube[0].vertices[0].rgba[3], 0.18f, 1e-6);
    const auto box = CaptureFeedback([] { GLOBJ::WireBox::DListDraw(0, 4); });
    ASSERT_EQ(CountKind(box, GL_LINE_TOKEN), 12u);
    EXPECT_NEAR(box[0].vertices[0].rgba[2], 0.2f, 1e-6);
    glColor4f(0.1f, 0.2f, 0.3f, 1.0f);
    EXPECT_NEAR(CaptureFeedback([] { GLOBJ::WireBox::DListDraw(0, 7); })[0].vertices[0].rgba[0], 0.1f, 1e-6);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLOBJTest, MatrixHelpers)
{
    ASSERT_TRUE(mbContextOk);
    const double pos[3] = {1, 2, 3}, front[3] = {1, 0, 0}, up[3] = {0, 0, 1};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLOBJ::SetMatrix3dv3Inv(pos, front, up);
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Rows side (0, -1, 0), up (0, 0, 1), -front (-1, 0, 0).
    EXPECT_NEAR(m[0], 0.0, 1e-12);
    EXPECT_NEAR(m[4], -1.0, 1e-12);
    EXPECT_NEAR(m[9], 1.0, 1e-12);
    EXPECT_NEAR(m[2], -1.0, 1e-12);
    glLoadIdentity();
    const double lo[3] = {1, 2, 3}, hi[3] = {2, 4, 7};
    GLOBJ::AdjustCoordinateMinMax(lo, hi);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[5], 2.0);
    EXPECT_EQ(m[10], 4.0);
    EXPECT_EQ(m[14], 3.0);
    glLoadIdentity();

    double uv[2];
    const double west[3] = {-1, 0, 0};
    EXPECT_NEAR(GLOBJ::ChangeCoordinate3Dto2D(west, uv), 0.5, 1e-12);
    EXPECT_NEAR(uv[0], 0.5, 1e-12);
    double a[2] = {0.95, 0.1};
    const double ref[2] = {0.05, 0.9};
    GLOBJ::AdjustVec2DOverBoundary(a, ref);
    EXPECT_NEAR(a[0], -0.05, 1e-12);
    EXPECT_NEAR(a[1], 1.1, 1e-12);
    double v[3] = {3, 0, 4};
    EXPECT_EQ(GLOBJ::Normalize(v, 2.0), 5.0);
    EXPECT_NEAR(v[0], 0.3, 1e-12);
}

TEST_F(GLOBJTest, TextBaselineFromTheTop)
{
    ASSERT_TRUE(mbContextOk);
    ASSERT_TRUE(BeginOffscreen(80, 60));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    GLOBJ::Strings2D::SetWindowGeometry(80, 60);
    GLOBJ::Strings2D::Draw(GLUT_BITMAP_HELVETICA_12, "HH", 5, 0, 1);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    const std::vector<uint8_t> p = ReadPixelsRGBA(0, 0, 80, 60);
    int lowest = 60, highest = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            if (p[4 * (y * 80 + x)] > 128) {
                lowest = std::min(lowest, y);
                highest = std::max(highest, y);
            }
    // "H" sits on the baseline, 12 pixels below the top edge.
    EXPECT_EQ(lowest, 60 - 12);
    EXPECT_LE(highest, 59);

    // A second line 24 pixels lower; a number through its format.
    glClear(GL_COLOR_BUFFER_BIT);
    GLOBJ::Strings2D::FDrawFloat(GLUT_BITMAP_HELVETICA_12, "%.1f\nHH", 2.5f, 5, 30, 0);
    const std::vector<uint8_t> q = ReadPixelsRGBA(0, 0, 80, 60);
    auto litIn = [&](int y) {
        int n = 0;
        for (int x = 0; x < 80; ++x)
            n += q[4 * (y * 80 + x)] > 128 ? 1 : 0;
        return n;
    };
    EXPECT_GT(litIn(30), 0);
    EXPECT_EQ(litIn(29), 0); // nothing hangs below the digits' baseline
    EXPECT_GT(litIn(6), 0);  // "HH" on the next line, 24 pixels lower
    EXPECT_EQ(litIn(5), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLOBJTest, CameraGlyphForms)
{
    ASSERT_TRUE(mbContextOk);
    SetOrthoView(64, 2.0);
    auto lines = [](const std::function<void()>& f) { return CountKind(CaptureFeedback(f), GL_LINE_TOKEN); };
    // Cube 12, square 4, four edges, up marker 2.
    EXPECT_EQ(lines([] { Camera_cls::Draw(0, 1.0, 60.0); }), 12u + 4 + 4 + 2);
    // Fish-eye: cube, ring of 36, two arcs of 18, then four edges below 90
    // degrees or one axis edge from 90 on.
    EXPECT_EQ(lines([] { Camera_cls::Draw(1, 1.0, 80.0); }), 12u + 36 + 2 * 18 + 4);
    EXPECT_EQ(lines([] { Camera_cls::Draw(1, 1.0, 90.0); }), 12u + 36 + 2 * 18 + 1);
    EXPECT_EQ(lines([] { Camera_cls::Draw(2, 1.0, 0.0); }), 3u);
    EXPECT_EQ(lines([] { Camera_cls::Draw(5, 1.0, 0.0); }), 0u);
    // The frustum opens along -z: with an orthographic view along z the
    // square at x = cos(h) lands at depth -cos(30 deg).
    const auto prims = CaptureFeedback([] { Camera_cls::Draw(0, 1.0, 60.0); });
    float maxZ = 0.0f;
    for (const auto& p : prims)
        for (const auto& v : p.vertices)
            maxZ = std::max(maxZ, v.z);
    // Window depth of eye z -c in the [-2, 2] volume: 0.5 + c / 4.
    EXPECT_NEAR(maxZ, 0.5f + 0.25f * std::cos(0.5236f), 1e-3);
    EXPECT_EQ(lines([] { Camera_cls::DListDraw(3, 0); }), 72u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
