// Data reaching the active slot: the open and append commands, dropped
// files, the snapshot question, status texts; the Filter menu's additions
// with undo and redo by the keyboard.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <utility>

#include <string>

#include <sys/stat.h>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "ProgramFixture.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsCameraPathGLGUI.h"
#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "animation/clsTimeCtrl.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "animation/clsStereoGram.h"
#include "primitives/clsLightSRC.h"
#include "app/clsDnDFile.h"
#include "base/clsUndoManager.h"
#include "filters/clsDataRotate.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterRegistry.h"
#include "objects/clsPovIsosurface.h"
#include "primitives/clsPovObject.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "base/clsFilename.h"
#include "harness/GtkSymbols.h"
#include "widgets/clswxFileDialogEX.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsAtofTextCtrl.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clswxFileDialogEX.h"

namespace {

class DataCommands : public ProgramTest {
protected:
    // A 4x4x4 volume file in the test folder.
    std::string SmallDf3(const std::string& name)
    {
        std::string bytes = {0, 4, 0, 4, 0, 4};
        bytes += std::string(64, '\x40');
        const std::string path = mDir.file(name);
        WriteFileBytes(path, bytes);
        return path;
    }
    static ModalSeam_cls::DialogHandler Choose(const std::string& path, wxString* message)
    {
        return [path, message](wxDialog& dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            EXPECT_NE(files, nullptr);
            if (files == nullptr)
                return static_cast<int>(wxID_CANCEL);
            *message = files->GetMessage();
            files->SetPath(wxString::FromUTF8(path));
            return static_cast<int>(wxID_OK);
        };
    }
    // Frames 0 to frames - 1 of "first" opened in slot 0 by the menu, the
    // same count of "more" written beside them to be appended, and appending
    // set to remap the keys.
    void OpenFirstOfTwoSequences(FrameMain_cls* frame, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            SmallDf3(wxString::Format("first%04d.df3", i).ToStdString());
            SmallDf3(wxString::Format("more%04d.df3", i).ToStdString());
        }
        wxString message;
        {
            ModalDialogAnswerer user(Choose(mDir.file("first0000.df3"), &message));
            Menu(frame, 6001);
        }
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(frame->mpCDF3SeqCtrl->GetPDF3Seq(0)->GetLastIndex(), frames - 1);
        frame->mpCDF3SeqCtrl->mCAppendType.mValue = 1;
    }
    static std::vector<int> Types(FrameMain_cls* frame, int slot)
    {
        std::vector<int> types;
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot))->GetList())
            types.push_back(item->mType);
        return types;
    }
    static size_t Sequences(FrameMain_cls* frame, int slot)
    {
        return frame->mpCDF3SeqCtrl->GetPDF3Seq(static_cast<unsigned int>(slot))->GetFileSequenceCount();
    }
};

TEST_F(DataCommands, DroppedFilesOpenTheFirstAsDataOrAsAProject)
{
    FrameMain_cls* frame = Start();
    const std::string first = SmallDf3("drop.df3");
    const std::string second = SmallDf3("other.df3");
    // A single file in a scene of 99 frames: the length question, answered No.
    MsgBoxRecorder boxes;
    auto* target = dynamic_cast<DnDFile_cls*>(frame->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString files;
    files.Add(wxString::FromUTF8(first));
    files.Add(wxString::FromUTF8(second));
    EXPECT_TRUE(target->OnDropFiles(5, 5, files));
    ASSERT_EQ(Sequences(frame, 0), 1u);
    EXPECT_TRUE(frame->mpCDF3SeqCtrl->GetPDF3Seq(0)->GetFileSequence(0).mstrPath.EndsWith("drop.df3"));
    EXPECT_EQ(frame->mCLastOpenedFileDF3.mStrValue, wxString::FromUTF8(first));
    EXPECT_TRUE(frame->GetTitle().EndsWith(" - Quorvane"));

    // Dragged with the link action: appended.
    target->OnDragOver(5, 5, wxDragLink);
    files.clear();
    files.Add(wxString::FromUTF8(second));
    target->OnDropFiles(5, 5, files);
    EXPECT_EQ(Sequences(frame, 0), 2u);

    // A project file, in capitals too, opens as the project.
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    frame->AddFilterFromMenu(kFilterBlurGauss);
    const std::string project = mDir.file("dropped.QVR");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    frame->AddFilterFromMenu(kFilterBlurGauss);
    files.clear();
    files.Add(wxString::FromUTF8(project));
    target->OnDropFiles(5, 5, files);
    EXPECT_EQ(Types(frame, 1), std::vector<int>{kFilterBlurGauss});
    EXPECT_TRUE(frame->mbProjectOpened);
}

TEST_F(DataCommands, AppendingWithRemapKeepsEveryKeyGroupOnItsFrame)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    wxString message;
    OpenFirstOfTwoSequences(frame, 4);
    if (HasFatalFailure())
        return;
    frame->AddFilterFromMenu(kFilterIsosurface);
    // Cameras 0 to 2.
    ASSERT_TRUE(frame->mpCCameraPathCtrl->AddPath());
    ASSERT_TRUE(frame->mpCCameraPathCtrl->AddPath());
    ASSERT_TRUE(mpMain->mpCLightSRC->InsertLightProc(0));
    HotSpotGUI_cls* spots = DrawingBlock_cls::msCHotSpot.GetPGUI();
    ASSERT_NE(spots, nullptr);
    ASSERT_TRUE(spots->AddItem());
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    ASSERT_EQ(chain->GetVpCPrimParam().size(), 1u);
    struct Group {
        std::string name;
        Parameters_cls* param;
    };
    // Taken anew after an open, which makes the cameras, lights, hot spots
    // and filters anew.
    auto collect = [&] {
        std::vector<Group> groups;
        // Every camera's position, up, anchor, turn and sky, not the first
        // camera's alone.
        for (int c = 0; c < 3; ++c) {
            CameraPathGLGUI_cls* camera = frame->mpCCameraPathCtrl->GetPath(c);
            if (camera == nullptr)
                continue;
            const std::string n = "camera " + std::to_string(c);
            groups.push_back({n + " position", &camera->mCCamPos});
            groups.push_back({n + " up", &camera->mCCamTop});
            groups.push_back({n + " anchor", &camera->mCAncPos});
            groups.push_back({n + " turn", &camera->mCCamRotYPR});
            groups.push_back({n + " sky", &camera->mCCamSky});
        }
        HotSpotGUI_cls* hotSpots = DrawingBlock_cls::msCHotSpot.GetPGUI();
        FilterCtrl_cls* filters = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
        groups.insert(groups.end(), {
            {"box rotation", mpMain->mpCBoxRotate},
            {"stereo", &frame->mpCStereoGram->mCDistanceOfEyes},
            {"light", mpMain->mpCLightSRC->GetPPoint(0)},
            {"hot spot", hotSpots->mVCParameters.empty() ? nullptr : &hotSpots->mVCParameters[0]},
            {"filter item", filters->GetVpCPrimParam().empty() ? nullptr : filters->GetVpCPrimParam()[0]},
            {"alpha", &frame->mpCDF3SeqCtrl->mCBaseAlpha},
            {"TimeRemap", &mpMain->mpCTimeCtrl->mCTimeRemap},
            {"BoxSize", mpMain->mpCBoxSize},
        });
        return groups;
    };
    const std::vector<Group> groups = collect();
    ASSERT_EQ(groups.size(), 23u);
    // Frame 2 of 3: a key at 2/3.
    const double at = 2.0 / 3.0;
    for (const Group& g : groups) {
        ASSERT_NE(g.param, nullptr) << g.name;
        std::vector<double> values(g.param->GetDimension(), 0.25);
        g.param->ExecCommandSetKey(at, values.data(), KeyFrame_cls::INTERP_LINEAR, nullptr, nullptr);
    }
    {
        ModalDialogAnswerer user(Choose(mDir.file("more0000.df3"), &message));
        Menu(frame, 6004);
    }
    ASSERT_EQ(frame->mpCDF3SeqCtrl->GetPDF3Seq(0)->GetLastIndex(), 7);
    // Still frame 2, now of 7.
    for (const Group& g : groups) {
        EXPECT_GE(g.param->OnWhichKeyFrame(2.0 / 7.0, 1e-6), 0) << g.name;
        EXPECT_LT(g.param->OnWhichKeyFrame(at, 1e-6), 0) << g.name;
    }

    // The project keeps them there: its camera paths are read before the
    // slot's two sequences, whose read appends the second to the first.
    const std::string project = mDir.file("appended.qvr");
    {
        ModalDialogAnswerer user(Choose(project, &message));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
    }
    ASSERT_TRUE(std::filesystem::exists(project));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "opened once" : "opened twice");
        ASSERT_TRUE(OpenProjectByMenu(frame, project));
        ASSERT_EQ(frame->mpCDF3SeqCtrl->GetPDF3Seq(0)->GetLastIndex(), 7);
        const std::vector<Group> opened = collect();
        ASSERT_EQ(opened.size(), 23u);
        for (const Group& g : opened) {
            ASSERT_NE(g.param, nullptr) << g.name;
            EXPECT_GE(g.param->OnWhichKeyFrame(2.0 / 7.0, 1e-6), 0) << g.name;
        }
    }
}

