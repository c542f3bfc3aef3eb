// The views of the main window with real data: a sphere volume drawn in
// view 0; the splitter between the views and the time line.
#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "animation/clsTimeCtrl.h"
#include "app/ProgramFixture.h"
#include "app/clsCameraPathGUI.h"
#include "app/clsControlPanel.h"
#include "app/clsGLExtraFrame.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterWithParameter.h"
#include "filters/kernels/VoxelWork.h"
#include "harness/GtkRoom.h"
#include "harness/ScreenGrab.h"
#include "timeline/clsDF3SeqGUI.h"
#include "volume/clsDF3GL.h"
#include "objects/clsPovVolume.h"
#include "preview/clsCustomColor.h"
#include "preview/clsCustomColorGUI.h"
#include "preview/clsFBO.h"
#include "preview/clsPreviewProperty.h"
#include "primitives/clsLightSRC.h"
#include "primitives/clsLightSRCGUI.h"
#include "widgets/clsPreference.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "widgets/clsPreference.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsWidgetEX.h"
#include "volume/clsDF3Sequence.h"

namespace {

class FrameMainViewsTest : public ProgramTest {
protected:

    // Only the volume: no grid, items, box faces or wire.
    static void DataOnly(MainGLCanvas_cls* view)
    {
        view->mCShowGrid.mValue = false;
        view->mCShowItems.mValue = false;
        view->mCShowBox.mValue = false;
        view->mCShowWire.mValue = false;
    }

    // Lit pixels in the middle half of the picture, where the box is (the
    // manipulator buttons of the current view lie in a corner).
    static int Lit(const MainGLCanvas_cls* view)
    {
        const std::vector<unsigned char>& p = view->mVPicture;
        const int w = view->mWidth, h = view->mHeight;
        if (p.size() != static_cast<size_t>(w) * h * 4)
            return -1;
        int n = 0;
        for (int y = h / 4; y < 3 * h / 4; ++y)
            for (int x = w / 4; x < 3 * w / 4; ++x) {
                const unsigned char* px = &p[(static_cast<size_t>(y) * w + x) * 4];
                n += px[0] > 8 || px[1] > 8 || px[2] > 8;
            }
        return n;
    }

    // View 0 of a started program, keeping its pictures and showing only
    // the volume.
    MainGLCanvas_cls* StartDataView()
    {
        MainGLCanvas_cls* view = Start()->GetPCGLCanvas(0);
        if (view != nullptr) {
            view->mbKeepPicture = true;
            DataOnly(view);
        }
        return view;
    }
    // Paints the view anew until more than `lit` pixels show the volume.
    static bool ShowsData(MainGLCanvas_cls* view, int lit)
    {
        return WaitFor(
            [&] {
                view->ForceNewDraw();
                return Paint(view) && Lit(view) > lit;
            },
            20000);
    }

    // Repaints the view; true once it drew or asked for a refresh.
    static bool Paint(MainGLCanvas_cls* view)
    {
        const int before = view->mRenderCount + view->mCachedCount + view->mRefreshRequestCount;
        view->Refresh(false);
        return WaitFor([&] { return view->mRenderCount + view->mCachedCount + view->mRefreshRequestCount != before; });
    }
};

} // namespace

TEST_F(FrameMainViewsTest, TheMainWindowHasFiveViewsThatKnowEachOther)
{
    FrameMain_cls* frame = Start();
    for (int i = 0; i < 4; ++i) {
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(i);
        ASSERT_NE(view, nullptr) << i;
        EXPECT_EQ(view->mPanelNumber, static_cast<unsigned int>(i));
        EXPECT_EQ(view->mVpCOtherCanvas.size(), 4u);
    }
    // The fifth view lives in the extra window.
    ASSERT_NE(frame->GetPCGLCanvas(4), nullptr);
    EXPECT_EQ(frame->GetPCGLCanvas(4)->mPanelNumber, 4u);
    EXPECT_EQ(frame->GetPCGLCanvas(-1), nullptr);
    EXPECT_EQ(GpCurrentGLPanel, frame->GetPCGLCanvas(0));
}

TEST_F(FrameMainViewsTest, AppendedSphereShowsItsDataInsideTheBox)
{
    MainGLCanvas_cls* view = StartDataView();
    ASSERT_NE(view, nullptr);
    FrameMain_cls* frame = mpMain->mpCFrameMain;
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("sphere.df3", 24)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    // The slot's volume object arrives at an idle pass after the data.
    EXPECT_TRUE(ShowsData(view, 30));

    view->mCShowData.mValue = false;
    view->ForceNewDraw();
    ASSERT_TRUE(Paint(view));
    EXPECT_EQ(Lit(view), 0);
}

// A 3D texture whose texels cannot be made: the user is told once, the
// views wait for it without drawing the frame, and the upload is done when
// memory is there again.
TEST_F(FrameMainViewsTest, ATextureWithoutMemoryIsToldOnceAndUploadedWhenMemoryIsFree)
{
    MainGLCanvas_cls* view = StartDataView();
    ASSERT_NE(view, nullptr);
    FrameMain_cls* frame = mpMain->mpCFrameMain;
    PreviewProperty_cls* preview = PreviewProperty_cls::mspCThis;
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->IsUse3DTexture());
    ASSERT_EQ(frame->mpCPreference->mCCompressTexture.mValue, 0u);
    // Luminance and alpha: texels of two bytes are made from the voxels,
    // one layer of 24 x 24 at a time; no layer fits under the limit.
    const unsigned int type = preview->mCTextureType.mValue;
    preview->mCTextureType.mValue = PreviewProperty_cls::TEXTURE_LUMINANCE_ALPHA;
    struct Restore {
        PreviewProperty_cls* preview;
        unsigned int type;
        ~Restore()
        {
            LimitVoxelAllocation(0);
            preview->mCTextureType.mValue = type;
        }
    } restore{preview, type};
    LimitVoxelAllocation(24 * 24 * 2 - 1);

    MsgBoxRecorder boxes;
    const std::string path = BallDf3("short.df3", 24);
    mpMain->AddFileSequence(wxString::FromUTF8(path), true);
    DF3GL_cls* data = frame->mpCDF3SeqCtrl->GetPDF3Seq(0)->GetPDF3();
    ASSERT_TRUE(WaitFor([&] { return data->IsDrawable(); }, 20000));
    // Paints and idle passes try the upload again and again.
    const int drawn = view->mRenderCount + view->mCachedCount;
    const int requests = view->mRefreshRequestCount;
    for (int i = 0; i < 4; ++i) {
        const int asked = view->mRefreshRequestCount;
        view->ForceNewDraw();
        view->Refresh(false);
        view->Update();
        EXPECT_TRUE(WaitFor([&] { return view->mRefreshRequestCount > asked; }, 5000)) << "paint " << i;
        ASSERT_TRUE(QueuedEventsHandled());
    }
    EXPECT_FALSE(frame->mpCDF3SeqCtrl->CheckUpdate());
    EXPECT_FALSE(data->IsTexObjectBindFinished()) << "not marked uploaded";
    EXPECT_GE(view->mRefreshRequestCount, requests + 4) << "every paint waits for the frame";
    EXPECT_EQ(view->mRenderCount + view->mCachedCount, drawn) << "the frame is not drawn without its texture";
    auto told = [&]() {
        int n = 0;
        for (const MsgBoxRecorder::Shown& box : boxes.shown()) {
            if (box.caption != "Texture Error")
                continue;
            ++n;
            EXPECT_EQ(box.message, wxString::FromUTF8(path) +
                                       "\nThere is not enough memory for the texture of 24 x 24 x 24 voxels; it "
                                       "is uploaded when memory is free.");
        }
        return n;
    };
    EXPECT_EQ(told(), 1);

    // Memory again: the next paint uploads the frame and it shows.
    LimitVoxelAllocation(0);
    EXPECT_TRUE(ShowsData(view, 30));
    EXPECT_TRUE(data->IsTexObjectBindFinished());
    EXPECT_TRUE(data->IsBuilt3D());
    EXPECT_EQ(data->GetTextureBytes(), 24 * 24 * 24 * 2);
    EXPECT_EQ(told(), 1);
}

