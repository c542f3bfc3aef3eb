// The lights in project files: the block as written, the reader's limits,
// and the drawing table made from the points and records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/clsReadRefusals.h"
#include "base/clsUndoManager.h"
#include "harness/TestSupport.h"
#include "primitives/clsLightSRC.h"

namespace {

std::wstring Wide(const wxString& text)
{
    return text.ToStdWstring();
}

// Offers every line of the text to the lights as the project reader does.
void ReadAll(LightSRC_cls& lights, const std::wstring& text)
{
    std::wistringstream in(text);
    std::wstring line;
    while (std::getline(in, line))
        lights.ReadStrLine(in, line);
}

} // namespace

TEST(LightBlock, OneDefaultLightIsWrittenAsStoredFilesHaveIt)
{
    LightSRC_cls lights;
    ASSERT_TRUE(lights.InsertLightProc(static_cast<unsigned int>(lights.GetLightNum())));
    const std::wstring text = Wide(lights.Serialize());
    EXPECT_EQ(text.rfind(L"--LightSource\nLIGHTSRC_NUM=1\nParameter_Light\n", 0), 0u) << text;
    EXPECT_NE(text.find(L"\nLightColor=1.000000 1.000000 1.000000\nLightShadow=1\nLightFadeType=0\nLightSpotTarget=0\n"
                        L"LightSpotPos=0.000000 0.000000 0.000000\nLightFadeDistance=0.100000\nLightType=0\n"
                        L"LightChildOfCamera=0\nLightArea=0\nLightObject=0\nLightAreaSize=0.200000\n"
                        L"LightAreaQuality=5\nLightAreaJitetr=0\nLightSpotAngle=35.000000\nLightBeamRadius=1.000000\n"
                        L"LightObjectSize=0.010000\nLightObjectEmission=1.000000\n--FinishLightSource\n"),
              std::wstring::npos)
        << text;
}

TEST(LightBlock, WriteReadWriteKeepsEveryLightAndTheTableFollowsThem)
{
    LightSRC_cls lights;
    ASSERT_TRUE(lights.InsertLightProc(static_cast<unsigned int>(lights.GetLightNum())));
    ASSERT_TRUE(lights.InsertLightProc(static_cast<unsigned int>(lights.GetLightNum())));
    LightParam_cls& second = lights.mVCLightParam[1];
    second.mCType.mValue = 3;
    second.mCColor.mAValue[0] = 2.0f;
    second.mCColor.mAValue[1] = 0.5f;
    second.mCColor.mAValue[2] = 255.0f;
    second.mCFadeType.mValue = 2;
    second.mCChildOfCamera.mValue = true;
    const double point[4] = {3.0, -4.0, 0.5, 1.0};
    lights.GetPPoint(1)->ExecCommandInitSet(point);
    const std::wstring text = Wide(lights.Serialize());

    LightSRC_cls read;
    ASSERT_TRUE(read.InsertLightProc(static_cast<unsigned int>(read.GetLightNum())));
    ReadAll(read, L"before\n" + text + L"after\n");
    ASSERT_EQ(read.GetLightNum(), 2u);
    EXPECT_EQ(Wide(read.Serialize()), text);

    read.UpdateInterpolatedValues(0.0);
    ASSERT_EQ(read.mVCLight.size(), 2u);
    const LightSRC_cls::Light& light = read.mVCLight[1];
    EXPECT_DOUBLE_EQ(light.mPos[0], 3.0);
    EXPECT_DOUBLE_EQ(light.mPos[1], -4.0);
    // Components above 1 are on the 0..255 scale.
    EXPECT_FLOAT_EQ(light.mColor[0], 2.0f / 255.0f);
    EXPECT_FLOAT_EQ(light.mColor[1], 0.5f);
    EXPECT_FLOAT_EQ(light.mColor[2], 1.0f);
    EXPECT_FLOAT_EQ(light.mLinear, 0.0f);
    EXPECT_FLOAT_EQ(light.mQuadratic, 10.0f);
    EXPECT_TRUE(light.mbParallel);
    EXPECT_TRUE(light.mbChildOfCamera);
    // The first light: emission 1.2 scales its white.
    EXPECT_FLOAT_EQ(read.mVCLight[0].mColor[0], 1.2f);
    EXPECT_FALSE(read.mVCLight[0].mbParallel);
}

