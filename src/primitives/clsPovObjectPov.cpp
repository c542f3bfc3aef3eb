// The primitive in a POV-Ray scene: declarations only (the geometry
// POVOBJ_GEOM_<id> with its placement, the finish and texture, the object
// POVOBJ_<id>); the block tree places the object by that name. The text
// shows what the views show: the same shape at the same place, cut by the
// same clip box.
#include <algorithm>

#include <wx/filename.h>
#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "base/clsPovSerialize.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterCtrl.h"
#include "primitives/clsPovObject.h"
#include "primitives/clsPrimitivesSeam.h"
#include "surfaces/clsTexProperty.h"
#include "animation/clsTimeCtrl.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

wxString PovObjectNumber(double v)
{
    return CLocale_cls::FormatWX("%g", v);
}

} // namespace

int PovObject_cls::GetSceneFrame()
{
    TimeCtrl_cls* time = DF3SeqCtrl_cls::mspCTimeLink;
    return time != nullptr ? time->mCurrentFrame : 0;
}

bool PovObject_cls::IsTextureAvailable()
{
    const int k = GetKind();
    if (k == PovObjectData_cls::kMesh)
        return false;
    if (k == PovObjectData_cls::kPlugin && GetPCData()->mCPluginType.mValue == 0)
        return false;
    return true;
}

void PovObject_cls::GetPovClipBoxOfKind(int kind, const double* min, const double* max, const double* size,
                                       double* lower, double* upper)
{
    // Far beyond any shape's own frame: an axis the views leave whole.
    constexpr double kWhole = 1.0e6;
    const bool meshFrame = kind >= 0 && kind <= static_cast<int>(PovObjectData_cls::kCone);
    // The plane reaches far past its mesh frame: cut there on an axis the
    // views leave whole, it would shrink to a square.
    const bool wholeWhereUncut = !meshFrame || kind == static_cast<int>(PovObjectData_cls::kPlane);
    for (int a = 0; a < 3; ++a) {
        if (wholeWhereUncut && !IsClipAxisCut(min[a], max[a])) {
            lower[a] = -kWhole;
            upper[a] = kWhole;
            continue;
        }
        // Never at the data box's own faces, where a surface may lie.
        lower[a] = std::max(min[a], 0.0005);
        upper[a] = std::min(max[a], 0.9995);
        if (meshFrame) {
            lower[a] -= 0.5;
            upper[a] -= 0.5;
        } else if (kind == static_cast<int>(PovObjectData_cls::kWiredBox)) {
            const double lo = lower[a] * size[a];
            const double hi = upper[a] * size[a];
            lower[a] = std::min(lo, hi);
            upper[a] = std::max(lo, hi);
        }
    }
}

void PovObject_cls::GetPovClipBox(double* lower, double* upper)
{
    double min[3] = {0.0, 0.0, 0.0};
    double max[3] = {1.0, 1.0, 1.0};
    GetClippingInformation(min, max, _("Object"));
    const double* v = GetValues();
    const double unit[3] = {1.0, 1.0, 1.0};
    GetPovClipBoxOfKind(GetKind(), min, max, v != nullptr ? v + 3 : unit, lower, upper);
}

bool PovObject_cls::IsLeftOutOfScene()
{
    return GetValues() == nullptr || !GetPCData()->mCValid.mValue || IsClippedAway();
}

bool PovObject_cls::NamesMaterialImage()
{
    return IsTextureAvailable() && !IsLeftOutOfScene() && HasSomethingToShow(GetSceneFrame());
}

bool PovObject_cls::IsClippedAway()
{
    if (!GetPCData()->mCClipping.mValue)
        return false;
    double lower[3] = {0.0, 0.0, 0.0};
    double upper[3] = {1.0, 1.0, 1.0};
    GetClippingInformation(lower, upper, _("Object"));
    for (int a = 0; a < 3; ++a)
        if (!(lower[a] < upper[a]))
            return true;
    return false;
}

void PovObject_cls::GetStrPovModelViewMatrix(wxString& out, const PositionAndDirection_cls& pose)
{
    const auto row = [&out](const double* v, bool last) {
        out += "\t\t" + PovOutf(static_cast<float>(v[0]), 4) + "," + PovOutf(static_cast<float>(v[1]), 4) + "," +
               PovOutf(static_cast<float>(v[2]), 4) + (last ? ">\n" : ",\n");
    };
    out += "\tmatrix <\n";
    row(pose.mCDir.mFront, false);
    row(pose.mCDir.mSide, false);
    row(pose.mCDir.mUp, false);
    row(pose.mCPos.mPos, true);
}

