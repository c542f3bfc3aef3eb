// The mesh primitive's imported mesh as the user sees it: drawn in the
// views in its own colours and images or the primitive's, declared in a
// scene that the real renderer draws, a refusal told once after the paint,
// and a real model from a Debian package.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <filesystem>
#include <map>
#include <utility>

#include <wx/image.h>

#include "filters/clsFilterCtrl.h"
#include "base/clsModalSeam.h"
#include "harness/GLTest.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "preview/GLResourceSupport.h"
#include "base/clsCLocale.h"
#include "primitives/clsPovObject.h"
#include "surfaces/clsIsoMeshText.h"

namespace {

// One colour image of 4 x 4 texels in the given format.
void WriteImageOfColour(const std::string& path, unsigned char r, unsigned char g, unsigned char b,
                        wxBitmapType type)
{
    // The handler list is shared by the whole process, so each format is added only while no
    // handler for it is found; a second call then adds no duplicate.
    if (type == wxBITMAP_TYPE_JPEG && wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
        wxImage::AddHandler(new wxJPEGHandler);
    if (type == wxBITMAP_TYPE_PNG && wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(4, 4);
    image.SetRGB(wxRect(0, 0, 4, 4), r, g, b);
    // A failed save ends just this helper, not the test that called it: the failure is recorded
    // and the caller goes on without the image.
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path), type));
}

// Three quads side by side at x -1.2..-0.4, -0.4..0.4, 0.4..1.2: a plain
// red material, a PNG of green and a JPEG of blue, both under textures/.
void WriteThreeMaterialObj(const TempDir& dir)
{
    std::filesystem::create_directories(dir.file("textures"));
    WriteImageOfColour(dir.file("textures/green.png"), 0, 255, 0, wxBITMAP_TYPE_PNG);
    WriteImageOfColour(dir.file("textures/blue.jpg"), 0, 0, 255, wxBITMAP_TYPE_JPEG);
    // The map_Kd names carry no folder although the images lie under textures/, so the colours
    // appear only if the reader looks there too. The white Ka and Kd let the texels through
    // unchanged.
    WriteFileBytes(dir.file("quads.mtl"), "newmtl red\nKa 1 0 0\nKd 1 0 0\nKs 0 0 0\n"
                                          "newmtl green\nKa 1 1 1\nKd 1 1 1\nKs 0 0 0\nmap_Kd green.png\n"
                                          "newmtl blue\nKa 1 1 1\nKd 1 1 1\nKs 0 0 0\nmap_Kd blue.jpg\n");
    std::string obj = "mtllib quads.mtl\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
    const char* names[3] = {"red", "green", "blue"};
    for (int q = 0; q < 3; ++q) {
        // For q = 1 this gives x0 = -0.4 and x1 = 0.4, so the middle quad is centred on the
        // origin.
        const double x0 = -1.2 + 0.8 * q, x1 = x0 + 0.8;
        obj += CLocale_cls::Format("v %g -0.5 0\nv %g -0.5 0\nv %g 0.5 0\nv %g 0.5 0\n", x0, x1, x1, x0);
    }
    for (int q = 0; q < 3; ++q) {
        // OBJ indices start at 1 and count through the whole file: q = 2 gives b = 9 and the
        // corners 9 to 12. The texture indices stay 1 to 4, as the quads share one set of
        // coordinates.
        const int b = 4 * q + 1;
        obj += std::string("usemtl ") + names[q] + "\n" +
               CLocale_cls::Format("f %d/1 %d/2 %d/3 %d/4\n", b, b + 1, b + 2, b + 3);
    }
    WriteFileBytes(dir.file("quads.obj"), obj);
}

