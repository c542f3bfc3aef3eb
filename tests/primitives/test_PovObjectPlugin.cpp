// The kind "PlugIn": the include lines and the light group of the trees,
// the simplified tree in the views, the stand-in tree library that the real
// renderer builds a birch and a palm from, the settings a project may
// bring, and a tree's (and a mesh's) own textures whatever the material.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <sstream>

#include "filters/clsFilterCtrl.h"
#include "harness/GLTest.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "primitives/PrimitiveTestSupport.h"
#include "surfaces/clsTexProperty.h"

namespace {

struct PluginPrimitive : TestPrimitive {
    PluginPrimitive(unsigned int tree, unsigned int quality) : TestPrimitive(PovObjectData_cls::kPlugin)
    {
        PovObjectData_cls& d = data();
        d.mCPluginTree.mValue = tree;
        d.mCPluginQuality.mValue = quality;
    }
    // The declaration as the primitive writes it for a plain placement.
    std::string Declaration(const std::string& name, const std::string& placement)
    {
        return (item->GetPovStrPluginInclude() + "#declare " + name + "=" + item->GetPovStrPluginBody())
                   .utf8_string() +
               placement + "}\n";
    }
};

class PluginDrawTest : public GLTest {};

} // namespace

TEST(PluginText, IncludeLinesAndTheOpenLightGroup)
{
    PluginPrimitive birch(0, 0);
    EXPECT_EQ(birch.item->GetPovStrPluginInclude(),
              "#include \"TomTree/BIRCH_LQ.inc\"\n#include \"TomTree/TOMTREE.inc\"\n");
    EXPECT_EQ(birch.item->GetPovStrPluginBody(),
              "\nlight_group {\nlight_source { <0, 0, 10> color rgb <1.5, 1.5, 1.5> shadowless }\n"
              "\tobject { TREE rotate <90, 0, 0> scale 1.5 double_illuminate }\n");
    EXPECT_EQ(PovObjectPlugin_cls::GetPovStrPluginParameters(0, 1, 1),
              "#include \"TomTree/OLIVE.inc\"\n#include \"TomTree/TOMTREE.inc\"\n");
    EXPECT_TRUE(PovObjectPlugin_cls::GetPovStrPluginParameters(0, 2, 0).StartsWith("#include \"TomTree/PALM_LQ.inc\""));
    EXPECT_TRUE(PovObjectPlugin_cls::GetPovStrPluginParameters(1, 0, 0).empty());
    EXPECT_TRUE(PovObjectPlugin_cls::GetPovStrPluginObject(1, 0).empty());

    // Values a project may hold are kept within what exists: any family is
    // the tree family (else the declaration would hold only its placement).
    std::wistringstream block(L"PovObjectType=8\nPovObjectPluginType=3\nPovObjectPluginTree=7\n"
                              L"PovObjectPluginQuality=5\nTextAdjustType=9\n--END\n");
    FilterCtrl_cls chain{nullptr};
    std::unique_ptr<PovObjectData_cls> read(PovObject_cls::GetNewPReadDataBlock(&chain, block));
    EXPECT_EQ(read->mCPluginType.mValue, 0u);
    EXPECT_EQ(read->mCPluginTree.mValue, 2u);
    EXPECT_EQ(read->mCPluginQuality.mValue, 1u);
    EXPECT_EQ(read->mCTextAdjustType.mValue, 2u);
    // Values set in code beyond the tables are held to them when used.
    birch.item->GetPCData()->mCPluginTree.mValue = 40;
    birch.item->GetPCData()->mCPluginType.mValue = 40;
    EXPECT_TRUE(birch.item->GetPovStrPluginInclude().StartsWith("#include \"TomTree/PALM_LQ.inc\""));
}

TEST(PluginText, PluginHelpShowsTheDescription)
{
    PluginPrimitive tree(0, 0);
    MsgBoxRecorder boxes;
    tree.item->ShowPluginHelp();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Plugin description");
    // Without a catalogue the box describes the tree, not its key.
    EXPECT_TRUE(boxes.last().message.Contains("\"TomTree/TOMTREE.inc\"")) << boxes.last().message;
}

TEST(PluginScene, ABirchAndAPalmEachWithItsOwnCrown)
{
    TempDir dir;
    PluginPrimitive birch(0, 0), palm(2, 1);
    const std::string scene = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\nbackground { rgb <0,0,0.3> }\n"
                              "camera { location <0,-6,0.6> look_at <0,0,0.6> sky <0,0,1> right <-1.3333,0,0> "
                              "angle 30 }\n" +
                              birch.Declaration("BIRCH_TREE", "\ttranslate <-0.7,0,0>\n") +
                              palm.Declaration("PALM_TREE", "\ttranslate <0.7,0,0>\n") +
                              "object { BIRCH_TREE }\nobject { PALM_TREE }\n";
    WriteFileBytes(dir.file("trees.pov"), scene);
    // Without the library path the renderer stops at the include.
    EXPECT_FALSE(RenderPovScene(dir.file("trees.pov"), 64, 48).ok);
    const PovRenderResult render =
        RenderPovScene(dir.file("trees.pov"), 64, 48, {"+L" + std::string(BRANTHOLM_RESOURCE_DIR) + "/povray"});
    ASSERT_TRUE(render.ok) << render.log << scene;
    // Per half of the picture: the highest crown row and the crown's colour.
    auto crown = [&](int x0, int x1, int* top, Rgb* colour) {
        *top = 48;
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb p = PixelOf(render.image, x, y);
                if (p.g > p.b + 30) {
                    *top = std::min(*top, y);
                    r += p.r, g += p.g, b += p.b, ++n;
                }
            }
        ASSERT_GT(n, 20);
        *colour = Rgb{int(r / n), int(g / n), int(b / n)};
    };
    int birchTop = 0, palmTop = 0;
    Rgb birchColour{}, palmColour{};
    crown(0, 32, &birchTop, &birchColour);
    crown(32, 64, &palmTop, &palmColour);
    EXPECT_LT(palmTop, birchTop) << "the palm's crown sits higher";
    EXPECT_GT(palmColour.r, birchColour.r + 20) << "yellow-green fronds, not the birch's leaves";
}

