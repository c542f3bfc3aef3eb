// What the window says about the data after an open is refused, after a slot
// is closed and after a project with missing files is opened over loaded
// data; QuickShow on a series just opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/regex.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "ProgramFixture.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsControlPanel.h"
#include "widgets/clsWidgetEX.h"
#include "base/clsDrawingGates.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanelPain.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterRegistry.h"
#include "harness/ScreenGrab.h"
#include "povray/clsPovRay.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsTLPanelMemory.h"
#include "views/clsMainGLCanvas.h"
#include "views/clsViewsSeam.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsPreference.h"

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class DataKept : public ProgramTest {
protected:
    // Idle events go only to the windows that ask for them, as in the
    // program, for as long as it lives; the other tests want them everywhere.
    struct IdleAsInTheProgram {
        IdleAsInTheProgram() { wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED); }
        ~IdleAsInTheProgram() { wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL); }
        IdleAsInTheProgram(const IdleAsInTheProgram&) = delete;
        IdleAsInTheProgram& operator=(const IdleAsInTheProgram&) = delete;
    };
    // Answers the shared file dialog with the path and any other dialog
    // (the colour-channel form of an image stack) with OK.
    static ModalSeam_cls::DialogHandler Pick(const std::string& path)
    {
        return [path](wxDialog& dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(&dialog)) {
                files->SetPath(wxString::FromUTF8(path));
                return static_cast<int>(wxID_OK);
            }
            return static_cast<int>(wxID_OK);
        };
    }
    void OpenData(FrameMain_cls* frame, const std::string& path, int id = 6001)
    {
        ModalDialogAnswerer user(Pick(path));
        Menu(frame, id);
    }
    static bool HasVolume(FrameMain_cls* frame, int slot)
    {
        for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned>(slot))->GetList())
            if (item->mType == kFilterVolume)
                return true;
        return false;
    }
    // The data size view 0 shows at its top right, after a new paint.
    static wxString SizeLabel(FrameMain_cls* frame)
    {
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
        const int drawn = view->mRenderCount + view->mCachedCount;
        view->ForceNewDraw();
        view->Refresh(false);
        view->Update();
        EXPECT_TRUE(WaitFor([&] { return view->mRenderCount + view->mCachedCount > drawn; }, 10000));
        wxRegEx size("^[0-9]+ x [0-9]+ x [0-9]+ $");
        for (const wxString& text : view->mVStrOverlay)
            if (size.Matches(text))
                return text;
        return wxString();
    }
    static wxString StatusField1(FrameMain_cls* frame)
    {
        frame->UpdateStatusText();
        return frame->GetStatusBar()->GetStatusText(1);
    }
    // An image of w x h pixels, red 200.
    void Png(const std::string& name, int w, int h)
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxImage image(w, h);
        image.SetRGB(wxRect(0, 0, w, h), 200, 10, 10);
        ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(mDir.file(name)), wxBITMAP_TYPE_PNG));
    }
    // Five 6 x 5 layers whose middle one is 8 x 7.
    std::string MixedStack(const std::string& stem)
    {
        for (int z = 0; z < 5; ++z)
            Png(stem + wxString::Format("%04d", z).ToStdString() + ".png", z == 2 ? 8 : 6, z == 2 ? 7 : 5);
        return mDir.file(stem + "0000.png");
    }
    // A dense n^3 volume of 255.
    std::string DenseDf3(const std::string& name, int n)
    {
        std::string bytes = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
        bytes += std::string(static_cast<size_t>(n) * n * n, '\xff');
        WriteFileBytes(mDir.file(name), bytes);
        return mDir.file(name);
    }
    // Bright green pixels: a dense volume in slot 1.
    static size_t GreenPixels(const wxImage& image)
    {
        size_t n = 0;
        const unsigned char* p = image.GetData();
        for (size_t i = 0; i < static_cast<size_t>(image.GetWidth()) * image.GetHeight(); ++i)
            n += p[3 * i + 1] > 180 && p[3 * i] < 80 && p[3 * i + 2] < 80;
        return n;
    }
    // Bright red pixels: the dense volume, not the dim faces of its box.
    static size_t RedPixels(const wxImage& image)
    {
        size_t n = 0;
        const unsigned char* p = image.GetData();
        for (size_t i = 0; i < static_cast<size_t>(image.GetWidth()) * image.GetHeight(); ++i)
            n += p[3 * i] > 180 && p[3 * i + 1] < 80 && p[3 * i + 2] < 80;
        return n;
    }
    // The brain: a 16^3 ball opened into slot 0 from the File menu, with
    // its volume object, read and shown.
    DF3Sequence_cls* OpenBrain(FrameMain_cls* frame, MsgBoxRecorder& boxes)
    {
        const std::string brain = BallDf3("brain0000.df3", 16);
        OpenData(frame, brain);
        DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
        EXPECT_TRUE(WaitFor([&] { return HasVolume(frame, 0); }, 5000));
        EXPECT_TRUE(WaitFor([&] { return slot->GetPDF3(0)->IsDrawable(); }, 20000));
        boxes.clear();
        return slot;
    }
};

