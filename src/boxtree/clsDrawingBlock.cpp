/*
 * Builds the tree of blocks that fills the data box, its mirrored and repeated copies included,
 * tells which blocks a camera sees, and writes the POV text that places them.
 * GainDrawingBlockCopies seeks a depth the block budget can hold; for each try
 * BuildDrawingBlockCopies lays out the copies and MakeChilds splits each one recursively, finding
 * its data files from the tree path. CheckVis and GetBoxNumber then work on the finished blocks.
 * Focus, depth limits, budget and links are static and shared by all blocks, so a build uses what
 * SetTreeParam stored last and two builds cannot overlap.
 */
#include "boxtree/clsDrawingBlock.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include <wx/intl.h>

#include "animation/clsParameters.h"
#include "base/clsCLocale.h"
#include "base/clsMyVector.h"
#include "base/clsPovSerialize.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsBoxCopy.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFiltersSeam.h"
#include "surfaces/clsTexProperty.h"
#include "volume/clsCheckTreeFile.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsVolumeSeam.h"

Parameters_cls* DrawingBlock_cls::mspCBoxSize = nullptr;
Parameters_cls* DrawingBlock_cls::mspCRotate = nullptr;
double DrawingBlock_cls::msCurrentDoubleIndex = 0.0;
double DrawingBlock_cls::msTranslate[3] = {0.0, 0.0, 0.0};
double DrawingBlock_cls::msCurrentFocus[3] = {0.0, 0.0, 0.0};
unsigned DrawingBlock_cls::msDepthMax = 3;
unsigned DrawingBlock_cls::msDepthMin = 0;
double DrawingBlock_cls::msCritScale = 1.0;
HotSpots_cls DrawingBlock_cls::msCHotSpot;
TreeBoxRule_cls* DrawingBlock_cls::mspCTreeBoxRuleLink = nullptr;
DF3SeqCtrl_cls* DrawingBlock_cls::mspCDF3SeqCtrlLink = nullptr;
FilterCtrl_cls* DrawingBlock_cls::mspCFilterCtrlLink = nullptr;
FrameMain_cls* DrawingBlock_cls::mspCFrameMainLink = nullptr;
std::set<std::wstring> DrawingBlock_cls::msVSAlreadyCountedTag;
size_t DrawingBlock_cls::msBudget = DrawingBlock_cls::kBlockBudget;
// No cap outside a search; GainDrawingBlockCopies lowers it while it looks for the depth that
// fits.
int DrawingBlock_cls::msDepthCap = std::numeric_limits<int>::max();
bool DrawingBlock_cls::msbBudgetRanOut = false;
int DrawingBlock_cls::msDeepestChild = 0;
DrawingBlock_cls DrawingBlock_cls::msCRootBlock;

// Octree child i takes the lower or upper half of each axis by bits 0, 1, 2
// of i; the nested grid's one child is the whole unit box, scaled and
// shifted by the rules afterwards.
#define OCT_MIN(i) {((i) & 1) ? 0.0 : -0.5, ((i) & 2) ? 0.0 : -0.5, ((i) & 4) ? 0.0 : -0.5}
#define OCT_MAX(i) {((i) & 1) ? 0.5 : 0.0, ((i) & 2) ? 0.5 : 0.0, ((i) & 4) ? 0.5 : 0.0}
#define NEST_MIN {-0.5, -0.5, -0.5}
#define NEST_MAX {0.5, 0.5, 0.5}
// The first index is the kind, 0 for the octree and 1 for the nested grid, as SetGeometryChild
// passes it. Octree child 5 has bits 0 and 2 set, so it spans 0 to 0.5 in x and z and -0.5 to 0 in
// y.
const double DrawingBlock_cls::smGeomMin[2][8][3] = {
    {OCT_MIN(0), OCT_MIN(1), OCT_MIN(2), OCT_MIN(3), OCT_MIN(4), OCT_MIN(5), OCT_MIN(6), OCT_MIN(7)},
    {NEST_MIN, NEST_MIN, NEST_MIN, NEST_MIN, NEST_MIN, NEST_MIN, NEST_MIN, NEST_MIN}};
const double DrawingBlock_cls::smGeomMax[2][8][3] = {
    {OCT_MAX(0), OCT_MAX(1), OCT_MAX(2), OCT_MAX(3), OCT_MAX(4), OCT_MAX(5), OCT_MAX(6), OCT_MAX(7)},
    {NEST_MAX, NEST_MAX, NEST_MAX, NEST_MAX, NEST_MAX, NEST_MAX, NEST_MAX, NEST_MAX}};
#undef OCT_MIN
#undef OCT_MAX
#undef NEST_MIN
#undef NEST_MAX

TexProperty_cls* DrawingBlock_cls::mspCTexture = nullptr;
double DrawingBlock_cls::msTexAlpha = 0.0;
PositionAndDirection_cls DrawingBlock_cls::msCCamGlobalCoord;