// Appending with remap keeps a curve between automatic keys over its
// frames, as the project read later gives it: the camera stands where it
// stood at each frame, and the time remap keeps showing each frame's own
// data.
TEST_F(DataCommands, AppendingWithRemapKeepsTheCurvesBetweenAutomaticKeys)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    wxString message;
    OpenFirstOfTwoSequences(frame, 9);
    if (HasFatalFailure())
        return;
    wxCommandEvent remapOn(wxEVT_MENU, FrameMain_cls::ID_MENU_TIME_REMAP);
    remapOn.SetInt(1);
    frame->ProcessWindowEvent(remapOn);
    ASSERT_TRUE(QueuedEventsHandled());
    TimeCtrl_cls* time = mpMain->mpCTimeCtrl;
    ASSERT_TRUE(time->mCUseTimeRemap.mValue);
    // The camera goes out to x 1 at frame 4 and back at frame 8.
    Parameters_cls* pos = &frame->mpCCameraPathCtrl->GetPath(0)->mCCamPos;
    const double out[3] = {1, 0, 1.5}, home[3] = {0, 0, 1.5};
    pos->ExecCommandSetKey(0.0, home, KeyFrame_cls::INTERP_HERMITE_AUTO, nullptr, nullptr);
    pos->ExecCommandSetKey(0.5, out, KeyFrame_cls::INTERP_HERMITE_AUTO, nullptr, nullptr);
    pos->ExecCommandSetKey(1.0, home, KeyFrame_cls::INTERP_HERMITE_AUTO, nullptr, nullptr);
    std::vector<double> before;
    for (int n = 0; n <= 8; ++n)
        before.push_back(pos->GetPInterpolatedValue(n / 8.0)[0]);
    {
        ModalDialogAnswerer user(Choose(mDir.file("more0000.df3"), &message));
        Menu(frame, 6004);
    }
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(time->mCMaxFrame.mValue, 17);
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        pos = &frame->mpCCameraPathCtrl->GetPath(0)->mCCamPos;
        time = mpMain->mpCTimeCtrl;
        for (int n = 0; n <= 8; ++n) {
            EXPECT_NEAR(pos->GetPInterpolatedValue(n / 17.0)[0], before[static_cast<size_t>(n)], 1e-9) << "frame " << n;
            EXPECT_EQ(time->GetRemappedIndex(n), n) << "frame " << n;
        }
    };
    check("appended");
    const std::string project = mDir.file("appended.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    check("saved and opened");
}

TEST_F(DataCommands, MovingAFilterProcessesTheFrameAgainAtOnce)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    wxString message;
    {
        ModalDialogAnswerer user(Choose(SmallDf3("moved.df3"), &message));
        Menu(frame, 6001);
    }
    ASSERT_TRUE(QueuedEventsHandled());
    frame->AddFilterFromMenu(kFilterBlurGauss);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    ASSERT_EQ(Types(frame, 0), (std::vector<int>{kFilterVolume, kFilterBlurGauss}));
    // The views draw the frame as the chain makes it.
    auto processed = [frame] {
        return QueuedEventsHandled() &&
               WaitFor([frame] { return !frame->mpCDF3SeqCtrl->IsReprocessRequired(0, 1); }, 10000);
    };
    ASSERT_TRUE(processed());
    // The blur moves in front of the volume: what the volume shows changes,
    // and the views draw it without a reload.
    chain->SelectLastItem();
    Menu(frame, 6579);
    EXPECT_EQ(Types(frame, 0), (std::vector<int>{kFilterBlurGauss, kFilterVolume}));
    EXPECT_TRUE(processed());
    Menu(frame, 6580);
    EXPECT_EQ(Types(frame, 0), (std::vector<int>{kFilterVolume, kFilterBlurGauss}));
    EXPECT_TRUE(processed());
}

TEST_F(DataCommands, TheBoxProportionsReachTheFiltersAndARebuildIsDoneOnce)
{
    FrameMain_cls* frame = Start();
    const double box[6] = {-2, -1, -0.5, 2, 1, 0.5};
    mpMain->mpCBoxSize->ExecCommandInitSet(box);
    Menu(frame, FrameMain_cls::ID_MENU_REBUILD_TEXTURES);
    EXPECT_TRUE(FilterObject_cls::msbRetex);
    frame->mpCDF3SeqCtrl->ProcessXYZDataAllChannel();
    EXPECT_EQ(FilterBase_cls::msABoxScale[0], 2.0);
    EXPECT_EQ(FilterBase_cls::msABoxScale[1], 1.0);
    EXPECT_EQ(FilterBase_cls::msABoxScale[2], 0.5);
    // The surfaces were rebuilt by that run: the next run extracts only
    // what changed.
    EXPECT_FALSE(FilterObject_cls::msbRetex);

    // A flat box leaves no proportion to divide by.
    const double flat[6] = {-1, -1, 0, 1, 1, 0};
    mpMain->mpCBoxSize->ExecCommandInitSet(flat);
    frame->mpCDF3SeqCtrl->ProcessXYZDataAllChannel();
    EXPECT_EQ(FilterBase_cls::msABoxScale[2], 1.0);
    const double cube[6] = {-1, -1, -1, 1, 1, 1};
    mpMain->mpCBoxSize->ExecCommandInitSet(cube);
    frame->mpCDF3SeqCtrl->ProcessXYZDataAllChannel();
}

