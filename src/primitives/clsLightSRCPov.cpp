// The lights in POV-Ray scenes: one light_source block per light that
// shines, and the macro of small spheres around the lights that are not
// parallel, which fog and volume media leave out so that no light sits
// inside them.
#include <cmath>

#include "base/clsCLocale.h"
#include "primitives/clsLightSRC.h"

namespace {

// Zeroed arrays with room for kMaxLights, which GetLightInfo fills; entries from mCount on carry
// no light.
struct LightTable {
    float mPos[LightSRC_cls::kMaxLights][4] = {};
    float mColor[LightSRC_cls::kMaxLights][4] = {};
    float mLinear[LightSRC_cls::kMaxLights] = {};
    float mQuadratic[LightSRC_cls::kMaxLights] = {};
    int mCount = 0;
};

wxString F(float v)
{
    return CLocale_cls::FormatWX("%f", static_cast<double>(v));
}

} // namespace

// A light shines when the fourth value of its point, the emission, is above zero at time t.
// Without a point, being in the drawing table is enough; a point with fewer than four values
// counts as dark.
bool LightSRC_cls::IsShiningAt(size_t i, double t) const
{
    Parameters_cls* point = GetPPoint(i);
    if (point == nullptr)
        return i < mVCLight.size();
    const double* v = point->GetPInterpolatedValue(t, 0.0);
    return v != nullptr && point->GetDimension() > 3 && v[3] > 0.0;
}

wxString LightSRC_cls::GetPovStrLightSourceForFog(double t)
{
    LightTable table;
    // GetLightInfo is given no time; t decides only which of its lights are written.
    table.mCount = GetLightInfo(table.mPos, table.mColor, table.mLinear, table.mQuadratic);
    wxString text;
    for (int i = 0; i < table.mCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (!IsShiningAt(k, t) || (k < mVCLightParam.size() && mVCLightParam[k].mCType.mValue == 3))
            continue;
        // The sphere has three quarters of the radius of the light's visible object, so it stays
        // inside it: a size of 0.04 gives 0.03. A light without a record uses 0.01.
        const float size = k < mVCLightParam.size() ? mVCLightParam[k].mCObjectSize.mValue : 0.01f;
        text += PovOut3f("\tsphere { ", table.mPos[i], 8) + "," + GetShortString(0.75f * size) + "}" + "\n";
    }
    return text;
}

