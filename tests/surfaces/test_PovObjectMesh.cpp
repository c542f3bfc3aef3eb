// The imported mesh: OBJ, MTL and mesh2 reading, runs and normals, the
// mesh2 declaration and its texts, hostile files refused, and a seeded
// mutation of small files that every reader survives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <wx/image.h>

#include "base/clsPovSerialize.h"
#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "surfaces/clsIsoMeshText.h"
#include "base/clsPovMaterialColor.h"
#include "surfaces/clsPovObjectMesh.h"
#include "surfaces/clsThreadWriter.h"

namespace {

// Writes an OBJ (and optional MTL) into the folder and reads it.
struct ObjFixtureMesh {
    // Members are destroyed in reverse order, so the mesh goes before the folder it was read from.
    TempDir dir;
    PovObjectMesh_cls mesh;
    // Writes the text under the given name and returns true when the reader left no refusal. A
    // second call with the same name on one fixture changes the file but not the mesh, because the
    // reader skips a path it has already read. Use a new fixture or another name for a second
    // text.
    bool Read(const std::string& obj, const std::string& name = "m.obj")
    {
        WriteFileBytes(dir.file(name), obj);
        mesh.ReadMeshFromFile(wxString::FromUTF8(dir.file(name)));
        return mesh.mStrRefusal.empty();
    }
};

const std::string kFourV = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

// Joins n copies of s; n of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The command list as the tests compare it. A number of 0 or more is one polygon with that many
// corners; -1 is followed by a material index; -2 is followed by the kind of polygon (4 for
// triangles, 7 for quads) and how many of them follow in a run. The corner indices are kept apart,
// in mVVertexIndex.
std::vector<int> Commands(const PovObjectMesh_cls& m) { return m.mCMesh.mVCommand; }

} // namespace

// Each text is read by a fixture of its own and compared list by list, so a corner form that fills
// the wrong index list shows up at once. The vertex, uv and normal lists run in step, one entry
// for each corner, or stay empty when the faces do not name that kind.
TEST(ObjRead, FacesCornersAndTheirForms)
{
    using U = std::vector<unsigned int>;
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> commands;
        U vertex, uv, normal;
    };
    // Four texture coordinates and four normals, so that the relative and absolute numbers of the
    // cases stay within their lists.
    const std::string vt = "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
    const std::string vn = "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\n";
    // OBJ numbers count from 1 and negative ones back from the last vertex read: with four
    // vertices, -4 is index 0 and -1 is index 3. The corner 1/4/2 gives vertex 0, uv 3 and normal
    // 1. In 1//4 the middle part is empty, so the uv list stays empty. A bare "f" is kept as a
    // polygon of 0 corners, hence the commands 0 and 3.
    const Case cases[] = {
        {"plain", kFourV + "f 1 2 3 4\n", {4}, {0, 1, 2, 3}, {}, {}},
        {"relative", kFourV + "f -4 -3 -2 -1\n", {4}, {0, 1, 2, 3}, {}, {}},
        {"v/t/n", kFourV + vt + vn + "f 1/4/2 2/3/2 3/2/2 4/1/2\n", {4}, {0, 1, 2, 3}, {3, 2, 1, 0}, {1, 1, 1, 1}},
        {"v//n", kFourV + vn + "f 1//4 2//3 3//2\n", {3}, {0, 1, 2}, {}, {3, 2, 1}},
        {"v/t", kFourV + vt + "f 4/1 3/2 2/3\n", {3}, {3, 2, 1}, {0, 1, 2}, {}},
        {"blank and CR", kFourV + "f 1 2 3 4 \r\n", {4}, {0, 1, 2, 3}, {}, {}},
        {"no final line feed", kFourV + "f 1 2 3 4", {4}, {0, 1, 2, 3}, {}, {}},
        {"CR line ends throughout", "v 0 0 0\r\nv 1 0 0\r\nv 1 1 0\r\nf 1 2 3\r\n", {3}, {0, 1, 2}, {}, {}},
        {"a face without corners and a tab", kFourV + "f\nf\t1 2 3\n", {0, 3}, {0, 1, 2}, {}, {}},
        {"groups, objects, smoothing, lines", "o a\ng b\ns 1\n" + kFourV + "l 1 2\nvp 0.5\nf 1 2 3\n",
         {3},
         {0, 1, 2},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjFixtureMesh f;
        // ASSERT leaves the whole test on a refusal, since the lists compared below would all be
        // empty.
        ASSERT_TRUE(f.Read(c.text)) << f.mesh.mStrRefusal;
        EXPECT_EQ(Commands(f.mesh), c.commands);
        EXPECT_EQ(f.mesh.mCMesh.mVVertexIndex, c.vertex);
        EXPECT_EQ(f.mesh.mCMesh.mVTexCoordIndex, c.uv);
        EXPECT_EQ(f.mesh.mCMesh.mVNormalIndex, c.normal);
        EXPECT_EQ(f.mesh.mCMaterial.GetCount(), 1u) << "no mtllib: the default material";
        EXPECT_TRUE(f.mesh.mCMesh.IsValid());
    }
}

