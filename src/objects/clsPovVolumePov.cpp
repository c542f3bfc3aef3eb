// The volume object's part of a POV-Ray scene, block by block: density
// functions reading the slot's files, the density profile that maps density
// to colour, the interior macro with its media, and the media box that holds
// the interiors of all slots.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/clsCLocale.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovFog.h"
#include "objects/clsPovVolume.h"
#include "preview/clsPreviewProperty.h"
#include "primitives/clsLightSRC.h"
#include "surfaces/clsTexProperty.h"
#include "volume/clsDF3SeqCtrl.h"

namespace {

// Declares the tag in the list once; false when it was declared before.
bool FirstTime(std::vector<wxString>& written, const wxString& tag)
{
    if (std::find(written.begin(), written.end(), tag) != written.end())
        return false;
    written.push_back(tag);
    return true;
}

wxString Short(float v)
{
    return PovSerialize_cls::GetShortString(v);
}

// Without a linked preview this gives 0, so the callers' tests for shading mode 1 fail and the
// plain media are written.
unsigned PreviewShading()
{
    const PreviewProperty_cls* preview = FilterCtrl_cls::mspCPreviewPropertyLink;
    return preview != nullptr ? preview->GetShading() : 0;
}

const TreeBoxRule_cls* Rules()
{
    return DrawingBlock_cls::mspCTreeBoxRuleLink;
}

// True implies that Rules() is not null. GetPovStrDensityModifier and GetPovStrBox use the rules
// with no check of their own after this test, so the null check has to stay in it.
bool Nested()
{
    return Rules() != nullptr && Rules()->GetTreeType() == TreeBoxRule_cls::TREE_NESTED;
}

} // namespace

wxString PovVolume_cls::GetDensityScale(const wxString& layerSize)
{
    // Has to agree with GetSamplePlacement: periodic data spans the unit box with a step of 1/n,
    // while other data is stretched by the layer size the caller passes in.
    return msCbPeriodic.mValue ? wxString("<1, 1, 1>") : layerSize;
}

// Gives the position of the first sample and the distance between samples along one axis of the
// unit box. Interpolated, non-periodic data puts its first and last samples on the box faces: n =
// 5 gives 0 and a step of 0.25, ending at 1. Periodic data with n = 4 also steps by 0.25 but ends
// at 0.75, as the next sample is the first again.
void PovVolume_cls::GetSamplePlacement(unsigned int n, bool interpolated, double* first, double* step)
{
    // A count of 0 is treated as 1, which keeps the divisions below from dividing by zero.
    const double size = std::max(1u, n);
    // Without interpolation each sample fills a cell and sits at its centre: n = 4 gives a step of
    // 0.25 and a first position of 0.125.
    if (!interpolated) {
        *step = 1.0 / size;
        *first = 0.5 * *step;
        return;
    }
    *first = 0.0;
    // The same factor as the layer size of the scenes.
    *step = msCbPeriodic.mValue || n < 2 ? 1.0 / size : 1.0 / (size - 1.0);
}

bool PovVolume_cls::IsWrittenInScene()
{
    // An isosurface filled with this volume needs its interior even while
    // the volume itself is off.
    return IsValid() || (mpCFilterCtrl != nullptr && mpCFilterCtrl->IsIsosurfTargetingMeExist(mStrTag) != 0);
}

