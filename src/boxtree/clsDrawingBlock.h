// One block of the level-of-detail box tree. The data box (with its mirror
// and repeat copies) is split level by level, as an octree or as a nested
// grid, into finer blocks that stand for finer-resolution data files, so a
// large volume shows as a mosaic of files whose resolution grows towards a
// focus point and the hot spots. The views build the block list every
// frame, sort it far to near, test visibility and draw it; the POV-Ray
// writers ask for the same list.
//
// A block is a value: copying it copies its whole subtree.
#pragma once

#include <array>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/string.h>

#include "animation/clsPositionAndDirection.h"
#include "boxtree/clsHotSpots.h"
#include "filters/clsBoxCopy.h"

class CheckTreeFile_cls;
class DF3SeqCtrl_cls;
class PovRay_cls;
class TexProperty_cls;
class wxFile;
class FilterCtrl_cls;
class FrameMain_cls;
class Parameters_cls;
class TreeBoxRule_cls;

class DrawingBlock_cls {
public:
    // Blocks one list may hold, copies and splits together: a project with
    // deep limits and wide repeats still gives a list the view can draw.
    static constexpr size_t kBlockBudget = 100000;
    // Depth limits beyond this are taken as this.
    static constexpr unsigned kMaxDepthLimit = 16;

    DrawingBlock_cls();
    DrawingBlock_cls(const DrawingBlock_cls&) = default;
    DrawingBlock_cls(DrawingBlock_cls&&) noexcept = default;
    DrawingBlock_cls& operator=(const DrawingBlock_cls&) = default;
    DrawingBlock_cls& operator=(DrawingBlock_cls&&) noexcept = default;

    // ---- the tree (clsDrawingBlock.cpp)
    // Geometry from "BoxSize" at the current index; this block is the main
    // box. Hands the box to the materials.
    void SetRoot();
    void SetShowParam(bool wire, bool cube, bool highlight);
    static void SetTreeParam(const double* focus, unsigned depthMax, unsigned depthMin, double critScale);
    // Fills list with the main box and its copies, each subdivided. The
    // copy settings come from the first box-copy filter of the slots.
    static bool GainDrawingBlockCopies(std::vector<DrawingBlock_cls>& list, DrawingBlock_cls& root,
                                       const std::vector<wxString>& paths, CheckTreeFile_cls* cache,
                                       bool strict);
    // The same with the copy settings given.
    static bool GainDrawingBlockCopies(std::vector<DrawingBlock_cls>& list, DrawingBlock_cls& root,
                                       const std::vector<wxString>& paths, CheckTreeFile_cls* cache,
                                       bool strict, const BoxCopyLayout_cls& copy);
    // One build of the list with the depth cap as it stands (GainDrawingBlockCopies).
    static bool BuildDrawingBlockCopies(std::vector<DrawingBlock_cls>& list, DrawingBlock_cls& root,
                                        const std::vector<wxString>& paths, CheckTreeFile_cls* cache, bool strict,
                                        const BoxCopyLayout_cls& copy);
    // The box-copy settings of the first box-copy filter of slots 0 to 3
    // when it is valid; all off otherwise.
    static BoxCopyLayout_cls GetBoxCopySettings();
    bool MakeChilds(const double* focus, int index, CheckTreeFile_cls* cache, bool strict);
    void SetGeometryChild(int kind, unsigned index, const DrawingBlock_cls& parent);
    // Turns a point of the data box into the world by the four "BoxRotate"
    // angles (degrees): a3 about z, a2 about y, a1 about x, a0 about z.
    static void PlaceInWorld(double* v, const double* angles);
    void CalcDistance(const double* point);
    void CheckVis(const PositionAndDirection_cls& camera, unsigned geometry, float halfAngle);
    bool operator>(const DrawingBlock_cls& other) const { return mDistance > other.mDistance; }
    unsigned GetBoxNumber(bool onlyPresent);
    wxString GetTreePathStr() const;
    static int GetDepthFromName(const wxString& name);
    void CheckMinAndMax();
    // The file paths of a block of level a (depth + start depth) that is
    // child index of its parent: the pattern of level a - 1 replaced in
    // the first four paths.
    static void RewritePaths(std::vector<wxString>& paths, int level, int index, bool octree);
    // Sorts a list far to near.
    static void SortFarToNear(std::vector<DrawingBlock_cls>& list);

    // First keys of "BoxSize" and "BoxRotate".
    static void InitializeStaticMembers0();
    static void InitializeStaticMembers(FrameMain_cls* frame, DF3SeqCtrl_cls* slots, FilterCtrl_cls* filters,
                                        TreeBoxRule_cls* rules);

