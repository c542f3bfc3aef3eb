// Fixed-function OpenGL helpers of the views. All of them need a current GL
// context.
#pragma once

namespace GLOBJ {

// Multiplies the current GL matrix by a translation to pos, then by the
// rotation whose columns are front x up, up and -front: local -z looks
// along front and local +y is up. The vectors are not checked.
void SetMatrix3dv3(const double* pos, const double* front, const double* up);

// Draws a unit circle around the given axis (0 x, 1 y, 2 z) as a line loop
// of the given number of segments, at once (no display list).
void DrawCircle(int axis, int segments);

// Draws the three axis lines from -1 to 1 at once (no display list).
void DrawAxisLines();

// The shared set of small line glyphs, one display list each, built in the
// current context on first use (and again in a context that lacks them).
// 0 cube, 1 octahedron, 2 three circles (a sphere outline), 3 axis lines,
// 4 arrow along -z, 5 square in the xy plane; all within [-1, 1].
class Object {
public:
    static constexpr int kGlyphNum = 6;
    // Calls display list n in the current GL matrix and colour; any other
    // n draws nothing.
    static void Draw(int n);

private:
    static void Build();
    static unsigned int msListBase;
};

} // namespace GLOBJ