namespace {
const double kDefaultBoxSize[6] = {-1.0, -1.0, -1.0, 1.0, 1.0, 1.0};
const double kDefaultRotate[4] = {0.0, 0.0, 0.0, 0.0};

wxString DrawingBlockVec(double x, double y, double z)
{
    // "+ 0.0" turns a negated zero into "0" rather than "-0".
    auto g = [](double v) { return CLocale_cls::FormatWX("%g", v + 0.0); };
    return "<" + g(x) + "," + g(y) + "," + g(z) + ">";
}
} // namespace

DrawingBlock_cls::DrawingBlock_cls() = default;

// Gives the three minima, then the three maxima, at msCurrentDoubleIndex. Callers read all six
// without a check, so a missing parameter, one with fewer dimensions or one without keys falls
// back to the box from -1 to 1.
const double* DrawingBlock_cls::BoxSize()
{
    if (mspCBoxSize == nullptr || mspCBoxSize->GetDimension() < 6 || mspCBoxSize->GetKeyNumber() == 0)
        return kDefaultBoxSize;
    return mspCBoxSize->GetPInterpolatedValue(msCurrentDoubleIndex, 0.0);
}

// Same fallback as BoxSize, with four angles: about z, x, y and z again.
const double* DrawingBlock_cls::BoxRotate()
{
    if (mspCRotate == nullptr || mspCRotate->GetDimension() < 4 || mspCRotate->GetKeyNumber() == 0)
        return kDefaultRotate;
    return mspCRotate->GetPInterpolatedValue(msCurrentDoubleIndex, 0.0);
}

unsigned DrawingBlock_cls::TreeType() const
{
    return mspCTreeBoxRuleLink != nullptr ? mspCTreeBoxRuleLink->GetTreeType() : 0u;
}

// Takes the box as it is at msCurrentDoubleIndex into this block. Child bounds are worked out from
// mGeom and the build does not call this itself, so the root must be set before a build whenever
// the box or the index has changed.
void DrawingBlock_cls::SetRoot()
{
    const double* box = BoxSize();
    std::copy(box, box + 6, mGeom);
    mbMainBox = true;
    TexProperty_cls::SetBoxGeom(box, box + 3, BoxRotate());
}

void DrawingBlock_cls::SetShowParam(bool wire, bool cube, bool highlight)
{
    mbShowWire = wire;
    mbShowCube = cube;
    mbHighlight = highlight;
}

void DrawingBlock_cls::SetTreeParam(const double* focus, unsigned depthMax, unsigned depthMin, double critScale)
{
    std::copy(focus, focus + 3, msCurrentFocus);
    // Both depths are held to the limit here, ahead of the casts to int in MakeChilds and
    // CheckVis.
    msDepthMax = std::min(depthMax, kMaxDepthLimit);
    msDepthMin = std::min(depthMin, kMaxDepthLimit);
    msCritScale = critScale;
}

// Reads the level from a name's ending: "cloud_12.df3" gives 12, not 2, because the underscore is
// part of the pattern. A name without such an ending, or with a level above 15, gives 0, the same
// as a real level 0.
int DrawingBlock_cls::GetDepthFromName(const wxString& name)
{
    for (int i = 0; i < 16; ++i) {
        if (name.Find(wxString::Format(wxT("_%d.df3"), i)) != wxNOT_FOUND)
            return i;
    }
    return 0;
}

wxString DrawingBlock_cls::GetTreePathStr() const
{
    return wxString::FromAscii(mTreePath.c_str());
}

void DrawingBlock_cls::CheckMinAndMax()
{
    for (int a = 0; a < 3; ++a) {
        if (mFracMin[a] > mFracMax[a])
            std::swap(mFracMin[a], mFracMax[a]);
    }
}

// Example for the octree: level 1 with child 2 turns "a_0.df3" into "a_1_02/1.df3", and level 2
// with child 5 turns that into "a_1_02/2_05/2.df3". Each call looks for the name the level before
// it left, so the levels have to be applied from the top down.
void DrawingBlock_cls::RewritePaths(std::vector<wxString>& paths, int level, int index, bool octree)
{
    // "%d.df3" of level - 1 becomes "%d.df3" of level (nested grid) or
    // "%d_%02d/%d.df3" of (level, index, level) (octree); built by hand, as
    // this runs for every block of every frame.
    const std::wstring ext = L".df3";
    const std::wstring from = std::to_wstring(level - 1) + ext;
    std::wstring to = std::to_wstring(level);
    if (octree) {
        const std::wstring i = std::to_wstring(index);
        to += L'_';
        if (index >= 0 && index < 10)
            to += L'0';
        to += i + L'/' + std::to_wstring(level);
    }
    to += ext;
    // Only the current files: the next files are handed on as they came.
    for (size_t i = 0; i < 4 && i < paths.size(); ++i) {
        if (!paths[i].empty() && paths[i].find(from) != wxString::npos)
            paths[i].Replace(from, to, true);
    }
}

