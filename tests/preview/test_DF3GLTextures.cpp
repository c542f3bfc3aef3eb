// Frame textures in a real GL context: 2D slice stacks and 3D textures read
// back equal to the voxels, the three texture formats, the job steps and
// names, kept 3D names, frames too large for GL, mode switches, and the
// idle loading of slots that uploads them.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <memory>

#include "animation/clsTimeCtrl.h"
#include "widgets/clsPreference.h"
#include "harness/GLTest.h"
#include "harness/TestSupport.h"
#include "filters/kernels/VoxelWork.h"
#include "volume/clsDF3GL.h"
#include "preview/clsPreviewProperty.h"
#include "volume/clsTexture3DPool.h"
#include "volume/clsDF3SeqCtrl.h"
#include "volume/clsDF3Sequence.h"

namespace {
std::string Df3(int nx, int ny, int nz, int (*f)(int, int, int))
{
    std::string s;
    for (int v : {nx, ny, nz}) {
        s += static_cast<char>((v >> 8) & 0xff);
        s += static_cast<char>(v & 0xff);
    }
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x)
                s += static_cast<char>(f(x, y, z) & 0xff);
    return s;
}
int Pattern(int x, int y, int z) { return (x * 7 + y * 31 + z * 101 + 3) & 0xff; }
int Ramp(int x, int, int) { return x; }

class FrameTextures : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        ASSERT_TRUE(mbContextOk);
        mCtrl = std::make_unique<DF3SeqCtrl_cls>(mpFrame, &mClock);
        TimeCtrl_cls::mspCDF3SeqCtrlLink = mCtrl.get();
        DF3GL_cls::InitializeStaticMembers(mpFrame, mCtrl.get(), &mPreference);
        DF3Sequence_cls::mspCGUILink = mpFrame;
        Property().mbUse3DTexture = false;
        Property().mCTextureType.mValue = 0;
        Property().mCLuminanceFactor.mValue = 1.0f;
    }
    void TearDown() override
    {
        MakeCurrent();
        mCtrl.reset();
        delete DF3_cls::mspCProperty;
        DF3_cls::mspCProperty = nullptr;
        DF3GL_cls::mspCPreferenceLink = nullptr;
        DF3GL_cls::mspCDF3SeqCtrlLink = nullptr;
        DF3Sequence_cls::mspCGUILink = nullptr;
        TimeCtrl_cls::mspCDF3SeqCtrlLink = nullptr;
        GLTest::TearDown();
    }
    PreviewProperty_cls& Property() { return *DF3_cls::mspCProperty; }
    DF3Sequence_cls* Slot(int i) { return mCtrl->GetPDF3Seq(static_cast<unsigned>(i)); }
    // A sequence of count frames written by f, appended to the slot.
    void AddFrames(int slot, const std::string& prefix, int count, int nx, int ny, int nz, int (*f)(int, int, int))
    {
        for (int i = 0; i < count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s%04d.df3", prefix.c_str(), i);
            WriteFileBytes(mDir.file(name), Df3(nx, ny, nz, f));
        }
        ASSERT_TRUE(Slot(slot)->AppendFileSequence(wxString::FromUTF8(mDir.file(prefix + "0000.df3")), false, false));
        Slot(slot)->SetIndividualFileNames();
    }
    // The texels of a bound texture, rows packed.
    static std::vector<uint8_t> Texels(GLenum target, GLuint name, GLenum format, size_t count)
    {
        std::vector<uint8_t> out(count, 0xcd);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glBindTexture(target, name);
        glGetTexImage(target, 0, format, GL_UNSIGNED_BYTE, out.data());
        return out;
    }

    TempDir mDir;
    TimeCtrl_cls mClock;
    Preference_cls mPreference;
    std::unique_ptr<DF3SeqCtrl_cls> mCtrl;
};