// Every way an open is refused, for every reader (the .df3 reader, the
// image-stack reader one layer at a time, on threads and sub-sampled),
// through the File menu: the slot keeps its brain and the window keeps
// saying so. The project saved after each refusal is the project saved
// before it, byte for byte, and Reload data brings the brain back.
TEST_F(DataKept, ARefusedOpenLeavesTheSlotTheWindowAndTheProjectAsTheyWere)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    DF3Sequence_cls* slot = OpenBrain(frame, boxes);

    WriteFilesThatAreNoVolume();
    if (HasFatalFailure())
        return;
    const std::string mixed = MixedStack("mixed");
    // A stack whose middle layer does not decode.
    for (int z = 0; z < 5; ++z)
        Png("broken" + wxString::Format("%04d", z).ToStdString() + ".png", 6, 5);
    WriteFileBytes(mDir.file("broken0002.png"), std::string("\x89PNG\r\n\x1a\nnot an image at all"));
    // A stack whose first layer does not decode.
    for (int z = 0; z < 3; ++z)
        Png("badfirst" + wxString::Format("%04d", z).ToStdString() + ".png", 6, 5);
    WriteFileBytes(mDir.file("badfirst0000.png"), std::string("no picture"));

    Preference_cls* preferences = frame->mpCPreference;
    ASSERT_NE(preferences, nullptr);
    struct Case {
        const char* what;
        std::string path;
        int menu;  // 6001 open, 6004 append
        bool stack; // asks whether the stack is one volume (answered Yes)
        std::function<void()> set, reset;
    };
    auto threads = [&](bool on) {
        preferences->mCMultiThreadImgRead.mValue = on;
        preferences->mCThreadNumImgRead.mValue = on ? 3 : 1;
    };
    auto sourceStep = [&](unsigned step) {
        DF3Sequence_cls::msCDownSizeSrc.mAValue[0] = step;
        DF3Sequence_cls::msCDownSizeSrc.mAValue[1] = step;
        frame->mpCDF3SeqCtrl->SetFileChangedTagAllChannel();
        frame->PaintGLPanel(-1, true);
    };
    // The reading steps are the slots' own statics: the next test starts
    // with whole voxels whatever happens here.
    struct WholeVoxels {
        ~WholeVoxels()
        {
            for (auto& step : DF3Sequence_cls::msCDownSizeSrc.mAValue)
                step = 1;
        }
    } wholeVoxels;
    auto none = [] {};
    const std::vector<Case> cases = {
        {"missing .df3", mDir.file("absent0000.df3"), 6001, false, none, none},
        {"image named .df3", mDir.file("picture.df3"), 6001, false, none, none},
        {".df3 cut short", mDir.file("cut.df3"), 6001, false, none, none},
        {"folder named .df3", mDir.file("folder.df3"), 6001, false, none, none},
        {"stack, a layer of another size", mixed, 6001, true, none, none},
        {"stack appended, a layer of another size", mixed, 6004, true, none, none},
        {"stack on threads, a layer of another size", mixed, 6001, true, [&] { threads(true); },
         [&] { threads(false); }},
        {"stack sub-sampled, a layer of another size", mixed, 6001, true, [&] { sourceStep(2); },
         [&] { sourceStep(1); }},
        {"stack, a layer that does not decode", mDir.file("broken0000.png"), 6001, true, none, none},
        {"stack on threads, a layer that does not decode", mDir.file("broken0000.png"), 6001, true,
         [&] { threads(true); }, [&] { threads(false); }},
        {"stack, a first layer that does not decode", mDir.file("badfirst0000.png"), 6001, true, none, none},
    };

    const std::string project = mDir.file("kept.qvr");
    {
        ModalDialogAnswerer user(Pick(project));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
    }
    ASSERT_TRUE(std::filesystem::exists(project));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        ASSERT_TRUE(WaitFor(
            [&] { return !slot->GetPDF3(0)->IsFileChanged() && slot->GetPDF3(0)->IsDrawable(); }, 20000));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE);
        const std::string before = ReadBytes(project);
        ASSERT_FALSE(before.empty());
        const wxString title = frame->GetTitle();
        const wxString size = SizeLabel(frame);
        const wxString field = StatusField1(frame);
        ASSERT_FALSE(size.empty());
        ASSERT_TRUE(field.EndsWith("brain0000.df3")) << field;
        ASSERT_NE(title.Find("brain"), wxNOT_FOUND) << title;
        const int length = frame->GetTimeCtrl()->mCMaxFrame.mValue;

        boxes.clear();
        if (c.stack)
            boxes.Answer(wxID_YES);
        OpenData(frame, c.path, c.menu);
        ASSERT_TRUE(QueuedEventsHandled());
        // The refusal is told, once, and nothing else is asked.
        ASSERT_GE(boxes.count(), c.stack ? 2u : 1u);
        for (const auto& box : boxes.shown())
            EXPECT_EQ(box.message.Find("Snap Shot"), wxNOT_FOUND) << box.message;

        ASSERT_EQ(slot->GetFileSequenceCount(), 1u);
        EXPECT_TRUE(slot->GetFileSequence(0).mstrPath.EndsWith("brain0000.df3"));
        EXPECT_TRUE(slot->GetPDF3(0)->GetFilePathWXStr().EndsWith("brain0000.df3"));
        EXPECT_EQ(slot->GetLastIndex(), 0);
        EXPECT_EQ(frame->GetTimeCtrl()->mCMaxFrame.mValue, length);
        EXPECT_EQ(frame->GetTitle(), title);
        EXPECT_EQ(SizeLabel(frame), size);
        EXPECT_EQ(StatusField1(frame), field);
        // Nor does the status bar name the refused file as opened.
        EXPECT_FALSE(frame->GetStatusBar()->GetStatusText(0).Contains("Open file " + wxString::FromUTF8(c.path)))
            << frame->GetStatusBar()->GetStatusText(0);
        EXPECT_TRUE(slot->GetPDF3(0)->IsDrawable());

        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE);
        EXPECT_TRUE(ReadBytes(project) == before) << "the project text changed";

        // Reload data reads the brain again, not the refused file.
        boxes.clear();
        Menu(frame, 6030);
        EXPECT_TRUE(WaitFor([&] { return slot->GetPDF3(0)->IsDrawable(); }, 20000));
        EXPECT_TRUE(slot->GetPDF3(0)->GetLoadedPathWXStr().EndsWith("brain0000.df3"));
        EXPECT_EQ(SizeLabel(frame), size);
        EXPECT_EQ(boxes.count(), 0u);
        c.reset();
    }
}

