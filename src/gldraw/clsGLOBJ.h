// The fixed-function GL glyph library of the views, the box tree and the
// scene objects: pose matrices, the icosahedron sphere, truncated cones,
// three ground grids, the marker glyphs, the light star, translucent and
// wire unit cubes, wire boxes and overlay text. The sphere and cone are
// also built as indexed triangle meshes for the scene primitives.
//
// Every DListDraw takes a GL list mode: GL_COMPILE or GL_COMPILE_AND_EXECUTE
// wrap the drawing in a new display list and return its name; any other
// value draws at once and returns 0. Everything needs a current GL context.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

// The glyph lists every view, the box tree and the scene objects call;
// compiled once by GLOBJ::InitializeSharedLists.
extern unsigned int displayListSphere;
extern unsigned int displayListCylinder;
extern unsigned int displayListCylinderOpen;
extern unsigned int displayListCone;
extern unsigned int displayListConeSimple;
extern unsigned int displayListTransCube[4];
extern unsigned int displayListWireBox[5];

namespace GLOBJ {

// Compiles the shared glyph lists above unless the current context has them.
void InitializeSharedLists();

// True when name is a display list of the current context.
bool IsListAlive(unsigned int name);
// Runs draw inside a new display list for the two compile modes and returns
// its name; otherwise draws at once and returns 0.
unsigned int ListOrDraw(int mode, const std::function<void()>& draw);

// Divides v by (its length x s) and returns the length. A zero vector is
// the caller's to avoid.
double Normalize(double* v, double s);
float Normalize(float* v, float s);
// Spherical texture coordinates of a direction: u from the azimuth, v from
// the elevation, both in [0, 1]; returns v.
double ChangeCoordinate3Dto2D(const double* d, double* uv);
// Brings u and then v within 0.5 of the reference (across the seam).
void AdjustVec2DOverBoundary(double* uv, const double* ref);
// Multiplies the current GL matrix by a translation to pos, then by the
// rotation whose columns are front x up, up and -front: local -z looks
// along front and local +y is up. The vectors are not checked.
void SetMatrix3dv3(const double* pos, const double* front, const double* up);
// The inverse: a translation to -pos, then the transposed rotation.
void SetMatrix3dv3Inv(const double* pos, const double* front, const double* up);
// The 12 edges of the axis-aligned box between two corners, drawn at once.
void DrawWireBoxMinMax(const double* min, const double* max);
// Maps the unit cube onto the box between two corners.
void AdjustCoordinateMinMax(const double* min, const double* max);

// A unit circle around the axis (0 x, 1 y, 2 z) of the given number of
// segments.
void DrawCircle(int axis, int segments);
// The three axis segments from -half to half, at once.
void DrawAxisCross(double half);
// A polyline through the points (closed back to the first when asked) as
// separate GL_LINES segments. Display lists use this instead of line loops
// and strips: Mesa's software renderer crashes replaying those from a list
// in selection or feedback mode, and the views pick through these lists.
void DrawPolyline(const std::vector<std::array<double, 3>>& points, bool closed);

namespace Sphere {
// The unit sphere: the icosahedron, each face subdivided depth times
// (depth kept within 0..kMaxDepth), with normals and spherical texture
// coordinates.
unsigned int DListDraw(int depth, int mode);
// The same sphere appended as a triangle mesh: three floats per vertex and
// per normal, three indices per triangle into both. Vertices are not
// shared: 20 x (4^depth + 2) of them.
void MakeMeshSphere(int depth, std::vector<float>& vertices, std::vector<float>& normals,
                    std::vector<unsigned int>& vertexIndices, std::vector<unsigned int>& normalIndices);
constexpr int kMaxDepth = 8;
// The icosahedron: 12 unit vertices and 20 counter-clockwise faces.
extern const double kIcosahedronVertex[12][3];
extern const int kIcosahedronFace[20][3];
} // namespace Sphere

namespace Cone {
// A truncated cone along z: radius 1 at z = -1, radius top at z = 1, cut
// into slices and stacks; caps (cut into as many rings as stacks) unless
// open. Fewer than one slice or stack counts as one.
unsigned int DListDraw(int slices, int stacks, float top, bool open, int mode);
void MakeMeshCone(std::vector<float>& vertices, std::vector<float>& normals, std::vector<unsigned int>& vertexIndices,
                  std::vector<unsigned int>& normalIndices, int slices, int stacks, float top, bool open);
// One flat disk at height z, facing normalZ's side.
void MakeMeshDisk(std::vector<float>& vertices, std::vector<float>& normals, std::vector<unsigned int>& vertexIndices,
                  std::vector<unsigned int>& normalIndices, int slices, int rings, float radius, float z,
                  float normalZ);
} // namespace Cone

// Square ground grid: three decades at once around the origin.
class GridFlat {
public:
    static unsigned int DListDraw(int fineness, int mode, int outer);
    static void Draw(double scale);
    static void InitializeIfNot();
    // Colours the axes of the outer grid (before the first Draw).
    static void ColorModeOn() { mbColor = true; }