wxString LightSRC_cls::GetPovStrLightSource(double t)
{
    LightTable table;
    table.mCount = GetLightInfo(table.mPos, table.mColor, table.mLinear, table.mQuadratic);
    // The text doubles as the test for the macro. If every light is dark or parallel it is empty,
    // and LIGHTSRC_SPHERE is not declared at all.
    msstrLightSRCSphere = GetPovStrLightSourceForFog(t);
    wxString text;
    if (!msstrLightSRCSphere.empty())
        text += "#macro LIGHTSRC_SPHERE()\nunion{\n" + GetPovStrLightSourceForFog(t) + "}\n#end\n";
    for (int i = 0; i < table.mCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (!IsShiningAt(k, t))
            continue;
        // Lights set directly into the table have no record: plain points.
        static const LightParam_cls plain;
        const LightParam_cls& r = k < mVCLightParam.size() ? mVCLightParam[k] : plain;
        const unsigned type = r.mCType.mValue;
        float p[3] = {table.mPos[i][0], table.mPos[i][1], table.mPos[i][2]};
        const float* c = table.mColor[i];
        text += "\nlight_source{\n";
        if (type == 3) {
            // The sun: far enough that its rays are parallel in any scene.
            const double length = std::sqrt(static_cast<double>(p[0]) * p[0] + static_cast<double>(p[1]) * p[1] +
                                            static_cast<double>(p[2]) * p[2]);
            // Only the distance changes, not the direction: (0, 3, 4) has length 5 and becomes (0,
            // 300000, 400000). A light at the origin has no direction; it stays there, and the
            // division by zero is avoided.
            if (length != 0.0)
                for (float& v : p)
                    v = static_cast<float>(v * (500000.0 / length));
        }
        text += PovOut3f("\t", p, 8) + "\n";
        text += PovOut3f("\tcolor rgb ", c, 3) + "\n";
        float target[3] = {0.0f, 0.0f, 0.0f};
        // Kind 2 aims at a fixed point and kind 3 at an offset from the light; the others aim at
        // the origin. A light at (1, 2, 3) with offset (0, -1, 0) aims at (1, 1, 3).
        if (r.mCSpotTarget.mValue == 2) {
            for (int a = 0; a < 3; ++a)
                target[a] = r.mCSpotPos.mAValue[a];
        } else if (r.mCSpotTarget.mValue == 3) {
            for (int a = 0; a < 3; ++a)
                target[a] = p[a] + r.mCSpotPos.mAValue[a];
        }
        if (type == 1) {
            text += "\tspotlight\n" + PovOut3f("\tpoint_at ", target, 8) + "\n";
            text += "\tfalloff " + F(r.mCSpotAngle.mValue) + "\n";
            // The fully lit inner cone takes two thirds of the falloff angle, so 35 gives about
            // 23.33 and the rest is the soft edge.
            text += "\tradius " + F(2.0f * r.mCSpotAngle.mValue / 3.0f) + "\n";
        } else if (type == 2) {
            text += "\tcylinder\n" + PovOut3f("\tpoint_at ", target, 8) + "\n";
            text += "\tfalloff " + F(r.mCBeamRadius.mValue) + "\n";
            // A beam is fully lit over three quarters of its radius: 1 gives 0.75.
            text += "\tradius " + CLocale_cls::FormatWX("%g", static_cast<double>(0.75f * r.mCBeamRadius.mValue)) +
                    "\n";
        } else if (type == 3) {
            // The position was scaled along its line through the origin, so aiming there keeps the
            // direction the user set.
            text += "\tparallel\n\tpoint_at <0, 0, 0>\n";
        }
        if (r.mCArea.mValue) {
            // A sun's area grows with its distance, which keeps its apparent size: 0.2 becomes
            // 100000 at 500000 units, the same angle as 0.2 at distance 1.
            const float size = type == 3 ? 500000.0f * r.mCAreaSize.mValue : r.mCAreaSize.mValue;
            const wxString s = GetShortString(size);
            const wxString q = GetShortString(static_cast<float>(r.mCAreaQuality.mValue));
            text += "\tarea_light \tx * " + s + ", y * " + s + "," + q + "," + q + "\n";
            // The quality is also the grid's side, so 5 writes a 5 by 5 grid with adaptive 1, and
            // from 6 on the finer adaptive 2 is used.
            text += r.mCAreaQuality.mValue < 6 ? "\tcircular orient\n\tadaptive 1" : "\tcircular orient\n\tadaptive 2";
            text += "\n";
            if (r.mCAreaJitter.mValue)
                text += "\tjitter\n";
        }
        // The stored kind is itself the exponent POV-Ray expects: 1 fades linearly, 2 with the
        // square. For 0 nothing is written and the light does not fade.
        if (r.mCFadeType.mValue == 1 || r.mCFadeType.mValue == 2)
            text += CLocale_cls::FormatWX("\tfade_power %u\n", r.mCFadeType.mValue) + "\tfade_distance " +
                    F(r.mCFadeDistance.mValue) + "\n";
        // POV-Ray moves a looks_like object to the light's position, so the sphere is centred on
        // the origin.
        if (r.mCObject.mValue) {
            text += "\tlooks_like {\n";
            text += "\t\tsphere { <0, 0, 0>," + GetShortString(r.mCObjectSize.mValue) + "}\n";
            text += "\t\tfinish { ambient 0 diffuse 0 emission " + GetShortString(r.mCObjectEmission.mValue) + "}\n";
            text += "\t\tpigment { aoi pigment_map {\n\t\t\t[" + PovOut3f("0.5 rgb 0.5 * ", c, 3) +
                    PovOut3f("] [0.6 rgb 1 * ", c, 3) + PovOut3f("] [1.0 rgb 2 * ", c, 3) + "] } }\n";
            text += "\n\t}\n";
        }
        if (!r.mCShadow.mValue)
            text += "\tshadowless\n";
        text += "}\n";
    }
    return text;
}