// Close active data (Ctrl+W) gives the data up in the title and in the
// size label too. The size label shows slot 0 whichever slot is active.
TEST_F(DataKept, AClosedSlotIsNoLongerNamedAndTheSizeLabelShowsSlotZero)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    OpenBrain(frame, boxes);
    ASSERT_EQ(SizeLabel(frame), "16 x 16 x 16 ");
    const wxString brainTitle = frame->GetTitle();
    ASSERT_NE(brainTitle.Find("brain"), wxNOT_FOUND) << brainTitle;

    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    slots->SetActiveSlot(1);
    OpenData(frame, DenseDf3("other.df3", 4));
    DF3Sequence_cls* slot1 = slots->GetPDF3Seq(1);
    ASSERT_TRUE(WaitFor([&] { return HasVolume(frame, 1) && slot1->GetPDF3(0)->IsDrawable(); }, 20000));
    EXPECT_NE(frame->GetTitle().Find("other"), wxNOT_FOUND) << frame->GetTitle();
    EXPECT_EQ(SizeLabel(frame), "16 x 16 x 16 ") << "slot 1 active, the label shows slot 0";

    // Closing slot 1: the title names the data still open.
    Menu(frame, 6021);
    EXPECT_EQ(frame->GetTitle(), brainTitle);
    EXPECT_EQ(SizeLabel(frame), "16 x 16 x 16 ");
    EXPECT_EQ(StatusField1(frame).Find("other"), wxNOT_FOUND);

    // Closing slot 0: nothing is named and the label shows no size.
    slots->SetActiveSlot(0);
    Menu(frame, 6021);
    EXPECT_EQ(frame->GetTitle(), FrameMain_cls::GetDefaultTitle());
    EXPECT_EQ(SizeLabel(frame), "0 x 0 x 0 ");
    EXPECT_EQ(StatusField1(frame).Find("brain"), wxNOT_FOUND);
    EXPECT_EQ(slots->GetCurrentTotalSizeAllChannel(), 0u);
}