// A tree and a mesh bring their own textures: whatever colour and mapping
// their material holds, the object names nothing of a texture of its own
// (neither its finish nor the grass plug-in's), and the real renderer reads
// the scene.
TEST(PluginScene, ATreeAndAMeshRenderWhateverTheirMaterialsColourAndMapping)
{
    TempDir dir;
    const std::string meshPath = dir.file("cube.obj");
    WriteFileBytes(meshPath, "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
                             "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n");
    int index = 0;
    for (unsigned kind : {unsigned(PovObjectData_cls::kMesh), unsigned(PovObjectData_cls::kPlugin)})
        for (unsigned colour : {0u, 1u})
            for (unsigned mapping : {0u, 1u, 2u, 3u}) {
                SCOPED_TRACE(::testing::Message() << "kind " << kind << " colour " << colour << " mapping " << mapping);
                TestPrimitive primitive(kind);
                PovObjectData_cls& d = primitive.data();
                d.mCPath.mStrValue = wxString::FromUTF8(meshPath);
                const double pose[10] = {0, 0, -0.5, 0.8, 0.8, 0.8, 0, 0, 0, 0};
                std::copy(pose, pose + 10, d.GetPInterpolated());
                TexProperty_cls& material = *primitive.item->GetPCTexProperty();
                material.mCColorType.mValue = colour;
                material.mCMappingType.mValue = mapping;
                ASSERT_FALSE(primitive.item->IsTextureAvailable());
                const wxString text = primitive.chain.GetPovStrGlobalObject("0", PositionAndDirection_cls(), {});
                const std::vector<SlotPovObject_cls> placed = primitive.chain.GetPovObjects();
                ASSERT_EQ(placed.size(), 1u);
                const wxString object = text.Mid(text.Find("#declare POVOBJ_" + primitive.item->GetIdString() + "="));
                EXPECT_EQ(object.Find("POVOBJ_FINISH_"), wxNOT_FOUND) << object;
                EXPECT_EQ(object.Find("gt_"), wxNOT_FOUND) << object;
                EXPECT_EQ(object.Find("texture"), wxNOT_FOUND) << object;
                const std::string scene = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n"
                                          "background { rgb 0 }\ncamera { location <0,-4,1> look_at <0,0,0> }\n"
                                          "light_source { <-3,-3,5> rgb 1 }\n" +
                                          text.utf8_string() + "object { POVOBJ_" + placed[0].mStrTag.utf8_string() +
                                          " }\n";
                const std::string path = dir.file("own" + std::to_string(index++) + ".pov");
                WriteFileBytes(path, scene);
                const PovRenderResult render =
                    RenderPovScene(path, 24, 18, {"+L" + std::string(BRANTHOLM_RESOURCE_DIR) + "/povray"});
                EXPECT_TRUE(render.ok) << render.log << "\n" << object;
            }
}

TEST_F(PluginDrawTest, TheSimplifiedTreeStandsOnItsPositionWithItsCrownByTree)
{
    ASSERT_TRUE(mbContextOk);
    ASSERT_TRUE(BeginOffscreen(64, 64));
    // Looking along +y at the unit frame: x right, z up, the frame's
    // z 0..1.28 filling the picture's height.
    auto draw = [&](PluginPrimitive& tree) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.64, 0.64, 0.0, 1.28, -5, 5);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(-90, 1, 0, 0);
        glEnable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
        const float white[4] = {1, 1, 1, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
        tree.item->DrawPlugin();
        glDisable(GL_LIGHTING);
        std::vector<int> crownRows;
        for (int y = 0; y < 64; ++y) {
            const uint32_t p = PixelAt(32, y);
            if (((p >> 16) & 0xff) > ((p >> 8) & 0xff) + 40)
                continue;
            if (((p >> 16) & 0xff) > 5 && ((p >> 16) & 0xff) > ((p >> 24) & 0xff) + 20)
                crownRows.push_back(y);
        }
        return crownRows;
    };
    PluginPrimitive birch(0, 0), palm(2, 0);
    const std::vector<int> b = draw(birch);
    // The trunk: grey at the foot, in the middle column.
    const uint32_t foot = PixelAt(32, 2);
    EXPECT_EQ(foot >> 24, (foot >> 16) & 0xff) << std::hex << foot;
    EXPECT_GT(foot >> 24, 60u);
    EXPECT_EQ(PixelAt(10, 2) >> 8, 0u) << "nothing beside the trunk";
    const std::vector<int> p = draw(palm);
    ASSERT_FALSE(b.empty());
    ASSERT_FALSE(p.empty());
    // Crown rows: birch z 0.32..1.12, palm 0.56..1.2 (50 pixels per unit).
    EXPECT_NEAR(b.front(), 0.32 * 50, 2.5);
    EXPECT_NEAR(b.back(), 1.12 * 50, 2.5);
    EXPECT_NEAR(p.front(), 0.56 * 50, 2.5);
    EXPECT_NEAR(p.back(), 1.2 * 50, 2.5);
    EndOffscreen();
}
