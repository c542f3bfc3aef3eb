/*
 * Loads a quad mesh from a text file and draws the bound texture through it, so that the mesh's
 * texture coordinates warp the picture. ReadWavefrontObject fills the arrays and lets
 * CheckGeometry decide whether the mesh is usable; DrawMesh divides by the extents found there and
 * draws nothing unless mbLoaded is set. The coordinates as read stay in mVU and mVV, while mVUT
 * and mVVT are rebuilt from them at each change of the dome settings, so successive changes do not
 * add up.
 */
#include "views/clsDistortion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include <GL/gl.h>

#include "animation/clsPositionAndDirection.h"
#include "base/clsAsciiReader.h"
#include "base/clsCLocale.h"
#include "base/clsFilename.h"
#include "animation/clsGLPerspective.h"

namespace {

// Reads up to three numbers after the record's word; missing ones are 0.
// False when one is not finite as a float (nan, inf, 1e999, 1e308).
bool ReadNumbers(const char* p, float* out)
{
    // When nothing parses, p stays where it is and the remaining numbers become 0 as well: "0.5
    // 0.25" gives 0.5, 0.25 and 0.
    for (int k = 0; k < 3; ++k) {
        char* end = nullptr;
        const double value = CLocale_cls::Strtod(p, &end);
        if (end == p) {
            out[k] = 0.0f;
            continue;
        }
        // The bound lies below the largest float, about 3.4e38, so the cast that follows cannot
        // overflow.
        if (!std::isfinite(value) || std::fabs(value) > 3.0e38)
            return false;
        out[k] = static_cast<float>(value);
        p = end;
    }
    return true;
}

// One "a/b/c" corner; false unless all three indices are there.
bool ReadCorner(const char*& p, int* index)
{
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (*p != '/')
                return false;
            ++p;
        }
        char* end = nullptr;
        const long value = std::strtol(p, &end, 10);
        if (end == p)
            return false;
        // Clamping comes before narrowing: where long has 64 bits, 4294967297 would otherwise turn
        // into index 1 and pass for a real one.
        index[k] = static_cast<int>(std::clamp<long>(value, -1, 1L << 30));
        p = end;
    }
    return true;
}

std::string FirstWord(const std::string& line, size_t& after)
{
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) {
        // For a blank line the position is the end of the line, so a caller that goes on parsing
        // there meets the terminating zero.
        after = line.size();
        return std::string();
    }
    const size_t stop = line.find_first_of(" \t\r", start);
    after = stop == std::string::npos ? line.size() : stop;
    return line.substr(start, after - start);
}

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

} // namespace

bool Distortion_cls::ReadWavefrontObject(const wxString& path)
{
    // Only a plain file: opening a pipe put in its place would wait for a
    // writer, and start-up with it.
    std::string bytes;
    // The arrays are cleared only after this succeeds, so a failed read leaves an earlier mesh and
    // mbLoaded as they were.
    if (!FilenameWX_cls::ReadWholeFile(path, bytes))
        return false;
    AsciiReader_cls::UnifyLineEnds(bytes);
    std::istringstream in(bytes);
    mVX.clear();
    mVY.clear();
    mVZ.clear();
    mVU.clear();
    mVV.clear();
    mVVertexIndex.clear();
    mVTexIndex.clear();
    std::string line;
    for (int i = 0; i < 3 && std::getline(in, line); ++i) {
    }
    bool faces = false;
    while (std::getline(in, line)) {
        size_t after = 0;
        const std::string word = FirstWord(line, after);
        if (word == "s") {
            faces = true;
            break;
        }
        float n[3];
        // The numbers are parsed for other records too, but a failure counts only for "v" and
        // "vt".
        if (!ReadNumbers(line.c_str() + after, n) && (word == "v" || word == "vt")) {
            // A mesh with a point that is no number cannot be drawn.
            faces = false;
            // Emptying mVX is enough to reject the mesh: CheckGeometry then finds an extent of 0.
            mVX.clear();
            break;
        }
        if (word == "v") {
            mVX.push_back(n[0]);
            mVY.push_back(n[1]);
            mVZ.push_back(n[2]);
        } else if (word == "vt") {
            mVU.push_back(Clamp01(n[0]));
            mVV.push_back(Clamp01(n[1]));
        }
    }
    if (faces)
        std::getline(in, line); // the line after "s" holds nothing the mesh needs
    while (faces && std::getline(in, line)) {
        size_t after = 0;
        if (FirstWord(line, after).empty())
            continue;
        const char* p = line.c_str() + after;
        // Each corner holds vertex, texture and normal index; the third must be present but is not
        // used.
        int corner[4][3];
        bool ok = true;
        for (int c = 0; c < 4 && ok; ++c) {
            while (*p == ' ' || *p == '\t')
                ++p;
            ok = ReadCorner(p, corner[c]);
        }
        // A face that points outside the arrays would read past them.
        for (int c = 0; c < 4 && ok; ++c) {
            // Indices in the file count from 1, so an index equal to the array size is still
            // valid.
            ok = corner[c][0] >= 1 && corner[c][0] <= static_cast<int>(mVX.size()) && corner[c][1] >= 1 &&
                 corner[c][1] <= static_cast<int>(mVU.size());
        }
        if (!ok)
            continue;
        // Four entries in a row make one quad, which DrawMesh and GetFaceNum rely on. Corners are
        // stored only once all four have passed, so the grouping cannot slip.
        for (const auto& c : corner) {
            mVVertexIndex.push_back(c[0]);
            mVTexIndex.push_back(c[1]);
        }
    }
    // Until UpdateTransformedTex runs, the transformed coordinates equal those read.
    mVUT = mVU;
    mVVT = mVV;
    // A flat mesh cannot be scaled onto the screen.
    mbLoaded = CheckGeometry();
    return mbLoaded;
}

