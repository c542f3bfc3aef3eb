// The renderer's lattice noise and patterns as the preview evaluates them:
// the tables the start-up builds, known values, the bounds of the patterns,
// and pictures of the real renderer against the preview's values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "harness/PovRender.h"
#include "harness/TestSupport.h"
#include "surfaces/clsNoise.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTextureMapping.h"

namespace {

// The tables are global, so building them once for the suite is enough.
class NoiseFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitNoiseTables(); }
};

// Gives the tests a concrete mapping without a mesh: the overrides are stubs, and the inherited
// getters do the work with whatever Take stored last.
class NoisePreviewMapping_cls : public TextureMapping_cls {
public:
    bool MakeUV1D(TexProperty_cls*, double*, double*) override { return false; }
    bool DoesUseMapping() override { return false; }
    // Called for its side effect of storing the parameters; the answer whether they are new is
    // dropped. The unit box and zero angles are fixed here, so only pattern, axis, coordinate
    // kind, origin, scale and turbulence vary.
    void Take(int pattern, int axis, int coord, const float* origin, float scale, float turb)
    {
        const double boxMin[3] = {0, 0, 0}, boxSize[3] = {1, 1, 1}, angles[4] = {0, 0, 0, 0};
        IsParameterIsNewOne(0, 1, pattern, axis, coord, origin, scale, turb, boxMin, boxSize, angles);
    }
};

} // namespace

TEST_F(NoiseFixture, TablesAreBuiltAsTheRendererBuildsThem)
{
    EXPECT_EQ(hashTable[0], 2291);
    EXPECT_EQ(hashTable[1], 2574);
    EXPECT_EQ(hashTable[2], 3654);
    EXPECT_EQ(hashTable[3], 1557);
    std::set<int> seen;
    // The second half repeats the first, so entry 4096 is 2291 again.
    for (int i = 0; i < 4096; ++i) {
        ASSERT_EQ(hashTable[4096 + i], hashTable[i]) << i;
        seen.insert(hashTable[i]);
    }
    EXPECT_EQ(seen.size(), 4096u) << "entries 0..4095 are a permutation";

    const int start[8] = {0, 1, 386, 3, 649, 1576, 1405, 7};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(NoisePermutationAt(i), start[i]) << i;
    int zeros = 0;
    std::set<int> values;
    for (int i = 0; i < 2048; ++i) {
        values.insert(NoisePermutationAt(i));
        zeros += NoisePermutationAt(i) == 0;
    }
    // One value lost and zero present twice leaves 2047 distinct values in 2048 entries.
    EXPECT_EQ(zeros, 2);
    EXPECT_EQ(values.count(1017), 0u) << "the index the swap through entry 2048 loses";
    EXPECT_EQ(values.size(), 2047u);
    // The last two rounds reach past one period: entries 4096 and 4097 are compared with 2048 and
    // 2049, which the first two rounds tied to entries 0 and 1.
    for (int i = 0; i < 2050; ++i)
        ASSERT_EQ(NoisePermutationAt(2048 + i), NoisePermutationAt(i)) << i;
    EXPECT_EQ(NoiseRejectedGradients(), 1876);

    // The noise table: R(k) at even positions, R(k)/2 after each.
    EXPECT_DOUBLE_EQ(RTable[0], -1.0);
    EXPECT_DOUBLE_EQ(RTable[2], 0.604974);
    EXPECT_DOUBLE_EQ(RTable[2 * 263], 0.500481);
    EXPECT_DOUBLE_EQ(RTable[2 * 266], 0.566186);
    // 267 pairs, 534 numbers in all. For k = 1 the pair is 0.604974 and 0.302487.
    for (int k = 0; k < 267; ++k) {
        ASSERT_LE(std::fabs(RTable[2 * k]), 1.0) << k;
        ASSERT_DOUBLE_EQ(RTable[2 * k + 1], RTable[2 * k] * 0.5) << k;
    }
    // A second start-up builds nothing anew.
    InitNoiseTables();
    // Entry 2 is one that the shuffle moved, so it tells a built table from an untouched identity.
    EXPECT_EQ(NoisePermutationAt(2), 386);
}

