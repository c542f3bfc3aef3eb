// The stream lines in the views: line strips thinned by the line density,
// in the material's one colour or with a colour pattern that flows along
// the lines frame by frame, and points that move one position per frame.
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "animation/clsPositionAndDirection.h"
#include "objects/clsPovStreamLine.h"
#include "volume/clsDF3GL.h"
#include "surfaces/clsTexProperty.h"
#include "surfaces/clsTextureMapping.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {

// The one-dimensional colour texture of a colour-curve material, made
// afresh at each draw from the curve's texels.
GLuint UploadStreamLineCurveTexture(const TexProperty_cls* material)
{
    unsigned char texels[TextureMapping_cls::kTexels * 4];
    TextureMapping_cls::FillTexels(texels, material->ColorTypeIndex(), 1.0, false);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_1D, name);
    // Only one texture level is uploaded. The default minifying filter expects mipmaps, and with
    // it the texture would count as incomplete and not be applied.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, TextureMapping_cls::kTexels, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // The caller owns the name; DrawBox deletes it once the lines are drawn.
    return name;
}

} // namespace

// Works out a spacing M and an offset o that grows by one per frame, then lists o, o + M, o + 2M
// and so on up to the line's end. Points therefore move one position per frame, and a new one
// enters at the start every M frames.
void PovStreamLine_cls::GetPointIndices(int i, int frame, const unsigned char* density, std::vector<int>* out) const
{
    out->clear();
    const PovStreamLineData_cls& data = *const_cast<PovStreamLine_cls*>(this)->GetPCData();
    const int L = mStreamLength;
    // Also keeps the division by the point number below from meeting zero.
    if (data.mCPointNum.mValue <= 0 || i < 0 || i >= mLineCount || L <= 0)
        return;
    const int P = L / data.mCPointNum.mValue;
    int M;
    long long o;
    if (density != nullptr) {
        const float* seed = mVpLinePoint[static_cast<size_t>(i)];
        int cell[3];
        for (int a = 0; a < 3; ++a) {
            const float u = static_cast<float>(mANumGrid[a]) * seed[a];
            // Written as a negated comparison so that NaN lands in cell 0 along with negative
            // values. The cap at 1e9 keeps the cast within an int, and the last cell takes
            // whatever lies beyond the grid.
            cell[a] = !(u > 0) ? 0 : std::min(static_cast<int>(std::min(u, 1e9f)), mANumGrid[a] - 1);
        }
        const size_t at = static_cast<size_t>(cell[2]) * static_cast<size_t>(mLayerStride) +
                          static_cast<size_t>(mANumGrid[0]) * cell[1] + cell[0];
        // Denser voxels at the seed give closer points. With P = 100, a voxel of 16 gives M = 49,
        // a voxel of 255 gives 3, which is raised to 30, and a voxel of 0 gives about 80000, more
        // than most lines hold.
        const float factor = static_cast<float>(8.0 / (density[at] + 0.01));
        M = std::max(30, static_cast<int>(std::min(P * factor, 1e9f)));
        // The stored phase spreads the lines over the cycle: with M = 50, a phase of one half and
        // frame 30, the offset is (25 + 30) % 50 = 5.
        o = (static_cast<long long>(mpRandomPhase[i] / 2147483648.0 * M) + frame) % M;
    } else {
        // The factor is 8 / 16.01, what the branch above gives for a voxel of 16, but without the
        // lower limit of 30.
        M = static_cast<int>(0.4996877f * static_cast<float>(P));
        // Too few points per line for a spacing: no moving points.
        if (M <= 0)
            return;
        // A fixed pseudo-random phase per line; reduced before the frame is
        // added, so the line's value is not lost in the modulo.
        std::srand(static_cast<unsigned>(i));
        o = (std::rand() % M + static_cast<long long>(frame)) % M;
    }
    // The remainder takes the sign of the frame: frame -10 with no phase and M = 50 gives -10,
    // which becomes 40.
    if (o < 0)
        o += M;
    for (long long m = o; m < L; m += M)
        out->push_back(static_cast<int>(m));
}