TEST_F(FrameTextures, UnpackAlignmentFollowsTheRowLength)
{
    const struct {
        unsigned x;
        int a;
    } cases[] = {{6, 2}, {7, 1}, {12, 4}, {16, 8}, {1, 1}, {2, 2}, {24, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(DF3GL_cls::GetUnpackAlignment(c.x), c.a) << c.x;
}

TEST_F(FrameTextures, SliceStacksAndThe3DTextureHoldTheVoxels)
{
    const unsigned sizes[] = {6, 7, 12, 16};
    for (int mode = 0; mode < 2; ++mode) {
        Property().mbUse3DTexture = mode == 1;
        for (unsigned nx : sizes) {
            SCOPED_TRACE(testing::Message() << (mode ? "3D" : "2D") << " x size " << nx);
            std::string prefix = "p" + std::to_string(mode) + "_" + std::to_string(nx) + "_";
            const int slot = 0;
            Slot(slot)->ClearFileSequence();
            mCtrl->ReleaseAllDF3Seq(255, false);
            const unsigned ny = 5, nz = 3;
            AddFrames(slot, prefix, 1, static_cast<int>(nx), ny, nz, Pattern);
            ASSERT_EQ(Slot(slot)->IdleProcessesMain(0, true, false), 2);
            DF3GL_cls* f = Slot(slot)->GetPDF3(0);
            ASSERT_TRUE(f->IsTexDrawable());
            EXPECT_EQ(f->IsBuilt3D(), mode == 1);
            if (mode == 1) {
                std::vector<uint8_t> t = Texels(GL_TEXTURE_3D, f->Get3DName(), GL_ALPHA, size_t(nx) * ny * nz);
                EXPECT_EQ(t, std::vector<uint8_t>(f->GetPRaw(), f->GetPRaw() + size_t(nx) * ny * nz));
                EXPECT_EQ(f->GetTextureBytes(), int64_t(nx) * ny * nz);
                continue;
            }
            const unsigned n[3] = {nx, ny, nz};
            for (int a = 0; a < 3; ++a) {
                ASSERT_EQ(f->GetSliceNames(a).size(), n[a]);
                const int s = a == 0 ? 1 : 0, tAxis = a == 2 ? 1 : 2;
                for (unsigned i = 0; i < n[a]; ++i) {
                    std::vector<uint8_t> t =
                        Texels(GL_TEXTURE_2D, f->GetSliceNames(a)[i], GL_ALPHA, size_t(n[s]) * n[tAxis]);
                    bool same = true;
                    for (unsigned v = 0; v < n[tAxis]; ++v)
                        for (unsigned u = 0; u < n[s]; ++u) {
                            unsigned p[3];
                            p[a] = i;
                            p[s] = u;
                            p[tAxis] = v;
                            same = same && t[v * n[s] + u] == Pattern(p[0], p[1], p[2]);
                        }
                    EXPECT_TRUE(same) << "axis " << a << " layer " << i;
                }
            }
            EXPECT_EQ(f->GetAllocatedTextureKB(), uint64_t(nx) * ny * nz * 3 / 1024);
        }
    }
}

TEST_F(FrameTextures, LuminanceAlphaAndColourMappedTexels)
{
    Property().mbUse3DTexture = true;
    AddFrames(0, "r_", 1, 256, 1, 1, Ramp);
    Property().mCTextureType.mValue = 1;
    ASSERT_EQ(Slot(0)->IdleProcessesMain(0, true, false), 2);
    DF3GL_cls* f = Slot(0)->GetPDF3(0);
    std::vector<uint8_t> la = Texels(GL_TEXTURE_3D, f->Get3DName(), GL_LUMINANCE_ALPHA, 512);
    EXPECT_EQ(la[0], 255);
    EXPECT_EQ(la[1], 0);
    EXPECT_EQ(la[2 * 255], 0);
    EXPECT_EQ(la[2 * 255 + 1], 255);
    EXPECT_EQ(la[2 * 100], 155);
    EXPECT_EQ(f->GetTextureBytes(), 512);

    // A factor above 1 clamps instead of wrapping.
    Property().mCLuminanceFactor.mValue = 2.0f;
    mCtrl->ReleaseAllDF3Seq(1, true);
    ASSERT_EQ(Slot(0)->IdleProcessesMain(0, true, false), 2);
    la = Texels(GL_TEXTURE_3D, f->Get3DName(), GL_LUMINANCE_ALPHA, 512);
    EXPECT_EQ(la[2 * 0], 255);
    EXPECT_EQ(la[2 * 100], 255);
    EXPECT_EQ(la[2 * 200], 110);

    // The white map stores the complemented white, the voxel as alpha.
    Property().mCTextureType.mValue = 2;
    mCtrl->ReleaseAllDF3Seq(1, true);
    ASSERT_EQ(Slot(0)->IdleProcessesMain(0, true, false), 2);
    std::vector<uint8_t> rgba = Texels(GL_TEXTURE_3D, f->Get3DName(), GL_RGBA, 1024);
    bool white = true;
    for (int i = 0; i < 256; ++i)
        white = white && rgba[4 * i] == 0 && rgba[4 * i + 1] == 0 && rgba[4 * i + 2] == 0 && rgba[4 * i + 3] == i;
    EXPECT_TRUE(white);
    EXPECT_EQ(f->GetTextureBytes(), 1024);
}

TEST_F(FrameTextures, CompressedTexturesCountTheBytesGLReports)
{
    Property().mbUse3DTexture = true;
    mPreference.mCCompressTexture.mValue = 1;
    AddFrames(0, "c_", 1, 16, 16, 16, Pattern);
    ASSERT_EQ(Slot(0)->IdleProcessesMain(0, true, false), 2);
    DF3GL_cls* f = Slot(0)->GetPDF3(0);
    glBindTexture(GL_TEXTURE_3D, f->Get3DName());
    GLint compressed = 0, size = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    EXPECT_EQ(f->GetCompressed(), compressed);
    if (compressed) {
        glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &size);
        EXPECT_EQ(f->GetTextureBytes(), size);
    } else {
        EXPECT_EQ(f->GetTextureBytes(), 4096);
    }
}

TEST_F(FrameTextures, GenerationStepsNamesAndDeletion)
{
    Property().mbUse3DTexture = true;
    AddFrames(0, "g_", 1, 10, 20, 30, Pattern);
    ASSERT_EQ(Slot(0)->IdleProcessesMain(0, true, true), 2);
    DF3GL_cls* f = Slot(0)->GetPDF3(0);
    EXPECT_TRUE(f->DeleteTexObjects(false, false)) << "nothing to delete finishes at once";
    EXPECT_FALSE(f->IsDirty());
    EXPECT_TRUE(f->GenerateTexObjects(true, false));
    EXPECT_EQ(f->mCTexGen[0].GetDone() + f->mCTexGen[1].GetDone() + f->mCTexGen[2].GetDone(), 60u);
    const GLuint name = f->Get3DName();
    EXPECT_NE(name, 0u);
    for (int a = 0; a < 3; ++a)
        for (unsigned n : f->GetSliceNames(a))
            EXPECT_EQ(n, 0u) << "no slice names in 3D mode";
    EXPECT_EQ(f->GetTextureBindPercent(), 54);
    EXPECT_TRUE(f->BindTexObjects(true));
    EXPECT_EQ(f->GetTextureBindPercent(), 100);
    EXPECT_TRUE(glIsTexture(name));

    // Forced deletion of the current frame keeps the 3D name; the next
    // forced generation of the current frame takes it over.
    EXPECT_TRUE(f->DeleteTexObjects(true, true));
    EXPECT_EQ(f->GetTextureBindPercent(), 0);
    EXPECT_TRUE(glIsTexture(name));
    EXPECT_TRUE(f->GenerateTexObjects(true, true));
    EXPECT_EQ(f->Get3DName(), name);
    EXPECT_TRUE(f->BindTexObjects(true));

    // A kept name that is not taken over is deleted, not lost.
    EXPECT_TRUE(f->DeleteTexObjects(true, true));
    EXPECT_TRUE(f->GenerateTexObjects(false, false));
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_TRUE(f->BindTexObjects(true));
    const GLuint second = f->Get3DName();
    EXPECT_TRUE(f->DeleteTexObjects(true, false));
    EXPECT_FALSE(glIsTexture(second));
    EXPECT_EQ(f->GetAllocatedTextureKB(), 0u);
}

TEST_F(FrameTextures, ALetGoTextureIsRefilledByTheNextFrameOfItsSizeAndFormat)
{
    Property().mbUse3DTexture = true;
    mCtrl->mbLoadedUse3D = true;
    const size_t n = 32 * 16 * 8;
    AddFrames(0, "e_", 3, 32, 16, 8, Pattern);
    WriteFileBytes(mDir.file("e_0001.df3"), Df3(32, 16, 8, Ramp));
    Texture3DPool_cls& pool = *mCtrl->GetPTexturePool();
    ASSERT_EQ(Slot(0)->IdleProcessesMain(0, true, false), 2);
    DF3GL_cls* f = Slot(0)->GetPDF3(0);
    const GLuint name = f->Get3DName();
    // A pass sizes the spares: one time step, here the current frame.
    mCtrl->IdlePass();
    EXPECT_EQ(pool.GetCapacity(), n);
    // Evicted: the texture stays alive as a spare, no longer the frame's.
    ASSERT_TRUE(f->DeleteTexObjects(true, false));
    EXPECT_EQ(f->Get3DName(), 0u);
    EXPECT_EQ(f->GetAllocatedTextureKB(), 0u);
    EXPECT_EQ(pool.GetCount(), 1u);
    EXPECT_EQ(pool.GetBytes(), n);
    EXPECT_TRUE(glIsTexture(name));

    // The next frame of that size takes it over and holds its own voxels.
    ASSERT_EQ(Slot(0)->IdleProcessesMain(1, true, false), 2);
    DF3GL_cls* g = Slot(0)->GetPDF3(1);
    EXPECT_EQ(g->Get3DName(), name);
    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_EQ(Texels(GL_TEXTURE_3D, name, GL_ALPHA, n), std::vector<uint8_t>(g->GetPRaw(), g->GetPRaw() + n));
    EXPECT_EQ(g->GetPRaw()[5], 5) << "frame 1 holds the ramp";
    EXPECT_EQ(g->GetTextureBytes(), static_cast<int64_t>(n));

    // Spares of a format no slot wants any more are deleted.
    ASSERT_TRUE(g->DeleteTexObjects(true, false));
    ASSERT_EQ(pool.GetCount(), 1u);
    Property().mCTextureType.mValue = 1;
    mCtrl->IdlePass();
    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_FALSE(glIsTexture(name));

    // In the new format a spare is kept and refilled alike.
    ASSERT_EQ(Slot(0)->IdleProcessesMain(2, true, false), 2);
    DF3GL_cls* h = Slot(0)->GetPDF3(2);
    const GLuint la = h->Get3DName();
    ASSERT_TRUE(h->DeleteTexObjects(true, false));
    ASSERT_EQ(pool.GetCount(), 1u);
    ASSERT_EQ(Slot(0)->IdleProcessesMain(0, true, false), 2);
    EXPECT_EQ(f->Get3DName(), la);
    const std::vector<uint8_t> texels = Texels(GL_TEXTURE_3D, la, GL_LUMINANCE_ALPHA, 2 * n);
    bool same = true;
    for (size_t i = 0; i < n; ++i)
        same = same && texels[2 * i] == 255 - f->GetPRaw()[i] && texels[2 * i + 1] == f->GetPRaw()[i];
    EXPECT_TRUE(same);

    // A limit the frames already fill leaves no room for spares.
    ASSERT_EQ(Slot(0)->IdleProcessesMain(1, true, false), 2);
    const GLuint spare = g->Get3DName();
    ASSERT_TRUE(g->DeleteTexObjects(true, false));
    ASSERT_EQ(pool.GetCount(), 1u);
    mCtrl->mCCritTexMemoryMB.mValue = 0;
    mCtrl->IdlePass();
    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_FALSE(glIsTexture(spare));

    // The controller deletes what it still keeps when it goes.
    mCtrl->mCCritTexMemoryMB.mValue = 100;
    mCtrl->IdlePass();
    ASSERT_TRUE(f->DeleteTexObjects(true, false));
    ASSERT_EQ(pool.GetCount(), 1u);
    ASSERT_TRUE(glIsTexture(la));
    mCtrl.reset();
    EXPECT_FALSE(glIsTexture(la));
}

TEST_F(FrameTextures, NewStorageIsReadiedOverSeveralUnforcedGenerationSteps)
{
    Texture3DPool_cls pool;
    const uint64_t mb = 1048576;
    // Some 9 MB: three steps of at most 4 MB; forced, one; mapped anew by
    // the allocator (32 MB and more), nothing to ready.
    EXPECT_FALSE(pool.PrepareStorage(9 * mb, false));
    EXPECT_FALSE(pool.PrepareStorage(9 * mb, false));
    EXPECT_TRUE(pool.PrepareStorage(9 * mb, false));
    EXPECT_TRUE(pool.PrepareStorage(9 * mb, true));
    EXPECT_TRUE(pool.PrepareStorage(40 * mb, false));
    EXPECT_TRUE(pool.PrepareStorage(mb, false));

    // A frame of about 5 MB: its generation keeps the idle steps coming
    // while its storage is readied, then makes exactly one name.
    Property().mbUse3DTexture = true;
    AddFrames(0, "n_", 1, 256, 256, 80, Pattern);
    ASSERT_EQ(Slot(0)->IdleProcessesMain(0, true, true), 2);
    DF3GL_cls* f = Slot(0)->GetPDF3(0);
    int steps = 0;
    while (!f->GenerateTexObjects(false, false) && steps < 100000) {
        ++steps;
        EXPECT_EQ(f->Get3DName(), 0u);
    }
    EXPECT_GE(steps, 1);
    EXPECT_TRUE(f->IsTexObjectGenFinished());
    EXPECT_NE(f->Get3DName(), 0u);
    EXPECT_EQ(f->GetAllocatedTextureKB(), 256u * 256 * 80 / 1024) << "the storage counts from when it is made";
    while (!f->BindTexObjects(false)) {
    }
    const size_t n = 256 * 256 * 80;
    EXPECT_EQ(Texels(GL_TEXTURE_3D, f->Get3DName(), GL_ALPHA, n), std::vector<uint8_t>(f->GetPRaw(), f->GetPRaw() + n));
}

TEST_F(FrameTextures, SwitchingTheModeRebuildsInTheNewModeAndDeletesTheOld)
{
    AddFrames(0, "m_", 2, 4, 4, 4, Pattern);
    ASSERT_EQ(Slot(0)->IdleProcessesMain(0, true, false), 2);
    DF3GL_cls* f = Slot(0)->GetPDF3(0);
    const std::vector<unsigned> slices = f->GetSliceNames(2);
    ASSERT_TRUE(glIsTexture(slices[0]));
    // A frame asked directly is rebuilt in the mode of the moment.
    Property().mbUse3DTexture = true;
    ASSERT_EQ(Slot(0)->IdleProcessesMain(0, true, false), 2);
    EXPECT_TRUE(f->IsBuilt3D());
    EXPECT_FALSE(glIsTexture(slices[0]));
    EXPECT_TRUE(glIsTexture(f->Get3DName()));

    // The loading passes release every frame's textures after a switch.
    mCtrl->mbLoadedUse3D = true;
    ASSERT_EQ(Slot(0)->IdleProcessesMain(1, true, false), 2);
    DF3GL_cls* g = Slot(0)->GetPDF3(1);
    Property().mbUse3DTexture = false;
    EXPECT_TRUE(mCtrl->CheckUpdate());
    EXPECT_FALSE(g->IsTexObjectGenFinished()) << "the other frame's 3D texture is gone";
    EXPECT_FALSE(f->IsBuilt3D());
    EXPECT_TRUE(f->IsTexDrawable());
}

TEST_F(FrameTextures, AFrameOverTheGLLimitIsReportedOnceNotDrawnAndBlocksNothing)
{
    Property().mbUse3DTexture = true;
    GLint limit = 0;
    glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &limit);
    ASSERT_GT(limit, 0);
    ASSERT_LT(limit, 30000);
    AddFrames(0, "big_", 2, limit + 1, 1, 1, Ramp);
    MsgBoxRecorder boxes;
    EXPECT_EQ(Slot(0)->IdleProcessesMain(0, true, false), 2);
    EXPECT_EQ(Slot(0)->IdleProcessesMain(1, true, false), 2);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().message.Find(wxString::Format("%d x 1 x 1", limit + 1)), wxNOT_FOUND);
    EXPECT_NE(boxes.last().message.Find(wxString::Format("%d", limit)), wxNOT_FOUND);
    DF3GL_cls* f = Slot(0)->GetPDF3(0);
    EXPECT_TRUE(f->IsTexObjectBindFinished());
    EXPECT_FALSE(f->IsTexDrawable());
    mClock.mPlayMode = TimeCtrl_cls::PLAY_ON_TEXTURE;
    EXPECT_TRUE(Slot(0)->IsPlayTexConditionSatisfied(1));
}

