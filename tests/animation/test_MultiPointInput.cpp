// Point sets: the dialog that is also the list, its selector form, and the
// active point kept in step with the active time-line row.
#include <wx/sizer.h>

#include "AnimGLSupport.h"
#include "animation/clsMultiPointInput.h"
#include "animation/clsMultiPointInputGUI.h"
#include "animation/clsTimeCtrl.h"
#include "app/clsFrameMain.h"
#include "harness/TestSupport.h"
#include "timeline/clsDF3SeqGUI.h"
#include "timeline/clsParametersPanel.h"
#include "gldraw/clsDrawItem.h"
#include "volume/clsDF3SeqCtrl.h"
#include "widgets/clsMultiNumericalInputsPanel.h"

namespace {

// The constructor gives these ids to the two buttons and binds its handlers to them. Add() builds
// its event with the same add id.
constexpr int kAddId = 7001;
constexpr int kRemoveId = 7002;

// A small concrete dialog for points of five values, of which just the first is shown, through mX.
// It brings what the base class leaves to its users: the buttons, the value panel and the refill
// of that panel when another point becomes active.
class SpotsGUI : public MultiPointInputGUI_cls {
public:
    SpotsGUI(wxWindow* parent, MultiPointInput_cls* owner)
        : MultiPointInputGUI_cls(parent, owner, "Spots", wxDefaultPosition, wxDefaultSize, L"HOTSPOT_NUM=",
                                 L"HSpot", 5, wxString())
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        SetMNumMain(sizer, kAddId, kRemoveId);
        SetMNumParam(sizer);
        SetSizer(sizer);
        Bind(wxEVT_BUTTON, &SpotsGUI::OnButtonAdd, this, kAddId);
        Bind(wxEVT_BUTTON, &SpotsGUI::OnButtonRemove, this, kRemoveId);
    }
    void ReadStrLinePropagate() override {}
    void SetMNumParam(wxBoxSizer* sizer) override
    {
        InitializeMNumPanel(&mpCMNumParam, this, 0);
        mpCMNumParam->CombinePointer(3, &mX, "x");
        mpCMNumParam->FinishSetting(sizer, true);
        UpdateComboBoxPropagate();
    }
    void UpdateActiveOnTL() override { mpCOwner->UpdateActiveOnTL(); }
    // Loads the first current value of the active point into mX, or 0 when the list has no active
    // point. The counter lets a test tell a real change of point from a tag that was ignored.
    void ReconnectMNumParam() override
    {
        ++mReconnects;
        Parameters_cls* p = GetPActiveItem();
        mX = p != nullptr ? p->mpCurrentValue[0] : 0.0;
    }
    // The panel is handed the address of this member in SetMNumParam, so it has to live as long as
    // the dialog.
    double mX = 0.0;
    int mReconnects = 0;
};

class Spots : public MultiPointInput_cls {
public:
    // The dialog made here is the one kept in mpCGUI, which is what makes the static_cast in GUI()
    // valid.
    void InitGUI(wxWindow* parent) override { SetPGUI(new SpotsGUI(parent, this)); }
    SpotsGUI* GUI() { return static_cast<SpotsGUI*>(mpCGUI); }
};

class PointSetTest : public AnimGLTest {
protected:
    // The order matters: the time-line window is created and registered with the lists before the
    // point set gets its parent, so that points added later find a place for their rows.
    void SetUp() override
    {
        AnimGLTest::SetUp();
        Parameters_cls::SetFrameNumber(100, 1);
        mpMain = new FrameMain_cls();
        mpSlots = new DF3SeqCtrl_cls(mpMain, &mClock);
        mpSlots->mpCDF3SeqGUI = new DF3SeqGUI_cls(mpMain, &mClock);
        mpMain->mpCDF3SeqCtrl = mpSlots;
        MultiParameters_cls::InitializeStaticMembers(mpSlots->mpCDF3SeqGUI);
        // Counts the refresh commands that reach the main frame. They arrive through the event
        // queue, so a test drains the queue before it sets the counter to zero.
        mpMain->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++mRefreshes; }, FrameMain_cls::ID_MENU_REFRESH);
        mSpots.SetTag("[HSpot]");
        mSpots.SetParent(mpMain);
        mSpots.SetParent(nullptr); // only the first call counts
    }
    // The undo steps go first, while the points and rows they act on still exist. The frame's
    // pointer is cleared before the slots are deleted, so it is not left dangling.
    void TearDown() override
    {
        GCUndoList.Clear();
        MultiParameters_cls::InitializeStaticMembers(nullptr);
        mpMain->mpCDF3SeqCtrl = nullptr;
        delete mpSlots;
        AnimGLTest::TearDown();
    }
    ParametersPanelList_cls& Rows() { return *mpSlots->mpCDF3SeqGUI->mpCParametersPanelList; }
    SpotsGUI& Dlg() { return *mSpots.GUI(); }
    bool RemoveEnabled() { return Dlg().mpCMNumMain->Item(Dlg().mRemoveButtonIndex).mpCtrl->IsEnabled(); }
    // Calls the handler directly instead of going through the button, so the points exist on
    // return and no wait is needed.
    void Add(int n)
    {
        wxCommandEvent click(wxEVT_BUTTON, kAddId);
        for (int i = 0; i < n; ++i)
            Dlg().OnButtonAdd(click);
    }

    TimeCtrl_cls mClock;
    FrameMain_cls* mpMain = nullptr;
    DF3SeqCtrl_cls* mpSlots = nullptr;
    Spots mSpots;
    int mRefreshes = 0;
};

} // namespace

