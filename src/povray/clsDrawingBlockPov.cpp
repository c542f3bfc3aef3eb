#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/file.h>
#include <wx/intl.h>

#include "base/clsBlockMarker.h"
#include "base/clsCLocale.h"
#include "base/clsConfItem.h"
#include "base/clsMsgBox.h"
#include "base/clsPovSerialize.h"
#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "objects/clsPovVolume.h"
#include "surfaces/clsTexProperty.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {

wxString G(double v)
{
    // "+ 0.0" turns a negated zero into "0" rather than "-0".
    return CLocale_cls::FormatWX("%g", v + 0.0);
}

wxString Vec(double x, double y, double z)
{
    return "<" + G(x) + "," + G(y) + "," + G(z) + ">";
}

// Lines "#ifdef (GLOBAL) / \ttexture { TEX } / #end" that let a surface keep
// the chain's own texture when it declared one.
wxString GlobalTexture(const wxString& global, const wxString& tex, const wxString& np)
{
    return "#ifdef (" + global + np + ")\n" + "\ttexture { " + tex + np + " }\n" + "#end\n";
}

} // namespace

std::map<std::wstring, std::wstring> DrawingBlock_cls::msMapPovDeclared;

wxString DrawingBlock_cls::GetPovStrCopyTag() const
{
    return mCopyIndex > 0 ? CLocale_cls::FormatWX("_C%d", mCopyIndex) : wxString();
}

wxString DrawingBlock_cls::ClaimPovDeclaration(const wxString& name, bool first,
                                               const std::function<wxString(const wxString&)>& build,
                                               wxString* text) const
{
    const wxString plain = build(wxString());
    if (first || mCopyIndex <= 0) {
        // The data box keeps the names it always had.
        *text = first ? plain : wxString();
        if (first)
            msMapPovDeclared[name.ToStdWstring()] = plain.ToStdWstring();
        return wxString();
    }
    const auto at = msMapPovDeclared.find(name.ToStdWstring());
    if (at != msMapPovDeclared.end() && at->second == plain.ToStdWstring()) {
        text->clear();
        return wxString();
    }
    // Each copy is visited once a scene: its own name is new.
    const wxString tag = GetPovStrCopyTag();
    *text = build(tag);
    msMapPovDeclared[(name + tag).ToStdWstring()] = text->ToStdWstring();
    return tag;
}

bool DrawingBlock_cls::IsPovDeclared(const wxString& name)
{
    return msMapPovDeclared.count(name.ToStdWstring()) != 0;
}

void DrawingBlock_cls::ClearPovDeclarations()
{
    msMapPovDeclared.clear();
}

bool DrawingBlock_cls::IsParentNestOnDensity() const
{
    // A block keeps no link to its parent (lists hold blocks by value), but
    // the parent's test depends on its depth alone once it has a child.
    const TreeBoxRule_cls* rules = mspCTreeBoxRuleLink;
    const int parent = mDepth - 1;
    return mDepth > 0 && rules != nullptr && rules->GetTreeType() == TreeBoxRule_cls::TREE_NESTED &&
           parent >= rules->mCDepthMin.mValue && parent == rules->mCDepthMax.mValue - 1;
}

namespace {

// Where a ray meets two media containers' surfaces at the same depths the
// renderer keeps one container's media. Surfaces nearer than this are taken
// as lying on each other, and a copy's media boxes are drawn in by the step.
constexpr double kPovMediaApart = 0.001;
constexpr double kPovMediaInsetStep = 0.002;
// A block's media box is never drawn in by more than this share of it.
constexpr double kPovMediaInsetMax = 0.25;

struct PovMediaBox {
    double lo[3], hi[3];
};

// Whether two boxes overlap or touch while a surface of one lies on one of
// the other's: a ray then meets both at the same depths.
bool PovMediaBoxesMeet(const PovMediaBox& a, const PovMediaBox& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::min(a.hi[i], b.hi[i]) - std::max(a.lo[i], b.lo[i]) <= -kPovMediaApart)
            return false;
    for (int i = 0; i < 3; ++i) {
        const double faces[2][2] = {{a.lo[i], a.hi[i]}, {b.lo[i], b.hi[i]}};
        for (double p : faces[0])
            for (double q : faces[1])
                if (std::fabs(p - q) < kPovMediaApart)
                    return true;
    }
    return false;
}

} // namespace

