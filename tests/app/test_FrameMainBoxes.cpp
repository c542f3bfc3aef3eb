// Boxes and dialogs of the real window are shown where the toolkit can
// draw them: never inside a paint, an idle pass or a worker thread. The
// snapshot asks for its file before the paint that takes the picture; an
// information box asked for inside a paint or idle pass waits until that
// handler has returned; real boxes after a recording and after a refused
// open are drawn and answer the real mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "ProgramFixture.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsShortcut.h"
#include "base/clsModalSeam.h"
#include "base/clsMsgBox.h"
#include "harness/RealBox.h"
#include "harness/ScreenGrab.h"
#include "povray/clsPovRay.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsImageIO.h"
#include "volume/clsImgSequence.h"
#include "volume/clsImgSequenceGUI.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

namespace fs = std::filesystem;

class FrameMainBoxes : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
    }
    // A PNG picture under a .df3 name: its first bytes make no volume.
    std::string PngAsDf3(const std::string& name)
    {
        wxImage picture(8, 8);
        picture.SetRGB(wxRect(0, 0, 8, 8), 200, 40, 40);
        const std::string path = mDir.file(name);
        EXPECT_TRUE(picture.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG));
        return path;
    }
    static ModalSeam_cls::DialogHandler AnswerFile(const std::string& path, std::vector<ModalSeam_cls::Place>* places)
    {
        return [path, places](wxDialog& dialog) {
            places->push_back(ModalSeam_cls::CurrentPlace());
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            if (files == nullptr)
                return static_cast<int>(wxID_CANCEL);
            files->SetPath(wxString::FromUTF8(path));
            return static_cast<int>(wxID_OK);
        };
    }
};

// Answers every box with OK or No and notes where the program was when
// the box came up.
class PlaceRecorder {
public:
    PlaceRecorder()
    {
        ModalSeam_cls::SetMessageHandler([this](const MessageRequest_cls& r) {
            mPlaces.push_back(ModalSeam_cls::CurrentPlace());
            mCaptions.push_back(r.mStrCaption);
            return (r.mStyle & wxYES_NO) ? static_cast<int>(wxID_NO) : static_cast<int>(wxID_OK);
        });
    }
    ~PlaceRecorder() { ModalSeam_cls::SetMessageHandler(nullptr); }
    std::vector<ModalSeam_cls::Place> mPlaces;
    std::vector<wxString> mCaptions;
};

// A window whose paint handler marks itself as the program's do, and asks
// for what a test gives it.
class MarkedWindow : public wxFrame {
public:
    MarkedWindow() : wxFrame(nullptr, wxID_ANY, "marked", wxDefaultPosition, wxSize(120, 80))
    {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            const ModalSeam_cls::Scope scope(ModalSeam_cls::kPlacePaint);
            if (mOnPaint) {
                auto ask = std::move(mOnPaint);
                mOnPaint = nullptr;
                ask();
            }
        });
    }
    std::function<void()> mOnPaint;
};

