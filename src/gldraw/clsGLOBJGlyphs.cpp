// Grids, marker glyphs, the light star, unit cubes and overlay text of the
// glyph library.
#include "gldraw/clsGLOBJ.h"

#include <cmath>
#include <cstdio>

#include <GL/freeglut.h>
#include <GL/gl.h>

#include "base/clsMyVector.h"

namespace GLOBJ {

// ---------------------------------------------------------------------------
// Square grid

int GridFlat::mFineness = 10;
unsigned int GridFlat::mDListInner = 0;
unsigned int GridFlat::mDListOuter = 0;
bool GridFlat::mbInitialized = false;
// Read while the outer list is being recorded, so a later change has no effect until that list is
// compiled again.
bool GridFlat::mbColor = false;

unsigned int GridFlat::DListDraw(int fineness, int mode, int outer)
{
    const int n = fineness < 3 ? 3 : fineness;
    return ListOrDraw(mode, [n, outer] {
        glBegin(GL_LINES);
        // The inner grid leaves out its border at ±1. With a fineness of 10 it has lines at 0.1 to
        // 0.9, and the next decade, ten times larger, has its first line at 1.
        const int last = outer ? n : n - 1;
        for (int i = -last; i <= last; ++i) {
            // The centre lines are the axes, which only the outer list draws, once for all three
            // decades.
            if (i == 0)
                continue;
            const double p = static_cast<double>(i) / n;
            glVertex3d(p, -1.0, 0.0);
            glVertex3d(p, 1.0, 0.0);
            glVertex3d(-1.0, p, 0.0);
            glVertex3d(1.0, p, 0.0);
        }
        // Arrow heads at +x and +y.
        glVertex3d(1.05, 0.05, 0.0);
        // The tips lie at 1.1 in both lists, so each decade shows its own pair of arrow heads.
        glVertex3d(1.1, 0.0, 0.0);
        glVertex3d(1.05, -0.05, 0.0);
        glVertex3d(1.1, 0.0, 0.0);
        glVertex3d(0.05, 1.05, 0.0);
        glVertex3d(0.0, 1.1, 0.0);
        glVertex3d(-0.05, 1.05, 0.0);
        glVertex3d(0.0, 1.1, 0.0);
        if (outer) {
            static const float kAxisColor[3][3] = {{0.5f, 0.2f, 0.2f}, {0.2f, 0.5f, 0.2f}, {0.2f, 0.2f, 0.6f}};
            for (int axis = 0; axis < 3; ++axis) {
                // Colour may change between glBegin and glEnd. The grid lines before this point
                // use the caller's colour; with the mode on, the blue of the z axis stays current
                // after the list has run.
                if (mbColor)
                    glColor3fv(kAxisColor[axis]);
                double a[3] = {0.0, 0.0, 0.0}, b[3] = {0.0, 0.0, 0.0};
                a[axis] = -1.0;
                b[axis] = 1.0;
                glVertex3dv(a);
                glVertex3dv(b);
            }
        }
        glEnd();
    });
}

void GridFlat::InitializeIfNot()
{
    // Fineness is used only when compiling, so a new value shows up only once the lists are made
    // again.
    if (mbInitialized && IsListAlive(mDListInner) && IsListAlive(mDListOuter))
        return;
    mDListInner = DListDraw(mFineness, GL_COMPILE, 0);
    mDListOuter = DListDraw(mFineness, GL_COMPILE, 1);
    mbInitialized = true;
}

void GridFlat::Draw(double scale)
{
    InitializeIfNot();
    glPushMatrix();
    glScaled(scale, scale, scale);
    glCallList(mDListInner);
    // The scales multiply up: the inner list is drawn at 1 and 10 times the scale, and the outer
    // one at 100 times. The single glPopMatrix undoes all three.
    glScaled(10.0, 10.0, 10.0);
    glCallList(mDListInner);
    glScaled(10.0, 10.0, 10.0);
    glCallList(mDListOuter);
    glPopMatrix();
}

// ---------------------------------------------------------------------------
// Circular grid

int GridCircularFlat::mFineness = 2;
unsigned int GridCircularFlat::mDListCircular = 0;
bool GridCircularFlat::mbInitialized = false;

unsigned int GridCircularFlat::DListDraw(int fineness, int mode)
{
    const int n = fineness < 1 ? 1 : fineness;
    return ListOrDraw(mode, [n] {
        // One table of 120 points, 3 degrees apart, is scaled for each radius, so the sines and
        // cosines are worked out only once.
        double circle[120][2];
        for (int i = 0; i < 120; ++i) {
            const double t = MyVector::DegToRad(3.0 * i);
            circle[i][0] = std::cos(t);
            circle[i][1] = std::sin(t);
        }
        auto loop = [&circle](double r) {
            std::vector<std::array<double, 3>> points;
            for (const auto& p : circle)
                points.push_back({r * p[0], r * p[1], 0.0});
            DrawPolyline(points, true);
        };
        // Rings within the unit radius at multiples of 1/n: a fineness of 2 gives 0.5 and 1, and k
        // = 3 at 1.5 ends the loop.
        for (int k = 1; static_cast<double>(k) / n <= 1.00001; ++k)
            loop(static_cast<double>(k) / n);
        for (int k = 1; k <= 9; ++k)
            loop(k);
        // Stippling must be switched outside glBegin and glEnd. The pattern is four pixels on and
        // four off; as the switches are part of the list, stippling is off after each call
        // whatever it was before.
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0x0F0F);
        glBegin(GL_LINES);
        // Spokes every 30 degrees except at the multiples of 90, from radius 0.1 out to 10, just
        // beyond the largest ring.
        for (int deg : {30, 60, 120, 150, 210, 240, 300, 330}) {
            const double t = MyVector::DegToRad(deg);
            glVertex3d(0.1 * std::cos(t), 0.1 * std::sin(t), 0.0);
            glVertex3d(10.0 * std::cos(t), 10.0 * std::sin(t), 0.0);
        }
        glEnd();
        glDisable(GL_LINE_STIPPLE);
    });
}

