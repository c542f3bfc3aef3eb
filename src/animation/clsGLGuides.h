// Manipulator guides of a selected item: three coloured arrows that move
// it, nested rings that turn it, or an arrow box that moves a clip box and
// its faces. Each part is drawn under its own GL selection name inside the
// item's name, and the selection round trip tells which part lies under the
// mouse.
#pragma once

#include <array>

class PositionAndDirection_cls;

class GLGuides_cls {
public:
    // How many rotation rings the guide shows (1 to 4).
    explicit GLGuides_cls(int handleCount = 4);

    // Factors of the x, y and z arrows; an arrow of factor 0 is not drawn.
    void SetArrowDir(double x, double y, double z);
    // One arrow along +x: style 0 a cone head, 1 a cube head, others only
    // the shaft. Nothing for length 0.
    void DrawArrow(double length, int style);
    // One ring (24 points) in the plane of ring index 0 (yz), 1 (zx), 2 (xy).
    void DrawRing(double radius, int index);
    // Draws the segment and records whether its second end is the nearer
    // one on screen (the sense a ring drag turns in).
    void DrawAxisAndCalcDirection(double x1, double y1, double z1, double x2, double y2, double z2);

    // The guide at pos, scaled by 0.05 x size (times scale per axis when
    // given), under the selection name `name`: style 2 the rotation rings,
    // any other style the translation arrows with that head style (in the
    // pose's inverse frame). The pose's position must be zero when the
    // guide is to sit at pos.
    void DrawGuide(const double* pos, double size, int name, const double* scale,
                   const PositionAndDirection_cls& pose, int style, const double* angles);
    // The rings as nested gimbals: ring 1 turned by angles[0] about z, ring 2
    // further by angles[1] about x, ring 3 by angles[2] about y, ring 4 about
    // the fully turned z.
    void DrawGuideRotation(const double* pos, double size, int name, const double* scale,
                           const PositionAndDirection_cls& pose, const double* angles);
    // The box edges with a centre arrow cross (name 1) and one arrow per
    // face (names 2 to 7: min x, max x, min y, max y, min z, max z). A zero
    // scale component becomes 0.1 in the caller's vector; with clamp the
    // box values are brought into [0, 1] in the caller's array. The arrow
    // directions stay (0, 0, 1) afterwards.
    void DrawGuideArrowBox(double* box, double size, double* scale, bool clamp);

    // Selection round trip: InitializeProjection switches GL to selection
    // mode and pushes an identity projection; the caller then sets the
    // viewport, a pick matrix, the view's projection and view and draws the
    // guides. GetSelection ends it and pops the projection.
    // Both return [item name, part]: the last hit whose item is 1..7, with
    // part 0 when the hit holds only the item name; [0, 0] when nothing
    // qualifies or the buffer overflowed.
    void InitializeProjection();
    std::array<int, 2> GetSelection();
    std::array<int, 2> GetObjectFromList();

    int GetHitNum() const { return mHitNum; }
    int GetHandleNum() const { return mHandleNum; }
    bool IsAxisFacing() const { return mbAxisFacing; }
    const double* GetArrowDir() const { return mArrowDir; }

    static constexpr int kSelectBufferSize = 100;
    static const int msTableU[3][3];
    static const int msTableV[3][3];

private:
    double mArrowDir[3] = {1.0, 1.0, 1.0};
    unsigned int mSelectBuffer[kSelectBufferSize] = {};
    int mHitNum = 0;
    int mHandleNum;
    bool mbAxisFacing = false;
};
