// The render settings dialog and the stereo settings dialog of the main
// window: opening them, the path squares, the camera choice, the rows that
// apply to the current choices, the advanced form and the output buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include <wx/choicdlg.h>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/ctrlsub.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/tokenzr.h>

#include "ProgramFixture.h"
#include "harness/PovRender.h"
#include "harness/QueuedEvents.h"
#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "povray/clsPovRay.h"
#include "povray/clsPovRayGUI.h"
#include "animation/clsStereoGram.h"
#include "widgets/clsAtoWXSTextCtrl.h"
#include "widgets/clsAtoiSpinCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

std::string MakeScript(const std::string& path, mode_t mode)
{
    WriteFileBytes(path, "#!/bin/sh\nexit 0\n");
    chmod(path.c_str(), mode);
    return path;
}

// Restores PATH when the test ends.
class PathGuard {
public:
    PathGuard() : mOld(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "") {}
    ~PathGuard() { setenv("PATH", mOld.c_str(), 1); }

private:
    std::string mOld;
};

TEST(PovRendererLookup, TakesPathsAsTheyStandAndBareNamesFromPath)
{
    TempDir dir;
    PathGuard guard;
    const std::string exec = MakeScript(dir.file("myrender"), 0755);
    MakeScript(dir.file("plainfile"), 0644);
    setenv("PATH", ("/nonexistent:" + dir.path()).c_str(), 1);
    struct Case {
        std::string path;
        std::string found; // empty: none
    };
    const Case cases[] = {
        {exec, exec},
        {dir.file("plainfile"), ""},
        {dir.file("missing"), ""},
        {"myrender", exec},
        {"plainfile", ""},
        {"nothere", ""},
        {dir.path(), ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PovRay_cls::FindExecutable(c.path).ToStdString(), c.found) << c.path;
}

TEST(PovRaySettingsText, KeepsItsLinesWhileTheDialogEditsThem)
{
    PovRay_cls pov(nullptr);
    const wxString fresh = pov.SerializeConf(true);
    // The working folder of a fresh set-up is "POV" in the current one.
    const wxString workDir = wxGetCwd() + "/POV";
    EXPECT_TRUE(fresh.StartsWith("POV_SNAP_FILE=povsnap%04d\nPOV_ANIM_FILE=povanim%04d\nWORKING_DIR=" + workDir +
                                 "\nPOVRAY_PATH=/usr/bin/povray\nPovMaxTraceLevel=12\n"))
        << fresh;
    EXPECT_TRUE(fresh.EndsWith("PovRenderRegion=0\nPovRegionCustomMin=0\nPovRegionCustomMax=100\n"
                               "PovRenderCamera=0\nPovStereoEye=0\n"));
    EXPECT_NE(fresh.find("PovFocalBlur=0\nPovFocalBlurScale=0.000000\nPovFocalBlurQuality=1\nPovFocusLocationType=0\n"
                         "PovFocusDistance=1.000000\nPovFocusLocation=0.000000 0.000000 0.000000\n"),
              wxString::npos);
    EXPECT_EQ(pov.SerializeConf(false), "WORKING_DIR=" + workDir + "\nPOVRAY_PATH=/usr/bin/povray\n");
    // Read back into a second controller, the text is the same bytes.
    PovRay_cls changed(nullptr);
    for (const wchar_t* line : {L"POVRAY_PATH=/opt/pov/bin/povray", L"WORKING_DIR=/tmp/out", L"POV_SNAP_FILE=s%03d",
                                L"PovStereoEye=3", L"PovFocalBlur=1", L"PovFocusLocation=1.5 2 -3"})
        changed.ReadStrLine(line);
    const wxString text = changed.SerializeConf(true);
    PovRay_cls again(nullptr);
    wxStringTokenizer lines(text, "\n");
    while (lines.HasMoreTokens())
        again.ReadStrLine(lines.GetNextToken().ToStdWstring());
    EXPECT_EQ(again.SerializeConf(true), text);
    // "Set to Defalt" resets everything but the two file patterns.
    again.SetToDefault();
    wxString expected = fresh;
    expected.Replace("POV_SNAP_FILE=povsnap%04d", "POV_SNAP_FILE=s%03d");
    EXPECT_EQ(again.SerializeConf(true), expected);
}

TEST(PovRayFilePatterns, TooLongForAFileStemAreResetWithAWarning)
{
    PovRay_cls pov(nullptr);
    MsgBoxRecorder boxes;
    struct Case {
        std::string snap, anim;
        int counter;
        std::string snapAfter, animAfter;
        size_t boxes;
    };
    const std::string long58(58, 'a');
    const Case cases[] = {
        {long58 + "%04d", "anim%04d", 7, long58 + "%04d", "anim%04d", 0},
        // The number grows past the field's width: 63 characters.
        {long58 + "%04d", "anim%04d", 12345, "povsnap%04d", "anim%04d", 1},
        {"snap", long58 + "abcde", 0, "snap", "povanim%04d", 1},
        {long58 + "abcde", long58 + "abcde", 0, "povsnap%04d", "povanim%04d", 2},
    };
    for (const Case& c : cases) {
        boxes.clear();
        pov.mCSnapFile.mStrValue = c.snap;
        pov.mCAnimFile.mStrValue = c.anim;
        pov.mSnapCounter = c.counter;
        pov.CheckIllegalFileName();
        EXPECT_EQ(pov.mCSnapFile.mStrValue, c.snapAfter) << c.snap;
        EXPECT_EQ(pov.mCAnimFile.mStrValue, c.animAfter) << c.anim;
        ASSERT_EQ(boxes.count(), c.boxes) << c.snap;
        if (c.boxes > 0) {
            EXPECT_EQ(boxes.last().message, "Illegal File Format. Reset to default");
            EXPECT_EQ(boxes.last().caption, "Warning");
        }
    }
}

class FrameMainRenderDialog : public ProgramTest {
protected:
    FrameMain_cls* StartWithDialog()
    {
        FrameMain_cls* frame = Start();
        Menu(frame, 6069);
        PovRayGUI_cls* gui = frame->mpCPovRay->mpCPovRayGUI;
        EXPECT_TRUE(WaitFor([gui] { return gui != nullptr && gui->IsShownOnScreen(); }, 10000));
        return frame;
    }
    PovRayGUI_cls* Dialog(FrameMain_cls* frame) { return frame->mpCPovRay->mpCPovRayGUI; }
    static bool Shown(MultiNumericalInputsPanel_cls* form, int index)
    {
        // A row is shown with its members; its first member tells.
        const GeneralPointer_cls& item = form->Item(index);
        wxWindow* control = item.mType == 60 ? form->GetPCwxWindow(index + 1) : form->GetPCwxWindow(index);
        return control != nullptr && control->IsShown();
    }
    // The user picks value in the list item index: the widget changes and
    // the list reports it.
    static void Choose(MultiNumericalInputsPanel_cls* form, int index, int value)
    {
        form->Item(index).SetValueInt(value);
        form->Item(index).UpdateValue(true);
        wxCommandEvent event(wxEVT_COMBOBOX, form->GetItemId(index));
        form->GetEventHandler()->ProcessEvent(event);
    }
    void Press(wxWindow* dialog, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(click);
    }
};

TEST_F(FrameMainRenderDialog, OpensOnceAndIsRaisedAfterwards)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRayGUI_cls* dialog = Dialog(frame);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetTitle(), "Pov-Ray Rendering Configure");
    ASSERT_NE(dialog->mpCNotebookLower, nullptr);
    EXPECT_EQ(dialog->mpCNotebookLower->GetPageText(0), "Format");
    EXPECT_EQ(dialog->mpCNotebookLower->GetPageText(1), "Render Type");
    EXPECT_EQ(dialog->mpCNotebookLower->GetPageText(2), "BG");
    EXPECT_EQ(dialog->mpCNotebookLower->GetPageText(3), "Focal Blur");
    // A value typed but not taken over survives a second open.
    frame->mpCPovRay->mCSnapFile.mpText->ChangeValue("typed%04d");
    Menu(frame, 6069);
    EXPECT_EQ(Dialog(frame), dialog);
    EXPECT_EQ(frame->mpCPovRay->mCSnapFile.mpText->GetValue(), "typed%04d");
    // Closing hides it; the settings keep what was taken over.
    Press(dialog, PovRayGUI_cls::ID_CLOSE);
    EXPECT_TRUE(WaitFor([dialog] { return !dialog->IsShown(); }, 10000));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(frame->mpCPovRay->mCSnapFile.mStrValue, "povsnap%04d");
}