TEST_F(FrameMainViewsTest, ANewDataFrameRendersAgainAndAFrameNotReadyAsksForARefresh)
{
    MainGLCanvas_cls* view = StartDataView();
    ASSERT_NE(view, nullptr);
    FrameMain_cls* frame = mpMain->mpCFrameMain;
    BallDf3("sphere0000.df3", 12);
    BallDf3("sphere0001.df3", 18);
    mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("sphere0000.df3")), true);
    ASSERT_EQ(frame->mpCDF3SeqCtrl->GetMaxFrame(), 1);
    EXPECT_TRUE(ShowsData(view, 10));
    ASSERT_TRUE(WaitFor([&] { return Paint(view) && view->mbLastFrameCached; }, 20000));
    const std::vector<unsigned char> first = view->mVPicture;

    // Slot 0 showing its next data frame is a new picture, never the
    // cached one. That frame is larger than the first: the user is told
    // that it is stretched into the series' box, once the paint returned.
    int renders = view->mRenderCount;
    {
        MsgBoxRecorder sizes;
        mpMain->mpCTimeCtrl->SetIndex(1);
        ASSERT_EQ(frame->mpCDF3SeqCtrl->GetRemappedIndex(0, -1), 1);
        ASSERT_TRUE(Paint(view));
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(sizes.count(), 1u);
        EXPECT_TRUE(sizes.last().message.StartsWith("Frame 1 of data slot 0 is 18 x 18 x 18 voxels"))
            << sizes.last().message;
    }
    EXPECT_GT(view->mRenderCount, renders);
    EXPECT_FALSE(view->mbLastFrameCached);
    EXPECT_GT(Lit(view), 10);
    EXPECT_NE(view->mVPicture, first);

    // A frame that cannot be made ready (its file went away after it was
    // appended; the user is told once): the paint asks the main window to
    // paint again and draws nothing.
    const std::string gone = BallDf3("gone.df3", 8);
    mpMain->AddFileSequence(wxString::FromUTF8(gone), true);
    std::filesystem::remove(gone);
    mpMain->mpCTimeCtrl->SetIndex(static_cast<unsigned int>(frame->mpCDF3SeqCtrl->GetMaxFrame()));
    ASSERT_EQ(frame->mpCDF3SeqCtrl->GetRemappedIndex(0, -1), 2);
    MsgBoxRecorder boxes;
    int drawn = view->mRenderCount + view->mCachedCount;
    const int requests = view->mRefreshRequestCount;
    view->Refresh(false);
    view->Update();
    EXPECT_EQ(view->mRefreshRequestCount, requests + 1);
    EXPECT_EQ(view->mRenderCount + view->mCachedCount, drawn);
    // The box comes once the paint has returned.
    EXPECT_TRUE(WaitFor([&] { return boxes.count() >= 1u; }, 3000));
    // Painted again, it tells nothing more.
    view->Refresh(false);
    view->Update();
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(boxes.count(), 1u);

    // Without the data the view need not wait.
    view->mCShowData.mValue = false;
    ASSERT_TRUE(QueuedEventsHandled());
    const int asked = view->mRefreshRequestCount;
    drawn = view->mRenderCount + view->mCachedCount;
    view->Refresh(false);
    view->Update();
    EXPECT_EQ(view->mRenderCount + view->mCachedCount, drawn + 1);
    EXPECT_EQ(view->mRefreshRequestCount, asked);
}

TEST_F(FrameMainViewsTest, ASpotLightLightsItsConeOnAnIsosurface)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    view->mbKeepPicture = true;
    DataOnly(view);
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("ball.df3", 24)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    Menu(frame, 6035);
    // The isosurface alone: the slot's objects are drawn with its data,
    // whose volume is switched off.
    for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetList())
        if (item->GetType() == kFilterVolume)
            item->GetPData()->mCValid.mValue = false;
    // Straight down on the ball's top.
    view->mCCamPos = PositionAndDirection_cls(Position_cls(0.0, 0.0, 6.0), Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0));
    LightSRC_cls* lights = mpMain->mpCLightSRC;
    // The fresh scene's light, through its dialog.
    Menu(frame, 6095);
    ASSERT_TRUE(WaitFor([&] { return lights->GetLightNum() == 1u; }, 3000));
    lights->mpCLightSRCGUI->Hide();
    const double point[4] = {0.0, 0.0, 5.0, 1.0};
    lights->GetPPoint(0)->ExecCommandInitSet(point);
    LightParam_cls& record = lights->mVCLightParam[0];
    record.mCSpotTarget.mValue = 0;
    record.mCSpotAngle.mValue = 5.0f;
    // The brightness of the middle and of a ring half way out of the ball.
    auto measure = [&](int type, double* middle, double* ring) {
        record.mCType.mValue = static_cast<unsigned int>(type);
        lights->UpdateInterpolatedValues();
        ASSERT_TRUE(WaitFor([&] {
            view->ForceNewDraw();
            return Paint(view) && Lit(view) > 200;
        }, 20000));
        const int w = view->mWidth, h = view->mHeight;
        auto at = [&](int x, int y) {
            const unsigned char* px = &view->mVPicture[(static_cast<size_t>(y) * w + x) * 4];
            return (px[0] + px[1] + px[2]) / 3.0;
        };
        *middle = at(w / 2, h / 2);
        // Bright pixels of the ball away from the middle.
        double sum = 0.0;
        int n = 0;
        const int r = std::min(w, h) / 10;
        for (int k = 0; k < 8; ++k) {
            const double a = k * 0.785398;
            sum += at(w / 2 + static_cast<int>(r * std::cos(a)), h / 2 + static_cast<int>(r * std::sin(a)));
            ++n;
        }
        *ring = sum / n;
    };
    double pointMiddle = 0, pointRing = 0, spotMiddle = 0, spotRing = 0;
    measure(0, &pointMiddle, &pointRing);
    measure(1, &spotMiddle, &spotRing);
    // A point light lights the ring as well; the narrow spot only its cone.
    EXPECT_GT(pointRing, spotRing + 20.0) << pointRing << " " << spotRing;
    EXPECT_GT(spotMiddle, spotRing + 20.0) << spotMiddle << " " << spotRing;
}