void DrawingBlock_cls::SetPovInsetTree(double inset, const double* size)
{
    for (int a = 0; a < 3; ++a)
        mPovInset[a] = inset > 0.0 && size[a] > 0.0 ? std::min(inset / size[a], kPovMediaInsetMax) : 0.0;
    for (DrawingBlock_cls& child : mVCChild) {
        double childSize[3];
        for (unsigned a = 0; a < 3; ++a)
            childSize[a] = size[a] * child.GetBoxScale(a, true);
        child.SetPovInsetTree(inset, childSize);
    }
}

void DrawingBlock_cls::SetPovInsets(std::vector<DrawingBlock_cls>& blocks)
{
    // Every media box keeps this share of its block off each side.
    const double d = std::pow(10.0, static_cast<double>(PovVolume_cls::msCSplitBox.mValue));
    std::vector<PovMediaBox> placed;
    for (DrawingBlock_cls& block : blocks) {
        // The box where the scene places it, before the rotation all share.
        PovMediaBox box;
        double size[3];
        for (unsigned a = 0; a < 3; ++a) {
            const double s = block.GetBoxScale(a, false);
            const double c = (block.mbMirror[a] ? -1.0 : 1.0) * (block.GetBoxCenter(a) + block.mCopyOffset[a] * s);
            size[a] = std::fabs(s);
            box.lo[a] = c - size[a] * (0.5 - d);
            box.hi[a] = c + size[a] * (0.5 - d);
        }
        double inset = 0.0;
        if (block.mDepth == 0 && block.mCopyIndex > 0) {
            for (size_t step = 0; step <= placed.size(); ++step) {
                inset = kPovMediaInsetStep * static_cast<double>(step);
                PovMediaBox drawn = box;
                for (int a = 0; a < 3; ++a) {
                    const double e = std::min(inset, size[a] * kPovMediaInsetMax);
                    drawn.lo[a] += e;
                    drawn.hi[a] -= e;
                }
                const bool meets = std::any_of(placed.begin(), placed.end(), [&drawn](const PovMediaBox& other) {
                    return PovMediaBoxesMeet(drawn, other);
                });
                if (!meets) {
                    box = drawn;
                    break;
                }
            }
        }
        block.SetPovInsetTree(inset, size);
        placed.push_back(box);
    }
}

