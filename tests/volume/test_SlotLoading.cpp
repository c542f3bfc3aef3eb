// Idle loading arithmetic and the parts of loading that need no GL: the
// prefetch window, the memory of one step, ages, the choice of what to
// evict, eviction limits and margins, playback readiness and its stop.
#include <limits>

#include "volume/clsDF3GL.h"
#include "volume/SlotTestSupport.h"

namespace {
TEST(PrefetchWindow, SplitsTheFramesTheTextureLimitHolds)
{
    // Ahead gets three quarters of n, rounded to nearest with halves up, and behind gets the rest:
    // 10 gives 7.5, so 8 and 2, while 7 gives 5.25, so 5 and 2. The sum stops at 200, and a
    // negative n gives an empty window.
    struct Case {
        int64_t n;
        int ahead, behind;
    } cases[] = {{-5, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 1, 0},   {2, 2, 0},    {3, 2, 1},
                 {7, 5, 2},  {10, 8, 2}, {99, 74, 25}, {200, 150, 50}, {201, 150, 50}, {1000000, 150, 50}};
    for (const Case& c : cases) {
        PrefetchWindow_cls w = DF3SeqCtrl_cls::CalcPrefetchWindow(c.n);
        EXPECT_EQ(w.mAhead, c.ahead) << c.n;
        EXPECT_EQ(w.mBehind, c.behind) << c.n;
    }
}

TEST(StepMemory, BytesPerTexelByModeAndTypeWithoutOverflow)
{
    const uint64_t mb = 1048576;
    // Four slots of 2^31 voxels.
    const uint64_t v = 4 * (uint64_t(1) << 31);
    // With the first flag false a step counts three stacks, and with it true only one. Type 2
    // takes 4 bytes per texel, so 2^33 voxels x 3 x 4 bytes make 98304 MB. The voxel count alone
    // is beyond 32 bits, so the whole product has to stay in 64-bit arithmetic.
    EXPECT_EQ(DF3SeqCtrl_cls::CalcStepMB(v, false, 2, false), v * 3 * 4 / mb);
    EXPECT_EQ(DF3SeqCtrl_cls::CalcStepMB(v, false, 2, false), 98304u);
    EXPECT_EQ(DF3SeqCtrl_cls::CalcStepMB(v, true, 1, false), v * 2 / mb);
    EXPECT_EQ(DF3SeqCtrl_cls::CalcStepMB(v, true, 2, true), v / mb) << "compressed RGBA counts one byte";
    EXPECT_EQ(DF3SeqCtrl_cls::CalcStepMB(v, true, 0, true), v / mb);
    // A type outside the known ones, here 7, counts one byte per texel like type 0.
    EXPECT_EQ(DF3SeqCtrl_cls::CalcStepMB(v, true, 7, false), v / mb);
    EXPECT_EQ(DF3SeqCtrl_cls::CalcStepMB(mb - 1, true, 0, false), 0u);
    EXPECT_EQ(DF3SeqCtrl_cls::CalcStepMB(349526, false, 0, false), 1u);
}

TEST(SpareTextures, RoomIsTheLimitPlusOneStepLessTheFramesWithinOneStep)
{
    const uint64_t mb = 1048576;
    // The room is limit + step - frames, held between 0 and one step. The first row gives 100 + 16
    // - 96 = 20 MB, cut to 16; the second gives 4; the fourth would be negative and gives 0. In
    // the last row limit + step does not fit in 64 bits, and a wrapped sum would yield just under
    // 15 MB instead of 16.
    const struct {
        uint64_t limit, step, frames, room;
    } cases[] = {
        {100 * mb, 16 * mb, 96 * mb, 16 * mb},  // after an eviction: one spare fits
        {100 * mb, 16 * mb, 112 * mb, 4 * mb},  // before it: not a whole one
        {100 * mb, 16 * mb, 0, 16 * mb},        // never more than one step
        {40 * mb, 16 * mb, 96 * mb, 0},         // a limit that shrank frees them
        {100 * mb, 0, 10 * mb, 0},              // 2D or compressed: none
        {~uint64_t(0) - mb, 16 * mb, 0, 16 * mb},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DF3SeqCtrl_cls::CalcSpareRoom(c.limit, c.step, c.frames), c.room)
            << c.limit / mb << " " << c.step / mb << " " << c.frames / mb;
    EXPECT_EQ(DF3SeqCtrl_cls::CalcStepBytes(uint64_t(1) << 31, false, 2, false), uint64_t(24) << 30);
}

TEST(Ages, UnmarkedAgeFasterAndFramesBehindThePlayDirectionTriple)
{
    // The arguments are the mark, the play direction, the frame and the current frame. A marked
    // frame ages by 1 and an unmarked one by 6, and either is tripled when playback has already
    // passed it. With direction 0 no frame is behind. Playing forward at 5, unmarked frame 3 gets
    // 6 x 3 = 18; playing backward, frame 7 is the one that gets 18.
    EXPECT_EQ(DF3SeqCtrl_cls::AgeIncrement(true, 0, 3, 5), 1u);
    EXPECT_EQ(DF3SeqCtrl_cls::AgeIncrement(false, 0, 3, 5), 6u);
    EXPECT_EQ(DF3SeqCtrl_cls::AgeIncrement(true, 1, 3, 5), 3u);
    EXPECT_EQ(DF3SeqCtrl_cls::AgeIncrement(false, 1, 3, 5), 18u);
    EXPECT_EQ(DF3SeqCtrl_cls::AgeIncrement(true, 1, 7, 5), 1u);
    EXPECT_EQ(DF3SeqCtrl_cls::AgeIncrement(false, -1, 7, 5), 18u);
    EXPECT_EQ(DF3SeqCtrl_cls::AgeIncrement(false, -1, 3, 5), 6u);
}

TEST(Eviction, OldestEligibleFrameExceptTheCurrentTiesToTheLowestIndex)
{
    std::vector<bool> all(6, true);
    // The arguments are the ages, which frames may go, and the current frame. Frames 2 and 3 tie
    // at age 9, so 2 is picked; the next line makes 2 current and the choice moves to 3. Where
    // both are barred, frame 1 with age 4 is the oldest left. A result of -1 means that nothing
    // may be evicted.
    EXPECT_EQ(DF3Sequence_cls::PickOldest({0, 4, 9, 9, 2, 1}, all, 5), 2);
    EXPECT_EQ(DF3Sequence_cls::PickOldest({0, 4, 9, 9, 2, 1}, all, 2), 3);
    EXPECT_EQ(DF3Sequence_cls::PickOldest({0, 4, 9, 9, 2, 1}, {true, true, false, false, true, true}, 0), 1);
    EXPECT_EQ(DF3Sequence_cls::PickOldest({0, 0, 0}, {true, true, true}, 1), -1) << "age 0 never qualifies";
    EXPECT_EQ(DF3Sequence_cls::PickOldest({50, 0, 0}, {true, true, true}, 0), -1) << "the current frame is spared";
}

// Fixture for tests that drive loading and release by calling the idle functions directly, one
// call at a time, and then look at the frames to see what each call changed.
class Loading : public SlotTest {
protected:
    // Slot 0 holds count frames of n^3 voxels, voxels and stacks loaded.
    void LoadFrames(int count, int n)
    {
        ASSERT_TRUE(Append(0, WriteSequence("a_", count, n)));
        // With the second argument true one call runs through all the stages of a frame, so the
        // result is 2 at once. A failed ASSERT returns from this helper only; the calling test
        // goes on.
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(Slot(0)->IdleProcessesMain(i, true, true), 2) << i;
    }
    int CountAllocated(bool xy)
    {
        int n = 0;
        // GetLastIndex is the index of the last frame, not a count, so the loop includes it. Each
        // bool adds 0 or 1 to the sum.
        for (int i = 0; i <= Slot(0)->GetLastIndex(); ++i)
            n += xy ? Slot(0)->GetPDF3(i)->IsAllocatedXY() : Slot(0)->GetPDF3(i)->IsAllocated();
        return n;
    }
};

TEST_F(Loading, StepsOfOneFrameYieldUntilItsDataAndStacksAreThere)
{
    ASSERT_TRUE(Append(0, WriteSequence("a_", 2, 8)));
    DF3GL_cls* f = Slot(0)->GetPDF3(1);
    // With the second argument false each call does one stage and returns 1: allocate the voxels,
    // read them, allocate the stacks, build the stacks. Only the fifth call finds nothing left to
    // do and returns 2.
    EXPECT_EQ(Slot(0)->IdleProcessesMain(1, false, true), 1);
    EXPECT_TRUE(f->IsAllocated());
    EXPECT_FALSE(f->IsReadFinished());
    EXPECT_EQ(Slot(0)->IdleProcessesMain(1, false, true), 1);
    EXPECT_TRUE(f->IsReadFinished());
    EXPECT_EQ(Slot(0)->IdleProcessesMain(1, false, true), 1);
    EXPECT_TRUE(f->IsAllocatedXY());
    EXPECT_EQ(Slot(0)->IdleProcessesMain(1, false, true), 1);
    EXPECT_TRUE(f->IsXYConstructFinished());
    EXPECT_EQ(Slot(0)->IdleProcessesMain(1, false, true), 2);
    EXPECT_EQ(Voxel(*f, 3, 4, 5), 11);

    // An index past the last frame is the last frame.
    EXPECT_EQ(Slot(0)->IdleProcessesMain(99, false, true), 2);

    // A frame that cannot be read is reported once and then counts as ready.
    MsgBoxRecorder boxes;
    // Frame 0 has not been loaded yet, so its file can vanish after the append and the failure
    // shows up at load time. Counting the failed frame as ready keeps later calls from trying
    // again and showing the same message box each time.
    std::remove(mDir.file("a_0000.df3").c_str());
    EXPECT_EQ(Slot(0)->IdleProcessesMain(0, false, true), 1);
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(Slot(0)->IdleProcessesMain(0, false, true), 2);
    EXPECT_EQ(boxes.count(), 1u);
    // A data release makes it readable again.
    Slot(0)->ReleaseStep(0, 255, false);
    EXPECT_EQ(Slot(0)->IdleProcessesMain(0, false, true), 1);
    EXPECT_EQ(boxes.count(), 2u);

    mCtrl->mbQuickShow = true;
    EXPECT_EQ(Slot(0)->IdleProcessesMain(0, false, true), 2) << "QuickShow loads nothing";
}

TEST_F(Loading, UsedMemoryAndOneItemPerKindPerSlotPerCall)
{
    LoadFrames(4, 128);
    mCtrl->CalcCurrentUsedMemory();
    // Raw and processed voxels 2 x 2 MB, the two stacks 2 x 2 MB per frame.
    EXPECT_EQ(mCtrl->mUsedXYMB, 16u);
    // This figure covers voxels and stacks together: 4 frames x 8 MB = 32.
    EXPECT_EQ(mCtrl->mUsedXYZMB, 32u);
    EXPECT_EQ(mCtrl->mUsedTexMB, 0u);

    for (int i = 0; i < 4; ++i)
        Slot(0)->GetPDF3(i)->SetDataAge(10);
    // Distinct ages fix the order of eviction: frame 2 at 30, then 3 at 20, then 1 at 10. Frame 0
    // also has age 10 but is the current one.
    Slot(0)->GetPDF3(2)->SetDataAge(30);
    Slot(0)->GetPDF3(3)->SetDataAge(20);
    // With both limits at 0 any memory in use is too much, so every call has to evict as long as a
    // candidate remains.
    mCtrl->mCCritXYMemoryMB.mValue = 0;
    mCtrl->mCCritXYZMemoryMB.mValue = 0;
    EXPECT_TRUE(Slot(0)->IdleProcessesRelease(false));
    EXPECT_FALSE(Slot(0)->GetPDF3(2)->IsAllocated()) << "the oldest frame goes";
    EXPECT_EQ(CountAllocated(false), 3);
    EXPECT_EQ(CountAllocated(true), 3) << "one pair of stacks per call";

    EXPECT_TRUE(Slot(0)->IdleProcessesRelease(false));
    EXPECT_FALSE(Slot(0)->GetPDF3(3)->IsAllocated());
    EXPECT_TRUE(Slot(0)->IdleProcessesRelease(false));
    EXPECT_FALSE(Slot(0)->GetPDF3(1)->IsAllocated()) << "ties go to the lowest index";
    // Frame 0 still exceeds the limit of 0, but no other frame is left to evict, so the call
    // reports that it released nothing.
    EXPECT_FALSE(Slot(0)->IdleProcessesRelease(false));
    EXPECT_TRUE(Slot(0)->GetPDF3(0)->IsAllocated()) << "the current frame stays, whatever its age";
}

TEST_F(Loading, MarginsApplyOnlyWhenForced)
{
    LoadFrames(3, 128);
    // An age of 0 would bar a frame from eviction. With age 5 there are candidates, so the forced
    // call below declines because of the margin and not for want of a frame.
    for (int i = 0; i < 3; ++i)
        Slot(0)->GetPDF3(i)->SetDataAge(5);
    mCtrl->CalcCurrentUsedMemory();
    ASSERT_EQ(mCtrl->mUsedXYZMB, 24u);
    // The high limit here keeps the other kind of memory out of play, so that only the 10 MB limit
    // below can trigger a release.
    mCtrl->mCCritXYMemoryMB.mValue = 1000;
    mCtrl->mCCritXYZMemoryMB.mValue = 10;
    EXPECT_FALSE(Slot(0)->IdleProcessesRelease(true)) << "24 MB is within 10 + 24";
    EXPECT_EQ(CountAllocated(false), 3);
    EXPECT_TRUE(Slot(0)->IdleProcessesRelease(false));
    EXPECT_EQ(CountAllocated(false), 2);
}

TEST_F(Loading, TheControllerPassesDoNothingUnderOneMegabytePerStep)
{
    ASSERT_TRUE(Append(0, WriteSequence("a_", 5, 4)));
    // Prefetch is switched on so that the idle passes stay inactive because of the step size
    // alone. Frames of 4^3 voxels in three stacks take 192 bytes, which truncates to 0 MB.
    mCtrl->mbPrefetch = true;
    EXPECT_EQ(mCtrl->GetTexMemoryFor1StepAllChannelMB(), 0u);
    EXPECT_EQ(mCtrl->IdleProcessesFetch(), 0);
    EXPECT_FALSE(mCtrl->IdleProcessesRelease(-1, false));
    EXPECT_FALSE(mCtrl->IdlePass());
    for (int i = 0; i <= 4; ++i)
        EXPECT_FALSE(Slot(0)->GetPDF3(i)->IsAllocated());
}

TEST_F(Loading, PrefetchWindowCentresOnSlotZero)
{
    ASSERT_TRUE(Append(0, WriteSequence("a_", 4, 64)));
    ASSERT_TRUE(Append(1, WriteSequence("b_", 20, 64)));
    // Slot 0 has only 4 frames, so at frame 10 it stands on its last one, index 3, while slot 1
    // really is at 10. The window is expected around 3.
    mClock.mCurrentFrame = 10;
    ASSERT_TRUE(Slot(0)->IdleProcessesMain(3, true, true) & 2);
    ASSERT_TRUE(Slot(1)->IdleProcessesMain(10, true, true) & 2);
    mClock.mCStep.mValue = 2;
    // 2 x 256 K voxels per step, three stacks: 1.5 MB, truncated to 1.
    ASSERT_EQ(mCtrl->GetTexMemoryFor1StepAllChannelMB(), 1u);
    mCtrl->mCCritTexMemoryMB.mValue = 8; // n = 7: 5 ahead, 2 behind
    mCtrl->CalcPrefetchRange(1);
    // The window is counted in playback steps and is not cut to the frames that exist: it runs
    // from 3 - 4 = -1 to 3 + 10 = 13, past both ends of slot 0.
    EXPECT_EQ(mCtrl->mWindowLower, 3 - 2 * 2);
    EXPECT_EQ(mCtrl->mWindowUpper, 3 + 5 * 2);
    mClock.mCStep.mValue = 0;
    mCtrl->CalcPrefetchRange(1);
    EXPECT_EQ(mCtrl->mWindowUpper, 3 + 5) << "the step is at least 1";
}

TEST_F(Loading, PrefetchListMarksTheIndicesPlaybackShows)
{
    ASSERT_TRUE(Append(0, WriteSequence("a_", 10, 1)));
    mClock.mCStep.mValue = 3;
    Slot(0)->UpdatePreFetchList();
    // The list has one entry per frame; a step of 3 from frame 0 marks 0, 3, 6 and 9.
    const std::vector<unsigned char> expected = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    EXPECT_EQ(Slot(0)->GetPreFetchList(), expected);
}

TEST_F(Loading, ReadinessByPlayMode)
{
    ASSERT_TRUE(Append(0, WriteSequence("a_", 4, 8)));
    ASSERT_EQ(Slot(0)->IdleProcessesMain(1, true, true), 2);
    DF3GL_cls* f2 = Slot(0)->GetPDF3(2);
    ASSERT_EQ(Slot(0)->IdleProcessesMain(2, false, true), 1); // allocated, body not read
    ASSERT_TRUE(f2->IsAllocated());

    // Frame 1 is fully loaded, frame 2 only allocated, and frames 0 and 3 are untouched. No
    // textures exist, so texture mode accepts none. The XYZ mode accepts only frame 1, the Z mode
    // is content with allocated voxels and takes frame 2 as well, and full mode does not wait for
    // loading.
    struct Case {
        int mode;
        bool ready[4];
    } cases[] = {{TimeCtrl_cls::PLAY_ON_TEXTURE, {false, false, false, false}},
                 {TimeCtrl_cls::PLAY_ON_MEMORY_XYZ, {false, true, false, false}},
                 {TimeCtrl_cls::PLAY_ON_MEMORY_Z, {false, true, true, false}},
                 {TimeCtrl_cls::PLAY_FULL, {true, true, true, true}}};
    for (const Case& c : cases) {
        mClock.mPlayMode = c.mode;
        for (unsigned t = 0; t < 4; ++t)
            EXPECT_EQ(Slot(0)->IsPlayTexConditionSatisfied(t), c.ready[t]) << "mode " << c.mode << " frame " << t;
    }
    mClock.mPlayMode = TimeCtrl_cls::PLAY_ON_MEMORY_Z;
    EXPECT_TRUE(Slot(1)->IsPlayTexConditionSatisfied(0)) << "a slot without sequences never waits";
    mClock.mCWorkAreaMax.mValue = 2;
    EXPECT_FALSE(Slot(0)->IsPlayTexConditionSatisfied(3)) << "outside the work area";
    mCtrl->mbQuickShow = true;
    // QuickShow makes the unloaded frame 0 count as ready, but frame 3 is still refused because it
    // lies past the work area maximum of 2.
    EXPECT_TRUE(Slot(0)->IsPlayTexConditionSatisfied(0));
    EXPECT_FALSE(mCtrl->IsPlayTexConditionSatisfied(3));
}

TEST_F(Loading, PlaybackStopsBeforeAFrameThatIsNotReadyAndPostsStop)
{
    ASSERT_TRUE(Append(0, WriteSequence("a_", 4, 8)));
    int stops = 0;
    mpParent->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++stops; }, DF3SeqCtrl_cls::ID_MENU_STOP_PLAY);
    mClock.mPlayMode = TimeCtrl_cls::PLAY_ON_MEMORY_Z;
    mClock.mbPlay = true;
    mClock.mPlayDirection = 1;
    ASSERT_EQ(Slot(0)->IdleProcessesMain(1, true, true), 2);
    // PlayTex moves on to a ready frame and then reports whether the following one is ready too.
    // The first call therefore steps to 1 and returns false with playback still on; the second
    // cannot step, so it clears mbPlay and posts the stop event.
    EXPECT_FALSE(mCtrl->PlayTex()) << "stepped to 1, but frame 2 is not ready";
    EXPECT_EQ(mClock.mCurrentFrame, 1);
    EXPECT_TRUE(mClock.mbPlay);
    EXPECT_FALSE(mCtrl->PlayTex());
    EXPECT_EQ(mClock.mCurrentFrame, 1);
    EXPECT_FALSE(mClock.mbPlay);
    WaitFor([&] { return stops >= 1; });
    // The stop arrives through the event queue. Draining the queue after the first one lets a
    // duplicate be counted before the check for exactly one.
    ASSERT_TRUE(WaitForQueuedEvents(mpParent));
    EXPECT_EQ(stops, 1);
}

