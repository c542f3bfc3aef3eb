/*
 * Draws volume data as stacks of textured, blended slices in fixed-function OpenGL, in two ways.
 * One cuts the box with planes square to a viewing direction: CalcAllSlice stores the cut polygons
 * in a static list, and DrawAllSliceWithOtherGL draws what that list holds, so the cutting has to
 * come first. The other draws axis-aligned quads, one per voxel layer, through a table of
 * functions chosen by axis. Both take blending, emboss and absorption from a shared base class,
 * and both draw every volume of one slice before moving to the next, so overlapping volumes blend
 * slice by slice.
 */
#include "volume/clsDraw3DTexBox.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "preview/clsPreviewProperty.h"
#include "volume/clsDF3Sequence.h"

// Static, so all objects of the class share one list: a draw uses the polygons of the latest
// CalcAllSlice, whichever object ran it.
std::vector<std::vector<Position_cls>> Draw3DTexBoxA_cls::mVVCIntersect;
// Null until the first object is constructed; the constructor fills in the three entries.
Draw3DTexBoxB_cls::FuncDrawSlice3D Draw3DTexBoxB_cls::mspFuncDrawSlice3D[3] = {nullptr, nullptr, nullptr};

// Gives the ranges of the two axes other than the slice axis, the lower-numbered one in s. For
// axis 1 that is x then z, while DrawSlice3DWithOtherGL orders its y slices z then x, so the two
// orders cannot be swapped for each other. An axis above 2 yields the full 0..1 range.
void GetSliceExtent(unsigned axis, const double* lower, const double* upper, double* s0, double* s1, double* t0,
                    double* t1)
{
    int s = -1, t = -1;
    switch (axis) {
    case 0: s = 1; t = 2; break;
    case 1: s = 0; t = 2; break;
    case 2: s = 0; t = 1; break;
    default: break;
    }
    if (s < 0) {
        *s0 = *t0 = 0.0;
        *s1 = *t1 = 1.0;
        return;
    }
    *s0 = lower[s];
    *s1 = upper[s];
    *t0 = lower[t];
    *t1 = upper[t];
}

// Picks every k-th layer between two fractions of the n layers. With reverse the indices rise from
// the lower end, otherwise they fall from the upper end. For n = 10, k = 3 and the range 0..1 that
// is 0, 3, 6, 9 with reverse and 7, 4, 1 without. A range whose ends fall on the same layer, or
// are swapped, gives an empty list.
std::vector<int> GetSliceLayers(unsigned n, unsigned k, double lower, double upper, bool reverse)
{
    // Bounded for any argument: at most n layers, each within 0..n-1.
    std::vector<int> layers;
    // The cap also keeps the later conversions to int in range.
    n = std::min(n, 1u << 20);
    if (n == 0)
        return layers;
    // A step of 0 would keep the loops below from ever advancing. The clamp needs n to be at least
    // 1, which the return above ensures.
    k = std::clamp(k, 1u, n);
    auto within = [](double f) { return f >= 0.0 ? (f <= 1.0 ? f : 1.0) : 0.0; }; // NaN gives 0
    const int first = static_cast<int>(n * within(lower));
    const int last = static_cast<int>(n * within(upper));
    const int step = static_cast<int>(k);
    if (reverse) {
        for (int l = first; l < last; l += step)
            layers.push_back(l);
    } else {
        for (int l = last - step; l >= first; l -= step)
            layers.push_back(l);
    }
    return layers;
}

// ---------------------------------------------------------------------------

DrawDataBoxBase_cls::DrawDataBoxBase_cls(DF3SeqCtrl_cls* ctrl, PreviewProperty_cls* property)
    : mpCtrl(ctrl), mpProperty(property)
{
}

