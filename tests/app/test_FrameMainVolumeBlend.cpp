// What the views show of a volume whose voxels depend on other frames: a
// remapped time between two data frames blends the following frame in, and
// a volume coloured by another slot takes that slot's current frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "animation/clsTimeCtrl.h"
#include "filters/clsFilterBase.h"
#include "filters/clsFilterCtrl.h"
#include "harness/PovRender.h"
#include "objects/clsPovCrossSection.h"
#include "objects/clsPovIsosurface.h"
#include "objects/clsPovThreeView.h"
#include "objects/clsPovVolume.h"
#include "preview/clsPreviewProperty.h"
#include "primitives/clsPovObject.h"
#include "views/clsMainGLCanvas.h"
#include "volume/clsDF3GL.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {

class VolumeBlend : public ProgramTest {
protected:
    FrameMain_cls* StartQuiet()
    {
        FrameMain_cls* frame = Start();
        SmallScenes(frame, 64, 48);
        // The data alone in the first view, whose pictures are kept.
        mpView = frame->GetPCGLCanvas(0);
        mpView->mbKeepPicture = true;
        mpView->mCShowGrid.mValue = false;
        mpView->mCShowItems.mValue = false;
        mpView->mCShowBox.mValue = false;
        mpView->mCShowWire.mValue = false;
        return frame;
    }
    // An 8^3 volume file whose voxels all hold `value`.
    std::string Even(const std::string& name, unsigned char value)
    {
        const int n = 8;
        std::string bytes = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
        bytes.append(static_cast<size_t>(n) * n * n, static_cast<char>(value));
        WriteFileBytes(mDir.file(name), bytes);
        return mDir.file(name);
    }
    void Open(FrameMain_cls* frame, const std::string& path)
    {
        mpMain->AddFileSequence(wxString::FromUTF8(path), true);
        EXPECT_TRUE(WaitFor([&] { return frame->mpCDF3SeqCtrl->CheckUpdate(); }, 20000)) << path;
    }
    // A 14^3 ball falling off from its centre: the larger grow, the larger
    // the ball and its peak (grow 0: 217 at the centre, grow 1: 255).
    static constexpr int kBall = 14;
    static int BallValue(int i, int j, int k, int grow)
    {
        const double d = std::sqrt((i - 6.6) * (i - 6.6) + (j - 7.1) * (j - 7.1) + (k - 6.8) * (k - 6.8));
        return static_cast<int>(std::lround(std::clamp(127.5 + 60.0 * (1.5 + 1.5 * grow - d), 0.0, 255.0)));
    }
    std::string Ball(const std::string& name, int grow)
    {
        const int n = kBall;
        std::string bytes = {0, static_cast<char>(n), 0, static_cast<char>(n), 0, static_cast<char>(n)};
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    bytes += static_cast<char>(BallValue(i, j, k, grow));
        WriteFileBytes(mDir.file(name), bytes);
        return mDir.file(name);
    }
    // Two balls (grow 0 and 1) opened as data frames 0 and 1.
    TimeCtrl_cls* OpenBalls(FrameMain_cls* frame, const std::string& stem)
    {
        Ball(stem + "0000.df3", 0);
        Ball(stem + "0001.df3", 1);
        Open(frame, mDir.file(stem + "0000.df3"));
        return mpMain->mpCTimeCtrl;
    }
    // The first item of type in slot 0's chain, added when there is none.
    template <typename Item>
    Item* ItemOf(FrameMain_cls* frame, int type)
    {
        for (int pass = 0; pass < 2; ++pass) {
            for (FilterBase_cls* item : frame->mpCDF3SeqCtrl->GetPFilterCtrl(0)->GetList())
                if (item->mType == type)
                    return static_cast<Item*>(item);
            frame->AddFilterFromMenu(type);
            EXPECT_TRUE(QueuedEventsHandled());
        }
        return nullptr;
    }
    // Two data frames of the values given, opened in the active slot.
    TimeCtrl_cls* OpenTwo(FrameMain_cls* frame, const std::string& stem, unsigned char first, unsigned char second)
    {
        Even(stem + "0000.df3", first);
        Even(stem + "0001.df3", second);
        Open(frame, mDir.file(stem + "0000.df3"));
        return mpMain->mpCTimeCtrl;
    }
    // The time remapped linearly: scene frames 0..frames over data frames
    // 0..last.
    void Remap(int frames, double last)
    {
        TimeCtrl_cls* time = mpMain->mpCTimeCtrl;
        time->SetMaxFrame(frames);
        time->CheckWorkingArea();
        time->SetBUseTimeRemap(true);
        const double zero = 0.0;
        time->mCTimeRemap.ExecCommandInitSet(&zero);
        time->mCTimeRemap.InsertKey(1.0, &last);
    }
    // Runs `change` and returns the first picture the view draws after it.
    std::vector<unsigned char> FirstPictureAfter(const std::function<void()>& change)
    {
        const int before = mpView->mRenderCount;
        change();
        mpView->ForceNewDraw();
        mpView->Refresh(false);
        EXPECT_TRUE(WaitFor([&] { return mpView->mRenderCount > before; }, 20000));
        return mpView->mVPicture;
    }
    // The voxel the current frame of a slot gives its texture, -1 when it
    // has none.
    static int Shown(DF3Sequence_cls* slot)
    {
        DF3_cls* d = slot->GetPDF3();
        const unsigned char* v = d != nullptr && d->IsAllocated() ? d->GetPTextureVoxels() : nullptr;
        return v != nullptr ? v[0] : -1;
    }

