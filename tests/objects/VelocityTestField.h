// Small velocity fields for the stream-line and velocity-arrow tests: three
// component buffers of one grid, made from a function or one value each.
#pragma once

#include <vector>

#include "objects/clsPovVelocityCommon.h"

struct VelocityTestField {
    int n[3];
    std::vector<unsigned char> v[3];
    VelocityField_str Field() const
    {
        VelocityField_str f;
        for (int a = 0; a < 3; ++a) {
            f.mpV[a] = v[a].data();
            f.mANum[a] = n[a];
        }
        return f;
    }
};

// voxel(x, y, z, int value[3]) gives the three voxel values.
template <class F>
VelocityTestField MakeVelocityTestField(int nx, int ny, int nz, F voxel)
{
    VelocityTestField t{{nx, ny, nz}, {}};
    for (auto& c : t.v)
        c.resize(static_cast<size_t>(nx) * ny * nz);
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) {
                int value[3];
                voxel(x, y, z, value);
                const size_t i = static_cast<size_t>(x + nx * (y + ny * z));
                for (int c = 0; c < 3; ++c)
                    t.v[c][i] = static_cast<unsigned char>(value[c]);
            }
    return t;
}

inline VelocityTestField UniformVelocityTestField(int n, int vx, int vy, int vz)
{
    return MakeVelocityTestField(n, n, n, [vx, vy, vz](int, int, int, int* v) {
        v[0] = vx;
        v[1] = vy;
        v[2] = vz;
    });
}