// Type 0, also used without a property, blends by alpha; type 1 adds light. Any other type leaves
// the current blend function in place.
void DrawDataBoxBase_cls::SetBlendFunction() const
{
    const unsigned type = mpProperty != nullptr ? mpProperty->GetPreviewType() : 0u;
    if (type == 0)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    else if (type == 1)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

bool DrawDataBoxBase_cls::IsEmboss() const
{
    return mpProperty != nullptr && mpProperty->GetShading() == 1;
}

// Linear mix per channel: factor 0 gives the colour, 1 the complement. A channel of 0.2 with
// complement 0.8 and factor 0.5 becomes 0.5.
void DrawDataBoxBase_cls::AbsorptionColour(const float* colour, const float* complement, float factor, float* out)
{
    for (int c = 0; c < 3; ++c)
        out[c] = colour[c] + (complement[c] - colour[c]) * factor;
}

// Prepares the darkening pass and returns whether it should be drawn. The blend state is changed
// even when the answer is false, so a colour pass that sets the equation back to GL_FUNC_ADD must
// follow in either case.
bool DrawDataBoxBase_cls::BeginEmboss(const float* colour, const float* complement, float alpha) const
{
    // Reverse subtraction takes the incoming colour away from what is already in the frame buffer.
    glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float absorption = mpProperty != nullptr ? mpProperty->GetAbsorption() : 0.0f;
    if (absorption == 0.0f)
        return false;
    float c[3];
    // A missing property counts as absorption 0 and has returned by now, so the pointer is not
    // null here.
    AbsorptionColour(colour, complement, mpProperty->GetAbsorptionComplement(), c);
    glColor4f(c[0], c[1], c[2], absorption * alpha);
    return true;
}

void DrawDataBoxBase_cls::BeginColourPass(const float* colour, float alpha) const
{
    glBlendEquation(GL_FUNC_ADD);
    SetBlendFunction();
    glColor4f(colour[0], colour[1], colour[2], alpha);
}

// ---------------------------------------------------------------------------

Draw3DTexBoxA_cls::Draw3DTexBoxA_cls(DF3SeqCtrl_cls* ctrl, PreviewProperty_cls* property)
    : DrawDataBoxBase_cls(ctrl, property)
{
}

// Turns quality n times direction length l into plane indices, counted down from first to last,
// and their spacing. For n * l = 32 the spacing is 0.0625 and the indices run from 27 to -27,
// which makes 55 planes.
void Draw3DTexBoxA_cls::GetPlaneRange(double n, double l, int* first, int* last, double* spacing)
{
    double nl = n * l;
    // Written as a negated comparison so that NaN lands here too. First 0 and last 1 make the
    // caller's descending loop run zero times.
    if (!(nl > 0.0) || !std::isfinite(nl)) {
        *first = 0;
        *last = 1;
        *spacing = 0.0;
        return;
    }
    // The planes always span +-1.74 (the unit box's diagonal); past the cap
    // they are spaced wider.
    const double capped = (kMaxPlanes - 1) / 2 / 0.87;
    // At the cap, 0.87 * nl is half of kMaxPlanes - 1, so the planes on both sides plus the middle
    // one stay within kMaxPlanes.
    nl = std::min(nl, capped);
    *spacing = 2.0 / nl;
    *first = static_cast<int>(0.87 * nl);
    *last = static_cast<int>(std::ceil(-nl * 0.87));
}

void Draw3DTexBoxA_cls::CalcAllSlice(const PositionAndDirection_cls& pose, const double* lower, const double* upper)
{
    mVVCIntersect.clear();
    const double* f = pose.mCDir.mFront;
    // Measured before the normalisation below, because the length of the front vector scales the
    // plane density. A zero vector gives no planes.
    const double l = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    PositionAndDirection_cls unit = pose;
    unit.mCDir.NormalizeAndOrthogonalize();
    const double n = mpProperty != nullptr ? mpProperty->GetNQuality() : 32.0;
    int first = 0, last = 1;
    double h = 0.0;
    GetPlaneRange(n, l, &first, &last, &h);
    const double* d = unit.mCDir.mFront;
    // Goes from the far end along the front direction back to the opposite end, and this order is
    // also the drawing order. Planes that miss the box add no polygon.
    for (int k = first; k >= last; --k) {
        const double p[3] = {d[0] * h * k, d[1] * h * k, d[2] * h * k};
        CalcSingleSlice(unit, p, lower, upper);
    }
}

namespace {
// Sort keys outside the usual range of slopes, in the order low, up, high: the start of the fan, a
// point straight above the pivot, and a pivot that has to come last.
constexpr double kKeyLow = -9.99e9;
constexpr double kKeyHigh = 9.99e9;
constexpr double kKeyUp = 9.9e9;

// Rounds to float precision, so that values differing only by double rounding noise compare equal
// in tests such as dx != 0.0.
inline double F(double v)
{
    return static_cast<double>(static_cast<float>(v));
}
inline bool Inside(double v, double lo, double hi)
{
    return v > lo && v < hi;
}
} // namespace

// Intersects the plane through p with the twelve box edges, four per axis, then sorts the hits
// around the outline so that they can be drawn as one triangle fan.
void Draw3DTexBoxA_cls::CalcSingleSlice(const PositionAndDirection_cls& pose, const double* p, const double* lower,
                                        const double* upper)
{
    const double* d = pose.mCDir.mFront;
    double lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        // The limits come as 0..1 box fractions, while the polygons are centred on the origin.
        lo[a] = lower[a] - 0.5;
        hi[a] = upper[a] - 0.5;
    }
    std::vector<PositionEX_cls> v;
    // A plane cuts a box in at most six points.
    v.reserve(6);
    auto add = [&v](double x, double y, double z) {
        PositionEX_cls e;
        e.mCPos.mPos[0] = x;
        e.mCPos.mPos[1] = y;
        e.mCPos.mPos[2] = z;
        e.mIndex = static_cast<unsigned>(v.size());
        v.push_back(e);
    };
    // Solves the plane equation for z at the four edges parallel to z. With d[2] zero these edges
    // run parallel to the plane, so there is no single crossing and the division would fail. The x
    // and y blocks work the same way.
    if (d[2] != 0.0) {
        const double xs[4] = {lo[0], hi[0], hi[0], lo[0]}, ys[4] = {lo[1], lo[1], hi[1], hi[1]};
        for (int i = 0; i < 4; ++i) {
            const double z = F(((p[0] - xs[i]) * d[0] + (p[1] - ys[i]) * d[1]) / d[2] + p[2]);
            if (Inside(z, lo[2], hi[2]))
                add(xs[i], ys[i], z);
        }
    }
    if (d[0] != 0.0) {
        const double ys[4] = {lo[1], hi[1], hi[1], lo[1]}, zs[4] = {lo[2], lo[2], hi[2], hi[2]};
        for (int i = 0; i < 4; ++i) {
            const double x = F(((p[1] - ys[i]) * d[1] + (p[2] - zs[i]) * d[2]) / d[0] + p[0]);
            if (Inside(x, lo[0], hi[0]))
                add(x, ys[i], zs[i]);
        }
    }
    if (d[1] != 0.0) {
        const double zs[4] = {lo[2], hi[2], hi[2], lo[2]}, xs[4] = {lo[0], lo[0], hi[0], hi[0]};
        for (int i = 0; i < 4; ++i) {
            const double y = F(((p[2] - zs[i]) * d[2] + (p[0] - xs[i]) * d[0]) / d[1] + p[1]);
            if (Inside(y, lo[1], hi[1]))
                add(xs[i], y, zs[i]);
        }
    }
    if (v.empty())
        return;
    const double* r = pose.mCDir.mSide;
    const double* u = pose.mCDir.mUp;
    // The points in the plane's own side and up coordinates. The leftmost becomes the pivot; on a
    // tie the first one found stays.
    std::vector<std::array<double, 2>> plane(v.size());
    size_t pivot = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double* q = v[i].mCPos.mPos;
        plane[i] = {F(r[0] * q[0] + r[1] * q[1] + r[2] * q[2]), F(u[0] * q[0] + u[1] * q[1] + u[2] * q[2])};
        if (plane[i][0] < plane[pivot][0])
            pivot = i;
    }
    v[pivot].mKey = kKeyLow;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i == pivot)
            continue;
        const double dx = plane[i][0] - plane[pivot][0];
        const double dy = plane[i][1] - plane[pivot][1];
        if (dx != 0.0) {
            // No point lies left of the pivot, so dx is positive and the slope rises with the
            // angle. For a square with its pivot at the lower left, the lower right gets 0, the
            // upper right 1 and the upper left kKeyUp, which walks the outline in order.
            v[i].mKey = dy / dx;
        } else if (dy < 0.0) {
            // Straight below the pivot: the fan starts here and the pivot
            // closes it.
            v[i].mKey = kKeyLow;
            v[pivot].mKey = kKeyHigh;
        } else {
            v[i].mKey = kKeyUp;
        }
    }
    std::sort(v.begin(), v.end());
    std::vector<Position_cls> polygon;
    polygon.reserve(v.size());
    for (const PositionEX_cls& e : v)
        polygon.push_back(e.mCPos);
    mVVCIntersect.push_back(std::move(polygon));
}

