// The mesh store: checking a mesh as it comes from a file, and drawing it
// polygon by polygon and in batches with material switches.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "harness/GLTest.h"
#include "gldraw/clsMeshBase.h"

namespace {

// Records the material switches and makes material m a colour, so a picture
// shows which material the polygons were drawn with.
class MaterialRecorder : public CallBackMaterial_cls {
public:
    // Index 0 sets red, 1 sets green and any other index black. Black is also the clear colour, so
    // a picture test should keep to 0 and 1 to tell drawn pixels from empty ones.
    void CallMaterial(int m) override
    {
        mCalls.push_back(m);
        glColor3f(m == 0 ? 1.0f : 0.0f, m == 1 ? 1.0f : 0.0f, 0.0f);
    }
    std::vector<int> mCalls;
};

// n quads side by side over x in [-1, 1], full height.
void Strip(MeshBase_cls& mesh, int n)
{
    // n quads need n + 1 columns of vertices. Column i adds vertex 2i at the bottom and 2i + 1 at
    // the top, so n = 2 gives x = -1, 0, 1 and six vertices. n must be above zero, since x divides
    // by it.
    for (int i = 0; i <= n; ++i) {
        const float x = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(n);
        mesh.mVVertex.insert(mesh.mVVertex.end(), {x, -1.0f, 0.0f, x, 1.0f, 0.0f});
        mesh.mVNormal.insert(mesh.mVNormal.end(), {0, 0, 1, 0, 0, 1});
        mesh.mVTexCoord.insert(mesh.mVTexCoord.end(), {0, 0, 0, 1});
    }
    // Corners run round the quad: bottom left, bottom right, top right, top left, which is 0, 2,
    // 3, 1 for the first. Numbering starts at 0, so the mesh must hold no vertices before the
    // call.
    for (unsigned i = 0; i < static_cast<unsigned>(n); ++i)
        mesh.mVVertexIndex.insert(mesh.mVVertexIndex.end(), {2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1});
}

class MeshDraw : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the context is
        // checked again before any GL call is made here.
        ASSERT_TRUE(mbContextOk);
        ASSERT_TRUE(BeginOffscreen(40, 8));
        // With both matrices at identity, the strip's range of -1 to 1 fills the whole viewport.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Blue marks polygons drawn before any material call: they differ from red, green and the
        // black background.
        glColor3f(0, 0, 1);
    }
    void TearDown() override
    {
        // The frame buffer is released while the context still exists, because the base TearDown
        // deletes the context.
        EndOffscreen();
        GLTest::TearDown();
    }
    // How many pixels of the picture have the colour 0xRRGGBBAA.
    int CountOf(uint32_t colour)
    {
        // The bounds repeat the 40 by 8 size given to BeginOffscreen and must change with it.
        int n = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 40; ++x)
                n += PixelAt(x, y) == colour ? 1 : 0;
        return n;
    }
    MaterialRecorder mMaterials;
};

} // namespace

namespace {

// Records the batches on their way to the GL.
struct Batch {
    unsigned mode;
    int count;
    const unsigned int* indices;
};
// RecordBatch is a free function with no fixture to write to, so the list is static. It outlives a
// test, which is why the user clears it first.
std::vector<Batch>& Batches()
{
    static std::vector<Batch> batches;
    return batches;
}
// The call is passed on to the GL so that pixel checks still hold while recording. The index
// pointer is kept without ownership and goes stale once the mesh reallocates its array.
void RecordBatch(unsigned mode, int count, const unsigned int* indices)
{
    Batches().push_back({mode, count, indices});
    glDrawElements(mode, count, GL_UNSIGNED_INT, indices);
}

} // namespace

