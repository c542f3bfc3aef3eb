// The view panel: its control row (mode box, off-screen switch, five
// toggles), the memo mode, the view modes and their camera poses, the view
// commands, the context menu and the manipulator buttons' hover areas.
#include <algorithm>
#include <cmath>
#include <functional>

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "app/clsFrameMain.h"
#include "views/ViewFixture.h"
#include "views/clsGLButton.h"
#include "views/clsGLCanvasCtrl.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsWidgetEX.h"

namespace {

// Puts real panels into a real main frame and logs the id of each menu event that reaches the
// frame. A test calls MakePanels first, then acts through simulated input or direct calls, and
// reads the log with Count. Posted events arrive through the event loop, so such counts are
// awaited with WaitFor.
class ViewPanelTest : public ViewTest {
protected:
    // n panels with their control rows, side by side, each width x height.
    void MakePanels(int n, int width, int height)
    {
        mpFrame = new FrameMain_cls();
        // The first panel gets a null context; its own context is then handed to the later panels,
        // so that all views share their GL objects.
        wxGLContext* shared = nullptr;
        for (int i = 0; i < n; ++i) {
            auto* panel = new GLCanvasCtrl_cls(mpFrame, mpFrame, 0, wxString::Format("GLCanvas%d", i), shared,
                                               static_cast<unsigned int>(i), 0);
            panel->SetSize(i * width, 0, width, height);
            mpFrame->mpCGLCanvasCtrl[i] = panel;
            if (shared == nullptr)
                shared = panel->GetPGLCanvas()->GetGLContext();
            mPanels.push_back(panel);
        }
        // Linked as the application controller links them.
        for (GLCanvasCtrl_cls* a : mPanels) {
            // Links each view to all the others but never to itself. Commands that act on the
            // other views, such as copying the settings, depend on these lists.
            for (GLCanvasCtrl_cls* b : mPanels)
                if (a != b)
                    a->GetPGLCanvas()->mVpCOtherCanvas.push_back(b->GetPGLCanvas());
            a->mbUpdating = false;
        }
        mpFrame->SetClientSize(n * width, height);
        mpFrame->Show();
        ASSERT_TRUE(WaitFor([&] {
            for (GLCanvasCtrl_cls* p : mPanels) {
                // Size and position are set again on each try, because the frame may lay out its
                // children anew while it is being shown. The wait ends when both the canvas and
                // the data toggle of each panel are on screen.
                p->SetSize(static_cast<int>(p->mPanelNumber) * width, 0, width, height);
                p->Layout();
                if (!p->GetPGLCanvas()->IsShownOnScreen() || !p->mpCToggleData->IsShownOnScreen())
                    return false;
            }
            return true;
        }));
        // The handler does not call Skip, so a logged event ends here and the frame's own handler
        // for that id does not run. The tests see the request without its consequences.
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { mMenuIds.push_back(e.GetId()); });
        // Each view has drawn its first frame.
        ASSERT_TRUE(WaitFor(
            [&] {
                // A paint raises either the render count or the cached count, so the sum tells
                // whether the view has painted at all.
                for (GLCanvasCtrl_cls* p : mPanels)
                    if (p->GetPGLCanvas()->mRenderCount + p->GetPGLCanvas()->mCachedCount == 0)
                        return false;
                return true;
            },
            10000));
    }

    // A real click in the middle of the window.
    void Click(wxWindow* window) { ClickMiddle(mSim, window); }

    // Counts since the handler was bound or the log was last cleared. A test that expects an exact
    // number must allow for ids posted earlier.
    int Count(int id) const { return static_cast<int>(std::count(mMenuIds.begin(), mMenuIds.end(), id)); }

    std::vector<GLCanvasCtrl_cls*> mPanels;
    std::vector<int> mMenuIds;
    wxUIActionSimulator mSim;
};

// Free pose of a view: position and the three direction vectors.
std::vector<double> Pose(const MainGLCanvas_cls* view)
{
    // Gives twelve numbers in the order position, front, up, side. Two results are compared
    // exactly, without tolerance, so a restored pose must be the saved one and not a recomputed
    // one.
    const PositionAndDirection_cls& p = view->mCCamPos;
    std::vector<double> v(p.mCPos.mPos, p.mCPos.mPos + 3);
    for (const double* d : {p.mCDir.mFront, p.mCDir.mUp, p.mCDir.mSide})
        v.insert(v.end(), d, d + 3);
    return v;
}

} // namespace

