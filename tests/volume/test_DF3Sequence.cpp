// Slot frame sequences: appending numbered files, the frames' paths, the
// questions for image series, key-frame rescaling, the slot section of
// projects and the size factors of the box-tree text.
#include <sstream>
#include <vector>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/image.h>

#include "filters/clsFilterCtrl.h"
#include "widgets/clsAtoiComboCtrl.h"
#include "widgets/clsWidgetEX.h"
#include "widgets/clsMultiNumericalInputs.h"
#include "volume/SlotTestSupport.h"

namespace {
class Sequences : public SlotTest {
protected:
    // count 2 x 2 images img0000.png ... in the test folder; the first one's
    // path (an appended series is read by its first image's header).
    std::string WriteImages(int count)
    {
        // The handler list belongs to the whole process, so a handler added by an earlier test is
        // still there and must not be added twice.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        for (int i = 0; i < count; ++i) {
            wxImage image(2, 2);
            // The fixed zeros leave room for one digit, so the names keep four digits for a count
            // of up to 10.
            EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(mDir.file("img000" + std::to_string(i) + ".png")),
                                       wxBITMAP_TYPE_PNG));
        }
        return mDir.file("img0000.png");
    }
};

TEST_F(Sequences, TenAndFiveFilesGiveLastIndexFourteen)
{
    ASSERT_TRUE(Append(0, WriteSequence("a_", 10)));
    EXPECT_EQ(Slot(0)->GetLastIndex(), 9);
    // The last argument is the first file number, so the five files are b_0003 to b_0007. Frame 10
    // is the first of them and frame 14 is 3 + (14 - 10) = 7.
    ASSERT_TRUE(Append(0, WriteSequence("b_", 5, 2, 3)));
    EXPECT_EQ(Slot(0)->GetLastIndex(), 14);
    EXPECT_EQ(mClock.GetMaxFrame(), 14);
    EXPECT_EQ(mClock.mCWorkAreaMax.mValue, 14);
    EXPECT_EQ(Slot(0)->GetPDF3(9)->GetFilePathWXStr(), wxString::FromUTF8(mDir.file("a_0009.df3")));
    EXPECT_EQ(Slot(0)->GetPDF3(10)->GetFilePathWXStr(), wxString::FromUTF8(mDir.file("b_0003.df3")));
    EXPECT_EQ(Slot(0)->GetPDF3(14)->GetFilePathWXStr(), wxString::FromUTF8(mDir.file("b_0007.df3")));
    // One entry for each frame, which is the last index plus one.
    EXPECT_EQ(Slot(0)->GetPreFetchList().size(), 15u);
    EXPECT_EQ(mCtrl->GetMaxActiveSlot(), 0);

    // Missing files add nothing.
    MsgBoxRecorder boxes;
    EXPECT_FALSE(Append(2, mDir.file("none_0000.df3")));
    EXPECT_EQ(Slot(2)->GetFileSequenceCount(), 0u);
    ASSERT_TRUE(Append(2, WriteSequence("c_", 1)));
    // The highest slot with files counts, even though slot 1 below it is empty.
    EXPECT_EQ(mCtrl->GetMaxActiveSlot(), 2);

    Slot(0)->ClearFileSequence();
    // A last index of 0 also belongs to a slot with one frame, so only the sequence count tells an
    // empty slot apart. Asking for a frame past the end still gives an object, with an empty path.
    EXPECT_EQ(Slot(0)->GetLastIndex(), 0);
    EXPECT_TRUE(Slot(0)->GetPDF3(3)->GetFilePathWXStr().empty());
}

