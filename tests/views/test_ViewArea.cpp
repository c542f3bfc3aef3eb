// The main window's view area (layouts of the four panels), the extra view
// window and the play bar, in the running program.
#include <algorithm>
#include <cstdio>
#include <functional>

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/uiaction.h>

#include "animation/clsCameraPath.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsTimeCtrl.h"
#include "app/ProgramFixture.h"
#include "views/ViewFixture.h"
#include "app/clsControlPanel.h"
#include "views/clsGLCanvasCtrl.h"
#include "app/clsGLExtraFrame.h"
#include "views/clsMainGLCanvas.h"
#include "app/clsPreviewPanel.h"
#include "volume/VolumeTestSupport.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "widgets/clsWidgetEX.h"

namespace {

// Drives the running program through menu command ids, simulated clicks and hand-made events, then
// reads the state of its windows to see what happened. StartSized gives the tests a main window of
// known size and records the menu commands that reach it, so a test can tell that a button sent
// its command. PlayBarTest adds a five-frame sequence and a matching clock; its Load needs the
// started window, and EveryFrameLoaded needs Load. Much of the program answers through queued
// events, so many checks poll with WaitFor instead of looking once.
class ViewAreaTest : public ProgramTest {
protected:
    // Tests compare screen positions and click into windows, so the size and the layout must have
    // settled before the frame is handed out.
    FrameMain_cls* StartSized()
    {
        FrameMain_cls* frame = Start();
        frame->SetSize(0, 0, 1000, 720);
        EXPECT_TRUE(WaitFor([frame] { return frame->GetSize() == wxSize(1000, 720); }, 10000));
        EXPECT_TRUE(WaitLaidOut(frame));
        // Bound after the start, so commands sent while the program starts are not recorded. Skip
        // passes the event on; without it the program's own handlers would not run.
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
            mMenuIds.push_back(e.GetId());
            e.Skip();
        });
        return frame;
    }

    void Click(wxWindow* window) { ClickMiddle(mSim, window); }

    // Counts since the last clear of the list. Tests that look for the effect of a single click
    // clear the list first.
    int Count(int id) const { return static_cast<int>(std::count(mMenuIds.begin(), mMenuIds.end(), id)); }

    std::vector<int> mMenuIds;
    wxUIActionSimulator mSim;
};

} // namespace