TEST_F(ViewPanelTest, TheControlRowHasTheModeBoxTheSwitchAndTheFiveToggles)
{
    MakePanels(1, 400, 200);
    GLCanvasCtrl_cls* panel = mPanels[0];
    wxComboBox* box = panel->mpCComboBox;
    // At least its own width, and as wide as GTK needs for the longest entry.
    EXPECT_GE(box->GetSize().x, 120);
    EXPECT_GE(box->GetSize().x, box->GetBestSize().x);
    EXPECT_EQ(box->GetToolTipText(), "Point of View");
    EXPECT_EQ(box->GetStringSelection(), "Free");
    // Before any cameras are announced the list has nine entries: Free, six axis views, the memo
    // and a single camera. A position in this list is also the display mode number, so 3 is "From
    // -Y to +Y" and 7 is the memo.
    const std::vector<wxString> first = {"Free",          "From -X to +X", "From +X to -X", "From -Y to +Y", "From +Y to -Y",
                                         "From -Z to +Z", "From +Z to -Z", "MEMO",          "Cam0"};
    ASSERT_EQ(box->GetCount(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(box->GetString(static_cast<unsigned>(i)), first[i]);
    EXPECT_EQ(panel->mpCCheckBox->GetLabel(), "FBO(HDR)");
    EXPECT_EQ(panel->mpCCheckBox->GetName(), "checkBox");

    // Cameras announced: all sixteen; only the extra window's panel (4)
    // also offers the copy of view 0.
    panel->UpdateComboBoxList(16);
    // The eight fixed entries plus sixteen cameras make 24, and camera k sits at index 8 + k, so
    // Cam15 is at 23. Refilling the list must not lose the selection.
    ASSERT_EQ(box->GetCount(), 24u);
    EXPECT_EQ(box->GetString(8), "Cam0");
    EXPECT_EQ(box->GetString(23), "Cam15");
    EXPECT_EQ(box->GetStringSelection(), "Free");
    // The number is overwritten by hand, so an ordinary panel can play the extra window's one. The
    // additional entry goes to the end, index 24, and leaves the camera indices unchanged.
    panel->mPanelNumber = 4;
    panel->UpdateComboBoxList(16);
    ASSERT_EQ(box->GetCount(), 25u);
    EXPECT_EQ(box->GetString(24), "Copy of View 0");
}

// Tab from the point-of-view box goes on to the off-screen switch beside it
// (GTK3 would step onto the box's own drop-down button, no window of ours,
// and the focus would seem lost); Shift+Tab leaves it for a window too.
TEST_F(ViewPanelTest, TabFromTheModeBoxGoesOnToTheSwitch)
{
    MakePanels(1, 400, 200);
    GLCanvasCtrl_cls* panel = mPanels[0];
    // Simulated keys go to whichever window has the keyboard focus, so the frame has to be in
    // front.
    mpFrame->Raise();
    for (int modifiers : {int(wxMOD_NONE), int(wxMOD_SHIFT)}) {
        SCOPED_TRACE(modifiers);
        panel->mpCComboBox->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return HasFocusIn(panel->mpCComboBox); }));
        // The key watcher must exist before the key is sent. Waiting for the key keeps the focus
        // checks below from running before Tab has arrived.
        KeysSeen keys(mpFrame);
        mSim.Char(WXK_TAB, modifiers);
        ASSERT_TRUE(keys.WaitKey(WXK_TAB));
        if (modifiers == wxMOD_NONE)
            EXPECT_TRUE(WaitFor([&] { return HasFocusIn(panel->mpCCheckBox); }, 3000))
                << "the focus is on " << (wxWindow::FindFocus() == nullptr ? "no window" : "another window");
        // Shift+Tab has no fixed target here: any window outside the mode box will do. Plain Tab
        // has already been checked against the switch.
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_NE(focus, nullptr) << "the focus went to no window";
        EXPECT_FALSE(HasFocusIn(panel->mpCComboBox)) << "the focus stayed on the box";
    }
}

