// The velocity-arrow object as a chain item, its arrow grid over small
// fields and its scene text.
#include <gtest/gtest.h>

#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "objects/VelocityTestField.h"
#include "objects/clsPovVelField.h"

namespace {

// Tests that put velocity-arrow items into a filter chain and check them from the stored settings
// through to the scene text. Arrows are collected from a small byte field into a vector, and that
// vector is then turned into text, so position, speed and layout can each be checked on their own.
// Settings are changed directly in the item's data between calls, and the next collect or append
// picks them up. The parameter pool and the undo list outlive a single chain, so the test that
// uses them counts from a starting value and clears the list.
PovVelField_cls* ArrowsAt(FilterCtrl_cls& chain, int index)
{
    return static_cast<PovVelField_cls*>(chain.GetPItem(index));
}

// Each line goes in together with the stream, so the chain can take further lines of an item's
// block itself; the loop goes on from wherever the stream then stands.
void ReadArrowChain(FilterCtrl_cls& chain, const std::wstring& text)
{
    std::wistringstream in(text);
    std::wstring line;
    while (std::getline(in, line))
        chain.ReadStrLine(in, line);
}

// With the unit box, an arrow's position equals its fraction of the field, so the expected
// coordinates need no scaling.
const double kWholeBoxLo[3] = {0, 0, 0};
const double kWholeBoxHi[3] = {1, 1, 1};

} // namespace

