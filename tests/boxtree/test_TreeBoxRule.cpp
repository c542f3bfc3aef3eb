// The box-tree rules: their lines and defaults, reading back, refused nest
// scales, the alias rule, the nested child's box and the focus type.
#include <gtest/gtest.h>

#include <sstream>

#include "base/clsReadRefusals.h"
#include "boxtree/clsTreeBoxRule.h"
#include "harness/TestSupport.h"

namespace {
// Checks how the tree rules are written as "key=value" lines and read back, and the values worked
// out from them: replaced paths, the nested child's box and the focus type. Most tests build a
// rules object without slots, set fields or feed it lines, and compare what comes out; Lines cuts
// the written text into the lines a reader would be given. The data slot list is a static member
// shared by all rules objects, so the test that changes it saves it first and puts it back at the
// end.
std::vector<std::wstring> Lines(const wxString& text)
{
    std::vector<std::wstring> out;
    std::wistringstream in(text.ToStdWstring());
    std::wstring line;
    while (std::getline(in, line))
        out.push_back(line);
    return out;
}
} // namespace

TEST(TreeRules, KeysAndDefaultsInListOrderWithTheSlotListLast)
{
    TreeBoxRule_cls rules(nullptr);
    // The list order is the expected file order. A value of -1 marks an entry whose text is
    // checked separately below, since std::stod throws on text such as "from".
    const std::vector<std::pair<std::wstring, double>> expected = {
        {L"TreeType=", 0},         {L"TreeNestScale=", 0.5},   {L"TreeNestOffset=", 0},  {L"TreeNestRoundCurve=", 0},
        {L"TreeFocusType=", 0},    {L"AliasRuleUse=", 0},      {L"AliasRuleBaseFrom=", -1}, {L"AliasRuleBaseTo=", -1},
        {L"TreeScanFile=", 0},     {L"TreeDepthMax=", 3},      {L"TreeDepthMin=", 0},    {L"TreeCritScale=", 1},
        {L"TreeVolumeQuality=", 0}, {L"TreeDepthParam0=", 1},  {L"TreeDepthParam1=", 1}, {L"TreeDepthParam2=", 1},
        {L"TreeDepthParam3=", 1},  {L"TreeDepthParam4=", 1},   {L"TreeBoxDataSlot=", -1}};
    const std::vector<std::wstring> lines = Lines(rules.SerializeConf());
    // Fatal, as the loop indexes both lists by the same i.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::wstring& key = expected[i].first;
        ASSERT_EQ(lines[i].substr(0, key.size()), key) << i;
        if (expected[i].second >= 0) {
            EXPECT_DOUBLE_EQ(std::stod(lines[i].substr(key.size())), expected[i].second) << lines[i];
        }
    }
    EXPECT_EQ(lines[6], L"AliasRuleBaseFrom=from");
    EXPECT_EQ(lines[7], L"AliasRuleBaseTo=to");
    EXPECT_EQ(lines.back(), L"TreeBoxDataSlot=0123");
}

TEST(TreeRules, RoundTripAndRefusedNestScale)
{
    TreeBoxRule_cls a(nullptr);
    a.mCTreeType.mValue = 1;
    // 0.25 and 0.125 are exact in binary, so the written text and the value read back can match
    // exactly.
    a.mCNestScale.mValue = 0.25f;
    a.mCNestOffset.mAValue[0] = 0.125f;
    a.mCAliasUse.mValue = 1;
    a.mCAliasFrom.mStrValue = "/data/low/";
    a.mCAliasTo.mStrValue = "/data/high/";
    a.mCDepthMax.mValue = 5;
    a.mCCritScale.mValue = 2.5;
    // The slot list outlives this test. The checks in between are EXPECTs, so a failed one still
    // reaches the line that restores it.
    const wxString slots = TreeBoxRule_cls::msCStrDataSlot.mStrValue;
    TreeBoxRule_cls::msCStrDataSlot.mStrValue = "02";
    const wxString text = a.SerializeConf();

    // Moved away from "02" before reading, so that finding "02" afterwards proves the line was
    // read and not just left over.
    TreeBoxRule_cls::msCStrDataSlot.mStrValue = "0123";
    TreeBoxRule_cls b(nullptr);
    for (const std::wstring& line : Lines(text))
        EXPECT_TRUE(b.ReadStrLine(line)) << line;
    EXPECT_EQ(b.SerializeConf(), text);
    EXPECT_EQ(TreeBoxRule_cls::msCStrDataSlot.mStrValue, "02");

    // A refused scale is listed with the file's other refused lines, naming
    // the scale kept; it has no box of its own.
    MsgBoxRecorder boxes;
    std::wistringstream in(L"TreeNestScale=0\nTreeNestScale=-1\nTreeNestScale=nan\n");
    // The recording starts before the first line is taken, because the refusals are reported by
    // line number; End closes it and hands back the list.
    ReadRefusals_cls::Begin(in);
    for (std::wstring bad; std::getline(in, bad);) {
        b.ReadStrLine(bad);
        EXPECT_FLOAT_EQ(b.mCNestScale.mValue, 0.25f) << bad;
    }
    EXPECT_EQ(ReadRefusals_cls::End(),
              (std::vector<wxString>{"line 1: TreeNestScale=0 (read as 0.250000)",
                                     "line 2: TreeNestScale=-1 (read as 0.250000)",
                                     "line 3: TreeNestScale=nan (read as 0.250000)"}));
    EXPECT_EQ(boxes.count(), 0u);
    // The setter refuses by its return value, and the check after the next call shows that an
    // accepted scale does get stored.
    EXPECT_FALSE(b.SetNestScale(0.0f));
    EXPECT_TRUE(b.SetNestScale(0.75f));
    EXPECT_FLOAT_EQ(b.mCNestScale.mValue, 0.75f);
    TreeBoxRule_cls::msCStrDataSlot.mStrValue = slots;
}

