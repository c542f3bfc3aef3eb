// Drawing of a frame's volume as blended slices: the 2D slice stacks, the
// camera-normal polygons and the axis-aligned layers through 3D textures.
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <memory>
#include <cmath>
#include <vector>

#include <wx/intl.h>

#include "animation/clsPositionAndDirection.h"
#include "filters/clsFilterCtrl.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDraw3DTexBox.h"
#include "preview/clsPreviewProperty.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "volume/clsVolumeSeam.h"

namespace {

// Draws the volume of the frames in msVpDF3GL as blended slices, either from 2D layer textures of
// this frame alone or from the 3D textures of the frames together. DrawData is the entry for one
// axis: it derives the axis weight and the drawing order, scales the caller's alphas in place, and
// then picks the 2D stack, the axis-aligned 3D layers or the camera-normal polygons. The helpers
// rely on the blending state that DrawDataInitSetting sets up and DrawDataEndSetting takes back,
// so drawing belongs between these two. The 3D paths also hold a texture matrix for as long as
// they draw.
PreviewProperty_cls* Property()
{
    return DF3_cls::mspCProperty;
}

// True implies that the property object exists, which is why DrawData reads quality and filter
// from it in the 3D branches without another null test.
bool Use3D()
{
    return Property() != nullptr && Property()->IsUse3DTexture();
}

// The 3D texture's coordinates run over the unit box. The renders put
// sample i of an axis at first + i * step; the texture matrix takes a place
// in the box to the texel of the sample that lies there, so the view shows
// the data where the rendered picture will.
class SampleTextureMatrix {
public:
    // Maps x to x * scale + shift, so that sample i lands on its texel centre (i + 0.5) / size.
    // With n = 5, first = 0 and step = 0.25, scale is 0.8 and shift 0.1: the box edge 0 goes to
    // 0.1 and the edge 1 to 0.9, the centres of the first and last texel.
    explicit SampleTextureMatrix(const DF3_cls& frame)
    {
        double shift[3], scale[3];
        for (int a = 0; a < 3; ++a) {
            const unsigned n = frame.GetCurrSize(a);
            double first = 0.0, step = 1.0;
            if (VolumeSeam_cls::mspFnSamplePlacement != nullptr)
                VolumeSeam_cls::mspFnSamplePlacement(n, &first, &step);
            // An empty axis counts as one sample, which keeps the divisions below finite.
            const double size = std::max(1u, n);
            scale[a] = 1.0 / (step * size);
            shift[a] = (0.5 - first / step) / size;
        }
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        glTranslated(shift[0], shift[1], shift[2]);
        glScaled(scale[0], scale[1], scale[2]);
        // Modelview has to be current again, because DrawData pops its modelview matrix with a
        // bare glPopMatrix, in one branch while this object is still alive.
        glMatrixMode(GL_MODELVIEW);
    }
    // Selects the texture stack itself: in the camera-normal branch it runs after glPopAttrib,
    // which has already restored an earlier matrix mode.
    ~SampleTextureMatrix()
    {
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    // A copy would pop the texture matrix a second time.
    SampleTextureMatrix(const SampleTextureMatrix&) = delete;
    SampleTextureMatrix& operator=(const SampleTextureMatrix&) = delete;
};

} // namespace

// Must be paired with DrawDataEndSetting, since both the attribute stack and the modelview stack
// grow by one here. The attributes are pushed first so that the caller's matrix mode is saved too.
void DF3GL_cls::DrawDataInitSetting()
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Slices are still tested against the depth already drawn but write none, so one translucent
    // slice cannot hide another.
    glDepthMask(GL_FALSE);
    // GL_BLEND gives fragment colour * (1 - texture colour), which is why colour textures hold
    // complemented colours. An alpha-only texture leaves the colour alone and scales just the
    // alpha.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
}

void DF3GL_cls::DrawDataEndSetting()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

