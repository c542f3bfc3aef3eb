// The fog's POV-Ray text: the declared medium, the layered density and the
// global container, and the reference the interiors of its targets make.
#include <algorithm>

#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovFog.h"
#include "primitives/clsLightSRC.h"

// The digits are the slot and then the item's place in the chain, so slot 1, place 2 gives "12",
// and an item without a chain gives "00". Declaration and reference both build their names here,
// so they match only while the item keeps its place between the two calls.
wxString PovFog_cls::GetSuffix()
{
    const int slot = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetSlotIndex() : 0;
    const int place = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetSelfIndex(this) : 0;
    return CLocale_cls::FormatWX("%d%d", slot, place);
}

// The layer type counts only while the target is "Global"; a fog aimed at anything else stays
// uniform even with type 1 stored. The label is compared in its translated form.
bool PovFog_cls::IsLayeredGlobal()
{
    return GetFogTargetLabel() == _("Global") && mCData.mCGlobalType.mValue == 1;
}

wxString PovFog_cls::GetPovStrFog(const wxString& modifier)
{
    if (!mCData.mCValid.mValue)
        return wxString();
    const wxString suffix = GetSuffix();
    const bool global = GetFogTargetLabel() == _("Global");
    // The function text has to come first, because the density calls it by name and POV-Ray knows
    // an identifier only after its declaration.
    const bool layered = IsLayeredGlobal();
    const float* c = mCData.mCColor.mAValue;
    wxString text;
    if (layered)
        text += GetPovStrFogGlobalFunc(suffix);
    text += "\n#declare MediaFog" + suffix + " = \n";
    text += "media {\n";
    if (layered) {
        text += "\tdensity { function { FogFunction" + suffix + "(x, y, z) }\n";
        // The map runs from black at 0 to the fog colour at 1, so the function's value acts as the
        // strength of the colour.
        text += "\t\tcolor_map { [0.0 rgb <0,0,0> ] [1.0 rgb" + PovOut3(wxString(), c[0], c[1], c[2]) + "] } }\n";
    } else {
        text += "\tdensity { color rgb" + PovOut3(wxString(), c[0], c[1], c[2]) + "}\n";
    }
    text += modifier;
    text += CLocale_cls::FormatWX("\temission %f\n", static_cast<double>(mCData.mCEmission.mValue));
    text += CLocale_cls::FormatWX("\tabsorption %f\n", static_cast<double>(mCData.mCAbsorption.mValue));
    const float scattering = mCData.mCScattering.mValue;
    if (scattering != 0.0f) {
        const float* s = mCData.mCScatterColor.mAValue;
        const float colour[3] = {s[0] * scattering, s[1] * scattering, s[2] * scattering};
        // The stored type counts from 0 while POV-Ray numbers its scattering types from 1, so a
        // stored 0 is written as 1.
        text += CLocale_cls::FormatWX("\tscattering {%u,rgb", mCData.mCScatterType.mValue + 1) +
                PovOut3f(wxString(), colour, 8) + "}\n";
    }
    text += "}\n\n";
    // Only a global fog brings its own container, and it follows the medium it names. Other
    // targets take the line from GetPovStrFogForUse into their interiors.
    if (global)
        text += GetPovStrFogGlobal2(suffix);
    return text;
}

// The density is full up to the offset and decays above it: with offset 2 the term is
// "z-2.000000", giving 1 at z = 2 and about 0.37 at z = 3. The min holds everything below the
// offset at 1.
wxString PovFog_cls::GetPovStrFogGlobalFunc(const wxString& suffix)
{
    // 0 - offset, not -offset: an offset of 0 must not print "-0".
    const float offset = mCData.mCLayerOffset.mValue;
    const wxString term = offset > 0.0f ? CLocale_cls::FormatWX("-%f", static_cast<double>(offset))
                                        : CLocale_cls::FormatWX("+%f", static_cast<double>(0.0f - offset));
    return "#declare FogFunction" + suffix + "=function{\nmax (0, min (1, exp(-(z" + term + "))))\n}\n\n";
}

