// The time line of the running program: whatever changes its size or its
// rows, a frame sits at one column on the ruler, the load-state strip and
// every row's key strip.
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "animation/clsStereoGram.h"
#include "animation/clsTimeCtrl.h"
#include "app/ProgramFixture.h"
#include "app/clsCameraPathGUI.h"
#include "app/clsScene.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterPanels.h"
#include "filters/clsFilterWithParameter.h"
#include "harness/GtkRoom.h"
#include "harness/ScreenGrab.h"
#include "harness/SimulatedPointer.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "timeline/clsParametersPanelList.h"
#include "timeline/clsTLPanelAA.h"
#include "timeline/clsTLPanelBase.h"
#include "timeline/clsTLPanelMemory.h"
#include "timeline/clsTLPanelTics.h"
#include "timeline/clsTimeLinePanel.h"
#include "views/clsMainGLCanvas.h"
#include "preview/clsPreviewProperty.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsBitmapPanel.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

class FrameMainTimeLineTest : public ProgramTest {
protected:
    // Where a window's left edge lies in the time line's coordinates.
    int Left(wxWindow* w) const { return mpTimeLine->ScreenToClient(w->GetScreenPosition()).x; }

    std::vector<TimeLinePanel_cls*> ShownStrips() const
    {
        std::vector<TimeLinePanel_cls*> strips;
        for (ParametersPanel_cls* row : mpTimeLine->mpCParametersPanelList->mVpCPanel)
            if (row->IsShown())
                strips.push_back(row->mpCTimeLinePanel);
        return strips;
    }

    // Every shown strip starts and ends where the ruler does; an empty
    // text when they do, else what differs.
    std::string Misaligned() const
    {
        TLPanelTics_cls* ruler = mpTimeLine->mpCTLPanelTics;
        const int left = Left(ruler);
        const int width = ruler->GetClientSize().GetWidth();
        std::ostringstream out;
        auto check = [&](wxWindow* w, const wxString& name) {
            if (Left(w) != left || w->GetClientSize().GetWidth() != width)
                out << name << " at " << Left(w) << " width " << w->GetClientSize().GetWidth() << "; ";
        };
        check(mpTimeLine->mpCTLPanelMemory, "load-state strip");
        for (TimeLinePanel_cls* strip : ShownStrips())
            check(strip, strip->mStrName);
        if (!out.str().empty())
            out << "ruler at " << left << " width " << width;
        return out.str();
    }

    // The red current-frame column of a window at that height, in the time
    // line's coordinates; -1 when there is none.
    int RedColumn(wxWindow* w, int y) const
    {
        const wxImage shot = GrabWindow(w);
        if (!shot.IsOk() || y >= shot.GetHeight())
            return -1;
        for (int x = 0; x < shot.GetWidth(); ++x)
            if (shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 0 && shot.GetBlue(x, y) == 0)
                return Left(w) + x;
        return -1;
    }

    // The geometry agrees and the screen shows it: the current frame's red
    // column is drawn at its mapped column on the ruler, the load-state
    // strip and every shown row.
    ::testing::AssertionResult FrameAtOneColumn(int frame)
    {
        std::string why;
        const bool ok = WaitFor(
            [&] {
                why = Misaligned();
                if (!why.empty())
                    return false;
                TLPanelTics_cls* ruler = mpTimeLine->mpCTLPanelTics;
                const TimeCtrl_cls* time = mpMain->mpCFrameMain->GetTimeCtrl();
                const int mapped =
                    Left(ruler) + TLPanelBase_cls::MapFrame(static_cast<unsigned int>(frame),
                                                            static_cast<unsigned int>(time->mCActiveAreaMin.mValue),
                                                            static_cast<unsigned int>(time->mCActiveAreaMax.mValue),
                                                            ruler->GetClientSize().GetWidth(), TLPanelBase_cls::kMargin);
                std::ostringstream shown;
                shown << "frame " << frame << " mapped to " << mapped << "; shown at ruler "
                      << RedColumn(ruler, 1);
                bool same = RedColumn(ruler, 1) == mapped;
                TLPanelMemory_cls* memory = mpTimeLine->mpCTLPanelMemory;
                const int memoryColumn = RedColumn(memory, memory->GetClientSize().GetHeight() - 1);
                shown << ", load-state strip " << memoryColumn;
                same = same && memoryColumn == mapped;
                for (TimeLinePanel_cls* strip : ShownStrips()) {
                    // Only a strip the scrolled area shows whole can be seen.
                    const wxRect area = mpTimeLine->mpCScrollWindow->GetScreenRect();
                    if (!area.Contains(strip->GetScreenRect()))
                        continue;
                    const int column = RedColumn(strip, 3);
                    shown << ", " << strip->mStrName << " " << column;
                    same = same && column == mapped;
                }
                why = shown.str();
                return same;
            },
            5000);
        if (ok)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << why;
    }

    void ShowFrame(int frame)
    {
        TimeCtrl_cls* time = mpMain->mpCFrameMain->GetTimeCtrl();
        time->SetIndex(static_cast<unsigned int>(frame));
        time->UpdateDF3SeqGUI(false);
    }

    DF3SeqGUI_cls* mpTimeLine = nullptr;
};

} // namespace

TEST_F(FrameMainTimeLineTest, RowsLoadStateStripAndRulerShareTheColumnsThroughResizesSashMovesAndNewRows)
{
    FrameMain_cls* frame = Start();
    mpTimeLine = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
    ASSERT_NE(mpTimeLine, nullptr);
    ASSERT_FALSE(ShownStrips().empty()); // the camera's rows are shown at start
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_EQ(time->mCMaxFrame.mValue, 99);
    frame->SetSize(0, 0, 860, 640);
    ShowFrame(10);
    EXPECT_TRUE(FrameAtOneColumn(10)) << "after start";

    // The user enlarges the window: the ruler and the rows both stretch.
    const int before = mpTimeLine->mpCTLPanelTics->GetClientSize().GetWidth();
    frame->SetSize(frame->GetSize() + wxSize(260, 80));
    ASSERT_TRUE(WaitFor([&] { return mpTimeLine->mpCTLPanelTics->GetClientSize().GetWidth() > before; }));
    EXPECT_TRUE(FrameAtOneColumn(10)) << "after enlarging the window";
    // ... and makes it narrower again.
    frame->SetSize(frame->GetSize() - wxSize(340, 80));
    ASSERT_TRUE(WaitFor([&] { return mpTimeLine->mpCTLPanelTics->GetClientSize().GetWidth() < before; }));
    ShowFrame(90);
    EXPECT_TRUE(FrameAtOneColumn(90)) << "after narrowing the window";

    // The sash goes down until the rows need their scroll bar, then up.
    wxSplitterWindow* splitter = frame->mpCSplitter;
    const int sash = splitter->GetSashPosition();
    const int least = mpTimeLine->GetSizer()->GetMinSize().GetHeight();
    splitter->SetMinimumPaneSize(0);
    splitter->SetSashPosition(splitter->GetClientSize().GetHeight() - splitter->GetSashSize() - least - 4);
    ASSERT_TRUE(WaitFor([&] { return splitter->GetSashPosition() != sash; }));
    EXPECT_TRUE(FrameAtOneColumn(90)) << "after moving the sash down";
    splitter->SetSashPosition(sash - 100);
    ASSERT_TRUE(WaitFor([&] { return splitter->GetSashPosition() == sash - 100; }));
    EXPECT_TRUE(FrameAtOneColumn(90)) << "after moving the sash up";

    // Hidden rows are shown from the show-item list, as the user picks them.
    ParametersPanelList_cls* rows = mpTimeLine->mpCParametersPanelList;
    const size_t shown = ShownStrips().size();
    for (const wxString& tag : {wxString("[Cam YPR]"), wxString("[Box Size]"), wxString("[Alpha]")}) {
        mpTimeLine->mpCComboBoxVis->SetValue(tag);
        wxCommandEvent pick(wxEVT_COMBOBOX, mpTimeLine->mpCComboBoxVis->GetId());
        pick.SetEventObject(mpTimeLine->mpCComboBoxVis);
        mpTimeLine->mpCComboBoxVis->GetEventHandler()->ProcessEvent(pick);
    }
    ASSERT_EQ(ShownStrips().size(), shown + 3);
    ShowFrame(50);
    EXPECT_TRUE(FrameAtOneColumn(50)) << "after showing three rows";

    // A filter brings its own row; undoing it takes the row away.
    const unsigned int count = rows->GetCount();
    Menu(frame, 6045); // Filter > Data Filter > Level and Gamma
    ASSERT_TRUE(WaitFor([&] { return rows->GetCount() > count; }));
    EXPECT_TRUE(FrameAtOneColumn(50)) << "after adding a filter";
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    ASSERT_TRUE(WaitFor([&] { return rows->GetCount() == count; }));
    ShowFrame(0);
    EXPECT_TRUE(FrameAtOneColumn(0)) << "after removing the filter";

    // Last, a resize with the sash high and every row in place.
    frame->SetSize(frame->GetSize() + wxSize(240, 0));
    EXPECT_TRUE(FrameAtOneColumn(0)) << "after the last resize";
}

