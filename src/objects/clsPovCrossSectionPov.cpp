// The cross-section in a POV-Ray scene: a height field of the current
// relief (a grey PNG per frame and drawing block), its finish and texture,
// and the object that lifts, scales, turns and moves the height field onto
// the layer plane of the unit data box.
#include <algorithm>

#include "animation/clsPositionAndDirection.h"
#include "base/clsCLocale.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovCrossSection.h"
#include "preview/clsColoring.h"

namespace {

// "%g" keeps six significant digits and may use an exponent (0.00003 becomes 3e-05), which POV-Ray
// reads. The text must carry a decimal point, since a comma would separate vector components.
wxString SectionNumber(double v)
{
    return CLocale_cls::FormatWX("%g", v);
}

} // namespace

// Frame and tag together keep images apart: frame 12 with tag T gives
// Frame_12_GEOM_C_SECTION_T.png, so no frame or drawing block overwrites another's relief.
wxString PovCrossSection_cls::GetImagePath(const wxString& tag, int frame)
{
    return wxT("Frame_") + CLocale_cls::FormatWX("%d", frame) + wxT("_GEOM_C_SECTION_") + tag + wxT(".png");
}

// Depth of the full relief in the unit data box: a height of 256 * emboss / 4096 is 0.0625 *
// emboss, so an emboss of 2 gives 0.125. The sign of the emboss is kept and decides which way the
// relief rises.
double PovCrossSection_cls::GetReliefStep(bool positive) const
{
    double s = 0.0625 * GetValue(PovCrossSectionData_cls::kEmbossValue);
    // A step of zero would flatten the height field and break the 1 / step in the texture, so
    // small steps become 0.0003 in size. Only here does the camera side choose the sign; larger
    // steps ignore it.
    if (s > -0.0003 && s < 0.0003)
        s = positive ? -0.0003 : 0.0003;
    return s;
}

// Writes the declarations in the order POV-Ray needs them: height field and finish first, then the
// texture that names the finish, then the object that names both the geometry and the texture. An
// invalid or fully clipped item gives empty text and leaves its suffix unrecorded.
wxString PovCrossSection_cls::GetPovStrCrossSection(const wxString& suffix, const wxString&, const wxString&, float,
                                                    unsigned int, double, double*,
                                                    const PositionAndDirection_cls& camera, int frame,
                                                    DrawingBlock_cls* block)
{
    PovCrossSectionData_cls& d = *GetPCData();
    if (!d.mCValid.mValue || IsClippingEmpty())
        return wxString();
    // Each suffix is declared once: a repeated call finds it in the list and adds nothing to the
    // scene.
    if (std::find(mVStrListA.begin(), mVStrListA.end(), suffix) != mVStrListA.end())
        return wxString();
    mVStrListA.push_back(suffix);
    const wxString T = GetIdString() + suffix;
    const unsigned axis = d.mCAxis.mValue;
    // The axis test comes first because mFront has no entry beyond index 2.
    const bool positive = axis <= 2 && camera.mCDir.mFront[axis] > 0.0;
    wxString text = GetPovStrHeightGeom(wxT("GEOM_C_SECTION_") + T, nullptr, frame);
    text += wxT("#declare C_SECTION_FINISH_") + T + wxT("=finish{\n") + d.mCTexProperty.GetPovStrFinish(true) +
            wxT("}\n");
    text += GetPovStrCrossSecTex(T, positive);
    // Mapping type 0 puts the texture inside the object before its transforms, so it moves with
    // the relief; the other types texture the object after it has been placed.
    if (d.mCTexProperty.mCMappingType.mValue == 0)
        text += GetPovStrCrossSecObj(T, suffix, positive, block);
    else
        text += GetPovStrCrossSecObjIndependentTex(T, suffix, positive, block);
    return text;
}