TEST_F(ViewAreaTest, TheFiveLayoutsShowTheirPanelsInTheirArrangement)
{
    FrameMain_cls* frame = StartSized();
    // The display mode expected of panels 0 to 3, in panel order.
    const int modes[4] = {0, 6, 1, 3};
    GLCanvasCtrl_cls* p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = frame->mpCGLCanvasCtrl[i];
        ASSERT_NE(p[i], nullptr);
        EXPECT_EQ(p[i]->GetName(), wxString::Format("MainGLCanvas %d", i));
        EXPECT_EQ(p[i]->GetDisplayMode(), modes[i]) << i;
        EXPECT_EQ(p[i]->mPanelNumber, static_cast<unsigned>(i));
    }
    // IsShownOnScreen also looks at the parents, so a panel inside a hidden container counts as
    // hidden even if its own show flag is set.
    auto shown = [&] {
        std::vector<bool> v;
        for (GLCanvasCtrl_cls* panel : p)
            v.push_back(panel->IsShownOnScreen());
        return v;
    };
    // Only view 0 until a layout is chosen (the stored one is 0 here).
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));

    // Screen coordinates, because plain window positions are relative to the parent and could not
    // be compared between panels with different parents.
    auto pos = [&](int i) { return p[i]->GetScreenPosition(); };
    struct Layout {
        std::vector<bool> visible;
        std::function<bool()> arranged;
    };
    // The index is the layout number: 0 is a single view, 1 two stacked, 2 two side by side, 3
    // fills the grid by rows (0 1 over 2 3) and 4 by columns (0 2 over 1 3).
    const Layout layouts[5] = {
        {{true, false, false, false}, [] { return true; }},
        {{true, true, false, false}, [&] { return pos(0).x == pos(1).x && pos(0).y < pos(1).y; }},
        {{true, true, false, false}, [&] { return pos(0).y == pos(1).y && pos(0).x < pos(1).x; }},
        {{true, true, true, true},
         [&] {
             return pos(0).y == pos(1).y && pos(0).x < pos(1).x && pos(2).y == pos(3).y && pos(2).x < pos(3).x &&
                    pos(0).y < pos(2).y && pos(0).x == pos(2).x;
         }},
        {{true, true, true, true},
         [&] {
             return pos(0).x == pos(1).x && pos(0).y < pos(1).y && pos(2).x == pos(3).x && pos(2).y < pos(3).y &&
                    pos(0).x < pos(2).x && pos(0).y == pos(2).y;
         }},
    };
    // The order goes from four panels down to one and straight back to four, so splits are undone
    // and redone as well as built up. It ends on layout 4, which the last check relies on.
    for (int type : {1, 2, 3, 4, 3, 0, 4}) {
        SCOPED_TRACE(type);
        // The layout commands are consecutive: 6083 chooses layout 0 and 6087 layout 4.
        Menu(frame, 6083 + type);
        EXPECT_EQ(frame->mCPreviewPanelType.mValue, static_cast<unsigned>(type));
        // Visibility and positions are polled together, since a panel can be shown before it has
        // reached its place.
        EXPECT_TRUE(WaitFor([&] { return shown() == layouts[type].visible && layouts[type].arranged(); }, 3000));
    }
    // A layout number from elsewhere changes nothing.
    frame->mpCPreviewPanel->SplitPanel(9);
    // Drains the queue first; otherwise a late change of layout would slip past the check below.
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_EQ(shown(), layouts[4].visible);
}

TEST_F(ViewAreaTest, ARightPressOnTheBareAreaOpensTheObjectFilterMenu)
{
    FrameMain_cls* frame = StartSized();
    std::vector<wxString> labels;
    bool opened = false;
    frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        // A menu that hangs in the menu bar has a menu bar, a popup has none. The flag keeps a
        // later menu from adding its labels to the list.
        if (!opened && e.GetMenu() != nullptr && e.GetMenu()->GetMenuBar() == nullptr) {
            opened = true;
            for (wxMenuItem* item : e.GetMenu()->GetMenuItems())
                labels.push_back(item->GetItemLabelText());
        }
        e.Skip();
    });
    PreviewPanel_cls* area = frame->mpCPreviewPanel;
    // A press of another window's id (a child's, passed on) opens nothing.
    wxMouseEvent other(wxEVT_RIGHT_DOWN);
    // The event carries the splitter's id but is handed to the area, as when a child passes on its
    // press.
    other.SetId(area->mpCSplitterOuter->GetId());
    other.SetEventObject(area);
    area->ProcessWindowEvent(other);
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_FALSE(opened);

    // A popup menu keeps control until it is dismissed, so the press is sent from within the
    // helper that also closes the menu.
    ASSERT_TRUE(ShowPopupAndEscape([area] {
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        press.SetId(area->GetId());
        press.SetEventObject(area);
        area->ProcessWindowEvent(press);
    }));
    ASSERT_TRUE(opened);
    // Compares the order as well as the names; GetItemLabelText leaves out mnemonics and
    // accelerators.
    EXPECT_EQ(labels, (std::vector<wxString>{"Volume", "Isosurface", "Cross-section", "Three-view", "Fog",
                                             "Diff Object"}));
}