namespace {
void DrawFan(const std::vector<Position_cls>& polygon, const double* shift)
{
    glBegin(GL_TRIANGLE_FAN);
    for (const Position_cls& q : polygon) {
        const double* v = q.mPos;
        if (shift != nullptr)
            glTexCoord3d(v[0] + 0.5 - shift[0], v[1] + 0.5 - shift[1], v[2] + 0.5 - shift[2]);
        else
            glTexCoord3d(v[0] + 0.5, v[1] + 0.5, v[2] + 0.5);
        glVertex3dv(v);
    }
    glEnd();
}
} // namespace

// The arrays are indexed by volume, with count entries. For each volume the fog comes before the
// validity test, so a volume without a valid texture still contributes its fog.
void Draw3DTexBoxA_cls::DrawAllSliceWithOtherGL(const double* alphas, int count, int filter,
                                                const float (*colours)[3], const float (*complements)[3],
                                                const int* names, double fog, const bool* valid,
                                                const double* shade, const float (*fogs)[5]) const
{
    const double zero[3] = {0.0, 0.0, 0.0};
    if (shade == nullptr)
        shade = zero;
    const bool emboss = IsEmboss();
    const float f = static_cast<float>(fog);
    for (size_t p = 0; p < mVVCIntersect.size(); ++p) {
        const std::vector<Position_cls>& polygon = mVVCIntersect[p];
        for (int j = 0; j < count; ++j) {
            // Every fourth polygon carries the slot's fog: its absorption
            // darkens what lies behind, its emission adds its colour.
            if (fogs != nullptr && p % 4 == 0) {
                // Layout of a fog entry: absorption, emission, then three colour channels.
                const float* g = fogs[j] + 2;
                const float absorb = fogs[j][0], emit = fogs[j][1];
                if (absorb != 0.0f) {
                    // Multiplies the frame buffer by the constant colour: channel 0.5, absorption
                    // 0.4 and fog 1 keep 0.8 of what is there. The factors need the GL_FUNC_ADD
                    // equation, which BeginColourPass leaves behind.
                    glBlendFunc(GL_ZERO, GL_CONSTANT_COLOR);
                    glDisable(GL_TEXTURE_3D);
                    glBlendColor(1.0f - g[0] * absorb * f, 1.0f - g[1] * absorb * f, 1.0f - g[2] * absorb * f, 1.0f);
                    DrawFan(polygon, nullptr);
                    glEnable(GL_TEXTURE_3D);
                }
                if (emit != 0.0f) {
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                    glDisable(GL_TEXTURE_3D);
                    glDisable(GL_TEXTURE_2D);
                    glColor4f(g[0], g[1], g[2], emit * f);
                    DrawFan(polygon, nullptr);
                    glEnable(GL_TEXTURE_3D);
                    glEnable(GL_TEXTURE_2D);
                }
            }
            if (!valid[j])
                continue;
            glBindTexture(GL_TEXTURE_3D, static_cast<GLuint>(names[j]));
            // Filters belong to the texture object, so they are set after each bind.
            glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, filter);
            const float alpha = static_cast<float>(alphas[j]);
            if (emboss && BeginEmboss(colours[j], complements[j], alpha))
                DrawFan(polygon, shade);
            BeginColourPass(colours[j], alpha);
            DrawFan(polygon, nullptr);
        }
    }
}