TEST_F(NoiseFixture, KnownValuesAndBounds)
{
    const double half[3] = {0.5, 0.5, 0.5}, origin[3] = {0, 0, 0};
    struct Case {
        const char* what;
        double got, want;
    } cases[] = {
        {"SolidNoise(0.5)", SolidNoise(half), 0.225917},
        {"Noise(0.5, 2)", Noise(half, 2), 0.473142},
        {"Noise(0.5, 1)", Noise(half, 1), 0.413460},
        {"Noise(0, 2)", Noise(origin, 2), 0.298322},
        {"Noise(0, 1)", Noise(origin, 1), 0.056580},
        {"cycloidal(0.25)", cycloidal(0.25), std::sin(1.57075)},
        {"cycloidal(-0.25)", cycloidal(-0.25), -std::sin(1.57075)},
        {"hexagon at the origin", Hexagon_cls::GetPattern(origin), 0.01},
    };
    // The expected numbers are written to six decimals, so the tolerance is half a unit of the
    // last digit. For cycloidal, 1.57075 is 0.25 * 6.283, and a negative argument gives the
    // negated sine.
    for (const Case& c : cases)
        EXPECT_NEAR(c.got, c.want, 5e-7) << c.what;

    // x = 0.5, z = 0: the slanted-edge rule with k = 0; mirror-symmetric.
    const double edge[3] = {0.5, 0, 0}, mirrored[3] = {-0.5, 0, 0};
    EXPECT_DOUBLE_EQ(Hexagon_cls::GetPattern(edge), 0.01);
    EXPECT_DOUBLE_EQ(Hexagon_cls::GetPattern(mirrored), 0.01);
    // Negative cell numbers must fold into a period of six: -3 becomes 3, and -2 on the next line
    // becomes 4. A plain % in C++ would leave them negative.
    EXPECT_DOUBLE_EQ(Hexagon_cls::GetSimpleCasePattern(-3), Hexagon_cls::GetSimpleCasePattern(3));
    EXPECT_DOUBLE_EQ(Hexagon_cls::GetComplicatePattern(-2, 0.2, 0.3), Hexagon_cls::GetComplicatePattern(4, 0.2, 0.3));

    // -1.0 has integer part -1 and fraction 0: only the corner at -1 counts,
    // and the noise is continuous across it.
    const double minusOne[3] = {-1.0, 0, 0};
    // The offset of 10000 makes the lattice index positive before it is masked to 12 bits: -1
    // gives 9999 & 4095 = 1807, and 0 gives 1808.
    const int ix = (-1 + 10000) & 0xFFF, iy = 10000 & 0xFFF;
    // The hash is nested over x, y and z; iy stands in for z as well, since both coordinates are
    // 0. The low eight bits keep 2 * h + 1 at 511 or less, inside the table.
    const int h = hashTable[iy ^ hashTable[iy ^ hashTable[ix]]] & 0xFF;
    EXPECT_NEAR(Noise(minusOne, 1), 0.5 + RTable[2 * h + 1], 1e-12);
    // The two points fall in different lattice cells: just below -1 the integer part is -2 with a
    // fraction near 1, just above it is -1 with a fraction near 0.
    const double below[3] = {-1.0 - 1e-9, 0, 0}, above[3] = {-1.0 + 1e-9, 0, 0};
    EXPECT_NEAR(Noise(below, 1), Noise(minusOne, 1), 1e-6);
    EXPECT_NEAR(Noise(above, 1), Noise(minusOne, 1), 1e-6);

    // A fixed seed, so a failure can be repeated. The range covers negative coordinates too.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-50.0, 50.0);
    const Turb_Struct turb;
    double graniteMax = 0, agateMax = 0;
    for (int i = 0; i < 20000; ++i) {
        const double p[3] = {spread(random), spread(random), spread(random)};
        const double n = Noise(p, 2);
        ASSERT_TRUE(n >= 0.0 && n <= 1.0);
        graniteMax = std::max(graniteMax, granite_pattern(p, 2));
        agateMax = std::max(agateMax, agate_pattern_MOD(p, &turb, 2));
    }
    // 0.984375 is 1 - 1/64, the sum of the six halvings from 1/2 to 1/64.
    EXPECT_LE(graniteMax, 0.984375);
    // The limit is a value clamped at 0.996 and then raised to 0.77, about 0.9969.
    EXPECT_LE(agateMax, std::pow(0.996, 0.77) + 1e-12);
    EXPECT_GT(agateMax, 0.99) << "the clamp is reached";

    // One or no octave is the first octave alone.
    Turb_Struct one;
    one.octaves = 1;
    Turb_Struct none;
    none.octaves = 0;
    EXPECT_DOUBLE_EQ(Turbulence(half, &one, 2), Turbulence(half, &none, 2));
    EXPECT_DOUBLE_EQ(Turbulence(half, &one, 1), Noise(half, 1));
}