TEST_F(FrameMainRenderDialog, PathSquaresShowWhatARenderAndAnExportNeed)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRayGUI_cls* dialog = Dialog(frame);
    PovRay_cls* pov = frame->mpCPovRay;
    PathGuard guard;
    const std::string exec = MakeScript(mDir.file("render"), 0755);
    const std::string plain = MakeScript(mDir.file("notexec"), 0644);
    setenv("PATH", mDir.path().c_str(), 1);
    struct Case {
        std::string renderer;
        std::string dir;
        int mode;
        bool rendererOk, dirOk, result;
    };
    const Case cases[] = {
        {exec, mDir.path(), 1, true, true, true},
        {"render", mDir.path(), 1, true, true, true},
        {plain, mDir.path(), 1, false, true, false},
        {plain, mDir.path(), 0, false, true, true},
        {exec, mDir.file("missing"), 0, true, false, false},
        {"nothere", mDir.file("missing"), 1, false, false, false},
    };
    for (const Case& c : cases) {
        pov->mCPovRayPath.mStrValue = c.renderer;
        pov->mCWorkingDir.mStrValue = c.dir;
        EXPECT_EQ(dialog->CheckFileExistence(c.mode), c.result) << c.renderer << " " << c.dir;
        struct Square {
            wxPanel* panel;
            bool ok;
        };
        for (const Square& s : {Square{dialog->mpCPanelPovrayOK, c.rendererOk}, Square{dialog->mpCPanelWorkDirOK, c.dirOk}}) {
            EXPECT_EQ(s.panel->GetBackgroundColour(), s.ok ? *wxGREEN : *wxRED) << c.renderer << " " << c.dir;
            EXPECT_EQ(s.panel->GetToolTipText(), s.ok ? "green is valid." : "red if not valid.");
        }
    }
}