// QuickShow ticked, the slot closed, a 20-frame series opened and played:
// the views draw the volume while it plays and after it stopped.
TEST_F(DataKept, QuickShowDrawsASeriesJustOpenedDuringAndAfterPlayback)
{
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    OpenBrain(frame, boxes);
    ControlPanel_cls* bar = frame->mpCControlPanel;
    ASSERT_NE(bar, nullptr);
    bar->mpCCheckBoxQuickShow->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, ControlPanel_cls::ID_CHECKBOX_QUICKSHOW);
    tick.SetInt(1);
    tick.SetEventObject(bar->mpCCheckBoxQuickShow);
    bar->mpCCheckBoxQuickShow->GetEventHandler()->ProcessEvent(tick);
    ASSERT_TRUE(frame->mpCDF3SeqCtrl->mbQuickShow);

    Menu(frame, 6021);
    for (int i = 0; i < 20; ++i)
        DenseDf3(wxString::Format("series%04d.df3", i).ToStdString(), 8);
    OpenData(frame, mDir.file("series0000.df3"));
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    ASSERT_EQ(slot->GetLastIndex(), 19);
    ASSERT_TRUE(WaitFor([&] { return HasVolume(frame, 0); }, 5000));

    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    frame->Raise();
    auto shown = [&] {
        view->ForceNewDraw();
        view->Refresh(false);
        return RedPixels(GrabWindow(view));
    };
    EXPECT_TRUE(WaitFor([&] { return shown() > 2000; }, 20000)) << "the series shows before playback";

    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCRepeat.mValue = true;
    Press(bar, ControlPanel_cls::ID_BUTTON_PLAY_FWD1);
    ASSERT_TRUE(time->mbPlay);
    EXPECT_TRUE(WaitFor([&] { return time->mCurrentFrame >= 5; }, 20000));
    EXPECT_TRUE(time->mbPlay);
    EXPECT_GT(shown(), 2000u) << "while it plays, at frame " << time->mCurrentFrame;
    Press(bar, ControlPanel_cls::ID_BUTTON_PLAY_FWD1);
    ASSERT_TRUE(WaitFor([&] { return !time->mbPlay; }, 5000));
    EXPECT_TRUE(WaitFor([&] { return shown() > 2000; }, 10000)) << "after playback, at frame " << time->mCurrentFrame;
}

