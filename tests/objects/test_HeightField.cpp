// The relief base shared by the cross-section and the three-view: a layer
// of voxels as a height grid, its normals (worker slabs included), their
// rescaling to the drawing box and the strip order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "objects/clsPovCrossSectionCommon.h"
#include "objects/ReliefTestSupport.h"

namespace {

// The base with nothing of its own to add.
class Relief_cls : public PovCrossSectionCommon_cls {
public:
    Relief_cls() : PovCrossSectionCommon_cls(nullptr) {}
    FilterData_cls* GetPData() override { return nullptr; }
    wxString GetFilterStatusStr() override { return wxString(); }
    wxString SerializeConf() override { return wxString(); }
};

HeightGrid_t ReliefGrid(int rows, int columns) { return HeightGrid_t(rows, std::vector<unsigned char>(columns, 0)); }
NormalGrid_t ReliefNormals(int rows, int columns) { return NormalGrid_t(rows, std::vector<double>(columns, 0.0)); }

} // namespace

TEST(HeightField, ALayerPositionCopiesBlendsOrHoldsTheLayers)
{
    Relief_cls relief;
    relief.SetDataSizes(4, 3, 10);
    const std::vector<unsigned char> voxels = ReliefLayers();
    struct Case {
        double position;
        int column1; // grid value at row 0, column 1 (x = 1)
    };
    const Case cases[] = {
        {2.0, 21},   // whole layer: copied
        {2.5, 26},   // half of layer 2 and half of layer 3: 21 * 0.5 + 31 * 0.5
        {2.25, 23},  // 21 * 0.75 + 31 * 0.25 = 23.5, truncated
        {9.0, 91},   // the last layer
        {12.7, 91},  // past the last layer: the last one with itself
        {-0.5, 0},   // below layer 0 extrapolates 1 * 1.5 - 11 * 0.5 < 0: held at 0
        {std::numeric_limits<double>::quiet_NaN(), 1},
        {1e300, 91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        HeightGrid_t grid = ReliefGrid(3, 4); // layer z: rows y, columns x
        relief.ConstructVerticesCoreZ(voxels.data(), c.position, &grid);
        EXPECT_EQ(grid[0][1], c.column1);
        // Every row of a z layer is the same here (y plays no part).
        EXPECT_EQ(grid[2][1], c.column1);
    }
}

TEST(HeightField, EachLayerAxisOrientsTheGridByItsTable)
{
    // Voxel value = x + 4 y + 12 z over 4 x 3 x 5.
    std::vector<unsigned char> v(4 * 3 * 5);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<unsigned char>(i);
    Relief_cls relief;
    relief.SetDataSizes(4, 3, 5);
    // x layer 2: rows z, columns y: entry (r, c) = voxel (2, c, r).
    HeightGrid_t gx = ReliefGrid(5, 3);
    relief.ConstructVerticesCoreX(v.data(), 2.0, &gx);
    EXPECT_EQ(gx[4][1], 2 + 4 * 1 + 12 * 4);
    // y layer 1: rows z, columns x: entry (r, c) = voxel (c, 1, r).
    HeightGrid_t gy = ReliefGrid(5, 4);
    relief.ConstructVerticesCoreY(v.data(), 1.0, &gy);
    EXPECT_EQ(gy[3][2], 2 + 4 * 1 + 12 * 3);
    // z layer 3: rows y, columns x: entry (r, c) = voxel (c, r, 3).
    HeightGrid_t gz = ReliefGrid(3, 4);
    relief.ConstructVerticesCoreZ(v.data(), 3.0, &gz);
    EXPECT_EQ(gz[2][3], 3 + 4 * 2 + 12 * 3);
}

TEST(HeightField, FlatGridsAndZeroEmbossPointAlongTheHeightAxis)
{
    struct Case {
        int rows, columns;
        double emboss;
        bool invert;
        unsigned char value;
    };
    const Case cases[] = {
        {5, 6, 0.0, false, 77},  {5, 6, 0.0, true, 77},   {4, 4, 200.0, false, 130},
        {2, 2, 50.0, true, 9},   {1, 1, 10.0, false, 3},  {2, 7, 1.0, false, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns << " emboss " << c.emboss);
        HeightGrid_t h(c.rows, std::vector<unsigned char>(c.columns, c.value));
        NormalGrid_t nx = ReliefNormals(c.rows, c.columns), ny = nx, nz = nx;
        PovCrossSectionCommon_cls::CalcNormal(&h, &nx, &ny, &nz, c.columns, c.rows, c.emboss, c.invert);
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.columns; ++col) {
                EXPECT_DOUBLE_EQ(std::abs(nx[r][col]), 0.0);
                EXPECT_DOUBLE_EQ(std::abs(ny[r][col]), 0.0);
                EXPECT_DOUBLE_EQ(nz[r][col], c.invert ? -1.0 : 1.0);
            }
    }
}

