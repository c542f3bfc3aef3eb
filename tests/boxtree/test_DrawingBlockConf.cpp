// The box tree's project text: the root block's switches and fractions and
// the volume box's material block, and the material's scene texture.
#include <gtest/gtest.h>

#include <sstream>

#include "boxtree/clsDrawingBlock.h"
#include "surfaces/clsTexProperty.h"

namespace {

class BoxTreeConf : public ::testing::Test {
protected:
    void SetUp() override
    {
        mSavedRoot = DrawingBlock_cls::msCRootBlock;
        mSavedTex = DrawingBlock_cls::GetPTexture()->Serialize();
        mSavedAlpha = DrawingBlock_cls::msTexAlpha;
    }
    void TearDown() override
    {
        DrawingBlock_cls::msCRootBlock = mSavedRoot;
        std::wistringstream in(mSavedTex.ToStdWstring());
        std::wstring line;
        while (std::getline(in, line))
            DrawingBlock_cls::GetPTexture()->ReadStrLine(line);
        DrawingBlock_cls::msTexAlpha = mSavedAlpha;
    }
    static void ReadAll(const wxString& text)
    {
        std::wistringstream in(text.ToStdWstring());
        std::wstring line;
        while (std::getline(in, line)) {
            DrawingBlock_cls::ReadStrLine(line);
            DrawingBlock_cls::ReadStrLineTex(in, line);
        }
    }

    DrawingBlock_cls mSavedRoot;
    wxString mSavedTex;
    double mSavedAlpha = 0.0;
};

} // namespace

TEST_F(BoxTreeConf, RootSettingsAndBoxMaterialRoundTrip)
{
    const wxString text = DrawingBlock_cls::SerializeConf();
    EXPECT_TRUE(text.StartsWith("DrawingBoxUse8TRee=0\nDrawingBoxUse8TReeForCopy=0\nDrawingBoxMinX=-1\n"
                                "DrawingBoxMaxX=1\nDrawingBoxMinY=-1\nDrawingBoxMaxY=1\nDrawingBoxMinZ=-1\n"
                                "DrawingBoxMaxZ=1\n--TextureForVolumeBox\nTexColorType=0\n"))
        << text;
    EXPECT_TRUE(text.EndsWith("TexReflectionOn=1\n--END\n"));
    // The box material is transparent and without highlight from the start.
    EXPECT_NE(text.find("TexTransmitType=1\n"), wxString::npos);
    EXPECT_NE(text.find("TexColorSpecular=0.000000\n"), wxString::npos);

    DrawingBlock_cls& root = DrawingBlock_cls::msCRootBlock;
    root.mbUse8Tree = true;
    root.mFracMin[1] = -0.25;
    root.mFracMax[2] = 0.125;
    DrawingBlock_cls::msTexAlpha = 0.375;
    DrawingBlock_cls::GetPTexture()->mCColorDiffuse.mValue = 0.5f;
    const wxString changed = DrawingBlock_cls::SerializeConf();
    EXPECT_NE(changed.find("DrawingBoxUse8TRee=1\n"), wxString::npos);
    EXPECT_NE(changed.find("DrawingBoxMinY=-0.25\n"), wxString::npos);
    EXPECT_NE(changed.find("TexAlpha=0.375000\n"), wxString::npos);

    // Back to the start, then read: the same text again, the alpha too.
    TearDown();
    EXPECT_EQ(DrawingBlock_cls::SerializeConf(), text);
    ReadAll(changed);
    EXPECT_EQ(DrawingBlock_cls::msTexAlpha, 0.375);
    EXPECT_EQ(DrawingBlock_cls::SerializeConf(), changed);
}