// QuickShow on: a step shows the nearest ready frame and loads nothing.
// Ticked off again, the frame of the current time is loaded and drawn
// without any further input.
TEST_F(DataKept, QuickShowOffLoadsAndShowsTheCurrentFrame)
{
    FrameMain_cls* frame = Start();
    for (int i = 0; i < 3; ++i)
        BallDf3(wxString::Format("q%04d.df3", i).ToStdString(), 8);
    mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("q0000.df3")), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    ControlPanel_cls* bar = frame->mpCControlPanel;
    auto tick = [&](bool on) {
        bar->mpCCheckBoxQuickShow->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, ControlPanel_cls::ID_CHECKBOX_QUICKSHOW);
        event.SetInt(on ? 1 : 0);
        event.SetEventObject(bar->mpCCheckBoxQuickShow);
        bar->mpCCheckBoxQuickShow->GetEventHandler()->ProcessEvent(event);
    };
    tick(true);
    ASSERT_TRUE(frame->mpCDF3SeqCtrl->mbQuickShow);
    Press(bar, ControlPanel_cls::ID_BUTTON_STEP_FWD1);
    ASSERT_EQ(frame->GetTimeCtrl()->mCurrentFrame, 1);
    ASSERT_TRUE(WaitFor([&] { return view->mLastFrameIndex == 1; }, 10000)) << view->mLastFrameIndex;
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_FALSE(slot->GetPDF3(1)->IsAllocated());
    tick(false);
    ASSERT_FALSE(frame->mpCDF3SeqCtrl->mbQuickShow);
    // Nothing more from the user: the frame of the current time comes.
    const int paints = view->mRenderCount + view->mCachedCount;
    EXPECT_TRUE(WaitFor([&] { return slot->GetPDF3(1)->IsDrawable(); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return view->mRenderCount + view->mCachedCount != paints; }, 10000));
}

int gViewZeroDrawn = 0;
void (*gProgramDrawn)(FrameMain_cls*, MainGLCanvas_cls*, int) = nullptr;
void CountViewZero(FrameMain_cls* frame, MainGLCanvas_cls* view, int sceneFrame)
{
    if (view == frame->GetPCGLCanvas(0))
        ++gViewZeroDrawn;
    gProgramDrawn(frame, view, sceneFrame);
}

// A project whose data files are gone, opened over a loaded brain with the
// project-open command: each box the open queues is shown and the views are
// drawn again, while the test posts nothing and moves no mouse.
TEST_F(DataKept, AProjectWithMissingFilesIsShownWithoutInput)
{
    const IdleAsInTheProgram idle;
    FrameMain_cls* frame = Start();
    MsgBoxRecorder boxes;
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    // The project: slot 0 and slot 1 each hold a series that is then
    // deleted.
    for (int i = 0; i < 3; ++i) {
        BallDf3(wxString::Format("lost%04d.df3", i).ToStdString(), 8);
        BallDf3(wxString::Format("gone%04d.df3", i).ToStdString(), 8);
    }
    OpenData(frame, mDir.file("lost0000.df3"));
    slots->SetActiveSlot(1);
    OpenData(frame, mDir.file("gone0000.df3"));
    ASSERT_TRUE(WaitFor([&] { return HasVolume(frame, 0) && HasVolume(frame, 1); }, 5000));
    slots->SetActiveSlot(0);
    const std::string project = mDir.file("missing.qvr");
    {
        ModalDialogAnswerer user(Pick(project));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
    }
    ASSERT_TRUE(std::filesystem::exists(project));
    for (int i = 0; i < 3; ++i) {
        std::filesystem::remove(mDir.file(wxString::Format("lost%04d.df3", i).ToStdString()));
        std::filesystem::remove(mDir.file(wxString::Format("gone%04d.df3", i).ToStdString()));
    }
    Menu(frame, 6021);
    slots->SetActiveSlot(1);
    Menu(frame, 6021);
    slots->SetActiveSlot(0);

    DF3Sequence_cls* slot = OpenBrain(frame, boxes);
    ASSERT_EQ(slot->GetFileSequenceCount(), 1u);
    ASSERT_TRUE(OpenSettled(frame));

    gProgramDrawn = ViewsSeam_cls::mspFnFrameDrawn;
    ViewsSeam_cls::mspFnFrameDrawn = CountViewZero;
    struct Restore {
        ~Restore() { ViewsSeam_cls::mspFnFrameDrawn = gProgramDrawn; }
    } restore;
    gViewZeroDrawn = 0;
    // Each box stays on the screen for a moment, its own event loop
    // running, as a box the user reads does.
    std::vector<wxString> shown;
    ModalSeam_cls::SetMessageHandler([&](const MessageRequest_cls& box) {
        RunLoopUntil([] { return false; }, 150);
        shown.push_back(box.mStrCaption + ": " + box.mStrMessage);
        return static_cast<int>(wxID_OK);
    });
    struct Recorder {
        ~Recorder() { ModalSeam_cls::SetMessageHandler(nullptr); }
    } recorder;
    {
        ModalDialogAnswerer user(Pick(project));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_OPEN);
        EXPECT_EQ(user.count(), 1);
    }
    const size_t told = shown.size();
    // Nothing is posted while the program carries on by itself.
    EXPECT_TRUE(RunLoopUntil(
        [&] { return !GbGLLockForLoading && gViewZeroDrawn > 0 && ModalSeam_cls::PendingCount() == 0; }, 20000))
        << "drawing lock " << GbGLLockForLoading << ", view 0 drawn " << gViewZeroDrawn;
    // Each missing series is told by name; no line was refused.
    std::vector<std::string> named;
    for (const wxString& box : shown)
        for (const char* name : {"lost0000.df3", "gone0000.df3", "These lines were refused"})
            if (box.Contains(name))
                named.push_back(name);
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    EXPECT_EQ(named, (std::vector<std::string>{"gone0000.df3", "lost0000.df3"})) << told << " told during the open";
    // The brain's slot was emptied by the project: the views show it so.
    EXPECT_EQ(slot->GetFileSequenceCount(), 0u);
}