// A chain holding one mesh primitive. Material type 1 takes the colours and images of the file, 0
// the colour of the primitive. The constructor only sets the path; the file is read when the mesh
// is drawn or its text is asked for.
struct MeshPrimitive {
    FilterCtrl_cls chain{nullptr};
    PovObject_cls* item = nullptr;
    explicit MeshPrimitive(const std::string& path, unsigned int materialType)
    {
        chain.AddToList(-1, new PovObject_cls(&chain, nullptr));
        item = static_cast<PovObject_cls*>(chain.GetPItem(0));
        item->GetPCData()->mCType.mValue = PovObjectData_cls::kMesh;
        item->GetPCData()->mCPath.mStrValue = wxString::FromUTF8(path);
        item->GetPCData()->mCMaterialType.mValue = materialType;
    }
};

class MeshDrawTest : public GLTest {
protected:
    // The mesh in an orthographic view of x, y in [-1.6, 1.6] x [-1.2,
    // 1.2], lit by ambient light alone so that a pixel is the ambient
    // colour times the texel.
    // Drawn as a view's paint draws it.
    void Draw(PovObject_cls* item)
    {
        // The scope has to last over DrawMesh, since the test of the refusal relies on the drawing
        // counting as a paint.
        const ModalSeam_cls::Scope paint(ModalSeam_cls::kPlacePaint);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // 3.2 x 2.4 units on 64 x 48 pixels make 20 pixels per unit, so the centre of quad 0 at x
        // -0.8 falls on column (-0.8 + 1.6) * 20 = 16 and each further quad 16 columns on.
        glOrtho(-1.6, 1.6, -1.2, 1.2, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
        const float white[4] = {1, 1, 1, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
        item->DrawMesh(0);
        glDisable(GL_LIGHTING);
    }
    // The pixel over the middle of quad q (of a 64 x 48 picture).
    uint32_t Quad(int q) { return PixelAt(16 + 16 * q, 24) >> 8; }
};

} // namespace

TEST_F(MeshDrawTest, OwnColoursImagesAndThePrimitivesColour)
{
    ASSERT_TRUE(mbContextOk);
    TempDir dir;
    WriteThreeMaterialObj(dir);
    WorkingDir resources(BRANTHOLM_RESOURCE_DIR);
    ASSERT_TRUE(BeginOffscreen(64, 48));

    MeshPrimitive own(dir.file("quads.obj"), 1);
    Draw(own.item);
    EXPECT_TRUE(own.item->mCMesh.mStrRefusal.empty()) << own.item->mCMesh.mStrRefusal;
    EXPECT_EQ(Quad(0), 0xff0000u) << "red material on the white image of the program";
    EXPECT_EQ(Quad(1), 0x00ff00u) << "the PNG's texels";
    // JPEG is lossy, so the blue is held to limits instead of an exact value: 0x0500fe would pass
    // with red 5 and blue 254.
    const uint32_t blue = Quad(2);
    EXPECT_LT(blue >> 16, 16u);
    EXPECT_GT(blue & 0xff, 230u) << "the JPEG's texels";

    MeshPrimitive material(dir.file("quads.obj"), 0);
    TexProperty_cls* tex = material.item->GetPCTexProperty();
    tex->mCColorArray.mAValue[0] = 1.0f;
    tex->mCColorArray.mAValue[1] = 1.0f;
    tex->mCColorArray.mAValue[2] = 0.0f;
    // The view has ambient light only, so the exact 0xffff00 below needs the ambient share at its
    // full 1.
    tex->mCColorAmbient.mValue = 1.0f;
    Draw(material.item);
    EXPECT_EQ(Quad(0), 0xffff00u) << "the primitive's colour on the white image";
    EXPECT_EQ(Quad(1), 0x00ff00u) << "yellow times green";
    EndOffscreen();
}

// The first half reads the text of one item before and after a drawing; the second draws a broken
// file twice and counts the message boxes.
TEST_F(MeshDrawTest, NormalIndicesAppearAfterADrawingAndARefusalIsToldOnceAfterThePaint)
{
    ASSERT_TRUE(mbContextOk);
    TempDir dir;
    WriteFileBytes(dir.file("t.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    WorkingDir resources(BRANTHOLM_RESOURCE_DIR);
    ASSERT_TRUE(BeginOffscreen(64, 48));
    MeshPrimitive mesh(dir.file("t.obj"), 1);
    // This has to come before Draw: the file has no normals, and their indices enter the text only
    // once the mesh has been drawn.
    EXPECT_EQ(mesh.item->GetPovStrMesh(0).Find("normal_indices"), wxNOT_FOUND);
    Draw(mesh.item);
    EXPECT_NE(mesh.item->GetPovStrMesh(0).Find("\tnormal_indices{\n\t\t1,\n\t<0,1,2>,\t\t}\n"), wxNOT_FOUND);

    WriteFileBytes(dir.file("bad.obj"), "v 0 0 0\nf 1 2 3\n");
    MeshPrimitive bad(dir.file("bad.obj"), 1);
    MsgBoxRecorder boxes;
    Draw(bad.item);
    Draw(bad.item);
    EXPECT_EQ(boxes.count(), 0u) << "nothing inside the paint";
    // The box arrives while this waits. The result is not looked at, because the count asserted
    // next fails if nothing came.
    WaitFor([&] { return boxes.count() > 0; });
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().message.Contains("bad.obj")) << boxes.last().message;
    EXPECT_TRUE(boxes.last().message.Contains("line 2")) << boxes.last().message;
    // A refused mesh still declares its name, as an empty union, so a scene that places MESH_00
    // can still be parsed.
    EXPECT_EQ(bad.item->GetPovStrMesh(0), "#declare MESH_00=union{};\n");
    EndOffscreen();
}

TEST(MeshScene, TheRendererDrawsTheImportedMeshes)
{
    TempDir dir;
    WriteThreeMaterialObj(dir);
    MeshPrimitive obj(dir.file("quads.obj"), 1);
    // The camera spans the same 3.2 x 2.4 units as the OpenGL view, so the quad centres lie on the
    // same columns 16, 32 and 48. The light stands on the camera's side.
    const std::string head = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\nbackground { rgb 0 }\n"
                             "camera { orthographic location <0, 0, -5> look_at <0, 0, 0> right x*3.2 up y*2.4 }\n"
                             "light_source { <0, 0, -50> rgb 1 }\n";
    WriteFileBytes(dir.file("obj.pov"),
                   head + obj.item->GetPovStrMesh(0).ToStdString() + "object { MESH_00 }\n");
    const PovRenderResult render = RenderPovScene(dir.file("obj.pov"));
    ASSERT_TRUE(render.ok) << render.log;
    // Pixel (2, 2) looks at about x -1.5, y 1.1, outside the quads, and must show the background.
    const Rgb red = PixelOf(render.image, 16, 24), green = PixelOf(render.image, 32, 24),
              blue = PixelOf(render.image, 48, 24), corner = PixelOf(render.image, 2, 2);
    // The primitive's own finish adds a white highlight.
    EXPECT_GT(red.r, 150);
    EXPECT_GT(red.r, red.g + 100);
    // A white highlight lifts green and blue by the same amount, so they stay equal on the red
    // quad.
    EXPECT_EQ(red.g, red.b);
    EXPECT_GT(green.g, 150);
    EXPECT_LT(green.r + green.b, 60);
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r + blue.g, 60);
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);