// In this test 6088 shows the extra window, 6099 toggles full screen and 6100 leaves it.
TEST_F(ViewAreaTest, TheExtraWindowGoesFullScreenAndIsOnlyHiddenWhenClosed)
{
    FrameMain_cls* frame = StartSized();
    GLExtraFrame_cls* extra = frame->mpCGLExtraFrame;
    ASSERT_NE(extra, nullptr);
    GLCanvasCtrl_cls* panel = extra->mpCGLCanvasCtrl;
    EXPECT_EQ(extra->GetTitle(), "Extra");
    EXPECT_EQ(panel->GetName(), "Extra");
    // The main window's panels are 0 to 3, so the extra view is number 4 and lists the four others
    // as its neighbours.
    EXPECT_EQ(panel->mPanelNumber, 4u);
    EXPECT_EQ(panel->GetDisplayMode(), 0);
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(4);
    ASSERT_EQ(view, panel->GetPGLCanvas());
    EXPECT_EQ(view->mVpCOtherCanvas.size(), 4u);

    // Hidden: neither command does anything.
    ASSERT_FALSE(extra->IsShown());
    Menu(frame, 6099);
    EXPECT_FALSE(extra->IsFullScreen());
    Menu(frame, 6100);
    EXPECT_FALSE(extra->IsFullScreen());

    Menu(frame, 6088);
    ASSERT_TRUE(extra->IsShown());
    // The toolkit finishes the first showing of a window later.
    EXPECT_TRUE(WaitFor([&] { return view->IsShownOnScreen(); }, 3000));
    // Either counter will do: the view has been painted at least once, whether rendered anew or
    // taken from its cache.
    EXPECT_TRUE(WaitFor([&] { return view->mRenderCount + view->mCachedCount > 0; }, 10000));
    // Closing hides; opening again shows the same view and camera.
    view->mCCamPos.mCPos.mPos[0] = 7.25;
    // Values a fresh camera is unlikely to have, so a view rebuilt or reset on reopening would
    // show. Both are exact in binary, which allows the plain comparison later.
    view->mCCamPos.mCPos.mPos[2] = -1.5;
    extra->Close();
    EXPECT_TRUE(WaitFor([&] { return !extra->IsShown(); }));
    // Closing must not destroy the window: the main window keeps the same pointer and uses it for
    // the next opening.
    EXPECT_EQ(frame->mpCGLExtraFrame, extra);
    Menu(frame, 6088);
    ASSERT_TRUE(extra->IsShown());
    EXPECT_EQ(frame->GetPCGLCanvas(4), view);
    EXPECT_EQ(view->mCCamPos.mCPos.mPos[0], 7.25);
    EXPECT_EQ(view->mCCamPos.mCPos.mPos[2], -1.5);

    Menu(frame, 6099);
    EXPECT_TRUE(extra->IsFullScreen());
    // Full screen also hides the panel's controls, and either way out has to bring them back.
    EXPECT_FALSE(panel->IsPanelShown());
    Menu(frame, 6099);
    EXPECT_FALSE(extra->IsFullScreen());
    EXPECT_TRUE(panel->IsPanelShown());
    // Enters with the toggle but leaves with the other command, which must restore the same state.
    Menu(frame, 6099);
    Menu(frame, 6100);
    EXPECT_FALSE(extra->IsFullScreen());
    EXPECT_TRUE(panel->IsPanelShown());

    // A key in the extra window's view reaches the main window.
    int keys = 0;
    // Counts on the main window, although the event is processed by a view in a different
    // top-level window.
    frame->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) {
        ++keys;
        e.Skip();
    });
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'Q';
    key.SetEventObject(view);
    view->ProcessWindowEvent(key);
    EXPECT_TRUE(WaitFor([&] { return keys == 1; }, 2000));
}

TEST_F(ViewAreaTest, ViewCommandsOfTheMainWindowActOnTheCurrentView)
{
    FrameMain_cls* frame = StartSized();
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    // The commands below go to the main window and act on whichever view is current, so view 0 has
    // to be the current one.
    ASSERT_EQ(GpCurrentGLPanel, view);
    // Starts from a known 0 so that the command has to produce the 1, whatever value was stored.
    view->mCGLGeometry.mValue = 0;
    Menu(frame, 6575);
    EXPECT_TRUE(WaitFor([&] { return view->mCGLGeometry.mValue == 1; }, 2000));
    Menu(frame, 6573);
    EXPECT_TRUE(WaitFor([&] { return !frame->mpCGLCanvasCtrl[0]->IsPanelShown(); }, 2000));
    Menu(frame, 6574);
    EXPECT_TRUE(WaitFor([&] { return frame->mpCGLCanvasCtrl[0]->IsPanelShown(); }, 2000));
}

