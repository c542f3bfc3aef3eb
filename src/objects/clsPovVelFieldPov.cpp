// The velocity arrows in a POV-Ray scene: a finish, a texture, a colour
// macro and one union with a cylinder (shaft) and a cone (head) per arrow,
// declared in the unit data box and placed by the box tree.
#include <algorithm>
#include <cmath>

#include "base/clsCLocale.h"
#include "boxtree/clsDrawingBlock.h"
#include "objects/clsPovVelField.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"

namespace {

// Whether two points, written with the given number of decimals, are read
// apart by the renderer: it refuses a cylinder or a cone whose two ends
// are read as one point.
bool ReadApart(const float* a, int decimalsA, const float* b, int decimalsB)
{
    const double sa = std::pow(10.0, decimalsA);
    const double sb = std::pow(10.0, decimalsB);
    double d2 = 0;
    for (int k = 0; k < 3; ++k) {
        const double d = std::round(static_cast<double>(a[k]) * sa) / sa - std::round(static_cast<double>(b[k]) * sb) / sb;
        d2 += d * d;
    }
    return std::sqrt(d2) > 1e-9;
}

} // namespace

wxString PovVelField_cls::GetPovStrVelFieldTex(const wxString& N)
{
    TexProperty_cls& tex = *GetPCTexProperty();
    const double* current = GetPCData()->GetPInterpolated();
    const float alpha = current != nullptr ? static_cast<float>(current[PovVelFieldData_cls::kAlpha]) : 1.0f;
    const wxString finish = wxT("VELOCITYFIELD_FINISH_") + N;
    wxString text;
    text += wxT("#declare ") + finish + wxT("=finish{\n") + tex.GetPovStrFinish(true) + wxT("}\n");
    text += wxT("\n");
    text += wxT("#declare VELOCITYFIELD_TEX_") + N + wxT("=texture{\n") +
            tex.GetPovStrTex(alpha, finish, wxString(), 1, 1, 1, true, false, -1, wxString(), wxString(), wxString()) +
            wxT("}\n");
    text += wxT("#macro VF_MACRO_TEX") + N + wxT("(CLR)\ntexture{\n\tpigment {color rgb CLR}\n\tfinish { ") + finish +
            wxT("}\n}\n#end\n");
    return text;
}

void PovVelField_cls::GetPovStrVelocityField(wxString& out, const wxString& suffix, const wxString& unused, int frame,
                                             DrawingBlock_cls* block)
{
    (void)unused;
    (void)frame;
    double S[3];
    if (!TakeRootBlockSuffix(this, suffix, block, S))
        return;
    std::vector<VelocityArrow_str> arrows;
    // Without a field the placement still names the union: it stays, empty.
    const bool field = CollectArrowsFromSlots(&arrows);
    if (!field)
        for (int a = 0; a < 3; ++a)
            mANumGrid[a] = 0;
    AppendPovText(out, GetIdString() + suffix, arrows, S);
}

void PovVelField_cls::AppendPovText(wxString& out, const wxString& N, const std::vector<VelocityArrow_str>& arrows,
                                    const double S[3])
{
    PovVelFieldData_cls& data = *GetPCData();
    const float L = data.mCArrowLength.mValue;
    const float W = data.mCArrowWidth.mValue;
    const float h = data.mCArrowHeadSize.mValue;
    const int t = data.mCTexProperty.ColorTypeIndex();
    CustomColor_cls* curves = t != 0 ? GCColoring.GetCustomColorLink() : nullptr;
    wxString text = GetPovStrVelFieldTex(N) + wxT("\n");
    text += wxT("#declare OBJECT_VELOCITYFIELD_") + N + wxT("=union{\n");
    const wxString shaftRadius = CLocale_cls::FormatWX("%g", 0.01 * W);
    const wxString headRadius = CLocale_cls::FormatWX("%g", W * (0.01 * h + 0.015));
    for (const VelocityArrow_str& arrow : arrows) {
        float H[3], d[3], Q[3], C[3], P[3];
        double along = 0;
        for (int a = 0; a < 3; ++a) {
            H[a] = static_cast<float>(arrow.mP[a] + L * arrow.mV[a] / msABoxScale[a]);
            d[a] = arrow.mV[a] / arrow.mSpeed;
            Q[a] = H[a] - 0.01f * h * W * d[a];
            C[a] = H[a] - 0.0099f * h * W * d[a];
            along += (Q[a] - arrow.mP[a]) * d[a];
        }
        for (int a = 0; a < 3; ++a) {
            P[a] = static_cast<float>(arrow.mP[a] * S[a]);
            H[a] = static_cast<float>(H[a] * S[a]);
            Q[a] = static_cast<float>(Q[a] * S[a]);
            C[a] = static_cast<float>(C[a] * S[a]);
        }
        wxString colour;
        if (t != 0) {
            float rgb[3] = {0.5f, 0.5f, 0.5f};
            if (curves != nullptr) {
                const std::vector<float> c = curves->GetV4CustomColor(arrow.mSpeed, true, t - 1, 1);
                for (int k = 0; k < 3 && k < static_cast<int>(c.size()); ++k)
                    rgb[k] = std::clamp(c[static_cast<size_t>(k)], 0.0f, 1.0f);
            }
            colour = wxT(" VF_MACRO_TEX") + N + wxT("(") + PovOut3f(wxString(), rgb, 3) + wxT(")");
        }
        // A head or a shaft without length (a head size, width or length
        // of 0) is left out.
        if (along > 0 && ReadApart(P, 6, C, 8))
            text += wxT("cylinder{") + PovOut3f(wxString(), P, 6) + wxT(",") + PovOut3f(wxString(), C, 8) + wxT(",") +
                    shaftRadius + colour + wxT("}\n");
        if (ReadApart(H, 6, Q, 8))
            text += wxT("cone{") + PovOut3f(wxString(), H, 6) + wxT(",0,") + PovOut3f(wxString(), Q, 8) + wxT(",") +
                    headRadius + colour + wxT("}\n");
    }
    double invS[3];
    for (int a = 0; a < 3; ++a)
        invS[a] = 1.0 / S[a];
    text += wxT("\tscale") + PovOut3d(wxString(), invS, 12) + wxT("\n");
    if (mANumGrid[0] > 1 && mANumGrid[1] > 1 && mANumGrid[2] > 1)
        text += GetPovStrPeriodicOffset();
    text += wxT("\ttranslate <-0.5, -0.5, -0.5>\n}\n");
    out += text;
}
