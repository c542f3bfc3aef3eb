// The stream lines in a POV-Ray scene: a finish, a texture and five macros,
// one union of tube segments along the drawn lines and one union of spheres
// that travel along every line from frame to frame. Tubes and spheres are
// written by the pool's workers into buffers of their own, joined in worker
// order so that the text never depends on thread timing.
#include <algorithm>
#include <cmath>

#include "base/clsCLocale.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterCtrl.h"
#include "objects/clsPovStreamLine.h"
#include "preview/clsColoring.h"
#include "preview/clsCustomColor.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {

// 4: both ends inside the box shrunk by the radius r; 0: both outside the
// box grown by it. The box runs from 0 to face per axis: the grid's + faces
// lie at (n - 1) / n, where the scene's periodic scale puts the data box's
// faces. Every comparison is strict.
int CheckWithinBox(const float* a, const float* b, float r, const float* face)
{
    // Tests one point against a box whose lower faces lie at l and whose upper faces are moved out
    // by grow, or in when it is negative.
    auto inside = [face](const float* p, float l, float grow) {
        for (int k = 0; k < 3; ++k)
            if (!(p[k] > l && p[k] < face[k] + grow))
                return false;
        return true;
    };
    // An end in the shrunk box lies in the grown one too and counts twice; an end near a face
    // counts once. With r = 0.01, one end mid-box and the other at 0.005 from a face give 3, so
    // that tube has to be cut at the box.
    return int(inside(a, r, -r)) + int(inside(b, r, -r)) + int(inside(a, -r, r)) + int(inside(b, -r, r));
}

bool CheckWithinBoxPoint(const float* p, const float* face)
{
    // Faces count as inside here, unlike in the tube test.
    return p[0] >= 0 && p[0] <= face[0] && p[1] >= 0 && p[1] <= face[1] && p[2] >= 0 && p[2] <= face[2];
}

// Where the grid's + faces lie in its own units: (n - 1) / n per axis.
void GridFaces(const int* num, float* face)
{
    // A grid of 5 voxels gives 0.8. An axis with a single voxel would give a box of no thickness,
    // so it takes 1.
    for (int a = 0; a < 3; ++a)
        face[a] = num[a] > 1 ? static_cast<float>(num[a] - 1) / static_cast<float>(num[a]) : 1.0f;
}

// What the tube workers share.
struct TubeJob_str {
    // Each worker gets a copy of this struct, but the scale and colour pointers stay borrowed from
    // AppendPovText and the object, which must keep them until the workers end. mpColor holds
    // three floats per line point and is read when mColorType is not 0.
    int mFrame = 0;
    int mStreamLength = 0;
    int mColorType = 0;
    int mSkip = 1;
    bool mbAnimation = false;
    int mInitAnim = 0;
    const double* mpScale = nullptr;
    const float* mpColor = nullptr;
    float mRadius = 0;
    float mFace[3] = {1.0f, 1.0f, 1.0f};
};