TEST_F(FrameMainBoxes, TheGuardPutsInformationOffAndRefusesQuestionsAndDialogs)
{
    PlaceRecorder shown;
    std::vector<ModalSeam_cls::Place>& placesShown = shown.mPlaces;
    MisuseRecorder misuse;
    ModalDialogAnswerer answer([](wxDialog&) { return static_cast<int>(wxID_OK); });

    auto* window = new MarkedWindow();
    window->Show();
    const int deferred = ModalSeam_cls::DeferredCount();
    int question = 0, dialogResult = 0, direct = 0;
    bool painted = false;
    window->mOnPaint = [&] {
        painted = true;
        // An information box, twice: put off, shown once.
        MsgBox(window, wxString("Invalid DF3 header"), wxString("read error Header DF3"));
        MsgBox(window, wxString("Invalid DF3 header"), wxString("read error Header DF3"));
        EXPECT_TRUE(placesShown.empty());
        question = ModalSeam_cls::ShowMessage(window, "Really?", "Query", wxYES_NO);
        wxDialog dialog(window, wxID_ANY, "chooser");
        dialogResult = ModalSeam_cls::ShowModal(dialog);
        // A dialog past the seam is stopped by the toolkit's hook.
        wxMessageDialog past(window, "past the seam", "Past");
        direct = past.ShowModal();
    };
    window->Refresh();
    ASSERT_TRUE(WaitFor([&] { return painted && !placesShown.empty(); }, 5000));
    // Both boxes put off have had their turn.
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(placesShown, std::vector<ModalSeam_cls::Place>{ModalSeam_cls::kPlaceNone});
    EXPECT_EQ(ModalSeam_cls::DeferredCount(), deferred + 1);
    EXPECT_EQ(question, wxID_NO);
    EXPECT_EQ(dialogResult, wxID_CANCEL);
    EXPECT_EQ(direct, wxID_CANCEL);
    EXPECT_EQ(answer.count(), 0);
    ASSERT_EQ(misuse.places().size(), 3u);
    for (ModalSeam_cls::Place place : misuse.places())
        EXPECT_EQ(place, ModalSeam_cls::kPlacePaint);
    EXPECT_EQ(misuse.captions()[0], "Query");
    EXPECT_EQ(misuse.captions()[1], "chooser");
    EXPECT_EQ(misuse.captions()[2], "Past");

    // From a worker thread: put off to the GUI thread as well.
    placesShown.clear();
    std::thread worker([] { MsgBox(nullptr, wxString("from a worker"), wxString("Worker")); });
    worker.join();
    EXPECT_TRUE(placesShown.empty());
    ASSERT_TRUE(WaitFor([&] { return !placesShown.empty(); }, 5000));
    EXPECT_EQ(placesShown[0], ModalSeam_cls::kPlaceNone);
}

// Boxes put off while a box is on the screen (one a paint asked for, a
// question asked for later) wait until it has gone, then come one after
// the other in the order they were asked for.
TEST_F(FrameMainBoxes, BoxesPutOffWaitForTheBoxOnTheScreenAndComeInTurn)
{
    auto* window = new MarkedWindow();
    window->Show();
    std::vector<wxString> order;
    int showing = 0;
    bool overAnother = false;
    ModalSeam_cls::SetMessageHandler([&](const MessageRequest_cls& box) {
        overAnother = overAnother || showing > 0;
        order.push_back(box.mStrMessage);
        ++showing;
        if (box.mStrMessage == "on the screen") {
            ModalSeam_cls::AskLater(
                [window] { ModalSeam_cls::ShowMessage(window, "asked later", "Query", wxYES_NO); });
            window->mOnPaint = [window] { MsgBox(window, wxString("from a paint"), wxString("Warning")); };
            window->Refresh();
            // The box's own loop runs a while: the paint comes, and what
            // the queue holds is handled.
            RunLoopUntil([&] { return !window->mOnPaint && ModalSeam_cls::PendingCount() > 0; }, 5000);
            RunLoopUntil([] { return false; }, 200);
        }
        --showing;
        return (box.mStyle & wxYES_NO) ? static_cast<int>(wxID_NO) : static_cast<int>(wxID_OK);
    });
    struct Recorder {
        ~Recorder() { ModalSeam_cls::SetMessageHandler(nullptr); }
    } recorder;
    ModalSeam_cls::ShowMessage(window, "on the screen", "Warning", wxOK);
    EXPECT_EQ(order, std::vector<wxString>{"on the screen"}) << "a box came up over the one on the screen";
    ASSERT_TRUE(WaitFor([&] { return order.size() >= 3; }, 5000)) << order.size();
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(order, (std::vector<wxString>{"on the screen", "asked later", "from a paint"}));
    EXPECT_FALSE(overAnother);
    EXPECT_EQ(ModalSeam_cls::PendingCount(), 0);
    window->Destroy();
}