    // ---- drawing and geometry (clsDrawingBlockDraw.cpp)
    void DrawDataBlock(PositionAndDirection_cls camera, bool drawData, bool drawBoxes, const double* lightOffset);
    void DrawCube();
    void DrawWire();
    static void DrawRoudedCubeA(double inset);
    void DrawClip(bool top);
    static void SetDefaultClipping();
    PositionAndDirection_cls GetInvertedPosDir(PositionAndDirection_cls pose, const bool* mirror, bool multiply,
                                               bool worldExtents) const;
    double GetBoxScale(unsigned axis, bool absolute) const;
    double GetBoxCenter(unsigned axis) const;
    static double GetRootBoxScale(unsigned axis);
    double GetBoxScaleWorldCoord(unsigned axis, bool absolute) const;
    double GetBoxCenterWorldCoord(unsigned axis) const;
    void SetOffset(unsigned axis, int step);
    void ConvertMinAndMaxToChild(double* outMin, double* outMax, const double* min, const double* max) const;
    // Whether this block draws its outline as rounded-corner marks.
    bool IsRoundedCorner() const;
    // Sets mPovInset of this block and its subtree from a distance in the
    // scene's units; size is the block's size in the scene per axis.
    void SetPovInsetTree(double inset, const double* size);

    // ---- POV-Ray text (clsDrawingBlockPov.cpp)
    // Object kinds a union refers to.
    enum { POV_BOX = 0, POV_ISOBOX = 1, POV_CROSS_SECTION = 2, POV_OBJECT = 3, POV_THREE_VIEW = 4,
           POV_STREAM_LINES = 5, POV_VELOCITY = 6 };
    // The union of this block and its subtree referring to the objects of
    // one kind declared under the name; empty when nothing is visible.
    // minus and plus (three-view faces per axis) may be null.
    wxString GetPovStrDataBlock(const wxString& indent, unsigned kind, const wxString& name,
                                const bool* minus = nullptr, const bool* plus = nullptr) const;
    // Transform lines from world coordinates into this block's unit box.
    wxString GetPovStrInverseCoordinate() const;
    // The nested child's box cut out of this block's media; empty when there
    // is none.
    wxString GetPovStrDifference() const;
    // A nested-grid level whose child is merged into its own density.
    bool IsNestOnDensity() const;
    // Whether the parent of this block merges it into its own density (the
    // block then declares its density files only).
    bool IsParentNestOnDensity() const;
    // Whether the box and the nest rules give finite scene text. When not,
    // why says what to change.
    static bool CheckPovGeometry(wxString* why);
    // The declarations of "BOX_TEX_FINISH" and "BOX_TEX". problem (may be
    // null) receives why a data file could not be named; the texture then
    // keeps its colours only.
    static wxString GetPovBoxTex(wxString* problem = nullptr);
    // Writes the density media of this block and its subtree into the
    // scene file; n is handed to the chains' data-block writers. False when
    // the file could not be written or a data file cannot be named in a
    // scene (after a message naming it).
    bool OutputPovDataBlockDensity(wxFile& file, PovRay_cls* pov, const PositionAndDirection_cls& camera, int n);
    // The renderer keeps the media of one container only where a ray meets
    // two containers' surfaces at the same depths (a mirror copy of a box
    // centred on the mirror plane lies on the box). Each copy whose box lies
    // on or against an earlier block's has its media boxes, its subtree's
    // too, drawn in by a step of the scene's units until they stand apart;
    // the data stays where it is. Called before the blocks' media are written.
    static void SetPovInsets(std::vector<DrawingBlock_cls>& blocks);
    // Collects the errors of every block and object written while one
    // exists (a scene's density boxes, their copies, and the files the
    // objects name) and shows them in one box when the outermost one ends;
    // the same fault is told once.
    class DensityErrors_cls {
    public:
        DensityErrors_cls();
        ~DensityErrors_cls();
        DensityErrors_cls(const DensityErrors_cls&) = delete;
        DensityErrors_cls& operator=(const DensityErrors_cls&) = delete;
        static void Add(const wxString& why);
        // Whether an error waits to be told: the scene is then refused, and
        // the box that tells it is the only one.
        static bool Pending();
    };
    // Whether every path can stand in a scene (data, mesh and image files);
    // why names the first that cannot.
    static bool CheckPovPaths(const std::vector<wxString>& paths, wxString* why);
    // ---- declarations the box copies share
    // A copy of the data box carries the tree paths of the box itself, and
    // the declarations named by path stand once in a scene. The tag a copy
    // adds to such a name when its text is its own: empty for the data box,
    // "_C" + copy number for the others.
    wxString GetPovStrCopyTag() const;
    // The tag under which this block declares the text build makes (build
    // is given the tag to put into its names): empty while the plain name
    // is this block's to declare (first is true, or the block is the data
    // box's) or holds the same text already; the block's copy tag when its
    // text differs from the one declared under the plain name. text
    // receives what is to be written: empty when the declaration stands.
    wxString ClaimPovDeclaration(const wxString& name, bool first, const std::function<wxString(const wxString&)>& build,
                                 wxString* text) const;
    // Whether a scene declared the name through ClaimPovDeclaration.
    static bool IsPovDeclared(const wxString& name);
    // Forgets the declarations of the scene before.
    static void ClearPovDeclarations();