// Appends the tube text of one line.
void PushBackSingleStreamLine(wxString* out, const float* line, const TubeJob_str& job)
{
    const int L = job.mStreamLength;
    int n = L;
    // With animation on, the tube reaches as far as the frames since the start frame, and nothing
    // is written up to that frame.
    if (job.mbAnimation)
        n = static_cast<int>(std::min<long long>(L, static_cast<long long>(job.mFrame) - job.mInitAnim));
    if (n <= 0)
        return;
    const bool colour = job.mColorType != 0;
    wxString buf;
    buf.reserve(static_cast<size_t>(n) * (colour ? 120 : 70));
    const wxString R = PovSerialize_cls::GetShortString(job.mRadius);
    double corner[3];
    // The box that cuts partial tubes, in the scaled units the tube ends are written in.
    for (int k = 0; k < 3; ++k)
        corner[k] = job.mpScale[k] * job.mFace[k];
    const wxString box = PovSerialize_cls::PovOut3d(wxString(), corner, 12);
    const float r = job.mRadius;
    // Writes one tube between points i and j of the line. A whole tube stands alone; one that
    // touches a face is intersected with the box. The closing form adds a sphere at the far end,
    // which the other forms leave out.
    auto segment = [&](int i, int j, bool closing) {
        const float* a = line + 3 * i;
        const float* b = line + 3 * j;
        const int c = CheckWithinBox(a, b, r, job.mFace);
        if (c == 0)
            return;
        float sa[3], sb[3];
        for (int k = 0; k < 3; ++k) {
            // Positions are multiplied by the scale but the radius is not; the union's closing
            // scale of 1 / S takes the positions back.
            sa[k] = static_cast<float>(a[k] * job.mpScale[k]);
            sb[k] = static_cast<float>(b[k] * job.mpScale[k]);
        }
        // A whole tube can carry its own colour through TUBECLR. A cut one uses the plain macro,
        // and its colour goes on the intersection by TEXPIG, so the faces cut by the box are
        // coloured as well.
        const bool whole = c == 4;
        const wxString tube = colour && whole ? (closing ? wxT("TUBECLRFIN(") : wxT("TUBECLR("))
                                              : (closing ? wxT("TUBEFIN(") : wxT("TUBE("));
        wxString clr;
        // The tube has one colour throughout, that of its starting point i.
        if (colour)
            clr = PovSerialize_cls::PovOut3f(wxString(), job.mpColor + 3 * i, 3);
        if (!whole)
            buf += wxT("\tintersection {\n\t");
        buf += wxT("\t") + tube;
        PovSerialize_cls::PushBackPovOut3f(&buf, wxString(), sa, 6);
        PovSerialize_cls::PushBackPovOut3f(&buf, wxT(","), sb, 6);
        buf += wxT(",") + R;
        if (colour && whole)
            buf += wxT(",") + clr;
        buf += wxT(")\n");
        if (!whole) {
            buf += wxT("\t\tbox { <0, 0, 0>,") + box + wxT("}");
            if (colour)
                buf += wxT("\n\t\tTEXPIG(") + clr + wxT(")\n\t}\n");
            else
                buf += wxT(" }\n");
        }
    };
    // A skip of 0 or less would divide by zero below and keep the loop from advancing.
    const int k = std::max(1, job.mSkip);
    // Wide: a skip from a project may be near the top of an int.
    const int N0 = static_cast<int>(((static_cast<long long>(job.mFrame) % k) + k) % k);
    // Covers the stretch from the seed to the first sampled point.
    if (N0 > 0 && N0 < n - k)
        segment(0, N0, false);
    int F = 0;
    for (int j = N0; j < n - k; j += k) {
        segment(j, j + k, false);
        F = j;
    }
    if (F != n - 1)
        segment(F, n - 1, true);
    *out += buf;
}

class ThreadPovoutStream : public MultiThreadThread_cls, public PovSerialize_cls {
public:
    explicit ThreadPovoutStream(PovStreamLine_cls* parent) : MultiThreadThread_cls(wxTHREAD_DETACHED), mpParent(parent)
    {
    }
    void SetParameters(const TubeJob_str& job, int count, const unsigned int* index, float* const* lines,
                       wxString* out)
    {
        mJob = job;
        mLineNum = count;
        mpIndex = index;
        mppLine = lines;
        mpOut = out;
        CreateOrExit();
    }

protected:
    ExitCode Entry() override
    {
        for (int i = 0; i < mLineNum; ++i)
            PushBackSingleStreamLine(mpOut, mppLine[mpIndex[i]], mJob);
        SignalReady();
        return nullptr;
    }

private:
    PovStreamLine_cls* mpParent;
    TubeJob_str mJob;
    int mLineNum = 0;
    const unsigned int* mpIndex = nullptr;
    float* const* mppLine = nullptr;
    wxString* mpOut = nullptr;
};

// What the sphere workers share.
struct PointJob_str {
    // Copied into each worker like the tube job, with the pointers borrowed. mpVoxel may be null,
    // which selects a fixed spacing; when set, it must hold mSize voxels.
    int mFrame = 0;
    int mStreamLength = 0;
    int mPointNum = 1;
    unsigned int mPointType = 0;
    const double* mpScale = nullptr;
    const double* mpCamPos = nullptr;
    const unsigned char* mpVoxel = nullptr;
    int mSize[3] = {0, 0, 0};
    float mFace[3] = {1.0f, 1.0f, 1.0f};
    float mRadius = 0;
};