// A bar along z, off the middle in x and y, turned by 90 degrees about z
// by the chain as the views run it. In a box twice as long in x as in y
// the turn is one of the box's real proportions, and the bar lands
// elsewhere than in a cube.
TEST_F(DataCommands, ADataRotationTurnsTheVoxelsInTheBoxsProportions)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    constexpr int kN = 32, kLayers = 4, kBarX = 19, kBarY = 22;
    std::string bytes = {0, kN, 0, kN, 0, kLayers};
    for (int z = 0; z < kLayers; ++z)
        for (int y = 0; y < kN; ++y)
            for (int x = 0; x < kN; ++x)
                bytes += std::abs(x - kBarX) <= 1 && std::abs(y - kBarY) <= 1 ? '\xff' : '\0';
    const std::string path = mDir.file("bar.df3");
    WriteFileBytes(path, bytes);
    mpMain->AddFileSequence(wxString::FromUTF8(path), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));

    // The user types the box's x range into the box panel.
    MultiNumericalInputsPanel_cls* boxForm = frame->mpCMNumBoxInformation;
    ASSERT_NE(boxForm, nullptr);
    auto typeInto = [](MultiNumericalInputsPanel_cls* form, int field, const wxString& text) {
        auto* edit = dynamic_cast<AtofTextCtrl_cls*>(form->GetPCwxWindow(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->ChangeValue(text);
        form->AssignBase(field);
    };
    auto setXRange = [&](const char* min, const char* max) {
        ASSERT_EQ(boxForm->Item(1).mLabel, "xmin");
        ASSERT_EQ(boxForm->Item(2).mLabel, "xmax");
        typeInto(boxForm, 1, min);
        typeInto(boxForm, 2, max);
    };
    setXRange("-2", "2");

    // A data rotation of 90 degrees about z, set in its panel.
    Menu(frame, 6048);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    auto* rotate = dynamic_cast<DataRotate_cls*>(chain->GetPFilterBase(kFilterDataRotate));
    ASSERT_NE(rotate, nullptr);
    MultiNumericalInputsPanel_cls* form = rotate->GetPFilterGUI()->mpCMNumPanel;
    ASSERT_NE(form, nullptr);
    auto itemOf = [form](const void* variable) {
        for (int i = 0; i <= form->GetLastVCIndex(); ++i)
            if (form->Item(i).mpVariable == variable)
                return i;
        return -1;
    };
    const int axis = itemOf(&rotate->GetPCData()->mCAxis.mValue);
    const int angle = itemOf(rotate->GetPCData()->GetPInterpolated());
    ASSERT_GE(axis, 0);
    ASSERT_GE(angle, 0);
    ProgramTest::Choose(form, axis, 2);
    ASSERT_EQ(rotate->GetPCData()->mCAxis.mValue, 2u);
    typeInto(form, angle, "90");
    ASSERT_EQ(rotate->GetAngle(), 90.0);
    // In front of the volume, so that the volume shows the turned voxels.
    chain->SelectLastItem();
    Menu(frame, 6579);
    ASSERT_EQ(Types(frame, 0), (std::vector<int>{kFilterDataRotate, kFilterVolume}));

    // The brightness-weighted centre of the bar in a layer of the voxels
    // the views show, after the views have drawn.
    DF3_cls* data = frame->mpCDF3SeqCtrl->GetPDF3Seq(0)->GetPDF3();
    auto barCentre = [&](double* x, double* y) {
        for (int i = 0; i < 3; ++i) {
            const int before = view->mRenderCount + view->mCachedCount;
            view->ForceNewDraw();
            view->Refresh(false);
            WaitFor([&] { return view->mRenderCount + view->mCachedCount != before; }, 5000);
        }
        ASSERT_TRUE(frame->mpCDF3SeqCtrl->CheckUpdate());
        // The views have taken the frame as the chain made it.
        EXPECT_FALSE(frame->mpCDF3SeqCtrl->IsReprocessRequired(0, 1));
        const unsigned char* voxels = data->GetPTextureVoxels();
        ASSERT_NE(voxels, data->GetPRaw()) << "the chain ran";
        double sum = 0, sx = 0, sy = 0;
        const unsigned char* layer = voxels + static_cast<size_t>(kN) * kN;
        for (int j = 0; j < kN; ++j)
            for (int k = 0; k < kN; ++k) {
                const double v = layer[j * kN + k];
                sum += v;
                sx += v * k;
                sy += v * j;
            }
        ASSERT_GT(sum, 0.0) << "the bar is inside the box";
        *x = sx / sum;
        *y = sy / sum;
    };
    // Where the bar should be: the output at a point takes the source at
    // that point turned by the angle from x toward y, measured in the box's
    // half extents; source voxel i sits at i / 15 - 1 of the half extent,
    // output voxel k at (2k - 32) / 32.
    auto expected = [&](double halfX, double halfY, double* x, double* y) {
        const double h = (kN - 1) / 2;
        const double sourceX = (kBarX / h - 1.0) * halfX, sourceY = (kBarY / h - 1.0) * halfY;
        // Turned back by 90 degrees: (X, Y) = (Y', -X').
        const double u = sourceY / halfX, v = -sourceX / halfY;
        *x = kN * (u + 1.0) / 2.0;
        *y = kN * (v + 1.0) / 2.0;
    };
    struct Case {
        const char *min, *max;
        double halfX;
    };
    const Case cases[] = {{"-2", "2", 2.0}, {"-1", "1", 1.0}, {"-2", "2", 2.0}};
    double lastX = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        setXRange(c.min, c.max);
        double x = 0, y = 0, wantX = 0, wantY = 0;
        barCentre(&x, &y);
        expected(c.halfX, 1.0, &wantX, &wantY);
        EXPECT_NEAR(x, wantX, 0.75);
        EXPECT_NEAR(y, wantY, 0.75);
        EXPECT_GT(std::abs(x - lastX), 2.0) << "the proportions moved the bar";
        lastX = x;
    }
}

TEST_F(DataCommands, ARebuildExtractsTheIsosurfaceOnceAndLaterRunsDoNotAgain)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 16)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    frame->AddFilterFromMenu(kFilterIsosurface);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    auto* surface = dynamic_cast<PovIsosurface_cls*>(chain->GetPFilterBase(kFilterIsosurface));
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(WaitFor([&] { return surface->mCMesh.GetVertexNumber() > 0; }, 20000));
    // A marker: an extraction fills the emptied mesh again.
    auto paintsExtract = [&]() {
        surface->mCMesh.Clear(0);
        for (int i = 0; i < 3; ++i) {
            const int before = view->mRenderCount + view->mCachedCount;
            view->ForceNewDraw();
            view->Refresh(false);
            WaitFor([&] { return view->mRenderCount + view->mCachedCount != before; }, 5000);
            frame->mpCDF3SeqCtrl->ProcessXYZDataAllChannel();
        }
        return surface->mCMesh.GetVertexNumber() > 0;
    };
    EXPECT_FALSE(paintsExtract()) << "nothing changed: the surface stays as extracted";
    // "Rebuild textures": the frame is read again and the surface
    // extracted once; the views' runs after it extract nothing more.
    surface->mCMesh.Clear(0);
    Menu(frame, FrameMain_cls::ID_MENU_REBUILD_TEXTURES);
    ASSERT_TRUE(WaitFor([&] {
        return frame->mpCDF3SeqCtrl->CheckUpdate() && surface->mCMesh.GetVertexNumber() > 0;
    }, 20000));
    EXPECT_FALSE(paintsExtract()) << "a rebuild is one extraction";
    EXPECT_FALSE(FilterObject_cls::msbRetex);
}

TEST_F(DataCommands, TheSlotsAnswerForTheVolumesClipBoxAndItsDensityBox)
{
    FrameMain_cls* frame = Start();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    frame->AddFilterFromMenu(kFilterClipBox);
    FilterCtrl_cls* chain = slots->GetPFilterCtrl(0);
    ASSERT_EQ(Types(frame, 0), (std::vector<int>{kFilterVolume, kFilterClipBox}));
    auto* clip = dynamic_cast<FilterWithParameter_cls*>(chain->GetPItem(1));
    ASSERT_NE(clip, nullptr);
    const double box[6] = {0.25, 0.0, 0.125, 0.75, 1.0, 0.5};
    clip->GetPParamActive()->ExecCommandInitSet(box);
    double lo[3] = {9, 9, 9}, hi[3] = {9, 9, 9};
    EXPECT_TRUE(slots->GetClippingInformation(lo, hi, _("Volume"), wxString()));
    EXPECT_EQ((std::vector<double>{lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]}),
              (std::vector<double>{0.25, 0.0, 0.125, 0.75, 1.0, 0.5}));
    // Another target: nothing clips it, the whole box is left.
    EXPECT_FALSE(slots->GetClippingInformation(lo, hi, wxT("Isosurface00"), wxString()));
    EXPECT_EQ((std::vector<double>{lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]}),
              (std::vector<double>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(slots->GetPFilterFromTag(chain->GetPItem(1)->mStrTag), chain->GetPItem(1));

    // The density box is needed while a volume is switched on.
    EXPECT_TRUE(slots->DoesVolumeBoxRequiredAll());
    chain->GetPItem(0)->GetPData()->mCValid.mValue = false;
    EXPECT_FALSE(slots->DoesVolumeBoxRequiredAll());
    EXPECT_FALSE(slots->DoesFilterExistInAllDF3(kFilterVolume));
    chain->GetPItem(0)->GetPData()->mCValid.mValue = true;
}

