// Picking and dragging in a view of the running program, by real input:
// a hit test on a light and on empty space, and item drags that are one
// undo step each.
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "app/HotSpotTree.h"
#include "app/ProgramFixture.h"
#include "base/clsUndoManager.h"
#include "filters/clsClipping.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsLayerColorCurve.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "boxtree/clsTreeBoxRule.h"
#include "primitives/clsLightSRC.h"
#include "primitives/clsLightSRCGUI.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsParametersPanelList.h"
#include "timeline/clsTimeLinePanel.h"
#include "volume/clsDF3SeqCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsWidgetEX.h"

namespace {
class ViewPickingTest : public ProgramTest {
protected:
    MainGLCanvas_cls* StartWithView()
    {
        FrameMain_cls* frame = Start();
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        WaitFor([&] { return view->IsShownOnScreen() && view->GetClientSize().GetWidth() > 60; });
        view->mCShowData.mValue = false;
        view->mCShowGrid.mValue = false;
        return view;
    }
    bool Paint(MainGLCanvas_cls* view)
    {
        view->ForceNewDraw();
        const int before = view->mRenderCount + view->mCachedCount;
        view->Refresh(false);
        return WaitFor([&] { return view->mRenderCount + view->mCachedCount != before; });
    }
    // The screen point of a world point in the view's last frame.
    static wxPoint ScreenOf(MainGLCanvas_cls* view, const double* p)
    {
        double x = 0, y = 0, z = 0;
        gluProject(p[0], p[1], p[2], view->mModelView, view->mProjection, view->mViewport, &x, &y, &z);
        const int h = view->GetClientSize().GetHeight();
        return view->ClientToScreen(wxPoint(static_cast<int>(x + 0.5), h - static_cast<int>(y + 0.5)));
    }
    // Adds lights through the menu, as the user does, to the fresh scene's
    // one, and places them.
    void AddLights(LightSRC_cls* lights, const double (*spots)[3], int n)
    {
        for (int i = static_cast<int>(lights->GetLightNum()); i < n; ++i) {
            Menu(GpCMainFrameCLS, 6079);
            ASSERT_TRUE(WaitFor([&] { return lights->GetLightNum() == static_cast<size_t>(i + 1); }, 3000));
        }
        for (int i = 0; i < n; ++i) {
            const double point[4] = {spots[i][0], spots[i][1], spots[i][2], 1.0};
            lights->GetPPoint(static_cast<size_t>(i))->ExecCommandInitSet(point);
        }
        lights->UpdateInterpolatedValues();
        if (lights->mpCLightSRCGUI != nullptr)
            lights->mpCLightSRCGUI->Hide();
        EXPECT_TRUE(QueuedEventsHandled());
    }
    // Each step of the input returns once the program has had it: a drag
    // reads the buttons from the server, so a motion still waiting when the
    // release reaches the server would not drag.
    static void MoveTo(wxUIActionSimulator& sim, const wxPoint& at)
    {
        if (wxGetMousePosition() == at)
            return;
        InputSeen moved(wxEVT_MOTION);
        sim.MouseMove(at);
        EXPECT_TRUE(moved.Wait()) << "no motion to " << at.x << "," << at.y;
    }
    static bool ModifierDown(int modifier)
    {
        const wxMouseState state = wxGetMouseState();
        return modifier == WXK_SHIFT ? state.ShiftDown() : modifier == WXK_CONTROL ? state.ControlDown() : state.AltDown();
    }
    static void Modifier(wxUIActionSimulator& sim, int modifier, bool down)
    {
        if (modifier == 0)
            return;
        if (down)
            sim.KeyDown(modifier);
        else
            sim.KeyUp(modifier);
        EXPECT_TRUE(WaitFor([modifier, down] { return ModifierDown(modifier) == down; }, 5000));
    }
    static void Button(wxUIActionSimulator& sim, int button, bool down)
    {
        wxEventType type = down ? wxEVT_LEFT_DOWN : wxEVT_LEFT_UP;
        if (button == wxMOUSE_BTN_RIGHT)
            type = down ? wxEVT_RIGHT_DOWN : wxEVT_RIGHT_UP;
        else if (button == wxMOUSE_BTN_MIDDLE)
            type = down ? wxEVT_MIDDLE_DOWN : wxEVT_MIDDLE_UP;
        InputSeen seen(type);
        if (down)
            sim.MouseDown(button);
        else
            sim.MouseUp(button);
        EXPECT_TRUE(seen.Wait()) << "button " << button << (down ? " down" : " up");
    }
    void Click(wxUIActionSimulator& sim, const wxPoint& at, int button, int modifier)
    {
        MoveTo(sim, at);
        Modifier(sim, modifier, true);
        Button(sim, button, true);
        Button(sim, button, false);
        Modifier(sim, modifier, false);
    }
    void Drag(wxUIActionSimulator& sim, const wxPoint& from, const wxPoint& to, int button, int modifier)
    {
        MoveTo(sim, from);
        Modifier(sim, modifier, true);
        Button(sim, button, true);
        MoveTo(sim, (from + to) / 2);
        MoveTo(sim, to);
        Button(sim, button, false);
        Modifier(sim, modifier, false);
    }
};
} // namespace

TEST_F(ViewPickingTest, ShiftRightPicksALightAndReportsNothingOnEmptySpace)
{
    MainGLCanvas_cls* view = StartWithView();
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    const double spots[4][3] = {{0.0, 1.2, 0.0}, {0.0, -1.2, 0.0}, {1.1, 0.0, 1.1}, {-0.9, 0.6, -0.4}};
    AddLights(lights, spots, 4);
    ASSERT_TRUE(Paint(view));
    wxUIActionSimulator sim;
    Click(sim, ScreenOf(view, spots[3]), wxMOUSE_BTN_RIGHT, WXK_SHIFT);
    EXPECT_EQ(view->mStrLastHit, "2 Hit Light 3");
    EXPECT_EQ(GpCMainFrameCLS->GetStatusBar()->GetStatusText(2), " 2 Hit Light 3");
    // The pick made the light's row the active one, which selects it.
    EXPECT_EQ(lights->GetSelectedIndex(), 3);
    EXPECT_TRUE(GpCMainFrameCLS->IsPanelActive("[Light]3"));
    EXPECT_EQ(MainGLCanvas_cls::mspCSelectedItem, lights->GetPPoint(3));
    EXPECT_FALSE(view->HasCapture());

    Click(sim, view->ClientToScreen(wxPoint(3, 3)), wxMOUSE_BTN_RIGHT, WXK_SHIFT);
    EXPECT_EQ(GpCMainFrameCLS->GetStatusBar()->GetStatusText(2), " 2 Nothing 0");
    EXPECT_EQ(lights->GetSelectedIndex(), -1);
    EXPECT_FALSE(view->HasCapture());
    MainGLCanvas_cls::SelectItem(nullptr);
}

