// The three-view in a POV-Ray scene: per axis a height field of the
// projection (a grey PNG per frame and drawing block), its finish and
// texture, and the objects of its minus and plus walls with their filler
// polygons, placed on the walls of the unit data box.
#include <algorithm>

#include "base/clsCLocale.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovThreeView.h"
#include "preview/clsColoring.h"

namespace {

// %g keeps six significant digits, so 1/3 is written as 0.333333; finer differences between
// coordinates are lost in the scene text.
wxString ViewNumber(double v)
{
    return CLocale_cls::FormatWX("%g", v);
}

const wxChar* const kAxisUC[3] = {wxT("X"), wxT("Y"), wxT("Z")};

// The leading comma lets points be appended directly after a polygon's point count.
wxString ViewPoint(double x, double y, double z)
{
    return wxT(",<") + ViewNumber(x) + wxT(",") + ViewNumber(y) + wxT(",") + ViewNumber(z) + wxT(">");
}

} // namespace

// The name depends only on frame, axis and name, so the second eye of a stereo pair arrives at the
// file the first one wrote. Frame 3 of axis 0 gives "Frame_3_GEOM_THREE_VIEW_X_" plus the name and
// ".png".
wxString PovThreeView_cls::GetImagePath(int axis, const wxString& name, int frame)
{
    return wxT("Frame_") + CLocale_cls::FormatWX("%d", frame) + wxT("_GEOM_THREE_VIEW_") + kAxisUC[axis] + wxT("_") +
           name + wxT(".png");
}

// Turns the emboss into the height field's y scale: 1 becomes 0.0625. Results within 0.0003 of
// zero, an emboss below about 0.0048 in size, are replaced by 0.0003 or -0.0003, since the relief
// must not be scaled to nothing and GetPovStrThreeViewTex divides by this value.
double PovThreeView_cls::EmbossScale(bool sign) const
{
    double e = GetValue(PovThreeViewData_cls::kEmbossValue) * 0.0625;
    if (e > -0.0003 && e < 0.0003)
        e = sign ? -0.0003 : 0.0003;
    return e;
}

// Declares the map that GetPovStrThreeViewTex refers to by name. This text must therefore precede
// the textures in the scene, and the suffix must be the one given to GetPovStrThreeView. The map
// index, ColorTypeIndex() + 9, has to match there as well.
wxString PovThreeView_cls::GetPovStrThreeViewColorMap(const wxString& suffix)
{
    const PovThreeViewData_cls& d = *GetPCData();
    const int slot = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetSlotIndex() : 0;
    const double opacity = GetValue(PovThreeViewData_cls::kAlphaValue);
    return wxT("#declare THREE_VIEW_CLRMAP_") + GetIdString() + suffix + wxT("=") +
           GCColoring.GetPovStrColorMap(slot, d.mCTexProperty.ColorTypeIndex() + 9, false, 0.0f,
                                        nullptr, d.mCMultiply.mValue,
                                        static_cast<unsigned>(std::max(0, static_cast<int>(1.0 - opacity))), 0.0f, 2,
                                        false, true, true) +
           wxT("\n");
}

// Emits declarations in the order POV-Ray needs them: geometry, finish, texture, then the objects
// that use them. When the mapping is not by value, the axes share one finish and texture, written
// with axis 0, so axis 0 must come first in the scene. A bad axis, an invalid object or empty
// clipping yields no text.
wxString PovThreeView_cls::GetPovStrThreeView(int axis, const wxString& suffix, const wxString&, const wxString&,
                                              float, unsigned int, double, double* extents,
                                              const PositionAndDirection_cls&, int frame, DrawingBlock_cls* block)
{
    PovThreeViewData_cls& d = *GetPCData();
    if (axis < 0 || axis > 2 || !d.mCValid.mValue || IsClippingEmpty())
        return wxString();
    const wxString N = GetIdString() + suffix;
    const wxString AX = kAxisUC[axis];
    wxString text = GetPovStrThreeViewGeom(axis, wxT("GEOM_THREE_VIEW_") + AX + wxT("_") + N, extents, frame);
    const bool byValue = d.mCTexProperty.mCMappingType.mValue == 0;
    const wxString finish = d.mCTexProperty.GetPovStrFinish(true);
    // By value, the colour follows each axis's own height direction, so finish and texture carry
    // the axis letter; the names must match those GetPovStrThreeViewTex builds.
    if (byValue)
        text += wxT("#declare THREE_VIEW_FINISH_") + AX + wxT("_") + N + wxT("=finish{\n") + finish + wxT("}\n");
    else if (axis == 0)
        text += wxT("#declare THREE_VIEW_FINISH_") + N + wxT("=finish{\n") + finish + wxT("}\n");
    if (byValue) {
        text += GetPovStrThreeViewTex(axis, N, false);
        text += GetPovStrThreeViewObj(axis, -1, N, suffix, false, block);
        text += GetPovStrThreeViewObj(axis, 1, N, suffix, true, block);
    } else {
        // Axis -1 leaves the letter out of the names, which makes the texture refer to the shared
        // finish declared above.
        if (axis == 0)
            text += GetPovStrThreeViewTex(-1, N, false);
        text += GetPovStrThreeViewObjIndependentTex(axis, -1, N, suffix, false, block);
        text += GetPovStrThreeViewObjIndependentTex(axis, 1, N, suffix, true, block);
    }
    return text;
}