TEST_F(DataCommands, OpenDataAsksAboutProjectsAndShowsTheFileInTheStatusBar)
{
    FrameMain_cls* frame = Start();
    const std::string data = SmallDf3("scan.df3");
    wxString message;
    MsgBoxRecorder boxes;
    {
        ModalDialogAnswerer user(Choose(data, &message));
        Menu(frame, 6001);
    }
    EXPECT_EQ(message, "Coose first file");
    // One box: the snapshot question (a single file in 99 frames).
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(Sequences(frame, 0), 1u);
    EXPECT_FALSE(frame->mbProjectOpened);
    const wxString field0 = frame->GetStatusBar()->GetStatusText(0);
    EXPECT_TRUE(field0.EndsWith(" Open file " + wxString::FromUTF8(data))) << field0;
    EXPECT_TRUE(wxString(field0.Mid(0, 10)).Matches(" ??:??:?? ")) << field0;
    // Slot 0 holds its volume already: nothing more is added.
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(Types(frame, 0), std::vector<int>{kFilterVolume});

    // A ".qvr" answered No opens as data; its volume object is added.
    frame->mpCDF3SeqCtrl->SetActiveSlot(3);
    const std::string qvr = SmallDf3("looks-like.qvr");
    boxes.Answer(wxID_NO);
    {
        ModalDialogAnswerer user(Choose(qvr, &message));
        Menu(frame, 6001);
    }
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().message, "Read as a Project file?");
    EXPECT_EQ(boxes.last().caption, "Opening .qvr File");
    EXPECT_EQ(Sequences(frame, 3), 1u);
    EXPECT_TRUE(WaitFor([&] { return Types(frame, 3) == std::vector<int>{kFilterVolume}; }, 2000));

    // The upper-case extension is data without a question.
    const std::string upper = SmallDf3("UPPER.QVR");
    {
        ModalDialogAnswerer user(Choose(upper, &message));
        Menu(frame, 6001);
    }
    EXPECT_EQ(boxes.count(), 2u);
}

// A file chosen by mistake (an image renamed, a copy cut short, a folder, a
// pipe) is refused by its header before the slot gives up what it holds:
// the 16-bit series in slot 3 keeps its files, its loaded frames, the scene
// length and the time line, and the refusal is told.
TEST_F(DataCommands, AFileThatCannotBeReadLeavesTheSlotAsItWas)
{
    FrameMain_cls* frame = Start();
    for (int i = 0; i < 3; ++i) {
        std::string bytes = {0, 4, 0, 4, 0, 4};
        for (int v = 0; v < 64; ++v)
            bytes += std::string{'\x90', static_cast<char>(v)};
        WriteFileBytes(mDir.file(wxString::Format("series%04d.df3", i).ToStdString()), bytes);
    }
    WriteFilesThatAreNoVolume();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(mkfifo(mDir.file("pipe.df3").c_str(), 0600), 0);

    frame->mpCDF3SeqCtrl->SetActiveSlot(3);
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(3);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    MsgBoxRecorder boxes;
    wxString message;
    {
        ModalDialogAnswerer user(Choose(mDir.file("series0000.df3"), &message));
        Menu(frame, 6001);
    }
    ASSERT_EQ(slot->GetLastIndex(), 2);
    ASSERT_TRUE(WaitFor([&] { return slot->GetPDF3(0)->IsDrawable(); }, 20000));
    ASSERT_EQ(boxes.count(), 0u);
    const int length = time->mCMaxFrame.mValue;
    const int workMin = time->mCWorkAreaMin.mValue;
    const int workMax = time->mCWorkAreaMax.mValue;
    std::vector<wxString> paths;
    for (int i = 0; i < 3; ++i)
        paths.push_back(slot->GetPDF3(i)->GetFilePathWXStr());
    ASSERT_TRUE(paths[2].EndsWith("series0002.df3"));
    const wxString title = frame->GetTitle();

    for (const char* bad : {"picture.df3", "cut.df3", "folder.df3", "pipe.df3"}) {
        SCOPED_TRACE(bad);
        boxes.clear();
        {
            ModalDialogAnswerer user(Choose(mDir.file(bad), &message));
            Menu(frame, 6001);
        }
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(slot->GetFileSequenceCount(), 1u);
        EXPECT_TRUE(slot->GetFileSequence(0).mstrPath.EndsWith("series0000.df3"));
        EXPECT_EQ(slot->GetLastIndex(), 2);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(slot->GetPDF3(i)->GetFilePathWXStr(), paths[static_cast<size_t>(i)]);
        EXPECT_TRUE(slot->GetPDF3(0)->IsDrawable());
        EXPECT_EQ(time->mCMaxFrame.mValue, length);
        EXPECT_EQ(time->mCWorkAreaMin.mValue, workMin);
        EXPECT_EQ(time->mCWorkAreaMax.mValue, workMax);
        EXPECT_EQ(frame->GetTitle(), title);
        // The refusal is told, and no question about a snapshot follows.
        ASSERT_GE(boxes.count(), 1u);
        for (const auto& box : boxes.shown())
            EXPECT_EQ(box.message.Find("Snap Shot"), wxNOT_FOUND) << box.message;
    }
}

