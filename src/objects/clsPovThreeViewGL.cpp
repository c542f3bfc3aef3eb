// The three-view in the GL views: each shown wall as a relief of its axis's
// projection on a plane outside the box at the wall's offset, optional
// filler strips that extend the wall's plane to meet the other walls, and an
// optional outline of the three layer planes.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "animation/clsParameters.h"
#include "objects/clsPovThreeView.h"

namespace {

// The in-plane axes as indexes, so one set of routines serves the three wall orientations. For
// axis 1 the table below gives u = 0 and v = 2, so a Y wall spans X along its columns and Z along
// its rows.
struct WallAxes {
    int u, v;
};
// The two other axes of a wall: U along the grid's columns, V along its rows.
constexpr WallAxes kWallAxes[3] = {{1, 2}, {0, 2}, {0, 1}};
// A filler rectangle is tiled at twice the voxel spacing; a far offset
// widens the tiles so that no rectangle needs more than this many.
constexpr double kMaxFillerTiles = 2048.0;

} // namespace

double PovThreeView_cls::GetWallPlane(int axis, int side) const
{
    const float offset = GetPCData()->GetOffset(axis);
    return side < 0 ? static_cast<double>(-offset) : static_cast<double>(1.0f + offset);
}

// Changes GL state without restoring it. A wall or filler drawn afterwards has to enable lighting
// and the 1D texture again, as DrawField and AddFiller do, and DrawBox's attribute pop undoes the
// rest.
void PovThreeView_cls::SettingForDrawFrame()
{
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_LIGHTING);
    glDisable(GL_LINE_SMOOTH);
    // glLineWidth rejects a width of zero or less, hence the fallback to 1.
    glLineWidth(msBestLineWidth > 0.0f ? msBestLineWidth : 1.0f);
    glColor4f(0.3f, 0.7f, 0.3f, 1.0f);
}

// Builds R rows of C - 1 vertices. Positions along the projected axis hold the bare height;
// DrawField moves them to the wall with the matrix, so both sides can share this layout. A grid
// not yet built has -1 columns and returns before the arrays are touched.
void PovThreeView_cls::FillArrays(int axis, const double* size, double emboss, int colorType, int mappingType,
                                  int mappingCoord, int side)
{
    const int C = mGridColumns[axis], R = mGridRows[axis];
    if (C <= 1 || R <= 0 || static_cast<int>(mHeight[axis].size()) < R)
        return;
    const WallAxes& w = kWallAxes[axis];
    RecalcNorm(&mNX[axis], &mNY[axis], &mNZ[axis], size, C, R, axis, w.u, w.v, axis);
    const double W = GetWallPlane(axis, side);
    // The same shift DrawField computes; both must stay equal, because T is where the relief's
    // zero height is placed.
    const double d = GetPCData()->mCTransNull.mValue ? GetCritOffset() * emboss * 0.0625 : 0.0;
    const double T = W + side * d;
    AllocArray(axis, R, C - 1);
    std::vector<float>& vertex = mVVertex[axis];
    std::vector<float>& normal = mVNormal[axis];
    std::vector<float>& tex = mVTexCoord[axis];
    for (int r = 0; r < R; ++r) {
        for (int c = 0; c < C - 1; ++c) {
            const size_t i = static_cast<size_t>(r) * static_cast<size_t>(C - 1) + static_cast<size_t>(c);
            const int h = mHeight[axis][static_cast<size_t>(r)][static_cast<size_t>(c)];
            double p[3];
            // 4096 is 256 * 16: the value is taken as a fraction of 256 and the emboss as
            // sixteenths of the box. With an emboss of 1, a value of 255 rises 255/4096, about
            // 0.062. EmbossScale applies the same 0.0625 in the POV-Ray text.
            p[axis] = h * emboss / 4096.0;
            p[w.u] = static_cast<double>(c) / C;
            p[w.v] = static_cast<double>(r) / R;
            double n[3];
            n[axis] = mNZ[axis][static_cast<size_t>(r)][static_cast<size_t>(c)];
            n[w.u] = mNX[axis][static_cast<size_t>(r)][static_cast<size_t>(c)];
            n[w.v] = mNY[axis][static_cast<size_t>(r)][static_cast<size_t>(c)];
            for (int k = 0; k < 3; ++k) {
                vertex[3 * i + static_cast<size_t>(k)] = static_cast<float>(p[k]);
                normal[3 * i + static_cast<size_t>(k)] = static_cast<float>(n[k]);
            }
            if (colorType == 0)
                continue;
            if (mappingType == 0) {
                // Colouring by value divides by 256, so 255 gives about 0.996 and stays below the
                // end of the curve at 1.
                tex[i] = static_cast<float>(h) * 0.00390625f;
            } else {
                float q[3] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
                q[axis] = static_cast<float>(T + h * emboss / 4096.0);
                // Coordinate choice 0 converts the position with GetGlobalPos before the pattern
                // is evaluated; other choices evaluate it in box units.
                if (mappingCoord != 0) {
                    tex[i] = GetMappingValueGlobal(q);
                } else {
                    float world[3];
                    GetGlobalPos(world, q);
                    tex[i] = GetMappingValueGlobal(world);
                }
            }
        }
    }
}

