/*
 * Draws manipulators and look-at lines for a current pose and for the selected keys of a path. In
 * both cases the position is the stored one plus an optional offset, and the guides object may be
 * null, which leaves only the lines. DrawCurrent also changes the GL matrix for its caller, while
 * DrawSelectedKey restores the look-at path's current value after borrowing it.
 */
#include "views/clsDrawPath.h"

#include <algorithm>
#include <vector>

#include <GL/gl.h>

#include "animation/clsParameters.h"
#include "animation/clsPositionAndDirection.h"
#include "views/clsGLGuides.h"
#include "views/clsGLOBJ.h"

void DrawPath_cls::DrawCurrent(GLGuides_cls* guides, const PositionAndDirection_cls& pose, const double* offset,
                               const double* lookAt, const PositionAndDirection_cls& reference, int mode,
                               const double* extra1, const double* /*extra2*/)
{
    double pos[3];
    for (int k = 0; k < 3; ++k)
        pos[k] = pose.mCPos.mPos[k] + (offset != nullptr ? offset[k] : 0.0);
    if (lookAt != nullptr) {
        glBegin(GL_LINES);
        glVertex3dv(pos);
        glVertex3dv(lookAt);
        glEnd();
    }
    if (guides != nullptr)
        guides->DrawGuide(pos, 1.0, 1, nullptr, reference, mode, extra1);
    // This comes last because the line and the manipulator use pos in the caller's coordinates;
    // under the new matrix they would be moved twice.
    GLOBJ::SetMatrix3dv3(pos, pose.mCDir.mFront, pose.mCDir.mUp);
}

bool DrawPath_cls::DrawSelectedKey(GLGuides_cls* guides, Parameters_cls* path, Parameters_cls* lookAtPath,
                                   Parameters_cls* /*upPath*/, const double* offset, double scale,
                                   int /*kind*/, int mode, const double* extra)
{
    if (path == nullptr || path->GetDimension() < 3)
        return false;
    bool drawn = false;
    const PositionAndDirection_cls axes;
    for (unsigned int i = 0; i < path->GetKeyNumber(); ++i) {
        const KeyFrame_cls& key = path->mVCKeyFrame[i];
        if (!key.mbSelected)
            continue;
        double pos[3];
        for (int k = 0; k < 3; ++k)
            pos[k] = key.mpValue[k] + (offset != nullptr ? offset[k] : 0.0);
        if (lookAtPath != nullptr && lookAtPath->GetDimension() >= 3) {
            // Interpolating at the key's time can overwrite the path's current value, so a copy is
            // kept. It goes back only after the line is drawn, since target may point into that
            // same buffer.
            std::vector<double> saved(lookAtPath->mpCurrentValue,
                                      lookAtPath->mpCurrentValue + lookAtPath->GetDimension());
            const double* target = lookAtPath->GetPInterpolatedValue(key.mTime, 0.0);
            glBegin(GL_LINES);
            glVertex3dv(pos);
            glVertex3dv(target);
            glEnd();
            std::copy(saved.begin(), saved.end(), lookAtPath->mpCurrentValue);
        }
        if (guides != nullptr)
            guides->DrawGuide(pos, scale, static_cast<int>(i) + 1, nullptr, axes, mode, extra);
        drawn = true;
    }
    return drawn;
}
