/*
 * Builds the basic shapes of the views and the GL plumbing under them. Drawing code is handed to
 * ListOrDraw as a callable, which either records it in a new display list or runs it at once, so
 * one routine serves both uses. The sphere and cone exist twice, as immediate GL calls and as
 * indexed meshes appended to the caller's vectors, and the two forms must be kept in step.
 * InitializeSharedLists fills the global list names and has to run with a current context before
 * those names are called. Line shapes go through DrawPolyline or their own GL_LINES block.
 */
#include "gldraw/clsGLOBJ.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include "base/clsMyVector.h"

unsigned int displayListSphere = 0;
unsigned int displayListCylinder = 0;
unsigned int displayListCylinderOpen = 0;
unsigned int displayListCone = 0;
unsigned int displayListConeSimple = 0;
unsigned int displayListTransCube[4] = {0, 0, 0, 0};
unsigned int displayListWireBox[5] = {0, 0, 0, 0, 0};

namespace GLOBJ {

// Name 0 is what the globals hold before compiling and is never a valid list, so it is answered
// without asking GL.
bool IsListAlive(unsigned int name) { return name != 0 && glIsList(name) == GL_TRUE; }

// GL does not allow a list to be opened while another is being recorded, so draw must not compile
// lists itself, not even through an InitializeIfNot that might find its lists missing.
unsigned int ListOrDraw(int mode, const std::function<void()>& draw)
{
    if (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE) {
        draw();
        return 0;
    }
    const unsigned int name = glGenLists(1);
    glNewList(name, static_cast<GLenum>(mode));
    draw();
    // Reached also when draw leaves early by its own return, as the open cone does; without it
    // later GL calls would go on being recorded.
    glEndList();
    return name;
}

void InitializeSharedLists()
{
    // Display lists belong to a context: a context that lacks them (a test's
    // own, or one that was recreated) gets them compiled anew.
    if (IsListAlive(displayListSphere) && IsListAlive(displayListWireBox[4]))
        return;
    // Depth 3 gives 20 x 4^3 = 1280 triangles.
    displayListSphere = Sphere::DListDraw(3, GL_COMPILE);
    // A top radius of 1 makes the truncated cone a cylinder and 0 makes it a pointed cone; 90
    // slices mean steps of 4 degrees.
    displayListCylinder = Cone::DListDraw(90, 4, 1.0f, false, GL_COMPILE);
    displayListCylinderOpen = Cone::DListDraw(90, 4, 1.0f, true, GL_COMPILE);
    displayListCone = Cone::DListDraw(90, 4, 0.0f, false, GL_COMPILE);
    displayListConeSimple = Cone::DListDraw(12, 1, 0.0f, false, GL_COMPILE);
    for (unsigned int i = 0; i < 4; ++i)
        displayListTransCube[i] = TransCube::DListDraw(GL_COMPILE, i);
    for (unsigned int i = 0; i < 5; ++i)
        displayListWireBox[i] = WireBox::DListDraw(GL_COMPILE, i);
}

// The resulting length is 1/s, not s: (3, 4, 0) with s = 2 is divided by 10, becomes (0.3, 0.4, 0)
// and returns 5.
double Normalize(double* v, double s)
{
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int k = 0; k < 3; ++k)
        v[k] /= len * s;
    return len;
}

float Normalize(float* v, float s)
{
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int k = 0; k < 3; ++k)
        v[k] /= len * s;
    return len;
}

double ChangeCoordinate3Dto2D(const double* d, double* uv)
{
    // Negating x puts the seam at +x: -y gives u = 0.25, -x gives 0.5, +y gives 0.75, and u jumps
    // between 1 and 0 around +x. Only ratios are used, so d need not have unit length.
    uv[0] = (std::atan2(d[1], -d[0]) + M_PI) / (2.0 * M_PI);
    // Runs from 0 at -z through 0.5 on the equator to 1 at +z.
    uv[1] = (std::atan2(d[2], std::sqrt(d[0] * d[0] + d[1] * d[1])) + M_PI / 2.0) / M_PI;
    return uv[1];
}

