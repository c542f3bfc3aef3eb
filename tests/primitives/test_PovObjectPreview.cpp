// The primitive's preview meshes, colour coordinates, item operations and
// scene text, without a window: the counts and spans of each mesh, when it
// is rebuilt, the coordinate by data value, "Auto Resize", the re-colouring
// check, and the POV-Ray text of each kind and option.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "animation/clsParameters.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsClipping.h"
#include "filters/clsFilterCtrl.h"
#include "harness/GuiTest.h"
#include "harness/TestSupport.h"
#include "objects/clsPovFog.h"
#include "primitives/clsPovObject.h"
#include "surfaces/clsIsoMeshText.h"
#include "surfaces/clsTexProperty.h"

namespace {

struct PreviewPrimitive {
    FilterCtrl_cls chain{nullptr};
    PovObject_cls* item = nullptr;
    explicit PreviewPrimitive(unsigned int kind)
    {
        chain.AddToList(-1, new PovObject_cls(&chain, nullptr));
        item = static_cast<PovObject_cls*>(chain.GetPItem(0));
        item->GetPCData()->mCType.mValue = kind;
    }
    double* Values() { return item->GetPCData()->GetPInterpolated(); }
    std::string Text() { return item->GetPovStrObject(0, wxString(), PositionAndDirection_cls(), wxString()).ToStdString(); }
};

void MeshSpan(const std::vector<float>& v, int axis, float* lo, float* hi)
{
    *lo = 1e9f;
    *hi = -1e9f;
    for (size_t i = static_cast<size_t>(axis); i < v.size(); i += 3) {
        *lo = std::min(*lo, v[i]);
        *hi = std::max(*hi, v[i]);
    }
}

} // namespace

