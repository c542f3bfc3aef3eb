// The chain's colour-map macros and its other scene-facing answers.
#include <gtest/gtest.h>

#include "filters/clsFilterCtrl.h"
#include "objects/clsPovVolume.h"
#include "preview/clsColoring.h"
#include "FilterTestSupport.h"

using namespace filtertest;

namespace {

class ChainScene : public SlotsTest {
protected:
    PovVolume_cls* AddVolume(int slot)
    {
        PovVolumeData_cls data;
        return static_cast<PovVolume_cls*>(Chain(slot)->GetPItem(Chain(slot)->AddVolume(-1, &data)));
    }
};

} // namespace

// Colour-map text is compared with the colouring object's own macros, joined in the order the
// chain must write them. A chain without volumes gives an empty string.
TEST_F(ChainScene, ColourMapsComeInPairsUnshadedFirst)
{
    EXPECT_EQ(Chain(0)->GetColorMaps(), wxString());
    PovVolume_cls* volume = AddVolume(2);
    volume->mCData.mCDataForColoring.mValue = 2;
    volume->mCData.mCColor.mValue = 0;
    const float mono[3] = {0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 3; ++i)
        volume->mCData.mCMonoColor.mAValue[i] = mono[i];
    const float white[3] = {1.0f, 1.0f, 1.0f};
    // Read from the volume instead of written as a constant, so the expected text follows the
    // default absorption. Only the shaded macro of each pair receives it; the unshaded one gets 0.
    const float absorb = volume->mCData.mCComplementaryAbsorption.mValue;
    // Colour 0 together with data colouring needs two pairs: first the white one, then the one in
    // the volume's mono colour.
    const wxString expected = GCColoring.GetPovStrColorMapMacro(2, 0, false, 0.0f, white, true, 0) +
                              GCColoring.GetPovStrColorMapMacro(2, 0, true, absorb, white, true, 0) +
                              GCColoring.GetPovStrColorMapMacro(2, 0, false, 0.0f, mono, false, 0) +
                              GCColoring.GetPovStrColorMapMacro(2, 0, true, absorb, mono, false, 0);
    const wxString maps = Chain(2)->GetColorMaps();
    EXPECT_EQ(maps, expected);
    EXPECT_LT(maps.Find(wxT("#macro CLRMAP20()")), maps.Find(wxT("#macro CLRMAP20SHADE()")));
    EXPECT_LT(maps.Find(wxT("#macro CLRMAP20SHADE()")), maps.Find(wxT("#macro CLRMAP20CLR()")));

    // A coloured map without data colouring: one pair, first set; disabled
    // volumes still write theirs.
    volume->mCData.mCDataForColoring.mValue = 0;
    volume->mCData.mCColor.mValue = 3;
    volume->mCData.mCValid.mValue = false;
    EXPECT_EQ(Chain(2)->GetColorMaps(),
              GCColoring.GetPovStrColorMapMacro(2, 3, false, 0.0f, nullptr, true, 0) +
                  GCColoring.GetPovStrColorMapMacro(2, 3, true, absorb, nullptr, true, 0));
    // Disabling a volume removes it from this answer but not from the colour maps checked just
    // above. Enabling it again turns the answer from 0 to 1.
    EXPECT_EQ(Chain(2)->DoesVolumeBoxRequired(), 0);
    volume->mCData.mCValid.mValue = true;
    EXPECT_EQ(Chain(2)->DoesVolumeBoxRequired(), 1);
}
