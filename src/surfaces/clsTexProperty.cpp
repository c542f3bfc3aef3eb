/*
 * Keeps the settings of one surface material, moves them to and from keyed text lines, gives the
 * preview its colours and maps world points into the shared data box. The settings live in items
 * that a list points to; defaults, writing and reading go through that list, which ReDefineList
 * builds. Opacity can be tied to an outside double or to a filter value: Serialize pulls the
 * double in, ReadStrLine pushes it back out, and GetV4Color reads either through GetLinkedParam.
 * The box is static state, so SetBoxGeom has to run before the conversions mean anything, and it
 * changes the result for all materials at once.
 */
#include "surfaces/clsTexProperty.h"

#include <algorithm>
#include <cmath>

#include "animation/clsParameters.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "surfaces/clsSurfacesSeam.h"
#include "surfaces/clsTexPropertyCtrl.h"

double TexProperty_cls::msBoxMinWorld[3] = {0.0, 0.0, 0.0};
double TexProperty_cls::msBoxMaxWorld[3] = {0.0, 0.0, 0.0};
double TexProperty_cls::msBoxRotParam[4] = {0.0, 0.0, 0.0, 0.0};
double TexProperty_cls::msRotZ0 = 0.0;
double TexProperty_cls::msRotX0 = 0.0;
double TexProperty_cls::msRotY0 = 0.0;
double TexProperty_cls::msRotZ1 = 0.0;
double TexProperty_cls::msSinZ0 = 0.0;
// Sine 0 and cosine 1 match the zero angles above, so the rotation steps leave a point unchanged
// until SetBoxGeom stores real angles.
double TexProperty_cls::msCosZ0 = 1.0;
double TexProperty_cls::msSinX0 = 0.0;
double TexProperty_cls::msCosX0 = 1.0;
double TexProperty_cls::msSinY0 = 0.0;
double TexProperty_cls::msCosY0 = 1.0;
double TexProperty_cls::msSinZ1 = 0.0;
double TexProperty_cls::msCosZ1 = 1.0;
// With factor and offset both 0, every world point maps to local 0 until SetBoxGeom has run.
double TexProperty_cls::g2boxA[3] = {0.0, 0.0, 0.0};
double TexProperty_cls::g2boxB[3] = {0.0, 0.0, 0.0};
double TexProperty_cls::gcenter[3] = {0.0, 0.0, 0.0};
PovRay_cls* TexProperty_cls::mspCPovRayLink = nullptr;

TexProperty_cls::TexProperty_cls()
{
    // Fills the items and builds the list that ReadStrLine and Serialize work through. The colour
    // type gets no range below because its limit depends on the curves present when a line is
    // read.
    SetToDefault();
    // Planar, spherical and cylindrical are the projections the dialog
    // offers; the renderer stops at any map type of a file it does not know,
    // so one past them is held at the nearest.
    mCImageMapping.SetReadRange(0, 2);
    // The other choices of a file keep to the dialog's lists.
    mCMappingType.SetReadRange(0, 3);
    mCMappingCoord.SetReadRange(0, 1);
    mCImageColoring.SetReadRange(0, 1);
    mCPatternType.SetReadRange(0, 12);
    mCPluginType.SetReadRange(0, 0);
    mCMappingAxis.SetReadRange(0, 2);
    mCTransmitType.SetReadRange(0, 2);
    mCRenderType.SetReadRange(0, 1);
    mCDissolve.SetReadRange(0, 2);
    mCNormalPattern.SetReadRange(0, 11);
    mCNormalPattern1.SetReadRange(0, 11);
    mCReflectionType.SetReadRange(0, 2);
}

// Goes through the assignment so that the new list is built over this object's own items. A member
// that the assignment leaves out would keep its initial value in each copy.
TexProperty_cls::TexProperty_cls(const TexProperty_cls& other) : PovSerialize_cls(other)
{
    *this = other;
}

TexProperty_cls::~TexProperty_cls()
{
    // Whatever owned this material, the one dialog must never write into it
    // once it is gone.
    TexPropertyCtrl_cls::DisconnectIfConnected(this);
}