TEST_F(FrameMainRenderDialog, CameraChoiceFollowsTheCameraPathsInUse)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRender_cls& render = frame->mpCPovRay->mCPovRender;
    auto entries = [&] {
        auto* combo = dynamic_cast<wxItemContainer*>(render.mpCMNumPanel->GetPCwxWindow(render.mIdxCamera));
        std::vector<std::string> out;
        for (unsigned i = 0; combo != nullptr && i < combo->GetCount(); ++i)
            out.push_back(combo->GetString(i).ToStdString());
        return out;
    };
    const std::vector<std::string> views = {"Follow Active Camera", "Same view to Preview0", "Same view to Preview1",
                                            "Same view to Preview2", "Same view to Preview3"};
    const int cameras = frame->mpCCameraPathCtrl->GetCameraNum();
    std::vector<std::string> expected = views;
    for (int i = 0; i < cameras; ++i)
        expected.push_back("Cam" + std::to_string(i));
    EXPECT_EQ(entries(), expected);
    ASSERT_TRUE(frame->mpCCameraPathCtrl->AddPath());
    ASSERT_TRUE(frame->mpCCameraPathCtrl->AddPath());
    // A project may name a camera beyond those in use: it keeps the value.
    render.mCPovRenderCamera.mValue = 5 + cameras + 5;
    Menu(frame, FrameMain_cls::ID_MENU_REFRESH_CAMERA_COMBO);
    expected.push_back("Cam" + std::to_string(cameras));
    expected.push_back("Cam" + std::to_string(cameras + 1));
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(render.mCPovRenderCamera.mValue, 5 + cameras + 5);

    // An import of the camera paths refills the choice.
    const std::string source = mDir.file("paths.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(source), true));
    frame->mpCCameraPathCtrl->ClearPath();
    int dialogs = 0;
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            if (++dialogs == 2)
                static_cast<wxFileDialog&>(dialog).SetPath(wxString::FromUTF8(source));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6008);
    }
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(frame->mpCCameraPathCtrl->GetCameraNum(), cameras + 2);
    EXPECT_EQ(entries(), expected);
}

namespace {
// The entry the render page's "Camera View" list shows, and how many it has.
wxString CameraShown(PovRender_cls& render)
{
    auto* list = dynamic_cast<wxItemContainerImmutable*>(render.mpCMNumPanel->GetPCwxWindow(render.mIdxCamera));
    return list == nullptr ? wxString("?") : list->GetStringSelection() + wxString::Format("/%u", list->GetCount());
}
} // namespace

