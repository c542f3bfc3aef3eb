// The pattern coordinates of the extracted surface: one 1D texture
// coordinate per welded vertex, parallel to the light and full vertex
// vectors, so that a patterned material previews on the isosurface.
#include <cmath>

#include "surfaces/clsMarchingCube.h"
#include "surfaces/clsNoise.h"
#include "surfaces/clsSurfacesSeam.h"
#include "surfaces/clsTexProperty.h"

namespace {

bool UVParallel(const std::vector<std::vector<float>>& vertices, const std::vector<std::vector<float>>& uv)
{
    for (size_t b = 0; b < vertices.size(); ++b) {
        const size_t have = b < uv.size() ? uv[b].size() : 0;
        if (have != vertices[b].size() / 3)
            return false;
    }
    return true;
}

bool AnyUV(const std::vector<std::vector<float>>& uv)
{
    for (const auto& v : uv)
        if (!v.empty())
            return true;
    return false;
}

} // namespace

bool MarchingCube_cls::DoesUseMapping()
{
    const TexProperty_cls* m = mpCTexProperty;
    // Only "by pattern" binds the colour texture that the coordinates read;
    // image-file and plug-in materials show the curve's colour.
    return m != nullptr && m->mCColorType.mValue != 0 && m->mCMappingType.mValue == 1 && m->IsUVPatternReady();
}

bool MarchingCube_cls::MakeUV1D(TexProperty_cls* material, double* boxMin, double* boxSize)
{
    if (material == nullptr || boxMin == nullptr || boxSize == nullptr)
        return false;
    InitNoiseTables();
    const double time = SurfacesSeam_cls::mspFnSlotTime != nullptr ? SurfacesSeam_cls::mspFnSlotTime() : 0.0;
    const double angles[4] = {TexProperty_cls::msRotZ0, TexProperty_cls::msRotX0, TexProperty_cls::msRotY0,
                              TexProperty_cls::msRotZ1};
    const bool changed = IsParameterIsNewOne(
        time, static_cast<int>(material->mCMappingType.mValue), static_cast<int>(material->mCPatternType.mValue),
        static_cast<int>(material->mCMappingAxis.mValue), static_cast<int>(material->mCMappingCoord.mValue),
        material->mCMappingPos.mAValue, material->mCMappingScale.mValue, material->mCMappingTurb.mValue, boxMin,
        boxSize, angles);
    // A new weld leaves the coordinates of its blocks released or out of
    // step with the vertices: that counts as a change too.
    const bool preview = material->IsUVPatternReady();
    const bool current = !preview || ((AnyUV(mVLightUV) || AnyUV(mVFullUV)) && UVParallel(mVLightVertex, mVLightUV) &&
                                      UVParallel(mVFullVertex, mVFullUV));
    if (!changed && current)
        return false;
    for (auto* uv : {&mVLightUV, &mVFullUV}) {
        uv->clear();
        uv->shrink_to_fit();
    }
    mVLightUV.resize(mVLightVertex.size());
    mVFullUV.resize(mVFullVertex.size());
    if (preview) {
        const bool local = material->mCMappingCoord.mValue != 0;
        auto fill = [&](const std::vector<float>& vertices, std::vector<float>& uv) {
            const size_t n = vertices.size() / 3;
            uv.resize(n);
            for (size_t i = 0; i < n; ++i) {
                const float* v = &vertices[3 * i];
                if (local) {
                    // The scene's local texture moves with the surface,
                    // which its block places at the box's centre.
                    uv[i] = GetMappingValueLocal(v, true);
                } else {
                    float world[3];
                    GetGlobalPos(world, v);
                    uv[i] = GetMappingValueGlobal(world);
                }
            }
        };
        for (size_t b = 0; b < mVLightVertex.size(); ++b)
            fill(mVLightVertex[b], mVLightUV[b]);
        for (size_t b = 0; b < mVFullVertex.size(); ++b)
            fill(mVFullVertex[b], mVFullUV[b]);
    }
    CopyCurrToPrev(material);
    return true;
}
