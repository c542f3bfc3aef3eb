/*
 * Checks the pool that keeps key-framed parameter blocks outside the filter items that use them.
 * Each item's settings hold an index into the pool of its slot, and deleting the item leaves that
 * entry in use, so positions are reckoned from the pool's current count and not from zero. The
 * last test sends one block as text from slot 0 to slot 3 and compares the keys.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "FilterTestSupport.h"
#include "filters/FilterUndo.h"

using namespace filtertest;

namespace {

class FilterPools : public SlotsTest {
protected:
    // Neither cast is checked at run time, so pass only items made by this fixture's MenuAdd.
    static int EntryOf(FilterBase_cls* item)
    {
        return static_cast<TestParamData_cls*>(static_cast<FilterWithParameter_cls*>(item)->GetPParamData())->mIndex;
    }
    static void MenuAdd(FilterCtrl_cls* chain) { filtertest::MenuAdd(chain, kFilterLevelAndGamma); }

    ScopedType mGamma{kFilterLevelAndGamma, true};
};

} // namespace

TEST_F(FilterPools, EntriesAreTakenInOrderAndNeverGivenBack)
{
    FilterCtrl_cls* chain = Chain(1);
    // The pool is reached through a static call, not owned by the fixture, so it may already hold
    // entries.
    const int base = static_cast<int>(TestParamData_cls::Pool().GetEntryCount(1));
    MenuAdd(chain);
    MenuAdd(chain);
    EXPECT_EQ(EntryOf(chain->GetPItem(0)), base);
    EXPECT_EQ(EntryOf(chain->GetPItem(1)), base + 1);
    chain->DeleteFilter(chain->GetPItem(0));
    MenuAdd(chain);
    // The survivor has moved down to position 0, so the new item is at 1. It gets base + 2: the
    // deleted item's entry is not reused.
    EXPECT_EQ(EntryOf(chain->GetPItem(1)), base + 2);
    EXPECT_TRUE(TestParamData_cls::Pool().IsUsed(1, base));
    // Fresh entries hold one key at 0 with the class's defaults.
    Parameters_cls* p = TestParamData_cls::Pool().GetEntry(1, base + 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetKeyNumber(), 1u);
    EXPECT_DOUBLE_EQ(p->GetPKeyFrameValue(0)[1], 1.5);
    // Other slots have pools of their own.
    EXPECT_EQ(TestParamData_cls::Pool().GetEntryCount(3), 0u);
    // An index past the end and slot 7 both yield nullptr.
    EXPECT_EQ(TestParamData_cls::Pool().GetEntry(1, 100000), nullptr);
    EXPECT_EQ(TestParamData_cls::Pool().GetEntry(7, 0), nullptr);
}

TEST_F(FilterPools, ManyEntriesKeepTheirAddresses)
{
    FilterCtrl_cls* chain = Chain(2);
    std::vector<Parameters_cls*> taken;
    std::vector<wxString> names;
    for (int round = 0; round < 20; ++round) {
        MenuAdd(chain);
        Parameters_cls* p = static_cast<FilterWithParameter_cls*>(chain->GetPItem(chain->GetItemCount() - 1))
                                ->GetPParamActive();
        ASSERT_NE(p, nullptr);
        taken.push_back(p);
        names.push_back(p->mStrName);
        // Deletes after rounds 2, 5, 8, 11, 14 and 17, so 14 of the 20 items remain.
        if (round % 3 == 2)
            chain->DeleteFilter(chain->GetPItem(0));
    }
    // Every pointer handed out still reaches a live entry of its own.
    for (size_t i = 0; i < taken.size(); ++i) {
        // This test's entries are the newest 20: with 25 in the pool, i = 0 looks up entry 5.
        EXPECT_EQ(taken[i], TestParamData_cls::Pool().GetEntry(2, static_cast<int>(
                                                                      TestParamData_cls::Pool().GetEntryCount(2) -
                                                                      taken.size() + i)));
        EXPECT_EQ(taken[i]->mStrName, names[i]);
        EXPECT_EQ(taken[i]->GetKeyNumber(), 1u);
    }
    // Undoing all deletions and additions leaves the entries where they are.
    while (GCUndoList.UndoCurrent()) {
    }
    EXPECT_EQ(chain->GetItemCount(), 0);
    EXPECT_EQ(taken.front()->GetDimension(), 2u);
}

TEST_F(FilterPools, ParameterBlockTravelsInsideTheItemBlock)
{
    FilterCtrl_cls* chain = Chain(0);
    MenuAdd(chain);
    auto* item = static_cast<FilterWithParameter_cls*>(chain->GetPItem(0));
    Parameters_cls* param = item->GetPParamActive();
    const double values[2] = {3.0, 4.0};
    // Joins the fresh key at 0, which is why two keys are expected after reading.
    param->ExecCommandSetKey(0.75, values, 4, nullptr, nullptr);
    const wxString text = chain->SerializeConf();
    EXPECT_TRUE(text.StartsWith(wxT("--LevelAndGamma\nFilterValid=1\nParameter_TestParam\n")));

    // The extra line shows that reading the block stops at its end: it must come back as not
    // taken.
    std::wistringstream in(text.ToStdWstring() + L"after\n");
    std::wstring line;
    std::vector<std::wstring> passed;
    while (std::getline(in, line))
        if (!Chain(3)->ReadStrLine(in, line))
            passed.push_back(line);
    ASSERT_EQ(Chain(3)->GetItemCount(), 1);
    Parameters_cls* read = static_cast<FilterWithParameter_cls*>(Chain(3)->GetPItem(0))->GetPParamActive();
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read, param);
    ASSERT_EQ(read->GetKeyNumber(), 2u);
    EXPECT_DOUBLE_EQ(read->GetPKeyFrameValue(1)[1], 4.0);
    EXPECT_EQ(passed.back(), L"after");
}