    MainGLCanvas_cls* mpView = nullptr;
};

} // namespace

// The first picture at a remapped time between two data frames shows the
// blend at the remap's fraction, whether the following frame was never read
// or only its header was (as a prefetch step leaves it), and the blend
// follows the fraction as the time moves on inside one data frame.
TEST_F(VolumeBlend, TheTextureVoxelsFollowTheRemapFraction)
{
    FrameMain_cls* frame = StartQuiet();
    TimeCtrl_cls* time = OpenTwo(frame, "vol", 0, 200);
    ASSERT_EQ(time->GetMaxFrame(), 1);
    Remap(10, 1.0);
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    const struct {
        int frame;
        bool headerOnly;
    } cases[] = {{5, true}, {8, false}, {2, false}, {0, false}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        if (c.headerOnly) {
            // One idle step of the following frame: its header is read and
            // its voxels allocated, none of them read.
            slot->IdleProcessesMain(1, false, false);
            ASSERT_TRUE(slot->GetPDF3(1)->IsAllocated());
            ASSERT_FALSE(slot->GetPDF3(1)->IsReadFinished());
        }
        FirstPictureAfter([&] {
            time->SetIndex(static_cast<unsigned>(c.frame));
            time->UpdateDF3SeqGUI(true);
        });
        EXPECT_NEAR(Shown(slot), 200.0 * c.frame / 10.0, 2.0);
        // A still time blends nothing anew: a mark left in the blended
        // voxels outlasts the next picture.
        auto* blended = const_cast<unsigned char*>(slot->GetPDF3()->GetPTextureVoxels());
        ASSERT_NE(blended, nullptr);
        const unsigned char kept = blended[1];
        blended[1] = static_cast<unsigned char>(kept ^ 0x55);
        FirstPictureAfter([] {});
        EXPECT_EQ(slot->GetPDF3()->GetPTextureVoxels()[1], kept ^ 0x55) << "blended again on a still paint";
        blended[1] = kept;
    }
}

// Step by step through three data frames remapped over twenty scene
// frames, as playback and image-sequence recording step: every step's
// first picture shows its own blend, the steps just after a data frame
// too.
TEST_F(VolumeBlend, SteppingThroughARemappedSceneBlendsEveryStep)
{
    FrameMain_cls* frame = StartQuiet();
    const unsigned char values[3] = {0, 100, 200};
    for (int f = 0; f < 3; ++f)
        Even("s000" + std::to_string(f) + ".df3", values[f]);
    Open(frame, mDir.file("s0000.df3"));
    TimeCtrl_cls* time = mpMain->mpCTimeCtrl;
    ASSERT_EQ(time->GetMaxFrame(), 2);
    Remap(20, 2.0);
    time->SetIndex(0);
    time->UpdateDF3SeqGUI(true);
    DF3Sequence_cls* slot = frame->mpCDF3SeqCtrl->GetPDF3Seq(0);
    std::vector<int> wrong;
    for (int t = 1; t <= 20; ++t) {
        FirstPictureAfter([&] { time->FrameStep(1, true); });
        ASSERT_EQ(time->mCurrentFrame, t);
        if (std::abs(Shown(slot) - 10 * t) > 2)
            wrong.push_back(t);
    }
    EXPECT_TRUE(wrong.empty()) << "steps showing the wrong blend: " << ::testing::PrintToString(wrong);
}