// Files opened again over what the slot read from them: File › Open data
// and File › Open project read each file as it is now (one written anew
// since), and a frame whose image stack is named with another colour
// channel (by the channel form or by a project) or read as one frame per
// image holds what that reading gives, not the voxels from before.
TEST_F(DataCommands, FilesOpenedAgainAreReadAsTheyAreAndAsTheOpenSays)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    // The frame the views show, read and drawn.
    auto settle = [&] {
        return WaitFor(
            [&] {
                frame->PaintGLPanel(-1, true);
                return frame->mpCDF3SeqCtrl->CheckUpdate();
            },
            10000);
    };
    wxString message;
    const std::string data = BallDf3("data.df3", 16);
    {
        ModalDialogAnswerer user(Choose(data, &message));
        Menu(frame, 6001);
    }
    ASSERT_TRUE(settle());
    ASSERT_EQ(slot->GetPDF3(0)->GetCurrSize(0), 16u);
    BallDf3("data.df3", 8);
    {
        ModalDialogAnswerer user(Choose(data, &message));
        Menu(frame, 6001);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(slot->GetPDF3(0)->GetCurrSize(0), 8u) << "the file as it was read before";
    // So does a project naming the file.
    const std::string project = mDir.file("data.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    BallDf3("data.df3", 12);
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    ASSERT_TRUE(settle());
    EXPECT_EQ(slot->GetPDF3(0)->GetCurrSize(0), 12u) << "the project: the file as it was read before";

    // Four 8 x 8 layers of colour (200, 50, 0).
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    for (int i = 0; i < 4; ++i) {
        wxImage layer(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                layer.SetRGB(x, y, 200, 50, 0);
        ASSERT_TRUE(layer.SaveFile(wxString::FromUTF8(mDir.file(wxString::Format("img%04d.png", i).ToStdString())),
                                   wxBITMAP_TYPE_PNG));
    }
    const std::string images = mDir.file("img0000.png");
    // File › Open data of the images in the channel, answering the
    // one-volume question with `answer`.
    auto open = [&](int channel, int answer) {
        boxes.Answer(answer);
        ModalDialogAnswerer user([&](wxDialog& d) {
            if (auto* files = dynamic_cast<wxFileDialog*>(&d)) {
                files->SetPath(wxString::FromUTF8(images));
                return static_cast<int>(wxID_OK);
            }
            auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&d);
            auto* list = form ? dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(0)) : nullptr;
            if (list == nullptr)
                return static_cast<int>(wxID_CANCEL);
            list->SetValueInt(channel);
            wxCommandEvent click(wxEVT_BUTTON, form->mpCButtonOK->GetId());
            click.SetEventObject(form->mpCButtonOK);
            form->mpCButtonOK->ProcessWindowEvent(click);
            return d.GetReturnCode();
        });
        Menu(frame, 6001);
        EXPECT_TRUE(QueuedEventsHandled());
        EXPECT_TRUE(settle());
    };
    // Frame 0's first voxel and its depth.
    auto first = [&] {
        const unsigned char* v = slot->GetPDF3(0)->GetPTextureVoxels();
        return std::make_pair(v == nullptr ? -1 : static_cast<int>(v[0]), slot->GetPDF3(0)->GetCurrSize(2));
    };
    using Read = std::pair<int, unsigned>;
    open(0, wxID_YES);
    ASSERT_EQ(slot->GetLastIndex(), 0);
    ASSERT_EQ(first(), Read(200, 4u)) << "red, one volume";
    const std::string red = mDir.file("red.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(red), true));
    open(1, wxID_YES);
    ASSERT_EQ(slot->GetFileSequence(0).mChannel, 1);
    EXPECT_EQ(first(), Read(50, 4u)) << "green chosen in the form";

    // The project of the red channel, and a copy naming the green one.
    boxes.Answer(wxID_YES);
    ASSERT_TRUE(OpenProjectByMenu(frame, red));
    ASSERT_TRUE(settle());
    EXPECT_EQ(first(), Read(200, 4u)) << "the red project";
    std::string text = ReadFileBytes(red);
    const std::string count = "DF3SequenceNumber=1\n";
    const size_t line = text.find(count);
    ASSERT_NE(line, std::string::npos);
    const size_t begin = line + count.size(), end = text.find('\n', begin);
    std::istringstream numbers(text.substr(begin, end - begin));
    int a = 0, channel = -1, b = 0;
    numbers >> a >> channel >> b;
    ASSERT_EQ(channel, 0);
    text.replace(begin, end - begin, std::to_string(a) + " 1 " + std::to_string(b));
    const std::string green = mDir.file("green.qvr");
    WriteFileBytes(green, text);
    boxes.Answer(wxID_YES);
    ASSERT_TRUE(OpenProjectByMenu(frame, green));
    ASSERT_TRUE(settle());
    EXPECT_EQ(slot->GetPDF3(0)->GetChannel(), 1);
    EXPECT_EQ(first(), Read(50, 4u)) << "the green project";

    // One frame per image: each frame's name still numbers the layers of
    // a stack from its own image on, so frame 0 holds what a read of its
    // file gives now, as Reload data shows.
    open(0, wxID_NO);
    ASSERT_EQ(slot->GetLastIndex(), 3);
    const Read perImage = first();
    EXPECT_EQ(perImage.first, 200) << "green values kept";
    Menu(frame, 6030); // Reload data
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_TRUE(settle());
    EXPECT_EQ(first(), perImage) << "after Reload data";
}

// A series numbered with ten digits opens as a series through the window;
// one whose number the frame counter cannot hold is refused, naming the
// file, and the slot keeps what it had.
TEST_F(DataCommands, ATenDigitSeriesOpensWholeAndANumberPastTheCounterIsRefused)
{
    FrameMain_cls* frame = Start();
    for (int i = 1; i <= 3; ++i)
        SmallDf3(wxString::Format("f%010d.df3", i).ToStdString());
    const std::string big = SmallDf3("g9999999999.df3");
    frame->mpCDF3SeqCtrl->SetActiveSlot(2);
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(2);
    MsgBoxRecorder boxes;
    wxString message;
    {
        ModalDialogAnswerer user(Choose(mDir.file("f0000000001.df3"), &message));
        Menu(frame, 6001);
    }
    ASSERT_TRUE(OpenSettled(frame));
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
    ASSERT_EQ(slot->GetFileSequenceCount(), 1u);
    EXPECT_EQ(slot->GetLastIndex(), 2);
    EXPECT_TRUE(slot->GetPDF3(2)->GetFilePathWXStr().EndsWith("/f0000000003.df3"));
    ASSERT_TRUE(WaitFor([&] { return slot->GetPDF3(0)->IsDrawable(); }, 20000));

    {
        ModalDialogAnswerer user(Choose(big, &message));
        Menu(frame, 6001);
    }
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find(wxString::FromUTF8(big.c_str())), wxNOT_FOUND) << boxes.last().message;
    EXPECT_NE(boxes.last().message.Find("frame counter"), wxNOT_FOUND) << boxes.last().message;
    ASSERT_EQ(slot->GetFileSequenceCount(), 1u);
    EXPECT_EQ(slot->GetLastIndex(), 2);
    EXPECT_TRUE(slot->GetFileSequence(0).mstrPath.EndsWith("/f0000000001.df3"));

    // A project keeps the series whole; one that names the refused file
    // lists it and leaves the slot empty.
    const std::string saved = mDir.file("ten.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(saved), true));
    std::string text = ReadFileBytes(saved);
    const std::string line = "\n" + mDir.file("f0000000001.df3") + "\n";
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos);
    boxes.clear();
    ASSERT_TRUE(OpenProjectByMenu(frame, saved));
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
    slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(2);
    ASSERT_EQ(slot->GetFileSequenceCount(), 1u);
    EXPECT_EQ(slot->GetLastIndex(), 2);

    const std::string crafted = mDir.file("big.qvr");
    WriteFileBytes(crafted, text.replace(at, line.size(), "\n" + big + "\n"));
    boxes.clear();
    ASSERT_TRUE(OpenProjectByMenu(frame, crafted));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find(wxString::FromUTF8(big.c_str()) + " (its number passes the frame counter)"),
              wxNOT_FOUND)
        << boxes.last().message;
    EXPECT_EQ(frame->mpCDF3SeqCtrl->GetPDF3Seq(2)->GetFileSequenceCount(), 0u);
}

// A refused file's box says what is wrong with it: both lengths its header
// allows (and that its length fits 32-bit voxels, which are not read), the
// size that passes the header's limit and the limit, an empty axis, a
// header cut short.
TEST_F(DataCommands, ARefusedDf3FileIsToldWhichSizeOrLimitItMisses)
{
    FrameMain_cls* frame = Start();
    const struct Case {
        const char* name;
        std::string bytes;
        std::vector<wxString> says;
    } cases[] = {
        {"float.df3", std::string{0, 4, 0, 3, 0, 2} + std::string(4 * 24, '\x3f'),
         {"File Size Inconsistency", "Filesize = 102 : Expected size = 30\n4 x 3 x 2\nA file of 16-bit voxels holds 54 bytes.",
          "The length fits 32-bit voxels, which are not read: only 8- and 16-bit files are."}},
        {"odd.df3", std::string{0, 4, 0, 3, 0, 2} + std::string(31, '\x3f'),
         {"Filesize = 37 : Expected size = 30\n4 x 3 x 2\nA file of 16-bit voxels holds 54 bytes."}},
        {"wide.df3", std::string{'\x80', 0, 0, 2, 0, 2} + std::string(64, '\x3f'),
         {"Invalid DF3 header", "The x size 32768 is above the largest size a header holds, 32767."}},
        {"tall.df3", std::string{0, 2, '\xff', '\xff', 0, 2} + std::string(64, '\x3f'),
         {"The y size 65535 is above the largest size a header holds, 32767."}},
        {"flat.df3", std::string{0, 2, 0, 2, 0, 0}, {"Invalid DF3 header", "The z size is 0"}},
        {"cut.df3", std::string{0, 2, 0, 2}, {"Invalid DF3 header", "shorter than its 6-byte header"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = mDir.file(c.name);
        WriteFileBytes(path, c.bytes);
        MsgBoxRecorder boxes;
        wxString message;
        {
            ModalDialogAnswerer user(Choose(path, &message));
            Menu(frame, 6001);
        }
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(boxes.count(), 1u);
        const wxString told = boxes.last().message;
        EXPECT_TRUE(told.Contains(wxString::FromUTF8(path))) << told;
        for (const wxString& part : c.says)
            EXPECT_TRUE(told.Contains(part)) << told;
        // A length the header's sizes do not give is the body's error; a
        // header that describes no volume is the header's.
        EXPECT_EQ(boxes.last().caption,
                  told.Contains("File Size Inconsistency") ? "read Error Main" : "read error Header DF3");
        EXPECT_EQ(frame->mpCDF3SeqCtrl->GetPDF3Seq(0)->GetFileSequenceCount(), 0u);
    }
}

TEST_F(DataCommands, ASnapshotAsksOnceAboutTheSceneLength)
{
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_EQ(time->mCMaxFrame.mValue, 99);
    time->mCWorkAreaMin.mValue = 10;
    time->mCWorkAreaMax.mValue = 80;
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_NO);
    mpMain->OpenFileSequence(wxString::FromUTF8(SmallDf3("snap.df3")));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message, "Snap Shot is loaded. Set Scene Length to 0?");
    EXPECT_EQ(time->mCMaxFrame.mValue, 99);
    EXPECT_EQ(time->mCActiveAreaMin.mValue, 10);
    EXPECT_EQ(time->mCActiveAreaMax.mValue, 80);

    mpMain->OpenFileSequence(wxString::FromUTF8(SmallDf3("snap2.df3")));
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(time->mCMaxFrame.mValue, 99);
}

