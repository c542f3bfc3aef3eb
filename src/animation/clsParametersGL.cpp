// The parts of Parameters_cls that the 3D views use: drawing the path and the
// keys of a parameter whose first values are a point, and dragging it.
#include <algorithm>
#include <cmath>
#include <vector>

#include <GL/gl.h>

#include "animation/clsParameters.h"
#include "animation/clsPositionAndDirection.h"
#include "base/clsUndoManager.h"
#include "animation/clsGLGuides.h"
#include "gldraw/clsGLOBJ.h"

namespace {

// Only an active path shows it; a selected key of an inactive path keeps the path colour.
const float kSelectedKeyColor[4] = {1.0f, 1.0f, 0.2f, 1.0f};
const float kTwoPointLineColor[4] = {0.1f, 0.5f, 0.1f, 0.5f};
// Glyph drawn at every key of a path.
const int kKeyGlyph = 3;
// Slack of the upper end of the highlighted range.
const double kRangeSlack = 0.00001;

// These names hold three minima followed by three maxima, so values k and k + 3 bound axis k.
bool IsBox(const wxString& name)
{
    return name == wxT("BoxSize") || name == wxT("ClippingBox");
}

// For these names the drag code treats values 3 to 5 as factors to multiply and values 6 to 9 as
// rotation to add to.
bool IsObject(const wxString& name)
{
    return name == wxT("PovObject") || name == wxT("PovDiffObject");
}

// Both ends count as inside. The slack keeps a sample that rounding put just past the end: with to
// = 0.5, 0.500005 is still in range.
bool InRange(double t, double from, double to)
{
    return from <= t && t <= to + kRangeSlack;
}

// Undo block that closes itself.
class ScopedUndoBlock {
public:
    // The destructor closes the block on every way out of the scope. Copying is deleted because a
    // copy would close the same block a second time.
    ScopedUndoBlock() { GCUndoList.OpenBlock(); }
    ~ScopedUndoBlock() { GCUndoList.CloseBlock(); }
    ScopedUndoBlock(const ScopedUndoBlock&) = delete;
    ScopedUndoBlock& operator=(const ScopedUndoBlock&) = delete;
};

} // namespace

double Parameters_cls::GetPos(double t, int axis)
{
    if (axis < 0 || static_cast<unsigned int>(axis) >= mDimension)
        return 0.0;
    const double* v = GetPInterpolatedValue(t, 0.0);
    // A box spanning 0.2 to 0.6 on the axis gives 0.4. The bound on axis + 3 keeps the read of the
    // opposite face inside the buffer.
    if (IsBox(mStrName) && static_cast<unsigned int>(axis) + 3 < mDimension)
        return (v[axis] + v[axis + 3]) / 2.0;
    return v[axis];
}

void Parameters_cls::SetMatrixCurrentPos()
{
    // Coordinates the parameter lacks stay 0, so a one-value parameter translates along x only.
    double p[3] = {0.0, 0.0, 0.0};
    for (unsigned int k = 0; k < 3 && k < mDimension; ++k)
        p[k] = mpCurrentValue[k];
    glTranslated(p[0], p[1], p[2]);
}

void Parameters_cls::SetMatrixCurrentScale(unsigned int i)
{
    if (i >= mDimension)
        return;
    // The logarithm compresses large values: 0 gives 1, 9 gives 4 and 99 gives 7.
    const double s = 3.0 * std::log10(1.0 + mpCurrentValue[i]) + 1.0;
    // A value of -1 or below has no logarithm: the glyph keeps its size.
    if (!std::isfinite(s))
        return;
    glScaled(s, s, s);
}

void Parameters_cls::DrawGLPath3dv(unsigned int frames, double from, double to, float keySize, int step,
                                   bool active, bool drawKeys)
{
    if (mDimension < 3)
        return;
    // Each evaluation below overwrites the current value buffer, which may hold an edit not yet
    // set as a key, so it is put back at the end.
    std::vector<double> saved(mpCurrentValue, mpCurrentValue + mDimension);

    glBegin(GL_POINTS);
    // Zero frames would divide by zero, and a step of 0 would never bring s up to 1 and end the
    // loop.
    if (frames == 0 || step <= 0) {
        // No spacing to sample with: the start of the path only.
        glColor4fv(GetPColor(active, InRange(0.0, from, to)));
        glVertex3dv(GetPInterpolatedValue(0.0, 0.0));
    } else {
        const double delta = static_cast<double>(step) / static_cast<double>(frames);
        for (unsigned long long n = 0;; ++n) {
            // Multiplying instead of adding delta repeatedly keeps rounding errors from building
            // up. The end is excluded: 100 frames with step 25 sample 0, 0.25, 0.5 and 0.75.
            const double s = static_cast<double>(n) * delta;
            if (!(s < 1.0))
                break;
            glColor4fv(GetPColor(active, InRange(s, from, to)));
            glVertex3dv(GetPInterpolatedValue(s, 0.0));
        }
    }
    glEnd();

    if (drawKeys) {
        // Glyphs take the stored key values, not the curve, and come after glEnd because matrix
        // calls are not allowed between glBegin and glEnd.
        for (const KeyFrame_cls& key : mVCKeyFrame) {
            if (active && key.mbSelected)
                glColor4fv(kSelectedKeyColor);
            else
                glColor4fv(GetPColor(active, InRange(key.mTime, from, to)));
            glPushMatrix();
            glTranslated(key.mpValue[0], key.mpValue[1], key.mpValue[2]);
            glScaled(keySize, keySize, keySize);
            GLOBJ::Object::Draw(kKeyGlyph);
            glPopMatrix();
        }
    }
    std::copy(saved.begin(), saved.end(), mpCurrentValue);
}

