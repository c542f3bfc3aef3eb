/*
 * Loads GLSL sources, compiles and links them into programs, and switches those programs on and
 * off around the views' drawing. InitializeShader needs a current GL context; it builds each item
 * and keeps the uniform locations that the begin operations write to later. Program changes pass
 * through UseProgram, which remembers the program in use, and the fog state is read from GL once
 * and kept until ClearStatus. Build failures end up in the owner's log, and the item concerned
 * stays unusable without stopping the others.
 */
#include "preview/clsShaderCtrl.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <GL/gl.h>
#include <GL/glext.h>

#include "base/clsFilename.h"

int glslInit() { return 0; }

// Finds the size by seeking to the end, reads the whole file and hands it over with an explicit
// length, so the buffer needs no terminating zero. GL copies the text, which is why the buffer can
// be freed straight afterwards.
int readShaderSource(unsigned int shader, const char* path)
{
    FILE* fp = FilenameWX_cls::OpenForReading(wxString(path));
    if (fp == nullptr) {
        std::perror(path);
        return -1;
    }
    std::fseek(fp, 0L, SEEK_END);
    const long size = std::ftell(fp);
    // A failed ftell gives -1 and takes the same way out as a failed allocation. The extra byte
    // keeps the request above zero for an empty file, where malloc(0) might return null.
    char* buffer = size >= 0 ? static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1)) : nullptr;
    if (buffer == nullptr) {
        std::fputs("Could not allocate read buffer.\n", stderr);
        std::fclose(fp);
        return -1;
    }
    std::fseek(fp, 0L, SEEK_SET);
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(size), fp);
    std::fclose(fp);
    const bool full = got == static_cast<size_t>(size);
    if (full) {
        const GLchar* source = buffer;
        const GLint length = static_cast<GLint>(size);
        glShaderSource(shader, 1, &source, &length);
    } else {
        std::fprintf(stderr, "Could not read file: %s.\n", path);
    }
    std::free(buffer);
    return full ? 0 : 1;
}

// ---------------------------------------------------------------------------

void ShaderBase_cls::AppendText(const wxString& text)
{
    // The length is tested before appending, so an entry can grow past 1023 characters: 1000 plus
    // a text of 500 makes one entry of 1500, and the next text then starts a new entry.
    if (!mVStrLog.empty() && mVStrLog.back().length() <= 1023)
        mVStrLog.back() += text;
    else
        mVStrLog.push_back(text);
}