wxString PovFog_cls::GetPovStrFogGlobal2(const wxString& suffix)
{
    // The size is a radius or half an edge: 10 gives a box from -10 to 10, and a layered one
    // reaches only from -1 to 1 in z.
    const float s = mCData.mCContainerSize.mAValue[0];
    wxString text = "object {\n\tdifference {\n";
    if (mCData.mCGlobalContainer.mValue != 0) {
        text += CLocale_cls::FormatWX("\t\tsphere { <0, 0, 0>,%f}\n", static_cast<double>(s));
    } else {
        // A layered fog lies in a flat box.
        const float h = IsLayeredGlobal() ? s / 10.0f : s;
        const float low[3] = {-s, -s, -h};
        const float high[3] = {s, s, h};
        text += "\t\tbox{ " + PovOut3f(wxString(), low, 8) + "," + PovOut3f(wxString(), high, 8) + "}\n";
    }
    // The lights' spheres stay clear of the fog.
    if (!LightSRC_cls::msstrLightSRCSphere.empty())
        text += "\t\tobject { LIGHTSRC_SPHERE() }\n";
    // POV-Ray shows a medium only inside a hollow object whose surface lets light through, hence
    // the fully transmitting pigment and the hollow keyword.
    text += "\t}\n\tpigment { color rgbt < 0, 0, 0, 1> }\n";
    text += "\thollow\tphotons{ pass_through on reflection off refraction on collect off}\n";
    text += "\tinterior{\n\tmedia { MediaFog" + suffix + " } }\n}\n\n";
    return text;
}

wxString PovFog_cls::GetPovStrFogForUse()
{
    return "\tmedia { MediaFog" + GetSuffix() + " }\n";
}

// The stronger of the two coefficients decides: emission 0.1 with absorption 0.5 gives 2 / 0.5 =
// 4. With both at 0 a large fixed distance avoids the division by zero.
double PovFog_cls::GetFogDistance()
{
    const float e = mCData.mCEmission.mValue;
    const float a = mCData.mCAbsorption.mValue;
    if (e == 0.0f && a == 0.0f)
        return 9999.0;
    return 2.0 / static_cast<double>(std::max(e, a));
}

void PovFog_cls::GetColorAtInf(float* rgb)
{
    const float* c = mCData.mCColor.mAValue;
    const float e = mCData.mCEmission.mValue;
    const float a = mCData.mCAbsorption.mValue;
    const float s = mCData.mCContainerSize.mAValue[0];
    // Emission adds up over the container size and is then capped. With colour 0.5, emission 0.2
    // and size 10 the sum is 1; absorption 0.5 caps it at 0.4, and without absorption the colour
    // itself caps it at 0.5.
    for (int i = 0; i < 3; ++i) {
        const float t = c[i] * e * s;
        if (a != 0.0f)
            rgb[i] = c[i] == 0.0f ? 0.0f : std::min(t, e / a);
        else if (e != 0.0f)
            rgb[i] = std::min(t, c[i]);
        else
            rgb[i] = 0.0f;
    }
}

// Call with restart set for the first match, then without it until null comes back. The position
// is static, so a scan begun inside another one takes over its place.
PovFog_cls* FilterCtrl_cls::GetPFogTargettingMe(const wxString& label, bool restart)
{
    // One scan at a time over all chains: a scan continued on another chain
    // than it began on finds nothing.
    static const FilterCtrl_cls* scanChain = nullptr;
    static int scanNext = 0;
    if (restart) {
        scanChain = this;
        scanNext = 0;
    } else if (scanChain != this) {
        return nullptr;
    }
    int index = 0;
    for (FilterBase_cls* item : mLpCFilter) {
        if (index++ < scanNext)
            continue;
        if (item->mType != kFilterFog || !item->IsValid())
            continue;
        auto* fog = static_cast<PovFog_cls*>(item);
        if (fog->GetFogTargetLabel() == label) {
            // The counter has already moved past this item, so the next call resumes just behind
            // the match.
            scanNext = index;
            return fog;
        }
    }
    scanNext = index;
    return nullptr;
}