void Parameters_cls::DrawGLTwoGuides(GLGuides_cls* guides, double size, double* scale,
                                     PositionAndDirection_cls pose)
{
    if (mDimension < 6 || guides == nullptr)
        return;
    double inverse[3] = {1.0, 1.0, 1.0};
    // A null scale leaves all factors at 1, and an axis scaled by 0 keeps 1 instead of dividing by
    // zero.
    for (int k = 0; k < 3 && scale != nullptr; ++k)
        inverse[k] = scale[k] == 0.0 ? 1.0 : 1.0 / scale[k];
    const double* first = mpCurrentValue;
    const double* second = mpCurrentValue + 3;

    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x0F0F);
    guides->DrawGuide(first, size, 1, inverse, pose, 0, nullptr);
    glColor4fv(kTwoPointLineColor);
    glBegin(GL_LINES);
    glVertex3dv(first);
    glVertex3dv(second);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    guides->DrawGuide(second, size, 2, inverse, pose, 0, nullptr);
}

void Parameters_cls::MovePosForBox(double* box, double* move, double* scale, int part)
{
    if (part == 1) {
        for (int k = 0; k < 6; ++k)
            box[k] += move[k % 3];
    } else if (part >= 2 && part <= 7) {
        // 2 min x, 3 max x, 4 min y, 5 max y, 6 min z, 7 max z.
        const int axis = (part - 2) / 2;
        // Part 5 gives axis 1 and offset 3, so index 4, the maximum y.
        const int index = axis + ((part - 2) % 2 == 0 ? 0 : 3);
        box[index] += move[axis];
    }
    for (int k = 0; k < 3; ++k) {
        // A flat box opens a little so that it can grow.
        if (scale[k] > 1.0 && box[k] == box[k + 3]) {
            box[k] -= 0.001;
            box[k + 3] += 0.001;
        }
    }
    for (int k = 0; k < 3; ++k) {
        // The centre is taken before either face changes. For 2 to 6 with scale 1.5 it is 4, and
        // the faces become 1 and 7.
        const double c = (box[k] + box[k + 3]) / 2.0;
        box[k] = box[k] * scale[k] + (1.0 - scale[k]) * c;
        box[k + 3] = box[k + 3] * scale[k] + (1.0 - scale[k]) * c;
    }
}

void Parameters_cls::MovePosForTwoPoints(double* points, double* move, double* /*scale*/, int part)
{
    if (part != 1 && part != 2)
        return;
    double* point = points + (part == 1 ? 0 : 3);
    for (int k = 0; k < 3; ++k)
        point[k] += move[k];
}

void Parameters_cls::MoveInterpolatedPos(double* move, double* scale, double* rot, int part)
{
    double* v = mpCurrentValue;
    const unsigned int n = mDimension;
    if (IsBox(mStrName)) {
        if (n >= 6)
            MovePosForBox(v, move, scale, part);
    } else if (mStrName == wxT("DensityCurvePoints")) {
        if (n >= 6)
            MovePosForTwoPoints(v, move, scale, part);
    } else {
        for (unsigned int k = 0; k < 3 && k < n; ++k)
            v[k] += move[k];
    }
    // This comes on top of the move above: the first three values take both move and rot, the
    // fourth only rot. rot must hold four numbers.
    if (mStrName == wxT("CamRotYPR") || mStrName == wxT("BoxRotate")) {
        for (unsigned int k = 0; k < 4 && k < n; ++k)
            v[k] += rot[k];
    }
    if (IsObject(mStrName)) {
        for (unsigned int k = 3; k < 6 && k < n; ++k)
            v[k] *= scale[k - 3];
        for (unsigned int k = 6; k < 10 && k < n; ++k)
            v[k] += rot[k - 6];
    }
    if (mStrName == wxT("ClippingBox")) {
        // Each face is clamped by itself, so a box pushed past the edge shrinks: 0.7 to 0.9 moved
        // by 0.2 becomes 0.9 to 1.
        for (unsigned int k = 0; k < 6 && k < n; ++k)
            v[k] = std::clamp(v[k], 0.0, 1.0);
    }
}

void Parameters_cls::MovePosSelectedKey(double* move, double* scale, int part)
{
    const unsigned int n = mDimension;
    // Leaving before the block opens avoids an undo block with nothing in it.
    if (GetSelectedKeyNum() == 0)
        return;
    ScopedUndoBlock block;
    for (size_t i = 0; i < mVCKeyFrame.size(); ++i) {
        if (!mVCKeyFrame[i].mbSelected)
            continue;
        // The drag works on a copy; changing the stored key directly would bypass the undo record
        // that SetKey makes.
        KeyFrame_cls key(mVCKeyFrame[i]);
        double* v = key.mpValue;
        if (IsBox(mStrName)) {
            if (n >= 6)
                MovePosForBox(v, move, scale, part);
        } else if (mStrName == wxT("DensityCurvePoints")) {
            // The keys move the point whose handle was dragged, as the
            // current value does.
            if (n >= 6)
                MovePosForTwoPoints(v, move, scale, part);
        } else {
            for (unsigned int k = 0; k < 3 && k < n; ++k)
                v[k] += move[k];
        }
        if (IsObject(mStrName)) {
            for (unsigned int k = 3; k < 6 && k < n; ++k)
                v[k] *= scale[k - 3];
        }
        if (mStrName == wxT("ClippingBox")) {
            for (unsigned int k = 0; k < 6 && k < n; ++k)
                v[k] = std::clamp(v[k], 0.0, 1.0);
        }
        // The time is unchanged, so this overwrites the key itself. The empty second key stands
        // for no slave values: a slave takes a key from its own curve.
        SetKey(key, KeyFrame_cls(), 0.0);
    }
}
