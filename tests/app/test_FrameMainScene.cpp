// The scenes the render commands write, from the running program: the nine
// sections in their order, the camera block, the checks before anything is
// written, every frame of an animation at its own time, and the real
// renderer drawing what the scene holds.
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <wx/choicdlg.h>
#include <wx/file.h>
#include <wx/textctrl.h>

#include "ProgramFixture.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsCameraPathGUI.h"
#include "app/clsControlPanel.h"
#include "app/clsScene.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "objects/clsPovVolume.h"
#include "povray/clsPovRay.h"
#include "animation/clsStereoGram.h"
#include "primitives/clsLightSRC.h"
#include "primitives/clsLightSRCGUI.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

class FrameMainScene : public ProgramTest {
protected:
    FrameMain_cls* StartInWorkDir()
    {
        FrameMain_cls* frame = Start();
        frame->mpCPovRay->mCWorkingDir.mStrValue = mDir.path();
        frame->mpCPovRay->mCWidth.mValue = 64;
        frame->mpCPovRay->mCHeight.mValue = 48;
        return frame;
    }
    // The same, with 32 x 24 pictures and the 8-voxel ball loaded.
    FrameMain_cls* StartSmallWithBall()
    {
        FrameMain_cls* frame = StartInWorkDir();
        frame->mpCPovRay->mCWidth.mValue = 32;
        frame->mpCPovRay->mCHeight.mValue = 24;
        LoadBall(frame, 8);
        return frame;
    }
    // Loads the ball into slot 0 and waits for its volume object.
    void LoadBall(FrameMain_cls* frame, int n = 16)
    {
        mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", n)), true);
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
    }
    FilterCtrl_cls* Chain(FrameMain_cls* frame, int slot)
    {
        return frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot));
    }
    // A time line of frames 0 to 19 over which the active camera path moves
    // along x, from (0, 0, -5) to (2, 0, -5).
    static void PathAlongXOverTwentyFrames(FrameMain_cls* frame)
    {
        frame->GetTimeCtrl()->mCMaxFrame.mValue = 19;
        CameraPathCtrl_cls* paths = frame->mpCCameraPathCtrl;
        paths->mCCameraNum.mValue = std::max(1, paths->GetCameraNum());
        CameraPath_cls* path = paths->GetActivePath();
        const double a[3] = {0.0, 0.0, -5.0};
        const double b[3] = {2.0, 0.0, -5.0};
        path->mCCamPos.InsertKey(0.0, a);
        path->mCCamPos.InsertKey(1.0, b);
    }
    // The scene's camera location line, empty when the scene has none.
    std::string CameraLocation(const std::string& name) const
    {
        const std::string scene = ReadFileBytes(mDir.file(name));
        const size_t at = scene.find("\tlocation");
        return at == std::string::npos ? std::string() : scene.substr(at, scene.find('\n', at) - at);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(mDir.file(name)); }
    static size_t Find(const std::string& text, const std::string& what)
    {
        return text.find(what);
    }
};

} // namespace

