// The main window's data exports: the box fitted to slot 0's data and the
// current frame written as a .df3 file, both following the first box copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/image.h>

#include "ProgramFixture.h"
#include "animation/clsParameters.h"
#include "animation/clsStereoGram.h"
#include "base/clsUndoManager.h"
#include "filters/FilterUndo.h"
#include "filters/clsBoxCopy.h"
#include "filters/clsFilterCtrl.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "views/clsViewsSeam.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsImageIO.h"

namespace {

TEST(AutoRescaleBox, LongestAxisSpansMinusOneToOneAndMirrorsStartAtZero)
{
    struct Case {
        unsigned int size[3];
        bool mirror[3];
        bool ok;
        double box[6];
    };
    const Case cases[] = {
        {{100, 50, 25}, {false, false, false}, true, {-1, -0.5, -0.25, 1, 0.5, 0.25}},
        {{100, 50, 25}, {false, false, true}, true, {-1, -0.5, 0, 1, 0.5, 0.5}},
        {{10, 40, 20}, {true, false, false}, true, {0, -1, -0.5, 0.5, 1, 0.5}},
        {{0, 0, 0}, {false, false, false}, false, {}},
    };
    for (const Case& c : cases) {
        double box[6] = {9, 9, 9, 9, 9, 9};
        ASSERT_EQ(FrameMain_cls::AutoRescaleBox(c.size, c.mirror, box), c.ok);
        if (!c.ok) {
            EXPECT_EQ(box[0], 9.0);
            continue;
        }
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(box[i], c.box[i]) << c.size[0] << " " << i;
    }
}

class FrameMainExport : public ProgramTest {
protected:
    std::string Df3(const std::string& name, int x, int y, int z)
    {
        std::string bytes = {static_cast<char>(x >> 8), static_cast<char>(x & 255), static_cast<char>(y >> 8),
                             static_cast<char>(y & 255), static_cast<char>(z >> 8), static_cast<char>(z & 255)};
        for (int i = 0; i < x * y * z; ++i)
            bytes += static_cast<char>(i % 251);
        const std::string path = mDir.file(name);
        WriteFileBytes(path, bytes);
        return path;
    }
    static BoxCopyData_cls* AddBoxCopy(FrameMain_cls* frame, int slot)
    {
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(static_cast<unsigned int>(slot));
        GCUndoList.SetNewCommand(MakeFilterAddCommand(kFilterBoxCopy, chain, -1, nullptr),
                                 new ComFilterParamRemove_cls(chain, chain->GetItemCount()));
        GCUndoList.ExecCurrent();
        return dynamic_cast<BoxCopyData_cls*>(frame->mpCDF3SeqCtrl->GetFirstPFilterDataInAllDF3(kFilterBoxCopy));
    }
    std::vector<double> Box() const
    {
        const double* v = mpMain->mpCBoxSize->mpCurrentValue;
        return std::vector<double>(v, v + 6);
    }
};

TEST_F(FrameMainExport, BoxFollowsSlotZeroAndTheMirroringBoxCopy)
{
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(Df3("block.df3", 100, 50, 25)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    frame->mpCDF3SeqCtrl->SetActiveSlot(1);
    Menu(frame, 6029);
    EXPECT_EQ(Box(), (std::vector<double>{-1, -0.5, -0.25, 1, 0.5, 0.25}));
    mpMain->mpCBoxSize->GetPInterpolatedValue(0.0);
    EXPECT_EQ(Box(), (std::vector<double>{-1, -0.5, -0.25, 1, 0.5, 0.25}));

    BoxCopyData_cls* copy = AddBoxCopy(frame, 2);
    ASSERT_NE(copy, nullptr);
    copy->mCMirror.mAValue[2] = true;
    Menu(frame, 6029);
    EXPECT_EQ(Box(), (std::vector<double>{-1, -0.5, 0, 1, 0.5, 0.5}));

    // The current frame of the active slot, doubled along the mirrored z.
    frame->mpCDF3SeqCtrl->SetActiveSlot(0);
    const std::string out = mDir.file("out.df3");
    ModalDialogAnswerer answer([&out](wxDialog& dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(&dialog);
        if (files == nullptr)
            return static_cast<int>(wxID_CANCEL);
        files->SetPath(wxString::FromUTF8(out));
        return static_cast<int>(wxID_OK);
    });
    Menu(frame, 6011);
    ASSERT_TRUE(std::filesystem::exists(out));
    const std::string bytes = ReadFileBytes(out);
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(bytes.substr(0, 6), std::string({0, 100, 0, 50, 0, 50}));
    EXPECT_EQ(bytes.size(), 6u + 100u * 50u * 50u);
    EXPECT_EQ(frame->mCLastExportFileDF3.mStrValue, wxString::FromUTF8(out));
}

// "Export DF3 snap" into a disk too small for the frame: the box names the
// file and the system's reason, and no file is left, whole or cut.
TEST_F(FrameMainExport, ASnapIntoAFullDiskSaysWhyAndLeavesNoFile)
{
    SmallTmpfs disk(mDir.file("disk"), "size=64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no small disk to fill: " << disk.Why();
    FrameMain_cls* frame = Start();
    // 64 x 64 x 32 voxels: twice what the disk holds.
    mpMain->AddFileSequence(wxString::FromUTF8(Df3("big.df3", 64, 64, 32)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    const std::string out = mDir.file("disk/snap.df3");
    MsgBoxRecorder boxes;
    int shown = 0;
    {
        ModalDialogAnswerer answer(Choose(out, &shown));
        Menu(frame, 6011);
    }
    ASSERT_EQ(shown, 1);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, _("Write Error"));
    EXPECT_EQ(boxes.last().message, wxString::FromUTF8(out) + " save failed\nNo space left on device");
    EXPECT_TRUE(std::filesystem::is_empty(mDir.file("disk")));
    EXPECT_TRUE(frame->mCLastExportFileDF3.mStrValue.empty());
}

// A snapshot named without an extension in a folder whose name holds a dot
// is saved as a picture; a stereo snapshot there marks each eye's name.
TEST_F(FrameMainExport, SnapshotsInAFolderWithADotInItsName)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    FrameMain_cls* frame = Start();
    frame->SetClientSize(wxSize(640, 480));
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady && view->IsShownOnScreen(); }, 10000));
    const std::string folder = mDir.file("my.shots");
    std::filesystem::create_directories(folder);
    MsgBoxRecorder boxes;
    auto snap = [&](const std::string& name, const std::vector<std::string>& saved) {
        ModalDialogAnswerer answer([&](wxDialog& dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            if (files == nullptr)
                return static_cast<int>(wxID_CANCEL);
            files->SetPath(wxString::FromUTF8(folder + "/" + name));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6017);
        EXPECT_EQ(answer.count(), 1);
        EXPECT_TRUE(WaitFor(
            [&] {
                GCImgIO.JoinAll();
                return std::all_of(saved.begin(), saved.end(), [&](const std::string& file) {
                    return std::filesystem::exists(folder + "/" + file);
                });
            },
            10000))
            << name;
    };
    snap("view", {"view.png"});
    StereoGram_cls* stereo = frame->mpCStereoGram;
    stereo->mCStereogramType.mValue = 1;
    stereo->mCStereogramEye.mValue = 4;
    ASSERT_TRUE(view->IsStereo());
    snap("pair", {"pairL.png", "pairR.png"});
    stereo->mCStereogramType.mValue = 0;
    for (const std::string& file : {"view.png", "pairL.png", "pairR.png"})
        EXPECT_TRUE(wxImage(wxString::FromUTF8(folder + "/" + file), wxBITMAP_TYPE_PNG).IsOk()) << file;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 3);
    EXPECT_EQ(boxes.count(), 0u) << (boxes.count() ? boxes.last().message : wxString());
}

