// Drawing of the box tree in a view, and the block geometry that the views
// and the POV-Ray writers share.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include <wx/intl.h>

#include "boxtree/clsDrawingBlock.h"
#include "boxtree/clsTreeBoxRule.h"
#include "filters/clsFilterCtrl.h"
#include "gldraw/clsGLOBJ.h"
#include "volume/clsDF3SeqCtrl.h"

// Clip limits as fractions of the data box, 0 to 1 per axis. They are static, so one set serves
// the whole list of blocks: SetDefaultClipping fills them and DrawDataBlock hands them to the
// slots.
double DrawingBlock_cls::msClipMin[3] = {0.0, 0.0, 0.0};
double DrawingBlock_cls::msClipMax[3] = {1.0, 1.0, 1.0};
// Parallel lists: entry i of all four describes the same clip box, and DrawClip reads them by that
// shared index.
std::vector<std::array<double, 3>> DrawingBlock_cls::msVClipMin;
std::vector<std::array<double, 3>> DrawingBlock_cls::msVClipMax;
std::vector<bool> DrawingBlock_cls::msVActiveClip;
std::vector<bool> DrawingBlock_cls::msVVisibleClip;

namespace {
// Above this the nested boxes' outlines become rounded-corner marks.
constexpr float kRoundCurveMark = 0.02f;
} // namespace

double DrawingBlock_cls::GetRootBoxScale(unsigned axis)
{
    const double* box = BoxSize();
    return box[axis + 3] - box[axis];
}

// The size in the frame of the parent: scene units for the main box, a fraction of the parent's
// unit box below it. Fractions of -0.5 to 0 give 0.5, which DrawDataBlock can pass to glScaled as
// it stands because the matrices nest. Without absolute the sign is kept, so a box with swapped
// corners gives a negative size.
double DrawingBlock_cls::GetBoxScale(unsigned axis, bool absolute) const
{
    axis = std::min(axis, 2u);
    const double s = mDepth == 0 ? GetRootBoxScale(axis) : mFracMax[axis] - mFracMin[axis];
    return absolute ? std::fabs(s) : s;
}

double DrawingBlock_cls::GetBoxCenter(unsigned axis) const
{
    axis = std::min(axis, 2u);
    if (mDepth != 0)
        return (mFracMin[axis] + mFracMax[axis]) / 2.0;
    // The translation counts in box widths, not scene units: a box from -1 to 1 with a translation
    // of 0.5 has its centre at 0 + 0.5 * 2 = 1.
    const double* box = BoxSize();
    return (box[axis] + box[axis + 3]) / 2.0 + msTranslate[axis] * (box[axis + 3] - box[axis]);
}

// Works from the world corners, so unlike GetBoxScale the result is comparable between blocks of
// different depth.
double DrawingBlock_cls::GetBoxScaleWorldCoord(unsigned axis, bool absolute) const
{
    axis = std::min(axis, 2u);
    const double s = mGeom[axis + 3] - mGeom[axis];
    return absolute ? std::fabs(s) : s;
}

double DrawingBlock_cls::GetBoxCenterWorldCoord(unsigned axis) const
{
    axis = std::min(axis, 2u);
    return (mGeom[axis] + mGeom[axis + 3]) / 2.0;
}

// Moves the block by whole widths of itself: corners -1 and 1 with step 2 become 3 and 5. The
// corners move on from where they are while mCopyOffset is overwritten, so a second call adds to
// the first in mGeom only. Blocks already in mVCChild are not moved.
void DrawingBlock_cls::SetOffset(unsigned axis, int step)
{
    axis = std::min(axis, 2u);
    mCopyOffset[axis] = step;
    const double w = mGeom[axis + 3] - mGeom[axis];
    mGeom[axis] += step * w;
    mGeom[axis + 3] += step * w;
}

