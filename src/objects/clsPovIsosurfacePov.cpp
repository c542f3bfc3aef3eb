// The isosurface's POV-Ray text: per drawing block the surface (an
// isosurface over the slot's density file, a linked mesh2 file or the mesh
// packed into the scene), its finish, texture and the box object that cuts
// it to the block. The block tree places "ISOBOX_" + id string + tree path.
#include <cmath>

#include <wx/filename.h>
#include <wx/intl.h>

#include "base/clsCLocale.h"
#include "base/clsFileSequence.h"
#include "base/clsPovSerialize.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovFog.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsObjectsSeam.h"
#include "objects/clsPovVolume.h"
#include "preview/clsColoring.h"

namespace {

bool Readable(const wxString& path)
{
    return !path.empty() && wxFileName::IsFileReadable(path);
}

} // namespace

double PovIsosurface_cls::GetThreshold()
{
    const double c = GetLevel();
    auto m = [this](double x) {
        return mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetTotalLevelMapping(x, this) : x;
    };
    const bool rising = c > m(0.0);
    // x = 0 and the running sums of 0.0025: 401 candidates.
    double x = 0.0;
    for (int i = 0; i <= 400; ++i) {
        const double mapped = m(x);
        if (rising ? mapped >= c : mapped <= c)
            return x;
        x += 0.0025;
    }
    return 0.0;
}

wxString PovIsosurface_cls::GetPovStrIsoFunction(const wxString& name, const wxString& quotedFile,
                                                 const wxString& layerSize)
{
    wxString text = wxT("\n#declare ISOFUNC_") + name + wxT("=function{\n");
    if (quotedFile != wxT("\"\""))
        text += wxT("\tpattern{\n\t\tdensity_file df3 ") + quotedFile + wxT("\n\t\tinterpolate 1\n\t\tscale ") +
                layerSize + wxT("\n\t}\n");
    else
        text += wxT("0");
    return text + wxT("}\n");
}

wxString PovIsosurface_cls::GetPovStrIsoSurf(const wxString& surface, const wxString& function, const double*)
{
    const double t = GetThreshold();
    wxString text = wxT("\n#declare ") + surface + wxT("=isosurface{\n");
    // Not inverted, the region denser than the threshold is the inside.
    if (GetPCData()->mCInverse.mValue)
        text += wxT("\tfunction { + ") + function + wxT("(x, y, z) }\n\tthreshold ") + CLocale_cls::FormatWX("%g", t) +
                wxT("\n");
    else
        text += wxT("\tfunction { - ") + function + wxT("(x, y, z) }\n\tthreshold ") +
                CLocale_cls::FormatWX("%g", -t) + wxT("\n");
    text += CLocale_cls::FormatWX("\taccuracy %f\n\tmax_gradient %f\n", static_cast<double>(msCAccuracy.mValue),
                                  static_cast<double>(msCMaxGradient.mValue));
    if (msCTypeGradient.mValue == 1)
        text += CLocale_cls::FormatWX("\tevaluate %f, %f, %f\n", static_cast<double>(msCEvaluate.mAValue[0]),
                                      static_cast<double>(msCEvaluate.mAValue[1]),
                                      static_cast<double>(msCEvaluate.mAValue[2]));
    if (msCMaxTrace.mValue == 0)
        text += wxT("\tall_intersections");
    else
        text += CLocale_cls::FormatWX("\tmax_trace %d", msCMaxTrace.mValue);
    text += wxT("\n");
    if (!GetPCData()->mCCloseSurface.mValue)
        text += wxT("\topen\n");
    return text + wxT("}\n");
}

wxString PovIsosurface_cls::GetMesh2PovFilePath(const wxString& suffix)
{
    wxString p = msCMesh2Path.mStrValue;
    if (msCbMesh2Sequential.mValue) {
        FileSequenceWX_cls sequence(p);
        sequence.AppendDefaultSequenceTag();
        p = sequence.GetModifiedWXStr(0, 0, false);
    }
    if (Readable(p))
        return p;
    const wxFileName name(p);
    const wxString extension = name.GetExt().empty() ? wxString() : wxT(".") + name.GetExt();
    const wxString candidate = name.GetName() + mStrIdString + suffix + extension;
    if (Readable(msstrWorkingDir + candidate))
        return candidate;
    return wxT("Isosurface.pov");
}

