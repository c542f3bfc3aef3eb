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

    // Draws the manipulator of the pose at its position plus offset (turned
    // to look at lookAt when given): arrows in mode 0 (oriented by frame),
    // rings in mode 2 (oriented by the pose; with three handles its up is the
    // rings' front). Leaves the GL matrix at the pose, in mode 2 with one
    // handle also turned by angles[0] about z so that the glyph drawn next
    // follows the first ring. The caller pushes and pops the matrix.
    void DrawCurrent(GLGuides_cls* guides, PositionAndDirection_cls pose, const double* offset, const double* lookAt,
                     PositionAndDirection_cls frame, int mode, const double* unused, const double* angles);

    // Draws the manipulator at every selected key of positions (its first
    // three values plus offset), posed with the up path's value at the key
    // time (else +z) and looking at the look-at path's value (else the
    // origin). Returns true when the path has a selected key, whatever the
    // mode drew. The guides are drawn at size 2 whatever size says.
    bool DrawSelectedKey(GLGuides_cls* guides, Parameters_cls* positions, Parameters_cls* lookAt,
                         Parameters_cls* up, const double* offset, double size, int unused, int mode,
                         const double* angles);

    // The key pose of DrawSelectedKey: at p, up as given, turned to look at
    // target.
    static PositionAndDirection_cls MakeKeyPose(const double* p, const double* up, const double* target);
    // The frame the rings of a pose take: its own (position 0), or with
    // three handles its front and up exchanged.
    static PositionAndDirection_cls RingFrame(const PositionAndDirection_cls& pose, int handles);
};
