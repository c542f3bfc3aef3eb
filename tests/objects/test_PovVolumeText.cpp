// The numbers of the volume's scene text, as golden texts: the media
// sampling lines (boosted, and thinned in a nested tree), the weights that
// blend two frames, and the factor of the shade media.
#include <gtest/gtest.h>

#include <fstream>

#include "app/ProgramFixture.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "objects/clsPovVolume.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

class VolumeText : public ProgramTest {
protected:
    PovVolume_cls* StartVolume()
    {
        FrameMain_cls* frame = Start();
        FilterCtrl_cls* chain = frame->mpCDF3SeqCtrl->GetPFilterCtrl(0);
        for (FilterBase_cls* item : chain->GetList())
            if (item->GetType() == kFilterVolume)
                return static_cast<PovVolume_cls*>(item);
        return nullptr;
    }
};

TEST_F(VolumeText, SamplingLinesFromTheDefaultsTheBoostAndTheTreeDepth)
{
    PovVolume_cls* volume = StartVolume();
    ASSERT_NE(volume, nullptr);
    TreeBoxRule_cls* rules = DrawingBlock_cls::mspCTreeBoxRuleLink;
    ASSERT_NE(rules, nullptr);
    const unsigned type = rules->mCTreeType.mValue;
    const unsigned quality = rules->mCVolumeQuality.mValue;
    struct Case {
        unsigned tree;
        unsigned quality;
        float q;
        unsigned depth;
        const char* samples;
    };
    const Case cases[] = {
        {TreeBoxRule_cls::TREE_OCTREE, 0, 0.0f, 0, "64,128"},
        {TreeBoxRule_cls::TREE_OCTREE, 0, 1.0f, 0, "128,256"},
        {TreeBoxRule_cls::TREE_OCTREE, 0, 3.0f, 0, "128,256"}, // the boost is at most double
        {TreeBoxRule_cls::TREE_OCTREE, 0, 0.0f, 2, "64,128"},  // only a nested tree thins
        {TreeBoxRule_cls::TREE_NESTED, 0, 0.0f, 2, "16,32"},
        {TreeBoxRule_cls::TREE_NESTED, 1, 0.0f, 1, "36,73"},
        {TreeBoxRule_cls::TREE_NESTED, 4, 0.0f, 3, "64,128"},
        {TreeBoxRule_cls::TREE_NESTED, 0, 0.0f, 7, "1,1"}, // never below one sample
    };
    for (const Case& c : cases) {
        rules->mCTreeType.mValue = c.tree;
        rules->mCVolumeQuality.mValue = c.quality;
        EXPECT_EQ(volume->GetPovStrDensityModifier("\t\t", c.q, c.depth),
                  wxString("\t\tintervals 1\n\t\tsamples ") + c.samples +
                      "\n\t\taa_level 4\n\t\taa_threshold 0.05\n\t\tmethod 3\n")
            << c.tree << " " << c.quality << " " << c.q << " " << c.depth;
    }
    rules->mCTreeType.mValue = type;
    rules->mCVolumeQuality.mValue = quality;
    // The fog's lines: the program-wide counts without the tree.
    EXPECT_EQ(PovVolume_cls::GetPovStrCommonDensityModifier("\t", 1.0f),
              "\tintervals 1\n\tsamples 128,256\n\taa_level 4\n\taa_threshold 0.05\n\tmethod 3\n");
}

TEST_F(VolumeText, TwoFramesBlendWithWeightsThatAddUpBelowOne)
{
    PovVolume_cls* volume = StartVolume();
    ASSERT_NE(volume, nullptr);
    const wxString tail = "\tfrequency 0\n\tscale VScale\n\ttranslate VTranslate\n\tcolor_map { colorMap }\n}\n#end\n";
    const wxString head = "\n#macro DensityProfile_T ( VTranslate, VScale, colorMap)\ndensity{\n";
    EXPECT_EQ(volume->GetPovStrDensity("T", "D", "f.df3", nullptr, true, 0.25f),
              head + "\tfunction { 0.7498 * DF3A_D(x,y,z) + 0.25 * DF3B_D(x,y,z) }\n" + tail);
    // b is held below one frame.
    EXPECT_EQ(volume->GetPovStrDensity("T", "D", "f.df3", nullptr, true, 1.0f),
              head + "\tfunction { 0 * DF3A_D(x,y,z) + 0.9998 * DF3B_D(x,y,z) }\n" + tail);
    for (float b : {0.0f, 0.25f}) {
        const bool blend = b == 0.0f;
        EXPECT_EQ(volume->GetPovStrDensity("T", "D", "f.df3", nullptr, blend, b),
                  head + "\tfunction {  DF3A_D(x,y,z) }\n" + tail)
            << b;
    }
    EXPECT_EQ(volume->GetPovStrDensity("T", "D", "", nullptr, true, 0.25f), head + "}\n#end\n");
}