std::vector<wxString> DrawingBlock_cls::GetFilePaths() const
{
    // Works on a copy, since the list is shared by all blocks of the build. Without a list the
    // caller still gets eight empty names.
    std::vector<wxString> paths = mpListPaths ? *mpListPaths : std::vector<wxString>(8);
    if (!mbRewritePaths)
        return paths;
    // Every level from the top rewrites the files of the level above it.
    const bool octree = TreeType() != TreeBoxRule_cls::TREE_NESTED;
    // Character d of the path is the child index at depth d. The top block's own step looks for
    // the level before the start depth, so "a_0.df3" is searched for "-1.df3" and stays as it is.
    for (size_t d = 0; d < mTreePath.size() && static_cast<int>(d) <= mDepth; ++d)
        RewritePaths(paths, static_cast<int>(d) + mStartDepth, mTreePath[d] - '0', octree);
    return paths;
}

// The linked slots are asked first, then the control's own global instance; without either, or
// without a valid box copy, the result is a default layout.
BoxCopyLayout_cls DrawingBlock_cls::GetBoxCopySettings()
{
    DF3SeqCtrl_cls* slots = mspCDF3SeqCtrlLink != nullptr ? mspCDF3SeqCtrlLink : DF3SeqCtrl_cls::mspCThis;
    if (slots == nullptr)
        return BoxCopyLayout_cls();
    // Only the first box copy of the slots counts, and only while it is on.
    auto* data = dynamic_cast<BoxCopyData_cls*>(slots->GetFirstPFilterDataInAllDF3(kFilterBoxCopy));
    if (data == nullptr || !data->IsValid())
        return BoxCopyLayout_cls();
    return data->GetLayout();
}

bool DrawingBlock_cls::GainDrawingBlockCopies(std::vector<DrawingBlock_cls>& list, DrawingBlock_cls& root,
                                              const std::vector<wxString>& paths, CheckTreeFile_cls* cache,
                                              bool strict)
{
    return GainDrawingBlockCopies(list, root, paths, cache, strict, GetBoxCopySettings());
}

bool DrawingBlock_cls::GainDrawingBlockCopies(std::vector<DrawingBlock_cls>& list, DrawingBlock_cls& root,
                                              const std::vector<wxString>& paths, CheckTreeFile_cls* cache,
                                              bool strict, const BoxCopyLayout_cls& copy)
{
    // The whole tree, or the deepest complete one the budget holds. A tree
    // at one depth is the tree one depth shallower with more blocks, so the
    // depth that fits is sought from the shallow end, where a build costs
    // little: past the first, one more build runs out of blocks at most.
    msDepthCap = std::numeric_limits<int>::max();
    const size_t base = list.size();
    bool result = BuildDrawingBlockCopies(list, root, paths, cache, strict, copy);
    const int deepest = msDeepestChild;
    // If no block was split before the blocks ran out, the list already holds the unsplit copies
    // and no shallower tree exists to look for.
    if (!msbBudgetRanOut || deepest <= 0)
        return result;
    std::vector<DrawingBlock_cls> fitting;
    int fittingCap = 0;
    // Cap 0 splits nothing and so cannot run out, which means there is a result to keep. If the
    // full build reached depth 5, caps 0 to 4 are tried in turn until one runs out.
    for (int cap = 0; cap < deepest; ++cap) {
        msDepthCap = cap;
        // Removes only what the last try added; blocks the caller had in the list before stay
        // untouched.
        list.resize(base);
        const bool built = BuildDrawingBlockCopies(list, root, paths, cache, strict, copy);
        if (msbBudgetRanOut)
            break;
        // Moved rather than copied, as each entry carries its whole subtree.
        fitting.assign(std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(base)),
                       std::make_move_iterator(list.end()));
        fittingCap = cap;
        result = built;
    }
    msDepthCap = fittingCap;
    list.resize(base);
    list.insert(list.end(), std::make_move_iterator(fitting.begin()), std::make_move_iterator(fitting.end()));
    return result;
}