// The pictures of view 0 one step after a data frame, the ones an image
// sequence records: each step of the remap shows a blend of its own.
TEST_F(VolumeBlend, TheViewsPictureOneStepAfterADataFrameIsBlended)
{
    TimeCtrl_cls* time = OpenTwo(StartQuiet(), "p", 60, 250);
    ASSERT_EQ(time->GetMaxFrame(), 1);
    Remap(4, 1.0);
    std::vector<std::vector<unsigned char>> pictures;
    pictures.push_back(FirstPictureAfter([&] {
        time->SetIndex(0);
        time->UpdateDF3SeqGUI(true);
    }));
    for (int t = 1; t <= 4; ++t)
        pictures.push_back(FirstPictureAfter([&] { time->FrameStep(1, true); }));
    const double whole = PictureDiff(pictures[0], pictures[4]);
    ASSERT_GT(whole, 3.0) << "the two data frames look alike";
    // Each step lies further from the first frame than the step before.
    for (int t = 1; t <= 4; ++t)
        EXPECT_GT(PictureDiff(pictures[0], pictures[t]), PictureDiff(pictures[0], pictures[t - 1]) + 0.05 * whole)
            << "step " << t;
}

// Two slots of different lengths under one remap: past its last frame the
// short slot shows that frame, while the longer slot, reaching the time
// between two of its frames for the first time, shows their blend; the
// render of the same time succeeds.
TEST_F(VolumeBlend, ARemapPastAShortSlotsEndShowsItsLastFrame)
{
    FrameMain_cls* frame = StartQuiet();
    for (int f = 0; f < 4; ++f)
        Even("b000" + std::to_string(f) + ".df3", static_cast<unsigned char>(40 * f));
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    OpenTwo(frame, "a", 10, 120);
    slots->SetActiveSlot(1);
    Open(frame, mDir.file("b0000.df3"));
    if (slots->GetPFilterCtrl(1)->GetVolumeValidity() != 1)
        Menu(frame, 6043);
    slots->SetActiveSlot(0);
    TimeCtrl_cls* time = mpMain->mpCTimeCtrl;
    ASSERT_EQ(time->GetMaxFrame(), 3);
    Remap(30, 3.0);
    // Between data frames 2 and 3; slot 0 ends at 1.
    FirstPictureAfter([&] {
        time->SetIndex(25);
        time->UpdateDF3SeqGUI(true);
    });
    ASSERT_NEAR(time->GetRemappedIndexDouble(25), 2.5, 1e-6);
    EXPECT_NEAR(Shown(slots->GetPDF3Seq(0)), 120, 2) << "slot 0's last frame";
    EXPECT_NEAR(Shown(slots->GetPDF3Seq(1)), 100, 2) << "slot 1 half way from 80 to 120";
    // Between the short slot's two frames, with its last frame the current.
    FirstPictureAfter([&] {
        time->SetIndex(15);
        time->UpdateDF3SeqGUI(true);
    });
    EXPECT_NEAR(Shown(slots->GetPDF3Seq(0)), 120, 2) << "slot 0's last frame blends with nothing";
    EXPECT_NEAR(Shown(slots->GetPDF3Seq(1)), 60, 2) << "slot 1 half way from 40 to 80";
    ASSERT_TRUE(mpMain->OutputPovRayIO("pastend", 0));
    const PovRenderResult r = RenderPovScene(mDir.file("pastend.pov"), 32, 24);
    EXPECT_TRUE(r.ok) << r.log.substr(0, 2000);
}

// Slot 0's only frame takes its colours from slot 1 (colour map 1, RGBA
// textures): when the time moves slot 1 to its next frame, the view shows
// the colours of that frame, as a rebuild of the textures does.
TEST_F(VolumeBlend, AVolumeColouredByAnotherSlotFollowsThatSlotsFrame)
{
    FrameMain_cls* frame = StartQuiet();
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    Open(frame, Even("solo.df3", 200));
    Even("c0000.df3", 20);
    Even("c0001.df3", 235);
    slots->SetActiveSlot(1);
    Open(frame, mDir.file("c0000.df3"));
    slots->SetActiveSlot(0);
    TimeCtrl_cls* time = mpMain->mpCTimeCtrl;
    ASSERT_EQ(time->GetMaxFrame(), 1);
    // Slot 1's own volume is not drawn.
    for (int s = 0; s < 2; ++s)
        for (FilterBase_cls* item : slots->GetPFilterCtrl(static_cast<unsigned>(s))->GetList())
            if (item->mType == kFilterVolume) {
                auto* data = static_cast<PovVolumeData_cls*>(item->GetPData());
                if (s == 0) {
                    data->mCColor.mValue = 1;
                    data->mCDataForColoring.mValue = 2;
                } else {
                    data->mCValid.mValue = false;
                }
            }
    DF3_cls::mspCProperty->mCTextureType.mValue = 2;
    const auto rebuild = [&] {
        Menu(frame, 6108);
        ASSERT_TRUE(QueuedEventsHandled());
    };
    const auto at = [&](unsigned t) {
        return [&, t] {
            time->SetIndex(t);
            time->UpdateDF3SeqGUI(true);
        };
    };
    const std::vector<unsigned char> atZero = FirstPictureAfter([&] {
        rebuild();
        at(0)();
    });
    const std::vector<unsigned char> atOne = FirstPictureAfter(at(1));
    const std::vector<unsigned char> rebuiltOne = FirstPictureAfter(rebuild);
    ASSERT_GT(PictureDiff(atZero, rebuiltOne), 3.0) << "slot 1's frames colour slot 0 alike";
    EXPECT_LT(PictureDiff(atOne, rebuiltOne), 1.0) << "the view at frame 1 still shows frame 0's colours";
    // And back: frame 0's colours again.
    const std::vector<unsigned char> backAtZero = FirstPictureAfter(at(0));
    EXPECT_LT(PictureDiff(backAtZero, atZero), 1.0) << "the view at frame 0 still shows frame 1's colours";
}