// Turns clip limits given as fractions of the data box into fractions of this block, going through
// world coordinates. With a box from -1 to 1, a block from 0 to 1 and a clip of 0.25 to 0.75, the
// clip lies at -0.5 to 0.5 in the world and the result is 0 to 0.5.
void DrawingBlock_cls::ConvertMinAndMaxToChild(double* outMin, double* outMax, const double* min,
                                               const double* max) const
{
    if (mDepth == 0) {
        std::copy(min, min + 3, outMin);
        std::copy(max, max + 3, outMax);
        return;
    }
    const double* box = BoxSize();
    for (int i = 0; i < 3; ++i) {
        const double g = mGeom[i + 3] - mGeom[i];
        if (g == 0.0) {
            // A flat block holds all of the clip box or none of it.
            outMin[i] = 0.0;
            outMax[i] = 1.0;
            continue;
        }
        const double w = box[i + 3] - box[i];
        const double lo = (box[i] + min[i] * w - mGeom[i]) / g;
        const double hi = (box[i] + max[i] * w - mGeom[i]) / g;
        // Each limit is held on its outer side only. A clip that ends before the block starts
        // therefore leaves outMax below outMin, which is how a caller can tell that nothing
        // remains.
        outMin[i] = std::max(lo, 0.0);
        outMax[i] = std::min(hi, 1.0);
    }
}

PositionAndDirection_cls DrawingBlock_cls::GetInvertedPosDir(PositionAndDirection_cls pose, const bool* mirror,
                                                             bool multiply, bool worldExtents) const
{
    // PlaceInWorld turns by the last angle first and by the first angle last, so undoing it starts
    // with the first angle; rotations do not commute, and another order would give another pose.
    const double* r = BoxRotate();
    pose.RotateAroundOriginYaw(-r[0]);
    pose.RotateAroundOriginRoll(-r[1]);
    pose.RotateAroundOriginPitch(-r[2]);
    pose.RotateAroundOriginYaw(-r[3]);
    double e[3];
    for (unsigned a = 0; a < 3; ++a)
        e[a] = worldExtents ? GetBoxScaleWorldCoord(a, false) : GetBoxScale(a, false);
    // The three direction vectors are scaled and mirrored like the position, so they do not keep
    // unit length unless the extents are 1.
    double* vectors[4] = {pose.mCPos.mPos, pose.mCDir.mFront, pose.mCDir.mUp, pose.mCDir.mSide};
    for (double* v : vectors) {
        for (int a = 0; a < 3; ++a) {
            // A flat axis has extent 0: the division is skipped there and the component keeps its
            // value instead of becoming infinite.
            if (multiply)
                v[a] *= e[a];
            else if (e[a] != 0.0)
                v[a] /= e[a];
            if (mirror != nullptr && mirror[a])
                v[a] = -v[a];
        }
    }
    return pose;
}

bool DrawingBlock_cls::IsRoundedCorner() const
{
    const TreeBoxRule_cls* rules = mspCTreeBoxRuleLink;
    return rules != nullptr && rules->GetTreeType() == TreeBoxRule_cls::TREE_NESTED &&
           rules->mCNestRoundCurve.mValue > kRoundCurveMark && mDepth > 0;
}