TEST_F(MeshDraw, MaterialFirstThenOneBatchOfQuads)
{
    Batches().clear();
    // The member initialiser saves the current hook before the constructor body replaces it. The
    // destructor puts it back even when an ASSERT leaves the test early.
    struct Recording {
        decltype(MeshBase_cls::mspDrawElements) real = MeshBase_cls::mspDrawElements;
        Recording() { MeshBase_cls::mspDrawElements = RecordBatch; }
        ~Recording() { MeshBase_cls::mspDrawElements = real; }
    } recording;
    MeshBase_cls mesh(&mMaterials);
    Strip(mesh, 20);
    // A material command takes one operand, a batch two: the primitive mode and the number of
    // polygons, not of indices. Twenty quads therefore use 20 * 4 = 80 indices.
    mesh.mVCommand = {MeshBase_cls::CMD_MATERIAL, 0, MeshBase_cls::CMD_BATCH, GL_QUADS, 20};
    wxString error;
    ASSERT_TRUE(mesh.Validate(&error)) << error;
    mesh.MinimizeMemoryUse();
    mesh.GLDraw(true, true);
    EXPECT_EQ(mMaterials.mCalls, std::vector<int>{0});
    EXPECT_EQ(CountOf(0xff0000ffu), 40 * 8) << "every pixel red: the material came before the quads";

    ASSERT_EQ(Batches().size(), 1u) << "twenty quads, one call";
    EXPECT_EQ(Batches()[0].mode, static_cast<unsigned>(GL_QUADS));
    EXPECT_EQ(Batches()[0].count, 80);
    // The same address shows that the batch is drawn straight from the mesh's own array, without a
    // copy.
    EXPECT_EQ(Batches()[0].indices, mesh.mVVertexIndex.data());

    // The cursor is a position in the index array and moves on by the indices used, from 0 to 80.
    // The hook is still in place, so this direct call is recorded as a second batch.
    int cursor = 0;
    mesh.GLDrawArrayMesh(GL_QUADS, 20, cursor, false, false);
    EXPECT_EQ(cursor, 80);
    EXPECT_EQ(Batches().size(), 2u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshDraw, PolygonsSwitchMaterialsAndShareIndexArrays)
{
    MeshBase_cls mesh(&mMaterials);
    Strip(mesh, 2);
    // Left quad in material 0, right quad as two triangles in material 1.
    mesh.mVVertexIndex = {0, 2, 3, 1, 2, 4, 5, 2, 5, 3};
    // A positive command is a polygon's corner count. Here 4 + 3 + 3 uses up the ten indices
    // exactly, with the material changing after the first four.
    mesh.mVCommand = {MeshBase_cls::CMD_MATERIAL, 0, 4, MeshBase_cls::CMD_MATERIAL, 1, 3, 3};
    ASSERT_TRUE(mesh.Validate(nullptr));
    // Validate leaves missing normal indices empty; the draw below fills them in.
    ASSERT_TRUE(mesh.mVNormalIndex.empty());
    mesh.GLDraw(true, false);
    EXPECT_EQ(mMaterials.mCalls, (std::vector<int>{0, 1}));
    // The quads meet at x = 20 of 40, so columns 5 and 35 lie well inside the left and right one.
    EXPECT_EQ(PixelAt(5, 4), 0xff0000ffu);
    EXPECT_EQ(PixelAt(35, 4), 0x00ff00ffu);
    // The normals followed the vertex indices, and the copy stays.
    EXPECT_EQ(mesh.mVNormalIndex, mesh.mVVertexIndex);
    // Texture indices are copied only by the next draw, which differs from this one just in its
    // second flag.
    EXPECT_TRUE(mesh.mVTexCoordIndex.empty());
    EXPECT_TRUE(mesh.IsValid());
    mesh.GLDraw(true, true);
    EXPECT_EQ(mesh.mVTexCoordIndex, mesh.mVVertexIndex);
    mesh.GLDraw(false, false);
    // Three draws with two switches each make six calls.
    EXPECT_EQ(mMaterials.mCalls.size(), 6u) << "every path switches materials";
}

TEST_F(MeshDraw, EmptyAndUncheckedMeshesDrawNothing)
{
    MeshBase_cls empty(&mMaterials);
    ASSERT_TRUE(empty.Validate(nullptr));
    empty.GLDraw(false, false);
    empty.GLDraw(true, true);

    MeshBase_cls unchecked(&mMaterials);
    Strip(unchecked, 2);
    // These commands fit the eight indices of the strip, so the missing Validate is the only
    // reason for drawing nothing.
    unchecked.mVCommand = {4, 4};
    unchecked.GLDraw(false, false);
    // Checked, then grown without a new check.
    ASSERT_TRUE(unchecked.Validate(nullptr));
    // Three quads would need twelve indices where eight exist; the earlier check must not count
    // for the longer list.
    unchecked.mVCommand.push_back(4);
    unchecked.GLDraw(true, true);
    EXPECT_EQ(CountOf(0x000000ffu), 40 * 8);
    EXPECT_TRUE(mMaterials.mCalls.empty());

    unchecked.ClearAll();
    EXPECT_TRUE(unchecked.mVVertex.empty() && unchecked.mVCommand.empty() && unchecked.mVVertexIndex.empty());
    // Zero capacity, not just zero size, shows that ClearAll gives the memory back.
    EXPECT_EQ(unchecked.mVVertex.capacity(), 0u);
}

TEST(MeshCheck, MalformedMeshesAreRefused)
{
    struct Case {
        const char* what;
        std::vector<int> commands;
        std::vector<unsigned> vertexIndex;
        std::vector<unsigned> normalIndex;
        std::vector<unsigned> texIndex;
        int normals;    // -1: as many as vertices
        int texCoords;  // -1: as many as vertices
        bool ok;
    };
    const int T = GL_TRIANGLES, Q = GL_QUADS, B = MeshBase_cls::CMD_BATCH, M = MeshBase_cls::CMD_MATERIAL;
    // Each case runs against four vertices, so index 3 is the last good one. Without normal
    // indices, the vertex indices serve for the normals too: index 3 fails with two normals. A
    // batch uses its vertex indices for every array, so separate normal indices of 0 do not rescue
    // index 3 with three normals. The huge batch needs 0x7fffffff * 4 indices, which overflows a
    // 32-bit int if multiplied carelessly. A corner count of 0 is accepted and uses no index.
    const std::vector<Case> cases = {
        {"a triangle", {3}, {0, 1, 2}, {}, {}, -1, -1, true},
        {"a pentagon and a material", {M, 7, 5}, {0, 1, 2, 3, 1}, {}, {}, -1, -1, true},
        {"a batch of two triangles", {B, T, 2}, {0, 1, 2, 1, 2, 3}, {}, {}, -1, -1, true},
        {"an empty batch", {B, Q, 0}, {}, {}, {}, -1, -1, true},
        {"own normal indices in range", {3}, {0, 1, 2}, {0, 0, 0}, {}, 1, -1, true},
        {"spare index entries", {3}, {0, 1, 2, 0, 0, 0, 0, 0}, {}, {}, -1, -1, true},
        {"a vertex index past the vertices", {3}, {0, 1, 4}, {}, {}, -1, -1, false},
        {"a normal index past the normals", {3}, {0, 1, 2}, {0, 1, 5}, {}, -1, -1, false},
        {"a texture index past the texture coordinates", {3}, {0, 1, 2}, {}, {0, 9, 0}, -1, -1, false},
        {"a copied normal index past the normals", {3}, {0, 1, 3}, {}, {}, 2, -1, false},
        {"a batch vertex past the normals", {B, T, 1}, {0, 1, 3}, {0, 0, 0}, {}, 3, -1, false},
        {"a batch vertex past the texture coordinates", {B, T, 1}, {0, 1, 3}, {}, {0, 0, 0}, -1, 2, false},
        {"a polygon past the index array", {4}, {0, 1, 2}, {}, {}, -1, -1, false},
        {"a batch past the index array", {B, Q, 2}, {0, 1, 2, 3}, {}, {}, -1, -1, false},
        {"a huge batch", {B, Q, 0x7fffffff}, {0, 1, 2, 3}, {}, {}, -1, -1, false},
        {"a negative batch", {B, T, -1}, {}, {}, {}, -1, -1, false},
        {"a batch of lines", {B, GL_LINES, 1}, {0, 1}, {}, {}, -1, -1, false},
        {"a cut batch", {B, T}, {0, 1, 2}, {}, {}, -1, -1, false},
        {"a material without index", {3, M}, {0, 1, 2}, {}, {}, -1, -1, false},
        {"a face without corners", {0, 3}, {0, 1, 2}, {}, {}, -1, -1, true},
        {"an unknown command", {-3, 1}, {}, {}, {}, -1, -1, false},
        {"short normal indices", {3, 3}, {0, 1, 2, 0, 1, 2}, {0, 1, 2}, {}, -1, -1, false},
    };
    for (const Case& c : cases) {
        MeshBase_cls mesh(nullptr);
        mesh.mVVertex.assign(4 * 3, 0.0f);
        mesh.mVNormal.assign(3 * static_cast<size_t>(c.normals < 0 ? 4 : c.normals), 0.0f);
        mesh.mVTexCoord.assign(2 * static_cast<size_t>(c.texCoords < 0 ? 4 : c.texCoords), 0.0f);
        mesh.mVCommand = c.commands;
        mesh.mVVertexIndex = c.vertexIndex;
        mesh.mVNormalIndex = c.normalIndex;
        mesh.mVTexCoordIndex = c.texIndex;
        wxString error;
        EXPECT_EQ(mesh.Validate(&error), c.ok) << c.what;
        EXPECT_EQ(mesh.IsValid(), c.ok) << c.what;
        // The error text must be filled exactly when the mesh is refused, and stay empty
        // otherwise.
        EXPECT_EQ(error.empty(), c.ok) << c.what << ": " << error;
    }
    MeshBase_cls odd(nullptr);
    // Two floats are not a multiple of three.
    odd.mVVertex = {0.0f, 1.0f};
    EXPECT_FALSE(odd.Validate(nullptr)) << "an incomplete vertex";
}

TEST(MeshCheck, SizesAndReservations)
{
    MeshBase_cls mesh(nullptr);
    // Five vertices take 5 * 3 floats each for positions and normals and 5 * 2 for texture
    // coordinates; two faces take 2 * 4 index slots.
    mesh.SetVertexNumber(5);
    mesh.SetFaceNumber(2);
    EXPECT_EQ(mesh.mVVertex.size(), 15u);
    EXPECT_EQ(mesh.mVNormal.size(), 15u);
    EXPECT_EQ(mesh.mVTexCoord.size(), 10u);
    EXPECT_EQ(mesh.mVVertexIndex.size(), 8u);
    EXPECT_EQ(mesh.mVTexCoordIndex.size(), 8u);
    mesh.SetVertexNumber(-3);
    EXPECT_TRUE(mesh.mVVertex.empty()) << "a negative count from a file means none";
    mesh.ReserveVertexNumber(100);
    EXPECT_GE(mesh.mVTexCoord.capacity(), 200u);
    mesh.MinimizeMemoryUse();
    EXPECT_EQ(mesh.mVTexCoord.capacity(), 0u);
}