// A project whose brain0000.df3 was moved away, opened with the
// project-open command while the brain is still shown. The one box
// that tells it names the file and what became of its slot; while it
// waits, its own loop running and nothing posted, the views, the title and
// the filter column show the project already. The question about the
// project's working folder comes after that box, not over it. A plain
// save then asks for a name, so the project file stays as it was, byte
// for byte, and the labels no longer tell of data that is gone.
TEST_F(DataKept, AProjectWhoseDataFileMovedIsToldOnceShownBehindItsBoxAndNotSavedOver)
{
    const IdleAsInTheProgram idle;
    FrameMain_cls* frame = Start();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    DF3Sequence_cls* slot0 = nullptr;
    DF3Sequence_cls* slot1 = slots->GetPDF3Seq(1);
    const std::string project = mDir.file("brain.qvr");
    PovRay_cls* pov = frame->mpCPovRay;
    const wxString myDir = pov->mCWorkingDir.mStrValue;
    const wxString projectDir = wxString::FromUTF8(mDir.file("elsewhere"));
    {
        MsgBoxRecorder boxes;
        slot0 = OpenBrain(frame, boxes);
        // Slot 1 holds a dense volume, drawn green.
        slots->SetActiveSlot(1);
        OpenData(frame, DenseDf3("red.df3", 8));
        ASSERT_TRUE(WaitFor([&] { return HasVolume(frame, 1) && slot1->GetPDF3(0)->IsDrawable(); }, 20000));
        slots->SetActiveSlot(0);
        pov->mCWorkingDir.mStrValue = projectDir;
        ModalDialogAnswerer user(Pick(project));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
        pov->mCWorkingDir.mStrValue = myDir;
        ASSERT_TRUE(std::filesystem::exists(project));
        // The window then shows the brain but not slot 1's volume (no green
        // but the axes' mark), and names other data.
        slots->SetActiveSlot(1);
        Menu(frame, 6021);
        slots->SetActiveSlot(2);
        ASSERT_TRUE(mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("old0000.df3", 6)), true));
        ASSERT_TRUE(WaitFor([&] { return slots->GetPDF3Seq(2)->GetPDF3(0)->IsDrawable(); }, 20000));
        slots->SetActiveSlot(0);
        ASSERT_TRUE(OpenSettled(frame));
    }
    const std::string bytes = ReadBytes(project);
    ASSERT_NE(bytes.find("brain0000.df3\n"), std::string::npos);
    std::filesystem::rename(mDir.file("brain0000.df3"), mDir.file("moved.df3"));
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    frame->Raise();
    const wxRect viewRect(view->GetScreenPosition(), view->GetClientSize());
    ASSERT_TRUE(WaitFor(
        [&] {
            view->ForceNewDraw();
            view->Refresh(false);
            return GreenPixels(GrabWindow(view)) < 500;
        },
        10000));
    ASSERT_NE(frame->GetTitle().Find("old"), wxNOT_FOUND) << frame->GetTitle();
    ASSERT_EQ(SizeLabel(frame), "16 x 16 x 16 ");

    // Each box stays on the screen until view 0 shows the green volume (or
    // 20 s went by), its own event loop running, as a box the user reads.
    struct Shown {
        wxString caption, message, title;
        bool drawn = false;
        bool overAnother = false;
        bool columnShown = false;
    };
    std::vector<Shown> shown;
    int showing = 0;
    ModalSeam_cls::SetMessageHandler([&](const MessageRequest_cls& box) {
        Shown seen;
        seen.caption = box.mStrCaption;
        seen.message = box.mStrMessage;
        seen.overAnother = showing > 0;
        ++showing;
        {
            //const wxWindowDisabler modal;
            // The screen is read a few times a second: a read on every turn
            // of the loop would leave no time for its idle passes.
            wxStopWatch since;
            bool green = false;
            RunLoopUntil(
                [&] {
                    if (!green && since.Time() >= 250) {
                        since.Start();
                        green = GreenPixels(GrabScreenRect(viewRect)) > 2000;
                    }
                    return green;
                },
                20000);
            seen.drawn = green;
        }
        --showing;
        seen.title = frame->GetTitle();
        // The filter column of slot 0 shows the project's volume object.
        const FilterPanels_cls* column = frame->mpCFilterPanelPain->mpCFilterPanels[0];
        seen.columnShown = column->mVCItem.size() == 1 &&
                           static_cast<wxWindow*>(column->mVCItem[0].mpPanel)->IsShownOnScreen();
        shown.push_back(seen);
        return (box.mStyle & wxYES_NO) ? static_cast<int>(wxID_NO) : static_cast<int>(wxID_OK);
    });
    struct Recorder {
        ~Recorder() { ModalSeam_cls::SetMessageHandler(nullptr); }
    } recorder;
    {
        // The command comes through the event queue, as a menu's does.
        ModalDialogAnswerer user(Pick(project));
        wxCommandEvent open(wxEVT_MENU, FrameMain_cls::ID_MENU_PROJECT_OPEN);
        open.SetEventObject(frame);
        frame->GetEventHandler()->AddPendingEvent(open);
        ASSERT_TRUE(RunLoopUntil([&] { return shown.size() >= 2 && showing == 0; }, 60000))
            << shown.size() << " boxes";
        EXPECT_EQ(user.count(), 1);
    }
    ASSERT_TRUE(OpenSettled(frame));
    ASSERT_EQ(shown.size(), 2u);
    const Shown& told = shown[0];
    EXPECT_EQ(told.caption, "Warning");
    EXPECT_TRUE(told.message.StartsWith(wxString::FromUTF8(project) + "\n")) << told.message;
    EXPECT_TRUE(told.message.Contains("data slot 0: " + wxString::FromUTF8(mDir.file("brain0000.df3")) +
                                      " (" + wxString::FromUTF8(std::strerror(ENOENT)) +
                                      "); the slot was left empty"))
        << told.message;
    EXPECT_TRUE(told.message.Contains("Save asks for a file name")) << told.message;
    EXPECT_FALSE(told.message.Contains("entries follow")) << told.message;
    EXPECT_FALSE(told.message.Contains("keep the values they had")) << told.message;
    EXPECT_TRUE(told.drawn) << "view 0 was not drawn while the box waited";
    EXPECT_TRUE(told.columnShown) << "the filter column was not shown while the box waited";
    EXPECT_EQ(told.title, wxString::FromUTF8(project));
    const Shown& asked = shown[1];
    EXPECT_EQ(asked.caption, "Query");
    EXPECT_TRUE(asked.message.Contains("Working folder: " + projectDir)) << asked.message;
    EXPECT_FALSE(asked.overAnother) << "the question came up over the box";
    EXPECT_EQ(slot0->GetFileSequenceCount(), 0u);
    EXPECT_EQ(slot1->GetFileSequenceCount(), 1u);

    // Nothing tells of the brain any more: the size label shows slot 0,
    // which holds nothing, and the memory in use is slot 1's alone.
    EXPECT_EQ(SizeLabel(frame), "0 x 0 x 0 ");
    ASSERT_TRUE(WaitFor([&] { return slots->CheckUpdate(); }, 20000));
    EXPECT_EQ(slots->GetCurrentTotalSizeAllChannel(), slot1->GetPDF3()->GetCurrentTotalSize());
    EXPECT_GT(slot1->GetPDF3()->GetCurrentTotalSize(), 0u);

    // A plain save (Ctrl+S) asks for a name: cancelled, the project file is
    // as it was.
    {
        ModalDialogAnswerer user([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE);
        EXPECT_EQ(user.count(), 1) << "Save did not ask for a name";
    }
    EXPECT_TRUE(ReadBytes(project) == bytes) << "the project file changed";
    // Saved under another name, the project is that file's from then on.
    const std::string other = mDir.file("without.qvr");
    {
        ModalDialogAnswerer user(Pick(other));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE);
        EXPECT_EQ(user.count(), 1);
    }
    EXPECT_TRUE(ReadBytes(project) == bytes) << "the project file changed";
    EXPECT_NE(ReadBytes(other).find("DF3SequenceNumber=0\n"), std::string::npos);
    {
        ModalDialogAnswerer user([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE);
        EXPECT_EQ(user.count(), 0) << "a save to the name chosen asked again";
    }
    EXPECT_TRUE(ReadBytes(project) == bytes) << "the project file changed";
}