// Makes the top-level blocks first and splits them afterwards. Mirrors come before repeats and
// each axis works on what the earlier ones left: mirrors in x and y make 4 blocks, and a repeat
// from -1 to 1 in x then adds 2 for each, 12 in all.
bool DrawingBlock_cls::BuildDrawingBlockCopies(std::vector<DrawingBlock_cls>& list, DrawingBlock_cls& root,
                                               const std::vector<wxString>& paths, CheckTreeFile_cls* cache,
                                               bool strict, const BoxCopyLayout_cls& copy)
{
    static_assert(kBlockBudget > 0, "the root takes one block");
    msBudget = kBlockBudget;
    msbBudgetRanOut = false;
    msDeepestChild = 0;
    // Leftovers of an earlier build would otherwise be copied into every block. The list receives
    // a copy of the root, so the root passed in ends without children.
    root.mTreePath.clear();
    root.mVCChild.clear();
    auto shared = std::make_shared<std::vector<wxString>>(paths);
    // At least eight names, so that the first can be read below even when the caller passed none.
    shared->resize(std::max<size_t>(8, paths.size()));
    root.mStartDepth = GetDepthFromName((*shared)[0]);
    root.mpListPaths = std::move(shared);
    // Names stay as given until MakeChilds turns rewriting on for a block that reads files of its
    // own.
    root.mbRewritePaths = false;

    const size_t base = list.size();
    list.push_back(root);
    --msBudget;

    for (int a = 0; a < 3; ++a) {
        if (!copy.mbMirror[a])
            continue;
        // The count is fixed before the loop, so that copies added by this pass are not mirrored
        // again on the same axis.
        const size_t n = list.size();
        for (size_t j = base; j < n && msBudget > 0; ++j, --msBudget) {
            // Copied out of the list first: push_back may move the storage, and a reference to
            // list[j] would then dangle.
            DrawingBlock_cls block = list[j];
            block.mbMainBox = false;
            block.mbMirror[a] = true;
            list.push_back(std::move(block));
        }
    }
    for (int a = 0; a < 3; ++a) {
        if (!copy.mbRepeat[a])
            continue;
        // Every step of the range is a copy, as many as the budget holds; a
        // project may hold any range, so the count runs wider than int.
        const long long from = copy.mFrom[a];
        const long long to = copy.mTo[a];
        const size_t n = list.size();
        for (size_t j = base; j < n && msBudget > 0; ++j) {
            for (long long k = from; k <= to && msBudget > 0; ++k) {
                // Step 0 is the block already in the list.
                if (k == 0)
                    continue;
                DrawingBlock_cls block = list[j];
                block.mbMainBox = false;
                block.SetOffset(static_cast<unsigned>(a), static_cast<int>(k));
                list.push_back(std::move(block));
                --msBudget;
            }
        }
    }

    const wxString slotList = TreeBoxRule_cls::msCStrDataSlot.mStrValue;
    bool result = true;
    for (size_t j = base; j < list.size(); ++j) {
        DrawingBlock_cls& block = list[j];
        // Its subtree copies the number with the block.
        block.mCopyIndex = static_cast<int>(j - base);
        block.mbPovOwnBox = false;
        // At this point the tree path is still empty and rewriting is off, so this asks for the
        // files under their given names. MakeChilds asks again for blocks that rewrite theirs.
        if (cache != nullptr)
            block.mbDataPresent = cache->IsFileExist(block.GetFilePaths(), L"0", slotList);
        result = block.MakeChilds(msCurrentFocus, 0, cache, strict);
    }
    return result;
}

