// The scene evaluation before a redraw and the refresh requests other parts
// of the program post to the main window.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>
#include <wx/gauge.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "HotSpotTree.h"
#include "ProgramFixture.h"
#include "animation/clsCameraPathCtrl.h"
#include "animation/clsCameraPathGLGUI.h"
#include "animation/clsStereoGram.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsControlPanel.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsHotSpots.h"
#include "boxtree/clsTreeBoxRule.h"
#include "boxtree/clsTreeBoxRuleGUI.h"
#include "base/clsUndoManager.h"
#include "filters/clsBoxCopy.h"
#include "filters/clsClipping.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFixPosition.h"
#include "objects/clsPovIsosurface.h"
#include "surfaces/clsTexPropertyCtrl.h"
#include "surfaces/clsTexPropertyGUI.h"
#include "widgets/clsAtofTextCtrl.h"
#include "volume/clsDF3GL.h"
#include "timeline/clsDF3SeqGUI.h"
#include "views/clsMainGLCanvas.h"
#include "widgets/clsMultiNumericalInputsPanel.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {

class SceneRefresh : public ProgramTest {
protected:
    // A 4x4x4 volume in slot 0 (the scene keeps its 99 frames), with a
    // fix-position filter below it that measured a steady drift of `stepX`
    // voxels a frame along x.
    FilterFixPosition_cls* OpenDriftingVolume(FrameMain_cls* frame, double stepX)
    {
        DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
        const std::string data = mDir.file("drift.df3");
        WriteFileBytes(data, std::string{0, 4, 0, 4, 0, 4} + std::string(64, '\x40'));
        mpMain->OpenFileSequence(wxString::FromUTF8(data));
        EXPECT_TRUE(WaitFor([&] { return slots->GetPDF3Seq(0)->GetDataSize(0) == 4; }, 5000));
        Menu(frame, 6047);
        FilterCtrl_cls* chain = slots->GetPFilterCtrl(0);
        auto* fix = dynamic_cast<FilterFixPosition_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
        if (fix != nullptr) {
            const double step[3] = {stepX, 0.0, 0.0};
            fix->GetPParamActive()->ExecCommandInitSet(step);
        }
        return fix;
    }

    // Opens "Hot Spot Configure" and presses its add button: one new spot
    // at the box centre. The dialog, or null when that did not happen.
    HotSpotGUI_cls* AddHotSpotInItsDialog(FrameMain_cls* frame)
    {
        Menu(frame, 6097);
        HotSpotGUI_cls* gui = DrawingBlock_cls::msCHotSpot.GetPGUI();
        if (gui == nullptr || !WaitFor([gui] { return gui->IsShownOnScreen(); }, 10000))
            return nullptr;
        const size_t before = DrawingBlock_cls::msCHotSpot.GetSnapshot().size();
        Press(gui, HotSpotGUI_cls::ID_ADD);
        if (!QueuedEventsHandled() || DrawingBlock_cls::msCHotSpot.GetSnapshot().size() != before + 1)
            return nullptr;
        return gui;
    }
};

void ExpectFocus(double x, double y, double z)
{
    EXPECT_DOUBLE_EQ(DrawingBlock_cls::msCurrentFocus[0], x);
    EXPECT_DOUBLE_EQ(DrawingBlock_cls::msCurrentFocus[1], y);
    EXPECT_DOUBLE_EQ(DrawingBlock_cls::msCurrentFocus[2], z);
}

TEST_F(SceneRefresh, TheTreeRefinesAroundThePointItsRulesNameAndTheLevelsAreCleared)
{
    FrameMain_cls* frame = Start();
    ASSERT_NE(frame->mpCCameraPathCtrl, nullptr);
    ASSERT_NE(TreeBoxRule_cls::mspCThis, nullptr);
    CameraPath_cls* path = frame->mpCCameraPathCtrl->GetActivePath();
    ASSERT_NE(path, nullptr);
    // A camera at (0.5, -2, 3) looking at an anchor at (0.25, 0, 0).
    const double pos[3] = {0.5, -2.0, 3.0};
    const double anc[3] = {0.25, 0.0, 0.0};
    path->mCCamPos.InitSet(pos);
    path->mCAncPos.InitSet(anc);

    TreeBoxRule_cls& rules = *TreeBoxRule_cls::mspCThis;
    rules.mCDepthMax.mValue = 5;
    rules.mCDepthMin.mValue = -3; // refused below zero
    rules.mCCritScale.mValue = 2.5;

    rules.mCFocusType.mValue = 0;
    frame->UpdateDrawingData();
    ExpectFocus(0.5, -2.0, 3.0);
    EXPECT_EQ(DrawingBlock_cls::msDepthMax, 5u);
    EXPECT_EQ(DrawingBlock_cls::msDepthMin, 0u);
    EXPECT_DOUBLE_EQ(DrawingBlock_cls::msCritScale, 2.5);

    rules.mCFocusType.mValue = 2;
    frame->UpdateDrawingData();
    ExpectFocus(0.25, 0.0, 0.0);

    rules.mCFocusType.mValue = 1;
    frame->UpdateDrawingData();
    ExpectFocus(path->mFocusPoint[0], path->mFocusPoint[1], path->mFocusPoint[2]);

    // An undo and a time-line change raise the level once; the evaluation
    // uses and clears both.
    frame->mRefreshLevel = 1;
    frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mTimeChanged = 1;
    frame->UpdateDrawingData();
    EXPECT_EQ(frame->mRefreshLevel, 0);
    EXPECT_EQ(frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mTimeChanged, 0);
}