TEST_F(NoiseFixture, FarOrUndefinedPointsAndStrayAxesAreHarmless)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 3e9 is finite but beyond the range of a 32-bit int, so converting it would be as undefined
    // as converting NaN or infinity. One bad component is enough to spoil a point.
    const float far[3] = {3e9f, 0, 0}, undefined[3] = {0, nan, 0}, inf[3] = {0, 0, -INFINITY};
    // The list leaves out 1, 3, 4 and 6, the patterns for which the mesh refuses a mapping. The
    // others must all answer with the neutral middle value.
    for (int type : {0, 2, 5, 7, 8, 9, 10, 11, 12}) {
        EXPECT_FLOAT_EQ(TextureMapping_cls::PatternValue(type, far, 1), 0.5f) << type;
        EXPECT_FLOAT_EQ(TextureMapping_cls::PatternValue(type, undefined, 1), 0.5f) << type;
        EXPECT_FLOAT_EQ(TextureMapping_cls::PatternValue(type, inf, 1), 0.5f) << type;
    }
    // The noise functions take such points without an undefined conversion.
    const double huge[3] = {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()};
    double r[3];
    DNoise(r, huge);
    EXPECT_TRUE(std::isfinite(r[0]));
    EXPECT_TRUE(std::isfinite(SolidNoise(huge)));
    // A stray axis from a project is z, as in the scene text.
    const float d[3] = {0.25f, 0.5f, 0.75f};
    // Pattern 9 returns the coordinate along the chosen axis. The three components differ, so 0.75
    // proves that z was read.
    EXPECT_FLOAT_EQ(TextureMapping_cls::PatternValue(9, d, 7), 0.75f);
    EXPECT_FLOAT_EQ(TextureMapping_cls::PatternValue(9, d, -1), 0.75f);
}

TEST_F(NoiseFixture, LocalAndGlobalCoordinatesAgreeInTheUnitBox)
{
    NoisePreviewMapping_cls m;
    const float origin[3] = {0.1f, 0.2f, 0.3f};
    for (int pattern : {0, 2, 8, 10, 11}) {
        // The two calls to Take differ only in the coordinate kind, 0 for global and 1 for local.
        // The global value has to be read before the second call, which overwrites the stored
        // parameters.
        m.Take(pattern, 2, 0, origin, 0.37f, 0.5f);
        const float p[3] = {0.3f, 0.7f, 0.2f};
        const float global = m.GetMappingValueGlobal(p);
        m.Take(pattern, 2, 1, origin, 0.37f, 0.5f);
        EXPECT_NEAR(m.GetMappingValueLocal(p), global, 1e-5) << pattern;
    }
}