// Copies member by member, because the item list holds addresses and has to be rebuilt rather than
// copied. A new setting needs a line here as well as in ReDefineList, or copies lose it.
TexProperty_cls& TexProperty_cls::operator=(const TexProperty_cls& other)
{
    if (this == &other)
        return *this;
    // The links are copied as plain pointers, so both materials then follow the same double or
    // filter. Neither material owns the target, which must outlive the link.
    mpLinkedAlpha = other.mpLinkedAlpha;
    mpCLinkedFilter = other.mpCLinkedFilter;
    mLinkedParamIndex = other.mLinkedParamIndex;
    mCColorType = other.mCColorType;
    mCColorArray = other.mCColorArray;
    mCMappingType = other.mCMappingType;
    mCMappingCoord = other.mCMappingCoord;
    mCPatternType = other.mCPatternType;
    mCPluginType = other.mCPluginType;
    mCMappingPos = other.mCMappingPos;
    mCMappingScale = other.mCMappingScale;
    mCMappingTurb = other.mCMappingTurb;
    mCMappingAxis = other.mCMappingAxis;
    mCMappingRepeat = other.mCMappingRepeat;
    mCMappingOptional = other.mCMappingOptional;
    mCColorSpecular = other.mCColorSpecular;
    mCColorDiffuse = other.mCColorDiffuse;
    mCColorDiffuseBack = other.mCColorDiffuseBack;
    mCColorAmbient = other.mCColorAmbient;
    mCColorRoughness = other.mCColorRoughness;
    mCTransmitType = other.mCTransmitType;
    mCRenderType = other.mCRenderType;
    mCDissolve = other.mCDissolve;
    mCAlpha = other.mCAlpha;
    mCSubsurfaceFactor = other.mCSubsurfaceFactor;
    mCIOR = other.mCIOR;
    mCDispersion = other.mCDispersion;
    mCFadeDistance = other.mCFadeDistance;
    mCFadeColorArray = other.mCFadeColorArray;
    mCSubsurfaceColorArray = other.mCSubsurfaceColorArray;
    mCReflectionType = other.mCReflectionType;
    mCReflectionMin = other.mCReflectionMin;
    mCReflectionMax = other.mCReflectionMax;
    mCNormalPattern = other.mCNormalPattern;
    mCNormalDegree = other.mCNormalDegree;
    mCNormalScale = other.mCNormalScale;
    mCNormalTurbulence = other.mCNormalTurbulence;
    mCNormalPattern1 = other.mCNormalPattern1;
    mCNormalDegree1 = other.mCNormalDegree1;
    mCNormalScale1 = other.mCNormalScale1;
    mCNormalTurbulence1 = other.mCNormalTurbulence1;
    mCImagePath = other.mCImagePath;
    mCImageMapping = other.mCImageMapping;
    mCImageColoring = other.mCImageColoring;
    mCShadowOn = other.mCShadowOn;
    mCRadiosityOn = other.mCRadiosityOn;
    mCImageOn = other.mCImageOn;
    mCReflectionOn = other.mCReflectionOn;
    // These two texts are not in the item list: assignment carries them over, but Serialize does
    // not write them and SetToDefault does not reset them.
    mstrDensityFile = other.mstrDensityFile;
    mstrDensityTranslation = other.mstrDensityTranslation;
    // The copied list would point at the other record's items.
    mCItemList.mbSetDefault = false;
    // The default flag is off during this call because registering with it on would replace the
    // values just copied by the defaults. The other record's flag is taken over only afterwards.
    ReDefineList();
    mCItemList.mbSetDefault = other.mCItemList.mbSetDefault;
    return *this;
}

