// The camera and time commands, the camera-path dialog, Help and About.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <cmath>
#include <functional>
#include <sys/stat.h>

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/numdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ProgramFixture.h"
#include "harness/ScreenGrab.h"
#include "preview/clsFBO.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsParameters.h"
#include "animation/clsStereoGram.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsCameraPathGUI.h"
#include "app/clsControlPanel.h"
#include "app/clsHelpLauncher.h"
#include "base/clsUndoManager.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsParametersPanelList.h"
#include "volume/clsDF3SeqCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

class FrameMainCamera : public ProgramTest {
protected:
    void TearDown() override
    {
        HelpLauncher_cls::ResetHooks();
        ProgramTest::TearDown();
    }
    static CameraPath_cls* Path(FrameMain_cls* frame) { return frame->mpCCameraPathCtrl->GetActivePath(); }
    // View 0 as the view the camera keys come from, in its first mode.
    static MainGLCanvas_cls* KeyingView(FrameMain_cls* frame)
    {
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        if (view == nullptr)
            return nullptr;
        GpGLPanelJustHandled = view;
        view->SetDisplayMode(0, false);
        return view;
    }
    // The anchor outlives the window: the tests after one that moves it find
    // it as it was.
    struct KeepAnchor {
        Position_cls anchor = MainGLCanvas_cls::msCAnchorPos;
        ~KeepAnchor() { MainGLCanvas_cls::msCAnchorPos = anchor; }
    };
    // "View and camera config" (6091), its dialog on the screen; null when
    // it does not come up.
    CameraPathGUI_cls* OpenCameraDialog(FrameMain_cls* frame)
    {
        Menu(frame, 6091);
        CameraPathGUI_cls* dialog = frame->mpCCameraPathCtrl->mpCPathDialog;
        return dialog != nullptr && WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 10000) ? dialog : nullptr;
    }
};

TEST_F(FrameMainCamera, KeysComeFromTheLastDraggedViewOnlyWhereItHasAPose)
{
    FrameMain_cls* frame = Start();
    // View 0: the only one the start layout shows.
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    GpGLPanelJustHandled = view;
    CameraPath_cls* path = Path(frame);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCurrentFrame = time->GetMaxFrame() / 2;
    const unsigned int posKeys = path->mCCamPos.GetKeyNumber();
    const unsigned int ancKeys = path->mCAncPos.GetKeyNumber();

    view->SetDisplayMode(3, false);
    const int renders = view->mRenderCount + view->mRefreshRequestCount;
    frame->mbUpdateCameraPos = false;
    Menu(frame, 6101);
    EXPECT_EQ(path->mCCamPos.GetKeyNumber(), posKeys);
    EXPECT_TRUE(frame->mbUpdateCameraPos);
    EXPECT_TRUE(WaitFor([&] { return view->mRenderCount + view->mRefreshRequestCount > renders; }, 5000));

    view->SetDisplayMode(0, false);
    Menu(frame, 6101);
    EXPECT_EQ(path->mCCamPos.GetKeyNumber(), posKeys + 1);

    view->SetDisplayMode(7, false);
    MainGLCanvas_cls::msCAnchorPos.mPos[0] = 0.25;
    Menu(frame, 6102);
    EXPECT_EQ(path->mCAncPos.GetKeyNumber(), ancKeys + 1);

    // Nothing recorded: nothing happens.
    GpGLPanelJustHandled = nullptr;
    frame->mbUpdateCameraPos = false;
    Menu(frame, 6102);
    EXPECT_FALSE(frame->mbUpdateCameraPos);
    GpGLPanelJustHandled = frame->GetPCGLCanvas(0);

    Menu(frame, 6081);
    EXPECT_EQ(MainGLCanvas_cls::msCAnchorPos.mPos[0], 0.0);
}

TEST_F(FrameMainCamera, GoFrameAsksWithinTheSceneAndTakesTheFrameAsGiven)
{
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    long max = -1;
    long answer = 7;
    ModalDialogAnswerer answerer([&](wxDialog& dialog) {
        auto* number = dynamic_cast<wxNumberEntryDialog*>(&dialog);
        if (number == nullptr)
            return static_cast<int>(wxID_CANCEL);
        for (wxWindow* child : dialog.GetChildren()) {
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(child)) {
                max = spin->GetMax();
                spin->SetValue(static_cast<int>(answer));
            }
        }
        return static_cast<int>(answer < 0 ? wxID_CANCEL : wxID_OK);
    });
    time->SetMaxFrame(20);
    time->mCStep.mValue = 2;
    Menu(frame, 6028);
    EXPECT_EQ(max, time->GetMaxFrame());
    EXPECT_EQ(time->mCurrentFrame, 7);

    answer = -1;
    Menu(frame, 6028);
    EXPECT_EQ(time->mCurrentFrame, 7);

    time->SetMaxFrame(0);
    time->mCurrentFrame = 0;
    answer = 0;
    Menu(frame, 6028);
    EXPECT_EQ(max, 0);
    EXPECT_EQ(time->mCurrentFrame, 0);
}

TEST_F(FrameMainCamera, CameraPathDialogShowsTheRowsThatApplyAndKeysOneComponent)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = frame->mpCCameraPathCtrl->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "View and Camera Configure");
    EXPECT_EQ(dialog->GetGeometryChoiceCount(), frame->mCGLInfo.IsFBOCapable() && FBO_cls::msbSupported ? 4 : 2);

    // Fish-eye shows the pitch and distortion rows of that view's page.
    MultiNumericalInputsPanel_cls* page = dialog->mpCMNum[0];
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    view->mCGLGeometry.mValue = 0;
    dialog->HideAndShowAll();
    EXPECT_FALSE(page->Item(dialog->mIdxPitch + 1).GetPCtrlWindow()->IsShown());
    EXPECT_FALSE(page->Item(dialog->mIdxDistortion + 1).GetPCtrlWindow()->IsShown());
    view->mCGLGeometry.mValue = 2;
    dialog->HideAndShowAll();
    EXPECT_TRUE(page->Item(dialog->mIdxPitch + 1).GetPCtrlWindow()->IsShown());
    EXPECT_TRUE(page->Item(dialog->mIdxDistortion + 1).GetPCtrlWindow()->IsShown());

    // Point Sky shows the sky vector.
    CameraPath_cls* path = Path(frame);
    MultiNumericalInputsPanel_cls* camera = dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH];
    path->mCUseSky.mValue = false;
    dialog->HideAndShowAll();
    EXPECT_FALSE(camera->Item(dialog->mIdxPathSky).GetPCtrlWindow()->IsShown());
    path->mCUseSky.mValue = true;
    dialog->HideAndShowAll();
    EXPECT_TRUE(camera->Item(dialog->mIdxPathSky).GetPCtrlWindow()->IsShown());

    // Position Y edited at a time between keys: X and Z keyed at their
    // interpolated values.
    Parameters_cls& pos = path->mCCamPos;
    const double a[3] = {0, 0, 4};
    const double b[3] = {2, 0, 8};
    pos.InsertKey(0.0, a);
    pos.InsertKey(1.0, b);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCurrentFrame = time->GetMaxFrame() / 2;
    const double t = time->GetDoubleIndex(-1);
    dialog->ReconnectPath();
    const double* expected = pos.GetPInterpolatedValue(t);
    const double x = expected[0], z = expected[2];
    dialog->ReconnectPath();
    const unsigned int keys = pos.GetKeyNumber();
    GeneralPointer_cls& y = camera->Item(dialog->mIdxPathPos + 1);
    static_cast<wxTextCtrl*>(y.GetPCtrlWindow())->ChangeValue("3");
    camera->UpdateFromText(dialog->mIdxPathPos + 1);
    camera->AssignBase(dialog->mIdxPathPos + 1);
    EXPECT_EQ(pos.GetKeyNumber(), keys + 1);
    const double* now = pos.GetPInterpolatedValue(t);
    EXPECT_NEAR(now[0], x, 1e-9);
    EXPECT_NEAR(now[1], 3.0, 1e-6);
    EXPECT_NEAR(now[2], z, 1e-9);

    // Add, then undo: the camera count is as before.
    const int cameras = frame->mpCCameraPathCtrl->GetCameraNum();
    wxCommandEvent add(wxEVT_BUTTON, CameraPathGUI_cls::ID_ADD);
    CameraPathGUI_cls::FuncHookButton(camera, &add);
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), cameras + 1);
    Menu(frame, 6026);
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), cameras);
}