TEST_F(ViewPanelTest, ClickedTogglesHideTheirPartAndRepaintTheView)
{
    MakePanels(1, 400, 200);
    GLCanvasCtrl_cls* panel = mPanels[0];
    MainGLCanvas_cls* view = panel->GetPGLCanvas();
    // Ties a button to the view's flag by pointer, so each check reads the live value and not a
    // copy.
    struct Case {
        wxToggleButton* button;
        const char* label;
        const char* tip;
        bool* flag;
    };
    const Case cases[] = {
        {panel->mpCToggleItem, "I", "Show/Hide Items", &view->mCShowItems.mValue},
        {panel->mpCToggleWire, "W", "Show/Hide Data Box by Wire", &view->mCShowWire.mValue},
        {panel->mpCToggleBox, "B", "Show/Hide Data Box", &view->mCShowBox.mValue},
        {panel->mpCToggleGrid, "G", "Show/Hide Grid", &view->mCShowGrid.mValue},
        {panel->mpCToggleData, "D", "Show/Hide Data", &view->mCShowData.mValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.button->GetLabel(), c.label);
        EXPECT_EQ(c.button->GetToolTipText(), c.tip);
        // Narrow, but wide enough for GTK to show the letter.
        EXPECT_GE(c.button->GetSize().x, 24);
        EXPECT_GE(c.button->GetSize().x, c.button->GetBestSize().x);
        ASSERT_TRUE(*c.flag);
        // Button and flag are opposites: a pressed button means that the part is hidden. At the
        // start the flag is on and the button is up.
        EXPECT_FALSE(c.button->GetValue());
        // Taken before the click, so that only a later paint, rendered or cached, can satisfy the
        // wait below.
        const int paints = view->mRenderCount + view->mCachedCount;
        Click(c.button);
        ASSERT_TRUE(WaitFor([&] { return !*c.flag; }, 2000));
        EXPECT_TRUE(c.button->GetValue());
        EXPECT_TRUE(WaitFor([&] { return view->mRenderCount + view->mCachedCount > paints; }, 3000));
        // The second click checks the way back and leaves the part visible again, so the next case
        // starts from the same state.
        Click(c.button);
        ASSERT_TRUE(WaitFor([&] { return *c.flag; }, 2000));
        EXPECT_FALSE(c.button->GetValue());
    }

    // Flags read off from a project: the buttons show them pressed.
    view->mCShowItems.mValue = false;
    view->mCShowGrid.mValue = false;
    view->mCGLGeometry.mValue = 1;
    // Writing the fields directly moves no button, so this call has to carry them over. It also
    // passes the geometry on to the perspective object: value 1 is not a perspective view.
    panel->UpdateToggleButtonsAndParams();
    EXPECT_TRUE(panel->mpCToggleItem->GetValue());
    EXPECT_TRUE(panel->mpCToggleGrid->GetValue());
    EXPECT_FALSE(panel->mpCToggleData->GetValue());
    EXPECT_FALSE(view->mCGLPerspective.IsPerspective());
}

TEST_F(ViewPanelTest, TheOffScreenSwitchWritesTheViewAndAsksForARedraw)
{
    MakePanels(1, 400, 200);
    GLCanvasCtrl_cls* panel = mPanels[0];
    ASSERT_FALSE(panel->GetPGLCanvas()->mCUseFBO.mValue);
    Click(panel->mpCCheckBox);
    ASSERT_TRUE(WaitFor([&] { return panel->GetPGLCanvas()->mCUseFBO.mValue; }, 2000));
    // The view's flag changes first, then the request reaches the frame as a menu event. Exactly
    // one is expected for one click.
    EXPECT_TRUE(WaitFor([&] { return Count(6103) == 1; }, 2000));
}

