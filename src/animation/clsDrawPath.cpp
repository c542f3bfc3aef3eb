/*
 * Places and draws the manipulators of key-framed paths, arrows in mode 0 and rings in mode 2.
 * DrawSelectedKey handles the selected keys and reports whether there were any, which callers use
 * to decide on DrawCurrent for the evaluated pose. Both pass the position to the guide separately
 * from the orientation. DrawCurrent also leaves the pose on the GL matrix for the caller's glyph,
 * while DrawSelectedKey makes no matrix change of its own.
 */
#include "animation/clsDrawPath.h"

#include <algorithm>
#include <vector>

#include <GL/gl.h>

#include "animation/clsParameters.h"
#include "animation/clsPositionAndDirection.h"
#include "animation/clsGLGuides.h"
#include "gldraw/clsGLOBJ.h"

namespace {

constexpr double kGuideSize = 2.0;

// Evaluates a path at t without disturbing the value the rest of the
// frame reads from it.
void EvaluateKeepingCurrent(Parameters_cls* path, double t, double* out)
{
    // Evaluation can overwrite mpCurrentValue, so the full vector is saved, not just the three
    // values handed out. The path therefore needs at least three dimensions, which DrawSelectedKey
    // checks.
    std::vector<double> saved(path->mpCurrentValue, path->mpCurrentValue + path->GetDimension());
    const double* v = path->GetPInterpolatedValue(t, 0.0);
    // Copy out before restoring: v may point into mpCurrentValue, and the restore would then
    // replace the result with the old value.
    std::copy(v, v + 3, out);
    std::copy(saved.begin(), saved.end(), path->mpCurrentValue);
}

void DrawRings(GLGuides_cls* guides, const double* pos, const PositionAndDirection_cls& pose,
               const double* angles)
{
    // Rings are drawn for guides with one or three handles; other handle counts draw nothing here.
    const int handles = guides->GetHandleNum();
    if (handles != 1 && handles != 3)
        return;
    const double zero[4] = {0.0, 0.0, 0.0, 0.0};
    guides->DrawGuide(pos, kGuideSize, 1, nullptr, DrawPath_cls::RingFrame(pose, handles), 2,
                      angles != nullptr ? angles : zero);
}

} // namespace

PositionAndDirection_cls DrawPath_cls::MakeKeyPose(const double* p, const double* up, const double* target)
{
    PositionAndDirection_cls pose;
    std::copy(p, p + 3, pose.mCPos.mPos);
    std::copy(up, up + 3, pose.mCDir.mUp);
    pose.PointAt(target);
    return pose;
}

PositionAndDirection_cls DrawPath_cls::RingFrame(const PositionAndDirection_cls& pose, int handles)
{
    PositionAndDirection_cls frame = pose;
    // DrawGuide translates to pos itself, so a position left in the frame would be applied a
    // second time.
    std::fill(frame.mCPos.mPos, frame.mCPos.mPos + 3, 0.0);
    if (handles == 3) {
        // For example, front (1,0,0) and up (0,0,1) become front (0,0,1) and up (1,0,0). The frame
        // is then made orthonormal again with the new front.
        std::swap_ranges(frame.mCDir.mFront, frame.mCDir.mFront + 3, frame.mCDir.mUp);
        frame.mCDir.NormalizeAndOrthogonalize();
    }
    return frame;
}

void DrawPath_cls::DrawCurrent(GLGuides_cls* guides, PositionAndDirection_cls pose, const double* offset,
                               const double* lookAt, PositionAndDirection_cls frame, int mode,
                               const double* /*unused*/, const double* angles)
{
    // pose is a by-value copy, so the offset and the turn below do not reach the caller's pose.
    double* pos = pose.mCPos.mPos;
    if (offset != nullptr) {
        for (int k = 0; k < 3; ++k)
            pos[k] += offset[k];
    }
    // Runs after the offset so that the direction is taken from the moved position.
    if (lookAt != nullptr)
        pose.PointAt(lookAt);
    if (guides != nullptr) {
        // The arrow directions persist in the guide object. DrawGuideArrowBox leaves them at
        // (0,0,1), which would hide the x and y arrows here.
        guides->SetArrowDir(1.0, 1.0, 1.0);
        if (mode == 0) {
            std::fill(frame.mCPos.mPos, frame.mCPos.mPos + 3, 0.0);
            guides->DrawGuide(pos, kGuideSize, 1, nullptr, frame, 0, angles);
        } else if (mode == 2) {
            DrawRings(guides, pos, pose, angles);
        }
    }
    // The guides restore the matrix they change, so the pose is applied here to the caller's own
    // matrix.
    GLOBJ::SetMatrix3dv3(pos, pose.mCDir.mFront, pose.mCDir.mUp);
    // Repeats the turn the first ring got in DrawGuideRotation, so glyph and ring stay aligned.
    if (mode == 2 && guides != nullptr && guides->GetHandleNum() == 1 && angles != nullptr)
        glRotated(angles[0], 0.0, 0.0, 1.0);
}

bool DrawPath_cls::DrawSelectedKey(GLGuides_cls* guides, Parameters_cls* positions, Parameters_cls* lookAt,
                                   Parameters_cls* up, const double* offset, double /*size*/, int /*unused*/,
                                   int mode, const double* angles)
{
    // Returning false makes callers fall back to the evaluated pose.
    if (positions == nullptr || positions->GetDimension() < 3)
        return false;
    bool found = false;
    const PositionAndDirection_cls identity;
    for (unsigned int i = 0; i < positions->GetKeyNumber(); ++i) {
        const KeyFrame_cls& key = positions->mVCKeyFrame[i];
        if (!key.mbSelected)
            continue;
        found = true;
        double p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = key.mpValue[k] + (offset != nullptr ? offset[k] : 0.0);
        double upVector[3] = {0.0, 0.0, 1.0};
        double target[3] = {0.0, 0.0, 0.0};
        if (up != nullptr && up->GetDimension() >= 3)
            EvaluateKeepingCurrent(up, key.mTime, upVector);
        if (lookAt != nullptr && lookAt->GetDimension() >= 3)
            EvaluateKeepingCurrent(lookAt, key.mTime, target);
        // Without guides nothing is drawn, but found is already set and the result stays the same.
        if (guides == nullptr)
            continue;
        const PositionAndDirection_cls pose = MakeKeyPose(p, upVector, target);
        guides->SetArrowDir(1.0, 1.0, 1.0);
        // The arrows use the default frame, so they do not turn with the key's look-at direction;
        // the rings take the key pose.
        if (mode == 0)
            guides->DrawGuide(p, kGuideSize, 1, nullptr, identity, 0, angles);
        else if (mode == 2)
            DrawRings(guides, p, pose, angles);
    }
    return found;
}