bool Distortion_cls::CheckGeometry()
{
    float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    for (size_t i = 0; i < mVX.size(); ++i) {
        minX = std::min(minX, mVX[i]);
        maxX = std::max(maxX, mVX[i]);
        minZ = std::min(minZ, mVZ[i]);
        maxZ = std::max(maxZ, mVZ[i]);
    }
    mXExtent = maxX - minX;
    mZExtent = maxZ - minZ;
    // Two finite values can still lie too far apart for a float: 3e38 minus -3e38 is infinite, and
    // the scale in DrawMesh would become 0. An empty mesh fails on its zero extents.
    return mXExtent > 0.0f && mZExtent > 0.0f && std::isfinite(mXExtent) && std::isfinite(mZExtent);
}

void Distortion_cls::SetGLSetting(int width, int height)
{
    GLPerspective_cls projection(width, height, 45.0, 0.003, 500.0);
    projection.SetPerspective(false);
    PositionAndDirection_cls pose(0, -10, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0);
    pose.SetAncPos(0.0, 0.0, 0.0);
    projection.SetViewportOnGL();
    projection.SetPerspectiveOnGL(&pose);
    projection.SetModelOrProjectionViewOnGL(&pose, GL_MODELVIEW);
}

void Distortion_cls::DrawMesh(double aspect, double uScale, int flip, const std::vector<float>& u,
                              const std::vector<float>& v)
{
    if (!mbLoaded)
        return;
    const double us = uScale != 0.0 ? uScale : 1.0;
    glPushMatrix();
    // Fits the mesh to a height of 10 and a width of 10 times aspect: an x extent of 2 at aspect
    // 1.5 gives a factor of 7.5 and a width of 15.
    const double sx = aspect * 10.0 / mXExtent;
    glScaled(sx, sx, 10.0 / mZExtent);
    glBegin(GL_QUADS);
    for (size_t c = 0; c < mVVertexIndex.size(); ++c) {
        const size_t t = static_cast<size_t>(mVTexIndex[c] - 1);
        const size_t k = static_cast<size_t>(mVVertexIndex[c] - 1);
        const double tv = flip == -1 ? 1.0 - v[t] : v[t];
        // A uScale of 2 maps u from 0..1 to 0.25..0.75, keeping the centre at 0.5.
        glTexCoord2d((u[t] - 0.5) / us + 0.5, tv);
        glVertex3f(mVX[k], mVY[k], -mVZ[k]);
    }
    glEnd();
    glPopMatrix();
}

void Distortion_cls::GLDrawDistortedTextureOrg(double aspect, double uScale, int flip)
{
    DrawMesh(aspect, uScale, flip, mVU, mVV);
}

void Distortion_cls::GLDrawDistortedTexture(double aspect, double uScale, bool transformed, int flip)
{
    if (transformed)
        DrawMesh(aspect, uScale, flip, mVUT, mVVT);
    else
        GLDrawDistortedTextureOrg(aspect, uScale, flip);
}

void Distortion_cls::UpdateTransformedTex(double rotation, double tilt, double fov)
{
    mRotation = rotation;
    mTilt = tilt;
    mFov = fov;
    mVUT = mVU;
    mVVT = mVV;
    const float pi = 3.14159f;
    const float f = static_cast<float>(fov);
    const float t = static_cast<float>(tilt) * pi / 180.0f;
    const float r = static_cast<float>(rotation) * pi / 180.0f;
    // With no tilt and 180 degrees the mapping below returns its input, so it is skipped to spare
    // the coordinates its rounding.
    const bool dome = !(tilt == 0.0 && fov == 180.0);
    for (size_t i = 0; i < mVUT.size(); ++i) {
        float u = mVUT[i], v = mVVT[i];
        if (dome) {
            // The distance from the centre becomes an angle from the dome's axis. With fov 90 and
            // no tilt, u = 1, v = 0.5 gives a = 0.25 and theta = 45 degrees, and the way back
            // yields u = 0.75.
            const float a = (u - 0.5f) * f / 180.0f;
            const float b = (v - 0.5f) * f / 180.0f;
            const float phi = std::atan2(b, a);
            const float theta = pi * std::sqrt(a * a + b * b);
            const float x = std::sin(theta) * std::cos(phi);
            const float y = std::sin(theta) * std::sin(phi);
            const float z = std::cos(theta);
            const float y2 = y * std::cos(t) + z * std::sin(t);
            const float z2 = -y * std::sin(t) + z * std::cos(t);
            const float phi2 = std::atan2(y2, x);
            // Rounding can push z2 slightly past 1, where acos would return NaN.
            const float theta2 = std::acos(std::clamp(z2, -1.0f, 1.0f));
            u = 0.5f + std::cos(phi2) * theta2 / pi;
            v = 0.5f + std::sin(phi2) * theta2 / pi;
        }
        // No turn keeps the coordinates exact.
        if (rotation != 0.0) {
            const float du = u - 0.5f, dv = v - 0.5f;
            u = du * std::cos(r) - dv * std::sin(r) + 0.5f;
            v = du * std::sin(r) + dv * std::cos(r) + 0.5f;
        }
        // Turning can carry a point off the texture: (1, 1) turned by 45 degrees lands at v =
        // 1.207 and is held at 1.
        mVUT[i] = Clamp01(u);
        mVVT[i] = Clamp01(v);
    }
}