// Splits this block as far as distance, depth limits, files and budget allow. False comes back
// only in strict mode when the block's files are missing; the parent then drops all its children
// and stays a leaf. Running out of budget is not a failure here: the block stays a leaf and the
// flag tells GainDrawingBlockCopies.
bool DrawingBlock_cls::MakeChilds(const double* focus, int index, CheckTreeFile_cls* cache, bool strict)
{
    mVCChild.clear();
    mCriterion = 0.0f;
    // The path must be extended before GetFilePaths is called, which reads this block's index from
    // it. The top block adds '0', so a path is one character longer than the block is deep.
    mTreePath += static_cast<char>('0' + (index & 7));
    if (!mbUse8Tree)
        return true;
    const bool octree = TreeType() != TreeBoxRule_cls::TREE_NESTED;
    // Children inherit mbMainBox, so this holds for the main box's whole subtree. Other copies get
    // here only with mbUse8TreeForCopy and otherwise keep the names and the presence found
    // earlier.
    if (mbUse8TreeForCopy || mbMainBox) {
        mbRewritePaths = true;
        mbDataPresent = true;
        if (cache != nullptr) {
            mbDataPresent = cache->IsFileExist(GetFilePaths(), GetTreePathStr().ToStdWstring(),
                                               TreeBoxRule_cls::msCStrDataSlot.mStrValue);
            if (!mbDataPresent && strict)
                return false;
        }
    }
    // Sets mDistance and mHotSpotModifier, which the criterion and the depth limit below depend
    // on.
    CalcDistance(focus);
    const int depthMin = static_cast<int>(msDepthMin);
    if (octree) {
        // Mean edge length. With both factors at 1, an edge of 2 seen from a distance of 4 gives
        // 0.5 and the block stays whole, while from a distance of 1 it gives 2 and is split. Below
        // the minimum depth a block is split whatever the value. The nested grid skips this test
        // and goes on to the limit.
        const float m = static_cast<float>((mGeom[3] - mGeom[0] + mGeom[4] - mGeom[1] + mGeom[5] - mGeom[2]) / 3.0);
        const double num = msCritScale * mHotSpotModifier * m;
        // At the focus itself the block is as near as it gets.
        const float c = static_cast<float>(mDistance > 0.0 ? num / mDistance
                                                            : (num > 0.0 ? std::numeric_limits<double>::infinity()
                                                                         : 0.0));
        mCriterion = c;
        if (c < 1.0f && mDepth >= depthMin)
            return true;
    }
    // A block in reach of a hot spot may go one level deeper than the rest: with a maximum of 3
    // the leaves end at depth 3, or at 4 there. The search's cap overrides both.
    const int limit = std::min(static_cast<int>(msDepthMax) + (mHotSpotModifier != 1.0 ? 1 : 0), msDepthCap);
    if (mDepth >= limit)
        return true;
    const size_t count = octree ? 8 : 1;
    // Children are made all or none, so fewer than eight blocks left end an octree split even
    // though some remain.
    if (msBudget < count) {
        msbBudgetRanOut = true;
        return true;
    }
    // Charged before the recursion, so that deeper levels cannot spend the blocks this split
    // needs. Children dropped for a missing file stay charged.
    msBudget -= count;
    msDeepestChild = std::max(msDeepestChild, mDepth + 1);

    // The children are copies of this leaf; they are built aside so that
    // each copy is taken while this block has no children.
    std::vector<DrawingBlock_cls> children;
    children.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        children.push_back(*this);
        DrawingBlock_cls& child = children.back();
        std::fill(child.mbMirror, child.mbMirror + 3, false);
        child.SetGeometryChild(octree ? 0 : 1, static_cast<unsigned>(i), *this);
        if (!child.MakeChilds(focus, static_cast<int>(i), cache, strict))
            // A missing finer file: this block keeps its own data alone.
            return true;
    }
    mVCChild = std::move(children);
    return true;
}

// Turns the child's share of the unit box into bounds inside its parent. A nested child with scale
// 0.5 and no offset covers -0.25 to 0.25; in a parent from 0 to 8 that is 2 to 6. The depth is set
// here as well, so this has to run before the child's MakeChilds.
void DrawingBlock_cls::SetGeometryChild(int kind, unsigned index, const DrawingBlock_cls& parent)
{
    kind = kind == 1 ? 1 : 0;
    index = kind == 1 ? 0 : (index & 7u);
    mDepth = parent.mDepth + 1;
    float scale = 0.5f;
    float offset[3] = {0.0f, 0.0f, 0.0f};
    if (mspCTreeBoxRuleLink != nullptr) {
        scale = mspCTreeBoxRuleLink->mCNestScale.mValue;
        std::copy(mspCTreeBoxRuleLink->mCNestOffset.mAValue, mspCTreeBoxRuleLink->mCNestOffset.mAValue + 3, offset);
    }
    for (int a = 0; a < 3; ++a) {
        double fmin = smGeomMin[kind][index][a];
        double fmax = smGeomMax[kind][index][a];
        if (kind == 1) {
            fmin = fmin * scale + offset[a];
            fmax = fmax * scale + offset[a];
        }
        mFracMin[a] = fmin;
        mFracMax[a] = fmax;
        const double pmin = parent.mGeom[a], pmax = parent.mGeom[a + 3];
        const double w = pmax - pmin;
        mGeom[a] = pmin + (fmin + 0.5) * w;
        // Measured back from the upper bound, so a child that reaches the parent's face gets
        // exactly the same number and no gap from rounding.
        mGeom[a + 3] = pmax - (0.5 - fmax) * w;
    }
}

// GetPovStrInverseCoordinate undoes these turns with the same axis table, walked forwards with
// negated angles; a change to the order here has to be made there too.
void DrawingBlock_cls::PlaceInWorld(double* v, const double* angles)
{
    // The box is turned as the views and the scene text turn it: the last
    // angle first. a1 turns about x and a2 about y, the order of the box
    // panel's "Rot(zxyz)".
    static const int kAxisOf[4] = {2, 0, 1, 2};
    for (int k = 3; k >= 0; --k) {
        if (angles[k] != 0.0)
            MyVector::Rotate(v, angles[k], kAxisOf[k]);
    }
}

void DrawingBlock_cls::CalcDistance(const double* point)
{
    double c[3];
    for (int a = 0; a < 3; ++a) {
        c[a] = (mGeom[a] + mGeom[a + 3]) / 2.0;
        // The mirror acts on the box's own axes and therefore comes before the rotation.
        if (mbMirror[a])
            c[a] = -c[a];
    }
    PlaceInWorld(c, BoxRotate());
    const double d[3] = {point[0] - c[0], point[1] - c[1], point[2] - c[2]};
    mDistance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    mHotSpotModifier = msCHotSpot.CalcModifier(point, c, mGeom[3] - mGeom[0]);
}