TEST_F(SceneRefresh, TimeLineRelinkMovesACameraSelectionToTheActiveCamera)
{
    FrameMain_cls* frame = Start();
    CameraPathCtrl_cls* paths = frame->mpCCameraPathCtrl;
    ASSERT_NE(paths, nullptr);
    ASSERT_GE(paths->mVpCPath.size(), 2u);
    CameraPath_cls* active = paths->GetActivePath();
    CameraPath_cls* other = paths->mVpCPath[0] == active ? paths->mVpCPath[1] : paths->mVpCPath[0];

    struct Case {
        Parameters_cls* selected;
        Parameters_cls* expected;
    } cases[] = {
        {&other->mCCamPos, &active->mCCamPos},
        {&other->mCAncPos, &active->mCAncPos},
        {&active->mCCamPos, &active->mCCamPos},
        {&other->mCCamTop, &other->mCCamTop}, // not a followed row
    };
    for (const Case& c : cases) {
        MainGLCanvas_cls::SelectItem(c.selected);
        Menu(frame, FrameMain_cls::ID_MENU_REFRESH_TIMELINE);
        EXPECT_EQ(MainGLCanvas_cls::mspCSelectedItem, c.expected) << c.selected->mStrName;
    }
    MainGLCanvas_cls::SelectItem(nullptr);
}

TEST_F(SceneRefresh, TheDrawingFollowsTheActiveSlotsDriftAndLevelMapAndTheStatusBarItsFile)
{
    FrameMain_cls* frame = Start();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    MsgBoxRecorder boxes;
    // A steady drift of one voxel a frame along x.
    ASSERT_NE(OpenDriftingVolume(frame, 1.0), nullptr);
    FilterCtrl_cls* chain = slots->GetPFilterCtrl(0);
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    time->mCurrentFrame = 3;
    frame->UpdateDrawingData();
    const unsigned int size[3] = {4, 4, 4};
    double expected[3] = {0.0, 0.0, 0.0};
    chain->GetTranslate(expected, 3, time->GetMaxFrame(), size);
    EXPECT_GT(expected[0], 0.0);
    for (int a = 0; a < 3; ++a)
        EXPECT_DOUBLE_EQ(DrawingBlock_cls::msTranslate[a], expected[a]) << a;
    EXPECT_EQ(LevelMap_cls::mpThisCurrent, &slots->GetPDF3Active()->GetLevelMap());

    // Without the filter there is no drift; another slot brings its map.
    GCUndoList.UndoCurrent();
    ASSERT_EQ(dynamic_cast<FilterFixPosition_cls*>(chain->GetPItem(chain->GetItemCount() - 1)), nullptr);
    slots->SetActiveSlot(2);
    frame->UpdateDrawingData();
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(DrawingBlock_cls::msTranslate[a], 0.0) << a;
    EXPECT_EQ(LevelMap_cls::mpThisCurrent, &slots->GetPDF3Seq(2)->GetPDF3()->GetLevelMap());
    time->mCurrentFrame = 0;

    // 6106: field 1 names the active file by its folder, the gauge shows
    // the output progress unless it is -1.
    slots->SetActiveSlot(0);
    GOutputPercentage = 40;
    Menu(frame, FrameMain_cls::ID_MENU_REFRESH_STATUS);
    const std::filesystem::path file(mDir.file("drift.df3"));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1),
              wxString::FromUTF8("/" + file.parent_path().filename().string() + "/drift.df3"));
    EXPECT_EQ(frame->mpCGauge->GetValue(), 40);
    GOutputPercentage = -1;
    Menu(frame, FrameMain_cls::ID_MENU_REFRESH_STATUS);
    EXPECT_EQ(frame->mpCGauge->GetValue(), 40);
    GOutputPercentage = 100;

    // The list and colour refreshes run with and without their dialogs.
    for (int id : {FrameMain_cls::ID_MENU_REFRESH_CAMERA_LIST, FrameMain_cls::ID_MENU_REFRESH_CAMERA_COMBO,
                   FrameMain_cls::ID_MENU_REFRESH_COLOR_LISTS, FrameMain_cls::ID_MENU_REFRESH_COLOR_BARS})
        Menu(frame, id);
    frame->mpCCameraPathCtrl->OpenWindow(frame);
    for (int id : {FrameMain_cls::ID_MENU_REFRESH_CAMERA_COMBO, FrameMain_cls::ID_MENU_REFRESH_COLOR_BARS})
        Menu(frame, id);

    // A press on the "Sim. Box" form makes the box size the active row.
    ASSERT_NE(frame->mpCMNumBoxInformation, nullptr);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    frame->mpCMNumBoxInformation->OnMouse(press);
    EXPECT_TRUE(frame->IsPanelActive("[Box Size]"));

    // Choosing a play range takes the choice and refreshes the scene: the
    // drift filter, back by redo, moves the drawing at frame 3.
    GCUndoList.ExecCurrent();
    time->mCurrentFrame = 3;
    ASSERT_EQ(DrawingBlock_cls::msTranslate[0], 0.0);
    ASSERT_NE(frame->mpCMNumPlayOption, nullptr);
    wxComboBox* range = nullptr;
    for (wxWindow* child : frame->mpCMNumPlayOption->GetChildren())
        if (auto* combo = dynamic_cast<wxComboBox*>(child))
            range = combo;
    ASSERT_NE(range, nullptr);
    range->SetSelection(0);
    wxCommandEvent chosen(wxEVT_COMBOBOX, range->GetId());
    chosen.SetEventObject(range);
    chosen.SetInt(0);
    range->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(time->mPlayMode, 0);
    EXPECT_DOUBLE_EQ(DrawingBlock_cls::msTranslate[0], expected[0]);
    time->mPlayMode = TimeCtrl_cls::PLAY_FULL;
    time->mCurrentFrame = 0;
}

} // namespace

