// Fixture of the volume drawing tests: four slots over a real GL context,
// synthetic ball frames uploaded as textures, and an off-screen picture of
// the box tree drawn by an orthographic view along -z.
#pragma once

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "animation/clsPositionAndDirection.h"
#include "animation/clsTimeCtrl.h"
#include "widgets/clsPreference.h"
#include "boxtree/clsDrawingBlock.h"
#include "filters/clsFilterCtrl.h"
#include "harness/GLTest.h"
#include "harness/TestSupport.h"
#include "volume/clsDF3GL.h"
#include "preview/clsPreviewProperty.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

// Measurements of one picture. After Render, cx and cy are the mean position in pixels, while the
// colours stay sums and must be divided by covered for an average. With nothing covered all fields
// are zero.
struct PictureStats {
    int covered = 0;
    double cx = 0, cy = 0;
    // Summed channels over the covered pixels.
    double r = 0, g = 0, b = 0;
};

// Tests add balls with AddBall, which writes a file, loads it into a slot and uploads it, then
// draw with Render and compare the result with DiscArea and ToPixel. The drawing classes find the
// controller, the property and the preference through static pointers, so SetUp sets these and
// TearDown clears them for the next test.
class VolumeDrawFixture : public GLTest {
protected:
    static constexpr int kSize = 64;
    // The view shows [-1.5, 1.5] on both axes.
    static constexpr double kHalfView = 1.5;

    void SetUp() override
    {
        GLTest::SetUp();
        // Leaves SetUp when there is no context; GoogleTest then skips the test body but still
        // runs TearDown, where resetting the empty mCtrl and deleting a null property do nothing.
        ASSERT_TRUE(mbContextOk);
        mCtrl = std::make_unique<DF3SeqCtrl_cls>(mpFrame, &mClock);
        TimeCtrl_cls::mspCDF3SeqCtrlLink = mCtrl.get();
        DF3GL_cls::InitializeStaticMembers(mpFrame, mCtrl.get(), &mPreference);
        DF3Sequence_cls::mspCGUILink = mpFrame;
        DrawingBlock_cls::mspCDF3SeqCtrlLink = mCtrl.get();
        Property().mbUse3DTexture = true;
        Property().mCPreviewType3D.mValue = 1;
        Property().mCNormalQuality.mValue = 0;
        Property().mCTextureType.mValue = 0;
        Property().mCHiding.mValue = 0;
        // The clip limits are static and survive a test, so the full range 0 to 1 is restored both
        // here and in TearDown.
        std::fill(DrawingBlock_cls::msClipMin, DrawingBlock_cls::msClipMin + 3, 0.0);
        std::fill(DrawingBlock_cls::msClipMax, DrawingBlock_cls::msClipMax + 3, 1.0);
    }
    void TearDown() override
    {
        // GL objects can only be freed in a current context, so it is made current before the
        // controller is destroyed.
        MakeCurrent();
        DrawingBlock_cls::mspCDF3SeqCtrlLink = nullptr;
        std::fill(DrawingBlock_cls::msClipMin, DrawingBlock_cls::msClipMin + 3, 0.0);
        std::fill(DrawingBlock_cls::msClipMax, DrawingBlock_cls::msClipMax + 3, 1.0);
        mCtrl.reset();
        delete DF3_cls::mspCProperty;
        DF3_cls::mspCProperty = nullptr;
        DF3GL_cls::mspCPreferenceLink = nullptr;
        DF3GL_cls::mspCDF3SeqCtrlLink = nullptr;
        DF3Sequence_cls::mspCGUILink = nullptr;
        TimeCtrl_cls::mspCDF3SeqCtrlLink = nullptr;
        GLTest::TearDown();
    }
    // Valid only between SetUp and TearDown, which deletes the object and nulls the pointer.
    PreviewProperty_cls& Property() { return *DF3_cls::mspCProperty; }
    DF3Sequence_cls* Slot(int i) { return mCtrl->GetPDF3Seq(static_cast<unsigned>(i)); }