TEST_F(FrameMainScene, ASnapshotHoldsTheNineSectionsInOrder)
{
    FrameMain_cls* frame = StartInWorkDir();
    LoadBall(frame);
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    EXPECT_EQ(boxes.count(), 0u);
    ASSERT_TRUE(Exists("povsnap0000.pov"));
    const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
    const std::string head = "\n#include \"functions.inc\"\n#include \"shapes.inc\"\n#declare WORKINGDIR=\"" + mDir.path() +
                             "/\"\nglobal_settings {\n\tcharset utf8\n\tassumed_gamma 1.0\n\tmax_trace_level 12\n"
                             "\tsubsurface { samples 50,50}\n}\n"
                             "background { rgb<0.00000000,0.00000000,0.00000000>}\n\n";
    ASSERT_EQ(scene.substr(0, head.size()), head);
    const std::vector<std::string> order = {"global_settings {", "camera {\n\tperspective\n\tlocation",
                                            "#macro MatrixYZ2Cam()", "#macro CLRMAP", "#declare BOX_TEX_FINISH",
                                            "#macro DensityProfile_", "#declare BOX_0=", "object { BOX_0"};
    size_t at = 0;
    for (const std::string& s : order) {
        const size_t next = scene.find(s, at);
        ASSERT_NE(next, std::string::npos) << s << "\n" << scene;
        at = next;
    }
    // The camera block: the picture's shape and the horizontal angle.
    EXPECT_NE(scene.find("\tright < -1.33333, 0, 0>\n"), std::string::npos);
    EXPECT_NE(scene.find("light_source"), std::string::npos) << "the fresh scene's light";
    EXPECT_NE(frame->GetStatusBar()->GetStatusText(0).Find("Disk Output Suceed. povsnap0000.ini povsnap0000.pov"),
              wxNOT_FOUND);

    // The renderer draws the volume: the ball's middle differs from the
    // picture's corner.
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 64, 48);
    ASSERT_TRUE(r.ok) << r.log;
    const Rgb centre = PixelOf(r.image, 32, 24);
    const Rgb corner = PixelOf(r.image, 1, 1);
    EXPECT_GT(centre.r + centre.g + centre.b, corner.r + corner.g + corner.b + 30)
        << centre.r << " " << centre.g << " " << centre.b;
}

TEST_F(FrameMainScene, TheCameraBlockFollowsTheRenderCamera)
{
    FrameMain_cls* frame = StartInWorkDir();
    PovRay_cls* pov = frame->mpCPovRay;
    CameraPath_cls* path = frame->mpCCameraPathCtrl->GetActivePath();
    ASSERT_NE(path, nullptr);
    pov->mCWidth.mValue = 640;
    pov->mCHeight.mValue = 480;
    path->mCVAngle.mValue = 45.0;
    struct Case {
        int geometry;
        const char* type;
        const char* angle;
    };
    for (const Case& c : {Case{0, "\tperspective", "\tangle 57.8224"}, Case{1, "\torthographic", "\tangle 57.8224"},
                          Case{2, "\tfisheye", "\tangle 57.8224"}, Case{3, "\tcylinder 1", "\tangle 360"},
                          Case{7, "", "\tangle 57.8224"}}) {
        path->mCGeometry.mValue = c.geometry;
        EXPECT_EQ(pov->SerializeCameraGeometryType(), c.type) << c.geometry;
        EXPECT_EQ(pov->SerializeAngle(), c.angle) << c.geometry;
        wxString block;
        pov->GetPovStrCamInfo(block, path->mCPosDir, "\tlocation <0,0,0>\n", 0.0);
        EXPECT_EQ(block, wxString("camera {\n") + c.type + "\n\tlocation <0,0,0>\n\tright < -1.33333, 0, 0>\n" +
                             c.angle + "\n}\n")
            << c.geometry;
    }
    path->mCGeometry.mValue = 0;

    // "PovRenderCamera=" 3 takes view 2's camera and matrix; 0, 1 and 5 take
    // view 0's.
    for (int i = 0; i < 4; ++i) {
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(i);
        view->SetDisplayMode(0, false);
        view->mCCamPos.mCPos.mPos[0] = 10.0 + i;
    }
    MsgBoxRecorder boxes;
    for (int source : {0, 1, 3, 5}) {
        pov->mCPovRender.mCPovRenderCamera.mValue = source;
        ASSERT_TRUE(mpMain->OutputPovRayIO(wxString::Format("cam%d", source), 0));
        const std::string scene = ReadFileBytes(mDir.file("cam" + std::to_string(source) + ".pov"));
        const int k = source == 3 ? 2 : 0;
        const wxString position = frame->mpCGLCanvasCtrl[k]->GetPovStrCamPos();
        const wxString matrix = frame->mpCGLCanvasCtrl[k]->GetPovStrCamMatrix();
        EXPECT_NE(scene.find(position.ToStdString()), std::string::npos) << source;
        EXPECT_NE(scene.find(matrix.ToStdString()), std::string::npos) << source;
    }
    pov->mCPovRender.mCPovRenderCamera.mValue = 0;
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(FrameMainScene, AStepLeavesView0AsItWasAlsoForAnEyeAndAFishEye)
{
    FrameMain_cls* frame = StartInWorkDir();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    frame->mpCCameraPathCtrl->mCCameraNum.mValue = std::max(1, frame->mpCCameraPathCtrl->GetCameraNum());
    view->LinkageConnect(0);
    CameraPath_cls* path = frame->mpCCameraPathCtrl->GetActivePath();
    frame->mpCStereoGram->mCStereogramType.mValue = 1;
    for (int geometry : {0, 2}) {
        for (unsigned eye : {0u, 1u, 2u}) {
            path->mCGeometry.mValue = geometry;
            frame->mpCStereoGram->mCStereogramEye.mValue = eye;
            view->UpdateCameraPos();
            const PositionAndDirection_cls before = view->mCCamPos;
            ASSERT_TRUE(mpMain->OutputPovRayIO("pose", 0));
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(view->mCCamPos.mCPos.mPos[k], before.mCPos.mPos[k]) << geometry << " " << eye;
                EXPECT_EQ(view->mCCamPos.mCDir.mFront[k], before.mCDir.mFront[k]) << geometry << " " << eye;
                EXPECT_EQ(view->mCCamPos.mCDir.mUp[k], before.mCDir.mUp[k]) << geometry << " " << eye;
            }
        }
    }
}