// Draws one wall and, if asked, the outline of its axis's layer plane. It expects DrawBox to have
// set up the matrix, so that the box spans 0 to 1, and the colour mapping.
void PovThreeView_cls::DrawField(int axis, const double* size, int mappingType, int, int colorType,
                                 int mappingCoord, double emboss, int side)
{
    const int C = mGridColumns[axis], R = mGridRows[axis];
    if (C <= 1 || R <= 1)
        return;
    const PovThreeViewData_cls& d = *GetPCData();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_1D);
    glEnable(GL_LIGHTING);
    const double W = GetWallPlane(axis, side);
    double shift = 0.0;
    if (d.mCTransNull.mValue) {
        // Moves the relief outward so that the height matching GetCritOffset() lands exactly on
        // the wall plane: h * emboss / 4096 equals this shift when h / 256 equals the offset.
        // Lower heights fall behind the plane and are clipped.
        shift = GetCritOffset() * emboss * 0.0625;
        double plane[4] = {0, 0, 0, 0};
        // True when the relief rises toward larger coordinates: a minus wall with positive emboss
        // or a plus wall with negative emboss. The plane then keeps p >= W, otherwise p <= W.
        const bool inward = emboss * side < 0;
        plane[axis] = inward ? 1.0 : -1.0;
        plane[3] = inward ? -W : W;
        // GL transforms the plane by the matrix current at this call, so it must be set before the
        // wall's own translate and mirror below; W is in box units.
        glClipPlane(GL_CLIP_PLANE0, plane);
        glEnable(GL_CLIP_PLANE0);
    }
    const double T = W + side * shift;
    FillArrays(axis, size, emboss, colorType, mappingType, mappingCoord, side);
    glPushMatrix();
    double move[3] = {0, 0, 0};
    move[axis] = T;
    glTranslated(move[0], move[1], move[2]);
    // Mirrors the heights so that a positive emboss on the plus wall rises into the box. The
    // mirror also reverses the winding, and the last argument of DrawVertexArray marks these
    // walls.
    if (side > 0) {
        double flip[3] = {1, 1, 1};
        flip[axis] = -1;
        glScaled(flip[0], flip[1], flip[2]);
    }
    DrawVertexArray(colorType, C - 1, R - 1, mVTexCoord[axis].data(), mVNormal[axis].data(), mVVertex[axis].data(),
                    mVIndex[axis].data(), side > 0);
    glPopMatrix();
    glDisable(GL_CLIP_PLANE0);
    if (!d.mCDrawFrame.mValue)
        return;
    // Layer indexes become fractions of the box: layer 32 of 128 lies at 0.25. An empty axis gives
    // 0 instead of a division by zero.
    const double L[3] = {mDataSize[0] > 0 ? GetValue(0) / mDataSize[0] : 0.0,
                         mDataSize[1] > 0 ? GetValue(1) / mDataSize[1] : 0.0,
                         mDataSize[2] > 0 ? GetValue(2) / mDataSize[2] : 0.0};
    SettingForDrawFrame();
    const WallAxes& w = kWallAxes[axis];
    // Inset by 0.001 so the lines don't coincide with the box faces; the fifth point repeats the
    // first to close the strip.
    const double corners[5][2] = {{0.001, 0.001}, {0.999, 0.001}, {0.999, 0.999}, {0.001, 0.999}, {0.001, 0.001}};
    glBegin(GL_LINE_STRIP);
    for (const auto& k : corners) {
        double p[3];
        p[axis] = L[axis];
        p[w.u] = k[0];
        p[w.v] = k[1];
        glVertex3d(p[0], p[1], p[2]);
    }
    glEnd();
    // Each crossing of two layer planes once, by the lower axis.
    glBegin(GL_LINES);
    for (int other = axis + 1; other < 3; ++other) {
        if (!d.IsAxisShown(other))
            continue;
        // The axis numbers add up to 3, so axis 0 with other 2 leaves 1, the direction in which
        // the crossing line runs.
        const int free = 3 - axis - other;
        double a[3], b[3];
        a[axis] = b[axis] = L[axis];
        a[other] = b[other] = L[other];
        a[free] = 0.0;
        b[free] = 1.0;
        glVertex3d(a[0], a[1], a[2]);
        glVertex3d(b[0], b[1], b[2]);
    }
    glEnd();
}