TEST_F(BoxTreeConf, ReadingIsBoundedAndKeepsNumbersSane)
{
    // No end marker: the reader stops at the end of the stream.
    std::wistringstream in(L"TexColorDiffuse=0.3\nTexIOR=1.25");
    EXPECT_TRUE(DrawingBlock_cls::ReadStrLineTex(in, L"--TextureForVolumeBox"));
    EXPECT_FLOAT_EQ(DrawingBlock_cls::GetPTexture()->mCIOR.mValue, 1.25f);
    EXPECT_FALSE(DrawingBlock_cls::ReadStrLineTex(in, L"TexIOR=2"));

    // The block ends at its marker: later lines are not the material's.
    std::wistringstream marked(L"TexIOR=1.5\n--END\nTexIOR=3\n");
    DrawingBlock_cls::ReadStrLineTex(marked, L"--TextureForVolumeBox");
    EXPECT_FLOAT_EQ(DrawingBlock_cls::GetPTexture()->mCIOR.mValue, 1.5f);

    DrawingBlock_cls::msCRootBlock.mFracMax[0] = 1.0;
    EXPECT_TRUE(DrawingBlock_cls::ReadStrLine(L"DrawingBoxMaxX=nan"));
    EXPECT_TRUE(DrawingBlock_cls::ReadStrLine(L"DrawingBoxMaxX=inf"));
    EXPECT_EQ(DrawingBlock_cls::msCRootBlock.mFracMax[0], 1.0);
    EXPECT_FALSE(DrawingBlock_cls::ReadStrLine(L"TreeType=1"));
}

TEST_F(BoxTreeConf, BoxTextureDeclarations)
{
    const wxString text = DrawingBlock_cls::GetPovBoxTex();
    EXPECT_EQ(text, "#declare BOX_TEX_FINISH=finish{\n\tambient rgb 0.200000*<1,1,1>\n\tspecular 0.000000\n"
                    "\troughness 0.020000\n\tdiffuse 0.800000,0.000000\n}\n"
                    "#declare BOX_TEX=texture{\n"
                    "\tpigment {color rgbt<1.00000000,1.00000000,0.50000000,1.00000000> }\n"
                    "\tfinish { BOX_TEX_FINISH}\n}\n");
}

TEST_F(BoxTreeConf, BoxTextureByColourCurveReadsTheActiveDataFile)
{
    TexProperty_cls* tex = DrawingBlock_cls::GetPTexture();
    tex->mCColorType.mValue = 1;
    const double min[3] = {-1, -2, -3}, max[3] = {1, 2, 3}, rot[4] = {0, 0, 0, 10};
    TexProperty_cls::SetBoxGeom(min, max, rot);
    DrawingBlock_cls::msTexAlpha = 0.25;
    const wxString text = DrawingBlock_cls::GetPovBoxTex();
    EXPECT_EQ(tex->mstrDensityTranslation,
              "\ttranslate <-0.5, -0.5, -0.5>\n\tscale<2.000000000000,4.000000000000,6.000000000000>\n"
              "\ttranslate<0.000000000000,0.000000000000,0.000000000000>\n\trotate<0,0,10>\n");
    EXPECT_NE(text.find("#declare BOX_TEX=texture{\n\tpigment {\n"), wxString::npos) << text;
    EXPECT_NE(text.find("color_map"), wxString::npos) << text;
    tex->mCColorType.mValue = 0;
    tex->SetDensityFile(wxString());
    tex->SetTranslationForDensityFile(wxString());
}

// An end marker with a key after it (a hand edit) ends the box material's
// block, its key read: the lines after it were swallowed with the rest of
// the project.
TEST_F(BoxTreeConf, TheBoxMaterialEndsAtAnEndMarkerWithAKey)
{
    TexProperty_cls* tex = DrawingBlock_cls::GetPTexture();
    tex->mCReflectionOn.mValue = true;
    ReadAll("--TextureForVolumeBox\nTexColorType=0\n--END TexReflectionOn=0\nDrawingBoxMinX=-0.5\n");
    EXPECT_FALSE(tex->mCReflectionOn.mValue);
    EXPECT_DOUBLE_EQ(DrawingBlock_cls::msCRootBlock.mFracMin[0], -0.5);
}