TEST_F(FrameMainTimeLineTest, TheLoadStateStripDrawsItsBarsAsOutlines)
{
    FrameMain_cls* frame = Start();
    mpTimeLine = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
    ASSERT_NE(mpTimeLine, nullptr);
    frame->SetSize(0, 0, 860, 640);
    // One 8^3 volume in slot 0, read and turned into textures: the scene
    // shows it at every frame.
    MsgBoxRecorder boxes;
    ASSERT_TRUE(mpMain->OpenFileSequence(wxString::FromUTF8(BallDf3("strip.df3", 8))));
    DF3GL_cls* data = frame->mpCDF3SeqCtrl->GetPDF3Seq(0)->GetPDF3(0);
    ASSERT_TRUE(WaitFor(
        [data] {
            return data->IsAllocated() && data->GetReaderDF3().GetPercent() == 100 &&
                   data->IsTexObjectGenFinished() && data->GetTextureBindPercent() == 100;
        },
        10000));
    // Ten frames over the strip: a frame's cell is wide enough to look into.
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mPlayMode = TimeCtrl_cls::PLAY_FULL;
    time->mCActiveAreaMin.mValue = 0;
    time->mCActiveAreaMax.mValue = 9;
    ShowFrame(8);

    TLPanelMemory_cls* strip = mpTimeLine->mpCTLPanelMemory;
    const int width = strip->GetClientSize().GetWidth();
    int x0 = 0, x1 = 0;
    TLPanelBase_cls::MapSpan(0, 1, 0, 9, width, TLPanelBase_cls::kMargin, &x0, &x1);
    ASSERT_GT(x1 - x0, 6);
    const int layer = DF3_cls::mspCProperty->IsUse3DTexture() ? 10 : 6;
    auto is = [](const wxImage& shot, int x, int y, unsigned char r, unsigned char g, unsigned char b) {
        return shot.GetRed(x, y) == r && shot.GetGreen(x, y) == g && shot.GetBlue(x, y) == b;
    };
    const int middle = (x0 + x1) / 2;
    wxImage shot;
    // The reading bar spans rows 20 - layer to 19, the texture bar rows
    // 10 - layer to 9: their edges are drawn in green and red.
    ASSERT_TRUE(WaitFor(
        [&] {
            strip->Refresh();
            if (!WaitUntilDrawn(strip))
                return false;
            shot = GrabWindow(strip);
            return shot.IsOk() && is(shot, middle, 19, 0, 255, 0) && is(shot, middle, 20 - layer, 0, 255, 0) &&
                   is(shot, x0, 15, 0, 255, 0) && is(shot, middle, 10 - layer, 255, 0, 0) &&
                   is(shot, middle, 9, 255, 0, 0);
        },
        10000))
        << "green at the reading bar's edges, red at the texture bar's";
    // Inside the outlines the white work area shows.
    EXPECT_TRUE(is(shot, middle, 15, 255, 255, 255)) << "inside the reading bar";
    EXPECT_TRUE(is(shot, middle, 5, 255, 255, 255)) << "inside the texture bar";
    // The edges are one pixel wide.
    EXPECT_TRUE(is(shot, x0 + 1, 15, 255, 255, 255));
    EXPECT_TRUE(is(shot, middle, 18, 255, 255, 255));
}

// A filter whose row is hidden, renamed with F2's dialog: the show-item
// choice offers the row by its new name at once, never by the old one, and
// choosing that entry shows the row again.
TEST_F(FrameMainTimeLineTest, TheShowItemChoiceOffersAHiddenRowByTheNameItWasJustGiven)
{
    FrameMain_cls* frame = Start();
    mpTimeLine = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
    wxComboBox* choice = mpTimeLine->mpCComboBoxVis;
    auto offered = [&] {
        std::vector<std::string> names;
        for (unsigned int i = 0; i < choice->GetCount(); ++i)
            names.push_back(choice->GetString(i).ToStdString());
        return names;
    };
    auto offers = [&](const std::string& name) {
        const std::vector<std::string> names = offered();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    Menu(frame, 6035); // an isosurface, with its own row
    ASSERT_TRUE(QueuedEventsHandled());
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    ASSERT_FALSE(chain->GetList().empty());
    auto* iso = dynamic_cast<FilterWithParameter_cls*>(chain->GetList().back());
    ASSERT_NE(iso, nullptr);
    const std::string before = iso->GetName().ToStdString();
    ParametersPanel_cls* row = iso->GetPPanel();
    ASSERT_NE(row, nullptr);
    mpTimeLine->ShowItem(iso->GetName(), false);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_FALSE(row->IsShown());
    ASSERT_TRUE(offers(before));

    chain->SelectFilter(iso->GetTag(), true, true);
    ASSERT_EQ(chain->GetPSelectedItem(), iso);
    {
        ModalDialogAnswerer user([](wxDialog& dialog) {
            auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog);
            if (entry == nullptr)
                return static_cast<int>(wxID_CANCEL);
            entry->SetValue("Surf");
            return static_cast<int>(wxID_OK);
        });
        chain->Rename();
        EXPECT_EQ(user.count(), 1);
    }
    ASSERT_EQ(iso->GetName(), "Surf");
    EXPECT_FALSE(row->IsShown());
    EXPECT_TRUE(offers("Surf")) << "the renamed row is not offered";
    EXPECT_FALSE(offers(before)) << "the old name is still offered";

    // The user picks the entry: the row is back and the choice empty again.
    const int at = choice->FindString("Surf");
    ASSERT_NE(at, wxNOT_FOUND);
    choice->SetSelection(at);
    wxCommandEvent pick(wxEVT_COMBOBOX, choice->GetId());
    pick.SetEventObject(choice);
    pick.SetInt(at);
    choice->GetEventHandler()->ProcessEvent(pick);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(row->IsShown());
    EXPECT_FALSE(offers("Surf"));

    // A rename of a row that is shown leaves the choice as it was.
    const std::vector<std::string> shown = offered();
    {
        ModalDialogAnswerer user([](wxDialog& dialog) {
            static_cast<wxTextEntryDialog&>(dialog).SetValue("Shell");
            return static_cast<int>(wxID_OK);
        });
        chain->Rename();
    }
    ASSERT_EQ(iso->GetName(), "Shell");
    EXPECT_EQ(offered(), shown);
}