// The flags and offsets belong to the neighbouring walls that the plane must reach. Plus-side
// strips begin inside the box because the relief's last vertices stop short of 1. With nU = 100
// and oU = 0.25, the relief ends at 98/100 and the strip runs from 0.98 to 1.25. Corners need both
// neighbours.
std::vector<std::vector<double>> PovThreeView_cls::FillerRectangles(bool uMinus, bool uPlus, double oU, bool vMinus,
                                                                    bool vPlus, double oV, int nU, int nV)
{
    const double u1 = nU > 0 ? 1.0 / nU : 0.0, v1 = nV > 0 ? 1.0 / nV : 0.0;
    std::vector<std::vector<double>> r;
    if (uMinus)
        r.push_back({-oU, 0, 0, 1});
    if (uPlus)
        r.push_back({1 - 2 * u1, 1 + oU, 0, 1});
    if (vMinus)
        r.push_back({0, 1, -oV, 0});
    if (vPlus)
        r.push_back({0, 1, 1 - v1, 1 + oV});
    if (uMinus && vMinus)
        r.push_back({-oU, 0, -oV, 0});
    if (uMinus && vPlus)
        r.push_back({-oU, 0, 1 - v1, 1 + oV});
    if (uPlus && vMinus)
        r.push_back({1 - u1, 1 + oU, -oV, 0});
    if (uPlus && vPlus)
        r.push_back({1 - u1, 1 + oU, 1 - v1, 1 + oV});
    return r;
}

// Tiles are two voxels wide. For nU = 100 and U from 0.98 to 1.25, 13.5 tiles truncate to 13; the
// last column is set to f, so that tile absorbs the remainder. Along V the remainder gets a strip
// of its own, ending at h.
void PovThreeView_cls::DrawFillerQuadStrip(int axis, int side, double w, double e, double f, double g, double h)
{
    const WallAxes& wa = kWallAxes[axis];
    const int nU = std::max(1, mDataSize[wa.u]), nV = std::max(1, mDataSize[wa.v]);
    double stepU = 2.0 / nU, stepV = 2.0 / nV;
    // Truncated toward zero, as the tiling of the relief.
    double rowsD = (h - g) * nV * 0.5, colsD = (f - e) * nU * 0.5;
    // Written as a negated test so that NaN enters the branch too and the cast to int below stays
    // defined. A count of 8192 makes the tiles four times as large and leaves 2048.
    if (!(std::abs(rowsD) <= kMaxFillerTiles)) {
        stepV *= std::abs(rowsD) / kMaxFillerTiles;
        rowsD = std::copysign(kMaxFillerTiles, rowsD);
    }
    if (!(std::abs(colsD) <= kMaxFillerTiles)) {
        stepU *= std::abs(colsD) / kMaxFillerTiles;
        colsD = std::copysign(kMaxFillerTiles, colsD);
    }
    const int rows = static_cast<int>(rowsD), cols = static_cast<int>(colsD);
    float normal[3] = {0, 0, 0};
    normal[axis] = static_cast<float>(side);
    auto point = [&](double u, double v) {
        double p[3];
        p[axis] = w;
        p[wa.u] = u;
        p[wa.v] = v;
        // Coordinate 0 gives the filler the colour that a voxel value of 0 has when colouring by
        // value.
        glTexCoord1f(0.0f);
        glNormal3fv(normal);
        glVertex3d(p[0], p[1], p[2]);
    };
    for (int i = 0; i <= std::max(0, rows); ++i) {
        const double v0 = g + i * stepV;
        const double v1 = i >= rows ? h : g + (i + 1) * stepV;
        glBegin(GL_QUAD_STRIP);
        for (int j = 0; j <= std::max(0, cols); ++j) {
            const double u = j >= cols ? f : e + j * stepU;
            // The order within a pair swaps with the side, so the winding turns over together with
            // the normal; two-sided lighting chooses the lit face by winding.
            if (side < 0) {
                point(u, v0);
                point(u, v1);
            } else {
                point(u, v1);
                point(u, v0);
            }
        }
        glEnd();
    }
}

