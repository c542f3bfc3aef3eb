// Drawing the extracted surface in the GL views: every block at the most
// advanced stage it reached, in unit-box coordinates.
#include <algorithm>
#include <vector>

#include <GL/gl.h>

#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "surfaces/clsMarchingCube.h"
#include "surfaces/clsTexProperty.h"
#include "widgets/clsPreference.h"

namespace {

// Batches stay at 1000 triangles a draw call.
constexpr size_t kBatchTriangles = 1000;

// uv, when given, holds one coordinate per vertex.
void DrawIndexed(const std::vector<float>& vertices, const std::vector<float>& normals,
                 const std::vector<unsigned int>& index, const std::vector<float>* uv)
{
    // A normal array shorter than the vertex array would be read past its end by the draw calls,
    // so such a block is dropped whole rather than drawn in part.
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
        // Client state outlives the draw call. A block drawn before this one may have left the
        // array on with a pointer to its own coordinates, which this block's indices would then
        // read.
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // The step is a multiple of three, so no triangle is split between two calls: 7500 indices go
    // out as 3000, 3000 and 1500.
    for (size_t first = 0; first < index.size(); first += 3 * kBatchTriangles) {
        const size_t count = std::min(3 * kBatchTriangles, index.size() - first);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, index.data() + first);
    }
}

// Immediate mode, one begin and end a triangle as the arrays' path batches
// them: no pattern coordinates.
void DrawIndexedImmediate(const std::vector<float>& vertices, const std::vector<float>& normals,
                          const std::vector<unsigned int>& index)
{
    if (vertices.empty() || normals.size() < vertices.size())
        return;
    const size_t n = vertices.size() / 3;
    for (size_t t = 0; t + 2 < index.size(); t += 3) {
        // The CPU itself reads the vectors here, so a triangle with an index outside them is
        // skipped while the rest of the block still draws.
        if (index[t] >= n || index[t + 1] >= n || index[t + 2] >= n)
            continue;
        glBegin(GL_TRIANGLES);
        for (size_t k = 0; k < 3; ++k) {
            const size_t v = 3 * static_cast<size_t>(index[t + k]);
            // The normal comes before its vertex because glVertex takes over the normal that is
            // current at that moment.
            glNormal3fv(&normals[v]);
            glVertex3fv(&vertices[v]);
        }
        glEnd();
    }
}

// The parameter floats is the length of the vertex array in floats, nine to a triangle: 27 gives
// three triangles, and a remainder below nine is ignored.
void DrawRawImmediate(const float* vertices, const float* normals, int floats)
{
    const size_t n = static_cast<size_t>(floats) / 9;
    for (size_t t = 0; t < n; ++t) {
        glBegin(GL_TRIANGLES);
        for (size_t k = 0; k < 3; ++k) {
            glNormal3fv(normals + 9 * t + 3 * k);
            glVertex3fv(vertices + 9 * t + 3 * k);
        }
        glEnd();
    }
}

void DrawRaw(GLenum mode, const float* vertices, const float* normals, int floats)
{
    const size_t n = static_cast<size_t>(floats) / 9;
    for (size_t first = 0; first < n; first += kBatchTriangles) {
        const size_t count = std::min(kBatchTriangles, n - first);
        // Both pointers move forward by nine floats a triangle, so each draw starts at vertex 0.
        // The second batch begins at float 9000.
        glVertexPointer(3, GL_FLOAT, 0, vertices + 9 * first);
        glNormalPointer(GL_FLOAT, 0, normals + 9 * first);
        glDrawArrays(mode, 0, static_cast<GLsizei>(3 * count));
    }
}

} // namespace

void MarchingCube_cls::GLDraw(const double* centre, const double* size, bool cull, unsigned int mode,
                              TexProperty_cls* material, float colourPosition)
{
    // The material step has to come first: it settles the current colour and culling, and the
    // block step asks DoesUseMapping whether to send coordinates.
    GLDrawMaterial(centre, size, cull, material, colourPosition);
    GLDrawBlocks(mode);
}