TEST_F(SceneRefresh, AnUndoRefreshesTheStereoDialogWhileItIsShown)
{
    FrameMain_cls* frame = Start();
    StereoGram_cls* stereo = frame->mpCStereoGram;
    ASSERT_NE(stereo, nullptr);
    // The focus distance is what the dialog's refresh computes anew.
    constexpr float kUntouched = -12345.0f;
    auto refreshed = [&](int level) {
        stereo->mStereoFocus = kUntouched;
        frame->mRefreshLevel = level;
        frame->UpdateDrawingData();
        return stereo->mStereoFocus != kUntouched;
    };
    Menu(frame, 6092);
    ASSERT_NE(stereo->mpCGUI, nullptr);
    ASSERT_TRUE(WaitFor([&] { return stereo->mpCGUI->IsShownOnScreen(); }, 3000));
    EXPECT_FALSE(refreshed(0));
    EXPECT_TRUE(refreshed(1));
    // Closed by its button: left alone.
    Press(stereo->mpCGUI, StereoGramGUI_cls::ID_CLOSE);
    ASSERT_TRUE(WaitFor([&] { return !stereo->mpCGUI->IsShownOnScreen(); }, 3000));
    EXPECT_FALSE(refreshed(1));
}

TEST_F(SceneRefresh, AnOpenedProjectShowsTheTreeRuleFieldsOfItsTreeType)
{
    FrameMain_cls* frame = Start();
    TreeBoxRule_cls* rules = mpMain->mpCTreeBoxRule;
    ASSERT_NE(rules, nullptr);
    Menu(frame, 6096);
    TreeBoxRuleGUI_cls* dialog = rules->mpCGUI;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }, 3000));
    // A project of a nested grid, read while the dialog shows an octree.
    rules->mCTreeType.mValue = TreeBoxRule_cls::TREE_NESTED;
    MsgBoxRecorder boxes;
    const std::string project = mDir.file("nested.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    rules->mCTreeType.mValue = 0;
    dialog->HideAndShowAll();
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_FALSE(Shown(TreeBoxRuleGUI_cls::mpCMNumRuleB, dialog->mNestScaleIndex));
    int asked = 0;
    {
        ModalDialogAnswerer user(Choose(project, &asked));
        Menu(frame, FrameMain_cls::ID_MENU_PROJECT_OPEN);
    }
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(WaitFor([&] { return Shown(TreeBoxRuleGUI_cls::mpCMNumRuleB, dialog->mNestScaleIndex); }, 5000));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(rules->GetTreeType(), static_cast<unsigned>(TreeBoxRule_cls::TREE_NESTED));
    EXPECT_TRUE(Shown(TreeBoxRuleGUI_cls::mpCMNumRuleB, dialog->mNestScaleIndex));
    EXPECT_FALSE(Shown(TreeBoxRuleGUI_cls::mpCMNumRuleB, dialog->mFocusIndex));
    EXPECT_EQ(boxes.count(), 0u);
}