TEST(HeightField, NormalsFollowTheDifferencesAndTheWorkersMatchOneThread)
{
    // 67 rows: the slabs 1..64 and 65 run on workers, rows 0 and 66 on the
    // calling thread; a one-thread reference must agree everywhere.
    const int R = 67, C = 5;
    HeightGrid_t h = ReliefGrid(R, C);
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c)
            h[r][c] = static_cast<unsigned char>((r * 7 + c * c * 3) % 256);
    NormalGrid_t nx = ReliefNormals(R, C), ny = nx, nz = nx;
    const double emboss = 40.0;
    PovCrossSectionCommon_cls::CalcNormal(&h, &nx, &ny, &nz, C, R, emboss, false);
    NormalGrid_t rx = ReliefNormals(R, C), ry = rx, rz = rx;
    const double sx = C * emboss / 4096.0, sy = R * emboss / 4096.0;
    PovCrossSectionCommon_cls::CalcNormalRows(h, rx, ry, rz, C, R, 0, R, sx, sy);
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c) {
            ASSERT_DOUBLE_EQ(nx[r][c], rx[r][c]) << r << "," << c;
            ASSERT_DOUBLE_EQ(ny[r][c], ry[r][c]) << r << "," << c;
            ASSERT_DOUBLE_EQ(nz[r][c], rz[r][c]) << r << "," << c;
        }
    // One point by hand: row 10, column 2 (central in both directions).
    const double dx = (h[10][3] - h[10][1]) * 0.5, dy = (h[11][2] - h[9][2]) * 0.5;
    const double x = -sx * dx, y = -sy * dy, L = std::sqrt(x * x + y * y + 1.0);
    EXPECT_DOUBLE_EQ(nx[10][2], x / L);
    EXPECT_DOUBLE_EQ(ny[10][2], y / L);
    EXPECT_DOUBLE_EQ(nz[10][2], 1.0 / L);
    // The ends are one-sided and not halved: column 0 and row 0.
    const double ex = -sx * (h[0][1] - h[0][0]), ey = -sy * (h[1][0] - h[0][0]);
    const double eL = std::sqrt(ex * ex + ey * ey + 1.0);
    EXPECT_DOUBLE_EQ(nx[0][0], ex / eL);
    EXPECT_DOUBLE_EQ(ny[0][0], ey / eL);
    // Every normal is a unit vector.
    for (int r = 0; r < R; ++r)
        EXPECT_NEAR(nx[r][4] * nx[r][4] + ny[r][4] * ny[r][4] + nz[r][4] * nz[r][4], 1.0, 1e-12);
}

TEST(HeightField, RescalingFollowsTheBoxOnceAndMirroringDoesNotFlip)
{
    Relief_cls relief;
    NormalGrid_t nx = {{0.5}}, ny = {{0.25}}, nz = {{0.75}};
    // An x layer: columns along box y (1), rows along z (2), height along x (0).
    const double doubled[3] = {2, 1, 1};
    relief.RecalcNorm(&nx, &ny, &nz, doubled, 1, 1, 0, 1, 2, 0);
    EXPECT_DOUBLE_EQ(nz[0][0], 1.5);
    EXPECT_DOUBLE_EQ(nx[0][0], 0.5);
    EXPECT_DOUBLE_EQ(ny[0][0], 0.25);
    relief.RecalcNorm(&nx, &ny, &nz, doubled, 1, 1, 0, 1, 2, 0);
    EXPECT_DOUBLE_EQ(nz[0][0], 1.5);
    // A mirrored box of the same size, then a mirrored box twice as long
    // along y: the normals scale by magnitude and keep their sense.
    const double mirrored[3] = {-2, 1, 1};
    relief.RecalcNorm(&nx, &ny, &nz, mirrored, 1, 1, 0, 1, 2, 0);
    EXPECT_DOUBLE_EQ(nz[0][0], 1.5);
    const double longer[3] = {-2, -2, 1};
    relief.RecalcNorm(&nx, &ny, &nz, longer, 1, 1, 0, 1, 2, 0);
    EXPECT_DOUBLE_EQ(nx[0][0], 1.0);
    EXPECT_DOUBLE_EQ(nz[0][0], 1.5);
    // The other grids keep their own memory.
    EXPECT_DOUBLE_EQ(relief.mScaleMemory[1][0], 1.0);
}

TEST(HeightField, StripsStartWithTheLowerRowUnlessFlipped)
{
    unsigned int index[6];
    PovCrossSectionCommon_cls::FillStripIndices(index, 3, 1, false);
    EXPECT_EQ(std::vector<unsigned>(index, index + 6), (std::vector<unsigned>{3, 6, 4, 7, 5, 8}));
    PovCrossSectionCommon_cls::FillStripIndices(index, 3, 1, true);
    EXPECT_EQ(std::vector<unsigned>(index, index + 6), (std::vector<unsigned>{6, 3, 7, 4, 8, 5}));
}
