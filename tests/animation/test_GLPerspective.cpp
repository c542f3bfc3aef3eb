// View projection: viewport, perspective and orthographic matrices read
// back from GL, the camera's view matrix and the default camera table.
#include <array>
#include <cmath>

#include <GL/gl.h>

#include "animation/clsPositionAndDirection.h"
#include "harness/GLTest.h"
#include "animation/clsGLPerspective.h"

namespace {

// Has the view object load its matrices into GL, reads them back and compares them with values
// worked out by hand. The projection tests call SetViewportOnGL, then SetPerspectiveOnGL with a
// camera pose, in perspective and in orthographic mode. The others check the camera's view matrix,
// the push and pop round a 2D overlay, and the static table of default cameras, which needs no GL
// context.
class GLPerspectiveTest : public GLTest {
protected:
    // GL writes sixteen values column by column, so row r of column c is m[c * 4 + r], and the
    // caller's array must hold all 16.
    void Matrix(GLenum which, double* m) { glGetDoublev(which, m); }
};

// The front is fixed at -z with +y up, wherever the anchor lies. That is enough for the projection
// tests, where the distance between position and anchor is what counts.
PositionAndDirection_cls PoseAt(double x, double y, double z, double ax, double ay, double az)
{
    PositionAndDirection_cls pose(x, y, z, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    pose.SetAncPos(ax, ay, az);
    return pose;
}

} // namespace

TEST_F(GLPerspectiveTest, PerspectiveMatrix)
{
    ASSERT_TRUE(mbContextOk);
    GLPerspective_cls view(640, 480, 45, 0.003, 500);
    EXPECT_TRUE(view.IsPerspective());
    EXPECT_DOUBLE_EQ(view.GetAspectRatio(), 640.0 / 480.0);
    glMatrixMode(GL_PROJECTION);
    // Leaves a scale of 2 in the projection. If the view multiplied onto it without a reset, m[0]
    // and m[5] would come out doubled.
    glLoadMatrixd(std::array<double, 16>{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}.data());
    view.SetViewportOnGL();
    GLint mode = 0, viewport[4];
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 480);
    const PositionAndDirection_cls pose = PoseAt(0, 0, 5, 0, 0, 0);
    view.SetPerspectiveOnGL(&pose);
    double m[16];
    Matrix(GL_PROJECTION_MATRIX, m);
    // The 45 degrees are the full vertical angle, so half of it enters here: f is about 2.414, and
    // m[0] is 2.414 / 1.333, about 1.811.
    const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
    // GL keeps its matrices in single precision.
    EXPECT_NEAR(m[0], f / (640.0 / 480.0), 1e-6);
    EXPECT_NEAR(m[5], f, 1e-6);
    EXPECT_NEAR(m[10], (500.0 + 0.003) / (0.003 - 500.0), 1e-6);
    EXPECT_NEAR(m[11], -1.0, 1e-12);
    // The value is only about -0.006, hence the tighter tolerance.
    EXPECT_NEAR(m[14], 2.0 * 500.0 * 0.003 / (0.003 - 500.0), 1e-8);
    // A window of no height does not divide by zero.
    view.SetWindowSize(100, 0);
    // 100 is the ratio for a height of 1, which stands in for the 0.
    EXPECT_DOUBLE_EQ(view.GetAspectRatio(), 100.0);
}