TEST_F(FrameTextures, CheckUpdateLoadsTheCurrentFrameEvenWithTinyData)
{
    AddFrames(0, "t_", 3, 4, 4, 4, Pattern);
    mCtrl->mbPrefetch = true;
    mClock.mCurrentFrame = 1;
    EXPECT_EQ(mCtrl->IdleProcessesFetch(), 0);
    EXPECT_FALSE(Slot(0)->GetPDF3(1)->IsAllocated());
    mCtrl->CheckUpdate();
    EXPECT_TRUE(Slot(0)->GetPDF3(1)->IsTexDrawable());
    EXPECT_FALSE(Slot(0)->GetPDF3(0)->IsAllocated());
    EXPECT_FALSE(Slot(0)->GetPDF3(2)->IsAllocated());
    mClock.mPlayMode = TimeCtrl_cls::PLAY_ON_TEXTURE;
    EXPECT_TRUE(Slot(0)->IsPlayTexConditionSatisfied(1));
    EXPECT_FALSE(Slot(0)->IsPlayTexConditionSatisfied(2));
}

TEST_F(FrameTextures, IdlePassesPrefetchTheWindowAndEvictTheOldest)
{
    // 64^3 RGBA in 3D: 1 MB per step; a limit of 8 MB keeps 5 ahead.
    Property().mbUse3DTexture = true;
    Property().mCTextureType.mValue = 2;
    AddFrames(0, "w_", 10, 64, 64, 64, Pattern);
    mCtrl->mCCritTexMemoryMB.mValue = 8;
    mCtrl->mbPrefetch = true;
    ASSERT_EQ(mCtrl->GetTexMemoryFor1StepAllChannelMB(), 0u) << "nothing read yet";
    mCtrl->CheckUpdate();
    ASSERT_EQ(mCtrl->GetTexMemoryFor1StepAllChannelMB(), 1u);
    // As the idle handler: more idle calls while a pass did work or an
    // upload is between two of its slices.
    auto idle = [&]() { return mCtrl->IdlePass() || mCtrl->IsUploadInProgress(); };
    int passes = 0;
    while (idle() && passes < 500)
        ++passes;
    EXPECT_LT(passes, 500);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Slot(0)->GetPDF3(i)->IsTexDrawable(), i < 5) << i;

    // Moving on: the window follows and the frames left behind age out.
    // A repaint forces the current frame first; loading around it follows.
    mClock.mCurrentFrame = 6;
    mCtrl->mCCritTexMemoryMB.mValue = 4;
    mCtrl->CheckUpdate();
    passes = 0;
    while (idle() && passes < 500)
        ++passes;
    mCtrl->CalcCurrentUsedMemory();
    EXPECT_LE(mCtrl->mUsedTexMB, 4u);
    EXPECT_TRUE(Slot(0)->GetPDF3(6)->IsTexDrawable());
    EXPECT_TRUE(Slot(0)->GetPDF3(7)->IsTexDrawable());
    EXPECT_FALSE(Slot(0)->GetPDF3(0)->IsTexDrawable());
}