// Finds the name under which the colouring data's functions are declared. The result is empty when
// no slot is chosen, the other volume's tag when that one declares them, or this tag with a CLR
// prefix. GetPovStrDensityFile and GetPovStrDProfile both ask here, and must pass the same blend
// and b, or a profile would call functions that nobody declared.
wxString PovVolume_cls::GetColourDensityTag(const wxString& tag, bool blend, float b)
{
    const int k = mCData.mCDataForColoring.mValue;
    if (k < 1 || k > 4)
        return wxString();
    // The setting counts slots from 1 and keeps other values for no colouring, so a value of 3
    // reads slot 2.
    const int other = k - 1;
    const int slot = std::max(0, mpCFilterCtrl->GetSlotIndex());
    // The other slot's volume of the same counter declares this block's
    // functions under its own slot digit; reading them keeps one copy of
    // the data in the renderer.
    wxString colourId = GetIdString();
    // Only the first place where the slot's digit occurs is replaced: from slot 1 with a setting
    // of 3, that 1 becomes a 2. When the digit is not found, the id stays as it is.
    const int at = colourId.Find(wxString::Format("%d", slot));
    if (at != wxNOT_FOUND)
        colourId[static_cast<size_t>(at)] = static_cast<char>('0' + other);
    DF3SeqCtrl_cls* slots = FilterCtrl_cls::Slots();
    const FilterCtrl_cls* chain = slots != nullptr ? slots->GetPFilterCtrl(static_cast<unsigned>(other)) : nullptr;
    bool declared = false;
    if (chain != nullptr)
        for (const FilterBase_cls* item : chain->GetList())
            declared = declared || (item->GetType() == kFilterVolume && item->GetIdString() == colourId);
    // The next frame's function is there only where that slot blends too.
    if (declared && b != 0.0f && blend && slots->GetNextFrameWeight(other) == 0.0f)
        declared = false;
    // The part of the tag after this volume's own id is the block's suffix. It is carried over so
    // that the name points to the same block in the other slot.
    if (declared)
        return colourId + tag.Mid(GetIdString().length());
    // Nobody declares them: this volume reads the other slot's files
    // itself. The prefix keeps a nested child's functions at this tag
    // followed by the child's digit.
    return "CLR" + tag;
}

// Declares the functions that read one block's files: DF3A for the current frame and, while
// blending, DF3B for the next one. The file list holds the current frames at 0 to 3 and the next
// ones at 4 to 7, so slot 1 reads entries 1 and 5. An entry past the end of the list counts as an
// empty name and gives a function of constant 0, so the name still exists for the profiles.
wxString PovVolume_cls::GetPovStrDensityFile(wxString suffix, std::vector<wxString> files, bool blend, float b)
{
    const wxString tag = GetIdString() + suffix;
    if (!FirstTime(mVStrListC, tag))
        return wxString();
    const size_t slot = static_cast<size_t>(std::max(0, mpCFilterCtrl->GetSlotIndex()));
    auto function = [&](const wxString& name, size_t index) {
        const wxString file = index < files.size() ? files[index] : wxString();
        wxString literal;
        wxString text = "#declare " + name + "=function{\n\tpattern{\n";
        // The slot writer refuses a name no literal can carry before any
        // text is written; should one slip through, the data reads empty
        // rather than break the scene.
        if (!file.empty() && EscapePovFileName(file, &literal))
            text += "\t\tdensity_file df3 \"" + literal + "\"\n\t\tinterpolate " +
                    CLocale_cls::FormatWX("%u", msCInterpolate.mValue) + "\n";
        else
            text += "\t\tfunction { 0 }\n";
        return text + "\t\t//scale <1.00392,1.00392,1.03226>\n\t} }\n";
    };
    wxString text = function("DF3A_" + tag, slot);
    // The same condition decides in GetPovStrDensity whether DF3B is called. Change both together,
    // or the profile names a function that was not declared.
    if (b != 0.0f && blend)
        text += function("DF3B_" + tag, slot + 4);
    const wxString colourTag = GetColourDensityTag(tag, blend, b);
    // Only the prefixed name means that this volume has to declare the colouring functions itself.
    // For an empty tag or another volume's tag nothing is added.
    if (colourTag.StartsWith("CLR")) {
        const size_t other = static_cast<size_t>(mCData.mCDataForColoring.mValue - 1);
        text += function("DF3A_" + colourTag, other);
        if (b != 0.0f && blend)
            text += function("DF3B_" + colourTag, other + 4);
    }
    return text;
}