// The renderer judges the preview: the material's pattern text on a plane
// that glows by itself, seen straight on through an orthographic camera
// spanning the unit square, against the preview's value at every pixel.
namespace {

// A case with its own generator is compared with bare Noise, so it has to keep scale 1, origin 0
// and no turbulence, as the two in the table do.
struct NoiseRenderCase {
    const char* name;
    int pattern;
    int axis;
    float scale;
    float origin[3];
    float turb;
    int generator; // 0: the pattern's own
};

// One tile of the picture: the case's material on the front face (z = 0) of
// a unit box, moved to x = tile with its texture.
std::string NoiseRenderTile(const NoiseRenderCase& c, int tile)
{
    TexProperty_cls material;
    material.mCPatternType.mValue = static_cast<unsigned>(c.pattern);
    material.mCMappingAxis.mValue = static_cast<unsigned>(c.axis);
    // A ramp from black to white makes the red channel the pattern value itself.
    const wxString map = "color_map { [0 rgb 0] [1 rgb 1] }";
    wxString pigment = "pigment { " + material.GetPovStrPattern(map, "rgb 0", "rgb 1", "rgb 0.5") + "\n";
    // The pigment block is still open here, so the generator and the warp end up inside it. The
    // warp therefore acts in the pattern's own units, before the scale below.
    if (c.generator != 0)
        pigment += wxString::Format("\t\tnoise_generator %d\n", c.generator);
    if (c.turb != 0.0f)
        pigment += "\t\twarp { turbulence " + wxString::FromCDouble(c.turb) + "}\n";
    pigment += "\t}\n";
    // The texture block also stays open, so scale, translate and rotate move the pattern and not
    // the box. With emission 1 and no ambient or diffuse part, the colour seen does not depend on
    // light.
    wxString text = "box { <0, 0, 0>, <1, 1, 1> texture { " + pigment + "\tfinish { emission 1 ambient 0 diffuse 0 }\n";
    text += "\tscale <" + wxString::FromCDouble(c.scale) + "," + wxString::FromCDouble(c.scale) + "," +
            wxString::FromCDouble(c.scale) + ">\n";
    text += "\ttranslate <" + wxString::FromCDouble(c.origin[0]) + "," + wxString::FromCDouble(c.origin[1]) + "," +
            wxString::FromCDouble(c.origin[2]) + ">\n";
    // The hexagon columns stand along y, so axis 1 needs no turn. The rotation follows the
    // translation and so carries the origin round with the pattern.
    if (c.pattern == 11 && c.axis == 0)
        text += "\trotate <0,0,90>\n";
    else if (c.pattern == 11 && c.axis == 2)
        text += "\trotate <90,0,0>\n";
    // The brace closes the texture; this last translate belongs to the box and takes the texture
    // along, so each tile shows its pattern from local x = 0.
    text += "} translate <" + wxString::Format("%d", tile) + ", 0, 0> }\n";
    return std::string(text.utf8_str());
}

// Expects m to hold this case's parameters from Take. z is 0 because the camera looks at the front
// face.
double PreviewGrey(NoisePreviewMapping_cls& m, const NoiseRenderCase& c, float x, float y)
{
    const float p[3] = {x, y, 0.0f};
    if (c.generator != 0) {
        const double q[3] = {x, y, 0.0};
        return 255.0 * Noise(q, c.generator);
    }
    const float v = m.GetMappingValueGlobal(p);
    // A hexagon value of 0.01 is thus black.
    if (c.pattern == 11) // the three hexagon colours are the ramp's ends and middle
        return v < 0.25f ? 0.0 : (v > 0.75f ? 255.0 : 127.5);
    return 255.0 * v;
}

} // namespace