// The tree dialog on the screen names the active slot's file, and its
// alias form, as it changes: a sequence opened, a step to its next frame,
// then a single file opened.
TEST_F(SceneRefresh, TheTreeDialogFollowsTheActiveFileWhileItShows)
{
    FrameMain_cls* frame = Start();
    TreeBoxRule_cls* rules = mpMain->mpCTreeBoxRule;
    Menu(frame, 6096);
    TreeBoxRuleGUI_cls* dialog = rules->mpCGUI;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }, 3000));
    rules->mCAliasFrom.mStrValue = "in00";
    rules->mCAliasTo.mStrValue = "hi00";
    rules->mCAliasUse.mValue = 1;
    dialog->HideAndShowAll();
    MultiNumericalInputsPanel_cls* form = TreeBoxRuleGUI_cls::mpCMNumRuleA;
    auto* path = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(dialog->mPathIndex));
    auto* converted = dynamic_cast<wxTextCtrl*>(form->GetPCwxWindow(dialog->mConvertedIndex));
    ASSERT_TRUE(path != nullptr && converted != nullptr);
    ASSERT_TRUE(WaitFor([&] { return path->IsShownOnScreen(); }, 3000));
    auto shows = [&](const std::string& file) {
        EXPECT_TRUE(WaitFor([&] { return path->GetValue() == wxString::FromUTF8(file); }, 5000)) << path->GetValue();
        std::string alias = file;
        alias.replace(alias.rfind("in00"), 4, "hi00");
        EXPECT_EQ(converted->GetValue(), wxString::FromUTF8(alias));
    };
    auto open = [&](const std::string& file) {
        int asked = 0;
        {
            ModalDialogAnswerer user(Choose(file, &asked));
            Menu(frame, 6001);
        }
        EXPECT_EQ(asked, 1);
        ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    };
    MsgBoxRecorder boxes;
    const std::string first = BallDf3("in0000.df3", 6), second = BallDf3("in0001.df3", 6);
    open(first);
    shows(first);
    Press(frame->mpCControlPanel, ControlPanel_cls::ID_BUTTON_STEP_FWD1);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(frame->GetTimeCtrl()->mCurrentFrame, 1);
    shows(second);
    const std::string single = BallDf3("in0017.df3", 6);
    open(single);
    shows(single);
    // Only the question a single file asks about the scene length.
    for (const MsgBoxRecorder::Shown& box : boxes.shown())
        EXPECT_EQ(box.caption, "Query") << box.message;
}

// An import of the render parameters of a nested grid with the alias rule
// on, while the tree dialog shows an octree: the dialog shows the nested
// grid's fields and the alias rows at once, as after an open.
TEST_F(SceneRefresh, AnImportShowsTheTreeRuleFieldsOfItsTreeType)
{
    FrameMain_cls* frame = Start();
    TreeBoxRule_cls* rules = mpMain->mpCTreeBoxRule;
    rules->mCTreeType.mValue = TreeBoxRule_cls::TREE_NESTED;
    rules->mCAliasUse.mValue = 1;
    const std::string project = mDir.file("nested.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    rules->mCTreeType.mValue = 0;
    rules->mCAliasUse.mValue = 0;
    Menu(frame, 6096);
    TreeBoxRuleGUI_cls* dialog = rules->mpCGUI;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }, 3000));
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_FALSE(Shown(TreeBoxRuleGUI_cls::mpCMNumRuleB, dialog->mNestScaleIndex));
    MsgBoxRecorder boxes;
    EXPECT_EQ(ImportByMenu(frame, 6009, project), 2);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(rules->GetTreeType(), static_cast<unsigned>(TreeBoxRule_cls::TREE_NESTED));
    ASSERT_EQ(rules->mCAliasUse.mValue, 1u);
    EXPECT_TRUE(Shown(TreeBoxRuleGUI_cls::mpCMNumRuleB, dialog->mNestScaleIndex));
    EXPECT_FALSE(Shown(TreeBoxRuleGUI_cls::mpCMNumRuleB, dialog->mFocusIndex));
    EXPECT_TRUE(Shown(TreeBoxRuleGUI_cls::mpCMNumRuleA, dialog->mFromIndex));
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
}

// A project that switches the tooltips off, opened or imported: Help >
// "ToolTip" shows the state read, and one click switches them on again.
TEST_F(SceneRefresh, TheToolTipCheckFollowsAProjectRead)
{
    FrameMain_cls* frame = Start();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_TRUE(bar->IsChecked(FrameMain_cls::ID_MENU_TOOLTIP));
    mpMain->SetToolTip(false);
    const std::string project = mDir.file("quiet.qvr");
    ASSERT_TRUE(frame->SaveConfigure(wxString::FromUTF8(project), true));
    mpMain->SetToolTip(true);
    MsgBoxRecorder boxes;
    ASSERT_TRUE(OpenProjectByMenu(frame, project));
    EXPECT_FALSE(mpMain->mCToolTip.mValue);
    EXPECT_FALSE(bar->IsChecked(FrameMain_cls::ID_MENU_TOOLTIP));
    // The user's click checks the item and switches the tooltips on.
    bar->Check(FrameMain_cls::ID_MENU_TOOLTIP, !bar->IsChecked(FrameMain_cls::ID_MENU_TOOLTIP));
    wxCommandEvent click(wxEVT_MENU, FrameMain_cls::ID_MENU_TOOLTIP);
    click.SetInt(bar->IsChecked(FrameMain_cls::ID_MENU_TOOLTIP) ? 1 : 0);
    click.SetEventObject(frame);
    frame->ProcessWindowEvent(click);
    EXPECT_TRUE(mpMain->mCToolTip.mValue);
    EXPECT_TRUE(bar->IsChecked(FrameMain_cls::ID_MENU_TOOLTIP));
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().message;
}