// Declares the height field and, when due, writes its image. An axis whose grid was never built
// yields no declaration; GetPovStrThreeViewObjBase then avoids naming it.
wxString PovThreeView_cls::GetPovStrThreeViewGeom(int axis, const wxString& identifier, double*, int frame)
{
    if (axis < 0 || axis > 2 || mGridColumns[axis] < 0 || mGridRows[axis] < 0)
        return wxString();
    // Strips the 18-character prefix to recover the name for the image path. The X stands for
    // whichever axis letter is there, as the three prefixes are equally long, so the identifier
    // must begin in this form.
    const wxString N = identifier.Mid(wxString(wxT("GEOM_THREE_VIEW_X_")).length());
    wxString scenePath, filePath;
    HeightFieldImagePaths(GetImagePath(axis, N, frame), &scenePath, &filePath);
    // The second eye of a stereo pair uses the first eye's images.
    if ((FilterCtrl_cls::msStereoTmpFileIOMode & 1) != 0)
        SaveHeightFieldImage(mHeight[axis], mGridColumns[axis], mGridRows[axis], filePath);
    return GetPovStrHeightField(identifier, scenePath, GetPCData()->mCSmooth.mValue, mGridColumns[axis],
                                mGridRows[axis]);
}

wxString PovThreeView_cls::GetPovStrThreeViewTex(int axis, const wxString& name, bool sign)
{
    const PovThreeViewData_cls& d = *GetPCData();
    const TexProperty_cls& material = d.mCTexProperty;
    // An axis outside 0 to 2 gives an empty prefix, the form used for the shared texture.
    const wxString P = axis >= 0 && axis <= 2 ? wxString(kAxisUC[axis]) + wxT("_") : wxString();
    wxString pigment, c0, c1, cHalf;
    const unsigned k = material.mCColorType.mValue;
    const double opacity = GetValue(PovThreeViewData_cls::kAlphaValue);
    // With colour type 0 the pigment and the three colours stay empty, and no colour map is
    // referred to.
    if (k != 0) {
        // The heights run from 0 to 1 (a voxel of 255 is 1). Scaled by 255/256
        // each takes the colour-map place the views give it (value / 256), so
        // the highest stays inside the map instead of wrapping to its start;
        // the shift keeps 0 inside as well.
        if (material.mCMappingType.mValue == 0)
            pigment = wxT("\tgradient y scale 256/255 translate -0.001*y\n");
        pigment += wxT("\tcolor_map { THREE_VIEW_CLRMAP_") + name + wxT("}\n");
        const int slot = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetSlotIndex() : 0;
        const int map = material.ColorTypeIndex() + 9;
        // POV-Ray colours take transmission, the complement of opacity: 0.75 opaque gives 0.25.
        const float t = static_cast<float>(1.0 - opacity);
        const int transmit = static_cast<int>(material.mCTransmitType.mValue);
        c0 = GCColoring.GetPovStrClr(slot, map, 0.0f, t, transmit);
        c1 = GCColoring.GetPovStrClr(slot, map, 1.0f, t, transmit);
        cHalf = GCColoring.GetPovStrClr(slot, map, 0.5f, t, transmit);
    }
    // The reciprocal passed below is the inverse of the height scale, 16 for an emboss of 1.
    // EmbossScale keeps away from zero, so it stays within about 3333 in size.
    const double e = EmbossScale(sign);
    return wxT("\n#declare THREE_VIEW_TEX_") + P + name + wxT("=texture{\n") +
           material.GetPovStrTex(static_cast<float>(opacity), wxT("THREE_VIEW_FINISH_") + P + name, pigment, 1.0f,
                                 static_cast<float>(1.0 / e), 1.0f, d.mCShade.mValue, false, axis, c0, c1, cHalf) +
           wxT("}\n");
}

