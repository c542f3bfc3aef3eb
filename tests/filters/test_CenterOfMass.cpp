// The centre of mass: exact centres, the mean density and its text, the clip
// box that applies, and what is kept per frame.
#include <gtest/gtest.h>

#include "filters/clsCenterOfMass.h"
#include "filters/clsClipping.h"
#include "filters/kernels/CenterOfMassKernel.h"
#include "FilterTestSupport.h"
#include "KernelTestSupport.h"

using namespace filtertest;
using kerneltest::At;

namespace {

// Three different extents, so that a mix-up of axes changes the result.
const unsigned int kMassDims[3] = {7, 6, 19};
const double kWhole[2][3] = {{0, 0, 0}, {1, 1, 1}};

} // namespace

// With one non-zero voxel the mass cancels out and the centre is (index + 0.5) / extent: index 6
// of 7 gives 6.5 / 7, about 0.929. The mean still divides by all 798 voxels of the frame.
TEST(CenterOfMassKernel, OneVoxelGivesItsCentre)
{
    const VoxelSize s{kMassDims[0], kMassDims[1], kMassDims[2]};
    const unsigned int spots[][3] = {{0, 0, 0}, {6, 5, 18}, {3, 2, 9}, {1, 4, 16}};
    for (const auto& p : spots) {
        std::vector<unsigned char> v(s.Count(), 0);
        v[At(s, p[0], p[1], p[2])] = 37;
        for (int threads : {1, 2, 5}) {
            SCOPED_TRACE(testing::Message() << p[0] << " " << p[1] << " " << p[2] << " threads " << threads);
            const CentreOfMassResult r = CentreOfMassRun(v.data(), s, kWhole[0], kWhole[1], threads);
            EXPECT_DOUBLE_EQ(r.centre[0], (p[0] + 0.5) / s.x);
            EXPECT_DOUBLE_EQ(r.centre[1], (p[1] + 0.5) / s.y);
            EXPECT_DOUBLE_EQ(r.centre[2], (p[2] + 0.5) / s.z);
            EXPECT_DOUBLE_EQ(r.mean, 37.0 / s.Count());
        }
    }
    // Nothing inside, and an empty region.
    std::vector<unsigned char> zero(s.Count(), 0);
    // The total mass is zero here, so the centre has no defined value and is reported as 0.
    CentreOfMassResult r = CentreOfMassRun(zero.data(), s, kWhole[0], kWhole[1], 3);
    EXPECT_EQ(r.centre[0], 0.0);
    EXPECT_EQ(r.mean, 0.0);
    std::vector<unsigned char> full(s.Count(), 200);
    // Equal lower and upper X bounds leave no voxel inside although the frame is full of mass,
    // which separates an empty region from an empty frame.
    const double lo[3] = {0.5, 0, 0}, hi[3] = {0.5, 1, 1};
    r = CentreOfMassRun(full.data(), s, lo, hi, 3);
    EXPECT_EQ(r.centre[2], 0.0);
    EXPECT_EQ(r.mean, 0.0);
}

class CenterOfMass : public SlotsTest {
protected:
    FilterCenterOfMass_cls* Add()
    {
        FilterCenterOfMassData_cls data;
        return static_cast<FilterCenterOfMass_cls*>(
            Chain(0)->GetPItem(data.MakeFilterInstanceAndAddToList(-1, Chain(0))));
    }
};