namespace {

using SceneRefreshTree = SceneRefresh;

// Whether the main box the first view would draw now is split.
bool MainBoxSplit(FrameMain_cls* frame) { return HotSpotOnlyTree::MainBoxSplit(frame->GetPCGLCanvas(0)); }

TEST_F(SceneRefreshTree, HotSpotEditsInTheirDialogRefineTheTreeWithoutATimeChange)
{
    FrameMain_cls* frame = Start();
    const HotSpotOnlyTree tree;
    Menu(frame, FrameMain_cls::ID_MENU_REFRESH);
    EXPECT_FALSE(MainBoxSplit(frame));

    // Add: a spot at the box centre.
    HotSpotGUI_cls* gui = AddHotSpotInItsDialog(frame);
    ASSERT_NE(gui, nullptr);
    EXPECT_TRUE(MainBoxSplit(frame)) << "after adding";

    // Assign: the spot moved far off the box.
    MultiNumericalInputsPanel_cls* form = gui->mpCMNumParam;
    ASSERT_NE(form, nullptr);
    static_cast<wxTextCtrl*>(form->Item(0).GetPCtrlWindow())->ChangeValue("20");
    form->UpdateFromText(0);
    form->AssignBase(0);
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(DrawingBlock_cls::msCHotSpot.GetSnapshot().size(), 1u);
    EXPECT_EQ(DrawingBlock_cls::msCHotSpot.GetSnapshot()[0][0], 20.0);
    EXPECT_FALSE(MainBoxSplit(frame)) << "after moving it away";

    // Back to the centre, then Remove.
    static_cast<wxTextCtrl*>(form->Item(0).GetPCtrlWindow())->ChangeValue("0");
    form->UpdateFromText(0);
    form->AssignBase(0);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(MainBoxSplit(frame)) << "after moving it back";
    {
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        Press(gui, HotSpotGUI_cls::ID_REMOVE);
        EXPECT_EQ(boxes.count(), 1u);
    }
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_TRUE(DrawingBlock_cls::msCHotSpot.GetSnapshot().empty());
    EXPECT_FALSE(MainBoxSplit(frame)) << "after removing";
}

// Runs `change`, which repaints the first view in its own way, and returns
// the picture the view shows once the change has settled: a frame rendered
// after it and whatever the queued refreshes drew then (a repaint of an
// unchanged frame shows the cached picture again).
std::vector<unsigned char> PictureAfter(MainGLCanvas_cls* view, const std::function<void()>& change)
{
    const int before = view->mRenderCount;
    change();
    if (!WaitFor([&] { return view->mRenderCount > before; }, 10000) || !QueuedEventsHandled())
        return {};
    return view->mVPicture;
}

// Pixels whose colour differs clearly between two pictures of one size.
size_t PixelsApart(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    if (a.size() != b.size())
        return a.size() + b.size();
    size_t apart = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        apart += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24;
    return apart;
}

// Each picture is built from the values evaluated for the frame it shows:
// an undo or redo of a hot-spot edit and a refresh that evaluates nothing
// first (after a changed depth limit of the tree) draw the tree as it is
// now, not as the frame before left it.
TEST_F(SceneRefreshTree, EveryPictureShowsTheTreeOfItsOwnFramesValues)
{
    FrameMain_cls* frame = Start();
    const HotSpotOnlyTree tree;
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    ASSERT_TRUE(WaitFor([&] { return view->IsShownOnScreen() && view->GetClientSize().GetWidth() > 40; }));
    // The blocks' outlines alone: the split tree draws inner edges.
    view->mCShowGrid.mValue = false;
    view->mCShowItems.mValue = false;
    view->mCShowBox.mValue = false;
    view->mCShowData.mValue = false;
    view->mCShowWire.mValue = true;
    view->mbKeepPicture = true;
    const auto refresh = [&] { Menu(frame, FrameMain_cls::ID_MENU_REFRESH); };
    const auto refreshViews = [&] { Menu(frame, FrameMain_cls::ID_MENU_REFRESH_GL); };
    const std::vector<unsigned char> whole = PictureAfter(view, refresh);
    ASSERT_FALSE(whole.empty());

    // A spot at the box centre, added in its dialog: one undo step.
    ASSERT_NE(AddHotSpotInItsDialog(frame), nullptr);
    const std::vector<unsigned char> split = PictureAfter(view, refresh);
    ASSERT_TRUE(HotSpotOnlyTree::MainBoxSplit(view));
    const size_t differ = PixelsApart(whole, split);
    ASSERT_GT(differ, 50u) << "the split tree draws as the whole box";

    const struct {
        const char* what;
        std::function<void()> change;
        bool split;
    } steps[] = {
        {"Edit > Undo", [&] { Menu(frame, wxID_UNDO); }, false},
        {"Edit > Redo", [&] { Menu(frame, wxID_REDO); }, true},
        {"Edit > Undo again", [&] { Menu(frame, wxID_UNDO); }, false},
        // The tree's own depth limit, with nothing evaluated before the views
        // are refreshed.
        {"depth limit 1", [&] { TreeBoxRule_cls::mspCThis->mCDepthMax.mValue = 1; refreshViews(); }, true},
        {"depth limit 0", [&] { TreeBoxRule_cls::mspCThis->mCDepthMax.mValue = 0; refreshViews(); }, false},
    };
    for (const auto& step : steps) {
        const std::vector<unsigned char> shown = PictureAfter(view, step.change);
        EXPECT_LT(PixelsApart(shown, step.split ? split : whole), differ / 10) << step.what;
    }
}

TEST_F(SceneRefreshTree, ATurnedBoxsCopiesAreDrawnFarToNearAsTheyStandInTheWorld)
{
    FrameMain_cls* frame = Start();
    // Three copies along y, the box turned 90 degrees about x by its
    // second angle: in the world they stand along z, at z = -2, 0 and 2.
    frame->AddFilterFromMenu(kFilterBoxCopy);
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    auto* copy = dynamic_cast<BoxCopy_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(copy, nullptr);
    copy->GetPCData()->mCCopy.mAValue[1] = true;
    copy->GetPCData()->mCFrom.mAValue[1] = -1;
    copy->GetPCData()->mCTo.mAValue[1] = 1;
    const double turn[4] = {0.0, 90.0, 0.0, 0.0};
    mpMain->mpCBoxRotate->ExecCommandInitSet(turn);
    Menu(frame, FrameMain_cls::ID_MENU_REFRESH);

    // The view's camera on the z axis at 10.
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    const PositionAndDirection_cls camera(0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    view->mCCamPos = camera;
    std::vector<DrawingBlock_cls> list;
    view->ConstructDrawingBoxes(list, camera);
    ASSERT_EQ(list.size(), 3u);
    const int offsets[3] = {-1, 0, 1};
    const double distances[3] = {12.0, 10.0, 8.0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i].mCopyOffset[1], offsets[i]) << "drawn " << i;
        EXPECT_NEAR(list[i].mDistance, distances[i], 1e-4) << "drawn " << i;
    }
}