// Leaves the object's brace open for the caller to add texture and placement and then close it.
// With wrap, a second object is opened inside, so that the placement can be closed off before a
// texture is added outside it.
wxString PovThreeView_cls::GetPovStrThreeViewObjBase(int axis, int side, const wxString& name, double clip, bool wrap)
{
    const wxString AX = kAxisUC[axis];
    wxString text = wxT("#declare OBJECT_THREE_VIEW_") + AX + (side < 0 ? wxT("_MINUS_") : wxT("_PLUS_")) + name +
                    wxT("=object{\n");
    if (wrap)
        text += wxT("\tobject {\n");
    // Without a grid no height field was declared, so a box of no extent takes its place and the
    // text still parses.
    if (mGridRows[axis] < 0)
        return text + wxT("\tbox{ <0, 0, 0> <0, 0, 0>}\n");
    // Heights run from 0 to 1, so a box from clip to 2 keeps what lies above the level: 0.25
    // removes the lowest quarter of the range. The box is fully transparent, so the cut face
    // doesn't show. Filler is added only in the unclipped form below.
    if (GetPCData()->mCTransNull.mValue)
        return text + wxT("\tintersection {\n\t\tbox { <0, ") + ViewNumber(clip) + wxT(", 0> <1, 2, 1>\n") +
               wxT("\t\t\t pigment { rgbt < 1, 1, 1, 1> } }\n\t\tGEOM_THREE_VIEW_") + AX + wxT("_") + name +
               wxT("\n\t}\n");
    return text + wxT("\tunion {\n\t\tobject{ GEOM_THREE_VIEW_") + AX + wxT("_") + name + wxT("}\n") +
           GetPovStrThreeViewFiller(axis, side) + wxT("\t}\n");
}

// The order matters: the clip level is lowered to y = 0, the heights are scaled about that plane,
// the relief is turned to its axis and moved to the wall, and finally the unit box is centred on
// the origin.
wxString PovThreeView_cls::GetPovStrThreeViewTranslate(int axis, int side, double clip, double scale)
{
    wxString text = wxT("\ttranslate <0, ") + ViewNumber(-clip) + wxT(", 0>\n");
    const bool plus = side >= 0;
    // The rotations for X and Z turn +y into the negative axis, while Y isn't turned. So the minus
    // walls of X and Z need a negative scale to rise into the box, and for Y the plus wall does.
    // An emboss of 1 gives -0.0625 on the X minus wall.
    const double k = (axis == 1) == plus ? -scale : scale;
    text += wxT("\tscale <1, ") + ViewNumber(k) + wxT(", 1>\n");
    static const wxChar* const rotations[3] = {wxT("\trotate <0, 0, 90>"), wxT("\trotate <0, 0, 0>"),
                                               wxT("\trotate <-90, 0, 0>")};
    text += wxString(rotations[axis]) + wxT("\n");
    const float offset = GetPCData()->GetOffset(axis);
    const double W = plus ? static_cast<double>(1.0f + offset) : static_cast<double>(-offset);
    if (axis == 0)
        text += wxT("\ttranslate <") + ViewNumber(W) + wxT(", 0, 0>\n");
    else if (axis == 1)
        text += wxT("\ttranslate <0, ") + ViewNumber(W) + wxT(", 0>\n");
    else
        text += wxT("\ttranslate <0, 0, ") + ViewNumber(W) + wxT(">\n");
    return text + wxT("\ttranslate < -0.5, -0.5, -0.5 > ");
}

