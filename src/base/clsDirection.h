// An orthonormal frame (front, up, side) turned by yaw, pitch and roll in
// degrees, written to project text as a "Direction=" line.
#pragma once

#include <string>

#include <wx/string.h>

class Direction_cls {
public:
    double mFront[3];  // viewing direction, unit length
    double mUp[3];     // unit, orthogonal to mFront
    double mSide[3];   // mFront x mUp

    // The fallback frame: front (0,0,-1), up (0,1,0), side (1,0,0).
    Direction_cls();
    // Stored as given.
    Direction_cls(double fx, double fy, double fz, double ux, double uy, double uz,
                  double sx, double sy, double sz);
    Direction_cls(const Direction_cls&) = default;
    Direction_cls& operator=(const Direction_cls&) = default;

    // Copies front and up, then re-normalises.
    void Setv(const double* front, const double* up);
    // sign > 0: looking along +z (side -x); otherwise along -z (side +x).
    void SetvUnitZ(int sign);
    // Preset frames 1..6 (+x, -x, +y, -y with up +z; +z, -z with up +y); any
    // other code keeps the frame. Re-normalises in every case.
    void SetDirection(unsigned int code);
    // Unit front, up orthogonalised against it and unit, side = front x up.
    // A degenerate frame (zero front, or up parallel to front) becomes the
    // fallback frame.
    void NormalizeAndOrthogonalize();
    // Repairs an up vector parallel to the front vector; does not normalise.
    void RejectInvalidDirection();
    // Sets the fallback frame front (0,0,-1), up (0,1,0), side (1,0,0).
    void SetFallback();

    void RotateYaw(double deg);    // front and side about up
    void RotatePitch(double deg);  // front and up about side
    void RotateRoll(double deg);   // up and side about front
    void RotateYPR(double yaw, double pitch, double roll);
    void RotateYPR3d(const double* a);
    // yaw a[0], pitch a[1], roll a[2], yaw a[3]; inverse undoes exactly that.
    void RotateYPR4d(const double* a, bool inverse);

    // Replaces the world vector v by (v . side, v . up, -(v . front)).
    void RotTransformToThisCoordinate(double* v) const;

    // Reads the nine numbers (front, up, side) after "Direction=" anywhere in
    // the line. Returns false (and changes nothing) when the key is absent.
    // When a number is missing or malformed, or the nine give no frame to
    // look along (a vector of no length, up parallel to front), the frame
    // keeps its former value and the line is listed among the refused ones.
    bool ReadStrLine(const std::wstring& line);
    // "Direction=" and the nine values, each "%g", then "\n".
    wxString Serialize() const;

    bool operator==(const Direction_cls& other) const;
    bool operator!=(const Direction_cls& other) const { return !(*this == other); }
};
