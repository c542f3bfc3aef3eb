// A series whose frames are not all of one size: each frame is shown in the
// series' box, and the user is told once that a frame of another size is
// stretched into it.
#include <gtest/gtest.h>

#include <string>

#include "ProgramFixture.h"
#include "animation/clsTimeCtrl.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {

class SeriesSizes : public ProgramTest {
protected:
    // A volume file of x by y by z voxels in the test folder.
    std::string Df3(const std::string& name, int x, int y, int z)
    {
        std::string bytes = {0, static_cast<char>(x), 0, static_cast<char>(y), 0, static_cast<char>(z)};
        bytes += std::string(static_cast<size_t>(x * y * z), '\x60');
        const std::string path = mDir.file(name);
        WriteFileBytes(path, bytes);
        return path;
    }
    // File › Open data with the chooser answered by `path`.
    void OpenData(FrameMain_cls* frame, const std::string& path)
    {
        int shown = 0;
        ModalDialogAnswerer user(Choose(path, &shown));
        Menu(frame, 6001);
        EXPECT_EQ(shown, 1);
    }
    // Plays the slot's frames once from the start; true when every frame
    // was read on the way.
    bool PlayThrough(FrameMain_cls* frame)
    {
        TimeCtrl_cls* time = frame->GetTimeCtrl();
        DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
        time->mCRepeat.mValue = false;
        time->mCurrentFrame = 0;
        Menu(frame, FrameMain_cls::ID_MENU_PLAY);
        EXPECT_TRUE(WaitFor([&] { return time->mbPlay; }, 5000));
        EXPECT_TRUE(WaitFor([&] { return !time->mbPlay; }, 30000));
        EXPECT_EQ(time->mCurrentFrame, slot->GetLastIndex());
        for (int i = 0; i <= slot->GetLastIndex(); ++i)
            if (slot->GetPDF3(i)->GetTrueSize(0) == 0)
                return false;
        return true;
    }
};

} // namespace

// Frame 2 of an 8x8x8 series replaced by a 5x6x4 file played and rendered
// stretched without a word. It is told when read, once: neither a later
// frame of a third size nor the next playback tells again; the series
// opened anew is told anew.
TEST_F(SeriesSizes, AFrameOfAnotherSizeIsToldOnceWhenItIsRead)
{
    FrameMain_cls* frame = Start();
    frame->mpCIdleLoop->mFrameInterval = 100;
    const std::string first = Df3("size0000.df3", 8, 8, 8);
    Df3("size0001.df3", 8, 8, 8);
    const std::string odd = Df3("size0002.df3", 5, 6, 4);
    Df3("size0003.df3", 8, 8, 8);
    Df3("size0004.df3", 6, 6, 6);
    MsgBoxRecorder boxes;
    OpenData(frame, first);
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(boxes.count(), 0u);
    ASSERT_EQ(frame->mpCDF3SeqCtrl->GetPDF3Seq(0)->GetLastIndex(), 4);

    ASSERT_TRUE(PlayThrough(frame));
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(boxes.count(), 1u);
    const wxString said = boxes.last().message;
    EXPECT_TRUE(said.Contains("Frame 2 of data slot 0 is 5 x 6 x 4 voxels, the first frame of its series 8 x 8 x 8"))
        << said;
    EXPECT_TRUE(said.Contains(wxString::FromUTF8(odd))) << said;
    EXPECT_TRUE(said.Contains("stretched")) << said;

    ASSERT_TRUE(PlayThrough(frame));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(boxes.count(), 1u);

    // A series of one size says nothing; the mixed one opened again is told
    // again.
    const std::string even = Df3("even0000.df3", 4, 4, 4);
    Df3("even0001.df3", 4, 4, 4);
    OpenData(frame, even);
    ASSERT_TRUE(PlayThrough(frame));
    ASSERT_TRUE(QueuedEventsHandled());
    EXPECT_EQ(boxes.count(), 1u);
    OpenData(frame, first);
    ASSERT_TRUE(PlayThrough(frame));
    ASSERT_TRUE(QueuedEventsHandled());
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().message, said);
}