TEST_F(NoiseFixture, RenderedPatternsMatchThePreview)
{
    // Scale 0.37 with three different origin components would expose a swapped axis or a wrong
    // order of scaling and moving, which the plain cases cannot show.
    const NoiseRenderCase cases[] = {
        {"agate", 0, 1, 1.0f, {0, 0, 0}, 0.0f, 0},      {"bozo", 2, 1, 1.0f, {0, 0, 0}, 0.0f, 0},
        {"dents", 8, 1, 1.0f, {0, 0, 0}, 0.0f, 0},      {"granite", 10, 1, 1.0f, {0, 0, 0}, 0.0f, 0},
        {"hexagon", 11, 1, 1.0f, {0, 0, 0}, 0.0f, 0},   {"agate scaled", 0, 1, 0.37f, {0.1f, 0.2f, 0.3f}, 0.0f, 0},
        {"bozo scaled", 2, 1, 0.37f, {0.1f, 0.2f, 0.3f}, 0.0f, 0},
        {"dents scaled", 8, 1, 0.37f, {0.1f, 0.2f, 0.3f}, 0.0f, 0},
        {"granite scaled", 10, 1, 0.37f, {0.1f, 0.2f, 0.3f}, 0.0f, 0},
        {"hexagon scaled", 11, 1, 0.37f, {0.1f, 0.2f, 0.3f}, 0.0f, 0},
        {"agate turbulent", 0, 1, 1.0f, {0, 0, 0}, 0.5f, 0},
        {"bozo turbulent", 2, 1, 1.0f, {0, 0, 0}, 0.5f, 0},
        {"dents turbulent", 8, 1, 1.0f, {0, 0, 0}, 0.5f, 0},
        {"granite turbulent", 10, 1, 0.37f, {0.1f, 0.2f, 0.3f}, 0.5f, 0},
        {"hexagon turbulent", 11, 1, 0.37f, {0.1f, 0.2f, 0.3f}, 0.5f, 0},
        {"hexagon axis x", 11, 0, 0.37f, {0.1f, 0.2f, 0.3f}, 0.0f, 0},
        {"hexagon axis z", 11, 2, 0.37f, {0.1f, 0.2f, 0.3f}, 0.0f, 0},
        {"hexagon axis z turbulent", 11, 2, 0.37f, {0.1f, 0.2f, 0.3f}, 0.5f, 0},
        {"noise generator 1", 2, 1, 1.0f, {0, 0, 0}, 0.0f, 1},
        {"noise generator 3", 2, 1, 1.0f, {0, 0, 0}, 0.0f, 3},
    };
    // All cases side by side in one picture: tile k spans x = k .. k + 1.
    constexpr int kSide = 32;
    // With 20 cases the camera stands at x = 10 and its view is 20 wide and 1 high, giving a
    // picture of 640 by 32 square pixels.
    const int tiles = static_cast<int>(std::size(cases));
    std::string scene = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n"
                        "camera { orthographic location <" +
                        std::to_string(tiles / 2.0) + ", 0.5, -1> look_at <" + std::to_string(tiles / 2.0) +
                        ", 0.5, 0> right <" + std::to_string(tiles) + ", 0, 0> up y }\n";
    for (int k = 0; k < tiles; ++k)
        scene += NoiseRenderTile(cases[k], k);
    TempDir dir;
    const std::string path = dir.file("patterns.pov");
    WriteFileBytes(path, scene);
    // Gamma 1.0 in both the scene and the file keeps grey proportional to the pattern value, and
    // -A turns antialiasing off, so a pixel is not blended with its neighbours.
    const PovRenderResult r = RenderPovScene(path, kSide * tiles, kSide, {"+FN16", "File_Gamma=1.0", "-A"});
    ASSERT_TRUE(r.ok) << r.log;
    for (int k = 0; k < tiles; ++k) {
        const NoiseRenderCase& c = cases[k];
        NoisePreviewMapping_cls m;
        m.Take(c.pattern, c.axis, 0, c.origin, c.scale, c.turb);
        double worst = 0.0;
        int worstI = 0, worstJ = 0;
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                // Samples lie at pixel centres. Rows run downwards while y runs up, so row 0 is y
                // = 0.984375; x starts at 0.015625.
                const float x = (i + 0.5f) / kSide, y = 1.0f - (j + 0.5f) / kSide;
                // The picture column counts across tiles, so tile 3 with i = 5 reads column 101,
                // while x stays local to the tile.
                const double diff = std::fabs(PixelOf(r.image, k * kSide + i, j).r - PreviewGrey(m, c, x, y));
                if (diff > worst) {
                    worst = diff;
                    worstI = i;
                    worstJ = j;
                }
            }
        // Two grey levels out of 255 are allowed. The worst pixel is named so that a mismatch can
        // be located in the picture.
        EXPECT_LE(worst, 2.0) << c.name << ": pixel " << worstI << ", " << worstJ;
        std::printf("%-26s worst %.2f grey levels\n", c.name, worst);
    }
}