TEST_F(ViewPanelTest, MemoModeShowsTheMemoAndTypingReachesTheOtherPanelsWithoutEcho)
{
    MakePanels(2, 300, 200);
    GLCanvasCtrl_cls* a = mPanels[0];
    GLCanvasCtrl_cls* b = mPanels[1];
    // SetSelection sends no event in wxWidgets, so the step that a user's choice would trigger is
    // called by hand.
    a->mpCComboBox->SetSelection(7);
    a->SyncDisplayModeToCombobox();
    EXPECT_EQ(a->GetDisplayMode(), 7);
    EXPECT_FALSE(a->GetPGLCanvas()->IsShown());
    // The mode box has to stay visible in memo mode, since it is the control that leads back to
    // the view.
    EXPECT_TRUE(a->mpCComboBox->IsShown());
    EXPECT_TRUE(a->mpCMemo->IsShown());
    for (wxWindow* w : {static_cast<wxWindow*>(a->mpCCheckBox), static_cast<wxWindow*>(a->mpCToggleItem),
                        static_cast<wxWindow*>(a->mpCToggleData)})
        EXPECT_FALSE(w->IsShown());
    EXPECT_FALSE(b->mpCMemo->IsShown());
    // The mode change went to the main window.
    EXPECT_TRUE(WaitFor([&] { return Count(6110) >= 1; }, 2000));

    int echoes = 0;
    // Skip passes the event on to the panel's own handling; without it the typed text would stop
    // here and never reach the frame or the other panel.
    a->mpCMemo->Bind(wxEVT_TEXT, [&](wxCommandEvent& e) {
        ++echoes;
        e.Skip();
    });
    ASSERT_TRUE(WaitFor([&] { return a->mpCMemo->IsShownOnScreen(); }));
    a->mpCMemo->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == a->mpCMemo; }, 2000));
    // The memo already holds "Memo", so typing at its end gives "Memoxy".
    a->mpCMemo->SetInsertionPointEnd();
    mSim.Text("xy");
    ASSERT_TRUE(WaitFor([&] { return mpFrame->mCMemoString.mStrValue == "Memoxy"; }, 2000));
    // The other panel's memo follows the text even though it is hidden.
    EXPECT_EQ(b->mpCMemo->GetValue(), "Memoxy");
    EXPECT_EQ(a->mpCMemo->GetValue(), "Memoxy");
    // One notice per typed key: the update of panel 1 did not come back.
    EXPECT_EQ(echoes, 2);

    // Leaving the memo brings the view and its switches back.
    a->mpCComboBox->SetSelection(0);
    a->SyncDisplayModeToCombobox();
    EXPECT_TRUE(a->GetPGLCanvas()->IsShown());
    EXPECT_TRUE(a->mpCToggleData->IsShown());
    EXPECT_FALSE(a->mpCMemo->IsShown());
}

TEST_F(ViewPanelTest, ANarrowPanelHidesItsControlsAndShowsThemAgainWhenWidened)
{
    MakePanels(1, 400, 200);
    GLCanvasCtrl_cls* panel = mPanels[0];
    // The mode box alone is at least 120 pixels wide, so 60 cannot hold the row. Either the box or
    // the data toggle being hidden is accepted, as the test does not fix which control gives way.
    panel->SetSize(0, 0, 60, 200);
    ASSERT_TRUE(WaitFor([&] { return !panel->mpCToggleData->IsShown() || !panel->mpCComboBox->IsShown(); }, 2000));
    // Wide enough again for every control at the width GTK gives it.
    panel->SetSize(0, 0, 800, 200);
    EXPECT_TRUE(WaitFor([&] { return panel->mpCComboBox->IsShown() && panel->mpCToggleData->IsShown(); }, 2000));
}