// A project opened with the project-open command: once its data is read,
// the time line's load-state strip shows it, without playback and with
// nothing posted (the views' paint reads the frame they show, which the
// idle loading that refreshes the time line then finds done).
TEST_F(DataKept, TheLoadStateStripShowsAProjectsDataWithoutPlayback)
{
    const IdleAsInTheProgram idle;
    FrameMain_cls* frame = Start();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    TLPanelMemory_cls* memory = slots->mpCDF3SeqGUI->mpCTLPanelMemory;
    // The strip's green layer: the read part of each frame.
    auto readLayer = [&] {
        const wxImage strip = GrabScreenRect(wxRect(memory->GetScreenPosition(), memory->GetClientSize()));
        size_t n = 0;
        for (int y = 0; y < strip.GetHeight(); ++y)
            for (int x = 0; x < strip.GetWidth(); ++x)
                n += strip.GetGreen(x, y) == 255 && strip.GetRed(x, y) == 0 && strip.GetBlue(x, y) == 0;
        return n;
    };
    const std::string project = mDir.file("brain.qvr");
    MsgBoxRecorder boxes;
    DF3Sequence_cls* slot = OpenBrain(frame, boxes);
    {
        ModalDialogAnswerer user(Pick(project));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
    }
    Menu(frame, 6021);
    ASSERT_TRUE(OpenSettled(frame));
    ASSERT_EQ(readLayer(), 0u);

    ModalDialogAnswerer user(Pick(project));
    wxCommandEvent open(wxEVT_MENU, FrameMain_cls::ID_MENU_PROJECT_OPEN);
    open.SetEventObject(frame);
    frame->GetEventHandler()->AddPendingEvent(open);
    // The screen is read a few times a second, so that the loop keeps time
    // for its idle passes.
    wxStopWatch since;
    size_t shown = 0;
    RunLoopUntil(
        [&] {
            if (since.Time() >= 250) {
                since.Start();
                shown = readLayer();
            }
            return shown > 0;
        },
        10000);
    EXPECT_GT(shown, 0u) << "the load-state strip is blank; frame drawable " << slot->GetPDF3(0)->IsDrawable();
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(boxes.count(), 0u);
}

} // namespace