TEST(PovVelField, ANewObjectWritesTheDefaultsAndReadsBackByteIdentical)
{
    FilterRegistry_cls::RegisterBuiltIn();
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovVelField_cls(&chain, nullptr));
    PovVelField_cls* item = ArrowsAt(chain, 0);
    EXPECT_EQ(item->GetTag(), "VelocityField00");
    EXPECT_EQ(item->GetFilterStatusStr(), "PovvelocityField::");
    const std::wstring text = item->SerializeConf().ToStdWstring();
    // rfind from position 0 can only match at the very start, so this is a prefix test: the order
    // of the lines counts as well as their values.
    EXPECT_EQ(text.rfind(L"--PovVelocityField\nFilterValid=1\nPovVelocityFiledX=0\nPovVelocityFiledY=1\n"
                         L"PovVelocityFiledZ=2\nPovVelFieldArrowWidth=1.000000\nPovVelFieldArrowHeadSize=1.000000\n"
                         L"PovVelFieldArrowLength=0.200000\nPovVelFieldArrowNumber=10 10 10\nTexColorType=0\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find(L"\nParameter_VelField\n"), std::wstring::npos);
    EXPECT_EQ(text.substr(text.size() - 6), L"--END\n");
    // Both values leave their defaults (10 and 0), so a reader that ignored either line would
    // write a different text below.
    item->GetPCData()->mCArrowNumber.mAValue[2] = 3;
    item->GetPCData()->mCTexProperty.mCColorType.mValue = 2;
    const wxString changed = item->SerializeConf();
    FilterCtrl_cls read(nullptr);
    ReadArrowChain(read, changed.ToStdWstring());
    ASSERT_EQ(read.GetItemCount(), 1);
    EXPECT_EQ(ArrowsAt(read, 0)->SerializeConf(), changed);
    // The back pointer is not part of the compared text, so it needs its own check: it must name
    // the newly read item.
    EXPECT_EQ(ArrowsAt(read, 0)->GetPCTexProperty()->mpCLinkedFilter, ArrowsAt(read, 0));
}

TEST(PovVelField, PoolEntriesStayAndUndoOfADeletionFindsTheSetAgain)
{
    FilterRegistry_cls::RegisterBuiltIn();
    GCUndoList.Clear();
    FilterCtrl_cls chain(nullptr);
    // The pool is shared by the whole process, and earlier tests may have left entries in it;
    // indices are therefore checked relative to this count.
    const int base = static_cast<int>(PovVelFieldData_cls::Pool().GetEntryCount(0));
    for (int k = 0; k < 5; ++k)
        chain.AddToList(-1, new PovVelField_cls(&chain, nullptr));
    EXPECT_EQ(ArrowsAt(chain, 4)->GetPCData()->mParamIndex, base + 4);
    Parameters_cls* second = ArrowsAt(chain, 1)->GetPParamActive();
    chain.DeleteFilter(ArrowsAt(chain, 1));
    chain.AddToList(-1, new PovVelField_cls(&chain, nullptr));
    // The deleted item's entry, base + 1, is not handed out again, so the sixth object gets base +
    // 5. Its tag number, in contrast, is reused: 01 became free.
    EXPECT_EQ(ArrowsAt(chain, 4)->GetPCData()->mParamIndex, base + 5);
    EXPECT_EQ(ArrowsAt(chain, 4)->GetTag(), "VelocityField01");
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    // Compares addresses, not contents: the restored item must use the very same set, which works
    // only because the pool kept it through the deletion.
    EXPECT_EQ(ArrowsAt(chain, 1)->GetPParamActive(), second);
    // Leaves no undo step from this local chain to the tests that follow.
    GCUndoList.Clear();
}

TEST(PovVelField, TheArrowGridSitsAtTheCentresOfItsDivisionAndSkipsResting)
{
    FilterRegistry_cls::RegisterBuiltIn();
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovVelField_cls(&chain, nullptr));
    PovVelField_cls* item = ArrowsAt(chain, 0);
    std::vector<VelocityArrow_str> arrows;
    // Byte 128 means rest and a step is 1/255, so 128 + 51 gives 51/255 = 0.2 along x.
    const VelocityTestField flow = UniformVelocityTestField(5, 128 + 51, 128, 128);
    item->CollectArrows(flow.Field(), kWholeBoxLo, kWholeBoxHi, &arrows);
    ASSERT_EQ(arrows.size(), 1000u);
    // x runs fastest, then y, then z: k = 10 is cell (0, 1, 0) with its centre at (0.05, 0.15,
    // 0.05), and k = 999 is the last cell, at 0.95 on each axis.
    for (size_t k : {size_t(0), size_t(1), size_t(10), size_t(999)}) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(arrows[k].mP[0], (k % 10 + 0.5) / 10, 1e-5);
        EXPECT_NEAR(arrows[k].mP[1], (k / 10 % 10 + 0.5) / 10, 1e-5);
        EXPECT_NEAR(arrows[k].mP[2], (k / 100 + 0.5) / 10, 1e-5);
        EXPECT_FLOAT_EQ(arrows[k].mV[0], 0.2f);
        EXPECT_FLOAT_EQ(arrows[k].mSpeed, 0.2f);
    }
    EXPECT_EQ(item->mANumGrid[0], 5);
    // At rest: no arrow at all.
    item->CollectArrows(UniformVelocityTestField(5, 128, 128, 128).Field(), kWholeBoxLo, kWholeBoxHi, &arrows);
    // The vector still held 1000 arrows, so this also shows that collecting replaces the old
    // content.
    EXPECT_TRUE(arrows.empty());
    // Arrows at z = 1/4 and 3/4 sample the voxel layers z = 1 and (the
    // cell held inside the grid) z = 2. At rest in layer 1: that arrow goes,
    // the other keeps its place.
    VelocityTestField layer = UniformVelocityTestField(4, 128, 128, 200);
    // The offset 16 is one full 4 x 4 layer, so only z = 1 is set to rest; x and y components are
    // at rest everywhere already.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            layer.v[2][static_cast<size_t>(x + 4 * y + 16)] = 128;
    item->GetPCData()->mCArrowNumber.mAValue[0] = 1;
    item->GetPCData()->mCArrowNumber.mAValue[1] = 1;
    item->GetPCData()->mCArrowNumber.mAValue[2] = 2;
    item->CollectArrows(layer.Field(), kWholeBoxLo, kWholeBoxHi, &arrows);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_FLOAT_EQ(arrows[0].mP[2], 0.75f);
    // 72 is 200 - 128, unmixed with the resting layer below.
    EXPECT_FLOAT_EQ(arrows[0].mV[2], 72.0f / 255.0f);
    // Counts from a project that are zero or negative give no arrows.
    for (int count : {0, -7}) {
        // Only the y count changes while x and z stay positive: one bad count is enough to give no
        // arrows.
        item->GetPCData()->mCArrowNumber.mAValue[1] = count;
        item->CollectArrows(flow.Field(), kWholeBoxLo, kWholeBoxHi, &arrows);
        EXPECT_TRUE(arrows.empty()) << count;
    }
}