void PovStreamLine_cls::DrawBox(int frame)
{
    PovStreamLineData_cls& data = *GetPCData();
    if (!IsValid() || mStreamLength <= 0 || mLineCount <= 0)
        return;
    const int nx = mANumGrid[0], ny = mANumGrid[1], nz = mANumGrid[2];
    // The scale below divides by n - 1.
    if (nx < 2 || ny < 2 || nz < 2)
        return;
    double min[3] = {0, 0, 0};
    double max[3] = {1, 1, 1};
    GetClippingInformation(min, max, GetName() + wxT("_Clip"));
    // Saves the server-side state for the matching pop at the end. Client array state is not part
    // of it, which is why the vertex array is switched off by hand.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    TexProperty_cls& tex = data.mCTexProperty;
    float lineAlpha = 1.0f;
    bool visible = true;
    // An alpha of 0 hides the lines alone; the points have an alpha of their own.
    if (tex.mCTransmitType.mValue != 0) {
        lineAlpha = static_cast<float>(tex.GetLinkedParam());
        visible = lineAlpha != 0.0f;
    }
    const unsigned char* density = GetOwnSlotDensity();
    const float* colour = tex.mCColorArray.mAValue;
    glColor4f(colour[0], colour[1], colour[2], lineAlpha);
    // Picks up a line density changed since the last construction or draw.
    RefreshDrawIndex();
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glPushMatrix();
    glTranslated(0.5 / nx, 0.5 / ny, 0.5 / nz);
    glScaled(static_cast<double>(nx) / (nx - 1), static_cast<double>(ny) / (ny - 1),
             static_cast<double>(nz) / (nz - 1));
    glTranslated(-0.5, -0.5, -0.5);
    const int n[3] = {nx, ny, nz};
    // The last voxel centre lies at (n - 1) / n, so nothing is drawn past it.
    for (int a = 0; a < 3; ++a)
        max[a] = std::min(max[a], static_cast<double>(n[a] - 1) / n[a]);
    // A plane keeps what makes its sum non-negative: the first keeps x >= min[0], the second x <=
    // max[0].
    const GLdouble planes[6][4] = {{1, 0, 0, -min[0]}, {-1, 0, 0, max[0]}, {0, 1, 0, -min[1]},
                                   {0, -1, 0, max[1]}, {0, 0, 1, -min[2]}, {0, 0, -1, max[2]}};
    // OpenGL transforms a clip plane by the modelview matrix in force when it is given. Set after
    // the transforms above, the planes are in the same units as the line points.
    for (int p = 0; p < 6; ++p) {
        glClipPlane(static_cast<GLenum>(GL_CLIP_PLANE0 + p), planes[p]);
        glEnable(static_cast<GLenum>(GL_CLIP_PLANE0 + p));
    }
    glLineWidth(std::max(0.0f, data.mCLineWidth.mValue));
    glEnableClientState(GL_VERTEX_ARRAY);
    const int L = mStreamLength;
    int m = L;
    // With animation on, a line grows by one point per frame from the start frame: start 10 and
    // frame 60 give 50 points, and up to frame 10 nothing is drawn. The difference is taken in 64
    // bits so that it cannot overflow.
    if (data.mCAnimation.mValue != 0)
        m = static_cast<int>(std::min<long long>(static_cast<long long>(frame) - data.mCInitAnim.mValue, L));
    // The element list has 2400 entries; a longer line (from a project) is
    // drawn up to there.
    m = std::min(m, 2400);
    GLuint texture = 0;
    if (m > 0 && visible) {
        if (tex.mCColorType.mValue != 0) {
            texture = UploadStreamLineCurveTexture(&tex);
            glEnable(GL_TEXTURE_1D);
            // White under GL_MODULATE lets the curve's colours through unchanged and applies just
            // the line alpha.
            glColor4f(1, 1, 1, lineAlpha);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            DrawLinesColorCurveA(frame, m);
        } else {
            DrawLinesMonoColorA(m);
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_1D);
    if (texture != 0)
        glDeleteTextures(1, &texture);
    const double* current = data.GetPInterpolated();
    const float pointSize = current != nullptr ? static_cast<float>(current[PovStreamLineData_cls::kPointSize]) : 1;
    const float a = current != nullptr ? static_cast<float>(current[PovStreamLineData_cls::kPointAlpha]) : 1;
    glPointSize(std::max(1.0f, pointSize));
    const float* pc = data.mCPointColor.mAValue;
    glColor4f(pc[0], pc[1], pc[2], a);
    glBegin(GL_POINTS);
    if (data.mCPointNum.mValue != 0 && a > 0 && data.mCShowPoints.mValue) {
        std::vector<int> points;
        // Goes over all lines, not the draw list, so thinning the lines does not thin the points.
        for (int i = 0; i < mLineCount; ++i) {
            GetPointIndices(i, frame, density, &points);
            const float* line = mVpLinePoint[static_cast<size_t>(i)];
            for (int k : points)
                glVertex3fv(line + 3 * k);
        }
    }
    glEnd();
    glLineWidth(1);
    glPointSize(1);
    for (int p = 5; p >= 0; --p)
        glDisable(static_cast<GLenum>(GL_CLIP_PLANE0 + p));
    glPopMatrix();
    glPopAttrib();
}

void PovStreamLine_cls::DrawLinesMonoColorA(int m)
{
    // Needs m to be at most the line length and the 2400 entries of the element list; DrawBox
    // limits it to both.
    for (unsigned int i : mVDrawIndex) {
        if (i >= static_cast<unsigned int>(mLineCount))
            continue;
        glVertexPointer(3, GL_FLOAT, 0, mVpLinePoint[i]);
        glDrawElements(GL_LINE_STRIP, m, GL_UNSIGNED_INT, msAIndexList);
    }
}

void PovStreamLine_cls::DrawLinesColorCurveA(int frame, int m)
{
    const int L = mStreamLength;
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Lies in 1..L and falls by one per frame, which moves the pattern one point towards the
    // line's end. For L = 100, frame 0 gives point 0 entry 100, and frame 30 (shift 70) gives that
    // entry to point 30. The double remainder handles negative frames.
    const int shift = L - ((frame % L) + L) % L;
    for (unsigned int i : mVDrawIndex) {
        if (i >= static_cast<unsigned int>(mLineCount))
            continue;
        glVertexPointer(3, GL_FLOAT, 0, mVpLinePoint[i]);
        glTexCoordPointer(1, GL_FLOAT, 0, mpClrCoord + shift);
        glDrawElements(GL_LINE_STRIP, m, GL_UNSIGNED_INT, msAIndexList);
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
