// Camera paths: evaluation into a pose, undoable key edits, the camera table
// with its undoable add and delete, the project text, and the drawing.
#include <cmath>
#include <functional>
#include <sstream>

#include <wx/choice.h>

#include "AnimGLSupport.h"
#include "AnimTestSupport.h"
#include "animation/clsCameraPathCtrl.h"
#include "app/clsCameraPathGUI.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "app/clsFrameMain.h"
#include "base/clsMyVector.h"
#include "harness/GuiTest.h"
#include "animation/clsStereoGram.h"

namespace {

void ExpectVec(const double* v, double x, double y, double z, double eps = 1e-12)
{
    EXPECT_NEAR(v[0], x, eps);
    EXPECT_NEAR(v[1], y, eps);
    EXPECT_NEAR(v[2], z, eps);
}

bool AllFinite(const CameraPath_cls& c)
{
    const Direction_cls& d = c.mCPosDir.mCDir;
    for (int k = 0; k < 3; ++k) {
        for (double v : {c.mCPosDir.mCPos.mPos[k], d.mFront[k], d.mUp[k], d.mSide[k], c.mFocusPoint[k]}) {
            if (!std::isfinite(v))
                return false;
        }
    }
    return true;
}

class CameraPathTest : public AnimationTest {
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        Parameters_cls::SetFrameNumber(100, 1);
        mCamera.LinkStereoGramCLS(&mStereo);
    }
    StereoGram_cls mStereo;
    CameraPathGLGUI_cls mCamera;
};

} // namespace

TEST_F(CameraPathTest, ANewCameraLooksAtTheOriginAndFocusesOnTheToeInPoint)
{
    mCamera.GetSetCurrentPos(0.3);
    const Direction_cls& d = mCamera.mCPosDir.mCDir;
    ExpectVec(mCamera.mCPosDir.mCPos.mPos, 0, 0, 1.5);
    ExpectVec(d.mFront, 0, 0, -1);
    ExpectVec(d.mUp, 0, 1, 0);
    ExpectVec(d.mSide, 1, 0, 0);
    ExpectVec(mCamera.mCurrentAnc, 0, 0, 0);
    const double focus = 0.5 * 0.1 / std::tan(0.5 * 3.14159 / 180.0);
    EXPECT_NEAR(mCamera.mDistanceToFocus, focus, 1e-9);
    ExpectVec(mCamera.mFocusPoint, 0, 0, 1.5 - focus, 1e-9);
    EXPECT_EQ(mCamera.mCurrentDoubleIndex, 0.3);
    EXPECT_FALSE(mCamera.GetCameraType());
    EXPECT_EQ(mCamera.mCVAngle.mValue, 45.0);
}

