// The strips above the rows: the region slider under the real mouse, the
// load-state strip's play-mode menu.
#include <wx/menu.h>

#include "TimeLineFixture.h"
#include "timeline/clsTLPanelAA.h"
#include "timeline/clsTLPanelMemory.h"

namespace {
class Strips : public TimeLineTest {
protected:
    void SetUp() override
    {
        TimeLineTest::SetUp();
        MakeTimeLine();
        AddRow("Glow", {20});
        ShowAll();
    }
    wxPoint OnStrip(TLPanel_cls* strip, int frame, int rangeStart, int rangeEnd)
    {
        const int w = strip->GetClientSize().GetWidth();
        return strip->ClientToScreen(
            wxPoint(TLPanelBase_cls::MapFrame(frame, rangeStart, rangeEnd, w, TLPanelBase_cls::kMargin),
                    strip->GetClientSize().GetHeight() / 2));
    }
};
} // namespace

TEST_F(Strips, DraggingTheActiveAreaEndAndTheCurrentFrameMarker)
{
    TLPanelAA_cls* aa = mpGUI->mpCTLPanelAA;
    // The end handle lies just right of the area's end column.
    const wxPoint end = OnStrip(aa, 100, 0, 100) + wxPoint(3, 0);
    DragFromTo(end, OnStrip(aa, 60, 0, 100) + wxPoint(3, 0));
    EXPECT_NEAR(mClock.mCActiveAreaMax.mValue, 60, 1);
    EXPECT_EQ(mClock.mCActiveAreaMin.mValue, 0);

    // The marker: the current frame follows the pointer.
    mRefreshes = 0;
    DragFromTo(OnStrip(aa, 0, 0, 100), OnStrip(aa, 30, 0, 100));
    EXPECT_NEAR(mClock.mCurrentFrame, 30, 1);
    EXPECT_GE(mRefreshes, 1);
}

TEST_F(Strips, ThePlayModeMenuKeepsOneModeChecked)
{
    TLPanelMemory_cls* memory = mpGUI->mpCTLPanelMemory;
    wxMenu* menu = memory->GetPMenu();
    mClock.mPlayMode = TimeCtrl_cls::PLAY_FULL;
    memory->UpdateMenu();
    EXPECT_TRUE(menu->IsChecked(TLPanelMemory_cls::ID_MENU_PLAY_FULL));
    EXPECT_FALSE(menu->IsChecked(TLPanelMemory_cls::ID_MENU_PLAY_ON_TEXTURE));

    // Choosing "On Memory Z": the toolkit has checked it.
    menu->Check(TLPanelMemory_cls::ID_MENU_PLAY_ON_TEXTURE + 2, true);
    memory->ApplyPlayModeMenu();
    EXPECT_EQ(mClock.mPlayMode, TimeCtrl_cls::PLAY_ON_MEMORY_Z);
    memory->UpdateMenu();
    EXPECT_FALSE(menu->IsChecked(TLPanelMemory_cls::ID_MENU_PLAY_FULL));

    // Choosing the current mode again unchecks it: nothing changes, and the
    // menu shows it checked at the next opening.
    menu->Check(TLPanelMemory_cls::ID_MENU_PLAY_ON_TEXTURE + 2, false);
    memory->ApplyPlayModeMenu();
    EXPECT_EQ(mClock.mPlayMode, TimeCtrl_cls::PLAY_ON_MEMORY_Z);
    memory->UpdateMenu();
    EXPECT_TRUE(menu->IsChecked(TLPanelMemory_cls::ID_MENU_PLAY_ON_TEXTURE + 2));
}