TEST_F(PointSetTest, AddAndRemoveThroughTheButtons)
{
    ASSERT_NE(mSpots.mpCGUI, nullptr);
    EXPECT_EQ(mSpots.mpCDialog, mSpots.mpCGUI);
    EXPECT_FALSE(RemoveEnabled());
    EXPECT_FALSE(Dlg().mpCMNumParam->IsEnabled());

    // The "+" button posts its id to the dialog.
    wxButton* plus = static_cast<wxButton*>(Dlg().mpCMNumMain->Item(Dlg().mAddButtonIndex).mpCtrl);
    wxCommandEvent click(wxEVT_BUTTON, plus->GetId());
    plus->GetEventHandler()->ProcessEvent(click);
    // The click reaches the list by a posted event, so the point appears only after the event loop
    // has run; the wait gives it up to two seconds.
    ASSERT_TRUE(WaitFor([&] { return Dlg().GetItemNum() == 1; }, 2000));
    EXPECT_EQ(Dlg().mActiveItem, 0);
    EXPECT_TRUE(RemoveEnabled());
    EXPECT_TRUE(Dlg().mpCMNumParam->IsEnabled());
    EXPECT_TRUE(Rows().IsActive("[HSpot]0"));
    EXPECT_EQ(mSpots.GetSelectedIndex(), 0);

    MsgBoxRecorder boxes;
    // The same question is answered twice: No keeps the point, Yes removes it. That gives the two
    // recorded boxes, and the later call on the empty list must not add a third.
    boxes.Answer(wxID_NO);
    EXPECT_FALSE(Dlg().RemoveItem());
    EXPECT_EQ(Dlg().GetItemNum(), 1u);
    boxes.Answer(wxID_YES);
    EXPECT_TRUE(Dlg().RemoveItem());
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().caption, "Remove Item");
    EXPECT_EQ(boxes.last().message, "Remove Item 0 ?\n");
    EXPECT_EQ(Dlg().GetItemNum(), 0u);
    EXPECT_EQ(Dlg().mActiveItem, 0);
    EXPECT_FALSE(RemoveEnabled());
    EXPECT_FALSE(Dlg().mpCMNumParam->IsEnabled());
    EXPECT_FALSE(Dlg().RemoveItem()); // empty: no question
    EXPECT_EQ(boxes.count(), 2u);

    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(Dlg().GetItemNum(), 1u);
}

TEST_F(PointSetTest, ActivePointFollowsTheTimeLineRow)
{
    Add(3);
    // The selected index is taken from the active row, not from mActiveItem, so without an active
    // row it is -1.
    Rows().DeactivateAllPanel(true);
    EXPECT_EQ(mSpots.GetSelectedIndex(), -1);

    const int before = Dlg().mReconnects;
    mSpots.UpdateActiveFromTag("[HSpot]1");
    EXPECT_EQ(Dlg().mActiveItem, 1);
    EXPECT_EQ(Dlg().mReconnects, before + 1);
    mSpots.UpdateActiveFromTag("[HSpot]3"); // same length, no such point
    mSpots.UpdateActiveFromTag("[HSpot]10");
    EXPECT_EQ(Dlg().mActiveItem, 1);
    EXPECT_EQ(Dlg().mReconnects, before + 1);

    // Refreshes still queued from adding the points would otherwise be counted for
    // UpdateActiveOnTL.
    EXPECT_TRUE(WaitForQueuedEvents());
    mRefreshes = 0;
    mSpots.UpdateActiveOnTL();
    EXPECT_TRUE(Rows().IsActive("[HSpot]1"));
    EXPECT_FALSE(Rows().IsActive("[HSpot]2"));
    EXPECT_EQ(mSpots.GetSelectedIndex(), 1);
    EXPECT_TRUE(WaitForQueuedEvents());
    // The list's refresh, and the time line's when the active row changed.
    EXPECT_GE(mRefreshes, 1);

    // Removing the active last point makes the new last point active.
    MsgBoxRecorder boxes;
    boxes.Answer(wxID_YES);
    // Index 2 is the last of three points. After its removal only 0 and 1 are left, so the active
    // index has to drop to 1 and the row has to follow.
    Dlg().mActiveItem = 2;
    ASSERT_TRUE(Dlg().RemoveItem());
    EXPECT_EQ(Dlg().mActiveItem, 1);
    EXPECT_TRUE(Rows().IsActive("[HSpot]1"));
    EXPECT_EQ(Rows().mVpCPanel.size(), 2u);
}