// Writes the macro that turns density into colour. The density comes from one of three sources:
// the block's data with a nested child's data set into it, the current frame alone, or a blend of
// two frames. With no file the macro still exists but holds an empty density, so media that call
// it still parse.
wxString PovVolume_cls::GetPovStrDensity(const wxString& profileTag, const wxString& densityTag, const wxString& file,
                                         DrawingBlock_cls* block, bool blend, float b)
{
    if (!IsWrittenInScene())
        return wxString();
    // The cap keeps the current frame's weight, 0.9998 - b, from going below zero.
    b = std::min(b, 0.9998f);
    wxString text = "\n#macro DensityProfile_" + profileTag + " ( VTranslate, VScale, colorMap)\ndensity{\n";
    if (!file.empty()) {
        // In this branch only the DF3A functions are read, so a block that nests on density shows
        // the current frame without blending.
        if (block != nullptr && block->IsNestOnDensity() && Rules() != nullptr) {
            float lo[3], hi[3], k[3], o[3];
            Rules()->GetChildNestPos(lo, hi);
            Rules()->GetCoordinateInChild(k, o);
            static const char* const axis[3] = {"x", "y", "z"};
            wxString outside, inside, child;
            for (int a = 0; a < 3; ++a) {
                // The outside and inside tests are exact opposites, borders included, and each
                // evaluates to 0 or 1. So at every point exactly one of the two densities counts.
                // Changing a comparison in one string needs the matching change in the other, or
                // the border would count twice or not at all.
                outside += wxString("(") + axis[a] + "<=" + Short(lo[a]) + ")|(" + axis[a] + ">=" + Short(hi[a]) + ")";
                if (a < 2)
                    outside += "|";
                inside += wxString("(") + axis[a] + ">" + Short(lo[a]) + ")&(" + axis[a] + "<" + Short(hi[a]) + ")";
                if (a < 2)
                    inside += "&";
                if (a > 0)
                    child += ",";
                // Maps the parent's coordinate to the child's: for a child from 0.25 to 0.75, a
                // factor of 2 and an offset of -0.5 give 0 to 1. A negative offset brings its own
                // minus sign, so a plus is added only for positive ones.
                child += Short(k[a]) + "*" + axis[a];
                if (o[a] > 0.0f)
                    child += "+" + Short(o[a]);
                else if (o[a] < 0.0f)
                    child += Short(o[a]);
            }
            // The trailing 0 is the child's digit, so the child's density functions must be
            // declared by the time the macro is used. The outer parentheses hold both terms, which
            // makes the noise below act on parent and child alike.
            text += "\tfunction {(\n\t\t(" + outside + ") * DF3A_" + densityTag + "(x,y,z) +\n\t\t(" + inside +
                    ") * DF3A_" + densityTag + "0(" + child + "))\n";
            // Noise is added only in this nested branch. The scale is turned into a whole-number
            // frequency by dropping the fraction: 0.25 gives 4 and 0.3 gives 3. A scale so small
            // that its inverse is infinite adds no noise.
            const float scale = mCData.mCNoiseScale.mValue;
            if (scale > 0.0f && std::isfinite(1.0f / scale) && mCData.mCNoise.mValue != 0) {
                // A tiny scale (typed, or from a project) gives a frequency
                // past an int: it is held at the largest one.
                const double frequency = std::min(static_cast<double>(1.0f / scale),
                                                  static_cast<double>(std::numeric_limits<int>::max()));
                const int n = static_cast<int>(frequency);
                const wxString at = CLocale_cls::FormatWX("x*%d,y*%d,z*%d", n, n, n);
                if (mCData.mCNoise.mValue == 2)
                    text += "\t\t* (1-f_agate(" + at + ")*0.25)\n";
                else if (mCData.mCNoise.mValue == 1)
                    text += "\t\t* (1-f_noise3d(" + at + ")*0.25)\n";
            }
            text += "\t}\n";
        } else if (b == 0.0f || !blend) {
            text += "\tfunction {  DF3A_" + densityTag + "(x,y,z) }\n";
        } else {
            // The two weights add up to 0.9998, which keeps a blend of full densities just under
            // 1: b = 0.25 gives 0.7498 and 0.25.
            text += "\tfunction { " + Short(0.9998f - b) + " * DF3A_" + densityTag + "(x,y,z) + " + Short(b) +
                    " * DF3B_" + densityTag + "(x,y,z) }\n";
        }
        // POV-Ray applies transformations in the order written, so the translation is not scaled.
        // With frequency 0 the function's value reaches the colour map without being repeated.
        text += "\tfrequency 0\n\tscale VScale\n\ttranslate VTranslate\n\tcolor_map { colorMap }\n";
    }
    return text + "}\n#end\n";
}