// Faces of one or two corners draw nothing, in the views or in the scene
// (a file of only such faces gave the scene "union{}"): they are told, once
// for the file, and the other faces are kept.
TEST(ObjRead, FacesOfOneOrTwoCornersAreToldOncePerFile)
{
    // The two wordings differ on purpose: a file with at least one drawable face tells how many
    // short ones it has, and a file without such a face says that it holds nothing else. A face
    // without corners does not count as short.
    const struct Case {
        const char* what;
        std::string text;
        const char* says; // null: nothing to tell
    } cases[] = {
        {"triangles only", kFourV + "f 1 2 3\nf 1 3 4\n", nullptr},
        {"a face without corners", kFourV + "f\nf 1 2 3\n", nullptr},
        {"one of each", kFourV + "f 1\nf 1 2\nf 1 2 3\n", "has 2 faces of one or two corners"},
        {"only short faces", kFourV + "f 1 2\nf 3\nf 2 4\n", "holds only faces of one or two corners"},
        {"only short faces, CRLF", "v 0 0 0\r\nv 1 0 0\r\nf 1 2\r\n", "holds only faces of one or two corners"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjFixtureMesh f;
        ASSERT_TRUE(f.Read(c.text)) << f.mesh.mStrRefusal;
        // Taking the messages also empties them, which is why a later call can show whether
        // something new was told.
        const wxString told = f.mesh.TakeMessages();
        if (c.says == nullptr) {
            EXPECT_TRUE(told.empty()) << told;
            continue;
        }
        EXPECT_TRUE(told.Contains(c.says)) << told;
        EXPECT_TRUE(told.Contains(wxString::FromUTF8(f.dir.file("m.obj")))) << told;
        EXPECT_EQ(told.Freq('\n'), 0u) << "one notice";
        // The path is the one already read, so the file is not opened for a second round and the
        // notice does not come back.
        f.mesh.ReadMeshFromFile(wxString::FromUTF8(f.dir.file("m.obj")));
        EXPECT_TRUE(f.mesh.TakeMessages().empty()) << "told once for the file";
    }
}

// Follows one file through the normals built from faces, a material name that is not known, and
// the rule that a path is read once. The steps depend on each other: the later checks hold only
// because the earlier ones left their mesh and path in place.
TEST(ObjRead, NormalsMaterialsAndReadingOnce)
{
    ObjFixtureMesh f;
    // Vertex 4 is used by no face.
    ASSERT_TRUE(f.Read("v 0 0 0\nv 2 0 0\nv 0 2 0\nv 0 0 2\nv 5 5 5\nusemtl nothing\nf 1 2 3\nf 1 4 2\n"));
    const std::vector<float>& n = f.mesh.mCMesh.mVNormal;
    // Five vertices of three floats: a normal is made for each vertex, the unused one included.
    ASSERT_EQ(n.size(), 15u);
    // Face 1 2 3 points to +z, and face 1 4 2 to +y, from (0,0,2) x (2,0,0) = (0,4,0). Vertex 0
    // lies in both, and the sum of the unit vectors brought to length 1 is (0, 0.7071, 0.7071).
    const float s = static_cast<float>(std::sqrt(0.5));
    EXPECT_NEAR(n[0], 0.0f, 1e-6);
    EXPECT_NEAR(n[1], s, 1e-6) << "vertex 0: the mean of +z and +y";
    EXPECT_NEAR(n[2], s, 1e-6);
    // The last three floats are vertex 4. No face adds to its normal, so there is no direction to
    // normalise and it takes +z instead of a zero vector.
    EXPECT_EQ(std::vector<float>(n.begin() + 12, n.end()), (std::vector<float>{0, 0, 1})) << "unused vertex";
    // The usemtl line still writes its switch, -1 and 0, before the two triangles, although no
    // material of that name exists.
    EXPECT_EQ(Commands(f.mesh), (std::vector<int>{-1, 0, 3, 3})) << "an unknown material is material 0";
    EXPECT_EQ(f.mesh.mCMaterial.GetCount(), 1u);
    EXPECT_TRUE(f.mesh.mCMaterial.mVItems[0].mStrName.empty());

    // The same path is not read again; ClearMesh keeps the path.
    WriteFileBytes(f.dir.file("m.obj"), kFourV + "f 1 2 3 4\n");
    // The file now holds one quad, so a second reading would show as the single command 4 in place
    // of the old list.
    f.mesh.ReadMeshFromFile(wxString::FromUTF8(f.dir.file("m.obj")));
    EXPECT_EQ(Commands(f.mesh), (std::vector<int>{-1, 0, 3, 3}));
    // Clearing empties the lists but leaves the remembered path, so the next read of that path
    // does nothing and the mesh stays empty. Forget, used in the cancel test below, is what makes
    // a path readable again.
    f.mesh.ClearMesh();
    f.mesh.ReadMeshFromFile(wxString::FromUTF8(f.dir.file("m.obj")));
    EXPECT_TRUE(f.mesh.mCMesh.mVVertex.empty());
    // Other spellings of the extension read nothing.
    WriteFileBytes(f.dir.file("m.Obj"), kFourV + "f 1 2 3 4\n");
    f.mesh.ReadMeshFromFile(wxString::FromUTF8(f.dir.file("m.Obj")));
    EXPECT_TRUE(f.mesh.mCMesh.mVVertex.empty());
    // A path whose extension is not known does not replace the remembered one either.
    EXPECT_TRUE(f.mesh.mStrLoadedPath.EndsWith("m.obj"));
}

// Neighbouring polygons of the same size are folded into one run of three commands once there are
// enough of them. The cases fix the threshold at 16, the sizes that can run (three and four
// corners) and what breaks a run.
TEST(ObjRead, RunsOfEqualPolygons)
{
    // Five vertices, so that the triangle, quad and pentagon lines all name corners that exist.
    const std::string many = Repeat("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\n", 1);
    const std::string tri = "f 1 2 3\n", quad = "f 1 2 3 4\n", penta = "f 1 2 3 4 5\n";
    struct Case {
        const char* what;
        std::string faces;
        std::vector<int> commands;
    };
    // At 15 triangles the list keeps fifteen 3s; at 16 it becomes -2, 4, 16. In the last case the
    // material switch closes the run, and the three triangles after it are too few to start
    // another, so they stay as single commands.
    const Case cases[] = {
        {"15 triangles stay", Repeat(tri, 15), std::vector<int>(15, 3)},
        {"16 triangles run", Repeat(tri, 16), {-2, 4, 16}},
        {"16 quads run", Repeat(quad, 16), {-2, 7, 16}},
        {"20 pentagons stay", Repeat(penta, 20), std::vector<int>(20, 5)},
        {"a switch splits a run", Repeat(tri, 16) + "usemtl x\n" + Repeat(tri, 3), {-2, 4, 16, -1, 0, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjFixtureMesh f;
        ASSERT_TRUE(f.Read(many + c.faces)) << f.mesh.mStrRefusal;
        EXPECT_EQ(Commands(f.mesh), c.commands);
    }
    // All corners here use uv 0 while their vertices are 0, 1 and 2. The two index lists differ,
    // and the sixteen triangles are then not folded.
    ObjFixtureMesh uv;
    ASSERT_TRUE(uv.Read(many + "vt 0 0\n" + Repeat("f 1/1 2/1 3/1\n", 16)));
    EXPECT_EQ(Commands(uv.mesh), std::vector<int>(16, 3)) << "own uv indices keep the list";

    PovObjectMesh_cls m;
    // Read in turn: a quad gives 2 triangles, the pair -1, 0 is a material switch and gives none,
    // the 3 gives 1, and the run of 16 quads gives 32. That makes 35 triangles from 1 + 1 + 16 =
    // 18 faces. Counting the 0 or the 7 as a polygon would spoil both sums.
    m.mCMesh.mVCommand = {4, -1, 0, 3, -2, 7, 16};
    EXPECT_EQ(m.GetFaceNumTriangle(), 35);
    EXPECT_EQ(m.GetFaceNum(), 18);
    // Four corners map to the quad kind 7; five have no kind of their own here and map to the
    // triangle kind 4.
    EXPECT_EQ(PovObjectMesh_cls::GetGLPolygon(4), 7);
    EXPECT_EQ(PovObjectMesh_cls::GetGLPolygon(5), 4);
}

// Writes an isosurface mesh as mesh2 text, reads it back, and does the same through OBJ. The text
// opens with comment lines that give the places of the normals and the indices; the cases remove
// or falsify them to show that the reader gets the same mesh without relying on them.
TEST(Mesh2Read, OurIsosurfaceExportAndItsObjReadBack)
{
    // Two triangles of four vertices, with and without normals.
    IsoMeshBlocks_cls iso;
    // The mesh is held in blocks: three vertices in the first and one in the second. The text
    // joins them, so the vertex of the second block becomes number 3.
    iso.mVFullVertex = {{0.1f, 0.2f, 0.3f, 0.9f, 0.2f, 0.3f, 0.9f, 0.8f, 0.3f}, {0.1f, 0.8f, 0.7f}};
    iso.mVFullNormal = {{0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 0}};
    iso.mVFullIndex = {{0, 1, 2}, {0}};
    iso.mVFullIndex[1] = {};
    // Replaces the first list set above. All six indices now stand in block 0 and block 1 has
    // none, yet the second triangle uses vertex 3 from block 1: indices count over the joined
    // blocks, not within their own.
    iso.mVFullIndex[0] = {0, 1, 2, 0, 2, 3};
    // The vertices of both blocks in one row, in the order the reader is expected to give them.
    const std::vector<float> positions = {0.1f, 0.2f, 0.3f, 0.9f, 0.2f, 0.3f, 0.9f, 0.8f, 0.3f, 0.1f, 0.8f, 0.7f};
    struct Case {
        const char* what;
        bool normals;
        int offsets; // 0 as written, 1 removed, 2 wrong
    };
    const Case cases[] = {{"with normals", true, 0},
                          {"without normals", false, 0},
                          {"offsets removed", true, 1},
                          {"offsets wrong", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxString text;
        // The two strings end up in the declared name: "00" and "0" give ISOSURF_000, which is
        // checked after the read.
        IsoMeshText_cls::AppendPovMesh2(&text, iso, "00", "0", c.normals);
        std::string bytes = text.ToStdString();
        if (c.offsets > 0) {
            // Both keys have to be in the text. If one were not found, the erase or replace below
            // would start past the end and throw.
            for (const char* key : {"//normal_start_at=", "//index_start_at="}) {
                const size_t at = bytes.find(key);
                const size_t lineEnd = bytes.find('\n', at);
                // Removing takes the whole line with its line feed. Falsifying overwrites just the
                // ten digits with ten others, so the length of the text and the true places stay
                // as they were, and only the numbers are wrong: 3 lies inside the head itself.
                if (c.offsets == 1)
                    bytes.erase(at, lineEnd - at + 1);
                else
                    bytes.replace(at + std::string(key).size(), 10, "0000000003");
            }
        }
        TempDir dir;
        WriteFileBytes(dir.file("iso.pov"), bytes);
        PovObjectMesh_cls mesh;
        // The capture has to start before the read, since the reader prints while it works.
        // GoogleTest allows one capture of stdout at a time, so it is ended in the same pass.
        testing::internal::CaptureStdout();
        mesh.ReadMeshFromFile(wxString::FromUTF8(dir.file("iso.pov")));
        // The reader tells which word it found where the normals start.
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find(c.normals ? "normal_vectors\n" : "face_indices\n"), std::string::npos) << said;
        ASSERT_TRUE(mesh.mStrRefusal.empty()) << mesh.mStrRefusal;
        EXPECT_EQ(mesh.mStrDeclaredName, "ISOSURF_000");
        for (size_t i = 0; i < positions.size(); ++i)
            EXPECT_NEAR(mesh.mCMesh.mVVertex[i], positions[i], 1e-6);
        // Four vertices of three floats when the text has normals. Without them the list stays
        // empty after reading; unlike an OBJ, this mesh2 gets none built.
        EXPECT_EQ(mesh.mCMesh.mVNormal.size(), c.normals ? 12u : 0u);
        EXPECT_EQ(mesh.mCMesh.mVVertexIndex, (std::vector<unsigned int>{0, 1, 2, 0, 2, 3}));
        EXPECT_EQ(mesh.GetFaceNumTriangle(), 2);
        EXPECT_EQ(mesh.mCMaterial.GetCount(), 1u);
        EXPECT_TRUE(mesh.mCMesh.mVTexCoord.empty());
        EXPECT_TRUE(mesh.mCMesh.IsValid());
    }
    wxString obj;
    IsoMeshText_cls::AppendWavefrontObj(&obj, iso, true, true);
    ObjFixtureMesh f;
    ASSERT_TRUE(f.Read(obj.ToStdString()));
    ASSERT_EQ(f.mesh.mCMesh.mVVertex.size(), 12u);
    // The first x was 0.1 and comes back as -0.4, so this OBJ export writes positions shifted by
    // -0.5. Comparing with the mesh2 positions directly would fail.
    EXPECT_NEAR(f.mesh.mCMesh.mVVertex[0], -0.4f, 1e-6);
    EXPECT_EQ(f.mesh.GetFaceNumTriangle(), 2);
}

// Renders a scene that includes the mesh2 file at path and draws the mesh
// declared as M: whether the renderer reads the file.
bool RendererReadsMesh2(const TempDir& dir, const std::string& path, const std::string& name = "M")
{
    // The scene is written as scene.pov in the caller's folder, so the mesh file under test must
    // have another name.
    const std::string scene = dir.file("scene.pov");
    // T0 and T1 are declared before the include because the texture lists of some cases name them,
    // and the renderer needs a name declared before its use. The object comes after the include
    // for the same reason.
    WriteFileBytes(scene, "#version 3.7;\ncamera{location <0.5,0.5,-3> look_at <0.5,0.5,0>}\n#declare T0=texture{"
                          "pigment{rgb 1}}\n#declare T1=texture{pigment{rgb <1,0,0>}}\n#include \"" +
                              path + "\"\nobject{" + name + " pigment{rgb 1}}\n");
    const PovRenderResult r = RenderPovScene(scene, 16, 12);
    // An EXPECT, so the caller goes on to test our own reader even when the render fails. The
    // picture itself is not looked at, only whether the scene parses and renders.
    EXPECT_TRUE(r.ok) << r.log;
    return r.ok;
}

// A mesh2 in the full order of the format, as the mesh primitive writes an
// OBJ of texture coordinates and several materials: vertex, normal and uv
// vectors, a texture list, faces with their texture numbers, normal and uv
// indices. The faces are read with their texture numbers passed over, in
// each form the renderer reads.
TEST(Mesh2Read, FacesWithTextureNumbersAfterATextureList)
{
    // Stops right after the face count, so that a case can put its faces between head and tail. T0
    // and T1 are declared by the scene of RendererReadsMesh2, not in this text.
    const std::string head =
        "#declare M=mesh2{\n\tvertex_vectors{\n\t\t4,\n\t<0,0,0>,<1,0,0>,<1,1,0>,\n\t<0,1,0>,\n\t}\n"
        "\tnormal_vectors{\n\t\t4,\n\t<0,0,1>,<0,0,1>,<0,0,1>,\n\t<0,0,1>,\n\t}\n"
        "\tuv_vectors{\n\t\t4,\n\t<0,0>,<1,0>,<1,1>,<0,1>,\n\t}\n"
        "\ttexture_list {\n\t2,\n\ttexture { T0}\n\ttexture { T1}\n\t}\n\tface_indices{\n\t\t2,\n\t";
    const std::string tail = "\n\t}\n\tnormal_indices{\n\t\t2,\n\t<0,1,2>,<0,2,3>,\n\t}\n"
                             "\tuv_indices{\n\t\t2,\n\t<0,1,2>,<0,2,3>,\n\t}\n}\n";
    // After a face may stand no number, one for the whole face or three, one for each corner. In
    // the last case the first face has the single number 1 and the second has 1, 0 and 1, with
    // blanks and a comment between. None of them may end up among the vertex indices.
    const struct {
        const char* what;
        const char* faces;
    } cases[] = {
        {"none", "<0,1,2>,<0,2,3>,"},
        {"one each, as we write them", "<0,1,2>,0,<0,2,3>,1,"},
        {"one each, no last comma", "<0,1,2>,0,<0,2,3>,1"},
        {"three each", "<0,1,2>,0,1,1,<0,2,3>,1,0,1,"},
        {"one and three, blanks and a comment", "<0,1,2> , 1 ,\n<0,2,3>, 1, /* per corner */ 0 , 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteFileBytes(dir.file("m.pov"), head + c.faces + tail);
        PovObjectMesh_cls mesh;
        mesh.ReadMeshFromFile(wxString::FromUTF8(dir.file("m.pov")));
        EXPECT_TRUE(mesh.mStrRefusal.empty()) << mesh.mStrRefusal;
        EXPECT_EQ(mesh.mCMesh.mVVertex.size(), 12u);
        EXPECT_EQ(mesh.mCMesh.mVNormal.size(), 12u);
        // The same six indices for all cases: a texture number taken for part of a face would
        // shift or lengthen this list.
        EXPECT_EQ(mesh.mCMesh.mVVertexIndex, (std::vector<unsigned int>{0, 1, 2, 0, 2, 3}));
        EXPECT_EQ(mesh.GetFaceNumTriangle(), 2);
        // The texture list is passed over: one material, no coordinates.
        EXPECT_EQ(mesh.mCMaterial.GetCount(), 1u);
        EXPECT_TRUE(mesh.mCMesh.mVTexCoord.empty());
        // Run for each spelling as well, so that the reader is not tested on a form the renderer
        // would turn down.
        RendererReadsMesh2(dir, dir.file("m.pov"));
    }
}

// The mesh2 of an OBJ of three materials, as the mesh primitive writes it
// for the scene (faces with texture numbers), reads back with its faces.
TEST(Mesh2Read, OurMeshOfSeveralMaterialsReadsBack)
{
    TempDir dir;
    // Gives the materials the numbers 0, 1 and 2; only the first has a colour.
    WriteFileBytes(dir.file("three.mtl"), "newmtl a\nKd 1 0 0\nnewmtl b\nnewmtl c\n");
    // One triangle before any usemtl, a quad in material c and a triangle in material a: 1 + 2 + 1
    // = 4 triangles, of which the first belongs to material 0 by default.
    WriteFileBytes(dir.file("m.obj"),
                   "mtllib three.mtl\n" + kFourV + "f 1 2 3\nusemtl c\nf 1 2 3 4\nusemtl a\nf 2 3 4\n");
    PovObjectMesh_cls obj;
    obj.ReadMeshFromFile(wxString::FromUTF8(dir.file("m.obj")));
    ASSERT_TRUE(obj.mStrRefusal.empty()) << obj.mStrRefusal;
    ASSERT_EQ(obj.GetFaceNumTriangle(), 4);
    const float table[3][4] = {{0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.4f, 0.6f, 1}, {0.3f, 0.3f, 0.3f, 1}};
    wxString out;
    obj.GetStrPovInclude(out, "3", true, table, "", "");
    // Without a texture list no face would carry a number, and the rest of the test would prove
    // nothing.
    ASSERT_TRUE(out.Contains("texture_list")) << out;
    WriteFileBytes(dir.file("again.pov"), out.ToStdString());
    RendererReadsMesh2(dir, dir.file("again.pov"), "MESH_3");
    PovObjectMesh_cls again;
    again.ReadMeshFromFile(wxString::FromUTF8(dir.file("again.pov")));
    EXPECT_TRUE(again.mStrRefusal.empty()) << again.mStrRefusal;
    EXPECT_EQ(again.GetFaceNumTriangle(), 4);
    // Its textures are declared before it: the name is the mesh's.
    EXPECT_EQ(again.mStrDeclaredName, "MESH_3");
    EXPECT_EQ(again.mCMesh.mVVertex.size(), 12u);
    // The quad comes back as the two triangles 0,1,2 and 0,2,3, since mesh2 knows only triangles.
    // The four faces keep the order of the OBJ.
    EXPECT_EQ(again.mCMesh.mVVertexIndex, (std::vector<unsigned int>{0, 1, 2, 0, 1, 2, 0, 2, 3, 1, 2, 3}));
}

// mesh2 texts as people and other programs write them, each of which the
// renderer reads: comments wherever blanks may stand (in every section,
// the ones the workers read too), blanks inside vectors, exponents, CRLF.
TEST(Mesh2Read, SpellingsTheRendererReads)
{
    // Closes the face section and also the mesh2 itself, so it can only stand last in a text.
    const std::string faces = "\tface_indices{ 2, <0,1,2>, <0,2,3> }\n}\n";
    const std::string vertices = "vertex_vectors{4,<0,0,0>,<1,0,0>,<1,1,0>,<0,1,0>}\n";
    // The number in each case counts floats, not vectors: 12 stands for one normal at each of the
    // four vertices, and 0 for none.
    const struct {
        const char* what;
        std::string text;
        size_t normals;
    } cases[] = {
        {"blanks in vectors",
         "#declare M = mesh2 {\n vertex_vectors { 4, < 0 , 0 , 0 >, < 1 , 0 , 0 >, < 1 , 1 , 0 >, < 0 , 1 , 0 > }\n"
         " face_indices { 2, < 0 , 1 , 2 >, < 0 , 2 , 3 > }\n}\n",
         0},
        {"exponents", "#declare M=mesh2{\nvertex_vectors{4,<0,0,0>,<1e0,0,0>,<1.0E+00,1,0>,<0,1e-0,0>}\n" + faces, 0},
        {"line comments", "// a mesh\n#declare M=mesh2{ // the mesh\nvertex_vectors{4, // four\n<0,0,0>,<1,0,0>, // two\n"
                          "<1,1,0>,<0,1,0>}\n// faces\n" + faces,
         0},
        {"block comments", "/* a mesh */\n#declare M=mesh2{ vertex_vectors{ /* count */ 4, /* a } and a < */\n"
                           "<0,0,0>,/* two\nlines */<1,0,0>,<1,/* y */1,0>,<0,1,0 /* z */>}\n"
                           "face_indices{ /* } */ 2, <0,1,2>,/**/<0, 2 /* , */,3> }\n}\n",
         0},
        {"comments around and in the normals",
         "#declare M=mesh2{\n" + vertices + "// normals\nnormal_vectors{ 4, // one per vertex\n"
             "<0,0,1>,/* } */<0,0,1>,\n<0,0,1>, // <\n<0,0,1>}\n/* faces */\n" + faces,
         12},
        {"comments in the offset head",
         "//Mesh2file of another writer\n/* normal_start_at */\n#declare M=mesh2{\n" + vertices +
             "normal_vectors{4,<0,0,1>,<0,0,1>,<0,0,1>,<0,0,1>}\n" + faces,
         12},
        {"CRLF", "#declare M=mesh2{\r\nvertex_vectors{\r\n4,\r\n<0,0,0>,\r\n<1,0,0>,\r\n<1,1,0>,\r\n<0,1,0>\r\n}\r\n"
                 "face_indices{\r\n2,\r\n<0,1,2>,\r\n<0,2,3>\r\n}\r\n}\r\n",
         0},
        {"CRLF comments", "#declare M=mesh2{ // a\r\nvertex_vectors{4, // b\r\n<0,0,0>,<1,0,0>,<1,1,0>,<0,1,0>}\r\n"
                          "face_indices{2, // c\r\n<0,1,2>,<0,2,3>}}\r\n",
         0},
        {"vectors over lines", "#declare M=mesh2{\nvertex_vectors{4,<0,\n0,0>,<1,0,0>,<1,1\n,0>,<0,1,0>}\n"
                               "face_indices{2,<0,\n1,2>,<0,2,3>}}\n",
         0},
        {"normals zero", "#declare M=mesh2{\n" + vertices + "normal_vectors{0}\n" + faces, 0},
        // Normals of their own index list, which is passed over: one per
        // vertex is built from the faces.
        {"one normal and its index list",
         "#declare M=mesh2{\n" + vertices + "normal_vectors{1,<0,0,-1>}\nface_indices{2,<0,1,2>,<0,2,3>}\n"
             "normal_indices{2,<0,0,0>,<0,0,0>}\n}\n",
         12},
        {"more normals than vertices and their index list",
         "#declare M=mesh2{\n" + vertices +
             "normal_vectors{6,<0,0,1>,<0,0,1>,<0,0,1>,<0,0,1>,<0,0,1>,<0,0,1>}\n"
             "face_indices{2,<0,1,2>,<0,2,3>}\nnormal_indices{2,<0,1,2>,<3,4,5>}\n}\n",
         12},
        {"inside vector", "#declare M=mesh2{\n" + vertices + "face_indices{ 2, <0,1,2>, <0,2,3> }\n"
                                                            "inside_vector <0,0,1>\n}\n",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteFileBytes(dir.file("s.pov"), c.text);
        // The renderer goes first: it confirms that the spelling is valid before our reader is
        // held to it.
        RendererReadsMesh2(dir, dir.file("s.pov"));
        PovObjectMesh_cls mesh;
        mesh.ReadMeshFromFile(wxString::FromUTF8(dir.file("s.pov")));
        EXPECT_TRUE(mesh.mStrRefusal.empty()) << mesh.mStrRefusal;
        EXPECT_EQ(mesh.mStrDeclaredName, "M");
        // All cases describe the same square. The coordinates are 0 and 1, which float holds
        // exactly, so plain equality is enough.
        EXPECT_EQ(mesh.mCMesh.mVVertex, (std::vector<float>{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}));
        // Where the file has one normal or six for four vertices, the list still has 12 floats:
        // they fit only through the file's own index list, and normals for each vertex take their
        // place.
        EXPECT_EQ(mesh.mCMesh.mVNormal.size(), c.normals);
        EXPECT_EQ(mesh.mCMesh.mVVertexIndex, (std::vector<unsigned int>{0, 1, 2, 0, 2, 3}));
    }
}

// The head of a PNG file of w x h pixels, as far as a reader looks first.
std::string PngHead(uint32_t w, uint32_t h)
{
    // The length is given because the text holds zero bytes, at which a plain C string would end:
    // 8 bytes of signature, 4 for the length of the chunk (13) and 4 for its name make 16.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first: 30000 is 0x7530 and becomes 00 00 75 30.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xff);
    // The last five bytes of the header: 8 bits a channel, colour type 2 (RGB), then compression,
    // filter and interlace 0. No checksum or pixels follow, so the file will do only for a reader
    // that stops at the head.
    return bytes + std::string("\x08\x02\0\0\0", 5);
}

// Takes one folder through several libraries: good ones first, then images that are lost, absolute
// or not readable. A refused image costs the material its texture path and adds a notice, while
// the material itself stays, so the counts of both are checked side by side.
TEST(MtlRead, MaterialsColoursAndImages)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("textures"));
    // The same name stands beside the library and in textures/, so the path that is taken shows
    // which place is looked at first.
    WriteFileBytes(dir.file("a.png"), PngHead(2, 2) + "beside");
    WriteFileBytes(dir.file("textures/a.png"), PngHead(2, 2) + "in textures");
    // Only the three bytes a JPEG file starts with matter here; the rest is filler.
    WriteFileBytes(dir.file("b.jpg"), "\xff\xd8\xff x");
    // The map lines carry options with different numbers of values: -s takes three numbers, -clamp
    // one word, -o two numbers. Miscounting them would make an option value part of the file name.
    // The carriage return after a.png must not stay on the name either.
    WriteFileBytes(dir.file("lib.mtl"), "# two materials\n"
                                        "newmtl first\n"
                                        "  Kd 1 0 0\n"
                                        "  Ks 0 0 0\n"
                                        "  map_Kd -s 1 1 1 -clamp on a.png\r\n"
                                        "newmtl second\n"
                                        "Tr 0\n"
                                        "map_Ka -o 0.5 0.5 b.jpg\n"
                                        "newmtl third\n"
                                        "d 0.3\n"
                                        "Tr 0.9\n"
                                        "newmtl fourth\n"
                                        "Tr 0.25\n");
    WavefrontMaterialCtrl_cls list;
    list.ReadMtllib(wxString::FromUTF8(dir.path()), "lib.mtl");
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_EQ(list.GetIndexFromTag("second"), 1);
    // An unknown name gives 0, the same as the first material, so the result does not tell whether
    // the name was found.
    EXPECT_EQ(list.GetIndexFromTag("none"), 0);
    const WavefrontMaterialItem_cls& first = list.mVItems[0];
    EXPECT_EQ(first.mAfDiffuse[0], 1.0f);
    EXPECT_EQ(first.mAfDiffuse[3], 1.0f);
    EXPECT_TRUE(first.mStrTexturePath.EndsWith("/textures/a.png")) << "textures/ wins, options skipped";
    const WavefrontMaterialItem_cls& second = list.mVItems[1];
    EXPECT_EQ(std::vector<float>(second.mAfDiffuse, second.mAfDiffuse + 4),
              (std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f}))
        << "no Kd; Tr 0 stays opaque";
    EXPECT_TRUE(second.mStrTexturePath.EndsWith("/b.jpg"));
    EXPECT_FLOAT_EQ(list.mVItems[2].mDissolve, 0.3f) << "a d line wins over Tr";
    // Tr is the opposite of d: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(list.mVItems[3].mDissolve, 0.75f);
    EXPECT_TRUE(list.mVStrNotices.empty());

    // A specular colour of 0 becomes 0.02 in the finish, 0.01 in the filter.
    wxString text;
    // The third row is the specular colour, set to zero to bring out the replacement.
    float table[3][4] = {{0.1f, 0.1f, 0.1f, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}};
    WavefrontMaterialItem_cls::GetStrPovTextureAmbientSpecular(text, "P", table, "", "");
    EXPECT_NE(text.find("emission <20.000,20.000,20.000> diffuse 0.000 specular 2.000 metallic roughness 0.024}"),
              wxString::npos)
        << text;
    EXPECT_NE(text.find("rgbft <0.010,0.010,0.010,1.000,0.000>"), wxString::npos) << text;

    // Images in scene text name their type by extension.
    wxString declare;
    // No colour table is passed here. The third material has no image, so it gets a texture but no
    // pigment of its own, which the last check of this group makes sure of.
    list.GetStrPovTextureDeclare(declare, "MESH_3", nullptr, "", "");
    EXPECT_NE(declare.find("#declare MESH_3_Tex0_PIGMENT=pigment{uv_mapping image_map { png \""), wxString::npos);
    EXPECT_NE(declare.find("#declare MESH_3_Tex1_PIGMENT=pigment{uv_mapping image_map { jpeg \""), wxString::npos);
    EXPECT_NE(declare.find("#declare MESH_3_Tex2=\ntexture {\n"), wxString::npos);
    EXPECT_EQ(declare.find("MESH_3_Tex2_PIGMENT"), wxString::npos);

    // An image found nowhere, or not plain ASCII, is left out with a notice.
    WriteFileBytes(dir.file("lost.mtl"), "newmtl a\nmap_Kd gone.png\nnewmtl b\nmap_Kd \xC3\xA4.png\n");
    WavefrontMaterialCtrl_cls lost;
    lost.ReadMtllib(wxString::FromUTF8(dir.path()), "lost.mtl");
    EXPECT_TRUE(lost.mVItems[0].mStrTexturePath.empty());
    EXPECT_TRUE(lost.mVItems[1].mStrTexturePath.empty());
    // One notice for each of the two images, while both materials stay in the list with an empty
    // path.
    EXPECT_EQ(lost.mVStrNotices.size(), 2u);

    // An image named by an absolute path, as many exporters write it, is
    // taken where it stands; one that is not there is told as not found.
    TempDir elsewhere;
    // A second folder, outside the library's, so that the image can be found by its absolute path
    // alone.
    WriteFileBytes(elsewhere.file("wood.png"), PngHead(2, 2) + "elsewhere");
    WriteFileBytes(dir.file("abs.mtl"), "newmtl a\nmap_Kd " + elsewhere.file("wood.png") + "\nnewmtl b\nmap_Kd " +
                                            elsewhere.file("gone.png") + "\n");
    WavefrontMaterialCtrl_cls absolute;
    absolute.ReadMtllib(wxString::FromUTF8(dir.path()), "abs.mtl");
    ASSERT_EQ(absolute.GetCount(), 2u);
    // The path is kept as written, not joined to the library's folder.
    EXPECT_EQ(absolute.mVItems[0].mStrTexturePath.utf8_string(), elsewhere.file("wood.png"));
    EXPECT_TRUE(absolute.mVItems[1].mStrTexturePath.empty());
    ASSERT_EQ(absolute.mVStrNotices.size(), 1u);
    EXPECT_EQ(absolute.mVStrNotices[0].utf8_string(),
              "The image \"" + elsewhere.file("gone.png") + "\" of material \"b\" is not found.");

    // An image the renderer could not read is left out too, with a notice
    // that names it and says why; a later good map line still counts.
    WriteFileBytes(dir.file("text.png"), "just some words\n");
    // Only 29 bytes of file claiming 900 million pixels: the size is judged from the head, without
    // loading any pixels.
    WriteFileBytes(dir.file("huge.png"), PngHead(30000, 30000));
    // PNG content under a JPEG name. The scene text names the image type by extension, so the
    // renderer would be told the wrong type.
    WriteFileBytes(dir.file("png.jpg"), PngHead(2, 2));
    // Material k has two map lines: the first is refused with a notice, the second is good. Five
    // map lines therefore give four notices.
    WriteFileBytes(dir.file("bad.mtl"), "newmtl t\nmap_Kd text.png\nnewmtl h\nmap_Kd huge.png\n"
                                        "newmtl j\nmap_Kd png.jpg\nnewmtl k\nmap_Kd huge.png\nmap_Ka a.png\n");
    WavefrontMaterialCtrl_cls bad;
    bad.ReadMtllib(wxString::FromUTF8(dir.path()), "bad.mtl");
    ASSERT_EQ(bad.GetCount(), 4u);
    // In the order of the first three materials, since the notices are matched to them by index.
    // The fourth notice, for the first map line of k, is not compared.
    const struct {
        const char* file;
        const char* says;
    } refused[] = {{"text.png", "not a PNG image"}, {"huge.png", "30000 x 30000"}, {"png.jpg", "a PNG image, not a JPEG"}};
    ASSERT_EQ(bad.mVStrNotices.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(bad.mVItems[i].mStrTexturePath.empty()) << refused[i].file;
        EXPECT_TRUE(bad.mVStrNotices[i].Contains(wxString::FromUTF8(dir.file(refused[i].file)))) << bad.mVStrNotices[i];
        EXPECT_TRUE(bad.mVStrNotices[i].Contains(refused[i].says)) << bad.mVStrNotices[i];
    }
    EXPECT_TRUE(bad.mVItems[3].mStrTexturePath.EndsWith("/textures/a.png"));
    wxString named;
    bad.GetStrPovTextureDeclare(named, "MESH_1", nullptr, "", "");
    // A path stands between two quotes, so two quotes mean one image.
    EXPECT_EQ(named.Freq('"'), 2u) << "only the good image is named: " << named;
}

// A line of a library that does not read is left out and listed with its
// number, its text and why; the rest of the library and the whole mesh
// load. CRLF line ends as a Windows program writes them.
TEST(MtlRead, ALineThatDoesNotReadIsLeftOutAndListed)
{
    // Reads a library in which seven statements do not read, through an OBJ that uses both good
    // materials. The numbers in the expected list are lines of this text counted from 1, so adding
    // or removing a line here shifts them.
    ObjFixtureMesh f;
    WriteFileBytes(f.dir.file("lib.mtl"), "# made elsewhere\r\n"
                                          "newmtl red\r\n"
                                          "Kd\r\n"
                                          "Ka 1 0 0\r\n"
                                          "d x\r\n"
                                          "Ks 0.5 0.5 0.5\r\n"
                                          "newmtl\r\n"
                                          "Kd 0 0 1\r\n"
                                          "newmtl green\r\n"
                                          "Kd 0 1\r\n"
                                          "Kd 0 1 0\r\n"
                                          "illum 900\r\n"
                                          "map_Kd -s 1 1 1\r\n"
                                          "Tf\r\n"
                                          "Tr 0.25\r\n");
    ASSERT_TRUE(f.Read("mtllib lib.mtl\n" + kFourV + "usemtl green\nf 1 2 3\nusemtl red\nf 1 3 4\nf 2 3 4\n"))
        << f.mesh.mStrRefusal;
    EXPECT_EQ(f.mesh.GetFaceNum(), 3) << "every face";
    const WavefrontMaterialCtrl_cls& list = f.mesh.mCMaterial;
    ASSERT_EQ(list.GetCount(), 2u) << "the material without a name is left out with its lines";
    // green has index 1 and red index 0: the nameless material between them took no number.
    EXPECT_EQ(Commands(f.mesh), (std::vector<int>{MeshBase_cls::CMD_MATERIAL, 1, 3, MeshBase_cls::CMD_MATERIAL, 0, 3, 3}));
    const WavefrontMaterialItem_cls& red = list.mVItems[0];
    EXPECT_EQ(std::vector<float>(red.mAfDiffuse, red.mAfDiffuse + 4), (std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f}))
        << "Kd left out: the default colour; d left out: opaque";
    EXPECT_EQ(std::vector<float>(red.mAfAmbient, red.mAfAmbient + 3), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(red.mAfSpecular[0], 0.5f);
    const WavefrontMaterialItem_cls& green = list.mVItems[1];
    // The fourth value is the opacity, from Tr 0.25 as 1 - 0.25.
    EXPECT_EQ(std::vector<float>(green.mAfDiffuse, green.mAfDiffuse + 4),
              (std::vector<float>{0.0f, 1.0f, 0.0f, 0.75f}))
        << "the good Kd after the bad one; Tr after the bad Tf";
    // The value 900 is out of range and is dropped, not cut down to 100, so the field keeps its
    // starting value.
    EXPECT_EQ(green.mIllumination, 0);
    EXPECT_TRUE(green.mStrTexturePath.empty());

    // One message for the file, each line left out in it, in order.
    const wxString told = f.mesh.TakeMessages();
    EXPECT_TRUE(told.Contains(wxString::FromUTF8(f.dir.file("lib.mtl")))) << told;
    const char* const lines[] = {
        "line 3: Kd (a \"Kd\" line without its numbers)",
        "line 5: d x (a \"d\" line without its number)",
        "line 7: newmtl (a material without a name; its statements are left out with it)",
        "line 10: Kd 0 1 (a \"Kd\" line without its numbers)",
        "line 12: illum 900 (an illumination model outside 0 to 100)",
        "line 13: map_Kd -s 1 1 1 (a \"map_Kd\" line without its file name)",
        "line 14: Tf (a \"Tf\" line without its numbers)",
    };
    // Each search starts where the last line was found, so the list passes only in the order of
    // the file.
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = told.find(line, at);
        // ASSERT, because a failed search would give npos as the next starting place.
        ASSERT_NE(found, wxString::npos) << line << "\n" << told;
        at = found;
    }
    // The heading and the seven lines are parted by seven line feeds, with none at the end.
    EXPECT_EQ(told.Freq('\n'), 7u) << told;
    EXPECT_FALSE(told.Contains("line 8")) << "a line left out with its material is not listed on its own";
    EXPECT_TRUE(f.mesh.mStrRefusal.empty());

    // The scene declares both materials and the faces.
    wxString out;
    // All zero and without effect on what is checked: only the counts of textures and faces are
    // looked at.
    const float table[3][4] = {};
    f.mesh.GetStrPovInclude(out, "7", true, table, "", "");
    EXPECT_NE(out.find("\ttexture_list {\n\t2,\n"), wxString::npos) << out;
    EXPECT_NE(out.find("face_indices{\n\t\t3,\n"), wxString::npos) << out;

    // A library of little but bad lines: the first twenty are listed, the
    // others counted.
    WriteFileBytes(f.dir.file("bad.mtl"), "newmtl m\n" + Repeat("Kd\n", 100000) + "Kd 1 0 0\n");
    WavefrontMaterialCtrl_cls bad;
    bad.ReadMtllib(wxString::FromUTF8(f.dir.path()), "bad.mtl");
    ASSERT_EQ(bad.GetCount(), 1u);
    EXPECT_EQ(bad.mVItems[0].mAfDiffuse[0], 1.0f);
    ASSERT_EQ(bad.mVStrNotices.size(), 1u);
    const wxString many = bad.mVStrNotices[0];
    EXPECT_NE(many.find("\nline 21: Kd ("), wxString::npos) << many;
    EXPECT_EQ(many.find("line 22:"), wxString::npos) << many;
    EXPECT_TRUE(many.EndsWith("\n... and 99980 more")) << many;
}

// Fixes the exact text, blanks and line ends included, that the colour helpers write. Scene files
// are built from these pieces, so a change of one digit or tab shows here first.
TEST(MaterialColorText, TheFourBuilders)
{
    wxString filter;
    // The fourth number becomes the filter and its rest to 1 the transmit: 0.25 gives 0.250 and
    // 0.750.
    const float rgba[4] = {0.5f, 0.25f, 1.0f, 0.25f};
    PovMaterialColor_cls::GetStrPovTextureColorFilter(filter, "\t", rgba);
    EXPECT_EQ(filter, "\ttexture { pigment { rgbft <0.500,0.250,1.000,0.250,0.750>}}\n");

    // The indent goes before each line the builder starts, with one more tab for the pigment. An
    // empty last argument leaves no blank line behind.
    EXPECT_EQ(PovMaterialColor_cls::GetStrPovTextureBase("\t", "P", "finish {}", ""),
              "\ttexture {\n\t\tpigment {P}\n\tfinish {}\n\t}\n");
    EXPECT_EQ(PovMaterialColor_cls::GetStrPovTextureBase("", "P", "F", "normal { bumps }"),
              "texture {\n\tpigment {P}\nF\nnormal { bumps }\n}\n");

    wxString finish;
    const float e[3] = {0.1f, 0.2f, 0.3f};
    // The numbers are written with three decimals, so 0.024336 becomes 0.024. The last argument is
    // set in as it stands, right before the closing brace, and therefore brings its own leading
    // blank.
    PovMaterialColor_cls::GetStrPovFinishIndividual(finish, "\t", e, 2, 0, 0.024336f, " phong 1");
    EXPECT_EQ(finish, "\tfinish { emission <0.100,0.200,0.300> diffuse 2.000 specular 0.000 metallic roughness "
                      "0.024 phong 1}");

    // The type chooses which of the three terms takes the amount 3; the others are written as 0.
    // Only type 2 writes a roughness. An unknown type gives an empty finish and drops the extra
    // text " X", but still appends the "N".
    const struct {
        int type;
        const char* text;
    } finishes[] = {
        {0, "\tfinish { emission 3 diffuse 0 specular 0 X}N"},
        {1, "\tfinish { emission 0 diffuse 3 specular 0 X}N"},
        {2, "\tfinish { emission 0 diffuse 0 specular 3 metallic roughness 0.500000 X}N"},
        {5, "\tfinish { }N"},
    };
    for (const auto& c : finishes) {
        wxString out;
        PovMaterialColor_cls::GetStrPovTextureFinish(out, "\t", c.type, 0.5f, " X", "N", 3);
        EXPECT_EQ(out, c.text) << c.type;
    }
}

TEST(MeshOutput, SectionLinesAndFaces)
{
    // Seven vectors holding 0 to 20, so that each number in the text tells which float it came
    // from.
    std::vector<float> v(21);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<float>(i);
    MultiThreadCtrl_cls pool;
    // The pool is set up before the first writer is handed over, and both helpers below share it.
    pool.InitializeThreadCtrl();
    // Runs one vector writer over the first n floats and returns its text; n counts floats, not
    // vectors.
    auto vectors = [&](size_t n) {
        std::string out;
        auto* w = new ThreadWriterVectors3_cls;
        w->SetParameters(&out, n, v.data(), 1, 3);
        pool.WaitForThreadsAndRun(w);
        // The writer fills out through a pointer. Returning before all threads have ended would
        // read the text while it is still being written.
        pool.WaitAllThreadsEnd();
        return out;
    };
    // Three vectors go on a line. The seventh stands alone on an unfinished line, so the closing
    // brace follows on that same line. Eighteen floats fill two lines exactly, and then the brace
    // has a line of its own.
    EXPECT_EQ(vectors(21), "\t<0.0,1.0,2.0>,<3.0,4.0,5.0>,<6.0,7.0,8.0>,\n\t<9.0,10.0,11.0>,<12.0,13.0,14.0>,"
                           "<15.0,16.0,17.0>,\n\t<18.0,19.0,20.0>,\t\t}\n");
    EXPECT_EQ(vectors(18), "\t<0.0,1.0,2.0>,<3.0,4.0,5.0>,<6.0,7.0,8.0>,\n\t<9.0,10.0,11.0>,<12.0,13.0,14.0>,"
                           "<15.0,16.0,17.0>,\n\t}\n");
    // With nothing to write, even the closing brace is left out.
    EXPECT_EQ(vectors(0), "");

    auto faces = [&](std::vector<int> commands, int materials) {
        // Each index equals its own place, so the numbers in the output show which corners a
        // command took.
        std::vector<unsigned int> index(64);
        for (size_t i = 0; i < index.size(); ++i)
            index[i] = static_cast<unsigned int>(i);
        std::string out;
        auto* w = new ThreadWriterFaces_cls;
        w->SetParameters(&out, commands.size(), commands.data(), index.data(), index.size(), materials, 5);
        pool.WaitForThreadsAndRun(w);
        pool.WaitAllThreadsEnd();
        return out;
    };
    // The 4 takes corners 0 to 3 and gives two triangles fanned from corner 0; the 5 takes 4 to 8
    // and gives three fanned from 4; the 2 gives none. Five triangles fill the line, so the brace
    // moves to the next.
    EXPECT_EQ(faces({4, 5, 2}, 1), "\t<0,1,2>,<0,2,3>,<4,5,6>,<4,6,7>,<4,7,8>,\n\t}\n");
    // The first triangle has material 0 until -1, 2 switches to material 2. The run -2, 7, 1 is
    // one quad on corners 6 to 9, split into 6,7,8 and 6,8,9. Each triangle carries its material
    // number, not each polygon.
    EXPECT_EQ(faces({3, -1, 2, 3, -2, 7, 1}, 3), "\t<0,1,2>,0,<3,4,5>,2,<6,7,8>,2,<6,8,9>,2,\t\t}\n");
    // With one material the switch is still stepped over, but no numbers are written.
    EXPECT_EQ(faces({3, -1, 2, 3}, 1), "\t<0,1,2>,<3,4,5>,\t\t}\n");
    EXPECT_EQ(faces({}, 1), "");
}

TEST(MeshOutput, DeclarationsOfOneThreeAndNoMaterials)
{
    TempDir dir;
    WriteFileBytes(dir.file("three.mtl"), "newmtl a\nKd 1 0 0\nnewmtl b\nnewmtl c\n");
    // One row of four numbers for each kind of colour; the three rows differ so that they can be
    // told apart in the text.
    const float table[3][4] = {{0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.4f, 0.6f, 1}, {0.3f, 0.3f, 0.3f, 1}};
    // Writes m.obj anew and reads it with a new mesh each time. A mesh kept between calls would
    // skip the path it already knows and return the text of the earlier file.
    auto declare = [&](const std::string& obj, bool own) {
        WriteFileBytes(dir.file("m.obj"), obj);
        PovObjectMesh_cls mesh;
        mesh.ReadMeshFromFile(wxString::FromUTF8(dir.file("m.obj")));
        EXPECT_TRUE(mesh.mStrRefusal.empty()) << mesh.mStrRefusal;
        wxString out;
        mesh.GetStrPovInclude(out, "3", own, table, "", "");
        return out.ToStdString();
    };
    // The numbers test the fixed notation: 1e6 is written out in full, and -12345.678901 comes
    // back as -12345.678711, the nearest value a float can hold.
    const std::string one = declare("v 1e6 0 0\nv -12345.678901 1 0\nv 0 0 1\nf 1 2 3\n", true);
    EXPECT_NE(one.find("#declare MESH_3_Tex0=\ntexture {\n"), std::string::npos);
    EXPECT_NE(one.find("#declare MESH_3=mesh2{\n\tvertex_vectors{\n\t\t3,\n\t<1000000.000000,0.000000,0.000000>,"
                       "<-12345.678711,1.000000,0.000000>,"),
              std::string::npos)
        << one;
    EXPECT_NE(one.find("\tface_indices{\n\t\t1,\n\t<0,1,2>,\t\t}\n\ttexture { MESH_3_Tex0}\n};\n"), std::string::npos)
        << one;
    EXPECT_EQ(one.find("normal_indices"), std::string::npos) << "per-vertex normals before any drawing";
    EXPECT_EQ(one.find("texture_list"), std::string::npos);

    // The first face comes before any usemtl and takes number 0, the quad gives two triangles of
    // number 2, and the last one goes back to 0. That makes the four triangles of the count line.
    const std::string three =
        declare("mtllib three.mtl\n" + kFourV + "f 1 2 3\nusemtl c\nf 1 2 3 4\nusemtl a\nf 2 3 4\n", false);
    EXPECT_NE(three.find("\ttexture_list {\n\t3,\n\ttexture { MESH_3_Tex0}\n\ttexture { MESH_3_Tex1}\n"
                         "\ttexture { MESH_3_Tex2}\n\t}\n\tface_indices{\n\t\t4,\n\t<0,1,2>,0,<0,1,2>,2,<0,2,3>,2,"
                         "<1,2,3>,0,\t\t}\n};\n"),
              std::string::npos)
        << three;
    EXPECT_EQ(three.find("\ttexture { MESH_3_Tex0}\n};"), std::string::npos);
    // Not its own colours: every material takes the table.
    EXPECT_EQ(three.find("rgb <1.0000,0.0000,0.0000>"), std::string::npos) << three;

    // A file with vertices but no faces has nothing for a mesh2, so the name is declared as an
    // empty union and scene text that uses MESH_3 still finds it.
    EXPECT_EQ(declare("v 0 0 0\n", true), "#declare MESH_3=union{};\n");

    IsoMeshBlocks_cls iso;
    iso.mVFullVertex = {{0, 0, 0, 1, 0, 0, 0, 1, 0}};
    iso.mVFullIndex = {{0, 1, 2}};
    wxString mesh2;
    // The strings "01" and "0" make the name ISOSURF_010, which has to appear again in the text
    // below.
    IsoMeshText_cls::AppendPovMesh2(&mesh2, iso, "01", "0", false);
    WriteFileBytes(dir.file("iso.pov"), mesh2.ToStdString());
    PovObjectMesh_cls imported;
    imported.ReadMeshFromFile(wxString::FromUTF8(dir.file("iso.pov")));
    wxString out;
    imported.GetStrPovInclude(out, "3", true, table, "", "");
    // A mesh2 import is not written out again: MESH_3 becomes an object around the name declared
    // in the imported file, with the texture put on it.
    EXPECT_NE(out.find("#declare MESH_3=object{\n\tISOSURF_010\n\ttexture { MESH_3_Tex0}\n};\n"), wxString::npos)
        << out;
}

// ---------------------------------------------------------------------------
// hostile files

TEST(MeshRefusal, HostileFilesAreRefusedWithOneMessage)
{
    // The line is the one the refusal has to name, counted from 1.
    struct Case {
        const char* what;
        const char* name;
        std::string text;
        int line;
    };
    // A complete mesh, cut short in one of the cases: the first 50 characters end in the fourth
    // line after "<0,0,0>,<1,0,", in the middle of the second vector.
    const std::string iso = "#declare M=mesh2{\nvertex_vectors{\n3,\n<0,0,0>,<1,0,0>,<0,1,0>\n}\n"
                            "face_indices{\n1,\n<0,1,2>\n}\n}\n";
    const Case cases[] = {
        {"cut inside a number", "a.obj", "v 0 0 0\nv 1 0 1e", 2},
        {"cut inside a face", "a.obj", kFourV + "f 1/1/", 5},
        {"corner 0", "a.obj", kFourV + "f 0 1 2\n", 5},
        {"corner beyond its list", "a.obj", kFourV + "f 1 2 5\n", 5},
        {"-5 after four v", "a.obj", kFourV + "f -5 1 2\n", 5},
        {"uv beyond its list", "a.obj", kFourV + "vt 0 0\nf 1/2 2/1 3/1\n", 6},
        {"a short v line", "a.obj", "v 1 2\n", 1},
        {"a short vt line", "a.obj", "vt 1\n", 1},
        {"nan", "a.obj", "v nan 0 0\n", 1},
        {"inf", "a.obj", "vn 0 inf 0\n", 1},
        {"1e999", "a.obj", "v 0 0 1e999\n", 1},
        {"mixed corner forms", "a.obj", kFourV + "vt 0 0\nf 1/1 2/1 3\n", 6},
        {"a name over 4096 bytes", "a.obj", "usemtl " + std::string(5000, 'x') + "\n", 1},
        {"non-UTF-8 in a file name", "a.obj", "# caf\xE9 is fine here\nmtllib caf\xE9.mtl\n", 2},
        {"mesh2 cut in a section", "a.pov", iso.substr(0, 50), 4},
        {"mesh2 count 2e9", "a.pov", "#declare M=mesh2{vertex_vectors{2000000000,<0,0,0>}}", 1},
        {"mesh2 without #declare", "a.pov", "mesh2{vertex_vectors{1,<0,0,0>}}", 1},
        {"mesh2 without vertex_vectors", "a.pov", "#declare M=mesh2{}\n", 2},
        {"mesh2 name no identifier", "a.pov", "#declare 9M=mesh2{}\n", 1},
        {"mesh2 index outside", "a.pov",
         "#declare M=mesh2{\nvertex_vectors{3,<0,0,0>,<1,0,0>,<0,1,0>}\nface_indices{1,\n<0,1,3>}}\n", 4},
        {"mesh2 face cut", "a.pov", "#declare M=mesh2{vertex_vectors{3,<0,0,0>,<1,0,0>,<0,1,0>}face_indices{1,<0,1",
         1},
        {"mesh2 nan", "a.pov", "#declare M=mesh2{vertex_vectors{1,<nan,0,0>}}", 1},
        {"mesh2 texture number without a texture list", "a.pov",
         "#declare M=mesh2{vertex_vectors{3,<0,0,0>,<1,0,0>,<0,1,0>}\nface_indices{1,\n<0,1,2>,0}}\n", 3},
        {"mesh2 texture number beyond the list", "a.pov",
         "#declare M=mesh2{vertex_vectors{3,<0,0,0>,<1,0,0>,<0,1,0>}\ntexture_list{1,texture{T0}}\n"
         "face_indices{1,\n<0,1,2>,\n1}}\n",
         5},
        {"mesh2 two texture numbers", "a.pov",
         "#declare M=mesh2{vertex_vectors{3,<0,0,0>,<1,0,0>,<0,1,0>}\ntexture_list{2,texture{T0},texture{T1}}\n"
         "face_indices{1,\n<0,1,2>,0,1}}\n",
         4},
        {"mesh2 four texture numbers", "a.pov",
         "#declare M=mesh2{vertex_vectors{3,<0,0,0>,<1,0,0>,<0,1,0>}\ntexture_list{2,texture{T0},texture{T1}}\n"
         "face_indices{1,\n<0,1,2>,0,1,1,\n0}}\n",
         5},
        {"mesh2 comment never closed", "a.pov",
         "#declare M=mesh2{vertex_vectors{3,<0,0,0>,\n/* <1,0,0>,<0,1,0>}\nface_indices{1,<0,1,2>}}\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteFileBytes(dir.file(c.name), c.text);
        // A new mesh for each case, so that nothing can be left over from the one before.
        PovObjectMesh_cls mesh;
        const wxString path = wxString::FromUTF8(dir.file(c.name));
        mesh.ReadMeshFromFile(path);
        EXPECT_TRUE(mesh.mStrRefusal.Contains(path)) << mesh.mStrRefusal;
        EXPECT_TRUE(mesh.mStrRefusal.Contains(wxString::Format("line %d", c.line))) << mesh.mStrRefusal;
        // A refusal leaves nothing behind: no vertices, no commands and not even the default
        // material, which a file that was read has at least.
        EXPECT_TRUE(mesh.mCMesh.mVVertex.empty());
        EXPECT_TRUE(mesh.mCMesh.mVCommand.empty());
        EXPECT_EQ(mesh.mCMaterial.GetCount(), 0u);
        // The refusal is both kept in mStrRefusal and given out as a message. Taking the message
        // does not clear the kept one.
        EXPECT_EQ(mesh.TakeMessages(), mesh.mStrRefusal) << "one message";
        // A refused path counts as read too; otherwise asking again would repeat the message each
        // time.
        mesh.ReadMeshFromFile(path);
        EXPECT_TRUE(mesh.TakeMessages().empty()) << "told once per path";
    }
}

// The counterpart of the refusals: input that is large or incomplete but valid, and has to load.
TEST(MeshRefusal, BigFacesLongLinesAndAMissingLibraryLoad)
{
    ObjFixtureMesh f;
    // One polygon of 10000 corners on a line of nearly 49 000 bytes. The points lie on a circle,
    // 0.001 radians apart.
    std::string face = "f";
    std::string vertices;
    for (int i = 1; i <= 10000; ++i) {
        vertices += "v " + std::to_string(std::cos(i * 0.001)) + " " + std::to_string(std::sin(i * 0.001)) + " 0\n";
        face += " " + std::to_string(i);
    }
    ASSERT_TRUE(f.Read(vertices + face + "\n")) << f.mesh.mStrRefusal;
    // A single command holds the whole polygon, and a fan of n corners has n - 2 triangles, here
    // 9998.
    EXPECT_EQ(Commands(f.mesh), (std::vector<int>{10000}));
    EXPECT_EQ(f.mesh.GetFaceNumTriangle(), 9998);

    ObjFixtureMesh longLine;
    // The limit of 4096 bytes that refuses a long name does not hold for a comment line.
    ASSERT_TRUE(longLine.Read("# " + std::string(100000, 'c') + "\n" + kFourV + "f 1 2 3\n"));

    ObjFixtureMesh missing;
    ASSERT_TRUE(missing.Read("mtllib none.mtl\n" + kFourV + "usemtl a\nf 1 2 3\n"));
    // Without the library the default material stands in, and the unknown name a does not refuse
    // the file.
    EXPECT_EQ(missing.mesh.mCMaterial.GetCount(), 1u);
    const wxString notice = missing.mesh.TakeMessages();
    EXPECT_TRUE(notice.Contains("none.mtl")) << notice;
    EXPECT_EQ(notice.Freq('\n'), 0u) << "one notice";
}

// Every mutant of a small file of each reader is read whole or refused,
// never half: what is kept passes Validate.
TEST(MeshRefusal, SeededMutationOfSmallFiles)
{
    TempDir dir;
    // Stays unchanged, for the OBJ mutants that still name it. The image t.png does not exist, so
    // its notice belongs to the normal course.
    WriteFileBytes(dir.file("lib.mtl"), "newmtl a\nKd 1 0 0\nmap_Kd t.png\nnewmtl b\nd 0.5\n");
    // In step with the file names below: k = 0 is the OBJ, 1 the MTL and 2 the mesh2.
    const std::string seeds[] = {
        "mtllib lib.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\nvn 0 0 1\n"
        "usemtl b\nf 1/1/1 2/2/1 3/1/1\nf -4/1/1 -3/2/1 -2/2/1 -1/1/1\n",
        "newmtl a\nKd 1 0 0\nKs 0.5 0.5 0.5\nmap_Kd -s 1 1 t.png\nnewmtl b\nTr 0.5\nillum 2\n",
        "//normal_start_at=0000000061\n//index_start_at=0000000099\n#declare M=mesh2{\nvertex_vectors{3,\n"
        "<0,0,0>,<1,0,0>,<0,1,0>}\nnormal_vectors{3,<0,0,1>,<0,0,1>,<0,0,1>}\nface_indices{1,\n<0,1,2>}}\n",
    };
    const char* names[] = {"m.obj", "m.mtl", "m.pov"};
    // The standard fixes the output of this generator for a given seed, so plain remainders give
    // the same edits everywhere. The distribution classes of the library may differ between
    // implementations.
    std::mt19937 random(4321);
    // Digits, signs and the separators of the three formats, so that many edits stay close to
    // valid text. The uses below take one off the size to leave out the closing zero.
    const char alphabet[] = "0123456789-+/.,<>{}e\n\r #vfnt";
    // A fixed number of mutants from a fixed seed: the same files on every
    // machine, however busy.
    int mutants = 0;
    // Each pass adds three mutants, one for each seed, so the count reaches 300 exactly after 100
    // passes. Another number that three does not divide would overshoot and fail the last check.
    while (mutants < 300) {
        for (int k = 0; k < 3; ++k) {
            std::string text = seeds[k];
            const int edits = 1 + static_cast<int>(random() % 4);
            // An erase or a cut can empty the text. The test for that keeps the remainder below
            // from dividing by zero.
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const size_t at = random() % text.size();
                switch (random() % 4) {
                case 0:
                    text[at] = alphabet[random() % (sizeof alphabet - 1)];
                    break;
                case 1:
                    // Takes out one to eight characters; erase stops at the end of the text by
                    // itself.
                    text.erase(at, 1 + random() % 8);
                    break;
                case 2:
                    text.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]);
                    break;
                default:
                    // Cuts the text off at this place, as a broken copy would; at 0 nothing is
                    // left.
                    text.resize(at);
                    break;
                }
            }
            ++mutants;
            // A library is read on its own, without a mesh. It has no refusal, so its lines and
            // values are checked instead.
            if (k == 1) {
                WriteFileBytes(dir.file("m.mtl"), text);
                WavefrontMaterialCtrl_cls list;
                list.ReadMtllib(wxString::FromUTF8(dir.path()), "m.mtl");
                // Lines left out are listed by their number.
                for (const wxString& notice : list.mVStrNotices)
                    EXPECT_TRUE(notice.Contains("line ") || notice.StartsWith("The image")) << text << "\n" << notice;
                // Whatever d or Tr became, the opacity has to stay between 0 and 1.
                for (const auto& item : list.mVItems)
                    EXPECT_TRUE(item.mDissolve >= 0.0f && item.mDissolve <= 1.0f) << text;
                continue;
            }
            WriteFileBytes(dir.file(names[k]), text);
            // A new mesh each time, since the path repeats and would otherwise not be read again.
            PovObjectMesh_cls mesh;
            mesh.ReadMeshFromFile(wxString::FromUTF8(dir.file(names[k])));
            if (mesh.mStrRefusal.empty()) {
                EXPECT_TRUE(mesh.mCMesh.IsValid()) << text;
                EXPECT_GE(mesh.mCMaterial.GetCount(), 1u) << text;
                wxString out;
                const float table[3][4] = {};
                // The text is not looked at: writing out a mutant that was accepted has to come to
                // an end without a crash.
                mesh.GetStrPovInclude(out, "0", true, table, "", "");
            } else {
                EXPECT_TRUE(mesh.mCMesh.mVVertex.empty()) << text;
            }
        }
    }
    EXPECT_EQ(mutants, 300);
}