    // A frame of n^3 voxels holding a solid ball (centre and radius as
    // fractions of the box), with a Volume object in the slot's chain.
    void AddBall(int slot, int n, double cx, double cy, double cz, double radius, bool withVolume = true)
    {
        std::string s;
        // The DF3 header: three 16-bit sizes with the high byte first, so n = 300 becomes the
        // bytes 1 and 44. One byte per voxel follows, with x running fastest and z slowest.
        for (int v : {n, n, n}) {
            s += static_cast<char>((v >> 8) & 0xff);
            s += static_cast<char>(v & 0xff);
        }
        for (int z = 0; z < n; ++z)
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    // Measures from the voxel's centre: with n = 4 the first voxel lies at 0.125
                    // of the box, so a ball at 0.5 comes out symmetric.
                    const double dx = (x + 0.5) / n - cx, dy = (y + 0.5) / n - cy, dz = (z + 0.5) / n - cz;
                    s += static_cast<char>(dx * dx + dy * dy + dz * dz < radius * radius ? 255 : 0);
                }
        // The name depends on the slot alone, so a second ball for the same slot overwrites the
        // first one's file.
        const std::string name = mDir.file("ball" + std::to_string(slot) + "_0000.df3");
        WriteFileBytes(name, s);
        ASSERT_TRUE(Slot(slot)->AppendFileSequence(wxString::FromUTF8(name), false, false));
        Slot(slot)->SetIndividualFileNames();
        if (withVolume)
            Slot(slot)->GetPFilterCtrl()->AddVolume(-1, nullptr);
        Upload(slot);
    }
    void Upload(int slot)
    {
        // Runs the idle work step by step until it returns 2; the limit of 100 keeps a stuck
        // upload from hanging the test.
        for (int i = 0; i < 100 && Slot(slot)->IdleProcessesMain(0, true, false) != 2; ++i) {
        }
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(Slot(slot)->GetPDF3(0)->IsTexDrawable());
    }

    // Draws the box tree's main box seen along -z and measures the picture.
    PictureStats Render(DrawingBlock_cls* block = nullptr)
    {
        PictureStats st;
        if (!BeginOffscreen(kSize, kSize))
            return st;
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Three world units span 64 pixels, about 21.3 pixels per unit, the scale that DiscArea
        // and ToPixel assume.
        glOrtho(-kHalfView, kHalfView, -kHalfView, kHalfView, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        mCtrl->SetRGBAtoGLAllChannel(0);
        DrawingBlock_cls root;
        root.SetRoot();
        if (block == nullptr)
            block = &root;
        // Describes the same view as the GL matrices, looking along -z with y up; the two have to
        // be changed together.
        const PositionAndDirection_cls camera(0, 0, 5, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
        DF3SeqCtrl_cls::DrawDataInitSetting();
        block->DrawDataBlock(camera, true, false, nullptr);
        DF3SeqCtrl_cls::DrawDataEndSetting();
        glFinish();
        // Read before EndOffscreen, while the off-screen picture is still the one being drawn to.
        mPixels = ReadPixelsRGBA(0, 0, kSize, kSize);
        EndOffscreen();
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const uint8_t* p = &mPixels[(static_cast<size_t>(y) * kSize + x) * 4];
                // A pixel counts as covered when its brightest channel exceeds 16, which ignores
                // faint traces on the black ground.
                if (std::max({p[0], p[1], p[2]}) <= 16)
                    continue;
                ++st.covered;
                // Adds pixel centres, so the mean fits ToPixel: a ball at world 0 gives 32, the
                // middle of the 64 pixels.
                st.cx += x + 0.5;
                st.cy += y + 0.5;
                st.r += p[0];
                st.g += p[1];
                st.b += p[2];
            }
        if (st.covered > 0) {
            st.cx /= st.covered;
            st.cy /= st.covered;
        }
        return st;
    }
    // Pixels of a disc of the given world radius.
    static double DiscArea(double worldRadius)
    {
        // Converts world units to pixels: a radius of 0.75 is 0.75 / 3 * 64 = 16 pixels, an area
        // of about 804.
        const double r = worldRadius / (2 * kHalfView) * kSize;
        return 3.14159265 * r * r;
    }
    // Pixel coordinate of a world coordinate.
    static double ToPixel(double world) { return (world + kHalfView) / (2 * kHalfView) * kSize; }

    TempDir mDir;
    TimeCtrl_cls mClock;
    Preference_cls mPreference;
    // Declared after mClock, whose address it was given, so it is destroyed before the clock.
    std::unique_ptr<DF3SeqCtrl_cls> mCtrl;
    std::vector<uint8_t> mPixels;
};
