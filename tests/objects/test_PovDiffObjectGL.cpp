// The difference object in the views: all but invisible, yet it fills the
// depth buffer so that what is drawn behind it afterwards is hidden, as the
// cut hides it in the rendering.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "animation/clsParameters.h"
#include "filters/clsFilterCtrl.h"
#include "harness/GLTest.h"
#include "animation/clsGLGuides.h"
#include "objects/clsPovDiffObject.h"

namespace diffobject_gl_test {

class DiffObjectGL : public GLTest {
protected:
    // A 32 x 32 view of the square -1..1, looking down -z.
    static void SetUpView()
    {
        glViewport(0, 0, 32, 32);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Draws the object at the pose, then a red square behind everything;
    // returns the red channel at the centre and at a corner.
    std::pair<int, int> DrawThenBackdrop(PovDiffObject_cls* item)
    {
        SetUpView();
        glClearColor(0, 0, 0, 1);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthFunc(GL_LESS);
        item->DrawGlobal(1.0);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glColor3f(1, 0, 0);
        glBegin(GL_QUADS);
        glVertex3d(-1, -1, -1.5);
        glVertex3d(1, -1, -1.5);
        glVertex3d(1, 1, -1.5);
        glVertex3d(-1, 1, -1.5);
        glEnd();
        glFinish();
        return {static_cast<int>(PixelAt(16, 16) >> 24), static_cast<int>(PixelAt(1, 1) >> 24)};
    }
};

} // namespace diffobject_gl_test

using namespace diffobject_gl_test;

TEST_F(DiffObjectGL, EachShapeHidesWhatLiesBehindIt)
{
    ASSERT_TRUE(mbContextOk);
    ASSERT_TRUE(BeginOffscreen(32, 32));
    struct Case {
        unsigned int shape;
        float shapeParam;
        bool valid;
        bool hidesCentre, hidesCorner;
    };
    const Case cases[] = {
        {PovDiffObjectData_cls::kBox, 1.0f, true, true, false},
        {PovDiffObjectData_cls::kSphere, 1.0f, true, true, false},
        {PovDiffObjectData_cls::kCylinder, 1.0f, true, true, false},
        {PovDiffObjectData_cls::kCylinder, 0.5f, true, true, false},
        // The plane is drawn large enough to fill the view.
        {PovDiffObjectData_cls::kPlane, 1.0f, true, true, true},
        {PovDiffObjectData_cls::kBox, 1.0f, false, false, false},
        {99u, 1.0f, true, false, false},
    };
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovDiffObject_cls(&chain, nullptr));
    auto* item = static_cast<PovDiffObject_cls*>(chain.GetPItem(0));
    // Twice the unit size, turned about z: still hides the middle.
    const double pose[10] = {0, 0, 0, 1.2, 1.2, 1.2, 30, 0, 0, 0};
    item->GetPParamActive()->ExecCommandInitSet(pose);
    item->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape << " " << c.shapeParam << " " << c.valid);
        item->GetPCData()->mCType.mValue = c.shape;
        item->GetPCData()->mCShapeParam.mValue = c.shapeParam;
        item->GetPCData()->mCValid.mValue = c.valid;
        const auto [centre, corner] = DrawThenBackdrop(item);
        EXPECT_EQ(centre < 16, c.hidesCentre) << centre;
        EXPECT_EQ(corner < 16, c.hidesCorner) << corner;
        // Drawing leaves depth writes off, as the views expect after it; an
        // inactive object touches nothing.
        GLboolean mask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        EXPECT_EQ(mask == GL_FALSE, c.valid);
    }
    // A hidden time-line set draws nothing.
    item->GetPCData()->mCValid.mValue = true;
    item->GetPCData()->mCType.mValue = PovDiffObjectData_cls::kBox;
    item->GetPParamActive()->mCVisible.mValue = false;
    EXPECT_GT(DrawThenBackdrop(item).first, 200);
    item->GetPParamActive()->mCVisible.mValue = true;
    EndOffscreen();
}

TEST_F(DiffObjectGL, TheGuidesShowTheWireFrameUnlessItIsHidden)
{
    ASSERT_TRUE(mbContextOk);
    ASSERT_TRUE(BeginOffscreen(32, 32));
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovDiffObject_cls(&chain, nullptr));
    auto* item = static_cast<PovDiffObject_cls*>(chain.GetPItem(0));
    const double pose[10] = {0, 0, 0, 1.2, 1.2, 1.2, 0, 0, 0, 0};
    item->GetPParamActive()->ExecCommandInitSet(pose);
    item->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0);
    GLGuides_cls guides;
    const double offset[3] = {0, 0, 0};
    const double scale[3] = {1, 1, 1};
    const double rotation[4] = {0, 0, 0, 0};
    // Whether a green wire lies near the box's right-hand edge (x = 0.6),
    // away from the manipulator in the middle.
    const auto wireSeen = [&]() {
        SetUpView();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        item->DrawGLGuide(&guides, offset, 1.0, 0, scale, rotation);
        glFinish();
        const std::vector<uint8_t> rgba = ReadPixelsRGBA(22, 18, 8, 6);
        for (size_t p = 0; p + 3 < rgba.size(); p += 4)
            if (rgba[p + 1] > 100)
                return true;
        return false;
    };
    EXPECT_TRUE(wireSeen());
    item->GetPCData()->mCHideWire.mValue = true;
    EXPECT_FALSE(wireSeen());
    EndOffscreen();
}