TEST_F(CenterOfMass, UniformVolumeAndItsText)
{
    FilterCenterOfMass_cls* com = Add();
    EXPECT_EQ(com->GetFilterStatusStr(), wxT("CenterOfMass::"));
    EXPECT_EQ(com->GetResultText(), wxT("<-0.00000, -0.00000, -0.00000>\nNone"));
    std::vector<unsigned char> v(size_t(kMassDims[0]) * kMassDims[1] * kMassDims[2], 255);
    // DoCalc stores the frame's centre and mean; the text is read after UpdateResult, which must
    // follow it.
    com->DoCalc(4, v.data(), kMassDims);
    com->UpdateResult();
    EXPECT_EQ(com->GetResultText(), wxT("<0.50000, 0.50000, 0.50000>\n255.00 (100.000%)"));
    EXPECT_EQ(com->GetFrameCentre(4), (std::array<double, 3>{0.5, 0.5, 0.5}));

    // Scene coordinates from the box last drawn.
    com->mCData.mCType.mValue = 1;
    const double centre[3] = {1, 2, 3}, size[3] = {2, 4, 6};
    com->mBoxSize[0] = size[0];
    for (int a = 0; a < 3; ++a) {
        com->mBoxCentre[a] = centre[a];
        com->mBoxSize[a] = size[a];
    }
    // Setting the centre directly moves X only. The scene position is box centre + (fraction -
    // 0.5) * box size, so X is 1 + 0.25 * 2 = 1.5, while Y and Z at 0.5 stay on the box centre.
    com->mCentre[0] = 0.75;
    com->UpdateResult();
    EXPECT_TRUE(com->GetResultText().StartsWith(wxT("<1.50000, 2.00000, 3.00000>\n")));
}

TEST_F(CenterOfMass, ClipBoxOnTheFilterCountsInWholeBoxUnits)
{
    FilterCenterOfMass_cls* com = Add();
    FilterClippingData_cls clip(Chain(0), true);
    // The clip box finds its filter by name, so the target must be set before the instance is made
    // from this data.
    clip.mCTargetStr.mStrValue = com->GetName();
    auto* box = static_cast<FilterClipping_cls*>(Chain(0)->GetPItem(clip.MakeFilterInstanceAndAddToList(-1, Chain(0))));
    // Element 3 is the upper X bound as a fraction of the box. At 0.5 it keeps the first 4 of 8
    // voxels, whose centre is 2 / 8 = 0.25 of the whole box; measured within the clip box it would
    // be 0.5. The mean stays 100 because only voxels inside are counted.
    box->GetPCData()->GetPInterpolated()[3] = 0.5;
    const unsigned int dims[3] = {8, 6, 20};
    std::vector<unsigned char> v(size_t(8) * 6 * 20, 100);
    com->DoCalc(0, v.data(), dims);
    EXPECT_DOUBLE_EQ(com->mCentre[0], 0.25);
    EXPECT_DOUBLE_EQ(com->mCentre[1], 0.5);
    EXPECT_DOUBLE_EQ(com->mMean, 100.0);

    // An empty clip box: centre 0 and mean 0, never a division by 0.
    box->GetPCData()->GetPInterpolated()[3] = 0.0;
    com->DoCalc(1, v.data(), dims);
    EXPECT_EQ(com->GetFrameCentre(1), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(com->GetFrameMean(1), 0.0);

    // Disabled: the stored results stay; frames past the table store none.
    com->mCData.mCValid.mValue = false;
    // The clip box is still empty, so a recalculation would overwrite frame 0 with 0. Reading 0.25
    // afterwards shows that the disabled filter left the stored value alone.
    com->DoCalc(0, v.data(), dims);
    EXPECT_DOUBLE_EQ(com->GetFrameCentre(0)[0], 0.25);
    com->mCData.mCValid.mValue = true;
    com->DoCalc(9999, v.data(), dims);
    EXPECT_EQ(com->GetFrameMean(9999), 0.0);
}

TEST_F(CenterOfMass, BlockKeepsTheDisplayType)
{
    FilterCenterOfMass_cls* com = Add();
    com->mCData.mCType.mValue = 1;
    const wxString block = com->SerializeConf();
    EXPECT_TRUE(block.StartsWith(wxT("--CenterOfMass\nFilterValid=1\nCenterOfMassType=1\n--END")));
    std::wstring text = block.ToStdWstring();
    // The reader expects the stream to start after the block's header line, so the text up to and
    // including the first line break is dropped.
    std::wistringstream in(text.substr(text.find(L'\n') + 1));
    EXPECT_EQ(FilterCenterOfMass_cls::ReadDataBlock(in).mCType.mValue, 1u);
}