void DrawingBlock_cls::CheckVis(const PositionAndDirection_cls& camera, unsigned geometry, float halfAngle)
{
    mbVisible = true;
    // The edge along x stands for the size. Half the diagonal of a cube is about 0.866 of its
    // edge, so 0.867 times the edge is the radius of a sphere around the whole block.
    const double e = std::fabs(mGeom[3] - mGeom[0]);
    const double* pos = camera.mCPos.mPos;
    const double* fwd = camera.mCDir.mFront;
    double c[3];
    for (int a = 0; a < 3; ++a)
        c[a] = (mGeom[a] + mGeom[a + 3]) / 2.0;
    // Distance of the centre along the view direction, negative behind the camera; this holds as
    // long as the front vector has length 1.
    const double s = (c[0] - pos[0]) * fwd[0] + (c[1] - pos[1]) * fwd[1] + (c[2] - pos[2]) * fwd[2];
    // A panoramic camera (geometry 3) sees all around: nothing is behind it.
    if (s < -0.867 * e && geometry != 3)
        mbVisible = false;
    if (geometry == 0) {
        double dist2 = 0.0;
        for (int a = 0; a < 3; ++a) {
            const double p = pos[a] + s * fwd[a];
            dist2 += (c[a] - p) * (c[a] - p);
        }
        // Compares the centre's distance from the view axis with the view cone's radius at that
        // depth, widened by the block's sphere. With an edge of 2, a depth of 10 and a half angle
        // of 45 degrees the limit is about 11.73.
        if (std::sqrt(dist2) > 0.867 * e + std::tan(halfAngle) * s)
            mbVisible = false;
    }
    if (TreeType() == TreeBoxRule_cls::TREE_NESTED && mDepth < static_cast<int>(msDepthMin))
        mbVisible = false;
    // Close to a right angle the tangent grows without bound and then changes sign, so the cone
    // test means nothing. Being last, this also overrides the rule for outer nested levels.
    if (halfAngle > 1.57f)
        mbVisible = true;
    // Children are tested even when this block is out of view, because each keeps a flag of its
    // own and the leaves are what GetBoxNumber counts.
    for (DrawingBlock_cls& child : mVCChild)
        child.CheckVis(camera, geometry, halfAngle);
}

unsigned DrawingBlock_cls::GetBoxNumber(bool onlyPresent)
{
    if (mVCChild.empty()) {
        if (!mbVisible)
            return 0;
        // Blocks of different copies share a path when they sit at the same place in their trees,
        // so each path counts once. The set is static and not emptied here: a new count has to
        // start with it empty.
        if (!msVSAlreadyCountedTag.insert(GetTreePathStr().ToStdWstring()).second)
            return 0;
        return onlyPresent ? (mbDataPresent ? 1u : 0u) : 1u;
    }
    unsigned sum = 0;
    for (DrawingBlock_cls& child : mVCChild)
        sum += child.GetBoxNumber(onlyPresent);
    // A block none of whose leaves is in view stands for itself; leaves
    // already counted through another copy add nothing.
    return sum == 0 && !HasVisibleLeaf() ? 1u : sum;
}

bool DrawingBlock_cls::HasVisibleLeaf() const
{
    if (mVCChild.empty())
        return mbVisible;
    for (const DrawingBlock_cls& child : mVCChild) {
        if (child.HasVisibleLeaf())
            return true;
    }
    return false;
}

void DrawingBlock_cls::SortFarToNear(std::vector<DrawingBlock_cls>& list)
{
    // Equal distances keep no particular order.
    std::sort(list.begin(), list.end(), std::greater<DrawingBlock_cls>());
}