// "Hide" on a point dialog's form closes the dialog as its close button does:
// it never leaves an empty dialog behind, and the dialog's command shows the
// form again, bound to the light the user picked meanwhile.
TEST_F(ViewPickingTest, HideClosesTheLightDialogAndCtrlLShowsTheFormOfThePickedLight)
{
    MainGLCanvas_cls* view = StartWithView();
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    const double spots[2][3] = {{0.0, 1.2, 0.0}, {0.0, -1.2, 0.0}};
    AddLights(lights, spots, 2);
    LightSRCGUI_cls* dialog = lights->mpCLightSRCGUI;
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->IsShown());
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNumParam;
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->mpCButtonCancel, nullptr);
    EXPECT_EQ(form->mpCButtonCancel->GetLabel(), "Hide");
    FrameMain_cls* frame = GpCMainFrameCLS;
    wxUIActionSimulator sim;
    auto ctrlL = [&] {
        frame->Raise();
        frame->SetFocus();
        ASSERT_TRUE(FocusWithin(frame));
        InputSeen released(wxEVT_KEY_UP);
        sim.Char('l', wxMOD_CONTROL);
        EXPECT_TRUE(released.Wait(2));
    };
    auto clickHide = [&] {
        wxWindow* hide = form->mpCButtonCancel;
        // A dialog just shown learns where it stands from the server.
        wxWindow* top = wxGetTopLevelParent(hide);
        ASSERT_TRUE(WaitLaidOut(top));
        ASSERT_TRUE(WaitFor([&] {
            return hide->IsShownOnScreen() && hide->GetSize().GetWidth() > 4 &&
                   top->GetScreenRect().Contains(hide->GetScreenRect());
        }));
        Click(sim, hide->GetScreenRect().GetPosition() + hide->GetSize() / 2, wxMOUSE_BTN_LEFT, 0);
    };
    // The value shown in the form's y field.
    auto shownY = [&] {
        auto* field = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(dialog->mIdxPos + 1));
        return field != nullptr ? field->GetValue() : wxString("no field");
    };

    ctrlL();
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen() && form->IsShownOnScreen(); }, 5000));
    clickHide();
    EXPECT_TRUE(WaitFor([&] { return !dialog->IsShown(); }, 5000)) << "the dialog stayed, without its form";
    EXPECT_TRUE(form->IsShown());

    // A light picked in the view while the dialog is closed...
    ASSERT_TRUE(Paint(view));
    Click(sim, ScreenOf(view, spots[1]), wxMOUSE_BTN_RIGHT, WXK_SHIFT);
    ASSERT_EQ(lights->GetSelectedIndex(), 1) << view->mStrLastHit;
    EXPECT_FALSE(dialog->IsShown());
    // ...is the one the form shows when Ctrl+L opens the dialog again.
    ctrlL();
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen() && form->IsShownOnScreen(); }, 5000));
    EXPECT_EQ(dialog->mActiveItem, 1);
    EXPECT_TRUE(shownY().StartsWith("-1.2")) << shownY();
    // Picking the other light with the dialog open shows that one; the
    // dialog is put aside so as not to cover it.
    ASSERT_TRUE(Paint(view));
    const wxPoint light0 = ScreenOf(view, spots[0]);
    const wxSize screen = wxGetDisplaySize();
    const wxSize size = dialog->GetSize();
    const int x = light0.x > screen.x / 2 ? light0.x - 40 - size.x : light0.x + 40;
    const int y = std::max(0, std::min(light0.y - size.y / 2, screen.y - size.y));
    dialog->Move(x, y);
    ASSERT_TRUE(WaitFor([&] { return !dialog->GetScreenRect().Contains(light0); }, 5000));
    ASSERT_TRUE(Paint(view));
    Click(sim, light0, wxMOUSE_BTN_RIGHT, WXK_SHIFT);
    ASSERT_EQ(lights->GetSelectedIndex(), 0) << view->mStrLastHit;
    EXPECT_TRUE(WaitFor([&] { return shownY().StartsWith("1.2"); }, 5000)) << shownY();
    EXPECT_TRUE(form->IsShownOnScreen());
    // Hidden again it stays whole for the next time.
    clickHide();
    EXPECT_TRUE(WaitFor([&] { return !dialog->IsShown(); }, 5000));

    // The hot-spot dialog's form has the same button and the same answer.
    HotSpotGUI_cls* spotsDialog = DrawingBlock_cls::msCHotSpot.GetPGUI();
    ASSERT_NE(spotsDialog, nullptr);
    form = spotsDialog->mpCMNumParam;
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->mpCButtonCancel, nullptr);
    Menu(frame, 6097);
    ASSERT_TRUE(WaitFor([&] { return spotsDialog->IsShownOnScreen() && form->IsShownOnScreen(); }, 5000));
    // Its button's click as the toolkit sends it.
    Press(form->mpCButtonCancel, wxID_CANCEL);
    EXPECT_TRUE(WaitFor([&] { return !spotsDialog->IsShown(); }, 5000));
    Menu(frame, 6097);
    EXPECT_TRUE(WaitFor([&] { return spotsDialog->IsShownOnScreen() && form->IsShownOnScreen(); }, 5000));
    MainGLCanvas_cls::SelectItem(nullptr);
}