TEST_F(FrameMainScene, TheChecksAskBeforeAnythingIsWritten)
{
    FrameMain_cls* frame = StartInWorkDir();
    FilterCtrl_cls* chain = Chain(frame, 0);
    // Nothing to see.
    chain->ClearFilter();
    MsgBoxRecorder boxes;
    Menu(frame, 6071);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Output .pov file");
    EXPECT_EQ(boxes.last().message, "No Object");
    EXPECT_FALSE(Exists("povsnap0000.pov"));
    EXPECT_FALSE(Exists("povsnap0000.ini"));

    // A surface without light or volume: the fresh scene's light taken
    // away.
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_EQ(lights->GetLightNum(), 1u);
    lights->mpCLightSRCGUI->RemoveItemProc(0);
    lights->RemoveLightProc(0);
    ASSERT_EQ(lights->GetLightNum(), 0u);
    Menu(frame, 6035);
    boxes.clear();
    Menu(frame, 6071);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message, "No Light");
    EXPECT_FALSE(Exists("povsnap0000.pov"));
    boxes.Answer(wxID_YES);
    Menu(frame, 6071);
    EXPECT_TRUE(Exists("povsnap0000.pov"));

    // A working folder the files must name absolutely but cannot is
    // refused with a box naming it.
    std::filesystem::remove(mDir.file("povsnap0000.pov"));
    frame->mpCPovRay->mCWorkingDir.mStrValue = wxString::FromUTF8(mDir.path() + "/caf\xc3\xa9");
    frame->mpCPovRay->mCFormat.mCbFileAbsolute.mValue = true;
    boxes.clear();
    Menu(frame, 6071);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find(wxString::FromUTF8("caf\xc3\xa9")), wxNOT_FOUND);
}

TEST_F(FrameMainScene, AnAnimationWritesEveryFrameFromItsOwnCamera)
{
    FrameMain_cls* frame = StartInWorkDir();
    LoadBall(frame, 8);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 19;
    PathAlongXOverTwentyFrames(frame);
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES); // "Panel 0 is not linked to camera"
    Menu(frame, 6072);
    ASSERT_GE(boxes.count(), 1u);
    EXPECT_EQ(boxes.shown()[0].message, "Panel 0 is not linked to camera");
    std::vector<std::string> locations;
    for (int f = 0; f < 20; ++f) {
        const std::string name = wxString::Format("povanim%04d.pov", f).ToStdString();
        ASSERT_TRUE(Exists(name)) << name;
        const std::string scene = ReadFileBytes(mDir.file(name));
        const size_t at = scene.find("\tlocation");
        ASSERT_NE(at, std::string::npos);
        locations.push_back(scene.substr(at, scene.find('\n', at) - at));
    }
    EXPECT_NE(locations.front(), locations.back());
    for (int f = 1; f < 20; ++f)
        EXPECT_NE(locations[f - 1], locations[f]) << f;
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(2), "field_2");
}