// Writes a block's density profile and, when a colouring slot is chosen, a second one with CLR
// added to its name. A tag already written is skipped unless the block is a copy, since a copy may
// need a profile of its own.
wxString PovVolume_cls::GetPovStrDProfile(wxString suffix, std::vector<wxString> files, DrawingBlock_cls* block,
                                          bool blend, float b)
{
    const wxString tag = GetIdString() + suffix;
    const bool first = FirstTime(mVStrListB, tag);
    if (!first && (block == nullptr || block->mCopyIndex <= 0))
        return wxString();
    const int slot = std::max(0, mpCFilterCtrl->GetSlotIndex());
    // An index outside the list gives an empty name, which GetPovStrDensity turns into an empty
    // density.
    auto fileOf = [&files](int i) { return i >= 0 && static_cast<size_t>(i) < files.size() ? files[i] : wxString(); };
    const int k = mCData.mCDataForColoring.mValue;
    // The profiles read the block's density functions, which every copy
    // shares: only the profile's own name takes a copy tag.
    auto build = [&](const wxString& copy) {
        wxString text = GetPovStrDensity(tag + copy, tag, fileOf(slot), block, blend, b);
        if (k >= 1 && k <= 4)
            text += GetPovStrDensity(tag + copy + "CLR", GetColourDensityTag(tag, blend, b), fileOf(k - 1), block,
                                     blend, b);
        return text;
    };
    if (k >= 1 && k <= 4)
        std::printf("Check!! %d %d\n", slot, k - 1);
    if (block == nullptr)
        return build(wxString());
    wxString text;
    block->ClaimPovDeclaration("DensityProfile_" + tag, first, build, &text);
    return text;
}

// Writes a block's shade offset and interior macro and reports the macro's name. It has to run
// after GetPovStrDProfile for the same block, because it looks up whether a copy has declared its
// own profile.
wxString PovVolume_cls::GetPovStrVolumeBox(wxString suffix, wxString vScale, float q, unsigned int depth, double s,
                                           double time, DrawingBlock_cls* block, wxString* interiorTag)
{
    const wxString tag = GetIdString() + suffix;
    // Set before the early return, so the caller learns which interior to use even when it was
    // already written and the text comes back empty.
    if (interiorTag != nullptr)
        *interiorTag = tag;
    const bool first = FirstTime(mVStrListA, tag);
    if (!first && (block == nullptr || block->mCopyIndex <= 0))
        return wxString();
    // The shade media sits a little toward the first light, in the block's
    // own coordinates.
    double offset[3] = {0.0, 0.0, 0.0};
    // In other cases the offset stays at zero. It is declared all the same, because
    // GetPovStrInterior also writes the shifted media for complementary absorption, without
    // shading.
    if (PreviewShading() == 1 && mspCLightSRC != nullptr) {
        PositionAndDirection_cls light;
        double* toward = light.mCPos.mPos;
        toward[0] = toward[1] = 0.003;
        toward[2] = -0.003;
        mspCLightSRC->GetShadeOffset(toward, time);
        if (block != nullptr) {
            const PreviewProperty_cls* preview = FilterCtrl_cls::mspCPreviewPropertyLink;
            light = block->GetInvertedPosDir(light, block->mbMirror, false,
                                             preview != nullptr && preview->GetShadingCoord() == 1);
        }
        std::copy(light.mCPos.mPos, light.mCPos.mPos + 3, offset);
    }
    // The profile this block's media read: its copy's own when it has one.
    wxString profile = tag;
    // A copy without its own profile falls back to the shared one under the plain tag.
    if (block != nullptr && block->mCopyIndex > 0 &&
        DrawingBlock_cls::IsPovDeclared("DensityProfile_" + tag + block->GetPovStrCopyTag()))
        profile += block->GetPovStrCopyTag();
    auto build = [&](const wxString& copy) {
        return "#declare ShadeOffset_" + tag + copy + "=" + PovOut3dS(wxString(), offset, 12) + ";\n" +
               GetPovStrInterior(tag + copy, vScale, q, depth, s, profile);
    };
    if (block == nullptr)
        return build(wxString());
    wxString text;
    const wxString copy = block->ClaimPovDeclaration("INTERIOR_" + tag, first, build, &text);
    // The returned copy tag is empty or names the copy's own macro, so the caller refers to the
    // one that really applies.
    if (interiorTag != nullptr)
        *interiorTag = tag + copy;
    return text;
}

