// Shader programs: built from the resource files, their begin operations
// setting the uniforms, the caches, and what a missing or broken file does.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <GL/gl.h>
#include <GL/glext.h>

#include "GLResourceSupport.h"
#include "harness/GLTest.h"
#include "harness/TestSupport.h"
#include "preview/clsShaderCtrl.h"

namespace fs = std::filesystem;

namespace {

// Builds three shader programs from files below the working directory and asks GL itself which
// uniforms the begin calls have set. InitializeShader has to run first; a begin call then puts its
// program in use and EndShader goes back to program 0. The fog state is kept between begin calls
// until ClearStatus, and an unchanged dissolve mode is not sent again, so the order of steps in
// the long test matters. Other tests remove or spoil copied files to see that one failed program
// leaves the rest usable.
class ShaderCtrlTest : public GLTest {
protected:
    GLint Uniformi(unsigned int program, const char* name)
    {
        // The -99 survives when the program has no such uniform: the location is then -1, and GL
        // raises an error without writing a value.
        GLint v = -99;
        glGetUniformiv(program, glGetUniformLocation(program, name), &v);
        return v;
    }
    float Uniformf(unsigned int program, const char* name, int component = 0)
    {
        // GL writes as many floats as the uniform has, up to four for a vector, so there is room
        // for four and component picks one.
        GLfloat v[4] = {-99, -99, -99, -99};
        glGetUniformfv(program, glGetUniformLocation(program, name), v);
        return v[component];
    }
    unsigned int Program(const ShaderCtrl_cls& ctrl, int which) { return ctrl.GetItem(which).GetProgram(); }
    GLint CurrentProgram()
    {
        GLint p = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &p);
        return p;
    }
    // A copy of the shader folder in a fresh directory, for files to miss or
    // break.
    void CopyShaders(const TempDir& dir)
    {
        // The copy keeps the folder name GL, because the shader paths, such as GL/Phong.vert,
        // start with it.
        fs::create_directories(dir.file("GL"));
        for (const auto& entry : fs::directory_iterator(std::string(BRANTHOLM_RESOURCE_DIR) + "/GL"))
            fs::copy_file(entry.path(), dir.file("GL/" + entry.path().filename().string()));
    }
};

} // namespace

TEST(ShaderValues, FogCodesAndEnsembleParameters)
{
    // With fog off the code is 0 whatever the mode says.
    EXPECT_EQ(ShaderCtrl_cls::FogModeCode(false, GL_LINEAR), 0);
    EXPECT_EQ(ShaderCtrl_cls::FogModeCode(true, GL_EXP), 1);
    EXPECT_EQ(ShaderCtrl_cls::FogModeCode(true, GL_EXP2), 2);
    EXPECT_EQ(ShaderCtrl_cls::FogModeCode(true, GL_LINEAR), 3);
    // A mode outside the three known ones is passed on as it is.
    EXPECT_EQ(ShaderCtrl_cls::FogModeCode(true, 0x1234), 0x1234);
    const ShaderCtrl_cls::Ensemble e = ShaderCtrl_cls::EnsembleParams(0);
    EXPECT_EQ(e.a[0], 0.0f);
    EXPECT_EQ(e.a[1], 0.0f);
    EXPECT_FLOAT_EQ(e.b, 43758.5453f);
    // For sample 0 the two values equal 100 * sin(0.1) and 100 * cos(0.1).
    EXPECT_NEAR(e.c[0], 9.9833, 1e-4);
    EXPECT_NEAR(e.c[1], 99.5004, 1e-4);
    const ShaderCtrl_cls::Ensemble e3 = ShaderCtrl_cls::EnsembleParams(3);
    // Half the sample number: 3 gives 1.5. In the next line b has grown by the full sample number,
    // from 43758.5453 to 43761.5453.
    EXPECT_EQ(e3.a[1], 1.5f);
    EXPECT_FLOAT_EQ(e3.b, 43761.5453f);
}