// Each entry ties an item to its key and its default text. The order here is the order of the
// written lines, and the keys must stay as they are for existing project text to be read back.
void TexProperty_cls::ReDefineList()
{
    ConfItemList_cls& l = mCItemList;
    // Serialize calls this on each write, so without the clearing the list would grow by another
    // full set of entries every time.
    l.Clear();
    l.Add(&mCColorType, "TexColorType=", "0");
    l.Add(&mCColorArray, "TexColorArray=", "1 1 0.5");
    l.Add(&mCMappingType, "TexMappingType=", "0");
    l.Add(&mCMappingCoord, "TexMappingCoord=", "0");
    l.Add(&mCPatternType, "TexPatternType=", "0");
    l.Add(&mCPluginType, "TexPluginType=", "0");
    l.Add(&mCMappingPos, "TexMappingPos=", "0 0 0");
    l.Add(&mCMappingScale, "TexMappingScale=", "1");
    l.Add(&mCMappingTurb, "TexMappingTurb=", "0");
    l.Add(&mCMappingAxis, "TexMappingAxis=", "2");
    l.Add(&mCMappingRepeat, "TexMappingRepeat=", "1");
    l.Add(&mCMappingOptional, "TexMappingOptional=", "0");
    l.Add(&mCColorSpecular, "TexColorSpecular=", "0.1");
    l.Add(&mCColorDiffuse, "TexColorDiffuse=", "0.8");
    l.Add(&mCColorDiffuseBack, "TexColorDiffuseBack=", "0");
    l.Add(&mCColorAmbient, "TexColorAmbient=", "0.2");
    l.Add(&mCColorRoughness, "TexColorRoughness=", "0.02");
    l.Add(&mCTransmitType, "TexTransmitType=", "0");
    l.Add(&mCRenderType, "TexRenderType=", "0");
    l.Add(&mCDissolve, "TexDissolve=", "0");
    l.Add(&mCAlpha, "TexAlpha=", "0");
    l.Add(&mCSubsurfaceFactor, "TexSubsurfaceFactor=", "0");
    l.Add(&mCIOR, "TexIOR=", "1");
    l.Add(&mCDispersion, "TexDispersion=", "1");
    l.Add(&mCFadeDistance, "TexFadeDistance=", "0");
    l.Add(&mCFadeColorArray, "TexFadeColorArray=", "0.5 1 1");
    l.Add(&mCSubsurfaceColorArray, "TexSubsurfaceColorArray=", "1 1 1");
    l.Add(&mCReflectionType, "TexColorReflectionType=", "0");
    l.Add(&mCReflectionMin, "TexColorReflectionMin=", "0");
    l.Add(&mCReflectionMax, "TexColorReflectionMax=", "0");
    l.Add(&mCNormalPattern, "TexNormalPattern=", "0");
    l.Add(&mCNormalDegree, "TexNormalDegree=", "0.2");
    l.Add(&mCNormalScale, "TexNormalScale=", "0.1");
    l.Add(&mCNormalTurbulence, "TexNormalTurbulence=", "0");
    l.Add(&mCNormalPattern1, "TexNormalPattern1=", "0");
    l.Add(&mCNormalDegree1, "TexNormalDegree1=", "0.2");
    l.Add(&mCNormalScale1, "TexNormalScale1=", "0.1");
    l.Add(&mCNormalTurbulence1, "TexNormalTurbulence1=", "0");
    // An empty default keeps the path: resetting a material keeps its image.
    l.Add(&mCImagePath, "TexImagePath=", "");
    l.Add(&mCImageMapping, "TexImageMapping=", "0");
    l.Add(&mCImageColoring, "TexImageColoring=", "0");
    l.Add(&mCShadowOn, "TexShadowOn=", "1");
    l.Add(&mCRadiosityOn, "TexRadiosityOn=", "1");
    l.Add(&mCImageOn, "TexImageOn=", "1");
    l.Add(&mCReflectionOn, "TexReflectionOn=", "1");
}

// Resetting is a side effect of registering: with the flag on, adding an item also gives it its
// default. The flag goes off again so that the rebuild in Serialize keeps the current values. The
// opacity links are left alone.
void TexProperty_cls::SetToDefault()
{
    mCItemList.mbSetDefault = true;
    ReDefineList();
    mCItemList.mbSetDefault = false;
}

wxString TexProperty_cls::Serialize()
{
    ReDefineList();
    // The linked double is the master value while the program runs, so the item is refreshed from
    // it just before writing. A filter link does not touch the item, which is then written as it
    // stands.
    if (mpLinkedAlpha != nullptr)
        mCAlpha.mValue = static_cast<float>(*mpLinkedAlpha);
    return mCItemList.SerializeAll();
}

void TexProperty_cls::ReadStrLine(const std::wstring& line)
{
    // Colour type k >= 1 is custom curve k - 1: a file's keeps to the
    // curves there are now (a project's were read before its objects), as
    // many as the dialog lists.
    if (const CustomColor_cls* curves = GCColoring.GetCustomColorLink()) {
        // One entry for the single colour plus one per curve. With 5 curves listed is 6 and the
        // range becomes 0 to 5, where type 5 means curve 4, the last one; with no curves only type
        // 0 remains. The range has to be set before the line is read below.
        const int listed = static_cast<int>(curves->GetItemNum()) + 1;
        mCColorType.SetReadRange(0, std::clamp(listed, 1, TexPropertyCtrl_cls::kColorListMax) - 1);
    }
    mCItemList.ReadStrLineAll(line);
    // This runs after every line, whichever item took it, so the linked double equals the item's
    // value once the call returns.
    if (mpLinkedAlpha != nullptr)
        *mpLinkedAlpha = static_cast<double>(mCAlpha.mValue);
}