// Counts the camera dialog's reloads queued to the main window.
class CameraReloadCounter : public wxEvtHandler {
public:
    int count = 0;
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU && event.GetId() == FrameMain_cls::ID_MENU_REFRESH_CAMERA_NUMERICAL)
            ++count;
        return wxEvtHandler::ProcessEvent(event);
    }
};

// An animation moves view 0 along its camera path frame by frame: the open
// camera dialog is not reloaded for every frame written, and after the
// export it shows the pose of the last frame.
TEST_F(FrameMainScene, AnAnimationReloadsTheOpenCameraDialogOnceAndItShowsTheLastPose)
{
    FrameMain_cls* frame = StartInWorkDir();
    LoadBall(frame, 8);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCWorkAreaMin.mValue = 0;
    time->mCWorkAreaMax.mValue = 19;
    PathAlongXOverTwentyFrames(frame);
    frame->GetPCGLCanvas(0)->LinkageConnect(frame->mpCCameraPathCtrl->GetActiveIndex());
    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = frame->mpCCameraPathCtrl->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 10000));
    MultiNumericalInputsPanel_cls* page = dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH];
    ASSERT_NE(page, nullptr);
    auto shownX = [&] {
        auto* field = dynamic_cast<wxTextCtrl*>(page->Item(dialog->mIdxPathPos).GetPCtrlWindow());
        double x = -1.0;
        return field != nullptr && field->GetValue().ToCDouble(&x) ? x : -1.0;
    };
    ASSERT_TRUE(QueuedEventsHandled());

    auto* counter = new CameraReloadCounter;
    frame->PushEventHandler(counter);
    MsgBoxRecorder boxes;
    Menu(frame, 6072);
    const bool settled = QueuedEventsHandled();
    const int reloads = counter->count;
    frame->PopEventHandler(true);
    ASSERT_TRUE(settled);
    EXPECT_LE(reloads, 2) << "a reload for each of the 20 frames";
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown()[0].message;
    for (int f = 0; f < 20; ++f)
        ASSERT_TRUE(Exists(wxString::Format("povanim%04d.pov", f).ToStdString())) << f;
    EXPECT_EQ(time->mCurrentFrame, 19);
    const CameraPath_cls* path = frame->mpCCameraPathCtrl->GetActivePath();
    EXPECT_NEAR(path->mCPosDir.mCPos.mPos[0], 2.0, 1e-9);
    EXPECT_TRUE(WaitFor([&] { return std::abs(shownX() - 2.0) < 1e-6; }, 5000))
        << "the dialog shows x " << shownX() << " after the export";
}

