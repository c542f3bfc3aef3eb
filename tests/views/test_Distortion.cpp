// The dome distortion mesh: reading the file subset, the coordinate
// transformation, and drawing a texture through the mesh.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include <GL/gl.h>

#include "harness/GLTest.h"
#include "harness/TestSupport.h"
#include "views/clsDistortion.h"

namespace {

std::string Write(const TempDir& dir, const std::string& name, const std::string& text)
{
    const std::string path = dir.file(name);
    std::ofstream(path) << text;
    return path;
}

// A 2 x 1 grid over x in [-1, 1], z in [-1, 1] with plain texture
// coordinates (v against z, as the mesh is drawn at -z).
const char* kGrid = "# header\n# header\no grid\n"
                    "v -1 0 -1\nv 0 0 -1\nv 1 0 -1\nv -1 0 1\nv 0 0 1\nv 1 0 1\n"
                    "vt 0 1\nvt 0.5 1\nvt 1 1\nvt 0 0\nvt 0.5 0\nvt 1 0\n"
                    "vn 0 -1 0\ns off\nusemtl none\n"
                    "f 1/1/1 2/2/1 5/5/1 4/4/1\n"
                    "f 2/2/1 3/3/1 6/6/1 5/5/1\n";

} // namespace

TEST(DistortionRead, SubsetClampsAndSkipsBadFaces)
{
    TempDir dir;
    Distortion_cls mesh;
    EXPECT_FALSE(mesh.ReadWavefrontObject(dir.file("missing.obj")));
    EXPECT_FALSE(mesh.IsLoaded());
    // A folder or a pipe in the file's place: nothing read, nothing waits
    // for a writer.
    std::filesystem::create_directory(dir.file("folder.obj"));
    EXPECT_FALSE(mesh.ReadWavefrontObject(dir.file("folder.obj")));
    ASSERT_EQ(mkfifo(dir.file("pipe.obj").c_str(), 0600), 0);
    EXPECT_FALSE(mesh.ReadWavefrontObject(dir.file("pipe.obj")));
    EXPECT_FALSE(mesh.IsLoaded());

    // Header lines are skipped whatever they hold, even a vertex.
    const std::string text = std::string("v 9 9 9\nv 9 9 9\nv 9 9 9\n") +
                             "v -2 0 -1\nv 2 0.5 -1\nv 2 0 3\nv -2 0 3\n"
                             "vt -0.2 1.3\nvt 0.25 0.75\nvt 1 0\n"
                             "vn 0 1 0\nwhatever 1 2\n"
                             "s 1\n"
                             "usemtl skipped\n"
                             "f 1/1/1 2/2/1 3/3/1 4/1/1\n"
                             "f 9/1/1 2/2/1 3/3/1 4/1/1\n"   // vertex out of range
                             "f 1/1/1 2/4/1 3/3/1 4/1/1\n"   // texture out of range
                             "f 1/1/1 2/2/1 3/3/1\n"          // three corners
                             "f 1/1 2/2/1 3/3/1 4/1/1\n"      // incomplete corner
                             "quad 4/3/1 3/2/1 2/1/1 1/1/1\n" // any word
                             "v 5 5 5\n";                     // faces only now
    ASSERT_TRUE(mesh.ReadWavefrontObject(Write(dir, "m.obj", text)));
    EXPECT_TRUE(mesh.IsLoaded());
    ASSERT_EQ(mesh.mVX.size(), 4u);
    EXPECT_EQ(mesh.mVY[1], 0.5f);
    ASSERT_EQ(mesh.mVU.size(), 3u);
    EXPECT_EQ(mesh.mVU[0], 0.0f);
    EXPECT_EQ(mesh.mVV[0], 1.0f);
    EXPECT_EQ(mesh.mVU[1], 0.25f);
    EXPECT_EQ(mesh.mVUT, mesh.mVU);
    EXPECT_EQ(mesh.GetFaceNum(), 2);
    EXPECT_EQ(mesh.mVVertexIndex[4], 4);
    EXPECT_EQ(mesh.mVTexIndex[5], 2);
    EXPECT_EQ(mesh.mXExtent, 4.0f);
    EXPECT_EQ(mesh.mZExtent, 4.0f); // the range always holds 0
    EXPECT_TRUE(mesh.IsDefault());
    // The same file from an editor that ends lines with "\r" alone.
    Distortion_cls cr;
    std::string crText = text;
    for (char& c : crText)
        if (c == '\n')
            c = '\r';
    ASSERT_TRUE(cr.ReadWavefrontObject(Write(dir, "cr.obj", crText)));
    EXPECT_EQ(cr.mVX, mesh.mVX);
    EXPECT_EQ(cr.mVVertexIndex, mesh.mVVertexIndex);
    EXPECT_EQ(cr.GetFaceNum(), 2);

    // No "s" line: all vertices, no faces, still loaded.
    Distortion_cls noFaces;
    EXPECT_TRUE(noFaces.ReadWavefrontObject(Write(dir, "n.obj", "a\nb\nc\nv -1 0 -1\nv 1 0 1\nvt 0 0\n")));
    EXPECT_EQ(noFaces.mVX.size(), 2u);
    EXPECT_EQ(noFaces.GetFaceNum(), 0);

    // A flat mesh (no z extent) stays unloaded: nothing to scale by.
    Distortion_cls flat;
    EXPECT_FALSE(flat.ReadWavefrontObject(Write(dir, "f.obj", "a\nb\nc\nv -1 0 0\nv 1 0 0\nvt 0 0\ns\n-\n")));
    EXPECT_FALSE(flat.IsLoaded());

    // A point or texture point that is no finite number refuses the mesh.
    for (const char* bad : {"v nan 0 1", "v -1 0 inf", "v 1e999 0 1", "v 1e308 0 1", "vt nan 0"}) {
        SCOPED_TRACE(bad);
        Distortion_cls damaged;
        const std::string text = std::string("a\nb\nc\nv -1 0 -1\nv 1 0 1\n") + bad + "\nvt 0 0\ns\n-\n";
        EXPECT_FALSE(damaged.ReadWavefrontObject(Write(dir, "d.obj", text)));
        EXPECT_FALSE(damaged.IsLoaded());
    }
}