// Setting one link clears the other, which keeps at most one active. The index is not checked here
// but at each read in GetLinkedParam, so it is judged against the parameters the filter has at
// that moment.
void TexProperty_cls::LinkFilterParameter(FilterWithParameter_cls* filter, int n)
{
    mpCLinkedFilter = filter;
    mLinkedParamIndex = n;
    mpLinkedAlpha = nullptr;
}

// Passing null removes both links, after which GetLinkedParam returns 0.
void TexProperty_cls::LinkAlphaParameter(double* value)
{
    mpLinkedAlpha = value;
    mpCLinkedFilter = nullptr;
    mLinkedParamIndex = 0;
}

double TexProperty_cls::GetLinkedParam() const
{
    // A filter link decides the result alone: if its value cannot be reached, the answer is 0 and
    // the plain double is not tried.
    if (mpCLinkedFilter != nullptr) {
        Parameters_cls* params = SurfacesSeam_cls::mspFnLinkedParams != nullptr
                                     ? SurfacesSeam_cls::mspFnLinkedParams(mpCLinkedFilter)
                                     : nullptr;
        // The negative test comes first because the cast would turn -1 into a huge unsigned
        // number. With dimension 3, indices 0 to 2 pass.
        if (params == nullptr || params->mpCurrentValue == nullptr || mLinkedParamIndex < 0 ||
            static_cast<unsigned>(mLinkedParamIndex) >= params->GetDimension())
            return 0.0;
        return params->mpCurrentValue[mLinkedParamIndex];
    }
    if (mpLinkedAlpha != nullptr)
        return *mpLinkedAlpha;
    return 0.0;
}

// The factor scales red, green and blue but not alpha, and nothing is clamped. The default colour
// 1 1 0.5 with a diffuse factor of 0.8 gives 0.8 0.8 0.4.
std::vector<float> TexProperty_cls::GetV4Color(float x, float factor) const
{
    std::vector<float> colour(4, 1.0f);
    if (mCColorType.mValue == 0) {
        for (int c = 0; c < 3; ++c)
            colour[c] = mCColorArray.mAValue[c] * factor;
        colour[3] = static_cast<float>(GetLinkedParam());
        return colour;
    }
    // Types from 1 up count curves from zero, so type 3 asks for curve 2. Without a curve set the
    // colour falls back to opaque mid grey, still scaled by the factor.
    CustomColor_cls* curves = GCColoring.GetCustomColorLink();
    if (curves != nullptr)
        colour = curves->GetV4CustomColor(x, true, ColorTypeIndex() - 1, 1.0f);
    else
        colour = {0.5f, 0.5f, 0.5f, 1.0f};
    for (int c = 0; c < 3; ++c)
        colour[c] *= factor;
    return colour;
}

// Stores the box and derives all that the conversions need, so they do no division or trigonometry
// per point. The angles are in degrees, in the order Z, X, Y, Z.
void TexProperty_cls::SetBoxGeom(const double* min, const double* max, const double* rot)
{
    const double toRad = 3.14159 / 180.0;
    // Per axis, local = A * world + B takes min to 0 and max to 1. For min 2 and max 6, A is 0.25
    // and B is -0.5, so world 3 becomes 0.25.
    for (int a = 0; a < 3; ++a) {
        msBoxMinWorld[a] = min[a];
        msBoxMaxWorld[a] = max[a];
        const double e = max[a] - min[a];
        // A flat box maps every point of that axis to the box's plane.
        g2boxA[a] = e != 0.0 ? 1.0 / e : 0.0;
        g2boxB[a] = e != 0.0 ? -min[a] / e : 0.0;
        gcenter[a] = (min[a] + max[a]) / 2.0;
    }
    for (int i = 0; i < 4; ++i)
        msBoxRotParam[i] = rot[i];
    msRotZ0 = rot[0];
    msRotX0 = rot[1];
    msRotY0 = rot[2];
    msRotZ1 = rot[3];
    msSinZ0 = std::sin(msRotZ0 * toRad);
    msCosZ0 = std::cos(msRotZ0 * toRad);
    msSinX0 = std::sin(msRotX0 * toRad);
    msCosX0 = std::cos(msRotX0 * toRad);
    msSinY0 = std::sin(msRotY0 * toRad);
    msCosY0 = std::cos(msRotY0 * toRad);
    msSinZ1 = std::sin(msRotZ1 * toRad);
    msCosZ1 = std::cos(msRotZ1 * toRad);
}