TEST_F(FrameMainBoxes, ARefusedFileFoundWhileLoadingIsToldAfterThePaintOrIdlePass)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    PlaceRecorder boxes;
    const int deferred = ModalSeam_cls::DeferredCount();
    // Opening reads the first file's header at once; a later frame of the
    // series is read by the loading of an idle pass or of a view's paint,
    // whichever comes first.
    BallDf3("picture0000.df3", 8);
    PngAsDf3("picture0001.df3");
    ASSERT_TRUE(mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("picture0000.df3")), true));
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 10000));
    ASSERT_GE(frame->GetTimeCtrl()->GetMaxFrame(), 1);
    frame->GetTimeCtrl()->mCurrentFrame = 1;
    frame->PaintGLPanel(-1, true);
    ASSERT_TRUE(WaitFor(
        [&] {
            return std::find(boxes.mCaptions.begin(), boxes.mCaptions.end(), "read error Header DF3") !=
                   boxes.mCaptions.end();
        },
        10000));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_GT(ModalSeam_cls::DeferredCount(), deferred);
    for (ModalSeam_cls::Place place : boxes.mPlaces)
        EXPECT_EQ(place, ModalSeam_cls::kPlaceNone);
    EXPECT_EQ(std::count(boxes.mCaptions.begin(), boxes.mCaptions.end(), "read error Header DF3"), 1);
}