void GridCircularFlat::InitializeIfNot()
{
    if (mbInitialized && IsListAlive(mDListCircular))
        return;
    mDListCircular = DListDraw(mFineness, GL_COMPILE);
    mbInitialized = true;
}

void GridCircularFlat::Draw(double scale)
{
    InitializeIfNot();
    glPushMatrix();
    glScaled(scale, scale, scale);
    glCallList(mDListCircular);
    glPopMatrix();
}

// ---------------------------------------------------------------------------
// Globe grid

int GridPolar::mFineness = 2;
unsigned int GridPolar::mDListPolar = 0;
bool GridPolar::mbInitialized = false;

unsigned int GridPolar::DListDraw(int /*fineness*/, int mode)
{
    return ListOrDraw(mode, [] {
        auto point = [](double r, int latDeg, int lonDeg) {
            const double lat = MyVector::DegToRad(latDeg), lon = MyVector::DegToRad(lonDeg);
            return std::array<double, 3>{r * std::cos(lat) * std::cos(lon), r * std::cos(lat) * std::sin(lon),
                                         r * std::sin(lat)};
        };
        // The parallels float slightly above the meridians, at 1.01 against 1.0, and stop at 80
        // degrees on either side, so the poles stay open.
        for (int lat = -80; lat <= 80; lat += 10) {
            std::vector<std::array<double, 3>> parallel;
            // Longitude 360 repeats the first point and closes the ring, which is why the polyline
            // is not asked to close it.
            for (int lon = 0; lon <= 360; lon += 10)
                parallel.push_back(point(1.01, lat, lon));
            DrawPolyline(parallel, false);
        }
        for (int lon = 0; lon <= 360; lon += 10) {
            std::vector<std::array<double, 3>> meridian;
            for (int lat = -80; lat <= 80; lat += 10)
                meridian.push_back(point(1.0, lat, lon));
            DrawPolyline(meridian, false);
        }
    });
}

void GridPolar::InitializeIfNot()
{
    if (mbInitialized && IsListAlive(mDListPolar))
        return;
    mDListPolar = DListDraw(mFineness, GL_COMPILE);
    mbInitialized = true;
}

void GridPolar::Draw(double scale)
{
    InitializeIfNot();
    glPushMatrix();
    glScaled(scale, scale, scale);
    glCallList(mDListPolar);
    glPopMatrix();
}

// ---------------------------------------------------------------------------
// Marker glyphs

unsigned int Object::mDList[Object::kGlyphNum] = {0, 0, 0, 0, 0, 0};
bool Object::mbInitialized = false;

