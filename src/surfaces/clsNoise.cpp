/*
 * Computes lattice noise and gradient noise on the CPU and sums them into turbulence, granite and
 * agate values; the hexagon tiling is plain arithmetic and needs no table. Generators 1 and 2 read
 * hashTable and RTable through LatticeSum, while generator 3 goes through SolidNoise to the
 * gradient and permutation tables. Both sets of tables come from a small random generator with
 * fixed seeds, so each run gets the same values. The evaluating functions do not build tables
 * themselves: InitNoiseTables must have returned first, or they work on zeros.
 */
#include "surfaces/clsNoise.h"

#include <algorithm>
#include <cmath>
#include <mutex>

// A shuffle of 0..4095 stored twice. A cell index plus one reaches 4096, and combined by XOR with
// a 12-bit hash it can reach 8191, so the second copy is needed.
uint16_t hashTable[8192];

// Position 2k holds R(k); every odd position half the value before it, the
// constant term of each lattice corner (without it the preview drifts from
// the rendered picture by up to a quarter of the grey range).
double RTable[534];

namespace {

// The count follows from the reads: the largest corner offset is 510, and DNoise reaches 22
// further, to position 532, which holds value 266.
const double kNoiseR[267] = {
#include "surfaces/NoiseTable.inc"
};

// Rows and permutation entries from 2048 on repeat the first ones, so the sum of two 11-bit
// numbers, at most 4094, can index them without wrapping.
double NoiseGradients[4098][3];
int NoisePermutation[4098];
int gRejectedGradients = 0;

std::once_flag gTextureTableOnce;
std::once_flag gSolidNoiseOnce;

// A linear congruential generator whose 32-bit state wraps by unsigned overflow. The result is
// taken from the upper half of the state: seed 0 moves to 12345, which still gives 0 as its first
// draw.
struct NoiseRandom {
    uint32_t s;
    int Draw(uint32_t mask)
    {
        s = s * 1812433253u + 12345u;
        return static_cast<int>((s >> 16) & mask);
    }
};

void BuildTextureTable()
{
    for (int i = 0; i < 267; ++i) {
        RTable[2 * i] = kNoiseR[i];
        RTable[2 * i + 1] = kNoiseR[i] * 0.5;
    }
    for (int i = 0; i < 4096; ++i)
        hashTable[i] = static_cast<uint16_t>(i);
    NoiseRandom r{0};
    // Each step swaps with a position drawn from the whole table, not only from the part still
    // unshuffled. The direction, mask and seed together fix every hash, so changing one of them
    // changes all the patterns.
    for (int i = 4095; i >= 0; --i) {
        const int j = r.Draw(0xFFF);
        std::swap(hashTable[i], hashTable[j]);
    }
    for (int i = 0; i < 4096; ++i)
        hashTable[4096 + i] = hashTable[i];
}

void BuildSolidNoise()
{
    // One random sequence feeds the gradients and then the permutation, so the number of rejected
    // candidates also decides how the permutation comes out.
    NoiseRandom r{1};
    gRejectedGradients = 0;
    for (int g = 0; g < 2048; ++g) {
        for (;;) {
            double v[3];
            for (double& c : v)
                c = (r.Draw(0xFFF) - 2048) * 0.00048828125;
            const double q = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
            // Keeping only points inside the unit ball stops directions from crowding towards the
            // cube's corners, and the lower limit avoids dividing by almost nothing. A rejected
            // candidate has still used up three draws.
            if (q > 1.0 || q < 0.00001) {
                ++gRejectedGradients;
                continue;
            }
            const double len = std::sqrt(q);
            for (int k = 0; k < 3; ++k)
                NoiseGradients[g][k] = v[k] / len;
            break;
        }
    }
    for (int i = 0; i < 2048; ++i)
        NoisePermutation[i] = i;
    NoisePermutation[2048] = 0;
    // Even entries from 2048 down: entry 2048 takes part, so one index is
    // lost and 0 appears twice. The solid noise depends on exactly this.
    for (int i = 2048; i > 0; i -= 2) {
        const int j = r.Draw(0x7FF);
        std::swap(NoisePermutation[i], NoisePermutation[j]);
    }
    for (int i = 0; i < 2050; ++i) {
        // Ascending order matters: entry 2048 first takes the value of entry 0, and the last two
        // steps then copy entries 2048 and 2049, already repeated, to 4096 and 4097.
        NoisePermutation[2048 + i] = NoisePermutation[i];
        for (int k = 0; k < 3; ++k)
            NoiseGradients[2048 + i][k] = NoiseGradients[i][k];
    }
}

// One axis of the lattice: index, fraction and smoothed weights. A far or
// undefined coordinate is taken as 0: the integer conversion would be
// undefined (the pattern functions give such points 0.5 before they get
// here).
struct LatticeAxis {
    int i;
    double f, s, t;
    explicit LatticeAxis(double c)
    {
        // The negated comparison also catches NaN, for which every ordered comparison is false.
        if (!(std::fabs(c) < 2e9))
            c = 0.0;
        // Rounds down without calling floor: -0.3 becomes -1.29..., is cut to -1 and leaves the
        // fraction 0.7, while -2.0 stays -2.
        const int n = c >= 0.0 ? static_cast<int>(c) : static_cast<int>(c - 0.9999999999);
        i = static_cast<int>(static_cast<unsigned>(n + 10000) & 0xFFFu);
        f = c - n;
        // The weight s belongs to the upper corner and t to the lower one. A fraction of 0.25
        // gives 0.15625 and 0.84375.
        s = f * f * (3.0 - 2.0 * f);
        t = 1.0 - s;
    }
};

// Table offsets m = 2h of the eight corners, corner (a, b, c) at a + 2b + 4c;
// the inner hashes are shared between the corners.
inline void CornerOffsets(const LatticeAxis& x, const LatticeAxis& y, const LatticeAxis& z, int* m)
{
    const int hx[2] = {hashTable[x.i], hashTable[x.i + 1]};
    for (int b = 0; b < 2; ++b)
        for (int a = 0; a < 2; ++a) {
            const int hxy = hashTable[(y.i + b) ^ hx[a]];
            // Doubling keeps the offset even, so it lands on a table value, with that value's half
            // at the next odd position.
            m[a + 2 * b] = 2 * (hashTable[z.i ^ hxy] & 0xFF);
            m[a + 2 * b + 4] = 2 * (hashTable[(z.i + 1) ^ hxy] & 0xFF);
        }
}

double LatticeSum(const double* p)
{
    const LatticeAxis x(p[0]), y(p[1]), z(p[2]);
    int offsets[8];
    CornerOffsets(x, y, z, offsets);
    double sum = 0.0;
    for (int c = 0; c < 2; ++c) {
        const double wz = c ? z.s : z.t, dz = z.f - c;
        for (int b = 0; b < 2; ++b) {
            const double wyz = (b ? y.s : y.t) * wz, dy = y.f - b;
            for (int a = 0; a < 2; ++a) {
                const double* m = &RTable[offsets[a + 2 * b + 4 * c]];
                const double w = (a ? x.s : x.t) * wyz;
                // Each corner adds a constant plus its gradient times the distance from that
                // corner. The eight weights sum to 1, so at a lattice point a single corner's
                // constant remains.
                sum += w * (m[1] + m[2] * (x.f - a) + m[4] * dy + m[6] * dz);
            }
        }
    }
    return sum;
}

} // namespace