TEST(LightBlock, TheReaderStaysWithinItsBlockAndItsLimits)
{
    LightSRC_cls lights;
    ASSERT_TRUE(lights.InsertLightProc(static_cast<unsigned int>(lights.GetLightNum())));
    // A count line without its key leaves the lights.
    ReadAll(lights, L"--LightSource\nLIGHTS=3\n--FinishLightSource\n");
    EXPECT_EQ(lights.GetLightNum(), 1u);
    // The marker counts only as a whole line.
    ReadAll(lights, L"path=/a/--LightSource\nLIGHTSRC_NUM=0\n");
    EXPECT_EQ(lights.GetLightNum(), 1u);
    // A negative count reads as none.
    ReadAll(lights, L"--LightSource\nLIGHTSRC_NUM=-5\n--FinishLightSource\n");
    EXPECT_EQ(lights.GetLightNum(), 0u);

    // A block cut short ends with the stream.
    LightSRC_cls two;
    ASSERT_TRUE(two.InsertLightProc(static_cast<unsigned int>(two.GetLightNum())));
    ASSERT_TRUE(two.InsertLightProc(static_cast<unsigned int>(two.GetLightNum())));
    const std::wstring text = Wide(two.Serialize());
    ReadAll(lights, text.substr(0, text.find(L"Parameter_Light", text.find(L"Parameter_Light") + 1)));
    EXPECT_EQ(lights.GetLightNum(), 1u);

    // More lights than the table holds: the rest are read past and refused
    // with a message.
    // (The list holds at most that many: the block is made from one light.)
    LightSRC_cls one;
    ASSERT_TRUE(one.InsertLightProc(0));
    const std::wstring single = Wide(one.Serialize());
    const size_t first = single.find(L"Parameter_Light");
    const std::wstring light = single.substr(first, single.find(L"--FinishLightSource") - first);
    std::wstring many = L"--LightSource\nLIGHTSRC_NUM=70\n";
    for (int i = 0; i < LightSRC_cls::kMaxLights + 6; ++i)
        many += light;
    many += L"--FinishLightSource\n";
    MsgBoxRecorder boxes;
    ReadAll(lights, many + L"LightType=3\n");
    EXPECT_EQ(lights.GetLightNum(), static_cast<size_t>(LightSRC_cls::kMaxLights));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find("70 lights"), wxNOT_FOUND) << boxes.last().message;
    // The line after the block is no light's.
    EXPECT_EQ(lights.mVCLightParam.back().mCType.mValue, 0u);

    // Read as part of a project the count line is listed with the other
    // refused lines, in the one box the project shows, and no box of its own.
    boxes.clear();
    std::wistringstream in(many + L"LightType=3\n");
    ReadRefusals_cls::Begin(in);
    std::wstring line;
    while (std::getline(in, line))
        lights.ReadStrLine(in, line);
    const std::vector<wxString> listed = ReadRefusals_cls::End();
    EXPECT_EQ(lights.GetLightNum(), static_cast<size_t>(LightSRC_cls::kMaxLights));
    EXPECT_EQ(boxes.count(), 0u);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0].Find("line 2: LIGHTSRC_NUM=70 (only the first 64 lights are read)"), wxNOT_FOUND) << listed[0];
}

TEST(LightBlock, KindsPastTheirListsAreHeldAtTheNearestEntryAndTheAreaGridKeepsThePagesRange)
{
    const struct Case {
        const wchar_t* line;
        const wchar_t* kept;
    } cases[] = {
        {L"LightType=7", L"LightType=3"},
        {L"LightFadeType=-1", L"LightFadeType=0"},
        {L"LightSpotTarget=4294967296", L"LightSpotTarget=0"},
        {L"LightSpotTarget=9", L"LightSpotTarget=3"},
        {L"LightAreaQuality=1000000", L"LightAreaQuality=12"},
        {L"LightAreaQuality=-1", L"LightAreaQuality=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LightParam_cls record;
        record.ReadStrLine(c.line);
        EXPECT_NE(Wide(record.Serialize()).find(std::wstring(c.kept) + L"\n"), std::wstring::npos);
    }
}

// A line of no light's key inside a record (a hand edit) ended the whole
// block: the lights after it, whole in the file, were lost. It is listed
// and passed over; where no light follows it before another block or the
// end of the text, it still ends the lights and is left to its reader.
TEST(LightBlock, AStrayLineInARecordIsListedAndTheLightsAfterItAreRead)
{
    LightSRC_cls source;
    ASSERT_TRUE(source.InsertLightProc(0));
    const std::wstring single = Wide(source.Serialize());
    const size_t first = single.find(L"Parameter_Light");
    const std::wstring point = single.substr(first, single.find(L"Light", single.find(L"\n", first) + 1) - first);
    ASSERT_EQ(point.find(L"LightType="), std::wstring::npos) << point;

    LightSRC_cls lights;
    const std::wstring text = L"--LightSource\nLIGHTSRC_NUM=2\n" + point + L"LightType=1\nStrayLine=5\nLightSpotAngle=20\n" +
                              point + L"LightType=2\n--FinishLightSource\nAfter=1\n";
    std::wistringstream in(text);
    ReadRefusals_cls::Begin(in);
    std::wstring line;
    std::getline(in, line);
    lights.ReadStrLine(in, line);
    std::getline(in, line);
    const std::vector<wxString> listed = ReadRefusals_cls::End();
    ASSERT_EQ(lights.GetLightNum(), 2u);
    EXPECT_EQ(lights.mVCLightParam[0].mCType.mValue, 1u);
    EXPECT_FLOAT_EQ(lights.mVCLightParam[0].mCSpotAngle.mValue, 20.0f);
    EXPECT_EQ(lights.mVCLightParam[1].mCType.mValue, 2u);
    EXPECT_EQ(line, L"After=1");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0].Find("StrayLine=5 (no light's key)"), wxNOT_FOUND) << listed[0];

    // An end marker with a key after it (a hand edit) ends the block, its
    // key the last record's; the line after it is the next reader's.
    LightSRC_cls marked;
    std::wistringstream end(L"--LightSource\nLIGHTSRC_NUM=2\n" + point + L"LightType=1\n" + point +
                            L"LightType=2\n--FinishLightSource LightShadow=0\nParameter_BoxSize\n");
    std::getline(end, line);
    marked.ReadStrLine(end, line);
    ASSERT_EQ(marked.GetLightNum(), 2u);
    EXPECT_FALSE(marked.mVCLightParam[1].mCShadow.mValue);
    std::getline(end, line);
    EXPECT_EQ(line, L"Parameter_BoxSize");

    // Cut after the stray line: the lights end there and the lines after it
    // are the next reader's.
    LightSRC_cls cut;
    std::wistringstream rest(L"--LightSource\nLIGHTSRC_NUM=2\n" + point + L"LightType=1\nPovMaxTraceLevel=9\n--Other\n");
    std::getline(rest, line);
    cut.ReadStrLine(rest, line);
    EXPECT_EQ(cut.GetLightNum(), 1u);
    std::getline(rest, line);
    EXPECT_EQ(line, L"PovMaxTraceLevel=9");
}
