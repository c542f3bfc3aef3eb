// The renderer's lattice noise and the patterns built on it, evaluated on
// the CPU so that the GL preview colours a patterned material the way the
// rendered picture will: three noise generators (1 plain lattice noise, 2
// range-corrected lattice noise, 3 Perlin solid noise), vector noise,
// turbulence, the granite, agate and cycloidal functions and the hexagon
// tiling.
//
// Everything works on global tables that InitNoiseTables builds once per
// process; afterwards they are only read, so any thread may evaluate at the
// same time. A point is three doubles (x, y, z).
#pragma once

#include <cstdint>

// Warp parameters of the turbulence functions. Only turbulence[0] (the agate
// turbulence scale), octaves, lambda and omega are read.
struct Turb_Struct {
    int16_t kind = 1;
    void* link0 = nullptr;
    void* link1 = nullptr;
    double turbulence[3] = {1.0, 1.0, 1.0};
    int32_t octaves = 6;
    float lambda = 2.0f;
    float omega = 0.5f;
};

extern uint16_t hashTable[8192];
extern double RTable[534];

// Builds hashTable; then the solid-noise tables. Each runs once per process
// whatever the number of calls: a second solid-noise pass would start from
// a different table. InitNoiseTables runs both in that order.
void InitTextureTable();
void InitSolidNoise();
void InitNoiseTables();

// Lattice noise of generator 1, 2 or 3, in [0, 1].
double Noise(const double* p, int generator);
// Vector lattice noise, unclamped.
void DNoise(double* result, const double* p);
// Perlin gradient noise, signed.
double SolidNoise(const double* p);
double Turbulence(const double* p, const Turb_Struct* turb, int generator);
void DTurbulence(double* result, const double* p, const Turb_Struct* turb);
// 0 .. 0.984375 for generators 2 and 3.
double granite_pattern(const double* p, int generator);
// 0 .. 0.996^0.77.
double agate_pattern_MOD(const double* p, const Turb_Struct* turb, int generator);
// sin(6.283 v) over the fraction of v, odd in v.
double cycloidal(double v);
void VScale(double* out, const double* in, double s);

// The three-colour hexagon tiling of the x-z plane: 0.01, 0.5 or 0.99.
class Hexagon_cls {
public:
    static double GetPattern(const double* p);
    // Row code k in -5..5 of a whole-cell column.
    static double GetSimpleCasePattern(int k);
    // Row code k and the cell fractions of a column crossed by slanted edges.
    static double GetComplicatePattern(int k, double fx, double fz);
};

// The bookkeeping of the table build, for the start-up checks: candidate
// gradients rejected by the length test.
int NoiseRejectedGradients();
// NoisePermutation[i], i in 0..4097.
int NoisePermutationAt(int i);