TEST_F(ViewPickingTest, APickedLightDragsInWorldAxesAndACameraChildInCameraAxes)
{
    MainGLCanvas_cls* view = StartWithView();
    // Looking down -z: a drag moves in the x-y plane of the world.
    view->mCCamPos = PositionAndDirection_cls(Position_cls(0.0, 0.0, 6.0),
                                              Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    const double spots[2][3] = {{-1.0, 0.5, 0.0}, {1.0, -0.5, 0.0}};
    AddLights(lights, spots, 2);
    // Light 0 rides on the camera, whose frame is turned against the view.
    lights->mVCLightParam[0].mCChildOfCamera.mValue = true;
    CameraPath_cls* path = GpCMainFrameCLS->mpCCameraPathCtrl->GetActivePath();
    PositionAndDirection_cls side(Position_cls(0.5, 0.5, 0.0), Direction_cls(-1, 0, 0, 0, 0, 1, 0, 1, 0));
    side.mCDir.NormalizeAndOrthogonalize();
    path->SetKeyPos(0.0, side);
    lights->UpdateInterpolatedValues();
    ASSERT_TRUE(Paint(view));
    const PositionAndDirection_cls parent = LightSRC_cls::msCParentObjPos;
    ASSERT_GT(std::fabs(parent.mCDir.mFront[0]) + std::fabs(parent.mCDir.mFront[1]), 1e-3)
        << "the camera must not look along the view";

    wxUIActionSimulator sim;
    // Pick the camera's light, then the ordinary one from the time line:
    // the drag moves the ordinary one in world axes.
    double camLight[3];
    {
        const double* p = lights->GetPPoint(0)->GetPInterpolatedValue(0.0);
        for (int k = 0; k < 3; ++k)
            camLight[k] = parent.mCPos.mPos[k] + parent.mCDir.mSide[k] * p[0] + parent.mCDir.mUp[k] * p[1] -
                          parent.mCDir.mFront[k] * p[2];
    }
    Click(sim, ScreenOf(view, camLight), wxMOUSE_BTN_RIGHT, WXK_SHIFT);
    ASSERT_EQ(lights->GetSelectedIndex(), 0) << view->mStrLastHit;
    GpCMainFrameCLS->mpCDF3SeqCtrl->mpCDF3SeqGUI->ActivatePanel("[Light]1", true, false);
    ASSERT_EQ(lights->GetSelectedIndex(), 1);
    ASSERT_EQ(MainGLCanvas_cls::mspCSelectedItem, lights->GetPPoint(1));
    ASSERT_TRUE(Paint(view));
    const double before[3] = {spots[1][0], spots[1][1], spots[1][2]};
    const size_t steps = GCUndoList.GetCurrent();
    // Beside the light, off its arrows (on the light itself the press
    // would take the arrow along the line of sight).
    const wxPoint from = ScreenOf(view, spots[1]) + wxPoint(15, 17);
    Drag(sim, from, from + wxPoint(16, -12), wxMOUSE_BTN_LEFT, WXK_SHIFT);
    EXPECT_EQ(MainGLCanvas_cls::msMoveMode, 4) << view->mVHitSubIndex[0] << " " << view->mVHitSubIndex[1];
    const double* after = lights->GetPPoint(1)->GetPInterpolatedValue(0.0);
    EXPECT_GT(std::fabs(after[0] - before[0]) + std::fabs(after[1] - before[1]), 1e-3);
    EXPECT_NEAR(after[2], before[2], 1e-9) << "world axes: no move along the line of sight";
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    EXPECT_DOUBLE_EQ(lights->GetPPoint(1)->GetPInterpolatedValue(0.0)[0], before[0]);

    // The camera's light itself: the stored move is in the camera's frame,
    // which put back into the world lies in the view's plane again.
    Click(sim, ScreenOf(view, camLight), wxMOUSE_BTN_RIGHT, WXK_SHIFT);
    ASSERT_EQ(lights->GetSelectedIndex(), 0) << view->mStrLastHit;
    ASSERT_TRUE(Paint(view));
    const double* p0 = lights->GetPPoint(0)->GetPInterpolatedValue(0.0);
    const double start[3] = {p0[0], p0[1], p0[2]};
    const wxPoint at = ScreenOf(view, camLight) + wxPoint(15, 17);
    Drag(sim, at, at + wxPoint(-14, 10), wxMOUSE_BTN_LEFT, WXK_SHIFT);
    const double* moved = lights->GetPPoint(0)->GetPInterpolatedValue(0.0);
    double d[3];
    for (int k = 0; k < 3; ++k)
        d[k] = moved[k] - start[k];
    double world[3];
    for (int k = 0; k < 3; ++k)
        world[k] = parent.mCDir.mSide[k] * d[0] + parent.mCDir.mUp[k] * d[1] - parent.mCDir.mFront[k] * d[2];
    EXPECT_GT(std::fabs(world[0]) + std::fabs(world[1]), 1e-3);
    EXPECT_NEAR(world[2], 0.0, 1e-9);
    MainGLCanvas_cls::SelectItem(nullptr);
}

TEST_F(ViewPickingTest, ShiftLeftDragOfTheAnchorIsOneUndoStep)
{
    MainGLCanvas_cls* view = StartWithView();
    CameraPath_cls* path = GpCMainFrameCLS->mpCCameraPathCtrl->GetActivePath();
    Parameters_cls* anchor = &path->mCAncPos;
    MainGLCanvas_cls::SelectItem(anchor);
    ASSERT_TRUE(Paint(view));
    const wxString before = anchor->Serialize();
    const size_t steps = GCUndoList.GetCurrent();
    const wxSize size = view->GetClientSize();
    wxUIActionSimulator sim;
    const wxPoint from = view->ClientToScreen(wxPoint(size.x / 2 + 7, size.y / 2 + 9));
    Drag(sim, from, from + wxPoint(14, -10), wxMOUSE_BTN_LEFT, WXK_SHIFT);
    EXPECT_NE(anchor->Serialize(), before);
    EXPECT_FALSE(view->HasCapture());
    // One undo takes the whole drag back.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(anchor->Serialize(), before);
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    MainGLCanvas_cls::SelectItem(nullptr);
}

TEST_F(ViewPickingTest, ShiftLeftDragOfABoxFaceMovesThatFaceAsOneUndoStep)
{
    MainGLCanvas_cls* view = StartWithView();
    Parameters_cls* box = DrawingBlock_cls::mspCBoxSize;
    ASSERT_NE(box, nullptr);
    MainGLCanvas_cls::SelectItem(box);
    ASSERT_TRUE(Paint(view));
    const wxString before = box->Serialize();
    const double* v = box->GetPInterpolatedValue(0.0);
    const double original[6] = {v[0], v[1], v[2], v[3], v[4], v[5]};
    const size_t steps = GCUndoList.GetCurrent();
    // On the arrow of the maximum-x face, a little outside the box.
    const double onArrow[3] = {original[3] + 0.01 * view->CalcAutoScale(), 0.5 * (original[1] + original[4]),
                               0.5 * (original[2] + original[5])};
    const wxPoint from = ScreenOf(view, onArrow);
    wxUIActionSimulator sim;
    Drag(sim, from, from + wxPoint(12, 6), wxMOUSE_BTN_LEFT, WXK_SHIFT);
    EXPECT_EQ(view->mVHitSubIndex[0], 3) << "the maximum-x face handle";
    const double* after = box->GetPInterpolatedValue(0.0);
    EXPECT_NE(after[3], original[3]);
    for (int k : {0, 1, 2, 4, 5})
        EXPECT_DOUBLE_EQ(after[k], original[k]) << k;
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(box->Serialize(), before);
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    MainGLCanvas_cls::SelectItem(nullptr);
}

TEST_F(ViewPickingTest, AViewLookingThroughTheActiveCameraDrawsNoCameraGuides)
{
    MainGLCanvas_cls* view = StartWithView();
    view->mbKeepPicture = true;
    // Without the overlay, whose frame times change from paint to paint;
    // the guides of the selected item are drawn all the same.
    view->mCShowItems.mValue = false;
    CameraPath_cls* path = GpCMainFrameCLS->mpCCameraPathCtrl->GetActivePath();
    auto picture = [&](Parameters_cls* selected) {
        MainGLCanvas_cls::SelectItem(selected);
        EXPECT_TRUE(Paint(view));
        return view->mVPicture;
    };
    // From elsewhere the selected camera position shows its guides.
    PositionAndDirection_cls away(Position_cls(2.5, -3.0, 1.5), Direction_cls(-2.5, 3.0, -1.5, 0, 0, 1, 0, 0, 0));
    away.mCDir.NormalizeAndOrthogonalize();
    view->mCCamPos = away;
    const auto plainAway = picture(nullptr);
    const auto guidedAway = picture(&path->mCCamPos);
    EXPECT_NE(plainAway, guidedAway);
    // Through the camera itself: nothing of them.
    view->mCCamPos = path->mCPosDir;
    const auto plainThrough = picture(nullptr);
    const auto guidedThrough = picture(&path->mCCamPos);
    EXPECT_EQ(plainThrough, guidedThrough);
    MainGLCanvas_cls::SelectItem(nullptr);
}

TEST_F(ViewPickingTest, ALightIsDrawnAsTwoRingsFacingTheCamera)
{
    MainGLCanvas_cls* view = StartWithView();
    view->mbKeepPicture = true;
    // Looking down -z at the anchor, 6 away: the glyph is 0.015 * 6 big.
    MainGLCanvas_cls::msCAnchorPos = Position_cls(0.0, 0.0, 0.0);
    view->mCCamPos = PositionAndDirection_cls(Position_cls(0.0, 0.0, 6.0),
                                              Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    // The fresh scene's light, magenta, near the camera so its rings are
    // large on screen; the glyph takes the guide colour, not the light's.
    const double spots[1][3] = {{0.3, 0.2, 4.0}};
    AddLights(lights, spots, 1);
    lights->mVCLightParam[0].mCColor.mAValue[0] = 1.0f;
    lights->mVCLightParam[0].mCColor.mAValue[1] = 0.0f;
    lights->mVCLightParam[0].mCColor.mAValue[2] = 1.0f;
    const double point[4] = {spots[0][0], spots[0][1], spots[0][2], 1.0};
    lights->GetPPoint(0)->ExecCommandInitSet(point);
    lights->UpdateInterpolatedValues();
    ASSERT_TRUE(Paint(view));
    ASSERT_EQ(view->mVPicture.size(), static_cast<size_t>(view->mWidth) * view->mHeight * 4);

    // Picture coordinates (rows from the bottom) of a world point.
    auto project = [&](const double* p, double* x, double* y) {
        double z = 0;
        gluProject(p[0], p[1], p[2], view->mModelView, view->mProjection, view->mViewport, x, y, &z);
    };
    const double size = 0.015 * 6.0;
    double cx, cy, ex, ey;
    project(spots[0], &cx, &cy);
    const double edge[3] = {spots[0][0] + size, spots[0][1], spots[0][2]};
    project(edge, &ex, &ey);
    const double r = std::hypot(ex - cx, ey - cy);
    ASSERT_GT(r, 12.0) << "the rings must be large enough to tell apart";
    auto guide = [&](double x, double y) {
        const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
        if (ix < 0 || iy < 0 || ix >= view->mWidth || iy >= view->mHeight)
            return false;
        const unsigned char* px = &view->mVPicture[(static_cast<size_t>(iy) * view->mWidth + ix) * 4];
        return px[0] > 150 && px[1] > 150 && px[2] < 90;
    };
    // Angles at which a band of radii holds a pixel of the glyph.
    auto hits = [&](double from, double to) {
        int n = 0;
        for (int a = 0; a < 72; ++a) {
            const double t = a * 5.0 * 3.14159265 / 180.0;
            bool hit = false;
            for (double q = from; q <= to && !hit; q += 0.5)
                hit = guide(cx + q * std::cos(t), cy + q * std::sin(t));
            n += hit;
        }
        return n;
    };
    // The solid ring at 0.7 is closed, the outer one dashed, the middle
    // empty (a star would cross it).
    EXPECT_GE(hits(0.62 * r, 0.78 * r), 60);
    const int outer = hits(0.92 * r, 1.08 * r);
    EXPECT_GE(outer, 24);
    EXPECT_LE(outer, 60);
    EXPECT_EQ(hits(0.0, 0.45 * r), 0);
}

TEST_F(ViewPickingTest, ASelectedHotSpotShowsItsGuideAndDragsInTheViewsPlaneAsOneUndoStep)
{
    MainGLCanvas_cls* view = StartWithView();
    view->mbKeepPicture = true;
    view->mCCamPos = PositionAndDirection_cls(Position_cls(0.0, 0.0, 6.0),
                                              Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
    HotSpots_cls& spots = DrawingBlock_cls::msCHotSpot;
    Menu(GpCMainFrameCLS, 6077);
    ASSERT_TRUE(WaitFor([&] { return spots.GetPGUI() != nullptr && spots.GetPGUI()->GetItemNum() == 1u; }, 3000));
    HotSpotGUI_cls* dialog = spots.GetPGUI();
    dialog->Hide();
    const double at[3] = {0.8, -0.4, 0.0};
    const double point[5] = {at[0], at[1], at[2], 0.5, 1.0};
    Parameters_cls* spot = &dialog->mVCParameters[0];
    spot->ExecCommandInitSet(point);
    spots.UpdateInterpolatedValues();
    MainGLCanvas_cls::SelectItem(nullptr);
    ASSERT_TRUE(Paint(view));
    const std::vector<unsigned char> plain = view->mVPicture;

    // Its time-line row selects it; the view shows its arrows.
    GpCMainFrameCLS->mpCDF3SeqCtrl->mpCDF3SeqGUI->ActivatePanel("[HSpot]0", true, false);
    ASSERT_EQ(spots.GetSelectedIndex(), 0);
    ASSERT_EQ(MainGLCanvas_cls::mspCSelectedItem, spot);
    ASSERT_TRUE(Paint(view));
    EXPECT_NE(view->mVPicture, plain) << "the guide is drawn";

    const wxString before = spot->Serialize();
    const size_t steps = GCUndoList.GetCurrent();
    wxUIActionSimulator sim;
    const wxPoint from = ScreenOf(view, at) + wxPoint(15, 17);
    Drag(sim, from, from + wxPoint(16, -12), wxMOUSE_BTN_LEFT, WXK_SHIFT);
    const double* after = spot->GetPInterpolatedValue(0.0);
    EXPECT_GT(std::fabs(after[0] - at[0]) + std::fabs(after[1] - at[1]), 1e-3);
    EXPECT_NEAR(after[2], at[2], 1e-9) << "no move along the line of sight";
    EXPECT_DOUBLE_EQ(after[3], 0.5) << "the size stays";
    EXPECT_FALSE(view->HasCapture());
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(spot->Serialize(), before);
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    MainGLCanvas_cls::SelectItem(nullptr);
}

// The hot-spot dialog left on the screen shows the point where a drag in a
// view leaves it, and where Undo and Redo put it, as the light dialog does
// for a light.
TEST_F(ViewPickingTest, AnOpenHotSpotDialogShowsThePointWhereADragLeavesIt)
{
    MainGLCanvas_cls* view = StartWithView();
    view->mbKeepPicture = true;
    view->mCCamPos = PositionAndDirection_cls(Position_cls(0.0, 0.0, 6.0),
                                              Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
    HotSpots_cls& spots = DrawingBlock_cls::msCHotSpot;
    Menu(GpCMainFrameCLS, 6077);
    ASSERT_TRUE(WaitFor([&] { return spots.GetPGUI() != nullptr && spots.GetPGUI()->GetItemNum() == 1u; }, 3000));
    HotSpotGUI_cls* dialog = spots.GetPGUI();
    // Beside the main window, clear of the view.
    dialog->Move(GpCMainFrameCLS->GetScreenRect().GetRight() + 10, 0);
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }, 3000));
    const double at[3] = {0.8, -0.4, 0.0};
    const double point[5] = {at[0], at[1], at[2], 0.5, 1.0};
    Parameters_cls* spot = &dialog->mVCParameters[0];
    spot->ExecCommandInitSet(point);
    spots.UpdateInterpolatedValues();
    dialog->ReconnectMNumParam();
    auto shown = [&](int field) {
        auto* text = dynamic_cast<wxTextCtrl*>(dialog->mpCMNumParam->GetPCwxWindow(field));
        double v = -999.0;
        if (text != nullptr)
            text->GetValue().ToCDouble(&v);
        return v;
    };
    ASSERT_NEAR(shown(0), at[0], 1e-6);
    GpCMainFrameCLS->mpCDF3SeqCtrl->mpCDF3SeqGUI->ActivatePanel("[HSpot]0", true, false);
    ASSERT_EQ(MainGLCanvas_cls::mspCSelectedItem, spot);
    ASSERT_TRUE(Paint(view));
    TimeCtrl_cls* time = GpCMainFrameCLS->GetTimeCtrl();
    auto showsThePoint = [&](const char* how) {
        const double* p = spot->GetPInterpolatedValue(time->GetDoubleIndex(-1));
        const double x = p[0], y = p[1];
        EXPECT_TRUE(WaitFor([&] { return std::fabs(shown(0) - x) < 1e-3 && std::fabs(shown(1) - y) < 1e-3; }, 3000))
            << how << ": the dialog shows (" << shown(0) << ", " << shown(1) << "), the point is at (" << x << ", "
            << y << ")";
    };

    wxUIActionSimulator sim;
    const wxPoint from = ScreenOf(view, at) + wxPoint(15, 17);
    Drag(sim, from, from + wxPoint(16, -12), wxMOUSE_BTN_LEFT, WXK_SHIFT);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_GT(std::fabs(spot->GetPInterpolatedValue(time->GetDoubleIndex(-1))[0] - at[0]), 1e-3)
        << "the drag moved nothing";
    showsThePoint("after the drag");
    Menu(GpCMainFrameCLS, wxID_UNDO);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_NEAR(spot->GetPInterpolatedValue(time->GetDoubleIndex(-1))[0], at[0], 1e-9);
    showsThePoint("after Undo");
    Menu(GpCMainFrameCLS, wxID_REDO);
    ASSERT_TRUE(QueuedEventsHandled());
    showsThePoint("after Redo");
    MainGLCanvas_cls::SelectItem(nullptr);
}

// The box tree refines around a hot spot where the user leaves it: after a
// drag in a view and after an edit of its key, both at the same time.
TEST_F(ViewPickingTest, AHotSpotMovedByADragOrAKeyEditRefinesTheTreeWithoutATimeChange)
{
    MainGLCanvas_cls* view = StartWithView();
    view->mCCamPos = PositionAndDirection_cls(Position_cls(0.0, 0.0, 6.0),
                                              Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
    const HotSpotOnlyTree tree;
    auto mainBoxSplit = [view] { return HotSpotOnlyTree::MainBoxSplit(view); };
    // A spot counts for the main box when its centre is nearer than
    // 0.7 x 2 plus the spot's scale (0 here).
    auto near = [](const double* p) { return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) < 1.4; };

    HotSpots_cls& spots = DrawingBlock_cls::msCHotSpot;
    Menu(GpCMainFrameCLS, 6077);
    ASSERT_TRUE(WaitFor([&] { return spots.GetPGUI() != nullptr && spots.GetPGUI()->GetItemNum() == 1u; }, 3000));
    HotSpotGUI_cls* dialog = spots.GetPGUI();
    Parameters_cls* spot = &dialog->mVCParameters[0];
    TimeCtrl_cls* time = GpCMainFrameCLS->GetTimeCtrl();
    const int frame = time->mCurrentFrame;
    auto x = [&] { return spot->GetPInterpolatedValue(time->GetDoubleIndex(-1))[0]; };
    // Placed in its dialog, which hands the spot to the tree itself:
    // outside the reach of the main box.
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNumParam;
    ASSERT_NE(form, nullptr);
    auto placeOutside = [&] {
        static_cast<wxTextCtrl*>(form->Item(0).GetPCtrlWindow())->ChangeValue("1.5");
        static_cast<wxTextCtrl*>(form->Item(3).GetPCtrlWindow())->ChangeValue("0");
        form->UpdateFromText(MultiNumericalInputsBase_cls::kAll);
        form->AssignBase(MultiNumericalInputsBase_cls::kAll);
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_DOUBLE_EQ(x(), 1.5);
        EXPECT_FALSE(mainBoxSplit()) << "placed outside";
    };
    placeOutside();
    ASSERT_DOUBLE_EQ(spot->GetPInterpolatedValue(time->GetDoubleIndex(-1))[3], 0.0) << "the scale";
    const double outside[3] = {1.5, 0.0, 0.0};
    dialog->Hide();
    GpCMainFrameCLS->mpCDF3SeqCtrl->mpCDF3SeqGUI->ActivatePanel("[HSpot]0", true, false);
    ASSERT_EQ(MainGLCanvas_cls::mspCSelectedItem, spot);
    ASSERT_TRUE(Paint(view));

    // Shift-dragged to the left, toward the box.
    wxUIActionSimulator sim;
    // Beside the spot's guide, where the drag test above starts too.
    const wxPoint from = ScreenOf(view, outside) + wxPoint(15, 17);
    Drag(sim, from, from - wxPoint(50, 0), wxMOUSE_BTN_LEFT, WXK_SHIFT);
    ASSERT_TRUE(QueuedEventsHandled());
    const double* dropped = spot->GetPInterpolatedValue(time->GetDoubleIndex(-1));
    ASSERT_TRUE(near(dropped)) << "the drag left the spot at x " << dropped[0];
    EXPECT_EQ(time->mCurrentFrame, frame);
    EXPECT_TRUE(mainBoxSplit()) << "after the drag";
    ASSERT_TRUE(Paint(view));
    EXPECT_TRUE(mainBoxSplit()) << "after the drag, drawn";

    // Outside again, then its key edited in the Edit Key dialog of its
    // time-line row: into the box.
    TimeLinePanel_cls* strip = StripOf(GpCMainFrameCLS, spot);
    ASSERT_NE(strip, nullptr);
    dialog->Show();
    placeOutside();
    dialog->Hide();
    ASSERT_EQ(EditKeyByMenu(strip, [](MultiNumericalInputs_cls& keyForm) {
                  if (auto* field = dynamic_cast<wxTextCtrl*>(keyForm.GetPCwxWindow(1)))
                      field->ChangeValue("0.5");
              }),
              1);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_DOUBLE_EQ(x(), 0.5);
    EXPECT_EQ(time->mCurrentFrame, frame);
    EXPECT_TRUE(mainBoxSplit()) << "after the key edit";
    MainGLCanvas_cls::SelectItem(nullptr);
}

TEST_F(ViewPickingTest, ShiftLeftDragOfAClipBoxFaceMovesThatFaceAsOneUndoStep)
{
    MainGLCanvas_cls* view = StartWithView();
    view->mbKeepPicture = true;
    GpCMainFrameCLS->AddFilterFromMenu(kFilterClipBox);
    FilterCtrl_cls* chain = GpCMainFrameCLS->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    auto* clip = dynamic_cast<FilterClipping_cls*>(chain->GetPFilterBase(kFilterClipBox));
    ASSERT_NE(clip, nullptr);
    Parameters_cls* box = clip->GetPCData()->GetPParamActive();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->mStrName.Find("ClippingBox"), wxNOT_FOUND);
    // The clip box in fractions of the data box (the cube -1..1).
    const double inner[6] = {0.2, 0.25, 0.3, 0.8, 0.75, 0.7};
    box->ExecCommandInitSet(inner);
    box->GetPInterpolatedValue(0.0);
    MainGLCanvas_cls::SelectItem(nullptr);
    ASSERT_TRUE(Paint(view));
    const std::vector<unsigned char> plain = view->mVPicture;
    MainGLCanvas_cls::SelectItem(box);
    ASSERT_TRUE(Paint(view));
    EXPECT_NE(view->mVPicture, plain) << "the face arrows are drawn";

    const wxString before = box->Serialize();
    const size_t steps = GCUndoList.GetCurrent();
    // On the arrow of the maximum-x face, a little outside the clip box.
    const double onArrow[3] = {-1.0 + 2.0 * inner[3] + 0.01 * view->CalcAutoScale(), -1.0 + (inner[1] + inner[4]),
                               -1.0 + (inner[2] + inner[5])};
    const wxPoint from = ScreenOf(view, onArrow);
    wxUIActionSimulator sim;
    Drag(sim, from, from + wxPoint(12, 6), wxMOUSE_BTN_LEFT, WXK_SHIFT);
    ASSERT_FALSE(view->mVHitSubIndex.empty());
    EXPECT_EQ(view->mVHitSubIndex[0], 3) << "the maximum-x face handle";
    const double* after = box->GetPInterpolatedValue(0.0);
    EXPECT_NE(after[3], inner[3]);
    for (int k : {0, 1, 2, 4, 5})
        EXPECT_DOUBLE_EQ(after[k], inner[k]) << k;
    EXPECT_FALSE(view->HasCapture());
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(box->Serialize(), before);
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    MainGLCanvas_cls::SelectItem(nullptr);
}