void MarchingCube_cls::GLDrawMaterial(const double* centre, const double* size, bool cull, TexProperty_cls* material,
                                      float colourPosition)
{
    // Culling is switched on here but off again only at the end of GLDrawBlocks, so the two calls
    // belong together.
    if (cull)
        glEnable(GL_CULL_FACE);
    if (material == nullptr) {
        // With the pointer cleared DoesUseMapping answers false, and the blocks draw in plain
        // light grey without coordinates.
        mpCTexProperty = nullptr;
        glColor4f(0.8f, 0.8f, 0.8f, 1.0f);
        return;
    }
    // The material's colours: its curve at the position, else its mono
    // colour, times the finish's factors.
    const bool mapped = material->mCMappingType.mValue != 0;
    // A mapped material takes its base colour from the middle of the curve, whatever position the
    // caller passes.
    const float position = mapped ? 0.5f : colourPosition;
    SetGLColoring(material, position);
    double origin[3] = {0.0, 0.0, 0.0}, box[3] = {1.0, 1.0, 1.0};
    if (centre != nullptr && size != nullptr)
        for (int k = 0; k < 3; ++k) {
            // The box is handed on by its lower corner and size: centre 1 and size 4 give origin
            // -1 and box 4. If either pointer is null the unit box stands in.
            origin[k] = centre[k] - size[k] / 2.0;
            box[k] = size[k];
        }
    Configure1DMapping(material, origin, box, true, mapped, false);
    // The opacity follows the owner's animated value whatever the colour
    // source; with the pattern's texture the texels carry both.
    std::vector<float> diffuse = material->GetV4DiffuseColor(position);
    if (DoesUseMapping()) {
        diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    } else {
        // The alpha is replaced before glMaterialfv, so the lit material and the current colour
        // below get the same opacity.
        diffuse[3] = static_cast<float>(material->GetLinkedParam());
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse.data());
        // Scaled back to the plain colour for a fixed pipeline that takes
        // the current colour.
        const float f = material->mCColorDiffuse.mValue;
        // A diffuse factor of 0 cannot be divided out, so the colour then stays as it is. With
        // factor 0.5 a component of 0.4 returns to 0.8; alpha is not scaled.
        if (f > 0.0f)
            for (int c = 0; c < 3; ++c)
                diffuse[c] /= f;
    }
    glColor4fv(diffuse.data());
}

// Picks one stage for each block: full, else light, else the raw triangles. A stage counts only
// when its flag is 1 and its index list is not empty, so a finished but empty stage falls back to
// the one before. The mode argument reaches only raw blocks on the array path; everything else is
// drawn as GL_TRIANGLES.
void MarchingCube_cls::GLDrawBlocks(unsigned int mode)
{
    const bool arrays = mspCPreferenceLink == nullptr || mspCPreferenceLink->mCUseVertexArray.mValue;
    const bool useUV = arrays && DoesUseMapping();
    // GL rescales the normals to unit length after the modelview transform; without it a scaled
    // view would change the brightness of the lighting.
    glEnable(GL_NORMALIZE);
    if (arrays) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
    }
    for (size_t b = 0; b < mVRawCount.size(); ++b) {
        const std::vector<float>* vertices = nullptr;
        const std::vector<float>* normals = nullptr;
        const std::vector<unsigned int>* index = nullptr;
        const std::vector<float>* uv = nullptr;
        if (b < mVbFullDone.size() && mVbFullDone[b] == 1 && b < mVFullIndex.size() && !mVFullIndex[b].empty()) {
            vertices = &mVFullVertex[b];
            normals = &mVFullNormal[b];
            index = &mVFullIndex[b];
            uv = useUV && b < mVFullUV.size() ? &mVFullUV[b] : nullptr;
        } else if (b < mVbLightDone.size() && mVbLightDone[b] == 1 && b < mVLightIndex.size() &&
                   !mVLightIndex[b].empty()) {
            vertices = &mVLightVertex[b];
            normals = &mVLightNormal[b];
            index = &mVLightIndex[b];
            uv = useUV && b < mVLightUV.size() ? &mVLightUV[b] : nullptr;
        }
        if (index != nullptr) {
            if (arrays)
                DrawIndexed(*vertices, *normals, *index, uv);
            else
                DrawIndexedImmediate(*vertices, *normals, *index);
        } else if (mVRawCount[b] != 0) {
            if (arrays) {
                // Raw triangles have no coordinates, and an indexed block drawn earlier in this
                // loop may have left its array enabled.
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                DrawRaw(static_cast<GLenum>(mode), mVpRawVertex[b], mVpRawNormal[b], mVRawCount[b]);
            } else {
                DrawRawImmediate(mVpRawVertex[b], mVpRawNormal[b], mVRawCount[b]);
            }
        }
    }
    if (arrays) {
        // The array pointers refer to this object's vectors, so arrays left enabled would make
        // later drawing elsewhere read them.
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    glDisable(GL_NORMALIZE);
    glDisable(GL_CULL_FACE);
}