TEST_F(FrameMainViewsTest, TheViewTogglesShowTheirLettersAtTheWindowsDefaultSize)
{
    FrameMain_cls* frame = Start();
    GLCanvasCtrl_cls* panel = frame->mpCGLCanvasCtrl[0];
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(WaitFor([&] { return panel->mpCPanel->IsShownOnScreen(); }));
    const std::vector<wxToggleButton*> buttons = {panel->mpCToggleItem, panel->mpCToggleWire, panel->mpCToggleBox,
                                                  panel->mpCToggleGrid, panel->mpCToggleData};
    // The letter: pixels in the middle of the button that stand out from
    // its face (the face colour is the commonest one there).
    auto ink = [](const wxImage& shot) {
        const int w = shot.GetWidth(), h = shot.GetHeight();
        std::map<unsigned long, int> colours;
        for (int y = h / 4; y < 3 * h / 4; ++y)
            for (int x = w / 4; x < 3 * w / 4; ++x)
                ++colours[(static_cast<unsigned long>(shot.GetRed(x, y)) << 16) |
                          (static_cast<unsigned long>(shot.GetGreen(x, y)) << 8) | shot.GetBlue(x, y)];
        unsigned long face = 0;
        int most = 0;
        for (const auto& c : colours)
            if (c.second > most) {
                most = c.second;
                face = c.first;
            }
        int stand = 0;
        for (int y = h / 4; y < 3 * h / 4; ++y)
            for (int x = w / 4; x < 3 * w / 4; ++x) {
                const int d = std::abs(shot.GetRed(x, y) - static_cast<int>((face >> 16) & 255)) +
                              std::abs(shot.GetGreen(x, y) - static_cast<int>((face >> 8) & 255)) +
                              std::abs(shot.GetBlue(x, y) - static_cast<int>(face & 255));
                stand += d > 150;
            }
        return stand;
    };
    // The buttons are drawn once they show their letters.
    WaitFor(
        [&] {
            for (wxToggleButton* button : buttons)
                if (button == nullptr || !button->IsShownOnScreen() || ink(GrabWindow(button)) < 6)
                    return false;
            return true;
        },
        10000);
    // The strip as the user sees it, kept beside the test binary.
    const wxImage strip = GrabWindow(panel->mpCPanel);
    ASSERT_TRUE(strip.IsOk());
    strip.SaveFile(wxString::FromUTF8(std::string(mOldDir) + "/view-toggles.png"), wxBITMAP_TYPE_PNG);
    for (wxToggleButton* button : buttons) {
        ASSERT_NE(button, nullptr);
        const wxString letter = button->GetLabel();
        EXPECT_GE(button->GetSize().GetWidth(), button->GetBestSize().GetWidth()) << letter;
        const wxImage shot = GrabWindow(button);
        ASSERT_TRUE(shot.IsOk()) << letter;
        EXPECT_GE(ink(shot), 6) << "letter " << letter << " on a button " << shot.GetWidth() << "x" << shot.GetHeight();
    }
}

// Views side by side at the window's start-up size, and the extra window as
// it first opens: each panel still offers its view-mode box, its only mode
// control, with the whole row beside it and every control given the room GTK
// asks for (the five toggles are narrow enough for the row to fit), and GTK
// has nothing to say about it.
TEST_F(FrameMainViewsTest, PanelsSideBySideKeepTheirViewModeBoxAtTheStartUpSize)
{
    GtkWarningCatcher warnings;
    FrameMain_cls* frame = Start();
    ASSERT_TRUE(QueuedEventsHandled());
    const struct {
        const char* name;
        int menu;
        std::vector<unsigned> panels;
    } layouts[] = {
        {"two side by side", 6085, {0, 1}},
        {"four in two rows", 6086, {0, 1, 2, 3}},
        {"four in two columns", 6087, {0, 1, 2, 3}},
        {"the extra window as it first opens", 6088, {4}},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        Menu(frame, layout.menu);
        std::vector<GLCanvasCtrl_cls*> panels;
        for (unsigned i : layout.panels)
            panels.push_back(frame->GetPCGLCanvas(i)->mpCGLCanvasCtrl);
        ASSERT_TRUE(WaitFor([&] {
            for (GLCanvasCtrl_cls* panel : panels)
                if (!panel->IsShownOnScreen())
                    return false;
            return true;
        }));
        ASSERT_TRUE(QueuedEventsHandled());
        for (GLCanvasCtrl_cls* panel : panels) {
            const unsigned number = panel->mPanelNumber;
            const std::vector<wxWindow*> row = {panel->mpCComboBox,   panel->mpCCheckBox,  panel->mpCToggleItem,
                                                panel->mpCToggleWire, panel->mpCToggleBox, panel->mpCToggleGrid,
                                                panel->mpCToggleData};
            // GTK allocates the row after the size events: wait for it.
            WaitFor(
                [&] {
                    for (wxWindow* control : row)
                        if (!control->IsShownOnScreen())
                            return false;
                    return ControlsShortOfRoom(panel->mpCPanel).empty();
                },
                3000);
            const int width = panel->GetClientSize().GetWidth();
            EXPECT_TRUE(panel->mpCComboBox->IsShownOnScreen()) << "panel " << number << ", " << width << " px wide";
            EXPECT_GE(panel->mpCComboBox->GetSize().GetWidth(), 120) << "panel " << number;
            for (wxWindow* control : row)
                EXPECT_TRUE(control->IsShownOnScreen()) << "panel " << number << ", " << width << " px wide: \""
                                                        << control->GetLabel() << "\" (" << control->GetName() << ")";
            for (const std::string& line : ControlsShortOfRoom(panel->mpCPanel))
                ADD_FAILURE() << "panel " << number << ": " << line;
        }
    }
    frame->mpCGLExtraFrame->Hide();
    ASSERT_TRUE(QueuedEventsHandled());
    for (const std::string& message : warnings.Messages())
        ADD_FAILURE() << "GTK: " << message;
}

