// The parameter block of project files and the clipboard form of selected
// keys: exact texts, reading rules, paste at the current time.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "animation/clsKeyFrame.h"
#include "animation/clsParameters.h"
#include "base/clsReadRefusals.h"
#include "base/clsUndoManager.h"
#include "harness/TestSupport.h"
#include "views/clsMainGLCanvas.h"

namespace {

void ResetGlobals()
{
    GCUndoList.Clear();
    GCUndoList.ResetBlockDepth();
    Parameters_cls::SetFrameNumber(1, 1);
    Parameters_cls::msCurrentDoubleIndex = 0.0;
    Parameters_cls::mspVPInstancePrim = nullptr;
    MainGLCanvas_cls::mspCSelectedItem = nullptr;
}

class ParamText : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

KeyFrame_cls Key(double time, unsigned int type, std::vector<double> values)
{
    KeyFrame_cls key(static_cast<unsigned int>(values.size()));
    key.Set(time, type, values.data(), nullptr, nullptr, false);
    return key;
}

void Add(Parameters_cls& p, double time, std::vector<double> values,
         unsigned int type = KeyFrame_cls::INTERP_HERMITE_AUTO)
{
    p.ExecCommandSetKey(Key(time, type, values));
}

// Offers the first line of the text to the parameter with the rest as its
// stream; returns what the reader left in the stream.
std::wstring ReadBlock(Parameters_cls& p, const std::wstring& text)
{
    std::wistringstream stream(text);
    std::wstring first;
    std::getline(stream, first);
    p.ReadStrLine(stream, first);
    std::wstring rest;
    std::wstring line;
    while (std::getline(stream, line))
        rest += line + L"\n";
    return rest;
}

// Reads the block as part of a file: returns the lines listed with the
// file's refused lines; `next` is the line the reader left after the block.
std::vector<std::string> ReadBlockOfAFile(Parameters_cls& p, const std::wstring& text, std::wstring& next)
{
    std::wistringstream stream(text);
    ReadRefusals_cls::Begin(stream);
    std::wstring first;
    std::getline(stream, first);
    p.ReadStrLine(stream, first);
    std::vector<std::string> listed;
    for (const wxString& entry : ReadRefusals_cls::End())
        listed.push_back(entry.utf8_string());
    next.clear();
    std::getline(stream, next);
    return listed;
}

std::vector<double> Times(const Parameters_cls& p)
{
    std::vector<double> times;
    for (const KeyFrame_cls& key : p.mVCKeyFrame)
        times.push_back(key.mTime);
    return times;
}

std::vector<double> FirstValues(const Parameters_cls& p)
{
    std::vector<double> values;
    for (const KeyFrame_cls& key : p.mVCKeyFrame)
        values.push_back(key.mpValue[0]);
    return values;
}

} // namespace

TEST_F(ParamText, BlockTextOfATwoKeyParameter)
{
    Parameters_cls p(1, L"BaseAlpha");
    p.mCTimeDepend.mValue = true;
    Add(p, 0.0, {32});
    Add(p, 0.5, {64});
    EXPECT_EQ(p.Serialize(), wxString("Parameter_BaseAlpha\n"
                                      "dimension 1\n"
                                      "timeDepend 1\n"
                                      "visible 1\n"
                                      "show 1\n"
                                      "selectable 1\n"
                                      "itemnum 2\n"
                                      "0 1 1 32 64 64\n"
                                      "0.5 1 1 64 64 64\n"));
}