class ThreadPovoutPoint : public MultiThreadThread_cls, public PovSerialize_cls {
public:
    explicit ThreadPovoutPoint(PovStreamLine_cls* parent) : MultiThreadThread_cls(wxTHREAD_DETACHED), mpParent(parent)
    {
    }
    // Unlike the tube workers, these take a run of consecutive lines, given by its first line and
    // a count.
    void SetParameters(const PointJob_str& job, int count, int first, float* const* lines, const float* phase,
                       wxString* out)
    {
        mJob = job;
        mLineNum = count;
        mLineFirst = first;
        mppLine = lines;
        mpPhase = phase;
        mpOut = out;
        CreateOrExit();
    }

protected:
    ExitCode Entry() override
    {
        const PointJob_str& j = mJob;
        const int L = j.mStreamLength;
        const float R = j.mRadius;
        // Formatted once, because the spheres that keep the full radius share the same text.
        const wxString Rtext = GetShortString(R);
        // Needs a point number above 0, which AppendPovText checks before it starts these workers.
        const int q = L / j.mPointNum;
        *mpOut += CLocale_cls::FormatWX("//%g,%g,%g\n", j.mpCamPos[0], j.mpCamPos[1], j.mpCamPos[2]);
        *mpOut += CLocale_cls::FormatWX("//%g,%g,%g\n", j.mpScale[0], j.mpScale[1], j.mpScale[2]);
        for (int i = 0; i < mLineNum; ++i) {
            const float* line = mppLine[mLineFirst + i];
            // The spacing factor used without voxels, the same as a voxel of 16 gives.
            double l = 8.0 / 16.01;
            if (j.mpVoxel != nullptr) {
                int cell[3];
                for (int a = 0; a < 3; ++a) {
                    const float u = std::floor(static_cast<float>(j.mSize[a]) * line[a]);
                    // The negated test sends NaN and negatives to cell 0, and the upper test comes
                    // before the cast so that a huge value does not overflow the int.
                    cell[a] = !(u > 0) ? 0 : (u >= static_cast<float>(j.mSize[a] - 1) ? j.mSize[a] - 1 : static_cast<int>(u));
                }
                const size_t at = static_cast<size_t>(cell[0]) +
                                  static_cast<size_t>(j.mSize[0]) * (cell[1] + static_cast<size_t>(j.mSize[1]) * cell[2]);
                l = 8.0 / (j.mpVoxel[at] + 0.01);
            }
            l *= q;
            // Spheres on a line stay at least 30 points apart. With q = 100, a voxel of 16 gives a
            // step of 49, and one of 255 gives 3, raised to 30.
            const int step = std::max(30, static_cast<int>(std::min(l, 1e9)));
            const double phase = mpPhase[mLineFirst + i] / 2147483648.0;
            // The line's phase plus the frame, wrapped into 0..step - 1: step 49, phase 0.5 and
            // frame 30 give (24 + 30) % 49 = 5. The second remainder keeps a negative frame in
            // range.
            int m = ((static_cast<int>(phase * step) + j.mFrame) % step + step) % step;
            for (; m < L; m += step) {
                const float* p = line + 3 * m;
                // Skips the sphere but goes on along the line, which may come back into the box.
                if (!CheckWithinBoxPoint(p, j.mFace))
                    continue;
                double d2 = 0;
                float sp[3];
                for (int a = 0; a < 3; ++a) {
                    // The finished union is moved by -0.5 per axis, so 0.5 is added to the camera
                    // position to bring it into the lines' units. The scale then makes the
                    // distance one in scaled units, like the radius.
                    const double d = j.mpScale[a] * (j.mpCamPos[a] + 0.5 - p[a]);
                    d2 += d * d;
                    sp[a] = static_cast<float>(p[a] * j.mpScale[a]);
                }
                const double dist = std::sqrt(d2);
                float rr = R;
                // Spheres grow in at the start of a line and shrink at its end instead of popping
                // in and out: point 0 has 0.1 R, point 8 has 0.9 R, and point 9 the full R. Point
                // L - 9 has 0.9 R and the last one 0.1 R.
                if (m <= 8)
                    rr = (m + 1) / 10.0f * R;
                else if (m >= L - 9)
                    rr = (L - m) / 10.0f * R;
                // Type 1 grows the radius with the distance, which cancels the perspective
                // shrinking, and type 2 cancels part of it: at distance 4 the radius is multiplied
                // by 4 or by 2. Other types keep one size in space.
                if (j.mPointType == 1)
                    rr = static_cast<float>(rr * dist);
                else if (j.mPointType == 2)
                    rr = static_cast<float>(rr * std::sqrt(dist));
                PushBackPovOut3f(mpOut, wxT("\tsphere {"), sp, 8);
                *mpOut += wxT(",") + (rr == R ? Rtext : CLocale_cls::FormatWX("%f", static_cast<double>(rr))) + wxT("}\n");
            }
        }
        SignalReady();
        return nullptr;
    }

private:
    PovStreamLine_cls* mpParent;
    PointJob_str mJob;
    int mLineNum = 0;
    int mLineFirst = 0;
    float* const* mppLine = nullptr;
    const float* mpPhase = nullptr;
    wxString* mpOut = nullptr;
};

} // namespace