TEST_F(FrameMainBoxes, F7AsksForTheFileOutsideThePaintAndSavesViewZerosPicture)
{
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 24)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    // The picture is what the view shows without its overlay texts.
    view->mbKeepPicture = true;
    view->mCShowItems.mValue = false;
    view->mCShowGrid.mValue = false;
    view->mCShowOtherCam.mValue = false;
    GpCurrentGLPanel = nullptr;
    ASSERT_EQ(frame->mpCShortcut->GetMenuString(6017).AfterLast('\t'), "F7");

    const std::string out = mDir.file("snap.png");
    std::vector<ModalSeam_cls::Place> places;
    ModalDialogAnswerer answer(AnswerFile(out, &places));
    frame->SetFocus();
    ASSERT_TRUE(FocusWithin(frame));
    wxUIActionSimulator sim;
    sim.Char(WXK_F7);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(out); }, 10000)) << "no snapshot written";
    GCImgIO.JoinAll();
    EXPECT_EQ(places, std::vector<ModalSeam_cls::Place>{ModalSeam_cls::kPlaceNone});
    EXPECT_EQ(frame->mCLastOpenedFileIMG.mStrValue, wxString::FromUTF8(out));
    EXPECT_FALSE(view->mbSaveRequest);

    wxImage image(wxString::FromUTF8(out), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    const int w = view->mWidth, h = view->mHeight;
    ASSERT_EQ(image.GetWidth(), w / 8 * 8);
    ASSERT_EQ(image.GetHeight(), h);
    ASSERT_EQ(view->mVPicture.size(), static_cast<size_t>(w) * h * 4);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const unsigned char* px = &view->mVPicture[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            differing += px[0] != image.GetRed(x, y) || px[1] != image.GetGreen(x, y) || px[2] != image.GetBlue(x, y);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(HasSeveralColours(image)) << "the ball is in the picture";

    // Cancelled: nothing is requested, nothing written.
    fs::remove(out);
    {
        ModalDialogAnswerer cancel([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
        Menu(frame, 6017);
        EXPECT_EQ(cancel.count(), 1);
    }
    EXPECT_FALSE(view->mbSaveRequest);
    ASSERT_TRUE(QueuedEventsHandled());
    GCImgIO.JoinAll();
    EXPECT_FALSE(fs::exists(out));
}

// Under Turkish case rules "TIF" does not lower to "tif" (the capital I
// becomes a dotless i): the picture type is still found in the extension,
// whatever its case.
TEST_F(FrameMainBoxes, UnderTurkishCaseRulesF7WritesAnUpperCaseTifName)
{
    LanguageLocale turkish("tr_TR");
    ASSERT_TRUE(turkish.ok()) << "tr_TR.UTF-8 is made by scripts/install-deps.sh";
    ASSERT_NE(wxString("TIF").Lower(), "tif") << "the locale's own lowering differs from ASCII's";
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 16)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    GpCurrentGLPanel = nullptr;

    MsgBoxRecorder boxes;
    for (const char* name : {"shot.TIF", "shot.Png", "SHOT.JPG"}) {
        SCOPED_TRACE(name);
        const std::string out = mDir.file(name);
        std::vector<ModalSeam_cls::Place> places;
        ModalDialogAnswerer answer(AnswerFile(out, &places));
        frame->SetFocus();
        ASSERT_TRUE(FocusWithin(frame));
        wxUIActionSimulator sim;
        sim.Char(WXK_F7);
        ASSERT_TRUE(WaitFor([&] { return fs::exists(out) || boxes.count() > 0; }, 10000)) << "nothing happened";
        GCImgIO.JoinAll();
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
        wxImage image;
        {
            wxLogNull quiet;
            image.LoadFile(wxString::FromUTF8(out), wxBITMAP_TYPE_ANY);
        }
        ASSERT_TRUE(image.IsOk()) << "no picture written";
        EXPECT_EQ(image.GetHeight(), view->mHeight);
    }
    // The type is read from the file's own header: the upper-case TIF name
    // holds a TIFF.
    const std::string head = ReadFileBytes(mDir.file("shot.TIF")).substr(0, 4);
    EXPECT_TRUE(head == std::string("II*\0", 4) || head == std::string("MM\0*", 4));
}

// F7 proposes no file to replace: its dialog starts in the data's folder
// (and then in the last image's) with an empty name. A save that fails says
// why, and a data file chosen by mistake is left as it was.
TEST_F(FrameMainBoxes, F7StartsWithAnEmptyNameAndAFailedSaveSaysWhy)
{
    fs::create_directories(mDir.file("data"));
    const std::string data = BallDf3("data/ball0000.df3", 16);
    const std::string bytes = ReadFileBytes(data);
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    {
        int shown = 0;
        ModalDialogAnswerer user(Choose(data, &shown));
        Menu(frame, 6001);
        ASSERT_EQ(shown, 1);
    }
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    ASSERT_TRUE(frame->mCLastOpenedFileIMG.mStrValue.empty());
    // Opening one file asks whether the scene is to be that long ("No").
    boxes.clear();

    // fs::path compares folders however they are written.
    struct Offered {
        fs::path folder;
        wxString name;
    };
    // F7 answered with path: what the dialog offered; true once a box came.
    auto pressF7 = [&](const std::string& path, Offered* offered) {
        boxes.clear();
        ModalDialogAnswerer user([&](wxDialog& dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            EXPECT_NE(files, nullptr);
            if (files == nullptr)
                return static_cast<int>(wxID_CANCEL);
            offered->folder = files->GetDirectory().utf8_string();
            offered->name = files->GetFilename();
            files->SetPath(wxString::FromUTF8(path));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6017);
        EXPECT_EQ(user.count(), 1);
        return WaitFor([&] { return boxes.count() > 0; }, 10000);
    };

    // The data file itself, chosen by mistake: not a picture type.
    {
        Offered offered;
        ASSERT_TRUE(pressF7(data, &offered)) << "no box";
        EXPECT_EQ(offered.folder, fs::path(mDir.file("data")));
        EXPECT_EQ(offered.name, "");
        const wxString message = boxes.last().message;
        EXPECT_TRUE(message.Contains(wxString::FromUTF8(data))) << message;
        EXPECT_TRUE(message.Contains("\".df3\" is no picture type")) << message;
        GCImgIO.JoinAll();
        EXPECT_EQ(ReadFileBytes(data), bytes) << "the data file was touched";
    }
    // A folder that is a file: the system's reason is told.
    WriteFileBytes(mDir.file("plain"), "not a folder");
    const std::string inFile = mDir.file("plain/shot.png");
    {
        Offered offered;
        ASSERT_TRUE(pressF7(inFile, &offered)) << "no box";
        EXPECT_EQ(offered.folder, fs::path(mDir.file("data"))) << "the last image's folder";
        EXPECT_EQ(offered.name, "") << "the last image is not offered either";
        const wxString message = boxes.last().message;
        EXPECT_TRUE(message.StartsWith("The image could not be saved:\n" + wxString::FromUTF8(inFile))) << message;
        EXPECT_TRUE(message.Contains(wxString::FromUTF8(std::error_code(ENOTDIR, std::generic_category()).message())))
            << message;
    }
    GCImgIO.JoinAll();
    EXPECT_TRUE(QueuedEventsHandled());
}

TEST_F(FrameMainBoxes, TheFinishedBoxAfterARecordingIsDrawnAndAnswersTheMouse)
{
    for (int i = 0; i < 3; ++i)
        BallDf3(wxString::Format("in%04d.df3", i).ToStdString(), 16);
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("in0000.df3")), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    ImgSequenceGUI_cls* dialog = OpenRecordingDialog(frame, "rec%04d.png");
    ASSERT_NE(dialog, nullptr);
    MultiNumericalInputsPanel_cls* form = dialog->mpCMNum;
    dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(dialog->mOutputWidthIndex))->SetValue(64);
    dynamic_cast<wxSpinCtrl*>(form->GetPCwxWindow(dialog->mOutputHeightIndex))->SetValue(48);

    // No handler answers: the real boxes show ("not linked to camera",
    // answered No, then "Finished"), and the real mouse answers them.
    ASSERT_FALSE(ModalSeam_cls::HasMessageHandler());
    RealBoxClicker user;
    wxButton* render = dialog->mpCButtonRender;
    wxUIActionSimulator sim;
    const wxPoint middle = render->GetScreenPosition() + render->GetSize() / 2;
    sim.MouseMove(middle);
    ASSERT_TRUE(WaitFor([middle] { return wxGetMousePosition() == middle; }, 5000));
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return user.clicked() >= 2 && !view->mbRecording && !frame->mbImgSeqRecording; },
                        60000))
        << user.clicked() << " boxes answered";
    // No box follows.
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0], "Panel 0 is not linked to camera");
    EXPECT_EQ(user.messages()[1], "Image sequence output finished.");
    for (size_t i = 0; i < user.pictures().size(); ++i)
        EXPECT_TRUE(HasSeveralColours(user.pictures()[i])) << user.messages()[i] << ": drawn in one colour";
    EXPECT_EQ(user.unanswered(), 0) << "a box did not hear its click";
    EXPECT_TRUE(fs::exists(mDir.file("rec0002.png")));
    EXPECT_EQ(render->GetLabel(), "Render Anim");
    // The recording dialog is still drawn after the box went.
    const wxImage after = GrabScreenRect(wxRect(dialog->GetScreenPosition(), dialog->GetSize()));
    EXPECT_TRUE(HasSeveralColours(after)) << "the image-sequence dialog is blank";
}