wxString PovVolume_cls::GetPovStrInterior(const wxString& tag, wxString vScale, float q, unsigned int depth, double s,
                                          const wxString& profileTag)
{
    const wxString profile = "DensityProfile_" + (profileTag.empty() ? tag : profileTag);
    if (!IsWrittenInScene())
        return wxString();
    wxString text = "#macro INTERIOR_" + tag + " ()\ninterior {\n";
    // Each nesting level multiplies in its own factor, for the first five levels at most: at depth
    // 2, factors of 0.5 and 0.8 give 0.4.
    double g = 1.0;
    if (depth > 0 && Rules() != nullptr)
        for (unsigned i = 0; i < std::min(depth, 5u); ++i)
            g *= Rules()->mCDepthParam[i].mValue;
    const PovVolumeData_cls& d = mCData;
    const float emission = static_cast<float>(d.mCEmission.mValue * s * g);
    const double absorption = d.mCAbsorption.mValue;
    const double complementary = d.mCComplementaryAbsorption.mValue;
    const bool shading = PreviewShading() == 1;
    // Absorption goes into just one of the two media. It is zero here whenever the shifted media
    // below takes it over; otherwise both would darken the same volume.
    const float a = shading || absorption == 0.0 || complementary != 0.0 ? 0.0f
                                                                         : static_cast<float>(absorption * s * g);
    float e3[3], a3[3], sc[3];
    for (int i = 0; i < 3; ++i) {
        e3[i] = emission;
        a3[i] = a;
        sc[i] = static_cast<float>(d.mCScatterColor.mAValue[i] * s * d.mCScattering.mValue * g);
    }
    vScale = GetDensityScale(vScale);
    text += GetPovStrMedia(e3, a3, sc, profile, q, vScale, "<0, 0, 0>", depth, false);
    if (shading || (complementary != 0.0 && absorption != 0.0)) {
        // With no complementary absorption the factor is just g, the same strength the first media
        // would have had. A value of 0.5 raises it to 1.375 times g.
        const double f = (1.0 + complementary - complementary * complementary / 2.0) * g;
        const float shade = absorption == 0.0 ? 0.0f : static_cast<float>(absorption * s * f);
        const float none[3] = {0.0f, 0.0f, 0.0f};
        const float shade3[3] = {shade, shade, shade};
        text += GetPovStrMedia(none, shade3, none, profile, q, vScale, "ShadeOffset_" + tag, depth, true);
    }
    return text + DrawingBlock_cls::GetPTexture()->GetPovStrInterior() + "\n}\n#end\n\n";
}

wxString PovVolume_cls::GetPovStrMedia(const float* e, const float* a, const float* sc, const wxString& profile,
                                       float q, const wxString& vScale, const wxString& vTranslate,
                                       unsigned int depth, bool shade)
{
    // A media whose three strengths are all zero is left out, which also drops the shade media
    // when shading is on but absorption is 0.
    const float se = e[0] + e[1] + e[2], sa = a[0] + a[1] + a[2], ss = sc[0] + sc[1] + sc[2];
    if (se == 0.0f && sa == 0.0f && ss == 0.0f)
        return wxString();
    wxString text = "\tmedia {\n\t\t" + profile + GetPovStrDProfileArgument(vTranslate, vScale, shade, false);
    // POV-Ray multiplies the densities of one media, so the colouring profile tints the first one
    // instead of adding to it.
    if (mCData.mCDataForColoring.mValue != 0)
        text += "\t\t" + profile + "CLR" + GetPovStrDProfileArgument(vTranslate, vScale, shade, true);
    text += GetPovStrDensityModifier("\t\t", q, depth);
    if (se != 0.0f)
        text += "\t\temission rgb" + PovOut3fS(wxString(), e, 4) + "\n";
    if (sa != 0.0f)
        text += "\t\tabsorption rgb" + PovOut3fS(wxString(), a, 4) + "\n";
    // The setting counts from 0 while POV-Ray numbers its scattering types from 1.
    if (ss != 0.0f)
        text += "\t\tscattering {" + CLocale_cls::FormatWX("%u", mCData.mCScatterType.mValue + 1) + ",rgb" +
                PovOut3fS(wxString(), sc, 4) + " }\n";
    return text + "\t}\n";
}