namespace {
int GridMax(const std::vector<std::vector<unsigned char>>& grid)
{
    int m = -1;
    for (const auto& row : grid)
        for (unsigned char v : row)
            m = std::max(m, static_cast<int>(v));
    return m;
}
} // namespace

// Between two data frames the isosurface is the blend's surface, also when
// the step's drawing processed the frame before the following frame was
// read: the blend made again once it is read reaches the surface, as a
// surface extracted anew from the voxels shown finds.
TEST_F(VolumeBlend, AnIsosurfaceTakesTheBlendMadeOnceThePartnerIsRead)
{
    FrameMain_cls* frame = StartQuiet();
    TimeCtrl_cls* time = OpenBalls(frame, "g");
    ASSERT_EQ(time->GetMaxFrame(), 1);
    auto* iso = ItemOf<PovIsosurface_cls>(frame, kFilterIsosurface);
    ASSERT_NE(iso, nullptr);
    // A box coloured by the data.
    auto* box = ItemOf<PovObject_cls>(frame, kFilterPovObject);
    ASSERT_NE(box, nullptr);
    box->GetPCData()->mCType.mValue = PovObjectData_cls::kBox;
    box->GetPCTexProperty()->mCMappingType.mValue = 0;
    Remap(4, 1.0);
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    DF3Sequence_cls* slot = slots->GetPDF3Seq(0);
    const auto settle = [&](unsigned t) {
        FirstPictureAfter([&] {
            time->SetIndex(t);
            time->UpdateDF3SeqGUI(true);
        });
        EXPECT_TRUE(WaitFor([&] { return slots->CheckUpdate(); }, 20000));
        return iso->mCMesh.GetVertexNumber();
    };
    // The surface the program makes from the voxels the view shows now.
    const auto extractedAnew = [&] {
        iso->mStrStatus.clear();
        box->mStrStatus.clear();
        slot->GetPDF3()->ClearProcessed();
        slots->ProcessXYZDataAllChannel();
        return iso->mCMesh.GetVertexNumber();
    };
    const int alone = settle(0);
    ASSERT_GT(alone, 0);
    const std::vector<float> aloneColours = box->mVMeshUV;
    // Stepping on from frame 0: scene frame 1 blends data frame 1 in by a
    // quarter, and the step's drawing comes before data frame 1 is read.
    slot->ReleaseStep(1, 2, false);
    ASSERT_FALSE(slot->GetPDF3(1)->IsDrawable());
    time->SetIndex(1);
    time->UpdateDF3SeqGUI(true);
    ASSERT_FALSE(slot->GetPDF3(1)->IsDrawable());
    slots->ProcessXYZDataAllChannel();
    ASSERT_FALSE(slot->GetPDF3(1)->IsDrawable()) << "the partner was read before the drawing";
    EXPECT_EQ(iso->mCMesh.GetVertexNumber(), alone) << "blended before the partner's voxels came";
    // The window reads the partner, blends again and draws.
    FirstPictureAfter([] {});
    ASSERT_TRUE(WaitFor([&] { return slots->CheckUpdate() && slot->GetPDF3(1)->IsDrawable(); }, 20000));
    FirstPictureAfter([] {});
    // The voxels shown are the blend's.
    const unsigned char* voxels = slot->GetPDF3()->GetPTextureVoxels();
    ASSERT_NE(voxels, nullptr);
    const int at = 1 + 7 * kBall + 7 * kBall * kBall;
    ASSERT_NEAR(voxels[at], 0.75 * BallValue(1, 7, 7, 0) + 0.25 * BallValue(1, 7, 7, 1), 1.0);
    const int shown = iso->mCMesh.GetVertexNumber();
    const std::vector<float> shownColours = box->mVMeshUV;
    const int blend = extractedAnew();
    EXPECT_NE(blend, alone) << "the blend's surface is data frame 0's";
    EXPECT_EQ(shown, blend) << "the isosurface is data frame 0's alone, not the blend's";
    ASSERT_NE(box->mVMeshUV, aloneColours) << "the blend colours the box as data frame 0 does";
    EXPECT_EQ(shownColours, box->mVMeshUV) << "the box is coloured by data frame 0 alone";
}