wxString PovStreamLine_cls::GetPovStrStreamLineTex(const wxString& N)
{
    TexProperty_cls& tex = *GetPCTexProperty();
    const double* current = GetPCData()->GetPInterpolated();
    // Without interpolated values the lines are opaque.
    const float alpha = current != nullptr ? static_cast<float>(current[PovStreamLineData_cls::kLineAlpha]) : 1.0f;
    // The texture refers to the finish by name, so the finish has to be declared earlier in the
    // scene; AppendPovText writes it first.
    return wxT("\n#declare STREAMLINE_TEX_") + N + wxT("=texture{\n") +
           tex.GetPovStrTex(alpha, wxT("STREAMLINE_FINISH_") + N, wxString(), 1, 1, 1, true, false, -1, wxString(),
                            wxString(), wxString()) +
           wxT("}\n");
}

void PovStreamLine_cls::MakeColorCurvePov(int curve, int frame)
{
    const int L = mStreamLength;
    // Before the first construction there is no colour array to fill.
    if (mpPointColor == nullptr || L <= 0)
        return;
    CustomColor_cls* curves = GCColoring.GetCustomColorLink();
    const int frameMod = ((frame % L) + L) % L;
    for (int i = 0; i < L; ++i) {
        // Gives the same saw-tooth the views read from mpClrCoord at their shift, so scene and
        // views show the pattern in the same place. With L = 100, a colour step of 20 and frame
        // 30, point 35 gets (100 + 35 - 30) % 20 / 20 = 0.25.
        const double x =
            mClrStep > 0 ? static_cast<double>((L + i - frameMod) % mClrStep) / mClrStep : 0.0;
        // Colour type 0 is the plain colour, so curves count from 1 here and from 0 in the table.
        // Without a table the lines turn mid-grey.
        for (unsigned c = 0; c < 3; ++c)
            mpPointColor[3 * i + c] =
                curves != nullptr ? static_cast<float>(curves->GetCustomColor(x, c, true, curve - 1)) : 0.5f;
    }
}

void PovStreamLine_cls::GetPovStrStreamLines(wxString& out, const wxString& suffix, const wxString& unused, int frame,
                                             DrawingBlock_cls* block)
{
    (void)unused;
    double S[3];
    // When this fails nothing is appended. Otherwise S holds the scale that the coordinates are
    // written in.
    if (!TakeRootBlockSuffix(this, suffix, block, S))
        return;
    // The camera as seen from the block, which the spheres need when their size depends on
    // distance.
    const PositionAndDirection_cls local =
        block->GetInvertedPosDir(DrawingBlock_cls::msCCamGlobalCoord, block->mbMirror, false, true);
    AppendPovText(out, GetIdString() + suffix, frame, S, local.mCPos.mPos);
}

