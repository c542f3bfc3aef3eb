// The velocity arrows in the views: one line from tail to head and two
// barbs across the viewing direction, so that heads are seen open.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "animation/clsPositionAndDirection.h"
#include "objects/clsPovVelField.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"

// Collects the arrows first and touches GL state afterwards, so the early returns need no
// clean-up. From the attribute push on, control has to reach the end, where glEnd and both pops
// restore what the caller had.
void PovVelField_cls::DrawBox()
{
    if (!IsValid())
        return;
    std::vector<VelocityArrow_str> arrows;
    // Without a readable field there is no grid for the transform either.
    if (!CollectArrowsFromSlots(&arrows) || arrows.empty())
        return;
    PovVelFieldData_cls& data = *GetPCData();
    TexProperty_cls& tex = data.mCTexProperty;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    const float* c = tex.mCColorArray.mAValue;
    // Transmit type 0 draws opaque; otherwise the opacity comes through the link to kAlpha that
    // the constructor set up.
    const float alpha = tex.mCTransmitType.mValue == 0 ? 1.0f : static_cast<float>(tex.GetLinkedParam());
    glColor4f(c[0], c[1], c[2], alpha);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    // A successful read means at least 2 voxels per axis, so the divisions by n - 1 below are
    // defined. The scale stretches the span of voxel centres to full width: with n = 5 it runs
    // from 0 to 0.8, and 0.8 * 1.25 = 1.
    const int nx = mANumGrid[0], ny = mANumGrid[1], nz = mANumGrid[2];
    glTranslated(0.5 / nx, 0.5 / ny, 0.5 / nz);
    glScaled(static_cast<double>(nx) / (nx - 1), static_cast<double>(ny) / (ny - 1),
             static_cast<double>(nz) / (nz - 1));
    glTranslated(-0.5, -0.5, -0.5);
    glLineWidth(std::max(0.0f, data.mCArrowWidth.mValue));
    glDisable(GL_TEXTURE_1D);
    // Line width and the enable switches cannot change between glBegin and glEnd, so they are set
    // above; the colour may still change per vertex.
    glBegin(GL_LINES);
    const float L = data.mCArrowLength.mValue;
    const float h = data.mCArrowHeadSize.mValue;
    const int t = tex.ColorTypeIndex();
    // Type 0 is the plain colour set above. Other types colour by speed, with t - 1 as the
    // zero-based choice passed to the curves.
    CustomColor_cls* curves = t != 0 ? GCColoring.GetCustomColorLink() : nullptr;
    const double* front = mspCCamPos != nullptr ? mspCCamPos->mCDir.mFront : nullptr;
    for (const VelocityArrow_str& arrow : arrows) {
        // Leaves the loop instead of the method, so that glEnd and the pops still run.
        if (front == nullptr)
            break;
        const float* v = arrow.mV;
        // The cross product of velocity and viewing direction is perpendicular to both, so barbs
        // spread along it lie across the view.
        double cr[3] = {v[1] * front[2] - v[2] * front[1], v[2] * front[0] - v[0] * front[2],
                        v[0] * front[1] - v[1] * front[0]};
        const double cl = std::sqrt(cr[0] * cr[0] + cr[1] * cr[1] + cr[2] * cr[2]);
        // Along the viewing direction an arrow would be a dot.
        if (cl == 0.0)
            continue;
        if (curves != nullptr) {
            const std::vector<float> col = curves->GetV4CustomColor(arrow.mSpeed, true, t - 1, 1);
            if (col.size() >= 3)
                glColor4f(std::clamp(col[0], 0.0f, 1.0f), std::clamp(col[1], 0.0f, 1.0f),
                          std::clamp(col[2], 0.0f, 1.0f), 1.0f);
        }
        float H[3], W1[3], W2[3];
        for (int a = 0; a < 3; ++a) {
            // Dividing by the box scale turns a length into box fractions per axis. With L = 0.2,
            // v = 0.4 and scale 2, the head lies 0.04 from the tail on that axis.
            H[a] = static_cast<float>(arrow.mP[a] + L * v[a] / msABoxScale[a]);
            const double d = v[a] / arrow.mSpeed;
            // Dividing by cl makes the sideways step independent of speed. At head size 1 a barb
            // goes back 0.04 and out 0.02, about 27 degrees from the shaft.
            const double side = cr[a] / cl * 0.02;
            W1[a] = static_cast<float>(H[a] + (side - 0.04 * d) * h / msABoxScale[a]);
            W2[a] = static_cast<float>(H[a] + (-side - 0.04 * d) * h / msABoxScale[a]);
        }
        // GL_LINES takes vertices in pairs, so the head is repeated to start both barbs.
        glVertex3fv(arrow.mP);
        glVertex3fv(H);
        glVertex3fv(H);
        glVertex3fv(W1);
        glVertex3fv(H);
        glVertex3fv(W2);
    }
    glEnd();
    glLineWidth(1);
    glPopMatrix();
    glPopAttrib();
}