TEST_F(Sequences, AppendTypeOneRescalesKeysUnlessTheSlotWasEmpty)
{
    Parameters_cls p(1, L"Test");
    std::vector<Parameters_cls*> registry = {&p};
    // The keys are reached through this static list, which points at the local vector, so the
    // appends must happen while the vector lives.
    Parameters_cls::mspVPInstancePrim = &registry;
    const double v = 1.0;
    // The key position is a fraction of the whole length, not a frame number.
    p.InsertKey(0.5, &v);
    mCtrl->mCAppendType.mValue = 1;

    ASSERT_TRUE(Append(0, WriteSequence("a_", 15)));
    EXPECT_DOUBLE_EQ(p.GetKeyFrameDoubleIndex(0), 0.5) << "an empty slot never rescales";
    ASSERT_TRUE(Append(0, WriteSequence("b_", 6)));
    EXPECT_EQ(Slot(0)->GetLastIndex(), 20);
    // The last index grows from 14 to 20. The key stood on frame 0.5 * 14 = 7, and 0.35 * 20 is
    // frame 7 again, so it stays with its data.
    EXPECT_DOUBLE_EQ(p.GetKeyFrameDoubleIndex(0), 0.5 * 14.0 / 20.0);

    // With type 0 the fraction is kept instead, so the key moves in frames: at a last index of 24
    // the same 0.35 is frame 8.4.
    mCtrl->mCAppendType.mValue = 0;
    ASSERT_TRUE(Append(0, WriteSequence("c_", 4)));
    EXPECT_DOUBLE_EQ(p.GetKeyFrameDoubleIndex(0), 0.5 * 14.0 / 20.0);
}

TEST_F(Sequences, ImageSeriesInOneFolderAsksWhetherItIsOneVolume)
{
    const std::string first = WriteImages(3);
    {
        // Each block has its own recorder, so the counts start at zero and an answer does not
        // carry over to the next append.
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_YES);
        ASSERT_TRUE(Append(0, first));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().caption, "Query");
        EXPECT_EQ(boxes.last().message, wxString::FromUTF8(first) +
                                            "\nReading Channnel: Red\nRead ImgSequence for 1 data snap.");
        // Yes makes the three images the layers of one volume, hence a single frame and a file
        // number of 1.
        EXPECT_EQ(Slot(0)->GetLastIndex(), 0);
        EXPECT_EQ(Slot(0)->GetFileSequence(0).mFileNum, 1);
    }
    {
        MsgBoxRecorder boxes;
        boxes.Answer(wxID_NO);
        ASSERT_TRUE(Append(1, first));
        EXPECT_EQ(Slot(1)->GetLastIndex(), 2) << "No: every image is a frame";
    }
    {
        MsgBoxRecorder boxes;
        // The last argument suppresses the question, and the series is then read as if the answer
        // were No.
        ASSERT_TRUE(Append(2, first, false, true));
        EXPECT_EQ(boxes.count(), 0u) << "not asked";
        EXPECT_EQ(Slot(2)->GetLastIndex(), 2);
    }
}

TEST_F(Sequences, ChannelFormPicksTheChannelAndCancelChangesNothing)
{
    const std::string first = WriteImages(2);
    MsgBoxRecorder boxes;
    {
        wxString title;
        // Lives in the inner scope so that the answerer for the second form takes over after it is
        // gone.
        ModalDialogAnswerer cancel([&](wxDialog& d) {
            title = d.GetTitle();
            return wxID_CANCEL;
        });
        EXPECT_FALSE(Append(3, first, true));
        EXPECT_EQ(title, "Select Color Channel");
    }
    EXPECT_EQ(Slot(3)->GetFileSequenceCount(), 0u);
    // Cancelling the form ends the append before the question about the volume is reached.
    EXPECT_EQ(boxes.count(), 0u);

    ModalDialogAnswerer green([](wxDialog& d) {
        auto* form = dynamic_cast<MultiNumericalInputs_cls*>(&d);
        auto* list = form ? dynamic_cast<AtoiComboCtrl_cls*>(form->GetPCwxWindow(0)) : nullptr;
        EXPECT_NE(list, nullptr);
        // A wrong form is cancelled, so the test fails instead of hanging in a modal dialog. The
        // cast is needed because all returns of the lambda must have one type, and GetReturnCode
        // gives an int.
        if (list == nullptr)
            return static_cast<int>(wxID_CANCEL);
        EXPECT_EQ(list->GetCount(), 3u);
        EXPECT_EQ(list->GetString(1), "Green");
        list->SetValueInt(1);
        wxCommandEvent click(wxEVT_BUTTON, form->mpCButtonOK->GetId());
        click.SetEventObject(form->mpCButtonOK);
        // The click is sent to the real OK button, so the form's own handler takes over the value
        // and sets the return code read below.
        form->mpCButtonOK->ProcessWindowEvent(click);
        return d.GetReturnCode();
    });
    boxes.Answer(wxID_YES);
    ASSERT_TRUE(Append(3, first, true));
    // Entry 1 of the list, "Green", is stored as channel 1, and the frame object gets the same
    // number.
    EXPECT_EQ(Slot(3)->GetFileSequence(0).mChannel, 1);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().message.Find("Reading Channnel"), wxNOT_FOUND) << "the channel was asked already";
    EXPECT_EQ(Slot(3)->GetPDF3(0)->GetChannel(), 1);
}