// Two clip boxes narrow the volume one after the other: the second one's
// limits are fractions of what the first left. Selected from its time-line
// row, its face handles sit on the region the chain reports for it, and a
// drag there moves its own face.
TEST_F(ViewPickingTest, ASecondClipBoxsHandlesSitOnItsReportedRegion)
{
    MainGLCanvas_cls* view = StartWithView();
    view->mbKeepPicture = true;
    FilterCtrl_cls* chain = GpCMainFrameCLS->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    GpCMainFrameCLS->AddFilterFromMenu(kFilterClipBox);
    GpCMainFrameCLS->AddFilterFromMenu(kFilterClipBox);
    std::vector<FilterClipping_cls*> clips;
    for (FilterBase_cls* item : chain->GetList())
        if (item->mType == kFilterClipBox)
            clips.push_back(static_cast<FilterClipping_cls*>(item));
    ASSERT_EQ(clips.size(), 2u);
    ASSERT_EQ(clips[0]->GetClipTargetLabel(), clips[1]->GetClipTargetLabel());
    Parameters_cls* outer = clips[0]->GetPCData()->GetPParamActive();
    Parameters_cls* inner = clips[1]->GetPCData()->GetPParamActive();
    ASSERT_TRUE(outer != nullptr && inner != nullptr && outer != inner);
    const double outerBox[6] = {0.2, 0.1, 0.3, 0.8, 0.9, 0.7};
    const double innerBox[6] = {0.25, 0.2, 0.1, 0.75, 0.6, 0.9};
    outer->ExecCommandInitSet(outerBox);
    inner->ExecCommandInitSet(innerBox);
    outer->GetPInterpolatedValue(0.0);
    inner->GetPInterpolatedValue(0.0);

    // The region the chain reports for the second box, in fractions of the
    // data box (the cube -1..1).
    double lo[3] = {0.0, 0.0, 0.0}, hi[3] = {1.0, 1.0, 1.0};
    FilterCtrl_cls::ClipList los, his;
    ASSERT_TRUE(chain->GetClippingInformation(clips[1]->GetClipTargetLabel(), lo, hi, &los, &his, nullptr, nullptr,
                                              false, wxString(), nullptr));
    ASSERT_EQ(los.size(), 2u);
    const double reportedMaxX = his[1][0];
    EXPECT_NEAR(reportedMaxX, 0.8 - 0.25 * 0.6, 1e-12);

    GpCMainFrameCLS->mpCDF3SeqCtrl->mpCDF3SeqGUI->ActivatePanel(clips[1]->GetName(), true, false);
    ASSERT_EQ(MainGLCanvas_cls::mspCSelectedItem, inner);
    ASSERT_TRUE(Paint(view));

    const wxString outerBefore = outer->Serialize();
    const wxString before = inner->Serialize();
    const size_t steps = GCUndoList.GetCurrent();
    // On the arrow of the reported region's maximum-x face, a little
    // outside it.
    const double onArrow[3] = {-1.0 + 2.0 * reportedMaxX + 0.01 * view->CalcAutoScale(), -1.0 + (los[1][1] + his[1][1]),
                               -1.0 + (los[1][2] + his[1][2])};
    const wxPoint from = ScreenOf(view, onArrow);
    wxUIActionSimulator sim;
    Drag(sim, from, from + wxPoint(12, 6), wxMOUSE_BTN_LEFT, WXK_SHIFT);
    ASSERT_FALSE(view->mVHitSubIndex.empty()) << "no handle where the region's face is";
    EXPECT_EQ(view->mVHitSubIndex[0], 3) << "the maximum-x face handle";
    const double* after = inner->GetPInterpolatedValue(0.0);
    EXPECT_NE(after[3], innerBox[3]);
    for (int k : {0, 1, 2, 4, 5})
        EXPECT_DOUBLE_EQ(after[k], innerBox[k]) << k;
    EXPECT_EQ(outer->Serialize(), outerBefore) << "the first box stays";
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(inner->Serialize(), before);
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    MainGLCanvas_cls::SelectItem(nullptr);
}

