// The pose of a camera or of a placed object: position, orthonormal frame,
// anchor (the point looked at and turned about) and the settings that scale
// mouse moves. Copied by value.
#pragma once

#include <istream>

#include <wx/string.h>

#include "base/clsDirection.h"
#include "base/clsPosition.h"

class PositionAndDirection_cls {
public:
    Position_cls mCPos;
    Direction_cls mCDir;
    double mAnc[3];
    double mSensitivity;
    double mMoveScale[3];
    double mAspectRatio;

    // World axes that a Translate of each move mode (0..4) may change.
    static const bool msbMatrixMove[5][3];

    // Position 0, the fallback frame front (0,0,-1), up (0,1,0), side (1,0,0).
    PositionAndDirection_cls();
    // The six values of the position (point first), then front, up, side.
    PositionAndDirection_cls(double x, double y, double z, double x2, double y2, double z2,
                             double fx, double fy, double fz, double ux, double uy, double uz,
                             double sx, double sy, double sz);
    PositionAndDirection_cls(const Position_cls& pos, const Direction_cls& dir);
    PositionAndDirection_cls(const PositionAndDirection_cls&) = default;
    PositionAndDirection_cls& operator=(const PositionAndDirection_cls&) = default;

    void SetSensitivity(double sensitivity) { mSensitivity = sensitivity; }
    void SetAspectRatio(double aspect) { mAspectRatio = aspect; }
    void SetAncPos(const double* point);
    void SetAncPos(double x, double y, double z);

    double GetDistanceToAnc() const;
    // |front . (anchor - position)|.
    double GetProjectedDistanceToAnc() const;

    // Mouse manipulations; a move runs from (x0, y0) to (x1, y1) in the
    // view's normalised coordinates. A move that cannot be carried out (the
    // position on the anchor, or a result that is not finite) leaves the
    // pose unchanged.
    void TrackBall(float x0, float y0, float x1, float y1);
    void Zoom(float x0, float y0, float x1, float y1);
    // mode 0..4; with a reference pose the move follows its axes. Any other
    // mode moves nothing.
    void Translate(float x0, float y0, float x1, float y1, int mode,
                   const PositionAndDirection_cls* reference);

    // Turns the front toward the point (or the anchor) and re-normalises the
    // frame; a point on the position leaves the pose unchanged.
    void PointAt(const double* point);
    void PointAtAnc();

    // Turn the position and the frame about the world z (yaw), y (pitch) and
    // x (roll) axis through the origin; the anchor stays.
    void RotateAroundOriginYaw(double deg);
    void RotateAroundOriginPitch(double deg);
    void RotateAroundOriginRoll(double deg);
    void RotateAroundOriginYPR(double yaw, double pitch, double roll);
    static void RotateVectorX(double* v, double c, double s);
    static void RotateVectorY(double* v, double c, double s);
    static void RotateVectorZ(double* v, double c, double s);

    // Multiplies the current GL matrix by the placement at this pose (local
    // -z along front, +y along up). Needs a current GL context.
    void GLSetMatrixToThisCoordinate() const;
    // Column-major 4x4 matrix of an object placed at the pose: columns
    // front, up x front, up, position. The pose itself is not changed.
    void GetGLMatrix(double* m) const;
    // Another pose's position and frame expressed in this frame (rotation
    // only; this position is not subtracted). Anchor 0, settings 1.
    PositionAndDirection_cls GetPosAndDirectionInThisCoordinate(
        const PositionAndDirection_cls& other) const;

    // Compares positions (six values) and frames; anchor and settings are
    // not compared.
    bool operator==(const PositionAndDirection_cls& other) const;
    bool operator!=(const PositionAndDirection_cls& other) const { return !(*this == other); }

    // Reads a "Position=" line and then a "Direction=" line. Returns false
    // when the first line has no "Position=" (that line is consumed).
    bool ReadStrLine(std::wistream& in);
    // The "Position=" line followed by the "Direction=" line.
    wxString Serialize() const;

private:
    bool IsFinite() const;
    void SetDefaults();
};