TEST_F(FrameMainBoxes, AfterARefusedOpenTheBoxesAreDrawnAndAnswerTheMouse)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    const std::string bad = PngAsDf3("picture.df3");
    // The scene-length question was answered earlier in this run: the
    // refusal is the first box.
    mpMain->mbSnapshotLengthAnswered = true;
    ASSERT_FALSE(ModalSeam_cls::HasMessageHandler());
    RealBoxClicker user;
    std::vector<ModalSeam_cls::Place> places;
    {
        ModalDialogAnswerer chooser(AnswerFile(bad, &places));
        Menu(frame, 6001);
    }
    // The view paints first: its paint reads the file and meets the fault.
    view->Refresh(false);
    view->Update();
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const wxString& m : user.messages())
                if (m.Contains("Invalid DF3 header"))
                    return user.clicked() + user.unanswered() >= static_cast<int>(user.messages().size());
            return false;
        },
        30000))
        << user.clicked() << " boxes answered";
    ASSERT_TRUE(QueuedEventsHandled());
    // The next question: drawn, and its No is heard.
    const size_t before = user.messages().size();
    Menu(frame, FrameMain_cls::ID_MENU_QUIT);
    ASSERT_TRUE(WaitFor([&] { return user.messages().size() > before; }, 10000));
    // Answered, and what the answer started has run.
    EXPECT_TRUE(WaitFor(
        [&] { return user.clicked() + user.unanswered() >= static_cast<int>(user.messages().size()); }, 10000));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_NE(GpCMainFrameCLS, nullptr) << "No was not heard";
    ASSERT_EQ(user.messages().back(), "Really Quit ?");
    for (size_t i = 0; i < user.pictures().size(); ++i)
        EXPECT_TRUE(HasSeveralColours(user.pictures()[i])) << user.messages()[i] << ": drawn in one colour";
    wxString all;
    for (const wxString& m : user.messages())
        all += "[" + m + "] ";
    EXPECT_EQ(user.unanswered(), 0) << "a box did not hear its click: " << all.utf8_str().data();
}