TEST_F(ViewPickingTest, ADensityCurvePointShowsItsArrowsAndDragsAlongThePickedAxisAsOneUndoStep)
{
    MainGLCanvas_cls* view = StartWithView();
    view->mbKeepPicture = true;
    view->mCShowItems.mValue = false;
    view->mCCamPos = PositionAndDirection_cls(Position_cls(0.0, 0.0, 6.0),
                                              Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
    GpCMainFrameCLS->AddFilterFromMenu(kFilterLayerColorCurve);
    FilterCtrl_cls* chain = GpCMainFrameCLS->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    auto* curve = dynamic_cast<LayerColorCurve_cls*>(chain->GetPFilterBase(kFilterLayerColorCurve));
    ASSERT_NE(curve, nullptr);
    Parameters_cls* points = curve->GetPParamActive();
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->mStrName, "DensityCurvePoints");
    // The two points in fractions of the data box (the cube -1..1).
    const double inner[6] = {0.2, 0.3, 0.5, 0.8, 0.7, 0.5};
    points->ExecCommandInitSet(inner);
    points->GetPInterpolatedValue(0.0);
    MainGLCanvas_cls::SelectItem(nullptr);
    ASSERT_TRUE(Paint(view));
    const std::vector<unsigned char> plain = view->mVPicture;

    // Its time-line row selects it; the view shows the arrows of both points.
    GpCMainFrameCLS->mpCDF3SeqCtrl->mpCDF3SeqGUI->ActivatePanel(curve->GetName(), true, false);
    ASSERT_EQ(MainGLCanvas_cls::mspCSelectedItem, points);
    ASSERT_TRUE(Paint(view));
    const std::vector<unsigned char> guided = view->mVPicture;
    ASSERT_EQ(guided.size(), plain.size());
    EXPECT_NE(guided, plain) << "the guides are drawn";

    // A pixel of the red (x) arrow of the second point, found in the
    // picture: the guide drew it there and nothing else is red.
    const double second[3] = {-1.0 + 2.0 * inner[3], -1.0 + 2.0 * inner[4], -1.0 + 2.0 * inner[5]};
    double cx = 0, cy = 0, cz = 0;
    gluProject(second[0], second[1], second[2], view->mModelView, view->mProjection, view->mViewport, &cx, &cy, &cz);
    int bestX = -1, bestY = -1;
    double bestDistance = 0.0;
    for (int y = 0; y < view->mHeight; ++y) {
        for (int x = 0; x < view->mWidth; ++x) {
            const size_t at = (static_cast<size_t>(y) * view->mWidth + x) * 4;
            const unsigned char* px = &guided[at];
            const double distance = std::hypot(x - cx, y - cy);
            if (px[0] > 200 && px[1] < 60 && px[2] < 60 && guided[at] != plain[at] && distance < 60.0 &&
                distance > bestDistance) {
                bestDistance = distance;
                bestX = x;
                bestY = y;
            }
        }
    }
    ASSERT_GE(bestX, 0) << "the second point's x arrow is drawn near it";
    EXPECT_GT(bestX, cx) << "the x arrow points along +x";

    const wxString before = points->Serialize();
    const size_t steps = GCUndoList.GetCurrent();
    const wxPoint from = view->ClientToScreen(wxPoint(bestX - 2, view->mHeight - 1 - bestY));
    wxUIActionSimulator sim;
    Drag(sim, from, from + wxPoint(18, 10), wxMOUSE_BTN_LEFT, WXK_SHIFT);
    ASSERT_FALSE(view->mVHitSubIndex.empty());
    EXPECT_EQ(view->mVHitSubIndex[0], 2) << "the second point's handle";
    EXPECT_EQ(MainGLCanvas_cls::msMoveMode, 0) << "held to the x axis";
    const double* after = points->GetPInterpolatedValue(0.0);
    EXPECT_GT(after[3], inner[3] + 1e-3) << "moved to the right";
    for (int k : {0, 1, 2, 4, 5})
        EXPECT_DOUBLE_EQ(after[k], inner[k]) << k;
    EXPECT_FALSE(view->HasCapture());
    // The moved point is what the view draws next.
    ASSERT_TRUE(Paint(view));
    EXPECT_NE(view->mVPicture, guided);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(points->Serialize(), before);
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    MainGLCanvas_cls::SelectItem(nullptr);
    MainGLCanvas_cls::msMoveMode = 4;
}

