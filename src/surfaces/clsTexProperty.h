// The surface material of a drawable scene object: where its colour comes
// from (one colour or a colour curve), how it is mapped (by value, by
// pattern, by image file), its finish, transparency, interior, mirror and
// bump patterns, and a few object options. The material is written into its
// owner's project block as 45 "Tex" lines and into POV-Ray scenes as
// texture, finish and interior text. Its opacity may follow a program value
// (the volume box's alpha) or a value of its owner's time-line parameters.
//
// The statics hold the data box (corners and rotation) that every material
// maps world points through; the box tree's root sets them.
#pragma once

#include <algorithm>

#include <string>
#include <vector>

#include <wx/string.h>

#include "base/clsConfItem.h"
#include "base/clsConfItemList.h"
#include "base/clsPovSerialize.h"

class FilterWithParameter_cls;
class PositionAndDirection_cls;
class PovRay_cls;

class TexProperty_cls : public PovSerialize_cls {
public:
    TexProperty_cls();
    TexProperty_cls(const TexProperty_cls& other);
    TexProperty_cls& operator=(const TexProperty_cls& other);
    // The material dialog lets go of a material that goes.
    ~TexProperty_cls();

    // ---- keyed settings
    // Registers the 45 items in their writing order; while the list applies
    // defaults every item takes its default.
    void ReDefineList();
    void SetToDefault();
    // The 45 "Tex" lines (no block marker: the owner wraps them).
    wxString Serialize();
    // Offers the line to every item; a linked plain value then follows
    // "TexAlpha=".
    void ReadStrLine(const std::wstring& line);

    // ---- opacity link (at most one is set)
    void LinkFilterParameter(FilterWithParameter_cls* filter, int n);
    void LinkAlphaParameter(double* value);
    double GetLinkedParam() const;

    // ---- box geometry shared by all materials
    static void SetBoxGeom(const double* min, const double* max, const double* rot);
    static bool IsRotationRequired();
    static void ConvertGlobal2LocalNoRot(const double* world, double* local);
    static void ConvertGlobal2Local(const double* world, double* local);
    // Bump-pattern scale relative to the box; layouts other than -1 to 2
    // (without uniform) leave out untouched.
    static void CalcScale(float* out, double s, bool uniform, int layout);

    // ---- GL colours of the preview (RGBA): the material's colour at
    // colour-curve position x (a mono colour ignores x) times the specular,
    // diffuse or ambient factor. A mono colour's alpha is the linked
    // opacity; a curve's alpha is the curve's own (1).
    std::vector<float> GetV4SpecularColor(float x) const { return GetV4Color(x, mCColorSpecular.mValue); }
    std::vector<float> GetV4DiffuseColor(float x) const { return GetV4Color(x, mCColorDiffuse.mValue); }
    std::vector<float> GetV4AmbientColor(float x) const { return GetV4Color(x, mCColorAmbient.mValue); }

    bool IsHalfMapping() const { return mCPatternType.mValue == 1; }
    bool IsUVPatternReady() const;

    // ---- density-file pigment
    void SetDensityFile(const wxString& name) { mstrDensityFile = name; }
    void SetTranslationForDensityFile(const wxString& text) { mstrDensityTranslation = text; }
    const wxString& GetDensityFile() const { return mstrDensityFile; }