TEST(PovObjectPreview, EachSolidKindBuildsItsMeshAndRebuildsOnlyOnAChange)
{
    struct Case {
        unsigned int kind;
        size_t vertices;
        size_t triangles;
    };
    const Case cases[] = {
        {PovObjectData_cls::kPlane, 120000, 8 * 2 * 99 * 99 + 2 * 199 * 199},
        {PovObjectData_cls::kBox, 60000, 6 * 2 * 99 * 99},
        {PovObjectData_cls::kSphere, 20520, 20480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PreviewPrimitive p(c.kind);
        p.item->RefreshFilter(nullptr, nullptr, 0);
        EXPECT_EQ(p.item->mVMeshVertex.size(), 3 * c.vertices);
        EXPECT_EQ(p.item->mVMeshNormal.size(), 3 * c.vertices);
        EXPECT_EQ(p.item->mVMeshIndex.size(), 3 * c.triangles);
        EXPECT_EQ(p.item->mVMeshNormalIndex, p.item->mVMeshIndex);
        EXPECT_LT(*std::max_element(p.item->mVMeshIndex.begin(), p.item->mVMeshIndex.end()), c.vertices);
        // No voxels yet: the middle of the colour map.
        ASSERT_EQ(p.item->mVMeshUV.size(), c.vertices);
        EXPECT_FLOAT_EQ(p.item->mVMeshUV[0], 0.5f);
    }
    EXPECT_EQ(117612u, 6u * 2 * 99 * 99);
    EXPECT_EQ(236018u, 8u * 2 * 99 * 99 + 2 * 199 * 199);

    // The plane spans -12.5..14.5 at z 0.5; the box and sphere 0..1.
    PreviewPrimitive plane(PovObjectData_cls::kPlane);
    plane.item->RefreshFilter(nullptr, nullptr, 0);
    float lo, hi;
    for (int a = 0; a < 2; ++a) {
        MeshSpan(plane.item->mVMeshVertex, a, &lo, &hi);
        EXPECT_FLOAT_EQ(lo, -12.5f);
        EXPECT_FLOAT_EQ(hi, 14.5f);
    }
    MeshSpan(plane.item->mVMeshVertex, 2, &lo, &hi);
    EXPECT_FLOAT_EQ(lo, 0.5f);
    EXPECT_FLOAT_EQ(hi, 0.5f);

    // The cone: a top disk while the top radius is not 0, none when open.
    PreviewPrimitive cone(PovObjectData_cls::kCone);
    cone.item->RefreshFilter(nullptr, nullptr, 0);
    const size_t closed = cone.item->mVMeshIndex.size();
    MeshSpan(cone.item->mVMeshVertex, 2, &lo, &hi);
    EXPECT_FLOAT_EQ(lo, 0.0f);
    EXPECT_FLOAT_EQ(hi, 1.0f);
    cone.item->GetPCData()->mCShapeParam.mValue = 0.0f;
    cone.item->RefreshFilter(nullptr, nullptr, 0);
    const size_t pointed = cone.item->mVMeshIndex.size();
    EXPECT_LT(pointed, closed);
    cone.item->GetPCData()->mCOpen.mValue = true;
    cone.item->RefreshFilter(nullptr, nullptr, 0);
    EXPECT_LT(cone.item->mVMeshIndex.size(), pointed);
    EXPECT_EQ(cone.item->mVMeshIndex.size(), 120u * 48 * 6);

    // Box, arrow, box: the arrow keeps the box's mesh, the box takes a new
    // one only because the kind recorded changed.
    PreviewPrimitive box(PovObjectData_cls::kBox);
    box.item->RefreshFilter(nullptr, nullptr, 0);
    const float* first = box.item->mVMeshVertex.data();
    box.item->RefreshFilter(nullptr, nullptr, 0);
    EXPECT_EQ(box.item->mVMeshVertex.data(), first) << "nothing changed: no rebuild";
    box.item->GetPCData()->mCType.mValue = PovObjectData_cls::kArrow;
    box.item->RefreshFilter(nullptr, nullptr, 0);
    EXPECT_EQ(box.item->mMeshTypeBuilt, static_cast<int>(PovObjectData_cls::kArrow));
    EXPECT_EQ(box.item->mVMeshVertex.size(), 3u * 60000);
    box.item->GetPCData()->mCType.mValue = PovObjectData_cls::kBox;
    box.item->RefreshFilter(nullptr, nullptr, 0);
    EXPECT_EQ(box.item->mMeshTypeBuilt, static_cast<int>(PovObjectData_cls::kBox));
    EXPECT_EQ(box.item->mVMeshVertex.size(), 3u * 60000);
}

TEST(PovObjectPreview, MeshTypeOfAFileNameAndTheCoordinateByDataValue)
{
    struct Case {
        const char* name;
        int type;
    };
    for (const Case& c : {Case{"a.pov", 1}, Case{"a.POV", 1}, Case{"a.obj", 0}, Case{"a.OBJ", 0}, Case{"a.Obj", -1},
                          Case{"a.Pov", -1}, Case{"a", -1}, Case{"", -1}})
        EXPECT_EQ(PovObject_cls::GetMeshTypeOf(c.name), c.type) << c.name;

    // A 4^3 field of value 10 * x: the unit box at 0..1 of a data box of
    // -1..1 samples x = 2 (value 20) at its vertex (0.25, ., .) in local
    // 0.625.
    const unsigned int dims[3] = {4, 4, 4};
    std::vector<unsigned char> voxels(64);
    for (int i = 0; i < 64; ++i)
        voxels[static_cast<size_t>(i)] = static_cast<unsigned char>(10 * (i % 4));
    const double values[10] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 0};
    const double lower[3] = {-1, -1, -1}, size[3] = {2, 2, 2};
    // Vertices at the voxel centres' grid points x = 0, 0.25, 0.5 (local).
    const float vertices[9] = {0.0f, 0.0f, 0.0f, 0.25f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f};
    float uv[3] = {-1, -1, -1};
    const double boxMin[3] = {-1, -1, -1}, boxMax[3] = {1, 1, 1}, unturned[4] = {0, 0, 0, 0};
    TexProperty_cls::SetBoxGeom(boxMin, boxMax, unturned);
    PovObject_cls::MakeUVByDataValue(vertices, 3, values, lower, size, voxels.data(), dims, uv);
    double local[3];
    const double world[3] = {-0.5, -1, -1};
    TexProperty_cls::ConvertGlobal2LocalNoRot(world, local);
    const double v1 = TextureMapping_cls::GetAveragedValue(dims, local, voxels.data());
    EXPECT_FLOAT_EQ(uv[0], static_cast<float>(0.0 / 257 + 0.004));
    EXPECT_FLOAT_EQ(uv[1], static_cast<float>(v1 / 257 + 0.004));
    EXPECT_GT(uv[2], uv[1]);

    // Turned a quarter about z round its position, the vertex 0.4 above
    // the centre reads where the unturned one 0.4 to the left of it does.
    const float pair[6] = {0.5f, 0.9f, 0.5f, 0.1f, 0.5f, 0.5f};
    const double middle[3] = {-0.5, -0.5, -0.5}, unit[3] = {1, 1, 1};
    const double quarter[10] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 90};
    float turnedUV[2] = {-1, -1}, straightUV[2] = {-1, -1};
    PovObject_cls::MakeUVByDataValue(pair, 1, quarter, middle, unit, voxels.data(), dims, turnedUV);
    PovObject_cls::MakeUVByDataValue(pair + 3, 1, values, middle, unit, voxels.data(), dims, straightUV);
    EXPECT_NEAR(turnedUV[0], straightUV[0], 1e-4);
    EXPECT_GT(straightUV[0], 0.004f);

    // A box primitive handed the voxels colours by them; without voxels by
    // the middle of the map.
    PreviewPrimitive p(PovObjectData_cls::kBox);
    p.item->RefreshFilter(voxels.data(), dims, 0);
    ASSERT_EQ(p.item->mVMeshUV.size(), 60000u);
    EXPECT_NE(*std::max_element(p.item->mVMeshUV.begin(), p.item->mVMeshUV.end()), 0.5f);
}