// Display mode 0 is free and mode 8 + n follows camera n, so Cam0 is 8 and Cam2 is 10. The steps
// build on each other: the camera position left by one is the start of the next.
TEST_F(ViewAreaTest, CameraPathModesLinkAndReturnToTheFreePose)
{
    FrameMain_cls* frame = StartSized();
    CameraPathCtrl_cls* paths = frame->mpCCameraPathCtrl;
    ASSERT_NE(paths, nullptr);
    // Tops up to three cameras, however many the program starts with; indices 0 and 2 are used
    // below.
    while (paths->GetCameraNum() < 3)
        ASSERT_TRUE(paths->AddPath());
    GLCanvasCtrl_cls* panel = frame->mpCGLCanvasCtrl[0];
    MainGLCanvas_cls* view = panel->GetPGLCanvas();
    // The list has to learn of the new cameras before their names can be selected.
    panel->UpdateComboBoxList(paths->GetCameraNum());
    // Two cameras posed apart from the view.
    for (int i : {0, 2}) {
        CameraPath_cls* path = paths->mVpCPath[static_cast<size_t>(i)];
        // Camera 0 stands at x = 10 and camera 2 at x = 12, so the x of the view tells which one
        // it follows.
        path->mCPosDir.mCPos.mPos[0] = 10.0 + i;
        path->mCPosDir.mCPos.mPos[1] = -4.0;
        path->mCPosDir.mCPos.mPos[2] = 2.0;
    }
    view->mCCamPos.mCPos.mPos[0] = 1.25;
    const double freeX = view->mCCamPos.mCPos.mPos[0];
    auto choose = [&](const wxString& name) {
        // Setting the selection from code sends no event in wxWidgets, so the panel is told by
        // hand on the next line.
        ASSERT_TRUE(panel->mpCComboBox->SetStringSelection(name));
        panel->SyncDisplayModeToCombobox();
    };

    // Camera 0, then free: the camera stays where the path put it.
    choose("Cam0");
    EXPECT_EQ(view->mCDisplayMode.mValue, 8);
    EXPECT_EQ(view->mpCLinkedPath, paths->mVpCPath[0]);
    EXPECT_TRUE(view->mCGLPerspective.IsPerspective());
    EXPECT_DOUBLE_EQ(view->mCCamPos.mCPos.mPos[0], 10.0);
    choose("Free");
    EXPECT_EQ(view->mCDisplayMode.mValue, 0);
    EXPECT_EQ(view->mpCLinkedPath, nullptr);
    EXPECT_DOUBLE_EQ(view->mCCamPos.mCPos.mPos[0], 10.0);

    // Camera 2, then free: the saved free pose comes back.
    view->mCCamPos.mCPos.mPos[0] = freeX;
    choose("Cam2");
    EXPECT_EQ(view->mCDisplayMode.mValue, 10);
    EXPECT_DOUBLE_EQ(view->mCCamPos.mCPos.mPos[0], 12.0);
    choose("Free");
    EXPECT_DOUBLE_EQ(view->mCCamPos.mCPos.mPos[0], freeX);

    // "Link/Unlink to Cam" on a free view follows "GLPathIndex=" without
    // saving the free camera, and unlinks again.
    view->mCGLPathIndex.mValue = 2;
    wxCommandEvent link(wxEVT_MENU, MainGLCanvas_cls::ID_MENU_TOGGLE_LINK);
    view->ProcessWindowEvent(link);
    // Path index 2 gives mode 8 + 2 = 10, and the combo box has to follow although the command did
    // not come from it.
    EXPECT_EQ(view->mCDisplayMode.mValue, 10);
    EXPECT_EQ(panel->mpCComboBox->GetStringSelection(), "Cam2");
    view->ProcessWindowEvent(link);
    EXPECT_EQ(view->mCDisplayMode.mValue, 0);
    EXPECT_DOUBLE_EQ(view->mCCamPos.mCPos.mPos[0], freeX);

    // An index from a file is kept in the table; a camera not in use leaves
    // the view unlinked in its mode.
    view->mCGLPathIndex.mValue = 99;
    // With -1 the view takes the camera from its stored index. The index is clamped to 0 to 15: 99
    // becomes 15, which has no camera, and -7 below becomes 0, which has one and links as mode 8.
    view->LinkageConnect(-1);
    EXPECT_EQ(view->mCGLPathIndex.mValue, 15);
    EXPECT_EQ(view->mCDisplayMode.mValue, 0);
    EXPECT_EQ(view->mpCLinkedPath, nullptr);
    view->mCGLPathIndex.mValue = -7;
    view->LinkageConnect(-1);
    EXPECT_EQ(view->mCGLPathIndex.mValue, 0);
    EXPECT_EQ(view->mCDisplayMode.mValue, 8);
}

