#include "primitives/clsLightSRC.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "preview/clsPreviewProperty.h"
#include "views/clsGLOBJ.h"
#include "volume/clsDF3.h"

PositionAndDirection_cls LightSRC_cls::msCParentObjPos;

void LightSRC_cls::TransformCoordinate(int index, double* v) const
{
    if (index < 0 || static_cast<size_t>(index) >= mVCLight.size() || !mVCLight[static_cast<size_t>(index)].mbChildOfCamera)
        return;
    msCParentObjPos.mCDir.RotTransformToThisCoordinate(v);
}

namespace {

// The light's GL position: a child of the camera is placed in the camera's
// frame (side, up and back); a parallel light has w = 0.
void LightPosition(const LightSRC_cls::Light& light, float* out)
{
    double p[3] = {light.mPos[0], light.mPos[1], light.mPos[2]};
    if (light.mbChildOfCamera) {
        const PositionAndDirection_cls& cam = LightSRC_cls::msCParentObjPos;
        double w[3];
        for (int k = 0; k < 3; ++k)
            w[k] = cam.mCDir.mSide[k] * p[0] + cam.mCDir.mUp[k] * p[1] - cam.mCDir.mFront[k] * p[2] +
                   (light.mbParallel ? 0.0 : cam.mCPos.mPos[k]);
        std::copy(w, w + 3, p);
    }
    for (int k = 0; k < 3; ++k)
        out[k] = static_cast<float>(p[k]);
    out[3] = light.mbParallel ? 0.0f : 1.0f;
}

} // namespace

int LightSRC_cls::GetLightInfo(float (*positions)[4], float (*colours)[4], float* linear, float* quadratic) const
{
    const int n = static_cast<int>(std::min<size_t>(mVCLight.size(), kMaxLights));
    for (int i = 0; i < n; ++i) {
        const Light& light = mVCLight[static_cast<size_t>(i)];
        LightPosition(light, positions[i]);
        std::copy(light.mColor, light.mColor + 4, colours[i]);
        linear[i] = light.mLinear;
        quadratic[i] = light.mQuadratic;
    }
    return n;
}

void LightSRC_cls::GetShadeOffset(double* offset, double) const
{
    if (mVCLight.empty())
        return;
    // Only the first light matters.
    float pos[4];
    LightPosition(mVCLight.front(), pos);
    double d[3] = {pos[0], pos[1], pos[2]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(len > 0.0))
        return;
    double scale = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
    if (DF3_cls::mspCProperty != nullptr)
        scale = DF3_cls::mspCProperty->GetShadeOffset();
    for (int k = 0; k < 3; ++k)
        offset[k] = d[k] / len * scale;
}

void LightSRC_cls::SetGLLightOptional(unsigned int, int, const float*, const float*) const {}

void LightSRC_cls::DrawGLPath(int, double size, const PositionAndDirection_cls&) const
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    for (size_t i = 0; i < mVCLight.size(); ++i) {
        const Light& light = mVCLight[i];
        glPushName(1);
        glPushName(static_cast<GLuint>(i));
        glColor4fv(light.mColor);
        glPushMatrix();
        glTranslated(light.mPos[0], light.mPos[1], light.mPos[2]);
        glScaled(size, size, size);
        GLOBJ::LightSource::DListDraw(0);
        glPopMatrix();
        glPopName();
        glPopName();
    }
    glPopAttrib();
}