wxString PovObject_cls::GetPovStrObject(int pass, const wxString&, const PositionAndDirection_cls& camera,
                                        const wxString& slotText)
{
    PovObjectData_cls& d = *GetPCData();
    const double* v = GetValues();
    if (pass == 1 || IsLeftOutOfScene())
        return wxString();
    // The writer prepares what it writes: the mesh of the frame written.
    const int frame = GetSceneFrame();
    if (!HasSomethingToShow(frame)) {
        // A mesh2 file no scene can name is told, and the scene refused:
        // left out, the render would lack it without a word.
        wxString name;
        if (GetKind() == PovObjectData_cls::kMesh && IsValid() && GetMeshType() == 1 &&
            !mstrMeshFileLoaded.empty() && !GetMeshIncludeName(mstrMeshFileLoaded, &name)) {
            wxFileName absolute(mstrMeshFileLoaded);
            absolute.MakeAbsolute();
            DrawingBlock_cls::DensityErrors_cls::Add(PovSerialize_cls::GetPovPathRefusal(absolute.GetFullPath()));
        }
        return wxString();
    }
    const int k = GetKind();
    const wxString& id = GetIdString();
    double lower[3], upper[3];
    GetPovClipBox(lower, upper);
    const bool meshFrame = k <= static_cast<int>(PovObjectData_cls::kCone);
    // The text items facing the render pose; none to show writes nothing.
    wxString textItems;
    if (k == PovObjectData_cls::kText && !GetStrPovText(textItems, camera))
        return wxString();
    wxString G, D;
    if (k == PovObjectData_cls::kMesh) {
        // A mesh2 file's include line, then the declaration MESH_<id>.
        G += GetPovStrMesh(frame);
    } else if (k == PovObjectData_cls::kPlugin) {
        G += GetPovStrPluginInclude();
    }
    G += "#declare POVOBJ_GEOM_" + id + "=";
    if (d.mCClipping.mValue) {
        G += "intersection {\n";
        D = "\t";
    }
    const float s = d.mCShapeParam.mValue;
    switch (k) {
    case PovObjectData_cls::kPlane:
        G += D + "plane{ z, 0\n";
        break;
    case PovObjectData_cls::kBox:
        G += D + "box{\n" + D + "\t<-0.5, -0.5, -0.5> <0.5, 0.5, 0.5>\n";
        break;
    case PovObjectData_cls::kSphere:
        G += D + "sphere{ <0, 0, 0>, 0.5\n";
        break;
    case PovObjectData_cls::kCone:
        G += D + "cone{ <0, 0, -0.5>, 0.5, <0, 0, 0.5> " + PovObjectNumber(0.5 * s) + (d.mCOpen.mValue ? " open" : "") + "\n";
        break;
    case PovObjectData_cls::kArrow: {
        const double h = 0.6 - 0.6 * s;
        G += D + "object {\n" + D + "\tunion {\n";
        G += D + "\t\tcylinder { <0, 0, -0.6>, <0, 0, " + PovObjectNumber(h + 0.001) + " >, 0.1 }\n";
        G += D + "\t\tcone { <0, 0, " + PovObjectNumber(h - 0.001) + " >, 0.25, <0, 0, 0.6>, 0 }\n";
        G += D + "\t}\n";
        break;
    }
    case PovObjectData_cls::kText:
        G += D + "union {\n" + textItems;
        break;
    case PovObjectData_cls::kWiredBox: {
        float lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            lo[a] = static_cast<float>(-0.5 * v[a + 3]);
            hi[a] = static_cast<float>(0.5 * v[a + 3]);
        }
        G += D + "object { \n" + "Wire_Box(" + PovOut3f(wxString(), lo, 8) + "," + PovOut3f(wxString(), hi, 8) +
             "," + PovObjectNumber(0.003 * s) + ", 1)\n";
        break;
    }
    case PovObjectData_cls::kMesh:
        G += D + "object{\n" + D + "\tMESH_" + id + "\n";
        break;
    case PovObjectData_cls::kPlugin:
        G += GetPovStrPluginBody();
        break;
    default:
        break;
    }
    if (d.mCClipping.mValue)
        G += "\t}\n\tbox {\n" + PovOut3d(wxString(), lower, 12) + PovOut3d(wxString(), upper, 12) + "\n}\n";
    if (k == PovObjectData_cls::kMesh && d.mCMeshOffset.mValue)
        G += "\ttranslate <-0.5, -0.5, -0.5>\n";
    // Without the offset the views leave the solid kinds in their 0..1 frame.
    if (meshFrame && !d.mCMeshOffset.mValue)
        G += "\ttranslate <0.5, 0.5, 0.5>\n";
    if (k != PovObjectData_cls::kWiredBox)
        G += "\tscale" + PovOut3d(wxString(), v + 3, 12);
    double angles[4] = {v[6], v[7], v[8], v[9]};
    const wxString R = PovOutRotation("\t", angles);
    const wxString T = "\ttranslate" + PovOut3d(wxString(), v, 12) + "\n";
    TexProperty_cls& material = *GetPCTexProperty();
    const unsigned coord = material.mCMappingCoord.mValue;
    // Coordinates other than local are written as global.
    if (coord != 1)
        G += R + "\n" + T;
    G += "}\n";
    wxString X;
    const bool textured = IsTextureAvailable();
    if (textured)
        GetPovStrTexture(X, slotText, camera);
    wxString O = "#declare POVOBJ_" + id + "=\nobject {\n\tPOVOBJ_GEOM_" + id + "\n";
    if (textured)
        O += "\ttexture { POVOBJ_TEX_" + id + "}\n";
    const wxString options = material.GetPovStrObjectOption();
    if (!options.empty())
        O += "\t" + options + "\n";
    // The grass plug-in's references name this object's finish; a mesh and
    // a tree bring their own textures and declare neither.
    if (textured && material.mCColorType.mValue != 0 && material.mCMappingType.mValue == 3)
        O += material.GetPovStrPluginsInObject("POVOBJ_FINISH_" + id);
    const wxString interior = material.GetPovStrInterior();
    if (!interior.empty())
        O += "\tinterior { " + interior + "}\n";
    // A glass primitive is a photon target and makes caustics; a plane
    // never is one.
    if (PrimitivesSeam_cls::mspFnPhotonText != nullptr) {
        const double reflection = static_cast<double>(material.mCReflectionMin.mValue);
        O += PrimitivesSeam_cls::mspFnPhotonText(v[PovObjectData_cls::kOpacityValue], reflection, reflection, k == PovObjectData_cls::kPlane);
    }
    if (PrimitivesSeam_cls::mspFnFogInteriors != nullptr && mpCFilterCtrl != nullptr)
        O += PrimitivesSeam_cls::mspFnFogInteriors(mpCFilterCtrl, GetName());
    if (coord == 1)
        O += R + T;
    O += "\thollow\n}\n";
    return G + X + O;
}

