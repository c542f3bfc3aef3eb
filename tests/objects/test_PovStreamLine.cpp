// The stream-line object as a chain item (block, pool, names, bad values)
// and the construction of its lines on small analytic fields.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "animation/clsParameters.h"
#include "base/clsUndoManager.h"
#include "filters/clsFilterCtrl.h"
#include "filters/clsFilterRegistry.h"
#include "objects/VelocityTestField.h"
#include "objects/clsPovStreamLine.h"

namespace {

PovStreamLine_cls* StreamLineAt(FilterCtrl_cls& chain, int index)
{
    return static_cast<PovStreamLine_cls*>(chain.GetPItem(index));
}

void ReadStreamLineChain(FilterCtrl_cls& chain, const std::wstring& text)
{
    std::wistringstream in(text);
    std::wstring line;
    while (std::getline(in, line))
        chain.ReadStrLine(in, line);
}

} // namespace

TEST(PovStreamLine, ANewObjectWritesTheDefaultsAndReadsBackByteIdentical)
{
    FilterRegistry_cls::RegisterBuiltIn();
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovStreamLine_cls(&chain, nullptr));
    PovStreamLine_cls* item = StreamLineAt(chain, 0);
    EXPECT_EQ(item->GetTag(), "Streamline00");
    EXPECT_EQ(item->GetFilterStatusStr(), "PovStreamLine::");
    const std::wstring text = item->SerializeConf().ToStdWstring();
    EXPECT_EQ(text.rfind(L"--PovStreamLine\nFilterValid=1\nPovStreamLineCompX=0\nPovStreamLineCompY=1\n"
                         L"PovStreamLineCompZ=2\nPovStreamLineWidthIn=1.000000\nPovStreamShowPoints=0\n"
                         L"PovStreamPointNum=1\nPovStreamPointColor=1.000000 0.500000 0.500000\n"
                         L"PovStreamLineIntensityIn=3\nPovStreamLength=200\nPovStreamSkip=2\n"
                         L"PovStreamStepFactor=0.005000\nPovStreamClrStep=40\nPovStreamAnimation=0\n"
                         L"PovStreamPointType=0\nPovStreamRandom=0\nPovStreamInitAnim=0\n"
                         L"PovStreamLineNumber=40 40 40\nTexColorType=0\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find(L"FilterName="), std::wstring::npos);
    const size_t param = text.find(L"\nParameter_StreamLine\n");
    ASSERT_NE(param, std::wstring::npos);
    // The material's lines stand before the parameter block.
    EXPECT_LT(text.rfind(L"\nTex"), param);
    EXPECT_EQ(text.substr(text.size() - 6), L"--END\n");

    // Changed values survive a round trip that writes the same bytes.
    item->GetPCData()->mCLength.mValue = 77;
    item->GetPCData()->mCLineNumber.mAValue[1] = 5;
    item->GetPCData()->mCCompZ.mValue = 3;
    const double alpha[3] = {0.25, 0.5, 4};
    item->GetPParamActive()->ExecCommandInitSet(alpha);
    const wxString changed = item->SerializeConf();
    FilterCtrl_cls read(nullptr);
    ReadStreamLineChain(read, changed.ToStdWstring());
    ASSERT_EQ(read.GetItemCount(), 1);
    EXPECT_EQ(StreamLineAt(read, 0)->SerializeConf(), changed);
    EXPECT_EQ(StreamLineAt(read, 0)->GetPCData()->mCLength.mValue, 77);
    EXPECT_NE(StreamLineAt(read, 0)->GetPParamActive(), item->GetPParamActive());
    EXPECT_DOUBLE_EQ(StreamLineAt(read, 0)->GetPParamActive()->GetPInterpolatedValue(0.0, 0.0)[2], 4.0);
    // The material's opacity follows this object's own "L Alpha".
    EXPECT_EQ(StreamLineAt(read, 0)->GetPCTexProperty()->mpCLinkedFilter, StreamLineAt(read, 0));
}

TEST(PovStreamLine, PoolEntriesStayAndUndoOfADeletionFindsTheKeysAgain)
{
    FilterRegistry_cls::RegisterBuiltIn();
    GCUndoList.Clear();
    FilterCtrl_cls chain(nullptr);
    const int base = static_cast<int>(PovStreamLineData_cls::Pool().GetEntryCount(0));
    for (int k = 0; k < 5; ++k)
        chain.AddToList(-1, new PovStreamLine_cls(&chain, nullptr));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(StreamLineAt(chain, k)->GetPCData()->mParamIndex, base + k);
    EXPECT_EQ(StreamLineAt(chain, 4)->GetTag(), "Streamline04");
    Parameters_cls* second = StreamLineAt(chain, 1)->GetPParamActive();
    const double keys[3] = {0.5, 0.5, 7};
    second->ExecCommandInitSet(keys);
    chain.DeleteFilter(StreamLineAt(chain, 1));
    ASSERT_EQ(chain.GetItemCount(), 4);
    // The freed name is taken again; the freed pool entry is not.
    chain.AddToList(-1, new PovStreamLine_cls(&chain, nullptr));
    EXPECT_EQ(StreamLineAt(chain, 4)->GetTag(), "Streamline01");
    EXPECT_EQ(StreamLineAt(chain, 4)->GetPCData()->mParamIndex, base + 5);
    // More than the twelve reserved entries keep the older ones in place.
    for (int k = 0; k < 10; ++k)
        chain.AddToList(-1, new PovStreamLine_cls(&chain, nullptr));
    EXPECT_EQ(PovStreamLineData_cls::Pool().GetEntry(0, base + 1), second);
    ASSERT_TRUE(GCUndoList.UndoCurrent());
    ASSERT_EQ(chain.GetItemCount(), 16);
    EXPECT_EQ(StreamLineAt(chain, 1)->GetPParamActive(), second);
    EXPECT_DOUBLE_EQ(second->GetPInterpolatedValue(0.0, 0.0)[2], 7.0);
    GCUndoList.Clear();
}

TEST(PovStreamLine, OutlandishValuesFromAProjectAreReadAndRefusedWhereTheyWouldSizeArrays)
{
    FilterRegistry_cls::RegisterBuiltIn();
    struct Case {
        const wchar_t* lines;
        bool builds;
    };
    const Case cases[] = {
        {L"PovStreamLineCompX=77\n", true},  // the field is given here; slots are checked on reading them
        {L"PovStreamLength=-5\n", true},     // lines of no point
        {L"PovStreamLength=2000000000\nPovStreamLineNumber=80 80 80\n", false},  // held at 100000: too many points
        {L"PovStreamLineNumber=99999 -3 nan\n", true},  // held to 400, 0, 40: no line
        {L"PovStreamLineNumber=400 400 400\nPovStreamLength=800\n", false},
        {L"PovStreamClrStep=0\nPovStreamLength=3\nPovStreamLineNumber=1 1 1\n", true},
        {L"PovStreamStepFactor=nan\nPovStreamLength=3\nPovStreamLineNumber=1 1 1\n", true},
    };
    const VelocityTestField rest = MakeVelocityTestField(4, 4, 4, [](int, int, int, int* v) { v[0] = v[1] = v[2] = 128; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        FilterCtrl_cls chain(nullptr);
        ReadStreamLineChain(chain, std::wstring(L"--PovStreamLine\n") + c.lines + L"--END\n");
        ASSERT_EQ(chain.GetItemCount(), 1);
        PovStreamLine_cls* item = StreamLineAt(chain, 0);
        EXPECT_EQ(item->ConstructStreamLineFrom(rest.Field()), c.builds);
        // Whatever was built is drawn and written from consistent arrays.
        for (unsigned int i : item->mVDrawIndex)
            EXPECT_LT(i, static_cast<unsigned int>(item->mLineCount));
    }
    // A slot number beyond the four slots is never looked up.
    FilterCtrl_cls chain(nullptr);
    ReadStreamLineChain(chain, L"--PovStreamLine\nPovStreamLineCompY=4294967295\n--END\n");
    StreamLineAt(chain, 0)->ConstructStreamLine();
    EXPECT_EQ(StreamLineAt(chain, 0)->mLineCount, 0);
}

TEST(StreamLineMath, SeedsLieOnTheCentresOfTheSeedGridInGridUnits)
{
    const double min[3] = {0, 0, 0}, max[3] = {1, 1, 1};
    const int seeds[3] = {2, 2, 2}, n[3] = {11, 11, 11};
    float x[8], y[8], z[8], phase[8];
    StreamLineMath::PlaceSeeds(min, max, seeds, n, false, x, y, z, phase);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(x[i], (i & 1 ? 7.5f : 2.5f) / 11.0f);
        EXPECT_FLOAT_EQ(y[i], (i & 2 ? 7.5f : 2.5f) / 11.0f);
        EXPECT_FLOAT_EQ(z[i], (i & 4 ? 7.5f : 2.5f) / 11.0f);
        EXPECT_GE(phase[i], 0.0f);
    }
    // Jittered seeds move by less than half a seed spacing and come out the
    // same at every construction.
    float jx[8], jy[8], jz[8], jp[8], kx[8], ky[8], kz[8], kp[8];
    StreamLineMath::PlaceSeeds(min, max, seeds, n, true, jx, jy, jz, jp);
    StreamLineMath::PlaceSeeds(min, max, seeds, n, true, kx, ky, kz, kp);
    for (int i = 0; i < 8; ++i) {
        EXPECT_LE(std::fabs(jx[i] - x[i]), 0.25f);
        EXPECT_EQ(jx[i], kx[i]);
        EXPECT_EQ(jz[i], kz[i]);
        EXPECT_EQ(jp[i], kp[i]);
    }
}

TEST(StreamLineMath, TheDrawListThinsTheSeedGridByTheLineStep)
{
    struct Case {
        unsigned int choice;
        std::vector<unsigned int> lines;
    };
    const Case cases[] = {
        {0, {0, 1, 2, 3, 4, 5, 6, 7}},
        {2, {0, 3, 6}},
        {8, {}},  // "No Line"
    };
    const int row[3] = {8, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        std::vector<unsigned int> out{99};
        StreamLineMath::MakeDrawIndex(StreamLineMath::DrawStepOfChoice(c.choice), row, &out);
        EXPECT_EQ(out, c.lines);
    }
    EXPECT_EQ(StreamLineMath::DrawStepOfChoice(9), -1);
    // "Middle" (step 4) starts at seed 2 on every axis: on 8 x 3 x 3 seeds
    // the seeds x = 2 and 6 of the layer y = 2, z = 2; a row of one seed
    // has none.
    const int grid[3] = {8, 3, 3};
    std::vector<unsigned int> out;
    StreamLineMath::MakeDrawIndex(StreamLineMath::DrawStepOfChoice(3), grid, &out);
    EXPECT_EQ(out, (std::vector<unsigned int>{2 + 8 * (2 + 3 * 2), 6 + 8 * (2 + 3 * 2)}));
    StreamLineMath::MakeDrawIndex(4, row, &out);
    EXPECT_TRUE(out.empty());
}

TEST(StreamLineMath, LinesFollowAnalyticFields)
{
    const float step[3] = {0.05f, 0.05f, 0.05f};
    // A uniform flow along +x: a straight line along x at constant speed.
    {
        const VelocityTestField f = MakeVelocityTestField(8, 8, 8, [](int, int, int, int* v) {
            v[0] = 128 + 51;
            v[1] = v[2] = 128;
        });
        const float seed[3] = {0.2f, 0.3f, 0.4f};
        std::vector<float> line(3 * 10);
        StreamLineMath::FollowField(f.Field(), seed, step, 10, line.data());
        for (int k = 0; k < 10; ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(line[3 * k], 0.2f + k * 0.05f * 51 / 255.0f, 1e-5);
            EXPECT_FLOAT_EQ(line[3 * k + 1], 0.3f);
            EXPECT_FLOAT_EQ(line[3 * k + 2], 0.4f);
        }
    }
    // A rotation about the z axis through the grid's centre: v = (-y, x)
    // about the centre. The line keeps its distance to the axis (Heun's
    // method drifts outward only slowly) and goes round.
    {
        const int n = 33;
        const float c = (n - 1) / 2.0f;
        const VelocityTestField f = MakeVelocityTestField(n, n, n, [c](int x, int y, int, int* v) {
            v[0] = 128 + static_cast<int>(std::lround(-(y - c) * 6));
            v[1] = 128 + static_cast<int>(std::lround((x - c) * 6));
            v[2] = 128;
        });
        // In grid units the centre voxel lies at c / n.
        const float centre = c / n;
        const float seed[3] = {centre + 8.0f / n, centre, 0.5f};
        const float small[3] = {0.025f, 0.025f, 0.025f};
        const int L = 400;
        std::vector<float> line(3 * L);
        StreamLineMath::FollowField(f.Field(), seed, small, L, line.data());
        const float r0 = 8.0f / n;
        double turned = 0.0;
        for (int k = 1; k < L; ++k) {
            const float dx = line[3 * k] - centre, dy = line[3 * k + 1] - centre;
            EXPECT_NEAR(std::hypot(dx, dy), r0, 0.03 * r0) << k;
            EXPECT_FLOAT_EQ(line[3 * k + 2], 0.5f);
            const float px = line[3 * k - 3] - centre, py = line[3 * k - 2] - centre;
            turned += std::atan2(px * dy - py * dx, px * dx + py * dy);
        }
        EXPECT_GT(turned, 2 * M_PI) << "the line goes round at least once";
    }
    // A field at rest leaves every point on the seed, also far outside the
    // grid, and one point is the seed alone.
    {
        const VelocityTestField f = MakeVelocityTestField(3, 3, 3, [](int, int, int, int* v) { v[0] = v[1] = v[2] = 128; });
        const float seed[3] = {-5.0f, 1e30f, 0.5f};
        std::vector<float> line(3 * 4, -1.0f);
        StreamLineMath::FollowField(f.Field(), seed, step, 4, line.data());
        for (int k = 0; k < 4; ++k)
            for (int a = 0; a < 3; ++a)
                EXPECT_EQ(line[3 * k + a], seed[a]);
        // A line of one point is its seed, in a moving field too.
        const VelocityTestField moving = UniformVelocityTestField(3, 200, 60, 128);
        std::vector<float> one(3, -1.0f);
        const float inside[3] = {0.3f, 0.4f, 0.5f};
        StreamLineMath::FollowField(moving.Field(), inside, step, 1, one.data());
        EXPECT_EQ(one, (std::vector<float>{0.3f, 0.4f, 0.5f}));
    }
}

TEST(PovStreamLine, ConstructionFillsEveryLineAndReallocatesOnlyWhenTheShapeChanges)
{
    FilterRegistry_cls::RegisterBuiltIn();
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovStreamLine_cls(&chain, nullptr));
    PovStreamLine_cls* item = StreamLineAt(chain, 0);
    PovStreamLineData_cls& data = *item->GetPCData();
    data.mCLength.mValue = 6;
    data.mCLineNumber.mAValue[0] = 5;
    data.mCLineNumber.mAValue[1] = 4;
    data.mCLineNumber.mAValue[2] = 7;  // four chunks of two seed layers
    data.mCLineIntensity.mValue = 0;
    const VelocityTestField f = MakeVelocityTestField(6, 6, 6, [](int, int, int, int* v) {
        v[0] = 128;
        v[1] = 128;
        v[2] = 200;
    });
    testing::internal::CaptureStdout();
    ASSERT_TRUE(item->ConstructStreamLineFrom(f.Field()));
    ASSERT_TRUE(item->ConstructStreamLineFrom(f.Field()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ALLOCATION!!\n");
    ASSERT_EQ(item->mLineCount, 140);
    EXPECT_EQ(item->mVDrawIndex.size(), 140u);
    for (int i = 0; i < item->mLineCount; ++i) {
        const float* line = item->mVpLinePoint[static_cast<size_t>(i)];
        EXPECT_EQ(line[0], item->mpSeedX[i]);
        EXPECT_GT(line[3 * 5 + 2], line[2]) << "every line moved up along z: " << i;
    }
    // Fewer seeds: new arrays, and the draw list never names a lost line.
    data.mCLineNumber.mAValue[2] = 1;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(item->ConstructStreamLineFrom(f.Field()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ALLOCATION!!\n");
    EXPECT_EQ(item->mVDrawIndex.size(), 20u);
    // A grid of one voxel along an axis has no cell: nothing changes.
    VelocityTestField flat = f;
    flat.n[2] = 1;
    EXPECT_FALSE(item->ConstructStreamLineFrom(flat.Field()));
    EXPECT_EQ(item->mLineCount, 20);
}

// Without density data to space them, the moving points of each line start
// at a phase of their own (lines in step would look like a front, not like
// points carried along the flow), and every point moves one place along its
// line per frame.
TEST(PovStreamLine, MovingPointsWithoutDensityHaveAPhasePerLine)
{
    FilterRegistry_cls::RegisterBuiltIn();
    FilterCtrl_cls chain(nullptr);
    chain.AddToList(-1, new PovStreamLine_cls(&chain, nullptr));
    PovStreamLine_cls* item = StreamLineAt(chain, 0);
    PovStreamLineData_cls& data = *item->GetPCData();
    data.mCLength.mValue = 400;
    data.mCLineNumber.mAValue[0] = 4;
    data.mCLineNumber.mAValue[1] = 4;
    data.mCLineNumber.mAValue[2] = 1;
    data.mCPointNum.mValue = 4;  // 100 points a spacing step, spacing 49
    const VelocityTestField f = MakeVelocityTestField(6, 6, 6, [](int, int, int, int* v) {
        v[0] = 128;
        v[1] = 128;
        v[2] = 200;
    });
    testing::internal::CaptureStdout();
    ASSERT_TRUE(item->ConstructStreamLineFrom(f.Field()));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(item->mLineCount, 16);
    std::set<int> phases;
    std::vector<int> now, next;
    for (int i = 0; i < item->mLineCount; ++i) {
        item->GetPointIndices(i, 0, nullptr, &now);
        item->GetPointIndices(i, 1, nullptr, &next);
        ASSERT_FALSE(now.empty());
        ASSERT_FALSE(next.empty());
        for (size_t k = 1; k < now.size(); ++k)
            EXPECT_EQ(now[k] - now[k - 1], 49) << "line " << i;
        EXPECT_EQ((now[0] + 1) % 49, next[0]) << "line " << i;
        phases.insert(now[0]);
    }
    EXPECT_GT(phases.size(), 8u) << "the lines' points move in step";
}

// The skip, the colour step and the start frame from a project size
// nothing: they are taken as read past the dialog's ranges, out to the ends
// of an int, and the tube text is written from them without overflow. A
// skip below 1 and a negative colour step, which would divide, are held at
// 1 and 0.
TEST(PovStreamLine, SkipColourStepAndStartFrameFromAProjectAreTakenAsRead)
{
    FilterRegistry_cls::RegisterBuiltIn();
    const struct Case {
        const wchar_t* lines;
        int skip, colourStep, start;
        bool tubes;  // the line has begun at frame 7: a tube is placed
    } cases[] = {
        {L"PovStreamSkip=12\nPovStreamClrStep=500\nPovStreamInitAnim=-20000\n", 12, 500, -20000, true},
        {L"PovStreamSkip=2147483647\nPovStreamClrStep=2147483647\nPovStreamInitAnim=-2147483648\n", 2147483647,
         2147483647, -2147483647 - 1, true},
        {L"PovStreamSkip=0\nPovStreamClrStep=-1\nPovStreamInitAnim=2147483647\n", 1, 0, 2147483647, false},
    };
    const VelocityTestField f = MakeVelocityTestField(6, 6, 6, [](int, int, int, int* v) {
        v[0] = 200;
        v[1] = 128;
        v[2] = 128;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        FilterCtrl_cls chain(nullptr);
        ReadStreamLineChain(chain, std::wstring(L"--PovStreamLine\nPovStreamAnimation=1\nPovStreamLength=6\n"
                                                L"PovStreamLineNumber=1 1 1\nPovStreamLineIntensityIn=0\n") +
                                       c.lines + L"--END\n");
        ASSERT_EQ(chain.GetItemCount(), 1);
        PovStreamLine_cls* item = StreamLineAt(chain, 0);
        const PovStreamLineData_cls& data = *item->GetPCData();
        EXPECT_EQ(data.mCSkip.mValue, c.skip);
        EXPECT_EQ(data.mCClrStep.mValue, c.colourStep);
        EXPECT_EQ(data.mCInitAnim.mValue, c.start);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(item->ConstructStreamLineFrom(f.Field()));
        testing::internal::GetCapturedStdout();
        const double S[3] = {1, 1, 1};
        const double camera[3] = {0.5, 0.5, -3};
        for (int frame : {7, 100000}) {
            wxString text;
            item->AppendPovText(text, wxT("T"), frame, S, camera);
            if (frame == 7)
                EXPECT_EQ(text.Find(wxT("(<")) != wxNOT_FOUND, c.tubes) << text;
        }
    }
}
