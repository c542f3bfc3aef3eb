// Base of key-framed paths drawn in the 3D views and of the dialogs that draw
// them: the placement of the glyph at a key, and the manipulators of the
// current pose and of the selected keys.
#pragma once

class GLGuides_cls;
class Parameters_cls;
class PositionAndDirection_cls;

class DrawPath_cls {
public:
    virtual ~DrawPath_cls() = default;

    // Multiplies the current GL matrix by the placement of the path's glyph
    // at key `key` of path.
    virtual void SetMatrix(Parameters_cls* path, int key, double* offset, int flag) = 0;

    // Draws the manipulator of the pose at its position plus offset (arrows
    // in mode 0, rings in mode 2, oriented by the reference pose), a line to
    // the look-at point when there is one, and leaves the GL matrix set at
    // the pose; the caller pushes and pops the matrix around it.
    void DrawCurrent(GLGuides_cls* guides, const PositionAndDirection_cls& pose, const double* offset,
                     const double* lookAt, const PositionAndDirection_cls& reference, int mode,
                     const double* extra1, const double* extra2);

    // Draws the manipulator at every selected key of path (its first three
    // values plus offset), with a line to the look-at path's value at the key
    // time when there is one. Returns true when at least one key was drawn.
    bool DrawSelectedKey(GLGuides_cls* guides, Parameters_cls* path, Parameters_cls* lookAtPath,
                         Parameters_cls* upPath, const double* offset, double scale, int kind, int mode,
                         const double* extra);
};