// A library that is named repeatedly must not be added again: 2001 readings of 500 materials would
// make about a million entries. The numbers of the materials have to stay the same as after one
// reading.
TEST(MtlRead, ALibraryNamedAgainAddsItsMaterialsOnce)
{
    ObjFixtureMesh f;
    std::string lib;
    for (int i = 0; i < 500; ++i)
        lib += "newmtl m" + std::to_string(i) + "\nKd 0.5 0.25 " + std::to_string(i / 500.0) + "\n";
    WriteFileBytes(f.dir.file("lib.mtl"), lib);
    // The same library by its name, again, and by another spelling of its
    // path; a missing one told once however often it is named.
    std::string obj = Repeat("mtllib lib.mtl\n", 2000) + "mtllib ./lib.mtl\n" + Repeat("mtllib gone.mtl\n", 3) +
                      kFourV + "usemtl m499\nf 1 2 3\nusemtl m1\nf 1 3 4\nusemtl nothing\nf 2 3 4\n";
    ASSERT_TRUE(f.Read(obj)) << f.mesh.mStrRefusal;
    // Exactly 500 means that ./lib.mtl was recognised as the same file too, although it is spelled
    // differently.
    ASSERT_EQ(f.mesh.mCMaterial.GetCount(), 500u);
    EXPECT_EQ(f.mesh.mCMaterial.mVItems[499].mStrName, "m499");
    EXPECT_EQ(f.mesh.mCMaterial.GetIndexFromTag("m499"), 499);
    EXPECT_EQ(f.mesh.mCMaterial.GetIndexFromTag("m1"), 1);
    EXPECT_EQ(f.mesh.mCMaterial.GetIndexFromTag("nothing"), 0);
    // The name that is not known still writes a switch, to material 0, so the last triangle does
    // not stay in material 1.
    EXPECT_EQ(Commands(f.mesh), (std::vector<int>{MeshBase_cls::CMD_MATERIAL, 499, 3, MeshBase_cls::CMD_MATERIAL, 1, 3,
                                                  MeshBase_cls::CMD_MATERIAL, 0, 3}));
    // Read again, the list is built anew from the file.
    f.mesh.ClearMesh();
    EXPECT_EQ(f.mesh.mCMaterial.GetCount(), 0u);
    f.mesh.mCMaterial.ReadMtllib(wxString::FromUTF8(f.dir.path()), "lib.mtl");
    EXPECT_EQ(f.mesh.mCMaterial.GetCount(), 500u);
}