// Shifts by one whole turn at most, so the result may leave [0, 1]: 0.95 against a reference of
// 0.05 becomes -0.05. This keeps a triangle across the seam from stretching over the whole
// texture.
void AdjustVec2DOverBoundary(double* uv, const double* ref)
{
    for (int k = 0; k < 2; ++k) {
        if (uv[k] - ref[k] > 0.5)
            uv[k] -= 1.0;
        if (uv[k] - ref[k] < -0.5)
            uv[k] += 1.0;
    }
}

void SetMatrix3dv3(const double* pos, const double* front, const double* up)
{
    double side[3];
    MyVector::GetCrossedVector(front, up, side);
    // GL reads the array column by column, so each written row is one column of the matrix. With
    // front (0, 0, -1) and up (0, 1, 0) it is the identity.
    const double m[16] = {
        side[0],   side[1],   side[2],   0.0,
        up[0],     up[1],     up[2],     0.0,
        -front[0], -front[1], -front[2], 0.0,
        0.0,       0.0,       0.0,       1.0,
    };
    // The translation comes first in code so that it acts last on a point: the shape is turned
    // about its own origin and then moved to pos.
    glTranslated(pos[0], pos[1], pos[2]);
    glMultMatrixd(m);
}

void SetMatrix3dv3Inv(const double* pos, const double* front, const double* up)
{
    double side[3];
    MyVector::GetCrossedVector(front, up, side);
    // Column-major: the rows are side, up and -front.
    const double m[16] = {
        side[0], up[0], -front[0], 0.0,
        side[1], up[1], -front[1], 0.0,
        side[2], up[2], -front[2], 0.0,
        0.0,     0.0,   0.0,       1.0,
    };
    glTranslated(-pos[0], -pos[1], -pos[2]);
    glMultMatrixd(m);
}

// Two closed rectangles at the z ends give eight edges, and the loop below adds the four along z.
// It opens its own glBegin blocks, so it must not be called between glBegin and glEnd.
void DrawWireBoxMinMax(const double* min, const double* max)
{
    for (double z : {min[2], max[2]})
        DrawPolyline({{min[0], min[1], z}, {max[0], min[1], z}, {max[0], max[1], z}, {min[0], max[1], z}}, true);
    glBegin(GL_LINES);
    for (double x : {min[0], max[0]}) {
        for (double y : {min[1], max[1]}) {
            glVertex3d(x, y, min[2]);
            glVertex3d(x, y, max[2]);
        }
    }
    glEnd();
}

void AdjustCoordinateMinMax(const double* min, const double* max)
{
    // Translating before scaling keeps the offset itself unscaled: with min 2 and max 5 on an
    // axis, 0 lands on 2 and 1 on 5. Equal corners on an axis flatten it to zero thickness.
    glTranslated(min[0], min[1], min[2]);
    glScaled(max[0] - min[0], max[1] - min[1], max[2] - min[2]);
}

void DrawCircle(int axis, int segments)
{
    // A negative count becomes an empty list, for which DrawPolyline draws nothing.
    std::vector<std::array<double, 3>> points(static_cast<size_t>(std::max(segments, 0)));
    for (int i = 0; i < segments; ++i) {
        const double a = 2.0 * MyVector::kPi * i / segments;
        std::array<double, 3>& v = points[static_cast<size_t>(i)];
        v = {0.0, 0.0, 0.0};
        // The two axes after the given one, taken cyclically, span the circle: axis 2 puts the
        // cosine in x and the sine in y. The end point is not repeated, as the polyline is closed
        // for it.
        v[(axis + 1) % 3] = std::cos(a);
        v[(axis + 2) % 3] = std::sin(a);
    }
    DrawPolyline(points, true);
}

void DrawAxisCross(double half)
{
    glBegin(GL_LINES);
    for (int axis = 0; axis < 3; ++axis) {
        double a[3] = {0.0, 0.0, 0.0}, b[3] = {0.0, 0.0, 0.0};
        a[axis] = -half;
        b[axis] = half;
        glVertex3dv(a);
        glVertex3dv(b);
    }
    glEnd();
}

// Inner points are sent twice, since each GL_LINES segment needs its own pair: n points make n - 1
// segments, or n when closed.
void DrawPolyline(const std::vector<std::array<double, 3>>& points, bool closed)
{
    const size_t n = points.size();
    if (n < 2)
        return;
    glBegin(GL_LINES);
    for (size_t i = 0; i + 1 < n; ++i) {
        glVertex3dv(points[i].data());
        glVertex3dv(points[i + 1].data());
    }
    // Two points are not closed, as that would only draw the same segment again.
    if (closed && n > 2) {
        glVertex3dv(points[n - 1].data());
        glVertex3dv(points[0].data());
    }
    glEnd();
}