// A close that reaches the extra window before the toolkit has put it on
// the screen (the program's own close, or a key handled right after the
// menu command) keeps it closed: the window manager's late word that the
// window is mapped does not bring it back, nor leaves it taken for shown
// while it is not. The menu shows it again afterwards, and a close once it
// stands closes it. GTK has nothing to say about any of it.
TEST_F(FrameMainViewsTest, TheExtraWindowClosedBeforeItIsOnTheScreenStaysClosed)
{
    GtkWarningCatcher warnings;
    FrameMain_cls* frame = Start();
    ASSERT_TRUE(QueuedEventsHandled());
    GLExtraFrame_cls* extra = frame->mpCGLExtraFrame;
    ASSERT_NE(extra, nullptr);
    GtkRoom room;
    const auto mapped = [&room](wxWindow* window) { return GtkRoomOf(window, &room) && room.mapped; };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first opening" : "opened again after a closed one");
        Menu(frame, 6088);
        extra->Close();
        EXPECT_FALSE(extra->IsShown()) << "hidden at once";
        // The toolkit hears of the mapping after the close and tells the
        // window it is shown; what follows runs before the checks.
        InputSeen shows(wxEVT_SHOW, extra);
        shows.Wait(1, 5000);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_FALSE(extra->IsShown());
        EXPECT_FALSE(frame->GetPCGLCanvas(4)->IsShownOnScreen());
        EXPECT_FALSE(mapped(extra));
    }
    // The menu shows it, on the screen, and a close hides it for good.
    Menu(frame, 6088);
    EXPECT_TRUE(WaitFor([&] { return mapped(extra) && frame->GetPCGLCanvas(4)->IsShownOnScreen(); }, 5000));
    ASSERT_TRUE(QueuedEventsHandled());
    extra->Close();
    EXPECT_TRUE(WaitFor([&] { return !mapped(extra); }, 5000));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_FALSE(extra->IsShown());
    // And once more by the menu.
    Menu(frame, 6088);
    EXPECT_TRUE(WaitFor([&] { return mapped(extra) && extra->IsShown(); }, 5000));
    extra->Hide();
    ASSERT_TRUE(QueuedEventsHandled());
    for (const std::string& message : warnings.Messages())
        ADD_FAILURE() << "GTK: " << message;
}

TEST_F(FrameMainViewsTest, TheSplitterKeepsTheUsersSashAndCapsTheTimeLinesRowsAt120Pixels)
{
    FrameMain_cls* frame = Start();
    frame->SetClientSize(wxSize(900, 760));
    // Rows enough for a time line taller than its cap.
    for (int i = 0; i < 6; ++i)
        Menu(frame, 6035);
    wxSplitterWindow* splitter = frame->mpCSplitter;
    ASSERT_TRUE(splitter != nullptr && splitter->IsSplit());
    // The window has its new size (the toolkit gives it later) and has
    // laid its parts out in it.
    ASSERT_TRUE(WaitFor(
        [frame, splitter] {
            const wxRect bar = frame->mpCControlPanel->GetRect();
            return splitter->GetSize().GetWidth() == 900 && bar.GetBottom() + 1 == 760;
        },
        10000))
        << splitter->GetSize().GetWidth() << " " << frame->mpCControlPanel->GetRect().GetBottom();
    ASSERT_TRUE(QueuedEventsHandled());
    wxWindow* timeLine = splitter->GetWindow2();
    ASSERT_NE(timeLine->GetSizer(), nullptr);
    const int fixed = timeLine->GetSizer()->GetMinSize().GetHeight();
    const int minimum = std::max(fixed, timeLine->GetBestSize().GetHeight());
    EXPECT_GT(minimum, FrameMain_cls::kSplitterPaneMax) << "the rows ask for more than the cap";
    // The rows' wish is capped; the bars and the least room of the rows'
    // scroll bar are not (the theme's fields may be taller than the cap
    // leaves them).
    const int h = std::max(fixed, std::min(FrameMain_cls::kSplitterPaneMax, minimum));
    const int total = splitter->GetClientSize().GetHeight();
    auto pane = [&] { return total - splitter->GetSashPosition() - splitter->GetSashSize(); };

    // A forced fit gives the time line its height, capped.
    frame->FitSplitterWindow(true);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(pane(), h);
    EXPECT_EQ(splitter->GetMinimumPaneSize(), h);
    wxWindow* rows = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCScrollWindow;
    EXPECT_GE(rows->GetSize().GetHeight(), rows->GetMinSize().GetHeight()) << "the rows' scroll bar is squeezed";

    // The user drags the sash up: a change of the rows keeps it there.
    const int dragged = splitter->GetSashPosition() - 150;
    splitter->SetSashPosition(dragged);
    ASSERT_TRUE(QueuedEventsHandled());
    Menu(frame, 6025);
    Menu(frame, 6115);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(splitter->GetSashPosition(), dragged);

    // A pane left lower than the time line's height gets it back.
    splitter->SetMinimumPaneSize(0);
    splitter->SetSashPosition(total - 20);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_LT(pane(), h);
    Menu(frame, 6025);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(pane(), h);
    // The views keep the rest of the window.
    EXPECT_GE(splitter->GetWindow1()->GetSize().GetHeight(), total - h - splitter->GetSashSize() - 1);
}

