// Building the stream lines: seeds on a grid in the seed region, one line
// per seed integrated by Heun's method on the pool's workers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <wx/intl.h>

#include "filters/clsFilterCtrl.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"
#include "objects/clsPovStreamLine.h"

namespace {

// Beyond this the line arrays alone would take gigabytes.
constexpr long long kMaxLinePoints = 64LL * 1024 * 1024;

// The line length and seed grid of the settings, held to what the arrays
// may be sized by, and the points they make.
long long WantedLinePoints(const PovStreamLineData_cls& data, int* L, int seeds[3])
{
    *L = std::clamp(data.mCLength.mValue, 0, PovStreamLineData_cls::kMaxLineLength);
    // Limiting each axis here also bounds the line count: 400 x 400 x 400 is 64,000,000, which
    // still fits the int that Allocate stores it in. A count of zero on one axis stays zero and
    // gives no lines.
    for (int a = 0; a < 3; ++a)
        seeds[a] = std::clamp(data.mCLineNumber.mAValue[a], 0, PovStreamLineData_cls::kMaxSeedsPerAxis);
    // Widening the first factor makes the whole product 64-bit. At the limits, 64,000,000 seeds of
    // 100000 points make 6.4e12, far past an int.
    return static_cast<long long>(seeds[0]) * seeds[1] * seeds[2] * *L;
}

// The line step by line-density choice.
const int kDrawStepOfChoice[9] = {1, 2, 3, 4, 6, 8, 10, 12, 0};

// Integrates the lines [first, end) into the object's line arrays.
class ThreadConstructStream : public MultiThreadThread_cls, public PovVelocityCommonInterp_cls {
public:
    // Runs on the thread that creates the worker and copies the line length and step factors, so
    // Entry reads its own copies and not the owner's settings.
    ThreadConstructStream(wxThreadKind kind, PovStreamLine_cls* owner) : MultiThreadThread_cls(kind)
    {
        mStreamLength = owner->mStreamLength;
        for (int a = 0; a < 3; ++a) {
            mANumGrid[a] = owner->mANumGrid[a];
            mAStepScale[a] = owner->GetPCData()->mCStepFactor.mValue / static_cast<float>(FilterBase_cls::msABoxScale[a]);
        }
    }

    // The range is half open. Seeds, line arrays and field voxels stay owned by others and must
    // outlive the worker; the vector carries copies of the line pointers, not of the points. The
    // thread is created last, when every field Entry reads is set.
    void SetParameters(int first, int end, const VelocityField_str& field, const float* seedX, const float* seedY,
                       const float* seedZ, std::vector<float*> lines)
    {
        mFirstLine = first;
        mEndLine = end;
        mField = field;
        mpSeedX = seedX;
        mpSeedY = seedY;
        mpSeedZ = seedZ;
        mVpLinePoint = std::move(lines);
        CreateOrExit();
    }

protected:
    ExitCode Entry() override
    {
        // Line i is written through its own array and the ranges of the workers do not overlap, so
        // the writes need no lock.
        for (int i = mFirstLine; i < mEndLine; ++i) {
            const float seed[3] = {mpSeedX[i], mpSeedY[i], mpSeedZ[i]};
            StreamLineMath::FollowField(mField, seed, mAStepScale, mStreamLength, mVpLinePoint[static_cast<size_t>(i)]);
        }
        SignalReady();
        return nullptr;
    }

private:
    int mFirstLine = 0;
    int mEndLine = 0;
    VelocityField_str mField;
    const float* mpSeedX = nullptr;
    const float* mpSeedY = nullptr;
    const float* mpSeedZ = nullptr;
    std::vector<float*> mVpLinePoint;
    int mANumGrid[3] = {0, 0, 0};
    float mAStepScale[3] = {0, 0, 0};
    int mStreamLength = 0;
};

} // namespace

// ---------------------------------------------------------------------------
// plain arithmetic

int StreamLineMath::DrawStepOfChoice(unsigned int choice)
{
    // Choice 8 gives step 0, for which MakeDrawIndex leaves the list empty, so no line is drawn.
    // Choices from 9 up give -1, which RefreshDrawIndex takes as "keep the step in use".
    return choice < 9 ? kDrawStepOfChoice[choice] : -1;
}

