#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clsUndoManager.h"

namespace {

// What the commands of a test did: "+a" a do command of step a ran, "-a" its
// undo command ran, "~a" a command of step a was deleted.
struct Journal {
    std::vector<std::string> runs;
    std::vector<std::string> deletions;
};

class RecordingCommand : public CommandItem_cls {
public:
    RecordingCommand(Journal& journal, std::string name, bool repeat = false, int type = 0)
        : mJournal(journal), mName(std::move(name)), mRepeat(repeat)
    {
        mCommandType = type;
    }
    ~RecordingCommand() override { mJournal.deletions.push_back("~" + mName); }
    bool Execute(bool undo) override
    {
        mJournal.runs.push_back((undo ? "-" : "+") + mName);
        return mRepeat;
    }

private:
    Journal& mJournal;
    std::string mName;
    bool mRepeat;
};

using Runs = std::vector<std::string>;

struct StepOptions {
    int type = 0;
    bool repeatDo = false;
    bool repeatUndo = false;
};

class UndoStack : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        GCUndoList.Clear();
        GCUndoList.ResetBlockDepth();
    }

    // Records step `name` through the history and runs it.
    void Do(const std::string& name, StepOptions o = {})
    {
        GCUndoList.SetNewCommand(new RecordingCommand(j, name, o.repeatDo, o.type),
                                 new RecordingCommand(j, name, o.repeatUndo, o.type));
        GCUndoList.ExecCurrent();
    }
    // Records step `name` as already applied.
    void Applied(const std::string& name)
    {
        GCUndoList.SetNewCommand(new RecordingCommand(j, name), new RecordingCommand(j, name));
        GCUndoList.SkipCurrent();
    }
    Runs TakeRuns()
    {
        Runs r = j.runs;
        j.runs.clear();
        return r;
    }

    Journal j;
};

TEST_F(UndoStack, PlainStepsUndoAndRedoOneAtATime)
{
    Do("a");
    Applied("b");
    EXPECT_EQ(TakeRuns(), (Runs{"+a"}));
    EXPECT_EQ(GCUndoList.GetSize(), 2u);
    EXPECT_EQ(GCUndoList.GetCurrent(), 2u);

    EXPECT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(TakeRuns(), (Runs{"-b"}));
    EXPECT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(TakeRuns(), (Runs{"-a"}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    EXPECT_FALSE(GCUndoList.UndoCurrent());
    EXPECT_TRUE(TakeRuns().empty());

    GCUndoList.ExecCurrent();
    GCUndoList.ExecCurrent();
    GCUndoList.ExecCurrent(); // nothing left to redo
    EXPECT_EQ(TakeRuns(), (Runs{"+a", "+b"}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 2u);
    EXPECT_TRUE(j.deletions.empty());
}

TEST_F(UndoStack, RecordingAfterUndoDeletesTheRedoTail)
{
    Do("a");
    Do("b");
    Do("c");
    GCUndoList.UndoCurrent();
    GCUndoList.UndoCurrent();
    TakeRuns();
    Do("d");
    EXPECT_EQ(j.deletions, (Runs{"~b", "~b", "~c", "~c"}));
    EXPECT_EQ(GCUndoList.GetSize(), 2u);
    GCUndoList.ExecCurrent(); // redo is no longer possible
    EXPECT_EQ(TakeRuns(), (Runs{"+d"}));
    GCUndoList.UndoCurrent();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"-d", "-a"}));
}

TEST_F(UndoStack, PushAppendsWithoutDroppingOrRunning)
{
    Do("a");
    GCUndoList.PushNewCommand(new RecordingCommand(j, "b"), new RecordingCommand(j, "b"));
    EXPECT_EQ(TakeRuns(), (Runs{"+a"}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
    GCUndoList.ExecCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"+b"}));
    // Even with a redo tail, a push only appends.
    GCUndoList.UndoCurrent();
    GCUndoList.UndoCurrent();
    GCUndoList.PushNewCommand(new RecordingCommand(j, "c"), new RecordingCommand(j, "c"));
    EXPECT_TRUE(j.deletions.empty());
    EXPECT_EQ(GCUndoList.GetSize(), 3u);
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
}