TEST_F(FrameMainCamera, AboutTellsWhatTheProgramRunsOn)
{
    FrameMain_cls* frame = Start();
    ASSERT_TRUE(WaitFor([&] { return frame->GetPCGLCanvas(0)->mbGLReady && frame->mCGLInfo.mMajor > 0; }, 10000));
    const wxString text = frame->GetAboutText();
    wxArrayString lines = wxSplit(text, '\n', '\0');
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Brantholm Quorvane v 0.776");
    EXPECT_EQ(lines[1], "Powered by wxWidgets 3.2.2");
    EXPECT_TRUE(lines[2].StartsWith("running under "));
    EXPECT_TRUE(lines[3].StartsWith("free memory ") && lines[3].EndsWith(" MB"));
    EXPECT_EQ(lines[4], wxString::Format("CoreNumber: %d", wxThread::GetCPUCount()));
    EXPECT_TRUE(lines[5].StartsWith("OpenGL: 4.5") && lines[5].EndsWith(".x")) << lines[5];
    EXPECT_EQ(lines[6], "3DTexture Support: yes");
    EXPECT_EQ(lines[7], "PBO Supported: yes");
    EXPECT_EQ(lines[8], "FBO Supported: yes");
    EXPECT_EQ(lines[9], wxString::Format("pid %d", static_cast<int>(getpid())));

    wxString title;
    wxString shown;
    std::vector<wxString> cut;
    int lineCount = 0;
    ModalDialogAnswerer answer([&](wxDialog& dialog) {
        title = dialog.GetTitle();
        for (wxWindow* child : dialog.GetChildren()) {
            auto* label = dynamic_cast<wxStaticText*>(child);
            if (label == nullptr)
                continue;
            shown = label->GetLabel();
            // Every line of the box fits its width, and the label is high
            // enough for all of them.
            const wxSize size = label->GetSize();
            const wxArrayString rows = wxSplit(shown, '\n', '\0');
            lineCount = static_cast<int>(rows.size());
            for (const wxString& row : rows)
                if (label->GetTextExtent(row).GetWidth() > size.GetWidth())
                    cut.push_back(row);
            if (size.GetHeight() < lineCount * label->GetCharHeight())
                cut.push_back(wxString::Format("height %d for %d lines", size.GetHeight(), lineCount));
        }
        return static_cast<int>(wxID_OK);
    });
    Menu(frame, 5014);
    EXPECT_EQ(title, "About Brantholm Quorvane");
    EXPECT_TRUE(shown.StartsWith("Brantholm Quorvane v 0.776\n"));
    for (const wxString& row : cut)
        ADD_FAILURE() << "cut off: " << row;
    // Wrapping only breaks lines: the words are the text's own, the last
    // credit line whole.
    // (The free memory may change between the two texts.)
    auto flat = [](wxString all) {
        all.Replace("\n", " ");
        const int from = all.Find("free memory ");
        const int to = all.Find(" MB ");
        if (from != wxNOT_FOUND && to > from)
            all.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
        return all;
    };
    EXPECT_EQ(flat(shown), flat(text));
    EXPECT_TRUE(shown.EndsWith("mathematical morphology"));
    EXPECT_GE(lineCount, static_cast<int>(lines.size()));
}

TEST_F(FrameMainCamera, HelpRunsOneViewerAndEndsItWithTheWindow)
{
    // A viewer that notes the signal that ends it.
    const std::string viewer = mDir.file("viewer.sh");
    const std::string note = mDir.file("signal.txt");
    WriteFileBytes(viewer, "#!/bin/sh\ntrap 'echo 15 > \"" + note +
                               "\"; exit 0' TERM\necho \"$1\" > \"" + mDir.file("file.txt") +
                               "\"\nwhile true; do sleep 0.05; done\n");
    chmod(viewer.c_str(), 0755);
    int starts = 0;
    int browsers = 0;
    bool handler = true;
    HelpLauncher_cls::ResetHooks();
    HelpLauncher_cls::msHooks.mFuncOpenCommand = [&](const wxString& ext, const wxString& file) {
        EXPECT_EQ(ext, "chm");
        return handler ? wxString::FromUTF8(viewer) + " '" + file + "'" : wxString();
    };
    auto start = HelpLauncher_cls::msHooks.mFuncStart;
    HelpLauncher_cls::msHooks.mFuncStart = [&, start](const std::vector<wxString>& argv, wxProcess* process) {
        ++starts;
        return start(argv, process);
    };
    HelpLauncher_cls::msHooks.mFuncBrowser = [&](const wxString&) { ++browsers; };

    FrameMain_cls* frame = Start();
    Menu(frame, 6098);
    Menu(frame, 6098);
    EXPECT_EQ(starts, 1);
    ASSERT_NE(frame->mpCHelpLauncher, nullptr);
    // The viewer may have made its file and not yet written the line.
    const std::string helpLine = std::string(HelpLauncher_cls::kHelpFile) + "\n";
    EXPECT_TRUE(WaitFor([&] { return ReadFileBytes(mDir.file("file.txt")) == helpLine; }))
        << ReadFileBytes(mDir.file("file.txt"));

    // The viewer ends: Help starts it again.
    kill(static_cast<pid_t>(frame->mpCHelpLauncher->mProcessId), SIGTERM);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCHelpLauncher == nullptr; }));
    std::filesystem::remove(note);
    std::filesystem::remove(mDir.file("file.txt"));
    Menu(frame, 6098);
    EXPECT_EQ(starts, 2);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCHelpLauncher != nullptr && frame->mpCHelpLauncher->mProcessId > 0; }));
    // The viewer writes the file once it listens for the signal.
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(mDir.file("file.txt")); }));
    const std::string process = "/proc/" + std::to_string(frame->mpCHelpLauncher->mProcessId);

    // Closing the window ends the viewer with signal 15.
    Stop();
    EXPECT_TRUE(WaitFor([&] { return ReadFileBytes(note) == "15\n"; })) << ReadFileBytes(note);
    // Its end is reported before the next start.
    EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(process); }, 10000));

    // No program for "chm": the browser once, then nothing.
    handler = false;
    starts = 0;
    frame = Start();
    Menu(frame, 6098);
    Menu(frame, 6098);
    EXPECT_EQ(browsers, 1);
    EXPECT_EQ(starts, 0);
}

} // namespace