TEST_F(VolumeText, TheShadeMediaTakesTheComplementaryFactor)
{
    PovVolume_cls* volume = StartVolume();
    ASSERT_NE(volume, nullptr);
    PovVolumeData_cls& d = volume->mCData;
    d.mCAbsorption.mValue = 2.0f;
    d.mCEmission.mValue = 0.0f;
    d.mCScattering.mValue = 0.0f;
    d.mCComplementaryAbsorption.mValue = 0.5f;
    // 2 x (1 + 0.5 - 0.5 x 0.5 / 2) = 2.75; the first media loses its
    // absorption to the shade media and, with nothing else, is left out.
    const wxString text = volume->GetPovStrInterior("T", "<1,1,1>", 0.0f, 0, 1.0);
    const wxString shadeMedia = "\tmedia {\n\t\tDensityProfile_T (ShadeOffset_T, ";
    const int at = text.Find(shadeMedia);
    ASSERT_NE(at, wxNOT_FOUND) << text;
    EXPECT_EQ(text.Find("\tmedia {"), at) << "one media only";
    EXPECT_NE(text.Find("SHADE())\n\t\tintervals 1\n\t\tsamples 64,128\n\t\taa_level 4\n\t\taa_threshold 0.05\n"
                        "\t\tmethod 3\n\t\tabsorption rgb<2.75,2.75,2.75>\n\t}\n"),
              wxNOT_FOUND)
        << text;
    // Half the density: half the absorption.
    EXPECT_NE(volume->GetPovStrInterior("T", "<1,1,1>", 0.0f, 0, 0.5).Find("absorption rgb<1.375,1.375,1.375>\n"),
              wxNOT_FOUND);
}

} // namespace

// The noise on a nested tree's merged level is written at the frequency
// 1/scale; a scale too small for an int frequency (typed, or read from a
// project) is held at the largest one, and the renderer reads the text.
TEST_F(VolumeText, ATinyNoiseScaleIsHeldAtTheLargestFrequency)
{
    PovVolume_cls* volume = StartVolume();
    ASSERT_NE(volume, nullptr);
    TreeBoxRule_cls* rules = DrawingBlock_cls::mspCTreeBoxRuleLink;
    ASSERT_NE(rules, nullptr);
    const unsigned type = rules->mCTreeType.mValue;
    const int depthMin = rules->mCDepthMin.mValue;
    const int depthMax = rules->mCDepthMax.mValue;
    rules->mCTreeType.mValue = TreeBoxRule_cls::TREE_NESTED;
    rules->mCDepthMin.mValue = 0;
    rules->mCDepthMax.mValue = 2;
    DrawingBlock_cls block;
    block.mDepth = 1;
    block.mVCChild.resize(1);
    ASSERT_TRUE(block.IsNestOnDensity());
    struct Case {
        unsigned noise;
        float scale;
        const char* at;
    } cases[] = {
        {1, 0.1f, "f_noise3d(x*10,y*10,z*10)"},
        {2, 0.01f, "f_agate(x*100,y*100,z*100)"},
        {1, 1e-12f, "f_noise3d(x*2147483647,y*2147483647,z*2147483647)"},
        {2, 1e-30f, "f_agate(x*2147483647,y*2147483647,z*2147483647)"},
    };
    for (const Case& c : cases) {
        volume->mCData.mCNoise.mValue = c.noise;
        volume->mCData.mCNoiseScale.mValue = c.scale;
        const wxString text = volume->GetPovStrDensity("T", "D", "f.df3", &block, false, 0.0f);
        EXPECT_NE(text.find(c.at), wxString::npos) << c.scale << "\n" << text;
        EXPECT_EQ(text.find("x*-"), wxString::npos) << text;
    }
    // The renderer takes the largest frequency.
    const wxString noise = "#include \"functions.inc\"\n#declare F = function { f_noise3d(x*2147483647,y*2147483647,z*2147483647) };\n"
                           "sphere { 0, 1 pigment { rgb F(0.1,0.2,0.3) } }\ncamera { location <0,0,-3> look_at 0 }\n";
    const std::string scene = mDir.file("noise.pov");
    {
        std::ofstream out(scene);
        out << noise.ToStdString();
    }
    const PovRenderResult render = RenderPovScene(scene, 16, 12);
    EXPECT_TRUE(render.ok) << render.log;
    rules->mCTreeType.mValue = type;
    rules->mCDepthMin.mValue = depthMin;
    rules->mCDepthMax.mValue = depthMax;
}