TEST_F(UndoStack, SkipPassesOneStepOrEveryStepOfAnOpenBlock)
{
    GCUndoList.SkipCurrent(); // empty history
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    Applied("a");
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
    GCUndoList.SkipCurrent(); // at the end
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);

    GCUndoList.OpenBlock();
    Applied("b");
    EXPECT_EQ(GCUndoList.GetCurrent(), 3u);
    EXPECT_EQ(GCUndoList.GetSize(), 3u);
    GCUndoList.CloseBlock();
    EXPECT_TRUE(TakeRuns().empty());
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);

    // Outside a block a skip passes exactly one step of a longer redo tail.
    GCUndoList.UndoCurrent();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"-b", "-a"}));
    GCUndoList.SkipCurrent();
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
    // Inside an open block it passes the whole tail.
    GCUndoList.AddBlockDepth(1);
    GCUndoList.SkipCurrent();
    EXPECT_EQ(GCUndoList.GetCurrent(), 4u);
}

TEST_F(UndoStack, BlockUndoesAndRedoesAsOneAction)
{
    Do("before");
    GCUndoList.OpenBlock();
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    Do("a");
    Applied("b");
    Do("c");
    GCUndoList.CloseBlock();
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_EQ(TakeRuns(), (Runs{"+before", "+a", "+c"}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 6u);

    EXPECT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(TakeRuns(), (Runs{"-c", "-b", "-a"}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);

    GCUndoList.ExecCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"+a", "+b", "+c"}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 6u);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);

    GCUndoList.UndoCurrent();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"-c", "-b", "-a", "-before"}));
}

TEST_F(UndoStack, OutermostBlockDecidesWhereUndoStops)
{
    GCUndoList.OpenBlock();
    Do("a");
    GCUndoList.OpenBlock();
    Do("b");
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 2);
    GCUndoList.CloseBlock();
    Do("c");
    GCUndoList.CloseBlock();
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    TakeRuns();
    EXPECT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(TakeRuns(), (Runs{"-c", "-b", "-a"}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    GCUndoList.ExecCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"+a", "+b", "+c"}));
    EXPECT_EQ(GCUndoList.GetCurrent(), GCUndoList.GetSize());
}

TEST_F(UndoStack, EmptyBlockRemovesItself)
{
    Do("a");
    GCUndoList.OpenBlock();
    GCUndoList.CloseBlock();
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    // The markers are gone: no redo step that redoes nothing is left.
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
    EXPECT_EQ(GCUndoList.GetSize(), 1u);
    Do("b");
    EXPECT_EQ(GCUndoList.GetSize(), 2u);
    EXPECT_EQ(j.deletions.size(), 0u); // markers are not journal commands
    TakeRuns();
    GCUndoList.UndoCurrent();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"-b", "-a"}));
}

TEST_F(UndoStack, EmptyInnerBlockLeavesTheOuterBlockAlone)
{
    Do("before");
    GCUndoList.OpenBlock();
    Do("a");
    GCUndoList.OpenBlock();
    GCUndoList.CloseBlock();
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    EXPECT_EQ(GCUndoList.GetCurrent(), 3u);
    Do("b");
    GCUndoList.CloseBlock();
    EXPECT_EQ(TakeRuns(), (Runs{"+before", "+a", "+b"}));
    GCUndoList.UndoCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"-b", "-a"}));
    GCUndoList.UndoCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"-before"}));
}