// A project whose data file is gone and that names another working
// folder: the box that tells of the file and the question about the folder
// are real boxes that come one after the other, never one over the other,
// each drawn and answered by the real mouse; the program goes on after
// both.
TEST_F(FrameMainBoxes, AProjectsBoxesComeOneAfterTheOtherAndAnswerTheMouse)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    const std::string brain = BallDf3("brain0000.df3", 8);
    const std::string project = mDir.file("brain.qvr");
    {
        MsgBoxRecorder boxes;
        ASSERT_TRUE(mpMain->AddFileSequence(wxString::FromUTF8(brain), true));
        PovRay_cls* pov = frame->mpCPovRay;
        const wxString mine = pov->mCWorkingDir.mStrValue;
        pov->mCWorkingDir.mStrValue = wxString::FromUTF8(mDir.file("elsewhere"));
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
        pov->mCWorkingDir.mStrValue = mine;
        ASSERT_TRUE(QueuedEventsHandled());
    }
    fs::remove(brain);
    ASSERT_FALSE(ModalSeam_cls::HasMessageHandler());
    // How many boxes are on the screen at once, looked at as often as the
    // clicker looks for them.
    size_t most = 0;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ShownBox box;
        const size_t now = (FindShownMessageBox(RealBoxClicker::kResponseOk, &box) ? 1u : 0u) +
                           (FindShownMessageBox(RealBoxClicker::kResponseNo, &box) ? 1u : 0u);
        most = std::max(most, now);
    });
    watch.Start(50);
    RealBoxClicker user({RealBoxClicker::kResponseOk, RealBoxClicker::kResponseNo});
    std::vector<ModalSeam_cls::Place> places;
    {
        ModalDialogAnswerer chooser(AnswerFile(project, &places));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_OPEN);
    }
    ASSERT_TRUE(WaitFor(
        [&] { return user.clicked() + user.unanswered() >= 2; }, 60000))
        << user.clicked() << " boxes answered";
    ASSERT_TRUE(QueuedEventsHandled());
    watch.Stop();
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_TRUE(user.messages()[0].Contains("brain0000.df3")) << user.messages()[0];
    EXPECT_TRUE(user.messages()[1].StartsWith("The project names a renderer or working folder other than yours"))
        << user.messages()[1];
    EXPECT_EQ(most, 1u) << "two boxes were on the screen at once";
    for (size_t i = 0; i < user.pictures().size(); ++i)
        EXPECT_TRUE(HasSeveralColours(user.pictures()[i])) << user.messages()[i] << ": drawn in one colour";
    EXPECT_EQ(user.unanswered(), 0) << "a box did not hear its click";
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(project));
}

} // namespace