void StreamLineMath::MakeDrawIndex(int d, const int seeds[3], std::vector<unsigned int>* out)
{
    out->clear();
    if (d <= 0)
        return;
    // Wider steps begin half a step in, which centres the thinned lines in the seed grid: with 10
    // seeds and d = 4 the axis gives 2 and 6, while d = 3 gives 0, 3, 6 and 9.
    const int start = d <= 3 ? 0 : d / 2;
    // The index runs x fastest, then y, then z. PlaceSeeds numbers the seeds in the same order,
    // and both must change together.
    for (int iz = start; iz < seeds[2]; iz += d)
        for (int iy = start; iy < seeds[1]; iy += d)
            for (int ix = start; ix < seeds[0]; ix += d)
                out->push_back(static_cast<unsigned int>(ix + seeds[0] * (iy + seeds[1] * iz)));
}

void StreamLineMath::PlaceSeeds(const double* min, const double* max, const int seeds[3], const int n[3], bool random,
                                float* seedX, float* seedY, float* seedZ, float* phase)
{
    double d[3];
    float p[3];
    for (int a = 0; a < 3; ++a) {
        d[a] = max[a] - min[a];
        // The first seed sits half a spacing inside the region. For 0..1 with 4 seeds the
        // positions are 0.125, 0.375, 0.625 and 0.875.
        p[a] = static_cast<float>(min[a] + 0.5 * d[a] / seeds[a]);
    }
    // Tested before any array is written, so a seed count of zero on an axis leaves the outputs
    // untouched.
    const long long count = static_cast<long long>(seeds[0]) * seeds[1] * seeds[2];
    if (count <= 0)
        return;
    // The same settings give the same seeds and phases at every construction.
    std::srand(0);
    // Scales rand() by 2 to the 31st. Less 0.5 and times the seed spacing, the jitter below moves
    // a seed by at most half a spacing either way.
    const double toUnit = 1.0 / 2147483648.0;
    for (long long i = 0; i < count; ++i) {
        // Turns the box fraction p into grid units, whose last voxel centre lies at (n - 1) / n: p
        // = 0.5 on 5 voxels becomes 0.4.
        seedX[i] = static_cast<float>(n[0] - 1) * p[0] / static_cast<float>(n[0]);
        seedY[i] = static_cast<float>(n[1] - 1) * p[1] / static_cast<float>(n[1]);
        seedZ[i] = static_cast<float>(n[2] - 1) * p[2] / static_cast<float>(n[2]);
        p[0] += static_cast<float>(d[0] / seeds[0]);
        if (random) {
            seedX[i] += static_cast<float>((std::rand() * toUnit - 0.5) * d[0] / seeds[0]);
            seedY[i] += static_cast<float>((std::rand() * toUnit - 0.5) * d[1] / seeds[1]);
            seedZ[i] += static_cast<float>((std::rand() * toUnit - 0.5) * d[2] / seeds[2]);
        }
        // The step after the last seed overshoots max by half a spacing (1.125 against 1 for 4
        // seeds), so small rounding errors in the running float sum do not shift the wrap. The
        // wrap in x carries into y, and y into z below.
        if (p[0] > max[0]) {
            p[0] = static_cast<float>(min[0] + 0.5 * d[0] / seeds[0]);
            p[1] += static_cast<float>(d[1] / seeds[1]);
        }
        if (p[1] > max[1]) {
            p[1] = static_cast<float>(min[1] + 0.5 * d[1] / seeds[1]);
            p[2] += static_cast<float>(d[2] / seeds[2]);
        }
        // The raw generator value is stored; readers divide it by 2 to the 31st to get a fraction.
        // With jitter on, three more values are drawn per seed, so the phases differ from those
        // without jitter.
        phase[i] = static_cast<float>(std::rand());
    }
}

void StreamLineMath::FollowField(const VelocityField_str& field, const float seed[3], const float step[3], int L,
                                 float* line)
{
    // A line of length 0 has an array without room for even the seed.
    if (L < 1)
        return;
    line[0] = seed[0];
    line[1] = seed[1];
    line[2] = seed[2];
    // The sampler is local to the call, so workers that follow lines at the same time share no
    // sampler state.
    PovVelocityCommonInterp_cls sampler;
    sampler.SetStrides(field.mANum);
    for (int k = 1; k < L; ++k) {
        const float* p = line + 3 * (k - 1);
        float vp[3], vq[3], q[3];
        sampler.SampleVelocity(field, p, vp);
        // First half of the Heun step: the velocity at p, turned into a displacement, gives the
        // trial point q.
        for (int a = 0; a < 3; ++a) {
            vp[a] *= step[a];
            q[a] = p[a] + vp[a];
        }
        sampler.SampleVelocity(field, q, vq);
        float* out = line + 3 * k;
        for (int a = 0; a < 3; ++a) {
            vq[a] *= step[a];
            // Equals p + (vp + vq) / 2, since q already holds p + vp. With p = 0.2, vp = 0.02 and
            // vq = 0.04, q is 0.22 and the new point 0.23.
            out[a] = static_cast<float>(static_cast<double>(q[a]) +
                                        0.5 * (static_cast<double>(vq[a]) - static_cast<double>(vp[a])));
        }
    }
}

