// Paths in scene text, escaped for the kind of text they stand in, as the
// real renderer reads them: a file-name literal keeps backslashes and
// escapes only the quote; a string expression escapes both.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/clsPovSerialize.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"

namespace {

using P = PovSerialize_cls;

// A 4^3 density file of full density.
std::string FullCube()
{
    // A df3 file starts with its three sizes as 16-bit numbers, high byte first, so 0, 4 is 4. The
    // initializer list keeps the zero bytes, where a C string would end at the first one.
    std::string s = {0, 4, 0, 4, 0, 4};
    // 4 * 4 * 4 = 64 voxels of one byte, each at the largest value.
    s.append(64, static_cast<char>(255));
    return s;
}

} // namespace

TEST(PovPathEscaping, LiteralAndStringExpressionRules)
{
    // A literal cannot carry a backslash right before a quote, nor one at the end, where it would
    // swallow the closing quote. The string expression doubles each backslash and can hold both.
    struct Case {
        const char* path;
        bool literalOk;
        const char* literal;
        const char* expression;
    } cases[] = {
        {"/d/plain.df3", true, "/d/plain.df3", "/d/plain.df3"},
        {"/d/a\"b.df3", true, "/d/a\\\"b.df3", "/d/a\\\"b.df3"},
        {"/d/b\\c.df3", true, "/d/b\\c.df3", "/d/b\\\\c.df3"},
        {"/d/b\\\\c.df3", true, "/d/b\\\\c.df3", "/d/b\\\\\\\\c.df3"},
        {"/d/x\\\"y.df3", false, "", "/d/x\\\\\\\"y.df3"},
        {"/d/end\\", false, "", "/d/end\\\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        wxString literal, expression;
        EXPECT_EQ(P::EscapePovFileName(c.path, &literal), c.literalOk);
        // On a refusal the test looks at the return value alone and leaves the output text aside.
        if (c.literalOk) {
            EXPECT_EQ(literal, c.literal);
        }
        ASSERT_TRUE(P::EscapePovString(c.path, &expression));
        EXPECT_EQ(expression, c.expression);
    }
    wxString out;
    // Control characters, here a tab and a line break, are refused.
    EXPECT_FALSE(P::EscapePovFileName("/d/tab\there.df3", &out));
    EXPECT_FALSE(P::EscapePovString("/d/new\nline.df3", &out));
    EXPECT_NE(P::GetPovPathRefusal("/d/end\\").find("/d/end\\"), wxString::npos);
}

TEST(PovPathEscaping, TheRendererFindsFilesInAwkwardFolders)
{
    TempDir dir;
    // One folder needs its quote escaped in both forms; the other holds a backslash, which the two
    // forms spell differently.
    for (const char* folder : {"a\"b", "b\\c"}) {
        SCOPED_TRACE(folder);
        const std::string sub = dir.file(folder);
        mkdir(sub.c_str(), 0700);
        const std::string data = sub + "/cube.df3";
        WriteFileBytes(data, FullCube());
        wxString literal, expression;
        ASSERT_TRUE(P::EscapePovFileName(wxString::FromUTF8(data), &literal));
        ASSERT_TRUE(P::EscapePovString(wxString::FromUTF8(data), &expression));
        // Left box reads the literal, right box the declared string.
        const wxString box = "box { 0, 1 hollow pigment { rgbt 1 } interior { media { emission <1,1,0> density { ";
        const wxString scene = "#version 3.7;\n"
                               "camera { orthographic location <0,0,-5> look_at 0 right x*4 up y*3 }\n"
                               "background { rgb 0 }\n"
                               "#declare F = \"" + expression + "\";\n" +
                               box + "density_file df3 \"" + literal + "\" } } } translate <-1.5,-0.5,0> }\n" +
                               box + "density_file df3 F } } } translate <0.5,-0.5,0> }\n";
        WriteFileBytes(dir.file("paths.pov"), std::string(scene.utf8_str()));
        const PovRenderResult r = RenderPovScene(dir.file("paths.pov"), 64, 48);
        ASSERT_TRUE(r.ok) << r.log << "\n" << scene;
        // The camera is 4 units wide over 64 pixels, 16 to a unit. The boxes are centred at x = -1
        // and x = 1, so at columns 32 - 16 = 16 and 32 + 16 = 48. A file that was not found would
        // leave its box dark or stop the render.
        EXPECT_GT(PixelOf(r.image, 16, 24).r, 150) << "the literal's file";
        EXPECT_GT(PixelOf(r.image, 48, 24).r, 150) << "the string's file";
        EXPECT_LT(PixelOf(r.image, 32, 4).r, 30) << "background between";
    }
}