// A filter and a primitive whose rows are hidden, each deleted by the
// column's Delete: the show-item choice offers neither any more, and with
// no hidden row left it holds its placeholder. Undo brings both back, hidden
// as they were, and the choice offers them again.
TEST_F(FrameMainTimeLineTest, TheShowItemChoiceDropsTheHiddenRowOfADeletedItemAndUndoOffersItAgain)
{
    FrameMain_cls* frame = Start();
    mpTimeLine = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
    wxComboBox* choice = mpTimeLine->mpCComboBoxVis;
    auto offered = [&] {
        std::vector<std::string> names;
        for (unsigned int i = 0; i < choice->GetCount(); ++i)
            names.push_back(choice->GetString(i).ToStdString());
        return names;
    };
    auto offers = [&](const std::string& name) {
        const std::vector<std::string> names = offered();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // The fixed rows start hidden: they are shown first, so that only the
    // two items' rows are left in the choice.
    for (ParametersPanel_cls* row : mpTimeLine->mpCParametersPanelList->mVpCPanel)
        if (!row->IsShown())
            mpTimeLine->ShowItem(row->GetStrName(), true);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(offered(), std::vector<std::string>{"Panel"});

    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrlActive();
    const int before = chain->GetItemCount();
    Menu(frame, 6045); // Filter > Data Filter > Level and Gamma
    Menu(frame, 6056); // Object > Primitive > Box
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(chain->GetItemCount(), before + 2);
    std::vector<std::string> names;
    for (int i = before; i < before + 2; ++i) {
        auto* item = dynamic_cast<FilterWithParameter_cls*>(chain->GetPItem(i));
        ASSERT_NE(item, nullptr) << i;
        ASSERT_NE(item->GetPPanel(), nullptr) << i;
        names.push_back(item->GetName().ToStdString());
        mpTimeLine->ShowItem(item->GetName(), false);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_FALSE(item->GetPPanel()->IsShown()) << names.back();
    }
    ASSERT_NE(names[0], names[1]);
    ASSERT_EQ(offered(), names);

    // The column's Delete, each item selected as a click on it would.
    GCUndoList.Clear();
    for (int i = before + 1; i >= before; --i) {
        const std::string name = names[static_cast<size_t>(i - before)];
        FilterBase_cls* item = chain->GetPItem(i);
        chain->SelectItem(item->GetPFilterGUI(), false);
        ASSERT_EQ(chain->GetPSelectedItem(), item) << name;
        wxCommandEvent remove(wxEVT_MENU, FilterPanels_cls::ID_MENU_DELETE);
        chain->GetPFilterPanels()->GetEventHandler()->ProcessEvent(remove);
        ASSERT_TRUE(WaitFor([&] { return chain->GetItemCount() == i; })) << name;
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_FALSE(offers(name)) << name << " is still offered after its delete";
    }
    EXPECT_EQ(offered(), std::vector<std::string>{"Panel"});
    EXPECT_EQ(choice->GetValue(), "Panel");

    // Edit > Undo twice: both items and their hidden rows are back.
    for (int step = 0; step < 2; ++step) {
        Menu(frame, 6026);
        ASSERT_TRUE(QueuedEventsHandled());
    }
    ASSERT_EQ(chain->GetItemCount(), before + 2);
    for (int i = before; i < before + 2; ++i) {
        auto* item = dynamic_cast<FilterWithParameter_cls*>(chain->GetPItem(i));
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->GetPPanel(), nullptr);
        EXPECT_FALSE(item->GetPPanel()->IsShown()) << item->GetName();
        EXPECT_TRUE(offers(item->GetName().ToStdString())) << item->GetName() << " is not offered after undo";
    }
}

namespace {

// The camera's two rows of the time line, pressed on with the real pointer.
class FrameMainKeyStrips : public ProgramTest, protected SimulatedPointer {
protected:
    // Screen point of a frame on a strip, at the glyphs' height.
    wxPoint FramePoint(TimeLinePanel_cls* strip, int frame) const
    {
        const TimeCtrl_cls* time = mpMain->mpCFrameMain->GetTimeCtrl();
        const int x = TimeLinePanel_cls::ColumnFromDoubleIndex(time->GetDoubleIndex(frame), TimeLinePanel_cls::msDobAAMin,
                                                              TimeLinePanel_cls::msDobAAMax,
                                                              strip->GetClientSize().GetWidth(), TLPanelBase_cls::kMargin);
        return strip->ClientToScreen(wxPoint(x, 8));
    }
    std::vector<int> Frames(const Parameters_cls* p, bool selectedOnly) const
    {
        const TimeCtrl_cls* time = mpMain->mpCFrameMain->GetTimeCtrl();
        std::vector<int> frames;
        for (const KeyFrame_cls& key : p->mVCKeyFrame)
            if (key.mbSelected || !selectedOnly)
                frames.push_back(static_cast<int>(key.mTime * time->GetMaxFrame() + 0.5));
        return frames;
    }
    // The camera's position keyed at frame 20 to z 5.5 besides its key at
    // frame 0, no undo step left, and the scene shown at frame 10; the
    // camera's z there, between the two keys.
    double KeyAt20AndShowFrame10(Parameters_cls* camera) const
    {
        TimeCtrl_cls* time = mpMain->mpCFrameMain->GetTimeCtrl();
        const double far[3] = {0.0, 0.0, 5.5};
        camera->InsertKey(time->GetDoubleIndex(20), far);
        GCUndoList.Clear();
        EXPECT_EQ(Frames(camera, false), (std::vector<int>{0, 20}));
        time->SetIndex(10);
        time->UpdateDF3SeqGUI(false);
        const double between = camera->GetPInterpolatedValue(time->GetDoubleIndex(10))[2];
        EXPECT_GT(between, 1.6);
        EXPECT_LT(between, 5.4);
        return between;
    }
    // The strips stand where the toolkit has mapped them, at the sizes the
    // layout gave them: a press goes where the test aims it.
    static bool Placed(const std::vector<TimeLinePanel_cls*>& strips)
    {
        return QueuedEventsHandled() && WaitFor([&] {
                   for (TimeLinePanel_cls* strip : strips) {
                       GtkRoom room;
                       if (!strip->IsShownOnScreen() || strip->GetClientSize().GetWidth() < 200)
                           return false;
                       if (GtkRoomOf(strip, &room) && (!room.mapped || room.width != strip->GetSize().GetWidth() ||
                                                       room.height != strip->GetSize().GetHeight()))
                           return false;
                   }
                   return true;
               }, 10000);
    }
};

} // namespace

