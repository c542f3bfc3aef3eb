/*
 * Drives the main window's undo and redo menu commands against the global history and checks which
 * steps lead to a texture rebuild. Edit records a redo and undo pair that writes the fixture's
 * mValue and runs it, and Menu sends the command synchronously, so the value can be checked at
 * once. The rebuild request arrives later as a queued menu event, which the handler bound in SetUp
 * counts, so tests must run the event loop before reading mRebuilds.
 */
#include <gtest/gtest.h>

#include "app/clsFrameMain.h"
#include "base/clsUndoManager.h"
#include "ProgramFixture.h"
#include "harness/GuiTest.h"

namespace {

// Keeps a reference to its target, so the target must outlive the history entry.
class SetValueCommand : public CommandItem_cls {
public:
    SetValueCommand(int& target, int value, int type) : mTarget(target), mValue(value) { mCommandType = type; }
    bool Execute(bool) override
    {
        mTarget = mValue;
        return false;
    }

private:
    int& mTarget;
    int mValue;
};

class FrameMainUndo : public GuiTest {
protected:
    void SetUp() override
    {
        ResetHistory();
        mpFrame = new FrameMain_cls();
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++mRebuilds; },
                      FrameMain_cls::ID_MENU_REBUILD_TEXTURES);
    }
    void TearDown() override
    {
        // The recorded commands refer to this fixture's mValue and must be gone before it is.
        ResetHistory();
        GuiTest::TearDown();
    }
    static void ResetHistory()
    {
        GCUndoList.Clear();
        GCUndoList.ResetBlockDepth();
    }
    // Records an edit of mValue from `from` to `to` and performs it.
    void Edit(int from, int to, int type)
    {
        GCUndoList.SetNewCommand(new SetValueCommand(mValue, to, type), new SetValueCommand(mValue, from, type));
        GCUndoList.ExecCurrent();
    }
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        mpFrame->ProcessWindowEvent(event);
    }

    FrameMain_cls* mpFrame = nullptr;
    int mValue = 0;
    int mRebuilds = 0;
};

TEST_F(FrameMainUndo, ColourStepInABlockQueuesATextureRebuild)
{
    Edit(0, 1, 0);
    GCUndoList.OpenBlock();
    Edit(1, 2, 0);
    // The block is undone as one step, 3 back to 1, and reports 12 although its other edit has
    // type 0.
    Edit(2, 3, 12);
    GCUndoList.CloseBlock();

    Menu(wxID_UNDO);
    EXPECT_EQ(mValue, 1);
    EXPECT_EQ(mpFrame->mLastUndoRedoType, 12);
    EXPECT_EQ(mRebuilds, 0); // queued, not sent
    EXPECT_TRUE(WaitFor([&] { return mRebuilds == 1; }, 2000));

    Menu(wxID_REDO);
    EXPECT_EQ(mValue, 3);
    EXPECT_EQ(mpFrame->mLastUndoRedoType, 12);
    EXPECT_TRUE(WaitFor([&] { return mRebuilds == 2; }, 2000));
}

TEST_F(FrameMainUndo, OnlyBitFourRebuildsTextures)
{
    struct Case { int type; int rebuilds; };
    // 8 lacks bit 4, while 5 is 4 + 1 and has it.
    for (const Case& c : {Case{0, 0}, Case{8, 0}, Case{4, 1}, Case{5, 1}}) {
        ResetHistory();
        mRebuilds = 0;
        Edit(0, 1, 0);
        Edit(1, 2, c.type);
        Menu(wxID_UNDO);
        EXPECT_EQ(mValue, 1);
        EXPECT_EQ(mpFrame->mLastUndoRedoType, c.type);
        // Without emptying the queue, an expected count of 0 would pass before a late rebuild
        // arrived.
        ASSERT_TRUE(QueuedEventsHandled());
        EXPECT_EQ(mRebuilds, c.rebuilds) << "type " << c.type;
    }
}

TEST_F(FrameMainUndo, NothingToUndoChangesNothing)
{
    // Undoing the first step of the history refreshes by its type too.
    Edit(0, 1, 12);
    // No step here has type -1, so a changed value proves the undo wrote it.
    mpFrame->mLastUndoRedoType = -1;
    Menu(wxID_UNDO);
    EXPECT_EQ(mValue, 0);
    EXPECT_EQ(mpFrame->mLastUndoRedoType, 12);
    EXPECT_TRUE(WaitFor([&] { return mRebuilds > 0; }, 5000));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(mRebuilds, 1);
    // With nothing left to undo nothing happens.
    mpFrame->mLastUndoRedoType = -1;
    Menu(wxID_UNDO);
    EXPECT_EQ(mpFrame->mLastUndoRedoType, -1);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(mRebuilds, 1);
}

} // namespace