void InitTextureTable() { std::call_once(gTextureTableOnce, BuildTextureTable); }

void InitSolidNoise() { std::call_once(gSolidNoiseOnce, BuildSolidNoise); }

void InitNoiseTables()
{
    InitTextureTable();
    InitSolidNoise();
}

int NoiseRejectedGradients() { return gRejectedGradients; }

int NoisePermutationAt(int i) { return i >= 0 && i < 4098 ? NoisePermutation[i] : 0; }

double Noise(const double* p, int generator)
{
    double v;
    // Each generator has its own shift into 0..1: a raw 0 becomes 0.4925 for 3, about 0.5155 for 2
    // and 0.5 for any other number. The clamp cuts off what still falls outside.
    if (generator == 3) {
        v = (1.59 * SolidNoise(p) + 0.985) * 0.5;
    } else {
        const double sum = LatticeSum(p);
        v = generator == 2 ? (sum + 1.05242) * 0.48985582 : sum + 0.5;
    }
    return std::clamp(v, 0.0, 1.0);
}

void DNoise(double* result, const double* p)
{
    const LatticeAxis x(p[0]), y(p[1]), z(p[2]);
    int offsets[8];
    CornerOffsets(x, y, z, offsets);
    result[0] = result[1] = result[2] = 0.0;
    for (int c = 0; c < 2; ++c) {
        for (int b = 0; b < 2; ++b) {
            for (int a = 0; a < 2; ++a) {
                const double* m = &RTable[offsets[a + 2 * b + 4 * c]];
                const double w = (a ? x.s : x.t) * (b ? y.s : y.t) * (c ? z.s : z.t);
                const double dx = x.f - a, dy = y.f - b, dz = z.f - c;
                for (int k = 0; k < 3; ++k) {
                    // The three components use the same corners and weights but read the table
                    // eight positions apart; the first equals the sum LatticeSum would give.
                    const double* q = m + 8 * k;
                    result[k] += w * (q[1] + q[2] * dx + q[4] * dy + q[6] * dz);
                }
            }
        }
    }
}