TEST_F(ParamText, BlockReadBackRestoresSettingsAndKeys)
{
    Parameters_cls src(3, L"HSpot");
    src.mCTimeDepend.mValue = true;
    src.mCVisible.mValue = false;
    src.mCSelectable.mValue = false;
    Add(src, 0.0, {1.0 / 3.0, -2.5, 1e-7}, KeyFrame_cls::INTERP_LINEAR);
    Add(src, 0.25, {0.1, 123456789.0, -0.000123456789}, KeyFrame_cls::INTERP_HERMITE_AUTO);
    KeyFrame_cls manual = Key(0.7, KeyFrame_cls::INTERP_HERMITE, {2, 3, 4});
    const double d1[3] = {0.5, -0.5, 7.25};
    const double d2[3] = {1.5, 2.5, -3.5};
    manual.Set(0.7, KeyFrame_cls::INTERP_HERMITE, manual.mpValue, d1, d2, false);
    src.ExecCommandSetKey(manual);
    Add(src, 1.0, {9, 8, 7}, KeyFrame_cls::INTERP_STEP);
    const wxString text = src.Serialize();

    Parameters_cls dst(3, L"HSpot");
    Add(dst, 0.5, {5, 5, 5});
    const std::wstring rest = ReadBlock(dst, text.ToStdWstring() + L"NextComponent=1\n");

    EXPECT_EQ(rest, L"NextComponent=1\n");
    EXPECT_EQ(dst.Serialize(), text);
    EXPECT_TRUE(dst.IsTimeDependent());
    EXPECT_FALSE(dst.mCVisible.mValue);
    EXPECT_FALSE(dst.mCSelectable.mValue);
    ASSERT_EQ(dst.GetKeyNumber(), 4u);
    // Every digit is kept.
    EXPECT_EQ(dst.mVCKeyFrame[0].mpValue[0], 1.0 / 3.0);
    EXPECT_EQ(dst.mVCKeyFrame[1].mpValue[1], 123456789.0);
    EXPECT_EQ(dst.mVCKeyFrame[2].mType, unsigned(KeyFrame_cls::INTERP_HERMITE));
    EXPECT_EQ(dst.mVCKeyFrame[2].mpD1[2], 7.25);
    EXPECT_EQ(dst.mVCKeyFrame[2].mpD2[2], -3.5);
    EXPECT_EQ(dst.mVCKeyFrame[3].mType, unsigned(KeyFrame_cls::INTERP_STEP));
}