// After a Shift-selection over two rows, a plain press on the active row
// where it takes no key (empty space, or a key of a value that is not
// time-dependent) leaves that row the only one selected: a key drag then
// moves the keys of that row alone.
TEST_F(FrameMainKeyStrips, APressOnNoKeyOfTheActiveRowEndsASelectionOverSeveralRows)
{
    FrameMain_cls* frame = Start();
    CameraPath_cls* path = frame->mpCCameraPathCtrl->GetActivePath();
    Parameters_cls* camera = &path->mCCamPos;
    Parameters_cls* anchor = &path->mCAncPos;
    TimeLinePanel_cls* cameraStrip = StripOf(frame, camera);
    TimeLinePanel_cls* anchorStrip = StripOf(frame, anchor);
    ASSERT_NE(cameraStrip, nullptr);
    ASSERT_NE(anchorStrip, nullptr);
    const TimeCtrl_cls* time = frame->GetTimeCtrl();
    for (int f : {20, 60})
        camera->InsertKey(time->GetDoubleIndex(f), nullptr);
    anchor->mCTimeDepend.mValue = true;
    for (int f : {30, 70})
        anchor->InsertKey(time->GetDoubleIndex(f), nullptr);
    GCUndoList.Clear();
    frame->GetTimeCtrl()->UpdateDF3SeqGUI(false);
    ASSERT_TRUE(Placed({cameraStrip, anchorStrip}));
    ASSERT_EQ(Frames(camera, false), (std::vector<int>{0, 20, 60}));
    ASSERT_EQ(Frames(anchor, false), (std::vector<int>{0, 30, 70}));

    const struct {
        const char* what;
        bool anchorTimeDependent;
        int pressAt;
    } cases[] = {
        {"a key of a value that is not time-dependent", false, 0},
        {"empty space", true, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        anchor->mCTimeDepend.mValue = c.anchorTimeDependent;
        ClickAt(FramePoint(cameraStrip, 20));
        ClickAt(FramePoint(anchorStrip, c.anchorTimeDependent ? 30 : 0), wxMOD_SHIFT);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_TRUE(anchorStrip->IsActive());
        ASSERT_TRUE(cameraStrip->IsSelected());
        ASSERT_EQ(Frames(camera, true), std::vector<int>{20});

        ClickAt(FramePoint(anchorStrip, c.pressAt));
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_TRUE(anchorStrip->IsActive());
        EXPECT_FALSE(cameraStrip->IsSelected());
        EXPECT_FALSE(cameraStrip->IsActive());
        EXPECT_EQ(Frames(camera, true), std::vector<int>{});
    }
    // The anchor's key dragged: the camera's keys stay.
    DragFromTo(FramePoint(anchorStrip, 70), FramePoint(anchorStrip, 80));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(Frames(anchor, false), (std::vector<int>{0, 30, 80}));
    EXPECT_EQ(Frames(camera, false), (std::vector<int>{0, 20, 60}));
}

// The user undoes a key edit, then does something on the key strip that
// changes nothing: Delete with no key selected, a drag of the key at the
// scene's start further left. Edit > Redo still brings the edit back.
TEST_F(FrameMainKeyStrips, AStripEditThatChangesNothingKeepsTheRedoStep)
{
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    Parameters_cls* camera = &frame->mpCCameraPathCtrl->GetActivePath()->mCCamPos;
    GCUndoList.Clear();
    time->UpdateDF3SeqGUI(false);
    TimeLinePanel_cls* strip = StripOf(frame, camera);
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(Placed({strip}));
    ASSERT_EQ(Frames(camera, false), (std::vector<int>{0}));
    const double far[3] = {0.0, 0.0, 5.5};

    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"Delete with no key selected",
         [&] {
             ClickAt(FramePoint(strip, 50));
             ASSERT_TRUE(QueuedEventsHandled());
             ASSERT_EQ(Frames(camera, true), std::vector<int>{});
             Type(WXK_DELETE);
         }},
        {"the key at frame 0 dragged further left",
         [&] { DragFromTo(FramePoint(strip, 0), FramePoint(strip, 0) - wxPoint(20, 0)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        camera->InsertKey(time->GetDoubleIndex(20), far); // the user's edit
        ASSERT_EQ(Frames(camera, false), (std::vector<int>{0, 20}));
        Menu(frame, 6026);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(Frames(camera, false), (std::vector<int>{0}));
        c.act();
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(Frames(camera, false), (std::vector<int>{0}));
        Menu(frame, 6027);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(Frames(camera, false), (std::vector<int>{0, 20})) << "Edit > Redo lost";
        // Back to the state the next case starts from.
        if (Frames(camera, false).size() == 2u) {
            Menu(frame, 6026);
            ASSERT_TRUE(QueuedEventsHandled());
        }
        for (KeyFrame_cls& key : camera->mVCKeyFrame)
            key.mbSelected = false;
        GCUndoList.Clear();
    }
}

// View 0 looks through the camera while its position keys are edited on
// the time line and the edits are undone and redone, all on the frame the
// view shows: after each, the view looks from where the camera now is (and
// a scene written then renders from), not from where it was before the edit.
TEST_F(FrameMainKeyStrips, AViewLookingThroughTheCameraFollowsEveryEditOfItsKeys)
{
    FrameMain_cls* frame = Start();
    CameraPath_cls* path = frame->mpCCameraPathCtrl->GetActivePath();
    Parameters_cls* camera = &path->mCCamPos;
    TimeLinePanel_cls* strip = StripOf(frame, camera);
    ASSERT_NE(strip, nullptr);
    const double between = KeyAt20AndShowFrame10(camera);
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(frame->mpCCameraPathCtrl->GetActiveIndex(), 0);
    view->LinkageConnect(0);
    ASSERT_TRUE(Placed({strip}));

    // The view drawn anew once what the edit queued has run: the camera is
    // at `z`, and the view looks from the camera's place along its line.
    auto follows = [&](const char* what, double z) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(QueuedEventsHandled());
        const int before = view->mRenderCount + view->mCachedCount;
        view->ForceNewDraw();
        view->Refresh(false);
        view->Update();
        ASSERT_TRUE(WaitFor([&] { return view->mRenderCount + view->mCachedCount > before; }, 10000));
        EXPECT_NEAR(path->mCPosDir.mCPos.mPos[2], z, 1e-6) << "the camera";
        EXPECT_NEAR(view->mCCamPos.mCPos.mPos[2], path->mCPosDir.mCPos.mPos[2], 1e-9) << "the view";
        EXPECT_TRUE(view->mCCamPos == path->mCPosDir) << "the view's line of sight";
    };
    follows("linked", between);
    // The key at 20 dragged to frame 10, the one the view shows.
    DragFromTo(FramePoint(strip, 20), FramePoint(strip, 10));
    ASSERT_EQ(Frames(camera, false), (std::vector<int>{0, 10}));
    follows("key dragged", 5.5);
    Menu(frame, 6026);
    ASSERT_EQ(Frames(camera, false), (std::vector<int>{0, 20}));
    follows("undo", between);
    Menu(frame, 6027);
    ASSERT_EQ(Frames(camera, false), (std::vector<int>{0, 10}));
    follows("redo", 5.5);
    // Copied, deleted and pasted back with the keys on the strip.
    ClickAt(FramePoint(strip, 10));
    ASSERT_EQ(Frames(camera, true), std::vector<int>{10});
    Type('c', wxMOD_CONTROL);
    Type(WXK_DELETE);
    ASSERT_EQ(Frames(camera, false), std::vector<int>{0});
    follows("Delete", 1.5);
    Type('v', wxMOD_CONTROL);
    ASSERT_EQ(Frames(camera, false), (std::vector<int>{0, 10}));
    follows("Ctrl+V", 5.5);
    // The strip's menu: Insert/Remove Key at the current frame takes the
    // key away; Edit Key sets one there again.
    {
        wxCommandEvent toggle(wxEVT_MENU, TimeLinePanel_cls::ID_MENU_INSERT_REMOVE_KEY);
        toggle.SetEventObject(strip);
        strip->GetEventHandler()->ProcessEvent(toggle);
    }
    ASSERT_EQ(Frames(camera, false), std::vector<int>{0});
    follows("Insert/Remove Key", 1.5);
    ASSERT_EQ(EditKeyByMenu(strip, [](MultiNumericalInputs_cls& form) {
                  if (auto* z = dynamic_cast<wxTextCtrl*>(form.GetPCwxWindow(3)))
                      z->ChangeValue("4.5");
              }),
              1);
    ASSERT_EQ(Frames(camera, false), (std::vector<int>{0, 10}));
    follows("Edit Key", 4.5);
}

namespace {

// The Scene dialog on the running program, and the time line's
// active-area strip that draws the work area and the shown range.
class FrameMainSceneAreas : public ProgramTest {
protected:
    // Scene dialog, the fields given typed (null: left as shown), the
    // key-frame mode picked from its list (-1: left as shown), OK.
    // True when the dialog showed once.
    bool SceneDialog(FrameMain_cls* frame, const char* length, const char* from, const char* to, int mode = -1)
    {
        Scene_cls* scene = mpMain->mpCScene;
        int shown = 0;
        {
            ModalDialogAnswerer user([&](wxDialog& dialog) {
                ++shown;
                MultiNumericalInputsPanel_cls* form = scene->mpCGUI->mpCMNum;
                const char* texts[3] = {length, from, to};
                const int fields[3] = {0, 2, 3};
                for (int i = 0; i < 3; ++i) {
                    auto* field = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(fields[i]));
                    EXPECT_NE(field, nullptr) << "field " << fields[i];
                    if (field == nullptr)
                        return static_cast<int>(wxID_CANCEL);
                    if (texts[i] != nullptr)
                        field->ChangeValue(texts[i]);
                }
                if (mode >= 0) {
                    auto* list = dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(4));
                    EXPECT_NE(list, nullptr) << "key frame list";
                    if (list == nullptr)
                        return static_cast<int>(wxID_CANCEL);
                    list->SetValueInt(mode);
                }
                Press(&dialog, wxID_OK);
                return dialog.GetReturnCode();
            });
            Menu(frame, 6031);
        }
        return shown == 1 && QueuedEventsHandled();
    }
    static void NextFrameKey(FrameMain_cls* frame)
    {
        wxKeyEvent right(wxEVT_CHAR_HOOK);
        right.m_keyCode = WXK_RIGHT;
        right.SetEventObject(frame);
        frame->ProcessWindowEvent(right);
    }
    // The active-area strip painted now: true when the work area shows
    // white on its top row exactly between frames first and last.
    static ::testing::AssertionResult WorkAreaDrawnOver(FrameMain_cls* frame, int first, int last)
    {
        TLPanelAA_cls* strip = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCTLPanelAA;
        const int max = frame->GetTimeCtrl()->GetMaxFrame();
        std::string why;
        auto drawn = [&] {
            strip->Refresh();
            strip->Update();
            const wxImage shot = GrabWindow(strip);
            if (!shot.IsOk() || shot.GetHeight() < 2)
                return false;
            std::ostringstream out;
            bool same = true;
            for (int f = 0; f <= max; ++f) {
                const int x = TLPanelBase_cls::MapFrame(static_cast<unsigned int>(f), 0, static_cast<unsigned int>(max),
                                                        shot.GetWidth(), TLPanelBase_cls::kMargin);
                // The ends themselves are edges; frames closer than
                // three columns are not told apart.
                const int before = TLPanelBase_cls::MapFrame(static_cast<unsigned int>(std::max(f - 1, 0)), 0,
                                                             static_cast<unsigned int>(max), shot.GetWidth(),
                                                             TLPanelBase_cls::kMargin);
                if (f == first || f == last || x - before < 3 || x < 0 || x >= shot.GetWidth())
                    continue;
                const bool white =
                    shot.GetRed(x, 1) == 255 && shot.GetGreen(x, 1) == 255 && shot.GetBlue(x, 1) == 255;
                if (white != (first < f && f < last)) {
                    same = false;
                    out << "frame " << f << (white ? " white; " : " not white; ");
                }
            }
            why = out.str();
            return same;
        };
        return WaitFor(drawn, 5000) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << why;
    }
};

} // namespace