wxString DrawingBlock_cls::GetPovStrDataBlock(const wxString& indent, unsigned kind, const wxString& name,
                                              const bool* minus, const bool* plus) const
{
    if (!CheckPovGeometry(nullptr))
        return wxString();
    const wxString& I = indent;
    const wxString path = GetTreePathStr();
    const wxString np = name + path;
    const bool nested = TreeType() == TreeBoxRule_cls::TREE_NESTED;
    wxString body;
    if ((nested || mVCChild.empty()) && mbVisible) {
        switch (kind) {
        case POV_BOX:
            // A copy whose media box differs from the data box's names its own.
            body += I + "\tobject { BOX_" + np + (mbPovOwnBox ? GetPovStrCopyTag() : wxString()) + "}\n";
            break;
        case POV_ISOBOX:
            body += I + "\tobject { ISOBOX_" + np + " }\n";
            break;
        case POV_CROSS_SECTION:
            body += I + "\tobject { OBJECT_C_SECTION_" + np + " }\n";
            break;
        case POV_THREE_VIEW: {
            static const char* const names[6] = {"X_MINUS_", "Y_MINUS_", "Z_MINUS_",
                                                 "X_PLUS_",  "Y_PLUS_",  "Z_PLUS_"};
            for (int f = 0; f < 6; ++f) {
                const bool* set = f < 3 ? minus : plus;
                if (set != nullptr && set[f % 3])
                    body += I + "\tobject { OBJECT_THREE_VIEW_" + names[f] + np + "}\n";
            }
            break;
        }
        default:
            break;
        }
    }
    // Lines and arrows belong to the top-level block, which declares them
    // whatever the tree and whether or not its own media are in view: it
    // places them alike.
    if (mDepth == 0 && kind == POV_STREAM_LINES) {
        body += I + "\tobject { OBJECT_STREAM_LINES_" + np + "\n" + "#ifdef (STREAMLINETEXGLOBAL_" + np + ")\n" +
                "\t\ttexture { STREAMLINE_TEX_" + np + " }\n" + "#end\n" + " \t} \n";
        body += "#ifdef (OBJECT_STREAM_POINTS_" + np + ")" + I + "\tobject { OBJECT_STREAM_POINTS_" + np + "}\n" +
                "#end\n";
    } else if (mDepth == 0 && kind == POV_VELOCITY) {
        body += I + "\tobject { OBJECT_VELOCITYFIELD_" + np + "\n" + "\t\ttexture { VELOCITYFIELD_TEX_" + np +
                " }\n" + "\t}\n";
    }
    // A scene object is one object in the scene, whatever the tree: only the
    // first top-level block refers to it, visible or not, and unplaced.
    bool plainObject = false;
    if (kind == POV_OBJECT && path == "0") {
        body += I + "\tPOVOBJ_" + name + "\n";
        plainObject = true;
    }
    if (!mVCChild.empty() && !IsNestOnDensity()) {
        for (const DrawingBlock_cls& child : mVCChild)
            body += child.GetPovStrDataBlock(I + "\t", kind, name, minus, plus);
    }
    if (body.empty())
        return wxString();
    if (!plainObject) {
        if (mbMirror[0])
            body += I + "\tscale <-1, 1, 1>\n";
        if (mbMirror[1])
            body += I + "\tscale <1, -1, 1>\n";
        if (mbMirror[2])
            body += I + "\tscale <1, 1, -1>\n";
        body += I + "\tscale " + Vec(GetBoxScale(0, false), GetBoxScale(1, false), GetBoxScale(2, false)) + "\n";
        double c[3];
        for (unsigned a = 0; a < 3; ++a)
            c[a] = mbMirror[a] ? -GetBoxCenter(a) : GetBoxCenter(a);
        if (c[0] != 0.0 || c[1] != 0.0 || c[2] != 0.0)
            body += I + "\ttranslate " + Vec(c[0], c[1], c[2]) + "\n";
        if (mDepth == 0) {
            // The views mirror a repeated copy with its step: a mirrored
            // repeat stands on the mirror side, where its step, taken after
            // the mirror here, points.
            float step[3];
            for (unsigned a = 0; a < 3; ++a)
                step[a] = static_cast<float>((mbMirror[a] ? -1.0 : 1.0) * mCopyOffset[a] * GetBoxScale(a, false));
            if (step[0] != 0.0f || step[1] != 0.0f || step[2] != 0.0f)
                body += I + PovSerialize_cls::PovOut3fS("\ttranslate", step, 8) + "\n";
            body += PovSerialize_cls::PovOutRotation("\t", BoxRotate());
        }
        switch (kind) {
        case POV_ISOBOX:
            body += GlobalTexture("ISOTEXGLOBAL_", "ISOTEX_", np);
            break;
        case POV_CROSS_SECTION:
            body += GlobalTexture("CROSSTEXGLOBAL_", "C_SECTION_TEX_", np);
            break;
        case POV_THREE_VIEW:
            body += GlobalTexture("THREEVIEWGLOBAL_", "THREE_VIEW_TEX_", np);
            break;
        case POV_BOX:
            if (mDepth == 0)
                body += "\ttexture { BOX_TEX }\n";
            break;
        default:
            break;
        }
        body += I;
    }
    return I + "union {\n" + body + "}\n";
}