TEST_F(FrameMainViewsTest, ASelectedDifferenceObjectsGuideIsAsLargeAsAPrimitivesAtHalfTheSceneScale)
{
    MainGLCanvas_cls* view = StartDataView();
    ASSERT_NE(view, nullptr);
    FrameMain_cls* frame = mpMain->mpCFrameMain;
    view->mCShowData.mValue = false;
    Menu(frame, 6054);
    Menu(frame, 6056);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    FilterBase_cls* difference = nullptr;
    FilterBase_cls* primitive = nullptr;
    for (FilterBase_cls* item : chain->GetList()) {
        if (item->mType == kFilterPovDiffObject)
            difference = item;
        if (item->mType == kFilterPovObject)
            primitive = item;
    }
    ASSERT_TRUE(difference != nullptr && primitive != nullptr);
    // Only the guides: the objects themselves are off.
    difference->GetPData()->mCValid.mValue = false;
    primitive->GetPData()->mCValid.mValue = false;
    // The width of the red arrow of the selected item's guide.
    auto redWidth = [&](FilterBase_cls* item) {
        difference->GetPFilterGUI()->mbSelected = item == difference;
        primitive->GetPFilterGUI()->mbSelected = item == primitive;
        MainGLCanvas_cls::SelectItem(static_cast<FilterWithParameter_cls*>(item)->GetPParamActive());
        view->ForceNewDraw();
        EXPECT_TRUE(Paint(view));
        const int w = view->mWidth, h = view->mHeight;
        int lo = w, hi = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* px = &view->mVPicture[(static_cast<size_t>(y) * w + x) * 4];
                if (px[0] > 200 && px[1] < 80 && px[2] < 80) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        return hi - lo + 1;
    };
    const int ofPrimitive = redWidth(primitive);
    const int ofDifference = redWidth(difference);
    MainGLCanvas_cls::SelectItem(nullptr);
    EXPECT_GT(ofPrimitive, 5);
    EXPECT_NEAR(ofDifference, ofPrimitive, 2) << ofDifference << " " << ofPrimitive;
}

TEST_F(FrameMainViewsTest, TheSlotsMeasurementsShowOnlyWithTheData)
{
    MainGLCanvas_cls* view = StartDataView();
    ASSERT_NE(view, nullptr);
    FrameMain_cls* frame = mpMain->mpCFrameMain;
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("sphere.df3", 24)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    // The centre of mass's cross alone: the volume is off.
    Menu(frame, 6052);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->DoesFilterExistInAllDF3(kFilterVolume); }, 20000));
    for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetList())
        if (item->mType == kFilterVolume)
            item->GetPData()->mCValid.mValue = false;
    EXPECT_TRUE(ShowsData(view, 0));

    view->mCShowData.mValue = false;
    view->ForceNewDraw();
    ASSERT_TRUE(Paint(view));
    EXPECT_EQ(Lit(view), 0);
}

// Layer stacks that cannot be allocated: the user is told once, the frame
// is drawn from its z layers, and neither the paints nor the idle passes
// go on asking for it while nobody touches the program.
TEST_F(FrameMainViewsTest, LayerStacksWithoutMemoryAreToldOnceAndTheViewsDoNotSpin)
{
    MainGLCanvas_cls* view = StartDataView();
    ASSERT_NE(view, nullptr);
    FrameMain_cls* frame = mpMain->mpCFrameMain;
    PreviewProperty_cls* preview = PreviewProperty_cls::mspCThis;
    ASSERT_NE(preview, nullptr);
    const bool use3D = preview->mbUse3DTexture;
    struct Restore {
        PreviewProperty_cls* preview;
        bool use3D;
        ~Restore()
        {
            LimitVoxelAllocation(0);
            preview->mbUse3DTexture = use3D;
        }
    } restore{preview, use3D};
    preview->mbUse3DTexture = false;
    // The voxels fit; stacks of the frame's size do not.
    LimitVoxelAllocation(24 * 24 * 24 - 1);

    MsgBoxRecorder boxes;
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("short.df3", 24)), true);
    DF3GL_cls* data = frame->mpCDF3SeqCtrl->GetPDF3Seq(0)->GetPDF3();
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    EXPECT_TRUE(ShowsData(view, 30)) << "drawn from its z layers";
    EXPECT_TRUE(data->IsXYUnavailable());
    EXPECT_FALSE(data->IsAllocatedXY());

    // Nothing posted from here: the program settles (told, and a whole
    // pass of the loop without a paint) ...
    auto paintCount = [view] { return view->mRenderCount + view->mCachedCount + view->mRefreshRequestCount; };
    auto toldCount = [&boxes] {
        int n = 0;
        for (const MsgBoxRecorder::Shown& box : boxes.shown())
            n += box.caption == "Allocation Error";
        return n;
    };
    EXPECT_TRUE(WaitFor([&] { return toldCount() > 0; }, 10000));
    int last = -1;
    EXPECT_TRUE(WaitFor(
        [&] {
            const int now = paintCount();
            const bool still = now == last;
            last = now;
            return still;
        },
        10000));
    // ... and then neither paints nor idle passes go on asking for the
    // frame for a second.
    const int paints = paintCount();
    PumpEvents(1000);
    EXPECT_LE(view->mRenderCount + view->mCachedCount + view->mRefreshRequestCount, paints + 2);
    int told = 0;
    for (const MsgBoxRecorder::Shown& box : boxes.shown())
        told += box.caption == "Allocation Error";
    EXPECT_EQ(told, 1);
}