TEST_F(GLPerspectiveTest, OrthographicFollowsTheAnchorDistance)
{
    ASSERT_TRUE(mbContextOk);
    GLPerspective_cls view(200, 100, 45, 0.003, 500);
    view.SetPerspective(false);
    struct Case {
        PositionAndDirection_cls pose;
        // Expected half height of the view, half the distance from camera to anchor. From (1, 2,
        // 2) to the origin is 3, which gives 1.5.
        double h;
    } cases[] = {
        {PoseAt(0, 0, 3, 0, 0, 0), 1.5},
        {PoseAt(0.3, 0, 0, 0, 0, 0), static_cast<double>(0.15f)},
        {PoseAt(1, 2, 2, 0, 0, 0), 1.5},
        // On its anchor the camera would see nothing: a small view instead.
        {PoseAt(1, 1, 1, 1, 1, 1), static_cast<double>(GLPerspective_cls::kMinOrthoHalfHeight)},
    };
    for (const Case& c : cases) {
        view.SetViewportOnGL();
        view.SetPerspectiveOnGL(&c.pose);
        double m[16];
        Matrix(GL_PROJECTION_MATRIX, m);
        // GL keeps its matrices in single precision.
        EXPECT_NEAR(m[5], 1.0 / c.h, 1e-6 / c.h);
        // The 200 x 100 window is twice as wide as high, so the half width is 2h. For h = 1.5,
        // m[5] is 0.667 and m[0] is 0.333.
        EXPECT_NEAR(m[0], 1.0 / (c.h * 2.0), 1e-6 / c.h);
        // A depth range of 200 with no offset in m[14] reaches 100 units to either side of the
        // camera, so points behind it are kept too.
        EXPECT_NEAR(m[10], -2.0 / 200.0, 1e-8);
        EXPECT_DOUBLE_EQ(m[14], 0.0);
        EXPECT_DOUBLE_EQ(m[15], 1.0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLPerspectiveTest, ViewMatrixRowsAreSideUpAndBackward)
{
    ASSERT_TRUE(mbContextOk);
    GLPerspective_cls view(640, 480, 45, 0.003, 500);
    // Looking along +x from (1, 2, 3) with +z up: side is -y.
    const PositionAndDirection_cls pose(1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0);
    // Selects the other matrix first, so the modelview mode found afterwards must have been set by
    // the call.
    glMatrixMode(GL_PROJECTION);
    view.SetModelOrProjectionViewOnGL(&pose, GL_MODELVIEW);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    double m[16];
    Matrix(GL_MODELVIEW_MATRIX, m);
    // Row 0 side (0, -1, 0), row 1 up (0, 0, 1), row 2 -front (-1, 0, 0).
    const double rows[3][3] = {{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m[c * 4 + r], rows[r][c], 1e-7) << r << "," << c;
    // The camera position lands on the eye.
    const double p[3] = {1, 2, 3};
    // Holds when the translation column is minus the rotated position. For row 0 the rotation
    // gives -2, so m[12] has to be 2.
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r], 0.0, 1e-6);
    // A point ahead lies at -z.
    const double ahead[3] = {4, 2, 3};
    // The point is 3 units along the +x front: row 2 gives -4, and the translation of 1 makes it
    // -3.
    EXPECT_NEAR(m[2] * ahead[0] + m[6] * ahead[1] + m[10] * ahead[2] + m[14], -3.0, 1e-6);
}

TEST_F(GLPerspectiveTest, OverlayMatricesAreRestored)
{
    ASSERT_TRUE(mbContextOk);
    GLPerspective_cls view(640, 480, 45, 0.003, 500);
    GLint depthP = 0, depthM = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depthP);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthM);
    view.Push2DMatrix(320, 200);
    double m[16];
    Matrix(GL_PROJECTION_MATRIX, m);
    // 320 units fill the clip range of width 2, so one unit of the overlay is one pixel.
    EXPECT_NEAR(m[0], 2.0 / 320.0, 1e-8);
    EXPECT_NEAR(m[5], 2.0 / 200.0, 1e-8);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    view.Pop2DMatrix();
    GLint now = 0, mode = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &now);
    // Compared with the depth noted before the push, so the test does not depend on how deep the
    // stacks were at the start.
    EXPECT_EQ(now, depthP);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &now);
    EXPECT_EQ(now, depthM);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST(GLPerspectiveTable, SevenDefaultCameras)
{
    const double pos[7][3] = {{-1.12, -0.8, 0.56}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0},
                              {0, 1, 0},           {0, 0, -1}, {0, 0, 1}};
    // The last two cameras sit on the z axis and look along it. An up vector of +z would be
    // parallel to their view, so they use +y.
    const double top[7][3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(GLPerspective_cls::sDefaultCameraPos[i][k], pos[i][k]) << i;
            EXPECT_EQ(GLPerspective_cls::sDefaultCameraTop[i][k], top[i][k]) << i;
        }
}