namespace {

// The up vector of a camera key is perpendicular to the view direction.
double UpDotFront(CameraPath_cls* path, size_t i)
{
    const double* pos = path->mCCamPos.mVCKeyFrame[i].mpValue;
    const double* up = path->mCCamTop.mVCKeyFrame[i].mpValue;
    const double* anchor = path->mCAncPos.GetPInterpolatedValue(path->mCCamPos.mVCKeyFrame[i].mTime, 0.0);
    double dot = 0.0;
    for (int a = 0; a < 3; ++a)
        dot += (anchor[a] - pos[a]) * up[a];
    return dot;
}

} // namespace

TEST_F(FrameMainCamera, ACameraKeyFromTheTimeLineStraightensTheUpVectorInOneStep)
{
    FrameMain_cls* frame = Start();
    CameraPath_cls* path = Path(frame);
    ASSERT_NE(path, nullptr);
    const double pos[3] = {0.0, 0.0, 5.0};
    const double anchor[3] = {0.0, 0.0, 0.0};
    const double slanted[3] = {0.0, 1.0, 1.0};
    path->mCCamPos.ExecCommandInitSet(pos);
    path->mCAncPos.ExecCommandInitSet(anchor);
    path->mCCamTop.ExecCommandInitSet(slanted);
    GCUndoList.Clear();
    ASSERT_NE(UpDotFront(path, 0), 0.0);

    // The camera row is active from the start: a key is inserted on it.
    DF3SeqGUI_cls* timeLine = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
    timeLine->ActivatePanel("[Cam XYZ]", true, false);
    timeLine->SelectKeyFrame(0.5, 0.0);
    ASSERT_EQ(path->mCCamPos.GetKeyNumber(), 2u);
    EXPECT_NEAR(UpDotFront(path, 0), 0.0, 1e-12);
    // Insert and straightening are one undo step.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(path->mCCamPos.GetKeyNumber(), 1u);
    EXPECT_NE(UpDotFront(path, 0), 0.0);
    EXPECT_FALSE(GCUndoList.UndoCurrent());
}

// "Set Key [POS]" and "Set Key [ANC]" pressed twice at one pose and one
// frame, from the menu, the play strip and the view's pop-up menu: the
// second press finds its keys already there and records nothing, so one
// Edit > Undo takes the key away and Redo brings it back.
TEST_F(FrameMainCamera, PressingSetKeyAgainAtOnePoseIsNoUndoStep)
{
    FrameMain_cls* frame = Start();
    CameraPath_cls* path = Path(frame);
    ASSERT_NE(path, nullptr);
    MainGLCanvas_cls* view = KeyingView(frame);
    ASSERT_NE(view, nullptr);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    const KeepAnchor keepAnchor;
    auto fromView = [view](int id) {
        return [view, id] {
            wxCommandEvent item(wxEVT_MENU, id);
            item.SetEventObject(view);
            view->ProcessWindowEvent(item);
        };
    };
    auto fromStrip = [frame](int id) { return [frame, id] { Press(frame->mpCControlPanel, id); }; };
    auto fromMenu = [this, frame](int id) { return [this, frame, id] { Menu(frame, id); }; };
    // What the user sees of the keys a press sets: the camera's position
    // and up keys, or the anchor's keys.
    auto posKeys = [path] { return (path->mCCamPos.Serialize() + path->mCCamTop.Serialize()).utf8_string(); };
    auto ancKeys = [path] { return path->mCAncPos.Serialize().utf8_string(); };
    struct Sender {
        const char* name;
        std::function<void()> press;
        std::function<std::string()> keys;
    };
    const Sender senders[] = {
        {"menu [POS]", fromMenu(6101), posKeys},
        {"play strip [POS]", fromStrip(ControlPanel_cls::ID_BUTTON_SET_KEY_POS), posKeys},
        {"view pop-up [POS]", fromView(MainGLCanvas_cls::ID_MENU_SET_KEY_POS), posKeys},
        {"menu [ANC]", fromMenu(6102), ancKeys},
        {"play strip [ANC]", fromStrip(ControlPanel_cls::ID_BUTTON_SET_KEY_ANC), ancKeys},
        {"view pop-up [ANC]", fromView(MainGLCanvas_cls::ID_MENU_SET_KEY_ANC), ancKeys},
    };
    int frameNumber = 10;
    for (const Sender& sender : senders) {
        SCOPED_TRACE(sender.name);
        // A frame and a pose of its own: the first press sets a new key.
        frameNumber += 10;
        time->mCurrentFrame = frameNumber;
        view->mCCamPos.mCPos.mPos[0] = 0.1 * frameNumber;
        MainGLCanvas_cls::msCAnchorPos.mPos[1] = 0.01 * frameNumber;
        const std::string before = sender.keys();
        const size_t steps = GCUndoList.GetCurrent();

        sender.press();
        ASSERT_TRUE(QueuedEventsHandled());
        const std::string keyed = sender.keys();
        ASSERT_NE(keyed, before);
        const size_t stepsKeyed = GCUndoList.GetCurrent();
        ASSERT_GT(stepsKeyed, steps);

        sender.press();
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(sender.keys(), keyed);
        EXPECT_EQ(GCUndoList.GetCurrent(), stepsKeyed) << "the same keys again made an undo step";

        Menu(frame, wxID_UNDO);
        EXPECT_EQ(sender.keys(), before) << "one Undo did not take the key away";
        EXPECT_EQ(GCUndoList.GetCurrent(), steps);
        Menu(frame, wxID_REDO);
        EXPECT_EQ(sender.keys(), keyed);
        EXPECT_EQ(GCUndoList.GetCurrent(), stepsKeyed);
    }

    // The pose moved at the frame keyed from the menu changes that key: one
    // step, whose Undo gives the key its former values back.
    time->mCurrentFrame = 20;
    view->mCCamPos.mCPos.mPos[0] = 2.0;
    const std::string keyed = posKeys();
    const size_t steps = GCUndoList.GetCurrent();
    Menu(frame, 6101);
    ASSERT_EQ(posKeys(), keyed) << "the frame's key does not hold the pose set there";
    ASSERT_EQ(GCUndoList.GetCurrent(), steps);
    view->mCCamPos.mCPos.mPos[2] += 1.0;
    Menu(frame, 6101);
    const std::string moved = posKeys();
    ASSERT_NE(moved, keyed);
    EXPECT_GT(GCUndoList.GetCurrent(), steps);
    Menu(frame, wxID_UNDO);
    EXPECT_EQ(posKeys(), keyed);
    EXPECT_EQ(GCUndoList.GetCurrent(), steps);
    Menu(frame, wxID_REDO);
    EXPECT_EQ(posKeys(), moved);

    // Right after the history was emptied (a project opened), keys already
    // there leave nothing to undo.
    GCUndoList.Clear();
    Menu(frame, 6101);
    time->mCurrentFrame = 50;
    MainGLCanvas_cls::msCAnchorPos.mPos[1] = 0.5;
    const std::string anchors = ancKeys();
    Menu(frame, 6102);
    EXPECT_EQ(posKeys(), moved);
    EXPECT_EQ(ancKeys(), anchors);
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    EXPECT_FALSE(GCUndoList.UndoCurrent());
}