namespace {

// The text with its one `from` replaced; a failure when it has none.
std::string WithLine(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Renders the view anew (not from its cache) and waits for that frame.
bool Rendered(MainGLCanvas_cls* view)
{
    const int before = view->mRenderCount;
    return WaitFor(
        [&] {
            view->ForceNewDraw();
            view->Refresh(false);
            return WaitFor([&] { return view->mRenderCount > before; }, 2000);
        },
        20000);
}

} // namespace

// A view's own angle is drawn as its geometry takes it and a project gives
// it back as it was saved: a fish-eye dome at 180 draws with 180 (a picture
// other than at 45) and is saved as 180; a perspective view is held at 120,
// and its overlay says so.
TEST_F(FrameMainViewsTest, AViewsOwnAngleIsDrawnAndSavedAsItsGeometryTakesIt)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->IsShownOnScreen() && view->GetClientSize().GetWidth() > 40; }));
    view->mbKeepPicture = true;
    const std::string base = mDir.file("base.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(base), true));
    const std::string saved = ReadFileBytes(base);
    const wxString note = "View angle is limited to 120 deg in perspective view.";
    const struct {
        int geometry;
        const char* angle;
        double drawn;
        bool note;
    } cases[] = {
        {2, "45", 45.0, false},      {2, "180", 180.0, false}, {3, "270", 270.0, false},
        {0, "119.5", 119.5, false},  {0, "120", 120.0, true},  {0, "150", 120.0, true},
        {0, "180", 120.0, true},
    };
    std::map<std::string, std::vector<unsigned char>> fishEye;
    MsgBoxRecorder boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "geometry " << c.geometry << " angle " << c.angle);
        std::string text = WithLine(saved, "Panel0GLGeometry=0\n", "Panel0GLGeometry=" + std::to_string(c.geometry) + "\n");
        text = WithLine(text, "Panel0GLPersAngle=45.000000\n", std::string("Panel0GLPersAngle=") + c.angle + "\n");
        // Small pass buffers keep the four fish-eye passes quick.
        text = WithLine(text, "Panel0FBOSize=2\n", "Panel0FBOSize=0\n");
        const std::string project = mDir.file("angle.qvr");
        WriteFileBytes(project, text);
        const std::string again = mDir.file("again.qvr");
        for (const std::string& path : {project, again}) {
            ASSERT_TRUE(OpenProjectByMenu(frame, path));
            ASSERT_EQ(view->mCGLGeometry.mValue, c.geometry);
            ASSERT_TRUE(Rendered(view));
            EXPECT_DOUBLE_EQ(view->mCGLPerspective.mAngle, c.drawn) << path;
            const bool noted = std::any_of(view->mVStrOverlay.begin(), view->mVStrOverlay.end(),
                                           [&](const wxString& s) { return s.Find(note) != wxNOT_FOUND; });
            EXPECT_EQ(noted, c.note) << path;
            // What is saved is the angle drawn with, and it reads back as that.
            ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(again), true));
            const std::string line = wxString::Format("\nPanel0GLPersAngle=%f\n", c.drawn).ToStdString();
            EXPECT_NE(ReadFileBytes(again).find(line), std::string::npos) << line;
        }
        if (c.geometry == 2)
            fishEye[c.angle] = view->mVPicture;
    }
    const std::vector<unsigned char>& narrow = fishEye["45"];
    const std::vector<unsigned char>& dome = fishEye["180"];
    ASSERT_EQ(narrow.size(), dome.size());
    size_t differ = 0;
    for (size_t i = 0; i + 3 < dome.size(); i += 4)
        differ += std::abs(dome[i] - narrow[i]) + std::abs(dome[i + 1] - narrow[i + 1]) +
                      std::abs(dome[i + 2] - narrow[i + 2]) >
                  24;
    EXPECT_GT(differ, dome.size() / 4 / 50) << "the dome's picture is the 45 degree one";

    // A note made while the items are hidden shows at the overlay's next
    // drawing, once however many frames made it, and then goes.
    auto notes = [&] {
        int count = 0;
        for (const wxString& s : view->mVStrOverlay)
            for (size_t at = s.find(note); at != wxString::npos; at = s.find(note, at + 1))
                ++count;
        return count;
    };
    view->mCGLGeometry.mValue = 0;
    view->mCShowItems.mValue = false;
    view->mCGLPersAngle.mValue = 130.0f;
    ASSERT_TRUE(Rendered(view));
    ASSERT_TRUE(Rendered(view));
    EXPECT_TRUE(view->mVStrOverlay.empty());
    view->mCShowItems.mValue = true;
    view->mCGLPersAngle.mValue = 45.0f;
    ASSERT_TRUE(Rendered(view));
    EXPECT_EQ(notes(), 1) << "the note made while the items were hidden";
    ASSERT_TRUE(Rendered(view));
    EXPECT_EQ(notes(), 0);
    EXPECT_TRUE(boxes.shown().empty());
}

namespace {

// A machine whose GL has no usable frame buffers, for as long as it lives:
// the support test has run and failed.
struct FrameBuffersUnusable {
    bool supported = FBO_cls::msbSupported;
    bool initialized = FBO_cls::msbInitialized;
    FrameBuffersUnusable()
    {
        FBO_cls::msbSupported = false;
        FBO_cls::msbInitialized = true;
    }
    ~FrameBuffersUnusable()
    {
        FBO_cls::msbSupported = supported;
        FBO_cls::msbInitialized = initialized;
    }
    FrameBuffersUnusable(const FrameBuffersUnusable&) = delete;
    FrameBuffersUnusable& operator=(const FrameBuffersUnusable&) = delete;
};

// The share of the picture's pixels that are within 2 of the colour.
double ShareOf(const std::vector<unsigned char>& p, const float* colour)
{
    size_t same = 0;
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        bool near = true;
        for (int k = 0; k < 3; ++k)
            near = near && std::abs(p[i + k] - static_cast<int>(colour[k] * 255.0f + 0.5f)) <= 2;
        same += near;
    }
    return p.empty() ? 0.0 : static_cast<double>(same) / static_cast<double>(p.size() / 4);
}

} // namespace

// The About box tells frame buffers as the views have them: a GL that names
// them but whose first buffer is not complete shows "no".
TEST_F(FrameMainViewsTest, TheAboutBoxSaysNoFrameBuffersWhereTheViewsCannotUseThem)
{
    FrameMain_cls* frame = Start();
    ASSERT_TRUE(WaitFor([&] { return frame->GetPCGLCanvas(0)->mbGLReady && frame->mCGLInfo.mMajor > 0; }, 10000));
    for (const bool usable : {true, false}) {
        std::unique_ptr<FrameBuffersUnusable> missing;
        if (!usable)
            missing = std::make_unique<FrameBuffersUnusable>();
        wxString shown;
        ModalDialogAnswerer answer([&](wxDialog& dialog) {
            for (wxWindow* child : dialog.GetChildren())
                if (auto* label = dynamic_cast<wxStaticText*>(child))
                    shown += label->GetLabel();
            return static_cast<int>(wxID_OK);
        });
        Menu(frame, 5014);
        shown.Replace("\n", " ");
        EXPECT_NE(shown.Find(usable ? "FBO Supported: yes" : "FBO Supported: no"), wxNOT_FOUND) << shown;
    }
}