TEST_F(FrameMainExport, SnapshotOfViewZeroGoesToAFileOrTheClipboard)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    const std::string out = mDir.file("snap.png");
    wxString message;
    ModalDialogAnswerer answer([&](wxDialog& dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(&dialog);
        if (files == nullptr)
            return static_cast<int>(wxID_CANCEL);
        message = files->GetMessage();
        files->SetPath(wxString::FromUTF8(out));
        return static_cast<int>(wxID_OK);
    });
    Menu(frame, 6017);
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(out); }, 10000));
    wxImage image(wxString::FromUTF8(out), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    // The image writer saves whole groups of 8 columns.
    const wxSize client = view->GetClientSize();
    EXPECT_EQ(image.GetWidth(), client.GetWidth() / 8 * 8);
    EXPECT_EQ(image.GetHeight(), client.GetHeight());
    EXPECT_FALSE(view->mbSaveRequest);
    EXPECT_FALSE(TempFileLeftBeside(out));

    // The clipboard: no file question, a picture of the same size.
    const int asked = answer.count();
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    Menu(frame, 6018);
    wxBitmapDataObject data;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (!wxTheClipboard->Open())
                return false;
            const bool got = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data);
            wxTheClipboard->Close();
            return got;
        },
        10000));
    EXPECT_EQ(answer.count(), asked);
    EXPECT_EQ(data.GetBitmap().GetWidth(), client.GetWidth() / 8 * 8);
    EXPECT_EQ(data.GetBitmap().GetHeight(), client.GetHeight());
}