// Blocks as they may come from files: what the reader keeps, and what it
// leaves in the stream for the next reader.
TEST_F(ParamText, BlockReadingRules)
{
    struct Case {
        const char* what;
        std::wstring text;
        std::vector<double> times;   // keys after reading
        std::vector<double> values;  // first value of each key
        std::wstring rest;           // left in the stream
        size_t boxes = 0;            // refusals reported
    };
    const std::vector<Case> cases = {
        {"foreign line ends the settings and is taken as the count line",
         L"Parameter_Speed\ndimension 1\ntimeDepend 1\nComment=none\n0 1 1 3 0 0\nshow 0\n",
         {}, {}, L"0 1 1 3 0 0\nshow 0\n"},
        // A count of 0 followed by key lines (a hand edit), or a count that
        // does not read, is taken from the key lines that follow; with none
        // after a count that does not read the parameter keeps its keys.
        {"count 0", L"Parameter_Speed\ndimension 1\nitemnum 0\n0 1 1 3 0 0\n", {0}, {3}, L""},
        {"count without a number", L"Parameter_Speed\ndimension 1\nitemnum x\n0 1 1 3 0 0\n", {0}, {3}, L""},
        // A count of 0 with no key line after it is a parameter without keys.
        {"count 0 without key lines", L"Parameter_Speed\ndimension 1\nitemnum 0\nrest\n", {}, {}, L"rest\n"},
        {"count 0 at the end of the text", L"Parameter_Speed\ndimension 1\nitemnum 0\n", {}, {}, L""},
        {"count 0 at the end of the text without a line end", L"Parameter_Speed\nitemnum 0", {}, {}, L""},
        {"count 0 before the next block", L"Parameter_Speed\nitemnum 0\nParameter_Next\nitemnum 1\n0.5 1 0 1 0 0\n",
         {}, {}, L"Parameter_Next\nitemnum 1\n0.5 1 0 1 0 0\n"},
        {"count without a number nor key lines", L"Parameter_Speed\nitemnum x\n", {0.4}, {7}, L""},
        {"truncated block keeps what was read", L"Parameter_Speed\ndimension 1\nitemnum 3\n0 1 1 3 0 0\n0.5 1 1 4 0 0\n",
         {0, 0.5}, {3, 4}, L"", 1},
        {"huge count is bounded by the lines present", L"Parameter_Speed\nitemnum 2147483647\n0.2 1 0 6 0 0\n",
         {0.2}, {6}, L"", 1},
        {"a count past the type is one that does not read",
         L"Parameter_Speed\nitemnum 9223372036854775807\n0.2 1 0 6 0 0\n", {0.2}, {6}, L""},
        {"a count past the keys stops at the next block, which stays in the stream",
         L"Parameter_Speed\nitemnum 4\n0.2 1 0 6 0 0\nParameter_Next\nitemnum 1\n0.5 1 0 1 0 0\n", {0.2}, {6},
         L"Parameter_Next\nitemnum 1\n0.5 1 0 1 0 0\n", 1},
        {"a count past the keys stops at a key of a setting", L"Parameter_Speed\nitemnum 2\n0.2 1 0 6 0 0\nToolTip=1\n",
         {0.2}, {6}, L"ToolTip=1\n", 1},
        {"a header with more after it is no header",
         L"Parameter_Speed2\nitemnum 1\n0.2 1 0 6 0 0\n", {0.4}, {7}, L"itemnum 1\n0.2 1 0 6 0 0\n"},
        {"keys are taken in time order",
         L"Parameter_Speed\nitemnum 2\n0.8 1 0 1 0 0\n0.2 1 0 2 0 0\nrest\n", {0.2, 0.8}, {2, 1}, L"rest\n"},
        // Outside a file's reading, refused keys get a box of their own.
        {"a number past the limit is read as 0",
         L"Parameter_Speed\nitemnum 2\n0.2 1 0 6 0 0\n0.6 1 0 1e308 0 0\n", {0.2, 0.6}, {6, 0}, L"", 1},
        {"a key line of another dimension is passed over",
         L"Parameter_Speed\nitemnum 3\n0.1 1 0 1 0 0\n0.3 2 0 1 2 0 0 0 0\n0.5 1 0 3 0 0\n", {0.1, 0.5},
         {1, 3}, L""},
        {"header of another parameter is ignored", L"Parameter_Other\nitemnum 1\n0.2 1 0 6 0 0\n", {0.4},
         {7}, L"itemnum 1\n0.2 1 0 6 0 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters_cls p(1, L"Speed");
        Add(p, 0.4, {7});
        MsgBoxRecorder boxes;
        const std::wstring rest = ReadBlock(p, c.text);
        EXPECT_EQ(Times(p), c.times);
        EXPECT_EQ(FirstValues(p), c.values);
        EXPECT_EQ(rest, c.rest);
        EXPECT_EQ(p.mCDimension.mValue, 1);
        EXPECT_EQ(boxes.count(), c.boxes);
        if (c.boxes > 0) {
            EXPECT_TRUE(boxes.last().message.Contains("Speed"));
        }
    }
}

// Read as part of a file: a count of 0 with no key line after it is a
// parameter without keys and lists nothing; followed by key lines it is
// listed and the key lines are the keys.
TEST_F(ParamText, CountZeroInAFile)
{
    MsgBoxRecorder boxes;
    auto check = [&boxes](const std::wstring& text, const std::vector<double>& times,
                          const std::vector<std::string>& listed) {
        Parameters_cls p(1, L"Speed");
        Add(p, 0.4, {7});
        std::wstring next;
        EXPECT_EQ(ReadBlockOfAFile(p, text + L"Next=1\n", next), listed);
        EXPECT_EQ(Times(p), times);
        EXPECT_EQ(next, L"Next=1");
        EXPECT_EQ(boxes.count(), 0u);
    };
    {
        SCOPED_TRACE("no key line after it");
        check(L"Parameter_Speed\ndimension 1\nitemnum 0\n", {}, {});
    }
    {
        SCOPED_TRACE("key lines after it");
        check(L"Parameter_Speed\ndimension 1\nitemnum 0\n0.2 1 0 6 0 0\n0.6 1 0 2 0 0\n", {0.2, 0.6},
              {"line 3: itemnum 0 (count taken from the key lines that follow)"});
    }
}

// A block of a file is read into the order every evaluation expects: keys
// out of time order are sorted, of keys at one time the last one stays, and
// keys holding a number no scene can take are not read. Each such key line
// is listed with the file's refused lines; a well-ordered block reads as
// written, and one whose every key is refused keeps the keys it had.
TEST_F(ParamText, KeysOfAFileAreTakenInTimeOrderAndHugeNumbersRefused)
{
    const std::wstring head = L"Parameter_Speed\ndimension 1\ntimeDepend 1\nitemnum 3\n";
    struct Case {
        const char* what;
        std::wstring keys;                // three key lines (lines 5 to 7)
        std::vector<double> times;        // keys after reading
        std::vector<double> values;       // first value of each key
        std::vector<std::string> listed;  // the refused lines' entries
    } cases[] = {
        {"in order", L"0 1 0 1 0 0\n0.5 1 0 2 0 0\n1 1 0 3 0 0\n", {0, 0.5, 1}, {1, 2, 3}, {}},
        {"the first key is the latest",
         L"1 1 0 3 0 0\n0 1 0 1 0 0\n0.5 1 0 2 0 0\n",
         {0, 0.5, 1},
         {1, 2, 3},
         {"line 6: 0 1 0 1 0 0 (taken in time order: before the key at 1 above it)",
          "line 7: 0.5 1 0 2 0 0 (taken in time order: before the key at 1 above it)"}},
        {"two keys at one time: the last one read stays",
         L"0 1 0 1 0 0\n0.5 1 0 2 0 0\n0.5 1 0 5 0 0\n",
         {0, 0.5},
         {1, 5},
         {"line 6: 0.5 1 0 2 0 0 (replaced by a later key at the same time)"}},
        {"out of order and at one time",
         L"0.5 1 0 2 0 0\n0 1 0 1 0 0\n0.5 1 0 5 0 0\n",
         {0, 0.5},
         {1, 5},
         {"line 5: 0.5 1 0 2 0 0 (replaced by a later key at the same time)",
          "line 6: 0 1 0 1 0 0 (taken in time order: before the key at 0.5 above it)"}},
        {"a value past the limit costs that value, not the key",
         L"0 1 0 1 0 0\n0.5 1 0 1e308 0 0\n1 1 0 -1e16 0 0\n",
         {0, 0.5, 1},
         {1, 0, 0},
         {"line 6: 0.5 1 0 1e308 0 0 (a number larger than 1e+15: read as 0.5 1 0 0 0 0)",
          "line 7: 1 1 0 -1e16 0 0 (a number larger than 1e+15: read as 1 1 0 0 0 0)"}},
        {"at the limit", L"0 1 0 1e15 0 0\n0.5 1 0 -1e15 0 0\n1 1 0 0 0 0\n", {0, 0.5, 1}, {1e15, -1e15, 0}, {}},
        // Five interpolation kinds: a type past them is held at the last
        // (the key dialog's list and the curve know no other) and listed.
        {"a type past the kinds",
         L"0 1 9 1 0 0\n0.5 1 4 2 0 0\n1 1 4294967295 3 0 0\n",
         {0, 0.5, 1},
         {1, 2, 3},
         {"line 5: 0 1 9 1 0 0 (read as 0 1 4 1 0 0)", "line 7: 1 1 4294967295 3 0 0 (read as 1 1 4 3 0 0)"}},
        // One below them is held at the first, its values kept: the whole
        // key was refused.
        {"a type below the kinds",
         L"0 1 -2 1 0 0\n0.5 1 4 2 0 0\n1 1 -99999999999999999999 3 0 0\n",
         {0, 0.5, 1},
         {1, 2, 3},
         {"line 5: 0 1 -2 1 0 0 (read as 0 1 0 1 0 0)",
          "line 7: 1 1 -99999999999999999999 3 0 0 (read as 1 1 0 3 0 0)"}},
        // The tangents of AUTO and SEMIAUTO keys are computed from the
        // values; a HERMITE or LINEAR key's own tangent and a SEMIAUTO key's
        // scale are taken as read.
        {"tangents taken as read",
         L"0 1 1 1 1e300 1e300\n0.5 1 3 2 1e300 0\n1 1 2 3 0 1e300\n",
         {0, 0.5, 1},
         {1, 2, 3},
         {"line 6: 0.5 1 3 2 1e300 0 (a number larger than 1e+15: read as 0.5 1 3 2 0 0)",
          "line 7: 1 1 2 3 0 1e300 (a number larger than 1e+15: read as 1 1 2 3 0 0)"}},
        {"every value past the limit",
         L"0 1 0 1e308 0 0\n0.5 1 0 -1e308 0 0\n1 1 0 1e20 0 0\n",
         {0, 0.5, 1},
         {0, 0, 0},
         {"line 5: 0 1 0 1e308 0 0 (a number larger than 1e+15: read as 0 1 0 0 0 0)",
          "line 6: 0.5 1 0 -1e308 0 0 (a number larger than 1e+15: read as 0.5 1 0 0 0 0)",
          "line 7: 1 1 0 1e20 0 0 (a number larger than 1e+15: read as 1 1 0 0 0 0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters_cls p(1, L"Speed");
        Add(p, 0.4, {7});
        MsgBoxRecorder boxes;
        std::wstring next;
        EXPECT_EQ(ReadBlockOfAFile(p, head + c.keys + L"Next=1\n", next), c.listed);
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_EQ(Times(p), c.times);
        EXPECT_EQ(FirstValues(p), c.values);
        EXPECT_EQ(next, L"Next=1");
    }

    // In a key of several values only the value past the limit is lost:
    // the others are read as written.
    {
        Parameters_cls box(3, L"Box");
        MsgBoxRecorder boxes;
        ReadBlock(box, L"Parameter_Box\ndimension 3\nitemnum 1\n0.25 3 0 -1 2e15 4 0 0 0 0 0 0\n");
        ASSERT_EQ(box.GetKeyNumber(), 1u);
        const KeyFrame_cls& key = box.mVCKeyFrame[0];
        EXPECT_EQ(std::vector<double>(key.mpValue, key.mpValue + 3), (std::vector<double>{-1, 0, 4}));
        EXPECT_EQ(boxes.count(), 1u) << "read apart from a file, the line is told in a box of its own";
    }

    // Keys 1, 0, 0.5 with the values 3, 1, 2: every time between the keys
    // is interpolated between them, not held at the first-listed key.
    Parameters_cls p(1, L"Speed");
    Add(p, 0.4, {7});
    ReadBlock(p, head + L"1 1 0 3 0 0\n0 1 0 1 0 0\n0.5 1 0 2 0 0\n");
    for (const auto& [t, value] : std::vector<std::pair<double, double>>{{0, 1}, {0.25, 1.5}, {0.5, 2}, {0.75, 2.5}, {1, 3}})
        EXPECT_DOUBLE_EQ(p.GetPInterpolatedValue(t, 0.01)[0], value) << t;
}

TEST_F(ParamText, BlockOfAnotherDimensionIsRefused)
{
    Parameters_cls p(1, L"Speed");
    p.mCTimeDepend.mValue = true;
    Add(p, 0.0, {1});
    Add(p, 0.5, {2});
    const wxString before = p.Serialize();

    MsgBoxRecorder boxes;
    const std::wstring rest = ReadBlock(p, L"Parameter_Speed\ndimension 3\ntimeDepend 0\nshow 0\n"
                                           L"itemnum 2\n0 3 1 1 2 3 0 0 0 0 0 0\n"
                                           L"0.5 3 1 1 2 3 0 0 0 0 0 0\nNext=1\n");
    EXPECT_EQ(p.Serialize(), before);
    EXPECT_EQ(p.GetDimension(), 1u);
    EXPECT_EQ(rest, L"Next=1\n");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().message.Contains("Speed"));
}

TEST_F(ParamText, ClipboardTextHoldsTheSelectedKeys)
{
    Parameters_cls p(2, L"Offset");
    p.mCTimeDepend.mValue = true;
    for (int i = 0; i < 5; ++i)
        Add(p, i * 0.1, {double(i), 10.0 + i}, KeyFrame_cls::INTERP_LINEAR);
    EXPECT_EQ(p.SerializeSelectedKeys(), wxString());

    p.mVCKeyFrame[1].mbSelected = true;
    p.mVCKeyFrame[3].mbSelected = true;
    EXPECT_EQ(p.SerializeSelectedKeys(), wxString("Parameter_Offset\n"
                                                  "dimension 2\n"
                                                  "itemnum 2\n"
                                                  "0.1 2 0 1 11 0 0 0 0\n"
                                                  "0.30000000000000004 2 0 3 13 0 0 0 0\n"));
}

TEST_F(ParamText, ClipboardTextWithASlavePairsTheLines)
{
    Parameters_cls pos(3, L"CamPos");
    Parameters_cls top(3, L"CamTop");
    pos.SetSlaveParam(&top);
    for (int i = 0; i < 3; ++i) {
        Add(pos, i * 0.25, {double(i), 0, 0}, KeyFrame_cls::INTERP_LINEAR);
        Add(top, i * 0.25, {0, double(i), 0}, KeyFrame_cls::INTERP_LINEAR);
    }
    pos.mVCKeyFrame[0].mbSelected = true;
    pos.mVCKeyFrame[2].mbSelected = true;
    EXPECT_EQ(pos.SerializeSelectedKeys(), wxString("Parameter_CamPos\n"
                                                    "dimension 3\n"
                                                    "itemnum 2\n"
                                                    "0 3 0 0 0 0 0 0 0 0 0 0\n"
                                                    "0 3 0 0 0 0 0 0 0 0 0 0\n"
                                                    "0.5 3 0 2 0 0 0 0 0 0 0 0\n"
                                                    "0.5 3 0 0 2 0 0 0 0 0 0 0\n"));
}

TEST_F(ParamText, PasteLandsAtTheCurrentTimeAsOneUndoStep)
{
    Parameters_cls::SetFrameNumber(100, 1);
    Parameters_cls src(1, L"Glow");
    src.mCTimeDepend.mValue = true;
    const double times[5] = {0.0, 0.1, 0.2, 0.3, 0.4};
    for (int i = 0; i < 5; ++i)
        Add(src, times[i], {double(i)}, KeyFrame_cls::INTERP_LINEAR);
    src.mVCKeyFrame[1].mbSelected = true;
    src.mVCKeyFrame[3].mbSelected = true;
    const wxString clip = src.SerializeSelectedKeys();

    Parameters_cls dst(1, L"Glow");
    dst.mCTimeDepend.mValue = true;
    const double zero = 0.0;
    dst.ExecCommandInitSet(&zero);
    Parameters_cls::msCurrentDoubleIndex = 0.5;
    const size_t stepsBefore = GCUndoList.GetCurrent();
    dst.PasteKeyFrameFromText(clip);

    ASSERT_EQ(dst.GetKeyNumber(), 3u);
    EXPECT_DOUBLE_EQ(dst.mVCKeyFrame[1].mTime, 0.5);
    EXPECT_DOUBLE_EQ(dst.mVCKeyFrame[2].mTime, 0.7);
    EXPECT_EQ(FirstValues(dst), (std::vector<double>{0, 1, 3}));
    EXPECT_FALSE(dst.mVCKeyFrame[1].mbSelected);
    EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);

    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(Times(dst), (std::vector<double>{0.0}));
    EXPECT_EQ(GCUndoList.GetCurrent(), stepsBefore);
    GCUndoList.ExecCurrent();
    EXPECT_EQ(dst.GetKeyNumber(), 3u);
}

TEST_F(ParamText, PasteOntoAnExistingKeyOverwritesIt)
{
    Parameters_cls::SetFrameNumber(100, 1);
    Parameters_cls p(1, L"Glow");
    p.mCTimeDepend.mValue = true;
    Add(p, 0.0, {0});
    Add(p, 0.5, {4});
    Parameters_cls::msCurrentDoubleIndex = 0.5;
    p.PasteKeyFrameFromText("Parameter_Glow\ndimension 1\nitemnum 1\n0.2 1 4 9 0 0\n");
    EXPECT_EQ(Times(p), (std::vector<double>{0.0, 0.5}));
    EXPECT_EQ(FirstValues(p), (std::vector<double>{0, 9}));
    EXPECT_EQ(p.mVCKeyFrame[1].mType, unsigned(KeyFrame_cls::INTERP_STEP));
}

TEST_F(ParamText, PasteDropsKeysPastTheEndOfTheScene)
{
    Parameters_cls::SetFrameNumber(100, 1);
    const wxString clip = "Parameter_Glow\ndimension 1\nitemnum 3\n"
                          "0.1 1 0 1 0 0\n0.2 1 0 2 0 0\n0.4 1 0 3 0 0\n";
    {
        SCOPED_TRACE("near the end: the last key would land at 1.2");
        Parameters_cls p(1, L"Glow");
        Add(p, 0.0, {0});
        Parameters_cls::msCurrentDoubleIndex = 0.9;
        p.PasteKeyFrameFromText(clip);
        ASSERT_EQ(p.GetKeyNumber(), 3u);
        EXPECT_DOUBLE_EQ(p.mVCKeyFrame[1].mTime, 0.9);
        EXPECT_DOUBLE_EQ(p.mVCKeyFrame[2].mTime, 1.0);
        EXPECT_EQ(FirstValues(p), (std::vector<double>{0, 1, 2}));
    }
    {
        SCOPED_TRACE("every key would land after 1: nothing recorded");
        Parameters_cls p(1, L"Glow");
        Add(p, 0.0, {0});
        p.SetKey(Key(0.5, 1, {3}), KeyFrame_cls());
        const size_t before = GCUndoList.GetCurrent();
        Parameters_cls::msCurrentDoubleIndex = 1.01;
        p.PasteKeyFrameFromText(clip);
        EXPECT_EQ(p.GetKeyNumber(), 2u);
        EXPECT_EQ(GCUndoList.GetCurrent(), before);
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
        // Undo takes back the earlier edit, not an empty paste.
        ASSERT_TRUE(GCUndoList.UndoCurrent());
        EXPECT_EQ(p.GetKeyNumber(), 1u);
    }
}

TEST_F(ParamText, PasteIgnoresForeignText)
{
    MsgBoxRecorder boxes;
    const std::vector<std::pair<const char*, wxString>> texts = {
        {"empty", ""},
        {"other name", "Parameter_Other\ndimension 1\nitemnum 1\n0.1 1 0 1 0 0\n"},
        {"no count", "Parameter_Glow\ndimension 1\n"},
        {"count 0", "Parameter_Glow\ndimension 1\nitemnum 0\n0.1 1 0 1 0 0\n"},
        {"other dimension", "Parameter_Glow\ndimension 2\nitemnum 1\n0.1 2 0 1 1 0 0 0 0\n"},
        {"unreadable key lines", "Parameter_Glow\ndimension 1\nitemnum 2\nabc\n0.1 2 0 1 1 0 0 0 0\n"},
        {"a value past the limit", "Parameter_Glow\ndimension 1\nitemnum 1\n0.1 1 0 1e308 0 0\n"},
    };
    for (const auto& [what, text] : texts) {
        SCOPED_TRACE(what);
        GCUndoList.Clear();
        Parameters_cls p(1, L"Glow");
        Add(p, 0.0, {5});
        p.SetKey(Key(0.5, 1, {6}), KeyFrame_cls());
        const size_t before = GCUndoList.GetCurrent();
        p.PasteKeyFrameFromText(text);
        EXPECT_EQ(Times(p), (std::vector<double>{0.0, 0.5}));
        EXPECT_EQ(FirstValues(p), (std::vector<double>{5, 6}));
        EXPECT_EQ(GCUndoList.GetCurrent(), before);
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
    }
    // The block of another dimension, the unreadable key lines and the
    // huge value are reported, each once.
    ASSERT_EQ(boxes.count(), 3u);
    EXPECT_TRUE(boxes.last().message.Contains("none larger than 1e+15")) << boxes.last().message;
}

TEST_F(ParamText, CopyAndPasteOfACameraPositionCarryTheSlave)
{
    Parameters_cls::SetFrameNumber(100, 1);
    Parameters_cls pos(3, L"CamPos");
    Parameters_cls top(3, L"CamTop");
    pos.SetSlaveParam(&top);
    Add(pos, 0.0, {0, 0, 0});
    Add(top, 0.0, {0, 1, 0});
    Add(pos, 0.2, {1, 2, 3});
    Add(top, 0.2, {4, 5, 6});
    Add(pos, 0.3, {7, 8, 9});
    Add(top, 0.3, {1, 1, 1});
    pos.mVCKeyFrame[1].mbSelected = true;
    pos.mVCKeyFrame[2].mbSelected = true;
    const wxString clip = pos.SerializeSelectedKeys();

    Parameters_cls pos2(3, L"CamPos");
    Parameters_cls top2(3, L"CamTop");
    pos2.SetSlaveParam(&top2);
    Add(pos2, 0.0, {0, 0, 0});
    Add(top2, 0.0, {0, 1, 0});
    Parameters_cls::msCurrentDoubleIndex = 0.6;
    pos2.PasteKeyFrameFromText(clip);

    ASSERT_EQ(pos2.GetKeyNumber(), 3u);
    ASSERT_EQ(top2.GetKeyNumber(), 3u);
    EXPECT_DOUBLE_EQ(pos2.mVCKeyFrame[1].mTime, 0.6);
    EXPECT_DOUBLE_EQ(top2.mVCKeyFrame[1].mTime, 0.6);
    EXPECT_DOUBLE_EQ(pos2.mVCKeyFrame[2].mTime, 0.7);
    EXPECT_DOUBLE_EQ(top2.mVCKeyFrame[2].mTime, 0.7);
    EXPECT_EQ(pos2.mVCKeyFrame[1].mpValue[2], 3.0);
    EXPECT_EQ(top2.mVCKeyFrame[1].mpValue[0], 4.0);
    EXPECT_EQ(top2.mVCKeyFrame[2].mpValue[1], 1.0);

    ASSERT_TRUE(GCUndoList.UndoCurrent());
    EXPECT_EQ(pos2.GetKeyNumber(), 1u);
    EXPECT_EQ(top2.GetKeyNumber(), 1u);
}

// A pasted camera key is a pair of lines, checked as a file's key lines
// are: the top line at the position line's time, both whole and within the
// reader's limit. A pair is taken or refused whole, and each refused line
// is listed with its number in the pasted text and why.
TEST_F(ParamText, APastedPairIsTakenOrRefusedWhole)
{
    Parameters_cls::SetFrameNumber(100, 1);
    const std::string head = "Parameter_CamPos\ndimension 3\nitemnum 2\n";
    const std::string good = "0.2 3 0 1 2 3 0 0 0 0 0 0\n0.2 3 0 0 1 0 0 0 0 0 0 0\n";
    const std::string position = "0.5 3 0 4 5 6 0 0 0 0 0 0";
    const std::string top = "0.5 3 0 0 1 0 0 0 0 0 0 0";
    struct Case {
        const char* what;
        std::string first, second;
        const char* firstWhy;
        const char* secondWhy;
    } cases[] = {
        {"the top at another time", position, "1.4 3 0 0 1 0 0 0 0 0 0 0", "the second line of its pair was refused",
         "its time is not the time of the line before it, 0.5"},
        {"a huge top", position, "0.5 3 0 0 1e300 0 0 0 0 0 0 0", "the second line of its pair was refused",
         "a number larger than 1e+15"},
        {"a top that is no key", position, "0.5 3 0 0 nan 0 0 0 0 0 0 0", "the second line of its pair was refused",
         "a key needs its time, dimension 3, type and 9 finite numbers"},
        {"a huge position", "0.5 3 0 1e300 5 6 0 0 0 0 0 0", top, "a number larger than 1e+15",
         "the first line of its pair was refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MsgBoxRecorder boxes;
        Parameters_cls pos(3, L"CamPos");
        Parameters_cls up(3, L"CamTop");
        pos.SetSlaveParam(&up);
        Add(pos, 0.0, {0, 0, 0});
        Add(up, 0.0, {0, 1, 0});
        Parameters_cls::msCurrentDoubleIndex = 0.4;
        pos.PasteKeyFrameFromText(wxString::FromUTF8(head + good + c.first + "\n" + c.second + "\n"));
        // The good pair lands at 0.4; nothing of the refused one.
        EXPECT_EQ(Times(pos), (std::vector<double>{0.0, 0.4}));
        EXPECT_EQ(Times(up), (std::vector<double>{0.0, 0.4}));
        EXPECT_EQ(up.mVCKeyFrame[1].mpValue[1], 1.0);
        ASSERT_EQ(boxes.count(), 1u);
        const wxString message = boxes.last().message;
        EXPECT_TRUE(message.StartsWith("2 pasted key lines of \"CamPos\" were refused")) << message;
        EXPECT_TRUE(message.Contains(ReadRefusals_cls::Describe({})));
        EXPECT_TRUE(message.Contains(wxString::FromUTF8("\nline 6: " + c.first + " (" + c.firstWhy + ")"))) << message;
        EXPECT_TRUE(message.Contains(wxString::FromUTF8("\nline 7: " + c.second + " (" + c.secondWhy + ")"))) << message;
        EXPECT_EQ(boxes.last().caption, "Warning");
    }
}

TEST_F(ParamText, CopyAndPasteGoThroughTheSystemClipboard)
{
    Parameters_cls::SetFrameNumber(100, 1);
    Parameters_cls src(1, L"Glow");
    Add(src, 0.0, {0});
    Add(src, 0.25, {2.5});
    src.mVCKeyFrame[1].mbSelected = true;
    src.CopyKeyFrameToClipBoard();

    wxString onClipboard;
    {
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        ASSERT_TRUE(wxTheClipboard->IsSupported(wxDF_UNICODETEXT));
        wxTextDataObject data;
        ASSERT_TRUE(wxTheClipboard->GetData(data));
        onClipboard = data.GetText();
    }
    EXPECT_EQ(onClipboard, src.SerializeSelectedKeys());

    Parameters_cls dst(1, L"Glow");
    Add(dst, 0.0, {0});
    Parameters_cls::msCurrentDoubleIndex = 0.75;
    dst.PasteKeyFrameFromClipBoard();
    ASSERT_EQ(dst.GetKeyNumber(), 2u);
    EXPECT_DOUBLE_EQ(dst.mVCKeyFrame[1].mTime, 0.75);
    EXPECT_EQ(dst.mVCKeyFrame[1].mpValue[0], 2.5);

    // Nothing selected: the clipboard keeps its text.
    Parameters_cls none(1, L"Glow");
    Add(none, 0.0, {0});
    none.CopyKeyFrameToClipBoard();
    wxClipboardLocker lock;
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    EXPECT_EQ(data.GetText(), onClipboard);
}