TEST_F(DataCommands, FilterMenuAddsToTheActiveSlotAndTheKeysUndoAndRedoIt)
{
    FrameMain_cls* frame = Start();
    GCUndoList.Clear();
    Menu(frame, 6044);
    EXPECT_EQ(Types(frame, 0), (std::vector<int>{kFilterVolume, kFilterBlurGauss}));
    EXPECT_FALSE(FilterBase_cls::msbConstructedFromMenu);

    // Objects the program cannot make yet are greyed out, in the bar and in
    // the pop-up copy, and a posted command for one records nothing.
    wxMenuBar* bar = frame->GetMenuBar();
    std::unique_ptr<wxMenu> popup(FrameMain_cls::NewObjectFilterMenu());
    for (int id : {6035, 6043, 6044, 6050, 6066}) {
        const bool known = FilterRegistry_cls::IsRegistered(FrameMain_cls::FilterTypeOfMenu(id));
        EXPECT_EQ(bar->IsEnabled(id), known) << id;
        if (popup->FindItem(id) != nullptr) {
            EXPECT_EQ(popup->IsEnabled(id), known) << id;
        }
    }
    EXPECT_TRUE(bar->IsEnabled(6044));
    if (!FilterRegistry_cls::IsRegistered(kFilterIsosurface)) {
        const size_t steps = GCUndoList.GetSize();
        Menu(frame, 6035);
        EXPECT_EQ(GCUndoList.GetSize(), steps);
        EXPECT_EQ(Types(frame, 0), (std::vector<int>{kFilterVolume, kFilterBlurGauss}));
    }

    // The blur's panel shows in "Data0", under the volume's.
    FilterPanelPain_cls* pane = frame->mpCFilterPanelPain;
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->mpCSlotNotebook->GetPageText(0), "Data0");
    FilterPanels_cls* column = pane->mpCFilterPanels[0];
    ASSERT_EQ(column->mVCItem.size(), 2u);
    auto* volumePanel = static_cast<wxWindow*>(column->mVCItem[0].mpPanel);
    auto* blurPanel = static_cast<wxWindow*>(column->mVCItem[1].mpPanel);
    ASSERT_NE(blurPanel, nullptr);
    EXPECT_EQ(static_cast<FilterBase_cls*>(column->mVCItem[1].mpItem)->mType, kFilterBlurGauss);
    column->Layout();
    EXPECT_GT(blurPanel->GetPosition().y, volumePanel->GetPosition().y);

    // "Up" on the first item and "Down" on the last change nothing.
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    chain->SelectLastItem();
    Menu(frame, 6580);
    EXPECT_EQ(Types(frame, 0), (std::vector<int>{kFilterVolume, kFilterBlurGauss}));
    chain->SelectFilter(chain->GetPItem(0)->GetTag(), true, true);
    Menu(frame, 6579);
    EXPECT_EQ(Types(frame, 0), (std::vector<int>{kFilterVolume, kFilterBlurGauss}));

    // The page "Data2" makes slot 2 the active one; the menu adds there.
    pane->mpCSlotNotebook->SetSelection(2);
    EXPECT_TRUE(WaitFor([frame] { return frame->mpCDF3SeqCtrl->GetActiveSlot() == 2; }, 5000));
    ASSERT_TRUE(QueuedEventsHandled());
    Menu(frame, 6053);
    EXPECT_EQ(Types(frame, 2), std::vector<int>{kFilterMorphOpenClose});
    EXPECT_EQ(pane->mpCFilterPanels[2]->mVCItem.size(), 1u);
    pane->mpCSlotNotebook->SetSelection(0);
    ASSERT_TRUE(QueuedEventsHandled());

    frame->Raise();
    frame->SetFocus();
    // The keys go to the main window.
    ASSERT_TRUE(FocusWithin(frame));
    wxUIActionSimulator keys;
    keys.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return Types(frame, 2).empty(); }, 3000));
    keys.Char('z', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return Types(frame, 0) == std::vector<int>{kFilterVolume}; }, 3000));
    keys.Char('y', wxMOD_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return Types(frame, 0).size() == 2u; }, 3000));
    EXPECT_EQ(Types(frame, 0), (std::vector<int>{kFilterVolume, kFilterBlurGauss}));
    EXPECT_TRUE(Types(frame, 2).empty());
}

TEST_F(DataCommands, RebuildAndReloadWaitForNoWorkerButAreRefusedWhileWorkersRun)
{
    FrameMain_cls* frame = Start();
    // Refreshes may still come while the window closes: the count outlives
    // the test body.
    static int refreshes;
    refreshes = 0;
    frame->Bind(wxEVT_MENU, [](wxCommandEvent& event) { ++refreshes; event.Skip(); }, FrameMain_cls::ID_MENU_REFRESH);
    ASSERT_TRUE(QueuedEventsHandled());
    refreshes = 0;
    FilterObject_cls::msbRetex = false;
    GbGLLockForMultithread = true;
    Menu(frame, FrameMain_cls::ID_MENU_REBUILD_TEXTURES);
    Menu(frame, 6030);
    const bool handled = QueuedEventsHandled();
    GbGLLockForMultithread = false;
    ASSERT_TRUE(handled);
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(FilterObject_cls::msbRetex);

    // Without data both still run: the slots stay empty, a refresh follows.
    Menu(frame, 6030);
    EXPECT_TRUE(WaitFor([] { return refreshes == 1; }, 2000));
    EXPECT_EQ(Sequences(frame, 0), 0u);
    FilterObject_cls::msbRetex = false;
}

namespace {

// The ids of a menu's plain items and of its submenus' items, in order.
void MenuIds(const wxMenu* menu, std::vector<int>& ids)
{
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        ids.push_back(item->GetId());
        if (item->GetSubMenu() != nullptr)
            MenuIds(item->GetSubMenu(), ids);
    }
}

struct PopupProbe {
    std::vector<wxWindow*> windows;
    std::vector<int> ids;
    static PopupProbe* current;
    static void Show(wxWindow* window, wxMenu* menu)
    {
        current->windows.push_back(window);
        current->ids.clear();
        MenuIds(menu, current->ids);
    }
};
PopupProbe* PopupProbe::current = nullptr;

// Sees the column's commands before the column does and passes them on.
class CommandProbe : public wxEvtHandler {
public:
    CommandProbe()
    {
        Bind(wxEVT_BUTTON, &CommandProbe::Record, this);
        Bind(wxEVT_MENU, &CommandProbe::Record, this);
    }
    void Record(wxCommandEvent& event)
    {
        ids.push_back(event.GetId());
        event.Skip();
    }
    std::vector<int> ids;
};

void RightDown(wxWindow* window)
{
    wxMouseEvent click(wxEVT_RIGHT_DOWN);
    click.SetId(window->GetId());
    click.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(click);
}

} // namespace