namespace {

void GlyphCube(double h)
{
    const double lo[3] = {-h, -h, -h}, hi[3] = {h, h, h};
    DrawWireBoxMinMax(lo, hi);
}

void GlyphOctahedron()
{
    static const double c[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    glBegin(GL_LINES);
    // Joins each pair of corners except opposite ones, which stand next to each other in the table
    // at 0-1, 2-3 and 4-5: 15 pairs less 3 leave the 12 edges.
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) {
            if (j == i + 1 && i % 2 == 0)
                continue; // opposite corners
            glVertex3dv(c[i]);
            glVertex3dv(c[j]);
        }
    }
    glEnd();
}

void GlyphCircles()
{
    constexpr double kGlyphPi = 3.14159;
    glBegin(GL_LINES);
    // The dashes come from GL_LINES taking the points in pairs: 36 points make 18 strokes of 10
    // degrees with gaps of 10 degrees between them.
    for (int i = 0; i < 36; ++i) {
        const double t = i * 10.0 * kGlyphPi / 180.0;
        glVertex3d(std::cos(t), std::sin(t), 0.0);
    }
    glEnd();
    std::vector<std::array<double, 3>> solid;
    // Point 36 falls on point 0 again, so 37 points make a full circle without closing.
    for (int i = 0; i <= 36; ++i) {
        const double t = i * 10.0 * kGlyphPi / 180.0;
        solid.push_back({0.7 * std::cos(t), 0.7 * std::sin(t), 0.0});
    }
    DrawPolyline(solid, false);
}

} // namespace

unsigned int Object::DListDraw(int glyph, int mode)
{
    return ListOrDraw(mode, [glyph] {
        switch (glyph) {
        case 0:
            GlyphCube(1.0);
            break;
        case 1:
            GlyphOctahedron();
            break;
        case 2:
            // The anchor marker: a sphere outline, so the point the view
            // turns about can be seen.
            for (int axis = 0; axis < 3; ++axis)
                DrawCircle(axis, 24);
            break;
        case 3:
            DrawAxisCross(0.5);
            break;
        case 4:
            GlyphCube(0.5);
            break;
        case 5:
            GlyphCircles();
            break;
        // An unknown glyph still yields a list in the compile modes, but an empty one.
        default:
            break;
        }
    });
}

void Object::InitializeIfNot()
{
    // The last glyph stands for all, as the loop below compiles them in order and in one go.
    if (mbInitialized && IsListAlive(mDList[kGlyphNum - 1]))
        return;
    for (int i = 0; i < kGlyphNum; ++i)
        mDList[i] = DListDraw(i, GL_COMPILE);
    mbInitialized = true;
}

// May compile all the glyphs, so it must not be called while another list is being recorded or
// between glBegin and glEnd. An unknown glyph gives 0, which GL ignores when called.
unsigned int Object::GetList(int glyph)
{
    InitializeIfNot();
    return glyph >= 0 && glyph < kGlyphNum ? mDList[glyph] : 0;
}

void Object::Draw(int glyph)
{
    // The range is checked first, as the glyph is used directly as an index below.
    if (glyph < 0 || glyph >= kGlyphNum)
        return;
    InitializeIfNot();
    glCallList(mDList[glyph]);
}

// ---------------------------------------------------------------------------
// Light star, cubes

unsigned int LightSource::DListDraw(int mode)
{
    return ListOrDraw(mode, [] {
        // About 1/√3, so each half diagonal is as long as a half axis: 0.577 x 1.732 is close to
        // 1.
        constexpr double c = 0.577;
        // Opens and closes its own glBegin block, so it has to come before the one below.
        DrawAxisCross(1.0);
        glBegin(GL_LINES);
        glVertex3d(-c, -c, -c);
        glVertex3d(c, c, c);
        glVertex3d(c, -c, -c);
        glVertex3d(-c, c, c);
        glVertex3d(-c, c, -c);
        glVertex3d(c, -c, c);
        glVertex3d(-c, -c, c);
        glVertex3d(c, c, -c);
        glEnd();
    });
}

