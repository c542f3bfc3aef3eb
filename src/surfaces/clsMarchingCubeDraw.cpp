// Drawing the extracted surface in the GL views: every block at the most
// advanced stage it reached, in unit-box coordinates.
#include <algorithm>

#include <GL/gl.h>

#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "surfaces/clsMarchingCube.h"
#include "surfaces/clsTexProperty.h"

namespace {

// Batches stay at 1000 triangles a draw call.
constexpr size_t kBatchTriangles = 1000;

void DrawIndexed(const std::vector<float>& vertices, const std::vector<float>& normals,
                 const std::vector<unsigned int>& index)
{
    if (vertices.empty() || normals.size() < vertices.size())
        return;
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    for (size_t first = 0; first < index.size(); first += 3 * kBatchTriangles) {
        const size_t count = std::min(3 * kBatchTriangles, index.size() - first);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, index.data() + first);
    }
}

void DrawRaw(GLenum mode, const float* vertices, const float* normals, int floats)
{
    const size_t n = static_cast<size_t>(floats) / 9;
    for (size_t first = 0; first < n; first += kBatchTriangles) {
        const size_t count = std::min(kBatchTriangles, n - first);
        glVertexPointer(3, GL_FLOAT, 0, vertices + 9 * first);
        glNormalPointer(GL_FLOAT, 0, normals + 9 * first);
        glDrawArrays(mode, 0, static_cast<GLsizei>(3 * count));
    }
}

} // namespace

void MarchingCube_cls::GLDraw(const double* centre, const double* size, bool cull, unsigned int mode,
                              TexProperty_cls* material, float colourPosition)
{
    (void)centre;
    (void)size;
    if (cull)
        glEnable(GL_CULL_FACE);
    // The material's colour: its curve at the position, else its mono
    // colour; the opacity follows the owner's animated value.
    float colour[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    if (material != nullptr) {
        const float position = material->mCMappingType.mValue != 0 ? 0.5f : colourPosition;
        CustomColor_cls* curves = GCColoring.GetCustomColorLink();
        for (unsigned c = 0; c < 3; ++c)
            colour[c] = material->mCColorType.mValue >= 1 && curves != nullptr
                            ? static_cast<float>(curves->GetCustomColor(position, c, true,
                                                                        material->ColorTypeIndex() - 1))
                            : material->mCColorArray.mAValue[c];
        colour[3] = static_cast<float>(material->GetLinkedParam());
    }
    glColor4fv(colour);
    glEnable(GL_NORMALIZE);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    for (size_t b = 0; b < mVRawCount.size(); ++b) {
        if (b < mVbFullDone.size() && mVbFullDone[b] == 1 && b < mVFullIndex.size() && !mVFullIndex[b].empty())
            DrawIndexed(mVFullVertex[b], mVFullNormal[b], mVFullIndex[b]);
        else if (b < mVbLightDone.size() && mVbLightDone[b] == 1 && b < mVLightIndex.size() &&
                 !mVLightIndex[b].empty())
            DrawIndexed(mVLightVertex[b], mVLightNormal[b], mVLightIndex[b]);
        else if (mVRawCount[b] != 0)
            DrawRaw(static_cast<GLenum>(mode), mVpRawVertex[b], mVpRawNormal[b], mVRawCount[b]);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisable(GL_NORMALIZE);
    glDisable(GL_CULL_FACE);
}