namespace {

// The play bar tests share a small sequence in slot 0. Call Load after StartSized, and
// EveryFrameLoaded after that where playback must not wait for data.
class PlayBarTest : public ViewAreaTest {
protected:
    // Slot 0 holds five frames; the clock runs over frames 0 to 4.
    void Load(FrameMain_cls* frame)
    {
        // Writes p_0000.df3 to p_0004.df3; the consecutive numbers make them a sequence, and just
        // the first name is passed on below.
        for (int i = 0; i < 5; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "p_%04d.df3", i);
            WriteFileBytes(mDir.file(name), Df3File8(8, 8, 8, Pattern));
        }
        DF3Sequence_cls* seq = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
        ASSERT_TRUE(seq->AppendFileSequence(wxString::FromUTF8(mDir.file("p_0000.df3")), false, true));
        seq->SetIndividualFileNames();
        TimeCtrl_cls* time = frame->GetTimeCtrl();
        // Five frames end at index 4. The work area and the step are set too, so the clock does
        // not depend on stored settings.
        time->mCMaxFrame.mValue = 4;
        time->mCWorkAreaMin.mValue = 0;
        time->mCWorkAreaMax.mValue = 4;
        time->mCStep.mValue = 1;
        time->mPlayMode = TimeCtrl_cls::PLAY_FULL;
        time->mCurrentFrame = 0;
    }
    // Every loaded frame is ready to be played (each shown once): playback
    // never waits.
    static bool EveryFrameLoaded(FrameMain_cls* frame)
    {
        TimeCtrl_cls* time = frame->GetTimeCtrl();
        DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
        for (unsigned int i = 0; i < 5; ++i) {
            // Moves the clock through the frames and leaves it at 4, so a caller that wants to
            // play has to set the index back.
            time->SetIndex(i);
            if (!WaitFor([&] { return slots->IsPlayTexConditionSatisfied(i); }, 10000))
                return false;
        }
        return true;
    }
    // The bar marks a running direction, or repeat switched on, by a light blue button.
    static bool Blue(wxWindow* w) { return w->GetBackgroundColour() == wxColour("LIGHT BLUE"); }
};

} // namespace