// Turns the colour to its opposite hue and keeps its length: red (1, 0, 0) becomes about (0, 0.71,
// 0.71). Black has no length to divide by and stays black.
void DF3GL_cls::GetComplement(const float* colour, float* complement)
{
    const double m = std::sqrt(double(colour[0]) * colour[0] + double(colour[1]) * colour[1] +
                               double(colour[2]) * colour[2]);
    if (m == 0.0) {
        complement[0] = complement[1] = complement[2] = 0.0f;
        return;
    }
    double c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = 1.0 - colour[i] / m;
    const double n = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    for (int i = 0; i < 3; ++i)
        // A grey colour has no hue to turn: it is its own complement.
        complement[i] = static_cast<float>(n > 1e-12 ? c[i] / n * m : colour[i]);
}

// Without a slot, or when the slot has no colour, white is used.
void DF3GL_cls::GetCurrentColour(float* colour, float* complement) const
{
    const float* c = GetPSlot() != nullptr ? GetPSlot()->GetColor() : nullptr;
    for (int i = 0; i < 3; ++i)
        colour[i] = c != nullptr ? c[i] : 1.0f;
    GetComplement(colour, complement);
}

// Weighs one axis by how directly the camera looks along it, so that stacks seen edge-on fade out.
// The direction is divided by the box scale first, which takes it into the unit box. Looking
// straight along the axis gives 1, a 45 degree view about 0.65, and a share of 1/6 or less gives
// 0. A mirrored axis swaps the drawing order.
double DF3GL_cls::CalcAxisWeight(const double* forward, const double* scale, unsigned axis, bool mirror,
                                 bool* reverse)
{
    double v[3];
    // A flat axis adds nothing to the direction instead of dividing by zero.
    for (int a = 0; a < 3; ++a)
        v[a] = scale[a] != 0.0 ? forward[a] / scale[a] : 0.0;
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    const double s = len > 0.0 && axis < 3 ? v[axis] / len : 0.0;
    *reverse = mirror != (s <= 0.0);
    return std::max(0.0, 1.2 * std::fabs(s) - 0.2);
}

// Spreads each frame's opacity over the n slices of the stack: an alpha of 64 with w = 1, b = 1
// and n = 128 becomes 0.5 per slice. Results are capped at 1, and a frame without samples on the
// axis gets 0. The sum tells DrawData whether there is anything to draw.
double DF3GL_cls::ScaleSliceAlphas(double* alphas, const unsigned* sizes, size_t count, double w, double b,
                                   unsigned n)
{
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        alphas[i] = n > 0 && sizes[i] > 0 ? std::min(alphas[i] * w * b / n, 1.0) : 0.0;
        sum += alphas[i];
    }
    return sum;
}