TEST_F(SceneRefreshTree, TheViewsClipTheDriftingVolumeAsTheSceneDoes)
{
    FrameMain_cls* frame = Start();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    MsgBoxRecorder boxes;
    // A drift of 0.4 voxels of 4 at frame 0 along x, and a clip box that
    // keeps x from 0.5 to 0.9; the clip limits do not follow the tracking.
    ASSERT_NE(OpenDriftingVolume(frame, 0.4), nullptr);
    FilterCtrl_cls* chain = slots->GetPFilterCtrl(0);
    Menu(frame, 6042);
    auto* clip = dynamic_cast<FilterClipping_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(clip, nullptr);
    clip->GetPCData()->mCTargetStr.mStrValue = wxT("Volume");
    const double box[6] = {0.5, 0.0, 0.0, 0.9, 1.0, 1.0};
    clip->GetPCData()->GetPParamActive()->ExecCommandInitSet(box);
    struct FollowOff {
        FollowOff() { FilterClipping_cls::msCConfClippingFollowTracking.mValue = false; }
        ~FollowOff() { FilterClipping_cls::msCConfClippingFollowTracking.mValue = true; }
    } followOff;

    // A view draws.
    MainGLCanvas_cls* view = frame->GetPCGLCanvas(0);
    const int before = view->mRenderCount + view->mCachedCount;
    frame->PaintGLPanel(0, true);
    ASSERT_TRUE(WaitFor([&] { return view->mRenderCount + view->mCachedCount > before; }, 10000));
    EXPECT_NEAR(DrawingBlock_cls::msTranslate[0], 0.1, 1e-12);
    // The drift is taken off once: x from 0.4 to 0.8, as in the scene.
    EXPECT_NEAR(DrawingBlock_cls::msClipMin[0], 0.4, 1e-12);
    EXPECT_NEAR(DrawingBlock_cls::msClipMax[0], 0.8, 1e-12);
    double min[3] = {0.0, 0.0, 0.0}, max[3] = {1.0, 1.0, 1.0};
    for (unsigned int slot = 0; slot < 4; ++slot)
        slots->GetPFilterCtrl(slot)->GetClippingInformation(_("Volume"), min, max, slot == 0);
    EXPECT_DOUBLE_EQ(DrawingBlock_cls::msClipMin[0], min[0]);
    EXPECT_DOUBLE_EQ(DrawingBlock_cls::msClipMax[0], max[0]);
}

// ---------------------------------------------------------------------------
// A refresh while the user types: the field keeps what is typed until the
// user takes it over.