// "Center Item" (Ctrl+.) puts the anchor on the selected item where it is
// now: after a drag where the drag left it, after an undo of the drag back
// where it was, after a redo where the drag left it again.
TEST_F(ViewPickingTest, CenterItemCentresOnTheItemWhereItIsNow)
{
    MainGLCanvas_cls* view = StartWithView();
    FrameMain_cls* frame = GpCMainFrameCLS;
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_GT(lights->GetLightNum(), 0u);
    Parameters_cls* light = lights->GetPPoint(0);
    MainGLCanvas_cls::SelectItem(light);
    ASSERT_TRUE(Paint(view));
    const double start[3] = {light->GetPos(0.0, 0), light->GetPos(0.0, 1), light->GetPos(0.0, 2)};
    wxUIActionSimulator sim;
    const wxPoint from = ScreenOf(view, start);
    Drag(sim, from, from + wxPoint(30, 0), wxMOUSE_BTN_LEFT, WXK_SHIFT);
    const double moved[3] = {light->GetPos(0.0, 0), light->GetPos(0.0, 1), light->GetPos(0.0, 2)};
    ASSERT_GT(std::fabs(moved[0] - start[0]) + std::fabs(moved[1] - start[1]) + std::fabs(moved[2] - start[2]), 0.01);
    auto centre = [&]() {
        frame->Raise();
        view->SetFocus();
        EXPECT_TRUE(FocusWithin(view));
        InputSeen released(wxEVT_KEY_UP);
        sim.Char('.', wxMOD_CONTROL);
        EXPECT_TRUE(released.Wait());
        EXPECT_TRUE(QueuedEventsHandled());
    };
    struct Step {
        const char* what;
        int menu; // 0: none
        const double* at;
    } steps[] = {{"after the drag", 0, moved}, {"after undo", 6026, start}, {"after redo", 6027, moved}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.menu != 0) {
            Menu(frame, s.menu);
            ASSERT_TRUE(QueuedEventsHandled());
        }
        centre();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(MainGLCanvas_cls::msCAnchorPos.mPos[k], s.at[k], 1e-9) << k;
    }
    MainGLCanvas_cls::SelectItem(nullptr);
}