TEST_F(Sequences, NamesWithControlCharactersAreRefused)
{
    MsgBoxRecorder boxes;
    // Projects store each path on a line of its own, so a name with a line break would be read
    // back as two lines.
    EXPECT_FALSE(Slot(0)->AppendFileSequence(wxString::FromUTF8(mDir.file("a\n_0000.df3")), false, false));
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(Slot(0)->GetFileSequenceCount(), 0u);
}

TEST_F(Sequences, NoFrameIsWrittenPastTheLastOfTheSlot)
{
    const std::string many = WriteSequence("m_", 1500, 1);
    ASSERT_TRUE(Append(0, many));
    ASSERT_TRUE(Append(0, many));
    // A slot holds 2400 frames. After the first 1500 only 900 of the second append fit, so the
    // last frame, 2399, is file number 899.
    EXPECT_EQ(Slot(0)->GetLastIndex(), 2399);
    EXPECT_EQ(Slot(0)->GetFileSequence(1).mFileNum, 900);
    EXPECT_EQ(Slot(0)->GetPDF3(2399)->GetFilePathWXStr(), wxString::FromUTF8(mDir.file("m_0899.df3")));
    EXPECT_FALSE(Append(0, many)) << "a full slot takes no more";
    EXPECT_EQ(Slot(0)->GetLastIndex(), 2399);
}

TEST_F(Sequences, LayerSizeFactorsOfTheCurrentFrame)
{
    WriteFileBytes(mDir.file("s_0000.df3"), Df3File8(64, 64, 32, Pattern));
    ASSERT_TRUE(Append(0, mDir.file("s_0000.df3")));
    // Layer 0 leaves the size alone. Layer 1 gives n / (n - 1) on each axis: 64 / 63 = 1.01587 and
    // 32 / 31 = 1.03226.
    EXPECT_EQ(Slot(0)->SerializeLayerSize(0), L"<1,1,1>");
    // Not read yet: the header is asked, and the frame stays unread.
    EXPECT_EQ(Slot(0)->SerializeLayerSize(1), L"<1.01587,1.01587,1.03226>");
    EXPECT_FALSE(Slot(0)->GetPDF3()->IsAllocated());
    EXPECT_TRUE(Slot(0)->GetPDF3()->GetReadStatus());
    ASSERT_TRUE(Load(*Slot(0)->GetPDF3()));
    // The loaded frame must give the same text as the header did, or the scene would depend on
    // what happens to be in memory.
    EXPECT_EQ(Slot(0)->SerializeLayerSize(1), L"<1.01587,1.01587,1.03226>");
    EXPECT_FLOAT_EQ(DF3Sequence_cls::GetLayerSizeFactor(1), 1.0f);
    EXPECT_FLOAT_EQ(DF3Sequence_cls::GetLayerSizeFactor(0), 1.0f);
}