// Expects one alpha per entry of msVpDF3GL and overwrites them, so a caller that draws several
// axes has to supply fresh values for each call. The ages are reset even when nothing gets drawn
// afterwards, except for an axis above 2.
void DF3GL_cls::DrawData(const PositionAndDirection_cls& pose, double* alphas, unsigned axis, const bool* mirror,
                         const double* lower, const double* upper, const double* shade)
{
    if (axis > 2)
        return;
    SetTexAge(0);
    SetDataAge(0);
    const double scale[3] = {msBoxScaleX, msBoxScaleY, msBoxScaleZ};
    bool reverse = false;
    const double w = CalcAxisWeight(pose.mCDir.mFront, scale, axis, mirror != nullptr && mirror[axis], &reverse);
    PreviewProperty_cls* property = Property();
    const bool use3D = Use3D();
    const unsigned type3D = property != nullptr ? property->GetPreviewType3D() : 0u;

    if (use3D && type3D == 1) {
        // The camera-normal polygons draw the whole volume at once.
        if (axis != 0)
            return;
        // More polygons mean less opacity for each: at quality 34 the alphas are multiplied by
        // 0.05.
        const double n = property->GetNQuality();
        for (size_t i = 0; i < msVpDF3GL.size(); ++i)
            alphas[i] *= 1.7 / n;
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushMatrix();
        glEnable(GL_TEXTURE_3D);
        const SampleTextureMatrix samples(*this);
        Draw3DNormalWithOtherGL(pose, alphas, mirror, lower, upper, shade);
        glDisable(GL_TEXTURE_3D);
        glPopMatrix();
        glPopAttrib();
        return;
    }

    // A flat box shows no stack across its flat axis.
    const double b = std::fabs(scale[axis]);
    // Returns before anything is pushed, so the GL stacks stay balanced.
    if (msVpDF3GL.empty() || b == 0.0)
        return;
    std::vector<unsigned> sizes(msVpDF3GL.size());
    for (size_t i = 0; i < msVpDF3GL.size(); ++i)
        sizes[i] = msVpDF3GL[i] != nullptr ? msVpDF3GL[i]->GetCurrSize(static_cast<int>(axis)) : 0u;
    const double sum =
        ScaleSliceAlphas(alphas, sizes.data(), sizes.size(), w, b, GetCurrSize(static_cast<int>(axis)));
    // The 2D stack shows this frame only and takes its alpha from the shared list; if the frame is
    // not listed, the alpha stays 0.
    double own = 0.0;
    for (size_t i = 0; i < msVpDF3GL.size(); ++i)
        if (msVpDF3GL[i] == this)
            own = alphas[i];
    DF3SeqCtrl_cls* ctrl = mspCDF3SeqCtrlLink != nullptr ? mspCDF3SeqCtrlLink : DF3SeqCtrl_cls::mspCThis;
    // Without a control the axis counts as switched on.
    const bool axisOn = ctrl == nullptr || ctrl->mbDrawAxis[axis];
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushMatrix();
    if (sum > 0.0 && axisOn) {
        if (!use3D) {
            // DrawSlice2D lays its quads out as (s, t, layer). These turns carry that to (layer,
            // s, t) for axis 0 and to (s, layer, t) for axis 1; axis 2 already fits. The negative
            // scale undoes the sign that the rotation gives the layer direction.
            if (axis == 0) {
                glRotated(90.0, 1.0, 0.0, 0.0);
                glRotated(90.0, 0.0, 1.0, 0.0);
            } else if (axis == 1) {
                glRotated(90.0, 1.0, 0.0, 0.0);
                glScaled(1.0, 1.0, -1.0);
            }
            DrawSlice(axis, reverse, lower, upper, static_cast<float>(own));
        } else if (type3D == 0) {
            glEnable(GL_TEXTURE_3D);
            glBindTexture(GL_TEXTURE_3D, Get3DName());
            const int filter = property->GetGLTexFilter();
            glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, filter);
            // Ends with this block, so the texture matrix is popped before the modelview matrix
            // below.
            const SampleTextureMatrix samples(*this);
            DrawSlice3DWithOtherGL(axis, reverse, lower, upper, alphas, shade);
            glDisable(GL_TEXTURE_3D);
        }
    }
    glPopMatrix();
    glPopAttrib();
}

// Draws this frame's 2D layers between lower and upper, in the order that reverse asks for. The
// shift comes after DrawData's rotation and centres the unit box on the origin, whatever the axis.
void DF3GL_cls::DrawSlice(unsigned axis, bool reverse, const double* lower, const double* upper, float alpha)
{
    float colour[3], complement[3];
    GetCurrentColour(colour, complement);
    glTranslated(-0.5, -0.5, -0.5);
    const unsigned n = GetCurrSize(static_cast<int>(axis));
    double s0, s1, t0, t1;
    GetSliceExtent(axis, lower, upper, &s0, &s1, &t0, &t1);
    glEnable(GL_TEXTURE_2D);
    const unsigned k = DF3Sequence_cls::msCDownSizeLayer.mAValue[axis];
    for (int layer : GetSliceLayers(n, k, lower[axis], upper[axis], reverse))
        DrawSlice2D(axis, layer, s0, s1, t0, t1, colour, complement, alpha);
}