class TypingOverRefresh : public ProgramTest {
protected:
    static wxString TextOf(wxWindow* field)
    {
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(field))
            return spin->GetTextValue();
        return static_cast<wxTextCtrl*>(field)->GetValue();
    }
    // The field gets the keyboard focus and the text is typed over what it
    // shows with real key presses; nothing takes it over yet.
    static ::testing::AssertionResult TypeInto(wxWindow* field, const wxString& text)
    {
        field->SetFocus();
        if (!FocusWithin(field))
            return ::testing::AssertionFailure() << "the field did not get the focus";
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(field))
            spin->SetSelection(-1, -1);
        else
            static_cast<wxTextCtrl*>(field)->SelectAll();
        wxUIActionSimulator sim;
        sim.Text(text.utf8_str());
        if (!WaitFor([&] { return TextOf(field) == text; }, 5000))
            return ::testing::AssertionFailure() << "the field shows '" << TextOf(field) << "'";
        return ::testing::AssertionSuccess();
    }
    // The first editable number or text field shown in a window.
    static wxWindow* FirstField(wxWindow* window)
    {
        for (wxWindow* child : window->GetChildren()) {
            if (!child->IsShownOnScreen() || !child->IsEnabled() || child->IsTopLevel())
                continue;
            if (dynamic_cast<wxSpinCtrl*>(child) != nullptr)
                return child;
            if (auto* text = dynamic_cast<wxTextCtrl*>(child); text != nullptr && text->IsEditable() &&
                                                               !text->IsMultiLine())
                return text;
            if (wxWindow* inner = FirstField(child))
                return inner;
        }
        return nullptr;
    }
};

// The refreshes loading, render threads and panels ask for leave a frame
// number being typed in the time line's box; Enter or Tab moves the clock
// to it, and the box shows the clock again from then on.
TEST_F(TypingOverRefresh, TheFrameBoxKeepsAFrameNumberBeingTypedUntilItIsTakenOver)
{
    FrameMain_cls* frame = Start();
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    AtoiTextCtrl_cls* box = frame->mpCDF3SeqCtrl->mpCDF3SeqGUI->mpCTextCurrentFrame;
    struct Case {
        const char* how;
        int key;
        int frame;
    };
    const Case cases[] = {{"Enter", WXK_RETURN, 12}, {"Tab", WXK_TAB, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const int before = time->mCurrentFrame;
        const wxString typed = wxString::Format("%d", c.frame);
        ASSERT_TRUE(TypeInto(box, typed));
        Menu(frame, 6103);
        ASSERT_TRUE(QueuedEventsHandled());
        time->UpdateDF3SeqGUI(false);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(box->GetValue(), typed) << "a refresh replaced the frame number being typed";
        EXPECT_EQ(time->mCurrentFrame, before);
        wxUIActionSimulator().Char(c.key);
        EXPECT_TRUE(WaitFor([&] { return time->mCurrentFrame == c.frame; }, 5000)) << time->mCurrentFrame;
        ASSERT_TRUE(QueuedEventsHandled());
        // Taken over, the box follows the clock again.
        time->SetIndex(3);
        time->UpdateDF3SeqGUI(false);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(box->GetValue(), "3");
    }
}

// Every drawing of a playing animation refreshes the material dialog and
// the panel of the object under it: a number being typed into either stays
// under the cursor, and Tab takes it over.
TEST_F(TypingOverRefresh, NumbersBeingTypedIntoTheMaterialDialogAndAnObjectPanelSurvivePlayback)
{
    for (int i = 0; i < 3; ++i)
        BallDf3(wxString::Format("ball%04d.df3", i).ToStdString(), 10);
    FrameMain_cls* frame = Start();
    mpMain->AddFileSequence(wxString::FromUTF8(mDir.file("ball0000.df3")), true);
    ASSERT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000));
    TimeCtrl_cls* time = frame->GetTimeCtrl();
    ASSERT_GE(time->GetMaxFrame(), 2);

    frame->AddFilterFromMenu(kFilterIsosurface);
    ASSERT_TRUE(QueuedEventsHandled());
    FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
    auto* iso = dynamic_cast<PovIsosurface_cls*>(chain->GetPItem(chain->GetItemCount() - 1));
    ASSERT_NE(iso, nullptr);
    MultiNumericalInputsPanel_cls* panel = iso->GetPForm();
    ASSERT_NE(panel, nullptr);
    double* level = &iso->GetPCData()->GetPInterpolated()[PovIsosurfaceData_cls::kLevelValue];
    AtofTextCtrl_cls* levelField = nullptr;
    for (int i = 0; i <= panel->GetLastVCIndex(); ++i)
        if (panel->Item(i).mType == 3 && panel->Item(i).mpVariable == level)
            levelField = dynamic_cast<AtofTextCtrl_cls*>(panel->GetPCwxWindow(i));
    ASSERT_NE(levelField, nullptr);

    Menu(frame, 6093);
    TexPropertyCtrl_cls* material = frame->GetTexPropertyCtrl();
    ASSERT_TRUE(WaitFor([&] { return material->mpCGUI != nullptr && material->mpCGUI->IsShownOnScreen(); }));
    MultiNumericalInputsPanel_cls* form = material->mpCGUI->mpCMNumMain;
    AtofTextCtrl_cls* specular = nullptr;
    for (int i = 0; i <= form->GetLastVCIndex(); ++i)
        if (form->Item(i).mpVariable == &material->mTexColorSpecular)
            specular = dynamic_cast<AtofTextCtrl_cls*>(form->GetPCwxWindow(i));
    ASSERT_NE(specular, nullptr);

    struct Case {
        const char* name;
        AtofTextCtrl_cls* field;
        const char* typed;
        std::function<double()> value;
    };
    const Case cases[] = {
        {"material dialog's Specular", specular, "0.375", [&] { return double(material->mTexColorSpecular); }},
        {"isosurface panel's critical value", levelField, "37.5", [&] { return *level; }},
    };
    time->mCRepeat.mValue = true;
    Press(frame->mpCControlPanel, ControlPanel_cls::ID_BUTTON_PLAY_FWD1);
    ASSERT_TRUE(time->mbPlay);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TypeInto(c.field, c.typed));
        // Two more frames are drawn while the text waits.
        for (int k = 0; k < 2; ++k) {
            const int shown = time->mCurrentFrame;
            ASSERT_TRUE(WaitFor([&] { return time->mCurrentFrame != shown; }, 20000));
            ASSERT_TRUE(QueuedEventsHandled());
        }
        EXPECT_TRUE(HasFocusIn(c.field));
        EXPECT_EQ(c.field->GetValue(), c.typed) << "a frame of the playing animation replaced what is typed";
        wxUIActionSimulator().Char(WXK_TAB);
        EXPECT_TRUE(WaitFor([&] { return c.value() == std::stod(c.typed); }, 5000))
            << c.value() << " field " << c.field->GetValue() << " focus " << HasFocusIn(c.field);
    }
    Press(frame->mpCControlPanel, ControlPanel_cls::ID_BUTTON_PLAY_FWD1);
    EXPECT_TRUE(WaitFor([&] { return !time->mbPlay; }, 5000));
}

