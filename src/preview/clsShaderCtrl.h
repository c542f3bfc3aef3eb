// The GLSL programs of the views, built from the source files under "GL/"
// when the first view sets up GL: "Phong" shades lit meshes and isosurfaces,
// "AlphaClip" draws text and image quads with alpha clipping, "BaseColor"
// draws one focal-blur sample. A program that did not build stays unusable
// for the run, and its begin operation does nothing, so the caller's
// fixed-function drawing is used unchanged.
#pragma once

#include <vector>

#include <wx/string.h>

class wxWindow;

// Always 0: the programs are always built.
int glslInit();
// Hands a source file to the shader: 0 read, 1 read short (not handed on),
// -1 not opened or not buffered (the reason printed to standard error).
int readShaderSource(unsigned int shader, const char* path);

class ShaderBase_cls {
public:
    // Records a compile or link failure: "Logs in " + label + newline + GL's
    // info log (the program's for a "Link:" label, else the shader's), only
    // when GL has something to say; glName -1 records "Unrecognized Error"
    // + label + newline instead.
    void AppendLog(int glName, const wxString& label);

    bool mbEnabled = false;
    bool mbInUse = true;
    std::vector<wxString> mVStrLog;

private:
    void AppendText(const wxString& text);
};

class ShaderItem_cls {
public:
    ShaderItem_cls() = default;
    ~ShaderItem_cls();
    ShaderItem_cls(const ShaderItem_cls&) = delete;
    ShaderItem_cls& operator=(const ShaderItem_cls&) = delete;

    // Stores the owner and the paths ("GL/" + each non-empty name) and
    // builds the program.
    void SetShaderInfo(ShaderBase_cls* owner, const wxString& vertex, const wxString& geometry,
                       const wxString& fragment, bool fromFiles);
    void MakeShader(bool fromFiles);

    bool IsUsable() const { return mbUsable; }
    unsigned int GetProgram() const { return mProgram; }

    wxString mStrVertexPath;
    wxString mStrGeometryPath;
    wxString mStrFragmentPath;

private:
    ShaderBase_cls* mpOwner = nullptr;
    unsigned int mProgram = 0;
    bool mbUsable = false;
};

class ShaderCtrl_cls : public ShaderBase_cls {
public:
    enum { SHADER_PHONG = 0, SHADER_ALPHACLIP = 1, SHADER_BASECOLOR = 2, SHADER_NUM = 3 };

    ShaderCtrl_cls() = default;

    // With enable set builds the three programs and looks up their uniforms;
    // ends with no program in use.
    void InitializeShader(wxWindow* view, bool enable);

    void BeginShaderPhong(int lightNumber, int dissolveMode);
    void BeginAlphaClipShaderBasic();
    void BeginBaseColorShader();
    void EndShader();
    void SetEnsembleShaderSetting(int sample);
    // Forgets the fog state, so that the next begin reads it again; the
    // views call it before each frame.
    void ClearStatus() { mFogMode = -1; }
    void SetCommonShaderSetting() {}

    // The fog code the shaders take: 0 without fog, 1 exp, 2 exp2, 3
    // linear, any other GL fog mode as it is.
    static int FogModeCode(bool fogOn, int glFogMode);
    // The three ensemble values of focal-blur sample n.
    struct Ensemble {
        float a[2];
        float b;
        float c[2];
    };
    static Ensemble EnsembleParams(int sample);

    const ShaderItem_cls& GetItem(int which) const { return mCItem[which]; }
    unsigned int GetProgramInUse() const { return mProgramInUse; }

private:
    void UseProgram(unsigned int program);
    int GetFogMode();

    ShaderItem_cls mCItem[SHADER_NUM];
    unsigned int mProgramInUse = 0;
    int mFogMode = -1;
    int mLastFogModeSet = -1;
    int mLastDissolveSet = -1;

    struct {
        int lightNumber = -1, textureImage1D = -1, textureImage2D = -1, textureMode = -1, fogMode = -1,
            lightRecieve = -1, useTexAlpha = -1, dissolveMode = -1, ensembleParamA = -1, ensembleParamB = -1,
            ensembleParamC = -1;
    } mPhong;
    struct {
        int textureImage = -1, fogMode = -1, clipThreshold = -1;
    } mAlphaClip;
    struct {
        int textureImage = -1, textureMode = -1, useTexAlpha = -1;
    } mBaseColor;
};