// A layer outside the list of texture names is skipped, so a stack that is only partly there can
// still be drawn.
void DF3GL_cls::DrawSlice2D(unsigned axis, int layer, double s0, double s1, double t0, double t1,
                            const float* colour, const float* complement, float alpha)
{
    const std::vector<unsigned int>& names = mVSliceNames[axis];
    const unsigned n = GetCurrSize(static_cast<int>(axis));
    if (layer < 0 || static_cast<size_t>(layer) >= names.size() || n == 0)
        return;
    glBindTexture(GL_TEXTURE_2D, names[static_cast<size_t>(layer)]);
    // The slice lies in the middle of its layer: layer 0 of 4 is at 0.125, layer 3 at 0.875.
    const float z = static_cast<float>((layer + 0.5) / n);
    const float fs0 = static_cast<float>(s0), fs1 = static_cast<float>(s1);
    const float ft0 = static_cast<float>(t0), ft1 = static_cast<float>(t1);
    // Positions double as texture coordinates, so narrowing the extent crops the picture rather
    // than squeezing it. The quad is a lambda because an emboss pass draws it once more before the
    // colour pass.
    auto quad = [&] {
        glBegin(GL_QUADS);
        glTexCoord2f(fs0, ft0);
        glVertex3f(fs0, ft0, z);
        glTexCoord2f(fs1, ft0);
        glVertex3f(fs1, ft0, z);
        glTexCoord2f(fs1, ft1);
        glVertex3f(fs1, ft1, z);
        glTexCoord2f(fs0, ft1);
        glVertex3f(fs0, ft1, z);
        glEnd();
    };
    const DrawDataBoxBase_cls blend(mspCDF3SeqCtrlLink, Property());
    if (blend.IsEmboss() && blend.BeginEmboss(colour, complement, alpha))
        quad();
    blend.BeginColourPass(colour, alpha);
    quad();
}