TEST_F(PlayBarTest, TheBarHoldsItsButtonsAndSwitches)
{
    FrameMain_cls* frame = StartSized();
    ControlPanel_cls* bar = frame->mpCControlPanel;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->mpCButtonSetKeyAnc->GetId(), 6518);
    EXPECT_EQ(bar->mpCButtonSetKeyAnc->GetLabel(), "Set Key [ANC]");
    EXPECT_EQ(bar->mpCButtonSetKeyAnc->GetSize().x, 120);
    EXPECT_EQ(bar->mpCButtonSetKeyPos->GetId(), 6517);
    EXPECT_EQ(bar->mpCButtonSetKeyPos->GetLabel(), "Set Key [POS]");
    EXPECT_EQ(bar->mpCButtonSetKeyPos->GetSize().x, 120);
    int id = 6500;
    for (wxWindow* b : {bar->mpCButtonStepBCK2, bar->mpCButtonPlayBCK1, bar->mpCButtonStepBCK1, bar->mpCButtonStepFWD1,
                        bar->mpCButtonPlayFWD1, bar->mpCButtonStepFWD2}) {
        // The six transport buttons have the consecutive ids 6500 to 6505 in the order of this
        // list. Repeat is 6507 and is therefore checked apart.
        EXPECT_EQ(b->GetId(), id++);
        EXPECT_EQ(b->GetSize().x, 40);
        EXPECT_EQ(b->GetName(), "button");
    }
    EXPECT_EQ(bar->mpCButtonRepeat->GetId(), 6507);
    EXPECT_EQ(bar->mpCButtonRepeat->GetSize().x, 70);
    EXPECT_EQ(bar->mpCCheckBoxQuickShow->GetId(), 6584);
    EXPECT_EQ(bar->mpCCheckBoxQuickShow->GetLabel(), "QuickShow");
    EXPECT_FALSE(bar->mpCCheckBoxQuickShow->GetValue());
    EXPECT_EQ(bar->mpCCheckBoxPrefetch->GetId(), 6583);
    EXPECT_EQ(bar->mpCCheckBoxPrefetch->GetLabel(), "Prefetch");
    EXPECT_FALSE(bar->mpCCheckBoxPrefetch->GetValue());
    // Both key buttons ask the main window for a camera key.
    Click(bar->mpCButtonSetKeyPos);
    Click(bar->mpCButtonSetKeyAnc);
    // The commands arrive through the event queue, hence the wait. The exact count means one click
    // sends one command.
    EXPECT_TRUE(WaitFor([&] { return Count(6101) == 1 && Count(6102) == 1; }, 2000));
}

TEST_F(PlayBarTest, PlayAdvancesLoadedFramesAndPlayAgainStops)
{
    FrameMain_cls* frame = StartSized();
    Load(frame);
    ControlPanel_cls* bar = frame->mpCControlPanel;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    ASSERT_TRUE(EveryFrameLoaded(frame));
    // Loading left the clock on the last frame; playback has to start from the first.
    time->SetIndex(0);
    // Repeat keeps playback running until it is stopped.
    time->mCRepeat.mValue = true;

    Click(bar->mpCButtonPlayFWD1);
    ASSERT_TRUE(time->mbPlay);
    EXPECT_TRUE(Blue(bar->mpCButtonPlayFWD1));
    EXPECT_FALSE(Blue(bar->mpCButtonPlayBCK1));
    // At least 2 rather than exactly 2, because the clock runs on between two looks.
    EXPECT_TRUE(WaitFor([&] { return time->mCurrentFrame >= 2; }, 10000));

    // Play again stops (a toggle): the stop command goes out, forward stays.
    mMenuIds.clear();
    // Set to backward by hand, so the forward direction checked below must come from the click.
    time->mPlayDirection = -1;
    Click(bar->mpCButtonPlayFWD1);
    EXPECT_FALSE(time->mbPlay);
    EXPECT_EQ(time->mPlayDirection, 1);
    EXPECT_TRUE(WaitFor([&] { return Count(6022) >= 1; }, 2000));
    EXPECT_FALSE(Blue(bar->mpCButtonPlayFWD1));
    EXPECT_FALSE(Blue(bar->mpCButtonPlayBCK1));

    // Play back colours its own button; play then stops it, facing forward.
    Click(bar->mpCButtonPlayBCK1);
    ASSERT_TRUE(time->mbPlay);
    EXPECT_EQ(time->mPlayDirection, -1);
    EXPECT_TRUE(Blue(bar->mpCButtonPlayBCK1));
    EXPECT_FALSE(Blue(bar->mpCButtonPlayFWD1));
    // Forward play pressed during backward play stops; it does not turn the direction round.
    Click(bar->mpCButtonPlayFWD1);
    EXPECT_FALSE(time->mbPlay);
    EXPECT_EQ(time->mPlayDirection, 1);

    // The main window's play command is a click on play.
    time->SetIndex(0);
    Menu(frame, FrameMain_cls::ID_MENU_PLAY);
    EXPECT_TRUE(WaitFor([&] { return time->mbPlay; }, 2000));
    EXPECT_TRUE(Blue(bar->mpCButtonPlayFWD1));
    // Prefetch switched on during playback stops it.
    mMenuIds.clear();
    Click(bar->mpCCheckBoxPrefetch);
    EXPECT_TRUE(slots->mbPrefetch);
    EXPECT_FALSE(time->mbPlay);
    EXPECT_TRUE(WaitFor([&] { return Count(6022) >= 1; }, 2000));
    // Switching prefetch off again must not resume the playback that switching it on has stopped.
    Click(bar->mpCCheckBoxPrefetch);
    EXPECT_FALSE(slots->mbPrefetch);
    EXPECT_FALSE(time->mbPlay);
}