TEST_F(Sequences, SlotSectionReadsBackAndRewritesIdentically)
{
    ASSERT_TRUE(Append(0, WriteSequence("a_", 3)));
    ASSERT_TRUE(Append(0, WriteSequence("b_", 2, 2, 5)));
    // A second number given for one append is that sequence's own.
    Slot(2)->SetSecondNumberNew(7);
    ASSERT_TRUE(Append(2, WriteSequence("c_", 4)));
    // The number is used up by the append, so the next sequence of this slot starts from 0 again.
    EXPECT_EQ(Slot(2)->GetSecondNumberNew(), 0);
    mCtrl->GetPFilterCtrl(2)->AddVolume(-1, nullptr);
    // Writing walks through all slots, so the active one has to be restored. It is also the last
    // line of the text, which makes it active again after reading.
    mCtrl->SetActiveSlot(1);
    DF3Sequence_cls::msCDownSizeSrc.mAValue[2] = 2;
    const wxString text = mCtrl->SerializeAllDF3Sequence();
    EXPECT_EQ(mCtrl->GetActiveSlot(), 1);

    auto chain = [&](int i) { return mCtrl->GetPFilterCtrl(static_cast<unsigned>(i))->SerializeConf(); };
    // Each sequence takes two lines. The first holds the first file number, the channel and the
    // second number, as in "5 0 0" for b_0005 and "0 0 7" for c_0000; the second holds the path.
    const wxString expected = "DownSizeLayer=1 1 1\nDownSizeSRC=1 1 2\n"
                              "ActiveDataSlot=0\nDF3SequenceNumber=2\n0 0 0\n" +
                              wxString::FromUTF8(mDir.file("a_0000.df3")) + "\n5 0 0\n" +
                              wxString::FromUTF8(mDir.file("b_0005.df3")) + "\n" + chain(0) +
                              "ActiveDataSlot=1\nDF3SequenceNumber=0\n" + chain(1) +
                              "ActiveDataSlot=2\nDF3SequenceNumber=1\n0 0 7\n" +
                              wxString::FromUTF8(mDir.file("c_0000.df3")) + "\n" + chain(2) +
                              "ActiveDataSlot=3\nDF3SequenceNumber=0\n" + chain(3) + "ActiveDataSlot=1\n";
    EXPECT_EQ(text.utf8_string(), expected.utf8_string());
    EXPECT_NE(chain(2).Find("--Volume"), wxNOT_FOUND);

    // Read into fresh slots line by line, as a project is read: each line
    // goes to the slot section and to the active slot's chain.
    TimeCtrl_cls clock2;
    // Declared after its clock, so it is destroyed first and the clock outlives it.
    DF3SeqCtrl_cls other(mpParent, &clock2);
    // The value is static and shared by both controls. Setting it back to 1 makes sure that the 2
    // found below came from the text.
    DF3Sequence_cls::msCDownSizeSrc.mAValue[2] = 1;
    std::wistringstream in(text.ToStdWstring());
    std::wstring line;
    while (std::getline(in, line)) {
        // The slot section must see the line first: "ActiveDataSlot=" switches the slot, and the
        // chain asked next is that of the new active slot. It also takes the stream, because the
        // sequence lines after the count are read from there.
        other.ReadStrLineAllDF3Sequence(in, line);
        other.GetPFilterCtrlActive()->ReadStrLine(in, line);
    }
    EXPECT_EQ(other.GetActiveSlot(), 1);
    EXPECT_EQ(DF3Sequence_cls::msCDownSizeSrc.mAValue[2], 2u);
    EXPECT_EQ(other.GetPDF3Seq(0)->GetLastIndex(), 4);
    // Frames 0 to 2 are the a_ files, so frame 3 is the first of the b_ sequence.
    EXPECT_EQ(other.GetPDF3Seq(0)->GetPDF3(3)->GetFilePathWXStr(), wxString::FromUTF8(mDir.file("b_0005.df3")));
    EXPECT_EQ(other.GetPDF3Seq(1)->GetFileSequenceCount(), 0u);
    EXPECT_EQ(other.GetPDF3Seq(2)->GetLastIndex(), 3);
    EXPECT_EQ(other.GetPDF3Seq(2)->GetFileSequence(0).mSecondNumber, 7);
    EXPECT_EQ(other.GetPDF3Seq(2)->GetSecondNumberNew(), 0);
    EXPECT_EQ(other.GetPFilterCtrl(2)->GetItemCount(), 1) << "the volume went back to slot 2";
    EXPECT_EQ(other.GetPFilterCtrl(0)->GetItemCount(), 0);
    EXPECT_EQ(other.SerializeAllDF3Sequence().utf8_string(), text.utf8_string());
    mCtrl.reset();
}