void DrawingBlock_cls::DrawDataBlock(PositionAndDirection_cls camera, bool drawData, bool drawBoxes,
                                     const double* lightOffset)
{
    // OpenGL applies the last matrix call first: the unit box is scaled, moved to its centre,
    // shifted by the copy offset and then mirrored about the origin of the surrounding frame.
    // Changing the order would mirror each copy about another plane.
    glPushMatrix();
    if (mbMirror[2])
        glScaled(1.0, 1.0, -1.0);
    if (mbMirror[1])
        glScaled(1.0, -1.0, 1.0);
    if (mbMirror[0])
        glScaled(-1.0, 1.0, 1.0);
    double scale[3], centre[3];
    for (unsigned a = 0; a < 3; ++a) {
        scale[a] = GetBoxScale(a, false);
        centre[a] = GetBoxCenter(a);
    }
    // Whole box sizes again, as in SetOffset: size 2 and offset 1 shift by 2. Deeper blocks are
    // drawn inside this matrix and inherit the shift, so applying it there would count it twice.
    if (mDepth == 0)
        glTranslatef(static_cast<float>(mCopyOffset[0] * scale[0]), static_cast<float>(mCopyOffset[1] * scale[1]),
                     static_cast<float>(mCopyOffset[2] * scale[2]));
    glTranslated(centre[0], centre[1], centre[2]);
    glScaled(scale[0], scale[1], scale[2]);

    DF3SeqCtrl_cls* slots = mspCDF3SeqCtrlLink != nullptr ? mspCDF3SeqCtrlLink : DF3SeqCtrl_cls::mspCThis;
    if (drawBoxes) {
        glEnable(GL_LINE_SMOOTH);
        DrawCube();
        DrawWire();
        DrawClip(mDepth == 0);
        // The chains' measurements (the centre-of-mass crosses) belong to
        // the data: shown with it, under the volume's slices.
        if (drawData && mDepth == 0 && slots != nullptr)
            slots->DrawItems(centre, scale);
        glDisable(GL_LINE_SMOOTH);
    }
    const PositionAndDirection_cls local = GetInvertedPosDir(camera, mbMirror, true, false);
    PositionAndDirection_cls light;
    if (lightOffset != nullptr)
        std::copy(lightOffset, lightOffset + 3, light.mCPos.mPos);
    light = GetInvertedPosDir(light, mbMirror, false, false);

    // The volume is drawn once per box copy, by the block at depth 0, with one pass per axis; the
    // blocks below add only their outlines and cubes.
    if (drawData && mDepth == 0 && slots != nullptr) {
        for (unsigned axis = 0; axis < 3; ++axis)
            slots->DrawDataSlot(local, scale[0], scale[1], scale[2], axis, mbMirror, msClipMin, msClipMax,
                                light.mCPos.mPos);
    }
    // Must run before glPopMatrix, since a child's centre and scale are fractions of this block's
    // unit box.
    for (DrawingBlock_cls& child : mVCChild)
        child.DrawDataBlock(local, false, drawBoxes, lightOffset);
    glPopMatrix();
}

void DrawingBlock_cls::DrawCube()
{
    if (!mbShowCube || !mbVisible)
        return;
    // An octree block that was split is replaced by its children, so only its leaves are drawn. A
    // nested grid keeps the outer box visible around the finer one.
    if (TreeType() != TreeBoxRule_cls::TREE_NESTED && !mVCChild.empty())
        return;
    // Depths beyond 3 share the last cube list, so depth 5 uses list 3; without the octree setting
    // list 1 serves at each depth.
    const unsigned level = mbUse8Tree ? static_cast<unsigned>(std::min(mDepth, 3)) : 1u;
    glPushMatrix();
    glTranslated(-0.5, -0.5, -0.5);
    glCallList(displayListTransCube[level]);
    glPopMatrix();
}

void DrawingBlock_cls::DrawWire()
{
    if (!mbShowWire || !mbVisible)
        return;
    if (TreeType() != TreeBoxRule_cls::TREE_NESTED && !mVCChild.empty())
        return;
    // Texturing would tint the line colours. It is not switched back on here, so whoever draws
    // textured afterwards has to enable it.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_3D);
    int kind;
    if (mbDataPresent) {
        glColor4f(1.0f, 1.0f, 1.0f, 0.4f);
        kind = 0;
    } else {
        // Highlighting shows only on blocks whose data is absent; a block with data keeps the
        // faint white lines.
        glColor4f(1.0f, 0.5f, 0.5f, mbHighlight ? 1.0f : 0.6f);
        kind = mbHighlight ? 3 : 1;
    }
    glPushMatrix();
    if (IsRoundedCorner()) {
        // One call marks the three faces that meet at one corner. The half turns add up and carry
        // it to four corners, no two sharing an edge, so the 4 * 6 lines give each of the 6 faces
        // its 4 edges exactly once.
        DrawRoudedCubeA(kRoundCurveMark);
        glRotated(180.0, 0.0, 0.0, 1.0);
        DrawRoudedCubeA(kRoundCurveMark);
        glRotated(180.0, 1.0, 0.0, 0.0);
        DrawRoudedCubeA(kRoundCurveMark);
        glRotated(180.0, 0.0, 0.0, 1.0);
        DrawRoudedCubeA(kRoundCurveMark);
    } else {
        glTranslated(-0.5, -0.5, -0.5);
        glCallList(displayListWireBox[kind]);
    }
    glPopMatrix();
}