// An animation seen through a view that follows the camera path: every
// frame's scene has the camera where the path puts it at that frame, for
// each view a render camera can name, whether or not that view was drawn
// since the clock moved.
TEST_F(FrameMainScene, AnAnimationThroughAnyViewLinkedToThePathSeesEachFrameFromItsOwnCamera)
{
    FrameMain_cls* frame = StartSmallWithBall();
    PovRay_cls* pov = frame->mpCPovRay;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    PathAlongXOverTwentyFrames(frame);
    for (int k = 0; k < 4; ++k)
        frame->GetPCGLCanvas(k)->LinkageConnect(frame->mpCCameraPathCtrl->GetActiveIndex());
    // The last three frames of the time line.
    time->mCWorkAreaMin.mValue = 17;
    time->mCWorkAreaMax.mValue = 19;
    auto location = [&](int f) { return CameraLocation(wxString::Format("povanim%04d.pov", f).ToStdString()); };
    std::vector<std::string> seen;
    MsgBoxRecorder boxes;
    // "PovRenderCamera=" 1 to 4: views 0 to 3.
    for (int source = 1; source <= 4; ++source) {
        SCOPED_TRACE(source);
        // The session stands on frame 5, every view drawn there.
        time->SetIndex(5);
        time->UpdateDF3SeqGUI(true);
        frame->PaintGLPanel(-1, true);
        ASSERT_TRUE(QueuedEventsHandled());
        for (int f = 17; f <= 19; ++f)
            std::filesystem::remove(mDir.file(wxString::Format("povanim%04d.pov", f).ToStdString()));
        pov->mCPovRender.mCPovRenderCamera.mValue = source;
        Menu(frame, 6072);
        ASSERT_TRUE(QueuedEventsHandled());
        std::vector<std::string> locations;
        for (int f = 17; f <= 19; ++f) {
            locations.push_back(location(f));
            ASSERT_FALSE(locations.back().empty()) << f;
        }
        EXPECT_NE(locations[0], locations[1]);
        EXPECT_NE(locations[1], locations[2]);
        if (seen.empty())
            seen = locations;
        else
            EXPECT_EQ(locations, seen) << "view " << source - 1 << " and view 0 see the frames differently";
        // The renderer draws the last frame's scene.
        const PovRenderResult r = RenderPovScene(mDir.file("povanim0019.pov"), 32, 24);
        EXPECT_TRUE(r.ok) << r.log;
    }
    pov->mCPovRender.mCPovRenderCamera.mValue = 0;
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
}

// A snapshot seen through a view that follows the camera path turns that
// view to its free camera, which starts where the path puts the camera at
// the current time, also when the view was last drawn at another frame.
TEST_F(FrameMainScene, ASnapshotThroughAViewLinkedToThePathSeesThePathAtTheCurrentTime)
{
    FrameMain_cls* frame = StartSmallWithBall();
    PovRay_cls* pov = frame->mpCPovRay;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    PathAlongXOverTwentyFrames(frame);
    // The whole scene in the time line's view: the clock may stand anywhere.
    time->mCActiveAreaMin.mValue = 0;
    time->mCActiveAreaMax.mValue = 19;
    const int path = frame->mpCCameraPathCtrl->GetActiveIndex();
    MsgBoxRecorder boxes;
    // Every view follows the path and is drawn at frame 5; then the clock
    // moves to `f` and the snapshot is exported before any view is drawn
    // again. The location line of its camera.
    auto snapshot = [&](int source, int f) {
        time->SetIndex(5);
        time->UpdateDF3SeqGUI(true);
        frame->PaintGLPanel(-1, true);
        EXPECT_TRUE(QueuedEventsHandled());
        for (int k = 0; k < 4; ++k) {
            frame->GetPCGLCanvas(k)->LinkageConnect(path);
            EXPECT_NEAR(frame->GetPCGLCanvas(k)->mCCamPos.mCPos.mPos[0], 2.0 * 5 / 19, 1e-9) << k;
        }
        frame->PaintGLPanel(-1, true);
        EXPECT_TRUE(QueuedEventsHandled());
        time->SetIndex(static_cast<unsigned int>(f));
        EXPECT_EQ(time->mCurrentFrame, f);
        std::filesystem::remove(mDir.file("povsnap0000.pov"));
        pov->mCPovRender.mCPovRenderCamera.mValue = static_cast<unsigned int>(source);
        Menu(frame, 6071);
        return CameraLocation("povsnap0000.pov");
    };
    // "PovRenderCamera=" 0 follows the active path itself.
    const std::string at15 = snapshot(0, 15);
    const std::string at5 = snapshot(0, 5);
    ASSERT_FALSE(at15.empty());
    ASSERT_NE(at15, at5);
    // 1 to 4: views 0 to 3.
    for (int source = 1; source <= 4; ++source) {
        SCOPED_TRACE(source);
        EXPECT_EQ(snapshot(source, 15), at15) << "view " << source - 1 << " is seen from the frame it was drawn at";
        EXPECT_EQ(frame->GetPCGLCanvas(source - 1)->mCDisplayMode.mValue, 0) << "the view shows its free camera";
    }
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 32, 24);
    EXPECT_TRUE(r.ok) << r.log;
    pov->mCPovRender.mCPovRenderCamera.mValue = 0;
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
}