double SolidNoise(const double* p)
{
    int b0[3], b1[3];
    double r0[3], r1[3], s[3];
    for (int k = 0; k < 3; ++k) {
        double c = p[k];
        if (!(std::fabs(c) < 2e9))
            c = 0.0;
        // The large shift with a fraction keeps whole-number coordinates off the lattice points,
        // where gradient noise is zero. With the limit above, the sum still fits an int.
        const double t = c + 10000000.023157213;
        const int n = static_cast<int>(std::floor(t));
        r0[k] = t - n;
        r1[k] = r0[k] - 1.0;
        b0[k] = n & 0x7FF;
        b1[k] = (b0[k] + 1) & 0x7FF;
        s[k] = r0[k] * r0[k] * (3.0 - 2.0 * r0[k]);
    }
    const int* perm = NoisePermutation;
    const int i = perm[b0[0]], j = perm[b1[0]];
    const int b00 = perm[i + b0[1]], b10 = perm[j + b0[1]], b01 = perm[i + b1[1]], b11 = perm[j + b1[1]];
    auto dot = [](int g, double x, double y, double z) {
        const double* q = NoiseGradients[g];
        return q[0] * x + q[1] * y + q[2] * z;
    };
    auto lerp = [](double t, double a, double b) { return a + t * (b - a); };
    double layer[2];
    for (int c = 0; c < 2; ++c) {
        const int bz = c ? b1[2] : b0[2];
        const double rz = c ? r1[2] : r0[2];
        // The z index is added to the hash without another permutation step, and the sum picks the
        // gradient directly. Blending then runs along x, y and z in turn.
        const double u0 = dot(b00 + bz, r0[0], r0[1], rz), v0 = dot(b10 + bz, r1[0], r0[1], rz);
        const double u1 = dot(b01 + bz, r0[0], r1[1], rz), v1 = dot(b11 + bz, r1[0], r1[1], rz);
        layer[c] = lerp(s[1], lerp(s[0], u0, v0), lerp(s[0], u1, v1));
    }
    return layer[0] + s[2] * (layer[1] - layer[0]);
}

namespace {

// The octave term of Turbulence after the first.
inline double TurbulenceTerm(const double* q, int generator)
{
    const double n = Noise(q, generator);
    // Later octaves are not clamped, unlike the first one in Turbulence: a term runs from -0.5 to
    // 1.5 for generators 2 and 3.
    return generator < 2 ? n : 2.0 * n - 0.5;
}

} // namespace

double Turbulence(const double* p, const Turb_Struct* turb, int generator)
{
    double value = generator < 2 ? Noise(p, generator) : std::clamp(2.0 * Noise(p, generator) - 0.5, 0.0, 1.0);
    double l = turb->lambda, o = turb->omega;
    for (int i = 2; i <= turb->octaves; ++i) {
        double q[3];
        VScale(q, p, l);
        // With lambda 2 and omega 0.5 the octaves sample at 1, 2, 4... with weights 1, 0.5,
        // 0.25.... The sum is not normalised: six octaves of generator 1 can reach 1.96875.
        value += o * TurbulenceTerm(q, generator);
        if (i < turb->octaves) {
            l *= turb->lambda;
            o *= turb->omega;
        }
    }
    return value;
}

