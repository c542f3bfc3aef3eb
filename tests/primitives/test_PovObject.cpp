// The scene primitive as a chain item: its block, the kind a block gives,
// the pool of poses, and copies.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "primitives/clsPovObject.h"

namespace {

// The cast is unchecked, so the index must be that of an item known to be a scene primitive. The
// pointer is borrowed from the chain.
PovObject_cls* PrimitiveAt(FilterCtrl_cls& chain, int index)
{
    return static_cast<PovObject_cls*>(chain.GetPItem(index));
}

// Offers every line to the chain as the project reader does.
void ReadChain(FilterCtrl_cls& chain, const std::wstring& text)
{
    // The chain gets the stream along with each line, so a block's reader can take the lines that
    // follow its marker; the loop goes on with what is left.
    std::wistringstream in(text);
    std::wstring line;
    while (std::getline(in, line))
        chain.ReadStrLine(in, line);
}

} // namespace

TEST(PovObject, ABlockGivesTheKindItNamesAndABoxWithoutOne)
{
    struct Case {
        const wchar_t* block;
        unsigned int kind;
        float shape;
    };
    // The second block names neither kind nor shape and the third no shape, so box and 1.0 there
    // are the values a primitive starts with.
    const Case cases[] = {
        {L"--PovObject\nPovObjectType=3\nPovObjectShapeParam=0.5\n--END\n", PovObjectData_cls::kCone, 0.5f},
        {L"--PovObject\nFilterValid=1\n--END\n", PovObjectData_cls::kBox, 1.0f},
        // Cut off before its end: the reader stops at the end of the text.
        {L"--PovObject\nPovObjectType=8\n", PovObjectData_cls::kPlugin, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        FilterCtrl_cls chain(nullptr);
        ReadChain(chain, c.block);
        ASSERT_EQ(chain.GetItemCount(), 1);
        EXPECT_EQ(PrimitiveAt(chain, 0)->GetPCData()->mCType.mValue, c.kind);
        EXPECT_FLOAT_EQ(PrimitiveAt(chain, 0)->GetPCData()->mCShapeParam.mValue, c.shape);
        EXPECT_EQ(PrimitiveAt(chain, 0)->GetFilterStatusStr(), "PovObject::");
    }
}

TEST(PovObject, TheBlockCarriesKeysMaterialAndPoseAndReadsBackTheSame)
{
    FilterCtrl_cls chain(nullptr);
    // Position -1 appends, so the first item added to an empty chain is at index 0.
    chain.AddToList(-1, new PovObject_cls(&chain, nullptr));
    PovObject_cls* item = PrimitiveAt(chain, 0);
    EXPECT_EQ(item->GetTag(), "Object00");
    item->GetPCData()->mCStr.mStrValue = "two words";
    item->GetPCTexProperty()->mCColorDiffuse.mValue = 0.5f;
    // All eleven values differ, so two of them swapped on reading would change the text written
    // afterwards. The last, 0.75 at index 10, is also checked by itself below.
    const double pose[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0.75};
    item->GetPParamActive()->ExecCommandInitSet(pose);
    const std::wstring text = item->SerializeConf().ToStdWstring();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test: a new key or a changed order among these lines fails it.
    EXPECT_EQ(text.rfind(L"--PovObject\nFilterValid=1\nPovObjectType=1\nTextAdjustType=0\nTextFaceCamera=1\n"
                         L"PovObjectStr=two words\nPovObjectTextFontDesc=Arial 24\nPovObjectPath=\n"
                         L"PovObjectClipping=0\nPovObjectMeshOffset=1\nPovObjectOpen=0\n"
                         L"PovObjectShapeParam=1.000000\nPovObjectMaterialType=0\nPovObjectPluginType=0\n"
                         L"PovObjectPluginTree=0\nPovObjectPluginQuality=0\nTexColorType=0\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find(L"FilterName="), std::wstring::npos);
    EXPECT_NE(text.find(L"\nTexColorDiffuse=0.500000\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"\nParameter_PovObject\n"), std::wstring::npos);
    EXPECT_EQ(text.substr(text.size() - 6), L"--END\n");

    FilterCtrl_cls read(nullptr);
    ReadChain(read, text);
    ASSERT_EQ(read.GetItemCount(), 1);
    EXPECT_EQ(PrimitiveAt(read, 0)->SerializeConf().ToStdWstring(), text);
    // The reader's primitive has a pose of its own.
    EXPECT_NE(PrimitiveAt(read, 0)->GetPParamActive(), item->GetPParamActive());
    EXPECT_DOUBLE_EQ(PrimitiveAt(read, 0)->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0)[10], 0.75);
}

TEST(PovObject, PoolEntriesAreNeverGivenBackAndUndoFindsItsKeysAgain)
{
    // The undo list is global, so entries of earlier tests are dropped first. The second Clear, at
    // the end, runs while the chain still exists, so no entry left here outlives it.
    GCUndoList.Clear();
    FilterCtrl_cls chain(nullptr);
    // The pool is shared by the whole process and may already hold entries, so indices are checked
    // relative to its present size. With 5 entries the two primitives get 5 and 6, and the one
    // added after the deletion gets 7, not 5.
    const int base = static_cast<int>(PovObjectData_cls::Pool().GetEntryCount(0));
    chain.AddToList(-1, new PovObject_cls(&chain, nullptr));
    chain.AddToList(-1, new PovObject_cls(&chain, nullptr));
    EXPECT_EQ(static_cast<PovObjectData_cls*>(PrimitiveAt(chain, 0)->GetPData())->mParamIndex, base);
    EXPECT_EQ(PrimitiveAt(chain, 1)->GetPCData()->mParamIndex, base + 1);
    // The first primitive moved, then deleted undoably.
    Parameters_cls* pose = PrimitiveAt(chain, 0)->GetPParamActive();
    const double moved[11] = {3, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1};
    pose->ExecCommandInitSet(moved);
    chain.DeleteFilter(PrimitiveAt(chain, 0));
    ASSERT_EQ(chain.GetItemCount(), 1);
    chain.AddToList(-1, new PovObject_cls(&chain, nullptr));
    // Were the deleted primitive's entry handed out again, undoing the deletion would leave two
    // primitives moving with one pose.
    EXPECT_EQ(PrimitiveAt(chain, 1)->GetPCData()->mParamIndex, base + 2);
    // Undo of the deletion brings the primitive back on its own entry.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    // One item survived the deletion, one was added and one comes back. Adding an item therefore
    // leaves the deletion as the step that undo takes back.
    ASSERT_EQ(chain.GetItemCount(), 3);
    EXPECT_EQ(PrimitiveAt(chain, 0)->GetPParamActive(), pose);
    EXPECT_DOUBLE_EQ(pose->GetPInterpolatedValue(0.0, 0.0)[0], 3.0);
    GCUndoList.Clear();
}

TEST(PovObject, ACopyTakesEveryValueTheMaterialAndThePoolEntry)
{
    FilterCtrl_cls chain(nullptr);
    PovObjectData_cls source(&chain, true, PovObjectData_cls::kText);
    source.mCStr.mStrValue = "copied";
    source.mCTexProperty.mCColorAmbient.mValue = 0.9f;
    PovObjectData_cls copy(&chain, false, PovObjectData_cls::kBox);
    EXPECT_EQ(copy.mParamIndex, -1);
    // Assignment takes over the pool index, replacing the -1 of data made without an entry. Both
    // then use one pose object, unlike a primitive read from a block, which gets its own.
    copy = source;
    EXPECT_EQ(copy.mCType.mValue, PovObjectData_cls::kText);
    EXPECT_EQ(copy.mCStr.mStrValue, "copied");
    EXPECT_FLOAT_EQ(copy.mCTexProperty.mCColorAmbient.mValue, 0.9f);
    EXPECT_EQ(copy.mParamIndex, source.mParamIndex);
    EXPECT_EQ(copy.GetPParamActive(), source.GetPParamActive());
    // Each keeps its own key list: writing the copy reads the copy's values.
    source.mCStr.mStrValue = "changed";
    EXPECT_NE(copy.SerializeConf(kFilterPovObject).Find("PovObjectStr=copied\n"), wxNOT_FOUND);
}