TEST_F(PointSetTest, PathsDrawInTheColoursOfTheirRowsAndEvaluate)
{
    ASSERT_TRUE(mbContextOk);
    SetOrthoView(64, 4.0);
    DrawItem_cls::mStepNum = 10;
    DrawItem_cls::mInterval = 1;
    Add(2);
    Rows().DeactivateAllPanel(true);
    for (Parameters_cls& p : Dlg().mVCParameters)
        p.mpCurrentValue[0] = 99.0; // stale values
    const float* inactive = Dlg().mVCParameters[0].GetPColor(false, true);
    const float* active = Dlg().mVCParameters[0].GetPColor(true, true);
    // Compares only red and green of the first vertex, within 0.01, so the two row colours must
    // differ in one of these for the checks below to mean anything.
    auto hasColor = [](const std::vector<FeedbackPrimitive>& prims, const float* c) {
        for (const FeedbackPrimitive& p : prims) {
            if (std::fabs(p.vertices[0].rgba[0] - c[0]) < 0.01f && std::fabs(p.vertices[0].rgba[1] - c[1]) < 0.01f)
                return true;
        }
        return false;
    };
    auto prims = CaptureFeedback([&] { mSpots.DrawGLPath(0, 0.1, -1); });
    EXPECT_TRUE(hasColor(prims, inactive));
    EXPECT_FALSE(hasColor(prims, active));
    EXPECT_EQ(Dlg().mVCParameters[1].mpCurrentValue[0], 0.0); // evaluated again

    Rows().Activate("[HSpot]1");
    // With index 1 just that point is drawn: the inactive colour of point 0 is missing, and hiding
    // point 1 below leaves no output at all.
    prims = CaptureFeedback([&] { mSpots.DrawGLPath(0, 0.1, 1); });
    EXPECT_TRUE(hasColor(prims, active));
    EXPECT_FALSE(hasColor(prims, inactive));
    // A hidden point draws nothing.
    Dlg().mVCParameters[1].mCVisible.mValue = false;
    EXPECT_TRUE(CaptureFeedback([&] { mSpots.DrawGLPath(0, 0.1, 1); }).empty());
    ExpectNoGLError();
}

TEST_F(PointSetTest, ApplyStoresOnlyChangedValues)
{
    Add(1);
    Parameters_cls& spot = Dlg().mVCParameters[0];
    spot.ExecCommandTimeDependent(true);
    GCUndoList.Clear();
    Parameters_cls::msCurrentDoubleIndex = 0.5;
    // Fills the edit buffer with the curve's own values at 0.5, so the first apply finds no
    // difference and records nothing.
    spot.GetPInterpolatedValue(0.5);
    Dlg().OnApplyBase();
    EXPECT_EQ(spot.GetKeyNumber(), 1u);
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);

    EXPECT_TRUE(WaitForQueuedEvents());
    mRefreshes = 0;
    // Now the buffer is off the curve. The apply adds a key at the current time 0.5 beside the one
    // at 0, marks the camera position for an update and asks for exactly one refresh.
    spot.mpCurrentValue[0] = 2.5;
    Dlg().OnApplyBase();
    EXPECT_EQ(KeyTimes(spot), (std::vector<double>{0.0, 0.5}));
    EXPECT_TRUE(mpMain->mbUpdateCameraPos);
    EXPECT_TRUE(WaitForQueuedEvents());
    EXPECT_EQ(mRefreshes, 1);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(spot.GetKeyNumber(), 1u);
}