// Both eyes of a stereo snapshot through any view are offset from that
// view's own camera: the left and right scenes differ, and views that stand
// at one pose give the same pair.
TEST_F(FrameMainScene, BothStereoEyesThroughAnyViewAreOffsetFromThatViewsCamera)
{
    FrameMain_cls* frame = StartSmallWithBall();
    PovRay_cls* pov = frame->mpCPovRay;
    frame->mpCStereoGram->mCStereogramType.mValue = 1;
    PathAlongXOverTwentyFrames(frame);
    frame->GetTimeCtrl()->mCActiveAreaMax.mValue = 19;
    frame->GetTimeCtrl()->SetIndex(7);
    ASSERT_EQ(frame->GetTimeCtrl()->mCurrentFrame, 7);
    const int path = frame->mpCCameraPathCtrl->GetActiveIndex();
    MsgBoxRecorder boxes;
    // "0: Take two stereogram snapshots."
    ModalDialogAnswerer answer([](wxDialog& dialog) {
        static_cast<wxSingleChoiceDialog&>(dialog).SetSelection(0);
        return static_cast<int>(wxID_OK);
    });
    std::vector<std::string> first;
    // "PovRenderCamera=" 1 to 4: views 0 to 3, each following the path.
    for (int source = 1; source <= 4; ++source) {
        SCOPED_TRACE(source);
        for (int k = 0; k < 4; ++k)
            frame->GetPCGLCanvas(k)->LinkageConnect(path);
        frame->PaintGLPanel(-1, true);
        ASSERT_TRUE(QueuedEventsHandled());
        for (const char* name : {"povsnapL0000.pov", "povsnapR0000.pov"})
            std::filesystem::remove(mDir.file(name));
        pov->mCPovRender.mCPovRenderCamera.mValue = static_cast<unsigned int>(source);
        pov->mCPovRender.mCPovStereoEye.mValue = 3;
        Menu(frame, 6071);
        const std::vector<std::string> eyes = {CameraLocation("povsnapL0000.pov"), CameraLocation("povsnapR0000.pov")};
        ASSERT_FALSE(eyes[0].empty());
        ASSERT_FALSE(eyes[1].empty());
        EXPECT_NE(eyes[0], eyes[1]) << "both eyes see from one place";
        if (first.empty())
            first = eyes;
        else
            EXPECT_EQ(eyes, first) << "view " << source - 1 << " and view 0 see the eyes differently";
    }
    for (const char* name : {"povsnapL0000.pov", "povsnapR0000.pov"}) {
        const PovRenderResult r = RenderPovScene(mDir.file(name), 32, 24);
        EXPECT_TRUE(r.ok) << name << "\n" << r.log;
    }
    pov->mCPovRender.mCPovRenderCamera.mValue = 0;
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
}