// A work area typed past the scene's end stays inside the scene: "Next
// Frame", which keeps to the work area, never leaves the scene.
TEST_F(FrameMainSceneAreas, AWorkAreaTypedPastTheSceneEndStaysInsideTheScene)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_EQ(time->GetMaxFrame(), 99);
    ASSERT_TRUE(SceneDialog(frame, nullptr, "150", "200"));
    EXPECT_EQ(time->GetMaxFrame(), 99);
    EXPECT_LE(time->mCWorkAreaMin.mValue, time->mCWorkAreaMax.mValue);
    EXPECT_LE(time->mCWorkAreaMax.mValue, 99)
        << "work area " << time->mCWorkAreaMin.mValue << ".." << time->mCWorkAreaMax.mValue;
    time->SetIndex(0);
    NextFrameKey(frame);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_LE(time->mCurrentFrame, 99) << "the current frame left the scene";
    EXPECT_LE(time->GetDoubleIndex(-1), 1.0);
    EXPECT_TRUE(boxes.shown().empty());
}

// A work area typed the wrong way round (80 to 20) is the span 20..80: the
// time line draws it there and "Next Frame" steps inside it.
TEST_F(FrameMainSceneAreas, AWorkAreaTypedBackwardsIsOrderedAndDrawn)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_TRUE(SceneDialog(frame, nullptr, "80", "20"));
    ASSERT_EQ(time->mCWorkAreaMin.mValue, 20);
    ASSERT_EQ(time->mCWorkAreaMax.mValue, 80);
    EXPECT_TRUE(WorkAreaDrawnOver(frame, 20, 80));
    time->SetIndex(20);
    NextFrameKey(frame);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(time->mCurrentFrame, 21);
    time->SetIndex(80);
    NextFrameKey(frame);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(time->mCurrentFrame, 80);
}