namespace {

// How many cameras the camera-path dialog offers in its camera list.
unsigned int CamerasListed(CameraPathGUI_cls* dialog)
{
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH];
    auto* list = dynamic_cast<wxItemContainerImmutable*>(form->GetPCwxWindow(dialog->mIdxActivePath));
    return list != nullptr ? list->GetCount() : 0u;
}

} // namespace

// "Set Key [POS]" and "Set Key [ANC]" on a frame that has a key already
// take the new pose and keep what the user gave the key: the scale of a
// HERMITE (SEMIAUTO) position key, both tangents of a HERMITE anchor key,
// as the key dialog's edits keep them.
TEST_F(FrameMainCamera, SettingAKeyAgainKeepsTheTangentsTheUserGaveIt)
{
    FrameMain_cls* frame = Start();
    CameraPath_cls* path = Path(frame);
    ASSERT_NE(path, nullptr);
    MainGLCanvas_cls* view = KeyingView(frame);
    ASSERT_NE(view, nullptr);
    const KeepAnchor keepAnchor;
    const double t = 50.0 / 99;
    const double p1[3] = {1, 0, 1.5}, scale[3] = {2.0, 0, 0}, d1[3] = {0.5, 0.25, 0.125};
    Parameters_cls& pos = path->mCCamPos;
    Parameters_cls& anc = path->mCAncPos;
    pos.ExecCommandSetKey(t, p1, KeyFrame_cls::INTERP_HERMITE_SEMIAUTO, nullptr, scale);
    path->mCCamTop.ExecCommandSetKey(t, path->mCCamTop.GetPInterpolatedValue(t), KeyFrame_cls::INTERP_LINEAR, nullptr,
                                     nullptr);
    anc.mCTimeDepend.mValue = true;
    anc.ExecCommandSetKey(t, p1, KeyFrame_cls::INTERP_HERMITE, d1, scale);
    const int posKey = pos.OnWhichKeyFrame(t, 1e-9);
    ASSERT_GE(posKey, 0);
    frame->GetTimeCtrl()->mCurrentFrame = 50;

    view->mCCamPos.mCPos.mPos[0] = 2.0;
    view->mCCamPos.mCPos.mPos[1] = 0.0;
    view->mCCamPos.mCPos.mPos[2] = 1.5;
    Menu(frame, 6101);
    ASSERT_TRUE(QueuedEventsHandled());
    const KeyFrame_cls& key = pos.mVCKeyFrame[static_cast<size_t>(pos.OnWhichKeyFrame(t, 1e-9))];
    EXPECT_EQ(key.mpValue[0], 2.0) << "the key takes the view's position";
    EXPECT_EQ(key.mType, KeyFrame_cls::INTERP_HERMITE_SEMIAUTO);
    EXPECT_EQ(key.mpD2[0], 2.0) << "the key's scale";

    MainGLCanvas_cls::msCAnchorPos.mPos[0] = 0.75;
    MainGLCanvas_cls::msCAnchorPos.mPos[1] = 0.5;
    MainGLCanvas_cls::msCAnchorPos.mPos[2] = 0.25;
    Menu(frame, 6102);
    ASSERT_TRUE(QueuedEventsHandled());
    const int ancKey = anc.OnWhichKeyFrame(t, 1e-9);
    ASSERT_GE(ancKey, 0);
    const KeyFrame_cls& anchorKey = anc.mVCKeyFrame[static_cast<size_t>(ancKey)];
    EXPECT_EQ(anchorKey.mpValue[1], 0.5) << "the key takes the anchor";
    EXPECT_EQ(anchorKey.mType, KeyFrame_cls::INTERP_HERMITE);
    EXPECT_EQ(std::vector<double>(anchorKey.mpD1, anchorKey.mpD1 + 3), std::vector<double>(d1, d1 + 3));
    EXPECT_EQ(anchorKey.mpD2[0], 2.0);
}

TEST_F(FrameMainCamera, TheOpenCameraDialogListsTheCamerasOfAProjectOpenedOrImported)
{
    FrameMain_cls* frame = Start();
    ASSERT_TRUE(frame->mpCCameraPathCtrl->AddPath());
    ASSERT_TRUE(frame->mpCCameraPathCtrl->AddPath());
    const std::string three = mDir.file("three.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(three), true));
    // A file of the scene's other parts and no camera at all.
    const std::string none = mDir.file("nocamera.qvr");
    WriteFileBytes(none, "StereogramType=0\nHOTSPOT_NUM=0\n");
    Stop();

    frame = Start();
    ASSERT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), 1);
    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = frame->mpCCameraPathCtrl->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 10000));
    EXPECT_EQ(CamerasListed(dialog), 1u);

    // The project is opened with the dialog still open.
    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, three));
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), 3);
    EXPECT_EQ(CamerasListed(dialog), 3u);

    // Importing the camera paths of a file that has none: the scene keeps
    // one camera, which the views and the next save have.
    ASSERT_EQ(ImportByMenu(frame, 6008, none), 2);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), 1);
    EXPECT_EQ(CamerasListed(dialog), 1u);
    const std::string saved = mDir.file("saved.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
    const std::string text = ReadFileBytes(saved);
    EXPECT_NE(text.find("--CameraPath\n"), std::string::npos);
    EXPECT_EQ(text.find("--CameraPath\n"), text.rfind("--CameraPath\n")) << "one camera block";
    EXPECT_NE(text.find("CameraNum=1\n"), std::string::npos);
    EXPECT_TRUE(boxes.shown().empty());
}