TEST_F(FrameMainScene, AnIsosurfaceLitByALightAndBothStereoEyesRender)
{
    FrameMain_cls* frame = StartInWorkDir();
    LoadBall(frame);
    // The surface alone: the volume is switched off, a light sits at the
    // camera.
    Menu(frame, 6035);
    for (FilterBase_cls* item : Chain(frame, 0)->GetList())
        if (item->mType == kFilterVolume)
            item->GetPData()->mCValid.mValue = false;
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    ASSERT_TRUE(lights->InsertLightProc(0));
    const double* eye = frame->GetPCGLCanvas(0)->mCCamPos.mCPos.mPos;
    const double point[4] = {eye[0], eye[1], eye[2], 1.0};
    lights->GetPPoint(0)->ExecCommandInitSet(point);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(mpMain->OutputPovRayIO("iso", 0));
    EXPECT_EQ(boxes.count(), 0u);
    const std::string scene = ReadFileBytes(mDir.file("iso.pov"));
    EXPECT_NE(scene.find("light_source{"), std::string::npos);
    EXPECT_NE(scene.find("#macro LIGHTSRC_SPHERE()"), std::string::npos);
    EXPECT_EQ(scene.find("INTERIOR_000()"), std::string::npos) << "the volume is off";
    const PovRenderResult r = RenderPovScene(mDir.file("iso.pov"), 64, 48);
    ASSERT_TRUE(r.ok) << r.log << "\n" << scene;
    const Rgb centre = PixelOf(r.image, 32, 24);
    const Rgb corner = PixelOf(r.image, 1, 1);
    EXPECT_GT(centre.r + centre.g + centre.b, corner.r + corner.g + corner.b + 60)
        << centre.r << " " << centre.g << " " << centre.b;

    // Both eyes of a stereo snapshot: an L and an R scene, each rendered.
    frame->mpCPovRay->mCPovRender.mCPovStereoEye.mValue = 3;
    ModalDialogAnswerer answer([](wxDialog& dialog) {
        static_cast<wxSingleChoiceDialog&>(dialog).SetSelection(0);
        return static_cast<int>(wxID_OK);
    });
    Menu(frame, 6071);
    for (const char* name : {"povsnapL0000.pov", "povsnapR0000.pov"}) {
        ASSERT_TRUE(Exists(name)) << name;
        const PovRenderResult eyeRender = RenderPovScene(mDir.file(name), 32, 24);
        EXPECT_TRUE(eyeRender.ok) << name << "\n" << eyeRender.log;
    }
}

// A box the scene cannot place is told for what it is: bounds too far apart
// to compute their distance, bounds that are no numbers, or no extent.
TEST_F(FrameMainScene, ABoxWithoutAUsableExtentIsToldWhyWhenTheSnapshotIsExported)
{
    FrameMain_cls* frame = StartInWorkDir();
    LoadBall(frame, 8);
    const double inf = std::numeric_limits<double>::infinity();
    const struct Case {
        double box[6];
        const char* says;
    } cases[] = {
        {{-1e308, -1, -1, 1e308, 1, 1},
         "The data box's extent along x, from -1e+308 to 1e+308, overflows: it is too large to compute with."},
        {{-1, -1, -inf, 1, 1, 1}, "The data box's bounds along z are no numbers"},
        {{-1, 0.5, -1, 1, 0.5, 1}, "The data box has no extent along y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        mpMain->mpCBoxSize->ExecCommandInitSet(c.box);
        mpMain->mpCBoxSize->GetPInterpolatedValue(0.0);
        MsgBoxRecorder boxes;
        Menu(frame, 6071);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().message.Contains(c.says)) << boxes.last().message;
        EXPECT_FALSE(boxes.last().message.Contains("no extent") && !wxString(c.says).Contains("no extent"))
            << boxes.last().message;
    }
    const double cube[6] = {-1, -1, -1, 1, 1, 1};
    mpMain->mpCBoxSize->ExecCommandInitSet(cube);
    mpMain->mpCBoxSize->GetPInterpolatedValue(0.0);
}

// The tree rules of a deep octree near the anchor ask for more blocks than
// the views draw: the tree the program builds for them is cut evenly, every
// leaf at one depth, not five octants left whole and three split through.
TEST_F(FrameMainScene, ADeepTreeIsCutEvenlyWhereItsBlocksRunOut)
{
    FrameMain_cls* frame = Start();
    TreeBoxRule_cls* rules = TreeBoxRule_cls::mspCThis;
    ASSERT_NE(rules, nullptr);
    rules->mCDepthMax.mValue = 6;
    rules->mCCritScale.mValue = 60.0;
    rules->mCFocusType.mValue = 2; // the anchor, at the box centre
    DrawingBlock_cls::msCRootBlock.mbUse8Tree = true;
    frame->UpdateDrawingData();
    std::vector<DrawingBlock_cls> list;
    frame->GainDrawingBlockCopies(list, false, false);
    ASSERT_FALSE(list.empty());
    int shallowest = 99, deepest = 0;
    std::function<void(const DrawingBlock_cls&, int)> leaves = [&](const DrawingBlock_cls& b, int depth) {
        if (b.mVCChild.empty()) {
            shallowest = std::min(shallowest, depth);
            deepest = std::max(deepest, depth);
        }
        for (const DrawingBlock_cls& c : b.mVCChild)
            leaves(c, depth + 1);
    };
    leaves(list[0], 0);
    EXPECT_EQ(shallowest, 5) << "a part of the box left whole";
    EXPECT_EQ(deepest, 5);
    DrawingBlock_cls::msCRootBlock.mbUse8Tree = false;
}

