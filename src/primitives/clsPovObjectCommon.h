// What the placed shapes share (the scene primitives and the difference
// object): a pose of ten values (position, size, four angles) that the
// views apply as a GL matrix, the unit box they draw, the wire shapes and
// manipulator guides shown while one is selected, and the path-drawing
// slot that tells the views where a key of the pose puts the glyph.
#pragma once

#include "animation/clsDrawPath.h"

class GLGuides_cls;
class Parameters_cls;

class PovObjectCommon_cls : public DrawPath_cls {
public:
    // Values of the pose.
    static constexpr int kPoseSize = 10;

    // Multiplies the current GL matrix by the pose of the ten values:
    // translation by values 0-2, rotations about z by value 6, x by value
    // 7, y by value 8, z by value 9 (degrees; each plus the matching one of
    // the four rotation offsets when given), then scaling by values 3-5. A
    // point of the unit shape is thus scaled, turned about z (9), y (8),
    // x (7), z (6) and moved, the order the POV-Ray text applies.
    static void SetGLMatrix(const double* values, const double* rotationOffsets = nullptr);
    // The unit box from -0.5 to 0.5 as quads with outward normals.
    static void DrawBox();

    // Wire shapes, in the unit shape's frame: the plane z = 0 as a grid of
    // +-13, the sphere of radius 0.5, the cone from radius 0.5 at z = -0.5
    // to radius 0.5 x top at z = 0.5, the box of +-0.5.
    static void DrawWireframePlane();
    static void DrawWireframeSphere();
    static void DrawWireframeCone(float top);
    static void DrawWireframeBox();
    // The arrow of shape parameter s: a shaft from z = -0.6 to 0.6 - 0.6 s
    // and a head from there to the tip at 0.6.
    static void DrawWireframeArrow(float s);
    // The drag preview: the shape (0 plane, 1 box, 2 sphere, 3 cone,
    // 4 arrow, 5 none, any other a box) at the pose turned by the rotation drag in green, then
    // scaled further by the scale drag in pale yellow.
    static void DrawWireframe(const double* scale, const double* rotation, const double* values, int shape,
                              float shapeParam);
    // The wire frame unless hidden, then the manipulator of the mode at the
    // pose's position plus the translation drag.
    static void DrawGLGuideCommon(GLGuides_cls* guides, const double* offset, double size, int mode,
                                  const double* scale, const double* rotation, const double* values, int shape,
                                  float shapeParam, bool hideWire);
    // The guides of a selected pose: those of its selected keys, or when
    // none is selected DrawGLGuideCommon at the current values. True when
    // selected keys were drawn.
    bool DrawGLGuideOfPose(GLGuides_cls* guides, Parameters_cls* pose, const double* offset, double size, int mode,
                           const double* scale, const double* rotation, const double* values, int shape,
                           float shapeParam, bool hideWire);
    // The glyph of key `key` of a path: at the key's position plus the
    // offset, unturned and unscaled.
    static void SetGLKeyMatrix(Parameters_cls* path, int key, const double* offset);
    // The state a scene object's drawing leaves, whatever was on before:
    // texture environment blend, no 1D texture, lighting and depth writes
    // off.
    static void EndGLDrawing();
};