namespace {
// Large files of each kind: many chunks of text and of vectors.
std::string LargeObjText(int side)
{
    // A grid of side x side vertices, row by row, with one triangle for each cell; a side of 1
    // gives a vertex and no face.
    std::string text;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            text += "v " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            // The OBJ number of the cell's first corner, counted from 1. With side 400, the cell x
            // = 0, y = 1 has a = 401 and gives the face 401 402 801.
            const int a = y * side + x + 1;
            text += "f " + std::to_string(a) + " " + std::to_string(a + 1) + " " + std::to_string(a + side) + "\n";
        }
    return text;
}

// The same grid as mesh2 text. The comma is put before each vector, so none is left after the last
// one.
std::string LargeMesh2Text(int side)
{
    std::string text = "#declare BIG = mesh2 {\nvertex_vectors { " + std::to_string(side * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            text += ",\n<" + std::to_string(x) + "," + std::to_string(y) + ",0>";
    text += "\n}\nface_indices { " + std::to_string((side - 1) * (side - 1));
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            // Mesh2 counts from 0, so there is no + 1 as in the OBJ: the same cell gives 400, 401,
            // 800.
            const int a = y * side + x;
            text += ",\n<" + std::to_string(a) + "," + std::to_string(a + 1) + "," + std::to_string(a + side) + ">";
        }
    return text + "\n}\n}\n";
}
} // namespace