// ---------------------------------------------------------------------------
// Sphere

namespace Sphere {

// Single-precision roundings of the regular icosahedron, as the meshes of
// saved scenes were made with them.
namespace {
constexpr double kA = 0.8944271802902222; // 2 / sqrt(5)
constexpr double kB = 0.4472135901451111; // 1 / sqrt(5)
constexpr double kC = 0.8506507873535156;
constexpr double kD = 0.27639320492744446;
constexpr double kE = 0.525731086730957;
constexpr double kF = 0.7236068248748779;
} // namespace

// Each pole stands alone, at index 0 and 11, with a ring of five at z = kB and another at z = -kB
// between them.
const double kIcosahedronVertex[12][3] = {
    {0.0, 0.0, 1.0},                                                      // 0
    {0.0, kA, kB},   {-kC, kD, kB},  {-kE, -kF, kB}, {kE, -kF, kB}, {kC, kD, kB},  // 1..5
    {-kE, kF, -kB},  {-kC, -kD, -kB}, {0.0, -kA, -kB}, {kC, -kD, -kB}, {kE, kF, -kB}, // 6..10
    {0.0, 0.0, -1.0},                                                     // 11
};

// In each face that touches a pole, 0 or 11 stands last. EmitTriangle corrects the texture
// coordinate of its third corner only, so this order has to be kept.
const int kIcosahedronFace[20][3] = {
    {1, 2, 0},  {2, 3, 0},  {3, 4, 0},   {4, 5, 0},   {5, 1, 0},  {1, 6, 2},   {2, 6, 7},
    {2, 7, 3},  {3, 7, 8},  {4, 3, 8},   {4, 8, 9},   {4, 9, 5},  {5, 9, 10},  {5, 10, 1},
    {1, 10, 6}, {6, 10, 11}, {7, 6, 11}, {8, 7, 11},  {9, 8, 11}, {10, 9, 11},
};

namespace {

// Each level multiplies the triangles by four; the limit of 8 already means 20 x 65536 = 1310720
// of them.
int ClampDepth(int depth) { return std::min(std::max(depth, 0), kMaxDepth); }

// Pushes the middle of an edge out onto the unit sphere. The sum needs no halving, because
// Normalize removes the length anyway; a and b must not be opposite points, whose sum is zero.
void Midpoint(const double* a, const double* b, double* m)
{
    for (int k = 0; k < 3; ++k)
        m[k] = a[k] + b[k];
    Normalize(m, 1.0);
}

void EmitTriangle(const double* a, const double* b, const double* c)
{
    double uvA[2], uvB[2], uvC[2];
    ChangeCoordinate3Dto2D(a, uvA);
    ChangeCoordinate3Dto2D(b, uvB);
    // B is brought next to A first, since C is then placed relative to the adjusted B; otherwise
    // the corners could end up on different sides of the seam.
    AdjustVec2DOverBoundary(uvB, uvA);
    ChangeCoordinate3Dto2D(c, uvC);
    // At a pole u means nothing: take the middle of the other two.
    if (uvC[1] > 0.99 || uvC[1] < 0.01)
        uvC[0] = (uvA[0] + uvB[0]) / 2.0;
    else
        AdjustVec2DOverBoundary(uvC, uvB);
    for (const auto& [p, uv] : {std::pair<const double*, const double*>{a, uvA}, {b, uvB}, {c, uvC}}) {
        // On a unit sphere the position is also the normal. Normal and texture coordinate come
        // before the vertex because glVertex takes whatever values are current.
        glNormal3dv(p);
        glTexCoord2dv(uv);
        glVertex3dv(p);
    }
}

// Splits a triangle at its edge midpoints into three corner pieces and a middle one, all wound
// like the parent. The caller holds glBegin(GL_TRIANGLES) open around the whole recursion.
void Subdivide(const double* a, const double* b, const double* c, int depth)
{
    if (depth <= 0) {
        EmitTriangle(a, b, c);
        return;
    }
    double ab[3], bc[3], ca[3];
    Midpoint(a, b, ab);
    Midpoint(b, c, bc);
    Midpoint(c, a, ca);
    Subdivide(a, ab, ca, depth - 1);
    Subdivide(b, bc, ab, depth - 1);
    Subdivide(ab, bc, ca, depth - 1);
    // Keeps c as the third corner, so a pole stays in third place at each depth.
    Subdivide(ca, bc, c, depth - 1);
}

// Writes into the caller's vectors by reference. One counter serves both index lists, so the
// normals must hold as many entries as the vertices before the first Append.
struct MeshOut {
    std::vector<float>& vertices;
    std::vector<float>& normals;
    std::vector<unsigned int>& vertexIndices;
    std::vector<unsigned int>& normalIndices;
    unsigned int counter;

