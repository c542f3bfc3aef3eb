#include <map>

#include <wx/frame.h>

#include "harness/GuiTest.h"
#include "widgets/clsPendEventList.h"

namespace {
// A window that counts the size and child-focus events it receives.
class CountingWindow : public wxWindow {
public:
    explicit CountingWindow(wxWindow* parent) : wxWindow(parent, wxID_ANY)
    {
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            if (e.GetSize() == wxSize(0, 0))
                ++mSizes;
        });
        Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
            if (e.GetWindow() == nullptr)
                ++mFocus;
        });
    }
    int mSizes = 0;
    int mFocus = 0;
};

class PendEventListTest : public GuiTest {
protected:
    void SetUp() override
    {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "pend");
        for (auto& w : mpWin)
            w = new CountingWindow(mpFrame);
        ASSERT_TRUE(Drain());
        for (auto* w : mpWin)
            w->mSizes = w->mFocus = 0;
    }
    // Until every event queued so far for the frame and its windows has
    // been handled.
    bool Drain()
    {
        bool all = WaitForQueuedEvents(mpFrame);
        for (auto* w : mpWin)
            all = WaitForQueuedEvents(w) && all;
        return all;
    }
    wxFrame* mpFrame = nullptr;
    CountingWindow* mpWin[4] = {};
};
} // namespace

TEST_F(PendEventListTest, ServesLiveEntriesLaterThroughTheQueue)
{
    PendEventList_cls list;
    list.PendEventLists(); // empty: nothing to do
    void* slot0 = mpWin[0];
    void* slot1 = mpWin[1];
    list.AddPendEventListIfnotExist(&slot0, mpWin[0], 1);
    list.AddPendEventListIfnotExist(&slot1, mpWin[1], 0);
    // The same window again with another slot and kind: the first entry stays.
    void* other = mpWin[0];
    list.AddPendEventListIfnotExist(&other, mpWin[0], 0);
    ASSERT_EQ(list.mVpCWindow.size(), 2u);
    EXPECT_EQ(list.mVppOwnerSlot[0], &slot0);
    EXPECT_EQ(list.mVKind[0], 1);

    list.PendEventLists();
    EXPECT_EQ(mpWin[0]->mSizes, 0); // queued, not sent
    ASSERT_TRUE(Drain());
    EXPECT_EQ(mpWin[0]->mSizes, 1);
    EXPECT_EQ(mpWin[0]->mFocus, 0);
    EXPECT_EQ(mpWin[1]->mFocus, 1);
    EXPECT_EQ(mpWin[1]->mSizes, 0);
    EXPECT_EQ(list.mVpCWindow.size(), 2u);
}

TEST_F(PendEventListTest, StaleEntriesGoOneAPassLastFirst)
{
    PendEventList_cls list;
    void* live = mpWin[0];
    void* cleared = mpWin[1];
    void* replaced = mpWin[2];
    void* forever = mpWin[3];
    list.AddPendEventListIfnotExist(&live, mpWin[0], 1);
    list.AddPendEventListIfnotExist(&cleared, mpWin[1], 1);
    list.AddPendEventListIfnotExist(&replaced, mpWin[2], 0);
    list.AddPendEventListIfnotExist(&forever, mpWin[3], 2);
    cleared = nullptr;    // the owner cleared its slot
    replaced = mpWin[0];  // the owner now keeps another window

    list.PendEventLists();
    ASSERT_TRUE(Drain());
    // The later stale entry went first.
    ASSERT_EQ(list.mVpCWindow.size(), 3u);
    EXPECT_EQ(list.mVpCWindow[1], mpWin[1]);
    EXPECT_EQ(list.mVpCWindow[2], mpWin[3]);

    list.PendEventLists();
    ASSERT_TRUE(Drain());
    ASSERT_EQ(list.mVpCWindow.size(), 2u);
    EXPECT_EQ(list.mVpCWindow[0], mpWin[0]);
    EXPECT_EQ(list.mVpCWindow[1], mpWin[3]);

    list.PendEventLists();
    ASSERT_TRUE(Drain());
    // The live entry was served at every pass, the stale ones never, and
    // the entry of an unknown kind stays without ever being served.
    EXPECT_EQ(mpWin[0]->mSizes, 3);
    EXPECT_EQ(mpWin[1]->mSizes + mpWin[1]->mFocus, 0);
    EXPECT_EQ(mpWin[2]->mSizes + mpWin[2]->mFocus, 0);
    EXPECT_EQ(mpWin[3]->mSizes + mpWin[3]->mFocus, 0);
    EXPECT_EQ(list.mVpCWindow.size(), 2u);
}