TEST(PovVelField, SceneTextHasOneShaftAndHeadPerArrowAndShortArrowsAreHeadsOnly)
{
    FilterRegistry_cls::RegisterBuiltIn();
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovVelField_cls(&chain, nullptr));
    PovVelField_cls* item = ArrowsAt(chain, 0);
    // A reference, so the length set near the end reaches the item without another call.
    PovVelFieldData_cls& data = *item->GetPCData();
    data.mCArrowNumber.mAValue[0] = 2;
    data.mCArrowNumber.mAValue[1] = 1;
    data.mCArrowNumber.mAValue[2] = 1;
    std::vector<VelocityArrow_str> arrows;
    item->CollectArrows(UniformVelocityTestField(3, 128 + 51, 128, 128).Field(), kWholeBoxLo, kWholeBoxHi, &arrows);
    ASSERT_EQ(arrows.size(), 2u);
    const double S[3] = {1, 1, 1};
    wxString text;
    item->AppendPovText(text, "00T", arrows, S);
    const std::wstring t = text.ToStdWstring();
    EXPECT_NE(t.find(L"#declare VELOCITYFIELD_FINISH_00T=finish{\n"), std::wstring::npos);
    EXPECT_NE(t.find(L"#macro VF_MACRO_TEX00T(CLR)\ntexture{\n\tpigment {color rgb CLR}\n"), std::wstring::npos);
    // Arrow at (0.25, 0.5, 0.5) with v = 0.2 along x: the head 0.2 * 0.2
    // further, its base 0.01 back, the shaft ending just inside the head.
    std::vector<std::wstring> shafts, heads;
    std::wistringstream lines(t);
    for (std::wstring line; std::getline(lines, line);) {
        if (line.rfind(L"cylinder{", 0) == 0)
            shafts.push_back(line);
        else if (line.rfind(L"cone{", 0) == 0)
            heads.push_back(line);
    }
    ASSERT_EQ(shafts.size(), 2u);
    ASSERT_EQ(heads.size(), 2u);
    float p[3], c[3], h[3], q[3];
    // swscanf returns the number of converted values; 6 means both end points were read.
    EXPECT_EQ(std::swscanf(shafts[0].c_str(), L"cylinder{<%f,%f,%f>,<%f,%f,%f>,", &p[0], &p[1], &p[2], &c[0], &c[1],
                           &c[2]),
              6);
    EXPECT_EQ(std::swscanf(heads[0].c_str(), L"cone{<%f,%f,%f>,0,<%f,%f,%f>,", &h[0], &h[1], &h[2], &q[0], &q[1],
                           &q[2]),
              6);
    EXPECT_FLOAT_EQ(p[0], 0.25f);
    // 0.25 + 0.2 * 0.2 = 0.29 is the tip. The base lies at 0.28, and the shaft runs 0.0001 past it
    // into the head.
    EXPECT_NEAR(h[0], 0.29f, 1e-6);
    EXPECT_NEAR(q[0], 0.28f, 1e-6);
    EXPECT_NEAR(c[0], 0.2801f, 1e-6);
    // The brace directly after the radius also shows that no texture follows it.
    EXPECT_EQ(shafts[0].substr(shafts[0].size() - 6), L",0.01}");
    EXPECT_EQ(heads[0].substr(heads[0].size() - 7), L",0.025}");
    // Mono colour: no arrow names the colour macro.
    for (const std::wstring& line : shafts)
        EXPECT_EQ(line.find(L"VF_MACRO_TEX"), std::wstring::npos);
    for (const std::wstring& line : heads)
        EXPECT_EQ(line.find(L"VF_MACRO_TEX"), std::wstring::npos);
    EXPECT_NE(t.find(L"\tscale<1.000000000000,1.000000000000,1.000000000000>\n\tscale<1.5,1.5,1.5>\n"
                     L"\ttranslate <-0.5, -0.5, -0.5>\n}\n"),
              std::wstring::npos);
    // An arrow no longer than its head is written as the head alone.
    data.mCArrowLength.mValue = 0.04f;
    // The text is appended to, so without this the cylinders of the first pass would still be
    // found.
    text.clear();
    // The same arrows serve again because the length factor is applied on writing: 0.2 * 0.04 =
    // 0.008 is shorter than the head's 0.01, which leaves no room for a shaft.
    item->AppendPovText(text, "00T", arrows, S);
    EXPECT_EQ(text.Find("cylinder{"), wxNOT_FOUND);
    EXPECT_NE(text.Find("cone{"), wxNOT_FOUND);
}