    unsigned int Append(const double* p)
    {
        for (int k = 0; k < 3; ++k) {
            vertices.push_back(static_cast<float>(p[k]));
            normals.push_back(static_cast<float>(p[k]));
        }
        return counter++;
    }
    void Triangle(unsigned int a, unsigned int b, unsigned int c)
    {
        for (unsigned int i : {a, b, c}) {
            vertexIndices.push_back(i);
            normalIndices.push_back(i);
        }
    }
};

// The recursion follows Subdivide, but carries each corner both as an index and as double
// coordinates, so midpoints are worked out in double and not from the stored floats.
void MakeMeshSphereDivide(MeshOut& out, int depth, unsigned int ia, unsigned int ib, unsigned int ic,
                          const double* a, const double* b, const double* c)
{
    if (depth <= 0) {
        out.Triangle(ia, ib, ic);
        return;
    }
    double ab[3], bc[3], ca[3];
    Midpoint(a, b, ab);
    Midpoint(b, c, bc);
    Midpoint(c, a, ca);
    // Appended once here and shared by the four children; a midpoint on an edge between two
    // triangles is appended again by the neighbour.
    const unsigned int iab = out.Append(ab);
    const unsigned int ibc = out.Append(bc);
    const unsigned int ica = out.Append(ca);
    MakeMeshSphereDivide(out, depth - 1, ia, iab, ica, a, ab, ca);
    MakeMeshSphereDivide(out, depth - 1, ib, ibc, iab, b, bc, ab);
    MakeMeshSphereDivide(out, depth - 1, iab, ibc, ica, ab, bc, ca);
    MakeMeshSphereDivide(out, depth - 1, ica, ibc, ic, ca, bc, c);
}

} // namespace

unsigned int DListDraw(int depth, int mode)
{
    const int d = ClampDepth(depth);
    return ListOrDraw(mode, [d] {
        glBegin(GL_TRIANGLES);
        for (const auto& f : kIcosahedronFace)
            Subdivide(kIcosahedronVertex[f[0]], kIcosahedronVertex[f[1]], kIcosahedronVertex[f[2]], d);
        glEnd();
    });
}

void MakeMeshSphere(int depth, std::vector<float>& vertices, std::vector<float>& normals,
                    std::vector<unsigned int>& vertexIndices, std::vector<unsigned int>& normalIndices)
{
    const int d = ClampDepth(depth);
    // Indices continue after what the vectors hold already.
    MeshOut out{vertices, normals, vertexIndices, normalIndices, static_cast<unsigned int>(vertices.size() / 3)};
    for (const auto& f : kIcosahedronFace) {
        const double* a = kIcosahedronVertex[f[0]];
        const double* b = kIcosahedronVertex[f[1]];
        const double* c = kIcosahedronVertex[f[2]];
        const unsigned int ia = out.Append(a);
        const unsigned int ib = out.Append(b);
        const unsigned int ic = out.Append(c);
        MakeMeshSphereDivide(out, d, ia, ib, ic, a, b, c);
    }
}

} // namespace Sphere

// ---------------------------------------------------------------------------
// Cone