// Names the image in the scene and, depending on the mode bits, also writes it. The identifier
// must begin with GEOM_C_SECTION_, because that many characters are cut off unchecked to get the
// tag for the file name.
wxString PovCrossSection_cls::GetPovStrHeightGeom(const wxString& identifier, double*, int frame)
{
    if (mGridRows < 0 || mGridColumns < 0)
        return wxString();
    const wxString tag = identifier.Mid(wxString(wxT("GEOM_C_SECTION_")).length());
    wxString scenePath, filePath;
    HeightFieldImagePaths(GetImagePath(tag, frame), &scenePath, &filePath);
    // The bits work independently: 1 writes the image, 2 lists it for removal if the user's
    // setting asks for that. Mode 3 does both, and mode 0 only names an image expected to exist
    // already.
    const int mode = FilterCtrl_cls::msStereoTmpFileIOMode;
    // The renderer's run removes nothing itself (no shell): the render
    // controller removes the listed images once the render ended.
    if ((mode & 2) != 0 && GetPCData()->mCPostScene.mValue)
        msVStrRemoveAfterRender.push_back(filePath);
    msVStrNamedByScene.push_back(filePath);
    if ((mode & 1) != 0)
        SaveHeightFieldImage(mHeight, mGridColumns, mGridRows, filePath);
    return GetPovStrHeightField(identifier, scenePath, GetPCData()->mCSmooth.mValue, mGridColumns, mGridRows);
}

// The colour map is needed only with a colour type other than 0; otherwise the pigment and the
// three colours stay empty and the material alone decides the look.
wxString PovCrossSection_cls::GetPovStrCrossSecTex(const wxString& tag, bool positive)
{
    PovCrossSectionData_cls& d = *GetPCData();
    const TexProperty_cls& material = d.mCTexProperty;
    wxString text = wxT("\n#declare C_SECTION_TEX_") + tag + wxT("=texture{\n");
    const double a = GetValue(PovCrossSectionData_cls::kAlphaValue);
    wxString pigment, c0, c1, cHalf;
    const unsigned k = material.mCColorType.mValue;
    if (k != 0) {
        const int slot = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetSlotIndex() : 0;
        const int map = material.ColorTypeIndex() + 9;
        // The heights run from 0 to 1 (a voxel of 255 is 1). Scaled by 255/256
        // each takes the colour-map place the views give it (value / 256), so
        // the highest stays inside the map instead of wrapping to its start;
        // the shift keeps 0 inside as well.
        if (material.mCMappingType.mValue == 0)
            pigment = wxT("gradient y scale 256/255 translate -0.001*y\n");
        pigment += GCColoring.GetPovStrColorMap(slot, map, false, 0.0f, nullptr, false,
                                                static_cast<unsigned>(std::max(0, static_cast<int>(1.0 - a))), 0.0f,
                                                2, false, true, true);
        const int transmit = static_cast<int>(material.mCTransmitType.mValue);
        const float t = static_cast<float>(1.0 - a);
        c0 = GCColoring.GetPovStrClr(slot, map, 0.0f, t, transmit);
        c1 = GCColoring.GetPovStrClr(slot, map, 1.0f, t, transmit);
        cHalf = GCColoring.GetPovStrClr(slot, map, 0.5f, t, transmit);
    }
    // The object later scales y by this step, so its reciprocal goes in as the middle factor to
    // cancel that. An emboss of 1 gives a step of 0.0625 and a factor of 16.
    const double s = GetReliefStep(positive);
    text += material.GetPovStrTex(static_cast<float>(a), wxT("C_SECTION_FINISH_") + tag, pigment, 1.0f,
                                  static_cast<float>(1.0 / s), 1.0f, d.mCShade.mValue, false,
                                  static_cast<int>(d.mCAxis.mValue), c0, c1, cHalf);
    return text + wxT("}\n");
}

// Opens the object and leaves its brace open for the caller to finish; with wrap a second, inner
// object is opened too. Without a grid it closes a zero-size box at once, so the identifier still
// exists and callers must append no closing brace.
wxString PovCrossSection_cls::GetPovStrCrossSecObjBase(const wxString& tag, double clip, bool wrap)
{
    wxString text = wxT("#declare OBJECT_C_SECTION_") + tag + wxT("=object{\n");
    if (mGridRows < 0 || mGridColumns < 0)
        return text + wxT("\tbox{ <0, 0, 0> <0, 0, 0>}\n}\n");
    if (wrap)
        text += wxT("\tobject {\n");
    // The box keeps heights from clip up to 2, well above the height field's top at 1, so only the
    // part below clip is cut away. Its fully transparent pigment keeps the cut face invisible.
    if (GetPCData()->mCTransNull.mValue)
        text += wxT("\tintersection {\n\t\tbox { <0, ") + SectionNumber(clip) + wxT(", 0> <1, 2, 1>\n") +
                wxT("\t\t\t pigment { rgbt < 1, 1, 1, 1> } }\n\t\tGEOM_C_SECTION_") + tag + wxT("\n\t}");
    else
        text += wxT("\tGEOM_C_SECTION_") + tag;
    return text + wxT("\n");
}