// What view 0 showed in the frame it drew next: the program's own record of
// a drawn frame, taken on the way.
void (*gProgramFrameDrawn)(FrameMain_cls*, MainGLCanvas_cls*, int) = nullptr;
std::vector<unsigned char>* gpNextPicture = nullptr;
void KeepNextPicture(FrameMain_cls* frame, MainGLCanvas_cls* view, int sceneFrame)
{
    if (gpNextPicture != nullptr && gpNextPicture->empty() && view->mPanelNumber == 0)
        *gpNextPicture = view->mVPicture;
    gProgramFrameDrawn(frame, view, sceneFrame);
}

// A snapshot of view 0 in red-cyan stereo, taken by the menu: a left and a
// right picture, each of its eye as the stereo mode draws it (the left in
// red, the right in green and blue) with the navigator in its corner as a
// mono snapshot has it. The view meanwhile shows the stereo picture with its
// navigator, both eyes composed, not the right eye it saved last.
TEST_F(FrameMainExport, AStereoSnapshotSavesEachEyeWithTheNavigatorAndTheViewKeepsTheStereoPicture)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    FrameMain_cls* frame = Start();
    // A small window keeps the views' pictures small.
    frame->SetClientSize(wxSize(640, 480));
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady && view->IsShownOnScreen(); }, 10000));
    // Texts of other cameras and axes could fall into the middle.
    view->mCShowOtherCam.mValue = false;
    view->mCGridShowTag.mValue = false;
    view->mbKeepPicture = true;
    StereoGram_cls* stereo = frame->mpCStereoGram;
    stereo->mCStereogramType.mValue = 1;
    stereo->mCStereogramEye.mValue = 4;
    stereo->mCDistanceOfEyes.mpCurrentValue[0] = 0.5;
    ASSERT_TRUE(view->IsStereo());

    gProgramFrameDrawn = ViewsSeam_cls::mspFnFrameDrawn;
    ViewsSeam_cls::mspFnFrameDrawn = KeepNextPicture;
    std::vector<unsigned char> shown;
    struct Restore {
        ~Restore()
        {
            ViewsSeam_cls::mspFnFrameDrawn = gProgramFrameDrawn;
            gpNextPicture = nullptr;
        }
    } restore;
    const std::string out = mDir.file("stereo.png");
    {
        ModalDialogAnswerer answer([&](wxDialog& dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            if (files == nullptr)
                return static_cast<int>(wxID_CANCEL);
            files->SetPath(wxString::FromUTF8(out));
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 6017);
        EXPECT_EQ(answer.count(), 1);
    }
    // The snapshot is taken by the frame the request asks for.
    gpNextPicture = &shown;
    ASSERT_TRUE(WaitFor([&] { return !shown.empty(); }, 10000));
    EXPECT_FALSE(view->mbSaveRequest);
    GCImgIO.JoinAll();
    EXPECT_FALSE(std::filesystem::exists(out));
    wxImage left(wxString::FromUTF8(mDir.file("stereoL.png")), wxBITMAP_TYPE_PNG);
    wxImage right(wxString::FromUTF8(mDir.file("stereoR.png")), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(left.IsOk() && right.IsOk());
    const int w = view->mWidth, h = view->mHeight;
    ASSERT_EQ(shown.size(), static_cast<size_t>(w) * h * 4);
    for (const wxImage* eye : {&left, &right}) {
        EXPECT_EQ(eye->GetWidth(), w / 8 * 8);
        EXPECT_EQ(eye->GetHeight(), h);
    }
    const PicturePixels l = PicturePixels::Of(left), r = PicturePixels::Of(right), s = PicturePixels::Of(shown, w, h);
    EXPECT_TRUE(l.HasNavigator()) << "left eye";
    EXPECT_TRUE(r.HasNavigator()) << "right eye";
    EXPECT_TRUE(s.HasNavigator()) << "view";

    // The middle of the view, where only the scene is: the left eye is red,
    // the right green and blue, and they see the scene from two places.
    const int x0 = w / 4, x1 = 3 * w / 4, y0 = h / 4, y1 = 3 * h / 4;
    EXPECT_GT(l.Count(x0, y0, x1, y1, PicturePixels::RedOnly), 20);
    EXPECT_EQ(l.Count(x0, y0, x1, y1, PicturePixels::AnyGreenOrBlue), 0);
    EXPECT_GT(r.Count(x0, y0, x1, y1, PicturePixels::CyanOnly), 20);
    EXPECT_EQ(r.Count(x0, y0, x1, y1, PicturePixels::AnyRed), 0);
    int apart = 0, redDiffers = 0, greenDiffers = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::array<int, 3> a = l.at(x, y), b = r.at(x, y), c = s.at(x, y);
            apart += (a[0] > 40) != (b[1] > 40);
            // The view: red from the left eye, green from the right.
            redDiffers += c[0] != a[0];
            greenDiffers += c[1] != b[1];
        }
    EXPECT_GT(apart, 20);
    EXPECT_EQ(redDiffers, 0);
    EXPECT_EQ(greenDiffers, 0);
}

} // namespace