    static int mFineness;
    static unsigned int mDListInner;
    static unsigned int mDListOuter;
    static bool mbInitialized;
    static bool mbColor;
};

// Circular ground grid with dotted spokes.
class GridCircularFlat {
public:
    static unsigned int DListDraw(int fineness, int mode);
    static void Draw(double scale);
    static void InitializeIfNot();

    static int mFineness;
    static unsigned int mDListCircular;
    static bool mbInitialized;
};

// Globe grid: parallels and meridians every 10 degrees.
class GridPolar {
public:
    static unsigned int DListDraw(int fineness, int mode);
    static void Draw(double scale);
    static void InitializeIfNot();

    static int mFineness;
    static unsigned int mDListPolar;
    static bool mbInitialized;
};

// The marker glyphs: 0 cube, 1 octahedron, 2 three circles (a sphere
// outline; the anchor marker), all within [-1, 1]; 3 axis cross and 4 wire
// cube of edge 1, both centred; 5 a dashed circle of radius 1 around a
// solid one of radius 0.7.
class Object {
public:
    static constexpr int kGlyphNum = 6;
    static unsigned int DListDraw(int glyph, int mode);
    // Calls glyph n's list in the current matrix and colour; any other n
    // draws nothing.
    static void Draw(int glyph);
    static unsigned int GetList(int glyph);
    static void InitializeIfNot();

    static unsigned int mDList[kGlyphNum];
    static bool mbInitialized;
};

namespace LightSource {
// The light star: three axes and four body diagonals.
unsigned int DListDraw(int mode);
} // namespace LightSource

namespace TransCube {
// The unit cube [0,1]^3 as translucent faces, more opaque with the level.
unsigned int DListDraw(int mode, unsigned int level);
} // namespace TransCube

namespace WireBox {
// The edges of the unit cube [0,1]^3 in the colour of the kind (0..4);
// other kinds keep the current colour.
unsigned int DListDraw(int mode, unsigned int kind);
} // namespace WireBox

namespace Raster2D {
// Pixel matrices 0..w, 0..h; Pop2DMatrix restores them and leaves the
// model-view matrix selected.
void Push2DMatrix(int w, int h);
void Pop2DMatrix();
} // namespace Raster2D

// Overlay text with a GLUT bitmap font (the views pass the 12-point
// Helvetica font).
class Strings2D {
public:
    static void SetWindowGeometry(int w, int h);
    // Text in window pixels from the lower left; with fromTop = 1, y counts
    // down from the top edge to the first line's baseline plus 12. A newline
    // starts the next line 24 pixels lower.
    static void Draw(void* font, const char* text, int x, int y, int fromTop);
    // Text at a 3D point, on one line.
    static void Draw3DPos(void* font, const char* text, float x, float y, float z);
    // One number through a printf-style format of the program's own.
    static void FDrawFloat(void* font, const std::string& format, float value, int x, int y, int fromTop);
    // GLUT draws fonts only once initialised.
    static void InitializeGlut();

    static int msWidth;
    static int msHeight;
};

} // namespace GLOBJ