// Tests the stored degrees exactly, so a full turn of 360 also counts as a rotation.
bool TexProperty_cls::IsRotationRequired()
{
    // A NaN angle counts as a rotation.
    for (double a : msBoxRotParam)
        if (!(a == 0.0))
            return true;
    return false;
}

// Points outside the box give values below 0 or above 1, as nothing is clamped. Each axis reads
// only its own input, so world and local may be the same array.
void TexProperty_cls::ConvertGlobal2LocalNoRot(const double* world, double* local)
{
    for (int a = 0; a < 3; ++a)
        local[a] = g2boxA[a] * world[a] + g2boxB[a];
}

// Undoes the box rotation about the box centre and then scales as for an unrotated box. Each step
// turns by the negative angle, in the order Z0, X0, Y0, Z1; changing the order gives a different
// point. With only Z0 at 90, a point one unit from the centre along +y lands one unit along +x.
void TexProperty_cls::ConvertGlobal2Local(const double* world, double* local)
{
    const double dx = world[0] - gcenter[0], dy = world[1] - gcenter[1], dz = world[2] - gcenter[2];
    const double x1 = dx * msCosZ0 + dy * msSinZ0;
    const double y1 = dy * msCosZ0 - dx * msSinZ0;
    const double y2 = y1 * msCosX0 + dz * msSinX0;
    const double z2 = dz * msCosX0 - y1 * msSinX0;
    const double x3 = x1 * msCosY0 - z2 * msSinY0;
    const double z3 = z2 * msCosY0 + x1 * msSinY0;
    const double x4 = x3 * msCosZ1 + y2 * msSinZ1;
    const double y4 = y2 * msCosZ1 - x3 * msSinZ1;
    // The centre is added back because the scaling below expects world coordinates.
    const double p[3] = {x4 + gcenter[0], y4 + gcenter[1], z3 + gcenter[2]};
    ConvertGlobal2LocalNoRot(p, local);
}

void TexProperty_cls::CalcScale(float* out, double s, bool uniform, int layout)
{
    double e[3];
    for (int a = 0; a < 3; ++a) {
        e[a] = msBoxMaxWorld[a] - msBoxMinWorld[a];
        // The box tree refuses flat boxes before any scene is written; the
        // statics are zero only before the first box was set.
        if (e[a] == 0.0)
            e[a] = 1.0;
    }
    if (uniform) {
        out[0] = out[1] = out[2] = static_cast<float>(s);
        return;
    }
    // The layout says which box edge divides which component: 0 swaps the first two edges, 2 swaps
    // the last two, and 1 and -1 keep them in order. For edges 2, 4, 8 and s = 1, layout 0 gives
    // 0.25, 0.5, 0.125 and layout 2 gives 0.5, 0.125, 0.25.
    switch (layout) {
    case 0:
        out[0] = static_cast<float>(s / e[1]);
        out[1] = static_cast<float>(s / e[0]);
        out[2] = static_cast<float>(s / e[2]);
        break;
    case 1:
    case -1:
        out[0] = static_cast<float>(s / e[0]);
        out[1] = static_cast<float>(s / e[1]);
        out[2] = static_cast<float>(s / e[2]);
        break;
    case 2:
        out[0] = static_cast<float>(s / e[0]);
        out[1] = static_cast<float>(s / e[2]);
        out[2] = static_cast<float>(s / e[1]);
        break;
    default:
        break;
    }
}

// Within the readable range 0 to 12, types 1, 3, 4 and 6 answer false; type 1 is the one
// IsHalfMapping reports. A new pattern type answers false until it is listed here.
bool TexProperty_cls::IsUVPatternReady() const
{
    switch (mCPatternType.mValue) {
    case 0:
    case 2:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        return true;
    default:
        return false;
    }
}