TEST_F(FrameMainScene, DensityBoxErrorsOfAllBlocksAndCopiesComeInOneBox)
{
    FrameMain_cls* frame = Start();
    ASSERT_NE(frame, nullptr);
    // A flat data box, mirrored along x and z: four copies, each of which
    // cannot be written.
    const double flat[6] = {-1.0, 0.5, -1.0, 1.0, 0.5, 1.0};
    mpMain->mpCBoxSize->ExecCommandInitSet(flat);
    mpMain->mpCBoxSize->GetPInterpolatedValue(0.0);
    DrawingBlock_cls root;
    root.SetRoot();
    BoxCopyLayout_cls copies;
    copies.mbMirror[0] = copies.mbMirror[2] = true;
    std::vector<DrawingBlock_cls> blocks;
    DrawingBlock_cls::GainDrawingBlockCopies(blocks, root, std::vector<wxString>(8), nullptr, false, copies);
    ASSERT_GE(blocks.size(), 2u);
    for (DrawingBlock_cls& block : blocks)
        block.mbVisible = true;
    MsgBoxRecorder boxes;
    {
        wxFile file(wxString::FromUTF8(mDir.file("flat.pov")), wxFile::write);
        EXPECT_FALSE(mpMain->OutputPovStrObjDensity(file, blocks, DrawingBlock_cls::msCCamGlobalCoord, 0));
    }
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Error");
    // The one fault, told once.
    const wxString message = boxes.last().message;
    EXPECT_NE(message.find("along y"), wxString::npos) << message;
    EXPECT_EQ(message.find("along y"), message.rfind("along y")) << message;
    const double cube[6] = {-1, -1, -1, 1, 1, 1};
    mpMain->mpCBoxSize->ExecCommandInitSet(cube);
    mpMain->mpCBoxSize->GetPInterpolatedValue(0.0);
}

// The Scene dialog with a work area past the new scene length: what is
// played and exported afterwards stays within the scene.
TEST_F(FrameMainScene, AWorkAreaPastTheNewSceneLengthIsNeitherPlayedNorExported)
{
    FrameMain_cls* frame = StartWithRenderDialog();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    Scene_cls* scene = mpMain->mpCScene;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            scene->mSceneLength = 4;
            scene->mWorkAreaMin = 0;
            scene->mWorkAreaMax = 8;
            scene->UpdateItems(true);
            wxWindow* ok = dialog.FindWindow(wxID_OK);
            if (ok == nullptr)
                return static_cast<int>(wxID_CANCEL);
            Press(ok, wxID_OK);
            return dialog.GetReturnCode();
        });
        Menu(frame, 6031);
        ASSERT_EQ(user.count(), 1);
    }
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(time->mCMaxFrame.mValue, 4);
    // Played on from the scene's last frame, the clock stays within it.
    time->mCurrentFrame = 3;
    time->mCRepeat.mValue = false;
    Press(frame->mpCControlPanel, ControlPanel_cls::ID_BUTTON_PLAY_FWD1);
    int highest = 0;
    WaitFor([&] {
        highest = std::max(highest, time->mCurrentFrame);
        return !time->mbPlay;
    }, 5000);
    time->mbPlay = false;
    EXPECT_LE(highest, 4) << "the clock reached frame " << highest << " of a scene of frames 0 to 4";
    MsgBoxRecorder boxes;
    Menu(frame, 6072);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(Exists("povanim0004.pov"));
    EXPECT_FALSE(Exists("povanim0005.pov"));
    EXPECT_FALSE(Exists("povanim0008.pov"));
}
