// Mouse navigation of a view by real input under the display: a left drag
// turns the camera about the anchor, a middle drag zooms, the wheel zooms
// the view under the pointer.
#include <cmath>

#include <wx/uiaction.h>

#include "views/ViewFixture.h"

namespace {
double DistanceToAnchor(const MainGLCanvas_cls* view)
{
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double d = view->mCCamPos.mCPos.mPos[k] - MainGLCanvas_cls::msCAnchorPos.mPos[k];
        sum += d * d;
    }
    return std::sqrt(sum);
}

class ViewMouseTest : public ViewTest {
protected:
    void Drag(const wxPoint& from, const wxPoint& to, int button)
    {
        wxUIActionSimulator sim;
        InputWatch input;
        EXPECT_TRUE(input.MoveTo(sim, from));
        EXPECT_TRUE(input.ButtonDown(sim, button));
        EXPECT_TRUE(input.MoveTo(sim, to));
        EXPECT_TRUE(input.ButtonUp(sim, button));
    }
};
} // namespace

TEST_F(ViewMouseTest, LeftDragTurnsTheFreeCameraAboutTheAnchor)
{
    MainGLCanvas_cls::msCAnchorPos.SetZero();
    MakeViews(1, 160, 120);
    MainGLCanvas_cls* view = mViews[0];
    ASSERT_TRUE(Paint(view));
    const double distance = DistanceToAnchor(view);
    const Direction_cls before = view->mCCamPos.mCDir;
    const wxPoint centre = view->ClientToScreen(wxPoint(80, 60));
    Drag(centre, centre + wxPoint(12, 5), wxMOUSE_BTN_LEFT);
    EXPECT_NEAR(DistanceToAnchor(view), distance, 1e-6 * distance);
    double dot = 0.0;
    for (int k = 0; k < 3; ++k)
        dot += before.mFront[k] * view->mCCamPos.mCDir.mFront[k];
    EXPECT_LT(dot, 0.9999);
    // Still looking at the anchor.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(view->mCCamPos.mCDir.mFront[k], -view->mCCamPos.mCPos.mPos[k] / distance, 1e-6);
    EXPECT_FALSE(view->HasCapture());
    EXPECT_EQ(GpCurrentGLPanel, view);
}

TEST_F(ViewMouseTest, MiddleDragScalesTheDistanceByTheStep)
{
    MainGLCanvas_cls::msCAnchorPos.SetZero();
    MakeViews(1, 160, 120);
    MainGLCanvas_cls* view = mViews[0];
    ASSERT_TRUE(Paint(view));
    const double distance = DistanceToAnchor(view);
    const wxPoint centre = view->ClientToScreen(wxPoint(80, 60));
    // x0 = 0, y0 = 0; x1 = 10 / 160, y1 = -12 / 120 in view units.
    Drag(centre, centre + wxPoint(5, 6), wxMOUSE_BTN_MIDDLE);
    const double expected = 1.0 + (-0.1) - 0.2 * 0.0625;
    EXPECT_NEAR(DistanceToAnchor(view) / distance, expected, 1e-6);
    EXPECT_FALSE(view->HasCapture());
}

TEST_F(ViewMouseTest, WheelZoomsTheViewUnderThePointerTenPercentANotch)
{
    MainGLCanvas_cls::msCAnchorPos.SetZero();
    MakeViews(2, 120, 90);
    MainGLCanvas_cls* left = mViews[0];
    MainGLCanvas_cls* right = mViews[1];
    left->mVpCOtherCanvas = {right};
    right->mVpCOtherCanvas = {left};
    ASSERT_TRUE(Paint(left));
    ASSERT_TRUE(Paint(right));
    GpCurrentGLPanel = left;
    const double leftDistance = DistanceToAnchor(left);
    const double rightDistance = DistanceToAnchor(right);
    wxUIActionSimulator sim;
    InputWatch input;
    ASSERT_TRUE(input.MoveTo(sim, right->ClientToScreen(wxPoint(60, 45))));
    // The wheel reaches the left view (its focus) while the pointer is over
    // the right one: the right view only becomes current.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.SetEventObject(left);
    left->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(GpCurrentGLPanel, right);
    EXPECT_DOUBLE_EQ(DistanceToAnchor(left), leftDistance);
    EXPECT_DOUBLE_EQ(DistanceToAnchor(right), rightDistance);
    // The next notch zooms the right view by 10 per cent.
    wheel.SetEventObject(right);
    right->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_NEAR(DistanceToAnchor(right) / rightDistance, 1.1, 1e-6);
    left->mVpCOtherCanvas.clear();
    right->mVpCOtherCanvas.clear();
}