// The time line zoomed in around frame 50, then the scene shortened below
// the shown range (to 10 frames), and past it on a range zoomed at the
// end: the shown range and the work area lie inside the new scene, in
// order, and the time line draws them.
TEST_F(FrameMainSceneAreas, ShorteningTheSceneBelowTheZoomedRangeKeepsTheRangeInOrder)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    DF3SeqGUI_cls* tl = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
    const struct {
        int zoomAt;
        const char* length;
        int max;
    } cases[] = {{50, "10", 10}, {90, "50", 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        ASSERT_TRUE(SceneDialog(frame, "99", "0", "99"));
        time->mCActiveAreaMin.mValue = 0;
        time->mCActiveAreaMax.mValue = 99;
        time->SetIndex(static_cast<unsigned int>(c.zoomAt));
        time->UpdateDF3SeqGUI(true);
        for (int i = 0; i < 2; ++i) {
            wxMouseEvent up(wxEVT_LEFT_UP);
            up.SetId(tl->mpCZoomIn->GetId());
            up.SetEventObject(tl->mpCZoomIn);
            tl->GetEventHandler()->ProcessEvent(up);
        }
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_GT(time->mCActiveAreaMin.mValue, c.max);
        ASSERT_TRUE(SceneDialog(frame, c.length, nullptr, nullptr));
        EXPECT_EQ(time->GetMaxFrame(), c.max);
        EXPECT_LE(time->mCActiveAreaMin.mValue, time->mCActiveAreaMax.mValue)
            << "shown range " << time->mCActiveAreaMin.mValue << ".." << time->mCActiveAreaMax.mValue;
        EXPECT_LE(time->mCActiveAreaMax.mValue, c.max);
        EXPECT_LE(time->mCWorkAreaMin.mValue, time->mCWorkAreaMax.mValue);
        EXPECT_LE(time->mCWorkAreaMax.mValue, c.max);
        EXPECT_LE(time->mCurrentFrame, c.max);
        EXPECT_TRUE(WorkAreaDrawnOver(frame, time->mCWorkAreaMin.mValue, time->mCWorkAreaMax.mValue));
    }
}

// The time line showing the whole scene follows the scene made longer in
// the Scene dialog, in a fresh session as after opening a project of
// another length.
TEST_F(FrameMainSceneAreas, TheShownRangeFollowsALongerSceneAlsoAfterAProjectOpen)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_TRUE(SceneDialog(frame, "49", "0", "49"));
    ASSERT_EQ(time->mCActiveAreaMin.mValue, 0);
    ASSERT_EQ(time->mCActiveAreaMax.mValue, 49);
    ASSERT_TRUE(SceneDialog(frame, "200", "0", "200"));
    EXPECT_EQ(time->mCActiveAreaMax.mValue, 200) << "fresh session";
    ASSERT_TRUE(SceneDialog(frame, "49", "0", "49"));
    ASSERT_EQ(time->mCActiveAreaMax.mValue, 49);
    const std::string project = mDir.file("scene49.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));

    Stop();
    frame = Start();
    time = frame->GetTimeCtrl();
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    ASSERT_EQ(time->GetMaxFrame(), 49);
    ASSERT_EQ(time->mCActiveAreaMax.mValue, 49);
    ASSERT_TRUE(SceneDialog(frame, "200", "0", "200"));
    EXPECT_EQ(time->mCActiveAreaMax.mValue, 200) << "after the project open";
    EXPECT_EQ(time->mCWorkAreaMax.mValue, 200);
    EXPECT_TRUE(boxes.shown().empty());
}

// "fix key": a scene made longer, then shorter again, keeps every key on
// its frame: the keys of the cameras that are not active (which the time
// line does not show), every animated value of a camera, and the stereo
// eye distance; one undo takes a change back whole.
TEST_F(FrameMainSceneAreas, FixKeyKeepsTheFramesOfEveryCamerasKeys)
{
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    CameraPathCtrl_cls* ctrl = frame->mpCCameraPathCtrl;
    ASSERT_TRUE(ctrl->AddPath());
    ASSERT_TRUE(ctrl->AddPath());
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(ctrl->GetCameraNum(), 3);
    ASSERT_EQ(time->GetMaxFrame(), 99);
    // The frame of the one key each parameter gets besides its start key.
    struct Keyed {
        std::string name;
        Parameters_cls* param;
        int frame;
    };
    std::vector<Keyed> keyed;
    const double v[3] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        CameraPath_cls* cam = ctrl->GetPath(i);
        const std::string n = "camera " + std::to_string(i);
        cam->mCCamPos.InsertKey(50.0 / 99, v); // the up vector gets its key with it
        cam->mCAncPos.InsertKey(30.0 / 99, v);
        cam->mCCamRotYPR.InsertKey(60.0 / 99, v);
        cam->mCCamSky.InsertKey(20.0 / 99, v);
        keyed.push_back({n + " position", &cam->mCCamPos, 50});
        keyed.push_back({n + " up", &cam->mCCamTop, 50});
        keyed.push_back({n + " anchor", &cam->mCAncPos, 30});
        keyed.push_back({n + " turn", &cam->mCCamRotYPR, 60});
        keyed.push_back({n + " sky", &cam->mCCamSky, 20});
    }
    StereoGram_cls* stereo = ctrl->GetPath(0)->mpCStereoGram;
    ASSERT_NE(stereo, nullptr);
    stereo->mCDistanceOfEyes.InsertKey(70.0 / 99, v);
    keyed.push_back({"eye distance", &stereo->mCDistanceOfEyes, 70});
    for (const Keyed& k : keyed)
        ASSERT_EQ(k.param->GetKeyNumber(), 2u) << k.name;
    // Each frame of the keys at the scene's max frame.
    auto onTheirFrames = [&](int max, const char* when) {
        for (const Keyed& k : keyed) {
            ASSERT_EQ(k.param->GetKeyNumber(), 2u) << k.name << " " << when;
            EXPECT_NEAR(k.param->mVCKeyFrame[1].mTime * max, k.frame, 1e-6) << k.name << " " << when;
        }
    };
    const struct {
        int active;
        const char* length;
        int max;
    } cases[] = {{0, "199", 199}, {1, "99", 99}, {2, "149", 149}};
    int before = 99;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // Another camera active: the time line shows its rows.
        ctrl->SetActiveIndex(c.active);
        Menu(frame, FrameMain_cls::ID_MENU_REFRESH_TIMELINE);
        ASSERT_TRUE(QueuedEventsHandled());
        time->mCSceneLengthType.mValue = Scene_cls::KEY_FIX;
        ASSERT_TRUE(SceneDialog(frame, c.length, nullptr, nullptr));
        ASSERT_EQ(time->GetMaxFrame(), c.max);
        onTheirFrames(c.max, "after the change");
        // The undo of the change puts back the times the keys had.
        Menu(frame, wxID_UNDO);
        ASSERT_TRUE(QueuedEventsHandled());
        onTheirFrames(before, "after its undo");
        Menu(frame, wxID_REDO);
        ASSERT_TRUE(QueuedEventsHandled());
        onTheirFrames(c.max, "after its redo");
        before = c.max;
    }
}