    // ---- project text of the root block and the box material
    static wxString SerializeConf();
    static bool ReadStrLine(const std::wstring& line);
    // Reads the box material's block when the line starts it; stops at its
    // end marker or at the end of the stream.
    static bool ReadStrLineTex(std::wistream& in, const std::wstring& line);
    // The box material, made on first use: its alpha follows msTexAlpha.
    static TexProperty_cls* GetPTexture();

    // ---- fields
    int mDepth = 0;
    int mStartDepth = 0;
    std::vector<DrawingBlock_cls> mVCChild;
    // The child index of every level from the top, as digits: a short
    // string needs no allocation when a block is copied.
    std::string mTreePath;
    bool mbDataPresent = false;
    // The data files the block stands for: entries 0 to 3 the current file
    // of slots 0 to 3, 4 to 7 their next files. Worked out from the list's
    // 8 paths and the tree path when asked, so that copying a block copies
    // no strings.
    std::vector<wxString> GetFilePaths() const;
    // The list's 8 paths, shared by all its blocks.
    std::shared_ptr<const std::vector<wxString>> mpListPaths;
    // Whether this block's level rewrites the paths (main box, or copies
    // with "DrawingBoxUse8TReeForCopy=").
    bool mbRewritePaths = false;
    bool mbShowWire = false, mbShowCube = false, mbHighlight = false;
    // "DrawingBoxUse8TRee=", "DrawingBoxUse8TReeForCopy=".
    bool mbUse8Tree = false;
    bool mbUse8TreeForCopy = false;
    // "DrawingBoxMinX=" .. "DrawingBoxMaxZ=": the block's corners as
    // fractions of its parent's unit box centred at 0.
    double mFracMin[3] = {-1.0, -1.0, -1.0};
    double mFracMax[3] = {1.0, 1.0, 1.0};
    bool mbMirror[3] = {false, false, false};
    int mCopyOffset[3] = {0, 0, 0};
    // Which copy of the data box the block belongs to: 0 the data box
    // itself, then its mirror and repeat copies in list order.
    int mCopyIndex = 0;
    // The block's media box is declared under its copy tag (its cut or its
    // media differ from the data box's at the same path).
    bool mbPovOwnBox = false;
    // How far this block's media box is drawn in on every side, in its own
    // unit box per axis: a copy whose box lies on another's keeps its media
    // apart from the other's in the render (see SetPovInsets).
    double mPovInset[3] = {0.0, 0.0, 0.0};
    bool mbMainBox = false;
    bool mbVisible = false;
    double mHotSpotModifier = 1.0;
    double mDistance = 0.0;
    // The octree's size-over-distance split criterion of the last
    // subdivision (at least 1 where the block wanted to split); 0 where none
    // was worked out (no subdivision, a nested grid).
    float mCriterion = 0.0f;
    // World minimum x, y, z, maximum x, y, z.
    double mGeom[6] = {-1.0, -1.0, -1.0, 1.0, 1.0, 1.0};

    // ---- statics
    // The root block: the main box, made once and refreshed every frame.
    static DrawingBlock_cls msCRootBlock;
    static Parameters_cls* mspCBoxSize;
    static Parameters_cls* mspCRotate;
    static double msCurrentDoubleIndex;
    static double msTranslate[3];
    static double msCurrentFocus[3];
    static unsigned msDepthMax, msDepthMin;
    static double msCritScale;
    static HotSpots_cls msCHotSpot;
    static TreeBoxRule_cls* mspCTreeBoxRuleLink;
    static DF3SeqCtrl_cls* mspCDF3SeqCtrlLink;
    static FilterCtrl_cls* mspCFilterCtrlLink;
    static FrameMain_cls* mspCFrameMainLink;
    static const double smGeomMin[2][8][3];
    static const double smGeomMax[2][8][3];
    static std::set<std::wstring> msVSAlreadyCountedTag;
    // The texts declared under plain names in the scene being written.
    static std::map<std::wstring, std::wstring> msMapPovDeclared;
    static double msClipMin[3], msClipMax[3];
    static std::vector<std::array<double, 3>> msVClipMin, msVClipMax;
    static std::vector<bool> msVActiveClip, msVVisibleClip;
    // Blocks still allowed in the list being built.
    static size_t msBudget;
    // The deepest a split may go in this build (children of this depth are
    // the last), and what the build met: a split the budget refused and the
    // deepest child made. A tree the budget cannot hold whole is built again
    // one depth shallower, so that it is cut evenly, not where the budget
    // happened to run out.
    static int msDepthCap;
    static bool msbBudgetRanOut;
    static int msDeepestChild;
    // The box material (GetPTexture makes it) and its alpha.
    static TexProperty_cls* mspCTexture;
    static double msTexAlpha;
    // The camera of the POV-Ray output, set by the scene writer before the
    // density output.
    static PositionAndDirection_cls msCCamGlobalCoord;

private:
    // The box size (6) and rotation (4) at the current index; the defaults
    // when the parameters are not linked.
    static const double* BoxSize();
    static const double* BoxRotate();
    unsigned TreeType() const;
    bool HasVisibleLeaf() const;
};