TEST_F(Loading, ReleaseModesAndChangedFiles)
{
    LoadFrames(2, 8);
    Slot(0)->ReleaseAll(1, false);
    EXPECT_TRUE(Slot(0)->GetPDF3(1)->IsAllocated()) << "mode 1 drops textures only";
    // The voxels stay in memory but no longer count as processed, so the frame needs that stage
    // again before it is ready.
    EXPECT_FALSE(Slot(0)->GetPDF3(1)->IsProcessed());
    mCtrl->ReleaseAllDF3Seq(255, false);
    EXPECT_EQ(CountAllocated(false), 0);
    EXPECT_EQ(CountAllocated(true), 0);

    // A count of 0 skips the loading loop, so the next line is what loads frame 1.
    LoadFrames(0, 8);
    ASSERT_EQ(Slot(0)->IdleProcessesMain(1, true, true), 2);
    WriteFileBytes(mDir.file("a_0001.df3"), Df3File8(8, 8, 8, [](int, int, int) { return 77; }));
    // The tag is set after the new file is in place and before the next load. Frame 1 is already
    // complete, and a complete frame otherwise answers 2 with the voxels it holds.
    mCtrl->SetFileChangedTagAllChannel();
    ASSERT_EQ(Slot(0)->IdleProcessesMain(1, true, true), 2);
    EXPECT_EQ(Voxel(*Slot(0)->GetPDF3(1), 0, 0, 0), 77) << "read again";
}
} // namespace
