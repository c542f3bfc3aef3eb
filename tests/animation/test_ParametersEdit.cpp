/*
 * Runs the key edits of Parameters_cls and checks the resulting keys, mostly as text lines, before
 * the edit, after it, and again after undo and redo. A table of edits goes through CheckOneStep
 * twice, on a lone parameter and on a master with its slave, to show that each edit is one undo
 * step. The other tests pin down single rules such as snapping, merging, selection and the fate of
 * the last key. They share global state: the undo list, the frame grid and the current time
 * msCurrentDoubleIndex. The fixture sets the grid before each test, and a test that needs a finer
 * one changes it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "animation/clsParameters.h"

namespace {


// Makes a key whose values are all the same, for a dimension known only at run time. The long
// session needs it because it edits parameters of two and of three values with the same code.
KeyFrame_cls MakeKeyOfDimension(unsigned int n, double time, unsigned int type, double value)
{
    KeyFrame_cls key(n);
    std::vector<double> v(n, value);
    key.Set(time, type, v.data(), nullptr, nullptr, false);
    return key;
}

// Clears the flags directly on the keys, which leaves no trace in the undo list.
void SelectNone(const std::vector<Parameters_cls*>& params)
{
    for (Parameters_cls* p : params)
        for (KeyFrame_cls& key : p->mVCKeyFrame)
            key.mbSelected = false;
}

class Edit : public AnimationTest {
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        Parameters_cls::SetFrameNumber(10, 1); // resolution 0.1
    }

    // Two values, time-dependent, keys at 0, 0.3, 0.6 and 1.
    static void Fill(Parameters_cls& p, double scale = 1.0)
    {
        p.mCTimeDepend.mValue = true;
        AddKey(p, 0.0, AUTO, {0, 0});
        AddKey(p, 0.3, LIN, {3 * scale, 30});
        AddKey(p, 0.6, STEP, {6 * scale, 60});
        AddKey(p, 1.0, SEMI, {10 * scale, 100});
        // A recognisable entry on the key at 1: OverwritingKeepsTheTangentsTheUserGave checks that
        // it outlasts an overwrite of that key.
        p.mVCKeyFrame[3].mpD2[0] = 0.5;
        p.AdjustAutoControl();
    }
    // Writes the edit buffer, which SetKeyIfChanged compares with the curve. The keys themselves
    // are untouched until then.
    static void SetBuffer(Parameters_cls& p, double a, double b)
    {
        p.mpCurrentValue[0] = a;
        p.mpCurrentValue[1] = b;
    }
};

// The name goes into the failure messages. The action gets its parameter as an argument, so one
// table serves parameters with and without a slave.
struct EditCase {
    const char* name;
    std::function<void(Parameters_cls&)> action;
};

// Every edit of the table changes the keys, is undone by one step and
// repeated by one step.
std::vector<EditCase> EditTable()
{
    // The second argument of SetKey is the key for a slave. An empty one makes the slave insert a
    // key from its own curve, as SettingAKeyOnTheMasterInsertsOneOnTheSlave shows.
    return {
        {"set, new key", [](Parameters_cls& p) { p.SetKey(MakeKey(0.5, HERM, {5, 50}), KeyFrame_cls(), 0); }},
        {"set, overwrite", [](Parameters_cls& p) { p.SetKey(MakeKey(0.32, LIN, {9, 90}), KeyFrame_cls(), 0); }},
        // A wide tolerance overwrites the key at 0.6, which then sorts before 0.3.
        {"set, overwrite moving past a neighbour",
         [](Parameters_cls& p) { p.SetKey(MakeKey(0.25, LIN, {9, 90}), KeyFrame_cls(), 0.8); }},
        {"insert from the curve", [](Parameters_cls& p) { p.InsertKey(0.8, nullptr); }},
        {"insert with values",
         [](Parameters_cls& p) {
             // The array is gone when the action returns, but the step is still redone after that,
             // so the recorded step must not depend on this memory.
             const double v[2] = {1, 2};
             p.InsertKey(0.2, v);
         }},
        {"set if changed, new key",
         [](Parameters_cls& p) {
             // A time of -1 makes SetKeyIfChanged use the current time. 0.45 is 0.15 away from the
             // keys at 0.3 and 0.6, so a new key is added instead of one being overwritten.
             Parameters_cls::msCurrentDoubleIndex = 0.45;
             p.mpCurrentValue[0] = 42;
             p.SetKeyIfChanged(-1, false);
         }},
        {"set if changed, overwrite",
         [](Parameters_cls& p) {
             // The key at 0.6 holds 6 and 60, so both values differ and the key is overwritten in
             // place.
             p.mpCurrentValue[0] = 7;
             p.mpCurrentValue[1] = 70;
             p.SetKeyIfChanged(0.6, false);
         }},
        {"delete", [](Parameters_cls& p) { p.DeleteKey(0.6, 0); }},
        {"delete selected",
         [](Parameters_cls& p) {
             p.mVCKeyFrame[1].mbSelected = true;
             p.mVCKeyFrame[3].mbSelected = true;
             p.DeleteSelectedKey();
         }},
        {"move", [](Parameters_cls& p) { p.MoveKey(1, 0.1, 0, false); }},
        {"move onto another key", [](Parameters_cls& p) { p.MoveKey(1, 0.3, 0, false); }},
        {"move selected later",
         [](Parameters_cls& p) {
             p.mVCKeyFrame[1].mbSelected = true;
             p.mVCKeyFrame[2].mbSelected = true;
             p.MoveTimeSelectedKey(0.1);
         }},
        {"move selected earlier with merges",
         [](Parameters_cls& p) {
             // The key at 0.3 lands on the one at 0 and replaces it, while the key at 0.6 lands on
             // 0.3, the place just left. The vacated place must not count as a second merge.
             p.mVCKeyFrame[1].mbSelected = true;
             p.mVCKeyFrame[2].mbSelected = true;
             p.MoveTimeSelectedKey(-0.3);
         }},
        {"remap by 0.5", [](Parameters_cls& p) { p.RemapKeys(0.5); }},
        {"remap by 1.6", [](Parameters_cls& p) { p.RemapKeys(1.6); }},
        {"type", [](Parameters_cls& p) { p.SetKeyType(1, HERM); }},
        // The key's tangents become automatic; undo gives the old ones back.
        {"type, to automatic", [](Parameters_cls& p) { p.SetKeyType(1, AUTO); }},
        {"type of the selected keys, to automatic",
         [](Parameters_cls& p) {
             p.mVCKeyFrame[1].mbSelected = true;
             p.mVCKeyFrame[2].mbSelected = true;
             p.SetKeyTypeMulti(SEMI);
         }},
        {"type of the selected keys",
         [](Parameters_cls& p) {
             p.mVCKeyFrame[0].mbSelected = true;
             p.mVCKeyFrame[3].mbSelected = true;
             p.SetKeyTypeMulti(STEP);
         }},
        {"reset to one key",
         [](Parameters_cls& p) {
             const double v[2] = {4, 40};
             p.InitSet(v);
         }},
        {"time dependence off", [](Parameters_cls& p) { p.SetTimeDependent(false, false); }},
        {"time dependence on again",
         [](Parameters_cls& p) {
             // Puts the curve's values at 0.45 into the buffer. Switching time dependence on
             // restarts the parameter from the buffer with one key, even though it is on already.
             p.GetPInterpolatedValue(0.45);
             p.SetTimeDependent(true, false);
         }},
        {"copy of another parameter",
         [](Parameters_cls& p) {
             // The source lives only during this call. Redo runs after it has been destroyed, so
             // the step needs its own copy of the keys.
             Parameters_cls source(2, L"Source");
             source.mCTimeDepend.mValue = true;
             AddKey(source, 0.1, STEP, {1, 1});
             AddKey(source, 0.9, LIN, {2, 2});
             p.CopyParameterFromP(&source, false);
         }},
    };
}

// State of everything a step may touch.
std::vector<std::string> State(const std::vector<Parameters_cls*>& params)
{
    // The name line is there because copying another parameter changes the name too. The
    // time-dependence flag is not among the lines, so an edit that switches it must also show in
    // the keys to pass the check for a change.
    std::vector<std::string> lines;
    for (Parameters_cls* p : params) {
        lines.push_back("[" + p->mStrName.ToStdString() + "]");
        for (std::string& line : KeyLines(*p))
            lines.push_back(line);
    }
    return lines;
}

// Runs one edit and takes it through two rounds of undo and redo, comparing the full state each
// time. The second round shows that redo leaves behind what the next undo needs. The edited
// parameter must be among params, or its changes would go unseen.
void CheckOneStep(const std::vector<Parameters_cls*>& params, Parameters_cls& edited, const EditCase& c)
{
    // An unrelated step before the edit must survive its undo.
    Parameters_cls unrelated(1, L"Unrelated");
    // ExecCommandInitSet gives the first key without recording it. So the SetKey that follows is
    // the single step of this parameter, and undoing it leaves one key.
    unrelated.ExecCommandInitSet(nullptr);
    unrelated.SetKey(MakeKey(0.5, LIN, {1}), KeyFrame_cls(), 0);
    std::vector<Parameters_cls*> all = params;
    all.push_back(&unrelated);

    const std::vector<std::string> before = State(all);
    // After one undo the cursor has to be back here. An edit that recorded several separate steps
    // would stop short of it.
    const size_t cursor = GCUndoList.GetCurrent();
    c.action(edited);
    const std::vector<std::string> after = State(all);
    ASSERT_NE(before, after) << c.name;
    // A block left open would swallow later edits into the same step.
    EXPECT_EQ(0, GCUndoList.GetBlockDepth()) << c.name;

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(GCUndoList.UndoCurrent()) << c.name;
        EXPECT_EQ(before, State(all)) << c.name << " undo " << round;
        EXPECT_EQ(cursor, GCUndoList.GetCurrent()) << c.name;
        GCUndoList.ExecCurrent();
        EXPECT_EQ(after, State(all)) << c.name << " redo " << round;
        EXPECT_EQ(0, GCUndoList.GetBlockDepth()) << c.name;
    }
    // Undo twice: the edit, then the unrelated step.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(1u, unrelated.GetKeyNumber()) << c.name;
    // The steps act on parameters that go out of scope right after this, the unrelated one
    // included, so none may stay in the list.
    GCUndoList.Clear();
}

TEST_F(Edit, EveryEditIsOneUndoStep)
{
    for (const EditCase& c : EditTable()) {
        // A fresh parameter for each case, so that no edit builds on the result of the one before.
        Parameters_cls p(2, L"Test");
        Fill(p);
        CheckOneStep({&p}, p, c);
    }
}

// A master and its slave are undone and redone together, whatever edit, and
// also where only one of them records anything.
TEST_F(Edit, MasterAndSlaveAreOneUndoStep)
{
    for (const EditCase& c : EditTable()) {
        Parameters_cls master(2, L"Master");
        Parameters_cls slave(2, L"Slave");
        master.SetSlaveParam(&slave);
        Fill(master);
        Fill(slave, 2.0);
        CheckOneStep({&master, &slave}, master, c);
    }
    // The slave lacks the key the master deletes; the master has the type
    // already that the slave changes to.
    std::vector<EditCase> oneSided = {
        {"delete, slave has no key there",
         [](Parameters_cls& m) { m.DeleteKey(0.6, 0); }},
        {"type, master unchanged", [](Parameters_cls& m) { m.SetKeyType(1, LIN); }},
    };
    for (const EditCase& c : oneSided) {
        Parameters_cls master(2, L"Master");
        Parameters_cls slave(2, L"Slave");
        master.SetSlaveParam(&slave);
        Fill(master);
        slave.mCTimeDepend.mValue = true;
        AddKey(slave, 0.0, AUTO, {1, 1});
        // This key has the same index 1 as the master's LIN key at 0.3, so setting LIN there has
        // work to do on the slave only. The slave also has no key at 0.6 for the delete.
        AddKey(slave, 0.3, STEP, {2, 2});
        AddKey(slave, 1.0, AUTO, {3, 3});
        CheckOneStep({&master, &slave}, master, c);
    }
}

TEST_F(Edit, SettingAKeyOnTheMasterInsertsOneOnTheSlave)
{
    Parameters_cls master(3, L"CamPos");
    Parameters_cls slave(3, L"CamTop");
    master.SetSlaveParam(&slave);
    EXPECT_EQ(&master, slave.mpCMaster);
    master.ExecCommandInitSet(nullptr);
    const double up[3] = {0, 1, 0};
    // With one key the slave's curve is constant. The key inserted at 0.5 therefore has to read 0,
    // 1, 0, whatever the master's values are.
    slave.ExecCommandInitSet(up);
    master.mCTimeDepend.mValue = slave.mCTimeDepend.mValue = true;

    master.SetKey(MakeKey(0.5, AUTO, {1, 2, 3}), KeyFrame_cls(), 0);
    EXPECT_EQ((std::vector<double>{0, 0.5}), KeyTimes(master));
    EXPECT_EQ((std::vector<double>{0, 0.5}), KeyTimes(slave));
    EXPECT_EQ(1.0, slave.mVCKeyFrame[1].mpValue[1]); // from the slave's own curve

    // With a slave key given, the slave takes that one.
    master.SetKey(MakeKey(0.8, AUTO, {4, 5, 6}), MakeKey(0.8, LIN, {0, 0, 1}), 0);
    // A key line holds the time, the dimension, the type, the values and then two sets of
    // tangents: 0.8, 3, LIN as 0, then 0 0 1 and six zeros. The selection is not part of it.
    EXPECT_EQ("0.8 3 0 0 0 1 0 0 0 0 0 0\n", KeyLine(slave.mVCKeyFrame[2]));

    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(2u, master.GetKeyNumber());
    EXPECT_EQ(2u, slave.GetKeyNumber());
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(1u, master.GetKeyNumber());
    EXPECT_EQ(1u, slave.GetKeyNumber());
    // Only the two SetKey calls were recorded, each together with its slave key; the initial keys
    // were not.
    EXPECT_FALSE(GCUndoList.UndoCurrent());
    GCUndoList.ExecCurrent();
    EXPECT_EQ(2u, master.GetKeyNumber());
    EXPECT_EQ(2u, slave.GetKeyNumber());
}

TEST_F(Edit, EditingAtAKeyOverwritesItAndKeepsItsSelection)
{
    Parameters_cls p(2, L"Test");
    Fill(p);
    p.mVCKeyFrame[2].mbSelected = true;
    const std::string old = KeyLine(p.mVCKeyFrame[2]);
    Parameters_cls::msCurrentDoubleIndex = 0.63; // within half a frame of 0.6
    SetBuffer(p, 7, 70);
    // 0.63 is 0.03 away from the key at 0.6, less than half a frame, so that key is overwritten
    // and takes the new time. It keeps its type and selection, and no fifth key appears.
    EXPECT_TRUE(p.SetKeyIfChanged(-1, false));
    ASSERT_EQ(4u, p.GetKeyNumber());
    EXPECT_EQ(0.63, p.mVCKeyFrame[2].mTime);
    EXPECT_EQ(7.0, p.mVCKeyFrame[2].mpValue[0]);
    EXPECT_EQ(STEP, p.mVCKeyFrame[2].mType);
    EXPECT_TRUE(p.mVCKeyFrame[2].mbSelected);
    // The buffer holds the new key's values.
    EXPECT_EQ(70.0, p.mpCurrentValue[1]);

    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(old, KeyLine(p.mVCKeyFrame[2]));
    // Needs a check of its own, since the key line compared above does not show the selection.
    EXPECT_TRUE(p.mVCKeyFrame[2].mbSelected);
}

TEST_F(Edit, OverwritingKeepsTheTangentsTheUserGave)
{
    Parameters_cls p(2, L"Test");
    Fill(p); // the key at 1 is HERMITE (SEMIAUTO) with scale 0.5
    p.SetKeyType(2, HERM);
    p.mVCKeyFrame[2].mpD1[0] = 11;
    p.mVCKeyFrame[2].mpD2[0] = 12;
    // The neighbour at 1 is overwritten first and the key at 0.6 after it, so the 11 and 12 have
    // to last through an edit beside them as well as through their own.
    SetBuffer(p, 1, 1);
    ASSERT_TRUE(p.SetKeyIfChanged(1.0, false));
    EXPECT_EQ(0.5, p.mVCKeyFrame[3].mpD2[0]);
    SetBuffer(p, 2, 2);
    ASSERT_TRUE(p.SetKeyIfChanged(0.6, false));
    EXPECT_EQ(11.0, p.mVCKeyFrame[2].mpD1[0]);
    EXPECT_EQ(12.0, p.mVCKeyFrame[2].mpD2[0]);
}

TEST_F(Edit, SetKeyIfChangedRecordsOnlyChanges)
{
    Parameters_cls p(2, L"Test");
    Fill(p);
    // Loads the curve's values into the buffer. Unchanged, they must give neither a key nor a
    // step.
    p.GetPInterpolatedValue(0.45);
    const size_t size = GCUndoList.GetSize();
    EXPECT_FALSE(p.SetKeyIfChanged(0.45, false));
    EXPECT_EQ(size, GCUndoList.GetSize());
    EXPECT_EQ(4u, p.GetKeyNumber());

    // Forced: a key at the time with the curve's value.
    p.GetPInterpolatedValue(0.45);
    EXPECT_TRUE(p.SetKeyIfChanged(0.45, true));
    EXPECT_EQ(5u, p.GetKeyNumber());

    // A value that is no number never reaches a key.
    p.GetPInterpolatedValue(0.8);
    // The second value still equals the curve, so once the bad number is discarded nothing has
    // changed and the call returns false.
    p.mpCurrentValue[0] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(p.SetKeyIfChanged(0.8, false));
    p.GetPInterpolatedValue(0.8);
    // Here the second value really changes to 5, so a key is made, but the infinite first value
    // must be replaced by a finite one. The loop below checks this on all keys.
    p.mpCurrentValue[0] = std::numeric_limits<double>::infinity();
    p.mpCurrentValue[1] = 5;
    EXPECT_TRUE(p.SetKeyIfChanged(0.8, false));
    for (const KeyFrame_cls& key : p.mVCKeyFrame)
        for (unsigned int k = 0; k < 2; ++k)
            EXPECT_TRUE(std::isfinite(key.mpValue[k]));

    // Not time-dependent: always the key at 0.
    Parameters_cls still(1, L"Still");
    still.ExecCommandInitSet(nullptr);
    // The current time 0.7 must be ignored: the parameter is not time-dependent, so its key at 0
    // takes the value 3.
    Parameters_cls::msCurrentDoubleIndex = 0.7;
    still.mpCurrentValue[0] = 3;
    EXPECT_TRUE(still.SetKeyIfChanged(-1, false));
    EXPECT_EQ("0 1 1 3 0 0\n", KeyLine(still.mVCKeyFrame[0]));
    EXPECT_EQ(1u, still.GetKeyNumber());

    // A parameter without keys gets its first one.
    Parameters_cls fresh(1, L"Fresh");
    fresh.mpCurrentValue[0] = 2;
    // The time 0.5 is not used either: the first key goes to 0. Its type is LIN, the 0 in the
    // third place, unlike the 1 that ExecCommandInitSet gives.
    EXPECT_TRUE(fresh.SetKeyIfChanged(0.5, false));
    EXPECT_EQ("0 1 0 2 0 0\n", KeyLine(fresh.mVCKeyFrame[0]));
}

// The last key is never removed; it moves to time 0, and undo moves it back.
TEST_F(Edit, DeletingTheLastKeyOnlyMovesItToZero)
{
    Parameters_cls p(1, L"Test");
    AddKey(p, 0.4, LIN, {5});
    // The result is false because no key was removed, yet the move from 0.4 to 0 is a recorded
    // step, which the undo below takes back.
    EXPECT_FALSE(p.DeleteKey(0.4, 0));
    EXPECT_EQ("0 1 0 5 0 0\n", KeyLine(p.mVCKeyFrame[0]));
    const size_t size = GCUndoList.GetSize();
    EXPECT_FALSE(p.DeleteKey(0.9, 0)); // at 0 already: nothing recorded
    EXPECT_EQ(size, GCUndoList.GetSize());
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ("0.4 1 0 5 0 0\n", KeyLine(p.mVCKeyFrame[0]));
    GCUndoList.Clear();

    Parameters_cls q(2, L"Test");
    Fill(q);
    EXPECT_FALSE(q.DeleteKey(0.45, 0)); // no key there
    for (KeyFrame_cls& key : q.mVCKeyFrame)
        key.mbSelected = true;
    const std::vector<std::string> start = KeyLines(q);
    // Three of the four keys go and the survivor moves to 0, all in one step: after a single undo
    // nothing is left to undo.
    EXPECT_TRUE(q.DeleteSelectedKey());
    ASSERT_EQ(1u, q.GetKeyNumber()); // the last key stays, at 0
    EXPECT_EQ(0.0, q.mVCKeyFrame[0].mTime);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(start, KeyLines(q));
    EXPECT_FALSE(GCUndoList.UndoCurrent());
}

TEST_F(Edit, MovingSnapsToFramesAndMergesOntoKeys)
{
    Parameters_cls p(2, L"Test");
    Fill(p);
    const std::vector<std::string> start = KeyLines(p);

    // Onto the frame of the key at 0.6: that key is replaced.
    EXPECT_EQ(3, p.MoveKey(1, 0.28, 0, false));
    EXPECT_EQ((std::vector<double>{0, 0.6, 1}), KeyTimes(p));
    // The moved key wins: its value 3 stays and the 6 of the key it landed on is gone.
    EXPECT_EQ(3.0, p.mVCKeyFrame[1].mpValue[0]);
    EXPECT_TRUE(p.mVCKeyFrame[1].mbSelected);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(start, KeyLines(p));

    // To its own frame: nothing recorded.
    const size_t size = GCUndoList.GetSize();
    const size_t cursor = GCUndoList.GetCurrent();
    // 0.34 rounds back to frame 3, where the key already is.
    EXPECT_EQ(0, p.MoveKey(1, 0.04, 0, false));
    EXPECT_EQ(size, GCUndoList.GetSize());
    EXPECT_EQ(cursor, GCUndoList.GetCurrent());

    // A key off the grid moves to the frame within half a frame of it.
    Parameters_cls q(1, L"Test");
    AddKey(q, 0.0, LIN, {0});
    AddKey(q, 0.33, LIN, {1});
    // An offset of 0 still moves this key, since 0.33 is not on a frame and snaps to 0.3.
    EXPECT_EQ(1, q.MoveKey(1, 0.0, 0, false));
    EXPECT_EQ(2u, q.GetKeyNumber());
    EXPECT_DOUBLE_EQ(0.3, q.mVCKeyFrame[1].mTime);

    // An explicit frame count snaps to its own grid.
    EXPECT_EQ(1, q.MoveKey(1, 0.13, 4, false));
    EXPECT_DOUBLE_EQ(0.5, q.mVCKeyFrame[1].mTime);
}

TEST_F(Edit, DraggingSelectedKeysClampsAtTheEnd)
{
    Parameters_cls p(2, L"Test");
    Fill(p);
    p.mVCKeyFrame[2].mbSelected = true;
    p.mVCKeyFrame[3].mbSelected = true;
    // 0.6 + 0.7 clamps to 1 and replaces the key there.
    EXPECT_TRUE(p.MoveTimeSelectedKey(0.7));
    EXPECT_EQ((std::vector<double>{0, 0.3, 1}), KeyTimes(p));
    EXPECT_EQ(6.0, p.mVCKeyFrame[2].mpValue[0]);

    // Nothing can move: the history is as before, and the next undo still
    // undoes the previous drag.
    const size_t size = GCUndoList.GetSize();
    const size_t cursor = GCUndoList.GetCurrent();
    EXPECT_FALSE(p.MoveTimeSelectedKey(0.5));
    EXPECT_EQ(cursor, GCUndoList.GetCurrent());
    EXPECT_LE(GCUndoList.GetCurrent(), size);
    EXPECT_FALSE(p.MoveTimeSelectedKey(0.04)); // below half a frame
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(4u, p.GetKeyNumber());
    EXPECT_FALSE(GCUndoList.UndoCurrent());
}

// An edit that changes nothing leaves the history as it was: the edit the
// user has just undone can still be redone.
TEST_F(Edit, AnEditThatChangesNothingKeepsTheRedoStep)
{
    Parameters_cls p(2, L"Test");
    Parameters_cls slave(2, L"Top");
    Fill(p);
    Fill(slave);
    const EditCase cases[] = {
        {"Delete with no key selected", [](Parameters_cls& q) { EXPECT_FALSE(q.DeleteSelectedKey()); }},
        {"a drag of the key at 1 to the right, inside the strip's own block",
         [](Parameters_cls& q) {
             q.mVCKeyFrame.back().mbSelected = true;
             // The caller's block stays empty here. Closing it must not leave an empty step, nor
             // cut off the step waiting to be redone.
             GCUndoList.OpenBlock();
             EXPECT_FALSE(q.MoveTimeSelectedKey(0.3));
             GCUndoList.CloseBlock();
         }},
        {"a drag with no key selected", [](Parameters_cls& q) { EXPECT_FALSE(q.MoveTimeSelectedKey(-0.2)); }},
        {"a remap by 1", [](Parameters_cls& q) { q.RemapKeys(1.0); }},
        {"a paste whose every key lands after 1",
         [](Parameters_cls& q) {
             q.mVCKeyFrame[1].mbSelected = true;
             q.mVCKeyFrame[2].mbSelected = true;
             const wxString text = q.SerializeSelectedKeys();
             // The copied keys are pasted from the current time on, so starting at 1.01 puts them
             // all outside the range.
             Parameters_cls::msCurrentDoubleIndex = 1.01;
             q.PasteKeyFrameFromText(text);
             // The current time is static and shared by all parameters, so it is set back for the
             // next case.
             Parameters_cls::msCurrentDoubleIndex = 0.0;
         }},
    };
    for (bool linked : {false, true}) {
        p.SetSlaveParam(linked ? &slave : nullptr);
        for (const EditCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (linked ? ", with a slave" : ""));
            GCUndoList.Clear();
            // Prepares the redo step: a key is added at 0.5 and undone. The cursor then stands
            // before that step, and an unchanged list size shows that the case did not cut it off.
            SetBuffer(p, 4.5, 7); // off the curve (5, 50 there)
            ASSERT_TRUE(p.SetKeyIfChanged(0.5));
            ASSERT_EQ(5u, p.GetKeyNumber());
            ASSERT_TRUE(GCUndoList.UndoCurrent());
            ASSERT_EQ(4u, p.GetKeyNumber());
            const size_t cursor = GCUndoList.GetCurrent();
            const size_t size = GCUndoList.GetSize();
            SelectNone({&p, &slave});
            c.action(p);
            SelectNone({&p, &slave});
            EXPECT_EQ((std::vector<double>{0, 0.3, 0.6, 1}), KeyTimes(p));
            EXPECT_EQ(cursor, GCUndoList.GetCurrent());
            EXPECT_EQ(size, GCUndoList.GetSize());
            EXPECT_EQ(0, GCUndoList.GetBlockDepth());
            // Redo brings the undone key back.
            GCUndoList.ExecCurrent();
            EXPECT_EQ((std::vector<double>{0, 0.3, 0.5, 0.6, 1}), KeyTimes(p));
            // If the redo brought no key back, an undo here would take back something else and
            // blur the failure.
            if (p.GetKeyNumber() == 5u) {
                ASSERT_TRUE(GCUndoList.UndoCurrent());
            }
        }
    }
    // The slave is declared after p and so destroyed before it. Unlinking keeps p from holding a
    // pointer to a dead object.
    p.SetSlaveParam(nullptr);
}

TEST_F(Edit, RemapHalvesKeyTimesFrameByFrame)
{
    Parameters_cls::SetFrameNumber(100, 1);
    Parameters_cls p(1, L"Test");
    p.mCTimeDepend.mValue = true;
    // Keys on five neighbouring frames, with values 0, 10, 20, 30 and 40.
    for (int f = 0; f <= 4; ++f)
        AddKey(p, f / 100.0, LIN, {10.0 * f});
    const std::vector<std::string> start = KeyLines(p);
    p.RemapKeys(0.5);
    ASSERT_EQ(3u, p.GetKeyNumber());
    EXPECT_DOUBLE_EQ(0.00, p.mVCKeyFrame[0].mTime);
    EXPECT_DOUBLE_EQ(0.01, p.mVCKeyFrame[1].mTime);
    EXPECT_DOUBLE_EQ(0.02, p.mVCKeyFrame[2].mTime);
    // Halving puts frames 0, 2 and 4 on 0, 1 and 2. Frames 1 and 3 would fall on half frames and
    // give way, so their values 10 and 30 are gone.
    EXPECT_EQ((std::vector<double>{0, 20, 40}), KeyValues0(p));
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(start, KeyLines(p));
    EXPECT_FALSE(GCUndoList.UndoCurrent());

    p.RemapKeys(2.0);
    EXPECT_EQ((std::vector<double>{0, 0.02, 0.04, 0.06, 0.08}), KeyTimes(p));
}

TEST_F(Edit, TimeDependenceRestartsFromTheShownValue)
{
    Parameters_cls p(2, L"Test");
    p.mCTimeDepend.mValue = true;
    AddKey(p, 0.0, LIN, {0, 0});
    AddKey(p, 0.5, LIN, {5, 50});
    AddKey(p, 1.0, LIN, {10, 100});
    const std::vector<std::string> start = KeyLines(p);
    // The buffer now holds 2 and 20, the curve at 0.2. The restart turns them into a single key at
    // time 0.
    p.GetPInterpolatedValue(0.2);
    p.SetTimeDependent(true, false);
    ASSERT_EQ(1u, p.GetKeyNumber());
    EXPECT_EQ("0 2 1 2 20 0 0 0 0\n", KeyLine(p.mVCKeyFrame[0]));
    EXPECT_TRUE(p.IsTimeDependent());
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(start, KeyLines(p));
    EXPECT_TRUE(p.IsTimeDependent());

    p.SetTimeDependent(false, false);
    EXPECT_FALSE(p.IsTimeDependent());
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_TRUE(p.IsTimeDependent());
    EXPECT_EQ(start, KeyLines(p));
}

TEST_F(Edit, CopyingAnotherParameterTakesItsNameAndKeys)
{
    Parameters_cls p(2, L"Test");
    Fill(p);
    // Three values against two, so the copy also changes the dimension, and undo has to give back
    // the old one together with the name and the keys.
    Parameters_cls source(3, L"Other");
    AddKey(source, 0.5, STEP, {1, 2, 3});
    p.CopyParameterFromP(&source, false);
    EXPECT_EQ(wxString("Other"), p.mStrName);
    EXPECT_EQ(3u, p.GetDimension());
    EXPECT_EQ(KeyLines(source), KeyLines(p));
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(wxString("Test"), p.mStrName);
    EXPECT_EQ(2u, p.GetDimension());
    EXPECT_EQ(4u, p.GetKeyNumber());
}

TEST_F(Edit, ColourEditsAskForTexturesAndTheColourDialog)
{
    // The history reports types of steps behind the first one only.
    Parameters_cls first(1, L"First");
    first.SetKey(MakeKey(0.5, AUTO, {1}), KeyFrame_cls(), 0);
    Parameters_cls colour(3, L"Color");
    colour.ExecCommandInitSet(nullptr);
    struct Case {
        const char* what;
        std::function<void()> action;
        int type;
    };
    // The cases run in this order on the same parameter and build on each other. The move takes
    // the key from 0.5 by 0.2 on a grid of four frames: 0.7 is 2.8 frames, rounded to 3, so it
    // ends at 0.75, where the next case deletes it.
    const Case cases[] = {
        {"set", [&] { colour.SetKey(MakeKey(0.5, AUTO, {1, 1, 1}), KeyFrame_cls(), 0); }, 12},
        {"overwrite", [&] { colour.SetKey(MakeKey(0.5, LIN, {2, 2, 2}), KeyFrame_cls(), 0); }, 12},
        {"type", [&] { colour.SetKeyType(0, STEP); }, 0},
        {"move", [&] { colour.MoveKey(1, 0.2, 4, true); }, 12},
        {"delete", [&] { colour.DeleteKey(0.75, 0); }, 12},
        {"reset", [&] {
             const double v[3] = {1, 0, 0};
             colour.InitSet(v);
         }, 12}, // the undo half is the snapshot
        {"copy", [&] { colour.CopyParameterFromP(&colour, true); }, 12},
    };
    for (const Case& c : cases) {
        c.action();
        // Steps past entries of type 1 to the first entry of another type, which is the one the
        // case is about.
        int n = 1;
        while (GCUndoList.GetUndoCommandType(n) == 1)
            ++n;
        EXPECT_EQ(c.type, GCUndoList.GetUndoCommandType(n)) << c.what;
    }
    // The same dimension and the same edit under a name that differs by one letter: the special
    // type depends on the exact name "Color".
    Parameters_cls plain(3, L"Colour");
    plain.ExecCommandInitSet(nullptr);
    plain.SetKey(MakeKey(0.5, AUTO, {1, 1, 1}), KeyFrame_cls(), 0);
    EXPECT_EQ(0, GCUndoList.GetUndoCommandType(1));
}

TEST_F(Edit, KeySelection)
{
    struct Case {
        const char* what;
        std::vector<bool> before;
        double t;
        bool keepOnMiss;
        bool exclusive;
        int hit;
        std::vector<bool> after;
    };
    // Keys at 0, 0.3, 0.6, 1; tolerance 0 means one frame (0.1).
    const Case cases[] = {
        {"hit, not exclusive", {true, false, false, true}, 0.32, false, false, 1, {true, true, false, true}},
        {"hit, exclusive", {true, false, false, true}, 0.32, false, true, 1, {false, true, false, false}},
        {"hit on a selected key keeps the others", {true, true, false, true}, 0.32, false, true, 1,
         {true, true, false, true}},
        {"miss, exclusive", {true, false, true, false}, 0.45, false, true, -1, {false, false, false, false}},
        {"miss, exclusive, kept", {true, false, true, false}, 0.45, true, true, -1, {true, false, true, false}},
        {"miss, not exclusive", {true, false, true, false}, 0.45, false, false, -1, {true, false, true, false}},
        {"open bounds", {false, false, false, false}, 0.375, false, true, -1, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        Parameters_cls p(2, L"Test");
        Fill(p);
        for (size_t i = 0; i < 4; ++i)
            p.mVCKeyFrame[i].mbSelected = c.before[i];
        // The last case passes 0.075, which puts 0.375 right on the bound of the key at 0.3, where
        // it must not hit. Elsewhere 0.32 is well within a frame of that key, and 0.45 is 0.15
        // from both neighbours and misses.
        EXPECT_EQ(c.hit, p.SelectKeyFrame(c.t, c.t == 0.375 ? 0.075 : 0, c.keepOnMiss, c.exclusive)) << c.what;
        std::vector<bool> after;
        for (const KeyFrame_cls& key : p.mVCKeyFrame)
            after.push_back(key.mbSelected);
        EXPECT_EQ(c.after, after) << c.what;
    }

    Parameters_cls p(2, L"Test");
    Fill(p);
    // The bounds are given in reverse and both ends count, so the keys at 0.3 and 0.6 are
    // selected; the index returned is that of the first one.
    EXPECT_TRUE(p.SelectKeyFrameRegion(0.6, 0.3, true));
    EXPECT_EQ(2, p.GetSelectedKeyNum());
    EXPECT_EQ(1, p.GetSelectedKeyIndex());
    // With false the region is deselected: the key at 0.3 drops out, the one at 0 stays
    // unselected, and index 2 is left.
    EXPECT_TRUE(p.SelectKeyFrameRegion(0.0, 0.3, false));
    EXPECT_EQ(2, p.GetSelectedKeyIndex());
    EXPECT_FALSE(p.SelectKeyFrameRegion(0.4, 0.5, true));
    EXPECT_EQ(0u, GCUndoList.GetSize()); // selection is not recorded
}

// A long session of mixed edits on a lone parameter and on a master with its
// slave: undone to the start it gives the first key lines back, redone the
// last ones.
TEST_F(Edit, LongSessionUndoesAndRedoesCompletely)
{
    // Twenty frames match the times drawn below, which are multiples of 1/20 from 0 to 1.
    Parameters_cls::SetFrameNumber(20, 1);
    Parameters_cls lone(2, L"Lone");
    Parameters_cls master(3, L"CamPos");
    Parameters_cls slave(3, L"CamTop");
    master.SetSlaveParam(&slave);
    lone.ExecCommandInitSet(nullptr);
    const double pos[3] = {1, 2, 3};
    master.ExecCommandInitSet(pos);
    const double up[3] = {0, 1, 0};
    slave.ExecCommandInitSet(up);
    lone.mCTimeDepend.mValue = master.mCTimeDepend.mValue = slave.mCTimeDepend.mValue = true;
    const std::vector<Parameters_cls*> all{&lone, &master, &slave};
    const std::vector<std::string> initial = State(all);

    // A fixed seed makes every run do the same edits, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition.
    unsigned int seed = 12345;
    auto next = [&seed](unsigned int n) {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper bits, because the lowest bits of such a generator repeat after a short
        // cycle.
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 150; ++step) {
        Parameters_cls& p = next(2) == 0 ? lone : master;
        const unsigned int n = p.GetDimension();
        const double t = next(21) / 20.0;
        switch (next(16)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            Parameters_cls::msCurrentDoubleIndex = t;
            p.GetPInterpolatedValue(t);
            // Moves one value off the curve by 1 to 5, so that SetKeyIfChanged has a change to
            // record.
            p.mpCurrentValue[next(n)] += 1.0 + next(5);
            p.SetKeyIfChanged(-1, false);
            break;
        }
        case 4:
        case 5: {
            std::vector<double> v(n, static_cast<double>(next(9)));
            p.InsertKey(t, v.data());
            break;
        }
        case 6:
            p.DeleteKey(t, 0);
            break;
        case 7:
            // Without keys next() would divide by zero.
            if (p.GetKeyNumber() > 0)
                p.MoveKey(static_cast<int>(next(p.GetKeyNumber())), (static_cast<double>(next(9)) - 4.0) / 20.0, 0,
                          false);
            break;
        case 8:
            p.SelectKeyFrameRegion(t, t + 0.3, true);
            // Drags by -2 to 2 frames; 0 and blocked moves are wanted too, as edits that may
            // record nothing.
            p.MoveTimeSelectedKey((static_cast<double>(next(5)) - 2.0) / 20.0);
            break;
        case 9:
            p.RemapKeys(next(2) == 0 ? 0.8 : 1.25);
            break;
        case 10:
            if (p.GetKeyNumber() > 0)
                p.SetKeyType(next(p.GetKeyNumber()), next(5));
            break;
        case 11:
            p.SelectKeyFrameRegion(t, t + 0.2, true);
            p.SetKeyTypeMulti(next(5));
            break;
        case 12:
            p.SelectKeyFrameRegion(t, t + 0.1, true);
            p.DeleteSelectedKey();
            break;
        case 13:
            // Done in one of eight draws only, because the restart leaves a single key and would
            // keep the session from building up keys.
            if (next(8) == 0)
                p.SetTimeDependent(true, false);
            break;
        default:
            p.SetKey(MakeKeyOfDimension(n, t, next(5), static_cast<double>(next(7))), KeyFrame_cls(), 0);
            break;
        }
        // Otherwise keys selected in this step would also be moved, retyped or deleted by a later
        // one.
        SelectNone(all);
    }
    const std::vector<std::string> final = State(all);
    ASSERT_NE(initial, final);
    EXPECT_GT(lone.GetKeyNumber() + master.GetKeyNumber() + slave.GetKeyNumber(), 6u);
    // Makes sure the session was a real one: more than two entries per step on average, and more
    // keys than at the start.
    EXPECT_GT(GCUndoList.GetSize(), 300u);
    EXPECT_EQ(0, GCUndoList.GetBlockDepth());

    UndoAll();
    EXPECT_EQ(initial, State(all));
    RedoAll();
    EXPECT_EQ(final, State(all));
    // Undoing once more shows that redo has left the steps fit for another full undo.
    UndoAll();
    EXPECT_EQ(initial, State(all));
}

} // namespace