void PovThreeView_cls::AddFiller(int axis, int side, bool uMinus, bool uPlus, float uOffset, bool vMinus, bool vPlus,
                                 float vOffset)
{
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_1D);
    glEnable(GL_LIGHTING);
    const WallAxes& wa = kWallAxes[axis];
    const double W = GetWallPlane(axis, side);
    for (const std::vector<double>& r :
         FillerRectangles(uMinus, uPlus, uOffset, vMinus, vPlus, vOffset, mDataSize[wa.u], mDataSize[wa.v]))
        DrawFillerQuadStrip(axis, side, W, r[0], r[1], r[2], r[3]);
}

// Sets the shared GL state once, then draws the minus walls before the plus walls, each followed
// by its filler. The early return precedes the pushes, so the GL stacks stay balanced.
void PovThreeView_cls::DrawBox(const double* centre, const double* size)
{
    if (!IsDrawable(centre, size))
        return;
    PovThreeViewData_cls& d = *GetPCData();
    TexProperty_cls* material = GetPCTexProperty();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    const float* mono = material->mCColorArray.mAValue;
    glColor4f(mono[0], mono[1], mono[2], 1.0f);
    glPushMatrix();
    glTranslated(-0.5, -0.5, -0.5);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    GLint depthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    // Under a GL_GREATER depth test the walls are still tested but leave the depth buffer
    // unchanged.
    glDepthMask(depthFunc == GL_GREATER ? GL_FALSE : GL_TRUE);
    const int colorType = material->ColorTypeIndex();
    const int mappingType = static_cast<int>(material->mCMappingType.mValue);
    const int mappingCoord = static_cast<int>(material->mCMappingCoord.mValue);
    const int patternType = static_cast<int>(material->mCPatternType.mValue);
    const double emboss = GetEmboss();
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    double boxMin[3] = {centre[0] - size[0] / 2, centre[1] - size[1] / 2, centre[2] - size[2] / 2};
    double boxSize[3] = {size[0], size[1], size[2]};
    SetGLColoring(material, 0.0f);
    Configure1DMapping(material, boxMin, boxSize, d.mCShade.mValue, true, d.mCMultiply.mValue);
    for (int side : {-1, 1}) {
        for (int a = 0; a < 3; ++a) {
            if (!d.IsWallShown(a, side))
                continue;
            DrawField(a, size, mappingType, patternType, colorType, mappingCoord, emboss, side);
            if (!d.mCAddFiller.mValue)
                continue;
            const WallAxes& wa = kWallAxes[a];
            // A wall extends toward its neighbours' planes, so their visibility and offsets are
            // passed; its own offset only sets the plane. With Y walls at 0.25, an X wall's filler
            // reaches y = -0.25 and 1.25.
            AddFiller(a, side, d.IsWallShown(wa.u, -1), d.IsWallShown(wa.u, 1), d.GetOffset(wa.u),
                      d.IsWallShown(wa.v, -1), d.IsWallShown(wa.v, 1), d.GetOffset(wa.v));
        }
    }
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    // The saved attributes include the matrix mode, so restoring them first makes glPopMatrix act
    // on the stack that was pushed above.
    glPopAttrib();
    glPopMatrix();
}