// A dialog already on the screen, chosen again by its menu, only comes to
// the front: what is being typed into it stays.
TEST_F(TypingOverRefresh, ADialogOnScreenOpenedAgainByItsMenuKeepsWhatIsTyped)
{
    FrameMain_cls* frame = Start();
    for (int id : {6091, 6092, 6093, 6094, 6095, 6096, 6097, 6069}) {
        SCOPED_TRACE(id);
        std::set<wxWindow*> before;
        for (wxWindow* w : wxTopLevelWindows)
            if (w->IsShown())
                before.insert(w);
        Menu(frame, id);
        wxDialog* dialog = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<wxDialog*>(w); d != nullptr && d->IsShownOnScreen() && before.count(w) == 0)
                    dialog = d;
            return dialog != nullptr;
        }, 10000));
        ASSERT_TRUE(QueuedEventsHandled());
        wxWindow* field = FirstField(dialog);
        // The stereo settings hold sliders and lists only; the hot-spot
        // fields wait for a first hot spot.
        if (field == nullptr && (id == 6092 || id == 6097)) {
            dialog->Hide();
            continue;
        }
        ASSERT_NE(field, nullptr) << dialog->GetTitle();
        // A number other than the one shown.
        const wxString typed = TextOf(field) == "3" ? "2" : "3";
        ASSERT_TRUE(TypeInto(field, typed)) << dialog->GetTitle();
        Menu(frame, id);
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_TRUE(dialog->IsShownOnScreen());
        EXPECT_EQ(TextOf(field), typed) << dialog->GetTitle();
        dialog->Hide();
        ASSERT_TRUE(QueuedEventsHandled());
    }
}

} // namespace

// The progress gauge sits over status field 2 through every resize of the
// window, and shows inside the bar while a job runs.
TEST_F(SceneRefresh, TheGaugeFollowsTheThirdStatusFieldThroughResizes)
{
    FrameMain_cls* frame = Start();
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    wxGauge* gauge = frame->mpCGauge;
    ASSERT_NE(gauge, nullptr);
    auto wanted = [bar] {
        wxRect field;
        bar->GetFieldRect(2, field);
        return wxRect(field.x, field.y + 2, field.width, field.height - 4);
    };
    for (const wxSize& size : {wxSize(900, 700), wxSize(1200, 800), wxSize(800, 600)}) {
        SCOPED_TRACE(size.x);
        frame->SetSize(size);
        ASSERT_TRUE(WaitFor([&] { return frame->GetSize() == size && bar->GetSize().x > size.x / 2; }, 5000));
        EXPECT_TRUE(WaitFor([&] { return gauge->GetRect() == wanted() && wanted().GetRight() < bar->GetSize().x; },
                            5000))
            << "gauge at " << gauge->GetRect().x << " wide " << gauge->GetRect().width << ", field 2 at "
            << wanted().x << " wide " << wanted().width << ", the bar " << bar->GetSize().x << " wide";
        EXPECT_EQ(gauge->GetRange(), 100);
        GOutputPercentage = 40;
        frame->UpdateStatusText();
        EXPECT_TRUE(gauge->IsShown());
        EXPECT_LE(gauge->GetRect().GetRight(), bar->GetClientSize().x) << "the gauge lies past the bar's end";
        GOutputPercentage = 100;
        frame->UpdateStatusText();
    }
}