void DrawingBlock_cls::DrawRoudedCubeA(double inset)
{
    // The lines lie in the faces but stop short of the cube's edges: an inset of 0.02 gives -0.48
    // to 0.48. The inset is a fraction of the block, so the gap grows with the block's size.
    const double a = inset - 0.5, b = 0.5 - inset;
    glBegin(GL_LINES);
    glVertex3d(a, -0.5, a);
    glVertex3d(a, -0.5, b);
    glVertex3d(a, -0.5, a);
    glVertex3d(b, -0.5, a);
    glVertex3d(-0.5, a, a);
    glVertex3d(-0.5, a, b);
    glVertex3d(-0.5, a, a);
    glVertex3d(-0.5, b, a);
    glVertex3d(a, a, -0.5);
    glVertex3d(a, b, -0.5);
    glVertex3d(a, a, -0.5);
    glVertex3d(b, a, -0.5);
    glEnd();
}

void DrawingBlock_cls::DrawClip(bool top)
{
    if (!top || !mbVisible || mDepth != 0)
        return;
    glPushMatrix();
    // Clip boxes run from 0 to 1 while the block's unit box is centred at 0, hence the half shift.
    glTranslated(-0.5, -0.5, -0.5);
    for (size_t i = 0; i < msVClipMin.size() && i < msVClipMax.size(); ++i) {
        // A clip box without an entry in the flag lists counts as inactive, or as hidden in the
        // test below.
        const bool active = i < msVActiveClip.size() && msVActiveClip[i];
        if (active)
            glColor4f(0.4f, 1.0f, 0.4f, 1.0f);
        else
            glColor4f(0.2f, 0.8f, 0.2f, 0.6f);
        if (i < msVVisibleClip.size() && msVVisibleClip[i])
            GLOBJ::DrawWireBoxMinMax(msVClipMin[i].data(), msVClipMax[i].data());
    }
    glPopMatrix();
}

// Rebuilds the shared clip state from the filter chains. It starts from the full box because the
// chains can only narrow what they are given; limits left from an earlier call would otherwise
// persist. Without slots the full box stays in force. DrawDataBlock reads the result, so this has
// to run before drawing.
void DrawingBlock_cls::SetDefaultClipping()
{
    std::fill(msClipMin, msClipMin + 3, 0.0);
    std::fill(msClipMax, msClipMax + 3, 1.0);
    msVClipMin.clear();
    msVClipMax.clear();
    msVActiveClip.clear();
    msVVisibleClip.clear();
    DF3SeqCtrl_cls* slots = mspCDF3SeqCtrlLink != nullptr ? mspCDF3SeqCtrlLink : DF3SeqCtrl_cls::mspCThis;
    if (slots == nullptr)
        return;
    // Each slot's clip boxes narrow what the slots before them left. The
    // drift is taken off once, by the first slot, as the scene text does:
    // the later slots start from limits already moved.
    const wxString volume = _("Volume");
    for (unsigned int slot = 0; slot < 4; ++slot) {
        if (FilterCtrl_cls* chain = slots->GetPFilterCtrl(slot))
            chain->GetClippingInformation(volume, msClipMin, msClipMax, &msVClipMin, &msVClipMax, &msVActiveClip,
                                          &msVVisibleClip, slot == 0, wxString(), nullptr);
    }
}