TEST_F(ViewPanelTest, AxisViewsSaveAndRestoreTheFreePose)
{
    MakePanels(1, 200, 160);
    GLCanvasCtrl_cls* panel = mPanels[0];
    MainGLCanvas_cls* view = panel->GetPGLCanvas();
    // All three coordinates differ from zero, so this pose lies on no axis and cannot be mistaken
    // for an axis view. The camera is turned to the anchor before the pose is recorded.
    view->mCCamPos.mCPos.mPos[0] = 2.0;
    view->mCCamPos.mCPos.mPos[1] = -3.0;
    view->mCCamPos.mCPos.mPos[2] = 1.5;
    view->mCCamPos.PointAtAnc();
    const std::vector<double> free = Pose(view);

    // Through the mode box, as the user chooses.
    panel->mpCComboBox->SetSelection(3);
    panel->SyncDisplayModeToCombobox();
    EXPECT_EQ(view->mCDisplayMode.mValue, 3);
    EXPECT_EQ(view->mCGLGeometry.mValue, 1);
    EXPECT_NE(Pose(view), free);
    panel->mpCComboBox->SetSelection(0);
    panel->SyncDisplayModeToCombobox();
    // Returning to mode 0 must bring back the pose, exactly, and the geometry that the axis view
    // had switched from 0 to 1.
    EXPECT_EQ(view->mCDisplayMode.mValue, 0);
    EXPECT_EQ(view->mCGLGeometry.mValue, 0);
    EXPECT_EQ(Pose(view), free);
    EXPECT_EQ(GpCurrentGLPanel, view);

    // An axis view keeps the camera's distance, wherever the anchor is.
    const double anchor[3] = {0.5, 4.0, -2.0};
    view->mCCamPos.SetAncPos(anchor);
    // Measured once from the free pose; the same distance is then expected in all six axis views.
    const double d = view->mCCamPos.GetDistanceToAnc();
    for (int mode = 1; mode <= 6; ++mode) {
        SCOPED_TRACE(mode);
        // Each pass goes back to the free pose first, so that no axis view starts from the one
        // before. The anchor is set again after that, before the axis view is entered.
        view->SetDisplayMode(0, false);
        view->mCCamPos.SetAncPos(anchor);
        view->SetDisplayMode(mode, true);
        // The expected position is the mode's direction times the distance, with the anchor not
        // added. Mode 1 has -1 in x, so its camera stands at x = -d although the anchor's x is
        // 0.5.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(view->mCCamPos.mCPos.mPos[k], GLPerspective_cls::sDefaultCameraPos[mode][k] * d, 1e-9);
        EXPECT_EQ(view->mCGLGeometry.mValue, 1);
        EXPECT_EQ(panel->mpCComboBox->GetSelection(), mode);
    }
    EXPECT_DOUBLE_EQ(GLPerspective_cls::sDefaultCameraPos[1][0], -1.0);
    // The memo mode leaves the geometry as it was: still 1 from the last axis view.
    view->SetDisplayMode(7, false);
    EXPECT_EQ(view->mCGLGeometry.mValue, 1);

    // Fish-eye toggles to perspective, perspective to orthographic; each
    // toggle and each mode change reaches the main window.
    view->SetDisplayMode(0, false);
    // Whatever that posted to the main window has arrived before counting.
    WaitFor([] { return !wxTheApp->HasPendingEvents(); });
    // Clearing the log makes the final count exact: two toggles and two mode changes give four
    // events. The geometry assignment that follows is a plain write.
    mMenuIds.clear();
    view->mCGLGeometry.mValue = 2;
    view->TogglePerspective();
    EXPECT_EQ(view->mCGLGeometry.mValue, 0);
    view->TogglePerspective();
    EXPECT_EQ(view->mCGLGeometry.mValue, 1);
    view->SetDisplayMode(4, false);
    view->SetDisplayMode(0, false);
    EXPECT_TRUE(WaitFor([&] { return Count(6110) == 4; }, 2000));
}