// An import from a file that cannot be read keeps the scene's cameras and
// says so; the camera dialog then adds cameras with its Add button up to
// the sixteen the table holds, and its camera list follows each one.
TEST_F(FrameMainCamera, AnUnreadableImportKeepsTheCamerasAndTheDialogAddsUpToSixteen)
{
    FrameMain_cls* frame = Start();
    CameraPathCtrl_cls* paths = frame->mpCCameraPathCtrl;
    ASSERT_EQ(paths->GetCameraNum(), 1);
    MsgBoxRecorder boxes;
    ASSERT_EQ(ImportByMenu(frame, 6008, mDir.file("missing.qvr")), 2);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(paths->GetCameraNum(), 1);
    EXPECT_GE(boxes.count(), 1u);

    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = paths->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 10000));
    wxWindow* add = nullptr;
    std::function<void(wxWindow*)> find = [&](wxWindow* w) {
        if (dynamic_cast<wxButton*>(w) != nullptr && w->GetLabel() == "Add")
            add = w;
        for (wxWindow* child : w->GetChildren())
            find(child);
    };
    find(dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH]);
    ASSERT_NE(add, nullptr);
    // Four presses more than the table holds.
    for (int i = 0; i < 19; ++i) {
        Press(add, add->GetId());
        ASSERT_TRUE(QueuedEventsHandled());
    }
    EXPECT_EQ(paths->GetCameraNum(), 16);
    ASSERT_EQ(CamerasListed(dialog), 16u);
    auto* list = dynamic_cast<wxItemContainerImmutable*>(
        dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH]->GetPCwxWindow(dialog->mIdxActivePath));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetString(0), "Cam0");
    EXPECT_EQ(list->GetString(15), "Cam15");
}

// The camera dialog open beside the time line: a camera number edited in
// the key dialog of its time-line row is shown in the dialog at once.
TEST_F(FrameMainCamera, TheCameraDialogShowsAnAnchorEditedInTheTimeLinesKeyDialog)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = frame->mpCCameraPathCtrl->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 10000));
    MultiNumericalInputsPanel_cls* camera = dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH];
    auto* anchorX = dynamic_cast<wxTextCtrl*>(camera->Item(dialog->mIdxPathAnc).GetPCtrlWindow());
    ASSERT_NE(anchorX, nullptr);
    const wxString before = anchorX->GetValue();
    ASSERT_FALSE(before.StartsWith("0.4321"));

    TimeLinePanel_cls* strip = StripOf(frame, &Path(frame)->mCAncPos);
    ASSERT_NE(strip, nullptr);
    // What the dialog's opening asked for has been done: the edit alone
    // must bring the dialog up to date.
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(EditKeyByMenu(strip, [](MultiNumericalInputs_cls& form) {
                  if (auto* x = dynamic_cast<wxTextCtrl*>(form.GetPCwxWindow(1)))
                      x->ChangeValue("0.4321");
              }),
              1);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_NEAR(Path(frame)->mCAncPos.GetPInterpolatedValue(0.0)[0], 0.4321, 1e-6);
    EXPECT_TRUE(anchorX->GetValue().StartsWith("0.4321")) << anchorX->GetValue();

    // Undo and Redo of that edit reach the dialog as well.
    Menu(frame, wxID_UNDO);
    EXPECT_TRUE(WaitFor([&] { return !anchorX->GetValue().StartsWith("0.4321"); }, 5000));
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_NE(Path(frame)->mCAncPos.GetPInterpolatedValue(0.0)[0], 0.4321);
    EXPECT_EQ(anchorX->GetValue(), before);
    Menu(frame, wxID_REDO);
    EXPECT_TRUE(WaitFor([&] { return anchorX->GetValue().StartsWith("0.4321"); }, 5000));
    EXPECT_TRUE(QueuedEventsHandled());
    EXPECT_NEAR(Path(frame)->mCAncPos.GetPInterpolatedValue(0.0)[0], 0.4321, 1e-6);
}

// Edit › "Use time-remap" switched on, then Undo and Redo: the switch and
// its fresh curve come and go as one step, so every frame shows its own
// data frame after the undo, and the menu tick and the "[Time Remap]" row
// follow the switch both ways.
TEST_F(FrameMainCamera, UndoAfterSwitchingTheTimeRemapOnKeepsEveryFrameOnItsData)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ParametersPanel_cls* row =
        frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCParametersPanelList->GetPPanel(wxT("[Time Remap]"));
    ASSERT_NE(row, nullptr);
    wxMenuBar* menus = frame->GetMenuBar();
    time->SetIndex(60);
    ASSERT_EQ(time->GetRemappedIndex(-1), 60);
    const size_t steps = GCUndoList.GetCurrent();
    // The menu item ticks itself, then sends its command.
    menus->Check(FrameMain_cls::ID_MENU_TIME_REMAP, true);
    wxCommandEvent on(wxEVT_MENU, FrameMain_cls::ID_MENU_TIME_REMAP);
    on.SetEventObject(frame);
    on.SetInt(1);
    frame->ProcessWindowEvent(on);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_TRUE(time->mCUseTimeRemap.mValue);
    ASSERT_EQ(time->GetRemappedIndex(-1), 60) << "the fresh remap curve maps each frame to itself";
    const wxString curve = time->mCTimeRemap.Serialize();

    const struct {
        const char* what;
        int command;
        bool remap;
    } moves[] = {{"undo", 6026, false}, {"redo", 6027, true}, {"undo again", 6026, false}};
    for (const auto& s : moves) {
        SCOPED_TRACE(s.what);
        Menu(frame, s.command);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(time->mCUseTimeRemap.mValue, s.remap);
        EXPECT_EQ(menus->IsChecked(FrameMain_cls::ID_MENU_TIME_REMAP), s.remap);
        EXPECT_EQ(row->IsShown(), s.remap);
        for (int f : {0, 30, 60, 99})
            EXPECT_EQ(time->GetRemappedIndex(f), f) << "frame " << f << " shows another data frame";
        if (s.remap)
            EXPECT_EQ(time->mCTimeRemap.Serialize(), curve);
    }
    EXPECT_EQ(GCUndoList.GetCurrent(), steps) << "the undo went past the switch";
    EXPECT_TRUE(boxes.shown().empty());
}