TEST_F(FrameTextures, QuickShowDrawsTheNearestUploadedFrameBeforeThenAfterTheClock)
{
    AddFrames(0, "q_", 6, 4, 4, 4, Pattern);
    DF3Sequence_cls* slot = Slot(0);
    struct Case {
        std::vector<int> uploaded;
        int now;
        int shown;
    };
    const Case cases[] = {
        {{1, 4}, 3, 1}, // the nearest earlier frame first
        {{1, 4}, 4, 4}, // the frame itself
        {{1, 4}, 0, 1}, // none before: the nearest later one
        {{1, 4}, 5, 4},
        {{}, 2, 2},     // none at all: the clock's own frame
    };
    for (const Case& c : cases) {
        for (int i = 0; i <= slot->GetLastIndex(); ++i)
            slot->ReleaseStep(static_cast<unsigned>(i), 255, false);
        for (int i : c.uploaded)
            ASSERT_EQ(slot->IdleProcessesMain(i, true, false), 2) << i;
        mClock.mCurrentFrame = c.now;
        EXPECT_EQ(slot->GetQuickIndex(), c.shown) << "at " << c.now;
    }
    // With nothing to show, QuickShow loads the clock's own frame, so a
    // series just opened is drawn at all.
    mCtrl->mbQuickShow = true;
    mClock.mCurrentFrame = 3;
    EXPECT_EQ(slot->IdleProcessesMain(3, true, false), 2);
    EXPECT_TRUE(slot->GetPDF3(3)->IsAllocated());
    // Once a frame is ready, the slots draw what QuickShow finds and load
    // nothing meanwhile.
    mClock.mCurrentFrame = 4;
    EXPECT_EQ(slot->GetQuickIndex(), 3);
    EXPECT_EQ(slot->IdleProcessesMain(4, true, false), 2);
    EXPECT_FALSE(slot->GetPDF3(4)->IsAllocated());
    mCtrl->mbQuickShow = false;
}