wxString PovVolume_cls::GetPovStrDProfileArgument(const wxString& vTranslate, const wxString& vScale, bool shade,
                                                  bool colour) const
{
    // Builds the colour map macro's name from slot, map and use: slot 2 with map 5 gives CLRMAP25,
    // then SHADE and CLR in that order. The names must match those the colour maps are declared
    // under. In the closing text the first pair of parentheses calls that macro and the last one
    // ends the profile call.
    return " (" + vTranslate + ", " + vScale + ", " + "CLRMAP" +
           CLocale_cls::FormatWX("%d%d", mpCFilterCtrl->GetSlotIndex(), mCData.mCColor.mValue) +
           (shade ? "SHADE" : "") + (colour ? "CLR" : "") + "())\n";
}

namespace {

// The smallest threshold the six decimals of the scene text can carry.
constexpr float kLeastAAThreshold = 0.000001f;

wxString SamplingLines(const wxString& prefix, int min, int max)
{
    // The two sample fields and the threshold are set apart from each other;
    // the renderer stops at a maximum below the minimum and at a threshold
    // that is not above 0. Such a pair is written as the nearest one it takes.
    max = std::max(min, max);
    float threshold = PovVolume_cls::msCAAThreshould.mValue;
    // Written as a negated comparison so that a value that is not a number is replaced too.
    if (!(threshold >= kLeastAAThreshold))
        threshold = kLeastAAThreshold;
    return prefix + CLocale_cls::FormatWX("intervals %d\n", PovVolume_cls::msCInterval.mValue) + prefix +
           CLocale_cls::FormatWX("samples %d,%d\n", min, max) + prefix +
           CLocale_cls::FormatWX("aa_level %d\n", PovVolume_cls::msCAALevel.mValue) + prefix + "aa_threshold " +
           PovSerialize_cls::GetShortString(threshold) + "\n" + prefix +
           CLocale_cls::FormatWX("method %u\n", PovVolume_cls::msCMethod.mValue);
}

} // namespace

wxString PovVolume_cls::GetPovStrDensityModifier(const wxString& prefix, float q, unsigned int depth) const
{
    // Quality raises the sample counts up to double: q = 0.5 multiplies by 1.5, and values above 1
    // count as 1.
    const float m = 1.0f + std::min(q, 1.0f);
    const bool local = mCData.mCUseLocalSet.mValue;
    int counts[2] = {static_cast<int>((local ? mCData.mCSampleMin.mValue : msCSampleMin.mValue) * m),
                     static_cast<int>((local ? mCData.mCSampleMax.mValue : msCSampleMax.mValue) * m)};
    // The division repeats for each level and drops the fraction every time: 10 samples with a
    // divisor of 1.75 become 5 at depth 1 and 2 at depth 2. Quality 4 and above leaves the counts
    // alone.
    if (Nested()) {
        static const double divisors[5] = {2.0, 1.75, 1.5, 1.25, 1.0};
        const double divisor = divisors[std::min(Rules()->mCVolumeQuality.mValue, 4u)];
        // Deep levels are small: fewer samples reach the same detail. The
        // depth is bounded by the tree's own limit.
        for (unsigned d = 0; d < std::min(depth, DrawingBlock_cls::kMaxDepthLimit); ++d)
            for (int& c : counts)
                c = static_cast<int>(c / divisor);
    }
    // Repeated division can reach 0, so each count is held at 1 or more.
    for (int& c : counts)
        c = std::max(c, 1);
    return SamplingLines(prefix, counts[0], counts[1]);
}