TEST_F(CameraPathTest, SkyTurnAndDegenerateFrames)
{
    struct Case {
        const char* what;
        std::array<double, 3> pos, anc, ypr;
        bool sky;
        std::array<double, 3> front, up;
    };
    const Case cases[] = {
        {"sky above a camera looking sideways", {0, -5, 0}, {0, 0, 0}, {0, 0, 0}, true, {0, 1, 0}, {0, 0, 1}},
        {"sky along the line of sight: fallback", {0, 0, 1.5}, {0, 0, 0}, {0, 0, 0}, true, {0, 0, -1}, {0, 1, 0}},
        {"camera on its anchor: fallback", {2, 2, 2}, {2, 2, 2}, {0, 0, 0}, false, {0, 0, -1}, {0, 1, 0}},
        {"camera on its anchor, with sky", {0, 0, 100}, {0, 0, 100}, {0, 0, 0}, true, {0, 0, -1}, {0, 1, 0}},
        {"roll of 90 degrees", {0, 0, 1.5}, {0, 0, 0}, {0, 0, 90}, false, {0, 0, -1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraPathGLGUI_cls cam;
        cam.LinkStereoGramCLS(&mStereo);
        cam.mCCamPos.ExecCommandInitSet(c.pos.data());
        cam.mCAncPos.ExecCommandInitSet(c.anc.data());
        cam.mCCamRotYPR.ExecCommandInitSet(c.ypr.data());
        cam.mCUseSky.mValue = c.sky;
        cam.GetSetCurrentPos(0.0);
        ASSERT_TRUE(AllFinite(cam));
        ExpectVec(cam.mCPosDir.mCDir.mFront, c.front[0], c.front[1], c.front[2], 1e-5);
        if (c.ypr[2] == 0.0)
            ExpectVec(cam.mCPosDir.mCDir.mUp, c.up[0], c.up[1], c.up[2], 1e-9);
        else // the roll turns up away from (0, 1, 0), front stays
            EXPECT_NEAR(std::fabs(cam.mCPosDir.mCDir.mUp[0]), 1.0, 1e-5);
        ExpectVec(cam.mCPosDir.mCPos.mPos, c.pos[0], c.pos[1], c.pos[2]);
    }
    // No toe-in: the focus is at infinity, and the focus point stays finite.
    mStereo.mCToeInAngle.mValue = 0.0;
    mCamera.GetSetCurrentPos(0.0);
    EXPECT_TRUE(AllFinite(mCamera));
}

TEST_F(CameraPathTest, StereoHelpersFollowTheChosenEye)
{
    PositionAndDirection_cls pose;
    mCamera.ModifyStereogramPos(pose); // mono: nothing
    ExpectVec(pose.mCPos.mPos, 0, 0, 0);
    mStereo.mCStereogramType.mValue = 2;
    mStereo.mCStereogramEye.mValue = 1;
    mCamera.ModifyStereogramPos(pose); // left eye: half the distance to -side
    ExpectVec(pose.mCPos.mPos, -0.05, 0, 0);
    EXPECT_DOUBLE_EQ(mCamera.GetStereogramYawAngle(), 0.5);
    mStereo.mCStereogramEye.mValue = 2;
    EXPECT_DOUBLE_EQ(mCamera.GetStereogramYawAngle(), -0.5);
    EXPECT_DOUBLE_EQ(mStereo.GetOffsetRight(-1), 0.1);
    mStereo.mCStereogramType.mValue = 1; // off-axis: no yaw
    EXPECT_DOUBLE_EQ(mCamera.GetStereogramYawAngle(), 0.0);
    EXPECT_DOUBLE_EQ(mStereo.GetOffsetRight(0), 0.0);
    mStereo.mCPitchAngle.mValue = 30;
    EXPECT_DOUBLE_EQ(mCamera.GetDomePitchAngle(), 30);
}

TEST_F(CameraPathTest, KeyEditsAreUndoableStepsOnPositionAndUp)
{
    PositionAndDirection_cls pose;
    pose.mCPos = Position_cls(1, 2, 3);
    pose.mCDir = Direction_cls(0, 0, -1, 1, 0, 0, 0, 1, 0);
    mCamera.SetKeyPos(0.5, pose);
    ASSERT_EQ(KeyTimes(mCamera.mCCamPos), (std::vector<double>{0.0, 0.5}));
    ASSERT_EQ(KeyTimes(mCamera.mCCamTop), (std::vector<double>{0.0, 0.5}));
    ExpectVec(mCamera.mCCamTop.mVCKeyFrame[1].mpValue, 1, 0, 0);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(mCamera.mCCamPos.GetKeyNumber(), 1u);
    EXPECT_EQ(mCamera.mCCamTop.GetKeyNumber(), 1u);
    RedoAll();

    // Roll the selected key 90 degrees about the line of sight.
    mCamera.mCCamPos.mVCKeyFrame[0].mbSelected = true;
    GCUndoList.Clear();
    mCamera.RotateAroundSelectedKey(90.0);
    const double* up = mCamera.mCCamTop.mVCKeyFrame[0].mpValue;
    EXPECT_NEAR(std::fabs(up[0]), 1.0, 1e-5);
    EXPECT_NEAR(up[1], 0.0, 1e-5);
    EXPECT_TRUE(mCamera.mCCamTop.mVCKeyFrame[0].mbSelected);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    ExpectVec(mCamera.mCCamTop.mVCKeyFrame[0].mpValue, 0, 1, 0);
    EXPECT_FALSE(GCUndoList.UndoCurrent());

    // An up key with a part along the line of sight is straightened.
    const double tilted[3] = {0, 1, 1};
    mCamera.mCCamTop.mVCKeyFrame[0].SetValue(tilted);
    GCUndoList.Clear();
    mCamera.NormalizeTop();
    ExpectVec(mCamera.mCCamTop.mVCKeyFrame[0].mpValue, 0, 1, 0, 1e-12);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    ExpectVec(mCamera.mCCamTop.mVCKeyFrame[0].mpValue, 0, 1, 1);

    // The sky point replaces the up key of the selected position key.
    mCamera.mCUseSky.mValue = true;
    mCamera.ApplySkyToSelectedKey();
    ExpectVec(mCamera.mCCamTop.mVCKeyFrame[0].mpValue, 0, 0, 98.5);

    // Deleting a position key removes the up key with it, in one step.
    GCUndoList.Clear();
    mCamera.DeleteKeyPos(0.5);
    EXPECT_EQ(mCamera.mCCamPos.GetKeyNumber(), 1u);
    EXPECT_EQ(mCamera.mCCamTop.GetKeyNumber(), 1u);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(mCamera.mCCamTop.GetKeyNumber(), 2u);
}

// A key set again where it already is, as it would be set, changes nothing
// and records no step; anything the key would lose or gain is one step
// that Undo takes back.
TEST_F(CameraPathTest, SettingAKeyAsItIsRecordsNothing)
{
    PositionAndDirection_cls pose;
    pose.mCPos = Position_cls(1, 2, 3);
    pose.mCDir = Direction_cls(0, 0, -1, 1, 0, 0, 0, 1, 0);
    PositionAndDirection_cls far = pose;
    far.mCPos = Position_cls(4, 0, 2);
    const Position_cls anchor(0.5, 0, 0);
    struct Case {
        const char* name;
        std::function<void(CameraPath_cls&)> change; // applied to the keyed path
        bool held;
    };
    const Case cases[] = {
        {"the same pose at a key between neighbours", [](CameraPath_cls&) {}, true},
        // A key keeps its type when it is set again.
        {"a key of straight lines", [](CameraPath_cls& c) { c.mCCamPos.ExecCommandSetKeyType(1, LIN); }, true},
        {"a key held to the next", [](CameraPath_cls& c) { c.mCCamTop.ExecCommandSetKeyType(1, STEP); }, true},
        {"a straight-line key with a tangent of its own",
         [](CameraPath_cls& c) {
             c.mCCamPos.ExecCommandSetKeyType(1, LIN);
             c.mCCamPos.mVCKeyFrame[1].mpD1[0] = 5.0;
         },
         false},
        {"another position", [](CameraPath_cls& c) { c.mCCamPos.mVCKeyFrame[1].mpValue[0] += 0.25; }, false},
        {"another up direction", [](CameraPath_cls& c) { c.mCCamTop.mVCKeyFrame[1].mpValue[2] = 0.5; }, false},
        // A key set again keeps the tangents the user gave it.
        {"tangents of the user's own",
         [](CameraPath_cls& c) {
             c.mCCamPos.ExecCommandSetKeyType(1, HERM);
             c.mCCamPos.mVCKeyFrame[1].mpD1[1] = 7.0;
         },
         true},
        {"a slope scale of the user's own",
         [](CameraPath_cls& c) {
             c.mCCamPos.ExecCommandSetKeyType(1, SEMI);
             c.mCCamPos.mVCKeyFrame[1].mpD2[0] = 0.5;
         },
         true},
        {"a key just beside the time", [](CameraPath_cls& c) { c.mCCamPos.mVCKeyFrame[1].mTime += 0.001; }, false},
        {"a selected key", [](CameraPath_cls& c) { c.mCCamPos.mVCKeyFrame[1].mbSelected = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mCamera.InitializeCamera();
        mCamera.SetKeyPos(0.5, pose);
        mCamera.SetKeyPos(1.0, far);
        mCamera.SetKeyAnc(0.5, anchor);
        c.change(mCamera);
        mCamera.mCCamPos.AdjustAutoControl();
        mCamera.mCCamTop.AdjustAutoControl();
        const auto pos = KeyLines(mCamera.mCCamPos);
        const auto up = KeyLines(mCamera.mCCamTop);
        GCUndoList.Clear();

        EXPECT_EQ(mCamera.HoldsKeyPos(0.5, pose), c.held);
        mCamera.SetKeyPos(0.5, pose);
        EXPECT_EQ(GCUndoList.GetCurrent() == 0, c.held);
        if (!c.held) {
            ExpectVec(mCamera.mCCamPos.mVCKeyFrame[1].mpValue, 1, 2, 3);
            EXPECT_TRUE(mCamera.HoldsKeyPos(0.5, pose)) << "a second press would record again";
            ASSERT_TRUE(GCUndoList.UndoCurrent());
            EXPECT_FALSE(GCUndoList.UndoCurrent()) << "the key took more than one step";
        }
        EXPECT_EQ(KeyLines(mCamera.mCCamPos), pos);
        EXPECT_EQ(KeyLines(mCamera.mCCamTop), up);
    }

    // The anchor: the same point records nothing, another one a step.
    GCUndoList.Clear();
    EXPECT_TRUE(mCamera.HoldsKeyAnc(0.5, anchor));
    mCamera.SetKeyAnc(0.5, anchor);
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    const Position_cls moved(0.5, 1, 0);
    EXPECT_FALSE(mCamera.HoldsKeyAnc(0.5, moved));
    mCamera.SetKeyAnc(0.5, moved);
    ExpectVec(mCamera.mCAncPos.mVCKeyFrame[1].mpValue, 0.5, 1, 0);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    ExpectVec(mCamera.mCAncPos.mVCKeyFrame[1].mpValue, 0.5, 0, 0);
}

TEST_F(CameraPathTest, CopiesKeepTheirOwnLinksAndSettings)
{
    mCamera.mCVAngle.mValue = 33.0;
    mCamera.mCGeometry.mValue = 2;
    CameraPathGLGUI_cls copy(mCamera);
    EXPECT_EQ(copy.mCVAngle.mValue, 33.0);
    EXPECT_TRUE(copy.GetCameraType());
    EXPECT_EQ(copy.mCCamPos.mpCSlave, &copy.mCCamTop);
    EXPECT_EQ(copy.mCCamTop.mpCMaster, &copy.mCCamPos);
    // The source keeps its links.
    EXPECT_EQ(mCamera.mCCamPos.mpCSlave, &mCamera.mCCamTop);
    EXPECT_EQ(mCamera.mCCamTop.mpCMaster, &mCamera.mCCamPos);
    // The copy's settings are registered under their own keys.
    EXPECT_NE(copy.Serialize().Find("CameraVAngle=33"), wxNOT_FOUND);
}

// ---------------------------------------------------------------------------
// the camera table

namespace {

class CameraTableTest : public GuiTest {
protected:
    void SetUp() override
    {
        ResetAnimationGlobals();
        Parameters_cls::SetFrameNumber(100, 1);
        mpFrame = new FrameMain_cls();
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mPosted.push_back(e.GetId()); },
                      FrameMain_cls::ID_MENU_REFRESH, FrameMain_cls::ID_MENU_REFRESH_CAMERA_LIST);
        mpCtrl = new CameraPathCtrl_cls(mpFrame, &mStereo);
    }
    void TearDown() override
    {
        ResetAnimationGlobals(); // the history refers to the table
        delete mpCtrl;
        GuiTest::TearDown();
    }
    // Cameras in use, each known by its view angle.
    std::vector<double> Angles()
    {
        std::vector<double> v;
        for (int i = 0; i < mpCtrl->GetCameraNum(); ++i)
            v.push_back(mpCtrl->GetPath(i)->mCVAngle.mValue);
        return v;
    }
    void MakeCameras(int n)
    {
        while (mpCtrl->GetCameraNum() < n)
            mpCtrl->AddPath();
        for (int i = 0; i < CameraPathCtrl_cls::kPathNum; ++i)
            mpCtrl->GetPath(i)->mCVAngle.mValue = 10.0 + i;
        GCUndoList.Clear();
        Posted();
    }
    std::vector<int> Posted()
    {
        EXPECT_TRUE(WaitForQueuedEvents());
        std::vector<int> ids;
        ids.swap(mPosted);
        return ids;
    }
    std::wstring ReadProject(const std::wstring& text)
    {
        std::wistringstream in(text);
        std::wstring line, last;
        while (std::getline(in, line)) {
            mpCtrl->ReadStrLine(in, line);
            last = line;
        }
        return last; // the last line the readers after this one saw
    }

    StereoGram_cls mStereo;
    FrameMain_cls* mpFrame = nullptr;
    CameraPathCtrl_cls* mpCtrl = nullptr;
    std::vector<int> mPosted;
};

} // namespace

TEST_F(CameraTableTest, StartsWithOneCameraOfSixteen)
{
    EXPECT_EQ(mpCtrl->mVpCPath.size(), 16u);
    EXPECT_EQ(mpCtrl->GetCameraNum(), 1);
    EXPECT_EQ(mpCtrl->GetActivePath(), mpCtrl->GetPath(0));
    EXPECT_EQ(mpCtrl->Serialize(false), wxString());
    const wxString text = mpCtrl->Serialize(true);
    EXPECT_TRUE(text.StartsWith("--CameraPath\nParameter_CamPos\n")) << text;
    EXPECT_TRUE(text.EndsWith("--END\nCameraNum=1\nUseEnsemble=0\nEnsembleSampleNum=4\n")) << text;
    // The sky point is saved too, after the turn: a camera that takes its
    // up direction from it comes back looking the same way.
    const int turn = text.Find("Parameter_CamRotYPR\n");
    ASSERT_NE(turn, wxNOT_FOUND) << text;
    EXPECT_GT(text.Find("Parameter_CamSky\n"), turn) << text;
    EXPECT_GT(text.Find("CameraUseSky="), text.Find("Parameter_CamSky\n")) << text;
}

TEST_F(CameraTableTest, DeletingTheMiddleCameraAndUndoingIt)
{
    MakeCameras(3);
    mpCtrl->SetActiveIndex(1);
    mpCtrl->DeletePath();
    EXPECT_EQ(Angles(), (std::vector<double>{10, 12}));
    EXPECT_EQ(mpCtrl->mActive, 0);
    EXPECT_EQ(Posted(), (std::vector<int>{6107, 6105, 6103}));

    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(Angles(), (std::vector<double>{10, 11, 12}));
    EXPECT_EQ(mpCtrl->mActive, 0);
    EXPECT_EQ(Posted(), (std::vector<int>{6107, 6103}));

    mpCtrl->SetActiveIndex(2);
    RedoAll();
    EXPECT_EQ(Angles(), (std::vector<double>{10, 12}));
    EXPECT_EQ(mpCtrl->mActive, 1);
    EXPECT_EQ(mpCtrl->GetActivePath()->mCVAngle.mValue, 12);
}

TEST_F(CameraTableTest, DeletingCameraZeroAndTheLastCamera)
{
    MakeCameras(2);
    mpCtrl->SetActiveIndex(0);
    mpCtrl->DeletePath();
    EXPECT_EQ(mpCtrl->mActive, -1);
    EXPECT_EQ(mpCtrl->GetActivePath(), mpCtrl->GetPath(0));
    EXPECT_EQ(mpCtrl->mActive, 0);
    EXPECT_EQ(Angles(), (std::vector<double>{11}));
    Posted();
    const size_t steps = GCUndoList.GetCurrent();
    mpCtrl->DeletePath(); // the last camera stays
    EXPECT_EQ(Angles(), (std::vector<double>{11}));
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(CameraTableTest, AFullTableShiftsDownKeepsTheLastSlotAndRefusesMore)
{
    MakeCameras(16);
    EXPECT_FALSE(mpCtrl->AddPath());
    EXPECT_EQ(mpCtrl->GetCameraNum(), 16);
    mpCtrl->SetActiveIndex(4);
    mpCtrl->DeletePath();
    std::vector<double> want;
    for (int i = 0; i < 16; ++i) {
        if (i != 4)
            want.push_back(10 + i);
    }
    EXPECT_EQ(Angles(), want);
    EXPECT_EQ(mpCtrl->GetPath(15)->mCVAngle.mValue, 25); // slot 15 as it was
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    want.insert(want.begin() + 4, 14);
    EXPECT_EQ(Angles(), want);
}

TEST_F(CameraTableTest, AddedCamerasAreFreshAndUndoable)
{
    mpCtrl->GetPath(1)->mCVAngle.mValue = 77;
    ASSERT_TRUE(mpCtrl->AddPath());
    EXPECT_EQ(Angles(), (std::vector<double>{45, 45}));
    EXPECT_EQ(Posted(), (std::vector<int>{6107, 6103}));
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(mpCtrl->GetCameraNum(), 1);
    EXPECT_EQ(Posted(), (std::vector<int>{6107, 6105, 6103}));
}

TEST_F(CameraTableTest, ProjectRoundTripCountsBlocksThenTakesCameraNum)
{
    MakeCameras(3);
    CameraPathGLGUI_cls* second = mpCtrl->GetPath(1);
    AddKey(second->mCCamPos, 0.5, KeyFrame_cls::INTERP_LINEAR, {4, 5, 6});
    AddKey(second->mCCamTop, 0.5, KeyFrame_cls::INTERP_LINEAR, {0, 0, 1});
    AddKey(second->mCAncPos, 0.25, KeyFrame_cls::INTERP_LINEAR, {1, 1, 1});
    second->mCUseSky.mValue = true;
    second->mCGeometry.mValue = 2;
    const double sky[3] = {7, 7, 7};
    second->mCCamSky.ExecCommandInitSet(sky);
    mpCtrl->mCUseEnsemble.mValue = true;
    mpCtrl->mCEnsembleSampleNum.mValue = 9;
    const wxString saved = mpCtrl->Serialize(true);

    // Three blocks, then "CameraNum=2": two cameras in use.
    wxString project = saved;
    project.Replace("CameraNum=3", "CameraNum=2");
    StereoGram_cls stereo;
    CameraPathCtrl_cls other(mpFrame, &stereo);
    other.ClearPath();
    {
        std::wistringstream in(project.ToStdWstring() + L"AFTER\n");
        std::wstring line;
        std::vector<std::wstring> seen;
        while (std::getline(in, line)) {
            other.ReadStrLine(in, line);
            seen.push_back(line);
        }
        EXPECT_EQ(seen.back(), L"AFTER");
    }
    EXPECT_EQ(other.GetCameraNum(), 2);
    EXPECT_TRUE(other.mCUseEnsemble.mValue);
    EXPECT_EQ(other.mCEnsembleSampleNum.mValue, 9);
    // The camera blocks come back as they were written, the sky point
    // included: the user's sky comes back with the camera.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(other.GetPath(i)->Serialize(), mpCtrl->GetPath(i)->Serialize()) << i;
    ExpectVec(other.GetPath(1)->mCCamSky.mVCKeyFrame[0].mpValue, 7, 7, 7);
    EXPECT_EQ(other.GetPath(1)->mCCamPos.mpCSlave, &other.GetPath(1)->mCCamTop);
    other.mCCameraNum.mValue = 3;
    EXPECT_EQ(other.Serialize(true), saved);
}

TEST_F(CameraTableTest, CountsFromTextStayInsideTheTable)
{
    const wxString block = mpCtrl->GetPath(0)->Serialize();
    struct Case {
        int blocks;
        const char* countLine;
        int want;
    };
    // A count past the blocks read would bring in paths the text does not
    // hold (those of the project before): it is kept to the blocks read. A
    // count that does not read is taken from the blocks; a second count
    // line is passed over.
    const Case cases[] = {
        {17, "", 16}, {2, "CameraNum=99\n", 2}, {2, "CameraNum=-3\n", 2}, {2, "CameraNum=0\n", 1},
        {1, "CameraNum=1\n", 1}, {0, "CameraNum=3\n", 1}, {2, "CameraNum=0.5\n", 2},
        {2, "CameraNum=4294967295\n", 2}, {3, "CameraNum=2\nCameraNum=1\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countLine);
        std::wstring text;
        for (int i = 0; i < c.blocks; ++i)
            text += block.ToStdWstring();
        text += wxString(c.countLine).ToStdWstring() + L"AFTER\n";
        mpCtrl->ClearPath();
        EXPECT_EQ(ReadProject(text), L"AFTER");
        EXPECT_EQ(mpCtrl->GetCameraNum(), c.want);
        EXPECT_NO_FATAL_FAILURE(mpCtrl->Serialize(true));
    }
    // A block cut short by the end of the text.
    mpCtrl->ClearPath();
    ReadProject(L"--CameraPath\nParameter_CamPos\ndimension 3\n");
    EXPECT_EQ(mpCtrl->GetCameraNum(), 1);
    Posted();
}

TEST_F(CameraTableTest, LegacyAnchorMarkerEndsTheSettings)
{
    mpCtrl->ClearPath();
    // Four lines where the parameter blocks would be (none of them is one),
    // then the settings up to the old marker.
    const std::wstring text =
        L"--CameraPath\nP1\nP2\nP3\nP4\nCameraVAngle=20\nX=1\n--AnchorPos\nCameraVAngle=30\n";
    std::wistringstream in(text);
    std::wstring line;
    std::getline(in, line);
    mpCtrl->ReadStrLine(in, line);
    EXPECT_EQ(mpCtrl->GetCameraNum(), 1);
    EXPECT_EQ(mpCtrl->GetPath(0)->mCVAngle.mValue, 20.0);
    // The marker stays in the caller's line for the readers after this one.
    EXPECT_EQ(line, L"--AnchorPos");
    std::getline(in, line);
    EXPECT_EQ(line, L"CameraVAngle=30");
}

TEST_F(CameraTableTest, TheDialogFollowsTheCameraTable)
{
    EXPECT_EQ(mpCtrl->mpCPathDialog, nullptr);
    mpCtrl->UpdateItems(true); // no dialog yet: nothing to do
    mpCtrl->OpenWindow(mpFrame);
    ASSERT_NE(mpCtrl->mpCPathDialog, nullptr);
    EXPECT_EQ(mpCtrl->mpCDialog, mpCtrl->mpCPathDialog);
    CameraPathGUI_cls* dialog = mpCtrl->mpCPathDialog;
    auto* cameras = dynamic_cast<wxItemContainer*>(
        dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH]->Item(dialog->mIdxActivePath).GetPCtrlWindow());
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->GetCount(), 1u);
    EXPECT_EQ(cameras->GetString(0), "Cam0");
    MakeCameras(3);
    EXPECT_EQ(cameras->GetCount(), 3u);
    mpCtrl->SetActiveIndex(2);
    mpCtrl->DeletePath();
    EXPECT_EQ(cameras->GetCount(), 2u);
    EXPECT_EQ(cameras->GetSelection(), 1);
    mpCtrl->mpCPathDialog->Hide();
}