void PovStreamLine_cls::AppendPovText(wxString& out, const wxString& N, int frame, const double S[3],
                                      const double camPos[3])
{
    PovStreamLineData_cls& data = *GetPCData();
    TexProperty_cls& tex = data.mCTexProperty;
    const double* current = data.GetPInterpolated();
    const double pointAlpha = current != nullptr ? current[PovStreamLineData_cls::kPointAlpha] : 1.0;
    const double pointSize = current != nullptr ? current[PovStreamLineData_cls::kPointSize] : 1.0;
    const int colorType = tex.ColorTypeIndex();
    const wxString normal = tex.GetPovStrNormalAll(1, 1, 1, true, false, -1);
    const wxString options = tex.GetPovStrObjectOption();
    const wxString finish = wxT("STREAMLINE_FINISH_") + N;
    double invS[3];
    // Requires a non-zero scale on every axis.
    for (int a = 0; a < 3; ++a)
        invS[a] = 1.0 / S[a];
    // Before the first construction there is no grid: the unions stand
    // unscaled, and empty.
    const bool lines = mStreamLength > 0 && mLineCount > 0 && mANumGrid[0] > 1 && mANumGrid[1] > 1 &&
                       mANumGrid[2] > 1;
    // Closes both unions, so tubes and spheres get the same placement. POV-Ray applies transforms
    // in the order written: the scale first brings the coordinates back to grid units, and the
    // final translate comes after the periodic offset.
    const wxString tail = wxT("\tscale") + PovOut3d(wxString(), invS, 12) + wxT("\n") +
                          (lines ? GetPovStrPeriodicOffset() : wxString()) +
                          wxT("\ttranslate <-0.5, -0.5, -0.5>\n") +
                          (options.empty() ? wxString() : wxT("\t") + options + wxT("\n")) + wxT("}\n");

    wxString text;
    // Comes first because the texture and the macros below refer to it by name.
    text += wxT("#declare ") + finish + wxT("=finish{\n") + tex.GetPovStrFinish(true) + wxT("}\n");
    text += GetPovStrStreamLineTex(N) + wxT("\n");
    // A line that stands still (a field at rest, a flow that stops) gives
    // segments whose two ends are written alike; the renderer refuses a
    // cylinder without length, so such a segment is its spheres alone.
    const wxString clrBody = wxT("union{\n\t#if (vlength(P1-P0) > 0) cylinder{P0,P1,R} #end\n\tsphere{P0,R}\n");
    // Also closes the macro's union, which is why TUBECLRFIN puts its end sphere in before this
    // part.
    const wxString clrTail = wxT("\tfinish {") + finish + wxT("}\n") + normal + wxT("\tpigment{ rgb CLR}\n}\n#end\n");
    text += wxT("#macro TUBECLR(P0,P1,R,CLR)\n") + clrBody + clrTail;
    text += wxT("#macro TUBECLRFIN(P0,P1,R,CLR)\n") + clrBody + wxT("\tsphere{P1,R}\n") + clrTail;
    // The plain macros set no texture, leaving it to whatever encloses the tube.
    text += wxT("#macro TUBE(P0,P1,R)\n") + clrBody + wxT("}\n#end\n");
    text += wxT("#macro TUBEFIN(P0,P1,R)\n") + clrBody + wxT("\tsphere{P1,R}\n}\n#end\n");
    text += wxT("#macro TEXPIG(CLR)\n\tfinish {") + finish + wxT("}\n") + normal + wxT("\tpigment{ rgb CLR}\n#end\n");

    // Declared even when no line is drawn, so a scene that names the object still finds it.
    text += wxT("#declare OBJECT_STREAM_LINES_") + N + wxT("=union{\n");
    // The line density chosen last, also when no view has drawn the lines
    // since (the views hide the data); indices of an older seed grid name
    // no line.
    if (lines)
        RefreshDrawIndex();
    std::vector<unsigned int> drawn;
    if (lines)
        for (unsigned int i : mVDrawIndex)
            if (i < static_cast<unsigned int>(mLineCount))
                drawn.push_back(i);
    if (!drawn.empty()) {
        // Filled once before the workers start; they all read this one array.
        if (colorType != 0)
            MakeColorCurvePov(colorType, frame);
        TubeJob_str job;
        job.mFrame = frame;
        job.mStreamLength = mStreamLength;
        job.mColorType = colorType;
        job.mSkip = data.mCSkip.mValue;
        job.mbAnimation = data.mCAnimation.mValue != 0;
        job.mInitAnim = data.mCInitAnim.mValue;
        job.mpScale = S;
        job.mpColor = mpPointColor;
        // The width is in thousandths: a width of 5 gives a radius of 0.005 in the scaled units.
        job.mRadius = data.mCLineWidth.mValue * 0.001f;
        GridFaces(mANumGrid, job.mFace);
        InitializeThreadCtrl();
        const int M = static_cast<int>(drawn.size());
        // Few lines are not worth several workers: up to 8 lines take one, up to 16 two, and more
        // take four, which is also the number of buffers.
        const int wanted = M <= 8 ? 1 : (M <= 16 ? 2 : 4);
        const int W = std::min(wanted, mThreadNum);
        wxString buffers[4];
        for (int w = 0; w < W; ++w) {
            // Neighbouring ranges meet without gap or overlap, because the end of one and the
            // start of the next come from the same formula. 18 lines on 4 workers split at 4, 9
            // and 13. The 64-bit product cannot overflow.
            const int first = static_cast<int>(static_cast<long long>(w) * M / W);
            const int end = w == W - 1 ? M : static_cast<int>(static_cast<long long>(w + 1) * M / W);
            buffers[w].reserve(static_cast<size_t>(mStreamLength) * (end - first) * (colorType != 0 ? 120 : 70));
            auto* worker = new ThreadPovoutStream(this);
            worker->SetParameters(job, end - first, drawn.data() + first, mVpLinePoint.data(), &buffers[w]);
            WaitForThreadsAndRun(worker);
        }
        // The workers hold pointers into drawn, buffers and S, so they must finish before the
        // buffers are read and this block is left.
        WaitAllThreadsEnd();
        for (int w = 0; w < W; ++w)
            text += buffers[w];
    }
    text += tail;

    // The point number must be positive here because the workers divide by it.
    if (lines && data.mCPointNum.mValue > 0 && pointAlpha > 0 && data.mCShowPoints.mValue) {
        PointJob_str job;
        job.mFrame = frame;
        job.mStreamLength = mStreamLength;
        job.mPointNum = data.mCPointNum.mValue;
        job.mPointType = data.mCPointType.mValue;
        job.mpScale = S;
        job.mpCamPos = camPos;
        job.mRadius = static_cast<float>(pointSize * 0.001);
        for (int a = 0; a < 3; ++a)
            job.mSize[a] = mANumGrid[a];
        GridFaces(mANumGrid, job.mFace);
        job.mpVoxel = GetOwnSlotDensity();
        text += wxT("#declare OBJECT_STREAM_POINTS_") + N + wxT("=union{\n");
        InitializeThreadCtrl();
        wxString buffers[4];
        const int M = mLineCount;
        // Splits all lines, not just the drawn ones, so the line density does not change the
        // spheres. With fewer than 4 lines some ranges are empty: 2 lines give 0-0, 0-1, 1-1 and
        // 1-2.
        for (int w = 0; w < 4; ++w) {
            const int first = static_cast<int>(static_cast<long long>(w) * M / 4);
            const int end = w == 3 ? M : static_cast<int>(static_cast<long long>(w + 1) * M / 4);
            // Estimates 60 characters per sphere at the closest spacing of 30 points, plus room
            // for the two comment lines that open each buffer.
            buffers[w].reserve(static_cast<size_t>(mStreamLength) * (end - first) * 60 / 30 + 64);
            auto* worker = new ThreadPovoutPoint(this);
            worker->SetParameters(job, end - first, first, mVpLinePoint.data(), mpRandomPhase, &buffers[w]);
            WaitForThreadsAndRun(worker);
        }
        WaitAllThreadsEnd();
        for (const wxString& b : buffers)
            text += b;
        float colour[4];
        const float* pc = data.mCPointColor.mAValue;
        const float a = static_cast<float>(pointAlpha);
        // An alpha above 1 brightens the colour instead: at 1.5 a component of 0.8 is written as
        // 1.2 and nothing shines through. Below 1 the rest becomes transmittance, so 0.3 gives
        // 0.7.
        for (int c = 0; c < 3; ++c)
            colour[c] = a > 1 ? pc[c] * a : pc[c];
        colour[3] = a > 1 ? 0.0f : 1.0f - a;
        text += wxT("\tfinish { ") + finish + wxT("}\n");
        text += wxT("\tpigment { rgbt") + PovOut4f(wxString(), colour, 3) + wxT("}\n");
        text += tail;
    }
    // Written for the plain colour alone; with a colour curve the tubes carry their own pigment.
    if (colorType == 0)
        text += wxT("#declare STREAMLINETEXGLOBAL_") + N + wxT("=1;\n\n");
    out += text;
}