// Uses the shared sample settings only: neither a volume's local set nor the nesting depth plays a
// part.
wxString PovVolume_cls::GetPovStrCommonDensityModifier(const wxString& prefix, float q)
{
    const float m = 1.0f + std::min(q, 1.0f);
    return SamplingLines(prefix, static_cast<int>(msCSampleMin.mValue * m), static_cast<int>(msCSampleMax.mValue * m));
}

wxString PovVolume_cls::GetPovStrBox(const wxString& name, const double* clipMin, const double* clipMax, bool clip,
                                     const std::vector<PovFog_cls*>& fogs, const std::vector<wxString>& interiors,
                                     const wxString& difference, DrawingBlock_cls* block)
{
    // The margin is a power of ten: a setting of -3 keeps the box between 0.001 and 0.999 on each
    // axis.
    const double d = std::pow(10.0, static_cast<double>(msCSplitBox.mValue));
    double fullMin[3], fullMax[3], boxMin[3], boxMax[3];
    for (int a = 0; a < 3; ++a) {
        fullMin[a] = d;
        fullMax[a] = 1.0 - d;
        boxMin[a] = clip ? std::max(clipMin[a], d) : d;
        boxMax[a] = clip ? std::min(clipMax[a], 1.0 - d) : 1.0 - d;
        // A copy lying on another block keeps its media box apart from it.
        const double e = block != nullptr ? block->mPovInset[a] : 0.0;
        fullMin[a] += e;
        fullMax[a] -= e;
        boxMin[a] += e;
        boxMax[a] -= e;
    }
    const wxString clipBox = "box{" + PovOut3d(wxString(), boxMin, 12) + "," + PovOut3d(wxString(), boxMax, 12) + "}";
    wxString text = "#declare " + name + "=\nobject {\n\tdifference {\n";
    const TreeBoxRule_cls* rules = Rules();
    // The rounded shape is built from the full extent and then intersected with the clip box. This
    // way clipping cuts it flat instead of rounding the cut edges. Round_Box_Merge comes from
    // POV-Ray's shapes.inc, which the scene has to include.
    if (Nested() && rules->mCNestRoundCurve.mValue != 0.0f && block != nullptr && block->mDepth > 0) {
        const wxString rounded = "Round_Box_Merge( " + PovOut3d(wxString(), fullMin, 12) + "," +
                                 PovOut3d(wxString(), fullMax, 12) + "," +
                                 CLocale_cls::FormatWX("%f", rules->mCNestRoundCurve.mValue) + ")";
        if (clip)
            text += "\t\tintersection {\n\t\t\t" + rounded + "\n\t\t\t" + clipBox + "\n\t\t}";
        else
            text += "\t\t" + rounded;
    } else {
        text += "\t\t" + clipBox;
    }
    // Everything from here to the closing brace is subtracted, so the box itself must come first
    // in the difference.
    text += "\n" + difference;
    // No light sits inside the media: the lights' spheres are cut out.
    if (!LightSRC_cls::msstrLightSRCSphere.empty())
        text += "\t\tobject{\n\t\t\tLIGHTSRC_SPHERE()\n" +
                (block != nullptr ? block->GetPovStrInverseCoordinate() : wxString()) +
                "\t\t\ttranslate <0.5, 0.5, 0.5>\n\t\t}\n";
    // POV-Ray fills an object with media only when it is hollow.
    text += "\t}\n\thollow\n";
    for (const wxString& line : interiors)
        text += line + "\n";
    text += "\tphotons{ pass_through on reflection off refraction on collect off}\n";
    // The list holds a null at the end of every slot's scan.
    for (PovFog_cls* fog : fogs)
        if (fog != nullptr)
            text += "\tinterior{\n\t" + fog->GetPovStrFogForUse() + "\t}\n";
    // The box is built from 0 to 1 and centred on the origin only here. The light spheres were
    // shifted by 0.5 beforehand, so this step puts them back in place.
    return text + "\ttranslate < -0.5, -0.5, -0.5 >\n}\n\n";
}