TEST_F(ViewPanelTest, CommandsOfTheViewPostTheirIdsAndCentre)
{
    MakePanels(2, 200, 160);
    MainGLCanvas_cls* view = mPanels[0]->GetPGLCanvas();
    MainGLCanvas_cls* other = mPanels[1]->GetPGLCanvas();
    // Sends the command straight to the view, with the view as its source. The handler has
    // finished when this returns, but what it posts to the frame arrives later and has to be
    // awaited.
    auto command = [&](MainGLCanvas_cls* v, int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(v);
        v->ProcessWindowEvent(e);
    };
    command(view, MainGLCanvas_cls::ID_MENU_SET_KEY_POS);
    command(view, MainGLCanvas_cls::ID_MENU_SET_KEY_ANC);
    command(view, MainGLCanvas_cls::ID_MENU_ADD_LIGHT);
    command(view, MainGLCanvas_cls::ID_MENU_ADD_HOTSPOT);
    EXPECT_TRUE(WaitFor([&] { return Count(6101) == 1 && Count(6102) == 1 && Count(6079) == 1 && Count(6077) == 1; }, 2000));

    // The anchor is static and shared by all views, while mAnc belongs to one camera. Centring has
    // to reset both.
    MainGLCanvas_cls::msCAnchorPos.mPos[0] = 3.0;
    command(view, MainGLCanvas_cls::ID_MENU_CENTER_ORIGIN);
    EXPECT_EQ(MainGLCanvas_cls::msCAnchorPos.mPos[0], 0.0);
    EXPECT_EQ(view->mCCamPos.mAnc[0], 0.0);

    // Copying the display settings leaves the other view's show flags,
    // geometry and mode alone.
    view->mCGridType.mValue = 2;
    view->mCGridShowTag.mValue = true;
    view->mCShowData.mValue = false;
    view->mCBGColor0.mAValue[0] = 0.5f;
    view->mCBGColor1.mAValue[2] = 1.0f;
    view->mCGLPerspective.mFar = 77.0;
    view->mCGLGeometry.mValue = 1;
    view->CopySettingToAll();
    // Panel 1 was left untouched, so the changed values can only have come from the copy. The far
    // distance is taken over although the geometry is not.
    EXPECT_EQ(other->mCGridType.mValue, 2u);
    EXPECT_TRUE(other->mCGridShowTag.mValue);
    EXPECT_TRUE(other->mCShowData.mValue);
    EXPECT_EQ(other->mCGLGeometry.mValue, 0);
    EXPECT_FLOAT_EQ(other->mCBGColor0.mAValue[0], 0.5f);
    EXPECT_FLOAT_EQ(other->mCBGColor1.mAValue[2], 1.0f);
    EXPECT_EQ(other->mCGLPerspective.mFar, 77.0);
    // The colour is converted by truncation: 0.5 * 255 = 127.5 becomes 127. The window's own
    // background colour has to follow the copied setting.
    EXPECT_EQ(other->GetColourBG(0), wxColour(127, 0, 0));
    EXPECT_EQ(other->GetBackgroundColour(), wxColour(127, 0, 0));

    // The panel's 6573 hides its row; the view's 6574 shows it again.
    command(view, GLCanvasCtrl_cls::ID_MENU_HIDE_PANEL);
    // The hide command is sent to the view but handled by the panel: command events travel up to
    // the parent window when the child does not take them.
    EXPECT_FALSE(mPanels[0]->IsPanelShown());
    EXPECT_FALSE(mPanels[0]->mpCPanel->IsShown());
    command(view, MainGLCanvas_cls::ID_MENU_SHOW_PANEL);
    EXPECT_TRUE(mPanels[0]->IsPanelShown());
    EXPECT_TRUE(mPanels[0]->mpCPanel->IsShown());
}

TEST_F(ViewPanelTest, TheContextMenuListsTheViewCommands)
{
    MakePanels(1, 300, 200);
    MainGLCanvas_cls* view = mPanels[0]->GetPGLCanvas();
    std::vector<std::pair<int, wxString>> items;
    wxString submenu;
    std::vector<wxString> subItems;
    bool opened = false;
    view->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        wxMenu* menu = e.GetMenu();
        // Only the first opening is recorded, since opening a submenu can raise the same event
        // again and would add its entries to the list.
        if (menu != nullptr && !opened) {
            opened = true;
            for (wxMenuItem* item : menu->GetMenuItems()) {
                items.emplace_back(item->GetId(), item->GetItemLabelText());
                if (item->IsSubMenu()) {
                    submenu = item->GetItemLabelText();
                    for (wxMenuItem* sub : item->GetSubMenu()->GetMenuItems())
                        subItems.push_back(sub->GetItemLabelText());
                }
            }
        }
        e.Skip();
    });
    // An open popup menu holds up its caller until it is dismissed, so the helper has to send
    // Escape while ShowMenu is still running.
    ASSERT_TRUE(ShowPopupAndEscape([view] { view->ShowMenu(20, 20); }));
    ASSERT_TRUE(opened);
    // The entries are checked by position, so inserting one shifts all the indices below it.
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items[0], std::make_pair(6567, wxString("Move to Cam Pos")));
    EXPECT_EQ(items[1], std::make_pair(6568, wxString("Sey Key Cam Pos (Pos)")));
    EXPECT_EQ(items[2], std::make_pair(6569, wxString("Sey Key Anc Pos")));
    EXPECT_EQ(items[3], std::make_pair(6570, wxString("Link/Unlink to Cam")));
    EXPECT_EQ(submenu, "Add Item");
    EXPECT_EQ(subItems, (std::vector<wxString>{"Add Primitive", "Add Light", "Add HotSpot"}));
    EXPECT_EQ(items[7].first, 6576);
    EXPECT_EQ(items[7].second, "Center Origin");
    EXPECT_EQ(items[8].first, 6577);
    EXPECT_EQ(items[10].first, 6575);
    EXPECT_EQ(items[10].second, "Toggle Perspective");
    // The view must not keep the mouse captured once the menu is gone, or it would go on receiving
    // mouse input meant for other windows.
    EXPECT_FALSE(view->HasCapture());
}