    // ---- POV-Ray text (clsTexPropertyPov.cpp)
    // The texture body: pigment, placement, normal, finish reference. a is
    // the opacity factor (1 opaque); pigment is empty for the plain colour,
    // "MONOCOLOR" for colour0 alone, else a colour map.
    wxString GetPovStrTex(float a, const wxString& finish, const wxString& pigment, float sx, float sy, float sz,
                          bool ignored, bool uniformBump, int bumpLayout, const wxString& colour0,
                          const wxString& colour1, const wxString& colourHalf) const;
    wxString GetPovStrFinish(bool unused) const;
    wxString GetPovStrInterior() const;
    wxString GetPovStrObjectOption() const;
    wxString GetPovStrNormalAll(float sx, float sy, float sz, bool ignored, bool uniform, int layout) const;
    wxString GetPovStrNormal(int row, const float* scale) const;
    wxString GetPovStrPattern(const wxString& colourMap, const wxString& colour0, const wxString& colour1,
                              const wxString& colourHalf) const;
    // [0] a colour map, [1] the colour at 0, [2] at 1, [3] at 0.5; a is
    // the transmit amount.
    std::vector<wxString> GetVPovStrColors(int slot, float a) const;
    std::vector<wxString> GetVPovStrColorMap(int slot, float a) const;
    // The grass plug-in ("grasstex/grasstex.inc"): its include line and the
    // variables its macros read, and the textures that go inside the object.
    // Both are empty for any other plug-in type.
    wxString GetPovStrPluginsParameters(const PositionAndDirection_cls& camera, const wxString& groundColour,
                                        const wxString& flowerColour, const wxString& grassColour) const;
    wxString GetPovStrPluginsInObject(const wxString& finish) const;
    // Why the material cannot be written (a file name no scene can carry);
    // empty when it can. Writers check this before they write.
    wxString GetPovStrProblem() const;
    // The same for the image of the mapping "by imagefile" alone: the one
    // file the material itself names (a density file is the data's, given
    // to the material while a scene is written).
    wxString GetPovStrImageProblem() const;
    // The colour type as an int that table offsets (+9, -1) cannot push past
    // the int range; any type beyond the tables stays beyond them. The stored
    // value is kept as read.
    int ColorTypeIndex() const { return static_cast<int>(std::min<uint32_t>(mCColorType.mValue, 1u << 20)); }

private:
    std::vector<float> GetV4Color(float x, float factor) const;

public:
    // ---- fields, in writing order
    double* mpLinkedAlpha = nullptr;
    FilterWithParameter_cls* mpCLinkedFilter = nullptr;
    int mLinkedParamIndex = 0;
    ConfItemList_cls mCItemList;
    ConfItemUINT_cls mCColorType;
    ConfItemFLOATARRAY_cls mCColorArray;
    ConfItemUINT_cls mCMappingType;
    ConfItemUINT_cls mCMappingCoord;
    ConfItemUINT_cls mCPatternType;
    ConfItemUINT_cls mCPluginType;
    ConfItemFLOATARRAY_cls mCMappingPos;
    ConfItemFLOAT_cls mCMappingScale;
    ConfItemFLOAT_cls mCMappingTurb;
    ConfItemUINT_cls mCMappingAxis;
    ConfItemBOOL_cls mCMappingRepeat;
    ConfItemBOOL_cls mCMappingOptional;
    ConfItemFLOAT_cls mCColorSpecular;
    ConfItemFLOAT_cls mCColorDiffuse;
    ConfItemFLOAT_cls mCColorDiffuseBack;
    ConfItemFLOAT_cls mCColorAmbient;
    ConfItemFLOAT_cls mCColorRoughness;
    ConfItemUINT_cls mCTransmitType;
    ConfItemUINT_cls mCRenderType;
    ConfItemUINT_cls mCDissolve;
    ConfItemFLOAT_cls mCAlpha;
    ConfItemFLOAT_cls mCSubsurfaceFactor;
    ConfItemFLOAT_cls mCIOR;
    ConfItemFLOAT_cls mCDispersion;
    ConfItemFLOAT_cls mCFadeDistance;
    ConfItemFLOATARRAY_cls mCFadeColorArray;
    ConfItemFLOATARRAY_cls mCSubsurfaceColorArray;
    ConfItemUINT_cls mCReflectionType;
    ConfItemFLOAT_cls mCReflectionMin;
    ConfItemFLOAT_cls mCReflectionMax;
    ConfItemUINT_cls mCNormalPattern;
    ConfItemFLOAT_cls mCNormalDegree;
    ConfItemFLOAT_cls mCNormalScale;
    ConfItemFLOAT_cls mCNormalTurbulence;
    ConfItemUINT_cls mCNormalPattern1;
    ConfItemFLOAT_cls mCNormalDegree1;
    ConfItemFLOAT_cls mCNormalScale1;
    ConfItemFLOAT_cls mCNormalTurbulence1;
    ConfItemSTR_cls mCImagePath{"TexImagePath=", "NONE"};
    ConfItemUINT_cls mCImageMapping;
    ConfItemUINT_cls mCImageColoring;
    ConfItemBOOL_cls mCShadowOn;
    ConfItemBOOL_cls mCRadiosityOn;
    ConfItemBOOL_cls mCImageOn;
    ConfItemBOOL_cls mCReflectionOn;
    wxString mstrDensityFile;
    wxString mstrDensityTranslation;

    // ---- statics
    static double msBoxMinWorld[3], msBoxMaxWorld[3];
    static double msBoxRotParam[4];
    static double msRotZ0, msRotX0, msRotY0, msRotZ1;
    static double msSinZ0, msCosZ0, msSinX0, msCosX0, msSinY0, msCosY0, msSinZ1, msCosZ1;
    static double g2boxA[3], g2boxB[3], gcenter[3];
    static PovRay_cls* mspCPovRayLink;
};