    // Our isosurface export, included by the scene.
    IsoMeshBlocks_cls iso;
    // A square from -1 to 1 in the plane z 0, made of two triangles, with its normals towards the
    // camera.
    iso.mVFullVertex = {{-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0}};
    iso.mVFullNormal = {{0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1}};
    iso.mVFullIndex = {{0, 1, 2, 0, 2, 3}};
    wxString mesh2;
    IsoMeshText_cls::AppendPovMesh2(&mesh2, iso, "00", "0", true);
    WriteFileBytes(dir.file("iso.pov"), mesh2.ToStdString());
    MeshPrimitive imported(dir.file("iso.pov"), 0);
    const wxString text = imported.item->GetPovStrMesh(0);
    // The text refers to the file by its path, so iso.pov must still be there when the scene is
    // rendered.
    EXPECT_TRUE(text.StartsWith("#include \"" + wxString::FromUTF8(dir.file("iso.pov")) + "\"\n")) << text;
    WriteFileBytes(dir.file("inc.pov"), head + text.ToStdString() + "object { MESH_00 }\n");
    const PovRenderResult included = RenderPovScene(dir.file("inc.pov"));
    ASSERT_TRUE(included.ok) << included.log;
    // The sum of the channels is tested because only the presence of the square matters here, not
    // its colour.
    const Rgb middle = PixelOf(included.image, 32, 24);
    EXPECT_GT(middle.r + middle.g + middle.b, 150);
    EXPECT_EQ(PixelOf(included.image, 2, 2).r, 0);
}