namespace Cone {

namespace {

constexpr double kConePi = 3.1416;

// Whole-degree angles 0, step, ... up to the last multiple not above 360.
std::vector<double> DegreeSteps(int slices)
{
    // Whole-degree steps: 90 slices give 4 degrees and 91 angles, the last at 360 to close the
    // strip, and 12 slices give 30 degrees and 13 angles. More than 360 slices still give steps of
    // 1.
    const int step = std::max(360 / std::max(slices, 1), 1);
    std::vector<double> rad;
    for (int deg = 0; deg <= 360; deg += step)
        rad.push_back(deg * kConePi / 180.0);
    return rad;
}

} // namespace

unsigned int DListDraw(int slices, int stacks, float top, bool open, int mode)
{
    const int n = std::max(stacks, 1);
    return ListOrDraw(mode, [=] {
        const std::vector<double> angles = DegreeSteps(slices);
        // The side leans in by 1 - top over a height of 2, and the normal tilts up by the same
        // angle. A cylinder gets 0; a pointed cone gets about 26.6 degrees, so ca = 0.894 and sa =
        // 0.447.
        const double alpha = std::atan2(1.0 - top, 2.0);
        const double ca = std::cos(alpha), sa = std::sin(alpha);
        // Radius and height at level k, counted from the bottom: with n = 4 and top = 0, level 1
        // has r = 0.75 and z = -0.5.
        auto r = [&](int k) { return 1.0 - (1.0 - top) * k / n; };
        auto z = [&](int k) { return 2.0 * k / n - 1.0; };
        for (int k = 0; k < n; ++k) {
            glBegin(GL_QUAD_STRIP);
            for (double t : angles) {
                const double c = std::cos(t), s = std::sin(t);
                glNormal3d(ca * c, ca * s, sa);
                // The upper point goes first, which makes the quads counter-clockwise seen from
                // outside.
                glVertex3d(r(k + 1) * c, r(k + 1) * s, z(k + 1));
                glVertex3d(r(k) * c, r(k) * s, z(k));
            }
            glEnd();
        }
        if (open)
            return;
        // Innermost part of a cap. The height is 1 or -1, so it doubles as the z of the unit
        // normal, and the bottom runs through the angles backwards so that it faces down.
        auto fan = [&](double radius, double height, bool ascending) {
            glBegin(GL_TRIANGLE_FAN);
            glNormal3d(0.0, 0.0, height);
            glVertex3d(0.0, 0.0, height);
            for (size_t i = 0; i < angles.size(); ++i) {
                const double t = ascending ? angles[i] : angles[angles.size() - 1 - i];
                glVertex3d(radius * std::cos(t), radius * std::sin(t), height);
            }
            glEnd();
        };
        // A pointed cone has no top face, so both parts of the top cap are left out.
        if (top != 0.0f)
            fan(top / n, 1.0, true);
        fan(1.0 / n, -1.0, false);
        for (int k = 1; k < n; ++k) {
            auto ring = [&](double first, double second, double height) {
                glBegin(GL_QUAD_STRIP);
                glNormal3d(0.0, 0.0, height);
                for (double t : angles) {
                    const double c = std::cos(t), s = std::sin(t);
                    glVertex3d(first * c, first * s, height);
                    glVertex3d(second * c, second * s, height);
                }
                glEnd();
            };
            // Ring k covers the radii from k/n to (k + 1)/n around the fan. The bottom puts the
            // outer edge first and the top the inner one, so each faces outwards.
            ring(static_cast<double>(k + 1) / n, static_cast<double>(k) / n, -1.0);
            if (top != 0.0f)
                ring(static_cast<double>(k) * top / n, static_cast<double>(k + 1) * top / n, 1.0);
        }
    });
}

void MakeMeshCone(std::vector<float>& vertices, std::vector<float>& normals, std::vector<unsigned int>& vertexIndices,
                  std::vector<unsigned int>& normalIndices, int slices, int stacks, float top, bool open)
{
    const int sl = std::max(slices, 1);
    const int st = std::max(stacks, 1);
    const float alpha = std::atan2(1.0f - top, 2.0f);
    const float ca = std::cos(alpha), sa = std::sin(alpha);
    const unsigned int base = static_cast<unsigned int>(vertices.size() / 3);
    for (int k = 0; k <= st; ++k) {
        const float r = 1.0f - (1.0f - top) * static_cast<float>(k) / static_cast<float>(st);
        const float z = 2.0f * static_cast<float>(k) / static_cast<float>(st) - 1.0f;
        for (int j = 0; j <= sl; ++j) {
            // Slices are equal fractions of the circle here, not whole degrees as in DListDraw.
            // The last column repeats the first position, so j + 1 stays within the row.
            const float t = static_cast<float>(j) * (360.0f / static_cast<float>(sl)) * static_cast<float>(kConePi) / 180.0f;
            const float c = std::cos(t), s = std::sin(t);
            // With top = 0 the last row falls together at the tip, but each column keeps its own
            // normal there.
            vertices.insert(vertices.end(), {r * c, r * s, z});
            normals.insert(normals.end(), {c * ca, s * ca, sa});
        }
    }
    const unsigned int row = static_cast<unsigned int>(sl) + 1;
    for (int k = 0; k < st; ++k) {
        for (int j = 0; j < sl; ++j) {
            // Rows follow one another from the bottom up, so adding row moves one level higher: 12
            // slices and 1 stack give rows of 13, 26 vertices and 24 triangles.
            const unsigned int f = base + static_cast<unsigned int>(k) * row + static_cast<unsigned int>(j);
            for (unsigned int i : {f, f + 1, f + row, f + row, f + 1, f + row + 1}) {
                vertexIndices.push_back(i);
                normalIndices.push_back(i);
            }
        }
    }
    if (open)
        return;
    // The caps get vertices of their own, because the rim needs a flat normal there and a slanted
    // one on the side.
    MakeMeshDisk(vertices, normals, vertexIndices, normalIndices, sl, st, 1.0f, -1.0f, -1.0f);
    if (top != 0.0f)
        MakeMeshDisk(vertices, normals, vertexIndices, normalIndices, sl, st, top, 1.0f, 1.0f);
}

void MakeMeshDisk(std::vector<float>& vertices, std::vector<float>& normals, std::vector<unsigned int>& vertexIndices,
                  std::vector<unsigned int>& normalIndices, int slices, int rings, float radius, float z,
                  float normalZ)
{
    const int sl = std::max(slices, 1);
    const int rn = std::max(rings, 1);
    const unsigned int base = static_cast<unsigned int>(vertices.size() / 3);
    // The centre is vertex base, and the rings follow it with sl + 1 vertices each.
    vertices.insert(vertices.end(), {0.0f, 0.0f, z});
    normals.insert(normals.end(), {0.0f, 0.0f, normalZ});
    for (int k = 1; k <= rn; ++k) {
        const float r = radius * static_cast<float>(k) / static_cast<float>(rn);
        for (int j = 0; j <= sl; ++j) {
            const float t = static_cast<float>(j) * (360.0f / static_cast<float>(sl)) * static_cast<float>(kConePi) / 180.0f;
            vertices.insert(vertices.end(), {r * std::cos(t), r * std::sin(t), z});
            normals.insert(normals.end(), {0.0f, 0.0f, normalZ});
        }
    }
    const unsigned int row = static_cast<unsigned int>(sl) + 1;
    // Rings count from 1, as the centre is not one: with 4 slices a row has 5 vertices, and at(2,
    // 3) is base + 9.
    auto at = [&](int ring, int j) { return base + 1 + static_cast<unsigned int>(ring - 1) * row + static_cast<unsigned int>(j); };
    auto tri = [&](unsigned int a, unsigned int b, unsigned int c) {
        for (unsigned int i : {a, b, c}) {
            vertexIndices.push_back(i);
            normalIndices.push_back(i);
        }
    };
    // The sign only chooses the winding, so that the front face agrees with the normal; 0 counts
    // as facing down.
    const bool up = normalZ > 0.0f;
    for (int j = 0; j < sl; ++j) {
        if (up)
            tri(base, at(1, j), at(1, j + 1));
        else
            tri(at(1, j + 1), at(1, j), base);
    }
    // Fills the bands between neighbouring rings with two triangles per slice; a single ring
    // leaves this loop empty.
    for (int k = 1; k < rn; ++k) {
        for (int j = 0; j < sl; ++j) {
            const unsigned int in0 = at(k, j), in1 = at(k, j + 1), out0 = at(k + 1, j), out1 = at(k + 1, j + 1);
            if (up) {
                tri(out0, in1, in0);
                tri(out1, in1, out0);
            } else {
                tri(in0, in1, out0);
                tri(out0, in1, out1);
            }
        }
    }
}

} // namespace Cone

} // namespace GLOBJ