// The list "Camera View" has five views and one entry per camera in use. A
// project's render camera past them is held at the list's last entry and its
// line listed once in the open's box with the value held; an import of the
// render settings holds it the same way. The scene is seen from the camera
// the list shows: a value past the cameras that stands all the same (the
// cameras went while it was set) renders through the active camera, never
// through a slot no camera uses.
TEST_F(FrameMainRenderDialog, ARenderCameraPastTheCamerasInUseIsHeldAndListed)
{
    FrameMain_cls* frame = StartWithRenderDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    PovRender_cls& render = pov->mCPovRender;
    CameraPathCtrl_cls* cams = frame->mpCCameraPathCtrl;
    pov->mCWidth.mValue = 64;
    pov->mCHeight.mValue = 48;
    ASSERT_EQ(cams->GetCameraNum(), 1);
    // The one camera looks orthographically; the slots no camera uses hold
    // perspective ones.
    cams->GetActivePath()->mCGeometry.mValue = 1;
    MsgBoxRecorder boxes;
    const std::string one = mDir.file("one.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(one), true));
    while (cams->GetCameraNum() < 3)
        ASSERT_TRUE(cams->AddPath());
    const std::string three = mDir.file("three.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(three), true));
    auto crafted = [&](const std::string& from, const std::string& value) {
        std::string text = ReadFileBytes(from);
        const size_t at = text.find("\nPovRenderCamera=");
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            text.replace(at + 1, text.find('\n', at + 1) - at - 1, "PovRenderCamera=" + value);
        const std::string path = mDir.file("crafted.qvr");
        WriteFileBytes(path, text);
        return path;
    };
    auto count = [](const wxString& text, const wxString& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    };
    const struct Case {
        const std::string* file;
        const char* read;
        int held;
        const char* listed; // null: no box
        const char* shown;
    } cases[] = {
        {&one, "20", 5, "PovRenderCamera=20 (read as 5)", "Cam0/6"},
        {&one, "40", 5, "PovRenderCamera=40 (read as 5)", "Cam0/6"},
        {&one, "5", 5, nullptr, "Cam0/6"},
        {&three, "9", 7, "PovRenderCamera=9 (read as 7)", "Cam2/8"},
        {&three, "7", 7, nullptr, "Cam2/8"},
        {&three, "-2", 0, "PovRenderCamera=-2 (read as 0)", "Follow Active Camera/8"},
        {&one, "8", 5, "PovRenderCamera=8 (read as 5)", "Cam0/6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.read) + (c.file == &one ? " of one camera" : " of three cameras"));
        boxes.clear();
        ASSERT_TRUE(OpenProjectByMenu(frame, crafted(*c.file, c.read)));
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(render.mCPovRenderCamera.mValue, c.held);
        if (c.listed == nullptr) {
            EXPECT_EQ(boxes.count(), 0u);
        } else {
            ASSERT_EQ(boxes.count(), 1u);
            const wxString said = boxes.last().message;
            EXPECT_NE(said.Find(c.listed), wxNOT_FOUND) << said;
            EXPECT_EQ(count(said, "PovRenderCamera="), 1u) << said;
        }
        EXPECT_TRUE(WaitFor([&] { return CameraShown(render) == c.shown; })) << CameraShown(render);
    }
    // The last case left one orthographic camera, held as the render
    // camera: the scene is seen from it.
    ASSERT_EQ(cams->GetCameraNum(), 1);
    ASSERT_EQ(cams->GetActivePath()->mCGeometry.mValue, 1);
    auto sceneCamera = [&] {
        std::filesystem::remove(mDir.file("povsnap0000.pov"));
        Press(pov->mpCPovRayGUI, PovRayGUI_cls::ID_EXPORT_SNAP);
        EXPECT_TRUE(WaitQueuedHandled(frame));
        const std::string scene = ReadFileBytes(mDir.file("povsnap0000.pov"));
        const size_t at = scene.find("camera {\n");
        return at == std::string::npos ? std::string("none") : scene.substr(at, scene.find('\n', at + 9) - at);
    };
    EXPECT_EQ(sceneCamera(), "camera {\n\torthographic");
    // A value past the cameras that was not read from a file stands: it
    // reads as the active camera, as the list shows its first entry.
    render.mCPovRenderCamera.mValue = 20;
    EXPECT_EQ(sceneCamera(), "camera {\n\torthographic");
    EXPECT_EQ(render.mCPovRenderCamera.mValue, 20);
    const PovRenderResult r = RenderPovScene(mDir.file("povsnap0000.pov"), 32, 24);
    EXPECT_TRUE(r.ok) << r.log;

    // File › Import › render parameter: the render settings of the file
    // are read into the scene of one camera.
    render.mCPovRenderCamera.mValue = 0;
    boxes.clear();
    EXPECT_EQ(ImportByMenu(frame, 6009, crafted(three, "9")), 2);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(cams->GetCameraNum(), 1);
    EXPECT_EQ(render.mCPovRenderCamera.mValue, 5);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find("PovRenderCamera=9 (read as 5)"), wxNOT_FOUND) << boxes.last().message;
    EXPECT_EQ(count(boxes.last().message, "PovRenderCamera="), 1u) << boxes.last().message;
}

// Every change of the cameras in use rebuilds the list "Camera View" by
// itself: an add or a delete, its undo and its redo by the Edit menu. The
// list shows the camera the render follows, which follows its camera.
TEST_F(FrameMainRenderDialog, TheRenderCameraListFollowsCameraDeletesTheirUndoAndRedo)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRender_cls& render = frame->mpCPovRay->mCPovRender;
    CameraPathCtrl_cls* cams = frame->mpCCameraPathCtrl;
    ASSERT_EQ(CameraShown(render), "Follow Active Camera/6");
    while (cams->GetCameraNum() < 3)
        ASSERT_TRUE(cams->AddPath());
    EXPECT_TRUE(WaitFor([&] { return CameraShown(render) == "Follow Active Camera/8"; })) << CameraShown(render);
    Choose(render.mpCMNumPanel, render.mIdxCamera, 7);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(render.mCPovRenderCamera.mValue, 7);
    const struct Step {
        const char* what;
        int menu;   // 0: delete the camera at `active`
        int active;
        int value;
        const char* shown;
    } steps[] = {
        {"delete camera 1", 0, 1, 6, "Cam1/7"},
        {"undo", 6026, -1, 7, "Cam2/8"},
        {"redo", 6027, -1, 6, "Cam1/7"},
        {"undo again", 6026, -1, 7, "Cam2/8"},
        // The render camera itself goes: the render follows the active
        // camera, and the undo brings it back.
        {"delete camera 2", 0, 2, 0, "Follow Active Camera/7"},
        {"undo of that", 6026, -1, 7, "Cam2/8"},
        {"redo of that", 6027, -1, 0, "Follow Active Camera/7"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.menu == 0) {
            cams->SetActiveIndex(s.active);
            cams->DeletePath();
        } else {
            Menu(frame, s.menu);
        }
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(render.mCPovRenderCamera.mValue, s.value);
        EXPECT_TRUE(WaitFor([&] { return CameraShown(render) == s.shown; })) << CameraShown(render);
    }
}

// A project opened by File › Open while the dialog shows brings its
// cameras: the list "Camera View" offers them and shows the project's render
// camera, with more cameras than before and with fewer.
TEST_F(FrameMainRenderDialog, OpeningAProjectRebuildsTheRenderCameraList)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRender_cls& render = frame->mpCPovRay->mCPovRender;
    CameraPathCtrl_cls* cams = frame->mpCCameraPathCtrl;
    MsgBoxRecorder boxes;
    const std::string one = mDir.file("one.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(one), true));
    while (cams->GetCameraNum() < 3)
        ASSERT_TRUE(cams->AddPath());
    render.mCPovRenderCamera.mValue = 7;
    const std::string three = mDir.file("three.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(three), true));
    ASSERT_TRUE(OpenProjectByMenu(frame, one));
    const struct Case {
        const std::string* file;
        int cameras;
        int value;
        const char* shown;
    } cases[] = {
        {&three, 3, 7, "Cam2/8"},
        {&one, 1, 0, "Follow Active Camera/6"},
        {&three, 3, 7, "Cam2/8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.file);
        ASSERT_TRUE(OpenProjectByMenu(frame, *c.file));
        EXPECT_EQ(cams->GetCameraNum(), c.cameras);
        EXPECT_EQ(render.mCPovRenderCamera.mValue, c.value);
        EXPECT_TRUE(WaitFor([&] { return CameraShown(render) == c.shown; })) << CameraShown(render);
    }
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(FrameMainRenderDialog, RenderEyeFollowsTheStereoSettingsAndIsShownOnlyInStereo)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    StereoGram_cls* stereo = frame->mpCStereoGram;
    PovRender_cls& render = pov->mCPovRender;
    struct Case {
        unsigned type, eye;
        int renderEye;
    };
    // The anaglyph eyes show both pictures at once: both are rendered.
    for (const Case& c : {Case{0, 2, 0}, Case{1, 1, 1}, Case{2, 2, 2}, Case{1, 3, 3}, Case{2, 4, 3}, Case{1, 5, 3},
                          Case{1, 0, 0}}) {
        stereo->mCStereogramType.mValue = c.type;
        stereo->mCStereogramEye.mValue = c.eye;
        render.mCPovStereoEye.mValue = 1;
        Menu(frame, FrameMain_cls::ID_MENU_REFRESH_CAMERA_COMBO);
        EXPECT_EQ(render.mCPovStereoEye.mValue, c.renderEye) << c.type << " " << c.eye;
        EXPECT_EQ(Shown(render.mpCMNumPanel, render.mIdxStereoEye), c.type != 0) << c.type << " " << c.eye;
    }
}

// The eye row of the render dialog on the screen follows what else sets the
// stereo mode or the eye: "Set to Defalt" of the stereo dialog hides it,
// and "Take only one snapshot." of a both-eyes ExportSnap or RenderSnap
// shows "No Stereo" in it.
TEST_F(FrameMainRenderDialog, TheEyeRowFollowsAStereoResetAndASingleSnapshot)
{
    FrameMain_cls* frame = StartWithDialog();
    SmallScenes(frame, 32, 24);
    PovRay_cls* pov = frame->mpCPovRay;
    PovRender_cls& render = pov->mCPovRender;
    StereoGram_cls* stereo = frame->mpCStereoGram;
    Menu(frame, 6092);
    ASSERT_TRUE(WaitFor([&] { return stereo->mpCGUI != nullptr && stereo->mpCGUI->IsShownOnScreen(); }, 5000));
    Choose(stereo->mpCGUI->mpCMNumMainParam, 0, 1);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_TRUE(Shown(render.mpCMNumPanel, render.mIdxStereoEye));
    auto* eyes = dynamic_cast<wxItemContainerImmutable*>(render.mpCMNumPanel->GetPCwxWindow(render.mIdxStereoEye));
    ASSERT_NE(eyes, nullptr);
    pov->mCPovRayPath.mStrValue = "/usr/bin/povray";
    int asked = 0;
    for (int button : {PovRayGUI_cls::ID_EXPORT_SNAP, PovRayGUI_cls::ID_RENDER_SNAP}) {
        SCOPED_TRACE(button);
        Choose(render.mpCMNumPanel, render.mIdxStereoEye, 3);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(render.mCPovStereoEye.mValue, 3u);
        {
            ModalDialogAnswerer user([&](wxDialog& dialog) {
                auto* single = dynamic_cast<wxSingleChoiceDialog*>(&dialog);
                if (single == nullptr)
                    return int(wxID_CANCEL);
                ++asked;
                single->SetSelection(1);
                return int(wxID_OK);
            });
            MsgBoxRecorder boxes;
            Press(Dialog(frame), button);
            ASSERT_TRUE(QueuedEventsHandled());
        }
        EXPECT_EQ(render.mCPovStereoEye.mValue, 0u);
        EXPECT_EQ(eyes->GetSelection(), 0) << eyes->GetStringSelection();
    }
    EXPECT_EQ(asked, 2);
    pov->JoinAll();

    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    Press(stereo->mpCGUI, StereoGramGUI_cls::ID_DEFAULT);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(boxes.count(), 1u);
    ASSERT_EQ(stereo->mCStereogramType.mValue, 0u);
    EXPECT_FALSE(Shown(render.mpCMNumPanel, render.mIdxStereoEye));
}

// The render eye has no anaglyph: "Render/Export Both" stands for the
// views' line-by-line and both anaglyph modes. An output button keeps the
// views' red-cyan mode, and the project keeps it; an eye chosen in the
// render dialog still reaches the stereo settings.
TEST_F(FrameMainRenderDialog, AnOutputButtonKeepsTheViewsAnaglyphMode)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    StereoGram_cls* stereo = frame->mpCStereoGram;
    PovRender_cls& render = pov->mCPovRender;
    pov->mCWorkingDir.mStrValue = mDir.path();
    pov->UpdateItems(false);
    stereo->mCStereogramType.mValue = 2;
    stereo->mCStereogramEye.mValue = 4;
    Menu(frame, FrameMain_cls::ID_MENU_REFRESH_CAMERA_COMBO);
    ASSERT_EQ(render.mCPovStereoEye.mValue, 3);
    MsgBoxRecorder boxes;
    ModalDialogAnswerer twoSnapshots([](wxDialog& dialog) {
        auto* choice = dynamic_cast<wxSingleChoiceDialog*>(&dialog);
        EXPECT_NE(choice, nullptr);
        if (choice == nullptr)
            return static_cast<int>(wxID_CANCEL);
        choice->SetSelection(0);
        return static_cast<int>(wxID_OK);
    });
    Press(Dialog(frame), PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(twoSnapshots.count(), 1);
    EXPECT_TRUE(std::filesystem::exists(mDir.file("povsnapL0000.pov")));
    EXPECT_TRUE(std::filesystem::exists(mDir.file("povsnapR0000.pov")));
    EXPECT_EQ(stereo->mCStereogramEye.mValue, 4u);
    EXPECT_EQ(render.mCPovStereoEye.mValue, 3);
    EXPECT_NE(std::string(frame->mpCStereoGram->Serialize().utf8_str()).find("\nStereogramEye=4\n"),
              std::string::npos);
    // "LEFT" chosen in the render dialog is the eye of the stereo settings.
    Choose(render.mpCMNumPanel, render.mIdxStereoEye, 1);
    Press(Dialog(frame), PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(stereo->mCStereogramEye.mValue, 1u);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(FrameMainRenderDialog, FocalBlurRowsFollowTheirSwitchesThroughTheHook)
{
    FrameMain_cls* frame = StartWithDialog();
    PovFocalBlur_cls& blur = frame->mpCPovRay->mCFocalBlur;
    MultiNumericalInputsPanel_cls* form = blur.mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    struct Case {
        int on, location;
        bool scale, distance, place;
    };
    const Case cases[] = {
        {0, 3, false, false, false}, {1, 0, true, false, false}, {1, 3, true, true, false},
        {1, 4, true, false, true},   {0, 4, false, false, false},
    };
    for (const Case& c : cases) {
        // The user's choice arrives as the list's own event.
        Choose(form, blur.mIdxLocationType, c.location);
        Choose(form, blur.mIdxFocalBlur, c.on);
        EXPECT_EQ(blur.mCFocalBlur.mValue, static_cast<unsigned>(c.on));
        EXPECT_EQ(blur.mCFocusLocationType.mValue, static_cast<unsigned>(c.location));
        EXPECT_EQ(Shown(form, blur.mIdxScale), c.scale) << c.on << " " << c.location;
        EXPECT_EQ(Shown(form, blur.mIdxQuality), c.scale) << c.on << " " << c.location;
        EXPECT_EQ(Shown(form, blur.mIdxLocationType), c.scale) << c.on << " " << c.location;
        EXPECT_EQ(Shown(form, blur.mIdxDistance), c.distance) << c.on << " " << c.location;
        EXPECT_EQ(Shown(form, blur.mIdxLocation), c.place) << c.on << " " << c.location;
    }
}

TEST_F(FrameMainRenderDialog, AdvancedSettingsOpenModallyThroughTheSeam)
{
    FrameMain_cls* frame = Start();
    wxString title;
    ModalDialogAnswerer answer([&](wxDialog& dialog) {
        title = dialog.GetTitle();
        return static_cast<int>(wxID_OK);
    });
    // The dialog exists before it was ever opened.
    Menu(frame, 6070);
    EXPECT_EQ(answer.count(), 1);
    EXPECT_EQ(title, "Advanced PovRay setting");
    EXPECT_FALSE(Dialog(frame)->IsShown());
}

TEST_F(FrameMainRenderDialog, OutputButtonsCheckThePathsTheyNeed)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCPovRayPath.mStrValue = MakeScript(mDir.file("notexec"), 0644);
    pov->mCWorkingDir.mStrValue = mDir.path();
    pov->UpdateItems(false);
    MsgBoxRecorder boxes;
    // An export needs only the working directory.
    Press(Dialog(frame), PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(mDir.file("povsnap0000.pov")));
    // A render warns; "No" posts nothing, so the counter stays.
    boxes.Answer(wxID_NO);
    Press(Dialog(frame), PovRayGUI_cls::ID_RENDER_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Warning");
    EXPECT_EQ(boxes.last().message, "!! File path discrepancy. Please Check.\nAbove warnings detected. Continue?\n");
    EXPECT_EQ(pov->mSnapCounter, 0);
    // The counter typed into the dialog names the next snapshot.
    pov->mpCSnapCounterCtrl->SetValue(7);
    Press(Dialog(frame), PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_TRUE(std::filesystem::exists(mDir.file("povsnap0007.pov")));
    // A rendered snapshot advances the counter in the field too, so the
    // next output does not take the old number back and overwrite.
    pov->mCPovRayPath.mStrValue = MakeScript(mDir.file("render"), 0755);
    Menu(frame, 6073);
    EXPECT_EQ(pov->mSnapCounter, 8);
    EXPECT_EQ(pov->mpCSnapCounterCtrl->GetValue(), 8);
    Press(Dialog(frame), PovRayGUI_cls::ID_EXPORT_SNAP);
    ASSERT_TRUE(WaitQueuedHandled(frame));
    EXPECT_EQ(pov->mSnapCounter, 8);
    EXPECT_TRUE(std::filesystem::exists(mDir.file("povsnap0008.pov")));
    pov->JoinAll();
}

TEST_F(FrameMainRenderDialog, StereoDialogShowsTheRowsOfTheTypeAndEye)
{
    FrameMain_cls* frame = Start();
    StereoGram_cls* stereo = frame->mpCStereoGram;
    struct Case {
        unsigned type, eye;
        bool eyeRow, toeIn, distance, flip;
    };
    const Case cases[] = {
        {0, 2, false, false, false, false}, {1, 0, true, false, false, false}, {1, 1, true, false, true, false},
        {2, 2, true, true, true, false},    {2, 0, true, false, false, false}, {1, 4, true, false, true, true},
        {2, 3, true, true, true, true},
    };
    for (const Case& c : cases) {
        stereo->mCStereogramType.mValue = c.type;
        stereo->mCStereogramEye.mValue = c.eye;
        Menu(frame, 6092);
        StereoGramGUI_cls* dialog = stereo->mpCGUI;
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->GetTitle(), "Stereogram Configure");
        MultiNumericalInputsPanel_cls* form = dialog->mpCMNumMainParam;
        EXPECT_EQ(Shown(form, dialog->mIdxEye), c.eyeRow) << c.type << " " << c.eye;
        EXPECT_EQ(Shown(form, dialog->mIdxToeIn), c.toeIn) << c.type << " " << c.eye;
        EXPECT_EQ(Shown(form, dialog->mIdxFocus), c.toeIn) << c.type << " " << c.eye;
        EXPECT_EQ(Shown(form, dialog->mIdxDistance), c.distance) << c.type << " " << c.eye;
        EXPECT_EQ(Shown(form, dialog->mIdxFlip), c.flip) << c.type << " " << c.eye;
    }
    // The focus distance is that of the defaults: 0.05 / tan(0.5 degrees).
    EXPECT_NEAR(stereo->GetStereoFocus(), 5.729, 0.001);
}

TEST_F(FrameMainRenderDialog, StereoListChangeRefitsAndTypedEyeDistanceIsKeyed)
{
    FrameMain_cls* frame = Start();
    StereoGram_cls* stereo = frame->mpCStereoGram;
    stereo->mCStereogramType.mValue = 0;
    Menu(frame, 6092);
    StereoGramGUI_cls* dialog = stereo->mpCGUI;
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNumMainParam;
    // "2: Toe-In" with the right eye, chosen in the lists.
    Choose(form, 0, 2);
    Choose(form, dialog->mIdxEye, 2);
    EXPECT_EQ(stereo->mCStereogramType.mValue, 2u);
    EXPECT_EQ(stereo->mCStereogramEye.mValue, 2u);
    EXPECT_TRUE(Shown(form, dialog->mIdxToeIn));
    // The render dialog's eye follows through the camera-list refresh.
    EXPECT_TRUE(WaitFor([&] { return frame->mpCPovRay->mCPovRender.mCPovStereoEye.mValue == 2; }, 10000));
    EXPECT_EQ(frame->mpCPovRay->mCPovRender.mCPovStereoEye.mValue, 2);
    // A typed eye distance becomes a key and moves the focus.
    stereo->mCDistanceOfEyes.mpCurrentValue[0] = 0.2;
    frame->mbUpdateCameraPos = false;
    StereoGramGUI_cls::FuncHookAssign(form, nullptr);
    // Every camera takes the new eyes at the views' next paint.
    EXPECT_TRUE(frame->mbUpdateCameraPos);
    EXPECT_DOUBLE_EQ(stereo->mCDistanceOfEyes.GetPInterpolatedValue(0.0, 0.0)[0], 0.2);
    EXPECT_NEAR(stereo->GetStereoFocus(), 11.459, 0.001);
}

} // namespace

// The working folder's "...": Cancel, or an answer that names no folder
// (the chooser had not resolved its choice), keeps the folder there is.
TEST_F(FrameMainRenderDialog, CancelOrAnAnswerNamingNoFolderKeepsTheWorkingFolder)
{
    FrameMain_cls* frame = StartWithDialog();
    PovRayGUI_cls* dialog = Dialog(frame);
    ASSERT_NE(dialog, nullptr);
    PovRay_cls* pov = frame->mpCPovRay;
    pov->mCWorkingDir.mStrValue = wxString::FromUTF8(mDir.path());
    for (int code : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(code);
        wxString title;
        wxString answered;
        ModalDialogAnswerer user([&](wxDialog& d) {
            auto* chooser = dynamic_cast<wxDirDialog*>(&d);
            if (chooser == nullptr)
                return static_cast<int>(wxID_ABORT);
            title = chooser->GetMessage();
            answered = chooser->GetPath();
            return code;
        });
        Press(dialog, PovRayGUI_cls::ID_WORKING_DIR);
        ASSERT_EQ(user.count(), 1);
        EXPECT_EQ(title, "Choose Working Directory");
        ASSERT_TRUE(answered.empty()) << "the chooser named " << answered;
        EXPECT_EQ(pov->mCWorkingDir.mStrValue, wxString::FromUTF8(mDir.path()));
    }
}
