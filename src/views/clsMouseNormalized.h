// One drag step in view units: x runs from -1 at the left edge to 1 at the
// right, y from -1 at the bottom to 1 at the top, whatever the view's size.
#pragma once

class MouseCtrl_cls;
class wxSize;

class MouseNormalized_cls {
public:
    MouseNormalized_cls() = default;
    MouseNormalized_cls(const MouseCtrl_cls* mouse, const wxSize& client);
    MouseNormalized_cls(long prevX, long prevY, long x, long y, int width, int height, int borderRoll);

    static float NormalizeX(long px, int width);
    static float NormalizeY(long py, int height);

    // One step never exceeds 0.2 units per axis: a flick turns the camera
    // no further than a steady drag.
    void LimitMove();
    double GetDX() const { return static_cast<double>(mX1) - mX0; }
    double GetDY() const { return static_cast<double>(mY1) - mY0; }
    void Invert();

    float mX0 = 0.0f;
    float mY0 = 0.0f;
    float mX1 = 0.0f;
    float mY1 = 0.0f;
    int mBorderRoll = 0;
};