namespace {

// The button of that label on a page of the camera dialog.
wxWindow* ButtonOf(wxWindow* page, const wxString& label)
{
    for (wxWindow* child : page->GetChildren()) {
        if (dynamic_cast<wxButton*>(child) != nullptr && child->GetLabel() == label)
            return child;
        if (wxWindow* inner = ButtonOf(child, label))
            return inner;
    }
    return nullptr;
}

// The user ticks or clears a check box of a form.
void Tick(MultiNumericalInputsPanel_cls* form, int index, bool on)
{
    auto* box = dynamic_cast<wxCheckBox*>(form->GetPCwxWindow(index));
    ASSERT_NE(box, nullptr);
    box->SetValue(on);
    wxCommandEvent tick(wxEVT_CHECKBOX, box->GetId());
    tick.SetEventObject(box);
    tick.SetInt(on ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(tick);
}

} // namespace

// A project opened while the camera dialog is open brings a fish-eye view
// and a camera that points its sky: their rows come up on the pages; the
// view's perspective toggled from its own menu takes its rows away again.
TEST_F(FrameMainCamera, TheOpenCameraDialogShowsTheRowsAnOpenedProjectCallsFor)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    view->mCGLGeometry.mValue = 2;
    Path(frame)->mCUseSky.mValue = true;
    const std::string project = mDir.file("fisheye.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    ASSERT_NE(ReadFileBytes(project).find("Panel0GLGeometry=2\n"), std::string::npos);
    view->mCGLGeometry.mValue = 0;
    Path(frame)->mCUseSky.mValue = false;

    CameraPathGUI_cls* dialog = OpenCameraDialog(frame);
    ASSERT_NE(dialog, nullptr);
    MultiNumericalInputsPanel_cls* page = dialog->mpCMNum[0];
    MultiNumericalInputsPanel_cls* camera = dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH];
    ASSERT_FALSE(Shown(page, dialog->mIdxPitch + 1));
    ASSERT_FALSE(Shown(camera, dialog->mIdxPathSky));

    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(view->mCGLGeometry.mValue, 2);
    ASSERT_TRUE(Path(frame)->mCUseSky.mValue);
    auto* geometry = dynamic_cast<wxItemContainerImmutable*>(page->GetPCwxWindow(dialog->mIdxGeometry));
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->GetStringSelection(), "FishEye");
    EXPECT_TRUE(Shown(page, dialog->mIdxPitch + 1)) << "Pitch Angle of a fish-eye view";
    EXPECT_TRUE(Shown(page, dialog->mIdxDistortion + 1)) << "Distortion of a fish-eye view";
    EXPECT_TRUE(Shown(camera, dialog->mIdxPathSky)) << "Sky Vector of a camera pointing its sky";
    EXPECT_FALSE(Shown(dialog->mpCMNum[1], dialog->mIdxPitch + 1)) << "another view's page";

    // The view's own menu takes it back to the plain perspective.
    wxCommandEvent toggle(wxEVT_MENU, MainGLCanvas_cls::ID_MENU_TOGGLE_PERSPECTIVE);
    toggle.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(toggle);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_NE(view->mCGLGeometry.mValue, 2);
    EXPECT_FALSE(Shown(page, dialog->mIdxPitch + 1));
    EXPECT_FALSE(Shown(page, dialog->mIdxDistortion + 1));
    EXPECT_TRUE(Shown(camera, dialog->mIdxPathSky));
}

// The dialog's Delete takes the active camera away: the camera that comes
// in its place shows its own Sky Vector row, through Undo and Redo too.
TEST_F(FrameMainCamera, TheSkyRowFollowsTheCameraThatDeleteAndUndoMakeActive)
{
    FrameMain_cls* frame = Start();
    CameraPathCtrl_cls* paths = frame->mpCCameraPathCtrl;
    CameraPathGUI_cls* dialog = OpenCameraDialog(frame);
    ASSERT_NE(dialog, nullptr);
    MultiNumericalInputsPanel_cls* camera = dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH];
    wxWindow* add = ButtonOf(camera, "Add");
    wxWindow* remove = ButtonOf(camera, "Delete");
    ASSERT_NE(add, nullptr);
    ASSERT_NE(remove, nullptr);

    // Cam0 points its sky, Cam1 (added) does not; Cam0 is active.
    Press(add, add->GetId());
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(paths->GetCameraNum(), 2);
    ASSERT_TRUE(ChooseInFormList(camera, dialog->mIdxActivePath, 0));
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(paths->GetActiveIndex(), 0);
    Tick(camera, dialog->mIdxPointSky, true);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_TRUE(paths->GetActivePath()->mCUseSky.mValue);
    ASSERT_FALSE(paths->GetPath(1)->mCUseSky.mValue);
    ASSERT_TRUE(Shown(camera, dialog->mIdxPathSky));

    const struct {
        const char* what;
        int command; // 0: the dialog's Delete
        int cameras;
        bool sky;
    } steps[] = {{"delete", 0, 1, false}, {"undo", 6026, 2, true}, {"redo", 6027, 1, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.command == 0)
            Press(remove, remove->GetId());
        else
            Menu(frame, s.command);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(paths->GetCameraNum(), s.cameras);
        ASSERT_EQ(paths->GetActivePath()->mCUseSky.mValue, s.sky);
        EXPECT_EQ(Shown(camera, dialog->mIdxPathSky), s.sky);
        auto* box = dynamic_cast<wxCheckBox*>(camera->GetPCwxWindow(dialog->mIdxPointSky));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetValue(), s.sky);
    }
}

// "Apply to All" on one view's page: every other view's page shows the
// settings its view took over, and an edit there keeps them.
TEST_F(FrameMainCamera, ApplyToAllShowsTheCopiedSettingsOnEveryViewPage)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* source = frame->GetPCGLCanvas(0);
    MainGLCanvas_cls* other = frame->GetPCGLCanvas(1);
    source->mCDistortion.mValue = true;
    source->mCFisheyeGrid.mValue = true;
    other->mCDistortion.mValue = false;
    other->mCFisheyeGrid.mValue = false;
    other->mCGLGeometry.mValue = 2;
    CameraPathGUI_cls* dialog = OpenCameraDialog(frame);
    ASSERT_NE(dialog, nullptr);
    dialog->mpCNoteView->SetSelection(0);
    ASSERT_TRUE(QueuedEventsHandled());
    MultiNumericalInputsPanel_cls* page = dialog->mpCMNum[1];
    auto* distortion = dynamic_cast<wxCheckBox*>(page->GetPCwxWindow(dialog->mIdxDistortion + 1));
    auto* grid = dynamic_cast<wxCheckBox*>(page->GetPCwxWindow(dialog->mIdxDistortion + 2));
    ASSERT_NE(distortion, nullptr);
    ASSERT_NE(grid, nullptr);
    ASSERT_FALSE(distortion->GetValue());

    wxWindow* apply = ButtonOf(dialog->mpCMNum[CameraPathGUI_cls::FORM_ADVANCED], "Apply to All");
    ASSERT_NE(apply, nullptr);
    Press(apply, apply->GetId());
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_TRUE(other->mCDistortion.mValue);
    ASSERT_TRUE(other->mCFisheyeGrid.mValue);
    dialog->mpCNoteView->SetSelection(1);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(distortion->GetValue()) << "View1's Distortion";
    EXPECT_TRUE(grid->GetValue()) << "View1's Fisheye Grid";

    // Fisheye Grid cleared on View1's page: its Distortion stays on.
    Tick(page, dialog->mIdxDistortion + 2, false);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_FALSE(other->mCFisheyeGrid.mValue);
    EXPECT_TRUE(other->mCDistortion.mValue) << "a stale box written back";
}