TEST(DistortionRead, SuppliedResourceIsAFlatGrid)
{
    Distortion_cls mesh;
    ASSERT_TRUE(mesh.ReadWavefrontObject(std::string(BRANTHOLM_RESOURCE_DIR) + "/Resource/distortion.obj"));
    EXPECT_EQ(mesh.GetFaceNum(), 256);
    EXPECT_EQ(mesh.mXExtent, 2.0f);
    EXPECT_EQ(mesh.mZExtent, 2.0f);
}

TEST(DistortionTransform, IdentityTurnsAndDome)
{
    TempDir dir;
    Distortion_cls mesh;
    ASSERT_TRUE(mesh.ReadWavefrontObject(Write(dir, "g.obj", kGrid)));
    mesh.mVU = {0.1f, 0.5f, 0.9f, 0.3f};
    mesh.mVV = {0.2f, 0.5f, 0.9f, 0.0f};
    mesh.UpdateTransformedTex(0, 0, 180);
    EXPECT_EQ(mesh.mVUT, mesh.mVU);
    EXPECT_EQ(mesh.mVVT, mesh.mVV);
    EXPECT_TRUE(mesh.IsDefault());

    // 90 degrees about the centre: (u, v) -> (1 - v, u); what leaves [0, 1]
    // is clamped.
    mesh.UpdateTransformedTex(90, 0, 180);
    EXPECT_FALSE(mesh.IsDefault());
    EXPECT_NEAR(mesh.mVUT[0], 0.8f, 1e-5);
    EXPECT_NEAR(mesh.mVVT[0], 0.1f, 1e-5);
    EXPECT_NEAR(mesh.mVUT[1], 0.5f, 1e-6);
    EXPECT_NEAR(mesh.mVUT[3], 1.0f, 1e-5);
    EXPECT_NEAR(mesh.mVVT[3], 0.3f, 1e-5);
    mesh.mVU[2] = 1.0f;
    mesh.mVV[2] = 1.0f;
    mesh.UpdateTransformedTex(45, 0, 180);
    EXPECT_NEAR(mesh.mVUT[2], 0.5f, 1e-5); // the corner turns beyond the edge ...
    EXPECT_EQ(mesh.mVVT[2], 1.0f);         // ... and is clamped

    // A tilt moves the centre along v; a narrower dome pulls points in.
    mesh.UpdateTransformedTex(0, 30, 180);
    EXPECT_NEAR(mesh.mVUT[1], 0.5f, 1e-4);
    EXPECT_NEAR(mesh.mVVT[1], 0.5f + 30.0f / 180.0f, 1e-3);
    mesh.UpdateTransformedTex(0, 0, 90);
    EXPECT_NEAR(mesh.mVUT[0], 0.5f - 0.4f * 0.5f, 1e-4);
    EXPECT_EQ(mesh.mFov, 90.0);
}

class DistortionGLTest : public GLTest {};

TEST_F(DistortionGLTest, DrawsTheTextureThroughTheMesh)
{
    ASSERT_TRUE(mbContextOk);
    TempDir dir;
    Distortion_cls mesh;
    EXPECT_NO_FATAL_FAILURE(mesh.GLDrawDistortedTexture(1.0, 1.0, false, 1)); // unloaded: nothing
    ASSERT_TRUE(mesh.ReadWavefrontObject(Write(dir, "g.obj", kGrid)));
    // A two-colour texture: bottom row red, top row blue.
    const unsigned char texels[] = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    ASSERT_TRUE(BeginOffscreen(40, 20));
    for (int flip : {1, -1}) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        mesh.SetGLSetting(40, 20);
        mesh.GLDrawDistortedTexture(2.0, 1.0, false, flip);
        const uint32_t top = PixelAt(20, 16), bottom = PixelAt(20, 3);
        // The mesh fills the window; flip -1 mirrors it vertically.
        EXPECT_EQ(PixelAt(1, 18) & 0xffffff00u, flip == 1 ? 0x0000ff00u : 0xff000000u);
        EXPECT_EQ(top, flip == 1 ? 0x0000ffffu : 0xff0000ffu) << flip;
        EXPECT_EQ(bottom, flip == 1 ? 0xff0000ffu : 0x0000ffffu) << flip;
    }
    // A wide u scale shows only the middle of the texture in u.
    const unsigned char columns[] = {0, 255, 0, 255, 255, 255, 0, 255, 0, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, columns);
    glClear(GL_COLOR_BUFFER_BIT);
    mesh.GLDrawDistortedTexture(2.0, 4.0, false, 1);
    EXPECT_EQ(PixelAt(2, 10), 0x00ff00ffu);  // u 0.375 at the left edge
    EXPECT_EQ(PixelAt(37, 10), 0xffffffffu); // u 0.625 at the right edge
    glDisable(GL_TEXTURE_2D);
    glDeleteTextures(1, &texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