TEST_F(ShaderCtrlTest, AllThreeProgramsBuildAndTakeTheirUniforms)
{
    ASSERT_TRUE(mbContextOk);
    // The shader paths are relative, so the directory has to change before InitializeShader opens
    // them.
    WorkingDir cwd(BRANTHOLM_RESOURCE_DIR);
    EXPECT_EQ(glslInit(), 0);
    ShaderCtrl_cls ctrl;
    ctrl.InitializeShader(nullptr, true);
    // The first log entry goes into the failure message, but only if there is one, as an empty
    // list has no element 0.
    for (int i = 0; i < ShaderCtrl_cls::SHADER_NUM; ++i)
        ASSERT_TRUE(ctrl.GetItem(i).IsUsable()) << i << " " << (ctrl.mVStrLog.empty() ? "" : ctrl.mVStrLog[0]);
    EXPECT_TRUE(ctrl.mVStrLog.empty());
    // Building must not leave a program in use, or later fixed-pipeline drawing would run through
    // it.
    EXPECT_EQ(CurrentProgram(), 0);
    EXPECT_EQ(ctrl.GetItem(0).mStrVertexPath, "GL/Phong.vert");
    EXPECT_TRUE(ctrl.GetItem(0).mStrGeometryPath.empty());
    const unsigned int phong = Program(ctrl, ShaderCtrl_cls::SHADER_PHONG);
    // Every uniform of the interface is there.
    for (const char* name : {"lightNumber", "textureImage1D", "textureImage2D", "textureMode", "fogMode",
                             "lightRecieve", "useTexAlpha", "dissolveMode", "ensembleParamA", "ensembleParamB",
                             "ensembleParamC"})
        EXPECT_GE(glGetUniformLocation(phong, name), 0) << name;
    // A location of -1 would mean that the name is not declared or that the linker dropped it as
    // unused.
    for (const char* name : {"textureImage", "fogMode", "clipThreshold"})
        EXPECT_GE(glGetUniformLocation(Program(ctrl, 1), name), 0) << name;
    for (const char* name : {"textureImage", "textureMode", "useTexAlpha"})
        EXPECT_GE(glGetUniformLocation(Program(ctrl, 2), name), 0) << name;

    // Phong with linear fog and a bound 2D texture.
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // The texture needs no image, because nothing is drawn here and the mode follows the enabled
    // target.
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    ctrl.BeginShaderPhong(3, 1);
    EXPECT_EQ(CurrentProgram(), static_cast<GLint>(phong));
    EXPECT_EQ(Uniformi(phong, "fogMode"), 3);
    EXPECT_EQ(Uniformi(phong, "lightNumber"), 3);
    // 2 stands for an enabled 2D texture, 1 for 1D and 0 for none. The sampler of the enabled kind
    // reads unit 0 and the other is moved to unit 1, since GL refuses to draw with two sampler
    // types on one unit.
    EXPECT_EQ(Uniformi(phong, "textureMode"), 2);
    EXPECT_EQ(Uniformi(phong, "textureImage2D"), 0);
    EXPECT_EQ(Uniformi(phong, "textureImage1D"), 1);
    EXPECT_EQ(Uniformi(phong, "dissolveMode"), 1);
    // glGetUniformiv returns a single element per location. The first call therefore fills
    // receive[0] alone, and the last element needs a location of its own.
    GLint receive[7] = {};
    glGetUniformiv(phong, glGetUniformLocation(phong, "lightRecieve"), receive);
    glGetUniformiv(phong, glGetUniformLocation(phong, "lightRecieve[6]"), &receive[6]);
    EXPECT_EQ(receive[0], 1);
    EXPECT_EQ(receive[6], 1);

    // The same dissolve mode is not set again (a value put there by hand
    // survives); the fog state is read once until ClearStatus.
    glUniform1i(glGetUniformLocation(phong, "dissolveMode"), 9);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_1D);
    glFogi(GL_FOG_MODE, GL_EXP2);
    // Unlike fog, the texture target is looked at on each begin: textureMode turns to 1 and the
    // samplers swap units, while fogMode stays at 3 although GL now holds GL_EXP2.
    ctrl.BeginShaderPhong(2, 1);
    EXPECT_EQ(Uniformi(phong, "dissolveMode"), 9);
    EXPECT_EQ(Uniformi(phong, "fogMode"), 3);
    EXPECT_EQ(Uniformi(phong, "textureMode"), 1);
    EXPECT_EQ(Uniformi(phong, "textureImage1D"), 0);
    EXPECT_EQ(Uniformi(phong, "textureImage2D"), 1);
    // Makes the next begin read the fog state again, so GL_EXP2 arrives as code 2.
    ctrl.ClearStatus();
    ctrl.BeginShaderPhong(2, 4);
    EXPECT_EQ(Uniformi(phong, "fogMode"), 2);
    EXPECT_EQ(Uniformi(phong, "dissolveMode"), 4);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_FOG);
    // Fog has just been disabled; without this call the kept code 2 would be used again.
    ctrl.ClearStatus();
    ctrl.BeginShaderPhong(2, 4);
    EXPECT_EQ(Uniformi(phong, "fogMode"), 0);
    EXPECT_EQ(Uniformi(phong, "textureMode"), 0);

    // There is no EndShader in between: beginning another program replaces the one in use.
    ctrl.BeginAlphaClipShaderBasic();
    const unsigned int clip = Program(ctrl, ShaderCtrl_cls::SHADER_ALPHACLIP);
    EXPECT_EQ(CurrentProgram(), static_cast<GLint>(clip));
    EXPECT_FLOAT_EQ(Uniformf(clip, "clipThreshold"), 0.3f);
    EXPECT_EQ(Uniformi(clip, "fogMode"), 0);
    EXPECT_EQ(Uniformi(clip, "textureImage"), 0);

    ctrl.BeginBaseColorShader();
    const unsigned int base = Program(ctrl, ShaderCtrl_cls::SHADER_BASECOLOR);
    // Both texture targets were disabled above and the mode is still 2, so this program does not
    // follow them as Phong does.
    EXPECT_EQ(Uniformi(base, "textureMode"), 2);
    EXPECT_EQ(Uniformi(base, "useTexAlpha"), 0);
    ctrl.EndShader();
    EXPECT_EQ(CurrentProgram(), 0);
    EXPECT_EQ(ctrl.GetProgramInUse(), 0u);

    // Ensemble sample 0, then no program in use.
    ctrl.SetEnsembleShaderSetting(0);
    EXPECT_EQ(CurrentProgram(), 0);
    EXPECT_FLOAT_EQ(Uniformf(phong, "ensembleParamA", 1), 0.0f);
    EXPECT_FLOAT_EQ(Uniformf(phong, "ensembleParamB"), 43758.5453f);
    EXPECT_NEAR(Uniformf(phong, "ensembleParamC", 0), 9.9833, 1e-4);
    EXPECT_NEAR(Uniformf(phong, "ensembleParamC", 1), 99.5004, 1e-4);
    // With the flag off the call changes nothing: sample 5 would have made this 43763.5453, but
    // the value of sample 0 stays.
    ctrl.mbInUse = false;
    ctrl.SetEnsembleShaderSetting(5);
    EXPECT_FLOAT_EQ(Uniformf(phong, "ensembleParamB"), 43758.5453f);
    glDeleteTextures(1, &texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderCtrlTest, PhongShadesALitQuad)
{
    ASSERT_TRUE(mbContextOk);
    WorkingDir cwd(BRANTHOLM_RESOURCE_DIR);
    ShaderCtrl_cls ctrl;
    ctrl.InitializeShader(nullptr, true);
    ASSERT_TRUE(BeginOffscreen(16, 16));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A light with w = 0 is directional. It shines along the quad's normal, so the diffuse factor
    // is 1 and the material colour comes out unscaled.
    const GLfloat light[4] = {0, 0, 1, 0}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
    // GL transforms the position by the modelview matrix in force at this call, so the identity
    // has to be loaded before.
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    // With black ambient and specular light, diffuse is all that adds to the pixel.
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_SPECULAR, black);
    const GLfloat ambient[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // Both matrices are the identity, so corners at -1 and 1 cover the whole viewport and the
    // pixel read at (8, 8) lies well inside.
    auto quad = [](float r, float g, float b) {
        glColor3f(r, g, b);
        glNormal3f(0, 0, 1);
        glBegin(GL_QUADS);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
    };
    // The program lights the material's colours, as the fixed pipeline
    // does: the current colour where it tracks the material, else the
    // material set with glMaterial.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    ctrl.BeginShaderPhong(1, 0);
    quad(0.2f, 0.6f, 0.8f);
    ctrl.EndShader();
    // 0.2, 0.6 and 0.8 of 255 are 51, 153 and 204, the current colour.
    EXPECT_TRUE(Near(&ReadPixelsRGBA(8, 8, 1, 1)[0], 51, 153, 204, 255, 2));
    glDisable(GL_COLOR_MATERIAL);
    const GLfloat material[4] = {0.6f, 0.2f, 0.4f, 1.0f};
    // Set after colour tracking is off, since a tracked material ignores glMaterial and keeps
    // following the current colour.
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material);
    ctrl.BeginShaderPhong(1, 0);
    quad(0.2f, 0.6f, 0.8f);
    ctrl.EndShader();
    // 0.6, 0.2 and 0.4 of 255: the material's colour, while the colour passed to quad has no
    // effect.
    EXPECT_TRUE(Near(&ReadPixelsRGBA(8, 8, 1, 1)[0], 153, 51, 102, 255, 2));
    // Puts GL's default diffuse material back.
    const GLfloat standard[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, standard);
    // No lights: only the (black) scene ambient.
    ctrl.BeginShaderPhong(0, 0);
    quad(0.2f, 0.6f, 0.8f);
    ctrl.EndShader();
    EXPECT_TRUE(Near(&ReadPixelsRGBA(8, 8, 1, 1)[0], 0, 0, 0, 255, 1));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderCtrlTest, MissingFragmentFileLeavesPhongANoOp)
{
    ASSERT_TRUE(mbContextOk);
    TempDir dir;
    CopyShaders(dir);
    fs::remove(dir.file("GL/Phong.frag"));
    WorkingDir cwd(dir.path());
    ShaderCtrl_cls ctrl;
    // Only InitializeShader runs while stderr is captured, so the text searched below comes from
    // loading the shaders.
    testing::internal::CaptureStderr();
    ctrl.InitializeShader(nullptr, true);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("GL/Phong.frag: No such file or directory"), std::string::npos) << err;
    EXPECT_FALSE(ctrl.GetItem(ShaderCtrl_cls::SHADER_PHONG).IsUsable());
    EXPECT_TRUE(ctrl.GetItem(ShaderCtrl_cls::SHADER_ALPHACLIP).IsUsable());
    EXPECT_TRUE(ctrl.GetItem(ShaderCtrl_cls::SHADER_BASECOLOR).IsUsable());
    EXPECT_TRUE(ctrl.mVStrLog.empty()); // a missing file is not a compile failure
    // Beginning an unusable program leaves program 0 in use, and so does the ensemble setting,
    // which writes to the same program.
    ctrl.BeginShaderPhong(2, 0);
    EXPECT_EQ(CurrentProgram(), 0);
    ctrl.SetEnsembleShaderSetting(1);
    EXPECT_EQ(CurrentProgram(), 0);
    // The other programs are not affected by the missing file and can still be begun.
    ctrl.BeginAlphaClipShaderBasic();
    EXPECT_NE(CurrentProgram(), 0);
    ctrl.EndShader();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderCtrlTest, BrokenShaderIsLogged)
{
    ASSERT_TRUE(mbContextOk);
    TempDir dir;
    CopyShaders(dir);
    // The undeclared name stops this file at the compile stage, while the next one gets as far as
    // linking.
    std::ofstream(dir.file("GL/AlphaClip.frag"), std::ios::trunc) << "#version 120\nvoid main() { nonsense; }\n";
    // A vertex and a fragment stage that compile but cannot link together.
    std::ofstream(dir.file("GL/BaseColor.frag"), std::ios::trunc)
        << "#version 120\nvarying vec4 missingFromVertex;\nvoid main() { gl_FragColor = missingFromVertex; }\n";
    // Entered after both files are spoiled and before InitializeShader reads them.
    WorkingDir cwd(dir.path());
    ShaderCtrl_cls ctrl;
    ctrl.InitializeShader(nullptr, true);
    EXPECT_TRUE(ctrl.GetItem(ShaderCtrl_cls::SHADER_PHONG).IsUsable());
    EXPECT_FALSE(ctrl.GetItem(ShaderCtrl_cls::SHADER_ALPHACLIP).IsUsable());
    EXPECT_FALSE(ctrl.GetItem(ShaderCtrl_cls::SHADER_BASECOLOR).IsUsable());
    ASSERT_FALSE(ctrl.mVStrLog.empty());
    // Both failures are looked for in the first entry: short logs are joined there and do not get
    // one entry each.
    const wxString log = ctrl.mVStrLog[0];
    EXPECT_TRUE(log.StartsWith("Logs in GL/AlphaClip.frag\n")) << log;
    EXPECT_NE(log.Find("Logs in Link:GL/BaseColor.vertAnd Other\n"), wxNOT_FOUND) << log;
    // Neither program is usable, so both begin calls leave program 0 in use.
    ctrl.BeginAlphaClipShaderBasic();
    ctrl.BeginBaseColorShader();
    EXPECT_EQ(CurrentProgram(), 0);
}

TEST(ShaderLog, UnrecognisedAndLongLogs)
{
    // Runs without the GL fixture, as an unrecognised kind of log needs no context.
    ShaderBase_cls base;
    // -1 is no known kind, so the text gets the prefix for unrecognised errors and a newline at
    // the end.
    base.AppendLog(-1, "X");
    ASSERT_EQ(base.mVStrLog.size(), 1u);
    EXPECT_EQ(base.mVStrLog[0], "Unrecognized ErrorX\n");
    // Entries grow until past 1023 characters, then a new one starts.
    const wxString long1(wxUniChar('a'), 1020);
    // The first entry holds 20 characters. This text adds 18 for the prefix, 1020 and a newline,
    // which makes 1059. The length is judged before adding, so it still joins the first entry, and
    // the next one has to start a second.
    base.AppendLog(-1, long1);
    ASSERT_EQ(base.mVStrLog.size(), 1u);
    base.AppendLog(-1, "Y");
    EXPECT_EQ(base.mVStrLog.size(), 2u);
    EXPECT_EQ(base.mVStrLog[1], "Unrecognized ErrorY\n");
}