// A new length given in the Scene dialog, with "fix key" and without, is one
// step of the history: Ctrl+Z gives back the length, the work area, the
// shown range, the current frame and the keys' times together, and the
// time line draws the old work area again; "Redo" does it all again.
TEST_F(FrameMainSceneAreas, UndoAndRedoTakeTheSceneLengthWorkAreaAndKeysTogether)
{
    MsgBoxRecorder boxes;
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    Parameters_cls* camera = &frame->mpCCameraPathCtrl->GetActivePath()->mCCamPos;
    ASSERT_EQ(time->GetMaxFrame(), 99);
    const double v[3] = {1, 2, 3};
    camera->InsertKey(20.0 / 99, v);
    camera->InsertKey(40.0 / 99, v);
    ASSERT_EQ(camera->GetKeyNumber(), 3u);
    auto keyTimes = [camera] {
        std::vector<double> times;
        for (const KeyFrame_cls& k : camera->mVCKeyFrame)
            times.push_back(k.mTime);
        return times;
    };
    auto near = [](const std::vector<double>& got, const std::vector<double>& want) {
        if (got.size() != want.size())
            return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (std::abs(got[i] - want[i]) > 1e-9)
                return false;
        return true;
    };
    const std::vector<double> timesBefore = keyTimes();
    const struct {
        int mode;
        const char* name;
        std::vector<double> timesAfter;
    } cases[] = {
        {Scene_cls::KEY_FIX, "fix key", {0.0, 20.0 / 49, 40.0 / 49}},
        {Scene_cls::KEY_FLEXIBLE, "flexible key", timesBefore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SceneDialog(frame, "99", "10", "90", Scene_cls::KEY_FLEXIBLE));
        ASSERT_EQ(time->mCWorkAreaMin.mValue, 10);
        ASSERT_EQ(time->mCWorkAreaMax.mValue, 90);
        // On the work area's end, where the drawn cursor hides no frame the
        // strip is checked at.
        time->SetIndex(90);
        time->UpdateDF3SeqGUI(true);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_TRUE(near(keyTimes(), timesBefore));
        const size_t historyBefore = GCUndoList.GetCurrent();

        ASSERT_TRUE(SceneDialog(frame, "49", "5", "40", c.mode));
        ASSERT_EQ(time->GetMaxFrame(), 49);
        ASSERT_EQ(time->mCWorkAreaMin.mValue, 5);
        ASSERT_EQ(time->mCWorkAreaMax.mValue, 40);
        ASSERT_EQ(time->mCSceneLengthType.mValue, static_cast<unsigned int>(c.mode));
        ASSERT_TRUE(near(keyTimes(), c.timesAfter));
        EXPECT_EQ(time->mCurrentFrame, 0) << "a current frame past the new end goes to 0";

        // Edit > Undo by its key, in the main window.
        frame->Raise();
        frame->SetFocus();
        ASSERT_TRUE(FocusWithin(frame));
        wxUIActionSimulator keys;
        keys.Char('z', wxMOD_CONTROL);
        EXPECT_TRUE(WaitFor([&] { return time->GetMaxFrame() == 99 && near(keyTimes(), timesBefore); }, 5000))
            << "length " << time->GetMaxFrame();
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(time->GetMaxFrame(), 99);
        EXPECT_EQ(time->mCWorkAreaMin.mValue, 10);
        EXPECT_EQ(time->mCWorkAreaMax.mValue, 90);
        EXPECT_EQ(time->mCActiveAreaMin.mValue, 0);
        EXPECT_EQ(time->mCActiveAreaMax.mValue, 99);
        EXPECT_EQ(time->mCurrentFrame, 90);
        EXPECT_EQ(time->mCSceneLengthType.mValue, static_cast<unsigned int>(Scene_cls::KEY_FLEXIBLE));
        EXPECT_TRUE(near(keyTimes(), timesBefore));
        EXPECT_EQ(GCUndoList.GetCurrent(), historyBefore) << "one undo step, not more, not less";
        EXPECT_TRUE(WorkAreaDrawnOver(frame, 10, 90));

        // Edit > Redo.
        Menu(frame, 6027);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(time->GetMaxFrame(), 49);
        EXPECT_EQ(time->mCWorkAreaMin.mValue, 5);
        EXPECT_EQ(time->mCWorkAreaMax.mValue, 40);
        EXPECT_EQ(time->mCActiveAreaMax.mValue, 49);
        EXPECT_EQ(time->mCurrentFrame, 0);
        EXPECT_EQ(time->mCSceneLengthType.mValue, static_cast<unsigned int>(c.mode));
        EXPECT_TRUE(near(keyTimes(), c.timesAfter));
        EXPECT_TRUE(WorkAreaDrawnOver(frame, 5, 40));

        // Back to the scene this case began with, for the next one.
        Menu(frame, 6026);
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(time->GetMaxFrame(), 99);
        ASSERT_TRUE(near(keyTimes(), timesBefore));
    }
    EXPECT_TRUE(boxes.shown().empty());
}

namespace {

// A key given to a strip as the window gives it, with Ctrl held or not.
void KeyOn(TimeLinePanel_cls* strip, int code, bool ctrl = false)
{
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.m_controlDown = ctrl;
    key.SetEventObject(strip);
    strip->ProcessWindowEvent(key);
}

bool ToClipboard(const std::string& text)
{
    wxClipboardLocker lock;
    return !!lock && wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
}

bool Shows(MultiNumericalInputsPanel_cls* form, int item, double value)
{
    auto* field = dynamic_cast<wxTextCtrl*>(form->Item(item).GetPCtrlWindow());
    double shown = 0.0;
    return field != nullptr && field->GetValue().ToCDouble(&shown) && std::abs(shown - value) < 1e-6;
}

wxString TextOf(MultiNumericalInputsPanel_cls* form, int item)
{
    auto* field = dynamic_cast<wxTextCtrl*>(form->Item(item).GetPCtrlWindow());
    return field != nullptr ? field->GetValue() : wxString("<no field>");
}

} // namespace

