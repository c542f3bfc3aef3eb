/*
 * Exercises the filter chains of the four slots, reached with Chain(slot): adding, deleting,
 * naming, selecting and looking up items, and writing them as text blocks and reading them back. A
 * tag is the type's label plus an id string made of slot and counter; it stays with the item,
 * while the name starts as the tag and can change. When text is read, the caller takes one line
 * and offers it to ReadStrLine, which on a block's tag line reads on to the block's end. Names and
 * the selection are kept unique over all slots, so several tests use more than one chain.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "FilterTestSupport.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "filters/clsFilterWithSelect.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovVolume.h"

using namespace filtertest;

namespace {

class FilterChain : public SlotsTest {};

} // namespace

TEST_F(FilterChain, TypeTableHoldsTheNineteenTagsAndLabels)
{
    struct Row {
        const wchar_t* tag;
        const wchar_t* label;
    };
    // Rows are in the order of the type numbers, since the loop uses the type as index. A new type
    // needs its row at the same position, because rows left out are filled with null pointers.
    const Row rows[kFilterTypeCount] = {
        {L"--Isosurface", L"Isosurface"},        {L"--Fog", L"Fog"},
        {L"--BoxCopy", L"Box Copy"},             {L"--ClipBox", L"Clipping"},
        {L"--Volume", L"Volume"},                {L"--BlurGauss", L"Gauss Blur"},
        {L"--LevelAndGamma", L"Level Gamma"},    {L"--InvDiffuse", L"Inverse Diffuse"},
        {L"--FixPosition", L"FixPosition"},      {L"--DataRotate", L"Data Rotate"},
        {L"--LayerColorCurve", L"Density Curve"}, {L"--CrossSection", L"Cross-section"},
        {L"--PovObject", L"Object"},             {L"--CenterOfMass", L"CenterOfMass"},
        {L"--PovDiffObject", L"DiffObject"},     {L"--MorphOpenClose", L"Morph Filter"},
        {L"--PovThreeView", L"Three-view"},      {L"--PovStreamLine", L"Streamline"},
        {L"--PovVelocityField", L"VelocityField"}};
    for (int type = 0; type < kFilterTypeCount; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(W(FilterData_cls::msDataBlockTagStr[type]), rows[type].tag);
        EXPECT_EQ(W(FilterData_cls::msLabelStr[type]), rows[type].label);
    }
    // Tag = label + id string; the first volume of slot 0 is "Volume00" and
    // names itself by its tag.
    Chain(0)->AddVolume(-1, nullptr);
    FilterBase_cls* volume = Chain(0)->GetPItem(0);
    EXPECT_EQ(W(volume->GetTag()), L"Volume00");
    EXPECT_EQ(W(volume->GetName()), L"Volume00");
    ScopedType curve(kFilterLayerColorCurve);
    // "30" is slot 3, counter 0. The label in the tag is the one from the table, so it is "Density
    // Curve" although the block tag is "--LayerColorCurve".
    EXPECT_EQ(W(AddTest(Chain(3), kFilterLayerColorCurve)->GetTag()), L"Density Curve30");
    ScopedType morph(kFilterMorphOpenClose);
    EXPECT_EQ(W(AddTest(Chain(3), kFilterMorphOpenClose)->GetTag()), L"Morph Filter30");
}

TEST_F(FilterChain, IdStringsTakeTheSmallestFreeCounterPerTypeAndSlot)
{
    ScopedType blur(kFilterBlurGauss);
    ScopedType gamma(kFilterLevelAndGamma);
    FilterCtrl_cls* slot2 = Chain(2);
    EXPECT_EQ(W(AddTest(slot2, kFilterBlurGauss)->GetIdString()), L"20");
    EXPECT_EQ(W(AddTest(slot2, kFilterBlurGauss)->GetIdString()), L"21");
    slot2->DeleteFilterItem(0);
    // Deleting the first item freed "20" while "21" is still in use, so the new item gets "20"
    // although it comes after "21" in the list. The id string says nothing about the position.
    EXPECT_EQ(W(AddTest(slot2, kFilterBlurGauss)->GetIdString()), L"20");

    FilterCtrl_cls* slot1 = Chain(1);
    AddTest(slot1, kFilterBlurGauss);
    AddTest(slot1, kFilterBlurGauss);
    AddTest(slot1, kFilterBlurGauss);
    slot1->DeleteFilterItem(1); // leaves "10" and "12"
    // The items behind a deleted one move up in the list but keep their id strings: "12" is now at
    // index 1.
    EXPECT_EQ(W(slot1->GetPItem(1)->GetIdString()), L"12");
    // The gap at "11" is filled before a new number is used. Counters run per type, so the first
    // gamma item gets "10" although a blur has it too.
    EXPECT_EQ(W(AddTest(slot1, kFilterBlurGauss)->GetIdString()), L"11");
    EXPECT_EQ(W(AddTest(slot1, kFilterLevelAndGamma)->GetIdString()), L"10");
    // Asking for an id string does not reserve it; it names the smallest one free at this moment.
    // "10", "11" and "12" are in use here, so the answer is "13".
    EXPECT_EQ(W(slot1->GetIdString(kFilterBlurGauss)), L"13");
    // A cleared chain gives out its counters from the start again.
    slot1->ClearFilter();
    EXPECT_EQ(W(slot1->GetIdString(kFilterBlurGauss)), L"10");
    EXPECT_EQ(W(AddTest(slot1, kFilterLevelAndGamma)->GetIdString()), L"10");
}

TEST_F(FilterChain, LookupsAnswerNothingWhenNothingMatches)
{
    ScopedType blur(kFilterBlurGauss);
    FilterCtrl_cls* chain = Chain(0);
    // The first item is disabled and the second enabled, so the two modes of DoesFilterExist below
    // must find different items.
    TestFilter_cls* a = AddTest(chain, kFilterBlurGauss, 1, 1.0f, false);
    TestFilter_cls* b = AddTest(chain, kFilterBlurGauss);
    EXPECT_EQ(chain->GetIndexFromTag(wxT("Gauss Blur01")), 1);
    EXPECT_EQ(chain->GetPFromTag(wxT("Gauss Blur01")), b);
    EXPECT_EQ(W(chain->GetIdStringFromTag(wxT("Gauss Blur00"))), L"00");
    EXPECT_EQ(chain->GetIndexFromTag(wxT("nothing")), -1);
    EXPECT_EQ(chain->GetPFromTag(wxT("nothing")), nullptr);
    EXPECT_TRUE(chain->GetIdStringFromTag(wxT("nothing")).empty());
    EXPECT_EQ(chain->GetSelfIndex(nullptr), -1);
    EXPECT_EQ(chain->GetPFilterBase(kFilterFog), nullptr);
    EXPECT_EQ(chain->GetPFilterData(kFilterFog), nullptr);
    EXPECT_EQ(chain->GetPFilterGUI(nullptr), nullptr);
    EXPECT_EQ(chain->GetPSelectedItem(), nullptr);
    EXPECT_EQ(chain->GetSelectedItemIndex(), -1);

    // Mode 1 counts disabled items, other modes only enabled ones.
    FilterBase_cls* found = nullptr;
    // The last argument picks the match by its number from 0, not a list index to start from. With
    // mode 0 only b matches, so number 0 finds b and number 1 finds nothing, although b is at list
    // index 1. The result is 1 for found, not a count: mode 1 has two matches here.
    EXPECT_EQ(chain->DoesFilterExist(kFilterBlurGauss, 1, &found, 0), 1);
    EXPECT_EQ(found, a);
    EXPECT_EQ(chain->DoesFilterExist(kFilterBlurGauss, 0, &found, 0), 1);
    EXPECT_EQ(found, b);
    EXPECT_EQ(chain->DoesFilterExist(kFilterBlurGauss, 0, &found, 1), 0);
    // The pointer for the found item may be null when only the answer matters. In mode 1, match
    // number 1 is the second item.
    EXPECT_EQ(chain->DoesFilterExist(kFilterBlurGauss, 1, nullptr, 1), 1);
}

TEST_F(FilterChain, RenameAppendsAtSignsUntilTheNameIsFreeInAllSlots)
{
    ScopedType blur(kFilterBlurGauss);
    TestFilter_cls* first = AddTest(Chain(0), kFilterBlurGauss);
    TestFilter_cls* second = AddTest(Chain(1), kFilterBlurGauss);
    TestFilter_cls* third = AddTest(Chain(2), kFilterBlurGauss);
    Chain(0)->RenameItem(first, wxT("Alpha"));
    EXPECT_EQ(W(first->GetName()), L"Alpha");
    Chain(1)->RenameItem(second, wxT("Alpha"));
    EXPECT_EQ(W(second->GetName()), L"Alpha@");
    Chain(2)->RenameItem(third, wxT("Alpha"));
    // The name is tried again after each added sign: "Alpha" belongs to the item in slot 0 and
    // "Alpha@" to the one in slot 1, so "Alpha@@" is the first free one.
    EXPECT_EQ(W(third->GetName()), L"Alpha@@");
    // Another item's tag counts as taken; its own name does not.
    Chain(2)->RenameItem(third, wxT("Gauss Blur10"));
    // The item in slot 1 is now called "Alpha@", but "Gauss Blur10" is still its tag. Giving that
    // out as a name would leave one text pointing to two items.
    EXPECT_EQ(W(third->GetName()), L"Gauss Blur10@");
    Chain(0)->RenameItem(first, wxT("Alpha"));
    EXPECT_EQ(W(first->GetName()), L"Alpha");
    Chain(0)->RenameItem(first, wxString());
    // An empty name is ignored and the old one stays.
    EXPECT_EQ(W(first->GetName()), L"Alpha");
    // The tag never changes.
    EXPECT_EQ(W(first->GetTag()), L"Gauss Blur00");
}

TEST_F(FilterChain, BlockHoldsTagValidityFirstNoNameExtraTextAndEnd)
{
    ScopedType blur(kFilterBlurGauss);
    TestFilter_cls* item = AddTest(Chain(0), kFilterBlurGauss, 3, 0.5f);
    Chain(0)->RenameItem(item, wxT("Mine"));
    EXPECT_EQ(W(item->SerializeConf()), L"--BlurGauss\nFilterValid=1\nTestAdd=3\nTestFactor=0.500000\n"
                                        L"TestFlag=0\nTestText=plain\n--END\n");
    // The item keeps its new name in memory although the block above has no line for it.
    EXPECT_EQ(W(item->GetName()), L"Mine");

    // The volume: fifteen keys in their order, "VolumeUseLocalSet" without "=".
    Chain(0)->AddVolume(-1, nullptr);
    // The index is 1 because the volume was appended behind the blur. Its red VolumeMonoColor is
    // the colour of slot 0.
    const wxString volume = Chain(0)->GetPItem(1)->SerializeConf();
    EXPECT_EQ(W(volume), L"--Volume\nFilterValid=1\nVolumeColor=0\nVolumeEmission=1.000000\n"
                         L"VolumeAbsorption=1.000000\nVolumeScattering=0.000000\nVolumeScatterType=0\n"
                         L"VolumeNoise=0\nVolumeNoiseScale=0.010000\nVolumeComplementaryAbsorption=0.500000\n"
                         L"VolumeMonoColor=1.000000 0.000000 0.000000\n"
                         L"VolumeScatterColor=1.000000 1.000000 1.000000\nVolumeUseLocalSet0\n"
                         L"VolumeSampleMin=64\nVolumeSampleMax=128\nVolumeMultiValue=0\nVolumeDataForColoring=0\n"
                         L"--END\n");
}

TEST_F(FilterChain, BlocksReadInFileOrderWithDefaultsForMissingKeys)
{
    ScopedType blur(kFilterBlurGauss);
    ScopedType gamma(kFilterLevelAndGamma);
    // One text with many cases: a setting before the first block, blocks that leave out keys, CRLF
    // line ends, "--END" inside a value, an end line with a key behind it, and a plain line after
    // the last block.
    std::wistringstream in(L"TestFlag=1\n"
                           L"--LevelAndGamma\nTestAdd=7\n--END\n"
                           L"--Volume\r\nVolumeEmission=2.5\r\nVolumeMonoColor=0 1 0\r\n--END\r\n"
                           L"--BlurGauss\nTestText=ends --END here\nTestFactor=2\nFilterValid=0\n"
                           L"FilterName=Named\n--END TestAdd=9\n"
                           L"after\n");
    FilterCtrl_cls* chain = Chain(1);
    std::wstring line;
    std::vector<std::wstring> passed;
    // ReadStrLine takes the line already read plus the stream. When it returns true it has
    // consumed the whole block, so the next getline starts behind it. Lines it refuses are left to
    // the caller.
    while (std::getline(in, line))
        if (!chain->ReadStrLine(in, line))
            passed.push_back(line);
    // Lines inside blocks never reach the other readers.
    EXPECT_EQ(passed, (std::vector<std::wstring>{L"TestFlag=1", L"after"}));
    ASSERT_EQ(chain->GetItemCount(), 3);

    auto* gamma1 = static_cast<TestFilter_cls*>(chain->GetPItem(0));
    EXPECT_EQ(gamma1->GetType(), kFilterLevelAndGamma);
    EXPECT_EQ(gamma1->mCData.mCAdd.mValue, 7);
    // The block has no TestFactor line, so the value stays at its default.
    EXPECT_FLOAT_EQ(gamma1->mCData.mCFactor.mValue, 1.0f);
    // The "TestFlag=1" line stood before the block, so it must not reach this item.
    EXPECT_FALSE(gamma1->mCData.mCFlag.mValue);
    EXPECT_EQ(W(gamma1->GetName()), L"Level Gamma10");

    auto* volume = static_cast<PovVolume_cls*>(chain->GetPItem(1));
    EXPECT_EQ(volume->GetType(), kFilterVolume);
    // The block used CRLF line ends, so the carriage return left at the end of each line must harm
    // neither the tag, the number nor the end line.
    EXPECT_FLOAT_EQ(volume->mCData.mCEmission.mValue, 2.5f);
    EXPECT_FLOAT_EQ(volume->mCData.mCAbsorption.mValue, 1.0f);
    // A volume read from a project keeps its stored colour.
    EXPECT_FLOAT_EQ(volume->mCData.mCMonoColor.mAValue[0], 0.0f);
    EXPECT_FLOAT_EQ(volume->mCData.mCMonoColor.mAValue[1], 1.0f);

    // A value holding "--END" ends no block; an end line with a key after
    // it (a hand edit) ends it, its key read first.
    auto* blur1 = static_cast<TestFilter_cls*>(chain->GetPItem(2));
    EXPECT_EQ(W(blur1->mCData.mCText.mStrValue), L"ends --END here");
    EXPECT_FLOAT_EQ(blur1->mCData.mCFactor.mValue, 2.0f);
    // The value comes from "--END TestAdd=9". The rest of the end line is read before the block
    // closes, and the "after" line behind it goes back to the caller.
    EXPECT_EQ(blur1->mCData.mCAdd.mValue, 9);
    EXPECT_FALSE(blur1->IsValid());
    // The reader still accepts a name line.
    EXPECT_EQ(W(blur1->GetName()), L"Named");
}

TEST_F(FilterChain, BlockWithoutEndStopsAtTheEndOfTheStream)
{
    ScopedType blur(kFilterBlurGauss);
    std::wistringstream in(L"--BlurGauss\nTestAdd=4\n");
    std::wstring line;
    std::getline(in, line);
    // Without an end line the block runs to the end of the stream. The item is still added with
    // the keys read so far, so a cut-off text loses no complete line.
    EXPECT_TRUE(Chain(0)->ReadStrLine(in, line));
    ASSERT_EQ(Chain(0)->GetItemCount(), 1);
    EXPECT_EQ(static_cast<TestFilter_cls*>(Chain(0)->GetPItem(0))->mCData.mCAdd.mValue, 4);

    // A block read from the middle of a stream leaves the rest for the caller.
    std::wistringstream more(L"--BlurGauss\nTestAdd=5\n--END\nTestAdd=99\n");
    std::getline(more, line);
    EXPECT_TRUE(Chain(0)->ReadStrLine(more, line));
    std::getline(more, line);
    // The reader must stop right behind the end line. Reading one line more would swallow a
    // setting that belongs to the caller.
    EXPECT_EQ(line, L"TestAdd=99");
}

TEST_F(FilterChain, RenamedItemsTakeTheirTagsAgainOnReload)
{
    ScopedType blur(kFilterBlurGauss);
    TestFilter_cls* item = AddTest(Chain(0), kFilterBlurGauss, 6);
    Chain(0)->RenameItem(item, wxT("Smooth"));
    Chain(0)->AddVolume(-1, nullptr);
    // The text holds the program-wide settings and then the blocks, but no slot, tag or name,
    // which is why reading it into slot 2 can give the same text again. That also needs the volume
    // to keep the red stored from slot 0 instead of taking the blue of slot 2.
    const wxString text = Chain(0)->SerializeConf();
    std::wistringstream in(W(text));
    std::wstring line;
    while (std::getline(in, line))
        Chain(2)->ReadStrLine(in, line);
    ASSERT_EQ(Chain(2)->GetItemCount(), 2);
    // The name "Smooth" is not in the text, so the item is called by its new tag, made from slot 2
    // and counter 0.
    EXPECT_EQ(W(Chain(2)->GetPItem(0)->GetName()), L"Gauss Blur20");
    EXPECT_EQ(static_cast<TestFilter_cls*>(Chain(2)->GetPItem(0))->mCData.mCAdd.mValue, 6);
    EXPECT_EQ(W(Chain(2)->GetPItem(1)->GetTag()), L"Volume20");
    // The same chain writes the same text again, names aside.
    EXPECT_EQ(Chain(2)->SerializeConf(), text);
}

TEST_F(FilterChain, EmptyChainStillWritesTheProgramWideVolumeSettings)
{
    // The isosurface's program-wide settings come first.
    const std::wstring isosurface = W(PovIsosurface_cls::SerializeStaticConf());
    // rfind with position 0 can match only at the start, so this checks that the text begins with
    // the key.
    EXPECT_EQ(isosurface.rfind(L"PovIsosurfaceMaxTrace=", 0), 0u);
    const std::wstring expected = L"PovVolumeInterpolate=1\nPovVolumeSamplingMethod=3\nPovVolumeIntervals=1\n"
                                  L"PovVolumeSampleMin=64\nPovVolumeSampleMax=128\nPovVolumeAALevel=4\n"
                                  L"PovVolumeAAThreshold=0.050000\nPovVolumePeriodic=1\n"
                                  L"PovVolumeSplitBox=-3.000000\n";
    EXPECT_EQ(W(PovVolume_cls::SerializeStaticConf()), expected);
    // The program-wide settings do not depend on the items: a chain without any still writes them,
    // isosurface first, then volume.
    EXPECT_EQ(W(Chain(0)->SerializeConf()), isosurface + expected);
}

TEST_F(FilterChain, BlockOfAKindWithoutClassIsSkippedWithAMessage)
{
    // Made before the block is read, so that the message is recorded and can be checked below.
    MsgBoxRecorder boxes;
    // The kind is taken away for the test (its class may be in the program)
    // and given back however the test ends.
    struct KindAway {
        // Register returns the entry it replaces, so one call both puts in an empty entry and
        // saves the old one. The destructor puts it back at the end of the test, also when an
        // ASSERT returns early; otherwise later tests in the same run would miss this kind.
        FilterTypeEntry_cls previous = FilterRegistry_cls::Register(kFilterVelocityField, FilterTypeEntry_cls());
        ~KindAway() { FilterRegistry_cls::Register(kFilterVelocityField, previous); }
    } away;
    std::wistringstream in(L"--PovVelocityField\nVelocityX=1\n--END\nnext\n");
    std::wstring line;
    std::getline(in, line);
    // The answer is true although no item is made: the line was a known block tag and the block
    // has been read past. A false here would hand the block's lines to the caller as settings.
    EXPECT_TRUE(Chain(0)->ReadStrLine(in, line));
    EXPECT_EQ(Chain(0)->GetItemCount(), 0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find(wxT("--PovVelocityField")), wxNOT_FOUND);
    std::getline(in, line);
    EXPECT_EQ(line, L"next");
}

TEST_F(FilterChain, VolumeAnswersComeFromTheLastVolume)
{
    FilterCtrl_cls* chain = Chain(2);
    // Without a volume the answers are 0, apart from the colour type, where -1 means none because
    // 0 is a real type.
    EXPECT_EQ(chain->GetVolumeValidity(), 0);
    EXPECT_EQ(chain->GetVolumeColorType(), -1);
    EXPECT_EQ(chain->GetVolumeDataType(), 0);
    EXPECT_EQ(chain->GetVolumeParameter(0), 0.0);
    EXPECT_EQ(chain->GetVolumeColor(0), 0.0f);

    PovVolumeData_cls off;
    off.mCValid.mValue = false;
    off.mCEmission.mValue = 3.0f;
    off.mCColor.mValue = 4;
    off.mCDataForColoring.mValue = 2;
    chain->AddVolume(-1, &off);
    EXPECT_EQ(chain->GetVolumeValidity(), 0);
    EXPECT_EQ(chain->GetVolumeParameter(0), 0.0); // disabled: no strength
    EXPECT_EQ(chain->GetVolumeColorType(), 4);   // colour of the last volume, enabled or not
    EXPECT_EQ(chain->GetVolumeDataType(), 2);

    PovVolumeData_cls on;
    on.mCEmission.mValue = 2.0f;
    on.mCAbsorption.mValue = 0.25f;
    on.mCScattering.mValue = 0.5f;
    on.mCColor.mValue = 12;
    // Index 0 inserts in front, while -1 appends. The list is now the enabled volume, then the
    // disabled one.
    chain->AddVolume(0, &on); // first in the list: the disabled one stays last
    EXPECT_EQ(chain->GetVolumeValidity(), 1);
    // The strengths are open as soon as one volume in the chain is enabled, but they are read from
    // the last volume, enabled or not. So this is 3.0 from the disabled one and not 2.0 from the
    // enabled one; before, with no volume enabled, it was 0.
    EXPECT_EQ(chain->GetVolumeParameter(0), 3.0);
    EXPECT_EQ(chain->GetVolumeParameter(1), 1.0);
    // A parameter number outside the known ones gives 0.
    EXPECT_EQ(chain->GetVolumeParameter(7), 0.0);
    EXPECT_EQ(chain->GetVolumeColorType(), 4);
    chain->SwapFilterList(0, 1);
    // After the swap the enabled volume is last, so parameters 0, 1 and 2 give its emission,
    // absorption and scattering.
    EXPECT_EQ(chain->GetVolumeParameter(0), 2.0);
    EXPECT_EQ(chain->GetVolumeParameter(1), 0.25);
    EXPECT_EQ(chain->GetVolumeParameter(2), 0.5);
    EXPECT_EQ(chain->GetVolumeColorType(), 12);
}

TEST_F(FilterChain, NewVolumesTakeTheColourOfTheirSlot)
{
    // One row of red, green and blue per slot: red, green, blue and white.
    const float expected[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int slot = 0; slot < 4; ++slot) {
        Chain(slot)->AddVolume(-1, nullptr);
        FilterCtrl_cls* chain = Chain(slot);
        for (int c = 0; c < 3; ++c)
            EXPECT_FLOAT_EQ(chain->GetVolumeColor(c), expected[slot][c]) << slot << " " << c;
    }
    // From the menu a given record still takes the slot's colour.
    PovVolumeData_cls record;
    record.mCMonoColor.mAValue[0] = 0.5f;
    // The flag is static and shared by all items, so it has to be set back right after the call;
    // the AddVolume further down relies on it being false.
    FilterBase_cls::msbConstructedFromMenu = true;
    Chain(2)->AddVolume(-1, &record);
    FilterBase_cls::msbConstructedFromMenu = false;
    // The colour is read from the last volume, here the one just added. The record's red of 0.5
    // was replaced by the blue of slot 2.
    EXPECT_FLOAT_EQ(Chain(2)->GetVolumeColor(0), 0.0f);
    EXPECT_FLOAT_EQ(Chain(2)->GetVolumeColor(2), 1.0f);
    Chain(2)->AddVolume(-1, &record);
    // With the flag off the same record keeps its own colour, as a volume copied or read from a
    // text has to.
    EXPECT_FLOAT_EQ(Chain(2)->GetVolumeColor(0), 0.5f);
}

TEST_F(FilterChain, SelectionKeepsAtMostOneItemOfAllSlots)
{
    ScopedType blur(kFilterBlurGauss);
    TestFilter_cls* a = AddTest(Chain(0), kFilterBlurGauss);
    TestFilter_cls* b = AddTest(Chain(1), kFilterBlurGauss);
    TestFilter_cls* c = AddTest(Chain(1), kFilterBlurGauss);
    Chain(0)->SelectItem(a->GetPFilterGUI(), false);
    EXPECT_EQ(Chain(0)->GetPSelectedItem(), a);
    Chain(1)->SelectItem(c->GetPFilterGUI(), false);
    // Selecting in slot 1 must also clear the selection in slot 0, since one selected item is
    // allowed over all slots.
    EXPECT_EQ(Chain(0)->GetPSelectedItem(), nullptr);
    EXPECT_EQ(Chain(1)->GetSelectedItemIndex(), 1);
    Chain(1)->SelectFilter(b->GetTag(), true, true);
    EXPECT_EQ(Chain(1)->GetPSelectedItem(), b);
    // Selecting b by its tag takes the mark off c, in the GUI object as well as in the chain's
    // answer.
    EXPECT_FALSE(c->GetPFilterGUI()->mbSelected);
    Chain(1)->DeselectFilter(wxT("nothing"));
    // A tag that matches no item leaves the selection alone; the word "all" clears it whatever is
    // selected.
    EXPECT_EQ(Chain(1)->GetPSelectedItem(), b);
    Chain(1)->DeselectFilter(wxT("all"));
    EXPECT_EQ(Chain(1)->GetPSelectedItem(), nullptr);
}

TEST_F(FilterChain, TargetChoicesFollowTheChain)
{
    ScopedType iso(kFilterIsosurface);
    ScopedType stream(kFilterStreamLine);
    ScopedType clip(kFilterClipBox);
    ScopedType fog(kFilterFog);
    FilterCtrl_cls* chain = Chain(1);
    TestFilter_cls* fogItem = AddTest(chain, kFilterFog);
    // The fog is asked while it is alone in the chain, so only the fixed choices come back. The
    // same item is asked again below, after the chain has grown.
    EXPECT_EQ(FilterWithTargetGUI_cls::GetTargetChoices(fogItem),
              (std::vector<wxString>{wxT("Volume"), wxT("Global")}));

    TestFilter_cls* isoItem = AddTest(chain, kFilterIsosurface);
    chain->RenameItem(isoItem, wxT("Iso"));
    TestFilter_cls* streamItem = AddTest(chain, kFilterStreamLine);
    chain->RenameItem(streamItem, wxT("SL"));
    TestFilter_cls* clipItem = AddTest(chain, kFilterClipBox);
    // The fixed choices come first, then the chain's items: an isosurface adds its name, and a
    // streamline adds two entries, its name with "_Root" and with "_Clip".
    EXPECT_EQ(FilterWithTargetGUI_cls::GetTargetChoices(clipItem),
              (std::vector<wxString>{wxT("All"), wxT("Volume"), wxT("Object"), wxT("Iso"), wxT("SL_Root"),
                                     wxT("SL_Clip")}));
    EXPECT_EQ(FilterWithTargetGUI_cls::GetTargetChoices(fogItem),
              (std::vector<wxString>{wxT("Volume"), wxT("Global"), wxT("Iso")}));

    // Volumes are listed by tag: renaming one does not change the list.
    chain->AddVolume(-1, nullptr);
    chain->RenameItem(chain->GetPItem(chain->GetItemCount() - 1), wxT("Cloud"));
    // An isosurface offers "Solid" and "Empty" and then the volumes. The renamed volume still
    // appears as "Volume10", its tag from slot 1 and counter 0.
    EXPECT_EQ(FilterWithTargetGUI_cls::GetTargetChoices(isoItem),
              (std::vector<wxString>{wxT("Solid"), wxT("Empty"), wxT("Volume10")}));
    EXPECT_TRUE(FilterWithTargetGUI_cls::GetTargetChoices(streamItem).empty());
}

TEST_F(FilterChain, IsosurfaceClassWideTextComesBeforeTheVolumeText)
{
    FilterTypeEntry_cls iso;
    // The read and settings functions only fill the entry and are not needed here, since the chain
    // has no items. The static text function is the one under test.
    iso.mpReadBlock = [](FilterCtrl_cls*, std::wistream&) -> FilterData_cls* { return nullptr; };
    iso.mpMakeSettings = [](FilterCtrl_cls*, const FilterData_cls*) -> FilterData_cls* { return nullptr; };
    iso.mpSerializeStaticConf = []() { return wxString(wxT("IsoWide=1\n")); };
    const FilterTypeEntry_cls previous = FilterRegistry_cls::Register(kFilterIsosurface, iso);
    const wxString text = Chain(0)->SerializeConf();
    FilterRegistry_cls::Register(kFilterIsosurface, previous);
    EXPECT_TRUE(text.StartsWith(wxT("IsoWide=1\nPovVolumeInterpolate=1\n")));
}

TEST_F(FilterChain, CustomButtonsSelectedItemAndDeleteOfTheSelection)
{
    ScopedType blur(kFilterBlurGauss);
    TestFilter_cls* a = AddTest(Chain(0), kFilterBlurGauss);
    TestFilter_cls* b = AddTest(Chain(0), kFilterBlurGauss);
    // Custom button windows are matched by address only.
    int marker = 0;
    // The pointer is the address of a plain int and must never be followed. It works only because
    // FilterCustom compares it with the stored button windows.
    auto* window = reinterpret_cast<wxWindow*>(&marker);
    b->GetPFilterGUI()->mpCCustomC = window;
    // The number says which button the window should be: 1 is button B, 2 is button C. The window
    // is stored as C, so 1 finds no item, 7 is no button at all, and only the last call reaches b.
    Chain(0)->FilterCustom(window, 1); // not its button B
    Chain(0)->FilterCustom(window, 7);
    Chain(0)->FilterCustom(window, 2);
    EXPECT_EQ(b->GetGUI()->mCustom, "C");
    EXPECT_EQ(a->GetGUI()->mCustom, "");
    Chain(0)->SelectLastItem();
    EXPECT_EQ(Chain(0)->GetPSelectedItem(), b);
    Chain(0)->DeleteSelectedItem();
    ASSERT_EQ(Chain(0)->GetItemCount(), 1);
    EXPECT_EQ(Chain(0)->GetPItem(0), a);
    // The deletion also ended the selection, so this call has nothing to act on and must not take
    // a instead.
    Chain(0)->DeleteSelectedItem(); // nothing selected
    EXPECT_EQ(Chain(0)->GetItemCount(), 1);
    // One undo brings b back. If the delete without a selection had recorded a step of its own,
    // this would undo that one and the count would stay at 1.
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(Chain(0)->GetItemCount(), 2);
}

TEST_F(FilterChain, SlotControllerAsksTheFourChainsInSlotOrder)
{
    ScopedType blur(kFilterBlurGauss);
    EXPECT_FALSE(mSlots->DoesFilterExistInAllDF3(kFilterBlurGauss));
    EXPECT_EQ(mSlots->GetFirstPFilterDataInAllDF3(kFilterBlurGauss), nullptr);
    // Added first but in slot 3 and switched off, so neither age nor mere presence can give the
    // right answers below.
    TestFilter_cls* late = AddTest(Chain(3), kFilterBlurGauss, 1, 1.0f, false);
    // A switched-off item does not count.
    EXPECT_FALSE(mSlots->DoesFilterExistInAllDF3(kFilterBlurGauss));
    TestFilter_cls* early = AddTest(Chain(1), kFilterBlurGauss);
    EXPECT_TRUE(mSlots->DoesFilterExistInAllDF3(kFilterBlurGauss));
    // The lookup by tag finds the item although it is switched off, unlike the question whether a
    // type exists.
    EXPECT_EQ(mSlots->GetPFilterFromTag(late->GetTag()), late);
    EXPECT_EQ(mSlots->GetPFilterFromTag(early->GetTag()), early);
    EXPECT_EQ(mSlots->GetPFilterFromTag(wxT("NoSuchTag")), nullptr);
    EXPECT_EQ(mSlots->GetFirstPFilterDataInAllDF3(kFilterBlurGauss), early->GetPData());
    EXPECT_EQ(mSlots->GetPFilterGUI(nullptr), nullptr);
    // The second argument is the item to leave out of the search, so that an item does not clash
    // with itself. Leaving out the one in slot 1 still finds the owner of the tag; leaving out the
    // owner finds none.
    EXPECT_EQ(mSlots->DoesSameFilterNameExistInAllDF3(late->GetTag(), early), 1);
    EXPECT_EQ(mSlots->DoesSameFilterNameExistInAllDF3(late->GetTag(), late), 0);
    mSlots->ClearFilterAll();
    EXPECT_EQ(Chain(1)->GetItemCount() + Chain(3)->GetItemCount(), 0);
    EXPECT_EQ(GCUndoList.GetSize(), 0u) << "clearing a slot records no undo steps";
}