// ---------------------------------------------------------------------------
// the object's part

void PovStreamLine_cls::Allocate(int L, const int seeds[3], int colourStep)
{
    // The three seed counts are compared one by one, not by their product: 2 x 3 x 1 and 3 x 2 x 1
    // make equally many lines but number them differently. When all match, the arrays stay and the
    // construction overwrites their contents.
    if (L == mStreamLength && colourStep == mClrStep && seeds[0] == mANumSeed[0] && seeds[1] == mANumSeed[1] &&
        seeds[2] == mANumSeed[2])
        return;
    std::printf("ALLOCATION!!\n");
    std::fflush(stdout);
    // Must come before the assignments below, which overwrite the raw pointers to the old arrays.
    FreeArrays();
    mStreamLength = L;
    mClrStep = colourStep;
    for (int a = 0; a < 3; ++a)
        mANumSeed[a] = seeds[a];
    mLineCount = seeds[0] * seeds[1] * seeds[2];
    const size_t N = static_cast<size_t>(mLineCount);
    const size_t points = static_cast<size_t>(L);
    mVpLinePoint.assign(N, nullptr);
    mVDrawIndex.reserve(N);
    mpSeedX = new float[N];
    mpSeedY = new float[N];
    mpSeedZ = new float[N];
    mpRandomPhase = new float[N];
    for (float*& line : mVpLinePoint)
        line = new float[3 * points];
    // Twice the line length, so that DrawLinesColorCurveA can start reading at any shift up to L
    // and still find L entries.
    mpClrCoord = new float[2 * points];
    mpPointColor = new float[3 * points]();
    mbAllocated = true;
    // A saw-tooth along the line: with a colour step of 50, entry 0 is 0, entry 25 is 0.5, entry
    // 49 is 0.98 and entry 50 is 0 again.
    for (size_t j = 0; j < 2 * points; ++j)
        // A colour step of 0 would divide by zero: the saw-tooth stays at 0.
        mpClrCoord[j] = colourStep > 0 ? static_cast<float>(static_cast<int>(j) % colourStep) /
                                             static_cast<float>(colourStep)
                                       : 0.0f;
}

void PovStreamLine_cls::ConstructInitPosition()
{
    // Starts from the whole box. The seed region goes by the name ending in _Root, while DrawBox
    // cuts the drawn lines with the one ending in _Clip.
    double min[3] = {0, 0, 0};
    double max[3] = {1, 1, 1};
    GetClippingInformation(min, max, GetName() + wxT("_Root"));
    int n[3] = {mANumGrid[0], mANumGrid[1], mANumGrid[2]};
    StreamLineMath::PlaceSeeds(min, max, mANumSeed, n, GetPCData()->mCRandom.mValue == 1, mpSeedX, mpSeedY, mpSeedZ,
                               mpRandomPhase);
}

void PovStreamLine_cls::MakeIndexForDraw()
{
    StreamLineMath::MakeDrawIndex(mDrawStep, mANumSeed, &mVDrawIndex);
}

void PovStreamLine_cls::RefreshDrawIndex()
{
    const int d = StreamLineMath::DrawStepOfChoice(GetPCData()->mCLineIntensity.mValue);
    // An unknown choice leaves the earlier step in force.
    if (d >= 0)
        mDrawStep = d;
    if (mDrawStep != mDrawStepBuilt || mbDrawIndexDirty) {
        MakeIndexForDraw();
        mDrawStepBuilt = mDrawStep;
        mbDrawIndexDirty = false;
    }
}