wxString DrawingBlock_cls::GetPovBoxTex(wxString* problem)
{
    TexProperty_cls* tex = GetPTexture();
    wxString text = "#declare BOX_TEX_FINISH=finish{\n" + tex->GetPovStrFinish(true) + "}\n";
    wxString body;
    if (tex->mCColorType.mValue == 0) {
        body = tex->GetPovStrTex(static_cast<float>(msTexAlpha), "BOX_TEX_FINISH", wxString(), 1.0f, 1.0f, 1.0f, true,
                                 true, -1, wxString(), wxString(), wxString());
    } else {
        const float transmit = static_cast<float>(1.0 - msTexAlpha);
        wxString file;
        if (mspCDF3SeqCtrlLink != nullptr) {
            const std::vector<wxString> files = mspCDF3SeqCtrlLink->GetCurrentFWXStrAllChannel();
            const int active = mspCDF3SeqCtrlLink->GetActiveSlot();
            if (active >= 0 && static_cast<size_t>(active) < files.size())
                file = files[static_cast<size_t>(active)];
        }
        tex->SetDensityFile(file);
        double extent[3], centre[3];
        for (int a = 0; a < 3; ++a) {
            extent[a] = TexProperty_cls::msBoxMaxWorld[a] - TexProperty_cls::msBoxMinWorld[a];
            centre[a] = (TexProperty_cls::msBoxMaxWorld[a] + TexProperty_cls::msBoxMinWorld[a]) / 2.0;
        }
        tex->SetTranslationForDensityFile("\ttranslate <-0.5, -0.5, -0.5>\n" +
                                          PovSerialize_cls::PovOut3d("\tscale", extent, 12) + "\n" +
                                          PovSerialize_cls::PovOut3d("\ttranslate", centre, 12) + "\n" +
                                          PovSerialize_cls::PovOutRotation("\t", TexProperty_cls::msBoxRotParam));
        const std::vector<wxString> colours = tex->GetVPovStrColors(0, transmit);
        body = tex->GetPovStrTex(transmit, "BOX_TEX_FINISH", colours[0], 1.0f, 1.0f, 1.0f, true, true, 0, colours[1],
                                 colours[2], colours[3]);
    }
    if (problem != nullptr)
        *problem = tex->GetPovStrProblem();
    return text + "#declare BOX_TEX=texture{\n" + body + "}\n";
}

namespace {

// The root block's settings as configuration items, in writing order.
struct RootItems {
    ConfItemBOOL_cls use8{"DrawingBoxUse8TRee=", ""};
    ConfItemBOOL_cls use8Copy{"DrawingBoxUse8TReeForCopy=", ""};
    ConfItemDOUBLE_cls range[6] = {{"DrawingBoxMinX=", ""}, {"DrawingBoxMaxX=", ""}, {"DrawingBoxMinY=", ""},
                                   {"DrawingBoxMaxY=", ""}, {"DrawingBoxMinZ=", ""}, {"DrawingBoxMaxZ=", ""}};
};

} // namespace

wxString DrawingBlock_cls::SerializeConf()
{
    const DrawingBlock_cls& root = msCRootBlock;
    RootItems items;
    items.use8.mValue = root.mbUse8Tree;
    items.use8Copy.mValue = root.mbUse8TreeForCopy;
    for (int a = 0; a < 3; ++a) {
        items.range[2 * a].mValue = root.mFracMin[a];
        items.range[2 * a + 1].mValue = root.mFracMax[a];
    }
    wxString text = items.use8.Serialize() + items.use8Copy.Serialize();
    for (ConfItemDOUBLE_cls& item : items.range)
        text += item.Serialize();
    return text + "--TextureForVolumeBox\n" + GetPTexture()->Serialize() + "--END\n";
}

bool DrawingBlock_cls::ReadStrLine(const std::wstring& line)
{
    DrawingBlock_cls& root = msCRootBlock;
    RootItems items;
    bool taken = false;
    if (items.use8.ReadStrLine(line)) {
        root.mbUse8Tree = items.use8.mValue;
        taken = true;
    }
    if (items.use8Copy.ReadStrLine(line)) {
        root.mbUse8TreeForCopy = items.use8Copy.mValue;
        taken = true;
    }
    for (int a = 0; a < 3; ++a) {
        double* targets[2] = {&root.mFracMin[a], &root.mFracMax[a]};
        for (int k = 0; k < 2; ++k) {
            ConfItemDOUBLE_cls& item = items.range[2 * a + k];
            item.mValue = *targets[k];
            if (!item.ReadStrLine(line))
                continue;
            taken = true;
            // A fraction that is no number would reach every block's
            // geometry; the value stays as it was.
            if (std::isfinite(item.mValue))
                *targets[k] = item.mValue;
        }
    }
    return taken;
}

