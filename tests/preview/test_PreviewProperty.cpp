// The preview settings: their text form, the limits a file can break, the
// 3D-texture switch and the values the texture code reads.
#include <string>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "preview/clsPreviewProperty.h"

namespace {

// Checks the settings object with no window behind it, as each instance here gets null for both
// constructor arguments. Text is the common measure: SerializeConf output is compared with this
// string or fed line by line into ReadStrLine, and the getters then show the values derived from
// it. The static mspCThis follows the living instance, so the last test lets one go out of scope
// before looking at it.
const char kDefaultText[] =
    "PreviewType3D=1\n"
    "PreviewNormalQuality=4\n"
    "PreviewTextureType=0\n"
    "PreviewType=0\n"
    "PreviewHiding=0\n"
    "PreviewAbsorption=0.000000\n"
    "PreviewAbsorptionComplement=0.000000\n"
    "PreviewLuminanceFactor=1.000000\n"
    "PreviewShading=0\n"
    "PreviewShadingCoord=0\n"
    "PreviewShadingPattern=0\n"
    "PreviewShadeOffset=0.001000\n"
    "PreviewTexFilter=1\n";

} // namespace

TEST(PreviewProperty, DefaultsAreTheThirteenLinesInTableOrder)
{
    PreviewProperty_cls p(nullptr, nullptr);
    EXPECT_EQ(std::string(p.SerializeConf().utf8_str()), kDefaultText);
    // The stored quality is an index and GetNQuality turns it into a layer count: 0 gives 32, the
    // default 4 gives 128 and 12 gives 2048.
    EXPECT_EQ(p.GetNQuality(), 128);
    // 0x2601 is GL_LINEAR, so a stored filter of 1 means linear; 0 means GL_NEAREST.
    EXPECT_EQ(p.GetGLTexFilter(), 0x2601);
    EXPECT_FALSE(p.IsUse3DTexture());
    EXPECT_EQ(PreviewProperty_cls::mspCThis, &p);
}

TEST(PreviewProperty, ReadsBackWhatItWroteAndDefaultsAgain)
{
    PreviewProperty_cls p(nullptr, nullptr);
    const wchar_t* lines[] = {L"PreviewType3D=0",         L"PreviewNormalQuality=12", L"PreviewTextureType=2",
                              L"PreviewType=1",           L"PreviewHiding=2",         L"PreviewAbsorption=12.5",
                              L"PreviewShading=1",        L"PreviewShadeOffset=0.25", L"PreviewTexFilter=0",
                              L"PreviewLuminanceFactor=3"};
    for (const wchar_t* line : lines)
        EXPECT_TRUE(p.ReadStrLine(line)) << line;
    // A key that belongs to no setting returns false, so a caller can tell it from a line that was
    // taken.
    EXPECT_FALSE(p.ReadStrLine(L"SomethingElse=3"));
    EXPECT_EQ(p.GetPreviewType3D(), 0u);
    EXPECT_EQ(p.GetNQuality(), 2048);
    EXPECT_EQ(p.GetTextureType(), 2u);
    EXPECT_EQ(p.GetPreviewType(), 1u);
    EXPECT_EQ(p.GetHiding(), 2u);
    EXPECT_FLOAT_EQ(p.GetAbsorption(), 12.5f);
    EXPECT_EQ(p.GetShading(), 1u);
    EXPECT_FLOAT_EQ(p.GetShadeOffset(), 0.25f);
    EXPECT_FLOAT_EQ(p.GetLuminanceFactor(), 3.0f);
    EXPECT_EQ(p.GetGLTexFilter(), GL_NEAREST);

    const wxString text = p.SerializeConf();
    PreviewProperty_cls q(nullptr, nullptr);
    wxString rest = text;
    // Each pass cuts one line off the front. After the last newline AfterFirst returns an empty
    // string, which ends the loop.
    while (!rest.empty()) {
        q.ReadStrLine(rest.BeforeFirst('\n').ToStdWstring());
        rest = rest.AfterFirst('\n');
    }
    // Comparing whole texts also covers the settings that have no getter check above, such as
    // PreviewAbsorptionComplement.
    EXPECT_EQ(q.SerializeConf(), text);

    p.SetToDefault();
    EXPECT_EQ(std::string(p.SerializeConf().utf8_str()), kDefaultText);
}

TEST(PreviewProperty, AQualityBeyondTheTableFromAFileIsHeldAtTheLast)
{
    PreviewProperty_cls p(nullptr, nullptr);
    p.ReadStrLine(L"PreviewNormalQuality=13");
    EXPECT_EQ(p.mCNormalQuality.mValue, 12u);
    EXPECT_EQ(p.GetNQuality(), 2048);
    // This fits into 32 unsigned bits but would turn negative in a signed int, so the limit has to
    // catch it as well.
    p.ReadStrLine(L"PreviewNormalQuality=4000000000");
    EXPECT_EQ(p.GetNQuality(), 2048);
    // A value set in code past the table still reads a table entry.
    p.mCNormalQuality.mValue = 99;
    EXPECT_EQ(p.GetNQuality(), 2048);
    p.ReadStrLine(L"PreviewNormalQuality=0");
    EXPECT_EQ(p.GetNQuality(), 32);
}

TEST(PreviewProperty, ThreeDTexturesFollowTheGLVersionAndNeverTurnOff)
{
    struct Case {
        int major, minor;
        bool on;
    };
    // 3D textures entered core GL with 1.2. The pair 0.9 shows that a high minor alone is not
    // enough, and 2.0 that a low minor does not spoil a higher major.
    const Case cases[] = {{1, 0, false}, {1, 1, false}, {0, 9, false}, {1, 2, true}, {2, 0, true}, {4, 5, true}};
    for (const Case& c : cases) {
        PreviewProperty_cls p(nullptr, nullptr);
        p.Set3DTextureCondition(c.major, c.minor);
        EXPECT_EQ(p.IsUse3DTexture(), c.on) << c.major << "." << c.minor;
        // Nothing a later call or a file says turns it off again.
        p.Set3DTextureCondition(1, 1);
        p.ReadStrLine(L"PreviewType3D=0");
        p.SetToDefault();
        EXPECT_EQ(p.IsUse3DTexture(), c.on);
    }
}

TEST(PreviewProperty, LevelMappingIsTheIdentityWithoutLevelFilters)
{
    {
        PreviewProperty_cls p(nullptr, nullptr);
        EXPECT_DOUBLE_EQ(PreviewProperty_cls::GetLevelMapping(0.25, 0), 0.25);
        EXPECT_DOUBLE_EQ(PreviewProperty_cls::GetLevelMapping(0.75, 7), 0.75);
        EXPECT_FALSE(p.IsFilterProcessRequired(0));
    }
    // The block has ended, so the pointer was cleared when p was destroyed, and the static mapping
    // has to work without an instance.
    EXPECT_EQ(PreviewProperty_cls::mspCThis, nullptr);
    EXPECT_DOUBLE_EQ(PreviewProperty_cls::GetLevelMapping(0.5, 0), 0.5);
}