wxString PovStreamLine_cls::WhyTooLargeToBuild()
{
    int L = 0;
    int seeds[3];
    // Uses the same count and limit as ConstructStreamLineFrom, so the message appears for just
    // the settings refused there for size. The limit is 67,108,864 points: 50 x 50 x 50 lines of
    // 500 points pass with 62,500,000, and of 600 points fail with 75,000,000.
    const long long points = WantedLinePoints(*GetPCData(), &L, seeds);
    if (points <= kMaxLinePoints)
        return wxString();
    return wxString::Format(_("The stream lines were not built: %d x %d x %d lines of %d points are %lld "
                                   "points, more than the %lld one construction can hold.\nLower \"Stream Number\" "
                                   "or \"Stream Length\" in \"Advanced Setting\". The lines shown are still those "
                              "of the last construction."),
                            seeds[0], seeds[1], seeds[2], L, points, kMaxLinePoints);
}

void PovStreamLine_cls::ConstructStreamLine()
{
    VelocityField_str field;
    const VelocityFieldRead_enm read = FetchVelocityField(mspCDF3SeqCtrlLink, *GetPCData(), &field);
    if (read == VelocityFieldRead_enm::kBadSlot || read == VelocityFieldRead_enm::kSizeMismatch)
        return;
    // The grid size is taken even when a frame has no voxels yet.
    for (int a = 0; a < 3; ++a)
        mANumGrid[a] = field.mANum[a];
    mLayerStride = field.mANum[0] * field.mANum[1];
    if (read != VelocityFieldRead_enm::kOk)
        return;
    if (ConstructStreamLineFrom(field))
        RefreshTop();
}

bool PovStreamLine_cls::ConstructStreamLineFrom(const VelocityField_str& field)
{
    // Sampling between voxels needs two of them on each axis and all three components.
    for (int a = 0; a < 3; ++a)
        if (field.mANum[a] < 2 || field.mpV[a] == nullptr)
            return false;
    int L = 0;
    int seeds[3];
    // Refused before anything is touched, so the lines of the last construction stay whole.
    if (WantedLinePoints(*GetPCData(), &L, seeds) > kMaxLinePoints)
        return false;
    const PovStreamLineData_cls& data = *GetPCData();
    for (int a = 0; a < 3; ++a)
        mANumGrid[a] = field.mANum[a];
    mLayerStride = field.mANum[0] * field.mANum[1];
    // Has to precede the seeds, which are written into its arrays, and the workers, which copy the
    // line length it sets.
    Allocate(L, seeds, data.mCClrStep.mValue);
    ConstructInitPosition();
    InitializeThreadCtrl();
    // A worker takes two z layers of seeds. For 10 x 10 x 5 seeds the ranges are 0-200, 200-400
    // and 400-500.
    const int chunk = std::max(1, 2 * mANumSeed[0] * mANumSeed[1]);
    for (int s = 0; s < mLineCount; s += chunk) {
        // A detached wxThread deletes itself when it ends, so it must come from new and is not
        // deleted here.
        auto* worker = new ThreadConstructStream(wxTHREAD_DETACHED, this);
        worker->SetParameters(s, std::min(s + chunk, mLineCount), field, mpSeedX, mpSeedY, mpSeedZ, mVpLinePoint);
        WaitForThreadsAndRun(worker);
    }
    // The workers write into the object's arrays and read the caller's field, so neither may be
    // used or released before they are done.
    WaitAllThreadsEnd();
    // The seed grid may have changed while the line step did not, and the step alone would not
    // trigger a rebuild.
    mbDrawIndexDirty = true;
    // Readers never see indices of an older seed grid.
    RefreshDrawIndex();
    return true;
}

const unsigned char* PovStreamLine_cls::GetOwnSlotDensity()
{
    DF3SeqCtrl_cls* slots = mspCDF3SeqCtrlLink;
    const int slot = GetPCData()->GetSlotIndex();
    if (slots == nullptr || slot < 0 || slot >= DF3SeqCtrl_cls::kSlotCount)
        return nullptr;
    // Callers index the voxels with mANumGrid, so a slot of another size would give wrong voxels
    // or reads past its end.
    for (int a = 0; a < 3; ++a)
        if (static_cast<int>(slots->GetCurrentSizeOf1Data(a, slot)) != mANumGrid[a])
            return nullptr;
    DF3GL_cls* own = slots->GetPDF3Seq(static_cast<unsigned>(slot))->GetPDF3();
    return own != nullptr && own->IsAllocated() ? own->GetPRaw() : nullptr;
}