TEST_F(DataCommands, TheColumnOffersTheFilterMenuAndReplaysHeldCommandsLatestFirst)
{
    FrameMain_cls* frame = Start();
    FilterPanelPain_cls* pane = frame->mpCFilterPanelPain;
    FilterPanels_cls* column = pane->mpCFilterPanels[0];
    PopupProbe probe;
    PopupProbe::current = &probe;
    FrameMain_cls::mspPopupMenuHook = &PopupProbe::Show;

    // A right click on the empty column or pane pops up a copy of the bar's
    // Filter menu; its commands rise from the column to the window.
    RightDown(column);
    RightDown(pane);
    FrameMain_cls::mspPopupMenuHook = nullptr;
    EXPECT_EQ(probe.windows, (std::vector<wxWindow*>{column, pane}));
    std::vector<int> bar;
    MenuIds(frame->mpCMenuFilter, bar);
    EXPECT_EQ(probe.ids, bar);
    GCUndoList.Clear();
    wxCommandEvent blur(wxEVT_MENU, 6044);
    blur.SetEventObject(column);
    column->GetEventHandler()->ProcessEvent(blur);
    EXPECT_EQ(Types(frame, 0), (std::vector<int>{kFilterVolume, kFilterBlurGauss}));

    // While workers run, a custom button and then "Rename" are held; the
    // idle loop replays them, the rename first.
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    chain->SelectLastItem();
    CommandProbe commands;
    column->PushEventHandler(&commands);
    int renames = 0;
    std::vector<int> handled;
    ModalDialogAnswerer user([&](wxDialog&) {
        ++renames;
        handled = commands.ids;
        return static_cast<int>(wxID_CANCEL);
    });
    GbGLLockForMultithread = true;
    wxCommandEvent custom(wxEVT_BUTTON, FilterPanels_cls::ID_BUTTON_CUSTOM_A);
    custom.SetEventObject(column);
    column->GetEventHandler()->ProcessEvent(custom);
    wxCommandEvent rename(wxEVT_MENU, FilterPanels_cls::ID_MENU_RENAME);
    rename.SetEventObject(column);
    column->GetEventHandler()->ProcessEvent(rename);
    EXPECT_EQ(column->GetHeldEventCount(), 2u);
    EXPECT_EQ(renames, 0);
    GbGLLockForMultithread = false;
    EXPECT_TRUE(WaitFor([&] { return commands.ids.size() == 4u && column->GetHeldEventCount() == 0; }, 3000));
    ASSERT_TRUE(QueuedEventsHandled());
    column->PopEventHandler();
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(commands.ids, (std::vector<int>{FilterPanels_cls::ID_BUTTON_CUSTOM_A, FilterPanels_cls::ID_MENU_RENAME,
                                              FilterPanels_cls::ID_MENU_RENAME, FilterPanels_cls::ID_BUTTON_CUSTOM_A}));
    // The rename ran before the custom button came back.
    EXPECT_EQ(handled.size(), 3u);
}

} // namespace

TEST_F(DataCommands, StatusFieldOneNamesTheActiveFileAfterOpeningAndAfterAPlaybackStep)
{
    FrameMain_cls* frame = Start();
    const std::string first = SmallDf3("step0000.df3");
    SmallDf3("step0001.df3");
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    // The field names the file's folder and the file.
    const wxString folder = wxFileName::DirName(wxString::FromUTF8(mDir.path())).GetDirs().Last();
    auto field = [&](const wxString& name) { return "/" + folder + "/" + name; };
    wxString message;
    MsgBoxRecorder boxes;
    {
        ModalDialogAnswerer user(Choose(first, &message));
        Menu(frame, 6001);
    }
    EXPECT_TRUE(WaitFor([&] { return bar->GetStatusText(1) == field("step0000.df3"); }, 3000))
        << bar->GetStatusText(1);

    // One step of playback, started and stopped by the keyboard.
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCRepeat.mValue = false;
    frame->Raise();
    frame->mpCViewArea->SetFocus();
    ASSERT_TRUE(FocusWithin(frame->mpCViewArea));
    wxUIActionSimulator sim;
    sim.Char(WXK_SPACE);
    ASSERT_TRUE(WaitFor([&] { return frame->GetCurrentActiveFileWXStr().EndsWith("step0001.df3"); }, 10000));
    if (time->mbPlay)
        sim.Char(WXK_SPACE);
    EXPECT_TRUE(WaitFor([&] { return !time->mbPlay; }, 3000));
    EXPECT_TRUE(WaitFor([&] { return bar->GetStatusText(1) == field("step0001.df3"); }, 3000))
        << bar->GetStatusText(1);
}