TEST(TreeRules, AliasReplacesEveryOccurrenceForTheTreeAndTheFirstForDisplay)
{
    // The folder to replace occurs twice, which is what tells the two functions apart: ConvertAll
    // changes both places, ConvertFirst leaves the second one.
    const wxString path = "/data/low/x/data/low/a_0.df3";
    EXPECT_EQ(TreeBoxRule_cls::ConvertAll(path, true, "/data/low/", "/data/high/"),
              "/data/high/x/data/high/a_0.df3");
    EXPECT_EQ(TreeBoxRule_cls::ConvertFirst(path, true, "/data/low/", "/data/high/"),
              "/data/high/x/data/low/a_0.df3");
    EXPECT_EQ(TreeBoxRule_cls::ConvertAll("/data/low/a_0.df3", true, "/data/low/", "/data/high/"),
              "/data/high/a_0.df3");
    EXPECT_EQ(TreeBoxRule_cls::ConvertAll(path, false, "/data/low/", "/data/high/"), path);
    EXPECT_EQ(TreeBoxRule_cls::ConvertAll(wxString(), true, "/data/low/", "/data/high/"), wxString());
    // An empty search text matches nowhere in particular, so the path has to come back unchanged.
    EXPECT_EQ(TreeBoxRule_cls::ConvertAll(path, true, wxString(), "x"), path);

    // Without slots the eight paths are empty.
    TreeBoxRule_cls rules(nullptr);
    const std::vector<wxString> paths = rules.GetConvertedStrVector();
    // The count stays at eight even without data, so callers can index by child number.
    ASSERT_EQ(paths.size(), 8u);
    for (const wxString& p : paths)
        EXPECT_TRUE(p.empty());
}

TEST(TreeRules, NestedChildBoxAndCoordinates)
{
    TreeBoxRule_cls rules(nullptr);
    rules.mCNestOffset.mAValue[0] = 0.1f;
    float mn[3], mx[3], scale[3], offset[3];
    rules.GetChildNestPos(mn, mx);
    // The child is half the size and centred at 0.5 plus the offset: 0.5 + 0.1 - 0.25 = 0.35, and
    // 0.6 + 0.25 = 0.85. The other axes have no offset and give 0.25 to 0.75.
    EXPECT_NEAR(mn[0], 0.35f, 1e-6);
    EXPECT_NEAR(mx[0], 0.85f, 1e-6);
    for (int a : {1, 2}) {
        EXPECT_NEAR(mn[a], 0.25f, 1e-6);
        EXPECT_NEAR(mx[a], 0.75f, 1e-6);
    }
    rules.GetCoordinateInChild(scale, offset);
    // On x the value is -0.5 + 0.1 = -0.4, on the others -0.5; the scale of 2 is the inverse of
    // the nest scale 0.5.
    const float expected[3] = {-0.4f, -0.5f, -0.5f};
    for (int a = 0; a < 3; ++a) {
        EXPECT_FLOAT_EQ(scale[a], 2.0f);
        EXPECT_NEAR(offset[a], expected[a], 1e-6);
    }
}

// A focus past the list's three entries is read as the last one, as the
// tree's other lists are; one set past them directly means the camera.
TEST(TreeRules, FocusTypesPastTheListAreHeldAtTheLastEntry)
{
    TreeBoxRule_cls rules(nullptr);
    // The cases run in order on one object. The lines that set 0 lie between those expecting 2, so
    // a 2 cannot be left over from the case before. 4000000000 fits in 32 unsigned bits but not in
    // a signed int, where it could turn negative and slip under the limit.
    const struct {
        const wchar_t* line;
        unsigned focus;
    } cases[] = {{L"TreeFocusType=1", 1}, {L"TreeFocusType=2", 2}, {L"TreeFocusType=0", 0},
                 {L"TreeFocusType=3", 2}, {L"TreeFocusType=0", 0}, {L"TreeFocusType=4000000000", 2}};
    for (const auto& c : cases) {
        rules.ReadStrLine(c.line);
        EXPECT_EQ(rules.GetFocusType(), c.focus) << c.line;
        EXPECT_EQ(rules.mCFocusType.mValue, c.focus) << c.line;
    }
    // Setting the field skips the limit applied on reading, so GetFocusType has to deal with the 3
    // itself and answers 0.
    rules.mCFocusType.mValue = 3;
    EXPECT_EQ(rules.GetFocusType(), 0u);
}

