// The isosurface in the GL views: clipped to the item's clip ranges, lit,
// blended by the material's render type, through the Phong program.
#include <algorithm>

#include <GL/gl.h>

#include "animation/clsParameters.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovVolume.h"
#include "preview/clsShaderCtrl.h"
#include "primitives/clsPrimitivesSeam.h"
#include "volume/clsDF3Sequence.h"

void PovIsosurface_cls::DrawBox(const double* centre, const double* size)
{
    if (!IsValid() || centre == nullptr || size == nullptr)
        return;
    Parameters_cls* set = GetPParamActive();
    if (set != nullptr && !set->mCVisible.mValue)
        return;
    if (size[0] == 0.0 || size[1] == 0.0 || size[2] == 0.0)
        return;
    double min[3] = {0.0, 0.0, 0.0}, max[3] = {1.0, 1.0, 1.0};
    GetClippingInformation(min, max, wxString());

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslated(-0.5, -0.5, -0.5);
    // Two planes per axis whose range is narrowed keep the part inside it.
    for (int a = 0; a < 3; ++a) {
        if (min[a] == 0.0 && max[a] == 1.0)
            continue;
        double lower[4] = {0.0, 0.0, 0.0, -min[a]}, upper[4] = {0.0, 0.0, 0.0, max[a]};
        lower[a] = 1.0;
        upper[a] = -1.0;
        glClipPlane(static_cast<GLenum>(GL_CLIP_PLANE0 + 2 * a), lower);
        glClipPlane(static_cast<GLenum>(GL_CLIP_PLANE0 + 2 * a + 1), upper);
        glEnable(static_cast<GLenum>(GL_CLIP_PLANE0 + 2 * a));
        glEnable(static_cast<GLenum>(GL_CLIP_PLANE0 + 2 * a + 1));
    }
    // The mesh puts sample i at i / n: placed where the renders put it.
    const DF3Sequence_cls* data = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetPOwner() : nullptr;
    if (data != nullptr) {
        double first[3], step[3], stretch[3];
        for (int a = 0; a < 3; ++a) {
            const unsigned n = data->GetDataSize(a);
            PovVolume_cls::GetSamplePlacement(n, true, &first[a], &step[a]);
            stretch[a] = step[a] * std::max(1u, n);
        }
        glTranslated(first[0], first[1], first[2]);
        glScaled(stretch[0], stretch[1], stretch[2]);
        glEnable(GL_NORMALIZE);
    }
    glEnable(GL_LIGHTING);
    // The material's own colours light the surface: a colour material would
    // take the full colour as ambient too and wash it out flat.
    glDisable(GL_COLOR_MATERIAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    TexProperty_cls* material = GetPCTexProperty();
    if (material->mCRenderType.mValue == 1) {
        glDisable(GL_DEPTH_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glEnable(GL_DEPTH_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The program picks its texture mode when it begins: the pattern's 1D
    // texture must be bound before.
    mCMesh.GLDrawMaterial(centre, size, msCbCullFace.mValue, material, static_cast<float>(GetLevel()));
    ShaderCtrl_cls* shader =
        PrimitivesSeam_cls::mspFnViewShader != nullptr ? PrimitivesSeam_cls::mspFnViewShader() : nullptr;
    if (shader != nullptr)
        shader->BeginShaderPhong(1, static_cast<int>(material->mCDissolve.mValue));
    mCMesh.GLDrawBlocks(msCShowMode.mValue == 0 ? GL_TRIANGLES : GL_LINES);
    if (shader != nullptr)
        shader->EndShader();
    for (int p = 0; p < 6; ++p)
        glDisable(static_cast<GLenum>(GL_CLIP_PLANE0 + p));
    glPopMatrix();
    glPopAttrib();
}