// An edit that records nothing inside its block (a Delete with no key
// selected, a drag of keys that cannot move) leaves the history as it was:
// what the user has undone can still be redone, also when the empty block
// is nested, stands first in the history, or follows a block of steps.
// Only the first real step of a block drops the redo tail.
TEST_F(UndoStack, EmptyBlockKeepsTheRedoTail)
{
    const struct {
        const char* what;
        int blocks;      // empty blocks nested in each other
        bool firstStep;  // everything undone: the block opens at cursor 0
    } cases[] = {
        {"one empty block", 1, false},
        {"an empty block inside an empty block", 2, false},
        {"an empty block as the first step", 1, true},
        {"nested empty blocks as the first steps", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        j.deletions.clear();
        Do("a");
        GCUndoList.OpenBlock();
        Do("b1");
        Do("b2");
        GCUndoList.CloseBlock();
        GCUndoList.UndoCurrent();
        if (c.firstStep)
            GCUndoList.UndoCurrent();
        const size_t cursor = GCUndoList.GetCurrent();
        const size_t size = GCUndoList.GetSize();
        TakeRuns();
        for (int i = 0; i < c.blocks; ++i)
            GCUndoList.OpenBlock();
        for (int i = 0; i < c.blocks; ++i)
            GCUndoList.CloseBlock();
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
        EXPECT_EQ(GCUndoList.GetCurrent(), cursor);
        EXPECT_EQ(GCUndoList.GetSize(), size);
        EXPECT_TRUE(j.deletions.empty());
        EXPECT_TRUE(TakeRuns().empty());
        // Redo brings the undone block back as one action, and undo takes
        // it away again.
        if (c.firstStep) {
            GCUndoList.ExecCurrent();
            EXPECT_EQ(TakeRuns(), (Runs{"+a"}));
        }
        GCUndoList.ExecCurrent();
        EXPECT_EQ(TakeRuns(), (Runs{"+b1", "+b2"}));
        EXPECT_EQ(GCUndoList.GetCurrent(), GCUndoList.GetSize());
        EXPECT_TRUE(GCUndoList.UndoCurrent());
        EXPECT_EQ(TakeRuns(), (Runs{"-b2", "-b1"}));
    }

    // A block that records a step drops the tail once, when the step comes.
    Reset();
    j.deletions.clear();
    Do("a");
    Do("b");
    GCUndoList.UndoCurrent();
    GCUndoList.OpenBlock();
    GCUndoList.OpenBlock();
    GCUndoList.CloseBlock();
    EXPECT_TRUE(j.deletions.empty());
    Do("c");
    EXPECT_EQ(j.deletions, (Runs{"~b", "~b"}));
    GCUndoList.CloseBlock();
    TakeRuns();
    GCUndoList.ExecCurrent();
    EXPECT_TRUE(TakeRuns().empty()) << "nothing left to redo";
    GCUndoList.UndoCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"-c"}));
    GCUndoList.UndoCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"-a"}));

    // A block still open when the history is cleared: the tail it set aside
    // goes with everything else, each command once.
    Reset();
    j.deletions.clear();
    Do("a");
    GCUndoList.UndoCurrent();
    GCUndoList.OpenBlock();
    GCUndoList.Clear();
    EXPECT_EQ(j.deletions, (Runs{"~a", "~a"}));
}

TEST_F(UndoStack, EmptyBlockAtTheVeryStartStaysAndUndoesInvisibly)
{
    GCUndoList.OpenBlock();
    GCUndoList.CloseBlock();
    EXPECT_EQ(GCUndoList.GetCurrent(), 2u);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    EXPECT_TRUE(TakeRuns().empty());
}

TEST_F(UndoStack, RepeatRequestTakesTheNeighbouringStepAlong)
{
    // b's undo asks for the previous step, a's do for the next one.
    Do("x");
    Do("a", {0, true, false});
    Do("b", {0, false, true});
    Do("y");
    EXPECT_EQ(TakeRuns(), (Runs{"+x", "+a", "+b", "+y"}));
    GCUndoList.UndoCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"-y"}));
    GCUndoList.UndoCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"-b", "-a"}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
    GCUndoList.ExecCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"+a", "+b"}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 3u);
}

TEST_F(UndoStack, CommandTypesOfTheLastRealCommand)
{
    EXPECT_EQ(GCUndoList.GetUndoCommandType(1), 0);
    Do("only", {12});
    // The first step of the history is reported like any other.
    EXPECT_EQ(GCUndoList.GetUndoCommandType(1), 12);
    EXPECT_EQ(GCUndoList.GetRedoCommandType(1), 12);
    EXPECT_EQ(GCUndoList.GetUndoCommandType(2), 0);

    GCUndoList.OpenBlock();
    Do("colour", {12});
    Do("plain");
    Do("texture", {4});
    GCUndoList.CloseBlock();
    // Backwards from the cursor: close marker, texture, plain, colour, open marker.
    struct Case { int n, undoType, redoType; };
    for (const Case& c : {Case{1, 1, 2}, Case{2, 4, 4}, Case{3, 0, 0}, Case{4, 12, 12},
                          Case{5, 2, 1}, Case{6, 12, 12}, Case{7, 0, 0}, Case{0, 0, 0}, Case{-1, 0, 0}, Case{99, 0, 0}}) {
        EXPECT_EQ(GCUndoList.GetUndoCommandType(c.n), c.undoType) << "n=" << c.n;
        EXPECT_EQ(GCUndoList.GetRedoCommandType(c.n), c.redoType) << "n=" << c.n;
    }
}

TEST_F(UndoStack, ClearDeletesEverythingButKeepsTheDepth)
{
    Do("a");
    Do("b");
    GCUndoList.UndoCurrent();
    GCUndoList.OpenBlock();
    Do("c");
    GCUndoList.Clear();
    EXPECT_EQ(j.deletions, (Runs{"~b", "~b", "~a", "~a", "~c", "~c"})); // b went when the block recorded c
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 1);
    TakeRuns();
    EXPECT_FALSE(GCUndoList.UndoCurrent());
    GCUndoList.ExecCurrent();
    EXPECT_TRUE(TakeRuns().empty());
}