bool DrawingBlock_cls::ReadStrLineTex(std::wistream& in, const std::wstring& line)
{
    // Markers are whole lines: a path in the material may hold "--END".
    if (!BlockMarker_cls::IsLine(line, L"--TextureForVolumeBox"))
        return false;
    TexProperty_cls* tex = GetPTexture();
    std::wstring next;
    while (std::getline(in, next)) {
        if (!next.empty() && next.back() == L'\r')
            next.pop_back();
        // An end marker with a key after it (a hand edit) ends the block,
        // its key read.
        tex->ReadStrLine(next);
        if (BlockMarker_cls::OpensLine(next, L"--END"))
            break;
    }
    return true;
}

bool DrawingBlock_cls::CheckPovPaths(const std::vector<wxString>& paths, wxString* why)
{
    wxString escaped;
    for (const wxString& path : paths) {
        if (!path.empty() && !PovSerialize_cls::EscapePovFileName(path, &escaped)) {
            if (why != nullptr)
                *why = PovSerialize_cls::GetPovPathRefusal(path);
            return false;
        }
    }
    return true;
}

namespace {
// The errors held back while a scene's blocks are written.
int gDensityErrorDepth = 0;
std::vector<wxString> gDensityErrors;
} // namespace

DrawingBlock_cls::DensityErrors_cls::DensityErrors_cls()
{
    ++gDensityErrorDepth;
}

bool DrawingBlock_cls::DensityErrors_cls::Pending()
{
    return !gDensityErrors.empty();
}

DrawingBlock_cls::DensityErrors_cls::~DensityErrors_cls()
{
    if (--gDensityErrorDepth > 0 || gDensityErrors.empty())
        return;
    wxString text;
    for (const wxString& e : gDensityErrors)
        text += (text.empty() ? wxString() : wxString("\n")) + e;
    gDensityErrors.clear();
    MsgBox(nullptr, text, wxString("Error"));
}

void DrawingBlock_cls::DensityErrors_cls::Add(const wxString& why)
{
    // Outside a scene being written there is nothing to refuse: told now.
    if (gDensityErrorDepth == 0) {
        MsgBox(nullptr, why, wxString("Error"));
        return;
    }
    // The same fault in many blocks is told once.
    if (std::find(gDensityErrors.begin(), gDensityErrors.end(), why) == gDensityErrors.end())
        gDensityErrors.push_back(why);
}

bool DrawingBlock_cls::OutputPovDataBlockDensity(wxFile& file, PovRay_cls* pov, const PositionAndDirection_cls& camera,
                                                 int n)
{
    (void)camera; // every level places the scene's own camera
    const DensityErrors_cls errors;
    bool written = true;
    bool ownMedia = true;
    if (!mVCChild.empty()) {
        for (DrawingBlock_cls& child : mVCChild)
            written = child.OutputPovDataBlockDensity(file, pov, msCCamGlobalCoord, n) && written;
        // An octree's media are its leaves'; a nested block adds its own.
        ownMedia = TreeType() == TreeBoxRule_cls::TREE_NESTED;
    }
    // What stands once in the scene (the primitives, the stream lines and
    // the arrows) is the top-level block's to write, however the tree is
    // split and whether or not its own media are in view.
    const bool top = mDepth == 0;
    if (!ownMedia && !top)
        return written;
    const PositionAndDirection_cls local = GetInvertedPosDir(msCCamGlobalCoord, mbMirror, true, false);
    const wxString path = GetTreePathStr();
    const std::vector<wxString> paths = GetFilePaths();
    DF3SeqCtrl_cls* slots = mspCDF3SeqCtrlLink;
    wxString text;
    if (slots != nullptr) {
        wxString why;
        if (!CheckPovGeometry(&why) || !CheckPovPaths(paths, &why)) {
            DensityErrors_cls::Add(why);
            return false;
        }
        if (ownMedia && mbVisible) {
            const wxString extra(slots->GetPDF3Seq(0)->SerializeLayerSize(PovVolume_cls::msCInterpolate.mValue));
            written = slots->GetPovStrDensityBox(file, path, paths, extra, this, local, n) && written;
        }
        if (top) {
            text += slots->GetPovStrGlobalObject(path, msCCamGlobalCoord, paths);
            text += slots->GetPovStrRootBlockObject(path, this, n);
        }
    }
    return PovSerialize_cls::WriteUtf8(file, text + "\n") && written;
}