// A read tells its progress between chunks; a hook that says No ends it:
// the mesh is empty and says why, the views do not start the read again,
// and a read asked for anew takes the whole file.
TEST(MeshRead, ProgressBetweenChunksAndACancelLeavesNoMesh)
{
    constexpr int kSide = 400; // 160 000 vertices, 159 201 faces
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {{"big.obj", LargeObjText(kSide)}, {"big.pov", LargeMesh2Text(kSide)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const wxString path = wxString::FromUTF8(dir.file(c.name));
        WriteFileBytes(dir.file(c.name), c.text);
        const int faces = (kSide - 1) * (kSide - 1);
        // Covers all three readings of this pass and is ended at its bottom, so the next pass can
        // start its own.
        testing::internal::CaptureStdout();

        PovObjectMesh_cls whole;
        std::vector<double> shares;
        // Returning true lets the reading go on. The shares are gathered by reference, so the list
        // has to be there as long as the hook is in use.
        whole.mFnProgress = [&](double share) {
            shares.push_back(share);
            return true;
        };
        whole.ReadMeshFromFile(path);
        EXPECT_TRUE(whole.mStrRefusal.empty()) << whole.mStrRefusal;
        EXPECT_FALSE(whole.mbReadCancelled);
        EXPECT_EQ(whole.GetFaceNumTriangle(), faces);
        // At least two calls mean that the hook is asked during the reading and not just once.
        ASSERT_GE(shares.size(), 2u);
        // Equal neighbours are allowed: the share may stand still but not go back.
        EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
        EXPECT_GE(shares.front(), 0.0);
        EXPECT_LE(shares.back(), 1.0);

        PovObjectMesh_cls mesh;
        int calls = 0;
        // Says yes to the first call and no to the second, so the reading ends with part of the
        // file already taken in. What was read by then must be thrown away.
        mesh.mFnProgress = [&](double) { return ++calls < 2; };
        mesh.ReadMeshFromFile(path);
        // After a no, the hook is not asked again.
        EXPECT_EQ(calls, 2);
        EXPECT_TRUE(mesh.mbReadCancelled);
        EXPECT_EQ(mesh.GetFaceNumTriangle(), 0);
        EXPECT_TRUE(mesh.mCMesh.mVVertex.empty());
        EXPECT_TRUE(mesh.mCMesh.mVVertexIndex.empty());
        const wxString told = "The reading of the mesh file \"" + path + "\" was cancelled. The primitive has no mesh.";
        EXPECT_EQ(mesh.mStrRefusal, told);
        EXPECT_EQ(mesh.TakeMessages(), told);
        // The views ask again and again: the file is not read anew.
        mesh.ReadMeshFromFile(path);
        // The hook would have been called again if the file had been opened, so the unchanged
        // count shows that it was not.
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(mesh.GetFaceNumTriangle(), 0);
        // Drops the remembered path, so that the next call reads the file again. Without it the
        // cancelled path would count as done.
        mesh.Forget();
        // A mesh without a hook reads straight through.
        mesh.mFnProgress = nullptr;
        mesh.ReadMeshFromFile(path);
        EXPECT_FALSE(mesh.mbReadCancelled);
        EXPECT_TRUE(mesh.mStrRefusal.empty()) << mesh.mStrRefusal;
        EXPECT_EQ(mesh.GetFaceNumTriangle(), faces);
        // Ends the capture; the text is not needed.
        testing::internal::GetCapturedStdout();
    }
}

// A material image of any kind the renderer reads is taken, written with
// its own type word, and drawn by the renderer: Windows bitmaps and Targa
// as well as PNG.
TEST(MtlRead, ImagesOfEveryKindTheRendererReadsAreTaken)
{
    // The word is the type name the scene text needs in front of the file name.
    const struct Kind {
        const char* file;
        wxBitmapType type;
        const char* word;
    } kinds[] = {{"t.bmp", wxBITMAP_TYPE_BMP, "bmp"},
                 {"t.tga", wxBITMAP_TYPE_TGA, "tga"},
                 {"t.png", wxBITMAP_TYPE_PNG, "png"}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.file);
        ObjFixtureMesh f;
        // One plain colour, so that any point of the rendered image shows it.
        wxImage red(4, 4);
        red.SetRGB(wxRect(0, 0, 4, 4), 255, 0, 0);
        ASSERT_TRUE(red.SaveFile(wxString::FromUTF8(f.dir.file(k.file)), k.type));
        WriteFileBytes(f.dir.file("lib.mtl"), std::string("newmtl m\nKd 1 1 1\nmap_Kd ") + k.file + "\n");
        ASSERT_TRUE(f.Read("mtllib lib.mtl\n" + kFourV + "usemtl m\nf 1 2 3\n")) << f.mesh.mStrRefusal;
        const WavefrontMaterialCtrl_cls& list = f.mesh.mCMaterial;
        ASSERT_EQ(list.mVItems.size(), 1u);
        EXPECT_TRUE(list.mVItems[0].mStrTexturePath.EndsWith(k.file)) << "the image is left out";
        // The type word comes from the path that was stored, so this also shows that the extension
        // survived the reading.
        EXPECT_EQ(PovSerialize_cls::GetPovImageType(list.mVItems[0].mStrTexturePath), k.word);
        // Filled with the reason when the check fails, and shown with the failure.
        wxString why;
        EXPECT_TRUE(PovSerialize_cls::CheckPovImage(list.mVItems[0].mStrTexturePath, &why)) << why;
        const std::string scene = f.dir.file("s.pov");
        // Draws the image itself on the plane z = 0, not the mesh. The camera looks straight at
        // (0.5, 0.5), the middle of the unit square an image map covers. Ambient 1 and diffuse 0
        // show the colours without a light source.
        WriteFileBytes(scene, std::string("#version 3.7;\ncamera{location <0.5,0.5,-1> look_at <0.5,0.5,0>}\n"
                                          "plane{z,0 pigment{image_map{") +
                                  k.word + " \"" + f.dir.file(k.file) + "\"}} finish{ambient 1 diffuse 0}}\n");
        const PovRenderResult r = RenderPovScene(scene, 8, 6);
        // ASSERT, since without a rendered image there is no pixel to read.
        ASSERT_TRUE(r.ok) << r.log;
        // The pixel in the middle of the 8 x 6 picture.
        const Rgb centre = PixelOf(r.image, 4, 3);
        // Wide bounds instead of exactly 255 and 0: the test asks whether the image was drawn in
        // red, not how the renderer rounds its colours.
        EXPECT_GT(centre.r, 200);
        EXPECT_LT(centre.g, 40);
    }
}