TEST_F(UndoStack, DestroyingAHistoryDeletesEachCommandOnce)
{
    {
        UndoManager_cls local;
        local.SetNewCommand(new RecordingCommand(j, "a"), new RecordingCommand(j, "a"));
        local.ExecCurrent();
        local.SetNewCommand(new RecordingCommand(j, "b"), new RecordingCommand(j, "b"));
        local.SetNewCommand(nullptr, nullptr); // replaces b
        local.PushNewCommand(new RecordingCommand(j, "c"), new RecordingCommand(j, "c"));
        local.RemoveItem(0);
        EXPECT_EQ(j.deletions, (Runs{"~b", "~b", "~a", "~a"}));
    }
    EXPECT_EQ(j.deletions, (Runs{"~b", "~b", "~a", "~a", "~c", "~c"}));
}

// Removed steps keep their index; undo and redo pass over them as if they
// were not there.
TEST_F(UndoStack, RemovedStepsArePassedOver)
{
    Do("a");
    Do("b");
    Do("c");
    GCUndoList.RemoveItem(1);
    GCUndoList.RemoveItem(2);
    GCUndoList.RemoveItem(7); // outside: ignored
    EXPECT_EQ(j.deletions, (Runs{"~b", "~b", "~c", "~c"}));
    EXPECT_EQ(GCUndoList.GetSize(), 3u);
    EXPECT_EQ(GCUndoList.GetUndoCommandType(1), 0);
    TakeRuns();

    EXPECT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(TakeRuns(), (Runs{"-a"}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 0u);
    GCUndoList.ExecCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"+a"}));
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
    // Only removed steps ahead: nothing to redo, the cursor stays.
    GCUndoList.ExecCurrent();
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
    GCUndoList.RemoveItem(0);
    EXPECT_FALSE(GCUndoList.UndoCurrent());
    EXPECT_EQ(GCUndoList.GetCurrent(), 1u);
    EXPECT_TRUE(TakeRuns().empty());

    // A removed step inside a block leaves the block intact.
    GCUndoList.Clear();
    GCUndoList.OpenBlock();
    Do("x");
    Do("y");
    GCUndoList.CloseBlock();
    GCUndoList.RemoveItem(1);
    TakeRuns();
    GCUndoList.UndoCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"-y"}));
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    GCUndoList.ExecCurrent();
    EXPECT_EQ(TakeRuns(), (Runs{"+y"}));
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
}

class CountingCommand : public CommandItem_cls {
public:
    explicit CountingCommand(long& counter, int delta) : mCounter(counter), mDelta(delta) {}
    bool Execute(bool) override
    {
        mCounter += mDelta;
        return false;
    }

private:
    long& mCounter;
    int mDelta;
};

// Long histories: no step limit, and a block's undo and redo do not grow the
// stack with its length.
TEST_F(UndoStack, HugeBlockAndLongHistory)
{
    const int steps = 100000;
    long value = 0;
    for (int i = 0; i < steps; ++i) {
        GCUndoList.SetNewCommand(new CountingCommand(value, 1), new CountingCommand(value, -1));
        GCUndoList.ExecCurrent();
    }
    GCUndoList.OpenBlock();
    for (int i = 0; i < steps; ++i) {
        GCUndoList.SetNewCommand(new CountingCommand(value, 1), new CountingCommand(value, -1));
        GCUndoList.ExecCurrent();
    }
    GCUndoList.CloseBlock();
    ASSERT_EQ(value, 2L * steps);
    ASSERT_EQ(GCUndoList.GetCurrent(), static_cast<size_t>(2 * steps + 2));

    EXPECT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(value, steps);
    EXPECT_EQ(GCUndoList.GetCurrent(), static_cast<size_t>(steps));
    EXPECT_TRUE(GCUndoList.UndoCurrent()); // far beyond 65535 steps done
    EXPECT_EQ(value, steps - 1);
    EXPECT_EQ(GCUndoList.GetCurrent(), static_cast<size_t>(steps - 1));
    GCUndoList.ExecCurrent();
    GCUndoList.ExecCurrent();
    EXPECT_EQ(value, 2L * steps);
    EXPECT_EQ(GCUndoList.GetCurrent(), GCUndoList.GetSize());
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
}

} // namespace