namespace {

class FrameMainExportMemo : public ProgramTest {
protected:
    // The user picks a mode in the view panel's box.
    static void ChooseInBox(GLCanvasCtrl_cls* panel, const wxString& name)
    {
        wxComboBox* box = panel->mpCComboBox;
        box->SetValue(name);
        wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
        event.SetEventObject(box);
        event.SetString(name);
        box->GetEventHandler()->ProcessEvent(event);
    }
};

// View 0 shows the memo, so it draws nothing to take a picture of: the
// snapshot and the clipboard copy are refused with a box at once, and no
// file turns up later when the memo is left. Afterwards a snapshot works.
TEST_F(FrameMainExportMemo, SnapshotWhileViewZeroShowsTheMemo)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    FrameMain_cls* frame = Start();
    GLCanvasCtrl_cls* panel = frame->mpCGLCanvasCtrl[0];
    MainGLCanvas_cls* view = panel->mpCGLCanvas;
    ASSERT_TRUE(WaitFor([&] { return view->mbGLReady; }, 10000));
    ChooseInBox(panel, "MEMO");
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_FALSE(view->IsShown());
    const std::string path = mDir.file("memo-shot.png");
    for (const int command : {6017, 6018}) {
        int shown = 0;
        MsgBoxRecorder boxes;
        {
            ModalDialogAnswerer user(Choose(path, &shown));
            Menu(frame, command);
        }
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(shown, 0) << command << ": no file is asked for";
        ASSERT_EQ(boxes.count(), 1u) << command;
        EXPECT_NE(boxes.last().message.Find("View 0"), wxNOT_FOUND) << boxes.last().message;
        EXPECT_FALSE(view->mbSaveRequest) << command;
        EXPECT_FALSE(view->mbClipboardRequest) << command;
    }
    ChooseInBox(panel, "Free");
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_TRUE(WaitFor([&] { return view->IsShownOnScreen(); }, 5000));
    view->Refresh(false);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_FALSE(WaitFor([&] { return std::filesystem::exists(path); }, 1000)) << "a late file";

    int shown = 0;
    MsgBoxRecorder boxes;
    {
        ModalDialogAnswerer user(Choose(path, &shown));
        Menu(frame, 6017);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(path); }, 10000));
    EXPECT_EQ(boxes.count(), 0u);
}

} // namespace