void PovObject_cls::GetPovStrTexture(wxString& out, const wxString& slotText, const PositionAndDirection_cls& camera)
{
    const double* v = GetValues();
    TexProperty_cls& material = *GetPCTexProperty();
    const wxString F = "POVOBJ_FINISH_" + GetIdString();
    out += "#declare " + F + "=finish{\n" + material.GetPovStrFinish(true) + "}\n";
    out += "#declare POVOBJ_TEX_" + GetIdString() + "=texture{\n";
    const float a = v != nullptr ? static_cast<float>(v[PovObjectData_cls::kOpacityValue]) : 1.0f;
    std::vector<wxString> c(4);
    if (material.mCColorType.mValue == 0) {
        out += material.GetPovStrTex(a, F, wxString(), 1, 1, 1, true, true, -1, wxString(), wxString(), wxString());
    } else {
        c = material.GetVPovStrColors(GetDF3Index(), 1.0f - a);
        c.resize(4);
        double size[3], centre[3];
        for (int i = 0; i < 3; ++i) {
            size[i] = TexProperty_cls::msBoxMaxWorld[i] - TexProperty_cls::msBoxMinWorld[i];
            centre[i] = (TexProperty_cls::msBoxMaxWorld[i] + TexProperty_cls::msBoxMinWorld[i]) * 0.5;
        }
        const wxString P = "\ttranslate <-0.5, -0.5, -0.5>\n\tscale" + PovOut3d(wxString(), size, 12) +
                           "\n\ttranslate" + PovOut3d(wxString(), centre, 12) + "\n" +
                           PovOutRotation("\t", TexProperty_cls::msBoxRotParam);
        material.SetDensityFile(slotText);
        material.SetTranslationForDensityFile(P);
        out += material.GetPovStrTex(a, F, c[0], 1, 1, 1, true, true, 0, c[1], c[2], c[3]);
    }
    out += "}\n";
    if (material.mCColorType.mValue != 0 && material.mCMappingType.mValue == 3)
        out += material.GetPovStrPluginsParameters(camera, c[1], c[2], c[3]);
}