wxString PovIsosurface_cls::GetPovStrIsoLink(const wxString& file)
{
    // The renderer runs in the working folder: a file found from here is
    // named by its whole path, one found there after the folder's name.
    const bool here = Readable(file);
    wxFileName whole(here ? file : msstrWorkingDir + file);
    whole.MakeAbsolute();
    const wxString opened = whole.GetFullPath();
    // The link is a string expression, not a literal; the name the renderer
    // opens from it must still be one that it can open.
    wxString literal, text;
    if (!PovSerialize_cls::EscapePovFileName(opened, &literal) ||
        !PovSerialize_cls::EscapePovString(here ? opened : file, &text)) {
        DrawingBlock_cls::DensityErrors_cls::Add(PovSerialize_cls::GetPovPathRefusal(opened));
        return wxString();
    }
    // The renderer stops at an include it cannot open and says only that it
    // failed: a mesh that was never exported is told here.
    if (!here && !Readable(opened)) {
        DrawingBlock_cls::DensityErrors_cls::Add(
            wxString::Format(_("The isosurface mesh file \"%s\" that the scene links cannot be read.\n"
                               "Export the isosurface to it first, or write the surface into the scene."),
                             opened));
        return wxString();
    }
    wxString link = here ? wxT("#declare ISOLINK=\"") + text + wxT("\"")
                         : wxT("#declare ISOLINK=concat(WORKINGDIR, \"") + text + wxT("\")");
    return link + wxT("\n#include ISOLINK\n");
}

wxString PovIsosurface_cls::GetPovStrIsoTex(const wxString& name, const wxString&)
{
    TexProperty_cls& material = *GetPCTexProperty();
    const float a = static_cast<float>(GetOpacity());
    const wxString finish = wxT("ISOFINISH_") + name;
    wxString body;
    if (material.mCColorType.mValue == 0) {
        body = material.GetPovStrTex(a, finish, wxString(), 1, 1, 1, true, false, -1, wxString(), wxString(),
                                     wxString());
    } else {
        wxString pigment, colour0, colour1, half;
        if (material.mCMappingType.mValue == 0) {
            pigment = wxT("MONOCOLOR");
            colour0 = GCColoring.GetPovStrClr(GetDF3Index(), material.ColorTypeIndex() + 9,
                                              static_cast<float>(GetLevel()), 1.0f - a,
                                              static_cast<int>(material.mCTransmitType.mValue));
        } else if (material.mCMappingType.mValue == 1) {
            const std::vector<wxString> map = material.GetVPovStrColorMap(0, 1.0f - a);
            if (map.size() >= 4) {
                pigment = map[0];
                colour0 = map[1];
                colour1 = map[2];
                half = map[3];
            }
        }
        body = material.GetPovStrTex(a, finish, pigment, 1, 1, 1, true, false, 0, colour0, colour1, half);
    }
    return wxT("\n#declare ISOTEX_") + name + wxT("=texture{\n") + body + wxT("}\n");
}

