#include "filters/clsFilterCtrl.h"

#include <cmath>
#include <cstdint>
#include <cstring>

bool FilterCtrl_cls::IsReprocessRequired(int, double, FilterBase_cls*) const
{
    return false;
}

void FilterCtrl_cls::ProcessXYZData(unsigned char* dst, const unsigned char* src, const unsigned int sizes[3],
                                    bool blend, float factor, const unsigned char* src2)
{
    const size_t n = size_t(sizes[0]) * sizes[1] * sizes[2];
    if (!dst || !src || n == 0)
        return;
    if (!blend || !src2 || factor == 0.0f) {
        if (dst != src)
            std::memmove(dst, src, n);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        float v = src[i] * (1.0f - factor) + src2[i] * factor;
        dst[i] = static_cast<unsigned char>(std::lround(v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v)));
    }
}
