#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsCameraPathGLGUI.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "timeline/clsDF3SeqGUI.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

using SceneRefresh = ProgramTest;

void ExpectFocus(double x, double y, double z)
{
    EXPECT_DOUBLE_EQ(DrawingBlock_cls::msCurrentFocus[0], x);
    EXPECT_DOUBLE_EQ(DrawingBlock_cls::msCurrentFocus[1], y);
    EXPECT_DOUBLE_EQ(DrawingBlock_cls::msCurrentFocus[2], z);
}

TEST_F(SceneRefresh, TheTreeRefinesAroundThePointItsRulesNameAndTheLevelsAreCleared)
{
    FrameMain_cls* frame = Start();
    ASSERT_NE(frame->mpCCameraPathCtrl, nullptr);
    ASSERT_NE(TreeBoxRule_cls::mspCThis, nullptr);
    CameraPath_cls* path = frame->mpCCameraPathCtrl->GetActivePath();
    ASSERT_NE(path, nullptr);
    // A camera at (0.5, -2, 3) looking at an anchor at (0.25, 0, 0).
    const double pos[3] = {0.5, -2.0, 3.0};
    const double anc[3] = {0.25, 0.0, 0.0};
    path->mCCamPos.InitSet(pos);
    path->mCAncPos.InitSet(anc);

    TreeBoxRule_cls& rules = *TreeBoxRule_cls::mspCThis;
    rules.mCDepthMax.mValue = 5;
    rules.mCDepthMin.mValue = -3; // refused below zero
    rules.mCCritScale.mValue = 2.5;

    rules.mCFocusType.mValue = 0;
    frame->UpdateDrawingData();
    ExpectFocus(0.5, -2.0, 3.0);
    EXPECT_EQ(DrawingBlock_cls::msDepthMax, 5u);
    EXPECT_EQ(DrawingBlock_cls::msDepthMin, 0u);
    EXPECT_DOUBLE_EQ(DrawingBlock_cls::msCritScale, 2.5);

    rules.mCFocusType.mValue = 2;
    frame->UpdateDrawingData();
    ExpectFocus(0.25, 0.0, 0.0);

    rules.mCFocusType.mValue = 1;
    frame->UpdateDrawingData();
    ExpectFocus(path->mFocusPoint[0], path->mFocusPoint[1], path->mFocusPoint[2]);

    // An undo and a time-line change raise the level once; the evaluation
    // uses and clears both.
    frame->mRefreshLevel = 1;
    frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mTimeChanged = 1;
    frame->UpdateDrawingData();
    EXPECT_EQ(frame->mRefreshLevel, 0);
    EXPECT_EQ(frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mTimeChanged, 0);
}

TEST_F(SceneRefresh, TimeLineRelinkMovesACameraSelectionToTheActiveCamera)
{
    FrameMain_cls* frame = Start();
    CameraPathCtrl_cls* paths = frame->mpCCameraPathCtrl;
    ASSERT_NE(paths, nullptr);
    ASSERT_GE(paths->mVpCPath.size(), 2u);
    CameraPath_cls* active = paths->GetActivePath();
    CameraPath_cls* other = paths->mVpCPath[0] == active ? paths->mVpCPath[1] : paths->mVpCPath[0];

    struct Case {
        Parameters_cls* selected;
        Parameters_cls* expected;
    } cases[] = {
        {&other->mCCamPos, &active->mCCamPos},
        {&other->mCAncPos, &active->mCAncPos},
        {&active->mCCamPos, &active->mCCamPos},
        {&other->mCCamTop, &other->mCCamTop}, // not a followed row
    };
    for (const Case& c : cases) {
        MainGLCanvas_cls::SelectItem(c.selected);
        Menu(frame, FrameMain_cls::ID_MENU_REFRESH_TIMELINE);
        EXPECT_EQ(MainGLCanvas_cls::mspCSelectedItem, c.expected) << c.selected->mStrName;
    }
    MainGLCanvas_cls::SelectItem(nullptr);
}

} // namespace