// Guards the divisions in GetPovStrInverseCoordinate. A maximum below its minimum passes, since
// only a zero or non-finite extent is refused. The reason is written only on failure, and the
// pointer may be null.
bool DrawingBlock_cls::CheckPovGeometry(wxString* why)
{
    const double* box = BoxSize();
    for (int a = 0; a < 3; ++a) {
        const double low = box[a], high = box[a + 3];
        // Two finite bounds can still overflow: from -1e308 to 1e308 the difference is infinite,
        // which gets its own message below.
        const double e = high - low;
        if (std::isfinite(e) && e != 0.0)
            continue;
        if (why != nullptr) {
            const wxString axis = PovSerialize_cls::mAstrAxis[a];
            if (!std::isfinite(low) || !std::isfinite(high))
                *why = wxString::Format(_("The data box's bounds along %s are no numbers: give \"BoxSize\" "
                                          "finite values."),
                                        axis);
            else if (e != 0.0)
                // Both bounds are numbers, only their distance is not.
                *why = wxString::Format(_("The data box's extent along %s, from %g to %g, overflows: it is too "
                                          "large to compute with. Give \"BoxSize\" bounds nearer each other."),
                                        axis, low, high);
            else
                *why = wxString::Format(_("The data box has no extent along %s: give \"BoxSize\" a "
                                          "minimum below its maximum."),
                                        axis);
        }
        return false;
    }
    const TreeBoxRule_cls* rules = mspCTreeBoxRuleLink;
    // Written as a negated "at least" so that a scale that is not a number, which fails every
    // comparison, is refused as well.
    if (rules != nullptr && rules->GetTreeType() == TreeBoxRule_cls::TREE_NESTED &&
        !(rules->mCNestScale.mValue >= TreeBoxRule_cls::kNestScaleMin && std::isfinite(rules->mCNestScale.mValue))) {
        if (why != nullptr)
            *why = wxString::Format(_("The nested grid's scale (\"TreeNestScale=\") must be at least %g."),
                                    static_cast<double>(TreeBoxRule_cls::kNestScaleMin));
        return false;
    }
    return true;
}

// True for the nested block right above the deepest level. With depths from 0 to 3 that is the
// block at depth 2, and only if it has a child.
bool DrawingBlock_cls::IsNestOnDensity() const
{
    const TreeBoxRule_cls* rules = mspCTreeBoxRuleLink;
    return !mVCChild.empty() && rules != nullptr && rules->GetTreeType() == TreeBoxRule_cls::TREE_NESTED &&
           mDepth >= rules->mCDepthMin.mValue && mDepth == rules->mCDepthMax.mValue - 1;
}

// Writes the transforms that take the placed data box back to the unit box around the origin.
// POV-Ray applies them in the order written, so rotation, shift and size are undone in turn, then
// the nesting, then the mirrors. Empty when CheckPovGeometry refuses the box.
wxString DrawingBlock_cls::GetPovStrInverseCoordinate() const
{
    if (!CheckPovGeometry(nullptr))
        return wxString();
    const wxString T = "\t\t\t";
    wxString text;
    const double* r = BoxRotate();
    // Undo the placement's rotations: a0 about z, a1 about x, a2 about y,
    // a3 about z.
    static const int axisOf[4] = {2, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        if (r[i] == 0.0)
            continue;
        float v[3] = {0.0f, 0.0f, 0.0f};
        v[axisOf[i]] = static_cast<float>(-r[i]);
        text += T + PovSerialize_cls::PovOut3("rotate", v[0], v[1], v[2]) + "\n";
    }
    const double* box = BoxSize();
    double c[3];
    for (unsigned a = 0; a < 3; ++a) {
        // The translation counts in box lengths: a box from 2 to 6 moved by 0.5 has its centre at
        // 6, which gives a translate of -6 and a scale of 0.25 on that axis.
        const double centre = (box[a] + box[a + 3]) / 2.0 + msTranslate[a] * (box[a + 3] - box[a]);
        c[a] = mbMirror[a] ? -centre : centre;
    }
    if (c[0] != 0.0 || c[1] != 0.0 || c[2] != 0.0)
        text += T + "translate " + DrawingBlockVec(-c[0], -c[1], -c[2]) + "\n";
    text += T + "scale " + DrawingBlockVec(1.0 / (box[3] - box[0]), 1.0 / (box[4] - box[1]), 1.0 / (box[5] - box[2])) + "\n";
    const TreeBoxRule_cls* rules = mspCTreeBoxRuleLink;
    if (rules != nullptr && rules->GetTreeType() == TreeBoxRule_cls::TREE_NESTED) {
        const float* offset = rules->mCNestOffset.mAValue;
        const bool shifted = offset[0] != 0.0f || offset[1] != 0.0f || offset[2] != 0.0f;
        const wxString scale = "scale " + PovSerialize_cls::GetShortString(1.0f / rules->mCNestScale.mValue);
        // One step for each level down, the reverse of SetGeometryChild: first the offset is taken
        // away, then the child is enlarged to the unit box. At depth 2 with scale 0.5 that is
        // "scale 2" twice.
        for (int d = 0; d < mDepth; ++d)
            text += T + (shifted ? PovSerialize_cls::PovOut3f("translate -1 *", offset, 8) : wxString()) + scale +
                    "\n";
    }
    // The box is centred on the origin by now, so flipping an axis mirrors its content in place.
    if (mbMirror[2])
        text += T + "\tscale <1, 1, -1>\n";
    if (mbMirror[1])
        text += T + "\tscale <1, -1, 1>\n";
    if (mbMirror[0])
        text += T + "\tscale <-1, 1, 1>\n";
    return text;
}