void ShaderBase_cls::AppendLog(int glName, const wxString& label)
{
    if (glName == -1) {
        AppendText("Unrecognized Error" + label + "\n");
        return;
    }
    const GLuint name = static_cast<GLuint>(glName);
    // Programs and shaders have separate GL queries, and the label alone decides which is used. A
    // label for a program must therefore contain "Link:", and a shader's must not.
    const bool program = label.Contains("Link:");
    GLint length = 0;
    if (program)
        glGetProgramiv(name, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(name, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in the length, so 1 also means an empty log.
    if (length <= 1)
        return;
    std::string info(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    if (program)
        glGetProgramInfoLog(name, length, &written, &info[0]);
    else
        glGetShaderInfoLog(name, length, &written, &info[0]);
    // The written count leaves out the terminating zero, so this cuts it off the string.
    info.resize(static_cast<size_t>(written));
    if (info.empty())
        return;
    AppendText("Logs in " + label + "\n" + wxString::FromUTF8(info.c_str()));
}

// ---------------------------------------------------------------------------

ShaderItem_cls::~ShaderItem_cls()
{
    // Deleting the program needs the GL context still current when the item is destroyed.
    if (mProgram != 0)
        glDeleteProgram(mProgram);
}

void ShaderItem_cls::SetShaderInfo(ShaderBase_cls* owner, const wxString& vertex, const wxString& geometry,
                                   const wxString& fragment, bool fromFiles)
{
    mpOwner = owner;
    mStrVertexPath = vertex.empty() ? wxString() : "GL/" + vertex;
    mStrGeometryPath = geometry.empty() ? wxString() : "GL/" + geometry;
    mStrFragmentPath = fragment.empty() ? wxString() : "GL/" + fragment;
    MakeShader(fromFiles);
}

void ShaderItem_cls::MakeShader(bool fromFiles)
{
    // Cleared first, so that every early return leaves the item unusable; it is set again only
    // after a successful link.
    mbUsable = false;
    if (!fromFiles)
        return;
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    // Shader objects are freed on every way out; a linked program keeps
    // what it needs.
    auto fail = [&](GLuint logged, const wxString& label) {
        // A name of 0 means a source file could not be read: there is no GL log to fetch, so
        // nothing is recorded here.
        if (mpOwner != nullptr && logged != 0)
            mpOwner->AppendLog(static_cast<int>(logged), label);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        mbUsable = false;
    };
    // The fragment file is read even when the vertex file failed, so that one run reports both if
    // both are missing.
    bool usable = readShaderSource(vertex, mStrVertexPath.fn_str()) != -1;
    if (readShaderSource(fragment, mStrFragmentPath.fn_str()) == -1 || !usable)
        return fail(0, wxString());
    GLint status = GL_FALSE;
    glCompileShader(vertex);
    glGetShaderiv(vertex, GL_COMPILE_STATUS, &status);
    if (status == GL_FALSE)
        return fail(vertex, mStrVertexPath);
    glCompileShader(fragment);
    glGetShaderiv(fragment, GL_COMPILE_STATUS, &status);
    if (status == GL_FALSE)
        return fail(fragment, mStrFragmentPath);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_FALSE) {
        // The log has to be fetched while the program still exists, so the program is deleted
        // after this call and not before it.
        fail(program, "Link:" + mStrVertexPath + "And Other");
        glDeleteProgram(program);
        return;
    }
    // GL only marks an attached shader for deletion here and frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // An earlier program is given up only now that its successor has linked.
    if (mProgram != 0)
        glDeleteProgram(mProgram);
    mProgram = program;
    mbUsable = true;
}

// ---------------------------------------------------------------------------

void ShaderCtrl_cls::InitializeShader(wxWindow* /*view*/, bool enable)
{
    // Stored even when false, since SetEnsembleShaderSetting tests it before it touches GL.
    mbEnabled = enable;
    if (!enable)
        return;
    mCItem[SHADER_PHONG].SetShaderInfo(this, "Phong.vert", wxString(), "Phong.frag", true);
    mCItem[SHADER_ALPHACLIP].SetShaderInfo(this, "AlphaClip.vert", wxString(), "AlphaClip.frag", true);
    mCItem[SHADER_BASECOLOR].SetShaderInfo(this, "BaseColor.vert", wxString(), "BaseColor.frag", true);

    // Locations belong to one linked program and must be looked up again after a rebuild. A
    // uniform the linker dropped gives -1, and GL silently ignores writes to that location, so the
    // begin operations need no test for it.
    if (mCItem[SHADER_PHONG].IsUsable()) {
        const GLuint p = mCItem[SHADER_PHONG].GetProgram();
        UseProgram(p);
        mPhong.lightNumber = glGetUniformLocation(p, "lightNumber");
        mPhong.textureImage1D = glGetUniformLocation(p, "textureImage1D");
        mPhong.textureImage2D = glGetUniformLocation(p, "textureImage2D");
        mPhong.textureMode = glGetUniformLocation(p, "textureMode");
        mPhong.fogMode = glGetUniformLocation(p, "fogMode");
        mPhong.lightRecieve = glGetUniformLocation(p, "lightRecieve");
        mPhong.useTexAlpha = glGetUniformLocation(p, "useTexAlpha");
        mPhong.dissolveMode = glGetUniformLocation(p, "dissolveMode");
        mPhong.ensembleParamA = glGetUniformLocation(p, "ensembleParamA");
        mPhong.ensembleParamB = glGetUniformLocation(p, "ensembleParamB");
        mPhong.ensembleParamC = glGetUniformLocation(p, "ensembleParamC");
    }
    if (mCItem[SHADER_ALPHACLIP].IsUsable()) {
        const GLuint p = mCItem[SHADER_ALPHACLIP].GetProgram();
        UseProgram(p);
        mAlphaClip.textureImage = glGetUniformLocation(p, "textureImage");
        mAlphaClip.fogMode = glGetUniformLocation(p, "fogMode");
        mAlphaClip.clipThreshold = glGetUniformLocation(p, "clipThreshold");
    }
    if (mCItem[SHADER_BASECOLOR].IsUsable()) {
        const GLuint p = mCItem[SHADER_BASECOLOR].GetProgram();
        UseProgram(p);
        mBaseColor.textureImage = glGetUniformLocation(p, "textureImage");
        mBaseColor.textureMode = glGetUniformLocation(p, "textureMode");
        mBaseColor.useTexAlpha = glGetUniformLocation(p, "useTexAlpha");
    }
    // Leaves fixed-function drawing active and brings the remembered program back to 0.
    UseProgram(0);
}

// Skips the GL call when the program is already current. This holds only while this method makes
// the changes: a direct glUseProgram elsewhere would leave mProgramInUse stale, and a needed
// switch could be skipped.
void ShaderCtrl_cls::UseProgram(unsigned int program)
{
    if (program == mProgramInUse)
        return;
    glUseProgram(program);
    mProgramInUse = program;
}

int ShaderCtrl_cls::FogModeCode(bool fogOn, int glFogMode)
{
    if (!fogOn)
        return 0;
    switch (glFogMode) {
    case GL_EXP:
        return 1;
    case GL_EXP2:
        return 2;
    case GL_LINEAR:
        return 3;
    default:
        return glFogMode;
    }
}

// Reads GL once and then answers from mFogMode, where -1 stands for not read yet. With fog on and
// GL_LINEAR set it returns 3 until ClearStatus, even if the fog changes in between.
int ShaderCtrl_cls::GetFogMode()
{
    if (mFogMode == -1) {
        GLint mode = 0;
        glGetIntegerv(GL_FOG_MODE, &mode);
        mFogMode = FogModeCode(glIsEnabled(GL_FOG) == GL_TRUE, mode);
    }
    return mFogMode;
}

// The program must be current before any glUniform call, as these write to the program in use. The
// texture kind comes from GL's state at this moment, so the caller enables and binds its texture
// first.
void ShaderCtrl_cls::BeginShaderPhong(int lightNumber, int dissolveMode)
{
    if (!mCItem[SHADER_PHONG].IsUsable())
        return;
    UseProgram(mCItem[SHADER_PHONG].GetProgram());
    const int fog = GetFogMode();
    GLint bound2D = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound2D);
    int kind = 0;
    // 2D wins when both kinds are enabled, but only with a texture bound; an enabled 2D target
    // with name 0 falls through to the 1D test.
    if (glIsEnabled(GL_TEXTURE_2D) && bound2D != 0)
        kind = 2;
    else if (glIsEnabled(GL_TEXTURE_1D))
        kind = 1;
    // Samplers of two kinds must not read the same unit: the one not in use
    // is parked on unit 1.
    glUniform1i(mPhong.textureImage2D, kind == 1 ? 1 : 0);
    glUniform1i(mPhong.textureImage1D, kind == 1 ? 0 : 1);
    // Uniform values stay in the program between uses, so fog and dissolve are sent only when they
    // differ from the last value sent. The start value -1 makes the first fog code go out.
    if (fog != mLastFogModeSet) {
        glUniform1i(mPhong.fogMode, fog);
        mLastFogModeSet = fog;
    }
    if (dissolveMode != mLastDissolveSet) {
        glUniform1i(mPhong.dissolveMode, dissolveMode);
        mLastDissolveSet = dissolveMode;
    }
    glUniform1i(mPhong.lightNumber, lightNumber);
    static const GLint kAllLights[7] = {1, 1, 1, 1, 1, 1, 1};
    glUniform1iv(mPhong.lightRecieve, 7, kAllLights);
    glUniform1i(mPhong.textureMode, kind);
}

void ShaderCtrl_cls::BeginAlphaClipShaderBasic()
{
    if (!mCItem[SHADER_ALPHACLIP].IsUsable())
        return;
    UseProgram(mCItem[SHADER_ALPHACLIP].GetProgram());
    glUniform1f(mAlphaClip.clipThreshold, 0.3f);
    glUniform1i(mAlphaClip.fogMode, GetFogMode());
}

void ShaderCtrl_cls::BeginBaseColorShader()
{
    if (!mCItem[SHADER_BASECOLOR].IsUsable())
        return;
    UseProgram(mCItem[SHADER_BASECOLOR].GetProgram());
    glUniform1i(mBaseColor.textureImage, 0);
    glUniform1i(mBaseColor.textureMode, 2);
    glUniform1i(mBaseColor.useTexAlpha, 0);
}

void ShaderCtrl_cls::EndShader() { UseProgram(0); }

// Derives the values from the sample number alone, so a sample gets the same values on each run.
// Sample 4 gives a = (4, 2), b of about 43762.5 and c = 100 times the sine and cosine of 0.5,
// about (47.9, 87.8).
ShaderCtrl_cls::Ensemble ShaderCtrl_cls::EnsembleParams(int sample)
{
    const float n = static_cast<float>(sample);
    Ensemble e;
    e.a[0] = n;
    e.a[1] = 0.5f * n;
    e.b = n + 43758.5453f;
    e.c[0] = static_cast<float>(100.0 * std::sin((sample + 1) * 0.1));
    e.c[1] = static_cast<float>(100.0 * std::cos((sample + 1) * 0.1));
    return e;
}

// The values stay in the Phong program after it is switched off, so a later BeginShaderPhong draws
// with them. It ends with no program in use: call it before a begin, not between a begin and its
// drawing.
void ShaderCtrl_cls::SetEnsembleShaderSetting(int sample)
{
    if (!mbEnabled || !mbInUse || !mCItem[SHADER_PHONG].IsUsable())
        return;
    UseProgram(mCItem[SHADER_PHONG].GetProgram());
    const Ensemble e = EnsembleParams(sample);
    glUniform2f(mPhong.ensembleParamA, e.a[0], e.a[1]);
    glUniform1f(mPhong.ensembleParamB, e.b);
    glUniform2f(mPhong.ensembleParamC, e.c[0], e.c[1]);
    UseProgram(0);
}