TEST_F(PlayBarTest, PlayWithTheNextFrameNotReadyStepsOnceAndQuickShowPlaysOn)
{
    FrameMain_cls* frame = StartSized();
    Load(frame);
    ControlPanel_cls* bar = frame->mpCControlPanel;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    // Ready means uploaded as textures here.
    time->mPlayMode = TimeCtrl_cls::PLAY_ON_TEXTURE;
    // Drops what has been loaded so that frame 1 is not ready, which the assertion below makes
    // sure of before the click.
    slots->ReleaseAllDF3Seq(255, false);
    time->mPlayDirection = -1;
    ASSERT_FALSE(slots->IsPlayTexConditionSatisfied(1));
    Click(bar->mpCButtonPlayFWD1);
    // One step toward the frame, no playback shown or running.
    EXPECT_EQ(time->mCurrentFrame, 1);
    EXPECT_FALSE(time->mbPlay);
    EXPECT_EQ(time->mPlayDirection, 1);
    EXPECT_FALSE(Blue(bar->mpCButtonPlayFWD1));
    EXPECT_FALSE(Blue(bar->mpCButtonPlayBCK1));

    // Quick show plays over frames that are not loaded.
    Click(bar->mpCCheckBoxQuickShow);
    ASSERT_TRUE(slots->mbQuickShow);
    // Releases once more, since the step above may have brought frames in and playing loaded
    // frames would prove nothing.
    slots->ReleaseAllDF3Seq(255, false);
    Click(bar->mpCButtonPlayFWD1);
    EXPECT_TRUE(time->mbPlay);
    EXPECT_TRUE(Blue(bar->mpCButtonPlayFWD1));
    // Reaching frame 3 takes more than the single step seen without quick show.
    EXPECT_TRUE(WaitFor([&] { return time->mCurrentFrame >= 3; }, 10000));
    Click(bar->mpCButtonPlayFWD1);
    EXPECT_FALSE(time->mbPlay);
}