// The order matters: the clip height is moved to y = 0 first, so scaling leaves it there and it
// lands exactly on the layer plane. The last shift centres the 0..1 data box on the origin.
wxString PovCrossSection_cls::GetPovStrCrossSecObjTranslate(double clip, double step)
{
    const double L = GetLayerPlane();
    wxString text = wxT("\ttranslate <0, ") + SectionNumber(-clip) + wxT(", 0>\n");
    switch (GetPCData()->mCAxis.mValue) {
    // Turning 90 degrees about z sends +y to -x, so the negated step makes the relief rise toward
    // +x. Height 1 with a step of 0.0625 goes to y = -0.0625, then to x = L + 0.0625. Axis 2 does
    // the same for +z.
    case 0:
        text += wxT("\tscale <1, ") + SectionNumber(-step) + wxT(", 1>\n\trotate <0, 0, 90>\n\ttranslate <") + SectionNumber(L) +
                wxT(", 0, 0>\n");
        break;
    case 1:
        text += wxT("\tscale <1, ") + SectionNumber(step) + wxT(", 1>\n\trotate <0, 0, 0>\n\ttranslate <0, ") + SectionNumber(L) +
                wxT(", 0>\n");
        break;
    case 2:
        text += wxT("\tscale <1, ") + SectionNumber(-step) + wxT(", 1>\n\trotate <-90, 0, 0>\n\ttranslate <0, 0, ") + SectionNumber(L) +
                wxT(">\n");
        break;
    default:
        break;
    }
    return text + wxT("\ttranslate < -0.5, -0.5, -0.5 > ");
}

wxString PovCrossSection_cls::GetPovStrCrossSecObj(const wxString& tag, const wxString&, bool positive,
                                                   DrawingBlock_cls*)
{
    const double c = GetCritOffset();
    // Without a relief the opening already closed a valid empty object.
    if (mGridRows < 0 || mGridColumns < 0)
        return wxT("\n") + GetPovStrCrossSecObjBase(tag, c, false) + wxT("\n");
    return wxT("\n") + GetPovStrCrossSecObjBase(tag, c, false) + wxT("\ttexture { C_SECTION_TEX_") + tag +
           wxT("\n\t}\n\thollow\n") + GetPovStrCrossSecObjTranslate(c, GetReliefStep(positive)) + wxT("}\n\n");
}

// Closes the inner object after its transforms and attaches the texture to the outer one, so the
// pattern is not scaled, turned or moved along with the relief.
wxString PovCrossSection_cls::GetPovStrCrossSecObjIndependentTex(const wxString& tag, const wxString&,
                                                                 bool positive, DrawingBlock_cls* block)
{
    const double c = GetCritOffset();
    if (mGridRows < 0 || mGridColumns < 0)
        return GetPovStrCrossSecObjBase(tag, c, true) + wxT("\n");
    const TexProperty_cls& material = GetPCData()->mCTexProperty;
    wxString text = GetPovStrCrossSecObjBase(tag, c, true) + GetPovStrCrossSecObjTranslate(c, GetReliefStep(positive)) +
                    wxT("}\n");
    const unsigned coord = material.mCMappingCoord.mValue;
    // The texture is scaled by the inverse of the block's box scale per axis: a box scale of 2
    // gives 0.5. A zero scale or no block gives 1, which avoids a division by zero.
    if (coord == 1) {
        float inv[3] = {1.0f, 1.0f, 1.0f};
        for (unsigned a = 0; a < 3; ++a) {
            const double e = block != nullptr ? block->GetBoxScaleWorldCoord(a, false) : 1.0;
            inv[a] = static_cast<float>(e != 0.0 ? 1.0 / e : 1.0);
        }
        text += wxT("\ttexture { C_SECTION_TEX_") + tag + wxT("\n\t\tscale<") + SectionNumber(inv[0]) + wxT(",") + SectionNumber(inv[1]) +
                wxT(",") + SectionNumber(inv[2]) + wxT("> }\n");
    }
    text += wxT("\thollow\n}\n");
    // Here the object carries no texture of its own; the declared marker lets the rest of the
    // scene detect that.
    if (coord == 0)
        text += wxT("#declare CROSSTEXGLOBAL_") + tag + wxT("=1;\n\n");
    return text;
}
