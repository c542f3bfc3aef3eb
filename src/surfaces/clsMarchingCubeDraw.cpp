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

// uv, when given, holds one coordinate per vertex.
void DrawIndexed(const std::vector<float>& vertices, const std::vector<float>& normals,
                 const std::vector<unsigned int>& index, const std::vector<float>* uv)
{
    if (vertices.empty() || normals.size() < vertices.size())
        return;
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    // A block without coordinates of its own draws without the array.
    const bool withUV = uv != nullptr && !uv->empty() && uv->size() == vertices.size() / 3;
    if (withUV) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(1, GL_FLOAT, 0, uv->data());
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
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
    GLDrawMaterial(centre, size, cull, material, colourPosition);
    GLDrawBlocks(mode);
}

void MarchingCube_cls::GLDrawMaterial(const double* centre, const double* size, bool cull, TexProperty_cls* material,
                                      float colourPosition)
{
    if (cull)
        glEnable(GL_CULL_FACE);
    // The material's colour: its curve at the position, else its mono
    // colour; the opacity follows the owner's animated value.
    float colour[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    if (material == nullptr) {
        mpCTexProperty = nullptr;
        glColor4fv(colour);
        return;
    }
    const bool mapped = material->mCMappingType.mValue != 0;
    const float position = mapped ? 0.5f : colourPosition;
    CustomColor_cls* curves = GCColoring.GetCustomColorLink();
    for (unsigned c = 0; c < 3; ++c)
        colour[c] = material->mCColorType.mValue >= 1 && curves != nullptr
                        ? static_cast<float>(curves->GetCustomColor(position, c, true,
                                                                    material->ColorTypeIndex() - 1))
                        : material->mCColorArray.mAValue[c];
    colour[3] = static_cast<float>(material->GetLinkedParam());
    SetGLColoring(material, position);
    double origin[3] = {0.0, 0.0, 0.0}, box[3] = {1.0, 1.0, 1.0};
    if (centre != nullptr && size != nullptr)
        for (int k = 0; k < 3; ++k) {
            origin[k] = centre[k] - size[k] / 2.0;
            box[k] = size[k];
        }
    Configure1DMapping(material, origin, box, true, mapped, false);
    // With the pattern's texture the texels carry the colour.
    if (DoesUseMapping())
        colour[0] = colour[1] = colour[2] = 1.0f;
    glColor4fv(colour);
}

void MarchingCube_cls::GLDrawBlocks(unsigned int mode)
{
    const bool useUV = DoesUseMapping();
    glEnable(GL_NORMALIZE);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    for (size_t b = 0; b < mVRawCount.size(); ++b) {
        if (b < mVbFullDone.size() && mVbFullDone[b] == 1 && b < mVFullIndex.size() && !mVFullIndex[b].empty()) {
            DrawIndexed(mVFullVertex[b], mVFullNormal[b], mVFullIndex[b],
                        useUV && b < mVFullUV.size() ? &mVFullUV[b] : nullptr);
        } else if (b < mVbLightDone.size() && mVbLightDone[b] == 1 && b < mVLightIndex.size() &&
                   !mVLightIndex[b].empty()) {
            DrawIndexed(mVLightVertex[b], mVLightNormal[b], mVLightIndex[b],
                        useUV && b < mVLightUV.size() ? &mVLightUV[b] : nullptr);
        } else if (mVRawCount[b] != 0) {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            DrawRaw(static_cast<GLenum>(mode), mVpRawVertex[b], mVpRawNormal[b], mVRawCount[b]);
        }
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisable(GL_NORMALIZE);
    glDisable(GL_CULL_FACE);
}