// Back at a frame the clock showed before, held and processed still: the
// objects that keep what they built (a three-view, a cross-section, an
// isosurface) show that frame's data again, not the frame shown last, and
// a drawing with nothing changed builds nothing.
TEST_F(VolumeBlend, ObjectsFollowTheClockBackToAFrameProcessedBefore)
{
    FrameMain_cls* frame = StartQuiet();
    TimeCtrl_cls* time = OpenBalls(frame, "h");
    ASSERT_EQ(time->GetMaxFrame(), 1);
    auto* three = ItemOf<PovThreeView_cls>(frame, kFilterThreeView);
    auto* cut = ItemOf<PovCrossSection_cls>(frame, kFilterCrossSection);
    auto* iso = ItemOf<PovIsosurface_cls>(frame, kFilterIsosurface);
    ASSERT_NE(three, nullptr);
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(iso, nullptr);
    // The cross-section through the middle layer.
    Parameters_cls* layer = cut->GetPParamActive();
    ASSERT_NE(layer, nullptr);
    std::vector<double> values(layer->mpCurrentValue, layer->mpCurrentValue + layer->GetDimension());
    values[PovCrossSectionData_cls::kLayerValue] = kBall / 2;
    layer->ExecCommandInitSet(values.data());
    DF3SeqCtrl_cls* slots = frame->mpCDF3SeqCtrl;
    DF3Sequence_cls* slot = slots->GetPDF3Seq(0);
    struct Seen {
        int three, cut, iso;
    };
    const auto visit = [&](unsigned t) {
        FirstPictureAfter([&] {
            time->SetIndex(t);
            time->UpdateDF3SeqGUI(true);
        });
        EXPECT_TRUE(WaitFor([&] { return slots->CheckUpdate(); }, 20000));
        FirstPictureAfter([] {});
        return Seen{GridMax(three->mHeight[2]), GridMax(cut->mHeight), iso->mCMesh.GetVertexNumber()};
    };
    const Seen first[2] = {visit(0), visit(1)};
    ASSERT_NE(first[0].three, first[1].three);
    ASSERT_NE(first[0].cut, first[1].cut);
    ASSERT_NE(first[0].iso, first[1].iso);
    // Reached by a drawing, or by a scene written at once (as an animation
    // export reaches its frames, drawing nothing).
    const auto written = [&](unsigned t) {
        time->SetIndex(t);
        EXPECT_TRUE(mpMain->OutputPovRayIO(wxString::Format("back%u", t), 0));
        return Seen{GridMax(three->mHeight[2]), GridMax(cut->mHeight), iso->mCMesh.GetVertexNumber()};
    };
    const struct {
        unsigned t;
        bool scene;
    } cases[] = {{0, false}, {1, false}, {0, true}, {1, true}, {0, true}, {1, false}};
    for (const auto& c : cases) {
        const unsigned t = c.t;
        SCOPED_TRACE(::testing::Message() << "frame " << t << (c.scene ? " written" : " drawn"));
        ASSERT_TRUE(slot->GetPDF3(t)->IsProcessed()) << "the frame was not held processed";
        const Seen seen = c.scene ? written(t) : visit(t);
        EXPECT_EQ(seen.three, first[t].three) << "three-view";
        EXPECT_EQ(seen.cut, first[t].cut) << "cross-section";
        EXPECT_EQ(seen.iso, first[t].iso) << "isosurface";
    }
    // Nothing changed: another drawing extracts no surface. A mark left in
    // the surface outlasts it.
    ASSERT_GT(iso->mCMesh.GetVertexNumber(), 0);
    iso->mCMesh.mLevel = -1.0f;
    FirstPictureAfter([] {});
    EXPECT_EQ(iso->mCMesh.mLevel, -1.0f) << "extracted again with nothing changed";
}