// ---------------------------------------------------------------------------

Draw3DTexBoxB_cls::Draw3DTexBoxB_cls(DF3SeqCtrl_cls* ctrl, PreviewProperty_cls* property)
    : DrawDataBoxBase_cls(ctrl, property)
{
    mspFuncDrawSlice3D[0] = DrawSlice3DX;
    mspFuncDrawSlice3D[1] = DrawSlice3DY;
    mspFuncDrawSlice3D[2] = DrawSlice3DZ;
}

namespace {
// The offset o shifts only the texture coordinate; the vertex stays where it is.
inline void TexVertex(double x, double y, double z, const double* o)
{
    glTexCoord3f(static_cast<float>(x - o[0]), static_cast<float>(y - o[1]), static_cast<float>(z - o[2]));
    glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
} // namespace

void Draw3DTexBoxB_cls::DrawSlice3DX(double p, double y0, double y1, double z0, double z1, const double* o)
{
    glBegin(GL_QUADS);
    TexVertex(p, y0, z0, o);
    TexVertex(p, y1, z0, o);
    TexVertex(p, y1, z1, o);
    TexVertex(p, y0, z1, o);
    glEnd();
}

// Takes z before x, unlike the alphabetical order, so that all three functions wind their quads
// the same way as seen from the positive slice axis.
void Draw3DTexBoxB_cls::DrawSlice3DY(double p, double z0, double z1, double x0, double x1, const double* o)
{
    glBegin(GL_QUADS);
    TexVertex(x0, p, z0, o);
    TexVertex(x0, p, z1, o);
    TexVertex(x1, p, z1, o);
    TexVertex(x1, p, z0, o);
    glEnd();
}

void Draw3DTexBoxB_cls::DrawSlice3DZ(double p, double x0, double x1, double y0, double y1, const double* o)
{
    glBegin(GL_QUADS);
    TexVertex(x0, y0, p, o);
    TexVertex(x1, y0, p, o);
    TexVertex(x1, y1, p, o);
    TexVertex(x0, y1, p, o);
    glEnd();
}

// Draws one layer of one volume: an optional emboss pass sampled with the shade offset, then the
// colour pass without offset.
void Draw3DTexBoxB_cls::DrawSlice3DMain(unsigned axis, double n, int layer, double s0, double s1, double t0,
                                        double t1, const float* colour, const float* complement, float alpha,
                                        const double* shade) const
{
    const double zero[3] = {0.0, 0.0, 0.0};
    // The middle of the layer, where its texel centres lie: layer 0 of 64 is at 0.0078125.
    const double p = (layer + 0.5) / n;
    FuncDrawSlice3D draw = mspFuncDrawSlice3D[axis > 2 ? 2 : axis];
    if (IsEmboss() && BeginEmboss(colour, complement, alpha))
        draw(p, s0, s1, t0, t1, shade != nullptr ? shade : zero);
    // Needed even without absorption, since BeginEmboss has then already replaced the blend
    // function and equation.
    SetBlendFunction();
    glColor4f(colour[0], colour[1], colour[2], alpha);
    glBlendEquation(GL_FUNC_ADD);
    draw(p, s0, s1, t0, t1, zero);
}

void Draw3DTexBoxB_cls::DrawSlice3DWithOtherGL(unsigned axis, int count, double n, bool reverse,
                                               const float (*colours)[3], const float (*complements)[3],
                                               const unsigned* names, const double* lower, const double* upper,
                                               const double* alphas, const double* shade) const
{
    if (axis > 2 || !(n > 0.0))
        return;
    // Centres the 0..1 box on the origin. The matrix is not restored here, so a caller that needs
    // the old one must save it.
    glTranslated(-0.5, -0.5, -0.5);
    const unsigned k = std::max(1u, DF3Sequence_cls::msCDownSizeLayer.mAValue[axis]);
    double s0, s1, t0, t1;
    // The in-plane axes of the quads: x: y by z; y: z by x; z: x by y.
    static const int kS[3] = {1, 2, 0}, kT[3] = {2, 0, 1};
    s0 = lower[kS[axis]];
    s1 = upper[kS[axis]];
    t0 = lower[kT[axis]];
    t1 = upper[kT[axis]];
    const std::vector<int> layers =
        GetSliceLayers(static_cast<unsigned>(n), k, lower[axis], upper[axis], reverse);
    for (int layer : layers) {
        for (int i = 0; i < count; ++i) {
            if (names[i] == 0)
                continue;
            glBindTexture(GL_TEXTURE_3D, names[i]);
            // Alpha is multiplied by the layer step to make up for the layers left out: with every
            // second layer drawn, 0.1 becomes 0.2.
            DrawSlice3DMain(axis, n, layer, s0, s1, t0, t1, colours[i], complements[i],
                            static_cast<float>(alphas[i] * k), shade);
        }
    }
}