TEST_F(ViewPanelTest, ARealRightClickOpensTheViewsOwnMenu)
{
    MakePanels(1, 300, 200);
    MainGLCanvas_cls* view = mPanels[0]->GetPGLCanvas();
    std::vector<wxString> labels;
    bool opened = false;
    bool closed = false;
    view->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        if (!opened && e.GetMenu() != nullptr) {
            opened = true;
            for (wxMenuItem* item : e.GetMenu()->GetMenuItems())
                labels.push_back(item->GetItemLabelText());
        }
        e.Skip();
    });
    view->Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& e) {
        // Takes the value of opened, so a menu closing before this one has opened does not count
        // as its end.
        closed = opened;
        e.Skip();
    });
    // Set up before the click, because the open menu would otherwise wait for a user. It acts only
    // while the menu is open and not yet closed.
    MenuEscaper escape([&] { return opened && !closed; });
    InputWatch input;
    // The click goes to wherever the pointer is, so the pointer must have arrived over the view
    // first.
    ASSERT_TRUE(input.MoveTo(mSim, view->ClientToScreen(wxPoint(150, 100))));
    mSim.MouseClick(wxMOUSE_BTN_RIGHT);
    const bool done = WaitFor([&] { return opened && closed; }, 10000);
    ASSERT_TRUE(done) << "opened " << opened;
    // The first labels are enough to tell that this is the view's own menu; the full list is
    // checked in the test that calls ShowMenu directly.
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ(labels[0], "Move to Cam Pos");
    EXPECT_EQ(labels[1], "Sey Key Cam Pos (Pos)");
    EXPECT_FALSE(view->HasCapture());
}

TEST(GLButtonHover, TheHoverAreaIsTwentyThreePixelsFromTheOffsets)
{
    struct Case {
        int x, y;
    };
    // The offsets are 24 apart and each area is 23 wide, so neighbours never overlap: at width 200
    // they cover x 121 to 143, 145 to 167 and 169 to 191.
    for (const Case& c : {Case{80, 4}, Case{56, 4}, Case{32, 4}}) {
        SCOPED_TRACE(c.x);
        GLButton_cls button(3, c.x, c.y);
        const int w = 200, h = 150;
        // The lowest y inside the area: 150 - 4 - 23 = 123. The area runs from there to 145. In x
        // the edge at w - c.x is outside, while the one 23 further on is inside.
        const int onY = h - c.y - 23;
        EXPECT_FALSE(button.IsMouseOnButton(w, h, w - c.x, onY));
        // The call also stores its result in the button, so the flag has to follow both a miss and
        // a hit.
        EXPECT_FALSE(button.mbHover);
        EXPECT_TRUE(button.IsMouseOnButton(w, h, w - c.x + 23, onY));
        EXPECT_TRUE(button.mbHover);
        EXPECT_TRUE(button.IsMouseOnButton(w, h, w - c.x + 1, h - c.y - 1));
        EXPECT_FALSE(button.IsMouseOnButton(w, h, w - c.x + 1, h - c.y));
        EXPECT_FALSE(button.IsMouseOnButton(w, h, w - c.x + 24, onY));
        EXPECT_FALSE(button.IsMouseOnButton(w, h, w - c.x + 1, onY - 1));
    }
    // Same offsets, but 1 as the first argument: the point (130, 130) lies within the area tested
    // above, yet is no hit for this button.
    GLButton_cls corner(1, 80, 4);
    EXPECT_FALSE(corner.IsMouseOnButton(200, 150, 130, 130));
}