// Without frame buffers the settings that need them act as off: a project
// with "UseFBO" on, or a fish-eye or panoramic view, draws its picture in
// the window (the geometries as perspective, with a note), never a white
// square; the panel's box shows off and cannot be changed; and a save keeps
// what the user set, for a machine that has buffers.
TEST_F(FrameMainViewsTest, WithoutFrameBuffersTheirSettingsActAsOffAndAreSavedAsSet)
{
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->IsShownOnScreen() && view->GetClientSize().GetWidth() > 40; }));
    const std::string base = mDir.file("base.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(base), true));
    const std::string saved = ReadFileBytes(base);
    // The buffers turn out unusable only once the views have drawn.
    const FrameBuffersUnusable unusable;
    view->mbKeepPicture = true;
    const float bg[3] = {0.2f, 0.4f, 0.6f};
    wxCheckBoxEX* box = frame->mpCGLCanvasCtrl[0]->mpCCheckBox;
    const wxString note = "off-screen buffers";
    // A panel made before the buffers were found missing learns it from the
    // view's next frame.
    box->Enable(true);
    ASSERT_TRUE(Rendered(view));
    EXPECT_TRUE(WaitFor([&] { return !box->IsEnabled(); }, 5000));
    const struct {
        const char* useFBO;
        int geometry;
        const char* angle;
        bool note;
    } cases[] = {
        {"1", 0, "45", false},
        {"0", 2, "180", true},
        {"1", 2, "45", true},
        {"0", 3, "270", true},
    };
    MsgBoxRecorder boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "UseFBO " << c.useFBO << " geometry " << c.geometry);
        std::string text = WithLine(saved, "Panel0UseFBO=0\n", std::string("Panel0UseFBO=") + c.useFBO + "\n");
        text = WithLine(text, "Panel0GLGeometry=0\n", "Panel0GLGeometry=" + std::to_string(c.geometry) + "\n");
        text = WithLine(text, "Panel0GLPersAngle=45.000000\n", std::string("Panel0GLPersAngle=") + c.angle + "\n");
        const std::string project = mDir.file("buffers.qvr");
        WriteFileBytes(project, text);
        ASSERT_TRUE(OpenProjectByMenu(frame, project));
        ASSERT_EQ(view->mCGLGeometry.mValue, c.geometry);
        for (int k = 0; k < 3; ++k)
            view->mCBGColor0.mAValue[k] = bg[k];
        ASSERT_TRUE(Rendered(view));

        // The scene's own picture: the background with the box and items.
        EXPECT_GT(ShareOf(view->mVPicture, bg), 0.5);
        const float white[3] = {1.0f, 1.0f, 1.0f};
        EXPECT_LT(ShareOf(view->mVPicture, white), 0.1);
        const bool noted = std::any_of(view->mVStrOverlay.begin(), view->mVStrOverlay.end(),
                                       [&](const wxString& s) { return s.Find(note) != wxNOT_FOUND; });
        EXPECT_EQ(noted, c.note);
        EXPECT_LE(view->mCGLPerspective.mAngle, 120.0);

        EXPECT_FALSE(box->IsEnabled());
        EXPECT_FALSE(box->GetValue());

        // What the user set is kept for a machine with buffers.
        const std::string again = mDir.file("again.qvr");
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(again), true));
        const std::string written = ReadFileBytes(again);
        for (const std::string& line :
             {std::string("\nPanel0UseFBO=") + c.useFBO + "\n", "\nPanel0GLGeometry=" + std::to_string(c.geometry) + "\n",
              wxString::Format("\nPanel0GLPersAngle=%f\n", std::atof(c.angle)).ToStdString()})
            EXPECT_NE(written.find(line), std::string::npos) << line;
    }
    EXPECT_TRUE(boxes.shown().empty());

    // The camera dialog offers the geometries the views can draw:
    // perspective and orthographic, in the view page and the camera page.
    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = frame->mpCCameraPathCtrl->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    for (wxWindow* list :
         {dialog->mpCMNum[0]->GetPCwxWindow(dialog->mIdxGeometry),
          dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH]->GetPCwxWindow(dialog->mIdxCameraGeom)}) {
        auto* entries = dynamic_cast<wxItemContainerImmutable*>(list);
        ASSERT_NE(entries, nullptr);
        EXPECT_EQ(entries->GetCount(), 2u);
    }
    dialog->Hide();
}

// With frame buffers unusable the triad has no buffer to be drawn into: the
// view keeps its own picture (its background here) rather than being
// cleared to black around the triad.
TEST_F(FrameMainViewsTest, WithoutFrameBuffersTheNavigatorLeavesTheViewsPicture)
{
    const FrameBuffersUnusable unusable;
    FrameMain_cls* frame = Start();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->IsShownOnScreen() && view->GetClientSize().GetWidth() > 40; }));
    view->mbKeepPicture = true;
    DataOnly(view);
    view->mCShowData.mValue = false;
    view->mCShowItems.mValue = true;
    const float bg[3] = {0.2f, 0.4f, 0.6f};
    for (int k = 0; k < 3; ++k)
        view->mCBGColor0.mAValue[k] = bg[k];
    ASSERT_TRUE(Rendered(view));
    ASSERT_FALSE(FBO_cls::msbSupported);
    const std::vector<unsigned char>& p = view->mVPicture;
    const int w = view->mWidth, h = view->mHeight;
    ASSERT_EQ(p.size(), static_cast<size_t>(w) * h * 4);
    int background = 0, black = 0;
    for (size_t i = 0; i < p.size(); i += 4) {
        bool same = true;
        for (int k = 0; k < 3; ++k)
            same = same && std::abs(p[i + k] - static_cast<int>(bg[k] * 255.0f + 0.5f)) <= 2;
        background += same;
        black += p[i] < 8 && p[i + 1] < 8 && p[i + 2] < 8;
    }
    const int pixels = w * h;
    EXPECT_GT(background, pixels * 9 / 10) << black << " black of " << pixels;
    EXPECT_LT(black, pixels / 100);
}

// An angle typed in "View and Camera Configure" for a view that is not drawn
// (hidden by the one-view layout, or in the extra window while it is
// closed) is saved as the view would draw it under its own geometry: a
// perspective 150 as 120, a fish-eye dome 180 as 180. Before, the save
// wrote the projection's older 45 and put it back into the view's setting.
TEST_F(FrameMainViewsTest, AnAngleTypedForAViewNotDrawnIsSavedAsItsGeometryTakesIt)
{
    FrameMain_cls* frame = Start();
    Menu(frame, FrameMain_cls::ID_MENU_VIEW_PANEL_TYPE_FIRST);
    ASSERT_TRUE(WaitFor([&] { return !frame->GetPCGLCanvas(1)->IsShownOnScreen(); }));
    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = frame->mpCCameraPathCtrl->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 5000));
    const struct {
        int view, geometry;
        const char* typed;
        float saved;
    } cases[] = {{1, 0, "150", 120.0f}, {2, 2, "180", 180.0f}, {4, 0, "130", 120.0f}, {3, 1, "150", 150.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " geometry " << c.geometry);
        MainGLCanvas_cls* view = frame->GetPCGLCanvas(c.view);
        ASSERT_FALSE(view->IsShownOnScreen());
        dialog->mpCNoteView->SetSelection(static_cast<size_t>(c.view));
        MultiNumericalInputsPanel_cls* form = dialog->mpCMNum[c.view];
        ASSERT_TRUE(ChooseInFormList(form, dialog->mIdxGeometry, c.geometry));
        ASSERT_EQ(view->mCGLGeometry.mValue, c.geometry);
        AtofTextCtrl_cls* field = nullptr;
        for (int i = 0; i <= form->GetLastVCIndex() && field == nullptr; ++i)
            if (form->Item(i).mpVariable == &view->mCGLPersAngle.mValue)
                field = dynamic_cast<AtofTextCtrl_cls*>(form->GetPCwxWindow(i));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(TypeAndTab(field, c.typed, c.typed)) << field->GetValue();
        ASSERT_FLOAT_EQ(view->mCGLPersAngle.mValue, std::stof(c.typed));
        const std::string path = mDir.file("angle.qvr");
        ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(path), true));
        const std::string line = wxString::Format("\nPanel%dGLPersAngle=%f\n", c.view, c.saved).ToStdString();
        EXPECT_NE(ReadFileBytes(path).find(line), std::string::npos) << line;
        EXPECT_FLOAT_EQ(view->mCGLPersAngle.mValue, c.saved);
    }
    dialog->Hide();
}