// Polygons are laid out in the height field's own frame, x as U, z as V and y = 0, because
// GetPovStrThreeViewTranslate later turns them along with the relief. The axis pairs must agree
// with kWallAxes in the GL preview. Both sides of an axis get the same strips.
wxString PovThreeView_cls::GetPovStrThreeViewFiller(int axis, int)
{
    static const int kU[3] = {1, 0, 0}, kV[3] = {2, 2, 1};
    const PovThreeViewData_cls& d = *GetPCData();
    const int u = kU[axis], v = kV[axis];
    const float oU = d.GetOffset(u), oV = d.GetOffset(v);
    const bool uMinus = d.IsWallShown(u, -1), uPlus = d.IsWallShown(u, 1);
    const bool vMinus = d.IsWallShown(v, -1), vPlus = d.IsWallShown(v, 1);
    const double mU = -oU, pU = 1.0f + oU, mV = -oV, pV = 1.0f + oV;
    auto polygon = [](std::initializer_list<std::pair<double, double>> points) {
        // Five points because the first is repeated to close the outline.
        wxString text = wxT("\t\tpolygon { 5");
        for (const auto& p : points)
            text += ViewPoint(p.first, 0, p.second);
        return text + wxT("}\n");
    };
    wxString text;
    // An offset of 0 leaves no gap, and its strip would have no area. At 0.25 this one spans x
    // from -0.25 to 0.
    if (uMinus && oU != 0)
        text += polygon({{0, 0}, {mU, 0}, {mU, 1}, {0, 1}, {0, 0}});
    if (uPlus && oU != 0)
        text += polygon({{1, 0}, {pU, 0}, {pU, 1}, {1, 1}, {1, 0}});
    if (vMinus && oV != 0)
        text += polygon({{0, 0}, {0, mV}, {1, mV}, {1, 0}, {0, 0}});
    if (vPlus && oV != 0)
        text += polygon({{0, 1}, {0, pV}, {1, pV}, {1, 1}, {0, 1}});
    // A corner patch needs both neighbours shown and both offsets nonzero; otherwise the edge
    // strips already meet.
    if (oU != 0 && oV != 0) {
        if (uMinus && vMinus)
            text += polygon({{0, mV}, {mU, mV}, {mU, 0}, {0, 0}, {0, mV}});
        if (uMinus && vPlus)
            text += polygon({{0, 1}, {mU, 1}, {mU, pV}, {0, pV}, {0, 1}});
        if (uPlus && vMinus)
            text += polygon({{1, mV}, {pU, mV}, {pU, 0}, {1, 0}, {1, mV}});
        if (uPlus && vPlus)
            text += polygon({{1, 1}, {pU, 1}, {pU, pV}, {1, pV}, {1, 1}});
    }
    return text;
}

// The texture is written before the placement, so POV-Ray transforms it with the object and the
// gradient along y keeps following the heights on whichever wall the relief ends up. The same clip
// value must go to the cut and to the translation.
wxString PovThreeView_cls::GetPovStrThreeViewObj(int axis, int side, const wxString& name, const wxString&, bool sign,
                                                 DrawingBlock_cls*)
{
    const double c = ClipValue();
    // An axis never built holds the empty box, textured and placed as a
    // built one is.
    const wxString text = wxT("\n") + GetPovStrThreeViewObjBase(axis, side, name, c, false);
    return text + wxT("\ttexture { THREE_VIEW_TEX_") + kAxisUC[axis] + wxT("_") + name + wxT("\n\t}\n\thollow\n") +
           GetPovStrThreeViewTranslate(axis, side, c, EmbossScale(sign)) + wxT("}\n\n");
}

// Here the placement is closed inside the inner object and the texture follows outside, so a
// pattern stays fixed in space and runs on across the walls instead of turning with each of them.
wxString PovThreeView_cls::GetPovStrThreeViewObjIndependentTex(int axis, int side, const wxString& name,
                                                               const wxString&, bool sign, DrawingBlock_cls* block)
{
    const double c = ClipValue();
    wxString text = GetPovStrThreeViewObjBase(axis, side, name, c, true);
    text += GetPovStrThreeViewTranslate(axis, side, c, EmbossScale(sign));
    text += wxT("}\n");
    const unsigned coord = GetPCData()->mCTexProperty.mCMappingCoord.mValue;
    if (coord == 1) {
        // The pattern is scaled by the inverse of the block's size on each axis: 2 gives 0.5. No
        // block, or a size of 0, leaves the scale at 1.
        double inv[3] = {1, 1, 1};
        for (unsigned a = 0; a < 3; ++a) {
            const double e = block != nullptr ? block->GetBoxScaleWorldCoord(a, false) : 1.0;
            inv[a] = e != 0.0 ? 1.0 / e : 1.0;
        }
        text += wxT("\ttexture { THREE_VIEW_TEX_") + name + wxT("\n\t\tscale<") + ViewNumber(inv[0]) + wxT(",") + ViewNumber(inv[1]) +
                wxT(",") + ViewNumber(inv[2]) + wxT(">}\n");
    }
    text += wxT("\thollow\n}\n");
    // Coordinate choice 0 puts no texture in the object; a flag carrying its name is declared
    // after it instead.
    if (coord == 0)
        text += wxT("#declare THREEVIEWGLOBAL_") + name + wxT("=1;\n\n");
    return text;
}
