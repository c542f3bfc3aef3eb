// A small frame for the relief tests: 4 x 3 x 10 voxels, voxel (x, y, z) =
// 10 z + x, so that every layer along z and every column is recognisable.
#pragma once

#include <vector>

inline std::vector<unsigned char> ReliefLayers()
{
    std::vector<unsigned char> v(4 * 3 * 10);
    for (int z = 0; z < 10; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                v[static_cast<size_t>(x + 4 * (y + 3 * z))] = static_cast<unsigned char>(10 * z + x);
    return v;
}
inline const unsigned int kReliefDims[3] = {4, 3, 10};