// A pipe (FIFO) under the name of data, of a mesh or of its material
// library: opening data, appending it, opening a project that names it and
// drawing the mesh never wait for a writer; the data commands say why the
// file was not read.
TEST_F(DataCommands, APipeWhereDataAMeshOrItsMaterialsAreReadNeverHoldsTheWindow)
{
    const std::string data = mDir.file("pipe0000.df3");
    const std::string mesh = mDir.file("mesh.obj");
    const std::string materials = mDir.file("mesh.mtl");
    const std::string project = mDir.file("pipes.qvr");
    auto layFiles = [&] {
        for (const std::string& path : {data, mesh, materials})
            std::filesystem::remove(path);
        SmallDf3("pipe0000.df3");
        WriteFileBytes(mesh, "mtllib mesh.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\n");
        WriteFileBytes(materials, "newmtl a\nKd 1 0 0\n");
    };
    layFiles();
    FrameMain_cls* frame = Start();
    {
        MsgBoxRecorder boxes;
        wxString message;
        {
            ModalDialogAnswerer user(Choose(data, &message));
            Menu(frame, 6001);
        }
        Menu(frame, 6062);
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
        auto* object = dynamic_cast<PovObject_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
        ASSERT_NE(object, nullptr);
        object->GetPCData()->mCPath.mStrValue = wxString::FromUTF8(mesh);
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    }
    const struct Case {
        const char* name;
        std::string pipe;
        std::function<void()> act;
        bool told; // a box names the pipe and says what it is
    } cases[] = {
        {"open data", data,
         [&] {
             wxString message;
             ModalDialogAnswerer user(Choose(data, &message));
             Menu(frame, 6001);
         },
         true},
        {"append data", data,
         [&] {
             wxString message;
             ModalDialogAnswerer user(Choose(data, &message));
             Menu(frame, 6004);
         },
         true},
        {"project naming data", data, [&] { frame->OpenProjectMain(wxString::FromUTF8(project)); },
         true},
        {"project naming a mesh", mesh,
         [&] { frame->OpenProjectMain(wxString::FromUTF8(project)); }, false},
        {"mesh naming materials", materials,
         [&] { frame->OpenProjectMain(wxString::FromUTF8(project)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layFiles();
        std::filesystem::remove(c.pipe);
        ASSERT_EQ(::mkfifo(c.pipe.c_str(), 0600), 0);
        FifoWatch watch({c.pipe});
        MsgBoxRecorder boxes;
        c.act();
        // The views draw what was read (a mesh is read for its first draw).
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        const int painted = view->mRenderCount + view->mCachedCount + view->mRefreshRequestCount;
        frame->Refresh();
        EXPECT_TRUE(WaitFor(
            [&] { return view->mRenderCount + view->mCachedCount + view->mRefreshRequestCount > painted; }, 10000));
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(watch.Held(), 0) << "a reader waited on the pipe";
        if (c.told) {
            bool told = false;
            for (const auto& box : boxes.shown())
                // A project's data file is named in the project's box.
                told = told || ((box.message.Contains("File open fails") ||
                                 box.message.Contains("These data files could not be opened")) &&
                                box.message.Contains(wxString::FromUTF8(c.pipe)) &&
                                box.message.Contains("It is a pipe (FIFO), not a file."));
            EXPECT_TRUE(told) << (boxes.count() > 0 ? boxes.last().message : wxString("no box"));
        }
    }
}

// A file whose name is not valid UTF-8 (Latin-1 "café" in a UTF-8 system)
// opens by its bytes: the toolkit's file-name conversion keeps each stray
// byte as a private character, and every path goes back to the system
// through it. A project naming it, saved by this program or written by
// another in the raw bytes, opens it again.
TEST_F(DataCommands, AFileWhoseNameIsNotValidTextOpensByItsBytes)
{
    FrameMain_cls* frame = Start();
    const std::string native = SmallDf3("caf\xe9" "0000.df3");
    const wxString path(native.c_str(), *wxConvFileName);
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(FilenameWX_cls::NativePath(path), native) << "the name goes back to its own bytes";
    MsgBoxRecorder boxes;
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    {
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            EXPECT_NE(files, nullptr);
            if (files == nullptr)
                return static_cast<int>(wxID_CANCEL);
            files->SetPath(path);
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6001);
    }
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(Sequences(frame, 0), 1u);
    EXPECT_TRUE(WaitFor([&] { return slot->GetPDF3(0)->IsDrawable(); }, 10000));
    for (const MsgBoxRecorder::Shown& box : boxes.shown())
        EXPECT_EQ(box.message.Find("File open fails"), wxNOT_FOUND) << box.message;

    // Saved, and written by another program in the raw bytes: both open it.
    const std::string project = mDir.file("cafe.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    std::string raw = ReadFileBytes(project);
    const std::string utf8 = path.utf8_string().substr(path.utf8_string().rfind('/'));
    const std::string bytes = native.substr(native.rfind('/'));
    for (size_t at = raw.find(utf8); at != std::string::npos; at = raw.find(utf8, at + bytes.size()))
        raw.replace(at, utf8.size(), bytes);
    ASSERT_NE(raw, ReadFileBytes(project)) << "the project names the file";
    const std::string rawProject = mDir.file("raw.qvr");
    WriteFileBytes(rawProject, raw);
    for (const std::string& opened : {project, rawProject}) {
        SCOPED_TRACE(opened);
        boxes.clear();
        ASSERT_TRUE(OpenProjectByMenu(frame, opened));
        ASSERT_EQ(Sequences(frame, 0), 1u);
        EXPECT_EQ(FilenameWX_cls::NativePath(slot->GetPDF3(0)->GetFilePathWXStr()), native);
        EXPECT_TRUE(WaitFor([&] { return slot->GetPDF3(0)->IsDrawable(); }, 10000));
        for (const MsgBoxRecorder::Shown& box : boxes.shown())
            ADD_FAILURE() << box.message;
    }
}

// The real chooser: the user picks a file whose name is not valid UTF-8.
// The toolkit's answer would be its folder alone; the data opens by the
// name's bytes.
TEST_F(DataCommands, AFileChosenInTheRealChooserWhoseNameIsNotValidTextOpens)
{
    const GtkSymbols& gtk = Gtk();
    ASSERT_TRUE(gtk.chooserSelect != nullptr && gtk.chooserFilename != nullptr && gtk.respond != nullptr &&
                gtk.gfree != nullptr);
    FrameMain_cls* frame = Start();
    const std::string native = SmallDf3("caf\xe9" "0000.df3");
    // The user's pick, made inside the chooser's own loop: the file is
    // selected, and once the chooser holds it, "Open".
    wxTimer timer;
    bool selected = false;
    // The chooser reads the folder on its own time: on a busy machine that
    // takes long, so the pick waits up to two minutes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxFileDialog* chooser = GpCFileDialog->mpCFileDialog;
        if (chooser == nullptr || !chooser->IsShown())
            return;
        if (std::chrono::steady_clock::now() > giveUp) {
            gtk.respond(chooser->m_widget, -6); // cancel: the test fails below
            return;
        }
        if (!selected) {
            selected = gtk.chooserSelect(chooser->m_widget, native.c_str()) != 0;
            return;
        }
        char* held = gtk.chooserFilename(chooser->m_widget);
        if (held == nullptr)
            return;
        const bool same = native == held;
        gtk.gfree(held);
        if (same)
            gtk.respond(chooser->m_widget, -3);
    });
    timer.Start(100);
    MsgBoxRecorder boxes;
    Menu(frame, 6001);
    timer.Stop();
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(FilenameWX_cls::NativePath(GpCFileDialog->GetPath()), native);
    ASSERT_EQ(Sequences(frame, 0), 1u);
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    EXPECT_TRUE(WaitFor([&] { return slot->GetPDF3(0)->IsDrawable(); }, 10000));
    for (const MsgBoxRecorder::Shown& box : boxes.shown())
        EXPECT_EQ(box.message.Find("can not open"), wxNOT_FOUND) << box.message;
}

// The numbers typed in "Edit path" belong to that open: a later File › Open
// or Append takes its first number from the file the user picks, and the
// form offers the slot's first series with its numbers again.
TEST_F(DataCommands, NumbersTypedInEditPathServeThatOpenOnly)
{
    FrameMain_cls* frame = Start();
    for (int i = 0; i < 5; ++i)
        BallDf3(wxString::Format("a%04d.df3", i).ToStdString(), 8);
    for (int i = 0; i < 4; ++i)
        BallDf3(wxString::Format("b%04d.df3", i).ToStdString(), 8, 2.0);
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    auto names = [&] {
        std::vector<std::string> out;
        for (int i = 0; i <= slot->GetLastIndex(); ++i)
            out.push_back(
                std::filesystem::path(slot->GetPDF3(i)->GetFilePathWXStr().ToStdString()).filename().string());
        return out;
    };
    MsgBoxRecorder boxes;
    {
        ModalDialogAnswerer user(AnswerPathEditor(mDir.file("a0000.df3"), 2, 0));
        Menu(frame, 6005);
        ASSERT_EQ(user.count(), 1);
    }
    ASSERT_TRUE(OpenSettled(frame));
    ASSERT_EQ(names(), (std::vector<std::string>{"a0002.df3", "a0003.df3", "a0004.df3"}));

    // Opened again and left by Cancel: it shows the series as it was opened.
    PathEditorShown shown;
    {
        ModalDialogAnswerer user(AnswerPathEditor("", 0, 0, &shown));
        Menu(frame, 6006);
        ASSERT_EQ(user.count(), 1);
    }
    ASSERT_TRUE(OpenSettled(frame));
    EXPECT_EQ(shown.path, wxString::FromUTF8(mDir.file("a%04d.df3")));
    EXPECT_EQ(shown.first, 2);
    EXPECT_EQ(shown.second, 0);
    EXPECT_EQ(slot->GetLastIndex(), 2);

    wxString message;
    {
        ModalDialogAnswerer user(Choose(mDir.file("b0000.df3"), &message));
        Menu(frame, 6001);
    }
    ASSERT_TRUE(OpenSettled(frame));
    EXPECT_EQ(names(), (std::vector<std::string>{"b0000.df3", "b0001.df3", "b0002.df3", "b0003.df3"}));
    {
        ModalDialogAnswerer user(Choose(mDir.file("a0000.df3"), &message));
        Menu(frame, 6004);
    }
    ASSERT_TRUE(OpenSettled(frame));
    ASSERT_EQ(slot->GetLastIndex(), 8);
    EXPECT_EQ(names()[4], "a0000.df3");
    EXPECT_EQ(names()[8], "a0004.df3");
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
}

// An image series taken as one volume numbers its layers from the second
// number it was opened with, not from one typed for an earlier open.
TEST_F(DataCommands, AnImageStackOpenedAfterAnEditedOpenKeepsAllItsLayers)
{
    FrameMain_cls* frame = Start();
    BallDf3("x0000.df3", 8);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    // Six 4 x 4 layers, layer i of red 10 * (i + 1).
    for (int i = 0; i < 6; ++i) {
        wxImage layer(4, 4);
        layer.SetRGB(wxRect(0, 0, 4, 4), static_cast<unsigned char>(10 * (i + 1)), 0, 0);
        ASSERT_TRUE(layer.SaveFile(wxString::FromUTF8(mDir.file(wxString::Format("s%04d.png", i).ToStdString())),
                                   wxBITMAP_TYPE_PNG));
    }
    MsgBoxRecorder boxes;
    {
        ModalDialogAnswerer user(AnswerPathEditor(mDir.file("x0000.df3"), 0, 3));
        Menu(frame, 6005);
    }
    ASSERT_TRUE(OpenSettled(frame));
    boxes.Answer(wxID_YES); // one volume
    {
        wxString message;
        ModalDialogAnswerer user([&](wxDialog& d) {
            if (dynamic_cast<wxFileDialog*>(&d) != nullptr)
                return Choose(mDir.file("s0000.png"), &message)(d);
            return AnswerPathEditor("", 0, 0)(d); // the channel form: red
        });
        Menu(frame, 6001);
    }
    ASSERT_TRUE(OpenSettled(frame));
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    DF3Sequence_cls* slot = slots->GetPDF3Seq(0);
    ASSERT_EQ(slot->GetLastIndex(), 0) << "one volume";
    ASSERT_TRUE(WaitFor(
        [&] {
            frame->PaintGLPanel(-1, true);
            return slots->CheckUpdate();
        },
        10000));
    EXPECT_EQ(slot->GetPDF3(0)->GetTrueSize(2), 6u) << "s0000 to s0005";
    const unsigned char* voxels = slot->GetPDF3(0)->GetPTextureVoxels();
    ASSERT_NE(voxels, nullptr);
    EXPECT_EQ(static_cast<int>(voxels[0]), 10) << "layer 0 is s0000.png";
}