// The camera dialog open on its camera page beside the time line while the
// camera's position keys are dragged, deleted, pasted and cut on the strip
// at the frame the scene shows: after each edit the page shows where the
// camera now is, as it does after an undo.
TEST_F(FrameMainKeyStrips, TheOpenCameraDialogFollowsEveryKeyEditOnTheStrip)
{
    FrameMain_cls* frame = Start();
    Parameters_cls* camera = &frame->mpCCameraPathCtrl->GetActivePath()->mCCamPos;
    const double between = KeyAt20AndShowFrame10(camera);
    const TimeCtrl_cls* time = frame->GetTimeCtrl();
    TimeLinePanel_cls* strip = StripOf(frame, camera);
    ASSERT_NE(strip, nullptr);

    Menu(frame, 6091);
    CameraPathGUI_cls* dialog = frame->mpCCameraPathCtrl->mpCPathDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }, 10000));
    MultiNumericalInputsPanel_cls* page = dialog->mpCMNum[CameraPathGUI_cls::FORM_PATH];
    for (size_t i = 0; i < dialog->mpCNoteSetting->GetPageCount(); ++i)
        if (dialog->mpCNoteSetting->GetPage(i) == page)
            dialog->mpCNoteSetting->SetSelection(i);
    const int z = dialog->mIdxPathPos + 2;
    ASSERT_TRUE(Placed({strip}));
    // The dialog stands clear of the strip the pointer presses on.
    const wxRect stripRect = strip->GetScreenRect();
    const int above = stripRect.GetTop() - dialog->GetSize().GetHeight() - 20;
    dialog->Move(0, above >= 0 ? above : stripRect.GetBottom() + 20);
    ASSERT_TRUE(WaitFor([&] { return !dialog->GetScreenRect().Intersects(stripRect); }, 5000));
    ASSERT_TRUE(WaitFor([&] { return Shows(page, z, between); }, 5000)) << TextOf(page, z);

    struct Step {
        const char* name;
        std::function<void()> edit;
        std::vector<int> frames;
        double z;
    };
    const std::vector<Step> steps = {
        {"key dragged from 20 onto 10", [&] { DragFromTo(FramePoint(strip, 20), FramePoint(strip, 10)); },
         {0, 10}, 5.5},
        {"Ctrl+C and Delete",
         [&] {
             ClickAt(FramePoint(strip, 10));
             KeyOn(strip, 'C', true);
             KeyOn(strip, WXK_DELETE);
         },
         {0}, 1.5},
        {"Ctrl+V", [&] { KeyOn(strip, 'V', true); }, {0, 10}, 5.5},
        {"Ctrl+X",
         [&] {
             ClickAt(FramePoint(strip, 10));
             KeyOn(strip, 'X', true);
         },
         {0}, 1.5},
        {"undo of the cut", [&] { Menu(frame, 6026); }, {0, 10}, 5.5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_EQ(Frames(camera, false), step.frames);
        ASSERT_NEAR(camera->GetPInterpolatedValue(time->GetDoubleIndex(10))[2], step.z, 1e-9) << "the camera";
        EXPECT_TRUE(WaitFor([&] { return Shows(page, z, step.z); }, 5000))
            << "the dialog shows z " << TextOf(page, z) << ", the camera is at " << step.z;
    }
}

// The stereo dialog open beside the time line while the eye distance is
// keyed on its strip: the dialog shows the value keyed at the current time.
TEST_F(FrameMainKeyStrips, TheOpenStereoDialogFollowsKeysSetOnItsStrip)
{
    FrameMain_cls* frame = Start();
    StereoGram_cls* stereo = frame->mpCStereoGram;
    ASSERT_NE(stereo, nullptr);
    stereo->mCStereogramType.mValue = 2;
    Menu(frame, 6092);
    ASSERT_NE(stereo->mpCGUI, nullptr);
    ASSERT_TRUE(WaitFor([stereo] { return stereo->mpCGUI->IsShownOnScreen(); }, 10000));
    ASSERT_TRUE(QueuedEventsHandled());
    TimeLinePanel_cls* strip = StripOf(frame, &stereo->mCDistanceOfEyes);
    ASSERT_NE(strip, nullptr);
    MultiNumericalInputsPanel_cls* form = stereo->mpCGUI->mpCMNumMainParam;
    ASSERT_NE(form, nullptr);
    const int distance = stereo->mpCGUI->mIdxDistance;

    struct Case {
        const char* name;
        std::function<void()> edit;
        double value;
    };
    const std::vector<Case> cases = {
        {"Ctrl+V",
         [&] {
             ASSERT_TRUE(ToClipboard("Parameter_DistanceOfEyes\ndimension 1\nitemnum 1\n0 1 0 0.0625 0 0\n"));
             KeyOn(strip, 'V', true);
         },
         0.0625},
        {"Edit Key",
         [&] {
             ASSERT_EQ(EditKeyByMenu(strip,
                                     [](MultiNumericalInputs_cls& key) {
                                         if (auto* value = dynamic_cast<wxTextCtrl*>(key.GetPCwxWindow(1)))
                                             value->ChangeValue("0.375");
                                     }),
                       1);
         },
         0.375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(Shows(form, distance, c.value)) << TextOf(form, distance);
        c.edit();
        ASSERT_TRUE(QueuedEventsHandled());
        ASSERT_NEAR(stereo->mCDistanceOfEyes.GetPInterpolatedValue(0.0)[0], c.value, 1e-12);
        EXPECT_TRUE(WaitFor([&] { return Shows(form, distance, c.value); }, 5000))
            << "the dialog shows " << TextOf(form, distance) << ", the eye distance is " << c.value;
    }
}

// A fixed row (the camera's position) hidden with "Hide this panel" and
// saved so: the project opened again, after the row was shown, hides it
// again and offers it in the show-item choice; a project saved with the row
// shown shows it again over a hidden one.
TEST_F(FrameMainKeyStrips, AFixedRowKeepsTheStateItWasSavedInWhenTheProjectIsOpenedAgain)
{
    FrameMain_cls* frame = Start();
    DF3SeqGUI_cls* timeLine = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI;
    wxComboBox* choice = timeLine->mpCComboBoxVis;
    auto offers = [&](const wxString& name) { return choice->FindString(name) != wxNOT_FOUND; };
    ParametersPanel_cls* row = timeLine->mpCParametersPanelList->GetPPanel(wxString("[Cam XYZ]"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->IsShown());
    const wxString name = row->GetStrName();

    // A click selects the row; its menu's "Hide this panel" hides it.
    ClickAt(FramePoint(row->mpCTimeLinePanel, 50));
    ASSERT_TRUE(row->mpCTimeLinePanel->IsSelected());
    wxCommandEvent hide(wxEVT_MENU, TimeLinePanel_cls::ID_MENU_HIDE_PANEL);
    row->mpCTimeLinePanel->GetEventHandler()->ProcessEvent(hide);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_FALSE(row->IsShown());
    ASSERT_TRUE(offers(name));

    const std::string hidden = (std::filesystem::current_path() / "hidden.txt").string();
    const std::string shown = (std::filesystem::current_path() / "shown.txt").string();
    auto saveAs = [&](const std::string& path) {
        int dialogs = 0;
        ModalDialogAnswerer user(Choose(path, &dialogs));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_SAVE_AS);
        EXPECT_EQ(dialogs, 1) << path;
    };
    auto pick = [&](const wxString& entry) {
        const int at = choice->FindString(entry);
        ASSERT_NE(at, wxNOT_FOUND) << entry;
        choice->SetSelection(at);
        wxCommandEvent chosen(wxEVT_COMBOBOX, choice->GetId());
        chosen.SetEventObject(choice);
        chosen.SetInt(at);
        choice->GetEventHandler()->ProcessEvent(chosen);
        ASSERT_TRUE(QueuedEventsHandled());
    };
    saveAs(hidden);
    pick(name);
    ASSERT_TRUE(row->IsShown());
    saveAs(shown);

    ASSERT_TRUE(OpenProjectByMenu(frame, hidden));
    row = timeLine->mpCParametersPanelList->GetPPanel(wxString("[Cam XYZ]"));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->IsShown()) << "the row saved hidden is shown";
    EXPECT_TRUE(offers(name)) << "the hidden row is not offered";

    ASSERT_TRUE(OpenProjectByMenu(frame, shown));
    row = timeLine->mpCParametersPanelList->GetPPanel(wxString("[Cam XYZ]"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsShown()) << "the row saved shown is hidden";
    EXPECT_FALSE(offers(name));
}