// The camera dialog open while the anchor commands of the Edit menu and of
// a view's pop-up menu change the common anchor, and while "Move to camera"
// and "Link/Unlink to Cam" move view 0's camera: the first view page shows
// the new numbers.
TEST_F(FrameMainCamera, TheOpenCameraDialogFollowsTheAnchorAndViewCameraCommands)
{
    FrameMain_cls* frame = Start();
    CameraPathGUI_cls* dialog = OpenCameraDialog(frame);
    ASSERT_NE(dialog, nullptr);
    MultiNumericalInputsPanel_cls* page = dialog->mpCMNum[CameraPathGUI_cls::FORM_VIEW0];
    auto* anchorX = dynamic_cast<wxTextCtrl*>(page->Item(dialog->mIdxAnchor + 1).GetPCtrlWindow());
    auto* positionX = dynamic_cast<wxTextCtrl*>(page->Item(dialog->mIdxPosition + 1).GetPCtrlWindow());
    ASSERT_TRUE(anchorX != nullptr && positionX != nullptr);
    // The camera path's anchor and position differ from the view's.
    const double anchor[3] = {0.375, 0.125, 0.25};
    const double position[3] = {7.5, 1.25, 0.5};
    Path(frame)->mCAncPos.InsertKey(0.0, anchor);
    Path(frame)->mCCamPos.InsertKey(0.0, position);
    frame->UpdateDrawingData();
    ASSERT_DOUBLE_EQ(Path(frame)->mCurrentAnc[0], 0.375);
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    ASSERT_GT(std::abs(view->mCCamPos.mCPos.mPos[0] - 7.5), 0.1);
    auto viewMenu = [view](int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(command);
    };
    auto shows = [](wxTextCtrl* field, double value) {
        double shown = 0.0;
        return field->GetValue().ToCDouble(&shown) && std::abs(shown - value) < 1e-3;
    };
    struct Case {
        const char* name;
        std::function<void()> run;
        wxTextCtrl* field;
        // What the field must show after the command.
        std::function<double()> value;
        // What the command starts from; may be empty.
        std::function<void()> prepare;
    };
    const std::vector<Case> cases = {
        {"anchor to zero (6081)", [&] { Menu(frame, 6081); }, anchorX, [] { return 0.0; }, nullptr},
        {"anchor from the path (6080)", [&] { Menu(frame, 6080); }, anchorX, [] { return 0.375; }, nullptr},
        {"view menu Center origin", [&] { viewMenu(MainGLCanvas_cls::ID_MENU_CENTER_ORIGIN); }, anchorX,
         [] { return 0.0; }, nullptr},
        // The selected item is the path's anchor, at x 0.375.
        {"view menu Center item", [&] { viewMenu(MainGLCanvas_cls::ID_MENU_CENTER_ITEM); }, anchorX,
         [] { return 0.375; },
         [&] {
             MainGLCanvas_cls::SelectItem(&Path(frame)->mCAncPos);
             ASSERT_DOUBLE_EQ(MainGLCanvas_cls::msSelectedItemPos[0], 0.375);
         }},
        {"view menu Link to camera", [&] { viewMenu(MainGLCanvas_cls::ID_MENU_TOGGLE_LINK); }, positionX,
         [view] { return view->mCCamPos.mCPos.mPos[0]; },
         [view] {
             MainGLCanvas_cls::SelectItem(nullptr);
             ASSERT_LE(view->mCDisplayMode.mValue, 7);
         }},
        // Unlinked again, the view stands elsewhere before it moves.
        {"view menu Move to camera", [&] { viewMenu(MainGLCanvas_cls::ID_MENU_MOVE_TO_CAMPOS); }, positionX,
         [view] { return view->mCCamPos.mCPos.mPos[0]; },
         [&] {
             viewMenu(MainGLCanvas_cls::ID_MENU_TOGGLE_LINK);
             ASSERT_LE(view->mCDisplayMode.mValue, 7);
             view->mCCamPos.mCPos.mPos[0] = -2.5;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare) {
            c.prepare();
            if (HasFatalFailure())
                return;
        }
        // The dialog shows an anchor (and a position) that no command gives.
        MainGLCanvas_cls::msCAnchorPos.mPos[0] = 0.625;
        frame->mpCCameraPathCtrl->UpdateItems(true);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_TRUE(shows(anchorX, 0.625)) << anchorX->GetValue();
        if (c.field == positionX) {
            ASSERT_GT(std::abs(view->mCCamPos.mCPos.mPos[0] - 7.5), 0.1);
        }
        c.run();
        ASSERT_TRUE(QueuedEventsHandled());
        const double want = c.value();
        if (c.field == anchorX)
            EXPECT_DOUBLE_EQ(MainGLCanvas_cls::msCAnchorPos.mPos[0], want);
        else
            EXPECT_DOUBLE_EQ(want, 7.5) << "the view took the camera's place";
        EXPECT_TRUE(WaitFor([&] { return shows(c.field, want); }, 5000))
            << "the field shows " << c.field->GetValue() << ", the value is " << want;
    }
}

// A number typed on one page of the camera dialog (and Tab) that another
// page shows too: the common anchor on every view page, the pitch angle of
// the stereo settings on every fish-eye page, and a camera's position on
// the page of the view that looks through it. The other page shows the new
// value when the user turns to it.
TEST_F(FrameMainCamera, ANumberTypedOnOnePageOfTheCameraDialogShowsOnTheOthers)
{
    FrameMain_cls* frame = Start();
    // Views 1 and 2 are fish-eye (their pages show the pitch row); view 0
    // looks through the active camera.
    for (int i = 1; i <= 2; ++i)
        frame->GetPCGLCanvas(i)->mCGLGeometry.mValue = 2;
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    view->SetDisplayMode(8, false);
    view->LinkageConnect(-1);
    frame->PaintGLPanel(-1, true);
    ASSERT_TRUE(QueuedEventsHandled());
    CameraPathGUI_cls* dialog = OpenCameraDialog(frame);
    ASSERT_NE(dialog, nullptr);
    dialog->HideAndShowAll();
    auto field = [dialog](int page, int item) {
        return dynamic_cast<AtofTextCtrl_cls*>(dialog->mpCMNum[page]->Item(item).GetPCtrlWindow());
    };
    // The pitch row: a slider and its number field.
    auto pitchField = [&](int page) {
        AtofTextCtrl_cls* found = nullptr;
        for (int i = dialog->mIdxPitch; i <= dialog->mIdxPitch + 2 && found == nullptr; ++i)
            found = field(page, i);
        return found;
    };
    auto shows = [](wxTextCtrl* shown, double value) {
        double number = 0.0;
        return shown->GetValue().ToCDouble(&number) && std::abs(number - value) < 1e-3;
    };
    auto turnTo = [](wxNotebook* book, int page) {
        book->SetSelection(static_cast<size_t>(page));
        return QueuedEventsHandled();
    };
    struct Case {
        const char* name;
        wxNotebook* book;
        int page;
        AtofTextCtrl_cls* typed;
        const char* text;
        // Where the number lands, and the other pages that show it.
        std::function<double()> landed;
        std::vector<std::pair<int, AtofTextCtrl_cls*>> others;
    };
    const std::vector<Case> cases = {
        {"anchor typed on View1", dialog->mpCNoteView, 1, field(1, dialog->mIdxAnchor + 1), "0.375",
         [] { return MainGLCanvas_cls::msCAnchorPos.mPos[0]; },
         {{0, field(0, dialog->mIdxAnchor + 1)}, {4, field(4, dialog->mIdxAnchor + 1)}}},
        {"pitch typed on View2", dialog->mpCNoteView, 2, pitchField(2), "33",
         [frame] { return static_cast<double>(frame->mpCStereoGram->mCPitchAngle.mValue); },
         {{1, pitchField(1)}}},
        {"camera X typed on Camera Path", dialog->mpCNoteSetting, 1, field(CameraPathGUI_cls::FORM_PATH, dialog->mIdxPathPos),
         "3.75", [view] { return view->mCCamPos.mCPos.mPos[0]; }, {{0, field(0, dialog->mIdxPosition + 1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.typed, nullptr);
        ASSERT_TRUE(turnTo(c.book, c.page));
        ASSERT_TRUE(c.typed->IsShownOnScreen());
        double typed = 0.0;
        ASSERT_TRUE(wxString(c.text).ToCDouble(&typed));
        for (const auto& other : c.others) {
            ASSERT_NE(other.second, nullptr);
            ASSERT_FALSE(shows(other.second, typed)) << "page " << other.first << " shows the number already";
        }
        TypeAndTab(c.typed, c.text, c.text);
        ASSERT_TRUE(QueuedEventsHandled());
        // The view looking through the camera takes its new place at its
        // next paint.
        EXPECT_TRUE(WaitFor([&] { return std::abs(c.landed() - typed) < 1e-6; }, 5000)) << "the value is " << c.landed();
        for (const auto& other : c.others) {
            if (c.book == dialog->mpCNoteView)
                ASSERT_TRUE(turnTo(c.book, other.first));
            else
                ASSERT_TRUE(turnTo(dialog->mpCNoteView, other.first));
            EXPECT_TRUE(WaitFor([&] { return shows(other.second, typed); }, 3000))
                << "page " << other.first << " shows " << other.second->GetValue();
        }
    }
    // Passing through page 0's anchor with Tab, typing nothing, keeps it.
    AtofTextCtrl_cls* anchor0 = field(0, dialog->mIdxAnchor + 1);
    ASSERT_TRUE(turnTo(dialog->mpCNoteView, 0));
    anchor0->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == anchor0; }, 5000));
    {
        wxUIActionSimulator sim;
        sim.Char(WXK_TAB);
    }
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != anchor0; }, 5000));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_DOUBLE_EQ(MainGLCanvas_cls::msCAnchorPos.mPos[0], 0.375);
}