TEST(PovObjectPreview, AutoResizeFitsTheDataBoxAndColoursByValueFollowTheFrame)
{
    Parameters_cls box(6, L"BoxSize");
    const double corners[6] = {-1, -1, -1, 1, 1, 1};
    box.InsertKey(0.0, corners);
    box.GetPInterpolatedValue(0.0, 0.0);
    Parameters_cls* keep = DrawingBlock_cls::mspCBoxSize;
    DrawingBlock_cls::mspCBoxSize = &box;
    PreviewPrimitive p(PovObjectData_cls::kBox);
    double* v = p.Values();
    v[0] = 0.3;
    v[3] = 0.5;
    p.item->AutoResize();
    const double expected[6] = {0, 0, 0, 2, 2, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(v[i], expected[i]) << i;
    EXPECT_EQ(p.item->GetPParamActive()->GetKeyNumber(), 1u);
    DrawingBlock_cls::mspCBoxSize = keep;

    // Coloured by data value: asks again only when the frame moved.
    p.item->RefreshFilter(nullptr, nullptr, 0);
    EXPECT_FALSE(p.item->IsReprocessRequired());
    p.item->mPrevTime = 7.0;
    EXPECT_TRUE(p.item->IsReprocessRequired());
    p.item->GetPCData()->mCValid.mValue = false;
    EXPECT_FALSE(p.item->IsReprocessRequired()) << "invalid";
    p.item->GetPCData()->mCValid.mValue = true;
    p.item->mPrevMappingType = 1;
    EXPECT_FALSE(p.item->IsReprocessRequired()) << "mapped by pattern";
}

TEST(PovObjectPreview, ProjectValuesOutsideTheirRangesAreBroughtBack)
{
    FilterCtrl_cls chain(nullptr);
    std::wistringstream in(L"PovObjectType=17\nPovObjectPluginType=4\nPovObjectPluginTree=9\n"
                           L"PovObjectPluginQuality=5\nPovObjectMaterialType=3\nTextAdjustType=8\n"
                           L"PovObjectShapeParam=-3\n--END\n");
    PovObjectData_cls* data = PovObject_cls::GetNewPReadDataBlock(&chain, in);
    EXPECT_EQ(data->mCType.mValue, static_cast<unsigned>(PovObjectData_cls::kKindCount - 1));
    EXPECT_EQ(data->mCPluginType.mValue, 0u);
    EXPECT_EQ(data->mCPluginTree.mValue, 2u);
    EXPECT_EQ(data->mCPluginQuality.mValue, 1u);
    EXPECT_EQ(data->mCMaterialType.mValue, 1u);
    EXPECT_EQ(data->mCTextAdjustType.mValue, 2u);
    EXPECT_FLOAT_EQ(data->mCShapeParam.mValue, 0.0f);
    delete data;
}

TEST(PovObjectText, EachKindAndOptionWritesItsRows)
{
    PreviewPrimitive cone(PovObjectData_cls::kCone);
    cone.item->GetPCData()->mCOpen.mValue = true;
    std::string t = cone.Text();
    EXPECT_NE(t.find("#declare POVOBJ_GEOM_00=cone{ <0, 0, -0.5>, 0.5, <0, 0, 0.5> 0.5 open\n"), std::string::npos)
        << t;
    EXPECT_NE(t.find("\tscale<1.000000000000,1.000000000000,1.000000000000>"), std::string::npos) << t;
    EXPECT_NE(t.find("#declare POVOBJ_00=\nobject {\n\tPOVOBJ_GEOM_00\n\ttexture { POVOBJ_TEX_00}\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("\thollow\n}\n"), std::string::npos);

    PreviewPrimitive wired(PovObjectData_cls::kWiredBox);
    t = wired.Text();
    EXPECT_NE(t.find("Wire_Box(<-0.50000000,-0.50000000,-0.50000000>,<0.50000000,0.50000000,0.50000000>,0.003, 1)"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("\tscale"), std::string::npos) << t;

    PreviewPrimitive arrow(PovObjectData_cls::kArrow);
    t = arrow.Text();
    EXPECT_NE(t.find("cylinder { <0, 0, -0.6>, <0, 0, 0.001 >, 0.1 }"), std::string::npos) << t;
    EXPECT_NE(t.find("cone { <0, 0, -0.001 >, 0.25, <0, 0, 0.6>, 0 }"), std::string::npos) << t;

    // Local mapping: rotation and translation follow the texture.
    PreviewPrimitive box(PovObjectData_cls::kBox);
    box.Values()[6] = 30.0;
    std::string global = box.Text();
    const size_t rotate = global.find("\trotate<0,0,30>");
    ASSERT_NE(rotate, std::string::npos) << global;
    EXPECT_LT(rotate, global.find("#declare POVOBJ_TEX_00"));
    box.item->GetPCTexProperty()->mCMappingCoord.mValue = 1;
    std::string local = box.Text();
    EXPECT_GT(local.find("\trotate<0,0,30>"), local.find("\ttexture { POVOBJ_TEX_00}"));
    EXPECT_GT(local.find("\ttranslate<0.000000000000"), local.find("\ttexture { POVOBJ_TEX_00}"));

    // Offset off: the solid kinds stand in their 0..1 frame as in the views.
    box.item->GetPCData()->mCMeshOffset.mValue = false;
    EXPECT_NE(box.Text().find("\ttranslate <0.5, 0.5, 0.5>\n\tscale"), std::string::npos);

    // A mesh2 file: its include line first, its own textures.
    TempDir dir;
    IsoMeshBlocks_cls iso;
    iso.mVFullVertex = {{-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0}};
    iso.mVFullNormal = {{0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1}};
    iso.mVFullIndex = {{0, 1, 2, 0, 2, 3}};
    wxString mesh2;
    IsoMeshText_cls::AppendPovMesh2(&mesh2, iso, "00", "0", true);
    WriteFileBytes(dir.file("iso.pov"), mesh2.ToStdString());
    PreviewPrimitive mesh(PovObjectData_cls::kMesh);
    mesh.item->GetPCData()->mCPath.mStrValue = wxString::FromUTF8(dir.file("iso.pov"));
    t = mesh.Text();
    EXPECT_EQ(t.rfind("#include \"" + dir.file("iso.pov") + "\"\n", 0), 0u) << t;
    EXPECT_NE(t.find("\tMESH_00\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\ttranslate <-0.5, -0.5, -0.5>\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("texture { POVOBJ_TEX_"), std::string::npos) << t;
    // A mesh file that shows nothing: no text, not placed, told once.
    MsgBoxRecorder boxes;
    mesh.item->GetPCData()->mCPath.mStrValue = wxString::FromUTF8(dir.file("missing.obj"));
    EXPECT_TRUE(mesh.Text().empty());
    EXPECT_FALSE(mesh.chain.GetPovObjects()[0].mbValid);
    WaitFor([&] { return boxes.count() > 0; });
    EXPECT_EQ(boxes.count(), 1u);

    // Nothing: invalid, the density-box pass, clipped away.
    PreviewPrimitive none(PovObjectData_cls::kSphere);
    EXPECT_FALSE(none.Text().empty());
    EXPECT_TRUE(none.item->GetPovStrObject(1, wxString(), PositionAndDirection_cls(), wxString()).empty());
    none.item->GetPCData()->mCValid.mValue = false;
    EXPECT_TRUE(none.Text().empty());
}

// The scene's clip box cuts each kind where the views cut it: a solid kind
// in its 0..1 mesh frame on every axis, moved to its centred text (the
// plane, which reaches far past that frame, on the cut axes only); the
// other kinds in their own frame on the cut axes only, a wired box (whose
// corners carry its size) sized as well.
TEST(PovObjectText, TheClipBoxCutsEachKindWhereTheViewsCutIt)
{
    const double min[3] = {0.0, 0.0, 0.25};
    const double max[3] = {0.5, 1.0, 1.0};
    const double size[3] = {2.0, 3.0, -4.0};
    constexpr double W = 1.0e6;
    const struct {
        PovObjectData_cls::Kind_enm kind;
        double lower[3], upper[3];
    } rows[] = {
        {PovObjectData_cls::kBox, {-0.4995, -0.4995, -0.25}, {0.0, 0.4995, 0.4995}},
        {PovObjectData_cls::kSphere, {-0.4995, -0.4995, -0.25}, {0.0, 0.4995, 0.4995}},
        {PovObjectData_cls::kPlane, {-0.4995, -W, -0.25}, {0.0, W, 0.4995}},
        {PovObjectData_cls::kArrow, {0.0005, -W, 0.25}, {0.5, W, 0.9995}},
        {PovObjectData_cls::kText, {0.0005, -W, 0.25}, {0.5, W, 0.9995}},
        {PovObjectData_cls::kMesh, {0.0005, -W, 0.25}, {0.5, W, 0.9995}},
        {PovObjectData_cls::kWiredBox, {0.001, -W, -3.998}, {1.0, W, -1.0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        double lower[3], upper[3];
        PovObject_cls::GetPovClipBoxOfKind(static_cast<int>(row.kind), min, max, size, lower, upper);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(lower[a], row.lower[a], 1e-12) << a;
            EXPECT_NEAR(upper[a], row.upper[a], 1e-12) << a;
        }
    }
}

TEST(PovObjectText, ClipBoxesAndFogsOfTheChain)
{
    PreviewPrimitive p(PovObjectData_cls::kBox);
    FilterClippingData_cls clipData(&p.chain, true);
    clipData.mCTargetStr.mStrValue = wxT("Object");
    p.chain.AddToList(0, new FilterClipping_cls(&p.chain, &clipData));
    auto* clip = static_cast<FilterClipping_cls*>(p.chain.GetPItem(0));
    double* c = static_cast<FilterClippingData_cls*>(clip->GetPData())->GetPInterpolated();
    c[3] = 0.5;
    p.item->GetPCData()->mCClipping.mValue = true;
    std::string t = p.Text();
    // The centred box is cut where the views cut the 0..1 mesh: moved by
    // -0.5, and never at the data box's own faces.
    EXPECT_NE(t.find("intersection {\n\tbox{\n\t\t<-0.5, -0.5, -0.5> <0.5, 0.5, 0.5>\n\t}\n\tbox {\n"
                     "<-0.499500000000,-0.499500000000,-0.499500000000><0.000000000000,0.499500000000,"
                     "0.499500000000>\n}\n"),
              std::string::npos)
        << t;
    // A clip box of nothing: no text, and the box tree does not place it.
    c[3] = 0.0;
    EXPECT_TRUE(p.Text().empty());
    const std::vector<SlotPovObject_cls> placed = p.chain.GetPovObjects();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_FALSE(placed[1].mbValid);
    c[3] = 1.0;
    p.item->GetPCData()->mCClipping.mValue = false;
    EXPECT_TRUE(p.chain.GetPovObjects()[1].mbValid);
    EXPECT_EQ(p.chain.GetPovObjects()[1].mStrTag, p.item->GetIdString());

    // Two fogs aimed at the primitive: two interiors in chain order.
    for (int i = 0; i < 2; ++i) {
        PovFogData_cls fogData;
        fogData.mCTargetStr.mStrValue = p.item->GetName();
        p.chain.AddToList(-1, new PovFog_cls(&p.chain, &fogData));
    }
    t = p.Text();
    const size_t a = t.find("\tinterior{\n");
    ASSERT_NE(a, std::string::npos) << t;
    EXPECT_NE(t.find("\tinterior{\n", a + 1), std::string::npos) << t;
}