TEST_F(PlayBarTest, StepsWrapWithRepeatAndRepeatStaysBlue)
{
    FrameMain_cls* frame = StartSized();
    Load(frame);
    ControlPanel_cls* bar = frame->mpCControlPanel;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_FALSE(time->mCRepeat.mValue);
    EXPECT_FALSE(Blue(bar->mpCButtonRepeat));

    struct Step {
        bool repeat;
        int from;
        wxWindow* button;
        int to;
    };
    // Without repeat a step stops at the ends: 4 stays 4 and 0 stays 0. With repeat it wraps, 4 to
    // 0 and 0 to 4.
    const Step steps[] = {
        {false, 2, bar->mpCButtonStepFWD1, 3}, {false, 4, bar->mpCButtonStepFWD1, 4},
        {false, 0, bar->mpCButtonStepBCK1, 0}, {false, 2, bar->mpCButtonStepBCK1, 1},
        {true, 4, bar->mpCButtonStepFWD1, 0},  {true, 0, bar->mpCButtonStepBCK1, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.repeat << " " << s.from << " " << s.button->GetId());
        // The button is a toggle, so it is clicked just when the row needs the other state. With
        // the rows sorted, that happens once.
        if (time->mCRepeat.mValue != s.repeat)
            Click(bar->mpCButtonRepeat);
        ASSERT_EQ(time->mCRepeat.mValue, s.repeat);
        EXPECT_EQ(Blue(bar->mpCButtonRepeat), s.repeat);
        time->SetIndex(static_cast<unsigned>(s.from));
        Click(s.button);
        EXPECT_EQ(time->mCurrentFrame, s.to);
    }
    // Repeat on: every recolouring keeps it blue.
    bar->UpdateButtonColor();
    EXPECT_TRUE(Blue(bar->mpCButtonRepeat));
    Menu(frame, FrameMain_cls::ID_MENU_PLAY);
    ASSERT_TRUE(WaitFor([&] { return time->mbPlay; }));
    bar->UpdateButtonColor();
    EXPECT_TRUE(Blue(bar->mpCButtonRepeat));
    // Clears the flag directly instead of stopping through the bar, so the recolouring alone has
    // to take the blue from play and leave it on repeat.
    time->mbPlay = false;
    bar->UpdateButtonColor();
    EXPECT_TRUE(Blue(bar->mpCButtonRepeat));
    EXPECT_FALSE(Blue(bar->mpCButtonPlayFWD1));

    // The large steps move at least one frame each way.
    time->SetIndex(2);
    // Frame 2 leaves room on both sides. The direction is checked, not the size of the step.
    Click(bar->mpCButtonStepFWD2);
    EXPECT_GT(time->mCurrentFrame, 2);
    const int after = time->mCurrentFrame;
    Click(bar->mpCButtonStepBCK2);
    EXPECT_LT(time->mCurrentFrame, after);
}

// The first session of the README: the camera keyed at the first frame and
// at the last; the time line then stands at the end of the work area, where
// play stops at once. The play bar's left-most button goes back to the
// first frame, and play then plays.
TEST_F(PlayBarTest, AtTheLastKeyPlayStopsAtOnceAndTheStartButtonGoesBackToPlay)
{
    FrameMain_cls* frame = StartSized();
    Load(frame);
    ControlPanel_cls* bar = frame->mpCControlPanel;
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_TRUE(EveryFrameLoaded(frame));
    // The position keys of the active camera path, read below to see that the key was really set.
    Parameters_cls& camera = frame->mpCCameraPathCtrl->GetActivePath()->mCCamPos;
    for (unsigned int keyFrame : {0u, 4u}) {
        time->SetIndex(keyFrame);
        time->UpdateDF3SeqGUI(true);
        Click(bar->mpCButtonSetKeyPos);
        // The click sends a command that takes the key at the current frame, so it must be handled
        // before the loop moves the clock on.
        ASSERT_TRUE(QueuedEventsHandled());
    }
    // Key times run from 0 to 1 over the clock, so frame 4 of 4 is 1.0.
    ASSERT_TRUE(camera.IsKeyFrame(1.0, 0.0));
    ASSERT_EQ(time->mCurrentFrame, 4);

    Click(bar->mpCButtonPlayFWD1);
    // Waits for playback to end instead of checking at once; the frame must still be 4 afterwards,
    // without a wrap to 0.
    EXPECT_TRUE(RunLoopUntil([&] { return !time->mbPlay; }, 10000));
    EXPECT_EQ(time->mCurrentFrame, 4);

    Click(bar->mpCButtonStepBCK2);
    EXPECT_EQ(time->mCurrentFrame, 0);
    Click(bar->mpCButtonPlayFWD1);
    ASSERT_TRUE(time->mbPlay);
    EXPECT_TRUE(WaitFor([&] { return time->mCurrentFrame >= 2; }, 10000)) << "at " << time->mCurrentFrame;
    // Without repeat, playback may have ended by itself, and a click on the toggle would then
    // start it again.
    if (time->mbPlay)
        Click(bar->mpCButtonPlayFWD1);
}