// A key set by a number typed on the Camera Path page at a frame without
// one: the camera row of the time line shows the key at once (its key-here
// box checked).
TEST_F(FrameMainCamera, AKeyTypedOnTheCameraPathPageShowsOnTheTimeLine)
{
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->SetMaxFrame(20);
    CameraPath_cls* path = Path(frame);
    path->mCCamPos.mCTimeDepend.mValue = true;
    ModalDialogAnswerer answerer([&](wxDialog& d) {
        for (wxWindow* child : d.GetChildren())
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(child))
                spin->SetValue(6);
        return static_cast<int>(wxID_OK);
    });
    Menu(frame, 6028);
    ASSERT_EQ(time->mCurrentFrame, 6);
    CameraPathGUI_cls* dialog = OpenCameraDialog(frame);
    ASSERT_NE(dialog, nullptr);
    dialog->mpCNoteSetting->SetSelection(1);
    ASSERT_TRUE(QueuedEventsHandled());
    ParametersPanel_cls* row = nullptr;
    for (ParametersPanel_cls* each : frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCParametersPanelList->mVpCPanel)
        if (each->mpCParam == &path->mCCamPos)
            row = each;
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->mpCCheckBoxKey->GetValue());
    auto* y = dynamic_cast<AtofTextCtrl_cls*>(
        dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH]->Item(dialog->mIdxPathPos + 1).GetPCtrlWindow());
    ASSERT_NE(y, nullptr);
    const unsigned keys = path->mCCamPos.GetKeyNumber();
    TypeAndTab(y, "1.5", "1.5");
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(path->mCCamPos.GetKeyNumber(), keys + 1);
    EXPECT_TRUE(WaitFor([&] { return row->mpCCheckBoxKey->GetValue(); }, 3000)) << "the row's key box stays empty";
}

// The camera dialog's Position and Anchor numbers are tinted by axis, pale
// red, green and blue, on every view's page and on the Camera Path page, as
// the screen shows them.
TEST_F(FrameMainCamera, TheCameraDialogsPositionAndAnchorNumbersAreTintedByAxis)
{
    FrameMain_cls* frame = Start();
    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = frame->mpCCameraPathCtrl->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 10000));
    const wxColour xyz[3] = {wxColour(255, 244, 244), wxColour(244, 255, 244), wxColour(244, 244, 255)};
    struct Row {
        const char* what;
        MultiNumericalInputsPanel_cls* form;
        int first;
    } rows[] = {
        {"view 0 position", dialog->mpCMNum[0], dialog->mIdxPosition + 1},
        {"view 0 anchor", dialog->mpCMNum[0], dialog->mIdxAnchor + 1},
        {"view 3 anchor", dialog->mpCMNum[3], dialog->mIdxAnchor + 1},
        {"extra window position", dialog->mpCMNum[CameraPathGUI_cls::FORM_EXTRA], dialog->mIdxPosition + 1},
        {"camera path position", dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH], dialog->mIdxPathPos},
        {"camera path anchor", dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH], dialog->mIdxPathAnc},
    };
    for (const Row& r : rows)
        for (int k = 0; k < 3; ++k) {
            wxWindow* field = r.form->GetPCwxWindow(r.first + k);
            ASSERT_NE(field, nullptr) << r.what;
            EXPECT_EQ(field->GetBackgroundColour(), xyz[k]) << r.what << " " << k;
        }
    // On the screen: view 0's position x field.
    wxWindow* x = dialog->mpCMNum[0]->GetPCwxWindow(dialog->mIdxPosition + 1);
    ASSERT_TRUE(WaitUntilDrawn(x));
    const wxImage shot = GrabWindow(x);
    ASSERT_TRUE(shot.IsOk());
    const int px = shot.GetWidth() * 3 / 4;
    const int py = shot.GetHeight() / 2;
    EXPECT_EQ(wxColour(shot.GetRed(px, py), shot.GetGreen(px, py), shot.GetBlue(px, py)), xyz[0]);
}