// Gathers colour, texture name, validity and fog per frame, then hands all frames to one method
// object. CalcAllSlice comes first because DrawAllSliceWithOtherGL is given no pose or limits of
// its own. Index j means the same frame in each array, so a null frame keeps its place as an
// invalid entry.
void DF3GL_cls::Draw3DNormalWithOtherGL(const PositionAndDirection_cls& pose, const double* alphas,
                                        const bool* /*mirror*/, const double* lower, const double* upper,
                                        const double* shade)
{
    PreviewProperty_cls* property = Property();
    Draw3DTexBoxA_cls method(mspCDF3SeqCtrlLink, property);
    method.CalcAllSlice(pose, lower, upper);
    const size_t count = msVpDF3GL.size();
    std::vector<std::array<float, 3>> colours(count), complements(count);
    std::vector<int> names(count, -1);
    // A plain array, since std::vector<bool> packs its bits and has no bool pointer to pass on.
    std::unique_ptr<bool[]> valid(new bool[count]);
    for (size_t j = 0; j < count; ++j) {
        DF3GL_cls* frame = msVpDF3GL[j];
        valid[j] = false;
        if (frame == nullptr) {
            colours[j] = complements[j] = {0.0f, 0.0f, 0.0f};
            continue;
        }
        frame->GetCurrentColour(colours[j].data(), complements[j].data());
        const FilterCtrl_cls* chain = frame->GetPSlot() != nullptr ? frame->GetPSlot()->GetPFilterCtrl() : nullptr;
        // A frame whose upload is unfinished is left out until it is done.
        valid[j] = chain != nullptr && chain->GetVolumeValidity() != 0 && frame->IsTexDrawable() &&
                   frame->IsBuilt3D();
        if (valid[j])
            names[j] = static_cast<int>(frame->Get3DName());
    }
    // White leaves the table's colour as it is: 1 * (1 - stored complement) gives the colour back.
    // Frames whose colour type is 0 keep their slot colour as a tint.
    if (property != nullptr && property->GetTextureType() == PreviewProperty_cls::TEXTURE_RGBA) {
        // The RGBA texture carries the colour.
        for (size_t j = 0; j < count; ++j) {
            const FilterCtrl_cls* chain = msVpDF3GL[j] != nullptr && msVpDF3GL[j]->GetPSlot() != nullptr
                                              ? msVpDF3GL[j]->GetPSlot()->GetPFilterCtrl()
                                              : nullptr;
            if (chain != nullptr && chain->GetVolumeColorType() != 0)
                colours[j] = {1.0f, 1.0f, 1.0f};
        }
    }
    // Each frame's slot fog aimed at the volume: absorption, emission and
    // colour (black when no fog qualifies).
    std::vector<std::array<float, 5>> fogs(count, std::array<float, 5>{0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    for (size_t j = 0; j < count; ++j) {
        FilterCtrl_cls* chain = msVpDF3GL[j] != nullptr && msVpDF3GL[j]->GetPSlot() != nullptr
                                    ? msVpDF3GL[j]->GetPSlot()->GetPFilterCtrl()
                                    : nullptr;
        if (chain == nullptr)
            continue;
        fogs[j][0] = static_cast<float>(chain->GetFogAbsorption());
        fogs[j][1] = static_cast<float>(chain->GetFogEmission());
        float rgb[3] = {0.0f, 0.0f, 0.0f};
        // A distance of -1 means no fog qualifies; the colour then stays black, while absorption
        // and emission are still passed.
        if (chain->GetFogDistAndClr(rgb, _("Volume")) != -1.0)
            std::copy(rgb, rgb + 3, fogs[j].begin() + 2);
    }
    const double n = property != nullptr ? property->GetNQuality() : 32.0;
    const int filter = property != nullptr ? property->GetGLTexFilter() : GL_LINEAR;
    // The casts read each std::array as a row of floats, so the element types must stay tightly
    // packed with exactly 3 or 5 floats.
    method.DrawAllSliceWithOtherGL(alphas, static_cast<int>(count), filter,
                                   reinterpret_cast<const float(*)[3]>(colours.data()),
                                   reinterpret_cast<const float(*)[3]>(complements.data()), names.data(), 6.8 / n,
                                   valid.get(), shade, reinterpret_cast<const float(*)[5]>(fogs.data()));
}

// Draws the layers of one axis for all frames together, with alphas that DrawData has already
// scaled. Here a frame that is not ready is marked by texture name 0, which GL never hands out for
// a generated texture, whereas the camera-normal method uses -1 and a validity flag.
void DF3GL_cls::DrawSlice3DWithOtherGL(unsigned axis, bool reverse, const double* lower, const double* upper,
                                       const double* alphas, const double* shade)
{
    const size_t count = msVpDF3GL.size();
    std::vector<std::array<float, 3>> colours(count), complements(count);
    std::vector<unsigned> names(count, 0u);
    for (size_t i = 0; i < count; ++i) {
        DF3GL_cls* frame = msVpDF3GL[i];
        if (frame == nullptr) {
            colours[i] = complements[i] = {0.0f, 0.0f, 0.0f};
            continue;
        }
        frame->GetCurrentColour(colours[i].data(), complements[i].data());
        // A frame whose upload is unfinished is left out until it is done.
        if (frame->IsTexDrawable() && frame->IsBuilt3D())
            names[i] = frame->Get3DName();
    }
    // The slice count comes from this frame, the same count by which DrawData divided the alphas;
    // the two have to agree for the opacity to come out right.
    const double n = GetCurrSize(static_cast<int>(axis));
    Draw3DTexBoxB_cls method(mspCDF3SeqCtrlLink, Property());
    method.DrawSlice3DWithOtherGL(axis, static_cast<int>(count), n, reverse,
                                  reinterpret_cast<const float(*)[3]>(colours.data()),
                                  reinterpret_cast<const float(*)[3]>(complements.data()), names.data(), lower, upper,
                                  alphas, shade);
}