TEST(MeshScene, ARealModelFromADebianPackage)
{
    const std::string model = "/usr/local/share/brantholm-testdata/basic_materials_chains.obj";
    if (!std::filesystem::exists(model))
        GTEST_SKIP() << model << " missing: scripts/install-deps.sh unpacks it";
    TempDir dir;
    std::filesystem::copy_file(model, dir.file("chains.obj"));
    MeshPrimitive chains(dir.file("chains.obj"), 1);
    const wxString text = chains.item->GetPovStrMesh(0);
    // The text has to be asked for first: that call reads the file and fills the mesh examined
    // here.
    const PovObjectMesh_cls& mesh = chains.item->mCMesh;
    ASSERT_TRUE(mesh.mStrRefusal.empty()) << mesh.mStrRefusal;
    // The arrays are flat, with three numbers per vertex or normal and two per texture coordinate.
    EXPECT_EQ(mesh.mCMesh.mVVertex.size(), 240u * 3);
    EXPECT_EQ(mesh.mCMesh.mVNormal.size(), 125u * 3);
    EXPECT_EQ(mesh.mCMesh.mVTexCoord.size(), 272u * 2);
    EXPECT_EQ(mesh.mCMesh.mVCommand, std::vector<int>(240, 4)) << "v/t/n quads keep the list";
    // Each of the 240 quads counts as two triangles.
    EXPECT_EQ(mesh.GetFaceNumTriangle(), 480);
    // A closed surface: every edge lies in two faces.
    std::map<std::pair<unsigned, unsigned>, int> edges;
    const std::vector<unsigned int>& index = mesh.mCMesh.mVVertexIndex;
    // Adding 3 to f, instead of subtracting it from the size, keeps the unsigned comparison right
    // for an empty list.
    for (size_t f = 0; f + 3 < index.size(); f += 4)
        for (size_t k = 0; k < 4; ++k) {
            // The remainder closes the quad: k = 3 joins the last corner to the first.
            const unsigned a = index[f + k], b = index[f + (k + 1) % 4];
            // Neighbouring faces may run along an edge in opposite directions; sorting the ends
            // gives 7-3 and 3-7 the same key. A new key starts at 0.
            ++edges[{std::min(a, b), std::max(a, b)}];
        }
    for (const auto& e : edges)
        EXPECT_EQ(e.second, 2) << e.first.first << "-" << e.first.second;

    WriteFileBytes(dir.file("chains.pov"),
                   "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\nbackground { rgb 0 }\n"
                   "camera { location <0, 0, -1.6> look_at <0, 0, 0> }\n"
                   "light_source { <0, 0, -50> rgb 1 }\n" +
                       text.ToStdString() + "object { MESH_00 }\n");
    const PovRenderResult render = RenderPovScene(dir.file("chains.pov"));
    ASSERT_TRUE(render.ok) << render.log;
    int lit = 0;
    // The background is black, so a pixel with red above 20 can only come from the chain.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            lit += PixelOf(render.image, x, y).r > 20 ? 1 : 0;
    EXPECT_GT(lit, 20) << "the chain shows";
}