wxString PovIsosurface_cls::GetPovStrIsoBox(const wxString& name, const wxString& inner, const double*,
                                            DrawingBlock_cls* block, const wxString& meshScale,
                                            const wxString& surface)
{
    TexProperty_cls& material = *GetPCTexProperty();
    wxString text = wxT("\n#declare ISOBOX_") + name + wxT("=object{\n\tdifference { \n");
    if (inner == wxT("Empty"))
        text += wxT("\t\tbox{ <0, 0, 0> <0, 0, 0> }");
    else
        text += wxT("\tobject { ") + (surface.empty() ? wxT("ISOSURF_") + name : surface) +
                (meshScale.empty() ? wxString() : wxT(" scale ") + meshScale) + wxT(" }");
    text += wxT("\n") + (block != nullptr ? block->GetPovStrDifference() : wxString()) + wxT("\n\t}\n");
    if (material.mCMappingCoord.mValue == 1) {
        double s[3] = {1.0, 1.0, 1.0};
        for (unsigned a = 0; a < 3; ++a) {
            const double v = block != nullptr ? block->GetBoxScaleWorldCoord(a, false) : 1.0;
            s[a] = v != 0.0 ? 1.0 / v : 1.0;
        }
        text += wxT("\ttexture { ISOTEX_") + name + wxT("\n\t\t") +
                PovOut3(wxT("scale"), static_cast<float>(s[0]), static_cast<float>(s[1]), static_cast<float>(s[2])) +
                wxT("\n\t\t") + PovOut3(wxT("translate"), 0.5f, 0.5f, 0.5f) + wxT("\n }\n");
    }
    const wxString interior = GetInteriorLabel();
    const wxString solid = _("Solid"), empty = _("Empty");
    const bool fogged = mpCFilterCtrl != nullptr && mpCFilterCtrl->GetPFogTargettingMe(GetName(), true) != nullptr;
    if (fogged || interior != solid)
        text += wxT("\thollow\n");
    // An interior that names no volume of the chain has no declaration to
    // call.
    const wxString volume =
        interior != solid && interior != empty && mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetIdStringFromTag(interior)
                                                                           : wxString();
    if (!volume.empty())
        text += wxT("\tINTERIOR_") + volume + inner + wxT("()\n");
    // Every fog aimed at the surface fills it, in the order of the chain.
    if (fogged)
        for (PovFog_cls* fog = mpCFilterCtrl->GetPFogTargettingMe(GetName(), true); fog != nullptr;
             fog = mpCFilterCtrl->GetPFogTargettingMe(GetName(), false))
            text += wxT("\tinterior{\n\t") + fog->GetPovStrFogForUse() + wxT("\t}\n");
    const wxString own = material.GetPovStrInterior();
    if (!own.empty())
        text += wxT("\tinterior { ") + own + wxT("}\n");
    // Empty without photons.
    const double reflection = static_cast<double>(material.mCReflectionMin.mValue);
    if (ObjectsSeam_cls::mspFnPhotonText != nullptr)
        text += ObjectsSeam_cls::mspFnPhotonText(GetOpacity(), reflection, reflection, false);
    text += wxT("\ttranslate < -0.5, -0.5, -0.5 >\n}\n\n");
    if (material.mCMappingCoord.mValue == 0)
        text += wxT("#declare ISOTEXGLOBAL_") + name + wxT("=1;\n\n");
    return text;
}

void PovIsosurface_cls::GetPovStrIsosurfBox(wxString* out, const wxString& path, const wxString& densityFile,
                                            const wxString& layerSize, float, unsigned int, double,
                                            const double* periodic, DrawingBlock_cls* block)
{
    if (out == nullptr || !IsValid() || IsClippingEmpty())
        return;
    for (const wxString& tag : mVStrListA)
        if (tag == path)
            return;
    mVStrListA.push_back(path);
    const wxString name = mStrIdString + path;
    // The surface lies where the volume's media put the same data.
    const wxString scale = PovVolume_cls::GetDensityScale(layerSize);
    switch (msCOutputType.mValue) {
    case 0: {
        // The block refused a data name that no literal can carry before it
        // wrote anything; one that slips through reads as no data.
        wxString literal;
        if (densityFile.empty() || !PovSerialize_cls::EscapePovFileName(densityFile, &literal))
            literal.clear();
        *out += GetPovStrIsoFunction(name, wxT("\"") + literal + wxT("\""), scale);
        *out += GetPovStrIsoSurf(wxT("ISOSURF_") + name, wxT("ISOFUNC_") + name, periodic);
        break;
    }
    case 1:
        // The linked file holds the whole surface, declared once under the
        // root block's name; every block cuts its own part out of it, and
        // the first block the scene writes includes it.
        if (mVStrListA.size() == 1)
            *out += GetPovStrIsoLink(GetMesh2PovFilePath(msCbMesh2Sequential.mValue ? wxT("_0000") : wxT("")));
        break;
    case 2:
        mCMesh.OptimizeVertices();
        mCMesh.OptimizeVerticesFull();
        mCMesh.GetStrPovMesh2(out, mStrIdString, path, msCbExportNormal.mValue);
        break;
    default:
        break;
    }
    *out += wxT("#declare ISOFINISH_") + name + wxT("=finish{\n") + GetPCTexProperty()->GetPovStrFinish(true) +
            wxT("}\n");
    *out += GetPovStrIsoTex(name, densityFile);
    // A mesh's vertices put sample i at i / n: stretched as the density is.
    *out += GetPovStrIsoBox(name, densityFile.empty() ? wxString(wxT("Empty")) : path, periodic, block,
                            msCOutputType.mValue != 0 && scale != wxT("<1, 1, 1>") ? scale : wxString(),
                            msCOutputType.mValue == 1 ? wxT("ISOSURF_") + mStrIdString + wxT("0") : wxString());
}