void DTurbulence(double* result, const double* p, const Turb_Struct* turb)
{
    // This overwrites result while p is read again for each further octave, so the two must not
    // share storage.
    DNoise(result, p);
    double l = turb->lambda, o = turb->omega;
    for (int i = 2; i <= turb->octaves; ++i) {
        double q[3], r[3];
        VScale(q, p, l);
        DNoise(r, q);
        for (int k = 0; k < 3; ++k)
            result[k] += o * r[k];
        if (i < turb->octaves) {
            l *= turb->lambda;
            o *= turb->omega;
        }
    }
}

double granite_pattern(const double* p, int generator)
{
    double t[3];
    VScale(t, p, 4.0);
    double sum = 0.0, f = 1.0;
    for (int i = 0; i < 6; ++i) {
        double q[3];
        VScale(q, t, f);
        const double n = Noise(q, generator);
        // Generator 1 folds the noise around 0.5; the others fold twice as steeply and cap at 0.5.
        // Noise 0.6 gives 0.1 or 0.2.
        const double term = generator == 1 ? std::fabs(0.5 - n) : std::min(0.5, std::fabs(1.0 - 2.0 * n));
        sum += term / f;
        f *= 2.0;
    }
    return sum;
}

double cycloidal(double v)
{
    // 6.283, not two pi: the renderer's own figure.
    if (v >= 0.0)
        return std::sin(6.283 * (v - std::floor(v)));
    // Mirrors the positive branch: -0.25 gives minus the sine for 0.25.
    return -std::sin(6.283 * (-(v + std::floor(-v))));
}

double agate_pattern_MOD(const double* p, const Turb_Struct* turb, int generator)
{
    const double a = turb->turbulence[0];
    const double t = Turbulence(p, turb, generator) * a;
    // Bands run along z, and the turbulence bends them. The shift and halving keep n from going
    // negative, so the power below is defined.
    const double n = (cycloidal(t * 1.3 + 1.1 * p[2]) + 1.0) * 0.5;
    return std::pow(std::min(n, 0.996), 0.77);
}

void VScale(double* out, const double* in, double s)
{
    out[0] = in[0] * s;
    out[1] = in[1] * s;
    out[2] = in[2] * s;
}

double Hexagon_cls::GetSimpleCasePattern(int k)
{
    if (k < 0)
        k += 6;
    switch (k) {
    case 1:
    case 2:
        return 0.5;
    case 3:
    case 4:
        return 0.99;
    default:
        return 0.01;
    }
}

double Hexagon_cls::GetComplicatePattern(int k, double fx, double fz)
{
    if (k < 0)
        k += 6;
    switch (k) {
    // Even rows are cut along fx + fz = 1, odd rows along fx = fz. Row 0 at fractions 0.3 and 0.4
    // lies below its edge and gives 0.01.
    case 0:
        return fx < 1.0 - fz ? 0.01 : 0.99;
    case 1:
        return fx < fz ? 0.5 : 0.99;
    case 2:
        return fx < 1.0 - fz ? 0.5 : 0.01;
    case 3:
        return fx < fz ? 0.99 : 0.01;
    case 4:
        return fx < 1.0 - fz ? 0.99 : 0.5;
    default:
        return fx < fz ? 0.01 : 0.5;
    }
}

double Hexagon_cls::GetPattern(const double* p)
{
    // Far points would overflow the integer cells.
    if (!(std::fabs(p[0]) < 1e9) || !(std::fabs(p[2]) < 1e9))
        return 0.5;
    const double xs = std::fabs(2.0 * p[0]);
    const double zs = p[2] / 0.866025404;
    const int r = static_cast<int>(std::floor(xs)) % 6;
    // Columns are half a unit wide and repeat after six; columns 2 to 4 are shifted by three rows,
    // half the colour cycle. The point x 0.75, z 1 falls in column 1, row 1, with fractions 0.5
    // and about 0.155, and gives 0.99.
    const int c = static_cast<int>(std::floor(zs)) + (r >= 2 && r <= 4 ? 3 : 0);
    int k = c % 6;
    if (k < 0)
        k += 6;
    if (r == 1 || r == 4) {
        double fx = std::fmod(xs, 1.0), fz = std::fmod(zs, 1.0);
        if (fx < 0.0)
            fx += 1.0;
        // fmod keeps the sign of its argument, so a negative z at -0.25 has to become 0.75 to
        // measure from the lower edge of its cell.
        if (fz < 0.0)
            fz += 1.0;
        return GetComplicatePattern(k, fx, fz);
    }
    return GetSimpleCasePattern(k);
}