TEST_F(FrameTextures, LayerStacksWithoutMemoryLeaveTheZLayersAndAreToldOnce)
{
    // 2D textures need X and Y stacks as large as the frame; the machine
    // refuses memory of that size, the voxels themselves are in place.
    AddFrames(0, "z_", 2, 8, 8, 8, Pattern);
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(Slot(0)->IdleProcessesMain(i, true, true), 2);
    for (int i = 0; i < 2; ++i)
        Slot(0)->GetPDF3(i)->ReleaseXY();
    struct Lift {
        ~Lift() { LimitVoxelAllocation(0); }
    } lift;
    LimitVoxelAllocation(8 * 8 * 8 - 1);
    MsgBoxRecorder boxes;
    for (int i = 0; i < 2; ++i) {
        // A forced frame goes on at once: it is not asked for again and
        // again by every paint.
        EXPECT_EQ(Slot(0)->IdleProcessesMain(i, true, false), 2) << i;
        DF3GL_cls* f = Slot(0)->GetPDF3(i);
        EXPECT_TRUE(f->IsXYUnavailable());
        EXPECT_FALSE(f->IsAllocatedXY());
        EXPECT_TRUE(f->IsTexDrawable());
        EXPECT_TRUE(f->GetSliceNames(0).empty());
        EXPECT_TRUE(f->GetSliceNames(1).empty());
        EXPECT_EQ(f->GetSliceNames(2).size(), 8u);
        EXPECT_EQ(Slot(0)->IdleProcessesMain(i, true, false), 2) << i;
    }
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, "Allocation Error");
    EXPECT_NE(boxes.last().message.Find("8 x 8 x 8"), wxNOT_FOUND);
    EXPECT_TRUE(mCtrl->CheckUpdate());

    // Once released, a frame tries its stacks again.
    LimitVoxelAllocation(0);
    Slot(0)->ReleaseStep(0, 255, false);
    EXPECT_EQ(Slot(0)->IdleProcessesMain(0, true, false), 2);
    EXPECT_TRUE(Slot(0)->GetPDF3(0)->IsAllocatedXY());
    EXPECT_EQ(Slot(0)->GetPDF3(0)->GetSliceNames(0).size(), 8u);
    EXPECT_EQ(boxes.count(), 1u);
}
} // namespace
