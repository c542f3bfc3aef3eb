// The box copy through the box tree: the blocks its settings give, which
// box copy of the slots acts, and its block and status text.
#include <gtest/gtest.h>

#include <sstream>

#include "boxtree/clsDrawingBlock.h"
#include "filters/clsBoxCopy.h"
#include "FilterTestSupport.h"

using namespace filtertest;

namespace {

class BoxCopy : public SlotsTest {
protected:
    void SetUp() override
    {
        SlotsTest::SetUp();
        const double focus[3] = {0.0, 0.0, 0.0};
        // No splitting: the list holds the box and its copies only.
        DrawingBlock_cls::SetTreeParam(focus, 0, 0, 1.0);
        mRoot.SetRoot();
    }
    BoxCopy_cls* Add(int slot)
    {
        BoxCopyData_cls data;
        return static_cast<BoxCopy_cls*>(
            Chain(slot)->GetPItem(data.MakeFilterInstanceAndAddToList(-1, Chain(slot))));
    }
    size_t Blocks()
    {
        std::vector<DrawingBlock_cls> list;
        DrawingBlock_cls::GainDrawingBlockCopies(list, mRoot, std::vector<wxString>(8), nullptr, false);
        return list.size();
    }
    DrawingBlock_cls mRoot;
};

} // namespace

TEST_F(BoxCopy, SettingsGiveTheBoxTreeItsCopies)
{
    EXPECT_EQ(Blocks(), 1u);
    BoxCopy_cls* copy = Add(0);
    EXPECT_EQ(copy->GetFilterStatusStr(), wxT("BoxCopy::"));
    // A new box copy copies nothing.
    EXPECT_EQ(Blocks(), 1u);
    BoxCopyData_cls& d = copy->mCData;
    d.mCCopy.mAValue[0] = true;
    EXPECT_EQ(Blocks(), 3u);
    d.mCCopy.mAValue[1] = true;
    EXPECT_EQ(Blocks(), 9u);
    d.mCCopy.mAValue[1] = false;
    d.mCMirror.mAValue[0] = true;
    EXPECT_EQ(Blocks(), 6u);
    // From past To: no repeats.
    d.mCFrom.mAValue[0] = 2;
    d.mCTo.mAValue[0] = 1;
    EXPECT_EQ(Blocks(), 2u);
    EXPECT_EQ(copy->GetFilterStatusStr(), wxT("BoxCopy::"));
}

TEST_F(BoxCopy, OnlyTheFirstOfTheSlotsActsWhileEnabled)
{
    BoxCopy_cls* later1 = Add(1);
    BoxCopy_cls* later2 = Add(1);
    later1->mCData.mCCopy.mAValue[2] = true;
    later2->mCData.mCCopy.mAValue[2] = true;
    EXPECT_EQ(Blocks(), 3u);
    BoxCopy_cls* first = Add(0);
    first->mCData.mCMirror.mAValue[1] = true;
    EXPECT_EQ(Blocks(), 2u);
    first->mCData.mCValid.mValue = false;
    EXPECT_EQ(Blocks(), 1u);
}

TEST_F(BoxCopy, BlockRoundTrip)
{
    BoxCopy_cls* copy = Add(0);
    copy->mCData.mCMirror.mAValue[2] = true;
    copy->mCData.mCFrom.mAValue[1] = -3;
    const wxString block = copy->SerializeConf();
    EXPECT_EQ(block, wxT("--BoxCopy\nFilterValid=1\nCopyMirriring=0 0 1\nCopyCopying=0 0 0\nCopyFrom=-1 -3 -1\n"
                         "CopyTo=1 1 1\n--END\n"));
    std::wstring text = block.ToStdWstring();
    std::wistringstream in(text.substr(text.find(L'\n') + 1) + L"Stray=1\n");
    const BoxCopyData_cls read = BoxCopy_cls::ReadDataBlock(in);
    EXPECT_TRUE(read.mCMirror.mAValue[2]);
    EXPECT_EQ(read.mCFrom.mAValue[1], -3);
    // The reader stopped at its end line.
    std::wstring rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, L"Stray=1");
}
