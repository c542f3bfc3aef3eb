// What the placed shapes share (the scene primitives and the difference
// object): a pose of ten values (position, size, four angles) that the
// views apply as a GL matrix, the unit box they draw, and the path-drawing
// slot that tells the views where a key of the pose puts the glyph.
#pragma once

#include "views/clsDrawPath.h"

class PovObjectCommon_cls : public DrawPath_cls {
public:
    // Values of the pose.
    static constexpr int kPoseSize = 10;

    // Multiplies the current GL matrix by the pose of the ten values:
    // translation by values 0-2 (plus the offset when given), rotations
    // about z by value 6, x by value 7, y by value 8, z by value 9
    // (degrees), then scaling by values 3-5. A point of the unit shape is
    // thus scaled, turned about z (9), y (8), x (7), z (6) and moved, the
    // order the POV-Ray text applies.
    static void SetGLMatrix(const double* values, const double* offset = nullptr);
    // The unit box from -0.5 to 0.5 as quads with outward normals.
    static void DrawBox();
};