// Gives the shape of the nested child, to be cut out of this block's own. Empty for a leaf, for
// the octree, and for the level just above the deepest, the one IsNestOnDensity looks at.
wxString DrawingBlock_cls::GetPovStrDifference() const
{
    const TreeBoxRule_cls* rules = mspCTreeBoxRuleLink;
    if (rules == nullptr || rules->GetTreeType() != TreeBoxRule_cls::TREE_NESTED ||
        mDepth == rules->mCDepthMax.mValue - 1 || mVCChild.empty() || !CheckPovGeometry(nullptr))
        return wxString();
    float min[3], max[3];
    rules->GetChildNestPos(min, max);
    // A hair wider than the child, so the two media never share a face.
    for (int a = 0; a < 3; ++a) {
        min[a] -= 0.0002f;
        max[a] += 0.0002f;
    }
    const wxString lo = PovSerialize_cls::PovOut3f(wxString(), min, 8);
    const wxString hi = PovSerialize_cls::PovOut3f(",", max, 8);
    if (rules->mCNestRoundCurve.mValue != 0.0f) {
        // The radius is given for the child's own unit box and shrinks with it: 0.1 at a nest
        // scale of 0.5 becomes 0.05. Round_Box_Merge is a macro of POV-Ray's shapes.inc, so the
        // scene has to include that file.
        const double r = static_cast<double>(rules->mCNestRoundCurve.mValue) * rules->mCNestScale.mValue;
        return "\t\tRound_Box_Merge ( " + lo + hi + ", " + CLocale_cls::FormatWX("%f", r) + " )\n";
    }
    return "\t\tbox { " + lo + hi + " }\n";
}

// Made on first use, and set up only then, so later calls keep whatever a project has changed in
// the material. The alpha is linked to msTexAlpha and follows it.
TexProperty_cls* DrawingBlock_cls::GetPTexture()
{
    if (mspCTexture == nullptr) {
        // Lives as long as the program; every project reads into the same
        // material.
        static TexProperty_cls box;
        box.LinkAlphaParameter(&msTexAlpha);
        box.mCTransmitType.mValue = 1;
        box.mCColorSpecular.mValue = 0.0f;
        mspCTexture = &box;
    }
    return mspCTexture;
}

void DrawingBlock_cls::InitializeStaticMembers0()
{
    if (mspCBoxSize != nullptr)
        mspCBoxSize->ExecCommandInitSet(kDefaultBoxSize);
    if (mspCRotate != nullptr)
        mspCRotate->ExecCommandInitSet(kDefaultRotate);
}

// Stores the links without taking ownership. Null is accepted for each: the tree type and the nest
// values then take their defaults, and the copy settings look for the global slots instead.
void DrawingBlock_cls::InitializeStaticMembers(FrameMain_cls* frame, DF3SeqCtrl_cls* slots, FilterCtrl_cls* filters,
                                               TreeBoxRule_cls* rules)
{
    mspCFrameMainLink = frame;
    mspCDF3SeqCtrlLink = slots;
    mspCFilterCtrlLink = filters;
    mspCTreeBoxRuleLink = rules;
    GetPTexture();
    if (frame != nullptr)
        msCHotSpot.SetParent(frame);
}

namespace {
// The variable exists only for its initializer, which installs the hook during static
// initialization. The hook reads mspCBoxSize when called, so a parameter linked later is still
// found.
const bool gVolumeSeamInstalledByDrawingBlock = [] {
    VolumeSeam_cls::mspFnBoxSize = []() -> const Parameters_cls* { return DrawingBlock_cls::mspCBoxSize; };
    return true;
}();
} // namespace

namespace {
const bool gFiltersSeamInstalledByDrawingBlock = [] {
    FiltersSeam_cls::mspFnBoxTranslate = []() -> const double* { return DrawingBlock_cls::msTranslate; };
    // Takes its own t, so that a filter can ask about another moment without moving
    // msCurrentDoubleIndex. With no parameter linked it returns false and leaves both outputs
    // alone, where BoxSize would give the default box.
    FiltersSeam_cls::mspFnBoxCentreAndSize = [](double t, double* centre, double* size) {
        Parameters_cls* param = DrawingBlock_cls::mspCBoxSize;
        if (param == nullptr)
            return false;
        const double* box = param->GetDimension() < 6 || param->GetKeyNumber() == 0
                                ? kDefaultBoxSize
                                : param->GetPInterpolatedValue(t, 0.0);
        // As the top block is drawn (GetBoxCenter, GetBoxScale).
        for (int a = 0; a < 3; ++a) {
            // The size comes first because the translation is counted in it: a box from -1 to 1
            // moved by 0.25 has size 2 and centre 0.5.
            size[a] = box[a + 3] - box[a];
            centre[a] = (box[a] + box[a + 3]) / 2.0 + DrawingBlock_cls::msTranslate[a] * size[a];
        }
        return true;
    };
    return true;
}();
} // namespace