namespace {

// Mean red, green and blue of the middle half of the picture the view
// showed last, where the volume is (the overlay's texts and buttons lie
// along the edges).
std::array<double, 3> MeanColour(const MainGLCanvas_cls* view)
{
    std::array<double, 3> sum = {0.0, 0.0, 0.0};
    const std::vector<unsigned char>& p = view->mVPicture;
    const int w = view->mWidth, h = view->mHeight;
    if (w < 4 || h < 4 || p.size() != static_cast<size_t>(w) * h * 4)
        return sum;
    for (int y = h / 4; y < 3 * h / 4; ++y)
        for (int x = w / 4; x < 3 * w / 4; ++x)
            for (int k = 0; k < 3; ++k)
                sum[k] += p[(static_cast<size_t>(y) * w + x) * 4 + k];
    for (double& c : sum)
        c /= static_cast<double>((3 * h / 4 - h / 4) * (3 * w / 4 - w / 4));
    return sum;
}

bool SameColour(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    for (int k = 0; k < 3; ++k)
        if (std::fabs(a[k] - b[k]) > 0.05)
            return false;
    return true;
}

std::string Text(const std::array<double, 3>& c)
{
    return std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]);
}

} // namespace

// Slot 0's volume drawn with the first custom curve: a template chosen in
// the colour dialog, "Clr Shift", "Invert" and their undo and redo each show
// in the view without another input, the same picture a new draw gives.
TEST_F(FrameMainViewsTest, CurveEditsInTheColourDialogShowInAViewDrawnWithTheCurve)
{
    MainGLCanvas_cls* view = StartDataView();
    ASSERT_NE(view, nullptr);
    FrameMain_cls* frame = mpMain->mpCFrameMain;
    mpMain->AddFileSequence(wxString::FromUTF8(BallDf3("sphere.df3", 24)), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    ASSERT_TRUE(ShowsData(view, 30));
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    PovVolume_cls* volume = nullptr;
    for (FilterBase_cls* item : chain->GetList())
        if (auto* v = dynamic_cast<PovVolume_cls*>(item))
            volume = v;
    ASSERT_NE(volume, nullptr);
    volume->GetPCData()->mCColor.mValue = 10;
    ASSERT_EQ(chain->GetVolumeColorType(), 10);

    Menu(frame, 6094); // Custom Color
    CustomColorGUI_cls* gui = mpMain->mpCCustomColor->mpCGUI;
    ASSERT_NE(gui, nullptr);
    ASSERT_TRUE(WaitFor([gui] { return gui->IsShownOnScreen(); }));
    Choose(gui->mpCMNumParam, gui->mTemplateIndex, 1); // "Red Yellow"
    ASSERT_TRUE(QueuedEventsHandled());
    view->ForceNewDraw();
    ASSERT_TRUE(Paint(view));
    std::array<double, 3> shown = MeanColour(view);
    ASSERT_GT(shown[0], 2.0 * shown[2] + 1.0) << Text(shown);

    using Check = bool (*)(const std::array<double, 3>&);
    const struct {
        const char* what;
        std::function<void()> edit;
        Check looks; // what the new colours look like, where plain to tell
    } kSteps[] = {
        {"template Cold Color", [&] { Choose(gui->mpCMNumParam, gui->mTemplateIndex, 2); },
         [](const std::array<double, 3>& c) { return c[2] > 2.0 * c[0] + 1.0; }},
        // Blue to cyan becomes green to yellow.
        {"Clr Shift", [&] { Press(gui, CustomColorGUI_cls::ID_CHANNEL_SHIFT); },
         [](const std::array<double, 3>& c) { return c[0] > 2.0 * c[2] + 1.0; }},
        {"Invert", [&] { Press(gui, CustomColorGUI_cls::ID_INVERT); }, nullptr},
        {"undo of Invert", [&] { Menu(frame, wxID_UNDO); }, nullptr},
        {"undo of Clr Shift", [&] { Menu(frame, wxID_UNDO); },
         [](const std::array<double, 3>& c) { return c[2] > 2.0 * c[0] + 1.0; }},
        {"redo of Clr Shift", [&] { Menu(frame, wxID_REDO); },
         [](const std::array<double, 3>& c) { return c[0] > 2.0 * c[2] + 1.0; }},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.what);
        const std::array<double, 3> before = shown;
        const int renders = view->mRenderCount;
        step.edit();
        // Nothing is posted while the view is waited for.
        EXPECT_TRUE(WaitFor([&] { return view->mRenderCount > renders; }, 10000)) << "the view was not drawn anew";
        ASSERT_TRUE(QueuedEventsHandled());
        shown = MeanColour(view);
        EXPECT_FALSE(SameColour(shown, before)) << "the view still shows " << Text(shown);
        if (step.looks != nullptr) {
            EXPECT_TRUE(step.looks(shown)) << Text(shown);
        }
        view->ForceNewDraw();
        ASSERT_TRUE(Paint(view));
        EXPECT_TRUE(SameColour(MeanColour(view), shown))
            << "shown " << Text(shown) << ", drawn anew " << Text(MeanColour(view));
        shown = MeanColour(view);
    }
}

// A panel showing the memo keeps its view-mode box however narrow it is
// made: the box is the way out of the memo. Other modes drop their controls
// from the left.
TEST_F(FrameMainViewsTest, ANarrowMemoPanelKeepsItsViewModeBox)
{
    FrameMain_cls* frame = Start();
    GLCanvasCtrl_cls* panel = frame->mpCGLCanvasCtrl[0];
    ASSERT_TRUE(panel->mpCComboBox->SetStringSelection("MEMO"));
    panel->SyncDisplayModeToCombobox();
    ASSERT_EQ(panel->GetDisplayMode(), 7);
    for (int width : {600, 300, 160, 120, 100, 60}) {
        SCOPED_TRACE(width);
        panel->SetSize(width, panel->GetSize().y);
        wxSizeEvent size(panel->GetSize(), panel->GetId());
        size.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(size);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_TRUE(panel->mpCComboBox->IsShown());
        EXPECT_TRUE(panel->mpCMemo->IsShown());
    }
}