TEST_F(Sequences, ProjectValuesAreClampedAndACutTextEndsTheList)
{
    // A slot that does not exist is refused with its section, which no
    // other reader sees and which lands on no slot; the next slot's section
    // reads as usual.
    const std::wstring files = wxString::FromUTF8(WriteSequence("a_", 2)).ToStdWstring();
    // Slot 9 does not exist. The section for slot 3 announces 1000 sequences but holds one, and
    // its channel of 7 is beyond the last one.
    std::wistringstream in(L"ActiveDataSlot=9\nDF3SequenceNumber=1\n0 0 0\n" + files +
                           L"\nActiveDataSlot=3\nDF3SequenceNumber=1000\n0 7 0\n" + files + L"\n");
    std::wstring line;
    std::vector<std::wstring> passedOn;
    while (std::getline(in, line))
        if (!mCtrl->ReadStrLineAllDF3Sequence(in, line))
            passedOn.push_back(line);
    // The lines of the refused section are reported as taken, so other readers never get them.
    // Those of slot 3 are offered on, while its number and path lines were already drawn from the
    // stream.
    EXPECT_EQ(passedOn, (std::vector<std::wstring>{L"ActiveDataSlot=3", L"DF3SequenceNumber=1000"}));
    EXPECT_EQ(Slot(0)->GetFileSequenceCount(), 0u);
    EXPECT_EQ(mCtrl->GetActiveSlot(), 3);
    // The list ends with the text, and the sequence read so far is kept.
    EXPECT_EQ(Slot(3)->GetFileSequenceCount(), 1u);
    EXPECT_EQ(Slot(3)->GetLastIndex(), 1);
    EXPECT_EQ(Slot(3)->GetFileSequence(0).mChannel, 2) << "channel clamped to blue";

    // A count of 0 clears the slot.
    std::wistringstream zero(L"DF3SequenceNumber=0\n");
    while (std::getline(zero, line))
        mCtrl->ReadStrLineAllDF3Sequence(zero, line);
    EXPECT_EQ(Slot(3)->GetFileSequenceCount(), 0u);
    EXPECT_TRUE(Slot(3)->GetPDF3(0)->GetFilePathWXStr().empty());
}

TEST_F(Sequences, LoadingSettingsLines)
{
    // These are the values of a fresh control, so a change of a default shows up here.
    EXPECT_EQ(mCtrl->SerializeRenderParam(),
              "DF3CritTexMemoryMB=100\nDF3CritXYMemoryMB=200\nDF3CritXYZMemoryMB=400\n");
    EXPECT_EQ(mCtrl->SerializeSceneConf(), "DF3SequenceAppendType=0\n");
    EXPECT_TRUE(mCtrl->ReadStrLineRenderParam(L"DF3CritXYMemoryMB=50"));
    EXPECT_EQ(mCtrl->mCCritXYMemoryMB.mValue, 50u);
    EXPECT_TRUE(mCtrl->ReadStrLineSceneConf(L"DF3SequenceAppendType=1"));
    EXPECT_EQ(mCtrl->mCAppendType.mValue, 1);
    // The list has two entries: a value past it is held at the nearer one.
    const std::pair<const wchar_t*, int> held[] = {
        {L"DF3SequenceAppendType=1000000000", 1}, {L"DF3SequenceAppendType=-1", 0}, {L"DF3SequenceAppendType=2", 1}};
    for (const auto& [line, value] : held) {
        mCtrl->ReadStrLineSceneConf(line);
        // The huge value and 2 are both held at 1, the last entry, and -1 at 0, so the stored
        // value is always an entry of the list.
        EXPECT_EQ(mCtrl->mCAppendType.mValue, value) << line;
    }
    EXPECT_EQ(mCtrl->SerializeSceneConf(), "DF3SequenceAppendType=1\n");
}
} // namespace