unsigned int TransCube::DListDraw(int mode, unsigned int level)
{
    // Higher levels are stronger in hue as well as more opaque: level 0 has c = 0.5 and a = 0.06,
    // level 3 has c = 0.2 and a = 0.24. The values are fixed in the list when it is compiled.
    const float c = 0.5f - 0.1f * static_cast<float>(level);
    const float a = 0.06f * static_cast<float>(level + 1);
    return ListOrDraw(mode, [c, a] {
        // Faces come in opposite pairs, across z, x and y in turn. Both faces of a pair have the
        // same winding, so with face culling on only one of them would show.
        static const int kFace[6][4][3] = {
            {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
            {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
            {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}},
        };
        const float color[3][4] = {{1.0f, 2 * c, c, a}, {1.0f, c, 2 * c, a}, {c, 2 * c, 1.0f, a}};
        glBegin(GL_QUADS);
        for (int f = 0; f < 6; ++f) {
            // Each pair of faces shares a colour, hence f / 2. The alpha matters only with
            // blending, which the caller has to enable, and the last colour stays current
            // afterwards.
            glColor4fv(color[f / 2]);
            for (const auto& v : kFace[f])
                glVertex3i(v[0], v[1], v[2]);
        }
        glEnd();
    });
}

unsigned int WireBox::DListDraw(int mode, unsigned int kind)
{
    return ListOrDraw(mode, [kind] {
        static const float kColor[5][4] = {
            {1.0f, 1.0f, 1.0f, 0.4f}, {1.0f, 0.5f, 0.5f, 0.6f}, {1.0f, 1.0f, 1.0f, 1.0f},
            {1.0f, 0.5f, 0.5f, 1.0f}, {1.0f, 1.0f, 0.2f, 1.0f}};
        // A known kind leaves its colour current after the call; kinds 0 and 1 have an alpha below
        // 1 and need the caller's blending to look faint.
        if (kind < 5)
            glColor4fv(kColor[kind]);
        const double lo[3] = {0.0, 0.0, 0.0}, hi[3] = {1.0, 1.0, 1.0};
        DrawWireBoxMinMax(lo, hi);
    });
}

// ---------------------------------------------------------------------------
// Overlay text

void Raster2D::Push2DMatrix(int w, int h)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void Raster2D::Pop2DMatrix()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Used until SetWindowGeometry is called. The view has to call it after a change of size, or text
// placed from the top lands at the wrong height.
int Strings2D::msWidth = 640;
int Strings2D::msHeight = 480;

void Strings2D::SetWindowGeometry(int w, int h)
{
    msWidth = w;
    msHeight = h;
}

void Strings2D::InitializeGlut()
{
    static bool initialised = false;
    // The toolkit may have been initialised elsewhere in the program, and freeglut treats a second
    // glutInit as a fatal error, so its own state is asked as well as the flag.
    if (initialised || glutGet(GLUT_INIT_STATE) == 1) {
        initialised = true;
        return;
    }
    int argc = 1;
    // glutInit takes a writable argument list and may change it, so it gets local copies.
    char name[] = "Brantholm";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    initialised = true;
}

void Strings2D::Draw(void* font, const char* text, int x, int y, int fromTop)
{
    if (text == nullptr)
        return;
    InitializeGlut();
    if (fromTop == 1)
        y = msHeight - y - 12;
    Raster2D::Push2DMatrix(msWidth, msHeight);
    // The raster position also takes over the current colour, so the caller sets the colour before
    // this call. If the position falls outside the view volume, GL drops the text of that line.
    glRasterPos2i(x, y);
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n') {
            // Lower on the screen means a smaller y, also when the start was given from the top.
            y -= 24;
            glRasterPos2i(x, y);
            continue;
        }
        // Each call moves the raster position on by the glyph's width. The cast keeps bytes above
        // 127 from turning into negative character codes.
        glutBitmapCharacter(font, static_cast<unsigned char>(*p));
    }
    Raster2D::Pop2DMatrix();
}

void Strings2D::Draw3DPos(void* font, const char* text, float x, float y, float z)
{
    if (text == nullptr)
        return;
    InitializeGlut();
    // Goes through the caller's current matrices, unlike Draw, and the text then runs on in screen
    // pixels. If the point is clipped, the whole text vanishes.
    glRasterPos3f(x, y, z);
    for (const char* p = text; *p != '\0'; ++p)
        glutBitmapCharacter(font, static_cast<unsigned char>(*p));
}

void Strings2D::FDrawFloat(void* font, const std::string& format, float value, int x, int y, int fromTop)
{
    char buffer[255];
    // The format must use exactly one floating-point argument, such as %.2f, because the compiler
    // cannot check it here. Longer results are cut to 254 characters plus the terminator.
    std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<double>(value));
    Draw(font, buffer, x, y, fromTop);
}

} // namespace GLOBJ
